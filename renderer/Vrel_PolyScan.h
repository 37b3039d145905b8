// The scan converter of the polygon fills without anti-aliasing (plain and texture-mapped): floating-point
// edges grouped into buckets at the polygon's local tops, and an active edge list walked row by row that
// yields, for every row, the spans between pairs of edges (even-odd rule).
//
// Each vertex is biased to (x + 0.1, y + 0.5); row r is sampled on the line y' = r + 1, that is at
// y = r + 0.5. A span covers the columns from floor(left x) to floor(right x - 0.5). The vertices must lie
// inside the target (clipped, or promised by the caller): nothing here tests bounds.
#ifndef VREL_POLYSCAN_H
#define VREL_POLYSCAN_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Polygon.h"

#include <cmath>

// The edge records, buckets and active entries of one polygon, all in the scratch buffers.
struct Vrel_PolyScanSetup
{
    Vrel_Polygon_Edge* pkEdges;
    Qe_UInt uiEdgeCount;
    Vrel_Polygon_EdgeBucket* pkBuckets; // the first bucket of the list sorted by top row
    Vrel_Polygon_ActiveEdge* pkActive;  // room for uiEdgeCount entries
};

class Vrel_PolyScan
{
public:
    // Builds edges and buckets of uiCount vertices uiPitch bytes apart (x and y the first two floats).
    // False, with nothing to draw, for a degenerate polygon (fewer than two edges cross a sample line, or no
    // local top) or when a scratch buffer cannot grow.
    static bool Setup(const void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch, Vrel_PolyScanSetup& rkSetup);

    // Walks the polygon row by row from its top: rkRows.Span(iRow, iX1, iX2) for every span (columns iX1
    // to iX2 inclusive, iX1 <= iX2), rkRows.EndRow() after the spans of each row.
    template <class TRows>
    static void Scan(const Vrel_PolyScanSetup& rkSetup, TRows& rkRows)
    {
        Walk<false>(rkSetup, Vrel_PixelWindow{0, 0, 0, 0}, rkRows);
    }

    // The same within a window: rkRows.Span(iRow, iFirst, iLast, iX1, iX2) for every span of the window's
    // rows that reaches into its columns, with iFirst to iLast its columns inside the window;
    // rkRows.EndRow() after each row from the top on, also the rows above the window, so that what is
    // stepped per row is the same whatever the window. The walk ends after the window's last row.
    template <class TRows>
    static void Scan(const Vrel_PolyScanSetup& rkSetup, const Vrel_PixelWindow& rkWindow, TRows& rkRows)
    {
        Walk<true>(rkSetup, rkWindow, rkRows);
    }

private:
    template <bool tpl_bWindow, class TRows>
    static void Walk(const Vrel_PolyScanSetup& rkSetup, const Vrel_PixelWindow& rkWindow, TRows& rkRows)
    {
        const int iMinX = rkWindow.iMinX;
        const int iMaxX = rkWindow.iMaxX;
        const int iMinY = rkWindow.iMinY;
        const int iMaxY = rkWindow.iMaxY;
        Vrel_Polygon_EdgeBucket* pkBucket = rkSetup.pkBuckets;
        Vrel_Polygon_ActiveEdge* pkFree = rkSetup.pkActive;
        Vrel_Polygon_ActiveEdge* pkHead = nullptr;
        int iRow = pkBucket->m_iTop;
        if (tpl_bWindow && iRow > iMaxY)
        {
            return;
        }
        for (;;)
        {
            while (pkBucket != nullptr && pkBucket->m_iTop <= iRow)
            {
                Activate(pkBucket, pkFree, pkHead);
                pkFree += 2;
                pkBucket = pkBucket->m_pkNext;
            }
            AdvanceRow(rkSetup, iRow, pkHead);
            if (!tpl_bWindow || iRow >= iMinY)
            {
                for (const Vrel_Polygon_ActiveEdge* pkLeft = pkHead;
                     pkLeft != nullptr && pkLeft->m_pkNext != nullptr; pkLeft = pkLeft->m_pkNext->m_pkNext)
                {
                    const float vStartX = pkLeft->m_pkEdge->m_vSpan;
                    const float vStopX = pkLeft->m_pkNext->m_pkEdge->m_vSpan - 0.5f;
                    if (vStartX < vStopX)
                    {
                        if constexpr (tpl_bWindow)
                        {
                            const int iX1 = Column(vStartX);
                            const int iX2 = Column(vStopX);
                            if (iX1 <= iMaxX && iX2 >= iMinX)
                            {
                                rkRows.Span(iRow, iX1 < iMinX ? iMinX : iX1, iX2 > iMaxX ? iMaxX : iX2, iX1,
                                            iX2);
                            }
                        }
                        else
                        {
                            rkRows.Span(iRow, Column(vStartX), Column(vStopX));
                        }
                    }
                }
            }
            rkRows.EndRow();
            ++iRow;
            if (pkHead == nullptr || (tpl_bWindow && iRow > iMaxY))
            {
                return;
            }
        }
    }

    // Pixel column of a span end: its 16.16 value's integer part.
    static int Column(float v) { return static_cast<int>(std::floor(v)); }
    // Takes a bucket's two edges into the active list, left one first.
    static void Activate(const Vrel_Polygon_EdgeBucket* pkBucket, Vrel_Polygon_ActiveEdge* pkPair,
                         Vrel_Polygon_ActiveEdge*& rpkHead);
    // Finishes and continues the active entries for row iRow, sets each edge's span x, advances the edges
    // to the next row and moves entries whose edges crossed back into order.
    static void AdvanceRow(const Vrel_PolyScanSetup& rkSetup, int iRow, Vrel_Polygon_ActiveEdge*& rpkHead);
};

#endif // VREL_POLYSCAN_H
