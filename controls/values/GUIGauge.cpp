/*
 * Draws and drives the gauge. Init takes the dial image request, registers the needle and shadow
 * colour slots and places the needle for the range minimum. A value change goes through
 * OnValueChange to UpdateNeedleAngle, which maps the value's place in the range to an angle.
 * CalculateEndpoint then caches the tip offset that DrawNeedle and GetNeedleBox share.
 * SmartInvalidation runs before and after the angle update, so only the old and new needle boxes
 * are redrawn. Streaming reads each older version by its own field order, then reapplies the timer
 * registration and the images once all fields are read.
 */
#include "controls/values/GUIGauge.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

#include <algorithm>
#include <cmath>

namespace
{
// The degrees-to-radians factor (pi/180) used before every cos and sin call on a needle angle.
const Qe_Value cvDegToRad = 0.017453292f;
const Qe_UInt cuiDefaultNeedleColor = 0xFFFF0000;
const Qe_UInt cuiDefaultShadowColor = 0x88222222;
// Radius of the filled hub that DrawNeedle paints at the centre of a line needle.
const Qe_Value cvHubRadius = 5.0f;
} // namespace

CGUIGauge::CGUIGauge() : CGUIAbstractBar(), CGUIColorPropertyObserver()
{
    // Default gauge: range 0..100, needle sweeping from 0 (left) to 180 degrees (right), no dial
    // image.
    Init(0, 100, 0.0f, 180.0f, DUMMY_IMAGE);
}

CGUIGauge::CGUIGauge(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const Qe_Int& iMinValue, const Qe_Int& iMaxValue,
                     const Qe_Value& vMinAngle, const Qe_Value& vMaxAngle, const ImageResource_t& eGaugeImage,
                     const ImageResource_t& eNeedleImage, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    // Init leaves the needle image as DUMMY_IMAGE, so SetNeedleImage sees a change and requests
    // the given image; a DUMMY_IMAGE argument changes nothing.
    Init(iMinValue, iMaxValue, vMinAngle, vMaxAngle, eGaugeImage);
    SetNeedleImage(eNeedleImage);
}

CGUIGauge::CGUIGauge(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const Qe_Int& iMinValue, const Qe_Int& iMaxValue,
                     const Qe_Value& vMinAngle, const Qe_Value& vMaxAngle, const ImageResource_t& eGaugeImage,
                     const Qe_Value& vNeedleLength, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init(iMinValue, iMaxValue, vMinAngle, vMaxAngle, eGaugeImage);
    // The length is set directly rather than through SetNeedleLength, so the control is not
    // shifted; the tip is recomputed for the angle Init already set.
    m_vNeedleLength = vNeedleLength;
    CalculateEndpoint();
}

CGUIGauge::~CGUIGauge()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.FreeImageResource(m_eGaugeImage);
    rkResources.FreeImageResource(m_eNeedleImage);
}

void CGUIGauge::Init(const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_Value& vMinAngle,
                     const Qe_Value& vMaxAngle, const ImageResource_t& eGaugeImage)
{
    SetXMLTag("GUIGauge");
    m_eNeedleImage = DUMMY_IMAGE;
    m_eGaugeImage = eGaugeImage;
    CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(m_eGaugeImage);
    m_vNeedleLength = 50.0f;
    m_vNeedleWidth = 3.0f;
    m_vEndX = 0.0f;
    m_vEndY = 0.0f;
    // The two colour slots that DrawNeedle and the streaming code address by index.
    AddColorProperty(INDEX_COLOR_NEEDLE, false, cuiDefaultNeedleColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_SHADOW, false, cuiDefaultShadowColor, DUMMY_PROPERTY);
    // Simulation starts off without a timer registration; SetSimulate(true) adds one.
    m_bSimulate = false;
    m_vMinAngle = vMinAngle;
    m_vMaxAngle = vMaxAngle;
    // The needle has a defined angle before the range and value exist; UpdateNeedleAngle below
    // recomputes it from the value.
    m_vAngle = vMinAngle;
    CGUIAbstractBar::SetRange(iMinValue, iMaxValue);
    SetValue(CGUIValue(iMinValue));
    UpdateNeedleAngle();
}

void CGUIGauge::SetMinAngle(const Qe_Value& vAngle)
{
    if (!std::isfinite(vAngle))
    {
        return;
    }
    if (vAngle != m_vMinAngle)
    {
        m_vMinAngle = vAngle;
        UpdateNeedleAngle();
        InvalidateArea();
    }
}

void CGUIGauge::SetMaxAngle(const Qe_Value& vAngle)
{
    if (!std::isfinite(vAngle))
    {
        return;
    }
    if (vAngle != m_vMaxAngle)
    {
        m_vMaxAngle = vAngle;
        UpdateNeedleAngle();
        InvalidateArea();
    }
}

