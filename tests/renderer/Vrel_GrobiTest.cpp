// The shape builders: vertex counts of ellipses, arcs, pies, chords and rings, their points, reuse of an
// existing primitive, boxes, triangles and the faces of a cuboid.
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_Grobi.h"
#include "renderer/Vrel_Primitive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
class GrobiTest : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        // The screen serves as the factory for primitives.
        m_pkScreen = MakeScreen(Vrel::BM_RGB565, 8, 8);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        m_pkScreen->Release();
        VrelFixture::TearDown();
    }

    // Copies GetBasesize points from the locked coordinate buffer. The pitch of 8 bytes means two
    // floats per point, so the copy matches Vrel_Coord2D.
    static std::vector<Vrel_Coord2D> Points(Vrel_Primitive* pkPrimitive)
    {
        std::vector<Vrel_Coord2D> akPoints(pkPrimitive->GetBasesize());
        const void* pvCoords = pkPrimitive->Lock(Vrel_Primitive::BT_COORD, Vrel_Primitive::LF_READONLY);
        EXPECT_EQ(8, pkPrimitive->GetPitch(Vrel_Primitive::BT_COORD));
        std::memcpy(akPoints.data(), pvCoords, akPoints.size() * sizeof(Vrel_Coord2D));
        pkPrimitive->Unlock(Vrel_Primitive::BT_COORD);
        return akPoints;
    }

    Vrel_Screen* m_pkScreen = nullptr;
};

// Centre (50, 25), half axes 50 across and 25 down.
const Vrel_GROBI_RECT kRect = {0.0f, 0.0f, 100.0f, 50.0f};

void ExpectPoint(const Vrel_Coord2D& kP, float x, float y)
{
    EXPECT_NEAR(x, kP.x, 1e-3) << "(" << kP.x << ", " << kP.y << ")";
    EXPECT_NEAR(y, kP.y, 1e-3) << "(" << kP.x << ", " << kP.y << ")";
}
} // namespace

TEST_F(GrobiTest, EllipseVertexCountsFollowTheArcType)
{
    struct Case
    {
        Qe_UInt uiType;
        Qe_UShort usVertices;
        float vStart, vEnd;
        Qe_UShort usExpected;
    };
    // Full turn, closed at the end point: steps + 1 points, the last repeating the first. A
    // partial arc closed at the end point gets one more point back to the first (66). Closed at
    // the midpoint, a partial arc gets the centre before and after its 33 points (35), but a full
    // turn gets none (33). Equal start and end angles (45 to 45) give the full-turn count, as does
    // 0 to 720. With 0 steps a pie still has 3 points.
    const Case akCases[] = {
        {Vrel_Grobi::ARC_ENDPOINT_CLOSED, 64, 0, 360, 65}, {Vrel_Grobi::ARC_ENDPOINT_CLOSED, 64, 0, 90, 66},
        {Vrel_Grobi::ARC_MIDPOINT_CLOSED, 32, 0, 90, 35},  {Vrel_Grobi::ARC_MIDPOINT_CLOSED, 32, 0, 360, 33},
        {Vrel_Grobi::ARC_MIDPOINT_CLOSED, 32, 45, 45, 33}, {Vrel_Grobi::ARC_OPEN, 16, 10, 100, 17},
        {Vrel_Grobi::ARC_ENDPOINT_CLOSED, 16, 0, 720, 17}, {Vrel_Grobi::ARC_MIDPOINT_CLOSED, 0, 0, 90, 3},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(::testing::Message() << "type " << c.uiType << ", " << c.usVertices << " steps from "
                                          << c.vStart << " to " << c.vEnd);
        Vrel_Primitive* pkEllipse = Vrel_Grobi::CreateEllipse(m_pkScreen, kRect, c.uiType, c.usVertices,
                                                              c.vStart, c.vEnd, 0.0f, nullptr);
        ASSERT_NE(nullptr, pkEllipse);
        EXPECT_EQ(c.usExpected, pkEllipse->GetBasesize());
        // Every arc type, even the open one, comes back with the XY layout and the filled state.
        EXPECT_EQ(Qe_UInt(Vrel_Primitive::CLF_XY), pkEllipse->GetLayout());
        EXPECT_EQ(Qe_UInt(Vrel_Primitive::SF_FILLED), pkEllipse->GetState());
        for (const Vrel_Coord2D& kP : Points(pkEllipse))
        {
            // Even with zero steps, every point must be a finite number.
            EXPECT_TRUE(std::isfinite(kP.x) && std::isfinite(kP.y));
        }
        pkEllipse->Release();
    }
}

