// Thin lines: one pixel across, stepped one pixel at a time along the major axis; per step one pixel
// (plain), a pair of pixels with complementary coverage (anti-aliased) or four pixels under the Gaussian
// filter (high quality), written through the span writer's RenderPixel.
#ifndef VREL_THINLINE_H
#define VREL_THINLINE_H

#include "base/Qe_Math.h"
#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_SpanWriter.h"

template <class P, class O, class A, bool tpl_bMustBlendAA>
void Vrel_Linedraw<P, O, A, tpl_bMustBlendAA>::ThinLineClipped(
    Vrel_Bitmap* pBitmap, const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Vrel_Color kColor,
    Qe_Flag ulFlags, void*, Qe_Value vXmax, Qe_Value vYmax, Qe_Value vXmin, Qe_Value vYmin, Qe_Flag uiCode)
{
    // Thin lines are never patterned: the entry point draws patterned lines as wide lines.
    if (ulFlags & Vrel_LF_PATTERN)
    {
        return;
    }
    const P pxColor = A::ColorToPixel(kColor);
    float dx = kEnd.x - kStart.x;
    float dy = kEnd.y - kStart.y;
    const bool bXMajor = Qe_FltAbs_Default(dy) < Qe_FltAbs_Default(dx);
    const Vrel_Vector2* pkFrom = &kStart;
    if ((bXMajor ? dx : dy) < 0.0f)
    {
        pkFrom = &kEnd;
        dx = -dx;
        dy = -dy;
    }

    if (bXMajor)
    {
        if (ulFlags & Vrel_LF_HQ_AA)
        {
            Vrel_Linedraw_Octant<P, Vrel_VSpanRender_HQAA<P, O, P, A>>::ThinLineOctant(
                pBitmap, pkFrom->x, pkFrom->y, dx, dy, pxColor, ulFlags, vXmax, vYmax, vXmin, vYmin, uiCode);
        }
        else if (ulFlags & Vrel_LF_ANTIALIAS)
        {
            Vrel_Linedraw_Octant<P, Vrel_VSpanRender_AA<P, O, P, A>>::ThinLineOctant(
                pBitmap, pkFrom->x, pkFrom->y, dx, dy, pxColor, ulFlags, vXmax, vYmax, vXmin, vYmin, uiCode);
        }
        else
        {
            Vrel_Linedraw_Octant<P, Vrel_VSpanRender<P, O, P, A>>::ThinLineOctant(
                pBitmap, pkFrom->x, pkFrom->y, dx, dy, pxColor, ulFlags, vXmax, vYmax, vXmin, vYmin, uiCode);
        }
    }
    else
    {
        if (ulFlags & Vrel_LF_HQ_AA)
        {
            Vrel_Linedraw_Octant<P, Vrel_HSpanRender_HQAA<P, O, P, A>>::ThinLineOctant(
                pBitmap, pkFrom->y, pkFrom->x, dy, dx, pxColor, ulFlags, vYmax, vXmax, vYmin, vXmin, uiCode);
        }
        else if (ulFlags & Vrel_LF_ANTIALIAS)
        {
            Vrel_Linedraw_Octant<P, Vrel_HSpanRender_AA<P, O, P, A>>::ThinLineOctant(
                pBitmap, pkFrom->y, pkFrom->x, dy, dx, pxColor, ulFlags, vYmax, vXmax, vYmin, vXmin, uiCode);
        }
        else
        {
            Vrel_Linedraw_Octant<P, Vrel_HSpanRender<P, O, P, A>>::ThinLineOctant(
                pBitmap, pkFrom->y, pkFrom->x, dy, dx, pxColor, ulFlags, vYmax, vXmax, vYmin, vXmin, uiCode);
        }
    }
}

template <class L1, class S1>
inline void Vrel_Linedraw_Octant<L1, S1>::ThinLineOctant(Vrel_Bitmap* pBitmap, Qe_Value vStartMaj,
                                                         Qe_Value vStartMin, Qe_Value vDeltaMaj,
                                                         Qe_Value vDeltaMin, const L1& kStyle,
                                                         Qe_Flag ulFlags, Qe_Value vMajmax, Qe_Value vMinmax,
                                                         Qe_Value vMajMin, Qe_Value vMinMin, Qe_Flag uiCode)
{
    const Qe_Value vIncMin = vDeltaMaj > 0.001f ? vDeltaMin / vDeltaMaj : 0.0f;
    ThinLineInner(pBitmap, Vrel_FixFromValue(vStartMaj), Vrel_FixFromValue(vStartMin),
                  Vrel_FixFromValue(vIncMin), Vrel_FixFromValue(vDeltaMaj), Vrel_FixFromValue(vDeltaMin),
                  kStyle, ulFlags, Vrel_FixFromValue(vMajmax), Vrel_FixFromValue(vMinmax),
                  Vrel_FixFromValue(vMajMin), Vrel_FixFromValue(vMinMin), uiCode);
}

