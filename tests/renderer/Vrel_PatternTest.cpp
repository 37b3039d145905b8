/*
 * Checks the colour pattern, which builds a 512-entry table in a bitmap's colour encoding from 1
 * to 255 ARGB colours. Entries 0 to 255 form a ring of bands, each band blending its colour into
 * the next late in the band, with the blend weight taken from the global g_fxWeights curve.
 * Entries 256 to 511 hold the same ring read backwards. Lookup picks a ring entry from a
 * fixed-point phase, and a screen's CreatePattern refuses colour counts and colour arrays the
 * pattern cannot use.
 */
#include "renderer/Vrel_Pattern.h"

#include "tests/renderer/VrelFixture.h"
#include "tests/renderer/Vrel_BlitTestBitmaps.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using vrel_blit_test::TestBitmap;

const Vrel_ColorARGB32 kRed = 0xFFFF0000;
const Vrel_ColorARGB32 kGreen = 0xFF00FF00;
const Vrel_ColorARGB32 kBlue = 0xFF0000FF;

class PatternTest : public ::testing::Test
{
protected:
    // A 4x4 ARGB32 bitmap supplies the encoding, so entries can be compared with the input ARGB
    // values directly.
    TestBitmap m_kArgb{Vrel::BM_ARGB32, 4, 4};
};

TEST_F(PatternTest, OneColourFillsBothTables)
{
    const Vrel_ColorARGB32 auiColors[] = {0x80123456};
    Vrel_Pattern kPattern(auiColors, 1, m_kArgb.get());
    const Vrel_Color* acl = kPattern.GetColors();
    // With one colour there is nothing to blend, so every entry in both halves is that colour,
    // alpha included.
    for (int i = 0; i < 512; ++i)
    {
        ASSERT_EQ(0x80123456u, acl[i]) << "entry " << i;
    }
}

TEST_F(PatternTest, TwoColoursBlendLateInEachBandAndRingBack)
{
    const Vrel_ColorARGB32 auiColors[] = {kRed, kBlue};
    Vrel_Pattern kPattern(auiColors, 2, m_kArgb.get());
    const Vrel_Color* acl = kPattern.GetColors();

    // Two colours give two 128-entry bands: red to blue, then blue back to red. Entry 64 carries
    // weight 4053, the value of g_fxWeights[32].
    for (int i = 0; i <= 21; ++i)
    {
        EXPECT_EQ(kRed, acl[i]) << "entry " << i; // the first sixth of the band is pure
    }
    EXPECT_EQ(0xFFFE0000u, acl[22]);  // the first weight above 0 (1 of 65536) already shows in red
    EXPECT_EQ(0xFFEF000Fu, acl[64]);  // half-way through the band: weight 4053, still nearly red
    EXPECT_EQ(0xFF0000FEu, acl[127]); // end of the band: almost pure blue
    EXPECT_EQ(kBlue, acl[128]);
    EXPECT_EQ(0xFFFE0000u, acl[255]); // back to almost pure red
}

TEST_F(PatternTest, ThreeColoursStartTheirBandsWhereTheRunningSumPutsThem)
{
    const Vrel_ColorARGB32 auiColors[] = {kRed, kGreen, kBlue};
    Vrel_Pattern kPattern(auiColors, 3, m_kArgb.get());
    const Vrel_Color* acl = kPattern.GetColors();

    EXPECT_EQ(kRed, acl[0]);
    // 256 / 3 gives running sums of 85.33 and 170.67, so green's band starts at 86 and blue's at
    // 171.
    EXPECT_NE(kRed, acl[85]); // last entry of the red band, blending into green
    EXPECT_NE(kGreen, acl[85]);
    EXPECT_EQ(kGreen, acl[86]);
    EXPECT_NE(kGreen, acl[170]);
    EXPECT_EQ(kBlue, acl[171]);
    EXPECT_NE(kBlue, acl[255]); // blue blends back into red at the end of the ring
}

TEST_F(PatternTest, ReversedTableFollowsTheForwardOne)
{
    const Vrel_ColorARGB32 auiColors[] = {kRed, kGreen, kBlue, 0x40102030};
    Vrel_Pattern kPattern(auiColors, 4, m_kArgb.get());
    const Vrel_Color* acl = kPattern.GetColors();
    for (int j = 0; j < 256; ++j)
    {
        // Entry 256 + j equals entry 255 - j, so stepping forward through the second half walks
        // the ring in reverse.
        ASSERT_EQ(acl[255 - j], acl[256 + j]) << "entry " << j;
    }
}

TEST_F(PatternTest, EntriesAreInTheBitmapsOwnEncoding)
{
    TestBitmap kRgb565(Vrel::BM_RGB565, 4, 4);
    const Vrel_ColorARGB32 auiColors[] = {kRed, kBlue};
    Vrel_Pattern kPattern(auiColors, 2, kRgb565.get());
    // For RGB565 each entry is the 16-bit value the bitmap's ColorFromARGB gives. Entry 256 + 127
    // mirrors entry 128, which is pure blue.
    EXPECT_EQ(kRgb565->ColorFromARGB(0xFF, 0xFF, 0, 0), kPattern.GetColors()[0]);
    EXPECT_EQ(kRgb565->ColorFromARGB(0xFF, 0, 0, 0xFF), kPattern.GetColors()[128]);
    EXPECT_EQ(kRgb565->ColorFromARGB(0xFF, 0, 0, 0xFF), kPattern.GetColors()[256 + 127]);
}

