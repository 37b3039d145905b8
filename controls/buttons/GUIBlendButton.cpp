/*
 * Draws an image button that fades from its previous state image to the current one. On every
 * frame DoDraw picks the state image and compares it with the one it drew last. A difference
 * records the old image, resets the elapsed time to 0 and registers the button with the timer
 * again. The timer then calls DoAnimate every 25 ms step; it adds the elapsed time and invalidates
 * the button, so DoDraw redraws with a higher alpha, and it unregisters once the duration is
 * reached. The blend fields are runtime state: only the duration is copied, while both duration
 * and cross-fade are streamed.
 */
#include "controls/buttons/GUIBlendButton.h"

#include "core/GUIComponentManager.h"
#include "dynamics/animations/GUIEasing.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "core/GUITimer.h"
#include "controls/GUIVisibleSteps.h"
#include "core/GfxWrap.h"

namespace
{

const Qe_Int ciBlendButtonClassID = -27; // GUI_BLENDBUTTON
const Qe_UInt cuiBlendButtonClassVersion = 2;
const Qe_UInt cuiBlendButtonMinClassVersion = 0;
// 250 ms is ten timer steps of 25 ms.
const Qe_UInt cuiDefaultBlendDuration = 250;

} // namespace

const Qe_Char* const CGUIBlendButton::XMLTAG_GUIBLENDBUTTON = "GUIBlendButton";

CGUIBlendButton::CGUIBlendButton()
    : CGUIButton(), m_ePreviousImage(DUMMY_IMAGE), m_eLastFrameImage(DUMMY_IMAGE), m_vBlendFactor(0.0f),
      m_uiBlendDuration(cuiDefaultBlendDuration), m_bCrossFade(true)
{
    Init();
}

CGUIBlendButton::CGUIBlendButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                 const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& kLabel,
                                 CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, kLabel, pkCommand, eID), m_ePreviousImage(DUMMY_IMAGE),
      m_eLastFrameImage(DUMMY_IMAGE), m_vBlendFactor(0.0f), m_uiBlendDuration(cuiDefaultBlendDuration),
      m_bCrossFade(true)
{
    Init();
}

CGUIBlendButton::CGUIBlendButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                 const Qe_Value& vWidth, const Qe_Value& vHeight, const TextResource_t& eLabel,
                                 CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, eLabel, pkCommand, eID), m_ePreviousImage(DUMMY_IMAGE),
      m_eLastFrameImage(DUMMY_IMAGE), m_vBlendFactor(0.0f), m_uiBlendDuration(cuiDefaultBlendDuration),
      m_bCrossFade(true)
{
    Init();
}

CGUIBlendButton::CGUIBlendButton(const CGUIBlendButton& kOther)
    : CGUIButton(kOther), m_ePreviousImage(DUMMY_IMAGE), m_eLastFrameImage(DUMMY_IMAGE), m_vBlendFactor(0.0f),
      m_uiBlendDuration(kOther.m_uiBlendDuration), m_bCrossFade(false)
{
}

CGUIBlendButton& CGUIBlendButton::operator=(const CGUIBlendButton& kOther)
{
    if (this != &kOther)
    {
        CGUIButton::operator=(kOther);
        m_uiBlendDuration = kOther.m_uiBlendDuration;
    }
    return *this;
}

CGUIBlendButton::~CGUIBlendButton() {}

void CGUIBlendButton::Init()
{
    SetXMLTag(XMLTAG_GUIBLENDBUTTON);
    m_bCrossFade = true;
}

