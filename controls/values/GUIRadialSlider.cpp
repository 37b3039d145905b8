/*
 * Turns the radial bar into a touch slider: a click, press or drag point becomes an angle around
 * the control's centre, counted from the end angle, and that angle becomes the range's level.
 * While drawing, the knob image is blitted at the far end of the filled arc. Each value change
 * through SetValue also moves a handle rectangle, except while CalculateValues sets the level
 * itself. The slider holds one request on its knob image, released in DeInit, on every knob change
 * and before a stream read.
 */
#include "controls/values/GUIRadialSlider.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{
// Degrees to radians (pi/180), used to place the knob.
const Qe_Value cvDegToRad = 0.017453292f;
const Qe_Value cvPi = 3.1415927f;
} // namespace

CGUIRadialSlider::CGUIRadialSlider() : CGUIRadialBar()
{
    Init();
}

CGUIRadialSlider::CGUIRadialSlider(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                   const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIRadialSlider::CGUIRadialSlider(const CGUIRadialSlider& kOther) : CGUIRadialBar(kOther)
{
    // The base copy does not set the slider's fields, so they get defaults first; the knob starts
    // as DUMMY_IMAGE so that the free inside SetKnobImage acts on that rather than on an unset
    // value.
    m_eImageKnob = DUMMY_IMAGE;
    SetFocussable(false);
    SetXMLTag("GUIRadialSlider");
    m_bDoubleEnded = false;
    m_vKnobWidth = 0.0f;
    m_vKnobHeight = 0.0f;
    m_bSelfUpdate = false;
    m_eMovingHandle = MP_NONE;
    m_vCurrentAngle = 0.0f;
    m_vCurrentAngle2 = 0.0f;
    m_vCurrentDrawAngle = 0.0f;
    m_vCurrentDrawAngle2 = 0.0f;
    CopySliderAttributes(kOther);
}

CGUIRadialSlider& CGUIRadialSlider::operator=(const CGUIRadialSlider& kOther)
{
    if (this != &kOther)
    {
        CGUIRadialBar::operator=(kOther);
        CopySliderAttributes(kOther);
    }
    return *this;
}

CGUIRadialSlider::~CGUIRadialSlider()
{
    // Releases the knob image request this object holds.
    DeInit();
}

void CGUIRadialSlider::Init()
{
    m_eImageKnob = DUMMY_IMAGE;
    m_bDoubleEnded = false;
    m_vKnobWidth = 0.0f;
    m_vKnobHeight = 0.0f;
    m_kHandle1 = CGUIRect();
    m_kHandle2 = CGUIRect();
    m_bSelfUpdate = false;
    m_eMovingHandle = MP_NONE;
    m_vCurrentAngle = 0.0f;
    m_vCurrentAngle2 = 0.0f;
    m_vCurrentDrawAngle = 0.0f;
    m_vCurrentDrawAngle2 = 0.0f;
    SetFocussable(false);
    CGUIAbstractBar::SetRange(0, 100);
    // This goes through the slider's own SetValue, so the handle is placed for value 0.
    SetValue(CGUIValue(static_cast<Qe_Int>(0)));
    SetXMLTag("GUIRadialSlider");
}

// The copy makes its own request on the knob image.
void CGUIRadialSlider::CopySliderAttributes(const CGUIRadialSlider& kOther)
{
    SetKnobImage(kOther.m_eImageKnob);
    m_bDoubleEnded = kOther.m_bDoubleEnded;
    m_vKnobWidth = kOther.m_vKnobWidth;
    m_vKnobHeight = kOther.m_vKnobHeight;
    m_kHandle1 = kOther.m_kHandle1;
    m_kHandle2 = kOther.m_kHandle2;
    m_vCurrentAngle = kOther.m_vCurrentAngle;
    m_vCurrentAngle2 = kOther.m_vCurrentAngle2;
    m_vCurrentDrawAngle = kOther.m_vCurrentDrawAngle;
    m_vCurrentDrawAngle2 = kOther.m_vCurrentDrawAngle2;
}

Qe_Bool CGUIRadialSlider::SetValue(const CGUIValue& kValue)
{
    // The range takes the value as an integer, then CheckForValueChange runs and CalculateHandle
    // moves the handle; the result is always true.
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    CalculateHandle();
    return true;
}

void CGUIRadialSlider::SetWidth(const Qe_Value& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    CalculateHandle();
}

void CGUIRadialSlider::SetHeight(const Qe_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    CalculateHandle();
}

void CGUIRadialSlider::SetKnobImage(const ImageResource_t& eImage)
{
    // For the same image nothing is done, so the request is not dropped and taken again.
    if (eImage == m_eImageKnob)
    {
        return;
    }
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // The old request is freed before the new one is taken, then the knob size is read for the new
    // image.
    rkResources.FreeImageResource(m_eImageKnob);
    m_eImageKnob = eImage;
    rkResources.RequestImageResource(m_eImageKnob);
    CalculateImageSizes();
}

void CGUIRadialSlider::DeInit()
{
    CGUIComponentManager::GetInstance().GetResourceManager().FreeImageResource(m_eImageKnob);
    m_eImageKnob = DUMMY_IMAGE;
}

void CGUIRadialSlider::CalculateImageSizes()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    m_vKnobWidth = static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eImageKnob));
    m_vKnobHeight = static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eImageKnob));
    // The handles keep their top-left corners and take the knob's size.
    m_kHandle1.Assign(m_kHandle1.GetTopLeft(), m_vKnobWidth, m_vKnobHeight);
    m_kHandle2.Assign(m_kHandle2.GetTopLeft(), m_vKnobWidth, m_vKnobHeight);
    InvalidateArea();
}

