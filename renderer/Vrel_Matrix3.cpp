#include "renderer/Vrel_Matrix3.h"

#include <cmath>

float Vrel_Matrix3::EPSILON;
Vrel_Matrix3 Vrel_Matrix3::ZERO;
Vrel_Matrix3 Vrel_Matrix3::IDENTITY;

namespace
{
const float cfPi = 3.1415927f;
const float cfHalfPi = 1.5707964f;

Vrel_Matrix3 RotationX(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    return Vrel_Matrix3(1.0f, 0.0f, 0.0f, 0.0f, c, -s, 0.0f, s, c);
}

Vrel_Matrix3 RotationY(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    return Vrel_Matrix3(c, 0.0f, s, 0.0f, 1.0f, 0.0f, -s, 0.0f, c);
}

Vrel_Matrix3 RotationZ(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    return Vrel_Matrix3(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}
} // namespace

void Vrel_Matrix3::InitGlobals()
{
    EPSILON = 1e-6f;
    ZERO = Vrel_Matrix3(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    IDENTITY = Vrel_Matrix3(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}

Vrel_Matrix3::Vrel_Matrix3() : Vrel_Matrix3(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f) {}

Vrel_Matrix3::Vrel_Matrix3(float fEntry00, float fEntry01, float fEntry02, float fEntry10, float fEntry11,
                           float fEntry12, float fEntry20, float fEntry21, float fEntry22)
{
    m_aafEntry[0][0] = fEntry00;
    m_aafEntry[0][1] = fEntry01;
    m_aafEntry[0][2] = fEntry02;
    m_aafEntry[1][0] = fEntry10;
    m_aafEntry[1][1] = fEntry11;
    m_aafEntry[1][2] = fEntry12;
    m_aafEntry[2][0] = fEntry20;
    m_aafEntry[2][1] = fEntry21;
    m_aafEntry[2][2] = fEntry22;
}

Vrel_Matrix3 Vrel_Matrix3::operator*(const Vrel_Matrix3& rkMatrix) const
{
    Vrel_Matrix3 kProduct;
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            kProduct.m_aafEntry[r][c] = m_aafEntry[r][0] * rkMatrix.m_aafEntry[0][c] +
                                        m_aafEntry[r][1] * rkMatrix.m_aafEntry[1][c] +
                                        m_aafEntry[r][2] * rkMatrix.m_aafEntry[2][c];
        }
    }
    return kProduct;
}

Vrel_Vector3 Vrel_Matrix3::operator*(const Vrel_Vector3& rkVector) const
{
    Vrel_Vector3 kProduct;
    for (int r = 0; r < 3; ++r)
    {
        kProduct[r] =
            m_aafEntry[r][0] * rkVector.x + m_aafEntry[r][1] * rkVector.y + m_aafEntry[r][2] * rkVector.z;
    }
    return kProduct;
}

Vrel_Matrix3 Vrel_Matrix3::Transpose() const
{
    Vrel_Matrix3 kTranspose;
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            kTranspose.m_aafEntry[r][c] = m_aafEntry[c][r];
        }
    }
    return kTranspose;
}

bool Vrel_Matrix3::Inverse(Vrel_Matrix3& rkInverse, float fTolerance) const
{
    const float(*m)[3] = m_aafEntry;
    float(*a)[3] = rkInverse.m_aafEntry;
    a[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    a[0][1] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
    a[0][2] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    a[1][0] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    a[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    a[1][2] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    a[2][0] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    a[2][1] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
    a[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];

    const float fDet = m[0][0] * a[0][0] + m[0][1] * a[1][0] + m[0][2] * a[2][0];
    if (std::fabs(fDet) <= fTolerance)
    {
        return false;
    }
    const float fInvDet = 1.0f / fDet;
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            a[r][c] *= fInvDet;
        }
    }
    return true;
}

Vrel_Matrix3 Vrel_Matrix3::Inverse(float fTolerance) const
{
    // For a singular matrix the adjugate is what remains.
    Vrel_Matrix3 kInverse;
    Inverse(kInverse, fTolerance);
    return kInverse;
}

