// Set-up shared by every rotated blit: the source rectangle, scaled and turned about its rotation point,
// becomes a quadrilateral in the target, described by short lists of left and right edges that are
// already clipped to the target's clip rows. Positions and steps are 16.16 fixed point.
#ifndef VREL_ROTBLITPARAM_H
#define VREL_ROTBLITPARAM_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"

// One edge of the figure's left side, in force from row y1 until the next record of its list begins
// (the last one until the end of the walk).
struct Vrel_RotBlitEdgeLeft
{
    Qe_Int y1;   // first target row of the edge
    Qe_Fixed dx; // change of the edge's x per target row
    Qe_Fixed sx; // x of the edge on row y1
    Qe_Fixed v;  // source column position at that point
    Qe_Fixed u;  // source row position at that point
    Qe_Fixed dv; // change of v per target row along the edge
    Qe_Fixed du; // change of u per target row along the edge
};

// One edge of the right side; a row's source positions start at its left end, so the right side carries
// none.
struct Vrel_RotBlitEdgeRight
{
    Qe_Int y1;
    Qe_Fixed dx;
    Qe_Fixed sx;
};

class Vrel_RotBlitParam
{
public:
    // Turns the source rectangle (uiWidth x uiHeight at uiSrcX, uiSrcY), scaled by vStretchX and vStretchY,
    // by vAngle radians (clockwise on the target, whose y axis points down) about the point at the
    // fractions vRotPosX, vRotPosY of the rectangle, and places that point on (vDstX, vDstY).
    //
    // Results: at most two edge records per side, the row below the last row to draw (iEy) and the change
    // of the source position per target pixel to the right (fixAU for rows, fixAV for columns). Row
    // records are clipped to the target's clip rows; columns are left to the walk. With BLIT_BILINEAR
    // the far sides of the figure map onto the last source column and row, so that every 2 x 2 block
    // lies inside the rectangle.
    //
    // False, with the results meaningless, when there is nothing to draw: a scale factor below 656/65536,
    // a figure wholly above or below the clip rows, or no edge left on either side. Refused before any
    // arithmetic: a rectangle of width or height 0; a size, coordinate, scale factor or rotation point of
    // 32767 pixels or more in magnitude (or not a number), including the scaled size and the corners of
    // the figure, since their 16.16 forms would not fit 32 bits.
    static bool RotBlitCalc(const Vrel_Bitmap* pkDst, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                            Qe_UInt uiSrcY, Qe_Value vDstX, Qe_Value vDstY, Qe_Value vAngle, Qe_Flag ulFlags,
                            Qe_Value vStretchX, Qe_Value vStretchY, Qe_Value vRotPosX, Qe_Value vRotPosY,
                            Vrel_RotBlitEdgeLeft* pEdgesLeft, Vrel_RotBlitEdgeRight* pEdgesRight,
                            Qe_Int& iEdgeCntLeft, Qe_Int& iEdgeCntRight, Qe_Int& iEy, Qe_Fixed& fixAU,
                            Qe_Fixed& fixAV);

    // The flags a blit of a uiWidth x uiHeight rectangle samples with: a rectangle narrower or lower than
    // two texels has no 2 x 2 block, so BLIT_BILINEAR is cleared for it and it samples nearest.
    static Qe_Flag SamplingFlags(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Flag ulFlags)
    {
        return (uiWidth < 2 || uiHeight < 2) ? (ulFlags & ~Qe_Flag(Vrel_Bitmap::BLIT_BILINEAR)) : ulFlags;
    }
};

#endif // VREL_ROTBLITPARAM_H
