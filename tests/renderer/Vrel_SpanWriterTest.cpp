/*
 * Tests the span writers, which fill one row or column of pixels from a 16.16 fixed-point start
 * and end: plain, anti-aliased and high-quality forms, horizontal and vertical, with
 * distance-ramped edges and clip bounds. Most tests build the writer templates over PixelRecorder,
 * whose static log keys each touched pixel by its (x, y) pair and stores an entry such as P7 or
 * B191. Row flattens that log into minor index to entry. The log is shared by all calls, so it is
 * cleared in SetUp and again between calls. One test writes real A1 and RGB565 bitmaps, and the HQ
 * fixture also initialises the line filter before each test.
 */
#include "renderer/Vrel_SpanWriter.h"

#include "tests/renderer/PixelRecorder.h"
#include "renderer/Vrel_PixelAccess.h"
#include "tests/renderer/Vrel_BlitTestBitmaps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
typedef PixelRecorder Rec;

// These writers run over the recorder with Qe_UInt pixels and colours and RecOffset offsets; the
// pattern forms take a line-pattern style pointer in the colour slot.
typedef Vrel_VSpanRender<Qe_UInt, RecOffset, Qe_UInt, Rec> VPlain;
typedef Vrel_HSpanRender_AA<Qe_UInt, RecOffset, Qe_UInt, Rec> HAA;
typedef Vrel_VSpanRender_AA<Qe_UInt, RecOffset, Qe_UInt, Rec> VAA;
typedef Vrel_HSpanRender_AA<Qe_UInt, RecOffset, Vrel_Line_patternStyle*, Rec> HAAPattern;
typedef Vrel_VSpanRender<Qe_UInt, RecOffset, Vrel_Line_patternStyle*, Rec> VPlainPattern;

// 1.0 in 16.16 fixed point, so ONE / 4 is 0.25 and 0x8000 is 0.5.
const Qe_Fixed ONE = 0x10000;
const Qe_UInt COLOUR = 7;

// Minor index -> what happened, for the one row (column) the test draws; "" when untouched.
std::map<int, std::string> Row(bool bVertical)
{
    std::map<int, std::string> kRow;
    for (const auto& k : Rec::Log())
    {
        // For a vertical writer the minor index is y, the second half of the key; for a horizontal
        // one it is x.
        kRow[bVertical ? k.first.second : k.first.first] = k.second;
    }
    return kRow;
}

class SpanWriterTest : public ::testing::Test
{
protected:
    // The recorder log is static, so entries from an earlier test would leak into this one without
    // this clear.
    void SetUp() override { Rec::Log().clear(); }
};

TEST_F(SpanWriterTest, ReferenceSpanInBothDirections)
{
    // The span runs from 10.25 to 13.75, so pixels 10 and 13 are three-quarters covered and 11 and
    // 12 are fully covered.
    const Qe_Fixed a = 10 * ONE + ONE / 4;
    const Qe_Fixed b = 13 * ONE + 3 * ONE / 4;

    // The plain writer puts all four touched pixels, partial ends included, in the column given by
    // the major 5.
    VPlain::RenderSpan(nullptr, 5 * ONE, a, b, COLOUR);
    EXPECT_EQ((std::map<int, std::string>{{10, "P7"}, {11, "P7"}, {12, "P7"}, {13, "P7"}}), Row(true));
    for (const auto& k : Rec::Log())
    {
        EXPECT_EQ(5, k.first.first); // one column
    }

    Rec::Log().clear();
    HAA::RenderSpan(nullptr, 5 * ONE, a, b, COLOUR);
    // The anti-aliased ends blend by coverage: three quarters gives 191 at the low end and 192 at
    // the high end, and both directions give the same row.
    const std::map<int, std::string> kAA{{10, "B191"}, {11, "P7"}, {12, "P7"}, {13, "B192"}};
    EXPECT_EQ(kAA, Row(false));
    Rec::Log().clear();
    VAA::RenderSpan(nullptr, 5 * ONE, a, b, COLOUR);
    EXPECT_EQ(kAA, Row(true));
}

