/*
 * Keeps a process-wide table of data-pool entries indexed by resource ID, guarded by one
 * semaphore, and a queue of changed entries guarded by a second; where both are held here, the
 * pool semaphore is taken first. Writers go through Set, which lets the entry queue itself.
 * ProcessNotifications later takes each queued entry off the queue, copies its values under the
 * pool semaphore, and hands the copy to the bound connectors and the callback with the semaphore
 * released. Bindings are also recorded by object handle in a registry, so objects created later
 * are bound through NotifyOfCreation. The pool can be loaded from and saved to a streaming file
 * whose observer lists feed that registry.
 */
#include "streaming/GUIDataPool.h"

#include "streaming/DataPoolConnector.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIFileSysWrap.h"
#include "core/platform/GUIInputMedia.h"
#include "core/GUIObject.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

#include <cstdint>
#include <memory>
#include <vector>

// Slot i holds the entry with ID i, or null while a slot is still being filled; the pool owns
// every entry in it.
Qe_TArray<CDataPoolEntry*> CGUIDataPool::ms_kDataPool;
// Entries waiting for delivery, each listed at most once as tracked by its m_bQueued; guarded by
// ms_kNotificationQueueSema.
CGUIDataPool::DataPoolEntryList CGUIDataPool::ms_kPendingNotifications;
// Per object handle, the IDs it is bound to automatically; guarded by ms_kDataPoolSema.
CGUIDataPool::DataRegistryList CGUIDataPool::ms_kDataRegistry;
Qe_Semaphore CGUIDataPool::ms_kDataPoolSema;
Qe_Semaphore CGUIDataPool::ms_kNotificationQueueSema;
// Mirrors of the table size and the queue length, readable without either semaphore.
std::atomic<Qe_UInt> CGUIDataPool::ms_uiPoolSize(0);
std::atomic<Qe_UInt> CGUIDataPool::ms_uiPending(0);
// Counts calls to ProcessNotifications; an entry stamped with the current value was already
// delivered in that call.
Qe_UInt CGUIDataPool::ms_uiPass = 0;
// The copy being delivered and the thread delivering it, set only during delivery so IsEchoLocked
// can recognise a value a control writes straight back.
CDataPoolEntry* CGUIDataPool::ms_pkDeliveringCopy = nullptr;
std::thread::id CGUIDataPool::ms_kDeliveringThread;

namespace
{
// Every diagnostic goes to the trace of the component manager singleton.
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// Logs with an ERROR prefix, this module's name and the caller's line, passed in as __LINE__.
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    Trace().Log("ERROR: ", kMessage, "GUIDataPool", Qe_String(iLine));
}

// Holds a semaphore taken with the unlimited wait until the end of the scope (or Leave).
class CSemaHold
{
public:
    // Held stays false when Enter fails, so callers test Held before touching guarded state.
    explicit CSemaHold(Qe_Semaphore& rkSema) : m_rkSema(rkSema), m_bHeld(rkSema.Enter(Qe_Semaphore::INFINITE_WAIT)) {}
    ~CSemaHold() { Leave(); }
    Qe_Bool Held() const { return m_bHeld; }
    // Idempotent, so an early Leave followed by the destructor never releases twice.
    void Leave()
    {
        if (m_bHeld)
        {
            m_bHeld = false;
            m_rkSema.Leave();
        }
    }
    // Re-takes the semaphore after Leave, as GetUpdate does between deliveries; returns whether it
    // is now held.
    Qe_Bool Enter()
    {
        if (!m_bHeld)
        {
            m_bHeld = m_rkSema.Enter(Qe_Semaphore::INFINITE_WAIT);
        }
        return m_bHeld;
    }

private:
    CSemaHold(const CSemaHold&) = delete;
    CSemaHold& operator=(const CSemaHold&) = delete;

    Qe_Semaphore& m_rkSema;
    Qe_Bool m_bHeld;
};

} // namespace


// ---------------------------------------------------------------------------------------------------------
// Life cycle and table
// ---------------------------------------------------------------------------------------------------------

void CGUIDataPool::Init()
{
    // Creating fails harmlessly when a previous root made them already.
    ms_kDataPoolSema.Create("DataPoolSema");
    ms_kNotificationQueueSema.Create("DataPoolNotificationSema");
    // Clear then builds the default table of cuiNOFDataPoolResources entries.
    Clear();
}

// Drops the auto-registration records and deletes every entry; deleting each one also takes it off
// the queue, so the queue ends empty too.
void CGUIDataPool::DeInit()
{
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    ms_kDataRegistry.RemoveAll();
    ResizeLocked(0);
}

// Resets to the default size: the registry and the queue are emptied, but entries below
// cuiNOFDataPoolResources survive with their values and bindings; only entries above it are
// deleted and missing ones created.
void CGUIDataPool::Clear()
{
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    ms_kDataRegistry.RemoveAll();
    {
        // Taken while the pool semaphore is held, keeping the pool-then-queue order used elsewhere
        // in this file.
        CSemaHold kQueue(ms_kNotificationQueueSema);
        if (kQueue.Held())
        {
            ClearQueueLocked();
        }
    }
    ResizeLocked(cuiNOFDataPoolResources);
}

