// Span writers of wide lines: stateless policies that write one span of one row (horizontal writers,
// y-major lines) or of one column (vertical writers, x-major lines), cutting the line's ends square by a
// signed distance along the line and giving anti-aliased lines their soft edges.
//
// P1 is the pixel type, P2 the pixel address type, P3 the style (the colour as a pixel value, or a
// Vrel_Line_patternStyle* for patterned lines) and A1 the pixel-access policy of the target format. All
// coordinates and distances are 16.16 fixed point; the first coordinate of every operation is the major
// one. The unclipped operations write without a bounds test: their callers keep the span in the bitmap.
#ifndef VREL_SPANWRITER_H
#define VREL_SPANWRITER_H

#include "base/Qe_Math.h"
#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_Spandraw.h"
#include "renderer/Vrel_Vector2.h"

namespace vrel_span
{
inline Qe_UInt Frac8(Qe_Fixed v)
{
    return static_cast<Qe_UInt>(v >> 8) & 0xFF;
}

// Weight of a pixel near one end, d > 0: a one-pixel ramp.
inline Qe_UInt OneSidedWeight(Qe_Fixed d)
{
    return d > 0xFFFF ? 255u : static_cast<Qe_UInt>(d >> 8);
}

// Weight of a pixel between both ends (d > 0, e = far bound - d >= 0); the start ramp wins when both ends
// are within one pixel.
inline Qe_UInt TwoSidedWeight(Qe_Fixed d, Qe_Fixed e)
{
    if (d <= 0xFFFF)
    {
        return static_cast<Qe_UInt>(d >> 8);
    }
    if (e <= 0xFFFF)
    {
        return static_cast<Qe_UInt>(e >> 8);
    }
    return 255u;
}

inline Qe_UInt MinWeight(Qe_UInt u, Qe_UInt v)
{
    return u < v ? u : v;
}

// Addressing along the span: horizontal spans walk a row, vertical ones a column.
template <class P2, class A1, bool tpl_bVertical>
struct Walk
{
    static void Address(Vrel_Bitmap* pBitmap, Qe_Fixed fxMajor, Qe_Int iMinor, P2& rkOffset)
    {
        if (tpl_bVertical)
        {
            A1::GetOffset(pBitmap, fxMajor >> 16, iMinor, rkOffset);
        }
        else
        {
            A1::GetOffset(pBitmap, iMinor, fxMajor >> 16, rkOffset);
        }
    }
    static void Step(Vrel_Bitmap* pBitmap, P2& rkOffset)
    {
        if (tpl_bVertical)
        {
            A1::IncY(pBitmap, rkOffset);
        }
        else
        {
            A1::IncX(pBitmap, rkOffset);
        }
    }
};

// The value of each pixel: one colour, or the pattern entry of the pixel's phase, which advances with the
// distance.
template <class P1, class P3>
struct Colour
{
    P1 px;
    Colour(P3 kStyle, Qe_Fixed) : px(static_cast<P1>(kStyle)) {}
    P1 Get() const { return px; }
    void Next() {}
    void Skip(Qe_Int) {}
};

template <class P1>
struct Colour<P1, Vrel_Line_patternStyle*>
{
    const Vrel_Line_patternStyle* pkStyle;
    Qe_Fixed fxT;
    // Phases wrap: only their fraction selects the colour.
    Colour(Vrel_Line_patternStyle* pk, Qe_Fixed fxD)
        : pkStyle(pk), fxT(Vrel_FixWrapAdd(pk->fxTex, Qe_FixMul_LINUX(pk->fxTexMul, fxD)))
    {
    }
    P1 Get() const { return static_cast<P1>(Vrel_Pattern::Lookup(pkStyle->aclColors, fxT)); }
    void Next() { fxT = Vrel_FixWrapAdd(fxT, pkStyle->fxTexInc); }
    // n calls of Next at once.
    void Skip(Qe_Int n)
    {
        fxT = static_cast<Qe_Fixed>(static_cast<Qe_UInt>(fxT) +
                                    static_cast<Qe_UInt>(n) * static_cast<Qe_UInt>(pkStyle->fxTexInc));
    }
};

// Plain spans: put every pixel whose distance lies inside the line (no ends: every pixel).
template <class P1, class P2, class P3, class A1, bool tpl_bVertical>
struct PlainCore
{
    typedef Walk<P2, A1, tpl_bVertical> W;

