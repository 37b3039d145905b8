/*
 * Builds the lookup tables of the anti-aliased polygon fill and turns a vertex list into edge
 * records sorted by their top row. InitAAPolydraw fills a table from sample count to coverage and,
 * for each normal class and offset, a 30-sample mask and a 16 by 16 grid area; it must run before
 * the tables are read. SetupAAPolygon reads each pair of neighbouring vertices as an edge running
 * top to bottom. For each edge it stores the x stepping, the row clip masks, a fixed-point normal
 * and distance, and the table base of its normal class, then links the record into ScanList at its
 * top row.
 */
#include "renderer/Vrel_PolyFillAA.h"

#include <cmath>
#include <cstring>

const Qe_UInt g_auiClipmasks[16] = {0x3FFFFFFF, 0x3FFFFFDE, 0x3FFF7BDE, 0x3DEF7BDE, 0x3DEF7B9C, 0x3DEF739C,
                                    0x3DCE739C, 0x39CE7398, 0x39CE6318, 0x398C6318, 0x318C6310, 0x318C4210,
                                    0x31884210, 0x21084210, 0x21084000, 0x21000000};
// Indexed by 32 * (16 * o + k) + d, so 4 orientations times 16 slopes times 32 offsets fill all
// 2048 entries.
Qe_UInt g_auiEdgemasks[2048];
Qe_UByte g_aucEdgeArea[2048];
// Entries 0 to 30 map a count of set sample bits to 0 to 255; for example, 15 samples give 127.
Qe_UByte g_aucPoplookup[33];

namespace
{
const float cvFixOne = 67108864.0f; // 2^26

// The normal of class (o, k): length 1.25, smaller component k / 16, nx never positive, |nx| the larger
// component when bit 0 of o is set, ny >= 0 when bit 1 of o is set.
void ClassNormal(int o, int k, double& rdNx, double& rdNy)
{
    // Example: k = 4 gives a small component of 0.25 and a large one of sqrt(1.5) ≈ 1.2247, so the
    // vector's length is 1.25.
    const double dSmall = k / 16.0;
    const double dLarge = std::sqrt(1.5625 - dSmall * dSmall);
    rdNx = -((o & 1) ? dLarge : dSmall);
    rdNy = (o & 2) ? ((o & 1) ? dSmall : dLarge) : -((o & 1) ? dSmall : dLarge);
}

void BuildEdgeTables()
{
    for (int o = 0; o < 4; ++o)
    {
        for (int k = 0; k < 16; ++k)
        {
            double dNx;
            double dNy;
            ClassNormal(o, k, dNx, dNy);
            for (int d = 0; d < 32; ++d)
            {
                // d from 0 to 31 gives offsets from -1 to 0.9375 in steps of 1/16.
                const double dOffset = d / 16.0 - 1.0;
                Qe_UInt uiMask = 0;
                for (int c = 0; c < 6; ++c)
                {
                    for (int r = 0; r < 5; ++r)
                    {
                        // There are 30 points on a skewed 6 by 5 grid, and point (c, r) sets bit 5
                        // * c + r, so masks use only the low 30 bits.
                        const double dx = (5 * c - r - 12.5) / 30.0;
                        const double dy = (6 * r + c + 0.5) / 30.0 - 0.5;
                        if (dOffset + dNx * dx + dNy * dy <= 0.0)
                        {
                            uiMask |= 1u << (5 * c + r);
                        }
                    }
                }
                // The area counts cells strictly inside, then scales them so that all 256 cells
                // give 255.
                int iInside = 0;
                for (int i = 0; i < 16; ++i)
                {
                    for (int j = 0; j < 16; ++j)
                    {
                        if (dOffset + dNx * (i / 16.0 - 0.5) + dNy * (j / 16.0 - 0.5) < 0.0)
                        {
                            ++iInside;
                        }
                    }
                }
                const int iEntry = 32 * (16 * o + k) + d;
                g_auiEdgemasks[iEntry] = uiMask;
                g_aucEdgeArea[iEntry] = static_cast<Qe_UByte>(255 * iInside / 256);
            }
        }
    }
}

int FloorInt(float v)
{
    return static_cast<int>(std::floor(v));
}

// The sixteenth of a row that a fraction of a row falls in (a fraction just below 1 can round up to 16).
int SubRow(float vFraction)
{
    // Example: 0.5 gives 8, and 0.9999999 gives 15 through the clamp.
    const int i = static_cast<int>(16.0f * vFraction);
    return i < 15 ? i : 15;
}
} // namespace

void InitAAPolydraw()
{
    for (int i = 0; i <= 30; ++i)
    {
        g_aucPoplookup[i] = static_cast<Qe_UByte>(i * 255 / 30);
    }
    BuildEdgeTables();
}

