// The line entry point: width rules, thin or wide, the pattern set-up from the screen's render state, the
// clipping by quality, the promise of Vrel_LF_DO_NOT_CLIP and round ends.
#include "tests/renderer/GuardedBitmap.h"
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_Pattern.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Thinline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
typedef Vrel_RenderState RS;
const Qe_Flag PLAIN = Vrel_LF_NONE;
const Qe_Flag AA = Vrel_LF_ANTIALIAS;
const Qe_Flag HQ = Vrel_LF_HQ_AA;
const Vrel_Color WHITE = 0x00FFFFFF;

class LineEntryTest : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        m_pkScreen = MakeScreen(Vrel::BM_RGB32, 8, 8);
        ASSERT_NE(nullptr, m_pkScreen);
        m_pkTarget = Make();
        m_pkReference = Make();
    }
    void TearDown() override
    {
        delete m_pkPattern;
        for (Vrel_Bitmap* pk : m_apkBitmaps)
        {
            pk->Release();
        }
        m_pkScreen->Release();
        VrelFixture::TearDown();
    }

    Vrel_Bitmap* Make()
    {
        Vrel_Bitmap* pk = m_pkScreen->CreateBitmap(Vrel::BM_RGB32, 64, 48, Vrel::BBT_VREL, nullptr);
        std::memset(pk->GetData(), 0, pk->GetPitch() * pk->GetHeight());
        m_apkBitmaps.push_back(pk);
        return pk;
    }

    static std::vector<Qe_UInt> Pixels(const Vrel_Bitmap* pk)
    {
        std::vector<Qe_UInt> k;
        for (Qe_UInt y = 0; y < pk->GetHeight(); ++y)
        {
            const Qe_UInt* pui = reinterpret_cast<const Qe_UInt*>(
                static_cast<const Qe_UByte*>(pk->GetData()) + y * pk->GetPitch());
            k.insert(k.end(), pui, pui + pk->GetWidth());
        }
        return k;
    }
    static Qe_UInt At(const Vrel_Bitmap* pk, Qe_UInt x, Qe_UInt y)
    {
        return Pixels(pk)[y * pk->GetWidth() + x];
    }
    static void Clear(Vrel_Bitmap* pk) { std::memset(pk->GetData(), 0, pk->GetPitch() * pk->GetHeight()); }

    // Whether anything was drawn outside the inclusive rectangle.
    static bool DrawnOutside(const Vrel_Bitmap* pk, Qe_UInt x1, Qe_UInt y1, Qe_UInt x2, Qe_UInt y2)
    {
        const std::vector<Qe_UInt> k = Pixels(pk);
        for (Qe_UInt y = 0; y < pk->GetHeight(); ++y)
        {
            for (Qe_UInt x = 0; x < pk->GetWidth(); ++x)
            {
                if ((x < x1 || x > x2 || y < y1 || y > y2) && k[y * pk->GetWidth() + x] != 0)
                {
                    return true;
                }
            }
        }
        return false;
    }

    void UsePattern()
    {
        const Vrel_ColorARGB32 auiColors[] = {0xFFFF0000, 0xFF0000FF};
        m_pkPattern = m_pkScreen->CreatePattern(auiColors, 2, nullptr);
        m_pkScreen->RenderState.Set(RS::LINEPATTERN, static_cast<void*>(m_pkPattern));
    }
    float Offset() const { return m_pkScreen->RenderState.GetValue(RS::LINEPATTERNOFFSET); }
    void SetOffset(float v) { m_pkScreen->RenderState.Set(RS::LINEPATTERNOFFSET, v); }

    Vrel_Screen* m_pkScreen = nullptr;
    Vrel_Bitmap* m_pkTarget = nullptr;
    Vrel_Bitmap* m_pkReference = nullptr;
    Vrel_Pattern* m_pkPattern = nullptr;
    std::vector<Vrel_Bitmap*> m_apkBitmaps;
};

