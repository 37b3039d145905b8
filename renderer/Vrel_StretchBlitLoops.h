// Row walk and per-pixel kernels of the scaled blits, written once and instantiated per combination of
// pixel-access policies (P1, O1, A1 the source or mask, P2, O2, A2 the target, P3, O3, A3 an alpha
// bitmap).
//
// The walk: after the set-up every target row restarts the horizontal source position at the left edge;
// each target pixel adds the 16.16 step and moves the source pointers by the change of the position's
// integer part, each row adds the vertical step and moves the row pointers by whole source rows. The
// choice between nearest and bilinear sampling and between writing and blending with the global alpha is
// made once per blit, so that each of the four loops carries only the policies' pixel arithmetic.
//
// A bilinear sample reads a 2 x 2 block: the texel at the pointer, the one to its right, the one below and
// the one below right. The set-up guarantees that the right (lower) texels lie inside the source rectangle
// unless the step along that axis is 0, in which case every fraction along it is 0 and they weigh nothing;
// there the sampled texel stands in for a neighbour that would lie outside the bitmap, which gives the
// same mix and never reads outside the bitmap.
#ifndef VREL_STRETCHBLITLOOPS_H
#define VREL_STRETCHBLITLOOPS_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_BlendRows.h"
#include "renderer/Vrel_PixelAccess.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

// Results of the stretch set-up: source and target rectangles and steps in 16.16 fixed point, and the
// number of target pixels per row and of rows after clipping.
struct Vrel_StretchGeometry
{
    Qe_Fixed src_left;
    Qe_Fixed src_top;
    Qe_Fixed src_right;
    Qe_Fixed src_bottom;
    Qe_Fixed dst_left;
    Qe_Fixed dst_top;
    Qe_Fixed dst_right;
    Qe_Fixed dst_bottom;
    Qe_Fixed dx;
    Qe_Fixed dy;
    Qe_Int iWidth;
    Qe_Int iHeight;
};

namespace Vrel_StretchPixel
{
template <class A, class = void>
struct HasColorAndAlpha : std::false_type
{
};
template <class A>
struct HasColorAndAlpha<A, decltype(void(A::ColorAndAlphaToPixel(Vrel_Color(), Qe_UInt())))> : std::true_type
{
};

// The pixel with its alpha replaced by a, for the formats that store an alpha; the others drop it.
template <class A, class P>
inline P ColorAndAlpha(P px, Qe_UInt a)
{
    if constexpr (HasColorAndAlpha<A>::value)
    {
        return static_cast<P>(A::ColorAndAlphaToPixel(static_cast<Vrel_Color>(px), a));
    }
    else
    {
        (void)a;
        return px;
    }
}

// Alpha of a bilinear sample handed on by the converting blits: an RGB32 sample has no alpha and counts
// as opaque; every other format gives its own (formats without alpha give 255).
template <class A, class P>
inline Qe_UInt SampleAlpha(P px)
{
    if constexpr (std::is_same<A, Vrel_PixelRGB32_Access>::value)
    {
        (void)px;
        return 255;
    }
    else
    {
        return A::AlphaFromPixel(px) & 0xFF;
    }
}

// Policies whose bilinear mix splits into a mix along x (MixBilinearRow) and one along y
// (MixBilinearColumn), so that a row's mixes along x may serve every target row sampling it.
template <class A, class = void>
struct HasBilinearRows : std::false_type
{
};
template <class A>
struct HasBilinearRows<A, decltype(void(A::MixBilinearColumn(
                              A::MixBilinearRow(typename A::Pixel(), typename A::Pixel(), 0),
                              typename A::Pixel(), 0)))> : std::true_type
{
};

// x * y / 255 rounded down, for bytes.
inline Qe_UInt ScaleDiv255(Qe_UInt x, Qe_UInt y)
{
    return Vrel_Div255(x * y) & 0xFF;
}

// Whether a kernel blends whole rows of samples (kSampleRows: a bilinear row from the cached upper and
// lower rows; kTexelRows: gathered nearest texels); kernels without the flag do not.
template <class K, class = void>
struct SampleRows : std::false_type
{
};
template <class K>
struct SampleRows<K, std::enable_if_t<K::kSampleRows>> : std::true_type
{
};
template <class K, class = void>
struct TexelRows : std::false_type
{
};
template <class K>
struct TexelRows<K, std::enable_if_t<K::kTexelRows>> : std::true_type
{
};
// Kernels that blend rows of a colour bitmap with a separate A8 alpha plane (kAlphaPlaneRows): nearest
// texels gathered from both, or bilinear samples from the cached rows of both.
template <class K, class = void>
struct AlphaPlaneRows : std::false_type
{
};
template <class K>
struct AlphaPlaneRows<K, std::enable_if_t<K::kAlphaPlaneRows>> : std::true_type
{
};

// Pixels per stretch of a row that the row paths gather or mix into a buffer on the stack.
constexpr Qe_Int kRowChunk = 64;
} // namespace Vrel_StretchPixel

// One bitmap read by a scaled blit (source, mask or alpha bitmap): its row pointer and the neighbour
// offsets of the bilinear block. O must be a plain pixel pointer.
template <class P, class O, class A>
class Vrel_StretchReader
{
public:
    typedef P Pixel;
    typedef O Offset;
    typedef A Access;

    static_assert(std::is_pointer<O>::value, "the scaled blits address pixels through plain pointers");

