/*
 * Implements Vrel_Primitive, a vertex container whose coordinate, attribute, normal, transformed
 * and index buffers are kept in per-type arrays of pointer, pitch, entry count and a borrowed
 * flag. A buffer is either owned or borrowed from its owning primitive through ShareBufferFrom.
 * The owner lists its borrowers, so that freeing or destroying its memory first clears their
 * pointers. Lock and Unlock mark coordinates as filled or transformed. The Transform calls write
 * the transformed buffer, which GetCoord then prefers. Project3d writes screen points into a
 * caller's buffer or into a class-wide projected buffer.
 */
#include "renderer/Vrel_Primitive.h"

#include "base/Qe_Platform.h"

#include <cstring>

Vrel_Coord3D* Vrel_Primitive::gs_pkSharedCoord3d = nullptr;
Qe_UInt Vrel_Primitive::gs_uiSharedCoord3dCount = 0;
Vrel_Coord3D* Vrel_Primitive::gs_pkSharedProjected3d = nullptr;
Qe_UInt Vrel_Primitive::gs_uiSharedProjected3dCount = 0;

namespace
{
// The low five bits of m_uiState; Unlock and ResizeCoordBuffer replace them with a single state
// instead of adding to them.
const Qe_UInt cuiStateBits = 31;
// The index-layout bits, which AddBuffer sets in m_uiState and ShareBufferFrom copies from the
// source when it borrows indices.
const Qe_UInt cuiIndexLayoutBits = Vrel_Primitive::IBLT_TRILIST | Vrel_Primitive::IBLT_LINELIST |
                                   Vrel_Primitive::IBLT_STRIPE | Vrel_Primitive::IBLT_FAN;

// Bytes per coordinate record: CLF_XY gives two floats (8) and CLF_XYZ three (12). Any other value
// gives 0, and then no coordinate buffer is made and AddBuffer refuses one.
Qe_UByte CoordPitch(Qe_UInt uiLayout)
{
    switch (uiLayout & Vrel_Primitive::CLF_XYZ)
    {
        case Vrel_Primitive::CLF_XY:
            return 8;
        case Vrel_Primitive::CLF_XYZ:
            return 12;
        default:
            return 0;
    }
}

// The attribute element holds the colour first, then UV1 or the reference length, then UV2.
Qe_UByte AttribPitch(Qe_UInt uiLayout)
{
    const Qe_UInt uiColor = Vrel_Primitive::ALF_COLOR;
    const Qe_UInt uiUV1 = Vrel_Primitive::ALF_UV1;
    const Qe_UInt uiUV2 = Vrel_Primitive::ALF_UV2;
    const Qe_UInt uiRL = Vrel_Primitive::ALF_RL;
    const Qe_UInt uiFragments = uiLayout & (uiColor | uiUV1 | uiUV2 | uiRL);
    // Worked sizes: ALF_COLOR | ALF_UV1 is 4 colour bytes plus 8 of UV1, so 12. A combination not
    // listed, such as UV1 with RL, gives 0 and no attribute buffer.
    if (uiFragments == uiColor || uiFragments == uiRL)
    {
        return 4;
    }
    if (uiFragments == uiUV1 || uiFragments == (uiColor | uiRL))
    {
        return 8;
    }
    if (uiFragments == (uiColor | uiUV1))
    {
        return 12;
    }
    if (uiFragments == uiUV2 || uiFragments == (uiColor | uiUV2))
    {
        return 20;
    }
    return 0;
}

inline Vrel_Coord3D ReadCoord3D(const Qe_UByte* pubRecord)
{
    Vrel_Coord3D kP;
    std::memcpy(&kP, pubRecord, sizeof(kP));
    return kP;
}

inline Vrel_Coord2D ReadCoord2D(const Qe_UByte* pubRecord)
{
    Vrel_Coord2D kP;
    std::memcpy(&kP, pubRecord, sizeof(kP));
    return kP;
}

// Unlike the polygon scratch buffers, this frees the old block before allocating. Growth therefore
// loses the contents, and a failed allocation leaves null with count 0.
bool GrowShared(Vrel_Coord3D*& rpkBuffer, Qe_UInt& ruiCount, Qe_UInt uiSize)
{
    if (rpkBuffer != nullptr && ruiCount >= uiSize)
    {
        return true;
    }
    Qe_Free(rpkBuffer);
    rpkBuffer = static_cast<Vrel_Coord3D*>(Qe_Malloc(static_cast<size_t>(uiSize) * sizeof(Vrel_Coord3D)));
    ruiCount = rpkBuffer != nullptr ? uiSize : 0;
    return rpkBuffer != nullptr;
}
} // namespace

