/*
 * Drives a slider whose knob moves along a circular arc around the control's centre. Angles are in
 * degrees with 0 at the top, growing clockwise on screen; the arc runs from the start to the end
 * angle on a circle of the given radius. A touch turns the pointer position into an angle
 * (GetAngle), clamps it to the arc and maps it to a range value (GetSliderValue). The value is
 * then mapped back to an angle (UpdateAngle), and the knob rectangle is placed there
 * (CalculateKnobRect). Five image IDs are requested from the resource manager, and DeInit frees
 * them; SetImages and ReadFromStream call DeInit before taking new IDs.
 */
#include "controls/values/GUICircularSlider.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{
// Single-precision factors for turning degrees into radians and radians back into degrees.
const Qe_Value cvDegToRad = 0.017453292f;
const Qe_Value cvPi = 3.1415927f;
} // namespace

CGUICircularSlider::CGUICircularSlider() : CGUIAbstractBar()
{
    // Defaults: radius 80, an arc from 0 to 360 degrees, value 0 in a range from 0 to 10 with step
    // 1, counted from the minimum.
    Init(80.0f, 0.0f, 360.0f, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM);
}

CGUICircularSlider::CGUICircularSlider(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_Value& vRadius,
                                       const Qe_Value& vStartAngle, const Qe_Value& vEndAngle,
                                       const Qe_Int& iValue, const Qe_Int& iMinValue, const Qe_Int& iMaxValue,
                                       const Qe_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
                                       const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(vRadius, vStartAngle, vEndAngle, iValue, iMinValue, iMaxValue, uiStepSize, eBase);
}

CGUICircularSlider::~CGUICircularSlider()
{
    // Frees the five image requests and leaves each ID at DUMMY_IMAGE.
    DeInit();
}

void CGUICircularSlider::Init(const Qe_Value& vRadius, const Qe_Value& vStartAngle, const Qe_Value& vEndAngle,
                              const Qe_Int& iValue, const Qe_Int& iMinValue, const Qe_Int& iMaxValue,
                              const Qe_UInt& uiStepSize, const CGUIRange::Base_t& eBase)
{
    SetXMLTag("GUICircularSlider");
    m_kKnobRect = CGUIRect();
    // Every ID is DUMMY_IMAGE before SetStandardImages may run, so the DeInit inside SetImages
    // finds no real ID to free.
    m_eCSldBG = DUMMY_IMAGE;
    m_eCSldKnobNormal = DUMMY_IMAGE;
    m_eCSldKnobHighlighted = DUMMY_IMAGE;
    m_eCSldKnobPressed = DUMMY_IMAGE;
    m_eCSldKnobGrayedOut = DUMMY_IMAGE;
    m_vMinimumKnobSize = 10.0f;
    m_vKnobSize = 10.0f;
    m_bSmoothControl = false;
    m_vRadius = vRadius;
    m_vStartAngle = vStartAngle;
    m_vEndAngle = vEndAngle;
    m_vAngle = vStartAngle;
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    if (rkProperties.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
    UpdateAngle();
    // This replaces the knob size that SetStandardImages took from the knob image. It still keeps
    // the floor of SetKnobSize.
    SetKnobSize(static_cast<Qe_Value>(rkProperties.GetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE)));
    // The range, base and step are set before the value, so the value is placed in the final
    // range; the angle and knob then follow that value.
    CGUIAbstractBar::SetRange(iMinValue, iMaxValue);
    SetBase(eBase);
    SetStepSize(uiStepSize);
    m_kRange.SetValue(iValue);
    CheckForValueChange();
    UpdateAngle();
    CalculateKnobRect();
}

void CGUICircularSlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                                   const ImageResource_t& eKnobGrayedOut)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Old requests are released before the new IDs are stored, so each stored ID carries one
    // request from this slider.
    DeInit();
    m_eCSldBG = eBackground;
    m_eCSldKnobNormal = eKnobNormal;
    m_eCSldKnobHighlighted = eKnobHighlighted;
    m_eCSldKnobPressed = eKnobPressed;
    m_eCSldKnobGrayedOut = eKnobGrayedOut;
    const ImageResource_t aeImages[] = {m_eCSldBG, m_eCSldKnobNormal, m_eCSldKnobHighlighted, m_eCSldKnobPressed,
                                        m_eCSldKnobGrayedOut};
    for (const ImageResource_t eImage : aeImages)
    {
        rkResources.RequestImageResource(eImage);
    }
    // The knob is square. Its side is the normal knob image's height, raised to the minimum knob
    // size if smaller.
    SetKnobSize(static_cast<Qe_Value>(CGUIComponentManager::GetInstance().GetGfxWrap().GetImgHeight(m_eCSldKnobNormal)));
    CalculateKnobRect();
}