template <class L1, class S1>
void Vrel_Linedraw_Octant<L1, S1>::ThinLineInner(Vrel_Bitmap* pBitmap, Qe_Fixed fxStartMaj,
                                                 Qe_Fixed fxStartMin, Qe_Fixed fxIncMin, Qe_Fixed fxDeltaMaj,
                                                 Qe_Fixed, const L1& kStyle, Qe_Flag ulFlags,
                                                 Qe_Fixed fxMaxMaj, Qe_Fixed fxMaxMin, Qe_Fixed fxMinMaj,
                                                 Qe_Fixed fxMinMin, Qe_Flag uiCode)
{
    // The whole major coordinate nearest the start (a half rounds down), and the minor move for it.
    // Major positions are held in 64 bits so that a line ending at the top of the 16.16 range still stops.
    const Qe_Int64 iPosMaj = (static_cast<Qe_Int64>(fxStartMaj) + 0x7FFF) & ~static_cast<Qe_Int64>(0xFFFF);
    const Qe_Fixed fxOffsetMaj = static_cast<Qe_Fixed>(iPosMaj - fxStartMaj);
    Qe_Fixed fxOffsetMin = (fxIncMin >> 8) * (fxOffsetMaj >> 8);
    // Plain lines round the minor coordinate to the nearest pixel.
    if (!(ulFlags & Vrel_LF_ANTIALIAS))
    {
        fxOffsetMin += 0x8000;
    }
    Qe_Fixed fxPosMin = Vrel_FixWrap(static_cast<Qe_Int64>(fxStartMin) + fxOffsetMin);
    if (ulFlags & Vrel_LF_HQ_AA)
    {
        // The four-pixel run starts 1.45 pixels before the line.
        fxPosMin = Vrel_FixWrap(static_cast<Qe_Int64>(fxPosMin) - 95027);
        if (fxPosMin < 0)
        {
            uiCode |= Vrel_LCC_HQ_BELOW_MIN;
        }
    }
    Qe_Int64 iEndMaj = static_cast<Qe_Int64>(fxStartMaj) + fxDeltaMaj;

    // Where the line ends depends on its cut to the bitmap only; the bounds decide which of its pixels
    // are written.
    const bool bCut = (uiCode & (Vrel_LCC_CUT | Vrel_LCC_HQ_BELOW_MIN | Vrel_LCC_NEAR_BORDER)) != 0;
    if (bCut || (uiCode & Vrel_LCC_PIXEL_TESTS))
    {
        if (bCut)
        {
            iEndMaj += 0x8000;
        }
        if (iEndMaj > fxMaxMaj)
        {
            iEndMaj = fxMaxMaj;
        }
        // The steps before the bounds' first major position write nothing: they are skipped at once
        // (wrapping sums of the step are exact).
        Qe_Int64 iMaj = iPosMaj;
        if (iMaj < fxMinMaj)
        {
            const Qe_Int64 iSkipped = (static_cast<Qe_Int64>(fxMinMaj) - iMaj + 0xFFFF) >> 16;
            iMaj += iSkipped << 16;
            fxPosMin = Vrel_FixWrap(static_cast<Qe_Int64>(fxPosMin) + iSkipped * fxIncMin);
        }
        for (; iMaj <= iEndMaj; iMaj += 0x10000)
        {
            S1::RenderPixel(pBitmap, static_cast<Qe_Fixed>(iMaj), fxPosMin, kStyle, fxMaxMin, fxMinMin,
                            fxMaxMaj, fxMinMaj);
            fxPosMin = Vrel_FixWrap(static_cast<Qe_Int64>(fxPosMin) + fxIncMin);
        }
    }
    else
    {
        if (iEndMaj > fxMaxMaj)
        {
            iEndMaj = fxMaxMaj;
        }
        for (Qe_Int64 iMaj = iPosMaj; iMaj <= iEndMaj; iMaj += 0x10000)
        {
            S1::RenderPixel(pBitmap, static_cast<Qe_Fixed>(iMaj), fxPosMin, kStyle);
            fxPosMin = Vrel_FixWrap(static_cast<Qe_Int64>(fxPosMin) + fxIncMin);
        }
    }
}

#endif // VREL_THINLINE_H
