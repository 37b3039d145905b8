#include "Vrel_Line.h"

#include "Qe_Math.h"

Qe_UByte g_Vrel_ubFilter[65];
Qe_UByte g_Vrel_ubGammaRamp[256];

void Vrel_InitLineFilter()
{
    for (int i = 0; i < 65; ++i)
    {
        const float vT = static_cast<float>(i) / 32.0f;
        g_Vrel_ubFilter[i] = static_cast<Qe_UByte>(255.0f * Qe_FltExp_Default(-(vT * vT)));
    }
}

void Vrel_InitGammaRamp(float vGamma)
{
    for (int i = 0; i < 256; ++i)
    {
        const float vValue = 255.0f * Qe_FltPow_Default(static_cast<float>(i) / 255.0f, 1.0f / vGamma);
        float vRounded = std::floor(vValue + 0.5f);
        if (!(vRounded >= 0.0f))
        {
            vRounded = 0.0f;
        }
        else if (vRounded > 255.0f)
        {
            vRounded = 255.0f;
        }
        g_Vrel_ubGammaRamp[i] = static_cast<Qe_UByte>(vRounded);
    }
}
