// Vrel_BitmapARGB32: 32-bit 0xAARRGGBB pixels with straight alpha.
#ifndef VREL_BITMAPARGB32_H
#define VREL_BITMAPARGB32_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_PixelAccess.h"

// A bitmap of 32-bit 0xAARRGGBB pixels, width * 4 bytes per row; m_bHasAlpha caches whether any
// pixel is less than opaque, and Unlock refreshes it after direct writes.
class Vrel_BitmapARGB32 : public Vrel_Bitmap
{
public:
    // Takes pBitmapBuffer as the pixel memory, or asks the screen's owner for memory of the buffer type.
    Vrel_BitmapARGB32(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT,
                      void* pBitmapBuffer);
    // Returns the pixel memory through ReleasePixelMemory.
    ~Vrel_BitmapARGB32() override;

    // Marks the bitmap locked and returns m_pkData; pixels changed through that pointer count for
    // HasAlpha only after the matching Unlock.
    void* Lock() override;
    // Also finds out again whether any pixel is less than opaque.
    void Unlock(Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2) override;
    // Clips unless BLIT_NOCLIP is set, then picks a loop by source type. An ARGB32 source is
    // copied row by row only when there are no flags and ubAlpha is 255. An ARGB4444 source draws
    // nothing.
    void Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
              Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha, Vrel_Color cColorKey) override;
    // With an ARGB32 source and a null pkAlpha, the source's own alpha is used; run-length sources
    // ignore pkAlpha altogether.
    void BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                   Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                   Qe_UByte ubAlpha) override;
    // Tints clCol through a mask of type A8, A5_2 or ARGB32; masks of other types, ARGB4444
    // included, draw nothing.
    void BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                   Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol, Qe_UInt ulFlags,
                   Qe_UByte ubAlpha) override;
    // Reads the mask as A5_2, so it must store at least 8 bits per pixel.
    void Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                    Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1, Vrel_ColorARGB32 clCol2,
                    Qe_UInt ulFlags, Qe_UByte ubAlpha) override;
    void DrawLine(const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Vrel_Color kColor, Qe_UInt ulFlags,
                  float vStartWidth, float vEndWidth) override;
    void DrawPolygon(Vrel_Coord2D* pkVertices, Qe_UInt uiCount, Vrel_Color kColor, Qe_UInt ulFlags) override;
    void DrawDot(float vCenterX, float vCenterY, float vRadius, Vrel_Color kColor, Qe_UInt uiFlags) override;
    // Stores the full 32-bit colour, alpha included, in each pixel; m_bHasAlpha is left as it is,
    // and only Unlock recomputes it.
    void Clear(Vrel_Color clColor) override;
    // Clips unless BLIT_NOCLIP is set, then fills with clColor through the ARGB32 fill loop.
    void FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1, Vrel_ColorARGB32 clColor,
                  Qe_UInt ulFlags) override;
    // The result is always opaque, with the alpha byte set to 0xFF.
    Vrel_Color ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB) override;
    // Packs the four bytes unchanged, without premultiplying.
    Vrel_Color ColorFromARGB(Qe_UByte ubA, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB) override;
    // Drops the alpha byte and always returns true.
    bool ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB) override;
    // Returns the cached flag, which stays true from construction until the first Unlock.
    bool HasAlpha() override;

    // Each colour channel times the alpha / 255, rounded; the alpha unchanged.
    Vrel_ColorARGB32 Premultiply(Vrel_ColorARGB32 clColorAndAlpha) const;

    void StretchBlit(Vrel_Bitmap* pkSource, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiSrcX,
                     Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY,
                     Qe_UInt ulFlags, Qe_UByte ubAlpha, Vrel_Color cColorKey) override;
    void StretchBlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth,
                          Qe_UInt uiSrcHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiDstWidth,
                          Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                          Qe_UByte ubAlpha) override;
    void StretchBlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiSrcX,
                          Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY,
                          Vrel_ColorARGB32 cCol, Qe_UInt ulFlags, Qe_UByte ubAlpha) override;
    void StretchBlit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiSrcX,
                           Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX,
                           Qe_Int iDstY, Vrel_ColorARGB32 cCol1, Vrel_ColorARGB32 cCol2, Qe_UInt ulFlags,
                           Qe_UByte ubAlpha) override;
    void RotBlit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                 float vDstX, float vDstY, float vAngle, Qe_UInt ulFlags, float vStretchX, float vStretchY,
                 float vRotPosX, float vRotPosY, Qe_UByte ubAlpha, Vrel_Color cColorKey) override;
    void RotBlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                      Qe_UInt uiSrcX, Qe_UInt uiSrcY, float vDstX, float vDstY, float vAngle, Qe_UInt ulFlags,
                      float vStretchX, float vStretchY, float vRotPosX, float vRotPosY,
                      Qe_UByte ubAlpha) override;
    void RotBlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                      float vDstX, float vDstY, Vrel_ColorARGB32 cCol, float vAngle, Qe_UInt ulFlags,
                      float vStretchX, float vStretchY, float vRotPosX, float vRotPosY,
                      Qe_UByte ubAlpha) override;
    void RotBlit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                       Qe_UInt uiSrcY, float vDstX, float vDstY, Vrel_ColorARGB32 cCol1,
                       Vrel_ColorARGB32 cCol2, float vAngle, Qe_UInt ulFlags, float vStretchX,
                       float vStretchY, float vRotPosX, float vRotPosY, Qe_UByte ubAlpha) override;

protected:
    int DebugFontChar(Qe_UByte ubChar, Qe_UInt uiX, Qe_UInt uiY, Vrel_Color kColor) override;
    void RenderPrimitivePoly(void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch, Qe_UInt ulFlags,
                             Vrel_Color kColor) override;

    // Becomes false after an Unlock that finds every alpha byte at 0xFF, or finds no pixel memory
    // at all.
    bool m_bHasAlpha;
};

#endif // VREL_BITMAPARGB32_H
