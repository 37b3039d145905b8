// Drawing loops over evenly spaced items (tiles, segments, tick marks, grid lines, curve segments)
// visit only the items that can reach the clip rectangle they draw into, and count them in whole
// steps. The number of items drawn is then bounded by the clip, whatever the object's size or a
// range read from a file, and a position far from 0 cannot stall the loop as a float position
// stepped by a size smaller than its precision does.
//
//   double dLow, dHigh;
//   Qe_Int64 iFirst, iEnd;
//   if (VisibleSteps::ClipSpan(kClip, true, 0.0, dLow, dHigh) &&
//       VisibleSteps::Range(vLeft, vTileWidth, vTileWidth, dLow, dHigh, 0, iCount, iFirst, iEnd))
//   {
//       for (Qe_Int64 k = iFirst; k < iEnd; ++k) ...   // item k starts at vLeft + k * vTileWidth
//   }
#ifndef GUIVISIBLESTEPS_H
#define GUIVISIBLESTEPS_H

#include "core/GUIRect.h"
#include "base/Qe_Types.h"

#include <cmath>

namespace VisibleSteps
{
// Item counts stay below this: every whole number up to it is exact in double precision.
constexpr Qe_Int64 ciMaxSteps = static_cast<Qe_Int64>(1) << 53;

// The clip rectangle's extent along x (bAlongX) or y, widened by dMargin and by one more pixel on each
// side: the renderer rounds positions to whole pixels, so an item ending a fraction of a pixel before
// the clip may still colour its first pixel. False when the clip is empty.
inline bool ClipSpan(const CGUIRect& kClip, bool bAlongX, double dMargin, double& rdLow, double& rdHigh)
{
    if (!kClip.IsComprehensive())
    {
        return false;
    }
    const double dLow = bAlongX ? kClip.GetX1() : kClip.GetY1();
    const double dHigh = bAlongX ? kClip.GetX2() : kClip.GetY2();
    rdLow = std::floor(dLow) - 1.0 - dMargin;
    rdHigh = std::ceil(dHigh) + 1.0 + dMargin;
    return rdLow < rdHigh;
}

// How many items of size dStep (> 0) a loop stepping from the start of dSpan while below its end
// draws: ceil(span / step); 0 for an empty span or a step that is not positive, at most ciMaxSteps.
inline Qe_Int64 Count(double dSpan, double dStep)
{
    if (!(dSpan > 0.0) || !(dStep > 0.0))
    {
        return 0;
    }
    const double dCount = std::ceil(dSpan / dStep);
    return dCount < static_cast<double>(ciMaxSteps) ? static_cast<Qe_Int64>(dCount) : ciMaxSteps;
}

// The items k with iMin <= riFirst <= k < riEnd <= iMax that start at dOrigin + k * dStep, reach
// dExtent (0 for a point, a negative extent counts as 0) further along the axis and overlap
// [dLow, dHigh). The step may be negative; a step of 0 puts every item at the origin, so all or none
// of them overlap. The range may hold one item more at either end. False when it is empty or an
// input is not finite.
inline bool Range(double dOrigin, double dStep, double dExtent, double dLow, double dHigh, Qe_Int64 iMin,
                  Qe_Int64 iMax, Qe_Int64& riFirst, Qe_Int64& riEnd)
{
    if (!std::isfinite(dOrigin) || !std::isfinite(dStep) || !std::isfinite(dExtent) || !std::isfinite(dLow) ||
        !std::isfinite(dHigh) || !(dLow < dHigh) || iMin >= iMax)
    {
        return false;
    }
    const double dReach = dExtent > 0.0 ? dExtent : 0.0;
    double dFirst = static_cast<double>(iMin);
    double dEnd = static_cast<double>(iMax);
    // Item k overlaps when its start lies before dHigh and its end after dLow; each bound is solved
    // for k and widened to the next whole number, which rounding errors cannot cross.
    if (dStep > 0.0)
    {
        dFirst = std::floor((dLow - dReach - dOrigin) / dStep);
        dEnd = std::floor((dHigh - dOrigin) / dStep) + 1.0;
    }
    else if (dStep < 0.0)
    {
        dFirst = std::floor((dHigh - dOrigin) / dStep);
        dEnd = std::floor((dLow - dReach - dOrigin) / dStep) + 1.0;
    }
    else if (!(dOrigin < dHigh && dOrigin + dReach > dLow))
    {
        return false;
    }
    dFirst = dFirst > static_cast<double>(iMin) ? dFirst : static_cast<double>(iMin);
    dEnd = dEnd < static_cast<double>(iMax) ? dEnd : static_cast<double>(iMax);
    if (!(dFirst < dEnd))
    {
        return false;
    }
    riFirst = static_cast<Qe_Int64>(dFirst);
    riEnd = static_cast<Qe_Int64>(dEnd);
    return true;
}

// Of the positions dCentre + k * dStep (k a whole number, dStep > 0), the first one at or before
// dEdge: where a loop stepping back from the centre while it lies after the edge stops.
inline double FirstAtOrBefore(double dCentre, double dEdge, double dStep)
{
    if (!(dCentre > dEdge))
    {
        return dCentre;
    }
    return dCentre - std::ceil((dCentre - dEdge) / dStep) * dStep;
}

// Tiles of vTileWidth x vTileHeight laid from the top-left corner (vLeft, vTop) while they start
// before vRight and vBottom, row by row: fnTile(x, y) is called for those that reach the clip. The
// first visible tile's position is computed, the following ones are stepped from it, so a whole
// object in the clip gets exactly the positions of a loop stepping from its corner. Nothing for a
// tile size that is not positive.
template <typename Fn>
void ForEachVisibleTile(const CGUIRect& kClip, Qe_Value vLeft, Qe_Value vTop, Qe_Value vRight,
                        Qe_Value vBottom, Qe_Value vTileWidth, Qe_Value vTileHeight, Fn fnTile)
{
    double dLowX = 0.0;
    double dHighX = 0.0;
    double dLowY = 0.0;
    double dHighY = 0.0;
    Qe_Int64 iFirstX = 0;
    Qe_Int64 iEndX = 0;
    Qe_Int64 iFirstY = 0;
    Qe_Int64 iEndY = 0;
    // One tile more than the quotient: the float comparison below decides the last one, as the
    // stepping loop did.
    if (!(vTileWidth > 0.0f) || !(vTileHeight > 0.0f) || !ClipSpan(kClip, true, 0.0, dLowX, dHighX) ||
        !ClipSpan(kClip, false, 0.0, dLowY, dHighY) ||
        !Range(vLeft, vTileWidth, vTileWidth, dLowX, dHighX, 0,
               Count(static_cast<double>(vRight) - vLeft, vTileWidth) + 1, iFirstX, iEndX) ||
        !Range(vTop, vTileHeight, vTileHeight, dLowY, dHighY, 0,
               Count(static_cast<double>(vBottom) - vTop, vTileHeight) + 1, iFirstY, iEndY))
    {
        return;
    }
    const Qe_Value vFirstX = static_cast<Qe_Value>(vLeft + static_cast<double>(iFirstX) * vTileWidth);
    Qe_Value vY = static_cast<Qe_Value>(vTop + static_cast<double>(iFirstY) * vTileHeight);
    for (Qe_Int64 iRow = iFirstY; iRow < iEndY && vY < vBottom; ++iRow, vY += vTileHeight)
    {
        Qe_Value vX = vFirstX;
        for (Qe_Int64 iColumn = iFirstX; iColumn < iEndX && vX < vRight; ++iColumn, vX += vTileWidth)
        {
            fnTile(vX, vY);
        }
    }
}
} // namespace VisibleSteps

#endif // GUIVISIBLESTEPS_H
