/*
 * Tests CGUIDataPool in memory. It covers values set into entries, the queue of pending
 * notifications, and delivery to bound controls and callbacks in each ProcessNotifications pass,
 * reached through CGUIDataPoolAccess. It also covers matrix sizing, dynamic and replaced entries,
 * auto-registration by object ID, and writers on other threads while the main loop runs. CProbe
 * records what each delivery hands a control, and RecordCallback appends entry IDs to a global
 * list that the fixture clears. The thread fixture adds a fake input media and a test clock so
 * that the root's main loop can run, and it joins writer threads before tearing that media down.
 */
#include "tests/core/FakeInputMedia.h"
#include "tests/core/TestClock.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"
#include "tests/core/TraceRecorder.h"
#include "tests/streaming/DataPoolAccess.h"

#include "streaming/DataPoolConnector.h"
#include "streaming/DataPoolEntry.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIDataPool.h"
#include "core/GUIObject.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

// A control that remembers every value the pool hands it and, like a real control, writes the value
// it shows back into the entries it is bound to.
class CProbe : public CGUIObject
{
public:
    // Defaults to NO_HANDLE, so auto-registration by ID never binds it.
    CProbe(CGUICompositeObject* pkParent, ObjectHandle_t eID = NO_HANDLE)
        : CGUIObject(pkParent, CGUIRect(0, 0, 10, 10), eID)
    {
    }
    // The hook runs before the base call, so a test can act while the control holds the delivered
    // copy and before that copy is written back.
    Qe_Bool SetValue(CDataPoolEntry& rkEntry) override
    {
        m_kReceived.push_back(rkEntry.Get(0, 0).ToInt());
        m_kIDs.push_back(rkEntry.GetID());
        if (m_fnOnValue)
        {
            m_fnOnValue(rkEntry);
        }
        return CGUIObject::SetValue(rkEntry);
    }
    using CGUIObject::SetValue;

    // First cell of each delivery, in arrival order.
    std::vector<Qe_Int> m_kReceived;
    // Entry ID of each delivery, in the same order as the values above.
    std::vector<DataPoolResource_t> m_kIDs;
    std::function<void(CDataPoolEntry&)> m_fnOnValue;
};

// An application's own entry class.
class CAppEntry : public CDataPoolEntry
{
public:
    // Starts at 77 so that a delivery from the replacement entry can be told apart from the old
    // one.
    CAppEntry() : CDataPoolEntry(CGUIValue(static_cast<Qe_Int>(77))) {}
};

// A global, because the pool takes a plain function as its callback.
std::vector<DataPoolResource_t> g_kCallbacks;
void RecordCallback(CDataPoolEntry& rkEntry)
{
    g_kCallbacks.push_back(rkEntry.GetID());
}

class CGUIDataPoolTest : public ::testing::Test
{
protected:
    CGUIDataPoolTest()
    {
        g_kCallbacks.clear();
        m_pkRoot = new CTestRoot(800, 480);
    }
    ~CGUIDataPoolTest() override
    {
        // Quit is called before the root is deleted.
        CGUI::Quit();
        delete m_pkRoot;
    }

    // Starts from -1; the unknown-ID test relies on Get leaving the value untouched.
    static Qe_Int Value(DataPoolResource_t eID, Qe_UInt uiX = 0, Qe_UInt uiY = 0)
    {
        CGUIValue kValue(static_cast<Qe_Int>(-1));
        CGUIDataPool::Get(eID, kValue, uiX, uiY);
        return kValue.ToInt();
    }
    static void SetInt(DataPoolResource_t eID, Qe_Int iValue, Qe_UInt uiX = 0, Qe_UInt uiY = 0)
    {
        CGUIDataPool::Set(eID, CGUIValue(iValue), uiX, uiY);
    }

    CRecordingGfxWrap m_kGfx;
    CTraceRecorder m_kTrace;
    CTestRoot* m_pkRoot = nullptr;
};

const DataPoolResource_t eSlider1 = static_cast<DataPoolResource_t>(1);
const DataPoolResource_t eSlider2 = static_cast<DataPoolResource_t>(2);

