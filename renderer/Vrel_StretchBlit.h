// Scaled blits (nearest or bilinear, colour key, global alpha, alpha bitmaps, one- and two-colour masks)
// for every pixel format, instantiated on the pixel-access policies.
//
// Nothing is drawn yet: the parameter set-up rejects every call.
#ifndef VREL_STRETCHBLIT_H
#define VREL_STRETCHBLIT_H

#include "Qe_Types.h"
#include "Vrel_Bitmap.h"

class Vrel_StretchBlitParam
{
public:
    // Source and target rectangles and the source step per target pixel, in 16.16 fixed point, with the
    // target rectangle clipped to the target's clip rectangle; the whole-pixel width and height to draw.
    // False when nothing is to be drawn.
    static bool CalcParams(const Vrel_Bitmap* /*pkSource*/, const Vrel_Bitmap* /*pkAlpha*/,
                           const Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiSrcWidth*/, Qe_UInt /*uiSrcHeight*/,
                           Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/, Qe_UInt /*uiDstWidth*/,
                           Qe_UInt /*uiDstHeight*/, Qe_Int /*iDstX*/, Qe_Int /*iDstY*/, Qe_UInt /*ulFlags*/,
                           Qe_Fixed& /*rfxSrcLeft*/, Qe_Fixed& /*rfxSrcTop*/, Qe_Fixed& /*rfxSrcRight*/,
                           Qe_Fixed& /*rfxSrcBottom*/, Qe_Fixed& /*rfxDstLeft*/, Qe_Fixed& /*rfxDstTop*/,
                           Qe_Fixed& /*rfxDstRight*/, Qe_Fixed& /*rfxDstBottom*/, Qe_Fixed& /*rfxStepX*/,
                           Qe_Fixed& /*rfxStepY*/, Qe_Int& /*riWidth*/, Qe_Int& /*riHeight*/)
    {
        return false;
    }
};

// Source (P1, O1, A1) into target (P2, O2, A2).
template <class P1, class O1, class A1, class P2, class O2, class A2>
class Vrel_StretchBlit
{
public:
    // Same-format copy, texels used as they are.
    template <bool tpl_bColorKey>
    static void StretchBlit_Int(Vrel_Bitmap* /*pkSource*/, Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiSrcWidth*/,
                                Qe_UInt /*uiSrcHeight*/, Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/,
                                Qe_UInt /*uiDstWidth*/, Qe_UInt /*uiDstHeight*/, Qe_Int /*iDstX*/,
                                Qe_Int /*iDstY*/, Qe_UInt /*ulFlags*/, Qe_UByte /*ubAlpha*/,
                                Vrel_Color /*cColorKey*/)
    {
    }
    // Converting copy.
    template <bool tpl_bColorKey>
    static void StretchBlit_RGB(Vrel_Bitmap* /*pkSource*/, Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiSrcWidth*/,
                                Qe_UInt /*uiSrcHeight*/, Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/,
                                Qe_UInt /*uiDstWidth*/, Qe_UInt /*uiDstHeight*/, Qe_Int /*iDstX*/,
                                Qe_Int /*iDstY*/, Qe_UInt /*ulFlags*/, Qe_UByte /*ubAlpha*/,
                                Vrel_Color /*cColorKey*/)
    {
    }
    // The mask's coverage times the global alpha mixes the colour into the target.
    static void StretchBlit_IntCol(Vrel_Bitmap* /*pkMask*/, Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiSrcWidth*/,
                                   Qe_UInt /*uiSrcHeight*/, Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/,
                                   Qe_UInt /*uiDstWidth*/, Qe_UInt /*uiDstHeight*/, Qe_Int /*iDstX*/,
                                   Qe_Int /*iDstY*/, Vrel_ColorARGB32 /*cCol*/, Qe_UInt /*ulFlags*/,
                                   Qe_UByte /*ubAlpha*/)
    {
    }
    // The mask's two-colour codes choose between and interpolate the two colours.
    static void StretchBlit_Int2Col(Vrel_Bitmap* /*pkMask*/, Vrel_Bitmap* /*pkTarget*/,
                                    Qe_UInt /*uiSrcWidth*/, Qe_UInt /*uiSrcHeight*/, Qe_UInt /*uiSrcX*/,
                                    Qe_UInt /*uiSrcY*/, Qe_UInt /*uiDstWidth*/, Qe_UInt /*uiDstHeight*/,
                                    Qe_Int /*iDstX*/, Qe_Int /*iDstY*/, Vrel_ColorARGB32 /*cCol1*/,
                                    Vrel_ColorARGB32 /*cCol2*/, Qe_UInt /*ulFlags*/, Qe_UByte /*ubAlpha*/)
    {
    }
};

// Source (P1, O1, A1) into target (P2, O2, A2) through an alpha bitmap (P3, O3, A3).
template <class P1, class O1, class A1, class P2, class O2, class A2, class P3, class O3, class A3>
class Vrel_StretchBlitAlpha
{
public:
    static void StretchBlit_IntAlpha(Vrel_Bitmap* /*pkSource*/, Vrel_Bitmap* /*pkAlpha*/,
                                     Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiSrcWidth*/,
                                     Qe_UInt /*uiSrcHeight*/, Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/,
                                     Qe_UInt /*uiDstWidth*/, Qe_UInt /*uiDstHeight*/, Qe_Int /*iDstX*/,
                                     Qe_Int /*iDstY*/, Qe_UInt /*ulFlags*/, Qe_UByte /*ubAlpha*/)
    {
    }
    static void StretchBlit_RGBAlpha(Vrel_Bitmap* /*pkSource*/, Vrel_Bitmap* /*pkAlpha*/,
                                     Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiSrcWidth*/,
                                     Qe_UInt /*uiSrcHeight*/, Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/,
                                     Qe_UInt /*uiDstWidth*/, Qe_UInt /*uiDstHeight*/, Qe_Int /*iDstX*/,
                                     Qe_Int /*iDstY*/, Qe_UInt /*ulFlags*/, Qe_UByte /*ubAlpha*/)
    {
    }
};

#endif // VREL_STRETCHBLIT_H
