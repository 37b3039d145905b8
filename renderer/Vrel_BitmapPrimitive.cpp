// Primitive drawing of the bitmap base: turns the contents of a Vrel_Primitive into calls of the bitmap's
// own DrawLine, DrawDot and RenderPrimitivePoly, in 2D or in 3D with a transform, depth clipping,
// perspective projection and back-face culling. Uses the primitive class's shared buffers and the
// clipper's depth range: drawing thread only.
#include "renderer/Vrel_Bitmap.h"

#include "renderer/Vrel_Clipper.h"
#include "renderer/Vrel_PolygonExtrude.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"

#include <cstring>

namespace
{
// Low byte of the worker's ulHow: where the coordinates come from.
const Qe_UInt cuiHowSource = 0xFF;
// Source codes are compared for equality against the low byte, so exactly one of them may be set;
// any other value leaves SelectCoordinates without coordinates and it fails.
const Qe_UInt cuiHowCoord2D = 1;
const Qe_UInt cuiHowTransformed2D = 2;
const Qe_UInt cuiHowCoord3D = 4;
const Qe_UInt cuiHowTransformed3D = 8;
// The 2D path: no depth clipping, no projection.
const Qe_UInt cuiHow2DPath = 0x100;
// Marks the 3D form of the call (carries no meaning of its own).
const Qe_UInt cuiHow3DForm = 0x200;
// With source 1 and a matrix: the matrix is a Vrel_Matrix2.
const Qe_UInt cuiHow2DTransform = 0x400;

// Draw modes: index mode (0 none, 1 line list, 2 triangle list, 3 strip, 4 fan) plus the kind.
enum DrawMode
{
    // Example: PRIM_FILLED with a triangle-list index (mode 2) gives 0x20 + 2 = DM_TRIANGLES;
    // PRIM_LINES without an index gives 0x10 = DM_LINESTRIP; a filled line-list index gives 0x21,
    // which Run ignores.
    DM_LINESTRIP = 0x10,
    DM_LINELIST = 0x11,
    DM_TRIANGLE_OUTLINES = 0x12,
    DM_STRIP_OUTLINES = 0x13,
    DM_FAN_OUTLINES = 0x14,
    DM_POLYGON = 0x20,
    DM_TRIANGLES = 0x22,
    DM_STRIP = 0x23,
    DM_FAN = 0x24,
    DM_CLOSED_STRIP = 0x50,
    DM_POINTS = 0x80
};

// Line flag that makes the line drawer rescale the pattern to the segment's reference length.
const Qe_UInt cuiLineRescalePattern = 0x20000000;
// DrawLine_Flags bits 24 to 30 kept for lines: wide kinds, pattern, pattern advance.
const Qe_UInt cuiLineFlagBits = 0x7F000000;
// Passed with the view's near and far distances to Vrel_Clipper::InitRangeV at the start of every
// 3D draw.
const float cvDepthEpsilon = 0.0001f;

// A primitive is 3D when its transformed data is 3D, or when it has no transformed data and its
// layout carries Z; SF_TRANSFORMED without SF_TRANSFORMED3D counts as 2D even with a Z layout.
bool Is3D(const Vrel_Primitive* pkPrimitive)
{
    const Qe_UInt uiState = pkPrimitive->GetState();
    return (uiState & Vrel_Primitive::SF_TRANSFORMED3D) != 0 ||
           ((uiState & Vrel_Primitive::SF_TRANSFORMED) == 0 &&
            (pkPrimitive->GetLayout() & Vrel_Primitive::CLF_Z) != 0);
}
} // namespace

// The worker's state for one call; a friend of the bitmap and the primitive.
class Vrel_PrimitiveDrawer
{
public:
    // Only the render state pointer is read here, through the bitmap's screen, so the screen must
    // not be null; the worker DrawPrimitive checks that before constructing the drawer.
    Vrel_PrimitiveDrawer(Vrel_Bitmap* pkBitmap, Vrel_Primitive* pkPrimitive)
        : m_pkBitmap(pkBitmap), m_pkPrimitive(pkPrimitive),
          m_pkRenderState(&pkBitmap->GetScreen()->RenderState), m_pubCoords(nullptr), m_uiPitch(0),
          m_uiVertices(0), m_pubIndex(nullptr), m_uiIndexEntries(0), m_uiLoopCount(0), m_pubColors(nullptr),
          m_uiColorPitch(0), m_uiColorCount(0), m_pubRefLengths(nullptr), m_uiRefLengthPitch(0),
          m_uiRefLengthCount(0), m_kColor(0), m_uiFlags(0), m_ulFlags(0), m_uiMode(0), m_iCulling(0),
          m_vWidth(0.0f), m_vDepthScale(0.0f), m_b3DWidth(false), m_b3DPath(false)
    {
    }

    // Run calls SelectAttributes, SelectMode and SelectCoordinates in that order: SelectMode reads
    // m_ulFlags set by Run, and SelectCoordinates reads m_b3DPath set just before.
    void Run(const void* pkRot, const void* pkTrans, Qe_UInt ulFlags, Qe_UInt ulHow);

private:
    bool SelectCoordinates(const void* pkRot, const void* pkTrans, Qe_UInt ulHow);
    void SelectAttributes();
    void SelectMode();

