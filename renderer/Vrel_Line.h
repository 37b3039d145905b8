// Line and dot family: the entry that chooses thin or wide drawing, and round dots, for every drawable
// pixel format; the line flags, the records that carry one line through the drawing stages, and the
// lookup tables of the anti-aliased lines.
//
// Vrel_Linedraw<P, O, A, bMustBlendAA> holds the operations of one target format (pixel type P, pixel
// address type O, pixel-access policy A; bMustBlendAA for the formats whose anti-aliased pixels also weigh
// by the colour's own alpha). Vrel_Linedraw_Octant<L1, S1> holds the per-octant stepping of one style L1
// (the format's pixel type for one colour, Vrel_Line_patternStyle* for a patterned line) and one span
// writer S1. The bodies live in Vrel_LineEntry.h, Vrel_Thinline.h, Vrel_Wideline.h, Vrel_Rasterline.h and
// Vrel_Dotdraw.h; the seven format instances are compiled once, in Vrel_LineFormats*.cpp. The tables are
// filled in Vrel_Line.cpp.
#ifndef VREL_LINE_H
#define VREL_LINE_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Vector2.h"

#include <cmath>

// Flags of DrawLine (the same bits as Vrel_Bitmap::DrawLine_Flags, plus those only this family uses).
enum Vrel_Lineflags
{
    Vrel_LF_NONE = 0,
    Vrel_LF_ROUND_START = 0x1, // a dot of the start width at the start point (from width 3 on)
    Vrel_LF_ROUND_END = 0x2,   // the same at the end point
    Vrel_LF_ANTIALIAS = 0x10000,
    Vrel_LF_HQ_AA = 0x20000,             // Gaussian fall-off; wins over Vrel_LF_ANTIALIAS
    Vrel_LF_DO_NOT_CLIP = 0x100000,      // the caller keeps the line inside the bitmap
    Vrel_LF_WIDE_S = 0x1000000,          // wide lines: each end lengthened by a quarter of the width
    Vrel_LF_WIDE_T = 0x2000000,          // read by nothing
    Vrel_LF_WIDE = 0x3000000,            // Vrel_LF_WIDE_S | Vrel_LF_WIDE_T
    Vrel_LF_WIDE_2 = 0x4000000,          // with Vrel_LF_WIDE_S: an eighth instead of a quarter
    Vrel_LF_PATTERN = 0x8000000,         // colours from the screen's line pattern
    Vrel_LF_ADVANCEPATTERN = 0x10000000, // the next patterned line continues where this one ends
    Vrel_LF_RESCALEPATTERN = 0x20000000, // the pattern's reference length maps onto this line
    Vrel_LF_AA_CLIP_END_PART_CORRECTION = 0x40000000 // set on every clipped wide line
};

// Clip code of a line, as the clipper returns it (bits 0, 1, 3) and the thin-line stepping extends it.
enum Vrel_LineClipCode
{
    Vrel_LCC_VISIBLE = 1,
    Vrel_LCC_CUT = 2,
    Vrel_LCC_HQ_BELOW_MIN = 4, // the high-quality fringe starts before the bitmap's first pixel
    Vrel_LCC_NEAR_BORDER = 8,  // an end point lies within the overflow margin of the region's border
    Vrel_LCC_PIXEL_TESTS = 16  // the bounds are narrower than the bitmap: every step is tested
};

// 255 * exp(-(i / 32)^2), truncated: the profile of high-quality anti-aliased lines.
extern Qe_UByte g_Vrel_ubFilter[65];
// round(255 * (i / 255)^(1 / gamma)), limited to 0..255.
extern Qe_UByte g_Vrel_ubGammaRamp[256];

// Fill the tables; called once by the first Vrel::Init (the gamma ramp with 2.2).
void Vrel_InitLineFilter();
void Vrel_InitGammaRamp(float vGamma);

// A float in 16.16: v * 65536 truncated toward zero, saturated at the 32-bit limits; NaN gives 0.
inline Qe_Fixed Vrel_FixFromValue(Qe_Value v)
{
    const float vScaled = v * 65536.0f;
    if (!(vScaled == vScaled))
    {
        return 0;
    }
    if (vScaled >= 2147483648.0f)
    {
        return 0x7FFFFFFF;
    }
    if (vScaled <= -2147483648.0f)
    {
        return static_cast<Qe_Fixed>(-0x7FFFFFFF - 1);
    }
    return static_cast<Qe_Fixed>(vScaled);
}

// A float truncated toward zero to an integer, saturated; NaN gives 0.
inline Qe_Int Vrel_IntFromValue(Qe_Value v)
{
    if (!(v == v))
    {
        return 0;
    }
    if (v >= 2147483648.0f)
    {
        return 0x7FFFFFFF;
    }
    if (v <= -2147483648.0f)
    {
        return static_cast<Qe_Int>(-0x7FFFFFFF - 1);
    }
    return static_cast<Qe_Int>(v);
}

