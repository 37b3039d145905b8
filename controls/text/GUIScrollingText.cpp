/*
 * Keeps a text element's box in one of two states: still, or scrolling, which holds exactly while
 * the manager's timer has this object's animation callback. SetAnimationActiveInternal starts
 * scrolling by saving the box's extent and offset along the scroll axis as the window and widening
 * the box to the text's full size. DoAnimate then shifts the offset one step per timer call, and
 * ResetTextPosition writes the window back when scrolling stops. CheckScrollingCondition runs from
 * PreparePrint and on mode changes and picks start or stop from the condition, the parent's focus
 * and a cached cut flag. PreparePrint also clips drawing to the window.
 */
#include "controls/text/GUIScrollingText.h"

#include "core/GUIComponentManager.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

namespace
{
// Type ID written into the stream header; the class version selects the field order that
// ReadFromStream expects.
const Qe_Int ciScrollingTextTypeID = -3;
const Qe_UInt cuiScrollingTextClassVersion = 2;
const Qe_Char* const cpcXMLTag = "GUIScrollingText";
const Qe_Char* const cpcCondition = "ScrollingCondition";
const Qe_Char* const cpcVertical = "ScrollVertical";
const Qe_Char* const cpcInterval = "AnimationInterval";
const Qe_Char* const cpcStepSize = "AnimationStepSize";

// Every timer, trace and graphics access in this file goes through this one manager instance.
CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}
} // namespace

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkParentObject, const Qe_String& kText,
                                     const Qe_Value& vXPos, const Qe_Value& vYPos, const Qe_Bool& bSingleLine)
    : CGUIText(pkParentObject, kText, vXPos, vYPos, bSingleLine)
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkParentObject, const Qe_String* pkText,
                                     const Qe_Value& vXPos, const Qe_Value& vYPos, const Qe_Bool& bSingleLine)
    : CGUIText(pkParentObject, pkText, vXPos, vYPos, bSingleLine)
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkParentObject, const TextResource_t& eTextID,
                                     const Qe_Value& vXPos, const Qe_Value& vYPos, const Qe_Bool& bSingleLine)
    : CGUIText(pkParentObject, eTextID, vXPos, vYPos, bSingleLine)
{
    Init();
}

// While the parent stays null, CheckScrollingCondition returns at once, so no condition can start
// scrolling.
CGUIScrollingText::CGUIScrollingText() : CGUIText(nullptr, DUMMY_TEXT, 0.0f, 0.0f, true)
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIText& rkText) : CGUIText(rkText)
{
    Init();
    SetAnimationMode(SCROLL_MANUALLY);
}

// The animatable base is built fresh rather than copied, so the copy holds no timer callback and
// counts as still. The saved window is copied so that the block below can put it back into the
// copied box.
CGUIScrollingText::CGUIScrollingText(const CGUIScrollingText& kOther)
    : CGUIText(kOther), CGUIAnimatable(), m_vNonAnimatedTextSize(kOther.m_vNonAnimatedTextSize),
      m_vNonAnimatedTextPos(kOther.m_vNonAnimatedTextPos), m_eScrollingCondition(kOther.m_eScrollingCondition),
      m_bScrollVertical(kOther.m_bScrollVertical), m_uiAnimationInterval(kOther.m_uiAnimationInterval),
      m_iAnimationStepSize(kOther.m_iAnimationStepSize), m_bIsTextCut(kOther.m_bIsTextCut),
      m_bTextAttributesUpdated(kOther.m_bTextAttributesUpdated)
{
    SetXMLTag(cpcXMLTag);
    SetRotation(CGUICommonEnums::RO_0);
    // A copy starts still: a copy of a scrolling text takes the unscrolled box, not the moving one.
    if (m_vNonAnimatedTextSize != 0.0f)
    {
        if (!m_bScrollVertical)
        {
            CGUIText::SetTextWidth(m_vNonAnimatedTextSize);
            m_vRelXPos = m_vNonAnimatedTextPos;
        }
        else
        {
            CGUIText::SetTextHeight(m_vNonAnimatedTextSize);
            m_vRelYPos = m_vNonAnimatedTextPos;
        }
        // Zeroed fields mean no saved window, which is the state that ResetTextPosition and this
        // constructor test for.
        m_vNonAnimatedTextSize = 0.0f;
        m_vNonAnimatedTextPos = 0.0f;
    }
}

