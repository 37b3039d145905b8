#include "core/utils/GUIClipboard.h"

#include "core/GUIComponentManager.h"
#include "base/Qe_Platform.h"

namespace
{
// Every put pauses its caller this long; copy and cut in an input field stall the main loop for it.
const Qe_UInt cuiPutPauseMS = 100;
} // namespace

CGUIClipboard::CGUIClipboard() : m_kClipboardString() {}

CGUIClipboard::~CGUIClipboard() {}

void CGUIClipboard::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasClipboard())
    {
        rkRegistry.SetClipboard(new CGUIClipboard());
    }
}

void CGUIClipboard::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteClipboard();
}

void CGUIClipboard::PutString(const Qe_String& kString)
{
    m_kClipboardString = kString;
    Qe_Wait(cuiPutPauseMS, 0);
}

Qe_String CGUIClipboard::GetString() const
{
    return m_kClipboardString;
}

void CGUIClipboard::ClearClipboard()
{
    m_kClipboardString.Empty();
}