TEST_F(GrobiTest, ArcPointsRunCounterClockwiseOnTheScreen)
{
    // Two steps from 0 to 90 degrees give points at 0, 45 and 90. The y value shrinks as the angle
    // grows, so the arc turns counter-clockwise on a screen whose y runs down.
    Vrel_Primitive* pkArc =
        Vrel_Grobi::CreateEllipse(m_pkScreen, kRect, Vrel_Grobi::ARC_OPEN, 2, 0.0f, 90.0f, 0.0f, nullptr);
    const std::vector<Vrel_Coord2D> akPoints = Points(pkArc);
    ASSERT_EQ(3u, akPoints.size());
    ExpectPoint(akPoints[0], 100.0f, 25.0f);
    ExpectPoint(akPoints[1], 50.0f + 50.0f * std::cos(0.7853982f), 25.0f - 25.0f * std::sin(0.7853982f));
    ExpectPoint(akPoints[2], 50.0f, 0.0f);
    pkArc->Release();

    // The corners may come in either order; angles in reverse order give the same outline.
    const Vrel_GROBI_RECT kSwapped = {100.0f, 50.0f, 0.0f, 0.0f};
    Vrel_Primitive* pkReverse =
        Vrel_Grobi::CreateEllipse(m_pkScreen, kSwapped, Vrel_Grobi::ARC_OPEN, 2, 90.0f, 0.0f, 0.0f, nullptr);
    const std::vector<Vrel_Coord2D> akReverse = Points(pkReverse);
    for (size_t i = 0; i < akPoints.size(); ++i)
    {
        ExpectPoint(akReverse[i], akPoints[i].x, akPoints[i].y);
    }
    pkReverse->Release();
}

TEST_F(GrobiTest, PiesAndChordsCloseThroughTheCentreOrTheFirstPoint)
{
    // The centre comes first, then the arc from (100, 25) at index 1 to (50, 0) at index 33, then
    // the centre again at index 34.
    Vrel_Primitive* pkPie = Vrel_Grobi::CreateEllipse(m_pkScreen, kRect, Vrel_Grobi::ARC_MIDPOINT_CLOSED, 32,
                                                      0.0f, 90.0f, 0.0f, nullptr);
    const std::vector<Vrel_Coord2D> akPie = Points(pkPie);
    ASSERT_EQ(35u, akPie.size());
    ExpectPoint(akPie.front(), 50.0f, 25.0f);
    ExpectPoint(akPie[1], 100.0f, 25.0f);
    ExpectPoint(akPie[33], 50.0f, 0.0f);
    ExpectPoint(akPie.back(), 50.0f, 25.0f);
    pkPie->Release();

    Vrel_Primitive* pkFull = Vrel_Grobi::CreateEllipse(m_pkScreen, kRect, Vrel_Grobi::ARC_ENDPOINT_CLOSED, 64,
                                                       0.0f, 360.0f, 0.0f, nullptr);
    const std::vector<Vrel_Coord2D> akFull = Points(pkFull);
    ASSERT_EQ(65u, akFull.size());
    // The closing point matches the first.
    ExpectPoint(akFull.back(), akFull.front().x, akFull.front().y);
    pkFull->Release();

    Vrel_Primitive* pkChord = Vrel_Grobi::CreateEllipse(m_pkScreen, kRect, Vrel_Grobi::ARC_ENDPOINT_CLOSED,
                                                        64, 0.0f, 90.0f, 0.0f, nullptr);
    const std::vector<Vrel_Coord2D> akChord = Points(pkChord);
    ASSERT_EQ(66u, akChord.size());
    // The chord's closing point is exactly the first point, not recomputed.
    EXPECT_EQ(akChord.front().x, akChord.back().x);
    EXPECT_EQ(akChord.front().y, akChord.back().y);
    pkChord->Release();
}