Qe_Bool CGUIDataPool::SetNOFDataPoolResources(Qe_UInt uiNumberOfDataPoolResources)
{
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return false;
    }
    return ResizeLocked(uiNumberOfDataPoolResources);
}

// Needs the pool semaphore held. Shrinking deletes the entries from the new size up; growing
// creates one fresh entry per new slot with its index as ID. Example: going from 4 to 6 creates
// entries 4 and 5; going from 6 back to 4 deletes them.
Qe_Bool CGUIDataPool::ResizeLocked(Qe_UInt uiNumberOfDataPoolResources)
{
    const Qe_UInt uiOld = ms_kDataPool.GetQuantity();
    for (Qe_UInt i = uiNumberOfDataPoolResources; i < uiOld; ++i)
    {
        // The slot is nulled before the delete, so the table never points at a freed entry.
        CDataPoolEntry* pkEntry = ms_kDataPool[i];
        ms_kDataPool[i] = nullptr;
        DeleteEntryLocked(pkEntry);
    }
    if (uiNumberOfDataPoolResources < uiOld)
    {
        ms_kDataPool.SetQuantity(uiNumberOfDataPoolResources, true);
        ms_uiPoolSize = uiNumberOfDataPoolResources;
        return true;
    }
    ms_kDataPool.SetQuantity(uiNumberOfDataPoolResources, true);
    // Slots are nulled before any entry is allocated: if a new throws part way, the slots not yet
    // filled read as absent to EntryLocked's callers rather than as whatever SetQuantity left
    // there.
    for (Qe_UInt i = uiOld; i < uiNumberOfDataPoolResources; ++i)
    {
        ms_kDataPool[i] = nullptr;
    }
    ms_uiPoolSize = uiNumberOfDataPoolResources;
    for (Qe_UInt i = uiOld; i < uiNumberOfDataPoolResources; ++i)
    {
        CDataPoolEntry* pkEntry = new CDataPoolEntry();
        pkEntry->SetID(static_cast<DataPoolResource_t>(i));
        ms_kDataPool[i] = pkEntry;
    }
    return true;
}

// Takes the queue semaphore itself, so the caller holds only the pool semaphore; dequeuing before
// the delete keeps a freed pointer out of the queue.
void CGUIDataPool::DeleteEntryLocked(CDataPoolEntry* pkEntry)
{
    if (pkEntry == nullptr)
    {
        return;
    }
    {
        CSemaHold kQueue(ms_kNotificationQueueSema);
        DequeueLocked(pkEntry);
    }
    delete pkEntry;
}

// Needs the pool semaphore held. Returns null for IDs beyond the table, for IDs that read negative
// as Qe_Int, and for a slot not yet filled.
CDataPoolEntry* CGUIDataPool::EntryLocked(DataPoolResource_t eDataID)
{
    const Qe_Int iID = static_cast<Qe_Int>(eDataID);
    if (iID < 0 || static_cast<Qe_UInt>(iID) >= ms_kDataPool.GetQuantity())
    {
        return nullptr;
    }
    return ms_kDataPool[static_cast<Qe_UInt>(iID)];
}

// Read from the atomic mirror without the semaphore, so the value may already be stale when used.
Qe_UInt CGUIDataPool::GetNOFDataPoolResources()
{
    return ms_uiPoolSize;
}

Qe_UInt CGUIDataPool::GetNumberOfPendingNotifications()
{
    return ms_uiPending;
}

// Appends one entry and returns its ID, which is the table size before the call: a pool of 10
// entries returns 10 and grows to 11. Returns DUMMY_DATAPOOLRESOURCE when the semaphore can't be
// held or the table has reached FABRELON_INTERNAL_DATAPOOLRESOURCE.
DataPoolResource_t CGUIDataPool::RegisterDynamicDataPoolResource()
{
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return DUMMY_DATAPOOLRESOURCE;
    }
    const Qe_UInt uiID = ms_kDataPool.GetQuantity();
    if (uiID >= static_cast<Qe_UInt>(FABRELON_INTERNAL_DATAPOOLRESOURCE))
    {
        return DUMMY_DATAPOOLRESOURCE;
    }
    // An allocation failure inside ResizeLocked is logged here instead of leaving the call.
    try
    {
        if (!ResizeLocked(uiID + 1))
        {
            return DUMMY_DATAPOOLRESOURCE;
        }
    }
    catch (...)
    {
        LogError("Error occured during adding of DataPool-entry.\n", __LINE__);
        return DUMMY_DATAPOOLRESOURCE;
    }
    return static_cast<DataPoolResource_t>(uiID);
}

// ---------------------------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------------------------

void CGUIDataPool::Set(DataPoolResource_t eDataID, CGUIValue kValue, Qe_UInt uiX, Qe_UInt uiY)
{
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    // An unknown ID is ignored without a message.
    CDataPoolEntry* pkEntry = EntryLocked(eDataID);
    if (pkEntry != nullptr)
    {
        // The entry's own Set, possibly an application override, decides whether the entry is
        // queued; it runs with the pool semaphore held.
        pkEntry->Set(kValue, uiX, uiY);
    }
}

// kValue is left untouched when the ID is unknown or the semaphore can't be held.
void CGUIDataPool::Get(DataPoolResource_t eDataID, CGUIValue& kValue, Qe_UInt uiX, Qe_UInt uiY)
{
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    CDataPoolEntry* pkEntry = EntryLocked(eDataID);
    if (pkEntry != nullptr)
    {
        kValue = pkEntry->Get(uiX, uiY);
    }
}

