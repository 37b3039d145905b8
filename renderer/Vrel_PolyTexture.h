// Texture-mapped polygon fill: the scan converter of the plain fill with span writers that give every pixel
// texel coordinates from the texture frame, affinely in 16.16 or with perspective corrected every eight
// pixels, and a write-back policy that fetches the texel (wrapped in the power-of-two texture) and
// combines it with the target pixel; and the set-up that takes texture, mapping and blending from the
// screen's render state.
#ifndef VREL_POLYTEXTURE_H
#define VREL_POLYTEXTURE_H

#include "base/Qe_Math.h"
#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_PolyScan.h"
#include "renderer/Vrel_Polygon.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/Vrel_Texture.h"

#include <cstdint>

// The write-back parameter: its value, not what it might point to, carries the global alpha (bits 0-7),
// the drawing colour, or the colour with the alpha in bits 24-31.
typedef void* Vrel_Polydraw_data;

inline Qe_UInt Vrel_PolydrawDataValue(const Vrel_Polydraw_data& rData)
{
    return static_cast<Qe_UInt>(reinterpret_cast<std::uintptr_t>(rData));
}

inline Vrel_Polydraw_data Vrel_PolydrawDataOf(Qe_UInt uiValue)
{
    return reinterpret_cast<Vrel_Polydraw_data>(static_cast<std::uintptr_t>(uiValue));
}

// The texel at texel coordinates (u, v) (16.16), wrapped by the masks, of a texture whose rows are
// 1 << uiN texels long, read raw through its pixel access.
template <class TAccess>
inline typename TAccess::Pixel Vrel_FetchTexel(const typename TAccess::Offset& rkBase, Qe_Fixed u, Qe_Fixed v,
                                               Qe_UInt uiMaskX, Qe_UInt uiMaskY, Qe_UInt uiN)
{
    typename TAccess::Offset kTexel = rkBase;
    TAccess::TextureOffset(rkBase, (static_cast<Qe_UInt>(u) & uiMaskX) >> 16,
                           (static_cast<Qe_UInt>(v) & uiMaskY) >> 16, uiN, kTexel);
    return TAccess::GetPixel(kTexel);
}

// Write-back policies. P1, P2 and A1 are the target's pixel type, pixel address and access; TexelAccess
// is the access the texture is read through.

// The texel replaces the pixel, alpha included.
template <class P1, class P2, class A1>
class Vrel_WritebackTex_Default
{
public:
    typedef A1 TexelAccess;
    static void BlendTexel(const typename TexelAccess::Offset& rkSrc, const P2& rkDest, Qe_Fixed u,
                           Qe_Fixed v, Qe_UInt uiMaskX, Qe_UInt uiMaskY, Qe_UInt uiN,
                           const Vrel_Polydraw_data&)
    {
        A1::PutPixel(rkDest, Vrel_FetchTexel<TexelAccess>(rkSrc, u, v, uiMaskX, uiMaskY, uiN));
    }
};

// The texel mixed over the pixel with the global alpha (every pixel is rewritten, also at 0 and 255).
template <class P1, class P2, class A1>
class Vrel_WritebackTex_Alpha
{
public:
    typedef A1 TexelAccess;
    static void BlendTexel(const typename TexelAccess::Offset& rkSrc, const P2& rkDest, Qe_Fixed u,
                           Qe_Fixed v, Qe_UInt uiMaskX, Qe_UInt uiMaskY, Qe_UInt uiN,
                           const Vrel_Polydraw_data& rData)
    {
        A1::BlendPixel(rkDest, Vrel_FetchTexel<TexelAccess>(rkSrc, u, v, uiMaskX, uiMaskY, uiN),
                       Vrel_PolydrawDataValue(rData) & 0xFF);
    }
};

// The texel added to the pixel per channel, with saturation.
template <class P1, class P2, class A1>
class Vrel_WritebackTex_Additive
{
public:
    typedef A1 TexelAccess;
    static void BlendTexel(const typename TexelAccess::Offset& rkSrc, const P2& rkDest, Qe_Fixed u,
                           Qe_Fixed v, Qe_UInt uiMaskX, Qe_UInt uiMaskY, Qe_UInt uiN,
                           const Vrel_Polydraw_data&)
    {
        A1::AddPixel(rkDest, Vrel_FetchTexel<TexelAccess>(rkSrc, u, v, uiMaskX, uiMaskY, uiN));
    }
};

