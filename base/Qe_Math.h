// Fixed-point and single-precision maths helpers used by the rasterisers.
#ifndef QE_MATH_H
#define QE_MATH_H

#include "base/Qe_Types.h"
#include <cmath>

// 16.16 product: formed in 64 bits, shifted right arithmetically (floor).
inline Qe_Fixed Qe_FixMul_LINUX(Qe_Fixed a, Qe_Fixed b)
{
    return static_cast<Qe_Fixed>((static_cast<Qe_Int64>(a) * static_cast<Qe_Int64>(b)) >> 16);
}

// 16.16 quotient: a widened and shifted left by 16, divided with truncation.
// The divisor must not be 0.
inline Qe_Fixed Qe_FixDiv_LINUX(Qe_Fixed a, Qe_Fixed b)
{
    return static_cast<Qe_Fixed>((static_cast<Qe_Int64>(a) * 65536) / static_cast<Qe_Int64>(b));
}

inline Qe_Fixed Qe_FixAbs_Default(Qe_Fixed a) { return a < 0 ? -a : a; }
inline Qe_Fixed Qe_FixMin_Default(Qe_Fixed a, Qe_Fixed b) { return a < b ? a : b; }
inline Qe_Fixed Qe_FixMax_Default(Qe_Fixed a, Qe_Fixed b) { return a > b ? a : b; }

inline Qe_Float Qe_FltAbs_Default(Qe_Float a) { return std::fabs(a); }
inline Qe_Float Qe_FltSqrt_Default(Qe_Float a) { return std::sqrt(a); }
inline Qe_Float Qe_FltSin_Default(Qe_Float a) { return std::sin(a); }
inline Qe_Float Qe_FltCos_Default(Qe_Float a) { return std::cos(a); }
inline Qe_Float Qe_FltPow_Default(Qe_Float a, Qe_Float b) { return std::pow(a, b); }
inline Qe_Float Qe_FltExp_Default(Qe_Float a) { return std::exp(a); }

// Length of the vector (a, b): products and sum in single precision, in order.
inline Qe_Float Qe_FltLen2_Default(Qe_Float a, Qe_Float b)
{
    const Qe_Float aa = a * a;
    const Qe_Float bb = b * b;
    const Qe_Float sum = aa + bb;
    return Qe_FltSqrt_Default(sum);
}

#endif // QE_MATH_H
