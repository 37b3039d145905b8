// Reference values and exactness of the pixel-access policies' conversions and mixers.
#include "renderer/Vrel_PixelAccess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{
// Floor of n / d for d > 0, by integer division (independent of the shifts the policies use).
int FloorDiv(int n, int d)
{
    int q = n / d;
    if (n % d != 0 && n < 0)
    {
        --q;
    }
    return q;
}

unsigned Mix(unsigned c1, unsigned c2, unsigned w, int d)
{
    return static_cast<unsigned>(
        static_cast<int>(c1) +
        FloorDiv((static_cast<int>(c2) - static_cast<int>(c1)) * static_cast<int>(w), d));
}

unsigned Channel(unsigned p, int shift)
{
    return (p >> shift) & 0xFF;
}

// A bitmap over caller memory, enough for the addressing operations.
class TestBitmap : public Vrel_Bitmap
{
public:
    TestBitmap(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiPitch, void* pvData)
        : Vrel_Bitmap(uiWidth, uiHeight, 1)
    {
        m_uiPitch = uiPitch;
        m_pkData = pvData;
    }
    void* Lock() override { return m_pkData; }
    void Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt) override {}
    void DrawLine(const Vrel_Vector2&, const Vrel_Vector2&, Vrel_Color, Qe_UInt, float, float) override {}
    void DrawPolygon(Vrel_Coord2D*, Qe_UInt, Vrel_Color, Qe_UInt) override {}
    void Clear(Vrel_Color) override {}
    void FillRect(Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt) override {}
};
} // namespace

TEST(Vrel_PixelAccess, Div255IsTheExactQuotientOverTheWholeRange)
{
    for (Qe_UInt x = 0; x <= 65025; ++x)
    {
        ASSERT_EQ(x / 255, Vrel_Div255(x)) << x;
    }
    EXPECT_EQ(255u, Vrel_Div255(255 * 255));
    EXPECT_EQ(0u, Vrel_Div255(254));
}

TEST(Vrel_PixelAccess, Rgb565MixIsExactAtBothEndsAndIdleBetweenEqualPixels)
{
    std::mt19937 kRandom(7);
    for (int i = 0; i < 2000; ++i)
    {
        const Vrel_PixelRGB565 p1 = static_cast<Vrel_PixelRGB565>(kRandom());
        const Vrel_PixelRGB565 p2 = static_cast<Vrel_PixelRGB565>(kRandom());
        ASSERT_EQ(p1, Vrel_PixelRGB565_Access::MixLinear(p1, p2, 0));
        ASSERT_EQ(p2, Vrel_PixelRGB565_Access::MixLinear(p1, p2, 255));
        ASSERT_EQ(p1, Vrel_PixelRGB565_Access::MixLinear(p1, p1, kRandom() & 0xFF));
    }
}

TEST(Vrel_PixelAccess, Rgb565MixRoundsTheWeightUpToEven)
{
    // Red 0 towards red 31 (widened 255): weight 128 for a = 127 and a = 128 alike, 255 * 128 / 256 = 127.
    EXPECT_EQ(Vrel_PixelRGB565_Access::MixLinear(0, 0xF800, 127),
              Vrel_PixelRGB565_Access::MixLinear(0, 0xF800, 128));
    EXPECT_EQ(15u << 11, Vrel_PixelRGB565_Access::MixLinear(0, 0xF800, 127));
    // a = 1 gives weight 2: 255 * 2 / 256 = 1, narrowed to red 0.
    EXPECT_EQ(0u, Vrel_PixelRGB565_Access::MixLinear(0, 0xF800, 1));
}

