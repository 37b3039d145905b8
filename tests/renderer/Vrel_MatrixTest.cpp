// Vectors and matrices of the renderer.
#include "renderer/Vrel_Matrix2.h"
#include "renderer/Vrel_Matrix3.h"
#include "renderer/Vrel_Vector2.h"
#include "renderer/Vrel_Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// SetUp runs all four InitGlobals calls before every test, so each test starts from the same
// global state whatever order the tests run in.
class Vrel_MatrixTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Vrel_Vector2::InitGlobals();
        Vrel_Vector3::InitGlobals();
        Vrel_Matrix2::InitGlobals();
        Vrel_Matrix3::InitGlobals();
    }
};

// Compares all nine entries; a tolerance of 0 demands exact equality, as the adjugate checks use.
void ExpectMatrixNear(const Vrel_Matrix3& kExpected, const Vrel_Matrix3& kActual, float fTolerance)
{
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(kExpected[r][c], kActual[r][c], fTolerance) << r << "," << c;
        }
    }
}
} // namespace

TEST_F(Vrel_MatrixTest, VectorOperations)
{
    // The 2D cross is the scalar x1*y2 - y1*x2: (1,0) with (0,1) gives 1, and swapping the
    // operands flips the sign.
    EXPECT_EQ(1.0f, Vrel_Vector2(1, 0).Cross(Vrel_Vector2(0, 1)));
    EXPECT_EQ(-1.0f, Vrel_Vector2(0, 1).Cross(Vrel_Vector2(1, 0)));
    // (1,2) + (6,8) - (1,1) = (6,9).
    const Vrel_Vector2 kSum = Vrel_Vector2(1, 2) + Vrel_Vector2(3, 4) * 2.0f - Vrel_Vector2(1, 1);
    EXPECT_EQ(6.0f, kSum.x);
    EXPECT_EQ(9.0f, kSum.y);
    EXPECT_EQ(5.0f, Vrel_Vector2(3, 4).Length());

    const Vrel_Vector2 kVector(3, 4);
    // Unitize returns a new vector: (3,4) / 5 = (0.6, 0.8).
    const Vrel_Vector2 kUnit = kVector.Unitize(1e-6f);
    EXPECT_FLOAT_EQ(0.6f, kUnit.x);
    EXPECT_FLOAT_EQ(0.8f, kUnit.y);
    EXPECT_EQ(3.0f, kVector.x); // unchanged
    // A zero vector, whose length is under the tolerance, comes back as (1,0) instead of dividing
    // by zero.
    const Vrel_Vector2 kZero = Vrel_Vector2(0, 0).Unitize(1e-6f);
    EXPECT_EQ(1.0f, kZero.x);
    EXPECT_EQ(0.0f, kZero.y);

    const Vrel_Vector3 kCross = Vrel_Vector3(1, 0, 0).Cross(Vrel_Vector3(0, 1, 0));
    EXPECT_EQ(1.0f, kCross.z);
    // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    const Vrel_Vector3 kGeneral = Vrel_Vector3(1, 2, 3).Cross(Vrel_Vector3(4, 5, 6));
    EXPECT_EQ(-3.0f, kGeneral.x);
    EXPECT_EQ(6.0f, kGeneral.y);
    EXPECT_EQ(-3.0f, kGeneral.z);
    // (2,0,0) x (0,0,3) = (0,-6,0), normalised to (0,-1,0).
    const Vrel_Vector3 kUnitCross = Vrel_Vector3(2, 0, 0).UnitCross(Vrel_Vector3(0, 0, 3));
    EXPECT_FLOAT_EQ(-1.0f, kUnitCross.y);
    // Parallel inputs have a zero cross product, and the result falls back to the x axis.
    const Vrel_Vector3 kParallel = Vrel_Vector3(1, 1, 1).UnitCross(Vrel_Vector3(2, 2, 2));
    EXPECT_EQ(1.0f, kParallel.x);
    EXPECT_EQ(0.0f, kParallel.z);

    Vrel_Vector3 kAccumulated(1, 2, 3);
    kAccumulated += Vrel_Vector3(1, 1, 1);
    EXPECT_EQ(4.0f, kAccumulated[2]);
    EXPECT_EQ(3.0f, kAccumulated[1]);
    EXPECT_EQ(-2.0f, (Vrel_Vector3(0, 0, 0) - kAccumulated)[0]);
    EXPECT_EQ(3.0f, Vrel_Vector3(1, 2, 2).Length());
}

