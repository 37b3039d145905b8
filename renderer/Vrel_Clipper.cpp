/*
 * Clips 2D line segments, polygons, and 3D segments and polylines against static bounds that the
 * Init and Set calls store before any clipping. A line's path runs from ClassifyPoint's outcodes
 * to a trivial accept or reject in ClipLineSegment. Otherwise ParameterRange narrows the visible
 * parameter interval and SnapToRegion puts the moved end points on the border. Polygons go through
 * four Sutherland-Hodgman passes, one per border, alternating between the polygon fill's two
 * scratch buffers, and are then clamped to the polygon bounds. Depth clipping cuts segments at the
 * near and far distances, and cuts polylines edge by edge through DepthCode.
 */
#include "renderer/Vrel_Clipper.h"

#include "renderer/Vrel_Polygon.h"

#include <cstring>

Vrel_Vector2 Vrel_Clipper::m_akRegion[4];
float Vrel_Clipper::m_vXMin = 0.0f;
float Vrel_Clipper::m_vYMin = 0.0f;
float Vrel_Clipper::m_vXMax = 0.0f;
float Vrel_Clipper::m_vYMax = 0.0f;
float Vrel_Clipper::m_vRangeMin = 0.0f;
float Vrel_Clipper::m_vRangeMax = 0.0f;
// Zero until SetOverFlowMargin is called; with zero, only end points outside the line region raise
// CR_OVERFLOW.
float Vrel_Clipper::m_overFlowProtectionMargin = 0.0f;

namespace
{
enum PolygonBorder
{
    PB_YMIN,
    PB_YMAX,
    PB_XMIN,
    PB_XMAX
};

// Copies the record's leading Vrel_Coord2D bytes with memcpy, so records at any pitch and byte
// alignment can be read without casting their address.
inline Vrel_Coord2D ReadVertex(const Qe_UByte* pubRecord)
{
    Vrel_Coord2D kVertex;
    std::memcpy(&kVertex, pubRecord, sizeof(kVertex));
    return kVertex;
}

// A vertex lying on the border counts as inside.
inline bool IsInside(const Vrel_Coord2D& kP, PolygonBorder eBorder, float vBound)
{
    switch (eBorder)
    {
        case PB_YMIN:
            return !(kP.y < vBound);
        case PB_YMAX:
            return !(kP.y > vBound);
        case PB_XMIN:
            return !(kP.x < vBound);
        default:
            return !(kP.x > vBound);
    }
}

inline Vrel_Coord2D Intersect(const Vrel_Coord2D& kS, const Vrel_Coord2D& kP, PolygonBorder eBorder,
                              float vBound)
{
    Vrel_Coord2D kI;
    if (eBorder == PB_YMIN || eBorder == PB_YMAX)
    {
        // Only called for an edge whose ends lie on opposite sides, so the divisor is nonzero.
        // Example: S (0, 0), P (10, 10) against y min 4 gives (0 + 4 / 10 * 10, 4) = (4, 4).
        kI.x = kS.x + (vBound - kS.y) / (kP.y - kS.y) * (kP.x - kS.x);
        kI.y = vBound;
    }
    else
    {
        kI.x = vBound;
        kI.y = kS.y + (vBound - kS.x) / (kP.x - kS.x) * (kP.y - kS.y);
    }
    return kI;
}

// One Sutherland-Hodgman pass over the closed ring of uiCount records against one border. Every edge
// emits at most two vertices, so pkOut needs room for 2 * uiCount entries.
Qe_UInt ClipPass(const Qe_UByte* pubIn, Qe_UInt uiCount, Qe_UInt uiPitch, Vrel_Coord2D* pkOut,
                 PolygonBorder eBorder, float vBound)
{
    Qe_UInt uiOut = 0;
    // Starting with the last vertex as the previous one makes the first edge the closing one.
    // Example: triangle (0,0), (10,0), (0,10) against x max 5 yields (0,0), (5,0), (5,5), (0,10).
    Vrel_Coord2D kS = ReadVertex(pubIn + static_cast<size_t>(uiCount - 1) * uiPitch);
    bool bSInside = IsInside(kS, eBorder, vBound);
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        const Vrel_Coord2D kP = ReadVertex(pubIn + static_cast<size_t>(i) * uiPitch);
        const bool bPInside = IsInside(kP, eBorder, vBound);
        // A change of side means the edge crosses the border, so the crossing point is emitted
        // before P; an inside P is then kept itself.
        if (bSInside != bPInside)
        {
            pkOut[uiOut++] = Intersect(kS, kP, eBorder, vBound);
        }
        if (bPInside)
        {
            pkOut[uiOut++] = kP;
        }
        kS = kP;
        bSInside = bPInside;
    }
    return uiOut;
}

