/*
 * Reveals the destination tile by tile. The constructor picks a frame rate for about 21 steps, and
 * InitTransition records both rectangles and parks the destination off screen. The first
 * UpdateTransition swaps the two objects without redrawing. Each later step spreads the set tiles
 * of m_abTiles to their four neighbours and invalidates those tiles. EndTransition puts both
 * objects back at their recorded rectangles and invalidates them.
 */
#include "dynamics/transitions/GUITransitionDissolve.h"

#include "core/GUIComponentManager.h"
#include "core/GfxWrap.h"

#include <cfloat>
#include <cstring>

namespace
{
void Restore(CGUIObject* pkObject, const CGUIRect& kRect)
{
    if (pkObject == nullptr)
    {
        return;
    }
    pkObject->SetRelRect(kRect);
    // Invalidated so that the whole area is drawn again once the wave is over.
    pkObject->InvalidateArea();
}

// 21 steps over the duration. A very short (or empty) duration would ask for more than one step per
// millisecond and a very long one for less than one per second; both would give a step interval of
// 0 ms, with which the transition never ends. The rate is kept within 1..1000.
Qe_UInt DissolveFrameRate(Qe_UInt uiTransitionTime)
{
    if (uiTransitionTime == 0)
    {
        return 1000;
    }
    // Examples: 1000 ms gives 21 per second (47 ms steps); 10 ms gives 2100, cut to 1000; 50 s
    // gives 0.42, truncated to 0 and raised to 1.
    const Qe_Float vRate = (1000.0f / static_cast<Qe_Float>(uiTransitionTime)) * 21.0f;
    if (vRate >= 1000.0f)
    {
        return 1000;
    }
    const Qe_UInt uiRate = static_cast<Qe_UInt>(vRate);
    return uiRate != 0 ? uiRate : 1u;
}
} // namespace

CGUITransitionDissolve::CGUITransitionDissolve(const Qe_UInt& uiTransitionTime, const Qe_Bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_kSourceRect(), m_kDestinationRect(), m_abTiles(),
      m_bFirstStepOfTransition(false)
{
    // Set after the base constructor has set its default of 60.
    m_uiFrameRate = DissolveFrameRate(uiTransitionTime);
}

void CGUITransitionDissolve::InitTransition()
{
    // Cleared on each start, so a restart begins the wave at the corner again.
    std::memset(m_abTiles, 0, sizeof(m_abTiles));
    m_bFirstStepOfTransition = true;
    if (m_pkSource != nullptr)
    {
        m_kSourceRect = m_pkSource->GetRelRect();
    }
    if (m_pkDest != nullptr)
    {
        m_kDestinationRect = m_pkDest->GetRelRect();
        // FLT_MAX moves the destination off screen, so it is not drawn before the first step puts
        // it back.
        m_pkDest->SetRelXPos(FLT_MAX);
    }
}

void CGUITransitionDissolve::UpdateTransition(Qe_Value /*vProgress*/)
{
    if (m_bFirstStepOfTransition)
    {
        // Swap the objects without any damage: the screen keeps showing the source.
        if (m_pkSource != nullptr)
        {
            m_pkSource->SetRelXPos(FLT_MAX);
        }
        if (m_pkDest != nullptr)
        {
            m_pkDest->SetRelXPos(m_kDestinationRect.GetX1());
        }
        m_bFirstStepOfTransition = false;
        return;
    }
    if (m_pkDest == nullptr)
    {
        return;
    }
    // The new grid is built beside the old one, so a tile set in this step does not spread further
    // within the same step.
    Qe_Bool abNew[cuiTiles][cuiTiles];
    std::memcpy(abNew, m_abTiles, sizeof(abNew));
    // Seeds the wave in the current grid. Traced: after the first wave step the tiles at distance
    // 1 from the corner are set, and after step n those at distance up to n, so the far corner (9,
    // 9) needs 18 steps after the swap step.
    m_abTiles[0][0] = true;
    const Qe_Value vTileWidth = m_pkDest->GetWidth() / static_cast<Qe_Value>(cuiTiles);
    const Qe_Value vTileHeight = m_pkDest->GetHeight() / static_cast<Qe_Value>(cuiTiles);
    const Qe_Value vLeft = m_pkDest->GetAbsXPos();
    const Qe_Value vTop = m_pkDest->GetAbsYPos();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    for (Qe_UInt uiY = 0; uiY < cuiTiles; ++uiY)
    {
        for (Qe_UInt uiX = 0; uiX < cuiTiles; ++uiX)
        {
            // Indexed as [column][row], the same way IsTileSet reads it.
            const Qe_Bool bNeighbour = (uiX > 0 && m_abTiles[uiX - 1][uiY]) || (uiY > 0 && m_abTiles[uiX][uiY - 1]) ||
                                       (uiX + 1 < cuiTiles && m_abTiles[uiX + 1][uiY]) ||
                                       (uiY + 1 < cuiTiles && m_abTiles[uiX][uiY + 1]);
            if (bNeighbour)
            {
                abNew[uiX][uiY] = true;
                const Qe_Value vX = vLeft + static_cast<Qe_Value>(uiX) * vTileWidth;
                const Qe_Value vY = vTop + static_cast<Qe_Value>(uiY) * vTileHeight;
                rkGfx.InvalidateRect(CGUIRect(vX, vY, vX + vTileWidth, vY + vTileHeight));
            }
        }
    }
    std::memcpy(m_abTiles, abNew, sizeof(m_abTiles));
}

void CGUITransitionDissolve::EndTransition()
{
    Restore(m_pkSource, m_kSourceRect);
    Restore(m_pkDest, m_kDestinationRect);
}
