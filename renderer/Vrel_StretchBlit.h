// Scaled blits for every pair of pixel formats: nearest or bilinear sampling (BLIT_BILINEAR), a global
// alpha (255 writes, any other value blends), colour keys, one- and two-colour masks and separate alpha
// bitmaps. Each operation runs the set-up, draws nothing when it refuses, and then walks the clipped
// target rectangle with one of the kernels of Vrel_StretchBlitLoops.h. Nothing is allocated.
//
// Positions are 16.16 fixed point; a bilinear sample receives the fraction bytes (position >> 8) & 0xFF
// and each pixel-access policy reduces them to its own precision.
#ifndef VREL_STRETCHBLIT_H
#define VREL_STRETCHBLIT_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_StretchBlitLoops.h"

#include <type_traits>

class Vrel_StretchBlitParam
{
public:
    // Set-up of every scaled blit: the source and target rectangles and the source step per target pixel
    // in 16.16 fixed point, with the target rectangle clipped to the target's clip rectangle.
    //
    // Steps: nearest sampling steps by source size / target size, starting at the remainder; BLIT_BILINEAR
    // spreads the samples so that every 2 x 2 block lies inside the source rectangle (shrinking starts at
    // 1 - target / source and ends as far from the last texel, enlarging or equal sizes step by
    // (source - 1) / (target - 1) less 1/65536; a target of one pixel steps by 0).
    //
    // False, with the results meaningless, when there is nothing to draw: a source rectangle of width or
    // height 0 or not wholly inside the source (or, when given, the alpha) bitmap, a target rectangle of
    // width or height 0 or wholly outside the target's clip rectangle, or a size or coordinate of 32767
    // pixels or more (its 16.16 form would not fit 32 bits). Otherwise the target rectangle is clipped,
    // the source start moved along by the skipped pixels, and iWidth x iHeight pixels remain to draw.
    static bool CalcParams(const Vrel_Bitmap* pkSrc, const Vrel_Bitmap* pkAlpha, const Vrel_Bitmap* pkDest,
                           Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Int iSrcX, Qe_Int iSrcY,
                           Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY,
                           Qe_Flag ulFlags, Qe_Fixed& src_left, Qe_Fixed& src_top, Qe_Fixed& src_right,
                           Qe_Fixed& src_bottom, Qe_Fixed& dst_left, Qe_Fixed& dst_top, Qe_Fixed& dst_right,
                           Qe_Fixed& dst_bottom, Qe_Fixed& dx, Qe_Fixed& dy, Qe_Int& iWidth, Qe_Int& iHeight);
};

// Source or mask (P1, O1, A1) into target (P2, O2, A2).
template <class P1, class O1, class A1, class P2, class O2, class A2>
class Vrel_StretchBlit
{
public:
    // Same-format copy, texels used as they are. With tpl_bColorKey, texels whose colour (PixelToColor)
    // equals cColorKey are left out, and so is every bilinear block that holds one.
    template <bool tpl_bColorKey>
    static void StretchBlit_Int(const Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkDest, Qe_UInt uiSrcWidth,
                                Qe_UInt uiSrcHeight, Qe_Int iSrcX, Qe_Int iSrcY, Qe_UInt uiDstWidth,
                                Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Qe_Flag ulFlags,
                                Qe_UByte ubAlpha, Vrel_Color cColorKey)
    {
        Vrel_StretchGeometry g;
        if (!Setup(pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight,
                   iDstX, iDstY, ulFlags, g))
        {
            return;
        }
        const Vrel_StretchKernelInt<P1, A1, P2, O2, A2, tpl_bColorKey> kKernel = {cColorKey, ubAlpha};
        Vrel_StretchReader<P1, O1, A1> kSource(pkSrc, g);
        Vrel_StretchNoReader kNoAlpha;
        Vrel_StretchRun<O2, A2>(g, ulFlags, ubAlpha, kSource, kNoAlpha, pkDest, kKernel);
    }

    // Converting copy: each sample split into 8-bit channels by the source policy and rebuilt by the
    // target's. Nearest samples are opaque colours; bilinear samples carry their alpha into targets that
    // store one (an RGB32 sample counts as opaque). Keyed as StretchBlit_Int; the keyed bilinear blend
    // weighs by the global alpha alone.
    template <bool tpl_bColorKey>
    static void StretchBlit_RGB(const Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkDest, Qe_UInt uiSrcWidth,
                                Qe_UInt uiSrcHeight, Qe_Int iSrcX, Qe_Int iSrcY, Qe_UInt uiDstWidth,
                                Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Qe_Flag ulFlags,
                                Qe_UByte ubAlpha, Vrel_Color cColorKey)
    {
        Vrel_StretchGeometry g;
        if (!Setup(pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight,
                   iDstX, iDstY, ulFlags, g))
        {
            return;
        }
        const Vrel_StretchKernelRGB<P1, A1, P2, O2, A2, tpl_bColorKey> kKernel = {cColorKey, ubAlpha};
        Vrel_StretchReader<P1, O1, A1> kSource(pkSrc, g);
        Vrel_StretchNoReader kNoAlpha;
        Vrel_StretchRun<O2, A2>(g, ulFlags, ubAlpha, kSource, kNoAlpha, pkDest, kKernel);
    }

