/*
 * Checks two global tables filled by init functions: the 65-entry filter table against fixed
 * values, and the 256-entry gamma ramp for gammas 2.2, 1 and -1. The gamma tests share one global
 * ramp, so the last test calls the 2.2 setup again before it ends.
 */
#include "renderer/Vrel_Line.h"

#include <gtest/gtest.h>

namespace
{
TEST(LineTables, FilterHoldsTheTruncatedGaussianProfile)
{
    const Qe_UByte aubExpected[65] = {
        255, 254, 254, 252, 251, 248, 246, 243, 239, 235, 231, 226, 221, // 0 to 12
        216, 210, 204, 198, 192, 185, 179, 172, 165, 158, 152, 145, 138, // 13 to 25
        131, 125, 118, 112, 105, 99,  93,  88,  82,  77,  71,  66,  62,  // 26 to 38
        57,  53,  49,  45,  41,  38,  35,  32,  29,  26,  24,  22,  20,  // 39 to 51
        18,  16,  14,  13,  11,  10,  9,   8,   7,   6,   5,   5,   4,   // 52 to 64
    };
    // The table is global, so it is filled here rather than relying on any earlier caller.
    Vrel_InitLineFilter();
    for (int i = 0; i < 65; ++i)
    {
        EXPECT_EQ(aubExpected[i], g_Vrel_ubFilter[i]) << "entry " << i;
    }
}

TEST(LineTables, GammaRampOfTheStartUpGamma)
{
    Vrel_InitGammaRamp(2.2f);
    const int aiStart[] = {0, 21, 28, 34, 39, 43, 46, 50};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(aiStart[i], g_Vrel_ubGammaRamp[i]) << "entry " << i;
    }
    EXPECT_EQ(136, g_Vrel_ubGammaRamp[64]);
    EXPECT_EQ(186, g_Vrel_ubGammaRamp[128]);
    const int aiEnd[] = {254, 254, 255, 255};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(aiEnd[i], g_Vrel_ubGammaRamp[252 + i]) << "entry " << 252 + i;
    }
    // Each entry must be at least the one before it, so a brighter input never maps to a darker
    // output.
    for (int i = 1; i < 256; ++i)
    {
        EXPECT_LE(g_Vrel_ubGammaRamp[i - 1], g_Vrel_ubGammaRamp[i]) << "entry " << i;
    }
}

TEST(LineTables, GammaOfOneIsTheIdentityAndABadGammaStaysInRange)
{
    Vrel_InitGammaRamp(1.0f);
    for (int i = 0; i < 256; ++i)
    {
        EXPECT_EQ(i, g_Vrel_ubGammaRamp[i]) << "entry " << i;
    }
    Vrel_InitGammaRamp(-1.0f); // 0 to the power -1 is infinite: held at 255, not converted out of range
    EXPECT_EQ(255, g_Vrel_ubGammaRamp[0]);
    EXPECT_EQ(255, g_Vrel_ubGammaRamp[1]);
    EXPECT_EQ(255, g_Vrel_ubGammaRamp[255]);
    // Puts the ramp back to gamma 2.2 so later readers of the global see that ramp and not the
    // clamped one.
    Vrel_InitGammaRamp(2.2f);
}
} // namespace
