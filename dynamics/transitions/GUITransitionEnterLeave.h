// Sliding screen transition: the destination slides in over the source from one side, or the source
// slides out to one side and uncovers the destination lying under it.
#ifndef GUITRANSITIONENTERLEAVE_H
#define GUITRANSITIONENTERLEAVE_H

#include "dynamics/transitions/GUITransitionBase.h"

class CGUITransitionEnterLeave : public CGUITransitionBase
{
public:
    enum EnterLeaveMode_t : Qe_UInt
    {
        ENTER_FROM_LEFT = 0,
        ENTER_FROM_RIGHT = 1,
        ENTER_FROM_TOP = 2,
        ENTER_FROM_BOTTOM = 3,
        LEAVE_TO_LEFT = 4,
        LEAVE_TO_RIGHT = 5,
        LEAVE_TO_TOP = 6,
        LEAVE_TO_BOTTOM = 7
    };

    CGUITransitionEnterLeave(const Qe_UInt& uiTransitionTime, const EnterLeaveMode_t& eMode,
                             const CGUIEasing::EasingType_t& eEasingType, const Qe_Bool& bAutoDelete);
    ~CGUITransitionEnterLeave() override {}

    EnterLeaveMode_t GetMode() const { return m_eMode; }

protected:
    void InitTransition() override;
    void EndTransition() override {}
    void UpdateTransition(Qe_Value vProgress) override;

private:
    EnterLeaveMode_t m_eMode;
    Qe_Value m_vSrcPosX;
    Qe_Value m_vSrcPosY;
    CGUIEasing::EasingType_t m_eEasingType;
};

#endif // GUITRANSITIONENTERLEAVE_H
