// Counting semaphore: units, timed entry, waking of blocked threads, mutual exclusion.
#include "base/Qe_Platform.h"
#include "tests/base/TimedWaitRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace
{

double ElapsedMs(std::chrono::steady_clock::time_point kStart)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}

class Qe_SemaphoreTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_kSem.Create("TestSemaphore")); }
    Qe_Semaphore m_kSem;
};

TEST_F(Qe_SemaphoreTest, TryEnterTakesTheSingleUnit)
{
    EXPECT_TRUE(m_kSem.Enter(0));
    EXPECT_FALSE(m_kSem.Enter(0));
    EXPECT_TRUE(m_kSem.Leave());
    EXPECT_TRUE(m_kSem.Enter(0));
}

TEST_F(Qe_SemaphoreTest, LeaveWithoutEnterAddsUnits)
{
    EXPECT_TRUE(m_kSem.Leave());
    EXPECT_TRUE(m_kSem.Leave());
    EXPECT_TRUE(m_kSem.Enter(0));
    EXPECT_TRUE(m_kSem.Enter(0));
    EXPECT_TRUE(m_kSem.Enter(0));
    EXPECT_FALSE(m_kSem.Enter(0));
}

TEST_F(Qe_SemaphoreTest, TimedEnterGivesUpAfterTheTimeOut)
{
    ASSERT_TRUE(m_kSem.Enter(0));
    const auto kStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_kSem.Enter(20));
    const double dElapsed = ElapsedMs(kStart);
    EXPECT_GE(dElapsed, 19.9);
    EXPECT_LT(dElapsed, 2000.0);
    // The failed attempt took nothing.
    EXPECT_TRUE(m_kSem.Leave());
    EXPECT_TRUE(m_kSem.Enter(0));
}

TEST_F(Qe_SemaphoreTest, TimedEnterSucceedsWhenAUnitComesBackInTime)
{
    ASSERT_TRUE(m_kSem.Enter(0));
    std::thread kReleaser(
        [this]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            m_kSem.Leave();
        });
    const auto kStart = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_kSem.Enter(5000));
    EXPECT_LT(ElapsedMs(kStart), 4000.0);
    kReleaser.join();
}

TEST_F(Qe_SemaphoreTest, UnlimitedEnterWakesOnLeave)
{
    ASSERT_TRUE(m_kSem.Enter(0));
    std::future<bool> kWaiter =
        std::async(std::launch::async, [this] { return m_kSem.Enter(Qe_Semaphore::INFINITE_WAIT); });
    // The waiter must still be blocked before the unit comes back.
    EXPECT_EQ(kWaiter.wait_for(std::chrono::milliseconds(10)), std::future_status::timeout);
    EXPECT_TRUE(m_kSem.Leave());
    const bool bWoke = kWaiter.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!bWoke)
    {
        m_kSem.Leave(); // release the stuck waiter so the test ends
    }
    ASSERT_TRUE(bWoke);
    EXPECT_TRUE(kWaiter.get());
    EXPECT_FALSE(m_kSem.Enter(0));
}