void Vrel_Matrix3::ToAxisAngle(Vrel_Vector3& rkAxis, float& rfRadians) const
{
    const float(*m)[3] = m_aafEntry;
    const float fTrace = m[0][0] + m[1][1] + m[2][2];
    float fCos = 0.5f * (fTrace - 1.0f);
    // A rotation by (nearly) a half or a zero turn can overshoot the cosine range by rounding; that is pulled
    // back, while a matrix far outside it (not a rotation) keeps the undefined arccosine.
    const float cfRounding = 1e-5f;
    if (fCos < -1.0f && fCos >= -1.0f - cfRounding)
    {
        fCos = -1.0f;
    }
    else if (fCos > 1.0f && fCos <= 1.0f + cfRounding)
    {
        fCos = 1.0f;
    }
    rfRadians = std::acos(fCos);
    if (rfRadians > 0.0f)
    {
        const Vrel_Vector3 kDifference(m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]);
        // Just below a half turn (by rounding) the antisymmetric part vanishes and gives no direction; the
        // axis then comes from the diagonal like that of an exact half turn.
        if (rfRadians < cfPi && (rfRadians < cfHalfPi || kDifference.Length() > 1e-6f))
        {
            rkAxis = kDifference.Unitize(1e-6f);
        }
        else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2])
        {
            // A half turn: the largest diagonal entry gives the best-conditioned first component.
            rkAxis.x = 0.5f * std::sqrt(m[0][0] - m[1][1] - m[2][2] + 1.0f);
            const float fHalfInverse = 0.5f / rkAxis.x;
            rkAxis.y = fHalfInverse * m[0][1];
            rkAxis.z = fHalfInverse * m[0][2];
        }
        else if (m[1][1] > m[0][0] && m[1][1] >= m[2][2])
        {
            rkAxis.y = 0.5f * std::sqrt(m[1][1] - m[0][0] - m[2][2] + 1.0f);
            const float fHalfInverse = 0.5f / rkAxis.y;
            rkAxis.x = fHalfInverse * m[0][1];
            rkAxis.z = fHalfInverse * m[1][2];
        }
        else
        {
            rkAxis.z = 0.5f * std::sqrt(m[2][2] - m[0][0] - m[1][1] + 1.0f);
            const float fHalfInverse = 0.5f / rkAxis.z;
            rkAxis.x = fHalfInverse * m[0][2];
            rkAxis.y = fHalfInverse * m[1][2];
        }
    }
    else
    {
        // Angle 0, or an arccosine outside its domain: any axis serves.
        rkAxis = Vrel_Vector3(1.0f, 0.0f, 0.0f);
    }
}

void Vrel_Matrix3::FromAxisAngle(const Vrel_Vector3& rkAxis, float fRadians)
{
    const float c = std::cos(fRadians);
    const float s = std::sin(fRadians);
    const float t = 1.0f - c;
    const float x = rkAxis.x;
    const float y = rkAxis.y;
    const float z = rkAxis.z;
    m_aafEntry[0][0] = t * x * x + c;
    m_aafEntry[0][1] = t * x * y - z * s;
    m_aafEntry[0][2] = t * x * z + y * s;
    m_aafEntry[1][0] = t * x * y + z * s;
    m_aafEntry[1][1] = t * y * y + c;
    m_aafEntry[1][2] = t * y * z - x * s;
    m_aafEntry[2][0] = t * x * z - y * s;
    m_aafEntry[2][1] = t * y * z + x * s;
    m_aafEntry[2][2] = t * z * z + c;
}

namespace
{
// The middle angle of a decomposition: 0 when it lies strictly inside (-pi/2, pi/2) and the split is
// unique, +1 at or beyond pi/2, -1 at or beyond -pi/2.
int MiddleAngle(float fSinP, float& rfPAngle)
{
    rfPAngle = std::asin(fSinP);
    if (rfPAngle < cfHalfPi)
    {
        return rfPAngle > -cfHalfPi ? 0 : -1;
    }
    return 1;
}
} // namespace

// Each decomposition takes the middle angle from one entry and, when that is unique, the outer two from
// atan2 pairs. Otherwise only the sum or the difference of the outer angles is fixed: the roll becomes 0 and
// the yaw takes the whole angle, read from the entries that hold it, so that the angles rebuild the matrix.

bool Vrel_Matrix3::ToEulerAnglesXYZ(float& rfYAngle, float& rfPAngle, float& rfRAngle) const
{
    const float(*m)[3] = m_aafEntry;
    const int iLock = MiddleAngle(m[0][2], rfPAngle);
    if (iLock == 0)
    {
        rfYAngle = std::atan2(-m[1][2], m[2][2]);
        rfRAngle = std::atan2(-m[0][1], m[0][0]);
        return true;
    }
    rfYAngle = static_cast<float>(iLock) * std::atan2(m[1][0], m[1][1]);
    rfRAngle = 0.0f;
    return false;
}