// Every format's blend at weight 255 gives the source colour exactly (what the format keeps of it: the
// mixes leave RGB32's top byte 0, RGB555's unused bit 0, and make the alpha formats opaque) and at weight
// 0 the target pixel as it was, spare bits included; so do the source-alpha blends of an opaque source at
// full weight and of a transparent one at any weight.
TEST(Vrel_PixelAccess, EveryFormatsBlendIsExactAtBothEnds)
{
    typedef Vrel_PixelARGB32_Access ARGB32;
    typedef Vrel_PixelARGB4444_Access ARGB4444;
    std::mt19937 kRandom(5);
    for (int i = 0; i < 5000; ++i)
    {
        const Qe_UInt p1 = kRandom();
        const Qe_UInt p2 = kRandom();
        const Qe_UShort s1 = static_cast<Qe_UShort>(p1);
        const Qe_UShort s2 = static_cast<Qe_UShort>(p2);
        const Qe_UInt a = kRandom() & 0xFF;
        ASSERT_EQ(p1, Vrel_PixelRGB32_Access::MixLinear(p1, p2, 0));
        ASSERT_EQ(p2 & 0x00FFFFFFu, Vrel_PixelRGB32_Access::MixLinear(p1, p2, 255));
        ASSERT_EQ(p1, ARGB32::MixLinear(p1, p2, 0));
        ASSERT_EQ(p2 | 0xFF000000u, ARGB32::MixLinear(p1, p2, 255));
        ASSERT_EQ(s1, Vrel_PixelRGB565_Access::MixLinear(s1, s2, 0));
        ASSERT_EQ(s2, Vrel_PixelRGB565_Access::MixLinear(s1, s2, 255));
        ASSERT_EQ(s1, Vrel_PixelRGB555_Access::MixLinear(s1, s2, 0));
        ASSERT_EQ(s2 & 0x7FFF, Vrel_PixelRGB555_Access::MixLinear(s1, s2, 255));
        ASSERT_EQ(s1, ARGB4444::MixLinear(s1, s2, 0));
        ASSERT_EQ(s2 | 0xF000, ARGB4444::MixLinear(s1, s2, 255));
        ASSERT_EQ(p1 & 0xFF, Vrel_PixelA8_Access::MixLinear(p1 & 0xFF, p2 & 0xFF, 0));
        ASSERT_EQ(p2 & 0xFF, Vrel_PixelA8_Access::MixLinear(p1 & 0xFF, p2 & 0xFF, 255));
        // Source alpha.
        ASSERT_EQ(p2 | 0xFF000000u, ARGB32::MixLinearSrcAlpha(p1, p2 | 0xFF000000u, 255));
        ASSERT_EQ(p1, ARGB32::MixLinearSrcAlpha(p1, p2 & 0x00FFFFFFu, a));
        ASSERT_EQ(p1, ARGB32::MixLinearSrcAlpha(p1, p2, 0));
        ASSERT_EQ(s2 | 0xF000, ARGB4444::MixLinearSrcAlpha(s1, s2 | 0xF000, 255));
        ASSERT_EQ(s1, ARGB4444::MixLinearSrcAlpha(s1, s2 & 0x0FFF, a));
        ASSERT_EQ(s1, ARGB4444::MixLinearSrcAlpha(s1, s2, 0));
    }
}

// The decided example: an opaque white over a light grey and the top bar's brown over black come out as
// they are, not one level short.
TEST(Vrel_PixelAccess, OpaquePixelsKeepTheirExactColour)
{
    EXPECT_EQ(0x00FFFFFFu, Vrel_PixelRGB32_Access::MixLinear(0x00F0F0F0u, 0x00FFFFFFu, 255));
    EXPECT_EQ(0x003E2C23u, Vrel_PixelRGB32_Access::MixLinear(0x00000000u, 0xFF3E2C23u, 255));
    EXPECT_EQ(0xFF3E2C23u, Vrel_PixelARGB32_Access::MixLinear(0x00000000u, 0xFF3E2C23u, 255));
}

TEST(Vrel_PixelAccess, PackedThirtyTwoBitMixesEqualTheChannelFormulas)
{
    std::mt19937 kRandom(11);
    for (int i = 0; i < 20000; ++i)
    {
        const Qe_UInt p1 = kRandom();
        const Qe_UInt p2 = kRandom();
        const Qe_UInt a = kRandom() & 0xFF;
        // Alpha 255 weighs 128 / 128, alpha 0 keeps the RGB32 word as it is.
        const unsigned w = a == 255 ? 128 : a >> 1;
        Qe_UInt uiColor = 0;
        Qe_UInt uiColor8 = 0;
        for (int s = 0; s <= 16; s += 8)
        {
            uiColor |= Mix(Channel(p1, s), Channel(p2, s), w, 128) << s;
            uiColor8 |= Mix(Channel(p1, s), Channel(p2, s), a, 256) << s;
        }
        const Qe_UInt uiAlpha = a + (p1 >> 24) * (255 - a) / 255;
        ASSERT_EQ(a == 0 ? p1 : uiColor, Vrel_PixelRGB32_Access::MixLinear(p1, p2, a));
        ASSERT_EQ(uiColor | (uiAlpha << 24), Vrel_PixelARGB32_Access::MixLinear(p1, p2, a));
        if (a != 255)
        {
            ASSERT_EQ(uiColor8 | (uiAlpha << 24), VrelBlit_MixLinear(p1, p2, a));
        }
    }
}