TEST_F(GrobiTest, RotationTurnsTheEllipseAboutItsCentre)
{
    // A rotation of 90 degrees turns the other way than the arc angles: the point at angle 0 goes below the
    // centre and the one at angle 90 to its right, at the half sizes of their axes.
    Vrel_Primitive* pkTurned =
        Vrel_Grobi::CreateEllipse(m_pkScreen, kRect, Vrel_Grobi::ARC_OPEN, 1, 0.0f, 90.0f, 90.0f, nullptr);
    const std::vector<Vrel_Coord2D> akPoints = Points(pkTurned);
    ExpectPoint(akPoints[0], 50.0f, 25.0f + 50.0f);
    ExpectPoint(akPoints[1], 50.0f + 25.0f, 25.0f);
    pkTurned->Release();
}

TEST_F(GrobiTest, RingsHaveTwiceTheStepsPlusThreeVertices)
{
    // Types 0, 1 and 2 all give 2 × 32 + 3 = 67 points.
    for (Qe_UInt uiType : {0u, 1u, 2u})
    {
        Vrel_Primitive* pkRing =
            Vrel_Grobi::CreateRing(m_pkScreen, kRect, uiType, 32, 10.0f, 0.0f, 360.0f, 0.0f, nullptr);
        EXPECT_EQ(67, pkRing->GetBasesize()) << "type " << uiType;
        pkRing->Release();
    }
    // The fifth argument is the ring width, here 10. The outer arc runs 0 to 90 at indices 0 to 2,
    // the inner arc runs back from 90 to 0 at indices 3 to 5, 10 inside the outer one, and index 6
    // returns to the outer start: 2 × 2 + 3 = 7.
    Vrel_Primitive* pkRing =
        Vrel_Grobi::CreateRing(m_pkScreen, kRect, 0, 2, 10.0f, 0.0f, 90.0f, 0.0f, nullptr);
    const std::vector<Vrel_Coord2D> akPoints = Points(pkRing);
    ASSERT_EQ(7u, akPoints.size());
    ExpectPoint(akPoints[0], 100.0f, 25.0f); // outer arc upward
    ExpectPoint(akPoints[2], 50.0f, 0.0f);
    ExpectPoint(akPoints[3], 50.0f, 10.0f); // inner arc back down
    ExpectPoint(akPoints[5], 90.0f, 25.0f);
    ExpectPoint(akPoints[6], 100.0f, 25.0f); // the seam back to the start
    pkRing->Release();
}

TEST_F(GrobiTest, ExistingPrimitivesAreResizedToExactlyTheOutline)
{
    // A four-point primitive is passed in. CreateEllipse must return it, resized to the 21 points
    // of a 20-step half arc.
    Vrel_Primitive* pkPrimitive = m_pkScreen->CreatePrimitive(Vrel_Primitive::CLF_XY, 4, 0);
    Vrel_Primitive* pkResult = Vrel_Grobi::CreateEllipse(m_pkScreen, kRect, Vrel_Grobi::ARC_OPEN, 20, 0.0f,
                                                         180.0f, 0.0f, pkPrimitive);
    EXPECT_EQ(pkPrimitive, pkResult);
    EXPECT_EQ(21, pkPrimitive->GetBasesize());
    EXPECT_EQ(21, pkPrimitive->GetCount(Vrel_Primitive::BT_COORD));
    // The half arc ends at 180 degrees, the left end of the horizontal axis.
    ExpectPoint(Points(pkPrimitive).back(), 0.0f, 25.0f);

    // Reused again, the same primitive shrinks to the box's 5 points, and its coordinate count
    // follows its base size.
    Vrel_Grobi::CreateBox(m_pkScreen, kRect, pkPrimitive);
    EXPECT_EQ(5, pkPrimitive->GetBasesize());
    EXPECT_EQ(5, pkPrimitive->GetCount(Vrel_Primitive::BT_COORD));
    pkPrimitive->Release();
}

