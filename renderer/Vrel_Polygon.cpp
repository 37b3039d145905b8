/*
 * Manages the polygon code's scratch memory: seven module-level buffers that only grow, each
 * handed out by its own getter. Vrel_InitPolyDraw gives them a starting size and Vrel_ExitPolyDraw
 * frees them. A getter returns the current block when it already has room and otherwise replaces
 * it through g_pfnVrel_PolyAlloc, so only a polygon larger than any before pays for an allocation.
 */
#include "renderer/Vrel_Polygon.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_PolyFillAA.h"

#include <cstring>

namespace
{
// g_pfnVrel_PolyAlloc points here until it is replaced; Reserve passes every block it drops to
// Qe_Free, so a replacement must return memory Qe_Free accepts.
void* DefaultAlloc(size_t uiBytes)
{
    return Qe_Malloc(uiBytes);
}

// One grow-only buffer of entries of type T.
template <class T>
struct ScratchBuffer
{
    T* pkData;
    // Capacity counted in entries of T, not bytes; it is 0 with null data before the first Reserve
    // and after Release.
    Qe_UInt uiCount;

    // Room for uiQuantity entries; a new buffer is cleared when bClear. Null, with the old buffer kept,
    // when the new one cannot be allocated.
    T* Reserve(Qe_UInt uiQuantity, bool bClear)
    {
        // A block that is large enough comes back unchanged, contents included, so a reused scan
        // list is not re-cleared here; after Reserve(256) a call for 100 returns the same
        // 256-entry block.
        if (pkData != nullptr && uiCount >= uiQuantity)
        {
            return pkData;
        }
        const size_t uiBytes = static_cast<size_t>(uiQuantity) * sizeof(T);
        T* pkNew = static_cast<T*>(g_pfnVrel_PolyAlloc(uiBytes));
        if (pkNew == nullptr)
        {
            return nullptr;
        }
        if (bClear)
        {
            std::memset(static_cast<void*>(pkNew), 0, uiBytes);
        }
        // The old block is freed only once the new one exists, so a failed growth leaves the old
        // pointer valid; its entries are not copied over.
        Qe_Free(pkData);
        pkData = pkNew;
        uiCount = uiQuantity;
        return pkData;
    }

    void Release()
    {
        Qe_Free(pkData);
        pkData = nullptr;
        uiCount = 0;
    }
};

// Zero-initialised, so a getter called before Vrel_InitPolyDraw just allocates on first use.
ScratchBuffer<Vrel_Polygon_Edge> s_kEdges = {nullptr, 0};
ScratchBuffer<Vrel_Polygon_EdgeBucket> s_kBuckets = {nullptr, 0};
ScratchBuffer<Vrel_AAEdgeBucket> s_kAABuckets = {nullptr, 0};
ScratchBuffer<Vrel_Polygon_ActiveEdge> s_kAEs = {nullptr, 0};
ScratchBuffer<Vrel_Coord2D> s_kClipped1 = {nullptr, 0};
ScratchBuffer<Vrel_Coord2D> s_kClipped2 = {nullptr, 0};
ScratchBuffer<Vrel_AAEdgeBucket*> s_kScans = {nullptr, 0};

const Qe_UInt cuiInitialEntries = 16;
const Qe_UInt cuiInitialScanLines = 256;
} // namespace

Vrel_PolyAllocator g_pfnVrel_PolyAlloc = &DefaultAlloc;

void Vrel_InitPolyDraw()
{
    s_kEdges.Reserve(cuiInitialEntries, false);
    s_kBuckets.Reserve(cuiInitialEntries, false);
    s_kAABuckets.Reserve(cuiInitialEntries, false);
    s_kAEs.Reserve(cuiInitialEntries, false);
    s_kClipped1.Reserve(cuiInitialEntries, false);
    s_kClipped2.Reserve(cuiInitialEntries, false);
    // The only buffer cleared up front, so that every row's list head starts null.
    s_kScans.Reserve(cuiInitialScanLines, true);
    InitAAPolydraw();
}

void Vrel_ExitPolyDraw()
{
    s_kEdges.Release();
    s_kBuckets.Release();
    s_kAABuckets.Release();
    s_kAEs.Release();
    s_kClipped1.Release();
    s_kClipped2.Release();
    s_kScans.Release();
}

Vrel_Polygon_Edge* Vrel_PolyGetEdgeBuffer(Qe_UInt uiQuantity)
{
    return s_kEdges.Reserve(uiQuantity, false);
}

Vrel_Polygon_EdgeBucket* Vrel_PolyGetBucketBuffer(Qe_UInt uiQuantity)
{
    return s_kBuckets.Reserve(uiQuantity, false);
}

Vrel_AAEdgeBucket* Vrel_PolyGetAABucketBuffer(Qe_UInt uiQuantity)
{
    return s_kAABuckets.Reserve(uiQuantity, false);
}

Vrel_Polygon_ActiveEdge* Vrel_PolyGetAETBuffer(Qe_UInt uiQuantity)
{
    return s_kAEs.Reserve(uiQuantity, false);
}

Vrel_Coord2D* Vrel_PolyGetClippedBuffer1(Qe_UInt uiQuantity)
{
    return s_kClipped1.Reserve(uiQuantity, false);
}

Vrel_Coord2D* Vrel_PolyGetClippedBuffer2(Qe_UInt uiQuantity)
{
    return s_kClipped2.Reserve(uiQuantity, false);
}

Vrel_AAEdgeBucket** Vrel_PolyGetScanBuffer(Qe_UInt uiQuantity)
{
    // true: a replacement list is zeroed, but a list that already has room is returned as it
    // stands.
    return s_kScans.Reserve(uiQuantity, true);
}