bool SetupAAPolygon(int iMaxY, int iMaxX, Vrel_AAEdgeBucket* Buckets, const void* pkCoords, Qe_UInt uiPitch,
                    Vrel_AAEdgeBucket** ScanList, int& ystart, Qe_UInt uiNb)
{
    // 0x7FFF means no edge was added, and the final test rejects it.
    ystart = 0x7FFF;
    if (uiNb == 0)
    {
        return false;
    }
    // A vertex may lie on iMaxX + 1 or iMaxY + 1. Any vertex outside, including NaN, which fails
    // every comparison, rejects the whole polygon.
    const float vMaxX = static_cast<float>(iMaxX + 1);
    const float vMaxY = static_cast<float>(iMaxY + 1);
    // Clamping x to iMaxX + 0.99 keeps FloorInt from giving a column past iMaxX.
    const float vPosX = static_cast<float>(iMaxX) + 0.99f;
    const Qe_UByte* pubCoords = static_cast<const Qe_UByte*>(pkCoords);
    float av[2];
    // Starting from the last vertex closes the polygon: the first edge runs from the last vertex
    // to the first.
    std::memcpy(av, pubCoords + static_cast<size_t>(uiNb - 1) * uiPitch, sizeof(av));
    float vXlast = av[0] > vPosX ? vPosX : av[0];
    float vYlast = av[1];
    Qe_UInt uiBuckets = 0;
    for (Qe_UInt i = 0; i < uiNb; ++i)
    {
        std::memcpy(av, pubCoords + static_cast<size_t>(i) * uiPitch, sizeof(av));
        float x = av[0];
        const float y = av[1];
        if (!(x >= 0.0f && x <= vMaxX && y >= 0.0f && y <= vMaxY))
        {
            return false;
        }
        x = x > vPosX ? vPosX : x;
        // A repeated vertex adds no edge and leaves the previous vertex in place.
        if (x == vXlast && y == vYlast)
        {
            continue;
        }
        // The edge from its top (X0, Y0) to its bottom (X1, Y1).
        const bool bCurrentOnTop = vYlast >= y;
        const float X0 = bCurrentOnTop ? x : vXlast;
        const float Y0 = bCurrentOnTop ? y : vYlast;
        const float X1 = bCurrentOnTop ? vXlast : x;
        const float Y1 = bCurrentOnTop ? vYlast : y;
        const int ytop = FloorInt(Y0);
        const int ybot = FloorInt(Y1);
        Vrel_AAEdgeBucket* e = &Buckets[uiBuckets++];
        e->X1 = X1;
        e->ybot = ybot;
        const float vDx = X1 - X0;
        const float vDy = Y1 - Y0;

        const float vLength = std::sqrt(vDx * vDx + vDy * vDy);
        // The normal (-dy, dx) / (0.8 * length) has length 1.25, like ClassNormal's. Example: dx =
        // 3, dy = 4 gives q = 4 and a normal of (-1, 0.75).
        const float q = 0.8f * vLength;
        float vNx = 0.0f;
        float vNy = 1.0f;
        if (q != 0.0f)
        {
            vNx = -vDy / q;
            vNy = vDx / q;
        }
        else if (vLength != 0.0f)
        {
            vNx = -vDy / vLength;
            vNy = vDx / vLength;
        }

        e->cliptop = static_cast<int>(g_auiClipmasks[SubRow(Y0 - ytop)]);
        e->clipbot = static_cast<int>(g_auiClipmasks[SubRow(Y1 - ybot)] ^ 0x3FFFFFFFu);
        int iFar;
        if (ytop == ybot)
        {
            // An edge within one row keeps only its direction in xslope.
            e->xslope = X0 > X1 ? -1.0f : 1.0f;
            e->xipol = 0.0f;
            e->edgeflags = 3;
            iFar = FloorInt(X1);
        }
        else
        {
            e->xslope = vDx / vDy;
            // xipol is the edge's x at row boundary ytop + 1. Example: X0 = 10, Y0 = 2.25 and
            // slope 0.5 give 10.375.
            e->xipol = X0 + e->xslope * (1.0f - (Y0 - ytop));
            e->edgeflags = 1;
            iFar = FloorInt(e->xipol);
            // The first row's crossing stays inside the polygon's columns whatever the rounding.
            iFar = iFar < 0 ? 0 : (iFar > iMaxX ? iMaxX : iFar);
        }
        // xsleft and xsright bound the columns that the edge crosses in its first row.
        if (e->xslope > 0)
        {
            e->xsleft = FloorInt(X0);
            e->xsright = iFar;
        }
        else
        {
            e->xsleft = iFar;
            e->xsright = FloorInt(X0);
        }
        e->nx = static_cast<int>(vNx * cvFixOne);
        e->ny = static_cast<int>(vNy * cvFixOne);
        // This is the signed distance of the first pixel's centre from the edge along the normal,
        // plus 1, scaled by 2^26.
        e->dist =
            static_cast<int>(((e->xsleft + 0.5f - X0) * vNx + (ytop + 0.5f - Y0) * vNy + 1.0f) * cvFixOne);

        const float a = std::fabs(vNx);
        const float b = std::fabs(vNy);
        // o and k rebuild ClassNormal's class: bit 0 is set when |nx| is larger, bit 1 when ny >=
        // 0, and k is the smaller component in sixteenths.
        const int o = (a > b ? 1 : 0) + (vNy >= 0.0f ? 2 : 0);
        const int k = static_cast<int>(16.0f * (a < b ? a : b));
        e->normalmask = 32 * (16 * o + k);

        // Each record is pushed onto its top row's list. ytop can reach iMaxY + 1 when y equals
        // iMaxY + 1.
        e->next = ScanList[ytop];
        ScanList[ytop] = e;
        ystart = ytop < ystart ? ytop : ystart;
        vXlast = x;
        vYlast = y;
    }
    // Setup succeeds only with at least three edges and a top row no lower than iMaxY.
    return ystart <= iMaxY && uiBuckets > 2 && ystart != 0x7FFF;
}
