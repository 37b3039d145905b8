// Scaled blits through an alpha bitmap, same-format and converting: the weight read from the alpha
// bitmap (A8, A5_2 code, ARGB32 alpha), the global alpha folded in (divided by 255 by the same-format
// form, shifted by 8 by the converting one), and the target's blend.
#include "tests/renderer/Vrel_StretchTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vrel_stretch_test;

namespace
{
// Arguments run as the calls below pass them: source, alpha bitmap, target, source width, height,
// x and y, target width, height, x and y, flags and global alpha.
typedef void (*AlphaFn)(const Vrel_Bitmap*, const Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_Int,
                        Qe_Int, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_Flag, Qe_UByte);

// Same and Conv return the same-format and the converting entry points of StretchAlpha. S is the
// source format, T the target format and M the alpha bitmap format. Both return the one pointer
// type, so rows of either kind share one table.
template <class S, class T, class M>
AlphaFn Same()
{
    return &StretchAlpha<S, T, M>::StretchBlit_IntAlpha;
}
template <class S, class T, class M>
AlphaFn Conv()
{
    return &StretchAlpha<S, T, M>::StretchBlit_RGBAlpha;
}

// One row case: a one-row source, and an alpha bitmap of the same width, scaled onto a one-row
// target.
struct RowCase
{
    const char* pcName;
    AlphaFn fnBlit;
    Qe_UInt uiSourceType;
    Qe_UInt uiAlphaType;
    Qe_UInt uiTargetType;
    // Source texels; their count is the source width, and the alpha bitmap is built with that
    // width too.
    std::vector<Qe_UInt> kSource;
    std::vector<Qe_UInt> kAlpha; // empty: the source is its own alpha bitmap
    // Width of the target row; kExpected is compared with the whole row, so it must hold this many
    // pixels.
    Qe_UInt uiTargetWidth;
    // Passed through unchanged: 0 samples nearest, kBilinear samples two texels per pixel.
    Qe_Flag ulFlags;
    // Global alpha: the same-format form folds it in as weight * alpha / 255, the converting one
    // as (weight * alpha) >> 8.
    Qe_UByte ubAlpha;
    // Every target pixel is filled with this before the blit, so a pixel drawn with weight 0 must
    // come back as this value.
    Qe_UInt uiTargetBefore;
    std::vector<Qe_UInt> kExpected;
};

// Short names for the bitmap type codes keep the table rows compact.
const Qe_UInt kA8 = Vrel::BM_ALPHA8;
const Qe_UInt kA5_2 = Vrel::BM_ALPHA5_2;
const Qe_UInt kRGB32 = Vrel::BM_RGB32;
const Qe_UInt kARGB32 = Vrel::BM_ARGB32;
const Qe_UInt kRGB565 = Vrel::BM_RGB565;
const Qe_UInt kRGB555 = Vrel::BM_RGB555;

// Worked examples. With global alpha 128, RGB565 white gives 0x7BEF: red 31 becomes 15, green 63
// becomes 31 and blue becomes 15. Global alpha 254 keeps weight 254 in the same-format form, since
// 254 * 255 / 255 = 254. The converting form gives 253, since 254 * 255 = 64770 and 64770 >> 8 =
// 253. In the same way, 128 gives 32640 >> 8 = 127. In "nearest enlargement by 2" each alpha texel
// covers two pixels, so weights 255, 255, 128, 128 land over white.
const RowCase kaRows[] = {
    // Same format.
    {"weight 0 keeps the RGB32 pixel, top byte included",
     Same<RGB32, RGB32, A8>(),
     kRGB32,
     kA8,
     kRGB32,
     {0xFFFFFF},
     {0},
     1,
     0,
     255,
     0xAB123456,
     {0xAB123456}},
    {"weight 0 keeps an ARGB32 pixel",
     Same<ARGB32, ARGB32, A8>(),
     kARGB32,
     kA8,
     kARGB32,
     {0xFFFFFFFF},
     {0},
     1,
     0,
     255,
     0x80123456,
     {0x80123456}},
    {"full weight: RGB565 exactly",
     Same<RGB565, RGB565, A8>(),
     kRGB565,
     kA8,
     kRGB565,
     {0x1234},
     {255},
     1,
     0,
     255,
     0xFFFF,
     {0x1234}},
    {"full weight: RGB32 reaches the colour",
     Same<RGB32, RGB32, A8>(),
     kRGB32,
     kA8,
     kRGB32,
     {0xFFFFFF},
     {255},
     1,
     0,
     255,
     0,
     {0xFFFFFF}},
    {"full weight: RGB555 reaches the colour",
     Same<RGB555, RGB555, A8>(),
     kRGB555,
     kA8,
     kRGB555,
     {0x7FFF},
     {255},
     1,
     0,
     255,
     0,
     {0x7FFF}},
    {"full weight: ARGB32 alpha 255",
     Same<ARGB32, ARGB32, A8>(),
     kARGB32,
     kA8,
     kARGB32,
     {0xFFFFFFFF},
     {255},
     1,
     0,
     255,
     0,
     {0xFFFFFFFF}},
    {"A5_2 codes as weights",
     Same<RGB32, RGB32, A5_2>(),
     kRGB32,
     kA5_2,
     kRGB32,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
     {0xFE, 0x04, 0xFA, 0x42},
     4,
     0,
     255,
     0,
     {0xFFFFFF, 0x000000, 0xFFFFFF, 0x414141}},
    {"global alpha 128 divides by 255",
     Same<RGB565, RGB565, A8>(),
     kRGB565,
     kA8,
     kRGB565,
     {0xFFFF},
     {255},
     1,
     0,
     128,
     0,
     {0x7BEF}},
    {"global alpha 254 gives weight 254",
     Same<ARGB32, ARGB32, A8>(),
     kARGB32,
     kA8,
     kARGB32,
     {0xFFFFFFFF},
     {255},
     1,
     0,
     254,
     0,
     {0xFEFDFDFD}},
    {"global alpha 0 gives weight 0",
     Same<RGB565, RGB565, A8>(),
     kRGB565,
     kA8,
     kRGB565,
     {0xFFFF},
     {255},
     1,
     0,
     0,
     0x1234,
     {0x1234}},
    {"a colour texel of alpha 0 still draws",
     Same<ARGB32, ARGB32, A8>(),
     kARGB32,
     kA8,
     kARGB32,
     {0x00FFFFFF},
     {255},
     1,
     0,
     255,
     0,
     {0xFFFFFFFF}},
    {"ARGB32 as its own alpha bitmap",
     Same<ARGB32, ARGB32, ARGB32>(),
     kARGB32,
     kARGB32,
     kARGB32,
     {0x80FF0000},
     {},
     1,
     0,
     255,
     0,
     {0x807F0000}},
    // Bilinear alpha between 0 and 255 (two texels onto four pixels: fraction bytes 0, 85, 170, 255).
    {"bilinear A8 alpha",
     Same<ARGB32, ARGB32, A8>(),
     kARGB32,
     kA8,
     kARGB32,
     {0xFFFFFFFF, 0xFFFFFFFF},
     {0, 255},
     4,
     kBilinear,
     255,
     0,
     {0x00000000, 0x54535353, 0xA9A7A7A7, 0xFEFDFDFD}},
    {"bilinear A5_2 alpha",
     Same<ARGB32, ARGB32, A5_2>(),
     kARGB32,
     kA5_2,
     kARGB32,
     {0xFFFFFFFF, 0xFFFFFFFF},
     {0x00, 0xFE},
     4,
     kBilinear,
     255,
     0,
     {0x00000000, 0x54535353, 0xA9A7A7A7, 0xFEFDFDFD}},
    {"bilinear ARGB32 alpha",
     Same<ARGB32, ARGB32, ARGB32>(),
     kARGB32,
     kARGB32,
     kARGB32,
     {0xFFFFFFFF, 0xFFFFFFFF},
     {0x00FFFFFF, 0xFFFFFFFF},
     4,
     kBilinear,
     255,
     0,
     {0x00000000, 0x53515151, 0xA9A7A7A7, 0xFDFBFBFB}},
    // Four texels onto two pixels: fraction byte 0x80.
    {"bilinear A8 alpha half way",
     Same<RGB32, RGB32, A8>(),
     kRGB32,
     kA8,
     kRGB32,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
     {0, 255, 0, 255},
     2,
     kBilinear,
     255,
     0,
     {0x7D7D7D, 0x7D7D7D}},
    {"bilinear ARGB32 alpha half way",
     Same<RGB32, RGB32, ARGB32>(),
     kRGB32,
     kARGB32,
     kRGB32,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
     {0x00000000, 0xFF000000, 0x00000000, 0xFF000000},
     2,
     kBilinear,
     255,
     0,
     {0x7D7D7D, 0x7D7D7D}},
    {"nearest enlargement by 2",
     Same<RGB32, RGB32, A8>(),
     kRGB32,
     kA8,
     kRGB32,
     {0x000000, 0x000000},
     {255, 128},
     4,
     0,
     255,
     0xFFFFFF,
     {0x000000, 0x000000, 0x7F7F7F, 0x7F7F7F}},

    // Converting.
    {"global alpha 254 gives weight 253",
     Conv<RGB32, ARGB32, A8>(),
     kRGB32,
     kA8,
     kARGB32,
     {0xFFFFFF},
     {255},
     1,
     0,
     254,
     0,
     {0xFDFBFBFB}},
    {"global alpha 128 gives weight 127",
     Conv<RGB32, ARGB32, A8>(),
     kRGB32,
     kA8,
     kARGB32,
     {0xFFFFFF},
     {255},
     1,
     0,
     128,
     0,
     {0x7F7D7D7D}},
    {"weight 0 keeps ARGB32",
     Conv<RGB32, ARGB32, A8>(),
     kRGB32,
     kA8,
     kARGB32,
     {0xFFFFFF},
     {255},
     1,
     0,
     0,
     0x80123456,
     {0x80123456}},
    {"weight 0 keeps RGB565",
     Conv<RGB32, RGB565, A8>(),
     kRGB32,
     kA8,
     kRGB565,
     {0xFFFFFF},
     {0},
     1,
     0,
     255,
     0x1234,
     {0x1234}},
    {"weight 0 keeps RGB555 bit 15",
     Conv<RGB32, RGB555, A8>(),
     kRGB32,
     kA8,
     kRGB555,
     {0xFFFFFF},
     {0},
     1,
     0,
     255,
     0xFFFF,
     {0xFFFF}},
    {"weight 0 keeps the RGB32 top byte",
     Conv<ARGB32, RGB32, A8>(),
     kARGB32,
     kA8,
     kRGB32,
     {0xFFFFFFFF},
     {0},
     1,
     0,
     255,
     0xAB123456,
     {0xAB123456}},
    {"full weight white into ARGB32",
     Conv<RGB32, ARGB32, A8>(),
     kRGB32,
     kA8,
     kARGB32,
     {0xFFFFFF},
     {255},
     1,
     0,
     255,
     0,
     {0xFFFFFFFF}},
    {"full weight white into RGB565",
     Conv<RGB32, RGB565, A8>(),
     kRGB32,
     kA8,
     kRGB565,
     {0xFFFFFF},
     {255},
     1,
     0,
     255,
     0,
     {0xFFFF}},
    {"full weight white into RGB555",
     Conv<RGB32, RGB555, A8>(),
     kRGB32,
     kA8,
     kRGB555,
     {0xFFFFFF},
     {255},
     1,
     0,
     255,
     0,
     {0x7FFF}},
    {"weight 128 white over nothing",
     Conv<RGB32, ARGB32, A8>(),
     kRGB32,
     kA8,
     kARGB32,
     {0xFFFFFF},
     {128},
     1,
     0,
     255,
     0,
     {0x807F7F7F}},
    {"weight 128 white over opaque black",
     Conv<RGB32, ARGB32, A8>(),
     kRGB32,
     kA8,
     kARGB32,
     {0xFFFFFF},
     {128},
     1,
     0,
     255,
     0xFF000000,
     {0xFF7F7F7F}},
    {"A8 source draws grey",
     Conv<A8, ARGB32, A8>(),
     kA8,
     kA8,
     kARGB32,
     {128},
     {255},
     1,
     0,
     255,
     0,
     {0xFF808080}},
    {"A5_2 codes as weights",
     Conv<RGB32, ARGB32, A5_2>(),
     kRGB32,
     kA5_2,
     kARGB32,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
     {0x06, 0xFE, 0xFA, 0x7A, 0x02, 0xF8, 0xFC, 0x01},
     8,
     0,
     255,
     0,
     {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x7B797979, 0x02010101, 0, 0, 0}},
    {"ARGB32 as its own alpha bitmap",
     Conv<ARGB32, RGB32, ARGB32>(),
     kARGB32,
     kARGB32,
     kRGB32,
     {0x80FF0000},
     {},
     1,
     0,
     255,
     0,
     {0x007F0000}},
    {"bilinear fraction 0 takes the first texel and alpha",
     Conv<RGB565, RGB32, A8>(),
     kRGB565,
     kA8,
     kRGB32,
     {0xF800, 0x001F},
     {255, 0},
     1,
     kBilinear,
     255,
     0,
     {0xFF0000}},
};

// Each row builds its bitmaps, runs its blit once over the whole rows and compares the target row
// with kExpected.
TEST(VrelStretchAlpha, RowsReproduceTheirPixels)
{
    for (const RowCase& c : kaRows)
    {
        // S is both the source width and the alpha bitmap width, because the blit receives a
        // single source size for both.
        const Qe_UInt S = static_cast<Qe_UInt>(c.kSource.size());
        ExactBitmap kSource(c.uiSourceType, S, 1);
        ExactBitmap kAlpha(c.uiAlphaType, S, 1);
        ExactBitmap kTarget(c.uiTargetType, c.uiTargetWidth, 1);
        kSource.SetRow(0, c.kSource);
        kAlpha.SetRow(0, c.kAlpha);
        // Filling first makes pixels the blit leaves alone show uiTargetBefore.
        kTarget.Fill(c.uiTargetBefore);
        // When kAlpha is empty, the source itself is passed as the alpha bitmap, and the kAlpha
        // bitmap built above goes unused. For example, 0x80FF0000 weighs itself by its own 0x80
        // and gives 0x807F0000 in the same-format form. Both rectangles start at (0, 0) and span
        // their whole row.
        c.fnBlit(kSource.get(), c.kAlpha.empty() ? kSource.get() : kAlpha.get(), kTarget.get(), S, 1, 0, 0,
                 c.uiTargetWidth, 1, 0, 0, c.ulFlags, c.ubAlpha);
        // The rows are compared as hex strings, so a failure prints readable pixel words.
        std::vector<std::string> kGot, kWant;
        for (Qe_UInt ui : kTarget.Row(0))
        {
            kGot.push_back(Hex(ui));
        }
        for (Qe_UInt ui : c.kExpected)
        {
            kWant.push_back(Hex(ui));
        }
        // The row name tags the failure, because one test runs every row.
        EXPECT_EQ(kWant, kGot) << c.pcName;
    }
}

// The alpha bitmap may have another size than the colour bitmap: it is read at the same texel positions,
// each with its own pitch.
TEST(VrelStretchAlpha, AlphaBitmapOfAnotherSizeIsReadAtTheSameTexels)
{
    // The colour is white with a zero top byte everywhere, so only the alpha bitmap decides what
    // differs between target pixels.
    ExactBitmap kSource(Vrel::BM_RGB32, 3, 3);
    // The alpha bitmap is 5 x 4, larger than the 3 x 3 source, so its rows have their own pitch.
    ExactBitmap kAlpha(Vrel::BM_ALPHA8, 5, 4);
    kSource.Fill(0x00FFFFFF);
    for (Qe_UInt y = 0; y < 4; ++y)
    {
        for (Qe_UInt x = 0; x < 5; ++x)
        {
            // Each alpha texel gets a distinct value; the largest is (3 * 5 + 4) * 10 = 190, which
            // fits in a byte.
            kAlpha.Set(x, y, (y * 5 + x) * 10);
        }
    }
    ExactBitmap kTarget(Vrel::BM_ARGB32, 4, 4);
    // The 2 x 2 source rectangle at (1, 1) is scaled by 2 onto the whole 4 x 4 target, nearest,
    // with global alpha 255.
    Conv<RGB32, ARGB32, A8>()(kSource.get(), kAlpha.get(), kTarget.get(), 2, 2, 1, 1, 4, 4, 0, 0, 0, 255);
    for (Qe_UInt y = 0; y < 4; ++y)
    {
        for (Qe_UInt x = 0; x < 4; ++x)
        {
            // Nearest enlargement by 2 maps target (x, y) to texel (1 + x / 2, 1 + y / 2). For
            // example, target (3, 2) reads alpha texel (2, 2), whose value is 120. The expectation
            // is that the target's top byte equals that alpha texel.
            EXPECT_EQ(kAlpha.Get(1 + x / 2, 1 + y / 2), kTarget.Get(x, y) >> 24) << x << ", " << y;
        }
    }
}
} // namespace
