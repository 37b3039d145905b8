#include "controls/values/GUIKnob.h"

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
const Qe_Value cvDegToRad = 0.017453292f;
const Qe_Value cvPi = 3.1415927f;
const Qe_UInt cuiDefaultKnobColor = 0xFF888888;
const Qe_UInt cuiDefaultLineColor = 0xFFFF0000;

// Streamed angles are folded into the range of touch angles. An angle that one turn does not bring
// into that range is kept as it is: folded once it would be folded again when its export is read.
Qe_Value FoldStart(Qe_Value vAngle)
{
    return vAngle < -180.0f && vAngle >= -540.0f ? vAngle + 360.0f : vAngle;
}
Qe_Value FoldEnd(Qe_Value vAngle)
{
    return vAngle > 180.0f && vAngle <= 540.0f ? vAngle - 360.0f : vAngle;
}
} // namespace

CGUIKnob::CGUIKnob() : CGUIAbstractBar(), CGUIColorPropertyObserver()
{
    Init(0.0f, 360.0f, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM);
}

CGUIKnob::CGUIKnob(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const Qe_Value& vStartAngle, const Qe_Value& vEndAngle,
                   const Qe_Int& iValue, const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize,
                   const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init(vStartAngle, vEndAngle, iValue, iMinValue, iMaxValue, uiStepSize, eBase);
}

CGUIKnob::~CGUIKnob()
{
    DeInit();
}

void CGUIKnob::Init(const Qe_Value& vStartAngle, const Qe_Value& vEndAngle, const Qe_Int& iValue,
                    const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize,
                    const CGUIRange::Base_t& eBase)
{
    SetXMLTag("GUIKnob");
    m_vStartAngle = 0.0f;
    m_vEndAngle = 0.0f;
    m_vDrawAngle = 0.0f;
    m_vSmoothAngle = 0.0f;
    m_vLineStartX = m_vLineEndX = m_vLineStartY = m_vLineEndY = 0.0f;
    CGUIAbstractBar::SetRange(iMinValue, iMaxValue);
    SetBase(eBase);
    SetStepSize(uiStepSize);
    m_eDragOrientation = CGUICommonEnums::OR_HORIZONTAL;
    m_bAxisControl = false;
    m_bSmoothControl = false;
    m_eImageBG = DUMMY_IMAGE;
    m_eImageKnob = DUMMY_IMAGE;
    // The size is cleared before the standard images, which set it.
    m_iImageWidth = 0;
    m_iImageHeight = 0;
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
    m_vStartAngle = FoldStart(vStartAngle);
    m_vEndAngle = FoldEnd(vEndAngle);
    m_uiKnobColor = cuiDefaultKnobColor;
    m_vKnobRadius = 50.0f;
    m_uiLineColor = cuiDefaultLineColor;
    m_vLineWidth = 3.0f;
    m_vLineLength = 15.0f;
    SetValue(CGUIValue(iValue));
    AddColorProperty(INDEX_KNOBCOLOR, false, m_uiKnobColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, m_uiLineColor, DUMMY_PROPERTY);
}

void CGUIKnob::TakeKnobImageSize()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    m_iImageWidth = static_cast<Qe_Int>(rkGfx.GetImgWidth(m_eImageKnob));
    m_iImageHeight = static_cast<Qe_Int>(rkGfx.GetImgHeight(m_eImageKnob));
}

void CGUIKnob::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnob)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    DeInit();
    m_eImageBG = eBackground;
    m_eImageKnob = eKnob;
    rkResources.RequestImageResource(m_eImageBG);
    rkResources.RequestImageResource(m_eImageKnob);
    TakeKnobImageSize();
    InvalidateArea();
}

void CGUIKnob::SetStandardImages()
{
    SetImages(IMG_STDCTRL_KNOB_BG, IMG_STDCTRL_KNOB_HANDLE);
}

void CGUIKnob::DeInit()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.FreeImageResource(m_eImageBG);
    rkResources.FreeImageResource(m_eImageKnob);
    m_eImageBG = DUMMY_IMAGE;
    m_eImageKnob = DUMMY_IMAGE;
}

void CGUIKnob::SetKnobColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_KNOBCOLOR, uiColor);
    InvalidateArea();
}

