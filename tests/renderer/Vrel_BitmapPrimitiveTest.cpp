// Primitive drawing: which line, dot and polygon calls a primitive turns into, with which flags, colours,
// widths and points, in 2D and in 3D with depth clipping, projection, culling and pattern continuation.
#include "tests/renderer/RecordingBitmap.h"
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_Grobi.h"
#include "renderer/Vrel_Primitive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Short aliases for the bitmap, primitive and render-state names keep the flag expressions in the
// tests readable.
typedef Vrel_Bitmap B;
typedef Vrel_Primitive P;
typedef Vrel_RenderState RS;

// Each test gets a fresh 8x8 RGB565 screen with a RecordingBitmap on it, and inspects the recorded
// line, dot and polygon calls instead of pixels.
class BitmapPrimitiveTest : public VrelFixture
{
protected:
    // The render-state values set here are what later expectations rely on: colour 0x1234 comes
    // back as kColor, width 3 as both avWidth ends, and point size 2.5 as the dot's z.
    void SetUp() override
    {
        VrelFixture::SetUp();
        m_pkScreen = MakeScreen(Vrel::BM_RGB565, 8, 8);
        // A fatal assertion ends SetUp, and gtest then skips the test body, so test code may
        // assume m_pkScreen is non-null.
        ASSERT_NE(nullptr, m_pkScreen);
        m_pkBitmap = new RecordingBitmap(m_pkScreen, 100, 100);
        State().Set(RS::COLOR1, 0x1234);
        State().Set(RS::LINEWIDTH, 3.0f);
        State().Set(RS::POINTSIZE, 2.5f);
    }
    // Releases the bitmap before the screen it was built on, the reverse of the order SetUp
    // created them in.
    void TearDown() override
    {
        m_pkBitmap->Release();
        m_pkScreen->Release();
        VrelFixture::TearDown();
    }

    // DrawPrimitive reads colour, widths, culling and pattern settings from this state, and the
    // pattern tests read back the offset it writes.
    Vrel_RenderState& State() { return m_pkScreen->RenderState; }
    std::vector<RecordingBitmap::Call>& Calls() { return m_pkBitmap->m_akCalls; }

    // The vertex count is the float count divided by 2, or by 3 when the layout has CLF_Z: 8
    // floats with CLF_XY give 4 vertices, and 6 floats with CLF_XYZ give 2.
    Vrel_Primitive* Make(Qe_UInt uiLayout, const std::vector<float>& afCoords)
    {
        const Qe_UInt uiPerVertex = (uiLayout & P::CLF_Z) ? 3 : 2;
        Vrel_Primitive* pkPrimitive =
            m_pkScreen->CreatePrimitive(uiLayout, static_cast<Qe_UShort>(afCoords.size() / uiPerVertex), 0);
        // The byte count assumes 4-byte floats; the buffer must be unlocked before drawing, as
        // every helper here does.
        std::memcpy(pkPrimitive->Lock(P::BT_COORD, P::LF_WRITEONLY), afCoords.data(), afCoords.size() * 4);
        pkPrimitive->Unlock(P::BT_COORD);
        return pkPrimitive;
    }

    // The copy length comes from the vector alone, so the buffer must already have room for every
    // value, from the layout or from an earlier AddBuffer.
    template <class T>
    static void Write(Vrel_Primitive* pkPrimitive, Qe_UInt uiType, const std::vector<T>& atValues)
    {
        std::memcpy(pkPrimitive->Lock(uiType, P::LF_WRITEONLY), atValues.data(), atValues.size() * sizeof(T));
        pkPrimitive->Unlock(uiType);
    }

    // A failed projection is a non-fatal failure and returns kOut unset; pvRHW, when given,
    // receives the value the 3D tests compare with a point's z and use to scale widths.
    Vrel_Vector2 Project(float x, float y, float z, float* pvRHW = nullptr)
    {
        Vrel_Vector2 kOut;
        EXPECT_TRUE(m_pkBitmap->ProjectPoint(Vrel_Vector3(x, y, z), kOut, pvRHW));
        return kOut;
    }

