// Converting rotated blits: the channels each source format yields and each target format builds, the
// bilinear mix in the source's own format, the global alpha, and the 1-bit target.
#include "tests/renderer/Vrel_RotTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vrel_rot_test;

namespace
{
TEST(VrelRotConvert, TexelsAreRebuiltInTheTargetFormat)
{
    struct Case
    {
        const char* pcName;
        RotBlitter fnBlit;
        Qe_UInt uiSource, uiTexel, uiTarget, uiExpected;
    };
    const Qe_UInt RGB32_ = Vrel::BM_RGB32, ARGB32_ = Vrel::BM_ARGB32, RGB565_ = Vrel::BM_RGB565,
                  RGB555_ = Vrel::BM_RGB555, ARGB4444_ = Vrel::BM_ARGB4444, A8_ = Vrel::BM_ALPHA8,
                  A5_2_ = Vrel::BM_ALPHA5_2;
    const Case akCases[] = {
        {"transparent red ARGB32 -> RGB565 (alpha not looked at)", ConvertBlitter<ARGB32, RGB565>(), ARGB32_,
         0x00FF0000, RGB565_, 0xF800},
        {"ARGB32 -> ARGB32 unchanged", ConvertBlitter<ARGB32, ARGB32>(), ARGB32_, 0x80123456, ARGB32_,
         0x80123456},
        {"ARGB32 -> RGB32 drops alpha", ConvertBlitter<ARGB32, RGB32>(), ARGB32_, 0x80123456, RGB32_,
         0x123456},
        {"ARGB32 -> RGB555", ConvertBlitter<ARGB32, RGB555>(), ARGB32_, 0x80FF8040, RGB555_, 0x7E08},
        {"ARGB4444 nibbles widened x 17", ConvertBlitter<ARGB4444, ARGB32>(), ARGB4444_, 0xF8C4, RGB32_,
         0xFF88CC44},
        {"ARGB4444 -> RGB565", ConvertBlitter<ARGB4444, RGB565>(), ARGB4444_, 0x8F84, RGB565_, 0xFC48},
        {"A8 128 -> RGB565 grey", ConvertBlitter<A8, RGB565>(), A8_, 128, RGB565_, 0x8410},
        {"A8 128 -> ARGB32 grey with alpha", ConvertBlitter<A8, ARGB32>(), A8_, 128, ARGB32_, 0x80808080},
        {"A8 -> RGB32", ConvertBlitter<A8, RGB32>(), A8_, 0x42, RGB32_, 0x424242},
        {"A8 -> RGB555", ConvertBlitter<A8, RGB555>(), A8_, 0xFF, RGB555_, 0x7FFF},
        {"A5_2 mode 6 is 255", ConvertBlitter<A5_2, RGB32>(), A5_2_, 0x07, RGB32_, 0xFFFFFF},
        {"A5_2 mode 2 ors the top bits in", ConvertBlitter<A5_2, RGB32>(), A5_2_, 0xFA, RGB32_, 0xFFFFFF},
        {"A5_2 mode 2, 0x82", ConvertBlitter<A5_2, ARGB32>(), A5_2_, 0x82, ARGB32_, 0x86868686},
        {"A5_2 mode 4 is 0", ConvertBlitter<A5_2, RGB565>(), A5_2_, 0x04, RGB565_, 0},
        {"A5_2 mode 0 is 0", ConvertBlitter<A5_2, RGB555>(), A5_2_, 0xF8, RGB555_, 0},
        {"RGB32 red -> A8", ConvertBlitter<RGB32, A8>(), RGB32_, 0xFF0000, A8_, 63},
        {"RGB32 green -> A8", ConvertBlitter<RGB32, A8>(), RGB32_, 0x00FF00, A8_, 127},
        {"RGB32 white -> A8", ConvertBlitter<RGB32, A8>(), RGB32_, 0xFFFFFF, A8_, 255},
        {"RGB32 -> RGB565 ignores the spare byte", ConvertBlitter<RGB32, RGB565>(), RGB32_, 0xAB0000FF,
         RGB565_, 0x001F},
        {"RGB32 -> RGB555 ignores the spare byte", ConvertBlitter<RGB32, RGB555>(), RGB32_, 0xAB00FF00,
         RGB555_, 0x03E0},
        // An RGB32 texel is opaque: its spare byte never becomes alpha.
        {"RGB32 -> ARGB4444 is opaque", ConvertBlitter<RGB32, ARGB4444>(), RGB32_, 0x12FF8000, ARGB4444_,
         0xFF80},
        {"ARGB32 -> ARGB4444 keeps alpha", ConvertBlitter<ARGB32, ARGB4444>(), ARGB32_, 0x80FF8000, ARGB4444_,
         0x8F80},
    };
    for (const Case& c : akCases)
    {
        EXPECT_EQ(c.uiExpected, OnePixel(c.fnBlit, c.uiSource, c.uiTexel, c.uiTarget, 0x5555, 255))
            << c.pcName;
    }
}

TEST(VrelRotConvert, GlobalAlphaBlendsWithTheTargetsSourceAlphaMix)
{
    // Global alpha 0 keeps the target's pixels as they were, an RGB32 target's spare byte included.
    EXPECT_EQ(0x1234u,
              OnePixel(ConvertBlitter<A8, RGB565>(), Vrel::BM_ALPHA8, 0xFF, Vrel::BM_RGB565, 0x1234, 0));
    EXPECT_EQ(0xAB123456u, OnePixel(ConvertBlitter<ARGB32, RGB32>(), Vrel::BM_ARGB32, 0xFFFFFFFF,
                                    Vrel::BM_RGB32, 0xAB123456, 0));
    // Into ARGB32 the texel's own alpha counts: half opaque red at 254 over opaque black.
    EXPECT_EQ(0xFF7D0000u, OnePixel(ConvertBlitter<ARGB32, ARGB32>(), Vrel::BM_ARGB32, 0x80FF0000,
                                    Vrel::BM_ARGB32, 0xFF000000, 254));
    // Weight 254 on RGB565 is 254/256.
    EXPECT_EQ(0x1000u,
              OnePixel(ConvertBlitter<RGB32, RGB565>(), Vrel::BM_RGB32, 0x180000, Vrel::BM_RGB565, 0, 254));
}

TEST(VrelRotConvert, BilinearSamplesAreMixedInTheSourceFormatBeforeConversion)
{
    // Blue 0 and 255 side by side; the second target pixel samples at 17/256 of a texel. RGB32 mixes with
    // 7-bit weights: 255 * 8 / 128 = 15, blue 1 in RGB565 (a mix of the converted pixels would give 2).
    ExactBitmap kSource(Vrel::BM_RGB32, 2, 2);
    ExactBitmap kTarget(Vrel::BM_RGB565, 20, 4);
    kSource.SetRow(0, {0x000000, 0x0000FF});
    kSource.SetRow(1, {0x000000, 0x0000FF});
    Rot<RGB32, RGB565>::RotBlit_RGB(kSource.get(), kTarget.get(), 2, 2, 0, 0, 0, 0, 0, kBilinear, 7.45f, 1, 0,
                                    0, 255);
    EXPECT_EQ(0u, kTarget.Get(0, 0));
    EXPECT_EQ(1u, kTarget.Get(1, 0));
}

TEST(VrelRotConvert, OneBitTargetsSetBitsAboveHalfBrightness)
{
    struct Case
    {
        Qe_UInt uiTexel;
        bool bSet;
    };
    const Case akCases[] = {{0x7F7F7F, false}, {0x808080, true},   {0xFF8000, false},
                            {0xFF8001, true},  {0xAAFFFFFF, true}, {0x000000, false}};
    for (const Case& c : akCases)
    {
        // Ten pixels from column 5: across a byte boundary of the target's rows.
        ExactBitmap kSource(Vrel::BM_RGB32, 10, 1);
        ExactBitmap kTarget(Vrel::BM_ALPHA1, 24, 2);
        kSource.Fill(c.uiTexel);
        kTarget.Fill(c.bSet ? 0 : 0xFF);
        Rot<RGB32, A1>::RotBlit_RGB(kSource.get(), kTarget.get(), 10, 1, 0, 0, 5, 0, 0, 0, 1, 1, 0, 0, 255);
        const Qe_UInt uiBits = (kTarget.Get(0, 0) << 16) | (kTarget.Get(1, 0) << 8) | kTarget.Get(2, 0);
        EXPECT_EQ(c.bSet ? 0x07FE00u : 0xF801FFu, uiBits) << std::hex << c.uiTexel;
        EXPECT_EQ(c.bSet ? 0u : 0xFFu, kTarget.Get(3, 0)) << "the next row is untouched";
    }
    // Below 255 a single bit has nothing to blend: the target keeps every bit.
    ExactBitmap kSource(Vrel::BM_RGB32, 8, 8);
    ExactBitmap kTarget(Vrel::BM_ALPHA1, 16, 16);
    kSource.Fill(0xFFFFFF);
    kTarget.Scramble(4);
    const std::vector<Qe_UInt> kBefore = kTarget.Pixels();
    Rot<RGB32, A1>::RotBlit_RGB(kSource.get(), kTarget.get(), 8, 8, 0, 0, 8, 8, 0.7f, kBilinear, 1, 1, 0.5f,
                                0.5f, 200);
    EXPECT_EQ(kBefore, kTarget.Pixels());
}
} // namespace
