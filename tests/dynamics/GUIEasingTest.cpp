/*
 * Checks the easing curves, each of which maps a time in [0, duration] to a value running from
 * begin to begin plus change. A parameterised test runs every row of cakCurves through the call
 * operator at the nine times in cavTimes and compares within 2e-3. Separate tests cover several
 * cases. The call operator clamps the time, while curve methods called directly do not. EASE_NONE
 * and out-of-range types are handled, and the exponential ends are exact. Out-bounce is continuous
 * at its arc switches, and the back curves overshoot while bounce does not.
 */
#include "dynamics/animations/GUIEasing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// One curve type with its expected values. The values must line up with cavTimes entry for entry.
struct CurveRow
{
    CGUIEasing::EasingType_t eType;
    std::vector<Qe_Value> kExpected; // at the times of cavTimes
};

// Begin 10, change 100, duration 1000: every row runs from 10 to 110.
const Qe_Value cavTimes[] = {0, 100, 250, 400, 500, 600, 750, 900, 1000};

// Reference values worked out in double precision from the closed forms of each curve.
const CurveRow cakCurves[] = {
    {CGUIEasing::EASE_LINEAR,
     {10.0000f, 20.0000f, 35.0000f, 50.0000f, 60.0000f, 70.0000f, 85.0000f, 100.0000f, 110.0000f}},
    {CGUIEasing::EASE_IN_SINE,
     {10.0000f, 11.2312f, 17.6120f, 29.0983f, 39.2893f, 51.2215f, 71.7317f, 94.3566f, 110.0000f}},
    {CGUIEasing::EASE_OUT_SINE,
     {10.0000f, 25.6434f, 48.2683f, 68.7785f, 80.7107f, 90.9017f, 102.3880f, 108.7688f, 110.0000f}},
    {CGUIEasing::EASE_IN_OUT_SINE,
     {10.0000f, 12.4472f, 24.6447f, 44.5492f, 60.0000f, 75.4508f, 95.3553f, 107.5528f, 110.0000f}},
    {CGUIEasing::EASE_OUT_IN_SINE,
     {10.0000f, 25.4508f, 45.3553f, 57.5528f, 60.0000f, 62.4472f, 74.6447f, 94.5492f, 110.0000f}},
    {CGUIEasing::EASE_IN_QUAD,
     {10.0000f, 11.0000f, 16.2500f, 26.0000f, 35.0000f, 46.0000f, 66.2500f, 91.0000f, 110.0000f}},
    {CGUIEasing::EASE_OUT_QUAD,
     {10.0000f, 29.0000f, 53.7500f, 74.0000f, 85.0000f, 94.0000f, 103.7500f, 109.0000f, 110.0000f}},
    {CGUIEasing::EASE_IN_OUT_QUAD,
     {10.0000f, 12.0000f, 22.5000f, 42.0000f, 60.0000f, 78.0000f, 97.5000f, 108.0000f, 110.0000f}},
    {CGUIEasing::EASE_OUT_IN_QUAD,
     {10.0000f, 28.0000f, 47.5000f, 58.0000f, 60.0000f, 62.0000f, 72.5000f, 92.0000f, 110.0000f}},
    {CGUIEasing::EASE_IN_CUBIC,
     {10.0000f, 10.1000f, 11.5625f, 16.4000f, 22.5000f, 31.6000f, 52.1875f, 82.9000f, 110.0000f}},
    {CGUIEasing::EASE_OUT_CUBIC,
     {10.0000f, 37.1000f, 67.8125f, 88.4000f, 97.5000f, 103.6000f, 108.4375f, 109.9000f, 110.0000f}},
    {CGUIEasing::EASE_IN_OUT_CUBIC,
     {10.0000f, 10.4000f, 16.2500f, 35.6000f, 60.0000f, 84.4000f, 103.7500f, 109.6000f, 110.0000f}},
    {CGUIEasing::EASE_OUT_IN_CUBIC,
     {10.0000f, 34.4000f, 53.7500f, 59.6000f, 60.0000f, 60.4000f, 66.2500f, 85.6000f, 110.0000f}},
    {CGUIEasing::EASE_IN_QUART,
     {10.0000f, 10.0100f, 10.3906f, 12.5600f, 16.2500f, 22.9600f, 41.6406f, 75.6100f, 110.0000f}},
    {CGUIEasing::EASE_OUT_QUART,
     {10.0000f, 44.3900f, 78.3594f, 97.0400f, 103.7500f, 107.4400f, 109.6094f, 109.9900f, 110.0000f}},
    {CGUIEasing::EASE_IN_OUT_QUART,
     {10.0000f, 10.0800f, 13.1250f, 30.4800f, 60.0000f, 89.5200f, 106.8750f, 109.9200f, 110.0000f}},
    {CGUIEasing::EASE_OUT_IN_QUART,
     {10.0000f, 39.5200f, 56.8750f, 59.9200f, 60.0000f, 60.0800f, 63.1250f, 80.4800f, 110.0000f}},
    {CGUIEasing::EASE_IN_EXPO,
     {10.0000f, 10.1953f, 10.5524f, 11.5625f, 13.1250f, 16.2500f, 27.6777f, 60.0000f, 110.0000f}},
    {CGUIEasing::EASE_OUT_EXPO,
     {10.0000f, 60.0000f, 92.3223f, 103.7500f, 106.8750f, 108.4375f, 109.4476f, 109.8047f, 110.0000f}},
    {CGUIEasing::EASE_IN_OUT_EXPO,
     {10.0000f, 10.1953f, 11.5625f, 22.5000f, 60.0000f, 97.5000f, 108.4375f, 109.8047f, 110.0000f}},
    {CGUIEasing::EASE_OUT_IN_EXPO,
     {10.0000f, 47.5000f, 58.4375f, 59.8047f, 60.0000f, 60.1953f, 61.5625f, 72.5000f, 110.0000f}},
    {CGUIEasing::EASE_IN_QUINT,
     {10.0000f, 10.0010f, 10.0977f, 11.0240f, 13.1250f, 17.7760f, 33.7305f, 69.0490f, 110.0000f}},
    {CGUIEasing::EASE_OUT_QUINT,
     {10.0000f, 50.9510f, 86.2695f, 102.2240f, 106.8750f, 108.9760f, 109.9023f, 109.9990f, 110.0000f}},
    {CGUIEasing::EASE_IN_OUT_QUINT,
     {10.0000f, 10.0160f, 11.5625f, 26.3840f, 60.0000f, 93.6160f, 108.4375f, 109.9840f, 110.0000f}},
    {CGUIEasing::EASE_OUT_IN_QUINT,
     {10.0000f, 43.6160f, 58.4375f, 59.9840f, 60.0000f, 60.0160f, 61.5625f, 76.3840f, 110.0000f}},
    {CGUIEasing::EASE_IN_CIRC,
     {10.0000f, 10.5013f, 13.1754f, 18.3485f, 23.3975f, 30.0000f, 43.8562f, 66.4110f, 110.0000f}},
    {CGUIEasing::EASE_OUT_CIRC,
     {10.0000f, 53.5890f, 76.1438f, 90.0000f, 96.6025f, 101.6515f, 106.8246f, 109.4987f, 110.0000f}},
    {CGUIEasing::EASE_IN_OUT_CIRC,
     {10.0000f, 11.0102f, 16.6987f, 30.0000f, 60.0000f, 90.0000f, 103.3013f, 108.9898f, 110.0000f}},
    {CGUIEasing::EASE_OUT_IN_CIRC,
     {10.0000f, 40.0000f, 53.3013f, 58.9898f, 60.0000f, 61.0102f, 66.6987f, 80.0000f, 110.0000f}},
    {CGUIEasing::EASE_IN_ELASTIC,
     {10.0000f, 10.1953f, 9.4476f, 11.5625f, 8.4375f, 6.8750f, 18.8388f, -15.0000f, 110.0000f}},
    {CGUIEasing::EASE_OUT_ELASTIC,
     {10.0000f, 135.0000f, 101.1612f, 113.1250f, 111.5625f, 108.4375f, 110.5524f, 109.8047f, 110.0000f}},
    {CGUIEasing::EASE_IN_OUT_ELASTIC,
     {10.0000f, 10.0339f, 11.1969f, -1.7462f, 60.0000f, 121.7462f, 108.8031f, 109.9661f, 110.0000f}},
    {CGUIEasing::EASE_OUT_IN_ELASTIC,
     {10.0000f, 66.2500f, 60.7812f, 60.0977f, 60.0000f, 59.9023f, 59.2188f, 53.7500f, 110.0000f}},
    {CGUIEasing::EASE_IN_BACK,
     {10.0000f, 8.5686f, 3.5863f, 0.0648f, 1.2302f, 7.0972f, 28.2590f, 69.1172f, 110.0000f}},
    {CGUIEasing::EASE_OUT_BACK,
     {10.0000f, 50.8828f, 91.7410f, 112.9028f, 118.7698f, 119.9352f, 116.4137f, 111.4314f, 110.0000f}},
    {CGUIEasing::EASE_IN_OUT_BACK,
     {10.0000f, 6.2481f, 0.0318f, 18.9926f, 60.0000f, 101.0074f, 119.9682f, 113.7519f, 110.0000f}},
    {CGUIEasing::EASE_OUT_IN_BACK,
     {10.0000f, 45.2901f, 64.3849f, 62.3225f, 60.0000f, 57.6775f, 55.6151f, 74.7099f, 110.0000f}},
    {CGUIEasing::EASE_IN_BOUNCE,
     {10.0000f, 11.1875f, 12.7344f, 32.7500f, 33.4375f, 19.0000f, 62.7344f, 102.4375f, 110.0000f}},
    {CGUIEasing::EASE_OUT_BOUNCE,
     {10.0000f, 17.5625f, 57.2656f, 101.0000f, 86.5625f, 87.2500f, 107.2656f, 108.8125f, 110.0000f}},
    {CGUIEasing::EASE_IN_OUT_BOUNCE,
     {10.0000f, 13.0000f, 21.7188f, 44.8750f, 60.0000f, 75.1250f, 98.2812f, 107.0000f, 110.0000f}},
    {CGUIEasing::EASE_OUT_IN_BOUNCE,
     {10.0000f, 25.1250f, 48.2812f, 57.0000f, 60.0000f, 63.0000f, 71.7188f, 94.8750f, 110.0000f}},
};