void CGUIGauge::SetNeedleLength(const Qe_Value& vLength)
{
    if (!std::isfinite(vLength))
    {
        return;
    }
    // Example: growing the length from 50 to 60 gives a growth of 10 and moves the control from
    // (100, 100) to (90, 90); a shorter needle moves it down and right. Width and height stay the
    // same.
    const Qe_Value vGrowth = vLength - m_vNeedleLength;
    SetRelXPos(GetRelXPos() - vGrowth);
    SetRelYPos(GetRelYPos() - vGrowth);
    m_vNeedleLength = vLength;
    CalculateEndpoint();
}

void CGUIGauge::SetGaugeImage(const ImageResource_t& eImage)
{
    if (eImage != m_eGaugeImage)
    {
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        // The old request is freed before the new one is taken, and an equal ID does nothing, so
        // the gauge keeps exactly one request per image.
        rkResources.FreeImageResource(m_eGaugeImage);
        m_eGaugeImage = eImage;
        rkResources.RequestImageResource(m_eGaugeImage);
    }
}

void CGUIGauge::SetNeedleImage(const ImageResource_t& eImage)
{
    if (eImage != m_eNeedleImage)
    {
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        rkResources.FreeImageResource(m_eNeedleImage);
        m_eNeedleImage = eImage;
        rkResources.RequestImageResource(m_eNeedleImage);
    }
}

void CGUIGauge::SetSimulate(const Qe_Bool& bSimulate)
{
    // An unchanged flag returns at once, so the timer never gets a second registration, nor a
    // removal of one the gauge does not hold.
    if (bSimulate == m_bSimulate)
    {
        return;
    }
    m_bSimulate = bSimulate;
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    if (bSimulate)
    {
        rkTimer.AddAnimationCallback(SIMULATION_INTERVAL, this);
    }
    else
    {
        rkTimer.RemoveAnimationCallback(this);
    }
}

Qe_UInt CGUIGauge::SimulationStartTime(const Qe_UInt& uiNow)
{
    // Initialised once, at the first use, even when two threads were to reach it together.
    static const Qe_UInt suiTime = uiNow;
    return suiTime;
}

void CGUIGauge::DoAnimate(const Qe_Value& vTimes)
{
    // Without simulation, the timer step belongs to the base bar's own value animation.
    if (!m_bSimulate)
    {
        CGUIAbstractBar::DoAnimate(vTimes);
        return;
    }
    const Qe_UInt uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    // Unsigned subtraction, so a timer that wraps past zero still gives the elapsed milliseconds
    // modulo 2^32.
    const Qe_UInt uiElapsed = uiNow - SimulationStartTime(uiNow);
    // The cosine has a period of about 31.4 s, and fabs halves it. Example, range 0..100 (span
    // 101): at 0 ms the swing is 101 and is clamped to 100; at about 7854 ms cos is near 0 and the
    // value is 0.
    const double dT = static_cast<double>(static_cast<Qe_Float>(uiElapsed) / 5000.0f);
    // 64-bit and double arithmetic keep a span from the lowest to the highest Qe_Int from
    // overflowing. The +1 lets truncation still reach the top value.
    const double dSpan = static_cast<double>(static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue()) + 1.0;
    const Qe_Int64 iSwing = static_cast<Qe_Int64>(std::fabs(dSpan * std::cos(dT)));
    Qe_Int64 iValue = m_kRange.GetMinValue() + iSwing;
    // The range clamps the swing's top (minimum + span + 1) to the maximum.
    if (iValue > m_kRange.GetMaxValue())
    {
        iValue = m_kRange.GetMaxValue();
    }
    // The swing is never negative, so iValue lies between the minimum and the maximum here and
    // fits a Qe_Int.
    SetValue(CGUIValue(static_cast<Qe_Int>(iValue)));
}

Qe_Bool CGUIGauge::OnValueChange()
{
    // The first call invalidates the box at the old angle and the second the box at the new angle;
    // with only the second, the old needle would stay on screen.
    SmartInvalidation();
    UpdateNeedleAngle();
    SmartInvalidation();
    return true;
}

void CGUIGauge::UpdateNeedleAngle()
{
    const Qe_Int64 iSpan = static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    // An empty range keeps the previous angle instead of dividing by zero.
    if (iSpan == 0)
    {
        return;
    }
    const Qe_Value vLevel = static_cast<Qe_Value>(static_cast<Qe_Int64>(m_kRange.GetValue()) - m_kRange.GetMinValue()) /
                            static_cast<Qe_Value>(iSpan);
    // Example: range 0..100, value 25, angles 0 to 180: level 0.25, turn 45, so the angle is 45,
    // or 135 with BASE_AT_MAXIMUM.
    const Qe_Value vTurn = (m_vMaxAngle - m_vMinAngle) * vLevel;
    m_vAngle = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_vMaxAngle - vTurn : m_vMinAngle + vTurn;
    CalculateEndpoint();
}

