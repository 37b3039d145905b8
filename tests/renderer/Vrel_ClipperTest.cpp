// The clipper: lines against the region (with widening and the overflow test), polygons against the
// region through the polygon scratch buffers, and depth clipping of segments and polylines.
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_Clipper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Reads the region corners the line operations use.
class ClipperProbe : public Vrel_Clipper
{
public:
    // Returns one of the four static region corners that the line clipper reads. As the next test
    // shows, index 0 is (min x, max y), 1 is (max x, max y), 2 is (min x, min y) and 3 is (max x,
    // min y).
    static Vrel_Vector2 Corner(int i) { return m_akRegion[i]; }
};

// The region and the overflow margin are static settings of Vrel_Clipper, so every test starts
// from the same 0..9 region with no margin, whatever an earlier test left behind.
class ClipperTest : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        // Pixels 0 to 9 inclusive. The line clipper's far edges lie at 9 + 1 - 0.0001 = 9.9999, so
        // the whole of the last pixel stays inside.
        Vrel_Clipper::InitRegionV(0.0f, 0.0f, 9.0f, 9.0f, 0.0001f);
        // Clears any margin a previous test set, so that plain ClipLine calls are not flagged by
        // the overflow test.
        Vrel_Clipper::SetOverFlowMargin(0.0f);
    }
};
} // namespace

TEST_F(ClipperTest, RegionCornersCoverThePixelEdgesOfTheInclusiveBounds)
{
    // The far edge of the inclusive maximum pixel 9, less the epsilon.
    const float vMax = 9.0f + 1.0f - 0.0001f;
    EXPECT_FLOAT_EQ(0.0f, ClipperProbe::Corner(0).x);
    EXPECT_FLOAT_EQ(vMax, ClipperProbe::Corner(0).y);
    EXPECT_FLOAT_EQ(vMax, ClipperProbe::Corner(1).x);
    EXPECT_FLOAT_EQ(vMax, ClipperProbe::Corner(1).y);
    EXPECT_FLOAT_EQ(0.0f, ClipperProbe::Corner(2).x);
    EXPECT_FLOAT_EQ(0.0f, ClipperProbe::Corner(2).y);
    EXPECT_FLOAT_EQ(vMax, ClipperProbe::Corner(3).x);
    EXPECT_FLOAT_EQ(0.0f, ClipperProbe::Corner(3).y);

    // y = 9.9 is still below 9.9999, so the point is inside and gets no outcode.
    EXPECT_EQ(0u, Vrel_Clipper::ClassifyPoint(Vrel_Vector2(0.0f, 9.9f)));
    // Smaller y counts as top, so (-1, -1) is outside both the left and the top border.
    EXPECT_EQ(Qe_UInt(Vrel_Clipper::OC_LEFT | Vrel_Clipper::OC_TOP),
              Vrel_Clipper::ClassifyPoint(Vrel_Vector2(-1.0f, -1.0f)));
    EXPECT_EQ(Qe_UInt(Vrel_Clipper::OC_RIGHT | Vrel_Clipper::OC_BOTTOM),
              Vrel_Clipper::ClassifyPoint(Vrel_Vector2(10.0f, 10.0f)));
}