// The drawing colour (the parameter's low bits) mixed over the pixel with the 8-bit texel as weight; a
// texel of 0 leaves the pixel unread.
template <class P1, class P2, class A1>
class Vrel_WritebackTex_Color
{
public:
    typedef Vrel_PixelA8_Access TexelAccess;
    static void BlendTexel(const typename TexelAccess::Offset& rkSrc, const P2& rkDest, Qe_Fixed u,
                           Qe_Fixed v, Qe_UInt uiMaskX, Qe_UInt uiMaskY, Qe_UInt uiN,
                           const Vrel_Polydraw_data& rData)
    {
        const Qe_UInt t = Vrel_FetchTexel<TexelAccess>(rkSrc, u, v, uiMaskX, uiMaskY, uiN);
        if (t != 0)
        {
            A1::BlendPixel(rkDest, A1::ColorToPixel(Vrel_PolydrawDataValue(rData)), t);
        }
    }
};

// The same with the weight texel x global alpha (bits 24-31) / 256; the colour is bits 0-23.
template <class P1, class P2, class A1>
class Vrel_WritebackTex_ColorAlpha
{
public:
    typedef Vrel_PixelA8_Access TexelAccess;
    static void BlendTexel(const typename TexelAccess::Offset& rkSrc, const P2& rkDest, Qe_Fixed u,
                           Qe_Fixed v, Qe_UInt uiMaskX, Qe_UInt uiMaskY, Qe_UInt uiN,
                           const Vrel_Polydraw_data& rData)
    {
        const Qe_UInt uiData = Vrel_PolydrawDataValue(rData);
        const Qe_UInt w =
            (Vrel_FetchTexel<TexelAccess>(rkSrc, u, v, uiMaskX, uiMaskY, uiN) * (uiData >> 24)) >> 8;
        if (w != 0)
        {
            A1::BlendPixel(rkDest, A1::ColorToPixel(uiData & 0x00FFFFFF), w);
        }
    }
};

// A float as 16.16 fixed point, truncated toward zero; values beyond the range (a perspective sample near
// Z = 0) saturate, and a quotient that is not a number gives 0.
inline Qe_Fixed Vrel_PolyFixedOf(float v)
{
    const float vFixed = v * 65536.0f;
    if (!(vFixed == vFixed))
    {
        return 0;
    }
    if (vFixed >= 2147483520.0f)
    {
        return 0x7FFFFFFF;
    }
    if (vFixed <= -2147483648.0f)
    {
        return static_cast<Qe_Fixed>(0x80000000u);
    }
    return static_cast<Qe_Fixed>(vFixed);
}

// Span writer of the textured fill: pixels x1 >> 16 to x2 >> 16 of row y >> 16, each handed to the policy
// W1 with its texel coordinates, left to right; or of those the pixels from iFirst to iLast (the span cut to
// the fill's window), whose texel coordinates are those of the whole span, never changed by the cut.
template <class P1, class P2, class A1, class W1>
class Vrel_HSpanRenderTex
{
public:
    typedef typename W1::TexelAccess::Offset TexelOffset;

    // Affine: u and v at x = 0 of the row and their steps per pixel, exact in wrapping 16.16 arithmetic.
    static void RenderSpan(Vrel_Bitmap* pBitmap, Qe_Fixed y, Qe_Fixed x1, Qe_Fixed x2,
                           const TexelOffset& rTexture, Qe_Fixed u, Qe_Fixed v, Qe_Fixed ux, Qe_Fixed vx,
                           Qe_UInt uiN, Qe_UInt uiMaskX, Qe_UInt uiMaskY, const Vrel_Polydraw_data& rData)
    {
        const Qe_Int x1i = x1 >> 16;
        const Qe_Int x2i = x2 >> 16;
        P2 o;
        A1::GetOffset(pBitmap, x1i, y >> 16, o);
        Qe_UInt uu = static_cast<Qe_UInt>(u) + static_cast<Qe_UInt>(x1i) * static_cast<Qe_UInt>(ux);
        Qe_UInt vv = static_cast<Qe_UInt>(v) + static_cast<Qe_UInt>(x1i) * static_cast<Qe_UInt>(vx);
        for (Qe_Int x = x1i; x <= x2i; ++x)
        {
            W1::BlendTexel(rTexture, o, static_cast<Qe_Fixed>(uu), static_cast<Qe_Fixed>(vv), uiMaskX,
                           uiMaskY, uiN, rData);
            A1::IncX(pBitmap, o);
            uu += static_cast<Qe_UInt>(ux);
            vv += static_cast<Qe_UInt>(vx);
        }
    }

