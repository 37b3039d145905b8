#include "renderer/Vrel_PolyScan.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
const float cvBiasX = 0.1f;
const float cvBiasY = 0.5f;
const float cvMinHeight = 0.01f;

void ReadVertex(const Qe_UByte* pubRecord, float& rvX, float& rvY)
{
    float av[2];
    std::memcpy(av, pubRecord, sizeof(av));
    rvX = av[0] + cvBiasX;
    rvY = av[1] + cvBiasY;
}

// The edge from the previous to the current biased vertex; false when it crosses no sample line or is
// (nearly) horizontal.
bool MakeEdge(float vX0, float vY0, float vX1, float vY1, Vrel_Polygon_Edge& rkEdge)
{
    if (std::floor(vY0) == std::floor(vY1) || std::fabs(vY0 - vY1) <= cvMinHeight)
    {
        return false;
    }
    if (vY0 > vY1)
    {
        rkEdge.m_bLeft = true;
        rkEdge.m_vX1 = vX1;
        rkEdge.m_vY1 = vY1;
        rkEdge.m_vDx = vX0 - vX1;
        rkEdge.m_vDy = vY0 - vY1;
    }
    else
    {
        rkEdge.m_bLeft = false;
        rkEdge.m_vX1 = vX0;
        rkEdge.m_vY1 = vY0;
        rkEdge.m_vDx = vX1 - vX0;
        rkEdge.m_vDy = vY1 - vY0;
    }
    rkEdge.m_vIncX = rkEdge.m_vDx / rkEdge.m_vDy;
    const float c = 1.0f - (rkEdge.m_vY1 - std::floor(rkEdge.m_vY1));
    rkEdge.m_vX = rkEdge.m_vX1 + rkEdge.m_vIncX * c;
    rkEdge.m_vY = rkEdge.m_vY1 + c;
    rkEdge.m_vX2 = rkEdge.m_vX1 + rkEdge.m_vDx;
    rkEdge.m_vY2 = rkEdge.m_vY1 + rkEdge.m_vDy;
    // The first sample may lie beyond the lower end of a short edge.
    if ((rkEdge.m_vDx < 0 && rkEdge.m_vX < rkEdge.m_vX2) || (rkEdge.m_vDx >= 0 && rkEdge.m_vX > rkEdge.m_vX2))
    {
        rkEdge.m_vX = rkEdge.m_vX2;
    }
    return true;
}

// Whether a sorted before b in the active list: by x, then by slope.
bool Before(const Vrel_Polygon_Edge* pkA, const Vrel_Polygon_Edge* pkB)
{
    return pkB->m_vX > pkA->m_vX || (pkB->m_vX == pkA->m_vX && pkB->m_vIncX > pkA->m_vIncX);
}
} // namespace

bool Vrel_PolyScan::Setup(const void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch, Vrel_PolyScanSetup& rkSetup)
{
    if (pvValues == nullptr || uiCount == 0 || uiCount == 0xFFFFFFFFu)
    {
        return false;
    }
    Vrel_Polygon_Edge* pkEdges = Vrel_PolyGetEdgeBuffer(uiCount + 1);
    if (pkEdges == nullptr)
    {
        return false;
    }
    const Qe_UByte* pubValues = static_cast<const Qe_UByte*>(pvValues);
    float vX0;
    float vY0;
    ReadVertex(pubValues + static_cast<size_t>(uiCount - 1) * uiPitch, vX0, vY0);
    Qe_UInt uiEdges = 0;
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        float vX1;
        float vY1;
        ReadVertex(pubValues + static_cast<size_t>(i) * uiPitch, vX1, vY1);
        if (MakeEdge(vX0, vY0, vX1, vY1, pkEdges[uiEdges]))
        {
            ++uiEdges;
        }
        vX0 = vX1;
        vY0 = vY1;
    }
    if (uiEdges <= 1)
    {
        return false;
    }

    // A bucket at every local top: an upward edge followed by a downward one, cyclically.
    Vrel_Polygon_EdgeBucket* pkBuckets = Vrel_PolyGetBucketBuffer(uiEdges);
    if (pkBuckets == nullptr)
    {
        return false;
    }
    Vrel_Polygon_EdgeBucket* pkFirst = nullptr;
    Qe_UInt uiBuckets = 0;
    for (Qe_UInt k = 0; k < uiEdges; ++k)
    {
        Vrel_Polygon_Edge* pkLeft = &pkEdges[k];
        Vrel_Polygon_Edge* pkRight = &pkEdges[k + 1 < uiEdges ? k + 1 : 0];
        if (!pkLeft->m_bLeft || pkRight->m_bLeft)
        {
            continue;
        }
        Vrel_Polygon_EdgeBucket* pkNew = &pkBuckets[uiBuckets++];
        pkNew->m_pkLeftEdge = pkLeft;
        pkNew->m_pkRightEdge = pkRight;
        pkNew->m_iTop = static_cast<int>(pkRight->m_vY1);
        Vrel_Polygon_EdgeBucket** ppkAt = &pkFirst;
        while (*ppkAt != nullptr && (*ppkAt)->m_iTop < pkNew->m_iTop)
        {
            ppkAt = &(*ppkAt)->m_pkNext;
        }
        pkNew->m_pkNext = *ppkAt;
        *ppkAt = pkNew;
    }
    if (pkFirst == nullptr)
    {
        return false;
    }
    Vrel_Polygon_ActiveEdge* pkActive = Vrel_PolyGetAETBuffer(uiEdges);
    if (pkActive == nullptr)
    {
        return false;
    }
    rkSetup.pkEdges = pkEdges;
    rkSetup.uiEdgeCount = uiEdges;
    rkSetup.pkBuckets = pkFirst;
    rkSetup.pkActive = pkActive;
    return true;
}