TEST_F(SpanWriterTest, PlainHorizontalWriterOfLinesAndPolygons)
{
    typedef Vrel_HSpanRender<Qe_UInt, RecOffset, Qe_UInt, Rec> HPlain;
    const Qe_Fixed a = 10 * ONE + ONE / 4;
    const Qe_Fixed b = 13 * ONE + 3 * ONE / 4;
    HPlain::RenderSpan(nullptr, 5 * ONE, a, b, COLOUR);
    EXPECT_EQ((std::map<int, std::string>{{10, "P7"}, {11, "P7"}, {12, "P7"}, {13, "P7"}}), Row(false));
    for (const auto& k : Rec::Log())
    {
        EXPECT_EQ(5, k.first.second); // one row
    }

    Rec::Log().clear();
    // The alpha form blends every pixel, ends included, at the one weight passed in.
    HPlain::RenderSpanAlpha(nullptr, 5 * ONE, a, b, COLOUR, 100);
    EXPECT_EQ((std::map<int, std::string>{{10, "B100"}, {11, "B100"}, {12, "B100"}, {13, "B100"}}),
              Row(false));

    // The ends cut by distance as the vertical writer cuts them.
    Rec::Log().clear();
    // With start distance 0.5 the first pixel 9 is kept and pixel 12 is dropped; in the next call
    // start distance 0 drops 9 and keeps 12.
    HPlain::RenderSpan2Edge(nullptr, 0, 9 * ONE, 12 * ONE, 0x8000, ONE / 2, ONE + 3 * ONE / 4, 0, COLOUR);
    EXPECT_EQ((std::map<int, std::string>{{9, "P7"}, {10, "P7"}, {11, "P7"}}), Row(false));
    Rec::Log().clear();
    HPlain::RenderSpan2Edge(nullptr, 0, 9 * ONE, 12 * ONE, 0, ONE / 2, ONE + ONE / 2, 0, COLOUR);
    EXPECT_EQ((std::map<int, std::string>{{10, "P7"}, {11, "P7"}, {12, "P7"}}), Row(false));
    // The major of a horizontal writer is the vector's y.
    EXPECT_EQ(7.25f, HPlain::GetMajFromVector(Vrel_Vector2(3.5f, 7.25f)));
}

TEST_F(SpanWriterTest, BothEndsInOnePixel)
{
    const Qe_Fixed a = 10 * ONE + ONE / 4;
    const Qe_Fixed b = 10 * ONE + 3 * ONE / 4;
    // With both ends inside pixel 10, the plain writer still puts that pixel, but none of the
    // three anti-aliased forms records anything.
    VPlain::RenderSpan(nullptr, 0, a, b, COLOUR);
    EXPECT_EQ((std::map<int, std::string>{{10, "P7"}}), Row(true));
    Rec::Log().clear();
    HAA::RenderSpan(nullptr, 0, a, b, COLOUR);
    HAA::RenderSpanEdge(nullptr, 0, a, b, 5 * ONE, 0, COLOUR);
    HAA::RenderSpan2Edge(nullptr, 0, a, b, 5 * ONE, 0, 20 * ONE, 0, COLOUR);
    EXPECT_TRUE(Rec::Log().empty());
}

TEST_F(SpanWriterTest, WholeHighEnd)
{
    const Qe_Fixed a = 10 * ONE;
    const Qe_Fixed b = 13 * ONE;
    HAA::RenderSpan(nullptr, 0, a, b, COLOUR);
    // An end that lies exactly on 13.0 still leaves a zero-weight blend at pixel 13 in the
    // one-ended forms, while the two-edge form stops at 12.
    EXPECT_EQ("B0", Row(false)[13]);
    Rec::Log().clear();
    HAA::RenderSpanEdge(nullptr, 0, a, b, 5 * ONE, 0, COLOUR);
    EXPECT_EQ("B0", Row(false)[13]);
    Rec::Log().clear();
    HAA::RenderSpan2Edge(nullptr, 0, a, b, 5 * ONE, 0, 20 * ONE, 0, COLOUR);
    EXPECT_EQ((std::map<int, std::string>{{10, "B255"}, {11, "B255"}, {12, "B255"}}), Row(false));
}

// The fields are the start distance, the distance at the far end, and the entry expected at pixel
// 10 from each writer; an empty string means the pixel was not touched.
struct DistCase
{
    Qe_Fixed d;
    Qe_Fixed fxDist2;
    const char* pcPlain; // the plain two-ended writer
    const char* pcAA;    // the anti-aliased one, inner pixel
};