void CGUIKnob::SetKnobColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_KNOBCOLOR, eProperty);
    InvalidateArea();
}

void CGUIKnob::SetLineColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_LINECOLOR, uiColor);
    InvalidateArea();
}

void CGUIKnob::SetLineColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_LINECOLOR, eProperty);
    InvalidateArea();
}

void CGUIKnob::SetKnobRadius(const Qe_Value& vRadius)
{
    if (!std::isfinite(vRadius))
    {
        return;
    }
    if (vRadius != m_vKnobRadius)
    {
        m_vKnobRadius = vRadius;
        CalculateLinePoints();
        InvalidateArea();
    }
}

void CGUIKnob::SetLineWidth(const Qe_Value& vWidth)
{
    if (!std::isfinite(vWidth))
    {
        return;
    }
    if (vWidth != m_vLineWidth)
    {
        m_vLineWidth = vWidth;
        InvalidateArea();
    }
}

void CGUIKnob::SetLineLength(const Qe_Value& vLength)
{
    if (!std::isfinite(vLength))
    {
        return;
    }
    if (vLength != m_vLineLength)
    {
        m_vLineLength = vLength;
        CalculateLinePoints();
        InvalidateArea();
    }
}

void CGUIKnob::SetStartAngle(const Qe_Value& vAngle)
{
    // An angle that is not a number (or infinite) has no place on the dial: it is refused.
    if (!std::isfinite(vAngle))
    {
        return;
    }
    m_vStartAngle = vAngle;
    UpdateValue();
}

void CGUIKnob::SetEndAngle(const Qe_Value& vAngle)
{
    if (!std::isfinite(vAngle))
    {
        return;
    }
    m_vEndAngle = vAngle;
    UpdateValue();
}

Qe_Value CGUIKnob::GetValueAngle() const
{
    const Qe_Int64 iSpan = static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    if (iSpan == 0)
    {
        return 0.0f;
    }
    const double dOffset = static_cast<double>(static_cast<Qe_Int64>(m_kRange.GetValue()) - m_kRange.GetMinValue());
    const double dTurn = dOffset * (static_cast<double>(m_vEndAngle) - m_vStartAngle) / static_cast<double>(iSpan);
    return static_cast<Qe_Value>(m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_vEndAngle - dTurn
                                                                                   : m_vStartAngle + dTurn);
}

void CGUIKnob::TurnToValue()
{
    m_vSmoothAngle = GetValueAngle();
    m_vDrawAngle = m_vSmoothAngle;
    CalculateLinePoints();
    InvalidateArea();
}

Qe_Bool CGUIKnob::SetValue(const CGUIValue& kValue)
{
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    TurnToValue();
    return true;
}

void CGUIKnob::SetRange(const Qe_Int& iMinValue, const Qe_Int& iMaxValue)
{
    CGUIAbstractBar::SetRange(iMinValue, iMaxValue);
    TurnToValue();
}

Qe_Value CGUIKnob::GetAngle(const Qe_Value& vAbsX, const Qe_Value& vAbsY) const
{
    const Qe_Value vDX = vAbsX - GetCurrentAbsXPos() - GetWidth() * 0.5f;
    const Qe_Value vDY = vAbsY - GetCurrentAbsYPos() - GetHeight() * 0.5f;
    Qe_Value vAngle = std::atan2(vDY, vDX) * 180.0f / cvPi + 90.0f;
    if (vAngle >= 180.0f)
    {
        vAngle -= 360.0f;
    }
    return vAngle;
}

