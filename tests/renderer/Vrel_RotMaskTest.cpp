// Rotated blits in mask colours: the coverage each mask format gives one colour, its scaling by the
// global alpha, and the two-colour codes under nearest and bilinear sampling.
#include "tests/renderer/Vrel_RotTestSupport.h"

#include <gtest/gtest.h>

using namespace vrel_rot_test;

namespace
{
const Qe_UInt kA8 = Vrel::BM_ALPHA8, kA5_2 = Vrel::BM_ALPHA5_2, kARGB32 = Vrel::BM_ARGB32,
              kRGB565 = Vrel::BM_RGB565;

TEST(VrelRotMask, CoverageOfEachMaskFormatWeighsTheColour)
{
    struct Case
    {
        const char* pcName;
        RotBlitter fnBlit;
        Qe_UInt uiMask, uiTexel, uiTarget, uiBefore;
        Qe_UByte ubAlpha;
        Qe_UInt uiExpected;
    };
    // An ARGB32 target that starts transparent shows the weight as its alpha.
    const RotBlitter kA8Argb = ColorBlitter<A8, ARGB32>(0xFF000000);
    const RotBlitter kA52Argb = ColorBlitter<A5_2, ARGB32>(0xFF000000);
    const Case akCases[] = {
        {"full coverage reaches the colour", ColorBlitter<A8, A8>(255), kA8, 255, kA8, 0, 255, 255},
        {"RGB565 reaches the colour exactly", ColorBlitter<A8, RGB565>(0xF800), kA8, 255, kRGB565, 0, 255,
         0xF800},
        {"global alpha 0 leaves the target", kA8Argb, kA8, 255, kARGB32, 0x00123456, 0, 0x00123456},
        {"global alpha 1 draws full coverage with weight 1", kA8Argb, kA8, 255, kARGB32, 0, 1, 0x01000000},
        {"global alpha 1 skips coverage 254", kA8Argb, kA8, 254, kARGB32, 0x00123456, 1, 0x00123456},
        {"global alpha 128 gives full coverage weight 128", kA8Argb, kA8, 255, kARGB32, 0, 128, 0x80000000},
        {"A5_2 inside byte", kA52Argb, kA5_2, 0xFE, kARGB32, 0, 255, 0xFF000000},
        {"A5_2 between byte", kA52Argb, kA5_2, 0x7A, kARGB32, 0, 255, 0x7B000000},
        {"A5_2 outline byte draws nothing", kA52Argb, kA5_2, 0xFC, kARGB32, 0x00123456, 255, 0x00123456},
        {"A5_2 byte 2", kA52Argb, kA5_2, 0x02, kARGB32, 0, 255, 0x02000000},
        {"ARGB32 alpha 0 draws nothing", ColorBlitter<ARGB32, RGB32>(0xFFFFFF), kARGB32, 0x00FFFFFF,
         Vrel::BM_RGB32, 0xAB123456, 255, 0xAB123456},
        {"ARGB32 alpha is the coverage", ColorBlitter<ARGB32, ARGB32>(0xFF000000), kARGB32, 0x40FFFFFF,
         kARGB32, 0, 255, 0x40000000},
    };
    for (const Case& c : akCases)
    {
        EXPECT_EQ(c.uiExpected, OnePixel(c.fnBlit, c.uiMask, c.uiTexel, c.uiTarget, c.uiBefore, c.ubAlpha))
            << c.pcName;
    }
}

TEST(VrelRotMask, TwoColourCodesChooseOutlineInsideOrBetween)
{
    // Outline red, inside blue, written at full weight into RGB565 (which reaches a colour exactly).
    const RotBlitter kBlit = TwoColorBlitter<A8, RGB565>(0xF800, 0x001F);
    struct Case
    {
        const char* pcName;
        Qe_UInt uiCode;
        Qe_UByte ubAlpha;
        Qe_UInt uiExpected;
    };
    const Case akCases[] = {
        {"code 0", 0x00, 255, 0x07E0},
        {"code 1", 0x01, 255, 0x07E0},
        {"mode 0", 0x80, 255, 0x07E0},
        {"inside", 0x06, 255, 0x001F},
        {"A8 255 is an inside code", 0xFF, 255, 0x001F},
        {"outline at level 255", 0xFD, 255, 0xF800},
        {"between at level 123", 0x7A, 255, RGB565::MixLinear(0xF800, 0x001F, 123)},
        // Below 255 the weight is scaled by ubAlpha / 256: 128 * 255 >> 8 = 127.
        {"inside at 128", 0x06, 128, RGB565::MixLinear(0x07E0, 0x001F, 127)},
        {"outline 0xFC at 128", 0xFC, 128, RGB565::MixLinear(0x07E0, 0xF800, 127)},
    };
    for (const Case& c : akCases)
    {
        EXPECT_EQ(c.uiExpected, OnePixel(kBlit, kA8, c.uiCode, kRGB565, 0x07E0, c.ubAlpha)) << c.pcName;
    }
}

TEST(VrelRotMask, BilinearTwoColourBlocksMixCoverageAndColour)
{
    // A 2 x 2 code block with the inside code top left and zeros elsewhere, drawn from y = 5.99999 so
    // that row 5 samples at the block's top: its second pixel samples half-way along the top row.
    ExactBitmap kMask(Vrel::BM_ALPHA8, 2, 2);
    ExactBitmap kTarget(Vrel::BM_ALPHA8, 8, 8);
    kMask.SetRow(0, {0x06, 0});
    kMask.SetRow(1, {0, 0});
    Rot<A8, A8>::RotBlit_Int2Col(kMask.get(), kTarget.get(), 2, 2, 0, 0, 2, 5.99999f, 0x80, 0xFF, 0,
                                 kBilinear, 1, 1, 0, 0, 255);
    EXPECT_EQ(255u, kTarget.Get(2, 5)) << "the inside colour alone, weight 255";
    // Coverage 255 - 128 = 127, colour half-way between the inside colour and 0: 127; 127 * 127 >> 8.
    EXPECT_EQ(63u, kTarget.Get(3, 5));

    // A block of codes 0 and 1 only leaves the pixel.
    kMask.SetRow(0, {1, 0});
    kMask.SetRow(1, {0, 1});
    kTarget.Fill(0x33);
    Rot<A8, A8>::RotBlit_Int2Col(kMask.get(), kTarget.get(), 2, 2, 0, 0, 2, 2, 0x80, 0xFF, 0.3f, kBilinear, 2,
                                 2, 0, 0, 255);
    EXPECT_EQ(std::vector<Qe_UInt>(64, 0x33), kTarget.Pixels());
}
} // namespace
