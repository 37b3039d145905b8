// The JPEG decoder: colour and grey files, every output format, files that end early or are empty.
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoder.h"
#include "resources/decoders/GUIImageDecoderJPG.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/GUIImageDecoderFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using E = CGUICommonEnums;
using fixtures::Bytes;

// Builds iWidth × iHeight × iComponents samples row by row, with the components of a pixel side by
// side, each (x × 40 + y × 25 + c × 70) masked to one byte so values wrap; for example x = 6, y =
// 4, c = 2 gives 480 & 0xFF = 224.
Bytes Gradient(int iWidth, int iHeight, int iComponents)
{
    Bytes k;
    for (int y = 0; y < iHeight; ++y)
    {
        for (int x = 0; x < iWidth; ++x)
        {
            for (int c = 0; c < iComponents; ++c)
            {
                k.push_back(static_cast<Qe_UByte>((x * 40 + y * 25 + c * 70) & 0xFF));
            }
        }
    }
    return k;
}

// libjpeg's own decoding with default settings, as samples of the file's component count.
Bytes Reference(const Bytes& kJpeg)
{
    jpeg_decompress_struct kInfo;
    jpeg_error_mgr kErr;
    kInfo.err = jpeg_std_error(&kErr);
    jpeg_create_decompress(&kInfo);
    jpeg_mem_src(&kInfo, const_cast<unsigned char*>(kJpeg.data()), static_cast<unsigned long>(kJpeg.size()));
    jpeg_read_header(&kInfo, TRUE);
    jpeg_start_decompress(&kInfo);
    // Bytes per output row are width times components, so a grey 7-pixel row is 7 bytes and a
    // colour one is 21.
    const size_t uiPitch = static_cast<size_t>(kInfo.output_width) * kInfo.output_components;
    Bytes kOut(uiPitch * kInfo.output_height);
    // jpeg_read_scanlines advances output_scanline, so each pass writes the next row at its own
    // offset in kOut, and the loop ends once every row has been read.
    while (kInfo.output_scanline < kInfo.output_height)
    {
        JSAMPROW pRow = kOut.data() + kInfo.output_scanline * uiPitch;
        jpeg_read_scanlines(&kInfo, &pRow, 1);
    }
    jpeg_finish_decompress(&kInfo);
    jpeg_destroy_decompress(&kInfo);
    return kOut;
}

// The file bytes are taken by value, so the caller's vector is never handed to the memory file.
bool Load(CGUIImageDecoderJPG& rkDecoder, Bytes kFile, CGUIImageData& rkData)
{
    auto apkFile = fixtures::MemoryFile(kFile);
    return rkDecoder.LoadImg(rkData, apkFile.get());
}

// Each reference pixel through WriteConvertedColor, as the decoder should write it.
Bytes Converted(const Bytes& kSamples, int iComponents, E::ImageType_t eOutput, Qe_UByte ubFiller)
{
    // The pixel count is the sample count over the components; the output size uses the top byte
    // of the format value as bytes per pixel, the same byte passed to WriteConvertedColor below.
    const size_t uiPixels = kSamples.size() / iComponents;
    Bytes kOut(uiPixels * (static_cast<Qe_UInt>(eOutput) >> 24));
    Qe_UInt uiIndex = 0;
    for (size_t i = 0; i < uiPixels; ++i)
    {
        const Qe_UByte* pub = kSamples.data() + i * iComponents;
        // Packs one ARGB_8888 word with the filler as alpha; a grey sample is copied into red,
        // green and blue, so 0x40 with filler 0x90 gives 0x90404040.
        const Qe_UInt uiColor = static_cast<Qe_UInt>(ubFiller) << 24 |
                                (iComponents == 1 ? pub[0] * 0x010101u : pub[0] << 16 | pub[1] << 8 | pub[2]);
        CGUIImageDecoder::WriteConvertedColor(uiColor, E::ARGB_8888, eOutput, kOut.data(), uiIndex,
                                              static_cast<Qe_UByte>(static_cast<Qe_UInt>(eOutput) >> 24), 1);
    }
    return kOut;
}
} // namespace

