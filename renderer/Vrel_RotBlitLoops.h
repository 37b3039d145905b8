// Row walk and per-pixel kernels of the rotated blits, written once and instantiated per combination of
// pixel-access policies (P1, O1, A1 the source or mask, P2, O2, A2 the target, P3, O3, A3 an alpha
// bitmap).
//
// The walk: rows run from the first right edge record down to the end row of the set-up; each row is
// drawn between its left and right edge, clipped to the target's clip columns. The first pixel of a row
// samples the exact source position of the left edge, the second one the position at the next pixel
// boundary, every further one a whole step further. The choice between nearest and bilinear sampling and
// between writing and blending with the global alpha is made once per blit, so that each of the four
// loops carries only the policies' pixel arithmetic. Positions are carried in 64 bits: the 16.16 values
// are those of 32-bit arithmetic wherever that does not overflow.
//
// Every sample is addressed from its position: the texel is column v >> 16, row u >> 16. A negative
// column or row reads the bitmap's first pixel, a column or row past the bitmap's last one reads that
// last one, and a bilinear block whose right or lower neighbour would lie outside the bitmap takes the
// texel itself in its place. Nothing is read outside a bitmap, whatever the rounding of the steps.
#ifndef VREL_ROTBLITLOOPS_H
#define VREL_ROTBLITLOOPS_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_BlendRows.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_RotBlitParam.h"
#include "renderer/Vrel_StretchBlitLoops.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

// The arguments of a rotated blit that describe its geometry, as RotBlitCalc takes them.
struct Vrel_RotArgs
{
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    Qe_UInt uiSrcX;
    Qe_UInt uiSrcY;
    Qe_Value vDstX;
    Qe_Value vDstY;
    Qe_Value vAngle;
    Qe_Flag ulFlags;
    Qe_Value vStretchX;
    Qe_Value vStretchY;
    Qe_Value vRotPosX;
    Qe_Value vRotPosY;
};

// Results of the set-up one blit walks over.
struct Vrel_RotGeometry
{
    Vrel_RotBlitEdgeLeft aEdgesLeft[3];
    Vrel_RotBlitEdgeRight aEdgesRight[3];
    Qe_Int iEdgeCntLeft;
    Qe_Int iEdgeCntRight;
    Qe_Int iEy;
    Qe_Fixed au;
    Qe_Fixed av;
};

// One bitmap read by a rotated blit (source, mask or alpha bitmap). O must be a plain pixel pointer.
template <class P, class O, class A>
class Vrel_RotReader
{
public:
    static_assert(std::is_pointer<O>::value, "the rotated blits read pixels through plain pointers");

    explicit Vrel_RotReader(const Vrel_Bitmap* pkBitmap)
        : m_pkBitmap(pkBitmap), m_iPitch(static_cast<ptrdiff_t>(pkBitmap->GetPitch())),
          m_iLastX(static_cast<Qe_Int64>(pkBitmap->GetWidth()) - 1),
          m_iLastY(static_cast<Qe_Int64>(pkBitmap->GetHeight()) - 1)
    {
    }

    // Address of the texel of the position.
    O Texel(Qe_Int64 v, Qe_Int64 u) const
    {
        Qe_Int64 x = v >> 16;
        Qe_Int64 y = u >> 16;
        if (static_cast<Qe_UInt64>(x) > static_cast<Qe_UInt64>(m_iLastX) ||
            static_cast<Qe_UInt64>(y) > static_cast<Qe_UInt64>(m_iLastY))
        {
            Clamp(x, y);
        }
        return Address(x, y);
    }
    P Nearest(Qe_Int64 v, Qe_Int64 u) const { return A::GetPixel(Texel(v, u)); }

    // The 2 x 2 block of the position: the address of its top-left texel, and the distances to its right
    // neighbour (in texels) and to the row below (in bytes), 0 where the neighbour lies outside.
    O Block(Qe_Int64 v, Qe_Int64 u, ptrdiff_t& iRight, ptrdiff_t& iBelow) const
    {
        Qe_Int64 x = v >> 16;
        Qe_Int64 y = u >> 16;
        iRight = 1;
        iBelow = m_iPitch;
        if (static_cast<Qe_UInt64>(x) >= static_cast<Qe_UInt64>(m_iLastX) ||
            static_cast<Qe_UInt64>(y) >= static_cast<Qe_UInt64>(m_iLastY))
        {
            Clamp(x, y);
            iRight = x < m_iLastX ? 1 : 0;
            iBelow = y < m_iLastY ? m_iPitch : 0;
        }
        return Address(x, y);
    }

