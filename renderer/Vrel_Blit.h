// Unscaled blit loops, written once and instantiated per (source, target) pair of pixel formats:
// P1, O1, A1 are the source's (or mask's) pixel type, offset type and access policy, P2, O2, A2 the
// target's. Every choice that does not change per pixel (colour key, global alpha, the target's
// format) is settled outside the inner loops, so a loop body holds only the policies' inlined pixel
// arithmetic.
//
// Rectangles handed to these loops are already clipped: every addressed pixel lies inside both bitmaps.
#ifndef VREL_BLIT_H
#define VREL_BLIT_H

#include "base/Qe_Platform.h"
#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_BlendRows.h"
#include "renderer/Vrel_PixelAccess.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// Properties of a target policy that the loops decide on at compile time.
template <class A>
struct Vrel_BlitTarget
{
    // Targets that carry an alpha channel: the converting loop hands them the source's alpha.
    static constexpr bool kCarriesAlpha =
        std::is_same<A, Vrel_PixelARGB32_Access>::value || std::is_same<A, Vrel_PixelARGB4444_Access>::value;
    // A single bit cannot show partial coverage.
    static constexpr bool kIsA1 = std::is_same<A, Vrel_PixelA1_Access>::value;
    // Widening a pixel to ARGB32 and narrowing it back gives the same stored value.
    static constexpr bool kRoundTripExact = std::is_same<A, Vrel_PixelRGB565_Access>::value ||
                                            std::is_same<A, Vrel_PixelARGB32_Access>::value ||
                                            std::is_same<A, Vrel_PixelA8_Access>::value;
    // The target's own blend at weight 0 stores the pixel unchanged.
    static constexpr bool kBlendZeroKeeps =
        kRoundTripExact || std::is_same<A, Vrel_PixelARGB4444_Access>::value;
};

// Pixel px of a target with policy A moved towards the ARGB32 colour cCol by w through the blits' mixer
// (widened, mixed, narrowed back). Weight 0 leaves the pixel as it was: the formats whose widening does
// not give the stored value back (XRGB32's spare byte, RGB555's unused bit, ARGB4444's stored alpha)
// return it as it is, the others come back unchanged from the mix itself, without a branch.
template <class A>
inline typename A::Pixel VrelBlit_MixInto(typename A::Pixel px, Vrel_ColorARGB32 cCol, Qe_UInt w)
{
    const typename A::Pixel q =
        A::PixelFromColorARGB32(VrelBlit_MixLinear(A::ColorARGB32FromPixel(px), cCol, w));
    if constexpr (Vrel_BlitTarget<A>::kRoundTripExact)
    {
        return q;
    }
    else
    {
        return w == 0 ? px : q;
    }
}

