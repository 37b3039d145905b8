// Wide lines: the octant set-up of both paths, the end extensions and the raster record, and the solid and
// patterned raster loops, on the reference lines and on the clipped loops' agreement with the unclipped ones.
#include "renderer/Vrel_Wideline.h"
#include "tests/renderer/PixelRecorder.h"
#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_Rasterline.h"
#include "renderer/Vrel_SpanWriter.h"
#include "renderer/Vrel_Spandraw.h"
#include "tests/renderer/Vrel_BlitTestBitmaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

// Raster records compare field by field (found by argument-dependent lookup: they live with the record).
static bool operator==(const rasterData& a, const rasterData& b)
{
    // All eight fields count, in the order the Data helper fills them, so a record differing in
    // any one fails the comparisons on whole records.
    return a.fxPosMaj == b.fxPosMaj && a.fxMid1Maj == b.fxMid1Maj && a.fxMid2Maj == b.fxMid2Maj &&
           a.fxEndMaj == b.fxEndMaj && a.fxPosMin == b.fxPosMin && a.fxIncMin == b.fxIncMin &&
           a.fxSpan == b.fxSpan && a.fxSpanInc == b.fxSpanInc;
}
static std::ostream& operator<<(std::ostream& os, const rasterData& k)
{
    // Each 16.16 field is printed in pixels (1343488 shows as 20.5), so a failing record reads
    // like the Data call that built it.
    return os << "{" << k.fxPosMaj / 65536.0 << ", " << k.fxMid1Maj / 65536.0 << ", " << k.fxMid2Maj / 65536.0
              << ", " << k.fxEndMaj / 65536.0 << ", " << k.fxPosMin / 65536.0 << ", " << k.fxIncMin / 65536.0
              << ", " << k.fxSpan / 65536.0 << ", " << k.fxSpanInc / 65536.0 << "}";
}

namespace
{
// Used as the style parameter L, this selects the pattern-style loops; the default Qe_UInt selects
// the colour style.
typedef Vrel_Line_patternStyle* PatternStyle;

// An octant class of the recording policy with its protected operations opened for the tests.
template <template <class, class, class, class> class W, class L = Qe_UInt>
struct Octant : Vrel_Linedraw_Octant<L, W<Qe_UInt, RecOffset, L, PixelRecorder>>
{
    // The base is built on writer W, drawing Qe_UInt colours at RecOffset offsets into the
    // PixelRecorder, so every pixel a loop puts lands in the recorder's log.
    typedef Vrel_Linedraw_Octant<L, W<Qe_UInt, RecOffset, L, PixelRecorder>> Base;
    using Base::rasterLongV;
    using Base::rasterPatternClip;
    using Base::rasterPatternV;
    using Base::rasterShort;
    using Base::rasterShortClip;
    using Base::SetUpOctant;
    // The set-up record; the tests read its kPos, fxIncMin, fxWidthFactor and vStartWidth.
    typedef typename Base::octantSetUp SetUp;
};
typedef Vrel_Linedraw<Qe_UInt, RecOffset, PixelRecorder, false> RecLines;
typedef Octant<Vrel_VSpanRender>::SetUp LineSetUp;

// The set-up of a line of the colour style without flags.
bool SetUpLine(float sMaj, float sMin, float dMaj, float dMin, float vWidth, float dWidth, LineSetUp& rk)
{
    // Flags are 0 and L is the default Qe_UInt, so this is the colour-style set-up with no
    // pattern.
    return Octant<Vrel_VSpanRender>::SetUpOctant(sMaj, sMin, dMaj, dMin, vWidth, dWidth, 0, rk);
}

// 16.16 of a value given in pixels (every value of the reference lines is exact).
Qe_Fixed Fx(double v)
{
    // llround rounds to the nearest unit, so Fx(-0.25) is -16384 and Fx(0.5) is 32768; exact
    // inputs round-trip unchanged.
    return static_cast<Qe_Fixed>(std::llround(v * 65536.0));
}

// Shorthands for the line flags that the cases combine, such as AA | HQ or HQ | CORRECTION.
const Qe_Flag PLAIN = Vrel_LF_NONE;
const Qe_Flag AA = Vrel_LF_ANTIALIAS;
const Qe_Flag HQ = Vrel_LF_HQ_AA;
const Qe_Flag WIDE_S = Vrel_LF_WIDE_S;
const Qe_Flag WIDE_2 = Vrel_LF_WIDE_2;
const Qe_Flag CORRECTION = Vrel_LF_AA_CLIP_END_PART_CORRECTION;

// The value-initialised record keeps every field not set here at zero, the clip ranges included,
// until a test fills them.
octantData Pos(double sMaj, double sMin, double dMaj, double dMin, double nMaj, double nMin, double len)
{
    octantData k{};
    k.fxStartMaj = Fx(sMaj);
    k.fxStartMin = Fx(sMin);
    k.fxDeltaMaj = Fx(dMaj);
    k.fxDeltaMin = Fx(dMin);
    k.fxNormalMaj = Fx(nMaj);
    k.fxNormalMin = Fx(nMin);
    k.fxLen = Fx(len);
    return k;
}

// The argument order follows the record's fields: the major start, the two middle bounds and the
// end, then the minor centre and its step per column, then the half extent and its step.
rasterData Data(double posMaj, double mid1, double mid2, double end, double posMin, double incMin,
                double span, double spanInc)
{
    return rasterData{Fx(posMaj), Fx(mid1), Fx(mid2), Fx(end), Fx(posMin), Fx(incMin), Fx(span), Fx(spanInc)};
}

// The raster loop that only keeps what it is handed.
struct Captured
{
    // A function-local static outlives the Loop call, so the test can read the record after
    // WideLineInner returns. It is one shared copy that each call overwrites.
    static rasterData& Data()
    {
        static rasterData s_k;
        return s_k;
    }
    static octantData& Pos()
    {
        static octantData s_k;
        return s_k;
    }
    // Has the raster loop signature WideLineInner takes, so the test can see the record and the
    // extended octant that the loop would be given, without drawing anything.
    static void Loop(Vrel_Bitmap*, const Qe_UInt&, const rasterData& kData, const octantData& kPos,
                     const Qe_Flag&)
    {
        Data() = kData;
        Pos() = kPos;
    }
};

// Fixture for the wide-line tests: each test starts with the line filter set up and an empty pixel
// log.
class WideLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Vrel_InitLineFilter();
        PixelRecorder::Log().clear();
    }
    // Column (row) index -> what happened there, on row (column) iAt.
    static std::map<int, std::string> Column(int x)
    {
        // Later entries for the same pixel overwrite earlier ones, so each row keeps the last
        // thing done there.
        std::map<int, std::string> k;
        for (const auto& e : PixelRecorder::Log())
        {
            if (e.first.first == x)
            {
                k[e.first.second] = e.second;
            }
        }
        return k;
    }
    // Distinct column indices of every logged pixel, however many times each was touched.
    static std::set<int> Columns()
    {
        std::set<int> k;
        for (const auto& e : PixelRecorder::Log())
        {
            k.insert(e.first.first);
        }
        return k;
    }
    // Both ends are included; when a > b the set is empty.
    static std::set<int> Range(int a, int b)
    {
        std::set<int> k;
        for (int i = a; i <= b; ++i)
        {
            k.insert(i);
        }
        return k;
    }
};