    // Row pointer at the texel of the first sample; neighbour offsets for the steps dx and dy.
    Vrel_StretchReader(const Vrel_Bitmap* pkBitmap, const Vrel_StretchGeometry& kGeometry)
        : m_pkBitmap(pkBitmap), m_iPitch(static_cast<ptrdiff_t>(pkBitmap->GetPitch()))
    {
        const Qe_Int x = kGeometry.src_left >> 16;
        const Qe_Int y = kGeometry.src_top >> 16;
        A::GetOffset(pkBitmap, x, y, m_kLine);
        m_iRight = (kGeometry.dx == 0 && static_cast<Qe_Int64>(x) + 1 >= pkBitmap->GetWidth()) ? 0 : 1;
        m_iBelow =
            (kGeometry.dy == 0 && static_cast<Qe_Int64>(y) + 1 >= pkBitmap->GetHeight()) ? 0 : m_iPitch;
    }

    O Line() const { return m_kLine; }
    void MoveX(O& rkOffset, Qe_Int iTexels) const { rkOffset += iTexels; }
    void MoveRows(Qe_Int iRows)
    {
        m_kLine = Vrel_PixelMath::Step(m_kLine, static_cast<ptrdiff_t>(iRows) * m_iPitch);
    }

    // The four texels of the block: top left, top right, bottom left, bottom right.
    void Block(O kOffset, P& p1, P& p2, P& p3, P& p4) const
    {
        const O kBelow = Vrel_PixelMath::Step(kOffset, m_iBelow);
        p1 = A::GetPixel(kOffset);
        p2 = A::GetPixel(kOffset + m_iRight);
        p3 = A::GetPixel(kBelow);
        p4 = A::GetPixel(kBelow + m_iRight);
    }
    // The same, stored bytes not decoded.
    void RawBlock(O kOffset, P* pRaw) const
    {
        const O kBelow = Vrel_PixelMath::Step(kOffset, m_iBelow);
        pRaw[0] = A::GetRawPixel(kOffset);
        pRaw[1] = A::GetRawPixel(kOffset + m_iRight);
        pRaw[2] = A::GetRawPixel(kBelow);
        pRaw[3] = A::GetRawPixel(kBelow + m_iRight);
    }
    // Bilinear sample: the rows mixed by the fraction byte fx, then the two results by fy, at the
    // policy's own precision.
    P Sample(O kOffset, Qe_UInt fx, Qe_UInt fy) const
    {
        P p1, p2, p3, p4;
        Block(kOffset, p1, p2, p3, p4);
        return A::MixBilinear(p1, p2, p3, p4, fx, fy);
    }

    const Vrel_Bitmap* Bitmap() const { return m_pkBitmap; }
    ptrdiff_t RightStep() const { return m_iRight; }
    ptrdiff_t BelowStep() const { return m_iBelow; }

private:
    const Vrel_Bitmap* m_pkBitmap;
    ptrdiff_t m_iPitch;
    O m_kLine;
    ptrdiff_t m_iRight;
    ptrdiff_t m_iBelow;
};

// Stands in for the alpha bitmap of the blits that have none.
class Vrel_StretchNoReader
{
public:
    typedef std::nullptr_t Offset;
    Offset Line() const { return nullptr; }
    void MoveX(Offset&, Qe_Int) const {}
    void MoveRows(Qe_Int) {}
};

// Where each target column samples, the same for every row of a blit and so worked out once: the texel's
// index from the row's first sampled texel and the fraction byte of the position (positions kept in 64
// bits, so the one after the last sample cannot overflow). Kept for rows of at most kMaxWidth pixels, in
// fixed memory of the blit's frame, and only where a row path reads them (tpl_bUsed).
template <bool tpl_bUsed>
class Vrel_StretchColumns
{
public:
    static constexpr Qe_Int kMaxWidth = tpl_bUsed ? 2048 : 1;

    explicit Vrel_StretchColumns(const Vrel_StretchGeometry& kGeometry)
        : m_bReady(tpl_bUsed && kGeometry.iWidth <= kMaxWidth)
    {
        if (m_bReady)
        {
            const Qe_Int64 iDx = kGeometry.dx;
            const Qe_Int ox = kGeometry.src_left >> 16;
            Qe_Int64 iSx = kGeometry.src_left;
            for (Qe_Int x = 0; x < kGeometry.iWidth; ++x, iSx += iDx)
            {
                m_aiIndex[x] = static_cast<Qe_Int>((iSx >> 16) - ox);
                m_ausFraction[x] = static_cast<Qe_UShort>((iSx >> 8) & 0xFF);
            }
        }
    }

    bool Ready() const { return m_bReady; }
    const Qe_Int* Index() const { return m_aiIndex; }
    const Qe_UShort* Fractions() const { return m_ausFraction; }

private:
    bool m_bReady;
    Qe_Int m_aiIndex[kMaxWidth];
    Qe_UShort m_ausFraction[kMaxWidth];
};

// Mixes along x of the source rows a bilinear blit samples, for policies with HasBilinearRows: every
// target row of a blit samples the same columns at the same fractions, so each source row is mixed along
// x once, and a target pixel only mixes its two rows' results along y (a loop over contiguous memory the
// compiler vectorises). Two rows are kept, in fixed memory of the blit's frame; wider blits sample as
// before.
template <class P, bool tpl_bUsed>
class Vrel_StretchRowCache
{
public:
    static constexpr Qe_Int kMaxWidth = tpl_bUsed ? 2048 : 1;