    // Perspective: U, V and Z at x = 0 of the row and their steps per pixel; the texel coordinates are
    // U / Z and V / Z, sampled every eight pixels from the span's start (and at its end) and linear in
    // between.
    static void RenderSpanSubdivision(Vrel_Bitmap* pBitmap, Qe_Fixed y, Qe_Fixed x1, Qe_Fixed x2,
                                      const TexelOffset& rTexture, float uz, float vz, float zi, float ux,
                                      float vx, float zx, Qe_UInt uiN, Qe_UInt uiMaskX, Qe_UInt uiMaskY,
                                      const Vrel_Polydraw_data& rData)
    {
        const Qe_Int x1i = x1 >> 16;
        const Qe_Int iWidth = (x2 >> 16) - x1i + 1;
        if (iWidth <= 0)
        {
            return;
        }
        P2 o;
        A1::GetOffset(pBitmap, x1i, y >> 16, o);
        const float vStart = static_cast<float>(x1i);
        zi = zi + zx * vStart;
        uz = uz + ux * vStart;
        vz = vz + vx * vStart;
        float q = 1.0f / zi;
        Qe_Fixed ul = Vrel_PolyFixedOf(uz * q);
        Qe_Fixed vl = Vrel_PolyFixedOf(vz * q);
        const Qe_Int iSubdivisions = iWidth / 8;
        const Qe_Int iModLength = iWidth % 8;
        if (iWidth > 7)
        {
            const float uxa = ux * 8;
            const float vxa = vx * 8;
            const float zxa = zx * 8;
            for (Qe_Int i = 0; i < iSubdivisions; ++i)
            {
                uz += uxa;
                vz += vxa;
                zi += zxa;
                q = 1.0f / zi;
                const Qe_Fixed ur = Vrel_PolyFixedOf(uz * q);
                const Qe_Fixed vr = Vrel_PolyFixedOf(vz * q);
                Pixels(pBitmap, o, rTexture, ul, vl, ur, vr, 8, uiN, uiMaskX, uiMaskY, rData);
                ul = ur;
                vl = vr;
            }
        }
        if (iModLength > 0)
        {
            const float vMod = static_cast<float>(iModLength);
            uz += ux * vMod;
            vz += vx * vMod;
            zi += zx * vMod;
            q = 1.0f / zi;
            Pixels(pBitmap, o, rTexture, ul, vl, Vrel_PolyFixedOf(uz * q), Vrel_PolyFixedOf(vz * q),
                   iModLength, uiN, uiMaskX, uiMaskY, rData);
        }
    }

    // The pixels from iFirst to iLast of the span from x1 >> 16 to x2 >> 16, with their texel coordinates of
    // the whole span; drawn out of line, so that the whole spans keep their code as it is.
    [[gnu::noinline]] static void RenderSpanCut(Vrel_Bitmap* pBitmap, Qe_Fixed y, Qe_Fixed x1, Qe_Fixed x2,
                                                Qe_Int iFirst, Qe_Int iLast, const TexelOffset& rTexture,
                                                Qe_Fixed u, Qe_Fixed v, Qe_Fixed ux, Qe_Fixed vx, Qe_UInt uiN,
                                                Qe_UInt uiMaskX, Qe_UInt uiMaskY,
                                                const Vrel_Polydraw_data& rData)
    {
        const Qe_Int x1i = (x1 >> 16) > iFirst ? (x1 >> 16) : iFirst;
        const Qe_Int x2i = (x2 >> 16) < iLast ? (x2 >> 16) : iLast;
        P2 o;
        A1::GetOffset(pBitmap, x1i, y >> 16, o);
        Qe_UInt uu = static_cast<Qe_UInt>(u) + static_cast<Qe_UInt>(x1i) * static_cast<Qe_UInt>(ux);
        Qe_UInt vv = static_cast<Qe_UInt>(v) + static_cast<Qe_UInt>(x1i) * static_cast<Qe_UInt>(vx);
        for (Qe_Int x = x1i; x <= x2i; ++x)
        {
            W1::BlendTexel(rTexture, o, static_cast<Qe_Fixed>(uu), static_cast<Qe_Fixed>(vv), uiMaskX,
                           uiMaskY, uiN, rData);
            A1::IncX(pBitmap, o);
            uu += static_cast<Qe_UInt>(ux);
            vv += static_cast<Qe_UInt>(vx);
        }
    }