// --- Set-up of the octant record -------------------------------------------------------------------------

TEST_F(WideLineTest, UnclippedSetUpOfTheReferenceLine)
{
    // (30.5, 10.25) to (10.5, 15.25): x-major, drawn from its end.
    const vrel_wide::OctantLine k =
        vrel_wide::ToOctant(Vrel_Vector2(30.5f, 10.25f), Vrel_Vector2(10.5f, 15.25f), 4.0f, 4.0f, 0, nullptr);
    // From (30.5, 10.25) to (10.5, 15.25) |dx| = 20 exceeds |dy| = 5, so x is the major axis. The
    // ends are exchanged so that the major delta is positive: the start becomes (10.5, 15.25) and
    // the deltas become 20 and -5.
    EXPECT_TRUE(k.bXMajor);
    EXPECT_EQ(10.5f, k.vStartMaj);
    EXPECT_EQ(15.25f, k.vStartMin);
    EXPECT_EQ(20.0f, k.vDeltaMaj);
    EXPECT_EQ(-5.0f, k.vDeltaMin);

    LineSetUp kSetUp;
    ASSERT_TRUE(SetUpLine(k.vStartMaj, k.vStartMin, k.vDeltaMaj, k.vDeltaMin, 4.0f, k.vDeltaWidth, kSetUp));
    const octantData& kPos = kSetUp.kPos;
    const Qe_Fixed fxIncMin = kSetUp.fxIncMin;
    const Qe_Fixed fxFactor = kSetUp.fxWidthFactor;
    // The normal is (20, -5) divided by the length sqrt(425) ≈ 20.6155, given as exact 16.16
    // values so that Fx reproduces them bit for bit.
    const octantData kExpected =
        Pos(10.5, 15.25, 20, -5, 0.9701385498046875, -0.242523193359375, 20.6155242919921875);
    EXPECT_EQ(kExpected.fxStartMaj, kPos.fxStartMaj);
    EXPECT_EQ(kExpected.fxStartMin, kPos.fxStartMin);
    EXPECT_EQ(kExpected.fxDeltaMaj, kPos.fxDeltaMaj);
    EXPECT_EQ(kExpected.fxDeltaMin, kPos.fxDeltaMin);
    EXPECT_EQ(kExpected.fxNormalMaj, kPos.fxNormalMaj);
    EXPECT_EQ(kExpected.fxNormalMin, kPos.fxNormalMin);
    EXPECT_EQ(kExpected.fxLen, kPos.fxLen);
    // The minor step per major pixel is dMin / dMaj = -5 / 20 = -0.25.
    EXPECT_EQ(Fx(-0.25), fxIncMin);
    // Both end widths are 4, so the width does not change along the line.
    EXPECT_EQ(0, fxFactor);
}

// Going from (5, 30) to (7, 10) is y-major. Drawing starts at (7, 10), so the minor delta is 5 - 7
// = -2. The widths trade places: the start takes 6, the end's width, and the delta is 2 - 6 = -4.
// The pattern's flip flag goes from false to true.
TEST_F(WideLineTest, ReversedLinesExchangeTheirWidthsAndFlipThePattern)
{
    const Vrel_Vector2 kAnchor(0.0f, 0.0f);
    Vrel_Line_patternStyle kStyle(kAnchor);
    kStyle.bFlip = false;
    const vrel_wide::OctantLine k = vrel_wide::ToOctant(Vrel_Vector2(5.0f, 30.0f), Vrel_Vector2(7.0f, 10.0f),
                                                        2.0f, 6.0f, Vrel_LF_PATTERN, &kStyle);
    EXPECT_FALSE(k.bXMajor);
    EXPECT_EQ(10.0f, k.vStartMaj);
    EXPECT_EQ(7.0f, k.vStartMin);
    EXPECT_EQ(-2.0f, k.vDeltaMin);
    EXPECT_EQ(6.0f, k.vStartWidth);
    EXPECT_EQ(-4.0f, k.vDeltaWidth);
    EXPECT_TRUE(kStyle.bFlip);
    // An exact diagonal is y-major.
    EXPECT_FALSE(vrel_wide::ToOctant(Vrel_Vector2(0, 0), Vrel_Vector2(5, 5), 3, 3, 0, nullptr).bXMajor);
}

// Any NaN among the expected values turns that check off for the case.
struct SetUpCase
{
    float sMaj, sMin, dMaj, dMin, vWidth, dWidth;
    bool bDrawn;
    double nMaj, nMin, len, incMin, width, factor; // checked when not NaN
};

