// Damaged, truncated and hostile files: every load fails cleanly, leaves the record empty and keeps no
// memory (the fixture checks the tracked heap; the sanitizers check libjpeg's own allocations).
#include "tests/renderer/codecs/VupoTestFiles.h"

#include "renderer/codecs/Vupo_Bitmap.h"

#include <png.h>

#include <string>

using namespace vupotest;

namespace
{
// Returns a copy with the last uiDrop bytes removed; uiDrop must not exceed the size, since the
// unsigned subtraction would otherwise wrap.
Bytes Cut(Bytes kBytes, size_t uiDrop)
{
    kBytes.resize(kBytes.size() - uiDrop);
    return kBytes;
}

// Returns a copy with a little-endian 32-bit value at uiOffset, which must leave four bytes in
// range. In files from MakeBmp, offset 18 is the width, 22 the height and 30 the compression
// field.
Bytes Patch32(Bytes kBytes, size_t uiOffset, Qe_UInt uiValue)
{
    SetLE32(kBytes, uiOffset, uiValue);
    return kBytes;
}

// Returns a copy with one byte replaced. In files from MakeTga, offset 1 is the colour-map type, 2
// the image type, 5 and 6 the map length, 7 the entry size, 12 and 13 the width and 16 the depth.
Bytes Patch8(Bytes kBytes, size_t uiOffset, Qe_UByte ubValue)
{
    kBytes[uiOffset] = ubValue;
    return kBytes;
}

// Compares every window of the tag's length, front to back, and returns the first match. If the
// tag is absent, the test gets a non-fatal failure and 0 comes back, so the caller damages the
// file near its start instead.
size_t Find(const Bytes& rkBytes, const char* pcTag)
{
    const std::string kTag(pcTag);
    for (size_t i = 0; i + kTag.size() <= rkBytes.size(); ++i)
    {
        if (std::string(rkBytes.begin() + i, rkBytes.begin() + i + kTag.size()) == kTag)
        {
            return i;
        }
    }
    ADD_FAILURE() << "no " << pcTag << " in the test file";
    return 0;
}

Bytes Png()
{
    return MakePng({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, false}, 8, 8);
}

Bytes Bmp24()
{
    return MakeBmp({24, false, 40, 0}, 5, 3);
}

Bytes Tga24()
{
    return MakeTga({2, 24, 0, 0, 0}, 5, 3);
}

Bytes Tga8Mapped()
{
    return MakeTga({1, 8, 24, 0, 0}, 5, 3);
}

struct MalformedCase
{
    const char* pcName;
    Bytes (*pfnMake)();
};

// Each entry rebuilds its file from scratch through a captureless lambda, which converts to the
// plain pfnMake pointer. In BMP files, offset 10 holds the pixel offset, 14 the information header
// size, 26 the planes and 28 the bit count.
const MalformedCase cakCases[] = {
    {"OneByte", [] { return Bytes{0x42}; }},
    {"Text", [] { return Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', '\n'}; }},
    // PNG
    {"PngSignatureOnly",
     []
     {
         Bytes k = Png();
         // Keeps only the 8-byte PNG signature.
         k.resize(8);
         return k;
     }},
    {"PngCutInHeader",
     []
     {
         Bytes k = Png();
         // 20 bytes stop inside IHDR: 8 signature bytes, 8 bytes of chunk length and type, then
         // only 4 of its 13 data bytes. Offset 29, zeroed by PngBadHeaderChecksum, is the first
         // byte of that chunk's CRC.
         k.resize(20);
         return k;
     }},
    {"PngCutInImageData",
     []
     {
         Bytes k = Png();
         // Find returns the offset of the chunk type, so the file ends 16 bytes into the
         // compressed data.
         k.resize(Find(k, "IDAT") + 20);
         return k;
     }},
    {"PngCutBeforeEnd", [] { return Cut(Png(), 12); }},
    {"PngBadHeaderChecksum", [] { return Patch8(Png(), 29, 0x00); }},
    {"PngDamagedImageData",
     []
     {
         Bytes k = Png();
         // Overwrites four bytes starting two bytes into the IDAT data, so the chunk's stored CRC
         // no longer matches its contents.
         return Patch32(k, Find(k, "IDAT") + 6, 0x12345678);
     }},
    {"PngTooWide",
     [] {
         // A well-formed 20000 x 1 grey file: the load fails only if the loader refuses the width,
         // not because of damage.
         return MakePng({PNG_COLOR_TYPE_GRAY, 8, false, false, false}, 20000, 1);
     }},
    // JPEG
    {"JpegStartMarkerOnly",
     [] {
         // Only the two-byte start-of-image marker.
         return Bytes{0xFF, 0xD8};
     }},
    {"JpegCutInHeader",
     []
     {
         Bytes k = MakeJpeg({3, false, false}, 16, 16);
         // Keeps the first 40 bytes of a 16 x 16 colour file, which ends inside the header
         // segments, before any scan data.
         k.resize(40);
         return k;
     }},
    {"JpegCmyk",
     [] {
         // An intact four-component file written as CMYK, so the failure must come from the colour
         // space alone.
         return MakeJpeg({4, false, false}, 16, 16);
     }},
    // BMP
    {"BmpCutInPixels", [] { return Cut(Bmp24(), 2); }},
    {"BmpWidthZero", [] { return Patch32(Bmp24(), 18, 0); }},
    {"BmpNegativeWidth", [] { return Patch32(Bmp24(), 18, static_cast<Qe_UInt>(-5)); }},
    {"BmpHeightZero", [] { return Patch32(Bmp24(), 22, 0); }},
    {"BmpHeightMostNegative", [] { return Patch32(Bmp24(), 22, 0x80000000u); }},
    {"BmpTooWide", [] { return Patch32(Bmp24(), 18, 20000); }},
    {"BmpRunLength", [] { return Patch32(Bmp24(), 30, 1); }},
    {"BmpBitFields", [] { return Patch32(Bmp24(), 30, 3); }},
    {"BmpTwoPlanes", [] { return Patch8(Bmp24(), 26, 2); }},
    {"Bmp4Bits", [] { return Patch8(Bmp24(), 28, 4); }},
    {"BmpCoreHeader", [] { return Patch32(Bmp24(), 14, 12); }},
    {"BmpPixelsInsideHeader", [] { return Patch32(Bmp24(), 10, 20); }},
    {"Bmp8CutInPixels",
     [] {
         // Rows hold 5 index bytes padded to 8. Dropping 1 byte removes only padding of the last
         // stored row, yet the load must still fail.
         return Cut(MakeBmp({8, false, 40, 256}, 5, 3), 1);
     }},
    // TGA
    {"TgaCutInPixels", [] { return Cut(Tga24(), 1); }},
    {"TgaRunLength", [] { return Patch8(Tga24(), 2, 10); }},
    {"Tga16Bits", [] { return Patch8(Tga24(), 16, 16); }},
    {"TgaWidthZero", [] { return Patch8(Patch8(Tga24(), 12, 0), 13, 0); }},
    {"Tga8BitsTrueColourType", [] { return Patch8(Tga8Mapped(), 2, 2); }},
    {"Tga8BitsWithoutColourMap", [] { return Patch8(Tga8Mapped(), 1, 0); }},
    {"Tga8BitsMapEntryOf8Bits", [] { return Patch8(Tga8Mapped(), 7, 8); }},
    {"Tga8BitsCutInPixels", [] { return Cut(Tga8Mapped(), 1); }},
    {"TgaColourMapOver256", [] { return Patch8(Patch8(Tga8Mapped(), 5, 1), 6, 1); }},
    // RAW
    {"RawShorterThanHeader", [] { return Bytes{'R', 'A', 'W', ' ', 2, 0, 0, 0, 2, 0}; }},
    {"RawCutInPixels", [] { return MakeRaw(4, 2, 0x2000000, 0, Bytes(15, 0)); }},
    {"RawCutInAlphaPlane", [] { return MakeRaw(4, 2, 0x2000000, 0x1000000, Bytes(16 + 7, 0)); }},
    {"RawWidthZero", [] { return MakeRaw(0, 2, 0x2000000, 0, Bytes(16, 0)); }},
    {"RawHugeSize", [] { return MakeRaw(0x40000000, 0x40000000, 0x4000003, 0, Bytes(16, 0)); }},
    {"RawColourTypeWithoutBitmap", [] { return MakeRaw(2, 2, 0x3000000, 0, Bytes(12, 0)); }},
    // ZEM
    {"ZemCutInPixels", [] { return MakeZem(3, 2, false, Bytes(11, 0)); }},
    {"ZemCutInAlphaPlane", [] { return MakeZem(3, 2, true, Bytes(12 + 5, 0)); }},
    {"ZemHeightZero", [] { return MakeZem(3, 0, false, Bytes(12, 0)); }},
    // RLE
    {"RleShorterThanHeader",
     []
     {
         Bytes k = MakeRle(4, 4, 8);
         k.resize(40);
         return k;
     }},
    {"RleFourBitUnits", [] { return MakeRle(4, 4, 4); }},
    {"RleWidthZero", [] { return MakeRle(0, 4, 8); }},
    {"RleHugeHeight", [] { return MakeRle(4, 0x7FFFFFFF, 16); }},
};

// Combines the fixture's tracked-memory check with one MalformedCase per instantiation.
class VupoMalformed : public VupoFixture, public ::testing::WithParamInterface<MalformedCase>
{
};

TEST_P(VupoMalformed, LoadFailsAndLeavesTheRecordEmpty)
{
    for (const bool bConstant : {false, true})
    {
        // pfnMake is called on each pass, so the memory-file pass and the constant-data pass
        // (Qe_MemoryFile versus Qe_ROMFile in MemFile) each read a fresh copy.
        MemFile kFile(GetParam().pfnMake(), bConstant);
        Vupo_Bitmap kImg(true);
        EXPECT_FALSE(
            Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0))
            << (bConstant ? "constant data" : "memory file");
        // Both the colour and the alpha bitmap must stay unset after a failure, so a partly built
        // result counts as an error.
        EXPECT_EQ(nullptr, kImg.GetBitmap());
        EXPECT_EQ(nullptr, kImg.GetAlpha());
    }
}

// Test names are taken from pcName, so every name must be unique and use only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Files, VupoMalformed, ::testing::ValuesIn(cakCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& rkInfo)
                         { return rkInfo.param.pcName; });

// Checks inputs that never reach a decoder: a zero-length file and a null file, through both
// Load_Img overloads and FindDecoder.
TEST_F(VupoFixture, EmptyOrMissingFileLoadsNothing)
{
    MemFile kEmpty(Bytes{});
    Vupo_Bitmap kImg(true);
    EXPECT_FALSE(Vupo::Load_Img(kEmpty.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    EXPECT_FALSE(Vupo::Load_Img(nullptr, m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    EXPECT_EQ(nullptr, kImg.GetBitmap());
    EXPECT_EQ(nullptr, Vupo::FindDecoder(nullptr));
    // The overload without a record returns the loaded bitmap, so a failure shows as a null
    // return.
    EXPECT_EQ(nullptr, Vupo::Load_Img(kEmpty.Get(), m_pkScreen, Vrel::BM_RGB565, 0, 0, 0));
}
} // namespace