    static void Span(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, P1 px)
    {
        const Qe_Int ai = a >> 16;
        const Qe_Int bi = b >> 16;
        if (bi < ai)
        {
            return;
        }
        P2 o;
        W::Address(pBitmap, fxMaj, ai, o);
        if (!tpl_bVertical)
        {
            A1::PutSpan(o, px, bi - ai + 1);
            return;
        }
        for (Qe_Int p = ai; p <= bi; ++p)
        {
            A1::PutPixel(o, px);
            W::Step(pBitmap, o);
        }
    }

    // bBothEnds: also d <= fxDist2. Of the span's pixels only those from iLow to iHigh are written, each
    // with its own distance and colour.
    template <class C>
    static void Cut(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, Qe_Fixed d,
                    Qe_Fixed fxDistInc, bool bBothEnds, Qe_Fixed fxDist2, C kColour,
                    Qe_Int iLow = -0x7FFFFFFF - 1, Qe_Int iHigh = 0x7FFFFFFF)
    {
        Qe_Int ai = a >> 16;
        Qe_Int bi = b >> 16;
        if (bi < ai)
        {
            return;
        }
        if (ai < iLow)
        {
            const Qe_Int iSkipped = iLow - ai;
            d = Vrel_FixWrap(static_cast<Qe_Int64>(d) + static_cast<Qe_Int64>(iSkipped) * fxDistInc);
            kColour.Skip(iSkipped);
            ai = iLow;
        }
        bi = bi < iHigh ? bi : iHigh;
        if (bi < ai)
        {
            return;
        }
        P2 o;
        W::Address(pBitmap, fxMaj, ai, o);
        for (Qe_Int p = ai; p <= bi; ++p)
        {
            if (d > 0 && (!bBothEnds || d <= fxDist2))
            {
                A1::PutPixel(o, kColour.Get());
            }
            W::Step(pBitmap, o);
            d += fxDistInc;
            kColour.Next();
        }
    }
};

// Anti-aliased spans.
template <class P1, class P2, class P3, class A1, bool tpl_bVertical>
struct AACore
{
    typedef Walk<P2, A1, tpl_bVertical> W;

    static void Span(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, P1 px)
    {
        const Qe_Int ai = a >> 16;
        const Qe_Int bi = b >> 16;
        if (bi - ai <= 0)
        {
            return; // both ends in one pixel
        }
        P2 o;
        W::Address(pBitmap, fxMaj, ai, o);
        A1::BlendPixelSrcAlpha(o, px, 255 - Frac8(a));
        W::Step(pBitmap, o);
        if (!tpl_bVertical)
        {
            A1::PutSpan(o, px, bi - ai - 1);
        }
        else
        {
            for (Qe_Int p = ai + 1; p < bi; ++p)
            {
                A1::PutPixel(o, px);
                W::Step(pBitmap, o);
            }
        }
        A1::BlendPixelSrcAlpha(o, px, Frac8(b));
    }

    static void Edge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, Qe_Fixed d,
                     Qe_Fixed fxDistInc, P1 px)
    {
        const Qe_Int ai = a >> 16;
        const Qe_Int bi = b >> 16;
        if (bi - ai <= 0)
        {
            return;
        }
        P2 o;
        W::Address(pBitmap, fxMaj, ai, o);
        for (Qe_Int p = ai; p <= bi; ++p)
        {
            if (d > 0)
            {
                Qe_UInt w = OneSidedWeight(d);
                if (p == ai)
                {
                    w = MinWeight(w, 255 - Frac8(a));
                }
                else if (p == bi)
                {
                    w = MinWeight(w, Frac8(b));
                }
                A1::BlendPixelSrcAlpha(o, px, w);
            }
            W::Step(pBitmap, o);
            d += fxDistInc;
        }
    }

