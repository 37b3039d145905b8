// Anti-aliased polygon fill: every pixel an edge passes through gets a coverage from 30 sub-samples. An
// edge contributes the mask of the samples on its far side, looked up by its normal's direction class and
// the pixel centre's distance to it; the masks of all edges in the pixel and the inside state of the
// sample lines coming from the left are combined by exclusive or (even-odd rule) and the number of set bits
// is the alpha. Pixels between edges are filled as whole runs.
//
// Sample b = 5c + r of a pixel (c = 0..5, r = 0..4) lies (6r + c + 0.5) / 30 of a pixel below its top edge
// and (5c - r - 12.5) / 30 of a pixel right of its centre; a full mask is 0x3FFFFFFF.
#ifndef VREL_POLYFILLAA_H
#define VREL_POLYFILLAA_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_Polygon.h"

#include <cstring>
#include <type_traits>

// The samples at or below sub-row i (floor(16 x fractional y)) of a pixel.
extern const Qe_UInt g_auiClipmasks[16];
// For the normal class (o, k) at row 32 x (16 o + k) and the distance bin d (0 to 31): the samples on the
// far side of the edge, and the area on that side (255 x n / 256 of 256 grid points).
extern Qe_UInt g_auiEdgemasks[2048];
extern Qe_UByte g_aucEdgeArea[2048];
// i x 255 / 30 for i = 0 to 30: the coverage of i samples.
extern Qe_UByte g_aucPoplookup[33];

// Fills the coverage tables; called by the renderer's initialisation.
void InitAAPolydraw();

// Builds one bucket per edge of the uiNb vertices (uiPitch bytes apart) into Buckets and links each into
// ScanList at its top row; ystart gets the first row. False, with nothing to draw, when a vertex lies
// outside 0 to iMaxX + 1 or 0 to iMaxY + 1, fewer than three edges remain or the top row lies below iMaxY
// (the buckets already linked stay in the scan list).
bool SetupAAPolygon(int iMaxY, int iMaxX, Vrel_AAEdgeBucket* Buckets, const void* pkCoords, Qe_UInt uiPitch,
                    Vrel_AAEdgeBucket** ScanList, int& ystart, Qe_UInt uiNb);

// P1 is the pixel type, P2 the pixel address, A1 the pixel access of the target; tpl_bMustBlendAA is set
// for the formats whose colour carries its own alpha: their runs and edge pixels weigh by it too.
template <class P1, class P2, class A1, bool tpl_bMustBlendAA>
class Vrel_Polydraw_AA
{
public:
    // The vertices must lie inside the bitmap's pixel edges, as clipping leaves them. The polygon is
    // scanned from its top and its left edges whatever the window, and only the window's pixels are
    // written.
    static void Polygon(Vrel_Bitmap* pkBitmap, const void* pvValues, Qe_UInt uiNb, Qe_UInt uiPitch,
                        P1 pxColor, Qe_UByte ubAlpha, const Vrel_PixelWindow& rkWindow)
    {
        if (pvValues == nullptr || pkBitmap->GetWidth() == 0 || pkBitmap->GetHeight() == 0)
        {
            return;
        }
        // A window of the whole bitmap cuts nothing: the fill without one.
        if (Vrel_PolyWindowCovers(rkWindow, pkBitmap))
        {
            Fill<false>(pkBitmap, pvValues, uiNb, uiPitch, pxColor, ubAlpha, rkWindow);
        }
        else
        {
            Fill<true>(pkBitmap, pvValues, uiNb, uiPitch, pxColor, ubAlpha, rkWindow);
        }
    }

private:
    template <bool tpl_bWindow>
    static void Fill(Vrel_Bitmap* pkBitmap, const void* pvValues, Qe_UInt uiNb, Qe_UInt uiPitch, P1 pxColor,
                     Qe_UByte ubAlpha, const Vrel_PixelWindow& rkWindow)
    {
        const int iMaxX = static_cast<int>(pkBitmap->GetWidth()) - 1;
        const int iMaxY = static_cast<int>(pkBitmap->GetHeight()) - 1;
        const Qe_UInt uiLines = pkBitmap->GetHeight() + 2;
        Vrel_AAEdgeBucket* pkBuckets = Vrel_PolyGetAABucketBuffer(uiNb);
        Vrel_AAEdgeBucket** ppkScans = pkBuckets != nullptr ? Vrel_PolyGetScanBuffer(uiLines) : nullptr;
        if (ppkScans == nullptr)
        {
            return;
        }
        int iRow = 0;
        if (!SetupAAPolygon(iMaxY, iMaxX, pkBuckets, pvValues, uiPitch, ppkScans, iRow, uiNb))
        {
            for (Qe_UInt i = 0; i < uiLines; ++i)
            {
                ppkScans[i] = nullptr;
            }
            return;
        }
        Vrel_AAEdgeBucket* pkActive = nullptr;
        for (;;)
        {
            // New edges join the active list, which stays ordered by their first column.
            for (Vrel_AAEdgeBucket* pkNew = ppkScans[iRow]; pkNew != nullptr;)
            {
                Vrel_AAEdgeBucket* pkNext = pkNew->next;
                Insert(pkActive, pkNew);
                pkNew = pkNext;
            }
            ppkScans[iRow] = nullptr;

            if (!tpl_bWindow)
            {
                DrawRow<false>(pkBitmap, pkActive, iRow, pxColor, ubAlpha, 0, 0);
            }
            else if (iRow >= rkWindow.iMinY && iRow <= rkWindow.iMaxY)
            {
                DrawRow<true>(pkBitmap, pkActive, iRow, pxColor, ubAlpha, rkWindow.iMinX, rkWindow.iMaxX);
            }
            else
            {
                PassRow(pkActive);
            }
            if (tpl_bWindow && iRow >= rkWindow.iMaxY)
            {
                ++iRow;
                break;
            }
            AdvanceRow(pkActive, iRow, iMaxX);
            if (pkActive == nullptr)
            {
                break;
            }
            Resort(pkActive);
            if (++iRow > iMaxY)
            {
                break;
            }
        }
        // Every head set by this polygon is null again for the next one: the rows not reached lie between
        // the last row drawn and the lowest vertex.
        const Qe_UInt uiLast = LowestRow(pvValues, uiNb, uiPitch, uiLines - 1);
        for (Qe_UInt i = static_cast<Qe_UInt>(iRow); i <= uiLast; ++i)
        {
            ppkScans[i] = nullptr;
        }
        ppkScans[iMaxY] = nullptr;
    }

