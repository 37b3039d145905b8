/*
 * Checks CGUIRange, an integer value kept inside a min..max span and snapped down onto a grid of
 * step-sized increments counted from the minimum. Each test builds a range through MakeRange,
 * changes it with a setter and reads back value, level, step or base. Level is the value's share
 * of the span, and a base at the maximum mirrors the stored value as min + max - value. The stream
 * tests write through a CScriptedStreamWriter, then read the recorded script back through a
 * CScriptedStreamReader holding that script while ReadFromStream runs.
 */
#include "core/GUIRange.h"
#include "base/GUIException.h"
#include "tests/core/ScriptedStream.h"

#include <gtest/gtest.h>

namespace
{
// Sets the range before the step size, so the step snaps against the final span.
CGUIRange MakeRange(Qe_Int iMin, Qe_Int iMax, Qe_UInt uiStep)
{
    CGUIRange kRange;
    kRange.SetRange(iMin, iMax);
    kRange.SetStepSize(uiStep);
    return kRange;
}
} // namespace

TEST(GUIRangeTest, Defaults)
{
    const CGUIRange kRange;
    EXPECT_EQ(kRange.GetMinValue(), 0);
    EXPECT_EQ(kRange.GetMaxValue(), 1);
    EXPECT_EQ(kRange.GetStepSize(), 1u);
    EXPECT_EQ(kRange.GetValue(), 0);
    EXPECT_EQ(kRange.GetLevel(), 0.0f);
    EXPECT_EQ(kRange.GetBase(), CGUIRange::BASE_AT_MINIMUM);
}

// Each case gives range, step, exemption flag, the value passed to SetValue and the value expected
// after clipping and snapping.
TEST(GUIRangeTest, SetValueClipsAndSnapsDown)
{
    struct Case
    {
        Qe_Int iMin, iMax;
        Qe_UInt uiStep;
        bool bExempt;
        Qe_Int iSet, iExpected;
    };
    // For 0..95 step 10, 95 is off the grid and snaps to 90 unless the maximum is exempt, and 94
    // still snaps to 90. For 5..95, 14 snaps to 5. For -50..50 step 20, 9 lands on the grid point
    // -10. Steps 0 and 1 leave 37 alone.
    const Case akCases[] = {
        {0, 100, 10, false, 37, 30},
        {0, 100, 10, false, 100, 100},
        {0, 100, 10, false, -5, 0},
        {0, 95, 10, false, 95, 90},
        {0, 95, 10, true, 95, 95},
        {0, 95, 10, true, 94, 90},
        {5, 95, 10, false, 14, 5},
        {-50, 50, 20, false, 9, -10},
        {0, 100, 0, false, 37, 37},
        {0, 100, 1, false, 37, 37},
        {0, 100, 10, false, 1000, 100},
        // The distance from the minimum exceeds the signed 32-bit range.
        {-2000000000, 2000000000, 1000000000, false, 1999999999, 1000000000},
    };
    // The last case has a distance 1999999999 - (-2000000000) = 3999999999, so snapping must not
    // use signed 32-bit arithmetic; three whole steps give -2000000000 + 3000000000 = 1000000000.
    for (const Case& kCase : akCases)
    {
        CGUIRange kRange = MakeRange(kCase.iMin, kCase.iMax, kCase.uiStep);
        kRange.SetMaximumLevelIsAlwaysValid(kCase.bExempt);
        kRange.SetValue(kCase.iSet);
        EXPECT_EQ(kRange.GetValue(), kCase.iExpected)
            << kCase.iMin << ".." << kCase.iMax << " step " << kCase.uiStep << " set " << kCase.iSet;
    }
}

TEST(GUIRangeTest, LevelFollowsValue)
{
    // 37 snaps to 30, so the level is 30 / 100.
    CGUIRange kRange = MakeRange(0, 100, 10);
    kRange.SetValue(37);
    EXPECT_FLOAT_EQ(kRange.GetLevel(), 0.3f);

    // A span of zero clips any value to 5 and reports level 0 instead of dividing by zero.
    CGUIRange kFlat = MakeRange(5, 5, 1);
    kFlat.SetValue(7);
    EXPECT_EQ(kFlat.GetValue(), 5);
    EXPECT_EQ(kFlat.GetLevel(), 0.0f);
}