    // Both ends; with bClip only the pixels inside the four bounds are addressed and written.
    template <class C>
    static void TwoEdge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, Qe_Fixed d,
                        Qe_Fixed fxDistInc, Qe_Fixed fxDist2, C kColour, bool bClip, Qe_Fixed max_Minor,
                        Qe_Fixed min_Minor, Qe_Fixed max_Major, Qe_Fixed min_Major)
    {
        if (bClip && ((fxMaj >> 16) > (max_Major >> 16) || (fxMaj >> 16) < (min_Major >> 16)))
        {
            return;
        }
        const Qe_Int ai = a >> 16;
        const Qe_Int bi = b >> 16;
        if (bi - ai <= 0)
        {
            return;
        }
        const Qe_UInt uiLow = 255 - Frac8(a);
        const Qe_UInt uiHigh = Frac8(b);
        Qe_Fixed fxMinor = a;
        bool bAddressed = false;
        P2 o;
        for (Qe_Int p = ai; p <= bi; ++p)
        {
            const bool bInside = !bClip || (min_Minor <= fxMinor && fxMinor < max_Minor);
            if (bInside)
            {
                if (!bAddressed)
                {
                    W::Address(pBitmap, fxMaj, p, o);
                    bAddressed = true;
                }
                const Qe_Fixed e = fxDist2 - d;
                if (d > 0 && e >= 0 && !(p == bi && uiHigh == 0))
                {
                    Qe_UInt w = TwoSidedWeight(d, e);
                    if (p == ai)
                    {
                        w = MinWeight(w, uiLow);
                    }
                    else if (p == bi)
                    {
                        w = MinWeight(w, uiHigh);
                    }
                    A1::BlendPixelSrcAlpha(o, kColour.Get(), w);
                }
                if (p < bi)
                {
                    W::Step(pBitmap, o);
                }
            }
            else if (bAddressed)
            {
                return; // past the high bound: nothing further is inside
            }
            fxMinor += 0x10000;
            d += fxDistInc;
            kColour.Next();
        }
    }
};

// The pixels of one step of a thin line: at the major coordinate fxMaj, from the minor pixel index iFirst
// on, iCount pixels along the minor axis with the given weights (put when the weight is negative). The
// checked form writes only the pixels whose minor index lies in [iLow, iHigh], each at its own position.
template <class P1, class P2, class A1, bool tpl_bVertical>
struct ThinPixels
{
    typedef Walk<P2, A1, tpl_bVertical> W;

    // Whole steps outside the major bounds, or beyond the minor maximum, write nothing.
    static bool StepOutside(Qe_Fixed fxMaj, Qe_Fixed fxMin, Qe_Fixed max_Minor, Qe_Fixed max_Major,
                            Qe_Fixed min_Major)
    {
        const Qe_Int iMaj = fxMaj >> 16;
        return iMaj > (max_Major >> 16) || iMaj < (min_Major >> 16) || (fxMin >> 16) > (max_Minor >> 16);
    }

    static void Write(P2& o, P1 px, int iWeight)
    {
        if (iWeight < 0)
        {
            A1::PutPixel(o, px);
        }
        else
        {
            A1::BlendPixelSrcAlpha(o, px, static_cast<Qe_UInt>(iWeight));
        }
    }

    static void Run(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Int iFirst, P1 px, const int* aiWeights,
                    int iCount)
    {
        P2 o;
        W::Address(pBitmap, fxMaj, iFirst, o);
        for (int k = 0; k < iCount; ++k)
        {
            if (k > 0)
            {
                W::Step(pBitmap, o);
            }
            Write(o, px, aiWeights[k]);
        }
    }

    static void RunChecked(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Int iFirst, P1 px, const int* aiWeights,
                           int iCount, Qe_Int iLow, Qe_Int iHigh)
    {
        for (int k = 0; k < iCount; ++k)
        {
            const Qe_Int p = iFirst + k;
            if (p >= iLow && p <= iHigh)
            {
                P2 o;
                W::Address(pBitmap, fxMaj, p, o);
                Write(o, px, aiWeights[k]);
            }
        }
    }
};

// The distance of the span's exact low end moved to pixel a >> 16.
inline Qe_Fixed DistAtFirstPixel(Qe_Fixed fxDist, Qe_Fixed fxClip, Qe_Fixed a, Qe_Fixed fxDistInc)
{
    return fxDist - Qe_FixMul_LINUX(fxClip + (a & 0xFFFF), fxDistInc);
}
} // namespace vrel_span