    Vrel_Screen* m_pkScreen = nullptr;
    RecordingBitmap* m_pkBitmap = nullptr;
};

// ASSERT_EQ returns only from this helper, so a call of the wrong kind skips the coordinate checks
// while the test goes on; 1e-3 absorbs projection rounding.
void ExpectLine(const RecordingBitmap::Call& kCall, float x0, float y0, float x1, float y1)
{
    ASSERT_EQ(RecordingBitmap::LINE, kCall.eKind);
    EXPECT_NEAR(x0, kCall.akPoints[0].x, 1e-3);
    EXPECT_NEAR(y0, kCall.akPoints[0].y, 1e-3);
    EXPECT_NEAR(x1, kCall.akPoints[1].x, 1e-3);
    EXPECT_NEAR(y1, kCall.akPoints[1].y, 1e-3);
}
} // namespace

// 64 segments over 0 to 360 degrees with a closed endpoint give 65 points, all passed as one
// polygon; PRIM_POINTS adds no dots once PRIM_FILLED is set.
TEST_F(BitmapPrimitiveTest, FilledEllipseIsOnePolygonOfAllItsVertices)
{
    const Vrel_GROBI_RECT kRect = {10, 10, 60, 40};
    Vrel_Primitive* pkEllipse =
        Vrel_Grobi::CreateEllipse(m_pkScreen, kRect, Vrel_Grobi::ARC_ENDPOINT_CLOSED, 64, 0, 360, 0, nullptr);
    m_pkBitmap->DrawPrimitive(pkEllipse, B::PRIM_FILLED | B::PRIM_ANTIALIAS | B::PRIM_POINTS);
    ASSERT_EQ(1u, Calls().size());
    const RecordingBitmap::Call& kCall = Calls()[0];
    EXPECT_EQ(RecordingBitmap::POLYGON, kCall.eKind);
    EXPECT_EQ(65u, kCall.akPoints.size());
    // A pitch of 8 bytes is two floats per point, against 12 for projected 3D polygons, whose z
    // carries the RHW.
    EXPECT_EQ(8u, kCall.uiPitch);
    // PRIM_ANTIALIAS maps to POLY_ANTIALIAS, and POLY_USE_RENDERSTATE is set on every fill in
    // these tests.
    EXPECT_EQ(Qe_UInt(B::POLY_ANTIALIAS | B::POLY_USE_RENDERSTATE), kCall.uiFlags);
    EXPECT_EQ(0x1234u, kCall.kColor);
    pkEllipse->Release();
}

TEST_F(BitmapPrimitiveTest, OpenAndClosedStrips)
{
    Vrel_Primitive* pkSquare = Make(P::CLF_XY, {0, 0, 10, 0, 10, 10, 0, 10});
    // Closing adds a fourth segment from the last vertex back to the first, and that segment comes
    // first: (0,10) to (0,0). PRIM_HQAA maps to LINE_HQAA.
    m_pkBitmap->DrawPrimitive(pkSquare, B::PRIM_LINES | B::PRIM_CLOSED | B::PRIM_HQAA);
    ASSERT_EQ(4u, Calls().size());
    ExpectLine(Calls()[0], 0, 10, 0, 0);
    ExpectLine(Calls()[1], 0, 0, 10, 0);
    ExpectLine(Calls()[3], 10, 10, 0, 10);
    EXPECT_EQ(Qe_UInt(B::LINE_HQAA), Calls()[0].uiFlags);
    EXPECT_EQ(3.0f, Calls()[0].avWidth[0]);
    EXPECT_EQ(3.0f, Calls()[0].avWidth[1]);
    EXPECT_EQ(0x1234u, Calls()[2].kColor);

    Calls().clear();
    m_pkBitmap->DrawPrimitive(pkSquare, B::PRIM_LINES);
    // Without PRIM_CLOSED the 4 vertices give only 3 segments, starting at vertex 0.
    ASSERT_EQ(3u, Calls().size());
    ExpectLine(Calls()[0], 0, 0, 10, 0);
    ExpectLine(Calls()[2], 10, 10, 0, 10);
    pkSquare->Release();
}