// IDs 0 to cuiNOFDataPoolResources - 1 each give an entry that carries its own ID.
// DUMMY_DATAPOOLRESOURCE also gives an entry, the first ID past the table gives null, and nothing
// is pending after initialisation.
TEST_F(CGUIDataPoolTest, InitMakesTheGeneratedEntriesWithTheirIDs)
{
    ASSERT_EQ(CGUIDataPool::GetNOFDataPoolResources(), cuiNOFDataPoolResources);
    for (Qe_UInt i = 0; i < cuiNOFDataPoolResources; ++i)
    {
        CDataPoolEntry* pkEntry = nullptr;
        CGUIDataPool::Get(static_cast<DataPoolResource_t>(i), &pkEntry);
        ASSERT_NE(pkEntry, nullptr);
        EXPECT_EQ(pkEntry->GetID(), static_cast<DataPoolResource_t>(i));
    }
    CDataPoolEntry* pkEntry = nullptr;
    CGUIDataPool::Get(DUMMY_DATAPOOLRESOURCE, &pkEntry);
    ASSERT_NE(pkEntry, nullptr);
    CGUIDataPool::Get(static_cast<DataPoolResource_t>(cuiNOFDataPoolResources), &pkEntry);
    EXPECT_EQ(pkEntry, nullptr);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
}

// Only a value that differs from the stored one queues its entry, and an entry already queued is
// not queued again: 5, 5, 6 on entry 1 leave a single notification.
TEST_F(CGUIDataPoolTest, OnlyChangedValuesQueueAndEachEntryOnce)
{
    SetInt(eSlider1, 0); // the default value: unchanged
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    SetInt(eSlider1, 5);
    SetInt(eSlider1, 5);
    SetInt(eSlider1, 6);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u);
    // Another type that compares equal is still a change.
    CGUIDataPool::Set(eSlider2, CGUIValue(static_cast<Qe_UInt>(0)));
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 2u);
    EXPECT_EQ(Value(eSlider1), 6);
}

// Out-of-range IDs (negative, one past the end, very large) make every call a silent no-op:
// nothing is queued, nothing is traced, Get leaves -1 and GetQuantity leaves 9.
TEST_F(CGUIDataPoolTest, UnknownIDsAreIgnored)
{
    const DataPoolResource_t aeBad[] = {static_cast<DataPoolResource_t>(-1),
                                        static_cast<DataPoolResource_t>(cuiNOFDataPoolResources),
                                        static_cast<DataPoolResource_t>(0x7FFFFFF0)};
    for (DataPoolResource_t eID : aeBad)
    {
        SetInt(eID, 3);
        EXPECT_EQ(Value(eID), -1);
        Qe_UInt uiX = 9, uiY = 9;
        CGUIDataPool::GetQuantity(eID, uiX, uiY);
        EXPECT_EQ(uiX, 9u);
        CGUIDataPool::SetQuantity(eID, 2, 2, true);
        CGUIDataPool::Register(eID, &RecordCallback);
    }
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    EXPECT_TRUE(m_kTrace.Lines().empty());
}

// A cell's index is y times the width plus x, bounded by the total count and not by the column. In
// a 2 by 2 entry, (2, 0) is index 2, the same as (0, 1), while (2, 1) is index 4 and is dropped.
TEST_F(CGUIDataPoolTest, CellsAreAddressedRowAfterRow)
{
    CGUIDataPool::SetQuantity(eSlider1, 2, 2, false);
    SetInt(eSlider1, 7, 2, 0); // column 2 of row 0 is cell (0, 1)
    EXPECT_EQ(Value(eSlider1, 0, 1), 7);
    // Empties the queue so the next check counts only the writes after it.
    CGUIDataPoolAccess::Process();
    SetInt(eSlider1, 8, 2, 1); // beyond the last cell: nothing is written
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    EXPECT_EQ(Value(eSlider1, 5, 5), Value(eSlider1, 0, 0)); // reads beyond answer element 0
    // A row far out must not wrap into the matrix.
    SetInt(eSlider1, 9, 0, 0x80000000u);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    EXPECT_EQ(Value(eSlider1, 0, 0), 0);
}

