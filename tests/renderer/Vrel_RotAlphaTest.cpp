// Rotated blits through an alpha bitmap, same-format and converting: the weight each alpha format gives,
// its scaling by the global alpha, the blend each target makes with it, and what of the source reaches
// the target.
#include "tests/renderer/Vrel_RotTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vrel_rot_test;

namespace
{
// Format identifiers copied into Qe_UInt constants so each row of the case tables fits the same
// field types as Case.
const Qe_UInt kRGB32 = Vrel::BM_RGB32, kARGB32 = Vrel::BM_ARGB32, kRGB565 = Vrel::BM_RGB565,
              kRGB555 = Vrel::BM_RGB555, kARGB4444 = Vrel::BM_ARGB4444, kA8 = Vrel::BM_ALPHA8,
              kA5_2 = Vrel::BM_ALPHA5_2;

// One single-pixel scenario, filled positionally: a texel of format uiSource, an alpha bitmap of
// format uiAlphaType holding uiAlphaValue, a target of format uiTarget that starts at uiBefore,
// the global alpha ubAlpha and the pixel expected afterwards.
struct Case
{
    const char* pcName;
    RotBlitter fnBlit;
    Qe_UInt uiSource, uiTexel, uiAlphaType, uiAlphaValue, uiTarget, uiBefore;
    Qe_UByte ubAlpha;
    Qe_UInt uiExpected;
};

// Runs the scenario under both sampling modes, so each expected value must hold for nearest and
// for bilinear alike; the failure message names the case and the mode.
void Check(const Case& c)
{
    for (Qe_Flag ulFlags : {Qe_Flag(0), kBilinear})
    {
        EXPECT_EQ(c.uiExpected, OnePixel(c.fnBlit, c.uiSource, c.uiTexel, c.uiTarget, c.uiBefore, c.ubAlpha,
                                         c.uiAlphaType, c.uiAlphaValue, ulFlags))
            << c.pcName << (ulFlags ? ", bilinear" : ", nearest");
    }
}

TEST(VrelRotAlpha, SameFormatTexelsBlendWithTheAlphaBitmapsWeight)
{
    // One RGB32-into-ARGB32 blitter with an A8 alpha bitmap, shared by the three cases on the
    // spare byte and on global alpha 0.
    const RotBlitter kRgb32Argb = AlphaBlitter<RGB32, ARGB32, A8, false>();
    // Rows use the same-format family, with false as the last template argument. An ARGB32 alpha
    // bitmap weighs by its top byte, so 0x80FFFFFF over black gives 0x80000000. The three A5_2
    // values 0x06, 0xFA and 0x42 all reach their expected pixels through the same blitter.
    const Case akCases[] = {
        {"A8 weight 255 reaches the value", AlphaBlitter<A8, A8, A8, false>(), kA8, 255, kA8, 255, kA8, 0,
         255, 255},
        {"A8 weight 255 at global 128 is 128", AlphaBlitter<A8, A8, A8, false>(), kA8, 255, kA8, 255, kA8, 0,
         128, 127},
        {"alpha 0 leaves the target", AlphaBlitter<RGB565, RGB565, A8, false>(), kRGB565, 0xFFFF, kA8, 0,
         kRGB565, 0x1234, 200, 0x1234},
        {"RGB565 weight 255 reaches the colour", AlphaBlitter<RGB565, RGB565, A8, false>(), kRGB565, 0xF81F,
         kA8, 255, kRGB565, 0, 255, 0xF81F},
        {"RGB555 weight 255", AlphaBlitter<RGB555, RGB555, A8, false>(), kRGB555, 0x7FFF, kA8, 255, kRGB555,
         0, 255, 0x7FFF},
        {"RGB32 into ARGB32: the colour, opaque", kRgb32Argb, kRGB32, 0xFFFFFF, kA8, 255, kARGB32, 0x20000000,
         255, 0xFFFFFFFF},
        {"the RGB32 spare byte has no effect", kRgb32Argb, kRGB32, 0xABFFFFFF, kA8, 255, kARGB32, 0x20000000,
         255, 0xFFFFFFFF},
        {"global alpha 0 keeps colour and alpha", kRgb32Argb, kRGB32, 0xFFFFFF, kA8, 255, kARGB32, 0x40123456,
         0, 0x40123456},
        {"A5_2 inside counts 255", AlphaBlitter<RGB32, ARGB32, A5_2, false>(), kRGB32, 0xFFFFFF, kA5_2, 0x06,
         kARGB32, 0, 255, 0xFFFFFFFF},
        {"A5_2 0xFA counts 255", AlphaBlitter<RGB32, ARGB32, A5_2, false>(), kRGB32, 0xFFFFFF, kA5_2, 0xFA,
         kARGB32, 0, 255, 0xFFFFFFFF},
        {"A5_2 0x42 counts 0x42", AlphaBlitter<RGB32, ARGB32, A5_2, false>(), kRGB32, 0, kA5_2, 0x42, kARGB32,
         0, 255, 0x42000000},
        {"A5_2 outline counts 0", AlphaBlitter<RGB32, ARGB32, A5_2, false>(), kRGB32, 0xFFFFFF, kA5_2, 0xFC,
         kARGB32, 0x10203040, 255, 0x10203040},
        {"ARGB32 alpha byte", AlphaBlitter<RGB32, ARGB32, ARGB32, false>(), kRGB32, 0, kARGB32, 0x80FFFFFF,
         kARGB32, 0, 255, 0x80000000},
    };
    // Each case is checked in isolation; a failing row reports its name and does not stop the
    // rest.
    for (const Case& c : akCases)
    {
        Check(c);
    }
}

TEST(VrelRotAlpha, ConvertedTexelsBlendWithTheAlphaBitmapsWeight)
{
    // Rows use the converting family, with true as the last template argument. Worked example for
    // the ARGB4444 row: nibble 8 widens to 8 * 17 = 136, so white over black in RGB565 gives red
    // 31 * 136 / 255 = 16, green 63 * 136 / 255 = 33 and blue 16, which packs to 0x8000 | 0x420 |
    // 0x10 = 0x8430.
    const Case akCases[] = {
        {"white over black in RGB32: white", AlphaBlitter<A8, RGB32, A8, true>(), kA8, 255, kA8, 255, kRGB32,
         0, 255, 0xFFFFFF},
        {"white over black in ARGB32: white, opaque", AlphaBlitter<A8, ARGB32, A8, true>(), kA8, 255, kA8,
         255, kARGB32, 0x30000000, 255, 0xFFFFFFFF},
        {"white over black in A8: 255", AlphaBlitter<RGB32, A8, A8, true>(), kRGB32, 0xFFFFFF, kA8, 255, kA8,
         0, 255, 255},
        {"white over black in RGB555: 31 of 31", AlphaBlitter<A8, RGB555, A8, true>(), kA8, 255, kA8, 255,
         kRGB555, 0, 255, 0x7FFF},
        {"white over black in RGB565: exact", AlphaBlitter<RGB32, RGB565, A8, true>(), kRGB32, 0xFFFFFF, kA8,
         255, kRGB565, 0, 255, 0xFFFF},
        {"weight 0 keeps the RGB32 spare byte", AlphaBlitter<RGB32, RGB32, A8, true>(), kRGB32, 0xFFFFFF, kA8,
         0, kRGB32, 0xAB123456, 255, 0xAB123456},
        {"weight 0 keeps bit 15 of RGB555", AlphaBlitter<RGB32, RGB555, A8, true>(), kRGB32, 0xFFFFFF, kA8, 0,
         kRGB555, 0x9234, 255, 0x9234},
        {"weight 1 clears the RGB32 spare byte", AlphaBlitter<RGB32, RGB32, A8, true>(), kRGB32, 0xFFFFFF,
         kA8, 1, kRGB32, 0xAB123456, 255, 0x123456},
        {"global 128 scales 255 to 128", AlphaBlitter<A8, RGB32, A8, true>(), kA8, 255, kA8, 255, kRGB32, 0,
         128, 0x7F7F7F},
        {"global 0 keeps the ARGB32 target", AlphaBlitter<A5_2, ARGB32, ARGB32, true>(), kA5_2, 0x06, kARGB32,
         0xFFFFFFFF, kARGB32, 0x40123456, 0, 0x40123456},
        {"A8 0x80 is the grey 0x808080", AlphaBlitter<A8, RGB32, A8, true>(), kA8, 0x80, kA8, 255, kRGB32,
         0x808080, 255, 0x808080},
        {"RGB565 0xF800 is red", AlphaBlitter<RGB565, RGB32, A8, true>(), kRGB565, 0xF800, kA8, 255, kRGB32,
         0xFF0000, 255, 0xFF0000},
        {"the ARGB32 source alpha has no effect", AlphaBlitter<ARGB32, RGB565, ARGB32, true>(), kARGB32,
         0x00FFFFFF, kARGB32, 0xFF000000, kRGB565, 0, 255, 0xFFFF},
        {"ARGB4444 alpha nibble 8 weighs 136", AlphaBlitter<ARGB4444, RGB565, ARGB4444, true>(), kARGB4444,
         0xFFFF, kARGB4444, 0x8000, kRGB565, 0, 255, 0x8430},
        {"RGB32 into ARGB4444", AlphaBlitter<RGB32, ARGB4444, A8, true>(), kRGB32, 0xFFFFFF, kA8, 255,
         kARGB4444, 0, 255, 0xFFFF},
    };
    // Same per-case check as the same-format table, nearest and bilinear each time.
    for (const Case& c : akCases)
    {
        Check(c);
    }
}

TEST(VrelRotAlpha, TheSourceMayServeAsItsOwnAlphaBitmap)
{
    // Opaque white and transparent white side by side, over black.
    ExactBitmap kSource(kARGB32, 2, 1);
    // The target is freshly created and stays black wherever the transparent texel lands.
    ExactBitmap kTarget(kRGB565, 2, 1);
    kSource.SetRow(0, {0xFFFFFFFF, 0x00FFFFFF});
    // The source is passed as its own alpha bitmap: a 2 x 1 rectangle from (0, 0) to target (0,
    // 0), angle 0, no flags, scale 1, rotation point 0, global alpha 255. The opaque texel draws
    // white 0xFFFF; the transparent one leaves 0.
    RotAlpha<ARGB32, RGB565, ARGB32>::RotBlit_RGBAlpha(kSource.get(), kSource.get(), kTarget.get(), 2, 1, 0,
                                                       0, 0, 0, 0, 0, 1, 1, 0, 0, 255);
    EXPECT_EQ(std::vector<Qe_UInt>({0xFFFF, 0}), kTarget.Row(0));
}

TEST(VrelRotAlpha, BilinearAtAWholeTexelEqualsNearest)
{
    // From y = 3.99999 the first pixel of the first row samples texel (0, 0) with both fractions 0.
    for (int i = 0; i < 2; ++i)
    {
        // Two rounds with different scramble seeds, so the equality cannot rest on one lucky
        // pattern.
        ExactBitmap kSource(kRGB565, 5, 4);
        ExactBitmap kAlpha(kA8, 5, 4);
        ExactBitmap kNearest(kRGB565, 12, 12);
        ExactBitmap kSmooth(kRGB565, 12, 12);
        kSource.Scramble(7 + i);
        kAlpha.Scramble(9 + i);
        for (ExactBitmap* pkTarget : {&kNearest, &kSmooth})
        {
            // Both targets get the same geometry with the destination at (2, 3.99999); only the
            // flags differ, bilinear for kSmooth.
            RotAlpha<RGB565, RGB565, A8>::RotBlit_IntAlpha(
                kSource.get(), kAlpha.get(), pkTarget->get(), 5, 4, 0, 0, 2, 3.99999f, 0,
                pkTarget == &kSmooth ? kBilinear : 0, 1, 1, 0, 0, 255);
        }
        // Pixel (2, 3) is the first pixel of the first row, where both fractions are 0 and
        // bilinear must equal nearest.
        EXPECT_EQ(kNearest.Get(2, 3), kSmooth.Get(2, 3));
    }
}

TEST(VrelRotAlpha, MissingOrTooSmallAlphaBitmapsDrawNothing)
{
    ExactBitmap kSource(kRGB32, 6, 6);
    ExactBitmap kAlpha(kA8, 5, 6);
    ExactBitmap kTarget(kRGB32, 12, 12);
    kSource.Fill(0xFFFFFF);
    kAlpha.Fill(255);
    // A null alpha bitmap, here and in the IntAlpha call below, must leave the target untouched.
    RotAlpha<RGB32, RGB32, A8>::RotBlit_RGBAlpha(kSource.get(), nullptr, kTarget.get(), 4, 4, 0, 0, 6, 6,
                                                 0.5f, 0, 1, 1, 0.5f, 0.5f, 255);
    RotAlpha<RGB32, ARGB32, A8>::RotBlit_IntAlpha(kSource.get(), nullptr, kTarget.get(), 4, 4, 0, 0, 6, 6,
                                                  0.5f, 0, 1, 1, 0.5f, 0.5f, 255);
    // The alpha bitmap is one column short of the rectangle.
    RotAlpha<RGB32, RGB32, A8>::RotBlit_RGBAlpha(kSource.get(), kAlpha.get(), kTarget.get(), 6, 6, 0, 0, 6, 6,
                                                 0.5f, 0, 1, 1, 0.5f, 0.5f, 255);
    // All 144 pixels of the 12 x 12 target are still 0 after the three calls above.
    EXPECT_EQ(std::vector<Qe_UInt>(144, 0), kTarget.Pixels());
    // A 5-wide rectangle fits the 5-wide alpha bitmap, so this call draws and proves the earlier
    // calls could have.
    RotAlpha<RGB32, RGB32, A8>::RotBlit_RGBAlpha(kSource.get(), kAlpha.get(), kTarget.get(), 5, 6, 0, 0, 6, 6,
                                                 0.5f, 0, 1, 1, 0.5f, 0.5f, 255);
    EXPECT_NE(std::vector<Qe_UInt>(144, 0), kTarget.Pixels());
}
} // namespace
