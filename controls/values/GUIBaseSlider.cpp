/*
 * Maps pointer positions along a straight track to values of the bar's range and back, and draws
 * the track and the knob with primitives. Init and the geometry setters keep the track's two knob
 * offsets in step with the control's length and knob size through SetSliderTrackDistance. DoDraw
 * computes the knob rectangle, stores it in absolute coordinates and shrinks it to the inner
 * ellipse; DoButtonDown and DoClick hit-test that stored rectangle, so before the first draw they
 * see the default rectangle. A press on the knob records the grab offset, DoDrag sets the dragging
 * flag and moves the knob with the pointer through SetSliderPos, and DoDragEnd clears it so the
 * knob returns to the position of its value.
 */
#include "controls/values/GUIBaseSlider.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIProperties.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUIValue.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{
// Adds 0.5 and truncates towards zero, in floating point: a knob of a slider far beyond the integer
// range (a size of 1e17) has no integer position.
Qe_Value RoundHalfUp(Qe_Value vValue)
{
    // Worked: 3.4 gives 3 and 3.5 gives 4; every knob coordinate and size passes through here, so
    // the knob lands on whole pixels.
    return std::trunc(vValue + 0.5f);
}
} // namespace

// Horizontal, with value, limits and step size 0 and the base at the minimum, until a setter or
// the stream changes them.
CGUIBaseSlider::CGUIBaseSlider() : CGUIAbstractBar(), m_eStyle(CGUICommonEnums::OR_HORIZONTAL)
{
    Init(0, 0, 0, 0, CGUIRange::BASE_AT_MINIMUM);
}

CGUIBaseSlider::CGUIBaseSlider(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                               const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_Int& iValue,
                               const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize,
                               const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eOrientation,
                               const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), m_eStyle(eOrientation)
{
    Init(iValue, iMinValue, iMaxValue, uiStepSize, eBase);
}

CGUIBaseSlider::CGUIBaseSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_Int& iValue,
                               const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize,
                               const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eOrientation,
                               const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID), m_eStyle(eOrientation)
{
    Init(iValue, iMinValue, iMaxValue, uiStepSize, eBase);
}

// The base copy constructor copies the bar; the slider's own fields come from CopyAttributes,
// which also resets the knob rectangle and the press flag.
CGUIBaseSlider::CGUIBaseSlider(const CGUIBaseSlider& kOther) : CGUIAbstractBar(kOther), m_eStyle(kOther.m_eStyle)
{
    SetXMLTag("GUIBaseSlider");
    CopyAttributes(kOther);
}

