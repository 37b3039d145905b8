// Pushing screen transition: the destination slides in from one side and pushes the source out at
// the same pace. Both screens are drawn once, at the start, into their bitmap planes; each step then
// only moves the objects, which draw their planes at the new places. A screen thus moves as one piece:
// at a fractional position its plane lands on whole pixels as a whole, where its parts drawn live would
// each have been cut to whole pixels on their own.
#ifndef GUITRANSITIONPUSH_H
#define GUITRANSITIONPUSH_H

#include "dynamics/transitions/GUITransitionBase.h"

class CGUITransitionPush : public CGUITransitionBase
{
public:
    enum PushMode_t : Qe_UInt
    {
        FROM_LEFT = 0,
        FROM_RIGHT = 1,
        FROM_TOP = 2,
        FROM_BOTTOM = 3
    };

    CGUITransitionPush(const Qe_UInt& uiTransitionTime, const PushMode_t& eMode,
                       const CGUIEasing::EasingType_t& eEasingType, const Qe_Bool& bAutoDelete);
    ~CGUITransitionPush() override {}

    PushMode_t GetMode() const { return m_eMode; }

protected:
    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(Qe_Value vProgress) override;

private:
    PushMode_t m_eMode;
    Qe_Value m_vSrcPosX;
    Qe_Value m_vSrcPosY;
    CGUIEasing::EasingType_t m_eEasingType;
};

#endif // GUITRANSITIONPUSH_H