    // Copies 12 bytes when records have room for z, else 8, leaving z at 0; example: pitch 8 reads
    // (x, y) and returns (x, y, 0). The index is not range-checked here: callers bound it by
    // m_uiVertices directly or through Index.
    Vrel_Vector3 Vertex(Qe_UInt i) const
    {
        float afXYZ[3] = {0.0f, 0.0f, 0.0f};
        std::memcpy(afXYZ, m_pubCoords + static_cast<size_t>(i) * m_uiPitch, m_uiPitch >= 12 ? 12 : 8);
        return Vrel_Vector3(afXYZ[0], afXYZ[1], afXYZ[2]);
    }
    // Entries are 16-bit and read at a 2-byte stride; fails when the entry lies past the allocated
    // entries or names a vertex beyond m_uiVertices, so callers skip that element instead of
    // reading outside the coordinates.
    bool Index(Qe_UInt uiEntry, Qe_UInt& ruiVertex) const
    {
        if (uiEntry >= m_uiIndexEntries)
        {
            return false;
        }
        Qe_UShort usIndex = 0;
        std::memcpy(&usIndex, m_pubIndex + static_cast<size_t>(uiEntry) * 2, sizeof(usIndex));
        ruiVertex = usIndex;
        return ruiVertex < m_uiVertices;
    }
    // The colour of element l: its own when the primitive carries colours, else the drawing colour.
    Vrel_Color ElementColor(Qe_UInt l) const
    {
        if (m_pubColors == nullptr || l >= m_uiColorCount)
        {
            return m_kColor;
        }
        Vrel_Color kColor = 0;
        std::memcpy(&kColor, m_pubColors + static_cast<size_t>(l) * m_uiColorPitch, sizeof(kColor));
        return kColor;
    }
    // Leaves rvLength untouched when there is no data for the vertex, so the caller's preset value
    // serves as the default.
    bool RefLength(Qe_UInt uiVertex, float& rvLength) const
    {
        if (m_pubRefLengths == nullptr || uiVertex >= m_uiRefLengthCount)
        {
            return false;
        }
        std::memcpy(&rvLength, m_pubRefLengths + static_cast<size_t>(uiVertex) * m_uiRefLengthPitch,
                    sizeof(float));
        return true;
    }
    // The three vertices of element l of a triangle-indexed mode; false when an index is out of range.
    bool Triangle(Qe_UInt l, Qe_UInt auiVertex[3]) const;

    // Draws one segment; on the 3D path clipped to the depth range and projected. Returns the clipper's
    // result (1 on the 2D path) and the fractions cut away.
    Qe_UInt Segment(const Vrel_Vector3& kA, const Vrel_Vector3& kB, Vrel_Color kColor, Qe_UInt uiLineFlags,
                    bool bRoundWhenShortened, float& rvCutStart, float& rvCutEnd);
    void Strip();
    void IndexedLines();
    void Polygon();
    void Triangles();
    void Points();
    // Projected triangles are culled by the sign of their screen-space cross product.
    bool TriangleVisible(const Vrel_Coord3D* akProjected, bool bFlip) const;

    Vrel_Bitmap* m_pkBitmap;
    Vrel_Primitive* m_pkPrimitive;
    Vrel_RenderState* m_pkRenderState;
    const Qe_UByte* m_pubCoords;
    // Byte stride between coordinate records; at least 8 once SelectCoordinates succeeds, and 12
    // or more means each record carries z.
    Qe_UInt m_uiPitch;
    Qe_UInt m_uiVertices;
    const Qe_UByte* m_pubIndex;
    Qe_UInt m_uiIndexEntries;
    // Number of elements to loop over: the primitive's base size without an index, the index
    // buffer's element count with one.
    Qe_UInt m_uiLoopCount;
    const Qe_UByte* m_pubColors;
    Qe_UInt m_uiColorPitch;
    Qe_UInt m_uiColorCount;
    const Qe_UByte* m_pubRefLengths;
    Qe_UInt m_uiRefLengthPitch;
    Qe_UInt m_uiRefLengthCount;
    Vrel_Color m_kColor;
    Qe_UInt m_uiFlags; // the internal flags
    Qe_UInt m_ulFlags; // the caller's flags (round flags removed for patterned lines)
    Qe_UInt m_uiMode;
    // Read only for filled modes: 0 draws all faces, 1 and 2 keep opposite orientations.
    Qe_Int m_iCulling;
    float m_vWidth;
    // Starts as BASEDEPTH; with 3D widths Run turns it into a factor that, multiplied by a
    // vertex's reciprocal depth, gives that vertex's line width or dot radius.
    float m_vDepthScale;
    bool m_b3DWidth;
    bool m_b3DPath;
};

// Colours and reference lengths from the attribute buffer share one pitch and count and are
// indexed per vertex; when an index buffer has per-index colours, those replace them and
// ElementColor is then indexed per element.
void Vrel_PrimitiveDrawer::SelectAttributes()
{
    Vrel_Primitive* pkPrim = m_pkPrimitive;
    m_kColor = m_pkRenderState->GetColor(Vrel_RenderState::COLOR1);
    m_vDepthScale = m_pkRenderState->GetValue(Vrel_RenderState::BASEDEPTH);

    if (pkPrim->m_apubBuffer[Vrel_Primitive::BT_ATTRIB] != nullptr)
    {
        m_pubColors = pkPrim->GetBuffer(Vrel_Primitive::BT_ATTRIB, Vrel_Primitive::ALF_COLOR);
        m_uiColorPitch = pkPrim->GetPitch(Vrel_Primitive::BT_ATTRIB);
        m_uiColorCount = pkPrim->GetCount(Vrel_Primitive::BT_ATTRIB);
        m_pubRefLengths = pkPrim->GetBuffer(Vrel_Primitive::BT_ATTRIB, Vrel_Primitive::ALF_RL);
        // Reference lengths live in the same attribute records as the colours, so they reuse the
        // colour pitch and count.
        m_uiRefLengthPitch = m_uiColorPitch;
        m_uiRefLengthCount = m_uiColorCount;
    }
    const bool bHasIndex = pkPrim->CheckBuffer(Vrel_Primitive::BT_INDEX, 0, 0);
    if (bHasIndex && pkPrim->CheckBuffer(Vrel_Primitive::BT_INDEXATTRIB, 0, Vrel_Primitive::IALF_COLOR))
    {
        m_pubColors = pkPrim->GetBuffer(Vrel_Primitive::BT_INDEXATTRIB, 0);
        m_uiColorPitch = pkPrim->GetPitch(Vrel_Primitive::BT_INDEXATTRIB);
        m_uiColorCount = pkPrim->GetCount(Vrel_Primitive::BT_INDEXATTRIB);
    }
}

