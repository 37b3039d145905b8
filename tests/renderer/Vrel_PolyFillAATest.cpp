// The anti-aliased polygon fill: its coverage tables, the coverage of edges, runs and shared pixels, the
// formats' blends, its own vertex limits and the scan list it leaves cleared.
#include "tests/renderer/VrelFixture.h"
#include "tests/renderer/Vrel_PolyTestSupport.h"

#include "renderer/Vrel_PolyFillAA.h"
#include "renderer/Vrel_Polygon.h"
#include "renderer/Vrel_RenderState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace polytest;

namespace
{
typedef Vrel_Bitmap B;

class PolyFillAATest : public PolyFixture
{
protected:
    void Draw(Vrel_Bitmap* pkBitmap, std::vector<Vrel_Coord2D> akPolygon, Vrel_Color kColor,
              Qe_UInt ulFlags = B::POLY_ANTIALIAS)
    {
        pkBitmap->DrawPolygon(akPolygon.data(), static_cast<Qe_UInt>(akPolygon.size()), kColor, ulFlags);
    }
};

int Entry(int o, int k, int d)
{
    return 32 * (16 * o + k) + d;
}
} // namespace

TEST_F(PolyFillAATest, CoverageTablesHoldTheTellingEntries)
{
    struct MaskCase
    {
        int o, k, d;
        Qe_UInt uiMask;
    };
    const MaskCase akMasks[] = {{1, 0, 6, 0x3FFFFFE7},  {1, 0, 8, 0x3FFFFFE0},  {1, 0, 16, 0x3FF38000},
                                {1, 0, 24, 0x02000000}, {1, 0, 25, 0},          {0, 0, 12, 0x3DEF739C},
                                {2, 0, 12, 0x0E73BDEF}, {1, 8, 8, 0x3FFFFFD0},  {1, 8, 20, 0x3F800000},
                                {2, 8, 20, 0x06308421}, {3, 14, 14, 0x1EF39C61}};
    for (const MaskCase& c : akMasks)
    {
        EXPECT_EQ(c.uiMask, g_auiEdgemasks[Entry(c.o, c.k, c.d)]) << c.o << "," << c.k << "," << c.d;
    }
    struct AreaCase
    {
        int o, k, d;
        int iArea;
    };
    const AreaCase akAreas[] = {{1, 0, 0, 255},  {1, 0, 5, 255}, {1, 0, 6, 239}, {1, 0, 8, 223},
                                {1, 0, 16, 111}, {1, 0, 24, 15}, {1, 0, 25, 0},  {0, 0, 12, 175},
                                {1, 8, 8, 223},  {1, 8, 20, 60}, {2, 8, 20, 76}, {3, 14, 14, 164}};
    for (const AreaCase& c : akAreas)
    {
        EXPECT_EQ(c.iArea, g_aucEdgeArea[Entry(c.o, c.k, c.d)]) << c.o << "," << c.k << "," << c.d;
    }
    for (int o = 0; o < 4; ++o)
    {
        for (int k = 0; k < 15; ++k)
        {
            for (int d = 0; d < 4; ++d)
            {
                EXPECT_EQ(0x3FFFFFFFu, g_auiEdgemasks[Entry(o, k, d)]) << o << "," << k << "," << d;
                EXPECT_EQ(0u, g_auiEdgemasks[Entry(o, k, 28 + d)]) << o << "," << k << "," << 28 + d;
            }
        }
    }
    const int aiPop[] = {0,   8,   17,  25,  34,  42,  51,  59,  68,  76,  85,  93,  102, 110, 119, 127,
                         136, 144, 153, 161, 170, 178, 187, 195, 204, 212, 221, 229, 238, 246, 255};
    for (int i = 0; i <= 30; ++i)
    {
        EXPECT_EQ(aiPop[i], g_aucPoplookup[i]) << i;
    }
    EXPECT_EQ(0x3FFFFFFFu, g_auiClipmasks[0]);
    EXPECT_EQ(0x21000000u, g_auiClipmasks[15]);
}

