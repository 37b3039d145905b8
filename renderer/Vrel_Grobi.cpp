/*
 * Builds point lists for 2D outlines (elliptic arcs, pies, chords, ring segments, boxes,
 * triangles) and for the six faces of a 3D box, writing them into primitives' coordinate buffers.
 * Each 2D builder first gets a primitive sized to its point count through PrepareFrame, either the
 * caller's resized or a new one. It then writes its points in order through a CoordWriter, which
 * locks the buffer for its lifetime and unlocks it when it leaves scope. Arc points come from
 * FrameOf, which turns the rectangle into centre and half sizes, and ArcPoint, which places one
 * angle on the ellipse. Point counts are capped so they fit the 16-bit vertex count.
 */
#include "renderer/Vrel_Grobi.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_Screen.h"

#include <cmath>
#include <cstring>

namespace
{
// Degrees to radians, applied to the arc angles and to the rotation.
const float cvDegToRad = 0.017453292f;
// The largest count a Qe_UShort holds; PrepareFrame narrows counts to that type, so each arc
// builder keeps its total at or below this.
const Qe_UInt cuiMaxVertices = 0xFFFF;

// Writes x and y into consecutive coordinate records of a locked primitive, never past its count.
class CoordWriter
{
public:
    // m_uiLeft starts at the buffer's record count, so Put never writes more records than the
    // primitive holds.
    explicit CoordWriter(Vrel_Primitive* pkPrimitive)
        : m_pkPrimitive(pkPrimitive), m_pubNext(nullptr),
          m_uiPitch(pkPrimitive->GetPitch(Vrel_Primitive::BT_COORD)),
          m_uiLeft(pkPrimitive->GetCount(Vrel_Primitive::BT_COORD))
    {
        m_pubNext =
            static_cast<Qe_UByte*>(pkPrimitive->Lock(Vrel_Primitive::BT_COORD, Vrel_Primitive::LF_READWRITE));
        // Without a mapped buffer, or with records too narrow for two floats, the writer is
        // disabled: every Put returns at once.
        if (m_pubNext == nullptr || m_uiPitch < 8)
        {
            m_uiLeft = 0;
        }
    }
    // Unlocks in every case when the writer leaves scope, which is why the builders either close a
    // block around their writes or let the writer end with the function.
    ~CoordWriter() { m_pkPrimitive->Unlock(Vrel_Primitive::BT_COORD); }

    void Put(float x, float y)
    {
        if (m_uiLeft == 0)
        {
            return;
        }
        const float afXY[2] = {x, y};
        // Copied byte-wise, so the record start needs no float alignment; a record's bytes past
        // the copied floats are left untouched.
        std::memcpy(m_pubNext, afXY, sizeof(afXY));
        m_pubNext += m_uiPitch;
        --m_uiLeft;
    }
    void Put(const Vrel_Vector3& kP)
    {
        // A 3D point needs 12 bytes; on narrower records it is dropped without using up a record.
        if (m_uiLeft == 0 || m_uiPitch < 12)
        {
            return;
        }
        const float afXYZ[3] = {kP.x, kP.y, kP.z};
        std::memcpy(m_pubNext, afXYZ, sizeof(afXYZ));
        m_pubNext += m_uiPitch;
        --m_uiLeft;
    }

private:
    Vrel_Primitive* m_pkPrimitive;
    Qe_UByte* m_pubNext;
    Qe_UInt m_uiPitch;
    Qe_UInt m_uiLeft;
};

// The primitive to fill with uiCount vertices: the caller's, resized, or a new 2D one.
Vrel_Primitive* PrepareFrame(Vrel_Screen* pScreen, Qe_UInt uiCount, Vrel_Primitive* pkExistingPrimitive)
{
    if (pkExistingPrimitive != nullptr)
    {
        // The caller's primitive is reused: its coordinate buffer is resized to uiCount narrowed
        // to 16 bits, which the callers' caps keep exact.
        pkExistingPrimitive->ResizeCoordBuffer(static_cast<Qe_UShort>(uiCount));
        return pkExistingPrimitive;
    }
    // A new primitive gets the 2D layout; a null result makes the builder return null.
    return pScreen->CreatePrimitive(Vrel_Primitive::CLF_XY, static_cast<Qe_UShort>(uiCount), 0);
}

// Centre and half sizes of the ellipse inscribed in the rectangle.
struct EllipseFrame
{
    float cx;
    float cy;
    float a;
    float b;
};

EllipseFrame FrameOf(const Vrel_GROBI_RECT& rsRect)
{
    EllipseFrame kFrame;
    // Example: x1 = 10, x2 = 2 give a = 4 and cx = 10 - 4 = 6, the midpoint whichever corner comes
    // first.
    kFrame.a = std::fabs(rsRect.x1 - rsRect.x2) / 2.0f;
    kFrame.b = std::fabs(rsRect.y1 - rsRect.y2) / 2.0f;
    kFrame.cx = (rsRect.x1 > rsRect.x2 ? rsRect.x1 : rsRect.x2) - kFrame.a;
    kFrame.cy = (rsRect.y1 > rsRect.y2 ? rsRect.y1 : rsRect.y2) - kFrame.b;
    return kFrame;
}

// The point at vDegrees on the ellipse with half sizes a and b about (cx, cy), turned by vRotation
// (radians); y grows downward, so the sine terms are subtracted.
void ArcPoint(float cx, float cy, float a, float b, float vDegrees, float vRotation, float& rx, float& ry)
{
    // Example without rotation: 90 degrees gives cos 0 and sin 1, so the point is (cx, cy - b),
    // the top of the ellipse on screen.
    const float t = vDegrees * cvDegToRad;
    const float vCos = std::cos(t);
    const float vSin = std::sin(t);
    if (vRotation == 0.0f)
    {
        rx = cx + a * vCos;
        ry = cy - b * vSin;
        return;
    }
    const float vCosR = std::cos(vRotation);
    const float vSinR = std::sin(vRotation);
    // The point (a cos t, b sin t) is turned by vRotation about the centre before the same y flip.
    rx = cx + a * vCos * vCosR + b * vSin * vSinR;
    ry = cy - (b * vSin * vCosR - a * vCos * vSinR);
}

// Angle i of an arc of n steps from s: exactly s for i = 0, so that n = 0 (no step) gives one point.
inline float StepAngle(float s, float vStep, Qe_UInt i)
{
    return i == 0 ? s : s + static_cast<float>(i) * vStep;
}
} // namespace

