// Records and scratch buffers shared by the polygon fills (plain, anti-aliased and texture-mapped) and the
// polygon clipper.
//
// The buffers belong to the renderer as a whole: they are created by the first Vrel::Init, only grow while
// polygons are drawn (so that a polygon allocates nothing once they are large enough) and are released by
// the last Vrel::Exit. A pointer returned by a getter stays valid until the next call of the same getter
// with a larger count. Drawing thread only: there is no lock.
#ifndef VREL_POLYGON_H
#define VREL_POLYGON_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Vector2.h"

#include <cstddef>

// One polygon edge of the scanline fills, oriented from its upper end (smaller y) to its lower end. The
// coordinates carry the fills' sample bias (x + 0.1, y + 0.5).
struct Vrel_Polygon_Edge
{
    float m_vX1; // upper end
    float m_vY1;
    float m_vX2; // lower end
    float m_vY2;
    float m_vDx; // lower minus upper
    union
    {
        float m_vDy;   // during the edge set-up: lower minus upper, positive
        float m_vSpan; // during the scan: the x the edge contributes to the current row's spans
    };
    float m_vX;    // x on the sample line of the row being scanned
    float m_vY;    // the first sample line
    float m_vIncX; // x step per row
    bool m_bLeft;  // runs upwards from the previous vertex to this one
};

// The two edges that meet at a local top of the polygon; the list is sorted by the top row.
struct Vrel_Polygon_EdgeBucket
{
    Vrel_Polygon_EdgeBucket* m_pkNext;
    int m_iTop;
    Vrel_Polygon_Edge* m_pkLeftEdge;
    Vrel_Polygon_Edge* m_pkRightEdge;
};

// An entry of the active edge list, ordered by x.
struct Vrel_Polygon_ActiveEdge
{
    Vrel_Polygon_ActiveEdge* m_pkNext;
    Vrel_Polygon_Edge* m_pkEdge; // the edge currently followed
    int m_iBottom;               // the row at which the edge is finished
};

// One edge of the anti-aliased fill.
struct Vrel_AAEdgeBucket
{
    int ybot;       // the row holding the lower end
    float X1;       // x of the lower end
    int normalmask; // row offset of the normal's class in the edge tables
    int dist;       // signed distance of the current pixel centre from the edge, plus 1, 6.26 fixed point
    int nx;         // change of dist per pixel to the right
    int ny;         // change of dist per row down
    float xslope;   // x change per row
    float xipol;    // x where the edge crosses the bottom of the current row
    int xsleft;     // first pixel column the edge touches in the current row
    int xsright;    // last one
    Vrel_AAEdgeBucket* next;   // next edge starting in the same row
    Vrel_AAEdgeBucket* AEnext; // next entry of the active list
    int cliptop;               // the samples below the edge's top end (within its row)
    int clipbot;               // the samples above its bottom end
    int edgeflags; // 1: first row of the edge, 2: its last row, 4: shares a pixel with another edge
};

// The pixels a fill writes: columns iMinX to iMaxX of rows iMinY to iMaxY, inclusive, inside the target.
// The fills scan a polygon from its own top and left whatever the window, so that the window only selects
// pixels and never changes the value of one inside it.
struct Vrel_PixelWindow
{
    int iMinX;
    int iMinY;
    int iMaxX;
    int iMaxY;
};

// A window of the whole bitmap: a polygon inside the bitmap has no pixel outside it.
inline bool Vrel_PolyWindowCovers(const Vrel_PixelWindow& rkWindow, const Vrel_Bitmap* pkBitmap)
{
    return rkWindow.iMinX <= 0 && rkWindow.iMinY <= 0 &&
           static_cast<Qe_Int64>(rkWindow.iMaxX) + 1 >= static_cast<Qe_Int64>(pkBitmap->GetWidth()) &&
           static_cast<Qe_Int64>(rkWindow.iMaxY) + 1 >= static_cast<Qe_Int64>(pkBitmap->GetHeight());
}

// The texture frame of the textured fill: U = U0 + UX x + UY y, V = V0 + VX x + VY y and Z = Z0 + ZX x + ZY y
// over the target's pixel (x, y); texel coordinates are U and V (affine, 16.16 view) or U / Z and V / Z
// (perspective, float view). The screen owns one, zeroed, kept in the render state I_TEXMATCACHE.
struct Vrel_Polygon_TextureFrame
{
    struct Fixed
    {
        Qe_Fixed m_fxU0, m_fxUX, m_fxUY, m_fxV0, m_fxVX, m_fxVY, m_fxZ0, m_fxZX, m_fxZY;
    };
    struct Float
    {
        float m_fU0, m_fUX, m_fUY, m_fV0, m_fVX, m_fVY, m_fZ0, m_fZX, m_fZY;
    };
    union
    {
        Fixed fix;
        Float flt;
    } dat;
};

// Allocates the scratch buffers (16 entries of each record buffer, a cleared scan list of 256 heads);
// called once by the first Vrel::Init.
void Vrel_InitPolyDraw();
// Frees them and sets their counts to 0; called by the last Vrel::Exit.
void Vrel_ExitPolyDraw();

// The scratch buffers with room for at least uiQuantity entries. A buffer that is too small is replaced by
// one of exactly that size; its contents are not kept (a new scan list is cleared). When the larger buffer
// cannot be allocated the getter returns null and the buffer keeps its old size and contents; the caller
// then draws nothing.
Vrel_Polygon_Edge* Vrel_PolyGetEdgeBuffer(Qe_UInt uiQuantity);
Vrel_Polygon_EdgeBucket* Vrel_PolyGetBucketBuffer(Qe_UInt uiQuantity);
Vrel_AAEdgeBucket* Vrel_PolyGetAABucketBuffer(Qe_UInt uiQuantity);
Vrel_Polygon_ActiveEdge* Vrel_PolyGetAETBuffer(Qe_UInt uiQuantity);
Vrel_Coord2D* Vrel_PolyGetClippedBuffer1(Qe_UInt uiQuantity);
Vrel_Coord2D* Vrel_PolyGetClippedBuffer2(Qe_UInt uiQuantity);
// One list head per target row; every head is null between polygons.
Vrel_AAEdgeBucket** Vrel_PolyGetScanBuffer(Qe_UInt uiQuantity);

// The allocator the scratch buffers grow with (Qe_Malloc unless replaced); memory is released with
// Qe_Free. Tests replace it to see a buffer that cannot grow.
typedef void* (*Vrel_PolyAllocator)(size_t uiBytes);
extern Vrel_PolyAllocator g_pfnVrel_PolyAlloc;

#endif // VREL_POLYGON_H
