// Bitmap planes: off-screen drawing targets of the graphics wrapper, shown in perspective.
//
// For now this holds only the ID type by which planes are named; the planes themselves come with the
// graphics wrapper's plane table.
#ifndef GUIBITMAPPLANE_H
#define GUIBITMAPPLANE_H

#include "Qe_Types.h"

// The ID of a bitmap plane in the graphics wrapper's plane table: table index + 1. 0 stands for the
// screen and, where a plane is asked for, for a 1 by 1 dummy plane.
typedef Qe_UInt GUIBitmapPlaneID_t;

#endif // GUIBITMAPPLANE_H