TEST_F(SpanWriterTest, TwoEndedDistances)
{
    // Span 9.0 to 12.0; the inner pixel 10 is judged at d (distance constant along the span).
    const DistCase akCases[] = {
        {0, 5 * ONE, "", ""},
        {5 * ONE, 5 * ONE, "P7", "B0"},
        {0x8000, 5 * ONE, "P7", "B128"},
        {ONE, 5 * ONE, "P7", "B255"},
        {0x8000, ONE + ONE / 2, "P7", "B128"}, // start ramp wins
        {0x14000, ONE + ONE / 2, "P7", "B64"}, // end distance 0x4000
        {5 * ONE + 1, 5 * ONE, "", ""},
    };
    for (const DistCase& k : akCases)
    {
        Rec::Log().clear();
        // The start distance is not stepped, so pixel 10 sees k.d, and the far end's distance is
        // fxDist2 minus that: 0x14000 against 1.5 leaves 0x4000, which gives 64.
        VPlain::RenderSpan2Edge(nullptr, 0, 9 * ONE, 12 * ONE, k.d, 0, k.fxDist2, 0, COLOUR);
        EXPECT_EQ(k.pcPlain, Row(true)[10]) << "d 0x" << std::hex << k.d;
        Rec::Log().clear();
        VAA::RenderSpan2Edge(nullptr, 0, 9 * ONE, 12 * ONE, k.d, 0, k.fxDist2, 0, COLOUR);
        EXPECT_EQ(k.pcAA, Row(true)[10]) << "d 0x" << std::hex << k.d;
    }
}

TEST_F(SpanWriterTest, DistanceIsMovedToTheFirstPixelAndSteppedAlongTheSpan)
{
    // Low end 10.5 at distance 1.0, distance falling 0.5 per pixel: pixel 10 at 1.25, 11 at 0.75, 12 at 0.25,
    // 13 at -0.25.
    VPlain::RenderSpanEdge(nullptr, 0, 10 * ONE + ONE / 2, 13 * ONE + ONE / 2, ONE, -ONE / 2, COLOUR);
    EXPECT_EQ((std::map<int, std::string>{{10, "P7"}, {11, "P7"}, {12, "P7"}}), Row(true));
    Rec::Log().clear();
    HAA::RenderSpanEdge(nullptr, 0, 10 * ONE + ONE / 2, 13 * ONE + ONE / 2, ONE, -ONE / 2, COLOUR);
    // Pixel 10 is half covered at distance 1.25 and gives 127; pixel 11 at 0.75 gives 192 and
    // pixel 12 at 0.25 gives 64; pixel 13, at a negative distance, is dropped.
    EXPECT_EQ((std::map<int, std::string>{{10, "B127"}, {11, "B192"}, {12, "B64"}}), Row(false));
}

TEST_F(SpanWriterTest, ClippedFormRows)
{
    struct
    {
        Qe_Fixed fxMaj;
        bool bDrawn;
    } akCases[] = {{5 * ONE + 0xE666, true}, {6 * ONE, false}, {4 * ONE + 0xE666, false}, {5 * ONE, true}};
    for (const auto& k : akCases)
    {
        Rec::Log().clear();
        HAA::RenderSpan2Edge(nullptr, k.fxMaj, 1 * ONE, 3 * ONE, 5 * ONE, 0, 20 * ONE, 0, COLOUR, 100 * ONE,
                             0, 5 * ONE, 5 * ONE);
        EXPECT_EQ(k.bDrawn, !Rec::Log().empty()) << std::hex << k.fxMaj;
    }
}

TEST_F(SpanWriterTest, ClippedFormNegativeStartAndMaximum)
{
    // The start at -2.5 is clipped to 0, so pixels 0 to 2 are full and the end at 3.25 leaves 64
    // at pixel 3.
    HAA::RenderSpan2Edge(nullptr, 2 * ONE, -2 * ONE - ONE / 2, 3 * ONE + ONE / 4, 5 * ONE, 0, 20 * ONE, 0,
                         COLOUR, 100 * ONE, 0, 100 * ONE, 0);
    EXPECT_EQ((std::map<int, std::string>{{0, "B255"}, {1, "B255"}, {2, "B255"}, {3, "B64"}}), Row(false));

    Rec::Log().clear();
    // The span runs to 330 but the maximum is 320, so only pixels 316 to 319 are logged.
    VAA::RenderSpan2Edge(nullptr, 2 * ONE, 316 * ONE, 330 * ONE + 1, 5 * ONE, 0, 20 * ONE, 0, COLOUR,
                         320 * ONE, 0, 100 * ONE, 0);
    const auto kRow = Row(true);
    EXPECT_EQ(1u, kRow.count(319));
    EXPECT_EQ(0u, kRow.count(320));
    EXPECT_EQ(4u, kRow.size());
}