    // The row of the lowest vertex, at most uiLimit (the setup has accepted every vertex).
    static Qe_UInt LowestRow(const void* pvValues, Qe_UInt uiNb, Qe_UInt uiPitch, Qe_UInt uiLimit)
    {
        float vMaxY = 0.0f;
        const Qe_UByte* pubRecord = static_cast<const Qe_UByte*>(pvValues);
        for (Qe_UInt i = 0; i < uiNb; ++i, pubRecord += uiPitch)
        {
            float av[2];
            std::memcpy(av, pubRecord, sizeof(av));
            vMaxY = av[1] > vMaxY ? av[1] : vMaxY;
        }
        const Qe_UInt uiRow = static_cast<Qe_UInt>(vMaxY);
        return uiRow < uiLimit ? uiRow : uiLimit;
    }

    // The samples an edge's end rows keep, by edgeflags & 3.
    static Qe_UInt CrossingSet(const Vrel_AAEdgeBucket* pkEdge)
    {
        switch (pkEdge->edgeflags & 3)
        {
            case 0:
                return 0x3FFFFFFF;
            case 1:
                return static_cast<Qe_UInt>(pkEdge->cliptop);
            case 2:
                return static_cast<Qe_UInt>(pkEdge->clipbot);
            default:
                return static_cast<Qe_UInt>(pkEdge->cliptop & pkEdge->clipbot);
        }
    }

    // The samples behind the edge in the pixel of distance bin uiBin, limited to its rows.
    static Qe_UInt EdgeMask(const Vrel_AAEdgeBucket* pkEdge, Qe_UInt uiBin)
    {
        Qe_UInt uiMask = g_auiEdgemasks[pkEdge->normalmask + uiBin];
        if (pkEdge->edgeflags & 1)
        {
            uiMask &= static_cast<Qe_UInt>(pkEdge->cliptop);
        }
        if (pkEdge->edgeflags & 2)
        {
            uiMask &= static_cast<Qe_UInt>(pkEdge->clipbot);
        }
        return uiMask;
    }

    static Qe_UInt Bin(int iDist) { return static_cast<Qe_UInt>(iDist >> 22) & 31; }

    static void Insert(Vrel_AAEdgeBucket*& rpkHead, Vrel_AAEdgeBucket* pkEdge)
    {
        Vrel_AAEdgeBucket** ppkAt = &rpkHead;
        while (*ppkAt != nullptr && (*ppkAt)->xsleft <= pkEdge->xsleft)
        {
            ppkAt = &(*ppkAt)->AEnext;
        }
        pkEdge->AEnext = *ppkAt;
        *ppkAt = pkEdge;
    }

