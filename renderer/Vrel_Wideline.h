// Wide lines: a band of spans, one per whole major position, cut square to the line at its ends by a
// signed distance along it. The set-up puts a line into octant space (major axis the one along which it
// extends more, drawn in the positive major direction), picks one of twelve octant classes (style, span
// direction, quality) and a raster loop once per line, extends the ends as the flags ask and runs the loop.
#ifndef VREL_WIDELINE_H
#define VREL_WIDELINE_H

#include "base/Qe_Math.h"
#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_Rasterline.h"
#include "renderer/Vrel_SpanWriter.h"

#include <type_traits>

namespace vrel_wide
{
template <class T>
struct Tag
{
    typedef T type;
};

// Calls fn with the tag of the octant class of a line of style L: the span direction by the major axis,
// the writer by the quality (high quality wins over anti-aliasing).
template <class L, class P, class O, class A, class F>
void ForWriter(Qe_Flag ulFlags, bool bXMajor, F&& fn)
{
    if (bXMajor)
    {
        if (ulFlags & Vrel_LF_HQ_AA)
        {
            fn(Tag<Vrel_Linedraw_Octant<L, Vrel_VSpanRender_HQAA<P, O, L, A>>>());
        }
        else if (ulFlags & Vrel_LF_ANTIALIAS)
        {
            fn(Tag<Vrel_Linedraw_Octant<L, Vrel_VSpanRender_AA<P, O, L, A>>>());
        }
        else
        {
            fn(Tag<Vrel_Linedraw_Octant<L, Vrel_VSpanRender<P, O, L, A>>>());
        }
    }
    else
    {
        if (ulFlags & Vrel_LF_HQ_AA)
        {
            fn(Tag<Vrel_Linedraw_Octant<L, Vrel_HSpanRender_HQAA<P, O, L, A>>>());
        }
        else if (ulFlags & Vrel_LF_ANTIALIAS)
        {
            fn(Tag<Vrel_Linedraw_Octant<L, Vrel_HSpanRender_AA<P, O, L, A>>>());
        }
        else
        {
            fn(Tag<Vrel_Linedraw_Octant<L, Vrel_HSpanRender<P, O, L, A>>>());
        }
    }
}

// A wide line in octant form before conversion: start, extents and widths along the major and minor axis.
struct OctantLine
{
    bool bXMajor;
    Qe_Value vStartMaj;
    Qe_Value vStartMin;
    Qe_Value vDeltaMaj;
    Qe_Value vDeltaMin;
    Qe_Value vStartWidth;
    Qe_Value vDeltaWidth;
};

// Octant form of the line from kStart to kEnd: taken from the end with the smaller major coordinate (the
// widths exchanged with the ends; a patterned line is then marked as drawn backwards).
inline OctantLine ToOctant(const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Qe_Value vStartWidth,
                           Qe_Value vEndWidth, Qe_Flag ulFlags, void* pvStyle)
{
    float dx = kEnd.x - kStart.x;
    float dy = kEnd.y - kStart.y;
    float dw = vEndWidth - vStartWidth;
    const bool bXMajor = Qe_FltAbs_Default(dx) > Qe_FltAbs_Default(dy);
    const Vrel_Vector2* pkFrom = &kStart;
    if ((bXMajor ? dx : dy) < 0.0f)
    {
        pkFrom = &kEnd;
        dx = -dx;
        dy = -dy;
        dw = -dw;
        vStartWidth = vEndWidth;
        if (ulFlags & Vrel_LF_PATTERN)
        {
            static_cast<Vrel_Line_patternStyle*>(pvStyle)->bFlip = true;
        }
    }
    if (bXMajor)
    {
        return OctantLine{true, pkFrom->x, pkFrom->y, dx, dy, vStartWidth, dw};
    }
    return OctantLine{false, pkFrom->y, pkFrom->x, dy, dx, vStartWidth, dw};
}
} // namespace vrel_wide

