// The MJPEG video decoder: AVI parsing with its refusals, the frame table, frame decoding into every
// destination format, and damaged frames.
#include "resources/video/GUIVideoData.h"
#include "resources/video/GUIVideoDecoderMJPEG.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/GUIImageDecoderFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using E = CGUICommonEnums;
using fixtures::Bytes;

// A frame of w x h pixels: a colour gradient, or one solid colour.
Bytes GradientFrame(int iWidth, int iHeight, bool bTables = true)
{
    // Pixels are packed RGB, row after row. Red rises across x, green rises down y, and blue stays
    // at 128. For a width of 16, x = 15 gives 15*255/16 = 239, so red never reaches 255.
    Bytes kRgb;
    for (int y = 0; y < iHeight; ++y)
    {
        for (int x = 0; x < iWidth; ++x)
        {
            kRgb.insert(kRgb.end(), {Qe_UByte(x * 255 / iWidth), Qe_UByte(y * 255 / iHeight), Qe_UByte(128)});
        }
    }
    // bTables is passed on to MakeJpeg. The Huffman-table test builds one frame with true and one
    // with false, and expects the second to be the smaller.
    return fixtures::MakeJpeg(iWidth, iHeight, 3, kRgb, 90, bTables);
}

// One RGB triple is repeated w*h times and compressed at quality 100, so the 16-bit test can
// expect exact 565 words for pure blue and pure white.
Bytes SolidFrame(int iWidth, int iHeight, Qe_UByte r, Qe_UByte g, Qe_UByte b)
{
    Bytes kRgb;
    for (int i = 0; i < iWidth * iHeight; ++i)
    {
        kRgb.insert(kRgb.end(), {r, g, b});
    }
    return fixtures::MakeJpeg(iWidth, iHeight, 3, kRgb, 100);
}

// libjpeg's own decoding of a frame into red, green, blue, with the decoder's DCT.
Bytes Reference(const Bytes& kJpeg, int& riWidth, int& riHeight)
{
    // This is a plain libjpeg decompression into packed RGB, and it gives the expected pixels for
    // the decoder's output.
    jpeg_decompress_struct kInfo;
    jpeg_error_mgr kErr;
    kInfo.err = jpeg_std_error(&kErr);
    jpeg_create_decompress(&kInfo);
    jpeg_mem_src(&kInfo, const_cast<unsigned char*>(kJpeg.data()), static_cast<unsigned long>(kJpeg.size()));
    jpeg_read_header(&kInfo, TRUE);
    kInfo.out_color_space = JCS_RGB;
    // The exact byte comparisons in the format tests depend on this side and the decoder using the
    // same IDCT; another method can differ by one in some pixels.
    kInfo.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&kInfo);
    riWidth = static_cast<int>(kInfo.output_width);
    riHeight = static_cast<int>(kInfo.output_height);
    Bytes kOut(static_cast<size_t>(riWidth) * riHeight * 3);
    // Each call reads one scanline. The row pointer comes from output_scanline, which libjpeg
    // advances after every read.
    while (kInfo.output_scanline < kInfo.output_height)
    {
        JSAMPROW pRow = kOut.data() + static_cast<size_t>(kInfo.output_scanline) * riWidth * 3;
        jpeg_read_scanlines(&kInfo, &pRow, 1);
    }
    jpeg_finish_decompress(&kInfo);
    jpeg_destroy_decompress(&kInfo);
    return kOut;
}

// Bundles an AVI file with the data object and decoder that parse it, so tests can parse once and
// then pull single frames out.
struct Video
{
    explicit Video(const fixtures::AviSpec& kSpec) : kFile(fixtures::MakeAvi(kSpec)) {}

    bool Decode(bool bRom = false)
    {
        // ROMFile offers the bytes as constant file data, which the parser keeps in place;
        // MemoryFile leads to a copy that kData owns. ConstantFileDataIsUsedInPlace checks the
        // difference.
        auto apkFile = bRom ? fixtures::ROMFile(kFile) : fixtures::MemoryFile(kFile);
        return kDecoder.Decode(kData, apkFile.get());
    }

