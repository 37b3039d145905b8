// The blinking animation: for its duration the object is visible for an on time and invisible for an
// off time, repeatedly; visibility changes only at timer steps. Whenever the animation stops running
// (end, stop, pause, deletion) the object is visible again.
#ifndef GUIANIMATIONBLINKING_H
#define GUIANIMATIONBLINKING_H

#include "dynamics/animations/GUIAnimation.h"

class CGUIAnimationBlinking : public CGUIAnimation
{
public:
    static constexpr Qe_UInt BLINKING_ANIMATION_CLASS_VERSION = 2;

    CGUIAnimationBlinking();
    // Steps every on time; an off time of 0 takes the on time.
    CGUIAnimationBlinking(CGUIObject* pAnimatedObject, Qe_UInt uiDuration, Qe_UInt uiOnTime,
                          Qe_UInt uiOffTime);
    ~CGUIAnimationBlinking() override;

    Qe_UInt GetOnTime() const { return m_uiOnTime; }
    Qe_UInt GetOffTime() const { return m_uiOffTime; }

    void ApplyAnimation(Qe_UInt uiElapsed) override;
    // Reads versions 0 to 2.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

private:
    void Init();

    Qe_UInt m_uiOnTime;
    Qe_UInt m_uiOffTime;
};

#endif // GUIANIMATIONBLINKING_H
