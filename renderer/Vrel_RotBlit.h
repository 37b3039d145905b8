// Rotated and scaled blits for every pair of pixel formats: the source rectangle turned by an angle about
// a rotation point and scaled, nearest or bilinear (BLIT_BILINEAR), with a global alpha (255 writes, any
// other value blends), colour key, one- and two-colour masks and separate alpha bitmaps. Each operation
// refuses a source rectangle that its source (or alpha) bitmap does not cover, runs the set-up of
// Vrel_RotBlitParam, draws nothing when that refuses, and walks the figure's rows inside the target's
// clip rectangle (BLIT_NOCLIP is not looked at) with one of the kernels of Vrel_RotBlitLoops.h. Nothing
// is allocated.
//
// Arguments shared by every operation: uiWidth, uiHeight, uiSrcX, uiSrcY the source rectangle; vDstX,
// vDstY the target point of the rotation point; vAngle radians, clockwise on the target; vStretchX,
// vStretchY the scale factors; vRotPosX, vRotPosY the rotation point as fractions of the rectangle;
// ubAlpha the global alpha.
#ifndef VREL_ROTBLIT_H
#define VREL_ROTBLIT_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_RotBlitLoops.h"
#include "renderer/Vrel_RotBlitParam.h"
#include "renderer/Vrel_StretchBlit.h"

#include <type_traits>

// Source or mask (P1, O1, A1) into target (P2, O2, A2).
template <class P1, class O1, class A1, class P2, class O2, class A2>
class Vrel_RotBlit
{
public:
    // Same format: texels (or their bilinear blend) stored as they are, or laid over the target with its
    // source-alpha blend below 255. An RGB32 source is opaque in an ARGB32 target.
    static void RotBlit_Int(Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkDst, Qe_UInt uiWidth, Qe_UInt uiHeight,
                            Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Value vDstX, Qe_Value vDstY, Qe_Value vAngle,
                            Qe_Flag ulFlags, Qe_Value vStretchX, Qe_Value vStretchY, Qe_Value vRotPosX,
                            Qe_Value vRotPosY, Qe_UByte ubAlpha)
    {
        const Vrel_RotArgs a = {uiWidth, uiHeight, uiSrcX,    uiSrcY,    vDstX,    vDstY,
                                vAngle,  ulFlags,  vStretchX, vStretchY, vRotPosX, vRotPosY};
        Copy<false, false>(a, pkSrc, pkDst, ubAlpha, 0);
    }

    // As RotBlit_Int; a sample whose colour (PixelToColor, all 32 bits compared) equals cColorKey is left
    // out, whatever ulFlags holds. Under BLIT_BILINEAR the key is tested on the blend.
    static void RotBlit_Int_CK(Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkDst, Qe_UInt uiWidth, Qe_UInt uiHeight,
                               Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Value vDstX, Qe_Value vDstY,
                               Qe_Value vAngle, Qe_Flag ulFlags, Qe_Value vStretchX, Qe_Value vStretchY,
                               Qe_Value vRotPosX, Qe_Value vRotPosY, Qe_UByte ubAlpha, Vrel_Color cColorKey)
    {
        const Vrel_RotArgs a = {uiWidth, uiHeight, uiSrcX,    uiSrcY,    vDstX,    vDstY,
                                vAngle,  ulFlags,  vStretchX, vStretchY, vRotPosX, vRotPosY};
        Copy<false, true>(a, pkSrc, pkDst, ubAlpha, cColorKey);
    }

    // Converting: each sample (bilinear blends mixed in the source's format) split into 8-bit channels and
    // rebuilt in the target's, with the sample's alpha where the target stores one.
    static void RotBlit_RGB(Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkDst, Qe_UInt uiWidth, Qe_UInt uiHeight,
                            Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Value vDstX, Qe_Value vDstY, Qe_Value vAngle,
                            Qe_Flag ulFlags, Qe_Value vStretchX, Qe_Value vStretchY, Qe_Value vRotPosX,
                            Qe_Value vRotPosY, Qe_UByte ubAlpha)
    {
        const Vrel_RotArgs a = {uiWidth, uiHeight, uiSrcX,    uiSrcY,    vDstX,    vDstY,
                                vAngle,  ulFlags,  vStretchX, vStretchY, vRotPosX, vRotPosY};
        Copy<true, false>(a, pkSrc, pkDst, ubAlpha, 0);
    }

