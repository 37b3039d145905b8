// Wide lines: a band of spans, one per whole major position, cut square to the line at its ends.
//
// Not drawn yet: both paths accept the line and draw nothing.
#ifndef VREL_WIDELINE_H
#define VREL_WIDELINE_H

#include "Vrel_Line.h"

template <class P, class O, class A, bool tpl_bMustBlendAA>
void Vrel_Linedraw<P, O, A, tpl_bMustBlendAA>::WideLineClipped(Vrel_Bitmap*, const Vrel_Vector2&,
                                                               const Vrel_Vector2&, Vrel_Color, Qe_Value,
                                                               Qe_Value, Qe_Flag, void*)
{
}

template <class P, class O, class A, bool tpl_bMustBlendAA>
void Vrel_Linedraw<P, O, A, tpl_bMustBlendAA>::WideLineOnEdge(Vrel_Bitmap*, const Vrel_Vector2&,
                                                              const Vrel_Vector2&, Vrel_Color, Qe_Value,
                                                              Qe_Value, Qe_Flag, void*)
{
}

#endif // VREL_WIDELINE_H