Vrel_Primitive* Vrel_Grobi::CreateEllipse(Vrel_Screen* pScreen, const Vrel_GROBI_RECT& rsArcRect,
                                          Qe_UInt fArcType, Qe_UShort usVertices, float vStartAngle,
                                          float vEndAngle, float vRotAngle,
                                          Vrel_Primitive* pkExistingPrimitive)
{
    const EllipseFrame kFrame = FrameOf(rsArcRect);
    // s is the smaller angle and d the non-negative span, so the arc always runs upward from s,
    // whichever angle comes first.
    const float s = vStartAngle < vEndAngle ? vStartAngle : vEndAngle;
    const float d = (vStartAngle < vEndAngle ? vEndAngle : vStartAngle) - s;
    // Example: 0 to 90 gives d = 90, a partial arc; 0 to 360 or 30 to 30 leave a remainder of 0, a
    // full turn, so neither pie nor chord closing is added.
    const bool bPartial = std::fmod(d, 360.0f) != 0.0f;
    const bool bPie = bPartial && fArcType == ARC_MIDPOINT_CLOSED;
    const bool bChord = bPartial && fArcType == ARC_ENDPOINT_CLOSED;

    // The vertex count must fit the primitive's 16-bit count: very large step counts are reduced.
    const Qe_UInt uiExtra = bPie ? 3 : (bChord ? 2 : 1);
    Qe_UInt n = usVertices;
    // Example: usVertices = 65535 for a pie gives n = 65532 and 65535 points in all.
    if (n + uiExtra > cuiMaxVertices)
    {
        n = cuiMaxVertices - uiExtra;
    }
    // n = 0 gives a step of 0 instead of a division by zero; the loop then writes the single point
    // at s.
    const float vStep = n != 0 ? d / static_cast<float>(n) : 0.0f;
    const float vRotation = vRotAngle * cvDegToRad;

    Vrel_Primitive* pkPrimitive = PrepareFrame(pScreen, n + uiExtra, pkExistingPrimitive);
    if (pkPrimitive == nullptr)
    {
        return nullptr;
    }
    {
        // The block ends the writer, and so unlocks the buffer, before the primitive is returned.
        CoordWriter kWriter(pkPrimitive);
        if (bPie)
        {
            kWriter.Put(kFrame.cx, kFrame.cy);
        }
        float x0 = 0.0f;
        float y0 = 0.0f;
        // i runs from 0 to n inclusive, so the last point lands on s + d; on a full turn it
        // repeats the first and closes the outline.
        for (Qe_UInt i = 0; i <= n; ++i)
        {
            float x = 0.0f;
            float y = 0.0f;
            ArcPoint(kFrame.cx, kFrame.cy, kFrame.a, kFrame.b, StepAngle(s, vStep, i), vRotation, x, y);
            // The first arc point is kept as the chord's closing point.
            if (i == 0)
            {
                x0 = x;
                y0 = y;
            }
            kWriter.Put(x, y);
        }
        if (bPie)
        {
            kWriter.Put(kFrame.cx, kFrame.cy);
        }
        else if (bChord)
        {
            kWriter.Put(x0, y0);
        }
    }
    return pkPrimitive;
}