// Derives the index mode from the index buffer and combines it with the kind of drawing (filled,
// lines or points) into m_uiMode; PRIM_POINTS bypasses the index buffer entirely.
void Vrel_PrimitiveDrawer::SelectMode()
{
    Vrel_Primitive* pkPrim = m_pkPrimitive;
    Qe_UInt uiIndexMode = 0;
    m_uiLoopCount = pkPrim->GetBasesize();
    const bool bIndexUsed =
        (m_ulFlags & Vrel_Bitmap::PRIM_POINTS) == 0 && pkPrim->CheckBuffer(Vrel_Primitive::BT_INDEX, 0, 0);
    if (bIndexUsed)
    {
        const Qe_UInt uiState = pkPrim->GetState();
        const Qe_UInt uiCount = pkPrim->GetCount(Vrel_Primitive::BT_INDEX);
        // Only the first matching index layout counts, checked in the order triangle list, line
        // list, fan, strip.
        if (uiState & Vrel_Primitive::IBLT_TRILIST)
        {
            uiIndexMode = 2;
        }
        else if (uiState & Vrel_Primitive::IBLT_LINELIST)
        {
            uiIndexMode = 1;
        }
        else if (uiState & Vrel_Primitive::IBLT_FAN)
        {
            uiIndexMode = 4;
        }
        else if (uiState & Vrel_Primitive::IBLT_STRIPE)
        {
            uiIndexMode = 3;
        }
        m_uiLoopCount = uiCount;
        m_pubIndex = pkPrim->GetBuffer(Vrel_Primitive::BT_INDEX, 0);
        // Entries allocated: three or two per element for lists, elements + 2 for strips and fans.
        const Qe_UInt uiPitch = pkPrim->GetPitch(Vrel_Primitive::BT_INDEX);
        // Example: a triangle list with a 6-byte pitch holds 3 entries per element, so 10
        // triangles give 30 entries; a strip with a 2-byte pitch and 10 triangles gives 10 + 2 =
        // 12 entries.
        m_uiIndexEntries = uiCount * (uiPitch / 2);
        if (uiState & (Vrel_Primitive::IBLT_STRIPE | Vrel_Primitive::IBLT_FAN))
        {
            m_uiIndexEntries += 2;
        }
    }

    // The internal flags keep only anti-aliasing, extrusion and winding hints from the caller;
    // line-specific bits are added in the line branch.
    m_uiFlags =
        m_ulFlags & (Vrel_Bitmap::PRIM_ANTIALIAS | Vrel_Bitmap::PRIM_HQAA | Vrel_Bitmap::PRIM_FILLEDEXTRUDE |
                     Vrel_Bitmap::PRIM_HINT_CW | Vrel_Bitmap::PRIM_HINT_CCW);
    // Filled is tested first, so it wins when a caller also passes the line or point flag.
    if (m_ulFlags & Vrel_Bitmap::PRIM_FILLED)
    {
        m_uiMode = uiIndexMode + DM_POLYGON;
        m_iCulling = m_pkRenderState->GetInt(Vrel_RenderState::CULLING);
        m_vWidth = 0.0f;
    }
    else if (m_ulFlags & Vrel_Bitmap::PRIM_LINES)
    {
        m_uiFlags |= m_ulFlags & cuiLineFlagBits;
        if (m_pkRenderState->GetBool(Vrel_RenderState::LINEPATTERNENABLE))
        {
            // Round caps are cleared from the caller's flags while a pattern is on, so Strip and
            // IndexedLines add none.
            m_ulFlags &= ~static_cast<Qe_UInt>(Vrel_Bitmap::PRIM_ROUND_START | Vrel_Bitmap::PRIM_ROUND_END |
                                               Vrel_Bitmap::PRIM_ROUND_CONNECT);
            m_uiFlags |= Vrel_Bitmap::LINE_PATTERN;
        }
        m_uiMode = uiIndexMode + DM_LINESTRIP;
        // A closed strip exists only without an index; with an index, PRIM_CLOSED has no effect.
        if ((m_ulFlags & Vrel_Bitmap::PRIM_CLOSED) && !bIndexUsed)
        {
            m_uiMode = DM_CLOSED_STRIP;
        }
        m_vWidth = m_pkRenderState->GetValue(Vrel_RenderState::LINEWIDTH);
    }
    else if (m_ulFlags & Vrel_Bitmap::PRIM_POINTS)
    {
        m_uiMode = DM_POINTS;
        m_vWidth = m_pkRenderState->GetValue(Vrel_RenderState::POINTSIZE);
    }
    else
    {
        // Neither filled, lines nor points: the mode is the bare index mode 0 to 4, which Run's
        // switch draws nothing for.
        m_uiMode = uiIndexMode;
    }
}

