// Same-format scaled blits, plain and colour-keyed: exact pixel values of the nearest and bilinear loops,
// with and without a global alpha.
#include "tests/renderer/Vrel_StretchTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vrel_stretch_test;

namespace
{
// Arguments: source, target, source width, height, x and y, target width, height, x and y, flags,
// global alpha and key colour.
typedef void (*CopyFn)(const Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UInt,
                       Qe_Int, Qe_Int, Qe_Flag, Qe_UByte, Vrel_Color);

// The bool template argument of StretchBlit_Int selects the keyed loop. The template keyword is
// needed because StretchBlit_Int is a member template of a dependent type.
template <class A>
CopyFn Int()
{
    return &Stretch<A, A>::template StretchBlit_Int<false>;
}
template <class A>
CopyFn IntKeyed()
{
    return &Stretch<A, A>::template StretchBlit_Int<true>;
}

// One source row of S texels onto one target row of D pixels.
struct RowCase
{
    const char* pcName;
    CopyFn fnBlit;
    // Format shared by the source and the target, since these entry points never convert.
    Qe_UInt uiType;
    std::vector<Qe_UInt> kSource;
    Qe_UInt uiTargetWidth;
    Qe_Flag ulFlags;
    Qe_UByte ubAlpha;
    // Only the keyed entries compare against it; rows of the unkeyed ones pass 0.
    Vrel_Color cKey;
    // Fill value of the target before the blit, which is visible wherever the key or weight 0
    // leaves a pixel.
    Qe_UInt uiTargetBefore;
    std::vector<Qe_UInt> kExpected;
};

// Nearest 10 onto 3 picks texels 0, 3 and 6, that is i * 10 / 3 rounded down. RGB565 white at
// global alpha 128 halves each field: 31 becomes 15, 63 becomes 31, giving 0x7BEF. In "keyed
// nearest blend", texel 0x1234 is the key, so pixel 0 keeps 0, while 0xFFFF blends half way to
// 0x7BEF. In "RGB555 key 0 compares bit 15", 0x8000 differs from key 0 and is copied.
const RowCase kaRows[] = {
    // Nearest copies: whole words, including the ARGB32 alpha and the RGB32 top byte.
    {"ARGB32 nearest copy",
     Int<ARGB32>(),
     Vrel::BM_ARGB32,
     {0x12345678, 0x80FF0000},
     2,
     0,
     255,
     0,
     0,
     {0x12345678, 0x80FF0000}},
    {"RGB32 nearest copy keeps the top byte",
     Int<RGB32>(),
     Vrel::BM_RGB32,
     {0xA1B2C3D4},
     3,
     0,
     255,
     0,
     0,
     {0xA1B2C3D4, 0xA1B2C3D4, 0xA1B2C3D4}},
    {"nearest 2 onto 3",
     Int<RGB565>(),
     Vrel::BM_RGB565,
     {0x1234, 0xABCD},
     3,
     0,
     255,
     0,
     0,
     {0x1234, 0x1234, 0xABCD}},
    {"nearest 3 onto 2",
     Int<RGB555>(),
     Vrel::BM_RGB555,
     {0x1111, 0x2222, 0x3333},
     2,
     0,
     255,
     0,
     0,
     {0x1111, 0x2222}},
    {"nearest 10 onto 3",
     Int<A8>(),
     Vrel::BM_ALPHA8,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     3,
     0,
     255,
     0,
     0,
     {0, 3, 6}},
    // Global alpha: 254 blends (7-bit weight 127 keeps 1/128), 0 keeps the pixel.
    {"RGB32 alpha 254", Int<RGB32>(), Vrel::BM_RGB32, {0x00FFFFFF}, 1, 0, 254, 0, 0, {0x00FDFDFD}},
    {"RGB32 alpha 0 keeps the pixel, top byte included",
     Int<RGB32>(),
     Vrel::BM_RGB32,
     {0x00FFFFFF},
     1,
     0,
     0,
     0,
     0xAB123456,
     {0xAB123456}},
    {"ARGB32 alpha 0 keeps the pixel",
     Int<ARGB32>(),
     Vrel::BM_ARGB32,
     {0xFFFFFFFF},
     1,
     0,
     0,
     0,
     0x80123456,
     {0x80123456}},
    {"ARGB32 alpha 128, opaque over opaque: half way",
     Int<ARGB32>(),
     Vrel::BM_ARGB32,
     {0xFFFFFFFF},
     1,
     0,
     128,
     0,
     0xFF000000,
     {0xFF7F7F7F}},
    {"RGB565 alpha 0 keeps the pixel",
     Int<RGB565>(),
     Vrel::BM_RGB565,
     {0xFFFF},
     1,
     0,
     0,
     0,
     0x1234,
     {0x1234}},
    {"RGB565 alpha 128", Int<RGB565>(), Vrel::BM_RGB565, {0xFFFF}, 1, 0, 128, 0, 0, {0x7BEF}},
    {"RGB555 alpha 0 keeps bit 15", Int<RGB555>(), Vrel::BM_RGB555, {0x0000}, 1, 0, 0, 0, 0xFFFF, {0xFFFF}},
    // Bilinear 1:1 steps by 65535: every sample but the first sits just below the next texel.
    {"A8 bilinear 1:1",
     Int<A8>(),
     Vrel::BM_ALPHA8,
     {0x00, 0x40, 0x80, 0xC0, 0xFF},
     5,
     kBilinear,
     255,
     0,
     0,
     {0x00, 0x3F, 0x7F, 0xBF, 0xFE}},
    {"RGB32 bilinear 1:1",
     Int<RGB32>(),
     Vrel::BM_RGB32,
     {0x000000, 0x404040, 0x808080, 0xC0C0C0, 0xFFFFFF},
     5,
     kBilinear,
     255,
     0,
     0,
     {0x000000, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF, 0xFEFEFE}},
    {"ARGB32 bilinear 1:1",
     Int<ARGB32>(),
     Vrel::BM_ARGB32,
     {0x00000000, 0x40404040, 0x80808080, 0xC0C0C0C0, 0xFFFFFFFF},
     5,
     kBilinear,
     255,
     0,
     0,
     {0x00000000, 0x3F3F3F3F, 0x7F7F7F7F, 0xBFBFBFBF, 0xFEFEFEFE}},
    {"RGB565 bilinear 1:1 (weight 256 at 255)",
     Int<RGB565>(),
     Vrel::BM_RGB565,
     {0x0000, 0x4208, 0x8410, 0xC618, 0xFFFF},
     5,
     kBilinear,
     255,
     0,
     0,
     {0x0000, 0x4208, 0x8410, 0xC618, 0xFFFF}},
    {"RGB555 bilinear 1:1",
     Int<RGB555>(),
     Vrel::BM_RGB555,
     {0x0000, 0x2108, 0x4210, 0x6318, 0x7FFF},
     5,
     kBilinear,
     255,
     0,
     0,
     {0x0000, 0x1CE7, 0x3DEF, 0x5EF7, 0x7BDE}},
    // Bilinear 2 onto 4: fraction bytes 0, 85, 170, 255.
    {"RGB32 bilinear 2 onto 4",
     Int<RGB32>(),
     Vrel::BM_RGB32,
     {0x000000, 0xFFFFFF},
     4,
     kBilinear,
     255,
     0,
     0,
     {0x000000, 0x535353, 0xA9A9A9, 0xFDFDFD}},
    {"RGB565 bilinear 2 onto 4",
     Int<RGB565>(),
     Vrel::BM_RGB565,
     {0x0000, 0xFFFF},
     4,
     kBilinear,
     255,
     0,
     0,
     {0x0000, 0x52AA, 0xAD55, 0xFFFF}},
    {"RGB555 bilinear 2 onto 4",
     Int<RGB555>(),
     Vrel::BM_RGB555,
     {0x0000, 0x7FFF},
     4,
     kBilinear,
     255,
     0,
     0,
     {0x0000, 0x294A, 0x5294, 0x7BDE}},
    // Bilinear at fraction 0 (a one-pixel target) is the first texel exactly; RGB32 loses its top byte.
    {"RGB565 bilinear fraction 0",
     Int<RGB565>(),
     Vrel::BM_RGB565,
     {0x1234, 0xFFFF, 0x0000},
     1,
     kBilinear,
     255,
     0,
     0,
     {0x1234}},
    {"RGB555 bilinear fraction 0",
     Int<RGB555>(),
     Vrel::BM_RGB555,
     {0x1234, 0x7FFF},
     1,
     kBilinear,
     255,
     0,
     0,
     {0x1234}},
    {"ARGB32 bilinear fraction 0",
     Int<ARGB32>(),
     Vrel::BM_ARGB32,
     {0x12345678, 0xFFFFFFFF},
     1,
     kBilinear,
     255,
     0,
     0,
     {0x12345678}},
    {"RGB32 bilinear fraction 0 writes top byte 0",
     Int<RGB32>(),
     Vrel::BM_RGB32,
     {0xAB102030, 0xFFFFFFFF},
     1,
     kBilinear,
     255,
     0,
     0xFFFFFFFF,
     {0x00102030}},
    {"ARGB4444 bilinear fraction 0",
     Int<ARGB4444>(),
     Vrel::BM_ARGB4444,
     {0x8421, 0xFFFF},
     1,
     kBilinear,
     255,
     0,
     0,
     {0x8421}},
    // Keys: the colour part is compared, the alpha or top byte is not.
    {"RGB32 key red",
     IntKeyed<RGB32>(),
     Vrel::BM_RGB32,
     {0x00FF0000, 0x12FF0000, 0xFFFF0000, 0x00FF0001},
     4,
     0,
     255,
     0xFF0000,
     0x77,
     {0x77, 0x77, 0x77, 0x00FF0001}},
    {"ARGB32 key red",
     IntKeyed<ARGB32>(),
     Vrel::BM_ARGB32,
     {0x00FF0000, 0x80FF0000, 0xFFFE0000},
     3,
     0,
     255,
     0xFF0000,
     0x77,
     {0x77, 0x77, 0xFFFE0000}},
    {"a key with a top byte matches nothing",
     IntKeyed<ARGB32>(),
     Vrel::BM_ARGB32,
     {0xFFFF0000},
     1,
     0,
     255,
     0xFFFF0000,
     0x77,
     {0xFFFF0000}},
    {"ARGB4444 key ignores the alpha nibble",
     IntKeyed<ARGB4444>(),
     Vrel::BM_ARGB4444,
     {0x0F00, 0xFF00, 0x0F01},
     3,
     0,
     255,
     0x0F00,
     0x5555,
     {0x5555, 0x5555, 0x0F01}},
    {"RGB555 key 0 compares bit 15",
     IntKeyed<RGB555>(),
     Vrel::BM_RGB555,
     {0x0000, 0x8000},
     2,
     0,
     255,
     0,
     0x1111,
     {0x1111, 0x8000}},
    {"keyed nearest blend",
     IntKeyed<RGB565>(),
     Vrel::BM_RGB565,
     {0x1234, 0xFFFF},
     2,
     0,
     128,
     0x1234,
     0,
     {0x0000, 0x7BEF}},
    // Bilinear 5 onto 8: the samples' texels are 0, 0, 1, 1, 2, 2, 3, 3; every block holding texel 1 (the
    // key) is left out, the first one although texel 1 weighs nothing there.
    {"keyed bilinear leaves every block holding the key",
     IntKeyed<RGB32>(),
     Vrel::BM_RGB32,
     {0x10, 0x123, 0x20, 0x30, 0x40},
     8,
     kBilinear,
     255,
     0x123,
     0x77,
     {0x77, 0x77, 0x77, 0x77, 0x24, 0x2D, 0x36, 0x3F}},
    {"keyed bilinear without the key",
     IntKeyed<RGB32>(),
     Vrel::BM_RGB32,
     {0x000000, 0xFFFFFF},
     4,
     kBilinear,
     255,
     0x123,
     0x77,
     {0x000000, 0x535353, 0xA9A9A9, 0xFDFDFD}},
};

// Each row is one same-format blit of whole rows at (0, 0); the target row must then equal
// kExpected.
TEST(VrelStretchSameFormat, RowsReproduceTheirPixels)
{
    for (const RowCase& c : kaRows)
    {
        // The source width comes from the row's texel count.
        const Qe_UInt S = static_cast<Qe_UInt>(c.kSource.size());
        ExactBitmap kSource(c.uiType, S, 1);
        ExactBitmap kTarget(c.uiType, c.uiTargetWidth, 1);
        kSource.SetRow(0, c.kSource);
        // Pixels left by a key match or by weight 0 keep this fill.
        kTarget.Fill(c.uiTargetBefore);
        c.fnBlit(kSource.get(), kTarget.get(), S, 1, 0, 0, c.uiTargetWidth, 1, 0, 0, c.ulFlags, c.ubAlpha,
                 c.cKey);
        // Here the rows are compared as integer vectors; the row name identifies the failing case.
        EXPECT_EQ(c.kExpected, kTarget.Row(0)) << c.pcName;
    }
}

// A 4 x 4 source with one keyed texel (2, 2) onto 8 x 8.
class VrelStretchKeyedBlock : public ::testing::Test
{
protected:
    // The source is grey with a zero top byte, plus one magenta texel at (2, 2) that matches the
    // key 0xFF00FF. The target is filled with 0x77, so every pixel the key leaves shows as 0x77.
    void SetUp() override
    {
        m_kSource.Fill(0x00808080);
        m_kSource.Set(2, 2, 0x00FF00FF);
        m_kTarget.Fill(0x77);
    }
    // Blits the whole 4 x 4 source onto the whole 8 x 8 target with global alpha 255 and the
    // magenta key; only the flags vary between tests.
    void Blit(Qe_Flag ulFlags)
    {
        Stretch<RGB32, RGB32>::StretchBlit_Int<true>(m_kSource.get(), m_kTarget.get(), 4, 4, 0, 0, 8, 8, 0, 0,
                                                     ulFlags, 255, 0xFF00FF);
    }

