// Anti-aliased polygon fill: edges blended by their coverage of 30 sub-samples per pixel.
//
// The fill does not draw yet.
#ifndef VREL_POLYFILLAA_H
#define VREL_POLYFILLAA_H

#include "Qe_Types.h"
#include "Vrel_Bitmap.h"

// P1 is the pixel type, P2 the pixel address, A1 the pixel access of the target; tpl_bMustBlendAA is set
// for the formats whose colour carries its own alpha.
template <class P1, class P2, class A1, bool tpl_bMustBlendAA>
class Vrel_Polydraw_AA
{
public:
    static void Polygon(Vrel_Bitmap* /*pkBitmap*/, const void* /*pvValues*/, Qe_UInt /*uiNb*/,
                        Qe_UInt /*uiPitch*/, P1 /*pxColor*/, Qe_UByte /*ubAlpha*/)
    {
    }
};

#endif // VREL_POLYFILLAA_H
