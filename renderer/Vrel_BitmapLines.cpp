// Line, dot and polygon entry points of the pixel-format bitmaps: lines and dots go to the line family
// instantiated for the format; polygons are converted to the format's pixel value, optionally extruded,
// clipped and filled by the polygon family (plain, anti-aliased or texture-mapped). A5_2 is a source-only
// format: its entry points draw nothing.
#include "renderer/Vrel_BitmapA1.h"
#include "renderer/Vrel_BitmapA5_2.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapARGB4444.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB555.h"
#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_Clipper.h"
#include "renderer/Vrel_FamilyTrace.h"
#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_Polydraw.h"
#include "renderer/Vrel_Polygon.h"
#include "renderer/Vrel_PolygonExtrude.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"

#include <algorithm>

namespace
{
// The line and polygon family instances of one drawable format. tpl_bMustBlendAA is set for the formats
// with an alpha channel, whose fills and lines also weigh by the colour's own alpha.
template <class TAccess, bool tpl_bMustBlendAA>
struct DrawFormat
{
    // Pixel and Offset come from the access class, so both families below are built for this
    // format's storage type and addressing.
    typedef typename TAccess::Pixel Pixel;
    typedef typename TAccess::Offset Offset;
    // Lines and Polygons take the same four template arguments, so one access class and one flag
    // always select a matching pair of line and polygon code.
    typedef Vrel_Linedraw<Pixel, Offset, TAccess, tpl_bMustBlendAA> Lines;
    typedef Vrel_Polydraw<Pixel, Offset, TAccess, tpl_bMustBlendAA> Polygons;
};

// Builds the trace record shared by DrawLineOf and DrawDotOf: the base record from
// Vrel_FamilyCallOf, then the format, blend flag, colour and flags; each caller fills in its own
// float values afterwards.
template <class TAccess, bool tpl_bMustBlendAA>
Vrel_FamilyCall CallOf(const char* pcOperation, const Vrel_Bitmap* pkBitmap, Qe_UInt uiColor, Qe_UInt uiFlags)
{
    Vrel_FamilyCall kCall = Vrel_FamilyCallOf(pcOperation, pkBitmap);
    // The access class's type info identifies which format instantiation handled the call.
    kCall.pkTarget = &typeid(TAccess);
    // Slot 0 of the template flags records tpl_bMustBlendAA, true only for the ARGB32 and ARGB4444
    // entries below.
    kCall.abTemplateFlag[0] = tpl_bMustBlendAA;
    kCall.uiColor1 = uiColor;
    kCall.uiFlags = uiFlags;
    return kCall;
}

// Normalises the end width, records a trace entry when tracing is on, then hands the line to the
// format's line family.
template <class TAccess, bool tpl_bMustBlendAA>
void DrawLineOf(Vrel_Bitmap* pkBitmap, const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd,
                Vrel_Color kColor, Qe_UInt ulFlags, float vStartWidth, float vEndWidth)
{
    // An end width of 0 means a line of constant width.
    if (vEndWidth == 0.0f)
    {
        // Example: start width 3 and end width 0 become 3 and 3, and both the trace and the line
        // drawer see 3 and 3.
        vEndWidth = vStartWidth;
    }
    // The record is built and traced only while tracing is on; drawing happens either way.
    if (Vrel_FamilyTraceOn())
    {
        Vrel_FamilyCall kCall = CallOf<TAccess, tpl_bMustBlendAA>("DrawLine", pkBitmap, kColor, ulFlags);
        // Six values in order: start x and y, end x and y, start width, end width; the widths are
        // the normalised ones.
        const float avValues[] = {kStart.x, kStart.y, kEnd.x, kEnd.y, vStartWidth, vEndWidth};
        // Fills the first six slots of avValue, so that array must hold at least six floats.
        std::copy(avValues, avValues + 6, kCall.avValue);
        Vrel_TraceFamilyCall(kCall);
    }
    // Receives the normalised widths, so the line family never sees an end width of 0 from this
    // entry.
    DrawFormat<TAccess, tpl_bMustBlendAA>::Lines::DrawLine(pkBitmap, kStart, kEnd, kColor, ulFlags,
                                                           vStartWidth, vEndWidth);
}

// Same pattern as DrawLineOf with three traced values; the radius is passed on unchanged.
template <class TAccess, bool tpl_bMustBlendAA>
void DrawDotOf(Vrel_Bitmap* pkBitmap, float vCenterX, float vCenterY, float vRadius, Vrel_Color kColor,
               Qe_UInt uiFlags)
{
    if (Vrel_FamilyTraceOn())
    {
        Vrel_FamilyCall kCall = CallOf<TAccess, tpl_bMustBlendAA>("DrawDot", pkBitmap, kColor, uiFlags);
        // Centre and radius go to slots 0 to 2; the other slots keep whatever Vrel_FamilyCallOf
        // put there.
        kCall.avValue[0] = vCenterX;
        kCall.avValue[1] = vCenterY;
        kCall.avValue[2] = vRadius;
        Vrel_TraceFamilyCall(kCall);
    }
    DrawFormat<TAccess, tpl_bMustBlendAA>::Lines::DrawDot(pkBitmap, vCenterX, vCenterY, vRadius, kColor,
                                                          uiFlags);
}

// The polygon instance does the whole entry: render state, extrusion, clipping and the choice of fill.
template <class TAccess, bool tpl_bMustBlendAA>
void RenderPolygon(Vrel_Bitmap* pkBitmap, void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch, Qe_UInt ulFlags,
                   Vrel_Color kColor)
{
    // Unlike lines and dots, polygons are not traced here; the polygon family receives the raw
    // vertex pointer, count and byte pitch.
    DrawFormat<TAccess, tpl_bMustBlendAA>::Polygons::DrawPolygon(pkBitmap, pvValues, uiCount, uiPitch,
                                                                 ulFlags, kColor);
}
} // namespace