    // Bilinear sample: the block's rows mixed by the fraction byte of v, then the two results by that of
    // u, at the policy's own precision.
    P Bilinear(Qe_Int64 v, Qe_Int64 u) const
    {
        ptrdiff_t iRight, iBelow;
        const O kOffset = Block(v, u, iRight, iBelow);
        const O kBelow = Vrel_PixelMath::Step(kOffset, iBelow);
        return A::MixBilinear(A::GetPixel(kOffset), A::GetPixel(kOffset + iRight), A::GetPixel(kBelow),
                              A::GetPixel(kBelow + iRight), Fraction(v), Fraction(u));
    }

    static Qe_UInt Fraction(Qe_Int64 x) { return static_cast<Qe_UInt>(x >> 8) & 0xFF; }

private:
    // A negative column or row stands for the first pixel; beyond the far sides the last column or row.
    void Clamp(Qe_Int64& x, Qe_Int64& y) const
    {
        if (x < 0 || y < 0)
        {
            x = 0;
            y = 0;
        }
        if (x > m_iLastX)
        {
            x = m_iLastX;
        }
        if (y > m_iLastY)
        {
            y = m_iLastY;
        }
    }
    O Address(Qe_Int64 x, Qe_Int64 y) const
    {
        O kOffset;
        A::GetOffset(m_pkBitmap, static_cast<Qe_Int>(x), static_cast<Qe_Int>(y), kOffset);
        return kOffset;
    }

    const Vrel_Bitmap* m_pkBitmap;
    ptrdiff_t m_iPitch;
    Qe_Int64 m_iLastX;
    Qe_Int64 m_iLastY;
};

// Whether a kernel draws the bilinear pixels of a row span at once (kBilinearRows); kernels without the
// flag are called per pixel.
template <class K, class = void>
struct Vrel_RotBilinearRows : std::false_type
{
};
template <class K>
struct Vrel_RotBilinearRows<K, std::enable_if_t<K::kBilinearRows>> : std::true_type
{
};

// The rows of one blit, for target policy A2. The kernel is called per target pixel as
// kKernel.Pixel<bilinear, opaque>(v, u, target address).
template <bool tpl_bBilinear, bool tpl_bOpaque, class O2, class A2, class TKernel>
inline void Vrel_RotRows(const Vrel_RotGeometry& g, Vrel_Bitmap* pkDst, const TKernel& kKernel)
{
    const Qe_Int64 iClipLeft = pkDst->GetClipMinX();
    const Qe_Int64 iClipRight = static_cast<Qe_Int64>(pkDst->GetClipMaxX()) + 1;
    const Qe_Int64 av = g.av;
    const Qe_Int64 au = g.au;
    Qe_Int64 lx = 0, dlx = 0, lv = 0, dlv = 0, lu = 0, dlu = 0, rx = 0, drx = 0;
    Qe_Int iLeft = 0;
    Qe_Int iRight = 0;
    for (Qe_Int iY = g.aEdgesRight[0].y1; iY < g.iEy; ++iY)
    {
        if (iRight < g.iEdgeCntRight && g.aEdgesRight[iRight].y1 == iY)
        {
            rx = g.aEdgesRight[iRight].sx;
            drx = g.aEdgesRight[iRight].dx;
            ++iRight;
        }
        if (iLeft < g.iEdgeCntLeft && g.aEdgesLeft[iLeft].y1 == iY)
        {
            const Vrel_RotBlitEdgeLeft& rkEdge = g.aEdgesLeft[iLeft];
            lx = rkEdge.sx;
            dlx = rkEdge.dx;
            lv = rkEdge.v;
            dlv = rkEdge.dv;
            lu = rkEdge.u;
            dlu = rkEdge.du;
            ++iLeft;
        }
        // The span's pixels: the first one, sampled at the left edge, even when the span holds less than
        // one whole pixel; the others from the first pixel boundary on, a whole step apart. The clip
        // rectangle selects among them and never moves a sample.
        const Qe_Int64 sx = lx >> 16;
        const Qe_Int64 ex = rx >> 16 > sx ? rx >> 16 : sx + 1;
        if (sx < iClipRight && ex > iClipLeft)
        {
            const Qe_Int64 iToBoundary = 0x10000 - (lx & 0xFFFF);
            Qe_Int64 v = lv + ((av * iToBoundary) >> 16); // the samples of pixel sx + 1
            Qe_Int64 u = lu + ((au * iToBoundary) >> 16);
            Qe_Int64 x = sx + 1;
            const Qe_Int64 iStop = ex < iClipRight ? ex : iClipRight;
            O2 kOffset;
            if (sx >= iClipLeft)
            {
                A2::GetOffset(pkDst, static_cast<Qe_Int>(sx), iY, kOffset);
                kKernel.template Pixel<tpl_bBilinear, tpl_bOpaque>(lv, lu, kOffset);
                A2::IncX(pkDst, kOffset);
            }
            else
            {
                v += (iClipLeft - x) * av;
                u += (iClipLeft - x) * au;
                x = iClipLeft;
                A2::GetOffset(pkDst, static_cast<Qe_Int>(x), iY, kOffset);
            }
            if constexpr (tpl_bBilinear && Vrel_RotBilinearRows<TKernel>::value)
            {
                if (iStop > x)
                {
                    kKernel.template BilinearRow<tpl_bOpaque>(v, u, av, au, kOffset, iStop - x);
                }
            }
            else
            {
                for (; x < iStop; ++x)
                {
                    kKernel.template Pixel<tpl_bBilinear, tpl_bOpaque>(v, u, kOffset);
                    A2::IncX(pkDst, kOffset);
                    v += av;
                    u += au;
                }
            }
        }
        lx += dlx;
        lv += dlv;
        lu += dlu;
        rx += drx;
    }
}