// Sums of 16.16 values that may run past the 32-bit range on purpose (pattern phases) wrap.
inline Qe_Fixed Vrel_FixWrapAdd(Qe_Fixed a, Qe_Fixed b)
{
    return static_cast<Qe_Fixed>(static_cast<Qe_UInt>(a) + static_cast<Qe_UInt>(b));
}

// The low 32 bits of a wider integer, as two's complement.
inline Qe_Fixed Vrel_FixWrap(Qe_Int64 v)
{
    return static_cast<Qe_Fixed>(static_cast<Qe_UInt>(static_cast<Qe_UInt64>(v)));
}

// The clip interval of one axis of a wide line: the first and the last pixel inside, in 16.16 (on the minor
// axis of an anti-aliased line the maximum lies one pixel further).
struct Vrel_Line_clipRange
{
    Qe_Fixed fxMin;
    Qe_Fixed fxMax;
};

// A wide line in octant form: start, extents, unit direction (not a perpendicular) and length along the
// major and the minor axis, and the ranges of the clipped path: the clip ranges select the pixels written,
// the minor cut range (the bitmap's) is what a span without anti-aliasing is cut to first.
struct octantData
{
    Qe_Fixed fxStartMaj;
    Qe_Fixed fxStartMin;
    Qe_Fixed fxDeltaMaj; // never negative
    Qe_Fixed fxDeltaMin;
    Qe_Fixed fxNormalMaj;
    Qe_Fixed fxNormalMin;
    Qe_Fixed fxLen;
    Vrel_Line_clipRange kMajClip;
    Vrel_Line_clipRange kMinClip;
    Vrel_Line_clipRange kMinCut;
};

// The band of spans of a wide line as the raster loops walk it: from the first whole major position, the
// span centre and half extent at it and their steps, and the bounds of the start and end regions.
struct rasterData
{
    Qe_Fixed fxPosMaj;  // first major position, a whole number
    Qe_Fixed fxMid1Maj; // last major position of the start region
    Qe_Fixed fxMid2Maj; // first major position of the end region
    Qe_Fixed fxEndMaj;  // highest major coordinate of the end edge
    Qe_Fixed fxPosMin;  // span centre at fxPosMaj
    Qe_Fixed fxIncMin;  // its change per major step
    Qe_Fixed fxSpan;    // half extent of the span along the minor axis
    Qe_Fixed fxSpanInc; // its change per major step
};

template <class P, class O, class A, bool tpl_bMustBlendAA>
class Vrel_Linedraw
{
public:
    // A line from kStart to kEnd in a pixel colour of the target's format, tapered when the widths differ;
    // ulFlags are Vrel_Lineflags.
    static void DrawLine(Vrel_Bitmap* pBitmap, const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd,
                         Vrel_Color kColor, Qe_Flag ulFlags, Qe_Value vStartWidth, Qe_Value vEndWidth);
    // A filled round dot; of uiFlag only Vrel_LF_ANTIALIAS and Vrel_LF_HQ_AA are read.
    static void DrawDot(Vrel_Bitmap* pkDest, Qe_Value vCenterX, Qe_Value vCenterY, Qe_Value vRadius,
                        Vrel_Color kColor, Qe_Flag uiFlag);

    // A line one pixel wide whose end points are already cut to the bitmap; the bounds are the inclusive
    // pixel coordinates written, uiCode the clip code (Vrel_LineClipCode) of the cut, with
    // Vrel_LCC_PIXEL_TESTS when the bounds are narrower than the bitmap.
    static void ThinLineClipped(Vrel_Bitmap* pBitmap, const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd,
                                Vrel_Color kColor, Qe_Flag ulFlags, void* pvStyle, Qe_Value vXmax,
                                Qe_Value vYmax, Qe_Value vXmin, Qe_Value vYmin, Qe_Flag uiCode);
    // Wide lines: without clipping (the line lies inside the bitmap), and cut to the bitmap with the clip
    // rectangle selecting the pixels written.
    static void WideLineClipped(Vrel_Bitmap* pBitmap, const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd,
                                Vrel_Color kColor, Qe_Value vStartWidth, Qe_Value vEndWidth, Qe_Flag ulFlags,
                                void* pvStyle);
    static void WideLineOnEdge(Vrel_Bitmap* pBitmap, const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd,
                               Vrel_Color kColor, Qe_Value vStartWidth, Qe_Value vEndWidth, Qe_Flag ulFlags,
                               void* pvStyle);
};

// Per-octant stepping of one style and one span writer. The major axis is the one along which the line
// extends more (x for the vertical span writers, y for the horizontal ones); lines run in the positive
// major direction.
template <class L1, class S1>
class Vrel_Linedraw_Octant
{
public:
    typedef L1 Style;
    typedef Vrel_Line_clipRange clipRange;
    typedef void (*rasterLoop)(Vrel_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                               const octantData& kPos, const Qe_Flag& flags);

