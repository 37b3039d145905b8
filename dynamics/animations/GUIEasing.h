// Easing curves: a point in time mapped onto the way from a begin value to begin + change.
//
// Stateless; construct one where it is needed and call it like a function:
//   CGUIEasing kEasing;
//   Qe_Value vX = kEasing(CGUIEasing::EASE_OUT_QUAD, vTime, vBegin, vChange, vDuration);
// Time and duration share a unit of the caller's choice. All arithmetic is single precision.
#ifndef GUIEASING_H
#define GUIEASING_H

#include "base/Qe_Types.h"

class CGUIEasing
{
public:
    // A fixed underlying type: a stream may hold values outside the list, which must not be undefined.
    enum EasingType_t : Qe_Int
    {
        EASE_NONE = 0,
        EASE_LINEAR,
        EASE_IN_SINE,
        EASE_OUT_SINE,
        EASE_IN_OUT_SINE,
        EASE_OUT_IN_SINE,
        EASE_IN_QUAD,
        EASE_OUT_QUAD,
        EASE_IN_OUT_QUAD,
        EASE_OUT_IN_QUAD,
        EASE_IN_CUBIC,
        EASE_OUT_CUBIC,
        EASE_IN_OUT_CUBIC,
        EASE_OUT_IN_CUBIC,
        EASE_IN_QUART,
        EASE_OUT_QUART,
        EASE_IN_OUT_QUART,
        EASE_OUT_IN_QUART,
        EASE_IN_EXPO,
        EASE_OUT_EXPO,
        EASE_IN_OUT_EXPO,
        EASE_OUT_IN_EXPO,
        EASE_IN_QUINT,
        EASE_OUT_QUINT,
        EASE_IN_OUT_QUINT,
        EASE_OUT_IN_QUINT,
        EASE_IN_CIRC,
        EASE_OUT_CIRC,
        EASE_IN_OUT_CIRC,
        EASE_OUT_IN_CIRC,
        EASE_IN_ELASTIC,
        EASE_OUT_ELASTIC,
        EASE_IN_OUT_ELASTIC,
        EASE_OUT_IN_ELASTIC,
        EASE_IN_BACK,
        EASE_OUT_BACK,
        EASE_IN_OUT_BACK,
        EASE_OUT_IN_BACK,
        EASE_IN_BOUNCE,
        EASE_OUT_BOUNCE,
        EASE_IN_OUT_BOUNCE,
        EASE_OUT_IN_BOUNCE,
        EASE_NUM_OF
    };

    CGUIEasing() {}
    virtual ~CGUIEasing() {}

    // Forwards to Ease.
    virtual Qe_Value operator()(EasingType_t eEasingType, Qe_Value vTime, Qe_Value vBegin, Qe_Value vChange,
                                Qe_Value vDuration);
    // The eased value: vBegin at time 0, vBegin + vChange at vDuration. The time is clamped to
    // [0, vDuration] first, so the curves never extrapolate. EASE_NONE stays at vBegin; a type outside
    // the table gives the clamped time itself.
    virtual Qe_Value Ease(EasingType_t eEasingType, Qe_Value vTime, Qe_Value vBegin, Qe_Value vChange,
                          Qe_Value vDuration);

    // The curves, each (time, begin, change, duration) without clamping; a duration of 0 or less gives
    // the begin value.
    Qe_Value EasingLinear(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInSine(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutSine(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInOutSine(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutInSine(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInQuad(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutQuad(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInOutQuad(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutInQuad(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInCubic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutCubic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInOutCubic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutInCubic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInQuart(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutQuart(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInOutQuart(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutInQuart(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInExpo(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutExpo(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInOutExpo(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutInExpo(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInQuint(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutQuint(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInOutQuint(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutInQuint(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInCircular(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutCircular(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInOutCircular(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutInCircular(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInElastic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutElastic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInOutElastic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutInElastic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInBack(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutBack(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInOutBack(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutInBack(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInBounce(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutBounce(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseInOutBounce(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
    Qe_Value EaseOutInBounce(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const;
};

#endif // GUIEASING_H
