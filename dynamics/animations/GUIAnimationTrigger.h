// The trigger animation: no object and no duration of its own; it stops at its first timer step and
// hands its command to the command handler. Every stop of a running trigger runs the command once (the
// self-stop, or a stop from outside before the first step, for example by its chain), which makes it
// the way to run a command at a point of an animation chain.
#ifndef GUIANIMATIONTRIGGER_H
#define GUIANIMATIONTRIGGER_H

#include "dynamics/animations/GUIAnimation.h"
#include "core/GUICommand.h"

class CGUIAnimationTrigger : public CGUIAnimation
{
public:
    static constexpr Qe_UInt TRIGGER_ANIMATION_CLASS_VERSION = 2;

    CGUIAnimationTrigger();
    // Steps every 25 ms; holds a reference to the command.
    explicit CGUIAnimationTrigger(CGUICommandPtr pkCommand);
    ~CGUIAnimationTrigger() override;

    CGUICommandPtr GetCommand() const { return m_pkCommand; }

    // Stops the trigger.
    void ApplyAnimation(Qe_UInt uiElapsed) override;
    // The duration read is replaced by 0; the command element replaces the held command.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

private:
    void Init();

    CGUICommandPtr m_pkCommand;
};

#endif // GUIANIMATIONTRIGGER_H