TEST_F(WideLineTest, ClippedSetUpOfTheReferenceLinesAndEdgeCases)
{
    // NaN marks an expected value that the case does not check.
    const double X = std::nan("");
    // The cases are expected to give these results. A slope of 0.3 is truncated to
    // 0.29998779296875. Widths below 1 (0.7, 0.5) are raised to 1, and the factor is the width
    // delta divided by that start width: 2 / 2.5 = 0.8, 2.5 / 1 = 2.5. Deltas of 0.00007 are
    // refused. A line shorter than a pixel along its major axis expects a minor step of 0, not
    // 0.5. A major length of 41 gives a normal of 65535/65536, while 40 gives exactly 1.
    const SetUpCase akCases[] = {
        {10.25f, 20.5f, 100, 100, 4.5f, 0, true, 0.70709228515625, 0.70709228515625, 141.421356201171875, 1.0,
         4.5, 0},
        {10.25f, 20.5f, 100, -30, 2.5f, 2, true, 0.95782470703125, -0.2873382568359375, 104.4030609130859375,
         -0.29998779296875, 2.5, 0.79998779296875},
        {0, 0, 10, 3, 0.7f, 0, true, X, X, X, X, 1.0, 0},
        {0, 0, 10, 3, 1.0f, 0, true, X, X, X, X, 1.0, 0},
        {0, 0, 10, 3, 0.5f, 2.5f, true, X, X, X, X, 1.0, 2.5},
        {0, 0, 0.00007f, 0.00007f, 3, 0, false, X, X, X, X, X, X},
        {0, 0, 0.1f, 0.05f, 3, 0, true, 0.8944244384765625, 0.44720458984375, X, 0, X, X},
        {0, 0, 41, 0, 3, 0, true, 65535 / 65536.0, 0, X, 0, X, X},
        {0, 0, 40, 0, 3, 0, true, 1.0, 0, X, 0, X, X},
        {3, 4, 17, -17, 3, 0, true, 46340 / 65536.0, -46340 / 65536.0, X, -1.0, X, X},
        {3, 4, 10, -3, 3, 0, true, X, X, X, -0.29998779296875, X, X},
    };
    for (const SetUpCase& c : akCases)
    {
        // Each failure is labelled with its case's deltas and width.
        SCOPED_TRACE(::testing::Message() << "deltas " << c.dMaj << ", " << c.dMin << " width " << c.vWidth);
        LineSetUp k;
        const bool bDrawn = SetUpLine(c.sMaj, c.sMin, c.dMaj, c.dMin, c.vWidth, c.dWidth, k);
        const octantData& kPos = k.kPos;
        const Qe_Fixed fxIncMin = k.fxIncMin;
        const Qe_Fixed fxFactor = k.fxWidthFactor;
        const float vWidth = k.vStartWidth;
        // A mismatch in drawn-or-refused stops the test; the other fields are checked only for
        // lines that are drawn.
        ASSERT_EQ(c.bDrawn, bDrawn);
        if (!bDrawn)
        {
            continue;
        }
        EXPECT_EQ(Fx(c.sMaj), kPos.fxStartMaj);
        // The minor delta goes through the library's own conversion rather than Fx, because values
        // such as 0.05 are not exact in 16.16.
        EXPECT_EQ(Vrel_FixFromValue(c.dMin), kPos.fxDeltaMin);
        if (!std::isnan(c.nMaj))
        {
            EXPECT_EQ(Fx(c.nMaj), kPos.fxNormalMaj);
            EXPECT_EQ(Fx(c.nMin), kPos.fxNormalMin);
        }
        if (!std::isnan(c.len))
        {
            EXPECT_EQ(Fx(c.len), kPos.fxLen);
        }
        if (!std::isnan(c.incMin))
        {
            EXPECT_EQ(Fx(c.incMin), fxIncMin);
        }
        if (!std::isnan(c.width))
        {
            // The set-up width is a float, so it is converted the same way before being compared
            // with the expected 16.16 value.
            EXPECT_EQ(Fx(c.width), Vrel_FixFromValue(vWidth));
            EXPECT_EQ(Fx(c.factor), fxFactor);
        }
    }
    // Conversions truncate toward zero.
    LineSetUp k;
    // -0.00001 pixels is about -0.66 units of 1/65536. Truncating toward zero gives 0, where
    // flooring would give -1.
    ASSERT_TRUE(SetUpLine(-0.00001f, 2.0f, 10.0f, 1.0f, 3.0f, 0.0f, k));
    EXPECT_EQ(0, k.kPos.fxStartMaj);
    // A style that does not fit the pattern flag has no set-up.
    Octant<Vrel_VSpanRender, PatternStyle>::SetUp kPattern;
    // The style class and the pattern flag must agree. The colour style with the flag, and the
    // pattern style without it, are both refused.
    EXPECT_FALSE((Octant<Vrel_VSpanRender>::SetUpOctant(0, 0, 10, 1, 3, 0, Vrel_LF_PATTERN, k)));
    EXPECT_FALSE((Octant<Vrel_VSpanRender, PatternStyle>::SetUpOctant(0, 0, 10, 1, 3, 0, 0, kPattern)));
}

// The test expects refusal for a major start of 20000, a width of 40000, a width delta of 1e30,
// and a line from -9000 running 18000, but not for one from -8000 running 16000.
TEST_F(WideLineTest, LinesBeyondTheFixedPointRangeAreRefused)
{
    LineSetUp k;
    EXPECT_FALSE(SetUpLine(20000.0f, 5.0f, 10.0f, 1.0f, 3.0f, 0.0f, k));
    EXPECT_FALSE(SetUpLine(20.0f, 5.0f, 10.0f, 1.0f, 40000.0f, 0.0f, k));
    EXPECT_FALSE(SetUpLine(20.0f, 5.0f, 10.0f, 1.0f, 3.0f, 1e30f, k));
    EXPECT_FALSE(SetUpLine(-9000.0f, 5.0f, 18000.0f, 1.0f, 3.0f, 0.0f, k));
    EXPECT_TRUE(SetUpLine(-8000.0f, 5.0f, 16000.0f, 1.0f, 3.0f, 0.0f, k));
}

// --- End extensions and the raster record ----------------------------------------------------------------

struct InnerCase
{
    const char* pcName;
    octantData kIn;
    double incMin, width, factor;
    Qe_Flag uiFlags;
    // Only the start, the two deltas and the length are compared; the normal is checked to pass
    // through unchanged.
    octantData kOut; // start, deltas and length after the extensions
    rasterData kData;
};