// Fills 2 columns by 3 rows with i at (i % 2, i / 2), then resizes to 3 by 2. Preserving keeps
// each (x, y) that still fits and zeroes the new column. Not preserving keeps storage order 0 to
// 5.
TEST_F(CGUIDataPoolTest, ResizingKeepsCellsByPlaceOrByStorageOrder)
{
    struct Case
    {
        bool bPreserve;
        std::vector<Qe_Int> kExpected; // 3 columns by 2 rows, row after row
    };
    const Case akCases[] = {{true, {0, 1, 0, 2, 3, 0}}, {false, {0, 1, 2, 3, 4, 5}}};
    for (const Case& rkCase : akCases)
    {
        CGUIDataPool::SetQuantity(eSlider1, 2, 3, false);
        for (Qe_UInt i = 0; i < 6; ++i)
        {
            SetInt(eSlider1, static_cast<Qe_Int>(i), i % 2, i / 2);
        }
        // Empties the queue so the check after the resize counts only what the resize itself
        // queues, which is nothing.
        CGUIDataPoolAccess::Process();
        CGUIDataPool::SetQuantity(eSlider1, 3, 2, rkCase.bPreserve);
        EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
        Qe_UInt uiX = 0, uiY = 0;
        CGUIDataPool::GetQuantity(eSlider1, uiX, uiY);
        EXPECT_EQ(uiX, 3u);
        EXPECT_EQ(uiY, 2u);
        std::vector<Qe_Int> kCells;
        for (Qe_UInt i = 0; i < 6; ++i)
        {
            kCells.push_back(Value(eSlider1, i % 3, i / 3));
        }
        EXPECT_EQ(kCells, rkCase.kExpected) << "preserve " << rkCase.bPreserve;
        // Shrinks back to 1 by 1 so the next case starts from a fresh matrix.
        CGUIDataPool::SetQuantity(eSlider1, 1, 1, false);
    }
}

// A zero dimension and 65536 by 65536 are both refused with a trace line, and the entry keeps its
// 2 by 1 size.
TEST_F(CGUIDataPoolTest, AZeroOrOversizedMatrixIsRefused)
{
    CGUIDataPool::SetQuantity(eSlider1, 2, 1, false);
    CGUIDataPool::SetQuantity(eSlider1, 0, 4, true);
    EXPECT_EQ(m_kTrace.Count("DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n"), 1u);
    CGUIDataPool::SetQuantity(eSlider1, 0x10000, 0x10000, false);
    EXPECT_EQ(m_kTrace.Count("DataPoolEntry::SetMaxSize: 65536 x 65536 cells are too many"), 1u);
    Qe_UInt uiX = 0, uiY = 0;
    CGUIDataPool::GetQuantity(eSlider1, uiX, uiY);
    EXPECT_EQ(uiX, 2u);
    EXPECT_EQ(uiY, 1u);
}

// The first dynamic entry gets the next ID, 5. Clear removes it along with the whole queue, but
// generated entries keep their values, so entry 2 still holds 42.
TEST_F(CGUIDataPoolTest, DynamicEntriesGrowThePoolAndClearDropsThem)
{
    SetInt(eSlider2, 42);
    EXPECT_EQ(CGUIDataPool::RegisterDynamicDataPoolResource(), static_cast<DataPoolResource_t>(5));
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 6u);
    const DataPoolResource_t eDynamic = static_cast<DataPoolResource_t>(5);
    SetInt(eDynamic, 3);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 2u);
    CGUIDataPool::Clear();
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 5u);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    EXPECT_EQ(Value(eSlider2), 42);
    // Must not touch the removed entry that had been queued before Clear.
    CGUIDataPoolAccess::Process(); // nothing left to touch
}

// Shrinking to 3 entries deletes the dynamic entry 5 and removes its notification, leaving only
// entry 1 queued.
TEST_F(CGUIDataPoolTest, ShrinkingTakesDeletedEntriesOffTheQueue)
{
    const DataPoolResource_t eDynamic = CGUIDataPool::RegisterDynamicDataPoolResource();
    SetInt(eDynamic, 3);
    SetInt(eSlider1, 4);
    ASSERT_TRUE(CGUIDataPoolAccess::Resize(3));
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u);
    CProbe kProbe(m_pkRoot);
    CGUIDataPool::Register(eSlider1, &kProbe);
    // Register has already shown the probe the current value, so that record is dropped before the
    // pass.
    kProbe.m_kReceived.clear();
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kProbe.m_kReceived, std::vector<Qe_Int>{4});
}

