/*
 * Computes eased values from a time, a begin value, a change and a duration. Ease clamps the time
 * to the range 0 to duration, then calls a curve through a table of member-function pointers
 * indexed by the easing type. Every curve returns the begin value when the duration is zero or
 * less, and about begin plus change at the full duration. The back and elastic curves leave the
 * begin-to-end range in between. Each out-in variant reuses the out and in curves of its family
 * through OutIn.
 */
#include "dynamics/animations/GUIEasing.h"

#include <cmath>

namespace
{
// Float forms of pi/2, pi and 2pi, used by the sine and elastic curves. The back constants come in
// pairs in which the second is the first plus one.
const Qe_Value cvHalfPi = 1.5707964f;
const Qe_Value cvPi = 3.1415927f;
const Qe_Value cvTwoPi = 6.2831855f;
const Qe_Value cvBack = 1.70158f;
const Qe_Value cvBackPlusOne = 2.70158f;
const Qe_Value cvBackInOut = 2.5949094f;
const Qe_Value cvBackInOutPlusOne = 3.5949094f;

// The out-in form shared by every family: the out curve over the first half of the change in the
// first half of the time, then the in curve over the second half.
typedef Qe_Value (CGUIEasing::*Curve_t)(Qe_Value, Qe_Value, Qe_Value, Qe_Value) const;
Qe_Value OutIn(const CGUIEasing& rkEasing, Curve_t pOut, Curve_t pIn, Qe_Value t, Qe_Value b, Qe_Value c,
               Qe_Value d)
{
    if (d <= 0.0f)
    {
        return b;
    }
    // Example with the quad family, b 0, c 100 and d 10: at t 2.5 this calls EaseOutQuad(5, 0, 50,
    // 10), which gives 37.5; at t 7.5 it calls EaseInQuad(5, 50, 50, 10), which gives 62.5.
    const Qe_Value h = c * 0.5f;
    if (t < d * 0.5f)
    {
        return (rkEasing.*pOut)(t * 2.0f, b, h, d);
    }
    // At half the duration the in curve starts at time 0 from b + h, so the two halves meet at the
    // midpoint value.
    return (rkEasing.*pIn)(t * 2.0f - d, b + h, h, d);
}
} // namespace

// Forwards to Ease, so an instance can be called like a function.
Qe_Value CGUIEasing::operator()(EasingType_t eEasingType, Qe_Value vTime, Qe_Value vBegin, Qe_Value vChange,
                                Qe_Value vDuration)
{
    return Ease(eEasingType, vTime, vBegin, vChange, vDuration);
}

Qe_Value CGUIEasing::Ease(EasingType_t eEasingType, Qe_Value vTime, Qe_Value vBegin, Qe_Value vChange,
                          Qe_Value vDuration)
{
    // The negated comparisons turn a NaN time into 0. After these two steps the time lies between
    // 0 and the duration whenever the duration is positive. With a duration of zero or less, the
    // time becomes that duration and every curve returns the begin value.
    if (!(vTime > 0.0f))
    {
        vTime = 0.0f;
    }
    if (!(vDuration > vTime))
    {
        vTime = vDuration;
    }
    // Entries are looked up by the numeric value of the easing type, so this order must match
    // EasingType_t exactly. A type inserted into the enum without a matching entry here would
    // shift every later curve by one.
    static const Curve_t s_apCurves[EASE_NUM_OF] = {
        nullptr,
        &CGUIEasing::EasingLinear,
        &CGUIEasing::EaseInSine,
        &CGUIEasing::EaseOutSine,
        &CGUIEasing::EaseInOutSine,
        &CGUIEasing::EaseOutInSine,
        &CGUIEasing::EaseInQuad,
        &CGUIEasing::EaseOutQuad,
        &CGUIEasing::EaseInOutQuad,
        &CGUIEasing::EaseOutInQuad,
        &CGUIEasing::EaseInCubic,
        &CGUIEasing::EaseOutCubic,
        &CGUIEasing::EaseInOutCubic,
        &CGUIEasing::EaseOutInCubic,
        &CGUIEasing::EaseInQuart,
        &CGUIEasing::EaseOutQuart,
        &CGUIEasing::EaseInOutQuart,
        &CGUIEasing::EaseOutInQuart,
        &CGUIEasing::EaseInExpo,
        &CGUIEasing::EaseOutExpo,
        &CGUIEasing::EaseInOutExpo,
        &CGUIEasing::EaseOutInExpo,
        &CGUIEasing::EaseInQuint,
        &CGUIEasing::EaseOutQuint,
        &CGUIEasing::EaseInOutQuint,
        &CGUIEasing::EaseOutInQuint,
        &CGUIEasing::EaseInCircular,
        &CGUIEasing::EaseOutCircular,
        &CGUIEasing::EaseInOutCircular,
        &CGUIEasing::EaseOutInCircular,
        &CGUIEasing::EaseInElastic,
        &CGUIEasing::EaseOutElastic,
        &CGUIEasing::EaseInOutElastic,
        &CGUIEasing::EaseOutInElastic,
        &CGUIEasing::EaseInBack,
        &CGUIEasing::EaseOutBack,
        &CGUIEasing::EaseInOutBack,
        &CGUIEasing::EaseOutInBack,
        &CGUIEasing::EaseInBounce,
        &CGUIEasing::EaseOutBounce,
        &CGUIEasing::EaseInOutBounce,
        &CGUIEasing::EaseOutInBounce,
    };
    const Qe_UInt uiType = static_cast<Qe_UInt>(eEasingType);
    // EASE_NONE holds the begin value at every time.
    if (uiType == EASE_NONE)
    {
        return vBegin;
    }
    if (uiType < EASE_NUM_OF)
    {
        return (this->*s_apCurves[uiType])(vTime, vBegin, vChange, vDuration);
    }
    return vTime;
}

