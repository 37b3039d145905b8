#include "app/runtime/TerminationSignals.h"

#include "core/GUI.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "dynamics/commands/GUIQuitCmd.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <pthread.h>

namespace NSkylet
{
namespace
{
std::atomic<Qe_Bool> s_bRequested{false};
std::atomic<Qe_Bool> s_bStopping{false};
// Guards the command handler of the running loop against the end of that loop.
std::mutex s_kLoopMutex;
CGUICommandHandler* s_pkRunningLoop = nullptr;
// A plain thread rather than std::thread: a std::thread still joinable when the process exits some
// other way would end it with std::terminate.
pthread_t s_kWatcher;
Qe_Bool s_bWatching = false;
sigset_t s_kPreviousMask;

sigset_t TerminationSet()
{
    sigset_t kSet;
    sigemptyset(&kSet);
    sigaddset(&kSet, SIGTERM);
    sigaddset(&kSet, SIGINT);
    return kSet;
}

// Takes the signals until Uninstall.
void* WatchThread(void*)
{
    const sigset_t kSet = TerminationSet();
    for (;;)
    {
        int iSignal = 0;
        if (sigwait(&kSet, &iSignal) != 0)
        {
            continue;
        }
        if (s_bStopping)
        {
            return nullptr;
        }
        // Set before the loop is looked at: a loop that starts after this does not start at all.
        s_bRequested = true;
        std::lock_guard<std::mutex> kLock(s_kLoopMutex);
        if (s_pkRunningLoop != nullptr)
        {
            // The command handler queues from any thread and wakes the loop; the quit runs in the
            // loop's command phase, after the pass has set its running flag.
            s_pkRunningLoop->Execute(CGUICommandPtr(new CGUIQuitCmd()));
        }
    }
}
} // namespace

Qe_Bool CTerminationSignals::Install()
{
    if (s_bWatching)
    {
        return true;
    }
    const sigset_t kSet = TerminationSet();
    if (pthread_sigmask(SIG_BLOCK, &kSet, &s_kPreviousMask) != 0)
    {
        return false;
    }
    s_bStopping = false;
    if (pthread_create(&s_kWatcher, nullptr, &WatchThread, nullptr) != 0)
    {
        pthread_sigmask(SIG_SETMASK, &s_kPreviousMask, nullptr);
        return false;
    }
    s_bWatching = true;
    return true;
}

void CTerminationSignals::Uninstall()
{
    if (!s_bWatching)
    {
        return;
    }
    s_bStopping = true;
    pthread_kill(s_kWatcher, SIGTERM);
    pthread_join(s_kWatcher, nullptr);
    s_bWatching = false;
    pthread_sigmask(SIG_SETMASK, &s_kPreviousMask, nullptr);
}

Qe_Bool CTerminationSignals::IsRequested()
{
    return s_bRequested;
}

void CTerminationSignals::RunMainLoop(CGUI& rkRoot)
{
    {
        std::lock_guard<std::mutex> kLock(s_kLoopMutex);
        if (s_bRequested)
        {
            return;
        }
        s_pkRunningLoop = &CGUIComponentManager::GetInstance().GetCommandHandler();
    }
    try
    {
        rkRoot.Run();
    }
    catch (...)
    {
        std::lock_guard<std::mutex> kLock(s_kLoopMutex);
        s_pkRunningLoop = nullptr;
        throw;
    }
    std::lock_guard<std::mutex> kLock(s_kLoopMutex);
    s_pkRunningLoop = nullptr;
}
} // namespace NSkylet
