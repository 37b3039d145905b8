// The data pool: the values the interface shares with the application. Any thread sets and reads
// them; the main loop delivers each changed entry once per pass, in the order of its first change, to
// the controls bound to it (through their data-pool connectors) and to the entry's callback. The
// data-pool file sizes the pool, gives the entries their first values and names, by object ID, the
// objects that observe them (auto-registration).
//
// Locks: the pool semaphore guards the table, the entries and the bindings; the queue semaphore
// guards the notification queue. The pool semaphore is always taken first; neither is held while a
// control, a connector or a callback runs.
#ifndef GUIDATAPOOL_H
#define GUIDATAPOOL_H

#include "streaming/DataPoolEntry.h"
#include "core/GUIResourceIDs.h"
#include "core/GUIValue.h"
#include "base/Qe_Platform.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

#include <atomic>
#include <thread>

class CDataPoolConnector;
class CGUIObject;

class CGUIDataPool
{
public:
    typedef Qe_TListDoubleLinked<CDataPoolEntry*> DataPoolEntryList;
    typedef Qe_TListDoubleLinked<DataPoolResource_t> DataIDList;

    // One element of the auto-registration registry: the data IDs an object ID observes.
    struct DataRegistryElement
    {
        DataRegistryElement() : m_eObjectHandle(NO_HANDLE), m_DataIDList() {}
        explicit DataRegistryElement(ObjectHandle_t eObjectHandle) : m_eObjectHandle(eObjectHandle), m_DataIDList() {}
        Qe_Bool operator==(const DataRegistryElement& kOther) const { return m_eObjectHandle == kOther.m_eObjectHandle; }
        Qe_Bool operator!=(const DataRegistryElement& kOther) const { return !(*this == kOther); }

        ObjectHandle_t m_eObjectHandle;
        DataIDList m_DataIDList;
    };
    typedef Qe_TListDoubleLinked<DataRegistryElement> DataRegistryList;

    // The table's size, and the number of entries waiting for delivery; any thread.
    static Qe_UInt GetNOFDataPoolResources();
    static Qe_UInt GetNumberOfPendingNotifications();

    // Empties the registry and the queue, deletes the dynamic entries and makes sure the generated
    // ones exist (those keep their values, dimensions, callbacks and bindings). Main thread.
    static void Clear();

    // Appends one entry; its ID, or DUMMY_DATAPOOLRESOURCE when the pool cannot grow.
    static DataPoolResource_t RegisterDynamicDataPoolResource();

    // Value access by ID and cell; unknown IDs are ignored (Get leaves the value unchanged).
    static void Set(DataPoolResource_t eDataID, CGUIValue kValue, Qe_UInt uiX = 0, Qe_UInt uiY = 0);
    static void Get(DataPoolResource_t eDataID, CGUIValue& kValue, Qe_UInt uiX = 0, Qe_UInt uiY = 0);
    // The entry itself (null for an unknown ID). Use it under Lock.
    static void Get(DataPoolResource_t eDataID, CDataPoolEntry** pkEntry);
    static void GetQuantity(DataPoolResource_t eDataID, Qe_UInt& uiX, Qe_UInt& uiY);
    static void SetQuantity(DataPoolResource_t eDataID, Qe_UInt uiX, Qe_UInt uiY, const Qe_Bool& bPreserve);

    // Installs the caller's entry at the ID in place of the pool's: it takes over the ID, the callback
    // and the bindings, and its values reach the bound controls in the next pass. The pool owns it
    // from then on, unless the ID lies outside the table.
    static void SetDataPoolEntry(DataPoolResource_t eDataID, CDataPoolEntry* pkEntry);

    // The function called on the main thread after the entry's controls got a change.
    static void Register(DataPoolResource_t eDataID, DataPoolCallback pCallback);
    static void UnregisterCallback(DataPoolResource_t eDataID);

    // The pool semaphore, for a caller that works on entries directly. Not re-entrant: while holding it,
    // call no pool operation that takes it.
    static Qe_Bool Lock();
    static Qe_Bool Unlock();

    // Queues the entry for the next delivery, once however often it changes; wakes an idle main loop.
    static void AddToNotificationQueue(CDataPoolEntry& kEntry);

