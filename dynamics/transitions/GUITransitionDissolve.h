// Tile-wise screen transition: the destination is revealed in 10 by 10 tiles, in a wave that starts
// at the top-left corner. The source vanishes without being redrawn: areas that are not invalidated
// keep their last picture, so only the tiles of the wave are drawn again.
#ifndef GUITRANSITIONDISSOLVE_H
#define GUITRANSITIONDISSOLVE_H

#include "core/GUIRect.h"
#include "dynamics/transitions/GUITransitionBase.h"

class CGUITransitionDissolve : public CGUITransitionBase
{
public:
    static const Qe_UInt cuiTiles = 10;

    // 21 steps over the duration (frame rate at least 1, step interval at least 1 ms).
    CGUITransitionDissolve(const Qe_UInt& uiTransitionTime, const Qe_Bool& bAutoDelete);
    ~CGUITransitionDissolve() override {}

    Qe_Bool IsTileSet(Qe_UInt uiColumn, Qe_UInt uiRow) const { return m_abTiles[uiColumn][uiRow]; }

protected:
    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(Qe_Value vProgress) override;

private:
    CGUIRect m_kSourceRect;
    CGUIRect m_kDestinationRect;
    Qe_Bool m_abTiles[cuiTiles][cuiTiles];
    Qe_Bool m_bFirstStepOfTransition;
};

#endif // GUITRANSITIONDISSOLVE_H