    // One colour through a mask. cCol is a pixel value in the target's own format. The coverage of each
    // sample, times ubAlpha / 255 below 255, is the weight with which the colour is mixed into the target.
    static void RotBlit_IntCol(Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDst, Qe_UInt uiWidth, Qe_UInt uiHeight,
                               Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Value vDstX, Qe_Value vDstY,
                               Vrel_ColorARGB32 cCol, Qe_Value vAngle, Qe_Flag ulFlags, Qe_Value vStretchX,
                               Qe_Value vStretchY, Qe_Value vRotPosX, Qe_Value vRotPosY, Qe_UByte ubAlpha)
    {
        const Vrel_RotArgs a = {uiWidth, uiHeight, uiSrcX,    uiSrcY,    vDstX,    vDstY,
                                vAngle,  ulFlags,  vStretchX, vStretchY, vRotPosX, vRotPosY};
        const Vrel_RotKernelCol<P1, O1, A1, P2, O2, A2> kKernel = {Vrel_RotReader<P1, O1, A1>(pkAlpha),
                                                                   A2::ColorToPixel(cCol), ubAlpha};
        Vrel_RotRun<O2, A2>(a, pkAlpha, nullptr, pkDst, ubAlpha, kKernel);
    }

    // Two colours through a coded mask. Each mask byte r, read raw, has the mode r & 6 and the level
    // L = r | (r >> 5): mode 0 leaves the target, 2 writes the outline colour cCol1 moved toward the inside
    // colour cCol2 by L, 4 mixes in the outline colour by L, 6 writes the inside colour. The colours are
    // pixel values in the target's own format. Below 255 the global alpha scales the weight by ubAlpha / 256.
    static void RotBlit_Int2Col(Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDst, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Value vDstX, Qe_Value vDstY,
                                Vrel_ColorARGB32 cCol1, Vrel_ColorARGB32 cCol2, Qe_Value vAngle,
                                Qe_Flag ulFlags, Qe_Value vStretchX, Qe_Value vStretchY, Qe_Value vRotPosX,
                                Qe_Value vRotPosY, Qe_UByte ubAlpha)
    {
        const Vrel_RotArgs a = {uiWidth, uiHeight, uiSrcX,    uiSrcY,    vDstX,    vDstY,
                                vAngle,  ulFlags,  vStretchX, vStretchY, vRotPosX, vRotPosY};
        const TwoColorKernel kKernel = {Vrel_RotReader<P1, O1, A1>(pkAlpha), A2::ColorToPixel(cCol1),
                                        A2::ColorToPixel(cCol2), ubAlpha};
        Vrel_RotRun<O2, A2>(a, pkAlpha, nullptr, pkDst, ubAlpha, kKernel);
    }

    // Decodes the 2 x 2 block of codes whose top-left byte is at kOffset (pkAlpha is the mask, for its
    // pitch), as the scaled two-colour blit does: c receives the raw bytes; when every byte is 0 or 1,
    // flag = 0 and nothing else is written; otherwise each byte gives a coverage and a target pixel and
    // flag = 2.
    static void decodePixel(Qe_UByte* ubAlphas, P2* mixedColors, Qe_UByte* c, O1 kOffset,
                            Vrel_Bitmap* pkAlpha, P2 pPixelOutline, P2 pPixelInside, Qe_UByte& flag)
    {
        Codes::decodePixel(ubAlphas, mixedColors, c, kOffset, pkAlpha, pPixelOutline, pPixelInside, flag);
    }
    // Decodes the code at kTexOffset and writes the target pixel at kDst (codes 0 and 1, and mode 0,
    // leave it).
    static void decodePixelSimple(O1 kTexOffset, O2 kDst, P2 pxColorOutline, P2 pxColorInside)
    {
        Codes::decodePixelSimple(kTexOffset, kDst, pxColorOutline, pxColorInside);
    }
    // The same with the weight scaled by ubAlpha / 256.
    static void decodePixelSimpleUBAlpha(O1 kTexOffset, O2 kDst, P2 pxColorOutline, P2 pxColorInside,
                                         Qe_UByte ubAlpha)
    {
        Codes::decodePixelSimpleUBAlpha(kTexOffset, kDst, pxColorOutline, pxColorInside, ubAlpha);
    }

private:
    template <bool tpl_bConvert, bool tpl_bColorKey>
    static void Copy(const Vrel_RotArgs& a, Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkDst, Qe_UByte ubAlpha,
                     Vrel_Color cColorKey)
    {
        const Vrel_RotKernelCopy<P1, O1, A1, P2, O2, A2, tpl_bConvert, tpl_bColorKey> kKernel = {
            Vrel_RotReader<P1, O1, A1>(pkSrc), cColorKey, ubAlpha};
        Vrel_RotRun<O2, A2>(a, pkSrc, nullptr, pkDst, ubAlpha, kKernel);
    }

    // The two-colour code is the scaled blits' own.
    typedef Vrel_StretchBlit<P1, O1, A1, P2, O2, A2> Codes;

    struct TwoColorKernel
    {
        Vrel_RotReader<P1, O1, A1> kMask;
        P2 pxOutline;
        P2 pxInside;
        Qe_UInt uiAlpha;

