// Entry point of the Skylet runtime program: command line, configuration, the board's wrappers, the
// interface, tear-down.
//
// Exit status: 0 after a normal quit, after "--help" alone and after SIGTERM or SIGINT; 2 after an
// option that is not known (its usage text and warning are logged, the rest of the command line is
// still read, and the program ends before its configuration); 1 when the configuration file cannot be
// opened and whenever an unrecoverable error ends the run (logged as such, followed by the normal
// tear-down).
#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_String.h"
#include "app/runtime/SkyletStartup.h"
#include "app/runtime/TerminationSignals.h"

#include <vector>

namespace
{
int Run(int iArgCount, char** ppcArgs)
{
    NSkylet::CSkyletStartup kRuntime;
    {
        // Each argument is taken as 8-bit ASCII text; index 0 is the program path.
        std::vector<Qe_String> akArgs;
        akArgs.reserve(iArgCount > 0 ? static_cast<size_t>(iArgCount) : 0u);
        for (int i = 0; i < iArgCount; ++i)
        {
            akArgs.emplace_back(ppcArgs[i]);
        }
        kRuntime.ProcessCommandLine(static_cast<Qe_UInt>(akArgs.size()), akArgs.empty() ? nullptr : akArgs.data());
    }

    int iStatus = NSkylet::CSkyletBase::ciExitSuccess;
    try
    {
        if (!kRuntime.LoadConfiguration())
        {
            return kRuntime.GetEarlyExitStatus();
        }
        kRuntime.ConstructWrapperClasses();
        kRuntime.CreateGUI();
    }
    catch (...)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", "An unrecoverable error occurred. Executing clean shutdown. \n", "main",
            Qe_String(static_cast<Qe_Int>(__LINE__)));
        iStatus = NSkylet::CSkyletBase::ciExitFailure;
    }
    kRuntime.DestructWrapperClasses();
    kRuntime.DeInit();
    return iStatus;
}
} // namespace

int main(int argc, char** argv)
{
    // First, while this is the only thread: every thread started later inherits the blocked signals.
    NSkylet::CTerminationSignals::Install();
    const int iStatus = Run(argc, argv);
    NSkylet::CTerminationSignals::Uninstall();
    return iStatus;
}
