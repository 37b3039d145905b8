// The decoders on their own: each format is recognised by content, reports its size, depth and alpha,
// and writes every pixel of the image into a BM_ARGB32 bitmap.
#include "tests/renderer/codecs/VupoTestFiles.h"

#include "renderer/codecs/Vupo_Decoder.h"
#include "renderer/codecs/Vupo_Png.h"

#include <png.h>

#include <cstdlib>
#include <string>

using namespace vupotest;

namespace
{
// Fixture for the decoder tests. Decode is the shared path for the BMP, TGA and JPEG cases and for
// single tests. The PNG test repeats the same steps inline so it can check the header values
// before Load.
class VupoDecode : public VupoFixture
{
protected:
    // Probes the file, checks the decoder found and decodes into an ARGB32 bitmap of the image's size.
    // Returns the bitmap (the test releases it), or null after a failed check.
    Vrel_Bitmap* Decode(MemFile& rkFile, Vupo::DecoderType eExpected, Vupo_Decoder** ppkDecoder = nullptr)
    {
        // FindDecoder chooses a decoder by probing the file's content. The header is already read
        // at that point, so the width and height used just below come from the file.
        Vupo_Decoder* pkDecoder = Vupo::FindDecoder(rkFile.Get());
        EXPECT_NE(nullptr, pkDecoder);
        // EXPECT_NE does not stop the helper, so this early return keeps it from dereferencing
        // null. Callers then fail on their own ASSERT_NE of the result.
        if (pkDecoder == nullptr)
        {
            return nullptr;
        }
        // A wrong type only records a failure. Decoding still goes ahead, so the pixel checks
        // report as well.
        EXPECT_EQ(eExpected, pkDecoder->GetDecoderType());
        // The target is exactly the image's size and in BM_ARGB32. A smaller target or a 16-bit
        // format is expected to be refused, as the last test in this file checks.
        Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ARGB32, pkDecoder->GetWidth(), pkDecoder->GetHeight());
        const bool bLoaded = pkDecoder->Load(pkBitmap);
        EXPECT_TRUE(bLoaded);
        // When the caller asks for the decoder, it takes over the Release and can still query
        // GetColorBits and HasAlpha after Load. Otherwise the decoder is released here at once.
        if (ppkDecoder != nullptr)
        {
            *ppkDecoder = pkDecoder;
        }
        else
        {
            pkDecoder->Release();
        }
        // A failed load releases the bitmap here. A null return therefore never leaves a bitmap
        // behind, and callers only release bitmaps they got back.
        if (!bLoaded)
        {
            pkBitmap->Release();
            return nullptr;
        }
        return pkBitmap;
    }
};

// ---------------------------------------------------------------------------------------------------------
struct PngCase
{
    // Becomes the test name's suffix through the name lambda, so it must be a valid identifier and
    // unique among the cases.
    const char* pcName;
    PngSpec kSpec;
    // HasAlpha expected straight after FindDecoder, when only the header has been read.
    bool bAlphaAfterInit;
    // HasAlpha expected after Load. It differs from bAlphaAfterInit only in Rgba8AllOpaque: the
    // header announces alpha, but the flag is expected to drop once the pixels are decoded.
    bool bAlphaAfterLoad;
};

// Each row sets a colour type and bit depth. The three trailing flags mark, in turn, the
// transparency cases, the interlaced case and the all-opaque case. Cases with an alpha channel or
// transparency expect alpha before and after Load, apart from Rgba8AllOpaque.
const PngCase cakPngCases[] = {
    {"Palette8", {PNG_COLOR_TYPE_PALETTE, 8, false, false, false}, false, false},
    {"Palette8WithTransparency", {PNG_COLOR_TYPE_PALETTE, 8, true, false, false}, true, true},
    {"Palette2", {PNG_COLOR_TYPE_PALETTE, 2, false, false, false}, false, false},
    {"Grey8", {PNG_COLOR_TYPE_GRAY, 8, false, false, false}, false, false},
    {"Grey4", {PNG_COLOR_TYPE_GRAY, 4, false, false, false}, false, false},
    {"Grey1", {PNG_COLOR_TYPE_GRAY, 1, false, false, false}, false, false},
    {"Grey16", {PNG_COLOR_TYPE_GRAY, 16, false, false, false}, false, false},
    {"Grey8WithTransparency", {PNG_COLOR_TYPE_GRAY, 8, true, false, false}, true, true},
    {"GreyAlpha8", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, false}, true, true},
    {"Rgb8", {PNG_COLOR_TYPE_RGB, 8, false, false, false}, false, false},
    {"Rgb16", {PNG_COLOR_TYPE_RGB, 16, false, false, false}, false, false},
    {"Rgb8WithTransparency", {PNG_COLOR_TYPE_RGB, 8, true, false, false}, true, true},
    {"Rgba8", {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, false}, true, true},
    {"Rgba16", {PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, false}, true, true},
    {"Rgba8AllOpaque", {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, true}, true, false},
    {"Rgba8Interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true, false}, true, true},
};

