// Orientation, point-in-polygon and the one-unit extrusion of polygon vertex lists.
#include "renderer/Vrel_PolygonExtrude.h"
#include "renderer/Vrel_Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const Vrel_Vector2 akSquare[] = {Vrel_Vector2(0, 0), Vrel_Vector2(10, 0), Vrel_Vector2(10, 10),
                                 Vrel_Vector2(0, 10)};
const Vrel_Vector2 akSquareReversed[] = {Vrel_Vector2(0, 10), Vrel_Vector2(10, 10), Vrel_Vector2(10, 0),
                                         Vrel_Vector2(0, 0)};
} // namespace

TEST(Vrel_PolygonOrientation, NegativeAreaWithYUpCountsAsClockwise)
{
    EXPECT_FALSE(Vrel_Orientation2D_Polygon(2, akSquare));
    EXPECT_FALSE(Vrel_Orientation2D_Polygon(4, akSquare));
    EXPECT_TRUE(Vrel_Orientation2D_Polygon(4, akSquareReversed));

    const Vrel_Vector3 akSquare3[] = {Vrel_Vector3(0, 10, 5), Vrel_Vector3(10, 10, 5), Vrel_Vector3(10, 0, 5),
                                      Vrel_Vector3(0, 0, 5)};
    EXPECT_TRUE(Vrel_Orientation2D_Polygon(4, akSquare3));

    // Coordinates are truncated toward zero first: a polygon within one unit has no area.
    const Vrel_Vector2 akTiny[] = {Vrel_Vector2(-0.9f, 0.9f), Vrel_Vector2(0.9f, 0.9f),
                                   Vrel_Vector2(0.9f, -0.9f)};
    EXPECT_FALSE(Vrel_Orientation2D_Polygon(3, akTiny));
}

TEST(Vrel_PolygonOrientation, HugeCoordinatesDoNotBreakTheIntegerSum)
{
    // Coordinates beyond the 32-bit range saturate before the sum (a plain conversion would be
    // undefined; the sanitizer build checks every float-to-integer conversion). Saturated to
    // (-2^31, -2^31), (2^31 - 1, -2^31) and (2^31 - 1, 2^31 - 1), twice the area wraps to 1 in this
    // order (counter-clockwise) and to 2^32 - 1 in the other (clockwise); coordinates all converted to
    // one value would give 0 both ways.
    const Vrel_Vector2 akHuge[] = {Vrel_Vector2(-1e12f, -1e12f), Vrel_Vector2(1e12f, -1e12f),
                                   Vrel_Vector2(1e12f, 1e12f)};
    EXPECT_FALSE(Vrel_Orientation2D_Polygon(3, akHuge));
    const Vrel_Vector2 akHugeReversed[] = {Vrel_Vector2(-1e12f, -1e12f), Vrel_Vector2(1e12f, 1e12f),
                                           Vrel_Vector2(1e12f, -1e12f)};
    EXPECT_TRUE(Vrel_Orientation2D_Polygon(3, akHugeReversed));
    // NaN counts as 0: (0, 5), (10, 0), (10, 10) is counter-clockwise.
    const Vrel_Vector2 akNaN[] = {Vrel_Vector2(std::nanf(""), 5.0f), Vrel_Vector2(10.0f, std::nanf("")),
                                  Vrel_Vector2(10.0f, 10.0f)};
    EXPECT_FALSE(Vrel_Orientation2D_Polygon(3, akNaN));
}