// Plain writers of both directions (no anti-aliasing); the horizontal one also fills polygons.
template <class P1, class P2, class P3, class A1, bool tpl_bVertical>
class Vrel_SpanRender_Plain
{
    typedef vrel_span::PlainCore<P1, P2, P3, A1, tpl_bVertical> Core;
    typedef vrel_span::Walk<P2, A1, tpl_bVertical> W;
    typedef vrel_span::ThinPixels<P1, P2, A1, tpl_bVertical> Thin;

public:
    static void RenderSpan(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, P3 kStyle)
    {
        Core::Span(pBitmap, fxMaj, a, b, static_cast<P1>(kStyle));
    }
    // Pixels a >> 16 to b >> 16 blended with one weight.
    static void RenderSpanAlpha(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, P3 kStyle,
                                Qe_UByte ubAlpha)
    {
        const Qe_Int ai = a >> 16;
        const Qe_Int bi = b >> 16;
        if (bi < ai)
        {
            return;
        }
        P2 o;
        W::Address(pBitmap, fxMaj, ai, o);
        for (Qe_Int p = ai; p <= bi; ++p)
        {
            A1::BlendPixelSrcAlpha(o, static_cast<P1>(kStyle), ubAlpha);
            W::Step(pBitmap, o);
        }
    }
    static void RenderSpanEdge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, Qe_Fixed fxDist,
                               Qe_Fixed fxDistInc, P3 kStyle)
    {
        const Qe_Fixed d = vrel_span::DistAtFirstPixel(fxDist, 0, a, fxDistInc);
        Core::Cut(pBitmap, fxMaj, a, b, d, fxDistInc, false, 0,
                  vrel_span::Colour<P1, P1>(static_cast<P1>(kStyle), d));
    }
    static void RenderSpan2Edge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, Qe_Fixed fxDist,
                                Qe_Fixed fxDistInc, Qe_Fixed fxDist2, Qe_Fixed fxClip, P3 kStyle)
    {
        const Qe_Fixed d = vrel_span::DistAtFirstPixel(fxDist, fxClip, a, fxDistInc);
        Core::Cut(pBitmap, fxMaj, a, b, d, fxDistInc, true, fxDist2,
                  vrel_span::Colour<P1, P1>(static_cast<P1>(kStyle), d));
    }
    // The same span, only its pixels inside the four bounds written.
    static void RenderSpan2Edge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, Qe_Fixed fxDist,
                                Qe_Fixed fxDistInc, Qe_Fixed fxDist2, Qe_Fixed fxClip, P3 kStyle,
                                Qe_Fixed max_Minor, Qe_Fixed min_Minor, Qe_Fixed max_Major,
                                Qe_Fixed min_Major)
    {
        if ((fxMaj >> 16) > (max_Major >> 16) || (fxMaj >> 16) < (min_Major >> 16))
        {
            return;
        }
        const Qe_Fixed d = vrel_span::DistAtFirstPixel(fxDist, fxClip, a, fxDistInc);
        Core::Cut(pBitmap, fxMaj, a, b, d, fxDistInc, true, fxDist2,
                  vrel_span::Colour<P1, P1>(static_cast<P1>(kStyle), d), min_Minor >> 16, max_Minor >> 16);
    }
    static void RenderSpanPattern2Edge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b,
                                       Qe_Fixed fxDist, Qe_Fixed fxDistInc, Qe_Fixed fxDist2, Qe_Fixed fxClip,
                                       Vrel_Line_patternStyle* pkStyle)
    {
        const Qe_Fixed d = vrel_span::DistAtFirstPixel(fxDist, fxClip, a, fxDistInc);
        Core::Cut(pBitmap, fxMaj, a, b, d, fxDistInc, true, fxDist2,
                  vrel_span::Colour<P1, Vrel_Line_patternStyle*>(pkStyle, d));
    }
    static void RenderSpanPattern2Edge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b,
                                       Qe_Fixed fxDist, Qe_Fixed fxDistInc, Qe_Fixed fxDist2, Qe_Fixed fxClip,
                                       Vrel_Line_patternStyle* pkStyle, Qe_Fixed max_Minor,
                                       Qe_Fixed min_Minor, Qe_Fixed max_Major, Qe_Fixed min_Major)
    {
        if ((fxMaj >> 16) > (max_Major >> 16) || (fxMaj >> 16) < (min_Major >> 16))
        {
            return;
        }
        const Qe_Fixed d = vrel_span::DistAtFirstPixel(fxDist, fxClip, a, fxDistInc);
        Core::Cut(pBitmap, fxMaj, a, b, d, fxDistInc, true, fxDist2,
                  vrel_span::Colour<P1, Vrel_Line_patternStyle*>(pkStyle, d), min_Minor >> 16,
                  max_Minor >> 16);
    }
    // Thin lines: the pixel the minor coordinate falls in.
    static void RenderPixel(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed fxMin, P3 kStyle)
    {
        const int aiPut[] = {-1};
        Thin::Run(pBitmap, fxMaj, fxMin >> 16, static_cast<P1>(kStyle), aiPut, 1);
    }
    static void RenderPixel(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed fxMin, P3 kStyle,
                            Qe_Fixed max_Minor, Qe_Fixed min_Minor, Qe_Fixed max_Major, Qe_Fixed min_Major)
    {
        if (Thin::StepOutside(fxMaj, fxMin, max_Minor, max_Major, min_Major))
        {
            return;
        }
        const int aiPut[] = {-1};
        Thin::RunChecked(pBitmap, fxMaj, fxMin >> 16, static_cast<P1>(kStyle), aiPut, 1, min_Minor >> 16,
                         max_Minor >> 16);
    }
    static Qe_Value GetMajFromVector(const Vrel_Vector2& rkVector)
    {
        return tpl_bVertical ? rkVector.x : rkVector.y;
    }
    static Qe_Value GetMinFromVector(const Vrel_Vector2& rkVector)
    {
        return tpl_bVertical ? rkVector.y : rkVector.x;
    }
};

