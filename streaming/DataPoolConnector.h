// The link between one object of the tree and the data-pool entries bound to it. As an observer it
// receives entry changes and passes them to its object's SetValue; as a subject it carries the
// entries the object writes to, which the object notifies when its value changes. The object owns
// its connector; destroying it unbinds it from every entry.
#ifndef DATAPOOLCONNECTOR_H
#define DATAPOOLCONNECTOR_H

#include "core/GUIObserver.h"
#include "core/GUISubject.h"

class CDataPoolEntry;
class CGUIObject;

class CDataPoolConnector : public CGUIObserver, public CGUISubject
{
public:
    explicit CDataPoolConnector(CGUIObject* pkParentObject = nullptr)
        : CGUIObserver(), CGUISubject(), m_pkParentObject(pkParentObject)
    {
    }
    ~CDataPoolConnector() override {}

    // The notifications of plain subjects mean nothing to a connector.
    void OnNotification() override {}
    void OnNotification(const Qe_String&) override {}
    void OnNotification(const CGUIObject*) override {}
    void OnNotification(const CGUIValue&, const CGUIObject*, Qe_UInt, Qe_UInt) override {}

    // An entry changed: its value goes to the object, when there is one.
    virtual void OnNotification(CDataPoolEntry& kObservedValue);

    // The object the connector serves (not owned); null makes notifications do nothing.
    void SetParentObject(CGUIObject* pkParentObject) { m_pkParentObject = pkParentObject; }
    CGUIObject* GetParentObject() const { return m_pkParentObject; }

private:
    CDataPoolConnector(const CDataPoolConnector&) = delete;
    CDataPoolConnector& operator=(const CDataPoolConnector&) = delete;

    CGUIObject* m_pkParentObject;
};

#endif // DATAPOOLCONNECTOR_H
