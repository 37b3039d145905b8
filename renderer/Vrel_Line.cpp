#include "renderer/Vrel_Line.h"

#include "base/Qe_Math.h"

Qe_UByte g_Vrel_ubFilter[65];
Qe_UByte g_Vrel_ubGammaRamp[256];

void Vrel_InitLineFilter()
{
    // Single precision throughout, in this order, so the table is the same on every target.
    for (int i = 0; i < 65; ++i)
    {
        float vX = static_cast<float>(i) * 0.03125f;
        vX = vX * vX;
        const float vValue = (1.0f / Qe_FltExp_Default(vX)) * 255.0f;
        g_Vrel_ubFilter[i] = static_cast<Qe_UByte>(vValue);
    }
}

void Vrel_InitGammaRamp(float vGamma)
{
    for (int i = 0; i < 256; ++i)
    {
        float vValue = Qe_FltPow_Default(static_cast<float>(i) / 255.0f, 1.0f / vGamma) * 255.0f + 0.5f;
        if (!(vValue >= 0.0f))
        {
            vValue = 0.0f; // also a NaN from a gamma of 0
        }
        else if (vValue > 255.0f)
        {
            vValue = 255.0f;
        }
        g_Vrel_ubGammaRamp[i] = static_cast<Qe_UByte>(vValue);
    }
}