    // Members are built by their initialisers before SetUp runs, so SetUp can fill them.
    ExactBitmap m_kSource{Vrel::BM_RGB32, 4, 4};
    ExactBitmap m_kTarget{Vrel::BM_RGB32, 8, 8};
};

TEST_F(VrelStretchKeyedBlock, NearestLeavesThePixelsThatSampleTheKey)
{
    Blit(0);
    for (Qe_UInt y = 0; y < 8; ++y)
    {
        for (Qe_UInt x = 0; x < 8; ++x)
        {
            // Scaling by 2 makes pixel (x, y) sample texel (x / 2, y / 2), so only the 2 x 2 pixel
            // block at x and y from 4 to 5 samples the key.
            const bool bKeyed = x / 2 == 2 && y / 2 == 2;
            EXPECT_EQ(bKeyed ? 0x77u : 0x00808080u, m_kTarget.Get(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(VrelStretchKeyedBlock, BilinearLeavesEveryBlockHoldingTheKey)
{
    // The samples' texels along each axis are 0, 0, 0, 1, 1, 2, 2, 2: blocks at (1 or 2, 1 or 2) hold
    // texel (2, 2).
    Blit(kBilinear);
    for (Qe_UInt y = 0; y < 8; ++y)
    {
        for (Qe_UInt x = 0; x < 8; ++x)
        {
            // By the texel list above, pixels 3 to 7 on each axis start their block at texel 1 or
            // 2. Every such block holds texel 2, so the 5 x 5 square from (3, 3) keeps 0x77.
            const bool bKeyed = x >= 3 && y >= 3;
            EXPECT_EQ(bKeyed ? 0x77u : 0x00808080u, m_kTarget.Get(x, y)) << x << ", " << y;
        }
    }
}

// A 2 x 2 source onto one bilinear pixel samples texel (0, 0) at fraction 0. Its block is all four
// texels, so a key in the bottom-right texel leaves the pixel even though that texel weighs
// nothing.
TEST(VrelStretchSameFormat, KeyInTheBottomRightTexelOfABlockLeavesThePixel)
{
    ExactBitmap kSource(Vrel::BM_RGB565, 2, 2);
    kSource.SetRow(0, {0x1111, 0x2222});
    kSource.SetRow(1, {0x3333, 0x4444});
    ExactBitmap kTarget(Vrel::BM_RGB565, 1, 1);
    kTarget.Fill(0x5555);
    Stretch<RGB565, RGB565>::StretchBlit_Int<true>(kSource.get(), kTarget.get(), 2, 2, 0, 0, 1, 1, 0, 0,
                                                   kBilinear, 255, 0x4444);
    EXPECT_EQ(0x5555u, kTarget.Get(0, 0));
    // Key 0x4445 matches no texel, so the pixel becomes the first texel, 0x1111, exactly.
    Stretch<RGB565, RGB565>::StretchBlit_Int<true>(kSource.get(), kTarget.get(), 2, 2, 0, 0, 1, 1, 0, 0,
                                                   kBilinear, 255, 0x4445);
    EXPECT_EQ(0x1111u, kTarget.Get(0, 0));
}

// The vertical axis walks rows as the horizontal one walks texels: a column scaled by 2 repeats rows.
TEST(VrelStretchSameFormat, RowsStepByTheVerticalStep)
{
    // A 2 x 3 source scaled by 2 on both axes, nearest, with no blend and no key.
    ExactBitmap kSource(Vrel::BM_ALPHA8, 2, 3);
    kSource.SetRow(0, {1, 2});
    kSource.SetRow(1, {3, 4});
    kSource.SetRow(2, {5, 6});
    ExactBitmap kTarget(Vrel::BM_ALPHA8, 4, 6);
    Stretch<A8, A8>::StretchBlit_Int<false>(kSource.get(), kTarget.get(), 2, 3, 0, 0, 4, 6, 0, 0, 0, 255, 0);
    // Target row y holds source row y / 2, each texel repeated twice.
    const std::vector<std::vector<Qe_UInt>> kExpected = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4},
                                                         {3, 3, 4, 4}, {5, 5, 6, 6}, {5, 5, 6, 6}};
    for (Qe_UInt y = 0; y < 6; ++y)
    {
        EXPECT_EQ(kExpected[y], kTarget.Row(y)) << "row " << y;
    }
}
} // namespace
