// The platform operations of CGUIThread on POSIX threads. Every message names "CGUIThreadPOSIX".
#include "core/platform/GUIThread.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_String.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

static_assert(sizeof(pthread_t) <= sizeof(void*), "a thread handle is kept in a pointer-sized member");

namespace
{
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

void LogDebug(const Qe_String& kMessage)
{
    Trace().Log("DEBUG: ", kMessage, "", "");
}

void LogWarning(const Qe_String& kMessage)
{
    Trace().Log("WARNING: ", kMessage, "", "");
}

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    Trace().Log("ERROR: ", kMessage, "GUIThreadPOSIX", Qe_String(iLine));
}

pthread_t ToHandle(void* pThreadId)
{
    // Turns the handle kept in m_pThreadId back into pthread_t through uintptr_t; the assertion
    // above makes sure it fits, and FromHandle is the exact inverse.
    return static_cast<pthread_t>(reinterpret_cast<std::uintptr_t>(pThreadId));
}

void* FromHandle(pthread_t kThread)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(kThread));
}

Qe_String IdText(void* pThreadId)
{
    // The logged ID is the stored pthread_t handle, not a kernel thread ID.
    return Qe_String(static_cast<const void*>(pThreadId));
}

// The smallest stack the system accepts for a thread.
size_t MinimumStackSize()
{
    const long iMinimum = sysconf(_SC_THREAD_STACK_MIN);
    // sysconf returns -1 when the limit is undefined or unknown; PTHREAD_STACK_MIN is then the
    // compile-time fallback.
    return iMinimum > 0 ? static_cast<size_t>(iMinimum) : static_cast<size_t>(PTHREAD_STACK_MIN);
}

// The requested size, or the system's minimum when the request is smaller.
size_t StackSizeFor(Qe_UInt uiRequested)
{
    const size_t uiMinimum = MinimumStackSize();
    // Example: the readers' 16000 against a minimum of 16384 gives 16384; a request of 65536 is
    // kept as is.
    return uiRequested < uiMinimum ? uiMinimum : static_cast<size_t>(uiRequested);
}
} // namespace

// Nothing to set up or tear down for POSIX threads.
void CGUIThread::Init() {}

void CGUIThread::DeInit() {}

void* CGUIThread::CurrentThreadId()
{
    // Encoded like m_pThreadId, so it can be compared with a thread's stored ID.
    return FromHandle(pthread_self());
}

Qe_Int CGUIThread::Start(void* pArg)
{
    // A thread still running is left alone; 1 reports that nothing was started, while
    // pthread_create's results are 0 or an error number.
    if (m_bRunning)
    {
        return 1;
    }
    // A previous run that has not been joined yet is waited for first: two threads must never run
    // Execute on the same object.
    Join();
    m_pArg = pArg;

    pthread_attr_t kAttributes;
    if (pthread_attr_init(&kAttributes) != 0)
    {
        // Failures of the attribute calls are only logged; creation is still tried.
        LogError("CGUIThreadPOSIX::Start: Error while initializing the attributes!\n", __LINE__);
    }
    else
    {
        LogDebug("CGUIThreadPOSIX::Start: Attributes have been initialized.\n");
    }

    // A stack below the system's minimum would be refused (the threads of this system ask for less
    // than the minimum of some platforms); it is raised to that minimum instead.
    const size_t uiStackSize = StackSizeFor(m_uiStackSize);
    if (pthread_attr_setstacksize(&kAttributes, uiStackSize) != 0)
    {
        LogError("CGUIThreadPOSIX::Start: Error while setting the new stacksize to the attributes!\n",
                 __LINE__);
    }
    else
    {
        LogDebug(Qe_String("CGUIThreadPOSIX::Start: New stacksize (") +
                 Qe_String(static_cast<Qe_UInt>(uiStackSize)) + ") has been set to the attributes.\n");
    }

    // Set before the thread exists, so that it sees the flag from its first instruction.
    m_bRunning = true;
    pthread_t kThread;
    const int iResult = pthread_create(&kThread, &kAttributes, &CGUIThread::EntryPoint, this);
    if (iResult != 0)
    {
        // Cleared again so a failed start leaves the object startable, with m_bJoinable still
        // false from the Join above.
        m_bRunning = false;
        LogError("CGUIThreadPOSIX::Start: Error while creation of the new thread!\n", __LINE__);
    }
    else
    {
        m_pThreadId = FromHandle(kThread);
        // Only a created thread becomes joinable; Join, Terminate, SetPriority and GetPriority
        // check this flag before using the handle.
        m_bJoinable = true;
        LogDebug(Qe_String("CGUIThreadPOSIX::Start: Thread with ID-Nr: ") + IdText(m_pThreadId) +
                 " has been created.\n");
    }

    if (pthread_attr_destroy(&kAttributes) != 0)
    {
        LogError("CGUIThreadPOSIX::Start: Error while destroying the attributes!\n", __LINE__);
    }
    else
    {
        LogDebug("CGUIThreadPOSIX::Start: Attributes have been destroyed.\n");
    }
    // 0 on success, otherwise the error number from pthread_create.
    return iResult;
}

