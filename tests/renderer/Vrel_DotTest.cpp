// Dots: the one-pixel and two-by-two method up to radius 1, the scanned disc above it with its rim radius
// by quality, clipping, and what each kind of format does with rim and inner pixels.
#include "tests/renderer/PixelRecorder.h"
#include "renderer/Vrel_Dotdraw.h"
#include "renderer/Vrel_Line.h"
#include "tests/renderer/Vrel_BlitTestBitmaps.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace
{
using vrel_blit_test::TestBitmap;
// Each pixel the dot routine touches is logged by coordinate. As the tests below show, "P7" is a
// plain write of colour 7, and "B" followed by a number is a blend with that weight. The two types
// differ in the last template argument: with true, the variant blends even fully covered pixels.
typedef Vrel_Linedraw<Qe_UInt, RecOffset, PixelRecorder, false> RecDots;
typedef Vrel_Linedraw<Qe_UInt, RecOffset, PixelRecorder, true> RecBlendingDots;
typedef std::map<std::pair<int, int>, std::string> Log;

const Qe_Flag PLAIN = Vrel_LF_NONE;
const Qe_Flag AA = Vrel_LF_ANTIALIAS;
const Qe_Flag HQ = Vrel_LF_HQ_AA;

class DotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Anti-aliased weights go through g_Vrel_ubGammaRamp, so it must be built before any dot
        // is drawn.
        Vrel_InitGammaRamp(2.2f);
        PixelRecorder::Log().clear();
    }

    // The recorded pixels of one dot on a 128 x 64 bitmap with the given clip rectangle.
    Log Dot(float x, float y, float r, Qe_Flag uiFlags, Qe_UInt uiMaxX = 127, Qe_UInt uiMaxY = 63,
            Qe_UInt uiMinX = 0, Qe_UInt uiMinY = 0)
    {
        // The clip rectangle is set on every call, so earlier calls leave no trace. The defaults
        // cover the whole 128 × 64 bitmap.
        m_kTarget->SetCliprect(uiMinX, uiMinY, uiMaxX, uiMaxY);
        PixelRecorder::Log().clear();
        RecDots::DrawDot(m_kTarget.get(), x, y, r, PixelRecorder::DEFAULT_COLOUR, uiFlags);
        return PixelRecorder::Log();
    }

    static std::set<std::pair<int, int>> Where(const Log& kLog)
    {
        std::set<std::pair<int, int>> k;
        for (const auto& e : kLog)
        {
            k.insert(e.first);
        }
        return k;
    }

    // The expected log entry for a blend whose coverage i has gone through the gamma ramp.
    static std::string Gamma(int i) { return "B" + std::to_string(g_Vrel_ubGammaRamp[i]); }

    TestBitmap m_kTarget{Vrel::BM_RGB32, 128, 64};
};

TEST_F(DotTest, SmallPlainDotsAndTheFirstLargeOnes)
{
    // Up to radius 1.01, a plain dot is the single pixel at the truncated centre. At 1.5 it
    // becomes a plus of five pixels, and at 2 a 3 × 3 block.
    EXPECT_EQ((Log{{{10, 10}, "P7"}}), Dot(10.0f, 10.0f, 1.0f, PLAIN));
    EXPECT_EQ((Log{{{10, 10}, "P7"}}), Dot(10.7f, 10.2f, 0.0f, PLAIN)); // the centre truncated
    EXPECT_EQ((Log{{{10, 10}, "P7"}}), Dot(10.0f, 10.0f, 1.01f, PLAIN));
    EXPECT_EQ((std::set<std::pair<int, int>>{{10, 9}, {9, 10}, {10, 10}, {11, 10}, {10, 11}}),
              Where(Dot(10.0f, 10.0f, 1.5f, PLAIN)));
    std::set<std::pair<int, int>> kBlock;
    for (int y = 9; y <= 11; ++y)
    {
        for (int x = 9; x <= 11; ++x)
        {
            kBlock.insert({x, y});
        }
    }
    EXPECT_EQ(kBlock, Where(Dot(10.0f, 10.0f, 2.0f, PLAIN)));
}