inline float Clamp(float v, float vMin, float vMax)
{
    if (v < vMin)
    {
        return vMin;
    }
    if (v > vMax)
    {
        return vMax;
    }
    return v;
}
} // namespace

void Vrel_Clipper::InitRegionV(float vXmin, float vYmin, float vXmax, float vYmax, float vEpsilon)
{
    // Example: inclusive maxima 99 with vEpsilon 0.001 put the line region's far edges at 99.999,
    // covering all of pixel 99 and none of pixel 100.
    const float vXMaxLine = vXmax + 1.0f - vEpsilon;
    const float vYMaxLine = vYmax + 1.0f - vEpsilon;
    m_akRegion[0] = Vrel_Vector2(vXmin, vYMaxLine);
    m_akRegion[1] = Vrel_Vector2(vXMaxLine, vYMaxLine);
    m_akRegion[2] = Vrel_Vector2(vXmin, vYmin);
    m_akRegion[3] = Vrel_Vector2(vXMaxLine, vYmin);
    m_vXMin = vXmin;
    m_vYMin = vYmin;
    m_vXMax = vXmax;
    m_vYMax = vYmax;
}

void Vrel_Clipper::InitRegion(Qe_UInt uiXmin, Qe_UInt uiYmin, Qe_UInt uiXmax, Qe_UInt uiYmax, float vEpsilon)
{
    InitRegionV(static_cast<float>(uiXmin), static_cast<float>(uiYmin), static_cast<float>(uiXmax),
                static_cast<float>(uiYmax), vEpsilon);
}

void Vrel_Clipper::InitRangeV(float vMin, float vMax, float vEpsilon)
{
    // Example: vMin 1, vMax 100 and vEpsilon 0.01 give a depth range of 1.01 to 99.99.
    m_vRangeMin = vMin + vEpsilon;
    m_vRangeMax = vMax - vEpsilon;
}

void Vrel_Clipper::SetOverFlowMargin(float vMargin)
{
    m_overFlowProtectionMargin = vMargin;
}

Qe_UInt Vrel_Clipper::ClassifyPoint(const Vrel_Vector2& vP)
{
    // Left excludes right and top excludes bottom, so a code has at most two bits. Example with
    // region 0 to 9.999: (-1, 12) gives OC_LEFT | OC_BOTTOM = 12, while a point on a border gets
    // no bit.
    Qe_UInt uiCode = 0;
    if (vP.x < m_akRegion[0].x)
    {
        uiCode |= OC_LEFT;
    }
    else if (vP.x > m_akRegion[3].x)
    {
        uiCode |= OC_RIGHT;
    }
    if (vP.y < m_akRegion[3].y)
    {
        uiCode |= OC_TOP;
    }
    else if (vP.y > m_akRegion[0].y)
    {
        uiCode |= OC_BOTTOM;
    }
    return uiCode;
}