// Registering the same control twice binds it once. Two sets before a pass give one delivery of
// the last value to each control, and one call of the callback.
TEST_F(CGUIDataPoolTest, DeliveryReachesControlsThenTheCallbackOncePerPass)
{
    CProbe kFirst(m_pkRoot);
    CProbe kSecond(m_pkRoot);
    CGUIDataPool::Register(eSlider1, &kFirst);
    CGUIDataPool::Register(eSlider1, &kSecond);
    CGUIDataPool::Register(eSlider1, &kSecond); // bound once
    CGUIDataPool::Register(eSlider1, &RecordCallback);
    // Registering shows the current value at once.
    EXPECT_EQ(kFirst.m_kReceived, std::vector<Qe_Int>{0});
    kFirst.m_kReceived.clear();
    kSecond.m_kReceived.clear();

    SetInt(eSlider1, 1);
    SetInt(eSlider1, 2);
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kFirst.m_kReceived, std::vector<Qe_Int>{2});
    EXPECT_EQ(kSecond.m_kReceived, std::vector<Qe_Int>{2});
    EXPECT_EQ(g_kCallbacks, std::vector<DataPoolResource_t>{eSlider1});
    // The controls' echoes of the value queued nothing.
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kFirst.m_kReceived.size(), 1u);

    // After both are removed, only the first control sees 3 and the callback count stays at 1.
    CGUIDataPool::UnregisterCallback(eSlider1);
    CGUIDataPool::Unregister(eSlider1, &kSecond);
    SetInt(eSlider1, 3);
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kFirst.m_kReceived, (std::vector<Qe_Int>{2, 3}));
    EXPECT_EQ(kSecond.m_kReceived, std::vector<Qe_Int>{2});
    EXPECT_EQ(g_kCallbacks.size(), 1u);
}

// Queue order follows the first change, so entry 3 stays first even though it changed again after
// entry 1.
TEST_F(CGUIDataPoolTest, EntriesAreDeliveredInTheOrderOfTheirFirstChange)
{
    CProbe kProbe(m_pkRoot);
    CGUIDataPool::Register(eSlider2, &kProbe);
    CGUIDataPool::Register(static_cast<DataPoolResource_t>(3), &kProbe);
    CGUIDataPool::Register(eSlider1, &kProbe);
    kProbe.m_kIDs.clear();
    SetInt(static_cast<DataPoolResource_t>(3), 1);
    SetInt(eSlider1, 1);
    SetInt(static_cast<DataPoolResource_t>(3), 2);
    SetInt(eSlider2, 1);
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kProbe.m_kIDs, (std::vector<DataPoolResource_t>{static_cast<DataPoolResource_t>(3), eSlider1, eSlider2}));
}

// A control's own SetValue stores the value in the entry at once. Other bound controls see it only
// in the next pass, and the slider gets its own value back without queuing anything.
TEST_F(CGUIDataPoolTest, AUserChangeReachesTheOtherControlsInTheNextPass)
{
    CProbe kSlider(m_pkRoot);
    CProbe kLabel(m_pkRoot);
    CGUIDataPool::Register(eSlider1, &kSlider);
    CGUIDataPool::Register(eSlider1, &kLabel);
    kSlider.m_kReceived.clear();
    kLabel.m_kReceived.clear();

    kSlider.SetValue(CGUIValue(static_cast<Qe_Int>(12))); // the user moves the slider
    EXPECT_EQ(Value(eSlider1), 12);
    EXPECT_TRUE(kLabel.m_kReceived.empty());
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kLabel.m_kReceived, std::vector<Qe_Int>{12});
    EXPECT_EQ(kSlider.m_kReceived, std::vector<Qe_Int>{12}); // its own value back, written nowhere
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
}

// A one-shot flag, so only the first call sets 99.
bool g_bSetAgain = false;
void SetAgainOnce(CDataPoolEntry& rkEntry)
{
    if (g_bSetAgain)
    {
        g_bSetAgain = false;
        CGUIDataPool::Set(rkEntry.GetID(), CGUIValue(static_cast<Qe_Int>(99))); // as another thread might
    }
}

