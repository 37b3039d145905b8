// The line family of the 32-bit formats.
#include "renderer/Vrel_LineEntry.h"
#include "renderer/Vrel_PixelAccess.h"

// The ARGB32 instance sets tpl_bMustBlendAA and the RGB32 one below does not; each compiles
// DrawLine for its pixel access type.
template class Vrel_Linedraw<Vrel_PixelARGB32_Access::Pixel, Vrel_PixelARGB32_Access::Offset,
                             Vrel_PixelARGB32_Access, true>;
template class Vrel_Linedraw<Vrel_PixelRGB32_Access::Pixel, Vrel_PixelRGB32_Access::Offset,
                             Vrel_PixelRGB32_Access, false>;