void CGUICircularSlider::SetStandardImages()
{
    SetImages(IMG_STDCTRL_CIRCULAR_BG, IMG_STDCTRL_CIRCULAR_KNOB, IMG_STDCTRL_CIRCULAR_KNOB_H,
              IMG_STDCTRL_CIRCULAR_KNOB_P, IMG_STDCTRL_CIRCULAR_KNOB_G);
}

void CGUICircularSlider::DeInit()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    ImageResource_t* apeImages[] = {&m_eCSldBG, &m_eCSldKnobNormal, &m_eCSldKnobHighlighted, &m_eCSldKnobPressed,
                                    &m_eCSldKnobGrayedOut};
    for (ImageResource_t* peImage : apeImages)
    {
        rkResources.FreeImageResource(*peImage);
        *peImage = DUMMY_IMAGE;
    }
}

void CGUICircularSlider::SetKnobSize(const Qe_Value& vSize)
{
    // A size not above the minimum gives the minimum. NaN also gives the minimum, since its
    // comparison is false; e.g. 6 becomes 10 with the default minimum.
    m_vKnobSize = vSize > m_vMinimumKnobSize ? vSize : m_vMinimumKnobSize;
}

void CGUICircularSlider::SetStartAngle(const Qe_Value& vAngle)
{
    // An angle that is not a number (or infinite) has no place on the dial: it is refused.
    if (!std::isfinite(vAngle))
    {
        return;
    }
    m_vStartAngle = vAngle;
    // The current angle is clamped into the new arc and the value is derived again from it, so the
    // value follows the geometry.
    UpdateValue();
}

void CGUICircularSlider::SetEndAngle(const Qe_Value& vAngle)
{
    if (!std::isfinite(vAngle))
    {
        return;
    }
    m_vEndAngle = vAngle;
    UpdateValue();
}

void CGUICircularSlider::SetRadius(const Qe_Value& vRadius)
{
    if (!std::isfinite(vRadius))
    {
        return;
    }
    m_vRadius = vRadius;
    UpdateValue();
}

void CGUICircularSlider::SetRange(const Qe_Int& iMinValue, const Qe_Int& iMaxValue)
{
    // Only the range changes here; the angle and knob rect are recomputed by the next value, touch
    // or geometry update.
    CGUIAbstractBar::SetRange(iMinValue, iMaxValue);
}

Qe_Bool CGUICircularSlider::SetValue(const CGUIValue& kValue)
{
    // Value first, then the angle of that value, then the knob; the call always reports success.
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    UpdateAngle();
    CalculateKnobRect();
    return true;
}

Qe_Value CGUICircularSlider::GetAngle(const Qe_Value& vAbsX, const Qe_Value& vAbsY) const
{
    // Offsets of the pointer from the control's centre.
    const Qe_Value vDX = vAbsX - GetCurrentAbsXPos() - GetWidth() * 0.5f;
    const Qe_Value vDY = vAbsY - GetCurrentAbsYPos() - GetHeight() * 0.5f;
    // atan2 counts from the positive x axis, and adding 90 moves 0 to the top. Right of centre
    // gives 90, above gives 0, below gives 180; the next step turns 180 into -180, so results lie
    // in [-180, 180).
    Qe_Value vAngle = std::atan2(vDY, vDX) * 180.0f / cvPi + 90.0f;
    if (vAngle >= 180.0f)
    {
        vAngle -= 360.0f;
    }
    return vAngle;
}