    bool Fits(Qe_Int iWidth) const { return iWidth <= kMaxWidth; }

    // The mixes along x of the source row whose texel of the first sample is at kFirst, at the columns
    // kColumns holds (ready for the blit's width, which fits).
    template <class TSource, class TColumns>
    const P* Row(const TSource& rkSource, typename TSource::Offset kFirst, const TColumns& kColumns,
                 Qe_Int iWidth)
    {
        for (int i = 0; i < 2; ++i)
        {
            if (m_apkFor[i] == kFirst)
            {
                return m_aakRows[i];
            }
        }
        // The slot not used last.
        const int iSlot = m_iLast ^ 1;
        m_iLast = iSlot;
        m_apkFor[iSlot] = kFirst;
        P* pkOut = m_aakRows[iSlot];
        typedef typename TSource::Access A1;
        const ptrdiff_t iRight = rkSource.RightStep();
        const Qe_Int* piIndex = kColumns.Index();
        const Qe_UShort* pusFraction = kColumns.Fractions();
        Qe_Int x = 0;
        if constexpr (Vrel_BlitRow<A1>::kSource32)
        {
            x = static_cast<Qe_Int>(Vrel_BlendRows::MixPairs32<Vrel_BlitRow<A1>::kARGB32>(
                pkOut, kFirst, piIndex, iRight, pusFraction, static_cast<Qe_UInt>(iWidth)));
        }
        for (; x < iWidth; ++x)
        {
            const typename TSource::Offset pkTexel = kFirst + piIndex[x];
            pkOut[x] =
                A1::MixBilinearRow(A1::GetPixel(pkTexel), A1::GetPixel(pkTexel + iRight), pusFraction[x]);
        }
        return pkOut;
    }

private:
    P m_aakRows[2][kMaxWidth];
    const void* m_apkFor[2] = {nullptr, nullptr};
    int m_iLast = 1;
};

// The rows of one scaled blit (iWidth and iHeight at least 1): one of the four loops, for target policy A2.
// The kernel is called per target pixel as kKernel.Pixel<bilinear, opaque>(source, source pointer, alpha,
// alpha pointer, target pointer, fx, fy) with the fraction bytes of the sample position.
template <bool tpl_bBilinear, bool tpl_bOpaque, class O2, class A2, class TSource, class TAlpha,
          class TKernel>
