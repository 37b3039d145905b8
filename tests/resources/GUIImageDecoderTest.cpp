// The decoders' colour conversion and the image record.
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoder.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using E = CGUICommonEnums;

// One output format with its expected bytes for a fixed ARGB colour and a fixed 565 colour; the
// byte count is also the expected advance of the index.
struct ConversionCase
{
    const char* pcName;
    E::ImageType_t eOutput;
    // The ALPHA_8 weights for G, R and B are 23434, 6969 and 2365, which sum to 32768, so the
    // shift by 15 gives a weighted mean. Here (0x40 x 23434 + 0xC0 x 6969 + 0x20 x 2365) >> 15 =
    // 2913504 >> 15 = 88. RGB_565 is written low byte first: 0x18 << 11 | 0x10 << 5 | 0x04 =
    // 0xC204 becomes 0x04, 0xC2.
    std::vector<Qe_UByte> kFromARGB; // for 0x80C04020 (A 0x80, R 0xC0, G 0x40, B 0x20)
    // The 565 row's 888 bytes show R 31 widened to 255 but B 31 widened to 248. The 4444 entries
    // divide by 17 to map 0..255 onto 0..15, so 0xC0 / 17 = 11 and 255 / 17 = 15.
    std::vector<Qe_UByte> kFrom565;  // for the stored bytes 0x1F, 0xF8 (pixel 0xF81F: R 31, G 0, B 31)
};

// Expected bytes worked out by hand from the channel values.
const ConversionCase ckCases[] = {
    {"ALPHA_8", E::ALPHA_8, {(0x40 * 23434 + 0xC0 * 6969 + 0x20 * 2365) >> 15}, {(0 + 255 * 6969 + 248 * 2365) >> 15}},
    {"RGB_565", E::RGB_565, {0x04 | ((0x10 << 5) & 0xFF), ((0x18 << 11) | (0x10 << 5) | 0x04) >> 8}, {0x1F, 0xF8}},
    {"BGR_565", E::BGR_565, {0x18 | ((0x10 << 5) & 0xFF), ((0x04 << 11) | (0x10 << 5) | 0x18) >> 8}, {0x1F, 0xF8}},
    {"ABGR_4444", E::ABGR_4444, {0xC0 / 17 | (0x40 / 17) << 4, 0x20 / 17 | (0x80 / 17) << 4}, {15, 14 | 0xF0}},
    {"BGRA_4444", E::BGRA_4444, {0x80 / 17 | (0x40 / 17) << 4, 0x20 / 17 | (0xC0 / 17) << 4}, {0x0F, 14 | 15 << 4}},
    {"RGB_888", E::RGB_888, {0xC0, 0x40, 0x20}, {255, 0, 248}},
    {"BGR_888", E::BGR_888, {0x20, 0x40, 0xC0}, {248, 0, 255}},
    {"ARGB_8888", E::ARGB_8888, {0x80, 0xC0, 0x40, 0x20}, {255, 255, 0, 248}},
    {"ABGR_8888", E::ABGR_8888, {0x80, 0x20, 0x40, 0xC0}, {255, 248, 0, 255}},
    {"RGBA_8888", E::RGBA_8888, {0xC0, 0x40, 0x20, 0x80}, {255, 0, 248, 255}},
    {"BGRA_8888", E::BGRA_8888, {0x20, 0x40, 0xC0, 0x80}, {248, 0, 255, 255}},
    {"RGB_8888", E::RGB_8888, {0xC0, 0x40, 0x20, 0x80}, {255, 0, 248, 255}},
};

std::vector<Qe_UByte> Convert(Qe_UInt uiColor, E::ImageType_t eInput, E::ImageType_t eOutput, Qe_UInt uiCount,
                              Qe_UInt& ruiIndex)
{
    // The 32-byte buffer is filled with 0xEE so any byte the conversion does not write can be
    // seen.
    std::vector<Qe_UByte> kOut(32, 0xEE);
    // The literal 4 is the per-pixel step the index takes when no conversion is written: the skip
    // test expects 4 + 3 x 4 = 16.
    CGUIImageDecoder::WriteConvertedColor(uiColor, eInput, eOutput, kOut.data(), ruiIndex, 4, uiCount);
    return kOut;
}
} // namespace