Qe_Int CGUICircularSlider::GetSliderValue(const Qe_Value& vAngle) const
{
    const Qe_Int64 iSpan = static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    const double dArc = static_cast<double>(m_vEndAngle) - m_vStartAngle;
    // An empty range, min equal to max, yields 0 at once.
    if (iSpan == 0)
    {
        return 0;
    }
    // Equal angles have no arc to divide by: every angle is the start angle. The angle of a value,
    // computed in single precision, may lie a hair before it; a ten-thousandth of a degree more keeps
    // it at that value (otherwise re-reading the angle of a value could step it down).
    Qe_Int64 iT = 0;
    if (dArc != 0.0)
    {
        const double dTolerance = 1e-4 * static_cast<double>(iSpan) / std::fabs(dArc);
        // Example: range 0 to 10, arc 0 to 360, angle 90 gives dT = 10 * 90 / 360 = 2.5. The
        // tolerance adds about 0.0000028, and truncation toward zero yields 2 steps.
        const double dT = static_cast<double>(iSpan) * (vAngle - m_vStartAngle) / dArc;
        // A tiny arc makes huge steps: beyond the span every step gives the same end of the range, so
        // the steps are cut to it before they become an integer (not a number counts as the start).
        const double dSpan = static_cast<double>(iSpan < 0 ? -iSpan : iSpan);
        double dSteps = dT + (dT >= 0.0 ? dTolerance : -dTolerance);
        dSteps = dSteps > dSpan ? dSpan : (dSteps < -dSpan ? -dSpan : dSteps);
        iT = dSteps == dSteps ? static_cast<Qe_Int64>(dSteps) : 0;
    }
    // Steps count up from the minimum, or back from the maximum under BASE_AT_MAXIMUM. The 2 steps
    // above give value 2, or 8 in a range from 0 to 10.
    const Qe_Int64 iValue = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_kRange.GetMaxValue() - iT
                                                                             : m_kRange.GetMinValue() + iT;
    // The range clamps; a value beyond the integer range is clamped here first.
    if (iValue < m_kRange.GetMinValue())
    {
        return m_kRange.GetMinValue();
    }
    if (iValue > m_kRange.GetMaxValue())
    {
        return m_kRange.GetMaxValue();
    }
    return static_cast<Qe_Int>(iValue);
}

void CGUICircularSlider::ClampAngle()
{
    // The start is checked first and the end last, so when the start lies above the end, the end
    // angle wins.
    if (m_vAngle < m_vStartAngle)
    {
        m_vAngle = m_vStartAngle;
    }
    if (m_vAngle > m_vEndAngle)
    {
        m_vAngle = m_vEndAngle;
    }
}

void CGUICircularSlider::UpdateAngle()
{
    const Qe_Int64 iSpan = static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    if (iSpan == 0)
    {
        // An empty range puts the angle at 0; ClampAngle then moves it into the arc if 0 lies
        // outside.
        m_vAngle = 0.0f;
    }
    else
    {
        const double dOffset = static_cast<double>(static_cast<Qe_Int64>(m_kRange.GetValue()) - m_kRange.GetMinValue());
        const double dArc = static_cast<double>(m_vEndAngle) - m_vStartAngle;
        // This is the inverse of GetSliderValue. Range 0 to 10 on arc 0 to 360 with value 2 gives
        // 2 * 360 / 10 = 72 degrees, or 360 - 72 = 288 under BASE_AT_MAXIMUM.
        const double dTurn = dOffset * dArc / static_cast<double>(iSpan);
        m_vAngle = static_cast<Qe_Value>(m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_vEndAngle - dTurn
                                                                                           : m_vStartAngle + dTurn);
    }
    ClampAngle();
    InvalidateArea();
}

void CGUICircularSlider::CalculateKnobRect()
{
    // Without smooth control, the knob snaps to the angle of the current value, so it moves in
    // whole steps. With smooth control, the touched angle is kept as it is.
    if (!m_bSmoothControl)
    {
        UpdateAngle();
    }
    // Subtracting 90 undoes the top-zero convention. Angle 0 becomes -90 degrees, with cos 0 and
    // sin -1, so the knob sits straight above the centre at radius distance.
    const Qe_Value vAngle = (m_vAngle - 90.0f) * cvDegToRad;
    const Qe_Value vX = m_vRadius * std::cos(vAngle) + GetWidth() * 0.5f - m_vKnobSize * 0.5f;
    const Qe_Value vY = m_vRadius * std::sin(vAngle) + GetHeight() * 0.5f - m_vKnobSize * 0.5f;
    // The rectangle is relative to the control; DoDraw adds the absolute position.
    m_kKnobRect.Assign(vX, vY, vX + m_vKnobSize, vY + m_vKnobSize);
    InvalidateArea();
}

void CGUICircularSlider::UpdateValue()
{
    ClampAngle();
    // Angle to value; CalculateKnobRect may then move the angle back to that value's exact
    // position.
    m_kRange.SetValue(GetSliderValue(m_vAngle));
    CheckForValueChange();
    CalculateKnobRect();
    InvalidateArea();
}

Qe_Bool CGUICircularSlider::TouchAt(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // All four pointer handlers arrive here. The raw angle may lie outside the arc until
    // UpdateValue clamps it.
    m_vAngle = GetAngle(vAbsX, vAbsY);
    UpdateValue();
    return true;
}

Qe_Bool CGUICircularSlider::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return TouchAt(vAbsX, vAbsY);
}

Qe_Bool CGUICircularSlider::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return TouchAt(vAbsX, vAbsY);
}

Qe_Bool CGUICircularSlider::DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return TouchAt(vAbsX, vAbsY);
}

Qe_Bool CGUICircularSlider::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return TouchAt(vAbsX, vAbsY);
}