inline void Vrel_StretchRows(const Vrel_StretchGeometry& kGeometry, TSource& rkSource, TAlpha& rkAlpha,
                             Vrel_Bitmap* pkDest, const TKernel& kKernel)
{
    O2 kDstLine;
    A2::GetOffset(pkDest, kGeometry.dst_left >> 16, kGeometry.dst_top >> 16, kDstLine);
    typedef typename TSource::Pixel P1;
    // The row paths below, each for what it needs: the cached bilinear rows (of the alpha plane too, for
    // kernels that blend with one), nearest texels copied, and nearest texels gathered (with their alpha
    // values) for the kernel's row blend.
    constexpr bool kPlane = Vrel_StretchPixel::AlphaPlaneRows<TKernel>::value;
    constexpr bool kCachedRows = tpl_bBilinear && (TKernel::kFromSample || kPlane) &&
                                 std::is_pointer<O2>::value &&
                                 Vrel_StretchPixel::HasBilinearRows<typename TSource::Access>::value;
    constexpr bool kNearestCopy = !tpl_bBilinear && tpl_bOpaque && TKernel::kNearestCopy &&
                                  std::is_same<TAlpha, Vrel_StretchNoReader>::value &&
                                  std::is_pointer<O2>::value;
    constexpr bool kNearestRows = !kNearestCopy && !tpl_bBilinear &&
                                  (Vrel_StretchPixel::TexelRows<TKernel>::value || kPlane) &&
                                  std::is_pointer<O2>::value;
    Vrel_StretchRowCache<P1, kCachedRows> kRows;
    Vrel_StretchRowCache<Qe_UByte, kCachedRows && kPlane> kAlphaRows;
    const Vrel_StretchColumns<kCachedRows || kNearestCopy || kNearestRows> kColumns(kGeometry);
    // The row paths read the alpha plane a row at a time: not where it is the target itself.
    bool bPlaneRows = true;
    if constexpr (kPlane)
    {
        bPlaneRows = rkAlpha.Bitmap() != pkDest;
    }
    // The last row of nearest texels read (gathered into akTexels, or copied to kLastDst), reused while
    // the following target rows sample the same source row; not where the blit reads its own target,
    // whose rows written may be rows read.
    const bool bReuseRows = kColumns.Ready() && rkSource.Bitmap() != pkDest && bPlaneRows;
    typename TSource::Offset kLastSrc = nullptr;
    O2 kLastDst = kDstLine;
    P1 akTexels[kNearestRows ? Vrel_StretchColumns<true>::kMaxWidth : 1];
    Qe_UByte aubAlphaTexels[kNearestRows && kPlane ? Vrel_StretchColumns<true>::kMaxWidth : 1];
    const Qe_Fixed dx = kGeometry.dx;
    const Qe_Int iLast = kGeometry.iWidth - 1;
    Qe_Fixed sy = kGeometry.src_top;
    Qe_Int oy = sy >> 16;
    for (Qe_Int y = 0;;)
    {
        const Qe_UInt fy = static_cast<Qe_UInt>(sy >> 8) & 0xFF;
        typename TSource::Offset kSrc = rkSource.Line();
        typename TAlpha::Offset kAlpha = rkAlpha.Line();
        O2 kDst = kDstLine;
        Qe_Fixed sx = kGeometry.src_left;
        Qe_Int ox = sx >> 16;
        bool bRowDone = false;
        if constexpr (kCachedRows)
        {
            if (kRows.Fits(kGeometry.iWidth) && kColumns.Ready() && bPlaneRows)
            {
                typedef typename TSource::Access A1;
                const P1* pkTop = kRows.Row(rkSource, kSrc, kColumns, kGeometry.iWidth);
                const P1* pkBottom = kRows.Row(rkSource, Vrel_PixelMath::Step(kSrc, rkSource.BelowStep()),
                                               kColumns, kGeometry.iWidth);
                if constexpr (kPlane)
                {
                    const Qe_UByte* pubTop = kAlphaRows.Row(rkAlpha, kAlpha, kColumns, kGeometry.iWidth);
                    const Qe_UByte* pubBottom =
                        kAlphaRows.Row(rkAlpha, Vrel_PixelMath::Step(kAlpha, rkAlpha.BelowStep()), kColumns,
                                       kGeometry.iWidth);
                    kKernel.template PlaneRows<tpl_bOpaque>(pkTop, pkBottom, pubTop, pubBottom, fy, kDst,
                                                            static_cast<Qe_UInt>(kGeometry.iWidth));
                }
                else if constexpr (Vrel_StretchPixel::SampleRows<TKernel>::value)
                {
                    kKernel.template SampleRows<tpl_bOpaque>(pkTop, pkBottom, fy, kDst,
                                                             static_cast<Qe_UInt>(kGeometry.iWidth));
                }
                else
                {
                    for (Qe_Int x = 0; x <= iLast; ++x)
                    {
                        kKernel.template FromSample<tpl_bOpaque>(
                            A1::MixBilinearColumn(pkTop[x], pkBottom[x], fy), kDst + x);
                    }
                }
                bRowDone = true;
            }
        }
        if constexpr (kNearestCopy || kNearestRows)
        {
            if (kColumns.Ready() && bPlaneRows)
            {
                typedef typename std::remove_pointer<O2>::type P2;
                const Qe_Int* piIndex = kColumns.Index();
                const bool bSameRow = bReuseRows && kSrc == kLastSrc;
                if constexpr (kNearestCopy)
                {
                    // Nearest texels copied as they are; a row sampling the source row of the one before
                    // is a copy of that one.
                    if (bSameRow)
                    {
                        std::memcpy(kDst, kLastDst, static_cast<size_t>(iLast + 1) * sizeof(P2));
                    }
                    else
                    {
                        for (Qe_Int x = 0; x <= iLast; ++x)
                        {
                            A2::PutPixel(kDst + x,
                                         kKernel.Texel(TSource::Access::GetPixel(kSrc + piIndex[x])));
                        }
                    }
                }
                else
                {
                    // Nearest texels gathered for the whole row (kept while the source row stays), then
                    // handed to the kernel's row blend.
                    if (!bSameRow)
                    {
                        for (Qe_Int x = 0; x <= iLast; ++x)
                        {
                            akTexels[x] = TSource::Access::GetPixel(kSrc + piIndex[x]);
                        }
                        if constexpr (kPlane)
                        {
                            for (Qe_Int x = 0; x <= iLast; ++x)
                            {
                                aubAlphaTexels[x] = TAlpha::Access::GetPixel(kAlpha + piIndex[x]);
                            }
                        }
                    }
                    if constexpr (kPlane)
                    {
                        kKernel.template PlaneTexelRow<tpl_bOpaque>(akTexels, aubAlphaTexels, kDst,
                                                                    static_cast<Qe_UInt>(iLast + 1));
                    }
                    else
                    {
                        kKernel.template TexelRow<tpl_bOpaque>(akTexels, kDst,
                                                               static_cast<Qe_UInt>(iLast + 1));
                    }
                }
                kLastSrc = kSrc;
                kLastDst = kDst;
                bRowDone = true;
            }
        }
        if (!bRowDone)
        {
            if constexpr (kNearestCopy)
            {
                // Nearest texels copied as they are: each one indexed from the row start by its position
                // (kept in 64 bits, so the step after the last sample cannot overflow), no pointer walk.
                const Qe_Int64 iDx = dx;
                Qe_Int64 iSx = sx;
                for (Qe_Int x = 0; x <= iLast; ++x, iSx += iDx)
                {
                    A2::PutPixel(kDst + x, kKernel.Texel(TSource::Access::GetPixel(
                                               kSrc + static_cast<ptrdiff_t>((iSx >> 16) - ox))));
                }
            }
            else if constexpr (kNearestRows && !kPlane)
            {
                // Nearest texels gathered a stretch at a time as above, then handed to the kernel's row
                // blend.
                const Qe_Int64 iDx = dx;
                Qe_Int64 iSx = sx;
                typename TSource::Pixel akChunk[Vrel_StretchPixel::kRowChunk];
                for (Qe_Int x0 = 0; x0 <= iLast; x0 += Vrel_StretchPixel::kRowChunk)
                {
                    const Qe_Int n = std::min<Qe_Int>(Vrel_StretchPixel::kRowChunk, iLast + 1 - x0);
                    for (Qe_Int i = 0; i < n; ++i, iSx += iDx)
                    {
                        akChunk[i] =
                            TSource::Access::GetPixel(kSrc + static_cast<ptrdiff_t>((iSx >> 16) - ox));
                    }
                    kKernel.template TexelRow<tpl_bOpaque>(akChunk, kDst + x0, static_cast<Qe_UInt>(n));
                }
            }
            else
            {
                // Positions advance only between samples: the one after the last sample may lie beyond what
                // 16.16 holds when a long rectangle shrinks a lot.
                for (Qe_Int x = 0; x < iLast; ++x)
                {
                    kKernel.template Pixel<tpl_bBilinear, tpl_bOpaque>(
                        rkSource, kSrc, rkAlpha, kAlpha, kDst, static_cast<Qe_UInt>(sx >> 8) & 0xFF, fy);
                    A2::IncX(pkDest, kDst);
                    sx += dx;
                    const Qe_Int tx = sx >> 16;
                    rkSource.MoveX(kSrc, tx - ox);
                    rkAlpha.MoveX(kAlpha, tx - ox);
                    ox = tx;
                }
                kKernel.template Pixel<tpl_bBilinear, tpl_bOpaque>(rkSource, kSrc, rkAlpha, kAlpha, kDst,
                                                                   static_cast<Qe_UInt>(sx >> 8) & 0xFF, fy);
            }
        }
        if (++y == kGeometry.iHeight)
        {
            break;
        }
        sy += kGeometry.dy;
        const Qe_Int ty = sy >> 16;
        rkSource.MoveRows(ty - oy);
        rkAlpha.MoveRows(ty - oy);
        oy = ty;
        A2::IncY(pkDest, kDstLine);
    }
}

