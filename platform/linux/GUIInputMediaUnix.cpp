/*
 * Keeps the event queue that an evdev reader thread fills and the main loop empties, and the wait
 * that GetEvent makes on it. PostEvent appends under the semaphore, releases it, then signals the
 * condition variable under its mutex. GetEvent tests the queue and waits under that mutex until an
 * event is queued, StopIdle is called or the deadline passes, then takes one event under the
 * semaphore. Where both are held, the mutex is taken first. The console path is one process-wide
 * static, read by each constructor to hide the text cursor.
 */
#include "platform/linux/GUIInputMediaUnix.h"

#include "core/GUIEvent.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <time.h>

CGUIInputMediaUnix::CGUIInputMediaUnix() : CGUIInputMedia(), m_kEventQueue(), m_kEventQueueSemaphore()
{
    m_kEventQueueSemaphore.Create("EventQueueSem");
    m_bStopIdle = false;
    // Deadlines of the wait run on the monotonic clock: setting the system time must neither stretch
    // nor cut them.
    pthread_condattr_t kAttributes;
    pthread_condattr_init(&kAttributes);
    pthread_condattr_setclock(&kAttributes, CLOCK_MONOTONIC);
    pthread_cond_init(&m_kInputEventCond, &kAttributes);
    pthread_condattr_destroy(&kAttributes);
    pthread_mutex_init(&m_kInputEventMutex, nullptr);
    HideConsoleCursor();
}

CGUIInputMediaUnix::~CGUIInputMediaUnix()
{
    CGUIEvent* pkEvent = nullptr;
    while (m_kEventQueue.RemoveFront(pkEvent))
    {
        delete pkEvent;
    }
    pthread_cond_destroy(&m_kInputEventCond);
    pthread_mutex_destroy(&m_kInputEventMutex);
}

std::string& CGUIInputMediaUnix::ConsolePath()
{
    static std::string s_kPath("/dev/tty0");
    return s_kPath;
}

void CGUIInputMediaUnix::SetConsolePath(const Qe_Char* pcPath)
{
    // A null path stores an empty one; a new path only affects media constructed afterwards, since
    // the cursor is hidden in the constructor.
    ConsolePath() = pcPath != nullptr ? pcPath : "";
}

std::string CGUIInputMediaUnix::GetConsolePath()
{
    return ConsolePath();
}

void CGUIInputMediaUnix::HideConsoleCursor()
{
    FILE* pkConsole = std::fopen(ConsolePath().c_str(), "w");
    if (pkConsole == nullptr)
    {
        return;
    }
    static const char acHideCursor[] = "\x1b[?25l";
    std::fwrite(acHideCursor, 1, sizeof(acHideCursor) - 1, pkConsole);
    std::fclose(pkConsole);
}

Qe_Char* CGUIInputMediaUnix::CopyPath(const Qe_Char* pcPath)
{
    if (pcPath == nullptr)
    {
        return nullptr;
    }
    const size_t uiLength = std::strlen(pcPath);
    // Example: "abc" gives a 4-byte array, because the +1 copies the terminator too; the caller
    // frees it with delete[].
    Qe_Char* pcCopy = new Qe_Char[uiLength + 1];
    std::memcpy(pcCopy, pcPath, uiLength + 1);
    return pcCopy;
}

void CGUIInputMediaUnix::LockSemaphore()
{
    m_kEventQueueSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT);
}

void CGUIInputMediaUnix::UnlockSemaphore()
{
    m_kEventQueueSemaphore.Leave();
}

Qe_Bool CGUIInputMediaUnix::IsQueueEmpty()
{
    LockSemaphore();
    const Qe_Bool bEmpty = m_kEventQueue.IsEmpty();
    UnlockSemaphore();
    return bEmpty;
}

void CGUIInputMediaUnix::Signal()
{
    pthread_mutex_lock(&m_kInputEventMutex);
    pthread_cond_signal(&m_kInputEventCond);
    pthread_mutex_unlock(&m_kInputEventMutex);
}

void CGUIInputMediaUnix::PostEvent(CGUIEvent* pkEvent)
{
    LockSemaphore();
    m_kEventQueue.AddAtEnd(pkEvent);
    // The semaphore is released before Signal takes the mutex, so this path never holds both at
    // once, while GetEvent holds the mutex when it enters the semaphore.
    UnlockSemaphore();
    Signal();
}

void CGUIInputMediaUnix::StopIdle()
{
    // Set before signalling, so the woken waiter sees it in its loop test; the flag stays set
    // after that wait ends, so the next GetEvent also skips its wait.
    m_bStopIdle = true;
    Signal();
}

CGUIEvent* CGUIInputMediaUnix::GetEvent(Qe_UInt uiIdleTime)
{
    // Raised so that a zero idle time still waits briefly; only a pending StopIdle brings it to 0,
    // the value that skips the wait below.
    if (uiIdleTime == 0)
    {
        uiIdleTime = 1;
    }
    if (m_bStopIdle.exchange(false))
    {
        uiIdleTime = 0;
    }

    if (uiIdleTime != 0)
    {
        timespec kNow;
        clock_gettime(CLOCK_MONOTONIC, &kNow);
        const timespec kDeadline = Qe_SemaphoreDeadline(kNow, uiIdleTime);
        // The test and the wait are one step under the mutex; PostEvent and StopIdle signal under it,
        // so their wake-up either comes before the test (which then sees it) or reaches the wait.
        pthread_mutex_lock(&m_kInputEventMutex);
        // Ends on a queued event, on StopIdle, or when the timed wait returns nonzero (timeout or
        // error); a spurious wake-up loops back to the test against the same absolute deadline.
        while (IsQueueEmpty() && !m_bStopIdle)
        {
            Qe_NotifyTimedWait(kDeadline);
            if (pthread_cond_timedwait(&m_kInputEventCond, &m_kInputEventMutex, &kDeadline) != 0)
            {
                break;
            }
        }
        pthread_mutex_unlock(&m_kInputEventMutex);
    }

    LockSemaphore();
    CGUIEvent* pkEvent = nullptr;
    // Example: with move A, move B and button-down C queued, A is deleted, B is returned and C
    // stays for the next call; any other front event is returned as is.
    if (m_kEventQueue.RemoveFront(pkEvent) && pkEvent->GetType() == ET_MOUSEMOVE)
    {
        CGUIEvent* pkNext = nullptr;
        while (m_kEventQueue.GetFirst(pkNext) && pkNext->GetType() == ET_MOUSEMOVE)
        {
            delete pkEvent;
            m_kEventQueue.RemoveFront(pkEvent);
        }
    }
    UnlockSemaphore();
    return pkEvent;
}
