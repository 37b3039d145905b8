// Colour and two-colour blits: which (target, mask) pairs draw, coverage and weights, the two-colour
// codes, and the 1-bit target.
#include "tests/renderer/Vrel_BlitTestBitmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

using namespace vrel_blit_test;

namespace
{
// Short names for the type constants used in the tables and expectation functions.
const Qe_UInt A8 = Vrel::BM_ALPHA8;
const Qe_UInt A5_2 = Vrel::BM_ALPHA5_2;
const Qe_UInt A1 = Vrel::BM_ALPHA1;
const Qe_UInt ARGB32 = Vrel::BM_ARGB32;
const Qe_UInt ARGB4444 = Vrel::BM_ARGB4444;
const Qe_UInt RGB32 = Vrel::BM_RGB32;
const Qe_UInt RGB565 = Vrel::BM_RGB565;
const Qe_UInt RGB555 = Vrel::BM_RGB555;

// The plain types plus the two run-length types, which appear only as masks here.
std::vector<Qe_UInt> AllMaskTypes()
{
    std::vector<Qe_UInt> kTypes(std::begin(kaPlainTypes), std::end(kaPlainTypes));
    kTypes.push_back(Vrel::BM_RGB32RLE8);
    kTypes.push_back(Vrel::BM_RGB32RLE16);
    return kTypes;
}

// Mask types that draw when read in a format without a type test: types at least as wide as the format.
std::set<Qe_UInt> AnyReadAs(Qe_UInt uiFormat)
{
    if (uiFormat == A1)
    {
        return {RGB32, ARGB32, A8, RGB565, RGB555, A5_2, A1, ARGB4444};
    }
    return {RGB32, ARGB32, A8, RGB565, RGB555, A5_2, ARGB4444};
}

// Expected outcome of BlitColor with a full mask; a target type not named below never draws, and
// no run-length mask draws onto any target.
bool ColorDraws(Qe_UInt uiTarget, Qe_UInt uiMask)
{
    const std::set<Qe_UInt> kTested = {A8, A5_2, ARGB32};
    switch (uiTarget)
    {
        case Vrel::BM_ARGB32:
        case Vrel::BM_RGB555:
        case Vrel::BM_ARGB4444:
            // These three targets accept only the three tested mask types.
            return kTested.count(uiMask) == 1;
        case Vrel::BM_RGB32:
        case Vrel::BM_RGB565:
            // RGB32 and RGB565 also accept a BM_ARGB4444 mask, read through its alpha nibble as a
            // table row shows.
            return kTested.count(uiMask) == 1 || uiMask == ARGB4444;
        case Vrel::BM_ALPHA8:
            // A8 and A1 targets take any mask at least as wide as the format they read it in.
            return AnyReadAs(A8).count(uiMask) == 1;
        case Vrel::BM_ALPHA1:
            return AnyReadAs(A1).count(uiMask) == 1;
        default:
            return false;
    }
}

TEST(VrelBlitColor, DrawsExactlyTheListedPairs)
{
    // Every plain target against every mask type, run-length included.
    for (Qe_UInt uiTarget : kaPlainTypes)
    {
        for (Qe_UInt uiMask : AllMaskTypes())
        {
            // A full mask (every mask value 255, every two-colour code 6) over a zero target.
            TestBitmap kMask(uiMask, 12, 3);
            // Run-length masks are left as constructed; Fill is applied only to plain types.
            if (uiMask != Vrel::BM_RGB32RLE8 && uiMask != Vrel::BM_RGB32RLE16)
            {
                kMask.Fill(0xFFFFFFFF);
            }
            TestBitmap kTarget(uiTarget, 12, 3);
            const auto kBefore = kTarget.Snapshot();
            // After the mask come width, height, mask x and y, target x and y, colour, flags and
            // global alpha.
            kTarget->BlitColor(kMask.get(), 12, 3, 0, 0, 0, 0, 0xFFFFFFFF, 0, 255);
            EXPECT_EQ(ColorDraws(uiTarget, uiMask), kTarget.Snapshot() != kBefore)
                << "BlitColor, " << TypeName(uiMask) << " onto " << TypeName(uiTarget);
            // BlitColor must not lock the mask for any pair, whether it draws or not.
            EXPECT_EQ(0, kMask.Locks());
        }
    }
}

// Expected outcome of Blit2Color with the full mask; compared with ColorDraws, RGB555 accepts only
// an A5_2 mask and A1 targets never draw.
bool TwoColorDraws(Qe_UInt uiTarget, Qe_UInt uiMask)
{
    switch (uiTarget)
    {
        case Vrel::BM_ARGB32:
        case Vrel::BM_RGB32:
        case Vrel::BM_RGB565:
        case Vrel::BM_ARGB4444:
            // These four targets accept any listed mask type except A1.
            return AnyReadAs(A5_2).count(uiMask) == 1;
        case Vrel::BM_RGB555:
            return uiMask == A5_2;
        case Vrel::BM_ALPHA8:
            return AnyReadAs(A8).count(uiMask) == 1;
        default:
            // A1 values carry no code that writes; A5_2 is never drawn into.
            return false;
    }
}

TEST(VrelBlitColor, TwoColorDrawsExactlyTheListedPairs)
{
    for (Qe_UInt uiTarget : kaPlainTypes)
    {
        for (Qe_UInt uiMask : AllMaskTypes())
        {
            TestBitmap kMask(uiMask, 12, 3);
            if (uiMask != Vrel::BM_RGB32RLE8 && uiMask != Vrel::BM_RGB32RLE16)
            {
                kMask.Fill(0xFFFFFFFF);
            }
            TestBitmap kTarget(uiTarget, 12, 3);
            const auto kBefore = kTarget.Snapshot();
            // Colour 1 opaque green and colour 2 opaque white here, unlike the fixed colours of
            // the per-pixel cases.
            kTarget->Blit2Color(kMask.get(), 12, 3, 0, 0, 0, 0, 0xFF00FF00, 0xFFFFFFFF, 0, 255);
            EXPECT_EQ(TwoColorDraws(uiTarget, uiMask), kTarget.Snapshot() != kBefore)
                << "Blit2Color, " << TypeName(uiMask) << " onto " << TypeName(uiTarget);
        }
    }
}

// One mask pixel onto one target pixel with BlitColor.
struct ColorCase
{
    const char* pcName;
    Qe_UInt uiTarget;
    Qe_UInt uiTargetPixel;
    Qe_UInt uiMask;
    // Mask value put at (1, 1) of the mask.
    Qe_UInt uiMaskPixel;
    // Colour passed to BlitColor, its alpha in the top byte.
    Vrel_ColorARGB32 clCol;
    Qe_UByte ubAlpha;
    Qe_UInt uiExpected;
};

// Worked example for half coverage: mask 128 of white over transparent black gives alpha 0x80 and
// channels 0x7F, while over opaque black the alpha stays 0xFF; in the A1 rows global alpha 127
// keeps the bit and 128 writes it.
const ColorCase kaColorCases[] = {
    {"glyph full coverage on RGB565", RGB565, 0x1234, A8, 255, 0xFFFFFFFF, 255, 0xFFFF},
    {"glyph no coverage on RGB565", RGB565, 0x1234, A8, 0, 0xFFFFFFFF, 255, 0x1234},
    {"glyph half coverage on RGB565", RGB565, 0x0000, A8, 128, 0xFFFFFFFF, 255, 0x7BEF},
    {"full coverage writes the colour with its alpha", ARGB32, 0xFF000000, A8, 255, 0x80FF0000, 255,
     0x80FF0000},
    {"half coverage over opaque black", ARGB32, 0xFF000000, A8, 128, 0xFFFFFFFF, 255, 0xFF7F7F7F},
    {"half coverage over transparent black", ARGB32, 0x00000000, A8, 128, 0xFFFFFFFF, 255, 0x807F7F7F},
    {"full coverage at alpha 128 mixes", ARGB32, 0xFF000000, A8, 255, 0xFFFFFFFF, 128, 0xFF7F7F7F},
    {"no coverage at alpha 128 keeps the pixel", ARGB32, 0x80123456, A8, 0, 0xFFFFFFFF, 128, 0x80123456},
    {"no coverage at alpha 255 keeps the pixel", ARGB32, 0x80123456, A8, 0, 0xFFFFFFFF, 255, 0x80123456},
    {"A5_2 0xFA covers fully", ARGB32, 0, A5_2, 0xFA, 0xFFFFFFFF, 255, 0xFFFFFFFF},
    {"A5_2 0x02 covers 2", ARGB32, 0, A5_2, 0x02, 0xFFFFFFFF, 255, 0x02010101},
    {"A5_2 0x06 covers fully", ARGB32, 0, A5_2, 0x06, 0xFFFFFFFF, 255, 0xFFFFFFFF},
    {"A5_2 0xFC covers nothing", ARGB32, 0x80123456, A5_2, 0xFC, 0xFFFFFFFF, 255, 0x80123456},
    {"A5_2 0x04 covers nothing", ARGB32, 0x80123456, A5_2, 0x04, 0xFFFFFFFF, 255, 0x80123456},
    {"ARGB32 mask uses its alpha", ARGB32, 0, ARGB32, 0x80000000, 0xFFFFFFFF, 255, 0x807F7F7F},
    {"ARGB4444 mask uses its alpha nibble", RGB565, 0, ARGB4444, 0xF000, 0xFFFFFFFF, 255, 0xFFFF},
    {"RGB32 target stores the colour word", RGB32, 0, A8, 255, 0x80FF0000, 255, 0x80FF0000},
    {"RGB32 target keeps its top byte at no coverage", RGB32, 0x00123456, A8, 0, 0xFFFFFFFF, 255, 0x00123456},
    {"RGB32 target top byte becomes 255 at coverage 1", RGB32, 0x00123456, A8, 1, 0xFF123456, 255,
     0xFF123456},
    {"RGB32 target with an ARGB4444 mask mixes its top byte as alpha", RGB32, 0, ARGB4444, 0x8FFF, 0xFFFFFFFF,
     255, 0x88878787},
    {"ARGB4444 target full coverage", ARGB4444, 0, A8, 255, 0x80FF0000, 255, 0x8F00},
    {"RGB555 target full coverage", RGB555, 0, A8, 255, 0xFFFFFFFF, 255, 0x7FFF},
    {"A8 target receives the grey of red", A8, 0, A8, 255, 0xFFFF0000, 255, 63},
    {"A8 target half coverage", A8, 0, A8, 128, 0xFFFFFFFF, 255, 127},
    // 1-bit target: no coverage keeps the bit, coverage of at least half writes the colour's bit.
    {"A1 full coverage sets", A1, 0, A1, 1, 0xFFFFFFFF, 255, 1},
    {"A1 full coverage of colour 0 clears", A1, 1, A1, 1, 0x00000000, 255, 0},
    {"A1 no coverage keeps a set bit", A1, 1, A1, 0, 0x00000000, 255, 1},
    {"A1 no coverage keeps a clear bit", A1, 0, A1, 0, 0xFFFFFFFF, 255, 0},
    {"A1 coverage below half keeps", A1, 0, A1, 1, 0xFFFFFFFF, 127, 0},
    {"A1 coverage of half sets", A1, 0, A1, 1, 0xFFFFFFFF, 128, 1},
};

// Turns a case name into a gtest parameter name: each character that is not a letter or digit
// becomes an underscore, the cast keeping isalnum defined for bytes above 127.
std::string CaseName(const char* pcName)
{
    std::string kName;
    for (const char* pc = pcName; *pc; ++pc)
    {
        kName += std::isalnum(static_cast<unsigned char>(*pc)) ? *pc : '_';
    }
    return kName;
}

class VrelBlitColorPixel : public ::testing::TestWithParam<ColorCase>
{
};

// Same layout as the alpha-blit cases: the mask value at (1, 1) is drawn onto target (2, 0)
// through a 1 x 1 rectangle with flags 0.
TEST_P(VrelBlitColorPixel, WritesTheExpectedValue)
{
    const ColorCase& c = GetParam();
    TestBitmap kMask(c.uiMask, 4, 2);
    kMask.Set(1, 1, c.uiMaskPixel);
    TestBitmap kTarget(c.uiTarget, 4, 2);
    kTarget.Set(2, 0, c.uiTargetPixel);
    kTarget->BlitColor(kMask.get(), 1, 1, 1, 1, 2, 0, c.clCol, 0, c.ubAlpha);
    EXPECT_EQ(c.uiExpected, kTarget.Get(2, 0)) << std::hex << kTarget.Get(2, 0);
    // Neighbours left, right and below stay zero, so nothing outside the rectangle is written.
    EXPECT_EQ(0u, kTarget.Get(1, 0));
    EXPECT_EQ(0u, kTarget.Get(3, 0));
    EXPECT_EQ(0u, kTarget.Get(2, 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, VrelBlitColorPixel, ::testing::ValuesIn(kaColorCases),
                         [](const ::testing::TestParamInfo<ColorCase>& kInfo)
                         { return CaseName(kInfo.param.pcName); });

// One mask byte onto one target pixel with Blit2Color.
struct TwoColorCase
{
    // Unlike ColorCase there is no colour field: every row uses kColor1 and kColor2.
    const char* pcName;
    Qe_UInt uiTarget;
    Qe_UInt uiTargetPixel;
    Qe_UInt uiMask;
    Qe_UInt uiMaskPixel;
    Qe_UByte ubAlpha;
    Qe_UInt uiExpected;
};

// Colour 1 is opaque white, colour 2 opaque red.
const Vrel_ColorARGB32 kColor1 = 0xFFFFFFFF;
const Vrel_ColorARGB32 kColor2 = 0xFFFF0000;

// The global alpha changes the code 6 and code 4 rows but not the code 2 row, which gives
// 0xFFFFFDFD at 255 and 128 alike.
const TwoColorCase kaTwoColorCases[] = {
    {"code 6 writes colour 2", ARGB32, 0x12345678, A5_2, 0x06, 255, 0xFFFF0000},
    {"code 4 full value writes colour 1", ARGB32, 0x12345678, A5_2, 0xFC, 255, 0xFFFFFFFF},
    {"code 4 small value moves towards colour 1", ARGB32, 0xFF000000, A5_2, 0x04, 255, 0xFF030303},
    {"code 2 mixes the colours whatever the target", ARGB32, 0x12345678, A5_2, 0x02, 255, 0xFFFFFDFD},
    {"code 0 leaves the target", ARGB32, 0x12345678, A5_2, 0xF8, 255, 0x12345678},
    {"code 6 at alpha 128", ARGB32, 0xFF000000, A5_2, 0x06, 128, 0xFF7E0000},
    {"code 4 at alpha 128", ARGB32, 0xFF000000, A5_2, 0xFC, 128, 0xFF7E7E7E},
    {"code 2 ignores the global alpha", ARGB32, 0x12345678, A5_2, 0x02, 128, 0xFFFFFDFD},
    {"A8 mask read as codes", ARGB32, 0x12345678, A8, 0x06, 255, 0xFFFF0000},
    {"RGB565 target code 6", RGB565, 0, A5_2, 0x06, 255, 0xF800},
    {"RGB32 target code 6 stores the colour word", RGB32, 0, A5_2, 0x06, 255, 0xFFFF0000},
    {"RGB555 target code 4", RGB555, 0, A5_2, 0xFC, 255, 0x7FFF},
    {"ARGB4444 target code 6", ARGB4444, 0, A5_2, 0x06, 255, 0xFF00},
    {"A8 target code 6 is the grey of colour 2", A8, 0, A8, 0x06, 255, 63},
    {"A1 target never changes", A1, 0, A1, 1, 255, 0},
};

class VrelBlitTwoColorPixel : public ::testing::TestWithParam<TwoColorCase>
{
};

// Same 1 x 1 layout, drawn with Blit2Color and the two fixed colours.
TEST_P(VrelBlitTwoColorPixel, WritesTheExpectedValue)
{
    const TwoColorCase& c = GetParam();
    TestBitmap kMask(c.uiMask, 4, 2);
    kMask.Set(1, 1, c.uiMaskPixel);
    TestBitmap kTarget(c.uiTarget, 4, 2);
    kTarget.Set(2, 0, c.uiTargetPixel);
    // Arguments after the mask as for BlitColor, with two colours in place of one.
    kTarget->Blit2Color(kMask.get(), 1, 1, 1, 1, 2, 0, kColor1, kColor2, 0, c.ubAlpha);
    EXPECT_EQ(c.uiExpected, kTarget.Get(2, 0)) << std::hex << kTarget.Get(2, 0);
    EXPECT_EQ(0u, kTarget.Get(1, 0));
    EXPECT_EQ(0u, kTarget.Get(3, 0));
    EXPECT_EQ(0u, kTarget.Get(2, 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, VrelBlitTwoColorPixel, ::testing::ValuesIn(kaTwoColorCases),
                         [](const ::testing::TestParamInfo<TwoColorCase>& kInfo)
                         { return CaseName(kInfo.param.pcName); });

// Long rows of glyph coverage (runs of none, runs of full coverage, partial values, a row end that is no
// whole block) give every pixel the value a blit of that pixel alone gives it.
TEST(VrelBlitColor, LongRowsGiveEachPixelItsOwnMix)
{
    // 53 columns is six blocks of 8 plus 5, so each row ends in a partial block.
    const Qe_UInt kWidth = 53;
    const Qe_UInt kHeight = 4;
    TestBitmap kMask(A8, kWidth, kHeight);
    // Fixed seed, so every run draws the same mask and target values.
    std::uint32_t uiState = 0x1234567u;
    const auto next = [&uiState]
    {
        // Linear congruential step; unsigned 32-bit arithmetic wraps, and the low 8 bits are
        // dropped on return.
        uiState = uiState * 1664525u + 1013904223u;
        return uiState >> 8;
    };
    for (Qe_UInt y = 0; y < kHeight; ++y)
    {
        for (Qe_UInt x = 0; x < kWidth; ++x)
        {
            // Runs of 16 from the row start: none, full, then mixed; the next row shifted by 5, so the
            // renderer's blocks of 8 meet whole runs as well as the edges between two runs.
            const Qe_UInt uiBlock = ((x + 5 * y) / 16) % 3;
            // In mixed runs one in three pixels gets 255, the rest the low byte of a further draw,
            // which may itself be 0 or 255.
            kMask.Set(x, y, uiBlock == 0 ? 0 : uiBlock == 1 ? 255 : (next() % 3 == 0 ? 255 : next() & 0xFF));
        }
    }
    // Every drawing target except A1, each at full and half global alpha.
    for (Qe_UInt uiTarget : {RGB32, RGB565, RGB555, ARGB32, ARGB4444, A8})
    {
        for (Qe_UByte ubAlpha : {Qe_UByte(255), Qe_UByte(128)})
        {
            SCOPED_TRACE(testing::Message() << TypeName(uiTarget) << " alpha " << int(ubAlpha));
            TestBitmap kTarget(uiTarget, kWidth, kHeight);
            // One-pixel target and mask that reblit each pixel alone as the reference.
            TestBitmap kSingle(uiTarget, 1, 1);
            TestBitmap kOneMask(A8, 1, 1);
            std::vector<Qe_UInt> kBefore;
            for (Qe_UInt y = 0; y < kHeight; ++y)
            {
                for (Qe_UInt x = 0; x < kWidth; ++x)
                {
                    // Random values, cut to what the format keeps; kBefore records the value read
                    // back, not the value set.
                    kTarget.Set(x, y, next() | (next() << 16));
                    kBefore.push_back(kTarget.Get(x, y));
                }
            }
            // One blit over the whole area, which the renderer works through in blocks.
            kTarget->BlitColor(kMask.get(), kWidth, kHeight, 0, 0, 0, 0, 0xFF3366CC, 0, ubAlpha);
            for (Qe_UInt y = 0; y < kHeight; ++y)
            {
                for (Qe_UInt x = 0; x < kWidth; ++x)
                {
                    // Restores the pixel's value from before the big blit, so both blits start
                    // alike.
                    kSingle.Set(0, 0, kBefore[size_t(y) * kWidth + x]);
                    kOneMask.Set(0, 0, kMask.Get(x, y));
                    kSingle->BlitColor(kOneMask.get(), 1, 1, 0, 0, 0, 0, 0xFF3366CC, 0, ubAlpha);
                    // ASSERT stops at the first mismatch instead of reporting the rest of the 212
                    // pixels.
                    ASSERT_EQ(kSingle.Get(0, 0), kTarget.Get(x, y))
                        << x << ", " << y << " mask " << kMask.Get(x, y);
                }
            }
        }
    }
}

TEST(VrelBlitColor, ClipsToTheMaskAndTheClipRectangle)
{
    TestBitmap kMask(A8, 6, 6);
    kMask.Fill(255);
    TestBitmap kTarget(RGB565, 10, 10);
    // Inclusive clip 0..7 in both axes.
    kTarget->SetCliprect(0, 0, 7, 7);
    // Runs past the mask's edges and the clip rectangle.
    kTarget->BlitColor(kMask.get(), 20, 20, 2, 2, 5, 5, 0xFFFFFFFF, 0, 255);
    for (Qe_UInt y = 0; y < 10; ++y)
    {
        for (Qe_UInt x = 0; x < 10; ++x)
        {
            const bool bInside = x >= 5 && x <= 7 && y >= 5 && y <= 7;
            // Only that 3 x 3 square gets white; every other pixel stays zero.
            ASSERT_EQ(bInside ? 0xFFFFu : 0u, kTarget.Get(x, y)) << x << ", " << y;
        }
    }
}

TEST(VrelBlitColor, NothingVisibleOrNoMaskDrawsNothing)
{
    TestBitmap kMask(A8, 4, 4);
    kMask.Fill(255);
    TestBitmap kTarget(ARGB32, 4, 4);
    const auto kBefore = kTarget.Snapshot();
    // Mask x 4 is the right edge of the 4-wide mask.
    kTarget->BlitColor(kMask.get(), 4, 4, 4, 0, 0, 0, 0xFFFFFFFF, 0, 255);
    // Target x 4 is past the 4-wide target.
    kTarget->BlitColor(kMask.get(), 4, 4, 0, 0, 4, 0, 0xFFFFFFFF, 0, 255);
    kTarget->BlitColor(nullptr, 4, 4, 0, 0, 0, 0, 0xFFFFFFFF, 0, 255);
    // Mask y 4 leaves no rows for the two-colour blit.
    kTarget->Blit2Color(kMask.get(), 4, 4, 0, 4, 0, 0, kColor1, kColor2, 0, 255);
    kTarget->Blit2Color(nullptr, 4, 4, 0, 0, 0, 0, kColor1, kColor2, 0, 255);
    // All five calls together must leave every pixel unchanged.
    EXPECT_EQ(kBefore, kTarget.Snapshot());
}

TEST(VrelBlitColor, NoClipSkipsClipping)
{
    TestBitmap kMask(A8, 4, 4);
    kMask.Fill(255);
    TestBitmap kTarget(RGB565, 8, 8);
    // Inclusive one-pixel clip that would hide the rectangle if applied.
    kTarget->SetCliprect(7, 7, 7, 7);
    kTarget->BlitColor(kMask.get(), 4, 4, 0, 0, 1, 1, 0xFFFFFFFF, Vrel_Bitmap::BLIT_NOCLIP, 255);
    EXPECT_EQ(0xFFFFu, kTarget.Get(1, 1));
    // The rectangle at (1, 1) is 4 x 4, so (4, 4) is its far corner and (5, 5) lies outside.
    EXPECT_EQ(0xFFFFu, kTarget.Get(4, 4));
    EXPECT_EQ(0u, kTarget.Get(5, 5));
}

TEST(VrelBlitColor, A1MaskOntoA1TargetAcrossBytes)
{
    // A glyph-like run of bits drawn at an odd offset: covered bits take the colour's bit, the others keep
    // what was there.
    TestBitmap kMask(A1, 24, 1);
    for (Qe_UInt x = 3; x < 17; ++x)
    {
        // Covered run of mask columns 3..16.
        kMask.Set(x, 0, 1);
    }
    TestBitmap kTarget(A1, 24, 1);
    // Bits at 0 and 23 lie outside the 20-wide rectangle (target 2..21) and must stay set.
    kTarget.Set(0, 0, 1);
    kTarget.Set(23, 0, 1);
    // Twenty columns from mask x 1 onto target x 2, so target x reads mask column x - 1.
    kTarget->BlitColor(kMask.get(), 20, 1, 1, 0, 2, 0, 0xFF000000, 0, 255);
    // Mask columns 3..16 land on x = 4..17.
    for (Qe_UInt x = 0; x < 24; ++x)
    {
        // Target columns 2, 3 and 18..21 are inside the rectangle but uncovered, so they keep
        // their clear bit.
        const Qe_UInt uiExpected = (x == 0 || x == 23 || (x >= 4 && x <= 17)) ? 1 : 0;
        EXPECT_EQ(uiExpected, kTarget.Get(x, 0)) << x;
    }
}
} // namespace
