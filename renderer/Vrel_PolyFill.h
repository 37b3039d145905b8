// Plain polygon fill: every pixel whose sample point (x + 0.5, y + 0.5, shifted by the fill's bias) lies
// inside the polygon by the even-odd rule gets the colour, stored or blended at a global alpha.
#ifndef VREL_POLYFILL_H
#define VREL_POLYFILL_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_PolyScan.h"

#include "renderer/Vrel_PixelAccess.h"

#include <type_traits>

// Horizontal span writer of the plain fill: columns iX1 to iX2 inclusive of row iRow. P1 is the pixel
// type, P2 the pixel address, P3 the colour type and A1 the pixel access of the target.
template <class P1, class P2, class P3, class A1>
class Vrel_PolySpanRender
{
public:
    static void RenderSpan(Vrel_Bitmap* pBitmap, Qe_Int iRow, Qe_Int iX1, Qe_Int iX2, P3 kStyle)
    {
        P2 o;
        A1::GetOffset(pBitmap, iX1, iRow, o);
        if constexpr (std::is_pointer<P2>::value)
        {
            Vrel_PixelMath::FillRun(o, static_cast<P1>(kStyle), iX2 - iX1 + 1);
        }
        else
        {
            A1::PutSpan(o, static_cast<P1>(kStyle), iX2 - iX1 + 1);
        }
    }
    // Each pixel mixed with the colour at ubAlpha (formats with an alpha channel also weigh by the
    // colour's own alpha).
    static void RenderSpanAlpha(Vrel_Bitmap* pBitmap, Qe_Int iRow, Qe_Int iX1, Qe_Int iX2, P3 kStyle,
                                Qe_UByte ubAlpha)
    {
        P2 o;
        A1::GetOffset(pBitmap, iX1, iRow, o);
        for (Qe_Int x = iX1; x <= iX2; ++x)
        {
            A1::BlendPixelSrcAlpha(o, static_cast<P1>(kStyle), ubAlpha);
            A1::IncX(pBitmap, o);
        }
    }
};

// P1 is the target's pixel type, S1 its span writer.
template <class P1, class S1>
class Vrel_Polydraw_NoAA
{
public:
    // pvValues holds uiCount records uiPitch bytes apart whose first two floats are x and y, inside the
    // target; pxColor is a pixel of the target's format. ubAlpha 255 stores the colour, lower values blend.
    // Only the pixels of the window are written.
    static void Polygon(Vrel_Bitmap* pBitmap, const void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch,
                        P1 pxColor, Qe_UByte ubAlpha, const Vrel_PixelWindow& rkWindow)
    {
        Vrel_PolyScanSetup kSetup;
        if (!Vrel_PolyScan::Setup(pvValues, uiCount, uiPitch, kSetup))
        {
            return;
        }
        if (ubAlpha == 255)
        {
            Rows<true> kRows = {pBitmap, pxColor, ubAlpha};
            Scan(kSetup, rkWindow, kRows);
        }
        else
        {
            Rows<false> kRows = {pBitmap, pxColor, ubAlpha};
            Scan(kSetup, rkWindow, kRows);
        }
    }

private:
    // A window of the whole bitmap cuts nothing: the scan without one.
    template <class TRows>
    static void Scan(const Vrel_PolyScanSetup& rkSetup, const Vrel_PixelWindow& rkWindow, TRows& rkRows)
    {
        if (Vrel_PolyWindowCovers(rkWindow, rkRows.pBitmap))
        {
            Vrel_PolyScan::Scan(rkSetup, rkRows);
        }
        else
        {
            Vrel_PolyScan::Scan(rkSetup, rkWindow, rkRows);
        }
    }

    template <bool tpl_bOpaque>
    struct Rows
    {
        Vrel_Bitmap* pBitmap;
        P1 pxColor;
        Qe_UByte ubAlpha;

        // The span's columns inside the window.
        void Span(int iRow, int iX1, int iX2, int, int) { Span(iRow, iX1, iX2); }
        void Span(int iRow, int iX1, int iX2)
        {
            if (tpl_bOpaque)
            {
                S1::RenderSpan(pBitmap, iRow, iX1, iX2, pxColor);
            }
            else
            {
                S1::RenderSpanAlpha(pBitmap, iRow, iX1, iX2, pxColor, ubAlpha);
            }
        }
        void EndRow() {}
    };
};

#endif // VREL_POLYFILL_H