    // Decodes frame n into a buffer of the given bytes per pixel, prefilled with 0xEE.
    Bytes Frame(Qe_UInt uiFrame, Qe_UByte ubBPP, E::ImageType_t eFormat)
    {
        // SetBPP and SetDestinationFormat come before DecodeFrame, so each call here decodes with
        // the layout the test asks for.
        kDecoder.SetBPP(ubBPP);
        kDecoder.SetDestinationFormat(eFormat);
        kData.SetCurrentFrame(uiFrame);
        Qe_UInt uiOffset = 0;
        Qe_UInt uiSize = 0;
        // A frame without a table entry yields offset 0 and size 0. DecodeFrame with size 0 leaves
        // the buffer alone, which the missing-frames test relies on.
        kData.GetFrameData(uiOffset, uiSize);
        // Four bytes per pixel covers every format. For 3- or 2-byte formats the tail keeps 0xEE,
        // so a test can see the decoder wrote no further than its format allows.
        Bytes kOut(static_cast<size_t>(kData.GetWidth()) * kData.GetHeight() * 4, 0xEE);
        kDecoder.DecodeFrame(kData.GetData() + uiOffset, uiSize, kOut.data());
        return kOut;
    }

    Bytes kFile;
    CGUIVideoData kData;
    CGUIVideoDecoderMJPEG kDecoder;
};

// A 16 x 8 video of three frames: a gradient, pure blue and pure white. Most tests start from this
// spec and change fields.
fixtures::AviSpec ThreeFrames()
{
    fixtures::AviSpec k;
    k.uiWidth = 16;
    k.uiHeight = 8;
    k.kFrames = {GradientFrame(16, 8), SolidFrame(16, 8, 0, 0, 255), SolidFrame(16, 8, 255, 255, 255)};
    return k;
}
} // namespace

TEST(CGUIVideoDecoderMJPEGTest, ParsesTheHeadersAndFillsTheFrameTable)
{
    fixtures::AviSpec kSpec = ThreeFrames();
    Video kVideo(kSpec);
    ASSERT_TRUE(kVideo.Decode());
    EXPECT_EQ(kVideo.kData.GetWidth(), 16u);
    EXPECT_EQ(kVideo.kData.GetHeight(), 8u);
    // Right after parsing, before any SetBPP call, the test expects 4 bytes per pixel and a frame
    // size of 16*8*4 = 512.
    EXPECT_EQ(kVideo.kData.GetBytePerPixel(), 4);
    EXPECT_EQ(kVideo.kData.GetFrameSize(), 16u * 8 * 4);
    // 40000 microseconds per frame is 25 frames per second.
    EXPECT_EQ(kVideo.kData.GetMicroSecondsPerFrame(), 40000u);
    // With a memory file the data is a copy: its length equals the file's, its pointer differs,
    // and the data object deletes it.
    EXPECT_EQ(kVideo.kData.GetDataLength(), kVideo.kFile.size());
    EXPECT_TRUE(kVideo.kData.GetDeleteDataOnDestruction());
    EXPECT_NE(kVideo.kData.GetData(), kVideo.kFile.data());
    ASSERT_EQ(kVideo.kData.GetNumberOfFrames(), 3u);
    // Each entry must point at exactly the JPEG bytes of its chunk, not at the chunk's id or
    // length.
    for (Qe_UInt i = 0; i < 3; ++i)
    {
        kVideo.kData.SetCurrentFrame(i);
        Qe_UInt uiOffset = 0;
        Qe_UInt uiSize = 0;
        kVideo.kData.GetFrameData(uiOffset, uiSize);
        ASSERT_EQ(uiSize, kSpec.kFrames[i].size());
        EXPECT_EQ(std::memcmp(kVideo.kData.GetData() + uiOffset, kSpec.kFrames[i].data(), uiSize), 0);
    }
    // A frame beyond the table is not selected.
    kVideo.kData.SetCurrentFrame(3);
    // Index 3 is outside a three-entry table, so the earlier selection, 2, stays.
    EXPECT_EQ(kVideo.kData.GetCurrentFrame(), 2u);
}

