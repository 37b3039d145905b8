// Primitives: buffer layout and sizes, locking and state, transforms and projection, face normals,
// reference lengths, borrowing buffers and the shared static buffers.
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_Primitive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Opens the protected parts the tests look at.
class PrimitiveProbe : public Vrel_Primitive
{
public:
    PrimitiveProbe(Vrel_Screen* pkScreen, Qe_UInt uiLayout, Qe_UShort usSize)
        : Vrel_Primitive(pkScreen, uiLayout, usSize)
    {
    }
    using Vrel_Primitive::GetBuffer;
    using Vrel_Primitive::Project3d;
    using Vrel_Primitive::Transform2d;
    using Vrel_Primitive::Transform3d;
};

class PrimitiveTest : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        m_pkScreen = MakeScreen(Vrel::BM_RGB565, 8, 8);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        // The base fixture is torn down only after the screen is released, the reverse of the
        // order in SetUp.
        m_pkScreen->Release();
        VrelFixture::TearDown();
    }

    PrimitiveProbe* Make(Qe_UInt uiLayout, Qe_UShort usSize)
    {
        // Returns a raw pointer the test side does not own; every test here ends with Release on
        // it, never delete.
        return new PrimitiveProbe(m_pkScreen, uiLayout, usSize);
    }

    // Writes 2D (pitch 8) or 3D (pitch 12) coordinates through a writing lock.
    static void Fill(Vrel_Primitive* pkPrimitive, const std::vector<float>& afValues)
    {
        // A writing lock, unlike a read-only one, moves the state on Unlock. afValues must fit the
        // buffer, which is 2 floats per vertex for XY and 3 for XYZ, because memcpy has no bound
        // of its own.
        void* pvCoords = pkPrimitive->Lock(Vrel_Primitive::BT_COORD, Vrel_Primitive::LF_WRITEONLY);
        std::memcpy(pvCoords, afValues.data(), afValues.size() * sizeof(float));
        pkPrimitive->Unlock(Vrel_Primitive::BT_COORD);
    }

    static Vrel_Coord3D Transformed(Vrel_Primitive* pkPrimitive, Qe_UInt i)
    {
        Qe_UInt uiPitch = 0;
        // GetCoord yields whichever coordinate buffer is current, so after a transform the 12-byte
        // transformed records are read. The pitch check catches a call made while the 8-byte 2D
        // coordinates are still current. memcpy reads each record without needing its alignment:
        // vertex 1 comes from bytes 12 to 23.
        const Qe_UByte* pubCoords = static_cast<const Qe_UByte*>(pkPrimitive->GetCoord(uiPitch));
        EXPECT_EQ(12u, uiPitch);
        Vrel_Coord3D kP;
        std::memcpy(&kP, pubCoords + i * uiPitch, sizeof(kP));
        return kP;
    }

    Vrel_Screen* m_pkScreen = nullptr;
};

using P = Vrel_Primitive;
} // namespace