template <class P, class O, class A, bool tpl_bMustBlendAA>
void Vrel_Linedraw<P, O, A, tpl_bMustBlendAA>::WideLineClipped(Vrel_Bitmap* pBitmap,
                                                               const Vrel_Vector2& kStart,
                                                               const Vrel_Vector2& kEnd, Vrel_Color kColor,
                                                               Qe_Value vStartWidth, Qe_Value vEndWidth,
                                                               Qe_Flag ulFlags, void* pvStyle)
{
    const P pxColor = A::ColorToPixel(kColor);
    Vrel_Line_patternStyle* pkPatternStyle = static_cast<Vrel_Line_patternStyle*>(pvStyle);
    const vrel_wide::OctantLine k =
        vrel_wide::ToOctant(kStart, kEnd, vStartWidth, vEndWidth, ulFlags, pvStyle);
    auto Draw = [&](auto kTag)
    {
        typedef typename decltype(kTag)::type Octant;
        if constexpr (std::is_same<typename Octant::Style, P>::value)
        {
            Octant::WideLineOctant(pBitmap, k.vStartMaj, k.vStartMin, k.vDeltaMaj, k.vDeltaMin, pxColor,
                                   k.vStartWidth, k.vDeltaWidth, ulFlags);
        }
        else
        {
            Octant::WideLineOctant(pBitmap, k.vStartMaj, k.vStartMin, k.vDeltaMaj, k.vDeltaMin,
                                   pkPatternStyle, k.vStartWidth, k.vDeltaWidth, ulFlags);
        }
    };
    if (ulFlags & Vrel_LF_PATTERN)
    {
        vrel_wide::ForWriter<Vrel_Line_patternStyle*, P, O, A>(ulFlags, k.bXMajor, Draw);
    }
    else
    {
        vrel_wide::ForWriter<P, P, O, A>(ulFlags, k.bXMajor, Draw);
    }
}

template <class P, class O, class A, bool tpl_bMustBlendAA>
void Vrel_Linedraw<P, O, A, tpl_bMustBlendAA>::WideLineOnEdge(Vrel_Bitmap* pBitmap,
                                                              const Vrel_Vector2& kStart,
                                                              const Vrel_Vector2& kEnd, Vrel_Color kColor,
                                                              Qe_Value vStartWidth, Qe_Value vEndWidth,
                                                              Qe_Flag ulFlags, void* pvStyle)
{
    // Set up half a pixel thinner than asked: the clipped loops draw both ends by distance.
    vStartWidth -= 0.5f;
    vEndWidth -= 0.5f;
    // The clip rectangle in 16.16, the shift done on the unsigned value.
    Vrel_Line_clipRange kXclip{static_cast<Qe_Fixed>(pBitmap->GetClipMinX() << 16),
                               static_cast<Qe_Fixed>(pBitmap->GetClipMaxX() << 16)};
    Vrel_Line_clipRange kYclip{static_cast<Qe_Fixed>(pBitmap->GetClipMinY() << 16),
                               static_cast<Qe_Fixed>(pBitmap->GetClipMaxY() << 16)};
    const P pxColor = A::ColorToPixel(kColor);
    Vrel_Line_patternStyle* pkPatternStyle = static_cast<Vrel_Line_patternStyle*>(pvStyle);
    const vrel_wide::OctantLine k =
        vrel_wide::ToOctant(kStart, kEnd, vStartWidth, vEndWidth, ulFlags, pvStyle);
    // Anti-aliased spans are clipped per pixel below the minor maximum: it lies one pixel further.
    if (ulFlags & (Vrel_LF_ANTIALIAS | Vrel_LF_HQ_AA))
    {
        Vrel_Line_clipRange& rkMinor = k.bXMajor ? kYclip : kXclip;
        rkMinor.fxMax = Vrel_FixWrapAdd(rkMinor.fxMax, 0x10000);
    }
    const Vrel_Line_clipRange& rkMajClip = k.bXMajor ? kXclip : kYclip;
    const Vrel_Line_clipRange& rkMinClip = k.bXMajor ? kYclip : kXclip;
    // Spans without anti-aliasing are cut to the bitmap's minor range whatever the clip.
    const Qe_UInt uiMinorSize = k.bXMajor ? pBitmap->GetHeight() : pBitmap->GetWidth();
    const Vrel_Line_clipRange kMinCut{0, static_cast<Qe_Fixed>((uiMinorSize - 1) << 16)};
    auto Draw = [&](auto kTag)
    {
        typedef typename decltype(kTag)::type Octant;
        if constexpr (std::is_same<typename Octant::Style, P>::value)
        {
            Octant::WideLineOctantClip(pBitmap, k.vStartMaj, k.vStartMin, k.vDeltaMaj, k.vDeltaMin, pxColor,
                                       k.vStartWidth, k.vDeltaWidth, ulFlags, rkMajClip, rkMinClip, kMinCut);
        }
        else
        {
            Octant::WideLineOctantClip(pBitmap, k.vStartMaj, k.vStartMin, k.vDeltaMaj, k.vDeltaMin,
                                       pkPatternStyle, k.vStartWidth, k.vDeltaWidth, ulFlags, rkMajClip,
                                       rkMinClip, kMinCut);
        }
    };
    if (ulFlags & Vrel_LF_PATTERN)
    {
        vrel_wide::ForWriter<Vrel_Line_patternStyle*, P, O, A>(ulFlags, k.bXMajor, Draw);
    }
    else
    {
        vrel_wide::ForWriter<P, P, O, A>(ulFlags, k.bXMajor, Draw);
    }
}