TEST(GUIRangeTest, SetRangeTakesEitherOrderAndClipsWithoutSnapping)
{
    CGUIRange kRange = MakeRange(100, 0, 1);
    EXPECT_EQ(kRange.GetMinValue(), 0);
    EXPECT_EQ(kRange.GetMaxValue(), 100);

    // 77 stays at step 1; a step of 10 then snaps it to 70.
    kRange.SetValue(77);
    kRange.SetStepSize(10); // re-snaps: 70
    EXPECT_EQ(kRange.GetValue(), 70);
    kRange.SetRange(0, 65);
    EXPECT_EQ(kRange.GetValue(), 65); // clipped, not snapped
    EXPECT_FLOAT_EQ(kRange.GetLevel(), 1.0f);

    kRange.SetMinValue(-35);
    EXPECT_EQ(kRange.GetMinValue(), -35);
    // The level is (65 - -35) / (200 - -35) = 100 / 235.
    kRange.SetMaxValue(200);
    EXPECT_EQ(kRange.GetMaxValue(), 200);
    EXPECT_EQ(kRange.GetValue(), 65);
    EXPECT_FLOAT_EQ(kRange.GetLevel(), 100.0f / 235.0f);
}

TEST(GUIRangeTest, IncreaseAndDecreaseStayInside)
{
    // From 90 a step of 10 would reach 100, beyond 95, so Increase returns false and changes
    // nothing.
    CGUIRange kRange = MakeRange(0, 95, 10);
    kRange.SetValue(90);
    EXPECT_FALSE(kRange.Increase());
    EXPECT_EQ(kRange.GetValue(), 90);
    EXPECT_TRUE(kRange.Decrease());
    EXPECT_EQ(kRange.GetValue(), 80);

    CGUIRange kLow = MakeRange(0, 100, 10);
    kLow.SetValue(5);
    EXPECT_EQ(kLow.GetValue(), 0);
    EXPECT_FALSE(kLow.Decrease());
    EXPECT_TRUE(kLow.Increase());
    EXPECT_EQ(kLow.GetValue(), 10);

    // No overflow next to the limits of the integer range.
    CGUIRange kWide = MakeRange(-2147483647 - 1, 2147483647, 1);
    kWide.SetValue(2147483647);
    EXPECT_FALSE(kWide.Increase());
    kWide.SetValue(-2147483647 - 1);
    EXPECT_FALSE(kWide.Decrease());
}

TEST(GUIRangeTest, LevelSettersAndBase)
{
    CGUIRange kRange = MakeRange(0, 100, 1);
    // 150 percent is clipped to the maximum and a negative level to the minimum.
    kRange.SetLevelPercentage(150);
    EXPECT_EQ(kRange.GetValue(), 100);
    kRange.SetLevel(-0.5f);
    EXPECT_EQ(kRange.GetValue(), 0);
    kRange.SetLevel(0.42f);
    EXPECT_EQ(kRange.GetValue(), 42);

    CGUIRange kMirrored = MakeRange(0, 100, 1);
    // With the base at the maximum a level of 25 percent is stored as 100 - 25 = 75.
    kMirrored.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    kMirrored.SetLevelPercentage(25);
    EXPECT_EQ(kMirrored.GetValue(), 75);
}

TEST(GUIRangeTest, ChangingBaseMirrorsValueButKeepsLevel)
{
    CGUIRange kRange = MakeRange(0, 100, 1);
    kRange.SetValue(20);
    kRange.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_EQ(kRange.GetValue(), 80);
    EXPECT_FLOAT_EQ(kRange.GetLevel(), 0.2f);
    kRange.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_EQ(kRange.GetValue(), 80);
    kRange.SetBase(CGUIRange::BASE_AT_MINIMUM);
    EXPECT_EQ(kRange.GetValue(), 20);

    // Mirroring uses both ends: -10 + 30 - 0 = 20.
    CGUIRange kOffset = MakeRange(-10, 30, 1);
    kOffset.SetValue(0);
    kOffset.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_EQ(kOffset.GetValue(), 20);
}