TEST_F(WideLineTest, ExtensionsAndRasterRecordOfTheReferenceLines)
{
    // Horizontal reference line: start (10, 20), 20 long, normal (1, 0).
    const octantData kAxis = Pos(10, 20, 20, 0, 1, 0, 20);
    // 46340/65536, the 16.16 value of the normal components for the diagonal, the same one the
    // set-up produced for the 17, -17 line.
    const double n = 0.70709228515625;
    // A 16 by 16 diagonal, length about 16 times the square root of 2.
    const octantData kDiagonal = Pos(0, 0, 16, 16, n, n, 22.627410888671875);
    // Plain lines get one more pixel of major delta (21) with their length kept at 20. Their
    // record starts at posMaj 10 and ends at 31, with the minor centre moved half a pixel to 20.5
    // and a half extent of 2 for width 4. WIDE_S starts a pixel earlier, at 9. HQ leaves the
    // centre at 20 unless CORRECTION is set too. A taper factor of 1 gives spanInc = 2 * 1 / 21 ≈
    // 0.0952, or 2 / 23 with WIDE_S. posMaj rounds halves down: 10.5 gives 10, 10.5 + 1/65536 and
    // 10.75 give 11, and -3.5 gives -4.
    const InnerCase akCases[] = {
        {"axis", kAxis, 0, 4, 0, PLAIN, Pos(10, 20, 21, 0, 1, 0, 20), Data(10, 11, 31, 31, 20.5, 0, 2, 0)},
        {"axis, wide_s", kAxis, 0, 4, 0, WIDE_S, Pos(9, 20, 22, 0, 1, 0, 22),
         Data(9, 10, 31, 31, 20.5, 0, 2, 0)},
        {"axis, wide_s + wide_2", kAxis, 0, 4, 0, WIDE_S | WIDE_2, Pos(9.5, 20, 21, 0, 1, 0, 21),
         Data(9, 10, 30, 30.5, 20.5, 0, 2, 0)},
        {"axis, wide_2", kAxis, 0, 4, 0, WIDE_2, Pos(10, 20, 21, 0, 1, 0, 20),
         Data(10, 11, 31, 31, 20.5, 0, 2, 0)},
        {"axis, hq", kAxis, 0, 4, 0, HQ, Pos(10, 20, 21, 0, 1, 0, 20), Data(10, 11, 31, 31, 20, 0, 2, 0)},
        {"axis, hq + correction", kAxis, 0, 4, 0, HQ | CORRECTION, Pos(10, 20, 21, 0, 1, 0, 20),
         Data(10, 11, 31, 31, 20.5, 0, 2, 0)},
        {"axis, taper", kAxis, 0, 4, 1, PLAIN, Pos(10, 20, 21, 0, 1, 0, 20),
         Data(10, 11, 31, 31, 20.5, 0, 2, 0.0952301025390625)},
        {"axis, taper, wide_s", kAxis, 0, 4, 1, WIDE_S, Pos(9, 20, 23, 0, 1, 0, 23),
         Data(9, 10, 32, 32, 20.5, 0, 2, 0.086944580078125)},
        {"start 10.5", Pos(10.5, 20, 20, 0, 1, 0, 20), 0, 4, 0, PLAIN, Pos(10.5, 20, 21, 0, 1, 0, 20),
         Data(10, 11, 31, 31.5, 20.5, 0, 2, 0)},
        {"start 10.5 + 1/65536", Pos(10.5 + 1 / 65536.0, 20, 20, 0, 1, 0, 20), 0, 4, 0, PLAIN,
         Pos(10.5 + 1 / 65536.0, 20, 21, 0, 1, 0, 20), Data(11, 11, 31, 31.5 + 1 / 65536.0, 20.5, 0, 2, 0)},
        {"start -3.5", Pos(-3.5, 20, 20, 0, 1, 0, 20), 0, 4, 0, PLAIN, Pos(-3.5, 20, 21, 0, 1, 0, 20),
         Data(-4, -3, 17, 17.5, 20.5, 0, 2, 0)},
        {"start 10.75", Pos(10.75, 20, 20, 0, 1, 0, 20), 0, 4, 0, PLAIN, Pos(10.75, 20, 21, 0, 1, 0, 20),
         Data(11, 11, 31, 31.75, 20.5, 0, 2, 0)},
        {"diagonal", kDiagonal, 1, 4, 0, PLAIN, Pos(0, 0, 16 + n, 16 + n, n, n, 22.627410888671875),
         Data(-1, 2, 15, 18.12127685546875, -0.4998779296875, 1, 2.8282470703125, 0)},
        {"diagonal, taper, wide_s", kDiagonal, 1, 4, 1, WIDE_S,
         Pos(-0.70709228515625, -0.70709228515625, 18.1212158203125, 17.4141845703125, n, n,
             25.627410888671875),
         Data(-2, 1, 14, 20.24249267578125, -1.4998779296875, 1, 2.8282470703125, 0.15606689453125)},
        {"start region past the end region", Pos(0.04998779296875, 0, 4, 4, n, n, 5.6568450927734375), 1,
         5.5999908447265625, 0, PLAIN, Pos(0.04998779296875, 0, 4 + n, 4 + n, n, n, 5.6568450927734375),
         Data(-2, 3, 2, 6.7369232177734375, -1.5467071533203125, 1, 3.9564056396484375, 0)},
    };
    // Each case runs on a fresh copy of its input, because WideLineInner takes the octant by
    // reference.
    for (const InnerCase& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        octantData kPos = c.kIn;
        // Colour 7 and the flags are passed through; the captured loop records the record and the
        // octant as handed over.
        Octant<Vrel_VSpanRender>::WideLineInner(nullptr, kPos, Fx(c.incMin), 7, Fx(c.width), Fx(c.factor),
                                                c.uiFlags, &Captured::Loop);
        EXPECT_EQ(c.kData, Captured::Data());
        EXPECT_EQ(c.kOut.fxStartMaj, Captured::Pos().fxStartMaj);
        EXPECT_EQ(c.kOut.fxStartMin, Captured::Pos().fxStartMin);
        EXPECT_EQ(c.kOut.fxDeltaMaj, Captured::Pos().fxDeltaMaj);
        EXPECT_EQ(c.kOut.fxDeltaMin, Captured::Pos().fxDeltaMin);
        EXPECT_EQ(c.kOut.fxLen, Captured::Pos().fxLen);
        EXPECT_EQ(c.kIn.fxNormalMaj, Captured::Pos().fxNormalMaj);
    }
    // End width below zero.
    octantData kPos = kDiagonal;
    // A factor of -1.5 on width 2 makes the end width fall below zero. The test expects a negative
    // spanInc, an end pulled in to 16.35 and the second middle bound at 17.
    Octant<Vrel_VSpanRender>::WideLineInner(nullptr, kPos, Fx(1), 7, Fx(2), Fx(-1.5), PLAIN, &Captured::Loop);
    EXPECT_EQ(Fx(-0.126953125), Captured::Data().fxSpanInc);
    EXPECT_EQ(Fx(16.353546142578125), Captured::Data().fxEndMaj);
    EXPECT_EQ(Fx(17), Captured::Data().fxMid2Maj);
}