TEST_F(LineEntryTest, WidthRulesDecideWhichLinesAreThin)
{
    struct
    {
        Qe_Flag uiFlags;
        float vStart, vEnd;
        bool bThin;
    } akCases[] = {
        {PLAIN, 1.5f, 1.5f, true},   {PLAIN, 0.3f, 0.0f, true}, {PLAIN, 1.51f, 1.51f, false},
        {AA, 1.0f, 1.0f, true},      {AA, 0.3f, 0.3f, true},    {AA, 1.01f, 1.01f, false},
        {AA, 0.5f, 0.8f, true}, // both become 1: thin and not tapered
        {AA | HQ, 0.7f, 0.7f, true},
    };
    for (const auto& k : akCases)
    {
        Clear(m_pkTarget);
        Clear(m_pkReference);
        m_pkTarget->DrawLine(Vrel_Vector2(5.0f, 10.3f), Vrel_Vector2(40.0f, 22.6f), WHITE, k.uiFlags,
                             k.vStart, k.vEnd);
        m_pkReference->DrawLine(Vrel_Vector2(5.0f, 10.3f), Vrel_Vector2(40.0f, 22.6f), WHITE, k.uiFlags, 1.0f,
                                1.0f);
        EXPECT_EQ(k.bThin, Pixels(m_pkTarget) == Pixels(m_pkReference))
            << "flags 0x" << std::hex << k.uiFlags << " widths " << k.vStart << ", " << k.vEnd;
    }
}

TEST_F(LineEntryTest, RoundEndsFromWidthThreeOnlyAtTheCallersEndPoint)
{
    // Without anti-aliasing 3.0 snaps to 2.5 and loses its round start; 3.6 snaps to 3.5 and keeps it.
    // (19, 21) lies within the start dot but behind the line's start.
    m_pkTarget->DrawLine(Vrel_Vector2(20.0f, 20.0f), Vrel_Vector2(40.0f, 20.0f), WHITE, Vrel_LF_ROUND_START,
                         3.0f, 0.0f);
    EXPECT_EQ(0u, At(m_pkTarget, 19, 21));
    m_pkTarget->DrawLine(Vrel_Vector2(20.0f, 20.0f), Vrel_Vector2(40.0f, 20.0f), WHITE, Vrel_LF_ROUND_START,
                         3.6f, 0.0f);
    EXPECT_EQ(WHITE, At(m_pkTarget, 19, 21));

    // A round start outside the clip rectangle stays where the caller put it, and is clipped by the dot.
    Clear(m_pkTarget);
    m_pkTarget->SetCliprect(22, 0, 63, 47);
    m_pkTarget->DrawLine(Vrel_Vector2(20.0f, 20.0f), Vrel_Vector2(20.0f, 40.0f), WHITE, Vrel_LF_ROUND_START,
                         10.0f, 0.0f);
    EXPECT_EQ(WHITE, At(m_pkTarget, 22, 16)); // the dot of radius 5 on (20, 20), before the line's start
    EXPECT_FALSE(DrawnOutside(m_pkTarget, 22, 0, 63, 47));
}

TEST_F(LineEntryTest, AdvancingPatternOffsetIsKeptWithinOnePeriod)
{
    UsePattern();
    SetOffset(0.25f);
    // One period per 32 pixels: a line of length 64 moves the offset on by two whole periods.
    m_pkTarget->DrawLine(Vrel_Vector2(0.0f, 5.0f), Vrel_Vector2(64.0f, 5.0f), WHITE,
                         Vrel_LF_PATTERN | Vrel_LF_ADVANCEPATTERN, 1.0f, 0.0f);
    EXPECT_EQ(0.25f, Offset());
    m_pkTarget->DrawLine(Vrel_Vector2(0.0f, 5.0f), Vrel_Vector2(24.0f, 37.0f), WHITE,
                         Vrel_LF_PATTERN | Vrel_LF_ADVANCEPATTERN, 1.0f, 0.0f);
    EXPECT_EQ(0.5f, Offset()); // length 40: 1.25 periods
    // However many segments continue it.
    for (int i = 0; i < 10000; ++i)
    {
        m_pkTarget->DrawLine(Vrel_Vector2(0.0f, 5.0f), Vrel_Vector2(100.0f, 5.0f), WHITE,
                             Vrel_LF_PATTERN | Vrel_LF_ADVANCEPATTERN, 2.0f, 0.0f);
    }
    EXPECT_EQ(0.5f, Offset()); // 10000 x 3.125 periods
}

