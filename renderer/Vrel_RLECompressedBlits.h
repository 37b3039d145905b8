// Blits of precompiled run-length encoded images (palette, 8-bit or 16-bit units, integer magnification)
// into the ARGB32, ARGB4444, RGB32 and RGB565 formats, decoded straight from the token stream in one pass:
// pixels outside the source rectangle are skipped by their run lengths, every drawn source pixel becomes a
// block of magnification size clipped to the target's clip rectangle, and each is skipped, copied or
// blended by its palette alpha (optionally times a global alpha). The decoder state lives on the caller's
// stack; nothing is kept between blits.
#ifndef VREL_RLECOMPRESSEDBLITS_H
#define VREL_RLECOMPRESSEDBLITS_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_BitmapRLE.h"
#include "renderer/Vrel_PixelAccess.h"

enum RLECurDecompresstoken
{
    RLECURDECOMPRESSTOKEN_GETNEXT = 0, // no token open: the next pixel request reads one
    RLECURDECOMPRESSTOKEN_ABS = 1,     // inside a literal sequence
    RLECURDECOMPRESSTOKEN_RLE = 2,     // inside a run
    RLECURDECOMPRESSTOKEN_END = 3      // the end token was read: no more pixels exist
};

// Decoding position in a token stream of 8-bit units. pubyCurRLEDataByte addresses the next token
// (GETNEXT), the run's palette index (RLE) or the first literal index (ABS).
struct RLE8CurDecompressInfo
{
    enum
    {
        cuiUnitBytes = 1
    };
    static Qe_UInt Unit(const Qe_UByte* pub, Qe_UInt i) { return pub[i]; }

    const Qe_UByte* pubyCurRLEDataByte;
    RLECurDecompresstoken eCurrentToken;
    Qe_UInt CurrentTokenDataposition; // pixels of the current token already consumed
    Qe_UInt CurrentTokenDatacount;    // pixels in the current token
};

// The same for 16-bit little-endian units, which may start at any byte address.
struct RLE16CurDecompressInfo
{
    enum
    {
        cuiUnitBytes = 2
    };
    static Qe_UInt Unit(const Qe_UByte* pub, Qe_UInt i)
    {
        return static_cast<Qe_UInt>(pub[2 * i]) | (static_cast<Qe_UInt>(pub[2 * i + 1]) << 8);
    }

    const Qe_UByte* pubyCurRLEDataByte;
    RLECurDecompresstoken eCurrentToken;
    Qe_UInt CurrentTokenDataposition;
    Qe_UInt CurrentTokenDatacount;
};