TEST(CGUIImageDecoderTest, WriteConvertedColorWritesTheTableBytesFromBothInputs)
{
    for (const ConversionCase& rk : ckCases)
    {
        SCOPED_TRACE(rk.pcName);
        Qe_UInt uiIndex = 0;
        std::vector<Qe_UByte> kOut = Convert(0x80C04020, E::ARGB_8888, rk.eOutput, 1, uiIndex);
        ASSERT_EQ(uiIndex, rk.kFromARGB.size());
        EXPECT_EQ(std::vector<Qe_UByte>(kOut.begin(), kOut.begin() + uiIndex), rk.kFromARGB);
        // The byte just past the written ones must still be 0xEE, so nothing is written beyond the
        // format's size.
        EXPECT_EQ(kOut[uiIndex], 0xEE);

        uiIndex = 0;
        // The 565 colour holds the stored bytes in order: 0x1FF8 means 0x1F then 0xF8, the pixel
        // 0xF81F.
        kOut = Convert(0x1FF8, E::RGB_565, rk.eOutput, 1, uiIndex);
        ASSERT_EQ(uiIndex, rk.kFrom565.size());
        EXPECT_EQ(std::vector<Qe_UByte>(kOut.begin(), kOut.begin() + uiIndex), rk.kFrom565);
    }
}

TEST(CGUIImageDecoderTest, WriteConvertedColorSamplesOfTheContract)
{
    Qe_UInt uiIndex = 0;
    std::vector<Qe_UByte> kOut = Convert(0xFF808080, E::ARGB_8888, E::ALPHA_8, 1, uiIndex);
    // For grey the weights sum to 32768, so 128 x 32768 >> 15 = 128.
    EXPECT_EQ(kOut[0], 128);
    uiIndex = 0;
    kOut = Convert(0xFF808080, E::ARGB_8888, E::ABGR_4444, 1, uiIndex);
    // 128 / 17 = 7 for each colour channel and 255 / 17 = 15 for alpha, packed as 0x77 and 0xF7.
    EXPECT_EQ(kOut[0], 0x77);
    EXPECT_EQ(kOut[1], 0xF7);
    // White stored as 0xFF, 0xFF widens to R 255, G 252, B 248.
    uiIndex = 0;
    kOut = Convert(0xFFFF, E::RGB_565, E::RGB_888, 1, uiIndex);
    EXPECT_EQ(kOut[0], 255);
    EXPECT_EQ(kOut[1], 252);
    EXPECT_EQ(kOut[2], 248);
}

TEST(CGUIImageDecoderTest, WriteConvertedColorRepeatsAndStartsAtTheIndex)
{
    Qe_UInt uiIndex = 2;
    std::vector<Qe_UByte> kOut = Convert(0xFF102030, E::ARGB_8888, E::RGB_888, 3, uiIndex);
    // Starting at 2, three 3-byte pixels end at 2 + 9 = 11; bytes 0, 1 and 11 keep 0xEE.
    EXPECT_EQ(uiIndex, 11u);
    EXPECT_EQ(std::vector<Qe_UByte>(kOut.begin(), kOut.begin() + 12),
              (std::vector<Qe_UByte>{0xEE, 0xEE, 0x10, 0x20, 0x30, 0x10, 0x20, 0x30, 0x10, 0x20, 0x30, 0xEE}));
}

TEST(CGUIImageDecoderTest, WriteConvertedColorStepsOverFormatsWithoutConversion)
{
    CTraceRecorder kLog;
    const E::ImageType_t aeOutputs[] = {E::IMAGE_FORMAT, E::ALPHA_4, E::RGB_565_A8, E::ARGB_4444, E::RGBA_4444};
    for (E::ImageType_t eOutput : aeOutputs)
    {
        // For each of these outputs the index advances by the step 4 per pixel (4 + 3 x 4 = 16)
        // and the buffer stays untouched.
        Qe_UInt uiIndex = 4;
        std::vector<Qe_UByte> kOut = Convert(0xFFFFFFFF, E::ARGB_8888, eOutput, 3, uiIndex);
        EXPECT_EQ(uiIndex, 16u);
        EXPECT_EQ(kOut, std::vector<Qe_UByte>(32, 0xEE));
    }
    // From a 32-bit colour silently; from a 565 colour with an error line.
    EXPECT_EQ(kLog.Count("not supported destination format"), 0u);
    Qe_UInt uiIndex = 0;
    Convert(0xFFFF, E::RGB_565, E::ALPHA_4, 2, uiIndex);
    EXPECT_EQ(uiIndex, 8u);
    EXPECT_EQ(kLog.Count("ERROR: CGUIImageLoader::WriteConvertedColor: not supported destination format.\n"), 1u);
    uiIndex = 0;
    // An RGB_888 source is not converted at all: the index still advances 2 x 4 = 8 and the buffer
    // stays 0xEE, with one source error line.
    std::vector<Qe_UByte> kOut = Convert(0xFFFF, E::RGB_888, E::RGB_888, 2, uiIndex);
    EXPECT_EQ(uiIndex, 8u);
    EXPECT_EQ(kOut, std::vector<Qe_UByte>(32, 0xEE));
    EXPECT_EQ(kLog.Count("ERROR: CGUIImageLoader::WriteConvertedColor: not supported source format.\n"), 1u);
}

