/*
 * Shared part of every worker thread. The constructor checks the stack size and runs the platform
 * Init hook. EntryPoint is the function handed to the platform's thread creation with the object
 * as its argument, and Run brackets the subclass's Execute with Setup and Cleanup. The destructor
 * ends and joins the thread before DeInit. The two priority helpers convert between the 16 levels
 * and a policy's numeric range.
 */
#include "core/platform/GUIThread.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_String.h"

CGUIThread::CGUIThread(const Qe_UInt& uiStackSize)
    : m_uiStackSize(uiStackSize), m_pThreadId(nullptr), m_pArg(nullptr), m_bRunning(false),
      m_pHandle(nullptr), m_bShutdownFinishedFlag(false), m_bJoinable(false)
{
    if (uiStackSize == 0)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "WARNING: ",
            "CGUIThread::CGUIThread: Trying to create a thread with stack size of 0. This may lead to "
            "unexpected behaviour on some systems.\n",
            "", "");
    }
    Init();
}

CGUIThread::~CGUIThread()
{
    // A set running flag means Execute's loop was never asked to end, so the thread is cancelled
    // rather than waited for.
    if (m_bRunning)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "WARNING: ",
            Qe_String("CGUIThread::Destructor: Thread with ID ") +
                Qe_String(static_cast<const void*>(m_pThreadId)) +
                " is still running, calling Terminate() now.\n",
            "", "");
        Terminate();
    }
    // The thread works on this object: it must have ended before the object goes.
    Join();
    DeInit();
    m_bRunning = false;
}

void* CGUIThread::EntryPoint(void* pThis)
{
    CGUIThread* pkThread = static_cast<CGUIThread*>(pThis);
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    if (pkThread == nullptr)
    {
        rkTrace.Log("ERROR: ", "CGUIThread::EntryPoint: pThis is a null-pointer!\n", "GUIThread",
                    Qe_String(static_cast<Qe_Int>(__LINE__)));
        return nullptr;
    }
    // The identifier is asked of the platform: the creating thread may not have stored it yet.
    rkTrace.Log("DEBUG: ",
                Qe_String("CGUIThread::EntryPoint: Thread with ID ") +
                    Qe_String(static_cast<const void*>(CurrentThreadId())) + " has started.\n",
                "", "");
    pkThread->Run();
    // Cleared after Run returns, so IsRunning also turns false when Execute ended on its own.
    pkThread->m_bRunning = false;
    return nullptr;
}

void CGUIThread::Run()
{
    Setup();
    Execute(m_pArg);
    Cleanup();
    // Set only after Cleanup has returned, so a true IsShutdownCompleted means every subclass hook
    // has finished.
    m_bShutdownFinishedFlag = true;
}

void CGUIThread::Setup() {}

void CGUIThread::Cleanup() {}

Qe_Int CGUIThread::LevelToPriority(ThreadPriority_t eLevel, Qe_Int iMin, Qe_Int iMax)
{
    // Example for the range 1..99: each step is 98 / 15 = 6, so NORM (6) maps to 37 and REALTIME
    // (15) to 91, not 99; integer division leaves the top of the range unused.
    return iMin + ((iMax - iMin) / 15) * static_cast<Qe_Int>(eLevel);
}

ThreadPriority_t CGUIThread::PriorityToLevel(Qe_Int iPriority, Qe_Int iMin, Qe_Int iMax)
{
    // A range with a single priority would divide by zero below; it reports IDLE instead.
    if (iMax == iMin)
    {
        return GUITHREAD_PRIORITY_IDLE;
    }
    // Back from 37 in 1..99: (36 × 15) / 98 = 5, so the round trip lands on BELOW_NORM, not NORM;
    // priorities outside the range are clamped to 0..15.
    Qe_Int iLevel = ((iPriority - iMin) * 15) / (iMax - iMin);
    if (iLevel < 0)
    {
        iLevel = 0;
    }
    if (iLevel > 15)
    {
        iLevel = 15;
    }
    return static_cast<ThreadPriority_t>(iLevel);
}