namespace
{
// Puts a point that floating-point residue left just outside the region onto the border.
void SnapToRegion(Vrel_Vector2& rkP, Qe_UInt uiCode, const Vrel_Vector2* akRegion)
{
    // Only the bits set in uiCode move a coordinate; a point inside keeps its value.
    if (uiCode & Vrel_Clipper::OC_LEFT)
    {
        rkP.x = akRegion[0].x;
    }
    if (uiCode & Vrel_Clipper::OC_RIGHT)
    {
        rkP.x = akRegion[3].x;
    }
    if (uiCode & Vrel_Clipper::OC_TOP)
    {
        rkP.y = akRegion[3].y;
    }
    if (uiCode & Vrel_Clipper::OC_BOTTOM)
    {
        rkP.y = akRegion[0].y;
    }
}

// The parameter range [te, tl] of the part of A + t * (dx, dy) inside the region given by its bounds;
// false when no part is inside. Only the borders named in uiCode are tested.
bool ParameterRange(const Vrel_Vector2& kA, float dx, float dy, Qe_UInt uiCode, float vXMin, float vYMin,
                    float vXMax, float vYMax, float& rte, float& rtl)
{
    // te is the entry and tl the exit parameter; they start as the whole segment, and each border
    // pair can only shrink them, with an empty interval rejecting the line. Example: A (-5, 5), B
    // (15, 5) against x 0 to 9.999 with OC_LEFT | OC_RIGHT: dx 20 gives te 5 / 20 = 0.25 and tl
    // 14.999 / 20 = 0.74995, and y is not tested.
    float te = 0.0f;
    float tl = 1.0f;
    if (uiCode & (Vrel_Clipper::OC_LEFT | Vrel_Clipper::OC_RIGHT))
    {
        if (dx >= 0.0f)
        {
            te = (vXMin - kA.x) / dx;
            if (te > 1.0f)
            {
                return false;
            }
            if (te <= 0.0f)
            {
                te = 0.0f;
            }
            tl = (vXMax - kA.x) / dx;
            if (tl < te)
            {
                return false;
            }
            if (tl >= 1.0f)
            {
                tl = 1.0f;
            }
        }
        else
        {
            // With dx negative the line enters over x max and leaves over x min, so the two
            // quotients swap roles.
            tl = (vXMin - kA.x) / dx;
            if (tl < 0.0f)
            {
                return false;
            }
            if (tl >= 1.0f)
            {
                tl = 1.0f;
            }
            te = (vXMax - kA.x) / dx;
            if (te > tl)
            {
                return false;
            }
            if (te <= 0.0f)
            {
                te = 0.0f;
            }
        }
    }
    if (uiCode & (Vrel_Clipper::OC_TOP | Vrel_Clipper::OC_BOTTOM))
    {
        // The y pass intersects its own entry and exit with the interval the x pass left.
        if (dy >= 0.0f)
        {
            const float t = (vYMin - kA.y) / dy;
            if (t > tl)
            {
                return false;
            }
            if (t > te)
            {
                te = t;
            }
            const float t2 = (vYMax - kA.y) / dy;
            if (t2 <= te)
            {
                return false;
            }
            if (t2 < tl)
            {
                tl = t2;
            }
        }
        else
        {
            const float t = (vYMin - kA.y) / dy;
            if (t < te)
            {
                return false;
            }
            if (t < tl)
            {
                tl = t;
            }
            const float t2 = (vYMax - kA.y) / dy;
            if (t2 > tl)
            {
                return false;
            }
            if (t2 > te)
            {
                te = t2;
            }
        }
    }
    rte = te;
    rtl = tl;
    return true;
}
} // namespace

Qe_UInt Vrel_Clipper::ClipLineSegment(Vrel_Vector2& kA, Vrel_Vector2& kB, Qe_UInt uiCodeA, Qe_UInt uiCodeB,
                                      float& vTa, float& vTb, Qe_UInt uiOverFlowFlag)
{
    if ((uiCodeA & uiCodeB) != 0)
    {
        return CR_INVISIBLE;
    }
    if ((uiCodeA | uiCodeB) == 0)
    {
        vTa = 0.0f;
        vTb = 1.0f;
        return uiOverFlowFlag | CR_VISIBLE;
    }
    // Both new end points are computed from this copy of A and the original deltas, so moving one
    // end cannot shift the other.
    const Vrel_Vector2 kA0 = kA;
    const float dx = kB.x - kA0.x;
    const float dy = kB.y - kA0.y;
    float te = 0.0f;
    float tl = 1.0f;
    if (!ParameterRange(kA0, dx, dy, uiCodeA | uiCodeB, m_akRegion[2].x, m_akRegion[2].y, m_akRegion[1].x,
                        m_akRegion[1].y, te, tl))
    {
        return CR_INVISIBLE;
    }
    // Written only after both rejections, so an invisible line leaves the caller's vTa and vTb as
    // they were.
    vTa = te;
    vTb = tl;
    if (tl < 1.0f)
    {
        kB = Vrel_Vector2(kA0.x + tl * dx, kA0.y + tl * dy);
        // Recomputing an end from its parameter can leave it a rounding step outside;
        // ClassifyPoint finds the border it crossed and SnapToRegion sets it there.
        SnapToRegion(kB, ClassifyPoint(kB), m_akRegion);
    }
    if (te > 0.0f)
    {
        kA = Vrel_Vector2(kA0.x + te * dx, kA0.y + te * dy);
        SnapToRegion(kA, ClassifyPoint(kA), m_akRegion);
    }
    // CR_CLIPPED is reported whenever the trivial cases were passed, even if te stays 0 and tl
    // stays 1.
    return uiOverFlowFlag | CR_VISIBLE | CR_CLIPPED;
}