TEST(CGUIImageDecoderJPGTest, ColourAndGreyFilesInEveryOutputFormat)
{
    // Twelve targets, from one to four bytes per pixel, each checked against both a grey file and
    // a colour file.
    const E::ImageType_t aeOutputs[] = {E::ALPHA_8,   E::RGB_565,   E::BGR_565,   E::ABGR_4444,
                                        E::BGRA_4444, E::RGB_888,   E::BGR_888,   E::ARGB_8888,
                                        E::ABGR_8888, E::RGBA_8888, E::BGRA_8888, E::RGB_8888};
    CGUIImageDecoderJPG kDecoder;
    for (int iComponents : {1, 3})
    {
        // The expectation is built from libjpeg's own decoding of the same file rather than from
        // the gradient, so compression loss does not affect the comparison.
        const Bytes kFile = fixtures::MakeJpeg(7, 5, iComponents, Gradient(7, 5, iComponents));
        const Bytes kSamples = Reference(kFile);
        for (E::ImageType_t eOutput : aeOutputs)
        {
            SCOPED_TRACE(testing::Message() << iComponents << " components, format " << std::hex << eOutput);
            CGUIImageData kData;
            kData.SetImageType(eOutput);
            // JPEG has no alpha, so every four-byte target must take its alpha from this filler,
            // and HasSourceAlpha stays false.
            kData.SetFiller(0x90);
            ASSERT_TRUE(Load(kDecoder, kFile, kData));
            EXPECT_EQ(kData.GetWidth(), 7u);
            EXPECT_EQ(kData.GetHeight(), 5u);
            EXPECT_FALSE(kData.HasSourceAlpha());
            // The whole image is compared: 35 pixels times the target's bytes per pixel.
            EXPECT_EQ(Bytes(kData.GetData(), kData.GetData() + kData.GetImageSize()),
                      Converted(kSamples, iComponents, eOutput, 0x90));
        }
    }
}

TEST(CGUIImageDecoderJPGTest, ImageFormatChoosesByComponents)
{
    CGUIImageDecoderJPG kDecoder;
    CGUIImageData kColour;
    // IMAGE_FORMAT leaves the choice to the decoder: three components give RGB_888 and one gives
    // ALPHA_8.
    kColour.SetImageType(E::IMAGE_FORMAT);
    ASSERT_TRUE(Load(kDecoder, fixtures::MakeJpeg(4, 4, 3, Gradient(4, 4, 3)), kColour));
    EXPECT_EQ(kColour.GetImageType(), E::RGB_888);

    // A grey file is expanded to grey, one byte per pixel equal to the sample.
    const Bytes kGreyFile = fixtures::MakeJpeg(4, 4, 1, Gradient(4, 4, 1));
    CGUIImageData kGrey;
    kGrey.SetImageType(E::IMAGE_FORMAT);
    ASSERT_TRUE(Load(kDecoder, kGreyFile, kGrey));
    EXPECT_EQ(kGrey.GetImageType(), E::ALPHA_8);
    // 16 bytes are 4 × 4 pixels at one byte each.
    EXPECT_EQ(Bytes(kGrey.GetData(), kGrey.GetData() + 16), Reference(kGreyFile));
}

TEST(CGUIImageDecoderJPGTest, AFileThatEndsEarlyIsShownWithAFakeEndMarker)
{
    CTraceRecorder kLog;
    CGUIImageDecoderJPG kDecoder;
    Bytes kFile = fixtures::MakeJpeg(64, 64, 3, Gradient(64, 64, 3), 90);
    // Keeps the first two thirds of the file, so the compressed data stops partway through while
    // the width is still readable.
    kFile.resize(kFile.size() * 2 / 3);
    CGUIImageData kData;
    kData.SetImageType(E::RGB_888);
    // The load still succeeds with a buffer and the full width, and no libjpeg error line is
    // logged for the early end.
    EXPECT_TRUE(Load(kDecoder, kFile, kData));
    EXPECT_EQ(kData.GetWidth(), 64u);
    EXPECT_NE(kData.GetData(), nullptr);
    EXPECT_EQ(kLog.Count("libjpeg error"), 0u);
}

