#include "renderer/Vrel_PolygonExtrude.h"

#include "renderer/Vrel_Bitmap.h"

#include <cstring>

namespace
{
// Truncation toward zero to a 32-bit integer; values beyond the range saturate and NaN gives 0, so that
// no coordinate makes the conversion undefined.
inline Qe_Int TruncateToInt(float v)
{
    if (!(v == v))
    {
        return 0;
    }
    if (v >= 2147483647.0f)
    {
        return 0x7FFFFFFF;
    }
    if (v <= -2147483648.0f)
    {
        return static_cast<Qe_Int>(0x80000000u);
    }
    return static_cast<Qe_Int>(v);
}

// Twice the signed area (y up) in 32-bit integers that wrap like the machine's registers.
template <class TVertex>
bool Orientation(Qe_UInt uiCount, const TVertex* akVertices)
{
    if (uiCount < 3)
    {
        return false;
    }
    Qe_UInt uiSum = 0;
    for (Qe_UInt j = 0; j < uiCount; ++j)
    {
        const TVertex& kCur = akVertices[j];
        const TVertex& kNext = akVertices[(j + 1) % uiCount];
        const TVertex& kPrev = akVertices[(j + uiCount - 1) % uiCount];
        const Qe_UInt uiX = static_cast<Qe_UInt>(TruncateToInt(kCur.x));
        const Qe_UInt uiDy =
            static_cast<Qe_UInt>(TruncateToInt(kNext.y)) - static_cast<Qe_UInt>(TruncateToInt(kPrev.y));
        uiSum += uiX * uiDy;
    }
    return (uiSum & 0x80000000u) != 0;
}

template <class TVertex>
bool PointIn(Qe_UInt uiCount, const TVertex* akVertices, const Vrel_Vector2& kPoint)
{
    const float vScale = 1.0f / 256.0f;
    Qe_Int iWinding = 0;
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        const TVertex& kA = akVertices[(i + uiCount - 1) % uiCount];
        const TVertex& kB = akVertices[i];
        const float vSide = ((kB.x - kA.x) * vScale) * ((kPoint.y - kA.y) * vScale) -
                            ((kB.y - kA.y) * vScale) * ((kPoint.x - kA.x) * vScale);
        if (kA.y <= kPoint.y)
        {
            if (kB.y > kPoint.y && vSide > 0.0f)
            {
                ++iWinding;
            }
        }
        else if (kB.y <= kPoint.y && vSide < 0.0f)
        {
            --iWinding;
        }
    }
    return iWinding != 0;
}

inline Vrel_Vector2 ReadXY(const Qe_UByte* pubVertex)
{
    float afXY[2];
    std::memcpy(afXY, pubVertex, sizeof(afXY));
    return Vrel_Vector2(afXY[0], afXY[1]);
}

inline void WriteXY(Qe_UByte* pubVertex, const Vrel_Vector2& kP)
{
    const float afXY[2] = {kP.x, kP.y};
    std::memcpy(pubVertex, afXY, sizeof(afXY));
}

// The normal (dy, -dx) of the unit vector along kEdge.
inline Vrel_Vector2 EdgeNormal(const Vrel_Vector2& kEdge)
{
    const Vrel_Vector2 kUnit = kEdge.Unitize(1e-6f);
    return Vrel_Vector2(kUnit.y, -kUnit.x);
}

} // namespace

bool Vrel_Orientation2D_Polygon(Qe_UInt uiCount, const Vrel_Vector2* akVertices)
{
    return Orientation(uiCount, akVertices);
}

bool Vrel_Orientation2D_Polygon(Qe_UInt uiCount, const Vrel_Vector3* akVertices)
{
    return Orientation(uiCount, akVertices);
}

bool Vrel_PointIn2D_Polygon(Qe_UInt uiCount, const Vrel_Vector2* akVertices, const Vrel_Vector2& kPoint)
{
    return PointIn(uiCount, akVertices, kPoint);
}

bool Vrel_PointIn2D_Polygon(Qe_UInt uiCount, const Vrel_Vector3* akVertices, const Vrel_Vector2& kPoint)
{
    return PointIn(uiCount, akVertices, kPoint);
}

void Vrel_Extrude_Polygon(Qe_UByte* pubValue, Qe_UInt uiPitch, Qe_UInt uiNb, Qe_UInt ulFlags)
{
    if (uiNb == 0)
    {
        return;
    }
    const Qe_UInt uiHints = Vrel_Bitmap::POLY_HINT_CW | Vrel_Bitmap::POLY_HINT_CCW;
    bool bClockwise;
    if ((ulFlags & uiHints) != 0)
    {
        bClockwise = (ulFlags & Vrel_Bitmap::POLY_HINT_CW) != 0;
    }
    else if (uiPitch == sizeof(Vrel_Vector3))
    {
        bClockwise = Orientation(uiNb, reinterpret_cast<const Vrel_Vector3*>(pubValue));
    }
    else
    {
        bClockwise = Orientation(uiNb, reinterpret_cast<const Vrel_Vector2*>(pubValue));
    }
    const float vSign = bClockwise ? -1.0f : 1.0f;

    // Vertex i moves once vertex i + 1 has been read, along the bisector of the normals of its incoming
    // (N) and outgoing (R) edges. The last vertex moves first, along the normal of its outgoing edge only.
    Qe_UByte* pubPrev = pubValue + static_cast<size_t>(uiNb - 1) * uiPitch;
    Vrel_Vector2 kN = EdgeNormal(ReadXY(pubValue) - ReadXY(pubPrev));
    for (Qe_UInt i = 0; i < uiNb; ++i)
    {
        Qe_UByte* pubCur = pubValue + static_cast<size_t>(i) * uiPitch;
        const Vrel_Vector2 kPrev = ReadXY(pubPrev);
        const Vrel_Vector2 kR = EdgeNormal(ReadXY(pubCur) - kPrev);
        WriteXY(pubPrev, kPrev + (kN + kR).Unitize(1e-6f) * vSign);
        kN = kR;
        pubPrev = pubCur;
    }
}
