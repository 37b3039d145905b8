// The standard-object animation: eases the five standard properties of an object at once (relative X,
// relative Y, width, height, alpha; attribute n drives property n), each with its own easing, start,
// target and enable switch. An enabled property is set at every step, whatever its easing.
#ifndef GUIANIMATIONSTDGUIOBJECT_H
#define GUIANIMATIONSTDGUIOBJECT_H

#include "dynamics/animations/GUIAnimation.h"

class CGUIAnimationStdGUIObject : public CGUIAnimation
{
public:
    static constexpr Qe_UInt STDGUIOBJECT_ANIMATION_CLASS_VERSION = 2;
    static constexpr Qe_UInt cuiNumberOfAttributes = 5;
    // "XPosition", "YPosition", "Width", "Height", "Alpha": entry n names property n in the stream.
    static const Qe_Char* const XMLTAG_ATTRIBUTES[cuiNumberOfAttributes];

    CGUIAnimationStdGUIObject();
    // Start and target values are the object's current ones (0 without an object); set the targets after.
    CGUIAnimationStdGUIObject(CGUIObject* pkAnimatedObject, CGUIEasing::EasingType_t eEasingX,
                              CGUIEasing::EasingType_t eEasingY, CGUIEasing::EasingType_t eEasingWidth,
                              CGUIEasing::EasingType_t eEasingHeight, CGUIEasing::EasingType_t eEasingAlpha,
                              Qe_UInt uiDuration, Qe_UInt uiStepTime);
    CGUIAnimationStdGUIObject(CGUIObject* pkAnimatedObject, CGUIEasing::EasingType_t eEasing,
                              Qe_UInt uiDuration, Qe_UInt uiStepTime);
    ~CGUIAnimationStdGUIObject() override;

    void SetStartValues(const CGUIObject* pkObject);
    void SetTargetValues(const CGUIObject* pkObject);
    // 0 without an object or for n above 4.
    Qe_Value GetAnimatedObjectNthAttribute(Qe_UInt uiN) const;
    void SetAnimatedObjectNthAttribute(Qe_UInt uiN, Qe_Value vValue);

    // For n above 4 the getters give EASE_NONE and 0 and the setters change nothing.
    CGUIEasing::EasingType_t GetEasingForNthAttribute(Qe_UInt uiN);
    void SetEasingForNthAttribute(Qe_UInt uiN, CGUIEasing::EasingType_t eEasing);
    Qe_Value GetStartValueForNthAttribute(Qe_UInt uiN);
    void SetStartValueForNthAttribute(Qe_UInt uiN, Qe_Value vValue);
    Qe_Value GetTargetValueForNthAttribute(Qe_UInt uiN);
    void SetTargetValueForNthAttribute(Qe_UInt uiN, Qe_Value vValue);
    // Ignored (false) for n above 4.
    void SetEnabledNthAttribute(Qe_UInt uiN, Qe_Bool bEnabled);
    Qe_Bool GetEnabledNthAttribute(Qe_UInt uiN) const;

    void ApplyAnimation(Qe_UInt uiElapsed) override;
    // Reads versions 0 to 2; an older element that claims more than five properties is refused.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    void Init(const CGUIEasing::EasingType_t aeEasing[cuiNumberOfAttributes]);

    CGUIAnimatedAttribute::AnimatedAttribute_t m_eType[cuiNumberOfAttributes];
    Qe_Bool m_bEnabled[cuiNumberOfAttributes];
};

#endif // GUIANIMATIONSTDGUIOBJECT_H
