#include "GUIProperties.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUISubject.h"
#include "GUITrace.h"

namespace
{
void LogInvalidID(const Qe_Char* pcOperation, GlobalProperty_t ePropertyID, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ",
        Qe_String("CGUIProperties::") + pcOperation + ": Invalid property ID " +
            Qe_String(static_cast<Qe_Int>(ePropertyID)) + ".\n",
        __FILE__, Qe_String(iLine));
}
} // namespace

void CGUIProperties::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasProperties())
    {
        rkRegistry.SetProperties(new CGUIProperties());
    }
}

void CGUIProperties::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProperties();
}

CGUIProperties::CGUIProperties()
{
    for (Qe_UInt i = 0; i < cuiNOFGlobalProperties; ++i)
    {
        m_akGUIPropertyTable[i].kPropertyValue = CGUIValue(static_cast<Qe_Int>(0));
        m_akGUIPropertyTable[i].pkPropertySubject = new CGUISubject();
    }
}

CGUIProperties::~CGUIProperties()
{
    // Deleting a subject tells its observers that it is gone.
    for (Qe_UInt i = 0; i < cuiNOFGlobalProperties; ++i)
    {
        delete m_akGUIPropertyTable[i].pkPropertySubject;
        m_akGUIPropertyTable[i].pkPropertySubject = nullptr;
    }
}

Qe_Bool CGUIProperties::PropertyIndex(GlobalProperty_t ePropertyID, Qe_UInt& ruiIndex)
{
    ruiIndex = static_cast<Qe_UInt>(ePropertyID) + 18u;
    return ruiIndex < cuiNOFGlobalProperties;
}

void CGUIProperties::SetGlobalProperty(GlobalProperty_t ePropertyID, const CGUIValue& kPropertyValue)
{
    Qe_UInt uiIndex = 0;
    if (!PropertyIndex(ePropertyID, uiIndex))
    {
        LogInvalidID("SetGlobalProperty", ePropertyID, __LINE__);
        return;
    }
    m_akGUIPropertyTable[uiIndex].kPropertyValue = kPropertyValue;
    if (m_akGUIPropertyTable[uiIndex].pkPropertySubject != nullptr)
    {
        m_akGUIPropertyTable[uiIndex].pkPropertySubject->NotifyObservers();
    }
}

const CGUIValue& CGUIProperties::GetGlobalProperty(GlobalProperty_t ePropertyID) const
{
    Qe_UInt uiIndex = 0;
    if (!PropertyIndex(ePropertyID, uiIndex))
    {
        LogInvalidID("GetGlobalProperty", ePropertyID, __LINE__);
        throw CGUIException();
    }
    return m_akGUIPropertyTable[uiIndex].kPropertyValue;
}

Qe_UInt CGUIProperties::GetGlobalColorProperty(GlobalProperty_t ePropertyID) const
{
    return static_cast<Qe_UInt>(GetGlobalProperty(ePropertyID).ToInt());
}

void CGUIProperties::AddObserver(GlobalProperty_t ePropertyID, CGUIObserver* pObserver)
{
    Qe_UInt uiIndex = 0;
    if (!PropertyIndex(ePropertyID, uiIndex))
    {
        LogInvalidID("AddObserver", ePropertyID, __LINE__);
        return;
    }
    if (m_akGUIPropertyTable[uiIndex].pkPropertySubject != nullptr)
    {
        m_akGUIPropertyTable[uiIndex].pkPropertySubject->AddObserver(pObserver);
    }
}

void CGUIProperties::RemoveObserver(GlobalProperty_t ePropertyID, CGUIObserver* pObserver)
{
    Qe_UInt uiIndex = 0;
    if (!PropertyIndex(ePropertyID, uiIndex))
    {
        LogInvalidID("RemoveObserver", ePropertyID, __LINE__);
        return;
    }
    if (m_akGUIPropertyTable[uiIndex].pkPropertySubject != nullptr)
    {
        m_akGUIPropertyTable[uiIndex].pkPropertySubject->RemoveObserver(pObserver);
    }
}
