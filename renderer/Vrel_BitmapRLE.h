// Source-only bitmaps over a whole precompiled run-length encoded image (8-bit or 16-bit run units): the
// pixel memory is the image itself, starting with its Vrel_PrecompiledImageInfo header.
#ifndef VREL_BITMAPRLE_H
#define VREL_BITMAPRLE_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"

// Header of a precompiled run-length image, at offset 0 of the file and of the bitmap's data (values
// little-endian). The record ends with the first palette entry, so it is 44 bytes long; the palette has
// uiPaletteColorCount entries from offset 40 (0xAARRGGBB, straight alpha). The token stream, at the offset
// uiStartIndexOfColorIndices, is a sequence of 8-bit or 16-bit units describing all pixels row after row:
//   n, k (n != 0)        a run of n pixels of palette colour k
//   0, n, k1 .. kn       n literal pixels
//   0, 0                 the end of the image
struct Vrel_PrecompiledImageInfo
{
    Qe_UInt uiVrel;             // the four bytes "Vrel"
    Qe_UInt ui_RLE;             // the four bytes "_RLE"
    Qe_UByte ubRLEBits;         // unit width: 8 or 16
    Qe_UByte ubVersion;         // not checked
    Qe_UByte bOpaqueColorsOnly; // non-zero when every palette entry has alpha 255
    Qe_UByte ubReserved;
    Qe_UByte ubColorBitsA; // colour depth information; the sum is the image's colour depth
    Qe_UByte ubColorBitsR;
    Qe_UByte ubColorBitsG;
    Qe_UByte ubColorBitsB;
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    Qe_UInt uiPaletteColorCount;
    Qe_UInt uiReserved1;
    Qe_UInt uiReserved2;
    Qe_UInt uiStartIndexOfColorIndices; // byte offset of the token stream from the start of the header
    Qe_UInt acolColorPalette[1];

    const Qe_UByte* GetRLEDataBytes() const
    {
        return reinterpret_cast<const Qe_UByte*>(this) + uiStartIndexOfColorIndices;
    }
};

// Shared by the two unit widths.
class Vrel_BitmapRGB32RLE : public Vrel_Bitmap
{
public:
    // Sets the locked flag and returns the address of the image header.
    void* Lock() override;
    void Unlock(Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2) override;
    // Nothing draws into a run-length image.
    void DrawLine(const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Vrel_Color kColor, Qe_UInt ulFlags,
                  float vStartWidth, float vEndWidth) override;
    void DrawPolygon(Vrel_Coord2D* pkVertices, Qe_UInt uiCount, Vrel_Color kColor, Qe_UInt ulFlags) override;
    void Clear(Vrel_Color clColor) override;
    void FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1, Vrel_ColorARGB32 clColor,
                  Qe_UInt ulFlags) override;
    // Colours of these bitmaps are 0x00RRGGBB.
    Vrel_Color ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB) override;
    bool ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB) override;
    // True when the image has data whose palette is not marked as all opaque.
    bool HasAlpha() override;
    ~Vrel_BitmapRGB32RLE() override;

protected:
    // A given buffer is the whole image; its header supplies width and height. The buffer type says
    // whether the renderer frees it with the bitmap (BBT_VREL) or it is used in place.
    Vrel_BitmapRGB32RLE(Vrel_Screen* pkScreen, Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight,
                        Qe_UByte ubBBT, void* pBitmapBuffer);
};

class Vrel_BitmapRGB32RLE8 : public Vrel_BitmapRGB32RLE
{
public:
    Vrel_BitmapRGB32RLE8(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT,
                         void* pBitmapBuffer);
};

class Vrel_BitmapRGB32RLE16 : public Vrel_BitmapRGB32RLE
{
public:
    Vrel_BitmapRGB32RLE16(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT,
                          void* pBitmapBuffer);
};

#endif // VREL_BITMAPRLE_H
