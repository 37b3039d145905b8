// Rotated and scaled blits (nearest or bilinear, colour key, global alpha, alpha bitmaps, one- and two-colour
// masks) for every pixel format, instantiated on the pixel-access policies. They always clip against the
// target's clip rectangle.
//
// Nothing is drawn yet: the set-up rejects every call.
#ifndef VREL_ROTBLIT_H
#define VREL_ROTBLIT_H

#include "Qe_Types.h"
#include "Vrel_Bitmap.h"

// Left edge of the rotated rectangle from one row on: its x and texture position and their steps per row.
struct Vrel_RotBlitEdgeLeft
{
    Qe_Int iRow;
    Qe_Fixed fxX;
    Qe_Fixed fxXStep;
    Qe_Fixed fxU;
    Qe_Fixed fxV;
    Qe_Fixed fxUStep;
    Qe_Fixed fxVStep;
};

// Right edge from one row on: its x and its step per row.
struct Vrel_RotBlitEdgeRight
{
    Qe_Int iRow;
    Qe_Fixed fxX;
    Qe_Fixed fxXStep;
};

class Vrel_RotBlitParam
{
public:
    // Turns the scaled source rectangle about its rotation point, places that point on (vDstX, vDstY) and
    // fills the edge lists; false when nothing is to be drawn.
    static bool RotBlitCalc(Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiWidth*/, Qe_UInt /*uiHeight*/,
                            Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/, float /*vDstX*/, float /*vDstY*/,
                            float /*vAngle*/, Qe_UInt /*ulFlags*/, float /*vStretchX*/, float /*vStretchY*/,
                            float /*vRotPosX*/, float /*vRotPosY*/, Vrel_RotBlitEdgeLeft* /*pkLeft*/,
                            Vrel_RotBlitEdgeRight* /*pkRight*/, Qe_Int& /*riLeftCount*/,
                            Qe_Int& /*riRightCount*/, Qe_Int& /*riEndRow*/, Qe_Fixed& /*rfxU*/,
                            Qe_Fixed& /*rfxV*/)
    {
        return false;
    }
};

// Source or mask (P1, O1, A1) into target (P2, O2, A2).
template <class P1, class O1, class A1, class P2, class O2, class A2>
class Vrel_RotBlit
{
public:
    static void RotBlit_Int(Vrel_Bitmap* /*pkSource*/, Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiWidth*/,
                            Qe_UInt /*uiHeight*/, Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/, float /*vDstX*/,
                            float /*vDstY*/, float /*vAngle*/, Qe_UInt /*ulFlags*/, float /*vStretchX*/,
                            float /*vStretchY*/, float /*vRotPosX*/, float /*vRotPosY*/, Qe_UByte /*ubAlpha*/)
    {
    }
    static void RotBlit_Int_CK(Vrel_Bitmap* /*pkSource*/, Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiWidth*/,
                               Qe_UInt /*uiHeight*/, Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/, float /*vDstX*/,
                               float /*vDstY*/, float /*vAngle*/, Qe_UInt /*ulFlags*/, float /*vStretchX*/,
                               float /*vStretchY*/, float /*vRotPosX*/, float /*vRotPosY*/,
                               Qe_UByte /*ubAlpha*/, Vrel_Color /*cColorKey*/)
    {
    }
    static void RotBlit_RGB(Vrel_Bitmap* /*pkSource*/, Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiWidth*/,
                            Qe_UInt /*uiHeight*/, Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/, float /*vDstX*/,
                            float /*vDstY*/, float /*vAngle*/, Qe_UInt /*ulFlags*/, float /*vStretchX*/,
                            float /*vStretchY*/, float /*vRotPosX*/, float /*vRotPosY*/, Qe_UByte /*ubAlpha*/)
    {
    }
    static void RotBlit_IntCol(Vrel_Bitmap* /*pkMask*/, Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiWidth*/,
                               Qe_UInt /*uiHeight*/, Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/, float /*vDstX*/,
                               float /*vDstY*/, Vrel_ColorARGB32 /*cCol*/, float /*vAngle*/,
                               Qe_UInt /*ulFlags*/, float /*vStretchX*/, float /*vStretchY*/,
                               float /*vRotPosX*/, float /*vRotPosY*/, Qe_UByte /*ubAlpha*/)
    {
    }
    static void RotBlit_Int2Col(Vrel_Bitmap* /*pkMask*/, Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiWidth*/,
                                Qe_UInt /*uiHeight*/, Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/, float /*vDstX*/,
                                float /*vDstY*/, Vrel_ColorARGB32 /*cCol1*/, Vrel_ColorARGB32 /*cCol2*/,
                                float /*vAngle*/, Qe_UInt /*ulFlags*/, float /*vStretchX*/,
                                float /*vStretchY*/, float /*vRotPosX*/, float /*vRotPosY*/,
                                Qe_UByte /*ubAlpha*/)
    {
    }
};

// Source (P1, O1, A1) into target (P2, O2, A2), weighted by an alpha bitmap (P3, O3, A3).
template <class P1, class O1, class A1, class P2, class O2, class A2, class P3, class O3, class A3>
class Vrel_RotBlitAlpha
{
public:
    static void RotBlit_IntAlpha(Vrel_Bitmap* /*pkSource*/, Vrel_Bitmap* /*pkAlpha*/,
                                 Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiWidth*/, Qe_UInt /*uiHeight*/,
                                 Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/, float /*vDstX*/, float /*vDstY*/,
                                 float /*vAngle*/, Qe_UInt /*ulFlags*/, float /*vStretchX*/,
                                 float /*vStretchY*/, float /*vRotPosX*/, float /*vRotPosY*/,
                                 Qe_UByte /*ubAlpha*/)
    {
    }
    static void RotBlit_RGBAlpha(Vrel_Bitmap* /*pkSource*/, Vrel_Bitmap* /*pkAlpha*/,
                                 Vrel_Bitmap* /*pkTarget*/, Qe_UInt /*uiWidth*/, Qe_UInt /*uiHeight*/,
                                 Qe_UInt /*uiSrcX*/, Qe_UInt /*uiSrcY*/, float /*vDstX*/, float /*vDstY*/,
                                 float /*vAngle*/, Qe_UInt /*ulFlags*/, float /*vStretchX*/,
                                 float /*vStretchY*/, float /*vRotPosX*/, float /*vRotPosY*/,
                                 Qe_UByte /*ubAlpha*/)
    {
    }
};

#endif // VREL_ROTBLIT_H