void CGUIGauge::CalculateEndpoint()
{
    const Qe_Value vAngle = m_vAngle * cvDegToRad;
    // Draw code subtracts these offsets from the centre. At 0 degrees the end is (L, 0), so the
    // tip lies L to the left; at 90 degrees it is (0, L), so the tip lies L above.
    m_vEndX = m_vNeedleLength * std::cos(vAngle);
    m_vEndY = m_vNeedleLength * std::sin(vAngle);
}

CGUIRect CGUIGauge::GetNeedleBox() const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vCenterX = GetAbsXPosCenter();
    const Qe_Value vCenterY = GetAbsYPosCenter();
    CGUIRect kBox;
    if (m_eNeedleImage != DUMMY_IMAGE)
    {
        const Qe_Value vWidth = static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eNeedleImage));
        const Qe_Value vHeight = static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eNeedleImage));
        // This is the bounding box of the image turned about its centre. Example: a 40x10 image at
        // 90 degrees gives half sizes of 5 across and 20 down.
        const Qe_Value vCos = std::fabs(std::cos(m_vAngle * cvDegToRad));
        const Qe_Value vSin = std::fabs(std::sin(m_vAngle * cvDegToRad));
        const Qe_Value vHalfWidth = (vWidth * vCos + vHeight * vSin) * 0.5f;
        const Qe_Value vHalfHeight = (vWidth * vSin + vHeight * vCos) * 0.5f;
        kBox.Assign(vCenterX - vHalfWidth, vCenterY - vHalfHeight, vCenterX + vHalfWidth, vCenterY + vHalfHeight);
    }
    else
    {
        const Qe_Value vTipX = vCenterX - m_vEndX;
        const Qe_Value vTipY = vCenterY - m_vEndY;
        // The line's width reaches out on every side, its shadow one width further down and right.
        const Qe_Value vX1 = std::min(vTipX, vCenterX) - m_vNeedleWidth;
        const Qe_Value vY1 = std::min(vTipY, vCenterY) - m_vNeedleWidth;
        const Qe_Value vX2 = std::max(vTipX, vCenterX) + 2.0f * m_vNeedleWidth;
        const Qe_Value vY2 = std::max(vTipY, vCenterY) + 2.0f * m_vNeedleWidth;
        kBox.Assign(std::min(vX1, vX2), std::min(vY1, vY2), std::max(vX1, vX2), std::max(vY1, vY2));
    }
    // Clipping keeps the invalidated box inside the control.
    kBox.InterSect(GetAbsRect());
    return kBox;
}

void CGUIGauge::SmartInvalidation()
{
    if (IsInvisible())
    {
        return;
    }
    CGUIRect kBox = GetNeedleBox();
    if (!CalculateInvalidatedRect(kBox))
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(kBox);
    }
}

Qe_Bool CGUIGauge::DoDraw()
{
    // The dial is drawn first so that the needle lies on top of it.
    DrawGauge();
    DrawNeedle();
    return true;
}

void CGUIGauge::DrawGauge()
{
    if (m_eGaugeImage != DUMMY_IMAGE)
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExt(m_eGaugeImage, GetAbsRect(), true, 255);
    }
}

void CGUIGauge::DrawNeedle()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (m_eNeedleImage != DUMMY_IMAGE)
    {
        const Qe_UInt uiWidth = rkGfx.GetImgWidth(m_eNeedleImage);
        const Qe_UInt uiHeight = rkGfx.GetImgHeight(m_eNeedleImage);
        const Qe_Value vWidth = static_cast<Qe_Value>(uiWidth);
        const Qe_Value vHeight = static_cast<Qe_Value>(uiHeight);
        // The wrapper turns clockwise for positive angles, the needle's own sense: an image pointing to
        // 9 o'clock points up at 90 degrees.
        rkGfx.BlitImgExt(m_eNeedleImage, 0, 0, uiWidth, uiHeight, GetAbsXPos() + (GetWidth() - vWidth) * 0.5f,
                         GetAbsYPos() + (GetHeight() - vHeight) * 0.5f, vWidth, vHeight, 255, m_vAngle, 0.5f, 0.5f);
        return;
    }
    const Qe_Value vCenterX = GetAbsXPosCenter();
    const Qe_Value vCenterY = GetAbsYPosCenter();
    const Qe_Value vTipX = vCenterX - m_vEndX;
    const Qe_Value vTipY = vCenterY - m_vEndY;
    const Qe_Value vWidth = m_vNeedleWidth;
    // The shadow is drawn first, one width lower, then the fixed light hub over its base, then the
    // needle over both.
    rkGfx.SetForegroundColor(GetColorValue(INDEX_COLOR_SHADOW));
    rkGfx.SetLineWidth(vWidth);
    rkGfx.Line(CGUIRect(vCenterX, vCenterY + vWidth, vTipX, vTipY + vWidth));
    rkGfx.SetForegroundColor(238, 238, 238, 254);
    rkGfx.Ellipse(CGUIRect(vCenterX - cvHubRadius, vCenterY - cvHubRadius, vCenterX + cvHubRadius,
                           vCenterY + cvHubRadius),
                  true);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_COLOR_NEEDLE));
    rkGfx.SetLineWidth(vWidth);
    rkGfx.Line(CGUIRect(vCenterX, vCenterY, vTipX, vTipY));
}

