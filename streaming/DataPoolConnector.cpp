/*
 * Passes a changed data-pool entry to the connector's object, if it has one.
 */
#include "streaming/DataPoolConnector.h"

#include "streaming/DataPoolEntry.h"
#include "core/GUIObject.h"

void CDataPoolConnector::OnNotification(CDataPoolEntry& kObservedValue)
{
    if (m_pkParentObject != nullptr)
    {
        m_pkParentObject->SetValue(kObservedValue);
    }
}