TEST_F(DotTest, SmallAntiAliasedDotsSplitThePixelThroughTheGammaRamp)
{
    // A centre on the pixel grid is written in full. A half-pixel offset splits the coverage 127 :
    // 128 between the two neighbours.
    EXPECT_EQ((Log{{{10, 10}, "P7"}}), Dot(10.0f, 10.0f, 0.5f, AA));
    EXPECT_EQ((Log{{{10, 10}, Gamma(127)}, {{11, 10}, Gamma(128)}}), Dot(10.5f, 10.0f, 0.5f, AA));
    EXPECT_EQ((Log{{{10, 10}, Gamma(127)}, {{10, 11}, Gamma(128)}}), Dot(10.0f, 10.5f, 0.5f, AA));
    // x fraction 64, y fraction 128: the four products of the complementary weights.
    EXPECT_EQ((Log{{{10, 10}, Gamma((191 * 127) >> 8)},
                   {{11, 10}, Gamma((64 * 127) >> 8)},
                   {{11, 11}, Gamma((64 * 128) >> 8)},
                   {{10, 11}, Gamma((128 * 191) >> 8)}}),
              Dot(10.25f, 10.5f, 0.5f, AA));
    // The formats with an alpha channel blend a fully covered pixel.
    PixelRecorder::Log().clear();
    // The blending variant blends even a fully covered pixel, with weight 255.
    RecBlendingDots::DrawDot(m_kTarget.get(), 10.0f, 10.0f, 0.5f, 7, AA);
    EXPECT_EQ((Log{{{10, 10}, "B255"}}), PixelRecorder::Log());
}

TEST_F(DotTest, SmallDotsAtTheClipMaximum)
{
    // The dot at 98.5 touches columns 98 and 99. With clip max 98, only the 127 share at 98 is
    // left. Plain dots truncate the centre, so 98.9 still hits 98, while 99.0 is past the clip
    // maximum. The last call has its centre row above clip min y 6.
    EXPECT_EQ(2u, Dot(98.5f, 10.0f, 0.5f, AA, 99).size());
    EXPECT_EQ((Log{{{98, 10}, Gamma(127)}}), Dot(98.5f, 10.0f, 0.5f, AA, 98));
    EXPECT_EQ(1u, Dot(98.9f, 10.0f, 1.0f, PLAIN, 98).size());
    EXPECT_TRUE(Dot(99.0f, 10.0f, 1.0f, PLAIN, 98).empty());
    EXPECT_TRUE(Dot(10.0f, 5.0f, 1.0f, PLAIN, 127, 63, 0, 6).empty());
}

TEST_F(DotTest, AntiAliasedRimIsNotQuiteSymmetric)
{
    // Radius 3 on (10, 10): rim radius 3.25.
    const Log kDot = Dot(10.0f, 10.0f, 3.0f, AA);
    // The four diagonal pixels at distance 2 do not all get the same weight: (12, 12) is 101, the
    // other three 100.
    EXPECT_EQ("B100", kDot.at({8, 8}));
    EXPECT_EQ("B100", kDot.at({12, 8}));
    EXPECT_EQ("B100", kDot.at({8, 12}));
    EXPECT_EQ("B101", kDot.at({12, 12}));
    EXPECT_EQ("P7", kDot.at({10, 10}));
    EXPECT_EQ(0u, kDot.count({6, 6}));
    for (const auto& e : kDot)
    {
        EXPECT_LE(std::abs(e.first.first - 10), 4);
        EXPECT_LE(std::abs(e.first.second - 10), 4);
    }
}

TEST_F(DotTest, HighQualityRimFromRadiusSix)
{
    // Below 6 the high-quality flag only moves the rim, as anti-aliasing does.
    EXPECT_EQ(Dot(30.3f, 20.6f, 5.9f, AA), Dot(30.3f, 20.6f, 5.9f, AA | HQ));
    // From 6 on the rim is about two pixels wide: more partly covered pixels on the centre row.
    auto Partial = [](const Log& kLog)
    {
        int n = 0;
        for (const auto& e : kLog)
        {
            n += e.first.second == 20 && e.second[0] == 'B' ? 1 : 0;
        }
        return n;
    };
    // At radius 6, plain anti-aliasing leaves one partly covered pixel at each end of the centre
    // row. The high-quality rim has at least four.
    EXPECT_EQ(2, Partial(Dot(30.0f, 20.0f, 6.0f, AA)));
    EXPECT_GE(Partial(Dot(30.0f, 20.0f, 6.0f, AA | HQ)), 4);
    // Without anti-aliasing the high-quality flag only widens the plain disc.
    for (const auto& e : Dot(30.0f, 20.0f, 6.0f, HQ))
    {
        EXPECT_EQ("P7", e.second);
    }
}