TEST(Vrel_PointInPolygon, BordersAndWindings)
{
    struct Case
    {
        float x, y;
        bool bInside;
    };
    const Case akSquareCases[] = {{5, 5, true}, {0, 5, true}, {10, 5, false}, {-1, 5, false}, {5, 11, false}};
    for (const Case& c : akSquareCases)
    {
        EXPECT_EQ(c.bInside, Vrel_PointIn2D_Polygon(4, akSquare, Vrel_Vector2(c.x, c.y)))
            << c.x << "," << c.y;
        EXPECT_EQ(c.bInside, Vrel_PointIn2D_Polygon(4, akSquareReversed, Vrel_Vector2(c.x, c.y)))
            << c.x << "," << c.y;
    }

    // A bow-tie: the two triangles wind opposite ways, both count as inside.
    const Vrel_Vector3 akBowTie[] = {Vrel_Vector3(0, 0, 0), Vrel_Vector3(10, 10, 0), Vrel_Vector3(10, 0, 0),
                                     Vrel_Vector3(0, 10, 0)};
    EXPECT_TRUE(Vrel_PointIn2D_Polygon(4, akBowTie, Vrel_Vector2(2, 5)));
    EXPECT_TRUE(Vrel_PointIn2D_Polygon(4, akBowTie, Vrel_Vector2(8, 5)));
    EXPECT_FALSE(Vrel_PointIn2D_Polygon(4, akBowTie, Vrel_Vector2(5, 1)));
}

TEST(Vrel_PolygonExtrusion, SquareGrowsAlongTheBisectorsAndTheLastVertexAlongOneNormal)
{
    std::vector<Vrel_Coord2D> akVertices = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Vrel_Extrude_Polygon(reinterpret_cast<Qe_UByte*>(akVertices.data()), 8, 4, 0);
    const float d = 0.70710677f;
    const float afExpected[4][2] = {{-d, -d}, {10 + d, -d}, {10 + d, 10 + d}, {-1, 10}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(afExpected[i][0], akVertices[i].x, 1e-5) << "vertex " << i;
        EXPECT_NEAR(afExpected[i][1], akVertices[i].y, 1e-5) << "vertex " << i;
    }
}

TEST(Vrel_PolygonExtrusion, BothWindingsGrowAndAWrongHintShrinks)
{
    // The reversed square, as 12-byte records whose third float stays untouched.
    std::vector<float> afRecords = {0, 10, 7, 10, 10, 7, 10, 0, 7, 0, 0, 7};
    Vrel_Extrude_Polygon(reinterpret_cast<Qe_UByte*>(afRecords.data()), 12, 4, 0);
    EXPECT_NEAR(-0.7071f, afRecords[0], 1e-4);
    EXPECT_NEAR(10.7071f, afRecords[1], 1e-4);
    EXPECT_NEAR(10.7071f, afRecords[3], 1e-4);
    EXPECT_NEAR(10.7071f, afRecords[4], 1e-4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(7.0f, afRecords[3 * i + 2]);
    }

    // The screen square is counter-clockwise in this sense; calling it clockwise moves it inward.
    std::vector<Vrel_Coord2D> akVertices = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Vrel_Extrude_Polygon(reinterpret_cast<Qe_UByte*>(akVertices.data()), 8, 4, Vrel_Bitmap::POLY_HINT_CW);
    EXPECT_NEAR(0.7071f, akVertices[0].x, 1e-4);
    EXPECT_NEAR(0.7071f, akVertices[0].y, 1e-4);
    EXPECT_NEAR(9.2929f, akVertices[1].x, 1e-4);

    std::vector<Vrel_Coord2D> akHinted = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Vrel_Extrude_Polygon(reinterpret_cast<Qe_UByte*>(akHinted.data()), 8, 4, Vrel_Bitmap::POLY_HINT_CCW);
    EXPECT_NEAR(-0.7071f, akHinted[0].x, 1e-4);
}

TEST(Vrel_PolygonExtrusion, EmptyListIsLeftAlone)
{
    Vrel_Coord2D kVertex = {3, 4};
    Vrel_Extrude_Polygon(reinterpret_cast<Qe_UByte*>(&kVertex), 8, 0, 0);
    EXPECT_EQ(3.0f, kVertex.x);
    EXPECT_EQ(4.0f, kVertex.y);
}
