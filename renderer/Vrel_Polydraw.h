// Polygon entry of the drawable pixel formats: one instance per format decides from the flags and the
// screen's render state whether the polygon is extruded, clipped, blended and which fill draws it (plain,
// anti-aliased or texture-mapped). Each format's RenderPrimitivePoly is exactly its instance's
// DrawPolygon.
#ifndef VREL_POLYDRAW_H
#define VREL_POLYDRAW_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Clipper.h"
#include "renderer/Vrel_FamilyTrace.h"
#include "renderer/Vrel_PolyFill.h"
#include "renderer/Vrel_PolyFillAA.h"
#include "renderer/Vrel_PolyTexture.h"
#include "renderer/Vrel_PolygonExtrude.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"

#include <cstring>
#include <typeinfo>

// P1 is the pixel type, P2 the pixel address, A1 the pixel access of the format; tpl_bMustBlendAA is set
// for the formats whose colour carries its own alpha.
template <class P1, class P2, class A1, bool tpl_bMustBlendAA>
class Vrel_Polydraw
{
public:
    // uiCount records uiPitch bytes apart (x and y the first two floats of each); kColor in the target's
    // pixel format. POLY_EXTRUDE moves the caller's vertices outward in place. POLY_NOCLIP is honoured for
    // a polygon that lies inside the bitmap and is not extruded: it is drawn without the clip rectangle.
    // Any other polygon is cut to the bitmap, so that no vertex reaches the fills outside the pixel
    // memory, and the clip rectangle selects the pixels written: a polygon is cut the same way whatever
    // the clip, and so has the same pixels inside every clip rectangle.
    static void DrawPolygon(Vrel_Bitmap* pBitmap, void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch,
                            Qe_UInt ulFlags, Vrel_Color kColor)
    {
        if (pvValues == nullptr)
        {
            return;
        }
        Qe_UByte ubAlpha = 255;
        bool bTextured = false;
        Vrel_Screen* pkScreen = pBitmap->GetScreen();
        if ((ulFlags & Vrel_Bitmap::POLY_USE_RENDERSTATE) != 0 && pkScreen != nullptr)
        {
            const Vrel_RenderState& rkState = pkScreen->RenderState;
            if (rkState.GetBool(Vrel_RenderState::ALPHAENABLE))
            {
                ubAlpha = static_cast<Qe_UByte>(rkState.GetUInt(Vrel_RenderState::ALPHA) & 0xFF);
            }
            bTextured = rkState.GetBool(Vrel_RenderState::TEXTUREENABLE);
        }
        const P1 pxColor = A1::ColorToPixel(kColor);
        const bool bAntiAlias = (ulFlags & Vrel_Bitmap::POLY_ANTIALIAS) != 0;

        if (ulFlags & Vrel_Bitmap::POLY_EXTRUDE)
        {
            Vrel_Extrude_Polygon(static_cast<Qe_UByte*>(pvValues), uiPitch, uiCount,
                                 ulFlags & (Vrel_Bitmap::POLY_HINT_CW | Vrel_Bitmap::POLY_HINT_CCW));
        }
        if (pBitmap->GetWidth() == 0 || pBitmap->GetHeight() == 0)
        {
            return;
        }
        if ((ulFlags & (Vrel_Bitmap::POLY_NOCLIP | Vrel_Bitmap::POLY_EXTRUDE)) == Vrel_Bitmap::POLY_NOCLIP &&
            InsideBitmap(pBitmap, pvValues, uiCount, uiPitch))
        {
            const Vrel_PixelWindow kWhole = {0, 0, static_cast<int>(pBitmap->GetWidth()) - 1,
                                             static_cast<int>(pBitmap->GetHeight()) - 1};
            Fill(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha, bTextured, bAntiAlias, kWhole);
            return;
        }
        if (OutsideClip(pBitmap, pvValues, uiCount, uiPitch))
        {
            return;
        }
        // The polygon region is the bitmap's pixel-edge rectangle.
        Vrel_Clipper::InitRegionV(0.0f, 0.0f, static_cast<float>(pBitmap->GetWidth()),
                                  static_cast<float>(pBitmap->GetHeight()), 0.0001f);
        Qe_UInt uiNewCount = 0;
        const Vrel_Coord2D* pkClipped = Vrel_Clipper::ClipPolygon(pvValues, uiCount, uiPitch, uiNewCount);
        if (pkClipped == nullptr || uiNewCount == 0)
        {
            return;
        }
        const Vrel_PixelWindow kClip = {
            static_cast<int>(pBitmap->GetClipMinX()), static_cast<int>(pBitmap->GetClipMinY()),
            static_cast<int>(pBitmap->GetClipMaxX()), static_cast<int>(pBitmap->GetClipMaxY())};
        Fill(pBitmap, pkClipped, uiNewCount, sizeof(Vrel_Coord2D), pxColor, ubAlpha, bTextured, bAntiAlias,
             kClip);
    }

