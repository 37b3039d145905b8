/*
 * Tests the general resource manager, reached through the component manager. Files are registered
 * as memory resources with the resource file handler and loaded into numbered slots. A recording
 * interpreter reads them back, and counting observers tally change notices. SetUp and TearDown
 * delete both singletons, so each test starts with fresh slot counts, fresh files and no
 * observers. The byte arrays those files point into are fixture members, so they live for the
 * whole test. Error paths are checked through thrown CGUIException and through log lines captured
 * by the trace recorder.
 */
#include "resources/GUIGeneralResourceManager.h"

#include "tests/resources/ContainerBytes.h"
#include "base/GUIException.h"
#include "resources/GUIResourceFileHandler.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Records what each Interpret call read.
class CRecordingInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    // Checks that the file arrives rewound, then reads its whole size into a string. The string is
    // recorded before any throw, so a test can see what was read even when bThrow makes the call
    // fail.
    void Interpret(Qe_File* pkFile) override
    {
        EXPECT_EQ(pkFile->GetPosition(), 0u);
        std::string kText(pkFile->GetFilesize(), '\0');
        pkFile->Read8(reinterpret_cast<Qe_UByte*>(&kText[0]), static_cast<Qe_UInt>(kText.size()));
        akRead.push_back(kText);
        if (bThrow)
        {
            throw CGUIException();
        }
    }

    // One entry per Interpret call, in call order.
    std::vector<std::string> akRead;
    bool bThrow = false;
};

// Counts OnResourceChange calls; tests compare the count after loads, unloads and observer
// removals.
class CCountingObserver : public CGUIGeneralResourceObserver
{
public:
    void OnResourceChange() override { ++iChanges; }
    int iChanges = 0;
};

class GeneralResourceManagerTest : public ::testing::Test
{
protected:
    // Deleting both singletons first keeps a previous test's slots, observers and registered files
    // out. The sizes 6 and 2 match the member arrays.
    void SetUp() override
    {
        CGUIGeneralResourceManager::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
        Files().AddMemoryResource(Qe_String("layout.kbd"), 6, m_aubLayout);
        Files().AddMemoryResource(Qe_String("other.kbd"), 2, m_aubOther);
    }
    void TearDown() override
    {
        CGUIGeneralResourceManager::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
    }

    // Both accessors go back to the component manager on every call instead of keeping a
    // reference, because SetUp and TearDown delete the underlying instances.
    CGUIGeneralResourceManager& Manager() { return CGUIComponentManager::GetInstance().GetGeneralResourceManager(); }
    CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }

    // Fixture members, so the registered memory resources stay valid for the whole test.
    Qe_UByte m_aubLayout[6] = {'l', 'a', 'y', 'o', 'u', 't'};
    Qe_UByte m_aubOther[2] = {'o', 'k'};
};
} // namespace

