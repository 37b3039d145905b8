// Alpha-mask blit kernels, instantiated per (source, alpha bitmap, target) triple of pixel formats: PS,
// OS, AS are the source's pixel type, offset type and access policy, PA, OA, AA the alpha bitmap's and PD,
// OD, AD the target's. The alpha bitmap is read at the source's coordinates; its mask value at a pixel is
// the alpha its policy reports for that pixel.
//
// Rectangles handed to these kernels are already clipped: every addressed pixel lies inside the three
// bitmaps.
#ifndef VREL_BLITALPHA_H
#define VREL_BLITALPHA_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Blit.h"
#include "renderer/Vrel_PixelAccess.h"

#include <type_traits>

template <class PS, class OS, class AS, class PA, class OA, class AA, class PD, class OD, class AD>
class Vrel_AlphaBlit
{
public:
    // Same-format kernel: the source pixel goes unconverted into the target's blend, weighted by the mask
    // (times the global alpha / 255); weight 0 leaves the pixel as it was.
    static void Blit_Int(const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest,
                         Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2,
                         Qe_UInt uiY2, Qe_UInt /*ulFlags*/, Qe_UByte ubAlpha)
    {
        Blit_Int(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha);
    }

    static void Blit_Int(const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest,
                         Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2,
                         Qe_UInt uiY2, Qe_UByte ubAlpha)
    {
        if (ubAlpha == 255)
        {
            SameFormatLoop<true>(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                                 ubAlpha);
        }
        else
        {
            SameFormatLoop<false>(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                                  ubAlpha);
        }
    }

    // Converting kernel. At full global alpha the source and target meet as ARGB32 colours mixed with
    // 8-bit weights (a full mask writes the source colour exactly); otherwise the weight is
    // (mask x global alpha) >> 8 and the source's red, green and blue go through the target's blend.
    // Pixels of weight 0 keep their value.
    static void Blit_RGB(const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest,
                         Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2,
                         Qe_UInt uiY2, Qe_UInt /*ulFlags*/, Qe_UByte ubAlpha)
    {
        OS kSrcRow;
        OA kMaskRow;
        OD kDstRow;
        Start(pkSource, pkAlpha, pkDest, uiX1, uiY1, uiX2, uiY2, kSrcRow, kMaskRow, kDstRow);
        if (ubAlpha == 255)
        {
            for (Qe_UInt y = 0; y < uiHeight; ++y)
            {
                OS kSrc = kSrcRow;
                OA kMask = kMaskRow;
                OD kDst = kDstRow;
                Qe_UInt x = 0;
                if constexpr (kRowKernel565)
                {
                    x = Vrel_BlendRows::OverRGB565Opaque(kDst, kSrc, kMask, uiWidth);
                    kSrc += x;
                    kMask += x;
                    kDst += x;
                }
                for (; x < uiWidth; ++x)
                {
                    const Qe_UInt m = MaskValue(kMask);
                    // Mask 0 mixes to the widened target itself: formats that narrow it back unchanged
                    // need no branch, which lets the loop run on vector units.
                    if (Vrel_BlitTarget<AD>::kRoundTripExact || m != 0)
                    {
                        const Vrel_ColorARGB32 cs = AS::ColorARGB32FromPixel(AS::GetPixel(kSrc));
                        const Vrel_ColorARGB32 cd = AD::ColorARGB32FromPixel(AD::GetPixel(kDst));
                        AD::PutPixel(kDst, AD::PixelFromColorARGB32(VrelBlit_MixLinear(cd, cs, m)));
                    }
                    Step(pkSource, pkAlpha, pkDest, kSrc, kMask, kDst);
                }
                StepRow(pkSource, pkAlpha, pkDest, kSrcRow, kMaskRow, kDstRow);
            }
            return;
        }
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            OS kSrc = kSrcRow;
            OA kMask = kMaskRow;
            OD kDst = kDstRow;
            Qe_UInt x = 0;
            if constexpr (kRowKernel565)
            {
                x = Vrel_BlendRows::OverRGB565(kDst, kSrc, kMask, uiWidth, ubAlpha);
                kSrc += x;
                kMask += x;
                kDst += x;
            }
            for (; x < uiWidth; ++x)
            {
                const Qe_UInt w = (MaskValue(kMask) * ubAlpha) >> 8;
                // Where the target's blend at weight 0 keeps the pixel, blending it anyway is the same
                // and keeps the loop free of branches.
                if (Vrel_BlitTarget<AD>::kBlendZeroKeeps || w != 0)
                {
                    const PS px = AS::GetPixel(kSrc);
                    AD::BlendPixel(
                        kDst,
                        AD::PixelFromRGB(AS::RedFromPixel(px), AS::GreenFromPixel(px), AS::BlueFromPixel(px)),
                        w);
                }
                Step(pkSource, pkAlpha, pkDest, kSrc, kMask, kDst);
            }
            StepRow(pkSource, pkAlpha, pkDest, kSrcRow, kMaskRow, kDstRow);
        }
    }

    // Copy-alpha kernel: the target takes the source colour with the weight as its alpha; its previous
    // value plays no part. Pixels of weight 0 are neither read nor written.
    static void Blit_RGB_Cpy_Alpha(const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha,
                                   Vrel_Bitmap* pkDest, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiX1,
                                   Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2, Qe_UInt /*ulFlags*/,
                                   Qe_UByte ubAlpha)
    {
        if (ubAlpha == 255)
        {
            CopyAlphaLoop<true>(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                                ubAlpha);
        }
        else
        {
            CopyAlphaLoop<false>(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                                 ubAlpha);
        }
    }

