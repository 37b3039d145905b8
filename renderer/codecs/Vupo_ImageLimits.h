// The bound on the memory of one decoded image, shared by every image decoder of the system. Image sizes
// come from files, and a header of a few bytes can declare an image that takes gigabytes to decode, so
// each decoder checks the declared size against these limits from the header, before it allocates
// anything. The limits suit a board with an 800 x 480 class screen: a side of up to ten screen widths
// and pixel memory for a background of more than twenty full screens, far beyond any image a user
// interface of that size shows, far below what would exhaust the board's memory.
#ifndef VUPO_IMAGELIMITS_H
#define VUPO_IMAGELIMITS_H

#include "base/Qe_Types.h"

struct Vupo_ImageLimits
{
    // Largest width and height in pixels.
    static constexpr Qe_UInt cuiMaxWidth = 8192;
    static constexpr Qe_UInt cuiMaxHeight = 8192;
    // Largest pixel memory of one image: width x height x bytes per pixel of the form it is decoded
    // into (4 for the 32-bit ARGB that the decoders produce).
    static constexpr Qe_UInt64 cuiMaxBytes = 32ull * 1024 * 1024;

    // True when an image of that size, at that many bytes per pixel, is within the limits; a side of 0
    // is refused too. 64-bit arithmetic: no product of 32-bit header fields can wrap.
    static constexpr bool Accepts(Qe_UInt64 uiWidth, Qe_UInt64 uiHeight, Qe_UInt64 uiBytesPerPixel)
    {
        return uiWidth >= 1 && uiHeight >= 1 && uiWidth <= cuiMaxWidth && uiHeight <= cuiMaxHeight &&
               uiWidth * uiHeight * uiBytesPerPixel <= cuiMaxBytes;
    }
};

#endif // VUPO_IMAGELIMITS_H