TEST(Vrel_PixelAccess, BlitMixerReturnsTheSourceBitForBitAtFullWeight)
{
    EXPECT_EQ(0x12345678u, VrelBlit_MixLinear(0xFFFFFFFFu, 0x12345678u, 255));
    EXPECT_EQ(0xFF7F7F7Fu, VrelBlit_MixLinear(0xFF000000u, 0xFFFFFFFFu, 128));
}

TEST(Vrel_PixelAccess, SourceAlphaMixUsesTheSourceAlphaOnlyOverOpaqueTargets)
{
    // A transparent source leaves an opaque target alone, and a translucent one too...
    EXPECT_EQ(0xFF204060u, Vrel_PixelARGB32_Access::MixLinearSrcAlpha(0xFF204060u, 0x00FFFFFFu, 200));
    EXPECT_EQ(0x80000000u, Vrel_PixelARGB32_Access::MixLinearSrcAlpha(0x80000000u, 0x00FFFFFFu, 200));
    // ...a translucent source moves a translucent target by (a >> 1) / 128, 255 * 100 / 128 = 199, and
    // lays its alpha over the target's: 50 + 128 * 205 / 255 = 152.
    EXPECT_EQ(0x98C7C7C7u, Vrel_PixelARGB32_Access::MixLinearSrcAlpha(0x80000000u, 0x40FFFFFFu, 200));
    // An opaque source at full weight over an opaque target: the source.
    EXPECT_EQ(0xFFFFFFFFu, Vrel_PixelARGB32_Access::MixLinearSrcAlpha(0xFF000000u, 0xFFFFFFFFu, 255));
    // Half-transparent source over opaque black with full weight: a' = 128, weight 64 / 128.
    EXPECT_EQ(0xFF7F7F7Fu, Vrel_PixelARGB32_Access::MixLinearSrcAlpha(0xFF000000u, 0x80FFFFFFu, 255));
}

TEST(Vrel_PixelAccess, Argb4444MixesOnWidenedNibbles)
{
    // 0 towards white at a = 255: the white itself; alpha 255.
    EXPECT_EQ(0xFFFFu, Vrel_PixelARGB4444_Access::MixLinear(0x0000, 0xFFFF, 255));
    // a = 128: weight 64, 255 * 64 / 128 = 127 -> nibble 7; alpha 128 + 0 -> nibble 8.
    EXPECT_EQ(0x8777u, Vrel_PixelARGB4444_Access::MixLinear(0x0000, 0x0FFF, 128));
    // Source alpha: a transparent source over an opaque target changes nothing.
    EXPECT_EQ(0xF123u, Vrel_PixelARGB4444_Access::MixLinearSrcAlpha(0xF123, 0x0FFF, 255));
}

TEST(Vrel_PixelAccess, Argb4444BilinearNarrowsRedAndBlueBetweenTheSteps)
{
    // Red: 0 and 15 (255) in both rows; x weight 128 >> 1 = 64 gives 127, narrowed to nibble 7 and widened
    // to 119 before the y step; green keeps 127 (no narrowing) and ends as nibble 7 as well.
    const Vrel_PixelARGB4444 uiLeft = 0xF000;
    const Vrel_PixelARGB4444 uiRight = 0xFFF0;
    const Vrel_PixelARGB4444 uiMix =
        Vrel_PixelARGB4444_Access::MixBilinear(uiLeft, uiRight, uiLeft, uiRight, 128, 0);
    EXPECT_EQ(0xF770u, uiMix);
    // Rows differing: top 0 red, bottom red 119 (nibble 7); y weight 64 over 128 from 119 -> 59 (nibble 3).
    const Vrel_PixelARGB4444 uiTop = 0xF000;
    const Vrel_PixelARGB4444 uiBottom = 0xF700;
    EXPECT_EQ(0xF300u, Vrel_PixelARGB4444_Access::MixBilinear(uiTop, uiTop, uiBottom, uiBottom, 0, 128));
}

