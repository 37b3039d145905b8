// Row-major 2 x 2 float matrix: the 2D rotation of primitives. Angles are in radians.
#ifndef VREL_MATRIX2_H
#define VREL_MATRIX2_H

class Vrel_Matrix2
{
public:
    float m_aafEntry[2][2]; // [row][column]

    Vrel_Matrix2();
    Vrel_Matrix2(float fEntry00, float fEntry01, float fEntry10, float fEntry11);

    float* operator[](int iRow) { return m_aafEntry[iRow]; }
    const float* operator[](int iRow) const { return m_aafEntry[iRow]; }

    Vrel_Matrix2 Transpose() const;
    // False, with rkInverse untouched, when |determinant| <= fTolerance.
    bool Inverse(Vrel_Matrix2& rkInverse, float fTolerance) const;
    // ZERO for a singular matrix.
    Vrel_Matrix2 Inverse(float fTolerance) const;
    void ToAngle(float& rfRadians) const;
    void FromAngle(float kRadians);

    // Set by InitGlobals at renderer start-up; zero until then.
    static float EPSILON;
    static Vrel_Matrix2 ZERO;
    static Vrel_Matrix2 IDENTITY;
    static void InitGlobals();
};

#endif // VREL_MATRIX2_H