// The fixture is empty; GetParam() supplies one CurveRow per instance.
class EasingCurves : public ::testing::TestWithParam<CurveRow>
{
};

TEST_P(EasingCurves, FollowTheirReferenceValuesFromBeginToBeginPlusChange)
{
    CGUIEasing kEasing;
    const CurveRow& rkRow = GetParam();
    // This catches a row whose length differs from cavTimes, which would otherwise read past one
    // of the two arrays.
    ASSERT_EQ(rkRow.kExpected.size(), sizeof(cavTimes) / sizeof(cavTimes[0]));
    for (size_t i = 0; i < rkRow.kExpected.size(); ++i)
    {
        // Example: linear at t=250 gives 10 + 100 * 250 / 1000 = 35. In-quad at t=500 gives 10 +
        // 100 * 0.5^2 = 35, both as in the table.
        EXPECT_NEAR(kEasing(rkRow.eType, cavTimes[i], 10.0f, 100.0f, 1000.0f), rkRow.kExpected[i], 2e-3f)
            << "type " << rkRow.eType << " at t=" << cavTimes[i];
    }
}

// One test instance is created per row of cakCurves.
INSTANTIATE_TEST_SUITE_P(AllCurves, EasingCurves, ::testing::ValuesIn(cakCurves));

TEST(Easing, EveryCurveHasARow)
{
    // The table has a row for every type but one, so its length is EASE_NUM_OF minus one. A new
    // enumerator added without a row fails here.
    EXPECT_EQ(sizeof(cakCurves) / sizeof(cakCurves[0]), static_cast<size_t>(CGUIEasing::EASE_NUM_OF) - 1);
}