// --- Solid raster loops ----------------------------------------------------------------------------------

TEST_F(WideLineTest, LongAndShortLoopsOfTheReferenceLine)
{
    // The plain axis line after its extensions. A half extent of 2 around 20.5 covers 18.5 to
    // 22.5, which gives rows 18 to 22.
    const octantData kPos = Pos(10, 20, 21, 0, 1, 0, 20);
    const rasterData kData = Data(10, 11, 31, 31, 20.5, 0, 2, 0);
    const std::map<int, std::string> kPut{{18, "P7"}, {19, "P7"}, {20, "P7"}, {21, "P7"}, {22, "P7"}};
    // The long loop draws columns mid1 to mid2 - 1, that is 11 to 30.
    Octant<Vrel_VSpanRender>::rasterLongV(nullptr, 7, kData, kPos, PLAIN);
    EXPECT_EQ(Range(11, 30), Columns());
    EXPECT_EQ(kPut, Column(11));
    EXPECT_EQ(kPut, Column(30));

    PixelRecorder::Log().clear();
    // Anti-aliased, the edge rows get partial weights (127 and 128). The end columns blend every
    // pixel; inner columns put their full rows directly.
    Octant<Vrel_VSpanRender_AA>::rasterLongV(nullptr, 7, kData, kPos, AA);
    EXPECT_EQ(Range(11, 30), Columns());
    EXPECT_EQ(
        (std::map<int, std::string>{{18, "B127"}, {19, "B255"}, {20, "B255"}, {21, "B255"}, {22, "B128"}}),
        Column(11));
    EXPECT_EQ((std::map<int, std::string>{{18, "B127"}, {19, "P7"}, {20, "P7"}, {21, "P7"}, {22, "B128"}}),
              Column(20));

    // Made 3 long: shorter than wide.
    const octantData kShortPos = Pos(10, 20, 4, 0, 1, 0, 3);
    const rasterData kShortData = Data(10, 11, 14, 14, 20.5, 0, 2, 0);
    PixelRecorder::Log().clear();
    // The short loop reaches column 14, one further than the long loop on the same record.
    Octant<Vrel_VSpanRender>::rasterShort(nullptr, 7, kShortData, kShortPos, PLAIN);
    EXPECT_EQ(Range(11, 14), Columns());
    EXPECT_EQ(kPut, Column(14)); // its distance equals the far bound
    PixelRecorder::Log().clear();
    Octant<Vrel_VSpanRender>::rasterLongV(nullptr, 7, kShortData, kShortPos, PLAIN);
    EXPECT_EQ(Range(11, 13), Columns());
    // High quality draws the short loop exactly as anti-aliasing does.
    PixelRecorder::Log().clear();
    Octant<Vrel_VSpanRender_HQAA>::rasterShort(nullptr, 7, kShortData, kShortPos, HQ);
    const auto kHQ = PixelRecorder::Log();
    PixelRecorder::Log().clear();
    Octant<Vrel_VSpanRender_AA>::rasterShort(nullptr, 7, kShortData, kShortPos, AA);
    EXPECT_EQ(PixelRecorder::Log(), kHQ);
    // The pattern-style solid loops draw nothing.
    PixelRecorder::Log().clear();
    // With a null pattern style, both the long and the clipped short colour loops leave the log
    // empty.
    Vrel_Line_patternStyle* pkNone = nullptr;
    Octant<Vrel_VSpanRender, PatternStyle>::rasterLongV(nullptr, pkNone, kData, kPos, PLAIN);
    Octant<Vrel_VSpanRender, PatternStyle>::rasterShortClip(nullptr, pkNone, kData, kPos, PLAIN);
    EXPECT_TRUE(PixelRecorder::Log().empty());
}

TEST_F(WideLineTest, ChoiceOfTheUnclippedLoopByWidthAndLength)
{
    // Width 4, length 4: the long loop (no pixel at distance 5 = far bound); length 3: the short one.
    Octant<Vrel_VSpanRender>::WideLineOctant(nullptr, 10.0f, 20.0f, 4.0f, 0.0f, 7, 4.0f, 0.0f, PLAIN);
    EXPECT_EQ(Range(11, 14), Columns());
    PixelRecorder::Log().clear();
    // Length 3 is shorter than width 4, so the short loop runs; it too ends at column 14.
    Octant<Vrel_VSpanRender>::WideLineOctant(nullptr, 10.0f, 20.0f, 3.0f, 0.0f, 7, 4.0f, 0.0f, PLAIN);
    EXPECT_EQ(Range(11, 14), Columns());
    // A colour class given the pattern flag draws nothing.
    PixelRecorder::Log().clear();
    // The flag does not match the colour style, so nothing is drawn.
    Octant<Vrel_VSpanRender>::WideLineOctant(nullptr, 10.0f, 20.0f, 3.0f, 0.0f, 7, 4.0f, 0.0f,
                                             Vrel_LF_PATTERN);
    EXPECT_TRUE(PixelRecorder::Log().empty());
}

// The clip ranges are given in whole pixels, and bAA chooses the anti-aliased writer; the expected
// columns and the rows of column 20 are listed per case.
struct ClipCase
{
    int iMajMin, iMajMax, iMinMin, iMinMax;
    bool bAA;
    std::set<int> kColumns;
    std::map<int, std::string> kColumn20;
};