Vrel_Primitive::Vrel_Primitive(Vrel_Screen* pkScreen, Qe_UInt uiLayout, Qe_UShort usSize)
    : m_uiLayout(0), m_pkScreen(pkScreen), m_uiState(SF_EMPTY), m_uiLockflags(0), m_uiLockcount(0),
      m_apubBuffer(), m_aubPitch(), m_auiCount(), m_abShared(), m_usBasesize(usSize),
      m_usCoordBuffersize(usSize), m_pkShareSource(nullptr)
{
    m_aubPitch[BT_COORD] = CoordPitch(uiLayout);
    // A count is set only when its allocation succeeds, so a failed buffer reads as null with
    // count 0 and CheckBuffer rejects it.
    if (m_aubPitch[BT_COORD] != 0 && Allocate(BT_COORD, static_cast<size_t>(usSize) * m_aubPitch[BT_COORD]))
    {
        m_auiCount[BT_COORD] = usSize;
    }
    m_aubPitch[BT_ATTRIB] = AttribPitch(uiLayout);
    if (m_aubPitch[BT_ATTRIB] != 0 &&
        Allocate(BT_ATTRIB, static_cast<size_t>(usSize) * m_aubPitch[BT_ATTRIB]))
    {
        m_auiCount[BT_ATTRIB] = usSize;
    }
    if (uiLayout & NLF_NORMAL)
    {
        m_aubPitch[BT_NORMAL] = 12;
        if (Allocate(BT_NORMAL, static_cast<size_t>(usSize) * 12))
        {
            m_auiCount[BT_NORMAL] = usSize;
        }
    }
    m_uiLayout = uiLayout;
    // These buffers get their pitch now and their memory only from AddBuffer; the index pitch of 2
    // is reset there from the index layout.
    m_aubPitch[BT_TRANSFORMED] = 12;
    m_aubPitch[BT_INDEX] = 2;
    m_aubPitch[BT_INDEXATTRIB] = 4;
    m_aubPitch[BT_INDEXNORMAL] = 12;
}

Vrel_Primitive::~Vrel_Primitive()
{
    // Leave the source's borrower list first, so the source never reaches this object once it is
    // gone.
    if (m_pkShareSource != nullptr)
    {
        m_pkShareSource->m_kShareTargets.Remove(this);
        m_pkShareSource = nullptr;
    }
    Vrel_Primitive* pkTarget = nullptr;
    // Each borrower is detached before anything is freed, so none is left pointing at memory freed
    // below.
    while (m_kShareTargets.GetFirst(pkTarget))
    {
        m_kShareTargets.Remove(pkTarget);
        pkTarget->DropShares(this);
    }
    // Only owned memory is freed; a borrowed block belongs to its source.
    for (Qe_UInt i = 0; i < BT_QUANTITY; ++i)
    {
        if (!m_abShared[i])
        {
            Qe_Free(m_apubBuffer[i]);
        }
        m_apubBuffer[i] = nullptr;
    }
}

void Vrel_Primitive::Release()
{
    // The primitive must have been created with new and cannot be used after this call.
    delete this;
}

bool Vrel_Primitive::Allocate(Qe_UInt uiType, size_t uiBytes)
{
    // Overwrites the pointer without freeing it, so callers release the old buffer first.
    m_apubBuffer[uiType] = static_cast<Qe_UByte*>(Qe_Malloc(uiBytes));
    m_abShared[uiType] = false;
    return m_apubBuffer[uiType] != nullptr;
}