        template <bool tpl_bBilinear, bool tpl_bOpaque>
        void Pixel(Qe_Int64 v, Qe_Int64 u, O2 kOffset) const
        {
            if constexpr (tpl_bBilinear)
            {
                Qe_UByte ubAlphas[4];
                P2 mixedColors[4];
                Qe_UByte c[4];
                Qe_UByte flag = 0;
                ptrdiff_t iRight, iBelow;
                const O1 kTexOffset = kMask.Block(v, u, iRight, iBelow);
                Codes::decodePixel(ubAlphas, mixedColors, c, kTexOffset, iRight, iBelow, pxOutline, pxInside,
                                   flag);
                if (flag == 0)
                {
                    return;
                }
                const Qe_UInt fracv = Vrel_RotReader<P1, O1, A1>::Fraction(v);
                const Qe_UInt fracu = Vrel_RotReader<P1, O1, A1>::Fraction(u);
                // The coverages mixed on bytes with 8-bit weights, as an A8 block.
                const Qe_UInt a = Vrel_PixelA8_Access::MixBilinear(ubAlphas[0], ubAlphas[1], ubAlphas[2],
                                                                   ubAlphas[3], fracv, fracu);
                const P2 col = A2::MixBilinear(mixedColors[0], mixedColors[1], mixedColors[2], mixedColors[3],
                                               fracv, fracu);
                A2::BlendPixel(kOffset, col, tpl_bOpaque ? a : ((uiAlpha * a) >> 8));
            }
            else
            {
                const O1 kTexOffset = kMask.Texel(v, u);
                if constexpr (tpl_bOpaque)
                {
                    Codes::decodePixelSimple(kTexOffset, kOffset, pxOutline, pxInside);
                }
                else
                {
                    Codes::decodePixelSimpleUBAlpha(kTexOffset, kOffset, pxOutline, pxInside,
                                                    static_cast<Qe_UByte>(uiAlpha));
                }
            }
        }
    };
};

// Source (P1, O1, A1) into target (P2, O2, A2), weighted by an alpha bitmap (P3, O3, A3) read at the same
// source position; pkAlpha may be the source itself (its own alpha channel); a null pkAlpha draws
// nothing. Every covered pixel is blended with weight a (the alpha value), times ubAlpha / 255 below 255;
// a weight of 0 or 255 goes through the same blend as any other.
template <class P1, class O1, class A1, class P2, class O2, class A2, class P3, class O3, class A3>
class Vrel_RotBlitAlpha
{
public:
    // Same format: texels used as they are (an RGB32 source's spare byte never reaches an ARGB32 target).
    static void RotBlit_IntAlpha(Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDst,
                                 Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                                 Qe_Value vDstX, Qe_Value vDstY, Qe_Value vAngle, Qe_Flag ulFlags,
                                 Qe_Value vStretchX, Qe_Value vStretchY, Qe_Value vRotPosX, Qe_Value vRotPosY,
                                 Qe_UByte ubAlpha)
    {
        const Vrel_RotArgs a = {uiWidth, uiHeight, uiSrcX,    uiSrcY,    vDstX,    vDstY,
                                vAngle,  ulFlags,  vStretchX, vStretchY, vRotPosX, vRotPosY};
        Run<false>(a, pkSrc, pkAlpha, pkDst, ubAlpha);
    }
    // Converting: the colour's red, green and blue rebuilt in the target's format.
    static void RotBlit_RGBAlpha(Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDst,
                                 Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                                 Qe_Value vDstX, Qe_Value vDstY, Qe_Value vAngle, Qe_Flag ulFlags,
                                 Qe_Value vStretchX, Qe_Value vStretchY, Qe_Value vRotPosX, Qe_Value vRotPosY,
                                 Qe_UByte ubAlpha)
    {
        const Vrel_RotArgs a = {uiWidth, uiHeight, uiSrcX,    uiSrcY,    vDstX,    vDstY,
                                vAngle,  ulFlags,  vStretchX, vStretchY, vRotPosX, vRotPosY};
        Run<true>(a, pkSrc, pkAlpha, pkDst, ubAlpha);
    }

private:
    template <bool tpl_bConvert>
    static void Run(const Vrel_RotArgs& a, Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDst,
                    Qe_UByte ubAlpha)
    {
        if (pkAlpha == nullptr)
        {
            return;
        }
        if constexpr (std::is_same<A1, A3>::value)
        {
            if (pkAlpha == pkSrc)
            {
                const Vrel_RotKernelAlpha<P1, O1, A1, P2, O2, A2, P3, O3, A3, tpl_bConvert, true> kOwn = {
                    Vrel_RotReader<P1, O1, A1>(pkSrc), Vrel_RotReader<P3, O3, A3>(pkAlpha), ubAlpha};
                Vrel_RotRun<O2, A2>(a, pkSrc, pkAlpha, pkDst, ubAlpha, kOwn);
                return;
            }
        }
        const Vrel_RotKernelAlpha<P1, O1, A1, P2, O2, A2, P3, O3, A3, tpl_bConvert> kKernel = {
            Vrel_RotReader<P1, O1, A1>(pkSrc), Vrel_RotReader<P3, O3, A3>(pkAlpha), ubAlpha};
        Vrel_RotRun<O2, A2>(a, pkSrc, pkAlpha, pkDst, ubAlpha, kKernel);
    }
};

#endif // VREL_ROTBLIT_H