TEST(CGUIVideoDecoderMJPEGTest, ConstantFileDataIsUsedInPlace)
{
    Video kVideo(ThreeFrames());
    ASSERT_TRUE(kVideo.Decode(true));
    EXPECT_EQ(kVideo.kData.GetData(), kVideo.kFile.data());
    EXPECT_FALSE(kVideo.kData.GetDeleteDataOnDestruction());
}

TEST(CGUIVideoDecoderMJPEGTest, ChunksBetweenAndAroundFramesAreSteppedOver)
{
    fixtures::AviSpec kSpec = ThreeFrames();
    kSpec.uiOddFillerSize = 5; // a pad byte follows it
    kSpec.bRecordList = true;
    kSpec.bAudioChunkBetween = true;
    kSpec.kFrames[0].push_back(0xD9); // odd frame length: a pad byte follows the frame
    Video kVideo(kSpec);
    ASSERT_TRUE(kVideo.Decode());
    // The parser must step over the odd filler with its pad byte, the record list, the audio chunk
    // and the pad after frame 0; only then do all three sizes come out exact.
    ASSERT_EQ(kVideo.kData.GetNumberOfFrames(), 3u);
    for (Qe_UInt i = 0; i < 3; ++i)
    {
        kVideo.kData.SetCurrentFrame(i);
        Qe_UInt uiOffset = 0;
        Qe_UInt uiSize = 0;
        kVideo.kData.GetFrameData(uiOffset, uiSize);
        EXPECT_EQ(uiSize, kSpec.kFrames[i].size()) << i;
    }
}

TEST(CGUIVideoDecoderMJPEGTest, MissingFramesStayEmptyAndDecodeNothing)
{
    fixtures::AviSpec kSpec = ThreeFrames();
    // The header claims five frames but only three chunks exist. The table takes the claimed
    // count, and entries 3 and 4 stay empty.
    kSpec.uiTotalFrames = 5;
    Video kVideo(kSpec);
    ASSERT_TRUE(kVideo.Decode());
    ASSERT_EQ(kVideo.kData.GetNumberOfFrames(), 5u);
    kVideo.kData.SetCurrentFrame(4);
    Qe_UInt uiOffset = 1;
    Qe_UInt uiSize = 1;
    kVideo.kData.GetFrameData(uiOffset, uiSize);
    EXPECT_EQ(uiOffset, 0u);
    EXPECT_EQ(uiSize, 0u);
    // Decoding a missing frame writes nothing, so all 512 bytes keep their 0xEE fill.
    EXPECT_EQ(kVideo.Frame(4, 4, E::BGRA_8888), Bytes(16 * 8 * 4, 0xEE));
}

TEST(CGUIVideoDecoderMJPEGTest, AFrameCountBeyondWhatTheListHoldsIsNotBelieved)
{
    fixtures::AviSpec kSpec = ThreeFrames();
    kSpec.uiTotalFrames = 0xFFFFFFF0;
    Video kVideo(kSpec);
    ASSERT_TRUE(kVideo.Decode());
    // Each RIFF chunk needs at least an 8-byte id and length, so no list can hold more frames than
    // a file-size/8 bound. The test accepts any count between that bound and the three real
    // frames.
    EXPECT_LT(kVideo.kData.GetNumberOfFrames(), kVideo.kFile.size() / 8);
    EXPECT_GE(kVideo.kData.GetNumberOfFrames(), 3u);
}