TEST(CGUIImageDecoderJPGTest, EmptyAndDamagedFilesFailAfterTheLibjpegErrorLine)
{
    CTraceRecorder kLog;
    CGUIImageDecoderJPG kDecoder;
    CGUIImageData kData;
    kData.SetImageType(E::RGB_888);
    // A start-of-image marker followed by a lone 0xFF: libjpeg fails on the header, which logs
    // exactly one error line and no other line naming the decoder.
    EXPECT_FALSE(Load(kDecoder, Bytes{0xFF, 0xD8, 0xFF}, kData));
    EXPECT_EQ(kLog.Count("ERROR: GUIImageDecoderJPG_ErrorExit::libjpeg error occured: "), 1u);
    EXPECT_EQ(kLog.Count("GUIImageDecoderJPG"), 1u);

    // A frame of 12-bit samples, which this libjpeg does not decode.
    Bytes kBroken = fixtures::MakeJpeg(8, 8, 3, Gradient(8, 8, 3));
    // Scans for the SOF0 marker from offset 2, past the start-of-image marker; i + 4 stays in
    // range and is the sample-precision byte, which follows the two marker bytes and the two
    // length bytes.
    for (size_t i = 2; i + 4 < kBroken.size(); ++i)
    {
        if (kBroken[i] == 0xFF && kBroken[i + 1] == 0xC0)
        {
            kBroken[i + 4] = 12;
            break;
        }
    }
    CGUIImageData kBrokenData;
    EXPECT_FALSE(Load(kDecoder, kBroken, kBrokenData));
    // This count covers both failures, so the damaged frame adds exactly one more error line.
    EXPECT_EQ(kLog.Count("libjpeg error occured"), 2u);

    // Not a JPEG: false without a word.
    EXPECT_FALSE(Load(kDecoder, Bytes{0xFF, 0xD8, 0x00, 0x00}, kData));
    EXPECT_FALSE(Load(kDecoder, Bytes{}, kData));
    // Still two lines in all, so the two files that are not JPEG fail without logging anything.
    EXPECT_EQ(kLog.Lines().size(), 2u);

    // The decoder is in order again afterwards.
    CGUIImageData kGood;
    // The same decoder is reused after three failures, which checks that no error state carries
    // over.
    EXPECT_TRUE(Load(kDecoder, fixtures::MakeJpeg(8, 8, 3, Gradient(8, 8, 3)), kGood));
}

TEST(CGUIImageDecoderJPGTest, FormatsWithoutConversionAndSecondDecodersAreSafe)
{
    auto apkFirst = std::make_unique<CGUIImageDecoderJPG>();
    CGUIImageDecoderJPG kSecond;
    apkFirst.reset(); // each decoder keeps its own input buffer
    CGUIImageData kData;
    // RGB_565_A8 is refused: the load fails and leaves no pixel buffer.
    kData.SetImageType(E::RGB_565_A8);
    EXPECT_FALSE(Load(kSecond, fixtures::MakeJpeg(4, 4, 3, Gradient(4, 4, 3)), kData));
    EXPECT_EQ(kData.GetData(), nullptr);
    CGUIImageData kBgr;
    // The same decoder then loads a supported format, so the refusal does not block later loads.
    kBgr.SetImageType(E::BGR_888);
    EXPECT_TRUE(Load(kSecond, fixtures::MakeJpeg(4, 4, 3, Gradient(4, 4, 3)), kBgr));
}
