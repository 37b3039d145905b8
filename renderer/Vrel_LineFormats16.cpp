// The line family of the 16-bit formats.
#include "renderer/Vrel_LineEntry.h"
#include "renderer/Vrel_PixelAccess.h"

// Each explicit instance compiles every member defined so far, DrawLine from the included entry
// header among them, for one pixel access type; here tpl_bMustBlendAA is true.
template class Vrel_Linedraw<Vrel_PixelARGB4444_Access::Pixel, Vrel_PixelARGB4444_Access::Offset,
                             Vrel_PixelARGB4444_Access, true>;
// The two formats below pass false instead.
template class Vrel_Linedraw<Vrel_PixelRGB565_Access::Pixel, Vrel_PixelRGB565_Access::Offset,
                             Vrel_PixelRGB565_Access, false>;
template class Vrel_Linedraw<Vrel_PixelRGB555_Access::Pixel, Vrel_PixelRGB555_Access::Offset,
                             Vrel_PixelRGB555_Access, false>;
