// Scaled blits in mask colours: one colour mixed in by the mask's coverage, and the two-colour code
// (transparent, outline with a coverage, inside, or outline moved toward inside).
#include "tests/renderer/Vrel_StretchTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vrel_stretch_test;

namespace
{
// Arguments: mask, target, mask width, height, x and y, target width, height, x and y, colour,
// flags and global alpha. The two-colour form takes the inside colour right after the outline
// colour.
typedef void (*OneColourFn)(const Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt,
                            Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_Flag, Qe_UByte);
typedef void (*TwoColourFn)(const Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt,
                            Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Vrel_ColorARGB32, Qe_Flag, Qe_UByte);

// Col and Col2 return the one-colour and the two-colour entry points of Stretch with mask format M
// and target format T.
template <class M, class T>
OneColourFn Col()
{
    return &Stretch<M, T>::StretchBlit_IntCol;
}
template <class M, class T>
TwoColourFn Col2()
{
    return &Stretch<M, T>::StretchBlit_Int2Col;
}

// A row sets exactly one of fnOne and fnTwo and leaves the other null; the test dispatches on
// fnOne.
struct RowCase
{
    const char* pcName;
    OneColourFn fnOne;
    TwoColourFn fnTwo;
    Qe_UInt uiMaskType;
    Qe_UInt uiTargetType;
    std::vector<Qe_UInt> kMask;
    Qe_UInt uiTargetWidth;
    Vrel_ColorARGB32 cCol1; // the colour, or the outline colour
    Vrel_ColorARGB32 cCol2; // the inside colour
    Qe_Flag ulFlags;
    Qe_UByte ubAlpha;
    // Target fill before the blit, visible wherever the coverage is 0 or the code is transparent.
    Qe_UInt uiTargetBefore;
    std::vector<Qe_UInt> kExpected;
};

const Qe_UInt kA8 = Vrel::BM_ALPHA8;
const Qe_UInt kA5_2 = Vrel::BM_ALPHA5_2;
const Qe_UInt kARGB32 = Vrel::BM_ARGB32;
const Qe_UInt kARGB4444 = Vrel::BM_ARGB4444;
const Qe_UInt kRGB565 = Vrel::BM_RGB565;
const Qe_UInt kRGB555 = Vrel::BM_RGB555;

// In "A8 codes into RGB565", codes 0x00, 0x01 and 0x80 leave 0x1234, 0x06 and 0xFF give inside
// blue, 0xFD gives outline red, and 0x7A mixes the two to 0x800F. In "ARGB4444 alpha nibble 8 is
// coverage 136", 8 * 17 = 136 is applied to 0xFFFF. Red becomes 31 * 136 / 255 = 16, green 63 *
// 136 / 255 = 33 and blue 16, which gives 0x8000 + 0x420 + 0x10 = 0x8430.
const RowCase kaRows[] = {
    // One colour.
    {"full coverage into RGB565 is the colour",
     Col<A8, RGB565>(),
     nullptr,
     kA8,
     kRGB565,
     {255},
     1,
     0xF800,
     0,
     0,
     255,
     0,
     {0xF800}},
    {"global alpha 128: weight 128",
     Col<A8, RGB565>(),
     nullptr,
     kA8,
     kRGB565,
     {255},
     1,
     0xFFFF,
     0,
     0,
     128,
     0,
     {0x7BEF}},
    {"global alpha 0 keeps RGB565",
     Col<A8, RGB565>(),
     nullptr,
     kA8,
     kRGB565,
     {255},
     1,
     0xFFFF,
     0,
     0,
     0,
     0x1234,
     {0x1234}},
    {"global alpha 0 keeps RGB555",
     Col<A8, RGB555>(),
     nullptr,
     kA8,
     kRGB555,
     {255},
     1,
     0x7FFF,
     0,
     0,
     0,
     0x1234,
     {0x1234}},
    {"global alpha 0 keeps ARGB32",
     Col<A8, ARGB32>(),
     nullptr,
     kA8,
     kARGB32,
     {255},
     1,
     0xFFFFFFFF,
     0,
     0,
     0,
     0x80123456,
     {0x80123456}},
    {"A5_2 codes as coverage",
     Col<A5_2, ARGB32>(),
     nullptr,
     kA5_2,
     kARGB32,
     {0xFE, 0x7A, 0xFC, 0x02},
     4,
     0xFFFFFFFF,
     0,
     0,
     255,
     0,
     {0xFFFFFFFF, 0x7B797979, 0x00000000, 0x02010101}},
    {"ARGB32 mask texel of alpha 0 draws nothing",
     Col<ARGB32, RGB565>(),
     nullptr,
     kARGB32,
     kRGB565,
     {0x00FFFFFF},
     1,
     0xFFFF,
     0,
     0,
     255,
     0x1234,
     {0x1234}},
    {"ARGB4444 alpha nibble 8 is coverage 136",
     Col<ARGB4444, RGB565>(),
     nullptr,
     kARGB4444,
     kRGB565,
     {0x8000},
     1,
     0xFFFF,
     0,
     0,
     255,
     0,
     {0x8430}},
    {"nearest writes with the plain blend",
     Col<A8, ARGB32>(),
     nullptr,
     kA8,
     kARGB32,
     {255},
     1,
     0x80FFFFFF,
     0,
     0,
     255,
     0xFF000000,
     {0xFFFFFFFF}},
    {"opaque bilinear writes with the colour's alpha",
     Col<A8, ARGB32>(),
     nullptr,
     kA8,
     kARGB32,
     {255, 255},
     1,
     0x80FFFFFF,
     0,
     kBilinear,
     255,
     0xFF000000,
     {0xFF7F7F7F}},
    {"bilinear blended writes with the plain blend",
     Col<A8, ARGB32>(),
     nullptr,
     kA8,
     kARGB32,
     {255, 255},
     1,
     0x80FFFFFF,
     0,
     kBilinear,
     254,
     0xFF000000,
     {0xFFFDFDFD}},
    {"bilinear A8 coverage half way",
     Col<A8, ARGB32>(),
     nullptr,
     kA8,
     kARGB32,
     {0, 255, 0, 255},
     2,
     0xFFFFFFFF,
     0,
     kBilinear,
     255,
     0,
     {0x7F7D7D7D, 0x7F7D7D7D}},
    {"bilinear ARGB4444 coverage is a multiple of 17",
     Col<ARGB4444, RGB565>(),
     nullptr,
     kARGB4444,
     kRGB565,
     {0x0000, 0xF000, 0x0000, 0xF000},
     2,
     0xFFFF,
     0,
     kBilinear,
     255,
     0,
     {0x73AE, 0x73AE}},
    {"colour enters as its low bits",
     Col<A8, A8>(),
     nullptr,
     kA8,
     kA8,
     {255},
     1,
     0xFFFFFF80,
     0,
     0,
     255,
     0,
     {0x80}},

    // Two colours, nearest: outline red, inside blue.
    {"A8 codes into RGB565",
     nullptr,
     Col2<A8, RGB565>(),
     kA8,
     kRGB565,
     {0x00, 0x01, 0x06, 0xFD, 0x7A, 0x80, 0xFF},
     7,
     0xF800,
     0x001F,
     0,
     255,
     0x1234,
     {0x1234, 0x1234, 0x001F, 0xF800, 0x800F, 0x1234, 0x001F}},
    {"A5_2 codes with global alpha 128",
     nullptr,
     Col2<A5_2, ARGB32>(),
     kA5_2,
     kARGB32,
     {0x06, 0xFC, 0x00},
     3,
     0xFFFFFFFF,
     0xFFFFFFFF,
     0,
     128,
     0,
     {0x7F7D7D7D, 0x7F7D7D7D, 0x00000000}},
    // Two colours, bilinear: four codes onto two pixels at fraction byte 0x80; the second block is all 0
    // or 1.
    {"bilinear inside next to nothing",
     nullptr,
     Col2<A8, A8>(),
     kA8,
     kA8,
     {0x06, 0x00, 0x00, 0x01},
     2,
     0x80,
     0xFF,
     kBilinear,
     255,
     0x10,
     {0x47, 0x10}},
    {"bilinear with global alpha",
     nullptr,
     Col2<A8, A8>(),
     kA8,
     kA8,
     {0x06, 0x06, 0x00, 0x01},
     2,
     0x80,
     0xFF,
     kBilinear,
     128,
     0x10,
     {0x86, 0x10}},
};

// Each row builds a one-row mask and target, runs whichever entry point the row sets, and compares
// the target row in hex.
TEST(VrelStretchMask, RowsReproduceTheirPixels)
{
    for (const RowCase& c : kaRows)
    {
        const Qe_UInt S = static_cast<Qe_UInt>(c.kMask.size());
        ExactBitmap kMask(c.uiMaskType, S, 1);
        ExactBitmap kTarget(c.uiTargetType, c.uiTargetWidth, 1);
        kMask.SetRow(0, c.kMask);
        kTarget.Fill(c.uiTargetBefore);
        // Rows of the one-colour form pass only cCol1; the two-colour form also takes cCol2 as the
        // inside colour.
        if (c.fnOne != nullptr)
        {
            c.fnOne(kMask.get(), kTarget.get(), S, 1, 0, 0, c.uiTargetWidth, 1, 0, 0, c.cCol1, c.ulFlags,
                    c.ubAlpha);
        }
        else
        {
            c.fnTwo(kMask.get(), kTarget.get(), S, 1, 0, 0, c.uiTargetWidth, 1, 0, 0, c.cCol1, c.cCol2,
                    c.ulFlags, c.ubAlpha);
        }
        std::vector<std::string> kGot, kWant;
        for (Qe_UInt ui : kTarget.Row(0))
        {
            kGot.push_back(Hex(ui));
        }
        for (Qe_UInt ui : c.kExpected)
        {
            kWant.push_back(Hex(ui));
        }
        EXPECT_EQ(kWant, kGot) << c.pcName;
    }
}

// The decoder of a bilinear block: a block of codes 0 and 1 answers flag 0 and writes nothing else;
// otherwise each code gives its coverage and colour.
TEST(VrelStretchMask, BlockDecoding)
{
    // decodePixel is called directly on one 2 x 2 block of an A8 mask, with outline red and inside
    // blue into RGB565.
    typedef Stretch<A8, RGB565> F;
    Qe_UByte aubMask[2][2] = {{0x01, 0x00}, {0x00, 0x01}};
    ExactBitmap kMask(Vrel::BM_ALPHA8, 2, 2);
    // Outputs start at 9 and flag at 7, so the test can see which outputs the decoder writes.
    Qe_UByte ubAlphas[4] = {9, 9, 9, 9};
    Vrel_PixelRGB565 apx[4] = {9, 9, 9, 9};
    Qe_UByte c[4];
    Qe_UByte flag = 7;
    for (Qe_UInt y = 0; y < 2; ++y)
    {
        for (Qe_UInt x = 0; x < 2; ++x)
        {
            kMask.Set(x, y, aubMask[y][x]);
        }
    }
    // Points at the top-left texel of the block; the decoder is also given the mask bitmap itself.
    Vrel_OffsetA8 kOffset = static_cast<Vrel_OffsetA8>(kMask->GetData());
    F::decodePixel(ubAlphas, apx, c, kOffset, kMask.get(), 0xF800, 0x001F, flag);
    // A block of only codes 0 and 1 sets flag 0 and copies the codes into c, leaving the coverages
    // and colours at 9.
    EXPECT_EQ(0, flag);
    EXPECT_EQ(1, c[0]);
    EXPECT_EQ(1, c[3]);
    EXPECT_EQ(9, ubAlphas[0]);
    EXPECT_EQ(9, apx[0]);

    kMask.Set(0, 0, 0xFC); // outline, L = 255
    kMask.Set(1, 0, 0x06); // inside
    kMask.Set(0, 1, 0x7A); // between, L = 123
    kMask.Set(1, 1, 0x80); // transparent
    F::decodePixel(ubAlphas, apx, c, kOffset, kMask.get(), 0xF800, 0x001F, flag);
    // A mixed block sets flag 2. The outline and inside codes both get coverage 255, and the
    // transparent code gets coverage 0 with colour 0. The between code gets coverage 255 and the
    // red-blue mix 0x800F.
    EXPECT_EQ(2, flag);
    EXPECT_EQ((std::vector<Qe_UInt>{255, 255, 255, 0}),
              (std::vector<Qe_UInt>{ubAlphas[0], ubAlphas[1], ubAlphas[2], ubAlphas[3]}));
    EXPECT_EQ((std::vector<Qe_UInt>{0xF800, 0x001F, 0x800F, 0}),
              (std::vector<Qe_UInt>{apx[0], apx[1], apx[2], apx[3]}));
}
} // namespace