TEST_F(BitmapPrimitiveTest, RoundCapsOfStripSegments)
{
    const Qe_UInt S = B::LINE_ROUND_START;
    const Qe_UInt E = B::LINE_ROUND_END;
    struct Case
    {
        Qe_UInt ulFlags;
        std::vector<Qe_UInt> auiCaps; // per segment
    };
    // Traced against a 4-vertex strip: ROUND_START caps only the first segment's start and
    // ROUND_END only the last one's end. ROUND_CONNECT caps every segment end but the last in an
    // open strip, and all of them in a closed one. ROUND is a start cap plus connecting caps in an
    // open strip, but in a closed strip it drops the start cap, while explicit START|END still
    // caps just the first start and the last end.
    const Case akCases[] = {
        {B::PRIM_LINES, {0, 0, 0}},
        {B::PRIM_LINES | B::PRIM_ROUND_START, {S, 0, 0}},
        {B::PRIM_LINES | B::PRIM_ROUND_END, {0, 0, E}},
        {B::PRIM_LINES | B::PRIM_ROUND_CONNECT, {E, E, 0}},
        {B::PRIM_LINES | B::PRIM_ROUND, {S | E, E, E}},
        {B::PRIM_LINES | B::PRIM_CLOSED | B::PRIM_ROUND_CONNECT, {E, E, E, E}},
        {B::PRIM_LINES | B::PRIM_CLOSED | B::PRIM_ROUND, {E, E, E, E}},
        {B::PRIM_LINES | B::PRIM_CLOSED | B::PRIM_ROUND_START | B::PRIM_ROUND_END, {S, 0, 0, E}},
    };
    Vrel_Primitive* pkStrip = Make(P::CLF_XY, {0, 0, 10, 0, 10, 10, 0, 10});
    for (const Case& c : akCases)
    {
        Calls().clear();
        m_pkBitmap->DrawPrimitive(pkStrip, c.ulFlags);
        // The flags are streamed in hex so a failure names its case.
        ASSERT_EQ(c.auiCaps.size(), Calls().size()) << std::hex << c.ulFlags;
        for (size_t i = 0; i < c.auiCaps.size(); ++i)
        {
            EXPECT_EQ(c.auiCaps[i], Calls()[i].uiFlags) << std::hex << c.ulFlags << " segment " << i;
        }
    }
    pkStrip->Release();
}

TEST_F(BitmapPrimitiveTest, PointsIgnoreTheIndexBufferAndUseVertexColours)
{
    Vrel_Primitive* pkPoints = Make(P::CLF_XY | P::ALF_COLOR, {1, 2, 3, 4, 5, 6});
    // The BT_ATTRIB buffer exists because of ALF_COLOR in the layout, so no AddBuffer is needed;
    // each value colours one vertex.
    Write<Qe_UInt>(pkPoints, P::BT_ATTRIB, {0xA, 0xB, 0xC});
    // The added line-list index buffer is never filled; the three dots still follow vertex order,
    // so point drawing does not read it.
    pkPoints->AddBuffer(P::BT_INDEX, 1, P::IBLT_LINELIST);
    m_pkBitmap->DrawPrimitive(pkPoints, B::PRIM_POINTS | B::PRIM_ANTIALIAS);
    ASSERT_EQ(3u, Calls().size());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(RecordingBitmap::DOT, Calls()[i].eKind);
        EXPECT_EQ(1.0f + 2 * i, Calls()[i].akPoints[0].x);
        EXPECT_EQ(2.0f + 2 * i, Calls()[i].akPoints[0].y);
        // Each dot's x and y step by 2 because vertex i sits at (1+2i, 2+2i).
        EXPECT_EQ(2.5f, Calls()[i].akPoints[0].z) << "the point size is the radius";
        EXPECT_EQ(Qe_UInt(0xA + i), Calls()[i].kColor);
        EXPECT_EQ(Qe_UInt(B::DOT_ANTIALIAS), Calls()[i].uiFlags);
    }
    pkPoints->Release();
}