Qe_Bool CGUICircularSlider::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The background image spans the whole control rectangle.
    rkGfx.BlitImgExt(m_eCSldBG, GetAbsRect(), true, 255);
    ImageResource_t eKnob = m_eCSldKnobNormal;
    // Knob image precedence: pressed first, then highlighted or focused, then grayed out;
    // otherwise the normal image is used.
    if (IsPressed())
    {
        eKnob = m_eCSldKnobPressed;
    }
    else if (IsHighlighted() || IsFocussed())
    {
        eKnob = m_eCSldKnobHighlighted;
    }
    else if (IsGrayedOut())
    {
        eKnob = m_eCSldKnobGrayedOut;
    }
    rkGfx.BlitImgExt(eKnob, GetAbsXPos() + m_kKnobRect.GetX1(), GetAbsYPos() + m_kKnobRect.GetY1(),
                     m_kKnobRect.GetWidth(), m_kKnobRect.GetHeight(), false, 255);
    return true;
}

void CGUICircularSlider::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // A stream that breaks off after this leaves the IDs at DUMMY_IMAGE, so nothing is freed twice.
    DeInit();
    // The same version is given as both bounds, so only this class version is read.
    ReadStreamingHeader(CIRCULAR_SLIDER_CLASS_VERSION, CIRCULAR_SLIDER_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    rkReader.DeleteCommentTag("GUICircularSlider");
    m_bSmoothControl = rkReader.ReadBool("SmoothControl");
    // The IDs are held in locals and stored in the members only after the closing tag has been
    // read.
    const ImageResource_t eBackground = rkReader.ReadImageID("ImageIDBackground");
    const ImageResource_t eNormal = rkReader.ReadImageID("ImageIDKnobNormal");
    const ImageResource_t eHighlighted = rkReader.ReadImageID("ImageIDKnobHighlighted");
    const ImageResource_t ePressed = rkReader.ReadImageID("ImageIDKnobPressed");
    const ImageResource_t eGrayedOut = rkReader.ReadImageID("ImageIDKnobGrayedOut");
    m_vRadius = rkReader.ReadFloat("CircleRadius");
    m_vStartAngle = rkReader.ReadFloat("StartAngle");
    m_vEndAngle = rkReader.ReadFloat("EndAngle");
    // An arc stored with its start above its end is made to run forward through 0, e.g. start 300
    // and end 60 become -60 to 60. Once written back, the start is no longer above the end, so a
    // second read does not shift it again.
    if (m_vStartAngle > m_vEndAngle)
    {
        m_vStartAngle -= 360.0f;
    }
    rkReader.DeleteCommentTag("/GUICircularSlider");
    m_eCSldBG = eBackground;
    m_eCSldKnobNormal = eNormal;
    m_eCSldKnobHighlighted = eHighlighted;
    m_eCSldKnobPressed = ePressed;
    m_eCSldKnobGrayedOut = eGrayedOut;
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const ImageResource_t aeImages[] = {eBackground, eNormal, eHighlighted, ePressed, eGrayedOut};
    for (const ImageResource_t eImage : aeImages)
    {
        rkResources.RequestImageResource(eImage);
    }
    // Here the knob size is the normal knob image's width, used without the SetKnobSize floor.
    m_vKnobSize = static_cast<Qe_Value>(CGUIComponentManager::GetInstance().GetGfxWrap().GetImgWidth(m_eCSldKnobNormal));
    UpdateAngle();
    CalculateKnobRect();
}

void CGUICircularSlider::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CIRCULARSLIDER, CIRCULAR_SLIDER_CLASS_VERSION);
    // Base fields are written without a class ID. The order below must match ReadFromStream tag
    // for tag.
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag("GUICircularSlider");
    rkWriter.WriteBool(m_bSmoothControl, "SmoothControl");
    rkWriter.WriteImageID(m_eCSldBG, "ImageIDBackground");
    rkWriter.WriteImageID(m_eCSldKnobNormal, "ImageIDKnobNormal");
    rkWriter.WriteImageID(m_eCSldKnobHighlighted, "ImageIDKnobHighlighted");
    rkWriter.WriteImageID(m_eCSldKnobPressed, "ImageIDKnobPressed");
    rkWriter.WriteImageID(m_eCSldKnobGrayedOut, "ImageIDKnobGrayedOut");
    rkWriter.WriteFloat(m_vRadius, "CircleRadius");
    rkWriter.WriteFloat(m_vStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_vEndAngle, "EndAngle");
    rkWriter.WriteCommentTag("/GUICircularSlider");
    WriteStreamingFooter(bWriteClassID);
}