// Joins the fixture's helpers with a PngCase parameter.
class VupoPngDecode : public VupoDecode, public ::testing::WithParamInterface<PngCase>
{
};

// The decoder is driven by hand here so that the header values can be checked before Load.
TEST_P(VupoPngDecode, DecodesEveryPixelToEightBitBgra)
{
    const PngCase& rkCase = GetParam();
    // Seven pixels never fill whole bytes at 1, 2 or 4 bits (7, 14 or 28 bits). Every row of the
    // sub-byte depths therefore ends in a partly used byte.
    const Qe_UInt uiWidth = 7;
    const Qe_UInt uiHeight = 5;
    MemFile kFile(MakePng(rkCase.kSpec, uiWidth, uiHeight));
    Vupo_Decoder* pkDecoder = Vupo::FindDecoder(kFile.Get());
    ASSERT_NE(nullptr, pkDecoder);
    EXPECT_EQ(Vupo::DECODERTYPE_PNG, pkDecoder->GetDecoderType());
    EXPECT_EQ(uiWidth, pkDecoder->GetWidth());
    EXPECT_EQ(uiHeight, pkDecoder->GetHeight());
    // Every PNG case expects 8, including the 16-bit and 1-bit ones. GetColorBits reports the
    // depth the decoder delivers, not the file's bit depth.
    EXPECT_EQ(8u, pkDecoder->GetColorBits());
    EXPECT_EQ(rkCase.bAlphaAfterInit, pkDecoder->HasAlpha());

    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ARGB32, uiWidth, uiHeight);
    // The alpha flag is asked again after Load because Load is expected to change it for the
    // all-opaque case.
    ASSERT_TRUE(pkDecoder->Load(pkBitmap));
    EXPECT_EQ(rkCase.bAlphaAfterLoad, pkDecoder->HasAlpha());
    // The decoder can go before the pixel loop because the bitmap holds the decoded pixels by
    // itself.
    pkDecoder->Release();
    for (Qe_UInt y = 0; y < uiHeight; ++y)
    {
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            // PngExpected gives the colour the generator put at (x, y). ARGB packs it with alpha
            // in the top byte, the layout PixelARGB32 reads back.
            const Rgba c = PngExpected(rkCase.kSpec, x, y, uiWidth);
            EXPECT_EQ(ARGB(c.a, c.r, c.g, c.b), PixelARGB32(pkBitmap, x, y)) << "pixel " << x << ", " << y;
        }
    }
    pkBitmap->Release();
}

// The name lambda turns pcName into the suffix, for example
// Formats/VupoPngDecode.DecodesEveryPixelToEightBitBgra/Grey16.
INSTANTIATE_TEST_SUITE_P(Formats, VupoPngDecode, ::testing::ValuesIn(cakPngCases),
                         [](const ::testing::TestParamInfo<PngCase>& rkInfo) { return rkInfo.param.pcName; });

TEST_F(VupoDecode, InitTwiceWithoutReleaseFreesTheFirstFilesState)
{
    // libpng allocates through the tracked heap; libjpeg's own allocations are watched by the leak checker.
    MemFile kPng(MakePng({PNG_COLOR_TYPE_RGB, 8, false, false, false}, 4, 4));
    // Both decoders are taken straight from the table and given Init twice on the same file, with
    // no Release in between. Used memory must be the same after each Init, so the second Init
    // frees what the first held.
    MemFile kJpeg(MakeJpeg({3, false, false}, 16, 16));
    const struct
    {
        MemFile* pkFile;
        Vupo::DecoderType eType;
    } akCases[] = {{&kPng, Vupo::DECODERTYPE_PNG}, {&kJpeg, Vupo::DECODERTYPE_JPEG}};
    for (const auto& rkCase : akCases)
    {
        // apkDecoders is indexed by DecoderType. InitBuildsTheTableOnceAndExitEmptiesIt checks
        // that each slot holds the decoder of its own type.
        Vupo_Decoder* pkDecoder = Vupo::apkDecoders[rkCase.eType];
        // Reset rewinds the file so that each Init reads the header from its first byte.
        ASSERT_TRUE(rkCase.pkFile->Get()->Reset());
        ASSERT_TRUE(pkDecoder->Init(rkCase.pkFile->Get()));
        // This count is taken while the first Init's state is held. If the second Init kept that
        // state as well, the count would rise.
        const size_t uiHeld = Qe_GetUsedMemory();
        ASSERT_TRUE(rkCase.pkFile->Get()->Reset());
        ASSERT_TRUE(pkDecoder->Init(rkCase.pkFile->Get()));
        EXPECT_EQ(uiHeld, Qe_GetUsedMemory());
        pkDecoder->Release();
    }
}