TEST(Vrel_PixelAccess, Rgb565BilinearUsesEvenWeights)
{
    const Vrel_PixelRGB565 uiBlack = 0x0000;
    const Vrel_PixelRGB565 uiWhite = 0xFFFF;
    EXPECT_EQ(uiWhite, Vrel_PixelRGB565_Access::MixBilinear(uiBlack, uiWhite, uiBlack, uiWhite, 255, 0));
    EXPECT_EQ(uiWhite, Vrel_PixelRGB565_Access::MixBilinear(uiBlack, uiBlack, uiWhite, uiWhite, 0, 255));
    EXPECT_EQ(uiBlack, Vrel_PixelRGB565_Access::MixBilinear(uiBlack, uiWhite, uiWhite, uiWhite, 0, 0));
}

TEST(Vrel_PixelAccess, WideningTables)
{
    // RGB565 replicates, RGB555 zero-fills.
    const Vrel_PixelRGB565 uiGrey565 = (16 << 11) | (32 << 5) | 16;
    EXPECT_EQ(132u, Vrel_PixelRGB565_Access::RedFromPixel(uiGrey565));
    EXPECT_EQ(130u, Vrel_PixelRGB565_Access::GreenFromPixel(uiGrey565));
    EXPECT_EQ(0xFF828282u, Vrel_PixelRGB565_Access::ColorARGB32FromPixel(uiGrey565));
    EXPECT_EQ(0xFFFF0000u, Vrel_PixelRGB565_Access::ColorARGB32FromPixel(0xF800));
    EXPECT_EQ(0xFFFFFFFFu, Vrel_PixelRGB565_Access::ColorARGB32FromPixel(0xFFFF));
    EXPECT_EQ(248u, Vrel_PixelRGB555_Access::RedFromPixel(0x7C00));
    EXPECT_EQ(0xFFF8F8F8u, Vrel_PixelRGB555_Access::ColorARGB32FromPixel(0x7FFF));
    EXPECT_EQ(0x11u * 0xA, Vrel_PixelARGB4444_Access::AlphaFromPixel(0xA000));
    EXPECT_EQ(0xFF112233u, Vrel_PixelARGB4444_Access::ColorARGB32FromPixel(0x0123));
    EXPECT_EQ(0x00FF00BBu, Vrel_PixelARGB4444_Access::RedBlueFromPixel(0x0F0B));
    EXPECT_EQ(0xFF123456u, Vrel_PixelRGB32_Access::ColorARGB32FromPixel(0x00123456));
    EXPECT_EQ(0xFF7F7F7Fu, Vrel_PixelA8_Access::ColorARGB32FromPixel(0x7F));
    EXPECT_EQ(0xFFFFFFFFu, Vrel_PixelA1_Access::ColorARGB32FromPixel(1));
    EXPECT_EQ(0xFF000000u, Vrel_PixelA1_Access::ColorARGB32FromPixel(0));
}

TEST(Vrel_PixelAccess, NarrowingTables)
{
    EXPECT_EQ(0xFFFFu, Vrel_PixelRGB565_Access::PixelFromRGB(255, 255, 255));
    EXPECT_EQ(0xF800u, Vrel_PixelRGB565_Access::PixelFromColorARGB32(0x00FF0303));
    EXPECT_EQ(0x7FFFu, Vrel_PixelRGB555_Access::PixelFromRGB(255, 255, 255));
    EXPECT_EQ(0x03E0u, Vrel_PixelRGB555_Access::PixelFromColorARGB32(0xFF00F800));
    EXPECT_EQ(0xFF102030u, Vrel_PixelARGB32_Access::PixelFromRGB(0x10, 0x20, 0x30));
    EXPECT_EQ(0x00102030u, Vrel_PixelRGB32_Access::PixelFromRGB(0x10, 0x20, 0x30));
    EXPECT_EQ(0x7F102030u, Vrel_PixelARGB32_Access::ColorAndAlphaToPixel(0xFF102030u, 0x7F));
    EXPECT_EQ(0xF1F3u, Vrel_PixelARGB4444_Access::PixelFromRGB(0x10, 0xF0, 0x30));
    EXPECT_EQ(0x8F00u, Vrel_PixelARGB4444_Access::PixelFromColorARGB32(0x80FF0000u));
    EXPECT_EQ(0x8123u, Vrel_PixelARGB4444_Access::ColorAndAlphaToPixel(0xF123, 0x80));
    EXPECT_EQ(0x7123u, Vrel_PixelARGB4444_Access::ColorAndAlphaToPixel(0xF123, 0x7F));
    EXPECT_EQ(0x0F0Fu, Vrel_PixelARGB4444_Access::PixelFromParts(0x0F0F, 0x0F));
    EXPECT_EQ(0x00AB00CDu | (0x12u << 8), Vrel_PixelARGB32_Access::PixelFromParts(0xFFABFFCD, 0x12));
    EXPECT_EQ(255u, Vrel_PixelA8_Access::PixelFromRGB(255, 255, 255));
    EXPECT_EQ(63u, Vrel_PixelA8_Access::PixelFromRGB(255, 0, 0));
    EXPECT_EQ(0u, Vrel_PixelA1_Access::PixelFromRGB(255, 128, 0));     // 511
    EXPECT_EQ(1u, Vrel_PixelA1_Access::PixelFromRGB(256 - 1, 128, 1)); // 512
    EXPECT_EQ(1u, Vrel_PixelA1_Access::PixelFromColorARGB32(0x01000000u));
}