TEST_F(LineEntryTest, PatternOffsetOfRescaledZeroLengthAndRejectedLines)
{
    UsePattern();
    m_pkScreen->RenderState.Set(RS::I_LINPATFACTOR, 0.1f);
    m_pkScreen->RenderState.Set(RS::I_LINPATREFLEN, 5.0f);
    SetOffset(0.25f);
    // Rescaled: the reference length maps onto the line, so the offset moves on by factor x reference length.
    m_pkTarget->DrawLine(Vrel_Vector2(0.0f, 5.0f), Vrel_Vector2(30.0f, 5.0f), WHITE,
                         Vrel_LF_PATTERN | Vrel_LF_ADVANCEPATTERN | Vrel_LF_RESCALEPATTERN, 3.0f, 0.0f);
    EXPECT_FLOAT_EQ(0.75f, Offset());
    m_pkTarget->DrawLine(Vrel_Vector2(7.0f, 5.0f), Vrel_Vector2(7.0f, 5.0f), WHITE,
                         Vrel_LF_PATTERN | Vrel_LF_ADVANCEPATTERN, 3.0f, 0.0f);
    EXPECT_FLOAT_EQ(0.75f, Offset());
    // Rejected by the clipping, it still advances the pattern.
    Clear(m_pkTarget);
    m_pkTarget->DrawLine(Vrel_Vector2(-30.0f, -20.0f), Vrel_Vector2(-20.0f, -20.0f), WHITE,
                         Vrel_LF_PATTERN | Vrel_LF_ADVANCEPATTERN, 3.0f, 0.0f);
    EXPECT_FLOAT_EQ(0.75f, Offset());
    EXPECT_EQ(std::vector<Qe_UInt>(64 * 48, 0), Pixels(m_pkTarget));
}

TEST_F(LineEntryTest, PatternedLineWithoutAPatternIsSolid)
{
    SetOffset(0.25f);
    m_pkTarget->DrawLine(Vrel_Vector2(3.0f, 5.5f), Vrel_Vector2(50.0f, 30.2f), WHITE,
                         Vrel_LF_PATTERN | Vrel_LF_ADVANCEPATTERN | AA, 1.0f, 0.0f);
    m_pkReference->DrawLine(Vrel_Vector2(3.0f, 5.5f), Vrel_Vector2(50.0f, 30.2f), WHITE, AA, 1.0f, 0.0f);
    EXPECT_EQ(Pixels(m_pkReference), Pixels(m_pkTarget));
    EXPECT_EQ(0.25f, Offset());
    EXPECT_NE(0u, At(m_pkTarget, 3, 5));
}

TEST_F(LineEntryTest, ThinLinesInsideTheWidenedRegionAreTestedPerPixel)
{
    m_pkTarget->SetCliprect(10, 10, 29, 29);
    // Just beyond the clip rectangle, within the widening of the clip region: accepted, nothing drawn.
    for (Qe_Flag uiFlags : {PLAIN, AA, AA | HQ, HQ})
    {
        m_pkTarget->DrawLine(Vrel_Vector2(12.0f, 30.6f), Vrel_Vector2(25.0f, 31.0f), WHITE, uiFlags, 1.0f,
                             0.0f);
        m_pkTarget->DrawLine(Vrel_Vector2(30.5f, 12.0f), Vrel_Vector2(30.5f, 26.0f), WHITE, uiFlags, 1.0f,
                             0.0f);
        // Along the border: only its inside half.
        m_pkTarget->DrawLine(Vrel_Vector2(5.0f, 29.6f), Vrel_Vector2(35.0f, 29.2f), WHITE, uiFlags, 1.0f,
                             0.0f);
        m_pkTarget->DrawLine(Vrel_Vector2(10.3f, 3.0f), Vrel_Vector2(9.8f, 40.0f), WHITE, uiFlags, 1.0f,
                             0.0f);
    }
    EXPECT_FALSE(DrawnOutside(m_pkTarget, 10, 10, 29, 29));
    EXPECT_NE(0u, At(m_pkTarget, 20, 29));
    EXPECT_NE(0u, At(m_pkTarget, 10, 20));
}

