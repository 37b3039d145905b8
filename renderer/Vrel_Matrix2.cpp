/*
 * A 2 x 2 float matrix for 2D rotation, built from entries in row-major order, with a transpose
 * and an inverse taken as the adjugate over the determinant. It also converts between a matrix and
 * an angle: FromAngle writes [[cos, -sin], [sin, cos]] and ToAngle reads the angle back from that
 * first column. The static constants stay zero until InitGlobals fills them.
 */
#include "renderer/Vrel_Matrix2.h"

#include <cmath>

float Vrel_Matrix2::EPSILON;
Vrel_Matrix2 Vrel_Matrix2::ZERO;
Vrel_Matrix2 Vrel_Matrix2::IDENTITY;

void Vrel_Matrix2::InitGlobals()
{
    EPSILON = 1e-6f;
    ZERO = Vrel_Matrix2(0.0f, 0.0f, 0.0f, 0.0f);
    IDENTITY = Vrel_Matrix2(1.0f, 0.0f, 0.0f, 1.0f);
}

Vrel_Matrix2::Vrel_Matrix2() : Vrel_Matrix2(0.0f, 0.0f, 0.0f, 0.0f) {}

Vrel_Matrix2::Vrel_Matrix2(float fEntry00, float fEntry01, float fEntry10, float fEntry11)
{
    m_aafEntry[0][0] = fEntry00;
    m_aafEntry[0][1] = fEntry01;
    m_aafEntry[1][0] = fEntry10;
    m_aafEntry[1][1] = fEntry11;
}

Vrel_Matrix2 Vrel_Matrix2::Transpose() const
{
    return Vrel_Matrix2(m_aafEntry[0][0], m_aafEntry[1][0], m_aafEntry[0][1], m_aafEntry[1][1]);
}

bool Vrel_Matrix2::Inverse(Vrel_Matrix2& rkInverse, float fTolerance) const
{
    const float fDet = m_aafEntry[0][0] * m_aafEntry[1][1] - m_aafEntry[0][1] * m_aafEntry[1][0];
    // A zero tolerance refuses only an exactly singular matrix: [[1,2],[2,4]] gives 4 - 4 = 0.
    if (std::fabs(fDet) <= fTolerance)
    {
        return false;
    }
    rkInverse = Vrel_Matrix2(m_aafEntry[1][1] / fDet, -m_aafEntry[0][1] / fDet, -m_aafEntry[1][0] / fDet,
                             m_aafEntry[0][0] / fDet);
    return true;
}

Vrel_Matrix2 Vrel_Matrix2::Inverse(float fTolerance) const
{
    // Stays the zero matrix when the inverse is refused.
    Vrel_Matrix2 kInverse(0.0f, 0.0f, 0.0f, 0.0f);
    Inverse(kInverse, fTolerance);
    return kInverse;
}

void Vrel_Matrix2::ToAngle(float& rfRadians) const
{
    // The result lies between -pi and pi, even for a matrix that is not a rotation.
    rfRadians = std::atan2(m_aafEntry[1][0], m_aafEntry[0][0]);
}

void Vrel_Matrix2::FromAngle(float kRadians)
{
    const float fCos = std::cos(kRadians);
    const float fSin = std::sin(kRadians);
    m_aafEntry[0][0] = fCos;
    m_aafEntry[0][1] = -fSin;
    m_aafEntry[1][0] = fSin;
    m_aafEntry[1][1] = fCos;
}