CGUIBaseSlider& CGUIBaseSlider::operator=(const CGUIBaseSlider& kOther)
{
    if (this != &kOther)
    {
        CGUIAbstractBar::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIBaseSlider::~CGUIBaseSlider() {}

void CGUIBaseSlider::Init(const Qe_Int& iValue, const Qe_Int& iMinValue, const Qe_Int& iMaxValue,
                          const Qe_UInt& uiStepSize, const CGUIRange::Base_t& eBase)
{
    SetXMLTag("GUIBaseSlider");
    m_bDraggingMode = false;
    m_bStartOnKnob = false;
    m_kRelDraggingPoint = CGUIPoint(0.0f, 0.0f);
    m_kKnobAbsRect = CGUIRect();
    m_vSliderMaxPos = 0.0f;
    m_vSliderMinPos = 0.0f;
    m_vKnobSizeHorizontal = 0.0f;
    m_vKnobSizeVertical = 0.0f;
    m_vSliderTrackDistance = 0.0f;
    m_vDiffKnobMouse = 0.0f;
    // Set before the knob sizes below, because SetKnobSizeHorizontal and SetKnobSizeVertical raise
    // the size along the track to this minimum.
    m_vMinimumKnobSize = 10.0f;
    m_eSliderMode = SM_JUMPTOCLICK;
    m_iScrollDistance = 40;
    // One global size for both axes; each setter reruns SetSliderTrackDistance with the zeroed
    // distance, so a horizontal control 100 wide with a knob of 20 gets offsets 0 and 80.
    const Qe_Value vKnobSize = static_cast<Qe_Value>(
        CGUIComponentManager::GetInstance().GetProperties().GetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE));
    SetKnobSizeHorizontal(vKnobSize);
    SetKnobSizeVertical(vKnobSize);
    // Base, range and step size go in before the value, so SetValue clamps and rounds the start
    // value against the final range.
    CGUIAbstractBar::SetBase(eBase);
    CGUIAbstractBar::SetRange(iMinValue, iMaxValue);
    CGUIAbstractBar::SetStepSize(uiStepSize);
    SetValue(CGUIValue(iValue));
}

void CGUIBaseSlider::CopyAttributes(const CGUIBaseSlider& kOther)
{
    m_eStyle = kOther.m_eStyle;
    m_vKnobSizeHorizontal = kOther.m_vKnobSizeHorizontal;
    m_vKnobSizeVertical = kOther.m_vKnobSizeVertical;
    m_vSliderMinPos = kOther.m_vSliderMinPos;
    m_vSliderMaxPos = kOther.m_vSliderMaxPos;
    m_vSliderTrackDistance = kOther.m_vSliderTrackDistance;
    m_vDiffKnobMouse = kOther.m_vDiffKnobMouse;
    m_kRelDraggingPoint = kOther.m_kRelDraggingPoint;
    m_bDraggingMode = kOther.m_bDraggingMode;
    m_vMinimumKnobSize = kOther.m_vMinimumKnobSize;
    m_eSliderMode = kOther.m_eSliderMode;
    m_iScrollDistance = kOther.m_iScrollDistance;
    // A copy has not been drawn yet and holds no press.
    m_kKnobAbsRect = CGUIRect();
    m_bStartOnKnob = false;
}

// Worked: horizontal, width 100, knob 20 and distance 5 give a minimum offset of 5 and a maximum
// of 100 − 20 − 5 = 75. With an orientation that is neither, the minimum and the stored distance
// change and the maximum keeps its old value.
void CGUIBaseSlider::SetSliderTrackDistance(const Qe_Value& vDistance)
{
    if (!std::isfinite(vDistance))
    {
        return;
    }
    const Qe_Value vOldMin = m_vSliderMinPos;
    const Qe_Value vOldMax = m_vSliderMaxPos;
    const Qe_Value vOldDistance = m_vSliderTrackDistance;
    m_vSliderMinPos = vDistance;
    m_vSliderTrackDistance = vDistance;
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        m_vSliderMaxPos = GetWidth() - m_vKnobSizeHorizontal - vDistance;
    }
    else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        m_vSliderMaxPos = GetHeight() - m_vKnobSizeVertical - vDistance;
    }
    // The control is too short for the knob and both distances: width 20, knob 20 and distance 5
    // give a maximum of −5, so the two are swapped to −5 and 5 and the minimum stays below the
    // maximum.
    if (m_vSliderMaxPos < vDistance)
    {
        m_vSliderMinPos = m_vSliderMaxPos;
        m_vSliderMaxPos = vDistance;
    }
    // Redraws only on a real change, as the knob-size and size setters call this on each of their
    // changes.
    if (vOldMin != m_vSliderMinPos || vOldMax != m_vSliderMaxPos || vOldDistance != m_vSliderTrackDistance)
    {
        InvalidateArea();
    }
}

void CGUIBaseSlider::SetKnobSizeHorizontal(const Qe_Value& vSize)
{
    // Only the size along the track is raised to the minimum; across the track any size is kept.
    // The offsets are then recomputed with the stored distance.
    m_vKnobSizeHorizontal =
        (m_eStyle == CGUICommonEnums::OR_HORIZONTAL && vSize < m_vMinimumKnobSize) ? m_vMinimumKnobSize : vSize;
    SetSliderTrackDistance(m_vSliderTrackDistance);
}