TEST_F(LineEntryTest, TaperedThinLinesGetTheMarginTest)
{
    // Widths 1.0 and 0.6 with anti-aliasing are a thin line with differing widths; near the border its
    // high-quality run would reach past the clip rectangle without per-pixel tests.
    m_pkTarget->SetCliprect(10, 10, 29, 29);
    for (Qe_Flag uiFlags : {AA, AA | HQ, HQ | AA})
    {
        m_pkTarget->DrawLine(Vrel_Vector2(12.0f, 29.9f), Vrel_Vector2(25.0f, 29.5f), WHITE, uiFlags, 1.0f,
                             0.6f);
        m_pkTarget->DrawLine(Vrel_Vector2(10.1f, 12.0f), Vrel_Vector2(10.2f, 26.0f), WHITE, uiFlags, 0.6f,
                             1.0f);
    }
    EXPECT_FALSE(DrawnOutside(m_pkTarget, 10, 10, 29, 29));
    EXPECT_NE(0u, At(m_pkTarget, 20, 29));
}

TEST_F(LineEntryTest, DoNotClipIsTakenForLinesThatKeepThePromise)
{
    typedef Vrel_Linedraw<Vrel_PixelRGB32_Access::Pixel, Vrel_PixelRGB32_Access::Offset,
                          Vrel_PixelRGB32_Access, false>
        Lines;
    struct
    {
        Vrel_Vector2 kA, kB;
    } akLines[] = {
        {{8.0f, 8.5f}, {50.0f, 20.2f}}, {{30.7f, 40.0f}, {25.2f, 7.0f}}, {{6.0f, 6.0f}, {6.0f, 6.0f}}};
    for (Qe_Flag uiFlags : {PLAIN, AA, AA | HQ, HQ})
    {
        for (const auto& k : akLines)
        {
            Clear(m_pkTarget);
            Clear(m_pkReference);
            m_pkTarget->DrawLine(k.kA, k.kB, WHITE, uiFlags | Vrel_LF_DO_NOT_CLIP, 1.0f, 0.0f);
            // Unclipped: the bitmap's bounds and no per-pixel tests.
            Lines::ThinLineClipped(m_pkReference, k.kA, k.kB, WHITE, uiFlags, nullptr, 63.0f, 47.0f, 0.0f,
                                   0.0f, 0);
            EXPECT_EQ(Pixels(m_pkReference), Pixels(m_pkTarget)) << "flags 0x" << std::hex << uiFlags;
        }
    }
}

TEST_F(LineEntryTest, DoNotClipBrokenIsClipped)
{
    // Lines beyond the bitmap, or within their fringe of its border, go the clipped way: they draw what
    // the same line without the flag draws, inside the clip rectangle only.
    struct
    {
        Vrel_Vector2 kA, kB;
    } akLines[] = {{{-20.0f, 5.5f}, {90.0f, 30.0f}},
                   {{30.0f, -1000.0f}, {31.0f, 3000.0f}},
                   {{1.0f, 46.5f}, {62.0f, 46.9f}},
                   {{0.2f, 3.0f}, {0.7f, 40.0f}}};
    for (Qe_Flag uiFlags : {PLAIN, AA, AA | HQ, HQ})
    {
        for (const auto& k : akLines)
        {
            for (bool bClipRect : {false, true})
            {
                Clear(m_pkTarget);
                Clear(m_pkReference);
                const Qe_UInt uiMin = bClipRect ? 4 : 0;
                m_pkTarget->SetCliprect(uiMin, uiMin, 63 - uiMin, 47 - uiMin);
                m_pkReference->SetCliprect(uiMin, uiMin, 63 - uiMin, 47 - uiMin);
                m_pkTarget->DrawLine(k.kA, k.kB, WHITE, uiFlags | Vrel_LF_DO_NOT_CLIP, 1.0f, 0.0f);
                m_pkReference->DrawLine(k.kA, k.kB, WHITE, uiFlags, 1.0f, 0.0f);
                EXPECT_EQ(Pixels(m_pkReference), Pixels(m_pkTarget)) << "flags 0x" << std::hex << uiFlags;
                EXPECT_FALSE(DrawnOutside(m_pkTarget, uiMin, uiMin, 63 - uiMin, 47 - uiMin));
            }
        }
    }
}

