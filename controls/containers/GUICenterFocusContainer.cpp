/*
 * Keeps a chosen descendant, the centre object, on a point given relative to the container's
 * parent, by moving the container's own relative position. The centre object is picked in GetFocus
 * or SetCenterObject, which restart the timer callback, and each DoAnimate step then closes part
 * of the remaining distance until it snaps onto the target. DoDrag does not move anything itself:
 * it turns pointer travel into four-way focus moves on the GUI root, and each move comes back
 * through GetFocus as a new centre object. StartDrag saves the stop-focus flag and DoDragEnd
 * restores it.
 */
#include "controls/containers/GUICenterFocusContainer.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"

#include <algorithm>
#include <cmath>

namespace
{

const Qe_Int ciCenterFocusClassID = -30; // GUI_CENTERFOCUSCONTAINER
const Qe_UInt cuiCenterFocusClassVersion = 3;
const Qe_UInt cuiCenterFocusMinClassVersion = 2;

// Interval in milliseconds of the centring callback, used by Init, RestartTimer and
// SetFocusCenter.
const Qe_UInt cuiCenteringInterval = 30;
// The centring ends when the remaining way is at most this share of the inertia on both axes.
const Qe_Value cvCenteringDone = 0.025f;

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

} // namespace

const Qe_Char* const CGUICenterFocusContainer::XMLTAG_GUICENTERFOCUSCONTAINER = "GUICenterFocusContainer";

CGUICenterFocusContainer::CGUICenterFocusContainer()
    : m_bCenterOnImmediateChildrenOnly(false), m_vInertiaX(15.0f), m_vInertiaY(15.0f), m_vFocusCenterX(0.0f),
      m_vFocusCenterY(0.0f), m_vTotalDragX(0.0f), m_vTotalDragY(0.0f), m_uiVertDragSensitivity(30),
      m_uiHorDragSensitivity(30), m_bStopFocusState(false), m_bDragging(false)
{
    Init();
}