TEST_F(Vrel_MatrixTest, Matrix2InverseAndAngles)
{
    const Vrel_Matrix2 kInverse = Vrel_Matrix2(2, 0, 0, 2).Inverse(1e-6f);
    EXPECT_EQ(0.5f, kInverse[0][0]);
    EXPECT_EQ(0.0f, kInverse[0][1]);
    EXPECT_EQ(0.5f, kInverse[1][1]);

    // det = 4*6 - 7*2 = 10, so the inverse is (6, -7, -2, 4) / 10.
    const Vrel_Matrix2 kGeneral(4, 7, 2, 6); // det 10
    Vrel_Matrix2 kOut;
    ASSERT_TRUE(kGeneral.Inverse(kOut, 1e-6f));
    EXPECT_FLOAT_EQ(0.6f, kOut[0][0]);
    EXPECT_FLOAT_EQ(-0.7f, kOut[0][1]);
    EXPECT_FLOAT_EQ(-0.2f, kOut[1][0]);
    EXPECT_FLOAT_EQ(0.4f, kOut[1][1]);

    // det 5e-7 is within the tolerance: singular, output untouched, ZERO by value.
    const Vrel_Matrix2 kSingular(5e-7f, 0, 0, 1);
    Vrel_Matrix2 kUntouched(9, 9, 9, 9);
    EXPECT_FALSE(kSingular.Inverse(kUntouched, 1e-6f));
    EXPECT_EQ(9.0f, kUntouched[1][0]);
    const Vrel_Matrix2 kZero = kSingular.Inverse(1e-6f);
    EXPECT_EQ(0.0f, kZero[0][0]);
    EXPECT_EQ(0.0f, kZero[1][1]);

    EXPECT_EQ(7.0f, kGeneral.Transpose()[1][0]);

    Vrel_Matrix2 kRotation;
    // FromAngle fills [[cos, -sin], [sin, cos]], and ToAngle must recover the same 0.5.
    kRotation.FromAngle(0.5f);
    EXPECT_FLOAT_EQ(std::sin(0.5f), kRotation[1][0]);
    EXPECT_FLOAT_EQ(-std::sin(0.5f), kRotation[0][1]);
    float fAngle = 0.0f;
    kRotation.ToAngle(fAngle);
    EXPECT_FLOAT_EQ(0.5f, fAngle);
}

TEST_F(Vrel_MatrixTest, Matrix3ProductsAndInverse)
{
    const Vrel_Matrix3 kA(1, 2, 3, 0, 1, 4, 5, 6, 0); // det 1
    // Each result is a row sum: 1+2+3, 0+1+4 and 5+6+0.
    const Vrel_Vector3 kV = kA * Vrel_Vector3(1, 1, 1);
    EXPECT_EQ(6.0f, kV.x);
    EXPECT_EQ(5.0f, kV.y);
    EXPECT_EQ(11.0f, kV.z);

    const Vrel_Matrix3 kInverse = kA.Inverse(1e-6f);
    // Since det is 1, the inverse equals the adjugate, and the product must give the identity.
    ExpectMatrixNear(Vrel_Matrix3(-24, 18, 5, 20, -15, -4, -5, 4, 1), kInverse, 1e-4f);
    ExpectMatrixNear(Vrel_Matrix3::IDENTITY, kA * kInverse, 1e-4f);
    EXPECT_EQ(4.0f, kA.Transpose()[2][1]);

    // A singular matrix keeps its adjugate, by reference (with false) and by value.
    const Vrel_Matrix3 kSingular(1, 2, 3, 2, 4, 6, 0, 1, 1);
    Vrel_Matrix3 kOut;
    EXPECT_FALSE(kSingular.Inverse(kOut, 1e-6f));
    // Row 2 is twice row 1, so det is 0; row 0 of the adjugate holds cofactors C00 = 4-6 = -2, C10
    // = -(2-3) = 1 and C20 = 12-12 = 0.
    const Vrel_Matrix3 kAdjugate(-2, 1, 0, -2, 1, 0, 2, -1, 0);
    ExpectMatrixNear(kAdjugate, kOut, 0.0f);
    ExpectMatrixNear(kAdjugate, kSingular.Inverse(1e-6f), 0.0f);
}

