// The PNG decoder: its transformation table per colour type, the formats it refuses, 16-bit and gAMA
// files, the row-size check and damaged files.
#include "base/GUIException.h"
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoderPNG.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/GUIImageDecoderFixtures.h"

#include "base/Qe_Platform.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace
{
using E = CGUICommonEnums;
using fixtures::Bytes;

// One pixel as separate components; alpha is 0xFF for the types without alpha, and Expected reads
// it only when the source has alpha.
struct Pixel
{
    Qe_UByte r, g, b, a;
};

// Two pixels per colour type; grey ones have r = g = b.
const Pixel ckGrey[2] = {{0x40, 0x40, 0x40, 0xFF}, {0xC0, 0xC0, 0xC0, 0xFF}};
const Pixel ckGreyAlpha[2] = {{0x40, 0x40, 0x40, 0x80}, {0xC0, 0xC0, 0xC0, 0x20}};
const Pixel ckColour[2] = {{0x10, 0x20, 0x30, 0xFF}, {0x48, 0x58, 0x68, 0xFF}};
const Pixel ckColourAlpha[2] = {{0x10, 0x20, 0x30, 0x80}, {0x48, 0x58, 0x68, 0x20}};

// Writes a single row, two pixels wide, in the given colour type; any type not named, such as
// RGB_ALPHA, takes four bytes per pixel.
Bytes MakeFile(int iColorType)
{
    fixtures::PngSpec k;
    k.uiWidth = 2;
    k.iColorType = iColorType;
    Bytes kRow;
    for (int i = 0; i < 2; ++i)
    {
        switch (iColorType)
        {
            case PNG_COLOR_TYPE_GRAY:
                kRow.push_back(ckGrey[i].r);
                break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                kRow.insert(kRow.end(), {ckGreyAlpha[i].r, ckGreyAlpha[i].a});
                break;
            case PNG_COLOR_TYPE_RGB:
                kRow.insert(kRow.end(), {ckColour[i].r, ckColour[i].g, ckColour[i].b});
                break;
            case PNG_COLOR_TYPE_PALETTE:
                // Pixel 0 uses palette index 1 and pixel 1 uses index 0, so the palette is written
                // in reverse order.
                kRow.push_back(static_cast<Qe_UByte>(1 - i));
                break;
            default:
                kRow.insert(kRow.end(), {ckColourAlpha[i].r, ckColourAlpha[i].g, ckColourAlpha[i].b, ckColourAlpha[i].a});
                break;
        }
    }
    if (iColorType == PNG_COLOR_TYPE_PALETTE)
    {
        // Entry 0 holds ckColour[1] and entry 1 holds ckColour[0], so the decoded pixels still
        // come out as ckColour[0] then ckColour[1], matching PixelsOf.
        k.kPalette = {ckColour[1].r, ckColour[1].g, ckColour[1].b, ckColour[0].r, ckColour[0].g, ckColour[0].b};
    }
    k.kRows = {kRow};
    return fixtures::MakePng(k);
}

// Returns the pixels that a MakeFile file decodes to; palette files fall through to the default
// and share the colour pair.
const Pixel* PixelsOf(int iColorType)
{
    switch (iColorType)
    {
        case PNG_COLOR_TYPE_GRAY:
            return ckGrey;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return ckGreyAlpha;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return ckColourAlpha;
        default:
            return ckColour;
    }
}

// What a pixel becomes in an output format; sources without alpha get the filler.
Bytes Expected(const Pixel& k, E::ImageType_t eOutput, bool bAlpha, Qe_UByte ubFiller)
{
    // Sources without alpha take the filler, and the others keep their own alpha.
    const Qe_UByte a = bAlpha ? k.a : ubFiller;
    // A 565 word keeps the top 5, 6 and 5 bits; ckColour[0] gives 2 << 11 | 8 << 5 | 6 = 0x1106.
    const Qe_UInt w565 = (k.r >> 3) << 11 | (k.g >> 2) << 5 | (k.b >> 3);
    const Qe_UInt w565bgr = (k.b >> 3) << 11 | (k.g >> 2) << 5 | (k.r >> 3);
    switch (eOutput)
    {
        case E::ALPHA_8:
            // The weights 23434 + 6969 + 2365 sum to 32768, so the shift by 15 gives a weighted
            // average; ckColour[0] gives 974912 >> 15 = 29, and a grey 0x40 stays 0x40.
            return {static_cast<Qe_UByte>((k.g * 23434 + k.r * 6969 + k.b * 2365) >> 15)};
        case E::RGB_565:
            // Low byte first, so 0x1106 is stored as 0x06, 0x11.
            return {static_cast<Qe_UByte>(w565), static_cast<Qe_UByte>(w565 >> 8)};
        case E::BGR_565:
            return {static_cast<Qe_UByte>(w565bgr), static_cast<Qe_UByte>(w565bgr >> 8)};
        case E::RGB_888:
            return {k.r, k.g, k.b};
        case E::BGR_888:
            return {k.b, k.g, k.r};
        case E::ARGB_8888:
            return {a, k.r, k.g, k.b};
        case E::ABGR_8888:
            return {a, k.b, k.g, k.r};
        case E::RGBA_8888:
            return {k.r, k.g, k.b, a};
        // Every other format, BGRA_8888 among them, is written as blue, green, red, alpha.
        default:
            return {k.b, k.g, k.r, a};
    }
}

// Each call creates a new decoder, so no state passes from one load to the next.
bool Load(Bytes kFile, CGUIImageData& rkData)
{
    CGUIImageDecoderPNG kDecoder;
    auto apkFile = fixtures::MemoryFile(kFile);
    return kDecoder.LoadImg(rkData, apkFile.get());
}
} // namespace