CGUICenterFocusContainer::CGUICenterFocusContainer(CGUICompositeObject* pkParent, const Qe_Value& vX,
                                                   const Qe_Value& vY, const Qe_Value& vWidth,
                                                   const Qe_Value& vHeight, const Qe_Value& vFocusCenterX,
                                                   const Qe_Value& vFocusCenterY, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_bCenterOnImmediateChildrenOnly(false),
      m_vInertiaX(15.0f), m_vInertiaY(15.0f), m_vFocusCenterX(vFocusCenterX), m_vFocusCenterY(vFocusCenterY),
      m_vTotalDragX(0.0f), m_vTotalDragY(0.0f), m_uiVertDragSensitivity(30), m_uiHorDragSensitivity(30),
      m_bStopFocusState(false), m_bDragging(false)
{
    Init();
}

void CGUICenterFocusContainer::Init()
{
    m_bCenterOnImmediateChildrenOnly = false;
    // Registered at once: while there is no centre object, the first DoAnimate finds none and
    // removes the callback again.
    Timer().AddAnimationCallback(cuiCenteringInterval, this);
    m_vInertiaX = 15.0f;
    m_vInertiaY = 15.0f;
    m_vTotalDragX = 0.0f;
    m_vTotalDragY = 0.0f;
    SetFocussable(false);
    SetDisabled(false);
    m_bDragging = false;
    // StartDrag takes this flag again before each drag, so a later SetStopFocus is not lost.
    m_bStopFocusState = IsStopFocus();
    SetXMLTag(XMLTAG_GUICENTERFOCUSCONTAINER);
}

// The animatable base removes the timer callback (without making a timer where none is left).
CGUICenterFocusContainer::~CGUICenterFocusContainer() = default;

// Called each time the centre object changes, before the new object is stored.
void CGUICenterFocusContainer::RestartTimer()
{
    Timer().RemoveAnimationCallback(this);
    Timer().AddAnimationCallback(cuiCenteringInterval, this);
}

// ---------------------------------------------------------------------------------------------------------
// Centring
// ---------------------------------------------------------------------------------------------------------

Qe_Value CGUICenterFocusContainer::GetFocusCenterCurrentAbsX() const
{
    const CGUICompositeObject* pkParent = GetParent();
    // Without a parent the focus centre is taken as screen coordinates.
    return (pkParent != nullptr ? pkParent->GetCurrentAbsXPos() : 0.0f) + m_vFocusCenterX;
}

Qe_Value CGUICenterFocusContainer::GetFocusCenterCurrentAbsY() const
{
    const CGUICompositeObject* pkParent = GetParent();
    return (pkParent != nullptr ? pkParent->GetCurrentAbsYPos() : 0.0f) + m_vFocusCenterY;
}

// Needs a centre object; both callers check for one first. Example: focus centre at screen X 400,
// object at X 350 with width 60, so its centre is 380 and rvDifX is 20: the container must move 20
// to the right.
void CGUICenterFocusContainer::GetDistance(Qe_Value& rvDifX, Qe_Value& rvDifY) const
{
    const CGUIObject* pkCenter = m_pkCenterObject.get();
    rvDifX = GetFocusCenterCurrentAbsX() - (pkCenter->GetCurrentAbsXPos() + pkCenter->GetHalfWidth());
    rvDifY = GetFocusCenterCurrentAbsY() - (pkCenter->GetCurrentAbsYPos() + pkCenter->GetHalfHeight());
}

void CGUICenterFocusContainer::GetFocus()
{
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    // The focussed object counts only when it lies below this container and, with the
    // immediate-children flag set, only when it is a direct child.
    if (pkFocussed != nullptr && pkFocussed->IsDescendantOf(this) &&
        (!m_bCenterOnImmediateChildrenOnly || pkFocussed->GetParent() == this))
    {
        RestartTimer();
        m_pkCenterObject = pkFocussed;
    }
    // The base handling runs in every case, whether or not the centre object changed.
    CGUICompositeObject::GetFocus();
}

void CGUICenterFocusContainer::SetCenterObject(CGUIObject* pkObject)
{
    // The same object again does not restart the timer.
    if (pkObject == m_pkCenterObject.get() || !IsAncestorOf(pkObject))
    {
        return;
    }
    RestartTimer();
    m_pkCenterObject = pkObject;
}

void CGUICenterFocusContainer::JumpToCenterObject()
{
    if (m_pkCenterObject.get() == nullptr)
    {
        return;
    }
    Qe_Value vDifX = 0.0f;
    Qe_Value vDifY = 0.0f;
    GetDistance(vDifX, vDifY);
    // The difference is in screen pixels, and a move of the relative position shifts the screen
    // position by the same amount, so one step lands on the target.
    SetRelXPos(m_vXPosRel + vDifX);
    SetRelYPos(m_vYPosRel + vDifY);
    Timer().RemoveAnimationCallback(this);
    // The children are drawn at their new places, as after a centring step.
    InvalidateChildren();
}

void CGUICenterFocusContainer::SetFocusCenter(Qe_Value vCenterX, Qe_Value vCenterY)
{
    if (!std::isfinite(vCenterX) || !std::isfinite(vCenterY))
    {
        return;
    }
    m_vFocusCenterX = vCenterX;
    m_vFocusCenterY = vCenterY;
    // A new centre starts a glide; with no centre object the first step stops it again.
    Timer().AddAnimationCallback(cuiCenteringInterval, this);
}

void CGUICenterFocusContainer::DoAnimate(const Qe_Value& vTimes)
{
    if (m_pkCenterObject.get() == nullptr)
    {
        Timer().RemoveAnimationCallback(this);
        return;
    }
    Qe_Value vDifX = 0.0f;
    Qe_Value vDifY = 0.0f;
    GetDistance(vDifX, vDifY);
    // vTimes is the number of timer intervals the step covers. With inertia 15 and vTimes 1, a
    // distance of 30 gives a step of 2 pixels; at vTimes 15 or more the factor is clamped to 1 and
    // the whole distance is covered, never more.
    const Qe_Value vFactorX = std::max(m_vInertiaX / vTimes, 1.0f);
    const Qe_Value vFactorY = std::max(m_vInertiaY / vTimes, 1.0f);
    // Both the step and the final snap are measured from these starting positions, so the snap
    // does not add the step a second time.
    const Qe_Value vRelX = m_vXPosRel;
    const Qe_Value vRelY = m_vYPosRel;
    Qe_Value vRestX = 0.0f;
    Qe_Value vRestY = 0.0f;
    if (m_vInertiaX > 0.0f)
    {
        SetRelXPos(vDifX / vFactorX + vRelX);
        // The share of the inertia still left to travel. With inertia 15 the glide ends once the
        // distance is at most 0.375 pixels.
        vRestX = std::abs(vDifX / m_vInertiaX);
    }
    if (m_vInertiaY > 0.0f)
    {
        SetRelYPos(vDifY / vFactorY + vRelY);
        vRestY = std::abs(vDifY / m_vInertiaY);
    }
    // An axis with inertia 0 or less keeps its rest at 0, so it never holds the glide open.
    if (vRestX <= cvCenteringDone && vRestY <= cvCenteringDone)
    {
        Timer().RemoveAnimationCallback(this);
        if (m_vInertiaX > 0.0f)
        {
            // The last fraction is covered exactly, so the object lies on the focus centre.
            SetRelXPos(vDifX + vRelX);
        }
        if (m_vInertiaY > 0.0f)
        {
            SetRelYPos(vDifY + vRelY);
        }
    }
    InvalidateChildren();
}

// ---------------------------------------------------------------------------------------------------------
// Dragging
// ---------------------------------------------------------------------------------------------------------

void CGUICenterFocusContainer::StartDrag(const Qe_Value&, const Qe_Value&)
{
    // Pointer travel left over from an earlier drag must not trigger a focus move.
    m_vTotalDragX = 0.0f;
    m_vTotalDragY = 0.0f;
    m_bStopFocusState = IsStopFocus();
    SetStopFocus(true);
    m_bDragging = true;
}

Qe_Bool CGUICenterFocusContainer::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                                         const Qe_Value& vAbsY)
{
    // The first DoDrag of a gesture starts the drag itself.
    if (!m_bDragging)
    {
        StartDrag(vAbsX, vAbsY);
    }
    m_vTotalDragX += vDeltaX;
    m_vTotalDragY += vDeltaY;
    if (!CGUI::IsCreated())
    {
        // No tree to move the focus in.
        return m_uiHorDragSensitivity != 0 || m_uiVertDragSensitivity != 0;
    }
    CGUI& rkRoot = CGUI::GetInstance();
    if (m_uiHorDragSensitivity != 0)
    {
        const Qe_Value vStep = static_cast<Qe_Value>(m_uiHorDragSensitivity);
        // Each pass uses up one step. With sensitivity 30, a total of -75 makes two moves to the
        // right and leaves -15. Travel of exactly 30 does not yet move the focus.
        while (std::abs(m_vTotalDragX) > vStep)
        {
            // The pointer moved left: the content follows it, the focus moves right.
            if (m_vTotalDragX < 0.0f)
            {
                m_vTotalDragX += vStep;
                rkRoot.FourWayFocusNext(FOCUS_RIGHT);
            }
            else
            {
                m_vTotalDragX -= vStep;
                rkRoot.FourWayFocusNext(FOCUS_LEFT);
            }
        }
    }
    if (m_uiVertDragSensitivity != 0)
    {
        const Qe_Value vStep = static_cast<Qe_Value>(m_uiVertDragSensitivity);
        while (std::abs(m_vTotalDragY) > vStep)
        {
            // The pointer moving up (negative Y) moves the focus down, like the horizontal case.
            if (m_vTotalDragY < 0.0f)
            {
                m_vTotalDragY += vStep;
                rkRoot.FourWayFocusNext(FOCUS_DOWN);
            }
            else
            {
                m_vTotalDragY -= vStep;
                rkRoot.FourWayFocusNext(FOCUS_UP);
            }
        }
    }
    return m_uiHorDragSensitivity != 0 || m_uiVertDragSensitivity != 0;
}