CGUIScrollingText::~CGUIScrollingText() {}

// Shared by every constructor except the copy constructor, which takes these values from the
// source instead.
void CGUIScrollingText::Init()
{
    m_vNonAnimatedTextSize = 0.0f;
    m_vNonAnimatedTextPos = 0.0f;
    m_eScrollingCondition = SCROLL_MANUALLY;
    m_bScrollVertical = false;
    m_uiAnimationInterval = ms_cuiDefaultInterval;
    m_iAnimationStepSize = 1;
    m_bIsTextCut = false;
    // Whether the text fits is unknown until it is measured, so the first evaluation measures it:
    // otherwise a condition on the cut would first see "fits" and a label drawn once never started.
    m_bTextAttributesUpdated = true;
    SetXMLTag(cpcXMLTag);
    // Rotation is forced to RO_0 here, in the copy constructor and after reading a stream, keeping
    // a scrolling text unrotated.
    SetRotation(CGUICommonEnums::RO_0);
}

CGUIText* CGUIScrollingText::Clone() const
{
    return new CGUIScrollingText(*this);
}

// With no timer registered the text is always still, and every axis override falls through to the
// plain text element.
Qe_Bool CGUIScrollingText::IsScrolling() const
{
    CGUIComponentManager& rkRegistry = Registry();
    return rkRegistry.HasTimer() && rkRegistry.GetTimer().IsAnimating(this);
}

// ---------------------------------------------------------------------------------------------------
// Axis overrides

Qe_Value CGUIScrollingText::GetTextWidth() const
{
    // While scrolling horizontally the box is the widened moving one, so the window's width is
    // returned. For example, a 100-wide label scrolling a 300-wide text reports 100.
    return (!m_bScrollVertical && IsScrolling()) ? m_vNonAnimatedTextSize : CGUIText::GetTextWidth();
}

Qe_Value CGUIScrollingText::GetTextHeight() const
{
    return (m_bScrollVertical && IsScrolling()) ? m_vNonAnimatedTextSize : CGUIText::GetTextHeight();
}

Qe_Value CGUIScrollingText::GetRelXPos() const
{
    return (!m_bScrollVertical && IsScrolling()) ? m_vNonAnimatedTextPos : CGUIText::GetRelXPos();
}

Qe_Value CGUIScrollingText::GetRelYPos() const
{
    return (m_bScrollVertical && IsScrolling()) ? m_vNonAnimatedTextPos : CGUIText::GetRelYPos();
}

// While scrolling along this axis, a resize goes to the window and leaves the moving box alone. A
// changed value flags the text attributes, so the next CheckScrollingCondition re-measures whether
// the text is still cut.
void CGUIScrollingText::SetTextWidth(const Qe_Value& vWidth)
{
    if (!m_bScrollVertical && IsScrolling())
    {
        if (vWidth != m_vNonAnimatedTextSize)
        {
            m_bTextAttributesUpdated = true;
        }
        m_vNonAnimatedTextSize = vWidth;
        return;
    }
    CGUIText::SetTextWidth(vWidth);
}

void CGUIScrollingText::SetTextHeight(const Qe_Value& vHeight)
{
    if (m_bScrollVertical && IsScrolling())
    {
        if (vHeight != m_vNonAnimatedTextSize)
        {
            m_bTextAttributesUpdated = true;
        }
        m_vNonAnimatedTextSize = vHeight;
        return;
    }
    CGUIText::SetTextHeight(vHeight);
}

// While scrolling horizontally the new offset becomes the window start, which DoAnimate reads as
// the centre of its range on the next step.
void CGUIScrollingText::SetRelXPos(const Qe_Value& vXPos)
{
    if (!m_bScrollVertical && IsScrolling())
    {
        m_vNonAnimatedTextPos = vXPos;
        return;
    }
    CGUIText::SetRelXPos(vXPos);
}

void CGUIScrollingText::SetRelYPos(const Qe_Value& vYPos)
{
    if (m_bScrollVertical && IsScrolling())
    {
        m_vNonAnimatedTextPos = vYPos;
        return;
    }
    CGUIText::SetRelYPos(vYPos);
}

