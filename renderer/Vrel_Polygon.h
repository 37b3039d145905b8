// Polygon fill family: plain, anti-aliased and texture-mapped fills for every drawable pixel format, and
// the scratch buffers they share.
//
// The fills do not draw yet; the scratch buffers of clipped vertices are complete.
#ifndef VREL_POLYGON_H
#define VREL_POLYGON_H

#include "Qe_Types.h"
#include "Vrel_Bitmap.h"
#include "Vrel_Vector2.h"

class Vrel_Bitmap;

// The cached texture matrix of the textured fill (nine floats). The screen owns one, zeroed, kept in the
// render state I_TEXMATCACHE.
struct Vrel_Polygon_TextureFrame
{
    float m_afEntry[9];
};

// Allocates the scratch buffers; called once by the first Vrel::Init.
void Vrel_InitPolyDraw();
// Frees them and sets their counts to 0; called by the last Vrel::Exit.
void Vrel_ExitPolyDraw();
// The two scratch buffers of polygon vertices with room for at least uiQuantity entries. A buffer that is
// too small is replaced by one of exactly that size (its contents are not kept); null when memory is
// exhausted.
Vrel_Coord2D* Vrel_PolyGetClippedBuffer1(Qe_UInt uiQuantity);
Vrel_Coord2D* Vrel_PolyGetClippedBuffer2(Qe_UInt uiQuantity);

// Fills without anti-aliasing. pvVertices holds uiCount records uiPitch bytes apart (8 or 12) whose first
// two floats are x and y; pxColor is a pixel of the target's format; alpha 255 writes, lower values blend.
template <class TPixel, class TOffset, class TAccess, bool tpl_bMustBlendAA>
class Vrel_Polydraw_NoAA
{
public:
    static void Polygon(Vrel_Bitmap* /*pkBitmap*/, const void* /*pvVertices*/, Qe_UInt /*uiCount*/,
                        Qe_UInt /*uiPitch*/, TPixel /*pxColor*/, Qe_UByte /*ubAlpha*/)
    {
    }
};

// The anti-aliased fill; the same arguments.
template <class TPixel, class TOffset, class TAccess, bool tpl_bMustBlendAA>
class Vrel_Polydraw_AA
{
public:
    static void Polygon(Vrel_Bitmap* /*pkBitmap*/, const void* /*pvVertices*/, Qe_UInt /*uiCount*/,
                        Qe_UInt /*uiPitch*/, TPixel /*pxColor*/, Qe_UByte /*ubAlpha*/)
    {
    }
};

// The texture-mapped fill; texture, mode, axes and blending come from the screen's render state.
template <class TPixel, class TOffset, class TAccess, bool tpl_bMustBlendAA>
class Vrel_Polydraw
{
public:
    static void renderTextured(Vrel_Bitmap* /*pkBitmap*/, const void* /*pvVertices*/, Qe_UInt /*uiCount*/,
                               Qe_UInt /*uiPitch*/, TPixel /*pxColor*/)
    {
    }
};

#endif // VREL_POLYGON_H