TEST_F(GeneralResourceManagerTest, SlotsAndRange)
{
    // With six slots, ID 1 and KBD_LAYOUT_GERMAN are in range. The IDs in the failure cases below
    // are out of range.
    EXPECT_EQ(Manager().GetNOFResources(), 6u);
    CRecordingInterpreter kInterpreter;
    CCountingObserver kObserver;
    // ID 1 is slot 5, KBD_LAYOUT_GERMAN (-4) slot 0: both valid; the start tag lies below slot 0.
    Manager().LoadResource(Qe_String("layout.kbd"), static_cast<GeneralResource_t>(1));
    Manager().LoadResource(Qe_String("other.kbd"), KBD_LAYOUT_GERMAN);
    Manager().ApplyInterpreter(static_cast<GeneralResource_t>(1), kInterpreter);
    Manager().ApplyInterpreter(KBD_LAYOUT_GERMAN, kInterpreter);
    EXPECT_EQ(kInterpreter.akRead, (std::vector<std::string>{"layout", "ok"}));

    // Each case pairs a call with an out-of-range ID and the function name expected in its error
    // line. ID 2 maps to slot 6, one past the last of six slots.
    const struct
    {
        Qe_Int iID;
        const char* pcFunction;
        std::function<void(GeneralResource_t)> fnCall;
    } akCases[] = {
        {2, "LoadResource", [&](GeneralResource_t e) { Manager().LoadResource(Qe_String("layout.kbd"), e); }},
        {RES_START_TAG, "UnloadResource", [&](GeneralResource_t e) { Manager().UnloadResource(e); }},
        {2, "ApplyInterpreter", [&](GeneralResource_t e) { Manager().ApplyInterpreter(e, kInterpreter); }},
        {RES_START_TAG, "AddObserver", [&](GeneralResource_t e) { Manager().AddObserver(e, &kObserver); }},
        {FABRELON_INTERNAL_RES, "RemoveObserver",
         [&](GeneralResource_t e) { Manager().RemoveObserver(e, &kObserver); }},
    };
    // A new recorder for each case, so exactly one error line is checked per call; the ID appears
    // in it as a plain number.
    for (const auto& kCase : akCases)
    {
        CTraceRecorder kLog;
        EXPECT_THROW(kCase.fnCall(static_cast<GeneralResource_t>(kCase.iID)), CGUIException);
        ASSERT_EQ(kLog.Lines().size(), 1u);
        EXPECT_NE(kLog.Lines()[0].find(std::string("ERROR: CGUIGeneralResourceManager::") + kCase.pcFunction +
                                       ": Given resource ID is out of range: " + std::to_string(kCase.iID) + "\n"),
                  std::string::npos)
            << kLog.Lines()[0];
    }

    // Growing keeps the slots; 0 changes nothing; shrinking drops the slots beyond.
    EXPECT_TRUE(Manager().SetNOFResources(10));
    // Growing to 10 makes ID 5 valid (slot 9), and the earlier load under ID 1 still reads
    // "layout".
    EXPECT_EQ(Manager().GetNOFResources(), 10u);
    Manager().ApplyInterpreter(static_cast<GeneralResource_t>(1), kInterpreter);
    EXPECT_EQ(kInterpreter.akRead.back(), "layout");
    Manager().LoadResource(Qe_String("other.kbd"), static_cast<GeneralResource_t>(5));
    // Returns true even though the slot count stays at 10.
    EXPECT_TRUE(Manager().SetNOFResources(0));
    EXPECT_EQ(Manager().GetNOFResources(), 10u);
    // Shrinking to 5 keeps slots 0 to 4. ID 1 (slot 5) now throws, while KBD_LAYOUT_GERMAN (slot
    // 0) still holds "ok".
    EXPECT_TRUE(Manager().SetNOFResources(5));
    EXPECT_THROW(Manager().ApplyInterpreter(static_cast<GeneralResource_t>(1), kInterpreter), CGUIException);
    Manager().ApplyInterpreter(KBD_LAYOUT_GERMAN, kInterpreter);
    EXPECT_EQ(kInterpreter.akRead.back(), "ok");
}

TEST_F(GeneralResourceManagerTest, ObserversFollowEveryLoad)
{
    CCountingObserver kFirst;
    CCountingObserver kSecond;
    const GeneralResource_t eID = KBD_LAYOUT_ENGLISH;
    // kFirst is added twice yet counts 2 after two loads, so repeating AddObserver with the same
    // pointer does not double its notices.
    Manager().AddObserver(eID, &kFirst);
    Manager().AddObserver(eID, &kFirst);
    Manager().AddObserver(eID, &kSecond);
    Manager().LoadResource(Qe_String("layout.kbd"), eID);
    // The second load into the same slot replaces the first, so the interpreter sees only "ok".
    Manager().LoadResource(Qe_String("other.kbd"), eID);
    EXPECT_EQ(kFirst.iChanges, 2);
    EXPECT_EQ(kSecond.iChanges, 2);
    CRecordingInterpreter kInterpreter;
    Manager().ApplyInterpreter(eID, kInterpreter);
    EXPECT_EQ(kInterpreter.akRead, std::vector<std::string>{"ok"});

    // Unloading tells nobody and keeps the observers.
    Manager().UnloadResource(eID);
    EXPECT_EQ(kFirst.iChanges, 2);
    // Removing kSecond twice raises no error; afterwards only kFirst hears about the next load.
    Manager().RemoveObserver(eID, &kSecond);
    Manager().RemoveObserver(eID, &kSecond);
    Manager().LoadResource(Qe_String("layout.kbd"), eID);
    EXPECT_EQ(kFirst.iChanges, 3);
    EXPECT_EQ(kSecond.iChanges, 2);
}