template <class P1, class O1, class A1, class P2, class O2, class A2>
class Vrel_Blit
{
public:
    // Row copy of identical formats: one memory copy of uiWidth x uiBytesPerPixel bytes per row.
    static void Blit_Cpy(const Vrel_Bitmap* pkSource, Vrel_Bitmap* pkDest, Qe_UInt uiWidth, Qe_UInt uiHeight,
                         Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2, Qe_UInt uiBytesPerPixel)
    {
        O1 kSrc;
        O2 kDst;
        A1::GetOffset(pkSource, static_cast<Qe_Int>(uiX1), static_cast<Qe_Int>(uiY1), kSrc);
        A2::GetOffset(pkDest, static_cast<Qe_Int>(uiX2), static_cast<Qe_Int>(uiY2), kDst);
        const size_t uiBytes = static_cast<size_t>(uiWidth) * uiBytesPerPixel;
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            Qe_Memcpy(kDst, kSrc, uiBytes);
            A1::IncY(pkSource, kSrc);
            A2::IncY(pkDest, kDst);
        }
    }

    // Pixel loop for a source of the target's own pixel type: opaque pixels are written as they are,
    // below full global alpha they are laid over the target with its source-alpha blend.
    static void Blit_Int(const Vrel_Bitmap* pkSource, Vrel_Bitmap* pkDest, Qe_UInt uiWidth, Qe_UInt uiHeight,
                         Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2, Qe_UInt ulFlags,
                         Qe_UByte ubAlpha, Vrel_Color cColorKey)
    {
        if (ulFlags & Vrel_Bitmap::BLIT_COLORKEY)
        {
            Blit_Int<true>(pkSource, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha, cColorKey);
        }
        else
        {
            Blit_Int<false>(pkSource, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha, cColorKey);
        }
    }

    template <bool tpl_bEnableColorKey>
    static void Blit_Int(const Vrel_Bitmap* pkSource, Vrel_Bitmap* pkDest, Qe_UInt uiWidth, Qe_UInt uiHeight,
                         Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2, Qe_UByte ubAlpha,
                         Vrel_Color cColorKey)
    {
        // The key as a source pixel, compared with each pixel's colour value.
        const Qe_UInt uiKey = static_cast<Qe_UInt>(A1::ColorToPixel(cColorKey));
        O1 kSrcRow;
        O2 kDstRow;
        A1::GetOffset(pkSource, static_cast<Qe_Int>(uiX1), static_cast<Qe_Int>(uiY1), kSrcRow);
        A2::GetOffset(pkDest, static_cast<Qe_Int>(uiX2), static_cast<Qe_Int>(uiY2), kDstRow);
        if (ubAlpha == 255)
        {
            for (Qe_UInt y = 0; y < uiHeight; ++y)
            {
                O1 kSrc = kSrcRow;
                O2 kDst = kDstRow;
                for (Qe_UInt x = 0; x < uiWidth; ++x)
                {
                    const P1 px = A1::GetPixel(kSrc);
                    if (!tpl_bEnableColorKey || static_cast<Qe_UInt>(A1::PixelToColor(px)) != uiKey)
                    {
                        A2::PutPixel(kDst, static_cast<P2>(px));
                    }
                    A1::IncX(pkSource, kSrc);
                    A2::IncX(pkDest, kDst);
                }
                A1::IncY(pkSource, kSrcRow);
                A2::IncY(pkDest, kDstRow);
            }
            return;
        }
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            O1 kSrc = kSrcRow;
            O2 kDst = kDstRow;
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                const P1 px = A1::GetPixel(kSrc);
                if (!tpl_bEnableColorKey || static_cast<Qe_UInt>(A1::PixelToColor(px)) != uiKey)
                {
                    A2::BlendPixelSrcAlpha(kDst, static_cast<P2>(px), ubAlpha);
                }
                A1::IncX(pkSource, kSrc);
                A2::IncX(pkDest, kDst);
            }
            A1::IncY(pkSource, kSrcRow);
            A2::IncY(pkDest, kDstRow);
        }
    }

    // Converting pixel loop: each source pixel is split into red, green and blue and rebuilt in the
    // target's format. The colour key is compared with the source pixel's colour value.
    static void Blit_RGB(const Vrel_Bitmap* pkSource, Vrel_Bitmap* pkDest, Qe_UInt uiWidth, Qe_UInt uiHeight,
                         Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2, Qe_UInt ulFlags,
                         Qe_UByte ubAlpha, Vrel_Color cColorKey)
    {
        if (ulFlags & Vrel_Bitmap::BLIT_COLORKEY)
        {
            Blit_RGB<true>(pkSource, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha, cColorKey);
        }
        else
        {
            Blit_RGB<false>(pkSource, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha, cColorKey);
        }
    }

    template <bool tpl_bEnableColorKey>
    static void Blit_RGB(const Vrel_Bitmap* pkSource, Vrel_Bitmap* pkDest, Qe_UInt uiWidth, Qe_UInt uiHeight,
                         Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2, Qe_UByte ubAlpha,
                         Vrel_Color cColorKey)
    {
        O1 kSrcRow;
        O2 kDstRow;
        A1::GetOffset(pkSource, static_cast<Qe_Int>(uiX1), static_cast<Qe_Int>(uiY1), kSrcRow);
        A2::GetOffset(pkDest, static_cast<Qe_Int>(uiX2), static_cast<Qe_Int>(uiY2), kDstRow);
        if (ubAlpha == 255)
        {
            // The source's alpha plays no part: targets with alpha receive opaque pixels.
            for (Qe_UInt y = 0; y < uiHeight; ++y)
            {
                O1 kSrc = kSrcRow;
                O2 kDst = kDstRow;
                Qe_UInt x = 0;
                if constexpr (!tpl_bEnableColorKey && Vrel_BlitRow<A1>::kSource32 &&
                              Vrel_BlitRow<A2>::kRGB565)
                {
                    x = Vrel_BlendRows::ConvertToRGB565(kDst, kSrc, uiWidth);
                    kSrc += x;
                    kDst += x;
                }
                for (; x < uiWidth; ++x)
                {
                    const P1 px = A1::GetPixel(kSrc);
                    if (!tpl_bEnableColorKey || static_cast<Qe_UInt>(A1::PixelToColor(px)) != cColorKey)
                    {
                        A2::PutPixel(kDst, A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px),
                                                            A1::BlueFromPixel(px)));
                    }
                    A1::IncX(pkSource, kSrc);
                    A2::IncX(pkDest, kDst);
                }
                A1::IncY(pkSource, kSrcRow);
                A2::IncY(pkDest, kDstRow);
            }
            return;
        }
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            O1 kSrc = kSrcRow;
            O2 kDst = kDstRow;
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                const P1 px = A1::GetPixel(kSrc);
                if (!tpl_bEnableColorKey || static_cast<Qe_UInt>(A1::PixelToColor(px)) != cColorKey)
                {
                    P2 q =
                        A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px));
                    if constexpr (Vrel_BlitTarget<A2>::kCarriesAlpha)
                    {
                        q = A2::ColorAndAlphaToPixel(q, A1::AlphaFromPixel(px));
                    }
                    A2::BlendPixelSrcAlpha(kDst, q, ubAlpha);
                }
                A1::IncX(pkSource, kSrc);
                A2::IncX(pkDest, kDst);
            }
            A1::IncY(pkSource, kSrcRow);
            A2::IncY(pkDest, kDstRow);
        }
    }

    // One colour through a coverage mask (P1, O1, A1 are the mask's). Each target pixel, widened to
    // ARGB32, moves towards cCol by the coverage, scaled by the global alpha, and is narrowed back.
    // pvBase is the target's pixel memory; the target's own offsets are used instead.
    static void Blit_ColorInt(const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest, void* /*pvBase*/,
                              Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2,
                              Qe_UInt uiY2, Vrel_ColorARGB32 cCol, Qe_UByte ubAlpha)
    {
        if (ubAlpha == 255)
        {
            ColorLoop<true>(pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, cCol, ubAlpha);
        }
        else
        {
            ColorLoop<false>(pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, cCol, ubAlpha);
        }
    }

    // Two colours through a two-colour coded mask (P1, O1, A1 are the mask's). The raw mask byte b gives
    // the code b & 6 and the value (b | b >> 5) & 0xFF: code 0 leaves the target, 2 writes colour 1 mixed
    // towards colour 2, 4 moves the target towards colour 1, 6 writes colour 2.
    static void Blit_2ColorInt(const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest, void* /*pvBase*/,
                               Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2,
                               Qe_UInt uiY2, Vrel_ColorARGB32 cCol1, Vrel_ColorARGB32 cCol2, Qe_UByte ubAlpha)
    {
        if (ubAlpha == 255)
        {
            TwoColorLoop<true>(pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, cCol1, cCol2,
                               ubAlpha);
        }
        else
        {
            TwoColorLoop<false>(pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, cCol1, cCol2,
                                ubAlpha);
        }
    }