void CGUIBaseSlider::SetKnobSizeVertical(const Qe_Value& vSize)
{
    m_vKnobSizeVertical =
        (m_eStyle == CGUICommonEnums::OR_VERTICAL && vSize < m_vMinimumKnobSize) ? m_vMinimumKnobSize : vSize;
    SetSliderTrackDistance(m_vSliderTrackDistance);
}

void CGUIBaseSlider::SetWidth(const Qe_Value& vWidth)
{
    CGUIAbstractBar::SetWidth(vWidth);
    // Only the length along the track moves the far end of the track; the other dimension leaves
    // the offsets as they are.
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        SetSliderTrackDistance(m_vSliderTrackDistance);
    }
}

void CGUIBaseSlider::SetHeight(const Qe_Value& vHeight)
{
    CGUIAbstractBar::SetHeight(vHeight);
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        SetSliderTrackDistance(m_vSliderTrackDistance);
    }
}

CGUIRect CGUIBaseSlider::CalculateKnobRect()
{
    const Qe_Bool bHorizontal = m_eStyle == CGUICommonEnums::OR_HORIZONTAL;
    // An orientation that is neither horizontal nor vertical puts the knob at the control's
    // top-left corner.
    if (!bHorizontal && m_eStyle != CGUICommonEnums::OR_VERTICAL)
    {
        return CGUIRect(CGUIPoint(0.0f, 0.0f), RoundHalfUp(m_vKnobSizeHorizontal), RoundHalfUp(m_vKnobSizeVertical));
    }
    const Qe_Value vKnobAlong = bHorizontal ? m_vKnobSizeHorizontal : m_vKnobSizeVertical;
    Qe_Value vAlong;
    // While dragging, the knob is centered on the stored pointer point and kept between the two
    // offsets; the value is not consulted, so the knob moves smoothly while the value snaps to the
    // range.
    if (m_bDraggingMode)
    {
        vAlong = (bHorizontal ? m_kRelDraggingPoint.m_vX : m_kRelDraggingPoint.m_vY) - vKnobAlong * 0.5f;
        if (vAlong < m_vSliderMinPos)
        {
            vAlong = m_vSliderMinPos;
        }
        if (vAlong > m_vSliderMaxPos)
        {
            vAlong = m_vSliderMaxPos;
        }
    }
    else
    {
        // Otherwise the knob stands at the range's level, measured from the far end when the base
        // is at the maximum. Worked: offsets 5 and 75 with level 0.25 give 5 + 0.25 · 70 = 22.5,
        // rounded to 23; with the base at the maximum 5 + 0.75 · 70 = 57.5, rounded to 58.
        const Qe_Value vTrack = std::fabs(m_vSliderMaxPos - m_vSliderMinPos);
        const Qe_Value vLevel = m_kRange.GetLevel();
        vAlong = m_vSliderMinPos +
                 (m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? (1.0f - vLevel) : vLevel) * vTrack;
    }
    Qe_Value vX;
    Qe_Value vY;
    if (bHorizontal)
    {
        vX = vAlong;
        // Across the track the knob is centered: height 30 and knob 20 give 5.
        vY = GetHeight() * 0.5f - m_vKnobSizeVertical * 0.5f;
    }
    else
    {
        vX = GetWidth() * 0.5f - m_vKnobSizeHorizontal * 0.5f;
        vY = vAlong;
    }
    return CGUIRect(CGUIPoint(RoundHalfUp(vX), RoundHalfUp(vY)), RoundHalfUp(m_vKnobSizeHorizontal),
                    RoundHalfUp(m_vKnobSizeVertical));
}