TEST_F(GrobiTest, BoxesAndTrianglesAreClosedOutlines)
{
    const Vrel_GROBI_RECT kBox = {10.0f, 20.0f, 30.0f, 60.0f};
    Vrel_Primitive* pkBox = Vrel_Grobi::CreateBox(m_pkScreen, kBox, nullptr);
    const std::vector<Vrel_Coord2D> akBox = Points(pkBox);
    // The corners run from top left to top right, bottom right and bottom left, and the first is
    // repeated to close the outline.
    const float afBox[5][2] = {{10, 20}, {30, 20}, {30, 60}, {10, 60}, {10, 20}};
    ASSERT_EQ(5u, akBox.size());
    for (int i = 0; i < 5; ++i)
    {
        ExpectPoint(akBox[i], afBox[i][0], afBox[i][1]);
    }
    pkBox->Release();

    Vrel_Primitive* pkTriangle = Vrel_Grobi::CreateTriangle(m_pkScreen, kBox, nullptr);
    const std::vector<Vrel_Coord2D> akTriangle = Points(pkTriangle);
    // The apex is at the top middle of the box, then bottom right, then bottom left, back to the
    // apex.
    const float afTriangle[4][2] = {{20, 20}, {30, 60}, {10, 60}, {20, 20}};
    ASSERT_EQ(4u, akTriangle.size());
    for (int i = 0; i < 4; ++i)
    {
        ExpectPoint(akTriangle[i], afTriangle[i][0], afTriangle[i][1]);
    }
    pkTriangle->Release();
}

TEST_F(GrobiTest, CuboidHasSixQuadFaces)
{
    Vrel_GROBI_RECT_3D kBox;
    kBox.vecLeftUpperFrontPoint = Vrel_Vector3(1, 2, 3);
    kBox.vecRightBottomBackPoint = Vrel_Vector3(4, 5, 6);
    // The face buffer is released by hand below: each face with Release, then the buffer with
    // Qe_Free.
    Vrel_GROBI_FACE_BUFFER_3D* pkFaces = Vrel_Grobi::CreateCuboid(m_pkScreen, kBox);
    ASSERT_NE(nullptr, pkFaces);
    EXPECT_EQ(6u, pkFaces->uiNbOfFaces);
    // The face array ends with a null entry after the six faces.
    EXPECT_EQ(nullptr, pkFaces->ppkFace[6]);
    // The first and third corners of each face lie diagonally opposite each other. The faces in
    // order are front (z 3), back (z 6), right (x 4), left (x 1), top (y 2) and bottom (y 5).
    const float afFirstCorner[6][3] = {{1, 2, 3}, {1, 2, 6}, {4, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 5, 3}};
    const float afThirdCorner[6][3] = {{4, 5, 3}, {4, 5, 6}, {4, 5, 6}, {1, 5, 6}, {4, 2, 6}, {4, 5, 6}};
    for (int f = 0; f < 6; ++f)
    {
        Vrel_Primitive* pkFace = pkFaces->ppkFace[f];
        ASSERT_NE(nullptr, pkFace);
        EXPECT_EQ(4, pkFace->GetBasesize());
        // Three floats per vertex, so the third corner starts at float 6.
        EXPECT_EQ(12, pkFace->GetPitch(Vrel_Primitive::BT_COORD));
        const float* pfCorners =
            static_cast<const float*>(pkFace->Lock(Vrel_Primitive::BT_COORD, Vrel_Primitive::LF_READONLY));
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(afFirstCorner[f][k], pfCorners[k]) << "face " << f;
            EXPECT_EQ(afThirdCorner[f][k], pfCorners[6 + k]) << "face " << f;
        }
        pkFace->Unlock(Vrel_Primitive::BT_COORD);
        pkFace->Release();
    }
    Qe_Free(pkFaces);
}