TEST_F(BitmapPrimitiveTest, IndexedOutlinesAndFillsUseElementColours)
{
    Vrel_Primitive* pkMesh = Make(P::CLF_XY, {0, 0, 10, 0, 10, 10, 0, 10});
    // Two triangles take 6 indices, and the BT_INDEXATTRIB buffer holds one colour per triangle.
    pkMesh->AddBuffer(P::BT_INDEX, 2, P::IBLT_TRILIST);
    Write<Qe_UShort>(pkMesh, P::BT_INDEX, {0, 1, 2, 0, 2, 3});
    pkMesh->AddBuffer(P::BT_INDEXATTRIB, 2, 0);
    Write<Qe_UInt>(pkMesh, P::BT_INDEXATTRIB, {0x111, 0x222});

    m_pkBitmap->DrawPrimitive(pkMesh, B::PRIM_LINES | B::PRIM_ROUND_START);
    ASSERT_EQ(6u, Calls().size());
    ExpectLine(Calls()[0], 10, 10, 0, 0); // edges 2-0, 0-1, 1-2
    ExpectLine(Calls()[1], 0, 0, 10, 0);
    ExpectLine(Calls()[2], 10, 0, 10, 10);
    // The second triangle 0,2,3 also opens with its closing edge, 3-0 from (0,10) to (0,0), and
    // takes the second element colour 0x222.
    ExpectLine(Calls()[3], 0, 10, 0, 0);
    EXPECT_EQ(0x111u, Calls()[2].kColor);
    EXPECT_EQ(0x222u, Calls()[3].kColor);
    // Only the first segment is checked for the start cap that PRIM_ROUND_START maps to.
    EXPECT_EQ(Qe_UInt(B::LINE_ROUND_START), Calls()[0].uiFlags);

    Calls().clear();
    // Filling gives one 3-point polygon per triangle, so Calls()[1] is triangle 0,2,3, whose last
    // corner is vertex 3 at (0,10).
    m_pkBitmap->DrawPrimitive(pkMesh, B::PRIM_FILLED);
    ASSERT_EQ(2u, Calls().size());
    EXPECT_EQ(RecordingBitmap::POLYGON, Calls()[1].eKind);
    EXPECT_EQ(8u, Calls()[1].uiPitch);
    ASSERT_EQ(3u, Calls()[1].akPoints.size());
    EXPECT_EQ(0.0f, Calls()[1].akPoints[2].x);
    EXPECT_EQ(10.0f, Calls()[1].akPoints[2].y);
    EXPECT_EQ(0x222u, Calls()[1].kColor);
    EXPECT_EQ(Qe_UInt(B::POLY_USE_RENDERSTATE), Calls()[1].uiFlags);
    pkMesh->Release();
}

TEST_F(BitmapPrimitiveTest, FansAndStripsSlideOverTheirIndices)
{
    Vrel_Primitive* pkFan = Make(P::CLF_XY, {0, 0, 10, 0, 10, 10, 0, 10, 5, 20});
    // Five fan indices give three triangles, 0-1-2, 0-2-3 and 0-3-4; the third is (0,0), (0,10),
    // (5,20), as checked below.
    pkFan->AddBuffer(P::BT_INDEX, 3, P::IBLT_FAN);
    Write<Qe_UShort>(pkFan, P::BT_INDEX, {0, 1, 2, 3, 4});
    m_pkBitmap->DrawPrimitive(pkFan, B::PRIM_FILLED);
    ASSERT_EQ(3u, Calls().size());
    EXPECT_EQ(0.0f, Calls()[2].akPoints[0].x); // vertex 0 opens every triangle
    EXPECT_EQ(10.0f, Calls()[2].akPoints[1].y);
    EXPECT_EQ(5.0f, Calls()[2].akPoints[2].x);

    Calls().clear();
    // With strip indices 0,1,2,9 the triangles are 0-1-2 and 1-2-9; only one call is expected, so
    // the triangle naming a missing vertex is dropped.
    pkFan->AddBuffer(P::BT_INDEX, 2, P::IBLT_STRIPE);
    Write<Qe_UShort>(pkFan, P::BT_INDEX, {0, 1, 2, 9}); // 9 names no vertex
    m_pkBitmap->DrawPrimitive(pkFan, B::PRIM_FILLED);
    EXPECT_EQ(1u, Calls().size());
    pkFan->Release();
}