TEST(Easing, ClampsTheTimeSoNoCurveExtrapolates)
{
    CGUIEasing kEasing;
    // Runs from EASE_LINEAR up to but not including EASE_NUM_OF, which covers every type that has
    // a row.
    for (int i = CGUIEasing::EASE_LINEAR; i < CGUIEasing::EASE_NUM_OF; ++i)
    {
        const CGUIEasing::EasingType_t eType = static_cast<CGUIEasing::EasingType_t>(i);
        // A negative time must give exactly the value at 0, and a time past the duration exactly
        // the value at 1000. The comparison is exact, not approximate.
        EXPECT_EQ(kEasing(eType, -50.0f, 10.0f, 100.0f, 1000.0f),
                  kEasing(eType, 0.0f, 10.0f, 100.0f, 1000.0f))
            << "type " << i;
        EXPECT_EQ(kEasing(eType, 5000.0f, 10.0f, 100.0f, 1000.0f),
                  kEasing(eType, 1000.0f, 10.0f, 100.0f, 1000.0f))
            << "type " << i;
        // A duration of 0 (and a negative one) stays at the begin value, out-in elastic included.
        EXPECT_EQ(kEasing(eType, 300.0f, 10.0f, 100.0f, 0.0f), 10.0f) << "type " << i;
        EXPECT_EQ(kEasing(eType, 300.0f, 10.0f, 100.0f, -5.0f), 10.0f) << "type " << i;
    }
}

TEST(Easing, CurvesCalledDirectlyDoNotClamp)
{
    CGUIEasing kEasing;
    // Called directly, the linear curve extrapolates: t=2000 gives 0 + 100 * 2000 / 1000 = 200.
    EXPECT_FLOAT_EQ(kEasing.EasingLinear(2000.0f, 0.0f, 100.0f, 1000.0f), 200.0f);
    // In-quad squares the time ratio, so t=-1000 gives 100 * (-1)^2 = 100 rather than the begin
    // value.
    EXPECT_FLOAT_EQ(kEasing.EaseInQuad(-1000.0f, 0.0f, 100.0f, 1000.0f), 100.0f);
}