TEST_F(PrimitiveTest, LayoutWordChoosesTheElementSizes)
{
    struct Case
    {
        Qe_UInt uiLayout;
        Qe_UByte ubCoord, ubAttrib, ubNormal;
    };
    // Expected pitches per layout word: 8 bytes for XY and 12 for XYZ coordinates, 4 for colour or
    // reference length, 8 for one UV set, and 20 for UV2 with or without colour. Colour, UV1 and
    // reference lengths together give no attribute buffer at all, and CLF_Z alone gives no
    // coordinate buffer.
    const Case akCases[] = {
        {P::CLF_XY, 8, 0, 0},
        {P::CLF_XYZ | P::ALF_COLOR, 12, 4, 0},
        {P::CLF_XY | P::ALF_RL, 8, 4, 0},
        {P::CLF_XY | P::ALF_UV1, 8, 8, 0},
        {P::CLF_XY | P::ALF_COLOR | P::ALF_RL, 8, 8, 0},
        {P::CLF_XY | P::ALF_COLOR | P::ALF_UV1, 8, 12, 0},
        {P::CLF_XY | P::ALF_UV2, 8, 20, 0},
        {P::CLF_XYZ | P::ALF_COLOR | P::ALF_UV2, 12, 20, 0},
        {P::CLF_XY | P::ALF_COLOR | P::ALF_UV1 | P::ALF_RL, 8, 0, 0},
        {P::CLF_XYZ | P::NLF_NORMAL, 12, 0, 12},
        {P::CLF_Z, 0, 0, 0},
    };
    // All layouts use 4 vertices. So the attribute count is 4 exactly when an attribute buffer
    // exists, and the base size is 4 in every case.
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(::testing::Message() << "layout " << c.uiLayout);
        PrimitiveProbe* pkPrimitive = Make(c.uiLayout, 4);
        ASSERT_NE(nullptr, pkPrimitive);
        EXPECT_EQ(c.ubCoord, pkPrimitive->GetPitch(P::BT_COORD));
        EXPECT_EQ(c.ubCoord != 0, pkPrimitive->CheckBuffer(P::BT_COORD, 4, 0));
        EXPECT_EQ(c.ubAttrib != 0 ? 4 : 0, pkPrimitive->GetCount(P::BT_ATTRIB));
        if (c.ubAttrib != 0)
        {
            EXPECT_EQ(c.ubAttrib, pkPrimitive->GetPitch(P::BT_ATTRIB));
        }
        EXPECT_EQ(c.ubNormal != 0, pkPrimitive->CheckBuffer(P::BT_NORMAL, 4, 0));
        EXPECT_EQ(4, pkPrimitive->GetBasesize());
        EXPECT_EQ(Qe_UInt(P::SF_EMPTY), pkPrimitive->GetState());
        // No transformed buffer exists until one is added or a transform makes one.
        EXPECT_FALSE(pkPrimitive->CheckBuffer(P::BT_TRANSFORMED, 0, 0));
        pkPrimitive->Release();
    }
}

TEST_F(PrimitiveTest, AttributeFragmentsFollowTheColour)
{
    PrimitiveProbe* pkFull = Make(P::CLF_XY | P::ALF_COLOR | P::ALF_UV2, 2);
    // With fragment 0, GetBuffer returns the start of the interleaved attribute record. A named
    // fragment returns its place inside that record: here colour is at 0 and UV2 at 12 of each
    // 20-byte record. A fragment the layout lacks gives null.
    Qe_UByte* pubAttrib = pkFull->GetBuffer(P::BT_ATTRIB, 0);
    ASSERT_NE(nullptr, pubAttrib);
    EXPECT_EQ(pubAttrib, pkFull->GetBuffer(P::BT_ATTRIB, P::ALF_COLOR));
    EXPECT_EQ(pubAttrib + 12, pkFull->GetBuffer(P::BT_ATTRIB, P::ALF_UV2));
    EXPECT_EQ(nullptr, pkFull->GetBuffer(P::BT_ATTRIB, P::ALF_RL));
    // CheckBuffer passes only when the fragment exists and the count fits: on this 2-vertex
    // buffer, asking for 2 passes and asking for 3 fails.
    EXPECT_TRUE(pkFull->CheckBuffer(P::BT_ATTRIB, 2, P::ALF_UV2));
    EXPECT_FALSE(pkFull->CheckBuffer(P::BT_ATTRIB, 3, P::ALF_UV2));
    EXPECT_FALSE(pkFull->CheckBuffer(P::BT_ATTRIB, 2, P::ALF_RL));
    pkFull->Release();

    PrimitiveProbe* pkLengths = Make(P::CLF_XY | P::ALF_RL, 2);
    // Without a colour, the reference lengths move to the start of the record.
    EXPECT_EQ(pkLengths->GetBuffer(P::BT_ATTRIB, 0), pkLengths->GetBuffer(P::BT_ATTRIB, P::ALF_RL));
    EXPECT_EQ(nullptr, pkLengths->GetBuffer(P::BT_ATTRIB, P::ALF_COLOR));
    pkLengths->Release();
}

