#include "Vrel_Polygon.h"

#include "Qe_Platform.h"

namespace
{
// Each buffer only grows and lives until the renderer exits.
struct ClippedBuffer
{
    Vrel_Coord2D* pkData;
    Qe_UInt uiCount;
};

ClippedBuffer s_kClipped1 = {nullptr, 0};
ClippedBuffer s_kClipped2 = {nullptr, 0};

const Qe_UInt cuiInitialEntries = 16;

Vrel_Coord2D* Reserve(ClippedBuffer& rkBuffer, Qe_UInt uiQuantity)
{
    if (rkBuffer.pkData != nullptr && rkBuffer.uiCount >= uiQuantity)
    {
        return rkBuffer.pkData;
    }
    Qe_Free(rkBuffer.pkData);
    rkBuffer.pkData =
        static_cast<Vrel_Coord2D*>(Qe_Malloc(static_cast<size_t>(uiQuantity) * sizeof(Vrel_Coord2D)));
    rkBuffer.uiCount = rkBuffer.pkData != nullptr ? uiQuantity : 0;
    return rkBuffer.pkData;
}

void Release(ClippedBuffer& rkBuffer)
{
    Qe_Free(rkBuffer.pkData);
    rkBuffer.pkData = nullptr;
    rkBuffer.uiCount = 0;
}
} // namespace

void Vrel_InitPolyDraw()
{
    Reserve(s_kClipped1, cuiInitialEntries);
    Reserve(s_kClipped2, cuiInitialEntries);
}

void Vrel_ExitPolyDraw()
{
    Release(s_kClipped1);
    Release(s_kClipped2);
}

Vrel_Coord2D* Vrel_PolyGetClippedBuffer1(Qe_UInt uiQuantity)
{
    return Reserve(s_kClipped1, uiQuantity);
}

Vrel_Coord2D* Vrel_PolyGetClippedBuffer2(Qe_UInt uiQuantity)
{
    return Reserve(s_kClipped2, uiQuantity);
}
