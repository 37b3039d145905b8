// Dots: filled discs. Up to radius 1 one pixel, or anti-aliased a two-by-two block weighted by the centre's
// sub-pixel position through the gamma ramp; larger dots scan their bounding box, clipped to the clip
// rectangle, stepping an implicit circle value by forward differences in 16.16 so that each pixel costs
// two additions, writing the inner part of each row as one run and giving rim pixels an alpha.
#ifndef VREL_DOTDRAW_H
#define VREL_DOTDRAW_H

#include "renderer/Vrel_Line.h"

#include <cmath>

namespace vrel_dot
{
// A pixel the disc covers fully on the anti-aliased paths: the formats with an alpha channel blend it
// with weight 255 (so the colour's own alpha counts), the others write it.
template <class P, class O, class A, bool tpl_bMustBlendAA>
inline void PutFull(O& o, P px)
{
    if (tpl_bMustBlendAA)
    {
        A::BlendPixelSrcAlpha(o, px, 255);
    }
    else
    {
        A::PutPixel(o, px);
    }
}

template <class P, class O, class A, bool tpl_bMustBlendAA>
inline void PutFullRun(const Vrel_Bitmap* pkDest, O& o, P px, Qe_Int iCount)
{
    if (tpl_bMustBlendAA)
    {
        for (Qe_Int i = 0; i < iCount; ++i)
        {
            A::BlendPixelSrcAlpha(o, px, 255);
            A::IncX(pkDest, o);
        }
    }
    else
    {
        A::PutSpan(o, px, iCount);
    }
}

// The circle value's forward differences, advanced by n steps at once (32-bit wrapping arithmetic; the
// count of second differences, n (n - 1) / 2, is formed exactly).
inline void Advance(Qe_Fixed& fxL1, Qe_Fixed& fxL2, Qe_Fixed fxL3, Qe_Int64 n)
{
    const Qe_UInt uiN = static_cast<Qe_UInt>(n);
    const Qe_UInt uiTri =
        static_cast<Qe_UInt>((static_cast<Qe_UInt64>(n) * static_cast<Qe_UInt64>(n - 1)) >> 1);
    const Qe_UInt ui1 =
        static_cast<Qe_UInt>(fxL1) + uiN * static_cast<Qe_UInt>(fxL2) + uiTri * static_cast<Qe_UInt>(fxL3);
    const Qe_UInt ui2 = static_cast<Qe_UInt>(fxL2) + uiN * static_cast<Qe_UInt>(fxL3);
    fxL1 = static_cast<Qe_Fixed>(ui1);
    fxL2 = static_cast<Qe_Fixed>(ui2);
}

// A whole float held within +-2^40: far beyond any bitmap, and safe to add and double.
inline Qe_Int64 BoxCoordinate(double v)
{
    const double vLimit = 1099511627776.0;
    return static_cast<Qe_Int64>(v < -vLimit ? -vLimit : (v > vLimit ? vLimit : v));
}

inline void Step(Qe_Fixed& fxL1, Qe_Fixed& fxL2, Qe_Fixed fxL3)
{
    fxL1 = Vrel_FixWrapAdd(fxL1, fxL2);
    fxL2 = Vrel_FixWrapAdd(fxL2, fxL3);
}

// Start values of one axis: 2 x fix(2 k f^2 - f) with f half the fraction of the box's start above the
// pixel it lies in, and the first difference fix(k (1 - 4 f) + 1); single precision, in this order.
inline void AxisStart(float vMin, float k, Qe_Fixed& fxL1, Qe_Fixed& fxL2)
{
    const float vF = (vMin - std::floor(vMin)) / 2.0f;
    float vT = vF * vF;
    vT = k * vT;
    vT = 2.0f * vT;
    vT = vT - vF;
    fxL1 = Vrel_FixWrap(2 * static_cast<Qe_Int64>(Vrel_FixFromValue(vT)));
    float vD = 4.0f * vF;
    vD = 1.0f - vD;
    vD = k * vD;
    vD = vD + 1.0f;
    fxL2 = Vrel_FixFromValue(vD);
}
} // namespace vrel_dot

