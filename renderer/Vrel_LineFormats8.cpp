// The line family of the 8-bit and 1-bit formats.
#include "renderer/Vrel_LineEntry.h"
#include "renderer/Vrel_PixelAccess.h"

template class Vrel_Linedraw<Vrel_PixelA8_Access::Pixel, Vrel_PixelA8_Access::Offset, Vrel_PixelA8_Access,
                             false>;
template class Vrel_Linedraw<Vrel_PixelA1_Access::Pixel, Vrel_PixelA1_Access::Offset, Vrel_PixelA1_Access,
                             false>;