    // One colour through a mask. cCol is a pixel value in the target's own format. The coverage of each
    // sample, times ubAlpha / 255 below 255, is the weight with which the colour is mixed into the target.
    static void StretchBlit_IntCol(const Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkDest, Qe_UInt uiSrcWidth,
                                   Qe_UInt uiSrcHeight, Qe_Int iSrcX, Qe_Int iSrcY, Qe_UInt uiDstWidth,
                                   Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 cCol,
                                   Qe_Flag ulFlags, Qe_UByte ubAlpha)
    {
        const Vrel_StretchKernelCol<P1, A1, P2, O2, A2> kKernel = {A2::ColorToPixel(cCol), ubAlpha};
        Vrel_StretchGeometry g;
        if (!Setup(pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight,
                   iDstX, iDstY, ulFlags, g))
        {
            return;
        }
        Vrel_StretchReader<P1, O1, A1> kSource(pkSrc, g);
        Vrel_StretchNoReader kNoAlpha;
        Vrel_StretchRun<O2, A2>(g, ulFlags, ubAlpha, kSource, kNoAlpha, pkDest, kKernel);
    }

    // Two colours through a coded mask. Each mask byte r, read raw, has the mode r & 6 and the level
    // L = r | (r >> 5): mode 0 leaves the target, 2 writes the outline colour cCol1 moved toward the inside
    // colour cCol2 by L, 4 mixes in the outline colour by L, 6 writes the inside colour. The colours are
    // pixel values in the target's own format. Below 255 the global alpha scales the weight by ubAlpha / 256.
    static void StretchBlit_Int2Col(const Vrel_Bitmap* pkSrc, Vrel_Bitmap* pkDest, Qe_UInt uiSrcWidth,
                                    Qe_UInt uiSrcHeight, Qe_Int iSrcX, Qe_Int iSrcY, Qe_UInt uiDstWidth,
                                    Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 cCol1,
                                    Vrel_ColorARGB32 cCol2, Qe_Flag ulFlags, Qe_UByte ubAlpha)
    {
        const TwoColorKernel kKernel = {A2::ColorToPixel(cCol1), A2::ColorToPixel(cCol2), ubAlpha};
        Vrel_StretchGeometry g;
        if (!Setup(pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight,
                   iDstX, iDstY, ulFlags, g))
        {
            return;
        }
        Vrel_StretchReader<P1, O1, A1> kSource(pkSrc, g);
        Vrel_StretchNoReader kNoAlpha;
        Vrel_StretchRun<O2, A2>(g, ulFlags, ubAlpha, kSource, kNoAlpha, pkDest, kKernel);
    }