TEST_F(PatternTest, CountsOutsideOneTo255AreRefusedAndReadNothing)
{
    EXPECT_FALSE(Vrel_Pattern::IsColorCountValid(0));
    EXPECT_TRUE(Vrel_Pattern::IsColorCountValid(1));
    EXPECT_TRUE(Vrel_Pattern::IsColorCountValid(255));
    EXPECT_FALSE(Vrel_Pattern::IsColorCountValid(256));

    // A pattern built anyway holds colour 0 and reads none of the colours (null would crash otherwise).
    for (Qe_UInt uiCount : {0u, 256u, 1000u})
    {
        Vrel_Pattern kPattern(nullptr, uiCount, m_kArgb.get());
        for (int i = 0; i < 512; ++i)
        {
            ASSERT_EQ(0u, kPattern.GetColors()[i]) << uiCount << " colours, entry " << i;
        }
    }
}

TEST_F(PatternTest, MaximumCountStaysWithinTheColours)
{
    // Colour i has blue channel i, so an entry's blue value shows which colour it came from.
    Vrel_ColorARGB32 auiColors[255];
    for (Qe_UInt i = 0; i < 255; ++i)
    {
        auiColors[i] = 0xFF000000u | i;
    }
    Vrel_Pattern kPattern(auiColors, 255, m_kArgb.get());
    EXPECT_EQ(0xFF000000u, kPattern.GetColors()[0]);
    for (int i = 1; i < 256; ++i)
    {
        // One entry per colour, give or take the rounding of the running sum; the last wraps to the first.
        const Qe_UInt uiBlue = kPattern.GetColors()[i] & 0xFF;
        ASSERT_LE(uiBlue, 254u) << "entry " << i;
        // The last entry blends back toward colour 0, so its lower bound is relaxed to 2.
        ASSERT_GE(uiBlue + 2, static_cast<Qe_UInt>(i < 255 ? i : 2)) << "entry " << i;
    }
}

struct PhaseCase
{
    Qe_Fixed fxPhase;
    int iEntry;
};

TEST(PatternLookup, PhaseBits8To15ChooseTheEntry)
{
    Vrel_Color acl[256];
    for (int i = 0; i < 256; ++i)
    {
        acl[i] = static_cast<Vrel_Color>(i);
    }
    // Bits 8 to 15 of the phase pick the entry: 0x8000 gives 128, 0x10000 gives 0 because bit 16
    // is dropped, 0x1FF gives 1 because the low byte is ignored, and -0x100 gives 255.
    const PhaseCase akCases[] = {
        {0x1000000 - 0x100, 255},
        {0x10000, 0},
        {0x8000, 128},
        {0x1000000, 0},
        {0xFF, 0},
        {0x1FF, 1},
        {-0x100, 255},
        {0x7FFFFFFF, 255},
    };
    for (const PhaseCase& k : akCases)
    {
        EXPECT_EQ(static_cast<Vrel_Color>(k.iEntry), Vrel_Pattern::Lookup(acl, k.fxPhase))
            << "phase 0x" << std::hex << k.fxPhase;
    }
}

TEST(PatternWeights, RiseFromZeroToJustUnderOnePassingHalfBetween47And48)
{
    // Weights are 16.16 fixed point, where 0x8000 is one half and 65536 would be a full weight.
    EXPECT_EQ(0, g_fxWeights[0]);
    EXPECT_EQ(0, g_fxWeights[10]);
    EXPECT_EQ(1, g_fxWeights[11]);
    EXPECT_EQ(4053, g_fxWeights[32]);
    EXPECT_LT(g_fxWeights[47], 0x8000);
    EXPECT_GT(g_fxWeights[48], 0x8000);
    EXPECT_EQ(65375, g_fxWeights[63]);
    for (int i = 1; i < 64; ++i)
    {
        EXPECT_LE(g_fxWeights[i - 1], g_fxWeights[i]) << i;
    }
}
class ScreenPatternTest : public VrelFixture
{
};

TEST_F(ScreenPatternTest, ScreenRefusesColourCountsOutsideOneTo255)
{
    // The screen comes from the fixture in RGB565, so the pattern's entries take that encoding.
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_RGB565, 8, 8);
    ASSERT_NE(nullptr, pkScreen);
    std::unique_ptr<Vrel_ColorARGB32[]> auiColors(new Vrel_ColorARGB32[256]);
    for (int i = 0; i < 256; ++i)
    {
        auiColors[i] = 0xFF000000u | static_cast<Vrel_ColorARGB32>(i * 0x010101);
    }
    // Counts of 0 and 256, and a null colour array, each return null instead of a pattern.
    EXPECT_EQ(nullptr, pkScreen->CreatePattern(auiColors.get(), 0, nullptr));
    EXPECT_EQ(nullptr, pkScreen->CreatePattern(auiColors.get(), 256, nullptr));
    EXPECT_EQ(nullptr, pkScreen->CreatePattern(nullptr, 3, nullptr));
    for (Qe_UInt uiCount : {1u, 255u})
    {
        Vrel_Pattern* pkPattern = pkScreen->CreatePattern(auiColors.get(), uiCount, nullptr);
        ASSERT_NE(nullptr, pkPattern) << uiCount;
        // Colour 0 is 0xFF000000, which is opaque black, so entry 0 must equal the screen's own
        // encoding of that colour.
        EXPECT_EQ(pkScreen->ColorFromARGB(255, 0, 0, 0), pkPattern->GetColors()[0]); // the screen's encoding
        delete pkPattern;
    }
    // The pattern was deleted by the caller, but the screen is given back through Release.
    pkScreen->Release();
}
} // namespace
