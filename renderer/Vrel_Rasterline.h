// Raster loops of wide lines: they walk the band of spans one whole major position at a time, step span
// centre, half extent and the signed distance along the line by increments computed once per line, and
// hand each span to the span writer, which cuts the line's ends by the distance.
//
// rasterLongV (unclipped, one colour) has a start region tested at the start only, a middle of whole spans
// and an end region tested at the end only; rasterShort (unclipped, lines shorter than wide) tests both
// ends at every pixel; rasterShortClip also keeps every pixel inside the clip ranges. rasterPatternV and
// rasterPatternClip colour each pixel from the line pattern by its distance. A loop of the other style
// draws nothing.
#ifndef VREL_RASTERLINE_H
#define VREL_RASTERLINE_H

#include "base/Qe_Math.h"
#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_Spandraw.h"

#include <type_traits>

namespace vrel_raster
{
// The distance along the line from its start point to the point (major position with its fraction
// cleared, span's low end).
inline Qe_Fixed StartDistance(Qe_Fixed fxPosMaj, Qe_Fixed fxLow, const octantData& kPos)
{
    return Qe_FixMul_LINUX((fxPosMaj & static_cast<Qe_Fixed>(0xFFFF0000)) - kPos.fxStartMaj,
                           kPos.fxNormalMaj) +
           Qe_FixMul_LINUX(fxLow - kPos.fxStartMin, kPos.fxNormalMin);
}

// The change of that distance per major step: the low end moves by 1 on the major axis and by the slope
// less the span's growth on the minor axis.
inline Qe_Fixed DistanceStep(const rasterData& kData, const octantData& kPos)
{
    return kPos.fxNormalMaj + Qe_FixMul_LINUX(kData.fxIncMin - kData.fxSpanInc, kPos.fxNormalMin);
}

// The walk over the major positions: centre, half extent and the distance, stepped once per position.
struct Walk
{
    Walk(const rasterData& kData, const octantData& kPos)
        : fxPosMaj(kData.fxPosMaj), fxPosMin(kData.fxPosMin), fxSpan(kData.fxSpan),
          fxDist(StartDistance(kData.fxPosMaj, kData.fxPosMin - kData.fxSpan, kPos)),
          fxDistIncMin(DistanceStep(kData, kPos)), rkData(kData)
    {
    }
    Qe_Fixed Low() const { return fxPosMin - fxSpan; }
    Qe_Fixed High() const { return fxPosMin + fxSpan; }
    void Step(Qe_Fixed fxDistChange)
    {
        fxPosMaj += 0x10000;
        fxPosMin += rkData.fxIncMin;
        fxSpan += rkData.fxSpanInc;
        fxDist += fxDistChange;
    }
    // The steps that stay a whole step before the major position fxMaj at once: the sums of the steps,
    // exact in wrapping arithmetic. The last step before fxMaj is still taken one at a time, so a walk
    // with a fractional start reaches the same positions as without the skip.
    void SkipTo(Qe_Fixed fxMaj, Qe_Fixed fxDistChange)
    {
        const Qe_Int64 iAhead = static_cast<Qe_Int64>(fxMaj) - fxPosMaj;
        if (iAhead <= 0x10000)
        {
            return;
        }
        const Qe_UInt n = static_cast<Qe_UInt>((iAhead >> 16) - 1);
        const auto add = [n](Qe_Fixed a, Qe_Fixed b)
        { return static_cast<Qe_Fixed>(static_cast<Qe_UInt>(a) + n * static_cast<Qe_UInt>(b)); };
        fxPosMaj = add(fxPosMaj, 0x10000);
        fxPosMin = add(fxPosMin, rkData.fxIncMin);
        fxSpan = add(fxSpan, rkData.fxSpanInc);
        fxDist = add(fxDist, fxDistChange);
    }