TEST(CGUIImageDecoderPNGTest, TransformationTableGivesTheRequestedBytes)
{
    // Nine targets, checked for each of four colour types.
    const E::ImageType_t aeOutputs[] = {E::ALPHA_8,   E::RGB_565,   E::BGR_565,   E::RGB_888,  E::BGR_888,
                                        E::ARGB_8888, E::ABGR_8888, E::RGBA_8888, E::BGRA_8888};
    for (int iColorType : {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_PALETTE, PNG_COLOR_TYPE_RGB_ALPHA})
    {
        const Bytes kFile = MakeFile(iColorType);
        const Pixel* pk = PixelsOf(iColorType);
        // Of these four types, only RGBA carries alpha; grey with alpha has its own test.
        const bool bAlpha = iColorType == PNG_COLOR_TYPE_RGB_ALPHA;
        for (E::ImageType_t eOutput : aeOutputs)
        {
            if (iColorType == PNG_COLOR_TYPE_PALETTE && (eOutput == E::RGB_565 || eOutput == E::BGR_565))
            {
                // Palette files are never asked for the 565 formats, so only the formats the
                // palette table lists are compared.
                continue; // not in the table
            }
            SCOPED_TRACE(testing::Message() << "colour type " << iColorType << ", format " << std::hex << eOutput);
            CGUIImageData kData;
            kData.SetImageType(eOutput);
            // The filler 0x7E appears only in four-byte targets, and only for sources without
            // alpha.
            kData.SetFiller(0x7E);
            ASSERT_TRUE(Load(kFile, kData));
            EXPECT_EQ(kData.HasSourceAlpha(), bAlpha);
            Bytes kExpected = Expected(pk[0], eOutput, bAlpha, 0x7E);
            const Bytes kSecond = Expected(pk[1], eOutput, bAlpha, 0x7E);
            kExpected.insert(kExpected.end(), kSecond.begin(), kSecond.end());
            // The size is asserted first, so a wrong size stops this case before the bytes are
            // compared.
            ASSERT_EQ(kData.GetImageSize(), kExpected.size());
            EXPECT_EQ(Bytes(kData.GetData(), kData.GetData() + kData.GetImageSize()), kExpected);
        }
    }
}

TEST(CGUIImageDecoderPNGTest, GreyWithAlphaUsesTheGreyColumn)
{
    const Bytes kFile = MakeFile(PNG_COLOR_TYPE_GRAY_ALPHA);
    // Grey with alpha is checked in the one-byte target and in two four-byte targets that put
    // alpha last.
    for (E::ImageType_t eOutput : {E::ALPHA_8, E::RGBA_8888, E::BGRA_8888})
    {
        CGUIImageData kData;
        kData.SetImageType(eOutput);
        ASSERT_TRUE(Load(kFile, kData));
        EXPECT_TRUE(kData.HasSourceAlpha());
        // A filler of 0 is never used because the source has alpha; for ALPHA_8 the equal r, g and
        // b give back the grey, for example 0x40.
        Bytes kExpected = Expected(ckGreyAlpha[0], eOutput, true, 0);
        const Bytes kSecond = Expected(ckGreyAlpha[1], eOutput, true, 0);
        kExpected.insert(kExpected.end(), kSecond.begin(), kSecond.end());
        EXPECT_EQ(Bytes(kData.GetData(), kData.GetData() + kData.GetImageSize()), kExpected) << std::hex << eOutput;
    }
}