void Vrel_Primitive::ReleaseBuffer(Qe_UInt uiType)
{
    Qe_UByte* pubBuffer = m_apubBuffer[uiType];
    if (pubBuffer != nullptr && !m_abShared[uiType])
    {
        // Primitives that borrow this memory must not keep pointing at it.
        Vrel_Primitive* pkTarget = nullptr;
        // Every borrower's entry that holds this same block is reset to empty; for coordinates its
        // base size drops to 0 as well, so it reads no vertices.
        for (bool bMore = m_kShareTargets.GetFirst(pkTarget); bMore;
             bMore = m_kShareTargets.GetNext(pkTarget))
        {
            if (pkTarget->m_abShared[uiType] && pkTarget->m_apubBuffer[uiType] == pubBuffer)
            {
                pkTarget->m_apubBuffer[uiType] = nullptr;
                pkTarget->m_auiCount[uiType] = 0;
                pkTarget->m_abShared[uiType] = false;
                if (uiType == BT_COORD)
                {
                    pkTarget->m_usBasesize = 0;
                }
            }
        }
        Qe_Free(pubBuffer);
    }
    // A borrowed buffer is only forgotten here, never freed.
    m_apubBuffer[uiType] = nullptr;
    m_auiCount[uiType] = 0;
    m_abShared[uiType] = false;
}

bool Vrel_Primitive::AddBuffer(Qe_UInt uiType, Qe_UShort usSize, Qe_UInt uiLayout)
{
    if (uiType >= BT_QUANTITY)
    {
        return true;
    }
    // A pitch of 0 means the layout gave this buffer no record size.
    if (m_aubPitch[uiType] == 0)
    {
        return false;
    }

    size_t uiBytes = static_cast<size_t>(usSize) * m_aubPitch[uiType];
    if (uiType == BT_INDEX)
    {
        m_uiState |= uiLayout & cuiIndexLayoutBits;
        // Bytes per index entry: a triangle-list entry holds three 16-bit indices (6), a line-list
        // entry two (4), and any other layout one (2).
        if (uiLayout & IBLT_TRILIST)
        {
            m_aubPitch[BT_INDEX] = 6;
        }
        else if (uiLayout & IBLT_LINELIST)
        {
            m_aubPitch[BT_INDEX] = 4;
        }
        else
        {
            m_aubPitch[BT_INDEX] = 2;
        }
        // A strip or fan of n triangles needs n + 2 indices.
        const size_t uiEntries =
            (uiLayout & (IBLT_STRIPE | IBLT_FAN)) ? static_cast<size_t>(usSize) + 2 : usSize;
        // The count stays usSize. AddBuffer(BT_INDEX, 10, IBLT_STRIPE) gives pitch 2, 12 entries
        // and 24 bytes; with IBLT_TRILIST it gives 10 entries of 6, so 60 bytes.
        uiBytes = uiEntries * m_aubPitch[BT_INDEX];
    }
    else if (uiType == BT_INDEXATTRIB)
    {
        m_uiState |= IALF_COLOR;
    }

    // The old buffer and its contents are dropped; borrowers of it are cleared by ReleaseBuffer.
    ReleaseBuffer(uiType);
    const bool bAllocated = Allocate(uiType, uiBytes);
    m_auiCount[uiType] = bAllocated ? usSize : 0;
    if (uiType == BT_COORD)
    {
        // The coordinates define the vertex count; keeping an older, larger count would let every
        // reader run past the new buffer.
        m_usCoordBuffersize = m_auiCount[BT_COORD];
        m_usBasesize = m_auiCount[BT_COORD];
    }
    return bAllocated;
}

bool Vrel_Primitive::CheckBuffer(Qe_UInt uiType, Qe_UShort usSize, Qe_UInt uiLayout) const
{
    if (uiType >= BT_QUANTITY || m_apubBuffer[uiType] == nullptr || m_auiCount[uiType] == 0)
    {
        return false;
    }
    // usSize is a minimum, so a larger buffer passes.
    if (m_auiCount[uiType] < usSize)
    {
        return false;
    }
    if (uiType == BT_TRANSFORMED)
    {
        return (m_uiState & SF_TRANSFORMED) != 0;
    }
    if (uiLayout != 0)
    {
        // Attribute layouts are tested against m_uiLayout; index layouts and IALF_COLOR are tested
        // against m_uiState, where AddBuffer and ShareBufferFrom put them.
        const Qe_UInt uiWord = (uiType == BT_ATTRIB) ? m_uiLayout : m_uiState;
        return (uiWord & uiLayout) != 0;
    }
    return true;
}

Qe_UShort Vrel_Primitive::GetCount(Qe_UInt uiType) const
{
    return uiType < BT_QUANTITY ? m_auiCount[uiType] : 0;
}

Qe_UByte Vrel_Primitive::GetPitch(Qe_UInt uiType) const
{
    return uiType < BT_QUANTITY ? m_aubPitch[uiType] : 0;
}

