// Base of every control that shows or edits one integer value inside a range: it owns the range,
// reports each change of the value once (its hook OnValueChange, then the value observers, which are
// the data-pool bindings), and can move the value towards a target in timed steps.
//
// It has no class ID of its own and draws nothing; subclasses stream it as the first group of their
// attribute sequence.
#ifndef GUIABSTRACTBAR_H
#define GUIABSTRACTBAR_H

#include "core/GUIObject.h"
#include "core/GUIRange.h"
#include "core/GUIValue.h"

class CGUIAbstractBar : public CGUIObject
{
public:
    static constexpr Qe_UInt ABSTRACT_BAR_CLASS_VERSION = 4;

    CGUIAbstractBar();
    CGUIAbstractBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                    const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIAbstractBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIAbstractBar(const CGUIAbstractBar& kOther);
    CGUIAbstractBar& operator=(const CGUIAbstractBar& kOther);
    ~CGUIAbstractBar() override;

    void CopyAttributes(const CGUIAbstractBar& kOther);

    const CGUIRange& GetRange() const { return m_kRange; }

    // Each applies the range operation of the same name and reports a resulting change of the value.
    void SetLevel(const Qe_Value& vLevel);
    void SetLevelPercentage(const Qe_UInt& uiPercent);
    void SetMinValue(const Qe_Int& iMinValue);
    void SetMaxValue(const Qe_Int& iMaxValue);
    void SetRange(const Qe_Int& iMinValue, const Qe_Int& iMaxValue);
    void SetStepSizeLevelPercentage(const Qe_UInt& uiPercent);
    void SetStepSizeLevel(const Qe_Value& vLevel);
    void SetStepSize(const Qe_UInt& uiStepSize);
    void SetBase(const CGUIRange::Base_t& eBase);
    void SetMaximumLevelIsAlwaysValid(const Qe_Bool& bValid);

    // The entry of data-pool bindings, commands and the value animation: clamped and rounded by the
    // range, then reported. Always true.
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    // One step up or down (refused at the ends). Always false, so the key travels on.
    Qe_Bool Increase() override;
    Qe_Bool Decrease() override;

    // Called once per reported change, before the observers, while the old value is still the
    // reported one; true when the subclass invalidated what it needs redrawn itself.
    virtual Qe_Bool OnValueChange();
    // One step of the value animation; the count of elapsed intervals is not used.
    void DoAnimate(const Qe_Value& vTimes) override;

    void SetAnimationSpeed(const Qe_UInt& uiSpeed) { m_uiAnimationSpeed = uiSpeed; }
    Qe_UInt GetAnimationSpeed() const { return m_uiAnimationSpeed; }
    void SetAnimationInterval(const Qe_UInt& uiInterval) { m_uiAnimationInterval = uiInterval; }
    Qe_UInt GetAnimationInterval() const { return m_uiAnimationInterval; }
    Qe_Int GetTargetValue() const { return m_iTargetValue; }

    // Moves the value to the target (clamped, rounded down to the step grid) in timed steps.
    void AnimateToValue(const Qe_Int& iTargetValue);
    // Reports a change of the range's value since the last report; nothing when there is none.
    void CheckForValueChange();

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

protected:
    void Init();

    CGUIRange m_kRange;
    Qe_Int m_iOldValue;
    Qe_UInt m_uiAnimationSpeed;
    Qe_UInt m_uiAnimationInterval;
    Qe_Int m_iTargetValue;
};

#endif // GUIABSTRACTBAR_H