TEST(CGUIImageDataTest, StartsEmptyAsTheDecodersExpect)
{
    CGUIImageData kData;
    EXPECT_EQ(kData.GetWidth(), 0u);
    EXPECT_EQ(kData.GetHeight(), 0u);
    EXPECT_EQ(kData.GetImageType(), E::RGBA_8888);
    EXPECT_FALSE(kData.HasSourceAlpha());
    EXPECT_EQ(kData.GetFiller(), 255);
    EXPECT_EQ(kData.GetData(), nullptr);
    EXPECT_EQ(kData.GetDataType(), CGUIImageData::DT_BITMAP);
    EXPECT_EQ(kData.GetMemoryType(), CGUIImageData::MT_MANAGED_INTERNAL);
    EXPECT_EQ(kData.GetDataSVG(), nullptr);
}

TEST(CGUIImageDataTest, HasAlphaOnlyForFormatsWithColourAndAlpha)
{
    const std::pair<E::ImageType_t, bool> akCases[] = {
        {E::IMAGE_FORMAT, false}, {E::ALPHA_8, false},   {E::ALPHA_4, false},     {E::RGB_565, false},
        {E::BGR_565, false},      {E::ABGR_4444, true},  {E::BGRA_4444, true},    {E::RGB_565_A8, true},
        {E::ARGB_4444, false},    {E::RGBA_4444, false}, {E::RGB_888, false},     {E::BGR_888, false},
        {E::ARGB_8888, true},     {E::ABGR_8888, true},  {E::RGBA_8888, true},    {E::BGRA_8888, true},
        {E::RGB_8888, false}};
    CGUIImageData kData;
    for (const auto& rk : akCases)
    {
        kData.SetImageType(rk.first);
        EXPECT_EQ(kData.HasAlpha(), rk.second) << std::hex << rk.first;
    }
}

TEST(CGUIImageDataTest, SizesComeFromTheTopByteOfTheType)
{
    CGUIImageData kData;
    kData.SetWidth(3);
    kData.SetHeight(5);
    kData.SetImageType(E::RGB_565);
    EXPECT_EQ(kData.GetBytePerPixel(), 2u);
    // The byte count is width x height x bytes per pixel: 3 x 5 x 2 = 30, and 3 x 5 x 3 = 45 for
    // BGR_888.
    EXPECT_EQ(kData.GetImageSize(), 30u);
    kData.SetImageType(E::BGR_888);
    EXPECT_EQ(kData.GetImageSize(), 45u);
}

TEST(CGUIImageDataTest, OwnershipFollowsTheMemoryType)
{
    // Under the sanitizer build a double free or a leak here fails the test run.
    Qe_UByte aubRom[4] = {1, 2, 3, 4};
    {
        CGUIImageData kRom;
        kRom.SetData(aubRom);
        // With MT_ROM the buffer stays with the caller, and the test expects it unchanged after
        // the data is destroyed.
        kRom.SetMemoryType(CGUIImageData::MT_ROM);
    }
    EXPECT_EQ(aubRom[0], 1);
    {
        CGUIImageData kOwner;
        kOwner.SetData(new Qe_UByte[8]);
        CGUIImageData kCopy;
        // After the copy both objects hold the same pointer. Switching the copy to
        // MT_MANAGED_EXTERNAL leaves one owner, so the sanitizer build would report a second free
        // or a leak.
        kCopy = kOwner;
        EXPECT_EQ(kCopy.GetData(), kOwner.GetData());
        kCopy.SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
    }
    CGUIImageData kDeleted;
    kDeleted.SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
    kDeleted.SetData(new Qe_UByte[8]);
    kDeleted.DeleteData(); // frees whatever the memory type
    EXPECT_EQ(kDeleted.GetData(), nullptr);
}