Qe_UInt Vrel_Clipper::ClipLine(Vrel_Vector2& kStart, Vrel_Vector2& kEnd, bool checkOverFlow, float x1,
                               float y1, float x2, float y2)
{
    Qe_UInt uiOverFlow = 0;
    Vrel_Vector2 akSaved[4];
    if (checkOverFlow)
    {
        // An end point outside the region shrunk by the margin on every side raises CR_OVERFLOW;
        // this test uses the region before the widening below. The flag reaches the result only
        // when the line is visible.
        const float m = m_overFlowProtectionMargin;
        const float vXMin = m_akRegion[2].x + m;
        const float vYMin = m_akRegion[2].y + m;
        const float vXMax = m_akRegion[1].x - m;
        const float vYMax = m_akRegion[1].y - m;
        const Vrel_Vector2* apkEnds[2] = {&kStart, &kEnd};
        for (const Vrel_Vector2* pkP : apkEnds)
        {
            if (pkP->x < vXMin || pkP->x > vXMax || pkP->y < vYMin || pkP->y > vYMax)
            {
                uiOverFlow = CR_OVERFLOW;
            }
        }

        // The corners are saved and restored after the clip, so the widening lasts for this call
        // only; the polygon bounds are never touched.
        for (int i = 0; i < 4; ++i)
        {
            akSaved[i] = m_akRegion[i];
        }
        // [0] and [2] carry x min, [1] and [3] x max'; [2] and [3] carry y min, [0] and [1] y max'.
        m_akRegion[0].x += x1;
        m_akRegion[2].x += x1;
        m_akRegion[1].x += x2;
        m_akRegion[3].x += x2;
        m_akRegion[2].y += y1;
        m_akRegion[3].y += y1;
        m_akRegion[0].y += y2;
        m_akRegion[1].y += y2;
    }

    float vTa = 0.0f;
    float vTb = 1.0f;
    // The outcodes are taken against the widened corners.
    const Qe_UInt uiResult =
        ClipLineSegment(kStart, kEnd, ClassifyPoint(kStart), ClassifyPoint(kEnd), vTa, vTb, uiOverFlow);

    if (checkOverFlow)
    {
        for (int i = 0; i < 4; ++i)
        {
            m_akRegion[i] = akSaved[i];
        }
    }
    return uiResult;
}

Qe_UInt Vrel_Clipper::ClipLinePara(Vrel_Vector2& kStart, Vrel_Vector2& kEnd, float& vStart, float& vEnd)
{
    // Passes no overflow flag; vStart and vEnd keep their values when the line is invisible.
    return ClipLineSegment(kStart, kEnd, ClassifyPoint(kStart), ClassifyPoint(kEnd), vStart, vEnd, 0);
}

bool Vrel_Clipper::IsLineVisible(const Vrel_Vector2& kA, const Vrel_Vector2& kB)
{
    const Qe_UInt uiCodeA = ClassifyPoint(kA);
    const Qe_UInt uiCodeB = ClassifyPoint(kB);
    if ((uiCodeA & uiCodeB) != 0)
    {
        return false;
    }
    // An end point inside already makes part of the line visible, so only lines with both ends
    // outside need the parameter range.
    if (uiCodeA == 0 || uiCodeB == 0)
    {
        return true;
    }
    float te = 0.0f;
    float tl = 1.0f;
    return ParameterRange(kA, kB.x - kA.x, kB.y - kA.y, uiCodeA | uiCodeB, m_akRegion[2].x, m_akRegion[2].y,
                          m_akRegion[1].x, m_akRegion[1].y, te, tl);
}