void CGUIThread::Terminate()
{
    m_bRunning = false;
    // A thread that was never created (or has been joined) cannot be cancelled.
    const int iResult = m_bJoinable ? pthread_cancel(ToHandle(m_pThreadId)) : ESRCH;
    if (iResult == 0)
    {
        LogWarning(Qe_String("CGUIThreadPOSIX::Terminate: Thread with ID-Nr: ") + IdText(m_pThreadId) +
                   " has been terminated.\n");
    }
    else if (iResult == ESRCH)
    {
        LogWarning(Qe_String("CGUIThreadPOSIX::Terminate: Thread with ID-Nr: ") + IdText(m_pThreadId) +
                   " not found, seems already terminated.\n");
    }
    else
    {
        LogError(Qe_String("CGUIThreadPOSIX::Terminate: Unexpected Error ") +
                     Qe_String(static_cast<Qe_Int>(iResult)) +
                     " while terminating thread with ID-Nr: " + IdText(m_pThreadId) + ".\n",
                 __LINE__);
    }
}

void CGUIThread::WaitForShutdown()
{
    const Qe_String kBegin = Qe_String("CGUIThreadPOSIX::WaitForShutdown: Thread-ID: ") + IdText(m_pThreadId);
    LogDebug(kBegin + "\n");
    // Blocks until the thread has returned; with no thread created, or one already joined, it
    // returns at once.
    Join();
    LogDebug(kBegin + " - finished.\n");
}

void CGUIThread::Join()
{
    if (m_bJoinable)
    {
        pthread_join(ToHandle(m_pThreadId), nullptr);
        // Cleared so that each handle is joined only once; a second pthread_join on the same
        // handle would be undefined.
        m_bJoinable = false;
    }
}

void CGUIThread::SetPriority(const ThreadPriority_t& eLevel)
{
    if (eLevel == GUITHREAD_PRIORITY_NOT_SET)
    {
        return;
    }
    int iPolicy = 0;
    sched_param kParam = {};
    // The current policy is read so that the level is mapped into that policy's own priority range
    // and the policy itself stays unchanged.
    if (!m_bJoinable || pthread_getschedparam(ToHandle(m_pThreadId), &iPolicy, &kParam) != 0)
    {
        LogError("CGUIThreadPOSIX::SetPriority: Error while getting sched_param!\n", __LINE__);
        return;
    }
    kParam.sched_priority =
        LevelToPriority(eLevel, sched_get_priority_min(iPolicy), sched_get_priority_max(iPolicy));
    if (pthread_setschedparam(ToHandle(m_pThreadId), iPolicy, &kParam) != 0)
    {
        LogError("CGUIThreadPOSIX::SetPriority: Error while setting the new priority!\n", __LINE__);
        return;
    }
    LogDebug(Qe_String("CGUIThreadPOSIX::SetPriority: Priority of thread with ID-Nr: ") +
             IdText(m_pThreadId) + " has been set to " + Qe_String(static_cast<Qe_UInt>(eLevel)) + ".\n");
}

ThreadPriority_t CGUIThread::GetPriority()
{
    int iPolicy = 0;
    sched_param kParam = {};
    // On failure kParam stays zeroed and iPolicy stays 0, and the conversion still runs on those
    // values.
    if (!m_bJoinable || pthread_getschedparam(ToHandle(m_pThreadId), &iPolicy, &kParam) != 0)
    {
        LogError("CGUIThreadPOSIX::GetPriority: Error while getting the priority!\n", __LINE__);
    }
    return PriorityToLevel(kParam.sched_priority, sched_get_priority_min(iPolicy),
                           sched_get_priority_max(iPolicy));
}