// *pkEntry becomes null for an unknown ID, but keeps its prior value if the semaphore can't be
// held.
void CGUIDataPool::Get(DataPoolResource_t eDataID, CDataPoolEntry** pkEntry)
{
    if (pkEntry == nullptr)
    {
        return;
    }
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    *pkEntry = EntryLocked(eDataID);
}

// uiX and uiY keep the caller's values when the ID is unknown; WriteDataPoolToFile presets them to
// 1.
void CGUIDataPool::GetQuantity(DataPoolResource_t eDataID, Qe_UInt& uiX, Qe_UInt& uiY)
{
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    CDataPoolEntry* pkEntry = EntryLocked(eDataID);
    if (pkEntry != nullptr)
    {
        pkEntry->GetQuantity(uiX, uiY);
    }
}

// Only resizes; the entry is not queued, so bound controls see the new shape only with a later
// delivery.
void CGUIDataPool::SetQuantity(DataPoolResource_t eDataID, Qe_UInt uiX, Qe_UInt uiY, const Qe_Bool& bPreserve)
{
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    CDataPoolEntry* pkEntry = EntryLocked(eDataID);
    if (pkEntry != nullptr)
    {
        pkEntry->SetQuantity(uiX, uiY, bPreserve);
    }
}

// Installs an application entry in place of the pool's entry at eDataID; the pool takes ownership
// of pkEntry and deletes the old one.
void CGUIDataPool::SetDataPoolEntry(DataPoolResource_t eDataID, CDataPoolEntry* pkEntry)
{
    if (pkEntry == nullptr)
    {
        return;
    }
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    // The pool's own entry 0 has ID 0 like a new entry; taking it would give it two owners.
    if (pkEntry->GetID() != DUMMY_DATAPOOLRESOURCE ||
        (ms_kDataPool.GetQuantity() != 0 && ms_kDataPool[0] == pkEntry))
    {
        LogError("CGUIDataPool::SetDataPoolEntry: The supplied DataPoolEntry is already owned by the DataPool. "
                 "Ignored, \n",
                 __LINE__);
        return;
    }
    // An unknown ID leaves pkEntry with the caller, not owned by the pool.
    CDataPoolEntry* pkOld = EntryLocked(eDataID);
    if (pkOld == nullptr)
    {
        return;
    }
    *pkEntry = *pkOld;
    pkEntry->SetID(eDataID);
    ms_kDataPool[static_cast<Qe_UInt>(eDataID)] = pkEntry;
    // Deleting the old entry also takes it off the queue.
    DeleteEntryLocked(pkOld);
    // Queued so every bound connector receives the new entry's values.
    AddToNotificationQueue(*pkEntry);
}

// Replaces any earlier callback; an entry holds at most one.
void CGUIDataPool::Register(DataPoolResource_t eDataID, DataPoolCallback pCallback)
{
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    CDataPoolEntry* pkEntry = EntryLocked(eDataID);
    if (pkEntry != nullptr)
    {
        pkEntry->SetCallback(pCallback);
    }
}

void CGUIDataPool::UnregisterCallback(DataPoolResource_t eDataID)
{
    Register(eDataID, static_cast<DataPoolCallback>(nullptr));
}

// Enters the pool semaphore with unlimited wait; each successful Lock needs a matching Unlock.
Qe_Bool CGUIDataPool::Lock()
{
    return ms_kDataPoolSema.Enter(Qe_Semaphore::INFINITE_WAIT);
}

Qe_Bool CGUIDataPool::Unlock()
{
    return ms_kDataPoolSema.Leave();
}

// ---------------------------------------------------------------------------------------------------------
// Notification queue and delivery
// ---------------------------------------------------------------------------------------------------------

void CGUIDataPool::AddToNotificationQueue(CDataPoolEntry& kEntry)
{
    // A second change before delivery finds m_bQueued set and adds nothing, so several writes to
    // one entry lead to a single delivery of its latest values.
    CSemaHold kQueue(ms_kNotificationQueueSema);
    if (!kQueue.Held() || kEntry.m_bQueued)
    {
        return;
    }
    ms_kPendingNotifications.AddAtEnd(&kEntry);
    kEntry.m_bQueued = true;
    ++ms_uiPending;
    // One wake per queued entry is enough: the loop does not sleep while anything is queued.
    if (CGUI::IsRunning())
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (rkRegistry.HasInputMedia())
        {
            // Reached only while the GUI runs and has input media; otherwise the entry simply
            // waits in the queue.
            rkRegistry.GetInputMedia().StopIdle();
        }
    }
}

// Needs the queue semaphore held. Harmless for an entry that isn't queued, so ms_uiPending keeps
// matching the queue length.
void CGUIDataPool::DequeueLocked(CDataPoolEntry* pkEntry)
{
    if (pkEntry->m_bQueued)
    {
        ms_kPendingNotifications.Remove(pkEntry);
        pkEntry->m_bQueued = false;
        --ms_uiPending;
    }
}