    // The iLength pixels between edges from column iX on, those of columns iLo to iHi written by Run; the
    // offset moves past all of them.
    static void RunInWindow(Vrel_Bitmap* pkBitmap, P2& rkOffset, int iX, int iLength, int iLo, int iHi,
                            P1 pxColor, Qe_UByte ubAlpha)
    {
        const int iEnd = iX + iLength - 1;
        if (iX >= iLo && iEnd <= iHi)
        {
            Run(pkBitmap, rkOffset, iLength, pxColor, ubAlpha);
            return;
        }
        const int iFrom = iX > iLo ? iX : iLo;
        const int iTo = iEnd < iHi ? iEnd : iHi;
        if (iFrom > iTo)
        {
            A1::AddOffset(pkBitmap, rkOffset, iLength, 0, rkOffset);
            return;
        }
        if (iFrom > iX)
        {
            A1::AddOffset(pkBitmap, rkOffset, iFrom - iX, 0, rkOffset);
        }
        Run(pkBitmap, rkOffset, iTo - iFrom + 1, pxColor, ubAlpha);
        if (iEnd > iTo)
        {
            A1::AddOffset(pkBitmap, rkOffset, iEnd - iTo, 0, rkOffset);
        }
    }

    // len pixels between edges: stored, or mixed at the global alpha. The formats with their own alpha
    // mix, so that the colour's alpha counts, unless that alpha is full too: then the run takes the
    // colour exactly, where their blend would stop one level short of it.
    static void Run(Vrel_Bitmap* pkBitmap, P2& rkOffset, int iLength, P1 pxColor, Qe_UByte ubAlpha)
    {
        if (ubAlpha == 255 && (!tpl_bMustBlendAA || A1::AlphaFromPixel(pxColor) == 255))
        {
            if constexpr (std::is_pointer<P2>::value)
            {
                Vrel_PixelMath::FillRun(rkOffset, pxColor, iLength);
                rkOffset += iLength;
            }
            else
            {
                A1::PutSpan(rkOffset, pxColor, iLength);
            }
            return;
        }
        for (int i = 0; i < iLength; ++i)
        {
            Blend(rkOffset, pxColor, ubAlpha);
            A1::IncX(pkBitmap, rkOffset);
        }
    }

    static void Blend(const P2& kOffset, P1 pxColor, Qe_UInt uiWeight)
    {
        if (tpl_bMustBlendAA)
        {
            A1::BlendPixelSrcAlpha(kOffset, pxColor, uiWeight);
        }
        else
        {
            A1::BlendPixel(kOffset, pxColor, uiWeight);
        }
    }

    // A row above the window: its pixel pass would move each edge's distance by one step for every pixel
    // the edge touches in the row, and leave nothing else for the rows below (wrapping sums are exact).
    static void PassRow(Vrel_AAEdgeBucket* pkActive)
    {
        for (Vrel_AAEdgeBucket* e = pkActive; e != nullptr; e = e->AEnext)
        {
            const Qe_UInt uiPixels = static_cast<Qe_UInt>(e->xsright - e->xsleft + 1);
            e->dist =
                static_cast<int>(static_cast<Qe_UInt>(e->dist) + static_cast<Qe_UInt>(e->nx) * uiPixels);
        }
    }