// Chooses the loop by BLIT_BILINEAR and by a global alpha of exactly 255, and runs it.
template <class O2, class A2, class TSource, class TAlpha, class TKernel>
inline void Vrel_StretchRun(const Vrel_StretchGeometry& kGeometry, Qe_Flag ulFlags, Qe_UByte ubAlpha,
                            TSource& rkSource, TAlpha& rkAlpha, Vrel_Bitmap* pkDest, const TKernel& kKernel)
{
    if ((ulFlags & Vrel_Bitmap::BLIT_BILINEAR) != 0)
    {
        if (ubAlpha == 255)
        {
            Vrel_StretchRows<true, true, O2, A2>(kGeometry, rkSource, rkAlpha, pkDest, kKernel);
        }
        else
        {
            Vrel_StretchRows<true, false, O2, A2>(kGeometry, rkSource, rkAlpha, pkDest, kKernel);
        }
    }
    else if (ubAlpha == 255)
    {
        Vrel_StretchRows<false, true, O2, A2>(kGeometry, rkSource, rkAlpha, pkDest, kKernel);
    }
    else
    {
        Vrel_StretchRows<false, false, O2, A2>(kGeometry, rkSource, rkAlpha, pkDest, kKernel);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Kernels: what one target pixel becomes.
// ---------------------------------------------------------------------------------------------------------

// Same format: texels used as they are. Opaque writes store the sample, others lay it over the target
// with the target's source-alpha blend. With a key, a texel whose colour equals it is left out, and so is
// every bilinear block holding one.
template <class P1, class A1, class P2, class O2, class A2, bool tpl_bColorKey>
struct Vrel_StretchKernelInt
{
    // Opaque nearest pixels are the texels themselves (the rows may copy them without the kernel).
    static constexpr bool kNearestCopy = !tpl_bColorKey;
    // Unkeyed bilinear pixels depend on the sample alone (the rows may hand it over through FromSample).
    static constexpr bool kFromSample = !tpl_bColorKey;
    // Unkeyed 32-bit bilinear rows go through the vector column mix, straight into the target when opaque.
    static constexpr bool kSampleRows = !tpl_bColorKey && Vrel_BlitRow<A1>::kSource32 && sizeof(P2) == 4;
    Vrel_Color cKey;
    Qe_UInt uiAlpha;

    // An opaque nearest pixel: the texel itself.
    static P2 Texel(P1 px) { return static_cast<P2>(px); }

    template <bool tpl_bOpaque>
    void SampleRows(const P1* pkTop, const P1* pkBottom, Qe_UInt fy, O2 kDst, Qe_UInt uiWidth) const
    {
        Qe_UInt x = 0;
        if constexpr (tpl_bOpaque)
        {
            x = Vrel_BlendRows::MixColumns32<Vrel_BlitRow<A1>::kARGB32>(kDst, pkTop, pkBottom, uiWidth, fy);
        }
        for (; x < uiWidth; ++x)
        {
            FromSample<tpl_bOpaque>(A1::MixBilinearColumn(pkTop[x], pkBottom[x], fy), kDst + x);
        }
    }

    template <bool tpl_bOpaque>
    void FromSample(P1 px, O2 kDst) const
    {
        if constexpr (tpl_bOpaque)
        {
            A2::PutPixel(kDst, static_cast<P2>(px));
        }
        else
        {
            A2::BlendPixelSrcAlpha(kDst, static_cast<P2>(px), uiAlpha);
        }
    }

    template <bool tpl_bBilinear, bool tpl_bOpaque, class TSource, class TAlpha>
    void Pixel(const TSource& kSource, typename TSource::Offset kSrc, const TAlpha&, typename TAlpha::Offset,
               O2 kDst, Qe_UInt fx, Qe_UInt fy) const
    {
        P1 px;
        if constexpr (tpl_bBilinear)
        {
            if constexpr (tpl_bColorKey)
            {
                P1 p1, p2, p3, p4;
                kSource.Block(kSrc, p1, p2, p3, p4);
                if (A1::PixelToColor(p1) == cKey || A1::PixelToColor(p3) == cKey ||
                    A1::PixelToColor(p2) == cKey || A1::PixelToColor(p4) == cKey)
                {
                    return;
                }
                px = A1::MixBilinear(p1, p2, p3, p4, fx, fy);
            }
            else
            {
                px = kSource.Sample(kSrc, fx, fy);
            }
        }
        else
        {
            px = A1::GetPixel(kSrc);
            if (tpl_bColorKey && A1::PixelToColor(px) == cKey)
            {
                return;
            }
        }
        if constexpr (tpl_bOpaque)
        {
            A2::PutPixel(kDst, static_cast<P2>(px));
        }
        else
        {
            A2::BlendPixelSrcAlpha(kDst, static_cast<P2>(px), uiAlpha);
        }
    }
};

// Converting: the sample split into 8-bit channels and rebuilt in the target's format. Nearest samples
// are drawn opaque; bilinear samples hand their alpha on to targets that store one and, unkeyed, let it
// weigh the blend; keyed bilinear blends weigh by the global alpha alone.
template <class P1, class A1, class P2, class O2, class A2, bool tpl_bColorKey>
struct Vrel_StretchKernelRGB
{
    // Opaque nearest pixels are the texels converted (the rows may convert them without the kernel).
    static constexpr bool kNearestCopy = !tpl_bColorKey;
    // Unkeyed bilinear samples of 32-bit pixels onto XRGB32 depend on the sample alone and keep its colour
    // bytes: the rows hand them over through FromSample, straight from the vector column mix when opaque.
    static constexpr bool kFromSample =
        !tpl_bColorKey && Vrel_BlitRow<A1>::kSource32 && Vrel_BlitRow<A2>::kXRGB32;
    static constexpr bool kSampleRows = kFromSample;
    Vrel_Color cKey;
    Qe_UInt uiAlpha;

    static P2 Texel(P1 px)
    {
        return A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px));
    }

    template <bool tpl_bOpaque>
    void SampleRows(const P1* pkTop, const P1* pkBottom, Qe_UInt fy, O2 kDst, Qe_UInt uiWidth) const
    {
        Qe_UInt x = 0;
        if constexpr (tpl_bOpaque)
        {
            x = Vrel_BlendRows::MixColumns32<false>(kDst, pkTop, pkBottom, uiWidth, fy);
        }
        for (; x < uiWidth; ++x)
        {
            FromSample<tpl_bOpaque>(A1::MixBilinearColumn(pkTop[x], pkBottom[x], fy), kDst + x);
        }
    }

    template <bool tpl_bOpaque>
    void FromSample(P1 px, O2 kDst) const
    {
        const P2 q = Vrel_StretchPixel::ColorAndAlpha<A2>(Texel(px), Vrel_StretchPixel::SampleAlpha<A1>(px));
        if constexpr (tpl_bOpaque)
        {
            A2::PutPixel(kDst, q);
        }
        else
        {
            A2::BlendPixelSrcAlpha(kDst, q, uiAlpha);
        }
    }

    template <bool tpl_bBilinear, bool tpl_bOpaque, class TSource, class TAlpha>
    void Pixel(const TSource& kSource, typename TSource::Offset kSrc, const TAlpha&, typename TAlpha::Offset,
               O2 kDst, Qe_UInt fx, Qe_UInt fy) const
    {
        if constexpr (tpl_bBilinear)
        {
            P1 px;
            if constexpr (tpl_bColorKey)
            {
                P1 p1, p2, p3, p4;
                kSource.Block(kSrc, p1, p2, p3, p4);
                if (A1::PixelToColor(p1) == cKey || A1::PixelToColor(p3) == cKey ||
                    A1::PixelToColor(p2) == cKey || A1::PixelToColor(p4) == cKey)
                {
                    return;
                }
                px = A1::MixBilinear(p1, p2, p3, p4, fx, fy);
            }
            else
            {
                px = kSource.Sample(kSrc, fx, fy);
            }
            const P2 q = Vrel_StretchPixel::ColorAndAlpha<A2>(
                A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px)),
                Vrel_StretchPixel::SampleAlpha<A1>(px));
            if constexpr (tpl_bOpaque)
            {
                A2::PutPixel(kDst, q);
            }
            else if constexpr (tpl_bColorKey)
            {
                A2::BlendPixel(kDst, q, uiAlpha);
            }
            else
            {
                A2::BlendPixelSrcAlpha(kDst, q, uiAlpha);
            }
        }
        else
        {
            const P1 px = A1::GetPixel(kSrc);
            if (tpl_bColorKey && A1::PixelToColor(px) == cKey)
            {
                return;
            }
            const P2 q =
                A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px));
            if constexpr (tpl_bOpaque)
            {
                A2::PutPixel(kDst, q);
            }
            else
            {
                A2::BlendPixel(kDst, q, uiAlpha);
            }
        }
    }
};

