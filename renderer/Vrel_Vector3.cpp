/*
 * Out-of-line members of the 3D vector: axis constants set by InitGlobals, length, the
 * right-handed cross product, and unit copies with an x-axis fallback.
 */
#include "renderer/Vrel_Vector3.h"

#include <cmath>

Vrel_Vector3 Vrel_Vector3::ZERO;
Vrel_Vector3 Vrel_Vector3::UNIT_X;
Vrel_Vector3 Vrel_Vector3::UNIT_Y;
Vrel_Vector3 Vrel_Vector3::UNIT_Z;

void Vrel_Vector3::InitGlobals()
{
    ZERO = Vrel_Vector3(0.0f, 0.0f, 0.0f);
    UNIT_X = Vrel_Vector3(1.0f, 0.0f, 0.0f);
    UNIT_Y = Vrel_Vector3(0.0f, 1.0f, 0.0f);
    UNIT_Z = Vrel_Vector3(0.0f, 0.0f, 1.0f);
}

float Vrel_Vector3::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

Vrel_Vector3 Vrel_Vector3::Cross(const Vrel_Vector3& b) const
{
    return Vrel_Vector3(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
}

Vrel_Vector3 Vrel_Vector3::UnitCross(const Vrel_Vector3& rkVector) const
{
    // With tolerance 1e-6, parallel or zero-length inputs, whose cross product is at most 1e-6
    // long, yield the unit x vector.
    return Cross(rkVector).Unitize(1e-6f);
}

Vrel_Vector3 Vrel_Vector3::Unitize(float fTolerance) const
{
    const float fLength = Length();
    if (fLength > fTolerance)
    {
        const float fInvLength = 1.0f / fLength;
        return Vrel_Vector3(x * fInvLength, y * fInvLength, z * fInvLength);
    }
    return Vrel_Vector3(1.0f, 0.0f, 0.0f);
}