    // Wide lines: the set-up of an unclipped line (end points inside the bitmap) and of a clipped one, in
    // octant space with floats; widths are full widths.
    static void WideLineOctant(Vrel_Bitmap* pBitmap, Qe_Value vStartMaj, Qe_Value vStartMin,
                               Qe_Value vDeltaMaj, Qe_Value vDeltaMin, const L1& kStyle, Qe_Value vStartWidth,
                               Qe_Value vDeltaWidth, Qe_Flag ulFlags);
    static void WideLineOctantClip(Vrel_Bitmap* pBitmap, Qe_Value vStartMaj, Qe_Value vStartMin,
                                   Qe_Value vDeltaMaj, Qe_Value vDeltaMin, const L1& kStyle,
                                   Qe_Value vStartWidth, Qe_Value vDeltaWidth, Qe_Flag ulFlags,
                                   const Vrel_Line_clipRange& kMajClip, const Vrel_Line_clipRange& kMinClip,
                                   const Vrel_Line_clipRange& kMinCut);
    // The end extensions and the raster record; then the raster loop, once.
    static void WideLineInner(Vrel_Bitmap* pBitmap, octantData& kPos, Qe_Fixed fxIncMin, const L1& kStyle,
                              Qe_Fixed fxLineWidth, Qe_Fixed fxWidthFactor, Qe_Flag ulFlags,
                              rasterLoop pRaster);

    // Thin lines: the slope, then the stepping in 16.16.
    static void ThinLineOctant(Vrel_Bitmap* pBitmap, Qe_Value vStartMaj, Qe_Value vStartMin,
                               Qe_Value vDeltaMaj, Qe_Value vDeltaMin, const L1& kStyle, Qe_Flag ulFlags,
                               Qe_Value vMajmax, Qe_Value vMinmax, Qe_Value vMajMin, Qe_Value vMinMin,
                               Qe_Flag uiCode);
    static void ThinLineInner(Vrel_Bitmap* pBitmap, Qe_Fixed fxStartMaj, Qe_Fixed fxStartMin,
                              Qe_Fixed fxIncMin, Qe_Fixed fxDeltaMaj, Qe_Fixed fxDeltaMin, const L1& kStyle,
                              Qe_Flag ulFlags, Qe_Fixed fxMaxMaj, Qe_Fixed fxMaxMin, Qe_Fixed fxMinMaj,
                              Qe_Fixed fxMinMin, Qe_Flag uiCode);

protected:
    // The raster loops (Vrel_Rasterline.h). Each exists for both styles; the one that does not fit the
    // class's style draws nothing.
    static void rasterShort(Vrel_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                            const octantData& kPos, const Qe_Flag& flags);
    static void rasterLongV(Vrel_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                            const octantData& kPos, const Qe_Flag& flags);
    static void rasterShortClip(Vrel_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                                const octantData& kPos, const Qe_Flag& flags);
    static void rasterPatternV(Vrel_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                               const octantData& kPos, const Qe_Flag& flags);
    static void rasterPatternClip(Vrel_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                                  const octantData& kPos, const Qe_Flag& flags);

    // What the set-up of both paths hands to WideLineInner.
    struct octantSetUp
    {
        octantData kPos;
        Qe_Fixed fxIncMin;
        Qe_Fixed fxWidthFactor;
        Qe_Value vStartWidth; // raised to 1
        Qe_Value vLen;
    };
    // The 16.16 octant record of a line between its (clipped) end points, with its slope and width factor.
    // False for a line without length, one beyond the 16.16 range, or one whose Vrel_LF_PATTERN does not
    // fit the class's style.
    static bool SetUpOctant(Qe_Value vStartMaj, Qe_Value vStartMin, Qe_Value vDeltaMaj, Qe_Value vDeltaMin,
                            Qe_Value vStartWidth, Qe_Value vDeltaWidth, Qe_Flag ulFlags,
                            octantSetUp& rkSetUp);
};

// Whether a wide line between two points with the larger width vWidth keeps every value its stepping forms
// within 16.16 (with room for sums of two of them); the wide-line code refuses any other.
inline bool Vrel_WideLineFitsFixed(const Vrel_Vector2& kA, const Vrel_Vector2& kB, Qe_Value vWidth)
{
    const float vLimit = 16383.0f;
    const float vLen = std::sqrt((kB.x - kA.x) * (kB.x - kA.x) + (kB.y - kA.y) * (kB.y - kA.y));
    return std::fabs(kA.x) + vWidth <= vLimit && std::fabs(kA.y) + vWidth <= vLimit &&
           std::fabs(kB.x) + vWidth <= vLimit && std::fabs(kB.y) + vWidth <= vLimit &&
           vLen + vWidth <= vLimit;
}

#endif // VREL_LINE_H