// Needs the queue semaphore held. Flags are reset first, so the entries can be queued again once
// the list is emptied.
void CGUIDataPool::ClearQueueLocked()
{
    for (auto it = ms_kPendingNotifications.GetBegin(); it.IsValid(); ++it)
    {
        (*it)->m_bQueued = false;
    }
    ms_kPendingNotifications.RemoveAll();
    ms_uiPending = 0;
}

// Delivers queued entries until none is left that this call has not already delivered, so each
// entry is delivered at most once per call. Example: A and B are queued; A's control sets A again
// and re-queues it; B is delivered; the scan then finds only A, stamped with this pass, and
// returns, leaving A for the next call.
void CGUIDataPool::ProcessNotifications()
{
    {
        // Only probes that the queue semaphore can be taken; it is released again before the loop.
        CSemaHold kQueue(ms_kNotificationQueueSema);
        if (!kQueue.Held())
        {
            Trace().Log("WARNING: ",
                        "CGUIDataPool::ProcessNotifications: Could not enter QueueSemaphore. Processing of "
                        "DataPool notifications skipped. \n",
                        "", "");
            return;
        }
    }
    // The new pass number stamps each entry delivered below.
    const Qe_UInt uiPass = ++ms_uiPass;
    for (;;)
    {
        // Each entry leaves the queue before it is delivered: a change made while its controls take
        // the value queues it again, for the next pass.
        CDataPoolEntry kSnapshot;
        std::vector<CDataPoolConnector*> kConnectors;
        DataPoolCallback pCallback = nullptr;
        DataPoolResource_t eID = DUMMY_DATAPOOLRESOURCE;
        {
            // Pool then queue, the order kept wherever both are held.
            CSemaHold kPool(ms_kDataPoolSema);
            if (!kPool.Held())
            {
                return;
            }
            CDataPoolEntry* pkEntry = nullptr;
            {
                CSemaHold kQueue(ms_kNotificationQueueSema);
                if (!kQueue.Held())
                {
                    return;
                }
                for (auto it = ms_kPendingNotifications.GetBegin(); it.IsValid(); ++it)
                {
                    if ((*it)->m_uiDeliveredInPass != uiPass)
                    {
                        pkEntry = *it;
                        break;
                    }
                }
                if (pkEntry == nullptr)
                {
                    return;
                }
                DequeueLocked(pkEntry);
                // Stamped while both semaphores are still held, so a re-queue during delivery is
                // skipped by the rest of this pass.
                pkEntry->m_uiDeliveredInPass = uiPass;
            }
            eID = pkEntry->GetID();
            // Values, connectors and callback are copied now; delivery below runs without the pool
            // semaphore, so controls may call back into the pool.
            TakeSnapshotLocked(*pkEntry, kSnapshot);
            for (auto it = pkEntry->GetObserverList().GetBegin(); it.IsValid(); ++it)
            {
                kConnectors.push_back(static_cast<CDataPoolConnector*>(*it));
            }
            pCallback = pkEntry->GetCallback();
        }
        // Cleared again however the controls return (a control may throw).
        struct CDelivery
        {
            // Publishes the snapshot so that writes echoed back by controls on this thread can be
            // recognised.
            explicit CDelivery(CDataPoolEntry* pkCopy) { CGUIDataPool::SetDeliveringCopy(pkCopy); }
            ~CDelivery() { CGUIDataPool::SetDeliveringCopy(nullptr); }
        } kDelivery(&kSnapshot);
        for (CDataPoolConnector* pkConnector : kConnectors)
        {
            // A control may unbind or destroy another one while it takes the value.
            Qe_Bool bStillBound = false;
            {
                // The binding is checked again under the semaphore for each connector; a failed
                // Enter counts as unbound.
                CSemaHold kPool(ms_kDataPoolSema);
                CDataPoolEntry* pkEntry = kPool.Held() ? EntryLocked(eID) : nullptr;
                bStillBound = pkEntry != nullptr && pkEntry->GetObserverList().Contains(pkConnector);
            }
            if (bStillBound)
            {
                pkConnector->OnNotification(kSnapshot);
            }
        }
        // The callback runs even when no connector remained bound, and it receives the snapshot,
        // not the pooled entry.
        if (pCallback != nullptr)
        {
            pCallback(kSnapshot);
        }
    }
}

// Takes the pool semaphore for the update; a null copy also clears the stored thread.
void CGUIDataPool::SetDeliveringCopy(CDataPoolEntry* pkCopy)
{
    CSemaHold kPool(ms_kDataPoolSema);
    ms_pkDeliveringCopy = pkCopy;
    ms_kDeliveringThread = pkCopy != nullptr ? std::this_thread::get_id() : std::thread::id();
}

// True only on the delivering thread, for the entry being delivered, when the written cell lies
// inside the snapshot and holds a value of the same type that compares equal. Example: while entry
// 7 with 2 x 1 cells is delivered, writing the delivered value back to (1, 0) is an echo; a write
// to (2, 0) is not.
Qe_Bool CGUIDataPool::IsEchoLocked(const CDataPoolEntry& rkEntry, const CGUIValue& kValue, Qe_UInt uiX,
                                   Qe_UInt uiY)
{
    if (ms_pkDeliveringCopy == nullptr || ms_kDeliveringThread != std::this_thread::get_id() ||
        ms_pkDeliveringCopy->GetID() != rkEntry.GetID())
    {
        return false;
    }
    Qe_UInt uiMaxX = 1;
    Qe_UInt uiMaxY = 1;
    ms_pkDeliveringCopy->GetQuantity(uiMaxX, uiMaxY);
    if (uiX >= uiMaxX || uiY >= uiMaxY)
    {
        return false;
    }
    const CGUIValue& kDelivered = ms_pkDeliveringCopy->m_kValue[uiX + uiY * uiMaxX];
    return kDelivered.GetType() == kValue.GetType() && !(kDelivered != kValue);
}

