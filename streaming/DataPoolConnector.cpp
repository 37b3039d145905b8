#include "DataPoolConnector.h"

#include "DataPoolEntry.h"
#include "GUIObject.h"

void CDataPoolConnector::OnNotification(CDataPoolEntry& kObservedValue)
{
    if (m_pkParentObject != nullptr)
    {
        m_pkParentObject->SetValue(kObservedValue);
    }
}
