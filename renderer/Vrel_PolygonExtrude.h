// Free functions on polygon vertex lists: the orientation test (back-face culling and the extrusion), a
// point-in-polygon test, and the extrusion that moves every vertex one unit outward so that a filled shape
// covers the pixels its outline would touch.
//
// Orientation is reckoned with y pointing up: a polygon whose signed area is negative there (clockwise
// with y up, counter-clockwise on the y-down screen) counts as clockwise, here and for the flags
// POLY_HINT_CW and POLY_HINT_CCW.
#ifndef VREL_POLYGONEXTRUDE_H
#define VREL_POLYGONEXTRUDE_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Vector2.h"
#include "renderer/Vrel_Vector3.h"

// True for a negative signed area of the vertices truncated toward zero to integers; false for fewer than
// three vertices. Only x and y of Vrel_Vector3 vertices are read.
bool Vrel_Orientation2D_Polygon(Qe_UInt uiCount, const Vrel_Vector2* akVertices);
bool Vrel_Orientation2D_Polygon(Qe_UInt uiCount, const Vrel_Vector3* akVertices);

// Winding-number test: true when the polygon winds around the point (either way).
bool Vrel_PointIn2D_Polygon(Qe_UInt uiCount, const Vrel_Vector2* akVertices, const Vrel_Vector2& kPoint);
bool Vrel_PointIn2D_Polygon(Qe_UInt uiCount, const Vrel_Vector3* akVertices, const Vrel_Vector2& kPoint);

// Moves each of the uiNb vertices (float pairs uiPitch bytes apart, pitch 8 or 12) one unit outward along
// the bisector of the normals of its two edges, in place. POLY_HINT_CW or POLY_HINT_CCW in ulFlags give the
// orientation; without them it is computed.
void Vrel_Extrude_Polygon(Qe_UByte* pubValue, Qe_UInt uiPitch, Qe_UInt uiNb, Qe_UInt ulFlags);

#endif // VREL_POLYGONEXTRUDE_H
