// Conversions of float values to integers that stay defined for every input: a plain cast of a
// value outside the target range, or of not a number, is undefined behaviour.
#ifndef SATURATEDCONVERSIONS_H
#define SATURATEDCONVERSIONS_H

#include "base/Qe_Types.h"

namespace SaturatedConversions
{
// A float as an int, saturated at the int range; not a number gives 0.
inline Qe_Int SaturatedInt(Qe_Value vValue)
{
    if (!(vValue == vValue))
    {
        return 0;
    }
    if (vValue >= 2147483520.0f)
    {
        return 2147483647;
    }
    if (vValue <= -2147483648.0f)
    {
        return -2147483647 - 1;
    }
    return static_cast<Qe_Int>(vValue);
}

// A duration as whole milliseconds; negative or not a number gives 0, beyond 32 bits the maximum.
inline Qe_UInt WholeMilliseconds(Qe_Value vDuration)
{
    if (!(vDuration > 0.0f))
    {
        return 0;
    }
    return vDuration >= 4294967040.0f ? 0xFFFFFFFFu : static_cast<Qe_UInt>(vDuration);
}
} // namespace SaturatedConversions

#endif // SATURATEDCONVERSIONS_H