TEST_F(ClipperTest, SegmentOnTheTopBorderIsKeptAndOneJustAboveIsRejected)
{
    Vrel_Vector2 kA(1.0f, 0.0f);
    Vrel_Vector2 kB(8.0f, 0.0f);
    // Result 1 means the segment was kept unchanged. A segment lying exactly on y = 0 counts as
    // inside, and its ends are not moved.
    EXPECT_EQ(1u, Vrel_Clipper::ClipLine(kA, kB, false, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(1.0f, kA.x);
    EXPECT_FLOAT_EQ(8.0f, kB.x);

    Vrel_Vector2 kC(1.0f, -0.001f);
    Vrel_Vector2 kD(8.0f, -0.001f);
    // y = -0.001 is above the top border, so both ends share the top outcode and the segment is
    // rejected with 0. IsLineVisible agrees with this.
    EXPECT_EQ(0u, Vrel_Clipper::ClipLine(kC, kD, false, 0, 0, 0, 0));
    EXPECT_FALSE(Vrel_Clipper::IsLineVisible(Vrel_Vector2(1.0f, -0.001f), Vrel_Vector2(8.0f, -0.001f)));
}

TEST_F(ClipperTest, LineCrossingTheRegionIsCutToItsBorders)
{
    Vrel_Vector2 kA(-10.0f, 5.0f);
    Vrel_Vector2 kB(10.0f, 5.0f);
    // Result 3 means at least one end was moved. Both ends land exactly on the borders, at 0 and
    // 9.9999, with y unchanged.
    EXPECT_EQ(3u, Vrel_Clipper::ClipLine(kA, kB, false, 0, 0, 0, 0));
    EXPECT_EQ(0.0f, kA.x);
    EXPECT_EQ(9.9999f, kB.x);
    EXPECT_EQ(5.0f, kA.y);
    EXPECT_EQ(5.0f, kB.y);
}

TEST_F(ClipperTest, ParametersOfTheVisiblePartFollowTheSegment)
{
    struct Case
    {
        Vrel_Vector2 kA, kB;
        Qe_UInt uiResult;
        float vStart, vEnd;
    };
    // Worked parameters. From x = -5 to 5, the left border at 0 is reached at 5/10 = 0.5. From y =
    // 5 to -5, the top border is reached at 5/10 = 0.5. From y = -10 to 30, the top is reached at
    // 10/40 = 0.25. A vEnd of 0 marks a case whose end parameter is checked only through the moved
    // point. The last segment stays left of x = 0 and is rejected.
    const Case akCases[] = {
        {Vrel_Vector2(1, 1), Vrel_Vector2(5, 5), 1, 0.0f, 1.0f},     // inside
        {Vrel_Vector2(-5, 5), Vrel_Vector2(5, 5), 3, 0.5f, 1.0f},    // cut at the start
        {Vrel_Vector2(5, 5), Vrel_Vector2(5, -5), 3, 0.0f, 0.5f},    // cut at the end
        {Vrel_Vector2(5, -10), Vrel_Vector2(5, 30), 3, 0.25f, 0.0f}, // both ends; end checked below
        {Vrel_Vector2(-5, -5), Vrel_Vector2(-1, 20), 0, 0.0f, 0.0f}, // left of the region
    };
    for (const Case& c : akCases)
    {
        Vrel_Vector2 kA = c.kA;
        Vrel_Vector2 kB = c.kB;
        // Starting at -1 shows that ClipLinePara writes both parameters.
        float vStart = -1.0f;
        float vEnd = -1.0f;
        const Qe_UInt uiResult = Vrel_Clipper::ClipLinePara(kA, kB, vStart, vEnd);
        SCOPED_TRACE(::testing::Message()
                     << "(" << c.kA.x << "," << c.kA.y << ")-(" << c.kB.x << "," << c.kB.y << ")");
        EXPECT_EQ(c.uiResult, uiResult);
        // IsLineVisible has to agree with whether ClipLinePara kept anything.
        EXPECT_EQ(c.uiResult != 0, Vrel_Clipper::IsLineVisible(c.kA, c.kB));
        if (uiResult == 0)
        {
            continue;
        }
        EXPECT_NEAR(c.vStart, vStart, 1e-5);
        // 0 is used as the marker for "end parameter not listed", so the check is skipped.
        if (c.vEnd != 0.0f)
        {
            EXPECT_NEAR(c.vEnd, vEnd, 1e-5);
        }
        // The moved end points are the points at those parameters.
        EXPECT_NEAR(c.kA.x + vStart * (c.kB.x - c.kA.x), kA.x, 1e-4);
        EXPECT_NEAR(c.kA.y + vStart * (c.kB.y - c.kA.y), kA.y, 1e-4);
        EXPECT_NEAR(c.kA.x + vEnd * (c.kB.x - c.kA.x), kB.x, 1e-4);
        EXPECT_NEAR(c.kA.y + vEnd * (c.kB.y - c.kA.y), kB.y, 1e-4);
    }
}

TEST_F(ClipperTest, OverflowTestFlagsEndsNearTheBorderAndRestoresTheRegion)
{
    // Ends closer than 2 to a border of the plain region are now flagged.
    Vrel_Clipper::SetOverFlowMargin(2.0f);
    Vrel_Vector2 kA(1.0f, 5.0f);
    Vrel_Vector2 kB(5.0f, 5.0f);
    // x = 1 lies within the margin of the left border at 0, so the result is 9 instead of the
    // plain 1.
    EXPECT_EQ(9u, Vrel_Clipper::ClipLine(kA, kB, true, -4.0f, -4.0f, 4.0f, 4.0f));
    Vrel_Vector2 kC(3.0f, 5.0f);
    Vrel_Vector2 kD(5.0f, 5.0f);
    // x = 3 is more than 2 from the left border. The other distances are 5 and about 4.9999. No
    // end is near a border, so the result is the plain 1.
    EXPECT_EQ(1u, Vrel_Clipper::ClipLine(kC, kD, true, -4.0f, -4.0f, 4.0f, 4.0f));

    // The widened region keeps a segment outside the plain one, for this call only.
    Vrel_Vector2 kE(-3.0f, 5.0f);
    Vrel_Vector2 kF(-1.0f, 5.0f);
    // With the overflow test on, the region is widened by the last four arguments, so the left
    // edge moves to -4. Both ends survive unmoved, and one end is flagged.
    EXPECT_EQ(9u, Vrel_Clipper::ClipLine(kE, kF, true, -4.0f, -4.0f, 4.0f, 4.0f));
    EXPECT_EQ(-3.0f, kE.x);
    // After the call the corners are back at the plain region, so the widening did not leak into
    // later calls.
    EXPECT_EQ(0.0f, ClipperProbe::Corner(2).x);
    EXPECT_FLOAT_EQ(9.9999f, ClipperProbe::Corner(1).x);
    Vrel_Vector2 kG(-3.0f, 5.0f);
    Vrel_Vector2 kH(-1.0f, 5.0f);
    // With the overflow test off, the same widening arguments have no effect, and the segment
    // outside the plain region is rejected.
    EXPECT_EQ(0u, Vrel_Clipper::ClipLine(kG, kH, false, -4.0f, -4.0f, 4.0f, 4.0f));
}

TEST_F(ClipperTest, PolygonsWithTooFewVerticesOrOutsideTheRegionGiveNothing)
{
    const Vrel_Coord2D akTwo[] = {{1, 1}, {5, 5}};
    // Starting at 99 shows that the count is written even when nothing comes back.
    Qe_UInt uiCount = 99;
    // Fewer than three vertices give no polygon and a count of 0.
    EXPECT_EQ(nullptr, Vrel_Clipper::ClipPolygon(akTwo, 2, sizeof(Vrel_Coord2D), uiCount));
    EXPECT_EQ(0u, uiCount);

    // Lies wholly beyond the right and bottom borders.
    const Vrel_Coord2D akOutside[] = {{20, 20}, {30, 20}, {30, 30}};
    EXPECT_EQ(nullptr, Vrel_Clipper::ClipPolygon(akOutside, 3, sizeof(Vrel_Coord2D), uiCount));
    // Lies wholly left of the region.
    const Vrel_Coord2D akLeft[] = {{-20, 2}, {-10, 2}, {-10, 8}};
    EXPECT_EQ(nullptr, Vrel_Clipper::ClipPolygon(akLeft, 3, sizeof(Vrel_Coord2D), uiCount));
}

TEST_F(ClipperTest, LargeSquareClipsToThePlainBounds)
{
    // Unlike lines, polygons are cut at the inclusive bounds 0 and 9, not at 9.9999. Only the
    // presence of each corner is checked, not the vertex order.
    const Vrel_Coord2D akSquare[] = {{-5, -5}, {20, -5}, {20, 20}, {-5, 20}};
    Qe_UInt uiCount = 0;
    const Vrel_Coord2D* pkOut = Vrel_Clipper::ClipPolygon(akSquare, 4, sizeof(Vrel_Coord2D), uiCount);
    ASSERT_NE(nullptr, pkOut);
    ASSERT_EQ(4u, uiCount);
    std::vector<std::pair<float, float>> akCorners;
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        akCorners.emplace_back(pkOut[i].x, pkOut[i].y);
    }
    for (const auto& kExpected : {std::make_pair(0.0f, 0.0f), std::make_pair(9.0f, 0.0f),
                                  std::make_pair(9.0f, 9.0f), std::make_pair(0.0f, 9.0f)})
    {
        EXPECT_NE(akCorners.end(), std::find(akCorners.begin(), akCorners.end(), kExpected))
            << kExpected.first << "," << kExpected.second;
    }
}

TEST_F(ClipperTest, PolygonRecordsWithAPitchOfTwelveAreRead)
{
    // Each record holds three floats, and the pitch of 12 bytes skips the third value (99). The
    // triangle lies inside, so its vertices come back unchanged.
    const float afRecords[] = {1, 1, 99, 8, 1, 99, 8, 8, 99};
    Qe_UInt uiCount = 0;
    const Vrel_Coord2D* pkOut = Vrel_Clipper::ClipPolygon(afRecords, 3, 12, uiCount);
    ASSERT_NE(nullptr, pkOut);
    ASSERT_EQ(3u, uiCount);
    EXPECT_EQ(1.0f, pkOut[0].x);
    EXPECT_EQ(1.0f, pkOut[0].y);
    EXPECT_EQ(8.0f, pkOut[2].x);
    EXPECT_EQ(8.0f, pkOut[2].y);
}

// Clipping can more than double the vertex count; every pass must have room for its own output.
TEST_F(ClipperTest, PolygonsThatGrowBeyondTwiceTheirSizeStayInsideTheBuffers)
{
    // A 0..10 region gives room for the cuts below; polygon output must stay within 0..10.
    Vrel_Clipper::InitRegionV(0.0f, 0.0f, 10.0f, 10.0f, 0.0001f);
    // Each of the four borders cuts corners off this triangle, and the 3 vertices grow to 7, more
    // than twice the input.
    const Vrel_Coord2D akTriangle[] = {{-4, 4}, {6, -4}, {12, 14}};
    Qe_UInt uiCount = 0;
    const Vrel_Coord2D* pkOut = Vrel_Clipper::ClipPolygon(akTriangle, 3, sizeof(Vrel_Coord2D), uiCount);
    ASSERT_NE(nullptr, pkOut);
    EXPECT_EQ(7u, uiCount);

    // A self-crossing ten-vertex outline whose edges cross the borders many times. It comes back
    // with 22 vertices, so the scratch buffers must hold more than twice the input.
    const Vrel_Coord2D akTangle[] = {{25, -10}, {-17, 22}, {18, 3},  {16, -9}, {-13, 14},
                                     {14, 3},   {-3, 22},  {3, -13}, {12, 15}, {3, 4}};
    pkOut = Vrel_Clipper::ClipPolygon(akTangle, 10, sizeof(Vrel_Coord2D), uiCount);
    ASSERT_NE(nullptr, pkOut);
    EXPECT_EQ(22u, uiCount);
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        EXPECT_GE(pkOut[i].x, 0.0f);
        EXPECT_LE(pkOut[i].x, 10.0f);
        EXPECT_GE(pkOut[i].y, 0.0f);
        EXPECT_LE(pkOut[i].y, 10.0f);
    }
}