Qe_UByte* Vrel_Primitive::GetBuffer(Qe_UInt uiType, Qe_UInt eLayout) const
{
    if (uiType >= BT_QUANTITY)
    {
        return nullptr;
    }
    Qe_UByte* pubBuffer = m_apubBuffer[uiType];
    if (uiType != BT_ATTRIB || eLayout == 0 || pubBuffer == nullptr)
    {
        return pubBuffer;
    }
    if ((m_uiLayout & eLayout) == 0)
    {
        return nullptr;
    }
    // A sub-field offset inside each attribute record. With ALF_COLOR | ALF_UV2, UV2 starts at 4 +
    // 8 = 12. An eLayout of several bits matches no case and gives null.
    const size_t uiAfterColor = (m_uiLayout & ALF_COLOR) ? 4 : 0;
    switch (eLayout)
    {
        case ALF_COLOR:
            return pubBuffer;
        case ALF_UV1:
        case ALF_RL:
            return pubBuffer + uiAfterColor;
        case ALF_UV2:
            return pubBuffer + uiAfterColor + 8;
        default:
            return nullptr;
    }
}

void* Vrel_Primitive::Lock(Qe_UInt uiType, Qe_UInt uiFlag)
{
    if (uiType >= BT_QUANTITY)
    {
        return nullptr;
    }
    // Only the flags of the latest Lock are kept, and they decide what the next Unlock does.
    ++m_uiLockcount;
    m_uiLockflags = uiFlag;
    // Only a writing lock of the coordinates sets SF_LOCKED; the returned pointer can be null when
    // the buffer was never allocated.
    if (uiType == BT_COORD && (uiFlag & LF_READONLY) == 0)
    {
        m_uiState |= SF_LOCKED;
    }
    return m_apubBuffer[uiType];
}

void Vrel_Primitive::Unlock(Qe_UInt uiType)
{
    if ((m_uiLockflags & LF_READONLY) == 0)
    {
        if (uiType == BT_COORD)
        {
            // A write unlock replaces the low state bits with SF_FILLED, dropping SF_LOCKED and
            // any state held in those bits.
            m_uiState = (m_uiState & ~cuiStateBits) | SF_FILLED;
        }
        else if (uiType == BT_TRANSFORMED)
        {
            m_uiState = (m_uiState & ~cuiStateBits) | SF_TRANSFORMED;
        }
    }
    // The count never goes below 0, even for an Unlock without a Lock.
    if (m_uiLockcount > 0)
    {
        --m_uiLockcount;
    }
}

void* Vrel_Primitive::GetCoord(Qe_UInt& ruiPitch)
{
    // Transformed coordinates win when marked and present; their records are always 12 bytes.
    if ((m_uiState & SF_TRANSFORMED) != 0 && m_apubBuffer[BT_TRANSFORMED] != nullptr)
    {
        ruiPitch = m_aubPitch[BT_TRANSFORMED];
        return m_apubBuffer[BT_TRANSFORMED];
    }
    ruiPitch = m_aubPitch[BT_COORD];
    return m_apubBuffer[BT_COORD];
}

bool Vrel_Primitive::ResizeCoordBuffer(Qe_UShort usSize)
{
    bool bOk = true;
    // A borrowed, missing or too small buffer is replaced; otherwise the memory and its contents
    // stay. With capacity 100, a resize to 40 and then to 80 allocates nothing, and
    // m_usCoordBuffersize stays 100.
    if (m_abShared[BT_COORD] || m_apubBuffer[BT_COORD] == nullptr || m_usCoordBuffersize < usSize)
    {
        ReleaseBuffer(BT_COORD);
        bOk = m_aubPitch[BT_COORD] != 0 &&
              Allocate(BT_COORD, static_cast<size_t>(usSize) * m_aubPitch[BT_COORD]);
        m_usCoordBuffersize = bOk ? usSize : 0;
    }
    // Only an existing transformed buffer is grown; one never made waits for
    // EnsureTransformedBuffer.
    if (m_apubBuffer[BT_TRANSFORMED] != nullptr && m_auiCount[BT_TRANSFORMED] < usSize)
    {
        ReleaseBuffer(BT_TRANSFORMED);
        if (Allocate(BT_TRANSFORMED, static_cast<size_t>(usSize) * m_aubPitch[BT_TRANSFORMED]))
        {
            m_auiCount[BT_TRANSFORMED] = usSize;
        }
    }
    // The count follows the request even when it is smaller than the capacity kept, so readers see
    // exactly usSize vertices.
    m_auiCount[BT_COORD] = bOk ? usSize : 0;
    m_usBasesize = m_auiCount[BT_COORD];
    m_uiState = (m_uiState & ~cuiStateBits) | SF_FILLED;
    return bOk;
}