    // The pixel pass of one row: every pixel is computed; with tpl_bWindow those of columns iLo to iHi are
    // written, else all.
    template <bool tpl_bWindow>
    static void DrawRow(Vrel_Bitmap* pkBitmap, Vrel_AAEdgeBucket* pkActive, int iRow, P1 pxColor,
                        Qe_UByte ubAlpha, int iLo, int iHi)
    {
        Vrel_AAEdgeBucket* pkSpan = pkActive;
        if (pkSpan == nullptr)
        {
            return;
        }
        int xpos = pkSpan->xsleft;
        P2 kOffset;
        A1::GetOffset(pkBitmap, xpos, iRow, kOffset);
        Qe_UInt uiFilled = 0; // the sample lines inside at the left side of pixel xpos
        while (pkSpan != nullptr)
        {
            if (pkSpan->xsleft > xpos)
            {
                const int iLength = pkSpan->xsleft - xpos;
                if (uiFilled != 0 && tpl_bWindow)
                {
                    RunInWindow(pkBitmap, kOffset, xpos, iLength, iLo, iHi, pxColor, ubAlpha);
                }
                else if (uiFilled != 0)
                {
                    Run(pkBitmap, kOffset, iLength, pxColor, ubAlpha);
                }
                else
                {
                    A1::AddOffset(pkBitmap, kOffset, iLength, 0, kOffset);
                }
                xpos = pkSpan->xsleft;
            }

            // Other edges touching this pixel make it a shared one.
            Vrel_AAEdgeBucket* pkTouching = nullptr;
            for (Vrel_AAEdgeBucket* e = pkSpan->AEnext; e != nullptr && e->xsleft <= xpos; e = e->AEnext)
            {
                if (e->xsright >= xpos)
                {
                    pkTouching = e;
                    break;
                }
            }

            Qe_UInt uiFilledAfter = uiFilled;
            if (xpos == pkSpan->xsright)
            {
                uiFilledAfter ^= CrossingSet(pkSpan);
            }
            const Qe_UInt uiBin = Bin(pkSpan->dist);
            pkSpan->dist += pkSpan->nx;

            Qe_UInt uiCoverage;
            if (pkTouching == nullptr && (pkSpan->edgeflags & 4) != 0)
            {
                uiCoverage = g_aucPoplookup[__builtin_popcount(uiFilled ^ EdgeMask(pkSpan, uiBin))];
            }
            else if (pkTouching == nullptr)
            {
                const Qe_UInt uiAreaBin = uiFilled == 0 ? uiBin : (0u - uiBin) & 31;
                uiCoverage = g_aucEdgeArea[pkSpan->normalmask + uiAreaBin];
            }
            else
            {
                Qe_UInt uiMask = EdgeMask(pkSpan, uiBin);
                pkSpan->edgeflags |= 4;
                for (Vrel_AAEdgeBucket* e = pkTouching; e != nullptr && e->xsleft <= xpos; e = e->AEnext)
                {
                    if (e->xsright < xpos)
                    {
                        continue;
                    }
                    uiMask ^= EdgeMask(e, Bin(e->dist));
                    if (xpos == e->xsright)
                    {
                        uiFilledAfter ^= CrossingSet(e);
                    }
                    e->edgeflags |= 4;
                    e->dist += e->nx;
                }
                uiCoverage = g_aucPoplookup[__builtin_popcount(uiFilled ^ uiMask)];
            }
            if (ubAlpha != 255)
            {
                uiCoverage = (uiCoverage * ubAlpha) >> 8;
            }
            uiFilled = uiFilledAfter;
            while (pkSpan != nullptr && pkSpan->xsright <= xpos)
            {
                pkSpan = pkSpan->AEnext;
            }
            if (!tpl_bWindow || (xpos >= iLo && xpos <= iHi))
            {
                Blend(kOffset, pxColor, uiCoverage);
            }
            ++xpos;
            A1::IncX(pkBitmap, kOffset);
        }
    }

    // Moves every active edge one row down; finished edges leave the list.
    static void AdvanceRow(Vrel_AAEdgeBucket*& rpkActive, int iRow, int iMaxX)
    {
        for (Vrel_AAEdgeBucket** ppkAt = &rpkActive; *ppkAt != nullptr;)
        {
            Vrel_AAEdgeBucket* e = *ppkAt;
            if (e->ybot == iRow)
            {
                *ppkAt = e->AEnext;
                continue;
            }
            int xsend;
            if (e->ybot == iRow + 1)
            {
                // The next row is the edge's last: it ends at its lower end's column.
                e->edgeflags = 2;
                xsend = Floor(e->X1);
                if (e->xslope > 0 && e->xsright > xsend)
                {
                    e->xsright -= 1;
                    e->dist -= e->nx;
                }
                if (e->xslope <= 0 && e->xsleft < xsend)
                {
                    e->xsleft += 1;
                }
            }
            else
            {
                e->edgeflags = 0;
                e->xipol += e->xslope;
                xsend = Floor(e->xipol);
            }
            // The interpolated column stays inside the polygon's columns whatever the rounding drift.
            xsend = xsend < 0 ? 0 : (xsend > iMaxX ? iMaxX : xsend);
            if (e->xslope > 0)
            {
                e->xsleft = e->xsright;
                e->xsright = xsend;
                e->dist += e->ny - e->nx;
            }
            else
            {
                const int s = e->xsright - xsend;
                e->xsright = e->xsleft;
                e->xsleft = xsend;
                e->dist += static_cast<int>(e->ny - static_cast<Qe_Int64>(e->nx) * (s + 1));
            }
            ppkAt = &e->AEnext;
        }
    }

    // Restores the order by first column after the row update.
    static void Resort(Vrel_AAEdgeBucket*& rpkActive)
    {
        Vrel_AAEdgeBucket* e = rpkActive;
        while (e != nullptr && e->AEnext != nullptr)
        {
            Vrel_AAEdgeBucket* pkNext = e->AEnext;
            if (pkNext->xsleft < e->xsleft)
            {
                e->AEnext = pkNext->AEnext;
                Insert(rpkActive, pkNext);
                continue;
            }
            e = pkNext;
        }
    }

    static int Floor(float v)
    {
        const int i = static_cast<int>(v);
        return (static_cast<float>(i) > v) ? i - 1 : i;
    }
};

#endif // VREL_POLYFILLAA_H
