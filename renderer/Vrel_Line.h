// Line and dot family: the entry that chooses thin or wide drawing, and round dots, for every drawable
// pixel format; plus the lookup tables of the anti-aliased lines.
//
// The drawing operations do not draw yet; the tables are complete.
#ifndef VREL_LINE_H
#define VREL_LINE_H

#include "Qe_Types.h"
#include "Vrel_Bitmap.h"
#include "Vrel_Vector2.h"

// 255 * exp(-(i / 32)^2), truncated: the profile of high-quality anti-aliased lines.
extern Qe_UByte g_Vrel_ubFilter[65];
// round(255 * (i / 255)^(1 / gamma)), limited to 0..255.
extern Qe_UByte g_Vrel_ubGammaRamp[256];

// Fill the tables; called once by the first Vrel::Init (the gamma ramp with 2.2).
void Vrel_InitLineFilter();
void Vrel_InitGammaRamp(float vGamma);

// Instantiated per drawable format with its pixel type, offset type, pixel-access policy and whether
// anti-aliased pixels blend with the colour's own alpha as well.
template <class TPixel, class TOffset, class TAccess, bool tpl_bMustBlendAA>
class Vrel_Linedraw
{
public:
    // A line from kStart to kEnd in a pixel colour of the target's format, tapered when the widths differ.
    static void DrawLine(Vrel_Bitmap* /*pkBitmap*/, const Vrel_Vector2& /*kStart*/,
                         const Vrel_Vector2& /*kEnd*/, Vrel_Color /*kColor*/, Qe_UInt /*ulFlags*/,
                         float /*vStartWidth*/, float /*vEndWidth*/)
    {
    }
    // A filled round dot.
    static void DrawDot(Vrel_Bitmap* /*pkBitmap*/, float /*vCenterX*/, float /*vCenterY*/, float /*vRadius*/,
                        Vrel_Color /*kColor*/, Qe_UInt /*uiFlags*/)
    {
    }
};

#endif // VREL_LINE_H
