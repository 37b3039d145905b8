// The wait of the evdev input queue: its clock, and wake-ups that come while the waiter is about to
// wait.
#include "tests/platform/InputFifo.h"
#include "tests/base/TimedWaitRecorder.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUIEvent.h"
#include "platform/linux/GUIInputUnixMouse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace
{

double MsSince(std::chrono::steady_clock::time_point kStart)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}

// A queue without a reader thread (a mouse medium made without a device path).
class CInputQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_kTestConsole.IsSet());
        m_pkInput.reset(new CGUIInputUnixMouse(nullptr, 800, 480, false));
    }

    std::unique_ptr<CGUIInputUnixMouse> m_pkInput;
};

TEST_F(CInputQueueTest, IdleWaitRunsOnTheMonotonicClock)
{
    CTimedWaitRecorder kWaits;
    const timespec kBefore = MonotonicNow();
    double dElapsed = 0.0; // the time GetEvent took, measured on its own thread
    std::future<CGUIEvent*> kGet = std::async(std::launch::async,
                                              [this, &dElapsed]
                                              {
                                                  const auto kStart = std::chrono::steady_clock::now();
                                                  CGUIEvent* pkEvent = m_pkInput->GetEvent(40);
                                                  dElapsed = MsSince(kStart);
                                                  return pkEvent;
                                              });
    const bool bReturned = kGet.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!bReturned)
    {
        m_pkInput->StopIdle(); // a deadline on another clock lies decades away: end the wait
    }
    ASSERT_TRUE(bReturned);
    EXPECT_EQ(kGet.get(), nullptr);
    const timespec kAfter = MonotonicNow();

    // The deadline is 40 ms after the call on the monotonic clock, and the condition variable measures
    // it on that clock (on the realtime clock the deadline would have passed decades ago).
    const std::vector<CTimedWaitRecorder::Wait> akWaits = kWaits.Waits();
    ASSERT_FALSE(akWaits.empty());
    for (const CTimedWaitRecorder::Wait& kWait : akWaits)
    {
        EXPECT_GE(MsBetween(kBefore, kWait.kDeadline), 40.0);
        EXPECT_LE(MsBetween(kAfter, kWait.kDeadline), 40.0);
    }
    EXPECT_GE(dElapsed, 39.9);
}

TEST_F(CInputQueueTest, EventPostedBetweenTheEmptinessTestAndTheWaitEndsTheWait)
{
    CTimedWaitRecorder kWaits;
    const std::thread::id kMain = std::this_thread::get_id();
    std::thread kPoster;
    std::promise<void> kPosted;
    std::future<void> kPostReturned = kPosted.get_future();
    // The main thread has found the queue empty and holds the wait's mutex: an event is posted now,
    // before it waits. Its wake-up is sent under that mutex, so it cannot go out before the wait; the
    // main thread gives it every chance to (a wake-up sent without the mutex would be lost, and the
    // wait would last its full time).
    kWaits.OnWait(
        [&](const timespec&)
        {
            if (std::this_thread::get_id() != kMain || kPoster.joinable())
            {
                return;
            }
            kPoster = std::thread(
                [&]
                {
                    m_pkInput->PostEvent(new CGUIMouseEvent(ET_MOUSEMOVE, 1, 2, false, false, 0, 0.0f));
                    kPosted.set_value();
                });
            kPostReturned.wait_for(std::chrono::milliseconds(200));
        });

    const auto kStart = std::chrono::steady_clock::now();
    std::unique_ptr<CGUIEvent> pkEvent(m_pkInput->GetEvent(5000));
    const double dElapsed = MsSince(kStart);
    ASSERT_TRUE(kPoster.joinable());
    kPoster.join();
    ASSERT_NE(pkEvent, nullptr);
    EXPECT_EQ(pkEvent->GetType(), ET_MOUSEMOVE);
    EXPECT_LT(dElapsed, 2500.0);
}

} // namespace