// The handle rectangle follows the value along a straight track across the control; nothing draws or
// hit-tests with it.
void CGUIRadialSlider::CalculateHandle()
{
    // The flag is set only while CalculateValues sets the level, so a level coming from a touch
    // leaves the handle where it is.
    if (m_bSelfUpdate)
    {
        return;
    }
    // Example: width 200, knob 20 and level 0.5 put the handle's left edge at 90; vertically the
    // handle is centred.
    const Qe_Value vTrack = GetWidth() - m_vKnobWidth;
    m_kHandle1.MoveTo(vTrack * m_kRange.GetLevel(), (GetHeight() - m_vKnobHeight) * 0.5f);
    InvalidateArea();
}

Qe_Value CGUIRadialSlider::GetAngle(const Qe_Value& vAbsX, const Qe_Value& vAbsY) const
{
    // Offsets from the centre, with y flipped so that points above the centre give a positive dy,
    // matching angles counted counter-clockwise.
    const Qe_Value vDX = vAbsX - GetCurrentAbsXPos() - GetWidth() * 0.5f;
    const Qe_Value vDY = GetHeight() * 0.5f - (vAbsY - GetCurrentAbsYPos());
    // Example: with end angle 0, a touch straight above the centre gives 90; a touch below gives
    // -90, which the wrap turns into 270.
    Qe_Value vAngle = std::atan2(vDY, vDX) * 180.0f / cvPi - m_vEndAngle;
    // Wrapped to 0..360 whatever the end angle.
    vAngle = std::fmod(vAngle, 360.0f);
    if (vAngle < 0.0f)
    {
        vAngle += 360.0f;
    }
    return vAngle;
}

void CGUIRadialSlider::CalculateValues()
{
    // Example: a total of 180 leaves a 180-degree gap whose middle is 270, so a touch at 300 snaps
    // to 0 and one at 200 snaps to 180.
    if (m_vCurrentAngle > m_vTotalAngle)
    {
        // In the gap of the arc the nearer end wins.
        m_vCurrentAngle = m_vCurrentAngle > m_vTotalAngle + (360.0f - m_vTotalAngle) * 0.5f ? 0.0f : m_vTotalAngle;
    }
    // An arc without extent has its start at every angle.
    Qe_Value vLevel = m_vTotalAngle != 0.0f ? m_vCurrentAngle / m_vTotalAngle : 1.0f;
    // Example: angle 45 of a total of 180 gives 0.25; with the base at minimum this becomes 0.75,
    // as the filled part then grows from the start angle.
    if (m_kRange.GetBase() == CGUIRange::BASE_AT_MINIMUM)
    {
        vLevel = 1.0f - vLevel;
    }
    // The flag makes CalculateHandle return early for any call reached through SetLevel.
    m_bSelfUpdate = true;
    SetLevel(vLevel);
    m_bSelfUpdate = false;
}