TEST(Vrel_PixelAccess, ColourValuesAndKeys)
{
    EXPECT_EQ(0x00123456u, Vrel_PixelARGB32_Access::PixelToColor(0xFF123456u));
    EXPECT_EQ(0x0123u, Vrel_PixelARGB4444_Access::PixelToColor(0xF123));
    EXPECT_EQ(0xBEEFu, Vrel_PixelRGB565_Access::ColorToPixel(0x1234BEEFu));
    EXPECT_EQ(0xEFu, Vrel_PixelA8_Access::ColorToPixel(0x1234BEEFu));
    EXPECT_EQ(0x00FFFFFFu, Vrel_PixelA1_Access::PixelToColor(1));
    EXPECT_EQ(1u, Vrel_PixelA1_Access::ColorToPixel(0x100));
}

TEST(Vrel_PixelAccess, A52DecodesByMode)
{
    struct Case
    {
        Qe_UByte ubStored;
        Qe_UByte ubDecoded;
    };
    const Case akCases[] = {
        {0xF8, 0},    {0xFC, 0},                  // modes 00 and 10: transparent whatever the alpha bits hold
        {0x06, 255},  {0x0E, 255},                // mode 11: opaque whatever the alpha bits hold
        {0xFA, 0xFF}, {0x02, 0x02}, {0x82, 0x86}, // mode 01: s | s >> 5
    };
    for (const Case& kCase : akCases)
    {
        Qe_UByte ubPixel = kCase.ubStored;
        EXPECT_EQ(kCase.ubDecoded, Vrel_PixelA5_2_Access::GetPixel(&ubPixel)) << int(kCase.ubStored);
        EXPECT_EQ(kCase.ubStored, Vrel_PixelA5_2_Access::GetRawPixel(&ubPixel));
    }
}

TEST(Vrel_PixelAccess, A1BitAddressingCarriesAcrossBytes)
{
    Qe_UByte aubData[4] = {0, 0, 0, 0};
    TestBitmap kBitmap(12, 2, 2, aubData);

    Vrel_OffsetA1 kOffset;
    Vrel_PixelA1_Access::GetOffset(&kBitmap, 9, 1, kOffset);
    EXPECT_EQ(&aubData[3], kOffset.pixelbyte);
    EXPECT_EQ(0x40, kOffset.pixelmask);

    Vrel_PixelA1_Access::GetOffset(&kBitmap, 7, 0, kOffset);
    EXPECT_EQ(0x01, kOffset.pixelmask);
    Vrel_PixelA1_Access::IncX(&kBitmap, kOffset);
    EXPECT_EQ(&aubData[1], kOffset.pixelbyte);
    EXPECT_EQ(0x80, kOffset.pixelmask);

    Vrel_PixelA1_Access::GetOffset(&kBitmap, 6, 0, kOffset);
    Vrel_OffsetA1 kMoved;
    Vrel_PixelA1_Access::AddOffset(&kBitmap, kOffset, 3, 0, kMoved);
    EXPECT_EQ(&aubData[1], kMoved.pixelbyte);
    EXPECT_EQ(0x40, kMoved.pixelmask);
    Vrel_PixelA1_Access::AddOffset(&kBitmap, kMoved, -2, 1, kMoved);
    EXPECT_EQ(&aubData[2], kMoved.pixelbyte);
    EXPECT_EQ(0x01, kMoved.pixelmask);

    // Writing touches only the addressed bit.
    aubData[2] = 0x5A;
    Vrel_PixelA1_Access::PutPixel(kMoved, 1);
    EXPECT_EQ(0x5B, aubData[2]);
    Vrel_PixelA1_Access::GetOffset(&kBitmap, 1, 1, kOffset);
    Vrel_PixelA1_Access::PutPixel(kOffset, 0);
    EXPECT_EQ(0x1B, aubData[2]);
    EXPECT_EQ(1u, Vrel_PixelA1_Access::GetPixel(kMoved));
    // Blending a single bit leaves it as it is.
    Vrel_PixelA1_Access::BlendPixelSrcAlpha(kOffset, 1, 200);
    Vrel_PixelA1_Access::BlendPixel(kOffset, 1, 200);
    EXPECT_EQ(0x1B, aubData[2]);

    Vrel_PixelA1_Access::GetOffset(&kBitmap, 3, 0, kOffset);
    Vrel_PixelA1_Access::PutSpan(kOffset, 1, 6);
    EXPECT_EQ(0x1F, aubData[0]);
    EXPECT_EQ(0x80, aubData[1]);
    EXPECT_EQ(&aubData[1], kOffset.pixelbyte);
    EXPECT_EQ(0x40, kOffset.pixelmask);
}