Qe_Int CGUIKnob::GetSliderValue(const Qe_Value& vAngle) const
{
    const Qe_Int64 iSpan = static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    if (iSpan == 0)
    {
        return 0;
    }
    const double dArc = static_cast<double>(m_vEndAngle) - m_vStartAngle;
    // Equal angles have no arc to divide by: every angle is the start angle. The angle of a value,
    // computed in single precision, may lie a hair before it; a ten-thousandth of a degree more keeps
    // it at that value (otherwise re-reading the angle of a value could step it down).
    Qe_Int64 iT = 0;
    if (dArc != 0.0)
    {
        const double dTolerance = 1e-4 * static_cast<double>(iSpan) / std::fabs(dArc);
        const double dT = static_cast<double>(iSpan) * (vAngle - m_vStartAngle) / dArc;
        // A tiny arc makes huge steps: beyond the span every step gives the same end of the range, so
        // the steps are cut to it before they become an integer (not a number counts as the start).
        const double dSpan = static_cast<double>(iSpan < 0 ? -iSpan : iSpan);
        double dSteps = dT + (dT >= 0.0 ? dTolerance : -dTolerance);
        dSteps = dSteps > dSpan ? dSpan : (dSteps < -dSpan ? -dSpan : dSteps);
        iT = dSteps == dSteps ? static_cast<Qe_Int64>(dSteps) : 0;
    }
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

void CGUIKnob::AdjustDrawAngle()
{
    m_vDrawAngle = m_bSmoothControl ? m_vSmoothAngle : GetValueAngle();
    if (m_vDrawAngle < m_vStartAngle)
    {
        m_vDrawAngle = m_vStartAngle;
    }
    if (m_vDrawAngle > m_vEndAngle)
    {
        m_vDrawAngle = m_vEndAngle;
    }
    CalculateLinePoints();
    InvalidateArea();
}

void CGUIKnob::CalculateLinePoints()
{
    const Qe_Value vAngle = (m_vDrawAngle + 90.0f) * cvDegToRad;
    const Qe_Value vCos = std::cos(vAngle);
    const Qe_Value vSin = std::sin(vAngle);
    m_vLineStartX = m_vKnobRadius * vCos;
    m_vLineStartY = m_vKnobRadius * vSin;
    m_vLineEndX = (m_vKnobRadius - m_vLineLength) * vCos;
    m_vLineEndY = (m_vKnobRadius - m_vLineLength) * vSin;
}

void CGUIKnob::UpdateValue()
{
    if (m_vSmoothAngle < m_vStartAngle)
    {
        m_vSmoothAngle = m_vStartAngle;
    }
    if (m_vSmoothAngle > m_vEndAngle)
    {
        m_vSmoothAngle = m_vEndAngle;
    }
    m_kRange.SetValue(GetSliderValue(m_vSmoothAngle));
    CheckForValueChange();
    AdjustDrawAngle();
    InvalidateArea();
}

Qe_Bool CGUIKnob::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                         const Qe_Value& vAbsY)
{
    if (m_bAxisControl)
    {
        // One degree per pixel; dragging up turns clockwise.
        m_vSmoothAngle += m_eDragOrientation == CGUICommonEnums::OR_HORIZONTAL ? vDeltaX : -vDeltaY;
    }
    else
    {
        m_vSmoothAngle = GetAngle(vAbsX, vAbsY);
    }
    UpdateValue();
    return true;
}

Qe_Bool CGUIKnob::DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    if (!m_bAxisControl)
    {
        m_vSmoothAngle = GetAngle(vAbsX, vAbsY);
    }
    UpdateValue();
    return true;
}

Qe_Bool CGUIKnob::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vX = GetAbsXPos();
    const Qe_Value vY = GetAbsYPos();
    rkGfx.BlitImgExt(m_eImageBG, vX, vY, GetWidth(), GetHeight(), true, 255);
    if (m_eImageKnob != DUMMY_IMAGE)
    {
        // The wrapper turns clockwise for positive angles, as the knob counts them.
        rkGfx.BlitImgExt(m_eImageKnob, 0, 0, static_cast<Qe_UInt>(m_iImageWidth), static_cast<Qe_UInt>(m_iImageHeight),
                         vX, vY, GetWidth(), GetHeight(), 255, m_vDrawAngle, 0.5f, 0.5f);
        return true;
    }
    const Qe_Value vCenterX = GetAbsXPosCenter();
    const Qe_Value vCenterY = GetAbsYPosCenter();
    rkGfx.SetForegroundColor(GetColorValue(INDEX_KNOBCOLOR));
    rkGfx.Ellipse(CGUIRect(vCenterX - m_vKnobRadius, vCenterY - m_vKnobRadius, vCenterX + m_vKnobRadius,
                           vCenterY + m_vKnobRadius),
                  true);
    rkGfx.SetLineWidth(m_vLineWidth);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_LINECOLOR));
    rkGfx.Line(CGUIRect(vCenterX - m_vLineStartX, vCenterY - m_vLineStartY, vCenterX - m_vLineEndX,
                        vCenterY - m_vLineEndY));
    return true;
}

