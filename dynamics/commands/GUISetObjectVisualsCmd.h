// The set-object-visuals command: moves, resizes and fades an object found by ID anywhere in the tree
// (hidden objects included), each at once or through an animation of its own duration and easing.
// The animations delete themselves when they end; the command keeps no reference to them.
#ifndef GUISETOBJECTVISUALSCMD_H
#define GUISETOBJECTVISUALSCMD_H

#include "core/GUICommand.h"
#include "dynamics/animations/GUIEasing.h"
#include "core/GUIResourceIDs.h"

class CGUISetObjectVisualsCmd : public CGUICommand
{
public:
    static constexpr Qe_UInt SETOBJECTVISUALS_CMD_CLASS_VERSION = 1;
    // Interval of the animations the command makes, ms.
    static constexpr Qe_UInt cuiAnimationStepTime = 25;

    CGUISetObjectVisualsCmd();
    CGUISetObjectVisualsCmd(ObjectHandle_t eTargetObject, Qe_Bool bChangePosition, Qe_Value vTargetX,
                            Qe_Value vTargetY, Qe_Bool bAnimatePosition, Qe_UInt uiPositionDuration,
                            CGUIEasing::EasingType_t ePositionEasing, Qe_Bool bChangeSize,
                            Qe_Value vTargetWidth, Qe_Value vTargetHeight, Qe_Bool bAnimateSize,
                            Qe_UInt uiSizeDuration, CGUIEasing::EasingType_t eSizeEasing,
                            Qe_Bool bChangeAlpha, Qe_UByte ubTargetAlpha, Qe_Bool bAnimateAlpha,
                            Qe_UInt uiAlphaDuration, CGUIEasing::EasingType_t eAlphaEasing);
    ~CGUISetObjectVisualsCmd() override;

    void Do() override;
    // Versions 0 and 1 read alike.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    ObjectHandle_t m_eTargetObject;
    Qe_Bool m_bChangePosition;
    Qe_Value m_vTargetX;
    Qe_Value m_vTargetY;
    Qe_Bool m_bAnimatePosition;
    Qe_UInt m_uiPositionDuration;
    CGUIEasing::EasingType_t m_ePositionEasing;
    Qe_Bool m_bChangeSize;
    Qe_Value m_vTargetWidth;
    Qe_Value m_vTargetHeight;
    Qe_Bool m_bAnimateSize;
    Qe_UInt m_uiSizeDuration;
    CGUIEasing::EasingType_t m_eSizeEasing;
    Qe_Bool m_bChangeAlpha;
    Qe_UByte m_ubTargetAlpha;
    Qe_Bool m_bAnimateAlpha;
    Qe_UInt m_uiAlphaDuration;
    CGUIEasing::EasingType_t m_eAlphaEasing;
};

#endif // GUISETOBJECTVISUALSCMD_H