TEST_F(WideLineTest, ClippedLoopOfTheReferenceLine)
{
    octantData kPos = Pos(10, 20, 21, 0, 1, 0, 20);
    const rasterData kData = Data(10, 11, 31, 31, 20.5, 0, 2, 0);
    // Unclipped along the major axis, the clipped loop covers 11 to 31, one column more than the
    // long loop. A minor minimum of 20 drops rows 18 and 19. Major bounds of 15 to 25 keep only
    // those columns. The anti-aliased cases use 80 as their minor maximum.
    const ClipCase akCases[] = {
        {0, 99, 0, 79, false, Range(11, 31), {{18, "P7"}, {19, "P7"}, {20, "P7"}, {21, "P7"}, {22, "P7"}}},
        {0,
         99,
         0,
         80,
         true,
         Range(11, 31),
         {{18, "B127"}, {19, "B255"}, {20, "B255"}, {21, "B255"}, {22, "B128"}}},
        {0, 99, 20, 79, false, Range(11, 31), {{20, "P7"}, {21, "P7"}, {22, "P7"}}},
        {0, 99, 20, 80, true, Range(11, 31), {{20, "B255"}, {21, "B255"}, {22, "B128"}}},
        {15, 25, 0, 79, false, Range(15, 25), {{18, "P7"}, {19, "P7"}, {20, "P7"}, {21, "P7"}, {22, "P7"}}},
    };
    for (const ClipCase& c : akCases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "ranges " << c.iMajMin << "-" << c.iMajMax << "; " << c.iMinMin << "-" << c.iMinMax);
        // Pixel bounds become 16.16 by shifting left 16.
        kPos.kMajClip = Vrel_Line_clipRange{c.iMajMin << 16, c.iMajMax << 16};
        kPos.kMinClip = Vrel_Line_clipRange{c.iMinMin << 16, c.iMinMax << 16};
        kPos.kMinCut = Vrel_Line_clipRange{0, 79 << 16}; // a bitmap of 80 rows
        PixelRecorder::Log().clear();
        if (c.bAA)
        {
            Octant<Vrel_VSpanRender_AA>::rasterShortClip(nullptr, 7, kData, kPos, AA);
            // Column 31 lies at the far bound: blended with weight 0.
            for (const auto& e : Column(31))
            {
                EXPECT_EQ("B0", e.second);
            }
        }
        else
        {
            Octant<Vrel_VSpanRender>::rasterShortClip(nullptr, 7, kData, kPos, PLAIN);
        }
        EXPECT_EQ(c.kColumns, Columns());
        EXPECT_EQ(c.kColumn20, Column(20));
    }
}

TEST_F(WideLineTest, PlainSpansCutToTheMinorRange)
{
    // A span 18.5 to 22.5 cut to the range 0..21: rows 18 to 21; low ends at or just past the last row: one
    // pixel there; beyond that, nothing; an empty range puts its minimum. The clip range selects every row.
    struct
    {
        double posMin, span;
        int iMin, iMax;
        std::set<int> kRows;
    } akCases[] = {
        {20.5, 2, 0, 21, Range(18, 21)}, {81.5, 2, 0, 79, {79}},    {82, 2, 0, 79, {79}},
        {82.25, 2, 0, 79, {}},           {27.5, 3.5, 30, 25, {30}},
    };
    for (const auto& c : akCases)
    {
        // The octant's minor start is the span centre less half a pixel, matching the reference
        // line.
        octantData kPos = Pos(10, c.posMin - 0.5, 21, 0, 1, 0, 20);
        kPos.kMajClip = Vrel_Line_clipRange{0, 99 << 16};
        kPos.kMinClip = Vrel_Line_clipRange{0, 99 << 16};
        kPos.kMinCut = Vrel_Line_clipRange{c.iMin << 16, c.iMax << 16};
        PixelRecorder::Log().clear();
        // posMaj and the end are both 15, so only column 15 gets a span. A centre of 81.5 with
        // half extent 2 starts at 79.5, 82 starts at 80, and 82.25 starts at 80.25.
        Octant<Vrel_VSpanRender>::rasterShortClip(nullptr, 7, Data(15, 0, 0, 15, c.posMin, 0, c.span, 0),
                                                  kPos, PLAIN);
        std::set<int> kRows;
        for (const auto& e : Column(15))
        {
            kRows.insert(e.first);
        }
        EXPECT_EQ(c.kRows, kRows) << "centre " << c.posMin << " range " << c.iMin << "-" << c.iMax;
    }
}

// The clipped loop draws a line wholly or partly inside exactly as the unclipped short loop, within the
// ranges, and nothing outside them; also with widths that change, in both directions and all qualities.
template <template <class, class, class, class> class W>
void ExpectClippedAgreesWithUnclipped(Qe_Flag uiFlags, bool bVertical)
{
    // A linear congruential generator with a fixed seed, so the 300 cases are the same on every
    // run.
    std::uint32_t uiState = 777;
    auto Next = [&](double vMin, double vMax)
    {
        uiState = uiState * 1664525u + 1013904223u;
        // The top 24 bits of the state, divided by 2^24, give a fraction in [0, 1), which is then
        // scaled into [vMin, vMax).
        return vMin + (vMax - vMin) * static_cast<double>(uiState >> 8) / 16777216.0;
    };
    for (int i = 0; i < 300; ++i)
    {
        // Angles stay just inside ±π/4, so the minor delta never exceeds the major one and the
        // line stays in its octant.
        const double vAngle = Next(-0.785, 0.785);
        const double nMaj = std::cos(vAngle);
        const double nMin = std::sin(vAngle);
        const double len = Next(2, 40);
        octantData kPos = Pos(Next(0, 30), Next(0, 30), len * nMaj, len * nMin, nMaj, nMin, len);
        // Half extents that stay positive along the line.
        const double vSpan = Next(0.5, 5);
        // spanInc is at least -vSpan/50. Over at most 40 major pixels the half extent falls by at
        // most 0.8 * vSpan, so it stays positive. The minor centre is moved up to half a pixel
        // from the start.
        const rasterData kData = Data(
            std::floor(kPos.fxStartMaj / 65536.0), 0, 0, kPos.fxStartMaj / 65536.0 + len * nMaj,
            kPos.fxStartMin / 65536.0 + Next(-0.5, 0.5), std::tan(vAngle), vSpan, Next(-vSpan / 50.0, 0.05));
        // Each range is between 0 and 29 pixels long, so some cases clip the line entirely and
        // others not at all.
        const int iMajMin = static_cast<int>(Next(0, 30));
        const int iMajMax = iMajMin + static_cast<int>(Next(0, 30));
        const int iMinMin = static_cast<int>(Next(0, 30));
        const int iMinMax = iMinMin + static_cast<int>(Next(0, 30));
        const bool bAA = (uiFlags & (AA | HQ)) != 0;
        kPos.kMajClip = Vrel_Line_clipRange{iMajMin << 16, iMajMax << 16};
        // The anti-aliased writers are given one extra row in the clip range; the reference filter
        // below still uses iMinMax, the same bounds the clipped loop is expected to keep.
        kPos.kMinClip = Vrel_Line_clipRange{iMinMin << 16, (iMinMax + (bAA ? 1 : 0)) << 16};
        kPos.kMinCut = Vrel_Line_clipRange{-1000 * 65536, 1000 * 65536}; // a bitmap beyond the line
        PixelRecorder::Log().clear();
        // The unclipped short loop runs first; only its pixels inside the ranges are kept as the
        // reference.
        Octant<W>::rasterShort(nullptr, 7, kData, kPos, uiFlags);
        std::map<std::pair<int, int>, std::string> kInside;
        for (const auto& e : PixelRecorder::Log())
        {
            // The log holds (x, y). With vertical spans x is the major coordinate; with horizontal
            // spans it is y.
            const int iMaj = bVertical ? e.first.first : e.first.second;
            const int iMin = bVertical ? e.first.second : e.first.first;
            if (iMaj >= iMajMin && iMaj <= iMajMax && iMin >= iMinMin && iMin <= iMinMax)
            {
                kInside.insert(e);
            }
        }
        PixelRecorder::Log().clear();
        Octant<W>::rasterShortClip(nullptr, 7, kData, kPos, uiFlags);
        // The pixels and their recorded strings, weights included, must match exactly. The first
        // mismatch ends the run and names its case.
        ASSERT_EQ(kInside, PixelRecorder::Log()) << "case " << i;
    }
}