    // Decodes the 2 x 2 block of codes whose top-left byte is at kOffset (pkAlpha is the mask, for its
    // pitch): c receives the raw bytes; when every byte is 0 or 1, flag = 0 and nothing else is written;
    // otherwise each byte gives a coverage and a target pixel (mode 4: L and the outline colour, 6: 255
    // and the inside colour, 2: 255 and the outline colour moved toward the inside colour by L, 0: 0 and
    // the pixel value 0) and flag = 2.
    static void decodePixel(Qe_UByte* ubAlphas, P2* mixedColors, Qe_UByte* c, O1 kOffset,
                            const Vrel_Bitmap* pkAlpha, P2 pPixelOutline, P2 pPixelInside, Qe_UByte& flag)
    {
        decodePixel(ubAlphas, mixedColors, c, kOffset, 1, static_cast<ptrdiff_t>(pkAlpha->GetPitch()),
                    pPixelOutline, pPixelInside, flag);
    }
    // The same with the block's right neighbour iRight texels and its lower row iBelow bytes away (0 where
    // the block's sampled texel stands in for a neighbour outside the mask).
    static void decodePixel(Qe_UByte* ubAlphas, P2* mixedColors, Qe_UByte* c, O1 kOffset, ptrdiff_t iRight,
                            ptrdiff_t iBelow, P2 pPixelOutline, P2 pPixelInside, Qe_UByte& flag)
    {
        const O1 kBelow = Vrel_PixelMath::Step(kOffset, iBelow);
        c[0] = static_cast<Qe_UByte>(A1::GetRawPixel(kOffset));
        c[1] = static_cast<Qe_UByte>(A1::GetRawPixel(kOffset + iRight));
        c[2] = static_cast<Qe_UByte>(A1::GetRawPixel(kBelow));
        c[3] = static_cast<Qe_UByte>(A1::GetRawPixel(kBelow + iRight));
        if (((c[0] | c[1] | c[2] | c[3]) >> 1) == 0)
        {
            flag = 0;
            return;
        }
        for (int i = 0; i < 4; ++i)
        {
            const Qe_UInt r = c[i];
            const Qe_UInt L = (r | (r >> 5)) & 0xFF;
            switch (r & 6)
            {
                case 4:
                    ubAlphas[i] = static_cast<Qe_UByte>(L);
                    mixedColors[i] = pPixelOutline;
                    break;
                case 6:
                    ubAlphas[i] = 255;
                    mixedColors[i] = pPixelInside;
                    break;
                case 2:
                    ubAlphas[i] = 255;
                    mixedColors[i] = A2::MixLinear(pPixelOutline, pPixelInside, L);
                    break;
                default:
                    ubAlphas[i] = 0;
                    mixedColors[i] = 0;
                    break;
            }
        }
        flag = 2;
    }
    // Decodes the code at kTexOffset and writes the target pixel at kDst (codes 0 and 1, and mode 0,
    // leave it).
    static void decodePixelSimple(O1 kTexOffset, O2 kDst, P2 pxColorOutline, P2 pxColorInside)
    {
        const Qe_UInt r = A1::GetRawPixel(kTexOffset);
        if (r > 1)
        {
            WriteCode(r, kDst, pxColorOutline, pxColorInside, (r | (r >> 5)) & 0xFF, 255);
        }
    }
    // The same with the weight scaled by ubAlpha / 256.
    static void decodePixelSimpleUBAlpha(O1 kTexOffset, O2 kDst, P2 pxColorOutline, P2 pxColorInside,
                                         Qe_UByte ubAlpha)
    {
        const Qe_UInt r = A1::GetRawPixel(kTexOffset);
        if (r > 1)
        {
            WriteCode(r, kDst, pxColorOutline, pxColorInside, (ubAlpha * ((r | (r >> 5)) & 0xFF)) >> 8,
                      (ubAlpha * 255u) >> 8);
        }
    }

private:
    static bool Setup(const Vrel_Bitmap* pkSrc, const Vrel_Bitmap* pkAlpha, const Vrel_Bitmap* pkDest,
                      Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Int iSrcX, Qe_Int iSrcY, Qe_UInt uiDstWidth,
                      Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Qe_Flag ulFlags,
                      Vrel_StretchGeometry& g)
    {
        return Vrel_StretchBlitParam::CalcParams(
            pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
            iDstY, ulFlags, g.src_left, g.src_top, g.src_right, g.src_bottom, g.dst_left, g.dst_top,
            g.dst_right, g.dst_bottom, g.dx, g.dy, g.iWidth, g.iHeight);
    }

    // Writes a code of mode 2, 4 or 6 with the weight uiLevel (mode 4) or uiFull (modes 2 and 6).
    static void WriteCode(Qe_UInt r, O2 kDst, P2 pxOutline, P2 pxInside, Qe_UInt uiLevel, Qe_UInt uiFull)
    {
        switch (r & 6)
        {
            case 4:
                A2::BlendPixel(kDst, pxOutline, uiLevel);
                break;
            case 6:
                A2::BlendPixel(kDst, pxInside, uiFull);
                break;
            case 2:
                A2::BlendPixel(kDst, A2::MixLinear(pxOutline, pxInside, (r | (r >> 5)) & 0xFF), uiFull);
                break;
            default:
                break;
        }
    }

    struct TwoColorKernel
    {
        static constexpr bool kNearestCopy = false;
        static constexpr bool kFromSample = false;
        P2 pxOutline;
        P2 pxInside;
        Qe_UInt uiAlpha;