bool Vrel_Primitive::EnsureTransformedBuffer()
{
    if (m_apubBuffer[BT_TRANSFORMED] != nullptr && m_auiCount[BT_TRANSFORMED] >= m_usBasesize)
    {
        return true;
    }
    // The base size can exceed the own coordinate capacity when the coordinates are borrowed.
    const Qe_UShort usSize = m_usCoordBuffersize > m_usBasesize ? m_usCoordBuffersize : m_usBasesize;
    return AddBuffer(BT_TRANSFORMED, usSize, 0);
}

void Vrel_Primitive::Transform2d(const Vrel_Matrix2& kRotation, const Vrel_Vector2& kTranslation,
                                 Qe_UInt uiFlags)
{
    if (!EnsureTransformedBuffer())
    {
        return;
    }
    Transform2d(kRotation, kTranslation, reinterpret_cast<Vrel_Coord3D*>(m_apubBuffer[BT_TRANSFORMED]),
                uiFlags);
    m_uiState = (m_uiState & ~(SF_TRANSFORMED | SF_PROJECTED)) | SF_TRANSFORMED2D;
}

void Vrel_Primitive::Transform3d(const Vrel_Matrix3& kRotation, const Vrel_Vector3& kTranslation,
                                 Qe_UInt uiFlags)
{
    if (!EnsureTransformedBuffer())
    {
        return;
    }
    Transform3d(kRotation, kTranslation, reinterpret_cast<Vrel_Coord3D*>(m_apubBuffer[BT_TRANSFORMED]),
                uiFlags);
    m_uiState = (m_uiState & ~(SF_TRANSFORMED | SF_PROJECTED)) | SF_TRANSFORMED3D;
}

void Vrel_Primitive::Transform2d(const Vrel_Matrix2& kRotation, const Vrel_Vector2& kTranslation,
                                 Vrel_Coord3D* pDst, Qe_UInt uiFlags) const
{
    const Qe_UByte* pubSrc = m_apubBuffer[BT_COORD];
    const Qe_UInt uiPitch = m_aubPitch[BT_COORD];
    if (pubSrc == nullptr || pDst == nullptr)
    {
        return;
    }
    // The smaller of base size and coordinate count bounds the loop, so a borrowed base size never
    // reads past the buffer.
    const Qe_UInt uiCount = m_usBasesize < m_auiCount[BT_COORD] ? m_usBasesize : m_auiCount[BT_COORD];
    const float tx = kTranslation.x;
    const float ty = kTranslation.y;
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        const Vrel_Coord2D kP = ReadCoord2D(pubSrc + static_cast<size_t>(i) * uiPitch);
        // TF_TRANSLATION_ONLY ignores the matrix; TF_SCALE_ONLY uses only its diagonal, so any
        // rotation terms are skipped.
        if (uiFlags & TF_TRANSLATION_ONLY)
        {
            // Only x and y of each destination record are written; its z is left as it was.
            pDst[i].x = kP.x + tx;
            pDst[i].y = kP.y + ty;
        }
        else if (uiFlags & TF_SCALE_ONLY)
        {
            pDst[i].x = kP.x * kRotation[0][0] + tx;
            pDst[i].y = kP.y * kRotation[1][1] + ty;
        }
        else
        {
            pDst[i].x = kP.x * kRotation[0][0] + kP.y * kRotation[0][1] + tx;
            pDst[i].y = kP.x * kRotation[1][0] + kP.y * kRotation[1][1] + ty;
        }
    }
}