// Whether the blit's source rectangle lies wholly inside the bitmap.
inline bool Vrel_RotCovers(const Vrel_Bitmap* pkBitmap, const Vrel_RotArgs& a)
{
    return static_cast<Qe_Int64>(a.uiSrcX) + a.uiWidth <= pkBitmap->GetWidth() &&
           static_cast<Qe_Int64>(a.uiSrcY) + a.uiHeight <= pkBitmap->GetHeight();
}

// Runs one blit: refuses a rectangle that a read bitmap does not cover (pkAlpha null when the blit has no
// alpha bitmap), sets up with the sampling flags of the rectangle, and walks the rows with the loop
// chosen by BLIT_BILINEAR and by a global alpha of exactly 255.
template <class O2, class A2, class TKernel>
inline void Vrel_RotRun(const Vrel_RotArgs& a, const Vrel_Bitmap* pkSrc, const Vrel_Bitmap* pkAlpha,
                        Vrel_Bitmap* pkDst, Qe_UByte ubAlpha, const TKernel& kKernel)
{
    if (!Vrel_RotCovers(pkSrc, a) || (pkAlpha != nullptr && !Vrel_RotCovers(pkAlpha, a)))
    {
        return;
    }
    const Qe_Flag ulFlags = Vrel_RotBlitParam::SamplingFlags(a.uiWidth, a.uiHeight, a.ulFlags);
    Vrel_RotGeometry g;
    if (!Vrel_RotBlitParam::RotBlitCalc(pkDst, a.uiWidth, a.uiHeight, a.uiSrcX, a.uiSrcY, a.vDstX, a.vDstY,
                                        a.vAngle, ulFlags, a.vStretchX, a.vStretchY, a.vRotPosX, a.vRotPosY,
                                        g.aEdgesLeft, g.aEdgesRight, g.iEdgeCntLeft, g.iEdgeCntRight, g.iEy,
                                        g.au, g.av))
    {
        return;
    }
    if ((ulFlags & Vrel_Bitmap::BLIT_BILINEAR) != 0)
    {
        if (ubAlpha == 255)
        {
            Vrel_RotRows<true, true, O2, A2>(g, pkDst, kKernel);
        }
        else
        {
            Vrel_RotRows<true, false, O2, A2>(g, pkDst, kKernel);
        }
    }
    else if (ubAlpha == 255)
    {
        Vrel_RotRows<false, true, O2, A2>(g, pkDst, kKernel);
    }
    else
    {
        Vrel_RotRows<false, false, O2, A2>(g, pkDst, kKernel);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Kernels: what one target pixel becomes.
// ---------------------------------------------------------------------------------------------------------

// Texels used as they are (same format) or, with tpl_bConvert, split into 8-bit channels by the source
// policy and rebuilt by the target's. The sample carries its alpha into targets that store one; an RGB32
// sample is opaque there, its spare byte never becomes alpha. Opaque writes store the sample, others lay
// it over the target with the target's source-alpha blend. With a key (same format only), a sample (the
// bilinear blend, not its texels) whose colour equals the key is left out, and the colour without the bits
// outside it is drawn.
template <class P1, class O1, class A1, class P2, class O2, class A2, bool tpl_bConvert, bool tpl_bColorKey>
struct Vrel_RotKernelCopy
{
    Vrel_RotReader<P1, O1, A1> kSource;
    Vrel_Color cColorKey;
    Qe_UInt uiAlpha;

    template <bool tpl_bBilinear, bool tpl_bOpaque>
    void Pixel(Qe_Int64 v, Qe_Int64 u, O2 kOffset) const
    {
        P1 px = tpl_bBilinear ? kSource.Bilinear(v, u) : kSource.Nearest(v, u);
        P2 pxColor;
        if constexpr (tpl_bConvert)
        {
            pxColor = A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px));
        }
        else
        {
            if constexpr (tpl_bColorKey)
            {
                const Vrel_Color kColor = A1::PixelToColor(px);
                if (kColor == cColorKey)
                {
                    return;
                }
                px = static_cast<P1>(kColor);
            }
            pxColor = static_cast<P2>(px);
        }
        pxColor = Vrel_StretchPixel::ColorAndAlpha<A2>(pxColor, Vrel_StretchPixel::SampleAlpha<A1>(px));
        if constexpr (tpl_bOpaque)
        {
            A2::PutPixel(kOffset, pxColor);
        }
        else
        {
            A2::BlendPixelSrcAlpha(kOffset, pxColor, uiAlpha);
        }
    }
};