TEST_F(DotTest, ClippedDotsShowTheInsideOfTheUncutDot)
{
    struct
    {
        float x, y, r;
        Qe_Flag uiFlags;
    } akDots[] = {{20.3f, 20.7f, 7.4f, AA}, {20.5f, 20.5f, 9.0f, PLAIN}, {19.9f, 21.2f, 4.2f, AA}};
    for (const auto& d : akDots)
    {
        const Log kWhole = Dot(d.x, d.y, d.r, d.uiFlags);
        ASSERT_FALSE(kWhole.empty());
        struct
        {
            Qe_UInt uiMinX, uiMinY, uiMaxX, uiMaxY;
        } akClips[] = {{0, 0, 21, 63}, {0, 0, 127, 18}, {19, 0, 127, 63}, {0, 22, 127, 63}, {17, 16, 23, 24}};
        for (const auto& c : akClips)
        {
            Log kInside;
            for (const auto& e : kWhole)
            {
                if (e.first.first >= int(c.uiMinX) && e.first.first <= int(c.uiMaxX) &&
                    e.first.second >= int(c.uiMinY) && e.first.second <= int(c.uiMaxY))
                {
                    kInside.insert(e);
                }
            }
            EXPECT_EQ(kInside, Dot(d.x, d.y, d.r, d.uiFlags, c.uiMaxX, c.uiMaxY, c.uiMinX, c.uiMinY))
                << "dot r " << d.r << " clip " << c.uiMinX << "," << c.uiMinY << " - " << c.uiMaxX << ","
                << c.uiMaxY;
        }
    }
    // The dot spans x from 2 to 8, wholly left of clip min x 20.
    EXPECT_TRUE(Dot(5.0f, 20.0f, 3.0f, AA, 127, 63, 20, 0).empty()); // wholly left of the clip rectangle
}

TEST_F(DotTest, LargeDotsOfTheBlendingFormatsBlendTheirInnerRuns)
{
    m_kTarget->SetCliprect(0, 0, 127, 63);
    PixelRecorder::Log().clear();
    // With the blending variant and anti-aliasing, even the inner runs are blended; the centre
    // gets the full weight 255.
    RecBlendingDots::DrawDot(m_kTarget.get(), 30.0f, 20.0f, 8.0f, 7, AA);
    EXPECT_EQ("B255", PixelRecorder::At(30, 20));
    for (const auto& e : PixelRecorder::Log())
    {
        EXPECT_EQ('B', e.second[0]);
    }
    // Without anti-aliasing they write.
    PixelRecorder::Log().clear();
    RecBlendingDots::DrawDot(m_kTarget.get(), 30.0f, 20.0f, 8.0f, 7, PLAIN);
    EXPECT_EQ("P7", PixelRecorder::At(30, 20));
}

TEST_F(DotTest, OneBitBitmapsKeepTheFullyCoveredPixels)
{
    TestBitmap kA1(Vrel::BM_ALPHA1, 64, 48);
    // Both halves of this split dot are only partly covered, so a one-bit bitmap sets nothing.
    kA1->DrawDot(20.5f, 20.0f, 0.5f, 1, AA); // a split small dot: nothing
    kA1->DrawDot(30.0f, 24.0f, 7.0f, 1, AA);
    // The recorded log of the same dot serves as the reference: only its "P7" pixels may be set on
    // the one-bit bitmap, and its rim stays 0.
    const Log kRecorded = Dot(30.0f, 24.0f, 7.0f, AA);
    for (Qe_UInt y = 0; y < 48; ++y)
    {
        for (Qe_UInt x = 0; x < 64; ++x)
        {
            const auto it = kRecorded.find({int(x), int(y)});
            const bool bFull = it != kRecorded.end() && it->second == "P7";
            EXPECT_EQ(bFull ? 1u : 0u, kA1.Get(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(DotTest, DotsWithoutANumberOrBeyondTheBitmapStayInTheClipRectangle)
{
    const float vNaN = std::numeric_limits<float>::quiet_NaN();
    const float vInf = std::numeric_limits<float>::infinity();
    // A centre or radius that is not a number, or an infinite radius, draws nothing.
    EXPECT_TRUE(Dot(vNaN, 10.0f, 3.0f, AA).empty());
    EXPECT_TRUE(Dot(10.0f, 10.0f, vNaN, AA).empty());
    EXPECT_TRUE(Dot(10.0f, 10.0f, vInf, PLAIN).empty());
    for (Qe_Flag uiFlags : {PLAIN, AA, AA | HQ})
    {
        for (float r : {1e6f, 1e30f})
        {
            // Huge radii far from the bitmap may cover the clip rectangle (10, 5) to (40, 30), but
            // no pixel may fall outside it.
            for (const auto& e : Dot(-5e5f, 3e5f, r, uiFlags, 40, 30, 10, 5))
            {
                EXPECT_TRUE(e.first.first >= 10 && e.first.first <= 40 && e.first.second >= 5 &&
                            e.first.second <= 30);
            }
        }
    }
}
} // namespace