TEST_F(BitmapPrimitiveTest, TwoDimensionalTransformOnlyFor2dPrimitives)
{
    Vrel_Primitive* pkFlat = Make(P::CLF_XY, {1, 1, 2, 3});
    // Each point is multiplied by the matrix and then offset: (1,1) becomes (2,2)+(10,20) =
    // (12,22), and (2,3) becomes (14,26).
    m_pkBitmap->DrawPrimitive(pkFlat, Vrel_Matrix2(2, 0, 0, 2), Vrel_Vector2(10, 20), B::PRIM_LINES);
    ASSERT_EQ(1u, Calls().size());
    ExpectLine(Calls()[0], 12, 22, 14, 26);
    pkFlat->Release();

    Calls().clear();
    Vrel_Primitive* pkSolid = Make(P::CLF_XYZ, {1, 1, 10, 2, 3, 10});
    // The 2D overload draws nothing for a primitive with z coordinates, even with an identity
    // transform.
    m_pkBitmap->DrawPrimitive(pkSolid, Vrel_Matrix2(1, 0, 0, 1), Vrel_Vector2(0, 0), B::PRIM_LINES);
    EXPECT_TRUE(Calls().empty());
    pkSolid->Release();
}

TEST_F(BitmapPrimitiveTest, TransformedCoordinatesAreDrawnWhenPresent)
{
    Vrel_Primitive* pkFlat = Make(P::CLF_XY, {1, 1, 2, 3});
    // Transform2d stores translated coordinates that a later plain DrawPrimitive uses: (1,1)
    // becomes (6,6) and (2,3) becomes (7,8).
    pkFlat->Transform2d(Vrel_Matrix2(1, 0, 0, 1), Vrel_Vector2(5, 5), P::TF_TRANSLATION_ONLY);
    m_pkBitmap->DrawPrimitive(pkFlat, B::PRIM_LINES);
    ASSERT_EQ(1u, Calls().size());
    ExpectLine(Calls()[0], 6, 6, 7, 8);
    pkFlat->Release();
}

TEST_F(BitmapPrimitiveTest, ThreeDimensionalPolygonsAreClippedInDepthAndProjected)
{
    // All four corners at depth 6000 are expected to be clipped away in depth, leaving no call.
    Vrel_Primitive* pkFar = Make(P::CLF_XYZ, {0, 0, 6000, 10, 0, 6000, 10, 10, 6000, 0, 10, 6000});
    m_pkBitmap->DrawPrimitive(pkFar, B::PRIM_FILLED);
    EXPECT_TRUE(Calls().empty());
    pkFar->Release();

    Vrel_Primitive* pkQuad = Make(P::CLF_XYZ, {0, 0, 10, 10, 0, 10, 10, 10, 10, 0, 10, 10});
    m_pkBitmap->DrawPrimitive(pkQuad, B::PRIM_FILLED | B::PRIM_ANTIALIAS);
    ASSERT_EQ(1u, Calls().size());
    const RecordingBitmap::Call& kCall = Calls()[0];
    EXPECT_EQ(12u, kCall.uiPitch);
    ASSERT_EQ(4u, kCall.akPoints.size());
    float vRHW = 0.0f;
    // Corner 2 is checked against ProjectPoint directly, with z holding the RHW.
    const Vrel_Vector2 kP2 = Project(10, 10, 10, &vRHW);
    EXPECT_NEAR(kP2.x, kCall.akPoints[2].x, 1e-3);
    EXPECT_NEAR(kP2.y, kCall.akPoints[2].y, 1e-3);
    EXPECT_NEAR(vRHW, kCall.akPoints[2].z, 1e-6);
    EXPECT_EQ(Qe_UInt(B::POLY_ANTIALIAS | B::POLY_USE_RENDERSTATE), kCall.uiFlags);
    pkQuad->Release();

    // A quad reaching behind the near plane is cut there: five projected corners.
    Calls().clear();
    // Only corner 0, at depth 1, lies nearer than the near plane; cutting there removes one corner
    // and adds two, so 4 - 1 + 2 = 5.
    Vrel_Primitive* pkCut = Make(P::CLF_XYZ, {0, 0, 1, 10, 0, 20, 10, 10, 20, 0, 10, 20});
    m_pkBitmap->DrawPrimitive(pkCut, B::PRIM_FILLED);
    ASSERT_EQ(1u, Calls().size());
    EXPECT_EQ(5u, Calls()[0].akPoints.size());
    pkCut->Release();
}

