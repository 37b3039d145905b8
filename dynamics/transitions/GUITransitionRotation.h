// Rotating screen transition: the source's snapshot turns away about a horizontal or vertical axis
// until it stands edge-on, then the destination's snapshot turns on into view. Both are drawn from
// their bitmap planes, whose angles the renderer applies.
#ifndef GUITRANSITIONROTATION_H
#define GUITRANSITIONROTATION_H

#include "dynamics/transitions/GUITransitionBase.h"

class CGUITransitionRotation : public CGUITransitionBase
{
public:
    enum RotationMode_t : Qe_UInt
    {
        X_AXIS_CW = 0,
        X_AXIS_CCW = 1,
        Y_AXIS_CW = 2,
        Y_AXIS_CCW = 3
    };

    CGUITransitionRotation(const Qe_UInt& uiTransitionTime, const RotationMode_t& eMode,
                           const CGUIEasing::EasingType_t& eEasingType, const Qe_Bool& bAutoDelete);
    ~CGUITransitionRotation() override {}

    RotationMode_t GetMode() const { return m_eMode; }
    // The object turned now (the source, then the destination) and the offset of its angle.
    const CGUIObject* GetRotatedObject() const { return m_pkRotatedObject.get(); }
    Qe_Value GetRotationOffset() const { return m_vRotationOffset; }

protected:
    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(Qe_Value vProgress) override;

private:
    RotationMode_t m_eMode;
    CGUIEasing::EasingType_t m_eEasingType;
    // The source or the destination, held like them: null once that object is destroyed.
    CSafeGUIObjectPtr m_pkRotatedObject;
    Qe_Value m_vRotationOffset;
};

#endif // GUITRANSITIONROTATION_H
