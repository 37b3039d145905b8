// Interface of everything the millisecond timer calls periodically. An animatable registers itself
// with CGUITimer::AddAnimationCallback and then receives DoAnimate on the main thread whenever its
// interval has elapsed.
#ifndef GUIANIMATABLE_H
#define GUIANIMATABLE_H

#include "base/Qe_Types.h"

class CGUIAnimatable
{
public:
    CGUIAnimatable() {}
    // Removes the object's timer callback, so the timer never calls a destroyed object.
    virtual ~CGUIAnimatable();

    // Called by the timer. vTimes is the time since the previous call divided by the interval (1.0
    // when on time, more when late), or -1 for an interval of 0, which is called on every pass.
    // The default only logs a hint.
    virtual void DoAnimate(const Qe_Value& vTimes);
    // Hooks for classes that animate; the timer never calls them. The defaults only log a hint.
    virtual void StartAnimation();
    virtual void StopAnimation();
    // Whether the timer holds a callback for this object.
    virtual Qe_Bool IsAnimating() const;
};

#endif // GUIANIMATABLE_H