TEST(CGUIVideoDecoderMJPEGTest, AMoviListTooShortForItsOwnTypeHoldsNoFrames)
{
    // The list's end then lies before its first chunk; the frame count must not wrap around.
    fixtures::AviSpec kSpec = ThreeFrames();
    kSpec.uiTotalFrames = 0xFFFFFFF0;
    Bytes kFile = fixtures::MakeAvi(kSpec);
    const size_t uiMovi = 164; // "LIST" of the "movi" list behind the fixed headers
    ASSERT_EQ(kFile[uiMovi + 8], 'm');
    // The list length becomes 2, shorter than the 4-byte "movi" type it must contain.
    fixtures::Set32(kFile, uiMovi + 4, 2);
    auto apkFile = fixtures::MemoryFile(kFile);
    CGUIVideoData kData;
    CGUIVideoDecoderMJPEG kDecoder;
    ASSERT_TRUE(kDecoder.Decode(kData, apkFile.get()));
    // Despite the claimed 0xFFFFFFF0, zero frames shows the count comes from the list's real span.
    EXPECT_EQ(kData.GetNumberOfFrames(), 0u);
}

TEST(CGUIVideoDecoderMJPEGTest, AFrameEndingAtTheEndOfTheDataIsNotRecorded)
{
    fixtures::AviSpec kSpec = ThreeFrames();
    Bytes kFile = fixtures::MakeAvi(kSpec);
    // Cut the index chunk away: the last frame chunk now ends exactly at the end of the data.
    kFile.resize(kFile.size() - 24 - (kSpec.kFrames[2].size() & 1));
    auto apkFile = fixtures::MemoryFile(kFile);
    CGUIVideoData kData;
    CGUIVideoDecoderMJPEG kDecoder;
    ASSERT_TRUE(kDecoder.Decode(kData, apkFile.get()));
    kData.SetCurrentFrame(2);
    Qe_UInt uiOffset = 0;
    Qe_UInt uiSize = 0;
    kData.GetFrameData(uiOffset, uiSize);
    EXPECT_EQ(uiSize, 0u);
    kData.SetCurrentFrame(1);
    kData.GetFrameData(uiOffset, uiSize);
    // Only the last frame is dropped; frame 1 keeps its full size.
    EXPECT_EQ(uiSize, kSpec.kFrames[1].size());
}

TEST(CGUIVideoDecoderMJPEGTest, StructuralRefusalsSayWhatWasMissing)
{
    // Each case pairs the one debug line expected with a function that damages a fresh ThreeFrames
    // file.
    struct Case
    {
        const char* pcMessage;
        void (*pfMangle)(Bytes&);
    };
    // Offsets are positions in the fixed layout MakeAvi writes. The frame-size cases change the
    // value at 64, at 68, or both to 4096. The truncations to 3, 114 and 170 bytes check that a
    // short file fails with the listed message.
    const Case akCases[] = {
        {"SetData: RIFF header not found\n", [](Bytes& r) { r[0] = 'X'; }},
        {"SetData: AVI header not found\n", [](Bytes& r) { r[11] = 'X'; }},
        {"SetData: AVI LIST not found\n", [](Bytes& r) { r[12] = 'X'; }},
        {"SetData: hdrl not found\n", [](Bytes& r) { r[20] = 'X'; }},
        {"SetData: avih not found\n", [](Bytes& r) { r[24] = 'X'; }},
        {"SetData: AVI LIST2 not found\n", [](Bytes& r) { r[88] = 'X'; }},
        {"SetData: strl not found\n", [](Bytes& r) { r[96] = 'X'; }},
        {"SetData: strh not found\n", [](Bytes& r) { r[100] = 'X'; }},
        {"SetData: vids not found\n", [](Bytes& r) { r[108] = 'X'; }},
        {"SetData: no MJPEG-content found\n", [](Bytes& r) { r[112] = 'X'; }},
        {"SetData: invalid length of file\n", [](Bytes& r) { fixtures::Set32(r, 16, 0x7FFFFFF0); }},
        {"SetData: invalid length of file\n", [](Bytes& r) { r.resize(170); }},
        {"SetData: invalid frame size\n", [](Bytes& r) { fixtures::Set32(r, 64, 0x10000000); }},
        {"SetData: invalid frame size\n", [](Bytes& r) { fixtures::Set32(r, 68, 0); }},
        {"SetData: invalid frame size\n", [](Bytes& r) { fixtures::Set32(r, 64, 4096); fixtures::Set32(r, 68, 4096); }},
        {"SetData: RIFF header not found\n", [](Bytes& r) { r.resize(3); }},
        {"SetData: no MJPEG-content found\n", [](Bytes& r) { r.resize(114); }},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcMessage);
        Bytes kFile = fixtures::MakeAvi(ThreeFrames());
        rk.pfMangle(kFile);
        // A recorder is made per case, so Lines() holds only this case's output, with the "DEBUG:
        // " prefix.
        CTraceRecorder kLog;
        auto apkFile = fixtures::MemoryFile(kFile);
        CGUIVideoData kData;
        CGUIVideoDecoderMJPEG kDecoder;
        EXPECT_FALSE(kDecoder.Decode(kData, apkFile.get()));
        EXPECT_EQ(kLog.Lines(), std::vector<std::string>{std::string("DEBUG: ") + rk.pcMessage});
        EXPECT_EQ(kData.GetNumberOfFrames(), 0u);
        // Even after a refusal the data object still holds a buffer, while its frame table stays
        // empty.
        EXPECT_NE(kData.GetData(), nullptr);
        // Without a successful parse no frame is decoded.
        Bytes kOut(64, 0xEE);
        // The whole file is passed in as a frame. Since no parse succeeded, the output must keep
        // its fill.
        kDecoder.DecodeFrame(kFile.data(), static_cast<Qe_UInt>(kFile.size()), kOut.data());
        EXPECT_EQ(kOut, Bytes(64, 0xEE));
    }
}

