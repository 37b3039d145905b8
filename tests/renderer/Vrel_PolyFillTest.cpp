// The plain polygon fill through the bitmaps' polygon entry: the pixels it covers (sample rule, even-odd
// rule, crossing edges), colour and alpha per format, clipping, the no-clip promise and scratch buffers
// that cannot grow.
#include "tests/renderer/VrelFixture.h"
#include "tests/renderer/Vrel_PolyTestSupport.h"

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

class PolyFillTest : public PolyFixture
{
protected:
    void TearDown() override
    {
        g_pfnVrel_PolyAlloc = m_pfnAlloc;
        PolyFixture::TearDown();
    }

    Vrel_PolyAllocator m_pfnAlloc = g_pfnVrel_PolyAlloc;
};

std::string Rows(std::initializer_list<const char*> akRows)
{
    std::string k;
    for (const char* pc : akRows)
    {
        k += pc;
        k += '\n';
    }
    return k;
}

// Reference of the fill for polygons inside the target: row r is sampled at y = r + 0.5; the crossings of
// that line, sorted, are paired (even-odd) and a pair a, b paints the columns floor(a + 0.1) to
// floor(b - 0.4) when a + 0.1 < b - 0.4. Pixels whose state depends on a crossing or vertex lying within a
// small margin of a decision are -1; the others 1 (covered) or 0.
std::vector<int> Reference(const std::vector<Vrel_Coord2D>& akPolygon, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    const double cdMargin = 0.02;
    std::vector<int> aiState(uiWidth * uiHeight, 0);
    const auto near = [cdMargin](double v) { return std::fabs(v - std::round(v)) < cdMargin; };
    for (Qe_UInt r = 0; r < uiHeight; ++r)
    {
        const double ys = r + 0.5;
        bool bAmbiguous = false;
        std::vector<double> adX;
        for (size_t i = 0; i < akPolygon.size(); ++i)
        {
            const Vrel_Coord2D& a = akPolygon[i];
            const Vrel_Coord2D& b = akPolygon[(i + 1) % akPolygon.size()];
            bAmbiguous = bAmbiguous || std::fabs(a.y - ys) < cdMargin;
            if ((a.y < ys) != (b.y < ys))
            {
                adX.push_back(a.x + (ys - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y));
            }
        }
        std::sort(adX.begin(), adX.end());
        // Spans are painted: where the spans of two pairs meet in one column, the column is covered.
        std::vector<int> aiRow(uiWidth, 0);
        std::vector<double> adEnds;
        for (size_t i = 0; i + 1 < adX.size(); i += 2)
        {
            const double dStart = adX[i] + 0.1;
            const double dStop = adX[i + 1] + 0.1 - 0.5;
            bAmbiguous = bAmbiguous || std::fabs(dStop - dStart) < cdMargin;
            if (dStart >= dStop)
            {
                continue;
            }
            for (int x = int(std::floor(dStart)); x <= int(std::floor(dStop)); ++x)
            {
                aiRow[x] = 1;
            }
            adEnds.push_back(dStart);
            adEnds.push_back(dStop);
        }
        for (double d : adEnds)
        {
            if (near(d))
            {
                const int x = int(std::round(d));
                for (int k : {x - 1, x})
                {
                    if (k >= 0 && k < int(uiWidth))
                    {
                        aiRow[k] = -1;
                    }
                }
            }
        }
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            aiState[r * uiWidth + x] = bAmbiguous ? -1 : aiRow[x];
        }
    }
    return aiState;
}
} // namespace

TEST_F(PolyFillTest, TriangleCoversItsSamplePointsInEveryFormat)
{
    // Row r gets columns 0 to 9 - r. On row 9 the right end has come down to 0.6000004 (the single
    // precision of 9.6 less nine steps of 1), so its span end 0.1000004 still passes the left end 0.1f
    // and column 0 is drawn.
    const std::string kExpected = Rows({"##########..", "#########...", "########....", "#######.....",
                                        "######......", "#####.......", "####........", "###.........",
                                        "##..........", "#...........", "............", "............"});
    for (const Format& f : akFormats)
    {
        SCOPED_TRACE(f.pcName);
        Vrel_Bitmap* pkBitmap = Make(f.eType, 12, 12);
        Vrel_Coord2D akTriangle[] = {{0, 0}, {10, 0}, {0, 10}};
        pkBitmap->DrawPolygon(akTriangle, 3, f.kColor, B::POLY_NONE);
        EXPECT_EQ(kExpected, Picture(pkBitmap, f.kColor, 0));
    }
}

