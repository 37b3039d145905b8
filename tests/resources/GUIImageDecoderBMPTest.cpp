// The BMP decoder: rows, padding, palettes, the formats it chooses, and hostile headers.
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoderBMP.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/GUIImageDecoderFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using E = CGUICommonEnums;
using fixtures::Bytes;

// Copies exactly GetImageSize bytes from the decoded buffer, so comparisons cover the image and
// nothing beyond it.
std::vector<Qe_UByte> Pixels(const CGUIImageData& k)
{
    return std::vector<Qe_UByte>(k.GetData(), k.GetData() + k.GetImageSize());
}

// Uses a new decoder for each call. The memory file reads rkFile in place, so the caller's bytes
// must stay alive through the load.
bool Load(Bytes& rkFile, CGUIImageData& rkData)
{
    CGUIImageDecoderBMP kDecoder;
    auto apkFile = fixtures::MemoryFile(rkFile);
    return kDecoder.LoadImg(rkData, apkFile.get());
}

// The top row is red 0x11 then green 0x22; the bottom row is blue 0x33 then 0x445566. At 24 bits
// the 0xFF alpha byte is never written.
fixtures::BmpSpec TwoByTwo24()
{
    fixtures::BmpSpec k;
    k.iWidth = 2;
    k.iHeight = 2;
    k.kPixels = {0xFF110000, 0xFF002200, 0xFF000033, 0xFF445566};
    return k;
}
} // namespace

TEST(CGUIImageDecoderBMPTest, TwentyFourBitRowsComeTopFirstWithPaddingSkipped)
{
    // Each row takes ((2*24+31)/32)*4 = 8 bytes. With a 54-byte header and no palette, the file
    // holds 70 bytes.
    Bytes kFile = fixtures::MakeBmp(TwoByTwo24());
    // Two pixels of three bytes are followed by 2 padding bytes in each stored row.
    ASSERT_EQ(kFile.size(), 54u + 2 * 8);
    CGUIImageData kBgr;
    kBgr.SetImageType(E::BGR_888);
    ASSERT_TRUE(Load(kFile, kBgr));
    // In BGR output the top row comes first: red 0x11 becomes 0,0,0x11, and the last pixel
    // 0x445566 becomes 0x66,0x55,0x44.
    EXPECT_EQ(Pixels(kBgr), (std::vector<Qe_UByte>{0, 0, 0x11, 0, 0x22, 0, 0x33, 0, 0, 0x66, 0x55, 0x44}));
    EXPECT_FALSE(kBgr.HasSourceAlpha());

    CGUIImageData kRgb;
    kRgb.SetImageType(E::RGB_888);
    ASSERT_TRUE(Load(kFile, kRgb));
    EXPECT_EQ(Pixels(kRgb), (std::vector<Qe_UByte>{0x11, 0, 0, 0, 0x22, 0, 0, 0, 0x33, 0x44, 0x55, 0x66}));

    CGUIImageData kArgb;
    kArgb.SetImageType(E::ARGB_8888);
    // At 24 bits the input has no alpha, so the filler goes into the ARGB alpha byte. Bytes 12 to
    // 15 are the fourth pixel.
    kArgb.SetFiller(0x7F);
    ASSERT_TRUE(Load(kFile, kArgb));
    EXPECT_EQ(std::vector<Qe_UByte>(kArgb.GetData() + 12, kArgb.GetData() + 16),
              (std::vector<Qe_UByte>{0x7F, 0x44, 0x55, 0x66}));
}

