#include "GUILocalisationHandler.h"

#include "GUIException.h"

void CGUILocalisationHandler::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasLocalisationHandler())
    {
        new CGUILocalisationHandler();
    }
}

void CGUILocalisationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
}

CGUILocalisationHandler::CGUILocalisationHandler() : m_pkLocalisationTable(nullptr), m_kLocalisationFilename()
{
    CGUIComponentManager::GetInstance().SetLocalisationHandler(this);
    Init();
}

CGUILocalisationHandler::~CGUILocalisationHandler()
{
    DeInit();
}

void CGUILocalisationHandler::Init()
{
    if (m_pkLocalisationTable == nullptr)
    {
        m_pkLocalisationTable = new CGUILocalisationTable();
    }
}

void CGUILocalisationHandler::DeInit()
{
    delete m_pkLocalisationTable;
    m_pkLocalisationTable = nullptr;
}

void CGUILocalisationHandler::LoadLocalisationFile(const Qe_String& kLangFileName)
{
    if (m_pkLocalisationTable == nullptr)
    {
        return;
    }
    Qe_String kName(kLangFileName);
    if (kName.Find(".", 0, false) == 0xFFFFFFFFu)
    {
        kName += ".lng";
    }
    try
    {
        m_pkLocalisationTable->LoadLocalisationFile(kName);
    }
    catch (...)
    {
        // The table has logged the failure (and told the observers when the file would not open).
        return;
    }
    m_kLocalisationFilename = kLangFileName;
    NotifyObservers();
}

const Qe_String* CGUILocalisationHandler::GetText(const TextResource_t& eTextResourcesIdx) const
{
    const Qe_String* pkText =
        m_pkLocalisationTable != nullptr ? m_pkLocalisationTable->GetText(eTextResourcesIdx) : nullptr;
    return pkText != nullptr ? pkText : &CGUILocalisationTable::ms_kDummyTextStr;
}

void CGUILocalisationHandler::SetText(TextResource_t eID, const Qe_String& rkText, Qe_Bool bNotifyObservers)
{
    m_pkLocalisationTable->SetText(eID, rkText);
    if (bNotifyObservers)
    {
        NotifyObservers();
    }
}

void CGUILocalisationHandler::SetTextFragment(const TextResource_t& eID, const Qe_UInt& uiFragmentIndex,
                                              const Qe_String& kText, const Qe_Bool& bNotifyObservers)
{
    m_pkLocalisationTable->SetTextFragment(eID, uiFragmentIndex, kText);
    if (bNotifyObservers)
    {
        NotifyObservers();
    }
}
