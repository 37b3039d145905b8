// Line pattern: a table of colours, converted for one bitmap, that patterned lines step through
// (read through the render state LINEPATTERN). Created by the screen's CreatePattern.
#ifndef VREL_PATTERN_H
#define VREL_PATTERN_H

#include "Qe_Types.h"
#include "Vrel_Bitmap.h"

class Vrel_Pattern
{
public:
    // Up to 255 ARGB32 colours converted for pkBitmap.
    Vrel_Pattern(const Vrel_ColorARGB32* pColors, Qe_UInt uiNbOfColors, Vrel_Bitmap* pkBitmap);
    virtual ~Vrel_Pattern();

private:
    Vrel_Pattern(const Vrel_Pattern&);
    Vrel_Pattern& operator=(const Vrel_Pattern&);
};

#endif // VREL_PATTERN_H