TEST_F(BitmapPrimitiveTest, ThreeDimensionalTransformMovesThePrimitiveInFrontOfTheView)
{
    Vrel_Primitive* pkQuad = Make(P::CLF_XY, {0, 0, 10, 0, 10, 10, 0, 10});
    // This overload places 2D vertices in 3D with the matrix and offset, so vertex 1 (10,0) lands
    // at (10,0,20) and is projected from there.
    m_pkBitmap->DrawPrimitive(pkQuad, Vrel_Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1), Vrel_Vector3(0, 0, 20),
                              B::PRIM_FILLED);
    ASSERT_EQ(1u, Calls().size());
    const Vrel_Vector2 kP1 = Project(10, 0, 20);
    EXPECT_NEAR(kP1.x, Calls()[0].akPoints[1].x, 1e-3);
    EXPECT_NEAR(kP1.y, Calls()[0].akPoints[1].y, 1e-3);
    pkQuad->Release();
}

TEST_F(BitmapPrimitiveTest, CullingKeepsOneOrientation)
{
    // On screen: (0,0), (10,0), (0,10) has a positive cross product; the reverse order a negative one.
    Vrel_Primitive* pkTriangle = Make(P::CLF_XYZ, {0, 10, 10, 10, 0, 10, 0, 0, 10});
    pkTriangle->AddBuffer(P::BT_INDEX, 1, P::IBLT_TRILIST);
    Write<Qe_UShort>(pkTriangle, P::BT_INDEX, {2, 1, 0});
    const Qe_UShort ausReversed[] = {0, 1, 2};
    struct Case
    {
        int iCulling;
        bool bReversed;
        bool bDrawn;
    };
    // Culling 0 draws both orders; culling 1 keeps order 2,1,0, which is (0,0), (10,0), (0,10),
    // and culling 2 keeps only the reverse.
    const Case akCases[] = {{0, false, true}, {0, true, true},   {1, false, true},
                            {1, true, false}, {2, false, false}, {2, true, true}};
    for (const Case& c : akCases)
    {
        // The index buffer is rewritten each round, so each case sees only its own winding.
        Write<Qe_UShort>(pkTriangle, P::BT_INDEX,
                         c.bReversed ? std::vector<Qe_UShort>(ausReversed, ausReversed + 3)
                                     : std::vector<Qe_UShort>{2, 1, 0});
        State().Set(RS::CULLING, c.iCulling);
        Calls().clear();
        m_pkBitmap->DrawPrimitive(pkTriangle, B::PRIM_FILLED);
        EXPECT_EQ(c.bDrawn ? 1u : 0u, Calls().size())
            << "culling " << c.iCulling << (c.bReversed ? " reversed" : "");
    }
    pkTriangle->Release();

    // Whole polygons use the orientation test: the screen square counts as not clockwise.
    Vrel_Primitive* pkSquare = Make(P::CLF_XYZ, {0, 0, 10, 10, 0, 10, 10, 10, 10, 0, 10, 10});
    // The square's corners run (0,0), (10,0), (10,10), (0,10), the same turn as the triangle that
    // culling 1 keeps, yet here culling 1 drops the polygon and culling 2 draws it.
    State().Set(RS::CULLING, 1);
    Calls().clear();
    m_pkBitmap->DrawPrimitive(pkSquare, B::PRIM_FILLED);
    EXPECT_TRUE(Calls().empty());
    State().Set(RS::CULLING, 2);
    m_pkBitmap->DrawPrimitive(pkSquare, B::PRIM_FILLED);
    EXPECT_EQ(1u, Calls().size());
    pkSquare->Release();
}