TEST(CGUIVideoDecoderMJPEGTest, OtherHeaderLayoutsAreRefused)
{
    for (const char* pcHandler : {"mjpg", "MJPG", "H264"})
    {
        fixtures::AviSpec kSpec = ThreeFrames();
        kSpec.pcHandler = pcHandler;
        Video kVideo(kSpec);
        // The handler check accepts "mjpg" and "MJPG" and refuses "H264".
        EXPECT_EQ(kVideo.Decode(), std::string(pcHandler) != "H264") << pcHandler;
    }
    fixtures::AviSpec kLongAvih = ThreeFrames();
    kLongAvih.uiAvihSize = 64; // the first stream list no longer starts at offset 88
    Video kVideo(kLongAvih);
    // The parser expects the stream list at a fixed offset, so a longer avih is refused.
    EXPECT_FALSE(kVideo.Decode());
}

TEST(CGUIVideoDecoderMJPEGTest, FramesDecodeIntoEveryThirtyTwoAndTwentyFourBitFormat)
{
    fixtures::AviSpec kSpec = ThreeFrames();
    Video kVideo(kSpec);
    ASSERT_TRUE(kVideo.Decode());
    int iWidth = 0;
    int iHeight = 0;
    const Bytes kRgb = Reference(kSpec.kFrames[0], iWidth, iHeight);
    ASSERT_EQ(iWidth, 16);
    struct Case
    {
        E::ImageType_t eFormat;
        int aiOrder[4]; // source channel per byte: 0 R, 1 G, 2 B, -1 0xFF
        int iBytes;
    };
    // With four bytes per pixel, RGB_565 is expected to fill every byte with 0xFF. RGB_8888 is
    // laid out like ARGB_8888, alpha first. The fourth order entry of 3-byte formats goes unused.
    const Case akCases[] = {
        {E::RGB_888, {0, 1, 2, 0}, 3},       {E::BGR_888, {2, 1, 0, 0}, 3},   {E::ARGB_8888, {-1, 0, 1, 2}, 4},
        {E::RGB_8888, {-1, 0, 1, 2}, 4},     {E::ABGR_8888, {-1, 2, 1, 0}, 4}, {E::RGBA_8888, {0, 1, 2, -1}, 4},
        {E::BGRA_8888, {2, 1, 0, -1}, 4},    {E::RGB_565, {-1, -1, -1, -1}, 4},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(std::hex);
        SCOPED_TRACE(rk.eFormat);
        // Frame sets 4 bytes per pixel for every case, even 3-byte formats. So RGB_888 must write
        // exactly 16*8*3 = 384 bytes, and the rest stays 0xEE.
        const Bytes kOut = kVideo.Frame(0, 4, rk.eFormat);
        Bytes kExpected(kOut.size(), 0xEE);
        for (int i = 0; i < iWidth * iHeight; ++i)
        {
            for (int b = 0; b < rk.iBytes; ++b)
            {
                // For BGRA_8888, pixel i expects kRgb[3i+2], kRgb[3i+1], kRgb[3i], then 0xFF.
                kExpected[static_cast<size_t>(i) * rk.iBytes + b] =
                    rk.aiOrder[b] < 0 ? 0xFF : kRgb[static_cast<size_t>(i) * 3 + rk.aiOrder[b]];
            }
        }
        EXPECT_EQ(kOut, kExpected);
    }
}