TEST_F(PolyFillAATest, RectangleEdgesGetTheirAreaAndTheInsideIsARun)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB565, 14, 13);
    Draw(pkBitmap, {{2, 2}, {10, 2}, {10, 10}, {2, 10}}, 0xFFFF);
    const Qe_UInt uiEdge = Vrel_PixelRGB565_Access::MixLinear(0, 0xFFFF, 239);
    for (Qe_UInt y = 3; y <= 9; ++y)
    {
        SCOPED_TRACE(::testing::Message() << "row " << y);
        EXPECT_EQ(0u, Get(pkBitmap, 1, y));
        EXPECT_EQ(uiEdge, Get(pkBitmap, 2, y)) << "the area of bin 6 of a vertical edge";
        for (Qe_UInt x = 3; x <= 9; ++x)
        {
            EXPECT_EQ(0xFFFFu, Get(pkBitmap, x, y)) << x;
        }
        EXPECT_EQ(0u, Get(pkBitmap, 10, y));
    }
    for (Qe_UInt x = 0; x < 14; ++x)
    {
        EXPECT_EQ(0u, Get(pkBitmap, x, 1));
        EXPECT_EQ(0u, Get(pkBitmap, x, 10)) << "no sample lies below the bottom edge";
    }
}

TEST_F(PolyFillAATest, CoverageFollowsTheAreaOfRandomTriangles)
{
    // Pixels more than 1.5 pixels inside are full, more than 1.5 outside untouched, and the coverage of
    // the whole triangle matches its area.
    std::mt19937 kRandom(97);
    std::uniform_real_distribution<float> kCoord(1.0f, 39.0f);
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 40, 40);
    for (int iTriangle = 0; iTriangle < 200; ++iTriangle)
    {
        std::vector<Vrel_Coord2D> akTriangle = {{kCoord(kRandom), kCoord(kRandom)},
                                                {kCoord(kRandom), kCoord(kRandom)},
                                                {kCoord(kRandom), kCoord(kRandom)}};
        double dArea = 0;
        for (int i = 0; i < 3; ++i)
        {
            const Vrel_Coord2D& a = akTriangle[i];
            const Vrel_Coord2D& b = akTriangle[(i + 1) % 3];
            dArea += 0.5 * (double(a.x) * b.y - double(b.x) * a.y);
        }
        if (std::fabs(dArea) < 20)
        {
            continue;
        }
        Fill(pkBitmap, 0);
        Draw(pkBitmap, akTriangle, 0xFF);
        double dCovered = 0;
        for (Qe_UInt y = 0; y < 40; ++y)
        {
            for (Qe_UInt x = 0; x < 40; ++x)
            {
                const double px = x + 0.5;
                const double py = y + 0.5;
                // Signed distances to the three edges, positive inside.
                double dMin = 1e9;
                for (int i = 0; i < 3; ++i)
                {
                    const Vrel_Coord2D& a = akTriangle[i];
                    const Vrel_Coord2D& b = akTriangle[(i + 1) % 3];
                    const double dx = double(b.x) - a.x;
                    const double dy = double(b.y) - a.y;
                    const double d = ((px - a.x) * dy - (py - a.y) * dx) / std::hypot(dx, dy);
                    dMin = std::min(dMin, dArea > 0 ? -d : d);
                }
                const Qe_UInt uiValue = Get(pkBitmap, x, y);
                dCovered += uiValue / 255.0;
                if (dMin > 1.5)
                {
                    ASSERT_GE(uiValue, 254u) << "triangle " << iTriangle << " pixel " << x << "," << y;
                }
                else if (dMin < -1.5)
                {
                    ASSERT_EQ(0u, uiValue) << "triangle " << iTriangle << " pixel " << x << "," << y;
                }
            }
        }
        EXPECT_NEAR(std::fabs(dArea), dCovered, 0.03 * std::fabs(dArea) + 1.0) << "triangle " << iTriangle;
    }
}

TEST_F(PolyFillAATest, EveryFormatBlendsItsEdgesAndFillsItsInside)
{
    for (const Format& f : akFormats)
    {
        SCOPED_TRACE(f.pcName);
        Vrel_Bitmap* pkBitmap = Make(f.eType, 12, 12);
        Draw(pkBitmap, {{1.5f, 1}, {10.5f, 2}, {6, 11}}, f.kColor);
        const Qe_UInt uiInside = Get(pkBitmap, 6, 5);
        const Qe_UInt uiEdge = Get(pkBitmap, 1, 1);
        EXPECT_EQ(0u, Get(pkBitmap, 0, 11));
        if (f.eType == Vrel::BM_ALPHA1)
        {
            EXPECT_EQ(1u, uiInside);
            EXPECT_EQ(0u, uiEdge) << "partial coverage is lost in one bit";
            continue;
        }
        if (f.eType == Vrel::BM_ARGB32 || f.eType == Vrel::BM_ARGB4444)
        {
            EXPECT_NE(0u, uiInside) << "blended by the colour's own alpha";
        }
        else
        {
            EXPECT_EQ(f.kColor, uiInside);
        }
        EXPECT_NE(uiInside, Get(pkBitmap, 2, 2)) << "an edge pixel";
        EXPECT_NE(0u, Get(pkBitmap, 2, 2));
    }
}