private:
    // Coverage 0 to 255 of a mask pixel.
    static Qe_UInt Coverage(const O1& kMask) { return A1::AlphaFromPixel(A1::GetPixel(kMask)); }

    template <bool tpl_bOpaque>
    static void ColorLoop(const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest, Qe_UInt uiWidth, Qe_UInt uiHeight,
                          Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2, Vrel_ColorARGB32 cCol,
                          Qe_UByte ubAlpha)
    {
        [[maybe_unused]] const P2 pxColor = A2::PixelFromColorARGB32(cCol);
        O1 kMaskRow;
        O2 kDstRow;
        A1::GetOffset(pkAlpha, static_cast<Qe_Int>(uiX1), static_cast<Qe_Int>(uiY1), kMaskRow);
        A2::GetOffset(pkDest, static_cast<Qe_Int>(uiX2), static_cast<Qe_Int>(uiY2), kDstRow);
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            O1 kMask = kMaskRow;
            O2 kDst = kDstRow;
            Qe_UInt x = 0;
            if constexpr (std::is_same<A1, Vrel_PixelA8_Access>::value && std::is_pointer<O2>::value &&
                          !Vrel_BlitTarget<A2>::kIsA1)
            {
                x = CoverageBlocks<tpl_bOpaque>(kMask, kDst, uiWidth, cCol, ubAlpha);
            }
            for (; x < uiWidth; ++x)
            {
                const Qe_UInt c = Coverage(kMask);
                const Qe_UInt w = tpl_bOpaque ? c : Vrel_Div255(c * ubAlpha);
                if (w == 0)
                {
                    // No coverage leaves the pixel as it was, full coverage at full global alpha stores
                    // the colour, as the mix does at those weights (the tails of glyph rows are mostly
                    // these).
                    A1::IncX(pkAlpha, kMask);
                    A2::IncX(pkDest, kDst);
                    continue;
                }
                if constexpr (tpl_bOpaque && !Vrel_BlitTarget<A2>::kIsA1)
                {
                    if (w == 255)
                    {
                        A2::PutPixel(kDst, pxColor);
                        A1::IncX(pkAlpha, kMask);
                        A2::IncX(pkDest, kDst);
                        continue;
                    }
                }
                if constexpr (Vrel_BlitTarget<A2>::kIsA1)
                {
                    // A bit is either left or set to the colour's bit: no coverage keeps it, coverage of
                    // at least half writes the colour.
                    if (w > 127)
                    {
                        A2::PutPixel(kDst, pxColor);
                    }
                }
                else
                {
                    // Weight 255 gives the colour itself and weight 0 the target as it was, both through
                    // the mixer.
                    A2::PutPixel(kDst, VrelBlit_MixInto<A2>(A2::GetPixel(kDst), cCol, w));
                }
                A1::IncX(pkAlpha, kMask);
                A2::IncX(pkDest, kDst);
            }
            A1::IncY(pkAlpha, kMaskRow);
            A2::IncY(pkDest, kDstRow);
        }
    }

    // Glyph coverage comes in runs of none and of full coverage: the row goes in blocks of 8 pixels, whose
    // 8 coverage bytes are read as one 64-bit word; a block without coverage is left as it is, as the mix
    // at weight 0 leaves it, a fully covered one at full global alpha takes the colour as the mix at weight
    // 255 would; other blocks mix each pixel. Returns the pixels done; the caller mixes the rest of the row.
    template <bool tpl_bOpaque>
    static Qe_UInt CoverageBlocks(O1& rkMask, O2& rkDst, Qe_UInt uiWidth, Vrel_ColorARGB32 cCol,
                                  Qe_UByte ubAlpha)
    {
        const int iBlock = 8;
        static_assert(iBlock == sizeof(std::uint64_t), "one coverage word per block");
        const P2 pxColor = A2::PixelFromColorARGB32(cCol);
        Qe_UInt x = 0;
        for (; x + iBlock <= uiWidth; x += iBlock, rkMask += iBlock, rkDst += iBlock)
        {
            std::uint64_t uiCoverage;
            std::memcpy(&uiCoverage, rkMask, sizeof(uiCoverage));
            if (uiCoverage == 0)
            {
                continue;
            }
            if (tpl_bOpaque && uiCoverage == ~std::uint64_t(0))
            {
                for (int i = 0; i < iBlock; ++i)
                {
                    rkDst[i] = pxColor;
                }
                continue;
            }
            if constexpr (Vrel_BlitRow<A2>::kXRGB32)
            {
                if (Vrel_BlendRows::ColorXRGB32(rkDst, rkMask, iBlock, cCol, ubAlpha) == Qe_UInt(iBlock))
                {
                    continue;
                }
            }
            else if constexpr (Vrel_BlitRow<A2>::kRGB565)
            {
                if (Vrel_BlendRows::ColorRGB565(rkDst, rkMask, iBlock, cCol, ubAlpha) == Qe_UInt(iBlock))
                {
                    continue;
                }
            }
            for (int i = 0; i < iBlock; ++i)
            {
                const Qe_UInt c = rkMask[i];
                const Qe_UInt w = tpl_bOpaque ? c : Vrel_Div255(c * ubAlpha);
                rkDst[i] = VrelBlit_MixInto<A2>(rkDst[i], cCol, w);
            }
        }
        return x;
    }

    template <bool tpl_bOpaque>
    static void TwoColorLoop(const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest, Qe_UInt uiWidth,
                             Qe_UInt uiHeight, Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2,
                             Vrel_ColorARGB32 cCol1, Vrel_ColorARGB32 cCol2, Qe_UByte ubAlpha)
    {
        const P2 pxColor2 = A2::PixelFromColorARGB32(cCol2);
        // Code 6 below full global alpha: colour 2 at a fixed weight.
        const Qe_UInt uiWeight2 = (static_cast<Qe_UInt>(ubAlpha) * 255) >> 8;
        O1 kMaskRow;
        O2 kDstRow;
        A1::GetOffset(pkAlpha, static_cast<Qe_Int>(uiX1), static_cast<Qe_Int>(uiY1), kMaskRow);
        A2::GetOffset(pkDest, static_cast<Qe_Int>(uiX2), static_cast<Qe_Int>(uiY2), kDstRow);
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            O1 kMask = kMaskRow;
            O2 kDst = kDstRow;
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                const Qe_UInt b = A1::GetRawPixel(kMask);
                const Qe_UInt v = (b | (b >> 5)) & 0xFF;
                switch (b & 6)
                {
                    case 2:
                        // The mix of the two colours replaces the target, whatever the global alpha.
                        A2::PutPixel(kDst, A2::PixelFromColorARGB32(VrelBlit_MixLinear(cCol1, cCol2, v)));
                        break;
                    case 4:
                    {
                        const Qe_UInt w = tpl_bOpaque ? v : ((static_cast<Qe_UInt>(ubAlpha) * v) >> 8);
                        A2::PutPixel(kDst, VrelBlit_MixInto<A2>(A2::GetPixel(kDst), cCol1, w));
                        break;
                    }
                    case 6:
                        if (tpl_bOpaque)
                        {
                            A2::PutPixel(kDst, pxColor2);
                        }
                        else
                        {
                            A2::PutPixel(kDst, VrelBlit_MixInto<A2>(A2::GetPixel(kDst), cCol2, uiWeight2));
                        }
                        break;
                    default:
                        break;
                }
                A1::IncX(pkAlpha, kMask);
                A2::IncX(pkDest, kDst);
            }
            A1::IncY(pkAlpha, kMaskRow);
            A2::IncY(pkDest, kDstRow);
        }
    }
};

#endif // VREL_BLIT_H