template <class L1, class S1>
bool Vrel_Linedraw_Octant<L1, S1>::SetUpOctant(Qe_Value vStartMaj, Qe_Value vStartMin, Qe_Value vDeltaMaj,
                                               Qe_Value vDeltaMin, Qe_Value vStartWidth, Qe_Value vDeltaWidth,
                                               Qe_Flag ulFlags, octantSetUp& rkSetUp)
{
    // A style that does not fit the flags has no drawing.
    if (((ulFlags & Vrel_LF_PATTERN) != 0) != std::is_same<L1, Vrel_Line_patternStyle*>::value)
    {
        return false;
    }
    if (vStartWidth < 1.0f)
    {
        vStartWidth = 1.0f;
    }
    // The factor keeps the requested difference over the raised start width.
    const Qe_Value vWidthFactor = vDeltaWidth == 0.0f ? 0.0f : vDeltaWidth / vStartWidth;
    const Qe_Value vLen = Qe_FltLen2_Default(vDeltaMaj, vDeltaMin);
    if (!(vLen > 0.0001f))
    {
        return false;
    }
    const Qe_Value vEndWidth = vStartWidth + vDeltaWidth;
    if (!Vrel_WideLineFitsFixed(Vrel_Vector2(vStartMaj, vStartMin),
                                Vrel_Vector2(vStartMaj + vDeltaMaj, vStartMin + vDeltaMin),
                                vEndWidth > vStartWidth ? vEndWidth : vStartWidth))
    {
        return false;
    }
    // One reciprocal, two products: this order decides the last bit of the direction.
    const Qe_Value vNr = 1.0f / vLen;
    const Qe_Value vNormalMaj = vNr * vDeltaMaj;
    const Qe_Value vNormalMin = vNr * vDeltaMin;
    const Qe_Value vIncMin = vDeltaMaj > 0.1f ? vDeltaMin / vDeltaMaj : 0.0f;
    octantData& rkPos = rkSetUp.kPos;
    rkPos.fxStartMaj = Vrel_FixFromValue(vStartMaj);
    rkPos.fxStartMin = Vrel_FixFromValue(vStartMin);
    rkPos.fxDeltaMaj = Vrel_FixFromValue(vDeltaMaj);
    rkPos.fxDeltaMin = Vrel_FixFromValue(vDeltaMin);
    rkPos.fxNormalMaj = Vrel_FixFromValue(vNormalMaj);
    rkPos.fxNormalMin = Vrel_FixFromValue(vNormalMin);
    rkPos.fxLen = Vrel_FixFromValue(vLen);
    rkPos.kMajClip = Vrel_Line_clipRange{0, 0};
    rkPos.kMinClip = Vrel_Line_clipRange{0, 0};
    rkPos.kMinCut = Vrel_Line_clipRange{0, 0};
    rkSetUp.fxIncMin = Vrel_FixFromValue(vIncMin);
    rkSetUp.fxWidthFactor = Vrel_FixFromValue(vWidthFactor);
    rkSetUp.vStartWidth = vStartWidth;
    rkSetUp.vLen = vLen;
    return true;
}