    // The same in perspective: the sums and samples of the whole span.
    [[gnu::noinline]] static void RenderSpanSubdivisionCut(Vrel_Bitmap* pBitmap, Qe_Fixed y, Qe_Fixed x1,
                                                           Qe_Fixed x2, Qe_Int iFirst, Qe_Int iLast,
                                                           const TexelOffset& rTexture, float uz, float vz,
                                                           float zi, float ux, float vx, float zx,
                                                           Qe_UInt uiN, Qe_UInt uiMaskX, Qe_UInt uiMaskY,
                                                           const Vrel_Polydraw_data& rData)
    {
        const Qe_Int x1i = x1 >> 16;
        const Qe_Int iWidth = (x2 >> 16) - x1i + 1;
        // The pixels written, counted from the span's start: iFrom up to before iTo.
        const Qe_Int iFrom = iFirst > x1i ? iFirst - x1i : 0;
        const Qe_Int iTo = iLast - x1i + 1 < iWidth ? iLast - x1i + 1 : iWidth;
        if (iWidth <= 0 || iFrom >= iTo)
        {
            return;
        }
        P2 o;
        A1::GetOffset(pBitmap, x1i + iFrom, y >> 16, o);
        const float vStart = static_cast<float>(x1i);
        zi = zi + zx * vStart;
        uz = uz + ux * vStart;
        vz = vz + vx * vStart;
        float q = 1.0f / zi;
        Qe_Fixed ul = Vrel_PolyFixedOf(uz * q);
        Qe_Fixed vl = Vrel_PolyFixedOf(vz * q);
        const Qe_Int iSubdivisions = iWidth / 8;
        const Qe_Int iModLength = iWidth % 8;
        Qe_Int iBlock = 0; // the first pixel of the current block, from the span's start
        if (iWidth > 7)
        {
            const float uxa = ux * 8;
            const float vxa = vx * 8;
            const float zxa = zx * 8;
            for (Qe_Int i = 0; i < iSubdivisions; ++i)
            {
                uz += uxa;
                vz += vxa;
                zi += zxa;
                // A block ending before the block before the first pixel written needs no sample.
                if (iBlock + 16 <= iFrom)
                {
                    iBlock += 8;
                    continue;
                }
                q = 1.0f / zi;
                const Qe_Fixed ur = Vrel_PolyFixedOf(uz * q);
                const Qe_Fixed vr = Vrel_PolyFixedOf(vz * q);
                if (iBlock + 8 > iFrom)
                {
                    PixelsCut(pBitmap, o, rTexture, ul, vl, ur, vr, 8, iFrom - iBlock, iTo - iBlock, uiN,
                              uiMaskX, uiMaskY, rData);
                }
                iBlock += 8;
                if (iBlock >= iTo)
                {
                    return;
                }
                ul = ur;
                vl = vr;
            }
        }
        if (iModLength > 0)
        {
            const float vMod = static_cast<float>(iModLength);
            uz += ux * vMod;
            vz += vx * vMod;
            zi += zx * vMod;
            q = 1.0f / zi;
            PixelsCut(pBitmap, o, rTexture, ul, vl, Vrel_PolyFixedOf(uz * q), Vrel_PolyFixedOf(vz * q),
                      iModLength, iFrom - iBlock, iTo - iBlock, uiN, uiMaskX, uiMaskY, rData);
        }
    }

private:
    // iCount pixels from (ul, vl) in steps of (end - start) / iCount, truncated toward zero.
    static void Pixels(Vrel_Bitmap* pBitmap, P2& rkOffset, const TexelOffset& rTexture, Qe_Fixed ul,
                       Qe_Fixed vl, Qe_Fixed ur, Qe_Fixed vr, Qe_Int iCount, Qe_UInt uiN, Qe_UInt uiMaskX,
                       Qe_UInt uiMaskY, const Vrel_Polydraw_data& rData)
    {
        const Qe_UInt du = static_cast<Qe_UInt>((static_cast<Qe_Int64>(ur) - ul) / iCount);
        const Qe_UInt dv = static_cast<Qe_UInt>((static_cast<Qe_Int64>(vr) - vl) / iCount);
        Qe_UInt u = static_cast<Qe_UInt>(ul);
        Qe_UInt v = static_cast<Qe_UInt>(vl);
        for (Qe_Int i = 0; i < iCount; ++i)
        {
            W1::BlendTexel(rTexture, rkOffset, static_cast<Qe_Fixed>(u), static_cast<Qe_Fixed>(v), uiMaskX,
                           uiMaskY, uiN, rData);
            A1::IncX(pBitmap, rkOffset);
            u += du;
            v += dv;
        }
    }

