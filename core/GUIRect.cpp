/*
 * Implements the point, rectangle and nine-patch value types, plus their streaming through the
 * active stream reader and writer singletons. Rectangle operations treat x1/y1 as inclusive edges
 * and x2/y2 as exclusive ones. Full assignment recomputes the validity flag from the coordinates,
 * Union and InterSect combine the flags of both rectangles, and Expand clears the flag when it
 * shrinks a rectangle to nothing. A rectangle is streamed as a class version followed by origin
 * and size. Reading refuses a newer version before touching any field, then rebuilds the corners
 * through Assign, so the flag follows from the values read.
 */
#include "core/GUIRect.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_String.h"

namespace
{
// One error line with this file and the given line as its source location.
void LogError(const Qe_String& kMessage, int iLine)
{
    // The source is "GUIRect" and the caller's line number, converted to a string.
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GUIRect",
                                                       Qe_String(static_cast<Qe_Int>(iLine)));
}

const Qe_Int ciRectClassVersion = 1;

inline Qe_Value MinValue(Qe_Value a, Qe_Value b)
{
    return a < b ? a : b;
}
inline Qe_Value MaxValue(Qe_Value a, Qe_Value b)
{
    return a > b ? a : b;
}
} // namespace

void CGUIPoint::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Both values go into locals first, so a read that throws leaves the point unchanged.
    const Qe_Value vX = rkReader.ReadGeometry("X");
    const Qe_Value vY = rkReader.ReadGeometry("Y");
    m_vX = vX;
    m_vY = vY;
}

void CGUIPoint::WriteToStream()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteFloat(m_vX, "X");
    rkWriter.WriteFloat(m_vY, "Y");
}

CGUIRect::CGUIRect() : m_bComprehensive(false), m_vX1(0), m_vY1(0), m_vX2(0), m_vY2(0) {}

CGUIRect::CGUIRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    Assign(vX1, vY1, vX2, vY2);
}

CGUIRect::CGUIRect(const CGUIPoint& kLeftUpperPt, const CGUIPoint& kRightLowerPt)
{
    Assign(kLeftUpperPt.m_vX, kLeftUpperPt.m_vY, kRightLowerPt.m_vX, kRightLowerPt.m_vY);
}

CGUIRect::CGUIRect(const CGUIPoint& kOriginPt, Qe_Value vWidth, Qe_Value vHeight)
{
    Assign(kOriginPt, vWidth, vHeight);
}

CGUIRect& CGUIRect::Assign(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    m_vX1 = vX1;
    m_vY1 = vY1;
    m_vX2 = vX2;
    m_vY2 = vY2;
    // The flag follows the coordinates alone: (10, 10, 5, 20) has x1 >= x2 and is therefore
    // invalid.
    m_bComprehensive = IsNormalised();
    return *this;
}

CGUIRect& CGUIRect::Assign(const CGUIPoint& kOriginPt, Qe_Value vWidth, Qe_Value vHeight)
{
    return Assign(kOriginPt.m_vX, kOriginPt.m_vY, kOriginPt.m_vX + vWidth, kOriginPt.m_vY + vHeight);
}

CGUIPoint CGUIRect::GetCenter() const
{
    // Offsets from the first corner by half the extent: (10, 20, 30, 60) gives (20, 40).
    return CGUIPoint(m_vX1 + (m_vX2 - m_vX1) * 0.5f, m_vY1 + (m_vY2 - m_vY1) * 0.5f);
}

CGUIRect CGUIRect::GetOriginRect() const
{
    return CGUIRect(0, 0, GetWidth(), GetHeight());
}

Qe_Bool CGUIRect::IsInside(Qe_Value vX, Qe_Value vY) const
{
    // The right and bottom edges are excluded: for (0, 0, 10, 10), the point (0, 5) is inside but
    // (10, 5) is not.
    return m_bComprehensive && m_vX1 <= vX && vX < m_vX2 && m_vY1 <= vY && vY < m_vY2;
}

Qe_Bool CGUIRect::Overlaps(const CGUIRect& kRect) const
{
    if (!m_bComprehensive || !kRect.m_bComprehensive)
    {
        return false;
    }
    // Strict comparisons make rectangles that only touch fail: (0, 0, 10, 10) and (10, 0, 20, 10)
    // give 10 < 10, which is false.
    return kRect.m_vX1 < m_vX2 && m_vX1 < kRect.m_vX2 && kRect.m_vY1 < m_vY2 && m_vY1 < kRect.m_vY2;
}

CGUIRect& CGUIRect::Union(const CGUIRect& kRect)
{
    if (!kRect.m_bComprehensive)
    {
        return *this;
    }
    if (!m_bComprehensive)
    {
        *this = kRect;
        return *this;
    }
    // For example, (0, 0, 10, 10) united with (5, 5, 20, 15) gives (0, 0, 20, 15).
    m_vX1 = MinValue(m_vX1, kRect.m_vX1);
    m_vY1 = MinValue(m_vY1, kRect.m_vY1);
    m_vX2 = MaxValue(m_vX2, kRect.m_vX2);
    m_vY2 = MaxValue(m_vY2, kRect.m_vY2);
    return *this;
}