void Vrel_Primitive::Transform3d(const Vrel_Matrix3& kRotation, const Vrel_Vector3& kTranslation,
                                 Vrel_Coord3D* pDest, Qe_UInt uiFlags) const
{
    const Qe_UByte* pubSrc = m_apubBuffer[BT_COORD];
    const Qe_UInt uiPitch = m_aubPitch[BT_COORD];
    if (pubSrc == nullptr || pDest == nullptr)
    {
        return;
    }
    const Qe_UInt uiCount = m_usBasesize < m_auiCount[BT_COORD] ? m_usBasesize : m_auiCount[BT_COORD];
    const Vrel_Matrix3& m = kRotation;
    const Vrel_Vector3& t = kTranslation;
    if (uiPitch == 12)
    {
        for (Qe_UInt i = 0; i < uiCount; ++i)
        {
            const Vrel_Coord3D p = ReadCoord3D(pubSrc + static_cast<size_t>(i) * uiPitch);
            Vrel_Coord3D& q = pDest[i];
            if (uiFlags & TF_TRANSLATION_ONLY)
            {
                q.x = p.x + t.x;
                q.y = p.y + t.y;
                q.z = p.z + t.z;
            }
            else if (uiFlags & TF_SCALE_ONLY)
            {
                q.x = p.x * m[0][0] + t.x;
                q.y = p.y * m[1][1] + t.y;
                q.z = p.z * m[2][2] + t.z;
            }
            else
            {
                q.x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x;
                q.y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y;
                q.z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z;
            }
        }
        return;
    }
    // 2D coordinates lie in the plane z = 0 before the transform.
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        const Vrel_Coord2D p = ReadCoord2D(pubSrc + static_cast<size_t>(i) * uiPitch);
        Vrel_Coord3D& q = pDest[i];
        if (uiFlags & TF_TRANSLATION_ONLY)
        {
            q.x = p.x + t.x;
            q.y = p.y + t.y;
            q.z = t.z;
        }
        else if (uiFlags & TF_SCALE_ONLY)
        {
            q.x = p.x * m[0][0] + t.x;
            q.y = p.y * m[1][1] + t.y;
            q.z = t.z;
        }
        else
        {
            q.x = p.x * m[0][0] + p.y * m[0][1] + t.x;
            q.y = p.x * m[1][0] + p.y * m[1][1] + t.y;
            q.z = p.x * m[2][0] + p.y * m[2][1] + t.z;
        }
    }
}

void Vrel_Primitive::Project3d(const Vrel_Matrix3& kScale, const Vrel_Vector2& kCenter, float vNear,
                               float vFar, const Vrel_Coord3D* pSrc, Vrel_Coord3D* pDest, Qe_UInt uiCount,
                               Qe_UInt)
{
    // Without a destination the class-wide buffer is used; growing it loses its earlier contents.
    if (pDest == nullptr)
    {
        if (!ResizeGlobalProjectedBuffer(uiCount))
        {
            return;
        }
        pDest = gs_pkSharedProjected3d;
    }
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        const Vrel_Coord3D p = pSrc[i];
        // Points outside [vNear, vFar] keep their old x and y and get z = 0, which marks them as
        // not projected.
        if (p.z >= vNear && p.z <= vFar)
        {
            // z = 2 with kScale[2][2] = 1, kScale[0][0] = 100, kCenter.x = 160 and x = 1 gives x =
            // 1 / 2 * 100 + 160 = 210 and z = 0.5.
            const float w = p.z * kScale[2][2];
            pDest[i].x = p.x / w * kScale[0][0] + kCenter.x;
            pDest[i].y = p.y / w * kScale[1][1] + kCenter.y;
            pDest[i].z = 1.0f / w;
        }
        else
        {
            pDest[i].z = 0.0f;
        }
    }
    m_uiState |= SF_PROJECTED;
}