void CGUIKnob::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    DeInit();
    const Qe_UInt uiVersion = ReadStreamingHeader(KNOB_CLASS_VERSION, KNOB_MIN_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    rkReader.DeleteCommentTag("GUIKnob");
    m_bAxisControl = rkReader.ReadBool("AxisControl");
    m_eDragOrientation = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadInt("Orientation"));
    m_bSmoothControl = rkReader.ReadBool("SmoothControl");
    const ImageResource_t eBackground = rkReader.ReadImageID("ImageIDBackground");
    ImageResource_t eKnob = DUMMY_IMAGE;
    if (uiVersion == 1)
    {
        rkReader.ReadImageID("ImageIDKnobNormal");
        rkReader.ReadImageID("ImageIDKnobHighlighted");
        rkReader.ReadImageID("ImageIDKnobPressed");
        rkReader.ReadImageID("ImageIDKnobGrayedOut");
    }
    else
    {
        eKnob = rkReader.ReadImageID("ImageIDKnob");
        SetColorProperty(INDEX_KNOBCOLOR, rkReader.ReadHex("KnobColor"));
        m_vKnobRadius = rkReader.ReadFloat("KnobRadius");
        SetColorProperty(INDEX_LINECOLOR, rkReader.ReadHex("LineColor"));
        m_vLineWidth = rkReader.ReadFloat("LineWidth");
        m_vLineLength = rkReader.ReadFloat("LineLength");
    }
    m_vStartAngle = FoldStart(rkReader.ReadFloat("StartAngle"));
    m_vEndAngle = FoldEnd(rkReader.ReadFloat("EndAngle"));
    rkReader.DeleteCommentTag("/GUIKnob");
    m_eImageBG = eBackground;
    m_eImageKnob = eKnob;
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RequestImageResource(m_eImageBG);
    rkResources.RequestImageResource(m_eImageKnob);
    TakeKnobImageSize();
    SetValue(CGUIValue(m_kRange.GetValue()));
    // The value read is taken from the angle it turns the knob to, unless the arc is below a millionth
    // of a degree: the text form writes angles with six decimals, so such an arc may read back as none
    // (or as another tiny arc), and the value would not read back the same after the dialog was written.
    if (std::fabs(static_cast<double>(m_vEndAngle) - m_vStartAngle) >= 1e-6)
    {
        // The angle is single precision: over a span beyond its precision the value it gives back may
        // fall a step off the value read, whose angle it is. Then the value read stays.
        const Qe_Int iRead = m_kRange.GetValue();
        const Qe_Value vReadAngle = m_vSmoothAngle;
        UpdateValue();
        if (m_kRange.GetValue() != iRead && m_vSmoothAngle == vReadAngle)
        {
            SetValue(CGUIValue(iRead));
        }
    }
    AdjustDrawAngle();
}

void CGUIKnob::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_KNOB, KNOB_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIKnob");
    rkWriter.WriteBool(m_bAxisControl, "AxisControl");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eDragOrientation), "Orientation");
    rkWriter.WriteBool(m_bSmoothControl, "SmoothControl");
    rkWriter.WriteImageID(m_eImageBG, "ImageIDBackground");
    rkWriter.WriteImageID(m_eImageKnob, "ImageIDKnob");
    rkWriter.WriteHex(GetColorValue(INDEX_KNOBCOLOR), "KnobColor");
    rkWriter.WriteFloat(m_vKnobRadius, "KnobRadius");
    rkWriter.WriteHex(GetColorValue(INDEX_LINECOLOR), "LineColor");
    rkWriter.WriteFloat(m_vLineWidth, "LineWidth");
    rkWriter.WriteFloat(m_vLineLength, "LineLength");
    rkWriter.WriteFloat(m_vStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_vEndAngle, "EndAngle");
    rkWriter.WriteCommentTag("/GUIKnob");
    WriteStreamingFooter(bWriteClassID);
}
