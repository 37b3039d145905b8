/*
 * Out-of-line members of the 2D vector: the axis constants filled in by InitGlobals, the Euclidean
 * length, and a unit copy that falls back to the x axis for short vectors.
 */
#include "renderer/Vrel_Vector2.h"

#include <cmath>

Vrel_Vector2 Vrel_Vector2::ZERO;
Vrel_Vector2 Vrel_Vector2::UNIT_X;
Vrel_Vector2 Vrel_Vector2::UNIT_Y;

void Vrel_Vector2::InitGlobals()
{
    ZERO = Vrel_Vector2(0.0f, 0.0f);
    UNIT_X = Vrel_Vector2(1.0f, 0.0f);
    UNIT_Y = Vrel_Vector2(0.0f, 1.0f);
}

float Vrel_Vector2::Length() const
{
    return std::sqrt(x * x + y * y);
}

Vrel_Vector2 Vrel_Vector2::Unitize(float fTolerance) const
{
    const float fLength = Length();
    if (fLength > fTolerance)
    {
        const float fInvLength = 1.0f / fLength;
        return Vrel_Vector2(x * fInvLength, y * fInvLength);
    }
    return Vrel_Vector2(1.0f, 0.0f);
}