// One colour through a mask: the coverage of the sample (A8 value, decoded A5_2 value, alpha of an ARGB32
// texel), times the global alpha / 255 below 255, is the weight with which the colour is mixed in; a
// weight of 0 leaves the pixel unwritten.
template <class P1, class O1, class A1, class P2, class O2, class A2>
struct Vrel_RotKernelCol
{
    Vrel_RotReader<P1, O1, A1> kMask;
    P2 pxColor;
    Qe_UInt uiAlpha;

    template <bool tpl_bBilinear, bool tpl_bOpaque>
    void Pixel(Qe_Int64 v, Qe_Int64 u, O2 kOffset) const
    {
        const Qe_UInt c =
            A1::AlphaFromPixel(tpl_bBilinear ? kMask.Bilinear(v, u) : kMask.Nearest(v, u)) & 0xFF;
        const Qe_UInt w = tpl_bOpaque ? c : Vrel_StretchPixel::ScaleDiv255(c, uiAlpha);
        if (w != 0)
        {
            A2::BlendPixel(kOffset, pxColor, w);
        }
    }
};

// Colour bitmap through an alpha bitmap read at the same position: texels used as they are or (with
// tpl_bConvert) rebuilt in the target's format; the weight is the alpha value, times the global alpha /
// 255 below 255. Every pixel is blended, weights 0 and 255 included.
// tpl_bOwnAlpha: the alpha bitmap is the source itself, read through the same policy, so the alpha of the
// colour sample is the alpha sample and each bilinear block is mixed once.
template <class P1, class O1, class A1, class P2, class O2, class A2, class P3, class O3, class A3,
          bool tpl_bConvert, bool tpl_bOwnAlpha = false>
struct Vrel_RotKernelAlpha
{
    Vrel_RotReader<P1, O1, A1> kSource;
    Vrel_RotReader<P3, O3, A3> kAlpha;
    Qe_UInt uiAlpha;

    // A 32-bit source that is its own alpha bitmap, laid over XRGB32 or converted onto RGB565: the
    // bilinear pixels of a span are sampled on the vector units and blended by the vector row blends, a
    // stretch of the span at a time (the blocks are still gathered texel by texel).
    static constexpr bool kBilinearRows =
        tpl_bOwnAlpha && Vrel_BlitRow<A1>::kSource32 &&
        (Vrel_BlitRow<A2>::kXRGB32 || (tpl_bConvert && Vrel_BlitRow<A2>::kRGB565));

