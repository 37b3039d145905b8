// The rotation set-up: edge records, steps and end row for exact angles, the bilinear spread, the corners
// chosen per quadrant, clipping to the clip rows, and every refusal.
#include "tests/renderer/Vrel_RotTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace vrel_rot_test;

namespace
{
// Collects every output of one RotBlitCalc call. All fields start at zero, so a refused set-up
// still gives comparable values. Each side has room for up to three edge records, and iLeft and
// iRight are checked as the number of records each side uses. iEy is the row past the last one
// drawn, and au and av are the per-pixel source steps along a row.
struct SetupRecord
{
    bool bDraws = false;
    Vrel_RotBlitEdgeLeft aLeft[3] = {};
    Vrel_RotBlitEdgeRight aRight[3] = {};
    Qe_Int iLeft = 0, iRight = 0, iEy = 0;
    Qe_Fixed au = 0, av = 0;
};

// Passes the geometry fields in the order RotBlitCalc takes them; bDraws is false when the set-up
// refuses the blit.
SetupRecord Calc(const Vrel_Bitmap* pkDst, const Geometry& g, Qe_Flag ulFlags)
{
    SetupRecord s;
    s.bDraws = Vrel_RotBlitParam::RotBlitCalc(
        pkDst, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, g.vAngle, ulFlags, g.vStretchX,
        g.vStretchY, g.vRotPosX, g.vRotPosY, s.aLeft, s.aRight, s.iLeft, s.iRight, s.iEy, s.au, s.av);
    return s;
}

// One unit in 16.16 fixed point, the scale of the edges' sx, u and v and of their steps.
const Qe_Int kOne = 65536;

// Each test gets its own 64 x 64 A8 target, so a clip rectangle set in one test never reaches
// another.
class VrelRotSetup : public ::testing::Test
{
protected:
    ExactBitmap m_kTarget{Vrel::BM_ALPHA8, 64, 64};
};

TEST_F(VrelRotSetup, AngleZeroMapsEveryRowOntoItsTexelRow)
{
    // Rectangle 5 x 4 at (1, 2) onto (10, 20): one vertical edge per side, rows 20 to 23.
    const SetupRecord s = Calc(m_kTarget.get(), {5, 4, 1, 2, 10, 20, 0, 1, 1, 0, 0}, 0);
    ASSERT_TRUE(s.bDraws);
    ASSERT_EQ(1, s.iLeft);
    ASSERT_EQ(1, s.iRight);
    EXPECT_EQ(20, s.aLeft[0].y1);
    EXPECT_EQ(0, s.aLeft[0].dx);
    // The left edge starts at column 10 and the right one at 15 = 10 + width 5; iEy is 24 = 20 +
    // height 4, one past the last drawn row.
    EXPECT_EQ(10 * kOne, s.aLeft[0].sx);
    // v holds the source column (srcX 1) and u the source row. Per row u advances one texel (du)
    // while v stays put (dv 0); per pixel av advances one column.
    EXPECT_EQ(1 * kOne, s.aLeft[0].v);
    EXPECT_EQ(2 * kOne + 65535, s.aLeft[0].u) << "every row samples one unit above its lower boundary";
    EXPECT_EQ(0, s.aLeft[0].dv);
    EXPECT_EQ(kOne, s.aLeft[0].du);
    EXPECT_EQ(20, s.aRight[0].y1);
    EXPECT_EQ(0, s.aRight[0].dx);
    EXPECT_EQ(15 * kOne, s.aRight[0].sx);
    EXPECT_EQ(24, s.iEy);
    EXPECT_EQ(kOne, s.av);
    EXPECT_EQ(0, s.au);
}

TEST_F(VrelRotSetup, BilinearSpreadsTheRectangleOverTheSameFigure)
{
    // This is the same 5 x 4 blit with bilinear sampling. The step becomes (n - 1) / n texels so
    // that the last sample lands on the last texel: 4 * 65536 / 5 = 52428 across and 3 * 65536 / 4
    // = 49152 down.
    const SetupRecord s = Calc(m_kTarget.get(), {5, 4, 1, 2, 10, 20, 0, 1, 1, 0, 0}, kBilinear);
    ASSERT_TRUE(s.bDraws);
    EXPECT_EQ((4 * kOne) / 5, s.av) << "four texel steps over five pixels";
    EXPECT_EQ((3 * kOne) / 4, s.aLeft[0].du);
    // The 65535 row offset is scaled by the same ratio: 49152 * 65535 >> 16 = 49151, so u starts
    // at 2 * 65536 + 49151.
    EXPECT_EQ(2 * kOne + Qe_Fixed(Qe_Int64(3 * kOne / 4) * 65535 >> 16), s.aLeft[0].u);
    EXPECT_EQ(15 * kOne, s.aRight[0].sx) << "the figure keeps its size";
    EXPECT_EQ(24, s.iEy);
}

TEST_F(VrelRotSetup, RectanglesNarrowerThanTwoTexelsSampleNearest)
{
    // A rectangle 1 texel wide or high has no neighbour to mix with, so asking for bilinear must
    // give the same start and steps as nearest.
    for (const Geometry& g : {Geometry{1, 4, 0, 0, 10, 10, 0.3f, 2, 2, 0.5f, 0.5f},
                              Geometry{4, 1, 0, 0, 10, 10, 0.3f, 2, 2, 0.5f, 0.5f}})
    {
        const SetupRecord kNearest = Calc(m_kTarget.get(), g, 0);
        const SetupRecord kBilinearAsked = Calc(m_kTarget.get(), g, kBilinear);
        ASSERT_TRUE(kNearest.bDraws);
        ASSERT_TRUE(kBilinearAsked.bDraws);
        EXPECT_EQ(kNearest.av, kBilinearAsked.av);
        EXPECT_EQ(kNearest.au, kBilinearAsked.au);
        EXPECT_EQ(kNearest.aLeft[0].v, kBilinearAsked.aLeft[0].v);
        EXPECT_EQ(kNearest.aLeft[0].u, kBilinearAsked.aLeft[0].u);
        EXPECT_EQ(kNearest.aLeft[0].dv, kBilinearAsked.aLeft[0].dv);
        EXPECT_EQ(kNearest.aLeft[0].du, kBilinearAsked.aLeft[0].du);
    }
    // SamplingFlags drops kBilinear for a 1 x 5 rectangle and keeps it for 2 x 2.
    EXPECT_EQ(0u, Vrel_RotBlitParam::SamplingFlags(1, 5, kBilinear));
    EXPECT_EQ(kBilinear, Vrel_RotBlitParam::SamplingFlags(2, 2, kBilinear));
}

TEST_F(VrelRotSetup, TheFigureRunsFromTheRowOfItsTopCornerToTheRowOfItsBottomCorner)
{
    // Corners of a 20 x 10 rectangle turned about its top-left corner at (32.3, 30.6), one angle per
    // quadrant (and the exact right angles); no corner lies near a row boundary.
    for (float vDegrees : {0.0f, 30.0f, 90.0f, 120.0f, 180.0f, 210.0f, 270.0f, 300.0f})
    {
        const float vAngle = vDegrees * kPi / 180.0f;
        const SetupRecord s = Calc(m_kTarget.get(), {20, 10, 0, 0, 32.3f, 30.6f, vAngle, 1, 1, 0, 0}, 0);
        const double c = std::cos(double(vAngle)), sn = std::sin(double(vAngle));
        // These are the rows of the four turned corners: the origin, the far ends of the 20-pixel
        // top side and the 10-pixel left side, and the opposite corner. At 30 degrees they are
        // 30.6, 40.6, 39.26 and 49.26, so the edges start on row 30 and iEy is 49.
        const double ay[4] = {30.6, 30.6 + 20 * sn, 30.6 + 10 * c, 30.6 + 20 * sn + 10 * c};
        const double* pTop = std::min_element(ay, ay + 4);
        ASSERT_TRUE(s.bDraws) << vDegrees;
        EXPECT_EQ(int(std::floor(*pTop)), s.aRight[0].y1) << vDegrees;
        EXPECT_EQ(int(std::floor(*std::max_element(ay, ay + 4))), s.iEy) << vDegrees;
        // Both sides start on the top corner's row, and the left edge never lies right of the
        // right one.
        EXPECT_LE(s.aLeft[0].sx, s.aRight[0].sx) << vDegrees;
        EXPECT_EQ(s.aLeft[0].y1, s.aRight[0].y1) << vDegrees;
    }
}

TEST_F(VrelRotSetup, ClippedRowsStartOnTheClipRowWithWholeRowsSkipped)
{
    const Geometry g = {20, 12, 0, 0, 30.4f, 15.2f, 0.5f, 1.3f, 1.1f, 0.5f, 0.5f};
    const SetupRecord kFull = Calc(m_kTarget.get(), g, 0);
    m_kTarget->SetCliprect(0, 10, 63, 63);
    const SetupRecord kClipped = Calc(m_kTarget.get(), g, 0);
    ASSERT_TRUE(kFull.bDraws);
    ASSERT_TRUE(kClipped.bDraws);
    ASSERT_LT(kFull.aLeft[0].y1, 10);
    // Rows above the clip are skipped whole. Each edge's x, v and u must equal the unclipped start
    // plus its per-row step times the skipped rows, so clipping adds no rounding drift.
    const Qe_Int iSkipped = 10 - kFull.aLeft[0].y1;
    EXPECT_EQ(10, kClipped.aLeft[0].y1);
    EXPECT_EQ(kFull.aLeft[0].sx + kFull.aLeft[0].dx * iSkipped, kClipped.aLeft[0].sx);
    EXPECT_EQ(kFull.aLeft[0].v + kFull.aLeft[0].dv * iSkipped, kClipped.aLeft[0].v);
    EXPECT_EQ(kFull.aLeft[0].u + kFull.aLeft[0].du * iSkipped, kClipped.aLeft[0].u);
    EXPECT_EQ(10, kClipped.aRight[0].y1);
    // The right edge counts its skipped rows from its own y1.
    EXPECT_EQ(kFull.aRight[0].sx + kFull.aRight[0].dx * (10 - kFull.aRight[0].y1), kClipped.aRight[0].sx);
    EXPECT_EQ(kFull.iEy, kClipped.iEy);

    // The end row stops at the clip rectangle's last row.
    m_kTarget->SetCliprect(0, 0, 63, 20);
    // With the clip's last row at 20, iEy is 21, one past it, which keeps iEy an exclusive end.
    EXPECT_EQ(21, Calc(m_kTarget.get(), g, 0).iEy);
}

TEST_F(VrelRotSetup, ScaleFactorsBelowAHundredthAreRefused)
{
    // In 16.16, 0.01 is 655 and is refused, while 0.0101 is 661 and is drawn. Zero and negative
    // scales are refused as well.
    EXPECT_FALSE(Calc(m_kTarget.get(), {200, 200, 0, 0, 10, 10, 0, 0.01f, 1, 0, 0}, 0).bDraws) << "655/65536";
    EXPECT_TRUE(Calc(m_kTarget.get(), {200, 200, 0, 0, 10, 10, 0, 0.0101f, 1, 0, 0}, 0).bDraws)
        << "661/65536";
    EXPECT_FALSE(Calc(m_kTarget.get(), {20, 20, 0, 0, 10, 10, 0, 1, 0, 0, 0}, 0).bDraws);
    EXPECT_FALSE(Calc(m_kTarget.get(), {20, 20, 0, 0, 30, 10, 0, -1, 1, 0, 0}, 0).bDraws) << "mirrored";
}

TEST_F(VrelRotSetup, RefusesWhatHasNothingToDrawOrDoesNotFit)
{
    const float vNaN = std::numeric_limits<float>::quiet_NaN();
    const float vInf = std::numeric_limits<float>::infinity();
    // Clip rows 10 to 40 give the vertical cases a band to miss or to start beyond.
    m_kTarget->SetCliprect(0, 10, 63, 40);
    const NamedGeometry akCases[] = {
        {"width 0", {0, 4, 0, 0, 20, 20, 0.3f, 1, 1, 0, 0}},
        {"height 0", {4, 0, 0, 0, 20, 20, 0.3f, 1, 1, 0, 0}},
        {"figure above the clip rows", {4, 4, 0, 0, 20, 5, 0, 1, 1, 0, 0}},
        {"figure starting below the clip rows", {4, 4, 0, 0, 20, 41, 0, 1, 1, 0, 0}},
        {"width of 32767 texels", {32767, 4, 0, 0, 20, 20, 0, 0.02f, 1, 0, 0}},
        {"rectangle ending at 32767", {10, 4, 32757, 0, 20, 20, 0, 1, 1, 0, 0}},
        {"target point beyond 32767", {4, 4, 0, 0, 40000, 20, 0, 1, 1, 0, 0}},
        {"scale factor of 32767", {4, 4, 0, 0, 20, 20, 0, 32767, 1, 0, 0}},
        {"scaled width of 32767 pixels", {1000, 4, 0, 0, 20, 20, 0, 32.768f, 1, 0, 0}},
        {"corner beyond 32767", {1000, 4, 0, 0, 32000, 20, 0.0f, 1, 1, 0, 0}},
        {"rotation point beyond 32767", {4, 4, 0, 0, 20, 20, 0, 1, 1, 1e6f, 0}},
        {"angle not a number", {4, 4, 0, 0, 20, 20, vNaN, 1, 1, 0, 0}},
        {"infinite angle", {4, 4, 0, 0, 20, 20, vInf, 1, 1, 0, 0}},
        {"target point not a number", {4, 4, 0, 0, vNaN, 20, 0, 1, 1, 0, 0}},
        {"scale factor not a number", {4, 4, 0, 0, 20, 20, 0, 1, vNaN, 0, 0}},
    };
    for (const NamedGeometry& c : akCases)
    {
        // Every case must be refused under both samplings.
        for (Qe_Flag ulFlags : {Qe_Flag(0), kBilinear})
        {
            EXPECT_FALSE(Calc(m_kTarget.get(), c.g, ulFlags).bDraws) << c.pcName;
        }
    }
    // The figure of the second case ending right at the first clip row is not drawn; one row lower it is.
    EXPECT_FALSE(Calc(m_kTarget.get(), {4, 4, 0, 0, 20, 6, 0, 1, 1, 0, 0}, 0).bDraws);
    // From y 7 the rows 7 to 10 reach the first clip row. From y 40 the first row is the last clip
    // row, 40. Both are drawn.
    EXPECT_TRUE(Calc(m_kTarget.get(), {4, 4, 0, 0, 20, 7, 0, 1, 1, 0, 0}, 0).bDraws);
    EXPECT_TRUE(Calc(m_kTarget.get(), {4, 4, 0, 0, 20, 40, 0, 1, 1, 0, 0}, 0).bDraws);
}

TEST_F(VrelRotSetup, SidesWithinMillionthsOfARadianOfTheAxesStayUsable)
{
    // A sine or cosine of one 16.16 unit makes the slope of the sides along that axis 65536 pixels per
    // row; the records hold it saturated, and the figure is still set up.
    for (float vBase : {0.0f, kPi / 2, kPi, 3 * kPi / 2})
    {
        // Offsets of 2e-5 and 3e-5 radians give sines of about 1.3 and 2.0 units of 1/65536, on
        // both sides of each axis.
        for (float vOffset : {-3e-5f, -2e-5f, 2e-5f, 3e-5f})
        {
            const SetupRecord s =
                Calc(m_kTarget.get(), {30, 20, 0, 0, 32.5f, 32.5f, vBase + vOffset, 1, 1, 0.5f, 0.5f}, 0);
            EXPECT_TRUE(s.bDraws) << vBase << " " << vOffset;
            // Whatever the base angle, the nearly axis-aligned figure spans at least 19 rows, so
            // the saturated slope does not collapse it.
            EXPECT_GE(s.iEy - s.aRight[0].y1, 19) << vBase << " " << vOffset;
        }
    }
}
} // namespace