TEST(CGUIImageDecoderBMPTest, PaletteFilesOfOneFourAndEightBits)
{
    const std::vector<std::uint32_t> kPalette = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00};
    for (std::uint16_t usBits : {1, 4, 8})
    {
        SCOPED_TRACE(usBits);
        fixtures::BmpSpec k;
        k.iWidth = 10; // 1 bit: 2 data bytes and 2 padding bytes per row
        k.iHeight = 2;
        k.usBits = usBits;
        // One bit can index only two entries, so that case gets a two-colour palette.
        k.kPalette = usBits == 1 ? std::vector<std::uint32_t>{0x000000, 0xFFFFFF} : kPalette;
        for (int i = 0; i < 20; ++i)
        {
            // Index i*7 modulo the palette size. With four entries the sequence runs 0,3,2,1 and
            // repeats, so all entries appear with varied neighbours.
            k.kPixels.push_back(static_cast<std::uint32_t>(i * 7 % k.kPalette.size()));
        }
        // At 4 bits a row takes ((40+31)/32)*4 = 8 bytes: 5 of data and 3 of padding. At 8 bits it
        // takes 12: 10 of data and 2 of padding.
        Bytes kFile = fixtures::MakeBmp(k);
        CGUIImageData kData;
        kData.SetImageType(E::RGB_888);
        ASSERT_TRUE(Load(kFile, kData));
        // Output pixel i is compared with the palette colour of the i-th pixel counted from the
        // top, which checks row order and padding skips together.
        for (int i = 0; i < 20; ++i)
        {
            const std::uint32_t c = k.kPalette[k.kPixels[i]];
            EXPECT_EQ(kData.GetData()[i * 3], static_cast<Qe_UByte>(c >> 16)) << i;
            EXPECT_EQ(kData.GetData()[i * 3 + 1], static_cast<Qe_UByte>(c >> 8)) << i;
            EXPECT_EQ(kData.GetData()[i * 3 + 2], static_cast<Qe_UByte>(c)) << i;
        }
    }
}

TEST(CGUIImageDecoderBMPTest, MissingPaletteEntriesAreOpaqueBlack)
{
    fixtures::BmpSpec k;
    k.iWidth = 2;
    k.usBits = 8;
    k.kPalette = {0x123456};
    k.uiTotalColors = 0; // no palette counted: every index is black
    k.kPixels = {0, 0};
    Bytes kFile = fixtures::MakeBmp(k);
    CGUIImageData kData;
    kData.SetImageType(E::ARGB_8888);
    ASSERT_TRUE(Load(kFile, kData));
    // The decoder writes alpha first in ARGB_8888, as 0xFF for palette colours.
    EXPECT_EQ(Pixels(kData), (std::vector<Qe_UByte>{0xFF, 0, 0, 0, 0xFF, 0, 0, 0}));

    // With one counted entry, index 0 gets 0x123456 and index 1 falls back to black.
    k.uiTotalColors = 1;
    k.kPixels = {0, 1}; // index 1 lies beyond the one-entry palette
    kFile = fixtures::MakeBmp(k);
    CGUIImageData kBeyond;
    kBeyond.SetImageType(E::ARGB_8888);
    ASSERT_TRUE(Load(kFile, kBeyond));
    EXPECT_EQ(Pixels(kBeyond), (std::vector<Qe_UByte>{0xFF, 0x12, 0x34, 0x56, 0xFF, 0, 0, 0}));
}

TEST(CGUIImageDecoderBMPTest, ImageFormatGetsAFormatThatHoldsThePixels)
{
    struct Case
    {
        std::uint16_t usBits;
        E::ImageType_t eChosen;
        bool bAlpha;
    };
    for (const Case& rk : {Case{1, E::RGB_888, false}, Case{4, E::RGB_888, false}, Case{8, E::RGB_888, false},
                           Case{24, E::RGB_888, false}, Case{32, E::RGBA_8888, true}})
    {
        SCOPED_TRACE(rk.usBits);
        fixtures::BmpSpec k;
        k.usBits = rk.usBits;
        // Palette images store index 1, which points at 0xA0B0C0. 24- and 32-bit images store the
        // colour directly, with 0x01 in the fourth byte at 32 bits.
        if (rk.usBits <= 8)
        {
            k.kPalette = {0x000000, 0xA0B0C0};
            k.kPixels = {1};
        }
        else
        {
            k.kPixels = {0x01A0B0C0};
        }
        Bytes kFile = fixtures::MakeBmp(k);
        CGUIImageData kData;
        // IMAGE_FORMAT lets the decoder choose: RGB_888 for palette and 24-bit inputs, RGBA_8888
        // with source alpha for 32 bits.
        kData.SetImageType(E::IMAGE_FORMAT);
        ASSERT_TRUE(Load(kFile, kData));
        EXPECT_EQ(kData.GetImageType(), rk.eChosen);
        EXPECT_EQ(kData.HasSourceAlpha(), rk.bAlpha);
        EXPECT_EQ(kData.GetData()[0], 0xA0);
        EXPECT_EQ(kData.GetData()[1], 0xB0);
        EXPECT_EQ(kData.GetData()[2], 0xC0);
        if (rk.usBits == 32)
        {
            EXPECT_EQ(kData.GetData()[3], 0xFF); // the filler byte, not the stored fourth byte
        }
    }
}