// Points the worker at one of three coordinate sets: a transformed copy in the shared coordinate
// buffer, the primitive's own coordinates, or its transformed buffer. The vertex count is the
// smaller of the base size and the buffer's count.
bool Vrel_PrimitiveDrawer::SelectCoordinates(const void* pkRot, const void* pkTrans, Qe_UInt ulHow)
{
    Vrel_Primitive* pkPrim = m_pkPrimitive;
    const Qe_UInt uiSource = ulHow & cuiHowSource;
    const Qe_UInt uiBase = pkPrim->GetBasesize();
    const Qe_UInt uiOwnCoords = pkPrim->GetCount(Vrel_Primitive::BT_COORD);
    const Qe_UInt uiOwnVertices = uiBase < uiOwnCoords ? uiBase : uiOwnCoords;
    Qe_UInt uiPitch = 0;

    // A transform happens only when both matrix and translation are given; the one-argument
    // DrawPrimitive passes nulls and uses the stored coordinates.
    if ((uiSource == cuiHowCoord2D || uiSource == cuiHowCoord3D) && pkRot != nullptr && pkTrans != nullptr)
    {
        // Fails when the shared buffer cannot hold the base size or the primitive has no
        // coordinates to transform.
        if (!Vrel_Primitive::ResizeGlobalCoordBuffer(uiBase) ||
            pkPrim->GetBuffer(Vrel_Primitive::BT_COORD, 0) == nullptr)
        {
            return false;
        }
        Vrel_Coord3D* pkShared = Vrel_Primitive::GetSharedCoords(uiPitch);
        // The 2D matrix is used only with a 2D source and cuiHow2DTransform; the Matrix3 overload
        // on a 2D primitive also uses source 1 but goes through Transform3d.
        if (uiSource == cuiHowCoord2D && (ulHow & cuiHow2DTransform))
        {
            pkPrim->Transform2d(*static_cast<const Vrel_Matrix2*>(pkRot),
                                *static_cast<const Vrel_Vector2*>(pkTrans), pkShared, 0);
        }
        else
        {
            pkPrim->Transform3d(*static_cast<const Vrel_Matrix3*>(pkRot),
                                *static_cast<const Vrel_Vector3*>(pkTrans), pkShared, 0);
        }
        m_pubCoords = reinterpret_cast<const Qe_UByte*>(pkShared);
        m_uiPitch = uiPitch;
        m_uiVertices = uiOwnVertices;
    }
    else if (uiSource == cuiHowCoord2D || uiSource == cuiHowCoord3D)
    {
        m_pubCoords = pkPrim->GetBuffer(Vrel_Primitive::BT_COORD, 0);
        m_uiPitch = pkPrim->GetPitch(Vrel_Primitive::BT_COORD);
        m_uiVertices = uiOwnVertices;
        // A 3D source needs z in every record.
        if (uiSource == cuiHowCoord3D && m_uiPitch < 12)
        {
            return false;
        }
    }
    else if (uiSource == cuiHowTransformed2D || uiSource == cuiHowTransformed3D)
    {
        m_pubCoords = pkPrim->GetBuffer(Vrel_Primitive::BT_TRANSFORMED, 0);
        m_uiPitch = pkPrim->GetPitch(Vrel_Primitive::BT_TRANSFORMED);
        const Qe_UInt uiCount = pkPrim->GetCount(Vrel_Primitive::BT_TRANSFORMED);
        m_uiVertices = uiBase < uiCount ? uiBase : uiCount;
    }
    // Also catches a source outside the four known codes, since m_pubCoords then stays null.
    if (m_pubCoords == nullptr || m_uiPitch < 8)
    {
        return false;
    }
    if (m_b3DPath)
    {
        // The depth clipper can double the vertex count of a polygon.
        if (!Vrel_Primitive::ResizeGlobalProjectedBuffer(2 * uiBase + 1))
        {
            return false;
        }
    }
    return true;
}

void Vrel_PrimitiveDrawer::Run(const void* pkRot, const void* pkTrans, Qe_UInt ulFlags, Qe_UInt ulHow)
{
    m_ulFlags = ulFlags;
    // Only the one-argument and Matrix2 overloads set cuiHow2DPath, so the Matrix3 overload always
    // takes the 3D path, even for a 2D primitive.
    m_b3DPath = (ulHow & cuiHow2DPath) == 0;
    SelectAttributes();
    SelectMode();
    if (!SelectCoordinates(pkRot, pkTrans, ulHow))
    {
        return;
    }

    if (m_b3DPath)
    {
        // The depth range is clipper-wide state, reset at every 3D call before any segment or
        // polygon is clipped.
        Vrel_Clipper::InitRangeV(m_pkBitmap->GetViewNear(), m_pkBitmap->GetViewFar(), cvDepthEpsilon);
        // 3D widths apply to modes below 0x20 (lines and the undrawn bare index modes), closed
        // strips and points. Example: line width 2, BASEDEPTH 100, prescale [2][2] 0.5 give a
        // factor of 100; a vertex with reciprocal depth 0.01 is drawn 1 wide.
        if ((m_uiMode < DM_POLYGON || m_uiMode == DM_CLOSED_STRIP || m_uiMode == DM_POINTS) &&
            (ulFlags & Vrel_Bitmap::PRIM_3DWIDTH) != 0)
        {
            m_b3DWidth = true;
            m_vDepthScale = m_vWidth * (m_vDepthScale * m_pkBitmap->GetPrescaleMatrix()[2][2]);
        }
    }

    switch (m_uiMode)
    {
        case DM_LINESTRIP:
        case DM_CLOSED_STRIP:
            Strip();
            break;
        case DM_LINELIST:
        case DM_TRIANGLE_OUTLINES:
        case DM_STRIP_OUTLINES:
        case DM_FAN_OUTLINES:
            IndexedLines();
            break;
        case DM_POLYGON:
            Polygon();
            break;
        case DM_TRIANGLES:
        case DM_STRIP:
        case DM_FAN:
            Triangles();
            break;
        case DM_POINTS:
            Points();
            break;
        default:
            break; // no index mode, 1 to 4, 0x21: nothing to draw
    }
}

