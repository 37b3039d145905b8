// Builders of vertex outlines of simple shapes as primitives that the bitmap's primitive drawing draws as
// lines or fills: ellipses and elliptic arcs, ring segments, boxes and triangles in 2D (layout CLF_XY),
// and the six faces of a box in 3D (layout CLF_XYZ).
//
// Angles are in degrees; 0 points along +x and angles grow counter-clockwise on the screen (y grows
// downward). The caller owns every primitive returned and releases it with Release.
#ifndef VREL_GROBI_H
#define VREL_GROBI_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Vector3.h"

class Vrel_Primitive;
class Vrel_Screen;

// Two opposite corners of a bounding rectangle, in either order.
struct Vrel_GROBI_RECT
{
    float x1;
    float y1;
    float x2;
    float y2;
};

struct Vrel_GROBI_RECT_3D
{
    Vrel_Vector3 vecLeftUpperFrontPoint;
    Vrel_Vector3 vecRightBottomBackPoint;
};

struct Vrel_GROBI_FACE_BUFFER_3D
{
    Qe_UInt uiNbOfFaces;
    Vrel_Primitive* ppkFace[100];
};

class Vrel_Grobi
{
public:
    enum ARC_TYPE
    {
        ARC_OPEN = 0,
        ARC_MIDPOINT_CLOSED = 1, // a pie: closed through the centre
        ARC_ENDPOINT_CLOSED = 2  // a chord: closed by returning to the first arc point
    };

    // usVertices + 1 points along the elliptic arc from the smaller to the larger angle, turned by
    // vRotAngle; a partial pie starts and ends at the centre, a partial chord returns to its first point.
    // A difference of angles that is a multiple of 360 (0 included) is a full turn. With pkExistingPrimitive
    // that primitive is reused and returned.
    static Vrel_Primitive* CreateEllipse(Vrel_Screen* pScreen, const Vrel_GROBI_RECT& rsArcRect,
                                         Qe_UInt fArcType, Qe_UShort usVertices, float vStartAngle,
                                         float vEndAngle, float vRotAngle,
                                         Vrel_Primitive* pkExistingPrimitive);
    // A closed outline of 2 * usVertices + 3 points: the outer arc upward, the inner arc (radii less
    // vRingWidth) back down, and the first outer point again; filled, it is a ring segment.
    static Vrel_Primitive* CreateRing(Vrel_Screen* pScreen, const Vrel_GROBI_RECT& rsArcRect,
                                      Qe_UInt fArcType, Qe_UShort usVertices, float vRingWidth,
                                      float vStartAngle, float vEndAngle, float vRotAngle,
                                      Vrel_Primitive* pkExistingPrimitive);
    // The closed outline (x1, y1), (x2, y1), (x2, y2), (x1, y2), (x1, y1).
    static Vrel_Primitive* CreateBox(Vrel_Screen* pScreen, const Vrel_GROBI_RECT& rrsBoxRect,
                                     Vrel_Primitive* pkExistingPrimitive);
    // A triangle standing on the y2 edge with its apex at the middle of the y1 edge, closed.
    static Vrel_Primitive* CreateTriangle(Vrel_Screen* pScreen, const Vrel_GROBI_RECT& rsTriangleRect,
                                          Vrel_Primitive* pkExistingPrimitive);
    // Six quads: front, back, right, left, top, bottom. The buffer comes from Qe_Malloc; the caller
    // releases the six primitives and frees the buffer with Qe_Free.
    static Vrel_GROBI_FACE_BUFFER_3D* CreateCuboid(Vrel_Screen* pScreen, const Vrel_GROBI_RECT_3D& rsBoxRect);
};

#endif // VREL_GROBI_H