TEST(CGUIImageDecoderBMPTest, RefusedHeaders)
{
    CTraceRecorder kLog;
    fixtures::BmpSpec k = TwoByTwo24();
    // Both refusals are set at once, and the decoder logs each one, giving two ERROR lines.
    k.uiCompression = 1;
    k.usPlanes = 2;
    Bytes kFile = fixtures::MakeBmp(k);
    CGUIImageData kData;
    EXPECT_FALSE(Load(kFile, kData));
    // Width and height are taken before the refusal.
    EXPECT_EQ(kData.GetWidth(), 2u);
    EXPECT_EQ(kData.GetHeight(), 2u);
    EXPECT_EQ(kLog.Count("ERROR: CGUIImageDecoderBMP::LoadImg: Compressed BMP are not supported.\n"), 1u);
    EXPECT_EQ(kLog.Count("ERROR: CGUIImageDecoderBMP::LoadImg: Number of planes != 1.\n"), 1u);
    EXPECT_EQ(kLog.CountFrom("GUIImageDecoderBMP", "ERROR: "), 2u);

    // "BN" fails the signature; a lone "B" ends before the signature is complete.
    Bytes kNotBmp = {'B', 'N', 0, 0};
    EXPECT_FALSE(Load(kNotBmp, kData));
    Bytes kEmpty;
    kEmpty.push_back('B');
    EXPECT_FALSE(Load(kEmpty, kData));
}

TEST(CGUIImageDecoderBMPTest, HostileSizesAndOffsetsAreRefused)
{
    struct Case
    {
        const char* pcName;
        void (*pfMangle)(Bytes&);
    };
    // Offsets follow MakeBmp's header: 10 pixel offset, 18 width, 22 height, 28 bit count, 46
    // palette count. A 1-bit image allows at most two palette entries, so 3 is refused.
    const Case akCases[] = {
        {"file cut inside the pixels", [](Bytes& r) { r.resize(r.size() - 1); }},
        {"header cut short", [](Bytes& r) { r.resize(40); }},
        {"pixel offset beyond the file", [](Bytes& r) { fixtures::Set32(r, 10, 0xFFFFFFF0); }},
        {"huge width", [](Bytes& r) { fixtures::Set32(r, 18, 0x40000000); }},
        {"negative height", [](Bytes& r) { fixtures::Set32(r, 22, 0xFFFFFFFE); }},
        {"zero width", [](Bytes& r) { fixtures::Set32(r, 18, 0); }},
        {"sixteen bits", [](Bytes& r) { r[28] = 16; }},
        {"palette larger than the bit count allows", [](Bytes& r) { fixtures::Set32(r, 46, 3); }},
        {"palette beyond the file", [](Bytes& r) { fixtures::Set32(r, 46, 0x3FFFFFFF); }},
    };
    // A 3x2 image at 1 bit has 4-byte rows and 2 palette entries, so the intact file is 54+8+8 =
    // 70 bytes. Cutting one byte therefore lands inside the pixels.
    fixtures::BmpSpec k;
    k.iWidth = 3;
    k.iHeight = 2;
    k.usBits = 1;
    k.kPalette = {0x000000, 0xFFFFFF};
    k.kPixels = {0, 1, 0, 1, 0, 1};
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        Bytes kFile = fixtures::MakeBmp(k);
        rk.pfMangle(kFile);
        CGUIImageData kData;
        kData.SetImageType(E::RGB_888);
        // Each case starts from a fresh intact file, so only one mangling applies at a time.
        EXPECT_FALSE(Load(kFile, kData));
    }
}

TEST(CGUIImageDecoderBMPTest, OutputFormatsWithoutConversionAreRefused)
{
    Bytes kFile = fixtures::MakeBmp(TwoByTwo24());
    CGUIImageData kData;
    // This format is refused, and the refusal leaves no pixel buffer behind.
    kData.SetImageType(E::RGB_565_A8);
    EXPECT_FALSE(Load(kFile, kData));
    EXPECT_EQ(kData.GetData(), nullptr);
}
