// The size animation: eases an object's width and height (attributes 0 and 1), each with its own
// easing, start and target, optionally keeping the object's centre where it is. It touches nothing at
// the start; the first step applies the first eased value. An axis whose easing is EASE_NONE is left
// alone.
#ifndef GUIANIMATIONSIZE_H
#define GUIANIMATIONSIZE_H

#include "dynamics/animations/GUIAnimation.h"

class CGUIAnimationSize : public CGUIAnimation
{
public:
    static constexpr Qe_UInt SIZE_ANIMATION_CLASS_VERSION = 4;
    static constexpr Qe_UInt SIZE_ANIMATION_CLASS_MIN_VERSION = 2;

    CGUIAnimationSize();
    // Note the order: keep-centre before the duration.
    CGUIAnimationSize(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingWidth,
                      CGUIEasing::EasingType_t eEasingHeight, Qe_Value vStartWidth, Qe_Value vStartHeight,
                      Qe_Value vTargetWidth, Qe_Value vTargetHeight, Qe_Bool bKeepCenterPosition,
                      Qe_UInt uiDuration, Qe_UInt uiStepTime);
    ~CGUIAnimationSize() override;

    Qe_Bool GetKeepCenterPosition() const { return m_bKeepCenterPosition; }

    void ApplyAnimation(Qe_UInt uiElapsed) override;
    // Reads versions 2 to 4.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    Qe_Bool m_bKeepCenterPosition;
};

#endif // GUIANIMATIONSIZE_H
