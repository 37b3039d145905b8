// The line entry point: the width rules, thin or wide, the pattern set-up from the screen's render state,
// the clipping by quality (or none, for lines that keep the promise of Vrel_LF_DO_NOT_CLIP) and round ends.
// Included by the sources that compile the format instances.
#ifndef VREL_LINEENTRY_H
#define VREL_LINEENTRY_H

#include "base/Qe_Math.h"
#include "renderer/Vrel_Clipper.h"
#include "renderer/Vrel_Dotdraw.h"
#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_Pattern.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/Vrel_Spandraw.h"
#include "renderer/Vrel_Thinline.h"
#include "renderer/Vrel_Wideline.h"

#include <cmath>

namespace vrel_line
{
constexpr Qe_Flag cuiRoundEnds = Vrel_LF_ROUND_START | Vrel_LF_ROUND_END;
constexpr Qe_Flag cuiPatternFlags = Vrel_LF_PATTERN | Vrel_LF_ADVANCEPATTERN | Vrel_LF_RESCALEPATTERN;
// Every clipped wide line has its ends extended by an eighth of its width.
constexpr Qe_Flag cuiClippedWideFlags = Vrel_LF_AA_CLIP_END_PART_CORRECTION | Vrel_LF_WIDE_2 | Vrel_LF_WIDE_S;
// The flags a round end passes on to its dot.
constexpr Qe_Flag cuiDotFlags = 0xF0000;

// Distance from the clip region's border below which an equal-width line needs per-pixel tests, and the
// widening of the region it is clipped against: one more than the pixels each step writes beside the line.
struct ClipMargin
{
    float vMargin;
    float vWiden;
};

inline ClipMargin MarginOf(Qe_Flag uiFlags)
{
    if (uiFlags & Vrel_LF_HQ_AA)
    {
        return ClipMargin{5.0f, 4.0f};
    }
    if (uiFlags & Vrel_LF_ANTIALIAS)
    {
        return ClipMargin{3.0f, 2.0f};
    }
    return ClipMargin{1.0f, 1.0f};
}

// Width snapping of lines without anti-aliasing: rounded to a whole number (halves down), then half a
// pixel thinner.
inline float SnapWidth(float vWidth)
{
    return std::ceil(vWidth - 0.5f) - 0.5f;
}

// How far the pixels of a line drawn without clipping may reach beyond its end points, on either axis:
// the clip margin of its quality and, for wide lines, the band's reach across (half the width over the
// cosine of at most 45 degrees), the end extension and the pixel the far end's distance bound admits.
inline float ReachOf(Qe_Flag uiFlags, bool bThin, float vLineWidth)
{
    float vReach = MarginOf(uiFlags).vMargin;
    if (!bThin)
    {
        float vExtension = 1.0f;
        if (uiFlags & Vrel_LF_WIDE_S)
        {
            vExtension = vLineWidth * ((uiFlags & Vrel_LF_WIDE_2) ? 0.125f : 0.25f);
        }
        vReach += std::ceil(vLineWidth * 0.708f) + vExtension + 1.0f;
    }
    return vReach;
}

// Whether the line with its reach lies inside the bitmap: only then is the caller's promise of
// Vrel_LF_DO_NOT_CLIP taken.
inline bool InsideBitmap(const Vrel_Bitmap* pBitmap, const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd,
                         float vReach)
{
    const float vLastX = static_cast<float>(pBitmap->GetWidth()) - 1.0f;
    const float vLastY = static_cast<float>(pBitmap->GetHeight()) - 1.0f;
    return std::fmin(kStart.x, kEnd.x) - vReach >= 0.0f && std::fmin(kStart.y, kEnd.y) - vReach >= 0.0f &&
           std::fmax(kStart.x, kEnd.x) + vReach <= vLastX && std::fmax(kStart.y, kEnd.y) + vReach <= vLastY;
}

// The pattern offset kept within one period: only its fraction selects colours, and a reduced value keeps
// its precision however many lines continue the pattern.
inline void StorePatternOffset(Vrel_RenderState& rkState, float vOffset)
{
    if (!std::isfinite(vOffset))
    {
        return;
    }
    float vReduced = vOffset - std::floor(vOffset);
    if (vReduced >= 1.0f)
    {
        vReduced = 0.0f; // a tiny negative offset rounds up to a whole period
    }
    rkState.Set(Vrel_RenderState::LINEPATTERNOFFSET, vReduced);
}

// The phase of the pattern at its anchor: the fraction of the offset, in 16.16.
inline Qe_Fixed PatternPhase(float vOffset)
{
    if (!(std::fabs(vOffset) < 32767.0f))
    {
        vOffset = std::isfinite(vOffset) ? vOffset - std::floor(vOffset) : 0.0f;
    }
    return Vrel_FixFromValue(vOffset) & 0xFFFF;
}

// The pattern of this line from the screen's render state; advances the render state's offset when the
// flags ask for it.
inline void SetUpPattern(Vrel_RenderState& rkState, Vrel_Pattern* pkPattern, const Vrel_Vector2& kStart,
                         const Vrel_Vector2& kEnd, Qe_Flag uiFlags, Vrel_Line_patternStyle& rkStyle)
{
    float vScale = rkState.GetValue(Vrel_RenderState::I_LINPATFACTOR);
    const float vOffset = rkState.GetValue(Vrel_RenderState::LINEPATTERNOFFSET);
    if (uiFlags & (Vrel_LF_ADVANCEPATTERN | Vrel_LF_RESCALEPATTERN))
    {
        const float vLen = Qe_FltLen2_Default(kEnd.y - kStart.y, kEnd.x - kStart.x);
        if (vLen > 0.0f)
        {
            if (uiFlags & Vrel_LF_RESCALEPATTERN)
            {
                const float vRefLen = rkState.GetValue(Vrel_RenderState::I_LINPATREFLEN);
                if (uiFlags & Vrel_LF_ADVANCEPATTERN)
                {
                    StorePatternOffset(rkState, vScale * vRefLen + vOffset);
                }
                if (vLen != vRefLen)
                {
                    vScale = vScale * (vRefLen / vLen);
                }
            }
            else
            {
                StorePatternOffset(rkState, vLen * vScale + vOffset);
            }
        }
    }
    rkStyle.pkPattern = pkPattern;
    rkStyle.aclColorBase = pkPattern->GetColors();
    rkStyle.aclColors = rkStyle.aclColorBase;
    rkStyle.fxTex = 0;
    rkStyle.fxTexInc = 0;
    rkStyle.fxTexMul = Vrel_FixFromValue(vScale);
    rkStyle.fxTexOffset = PatternPhase(vOffset);
    rkStyle.bFlip = false;
}
} // namespace vrel_line