    // Of the same pixels those from iFrom (at the offset) up to before iTo; both may lie beyond them.
    static void PixelsCut(Vrel_Bitmap* pBitmap, P2& rkOffset, const TexelOffset& rTexture, Qe_Fixed ul,
                          Qe_Fixed vl, Qe_Fixed ur, Qe_Fixed vr, Qe_Int iCount, Qe_Int iFrom, Qe_Int iTo,
                          Qe_UInt uiN, Qe_UInt uiMaskX, Qe_UInt uiMaskY, const Vrel_Polydraw_data& rData)
    {
        const Qe_UInt du = static_cast<Qe_UInt>((static_cast<Qe_Int64>(ur) - ul) / iCount);
        const Qe_UInt dv = static_cast<Qe_UInt>((static_cast<Qe_Int64>(vr) - vl) / iCount);
        const Qe_Int iStart = iFrom > 0 ? iFrom : 0;
        const Qe_Int iStop = iTo < iCount ? iTo : iCount;
        Qe_UInt u = static_cast<Qe_UInt>(ul) + static_cast<Qe_UInt>(iStart) * du;
        Qe_UInt v = static_cast<Qe_UInt>(vl) + static_cast<Qe_UInt>(iStart) * dv;
        for (Qe_Int i = iStart; i < iStop; ++i)
        {
            W1::BlendTexel(rTexture, rkOffset, static_cast<Qe_Fixed>(u), static_cast<Qe_Fixed>(v), uiMaskX,
                           uiMaskY, uiN, rData);
            A1::IncX(pBitmap, rkOffset);
            u += du;
            v += dv;
        }
    }
};

// Target rows and columns the textured fill addresses: rows are handed to the span writers in 16.16.
const float cvVrel_PolyTextureLimit = 32768.0f;