// On the 2D path the segment is drawn as given with constant width; on the 3D path copies of the
// ends are depth-clipped, projected and drawn with per-end widths.
Qe_UInt Vrel_PrimitiveDrawer::Segment(const Vrel_Vector3& kA, const Vrel_Vector3& kB, Vrel_Color kColor,
                                      Qe_UInt uiLineFlags, bool bRoundWhenShortened, float& rvCutStart,
                                      float& rvCutEnd)
{
    rvCutStart = 0.0f;
    rvCutEnd = 0.0f;
    if (!m_b3DPath)
    {
        m_pkBitmap->DrawLine(Vrel_Vector2(kA.x, kA.y), Vrel_Vector2(kB.x, kB.y), kColor, uiLineFlags,
                             m_vWidth, m_vWidth);
        return 1;
    }
    Vrel_Vector3 kStart = kA;
    Vrel_Vector3 kEnd = kB;
    // The cut values are the fractions of the segment removed at its start and end; a result of 0
    // means nothing remains.
    const Qe_UInt uiResult = Vrel_Clipper::ZClipLinePara(kStart, kEnd, rvCutStart, rvCutEnd);
    if (uiResult == 0)
    {
        return 0;
    }
    Vrel_Vector2 kP0;
    Vrel_Vector2 kP1;
    float vRHW0 = 0.0f;
    float vRHW1 = 0.0f;
    // If either end fails to project, nothing is drawn and 0 is returned, even though the clipper
    // kept part of the segment.
    if (!m_pkBitmap->ProjectPoint(kStart, kP0, &vRHW0) || !m_pkBitmap->ProjectPoint(kEnd, kP1, &vRHW1))
    {
        return 0;
    }
    // Only Strip's closed strips with round joins ask for this: when the clipper result has the
    // bit with value 2, the clipped start gets a round cap.
    if (bRoundWhenShortened && (uiResult & 2) != 0)
    {
        uiLineFlags |= Vrel_Bitmap::LINE_ROUND_START;
    }
    // Each end's width scales with its own reciprocal depth, so a segment running into the
    // distance tapers.
    const float vWidth0 = m_b3DWidth ? m_vDepthScale * vRHW0 : m_vWidth;
    const float vWidth1 = m_b3DWidth ? m_vDepthScale * vRHW1 : m_vWidth;
    m_pkBitmap->DrawLine(kP0, kP1, kColor, uiLineFlags, vWidth0, vWidth1);
    return uiResult;
}

// Draws consecutive vertices as connected segments, optionally closed, and on the 3D path keeps a
// line pattern running continuously across segments through the render state's pattern offset.
void Vrel_PrimitiveDrawer::Strip()
{
    const Qe_UInt n = m_uiLoopCount < m_uiVertices ? m_uiLoopCount : m_uiVertices;
    // Fewer than two usable vertices give no segment.
    if (n < 2)
    {
        return;
    }
    const bool bClosed = m_uiMode == DM_CLOSED_STRIP;
    const Qe_UInt ulRound =
        Vrel_Bitmap::PRIM_ROUND_START | Vrel_Bitmap::PRIM_ROUND_END | Vrel_Bitmap::PRIM_ROUND_CONNECT;
    const bool bAnyRound = (m_ulFlags & ulRound) != 0;
    const bool bRoundJoins = bClosed && (m_ulFlags & Vrel_Bitmap::PRIM_ROUND_CONNECT) != 0;
    const bool bPattern = m_b3DPath && (m_uiFlags & Vrel_Bitmap::LINE_PATTERN) != 0;
    const float vSavedRefLength = m_pkRenderState->GetValue(Vrel_RenderState::I_LINPATREFLEN);

    // Example with n = 4: an open strip draws 0-1, 1-2, 2-3; a closed strip draws 3-0, 0-1, 1-2,
    // 2-3.
    const Qe_UInt uiSegments = bClosed ? n : n - 1;
    for (Qe_UInt s = 0; s < uiSegments; ++s)
    {
        // Segment from vertex j to vertex i; a closed strip starts with the closing segment.
        const Qe_UInt j = bClosed ? (s == 0 ? n - 1 : s - 1) : s;
        const Qe_UInt i = bClosed ? s : s + 1;

        Qe_UInt uiLineFlags = m_uiFlags;
        // With round joins every segment gets a round end, so each vertex of the closed loop gets
        // one cap.
        if (bRoundJoins)
        {
            uiLineFlags |= Vrel_Bitmap::LINE_ROUND_END;
        }
        else if (bAnyRound)
        {
            // Otherwise the start cap goes only on the first segment, and each segment's end gets
            // the end cap at the last vertex and the connect cap at inner joins.
            if (s == 0 && (m_ulFlags & Vrel_Bitmap::PRIM_ROUND_START))
            {
                uiLineFlags |= Vrel_Bitmap::LINE_ROUND_START;
            }
            const Qe_UInt ulEndCap =
                (i == n - 1) ? Vrel_Bitmap::PRIM_ROUND_END : Vrel_Bitmap::PRIM_ROUND_CONNECT;
            if (m_ulFlags & ulEndCap)
            {
                uiLineFlags |= Vrel_Bitmap::LINE_ROUND_END;
            }
        }
        if (m_b3DPath)
        {
            // Set on every 3D segment, with or without a pattern.
            uiLineFlags |= cuiLineRescalePattern;
        }

        float vRefLength = vSavedRefLength;
        float vFactor = 0.0f;
        // Pattern bookkeeping runs only on the 3D path; on the 2D path LINE_PATTERN still reaches
        // DrawLine through m_uiFlags, but offsets are not advanced here.
        if (bPattern)
        {
            // The reference length comes from the start vertex's attribute when present, else
            // stays at the saved render-state value.
            RefLength(j, vRefLength);
            vFactor = m_pkRenderState->GetValue(Vrel_RenderState::I_LINPATFACTOR);
        }

        float vCutStart = 0.0f;
        float vCutEnd = 0.0f;
        if (!bPattern)
        {
            Segment(Vertex(j), Vertex(i), m_kColor, uiLineFlags, bRoundJoins, vCutStart, vCutEnd);
            continue;
        }

        // The pattern continues along the strip: the part cut away before the visible part advances the
        // offset, the visible part is drawn with its own share of the reference length.
        Vrel_Vector3 kStart = Vertex(j);
        Vrel_Vector3 kEnd = Vertex(i);
        // Clipped here only to learn the cut fractions before drawing; Segment clips the original
        // ends again.
        const Qe_UInt uiKept = Vrel_Clipper::ZClipLinePara(kStart, kEnd, vCutStart, vCutEnd);
        const float vOffset = m_pkRenderState->GetValue(Vrel_RenderState::LINEPATTERNOFFSET);
        if (uiKept == 0)
        {
            // A fully clipped segment still advances the offset by its whole pattern length, so
            // later visible segments stay in phase.
            m_pkRenderState->Set(Vrel_RenderState::LINEPATTERNOFFSET, vOffset + vFactor * vRefLength);
            continue;
        }
        // Example: reference 10, factor 1, cuts 0.25 and 0.5: the offset grows by 2.5, the visible
        // part is drawn with reference length 2.5, and afterwards 5 is added to the offset left
        // after drawing.
        m_pkRenderState->Set(Vrel_RenderState::LINEPATTERNOFFSET, vOffset + vFactor * vRefLength * vCutStart);
        m_pkRenderState->Set(Vrel_RenderState::I_LINPATREFLEN, (1.0f - (vCutStart + vCutEnd)) * vRefLength);
        Segment(Vertex(j), Vertex(i), m_kColor, uiLineFlags, bRoundJoins, vCutStart, vCutEnd);
        if (vCutEnd != 0.0f)
        {
            const float vAfter = m_pkRenderState->GetValue(Vrel_RenderState::LINEPATTERNOFFSET);
            m_pkRenderState->Set(Vrel_RenderState::LINEPATTERNOFFSET,
                                 vAfter + vFactor * vRefLength * vCutEnd);
        }
    }
    // Restores the reference length overwritten by the loop; the pattern offset is left advanced.
    if (bPattern)
    {
        m_pkRenderState->Set(Vrel_RenderState::I_LINPATREFLEN, vSavedRefLength);
    }
}