TEST_F(SpanWriterTest, PatternPhaseFollowsTheDistance)
{
    Vrel_Color acl[512];
    for (int i = 0; i < 512; ++i)
    {
        // Index i holds 1000 + i, so the logged colour gives the table index directly.
        acl[i] = 1000 + i;
    }
    const Vrel_Vector2 kStart(0.0f, 0.0f);
    Vrel_Line_patternStyle kStyle(kStart);
    kStyle.aclColors = acl;
    kStyle.fxTex = 0;
    kStyle.fxTexMul = 0x2000;
    kStyle.fxTexInc = 0x1000;
    // At distance 3.0 pixel 10 reads index 96 and pixel 11 reads index 112, a step of 16 per
    // pixel.
    VPlainPattern::RenderSpanPattern2Edge(nullptr, 0, 10 * ONE, 11 * ONE, 3 * ONE, 0, 20 * ONE, 0, &kStyle);
    EXPECT_EQ((std::map<int, std::string>{{10, "P1096"}, {11, "P1112"}}), Row(true));

    Rec::Log().clear();
    HAAPattern::RenderSpanPattern2Edge(nullptr, 0, 10 * ONE, 12 * ONE + ONE / 2, 3 * ONE, 0, 20 * ONE, 0,
                                       &kStyle);
    // The half-covered end pixel 12 blends at 128 and keeps stepping the index, to 128.
    EXPECT_EQ((std::map<int, std::string>{{10, "B255:1096"}, {11, "B255:1112"}, {12, "B128:1128"}}),
              Row(false));
}

TEST_F(SpanWriterTest, MajorFromVector)
{
    const Vrel_Vector2 k(3.5f, 7.25f);
    EXPECT_EQ(7.25f, HAA::GetMajFromVector(k));
    EXPECT_EQ(3.5f, VAA::GetMajFromVector(k));
    EXPECT_EQ(3.5f, VPlain::GetMajFromVector(k));
}

// On real pixels: A1 keeps only what is put; RGB565 blends the edges.
TEST(SpanWriterFormats, A1KeepsOnlyPutPixelsAndRgb565BlendsEdges)
{
    using vrel_blit_test::TestBitmap;
    TestBitmap kA1(Vrel::BM_ALPHA1, 16, 16);
    typedef Vrel_HSpanRender_AA<Vrel_PixelA1, Vrel_OffsetA1, Vrel_PixelA1, Vrel_PixelA1_Access> A1AA;
    // Only the fully covered pixels 3 to 5 are set; the partly covered pixels 2 and 6 stay 0 in an
    // A1 bitmap.
    A1AA::RenderSpan(kA1.get(), 3 * ONE, 2 * ONE + ONE / 4, 6 * ONE + ONE / 2, 1);
    for (Qe_UInt x = 0; x < 16; ++x)
    {
        EXPECT_EQ(x >= 3 && x <= 5 ? 1u : 0u, kA1.Get(x, 3)) << x;
    }
    // The two-edge anti-aliased writer leaves row 4 of the A1 bitmap all zero.
    A1AA::RenderSpan2Edge(kA1.get(), 4 * ONE, 2 * ONE, 6 * ONE + 1, 5 * ONE, 0, 20 * ONE, 0, 1);
    for (Qe_UInt x = 0; x < 16; ++x)
    {
        EXPECT_EQ(0u, kA1.Get(x, 4)) << x;
    }

    TestBitmap kRgb(Vrel::BM_RGB565, 16, 16);
    typedef Vrel_VSpanRender_AA<Vrel_PixelRGB565, Vrel_OffsetRGB565, Vrel_PixelRGB565,
                                Vrel_PixelRGB565_Access>
        RgbAA;
    // Over 2.25 to 5.5 in column 7, pixels 2 and 5 get blends between 0 and white, 3 and 4 are
    // white, and 1, 6 and the next column stay 0.
    RgbAA::RenderSpan(kRgb.get(), 7 * ONE, 2 * ONE + ONE / 4, 5 * ONE + ONE / 2, 0xFFFF);
    EXPECT_EQ(0u, kRgb.Get(7, 1));
    EXPECT_NE(0u, kRgb.Get(7, 2));
    EXPECT_NE(0xFFFFu, kRgb.Get(7, 2));
    EXPECT_EQ(0xFFFFu, kRgb.Get(7, 3));
    EXPECT_EQ(0xFFFFu, kRgb.Get(7, 4));
    EXPECT_NE(0xFFFFu, kRgb.Get(7, 5));
    EXPECT_EQ(0u, kRgb.Get(7, 6));
    EXPECT_EQ(0u, kRgb.Get(6, 3));
}
} // namespace