// P1, P2, A1: the target's pixel type, address and access; P3, A2: the texture's address and access;
// S1: the span writer Vrel_HSpanRenderTex of the write-back policy.
template <class P1, class P2, class P3, class A1, class A2, class S1>
class Vrel_Polydraw_Tex_NoAA
{
public:
    // pvValues: uiCount vertices uiPitch bytes apart, inside the target; only the window's pixels are
    // written. The texture must have a level-0 bitmap of its power-of-two size. A polygon reaching beyond
    // row or column 32767 is refused.
    static void Polygon(Vrel_Bitmap* pBitmap, const void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch,
                        Vrel_Texture* pkTexture, const Vrel_Polygon_TextureFrame& kFrame, bool bPerspective,
                        const Vrel_Polydraw_data& rData, const Vrel_PixelWindow& rkWindow)
    {
        Vrel_PolyScanSetup kSetup;
        if (!Vrel_PolyScan::Setup(pvValues, uiCount, uiPitch, kSetup))
        {
            return;
        }
        for (Qe_UInt i = 0; i < kSetup.uiEdgeCount; ++i)
        {
            const Vrel_Polygon_Edge& e = kSetup.pkEdges[i];
            if (!(e.m_vY2 < cvVrel_PolyTextureLimit && e.m_vX1 < cvVrel_PolyTextureLimit &&
                  e.m_vX2 < cvVrel_PolyTextureLimit))
            {
                return;
            }
        }
        if (Vrel_PolyWindowCovers(rkWindow, pBitmap))
        {
            Rows<false> kRows(pBitmap, pkTexture, kFrame, bPerspective, rData, kSetup.pkBuckets->m_iTop);
            Vrel_PolyScan::Scan(kSetup, kRows);
        }
        else
        {
            Rows<true> kRows(pBitmap, pkTexture, kFrame, bPerspective, rData, kSetup.pkBuckets->m_iTop);
            Vrel_PolyScan::Scan(kSetup, rkWindow, kRows);
        }
    }

private:
    // tpl_bCut: the rows of a window, which may cut spans.
    template <bool tpl_bCut>
    class Rows
    {
    public:
        Rows(Vrel_Bitmap* pBitmap, Vrel_Texture* pkTexture, const Vrel_Polygon_TextureFrame& kFrame,
             bool bPerspective, const Vrel_Polydraw_data& rData, int iRow)
            : m_pBitmap(pBitmap), m_kFrame(kFrame), m_bPerspective(bPerspective), m_rData(rData),
              m_uiMaskX(pkTexture->GetWidthMask() | 0xFFFF), m_uiMaskY(pkTexture->GetHeightMask() | 0xFFFF),
              m_uiShift(pkTexture->GetPitchShift())
        {
            A2::GetOffset(pkTexture->GetBitmap(0), 0, 0, m_kTextureBase);
            const float vRow = static_cast<float>(iRow);
            m_fZ = kFrame.dat.flt.m_fZ0 + kFrame.dat.flt.m_fZY * vRow;
            m_fU = kFrame.dat.flt.m_fU0 + vRow * kFrame.dat.flt.m_fUY;
            m_fV = kFrame.dat.flt.m_fV0 + vRow * kFrame.dat.flt.m_fVY;
            const Qe_Fixed fxRow = static_cast<Qe_Fixed>(static_cast<Qe_UInt>(iRow) << 16);
            m_uiU = static_cast<Qe_UInt>(kFrame.dat.fix.m_fxU0) +
                    static_cast<Qe_UInt>(Qe_FixMul_LINUX(kFrame.dat.fix.m_fxUY, fxRow));
            m_uiV = static_cast<Qe_UInt>(kFrame.dat.fix.m_fxV0) +
                    static_cast<Qe_UInt>(Qe_FixMul_LINUX(kFrame.dat.fix.m_fxVY, fxRow));
        }

        void Span(int iRow, int iX1, int iX2) { Span(iRow, iX1, iX2, iX1, iX2); }
        // The columns iFirst to iLast of the span from iX1 to iX2.
        void Span(int iRow, int iFirst, int iLast, int iX1, int iX2)
        {
            const Qe_Fixed y = static_cast<Qe_Fixed>(static_cast<Qe_UInt>(iRow) << 16);
            const Qe_Fixed x1 = static_cast<Qe_Fixed>(static_cast<Qe_UInt>(iX1) << 16);
            const Qe_Fixed x2 = static_cast<Qe_Fixed>(static_cast<Qe_UInt>(iX2) << 16);
            const bool bWhole = !tpl_bCut || (iFirst == iX1 && iLast == iX2);
            if (m_bPerspective)
            {
                const Vrel_Polygon_TextureFrame::Float& f = m_kFrame.dat.flt;
                if (bWhole)
                {
                    S1::RenderSpanSubdivision(m_pBitmap, y, x1, x2, m_kTextureBase, m_fU, m_fV, m_fZ, f.m_fUX,
                                              f.m_fVX, f.m_fZX, m_uiShift, m_uiMaskX, m_uiMaskY, m_rData);
                }
                else
                {
                    S1::RenderSpanSubdivisionCut(m_pBitmap, y, x1, x2, iFirst, iLast, m_kTextureBase, m_fU,
                                                 m_fV, m_fZ, f.m_fUX, f.m_fVX, f.m_fZX, m_uiShift, m_uiMaskX,
                                                 m_uiMaskY, m_rData);
                }
            }
            else
            {
                const Vrel_Polygon_TextureFrame::Fixed& f = m_kFrame.dat.fix;
                if (bWhole)
                {
                    S1::RenderSpan(m_pBitmap, y, x1, x2, m_kTextureBase, static_cast<Qe_Fixed>(m_uiU),
                                   static_cast<Qe_Fixed>(m_uiV), f.m_fxUX, f.m_fxVX, m_uiShift, m_uiMaskX,
                                   m_uiMaskY, m_rData);
                }
                else
                {
                    S1::RenderSpanCut(m_pBitmap, y, x1, x2, iFirst, iLast, m_kTextureBase,
                                      static_cast<Qe_Fixed>(m_uiU), static_cast<Qe_Fixed>(m_uiV), f.m_fxUX,
                                      f.m_fxVX, m_uiShift, m_uiMaskX, m_uiMaskY, m_rData);
                }
            }
        }