bool Vrel_Primitive::AddFaceNormals()
{
    // 3D means a 3D transform, or no transform on coordinates that carry Z.
    const bool b3D = (m_uiState & SF_TRANSFORMED3D) != 0 ||
                     ((m_uiState & SF_TRANSFORMED) == 0 && (m_uiLayout & CLF_Z) != 0);
    if (!b3D || m_apubBuffer[BT_INDEX] == nullptr || m_auiCount[BT_INDEX] == 0)
    {
        return false;
    }
    const Qe_UShort usFaces = m_auiCount[BT_INDEX];
    if ((m_uiState & (IBLT_TRILIST | IBLT_STRIPE | IBLT_FAN)) == 0)
    {
        return false;
    }
    // One normal per face; a new normal buffer is zeroed, so a face skipped below keeps a zero
    // normal.
    if (m_apubBuffer[BT_INDEXNORMAL] == nullptr || m_auiCount[BT_INDEXNORMAL] < usFaces)
    {
        if (!AddBuffer(BT_INDEXNORMAL, usFaces, 0))
        {
            return false;
        }
        std::memset(m_apubBuffer[BT_INDEXNORMAL], 0,
                    static_cast<size_t>(usFaces) * m_aubPitch[BT_INDEXNORMAL]);
    }
    // Only triangle lists get normals computed; strips and fans get the zeroed buffer only.
    if ((m_uiState & IBLT_TRILIST) == 0)
    {
        return false;
    }

    Qe_UInt uiPitch = 0;
    const Qe_UByte* pubCoords = static_cast<const Qe_UByte*>(GetCoord(uiPitch));
    const Qe_UInt uiVertices =
        (pubCoords == m_apubBuffer[BT_TRANSFORMED]) ? m_auiCount[BT_TRANSFORMED] : m_auiCount[BT_COORD];
    // Face normals need three floats per vertex.
    if (pubCoords == nullptr || uiPitch != 12)
    {
        return false;
    }
    const Qe_UByte* pubIndex = m_apubBuffer[BT_INDEX];
    Qe_UByte* pubNormals = m_apubBuffer[BT_INDEXNORMAL];
    for (Qe_UInt f = 0; f < usFaces; ++f)
    {
        Qe_UShort ausIndex[3];
        std::memcpy(ausIndex, pubIndex + static_cast<size_t>(f) * 6, sizeof(ausIndex));
        if (ausIndex[0] >= uiVertices || ausIndex[1] >= uiVertices || ausIndex[2] >= uiVertices)
        {
            continue; // an index outside the vertices names no triangle
        }
        const Vrel_Coord3D a = ReadCoord3D(pubCoords + static_cast<size_t>(ausIndex[0]) * uiPitch);
        const Vrel_Coord3D b = ReadCoord3D(pubCoords + static_cast<size_t>(ausIndex[1]) * uiPitch);
        const Vrel_Coord3D c = ReadCoord3D(pubCoords + static_cast<size_t>(ausIndex[2]) * uiPitch);
        const Vrel_Vector3 kAB(b.x - a.x, b.y - a.y, b.z - a.z);
        const Vrel_Vector3 kAC(c.x - a.x, c.y - a.y, c.z - a.z);
        // The unit normal of AB x AC, so its direction follows the index order of the face.
        const Vrel_Vector3 kNormal = kAB.UnitCross(kAC);
        std::memcpy(pubNormals + static_cast<size_t>(f) * 12, &kNormal, 12);
    }
    return false;
}

void Vrel_Primitive::FillRefLengths()
{
    // Reference lengths are only meaningful for 2D coordinates: a 2D transform, or untransformed
    // coordinates without Z.
    const bool b2D = (m_uiState & SF_TRANSFORMED2D) != 0 ||
                     ((m_uiState & SF_TRANSFORMED) == 0 && (m_uiLayout & CLF_Z) == 0);
    Qe_UByte* pubLengths = GetBuffer(BT_ATTRIB, ALF_RL);
    if (!b2D || pubLengths == nullptr)
    {
        return;
    }
    Qe_UInt uiPitch = 0;
    const Qe_UByte* pubCoords = static_cast<const Qe_UByte*>(GetCoord(uiPitch));
    if (pubCoords == nullptr)
    {
        return;
    }
    const Qe_UInt uiCoordCount =
        (pubCoords == m_apubBuffer[BT_TRANSFORMED]) ? m_auiCount[BT_TRANSFORMED] : m_auiCount[BT_COORD];
    // Bounded by base size, coordinate count and attribute count, so no buffer is overrun.
    Qe_UInt uiCount = m_usBasesize;
    if (uiCount > uiCoordCount)
    {
        uiCount = uiCoordCount;
    }
    if (uiCount > m_auiCount[BT_ATTRIB])
    {
        uiCount = m_auiCount[BT_ATTRIB];
    }
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        // The last vertex pairs with vertex 0, closing the outline; a square of side 10 gets 10 in
        // each of its four records.
        const Qe_UInt uiNext = (i + 1 == uiCount) ? 0 : i + 1;
        const Vrel_Coord2D a = ReadCoord2D(pubCoords + static_cast<size_t>(i) * uiPitch);
        const Vrel_Coord2D b = ReadCoord2D(pubCoords + static_cast<size_t>(uiNext) * uiPitch);
        const float vLength = Vrel_Vector2(b.x - a.x, b.y - a.y).Length();
        std::memcpy(pubLengths + static_cast<size_t>(i) * m_aubPitch[BT_ATTRIB], &vLength, sizeof(vLength));
    }
}

