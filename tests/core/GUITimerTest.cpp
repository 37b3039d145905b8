/*
 * Tests CGUITimer, the registry of animation callbacks reached through CGUIComponentManager.
 * CTestClock supplies the millisecond time, starting at 1000, so each test sets or advances the
 * time and then calls Process by hand. CLoggingAnimatable writes its name into a shared log and
 * keeps every value passed to DoAnimate; an optional hook lets a callback change the registry
 * during a pass. The tests fix the calling order (newest first), how rest time counts down and
 * sets GetIdleTime, the meaning of interval zero, changes made during a walk, exceptions, clock
 * wrap, and deleting the timer.
 */
#include "tests/core/TreeFixture.h"

#include "core/GUIAnimatable.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Records its calls into a log shared by several animatables, so tests see the order.
class CLoggingAnimatable : public CGUIAnimatable
{
public:
    CLoggingAnimatable(const std::string& kName, std::vector<std::string>& rkLog)
        : m_kName(kName), m_rkLog(rkLog)
    {
    }

    // The name and value are recorded before the hook runs, so a hook that throws still leaves its
    // call in the log.
    void DoAnimate(const Qe_Value& vTimes) override
    {
        m_rkLog.push_back(m_kName);
        m_avTimes.push_back(vTimes);
        if (m_fnOnAnimate)
        {
            m_fnOnAnimate();
        }
    }

    std::string m_kName;
    std::vector<std::string>& m_rkLog;
    std::vector<Qe_Value> m_avTimes;
    std::function<void()> m_fnOnAnimate;
};

class GUITimerTest : public ::testing::Test
{
protected:
    // Deleting the timer after each test means the next test starts with no callbacks pointing at
    // animatables that no longer exist.
    void TearDown() override { CGUITimer::DeleteInstance(); }

    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

    CTestClock m_kClock{1000};
    std::vector<std::string> m_kLog;
};
} // namespace

TEST_F(GUITimerTest, WithoutCallbacksTheIdleTimeIsTheMaximumAndProcessDoesNothing)
{
    // With nothing registered, the idle time is 1000 ms both before and after Process.
    EXPECT_EQ(Timer().GetIdleTime(), 1000u);
    Timer().Process();
    EXPECT_EQ(Timer().GetIdleTime(), 1000u);
}

TEST_F(GUITimerTest, TheTimeIsTheInjectedMillisecondClock)
{
    m_kClock.SetMs(123456);
    EXPECT_EQ(Timer().GetTime(), 123456u);
}

// Registered with 100 ms at 1000 and processed at 1040, 1090 and 1130: the rest time counts down
// 60, 10, then the callback is due 30 ms late and gets (100 - 10 + 40) / 100.
TEST_F(GUITimerTest, ACallbackIsDueWhenItsRestTimeRunsOutAndGetsTheElapsedIntervals)
{
    CLoggingAnimatable kA("a", m_kLog);
    m_kClock.SetMs(1000);
    Timer().AddAnimationCallback(100, &kA);

    m_kClock.SetMs(1040);
    Timer().Process();
    EXPECT_TRUE(kA.m_avTimes.empty());
    // 40 ms of the 100 have passed, so the timer may idle 60 ms.
    EXPECT_EQ(Timer().GetIdleTime(), 60u);

    m_kClock.SetMs(1090);
    Timer().Process();
    EXPECT_TRUE(kA.m_avTimes.empty());
    EXPECT_EQ(Timer().GetIdleTime(), 10u);

    m_kClock.SetMs(1130);
    Timer().Process();
    ASSERT_EQ(kA.m_avTimes.size(), 1u);
    EXPECT_FLOAT_EQ(kA.m_avTimes[0], 1.3f);
    // The next call is one full interval later; lateness is not carried over.
    EXPECT_EQ(Timer().GetIdleTime(), 100u);

    m_kClock.SetMs(1230);
    Timer().Process();
    ASSERT_EQ(kA.m_avTimes.size(), 2u);
    // 1230 is exactly one interval after 1130, so the value is 1.0.
    EXPECT_FLOAT_EQ(kA.m_avTimes[1], 1.0f);
}

TEST_F(GUITimerTest, ACallbackOnTimeGetsExactlyOne)
{
    CLoggingAnimatable kA("a", m_kLog);
    Timer().AddAnimationCallback(50, &kA);
    m_kClock.AdvanceMs(50);
    Timer().Process();
    ASSERT_EQ(kA.m_avTimes.size(), 1u);
    EXPECT_EQ(kA.m_avTimes[0], 1.0f);
}

TEST_F(GUITimerTest, IntervalZeroIsCalledOnEveryPassWithMinusOneAndKeepsTheIdleTimeAtZero)
{
    CLoggingAnimatable kA("a", m_kLog);
    CLoggingAnimatable kB("b", m_kLog);
    Timer().AddAnimationCallback(500, &kB);
    // One interval-zero callback is enough to keep the idle time at 0, even with another callback
    // waiting 500 ms.
    Timer().AddAnimationCallback(0, &kA);
    EXPECT_EQ(Timer().GetIdleTime(), 0u);
    Timer().Process();
    Timer().Process();
    EXPECT_EQ(kA.m_avTimes, (std::vector<Qe_Value>{-1.0f, -1.0f}));
    EXPECT_TRUE(kB.m_avTimes.empty());
    EXPECT_EQ(Timer().GetIdleTime(), 0u);
}