// One colour through a mask: the mask's coverage (A8 value, decoded A5_2 value, alpha of an ARGB32 or
// ARGB4444 texel), scaled by the global alpha / 255, is the weight with which the colour is mixed in.
// The opaque bilinear loop writes with the target's source-alpha blend, the others with its plain blend.
template <class P1, class A1, class P2, class O2, class A2>
struct Vrel_StretchKernelCol
{
    static constexpr bool kNearestCopy = false;
    static constexpr bool kFromSample = false;
    P2 pxColor;
    Qe_UInt uiAlpha;

    template <bool tpl_bBilinear, bool tpl_bOpaque, class TSource, class TAlpha>
    void Pixel(const TSource& kSource, typename TSource::Offset kSrc, const TAlpha&, typename TAlpha::Offset,
               O2 kDst, Qe_UInt fx, Qe_UInt fy) const
    {
        Qe_UInt c;
        if constexpr (tpl_bBilinear)
        {
            c = A1::AlphaFromPixel(kSource.Sample(kSrc, fx, fy)) & 0xFF;
        }
        else
        {
            c = A1::AlphaFromPixel(A1::GetPixel(kSrc)) & 0xFF;
        }
        if constexpr (tpl_bOpaque)
        {
            if constexpr (tpl_bBilinear)
            {
                A2::BlendPixelSrcAlpha(kDst, pxColor, c);
            }
            else
            {
                A2::BlendPixel(kDst, pxColor, c);
            }
        }
        else
        {
            A2::BlendPixel(kDst, pxColor, Vrel_StretchPixel::ScaleDiv255(c, uiAlpha));
        }
    }
};