// A set made by a callback during a pass is queued for the next pass and is not delivered in the
// current one.
TEST_F(CGUIDataPoolTest, AChangeMadeDuringDeliveryArrivesInTheNextPass)
{
    CProbe kProbe(m_pkRoot);
    CGUIDataPool::Register(eSlider1, &kProbe);
    CGUIDataPool::Register(eSlider1, &SetAgainOnce);
    kProbe.m_kReceived.clear();
    g_bSetAgain = true;
    SetInt(eSlider1, 1);
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kProbe.m_kReceived, std::vector<Qe_Int>{1});
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u);
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kProbe.m_kReceived, (std::vector<Qe_Int>{1, 99}));
}

TEST_F(CGUIDataPoolTest, AControlsEchoDoesNotOverwriteANewerValueSetWhileItTookTheCopy)
{
    // The probe passes every value it is given back to its entry (the object's own SetValue notifies
    // its value observers). A writer that sets a newer value while the probe holds the copy of 1 must
    // keep it: the echo of 1 changes nothing, and the newer value arrives in the next pass.
    CProbe kProbe(m_pkRoot);
    CGUIDataPool::Register(eSlider1, &kProbe);
    kProbe.m_kReceived.clear();
    // The hook stores 2 while the probe still holds the delivered 1; the base SetValue then writes
    // 1 back, and entry 1 must still hold 2 afterwards.
    kProbe.m_fnOnValue = [](CDataPoolEntry&)
    {
        SetInt(eSlider1, 2);
    };
    SetInt(eSlider1, 1);
    CGUIDataPoolAccess::Process();
    // Removed before the second pass so it does not set 2 again.
    kProbe.m_fnOnValue = nullptr;
    EXPECT_EQ(Value(eSlider1), 2);
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kProbe.m_kReceived, (std::vector<Qe_Int>{1, 2}));
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
}

// The control's exception leaves Process. Entry 1, which was being delivered, is not counted
// again; entry 2, not yet delivered, stays queued and arrives in the next pass.
TEST_F(CGUIDataPoolTest, AfterAThrowingControlTheUndeliveredEntriesStayQueued)
{
    CProbe kThrower(m_pkRoot);
    CProbe kOther(m_pkRoot);
    CGUIDataPool::Register(eSlider1, &kThrower);
    CGUIDataPool::Register(eSlider2, &kOther);
    kOther.m_kReceived.clear();
    kThrower.m_fnOnValue = [](CDataPoolEntry&) { throw std::runtime_error("control"); };
    SetInt(eSlider1, 1);
    SetInt(eSlider2, 2);
    EXPECT_THROW(CGUIDataPoolAccess::Process(), std::runtime_error);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u);
    kThrower.m_fnOnValue = nullptr;
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kOther.m_kReceived, std::vector<Qe_Int>{2});
    // The pool is usable: no semaphore stayed taken.
    SetInt(eSlider1, 5);
    EXPECT_EQ(Value(eSlider1), 5);
}

// During delivery the first control reads the pool, which shows 4, and deletes the second bound
// control; the pass must finish without reaching it.
TEST_F(CGUIDataPoolTest, AControlMayUseThePoolAndUnbindOthersWhileItTakesAValue)
{
    CProbe kFirst(m_pkRoot);
    CProbe* pkSecond = new CProbe(m_pkRoot);
    CGUIDataPool::Register(eSlider1, &kFirst);
    CGUIDataPool::Register(eSlider1, pkSecond);
    pkSecond->m_kReceived.clear();
    kFirst.m_fnOnValue = [&](CDataPoolEntry&)
    {
        EXPECT_EQ(Value(eSlider1), 4);
        delete pkSecond;
        pkSecond = nullptr;
    };
    SetInt(eSlider1, 4);
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(pkSecond, nullptr);
}