// ---------------------------------------------------------------------------------------------------
// Scrolling

void CGUIScrollingText::SetAnimationMode(ScrollingCondition_t eCondition)
{
    // An unchanged condition is not re-evaluated. A changed one is checked at once, and
    // SCROLL_MANUALLY matches no case there, so switching to it leaves the current scrolling state
    // as it is.
    if (eCondition == m_eScrollingCondition)
    {
        return;
    }
    m_eScrollingCondition = eCondition;
    CheckScrollingCondition();
}

void CGUIScrollingText::SetAnimationInterval(Qe_UInt uiInterval)
{
    if (uiInterval == m_uiAnimationInterval)
    {
        return;
    }
    m_uiAnimationInterval = uiInterval;
    // The interval is handed to the timer when the callback is added, so a running scroll is
    // removed and re-added. A still text picks up the new value when it next starts.
    if (IsScrolling())
    {
        CGUITimer& rkTimer = Registry().GetTimer();
        rkTimer.RemoveAnimationCallback(this);
        rkTimer.AddAnimationCallback(m_uiAnimationInterval, this);
    }
}

void CGUIScrollingText::SetAnimationActive(Qe_Bool bActive)
{
    // Under an automatic condition the call is refused with a trace line, because the next
    // CheckScrollingCondition decides start and stop itself.
    if (m_eScrollingCondition != SCROLL_MANUALLY)
    {
        Registry().GetTrace().Log("DEBUG: ",
                                  "CGUIScrollingText::SetAnimationActive: Call ignored because scrolling "
                                  "condition was not set to SCROLL_MANUALLY.\n",
                                  "", "");
        return;
    }
    SetAnimationActiveInternal(bActive);
}