Qe_Value CGUIEasing::EasingLinear(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    // Example: t 3, b 10, c 20 and d 4 give 20 * 0.75 + 10 = 25.
    return d <= 0.0f ? b : c * (t / d) + b;
}

Qe_Value CGUIEasing::EaseInSine(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    // The value starts at b because cos(0) is 1, and reaches about b + c at t = d, where the float
    // cosine of pi/2 is close to 0.
    return d <= 0.0f ? b : -c * cosf(t / d * cvHalfPi) + c + b;
}

Qe_Value CGUIEasing::EaseOutSine(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return d <= 0.0f ? b : c * sinf(t / d * cvHalfPi) + b;
}

Qe_Value CGUIEasing::EaseInOutSine(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    // Half a cosine period spans the duration, so at t = d/2 the cosine is 0 and the value is b +
    // c/2.
    return d <= 0.0f ? b : -(c * 0.5f) * (cosf(t * cvPi / d) - 1.0f) + b;
}

Qe_Value CGUIEasing::EaseOutInSine(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return OutIn(*this, &CGUIEasing::EaseOutSine, &CGUIEasing::EaseInSine, t, b, c, d);
}

Qe_Value CGUIEasing::EaseInQuad(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value u = t / d;
    return c * u * u + b;
}

Qe_Value CGUIEasing::EaseOutQuad(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value u = t / d;
    // -u(u - 2) rises from 0 at u = 0 to 1 at u = 1, fastest at the start; at u = 0.5 it is 0.75.
    return -c * u * (u - 2.0f) + b;
}

Qe_Value CGUIEasing::EaseInOutQuad(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    // v runs from 0 to 2. The first half is the in curve over half the change, and the second half
    // mirrors it; at v = 1 both branches give b + c/2.
    const Qe_Value v = t / (d * 0.5f);
    if (v < 1.0f)
    {
        return c * 0.5f * v * v + b;
    }
    return -(c * 0.5f) * ((v - 1.0f) * (v - 3.0f) - 1.0f) + b;
}

Qe_Value CGUIEasing::EaseOutInQuad(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return OutIn(*this, &CGUIEasing::EaseOutQuad, &CGUIEasing::EaseInQuad, t, b, c, d);
}

Qe_Value CGUIEasing::EaseInCubic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value u = t / d;
    return c * u * u * u + b;
}

Qe_Value CGUIEasing::EaseOutCubic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    // w runs from -1 to 0, so w cubed plus one rises from 0 to 1; at u = 0.5 it is 0.875.
    const Qe_Value w = t / d - 1.0f;
    return c * (w * w * w + 1.0f) + b;
}

Qe_Value CGUIEasing::EaseInOutCubic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value v = t / (d * 0.5f);
    if (v < 1.0f)
    {
        return c * 0.5f * v * v * v + b;
    }
    const Qe_Value w = v - 2.0f;
    return c * 0.5f * (w * w * w + 2.0f) + b;
}

Qe_Value CGUIEasing::EaseOutInCubic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return OutIn(*this, &CGUIEasing::EaseOutCubic, &CGUIEasing::EaseInCubic, t, b, c, d);
}

Qe_Value CGUIEasing::EaseInQuart(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value u = t / d;
    return c * u * u * u * u + b;
}

