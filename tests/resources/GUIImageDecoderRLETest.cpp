// The RLE decoder in both layouts: runs, packets, palettes and files that do not fill their image.
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoderRLE.h"
#include "tests/resources/GUIImageDecoderFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using E = CGUICommonEnums;
using fixtures::Bytes;

// Two palette colours written as 0xAARRGGBB. A has 0xFF in its top byte and B has 0x80, so the two
// differ in alpha as well as in colour.
const std::uint32_t cuiA = 0xFF102030;
const std::uint32_t cuiB = 0x80405060;

// Decodes the bytes with a fresh decoder reading an in-memory file. apkFile keeps that file alive
// while LoadImg uses the raw pointer.
bool Load(Bytes kFile, CGUIImageData& rkData)
{
    CGUIImageDecoderRLE kDecoder;
    auto apkFile = fixtures::MemoryFile(kFile);
    return kDecoder.LoadImg(rkData, apkFile.get());
}

// Splits each 0xAARRGGBB value into four bytes, most significant first; 0xFF102030 becomes FF 10
// 20 30. The ARGB_8888 expectations below compare the decoded pixels against this order.
std::vector<Qe_UByte> Argb(std::initializer_list<std::uint32_t> kColors)
{
    std::vector<Qe_UByte> k;
    for (std::uint32_t c : kColors)
    {
        // Each cast keeps only the low eight bits of the shifted value, so c >> 16 on 0x80405060
        // gives 0x40.
        k.insert(k.end(), {Qe_UByte(c >> 24), Qe_UByte(c >> 16), Qe_UByte(c >> 8), Qe_UByte(c)});
    }
    return k;
}

// Copies exactly GetImageSize() bytes from the pixel buffer so a whole image compares as one
// vector.
std::vector<Qe_UByte> Pixels(const CGUIImageData& k)
{
    return std::vector<Qe_UByte>(k.GetData(), k.GetData() + k.GetImageSize());
}
} // namespace

TEST(CGUIImageDecoderRLETest, RendererLayoutWritesRunsOfPaletteColours)
{
    // Both element sizes must turn the same runs into the same pixels.
    for (std::uint8_t ubElement : {8, 16})
    {
        SCOPED_TRACE(ubElement);
        CGUIImageData kData;
        // With IMAGE_FORMAT requested, the decoder picks the output format; the check below
        // expects ARGB_8888.
        kData.SetImageType(E::IMAGE_FORMAT);
        // Each run is {count, palette index}. {3, 1} writes B three times, {0, 0} writes nothing,
        // and {1, 0} writes one A. That is 3 + 0 + 1 = 4 pixels, which exactly fills the 2 x 2
        // image.
        ASSERT_TRUE(Load(fixtures::MakeVrelRle(2, 2, ubElement, true, {cuiA, cuiB}, {{3, 1}, {0, 0}, {1, 0}}), kData));
        EXPECT_EQ(kData.GetImageType(), E::ARGB_8888);
        EXPECT_TRUE(kData.HasSourceAlpha());
        EXPECT_EQ(Pixels(kData), Argb({cuiB, cuiB, cuiB, cuiA}));
    }
    // For an RGB_888 request each pixel is three bytes without alpha, so one run of 2 gives 10 20
    // 30 twice.
    CGUIImageData kRgb;
    kRgb.SetImageType(E::RGB_888);
    ASSERT_TRUE(Load(fixtures::MakeVrelRle(2, 1, 8, false, {cuiA}, {{2, 0}}), kRgb));
    // This file passes false to the fixture where the loop passed true, and the data then reports
    // no source alpha.
    EXPECT_FALSE(kRgb.HasSourceAlpha());
    EXPECT_EQ(Pixels(kRgb), (std::vector<Qe_UByte>{0x10, 0x20, 0x30, 0x10, 0x20, 0x30}));
}