void CGUIScrollingText::SetAnimationActiveInternal(Qe_Bool bActive)
{
    const Qe_Bool bScrolling = IsScrolling();
    // Starting while scrolling or stopping while still does nothing, so the window is never saved
    // a second time over the widened box.
    if (bActive && !bScrolling)
    {
        if (!m_bScrollVertical)
        {
            // The window is read through the plain text element before the callback is added, so
            // these are the still box's values.
            m_vNonAnimatedTextSize = CGUIText::GetTextWidth();
            m_vNonAnimatedTextPos = CGUIText::GetRelXPos();
            Qe_Value vWidth = 0.0f;
            Qe_Value vHeight = 0.0f;
            // The box is widened to the width GetRequiredOrgTextSpace reports for the text; its
            // height output is not used.
            GetRequiredOrgTextSpace(vWidth, vHeight);
            CGUIText::SetTextWidth(vWidth);
        }
        else
        {
            m_vNonAnimatedTextSize = CGUIText::GetTextHeight();
            m_vNonAnimatedTextPos = CGUIText::GetRelYPos();
            CGUIText::SetTextHeight(GetRequiredTextHeightForWidth(0.0f));
        }
        // Added last: from here on IsScrolling is true and the axis overrides address the saved
        // window.
        Registry().GetTimer().AddAnimationCallback(m_uiAnimationInterval, this);
    }
    else if (!bActive && bScrolling)
    {
        ResetTextPosition();
        Registry().GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIScrollingText::ResetTextPosition()
{
    // The area is invalidated before and after the restore, so both the moving box's last place
    // and the restored box are redrawn. A window size of 0 is read as nothing saved and leaves the
    // box untouched.
    InvalidateArea();
    if (m_vNonAnimatedTextSize != 0.0f)
    {
        if (!m_bScrollVertical)
        {
            CGUIText::SetTextWidth(m_vNonAnimatedTextSize);
            m_vRelXPos = m_vNonAnimatedTextPos;
        }
        else
        {
            CGUIText::SetTextHeight(m_vNonAnimatedTextSize);
            m_vRelYPos = m_vNonAnimatedTextPos;
        }
        m_vNonAnimatedTextSize = 0.0f;
        m_vNonAnimatedTextPos = 0.0f;
    }
    InvalidateArea();
}

void CGUIScrollingText::DoAnimate(const Qe_Value&)
{
    InvalidateArea();
    Qe_Value vPos = m_bScrollVertical ? m_vRelYPos : m_vRelXPos;
    const Qe_Value vStart = m_vNonAnimatedTextPos;
    const Qe_Value vSize = m_vNonAnimatedTextSize;
    const Qe_Value vStep = static_cast<Qe_Value>(m_iAnimationStepSize);
    // The box moves by the step while its offset stays within one window size on either side of
    // the window start; once past, it jumps to the opposite edge. Example: window at 10, size 100,
    // step 1. The offsets run 10, 9, down to -91, where -91 + 100 = 9 < 10, so the next call sets
    // 110 and the text re-enters from the right.
    if (vPos + vSize >= vStart && vStart + vSize >= vPos)
    {
        vPos -= vStep;
    }
    else
    {
        // Out of range: re-enter at the far edge of the window.
        vPos = vStep > 0.0f ? vStart + vSize : vStart - vSize;
    }
    if (m_bScrollVertical)
    {
        m_vRelYPos = vPos;
    }
    else
    {
        m_vRelXPos = vPos;
    }
    InvalidateArea();
    // The focus conditions are re-checked on every step, so a scroll stops within one interval of
    // the parent losing focus. The other conditions are re-checked only from PreparePrint and
    // SetAnimationMode.
    if (m_eScrollingCondition == SCROLL_FOCUSED || m_eScrollingCondition == SCROLL_CUT_TEXT_FOCUSED)
    {
        CheckScrollingCondition();
    }
}

void CGUIScrollingText::CheckScrollingCondition()
{
    if (m_pkParentObject == nullptr)
    {
        return;
    }
    // The cut flag is measured only after a size change, an adapted text or on first use. It is
    // cleared after measuring, so the flag set by UpdateIsTextCut's own AdaptText call does not
    // force another measure.
    if (m_bTextAttributesUpdated)
    {
        UpdateIsTextCut();
        m_bTextAttributesUpdated = false;
    }
    switch (m_eScrollingCondition)
    {
        case SCROLL_ALWAYS:
            SetAnimationActiveInternal(true);
            break;
        case SCROLL_FOCUSED:
            SetAnimationActiveInternal(m_pkParentObject->IsFocussed());
            break;
        case SCROLL_CUT_TEXT_ALWAYS:
            SetAnimationActiveInternal(m_bIsTextCut);
            break;
        case SCROLL_CUT_TEXT_FOCUSED:
            SetAnimationActiveInternal(m_pkParentObject->IsFocussed() && m_bIsTextCut);
            break;
        default:
            break;
    }
}

void CGUIScrollingText::UpdateIsTextCut()
{
    // When still, the plain text element adapts and reports the cut itself. When scrolling, the
    // box is already widened, so each branch compares the text's needed size against the window
    // returned by the overrides.
    if (!IsScrolling())
    {
        AdaptText();
        m_bIsTextCut = IsTextCut();
        return;
    }
    if (m_bSingleLine)
    {
        Qe_Value vWidth = 0.0f;
        Qe_Value vHeight = 0.0f;
        GetRequiredOrgTextSpace(vWidth, vHeight);
        // For a horizontal scroll GetTextWidth is the window width; a vertical single-line scroll
        // compares against the box width itself.
        m_bIsTextCut = vWidth > GetTextWidth();
        return;
    }
    if (m_bScrollVertical)
    {
        // The moving box is first grown to the needed height, then compared with the window height
        // that the override returns.
        const Qe_Value vNeeded = GetRequiredTextHeightForWidth(0.0f);
        CGUIText::SetTextHeight(vNeeded);
        m_bIsTextCut = vNeeded > GetTextHeight();
        return;
    }
    // Multi-line horizontal scroll: the box is narrowed to the window, and the wrapped height
    // there is compared with the box height. Example: window 100, 40 needed at width 100, box
    // height 30 means cut, so the full width is put back; had 25 been needed, the box would stay
    // 100 wide.
    const Qe_Value vFullWidth = CGUIText::GetTextWidth();
    const Qe_Value vWindow = GetTextWidth();
    const Qe_Value vBoxHeight = CGUIText::GetTextHeight();
    CGUIText::SetTextWidth(vWindow);
    m_bIsTextCut = GetRequiredTextHeightForWidth(vWindow) > vBoxHeight;
    if (m_bIsTextCut)
    {
        CGUIText::SetTextWidth(vFullWidth);
    }
}

void CGUIScrollingText::AdaptText()
{
    // Without adaptation nothing about the text changes here, so the flag is left as it is.
    if (!m_bAdaptText)
    {
        return;
    }
    m_bTextAttributesUpdated = true;
    CGUIText::AdaptText();
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void CGUIScrollingText::PreparePrint()
{
    CGUIText::PreparePrint();
    // Checked after the base preparation; this may start or stop scrolling before the clip window
    // is built.
    CheckScrollingCondition();
    if (m_pkParentObject == nullptr || !IsScrolling())
    {
        return;
    }
    const Qe_Value vObjX = m_pkParentObject->GetAbsXPos();
    const Qe_Value vObjY = m_pkParentObject->GetAbsYPos();
    CGUIRect kWindow;
    // The window is built in absolute coordinates: parent position plus the saved offset and size
    // along the scroll axis, and the current box on the other axis. For example, parent (200, 50),
    // window offset 10, size 100, y offset 5 and height 20 give (210, 55, 310, 75).
    if (!m_bScrollVertical)
    {
        const Qe_Value vLeft = vObjX + m_vNonAnimatedTextPos;
        const Qe_Value vTop = vObjY + GetRelYPos();
        kWindow = CGUIRect(vLeft, vTop, vLeft + m_vNonAnimatedTextSize, vTop + GetTextHeight());
    }
    else
    {
        const Qe_Value vLeft = vObjX + GetRelXPos();
        const Qe_Value vTop = vObjY + m_vNonAnimatedTextPos;
        kWindow = CGUIRect(vLeft, vTop, vLeft + GetTextWidth(), vTop + m_vNonAnimatedTextSize);
    }
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    // Intersecting with the current clip means the window can only narrow what is already clipped.
    kWindow.InterSect(kClip);
    rkGfx.SetCliprect(kWindow);
}

void CGUIScrollingText::PrintText()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    CGUIRect kSaved;
    // The clip in force on entry is saved and put back after the base draw, so base printing
    // cannot leave a changed clip behind.
    rkGfx.GetCliprect(kSaved);
    CGUIText::PrintText();
    rkGfx.SetCliprect(kSaved);
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void CGUIScrollingText::WriteToStream(Qe_Bool bWriteClassID)
{
    // Stopped first, whatever the condition, so CGUIText writes the still box rather than the
    // widened, moved one; nothing here restarts it.
    SetAnimationActiveInternal(false);
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, ciScrollingTextTypeID, cuiScrollingTextClassVersion);
    CGUIText::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcXMLTag);
    // Field order and tags here must match the version-2 branch of ReadFromStream.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eScrollingCondition), cpcCondition);
    rkWriter.WriteBool(m_bScrollVertical, cpcVertical);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiAnimationInterval), cpcInterval);
    rkWriter.WriteInt(m_iAnimationStepSize, cpcStepSize);
    rkWriter.WriteCommentTag("/GUIScrollingText");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIScrollingText::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiScrollingTextClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const auto ReadValues = [&]()
    {
        m_eScrollingCondition = static_cast<ScrollingCondition_t>(rkReader.ReadInt(cpcCondition));
        m_bScrollVertical = rkReader.ReadBool(cpcVertical);
        m_uiAnimationInterval = static_cast<Qe_UInt>(rkReader.ReadInt(cpcInterval));
        m_iAnimationStepSize = rkReader.ReadInt(cpcStepSize);
    };
    // Version 2 streams put the tagged scrolling block after the text element's data; older ones
    // put the four values first, without tags.
    if (uiVersion < 2)
    {
        ReadValues();
        CGUIText::ReadFromStream();
    }
    else
    {
        CGUIText::ReadFromStream();
        rkReader.DeleteCommentTag(cpcXMLTag);
        ReadValues();
        rkReader.DeleteCommentTag("/GUIScrollingText");
    }
    // Rotation is forced back and the cut flag measured, but no scrolling starts until
    // CheckScrollingCondition next runs.
    SetRotation(CGUICommonEnums::RO_0);
    UpdateIsTextCut();
}