TEST_F(PrimitiveTest, IndexBuffersTakeTheirLayoutsRoom)
{
    PrimitiveProbe* pkPrimitive = Make(P::CLF_XY, 4);
    // For index buffers the count is in primitives, and the pitch is the bytes of one primitive's
    // 16-bit indices: 2 for a fan, 6 for a triangle list, 4 for a line list. The third argument
    // picks the layout, which CheckBuffer compares when given a count of 0.
    EXPECT_TRUE(pkPrimitive->AddBuffer(P::BT_INDEX, 10, P::IBLT_FAN));
    EXPECT_EQ(10, pkPrimitive->GetCount(P::BT_INDEX));
    EXPECT_EQ(2, pkPrimitive->GetPitch(P::BT_INDEX));
    EXPECT_TRUE(pkPrimitive->CheckBuffer(P::BT_INDEX, 0, P::IBLT_FAN));
    EXPECT_FALSE(pkPrimitive->CheckBuffer(P::BT_INDEX, 0, P::IBLT_TRILIST));
    // A fan of 10 triangles has 12 indices.
    Qe_UShort* pusIndex = static_cast<Qe_UShort*>(pkPrimitive->Lock(P::BT_INDEX, P::LF_WRITEONLY));
    for (Qe_UShort i = 0; i < 12; ++i)
    {
        pusIndex[i] = i;
    }
    pkPrimitive->Unlock(P::BT_INDEX);

    // Adding again replaces the index buffer together with its layout, so the pitch follows the
    // new one.
    EXPECT_TRUE(pkPrimitive->AddBuffer(P::BT_INDEX, 3, P::IBLT_TRILIST));
    EXPECT_EQ(6, pkPrimitive->GetPitch(P::BT_INDEX));
    EXPECT_TRUE(pkPrimitive->AddBuffer(P::BT_INDEX, 3, P::IBLT_LINELIST));
    EXPECT_EQ(4, pkPrimitive->GetPitch(P::BT_INDEX));

    // An index attribute buffer added with fragment 0 still passes a check for the colour
    // fragment.
    EXPECT_TRUE(pkPrimitive->AddBuffer(P::BT_INDEXATTRIB, 3, 0));
    EXPECT_TRUE(pkPrimitive->CheckBuffer(P::BT_INDEXATTRIB, 3, P::IALF_COLOR));
    EXPECT_FALSE(pkPrimitive->AddBuffer(P::BT_ATTRIB, 4, 0)); // the layout has no attributes
    EXPECT_EQ(0, pkPrimitive->GetCount(P::BT_ATTRIB));
    // A quantity buffer is accepted even though the attribute buffer was refused just before.
    EXPECT_TRUE(pkPrimitive->AddBuffer(P::BT_QUANTITY, 4, 0));
    pkPrimitive->Release();
}

TEST_F(PrimitiveTest, LocksMoveTheStateUnlessReadOnly)
{
    PrimitiveProbe* pkPrimitive = Make(P::CLF_XY, 3);
    // A read-only lock leaves the state where it was, here SF_EMPTY.
    pkPrimitive->Lock(P::BT_COORD, P::LF_READONLY);
    pkPrimitive->Unlock(P::BT_COORD);
    EXPECT_EQ(Qe_UInt(P::SF_EMPTY), pkPrimitive->GetState());

    pkPrimitive->Lock(P::BT_COORD, P::LF_READWRITE);
    EXPECT_EQ(Qe_UInt(P::SF_LOCKED), pkPrimitive->GetState());
    pkPrimitive->Unlock(P::BT_COORD);
    EXPECT_EQ(Qe_UInt(P::SF_FILLED), pkPrimitive->GetState());

    // Writing the transformed buffer moves the state on to SF_TRANSFORMED, and the buffer then
    // holds the 3 vertices it was added with.
    pkPrimitive->AddBuffer(P::BT_TRANSFORMED, 3, 0);
    pkPrimitive->Lock(P::BT_TRANSFORMED, P::LF_WRITEONLY);
    pkPrimitive->Unlock(P::BT_TRANSFORMED);
    EXPECT_EQ(Qe_UInt(P::SF_TRANSFORMED), pkPrimitive->GetState());
    EXPECT_TRUE(pkPrimitive->CheckBuffer(P::BT_TRANSFORMED, 3, 0));
    pkPrimitive->Release();
}