// Maps element l to its three index entries; example with l = 2: list entries 6, 7, 8; strip 2, 3,
// 4; fan 0, 3, 4. Any low nibble other than 2 or 3 is treated as a fan.
bool Vrel_PrimitiveDrawer::Triangle(Qe_UInt l, Qe_UInt auiVertex[3]) const
{
    Qe_UInt auiEntry[3];
    switch (m_uiMode & 0x0F)
    {
        case 2: // triangle list
            auiEntry[0] = 3 * l;
            auiEntry[1] = 3 * l + 1;
            auiEntry[2] = 3 * l + 2;
            break;
        case 3: // strip: sliding triple
            auiEntry[0] = l;
            auiEntry[1] = l + 1;
            auiEntry[2] = l + 2;
            break;
        default: // fan: around the first index
            auiEntry[0] = 0;
            auiEntry[1] = l + 1;
            auiEntry[2] = l + 2;
            break;
    }
    return Index(auiEntry[0], auiVertex[0]) && Index(auiEntry[1], auiVertex[1]) &&
           Index(auiEntry[2], auiVertex[2]);
}

// Draws line lists as one segment per element and triangle-indexed modes as three outline edges
// per element, each in the element's colour; caps apply to every segment alike.
void Vrel_PrimitiveDrawer::IndexedLines()
{
    Qe_UInt uiLineFlags = m_uiFlags;
    if (m_ulFlags & Vrel_Bitmap::PRIM_ROUND_START)
    {
        uiLineFlags |= Vrel_Bitmap::LINE_ROUND_START;
    }
    if (m_ulFlags & Vrel_Bitmap::PRIM_ROUND_END)
    {
        uiLineFlags |= Vrel_Bitmap::LINE_ROUND_END;
    }
    float vCutStart = 0.0f;
    float vCutEnd = 0.0f;
    for (Qe_UInt l = 0; l < m_uiLoopCount; ++l)
    {
        const Vrel_Color kColor = ElementColor(l);
        if (m_uiMode == DM_LINELIST)
        {
            Qe_UInt uiA = 0;
            Qe_UInt uiB = 0;
            if (Index(2 * l, uiA) && Index(2 * l + 1, uiB))
            {
                Segment(Vertex(uiA), Vertex(uiB), kColor, uiLineFlags, false, vCutStart, vCutEnd);
            }
            continue;
        }
        Qe_UInt auiVertex[3];
        if (!Triangle(l, auiVertex))
        {
            continue;
        }
        const Vrel_Vector3 akCorner[3] = {Vertex(auiVertex[0]), Vertex(auiVertex[1]), Vertex(auiVertex[2])};
        // Edges are drawn 2-0, 0-1, 1-2; the returned cut fractions are ignored.
        Segment(akCorner[2], akCorner[0], kColor, uiLineFlags, false, vCutStart, vCutEnd);
        Segment(akCorner[0], akCorner[1], kColor, uiLineFlags, false, vCutStart, vCutEnd);
        Segment(akCorner[1], akCorner[2], kColor, uiLineFlags, false, vCutStart, vCutEnd);
    }
}