TEST(CGUIVideoDecoderMJPEGTest, SixteenBitFramesAre565Words)
{
    Video kVideo(ThreeFrames());
    ASSERT_TRUE(kVideo.Decode());
    // In 16-bit mode ABGR_4444 is expected to give the same 565 words as RGB_565.
    for (E::ImageType_t eFormat : {E::RGB_565, E::ABGR_4444})
    {
        Bytes kBlue = kVideo.Frame(1, 2, eFormat);
        Bytes kWhite = kVideo.Frame(2, 2, eFormat);
        for (int i = 0; i < 16 * 8; ++i)
        {
            Qe_UShort usBlue = 0;
            Qe_UShort usWhite = 0;
            std::memcpy(&usBlue, kBlue.data() + i * 2, 2);
            std::memcpy(&usWhite, kWhite.data() + i * 2, 2);
            // 0x001F is 565 blue, only the low five bits set, and 0xFFFF is white. memcpy reads
            // the word in host byte order.
            ASSERT_EQ(usBlue, 0x001F) << i;
            ASSERT_EQ(usWhite, 0xFFFF) << i;
        }
        // Two bytes per pixel fill bytes 0 to 255. Byte 256 must still hold the 0xEE fill.
        EXPECT_EQ(kBlue[16 * 8 * 2], 0xEE);
    }
    // A colour frame: each pixel the truncation of libjpeg's red, green and blue.
    int iWidth = 0;
    int iHeight = 0;
    const Bytes kRgb = Reference(ThreeFrames().kFrames[0], iWidth, iHeight);
    const Bytes kGradient = kVideo.Frame(0, 2, E::RGB_565);
    for (int i = 0; i < iWidth * iHeight; ++i)
    {
        const Qe_UByte* pub = kRgb.data() + i * 3;
        // Each channel is truncated, not rounded. Red 239, green 10, blue 128 gives 29<<11 | 2<<5
        // | 16 = 0xE850.
        const Qe_UShort usExpected = static_cast<Qe_UShort>((pub[0] >> 3) << 11 | (pub[1] >> 2) << 5 | pub[2] >> 3);
        Qe_UShort usPixel = 0;
        std::memcpy(&usPixel, kGradient.data() + i * 2, 2);
        ASSERT_EQ(usPixel, usExpected) << i;
    }
    // Any other destination format in 16-bit mode gets zeros.
    Bytes kOther = kVideo.Frame(1, 2, E::BGRA_8888);
    // Only the first 256 bytes, the 16-bit frame size, are checked, and they must all be zero.
    EXPECT_EQ(Bytes(kOther.begin(), kOther.begin() + 16 * 8 * 2), Bytes(16 * 8 * 2, 0));
}

TEST(CGUIVideoDecoderMJPEGTest, GreyFramesGiveGreyPixels)
{
    fixtures::AviSpec kSpec;
    // An 8 x 8 single-channel JPEG holding values 0 to 252 in steps of 4.
    kSpec.uiWidth = 8;
    kSpec.uiHeight = 8;
    Bytes kGrey;
    for (int i = 0; i < 64; ++i)
    {
        kGrey.push_back(static_cast<Qe_UByte>(i * 4));
    }
    kSpec.kFrames = {fixtures::MakeJpeg(8, 8, 1, kGrey, 100)};
    Video kVideo(kSpec);
    ASSERT_TRUE(kVideo.Decode());
    const Bytes kOut = kVideo.Frame(0, 4, E::RGBA_8888);
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ(kOut[i * 4], kOut[i * 4 + 1]) << i;
        EXPECT_EQ(kOut[i * 4], kOut[i * 4 + 2]) << i;
        // The grey value is copied into R, G and B alike. Lossy compression may move it up to 3
        // from the source.
        EXPECT_NEAR(kOut[i * 4], i * 4, 3) << i;
    }
}