template <class P, class O, class A, bool tpl_bMustBlendAA>
void Vrel_Linedraw<P, O, A, tpl_bMustBlendAA>::DrawDot(Vrel_Bitmap* pkDest, Qe_Value vCenterX,
                                                       Qe_Value vCenterY, Qe_Value vRadius, Vrel_Color kColor,
                                                       Qe_Flag uiFlag)
{
    // A centre or radius that is no number has no pixels.
    if (!std::isfinite(vCenterX) || !std::isfinite(vCenterY) || !std::isfinite(vRadius))
    {
        return;
    }
    const P pxColor = A::ColorToPixel(kColor);
    const Qe_Int iClipMinX = static_cast<Qe_Int>(pkDest->GetClipMinX());
    const Qe_Int iClipMinY = static_cast<Qe_Int>(pkDest->GetClipMinY());
    const Qe_Int iClipMaxX = static_cast<Qe_Int>(pkDest->GetClipMaxX());
    const Qe_Int iClipMaxY = static_cast<Qe_Int>(pkDest->GetClipMaxY());

    if (vRadius <= 1.0f)
    {
        // The pixel that holds the centre, rounded down also left of and above the bitmap, where the
        // sub-pixel weights below are taken from the pixel's left and upper edges too.
        const Qe_Int64 iPosX = Vrel_IntFromValue(std::floor(vCenterX));
        const Qe_Int64 iPosY = Vrel_IntFromValue(std::floor(vCenterY));
        // Each pixel of the dot is written when it lies inside the clip rectangle; which pixels the dot
        // has depends on the bitmap only.
        const auto blend = [&](Qe_Int64 iX, Qe_Int64 iY, Qe_UInt uiWeight, bool bFull)
        {
            if (iX < iClipMinX || iY < iClipMinY || iX > iClipMaxX || iY > iClipMaxY)
            {
                return;
            }
            O o;
            A::GetOffset(pkDest, static_cast<Qe_Int>(iX), static_cast<Qe_Int>(iY), o);
            if (bFull)
            {
                vrel_dot::PutFull<P, O, A, tpl_bMustBlendAA>(o, pxColor);
            }
            else
            {
                A::BlendPixelSrcAlpha(o, pxColor, uiWeight);
            }
        };
        if (!(uiFlag & Vrel_LF_ANTIALIAS))
        {
            if (iPosX >= iClipMinX && iPosY >= iClipMinY && iPosX <= iClipMaxX && iPosY <= iClipMaxY)
            {
                O o;
                A::GetOffset(pkDest, static_cast<Qe_Int>(iPosX), static_cast<Qe_Int>(iPosY), o);
                A::PutPixel(o, pxColor);
            }
            return;
        }
        const Qe_UInt ax = (static_cast<Qe_UInt>(Vrel_FixFromValue(vCenterX)) >> 8) & 0xFF;
        const Qe_UInt ay = (static_cast<Qe_UInt>(Vrel_FixFromValue(vCenterY)) >> 8) & 0xFF;
        // The next column and row exist within the bitmap only.
        const bool bRight = iPosX < static_cast<Qe_Int64>(pkDest->GetWidth()) - 1;
        const bool bBelow = iPosY < static_cast<Qe_Int64>(pkDest->GetHeight()) - 1;
        if (ax == 0 && ay == 0)
        {
            blend(iPosX, iPosY, 255, true);
        }
        else if (ay == 0)
        {
            blend(iPosX, iPosY, g_Vrel_ubGammaRamp[255 - ax], false);
            if (bRight)
            {
                blend(iPosX + 1, iPosY, g_Vrel_ubGammaRamp[ax], false);
            }
        }
        else if (ax == 0)
        {
            blend(iPosX, iPosY, g_Vrel_ubGammaRamp[255 - ay], false);
            if (bBelow)
            {
                blend(iPosX, iPosY + 1, g_Vrel_ubGammaRamp[ay], false);
            }
        }
        else
        {
            blend(iPosX, iPosY, g_Vrel_ubGammaRamp[((255 - ax) * (255 - ay)) >> 8], false);
            // The pixel below the centre's belongs to the dot also where the bitmap has no next column.
            if (bRight)
            {
                blend(iPosX + 1, iPosY, g_Vrel_ubGammaRamp[(ax * (255 - ay)) >> 8], false);
            }
            if (bBelow)
            {
                if (bRight)
                {
                    blend(iPosX + 1, iPosY + 1, g_Vrel_ubGammaRamp[(ax * ay) >> 8], false);
                }
                blend(iPosX, iPosY + 1, g_Vrel_ubGammaRamp[(ay * (255 - ax)) >> 8], false);
            }
        }
        return;
    }

    // Rim radius: the anti-aliased rim lies a quarter pixel out, the plain edge half a pixel; the soft
    // two-pixel rim of high quality is kept for radii from 6 on.
    Qe_Flag uiFlags = uiFlag;
    float vIR;
    if (uiFlags & Vrel_LF_HQ_AA)
    {
        if (vRadius >= 6.0f)
        {
            vIR = vRadius + 0.5f;
        }
        else
        {
            vIR = vRadius + 0.25f;
            uiFlags &= ~static_cast<Qe_Flag>(Vrel_LF_HQ_AA);
        }
    }
    else if (uiFlags & Vrel_LF_ANTIALIAS)
    {
        vIR = vRadius + 0.25f;
    }
    else
    {
        vIR = vRadius + 0.5f;
        if (vIR < 1.5f)
        {
            vIR = 1.5f;
        }
    }

    // The box in 64 bits: a radius near the float range must not overflow the pixel counts.
    const Qe_Int64 iRadius = vrel_dot::BoxCoordinate(std::ceil(static_cast<double>(vIR)));
    const float vMinX = vCenterX - vIR;
    const float vMinY = vCenterY - vIR;
    // The box starts at the pixel that holds its corner, rounded down also left of and above the bitmap:
    // truncated toward zero there, the box would lie a pixel right of (or below) the disc, and a row's
    // run, which ends three pixels before the mirror image of its first pixel in the box, would reach
    // into the rim on the other side.
    Qe_Int64 iMinX = vrel_dot::BoxCoordinate(std::floor(static_cast<double>(vMinX)));
    Qe_Int64 iMinY = vrel_dot::BoxCoordinate(std::floor(static_cast<double>(vMinY)));
    Qe_Int64 iWidth = 2 * iRadius + 1;
    Qe_Int64 iHeight = iWidth;
    Qe_Int64 iXOffset = 0;
    Qe_Int64 iYOffset = 0;
    if (iClipMinX > iMinX)
    {
        iXOffset = iClipMinX - iMinX;
        iWidth -= iXOffset;
        iMinX = iClipMinX;
    }
    if (iClipMinY > iMinY)
    {
        iYOffset = iClipMinY - iMinY;
        iHeight -= iYOffset;
        iMinY = iClipMinY;
    }
    if (iMinX + iWidth > iClipMaxX)
    {
        iWidth = iClipMaxX - iMinX + 1;
    }
    if (iMinY + iHeight > iClipMaxY)
    {
        iHeight = iClipMaxY - iMinY + 1;
    }
    if (iWidth <= 0 || iHeight <= 0)
    {
        return;
    }
    // From here the box lies inside the clip rectangle.
    const Qe_Int iBoxWidth = static_cast<Qe_Int>(iWidth);
    const Qe_Int iBoxHeight = static_cast<Qe_Int>(iHeight);

    O kRow;
    A::GetOffset(pkDest, static_cast<Qe_Int>(iMinX), static_cast<Qe_Int>(iMinY), kRow);

    const float k = -(1.0f / (vIR + vIR));
    Qe_Fixed fxLx1;
    Qe_Fixed fxLx2;
    Qe_Fixed fxLy1;
    Qe_Fixed fxLy2;
    vrel_dot::AxisStart(vMinX, k, fxLx1, fxLx2);
    vrel_dot::AxisStart(vMinY, k, fxLy1, fxLy2);
    fxLx1 = Vrel_FixWrap(static_cast<Qe_Int64>(fxLx1) - Vrel_FixFromValue(vIR) / 2);
    Qe_Fixed fxL3 = Vrel_FixWrap(2 * static_cast<Qe_Int64>(Vrel_FixFromValue(k)));

    // High quality halves every quantity: the rim becomes two pixels wide. Halved before the rows and
    // columns outside the clip rectangle are stepped over, as the steps over the others are.
    if ((uiFlags & Vrel_LF_ANTIALIAS) && (uiFlags & Vrel_LF_HQ_AA))
    {
        fxLx1 >>= 1;
        fxLx2 >>= 1;
        fxLy1 >>= 1;
        fxLy2 >>= 1;
        fxL3 >>= 1;
    }
    if (iXOffset > 0)
    {
        vrel_dot::Advance(fxLx1, fxLx2, fxL3, iXOffset);
    }
    if (iYOffset > 0)
    {
        vrel_dot::Advance(fxLy1, fxLy2, fxL3, iYOffset);
    }

    if (uiFlags & Vrel_LF_ANTIALIAS)
    {
        for (Qe_Int iY = 0; iY < iBoxHeight; ++iY)
        {
            Qe_Fixed fxLen1 = Vrel_FixWrapAdd(fxLx1, fxLy1);
            Qe_Fixed fxLen2 = fxLx2;
            Qe_Int iX = 0;
            O o = kRow;
            bool bRun = false;
            while (iX < iBoxWidth)
            {
                if (fxLen1 > 0xFFFF)
                {
                    // The inner part as one run, up to three pixels before the mirror image of this pixel.
                    const Qe_Int64 iSpan = iWidth - 2 * static_cast<Qe_Int64>(iX) - iXOffset - 3;
                    if (iSpan > 1)
                    {
                        vrel_dot::PutFullRun<P, O, A, tpl_bMustBlendAA>(pkDest, o, pxColor,
                                                                        static_cast<Qe_Int>(iSpan));
                        vrel_dot::Advance(fxLen1, fxLen2, fxL3, iSpan);
                        iX += static_cast<Qe_Int>(iSpan);
                        bRun = true;
                        break;
                    }
                    vrel_dot::PutFull<P, O, A, tpl_bMustBlendAA>(o, pxColor);
                }
                else if (fxLen1 > 0)
                {
                    A::BlendPixelSrcAlpha(o, pxColor, static_cast<Qe_UInt>(fxLen1 >> 8));
                }
                vrel_dot::Step(fxLen1, fxLen2, fxL3);
                A::IncX(pkDest, o);
                ++iX;
            }
            // After the run: the rest of the row up to the first pixel outside the circle.
            if (bRun)
            {
                while (iX < iBoxWidth && fxLen1 > 0)
                {
                    if (fxLen1 > 0xFFFF)
                    {
                        vrel_dot::PutFull<P, O, A, tpl_bMustBlendAA>(o, pxColor);
                    }
                    else
                    {
                        A::BlendPixelSrcAlpha(o, pxColor, static_cast<Qe_UInt>(fxLen1 >> 8));
                    }
                    vrel_dot::Step(fxLen1, fxLen2, fxL3);
                    A::IncX(pkDest, o);
                    ++iX;
                }
            }
            vrel_dot::Step(fxLy1, fxLy2, fxL3);
            A::IncY(pkDest, kRow);
        }
        return;
    }

    // Without anti-aliasing a pixel is in when its value exceeds one half.
    for (Qe_Int iY = 0; iY < iBoxHeight; ++iY)
    {
        Qe_Fixed fxLen1 = Vrel_FixWrapAdd(fxLx1, fxLy1);
        Qe_Fixed fxLen2 = fxLx2;
        Qe_Int iX = 0;
        O o = kRow;
        while (iX < iBoxWidth)
        {
            if (fxLen1 > 0x8000)
            {
                const Qe_Int64 iSpan = iWidth - 2 * static_cast<Qe_Int64>(iX) - iXOffset - 3;
                if (iSpan > 1)
                {
                    A::PutSpan(o, pxColor, static_cast<Qe_Int>(iSpan));
                    vrel_dot::Advance(fxLen1, fxLen2, fxL3, iSpan);
                    iX += static_cast<Qe_Int>(iSpan);
                    continue;
                }
                A::PutPixel(o, pxColor);
            }
            vrel_dot::Step(fxLen1, fxLen2, fxL3);
            A::IncX(pkDest, o);
            ++iX;
        }
        vrel_dot::Step(fxLy1, fxLy2, fxL3);
        A::IncY(pkDest, kRow);
    }
}

#endif // VREL_DOTDRAW_H