TEST_F(BitmapPrimitiveTest, ThreeDimensionalLinesAreCutAtTheNearPlaneAndMayScaleTheirWidth)
{
    // The near plane is set to 2, so the line from depth 0 to depth 20 is cut just past it.
    m_pkBitmap->SetView(1.0f, Vrel_Vector2(1, 1), Vrel_Vector2(0, 0), 2.0f, 1000.0f, 90.0f);
    Vrel_Primitive* pkLine = Make(P::CLF_XYZ, {0, 0, 0, 10, 0, 20});
    m_pkBitmap->DrawPrimitive(pkLine, B::PRIM_LINES | B::PRIM_3DWIDTH);
    ASSERT_EQ(1u, Calls().size());
    const RecordingBitmap::Call& kCall = Calls()[0];
    const float vNear = m_pkBitmap->GetViewNear() + 0.0001f;
    float vRHW0 = 0.0f;
    float vRHW1 = 0.0f;
    // Along the line x is 10*z/20, so the cut start sits at x = 10*vNear/20 and depth vNear.
    const Vrel_Vector2 kStart = Project(10 * vNear / 20, 0, vNear, &vRHW0);
    const Vrel_Vector2 kEnd = Project(10, 0, 20, &vRHW1);
    ExpectLine(kCall, kStart.x, kStart.y, kEnd.x, kEnd.y);
    // With PRIM_3DWIDTH each end's width is LINEWIDTH 3 times BASEDEPTH times prescale[2][2] times
    // that end's RHW, so the nearer end comes out wider.
    const float vScale = 3.0f * (State().GetValue(RS::BASEDEPTH) * m_pkBitmap->GetPrescaleMatrix()[2][2]);
    EXPECT_NEAR(vScale * vRHW0, kCall.avWidth[0], 1e-3);
    EXPECT_NEAR(vScale * vRHW1, kCall.avWidth[1], 1e-3);
    EXPECT_GT(kCall.avWidth[0], kCall.avWidth[1]) << "nearer ends are wider";
    EXPECT_NE(0u, kCall.uiFlags & 0x20000000u) << "3D strips rescale the pattern";
    pkLine->Release();
}