Qe_Int CGUIBaseSlider::ValueAtPoint(const Qe_Value& vAbsX, const Qe_Value& vAbsY) const
{
    const Qe_Int iMin = m_kRange.GetMinValue();
    const Qe_Int iMax = m_kRange.GetMaxValue();
    // The difference is taken in 64 bits, since max − min of two 32-bit values can overflow.
    const Qe_Value vSpan = static_cast<Qe_Value>(static_cast<Qe_Int64>(iMax) - iMin);
    if (vSpan == 0.0f)
    {
        return 0;
    }
    const Qe_Value vPixelsPerUnit = std::fabs(m_vSliderMaxPos - m_vSliderMinPos) / vSpan;
    double dOffset = 0.0;
    // A track without length maps every point to its start.
    if (vPixelsPerUnit != 0.0f)
    {
        if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
        {
            // The offset is measured from the knob's center at the minimum offset, the point where
            // CalculateKnobRect draws level 0. Worked: range 0 to 100, offsets 5 and 75 and knob
            // 20 give 0.7 pixels per unit; a point 50 pixels into the control gives (50 − 5 − 10)
            // / 0.7 = 50.
            dOffset = (vAbsX - GetCurrentAbsXPos() - m_vSliderMinPos -
                       m_vKnobSizeHorizontal * 0.5f) /
                      vPixelsPerUnit;
        }
        else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
        {
            dOffset = (vAbsY - GetCurrentAbsYPos() - m_vSliderMinPos -
                       m_vKnobSizeVertical * 0.5f) /
                      vPixelsPerUnit;
        }
    }
    // Clamped in double precision before converting, so a point far off the track cannot overflow.
    double dValue = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? iMax - std::ceil(dOffset)
                                                                      : iMin + std::floor(dOffset);
    // Both branches round down in value, as iMax − ceil(d) equals floor(iMax − d): an offset of
    // 49.5 gives 49 with the base at the minimum and 100 − 50 = 50 with the base at the maximum. A
    // point before the track, offset −4.3, floors to −5 and is clamped to 0.
    if (dValue < iMin)
    {
        dValue = iMin;
    }
    if (dValue > iMax)
    {
        dValue = iMax;
    }
    return static_cast<Qe_Int>(dValue);
}

void CGUIBaseSlider::SetSliderPos(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // The value is set first and snapped by the range; the pointer is kept relative to the control
    // for CalculateKnobRect, and the area is redrawn even when the value stays, as the knob
    // follows the pointer while dragging.
    SetValue(CGUIValue(ValueAtPoint(vAbsX, vAbsY)));
    m_kRelDraggingPoint = CGUIPoint(vAbsX - GetCurrentAbsXPos(),
                                    vAbsY - GetCurrentAbsYPos());
    InvalidateArea();
}

Qe_Bool CGUIBaseSlider::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Hit-tests the inner knob rectangle from the last DoDraw; a press elsewhere is not taken.
    if (!m_kKnobAbsRect.IsInside(vAbsX, vAbsY))
    {
        return false;
    }
    m_bStartOnKnob = true;
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        // Keeps the grab offset from the knob's center: a press 3 pixels right of center makes
        // DoDrag pass x − 3, so the knob keeps its position under the pointer instead of jumping
        // to center on it.
        m_vDiffKnobMouse = vAbsX - (m_kKnobAbsRect.GetX1() + m_kKnobAbsRect.GetWidth() * 0.5f);
        return true;
    }
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        m_vDiffKnobMouse = vAbsY - (m_kKnobAbsRect.GetY1() + m_kKnobAbsRect.GetHeight() * 0.5f);
        return true;
    }
    return false;
}

Qe_Bool CGUIBaseSlider::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // The flag is set before the mode check, so a refused drag still makes DoClick ignore the
    // click and lets DoDragEnd end it. Jump mode takes a drag from anywhere, scroll mode only
    // after a press on the knob.
    m_bDraggingMode = true;
    if (!(m_eSliderMode == SM_JUMPTOCLICK || (m_eSliderMode == SM_SCROLLTOCLICK && m_bStartOnKnob)))
    {
        return false;
    }
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        SetSliderPos(vAbsX - m_vDiffKnobMouse, vAbsY);
        return true;
    }
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        SetSliderPos(vAbsX, vAbsY - m_vDiffKnobMouse);
        return true;
    }
    return false;
}