    Qe_Fixed fxPosMaj;
    Qe_Fixed fxPosMin;
    Qe_Fixed fxSpan;
    Qe_Fixed fxDist;
    Qe_Fixed fxDistIncMin;
    const rasterData& rkData;
};

// A span of a line without anti-aliasing cut to the minor cut range (the bitmap's): false when the step
// draws nothing; else the low end raised to the range's minimum (rfxClip minus the amount raised) and the
// high end limited to its maximum. The clip ranges then select its pixels.
inline bool CutSpan(const octantData& kPos, Qe_Fixed fxPosMaj, Qe_Fixed& rfxLow, Qe_Fixed& rfxHigh,
                    Qe_Fixed& rfxClip)
{
    const Vrel_Line_clipRange& kMin = kPos.kMinCut;
    if (kMin.fxMin > rfxHigh || static_cast<Qe_Int64>(rfxLow) > static_cast<Qe_Int64>(kMin.fxMax) + 0x10000 ||
        fxPosMaj < kPos.kMajClip.fxMin)
    {
        return false;
    }
    if (rfxHigh > kMin.fxMax)
    {
        rfxHigh = kMin.fxMax;
    }
    rfxClip = rfxLow - kMin.fxMin;
    if (rfxClip > 0)
    {
        rfxClip = 0;
    }
    rfxLow -= rfxClip;
    // A low end beyond the range's maximum, a negative half extent or an empty range: one pixel.
    if (rfxLow > rfxHigh)
    {
        rfxLow = rfxHigh;
        if (kMin.fxMin > rfxHigh)
        {
            rfxLow = kMin.fxMin;
            rfxHigh = kMin.fxMin;
        }
    }
    return true;
}

// Sets the pattern style record's table, start phase and per-pixel phase step for a line walked from the
// octant's start point; the phase is anchored at the record's kStart, whose major coordinate is vAnchorMaj.
inline void SetUpPatternPhase(Vrel_Line_patternStyle* pkStyle, const octantData& kPos, Qe_Fixed fxDistIncMin,
                              Qe_Value vAnchorMaj)
{
    pkStyle->fxTexInc = Qe_FixMul_LINUX(pkStyle->fxTexMul, kPos.fxNormalMin);
    const Qe_Fixed fxTexIncMin = Qe_FixMul_LINUX(pkStyle->fxTexMul, fxDistIncMin);
    // The major offset from the anchor in whole pixels (toward minus infinity), formed in 64 bits so that an
    // anchor far outside the bitmap still gives the right phase; phases wrap.
    const float vScaled = vAnchorMaj * 65536.0f;
    const float vLimit = 4.6e18f;
    const Qe_Int64 iAnchor =
        static_cast<Qe_Int64>(vScaled > vLimit ? vLimit : (vScaled < -vLimit ? -vLimit : vScaled));
    const Qe_Int64 iWholeXO = (static_cast<Qe_Int64>(kPos.fxStartMaj) - iAnchor) >> 16;
    const Qe_UInt uiAdvance =
        static_cast<Qe_UInt>(fxTexIncMin) * static_cast<Qe_UInt>(static_cast<Qe_UInt64>(iWholeXO));
    if (pkStyle->bFlip)
    {
        // Drawn from the far end: the reversed table read from the mirrored offset.
        pkStyle->aclColors = pkStyle->aclColorBase + 256;
        pkStyle->fxTex =
            static_cast<Qe_Fixed>(0x1000000u - static_cast<Qe_UInt>(pkStyle->fxTexOffset) + uiAdvance);
    }
    else
    {
        pkStyle->aclColors = pkStyle->aclColorBase;
        pkStyle->fxTex = static_cast<Qe_Fixed>(static_cast<Qe_UInt>(pkStyle->fxTexOffset) + uiAdvance);
    }
}

template <class L1>
struct IsPattern : std::is_same<L1, Vrel_Line_patternStyle*>
{
};
} // namespace vrel_raster