// The arc type is not read: every ring outline is closed, whether the span is full or partial.
Vrel_Primitive* Vrel_Grobi::CreateRing(Vrel_Screen* pScreen, const Vrel_GROBI_RECT& rsArcRect, Qe_UInt,
                                       Qe_UShort usVertices, float vRingWidth, float vStartAngle,
                                       float vEndAngle, float vRotAngle, Vrel_Primitive* pkExistingPrimitive)
{
    const EllipseFrame kFrame = FrameOf(rsArcRect);
    // Both axes shrink by the same width. Example: a = 50, b = 30 and width 10 give inner half
    // sizes 40 and 20.
    const float vInnerA = kFrame.a - vRingWidth;
    const float vInnerB = kFrame.b - vRingWidth;
    const float s = vStartAngle < vEndAngle ? vStartAngle : vEndAngle;
    const float d = (vStartAngle < vEndAngle ? vEndAngle : vStartAngle) - s;

    Qe_UInt n = usVertices;
    // Example: usVertices = 65535 gives n = (65535 - 3) / 2 = 32766 and exactly 65535 points.
    if (2 * n + 3 > cuiMaxVertices)
    {
        n = (cuiMaxVertices - 3) / 2;
    }
    const float vStep = n != 0 ? d / static_cast<float>(n) : 0.0f;
    const float vRotation = vRotAngle * cvDegToRad;

    Vrel_Primitive* pkPrimitive = PrepareFrame(pScreen, 2 * n + 3, pkExistingPrimitive);
    if (pkPrimitive == nullptr)
    {
        return nullptr;
    }
    {
        CoordWriter kWriter(pkPrimitive);
        float x0 = 0.0f;
        float y0 = 0.0f;
        for (Qe_UInt i = 0; i <= n; ++i)
        {
            float x = 0.0f;
            float y = 0.0f;
            ArcPoint(kFrame.cx, kFrame.cy, kFrame.a, kFrame.b, StepAngle(s, vStep, i), vRotation, x, y);
            if (i == 0)
            {
                x0 = x;
                y0 = y;
            }
            kWriter.Put(x, y);
        }
        for (Qe_UInt i = 0; i <= n; ++i)
        {
            float x = 0.0f;
            float y = 0.0f;
            // The inner arc starts at s + d and steps by -vStep back to s, so the outline turns at
            // the far end instead of crossing itself.
            ArcPoint(kFrame.cx, kFrame.cy, vInnerA, vInnerB, StepAngle(s + d, -vStep, i), vRotation, x, y);
            kWriter.Put(x, y);
        }
        // n + 1 outer points, n + 1 inner points and this one give the 2n + 3 passed to
        // PrepareFrame.
        kWriter.Put(x0, y0);
    }
    return pkPrimitive;
}

Vrel_Primitive* Vrel_Grobi::CreateBox(Vrel_Screen* pScreen, const Vrel_GROBI_RECT& rrsBoxRect,
                                      Vrel_Primitive* pkExistingPrimitive)
{
    // Four corners plus the first again, so drawn as lines the box is closed.
    Vrel_Primitive* pkPrimitive = PrepareFrame(pScreen, 5, pkExistingPrimitive);
    if (pkPrimitive == nullptr)
    {
        return nullptr;
    }
    // The writer ends with the function; its destructor unlocks the buffer after the return value
    // is taken.
    CoordWriter kWriter(pkPrimitive);
    kWriter.Put(rrsBoxRect.x1, rrsBoxRect.y1);
    kWriter.Put(rrsBoxRect.x2, rrsBoxRect.y1);
    kWriter.Put(rrsBoxRect.x2, rrsBoxRect.y2);
    kWriter.Put(rrsBoxRect.x1, rrsBoxRect.y2);
    kWriter.Put(rrsBoxRect.x1, rrsBoxRect.y1);
    return pkPrimitive;
}