TEST_F(WideLineTest, ClippedLoopAgreesWithTheUnclippedOneInsideTheRanges)
{
    ExpectClippedAgreesWithUnclipped<Vrel_VSpanRender>(PLAIN, true);
    ExpectClippedAgreesWithUnclipped<Vrel_HSpanRender>(PLAIN, false);
    ExpectClippedAgreesWithUnclipped<Vrel_VSpanRender_AA>(AA, true);
    ExpectClippedAgreesWithUnclipped<Vrel_HSpanRender_AA>(AA, false);
    // High quality is run only with the horizontal span writer.
    ExpectClippedAgreesWithUnclipped<Vrel_HSpanRender_HQAA>(AA | HQ, false);
}

// --- Patterned raster loops ------------------------------------------------------------------------------

class PatternLoopTest : public WideLineTest
{
protected:
    void SetUp() override
    {
        // Entries 0 to 255 hold their own index; entries 256 to 511 hold 255 minus the index.
        WideLineTest::SetUp();
        // Entry i holds i, the reversed table 255 - i.
        for (int i = 0; i < 256; ++i)
        {
            m_acl[i] = static_cast<Vrel_Color>(i);
            m_acl[256 + i] = static_cast<Vrel_Color>(255 - i);
        }
        // fxTex, fxTexInc and aclColors are zeroed or nulled here, so the tests can see the values
        // the pattern loops write into them.
        m_kStyle.pkPattern = nullptr;
        m_kStyle.aclColorBase = m_acl;
        m_kStyle.aclColors = nullptr;
        m_kStyle.fxTex = 0;
        m_kStyle.fxTexInc = 0;
        m_kStyle.fxTexMul = 0x2000;
        m_kStyle.fxTexOffset = 0x4000;
        m_kStyle.bFlip = false;
    }

    // The octant of the reference line, clipped to columns 0 to 100 and rows 10 to 20.
    static octantData ExampleOctant()
    {
        // The start is (40.25, 10), the deltas are (20, 6), and the length is 21.
        octantData kPos = Pos(40.25, 10, 20, 6, 0.95782470703125, 0.2873382568359375, 21);
        kPos.kMajClip = Vrel_Line_clipRange{0, 100 << 16};
        kPos.kMinClip = Vrel_Line_clipRange{10 << 16, 20 << 16};
        kPos.kMinCut = Vrel_Line_clipRange{0, 79 << 16};
        return kPos;
    }

    Vrel_Color m_acl[512];
    Vrel_Vector2 m_kAnchor{12.5f, 3.0f};
    // Members are built in declaration order, so m_kAnchor exists before the style is built from
    // it.
    Vrel_Line_patternStyle m_kStyle{m_kAnchor};
};

TEST_F(PatternLoopTest, PhaseOfTheReferenceLine)
{
    octantData kPos = ExampleOctant();
    // No span (the end lies before the start): the record is still written.
    const rasterData kEmpty = Data(41, 0, 0, 40, 10.5, 0.29998779296875, 2.25, 0);
    PatternStyle pk = &m_kStyle;
    Octant<Vrel_VSpanRender, PatternStyle>::rasterPatternClip(nullptr, pk, kEmpty, kPos, PLAIN);
    EXPECT_TRUE(PixelRecorder::Log().empty());
    // Even with no pixels drawn, the loop writes the texture step, the starting phase and the
    // colour table.
    EXPECT_EQ(Fx(0.0359039306640625), m_kStyle.fxTexInc);
    EXPECT_EQ(Fx(3.7733154296875), m_kStyle.fxTex);
    EXPECT_EQ(m_acl, m_kStyle.aclColors);

    m_kStyle.bFlip = true;
    Octant<Vrel_VSpanRender, PatternStyle>::rasterPatternV(nullptr, pk, kEmpty, kPos, PLAIN);
    // Flipping adds 255.5 to the phase (3.7733 becomes 259.2733) and switches to the reversed half
    // of the table.
    EXPECT_EQ(Fx(259.2733154296875), m_kStyle.fxTex);
    EXPECT_EQ(m_acl + 256, m_kStyle.aclColors);

    // A colour class writes nothing into anything.
    Octant<Vrel_VSpanRender>::rasterPatternClip(nullptr, 7, kEmpty, kPos, PLAIN);
    EXPECT_TRUE(PixelRecorder::Log().empty());
}