Vrel_Coord2D* Vrel_Clipper::ClipPolygon(const void* pvInput, Qe_UInt uiCount, Qe_UInt uiPitch,
                                        Qe_UInt& uiNewCount)
{
    if (uiCount < 3)
    {
        uiNewCount = 0;
        return nullptr;
    }

    // Four passes against y min, y max, x min and x max, alternating between the two scratch buffers.
    // A pass can emit up to twice as many vertices as it reads (a triangle cut by all four borders has
    // seven), so each output buffer is sized for twice that pass's input right before the pass; the
    // buffer being resized never holds the vertices the pass reads.
    const PolygonBorder aeBorder[4] = {PB_YMIN, PB_YMAX, PB_XMIN, PB_XMAX};
    const float avBound[4] = {m_vYMin, m_vYMax, m_vXMin, m_vXMax};
    const Qe_UByte* pubIn = static_cast<const Qe_UByte*>(pvInput);
    Qe_UInt uiInPitch = uiPitch;
    Qe_UInt uiInCount = uiCount;
    Vrel_Coord2D* pkOut = nullptr;
    for (int iPass = 0; iPass < 4; ++iPass)
    {
        // Above 0x7FFFFFFF vertices, the doubled room below would no longer fit in 32 bits.
        if (uiInCount > 0x7FFFFFFFu)
        {
            return nullptr;
        }
        const Qe_UInt uiRoom = 2 * uiInCount;
        // Even passes write buffer 1 and odd passes buffer 2. The fourth pass therefore leaves its
        // result in buffer 2, while its input, the third pass's output, stays in buffer 1.
        pkOut = (iPass % 2 == 0) ? Vrel_PolyGetClippedBuffer1(uiRoom) : Vrel_PolyGetClippedBuffer2(uiRoom);
        if (pkOut == nullptr)
        {
            uiNewCount = 0;
            return nullptr;
        }
        const Qe_UInt uiOutCount =
            ClipPass(pubIn, uiInCount, uiInPitch, pkOut, aeBorder[iPass], avBound[iPass]);
        // An empty pass means the polygon lies wholly beyond one border; the last pass falls
        // through to the vertex count test instead.
        if (uiOutCount == 0 && iPass < 3)
        {
            return nullptr;
        }
        // Later passes read the packed scratch output, so the pitch becomes one coordinate pair.
        pubIn = reinterpret_cast<const Qe_UByte*>(pkOut);
        uiInPitch = sizeof(Vrel_Coord2D);
        uiInCount = uiOutCount;
    }

    uiNewCount = uiInCount;
    if (uiNewCount <= 2)
    {
        uiNewCount = 0;
        return nullptr;
    }
    // Intersection arithmetic can leave a vertex a rounding step past a bound, and clamping pins
    // every vertex inside the polygon region.
    for (Qe_UInt i = 0; i < uiNewCount; ++i)
    {
        pkOut[i].x = Clamp(pkOut[i].x, m_vXMin, m_vXMax);
        pkOut[i].y = Clamp(pkOut[i].y, m_vYMin, m_vYMax);
    }
    return pkOut;
}

Qe_UInt Vrel_Clipper::ZClip(Vrel_Vector3& kVec1, Vrel_Vector3& kVec2, float& vStart, float& vEnd)
{
    const float vNear = m_vRangeMin;
    const float vFar = m_vRangeMax;
    // Both ends beyond the same plane means nothing is visible; because the comparisons are
    // strict, a point exactly at near or far counts as inside.
    if ((kVec1.z > vFar && kVec2.z > vFar) || (kVec1.z < vNear && kVec2.z < vNear))
    {
        return 0;
    }

    // kD is taken before the start moves, so the cut at the end still uses the original direction.
    const Vrel_Vector3 kD = kVec2 - kVec1;
    Qe_UInt uiResult = 1;
    bool bStartAtNear = false;
    bool bStartAtFar = false;
    if (kVec1.z < vNear || kVec1.z > vFar)
    {
        bStartAtNear = kVec1.z < vNear;
        bStartAtFar = !bStartAtNear;
        const float vPlane = bStartAtNear ? vNear : vFar;
        // A start outside that was not rejected means the end's z differs, so kD.z is nonzero.
        // Example: z from 0 to 10 with range 2 to 8 gives t = 2 / 10 = 0.2, so the start moves to
        // z 2 and vStart is 0.2.
        const float t = (vPlane - kVec1.z) / kD.z;
        kVec1.x += t * kD.x;
        kVec1.y += t * kD.y;
        kVec1.z = vPlane;
        vStart = t;
        uiResult = 3;
    }

    if (kVec2.z < vNear || kVec2.z > vFar)
    {
        const bool bEndAtNear = kVec2.z < vNear;
        if ((bEndAtNear && bStartAtNear) || (!bEndAtNear && bStartAtFar))
        {
            return 0;
        }
        const float vPlane = bEndAtNear ? vNear : vFar;
        // t is measured back from the end, so it is negative and vEnd = -t is the fraction cut off
        // there. Continuing the example: (8 - 10) / 10 = -0.2, the end moves to z 8, vEnd is 0.2
        // and the result is 3.
        const float t = (vPlane - kVec2.z) / kD.z;
        kVec2.x += t * kD.x;
        kVec2.y += t * kD.y;
        kVec2.z = vPlane;
        vEnd = -t;
        uiResult |= 2;
    }
    return uiResult;
}