TEST_F(GUITimerTest, TheNewestRegistrationIsCalledFirst)
{
    CLoggingAnimatable kA("a", m_kLog);
    CLoggingAnimatable kB("b", m_kLog);
    CLoggingAnimatable kC("c", m_kLog);
    Timer().AddAnimationCallback(10, &kA);
    Timer().AddAnimationCallback(10, &kB);
    Timer().AddAnimationCallback(10, &kC);
    m_kClock.AdvanceMs(10);
    Timer().Process();
    // All three are due together and are called in reverse order of registration.
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(GUITimerTest, ReRegisteringRestartsTheCountdownInPlaceWithoutASecondEntry)
{
    CLoggingAnimatable kA("a", m_kLog);
    CLoggingAnimatable kB("b", m_kLog);
    Timer().AddAnimationCallback(100, &kA);
    Timer().AddAnimationCallback(100, &kB);
    m_kClock.AdvanceMs(60);
    // At 1060 a is registered again with 30 ms; at 1100, 40 ms later, it is due with 40 / 30, and
    // b with its full 100.
    Timer().AddAnimationCallback(30, &kA);

    // a keeps its place behind b, and its countdown restarted at 30 ms.
    m_kClock.AdvanceMs(40);
    Timer().Process();
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"b", "a"}));
    EXPECT_FLOAT_EQ(kA.m_avTimes[0], 40.0f / 30.0f);

    // One entry only: removing it once leaves the object without callback.
    Timer().RemoveAnimationCallback(&kA);
    EXPECT_FALSE(Timer().IsAnimating(&kA));
    EXPECT_TRUE(Timer().IsAnimating(&kB));
}

TEST_F(GUITimerTest, ACallbackThatRemovesItselfDoesNotDisturbTheWalk)
{
    CLoggingAnimatable kA("a", m_kLog);
    CLoggingAnimatable kB("b", m_kLog);
    CLoggingAnimatable kC("c", m_kLog);
    Timer().AddAnimationCallback(0, &kA);
    Timer().AddAnimationCallback(0, &kB);
    Timer().AddAnimationCallback(0, &kC);
    // b removes itself while being called; the first pass still reaches a, and the second pass
    // skips b.
    kB.m_fnOnAnimate = [&]() { Timer().RemoveAnimationCallback(&kB); };
    Timer().Process();
    Timer().Process();
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"c", "b", "a", "c", "a"}));
}

TEST_F(GUITimerTest, ACallbackThatRemovesTheNextOneSkipsIt)
{
    CLoggingAnimatable kA("a", m_kLog);
    CLoggingAnimatable kB("b", m_kLog);
    Timer().AddAnimationCallback(0, &kA);
    Timer().AddAnimationCallback(0, &kB);
    // b is newest and so called first; it removes a before a is reached, so a is never called.
    kB.m_fnOnAnimate = [&]() { Timer().RemoveAnimationCallback(&kA); };
    Timer().Process();
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"b"}));
}

TEST_F(GUITimerTest, ACallbackAddedDuringTheWalkIsFirstCalledInTheNextPass)
{
    CLoggingAnimatable kA("a", m_kLog);
    CLoggingAnimatable kNew("new", m_kLog);
    Timer().AddAnimationCallback(0, &kA);
    // The new entry is not called in the pass that added it; in the next pass it comes before a,
    // since the newest comes first.
    kA.m_fnOnAnimate = [&]() { Timer().AddAnimationCallback(0, &kNew); };
    Timer().Process();
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"a"}));
    Timer().Process();
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"a", "new", "a"}));
}

TEST_F(GUITimerTest, RemovingAnObjectWithoutCallbackDoesNothing)
{
    CLoggingAnimatable kA("a", m_kLog);
    CLoggingAnimatable kB("b", m_kLog);
    Timer().AddAnimationCallback(0, &kA);
    Timer().RemoveAnimationCallback(&kB);
    // Removing an object with no callback, or null, leaves the other registrations untouched.
    Timer().RemoveAnimationCallback(nullptr);
    EXPECT_TRUE(Timer().IsAnimating(&kA));
}

TEST_F(GUITimerTest, AnExceptionFromACallbackLeavesProcessBeforeTheRemainingCallbacks)
{
    CLoggingAnimatable kA("a", m_kLog);
    CLoggingAnimatable kB("b", m_kLog);
    Timer().AddAnimationCallback(0, &kA);
    Timer().AddAnimationCallback(0, &kB);
    // b is called first and throws, so Process ends before a.
    kB.m_fnOnAnimate = []() { throw 7; };
    EXPECT_THROW(Timer().Process(), int);
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"b"}));
}

TEST_F(GUITimerTest, TheMillisecondClockMayWrap)
{
    CLoggingAnimatable kA("a", m_kLog);
    // 0xFFFFFFF0 is 16 ms before the 32-bit clock wraps, so 0x40 (64) is 80 ms later, leaving 20
    // ms.
    m_kClock.SetMs(0xFFFFFFF0u);
    Timer().AddAnimationCallback(100, &kA);
    m_kClock.SetMs(0x40u); // 80 ms later
    Timer().Process();
    EXPECT_TRUE(kA.m_avTimes.empty());
    EXPECT_EQ(Timer().GetIdleTime(), 20u);
    m_kClock.SetMs(0x54u); // 100 ms after registration
    Timer().Process();
    ASSERT_EQ(kA.m_avTimes.size(), 1u);
    EXPECT_EQ(kA.m_avTimes[0], 1.0f);
}

TEST_F(GUITimerTest, DeletingTheTimerEmptiesItsRegistrySlot)
{
    CLoggingAnimatable kA("a", m_kLog);
    Timer().AddAnimationCallback(10, &kA);
    // DeleteInstance empties the manager's timer slot; the next Timer() call gets a new timer.
    CGUITimer::DeleteInstance();
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasTimer());
    // A new timer starts without the old callbacks.
    EXPECT_FALSE(Timer().IsAnimating(&kA));
}