template <class L1, class S1>
void Vrel_Linedraw_Octant<L1, S1>::rasterShort(Vrel_Bitmap* pBitmap, const L1& kStyle,
                                               const rasterData& kData, const octantData& kPos,
                                               const Qe_Flag&)
{
    if constexpr (!vrel_raster::IsPattern<L1>::value)
    {
        vrel_raster::Walk k(kData, kPos);
        const Qe_Fixed fxDistIncMaj = kPos.fxNormalMin;
        const Qe_Fixed fxDist2 = kPos.fxLen + 0x10000;
        while (k.fxPosMaj <= kData.fxEndMaj)
        {
            S1::RenderSpan2Edge(pBitmap, k.fxPosMaj, k.Low(), k.High(), k.fxDist, fxDistIncMaj, fxDist2, 0,
                                kStyle);
            k.Step(k.fxDistIncMin);
        }
    }
}

template <class L1, class S1>
void Vrel_Linedraw_Octant<L1, S1>::rasterLongV(Vrel_Bitmap* pBitmap, const L1& kStyle,
                                               const rasterData& kData, const octantData& kPos,
                                               const Qe_Flag&)
{
    if constexpr (!vrel_raster::IsPattern<L1>::value)
    {
        vrel_raster::Walk k(kData, kPos);
        const Qe_Fixed fxDistIncMaj = kPos.fxNormalMin;
        // Start region: cut at the start only.
        while (k.fxPosMaj <= kData.fxMid1Maj)
        {
            S1::RenderSpanEdge(pBitmap, k.fxPosMaj, k.Low(), k.High(), k.fxDist, fxDistIncMaj, kStyle);
            k.Step(k.fxDistIncMin);
        }
        // Middle: whole spans.
        while (k.fxPosMaj < kData.fxMid2Maj)
        {
            S1::RenderSpan(pBitmap, k.fxPosMaj, k.Low(), k.High(), kStyle);
            k.Step(0);
        }
        // End region: cut at the end only, by the distance measured back from the end point.
        octantData kEnd = kPos;
        kEnd.fxStartMaj = kPos.fxStartMaj + kPos.fxDeltaMaj;
        kEnd.fxStartMin = kPos.fxStartMin + kPos.fxDeltaMin;
        kEnd.fxNormalMaj = -kPos.fxNormalMaj;
        kEnd.fxNormalMin = -kPos.fxNormalMin;
        k.fxDist = vrel_raster::StartDistance(k.fxPosMaj, k.Low(), kEnd);
        while (k.fxPosMaj < kData.fxEndMaj)
        {
            S1::RenderSpanEdge(pBitmap, k.fxPosMaj, k.Low(), k.High(), k.fxDist, -fxDistIncMaj, kStyle);
            k.Step(-k.fxDistIncMin);
        }
    }
}

template <class L1, class S1>
void Vrel_Linedraw_Octant<L1, S1>::rasterShortClip(Vrel_Bitmap* pBitmap, const L1& kStyle,
                                                   const rasterData& kData, const octantData& kPos,
                                                   const Qe_Flag& flags)
{
    if constexpr (!vrel_raster::IsPattern<L1>::value)
    {
        vrel_raster::Walk k(kData, kPos);
        const Qe_Fixed fxDistIncMaj = kPos.fxNormalMin;
        const Qe_Fixed fxDist2 = kPos.fxLen + 0x10000;
        const Qe_Fixed fxEndMaj = Qe_FixMin_Default(kData.fxEndMaj, kPos.kMajClip.fxMax);
        // The spans before the clip's first major position write nothing.
        k.SkipTo(kPos.kMajClip.fxMin, k.fxDistIncMin);
        while (k.fxPosMaj <= fxEndMaj)
        {
            Qe_Fixed fxMaxTop = k.Low();
            Qe_Fixed fxMinBottom = k.High();
            if (!(flags & (Vrel_LF_ANTIALIAS | Vrel_LF_HQ_AA)))
            {
                Qe_Fixed fxClip = 0;
                if (vrel_raster::CutSpan(kPos, k.fxPosMaj, fxMaxTop, fxMinBottom, fxClip))
                {
                    S1::RenderSpan2Edge(pBitmap, k.fxPosMaj, fxMaxTop, fxMinBottom, k.fxDist, fxDistIncMaj,
                                        fxDist2, fxClip, kStyle, kPos.kMinClip.fxMax, kPos.kMinClip.fxMin,
                                        kPos.kMajClip.fxMax, kPos.kMajClip.fxMin);
                }
            }
            else
            {
                S1::RenderSpan2Edge(pBitmap, k.fxPosMaj, fxMaxTop, fxMinBottom, k.fxDist, fxDistIncMaj,
                                    fxDist2, 0, kStyle, kPos.kMinClip.fxMax, kPos.kMinClip.fxMin,
                                    kPos.kMajClip.fxMax, kPos.kMajClip.fxMin);
            }
            k.Step(k.fxDistIncMin);
        }
    }
}