Qe_Bool CGUIBlendButton::DoDraw()
{
    // The order is pressed, highlighted, grayed out, focussed, then normal, so a grayed-out button
    // under the pointer shows the highlighted image.
    ImageResource_t eImage = m_eBtnNormal;
    if (IsPressed())
    {
        eImage = m_eBtnPressed;
    }
    else if (IsHighlighted())
    {
        eImage = m_eBtnHighlighted;
    }
    else if (IsGrayedOut())
    {
        eImage = m_eBtnGrayedOut;
    }
    else if (IsFocussed())
    {
        eImage = m_eBtnFocused;
    }

    // On the first draw the last image is DUMMY_IMAGE, so the previous image becomes DUMMY_IMAGE
    // and the new image is drawn opaque at once, although the timer still runs for the whole
    // duration.
    if (eImage != m_eLastFrameImage)
    {
        // A change during a blend restarts it from the image shown last.
        m_ePreviousImage = m_eLastFrameImage;
        CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
        // Removed before it is added, so restarting a blend never registers the button twice.
        rkTimer.RemoveAnimationCallback(this);
        rkTimer.AddAnimationCallback(cuiBlendStep, this);
        m_vBlendFactor = 0.0f;
    }
    m_eLastFrameImage = eImage;

    Qe_UByte ubAlpha = 255;
    // Linear from 0 to 255 over the duration. For example, 100 ms of 250 gives alpha 102. With
    // cross-fade the previous image is drawn at 153; without it, at 255 underneath.
    if (m_ePreviousImage != DUMMY_IMAGE)
    {
        CGUIEasing kEasing;
        ubAlpha = static_cast<Qe_UByte>(kEasing(CGUIEasing::EASE_LINEAR, m_vBlendFactor, 0.0f, 255.0f,
                                                static_cast<Qe_Value>(m_uiBlendDuration)));
    }
    const Qe_UByte ubPreviousAlpha = m_bCrossFade ? static_cast<Qe_UByte>(255 - ubAlpha) : 255;
    // Once the elapsed time equals the duration, alpha is 255 and only the current image is drawn,
    // even though m_ePreviousImage keeps its value.
    const Qe_Bool bPrevious = ubAlpha < 255;

    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vL = GetAbsXPos();
    const Qe_Value vT = GetAbsYPos();
    const Qe_Value vW = GetWidth();
    const Qe_Value vH = GetHeight();
    // The previous image is drawn in the same box as the current one, which is sized by the
    // current image.
    const Qe_Value vImgW = static_cast<Qe_Value>(rkGfx.GetImgWidth(eImage));
    const Qe_Value vImgH = static_cast<Qe_Value>(rkGfx.GetImgHeight(eImage));

    switch (m_eBlitType)
    {
        case BBT_CENTER:
        {
            // For example, a 100-wide button with a 60-wide image gets a 20-pixel margin on each
            // side; a wider image gives a negative margin and overhangs both edges.
            const Qe_Value vX = vL + (vW - vImgW) * 0.5f;
            const Qe_Value vY = vT + (vH - vImgH) * 0.5f;
            const CGUIRect kBox(vX, vY, vX + vImgW, vY + vImgH);
            if (bPrevious)
            {
                rkGfx.BlitImgExt(m_ePreviousImage, kBox, false, ubPreviousAlpha);
            }
            rkGfx.BlitImgExt(eImage, kBox, false, ubAlpha);
            break;
        }
        case BBT_MANUAL_LAYOUT:
        case BBT_STRETCH:
        {
            CGUIRect kTarget(vL, vT, GetAbsXPosREdge(), GetAbsYPosBEdge());
            // Manual layout uses the stored blit rectangle, which is relative to the control,
            // moved by the absolute position; stretch fills the control. Both use the nine-patch.
            if (m_eBlitType == BBT_MANUAL_LAYOUT)
            {
                kTarget = m_kBlitRect;
                kTarget.Move(vL, vT);
            }
            if (bPrevious)
            {
                rkGfx.BlitImgNinePatch(m_ePreviousImage, kTarget, m_kNinePatch, ubPreviousAlpha);
            }
            rkGfx.BlitImgNinePatch(eImage, kTarget, m_kNinePatch, ubAlpha);
            break;
        }
        case BBT_TILED:
        {
            // Only the tiles in the clip: a huge button with a small tile costs no more than the screen.
            CGUIRect kClip;
            rkGfx.GetCliprect(kClip);
            // The callback receives the top-left corner of each visible tile.
            VisibleSteps::ForEachVisibleTile(
                kClip, vL, vT, vL + vW, vT + vH, vImgW, vImgH,
                [&](Qe_Value vX, Qe_Value vY)
                {
                    if (bPrevious)
                    {
                        rkGfx.BlitImgExt(m_ePreviousImage, vX, vY, vImgW, vImgH, false, ubPreviousAlpha);
                    }
                    rkGfx.BlitImgExt(eImage, vX, vY, vImgW, vImgH, false, ubAlpha);
                });
            break;
        }
        // Other blit types draw no image, only the label.
        default:
            break;
    }

    if (m_pkLabel != nullptr)
    {
        m_pkLabel->PrintText();
    }
    return true;
}

void CGUIBlendButton::DoAnimate(const Qe_Value& vTimes)
{
    // vTimes counts elapsed intervals, so 1.5 adds 37.5 ms.
    m_vBlendFactor += vTimes * static_cast<Qe_Value>(cuiBlendStep);
    const Qe_Value vDuration = static_cast<Qe_Value>(m_uiBlendDuration);
    if (m_vBlendFactor >= vDuration)
    {
        // Clamped, so the last frame is drawn at exactly alpha 255.
        m_vBlendFactor = vDuration;
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    }
    // Also invalidated on the last step, so the final opaque frame is drawn.
    InvalidateArea();
}

void CGUIBlendButton::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiBlendButtonClassVersion, cuiBlendButtonMinClassVersion);
    // Before version 2, the duration and cross-fade flag come before the button data, with no
    // comment tags. From version 2 they follow the button data between comment tags, in the order
    // WriteToStream uses.
    if (uiVersion < 2)
    {
        m_uiBlendDuration = static_cast<Qe_UInt>(rkReader.ReadInt("BlendDuration"));
        m_bCrossFade = rkReader.ReadBool("CrossFade");
        CGUIButton::ReadFromStream();
    }
    else
    {
        CGUIButton::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_GUIBLENDBUTTON);
        m_uiBlendDuration = static_cast<Qe_UInt>(rkReader.ReadInt("BlendDuration"));
        m_bCrossFade = rkReader.ReadBool("CrossFade");
        rkReader.DeleteCommentTag("/GUIBlendButton");
    }
}

void CGUIBlendButton::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciBlendButtonClassID, cuiBlendButtonClassVersion);
    // Always writes the version-2 layout: button data first, then this class's fields.
    CGUIButton::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIBLENDBUTTON);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiBlendDuration), "BlendDuration");
    rkWriter.WriteBool(m_bCrossFade, "CrossFade");
    rkWriter.WriteCommentTag("/GUIBlendButton");
    WriteStreamingFooter(bWriteClassID);
}