// Draws the whole vertex list as one polygon: on the 2D path the coordinates go straight to
// RenderPrimitivePoly; on the 3D path they are depth-clipped, projected, culled and then filled.
void Vrel_PrimitiveDrawer::Polygon()
{
    const Qe_UInt uiFlags = m_uiFlags | Vrel_Bitmap::POLY_USE_RENDERSTATE;
    const Qe_UInt n = m_uiLoopCount < m_uiVertices ? m_uiLoopCount : m_uiVertices;
    if (n == 0)
    {
        return;
    }
    if (!m_b3DPath)
    {
        void* pvVertices = const_cast<Qe_UByte*>(m_pubCoords);
        Qe_UInt uiPitch = m_uiPitch;
        Qe_UInt uiSharedPitch = 0;
        Vrel_Coord3D* pkShared = Vrel_Primitive::GetSharedCoords(uiSharedPitch);
        // Coordinates already in the shared buffer, as after a transform, are extruded where they
        // are without another copy.
        if ((uiFlags & Vrel_Bitmap::POLY_EXTRUDE) &&
            m_pubCoords != reinterpret_cast<const Qe_UByte*>(pkShared))
        {
            // The extrusion moves the vertices it is given: it works on a copy, so that the primitive's
            // own coordinates do not grow with every draw.
            if (!Vrel_Primitive::ResizeGlobalCoordBuffer(n))
            {
                return;
            }
            // Fetched again after the resize, which may have moved the buffer.
            pkShared = Vrel_Primitive::GetSharedCoords(uiSharedPitch);
            for (Qe_UInt i = 0; i < n; ++i)
            {
                // With 8-byte records, z is copied as 0.
                const Vrel_Vector3 kP = Vertex(i);
                pkShared[i].x = kP.x;
                pkShared[i].y = kP.y;
                pkShared[i].z = kP.z;
            }
            pvVertices = pkShared;
            uiPitch = uiSharedPitch;
        }
        m_pkBitmap->RenderPrimitivePoly(pvVertices, n, uiPitch, uiFlags, m_kColor);
        return;
    }

    Qe_UInt uiPitch = 0;
    Vrel_Coord3D* pkProjected = Vrel_Primitive::GetSharedProjected(uiPitch);
    // The 3D path reads the coordinates as a packed Vector3 array and counts vertices in 16 bits,
    // so it needs a pitch of exactly 12 and at most 65535 vertices.
    if (n > 0xFFFF || m_uiPitch != 12)
    {
        return;
    }
    Qe_UShort usCount = static_cast<Qe_UShort>(n);
    // Clips into the projected buffer sized by SelectCoordinates, updating usCount; fewer than
    // three vertices left means no area to fill.
    if (Vrel_Clipper::ZClipPolyline(reinterpret_cast<const Vrel_Vector3*>(m_pubCoords),
                                    reinterpret_cast<Vrel_Vector3*>(pkProjected), usCount, true) == 0 ||
        usCount < 3)
    {
        return;
    }
    // Projects in place within the shared projected buffer.
    m_pkPrimitive->Project3d(m_pkBitmap->GetPrescaleMatrix(), m_pkBitmap->GetViewCenter(),
                             m_pkBitmap->GetViewNear(), m_pkBitmap->GetViewFar(), pkProjected, pkProjected,
                             usCount, 0);
    // Culling 1 keeps polygons for which Vrel_Orientation2D_Polygon returns true; any other
    // non-zero value keeps those for which it returns false.
    if (m_iCulling != 0 &&
        (m_iCulling == 1) !=
            Vrel_Orientation2D_Polygon(usCount, reinterpret_cast<const Vrel_Vector3*>(pkProjected)))
    {
        return;
    }
    m_pkBitmap->RenderPrimitivePoly(pkProjected, usCount, uiPitch, uiFlags, m_kColor);
}

// Coordinates are scaled by 1/256 before multiplying to keep the products small. Example: (0,0),
// (256,0), (0,256) give s = 1 > 0, visible under culling 1; a degenerate triangle with s = 0 is
// kept only under culling 2, and other non-zero values hide every triangle.
bool Vrel_PrimitiveDrawer::TriangleVisible(const Vrel_Coord3D* akP, bool bFlip) const
{
    if (m_iCulling == 0)
    {
        return true;
    }
    const float k = 1.0f / 256.0f;
    float s = ((akP[1].x - akP[0].x) * k * ((akP[2].y - akP[0].y) * k)) -
              ((akP[1].y - akP[0].y) * k * ((akP[2].x - akP[0].x) * k));
    if (bFlip)
    {
        s = -s;
    }
    return (s > 0.0f && m_iCulling == 1) || (s <= 0.0f && m_iCulling == 2);
}