TEST_F(Vrel_MatrixTest, AxisAngle)
{
    Vrel_Vector3 kAxis(9, 9, 9);
    float fAngle = -1.0f;
    // The identity turns by angle 0 about no particular axis; the x axis is written over the 9s
    // instead.
    Vrel_Matrix3::IDENTITY.ToAxisAngle(kAxis, fAngle);
    EXPECT_EQ(0.0f, fAngle);
    EXPECT_EQ(1.0f, kAxis.x);
    EXPECT_EQ(0.0f, kAxis.y);

    Vrel_Matrix3 kRotation;
    kRotation.FromAxisAngle(Vrel_Vector3(0, 0, 1), 1.0f);
    kRotation.ToAxisAngle(kAxis, fAngle);
    EXPECT_NEAR(1.0f, fAngle, 1e-5f);
    EXPECT_NEAR(0.0f, kAxis.x, 1e-5f);
    EXPECT_NEAR(1.0f, kAxis.z, 1e-5f);

    // Half turns (2 a a^T - I) take the largest diagonal entry first.
    const Vrel_Vector3 akAxes[] = {Vrel_Vector3(0, 1, 0),       Vrel_Vector3(1, 0, 0),
                                   Vrel_Vector3(0, 0, 1),       Vrel_Vector3(0.6f, 0.8f, 0),
                                   Vrel_Vector3(0.8f, 0, 0.6f), Vrel_Vector3(0, 0.6f, 0.8f)};
    for (const Vrel_Vector3& kGiven : akAxes)
    {
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
            {
                // Fills 2aa^T - I, the half turn about unit axis a. The sign of the recovered axis
                // is not fixed, so only magnitudes are compared.
                kRotation[r][c] = 2.0f * kGiven[r] * kGiven[c] - (r == c ? 1.0f : 0.0f);
            }
        }
        kRotation.ToAxisAngle(kAxis, fAngle);
        EXPECT_NEAR(3.14159265f, fAngle, 1e-3f);
        EXPECT_NEAR(kGiven.x, std::fabs(kAxis.x), 1e-3f);
        EXPECT_NEAR(kGiven.y, std::fabs(kAxis.y), 1e-3f);
        EXPECT_NEAR(kGiven.z, std::fabs(kAxis.z), 1e-3f);
    }
}

TEST_F(Vrel_MatrixTest, EulerAnglesRoundTripInEveryOrder)
{
    // Pointers to member functions let one loop run the six From and To pairs through the same
    // checks.
    typedef void (Vrel_Matrix3::*FromFn)(float, float, float);
    typedef bool (Vrel_Matrix3::*ToFn)(float&, float&, float&) const;
    struct Order
    {
        const char* pcName;
        FromFn pfFrom;
        ToFn pfTo;
    };
    const Order akOrders[] = {
        {"XYZ", &Vrel_Matrix3::FromEulerAnglesXYZ, &Vrel_Matrix3::ToEulerAnglesXYZ},
        {"XZY", &Vrel_Matrix3::FromEulerAnglesXZY, &Vrel_Matrix3::ToEulerAnglesXZY},
        {"YXZ", &Vrel_Matrix3::FromEulerAnglesYXZ, &Vrel_Matrix3::ToEulerAnglesYXZ},
        {"YZX", &Vrel_Matrix3::FromEulerAnglesYZX, &Vrel_Matrix3::ToEulerAnglesYZX},
        {"ZXY", &Vrel_Matrix3::FromEulerAnglesZXY, &Vrel_Matrix3::ToEulerAnglesZXY},
        {"ZYX", &Vrel_Matrix3::FromEulerAnglesZYX, &Vrel_Matrix3::ToEulerAnglesZYX},
    };
    for (const Order& kOrder : akOrders)
    {
        SCOPED_TRACE(kOrder.pcName);
        Vrel_Matrix3 kMatrix;
        (kMatrix.*kOrder.pfFrom)(0.3f, -0.7f, 1.1f);
        float fY = 0, fP = 0, fR = 0;
        EXPECT_TRUE((kMatrix.*kOrder.pfTo)(fY, fP, fR));
        EXPECT_NEAR(0.3f, fY, 1e-5f);
        EXPECT_NEAR(-0.7f, fP, 1e-5f);
        EXPECT_NEAR(1.1f, fR, 1e-5f);

        // At a right angle the split is not unique: false with roll 0, and angles that rebuild the matrix.
        for (float fRight : {1.5707964f, -1.5707964f})
        {
            (kMatrix.*kOrder.pfFrom)(0.4f, fRight, 0.2f);
            // Roll is set to 5 first, so the check below shows that the call wrote 0 and did not
            // leave it alone.
            fR = 5.0f;
            EXPECT_FALSE((kMatrix.*kOrder.pfTo)(fY, fP, fR));
            EXPECT_EQ(0.0f, fR);
            Vrel_Matrix3 kAgain;
            (kAgain.*kOrder.pfFrom)(fY, fP, fR);
            ExpectMatrixNear(kMatrix, kAgain, 1e-5f);
        }
    }

    // The first angle turns about the first axis of the name.
    Vrel_Matrix3 kMatrix;
    // Only the first angle is set, so this is a turn about z: the first column is (cos, sin, 0)
    // and [2][2] stays 1.
    kMatrix.FromEulerAnglesZYX(0.5f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(std::cos(0.5f), kMatrix[0][0]);
    EXPECT_FLOAT_EQ(std::sin(0.5f), kMatrix[1][0]);
    EXPECT_EQ(1.0f, kMatrix[2][2]);
}
