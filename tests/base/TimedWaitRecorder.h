// Records the timed waits on condition variables that threads enter while it is alive (see
// Qe_SetTimedWaitObserver): which thread, and the deadline it waits for.
//
//   CTimedWaitRecorder kWaits;                 // before the threads it watches, so it outlives them
//   std::thread kWaiter([&] { kSem.Enter(1000); });
//   ASSERT_TRUE(kWaits.WaitForThreads(1));     // the waiter is in its wait once kSem's lock is free
//
// An action set with OnWait runs on the waiting thread at each wait, while it holds the mutex the wait
// is about to release: tests use it to provoke what happens between a waiter's test and its wait.
#ifndef TESTS_BASE_TIMEDWAITRECORDER_H
#define TESTS_BASE_TIMEDWAITRECORDER_H

#include "base/Qe_Platform.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <time.h>
#include <vector>

class CTimedWaitRecorder
{
public:
    struct Wait
    {
        std::thread::id kThread;
        timespec kDeadline;
    };

    CTimedWaitRecorder()
    {
        Current().store(this);
        Qe_SetTimedWaitObserver(&Observe);
    }

    ~CTimedWaitRecorder()
    {
        Qe_SetTimedWaitObserver(nullptr);
        Current().store(nullptr);
    }

    std::vector<Wait> Waits() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_akWaits;
    }

    // The waits of one thread.
    std::vector<timespec> DeadlinesOf(std::thread::id kThread) const
    {
        std::vector<timespec> akDeadlines;
        for (const Wait& kWait : Waits())
        {
            if (kWait.kThread == kThread)
            {
                akDeadlines.push_back(kWait.kDeadline);
            }
        }
        return akDeadlines;
    }

    // Waits up to 5 s until uiThreads different threads have entered a timed wait.
    bool WaitForThreads(size_t uiThreads)
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        return m_kChanged.wait_for(kLock, std::chrono::seconds(5),
                                   [&]
                                   {
                                       std::set<std::thread::id> kThreads;
                                       for (const Wait& kWait : m_akWaits)
                                       {
                                           kThreads.insert(kWait.kThread);
                                       }
                                       return kThreads.size() >= uiThreads;
                                   });
    }

    // Runs on the waiting thread at every wait from now on (set it before the waiters start).
    void OnWait(std::function<void(const timespec&)> fnAction) { m_fnAction = std::move(fnAction); }

private:
    static std::atomic<CTimedWaitRecorder*>& Current()
    {
        static std::atomic<CTimedWaitRecorder*> s_pkCurrent(nullptr);
        return s_pkCurrent;
    }

    static void Observe(const timespec& kDeadline)
    {
        CTimedWaitRecorder* pkRecorder = Current().load();
        if (pkRecorder == nullptr)
        {
            return;
        }
        {
            std::lock_guard<std::mutex> kLock(pkRecorder->m_kMutex);
            pkRecorder->m_akWaits.push_back({std::this_thread::get_id(), kDeadline});
        }
        pkRecorder->m_kChanged.notify_all();
        if (pkRecorder->m_fnAction)
        {
            pkRecorder->m_fnAction(kDeadline);
        }
    }

    mutable std::mutex m_kMutex;
    std::condition_variable m_kChanged;
    std::vector<Wait> m_akWaits;
    std::function<void(const timespec&)> m_fnAction;
};

// The monotonic clock now.
inline timespec MonotonicNow()
{
    timespec kNow;
    clock_gettime(CLOCK_MONOTONIC, &kNow);
    return kNow;
}

// kLater - kEarlier in milliseconds.
inline double MsBetween(const timespec& kEarlier, const timespec& kLater)
{
    return static_cast<double>(kLater.tv_sec - kEarlier.tv_sec) * 1000.0 +
           static_cast<double>(kLater.tv_nsec - kEarlier.tv_nsec) / 1e6;
}

#endif // TESTS_BASE_TIMEDWAITRECORDER_H
