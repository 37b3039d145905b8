// The move animation: eases an object's relative X and Y position (attributes 0 and 1), each axis with
// its own easing, start and target, and puts the object at its start position when it starts. An axis
// whose easing is EASE_NONE is left alone.
#ifndef GUIANIMATIONMOVE_H
#define GUIANIMATIONMOVE_H

#include "dynamics/animations/GUIAnimation.h"

class CGUIAnimationMove : public CGUIAnimation
{
public:
    static constexpr Qe_UInt MOVE_ANIMATION_CLASS_VERSION = 3;
    static constexpr Qe_UInt MOVE_ANIMATION_CLASS_MIN_VERSION = 2;

    CGUIAnimationMove();
    // With bUseCurrentPosition the start is where the object stands now (the object must be set).
    CGUIAnimationMove(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingX,
                      CGUIEasing::EasingType_t eEasingY, Qe_Value vStartX, Qe_Value vStartY,
                      Qe_Value vTargetX, Qe_Value vTargetY, Qe_UInt uiDuration, Qe_Bool bUseCurrentPosition,
                      Qe_UInt uiStepTime);
    ~CGUIAnimationMove() override;

    void SetStartPos(Qe_Value vX, Qe_Value vY);
    void SetTargetPos(Qe_Value vX, Qe_Value vY);

    void InitAttributes() override;
    void ApplyAnimation(Qe_UInt uiElapsed) override;
    // Reads versions 2 and 3.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
};

#endif // GUIANIMATIONMOVE_H