// One filled triangle per element in its element colour; the 2D path neither clips nor culls, the
// 3D path clips to the depth range, projects and culls each triangle.
void Vrel_PrimitiveDrawer::Triangles()
{
    const Qe_UInt uiFlags = m_uiFlags | Vrel_Bitmap::POLY_USE_RENDERSTATE;
    for (Qe_UInt l = 0; l < m_uiLoopCount; ++l)
    {
        Qe_UInt auiVertex[3];
        if (!Triangle(l, auiVertex))
        {
            continue;
        }
        const Vrel_Color kColor = ElementColor(l);
        if (!m_b3DPath)
        {
            Vrel_Coord2D akTriangle[3];
            for (int c = 0; c < 3; ++c)
            {
                const Vrel_Vector3 kP = Vertex(auiVertex[c]);
                akTriangle[c].x = kP.x;
                akTriangle[c].y = kP.y;
            }
            m_pkBitmap->RenderPrimitivePoly(akTriangle, 3, sizeof(Vrel_Coord2D), uiFlags, kColor);
            continue;
        }
        const Vrel_Vector3 akTriangle[3] = {Vertex(auiVertex[0]), Vertex(auiVertex[1]), Vertex(auiVertex[2])};
        // Room for the extra vertices the depth clipper can add to a triangle.
        Vrel_Vector3 akClipped[6];
        Qe_UShort usCount = 3;
        if (Vrel_Clipper::ZClipPolyline(akTriangle, akClipped, usCount, true) == 0 || usCount < 3)
        {
            continue;
        }
        Vrel_Coord3D* pkClipped = reinterpret_cast<Vrel_Coord3D*>(akClipped);
        m_pkPrimitive->Project3d(m_pkBitmap->GetPrescaleMatrix(), m_pkBitmap->GetViewCenter(),
                                 m_pkBitmap->GetViewNear(), m_pkBitmap->GetViewFar(), pkClipped, pkClipped,
                                 usCount, 0);
        // Every other triangle of a strip runs the other way round.
        if (!TriangleVisible(pkClipped, m_uiMode == DM_STRIP && (l & 1) != 0))
        {
            continue;
        }
        // The pitch matches the Vector3 array stride of the clipped vertices.
        m_pkBitmap->RenderPrimitivePoly(pkClipped, usCount, sizeof(Vrel_Vector3), uiFlags, kColor);
    }
}

// Draws one dot per vertex up to the element count, with per-vertex colours; the index buffer is
// never used here because SelectMode ignores it for points.
void Vrel_PrimitiveDrawer::Points()
{
    const Qe_UInt n = m_uiLoopCount < m_uiVertices ? m_uiLoopCount : m_uiVertices;
    for (Qe_UInt i = 0; i < n; ++i)
    {
        const Vrel_Vector3 kP = Vertex(i);
        const Vrel_Color kColor = ElementColor(i);
        if (!m_b3DPath)
        {
            m_pkBitmap->DrawDot(kP.x, kP.y, m_vWidth, kColor, m_uiFlags);
            continue;
        }
        Vrel_Vector2 kProjected;
        float vRHW = 0.0f;
        if (!m_pkBitmap->ProjectPoint(kP, kProjected, &vRHW))
        {
            continue;
        }
        // With 3D widths the radius shrinks with depth, as line widths do in Segment.
        const float vRadius = m_b3DWidth ? m_vDepthScale * vRHW : m_vWidth;
        m_pkBitmap->DrawDot(kProjected.x, kProjected.y, vRadius, kColor, m_uiFlags);
    }
}

// Chooses the transformed buffer when it holds base-size entries, else the stored coordinates; 2D
// primitives take the 2D path without a transform.
void Vrel_Bitmap::DrawPrimitive(Vrel_Primitive* pkPrimitive, Qe_UInt ulFlags)
{
    if (pkPrimitive == nullptr)
    {
        return;
    }
    const bool b3D = Is3D(pkPrimitive);
    Qe_UInt ulHow;
    if (pkPrimitive->CheckBuffer(Vrel_Primitive::BT_TRANSFORMED, pkPrimitive->GetBasesize(), 0))
    {
        ulHow = b3D ? cuiHowTransformed3D : (cuiHow2DPath | cuiHowTransformed2D);
    }
    else
    {
        ulHow = b3D ? cuiHowCoord3D : (cuiHow2DPath | cuiHowCoord2D);
    }
    DrawPrimitive(pkPrimitive, nullptr, nullptr, ulFlags, ulHow);
}

void Vrel_Bitmap::DrawPrimitive(Vrel_Primitive* pkPrimitive, const Vrel_Matrix2& kRotation,
                                const Vrel_Vector2& kTranslation, Qe_UInt ulFlags)
{
    // The 2D transform overload draws nothing for 3D primitives.
    if (pkPrimitive == nullptr || Is3D(pkPrimitive))
    {
        return;
    }
    DrawPrimitive(pkPrimitive, &kRotation, &kTranslation, ulFlags,
                  cuiHow2DTransform | cuiHow2DPath | cuiHowCoord2D);
}

void Vrel_Bitmap::DrawPrimitive(Vrel_Primitive* pkPrimitive, const Vrel_Matrix3& kRotation,
                                const Vrel_Vector3& kTranslation, Qe_UInt ulFlags)
{
    if (pkPrimitive == nullptr)
    {
        return;
    }
    // Never sets the 2D path bit, so even a 2D primitive is transformed in 3D and depth-clipped.
    const Qe_UInt ulHow = cuiHow3DForm | (Is3D(pkPrimitive) ? cuiHowCoord3D : cuiHowCoord2D);
    DrawPrimitive(pkPrimitive, &kRotation, &kTranslation, ulFlags, ulHow);
}

void Vrel_Bitmap::DrawPrimitive(Vrel_Primitive* pkPrim, const void* pkRot, const void* pkTrans,
                                Qe_UInt ulFlags, Qe_UInt ulHow)
{
    // The screen check must come first because the drawer's constructor reads the screen's render
    // state.
    if (pkPrim == nullptr || GetScreen() == nullptr)
    {
        return;
    }
    Vrel_PrimitiveDrawer kDrawer(this, pkPrim);
    kDrawer.Run(pkRot, pkTrans, ulFlags, ulHow);
}
