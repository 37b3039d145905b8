/*
 * Builds the run-length bitmaps over a precompiled image buffer. When a buffer is given, width and
 * height are read byte by byte from its header before the base class is constructed, and the
 * buffer is attached as pixel memory. The drawing operations are empty, the colour helpers use
 * 0x00RRGGBB, and HasAlpha reads the opaque flag through the attached data. The 8-bit and 16-bit
 * classes differ only in the type tag they pass down.
 */
#include "renderer/Vrel_BitmapRLE.h"

#include <cstddef>

// Reading the header through a cast relies on the struct matching the file layout byte for byte; a
// build whose padding differs stops here.
static_assert(sizeof(Vrel_PrecompiledImageInfo) == 44, "the header record holds the first palette entry");
static_assert(offsetof(Vrel_PrecompiledImageInfo, acolColorPalette) == 40, "the palette starts at offset 40");

namespace
{
// Assembles the value lowest byte first, so it reads the same on any host byte order and needs no
// alignment: the bytes 0x40, 0x01, 0, 0 give 320.
Qe_UInt ReadLE32(const void* pvBuffer, Qe_UInt uiOffset)
{
    const Qe_UByte* pub = static_cast<const Qe_UByte*>(pvBuffer) + uiOffset;
    return static_cast<Qe_UInt>(pub[0]) | (static_cast<Qe_UInt>(pub[1]) << 8) |
           (static_cast<Qe_UInt>(pub[2]) << 16) | (static_cast<Qe_UInt>(pub[3]) << 24);
}

// Offset 16 holds uiWidth and offset 20 holds uiHeight in the header; without a buffer the
// arguments are used.
Qe_UInt HeaderWidth(Qe_UInt uiWidth, const void* pBitmapBuffer)
{
    return pBitmapBuffer != nullptr ? ReadLE32(pBitmapBuffer, 16) : uiWidth;
}

Qe_UInt HeaderHeight(Qe_UInt uiHeight, const void* pBitmapBuffer)
{
    return pBitmapBuffer != nullptr ? ReadLE32(pBitmapBuffer, 20) : uiHeight;
}
} // namespace

Vrel_BitmapRGB32RLE::Vrel_BitmapRGB32RLE(Vrel_Screen* pkScreen, Qe_UInt uiType, Qe_UInt uiWidth,
                                         Qe_UInt uiHeight, Qe_UByte ubBBT, void* pBitmapBuffer)
    : Vrel_Bitmap(HeaderWidth(uiWidth, pBitmapBuffer), HeaderHeight(uiHeight, pBitmapBuffer), ubBBT)
{
    // Uses m_uiWidth rather than uiWidth, so with a buffer the pitch follows the header's width.
    AttachPixelMemory(pkScreen, uiType, pBitmapBuffer, m_uiWidth);
    m_uiPitch = 4 * m_uiWidth;
}

Vrel_BitmapRGB32RLE::~Vrel_BitmapRGB32RLE()
{
    ReleasePixelMemory();
}

void* Vrel_BitmapRGB32RLE::Lock()
{
    m_bLocked = true;
    return m_pkData;
}

void Vrel_BitmapRGB32RLE::Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt)
{
    m_bLocked = false;
}

void Vrel_BitmapRGB32RLE::DrawLine(const Vrel_Vector2&, const Vrel_Vector2&, Vrel_Color, Qe_UInt, float,
                                   float)
{
}

void Vrel_BitmapRGB32RLE::DrawPolygon(Vrel_Coord2D*, Qe_UInt, Vrel_Color, Qe_UInt) {}

// Clear and FillRect leave the image unchanged as well.
void Vrel_BitmapRGB32RLE::Clear(Vrel_Color) {}

void Vrel_BitmapRGB32RLE::FillRect(Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt) {}

Vrel_Color Vrel_BitmapRGB32RLE::ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    return (static_cast<Vrel_Color>(ubR) << 16) | (static_cast<Vrel_Color>(ubG) << 8) | ubB;
}

bool Vrel_BitmapRGB32RLE::ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB)
{
    rubR = static_cast<Qe_UByte>(uiColor >> 16);
    rubG = static_cast<Qe_UByte>(uiColor >> 8);
    rubB = static_cast<Qe_UByte>(uiColor);
    return true;
}

bool Vrel_BitmapRGB32RLE::HasAlpha()
{
    // Without data there is no header to check, and the answer is false.
    return m_pkData != nullptr &&
           static_cast<const Vrel_PrecompiledImageInfo*>(m_pkData)->bOpaqueColorsOnly == 0;
}

// The two unit widths differ only in the type tag given to the shared constructor.
Vrel_BitmapRGB32RLE8::Vrel_BitmapRGB32RLE8(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                           Qe_UByte ubBBT, void* pBitmapBuffer)
    : Vrel_BitmapRGB32RLE(pkScreen, Vrel::BM_RGB32RLE8, uiWidth, uiHeight, ubBBT, pBitmapBuffer)
{
}

Vrel_BitmapRGB32RLE16::Vrel_BitmapRGB32RLE16(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                             Qe_UByte ubBBT, void* pBitmapBuffer)
    : Vrel_BitmapRGB32RLE(pkScreen, Vrel::BM_RGB32RLE16, uiWidth, uiHeight, ubBBT, pBitmapBuffer)
{
}