template <class P, class O, class A, bool tpl_bMustBlendAA>
void Vrel_Linedraw<P, O, A, tpl_bMustBlendAA>::DrawLine(Vrel_Bitmap* pBitmap, const Vrel_Vector2& kStart,
                                                        const Vrel_Vector2& kEnd, Vrel_Color kColor,
                                                        Qe_Flag ulFlags, Qe_Value vStartWidth,
                                                        Qe_Value vEndWidth)
{
    // End points or widths that are no numbers have no pixels.
    if (!std::isfinite(kStart.x) || !std::isfinite(kStart.y) || !std::isfinite(kEnd.x) ||
        !std::isfinite(kEnd.y) || !std::isfinite(vStartWidth) || !std::isfinite(vEndWidth))
    {
        return;
    }
    Qe_Flag uiFlags = ulFlags;
    Vrel_Line_patternStyle kPattern(kStart);

    if (!(uiFlags & Vrel_LF_ANTIALIAS))
    {
        vStartWidth = vrel_line::SnapWidth(vStartWidth);
        vEndWidth = vrel_line::SnapWidth(vEndWidth);
    }
    Qe_Value vLineWidth = vStartWidth < vEndWidth ? vEndWidth : vStartWidth;
    if (vLineWidth < 1.0f)
    {
        vLineWidth = 1.0f;
        vStartWidth = 1.0f;
        vEndWidth = 1.0f;
    }
    if (vLineWidth < 3.0f)
    {
        uiFlags &= ~vrel_line::cuiRoundEnds;
        uiFlags |= Vrel_LF_WIDE_S;
    }

    // A patterned line without a pattern is drawn solid in its colour.
    Vrel_Screen* pkScreen = nullptr;
    Vrel_Pattern* pkLinePattern = nullptr;
    if (uiFlags & Vrel_LF_PATTERN)
    {
        pkScreen = pBitmap->GetScreen();
        if (pkScreen != nullptr)
        {
            pkLinePattern =
                static_cast<Vrel_Pattern*>(pkScreen->RenderState.GetPtr(Vrel_RenderState::LINEPATTERN));
        }
        if (pkLinePattern == nullptr)
        {
            uiFlags &= ~vrel_line::cuiPatternFlags;
        }
    }
    const bool bThin = vLineWidth <= 1.0f && !(uiFlags & Vrel_LF_PATTERN);
    if (uiFlags & Vrel_LF_PATTERN)
    {
        vrel_line::SetUpPattern(pkScreen->RenderState, pkLinePattern, kStart, kEnd, uiFlags, kPattern);
    }

    // The promise of Vrel_LF_DO_NOT_CLIP is taken only for a line that keeps it; any other goes the clipped
    // way.
    if ((uiFlags & Vrel_LF_DO_NOT_CLIP) &&
        vrel_line::InsideBitmap(pBitmap, kStart, kEnd, vrel_line::ReachOf(uiFlags, bThin, vLineWidth)))
    {
        if (bThin)
        {
            ThinLineClipped(pBitmap, kStart, kEnd, kColor, uiFlags, &kPattern,
                            static_cast<float>(pBitmap->GetWidth()) - 1.0f,
                            static_cast<float>(pBitmap->GetHeight()) - 1.0f, 0.0f, 0.0f, 0);
            return;
        }
        if (!Vrel_WideLineFitsFixed(kStart, kEnd, vLineWidth))
        {
            return;
        }
        WideLineClipped(pBitmap, kStart, kEnd, kColor, vStartWidth, vEndWidth, uiFlags, &kPattern);
    }
    else
    {
        // The line is cut to the bitmap, never to the clip rectangle: its stepping then starts from the
        // same point whatever the clip, which only selects the pixels written.
        uiFlags &= ~static_cast<Qe_Flag>(Vrel_LF_DO_NOT_CLIP);
        float vXmin = 0.0f;
        float vYmin = 0.0f;
        float vXmax = static_cast<float>(pBitmap->GetWidth()) - 1.0f;
        float vYmax = static_cast<float>(pBitmap->GetHeight()) - 1.0f;
        // A wide line reaches up to half its width over the cosine of 45 degrees beyond its end points.
        if (!bThin)
        {
            const float c = std::ceil(vLineWidth * 0.708f);
            vXmin -= c;
            vYmin -= c;
            vXmax += c - 1.0f;
            vYmax += c - 1.0f;
        }
        Vrel_Clipper::InitRegionV(vXmin, vYmin, vXmax, vYmax, 0.0001f);
        Vrel_Vector2 kA = kStart;
        Vrel_Vector2 kB = kEnd;
        Qe_Flag uiCode;
        // Thin lines always take the margin test: their drawing skips the per-pixel tests on its result.
        if (!bThin && vStartWidth != vEndWidth)
        {
            float vTa = 0.0f;
            float vTb = 1.0f;
            uiCode = Vrel_Clipper::ClipLinePara(kA, kB, vTa, vTb);
            if (uiCode & Vrel_LCC_CUT)
            {
                // The widths at the cut points, interpolated along the line.
                const float vDeltaWidth = vEndWidth - vStartWidth;
                if (vTb < 1.0f)
                {
                    vEndWidth = vStartWidth + vDeltaWidth * vTb;
                }
                if (vTa > 0.0f)
                {
                    vStartWidth = vStartWidth + vDeltaWidth * vTa;
                }
            }
        }
        else
        {
            const vrel_line::ClipMargin kMargin = vrel_line::MarginOf(uiFlags);
            Vrel_Clipper::SetOverFlowMargin(kMargin.vMargin);
            uiCode = Vrel_Clipper::ClipLine(kA, kB, true, -kMargin.vWiden, -kMargin.vWiden, kMargin.vWiden,
                                            kMargin.vWiden);
        }
        if (!(uiCode & Vrel_LCC_VISIBLE))
        {
            return;
        }
        if (bThin)
        {
            const bool bNarrower = pBitmap->GetClipMinX() > 0 || pBitmap->GetClipMinY() > 0 ||
                                   pBitmap->GetClipMaxX() + 1 < pBitmap->GetWidth() ||
                                   pBitmap->GetClipMaxY() + 1 < pBitmap->GetHeight();
            ThinLineClipped(
                pBitmap, kA, kB, kColor, uiFlags, &kPattern, static_cast<float>(pBitmap->GetClipMaxX()),
                static_cast<float>(pBitmap->GetClipMaxY()), static_cast<float>(pBitmap->GetClipMinX()),
                static_cast<float>(pBitmap->GetClipMinY()), uiCode | (bNarrower ? Vrel_LCC_PIXEL_TESTS : 0));
            return;
        }
        // Widths and coordinates beyond the 16.16 range are refused, round ends included.
        if (!Vrel_WideLineFitsFixed(kA, kB, vStartWidth < vEndWidth ? vEndWidth : vStartWidth))
        {
            return;
        }
        WideLineOnEdge(pBitmap, kA, kB, kColor, vStartWidth, vEndWidth,
                       uiFlags | vrel_line::cuiClippedWideFlags, &kPattern);
    }

    // Round ends over the line body, at the caller's end points.
    if (uiFlags & Vrel_LF_ROUND_START)
    {
        DrawDot(pBitmap, kStart.x, kStart.y, vStartWidth * 0.5f, kColor, uiFlags & vrel_line::cuiDotFlags);
    }
    if (uiFlags & Vrel_LF_ROUND_END)
    {
        DrawDot(pBitmap, kEnd.x, kEnd.y, vEndWidth * 0.5f, kColor, uiFlags & vrel_line::cuiDotFlags);
    }
}

#endif // VREL_LINEENTRY_H