void CGUIGauge::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The registration is dropped before reading, and is added again at the end only if the
    // stream's flag is set, so reading never leaves two.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    const Qe_UInt uiVersion = ReadStreamingHeader(GAUGE_CLASS_VERSION, 0);
    // From version 2 the base bar's fields come before the gauge's; versions 0 and 1 store them
    // after the gauge's fields (see the else branch below).
    if (uiVersion >= 2)
    {
        CGUIAbstractBar::ReadFromStream();
        rkReader.DeleteCommentTag("GUIGauge");
    }
    m_vMinAngle = rkReader.ReadFloat("MinAngle");
    m_vMaxAngle = rkReader.ReadFloat("MaxAngle");
    const ImageResource_t eGaugeImage = rkReader.ReadImageID("GaugeImageID");
    const ImageResource_t eNeedleImage = rkReader.ReadImageID("NeedleImageID");
    if (uiVersion >= 4)
    {
        // Version 4 reads colours through ReadColor and older versions read hex values. Before
        // version 3 there is no shadow colour, so it keeps its current value.
        SetColorProperty(INDEX_COLOR_NEEDLE, rkReader.ReadColor("NeedleColor"));
        SetColorProperty(INDEX_COLOR_SHADOW, rkReader.ReadColor("ShadowColor"));
    }
    else
    {
        SetColorProperty(INDEX_COLOR_NEEDLE, rkReader.ReadHex("NeedleColor"));
        if (uiVersion == 3)
        {
            SetColorProperty(INDEX_COLOR_SHADOW, rkReader.ReadHex("ShadowColor"));
        }
    }
    m_vNeedleLength = rkReader.ReadFloat("NeedleLength");
    // Before version 3 there is no width field, so the width keeps its current value.
    if (uiVersion >= 3)
    {
        m_vNeedleWidth = rkReader.ReadFloat("NeedleWidth");
    }
    const Qe_Bool bSimulate = rkReader.ReadBool("Simulate");
    if (uiVersion >= 2)
    {
        rkReader.DeleteCommentTag("/GUIGauge");
    }
    else
    {
        CGUIAbstractBar::ReadFromStream();
    }
    // The flag is set directly rather than through SetSimulate, whose early return on an equal
    // flag would skip the registration just removed.
    m_bSimulate = bSimulate;
    if (bSimulate)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(SIMULATION_INTERVAL, this);
    }
    // This runs after the base bar has read its range and value, so the angle matches what was
    // read.
    UpdateNeedleAngle();
    // The images were read into locals and are applied through the setters, which free the old
    // requests and take one request on each new image.
    SetGaugeImage(eGaugeImage);
    SetNeedleImage(eNeedleImage);
}

void CGUIGauge::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_GAUGE, GAUGE_CLASS_VERSION);
    // Only the current layout is written: the base bar first, then the gauge fields with both
    // colours, matching the version 2 and later branches of ReadFromStream.
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIGauge");
    rkWriter.WriteFloat(m_vMinAngle, "MinAngle");
    rkWriter.WriteFloat(m_vMaxAngle, "MaxAngle");
    rkWriter.WriteImageID(m_eGaugeImage, "GaugeImageID");
    rkWriter.WriteImageID(m_eNeedleImage, "NeedleImageID");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_NEEDLE), "NeedleColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SHADOW), "ShadowColor");
    rkWriter.WriteFloat(m_vNeedleLength, "NeedleLength");
    rkWriter.WriteFloat(m_vNeedleWidth, "NeedleWidth");
    rkWriter.WriteBool(m_bSimulate, "Simulate");
    rkWriter.WriteCommentTag("/GUIGauge");
    WriteStreamingFooter(bWriteClassID);
}