void Vrel_PolyScan::Activate(const Vrel_Polygon_EdgeBucket* pkBucket, Vrel_Polygon_ActiveEdge* pkPair,
                             Vrel_Polygon_ActiveEdge*& rpkHead)
{
    Vrel_Polygon_Edge* pkFirst = pkBucket->m_pkLeftEdge;
    Vrel_Polygon_Edge* pkSecond = pkBucket->m_pkRightEdge;
    if (pkFirst->m_vX1 > pkSecond->m_vX1 ||
        (pkFirst->m_vX1 == pkSecond->m_vX1 && pkFirst->m_vIncX > pkSecond->m_vIncX))
    {
        Vrel_Polygon_Edge* pkSwap = pkFirst;
        pkFirst = pkSecond;
        pkSecond = pkSwap;
    }
    Vrel_Polygon_ActiveEdge* pkA = &pkPair[0];
    Vrel_Polygon_ActiveEdge* pkB = &pkPair[1];
    pkA->m_pkEdge = pkFirst;
    pkA->m_iBottom = static_cast<int>(pkFirst->m_vY2);
    pkB->m_pkEdge = pkSecond;
    pkB->m_iBottom = static_cast<int>(pkSecond->m_vY2);
    pkA->m_pkNext = pkB;

    Vrel_Polygon_ActiveEdge** ppkAt = &rpkHead;
    while (*ppkAt != nullptr && !Before(pkFirst, (*ppkAt)->m_pkEdge))
    {
        ppkAt = &(*ppkAt)->m_pkNext;
    }
    pkB->m_pkNext = *ppkAt;
    *ppkAt = pkA;
}

void Vrel_PolyScan::AdvanceRow(const Vrel_PolyScanSetup& rkSetup, int iRow, Vrel_Polygon_ActiveEdge*& rpkHead)
{
    Vrel_Polygon_Edge* const pkFirstEdge = rkSetup.pkEdges;
    Vrel_Polygon_Edge* const pkLastEdge = rkSetup.pkEdges + rkSetup.uiEdgeCount - 1;
    // The walk position is *ppkAt; vXold is the span x of the entry before it (none before the head).
    Vrel_Polygon_ActiveEdge** ppkAt = &rpkHead;
    float vXold = -FLT_MAX;
    while (*ppkAt != nullptr)
    {
        Vrel_Polygon_ActiveEdge* pkEntry = *ppkAt;
        if (iRow >= pkEntry->m_iBottom)
        {
            // Continue along the boundary: a left edge with the edge before it, a right edge with the one
            // after it; the chain ends where the direction changes.
            Vrel_Polygon_Edge* pkEdge = pkEntry->m_pkEdge;
            Vrel_Polygon_Edge* pkNext;
            if (pkEdge->m_bLeft)
            {
                pkNext = pkEdge == pkFirstEdge ? pkLastEdge : pkEdge - 1;
            }
            else
            {
                pkNext = pkEdge == pkLastEdge ? pkFirstEdge : pkEdge + 1;
            }
            if (pkNext->m_bLeft != pkEdge->m_bLeft)
            {
                *ppkAt = pkEntry->m_pkNext;
                continue;
            }
            pkEntry->m_pkEdge = pkNext;
            pkEntry->m_iBottom = static_cast<int>(pkNext->m_vY2);
        }

        Vrel_Polygon_Edge* pkEdge = pkEntry->m_pkEdge;
        float vSpan = pkEdge->m_vX;
        if (pkEdge->m_vDx < 0)
        {
            vSpan = vSpan > pkEdge->m_vX2 ? vSpan : pkEdge->m_vX2;
        }
        else
        {
            vSpan = vSpan < pkEdge->m_vX2 ? vSpan : pkEdge->m_vX2;
        }
        pkEdge->m_vSpan = vSpan;
        pkEdge->m_vX += pkEdge->m_vIncX;

        if (vSpan < vXold)
        {
            // Edges crossed: move the entry back to its place among the entries already walked, all of
            // which lie before the walk position since the entry before it has a larger x.
            *ppkAt = pkEntry->m_pkNext;
            Vrel_Polygon_ActiveEdge** ppkInsert = &rpkHead;
            while ((*ppkInsert)->m_pkEdge->m_vSpan < vSpan)
            {
                ppkInsert = &(*ppkInsert)->m_pkNext;
            }
            pkEntry->m_pkNext = *ppkInsert;
            *ppkInsert = pkEntry;
            continue;
        }
        vXold = vSpan;
        ppkAt = &pkEntry->m_pkNext;
    }
}