// Entry 3 is bound to a probe and a callback and has a queued change when it is replaced. The new
// entry takes ID 3 and the bindings, and is itself queued once, so the pass delivers 77 to both.
TEST_F(CGUIDataPoolTest, AReplacedEntryKeepsBindingsAndCallback)
{
    CProbe kProbe(m_pkRoot);
    CGUIDataPool::Register(static_cast<DataPoolResource_t>(3), &kProbe);
    CGUIDataPool::Register(static_cast<DataPoolResource_t>(3), &RecordCallback);
    SetInt(static_cast<DataPoolResource_t>(3), 5); // queued, then replaced: the old entry leaves the queue
    kProbe.m_kReceived.clear();
    CAppEntry* pkEntry = new CAppEntry();
    CGUIDataPool::SetDataPoolEntry(static_cast<DataPoolResource_t>(3), pkEntry);
    CDataPoolEntry* pkNow = nullptr;
    CGUIDataPool::Get(static_cast<DataPoolResource_t>(3), &pkNow);
    EXPECT_EQ(pkNow, pkEntry);
    EXPECT_EQ(pkEntry->GetID(), static_cast<DataPoolResource_t>(3));
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u);
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kProbe.m_kReceived, std::vector<Qe_Int>{77});
    EXPECT_EQ(g_kCallbacks, std::vector<DataPoolResource_t>{static_cast<DataPoolResource_t>(3)});
    // A user's change goes into the new entry.
    kProbe.SetValue(CGUIValue(static_cast<Qe_Int>(8)));
    EXPECT_EQ(Value(static_cast<DataPoolResource_t>(3)), 8);
}

// Entries already held by the pool (entry 2 and the dummy entry) are refused with one trace line
// each, and entry 1 stays unchanged.
TEST_F(CGUIDataPoolTest, AnEntryThePoolOwnsIsRefused)
{
    const std::string kRefused = "CGUIDataPool::SetDataPoolEntry: The supplied DataPoolEntry is already owned by "
                                 "the DataPool. Ignored, \n";
    for (DataPoolResource_t eOwned : {eSlider2, DUMMY_DATAPOOLRESOURCE})
    {
        CDataPoolEntry* pkOwned = nullptr;
        CGUIDataPool::Get(eOwned, &pkOwned);
        CGUIDataPool::SetDataPoolEntry(eSlider1, pkOwned);
        CDataPoolEntry* pkNow = nullptr;
        CGUIDataPool::Get(eSlider1, &pkNow);
        EXPECT_NE(pkNow, pkOwned);
    }
    EXPECT_EQ(m_kTrace.Count(kRefused), 2u);
    // An ID outside the table leaves the entry with the caller.
    CAppEntry* pkEntry = new CAppEntry();
    // ID 40 is outside the table, so the entry is not taken and keeps DUMMY_DATAPOOLRESOURCE as
    // its ID.
    CGUIDataPool::SetDataPoolEntry(static_cast<DataPoolResource_t>(40), pkEntry);
    EXPECT_EQ(pkEntry->GetID(), DUMMY_DATAPOOLRESOURCE);
    CGUIDataPool::SetDataPoolEntry(eSlider1, pkEntry); // taken after all, so the pool deletes it
}

// GetUpdate hands each entry the connector observes to that connector only: entry 1 and then entry
// 3, not in the order they were registered. Neither the other control nor the callback is called.
TEST_F(CGUIDataPoolTest, GetUpdateDeliversEveryObservedEntryToThatConnectorAlone)
{
    CProbe kProbe(m_pkRoot);
    CProbe kOther(m_pkRoot);
    SetInt(eSlider1, 10);
    SetInt(static_cast<DataPoolResource_t>(3), 40);
    CGUIDataPool::Register(static_cast<DataPoolResource_t>(3), &kProbe);
    CGUIDataPool::Register(eSlider1, &kProbe);
    CGUIDataPool::Register(eSlider1, &kOther);
    CGUIDataPool::Register(eSlider1, &RecordCallback);
    kProbe.m_kIDs.clear();
    kOther.m_kIDs.clear();
    CGUIDataPool::GetUpdate(kProbe.GetDataPoolConnector());
    EXPECT_EQ(kProbe.m_kIDs, (std::vector<DataPoolResource_t>{eSlider1, static_cast<DataPoolResource_t>(3)}));
    EXPECT_TRUE(kOther.m_kIDs.empty());
    EXPECT_TRUE(g_kCallbacks.empty());
    // A null connector is ignored.
    CGUIDataPool::GetUpdate(static_cast<CDataPoolConnector*>(nullptr));

    // Unregistering an object removes all of its bindings, and a null object is ignored, so the
    // next GetUpdate delivers nothing.
    CGUIDataPool::Unregister(&kProbe);
    CGUIDataPool::Unregister(static_cast<CGUIObject*>(nullptr));
    kProbe.m_kIDs.clear();
    CGUIDataPool::GetUpdate(kProbe.GetDataPoolConnector());
    EXPECT_TRUE(kProbe.m_kIDs.empty());
}