TEST(Vrel_PixelAccess, AddressingRowsAndNegativeCoordinates)
{
    Qe_UInt auiData[3 * 4] = {};
    TestBitmap kBitmap(3, 4, 3 * 4, auiData);
    Vrel_OffsetARGB32 kOffset;
    Vrel_PixelARGB32_Access::GetOffset(&kBitmap, 2, 3, kOffset);
    EXPECT_EQ(&auiData[11], kOffset);
    Vrel_PixelARGB32_Access::GetOffset(&kBitmap, -1, 2, kOffset);
    EXPECT_EQ(&auiData[0], kOffset);
    Vrel_PixelARGB32_Access::GetOffset(&kBitmap, 1, 0, kOffset);
    Vrel_PixelARGB32_Access::IncY(&kBitmap, kOffset);
    EXPECT_EQ(&auiData[4], kOffset);
    Vrel_PixelARGB32_Access::AddOffset(&kBitmap, kOffset, 1, 2, kOffset);
    EXPECT_EQ(&auiData[11], kOffset);
    Vrel_PixelARGB32_Access::PutSpan(kOffset, 0xAB, 0);
    EXPECT_EQ(0u, auiData[11]);

    Qe_UShort ausData[4 * 2] = {};
    TestBitmap kBitmap16(3, 2, 8, ausData); // padded rows
    Vrel_OffsetRGB565 kOffset16;
    Vrel_PixelRGB565_Access::GetOffset(&kBitmap16, 2, 1, kOffset16);
    EXPECT_EQ(&ausData[6], kOffset16);
    Vrel_OffsetARGB4444 kOffset4444;
    Vrel_PixelARGB4444_Access::GetOffset(&kBitmap16, 2, 1, kOffset4444);
    EXPECT_EQ(&ausData[6], kOffset4444);
    // A negative coordinate gives the data start in every 16-bit format.
    const Qe_Int aaiNegative[][2] = {{-1, 1}, {2, -1}, {-3, -2}, {-2147483647 - 1, 0}};
    for (const Qe_Int* piXY : aaiNegative)
    {
        Vrel_PixelARGB4444_Access::GetOffset(&kBitmap16, piXY[0], piXY[1], kOffset4444);
        EXPECT_EQ(&ausData[0], kOffset4444) << piXY[0] << ", " << piXY[1];
        Vrel_PixelRGB565_Access::GetOffset(&kBitmap16, piXY[0], piXY[1], kOffset16);
        EXPECT_EQ(&ausData[0], kOffset16) << piXY[0] << ", " << piXY[1];
    }

    Vrel_OffsetRGB32 kTexel;
    Vrel_PixelRGB32_Access::TextureOffset(auiData, 1, 2, 2, kTexel);
    EXPECT_EQ(&auiData[9], kTexel);
    Vrel_PixelRGB32_Access::TextureOffset(auiData, 20001, 2, 2, kTexel);
    EXPECT_EQ(&auiData[0], kTexel);
}