template <class L1, class S1>
inline void
Vrel_Linedraw_Octant<L1, S1>::WideLineOctant(Vrel_Bitmap* pBitmap, Qe_Value vStartMaj, Qe_Value vStartMin,
                                             Qe_Value vDeltaMaj, Qe_Value vDeltaMin, const L1& kStyle,
                                             Qe_Value vStartWidth, Qe_Value vDeltaWidth, Qe_Flag ulFlags)
{
    octantSetUp k;
    if (!SetUpOctant(vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, vStartWidth, vDeltaWidth, ulFlags, k))
    {
        return;
    }
    rasterLoop pRaster = &rasterLongV;
    if (ulFlags & Vrel_LF_PATTERN)
    {
        pRaster = &rasterPatternV;
    }
    else if (k.vStartWidth > k.vLen)
    {
        pRaster = &rasterShort;
    }
    WideLineInner(pBitmap, k.kPos, k.fxIncMin, kStyle, Vrel_FixFromValue(k.vStartWidth), k.fxWidthFactor,
                  ulFlags, pRaster);
}

template <class L1, class S1>
void Vrel_Linedraw_Octant<L1, S1>::WideLineOctantClip(Vrel_Bitmap* pBitmap, Qe_Value vStartMaj,
                                                      Qe_Value vStartMin, Qe_Value vDeltaMaj,
                                                      Qe_Value vDeltaMin, const L1& kStyle,
                                                      Qe_Value vStartWidth, Qe_Value vDeltaWidth,
                                                      Qe_Flag ulFlags, const Vrel_Line_clipRange& kMajClip,
                                                      const Vrel_Line_clipRange& kMinClip,
                                                      const Vrel_Line_clipRange& kMinCut)
{
    octantSetUp k;
    if (!SetUpOctant(vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, vStartWidth, vDeltaWidth, ulFlags, k))
    {
        return;
    }
    k.kPos.kMajClip = kMajClip;
    k.kPos.kMinClip = kMinClip;
    k.kPos.kMinCut = kMinCut;
    const rasterLoop pRaster = (ulFlags & Vrel_LF_PATTERN) ? &rasterPatternClip : &rasterShortClip;
    WideLineInner(pBitmap, k.kPos, k.fxIncMin, kStyle, Vrel_FixFromValue(k.vStartWidth), k.fxWidthFactor,
                  ulFlags, pRaster);
}