// Needs the pool semaphore held. Reads through the entry's virtual Get, so an application override
// shapes the copy; the copy gets dimensions and ID but no bindings or callback. Cell (x, y) lands
// at x + y * columns: with 3 columns, (2, 1) goes to index 5.
void CGUIDataPool::TakeSnapshotLocked(CDataPoolEntry& rkEntry, CDataPoolEntry& rkSnapshot)
{
    Qe_UInt uiMaxX = 1;
    Qe_UInt uiMaxY = 1;
    rkEntry.GetQuantity(uiMaxX, uiMaxY);
    rkSnapshot.SetQuantity(uiMaxX, uiMaxY, false);
    // Written directly: the copy belongs to no pool and must never be queued.
    for (Qe_UInt y = 0; y < uiMaxY; ++y)
    {
        for (Qe_UInt x = 0; x < uiMaxX; ++x)
        {
            rkSnapshot.m_kValue[x + y * uiMaxX] = rkEntry.Get(x, y);
        }
    }
    rkSnapshot.SetID(rkEntry.GetID());
}

// ---------------------------------------------------------------------------------------------------------
// Bindings
// ---------------------------------------------------------------------------------------------------------

void CGUIDataPool::Register(DataPoolResource_t eDataID, CDataPoolConnector* pkObserver)
{
    // Binds both ways, so the entry notifies the connector and the connector's writes reach the
    // entry, then hands the connector the current values at once, outside the semaphore.
    if (pkObserver == nullptr)
    {
        return;
    }
    CDataPoolEntry kSnapshot;
    {
        CSemaHold kPool(ms_kDataPoolSema);
        if (!kPool.Held())
        {
            return;
        }
        CDataPoolEntry* pkEntry = EntryLocked(eDataID);
        if (pkEntry == nullptr)
        {
            return;
        }
        pkEntry->AddObserver(pkObserver);
        // The cast selects the subject's AddObserver, making the entry an observer of the
        // connector.
        static_cast<CGUISubject*>(pkObserver)->AddObserver(pkEntry);
        TakeSnapshotLocked(*pkEntry, kSnapshot);
    }
    pkObserver->OnNotification(kSnapshot);
}

// Binds through the object's data-pool connector.
void CGUIDataPool::Register(DataPoolResource_t eDataID, CGUIObject* pkObserver)
{
    if (pkObserver != nullptr)
    {
        Register(eDataID, pkObserver->GetDataPoolConnector());
    }
}

// Removes both directions of the binding made by Register.
void CGUIDataPool::Unregister(DataPoolResource_t eDataID, CDataPoolConnector* pkObserver)
{
    if (pkObserver == nullptr)
    {
        return;
    }
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    CDataPoolEntry* pkEntry = EntryLocked(eDataID);
    if (pkEntry != nullptr)
    {
        pkEntry->RemoveObserver(pkObserver);
        pkObserver->RemoveObserver(pkEntry);
    }
}

// Checked first so that an object with no connector is skipped.
void CGUIDataPool::Unregister(DataPoolResource_t eDataID, CGUIObject* pkObserver)
{
    if (pkObserver != nullptr && pkObserver->DataPoolConnectorExists())
    {
        Unregister(eDataID, pkObserver->GetDataPoolConnector());
    }
}

// Removes the connector from every entry; a connector with an empty subject list is bound to
// nothing and skips the scan.
void CGUIDataPool::Unregister(CDataPoolConnector* pkObserver)
{
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held() || pkObserver == nullptr || pkObserver->GetSubjectList().IsEmpty())
    {
        return;
    }
    for (Qe_UInt i = 0; i < ms_kDataPool.GetQuantity(); ++i)
    {
        CDataPoolEntry* pkEntry = ms_kDataPool[i];
        if (pkEntry != nullptr)
        {
            pkEntry->RemoveObserver(pkObserver);
            pkObserver->RemoveObserver(pkEntry);
        }
    }
}

void CGUIDataPool::Unregister(CGUIObject* pkObserver)
{
    if (pkObserver != nullptr && pkObserver->DataPoolConnectorExists())
    {
        Unregister(pkObserver->GetDataPoolConnector());
    }
}