void Vrel_Primitive::ShareBufferFrom(Vrel_Primitive* pkSource, Qe_UInt uiType)
{
    if (pkSource == nullptr || uiType >= BT_QUANTITY)
    {
        return;
    }
    // Borrow from the owner of the memory, so that the borrowing ends when the owner goes.
    while (pkSource->m_abShared[uiType] && pkSource->m_pkShareSource != nullptr)
    {
        pkSource = pkSource->m_pkShareSource;
    }
    if (pkSource == this)
    {
        return;
    }
    // Moving to a new source drops every buffer borrowed from the old one, not only this type.
    if (m_pkShareSource != nullptr && m_pkShareSource != pkSource)
    {
        m_pkShareSource->m_kShareTargets.Remove(this);
        DropShares(m_pkShareSource);
    }

    // Any own buffer of this type is freed first; its borrowers are cleared by ReleaseBuffer.
    ReleaseBuffer(uiType);
    m_apubBuffer[uiType] = pkSource->m_apubBuffer[uiType];
    m_aubPitch[uiType] = pkSource->m_aubPitch[uiType];
    m_auiCount[uiType] = pkSource->m_auiCount[uiType];
    m_abShared[uiType] = true;
    if (uiType == BT_COORD || uiType == BT_ATTRIB || uiType == BT_NORMAL)
    {
        // These types set the vertex count, so the source's base size is taken over.
        m_usBasesize = pkSource->m_usBasesize;
    }
    else if (uiType == BT_INDEX)
    {
        // The borrowed indices keep their layout.
        m_uiState = (m_uiState & ~cuiIndexLayoutBits) | (pkSource->m_uiState & cuiIndexLayoutBits);
    }
    else if (uiType == BT_INDEXATTRIB)
    {
        m_uiState |= pkSource->m_uiState & IALF_COLOR;
    }
    m_pkShareSource = pkSource;
    // AddUnique keeps a primitive that borrows several buffers listed only once.
    pkSource->m_kShareTargets.AddUnique(this);
}

void Vrel_Primitive::DropShares(Vrel_Primitive*)
{
    // The argument is not read; every borrowed buffer is dropped whichever source it came from.
    m_pkShareSource = nullptr;
    for (Qe_UInt i = 0; i < BT_QUANTITY; ++i)
    {
        if (m_abShared[i])
        {
            m_apubBuffer[i] = nullptr;
            m_auiCount[i] = 0;
            m_abShared[i] = false;
        }
    }
    // Back to the vertex count of its own coordinates, 0 when they were borrowed.
    m_usBasesize = m_auiCount[BT_COORD];
}

void Vrel_Primitive::InitGlobals()
{
    // Sets the pointers to null without freeing them; RemoveGlobalBuffer frees the blocks before
    // calling this.
    gs_pkSharedCoord3d = nullptr;
    gs_uiSharedCoord3dCount = 0;
    gs_pkSharedProjected3d = nullptr;
    gs_uiSharedProjected3dCount = 0;
}

bool Vrel_Primitive::ResizeGlobalCoordBuffer(Qe_UInt uiSize)
{
    return GrowShared(gs_pkSharedCoord3d, gs_uiSharedCoord3dCount, uiSize);
}

bool Vrel_Primitive::ResizeGlobalProjectedBuffer(Qe_UInt uiSize)
{
    return GrowShared(gs_pkSharedProjected3d, gs_uiSharedProjected3dCount, uiSize);
}

Vrel_Coord3D* Vrel_Primitive::GetSharedCoords(Qe_UInt& ruiPitch)
{
    // The pitch is always that of a Vrel_Coord3D; the pointer is null until
    // ResizeGlobalCoordBuffer succeeds.
    ruiPitch = sizeof(Vrel_Coord3D);
    return gs_pkSharedCoord3d;
}

Vrel_Coord3D* Vrel_Primitive::GetSharedProjected(Qe_UInt& ruiPitch)
{
    ruiPitch = sizeof(Vrel_Coord3D);
    return gs_pkSharedProjected3d;
}

void Vrel_Primitive::RemoveGlobalBuffer()
{
    Qe_Free(gs_pkSharedCoord3d);
    Qe_Free(gs_pkSharedProjected3d);
    InitGlobals();
}