TEST(CGUIImageDecoderPNGTest, ImageFormatTakesTheFileAsItIs)
{
    CTraceRecorder kLog;
    struct Case
    {
        int iColorType;
        E::ImageType_t eChosen;
        const char* pcError;
    };
    // Grey, RGB and RGBA map to ALPHA_8, RGB_888 and RGBA_8888; palette and grey with alpha have
    // no untransformed format, so the load fails, the type stays IMAGE_FORMAT and one error line
    // is logged.
    const Case akCases[] = {
        {PNG_COLOR_TYPE_GRAY, E::ALPHA_8, nullptr},
        {PNG_COLOR_TYPE_RGB, E::RGB_888, nullptr},
        {PNG_COLOR_TYPE_RGB_ALPHA, E::RGBA_8888, nullptr},
        {PNG_COLOR_TYPE_PALETTE, E::IMAGE_FORMAT,
         "ERROR: CGUIImageDecoderPNG::LoadImg: Unhandled PNG color type PNG_COLOR_TYPE_PALETTE (without "
         "transformation)\n"},
        {PNG_COLOR_TYPE_GRAY_ALPHA, E::IMAGE_FORMAT,
         "ERROR: CGUIImageDecoderPNG::LoadImg: Unhandled PNG color type PNG_COLOR_TYPE_GRAY_ALPHA (without "
         "transformation)\n"},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.iColorType);
        CGUIImageData kData;
        kData.SetImageType(E::IMAGE_FORMAT);
        EXPECT_EQ(Load(MakeFile(rk.iColorType), kData), rk.pcError == nullptr);
        EXPECT_EQ(kData.GetImageType(), rk.eChosen);
        if (rk.pcError != nullptr)
        {
            EXPECT_EQ(kLog.Count(rk.pcError), 1u);
        }
        else
        {
            // bAlpha true does not matter for formats without an alpha byte, and only the first
            // pixel is compared.
            Bytes kExpected = Expected(PixelsOf(rk.iColorType)[0], rk.eChosen, true, 0);
            EXPECT_EQ(Bytes(kData.GetData(), kData.GetData() + kExpected.size()), kExpected);
        }
    }
}

TEST(CGUIImageDecoderPNGTest, AFormatOutsideTheTableThrowsAfterItsErrorLine)
{
    CTraceRecorder kLog;
    // Neither format is in the palette table, so each load throws CGUIException.
    for (E::ImageType_t eOutput : {E::RGB_565, E::ABGR_4444})
    {
        CGUIImageData kData;
        kData.SetImageType(eOutput);
        EXPECT_THROW(Load(MakeFile(PNG_COLOR_TYPE_PALETTE), kData), CGUIException);
    }
    // Two error lines, one per format, and no other line naming the decoder.
    EXPECT_EQ(kLog.Count("ERROR: CGUIImageDecoderPNG::LoadImg: Unknown destination format.\n"), 2u);
    EXPECT_EQ(kLog.Count("GUIImageDecoderPNG"), 2u);
}

