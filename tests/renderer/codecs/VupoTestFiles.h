// Small image files for the codec tests, made in memory: PNG and JPEG through libpng and libjpeg, the
// others byte by byte. Every builder draws the same test pattern, so a test can compare decoded pixels
// with Expected(x, y).
#ifndef TESTS_RENDERER_CODECS_VUPOTESTFILES_H
#define TESTS_RENDERER_CODECS_VUPOTESTFILES_H

#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/codecs/Vupo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vupotest
{
typedef std::vector<Qe_UByte> Bytes;

struct Rgba
{
    Qe_UByte r, g, b, a;
};

// The test pattern: distinct colours in every pixel of images up to 8 x 8, alpha from 0 to 255.
inline Rgba Pattern(Qe_UInt x, Qe_UInt y)
{
    Rgba c;
    c.r = static_cast<Qe_UByte>(20 + 29 * x);
    c.g = static_cast<Qe_UByte>(15 + 31 * y);
    c.b = static_cast<Qe_UByte>(250 - 13 * (x + y));
    c.a = static_cast<Qe_UByte>((x * 37 + y * 71) % 256);
    return c;
}

inline Qe_UInt ARGB(Qe_UInt a, Qe_UInt r, Qe_UInt g, Qe_UInt b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline void PutLE16(Bytes& rkOut, Qe_UInt v)
{
    rkOut.push_back(static_cast<Qe_UByte>(v));
    rkOut.push_back(static_cast<Qe_UByte>(v >> 8));
}

inline void PutLE32(Bytes& rkOut, Qe_UInt v)
{
    PutLE16(rkOut, v & 0xFFFF);
    PutLE16(rkOut, v >> 16);
}

inline void SetLE32(Bytes& rkOut, size_t uiOffset, Qe_UInt v)
{
    for (int i = 0; i < 4; ++i)
    {
        rkOut[uiOffset + i] = static_cast<Qe_UByte>(v >> (8 * i));
    }
}

// ---------------------------------------------------------------------------------------------------------
// PNG
// ---------------------------------------------------------------------------------------------------------
struct PngSpec
{
    int iColorType;     // PNG_COLOR_TYPE_*
    int iBitDepth;      // 1 to 16
    bool bTransparency; // a tRNS chunk: per palette entry, or one grey / colour value
    bool bInterlaced;   // Adam7
    bool bOpaque;       // for types with alpha: every alpha 255
};

// The 8-bit RGBA value the decoder must produce for pixel (x, y) of a PNG made by MakePng.
Rgba PngExpected(const PngSpec& rkSpec, Qe_UInt x, Qe_UInt y, Qe_UInt uiWidth);
Bytes MakePng(const PngSpec& rkSpec, Qe_UInt uiWidth, Qe_UInt uiHeight);

// ---------------------------------------------------------------------------------------------------------
// JPEG (lossy: the image is made of flat 8 x 8 blocks so that decoded values stay close)
// ---------------------------------------------------------------------------------------------------------
struct JpegSpec
{
    int iComponents; // 1 grey, 3 colour, 4 CMYK
    bool bProgressive;
    bool bSubsampled; // 4:2:0 chroma
};

Rgba JpegBlockColor(Qe_UInt uiBlockX, Qe_UInt uiBlockY, int iComponents);
Bytes MakeJpeg(const JpegSpec& rkSpec, Qe_UInt uiWidth, Qe_UInt uiHeight);

// ---------------------------------------------------------------------------------------------------------
// BMP, TGA
// ---------------------------------------------------------------------------------------------------------
struct BmpSpec
{
    Qe_UInt uiBits;        // 8, 16, 24, 32
    bool bTopDown;         // negative height
    Qe_UInt uiInfoSize;    // information header size (40 standard, 124 for the newest header)
    Qe_UInt uiPaletteSize; // entries stored for 8-bit images
};

// The opaque colour the decoder must produce (16-bit images lose the low bits of each channel).
Qe_UInt BmpExpected(const BmpSpec& rkSpec, Qe_UInt x, Qe_UInt y, Qe_UInt uiWidth);
Bytes MakeBmp(const BmpSpec& rkSpec, Qe_UInt uiWidth, Qe_UInt uiHeight);

struct TgaSpec
{
    Qe_UByte ubImageType; // 1 colour-mapped, 2 true-colour, 3 grey
    Qe_UByte ubDepth;     // 8, 24, 32
    Qe_UByte ubEntryBits; // colour-map entry size (15, 16, 24, 32) for colour-mapped images
    Qe_UShort usMapFirst; // index of the first colour-map entry
    Qe_UByte ubIdLength;  // bytes of image ID behind the header
};

Qe_UInt TgaExpected(const TgaSpec& rkSpec, Qe_UInt x, Qe_UInt y, Qe_UInt uiWidth);
Bytes MakeTga(const TgaSpec& rkSpec, Qe_UInt uiWidth, Qe_UInt uiHeight);

// ---------------------------------------------------------------------------------------------------------
// The system's own formats
// ---------------------------------------------------------------------------------------------------------
// 20-byte RAW header followed by the given pixel bytes.
Bytes MakeRaw(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt eColorType, Qe_UInt eAlphaType,
              const Bytes& rkPixels);
Bytes MakeZem(Qe_UInt uiWidth, Qe_UInt uiHeight, bool bHasAlpha, const Bytes& rkPixels);
// A valid image: header, one palette entry (0xFF112233) and runs of it over every pixel, then the end token.
Bytes MakeRle(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubRLEBits);

// ---------------------------------------------------------------------------------------------------------
// Files and bitmaps
// ---------------------------------------------------------------------------------------------------------
// A readable memory file over a copy of the bytes that lives as long as the object.
class MemFile
{
public:
    explicit MemFile(const Bytes& rkBytes, bool bConstant = false);
    Qe_File* Get() { return m_pkFile.get(); }
    const Qe_UByte* Data() const { return m_pubData; }

private:
    std::vector<std::uint32_t> m_auiStorage; // word-aligned like file data in constant memory
    Qe_UByte* m_pubData;
    std::unique_ptr<Qe_File> m_pkFile;
};

inline Qe_UInt PixelARGB32(Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y)
{
    const Qe_UByte* pubRow = static_cast<const Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch();
    return reinterpret_cast<const Qe_UInt*>(pubRow)[x];
}

inline Qe_UInt Pixel16(Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y)
{
    const Qe_UByte* pubRow = static_cast<const Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch();
    return reinterpret_cast<const Qe_UShort*>(pubRow)[x];
}

inline Qe_UInt Pixel8(Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y)
{
    const Qe_UByte* pubRow = static_cast<const Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch();
    return pubRow[x];
}

inline Qe_UInt To565(Qe_UInt uiARGB)
{
    return (((uiARGB >> 19) & 0x1F) << 11) | (((uiARGB >> 10) & 0x3F) << 5) | ((uiARGB >> 3) & 0x1F);
}

// Starts the renderer and the codec set for one test, gives it a screen, and checks afterwards that every
// tracked byte allocated during the test was released.
class VupoFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A bitmap of the screen with renderer-owned memory; the test releases it.
    Vrel_Bitmap* MakeBitmap(Qe_UInt eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight);

    Vrel* m_pkVrel = nullptr;
    Vrel_Screen* m_pkScreen = nullptr;
    size_t m_uiMemoryBefore = 0;
};
} // namespace vupotest

#endif // TESTS_RENDERER_CODECS_VUPOTESTFILES_H
