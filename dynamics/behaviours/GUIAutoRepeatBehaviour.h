// The auto-repeat behaviour: repeats the click of its object while the object is held down, after an
// initial delay and then at a fixed interval, optionally speeding up in further phases. The click
// that the release produces after a repetition is swallowed, so the user gets exactly the repeated
// clicks; a short press gives the ordinary single click.
//
// In long-click mode repeating starts with the event handler's long click instead of after the
// initial delay, and a short tap does nothing at all (its click is swallowed).
//
// The repetition runs on the framework timer; every repeated click goes through the event handler
// like a real one (behaviour, object, clickable ancestors).
#ifndef GUIAUTOREPEATBEHAVIOUR_H
#define GUIAUTOREPEATBEHAVIOUR_H

#include "core/GUIAnimatable.h"
#include "core/GUIBehaviourDecorator.h"
#include "base/Qe_TArray.h"

class CGUIAutoRepeatBehaviour : public CGUIBehaviourDecorator, public CGUIAnimatable
{
public:
    enum AutoRepeatState_t
    {
        ARS_IDLE = 0,
        ARS_DELAY = 1,
        ARS_REPEAT = 2
    };

    // Normal mode, 1000 ms initial delay, 100 ms interval, no further phases.
    CGUIAutoRepeatBehaviour();
    CGUIAutoRepeatBehaviour(const Qe_Bool& bUseLongClick, const Qe_UInt& uiInitialDelay, const Qe_UInt& uiInterval);
    // Removes the timer callback (the animatable part).
    ~CGUIAutoRepeatBehaviour() override {}

    // Appends a phase: it begins uiStartTime ms after the previous phase began and clicks every
    // uiInterval ms.
    void AddAdditionalPhase(const Qe_UInt& uiStartTime, const Qe_UInt& uiInterval);
    Qe_UInt GetNumberOfAdditionalPhases() const { return m_uiNumAdditionalPhases; }
    AutoRepeatState_t GetState() const { return m_eState; }

    // The same configuration, idle.
    CGUIBehaviourDecorator* Clone() const override;

    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoLongClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // Dragging away ends the repetition like a release.
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void DoAnimate(const Qe_Value& vTimes) override;

    // "ClassVersion" (up to 2), "UseLongClick", "InitialDelay", "Interval", "RepeatPhases" and per
    // phase "StartTime" and "Interval". A negative phase count, or one the rest of the stream cannot
    // hold, is refused with CGUIStreamingException before anything is sized by it.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUIAutoRepeatBehaviour(const CGUIAutoRepeatBehaviour& kOther);
    CGUIAutoRepeatBehaviour& operator=(const CGUIAutoRepeatBehaviour&) = delete;

    void EnterRepeatPhase(Qe_UInt uiInterval);
    // Back to idle: timer callback removed, first further phase next.
    void Stop();

    Qe_Bool m_bUseLongClick;
    Qe_UInt m_uiInitialDelay;
    Qe_UInt m_uiInterval;
    AutoRepeatState_t m_eState;
    Qe_UInt m_uiNumAdditionalPhases;
    Qe_UInt m_uiCurrentPhase;
    Qe_UInt m_uiLastPhaseStart;
    Qe_TArray<Qe_UInt> m_aStartTimes;
    Qe_TArray<Qe_UInt> m_aIntervals;
    Qe_Bool m_bIgnoreNextClick;
};

#endif // GUIAUTOREPEATBEHAVIOUR_H
