#include "renderer/Vrel_RotBlitParam.h"

#include "base/Qe_Math.h"

#include <cmath>
#include <cstdint>

namespace
{
// The arithmetic runs in 64 bits. Sizes, positions and corners stay below kLimit pixels in magnitude, so
// that every position a walk reaches fits the 32-bit 16.16 records.
const Qe_Int64 kOne = 65536;
const Qe_Int64 kLimit = 32767;

bool ValueInRange(Qe_Value v)
{
    return std::isfinite(v) && std::fabs(v) < static_cast<Qe_Value>(kLimit);
}

bool FixedInRange(Qe_Int64 fx)
{
    return fx > -kLimit * kOne && fx < kLimit * kOne;
}

// A float in 16.16: multiplied by 65536 in single precision and truncated toward zero (the value is in
// range).
Qe_Int64 ToFixed(Qe_Value v)
{
    return static_cast<Qe_Int64>(v * 65536.0f);
}

// 16.16 product, rounded toward minus infinity (arithmetic shift).
Qe_Int64 FixMul(Qe_Int64 a, Qe_Int64 b)
{
    return (a * b) >> 16;
}

// 16.16 quotient, truncated toward zero; b is never 0.
Qe_Int64 FixDiv(Qe_Int64 a, Qe_Int64 b)
{
    return (a * kOne) / b;
}

// A record field: only the steps of an edge that starts and ends within about one row (a side within a
// few millionths of a radian of horizontal) can exceed 32 bits, and the walk never uses those beyond it.
Qe_Fixed Saturate(Qe_Int64 x)
{
    if (x > INT32_MAX)
    {
        return INT32_MAX;
    }
    if (x < INT32_MIN)
    {
        return INT32_MIN;
    }
    return static_cast<Qe_Fixed>(x);
}

struct Point
{
    Qe_Int64 x;
    Qe_Int64 y;
};

// Where an edge from pj to pk starts in the clip rows: its first row y1, the 16.16 distance from pj down
// to the sampling line of that row (fixFrac) and the whole rows skipped above the clip (iStep). False
// when the edge has no row to draw: it starts and ends in one row, or lies wholly outside the clip rows.
bool EdgeStart(const Point& pj, const Point& pk, Qe_Int64 iClipMinY, Qe_Int64 iClipMaxY, Qe_Int64& y1,
               Qe_Int64& fixFrac, Qe_Int64& iStep)
{
    const Qe_Int64 sy = pj.y >> 16;
    const Qe_Int64 ey = pk.y >> 16;
    if (sy == ey || sy >= iClipMaxY || ey <= iClipMinY)
    {
        return false;
    }
    // Every row is sampled on the line one unit above its lower boundary.
    fixFrac = (~pj.y) & 0xFFFF;
    iStep = sy < iClipMinY ? iClipMinY - sy : 0;
    y1 = sy + iStep;
    return true;
}
} // namespace