Qe_Value CGUIEasing::EaseOutQuart(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value w = t / d - 1.0f;
    // At u = 0.5, w to the fourth power is 0.0625, so the value is b + 0.9375 c.
    return -c * (w * w * w * w - 1.0f) + b;
}

Qe_Value CGUIEasing::EaseInOutQuart(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value v = t / (d * 0.5f);
    if (v < 1.0f)
    {
        return c * 0.5f * v * v * v * v + b;
    }
    const Qe_Value w = v - 2.0f;
    return -(c * 0.5f) * (w * w * w * w - 2.0f) + b;
}

Qe_Value CGUIEasing::EaseOutInQuart(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return OutIn(*this, &CGUIEasing::EaseOutQuart, &CGUIEasing::EaseInQuart, t, b, c, d);
}

Qe_Value CGUIEasing::EaseInExpo(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    // t = 0 is handled on its own because the formula would give 2 to the power -10 there, leaving
    // the start c/1024 above b.
    if (d <= 0.0f || t == 0.0f)
    {
        return b;
    }
    return c * powf(2.0f, 10.0f * (t / d - 1.0f)) + b;
}

Qe_Value CGUIEasing::EaseOutExpo(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    // In the same way, the formula alone would stop c/1024 short of b + c at the full duration, so
    // that case returns b + c exactly.
    if (t == d)
    {
        return b + c;
    }
    return c * (1.0f - powf(2.0f, -10.0f * (t / d))) + b;
}

Qe_Value CGUIEasing::EaseInOutExpo(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f || t == 0.0f)
    {
        return b;
    }
    if (t == d)
    {
        return b + c;
    }
    const Qe_Value v = t / (d * 0.5f);
    if (v < 1.0f)
    {
        return c * 0.5f * powf(2.0f, 10.0f * (v - 1.0f)) + b;
    }
    return c * 0.5f * (2.0f - powf(2.0f, -10.0f * (v - 1.0f))) + b;
}

Qe_Value CGUIEasing::EaseOutInExpo(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return OutIn(*this, &CGUIEasing::EaseOutExpo, &CGUIEasing::EaseInExpo, t, b, c, d);
}

Qe_Value CGUIEasing::EaseInQuint(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value u = t / d;
    return c * u * u * u * u * u + b;
}

Qe_Value CGUIEasing::EaseOutQuint(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value w = t / d - 1.0f;
    return c * (w * w * w * w * w + 1.0f) + b;
}

Qe_Value CGUIEasing::EaseInOutQuint(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value v = t / (d * 0.5f);
    if (v < 1.0f)
    {
        return c * 0.5f * v * v * v * v * v + b;
    }
    const Qe_Value w = v - 2.0f;
    return c * 0.5f * (w * w * w * w * w + 2.0f) + b;
}

Qe_Value CGUIEasing::EaseOutInQuint(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return OutIn(*this, &CGUIEasing::EaseOutQuint, &CGUIEasing::EaseInQuint, t, b, c, d);
}

Qe_Value CGUIEasing::EaseInCircular(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value u = t / d;
    // Through Ease, u stays between 0 and 1, so the square root never gets a negative argument.
    return -c * (sqrtf(1.0f - u * u) - 1.0f) + b;
}

Qe_Value CGUIEasing::EaseOutCircular(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value w = t / d - 1.0f;
    return c * sqrtf(1.0f - w * w) + b;
}

Qe_Value CGUIEasing::EaseInOutCircular(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value v = t / (d * 0.5f);
    if (v < 1.0f)
    {
        return -(c * 0.5f) * (sqrtf(1.0f - v * v) - 1.0f) + b;
    }
    const Qe_Value w = v - 2.0f;
    return c * 0.5f * (sqrtf(1.0f - w * w) + 1.0f) + b;
}

Qe_Value CGUIEasing::EaseOutInCircular(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return OutIn(*this, &CGUIEasing::EaseOutCircular, &CGUIEasing::EaseInCircular, t, b, c, d);
}

Qe_Value CGUIEasing::EaseInElastic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (t <= 0.0f || d <= 0.0f)
    {
        return b;
    }
    const Qe_Value u = t / d;
    if (u >= 1.0f)
    {
        return b + c;
    }
    // The period p is 0.3 of the duration and s is a quarter of it. Just below u = 1, w is near 0
    // and the sine argument is near -pi/2, so the value approaches b + c, which the branch above
    // returns exactly.
    const Qe_Value p = d * 0.3f;
    const Qe_Value s = p / 4.0f;
    const Qe_Value w = u - 1.0f;
    return b - c * powf(2.0f, 10.0f * w) * sinf((w * d - s) * cvTwoPi / p);
}

