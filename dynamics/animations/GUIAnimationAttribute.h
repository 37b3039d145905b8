// The attribute animation: eases one standard property of an object, chosen by attribute type
// (relative X, relative Y, width, height or alpha). An easing of EASE_NONE changes nothing; whenever the
// animation stops running (end, stop, pause, deletion) its object is made visible.
#ifndef GUIANIMATIONATTRIBUTE_H
#define GUIANIMATIONATTRIBUTE_H

#include "dynamics/animations/GUIAnimation.h"

class CGUIAnimationAttribute : public CGUIAnimation
{
public:
    static constexpr Qe_UInt ANIMATION_ATTRIBUTE_CLASS_VERSION = 1;

    CGUIAnimationAttribute();
    // Steps every 10 ms.
    CGUIAnimationAttribute(CGUIObject* pkAnimatedObject, Qe_UInt uiDuration,
                           CGUIAnimatedAttribute::AnimatedAttribute_t eTargetAttribute,
                           CGUIEasing::EasingType_t eEasingType, Qe_Value vStartValue, Qe_Value vTargetValue);
    ~CGUIAnimationAttribute() override;

    void ApplyAnimation(Qe_UInt uiElapsed) override;
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

    // The property setter of an attribute type; the alpha is truncated to an integer and taken as a
    // byte (its low 8 bits; 0 for NaN). ATTR_NONE and unknown types set nothing.
    static void SetObjectAttribute(CGUIObject* pkObject, Qe_Int iAttributeType, Qe_Value vValue);
};

#endif // GUIANIMATIONATTRIBUTE_H