bool Vrel_RotBlitParam::RotBlitCalc(const Vrel_Bitmap* pkDst, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                    Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Value vDstX, Qe_Value vDstY,
                                    Qe_Value vAngle, Qe_Flag ulFlags, Qe_Value vStretchX, Qe_Value vStretchY,
                                    Qe_Value vRotPosX, Qe_Value vRotPosY, Vrel_RotBlitEdgeLeft* pEdgesLeft,
                                    Vrel_RotBlitEdgeRight* pEdgesRight, Qe_Int& iEdgeCntLeft,
                                    Qe_Int& iEdgeCntRight, Qe_Int& iEy, Qe_Fixed& fixAU, Qe_Fixed& fixAV)
{
    iEdgeCntLeft = 0;
    iEdgeCntRight = 0;
    const Qe_Int64 iWidth = uiWidth;
    const Qe_Int64 iHeight = uiHeight;
    const Qe_Int64 iSrcX = uiSrcX;
    const Qe_Int64 iSrcY = uiSrcY;

    // An empty rectangle has no texel; refused before the bilinear steps divide by its size.
    if (iWidth == 0 || iHeight == 0 || iSrcX + iWidth >= kLimit || iSrcY + iHeight >= kLimit)
    {
        return false;
    }
    if (!ValueInRange(vDstX) || !ValueInRange(vDstY) || !ValueInRange(vStretchX) ||
        !ValueInRange(vStretchY) || !ValueInRange(vRotPosX) || !ValueInRange(vRotPosY) ||
        !std::isfinite(vAngle))
    {
        return false;
    }
    const bool bBilinear = (SamplingFlags(uiWidth, uiHeight, ulFlags) & Vrel_Bitmap::BLIT_BILINEAR) != 0;

    const Qe_Int64 fixStretchX = ToFixed(vStretchX);
    const Qe_Int64 fixStretchY = ToFixed(vStretchY);
    const Qe_Int64 fixRotPosX = ToFixed(vRotPosX);
    const Qe_Int64 fixRotPosY = ToFixed(vRotPosY);
    const Qe_Int64 fixSin = ToFixed(Qe_FltSin_Default(vAngle));
    const Qe_Int64 fixCos = ToFixed(Qe_FltCos_Default(vAngle));

    // Scale factors below about 0.01 are refused, mirroring (negative) ones with them.
    if (fixStretchX <= 655 || fixStretchY <= 655)
    {
        return false;
    }

    // Change of x per row along the source's x axis (cos, sin) and along its y axis (-sin, cos).
    const Qe_Int64 nyX = fixSin != 0 ? FixDiv(fixCos, fixSin) : 0;
    const Qe_Int64 nyY = fixCos != 0 ? FixDiv(-fixSin, fixCos) : 0;

    const Qe_Int64 fixWidth = iWidth * fixStretchX;
    const Qe_Int64 fixHeight = iHeight * fixStretchY;
    if (!FixedInRange(fixWidth) || !FixedInRange(fixHeight))
    {
        return false;
    }

    // Source steps per target pixel along the source axes; bilinear sampling spreads uiWidth - 1 texels
    // over the figure's width so that the far side maps onto the last column (and likewise for rows).
    Qe_Int64 stepX = FixDiv(kOne, fixStretchX);
    Qe_Int64 stepY = FixDiv(kOne, fixStretchY);
    if (bBilinear)
    {
        stepX = FixMul(stepX, ((iWidth - 1) << 16) / iWidth);
        stepY = FixMul(stepY, ((iHeight - 1) << 16) / iHeight);
    }
    // Source steps per target row along a side parallel to the source's x axis (A, on v) and to its
    // y axis (B, on u); a side whose divisor is 0 is horizontal and never becomes an edge record.
    const Qe_Int64 A = fixSin != 0 ? FixMul(stepX, FixDiv(kOne, fixSin)) : 0;
    const Qe_Int64 B = fixCos != 0 ? FixMul(stepY, FixDiv(kOne, fixCos)) : 0;

    // Corners in source order: top-left, top-right, bottom-left, bottom-right of the rectangle.
    const Qe_Int64 Wc = FixMul(fixCos, fixWidth);
    const Qe_Int64 Ws = FixMul(fixSin, fixWidth);
    const Qe_Int64 Hs = FixMul(-fixSin, fixHeight);
    const Qe_Int64 Hc = FixMul(fixCos, fixHeight);
    Point p[4];
    p[0].x = ToFixed(vDstX) - FixMul(fixRotPosX, Wc) - FixMul(fixRotPosY, Hs);
    p[0].y = ToFixed(vDstY) - FixMul(fixRotPosX, Ws) - FixMul(fixRotPosY, Hc);
    p[1] = {p[0].x + Wc, p[0].y + Ws};
    p[2] = {p[0].x + Hs, p[0].y + Hc};
    p[3] = {p[2].x + Wc, p[2].y + Ws};
    for (const Point& rkCorner : p)
    {
        if (!FixedInRange(rkCorner.x) || !FixedInRange(rkCorner.y))
        {
            return false;
        }
    }

    // Source positions of the corners; the far ones lie one unit inside the last column or row sampled.
    const Qe_Int64 iSpanX = bBilinear ? iWidth - 1 : iWidth;
    const Qe_Int64 iSpanY = bBilinear ? iHeight - 1 : iHeight;
    const Point vu[4] = {{iSrcX << 16, iSrcY << 16},
                         {((iSrcX + iSpanX) << 16) - 1, iSrcY << 16},
                         {iSrcX << 16, ((iSrcY + iSpanY) << 16) - 1},
                         {((iSrcX + iSpanX) << 16) - 1, ((iSrcY + iSpanY) << 16) - 1}};

    // The quadrant of the angle chooses the top and bottom corners and the two chains of corners between
    // them: the left side starts along the source's y axis or along its x axis, the right side along the
    // other one.
    const bool bCosNegative = fixCos < 0;
    const bool bSinNegative = fixSin < 0;
    int aiLeft[3];
    int aiRight[3];
    bool bLeftStartsAlongY;
    if (!bCosNegative && !bSinNegative)
    {
        aiLeft[0] = 0, aiLeft[1] = 2, aiLeft[2] = 3;
        aiRight[0] = 0, aiRight[1] = 1, aiRight[2] = 3;
        bLeftStartsAlongY = true;
    }
    else if (!bCosNegative)
    {
        aiLeft[0] = 1, aiLeft[1] = 0, aiLeft[2] = 2;
        aiRight[0] = 1, aiRight[1] = 3, aiRight[2] = 2;
        bLeftStartsAlongY = false;
    }
    else if (bSinNegative)
    {
        aiLeft[0] = 3, aiLeft[1] = 1, aiLeft[2] = 0;
        aiRight[0] = 3, aiRight[1] = 2, aiRight[2] = 0;
        bLeftStartsAlongY = true;
    }
    else
    {
        aiLeft[0] = 2, aiLeft[1] = 3, aiLeft[2] = 1;
        aiRight[0] = 2, aiRight[1] = 0, aiRight[2] = 1;
        bLeftStartsAlongY = false;
    }

    Qe_Int64 iEnd = p[aiLeft[2]].y >> 16;
    const Qe_Int64 iClipMinY = pkDst->GetClipMinY();
    const Qe_Int64 iClipMaxY = static_cast<Qe_Int64>(pkDst->GetClipMaxY()) + 1;
    if (iEnd < iClipMinY)
    {
        return false;
    }
    if (iEnd > iClipMaxY)
    {
        iEnd = iClipMaxY;
    }

    for (int iEdge = 0; iEdge < 2; ++iEdge)
    {
        const bool bAlongY = (iEdge == 0) == bLeftStartsAlongY;
        const Qe_Int64 dx = bAlongY ? nyY : nyX;
        const Qe_Int64 dv = bAlongY ? 0 : A;
        const Qe_Int64 du = bAlongY ? B : 0;
        const int j = aiLeft[iEdge];
        Qe_Int64 y1, fixFrac, iStep;
        if (EdgeStart(p[j], p[aiLeft[iEdge + 1]], iClipMinY, iClipMaxY, y1, fixFrac, iStep))
        {
            Vrel_RotBlitEdgeLeft& rkEdge = pEdgesLeft[iEdgeCntLeft++];
            rkEdge.y1 = static_cast<Qe_Int>(y1);
            rkEdge.dx = Saturate(dx);
            rkEdge.sx = Saturate(p[j].x + FixMul(dx, fixFrac) + dx * iStep);
            rkEdge.v = Saturate(vu[j].x + FixMul(dv, fixFrac) + dv * iStep);
            rkEdge.u = Saturate(vu[j].y + FixMul(du, fixFrac) + du * iStep);
            rkEdge.dv = Saturate(dv);
            rkEdge.du = Saturate(du);
        }
    }
    for (int iEdge = 0; iEdge < 2; ++iEdge)
    {
        const bool bAlongY = (iEdge == 0) != bLeftStartsAlongY;
        const Qe_Int64 dx = bAlongY ? nyY : nyX;
        const int j = aiRight[iEdge];
        Qe_Int64 y1, fixFrac, iStep;
        if (EdgeStart(p[j], p[aiRight[iEdge + 1]], iClipMinY, iClipMaxY, y1, fixFrac, iStep))
        {
            Vrel_RotBlitEdgeRight& rkEdge = pEdgesRight[iEdgeCntRight++];
            rkEdge.y1 = static_cast<Qe_Int>(y1);
            rkEdge.dx = Saturate(dx);
            rkEdge.sx = Saturate(p[j].x + FixMul(dx, fixFrac) + dx * iStep);
        }
    }

    iEy = static_cast<Qe_Int>(iEnd);
    fixAV = Saturate(FixMul(stepX, fixCos));
    fixAU = Saturate(FixMul(stepY, -fixSin));
    return iEdgeCntLeft != 0 && iEdgeCntRight != 0;
}