TEST_F(PatternLoopTest, ClippedSpansKeepTheDistancesOfTheUnclippedOnes)
{
    // The reference line's span at column 50 (centre 10.5, half extent 2.25) against rows 10 to 20: rows 10
    // to 12 with the colours the unclipped span has there; of a span from 20.5 to 24.5 row 20 is left.
    octantData kPos = ExampleOctant();
    // A centre of 10.5 and half extent 2.25 span 8.25 to 12.75, which gives rows 8 to 12
    // unclipped.
    const rasterData kData = Data(50, 0, 0, 50, 10.5, 0.29998779296875, 2.25, 0);
    PatternStyle pk = &m_kStyle;
    Octant<Vrel_VSpanRender, PatternStyle>::rasterPatternV(nullptr, pk, kData, kPos, PLAIN);
    const std::map<int, std::string> kWhole = Column(50);
    ASSERT_EQ(Range(8, 12).size(), kWhole.size());
    PixelRecorder::Log().clear();
    Octant<Vrel_VSpanRender, PatternStyle>::rasterPatternClip(nullptr, pk, kData, kPos, PLAIN);
    // The span is cut to the bitmap's rows, the clip rows select its pixels: each has its colour of the
    // whole span.
    const std::map<int, std::string> kCut = Column(50);
    ASSERT_EQ(3u, kCut.size());
    for (int iRow = 10; iRow <= 12; ++iRow)
    {
        ASSERT_EQ(1u, kCut.count(iRow));
        EXPECT_EQ(kWhole.at(iRow), kCut.at(iRow)) << "row " << iRow;
    }

    PixelRecorder::Log().clear();
    // A centre of 22.5 and half extent 2 span 20.5 to 24.5; with rows clipped to 20, only row 20
    // remains.
    Octant<Vrel_VSpanRender, PatternStyle>::rasterPatternClip(nullptr, pk, Data(50, 0, 0, 50, 22.5, 0, 2, 0),
                                                              kPos, PLAIN);
    EXPECT_EQ(1u, Column(50).size());
    EXPECT_EQ(1u, Column(50).count(20));

    // Anti-aliased: the whole span goes to the writer, which keeps what lies inside.
    PixelRecorder::Log().clear();
    // The clip range is widened to 21 for the anti-aliased writers. Three rows are still expected
    // in column 50, row 10 among them.
    kPos.kMinClip.fxMax = 21 << 16;
    Octant<Vrel_VSpanRender_AA, PatternStyle>::rasterPatternClip(nullptr, pk, kData, kPos, AA);
    const std::map<int, std::string> kAA = Column(50);
    EXPECT_EQ(3u, kAA.size());
    EXPECT_EQ(1u, kAA.count(10));
    PixelRecorder::Log().clear();
    Octant<Vrel_VSpanRender_HQAA, PatternStyle>::rasterPatternClip(nullptr, pk, kData, kPos, HQ);
    // High quality gives the same pixels and colours as plain anti-aliasing here.
    EXPECT_EQ(kAA, Column(50));
}

TEST_F(PatternLoopTest, EndsAreCutByDistance)
{
    // Along the major axis: distance c - 10 at column c; drawn for 0 < d <= length + 1.
    octantData kPos = Pos(10, 20, 5, 0, 1, 0, 4);
    m_kStyle.fxTexMul = 0;
    PatternStyle pk = &m_kStyle;
    Octant<Vrel_VSpanRender, PatternStyle>::rasterPatternV(nullptr, pk, Data(9, 0, 0, 17, 20.5, 0, 1, 0),
                                                           kPos, PLAIN);
    EXPECT_EQ(Range(11, 15), Columns());
    EXPECT_EQ("P64", PixelRecorder::At(12, 20)); // texMul 0: every pixel takes the entry of the offset
    PixelRecorder::Log().clear();
    Octant<Vrel_VSpanRender_AA, PatternStyle>::rasterPatternV(nullptr, pk, Data(9, 0, 0, 17, 20.5, 0, 1, 0),
                                                              kPos, AA);
    // Column 15 is at distance 5, the far bound, and is blended with weight 0.
    EXPECT_EQ("B0:64", PixelRecorder::At(15, 20)); // at the far bound
    EXPECT_EQ("B255:64", PixelRecorder::At(12, 20));
}

// --- The line entry on the wide paths --------------------------------------------------------------------

TEST_F(WideLineTest, ClippedPathSetsUpHalfAPixelThinner)
{
    // A 64x48 target, so the line entries have a bitmap and a clip rectangle to work against.
    vrel_blit_test::TestBitmap kTarget(Vrel::BM_RGB32, 64, 48);
    // Width 3 along y = 20: the clipped path sets it up 2.5 wide (rows 19 to 21), the unclipped one 3 wide
    // (rows 19 to 22).
    RecLines::WideLineOnEdge(kTarget.get(), Vrel_Vector2(10, 20), Vrel_Vector2(30, 20), 7, 3.0f, 3.0f,
                             PLAIN | 0x45000000, nullptr);
    // WideLineOnEdge covers rows 19 to 21 in column 20.
    EXPECT_EQ((std::map<int, std::string>{{19, "P7"}, {20, "P7"}, {21, "P7"}}), Column(20));
    PixelRecorder::Log().clear();
    RecLines::WideLineClipped(kTarget.get(), Vrel_Vector2(10, 20), Vrel_Vector2(30, 20), 7, 3.0f, 3.0f, PLAIN,
                              nullptr);
    // WideLineClipped, with the same width, also covers row 22.
    EXPECT_EQ((std::map<int, std::string>{{19, "P7"}, {20, "P7"}, {21, "P7"}, {22, "P7"}}), Column(20));

    // An anti-aliased line on the clip rectangle's last row reaches it, and nothing beyond.
    PixelRecorder::Log().clear();
    // The last row of the clip rectangle is 30, and the line from y = 30 to 30.5 at width 3 would
    // reach past it.
    kTarget->SetCliprect(0, 0, 63, 30);
    RecLines::WideLineOnEdge(kTarget.get(), Vrel_Vector2(10, 30.0f), Vrel_Vector2(40, 30.5f), 7, 3.0f, 3.0f,
                             AA | 0x45000000, nullptr);
    // Only the largest row touched is kept.
    int iLastRow = 0;
    for (const auto& e : PixelRecorder::Log())
    {
        iLastRow = std::max(iLastRow, e.first.second);
    }
    EXPECT_EQ(30, iLastRow);
    PixelRecorder::Log().clear();
    // A near-vertical line running from row 10 to row 40, in high quality, must also stop at row
    // 30.
    RecLines::WideLineOnEdge(kTarget.get(), Vrel_Vector2(30.5f, 10), Vrel_Vector2(29.5f, 40), 7, 3.0f, 3.0f,
                             HQ | 0x45000000, nullptr);
    iLastRow = 0;
    for (const auto& e : PixelRecorder::Log())
    {
        iLastRow = std::max(iLastRow, e.first.second);
    }
    EXPECT_EQ(30, iLastRow);
}
} // namespace
