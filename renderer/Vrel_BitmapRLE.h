// Source-only bitmaps over a whole precompiled run-length encoded image (8-bit or 16-bit run units): the
// pixel memory is the image itself, starting with its Vrel_PrecompiledImageInfo header.
#ifndef VREL_BITMAPRLE_H
#define VREL_BITMAPRLE_H

#include "Qe_Types.h"
#include "Vrel_Bitmap.h"

// Header of a precompiled run-length image: 40 bytes of fields (unsigned values little-endian), then the
// ARGB32 palette from offset 40, then the tokens.
struct Vrel_PrecompiledImageInfo
{
    Qe_UInt uiVrel;     // the four bytes "Vrel"
    Qe_UInt ui_RLE;     // the four bytes "_RLE"
    Qe_UByte ubRLEBits; // unit width: 8 or 16
    Qe_UByte aubReserved1[3];
    Qe_UByte ubColorBitsA;
    Qe_UByte ubColorBitsR;
    Qe_UByte ubColorBitsG;
    Qe_UByte ubColorBitsB;
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    Qe_UByte aubReserved2[16];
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
    ~Vrel_BitmapRGB32RLE() override;

protected:
    // A given buffer is the whole image; its header supplies width and height.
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