namespace
{
typedef Vrel_HSpanRender_HQAA<Qe_UInt, RecOffset, Qe_UInt, Rec> HHQ;
typedef Vrel_VSpanRender_HQAA<Qe_UInt, RecOffset, Qe_UInt, Rec> VHQ;

class SpanWriterHQTest : public SpanWriterTest
{
protected:
    void SetUp() override
    {
        SpanWriterTest::SetUp();
        // This runs before every HQ test, after the log is cleared.
        Vrel_InitLineFilter();
    }
};

TEST_F(SpanWriterHQTest, GaussianEdgesOfTheReferenceSpanInBothDirections)
{
    // The HQ writer reaches one pixel past each end: a span over 10.25 to 13.75 touches 10 to 14,
    // and only pixel 12 is put at full colour.
    const std::map<int, std::string> kExpected{
        {10, "B53"}, {11, "B239"}, {12, "P7"}, {13, "B243"}, {14, "B57"}};
    HHQ::RenderSpan(nullptr, 0, 10 * ONE + ONE / 4, 13 * ONE + 3 * ONE / 4, COLOUR);
    EXPECT_EQ(kExpected, Row(false));
    Rec::Log().clear();
    VHQ::RenderSpan(nullptr, 0, 10 * ONE + ONE / 4, 13 * ONE + 3 * ONE / 4, COLOUR);
    EXPECT_EQ(kExpected, Row(true));
}

TEST_F(SpanWriterHQTest, BothEndsInOnePixel)
{
    HHQ::RenderSpan(nullptr, 0, 10 * ONE + ONE / 4, 10 * ONE + 3 * ONE / 4, COLOUR);
    EXPECT_EQ((std::map<int, std::string>{{10, "B53"}}), Row(false));
    Rec::Log().clear();
    HHQ::RenderSpanEdge(nullptr, 0, 10 * ONE + ONE / 4, 10 * ONE + 3 * ONE / 4, 5 * ONE, 0, COLOUR);
    // The edge form adds a second entry at pixel 11 to the single-pixel span.
    EXPECT_EQ((std::map<int, std::string>{{10, "B53"}, {11, "B239"}}), Row(false));
}

TEST_F(SpanWriterHQTest, EdgeLimitsTheFilterByTheCapRamp)
{
    // Distance 0.5 everywhere: the ramp (128) caps the middle pixels and the stronger filter values.
    HHQ::RenderSpanEdge(nullptr, 0, 10 * ONE + ONE / 4, 13 * ONE + 3 * ONE / 4, ONE / 2, 0, COLOUR);
    // Pixels 10 and 14 keep their filter weights of 53 and 57, which are below the ramp's 128.
    EXPECT_EQ(
        (std::map<int, std::string>{{10, "B53"}, {11, "B128"}, {12, "B128"}, {13, "B128"}, {14, "B57"}}),
        Row(false));
}

TEST_F(SpanWriterHQTest, TwoEndedSpansAreTheAntiAliasedOnes)
{
    HHQ::RenderSpan2Edge(nullptr, 0, 10 * ONE + ONE / 4, 13 * ONE + 3 * ONE / 4, ONE / 2, ONE / 4, 3 * ONE, 0,
                         COLOUR);
    const auto kHQ = Row(false);
    Rec::Log().clear();
    HAA::RenderSpan2Edge(nullptr, 0, 10 * ONE + ONE / 4, 13 * ONE + 3 * ONE / 4, ONE / 2, ONE / 4, 3 * ONE, 0,
                         COLOUR);
    // The HQ two-edge writer records exactly what the plain anti-aliased two-edge writer does for
    // the same arguments.
    EXPECT_EQ(Row(false), kHQ);
    EXPECT_FALSE(kHQ.empty());
}
} // namespace
