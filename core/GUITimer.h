// The millisecond timer that drives every periodic task of the interface: animations, transitions,
// auto-repeat, inertia and clocks. The main loop calls Process once per pass; each registered
// animatable whose interval has elapsed gets DoAnimate. The timer also tells the main loop how long
// it may sleep before the next callback is due, and it is the time source of the command handler.
//
// Time comes from the base library's millisecond clock (Qe_GetMS of Qe_GetTicks64), so a test or a
// simulation steps it by installing its own tick source instead of sleeping. All differences of
// readings are taken in unsigned 32-bit arithmetic, so the 49.7-day wrap of the clock is harmless.
//
// Main thread only; no lock.
#ifndef GUITIMER_H
#define GUITIMER_H

#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGUIAnimatable;
class CGUIComponentManager;

// One registration: the object, its interval and the time left until its next call.
class CTimerCallback
{
public:
    CTimerCallback() : m_uiRestTime(0), m_uiDuration(0), m_pAnimatable(nullptr), m_uiOldTime(0) {}
    CTimerCallback(Qe_UInt uiRestTime, Qe_UInt uiDuration, CGUIAnimatable* pAnimatable, Qe_UInt uiOldTime)
        : m_uiRestTime(uiRestTime), m_uiDuration(uiDuration), m_pAnimatable(pAnimatable),
          m_uiOldTime(uiOldTime)
    {
    }

    // Callbacks are identified by their object: the list holds at most one per object.
    bool operator==(const CTimerCallback& rkOther) const { return m_pAnimatable == rkOther.m_pAnimatable; }

    // Time left until the next call, ms.
    Qe_UInt m_uiRestTime;
    // The interval, ms; 0 means every pass.
    Qe_UInt m_uiDuration;
    // Not owned.
    CGUIAnimatable* m_pAnimatable;
    // Timer time when this callback was last brought up to date.
    Qe_UInt m_uiOldTime;
};

class CGUITimer
{
public:
    // The longest idle time the timer ever reports, ms.
    static const Qe_UInt cuiMaxIdleTime = 1000;

    // Makes the single instance (which registers itself), unless the registry holds one.
    static void CreateInstance();
    // Has the registry delete the instance.
    static void DeleteInstance();

    // The platform's monotonic millisecond time.
    virtual Qe_UInt GetTime() const;

    // Registers the object with the interval, or, when it is registered already, restarts its
    // countdown with the new interval in place (it keeps its position in the list). A new
    // registration goes to the front, so the newest registration is processed first.
    void AddAnimationCallback(Qe_UInt uiInterval, CGUIAnimatable* pAnimatable);
    // Removes every callback of the object; an object without one is ignored.
    void RemoveAnimationCallback(CGUIAnimatable* pAnimatable);
    Qe_Bool IsAnimating(const CGUIAnimatable* pAnimatable) const;

    // One timer step: calls every due callback, front to back. A callback may add or remove
    // callbacks (its own included) from inside DoAnimate; one added during the step is first
    // considered in the next step. An exception out of DoAnimate ends the step and reaches the
    // caller.
    void Process();

    // How long the main loop may wait before the earliest callback is due: the smallest rest time,
    // at most cuiMaxIdleTime.
    Qe_UInt GetIdleTime() const;

private:
    friend class CGUIComponentManager;
    // Tests count the registrations (a screen change must leave none behind).
    friend class CGUIFrameworkCounts;

    // Registers itself in the component registry.
    CGUITimer();
    // Clears the registry's timer slot and drops every callback; the animatables are not told.
    virtual ~CGUITimer();
    CGUITimer(const CGUITimer&) = delete;
    CGUITimer& operator=(const CGUITimer&) = delete;

    Qe_TListDoubleLinked<CTimerCallback> m_AnimationCallbackList;
};

#endif // GUITIMER_H
