// The link between one object of the tree and the data-pool entries bound to it. As an observer it
// receives entry changes and passes them to its object's SetValue; as a subject it carries the
// object's value observers (the entries the object writes to), which the object notifies when its
// value changes. The object owns its connector.
#ifndef DATAPOOLCONNECTOR_H
#define DATAPOOLCONNECTOR_H

#include "GUIObserver.h"
#include "GUISubject.h"

class CDataPoolEntry;
class CGUIObject;

class CDataPoolConnector : public CGUIObserver, public CGUISubject
{
public:
    CDataPoolConnector() : CGUIObserver(), CGUISubject(), m_pkParentObject(nullptr) {}
    ~CDataPoolConnector() override {}

    // The object the connector belongs to; set by the object right after construction.
    void SetParentObject(CGUIObject* pkParentObject) { m_pkParentObject = pkParentObject; }
    CGUIObject* GetParentObject() const { return m_pkParentObject; }

    using CGUIObserver::OnNotification;
    // An entry changed: its value goes to the object.
    void OnNotification(CDataPoolEntry& rkEntry);

private:
    CDataPoolConnector(const CDataPoolConnector&) = delete;
    CDataPoolConnector& operator=(const CDataPoolConnector&) = delete;

    CGUIObject* m_pkParentObject;
};

#endif // DATAPOOLCONNECTOR_H