// Plain horizontal writer: y-major lines without anti-aliasing, and the polygon fill without anti-aliasing
// (RenderSpan, RenderSpanAlpha).
template <class P1, class P2, class P3, class A1>
class Vrel_HSpanRender : public Vrel_SpanRender_Plain<P1, P2, P3, A1, false>
{
};

// Plain vertical writer: x-major lines without anti-aliasing.
template <class P1, class P2, class P3, class A1>
class Vrel_VSpanRender : public Vrel_SpanRender_Plain<P1, P2, P3, A1, true>
{
};

// Anti-aliased writers of both directions share their arithmetic.
template <class P1, class P2, class P3, class A1, bool tpl_bVertical>
class Vrel_SpanRender_AA
{
    typedef vrel_span::AACore<P1, P2, P3, A1, tpl_bVertical> Core;

public:
    static void RenderSpan(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, P3 kStyle)
    {
        Core::Span(pBitmap, fxMaj, a, b, static_cast<P1>(kStyle));
    }
    static void RenderSpanEdge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, Qe_Fixed fxDist,
                               Qe_Fixed fxDistInc, P3 kStyle)
    {
        Core::Edge(pBitmap, fxMaj, a, b, vrel_span::DistAtFirstPixel(fxDist, 0, a, fxDistInc), fxDistInc,
                   static_cast<P1>(kStyle));
    }
    static void RenderSpan2Edge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, Qe_Fixed fxDist,
                                Qe_Fixed fxDistInc, Qe_Fixed fxDist2, Qe_Fixed fxClip, P3 kStyle)
    {
        const Qe_Fixed d = vrel_span::DistAtFirstPixel(fxDist, fxClip, a, fxDistInc);
        Core::TwoEdge(pBitmap, fxMaj, a, b, d, fxDistInc, fxDist2,
                      vrel_span::Colour<P1, P1>(static_cast<P1>(kStyle), d), false, 0, 0, 0, 0);
    }
    static void RenderSpan2Edge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, Qe_Fixed fxDist,
                                Qe_Fixed fxDistInc, Qe_Fixed fxDist2, Qe_Fixed fxClip, P3 kStyle,
                                Qe_Fixed max_Minor, Qe_Fixed min_Minor, Qe_Fixed max_Major,
                                Qe_Fixed min_Major)
    {
        const Qe_Fixed d = vrel_span::DistAtFirstPixel(fxDist, fxClip, a, fxDistInc);
        Core::TwoEdge(pBitmap, fxMaj, a, b, d, fxDistInc, fxDist2,
                      vrel_span::Colour<P1, P1>(static_cast<P1>(kStyle), d), true, max_Minor, min_Minor,
                      max_Major, min_Major);
    }
    static void RenderSpanPattern2Edge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b,
                                       Qe_Fixed fxDist, Qe_Fixed fxDistInc, Qe_Fixed fxDist2, Qe_Fixed fxClip,
                                       Vrel_Line_patternStyle* pkStyle)
    {
        const Qe_Fixed d = vrel_span::DistAtFirstPixel(fxDist, fxClip, a, fxDistInc);
        Core::TwoEdge(pBitmap, fxMaj, a, b, d, fxDistInc, fxDist2,
                      vrel_span::Colour<P1, Vrel_Line_patternStyle*>(pkStyle, d), false, 0, 0, 0, 0);
    }
    static void RenderSpanPattern2Edge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b,
                                       Qe_Fixed fxDist, Qe_Fixed fxDistInc, Qe_Fixed fxDist2, Qe_Fixed fxClip,
                                       Vrel_Line_patternStyle* pkStyle, Qe_Fixed max_Minor,
                                       Qe_Fixed min_Minor, Qe_Fixed max_Major, Qe_Fixed min_Major)
    {
        const Qe_Fixed d = vrel_span::DistAtFirstPixel(fxDist, fxClip, a, fxDistInc);
        Core::TwoEdge(pBitmap, fxMaj, a, b, d, fxDistInc, fxDist2,
                      vrel_span::Colour<P1, Vrel_Line_patternStyle*>(pkStyle, d), true, max_Minor, min_Minor,
                      max_Major, min_Major);
    }
    // Thin lines: the minor position split between the pixel it falls in and the next one (a line exactly
    // on a pixel gives that pixel 255 and the next 0).
    static void RenderPixel(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed fxMin, P3 kStyle)
    {
        const int a = static_cast<int>(vrel_span::Frac8(fxMin));
        const int aiWeights[] = {255 - a, a};
        Thin::Run(pBitmap, fxMaj, fxMin >> 16, static_cast<P1>(kStyle), aiWeights, 2);
    }
    static void RenderPixel(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed fxMin, P3 kStyle,
                            Qe_Fixed max_Minor, Qe_Fixed min_Minor, Qe_Fixed max_Major, Qe_Fixed min_Major)
    {
        if (Thin::StepOutside(fxMaj, fxMin, max_Minor, max_Major, min_Major))
        {
            return;
        }
        const int a = static_cast<int>(vrel_span::Frac8(fxMin));
        const int aiWeights[] = {255 - a, a};
        // The second pixel only below the minor maximum: the first one may lie on it.
        Thin::RunChecked(pBitmap, fxMaj, fxMin >> 16, static_cast<P1>(kStyle), aiWeights, 2, min_Minor >> 16,
                         max_Minor >> 16);
    }
    static Qe_Value GetMajFromVector(const Vrel_Vector2& rkVector)
    {
        return tpl_bVertical ? rkVector.x : rkVector.y;
    }
    static Qe_Value GetMinFromVector(const Vrel_Vector2& rkVector)
    {
        return tpl_bVertical ? rkVector.y : rkVector.x;
    }