CGUIRect& CGUIRect::InterSect(const CGUIRect& kRect)
{
    if (!m_bComprehensive)
    {
        return *this;
    }
    if (!kRect.m_bComprehensive)
    {
        m_bComprehensive = false;
        return *this;
    }
    m_vX1 = MaxValue(m_vX1, kRect.m_vX1);
    m_vY1 = MaxValue(m_vY1, kRect.m_vY1);
    m_vX2 = MinValue(m_vX2, kRect.m_vX2);
    m_vY2 = MinValue(m_vY2, kRect.m_vY2);
    // For example, (0, 0, 10, 10) intersected with (10, 0, 20, 10) gives x1 = x2 = 10, which is
    // empty. The clamped coordinates are kept and only the flag is cleared.
    if (m_vX1 >= m_vX2 || m_vY1 >= m_vY2)
    {
        m_bComprehensive = false;
    }
    return *this;
}

CGUIRect& CGUIRect::Expand(Qe_Value vDelta, ExpandDirection_t eDirection)
{
    if (eDirection == EXPAND_HORIZONTAL || eDirection == EXPAND_ALL)
    {
        m_vX1 -= vDelta;
        m_vX2 += vDelta;
    }
    if (eDirection == EXPAND_VERTICAL || eDirection == EXPAND_ALL)
    {
        m_vY1 -= vDelta;
        m_vY2 += vDelta;
    }
    // For example, (0, 0, 10, 10) expanded by -5 in all directions becomes (5, 5, 5, 5) and loses
    // its flag. Growing never touches the flag.
    if (vDelta < 0 && !IsNormalised())
    {
        m_bComprehensive = false;
    }
    return *this;
}

CGUIRect& CGUIRect::Move(const CGUIPoint& kOffsetPt)
{
    return Move(kOffsetPt.m_vX, kOffsetPt.m_vY);
}

CGUIRect& CGUIRect::Move(Qe_Value vDeltaX, Qe_Value vDeltaY)
{
    m_vX1 += vDeltaX;
    m_vX2 += vDeltaX;
    m_vY1 += vDeltaY;
    m_vY2 += vDeltaY;
    return *this;
}

CGUIRect& CGUIRect::MoveTo(Qe_Value vAbsX, Qe_Value vAbsY)
{
    // The deltas are taken from the first corner: (10, 20, 30, 40) moved to (0, 0) gives deltas of
    // -10 and -20, so the result is (0, 0, 20, 20).
    const Qe_Value vDeltaX = vAbsX - m_vX1;
    const Qe_Value vDeltaY = vAbsY - m_vY1;
    return Move(vDeltaX, vDeltaY);
}

void CGUIRect::Normalise()
{
    // An ordered rectangle returns here with its flag untouched.
    if (IsNormalised() || !m_bComprehensive)
    {
        return;
    }
    const Qe_Value vX1 = MinValue(m_vX1, m_vX2);
    const Qe_Value vX2 = MaxValue(m_vX1, m_vX2);
    const Qe_Value vY1 = MinValue(m_vY1, m_vY2);
    const Qe_Value vY2 = MaxValue(m_vY1, m_vY2);
    // Assign recomputes the flag, so a zero-width result such as (5, 0, 5, 10) stays invalid even
    // after ordering.
    Assign(vX1, vY1, vX2, vY2);
}

void CGUIRect::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_Int iVersion = rkReader.ReadInt("ClassVersion");
    // Equal or older versions are accepted. The check runs before any geometry is read, so a
    // refused stream leaves the rectangle unchanged.
    if (iVersion > ciRectClassVersion)
    {
        LogError(Qe_String("CGUIRect::ReadFromStream: Incompatible class version! Current version is ") +
                     Qe_String(ciRectClassVersion) + ", read version is " + Qe_String(iVersion) + ".\n",
                 __LINE__);
        throw CGUIStreamingException(Qe_String(), rkReader.GetCurLine(), Qe_String(), Qe_String());
    }
    const Qe_Value vX = rkReader.ReadGeometry("X");
    const Qe_Value vY = rkReader.ReadGeometry("Y");
    const Qe_Value vWidth = rkReader.ReadGeometry("Width");
    const Qe_Value vHeight = rkReader.ReadGeometry("Height");
    // A negative size yields swapped corners and an invalid flag: X = 10 with Width = -4 gives x1
    // = 10 and x2 = 6.
    Assign(vX, vY, vX + vWidth, vY + vHeight);
}

void CGUIRect::WriteToStream()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(ciRectClassVersion, "ClassVersion");
    rkWriter.WriteFloat(m_vX1, "X");
    rkWriter.WriteFloat(m_vY1, "Y");
    // The size is written as x2 - x1, so reading it back restores the same corners, apart from
    // ReadGeometry's six-decimal rounding.
    rkWriter.WriteFloat(m_vX2 - m_vX1, "Width");
    rkWriter.WriteFloat(m_vY2 - m_vY1, "Height");
}

void CGUINinePatch::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The tag names and the order Top, Bottom, Left, Right must match WriteToStream.
    rkReader.DeleteCommentTag("NinePatchBorders");
    const Qe_UInt uiTop = rkReader.ReadUInt("Top");
    const Qe_UInt uiBottom = rkReader.ReadUInt("Bottom");
    const Qe_UInt uiLeft = rkReader.ReadUInt("Left");
    const Qe_UInt uiRight = rkReader.ReadUInt("Right");
    rkReader.DeleteCommentTag("/NinePatchBorders");
    // The borders are assigned only after all four reads have succeeded.
    Assign(uiTop, uiBottom, uiLeft, uiRight);
}

void CGUINinePatch::WriteToStream()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("NinePatchBorders");
    rkWriter.WriteUInt(m_uiTopBorder, "Top");
    rkWriter.WriteUInt(m_uiBottomBorder, "Bottom");
    rkWriter.WriteUInt(m_uiLeftBorder, "Left");
    rkWriter.WriteUInt(m_uiRightBorder, "Right");
    rkWriter.WriteCommentTag("/NinePatchBorders");
}