TEST_F(LineEntryTest, EndPointsThatAreNoNumbersDrawNothing)
{
    const float vNaN = std::numeric_limits<float>::quiet_NaN();
    const float vInf = std::numeric_limits<float>::infinity();
    m_pkTarget->SetCliprect(10, 10, 29, 29);
    m_pkTarget->DrawLine(Vrel_Vector2(vNaN, 5.0f), Vrel_Vector2(20.0f, 20.0f), WHITE, AA, 1.0f, 0.0f);
    m_pkTarget->DrawLine(Vrel_Vector2(12.0f, 12.0f), Vrel_Vector2(20.0f, vInf), WHITE, PLAIN, 1.0f, 0.0f);
    m_pkTarget->DrawLine(Vrel_Vector2(12.0f, 12.0f), Vrel_Vector2(20.0f, 20.0f), WHITE, AA, vNaN, 0.0f);
    EXPECT_EQ(std::vector<Qe_UInt>(64 * 48, 0), Pixels(m_pkTarget));
}
} // namespace

namespace
{
// Reproducible random lines of every kind around and across a random clip rectangle: a line without
// Vrel_LF_DO_NOT_CLIP stays in the clip rectangle, one with it at least in the bitmap.
TEST(LineClipping, NoLineDrawsOutsideItsBounds)
{
    Vrel_InitLineFilter();
    Vrel_InitGammaRamp(2.2f);
    GuardedBitmap kTarget(64, 48, 24);
    std::uint32_t uiState = 12345;
    auto Next = [&](float vMin, float vMax)
    {
        uiState = uiState * 1664525u + 1013904223u;
        return vMin + (vMax - vMin) * static_cast<float>(uiState >> 8) / 16777216.0f;
    };
    const Qe_Flag akFlags[] = {PLAIN, AA, AA | HQ, HQ};
    for (int i = 0; i < 4000; ++i)
    {
        const Qe_UInt uiX1 = static_cast<Qe_UInt>(Next(0.0f, 30.0f));
        const Qe_UInt uiY1 = static_cast<Qe_UInt>(Next(0.0f, 20.0f));
        const Qe_UInt uiX2 = uiX1 + static_cast<Qe_UInt>(Next(0.0f, 33.0f));
        const Qe_UInt uiY2 = uiY1 + static_cast<Qe_UInt>(Next(0.0f, 27.0f));
        kTarget.Clear();
        kTarget.SetCliprect(uiX1, uiY1, uiX2, uiY2);
        Qe_Flag uiFlags = akFlags[i % 4];
        uiFlags |= (i & 4) ? Vrel_LF_DO_NOT_CLIP : 0;
        uiFlags |= (i & 8) ? Vrel_LF_ROUND_START | Vrel_LF_ROUND_END : 0;
        uiFlags |= (i & 16) ? Vrel_LF_WIDE : 0;
        uiFlags |= (i & 32) ? Vrel_LF_WIDE_2 : 0;
        const float vStartWidth = (i % 3 == 0) ? Next(0.2f, 1.2f) : Next(0.2f, 14.0f);
        const float vEndWidth = (i & 64) ? 0.0f : Next(0.2f, 14.0f);
        // Lines inside the bitmap more often than not, so that the promise is kept often enough.
        const float vOut = (i & 128) ? 30.0f : 0.0f;
        const Vrel_Vector2 kA(Next(-vOut, 63.0f + vOut), Next(-vOut, 47.0f + vOut));
        const Vrel_Vector2 kB =
            (i % 7 == 0) ? kA : Vrel_Vector2(Next(-vOut, 63.0f + vOut), Next(-vOut, 47.0f + vOut));
        kTarget.DrawLine(kA, kB, WHITE, uiFlags, vStartWidth, vEndWidth);
        const bool bOutside = (uiFlags & Vrel_LF_DO_NOT_CLIP) ? kTarget.DrawnOutsideBitmap()
                                                              : kTarget.DrawnOutsideClipRectangle();
        ASSERT_FALSE(bOutside) << "line " << i << " (" << kA.x << ", " << kA.y << ") - (" << kB.x << ", "
                               << kB.y << ") flags 0x" << std::hex << uiFlags << std::dec << " widths "
                               << vStartWidth << ", " << vEndWidth;
    }
}
} // namespace