TEST(CGUIVideoDecoderMJPEGTest, FramesWithoutHuffmanTablesUseTheStandardOnes)
{
    fixtures::AviSpec kSpec;
    kSpec.uiWidth = 16;
    kSpec.uiHeight = 8;
    kSpec.kFrames = {GradientFrame(16, 8, true), GradientFrame(16, 8, false)};
    // The frame without tables is smaller. The decoder must supply the standard tables for both
    // frames to decode alike.
    ASSERT_LT(kSpec.kFrames[1].size(), kSpec.kFrames[0].size());
    Video kVideo(kSpec);
    ASSERT_TRUE(kVideo.Decode());
    EXPECT_EQ(kVideo.Frame(1, 4, E::RGB_888), kVideo.Frame(0, 4, E::RGB_888));
}

TEST(CGUIVideoDecoderMJPEGTest, TheTableImageCarriesTheStandardHuffmanTables)
{
    // libjpeg's compressor writes the same Annex K tables by default.
    const Bytes kWritten = GradientFrame(8, 8);
    // Walks marker segments from just after SOI at offset 2. It stops at SOS (0xDA) or a byte that
    // is no marker, and keeps each DHT (0xC4) segment whole: two marker bytes plus its big-endian
    // length, which counts itself.
    auto Segments = [](const Qe_UByte* pub, size_t uiSize)
    {
        std::vector<Bytes> kSegments;
        for (size_t i = 2; i + 4 <= uiSize && pub[i] == 0xFF && pub[i + 1] != 0xDA;)
        {
            const size_t uiLength = static_cast<size_t>(pub[i + 2]) << 8 | pub[i + 3];
            if (pub[i + 1] == 0xC4)
            {
                kSegments.emplace_back(pub + i, pub + i + 2 + uiLength);
            }
            i += 2 + uiLength;
        }
        return kSegments;
    };
    const std::vector<Bytes> kOurs =
        Segments(CGUIVideoDecoderMJPEG::cubTableImage, CGUIVideoDecoderMJPEG::cuiTableImageLength);
    // The embedded image must carry four DHT segments.
    ASSERT_EQ(kOurs.size(), 4u);
    Bytes kOurTables;
    for (const Bytes& k : kOurs)
    {
        // Dropping each segment's marker and length keeps only the table bytes. The comparison
        // then holds whether libjpeg writes the tables in one segment or in several.
        kOurTables.insert(kOurTables.end(), k.begin() + 4, k.end());
    }
    Bytes kTheirTables;
    for (const Bytes& k : Segments(kWritten.data(), kWritten.size()))
    {
        kTheirTables.insert(kTheirTables.end(), k.begin() + 4, k.end());
    }
    EXPECT_EQ(kOurTables, kTheirTables);

    // And it is a complete image libjpeg decodes.
    Bytes kImage(CGUIVideoDecoderMJPEG::cubTableImage,
                 CGUIVideoDecoderMJPEG::cubTableImage + CGUIVideoDecoderMJPEG::cuiTableImageLength);
    int iWidth = 0;
    int iHeight = 0;
    // Reference forces RGB, so 3 bytes means libjpeg decoded a complete 1 x 1 image.
    EXPECT_EQ(Reference(kImage, iWidth, iHeight).size(), 3u);
    EXPECT_EQ(kImage[20 + 5], 0x02); // first quantisation value
    EXPECT_EQ(kImage[629], 0xFF);
    // FF D9 is the JPEG end-of-image marker.
    EXPECT_EQ(kImage[630], 0xD9);
}

