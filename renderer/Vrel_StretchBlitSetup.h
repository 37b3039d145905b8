// Set-up of the scaled blits: the source and target rectangles and the source step per target pixel in
// 16.16 fixed point, with the target rectangle clipped to the target's clip rectangle.
#ifndef VREL_STRETCHBLITSETUP_H
#define VREL_STRETCHBLITSETUP_H

#include "Qe_Types.h"
#include "Vrel_Bitmap.h"

class Vrel_StretchSetup
{
public:
    // Steps: nearest sampling steps by source size / target size, starting at the remainder; BLIT_BILINEAR
    // spreads the samples so that every 2 x 2 block lies inside the source rectangle (shrinking starts at
    // 1 - target / source and ends as far from the last texel, enlarging or equal sizes step by
    // (source - 1) / (target - 1) less 1/65536; a target of one pixel steps by 0).
    //
    // False, with the results meaningless, when there is nothing to draw: a source rectangle of width or
    // height 0 or not wholly inside the source (or, when given, the alpha) bitmap, a target rectangle of
    // width or height 0 or wholly outside the target's clip rectangle, or a size or coordinate of 32767
    // pixels or more (its 16.16 form would not fit 32 bits). Otherwise the target rectangle is clipped,
    // the source start moved along by the skipped pixels, and iWidth x iHeight pixels remain to draw.
    static bool CalcParams(const Vrel_Bitmap* pkSrc, const Vrel_Bitmap* pkAlpha, const Vrel_Bitmap* pkDest,
                           Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Int iSrcX, Qe_Int iSrcY,
                           Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY,
                           Qe_Flag ulFlags, Qe_Fixed& src_left, Qe_Fixed& src_top, Qe_Fixed& src_right,
                           Qe_Fixed& src_bottom, Qe_Fixed& dst_left, Qe_Fixed& dst_top, Qe_Fixed& dst_right,
                           Qe_Fixed& dst_bottom, Qe_Fixed& dx, Qe_Fixed& dy, Qe_Int& iWidth, Qe_Int& iHeight);
};

#endif // VREL_STRETCHBLITSETUP_H