template <class L1, class S1>
void Vrel_Linedraw_Octant<L1, S1>::WideLineInner(Vrel_Bitmap* pBitmap, octantData& kPos, Qe_Fixed fxIncMin,
                                                 const L1& kStyle, Qe_Fixed fxLineWidth,
                                                 Qe_Fixed fxWidthFactor, Qe_Flag ulFlags, rasterLoop pRaster)
{
    const Qe_Fixed w = fxLineWidth;
    const Qe_Fixed F = fxWidthFactor;
    // Half the start width laid along the line.
    const Qe_Fixed h = w / 2;
    const Qe_Fixed fxEdgeMaj = Qe_FixMul_LINUX(h, kPos.fxNormalMaj);
    const Qe_Fixed fxEdgeMin = Qe_FixMul_LINUX(h, kPos.fxNormalMin);
    Qe_Fixed fxAbsMin = Qe_FixAbs_Default(fxEdgeMin);

    // End extensions; the terms with F lengthen the end by what the end width adds over the start width.
    if ((ulFlags & Vrel_LF_WIDE_S) && (ulFlags & Vrel_LF_WIDE_2))
    {
        kPos.fxStartMaj -= fxEdgeMaj >> 2;
        kPos.fxStartMin -= fxEdgeMin >> 2;
        kPos.fxDeltaMaj += fxEdgeMaj >> 1;
        kPos.fxDeltaMin += fxEdgeMin >> 1;
        kPos.fxLen += w >> 2;
        if (F != 0)
        {
            kPos.fxDeltaMaj += (fxEdgeMaj >> 10) * (F >> 8);
            kPos.fxLen += (F >> 8) * (w >> 11);
        }
    }
    else if (ulFlags & Vrel_LF_WIDE_S)
    {
        kPos.fxStartMaj -= fxEdgeMaj >> 1;
        kPos.fxStartMin -= fxEdgeMin >> 1;
        kPos.fxDeltaMaj += fxEdgeMaj;
        kPos.fxDeltaMin += fxEdgeMin;
        kPos.fxLen += w >> 1;
        if (F != 0)
        {
            kPos.fxDeltaMaj += (fxEdgeMaj >> 9) * (F >> 8);
            kPos.fxLen += (F >> 8) * (w >> 10);
        }
    }
    else
    {
        // Only the end point moves, one pixel along the line.
        kPos.fxDeltaMaj += kPos.fxNormalMaj;
        kPos.fxDeltaMin += kPos.fxNormalMin;
    }
    const Qe_Fixed E = kPos.fxStartMaj + kPos.fxDeltaMaj;

    rasterData kData;
    // Half the start width over the major component of the direction: the span's half extent.
    kData.fxSpan = fxEdgeMaj + (fxIncMin >> 8) * (fxEdgeMin >> 8);
    kData.fxSpanInc = 0;
    if (F != 0 && kPos.fxDeltaMaj != 0)
    {
        kData.fxSpanInc = Qe_FixDiv_LINUX(Qe_FixMul_LINUX(kData.fxSpan, F), kPos.fxDeltaMaj);
    }
    // The start edge: from its lowest major coordinate (rounded to the first step) to its highest.
    Qe_Fixed fxOutMaj = kPos.fxStartMaj - fxAbsMin;
    const Qe_Fixed fxOutMin = kPos.fxStartMin - (fxIncMin >> 8) * (fxAbsMin >> 8);
    kData.fxPosMaj = (fxOutMaj + 0x7FFF) & static_cast<Qe_Fixed>(0xFFFF0000);
    const Qe_Fixed fxOffsetMaj = kData.fxPosMaj - fxOutMaj;
    fxOutMaj = kPos.fxStartMaj + fxAbsMin;
    kData.fxMid1Maj = (fxOutMaj & static_cast<Qe_Fixed>(0xFFFF0000)) + 0x10000;
    // The end edge belongs to the end width.
    if (F != 0)
    {
        fxAbsMin += Qe_FixMul_LINUX(fxAbsMin, F);
    }
    kData.fxMid2Maj = (E - fxAbsMin) & static_cast<Qe_Fixed>(0xFFFF0000);
    kData.fxEndMaj = E + fxAbsMin;
    kData.fxPosMin = fxOutMin + Qe_FixMul_LINUX(fxOffsetMaj, fxIncMin);
    // Every line gets half a pixel, but a high-quality one only on the clipped path.
    if (!(ulFlags & Vrel_LF_HQ_AA))
    {
        kData.fxPosMin += 0x8000;
    }
    else if (ulFlags & Vrel_LF_AA_CLIP_END_PART_CORRECTION)
    {
        kData.fxPosMin += 0x8000;
    }
    kData.fxIncMin = fxIncMin;
    const Qe_Flag uiFlags = ulFlags;
    pRaster(pBitmap, kStyle, kData, kPos, uiFlags);
}

#endif // VREL_WIDELINE_H