TEST_F(ClipperTest, DepthClipReportsTheFractionsCutAway)
{
    // Near distance 2, far distance 8.
    Vrel_Clipper::InitRangeV(2.0f, 8.0f, 0.0f);
    Vrel_Vector3 kA(0.0f, 0.0f, 0.0f);
    // Along z from 0 to 10, the near plane is met at t = 0.2 and the far plane at t = 0.8. vStart
    // is the fraction cut from the start (0.2) and vEnd the fraction cut from the end (1 - 0.8 =
    // 0.2). The new ends are (2, 4, 2) and (8, 16, 8).
    Vrel_Vector3 kB(10.0f, 20.0f, 10.0f);
    float vStart = -1.0f;
    float vEnd = -1.0f;
    EXPECT_EQ(3u, Vrel_Clipper::ZClipLinePara(kA, kB, vStart, vEnd));
    EXPECT_NEAR(0.2f, vStart, 1e-6);
    EXPECT_NEAR(0.2f, vEnd, 1e-6);
    EXPECT_EQ(2.0f, kA.z);
    EXPECT_NEAR(2.0f, kA.x, 1e-5);
    EXPECT_NEAR(4.0f, kA.y, 1e-5);
    EXPECT_EQ(8.0f, kB.z);
    EXPECT_NEAR(8.0f, kB.x, 1e-5);

    // Only the end cut; then a segment behind the far distance.
    Vrel_Vector3 kC(0.0f, 0.0f, 5.0f);
    // From z = 5 to 1, only the near plane at 2 is crossed, at t = 3/4. The start stays, so vStart
    // is 0, and vEnd is 1 - 0.75 = 0.25.
    Vrel_Vector3 kD(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(3u, Vrel_Clipper::ZClipLinePara(kC, kD, vStart, vEnd));
    EXPECT_EQ(0.0f, vStart);
    EXPECT_NEAR(0.25f, vEnd, 1e-6);
    Vrel_Vector3 kE(0.0f, 0.0f, 9.0f);
    // Both ends lie beyond the far distance 8, so the segment is rejected.
    Vrel_Vector3 kF(1.0f, 0.0f, 12.0f);
    EXPECT_EQ(0u, Vrel_Clipper::ZClipLine(kE, kF));
}

TEST_F(ClipperTest, NearDistanceIsInsideForSegmentsButOutsideForPolylines)
{
    Vrel_Clipper::InitRangeV(2.0f, 8.0f, 0.0f);
    Vrel_Vector3 kA(0.0f, 0.0f, 2.0f);
    Vrel_Vector3 kB(5.0f, 0.0f, 2.0f);
    // A segment lying exactly on the near distance is kept unchanged with result 1.
    EXPECT_EQ(1u, Vrel_Clipper::ZClipLine(kA, kB));
    EXPECT_EQ(0.0f, kA.x);
    EXPECT_EQ(5.0f, kB.x);

    const Vrel_Vector3 akAtNear[] = {Vrel_Vector3(0, 0, 2), Vrel_Vector3(1, 0, 2), Vrel_Vector3(1, 1, 2)};
    // The output needs room for twice the input vertex count.
    Vrel_Vector3 akOut[6];
    Qe_UShort usCount = 3;
    // For polylines, points exactly at the near distance count as outside, so nothing is left and
    // the count drops to 0.
    EXPECT_EQ(0u, Vrel_Clipper::ZClipPolyline(akAtNear, akOut, usCount, true));
    EXPECT_EQ(0u, usCount);
}

TEST_F(ClipperTest, PolylinesAreCutAtBothPlanes)
{
    Vrel_Clipper::InitRangeV(2.0f, 8.0f, 0.0f);
    struct Case
    {
        bool bClosed;
        std::vector<float> avZ;
        Qe_UInt uiResult;
        std::vector<float> avExpectedZ;
    };
    // Input points are (z, 0, z), so every intersection on an edge must also have x equal to z. In
    // the closed case {0, 5, 10}, the closing edge from 10 to 0 is cut first: at 8 and at 2. Then
    // 0 to 5 starts at 2 and 5 to 10 ends at 8, which gives {8, 2, 2, 5, 8}. In the closed case
    // {0, 1, 10, 12}, the closing edge gives 8 and 2, and the edge from 1 to 10 gives 2 and 8. A
    // polyline wholly beyond the far distance gives result 0 and no points.
    const Case akCases[] = {
        {false, {4, 5, 6}, 1, {4, 5, 6}},
        {true, {4, 5, 6}, 1, {4, 5, 6}},
        {false, {0, 5, 10}, 3, {2, 5, 8}},
        {true, {0, 5, 10}, 3, {8, 2, 2, 5, 8}}, // the closing edge crosses both planes first
        {false, {0, 10}, 3, {2, 8}},            // one edge crossing both planes
        {false, {10, 0}, 3, {8, 2}},            // the other way round
        {true, {0, 1, 10, 12}, 3, {8, 2, 2, 8}},
        {false, {9, 10, 11}, 0, {}},
    };
    for (const Case& c : akCases)
    {
        std::vector<Vrel_Vector3> akIn;
        for (float z : c.avZ)
        {
            akIn.push_back(Vrel_Vector3(z, 0.0f, z));
        }
        // Twice the input size, since each edge can add a point.
        std::vector<Vrel_Vector3> akOut(2 * akIn.size());
        // usCount carries the input vertex count in and the output count back.
        Qe_UShort usCount = static_cast<Qe_UShort>(akIn.size());
        const Qe_UInt uiResult = Vrel_Clipper::ZClipPolyline(akIn.data(), akOut.data(), usCount, c.bClosed);
        SCOPED_TRACE(::testing::Message() << (c.bClosed ? "closed" : "open") << ", first z " << c.avZ[0]);
        EXPECT_EQ(c.uiResult, uiResult);
        ASSERT_EQ(c.avExpectedZ.size(), usCount);
        for (size_t i = 0; i < c.avExpectedZ.size(); ++i)
        {
            EXPECT_NEAR(c.avExpectedZ[i], akOut[i].z, 1e-5);
            // Since x equals z on every input edge, a point with x differing from z was not
            // computed on its edge.
            EXPECT_NEAR(akOut[i].z, akOut[i].x, 1e-4) << "intersection off the segment";
        }
    }
}
