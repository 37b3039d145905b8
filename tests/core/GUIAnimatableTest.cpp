/*
 * Tests the animation hooks every animatable inherits. Deleting one takes its callback out of the
 * shared timer, and the default DoAnimate, StartAnimation and StopAnimation only log a debug line
 * each. Nothing counts as animating until a callback is added.
 */
#include "tests/core/TraceRecorder.h"

#include "core/GUIAnimatable.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

namespace
{
class CPlainAnimatable : public CGUIAnimatable
{
};

class GUIAnimatableTest : public ::testing::Test
{
protected:
    // Deleting the timer after each test keeps callbacks registered here from reaching the next
    // test.
    void TearDown() override { CGUITimer::DeleteInstance(); }
};
} // namespace

TEST_F(GUIAnimatableTest, DestroyingAnAnimatableRemovesItsCallback)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    CPlainAnimatable* pkA = new CPlainAnimatable();
    CPlainAnimatable kB;
    rkTimer.AddAnimationCallback(0, pkA);
    rkTimer.AddAnimationCallback(0, &kB);
    EXPECT_TRUE(pkA->IsAnimating());
    delete pkA;
    EXPECT_FALSE(rkTimer.IsAnimating(pkA));
    EXPECT_TRUE(kB.IsAnimating());
    // The walk must not reach the destroyed object (the sanitizer would see it).
    rkTimer.Process();
}

TEST_F(GUIAnimatableTest, TheDefaultsOnlyLogAHint)
{
    CTraceRecorder kLog;
    CPlainAnimatable kA;
    kA.DoAnimate(1.0f);
    kA.StartAnimation();
    kA.StopAnimation();
    ASSERT_EQ(kLog.Lines().size(), 3u);
    EXPECT_EQ(kLog.Count("DEBUG:  GUIAnimatable's default DoAnimate() method has just been called. \n"), 1u);
    EXPECT_EQ(kLog.Count("default StartAnimation() method has just been called"), 1u);
    EXPECT_EQ(kLog.Count("default StopAnimation() method has just been called"), 1u);
}

TEST_F(GUIAnimatableTest, AnAnimatableWithoutCallbackIsNotAnimating)
{
    CPlainAnimatable kA;
    EXPECT_FALSE(kA.IsAnimating());
}