Qe_Bool CGUIBaseSlider::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    // False when no drag took place; the redraw moves the knob from the pointer back to its
    // value's position.
    if (!m_bDraggingMode)
    {
        return false;
    }
    m_bDraggingMode = false;
    m_bStartOnKnob = false;
    InvalidateArea();
    return true;
}

Qe_Bool CGUIBaseSlider::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // A click ends the press, so a later drag in scroll mode needs a new press on the knob.
    m_bStartOnKnob = false;
    switch (m_eSliderMode)
    {
        case SM_JUMPTOCLICK:
            // A click while the dragging flag is still set is not taken as a jump.
            if (m_bDraggingMode)
            {
                return false;
            }
            SetValue(CGUIValue(ValueAtPoint(vAbsX, vAbsY)));
            return true;
        case SM_SCROLLTOCLICK:
        {
            if (m_bDraggingMode)
            {
                return false;
            }
            // A click on the knob is taken without changing the value.
            if (m_kKnobAbsRect.IsInside(vAbsX, vAbsY))
            {
                return true;
            }
            // Steps by the scroll distance towards the clicked side; a point at the current value
            // counts as above it. Worked: value 100 and distance 40 give 60 for a point at a lower
            // value and 140 otherwise, which the range then clamps.
            const Qe_Int iCurrent = m_kRange.GetValue();
            const Qe_Int64 iTarget = ValueAtPoint(vAbsX, vAbsY) < iCurrent
                                         ? static_cast<Qe_Int64>(iCurrent) - m_iScrollDistance
                                         : static_cast<Qe_Int64>(iCurrent) + m_iScrollDistance;
            // The range clamps; the 64-bit sum is cut to the 32-bit range first.
            const Qe_Int iClamped = iTarget < INT32_MIN   ? INT32_MIN
                                    : iTarget > INT32_MAX ? INT32_MAX
                                                          : static_cast<Qe_Int>(iTarget);
            SetValue(CGUIValue(iClamped));
            return true;
        }
        default:
            // SM_NONE and any unknown mode end here without a change.
            CGUIComponentManager::GetInstance().GetTrace().Log("WARNING: ", "invalid state\n", "", "");
            return false;
    }
}

void CGUIBaseSlider::StoreKnobAbsRect(const CGUIRect& kRelRect)
{
    // Absolute coordinates let the press and click handlers compare pointer positions directly.
    m_kKnobAbsRect = kRelRect;
    m_kKnobAbsRect.Move(GetCurrentAbsXPos(), GetCurrentAbsYPos());
}