// AutoRegister binds an existing object with that ID at once, delivering entries 1 and 2 in call
// order. ID 12 added twice appears once, so the observer list for entry 1 holds 11 and then 12.
TEST_F(CGUIDataPoolTest, AutoRegistrationBindsExistingAndLaterObjects)
{
    CProbe kNow(m_pkRoot, static_cast<ObjectHandle_t>(11));
    CGUIDataPool::AutoRegister(eSlider1, static_cast<ObjectHandle_t>(11));
    CGUIDataPool::AutoRegister(eSlider2, static_cast<ObjectHandle_t>(11));
    CGUIDataPool::AutoRegister(eSlider1, static_cast<ObjectHandle_t>(12));
    CGUIDataPool::AutoRegister(eSlider1, static_cast<ObjectHandle_t>(12));
    EXPECT_EQ(kNow.m_kIDs, (std::vector<DataPoolResource_t>{eSlider1, eSlider2}));

    CProbe kLater(m_pkRoot, static_cast<ObjectHandle_t>(12)); // initialising it binds it
    CGUIDataPool::GetUpdate(kLater.GetDataPoolConnector());
    EXPECT_EQ(kLater.m_kIDs, std::vector<DataPoolResource_t>{eSlider1});

    const Qe_TListDoubleLinked<ObjectHandle_t> kObservers = CGUIDataPool::GetAutoRegisteredObservers(eSlider1);
    ASSERT_EQ(kObservers.GetQuantity(), 2u);
    EXPECT_EQ(*kObservers.GetBegin(), static_cast<ObjectHandle_t>(11));

    // Removing the auto-registration also unbinds the object already created with ID 12, so the
    // next change of entry 1 does not reach it.
    CGUIDataPool::RemoveAutoRegister(eSlider1, static_cast<ObjectHandle_t>(12));
    EXPECT_EQ(CGUIDataPool::GetAutoRegisteredObservers(eSlider1).GetQuantity(), 1u);
    kLater.m_kIDs.clear();
    SetInt(eSlider1, 3);
    CGUIDataPoolAccess::Process();
    EXPECT_TRUE(kLater.m_kIDs.empty());
    // A null object passed as created is ignored.
    CGUIDataPoolAccess::Created(nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Other threads and the main loop
// ---------------------------------------------------------------------------------------------------------

class CGUIDataPoolThreadTest : public CGUIDataPoolTest
{
protected:
    CGUIDataPoolThreadTest()
    {
        m_pkInput = new CFakeInputMedia(&m_kClock);
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkInput);
    }
    // Writer threads are joined before the input media is removed and before the base destructor
    // deletes the root.
    ~CGUIDataPoolThreadTest() override
    {
        CGUI::Quit();
        for (std::thread& rkThread : m_kThreads)
        {
            rkThread.join();
        }
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }

    CTestClock m_kClock{10000};
    CFakeInputMedia* m_pkInput = nullptr;
    std::vector<std::thread> m_kThreads;
};

// However many sets happen between passes, the entry is queued once and delivered once, with the
// last value.
TEST_F(CGUIDataPoolThreadTest, ManySetsOfOneEntryBetweenPassesGiveOneDelivery)
{
    CProbe kProbe(m_pkRoot);
    CGUIDataPool::Register(eSlider1, &kProbe);
    kProbe.m_kReceived.clear();
    for (Qe_Int i = 1; i <= 100000; ++i)
    {
        SetInt(eSlider1, i);
    }
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kProbe.m_kReceived, std::vector<Qe_Int>{100000});
}

