// The pattern parameters of one patterned line, carried from the line entry through the wide-line set-up
// to the patterned raster loops and span writers.
#ifndef VREL_SPANDRAW_H
#define VREL_SPANDRAW_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Pattern.h"
#include "renderer/Vrel_Vector2.h"

struct Vrel_Line_patternStyle
{
    // Binds the pattern's anchor; every other field is filled by the code that draws a patterned line.
    explicit Vrel_Line_patternStyle(const Vrel_Vector2& kA) : kStart(kA) {}

    Vrel_Pattern* pkPattern;
    const Vrel_Color* aclColorBase; // forward table; the reversed one follows it
    const Vrel_Color* aclColors;    // table in use for this line (forward, or reversed when bFlip)
    Qe_Fixed fxTex;                 // phase at distance 0 of the line as drawn
    Qe_Fixed fxTexInc;              // phase step from one pixel of a span to the next
    Qe_Fixed fxTexMul;              // phase per pixel of distance along the line (one period is 1.0)
    Qe_Fixed fxTexOffset;           // phase at kStart, the fraction of one period only
    Qe_Bool bFlip;                  // drawn from the end point towards the start point
    const Vrel_Vector2& kStart;     // anchor: the start point as the caller gave it
};

#endif // VREL_SPANDRAW_H