TEST(Vrel_PixelAccess, BlockSamplingAndColourKey)
{
    Qe_UByte aubData[2 * 3] = {0, 100, 7, 200, 50, 9};
    TestBitmap kBitmap(3, 2, 3, aubData);
    Vrel_OffsetA8 kOffset;
    Vrel_PixelA8_Access::GetOffset(&kBitmap, 0, 0, kOffset);
    // Top row 0..100 at x weight 128: 50; bottom 200..50: 200 + floor(-150 * 128 / 256) = 125; y 128: 87.
    EXPECT_EQ(87, Vrel_PixelA8_Access::Blend4(&kBitmap, kOffset, 128, 128));

    Qe_UByte p1, p2, p3, p4;
    EXPECT_TRUE(Vrel_PixelA8_Access::ColorKeyTest4(&kBitmap, kOffset, 42, p1, p2, p3, p4));
    EXPECT_EQ(0, p1);
    EXPECT_EQ(100, p2);
    EXPECT_EQ(200, p3);
    EXPECT_EQ(50, p4);
    EXPECT_FALSE(Vrel_PixelA8_Access::ColorKeyTest4(&kBitmap, kOffset, 50, p1, p2, p3, p4));

    Qe_UByte aubCoded[4] = {0x06, 0x00, 0x02, 0xFA};
    TestBitmap kCoded(2, 2, 2, aubCoded);
    Vrel_OffsetA5_2 kCodedOffset;
    Vrel_PixelA5_2_Access::GetOffset(&kCoded, 0, 0, kCodedOffset);
    // Decoded 255, 0 over 2, 255: x weight 0 keeps the left column, y weight 0 the top row.
    EXPECT_EQ(255, Vrel_PixelA5_2_Access::Blend4(&kCoded, kCodedOffset, 0, 0));
    EXPECT_FALSE(Vrel_PixelA5_2_Access::ColorKeyTest4(&kCoded, kCodedOffset, 2, p1, p2, p3, p4));
    EXPECT_EQ(2, p3);
}

TEST(Vrel_PixelAccess, AdditiveMixesSaturate)
{
    EXPECT_EQ(0xFFFFu, Vrel_PixelRGB565_Access::MixAdditive(0xF000, 0x0FFF) | 0x0000);
    EXPECT_EQ(0xFFFF8000u, Vrel_PixelARGB32_Access::MixAdditive(0x00F04000, 0x00204000));
    EXPECT_EQ(0x00FF8000u, Vrel_PixelRGB32_Access::MixAdditive(0xFFF04000, 0x00204000));
    EXPECT_EQ(0xFF00u, Vrel_PixelARGB4444_Access::MixAdditive(0x0800, 0x0900));
    EXPECT_EQ(255, Vrel_PixelA8_Access::MixAdditive(200, 100));
    EXPECT_EQ(1, Vrel_PixelA1_Access::MixAdditive(0, 1));
}

// Runs of every short length and of lengths past the vector loops, from every start alignment, with
// values whose bytes are alike (memset) and unlike: exactly the run changes.
template <class TPixel>
void CheckRuns(TPixel pxValue)
{
    const int iGuard = 8;
    for (int iStart = 0; iStart < 8; ++iStart)
    {
        for (int iCount : {0, 1, 2, 3, 5, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 257, 1000})
        {
            std::vector<TPixel> kRow(static_cast<size_t>(iStart + iCount + iGuard), TPixel(0x5A5A5A5Au));
            Vrel_PixelMath::FillRun(kRow.data() + iStart, pxValue, iCount);
            for (int i = 0; i < static_cast<int>(kRow.size()); ++i)
            {
                const bool bInRun = i >= iStart && i < iStart + iCount;
                ASSERT_EQ(bInRun ? pxValue : TPixel(0x5A5A5A5Au), kRow[static_cast<size_t>(i)])
                    << "start " << iStart << " count " << iCount << " at " << i;
            }
        }
    }
}

TEST(Vrel_PixelMath, FillRunWritesExactlyTheRun)
{
    for (Qe_UInt uiValue : {0x00000000u, 0xFFFFFFFFu, 0x12121212u, 0xFF336699u, 0x0000F800u, 0x80000001u})
    {
        SCOPED_TRACE(uiValue);
        CheckRuns<Qe_UInt>(uiValue);
        CheckRuns<Qe_UShort>(static_cast<Qe_UShort>(uiValue));
        CheckRuns<Qe_UShort>(static_cast<Qe_UShort>(uiValue >> 16));
        CheckRuns<Qe_UByte>(static_cast<Qe_UByte>(uiValue));
    }
}
