// Line pattern: a ring of 256 colours in one bitmap's own colour encoding that patterned lines step
// through (read through the render state LINEPATTERN), with a reversed copy for lines drawn from their end
// towards their start. Created by the screen's CreatePattern; immutable afterwards.
#ifndef VREL_PATTERN_H
#define VREL_PATTERN_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"

// Weight of the next colour as a function of the position within a colour's band (top six fraction
// bits of that position): a slow S-curve from 0 to just under 1.0.
extern const Qe_Fixed g_fxWeights[64];

class Vrel_Pattern
{
public:
    enum
    {
        NB_ENTRIES = 256,
        MAX_COLORS = 255 // one band per colour must stay at least one entry wide
    };

    // Whether a pattern can be built from this many colours (1 to MAX_COLORS). Callers refuse any other
    // count; a pattern built from one anyway holds colour 0 and reads none of the colours.
    static Qe_Bool IsColorCountValid(Qe_UInt uiNbOfColors);

    // The ring built from uiNbOfColors ARGB32 colours converted for pkBitmap; neither the colours nor the
    // bitmap are kept.
    Vrel_Pattern(const Vrel_ColorARGB32* puiRGB32Colors, Qe_UInt uiNbOfColors, Vrel_Bitmap* pkBitmap);
    virtual ~Vrel_Pattern();

    // The forward table; the reversed one follows it directly (entries NB_ENTRIES to 2 * NB_ENTRIES - 1).
    const Vrel_Color* GetColors() const { return aclColors; }

    // The colour of a pattern phase (16.16, one period is 1.0): bits 8 to 15 choose the entry, so whole
    // periods and the lowest bits are ignored.
    static Vrel_Color Lookup(const Vrel_Color* aclTable, Qe_Fixed fxPhase)
    {
        return aclTable[(static_cast<Qe_UInt>(fxPhase) >> 8) & 0xFF];
    }

private:
    Vrel_Pattern(const Vrel_Pattern&);
    Vrel_Pattern& operator=(const Vrel_Pattern&);

    // Back to back: the reversed table is reached from GetColors() + NB_ENTRIES.
    Vrel_Color aclColors[2 * NB_ENTRIES];
};

#endif // VREL_PATTERN_H
