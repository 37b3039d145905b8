// The bound on decoded image memory, the libpng and libjpeg limits behind it, and the alignment of the
// pixel planes the system's own formats attach: images beyond the bound are refused from their headers
// before anything is allocated for them, and no attached plane is misaligned, wherever the file lies.
#include "tests/renderer/codecs/VupoTestFiles.h"

#include "renderer/codecs/Vupo_Bitmap.h"
#include "renderer/codecs/Vupo_ImageLimits.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>

using namespace vupotest;

namespace
{
const Qe_UInt cuiRawA8 = 0x1000000;
const Qe_UInt cuiRaw565 = 0x2000000;
const Qe_UInt cuiRaw4444 = 0x2000003;
const Qe_UInt cuiRawARGB32 = 0x4000003;
const Qe_UInt cuiRawRGB32 = 0x4000004;

void PutBE32(Bytes& rkOut, Qe_UInt v)
{
    for (int i = 3; i >= 0; --i)
    {
        rkOut.push_back(static_cast<Qe_UByte>(v >> (8 * i)));
    }
}

void SetBE(Bytes& rkOut, size_t uiOffset, Qe_UInt v, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
    {
        rkOut[uiOffset + i] = static_cast<Qe_UByte>(v >> (8 * (iBytes - 1 - i)));
    }
}

// A PNG whose IHDR declares the size (its CRC recomputed); the rest of the file is a 1 x 1 image.
Bytes PngDeclaring(Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    Bytes k = MakePng({PNG_COLOR_TYPE_RGB, 8, false, false, false}, 1, 1);
    SetBE(k, 16, uiWidth, 4);
    SetBE(k, 20, uiHeight, 4);
    SetBE(k, 29, static_cast<Qe_UInt>(crc32(0, k.data() + 12, 17)), 4);
    return k;
}

// Offset of the first start-of-frame marker (baseline or progressive) of a JPEG.
size_t FindSof(const Bytes& rkJpeg)
{
    for (size_t i = 2; i + 9 < rkJpeg.size(); ++i)
    {
        if (rkJpeg[i] == 0xFF && (rkJpeg[i + 1] == 0xC0 || rkJpeg[i + 1] == 0xC2))
        {
            return i;
        }
    }
    ADD_FAILURE() << "no start-of-frame marker";
    return 0;
}

Bytes JpegDeclaring(const JpegSpec& rkSpec, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    Bytes k = MakeJpeg(rkSpec, 16, 16);
    const size_t uiSof = FindSof(k);
    SetBE(k, uiSof + 5, uiHeight, 2);
    SetBE(k, uiSof + 7, uiWidth, 2);
    return k;
}

// 8-bit palette BMP and 8-bit grey TGA declaring the size, with every pixel row present.
Bytes BmpDeclaring(Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    Bytes k = MakeBmp({8, false, 40, 256}, 1, 1);
    SetLE32(k, 18, uiWidth);
    SetLE32(k, 22, uiHeight);
    const size_t uiDataOffset = k[10] | (k[11] << 8) | (k[12] << 16);
    k.resize(uiDataOffset + static_cast<size_t>((uiWidth + 3) & ~3u) * uiHeight);
    return k;
}

Bytes TgaDeclaring(Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    Bytes k = MakeTga({3, 8, 0, 0, 0}, 1, 1);
    k[12] = static_cast<Qe_UByte>(uiWidth);
    k[13] = static_cast<Qe_UByte>(uiWidth >> 8);
    k[14] = static_cast<Qe_UByte>(uiHeight);
    k[15] = static_cast<Qe_UByte>(uiHeight >> 8);
    k.resize(18 + static_cast<size_t>(uiWidth) * uiHeight);
    return k;
}

Bytes RleDeclaring(Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    Bytes k = MakeRle(1, 1, 8);
    SetLE32(k, 16, uiWidth);
    SetLE32(k, 20, uiHeight);
    return k;
}

struct BoundCase
{
    const char* pcName;
    Bytes (*pfnMake)();
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    bool bAccepted;
};

// Each decoder at the side limit, beyond it, and within or beyond the byte limit. Files of the formats
// whose header check also asks for every pixel hold them, so only the bound can refuse them.
const BoundCase cakBoundCases[] = {
    {"PngWithin", [] { return PngDeclaring(2048, 2048); }, 2048, 2048, true},
    {"PngWidestStrip", [] { return PngDeclaring(8192, 480); }, 8192, 480, true},
    {"PngTooWide", [] { return PngDeclaring(8193, 1); }, 0, 0, false},
    {"PngTooHigh", [] { return PngDeclaring(1, 8193); }, 0, 0, false},
    {"PngTooManyBytes", [] { return PngDeclaring(4096, 4096); }, 0, 0, false},
    {"JpegWithin", [] { return JpegDeclaring({3, false, false}, 2896, 2896); }, 2896, 2896, true},
    {"JpegTooWide", [] { return JpegDeclaring({3, false, false}, 8193, 8); }, 0, 0, false},
    {"JpegTooManyBytes", [] { return JpegDeclaring({3, false, false}, 2897, 2897); }, 0, 0, false},
    {"BmpWithin", [] { return BmpDeclaring(2048, 2048); }, 2048, 2048, true},
    {"BmpTooManyBytes", [] { return BmpDeclaring(3000, 3000); }, 0, 0, false},
    {"TgaWithin", [] { return TgaDeclaring(2048, 2048); }, 2048, 2048, true},
    {"TgaTooWide", [] { return TgaDeclaring(8193, 1); }, 0, 0, false},
    {"TgaTooManyBytes", [] { return TgaDeclaring(3000, 3000); }, 0, 0, false},
    {"RleWithin", [] { return RleDeclaring(2048, 2048); }, 2048, 2048, true},
    {"RleTooManyBytes", [] { return RleDeclaring(8192, 8192); }, 0, 0, false},
    {"RawWithin", [] { return MakeRaw(4096, 2048, cuiRawRGB32, 0, Bytes(4096u * 2048 * 4)); }, 4096, 2048, true},
    {"RawTooWide", [] { return MakeRaw(8193, 1, cuiRawA8, 0, Bytes(8193)); }, 0, 0, false},
    {"RawTooManyBytes", [] { return MakeRaw(4096, 2049, cuiRawRGB32, 0, Bytes(4096u * 2049 * 4)); }, 0, 0, false},
    // The alpha plane counts: 3 bytes per pixel with it.
    {"RawAlphaPlaneCounts", [] { return MakeRaw(3400, 3400, cuiRaw565, cuiRawA8, Bytes(3400u * 3400 * 3)); }, 0, 0, false},
    {"ZemWithin", [] { return MakeZem(3400, 3400, false, Bytes(3400u * 3400 * 2)); }, 3400, 3400, true},
    {"ZemAlphaPlaneCounts", [] { return MakeZem(3400, 3400, true, Bytes(3400u * 3400 * 3)); }, 0, 0, false},
    {"ZemTooHigh", [] { return MakeZem(1, 8193, false, Bytes(8193 * 2)); }, 0, 0, false},
    // Colour types without a pixel format: a 20-byte header whose type 0 gives 0 bytes per pixel, so
    // that no size is too large for it, and a type whose top byte gives a pixel size but no format.
    {"RawColourTypeZero", [] { return MakeRaw(8192, 8192, 0, 0, Bytes()); }, 0, 0, false},
    {"RawColourTypeWithoutFormat", [] { return MakeRaw(64, 64, 0x2000001, 0, Bytes(64u * 64 * 2)); }, 0, 0,
     false},
};

class VupoImageBound : public VupoFixture, public ::testing::WithParamInterface<BoundCase>
{
};

TEST_P(VupoImageBound, HeaderDecidesBeforeAnyPixelMemory)
{
    MemFile kFile(GetParam().pfnMake());
    Qe_UInt uiWidth = 0, uiHeight = 0, uiBits = 0;
    bool bAlpha = false;
    Qe_ClearUsedMemoryLargestBlock();
    ASSERT_EQ(GetParam().bAccepted, Vupo::GetImageInfo(kFile.Get(), uiWidth, uiHeight, uiBits, bAlpha));
    if (GetParam().bAccepted)
    {
        EXPECT_EQ(GetParam().uiWidth, uiWidth);
        EXPECT_EQ(GetParam().uiHeight, uiHeight);
    }
    else
    {
        // A refused image loads nothing and keeps nothing.
        Vupo_Bitmap kImg(true);
        EXPECT_FALSE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
        EXPECT_EQ(nullptr, kImg.GetBitmap());
        EXPECT_EQ(nullptr, kImg.GetAlpha());
    }
    // Reading headers takes no more than libpng's and libjpeg's small working buffers.
    EXPECT_LT(Qe_GetUsedMemoryLargestBlock(), 1024u * 1024u);
}

INSTANTIATE_TEST_SUITE_P(Files, VupoImageBound, ::testing::ValuesIn(cakBoundCases),
                         [](const ::testing::TestParamInfo<BoundCase>& rkInfo)
                         { return std::string(rkInfo.param.pcName); });

TEST(VupoImageLimits, AcceptsBySidesAndByPixelMemoryWithout32BitWrap)
{
    struct Case
    {
        Qe_UInt64 uiWidth, uiHeight, uiBytesPerPixel;
        bool bAccepted;
    };
    const Case cakCases[] = {
        {1, 1, 4, true},
        {0, 1, 4, false},
        {1, 0, 4, false},
        {8192, 1, 4, true},
        {8193, 1, 1, false},
        {1, 8193, 1, false},
        {8192, 1024, 4, true},  // exactly the byte limit
        {8192, 1025, 4, false}, // one row beyond it
        {8192, 8192, 1, false},
        {4096, 4096, 2, true},
        // Products that wrap to small values in 32 bits.
        {65536, 65536, 4, false},
        {0x80000000u, 2, 4, false},
    };
    for (const Case& k : cakCases)
    {
        EXPECT_EQ(k.bAccepted, Vupo_ImageLimits::Accepts(k.uiWidth, k.uiHeight, k.uiBytesPerPixel))
            << k.uiWidth << " x " << k.uiHeight << " x " << k.uiBytesPerPixel;
    }
    static_assert(Vupo_ImageLimits::cuiMaxBytes >= 800ull * 480 * 4 * 20, "room for large backgrounds");
}

void ExpectNoBitmap(Vrel_Bitmap* pkBitmap)
{
    EXPECT_EQ(nullptr, pkBitmap);
    if (pkBitmap != nullptr)
    {
        pkBitmap->Release();
    }
}

// What the front end creates for a load is within the bound too: a caller's size for the scaled copy, a
// caller's bitmap for an unscaled decode, and nothing at all for an image of the system's own formats
// that could not be attached (their decoders write no bitmap, so the load can only fail).
TEST_F(VupoFixture, FrontEndCreatesNothingBeyondTheBoundNorForImagesItCannotDecode)
{
    MemFile kPng(MakePng({PNG_COLOR_TYPE_RGB, 8, false, false, false}, 1, 1));
    // A 2048 x 2048 RLE image whose only run uses a colour beyond its one-entry palette.
    Bytes kDamagedRle = RleDeclaring(2048, 2048);
    kDamagedRle[45] = 1;
    MemFile kRle(kDamagedRle);
    {
        SCOPED_TRACE("scaled to a size beyond the bound");
        Qe_ClearUsedMemoryLargestBlock();
        Vupo_Bitmap kImg(true);
        EXPECT_FALSE(
            Vupo::Load_Img(kPng.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 8192, 8192, 0));
        EXPECT_EQ(nullptr, kImg.GetBitmap());
        ExpectNoBitmap(Vupo::Load_Img(kPng.Get(), m_pkScreen, Vrel::BM_ALPHA8, 8192, 8192, 0));
        EXPECT_LT(Qe_GetUsedMemoryLargestBlock(), 1024u * 1024u);
    }
    {
        SCOPED_TRACE("unscaled into a bitmap whose 32-bit copy is beyond the bound");
        Vrel_Bitmap* pkTarget = MakeBitmap(Vrel::BM_ALPHA8, 4096, 4096);
        ASSERT_NE(nullptr, pkTarget);
        Qe_ClearUsedMemoryLargestBlock();
        EXPECT_FALSE(Vupo::Load_Img(kPng.Get(), m_pkScreen, pkTarget, Vupo::LOAD_UNSTRETCHED, nullptr));
        EXPECT_LT(Qe_GetUsedMemoryLargestBlock(), 1024u * 1024u);
        pkTarget->Release();
    }
    {
        SCOPED_TRACE("an own-format image that cannot be attached");
        Qe_ClearUsedMemoryLargestBlock();
        Vupo_Bitmap kImg(true);
        EXPECT_FALSE(
            Vupo::Load_Img(kRle.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
        EXPECT_EQ(nullptr, kImg.GetBitmap());
        ExpectNoBitmap(Vupo::Load_Img(kRle.Get(), m_pkScreen, Vrel::BM_RGB565, 0, 0, 0));
        EXPECT_LT(Qe_GetUsedMemoryLargestBlock(), 1024u * 1024u);
    }
    // The result pointers are null after any failure, whatever they held.
    MemFile kText(Bytes{'n', 'o', ' ', 'i', 'm', 'a', 'g', 'e'});
    for (Qe_File* pkFile : {kRle.Get(), kText.Get()})
    {
        Vupo_Bitmap kImg(true);
        Vrel_Bitmap* pkColor = reinterpret_cast<Vrel_Bitmap*>(&kImg);
        Vrel_Bitmap* pkAlpha = pkColor;
        EXPECT_FALSE(Vupo::Load_ImgExt(pkFile, m_pkScreen, &pkColor, &pkAlpha, Vrel::BM_RGB565,
                                       Vrel::BM_ALPHA8, 0, 0, 0));
        EXPECT_EQ(nullptr, pkColor);
        EXPECT_EQ(nullptr, pkAlpha);
    }
}

// A 41-byte PNG: signature, a 1 x 1 IHDR, and the header of an ancillary chunk declaring almost 2 GiB.
Bytes PngWithHugeChunk(const char* pcType)
{
    Bytes k = {137, 80, 78, 71, 13, 10, 26, 10};
    PutBE32(k, 13);
    const size_t uiIhdr = k.size();
    k.insert(k.end(), {'I', 'H', 'D', 'R'});
    PutBE32(k, 1);
    PutBE32(k, 1);
    k.insert(k.end(), {8, 2, 0, 0, 0});
    PutBE32(k, static_cast<Qe_UInt>(crc32(0, k.data() + uiIhdr, 17)));
    PutBE32(k, 0x7FFFFFF0u);
    k.insert(k.end(), pcType, pcType + 4);
    return k;
}

TEST_F(VupoFixture, PngAncillaryChunkBeyondTheChunkLimitEndsTheRead)
{
    for (const char* pcType : {"sPLT", "tEXt", "zTXt", "iTXt", "eXIf"})
    {
        SCOPED_TRACE(pcType);
        const Bytes kPng = PngWithHugeChunk(pcType);
        ASSERT_EQ(41u, kPng.size());
        MemFile kFile(kPng);
        Qe_ClearUsedMemoryLargestBlock();
        Vupo_Bitmap kImg(true);
        EXPECT_FALSE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
        EXPECT_EQ(nullptr, kImg.GetBitmap());
        EXPECT_LT(Qe_GetUsedMemoryLargestBlock(), 1024u * 1024u);
    }
}

TEST_F(VupoFixture, PngChunkOverTheChunkLimitInAWholeFileEndsTheRead)
{
    // A real 2 MiB text chunk between IHDR and the image data: libpng would warn and read it.
    Bytes kPng = MakePng({PNG_COLOR_TYPE_RGB, 8, false, false, false}, 2, 2);
    Bytes kChunk;
    const Qe_UInt uiLength = 2 * 1024 * 1024;
    PutBE32(kChunk, uiLength);
    kChunk.insert(kChunk.end(), {'t', 'E', 'X', 't', 'k', 0});
    kChunk.resize(8 + uiLength, 'x');
    PutBE32(kChunk, static_cast<Qe_UInt>(crc32(0, kChunk.data() + 4, uiLength + 4)));
    kPng.insert(kPng.begin() + 33, kChunk.begin(), kChunk.end());
    MemFile kFile(kPng);
    Qe_ClearUsedMemoryLargestBlock();
    Vupo_Bitmap kImg(true);
    EXPECT_FALSE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    EXPECT_LT(Qe_GetUsedMemoryLargestBlock(), 1024u * 1024u + 64);
}

TEST_F(VupoFixture, TruncatedJpegDeclaringAHugeImageIsRefused)
{
    Bytes kJpeg = JpegDeclaring({3, false, false}, 16384, 16384);
    kJpeg.resize(343);
    MemFile kFile(kJpeg);
    Qe_ClearUsedMemoryLargestBlock();
    Vupo_Bitmap kImg(true);
    EXPECT_FALSE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    EXPECT_EQ(nullptr, kImg.GetBitmap());
    EXPECT_LT(Qe_GetUsedMemoryLargestBlock(), 1024u * 1024u);
}

TEST_F(VupoFixture, TruncatedJpegWithinTheBoundStillLoadsThroughItsEarlyEnd)
{
    // The file ends inside the entropy-coded data: the source manager's end marker completes it.
    Bytes kJpeg = MakeJpeg({3, false, false}, 64, 48);
    size_t uiScan = 0;
    for (size_t i = 2; i + 1 < kJpeg.size() && uiScan == 0; ++i)
    {
        uiScan = kJpeg[i] == 0xFF && kJpeg[i + 1] == 0xDA ? i : 0;
    }
    ASSERT_NE(0u, uiScan);
    kJpeg.resize(uiScan + (kJpeg.size() - uiScan) / 2);
    MemFile kFile(kJpeg);
    Vupo_Bitmap kImg(true);
    ASSERT_TRUE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    EXPECT_EQ(64u, kImg.GetWidth());
    EXPECT_EQ(48u, kImg.GetHeight());
}

TEST_F(VupoFixture, ProgressiveJpegNeedingMoreWorkingMemoryThanTheBoundFails)
{
    // Within the pixel bound, but its whole-image coefficient buffers (three full-resolution
    // components) take about 47 MB: libjpeg, limited to the bound, ends the load with an error.
    MemFile kFile(JpegDeclaring({3, true, false}, 2800, 2800));
    Vupo_Bitmap kImg(true);
    EXPECT_FALSE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    EXPECT_EQ(nullptr, kImg.GetBitmap());
}

// ---------------------------------------------------------------------------------------------------------
// Alignment of attached planes
// ---------------------------------------------------------------------------------------------------------

// A constant-memory file whose first byte lies uiMisalign bytes past a multiple of 8.
class ShiftedRomFile
{
public:
    ShiftedRomFile(const Bytes& rkBytes, size_t uiMisalign) : m_auiStorage(rkBytes.size() / 8 + 2)
    {
        Qe_UByte* pubData = reinterpret_cast<Qe_UByte*>(m_auiStorage.data()) + uiMisalign;
        std::memcpy(pubData, rkBytes.data(), rkBytes.size());
        m_pkFile.reset(new Qe_ROMFile(pubData, static_cast<Qe_UInt>(rkBytes.size()), FS_READACCESS));
    }
    Qe_File* Get() { return m_pkFile.get(); }

private:
    std::vector<std::uint64_t> m_auiStorage;
    std::unique_ptr<Qe_File> m_pkFile;
};

bool IsAlignedTo(const void* pvData, size_t uiBytes)
{
    return reinterpret_cast<std::uintptr_t>(pvData) % uiBytes == 0;
}

Bytes Ramp(size_t uiCount, Qe_UByte ubStart)
{
    Bytes k(uiCount);
    for (size_t i = 0; i < uiCount; ++i)
    {
        k[i] = static_cast<Qe_UByte>(ubStart + 37 * i);
    }
    return k;
}

struct RawLayout
{
    Qe_UInt eColorType;
    Qe_UInt eAlphaType; // 0: no alpha plane
};

TEST_F(VupoFixture, RawPlanesAreAlignedToTheirPixelSizeWhereverTheFileLies)
{
    // 3 x 1 pixels: an odd pixel count puts an alpha plane of wider pixels off its alignment too.
    const RawLayout cakLayouts[] = {
        {cuiRaw565, cuiRawA8},    {cuiRawARGB32, cuiRawA8}, {cuiRawRGB32, 0},
        {cuiRaw4444, 0},          {cuiRawA8, cuiRaw565},    {cuiRaw565, cuiRawARGB32},
        {cuiRawA8, cuiRawARGB32}, {cuiRawARGB32, cuiRaw4444},
    };
    const Qe_UInt cuiW = 3, cuiH = 1;
    for (const RawLayout& rkLayout : cakLayouts)
    {
        const size_t uiColorBpp = rkLayout.eColorType >> 24;
        const size_t uiAlphaBpp = rkLayout.eAlphaType != 0 ? rkLayout.eAlphaType >> 24 : 0;
        const Bytes kColor = Ramp(cuiW * cuiH * uiColorBpp, 11);
        const Bytes kAlpha = Ramp(cuiW * cuiH * uiAlphaBpp, 200);
        Bytes kPixels = kColor;
        kPixels.insert(kPixels.end(), kAlpha.begin(), kAlpha.end());
        const Bytes kRaw = MakeRaw(cuiW, cuiH, rkLayout.eColorType, rkLayout.eAlphaType, kPixels);
        for (size_t uiMisalign = 0; uiMisalign < 5; ++uiMisalign)
        {
            SCOPED_TRACE(::testing::Message() << std::hex << rkLayout.eColorType << " / " << rkLayout.eAlphaType
                                              << std::dec << ", file at +" << uiMisalign);
            // 4: a file read from storage.
            ShiftedRomFile kRom(kRaw, uiMisalign < 4 ? uiMisalign : 0);
            MemFile kStored(kRaw);
            Qe_File* pkFile = uiMisalign < 4 ? kRom.Get() : kStored.Get();
            Vupo_Bitmap kImg(true);
            ASSERT_TRUE(Vupo::Load_ImgRAW(pkFile, m_pkScreen, &kImg, 0, 0, 0));
            Vrel_Bitmap* pkColor = kImg.GetBitmap();
            ASSERT_NE(nullptr, pkColor);
            EXPECT_TRUE(IsAlignedTo(pkColor->GetData(), uiColorBpp));
            EXPECT_EQ(0, std::memcmp(pkColor->GetData(), kColor.data(), kColor.size()));
            Vrel_Bitmap* pkAlpha = kImg.GetAlpha();
            ASSERT_EQ(uiAlphaBpp != 0, pkAlpha != nullptr);
            if (pkAlpha != nullptr)
            {
                EXPECT_TRUE(IsAlignedTo(pkAlpha->GetData(), uiAlphaBpp));
                EXPECT_EQ(0, std::memcmp(pkAlpha->GetData(), kAlpha.data(), kAlpha.size()));
            }
            // Drawn the way the graphics wrapper draws attached images; the sanitizers check the loads.
            Vrel_Bitmap* pkTarget = MakeBitmap(Vrel::BM_ARGB32, cuiW, cuiH);
            ASSERT_NE(nullptr, pkTarget);
            pkTarget->Blit(pkColor, cuiW, cuiH, 0, 0, 0, 0, 0, 255, 0);
            if (pkAlpha != nullptr && pkAlpha->GetType() == Vrel::BM_ALPHA8)
            {
                pkTarget->BlitAlpha(pkColor, pkAlpha, cuiW, cuiH, 0, 0, 0, 0, 0, 255);
            }
            pkTarget->Release();
        }
    }
}

TEST_F(VupoFixture, AlignedRawInConstantMemoryStaysInPlace)
{
    const Bytes kRaw = MakeRaw(3, 1, cuiRaw565, cuiRawA8, Ramp(9, 1));
    ShiftedRomFile kRom(kRaw, 0);
    Vupo_Bitmap kImg(true);
    ASSERT_TRUE(Vupo::Load_ImgRAW(kRom.Get(), m_pkScreen, &kImg, 0, 0, 0));
    Qe_UByte* pubFile = static_cast<Qe_UByte*>(kRom.Get()->GetConstantData());
    EXPECT_EQ(pubFile + 20, kImg.GetBitmap()->GetData());
    EXPECT_EQ(pubFile + 26, kImg.GetAlpha()->GetData());
}

TEST_F(VupoFixture, ZemAndRleInMisalignedConstantMemoryAreDrawnFromAlignedCopies)
{
    for (size_t uiMisalign = 1; uiMisalign < 4; ++uiMisalign)
    {
        SCOPED_TRACE(uiMisalign);
        const Bytes kZemPixels = Ramp(3 * 3, 5);
        ShiftedRomFile kZem(MakeZem(3, 1, true, kZemPixels), uiMisalign);
        Vupo_Bitmap kZemImg(true);
        ASSERT_TRUE(Vupo::Load_ImgZEM(kZem.Get(), m_pkScreen, &kZemImg, 0, 0, 0));
        EXPECT_TRUE(IsAlignedTo(kZemImg.GetBitmap()->GetData(), 2));
        EXPECT_EQ(0, std::memcmp(kZemImg.GetBitmap()->GetData(), kZemPixels.data(), 6));

        const Bytes kRleFile = MakeRle(5, 3, 16);
        ShiftedRomFile kRle(kRleFile, uiMisalign);
        Vupo_Bitmap kRleImg(true);
        ASSERT_TRUE(Vupo::Load_ImgRLE(kRle.Get(), m_pkScreen, &kRleImg, 0, 0, 0));
        Vrel_Bitmap* pkRle = kRleImg.GetBitmap();
        EXPECT_TRUE(IsAlignedTo(pkRle->GetData(), 4));
        EXPECT_EQ(0, std::memcmp(pkRle->GetData(), kRleFile.data(), kRleFile.size()));

        Vrel_Bitmap* pkTarget = MakeBitmap(Vrel::BM_ARGB32, 5, 3);
        ASSERT_NE(nullptr, pkTarget);
        pkTarget->Blit(kZemImg.GetBitmap(), 3, 1, 0, 0, 0, 0, 0, 255, 0);
        pkTarget->BlitAlpha(kZemImg.GetBitmap(), kZemImg.GetAlpha(), 3, 1, 0, 0, 0, 0, 0, 255);
        pkTarget->Blit(pkRle, 5, 3, 0, 0, 0, 0, 0, 255, 0);
        EXPECT_EQ(0xFF112233u, PixelARGB32(pkTarget, 4, 2));
        pkTarget->Release();
    }
}
} // namespace