// ---------------------------------------------------------------------------------------------------------
struct JpegCase
{
    // Suffix for the test name, as for PngCase.
    const char* pcName;
    JpegSpec kSpec;
};

// iComponents comes first (1 for grey, 3 for colour). The second flag marks the progressive case
// and the third the subsampled case.
const JpegCase cakJpegCases[] = {
    {"Grey", {1, false, false}},
    {"Colour", {3, false, false}},
    {"ColourSubsampled", {3, false, true}},
    {"ColourProgressive", {3, true, false}},
};

class VupoJpegDecode : public VupoDecode, public ::testing::WithParamInterface<JpegCase>
{
};

TEST_P(VupoJpegDecode, DecodesOpaquePixelsCloseToTheSource)
{
    const JpegSpec& rkSpec = GetParam().kSpec;
    // At 32 pixels the image is a 2 by 2 grid of 16-pixel blocks, each of one flat colour given by
    // JpegBlockColor(x / 16, y / 16).
    const Qe_UInt uiSize = 32;
    MemFile kFile(MakeJpeg(rkSpec, uiSize, uiSize));
    Vupo_Decoder* pkDecoder = nullptr;
    Vrel_Bitmap* pkBitmap = Decode(kFile, Vupo::DECODERTYPE_JPEG, &pkDecoder);
    ASSERT_NE(nullptr, pkBitmap);
    // For JPEG, GetColorBits is expected to report the component count, 1 or 3, not bits per
    // pixel.
    EXPECT_EQ(static_cast<Qe_UInt>(rkSpec.iComponents), pkDecoder->GetColorBits());
    EXPECT_FALSE(pkDecoder->HasAlpha());
    pkDecoder->Release();
    for (Qe_UInt y = 0; y < uiSize; ++y)
    {
        for (Qe_UInt x = 0; x < uiSize; ++x)
        {
            const Qe_UInt uiPixel = PixelARGB32(pkBitmap, x, y);
            // JPEG carries no alpha, so every pixel must be fully opaque. ASSERT stops at the
            // first bad pixel instead of reporting the rest of the image.
            ASSERT_EQ(0xFFu, uiPixel >> 24) << "pixel " << x << ", " << y;
            // Away from the block edges, where chroma upsampling blends neighbouring blocks.
            if (x % 16 < 4 || x % 16 > 11 || y % 16 < 4 || y % 16 > 11)
            {
                continue;
            }
            const Rgba c = JpegBlockColor(x / 16, y / 16, rkSpec.iComponents);
            // A tolerance of 6 per channel allows for the lossy coding.
            EXPECT_NEAR(c.r, (uiPixel >> 16) & 0xFF, 6) << "pixel " << x << ", " << y;
            EXPECT_NEAR(c.g, (uiPixel >> 8) & 0xFF, 6) << "pixel " << x << ", " << y;
            EXPECT_NEAR(c.b, uiPixel & 0xFF, 6) << "pixel " << x << ", " << y;
            // A grey JPEG must expand to equal red, green and blue.
            if (rkSpec.iComponents == 1)
            {
                EXPECT_EQ((uiPixel >> 16) & 0xFF, uiPixel & 0xFF);
                EXPECT_EQ((uiPixel >> 8) & 0xFF, uiPixel & 0xFF);
            }
        }
    }
    pkBitmap->Release();
}

INSTANTIATE_TEST_SUITE_P(Formats, VupoJpegDecode, ::testing::ValuesIn(cakJpegCases),
                         [](const ::testing::TestParamInfo<JpegCase>& rkInfo)
                         { return rkInfo.param.pcName; });