private:
    // The converting kernel's rows onto RGB565 run on the vector row kernels.
    static constexpr bool kRowKernel565 =
        Vrel_BlitRow<AS>::kSource32 && Vrel_BlitRow<AA>::kMask && Vrel_BlitRow<AD>::kRGB565;

    static Qe_UInt MaskValue(const OA& kMask) { return AA::AlphaFromPixel(AA::GetPixel(kMask)); }

    static void Start(const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha, const Vrel_Bitmap* pkDest,
                      Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2, OS& rkSrc, OA& rkMask,
                      OD& rkDst)
    {
        AS::GetOffset(pkSource, static_cast<Qe_Int>(uiX1), static_cast<Qe_Int>(uiY1), rkSrc);
        AA::GetOffset(pkAlpha, static_cast<Qe_Int>(uiX1), static_cast<Qe_Int>(uiY1), rkMask);
        AD::GetOffset(pkDest, static_cast<Qe_Int>(uiX2), static_cast<Qe_Int>(uiY2), rkDst);
    }

    static void Step(const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha, const Vrel_Bitmap* pkDest,
                     OS& rkSrc, OA& rkMask, OD& rkDst)
    {
        AS::IncX(pkSource, rkSrc);
        AA::IncX(pkAlpha, rkMask);
        AD::IncX(pkDest, rkDst);
    }

    static void StepRow(const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha, const Vrel_Bitmap* pkDest,
                        OS& rkSrc, OA& rkMask, OD& rkDst)
    {
        AS::IncY(pkSource, rkSrc);
        AA::IncY(pkAlpha, rkMask);
        AD::IncY(pkDest, rkDst);
    }

    template <bool tpl_bOpaque>
    static void SameFormatLoop(const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest,
                               Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2,
                               Qe_UInt uiY2, Qe_UByte ubAlpha)
    {
        OS kSrcRow;
        OA kMaskRow;
        OD kDstRow;
        Start(pkSource, pkAlpha, pkDest, uiX1, uiY1, uiX2, uiY2, kSrcRow, kMaskRow, kDstRow);
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            OS kSrc = kSrcRow;
            OA kMask = kMaskRow;
            OD kDst = kDstRow;
            Qe_UInt x = 0;
            if constexpr (Vrel_BlitRow<AS>::kSource32 && Vrel_BlitRow<AA>::kMask && Vrel_BlitRow<AD>::kXRGB32)
            {
                x = Vrel_BlendRows::OverXRGB32(kDst, kSrc, kMask, uiWidth, ubAlpha);
                kSrc += x;
                kMask += x;
                kDst += x;
            }
            else if constexpr (Vrel_BlitRow<AS>::kRGB565 && std::is_same<AA, Vrel_PixelA8_Access>::value &&
                               Vrel_BlitRow<AD>::kRGB565)
            {
                x = Vrel_BlendRows::OverRGB565From565(kDst, kSrc, kMask, uiWidth, ubAlpha);
                kSrc += x;
                kMask += x;
                kDst += x;
            }
            for (; x < uiWidth; ++x)
            {
                const Qe_UInt m = MaskValue(kMask);
                const Qe_UInt w = tpl_bOpaque ? m : Vrel_Div255(m * ubAlpha);
                AD::BlendPixel(kDst, static_cast<PD>(AS::GetPixel(kSrc)), w);
                Step(pkSource, pkAlpha, pkDest, kSrc, kMask, kDst);
            }
            StepRow(pkSource, pkAlpha, pkDest, kSrcRow, kMaskRow, kDstRow);
        }
    }

    template <bool tpl_bOpaque>
    static void CopyAlphaLoop(const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest,
                              Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2,
                              Qe_UInt uiY2, Qe_UByte ubAlpha)
    {
        OS kSrcRow;
        OA kMaskRow;
        OD kDstRow;
        Start(pkSource, pkAlpha, pkDest, uiX1, uiY1, uiX2, uiY2, kSrcRow, kMaskRow, kDstRow);
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            OS kSrc = kSrcRow;
            OA kMask = kMaskRow;
            OD kDst = kDstRow;
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                const Qe_UInt m = MaskValue(kMask);
                const Qe_UInt w = tpl_bOpaque ? m : ((m * ubAlpha) >> 8);
                if (w != 0)
                {
                    const PS px = AS::GetPixel(kSrc);
                    AD::PutPixel(kDst, AD::PixelFromColorARGB32((w << 24) | (AS::RedFromPixel(px) << 16) |
                                                                (AS::GreenFromPixel(px) << 8) |
                                                                AS::BlueFromPixel(px)));
                }
                Step(pkSource, pkAlpha, pkDest, kSrc, kMask, kDst);
            }
            StepRow(pkSource, pkAlpha, pkDest, kSrcRow, kMaskRow, kDstRow);
        }
    }
};

#endif // VREL_BLITALPHA_H