TEST_F(PrimitiveTest, ResizingSetsExactlyTheVertexCount)
{
    PrimitiveProbe* pkPrimitive = Make(P::CLF_XY, 4);
    Fill(pkPrimitive, {0, 0, 1, 1, 2, 2, 3, 3});
    // The identity transform first creates a transformed buffer. The resize therefore has to grow
    // that buffer as well, and the state drops back from transformed to SF_FILLED.
    pkPrimitive->Transform2d(Vrel_Matrix2(1, 0, 0, 1), Vrel_Vector2(0, 0), 0);
    ASSERT_TRUE(pkPrimitive->ResizeCoordBuffer(9));
    EXPECT_EQ(9, pkPrimitive->GetBasesize());
    EXPECT_EQ(9, pkPrimitive->GetCount(P::BT_COORD));
    // The transformed buffer may keep spare room; only the coordinate count and the base size are
    // exact.
    EXPECT_GE(pkPrimitive->GetCount(P::BT_TRANSFORMED), 9);
    EXPECT_EQ(Qe_UInt(P::SF_FILLED), pkPrimitive->GetState());
    Fill(pkPrimitive, std::vector<float>(18, 1.0f)); // the whole new room is writable

    ASSERT_TRUE(pkPrimitive->ResizeCoordBuffer(2));
    EXPECT_EQ(2, pkPrimitive->GetBasesize());
    EXPECT_EQ(2, pkPrimitive->GetCount(P::BT_COORD));
    pkPrimitive->Release();
}

TEST_F(PrimitiveTest, Transform2dAppliesTheMatrixOrItsParts)
{
    PrimitiveProbe* pkPrimitive = Make(P::CLF_XY, 2);
    Fill(pkPrimitive, {1, 2, 3, 4});
    const Vrel_Matrix2 kM(2, 3, 5, 7);
    const Vrel_Vector2 kT(10, 20);
    struct Case
    {
        Qe_UInt uiFlags;
        float x1, y1;
    };
    // Worked for vertex (1, 2). The full transform gives 2 + 6 + 10 = 18 and 5 + 14 + 20 = 39.
    // TF_TRANSLATION_ONLY just adds (10, 20). TF_SCALE_ONLY keeps the diagonal 2 and 7 and still
    // adds the translation, giving 12 and 34.
    const Case akCases[] = {{0, 1 * 2 + 2 * 3 + 10, 1 * 5 + 2 * 7 + 20},
                            {P::TF_TRANSLATION_ONLY, 11, 22},
                            {P::TF_SCALE_ONLY, 12, 34}};
    for (const Case& c : akCases)
    {
        pkPrimitive->Transform2d(kM, kT, c.uiFlags);
        // Only the low five state bits are compared. Every flag choice leaves SF_FILLED with
        // SF_TRANSFORMED2D set, and the result lands in 12-byte 3D records.
        EXPECT_EQ(Qe_UInt(P::SF_FILLED | P::SF_TRANSFORMED2D), pkPrimitive->GetState() & 31) << c.uiFlags;
        const Vrel_Coord3D kP = Transformed(pkPrimitive, 0);
        EXPECT_EQ(c.x1, kP.x) << c.uiFlags;
        EXPECT_EQ(c.y1, kP.y) << c.uiFlags;
    }
    // Filling the coordinates again makes them the current ones.
    Fill(pkPrimitive, {5, 6, 7, 8});
    Qe_UInt uiPitch = 0;
    // The fresh fill is current again, at pitch 8, in place of the transformed records.
    EXPECT_EQ(pkPrimitive->GetBuffer(P::BT_COORD, 0), pkPrimitive->GetCoord(uiPitch));
    EXPECT_EQ(8u, uiPitch);
    pkPrimitive->Release();
}