protected:
    typedef vrel_span::ThinPixels<P1, P2, A1, tpl_bVertical> Thin;
};

template <class P1, class P2, class P3, class A1>
class Vrel_HSpanRender_AA : public Vrel_SpanRender_AA<P1, P2, P3, A1, false>
{
};

template <class P1, class P2, class P3, class A1>
class Vrel_VSpanRender_AA : public Vrel_SpanRender_AA<P1, P2, P3, A1, true>
{
};

// High-quality writers: a Gaussian fall-off over two pixels at each edge of the spans of long lines
// (RenderSpan, RenderSpanEdge); every two-ended span is drawn exactly as the anti-aliased writers draw it.
template <class P1, class P2, class P3, class A1, bool tpl_bVertical>
class Vrel_SpanRender_HQAA : public Vrel_SpanRender_AA<P1, P2, P3, A1, tpl_bVertical>
{
    typedef vrel_span::Walk<P2, A1, tpl_bVertical> W;

    static Qe_UInt Top5(Qe_Fixed v) { return static_cast<Qe_UInt>(v >> 11) & 31; }

public:
    // The span reaches one pixel beyond b >> 16.
    static void RenderSpan(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, P3 kStyle)
    {
        const P1 px = static_cast<P1>(kStyle);
        const Qe_Int ai = a >> 16;
        const Qe_Int bi = b >> 16;
        if (bi < ai)
        {
            return;
        }
        const Qe_UInt f = Top5(a);
        P2 o;
        W::Address(pBitmap, fxMaj, ai, o);
        A1::BlendPixelSrcAlpha(o, px, g_Vrel_ubFilter[f + 32]);
        if (bi < ai + 1)
        {
            return;
        }
        W::Step(pBitmap, o);
        A1::BlendPixelSrcAlpha(o, px, g_Vrel_ubFilter[f]);
        if (bi < ai + 2)
        {
            return;
        }
        W::Step(pBitmap, o);
        if (!tpl_bVertical)
        {
            A1::PutSpan(o, px, bi - ai - 2);
        }
        else
        {
            for (Qe_Int p = ai + 2; p < bi; ++p)
            {
                A1::PutPixel(o, px);
                W::Step(pBitmap, o);
            }
        }
        const Qe_UInt g = 31 - Top5(b);
        A1::BlendPixelSrcAlpha(o, px, g_Vrel_ubFilter[g]);
        W::Step(pBitmap, o);
        A1::BlendPixelSrcAlpha(o, px, g_Vrel_ubFilter[g + 32]);
    }