Qe_Bool CGUIRadialSlider::TouchAt(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    m_vCurrentAngle = GetAngle(vAbsX, vAbsY);
    CalculateValues();
    InvalidateArea();
    return true;
}

Qe_Bool CGUIRadialSlider::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return TouchAt(vAbsX, vAbsY);
}

Qe_Bool CGUIRadialSlider::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return TouchAt(vAbsX, vAbsY);
}

Qe_Bool CGUIRadialSlider::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return TouchAt(vAbsX, vAbsY);
}

Qe_Bool CGUIRadialSlider::DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // The last point is applied before the moving state is cleared.
    TouchAt(vAbsX, vAbsY);
    m_eMovingHandle = MP_NONE;
    return true;
}

void CGUIRadialSlider::DrawFilled()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetForegroundColor(GetColorValue(INDEX_FILLEDCOLOR));
    // The filled part runs from the second draw angle to the first, so m_vCurrentDrawAngle is its
    // far end, where the knob is placed.
    FilledAngles(m_vCurrentDrawAngle2, m_vCurrentDrawAngle);
    DrawSection(m_vCurrentDrawAngle2, m_vCurrentDrawAngle);

    const CGUIRect kAbs = GetAbsRect();
    // The knob sits on the middle of the ring: width 200 and bar width 20 give radius 90. Half the
    // knob size is subtracted to centre the image, and sin is subtracted because screen y grows
    // downward.
    const Qe_Value vRadius = GetWidth() * 0.5f - m_vBarWidth * 0.5f;
    const Qe_Value vAngle = m_vCurrentDrawAngle * cvDegToRad;
    const Qe_Value vX = GetAbsXPos() + kAbs.GetWidth() * 0.5f + vRadius * std::cos(vAngle) - m_vKnobWidth * 0.5f;
    const Qe_Value vY = GetAbsYPos() + kAbs.GetHeight() * 0.5f - vRadius * std::sin(vAngle) - m_vKnobHeight * 0.5f;
    rkGfx.BlitImgExt(m_eImageKnob, vX, vY, m_vKnobWidth, m_vKnobHeight, false, 255);
}

void CGUIRadialSlider::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The current knob request is freed before reading, since the knob that is read is requested
    // anew below.
    DeInit();
    ReadStreamingHeader(RADIAL_SLIDER_CLASS_VERSION, RADIAL_SLIDER_CLASS_VERSION);
    CGUIRadialBar::ReadFromStream();
    rkReader.DeleteCommentTag("GUIRadialSlider");
    const ImageResource_t eKnob = rkReader.ReadImageID("ImageKnob");
    rkReader.DeleteCommentTag("/GUIRadialSlider");
    m_eImageKnob = eKnob;
    // Sizes are taken after the request, and the handle is placed after the sizes because its
    // track depends on the knob width.
    CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(m_eImageKnob);
    CalculateImageSizes();
    CalculateHandle();
}

void CGUIRadialSlider::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The record is the class header, the radial bar section, the knob in its own tag, then a
    // footer; ReadFromStream reads the same order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RADIALSLIDER, RADIAL_SLIDER_CLASS_VERSION);
    CGUIRadialBar::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIRadialSlider");
    rkWriter.WriteImageID(m_eImageKnob, "ImageKnob");
    rkWriter.WriteCommentTag("/GUIRadialSlider");
    WriteStreamingFooter(bWriteClassID);
}