Vrel_Primitive* Vrel_Grobi::CreateTriangle(Vrel_Screen* pScreen, const Vrel_GROBI_RECT& rsTriangleRect,
                                           Vrel_Primitive* pkExistingPrimitive)
{
    Vrel_Primitive* pkPrimitive = PrepareFrame(pScreen, 4, pkExistingPrimitive);
    if (pkPrimitive == nullptr)
    {
        return nullptr;
    }
    // Example: x1 = 0, x2 = 10 put the apex at x = 5; the same midpoint results with x1 and x2
    // swapped.
    const float vApexX = rsTriangleRect.x1 + (rsTriangleRect.x2 - rsTriangleRect.x1) * 0.5f;
    CoordWriter kWriter(pkPrimitive);
    kWriter.Put(vApexX, rsTriangleRect.y1);
    kWriter.Put(rsTriangleRect.x2, rsTriangleRect.y2);
    kWriter.Put(rsTriangleRect.x1, rsTriangleRect.y2);
    kWriter.Put(vApexX, rsTriangleRect.y1);
    return pkPrimitive;
}

Vrel_GROBI_FACE_BUFFER_3D* Vrel_Grobi::CreateCuboid(Vrel_Screen* pScreen, const Vrel_GROBI_RECT_3D& rsBoxRect)
{
    Vrel_GROBI_FACE_BUFFER_3D* pkFaces =
        static_cast<Vrel_GROBI_FACE_BUFFER_3D*>(Qe_Malloc(sizeof(Vrel_GROBI_FACE_BUFFER_3D)));
    if (pkFaces == nullptr)
    {
        return nullptr;
    }
    // Zeroed so the slots past the six faces, and the slot of any face that fails, stay null.
    std::memset(pkFaces, 0, sizeof(*pkFaces));
    pkFaces->uiNbOfFaces = 6;

    const float x1 = rsBoxRect.vecLeftUpperFrontPoint.x;
    const float y1 = rsBoxRect.vecLeftUpperFrontPoint.y;
    const float z1 = rsBoxRect.vecLeftUpperFrontPoint.z;
    const float x2 = rsBoxRect.vecRightBottomBackPoint.x;
    const float y2 = rsBoxRect.vecRightBottomBackPoint.y;
    const float z2 = rsBoxRect.vecRightBottomBackPoint.z;
    // Rows follow the header's order: the z1 and z2 planes, then x2 and x1, then y1 and y2, each
    // walked around its four corners.
    const Vrel_Vector3 akCorners[6][4] = {{Vrel_Vector3(x1, y1, z1), Vrel_Vector3(x2, y1, z1),
                                           Vrel_Vector3(x2, y2, z1), Vrel_Vector3(x1, y2, z1)},
                                          {Vrel_Vector3(x1, y1, z2), Vrel_Vector3(x2, y1, z2),
                                           Vrel_Vector3(x2, y2, z2), Vrel_Vector3(x1, y2, z2)},
                                          {Vrel_Vector3(x2, y1, z1), Vrel_Vector3(x2, y1, z2),
                                           Vrel_Vector3(x2, y2, z2), Vrel_Vector3(x2, y2, z1)},
                                          {Vrel_Vector3(x1, y1, z1), Vrel_Vector3(x1, y1, z2),
                                           Vrel_Vector3(x1, y2, z2), Vrel_Vector3(x1, y2, z1)},
                                          {Vrel_Vector3(x1, y1, z1), Vrel_Vector3(x2, y1, z1),
                                           Vrel_Vector3(x2, y1, z2), Vrel_Vector3(x1, y1, z2)},
                                          {Vrel_Vector3(x1, y2, z1), Vrel_Vector3(x2, y2, z1),
                                           Vrel_Vector3(x2, y2, z2), Vrel_Vector3(x1, y2, z2)}};
    for (Qe_UInt f = 0; f < 6; ++f)
    {
        // Each face is its own four-point primitive with the 3D layout, whose records must hold 12
        // bytes for the corners to be written.
        Vrel_Primitive* pkFace = pScreen->CreatePrimitive(Vrel_Primitive::CLF_XYZ, 4, 0);
        pkFaces->ppkFace[f] = pkFace;
        if (pkFace == nullptr)
        {
            // A failed face leaves its slot null and the others are still built, so the caller
            // must expect null faces among the six.
            continue;
        }
        CoordWriter kWriter(pkFace);
        for (const Vrel_Vector3& kCorner : akCorners[f])
        {
            kWriter.Put(kCorner);
        }
    }
    return pkFaces;
}
