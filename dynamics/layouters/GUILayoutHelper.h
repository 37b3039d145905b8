// Geometry helpers of the layouters.
//
// For now this holds only the current absolute geometry that the object base asks for; the
// placement helpers come with the layouters.
#ifndef GUILAYOUTHELPER_H
#define GUILAYOUTHELPER_H

#include "GUIRect.h"
#include "Qe_Types.h"

class CGUIObject;

class CGUILayoutHelper
{
public:
    // The object's current relative x (or y) plus that of every ancestor; 0 for null.
    static Qe_Value GetCurrentAbsXPos(const CGUIObject* pkObject);
    static Qe_Value GetCurrentAbsYPos(const CGUIObject* pkObject);
    // From the current absolute position to that position plus the current width and height.
    static CGUIRect GetCurrentAbsRect(const CGUIObject* pkObject);
};

#endif // GUILAYOUTHELPER_H