bool Vrel_Matrix3::ToEulerAnglesXZY(float& rfYAngle, float& rfPAngle, float& rfRAngle) const
{
    const float(*m)[3] = m_aafEntry;
    const int iLock = MiddleAngle(-m[0][1], rfPAngle);
    if (iLock == 0)
    {
        rfYAngle = std::atan2(m[2][1], m[1][1]);
        rfRAngle = std::atan2(m[0][2], m[0][0]);
        return true;
    }
    // (-m20, m22) holds R - Y at +pi/2 and Y + R at -pi/2.
    rfYAngle = -static_cast<float>(iLock) * std::atan2(-m[2][0], m[2][2]);
    rfRAngle = 0.0f;
    return false;
}

bool Vrel_Matrix3::ToEulerAnglesYXZ(float& rfYAngle, float& rfPAngle, float& rfRAngle) const
{
    const float(*m)[3] = m_aafEntry;
    const int iLock = MiddleAngle(-m[1][2], rfPAngle);
    if (iLock == 0)
    {
        rfYAngle = std::atan2(m[0][2], m[2][2]);
        rfRAngle = std::atan2(m[1][0], m[1][1]);
        return true;
    }
    // (-m01, m00) holds R - Y at +pi/2 and Y + R at -pi/2.
    rfYAngle = -static_cast<float>(iLock) * std::atan2(-m[0][1], m[0][0]);
    rfRAngle = 0.0f;
    return false;
}

bool Vrel_Matrix3::ToEulerAnglesYZX(float& rfYAngle, float& rfPAngle, float& rfRAngle) const
{
    const float(*m)[3] = m_aafEntry;
    const int iLock = MiddleAngle(m[1][0], rfPAngle);
    if (iLock == 0)
    {
        rfYAngle = std::atan2(-m[2][0], m[0][0]);
        rfRAngle = std::atan2(-m[1][2], m[1][1]);
        return true;
    }
    rfYAngle = static_cast<float>(iLock) * std::atan2(m[2][1], m[2][2]);
    rfRAngle = 0.0f;
    return false;
}

bool Vrel_Matrix3::ToEulerAnglesZXY(float& rfYAngle, float& rfPAngle, float& rfRAngle) const
{
    const float(*m)[3] = m_aafEntry;
    const int iLock = MiddleAngle(m[2][1], rfPAngle);
    if (iLock == 0)
    {
        rfYAngle = std::atan2(-m[0][1], m[1][1]);
        rfRAngle = std::atan2(-m[2][0], m[2][2]);
        return true;
    }
    rfYAngle = static_cast<float>(iLock) * std::atan2(m[0][2], m[0][0]);
    rfRAngle = 0.0f;
    return false;
}

bool Vrel_Matrix3::ToEulerAnglesZYX(float& rfYAngle, float& rfPAngle, float& rfRAngle) const
{
    const float(*m)[3] = m_aafEntry;
    const int iLock = MiddleAngle(-m[2][0], rfPAngle);
    if (iLock == 0)
    {
        rfYAngle = std::atan2(m[1][0], m[0][0]);
        rfRAngle = std::atan2(m[2][1], m[2][2]);
        return true;
    }
    // At +pi/2 (-m01, m02) holds Y - R; at -pi/2 row 0 is (0, -sin(Y + R), -cos(Y + R)).
    rfYAngle = iLock > 0 ? std::atan2(-m[0][1], m[0][2]) : std::atan2(-m[0][1], -m[0][2]);
    rfRAngle = 0.0f;
    return false;
}

void Vrel_Matrix3::FromEulerAnglesXYZ(float fYAngle, float fPAngle, float fRAngle)
{
    *this = RotationX(fYAngle) * (RotationY(fPAngle) * RotationZ(fRAngle));
}

void Vrel_Matrix3::FromEulerAnglesXZY(float fYAngle, float fPAngle, float fRAngle)
{
    *this = RotationX(fYAngle) * (RotationZ(fPAngle) * RotationY(fRAngle));
}

void Vrel_Matrix3::FromEulerAnglesYXZ(float fYAngle, float fPAngle, float fRAngle)
{
    *this = RotationY(fYAngle) * (RotationX(fPAngle) * RotationZ(fRAngle));
}

void Vrel_Matrix3::FromEulerAnglesYZX(float fYAngle, float fPAngle, float fRAngle)
{
    *this = RotationY(fYAngle) * (RotationZ(fPAngle) * RotationX(fRAngle));
}

void Vrel_Matrix3::FromEulerAnglesZXY(float fYAngle, float fPAngle, float fRAngle)
{
    *this = RotationZ(fYAngle) * (RotationX(fPAngle) * RotationY(fRAngle));
}

void Vrel_Matrix3::FromEulerAnglesZYX(float fYAngle, float fPAngle, float fRAngle)
{
    *this = RotationZ(fYAngle) * (RotationY(fPAngle) * RotationX(fRAngle));
}