Qe_Bool CGUICenterFocusContainer::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    // A drag end with no drag started leaves the stop-focus flag untouched.
    if (!m_bDragging)
    {
        return false;
    }
    m_bDragging = false;
    SetStopFocus(m_bStopFocusState);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUICenterFocusContainer::ReadAttributes()
{
    // The order is that of WriteToStream, so both versions read from the same sequence.
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_bCenterOnImmediateChildrenOnly = rkReader.ReadBool("CenterOnChildrenOnly");
    m_vInertiaX = rkReader.ReadFloat("InertiaX");
    m_vInertiaY = rkReader.ReadFloat("InertiaY");
    m_vFocusCenterX = rkReader.ReadFloat("CenterX");
    m_vFocusCenterY = rkReader.ReadFloat("CenterY");
    m_uiVertDragSensitivity = static_cast<Qe_UInt>(rkReader.ReadInt("VerticalDragSensitivity"));
    m_uiHorDragSensitivity = static_cast<Qe_UInt>(rkReader.ReadInt("HorizontalDragSensitivity"));
}

void CGUICenterFocusContainer::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiCenterFocusClassVersion, cuiCenterFocusMinClassVersion);
    // Version 2 put the attributes before the children. Version 3 puts them after the children,
    // between the comment tags.
    if (uiVersion < 3)
    {
        ReadAttributes();
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        // The opening and closing comment tags are taken off here, matching the ones WriteToStream
        // writes around the attributes.
        rkReader.DeleteCommentTag(XMLTAG_GUICENTERFOCUSCONTAINER);
        ReadAttributes();
        rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUICENTERFOCUSCONTAINER);
    }
}

void CGUICenterFocusContainer::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciCenterFocusClassID, cuiCenterFocusClassVersion);
    // Called with false, so the class ID is written only in this class's header.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUICENTERFOCUSCONTAINER);
    rkWriter.WriteBool(m_bCenterOnImmediateChildrenOnly, "CenterOnChildrenOnly");
    rkWriter.WriteFloat(m_vInertiaX, "InertiaX");
    rkWriter.WriteFloat(m_vInertiaY, "InertiaY");
    rkWriter.WriteFloat(m_vFocusCenterX, "CenterX");
    rkWriter.WriteFloat(m_vFocusCenterY, "CenterY");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiVertDragSensitivity), "VerticalDragSensitivity");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiHorDragSensitivity), "HorizontalDragSensitivity");
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUICENTERFOCUSCONTAINER);
    WriteStreamingFooter(bWriteClassID);
}