    static void RenderSpanEdge(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed a, Qe_Fixed b, Qe_Fixed fxDist,
                               Qe_Fixed fxDistInc, P3 kStyle)
    {
        const P1 px = static_cast<P1>(kStyle);
        const Qe_Int ai = a >> 16;
        const Qe_Int bi = b >> 16;
        if (bi < ai)
        {
            return;
        }
        Qe_Fixed d = vrel_span::DistAtFirstPixel(fxDist, 0, a, fxDistInc);
        const Qe_UInt f = Top5(a);
        const Qe_UInt g = 31 - Top5(b);
        // Pixels ai and ai + 1 always; the high edge's two pixels only when the span has a middle.
        const Qe_Int iLast = bi >= ai + 2 ? bi + 1 : ai + 1;
        P2 o;
        W::Address(pBitmap, fxMaj, ai, o);
        for (Qe_Int p = ai; p <= iLast; ++p)
        {
            if (d > 0)
            {
                Qe_UInt w = vrel_span::OneSidedWeight(d);
                if (p == ai)
                {
                    w = vrel_span::MinWeight(w, g_Vrel_ubFilter[f + 32]);
                }
                else if (p == ai + 1)
                {
                    w = vrel_span::MinWeight(w, g_Vrel_ubFilter[f]);
                }
                else if (p == bi)
                {
                    w = vrel_span::MinWeight(w, g_Vrel_ubFilter[g]);
                }
                else if (p == bi + 1)
                {
                    w = vrel_span::MinWeight(w, g_Vrel_ubFilter[g + 32]);
                }
                A1::BlendPixelSrcAlpha(o, px, w);
            }
            W::Step(pBitmap, o);
            d += fxDistInc;
        }
    }

    // Thin lines: four pixels from the minor position on, weighted by the filter at the distances 1 + f, f,
    // 1 - f and 2 - f from a centre one pixel after it (f its fraction in 1/32 pixel).
    static void RenderPixel(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed fxMin, P3 kStyle)
    {
        int aiWeights[4];
        Weights(fxMin, aiWeights);
        Base::Thin::Run(pBitmap, fxMaj, fxMin >> 16, static_cast<P1>(kStyle), aiWeights, 4);
    }
    static void RenderPixel(Vrel_Bitmap* pBitmap, Qe_Fixed fxMaj, Qe_Fixed fxMin, P3 kStyle,
                            Qe_Fixed max_Minor, Qe_Fixed min_Minor, Qe_Fixed max_Major, Qe_Fixed min_Major)
    {
        if (Base::Thin::StepOutside(fxMaj, fxMin, max_Minor, max_Major, min_Major))
        {
            return;
        }
        int aiWeights[4];
        Weights(fxMin, aiWeights);
        Base::Thin::RunChecked(pBitmap, fxMaj, fxMin >> 16, static_cast<P1>(kStyle), aiWeights, 4,
                               min_Minor >> 16, max_Minor >> 16);
    }

private:
    typedef Vrel_SpanRender_AA<P1, P2, P3, A1, tpl_bVertical> Base;

    static void Weights(Qe_Fixed fxMin, int* aiWeights)
    {
        const Qe_UInt idx = Top5(fxMin);
        aiWeights[0] = g_Vrel_ubFilter[idx + 32];
        aiWeights[1] = g_Vrel_ubFilter[idx];
        aiWeights[2] = g_Vrel_ubFilter[32 - idx];
        aiWeights[3] = g_Vrel_ubFilter[64 - idx];
    }
};

template <class P1, class P2, class P3, class A1>
class Vrel_HSpanRender_HQAA : public Vrel_SpanRender_HQAA<P1, P2, P3, A1, false>
{
};

template <class P1, class P2, class P3, class A1>
class Vrel_VSpanRender_HQAA : public Vrel_SpanRender_HQAA<P1, P2, P3, A1, true>
{
};

#endif // VREL_SPANWRITER_H