// Re-delivers every entry the connector is bound to, in ID order, each as a fresh snapshot. The
// subject count lets the scan stop once all are found: bound to entries 2 and 5 of 100, it stops
// after 5.
void CGUIDataPool::GetUpdate(CDataPoolConnector* pkObserver)
{
    if (pkObserver == nullptr)
    {
        return;
    }
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return;
    }
    const Qe_UInt uiSubjects = pkObserver->GetSubjectList().GetQuantity();
    Qe_UInt uiDelivered = 0;
    for (Qe_UInt i = 0; i < ms_kDataPool.GetQuantity() && uiDelivered < uiSubjects; ++i)
    {
        CDataPoolEntry* pkEntry = ms_kDataPool[i];
        if (pkEntry == nullptr || !pkObserver->GetSubjectList().Contains(pkEntry))
        {
            continue;
        }
        ++uiDelivered;
        CDataPoolEntry kSnapshot;
        TakeSnapshotLocked(*pkEntry, kSnapshot);
        // Released for the delivery so the control can call into the pool; the loop re-reads the
        // table size on each pass since it may have changed.
        kPool.Leave();
        pkObserver->OnNotification(kSnapshot);
        if (!kPool.Enter())
        {
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Auto-registration
// ---------------------------------------------------------------------------------------------------------

CGUIDataPool::DataRegistryElement* CGUIDataPool::FindElement(ObjectHandle_t eObjectID)
{
    // Needs the pool semaphore held. The pointer addresses the stored element and stays valid only
    // while the registry is unchanged.
    for (auto it = ms_kDataRegistry.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).m_eObjectHandle == eObjectID)
        {
            return &*it;
        }
    }
    return nullptr;
}

namespace
{
// Null before the GUI exists, so registrations recorded early wait for NotifyOfCreation.
CGUIObject* FindObject(ObjectHandle_t eObjectID)
{
    if (!CGUI::IsCreated())
    {
        return nullptr;
    }
    return CGUI::GetInstance().GetObjectByID(eObjectID, false);
}
} // namespace

// Records the binding by handle even when the object does not exist yet, and binds at once when it
// does; AddUniqueAtEnd keeps a repeated call from listing an ID twice.
void CGUIDataPool::AutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID)
{
    {
        CSemaHold kPool(ms_kDataPoolSema);
        if (!kPool.Held())
        {
            return;
        }
        DataRegistryElement* pkElement = FindElement(eObjectID);
        if (pkElement == nullptr)
        {
            ms_kDataRegistry.AddAtEnd(DataRegistryElement(eObjectID));
            // Looked up again to get the stored element rather than the temporary that was added.
            pkElement = FindElement(eObjectID);
        }
        pkElement->m_DataIDList.AddUniqueAtEnd(eDataID);
    }
    // The object is bound after the semaphore is released; Register takes it itself.
    CGUIObject* pkObject = FindObject(eObjectID);
    if (pkObject != nullptr)
    {
        Register(eDataID, pkObject);
    }
}

// Forgets one ID for the object, drops its record once no ID remains, then unbinds the live object
// if there is one.
void CGUIDataPool::RemoveAutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID)
{
    {
        CSemaHold kPool(ms_kDataPoolSema);
        if (!kPool.Held())
        {
            return;
        }
        DataRegistryElement* pkElement = FindElement(eObjectID);
        if (pkElement == nullptr)
        {
            return;
        }
        pkElement->m_DataIDList.Remove(eDataID);
        if (pkElement->m_DataIDList.IsEmpty())
        {
            ms_kDataRegistry.Remove(DataRegistryElement(eObjectID));
        }
    }
    CGUIObject* pkObject = FindObject(eObjectID);
    if (pkObject != nullptr)
    {
        Unregister(eDataID, pkObject);
    }
}

// Binds a new object to each ID recorded for its handle; objects without a handle cannot have a
// record and are skipped.
void CGUIDataPool::NotifyOfCreation(CGUIObject* pkObject)
{
    if (pkObject == nullptr || pkObject->GetID() == NO_HANDLE)
    {
        return;
    }
    // A copy, taken under the semaphore: the bindings below run without it.
    DataIDList kDataIDs;
    {
        CSemaHold kPool(ms_kDataPoolSema);
        if (!kPool.Held())
        {
            return;
        }
        const DataRegistryElement* pkElement = FindElement(pkObject->GetID());
        if (pkElement == nullptr)
        {
            return;
        }
        kDataIDs = pkElement->m_DataIDList;
    }
    for (auto it = kDataIDs.GetBegin(); it.IsValid(); ++it)
    {
        Register(*it, pkObject);
    }
}

// Handles of every object recorded for the ID, in registry order; empty when the semaphore can't
// be held.
const Qe_TListDoubleLinked<ObjectHandle_t> CGUIDataPool::GetAutoRegisteredObservers(DataPoolResource_t eDataID)
{
    Qe_TListDoubleLinked<ObjectHandle_t> kObservers;
    CSemaHold kPool(ms_kDataPoolSema);
    if (!kPool.Held())
    {
        return kObservers;
    }
    for (auto it = ms_kDataRegistry.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).m_DataIDList.Contains(eDataID))
        {
            kObservers.AddAtEnd((*it).m_eObjectHandle);
        }
    }
    return kObservers;
}

// ---------------------------------------------------------------------------------------------------------
// The data-pool file
// ---------------------------------------------------------------------------------------------------------

namespace
{
// Logs, then throws a streaming exception carrying the reader's current line; ReadDataPoolFromFile
// catches it and returns false.
[[noreturn]] void RefuseFile(CGUIStreamReader& rkReader, const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIStreamingException kException("", rkReader.GetCurLine(), "", "");
    LogError(Qe_String("CGUIDataPool::ReadDataPoolFromFile: ") + kMessage, iLine);
    throw kException;
}
} // namespace