TEST_F(BitmapPrimitiveTest, PatternContinuesAlongClippedSegments)
{
    State().Set(RS::LINEPATTERNSCALE, 4.0f); // factor 0.25, reference length 4
    State().Set(RS::LINEPATTERNENABLE, true);
    // The first segment is cut at the near plane, the second lies wholly behind it.
    Vrel_Primitive* pkStrip = Make(P::CLF_XYZ, {0, 0, 0, 0, 0, 10, 0, 5, 1});
    // With the pattern enabled, PRIM_ROUND's caps are expected to be replaced by the pattern
    // flags.
    m_pkBitmap->DrawPrimitive(pkStrip, B::PRIM_LINES | B::PRIM_ROUND);

    // Segment 1 runs from depth 0 to 10, so the cut hides the fraction (near+0.0001)/10 of it.
    const float vCut = (m_pkBitmap->GetViewNear() + 0.0001f) / 10.0f;
    ASSERT_EQ(2u, Calls().size()); // segment 1 cut at its start, segment 2 cut at its end
    EXPECT_EQ(Qe_UInt(B::LINE_PATTERN | 0x20000000u), Calls()[0].uiFlags)
        << "round caps give way to the pattern";
    // The reference length shrinks by the hidden fraction, so the pattern keeps its scale on the
    // visible part.
    EXPECT_NEAR((1.0f - vCut) * 4.0f, Calls()[0].vPatternRefLength, 1e-4);
    // Segment 2 runs from depth 10 to 1, so the part from the near plane down to depth 1 is
    // hidden: (near+0.0001-1)/9 of its length.
    const float vCutEnd = (m_pkBitmap->GetViewNear() + 0.0001f - 1.0f) / 9.0f;
    EXPECT_NEAR((1.0f - vCutEnd) * 4.0f, Calls()[1].vPatternRefLength, 1e-4);
    // Offset: 0.25 * 4 * vCut before the first segment, 0.25 * 4 * vCutEnd after the second.
    EXPECT_NEAR(vCut + vCutEnd, State().GetValue(RS::LINEPATTERNOFFSET), 1e-4);
    EXPECT_EQ(4.0f, State().GetValue(RS::I_LINPATREFLEN)) << "restored after the strip";

    // A strip wholly in front of the near plane only advances the offset by whole segments.
    Calls().clear();
    // The offset is reset so the next strip's advance can be read on its own.
    State().Set(RS::LINEPATTERNOFFSET, 0.0f);
    Vrel_Primitive* pkHidden = Make(P::CLF_XYZ, {0, 0, 0, 1, 0, 0, 2, 0, 1});
    m_pkBitmap->DrawPrimitive(pkHidden, B::PRIM_LINES);
    EXPECT_TRUE(Calls().empty());
    // Each hidden segment adds 0.25*4*1 = 1 although the second is longer, so the offset counts
    // whole segments, not distance.
    EXPECT_NEAR(2.0f, State().GetValue(RS::LINEPATTERNOFFSET), 1e-5);
    pkHidden->Release();
    pkStrip->Release();
}

TEST_F(BitmapPrimitiveTest, ExtrusionLeavesThePrimitivesOwnCoordinatesAlone)
{
    Vrel_Primitive* pkSquare = Make(P::CLF_XY, {0, 0, 10, 0, 10, 10, 0, 10});
    // The identical second draw and the unchanged coordinate buffer show that extrusion leaves the
    // stored coordinates as they were.
    m_pkBitmap->DrawPrimitive(pkSquare, B::PRIM_FILLED | B::PRIM_FILLEDEXTRUDE | B::PRIM_HINT_CCW);
    m_pkBitmap->DrawPrimitive(pkSquare, B::PRIM_FILLED | B::PRIM_FILLEDEXTRUDE | B::PRIM_HINT_CCW);
    ASSERT_EQ(2u, Calls().size());
    // PRIM_FILLEDEXTRUDE and PRIM_HINT_CCW map to POLY_EXTRUDE and POLY_HINT_CCW.
    EXPECT_EQ(Qe_UInt(B::POLY_EXTRUDE | B::POLY_HINT_CCW | B::POLY_USE_RENDERSTATE), Calls()[1].uiFlags);
    EXPECT_EQ(Calls()[0].akPoints[1].x, Calls()[1].akPoints[1].x);
    const float* pfCoords = static_cast<const float*>(pkSquare->Lock(P::BT_COORD, P::LF_READONLY));
    // Index 2 is vertex 1's x, still 10 after two extruded draws.
    EXPECT_EQ(10.0f, pfCoords[2]);
    pkSquare->Unlock(P::BT_COORD);
    pkSquare->Release();
}

TEST_F(BitmapPrimitiveTest, WithoutADrawingKindNothingIsDrawn)
{
    Vrel_Primitive* pkSquare = Make(P::CLF_XY, {0, 0, 10, 0, 10, 10});
    // Neither ANTIALIAS nor CLOSED names lines, fills or points, so neither draw records a call,
    // with or without an index buffer; a null primitive records nothing either.
    m_pkBitmap->DrawPrimitive(pkSquare, B::PRIM_ANTIALIAS);
    pkSquare->AddBuffer(P::BT_INDEX, 1, P::IBLT_LINELIST);
    m_pkBitmap->DrawPrimitive(pkSquare, B::PRIM_CLOSED);
    m_pkBitmap->DrawPrimitive(nullptr, B::PRIM_FILLED);
    EXPECT_TRUE(Calls().empty());
    pkSquare->Release();
}
