/*
 * Checks the fixed-point product and quotient, where 0x10000 is 1.0, on sample pairs that include
 * negative values and rounding, and then the float vector length and the fixed abs and min
 * helpers.
 */
#include "base/Qe_Math.h"
#include <gtest/gtest.h>

TEST(QeMath, FixedProductAndQuotient)
{
    struct Case { Qe_Fixed a, b, mul, div; };
    const Case cases[] = {
        {0x10000, 0x10000, 0x10000, 0x10000},
        {0x20000, 0x8000, 0x10000, 0x40000},
        {-0x10000, 0x8000, -0x8000, -0x20000},
        {-1, 1, -1, -65536},          // product floors toward minus infinity
        {0x10000, 3, 3, 0x55555555},  // 1.0 / x is 2^32 / x
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Qe_FixMul_LINUX(c.a, c.b), c.mul) << c.a << " * " << c.b;
        EXPECT_EQ(Qe_FixDiv_LINUX(c.a, c.b), c.div) << c.a << " / " << c.b;
    }
}

TEST(QeMath, VectorLength)
{
    // A 3-4 vector has length exactly 5.
    EXPECT_FLOAT_EQ(Qe_FltLen2_Default(3.0f, 4.0f), 5.0f);
    EXPECT_EQ(Qe_FixAbs_Default(-5), 5);
    EXPECT_EQ(Qe_FixMin_Default(-5, 3), -5);
}