TEST_F(PolyFillTest, PixelEdgeRectanglesCoverExactlyTheirPixels)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB565, 8, 6);
    Vrel_Coord2D akRect[] = {{2, 1}, {6, 1}, {6, 4}, {2, 4}};
    pkBitmap->DrawPolygon(akRect, 4, 0xFFFF, B::POLY_NONE);
    EXPECT_EQ(Rows({"........", "..####..", "..####..", "..####..", "........", "........"}),
              Picture(pkBitmap, 0xFFFF, 0));
}

TEST_F(PolyFillTest, SelfIntersectingPolygonsFillByTheEvenOddRule)
{
    // A pentagram: the pentagon in its middle is covered twice, so it is outside.
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 40, 40);
    std::vector<Vrel_Coord2D> akStar;
    for (int i = 0; i < 5; ++i)
    {
        const float vAngle = -1.5707963f + 2.5132741f * i; // every second point of a pentagon
        akStar.push_back({20 + 18 * std::cos(vAngle), 20 + 18 * std::sin(vAngle)});
    }
    pkBitmap->DrawPolygon(akStar.data(), 5, 0xFF, B::POLY_NONE);
    EXPECT_EQ(0u, Get(pkBitmap, 20, 20)) << "the middle";
    EXPECT_EQ(0xFFu, Get(pkBitmap, 20, 6)) << "the top point";
    EXPECT_EQ(0xFFu, Get(pkBitmap, 20, 13)) << "the top point's inner part";
    EXPECT_EQ(0u, Get(pkBitmap, 20, 39)) << "between the lower points";

    // A bow tie: its two halves cross in the middle, where the active edges change places.
    Vrel_Bitmap* pkTie = Make(Vrel::BM_ALPHA8, 10, 6);
    Vrel_Coord2D akTie[] = {{0, 0}, {10, 6}, {10, 0}, {0, 6}};
    pkTie->DrawPolygon(akTie, 4, 0xFF, B::POLY_NONE);
    EXPECT_EQ(Rows({"#........#", "###....###", "####.#####", "####.#####", "###....###", "#........#"}),
              Picture(pkTie, 0xFF, 0));
}

TEST_F(PolyFillTest, DegenerateAndThinPolygonsDrawNothing)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB32, 10, 10);
    Vrel_Coord2D akFlat[] = {{1, 4.6f}, {9, 4.7f}, {5, 4.9f}};      // between two sample lines
    Vrel_Coord2D akThin[] = {{4, 1}, {4.3f, 1}, {4.3f, 9}, {4, 9}}; // under half a pixel wide
    Vrel_Coord2D akLine[] = {{1, 1}, {8, 8}};
    pkBitmap->DrawPolygon(akFlat, 3, 0xFFFFFF, B::POLY_NONE);
    pkBitmap->DrawPolygon(akThin, 4, 0xFFFFFF, B::POLY_NOCLIP);
    pkBitmap->DrawPolygon(akLine, 2, 0xFFFFFF, B::POLY_NOCLIP);
    pkBitmap->DrawPolygon(nullptr, 3, 0xFFFFFF, B::POLY_NOCLIP);
    std::string kEmpty;
    for (int y = 0; y < 10; ++y)
    {
        kEmpty += "..........\n";
    }
    EXPECT_EQ(kEmpty, Picture(pkBitmap, 0xFFFFFF, 0));
}

TEST_F(PolyFillTest, RandomPolygonsMatchTheReference)
{
    std::mt19937 kRandom(20240611);
    std::uniform_real_distribution<float> kX(0.0f, 40.0f);
    std::uniform_real_distribution<float> kY(0.0f, 30.0f);
    std::uniform_int_distribution<int> kCount(3, 14);
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 40, 30);
    int iCompared = 0;
    for (int iPolygon = 0; iPolygon < 300; ++iPolygon)
    {
        std::vector<Vrel_Coord2D> akPolygon(static_cast<size_t>(kCount(kRandom)));
        for (Vrel_Coord2D& k : akPolygon)
        {
            k = {kX(kRandom), kY(kRandom)};
        }
        const std::vector<int> aiExpected = Reference(akPolygon, 40, 30);
        Fill(pkBitmap, 0);
        std::vector<Vrel_Coord2D> akCopy = akPolygon;
        pkBitmap->DrawPolygon(akCopy.data(), static_cast<Qe_UInt>(akCopy.size()), 0xFF, B::POLY_NOCLIP);
        for (Qe_UInt y = 0; y < 30; ++y)
        {
            for (Qe_UInt x = 0; x < 40; ++x)
            {
                const int iWant = aiExpected[y * 40 + x];
                if (iWant < 0)
                {
                    continue;
                }
                ++iCompared;
                ASSERT_EQ(iWant == 1 ? 0xFFu : 0u, Get(pkBitmap, x, y))
                    << "polygon " << iPolygon << " pixel " << x << "," << y;
            }
        }
    }
    EXPECT_GT(iCompared, 300 * 40 * 30 / 2);
}

