// Vertex container of the renderer: coordinates, per-vertex attributes, normals, a transformed-coordinate
// buffer, an index buffer and per-face attributes. The shape builders fill it, primitive drawing consumes
// it; it can transform and project its coordinates and borrow buffers from another primitive.
//
// Created only by the screen's CreatePrimitive and deleted through Release. Drawing thread only: the two
// shared static buffers make primitive drawing non-reentrant.
#ifndef VREL_PRIMITIVE_H
#define VREL_PRIMITIVE_H

#include "base/Qe_TList.h"
#include "base/Qe_Types.h"
#include "renderer/Vrel_Matrix2.h"
#include "renderer/Vrel_Matrix3.h"
#include "renderer/Vrel_Vector2.h"
#include "renderer/Vrel_Vector3.h"

class Vrel_Screen;
class Vrel_Bitmap;

// A 3D vertex as the primitive buffers store it.
struct Vrel_Coord3D
{
    float x;
    float y;
    float z;
};

class Vrel_Primitive
{
public:
    // The layout word given at construction.
    enum Vertex_Layout_Fragments
    {
        CLF_XY = 1,
        CLF_Z = 2,
        CLF_XYZ = 3,
        ALF_COLOR = 4,
        NLF_NORMAL = 8,
        ALF_UV1 = 16,
        ALF_UV2 = 32,
        ALF_RL = 64 // per-vertex reference length of patterned lines
    };

    enum Buffer_Types
    {
        BT_COORD = 0,
        BT_ATTRIB = 1,
        BT_NORMAL = 2,
        BT_TRANSFORMED = 3,
        BT_INDEX = 4,
        BT_INDEXATTRIB = 5,
        BT_INDEXNORMAL = 6,
        BT_QUANTITY = 7
    };

    enum Transform_Flags
    {
        TF_NO_TRANSLATION = 1,
        TF_TRANSLATION_ONLY = 2,
        TF_SCALE_ONLY = 4,
        TF_ASSIGN_DEPTH = 10
    };

    enum Lock_Flags
    {
        LF_READWRITE = 0,
        LF_READONLY = 1,
        LF_WRITEONLY = 2
    };

    // Bits 0..4 of the state.
    enum State_Flags
    {
        SF_EMPTY = 0,
        SF_FILLED = 1,
        SF_LOCKED = 2,
        SF_TRANSFORMED2D = 4,
        SF_TRANSFORMED3D = 8,
        SF_TRANSFORMED = 12,
        SF_PROJECTED = 16,
        SF_QUANTITY = 32
    };

    // Kept in the state as well: the layout of the index buffer.
    enum Index_Layout_Types
    {
        IBLT_TRILIST = 32,
        IBLT_LINELIST = 64,
        IBLT_STRIPE = 128,
        IBLT_FAN = 256,
        IBLT_QUANTITY = 512
    };

    enum IndexAttrib_Layout_Fragments
    {
        IALF_COLOR = 512 // per-face colours in the index-attribute buffer
    };

    // Deletes the primitive.
    void Release();

    // Creates (or re-creates, dropping the old contents) a buffer of usSize elements. For BT_INDEX, uiLayout
    // is an Index_Layout_Types value: a triangle list takes three indices per element, a line list two,
    // a strip or fan one per element plus two. False when the buffer type has no element size in this
    // primitive's layout or memory ran out (the buffer is then absent).
    bool AddBuffer(Qe_UInt uiType, Qe_UShort usSize, Qe_UInt uiLayout);
    // True when the buffer exists with at least usSize elements and, for a non-zero uiLayout, that layout
    // is present (in the layout word for BT_ATTRIB, in the state for the others). The transformed buffer
    // also needs the state to say the coordinates were transformed.
    bool CheckBuffer(Qe_UInt uiType, Qe_UShort usSize, Qe_UInt uiLayout) const;
    Qe_UShort GetCount(Qe_UInt uiType) const;
    // Bytes per element of a buffer.
    Qe_UByte GetPitch(Qe_UInt uiType) const;
    // Number of vertices.
    Qe_UShort GetBasesize() const { return m_usBasesize; }
    Qe_UInt GetLayout() const { return m_uiLayout; }
    Qe_UInt GetState() const { return m_uiState; }

    // A buffer for writing or reading. Unlocking the coordinates after a writing lock marks them filled
    // (and forgets any transform); unlocking the transformed buffer after one marks them transformed.
    void* Lock(Qe_UInt uiType, Qe_UInt uiFlag);
    void Unlock(Qe_UInt uiType);

    // The transformed coordinates when the state says they are valid, else the coordinates, and the
    // element size of the buffer returned.
    virtual void* GetCoord(Qe_UInt& ruiPitch);

    // Makes room for usSize vertices (the coordinates' contents are not kept when the buffer grows) and
    // makes it the vertex count; the state returns to filled. False when memory ran out.
    bool ResizeCoordBuffer(Qe_UShort usSize);