class Vrel_RLECompressedBlits
{
public:
    // Draws the source rectangle (uiWidth x uiHeight at uiSrcX, uiSrcY of the image) with its top-left
    // corner at (iDstX, iDstY) of the target, each source pixel as a usXMag x usYMag block, clipped to the
    // target's clip rectangle. A source pixel of palette alpha p is skipped when its weight is 0 and
    // written when it is 255; in between it is blended, by the weight when tpl_bBlendPixels or
    // tpl_bApplyGlobalAlpha is set, else by ubAlpha. The weight is p, or p x ubAlpha / 255 with
    // tpl_bApplyGlobalAlpha. A rectangle outside the image, a size or magnification of 0 draw nothing.
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class RLECurDecompressInfo, class P2,
              class O2, class A2>
    static void Blit_ARGB32RLE(const Vrel_PrecompiledImageInfo* pstRLECompressedInfo, Vrel_Bitmap* pkDest,
                               Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                               Qe_Int iDstX, Qe_Int iDstY, Qe_UByte ubAlpha, Qe_UShort usXMag,
                               Qe_UShort usYMag)
    {
        if (pstRLECompressedInfo == nullptr || uiWidth == 0 || uiHeight == 0 || usXMag == 0 || usYMag == 0)
        {
            return;
        }
        // The source rectangle must lie inside the image.
        const Qe_Int64 iImageWidth = pstRLECompressedInfo->uiWidth;
        const Qe_Int64 iImageHeight = pstRLECompressedInfo->uiHeight;
        Qe_Int64 sx = static_cast<Qe_Int>(uiSrcX);
        const Qe_Int64 sy = static_cast<Qe_Int>(uiSrcY);
        if (sx < 0 || sx + uiWidth > iImageWidth || sy < 0 || sy + uiHeight > iImageHeight)
        {
            return;
        }
        const Qe_Int64 mx = usXMag;
        const Qe_Int64 my = usYMag;
        Span kX = {iDstX, static_cast<Qe_Int64>(uiWidth), 0, 0, 0, 0};
        Span kY = {iDstY, static_cast<Qe_Int64>(uiHeight), 0, 0, 0, 0};
        if (!kX.Clip(mx, static_cast<Qe_Int>(pkDest->GetClipMinX()),
                     static_cast<Qe_Int>(pkDest->GetClipMaxX())) ||
            !kY.Clip(my, static_cast<Qe_Int>(pkDest->GetClipMinY()),
                     static_cast<Qe_Int>(pkDest->GetClipMaxY())))
        {
            return;
        }
        sx += kX.iSkipped;
        const Qe_Int64 iSrcRow = sy + kY.iSkipped;

        RLECurDecompressInfo kState;
        Begin(kState, pstRLECompressedInfo);
        SkipPixels(static_cast<Qe_UInt64>(iSrcRow * iImageWidth + sx), kState);

        const Qe_UInt64 uiRowSkip = static_cast<Qe_UInt64>(iImageWidth - kX.iCount);
        const Qe_Int64 iFullRows = kY.iCount - kY.iPartial;
        Qe_Int64 y = kY.iStart;
        if (kY.iFirst != 0)
        {
            Band<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
                kState, pstRLECompressedInfo, pkDest, kX, mx, y, kY.iFirst, ubAlpha);
            SkipPixels(uiRowSkip, kState);
            y += kY.iFirst;
        }
        for (Qe_Int64 i = 0; i < iFullRows; ++i)
        {
            Band<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
                kState, pstRLECompressedInfo, pkDest, kX, mx, y, my, ubAlpha);
            SkipPixels(uiRowSkip, kState);
            y += my;
        }
        if (kY.iLast != 0)
        {
            Band<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
                kState, pstRLECompressedInfo, pkDest, kX, mx, y, kY.iLast, ubAlpha);
        }
    }

    // Draws the next uiCount pixels of the stream side by side, each as a usXMag x usYMag block, the first
    // block's top-left corner at target pixel (uiX, uiY).
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class RLECurDecompressInfo, class P2,
              class O2, class A2>
    static void WritePixels(Qe_UInt64 uiCount, RLECurDecompressInfo& CurDecompressInfo,
                            const Vrel_PrecompiledImageInfo* pstRLECompressedInfo, Vrel_Bitmap* pkDest,
                            Qe_UInt uiX, Qe_UInt uiY, Qe_UByte ubAlpha, Qe_UShort usXMag, Qe_UShort usYMag)
    {
        O2 kDstLine;
        A2::GetOffset(pkDest, static_cast<Qe_Int>(uiX), static_cast<Qe_Int>(uiY), kDstLine);
        const Qe_UInt uiPitch = pkDest->GetPitch();
        ForEachPiece(
            uiCount, CurDecompressInfo,
            [&](const Qe_UByte* pubUnits, Qe_UInt uiPosition, Qe_UInt uiTake, bool bRun)
            {
                if (bRun)
                {
                    // A run's colour is looked up once per piece; its blocks form one rectangle.
                    const Qe_UInt c =
                        PaletteColor(pstRLECompressedInfo, RLECurDecompressInfo::Unit(pubUnits, 0));
                    WriteBlock<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, P2, O2, A2>(
                        kDstLine, uiPitch, A2::PixelFromRGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF),
                        static_cast<Qe_UByte>(c >> 24), ubAlpha, uiTake * usXMag, usYMag);
                    kDstLine += static_cast<size_t>(uiTake) * usXMag;
                    return;
                }
                for (Qe_UInt i = 0; i < uiTake; ++i)
                {
                    const Qe_UInt c = PaletteColor(pstRLECompressedInfo,
                                                   RLECurDecompressInfo::Unit(pubUnits, uiPosition + i));
                    kDstLine = WritePixel<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, P2, O2, A2>(
                        pkDest, kDstLine, A2::PixelFromRGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF),
                        static_cast<Qe_UByte>(c >> 24), ubAlpha, usXMag, usYMag);
                }
            });
    }

    // Draws one usXMag x usYMag block of BlendColor whose top-left pixel is kDstLine; returns kDstLine
    // advanced by usXMag pixels.
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class P2, class O2, class A2>
    static O2 WritePixel(Vrel_Bitmap* pkDest, O2 kDstLine, P2 BlendColor, Qe_UByte ubPixelAlpha,
                         Qe_UByte ubGlobalAlpha, Qe_UShort usXMag, Qe_UShort usYMag)
    {
        WriteBlock<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, P2, O2, A2>(
            kDstLine, pkDest->GetPitch(), BlendColor, ubPixelAlpha, ubGlobalAlpha, usXMag, usYMag);
        return kDstLine + usXMag;
    }

    // Advances the decoder by uiCount pixels without drawing (the palette is not read).
    template <class RLECurDecompressInfo>
    static void SkipPixels(Qe_UInt64 uiCount, RLECurDecompressInfo& CurDecompressInfo)
    {
        ForEachPiece(uiCount, CurDecompressInfo, [](const Qe_UByte*, Qe_UInt, Qe_UInt, bool) {});
    }

    // Plain blits: global alpha applied only below 255, no pixel blending, no magnification.
    template <class P2, class O2, class A2>
    static void Blit_ARGB32RLE8(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, Qe_UInt uiWidth,
                                Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY,
                                Qe_UByte ubAlpha)
    {
        Run<false, RLE8CurDecompressInfo, P2, O2, A2>(pkSource, pkTarget, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                      iDstX, iDstY, ubAlpha);
    }
    template <class P2, class O2, class A2>
    static void Blit_ARGB32RLE16(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, Qe_UInt uiWidth,
                                 Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY,
                                 Qe_UByte ubAlpha)
    {
        Run<false, RLE16CurDecompressInfo, P2, O2, A2>(pkSource, pkTarget, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                       iDstX, iDstY, ubAlpha);
    }
    // Alpha-mask blits: the same with pixel blending.
    template <class P2, class O2, class A2>
    static void BlitAlpha_ARGB32RLE8(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, Qe_UInt uiWidth,
                                     Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                                     Qe_Int iDstY, Qe_UByte ubAlpha)
    {
        Run<true, RLE8CurDecompressInfo, P2, O2, A2>(pkSource, pkTarget, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                     iDstX, iDstY, ubAlpha);
    }
    template <class P2, class O2, class A2>
    static void BlitAlpha_ARGB32RLE16(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, Qe_UInt uiWidth,
                                      Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                                      Qe_Int iDstY, Qe_UByte ubAlpha)
    {
        Run<true, RLE16CurDecompressInfo, P2, O2, A2>(pkSource, pkTarget, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                      iDstX, iDstY, ubAlpha);
    }