TEST(CGUIVideoDecoderMJPEGTest, DamagedFramesAreAbandonedAndTheNextDecodes)
{
    fixtures::AviSpec kSpec = ThreeFrames();
    Video kVideo(kSpec);
    ASSERT_TRUE(kVideo.Decode());
    // The good output is taken first; the last check compares against it after all damaged calls.
    const Bytes kGood = kVideo.Frame(0, 4, E::BGRA_8888);
    kVideo.kDecoder.SetBPP(4);
    kVideo.kDecoder.SetDestinationFormat(E::BGRA_8888);

    // Cut short: libjpeg runs out of data (its error 42) and the frame is abandoned.
    const Bytes& kFrame = kSpec.kFrames[0];
    Bytes kOut(16 * 8 * 4, 0xEE);
    // Half a frame is passed in. Only the recovery afterwards is checked, not what was written.
    kVideo.kDecoder.DecodeFrame(kFrame.data(), static_cast<Qe_UInt>(kFrame.size() / 2), kOut.data());
    Bytes kGarbage(300, 0x5A);
    // 300 bytes that form no JPEG at all.
    kVideo.kDecoder.DecodeFrame(kGarbage.data(), static_cast<Qe_UInt>(kGarbage.size()), kOut.data());

    // A frame larger than the video's frame size is not decoded at all.
    const Bytes kLarge = GradientFrame(32, 8);
    Bytes kUntouched(16 * 8 * 4, 0xEE);
    // A 32 x 8 frame exceeds the 16 x 8 video, and not a single byte may be written.
    kVideo.kDecoder.DecodeFrame(kLarge.data(), static_cast<Qe_UInt>(kLarge.size()), kUntouched.data());
    EXPECT_EQ(kUntouched, Bytes(16 * 8 * 4, 0xEE));

    // Nothing for an empty frame or no destination.
    kVideo.kDecoder.DecodeFrame(kFrame.data(), 0, kUntouched.data());
    // Size 0 and a null destination must both return without touching memory.
    kVideo.kDecoder.DecodeFrame(kFrame.data(), static_cast<Qe_UInt>(kFrame.size()), nullptr);
    EXPECT_EQ(kUntouched, Bytes(16 * 8 * 4, 0xEE));

    // After every failed call the decoder must still decode frame 0 exactly as before.
    EXPECT_EQ(kVideo.Frame(0, 4, E::BGRA_8888), kGood);
}

TEST(CGUIVideoDataTest, FrameTableAndOwnership)
{
    CGUIVideoData kData;
    Qe_UInt uiOffset = 7;
    Qe_UInt uiSize = 7;
    // A new data object with no table gives offset 0 and size 0, overwriting the 7s.
    kData.GetFrameData(uiOffset, uiSize);
    EXPECT_EQ(uiOffset, 0u);
    EXPECT_EQ(uiSize, 0u);
    kData.SetNumberOfFrames(2);
    kData.SetFrameOffset(1, 100, 50);
    kData.SetFrameOffset(2, 1, 1); // beyond the table: ignored
    kData.SetCurrentFrame(1);
    kData.GetFrameData(uiOffset, uiSize);
    EXPECT_EQ(uiOffset, 100u);
    EXPECT_EQ(uiSize, 50u);
    kData.SetNumberOfFrames(1); // a new table of empty entries
    kData.SetCurrentFrame(0);
    kData.GetFrameData(uiOffset, uiSize);
    EXPECT_EQ(uiSize, 0u);
    kData.SetData(new Qe_UByte[4]);
    // DeleteData frees the buffer and resets the pointer to null.
    kData.DeleteData();
    EXPECT_EQ(kData.GetData(), nullptr);

    Qe_UShort us = 0x1234;
    Qe_UInt ui = 0x12345678;
    // Both swaps reverse the byte order in place.
    CGUIVideoDecoder::SwapEndianess16(us);
    CGUIVideoDecoder::SwapEndianess32(ui);
    EXPECT_EQ(us, 0x3412);
    EXPECT_EQ(ui, 0x78563412u);
}