// Rebuilds the pool from a streaming file: Clear first, then the table is sized to the file's
// range, observers go to the registry through AutoRegister and values are written through Set,
// which queues changed entries. A failure keeps whatever was read so far; a streaming error
// returns false, and any other error is rethrown after cleanup.
Qe_Bool CGUIDataPool::ReadDataPoolFromFile(const Qe_String& rkPath)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    Qe_String kName = rkPath;
    if (rkRegistry.GetResourceManager().GetPredictResourceFileExtension())
    {
        kName += CGUIStreamReader::GetInstance().GetFileSuffix();
    }
    Trace().Log("DEBUG: ", Qe_String("CGUIDataPool::ReadDataPoolFromFile: Opening file '") + kName + "'.\n", "",
                "");
    // Clear runs before the file is opened, so a file that cannot be opened still leaves the pool
    // reset.
    Clear();

    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    Qe_File* pkFile = nullptr;
    CGUIStreamReader* pkReader = nullptr;
    try
    {
        pkFile = rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
        if (pkFile == nullptr)
        {
            LogError(Qe_String("CGUIDataPool::ReadDataPoolFromFile: Could not load file '") + kName + "'.\n",
                     __LINE__);
            // Not a streaming exception, so it reaches the second handler and is rethrown.
            throw CGUIException();
        }
        pkReader = &CGUIStreamReader::GetInstance();
        pkReader->SetStreamingFile(pkFile);
        pkReader->DeleteCommentTag("DataPool");
        const Qe_Int iVersion = pkReader->ReadStreamingFileHeader();
        // Versions above 3 are refused; version 2 holds one value per entry, version 3 a matrix,
        // and lower versions observers only.
        if (iVersion > 3)
        {
            RefuseFile(*pkReader, Qe_String("Invalid file version ") + Qe_String(iVersion) + ".\n", __LINE__);
        }
        const Qe_Int iFirst = pkReader->ReadInt("IDofFirstEntry");
        const Qe_Int iCount = pkReader->ReadInt("NumberOfEntries");
        // In 64 bits, so that no first ID and count can wrap; the pool stays within the ID type.
        const std::int64_t iEnd = static_cast<std::int64_t>(iFirst) + iCount;
        // Example: first ID 5 and count 3 give IDs 5, 6 and 7 and a table of 8 entries; that end
        // must stay below FABRELON_INTERNAL_DATAPOOLRESOURCE.
        if (iFirst < 0 || iCount < 0 || iEnd >= static_cast<std::int64_t>(FABRELON_INTERNAL_DATAPOOLRESOURCE))
        {
            RefuseFile(*pkReader,
                       Qe_String("Invalid entry range ") + Qe_String(iFirst) + " + " + Qe_String(iCount) + ".\n",
                       __LINE__);
        }
        // Every entry of the pool the file sizes, and every entry it describes, must fit in the file
        // before the pool grows.
        pkReader->CheckItemCount(static_cast<Qe_UInt>(iEnd), 1, "DataPoolEntry");
        pkReader->CheckItemCount(static_cast<Qe_UInt>(iCount), 5, "DataPoolEntry");
        // Sizes the table to exactly the end of the range, which can shrink it below the default
        // size Clear left; entries before the first ID keep their values.
        SetNOFDataPoolResources(static_cast<Qe_UInt>(iEnd));
        for (Qe_Int iID = iFirst; iID < static_cast<Qe_Int>(iEnd); ++iID)
        {
            const DataPoolResource_t eID = static_cast<DataPoolResource_t>(iID);
            pkReader->DeleteCommentTag("DataPoolEntry");
            const Qe_Int iObservers = pkReader->ReadInt("NumberOfObservers");
            // Zero or a negative count reads no observer IDs.
            if (iObservers > 0)
            {
                pkReader->CheckItemCount(static_cast<Qe_UInt>(iObservers), 1, "ObserverObjectID");
            }
            pkReader->DeleteCommentTag("Observers");
            for (Qe_Int i = 0; i < iObservers; ++i)
            {
                AutoRegister(eID, pkReader->ReadObjectID("ObserverObjectID"));
            }
            pkReader->DeleteCommentTag("/Observers");
            if (iVersion == 2)
            {
                CGUIValue kValue;
                kValue.ReadFromStream();
                // Set goes through the entry, so a value differing from the current one queues the
                // entry.
                Set(eID, kValue, 0, 0);
            }
            else if (iVersion == 3)
            {
                // The file stores rows before columns, while SetQuantity and Set take the column
                // first.
                const Qe_UInt uiRows = pkReader->ReadUInt("RowCount");
                const Qe_UInt uiColumns = pkReader->ReadUInt("ColumnCount");
                const std::uint64_t uiCells = static_cast<std::uint64_t>(uiRows) * uiColumns;
                // Rows times columns must fit in 32 bits before being passed on as a count.
                if (uiCells > 0xFFFFFFFFu)
                {
                    RefuseFile(*pkReader,
                               Qe_String("Invalid entry size ") + Qe_String(uiRows) + " x " +
                                   Qe_String(uiColumns) + ".\n",
                               __LINE__);
                }
                // Class version, type and value per cell.
                pkReader->CheckItemCount(static_cast<Qe_UInt>(uiCells), 3, "PropertyValue");
                // A zero dimension is refused by the entry, which then keeps its previous size.
                SetQuantity(eID, uiColumns, uiRows, false);
                // With no column there is no cell, however many rows are claimed.
                for (Qe_UInt uiRow = 0; uiColumns != 0 && uiRow < uiRows; ++uiRow)
                {
                    for (Qe_UInt uiColumn = 0; uiColumn < uiColumns; ++uiColumn)
                    {
                        CGUIValue kValue;
                        kValue.ReadFromStream();
                        Set(eID, kValue, uiColumn, uiRow);
                    }
                }
            }
            pkReader->DeleteCommentTag("/DataPoolEntry");
        }
        pkReader->DeleteCommentTag("/DataPool");
    }
    catch (CGUIStreamingException& rkException)
    {
        // On both failure paths the reader is detached and the file closed, as on success.
        if (pkReader != nullptr)
        {
            pkReader->ResetStreamingFile();
        }
        rkFiles.Close(pkFile);
        // The path in the report is the name with any predicted suffix added.
        rkException.SetStreamingFilePath(kName);
        LogError(Qe_String("CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception.") + rkException.Report(),
                 __LINE__);
        return false;
    }
    catch (...)
    {
        if (pkReader != nullptr)
        {
            pkReader->ResetStreamingFile();
        }
        rkFiles.Close(pkFile);
        LogError("CGUIDataPool::ReadDataPoolFromFile: Error while reading DataPool from file.", __LINE__);
        // Anything else, including the CGUIException for a file that cannot be opened, leaves the
        // function.
        throw;
    }
    // pkReader is set here, since every path that failed to set it threw.
    pkReader->ResetStreamingFile();
    rkFiles.Close(pkFile);
    return true;
}