// Colour bitmap through an alpha bitmap read at the same texels. TConvert selects the same-format form
// (texels used as they are, global alpha folded in as a * alpha / 255) or the converting one (texels
// rebuilt in the target's format, global alpha folded in as (a * alpha) >> 8). Every pixel is blended.
// tpl_bOwnAlpha: the alpha bitmap is the source itself, read through the same policy, so the alpha of the
// colour sample is the alpha sample and each bilinear block is mixed once.
template <class P1, class A1, class P2, class O2, class A2, class A3, bool tpl_bConvert,
          bool tpl_bOwnAlpha = false>
struct Vrel_StretchKernelAlpha
{
    static constexpr bool kNearestCopy = false;
    static constexpr bool kFromSample = tpl_bOwnAlpha;
    // Rows the vector row blends take: 32-bit colours laid over XRGB32 (rebuilt from red, green and blue
    // or not, an XRGB32 colour keeps the colour bytes that blend reads; only the scaling of the weight by
    // the global alpha differs) or converted onto RGB565, and RGB565 colours onto RGB565.
    static constexpr bool kBlend32 =
        Vrel_BlitRow<A1>::kSource32 &&
        (Vrel_BlitRow<A2>::kXRGB32 || (tpl_bConvert && Vrel_BlitRow<A2>::kRGB565));
    static constexpr bool kBlend565 =
        std::is_same<A1, Vrel_PixelRGB565_Access>::value && Vrel_BlitRow<A2>::kRGB565 && !tpl_bConvert;
    // A source that is its own alpha bitmap: rows of samples (nearest texels, or bilinear ones after the
    // vector column mix) with their own alpha.
    static constexpr bool kTexelRows = tpl_bOwnAlpha && kBlend32;
    static constexpr bool kSampleRows = kTexelRows;
    // A separate A8 alpha plane: rows of texels and their alpha values, or bilinear samples of both from
    // the cached rows (for the 32-bit colours, whose rows cache).
    static constexpr bool kAlphaPlaneRows =
        !tpl_bOwnAlpha && std::is_same<A3, Vrel_PixelA8_Access>::value && (kBlend32 || kBlend565);
    Qe_UInt uiAlpha;

    template <bool tpl_bOpaque>
    void TexelRow(const P1* pkTexels, O2 kDst, Qe_UInt uiWidth) const
    {
        BlendRow<tpl_bOpaque>(pkTexels, nullptr, kDst, uiWidth);
    }

    template <bool tpl_bOpaque>
    void PlaneTexelRow(const P1* pkTexels, const Qe_UByte* pubAlpha, O2 kDst, Qe_UInt uiWidth) const
    {
        BlendRow<tpl_bOpaque>(pkTexels, pubAlpha, kDst, uiWidth);
    }

    template <bool tpl_bOpaque>
    void SampleRows(const P1* pkTop, const P1* pkBottom, Qe_UInt fy, O2 kDst, Qe_UInt uiWidth) const
    {
        P1 akSamples[Vrel_StretchPixel::kRowChunk];
        for (Qe_UInt x0 = 0; x0 < uiWidth; x0 += Vrel_StretchPixel::kRowChunk)
        {
            const Qe_UInt n = std::min<Qe_UInt>(Vrel_StretchPixel::kRowChunk, uiWidth - x0);
            Qe_UInt x = Vrel_BlendRows::MixColumns32<Vrel_BlitRow<A1>::kARGB32>(akSamples, pkTop + x0,
                                                                                pkBottom + x0, n, fy);
            for (; x < n; ++x)
            {
                akSamples[x] = A1::MixBilinearColumn(pkTop[x0 + x], pkBottom[x0 + x], fy);
            }
            TexelRow<tpl_bOpaque>(akSamples, kDst + x0, n);
        }
    }