// A change made while no loop runs calls StopIdleCalls nowhere. While the loop blocks in its first
// wait, a thread sets entry 1, and that set must end the wait; the second wait quits the loop.
TEST_F(CGUIDataPoolThreadTest, AChangeWakesAnIdleLoopButNotOneThatDoesNotRun)
{
    SetInt(eSlider1, 1);
    EXPECT_EQ(m_pkInput->StopIdleCalls(), 0u);
    CGUIDataPoolAccess::Process();
    // The main loop waits for input; a writer on another thread must end that wait.
    m_pkInput->SetBlocking(true);
    std::atomic<bool> bWoken(false);
    m_pkInput->SetOnWait(
        [&](Qe_UInt)
        {
            if (m_pkInput->Waits().empty())
            {
                m_kThreads.emplace_back([] { SetInt(eSlider1, 2); });
            }
            else
            {
                CGUI::Quit();
            }
        });
    CGUIMainLoopAccess::SetIdleTime(10000); // a 10 s wait, ended early by the change
    const auto kStart = std::chrono::steady_clock::now();
    m_pkRoot->Run();
    bWoken = m_pkInput->WakeUps() >= 1;
    EXPECT_TRUE(bWoken);
    // Ending well before the idle time shows that the wait was cut short by the change.
    EXPECT_LT(std::chrono::steady_clock::now() - kStart, std::chrono::seconds(9));
    EXPECT_EQ(Value(eSlider1), 2);
}

// Four writers each count their own dynamic entry up from 1 to 2000 and also write a shared entry.
// Writer i uses the range from i * 2000 + 1 to (i + 1) * 2000, so every shared value is distinct.
TEST_F(CGUIDataPoolThreadTest, TheLastValueOfEachEntryArrivesFromSeveralWriters)
{
    const Qe_UInt uiWriters = 4;
    const Qe_Int iSets = 2000;
    std::vector<DataPoolResource_t> kIDs;
    std::vector<CProbe*> kProbes;
    for (Qe_UInt i = 0; i < uiWriters; ++i)
    {
        kIDs.push_back(CGUIDataPool::RegisterDynamicDataPoolResource());
        kProbes.push_back(new CProbe(m_pkRoot));
        CGUIDataPool::Register(kIDs.back(), kProbes.back());
    }
    // Every writer also touches one shared entry.
    CProbe kShared(m_pkRoot);
    CGUIDataPool::Register(eSlider1, &kShared);
    std::atomic<Qe_UInt> uiDone(0);
    for (Qe_UInt i = 0; i < uiWriters; ++i)
    {
        m_kThreads.emplace_back(
            [&, i]
            {
                for (Qe_Int v = 1; v <= iSets; ++v)
                {
                    SetInt(kIDs[i], v);
                    SetInt(eSlider1, static_cast<Qe_Int>(i) * iSets + v);
                }
                ++uiDone;
            });
    }
    // The main loop runs with the fake input media and the test clock until every writer is done and
    // the queue is empty; bounded in passes and in time.
    m_pkInput->SetOnWait(
        [&](Qe_UInt)
        {
            // The loop quits only when every writer is done and the queue is empty, so the last
            // values are sure to have been delivered.
            if (uiDone == uiWriters && CGUIDataPool::GetNumberOfPendingNotifications() == 0)
            {
                CGUI::Quit();
            }
            else if (m_pkInput->Waits().size() > 2000000)
            {
                ADD_FAILURE() << "the writers did not finish";
                CGUI::Quit();
            }
            else
            {
                std::this_thread::yield();
            }
        });
    m_pkRoot->Run();
    for (std::thread& rkThread : m_kThreads)
    {
        rkThread.join();
    }
    // Cleared so the fixture destructor does not join these threads a second time, which
    // std::thread would refuse.
    m_kThreads.clear();
    for (Qe_UInt i = 0; i < uiWriters; ++i)
    {
        ASSERT_FALSE(kProbes[i]->m_kReceived.empty());
        // Passes may skip values, because sets between passes collapse, but the last one always
        // arrives and values never arrive out of order.
        EXPECT_EQ(kProbes[i]->m_kReceived.back(), iSets);
        // Values arrive in the order they were set.
        for (size_t j = 1; j < kProbes[i]->m_kReceived.size(); ++j)
        {
            EXPECT_LT(kProbes[i]->m_kReceived[j - 1], kProbes[i]->m_kReceived[j]);
        }
    }
    ASSERT_FALSE(kShared.m_kReceived.empty());
    // The shared entry's last delivery is whatever value the writers left in it.
    EXPECT_EQ(kShared.m_kReceived.back(), Value(eSlider1));
}

} // namespace