TEST_F(PolyFillTest, RenderStateAlphaBlendsWithTheFormatsMixer)
{
    State().Set(Vrel_RenderState::ALPHA, 128);
    State().Set(Vrel_RenderState::ALPHAENABLE, true);
    struct Case
    {
        Vrel::BitmapType eType;
        Qe_UInt uiPaper;
        Vrel_Color kColor;
        Qe_UInt ulFlags;
        Qe_UInt uiExpected;
    };
    const Case akCases[] = {
        {Vrel::BM_RGB565, 0, 0xFFFF, B::POLY_USE_RENDERSTATE, 0x7BEF},
        {Vrel::BM_RGB565, 0, 0xFFFF, B::POLY_NONE, 0xFFFF}, // the render state only when asked
        {Vrel::BM_ALPHA8, 0x10, 0x90, B::POLY_USE_RENDERSTATE, 0x50},
        // The colour's own alpha weighs too; at full alpha it is stored as it is.
        {Vrel::BM_ARGB32, 0, 0x80FF0000, B::POLY_USE_RENDERSTATE, 0x407F0000},
        {Vrel::BM_ARGB32, 0, 0x80FF0000, B::POLY_NONE, 0x80FF0000},
        {Vrel::BM_ARGB4444, 0, 0x8F00, B::POLY_NONE, 0x8F00},
        // A single bit has no partial coverage: blended writes leave it; colour 0 clears.
        {Vrel::BM_ALPHA1, 0, 1, B::POLY_USE_RENDERSTATE, 0},
        {Vrel::BM_ALPHA1, 1, 0, B::POLY_NONE, 0},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(::testing::Message() << "format " << c.eType << std::hex << " colour " << c.kColor);
        Vrel_Bitmap* pkBitmap = Make(c.eType, 6, 6, c.uiPaper);
        Vrel_Coord2D akSquare[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
        pkBitmap->DrawPolygon(akSquare, 4, c.kColor, c.ulFlags);
        EXPECT_EQ(c.uiExpected, Get(pkBitmap, 2, 2));
        EXPECT_EQ(c.uiPaper, Get(pkBitmap, 0, 0));
    }
}

TEST_F(PolyFillTest, PolygonsAreClippedToTheClipRectangleInclusive)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB565, 8, 6);
    pkBitmap->SetCliprect(2, 1, 5, 3);
    Vrel_Coord2D akLarge[] = {{-20, -20}, {30, -20}, {30, 30}, {-20, 30}};
    pkBitmap->DrawPolygon(akLarge, 4, 0xFFFF, B::POLY_NONE);
    EXPECT_EQ(Rows({"........", "..####..", "..####..", "..####..", "........", "........"}),
              Picture(pkBitmap, 0xFFFF, 0));
}