        // The plane values move one row down.
        void EndRow()
        {
            if (m_bPerspective)
            {
                m_fZ += m_kFrame.dat.flt.m_fZY;
                m_fU += m_kFrame.dat.flt.m_fUY;
                m_fV += m_kFrame.dat.flt.m_fVY;
            }
            else
            {
                m_uiU += static_cast<Qe_UInt>(m_kFrame.dat.fix.m_fxUY);
                m_uiV += static_cast<Qe_UInt>(m_kFrame.dat.fix.m_fxVY);
            }
        }

    private:
        Vrel_Bitmap* m_pBitmap;
        const Vrel_Polygon_TextureFrame& m_kFrame;
        bool m_bPerspective;
        const Vrel_Polydraw_data& m_rData;
        Qe_UInt m_uiMaskX;
        Qe_UInt m_uiMaskY;
        Qe_UInt m_uiShift;
        P3 m_kTextureBase;
        float m_fU, m_fV, m_fZ; // perspective: at x = 0 of the current row
        Qe_UInt m_uiU, m_uiV;   // affine, 16.16 wrapping
    };
};

// Frames of the three mappings of the render state (mode, origin and axes) for a texture of uiWidth x
// uiHeight texels.
void Vrel_PolyDirectFrame(const Vrel_RenderState& rkState, Vrel_Polygon_TextureFrame& rkFrame);
void Vrel_PolyPlaneFrame(const Vrel_RenderState& rkState, Qe_UInt uiWidth, Qe_UInt uiHeight,
                         Vrel_Polygon_TextureFrame& rkFrame);
void Vrel_PolyPerspectiveFrame(const Vrel_RenderState& rkState, const Vrel_Bitmap* pkTarget, Qe_UInt uiWidth,
                               Qe_UInt uiHeight, Vrel_Polygon_TextureFrame& rkFrame);

// The texture's level-0 bitmap when it can be read by the textured fill: it has pixel memory of the
// texture's power-of-two size, at most 32768 texels wide and high; else null.
Vrel_Bitmap* Vrel_PolyTextureLevel(Vrel_Texture* pkTexture);