Qe_UInt Vrel_Clipper::ZClipLine(Vrel_Vector3& kVec1, Vrel_Vector3& kVec2)
{
    // ZClip writes only the fraction of an end it moves, so both fractions start at 0.
    float vStart = 0.0f;
    float vEnd = 0.0f;
    return ZClip(kVec1, kVec2, vStart, vEnd);
}

Qe_UInt Vrel_Clipper::ZClipLinePara(Vrel_Vector3& kVec1, Vrel_Vector3& kVec2, float& vStart, float& vEnd)
{
    vStart = 0.0f;
    vEnd = 0.0f;
    return ZClip(kVec1, kVec2, vStart, vEnd);
}

namespace
{
// 1: at or before the near distance, 2: beyond the far distance, 0: inside.
inline Qe_UInt DepthCode(const Vrel_Vector3& kP, float vNear, float vFar)
{
    // The <= makes a vertex exactly at the near distance count as outside, unlike in ZClip.
    if (kP.z <= vNear)
    {
        return 1;
    }
    if (kP.z > vFar)
    {
        return 2;
    }
    return 0;
}

inline Vrel_Vector3 DepthIntersect(const Vrel_Vector3& kS, const Vrel_Vector3& kP, float vPlane)
{
    // Called only across a change of code, so the two z values differ and the division is defined.
    const float t = (vPlane - kS.z) / (kP.z - kS.z);
    return Vrel_Vector3(kS.x + t * (kP.x - kS.x), kS.y + t * (kP.y - kS.y), vPlane);
}
} // namespace

Qe_UInt Vrel_Clipper::ZClipPolyline(const Vrel_Vector3* pkSource, Vrel_Vector3* pkDest, Qe_UShort& usCount,
                                    bool bClosed)
{
    const Qe_UInt uiCount = usCount;
    const float vNear = m_vRangeMin;
    const float vFar = m_vRangeMax;
    Qe_UInt uiOut = 0;
    bool bCrossed = false;
    if (uiCount == 0)
    {
        usCount = 0;
        return 0;
    }

    Qe_UInt uiFirst = 0;
    // For a closed polyline the previous vertex starts as the last one, so the closing edge is
    // handled first. An open one emits its first vertex if that vertex is inside, then walks its
    // edges from the second vertex.
    const Vrel_Vector3* pkS = &pkSource[uiCount - 1];
    if (!bClosed)
    {
        pkS = &pkSource[0];
        if (DepthCode(*pkS, vNear, vFar) == 0)
        {
            pkDest[uiOut++] = *pkS;
        }
        uiFirst = 1;
    }
    Qe_UInt uiSCode = DepthCode(*pkS, vNear, vFar);
    for (Qe_UInt i = uiFirst; i < uiCount; ++i)
    {
        const Vrel_Vector3* pkP = &pkSource[i];
        const Qe_UInt uiPCode = DepthCode(*pkP, vNear, vFar);
        if (uiPCode != uiSCode)
        {
            bCrossed = true;
            // Codes 1 and 2 together mean the edge passes through the whole range, so it is cut at
            // both planes, first at the one on S's side. Example: near 1, far 5, S at z 0 and P at
            // z 10 give points at t 0.1 (z 1) and t 0.5 (z 5).
            if ((uiSCode | uiPCode) == 3)
            {
                const float vFirst = (uiSCode == 1) ? vNear : vFar;
                const float vSecond = (uiSCode == 1) ? vFar : vNear;
                pkDest[uiOut++] = DepthIntersect(*pkS, *pkP, vFirst);
                pkDest[uiOut++] = DepthIntersect(*pkS, *pkP, vSecond);
            }
            else
            {
                const float vPlane = ((uiSCode | uiPCode) == 1) ? vNear : vFar;
                pkDest[uiOut++] = DepthIntersect(*pkS, *pkP, vPlane);
            }
        }
        // Each edge adds at most two vertices (two cuts with P outside, or one cut plus P), which
        // is why pkDest needs room for twice usCount.
        if (uiPCode == 0)
        {
            pkDest[uiOut++] = *pkP;
        }
        pkS = pkP;
        uiSCode = uiPCode;
    }

    usCount = static_cast<Qe_UShort>(uiOut);
    if (uiOut == 0)
    {
        return 0;
    }
    // Any change of code counts as a cut. A polyline wholly inside returns 1 with its vertices
    // copied, and one wholly beyond a single plane returns 0.
    return bCrossed ? 3 : 1;
}