Qe_Value CGUIEasing::EaseOutElastic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (t <= 0.0f || d <= 0.0f)
    {
        return b;
    }
    const Qe_Value u = t / d;
    if (u >= 1.0f)
    {
        return b + c;
    }
    const Qe_Value p = d * 0.3f;
    const Qe_Value s = p / 4.0f;
    // Just above u = 0, the factor 2 to the power 0 is 1 and the sine is near -1, so the value
    // starts near -c + c + b, which is b.
    return c * powf(2.0f, -10.0f * u) * sinf((u * d - s) * cvTwoPi / p) + c + b;
}

Qe_Value CGUIEasing::EaseInOutElastic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (t <= 0.0f || d <= 0.0f)
    {
        return b;
    }
    const Qe_Value v = t / (d * 0.5f);
    if (v >= 2.0f)
    {
        return b + c;
    }
    // The in-out form uses a longer period of 0.45 of the duration and splits at w = 0, the middle
    // of the time.
    const Qe_Value p = d * 0.45f;
    const Qe_Value s = p / 4.0f;
    const Qe_Value w = v - 1.0f;
    const Qe_Value x = (w * d - s) * cvTwoPi / p;
    if (w < 0.0f)
    {
        return -0.5f * c * powf(2.0f, 10.0f * w) * sinf(x) + b;
    }
    return 0.5f * c * powf(2.0f, -10.0f * w) * sinf(x) + c + b;
}

Qe_Value CGUIEasing::EaseOutInElastic(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return OutIn(*this, &CGUIEasing::EaseOutElastic, &CGUIEasing::EaseInElastic, t, b, c, d);
}

Qe_Value CGUIEasing::EaseInBack(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value u = t / d;
    // The bracket is negative for small u, so the value first dips below b. At u = 1 the bracket
    // is exactly 1, giving b + c.
    return c * u * u * (cvBackPlusOne * u - cvBack) + b;
}

Qe_Value CGUIEasing::EaseOutBack(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value w = t / d - 1.0f;
    return c * (w * w * (cvBackPlusOne * w + cvBack) + 1.0f) + b;
}

Qe_Value CGUIEasing::EaseInOutBack(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value v = t / (d * 0.5f);
    if (v < 1.0f)
    {
        // The in-out pair uses its own larger constant on each half, in the same form as the
        // single curves.
        return c * 0.5f * v * v * (cvBackInOutPlusOne * v - cvBackInOut) + b;
    }
    const Qe_Value w = v - 2.0f;
    return c * 0.5f * (w * w * (cvBackInOutPlusOne * w + cvBackInOut) + 2.0f) + b;
}

Qe_Value CGUIEasing::EaseOutInBack(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return OutIn(*this, &CGUIEasing::EaseOutBack, &CGUIEasing::EaseInBack, t, b, c, d);
}

Qe_Value CGUIEasing::EaseInBounce(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    // Mirrors the out curve in time. At t = 0, EaseOutBounce(d, 0, c, d) gives c, so the result is
    // b; at t = d it gives 0, so the result is b + c.
    return c - EaseOutBounce(d - t, 0.0f, c, d) + b;
}

Qe_Value CGUIEasing::EaseOutBounce(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    const Qe_Value u = t / d;
    // Four parabolas with the same curvature, each one ending at a higher floor. Example: u = 0.5
    // falls in the second one, where 7.5625 * 0.0020661 + 0.75 gives 0.765625 of the change.
    if (u < 0.36363637f)
    {
        return c * (7.5625f * u * u) + b;
    }
    if (u < 0.72727275f)
    {
        const Qe_Value w = u - 0.54545456f;
        return c * (7.5625f * w * w + 0.75f) + b;
    }
    if (u < 0.90909094f)
    {
        const Qe_Value w = u - 0.8181818f;
        return c * (7.5625f * w * w + 0.9375f) + b;
    }
    const Qe_Value w = u - 0.95454544f;
    return c * (7.5625f * w * w + 0.984375f) + b;
}

Qe_Value CGUIEasing::EaseInOutBounce(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    if (d <= 0.0f)
    {
        return b;
    }
    if (t < d * 0.5f)
    {
        // The first half runs the in bounce at doubled time and halves it. The second half runs
        // the out bounce and adds c/2, so both halves meet at b + c/2 at the midpoint.
        return EaseInBounce(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    }
    return EaseOutBounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

Qe_Value CGUIEasing::EaseOutInBounce(Qe_Value t, Qe_Value b, Qe_Value c, Qe_Value d) const
{
    return OutIn(*this, &CGUIEasing::EaseOutBounce, &CGUIEasing::EaseInBounce, t, b, c, d);
}