namespace
{
// Wide lines through the entry point.
class WideLineEntryTest : public LineEntryTest
{
protected:
    // 'r' where red dominates, 'b' where blue does, '.' where nothing was drawn, along row y.
    static std::string Classes(const Vrel_Bitmap* pk, Qe_UInt y, Qe_UInt x1, Qe_UInt x2)
    {
        std::string k;
        for (Qe_UInt x = x1; x <= x2; ++x)
        {
            const Qe_UInt ui = At(pk, x, y);
            k += ui == 0 ? '.' : (((ui >> 16) & 0xFF) > (ui & 0xFF) ? 'r' : 'b');
        }
        return k;
    }
    // Equal but next to a change of colour in the reference (a phase one pixel apart); the two end pixels,
    // whose neighbours are not compared, are left out.
    static bool SameUpToBoundaries(const std::string& kReference, const std::string& k)
    {
        if (kReference.size() != k.size())
        {
            return false;
        }
        for (size_t i = 1; i + 1 < k.size(); ++i)
        {
            const bool bBoundary = (i > 0 && kReference[i - 1] != kReference[i]) ||
                                   (i + 1 < k.size() && kReference[i + 1] != kReference[i]);
            if (k[i] != kReference[i] && !bBoundary)
            {
                return false;
            }
        }
        return true;
    }
    static int Changes(const std::string& k)
    {
        int n = 0;
        for (size_t i = 1; i < k.size(); ++i)
        {
            n += k[i] != k[i - 1] ? 1 : 0;
        }
        return n;
    }
    void Line(Vrel_Bitmap* pk, float x1, float y1, float x2, float y2, Qe_Flag uiFlags, float vWidth = 3.0f)
    {
        pk->DrawLine(Vrel_Vector2(x1, y1), Vrel_Vector2(x2, y2), WHITE, uiFlags, vWidth, 0.0f);
    }
};

TEST_F(WideLineEntryTest, RoundEndsAreDotsOverTheLineBody)
{
    for (Qe_Flag uiQuality : {PLAIN, AA, AA | HQ})
    {
        Clear(m_pkTarget);
        Clear(m_pkReference);
        const Vrel_Vector2 kA(10.3f, 12.6f);
        const Vrel_Vector2 kB(50.2f, 33.1f);
        m_pkTarget->DrawLine(kA, kB, WHITE, uiQuality | Vrel_LF_ROUND_START | Vrel_LF_ROUND_END, 7.0f, 0.0f);
        m_pkReference->DrawLine(kA, kB, WHITE, uiQuality, 7.0f, 0.0f);
        const float vRadius = (uiQuality & AA) ? 3.5f : 3.25f; // 7 snaps to 6.5 without anti-aliasing
        m_pkReference->DrawDot(kA.x, kA.y, vRadius, WHITE, uiQuality);
        m_pkReference->DrawDot(kB.x, kB.y, vRadius, WHITE, uiQuality);
        EXPECT_EQ(Pixels(m_pkReference), Pixels(m_pkTarget)) << "flags 0x" << std::hex << uiQuality;
    }
}

TEST_F(WideLineEntryTest, WidthsAndCoordinatesBeyondTheFixedPointRange)
{
    // Refused, round ends included.
    Line(m_pkTarget, 10.0f, 10.0f, 40.0f, 30.0f, AA | Vrel_LF_ROUND_START, 40000.0f);
    Line(m_pkTarget, 10.0f, 10.0f, 40.0f, 30.0f, PLAIN | Vrel_LF_ROUND_START | Vrel_LF_DO_NOT_CLIP, 1e30f);
    EXPECT_EQ(std::vector<Qe_UInt>(64 * 48, 0), Pixels(m_pkTarget));
    // End points far outside are clipped into range first: the line is drawn.
    Line(m_pkTarget, -1e6f, 20.0f, 1e6f, 20.0f, AA, 3.0f);
    EXPECT_NE(0u, At(m_pkTarget, 30, 20));
}

TEST_F(WideLineEntryTest, TaperedLineCutByTheClipRectangleKeepsItsWidths)
{
    m_pkTarget->SetCliprect(30, 0, 63, 47);
    m_pkTarget->DrawLine(Vrel_Vector2(2.0f, 24.0f), Vrel_Vector2(62.0f, 24.0f), WHITE, AA, 2.0f, 14.0f);
    m_pkReference->DrawLine(Vrel_Vector2(2.0f, 24.0f), Vrel_Vector2(62.0f, 24.0f), WHITE, AA, 2.0f, 14.0f);
    for (Qe_UInt x : {32u, 45u, 58u})
    {
        int iTarget = 0;
        int iReference = 0;
        for (Qe_UInt y = 0; y < 48; ++y)
        {
            iTarget += At(m_pkTarget, x, y) != 0 ? 1 : 0;
            iReference += At(m_pkReference, x, y) != 0 ? 1 : 0;
        }
        EXPECT_NEAR(iReference, iTarget, 1) << "column " << x;
    }
}

TEST_F(WideLineEntryTest, DoNotClipWideLinesInsideTheBitmapAreDrawnUnclipped)
{
    typedef Vrel_Linedraw<Vrel_PixelRGB32_Access::Pixel, Vrel_PixelRGB32_Access::Offset,
                          Vrel_PixelRGB32_Access, false>
        Lines;
    for (Qe_Flag uiFlags : {PLAIN, AA, AA | HQ, PLAIN | Vrel_LF_WIDE_S, AA | Vrel_LF_WIDE_S | Vrel_LF_WIDE_2})
    {
        Clear(m_pkTarget);
        Clear(m_pkReference);
        m_pkTarget->DrawLine(Vrel_Vector2(15.5f, 12.0f), Vrel_Vector2(44.0f, 30.3f), WHITE,
                             uiFlags | Vrel_LF_DO_NOT_CLIP, 5.0f, 3.0f);
        // Without anti-aliasing 5 and 3 snap to 4.5 and 2.5.
        const float vSnap = (uiFlags & AA) ? 0.0f : 0.5f;
        Lines::WideLineClipped(m_pkReference, Vrel_Vector2(15.5f, 12.0f), Vrel_Vector2(44.0f, 30.3f), WHITE,
                               5.0f - vSnap, 3.0f - vSnap, uiFlags, nullptr);
        EXPECT_EQ(Pixels(m_pkReference), Pixels(m_pkTarget)) << "flags 0x" << std::hex << uiFlags;
        EXPECT_NE(0u, At(m_pkTarget, 30, 21));
    }
}

TEST_F(WideLineEntryTest, PatternContinuesAcrossSegmentsOfAPolyline)
{
    UsePattern();
    m_pkScreen->RenderState.Set(RS::LINEPATTERNSCALE, 8.0f); // one period per 8 pixels
    const Qe_Flag uiPattern = Vrel_LF_PATTERN | Vrel_LF_ADVANCEPATTERN;
    SetOffset(0.0f);
    Line(m_pkReference, 2.0f, 20.0f, 60.0f, 20.0f, uiPattern);
    SetOffset(0.0f);
    Line(m_pkTarget, 2.0f, 20.0f, 21.0f, 20.0f, uiPattern);
    Line(m_pkTarget, 21.0f, 20.0f, 60.0f, 20.0f, uiPattern);
    const std::string kReference = Classes(m_pkReference, 20, 4, 58);
    EXPECT_TRUE(SameUpToBoundaries(kReference, Classes(m_pkTarget, 20, 4, 58)))
        << kReference << "\n"
        << Classes(m_pkTarget, 20, 4, 58);
    // Without advancing, the second segment starts the pattern anew.
    Clear(m_pkTarget);
    SetOffset(0.0f);
    Line(m_pkTarget, 2.0f, 20.0f, 21.0f, 20.0f, Vrel_LF_PATTERN);
    Line(m_pkTarget, 21.0f, 20.0f, 60.0f, 20.0f, Vrel_LF_PATTERN);
    EXPECT_FALSE(SameUpToBoundaries(kReference, Classes(m_pkTarget, 20, 4, 58)));
}

TEST_F(WideLineEntryTest, RescaledPatternSpansTheLine)
{
    UsePattern();
    m_pkScreen->RenderState.Set(RS::LINEPATTERNSCALE, 16.0f); // reference length 16
    SetOffset(0.0f);
    Line(m_pkTarget, 4.0f, 10.0f, 60.0f, 10.0f, Vrel_LF_PATTERN | Vrel_LF_RESCALEPATTERN);
    Line(m_pkTarget, 4.0f, 30.0f, 60.0f, 30.0f, Vrel_LF_PATTERN);
    EXPECT_LE(Changes(Classes(m_pkTarget, 10, 5, 59)), 2) << Classes(m_pkTarget, 10, 5, 59); // one period
    EXPECT_GE(Changes(Classes(m_pkTarget, 30, 5, 59)), 6) << Classes(m_pkTarget, 30, 5, 59); // 3.5 periods
}

TEST_F(WideLineEntryTest, PatternStaysAnchoredWhenClippedOrFlipped)
{
    UsePattern();
    m_pkScreen->RenderState.Set(RS::LINEPATTERNSCALE, 10.0f);
    for (Qe_Flag uiQuality : {PLAIN, AA})
    {
        Clear(m_pkTarget);
        Clear(m_pkReference);
        SetOffset(0.25f);
        Line(m_pkReference, 2.0f, 20.0f, 61.0f, 26.0f, Vrel_LF_PATTERN | uiQuality, 5.0f);
        const std::string kReference = Classes(m_pkReference, 23, 25, 55);
        m_pkTarget->SetCliprect(25, 0, 63, 47);
        Line(m_pkTarget, 2.0f, 20.0f, 61.0f, 26.0f, Vrel_LF_PATTERN | uiQuality, 5.0f);
        EXPECT_TRUE(SameUpToBoundaries(kReference, Classes(m_pkTarget, 23, 25, 55)))
            << kReference << "\n"
            << Classes(m_pkTarget, 23, 25, 55);
        // A line given from right to left is drawn from its left end, with its pattern still running from
        // the start point it was given: read from its start, the colours are those of the mirrored line.
        Clear(m_pkTarget);
        Clear(m_pkReference);
        m_pkTarget->SetCliprect(0, 0, 63, 47);
        SetOffset(0.25f);
        Line(m_pkReference, 2.0f, 20.0f, 61.0f, 20.0f, Vrel_LF_PATTERN | uiQuality, 5.0f);
        SetOffset(0.25f);
        Line(m_pkTarget, 61.0f, 20.0f, 2.0f, 20.0f, Vrel_LF_PATTERN | uiQuality, 5.0f);
        std::string kBackwards = Classes(m_pkTarget, 20, 5, 59);
        std::reverse(kBackwards.begin(), kBackwards.end());
        EXPECT_TRUE(SameUpToBoundaries(Classes(m_pkReference, 20, 4, 58), kBackwards))
            << Classes(m_pkReference, 20, 4, 58) << "\n"
            << kBackwards;
    }
}
} // namespace