private:
    // One axis of the clipped target rectangle.
    struct Span
    {
        Qe_Int64 iStart;   // in: the unclipped position; out: the first visible target pixel
        Qe_Int64 iCount;   // in: source pixels; out: source pixels drawn, partial ones included
        Qe_Int64 iSkipped; // source pixels cut away before the first one drawn
        Qe_Int64 iFirst;   // visible size of a partial first block, 0 when none
        Qe_Int64 iLast;    // visible size of a partial last block, 0 when none
        Qe_Int64 iPartial; // number of partial blocks (0, 1 or 2)

        // False when nothing of the magnified span lies inside [iMin, iMax].
        bool Clip(Qe_Int64 iMag, Qe_Int64 iMin, Qe_Int64 iMax)
        {
            Qe_Int64 iEnd = iStart + iCount * iMag - 1;
            if (iEnd < iMin || iStart > iMax)
            {
                return false;
            }
            if (iStart < iMin)
            {
                const Qe_Int64 k = (iMin - iStart) / iMag;
                const Qe_Int64 iRem = (iMin - iStart) - k * iMag;
                iSkipped = k;
                iCount -= k;
                iStart = iMin;
                if (iRem != 0)
                {
                    iFirst = iMag - iRem;
                    iPartial = 1;
                }
            }
            if (iEnd > iMax)
            {
                const Qe_Int64 k = (iEnd - iMax) / iMag;
                if (iStart + iFirst > iMax)
                {
                    // The partial first block reaches past the far edge too.
                    iFirst = iMax - iStart + 1;
                }
                else
                {
                    const Qe_Int64 iRem = (iEnd - iMax) - k * iMag;
                    if (iRem != 0)
                    {
                        iLast = iMag - iRem;
                        ++iPartial;
                    }
                }
                iCount -= k;
                iEnd = iMax;
            }
            return iEnd >= iStart && iCount >= iPartial;
        }
    };

    // One band of rows: the partial first block, the full blocks and the partial last block of a row.
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class RLECurDecompressInfo, class P2,
              class O2, class A2>
    static void Band(RLECurDecompressInfo& rkState, const Vrel_PrecompiledImageInfo* pkImage,
                     Vrel_Bitmap* pkDest, const Span& kX, Qe_Int64 mx, Qe_Int64 y, Qe_Int64 h,
                     Qe_UByte ubAlpha)
    {
        const Qe_UInt uiY = static_cast<Qe_UInt>(y);
        const Qe_UShort usH = static_cast<Qe_UShort>(h);
        const Qe_Int64 iMiddle = kX.iCount - kX.iPartial;
        const Qe_Int64 xMid = kX.iStart + kX.iFirst;
        if (kX.iFirst != 0)
        {
            WritePixels<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
                1, rkState, pkImage, pkDest, static_cast<Qe_UInt>(kX.iStart), uiY, ubAlpha,
                static_cast<Qe_UShort>(kX.iFirst), usH);
        }
        if (iMiddle > 0)
        {
            WritePixels<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
                static_cast<Qe_UInt64>(iMiddle), rkState, pkImage, pkDest, static_cast<Qe_UInt>(xMid), uiY,
                ubAlpha, static_cast<Qe_UShort>(mx), usH);
        }
        if (kX.iLast != 0)
        {
            WritePixels<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
                1, rkState, pkImage, pkDest, static_cast<Qe_UInt>(xMid + iMiddle * mx), uiY, ubAlpha,
                static_cast<Qe_UShort>(kX.iLast), usH);
        }
    }

    // The uiColumns x uiRows rectangle whose top-left pixel is kDstLine, skipped, written or blended as the
    // pixel's weight says.
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class P2, class O2, class A2>
    static void WriteBlock(O2 kDstLine, Qe_UInt uiPitch, P2 BlendColor, Qe_UByte ubPixelAlpha,
                           Qe_UByte ubGlobalAlpha, Qe_UInt uiColumns, Qe_UInt uiRows)
    {
        const Qe_UInt e = tpl_bApplyGlobalAlpha
                              ? Vrel_Div255(static_cast<Qe_UInt>(ubPixelAlpha) * ubGlobalAlpha)
                              : ubPixelAlpha;
        if (e == 0)
        {
            return;
        }
        O2 kRow = kDstLine;
        if (e == 255)
        {
            for (Qe_UInt r = 0; r < uiRows; ++r, kRow = Vrel_PixelMath::Step(kRow, uiPitch))
            {
                Vrel_PixelMath::FillRun(kRow, BlendColor, static_cast<Qe_Int>(uiColumns));
            }
            return;
        }
        const Qe_UInt w = (!tpl_bApplyGlobalAlpha && !tpl_bBlendPixels) ? ubGlobalAlpha : e;
        for (Qe_UInt r = 0; r < uiRows; ++r, kRow = Vrel_PixelMath::Step(kRow, uiPitch))
        {
            for (Qe_UInt c = 0; c < uiColumns; ++c)
            {
                A2::BlendPixel(kRow + c, BlendColor, w);
            }
        }
    }

    template <class RLECurDecompressInfo>
    static void Begin(RLECurDecompressInfo& rkState, const Vrel_PrecompiledImageInfo* pkImage)
    {
        rkState.pubyCurRLEDataByte = pkImage->GetRLEDataBytes();
        rkState.eCurrentToken = RLECURDECOMPRESSTOKEN_GETNEXT;
        rkState.CurrentTokenDataposition = 0;
        rkState.CurrentTokenDatacount = 0;
    }

    // Hands the next uiCount pixels of the stream to fn piece by piece, one piece per token or part of
    // one: fn(units, position, count, run) gets the units of the token (the run's index, or the literal
    // indices), the position of the piece's first pixel within the token, its pixel count and whether
    // the token is a run. Stops at the end token.
    template <class RLECurDecompressInfo, class F>
    static void ForEachPiece(Qe_UInt64 uiCount, RLECurDecompressInfo& rkState, F fn)
    {
        while (uiCount > 0 && NextToken(rkState))
        {
            const Qe_UInt uiLeft = rkState.CurrentTokenDatacount - rkState.CurrentTokenDataposition;
            const Qe_UInt uiTake = uiCount < uiLeft ? static_cast<Qe_UInt>(uiCount) : uiLeft;
            fn(rkState.pubyCurRLEDataByte, rkState.CurrentTokenDataposition, uiTake,
               rkState.eCurrentToken == RLECURDECOMPRESSTOKEN_RLE);
            Consume(rkState, uiTake);
            uiCount -= uiTake;
        }
    }

    // Opens the next token when none is open; false once the end token was read.
    template <class RLECurDecompressInfo>
    static bool NextToken(RLECurDecompressInfo& rkState)
    {
        if (rkState.eCurrentToken == RLECURDECOMPRESSTOKEN_GETNEXT)
        {
            const Qe_UByte* p = rkState.pubyCurRLEDataByte;
            const Qe_UInt u = RLECurDecompressInfo::Unit(p, 0);
            rkState.CurrentTokenDataposition = 0;
            if (u != 0)
            {
                rkState.eCurrentToken = RLECURDECOMPRESSTOKEN_RLE;
                rkState.CurrentTokenDatacount = u;
                rkState.pubyCurRLEDataByte = p + RLECurDecompressInfo::cuiUnitBytes;
            }
            else
            {
                const Qe_UInt v = RLECurDecompressInfo::Unit(p, 1);
                rkState.CurrentTokenDatacount = v;
                if (v != 0)
                {
                    rkState.eCurrentToken = RLECURDECOMPRESSTOKEN_ABS;
                    rkState.pubyCurRLEDataByte = p + 2 * RLECurDecompressInfo::cuiUnitBytes;
                }
                else
                {
                    rkState.eCurrentToken = RLECURDECOMPRESSTOKEN_END;
                }
            }
        }
        return rkState.eCurrentToken != RLECURDECOMPRESSTOKEN_END;
    }

    // Consumes uiCount pixels of the open token; a token whose last pixel is consumed is finished at once.
    template <class RLECurDecompressInfo>
    static void Consume(RLECurDecompressInfo& rkState, Qe_UInt uiCount)
    {
        rkState.CurrentTokenDataposition += uiCount;
        if (rkState.CurrentTokenDataposition < rkState.CurrentTokenDatacount)
        {
            return;
        }
        const Qe_UInt uiUnits =
            rkState.eCurrentToken == RLECURDECOMPRESSTOKEN_RLE ? 1 : rkState.CurrentTokenDatacount;
        rkState.pubyCurRLEDataByte += static_cast<size_t>(uiUnits) * RLECurDecompressInfo::cuiUnitBytes;
        rkState.CurrentTokenDataposition = 0;
        rkState.CurrentTokenDatacount = 0;
        rkState.eCurrentToken = RLECURDECOMPRESSTOKEN_GETNEXT;
    }

    // Palette entry uiIndex as 0xAARRGGBB (little-endian, at any alignment).
    static Qe_UInt PaletteColor(const Vrel_PrecompiledImageInfo* pkImage, Qe_UInt uiIndex)
    {
        const Qe_UByte* pub =
            reinterpret_cast<const Qe_UByte*>(pkImage) + 40 + static_cast<size_t>(uiIndex) * 4;
        return static_cast<Qe_UInt>(pub[0]) | (static_cast<Qe_UInt>(pub[1]) << 8) |
               (static_cast<Qe_UInt>(pub[2]) << 16) | (static_cast<Qe_UInt>(pub[3]) << 24);
    }

    template <bool tpl_bBlendPixels, class RLECurDecompressInfo, class P2, class O2, class A2>
    static void Run(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, Qe_UInt uiWidth, Qe_UInt uiHeight,
                    Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UByte ubAlpha)
    {
        const Vrel_PrecompiledImageInfo* pkImage =
            static_cast<const Vrel_PrecompiledImageInfo*>(pkSource->Lock());
        if (pkImage != nullptr)
        {
            if (ubAlpha < 255)
            {
                Blit_ARGB32RLE<true, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
                    pkImage, pkTarget, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1, 1);
            }
            else
            {
                Blit_ARGB32RLE<false, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
                    pkImage, pkTarget, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1, 1);
            }
        }
        pkSource->Unlock(0, 0, 0, 0);
    }
};

#endif // VREL_RLECOMPRESSEDBLITS_H