TEST(CGUIImageDecoderRLETest, AcceleratorLayoutPackets)
{
    // 0x81: one pixel twice; 0x01: two pixels one after the other.
    CGUIImageData kIndexed;
    kIndexed.SetImageType(E::ARGB_8888);
    // The low seven bits plus one give the packet's pixel count. 0x81 repeats index 1 twice (B B),
    // and 0x01 reads the indices 0 and 1 one after the other (A B).
    ASSERT_TRUE(Load(fixtures::MakeKunoRle(4, 1, 8, false, {cuiA, cuiB}, {0x81, 1, 0x01, 0, 1}), kIndexed));
    EXPECT_EQ(Pixels(kIndexed), Argb({cuiB, cuiB, cuiA, cuiB}));

    // With 32-bit elements, each pixel in a packet is four colour bytes rather than a palette
    // index. 0x81 with A gives A A, and 0x01 with B and A gives B A; the palette entry B is not
    // referenced.
    Bytes kPackets = {0x81};
    fixtures::Put32(kPackets, cuiA);
    kPackets.push_back(0x01);
    fixtures::Put32(kPackets, cuiB);
    fixtures::Put32(kPackets, cuiA);
    CGUIImageData kDirect;
    kDirect.SetImageType(E::ARGB_8888);
    ASSERT_TRUE(Load(fixtures::MakeKunoRle(2, 2, 32, true, {cuiB}, kPackets), kDirect));
    EXPECT_EQ(Pixels(kDirect), Argb({cuiA, cuiA, cuiB, cuiA}));
    EXPECT_TRUE(kDirect.HasSourceAlpha());
}

TEST(CGUIImageDecoderRLETest, FilesThatDoNotFillTheirImageAreRefused)
{
    struct Case
    {
        const char* pcName;
        Bytes kFile;
    };
    // Overwrites byte 7, which the case name calls the last byte of the magic.
    Bytes kBadMagic = fixtures::MakeVrelRle(1, 1, 8, false, {cuiA}, {{1, 0}});
    kBadMagic[7] = 'F';
    Bytes kBadFormat = fixtures::MakeVrelRle(1, 1, 8, false, {cuiA}, {{1, 0}});
    // Changes byte 13, the field the case name describes as the colour format.
    kBadFormat[13] = 4;
    const Case akCases[] = {
        {"index beyond the palette", fixtures::MakeVrelRle(2, 2, 8, false, {cuiA, cuiB}, {{3, 2}, {1, 0}})},
        {"run longer than the pixels left", fixtures::MakeVrelRle(2, 2, 8, false, {cuiA}, {{5, 0}})},
        {"zero runs until the file ends", fixtures::MakeVrelRle(2, 2, 8, false, {cuiA}, {{0, 0}, {0, 0}})},
        {"file ends before the image is full", fixtures::MakeVrelRle(2, 2, 8, false, {cuiA}, {{3, 0}})},
        {"palette beyond the file", [] { Bytes k = fixtures::MakeVrelRle(1, 1, 8, false, {cuiA}, {{1, 0}});
                                          // Writes 0x40000000 at offset 24; the case name
                                          // describes this as a palette reaching past the end of
                                          // the file.
                                          fixtures::Set32(k, 24, 0x40000000); return k; }()},
        {"element size 12", fixtures::MakeVrelRle(1, 1, 12, false, {cuiA}, {{1, 0}})},
        {"colour format not 8888", kBadFormat},
        {"magic differs in the last byte", kBadMagic},
        {"huge image", fixtures::MakeVrelRle(0x100000, 0x100000, 8, false, {cuiA}, {{1, 0}})},
        {"more pixel memory than the bound", fixtures::MakeVrelRle(4096, 4096, 16, false, {cuiA}, {{0xFFFF, 0}})},
        {"packet longer than the pixels left", fixtures::MakeKunoRle(2, 1, 8, false, {cuiA}, {0x82, 0})},
        {"packet index beyond the palette", fixtures::MakeKunoRle(2, 1, 8, false, {cuiA}, {0x81, 1})},
        {"packet cut short", fixtures::MakeKunoRle(3, 1, 32, false, {}, {0x02, 1, 2, 3, 4})},
        {"packets end early", fixtures::MakeKunoRle(3, 1, 8, false, {cuiA}, {0x81, 0})},
        {"header cut short", Bytes{'K', 'U', 'N', 'O', '_', 'R', 'L', 'E', 0, 8}},
    };
    // Every case is tried with the same ARGB_8888 request, and only the return value is checked.
    // "huge image" asks for 0x100000 x 0x100000 = 2^40 pixels. The 4096 x 4096 case asks for
    // 16,777,216 pixels, which is 67,108,864 bytes at four bytes each. A zero-length run never
    // advances, so a file of only zero runs ends with pixels unwritten.
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        CGUIImageData kData;
        kData.SetImageType(E::ARGB_8888);
        EXPECT_FALSE(Load(rk.kFile, kData));
    }
}