template <class L1, class S1>
void Vrel_Linedraw_Octant<L1, S1>::rasterPatternV(Vrel_Bitmap* pBitmap, const L1& kStyle,
                                                  const rasterData& kData, const octantData& kPos,
                                                  const Qe_Flag&)
{
    if constexpr (vrel_raster::IsPattern<L1>::value)
    {
        vrel_raster::Walk k(kData, kPos);
        const Qe_Fixed fxDistIncMaj = kPos.fxNormalMin;
        const Qe_Fixed fxDist2 = kPos.fxLen + 0x10000;
        vrel_raster::SetUpPatternPhase(kStyle, kPos, k.fxDistIncMin, S1::GetMajFromVector(kStyle->kStart));
        while (k.fxPosMaj <= kData.fxEndMaj)
        {
            S1::RenderSpanPattern2Edge(pBitmap, k.fxPosMaj, k.Low(), k.High(), k.fxDist, fxDistIncMaj,
                                       fxDist2, 0, kStyle);
            k.Step(k.fxDistIncMin);
        }
    }
}

template <class L1, class S1>
void Vrel_Linedraw_Octant<L1, S1>::rasterPatternClip(Vrel_Bitmap* pBitmap, const L1& kStyle,
                                                     const rasterData& kData, const octantData& kPos,
                                                     const Qe_Flag& flags)
{
    if constexpr (vrel_raster::IsPattern<L1>::value)
    {
        vrel_raster::Walk k(kData, kPos);
        const Qe_Fixed fxDistIncMaj = kPos.fxNormalMin;
        const Qe_Fixed fxDist2 = kPos.fxLen + 0x10000;
        const Qe_Fixed fxEndMaj = Qe_FixMin_Default(kData.fxEndMaj, kPos.kMajClip.fxMax);
        vrel_raster::SetUpPatternPhase(kStyle, kPos, k.fxDistIncMin, S1::GetMajFromVector(kStyle->kStart));
        k.SkipTo(kPos.kMajClip.fxMin, k.fxDistIncMin);
        while (k.fxPosMaj <= fxEndMaj)
        {
            Qe_Fixed fxMaxTop = k.Low();
            Qe_Fixed fxMinBottom = k.High();
            if (flags & (Vrel_LF_ANTIALIAS | Vrel_LF_HQ_AA))
            {
                S1::RenderSpanPattern2Edge(pBitmap, k.fxPosMaj, fxMaxTop, fxMinBottom, k.fxDist, fxDistIncMaj,
                                           fxDist2, 0, kStyle, kPos.kMinClip.fxMax, kPos.kMinClip.fxMin,
                                           kPos.kMajClip.fxMax, kPos.kMajClip.fxMin);
            }
            else
            {
                Qe_Fixed fxClip = 0;
                if (vrel_raster::CutSpan(kPos, k.fxPosMaj, fxMaxTop, fxMinBottom, fxClip))
                {
                    S1::RenderSpanPattern2Edge(pBitmap, k.fxPosMaj, fxMaxTop, fxMinBottom, k.fxDist,
                                               fxDistIncMaj, fxDist2, fxClip, kStyle, kPos.kMinClip.fxMax,
                                               kPos.kMinClip.fxMin, kPos.kMajClip.fxMax, kPos.kMajClip.fxMin);
                }
            }
            k.Step(k.fxDistIncMin);
        }
    }
}

#endif // VREL_RASTERLINE_H
