// Test doubles for the main loop: a millisecond clock stepped by the test, and an input media with an
// event queue that the test fills.
//
//   CTestClock kClock(10000);            // the framework's time now comes from kClock
//   CFakeInputMedia* pkInput = new CFakeInputMedia(&kClock);
//   CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
//
// GetEvent records every bound it is asked to wait for. By default it never blocks: with an empty queue
// it lets the clock run for the whole bound (as a real wait would) and returns null, so a test sees
// exactly how long the loop would have slept without sleeping. In blocking mode it really waits on a
// condition variable, at most for the bound, until an event is pushed or StopIdle is called; that is
// how a test checks that another thread wakes an idle loop.
#ifndef TESTS_CORE_FAKEINPUTMEDIA_H
#define TESTS_CORE_FAKEINPUTMEDIA_H

#include "tests/core/TestClock.h"

#include "core/GUIEvent.h"
#include "core/platform/GUIInputMedia.h"
#include "base/Qe_Platform.h"
#include "base/Qe_Types.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

class CFakeInputMedia : public CGUIInputMedia
{
public:
    // pkClock: advanced by the bound of every wait that finds no event (non-blocking mode); may be null.
    explicit CFakeInputMedia(CTestClock* pkClock = nullptr) : m_pkClock(pkClock) {}

    ~CFakeInputMedia() override
    {
        for (CGUIEvent* pkEvent : m_kQueue)
        {
            delete pkEvent;
        }
    }

    // Queues an event (owned by the queue until GetEvent hands it out); any thread.
    void Push(CGUIEvent* pkEvent)
    {
        {
            std::lock_guard<std::mutex> kLock(m_kMutex);
            m_kQueue.push_back(pkEvent);
        }
        m_kWake.notify_all();
    }

    CGUIEvent* GetEvent(Qe_UInt uiIdleTime) override
    {
        if (m_fnOnWait)
        {
            m_fnOnWait(uiIdleTime);
        }
        std::unique_lock<std::mutex> kLock(m_kMutex);
        m_auiWaits.push_back(uiIdleTime);
        if (m_kQueue.empty() && !m_bStopRequested)
        {
            if (m_bBlocking)
            {
                m_kWake.wait_for(kLock, std::chrono::milliseconds(uiIdleTime),
                                 [this] { return !m_kQueue.empty() || m_bStopRequested; });
            }
            else if (m_pkClock != nullptr)
            {
                m_pkClock->AdvanceMs(uiIdleTime);
            }
        }
        if (m_bStopRequested)
        {
            ++m_uiWakeUps;
        }
        m_bStopRequested = false;
        if (m_kQueue.empty())
        {
            return nullptr;
        }
        CGUIEvent* pkEvent = m_kQueue.front();
        m_kQueue.pop_front();
        return pkEvent;
    }

    void StopIdle() override
    {
        {
            std::lock_guard<std::mutex> kLock(m_kMutex);
            m_bStopRequested = true;
            ++m_uiStopIdleCalls;
        }
        m_kWake.notify_all();
    }

    void SetBlocking(bool bBlocking) { m_bBlocking = bBlocking; }
    // Called on the waiting thread at the start of every GetEvent, with its bound (for example to end a
    // main loop that does not end by itself).
    void SetOnWait(std::function<void(Qe_UInt)> fnOnWait) { m_fnOnWait = std::move(fnOnWait); }

    // The bounds of every GetEvent so far, oldest first.
    std::vector<Qe_UInt> Waits() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_auiWaits;
    }
    // GetEvent calls that ended (or did not start) their wait because of a StopIdle.
    Qe_UInt WakeUps() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_uiWakeUps;
    }
    Qe_UInt StopIdleCalls() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_uiStopIdleCalls;
    }

private:
    CTestClock* m_pkClock;
    std::function<void(Qe_UInt)> m_fnOnWait;
    mutable std::mutex m_kMutex;
    std::condition_variable m_kWake;
    std::deque<CGUIEvent*> m_kQueue;
    std::vector<Qe_UInt> m_auiWaits;
    bool m_bBlocking = false;
    bool m_bStopRequested = false;
    Qe_UInt m_uiWakeUps = 0;
    Qe_UInt m_uiStopIdleCalls = 0;
};

#endif // TESTS_CORE_FAKEINPUTMEDIA_H