TEST_F(VupoDecode, JpegCutInItsImageDataStillLoadsWithEveryRowWritten)
{
    // Keep the headers and half of the entropy-coded data behind the start-of-scan marker.
    Bytes kJpeg = MakeJpeg({3, false, false}, 32, 32);
    // Scans for the byte pair 0xFF 0xDA that starts the scan.
    size_t uiScan = 0;
    while (uiScan + 1 < kJpeg.size() && !(kJpeg[uiScan] == 0xFF && kJpeg[uiScan + 1] == 0xDA))
    {
        ++uiScan;
    }
    // If no marker was found, the loop ends at the last byte and this check fails.
    ASSERT_LT(uiScan + 1, kJpeg.size());
    // Keeps everything before the marker plus half of what follows it. A marker at 600 in a
    // 1000-byte file keeps 600 + 200 = 800 bytes.
    kJpeg.resize(uiScan + (kJpeg.size() - uiScan) / 2);
    MemFile kFile(kJpeg);
    Vupo_Decoder* pkDecoder = Vupo::FindDecoder(kFile.Get());
    ASSERT_NE(nullptr, pkDecoder);
    EXPECT_EQ(Vupo::DECODERTYPE_JPEG, pkDecoder->GetDecoderType());
    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ARGB32, 32, 32);
    // Zeroing first gives every pixel alpha 0, so the opacity check below catches any row that
    // Load left unwritten.
    Qe_Memset(pkBitmap->GetData(), 0, 32 * 32 * 4);
    // A file cut inside its scan data is still expected to load with success.
    EXPECT_TRUE(pkDecoder->Load(pkBitmap));
    pkDecoder->Release();
    for (Qe_UInt y = 0; y < 32; ++y)
    {
        for (Qe_UInt x = 0; x < 32; ++x)
        {
            ASSERT_EQ(0xFFu, PixelARGB32(pkBitmap, x, y) >> 24) << "pixel " << x << ", " << y;
        }
    }
    pkBitmap->Release();
}

// ---------------------------------------------------------------------------------------------------------
struct BmpCase
{
    // Suffix for the test name.
    const char* pcName;
    BmpSpec kSpec;
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
};

// The BmpSpec fields are bits per pixel, top-down flag, info header size (40 or 124) and colour
// table entries. Widths of 3 and 5 give rows that are not multiples of four bytes, so padding is
// exercised: 3 pixels at 24 bits make 9 bytes, padded to 12.
const BmpCase cakBmpCases[] = {
    {"Bits8BottomUp", {8, false, 40, 256}, 5, 3},
    {"Bits8TopDown", {8, true, 40, 256}, 5, 3},
    {"Bits8ShortColourTable", {8, false, 40, 16}, 5, 3},
    {"Bits8NewestHeader", {8, false, 124, 256}, 5, 3},
    {"Bits16", {16, false, 40, 0}, 3, 2},
    {"Bits24Width3BottomUp", {24, false, 40, 0}, 3, 2},
    {"Bits24Width3TopDown", {24, true, 40, 0}, 3, 2},
    {"Bits32", {32, false, 40, 0}, 3, 4},
    {"Bits32TopDown", {32, true, 40, 0}, 4, 3},
};

class VupoBmpDecode : public VupoDecode, public ::testing::WithParamInterface<BmpCase>
{
};

TEST_P(VupoBmpDecode, DecodesOpaquePixelsInTheRightRows)
{
    const BmpCase& rkCase = GetParam();
    MemFile kFile(MakeBmp(rkCase.kSpec, rkCase.uiWidth, rkCase.uiHeight));
    Vupo_Decoder* pkDecoder = nullptr;
    // Unlike PNG, BMP is expected to report the file's own bit depth.
    Vrel_Bitmap* pkBitmap = Decode(kFile, Vupo::DECODERTYPE_BMP, &pkDecoder);
    ASSERT_NE(nullptr, pkBitmap);
    EXPECT_EQ(rkCase.uiWidth, pkDecoder->GetWidth());
    EXPECT_EQ(rkCase.uiHeight, pkDecoder->GetHeight());
    EXPECT_EQ(rkCase.kSpec.uiBits, pkDecoder->GetColorBits());
    // No BMP case, the 32-bit ones included, is expected to report alpha.
    EXPECT_FALSE(pkDecoder->HasAlpha());
    pkDecoder->Release();
    for (Qe_UInt y = 0; y < rkCase.uiHeight; ++y)
    {
        for (Qe_UInt x = 0; x < rkCase.uiWidth; ++x)
        {
            EXPECT_EQ(BmpExpected(rkCase.kSpec, x, y, rkCase.uiWidth), PixelARGB32(pkBitmap, x, y))
                << "pixel " << x << ", " << y;
        }
    }
    pkBitmap->Release();
}