TEST_F(PrimitiveTest, Transform3dOf3dAnd2dCoordinates)
{
    const Vrel_Matrix3 kM(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const Vrel_Vector3 kT(100, 200, 300);
    PrimitiveProbe* pk3D = Make(P::CLF_XYZ, 1);
    Fill(pk3D, {1, 1, 2});
    // For (1, 1, 2), each matrix row dots the vector before the translation is added: 1 + 2 + 6 +
    // 100 = 109, 4 + 5 + 12 + 200 = 221, 7 + 8 + 18 + 300 = 333.
    pk3D->Transform3d(kM, kT, 0);
    EXPECT_EQ(Qe_UInt(P::SF_FILLED | P::SF_TRANSFORMED3D), pk3D->GetState() & 31);
    Vrel_Coord3D kP = Transformed(pk3D, 0);
    EXPECT_EQ(109.0f, kP.x);
    EXPECT_EQ(221.0f, kP.y);
    EXPECT_EQ(333.0f, kP.z);
    // TF_SCALE_ONLY uses the diagonal 1, 5, 9 alone: 1 + 100, 5 + 200, 18 + 300.
    pk3D->Transform3d(kM, kT, P::TF_SCALE_ONLY);
    kP = Transformed(pk3D, 0);
    EXPECT_EQ(101.0f, kP.x);
    EXPECT_EQ(205.0f, kP.y);
    EXPECT_EQ(318.0f, kP.z);
    pk3D->Release();

    PrimitiveProbe* pk2D = Make(P::CLF_XY, 1);
    Fill(pk2D, {1, 1});
    // 2D coordinates enter with z = 0: 1 + 2 + 100 = 103, 4 + 5 + 200 = 209, 7 + 8 + 300 = 315.
    // Translation only then gives (101, 201, 300).
    pk2D->Transform3d(kM, kT, 0);
    kP = Transformed(pk2D, 0);
    EXPECT_EQ(103.0f, kP.x);
    EXPECT_EQ(209.0f, kP.y);
    EXPECT_EQ(315.0f, kP.z);
    pk2D->Transform3d(kM, kT, P::TF_TRANSLATION_ONLY);
    kP = Transformed(pk2D, 0);
    EXPECT_EQ(101.0f, kP.x);
    EXPECT_EQ(201.0f, kP.y);
    EXPECT_EQ(300.0f, kP.z);
    pk2D->Release();
}

TEST_F(PrimitiveTest, ProjectionDividesByDepthInsideTheRange)
{
    PrimitiveProbe* pkPrimitive = Make(P::CLF_XYZ, 1);
    const Vrel_Matrix3 kScale(100, 0, 0, 0, 50, 0, 0, 0, 0.5f);
    const Vrel_Coord3D akIn[] = {{4, 8, 4}, {1, 1, 1}, {1, 1, 30}};
    Vrel_Coord3D akOut[3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
    // Near 2 and far 20 bound the input depth. The first point, at z 4, is projected. The points
    // at z 1 and z 30 fall outside, so their x keeps its old 7 and only their z is set to 0.
    pkPrimitive->Project3d(kScale, Vrel_Vector2(10, 20), 2.0f, 20.0f, akIn, akOut, 3, 0);
    // w = z * 0.5 = 2
    EXPECT_EQ(4.0f / 2 * 100 + 10, akOut[0].x);
    EXPECT_EQ(8.0f / 2 * 50 + 20, akOut[0].y);
    EXPECT_EQ(0.5f, akOut[0].z);
    EXPECT_EQ(7.0f, akOut[1].x);
    EXPECT_EQ(0.0f, akOut[1].z);
    EXPECT_EQ(0.0f, akOut[2].z);
    EXPECT_NE(0u, pkPrimitive->GetState() & P::SF_PROJECTED);

    // A null output array sends the results into the shared static projected buffer, which then
    // holds the same values as akOut.
    pkPrimitive->Project3d(kScale, Vrel_Vector2(10, 20), 2.0f, 20.0f, akIn, nullptr, 3, 0);
    Qe_UInt uiPitch = 0;
    const Vrel_Coord3D* pkShared = Vrel_Primitive::GetSharedProjected(uiPitch);
    ASSERT_NE(nullptr, pkShared);
    EXPECT_EQ(12u, uiPitch);
    EXPECT_EQ(akOut[0].x, pkShared[0].x);
    pkPrimitive->Release();
}

TEST_F(PrimitiveTest, FaceNormalsOfATriangleList)
{
    PrimitiveProbe* pkPrimitive = Make(P::CLF_XYZ, 4);
    // Four vertices on the axes. Triangle 0, 1, 2 lies in the xy plane, so its normal is (0, 0,
    // 1). Triangle 0, 2, 3 spans (0, 3, 0) and (0, 0, 5), whose cross product (15, 0, 0)
    // normalises to (1, 0, 0).
    Fill(pkPrimitive, {0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 5});
    ASSERT_TRUE(pkPrimitive->AddBuffer(P::BT_INDEX, 3, P::IBLT_TRILIST));
    const Qe_UShort ausIndex[] = {0, 1, 2, 0, 2, 3, 0, 1, 9}; // the last triangle names no vertex 9
    std::memcpy(pkPrimitive->Lock(P::BT_INDEX, P::LF_WRITEONLY), ausIndex, sizeof(ausIndex));
    pkPrimitive->Unlock(P::BT_INDEX);
    // Index 9, beyond the four vertices, makes AddFaceNormals report failure, yet the normal
    // buffer still gets one entry per triangle.
    EXPECT_FALSE(pkPrimitive->AddFaceNormals());
    ASSERT_EQ(3, pkPrimitive->GetCount(P::BT_INDEXNORMAL));
    const float* pfNormals = reinterpret_cast<const float*>(pkPrimitive->GetBuffer(P::BT_INDEXNORMAL, 0));
    EXPECT_FLOAT_EQ(0.0f, pfNormals[0]);
    EXPECT_FLOAT_EQ(0.0f, pfNormals[1]);
    EXPECT_FLOAT_EQ(1.0f, pfNormals[2]);
    EXPECT_FLOAT_EQ(1.0f, pfNormals[3]);
    EXPECT_FLOAT_EQ(0.0f, pfNormals[5]);
    pkPrimitive->Release();

    PrimitiveProbe* pkStrip = Make(P::CLF_XYZ, 4);
    Fill(pkStrip, std::vector<float>(12, 0.0f));
    // A strip of 2 triangles gets 2 normals.
    pkStrip->AddBuffer(P::BT_INDEX, 2, P::IBLT_STRIPE);
    pkStrip->AddFaceNormals();
    EXPECT_EQ(2, pkStrip->GetCount(P::BT_INDEXNORMAL));
    pkStrip->Release();

    // Coordinates without z give no normals at all.
    PrimitiveProbe* pkFlat = Make(P::CLF_XY, 3);
    pkFlat->AddBuffer(P::BT_INDEX, 1, P::IBLT_TRILIST);
    pkFlat->AddFaceNormals();
    EXPECT_EQ(0, pkFlat->GetCount(P::BT_INDEXNORMAL));
    pkFlat->Release();
}

TEST_F(PrimitiveTest, ReferenceLengthsAreTheEdgeLengthsOfTheClosedOutline)
{
    PrimitiveProbe* pkPrimitive = Make(P::CLF_XY | P::ALF_COLOR | P::ALF_RL, 3);
    // The outline closes back on the first vertex: (0, 0) to (3, 4) is 5, then 4 down to (3, 0),
    // then 3 back to the origin. Each length is read from the RL fragment at the stride of the
    // 8-byte colour-plus-length record.
    Fill(pkPrimitive, {0, 0, 3, 4, 3, 0});
    pkPrimitive->FillRefLengths();
    const Qe_UByte* pubLengths = pkPrimitive->GetBuffer(P::BT_ATTRIB, P::ALF_RL);
    const float afExpected[] = {5, 4, 3};
    for (int i = 0; i < 3; ++i)
    {
        float vLength = 0.0f;
        std::memcpy(&vLength, pubLengths + i * 8, 4);
        EXPECT_FLOAT_EQ(afExpected[i], vLength) << "vertex " << i;
    }
    pkPrimitive->Release();
}

TEST_F(PrimitiveTest, BorrowedBuffersDisappearWithTheirOwner)
{
    PrimitiveProbe* pkSource = Make(P::CLF_XY, 6);
    PrimitiveProbe* pkBorrower = Make(P::CLF_XY, 2);
    // Borrowing takes the owner's coordinate buffer and its base size of 6 in place of the
    // borrower's own 2.
    pkBorrower->ShareBufferFrom(pkSource, P::BT_COORD);
    EXPECT_EQ(6, pkBorrower->GetBasesize());
    EXPECT_EQ(pkSource->GetBuffer(P::BT_COORD, 0), pkBorrower->GetBuffer(P::BT_COORD, 0));
    EXPECT_TRUE(pkBorrower->CheckBuffer(P::BT_COORD, 6, 0));

    // Releasing the owner reaches the borrower: its buffer pointer becomes null, and its base size
    // stays equal to its coordinate count.
    pkSource->Release();
    EXPECT_EQ(nullptr, pkBorrower->GetBuffer(P::BT_COORD, 0));
    EXPECT_FALSE(pkBorrower->CheckBuffer(P::BT_COORD, 0, 0));
    EXPECT_EQ(pkBorrower->GetCount(P::BT_COORD), pkBorrower->GetBasesize());
    pkBorrower->Release();
}

TEST_F(PrimitiveTest, BorrowingEndsWhenTheOwnerReplacesTheBuffer)
{
    PrimitiveProbe* pkSource = Make(P::CLF_XY, 4);
    pkSource->AddBuffer(P::BT_INDEX, 2, P::IBLT_TRILIST);
    PrimitiveProbe* pkBorrower = Make(P::CLF_XY, 4);
    pkBorrower->ShareBufferFrom(pkSource, P::BT_INDEX);
    EXPECT_TRUE(pkBorrower->CheckBuffer(P::BT_INDEX, 2, P::IBLT_TRILIST));

    pkSource->AddBuffer(P::BT_INDEX, 5, P::IBLT_TRILIST); // frees the memory the borrower pointed at
    EXPECT_FALSE(pkBorrower->CheckBuffer(P::BT_INDEX, 0, 0));
    EXPECT_EQ(nullptr, pkBorrower->GetBuffer(P::BT_INDEX, 0));

    // A chain of borrowers reaches back to the owner.
    PrimitiveProbe* pkSecond = Make(P::CLF_XY, 1);
    // Releasing the owner clears both the direct borrower and the primitive that borrows from it.
    pkBorrower->ShareBufferFrom(pkSource, P::BT_COORD);
    pkSecond->ShareBufferFrom(pkBorrower, P::BT_COORD);
    pkSource->Release();
    EXPECT_EQ(nullptr, pkSecond->GetBuffer(P::BT_COORD, 0));
    EXPECT_EQ(nullptr, pkBorrower->GetBuffer(P::BT_COORD, 0));
    pkSecond->Release();
    pkBorrower->Release();
}

TEST_F(PrimitiveTest, BorrowerReleasedFirstLeavesTheOwnerIntact)
{
    PrimitiveProbe* pkSource = Make(P::CLF_XY, 3);
    Fill(pkSource, {1, 2, 3, 4, 5, 6});
    PrimitiveProbe* pkBorrower = Make(P::CLF_XY, 3);
    pkBorrower->ShareBufferFrom(pkSource, P::BT_COORD);
    // The borrower's release must not free memory it does not own; the last coordinate written, 6,
    // is still readable.
    pkBorrower->Release();
    const float* pfCoords = reinterpret_cast<const float*>(pkSource->GetBuffer(P::BT_COORD, 0));
    EXPECT_EQ(6.0f, pfCoords[5]);
    pkSource->Release();
}

TEST_F(PrimitiveTest, SharedStaticBuffersOnlyGrow)
{
    // The shared buffers are static, so their state outlives any single primitive. Asking for
    // fewer vertices than are held keeps the same memory. Asking for 100 may move it, so the
    // pointer is fetched again before vertex 99 is written.
    ASSERT_TRUE(Vrel_Primitive::ResizeGlobalCoordBuffer(10));
    Qe_UInt uiPitch = 0;
    Vrel_Coord3D* pkFirst = Vrel_Primitive::GetSharedCoords(uiPitch);
    EXPECT_EQ(12u, uiPitch);
    ASSERT_NE(nullptr, pkFirst);
    ASSERT_TRUE(Vrel_Primitive::ResizeGlobalCoordBuffer(4));
    EXPECT_EQ(pkFirst, Vrel_Primitive::GetSharedCoords(uiPitch));
    ASSERT_TRUE(Vrel_Primitive::ResizeGlobalCoordBuffer(100));
    pkFirst = Vrel_Primitive::GetSharedCoords(uiPitch);
    pkFirst[99].z = 1.0f;
    ASSERT_TRUE(Vrel_Primitive::ResizeGlobalProjectedBuffer(3));
    // RemoveGlobalBuffer drops both the shared coordinates and the shared projected buffer.
    Vrel_Primitive::RemoveGlobalBuffer();
    EXPECT_EQ(nullptr, Vrel_Primitive::GetSharedCoords(uiPitch));
    EXPECT_EQ(nullptr, Vrel_Primitive::GetSharedProjected(uiPitch));
}