// The formats with their own alpha store an opaque colour's runs as they are: their blend at full weight
// stops one level short of the colour. A translucent colour, or a global alpha below 255, still blends.
TEST_F(PolyFillAATest, AnOpaqueColourFillsTheInsideOfFormatsWithAlphaExactly)
{
    struct Case
    {
        Vrel::BitmapType eType;
        Qe_UInt uiPaper;
        Vrel_Color kColor;
        bool bExact;
    };
    const Case akCases[] = {
        {Vrel::BM_ARGB32, 0xFF806040u, 0xFF20C040u, true},  {Vrel::BM_ARGB32, 0x40806040u, 0xFF20C040u, true},
        {Vrel::BM_ARGB32, 0xFF806040u, 0x8020C040u, false}, {Vrel::BM_ARGB4444, 0xF864u, 0xF2C4u, true},
        {Vrel::BM_ARGB4444, 0xF864u, 0x82C4u, false},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.eType << " colour " << c.kColor << " paper " << c.uiPaper);
        Vrel_Bitmap* pkBitmap = Make(c.eType, 16, 12, c.uiPaper);
        Draw(pkBitmap, {{1.5f, 1.25f}, {14.5f, 1.25f}, {14.5f, 10.5f}, {1.5f, 10.5f}}, c.kColor);
        for (Qe_UInt x = 3; x < 14; ++x)
        {
            const Qe_UInt uiInside = Get(pkBitmap, x, 5);
            if (c.bExact)
            {
                EXPECT_EQ(c.kColor, uiInside) << "x " << x;
            }
            else
            {
                EXPECT_NE(c.kColor, uiInside) << "x " << x;
                EXPECT_NE(c.uiPaper, uiInside) << "x " << x;
            }
        }
        EXPECT_NE(Get(pkBitmap, 5, 5), Get(pkBitmap, 1, 5)) << "the left edge pixel stays partly covered";
    }
    m_pkScreen->RenderState.Set(Vrel_RenderState::ALPHA, 128);
    m_pkScreen->RenderState.Set(Vrel_RenderState::ALPHAENABLE, true);
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ARGB32, 16, 12, 0xFF806040u);
    Draw(pkBitmap, {{1.5f, 1.25f}, {14.5f, 1.25f}, {14.5f, 10.5f}, {1.5f, 10.5f}}, 0xFF20C040u,
         B::POLY_ANTIALIAS | B::POLY_USE_RENDERSTATE);
    EXPECT_EQ(Vrel_PixelARGB32_Access::MixLinearSrcAlpha(0xFF806040u, 0xFF20C040u, 128), Get(pkBitmap, 6, 5))
        << "an opaque colour at half global alpha is blended";
}

TEST_F(PolyFillAATest, GlobalAlphaScalesEdgesAndBlendsTheInside)
{
    m_pkScreen->RenderState.Set(Vrel_RenderState::ALPHA, 128);
    m_pkScreen->RenderState.Set(Vrel_RenderState::ALPHAENABLE, true);
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 14, 13);
    Draw(pkBitmap, {{2, 2}, {10, 2}, {10, 10}, {2, 10}}, 0xFF, B::POLY_ANTIALIAS | B::POLY_USE_RENDERSTATE);
    EXPECT_EQ(127u, Get(pkBitmap, 5, 5)) << "255 mixed at 128";
    EXPECT_EQ(Vrel_PixelA8_Access::MixLinear(0, 0xFF, 239 * 128 >> 8), Get(pkBitmap, 2, 5));
}

TEST_F(PolyFillAATest, SliversAndSharedPixelsKeepAPartialCoverage)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 12, 12);
    // A spike narrower than a pixel: both its edges cross the same pixels.
    Draw(pkBitmap, {{5.2f, 1}, {5.5f, 10}, {5.6f, 1}}, 0xFF);
    const Qe_UInt uiMiddle = Get(pkBitmap, 5, 3);
    EXPECT_GT(uiMiddle, 20u);
    EXPECT_LT(uiMiddle, 200u);
    EXPECT_EQ(0u, Get(pkBitmap, 4, 3));
    EXPECT_EQ(0u, Get(pkBitmap, 6, 3));

    // A horizontal edge within one row covers only the samples between its row's top and bottom limits.
    Vrel_Bitmap* pkFlat = Make(Vrel::BM_ALPHA8, 12, 6);
    Draw(pkFlat, {{1, 2.25f}, {9, 2.25f}, {9, 2.75f}, {1, 2.75f}}, 0xFF);
    const Qe_UInt uiHalf = Get(pkFlat, 5, 2);
    EXPECT_GT(uiHalf, 90u);
    EXPECT_LT(uiHalf, 170u);
    EXPECT_EQ(0u, Get(pkFlat, 5, 1));
    EXPECT_EQ(0u, Get(pkFlat, 5, 3));
}

