// Clipping of geometry before it reaches the rasterisers: line segments against a rectangular region
// (with an optional temporary widening and an overflow test for the line drawing), line segments with the
// parameters of their visible part (tapered lines), polygons against the region (every polygon fill) and
// 3D segments and polylines against a depth range (primitive drawing).
//
// Everything is static: one global region, one global depth range and one global overflow margin, which
// the caller sets immediately before clipping. Drawing thread only.
#ifndef VREL_CLIPPER_H
#define VREL_CLIPPER_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Vector2.h"
#include "renderer/Vrel_Vector3.h"

class Vrel_Clipper
{
public:
    // Outcode bits of a point against the line region.
    enum OutCodes
    {
        OC_RIGHT = 1, // x > x max'
        OC_TOP = 2,   // y < y min
        OC_LEFT = 4,  // x < x min
        OC_BOTTOM = 8 // y > y max'
    };

    // Result bits of the line operations.
    enum ClipResults
    {
        CR_INVISIBLE = 0,
        CR_VISIBLE = 1,
        CR_CLIPPED = 2, // at least one end point was moved
        CR_OVERFLOW = 8 // ClipLine's overflow test fired
    };

    // The line region runs from (vXmin, vYmin) to (vXmax + 1 - vEpsilon, vYmax + 1 - vEpsilon) (the maxima
    // are inclusive pixel numbers); the polygon region uses the four bounds as they are.
    static void InitRegionV(float vXmin, float vYmin, float vXmax, float vYmax, float vEpsilon);
    static void InitRegion(Qe_UInt uiXmin, Qe_UInt uiYmin, Qe_UInt uiXmax, Qe_UInt uiYmax, float vEpsilon);
    // Depth range from vMin + vEpsilon to vMax - vEpsilon.
    static void InitRangeV(float vMin, float vMax, float vEpsilon);
    static void SetOverFlowMargin(float vMargin);

    // OutCodes of a point against the line region.
    static Qe_UInt ClassifyPoint(const Vrel_Vector2& vP);

    // Parametric clip of the segment A-B whose outcodes are given; moves the end points in place, puts the
    // parameters (0 at A, 1 at B) of the visible part into vTa and vTb and returns the result bits, with
    // uiOverFlowFlag ORed into every visible result.
    static Qe_UInt ClipLineSegment(Vrel_Vector2& kA, Vrel_Vector2& kB, Qe_UInt uiCodeA, Qe_UInt uiCodeB,
                                   float& vTa, float& vTb, Qe_UInt uiOverFlowFlag);
    // Clips in place. With checkOverFlow, CR_OVERFLOW is reported when an end point lies within the margin
    // of the region's border (or outside it), and the region is widened for this call only: by x1, y1 at
    // its minimum corner and x2, y2 at its maximum corner (negative x1, y1 enlarge it).
    static Qe_UInt ClipLine(Vrel_Vector2& kStart, Vrel_Vector2& kEnd, bool checkOverFlow, float x1, float y1,
                            float x2, float y2);
    // Clips in place and returns the parameters of the visible part (0 and 1 when nothing was cut).
    static Qe_UInt ClipLinePara(Vrel_Vector2& kStart, Vrel_Vector2& kEnd, float& vStart, float& vEnd);
    // The clipper's decision without moving anything.
    static bool IsLineVisible(const Vrel_Vector2& kA, const Vrel_Vector2& kB);

    // Clips a polygon of uiCount records uiPitch bytes apart (x and y the first two floats of each) against
    // the polygon region. Returns the clipped polygon in the polygon fill's second scratch buffer, valid
    // until the next clip, or null when nothing is visible, fewer than three vertices were given or memory
    // ran out; test the pointer before the count. The input must not be one of the scratch buffers.
    static Vrel_Coord2D* ClipPolygon(const void* pvInput, Qe_UInt uiCount, Qe_UInt uiPitch,
                                     Qe_UInt& uiNewCount);

    // Depth clip of a 3D segment in place: 0 invisible, 1 unchanged, 3 an end was moved. A point exactly
    // at the near or far distance counts as inside.
    static Qe_UInt ZClipLine(Vrel_Vector3& kVec1, Vrel_Vector3& kVec2);
    // The same, with the fractions of the segment cut away at its start and at its end.
    static Qe_UInt ZClipLinePara(Vrel_Vector3& kVec1, Vrel_Vector3& kVec2, float& vStart, float& vEnd);
    // Depth clip of a polyline (closed: the last vertex connects to the first). A vertex exactly at the
    // near distance counts as outside here. pkDest must have room for twice usCount vertices; usCount
    // returns the number written. 0 nothing visible, 3 the polyline was cut, 1 it was not.
    static Qe_UInt ZClipPolyline(const Vrel_Vector3* pkSource, Vrel_Vector3* pkDest, Qe_UShort& usCount,
                                 bool bClosed);

protected:
    // Corners of the line region: [0] (x min, y max'), [1] (x max', y max'), [2] (x min, y min),
    // [3] (x max', y min).
    static Vrel_Vector2 m_akRegion[4];
    // The bounds passed to InitRegionV, unchanged: the polygon region.
    static float m_vXMin;
    static float m_vYMin;
    static float m_vXMax;
    static float m_vYMax;
    // Near and far ends of the depth range.
    static float m_vRangeMin;
    static float m_vRangeMax;
    static float m_overFlowProtectionMargin;

private:
    static Qe_UInt ZClip(Vrel_Vector3& kVec1, Vrel_Vector3& kVec2, float& vStart, float& vEnd);
};

#endif // VREL_CLIPPER_H