    // iCount pixels from kOffset on, the first one sampled at (v, u), each next one a step (av, au) on.
    template <bool tpl_bOpaque>
    void BilinearRow(Qe_Int64 v, Qe_Int64 u, Qe_Int64 av, Qe_Int64 au, O2 kOffset, Qe_Int64 iCount) const
    {
        constexpr Qe_Int kChunk = Vrel_StretchPixel::kRowChunk;
        P1 akTL[kChunk], akTR[kChunk], akBL[kChunk], akBR[kChunk], akSample[kChunk];
        Qe_UShort ausFx[kChunk], ausFy[kChunk];
        const Qe_UInt uiWeightAlpha = tpl_bOpaque ? 255 : uiAlpha;
        for (Qe_Int64 x0 = 0; x0 < iCount; x0 += kChunk)
        {
            const Qe_UInt n = static_cast<Qe_UInt>(std::min<Qe_Int64>(kChunk, iCount - x0));
            for (Qe_UInt i = 0; i < n; ++i, v += av, u += au)
            {
                ptrdiff_t iRight, iBelow;
                const O1 kTL = kSource.Block(v, u, iRight, iBelow);
                const O1 kBL = Vrel_PixelMath::Step(kTL, iBelow);
                akTL[i] = A1::GetPixel(kTL);
                akTR[i] = A1::GetPixel(kTL + iRight);
                akBL[i] = A1::GetPixel(kBL);
                akBR[i] = A1::GetPixel(kBL + iRight);
                ausFx[i] = static_cast<Qe_UShort>(Vrel_RotReader<P1, O1, A1>::Fraction(v));
                ausFy[i] = static_cast<Qe_UShort>(Vrel_RotReader<P1, O1, A1>::Fraction(u));
            }
            Qe_UInt x = Vrel_BlendRows::Bilinear32<Vrel_BlitRow<A1>::kARGB32>(akSample, akTL, akTR, akBL,
                                                                              akBR, ausFx, ausFy, n);
            for (; x < n; ++x)
            {
                akSample[x] = A1::MixBilinear(akTL[x], akTR[x], akBL[x], akBR[x], ausFx[x], ausFy[x]);
            }
            const O2 kRow = kOffset + x0;
            if constexpr (Vrel_BlitRow<A2>::kXRGB32)
            {
                // Rebuilt from red, green and blue or not, an XRGB32 colour keeps the bytes the mix reads.
                x = Vrel_BlendRows::OverXRGB32(kRow, akSample, akSample, n, uiWeightAlpha);
            }
            else
            {
                x = Vrel_BlendRows::OverRGB565<true>(kRow, akSample, akSample, n, uiWeightAlpha);
            }
            for (; x < n; ++x)
            {
                Blend<tpl_bOpaque>(akSample[x], A1::AlphaFromPixel(akSample[x]) & 0xFF, kRow + x);
            }
        }
    }

    template <bool tpl_bBilinear, bool tpl_bOpaque>
    void Pixel(Qe_Int64 v, Qe_Int64 u, O2 kOffset) const
    {
        P1 px;
        Qe_UInt a;
        if constexpr (tpl_bBilinear)
        {
            px = kSource.Bilinear(v, u);
            if constexpr (tpl_bOwnAlpha)
            {
                a = A1::AlphaFromPixel(px) & 0xFF;
            }
            else
            {
                a = A3::AlphaFromPixel(kAlpha.Bilinear(v, u)) & 0xFF;
            }
        }
        else
        {
            px = kSource.Nearest(v, u);
            a = A3::AlphaFromPixel(kAlpha.Nearest(v, u)) & 0xFF;
        }
        Blend<tpl_bOpaque>(px, a, kOffset);
    }

private:
    // The sample px of alpha a blended into the target.
    template <bool tpl_bOpaque>
    void Blend(P1 px, Qe_UInt a, O2 kOffset) const
    {
        if constexpr (!tpl_bOpaque)
        {
            a = Vrel_StretchPixel::ScaleDiv255(a, uiAlpha);
        }
        if constexpr (tpl_bConvert)
        {
            A2::BlendPixel(
                kOffset,
                A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px)), a);
        }
        else
        {
            A2::BlendPixel(kOffset, static_cast<P2>(px), a);
        }
    }
};

#endif // VREL_ROTBLITLOOPS_H