TEST(GUIRangeTest, StepSizeFromSpan)
{
    // 10 percent of the span 200 gives step 20, and 57 snaps down to 40. 500 percent is capped at
    // the span, leaving only 0 on the grid. A negative level gives step 0.
    CGUIRange kRange = MakeRange(0, 200, 1);
    kRange.SetValue(57);
    kRange.SetStepSizeLevelPercentage(10);
    EXPECT_EQ(kRange.GetStepSize(), 20u);
    EXPECT_EQ(kRange.GetValue(), 40);
    kRange.SetStepSizeLevelPercentage(500);
    EXPECT_EQ(kRange.GetStepSize(), 200u);
    EXPECT_EQ(kRange.GetValue(), 0);
    kRange.SetStepSizeLevel(0.25f);
    EXPECT_EQ(kRange.GetStepSize(), 50u);
    kRange.SetStepSizeLevel(-1.0f);
    EXPECT_EQ(kRange.GetStepSize(), 0u);
}

TEST(GUIRangeStreamTest, WritesWithoutClassIDAndReadsThroughSetters)
{
    CGUIRange kRange = MakeRange(-10, 90, 5);
    kRange.SetMaximumLevelIsAlwaysValid(true);
    kRange.SetValue(33);
    kRange.SetBase(CGUIRange::BASE_AT_MAXIMUM);

    CScriptedStreamWriter kWriter;
    // 33 snaps to 30 on the grid -10, -5, ..., and the maximum base writes -10 + 90 - 30 = 50.
    kRange.WriteToStream(true);
    const Script_t kExpected = {ScriptItem::Int("ClassVersion", 1),
                                ScriptItem::Int("Base", 1),
                                ScriptItem::Bool("ExtremeLevelsAreAlwaysValid", true),
                                ScriptItem::Int("MinValue", -10),
                                ScriptItem::Int("MaxValue", 90),
                                ScriptItem::Int("StepSize", 5),
                                ScriptItem::Int("Value", 50)};
    EXPECT_EQ(kWriter.GetScript(), kExpected);

    CScriptedStreamReader kReader(kWriter.GetScript());
    CGUIRange kRead;
    kRead.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(kRead.GetBase(), CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_EQ(kRead.GetMinValue(), -10);
    EXPECT_EQ(kRead.GetMaxValue(), 90);
    EXPECT_EQ(kRead.GetStepSize(), 5u);
    EXPECT_EQ(kRead.GetValue(), 50);
    EXPECT_FLOAT_EQ(kRead.GetLevel(), 0.6f);

    // Read values are clipped and snapped like programmatic ones.
    CScriptedStreamReader kOdd({ScriptItem::Int("ClassVersion", 0), ScriptItem::Int("Base", 0),
                                ScriptItem::Bool("ExtremeLevelsAreAlwaysValid", false),
                                ScriptItem::Int("MinValue", 100), ScriptItem::Int("MaxValue", 0),
                                ScriptItem::Int("StepSize", 10), ScriptItem::Int("Value", 47)});
    CGUIRange kOddRange;
    kOddRange.ReadFromStream();
    EXPECT_EQ(kOddRange.GetMinValue(), 0);
    EXPECT_EQ(kOddRange.GetMaxValue(), 100);
    EXPECT_EQ(kOddRange.GetValue(), 40);
}

TEST(GUIRangeStreamTest, RefusesNewerVersion)
{
    // A script with version 2 makes the read throw before anything is assigned, so the range keeps
    // its maximum of 10.
    CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 2)});
    CGUIRange kRange = MakeRange(0, 10, 1);
    EXPECT_THROW(kRange.ReadFromStream(), CGUIStreamingException);
    EXPECT_EQ(kRange.GetMaxValue(), 10);
}
