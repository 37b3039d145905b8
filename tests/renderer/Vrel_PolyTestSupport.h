// Shared by the polygon fill tests: the seven drawable formats, raw pixel access to their bitmaps and a
// picture of which pixels a fill changed.
#ifndef TESTS_RENDERER_VREL_POLYTESTSUPPORT_H
#define TESTS_RENDERER_VREL_POLYTESTSUPPORT_H

#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/Vrel_Texture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace polytest
{
struct Format
{
    Vrel::BitmapType eType;
    const char* pcName;
    Vrel_Color kColor; // a colour of the format used for fills
};

const Format akFormats[] = {
    {Vrel::BM_ARGB32, "ARGB32", 0xFF20C040},
    {Vrel::BM_ARGB4444, "ARGB4444", 0xF2C4},
    {Vrel::BM_RGB32, "RGB32", 0x0020C040},
    {Vrel::BM_RGB555, "RGB555", 0x1308},
    {Vrel::BM_RGB565, "RGB565", 0x2608},
    {Vrel::BM_ALPHA8, "A8", 0xC0},
    {Vrel::BM_ALPHA1, "A1", 1},
};

inline Qe_UInt BitsPerPixel(const Vrel_Bitmap* pkBitmap)
{
    switch (pkBitmap->GetType())
    {
        case Vrel::BM_ARGB32:
        case Vrel::BM_RGB32:
            return 32;
        case Vrel::BM_ALPHA8:
            return 8;
        case Vrel::BM_ALPHA1:
            return 1;
        default:
            return 16;
    }
}

inline Qe_UInt Get(const Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y)
{
    const Qe_UByte* pubRow = static_cast<const Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch();
    switch (BitsPerPixel(pkBitmap))
    {
        case 32:
        {
            Qe_UInt ui;
            std::memcpy(&ui, pubRow + 4 * x, 4);
            return ui;
        }
        case 16:
        {
            Qe_UShort us;
            std::memcpy(&us, pubRow + 2 * x, 2);
            return us;
        }
        case 8:
            return pubRow[x];
        default:
            return (pubRow[x >> 3] >> (7 - (x & 7))) & 1;
    }
}

inline void Put(Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y, Qe_UInt uiPixel)
{
    Qe_UByte* pubRow = static_cast<Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch();
    switch (BitsPerPixel(pkBitmap))
    {
        case 32:
            std::memcpy(pubRow + 4 * x, &uiPixel, 4);
            break;
        case 16:
        {
            const Qe_UShort us = static_cast<Qe_UShort>(uiPixel);
            std::memcpy(pubRow + 2 * x, &us, 2);
            break;
        }
        case 8:
            pubRow[x] = static_cast<Qe_UByte>(uiPixel);
            break;
        default:
        {
            const Qe_UByte ubMask = static_cast<Qe_UByte>(0x80 >> (x & 7));
            pubRow[x >> 3] =
                static_cast<Qe_UByte>(uiPixel ? (pubRow[x >> 3] | ubMask) : (pubRow[x >> 3] & ~ubMask));
            break;
        }
    }
}

inline void Fill(Vrel_Bitmap* pkBitmap, Qe_UInt uiPixel)
{
    for (Qe_UInt y = 0; y < pkBitmap->GetHeight(); ++y)
    {
        for (Qe_UInt x = 0; x < pkBitmap->GetWidth(); ++x)
        {
            Put(pkBitmap, x, y, uiPixel);
        }
    }
}

// One character per pixel, one line per row: '#' where the pixel equals uiInk, '.' where it equals
// uiPaper, '?' elsewhere.
inline std::string Picture(const Vrel_Bitmap* pkBitmap, Qe_UInt uiInk, Qe_UInt uiPaper)
{
    std::string kText;
    for (Qe_UInt y = 0; y < pkBitmap->GetHeight(); ++y)
    {
        for (Qe_UInt x = 0; x < pkBitmap->GetWidth(); ++x)
        {
            const Qe_UInt uiPixel = Get(pkBitmap, x, y);
            kText += uiPixel == uiInk ? '#' : (uiPixel == uiPaper ? '.' : '?');
        }
        kText += '\n';
    }
    return kText;
}
// A renderer with an RGB565 screen (whose render state the bitmaps read) and the bitmaps and textures a
// test makes on it, released after the test.
class PolyFixture : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        m_pkScreen = MakeScreen(Vrel::BM_RGB565, 16, 16);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        for (Vrel_Bitmap* pkBitmap : m_apkBitmaps)
        {
            pkBitmap->Release();
        }
        for (Vrel_Texture* pkTexture : m_apkTextures)
        {
            pkTexture->Release();
        }
        if (m_pkScreen != nullptr)
        {
            m_pkScreen->Release();
        }
        VrelFixture::TearDown();
    }

    // A bitmap of the screen with renderer-owned memory, every pixel set to uiPaper.
    Vrel_Bitmap* Make(Vrel::BitmapType eType, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiPaper = 0)
    {
        Vrel_Bitmap* pkBitmap = m_pkScreen->CreateBitmap(eType, uiWidth, uiHeight, Vrel::BBT_VREL, nullptr);
        m_apkBitmaps.push_back(pkBitmap);
        Fill(pkBitmap, uiPaper);
        return pkBitmap;
    }

    Vrel_RenderState& State() { return m_pkScreen->RenderState; }

    Vrel_Screen* m_pkScreen = nullptr;
    std::vector<Vrel_Bitmap*> m_apkBitmaps;
    std::vector<Vrel_Texture*> m_apkTextures;
};

// Writes an ARGB32 or RGB32 bitmap as a 32-bit BMP file (rows top first) for a person to look at; false
// when the file cannot be written.
inline bool WriteBmp(const std::string& kPath, const Vrel_Bitmap* pkBitmap)
{
    const Qe_UInt uiWidth = pkBitmap->GetWidth();
    const Qe_UInt uiHeight = pkBitmap->GetHeight();
    const Qe_UInt uiPixelBytes = uiWidth * uiHeight * 4;
    std::vector<Qe_UByte> kFile;
    const auto put = [&kFile](Qe_UInt uiValue, int iBytes)
    {
        for (int i = 0; i < iBytes; ++i)
        {
            kFile.push_back(static_cast<Qe_UByte>(uiValue >> (8 * i)));
        }
    };
    put('B' | ('M' << 8), 2);
    put(54 + uiPixelBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(uiWidth, 4);
    put(static_cast<Qe_UInt>(-static_cast<Qe_Int>(uiHeight)), 4); // top-down
    put(1, 2);
    put(32, 2);
    put(0, 4);
    put(uiPixelBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (Qe_UInt y = 0; y < uiHeight; ++y)
    {
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            put(Get(pkBitmap, x, y) | 0xFF000000u, 4);
        }
    }
    std::FILE* pkOut = std::fopen(kPath.c_str(), "wb");
    if (pkOut == nullptr)
    {
        return false;
    }
    const bool bOk = std::fwrite(kFile.data(), 1, kFile.size(), pkOut) == kFile.size();
    return std::fclose(pkOut) == 0 && bOk;
}
} // namespace polytest

#endif // TESTS_RENDERER_VREL_POLYTESTSUPPORT_H