TEST(CGUIImageDecoderPNGTest, RowSizeCheck)
{
    CTraceRecorder kLog;
    // Grey with alpha asked for as RGB_888 keeps its alpha: libpng's rows are 4 bytes per pixel.
    CGUIImageData kLonger;
    // The expected row is 2 pixels × 3 bytes = 6, but libpng delivers 2 × 4 = 8, so the load fails
    // with an error line.
    kLonger.SetImageType(E::RGB_888);
    EXPECT_FALSE(Load(MakeFile(PNG_COLOR_TYPE_GRAY_ALPHA), kLonger));
    EXPECT_EQ(kLog.Count("ERROR: CGUIImageDecoderPNG::LoadImg: transformation error: image row size (6 Bytes) is "
                         "not equal to PNG's rowbytes value (8 Bytes).\n"),
              1u);

    // A 1-bit grey image: libpng's rows are shorter; a warning, and the image is decoded.
    fixtures::PngSpec k;
    k.uiWidth = 10;
    k.iColorType = PNG_COLOR_TYPE_GRAY;
    k.iBitDepth = 1;
    // Ten 1-bit pixels pack into ceil(10 / 8) = 2 bytes, while ALPHA_8 expects one byte per pixel,
    // which is 10.
    k.kRows = {Bytes{0xA5, 0xC0}};
    CGUIImageData kShorter;
    kShorter.SetImageType(E::ALPHA_8);
    EXPECT_TRUE(Load(fixtures::MakePng(k), kShorter));
    EXPECT_EQ(kLog.Count("WARNING: CGUIImageDecoderPNG::LoadImg: transformation error: image row size (10 Bytes) is "
                         "not equal to PNG's rowbytes value (2 Bytes).\n"),
              1u);
    // The two packed bytes appear at the start of the buffer as they are, followed by eight zeros,
    // so the rows are not unpacked.
    EXPECT_EQ(Bytes(kShorter.GetData(), kShorter.GetData() + 10), (Bytes{0xA5, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CGUIImageDecoderPNGTest, SixteenBitAndGammaFiles)
{
    fixtures::PngSpec k;
    k.uiWidth = 1;
    k.iColorType = PNG_COLOR_TYPE_RGB;
    k.iBitDepth = 16;
    // The 16-bit samples are 0x12FF, 0x3400 and 0x5680; the expected 0x12, 0x34 and 0x56 are their
    // high bytes, so they are stripped rather than rounded, which would turn 0x12FF into 0x13.
    k.kRows = {Bytes{0x12, 0xFF, 0x34, 0x00, 0x56, 0x80}};
    CGUIImageData kDeep;
    kDeep.SetImageType(E::RGB_888);
    ASSERT_TRUE(Load(fixtures::MakePng(k), kDeep));
    EXPECT_EQ(Bytes(kDeep.GetData(), kDeep.GetData() + 3), (Bytes{0x12, 0x34, 0x56}));

    // A linear file shown on a 2.2 screen: mid grey brightens to 255 x 0.5^(1 / 2.2).
    fixtures::PngSpec kGamma;
    kGamma.iColorType = PNG_COLOR_TYPE_GRAY;
    kGamma.kRows = {Bytes{0x80}};
    // A gAMA value of 1.0 marks the samples as linear.
    kGamma.dGamma = 1.0;
    CGUIImageData kLinear;
    kLinear.SetImageType(E::ALPHA_8);
    ASSERT_TRUE(Load(fixtures::MakePng(kGamma), kLinear));
    // 0x80 is 128 / 255 ≈ 0.502, which maps to about 186.4; the tolerance of 2 absorbs rounding.
    EXPECT_NEAR(kLinear.GetData()[0], 186, 2);
}

TEST(CGUIImageDecoderPNGTest, DamagedFilesFailAfterTheLibpngErrorLine)
{
    CTraceRecorder kLog;
    Bytes kFile = MakeFile(PNG_COLOR_TYPE_RGB);
    // Drops the last 20 bytes, so libpng runs out of data before the image is complete.
    kFile.resize(kFile.size() - 20);
    CGUIImageData kData;
    kData.SetImageType(E::RGB_888);
    EXPECT_FALSE(Load(kFile, kData));
    EXPECT_EQ(kLog.Count("ERROR: CGUIImageDecoderPNG::LoadImg: libPNG error, png_destroy_read_struct() will be called.\n"),
              1u);

    // A width beyond the bound is refused by libpng's limits.
    fixtures::PngSpec kWide;
    kWide.uiWidth = 20000;
    kWide.iColorType = PNG_COLOR_TYPE_GRAY;
    // The rows are complete, so only the width can cause the refusal.
    kWide.kRows = {Bytes(20000, 0x33)};
    // Cleared so that the count below sees only this file's lines.
    kLog.Clear();
    EXPECT_FALSE(Load(fixtures::MakePng(kWide), kData));
    EXPECT_EQ(kLog.Count("libPNG error"), 1u);

    // The first four signature bytes with the other four set to zero, so the signature check
    // fails.
    Bytes kNotPng = {0x89, 'P', 'N', 'G', 0, 0, 0, 0};
    EXPECT_FALSE(Load(kNotPng, kData));
}

namespace
{
// Writes the most significant byte first, as PNG stores lengths and CRCs; 0x7FFFFFF0 gives 7F FF
// FF F0.
void PutBE32(Bytes& rkOut, Qe_UInt v)
{
    for (int i = 3; i >= 0; --i)
    {
        rkOut.push_back(static_cast<Qe_UByte>(v >> (8 * i)));
    }
}

// A 4 x 4 RGBA image, with a chunk inserted behind its IHDR: its length field, its type and the bytes
// given (a whole chunk when they hold the data and its CRC, else a chunk cut off by the end of the file).
Bytes WithChunkAfterHeader(Qe_UInt uiLength, const char* pcType, const Bytes& rkRest)
{
    fixtures::PngSpec k;
    k.uiWidth = 4;
    k.uiHeight = 4;
    k.iColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    k.kRows.assign(4, Bytes(16, 0x5A));
    Bytes kFile = fixtures::MakePng(k);
    Bytes kChunk;
    // The length field is written as given, whatever number of bytes follows it.
    PutBE32(kChunk, uiLength);
    kChunk.insert(kChunk.end(), pcType, pcType + 4);
    kChunk.insert(kChunk.end(), rkRest.begin(), rkRest.end());
    // An 8-byte signature, then IHDR's 4-byte length, 4-byte type, 13 data bytes and 4-byte CRC,
    // so the new chunk starts at offset 33.
    const size_t cuiBehindHeader = 8 + 8 + 13 + 4;
    kFile.insert(kFile.begin() + cuiBehindHeader, kChunk.begin(), kChunk.end());
    return kFile;
}
} // namespace

TEST(CGUIImageDecoderPNGTest, AncillaryChunkBeyondTheChunkLimitEndsTheReadBeforeItsMemory)
{
    // The header of a chunk declaring almost 2 GiB and three of its bytes, behind the image header: 44
    // bytes that would have libpng allocate what the chunk declares if its limit only warned.
    for (const char* pcType : {"tEXt", "zTXt", "iTXt", "sPLT", "eXIf", "iCCP"})
    {
        // 33 bytes + 4 length + 4 type + 3 data = 44, so the resize keeps exactly the cut-off
        // chunk.
        Bytes kFile = WithChunkAfterHeader(0x7FFFFFF0u, pcType, Bytes{'a', 0, 'b'});
        kFile.resize(44);
        // Three requested formats, so the limit is checked whichever output path the decoder sets
        // up.
        for (E::ImageType_t eRequested : {E::IMAGE_FORMAT, E::RGBA_8888, E::RGB_565})
        {
            SCOPED_TRACE(::testing::Message() << pcType << " as " << static_cast<Qe_UInt>(eRequested));
            CGUIImageData kData;
            kData.SetImageType(eRequested);
            // Resets the platform's largest-block record, so the check below covers only this
            // load.
            Qe_ClearUsedMemoryLargestBlock();
            EXPECT_FALSE(Load(kFile, kData));
            EXPECT_EQ(nullptr, kData.GetData());
            // The largest block stays under 1 MiB, nowhere near the declared 0x7FFFFFF0 bytes.
            EXPECT_LT(Qe_GetUsedMemoryLargestBlock(), 1024u * 1024u);
        }
    }
}

TEST(CGUIImageDecoderPNGTest, WholeChunkOverTheChunkLimitEndsTheRead)
{
    // A real text chunk of 2 MiB, CRC and all, is refused as the codecs refuse it, and is never held in
    // memory; the same image with a short text loads.
    for (const Qe_UInt uiLength : {2u * 1024 * 1024, 16u})
    {
        SCOPED_TRACE(uiLength);
        // The chunk data is the keyword 'k', its NUL separator, then 'x' up to uiLength bytes in
        // all.
        Bytes kData = {'k', 0};
        kData.resize(uiLength, 'x');
        Bytes kCrcInput = {'t', 'E', 'X', 't'};
        kCrcInput.insert(kCrcInput.end(), kData.begin(), kData.end());
        // The CRC covers the type and the data as PNG defines it, so the chunk is well formed and
        // only its size decides the outcome.
        PutBE32(kData, static_cast<Qe_UInt>(crc32(0, kCrcInput.data(), static_cast<uInt>(kCrcInput.size()))));
        CGUIImageData kImage;
        kImage.SetImageType(E::RGBA_8888);
        Qe_ClearUsedMemoryLargestBlock();
        // Loading succeeds only for the 16-byte text; the 1024 threshold just separates the two
        // cases.
        EXPECT_EQ(uiLength < 1024, Load(WithChunkAfterHeader(uiLength, "tEXt", kData), kImage));
        // The bound is 64 bytes over 1 MiB, so the 2 MiB chunk data cannot have been held in one
        // block.
        EXPECT_LT(Qe_GetUsedMemoryLargestBlock(), 1024u * 1024u + 64);
    }
}