    // Transform the coordinates into the transformed buffer (created when missing) and mark them as
    // transformed in 2D or 3D. uiFlags: TF_TRANSLATION_ONLY, TF_SCALE_ONLY or 0 for the whole matrix.
    void Transform2d(const Vrel_Matrix2& kRotation, const Vrel_Vector2& kTranslation, Qe_UInt uiFlags);
    void Transform3d(const Vrel_Matrix3& kRotation, const Vrel_Vector3& kTranslation, Qe_UInt uiFlags);

    // For a 3D primitive with a triangle-list index buffer: one unit face normal per triangle into the
    // index-normal buffer (created when missing). With a strip or fan index buffer only the buffer is
    // created. Always false.
    bool AddFaceNormals();
    // For a 2D primitive with reference lengths: vertex i gets the length of the edge to vertex i + 1, the
    // last vertex that of the closing edge to vertex 0.
    void FillRefLengths();

    // Borrows the source's buffer of that type (this primitive's own buffer of that type is freed). The
    // source must outlive the borrowing or, when it is deleted first, the borrower drops every borrowed
    // buffer.
    void ShareBufferFrom(Vrel_Primitive* pkSource, Qe_UInt uiType);

    // The shared buffers used by primitive drawing for transformed and projected coordinates. They only
    // grow and live until RemoveGlobalBuffer.
    static void InitGlobals();
    static bool ResizeGlobalCoordBuffer(Qe_UInt uiSize);
    static bool ResizeGlobalProjectedBuffer(Qe_UInt uiSize);
    static Vrel_Coord3D* GetSharedCoords(Qe_UInt& ruiPitch);
    static Vrel_Coord3D* GetSharedProjected(Qe_UInt& ruiPitch);
    static void RemoveGlobalBuffer();

protected:
    friend class Vrel_Screen;
    friend class Vrel_Bitmap;
    friend class Vrel_PrimitiveDrawer;

    Vrel_Primitive(Vrel_Screen* pkScreen, Qe_UInt uiLayout, Qe_UShort usSize);
    virtual ~Vrel_Primitive();

    // The buffer; for BT_ATTRIB with a non-zero fragment the start of that fragment in the first element,
    // null when the fragment is not in the layout.
    Qe_UByte* GetBuffer(Qe_UInt uiType, Qe_UInt eLayout) const;

    // Transform the base-size vertices into 12-byte entries of pDst.
    void Transform2d(const Vrel_Matrix2& kRotation, const Vrel_Vector2& kTranslation, Vrel_Coord3D* pDst,
                     Qe_UInt uiFlags) const;
    void Transform3d(const Vrel_Matrix3& kRotation, const Vrel_Vector3& kTranslation, Vrel_Coord3D* pDest,
                     Qe_UInt uiFlags) const;
    // Projects uiCount entries of pSrc into pDest (the shared projected buffer when null): points within
    // [vNear, vFar] become (x / w * s00 + cx, y / w * s11 + cy, 1 / w) with w = z * s22; for the others only
    // z is set to 0.
    void Project3d(const Vrel_Matrix3& kScale, const Vrel_Vector2& kCenter, float vNear, float vFar,
                   const Vrel_Coord3D* pSrc, Vrel_Coord3D* pDest, Qe_UInt uiCount, Qe_UInt uiFlags);

    // Forgets pkSource as the share source and every borrowed buffer.
    void DropShares(Vrel_Primitive* pkSource);

    Qe_UInt m_uiLayout;
    Vrel_Screen* m_pkScreen;
    Qe_UInt m_uiState;
    Qe_UInt m_uiLockflags;
    Qe_UInt m_uiLockcount;
    Qe_UByte* m_apubBuffer[BT_QUANTITY];
    Qe_UByte m_aubPitch[BT_QUANTITY];
    Qe_UShort m_auiCount[BT_QUANTITY];
    bool m_abShared[BT_QUANTITY];
    Qe_UShort m_usBasesize;
    Qe_UShort m_usCoordBuffersize;
    Vrel_Primitive* m_pkShareSource;
    Qe_TList<Vrel_Primitive*> m_kShareTargets;

    static Vrel_Coord3D* gs_pkSharedCoord3d;
    static Qe_UInt gs_uiSharedCoord3dCount;
    static Vrel_Coord3D* gs_pkSharedProjected3d;
    static Qe_UInt gs_uiSharedProjected3dCount;

private:
    // Frees an owned buffer, forgets a borrowed one.
    void ReleaseBuffer(Qe_UInt uiType);
    bool Allocate(Qe_UInt uiType, size_t uiBytes);
    bool EnsureTransformedBuffer();

    Vrel_Primitive(const Vrel_Primitive&);
    Vrel_Primitive& operator=(const Vrel_Primitive&);
};

#endif // VREL_PRIMITIVE_H
