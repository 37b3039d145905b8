// The RAW decoder: the three stored formats, pixels used in place from constant memory, and refusals.
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoderRAW.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/GUIImageDecoderFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using E = CGUICommonEnums;
using fixtures::Bytes;

// bRom chooses the ROM file fixture instead of the memory one; rkFile is not const, so callers
// pass copies of their constant cases.
bool Load(Bytes& rkFile, CGUIImageData& rkData, bool bRom = false)
{
    CGUIImageDecoderRAW kDecoder;
    auto apkFile = bRom ? fixtures::ROMFile(rkFile) : fixtures::MemoryFile(rkFile);
    return kDecoder.LoadImg(rkData, apkFile.get());
}
} // namespace

TEST(CGUIImageDecoderRAWTest, StoredFormatsConvertIntoTheRequestedOne)
{
    struct Case
    {
        const char* pcName;
        E::ImageType_t eStored;
        Bytes kPixel;
        std::vector<Qe_UByte> kArgb; // the pixel requested as ARGB_8888
        bool bAlpha;
    };
    // Three stored formats, one pixel each, checked against the ARGB_8888 bytes listed in memory
    // order; only the 565 source has no alpha.
    const Case akCases[] = {
        {"565 white", E::RGB_565, {0xFF, 0xFF}, {255, 255, 252, 248}, false},
        {"4444", E::BGRA_4444, {0x21, 0x43}, {0x44, 0x33, 0x22, 0x11}, true},
        {"8888", E::BGRA_8888, {0x10, 0x20, 0x30, 0x40}, {0x40, 0x30, 0x20, 0x10}, true},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        Bytes kFile = fixtures::MakeRaw(1, 1, rk.eStored, rk.kPixel);
        CGUIImageData kData;
        kData.SetImageType(E::ARGB_8888);
        ASSERT_TRUE(Load(kFile, kData));
        EXPECT_EQ(std::vector<Qe_UByte>(kData.GetData(), kData.GetData() + 4), rk.kArgb);
        EXPECT_EQ(kData.HasSourceAlpha(), rk.bAlpha);
        // A converted image lives in a buffer that the image data manages.
        EXPECT_EQ(kData.GetMemoryType(), CGUIImageData::MT_MANAGED_INTERNAL);

        CGUIImageData kOwn;
        // IMAGE_FORMAT keeps the stored format and its bytes unchanged.
        kOwn.SetImageType(E::IMAGE_FORMAT);
        ASSERT_TRUE(Load(kFile, kOwn));
        EXPECT_EQ(kOwn.GetImageType(), rk.eStored);
        EXPECT_EQ(std::vector<Qe_UByte>(kOwn.GetData(), kOwn.GetData() + rk.kPixel.size()), rk.kPixel);
    }
}

TEST(CGUIImageDecoderRAWTest, ConstantMemoryIsUsedInPlaceWhenNoConversionIsNeeded)
{
    CTraceRecorder kLog;
    const Bytes kPixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // 3 × 2 pixels at two bytes each are the 12 bytes of kPixels.
    Bytes kFile = fixtures::MakeRaw(3, 2, E::RGB_565, kPixels);
    CGUIImageData kData;
    kData.SetImageType(E::RGB_565);
    ASSERT_TRUE(Load(kFile, kData, true));
    // The data pointer is the file's own bytes past its 20-byte header, so nothing was copied.
    EXPECT_EQ(kData.GetData(), kFile.data() + 20);
    EXPECT_EQ(kData.GetMemoryType(), CGUIImageData::MT_ROM);
    EXPECT_EQ(kLog.Count("DEBUG: CGUIImageDecoderRAW::LoadImg: image loaded from ROM without color-format-conversion\n"),
              1u);

    CGUIImageData kConverted;
    kConverted.SetImageType(E::ARGB_8888);
    ASSERT_TRUE(Load(kFile, kConverted, true));
    // Conversion needs a new buffer, so the pointer differs and the memory is managed.
    EXPECT_NE(kConverted.GetData(), kFile.data() + 20);
    EXPECT_EQ(kConverted.GetMemoryType(), CGUIImageData::MT_MANAGED_INTERNAL);

    // A file in ordinary memory is copied.
    CGUIImageData kCopied;
    kCopied.SetImageType(E::RGB_565);
    // Without the ROM flag, the same format is still copied into bytes equal to kPixels.
    ASSERT_TRUE(Load(kFile, kCopied));
    EXPECT_EQ(std::vector<Qe_UByte>(kCopied.GetData(), kCopied.GetData() + 12), kPixels);
}

TEST(CGUIImageDecoderRAWTest, RefusedFiles)
{
    struct Case
    {
        const char* pcName;
        Bytes kFile;
    };
    // Each case fails one check: the magic, the stored format (RGB_888 is not one of the three),
    // the pixel bytes (16 needed, 15 given), an 8-byte header, the size (65536 × 65536 × 2 bytes
    // is 2^33) and the width.
    const Case akCases[] = {
        {"wrong magic", [] { Bytes k = fixtures::MakeRaw(1, 1, E::RGB_565, {0, 0}); k[3] = '_'; return k; }()},
        {"unknown stored format", fixtures::MakeRaw(1, 1, E::RGB_888, {0, 0, 0})},
        {"pixels cut short", fixtures::MakeRaw(2, 2, E::BGRA_8888, Bytes(15, 0))},
        {"header cut short", Bytes{'R', 'A', 'W', ' ', 1, 0, 0, 0}},
        {"huge size", fixtures::MakeRaw(0x10000, 0x10000, E::RGB_565, {0, 0})},
        {"zero width", fixtures::MakeRaw(0, 5, E::RGB_565, {})},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        // Copied because Load takes a non-const reference.
        Bytes kFile = rk.kFile;
        // Each file is refused in the same way whether it is read from memory or from ROM, and no
        // buffer is left set.
        for (bool bRom : {false, true})
        {
            CGUIImageData kData;
            kData.SetImageType(E::IMAGE_FORMAT);
            EXPECT_FALSE(Load(kFile, kData, bRom));
            EXPECT_EQ(kData.GetData(), nullptr);
        }
    }
}