    // Bilinear samples from the rows of colour and alpha mixed along x: both mixed along y a stretch at a
    // time, then blended as a row.
    template <bool tpl_bOpaque>
    void PlaneRows(const P1* pkTop, const P1* pkBottom, const Qe_UByte* pubTop, const Qe_UByte* pubBottom,
                   Qe_UInt fy, O2 kDst, Qe_UInt uiWidth) const
    {
        P1 akSamples[Vrel_StretchPixel::kRowChunk];
        Qe_UByte aubAlpha[Vrel_StretchPixel::kRowChunk];
        for (Qe_UInt x0 = 0; x0 < uiWidth; x0 += Vrel_StretchPixel::kRowChunk)
        {
            const Qe_UInt n = std::min<Qe_UInt>(Vrel_StretchPixel::kRowChunk, uiWidth - x0);
            Qe_UInt x = Vrel_BlendRows::MixColumns32<Vrel_BlitRow<A1>::kARGB32>(akSamples, pkTop + x0,
                                                                                pkBottom + x0, n, fy);
            for (; x < n; ++x)
            {
                akSamples[x] = A1::MixBilinearColumn(pkTop[x0 + x], pkBottom[x0 + x], fy);
            }
            x = Vrel_BlendRows::MixColumns8(aubAlpha, pubTop + x0, pubBottom + x0, n, fy);
            for (; x < n; ++x)
            {
                aubAlpha[x] = Vrel_PixelA8_Access::MixBilinearColumn(pubTop[x0 + x], pubBottom[x0 + x], fy);
            }
            BlendRow<tpl_bOpaque>(akSamples, aubAlpha, kDst + x0, n);
        }
    }

    // A bilinear sample of a source that is its own alpha bitmap.
    template <bool tpl_bOpaque>
    void FromSample(P1 px, O2 kDst) const
    {
        Blend<tpl_bOpaque>(px, A1::AlphaFromPixel(px) & 0xFF, kDst);
    }

    template <bool tpl_bBilinear, bool tpl_bOpaque, class TSource, class TAlpha>
    void Pixel(const TSource& kSource, typename TSource::Offset kSrc, const TAlpha& kAlphaReader,
               typename TAlpha::Offset kAlpha, O2 kDst, Qe_UInt fx, Qe_UInt fy) const
    {
        P1 px;
        Qe_UInt a;
        if constexpr (tpl_bBilinear)
        {
            px = kSource.Sample(kSrc, fx, fy);
            if constexpr (tpl_bOwnAlpha)
            {
                a = A1::AlphaFromPixel(px) & 0xFF;
            }
            else
            {
                a = A3::AlphaFromPixel(kAlphaReader.Sample(kAlpha, fx, fy)) & 0xFF;
            }
        }
        else
        {
            px = A1::GetPixel(kSrc);
            a = A3::AlphaFromPixel(A3::GetPixel(kAlpha)) & 0xFF;
        }
        Blend<tpl_bOpaque>(px, a, kDst);
    }

private:
    // The sample px of alpha a blended into the target: a scaled by the global alpha below 255.
    template <bool tpl_bOpaque>
    void Blend(P1 px, Qe_UInt a, O2 kDst) const
    {
        if constexpr (!tpl_bOpaque)
        {
            a = tpl_bConvert ? ((a * uiAlpha) >> 8) : Vrel_StretchPixel::ScaleDiv255(a, uiAlpha);
        }
        if constexpr (tpl_bConvert)
        {
            A2::BlendPixel(
                kDst, A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px)),
                a);
        }
        else
        {
            A2::BlendPixel(kDst, static_cast<P2>(px), a);
        }
    }

    // A row of texels or samples blended by their alpha values: pubAlpha's, or their own where it is null.
    // The vector row blends take whole blocks; the rest goes pixel by pixel.
    template <bool tpl_bOpaque>
    void BlendRow(const P1* pkTexels, const Qe_UByte* pubAlpha, O2 kDst, Qe_UInt uiWidth) const
    {
        const Qe_UInt uiWeightAlpha = tpl_bOpaque ? 255 : uiAlpha;
        Qe_UInt x = 0;
        if constexpr (kBlend565)
        {
            x = Vrel_BlendRows::OverRGB565From565(kDst, pkTexels, pubAlpha, uiWidth, uiWeightAlpha);
        }
        else if constexpr (Vrel_BlitRow<A2>::kXRGB32)
        {
            x = tpl_bOwnAlpha ? Vrel_BlendRows::OverXRGB32<tpl_bConvert>(kDst, pkTexels, pkTexels, uiWidth,
                                                                         uiWeightAlpha)
                              : Vrel_BlendRows::OverXRGB32<tpl_bConvert>(kDst, pkTexels, pubAlpha, uiWidth,
                                                                         uiWeightAlpha);
        }
        else
        {
            // Converted onto RGB565: the weight is the alpha itself when opaque, else (a x alpha) >> 8.
            if constexpr (tpl_bOwnAlpha)
            {
                x = tpl_bOpaque ? Vrel_BlendRows::OverRGB565<true>(kDst, pkTexels, pkTexels, uiWidth, 255)
                                : Vrel_BlendRows::OverRGB565(kDst, pkTexels, pkTexels, uiWidth, uiAlpha);
            }
            else
            {
                x = tpl_bOpaque ? Vrel_BlendRows::OverRGB565<true>(kDst, pkTexels, pubAlpha, uiWidth, 255)
                                : Vrel_BlendRows::OverRGB565(kDst, pkTexels, pubAlpha, uiWidth, uiAlpha);
            }
        }
        for (; x < uiWidth; ++x)
        {
            const Qe_UInt a = tpl_bOwnAlpha ? (A1::AlphaFromPixel(pkTexels[x]) & 0xFF) : pubAlpha[x];
            Blend<tpl_bOpaque>(pkTexels[x], a, kDst + x);
        }
    }
};

#endif // VREL_STRETCHBLITLOOPS_H