Qe_Bool CGUIBaseSlider::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vAbsX = GetCurrentAbsXPos();
    const Qe_Value vAbsY = GetCurrentAbsYPos();
    rkGfx.SetForegroundColor(47, 47, 47, 255);
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        // The track runs between the knob's centers at the two offsets, with end ticks 10 pixels
        // long across it.
        const Qe_Value vStart = vAbsX + m_vSliderMinPos + m_vKnobSizeHorizontal * 0.5f;
        const Qe_Value vEnd = vAbsX + m_vSliderMaxPos + m_vKnobSizeHorizontal * 0.5f;
        const Qe_Value vMiddle = vAbsY + GetHeight() * 0.5f;
        rkGfx.Line(vStart, vMiddle, vEnd, vMiddle);
        rkGfx.Line(vStart, vMiddle - 5.0f, vStart, vMiddle + 5.0f);
        rkGfx.Line(vEnd, vMiddle - 5.0f, vEnd, vMiddle + 5.0f);
    }
    else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        const Qe_Value vStart = vAbsY + m_vSliderMinPos + m_vKnobSizeVertical * 0.5f;
        const Qe_Value vEnd = vAbsY + m_vSliderMaxPos + m_vKnobSizeVertical * 0.5f;
        const Qe_Value vMiddle = vAbsX + GetWidth() * 0.5f;
        rkGfx.Line(vMiddle, vStart, vMiddle, vEnd);
        rkGfx.Line(vMiddle - 5.0f, vStart, vMiddle + 5.0f, vStart);
        rkGfx.Line(vMiddle - 5.0f, vEnd, vMiddle + 5.0f, vEnd);
    }
    else
    {
        // An unknown orientation draws nothing and leaves the stored knob rectangle as it was.
        return false;
    }
    // The outer ellipse is filled in the track color; the inner one, 2 pixels smaller on each
    // side, takes the state color, where pressed wins over highlight and focus.
    StoreKnobAbsRect(CalculateKnobRect());
    rkGfx.Ellipse(m_kKnobAbsRect, true);
    const CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    GlobalProperty_t eColor = GUI_PROP_DEFAULT_COLOR;
    if (IsPressed())
    {
        eColor = GUI_PROP_DEFAULT_PRESSED_COLOR;
    }
    else if (IsHighlighted() || IsFocussed())
    {
        eColor = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    }
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(eColor));
    // The inner ellipse is the hit area of presses and clicks.
    m_kKnobAbsRect.Assign(m_kKnobAbsRect.GetX1() + 2.0f, m_kKnobAbsRect.GetY1() + 2.0f,
                          m_kKnobAbsRect.GetX2() - 2.0f, m_kKnobAbsRect.GetY2() - 2.0f);
    if (m_kKnobAbsRect.IsComprehensive())
    {
        rkGfx.Ellipse(m_kKnobAbsRect, true);
    }
    return true;
}

void CGUIBaseSlider::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(BASE_SLIDER_CLASS_VERSION, 0);
    // Version 1 and older hold the slider fields before the bar's group, under the old orientation
    // tag and without comment tags.
    if (uiVersion <= 1)
    {
        m_eStyle = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadInt("SliderOrientation"));
        m_vSliderMinPos = rkReader.ReadFloat("MinPos");
        m_vSliderMaxPos = rkReader.ReadFloat("MaxPos");
        m_vSliderTrackDistance = rkReader.ReadFloat("TrackDistance");
        CGUIAbstractBar::ReadFromStream();
        return;
    }
    // From version 2 the bar's group comes first; version 3 adds the comment tags, 4 the unsigned
    // orientation and 5 the mode and scroll distance, which older streams leave at their current
    // values.
    CGUIAbstractBar::ReadFromStream();
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag("GUIBaseSlider");
    }
    if (uiVersion >= 4)
    {
        m_eStyle = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    }
    else
    {
        m_eStyle = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadInt("SliderOrientation"));
    }
    // Offsets are kept as read; SetSliderTrackDistance does not recompute them from the control's
    // size here.
    m_vSliderMinPos = rkReader.ReadFloat("MinPos");
    m_vSliderMaxPos = rkReader.ReadFloat("MaxPos");
    m_vSliderTrackDistance = rkReader.ReadFloat("TrackDistance");
    if (uiVersion >= 5)
    {
        m_eSliderMode = static_cast<SliderMode_t>(rkReader.ReadUInt("ScrollMode"));
        m_iScrollDistance = rkReader.ReadInt("ScrollDistance");
    }
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag("/GUIBaseSlider");
    }
}

void CGUIBaseSlider::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Writes the newest layout; the order must match the version-5 path of ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASESLIDER, BASE_SLIDER_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIBaseSlider");
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eStyle), "Orientation");
    rkWriter.WriteFloat(m_vSliderMinPos, "MinPos");
    rkWriter.WriteFloat(m_vSliderMaxPos, "MaxPos");
    rkWriter.WriteFloat(m_vSliderTrackDistance, "TrackDistance");
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eSliderMode), "ScrollMode");
    rkWriter.WriteInt(m_iScrollDistance, "ScrollDistance");
    rkWriter.WriteCommentTag("/GUIBaseSlider");
    WriteStreamingFooter(bWriteClassID);
}