TEST_F(PolyFillAATest, VerticesAreLimitedToTheBitmapAndPixelsToTheClipRectangle)
{
    // A polygon beyond the clip rectangle's right pixel edge is drawn up to its last column, fully
    // covered there as the polygon goes on.
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 12, 8);
    pkBitmap->SetCliprect(0, 0, 7, 7);
    Draw(pkBitmap, {{2, 2}, {20, 2}, {20, 6}, {2, 6}}, 0xFF);
    EXPECT_EQ(0xFFu, Get(pkBitmap, 7, 4));
    for (Qe_UInt x = 8; x < 12; ++x)
    {
        EXPECT_EQ(0u, Get(pkBitmap, x, 4)) << x;
    }

    // The no-clip promise kept for the bitmap but not for the clip rectangle: the fill draws the polygon
    // without the clip rectangle, as the plain fill does.
    Vrel_Bitmap* pkPromised = Make(Vrel::BM_ALPHA8, 12, 8);
    pkPromised->SetCliprect(0, 0, 7, 7);
    Draw(pkPromised, {{2, 2}, {11, 2}, {11, 6}, {2, 6}}, 0xFF, B::POLY_ANTIALIAS | B::POLY_NOCLIP);
    EXPECT_EQ(0xFFu, Get(pkPromised, 4, 4));
    EXPECT_EQ(0xFFu, Get(pkPromised, 9, 4));

    // Repeated vertices add nothing; two distinct ones make no polygon.
    Vrel_Bitmap* pkRepeat = Make(Vrel::BM_ALPHA8, 12, 8);
    Vrel_Bitmap* pkOnce = Make(Vrel::BM_ALPHA8, 12, 8);
    Draw(pkRepeat, {{1, 1}, {1, 1}, {9, 2}, {9, 2}, {9, 2}, {4, 7}}, 0xFF);
    Draw(pkOnce, {{1, 1}, {9, 2}, {4, 7}}, 0xFF);
    EXPECT_EQ(Picture(pkOnce, 0xFF, 0), Picture(pkRepeat, 0xFF, 0));
    Vrel_Bitmap* pkLine = Make(Vrel::BM_ALPHA8, 12, 8);
    Draw(pkLine, {{1, 1}, {9, 6}, {1, 1}, {9, 6}}, 0xFF, B::POLY_ANTIALIAS | B::POLY_NOCLIP);
    EXPECT_EQ(Picture(Make(Vrel::BM_ALPHA8, 12, 8), 0xFF, 0), Picture(pkLine, 0xFF, 0));
}

TEST_F(PolyFillAATest, RoundingDriftNeverLeavesTheClipRectangle)
{
    // An edge down to the bitmap's bottom right corner: its crossing x, stepped row by row in single
    // precision, comes out at 800.002 on the last row, one column past the bitmap and its pixel memory
    // (the sanitizer build sees such an access). The edge pixels end at the last column.
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 800, 480);
    Draw(pkBitmap, {{578.048706f, 18.2233963f}, {799.99f, 480}, {578.048706f, 480}}, 0xFF);
    EXPECT_NE(0u, Get(pkBitmap, 799, 479));
    EXPECT_EQ(0u, Get(pkBitmap, 0, 0));
}

TEST_F(PolyFillAATest, TheScanListIsClearAfterEveryPolygon)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 30, 20);
    pkBitmap->SetCliprect(0, 0, 29, 14);
    const std::vector<std::vector<Vrel_Coord2D>> akPolygons = {
        {{1, 1}, {28, 3}, {14, 19}},         // cut by the clip rectangle's last row
        {{2, 2}, {8, 2}, {8, 8}},            // ends inside
        {{3, 3}, {40, 3}, {3, 9}},           // clipped at the right
        {{1, 14.5f}, {20, 14.5f}, {20, 15}}, // on the last rows
    };
    for (const std::vector<Vrel_Coord2D>& akPolygon : akPolygons)
    {
        Draw(pkBitmap, akPolygon, 0xFF);
        Vrel_AAEdgeBucket** ppkScans = Vrel_PolyGetScanBuffer(22);
        ASSERT_NE(nullptr, ppkScans);
        for (int i = 0; i < 22; ++i)
        {
            ASSERT_EQ(nullptr, ppkScans[i]) << "head " << i;
        }
    }
}