    // The fills write the window's pixels only.
    static void renderPlain(Vrel_Bitmap* pBitmap, const void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch,
                            P1 pxColor, Qe_UByte ubAlpha, const Vrel_PixelWindow& rkWindow)
    {
        Vrel_Polydraw_NoAA<P1, Vrel_PolySpanRender<P1, P2, P1, A1>>::Polygon(
            pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha, rkWindow);
    }

    static void renderPlainAA(Vrel_Bitmap* pBitmap, const void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch,
                              P1 pxColor, Qe_UByte ubAlpha, const Vrel_PixelWindow& rkWindow)
    {
        Vrel_Polydraw_AA<P1, P2, A1, tpl_bMustBlendAA>::Polygon(pBitmap, pvValues, uiCount, uiPitch, pxColor,
                                                                ubAlpha, rkWindow);
    }

    // Texture, mapping and blending come from the screen's render state; pxColor is not used (the colour
    // modes take the render state's COLOR1).
    static void renderTextured(Vrel_Bitmap* pBitmap, const void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch,
                               P1 /*pxColor*/, const Vrel_PixelWindow& rkWindow)
    {
        Vrel_PolyTextureSetup<P1, P2, A1>::Render(pBitmap, pvValues, uiCount, uiPitch, rkWindow);
    }

private:
    // Every vertex within the bitmap's pixel-edge rectangle [0, width] x [0, height].
    static bool InsideBitmap(const Vrel_Bitmap* pBitmap, const void* pvValues, Qe_UInt uiCount,
                             Qe_UInt uiPitch)
    {
        const float vWidth = static_cast<float>(pBitmap->GetWidth());
        const float vHeight = static_cast<float>(pBitmap->GetHeight());
        const Qe_UByte* pubRecord = static_cast<const Qe_UByte*>(pvValues);
        for (Qe_UInt i = 0; i < uiCount; ++i, pubRecord += uiPitch)
        {
            float av[2];
            std::memcpy(av, pubRecord, sizeof(av));
            if (!(av[0] >= 0.0f && av[0] <= vWidth && av[1] >= 0.0f && av[1] <= vHeight))
            {
                return false;
            }
        }
        return true;
    }

    // Every vertex beyond one pixel edge of the clip rectangle: no fill writes a pixel inside it (a
    // coordinate that is no number tells nothing).
    static bool OutsideClip(const Vrel_Bitmap* pBitmap, const void* pvValues, Qe_UInt uiCount,
                            Qe_UInt uiPitch)
    {
        const float vLeft = static_cast<float>(pBitmap->GetClipMinX());
        const float vTop = static_cast<float>(pBitmap->GetClipMinY());
        const float vRight = static_cast<float>(pBitmap->GetClipMaxX()) + 1.0f;
        const float vBottom = static_cast<float>(pBitmap->GetClipMaxY()) + 1.0f;
        bool bLeft = true;
        bool bAbove = true;
        bool bRight = true;
        bool bBelow = true;
        const Qe_UByte* pubRecord = static_cast<const Qe_UByte*>(pvValues);
        for (Qe_UInt i = 0; i < uiCount; ++i, pubRecord += uiPitch)
        {
            float av[2];
            std::memcpy(av, pubRecord, sizeof(av));
            bLeft = bLeft && av[0] < vLeft;
            bAbove = bAbove && av[1] < vTop;
            bRight = bRight && av[0] > vRight;
            bBelow = bBelow && av[1] > vBottom;
        }
        return bLeft || bAbove || bRight || bBelow;
    }

    // The fill choice; a textured polygon is never anti-aliased.
    static void Fill(Vrel_Bitmap* pBitmap, const void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch, P1 pxColor,
                     Qe_UByte ubAlpha, bool bTextured, bool bAntiAlias, const Vrel_PixelWindow& rkWindow)
    {
        if (Vrel_FamilyTraceOn())
        {
            const char* pcOperation =
                bTextured ? "renderTextured" : (bAntiAlias ? "Polygon_AA" : "Polygon_NoAA");
            Vrel_FamilyCall kCall = Vrel_FamilyCallOf(pcOperation, pBitmap);
            kCall.pkTarget = &typeid(A1);
            kCall.abTemplateFlag[0] = tpl_bMustBlendAA;
            kCall.uiColor1 = pxColor;
            kCall.uiAlpha = bTextured ? 0 : ubAlpha;
            kCall.auiValue[0] = uiCount;
            kCall.auiValue[1] = uiPitch;
            kCall.pvData = pvValues;
            Vrel_TraceFamilyCall(kCall);
        }
        if (bTextured)
        {
            renderTextured(pBitmap, pvValues, uiCount, uiPitch, pxColor, rkWindow);
        }
        else if (bAntiAlias)
        {
            renderPlainAA(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha, rkWindow);
        }
        else
        {
            renderPlain(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha, rkWindow);
        }
    }
};

#endif // VREL_POLYDRAW_H