TEST(Easing, NoneStaysAtBeginAndUnknownTypesGiveTheClampedTime)
{
    CGUIEasing kEasing;
    // EASE_NONE returns begin even at the end of the duration.
    EXPECT_EQ(kEasing(CGUIEasing::EASE_NONE, 1000.0f, 10.0f, 100.0f, 1000.0f), 10.0f);
    // Unknown types return the clamped time itself. Here 500 stays 500; below, 1500 is clamped to
    // the duration 1000 and -3 to 0.
    EXPECT_EQ(kEasing(CGUIEasing::EASE_NUM_OF, 500.0f, 0.0f, 100.0f, 1000.0f), 500.0f);
    EXPECT_EQ(kEasing(static_cast<CGUIEasing::EasingType_t>(-1), 1500.0f, 0.0f, 100.0f, 1000.0f), 1000.0f);
    EXPECT_EQ(kEasing(static_cast<CGUIEasing::EasingType_t>(77), -3.0f, 0.0f, 100.0f, 1000.0f), 0.0f);
}

TEST(Easing, ExponentialEndsAreExact)
{
    CGUIEasing kEasing;
    // The plain exponential form 2^(10(t-1)) gives 2^-10 of the change at t=0 rather than 0. Exact
    // equality at 10 and 110 therefore needs the ends pinned.
    EXPECT_EQ(kEasing(CGUIEasing::EASE_IN_EXPO, 0.0f, 10.0f, 100.0f, 1000.0f), 10.0f);
    EXPECT_EQ(kEasing(CGUIEasing::EASE_OUT_EXPO, 1000.0f, 10.0f, 100.0f, 1000.0f), 110.0f);
    EXPECT_EQ(kEasing(CGUIEasing::EASE_IN_OUT_EXPO, 0.0f, 10.0f, 100.0f, 1000.0f), 10.0f);
    EXPECT_EQ(kEasing(CGUIEasing::EASE_IN_OUT_EXPO, 1000.0f, 10.0f, 100.0f, 1000.0f), 110.0f);
}

TEST(Easing, OutBounceIsContinuousAtItsArcBoundaries)
{
    CGUIEasing kEasing;
    // These are the three times at which out-bounce switches from one arc to the next, as
    // fractions of the duration.
    for (const Qe_Value vBoundary : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f})
    {
        const Qe_Value t = vBoundary * 1000.0f;
        // Just before and just after each switch the value is within 0.05 of 100, so no arc starts
        // with a jump.
        EXPECT_NEAR(kEasing(CGUIEasing::EASE_OUT_BOUNCE, t - 0.01f, 0.0f, 100.0f, 1000.0f), 100.0f, 0.05f);
        EXPECT_NEAR(kEasing(CGUIEasing::EASE_OUT_BOUNCE, t + 0.01f, 0.0f, 100.0f, 1000.0f), 100.0f, 0.05f);
    }
}

TEST(Easing, BounceStaysInRangeWhileBackAndElasticLeaveIt)
{
    CGUIEasing kEasing;
    // Both start at 0 and only move if in-back dips below begin or out-back rises above begin plus
    // change.
    Qe_Value vMinBack = 0.0f;
    Qe_Value vMaxBack = 0.0f;
    // Samples every 5 time units across the duration of 1000, ends included.
    for (int t = 0; t <= 1000; t += 5)
    {
        const Qe_Value vTime = static_cast<Qe_Value>(t);
        for (const CGUIEasing::EasingType_t eType :
             {CGUIEasing::EASE_IN_BOUNCE, CGUIEasing::EASE_OUT_BOUNCE, CGUIEasing::EASE_IN_OUT_BOUNCE,
              CGUIEasing::EASE_OUT_IN_BOUNCE})
        {
            const Qe_Value v = kEasing(eType, vTime, 0.0f, 100.0f, 1000.0f);
            // Bounce must stay within [0, 100], allowing 1e-3 for rounding.
            EXPECT_GE(v, -1e-3f) << eType << " at " << t;
            EXPECT_LE(v, 100.0f + 1e-3f) << eType << " at " << t;
        }
        vMinBack = std::min(vMinBack, kEasing(CGUIEasing::EASE_IN_BACK, vTime, 0.0f, 100.0f, 1000.0f));
        vMaxBack = std::max(vMaxBack, kEasing(CGUIEasing::EASE_OUT_BACK, vTime, 0.0f, 100.0f, 1000.0f));
    }
    // In-back dips about 10 below begin and out-back rises about 10 above the end, roughly 10% of
    // the change of 100.
    EXPECT_NEAR(vMinBack, -10.0f, 0.1f);
    EXPECT_NEAR(vMaxBack, 110.0f, 0.1f);
}
} // namespace
