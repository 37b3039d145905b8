// Shared set-up of the harnesses that make controls: objects invalidate their area when they are made
// (a graphics wrapper that only records) and text controls measure their labels (a font wrapper of
// fixed advances); both live for the whole process. The trace is silenced, since hostile inputs are
// logged at length. The factory manager knows the framework's classes.
#ifndef FUZZ_SUPPORT_CONTROLFUZZSUPPORT_H
#define FUZZ_SUPPORT_CONTROLFUZZSUPPORT_H

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUIStandardFactory.h"
#include "core/utils/GUITrace.h"

#include "tests/controls/text/TestFontWrap.h"
#include "tests/core/RecordingGfxWrap.h"

namespace fuzzsupport
{
// Call at the start of every input: the wrappers are made on the first call, the recorded calls of
// the previous input are dropped. Returns the registry.
inline CGUIComponentManager& QuietControlEnvironment()
{
    static CRecordingGfxWrap* s_pkGfx = new CRecordingGfxWrap();
    static CTestFontWrap* s_pkFonts = new CTestFontWrap();
    (void)s_pkFonts;
    s_pkGfx->Clear();
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
    // The framework's classes, as the runtime root adds them; the manager lives for the process.
    if (!rkRegistry.HasFactoryManager())
    {
        CGUIFactoryManager::CreateInstance();
        rkRegistry.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    return rkRegistry;
}
} // namespace fuzzsupport

#endif // FUZZ_SUPPORT_CONTROLFUZZSUPPORT_H