// Always writes version 3 with first ID 0 and every entry of the table: its auto-registered
// observer handles, then rows, columns and each cell row by row. Each value is read through the
// public Get, which takes the pool semaphore per cell.
void CGUIDataPool::WriteDataPoolToFile(const Qe_String& kPath)
{
    Trace().Log("DEBUG: ", Qe_String("CGUIDataPool::WriteDataPoolToFile: Writing DataPool to file '") + kPath + "'.\n",
                "", "");
    std::unique_ptr<Qe_File> pkFile;
    CGUIStreamWriter* pkWriter = nullptr;
    try
    {
        // The unique_ptr deletes the file on every exit, after the writer has been detached.
        pkFile.reset(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath, FS_WRITEACCESS));
        if (pkFile == nullptr || !pkFile->IsOpen())
        {
            LogError(Qe_String("CGUIDataPool::WriteDataPoolToFile: Could not open file '") + kPath + "'.\n",
                     __LINE__);
            throw CGUIException();
        }
        pkWriter = &CGUIStreamWriter::GetInstance();
        pkWriter->SetStreamingFile(pkFile.get());
        pkWriter->WriteCommentTag("DataPool");
        pkWriter->WriteStreamingFileHeader(3);
        const Qe_UInt uiSize = GetNOFDataPoolResources();
        pkWriter->WriteInt(0, "IDofFirstEntry");
        pkWriter->WriteInt(static_cast<Qe_Int>(uiSize), "NumberOfEntries");
        for (Qe_UInt i = 0; i < uiSize; ++i)
        {
            const DataPoolResource_t eID = static_cast<DataPoolResource_t>(i);
            pkWriter->WriteCommentTag("DataPoolEntry");
            const Qe_TListDoubleLinked<ObjectHandle_t> kObservers = GetAutoRegisteredObservers(eID);
            pkWriter->WriteInt(static_cast<Qe_Int>(kObservers.GetQuantity()), "NumberOfObservers");
            pkWriter->WriteCommentTag("Observers");
            for (auto it = kObservers.GetBegin(); it.IsValid(); ++it)
            {
                pkWriter->WriteInt(static_cast<Qe_Int>(*it), "ObserverObjectID");
            }
            pkWriter->WriteCommentTag("/Observers");
            Qe_UInt uiColumns = 1;
            Qe_UInt uiRows = 1;
            // Stays 1 by 1 if the ID has disappeared since the size was read.
            GetQuantity(eID, uiColumns, uiRows);
            pkWriter->WriteUInt(uiRows, "RowCount");
            pkWriter->WriteUInt(uiColumns, "ColumnCount");
            for (Qe_UInt uiRow = 0; uiRow < uiRows; ++uiRow)
            {
                for (Qe_UInt uiColumn = 0; uiColumn < uiColumns; ++uiColumn)
                {
                    CGUIValue kValue;
                    Get(eID, kValue, uiColumn, uiRow);
                    kValue.WriteToStream(false);
                }
            }
            pkWriter->WriteCommentTag("/DataPoolEntry");
        }
        pkWriter->WriteCommentTag("/DataPool");
        // Detached before pkFile goes out of scope and releases the file.
        pkWriter->SetStreamingFile(nullptr);
    }
    catch (...)
    {
        if (pkWriter != nullptr)
        {
            pkWriter->SetStreamingFile(nullptr);
        }
        LogError(Qe_String("CGUIDataPool::WriteDataPoolToFile:  Could not write DataPool to file '") + kPath + "'.\n",
                 __LINE__);
        // Every failure reaches the caller as a CGUIException after logging.
        throw CGUIException();
    }
}