INSTANTIATE_TEST_SUITE_P(Formats, VupoBmpDecode, ::testing::ValuesIn(cakBmpCases),
                         [](const ::testing::TestParamInfo<BmpCase>& rkInfo) { return rkInfo.param.pcName; });

TEST_F(VupoDecode, Bmp16BitWhiteAndLowestStep)
{
    // Two pixels 0x7FFF and 0x0421 in one bottom-up row padded to 4 bytes.
    Bytes kBmp = MakeBmp({16, false, 40, 0}, 2, 1);
    // Pixel data follows the 14-byte file header and the 40-byte info header, so it starts at
    // offset 54. Each 16-bit pixel is stored low byte first.
    kBmp[54] = 0xFF;
    kBmp[55] = 0x7F;
    kBmp[56] = 0x21;
    kBmp[57] = 0x04;
    MemFile kFile(kBmp);
    Vrel_Bitmap* pkBitmap = Decode(kFile, Vupo::DECODERTYPE_BMP);
    ASSERT_NE(nullptr, pkBitmap);
    // Each pixel holds 5 bits each of red, green and blue. In 0x7FFF every channel is 31, and 31
    // must become 255. In 0x0421 every channel is 1, and 1 must become 0x08. Both fit shifting
    // left by 3 and copying the top 3 bits into the low ones: 248 + 7 = 255 and 8 + 0 = 8.
    EXPECT_EQ(0xFFFFFFFFu, PixelARGB32(pkBitmap, 0, 0));
    EXPECT_EQ(0xFF080808u, PixelARGB32(pkBitmap, 1, 0));
    pkBitmap->Release();
}

// ---------------------------------------------------------------------------------------------------------
struct TgaCase
{
    // Suffix for the test name.
    const char* pcName;
    TgaSpec kSpec;
    Qe_UInt uiWidth;
};

// The TgaSpec fields are image type (2 true-colour, 1 colour-mapped, 3 grey), pixel depth, colour
// map entry size, first map entry and image ID length. The non-zero ID lengths make the decoder
// skip bytes before the pixels.
const TgaCase cakTgaCases[] = {
    {"Bits24Width3", {2, 24, 0, 0, 0}, 3},
    {"Bits32WithImageId", {2, 32, 0, 0, 5}, 4},
    {"Bits8ColourMap24", {1, 8, 24, 0, 0}, 5},
    {"Bits8ColourMap32", {1, 8, 32, 0, 3}, 5},
    {"Bits8ColourMap16FirstEntry3", {1, 8, 16, 3, 0}, 5},
    {"Bits8ColourMap15", {1, 8, 15, 0, 0}, 5},
    {"Bits8Grey", {3, 8, 0, 0, 2}, 5},
};

class VupoTgaDecode : public VupoDecode, public ::testing::WithParamInterface<TgaCase>
{
};

TEST_P(VupoTgaDecode, DecodesOpaquePixelsBottomUp)
{
    const TgaCase& rkCase = GetParam();
    const Qe_UInt uiHeight = 3;
    MemFile kFile(MakeTga(rkCase.kSpec, rkCase.uiWidth, uiHeight));
    Vupo_Decoder* pkDecoder = nullptr;
    Vrel_Bitmap* pkBitmap = Decode(kFile, Vupo::DECODERTYPE_TGA, &pkDecoder);
    ASSERT_NE(nullptr, pkBitmap);
    EXPECT_EQ(rkCase.uiWidth, pkDecoder->GetWidth());
    EXPECT_EQ(uiHeight, pkDecoder->GetHeight());
    // Colour-mapped files are expected to report their 8-bit pixel depth, whatever the map entry
    // size.
    EXPECT_EQ(rkCase.kSpec.ubDepth, pkDecoder->GetColorBits());
    // Even the 32-bit case is expected to report no alpha.
    EXPECT_FALSE(pkDecoder->HasAlpha());
    pkDecoder->Release();
    for (Qe_UInt y = 0; y < uiHeight; ++y)
    {
        for (Qe_UInt x = 0; x < rkCase.uiWidth; ++x)
        {
            EXPECT_EQ(TgaExpected(rkCase.kSpec, x, y, rkCase.uiWidth), PixelARGB32(pkBitmap, x, y))
                << "pixel " << x << ", " << y;
        }
    }
    pkBitmap->Release();
}