// The textured set-up: texture, frame (computed once per change of the mapping states and cached in the
// screen's render state) and write-back policy from the render state of the target's screen, then the
// fill of the chosen policy. Nothing is drawn without a texture, for a texture of another format than the
// target (except with TB_COLOR, which reads any texture of at least 8 bits per texel as coverage), for the
// modes other than TM_PLANE2D, TM_DIRECT and TM_PLANE3D, and for TB_MULTIPLY.
template <class P1, class P2, class A1>
class Vrel_PolyTextureSetup
{
public:
    static void Render(Vrel_Bitmap* pBitmap, const void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch,
                       const Vrel_PixelWindow& rkWindow)
    {
        typedef Vrel_RenderState RS;
        Vrel_Screen* pkScreen = pBitmap->GetScreen();
        if (pkScreen == nullptr)
        {
            return;
        }
        RS& rkState = pkScreen->RenderState;
        Vrel_Texture* pkTexture = static_cast<Vrel_Texture*>(rkState.GetPtr(RS::TEXTURE));
        Vrel_Bitmap* pkLevel = pkTexture != nullptr ? Vrel_PolyTextureLevel(pkTexture) : nullptr;
        if (pkLevel == nullptr)
        {
            return;
        }
        const Qe_UInt eBlending = rkState.GetUInt(RS::TEXTUREBLENDING);
        if (eBlending == RS::TB_COLOR)
        {
            // The colour modes read the texture as 8-bit coverage: a 1-bit texture is too small for that.
            if (pkLevel->GetType() == Vrel::BM_ALPHA1)
            {
                return;
            }
        }
        else if (pkLevel->GetType() != pBitmap->GetType())
        {
            return;
        }
        Vrel_Polygon_TextureFrame* pkFrame =
            static_cast<Vrel_Polygon_TextureFrame*>(rkState.GetPtr(RS::I_TEXMATCACHE));
        if (pkFrame == nullptr)
        {
            return;
        }
        const bool bValid = rkState.GetBool(RS::I_TEXMATVALID);
        const Qe_UInt uiWidth = pkLevel->GetWidth();
        const Qe_UInt uiHeight = pkLevel->GetHeight();
        bool bPerspective = false;
        switch (rkState.GetUInt(RS::TEXTUREMODE))
        {
            case RS::TM_PLANE3D:
                if (!bValid)
                {
                    Vrel_PolyPerspectiveFrame(rkState, pBitmap, uiWidth, uiHeight, *pkFrame);
                }
                bPerspective = true;
                break;
            case RS::TM_DIRECT:
                if (!bValid)
                {
                    Vrel_PolyDirectFrame(rkState, *pkFrame);
                }
                break;
            case RS::TM_PLANE2D:
                if (!bValid)
                {
                    Vrel_PolyPlaneFrame(rkState, uiWidth, uiHeight, *pkFrame);
                }
                break;
            default:
                return;
        }
        rkState.Set(RS::I_TEXMATVALID, true);

        const bool bAlpha = rkState.GetBool(RS::ALPHAENABLE);
        const Qe_UInt uiAlpha = rkState.GetUInt(RS::ALPHA) & 0xFF;
        const Qe_UInt uiColor = rkState.GetUInt(RS::COLOR1);
        switch (eBlending)
        {
            case RS::TB_NORMAL:
                if (bAlpha)
                {
                    Fill<Vrel_WritebackTex_Alpha<P1, P2, A1>>(pBitmap, pvValues, uiCount, uiPitch, rkWindow,
                                                              pkTexture, *pkFrame, bPerspective, uiAlpha);
                }
                else
                {
                    Fill<Vrel_WritebackTex_Default<P1, P2, A1>>(pBitmap, pvValues, uiCount, uiPitch, rkWindow,
                                                                pkTexture, *pkFrame, bPerspective, 0);
                }
                break;
            case RS::TB_ADD:
                Fill<Vrel_WritebackTex_Additive<P1, P2, A1>>(pBitmap, pvValues, uiCount, uiPitch, rkWindow,
                                                             pkTexture, *pkFrame, bPerspective, 0);
                break;
            case RS::TB_COLOR:
                if (bAlpha)
                {
                    Fill<Vrel_WritebackTex_ColorAlpha<P1, P2, A1>>(pBitmap, pvValues, uiCount, uiPitch,
                                                                   rkWindow, pkTexture, *pkFrame,
                                                                   bPerspective, uiColor | (uiAlpha << 24));
                }
                else
                {
                    Fill<Vrel_WritebackTex_Color<P1, P2, A1>>(pBitmap, pvValues, uiCount, uiPitch, rkWindow,
                                                              pkTexture, *pkFrame, bPerspective, uiColor);
                }
                break;
            default:
                break;
        }
    }

private:
    template <class W1>
    static void Fill(Vrel_Bitmap* pBitmap, const void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch,
                     const Vrel_PixelWindow& rkWindow, Vrel_Texture* pkTexture,
                     const Vrel_Polygon_TextureFrame& kFrame, bool bPerspective, Qe_UInt uiData)
    {
        typedef typename W1::TexelAccess A2;
        const Vrel_Polydraw_data kData = Vrel_PolydrawDataOf(uiData);
        Vrel_Polydraw_Tex_NoAA<P1, P2, typename A2::Offset, A1, A2,
                               Vrel_HSpanRenderTex<P1, P2, A1, W1>>::Polygon(pBitmap, pvValues, uiCount,
                                                                             uiPitch, pkTexture, kFrame,
                                                                             bPerspective, kData, rkWindow);
    }
};

#endif // VREL_POLYTEXTURE_H
