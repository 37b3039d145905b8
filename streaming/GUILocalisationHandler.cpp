/*
 * Forwards each text operation to one owned localisation table, guarding every call against a
 * missing table, and turns the table's results into what callers and observers get. The
 * constructor registers the instance with the component registry before it makes the table, so the
 * registry holds the handler from its first moment. DeInit and Init drop and remake the table
 * without unregistering. Language loads append the default suffix, swallow the table's exception,
 * and tell the observers only after a load that succeeded.
 */
#include "streaming/GUILocalisationHandler.h"

#include "base/GUIException.h"
#include "core/GUIFileSysWrap.h"

void CGUILocalisationHandler::CreateInstance()
{
    // The instance is not kept here: the constructor hands it to the registry, and DeleteInstance
    // has the registry delete it.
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
    // Guarded so that a second Init keeps the loaded texts instead of replacing the table.
    if (m_pkLocalisationTable == nullptr)
    {
        m_pkLocalisationTable = new CGUILocalisationTable();
    }
}

void CGUILocalisationHandler::DeInit()
{
    delete m_pkLocalisationTable;
    // Nulled so that every forwarding method falls back to its no-table result and a second DeInit
    // deletes nothing.
    m_pkLocalisationTable = nullptr;
}

void CGUILocalisationHandler::LoadLocalisationFile(const Qe_String& kLangFileName)
{
    if (m_pkLocalisationTable == nullptr)
    {
        return;
    }
    // Only the file name decides: a dot in a folder's name ("/opt/coffee-1.2/lang/English") is no
    // suffix.
    Qe_String kName(kLangFileName);
    // Example: "lang/English" becomes "lang/English.lng", while "lang/English.txt" is kept as it
    // is.
    if (CGUIFileSysWrap::GetInstance().GetFileName(kName).Find(".", 0, false) == Qe_String::NOT_FOUND)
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
    // The name as given, without the appended suffix, is stored, and the observers hear only of a
    // load that returned normally.
    m_kLocalisationFilename = kLangFileName;
    NotifyObservers();
}

const Qe_String* CGUILocalisationHandler::GetText(const TextResource_t& eTextResourcesIdx) const
{
    const Qe_String* pkText =
        m_pkLocalisationTable != nullptr ? m_pkLocalisationTable->GetText(eTextResourcesIdx) : nullptr;
    // For a text ID with fragments this is the table's formatted copy, which the table replaces on
    // the next GetText of that ID.
    return pkText != nullptr ? pkText : &CGUILocalisationTable::ms_kDummyTextStr;
}

void CGUILocalisationHandler::SetText(TextResource_t eID, const Qe_String& rkText, Qe_Bool bNotifyObservers)
{
    if (m_pkLocalisationTable == nullptr)
    {
        return;
    }
    m_pkLocalisationTable->SetText(eID, rkText);
    // With false, the observers keep showing the old text until something else notifies them.
    if (bNotifyObservers)
    {
        NotifyObservers();
    }
}

void CGUILocalisationHandler::SetTextFragment(const TextResource_t& eID, const Qe_UInt& uiFragmentIndex,
                                              const Qe_String& kText, const Qe_Bool& bNotifyObservers)
{
    if (m_pkLocalisationTable == nullptr)
    {
        return;
    }
    m_pkLocalisationTable->SetTextFragment(eID, uiFragmentIndex, kText);
    if (bNotifyObservers)
    {
        NotifyObservers();
    }
}

TextResource_t CGUILocalisationHandler::AddDynamicText(const Qe_String& kNewText)
{
    return m_pkLocalisationTable != nullptr ? m_pkLocalisationTable->AddDynamicText(kNewText) : DUMMY_TEXT;
}

void CGUILocalisationHandler::FreeDynamicText(TextResource_t eID)
{
    if (m_pkLocalisationTable != nullptr)
    {
        m_pkLocalisationTable->FreeDynamicText(eID);
    }
}

void CGUILocalisationHandler::RegisterTextFragments(const TextResource_t& eID, const Qe_UInt& uiCount)
{
    if (m_pkLocalisationTable != nullptr)
    {
        m_pkLocalisationTable->RegisterTextFragments(eID, uiCount);
    }
}

void CGUILocalisationHandler::UnregisterTextFragments(const TextResource_t& eID)
{
    if (m_pkLocalisationTable != nullptr)
    {
        m_pkLocalisationTable->UnregisterTextFragments(eID);
    }
}

Qe_Bool CGUILocalisationHandler::SetNOFLocalisationTexts(Qe_UInt uiNOFLocalisationTexts)
{
    // Without a table this is false and no size changes.
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->SetNOFLocalisationTexts(uiNOFLocalisationTexts);
}

Qe_UInt CGUILocalisationHandler::GetNOFLocalisationTexts() const
{
    return m_pkLocalisationTable != nullptr ? m_pkLocalisationTable->GetNOFLocalisationTexts() : 0u;
}

Qe_Bool CGUILocalisationHandler::IsValidID(const TextResource_t& eID) const
{
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->IsValidID(eID);
}

Qe_Bool CGUILocalisationHandler::WriteLocalisationFile(const Qe_String& kPath) const
{
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->WriteLocalisationFile(kPath);
}