// The caller's promise that a polygon lies inside the bitmap is honoured only while it holds: a polygon
// that reaches outside the bitmap, or one that extrusion moved, is clipped as without the flag.
TEST_F(PolyFillTest, NoClipIsHonouredOnlyForPolygonsInsideTheBitmap)
{
    struct Case
    {
        const char* pcName;
        std::vector<Vrel_Coord2D> akPolygon;
        Qe_UInt ulFlags;
        bool bClipRect; // a clip rectangle smaller than the bitmap
    };
    const Case akCases[] = {
        {"inside", {{0, 0}, {12, 0}, {12, 8}, {0, 8}}, 0, false},
        {"outside the bitmap", {{-30, -5}, {40, 2}, {6, 40}}, 0, false},
        {"outside the bitmap, small clip", {{-30, -5}, {40, 2}, {6, 40}}, 0, true},
        {"extruded at the bitmap's edge", {{0, 0}, {12, 0}, {12, 8}, {0, 8}}, B::POLY_EXTRUDE, true},
        {"extruded inside", {{3, 3}, {9, 3}, {9, 6}}, B::POLY_EXTRUDE, true},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        Vrel_Bitmap* pkPromised = Make(Vrel::BM_ARGB4444, 12, 8);
        Vrel_Bitmap* pkClipped = Make(Vrel::BM_ARGB4444, 12, 8);
        if (c.bClipRect)
        {
            pkPromised->SetCliprect(2, 2, 9, 5);
            pkClipped->SetCliprect(2, 2, 9, 5);
        }
        std::vector<Vrel_Coord2D> akA = c.akPolygon;
        std::vector<Vrel_Coord2D> akB = c.akPolygon;
        pkPromised->DrawPolygon(akA.data(), static_cast<Qe_UInt>(akA.size()), 0xFFFF,
                                c.ulFlags | B::POLY_NOCLIP);
        pkClipped->DrawPolygon(akB.data(), static_cast<Qe_UInt>(akB.size()), 0xFFFF, c.ulFlags);
        EXPECT_EQ(Picture(pkClipped, 0xFFFF, 0), Picture(pkPromised, 0xFFFF, 0));
    }

    // A polygon inside the bitmap but outside the clip rectangle keeps the promise and is drawn there.
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB32, 8, 4);
    pkBitmap->SetCliprect(4, 0, 7, 3);
    Vrel_Coord2D akLeft[] = {{0, 0}, {3, 0}, {3, 4}, {0, 4}};
    pkBitmap->DrawPolygon(akLeft, 4, 0xFFFFFF, B::POLY_NOCLIP);
    EXPECT_EQ(Rows({"###.....", "###.....", "###.....", "###....."}), Picture(pkBitmap, 0xFFFFFF, 0));
}

TEST_F(PolyFillTest, AScratchBufferThatCannotGrowDrawsNothingAndKeepsItsSize)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB565, 40, 40);
    std::vector<Vrel_Coord2D> akCircle;
    for (int i = 0; i < 200; ++i)
    {
        const float vAngle = 6.2831853f * i / 200;
        akCircle.push_back({20 + 15 * std::cos(vAngle), 20 + 15 * std::sin(vAngle)});
    }
    Vrel_Polygon_Edge* pkEdges = Vrel_PolyGetEdgeBuffer(16);
    ASSERT_NE(nullptr, pkEdges);
    g_pfnVrel_PolyAlloc = [](size_t) -> void* { return nullptr; };
    pkBitmap->DrawPolygon(akCircle.data(), 200, 0xFFFF, B::POLY_NOCLIP);
    pkBitmap->DrawPolygon(akCircle.data(), 200, 0xFFFF, B::POLY_NONE);
    EXPECT_EQ(0u, Get(pkBitmap, 20, 20));
    EXPECT_EQ(nullptr, Vrel_PolyGetEdgeBuffer(1000));
    EXPECT_EQ(nullptr, Vrel_PolyGetScanBuffer(100000));
    EXPECT_EQ(pkEdges, Vrel_PolyGetEdgeBuffer(16)) << "the old buffer stays";
    // A small polygon still fits the buffers it has.
    Vrel_Coord2D akSmall[] = {{1, 1}, {4, 1}, {4, 4}};
    pkBitmap->DrawPolygon(akSmall, 3, 0xFFFF, B::POLY_NOCLIP);
    EXPECT_EQ(0xFFFFu, Get(pkBitmap, 3, 1));

    g_pfnVrel_PolyAlloc = m_pfnAlloc;
    pkBitmap->DrawPolygon(akCircle.data(), 200, 0xFFFF, B::POLY_NONE);
    EXPECT_EQ(0xFFFFu, Get(pkBitmap, 20, 20));
}

TEST_F(PolyFillTest, AGrownScanListIsCleared)
{
    Vrel_AAEdgeBucket** ppkScans = Vrel_PolyGetScanBuffer(5000);
    ASSERT_NE(nullptr, ppkScans);
    EXPECT_TRUE(std::all_of(ppkScans, ppkScans + 5000, [](Vrel_AAEdgeBucket* p) { return p == nullptr; }));
    EXPECT_EQ(ppkScans, Vrel_PolyGetScanBuffer(300));
}