TEST_F(Qe_SemaphoreTest, OneLeaveWakesOneOfSeveralWaiters)
{
    CTimedWaitRecorder kWaits;
    ASSERT_TRUE(m_kSem.Enter(0));
    // Both wait far longer than the leave takes to come; the one that is not let through gives up at
    // its time-out.
    std::future<bool> kFirst = std::async(std::launch::async, [this] { return m_kSem.Enter(3000); });
    std::future<bool> kSecond = std::async(std::launch::async, [this] { return m_kSem.Enter(3000); });
    ASSERT_TRUE(kWaits.WaitForThreads(2));
    EXPECT_TRUE(m_kSem.Leave());
    ASSERT_EQ(kFirst.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    ASSERT_EQ(kSecond.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(static_cast<int>(kFirst.get()) + static_cast<int>(kSecond.get()), 1);
    EXPECT_FALSE(m_kSem.Enter(0));
}

TEST_F(Qe_SemaphoreTest, TimedEnterWaitsOnTheMonotonicClock)
{
    CTimedWaitRecorder kWaits;
    ASSERT_TRUE(m_kSem.Enter(0));
    const timespec kBefore = MonotonicNow();
    double dElapsed = 0.0; // the time Enter took, measured on its own thread
    std::future<bool> kEnter = std::async(std::launch::async,
                                          [this, &dElapsed]
                                          {
                                              const auto kStart = std::chrono::steady_clock::now();
                                              const bool bEntered = m_kSem.Enter(30);
                                              dElapsed = ElapsedMs(kStart);
                                              return bEntered;
                                          });
    const bool bReturned = kEnter.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!bReturned)
    {
        m_kSem.Leave(); // a deadline on another clock lies decades away: end the wait
    }
    ASSERT_TRUE(bReturned);
    EXPECT_FALSE(kEnter.get());
    const timespec kAfter = MonotonicNow();

    // The deadline is 30 ms after the call on the monotonic clock (one on the realtime clock would lie
    // decades away from it)...
    const std::vector<CTimedWaitRecorder::Wait> akWaits = kWaits.Waits();
    ASSERT_FALSE(akWaits.empty());
    for (const CTimedWaitRecorder::Wait& kWait : akWaits)
    {
        EXPECT_GE(MsBetween(kBefore, kWait.kDeadline), 30.0);
        EXPECT_LE(MsBetween(kAfter, kWait.kDeadline), 30.0);
    }
    // ...and the condition variable measures it on that clock: the wait lasts until the deadline
    // (on the realtime clock it would have passed long ago, and the wait would end at once).
    EXPECT_GE(dElapsed, 29.9);
}

TEST_F(Qe_SemaphoreTest, GuardsACriticalSection)
{
    int iShared = 0; // deliberately not atomic
    const int kThreads = 4;
    const int kRounds = 2000;
    std::vector<std::thread> akThreads;
    for (int t = 0; t < kThreads; ++t)
    {
        akThreads.emplace_back(
            [this, &iShared]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    if (m_kSem.Enter(Qe_Semaphore::INFINITE_WAIT))
                    {
                        const int iRead = iShared;
                        iShared = iRead + 1;
                        m_kSem.Leave();
                    }
                }
            });
    }
    for (std::thread& kThread : akThreads)
    {
        kThread.join();
    }
    EXPECT_EQ(iShared, kThreads * kRounds);
}

TEST(Qe_SemaphoreLifecycle, UncreatedSemaphoreRefusesAndCreateHappensOnce)
{
    Qe_Semaphore kSem;
    EXPECT_FALSE(kSem.Enter(0));
    EXPECT_FALSE(kSem.Leave());
    EXPECT_TRUE(kSem.Create("Once"));
    EXPECT_TRUE(kSem.Enter(0));
    // A second Create must not reinitialise a held lock.
    EXPECT_FALSE(kSem.Create("Twice"));
    EXPECT_FALSE(kSem.Enter(0));
    EXPECT_TRUE(kSem.Leave());
}

TEST(Qe_SemaphoreLifecycle, RecordIsCountedAsTrackedMemory)
{
    const size_t uiAllocs = Qe_GetNumAllocs();
    const size_t uiUsed = Qe_GetUsedMemory();
    {
        Qe_Semaphore kSem;
        EXPECT_EQ(Qe_GetNumAllocs(), uiAllocs + 1);
        EXPECT_GT(Qe_GetUsedMemory(), uiUsed);
        ASSERT_TRUE(kSem.Create(nullptr));
    }
    EXPECT_EQ(Qe_GetNumAllocs(), uiAllocs);
    EXPECT_EQ(Qe_GetUsedMemory(), uiUsed);
}

TEST(Qe_SemaphoreDeadline, AddsTheTimeOutWithCarry)
{
    struct Case
    {
        time_t iSec;
        long iNsec;
        Qe_UInt uiMs;
        time_t iExpectSec;
        long iExpectNsec;
    };
    const Case akCases[] = {
        {10, 600000000L, 1500, 12, 100000000L},
        {10, 0, 0, 10, 0},
        {10, 999999999L, 1, 11, 999999L},
        {0, 400000000L, 600, 1, 0},
        {5, 1L, 999, 5, 999000001L},
        {0, 0, 0xFFFFFFFEu, 4294967, 294000000L},
    };
    for (const Case& kCase : akCases)
    {
        timespec kNow;
        kNow.tv_sec = kCase.iSec;
        kNow.tv_nsec = kCase.iNsec;
        const timespec kDeadline = Qe_SemaphoreDeadline(kNow, kCase.uiMs);
        EXPECT_EQ(kDeadline.tv_sec, kCase.iExpectSec) << kCase.uiMs;
        EXPECT_EQ(kDeadline.tv_nsec, kCase.iExpectNsec) << kCase.uiMs;
    }
}

} // namespace