INSTANTIATE_TEST_SUITE_P(Formats, VupoTgaDecode, ::testing::ValuesIn(cakTgaCases),
                         [](const ::testing::TestParamInfo<TgaCase>& rkInfo) { return rkInfo.param.pcName; });

// ---------------------------------------------------------------------------------------------------------
// The system's own formats are recognised by their magic and describe themselves; they are attached, not
// decoded, so their Load has nothing to write and fails.
struct OwnCase
{
    const char* pcName;
    // Captureless lambdas convert to this function pointer, which lets the case table stay a
    // constant array.
    Bytes (*pfnMake)();
    Vupo::DecoderType eType;
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    Qe_UInt uiColorBits;
};

// The expected sizes match the pixel bytes given. Raw565 has 3 × 2 pixels at 2 bytes, which is 12.
// Raw8888 has 2 × 2 at 4 bytes, which is 16. Zem with alpha has 12 colour bytes plus 6 alpha
// bytes, which is 18. RLE is expected to report 32 bits even though it is built with 8.
const OwnCase cakOwnCases[] = {
    {"Rle8", [] { return MakeRle(6, 4, 8); }, Vupo::DECODERTYPE_RLE, 6, 4, 32},
    {"Raw565", [] { return MakeRaw(3, 2, 0x2000000, 0, Bytes(12, 0x11)); }, Vupo::DECODERTYPE_RAW, 3, 2, 16},
    {"Raw8888", [] { return MakeRaw(2, 2, 0x4000003, 0, Bytes(16, 0x11)); }, Vupo::DECODERTYPE_RAW, 2, 2, 32},
    {"Zem", [] { return MakeZem(3, 2, true, Bytes(18, 0x22)); }, Vupo::DECODERTYPE_ZEM, 3, 2, 16},
};

class VupoOwnFormats : public VupoDecode, public ::testing::WithParamInterface<OwnCase>
{
};

TEST_P(VupoOwnFormats, AreRecognisedByTheirMagicAndNotDecoded)
{
    const OwnCase& rkCase = GetParam();
    MemFile kFile(rkCase.pfnMake());
    Vupo_Decoder* pkDecoder = Vupo::FindDecoder(kFile.Get());
    ASSERT_NE(nullptr, pkDecoder);
    EXPECT_EQ(rkCase.eType, pkDecoder->GetDecoderType());
    EXPECT_EQ(rkCase.uiWidth, pkDecoder->GetWidth());
    EXPECT_EQ(rkCase.uiHeight, pkDecoder->GetHeight());
    EXPECT_EQ(rkCase.uiColorBits, pkDecoder->GetColorBits());
    EXPECT_FALSE(pkDecoder->HasAlpha());
    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ARGB32, rkCase.uiWidth, rkCase.uiHeight);
    // Load must fail, since these formats are only attached by the front end.
    EXPECT_FALSE(pkDecoder->Load(pkBitmap));
    pkDecoder->Release();
    pkBitmap->Release();
}

INSTANTIATE_TEST_SUITE_P(Formats, VupoOwnFormats, ::testing::ValuesIn(cakOwnCases),
                         [](const ::testing::TestParamInfo<OwnCase>& rkInfo) { return rkInfo.param.pcName; });

// ---------------------------------------------------------------------------------------------------------
TEST_F(VupoDecode, DecoderRefusesATargetSmallerThanTheImageOrNotArgb32)
{
    MemFile kFile(MakePng({PNG_COLOR_TYPE_RGB, 8, false, false, false}, 6, 6));
    Vupo_Decoder* pkDecoder = Vupo::FindDecoder(kFile.Get());
    ASSERT_NE(nullptr, pkDecoder);
    // The target is one row short of the 6 by 6 image, and Load must refuse it.
    Vrel_Bitmap* pkSmall = MakeBitmap(Vrel::BM_ARGB32, 6, 5);
    EXPECT_FALSE(pkDecoder->Load(pkSmall));
    pkSmall->Release();

    MemFile kBmpFile(MakeBmp({24, false, 40, 0}, 6, 6));
    pkDecoder = Vupo::FindDecoder(kBmpFile.Get());
    ASSERT_NE(nullptr, pkDecoder);
    // The size is right, but the 16-bit format is expected to be refused, because the decoders
    // only write BM_ARGB32.
    Vrel_Bitmap* pk565 = MakeBitmap(Vrel::BM_RGB565, 6, 6);
    EXPECT_FALSE(pkDecoder->Load(pk565));
    pkDecoder->Release();
    pk565->Release();
}
} // namespace
