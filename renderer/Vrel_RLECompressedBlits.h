// Blits of precompiled run-length encoded images (palette, 8-bit or 16-bit run units, integer zoom) into
// the ARGB32, ARGB4444, RGB32 and RGB565 formats.
//
// The decoder does not draw yet; the entries lock and unlock the source around it.
#ifndef VREL_RLECOMPRESSEDBLITS_H
#define VREL_RLECOMPRESSEDBLITS_H

#include "Qe_Types.h"
#include "Vrel_Bitmap.h"
#include "Vrel_BitmapRLE.h"

// Decoding position in a token stream of 8-bit or 16-bit units.
struct RLE8CurDecompressInfo
{
};

struct RLE16CurDecompressInfo
{
};

class Vrel_RLECompressedBlits
{
public:
    // Draws the source rectangle (uiWidth x uiHeight at uiSrcX, uiSrcY of the image) at (iDstX, iDstY) of
    // the target, each source pixel as a usMagX x usMagY block, clipped to the target's clip rectangle.
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class TDecompressInfo, class TPixel,
              class TOffset, class TAccess>
    static void Blit_ARGB32RLE(const Vrel_PrecompiledImageInfo* /*pkImage*/, Vrel_Bitmap* /*pkTarget*/,
                               Qe_UInt /*uiWidth*/, Qe_UInt /*uiHeight*/, Qe_UInt /*uiSrcX*/,
                               Qe_UInt /*uiSrcY*/, Qe_Int /*iDstX*/, Qe_Int /*iDstY*/, Qe_UByte /*ubAlpha*/,
                               Qe_UShort /*usMagX*/, Qe_UShort /*usMagY*/)
    {
    }

    // Plain blits: global alpha applied only below 255, no pixel blending, no magnification.
    template <class TPixel, class TOffset, class TAccess>
    static void Blit_ARGB32RLE8(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, Qe_UInt uiWidth,
                                Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY,
                                Qe_UByte ubAlpha)
    {
        Run<false, RLE8CurDecompressInfo, TPixel, TOffset, TAccess>(pkSource, pkTarget, uiWidth, uiHeight,
                                                                    uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha);
    }
    template <class TPixel, class TOffset, class TAccess>
    static void Blit_ARGB32RLE16(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, Qe_UInt uiWidth,
                                 Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY,
                                 Qe_UByte ubAlpha)
    {
        Run<false, RLE16CurDecompressInfo, TPixel, TOffset, TAccess>(pkSource, pkTarget, uiWidth, uiHeight,
                                                                     uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha);
    }
    // Alpha-mask blits: the same with pixel blending.
    template <class TPixel, class TOffset, class TAccess>
    static void BlitAlpha_ARGB32RLE8(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, Qe_UInt uiWidth,
                                     Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                                     Qe_Int iDstY, Qe_UByte ubAlpha)
    {
        Run<true, RLE8CurDecompressInfo, TPixel, TOffset, TAccess>(pkSource, pkTarget, uiWidth, uiHeight,
                                                                   uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha);
    }
    template <class TPixel, class TOffset, class TAccess>
    static void BlitAlpha_ARGB32RLE16(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, Qe_UInt uiWidth,
                                      Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                                      Qe_Int iDstY, Qe_UByte ubAlpha)
    {
        Run<true, RLE16CurDecompressInfo, TPixel, TOffset, TAccess>(pkSource, pkTarget, uiWidth, uiHeight,
                                                                    uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha);
    }

private:
    template <bool tpl_bBlendPixels, class TDecompressInfo, class TPixel, class TOffset, class TAccess>
    static void Run(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, Qe_UInt uiWidth, Qe_UInt uiHeight,
                    Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UByte ubAlpha)
    {
        const Vrel_PrecompiledImageInfo* pkImage =
            static_cast<const Vrel_PrecompiledImageInfo*>(pkSource->Lock());
        if (ubAlpha < 255)
        {
            Blit_ARGB32RLE<true, tpl_bBlendPixels, TDecompressInfo, TPixel, TOffset, TAccess>(
                pkImage, pkTarget, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1, 1);
        }
        else
        {
            Blit_ARGB32RLE<false, tpl_bBlendPixels, TDecompressInfo, TPixel, TOffset, TAccess>(
                pkImage, pkTarget, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1, 1);
        }
        pkSource->Unlock(0, 0, 0, 0);
    }
};

#endif // VREL_RLECOMPRESSEDBLITS_H