// The seven drawable formats differ only in their family instances.
#define VREL_DEFINE_LINE_ENTRIES(CLASS, ACCESS, MUSTBLEND)                                                   \
    void CLASS::DrawLine(const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Vrel_Color kColor,            \
                         Qe_UInt ulFlags, float vStartWidth, float vEndWidth)                                \
    {                                                                                                        \
        DrawLineOf<ACCESS, MUSTBLEND>(this, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);          \
    }                                                                                                        \
    void CLASS::DrawDot(float vCenterX, float vCenterY, float vRadius, Vrel_Color kColor, Qe_UInt uiFlags)   \
    {                                                                                                        \
        DrawDotOf<ACCESS, MUSTBLEND>(this, vCenterX, vCenterY, vRadius, kColor, uiFlags);                    \
    }                                                                                                        \
    void CLASS::DrawPolygon(Vrel_Coord2D* pkVertices, Qe_UInt uiCount, Vrel_Color kColor, Qe_UInt ulFlags)   \
    {                                                                                                        \
        CLASS::RenderPrimitivePoly(pkVertices, uiCount, sizeof(Vrel_Coord2D), ulFlags, kColor);              \
    }                                                                                                        \
    void CLASS::RenderPrimitivePoly(void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch, Qe_UInt ulFlags,       \
                                    Vrel_Color kColor)                                                       \
    {                                                                                                        \
        RenderPolygon<ACCESS, MUSTBLEND>(this, pvValues, uiCount, uiPitch, ulFlags, kColor);                 \
    }

// Each expansion defines four members; DrawPolygon passes sizeof(Vrel_Coord2D) as the pitch, so a
// plain vertex array takes the same RenderPrimitivePoly path as the strided buffers of the
// primitive drawer.
VREL_DEFINE_LINE_ENTRIES(Vrel_BitmapARGB32, Vrel_PixelARGB32_Access, true)
VREL_DEFINE_LINE_ENTRIES(Vrel_BitmapRGB32, Vrel_PixelRGB32_Access, false)
VREL_DEFINE_LINE_ENTRIES(Vrel_BitmapARGB4444, Vrel_PixelARGB4444_Access, true)
VREL_DEFINE_LINE_ENTRIES(Vrel_BitmapRGB565, Vrel_PixelRGB565_Access, false)
VREL_DEFINE_LINE_ENTRIES(Vrel_BitmapRGB555, Vrel_PixelRGB555_Access, false)
VREL_DEFINE_LINE_ENTRIES(Vrel_BitmapA8, Vrel_PixelA8_Access, false)
VREL_DEFINE_LINE_ENTRIES(Vrel_BitmapA1, Vrel_PixelA1_Access, false)

#undef VREL_DEFINE_LINE_ENTRIES

void Vrel_BitmapA5_2::DrawLine(const Vrel_Vector2&, const Vrel_Vector2&, Vrel_Color, Qe_UInt, float, float) {}

// Empty bodies: calls on this format are neither traced nor drawn.
void Vrel_BitmapA5_2::DrawDot(float, float, float, Vrel_Color, Qe_UInt) {}

void Vrel_BitmapA5_2::DrawPolygon(Vrel_Coord2D*, Qe_UInt, Vrel_Color, Qe_UInt) {}

// Because this is empty, DrawPrimitive on an A5_2 bitmap still selects modes and may transform or
// clip coordinates, but its polygons never reach the screen.
void Vrel_BitmapA5_2::RenderPrimitivePoly(void*, Qe_UInt, Qe_UInt, Qe_UInt, Vrel_Color) {}