    static void DumpDataPool() {}

    // Bindings between entries and objects, both ways. Register delivers the entry's current value to
    // the object at once, on the calling thread.
    static void Register(DataPoolResource_t eDataID, CDataPoolConnector* pkObserver);
    static void Register(DataPoolResource_t eDataID, CGUIObject* pkObserver);
    static void Unregister(DataPoolResource_t eDataID, CDataPoolConnector* pkObserver);
    static void Unregister(DataPoolResource_t eDataID, CGUIObject* pkObserver);
    static void Unregister(CDataPoolConnector* pkObserver);
    static void Unregister(CGUIObject* pkObserver);
    // Delivers the current value of every entry the connector observes to it alone (no callback).
    static void GetUpdate(CDataPoolConnector* pkObserver);

    // Auto-registration by object ID: the object is bound now when it exists, otherwise when it is
    // created. Main thread.
    static void AutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID);
    static void RemoveAutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID);
    static const Qe_TListDoubleLinked<ObjectHandle_t> GetAutoRegisteredObservers(DataPoolResource_t eDataID);

    // The data-pool file. Reading clears the pool first; false when the file broke off or was refused
    // (its lines are logged); a file that cannot be opened raises CGUIException. Main thread.
    static Qe_Bool ReadDataPoolFromFile(const Qe_String& rkPath);
    static void WriteDataPoolToFile(const Qe_String& kPath);

private:
    friend class CGUI;
    friend class CGUIObject;
    friend class CGUIDataPoolAccess;
    friend class CDataPoolEntry;

    CGUIDataPool() {}
    ~CGUIDataPool() {}

    // Root's construction: makes the semaphores and the generated entries.
    static void Init();
    // Root's destruction: deletes every entry and forgets every registration.
    static void DeInit();
    // Main loop, once per pass: delivers the queued entries.
    static void ProcessNotifications();
    // An object with an ID was created: binds it to the entries registered for its ID.
    static void NotifyOfCreation(CGUIObject* pkObject);
    static Qe_Bool SetNOFDataPoolResources(Qe_UInt uiNumberOfDataPoolResources);

    // With the pool semaphore held.
    static CDataPoolEntry* EntryLocked(DataPoolResource_t eDataID);
    static Qe_Bool ResizeLocked(Qe_UInt uiNumberOfDataPoolResources);
    static void DeleteEntryLocked(CDataPoolEntry* pkEntry);
    // With the queue semaphore held.
    static void DequeueLocked(CDataPoolEntry* pkEntry);
    static void ClearQueueLocked();
    static DataRegistryElement* FindElement(ObjectHandle_t eObjectID);
    // The values, dimensions and ID of an entry, copied under the pool semaphore for delivery.
    static void TakeSnapshotLocked(CDataPoolEntry& rkEntry, CDataPoolEntry& rkSnapshot);
    // True when a control that is being handed rkEntry's copy on this thread passes a value of that copy
    // straight back (its echo). The echo changes nothing: taking it would overwrite a newer value that
    // another thread set while the control took the copy. Pool lock held.
    static Qe_Bool IsEchoLocked(const CDataPoolEntry& rkEntry, const CGUIValue& kValue, Qe_UInt uiX,
                                Qe_UInt uiY);
    // Marks, under the pool lock, the copy being handed to the controls on this thread (null: none).
    static void SetDeliveringCopy(CDataPoolEntry* pkCopy);

    static Qe_TArray<CDataPoolEntry*> ms_kDataPool;
    static DataPoolEntryList ms_kPendingNotifications;
    static DataRegistryList ms_kDataRegistry;
    static Qe_Semaphore ms_kDataPoolSema;
    static Qe_Semaphore ms_kNotificationQueueSema;

    static std::atomic<Qe_UInt> ms_uiPoolSize;
    static std::atomic<Qe_UInt> ms_uiPending;
    static Qe_UInt ms_uiPass;
    static CDataPoolEntry* ms_pkDeliveringCopy;
    static std::thread::id ms_kDeliveringThread;
};

#endif // GUIDATAPOOL_H
