// One entry of the data pool: a small matrix of values (one value by default), addressed by column
// and row, stored row after row. As a subject it carries the connectors that receive its changes; as
// an observer it is bound to the connectors whose objects write into it.
//
// The pool owns every entry in it. An application may derive its own entry class, override Get, Set
// and the assignment, and install an instance with CGUIDataPool::SetDataPoolEntry.
#ifndef DATAPOOLENTRY_H
#define DATAPOOLENTRY_H

#include "core/GUIObserver.h"
#include "core/GUIResourceIDs.h"
#include "core/GUISubject.h"
#include "core/GUIValue.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

class CDataPoolConnector;
class CDataPoolEntry;

typedef void (*DataPoolCallback)(CDataPoolEntry&);

class CDataPoolEntry : public CGUIObserver, public CGUISubject
{
public:
    // The cell at index x + y * columns; element 0 when the index lies beyond the last cell. The
    // column is not checked on its own, so a column beyond the last addresses the next row.
    virtual const CGUIValue& Get(Qe_UInt uiX, Qe_UInt uiY);

    void GetQuantity(Qe_UInt& uiX, Qe_UInt& uiY) const;
    DataPoolResource_t GetID() const { return m_eDataID; }

protected:
    CDataPoolEntry();
    explicit CDataPoolEntry(const CGUIValue& kValue);
    ~CDataPoolEntry() override;

    // Resizes the matrix to uiMaxX columns by uiMaxY rows; with bPreserve the overlapping cells keep
    // their place, otherwise a changed number of cells gives default values. A zero dimension is
    // refused with an error line. Queues nothing.
    void SetQuantity(Qe_UInt uiMaxX, Qe_UInt uiMaxY, const Qe_Bool& bPreserve);

    // Writes a cell and queues the entry for delivery when the value changed (another type, or the
    // same type and unequal). Called with the pool semaphore held.
    virtual void Set(const CGUIValue& kValue, Qe_UInt uiX, Qe_UInt uiY);

    // Takes over the ID, the callback and every binding of the source (which keeps its own);
    // values and dimensions stay.
    virtual CDataPoolEntry& operator=(const CDataPoolEntry& kOther);

    // Binds a connector as receiver of this entry's changes.
    void AddObserver(CDataPoolConnector* pkConnector);
    void SetCallback(DataPoolCallback pCallback) { m_pDataPoolCallback = pCallback; }
    DataPoolCallback GetCallback() const { return m_pDataPoolCallback; }

    // Passes the entry to every bound connector, in order, then to the callback.
    void NotifyDataPoolConnectors();

    using CGUIObserver::OnNotification;
    // A bound object changed a value: written under the pool semaphore.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, Qe_UInt uiX, Qe_UInt uiY) override;

private:
    friend class CGUIDataPool;

    CDataPoolEntry(const CDataPoolEntry&) = delete;

    void SetID(DataPoolResource_t eDataID) { m_eDataID = eDataID; }
    // Only connectors observe an entry.
    void AddObserver(CGUIObserver*) override {}

    Qe_UInt m_uiMaxX;
    Qe_UInt m_uiMaxY;
    Qe_TArray<CGUIValue> m_kValue;
    DataPoolResource_t m_eDataID;
    DataPoolCallback m_pDataPoolCallback;

    // Kept by the pool under its queue semaphore: whether the entry waits in the notification queue,
    // and the delivery pass that last handed it out.
    Qe_Bool m_bQueued;
    Qe_UInt m_uiDeliveredInPass;
};

#endif // DATAPOOLENTRY_H