        template <bool tpl_bBilinear, bool tpl_bOpaque, class TSource, class TAlpha>
        void Pixel(const TSource& kSource, O1 kSrc, const TAlpha&, typename TAlpha::Offset, O2 kDst,
                   Qe_UInt fx, Qe_UInt fy) const
        {
            if constexpr (tpl_bBilinear)
            {
                Qe_UByte ubAlphas[4];
                P2 mixedColors[4];
                Qe_UByte c[4];
                Qe_UByte flag;
                decodePixel(ubAlphas, mixedColors, c, kSrc, kSource.RightStep(), kSource.BelowStep(),
                            pxOutline, pxInside, flag);
                if (flag == 0)
                {
                    return;
                }
                // Coverage mixed on bytes with 8-bit weights, as an A8 block.
                const Qe_UInt a = Vrel_PixelA8_Access::MixBilinear(ubAlphas[0], ubAlphas[1], ubAlphas[2],
                                                                   ubAlphas[3], fx, fy);
                const P2 col =
                    A2::MixBilinear(mixedColors[0], mixedColors[1], mixedColors[2], mixedColors[3], fx, fy);
                A2::BlendPixel(kDst, col, tpl_bOpaque ? a : ((uiAlpha * a) >> 8));
            }
            else if constexpr (tpl_bOpaque)
            {
                decodePixelSimple(kSrc, kDst, pxOutline, pxInside);
            }
            else
            {
                decodePixelSimpleUBAlpha(kSrc, kDst, pxOutline, pxInside, static_cast<Qe_UByte>(uiAlpha));
            }
        }
    };
};

// Colour bitmap (P1, O1, A1) into target (P2, O2, A2) through an alpha bitmap (P3, O3, A3) read at the
// same texels as the colour bitmap. pkAlpha may be the colour bitmap itself (its own alpha channel); a
// null pkAlpha draws nothing. Every pixel of the clipped target rectangle is blended; a weight of 0 or 255
// goes through the same blend as any other.
template <class P1, class O1, class A1, class P2, class O2, class A2, class P3, class O3, class A3>
class Vrel_StretchBlitAlpha
{
public:
    // Same format: texels used as they are; the weight is the alpha value, times ubAlpha / 255 below 255.
    static void StretchBlit_IntAlpha(const Vrel_Bitmap* pkSrc, const Vrel_Bitmap* pkAlpha,
                                     Vrel_Bitmap* pkDest, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight,
                                     Qe_Int iSrcX, Qe_Int iSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight,
                                     Qe_Int iDstX, Qe_Int iDstY, Qe_Flag ulFlags, Qe_UByte ubAlpha)
    {
        Run<false>(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight,
                   iDstX, iDstY, ulFlags, ubAlpha);
    }
    // Converting: the colour rebuilt in the target's format; the weight is the alpha value, times
    // ubAlpha / 256 below 255.
    static void StretchBlit_RGBAlpha(const Vrel_Bitmap* pkSrc, const Vrel_Bitmap* pkAlpha,
                                     Vrel_Bitmap* pkDest, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight,
                                     Qe_Int iSrcX, Qe_Int iSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight,
                                     Qe_Int iDstX, Qe_Int iDstY, Qe_Flag ulFlags, Qe_UByte ubAlpha)
    {
        Run<true>(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight,
                  iDstX, iDstY, ulFlags, ubAlpha);
    }

private:
    template <bool tpl_bConvert>
    static void Run(const Vrel_Bitmap* pkSrc, const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest,
                    Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Int iSrcX, Qe_Int iSrcY, Qe_UInt uiDstWidth,
                    Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Qe_Flag ulFlags, Qe_UByte ubAlpha)
    {
        Vrel_StretchGeometry g;
        if (pkAlpha == nullptr ||
            !Vrel_StretchBlitParam::CalcParams(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY,
                                               uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, g.src_left,
                                               g.src_top, g.src_right, g.src_bottom, g.dst_left, g.dst_top,
                                               g.dst_right, g.dst_bottom, g.dx, g.dy, g.iWidth, g.iHeight))
        {
            return;
        }
        Vrel_StretchReader<P1, O1, A1> kSource(pkSrc, g);
        Vrel_StretchReader<P3, O3, A3> kAlpha(pkAlpha, g);
        if constexpr (std::is_same<A1, A3>::value)
        {
            if (pkAlpha == pkSrc)
            {
                const Vrel_StretchKernelAlpha<P1, A1, P2, O2, A2, A3, tpl_bConvert, true> kOwn = {ubAlpha};
                Vrel_StretchRun<O2, A2>(g, ulFlags, ubAlpha, kSource, kAlpha, pkDest, kOwn);
                return;
            }
        }
        const Vrel_StretchKernelAlpha<P1, A1, P2, O2, A2, A3, tpl_bConvert> kKernel = {ubAlpha};
        Vrel_StretchRun<O2, A2>(g, ulFlags, ubAlpha, kSource, kAlpha, pkDest, kKernel);
    }
};

#endif // VREL_STRETCHBLIT_H