// A file that does not open is no exception: the observers are told, interpreting fails.
TEST_F(GeneralResourceManagerTest, MissingFilesAndUnloadedResources)
{
    CCountingObserver kObserver;
    Manager().AddObserver(DUMMY_RESOURCE, &kObserver);
    CTraceRecorder kLog;
    Manager().LoadResource(Qe_String("missing.kbd"), DUMMY_RESOURCE);
    EXPECT_EQ(kObserver.iChanges, 1);
    EXPECT_EQ(kLog.Count("DEBUG: CGUIGeneralResourceData::CGUIGeneralResourceData: Opening file 'missing.kbd'\n"), 1u);
    EXPECT_EQ(kLog.Count("ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file 'missing.kbd'\n"),
              1u);
    CRecordingInterpreter kInterpreter;
    // With no data in the slot, ApplyInterpreter throws; its log line shows 0 for DUMMY_RESOURCE.
    EXPECT_THROW(Manager().ApplyInterpreter(DUMMY_RESOURCE, kInterpreter), CGUIException);
    EXPECT_EQ(kLog.Count("CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found: 0. Failed to "
                         "apply CGUIGeneralResourceInterpreter.\n"),
              1u);
    EXPECT_TRUE(kInterpreter.akRead.empty());

    // An interpreter's exception passes through.
    Manager().LoadResource(Qe_String("layout.kbd"), DUMMY_RESOURCE);
    // The interpreter records before it throws, so akRead proves the bytes were read before the
    // exception reached the caller.
    kInterpreter.bThrow = true;
    EXPECT_THROW(Manager().ApplyInterpreter(DUMMY_RESOURCE, kInterpreter), CGUIException);
    EXPECT_EQ(kInterpreter.akRead, std::vector<std::string>{"layout"});

    // After an unload the slot behaves like the failed load above: interpreting throws.
    Manager().UnloadResource(DUMMY_RESOURCE);
    EXPECT_THROW(Manager().ApplyInterpreter(DUMMY_RESOURCE, kInterpreter), CGUIException);
}

// An observer that fails makes the load fail with its own error line.
TEST_F(GeneralResourceManagerTest, FailingObserver)
{
    // A local observer whose notice always throws, to see how LoadResource reports a failure that
    // arises after the data is read.
    class CThrowingObserver : public CGUIGeneralResourceObserver
    {
    public:
        void OnResourceChange() override { throw CGUIException(); }
    } kObserver;
    Manager().AddObserver(DUMMY_RESOURCE, &kObserver);
    CTraceRecorder kLog;
    EXPECT_THROW(Manager().LoadResource(Qe_String("layout.kbd"), DUMMY_RESOURCE), CGUIException);
    EXPECT_EQ(kLog.Count("CGUIGeneralResourceManager::LoadResource: Error loading or interpreting resource content "
                         "from path 'layout.kbd\n"),
              1u);
}

// Bytes served from a container stay valid after the container is removed.
TEST_F(GeneralResourceManagerTest, BytesOutliveTheirContainer)
{
    // One entry built by MakeContainer at the default version 1. SetResourceData registers the
    // bytes straight from the vector's buffer.
    std::vector<unsigned char> aContainer = MakeContainer({{"kbd/german.xml", "<Keyboard/>"}});
    ASSERT_TRUE(Files().SetResourceData(aContainer.data()));
    Manager().LoadResource(Qe_String("kbd/german.xml"), KBD_LAYOUT_GERMAN);
    // The buffer is zeroed after removal, so reading "<Keyboard/>" afterwards shows the loaded
    // resource no longer depends on the container's bytes.
    EXPECT_TRUE(Files().RemoveResourceData(aContainer.data()));
    std::fill(aContainer.begin(), aContainer.end(), 0);
    CRecordingInterpreter kInterpreter;
    Manager().ApplyInterpreter(KBD_LAYOUT_GERMAN, kInterpreter);
    EXPECT_EQ(kInterpreter.akRead, std::vector<std::string>{"<Keyboard/>"});
}
