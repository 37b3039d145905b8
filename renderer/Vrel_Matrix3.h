// Row-major 3 x 3 float matrix: the view's prescale matrix, 3D rotations, texture mapping.
// Angles are in radians.
#ifndef VREL_MATRIX3_H
#define VREL_MATRIX3_H

#include "renderer/Vrel_Vector3.h"

class Vrel_Matrix3
{
public:
    float m_aafEntry[3][3]; // [row][column]

    Vrel_Matrix3();
    Vrel_Matrix3(float fEntry00, float fEntry01, float fEntry02, float fEntry10, float fEntry11,
                 float fEntry12, float fEntry20, float fEntry21, float fEntry22);

    float* operator[](int iRow) { return m_aafEntry[iRow]; }
    const float* operator[](int iRow) const { return m_aafEntry[iRow]; }

    Vrel_Matrix3 operator*(const Vrel_Matrix3& rkMatrix) const;
    Vrel_Vector3 operator*(const Vrel_Vector3& rkVector) const;

    Vrel_Matrix3 Transpose() const;
    // rkInverse always receives the adjugate first; false (adjugate kept) when |det| <= fTolerance.
    bool Inverse(Vrel_Matrix3& rkInverse, float fTolerance) const;
    // For a singular matrix this is the adjugate.
    Vrel_Matrix3 Inverse(float fTolerance) const;

    void ToAxisAngle(Vrel_Vector3& rkAxis, float& rfRadians) const;
    // The axis is taken as unit length.
    void FromAxisAngle(const Vrel_Vector3& rkAxis, float fRadians);

    // Decompositions into three turns about the axes named, in that order; false (roll 0) when the
    // middle angle reaches +-pi/2 and the split is not unique.
    bool ToEulerAnglesXYZ(float& rfYAngle, float& rfPAngle, float& rfRAngle) const;
    bool ToEulerAnglesXZY(float& rfYAngle, float& rfPAngle, float& rfRAngle) const;
    bool ToEulerAnglesYXZ(float& rfYAngle, float& rfPAngle, float& rfRAngle) const;
    bool ToEulerAnglesYZX(float& rfYAngle, float& rfPAngle, float& rfRAngle) const;
    bool ToEulerAnglesZXY(float& rfYAngle, float& rfPAngle, float& rfRAngle) const;
    bool ToEulerAnglesZYX(float& rfYAngle, float& rfPAngle, float& rfRAngle) const;
    void FromEulerAnglesXYZ(float fYAngle, float fPAngle, float fRAngle);
    void FromEulerAnglesXZY(float fYAngle, float fPAngle, float fRAngle);
    void FromEulerAnglesYXZ(float fYAngle, float fPAngle, float fRAngle);
    void FromEulerAnglesYZX(float fYAngle, float fPAngle, float fRAngle);
    void FromEulerAnglesZXY(float fYAngle, float fPAngle, float fRAngle);
    void FromEulerAnglesZYX(float fYAngle, float fPAngle, float fRAngle);

    // Set by InitGlobals at renderer start-up; zero until then.
    static float EPSILON;
    static Vrel_Matrix3 ZERO;
    static Vrel_Matrix3 IDENTITY;
    static void InitGlobals();
};

#endif // VREL_MATRIX3_H
