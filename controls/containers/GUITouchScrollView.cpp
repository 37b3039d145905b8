/*
 * Scrolls a scroll view by touch: a drag moves the scroll bars directly, a release with speed
 * starts an eased fling, and when a target position is set the view snaps the focussable object
 * nearest that point onto it. The input handlers record time stamps and speeds, then hand over to
 * the timer animation, which calls DoAnimate on each frame until StopScrollingAnimation runs. The
 * active object, the drag and animation directions and the current and start speeds are state
 * shared between these calls. The destination direction decides which axes any of this acts on,
 * and reading from a stream lays out the fields differently for older class versions.
 */
#include "controls/containers/GUITouchScrollView.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactory.h"
#include "controls/values/GUIScrollBar.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"

#include <cfloat>
#include <cmath>

namespace
{
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// A value truncated toward zero, kept inside the 32-bit range.
Qe_Int Truncate(Qe_Value vValue)
{
    if (!(vValue > -2147483520.0f))
    {
        // NaN fails every comparison and so lands here, where it is told apart from minus
        // infinity: NaN gives 0, and anything at or below the lower bound gives that bound. 3.7
        // gives 3 and -3.7 gives -3.
        return vValue != vValue ? 0 : -2147483520;
    }
    return vValue < 2147483520.0f ? static_cast<Qe_Int>(vValue) : 2147483520;
}

void MoveBar(CGUIScrollBar* pkBar, Qe_Int64 iValue)
{
    // The bar value plus a truncated move can pass the 32-bit range, so the sum is worked out in
    // 64 bits and clamped before it reaches the bar.
    iValue = iValue < INT32_MIN ? INT32_MIN : (iValue > INT32_MAX ? INT32_MAX : iValue);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(iValue)));
}
} // namespace

CGUITouchScrollView::CGUITouchScrollView() : CGUIScrollView()
{
    InitMembers();
}

CGUITouchScrollView::CGUITouchScrollView(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                         const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, vX, vY, vWidth, vHeight, eID)
{
    InitMembers();
}

// Removing the callback keeps the timer from animating an object that no longer exists.
CGUITouchScrollView::~CGUITouchScrollView()
{
    Timer().RemoveAnimationCallback(this);
}

void CGUITouchScrollView::InitMembers()
{
    m_pActiveObject = nullptr;
    m_uiLastDrag = 0;
    m_kDragStart = CGUIPoint(0.0f, 0.0f);
    m_vScrollSpeedX = 0.0f;
    m_vScrollSpeedY = 0.0f;
    m_vBounceBackFactor = 0.0f;
    // A destination of -1 together with AA_NONE means no target position, so snapping is off until
    // a stream or setter provides one.
    m_vDestination = -1.0f;
    m_eDestinationDirection = CGUICommonEnums::AA_NONE;
    m_bScrollToImmediateChildrenOnly = true;
    m_bKineticScrollingVertical = false;
    m_bKineticScrollingHorizontal = false;
    m_eScrollAnimationDirection = CGUICommonEnums::AA_NONE;
    m_eCurrentDragDirection = CGUICommonEnums::AA_NONE;
    // A factor of 1 leaves distances to the active object as they are during a drag; see
    // CalcDistanceToObject.
    m_vActiveObjectDistanceFactor = 1.0f;
    m_uiDragTimeStamp = 0;
    m_vStartScrollSpeedX = 0.0f;
    m_vStartScrollSpeedY = 0.0f;
    m_eEasingType = CGUIEasing::EASE_LINEAR;
    m_vEasingDuration = 2000.0f;
    m_bDragActive = false;
    SetXMLTag("GUITouchScrollView");
    SetDisabled(false);
    // Inertia 3 makes each snap frame cover a third of the remaining distance (see DoAnimate).
    SetScrollingInertia(3.0f);
}

Qe_Bool CGUITouchScrollView::HasHorizontal(AxisAlignment_t eDirection)
{
    return eDirection == CGUICommonEnums::AA_HORIZONTAL || eDirection == CGUICommonEnums::AA_BOTH;
}

Qe_Bool CGUITouchScrollView::HasVertical(AxisAlignment_t eDirection)
{
    return eDirection == CGUICommonEnums::AA_VERTICAL || eDirection == CGUICommonEnums::AA_BOTH;
}

// ---- Queries ----

Qe_Bool CGUITouchScrollView::HasTargetPosition() const
{
    // The destination has to be strictly positive: a target at offset 0 counts as no target here.
    return m_eDestinationDirection != CGUICommonEnums::AA_NONE && m_vDestination > 0.0f;
}

Qe_Bool CGUITouchScrollView::HasTargetPositionInScrollDirection() const
{
    return m_eScrollAnimationDirection == m_eDestinationDirection && m_vDestination > 0.0f;
}

Qe_Bool CGUITouchScrollView::HasTargetPositionInDragDirection() const
{
    return m_eCurrentDragDirection == m_eDestinationDirection && m_vDestination > 0.0f;
}

Qe_Value CGUITouchScrollView::GetAbsDestinationPosX() const
{
    // The destination is an offset from the view's left edge; -1 is returned when the target
    // direction has no horizontal part.
    return HasHorizontal(m_eDestinationDirection) ? GetCurrentAbsXPos() + m_vDestination : -1.0f;
}

Qe_Value CGUITouchScrollView::GetAbsDestinationPosY() const
{
    return HasVertical(m_eDestinationDirection) ? GetCurrentAbsYPos() + m_vDestination : -1.0f;
}

Qe_Int CGUITouchScrollView::GetElementIndexOfActiveObject() const
{
    const CGUICompositeObject* pkContainer = GetContainer();
    if (m_pActiveObject == nullptr || pkContainer == nullptr)
    {
        return -1;
    }
    return pkContainer->GetIndexOfChild(m_pActiveObject);
}

// The distance from the object's centre to the point, measured only along the target axis, or
// straight-line for AA_BOTH. An object centred at x 150 and the point x 100 on a horizontal target
// give 50. A null object or no direction gives FLT_MAX, which can never win a strict less-than
// comparison.
Qe_Value CGUITouchScrollView::CalcDistanceToObject(const CGUIObject* pkObject, const Qe_Value& vAbsX,
                                                   const Qe_Value& vAbsY) const
{
    if (pkObject == nullptr)
    {
        return FLT_MAX;
    }
    const Qe_Value vDx = pkObject->GetCurrentAbsXPos() + pkObject->GetWidth() * 0.5f - vAbsX;
    const Qe_Value vDy = pkObject->GetCurrentAbsYPos() + pkObject->GetHeight() * 0.5f - vAbsY;
    Qe_Value vDistance;
    switch (m_eDestinationDirection)
    {
        case CGUICommonEnums::AA_HORIZONTAL:
            vDistance = std::fabs(vDx);
            break;
        case CGUICommonEnums::AA_VERTICAL:
            vDistance = std::fabs(vDy);
            break;
        case CGUICommonEnums::AA_BOTH:
            vDistance = std::sqrt(vDx * vDx + vDy * vDy);
            break;
        default:
            return FLT_MAX;
    }
    const CGUIObject* pkActive = m_pActiveObject;
    // While a drag is running, the active object and everything inside it are scaled by the
    // factor, so a factor below 1 makes it easier to stay on the same object.
    if (m_eCurrentDragDirection != CGUICommonEnums::AA_NONE && pkActive != nullptr &&
        (pkObject == pkActive || pkObject->IsDescendantOf(pkActive)))
    {
        vDistance *= m_vActiveObjectDistanceFactor;
    }
    return vDistance;
}

// A depth-first search over the whole subtree. A focussable child is a candidate, and a composite
// child also lets its own closest descendant compete with it. Ties keep the earlier object because
// only a strictly smaller distance replaces the best. A null or empty composite, or one with no
// focussable descendant, gives null and FLT_MAX.
CGUIObject* CGUITouchScrollView::FindClosest(CGUICompositeObject* pkComposite, const Qe_Value& vAbsX,
                                             const Qe_Value& vAbsY, Qe_Value& rvDistance) const
{
    CGUIObject* pkBest = nullptr;
    rvDistance = FLT_MAX;
    if (pkComposite == nullptr)
    {
        return nullptr;
    }
    const ObjectPtrList& rkChildren = pkComposite->GetChildObjectsList();
    for (ObjectPtrList::Iterator kIter = rkChildren.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        CGUIObject* pkCandidate = nullptr;
        Qe_Value vCandidate = FLT_MAX;
        if (pkChild->IsFocussable())
        {
            pkCandidate = pkChild;
            vCandidate = CalcDistanceToObject(pkChild, vAbsX, vAbsY);
        }
        if (pkChild->IsCompositeObject())
        {
            Qe_Value vInner;
            CGUIObject* pkInner = FindClosest(static_cast<CGUICompositeObject*>(pkChild), vAbsX, vAbsY, vInner);
            if (pkInner != nullptr && vInner < vCandidate)
            {
                pkCandidate = pkInner;
                vCandidate = vInner;
            }
        }
        if (pkCandidate != nullptr && vCandidate < rvDistance)
        {
            pkBest = pkCandidate;
            rvDistance = vCandidate;
        }
    }
    return pkBest;
}

CGUIObject* CGUITouchScrollView::FindClosestObjectToPosition(CGUICompositeObject* pkComposite,
                                                             const Qe_Value& vAbsX, const Qe_Value& vAbsY) const
{
    Qe_Value vDistance;
    return FindClosest(pkComposite, vAbsX, vAbsY, vDistance);
}

// Returns null when there is no target position or the object is outside the clipper. A null
// object also clears the active object.
CGUIObject* CGUITouchScrollView::GetValidScrollTarget(CGUIObject* pkObject)
{
    if (!HasTargetPosition())
    {
        return nullptr;
    }
    if (pkObject == nullptr)
    {
        m_pActiveObject = nullptr;
        return nullptr;
    }
    if (m_pkClipper == nullptr || !pkObject->IsDescendantOf(m_pkClipper))
    {
        return nullptr;
    }
    // Climbs from a nested control up to the ancestor that is a direct child of the container. If
    // that walk runs out of parents first, the result is null.
    if (m_bScrollToImmediateChildrenOnly)
    {
        const CGUICompositeObject* pkContainer = GetContainer();
        while (pkObject != nullptr && pkObject->GetParent() != pkContainer)
        {
            pkObject = pkObject->GetParent();
        }
    }
    return pkObject;
}

// ---- Scrolling ----

void CGUITouchScrollView::ScrollToObject(CGUIObject* pkObject)
{
    pkObject = GetValidScrollTarget(pkObject);
    if (pkObject == nullptr)
    {
        return;
    }
    // The else makes vertical win for AA_BOTH, so only one bar moves. Example: an object centred
    // at y 480.4 with the destination at y 300 gives ceil(180.4) = 181, added to the vertical
    // bar's value.
    if (HasVertical(m_eDestinationDirection) && m_pkVerScrollBar != nullptr)
    {
        const Qe_Value vMove = std::ceil(pkObject->GetCurrentAbsYPos() + pkObject->GetHeight() * 0.5f -
                                         GetAbsDestinationPosY());
        MoveBar(m_pkVerScrollBar, static_cast<Qe_Int64>(m_pkVerScrollBar->GetRange().GetValue()) + Truncate(vMove));
    }
    else if (HasHorizontal(m_eDestinationDirection) && m_pkHorScrollBar != nullptr)
    {
        const Qe_Value vMove = std::ceil(pkObject->GetCurrentAbsXPos() + pkObject->GetWidth() * 0.5f -
                                         GetAbsDestinationPosX());
        MoveBar(m_pkHorScrollBar, static_cast<Qe_Int64>(m_pkHorScrollBar->GetRange().GetValue()) + Truncate(vMove));
    }
    // The jump ends any running animation before the object takes focus, so a later frame cannot
    // move the view away again.
    Timer().RemoveAnimationCallback(this);
    m_pActiveObject = pkObject;
    pkObject->RequestFocus();
}

void CGUITouchScrollView::ScrollToObjectAnimated(CGUIObject* pkObject)
{
    pkObject = GetValidScrollTarget(pkObject);
    if (pkObject == nullptr)
    {
        return;
    }
    const Qe_Value vDistance =
        std::fabs(CalcDistanceToObject(pkObject, GetAbsDestinationPosX(), GetAbsDestinationPosY()));
    m_pActiveObject = pkObject;
    // Anything under a pixel away counts as already in place: stopping still gives the object
    // focus through StopScrollingAnimation.
    if (vDistance >= 1.0f)
    {
        m_eScrollAnimationDirection = m_eDestinationDirection;
        StartScrollingAnimation();
    }
    else
    {
        StopScrollingAnimation();
    }
}

void CGUITouchScrollView::ScrollToFocussedObject()
{
    ScrollToObjectAnimated(Events().GetFocussedObject());
}

void CGUITouchScrollView::StopScrollingAnimation()
{
    CGUIScrollView::StopScrollingAnimation();
    m_eScrollAnimationDirection = CGUICommonEnums::AA_NONE;
    // Focus is requested only once the motion has stopped, so that a focus change cannot set off
    // another scroll while the view is still moving.
    CGUIObject* pkActive = m_pActiveObject;
    if (pkActive != nullptr)
    {
        pkActive->RequestFocus();
    }
}

// ---- Events ----

Qe_Bool CGUITouchScrollView::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiLastDrag = Timer().GetTime();
    // A touch on a moving view stops it and clears the speeds, so the next drag builds its speed
    // from zero instead of adding to the fling.
    if (Timer().IsAnimating(this))
    {
        Timer().RemoveAnimationCallback(this);
        m_eScrollAnimationDirection = CGUICommonEnums::AA_NONE;
        m_vScrollSpeedX = 0.0f;
        m_vScrollSpeedY = 0.0f;
    }
    return true;
}

Qe_Bool CGUITouchScrollView::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value&,
                                    const Qe_Value&)
{
    const CGUIObject* pkDragged = Events().GetDraggedObject();
    // A drag that started on a scroll bar is left to that bar (false) instead of scrolling the
    // content as well.
    if (pkDragged != nullptr && ((m_pkVerScrollBar != nullptr && pkDragged->IsDescendantOf(m_pkVerScrollBar)) ||
                                 (m_pkHorScrollBar != nullptr && pkDragged->IsDescendantOf(m_pkHorScrollBar))))
    {
        return false;
    }
    const Qe_UInt uiNow = Timer().GetTime();
    m_uiDragTimeStamp = uiNow;
    m_bDragActive = true;
    m_eCurrentDragDirection = m_eDestinationDirection;
    const Qe_Value vMoveX = HasHorizontal(m_eDestinationDirection) ? vDeltaX : 0.0f;
    const Qe_Value vMoveY = HasVertical(m_eDestinationDirection) ? vDeltaY : 0.0f;
    // The speed, in pixels per 20 ms, runs against the finger: content dragged up goes on up.
    const Qe_Value vTicks = static_cast<Qe_Value>(uiNow - m_uiLastDrag) / 20.0f;
    m_uiLastDrag = uiNow;
    if (vTicks > 0.0f)
    {
        // Each new sample is averaged with the old speed, and only when time has passed, so a zero
        // interval cannot divide by zero. Example: old speed 0, a move of 10 px over 40 ms gives 2
        // ticks, so the speed becomes (0 - 10/2) * 0.5 = -2.5.
        m_vScrollSpeedX = (m_vScrollSpeedX - vMoveX / vTicks) * 0.5f;
        m_vScrollSpeedY = (m_vScrollSpeedY - vMoveY / vTicks) * 0.5f;
    }
    // Axes outside the target direction have a move of 0 and so leave their bar where it is.
    if (m_pkVerScrollBar != nullptr)
    {
        MoveBar(m_pkVerScrollBar, static_cast<Qe_Int64>(m_pkVerScrollBar->GetRange().GetValue()) - Truncate(vMoveY));
        m_pkVerScrollBar->InvalidateArea();
    }
    if (m_pkHorScrollBar != nullptr)
    {
        MoveBar(m_pkHorScrollBar, static_cast<Qe_Int64>(m_pkHorScrollBar->GetRange().GetValue()) - Truncate(vMoveX));
        m_pkHorScrollBar->InvalidateArea();
    }
    return true;
}

Qe_Bool CGUITouchScrollView::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    if (!m_bDragActive)
    {
        return false;
    }
    if (Timer().GetTime() - m_uiDragTimeStamp > FLING_TIMEOUT)
    {
        // The finger rested before it left: no fling.
        m_vScrollSpeedX = 0.0f;
        m_vScrollSpeedY = 0.0f;
    }
    // An axis with kinetic scrolling turned off, or one the drag did not cover, gets no fling.
    if (!m_bKineticScrollingHorizontal || !HasHorizontal(m_eCurrentDragDirection))
    {
        m_vScrollSpeedX = 0.0f;
    }
    if (!m_bKineticScrollingVertical || !HasVertical(m_eCurrentDragDirection))
    {
        m_vScrollSpeedY = 0.0f;
    }
    // The start speeds are the values DoAnimate eases from, so they have to be captured before the
    // animation begins.
    m_vStartScrollSpeedX = m_vScrollSpeedX;
    m_vStartScrollSpeedY = m_vScrollSpeedY;
    if (m_vScrollSpeedX != 0.0f || m_vScrollSpeedY != 0.0f)
    {
        // Clearing the active object sends DoAnimate into its fling branch instead of snapping
        // straight back to the old object.
        if (HasTargetPositionInDragDirection())
        {
            m_pActiveObject = nullptr;
        }
        StartScrollingAnimation();
        m_eScrollAnimationDirection = m_eCurrentDragDirection;
    }
    else if (HasTargetPosition())
    {
        // Without fling speed, the view snaps to the focussable object closest to the target
        // point.
        ScrollToObjectAnimated(
            FindClosestObjectToPosition(m_pkClipper, GetAbsDestinationPosX(), GetAbsDestinationPosY()));
    }
    m_eCurrentDragDirection = CGUICommonEnums::AA_NONE;
    m_bDragActive = false;
    return true;
}

Qe_Bool CGUITouchScrollView::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // A click does something only with a target position set and when the event handler reports
    // that the mouse was used; otherwise it is left for others (false).
    if (!HasTargetPosition() || !Events().MouseWasUsed())
    {
        return false;
    }
    ScrollToObjectAnimated(FindClosestObjectToPosition(m_pkClipper, vAbsX, vAbsY));
    return true;
}

void CGUITouchScrollView::DoAnimate(const Qe_Value&)
{
    if (m_eScrollAnimationDirection == CGUICommonEnums::AA_NONE)
    {
        Timer().RemoveAnimationCallback(this);
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "DEBUG: ", "CGUITouchScrollView::DoAnimate: Scroll direction is DIRECTION_NONE and animation is active.\n",
            "", "");
    }
    const Qe_UInt uiElapsed = Timer().GetTime() - m_uiDragTimeStamp;
    // This speed is taken before the frame updates the speeds, so the low-speed handover and the
    // final overshoot check both use the previous frame's value.
    const Qe_Value vSpeed = std::sqrt(m_vScrollSpeedX * m_vScrollSpeedX + m_vScrollSpeedY * m_vScrollSpeedY);
    Qe_Value vDistanceX = 0.0f;
    Qe_Value vDistanceY = 0.0f;
    CGUIObject* pkActive = m_pActiveObject;
    // Snapping needs an active object, a target on the axes being animated and positive inertia,
    // since inertia is the divisor below.
    if (pkActive != nullptr && HasTargetPositionInScrollDirection() && m_vScrollingInertia > 0.0f)
    {
        // Snap: 1/inertia of the remaining distance along the target's axes.
        m_vScrollSpeedX = 0.0f;
        m_vScrollSpeedY = 0.0f;
        if (HasHorizontal(m_eDestinationDirection))
        {
            const Qe_Value vCentre = pkActive->GetCurrentAbsXPos() + pkActive->GetWidth() * 0.5f;
            const Qe_Value vTarget = GetAbsDestinationPosX();
            vDistanceX = std::fabs(vTarget - vCentre);
            // Example: centre 300, target 200 and inertia 3 give +33.3, which is truncated to 33
            // on the bar, so the distance shrinks by about a third on each frame.
            m_vScrollSpeedX = (vCentre - vTarget) / m_vScrollingInertia;
        }
        if (HasVertical(m_eDestinationDirection))
        {
            const Qe_Value vCentre = pkActive->GetCurrentAbsYPos() + pkActive->GetHeight() * 0.5f;
            const Qe_Value vTarget = GetAbsDestinationPosY();
            vDistanceY = std::fabs(vTarget - vCentre);
            m_vScrollSpeedY = (vCentre - vTarget) / m_vScrollingInertia;
        }
    }
    else
    {
        // Fling: the speed eases from its start value to 0.
        CGUIEasing kEasing;
        const Qe_Value vTime = static_cast<Qe_Value>(uiElapsed);
        m_vScrollSpeedX = kEasing.Ease(m_eEasingType, vTime, m_vStartScrollSpeedX, -m_vStartScrollSpeedX,
                                       m_vEasingDuration);
        m_vScrollSpeedY = kEasing.Ease(m_eEasingType, vTime, m_vStartScrollSpeedY, -m_vStartScrollSpeedY,
                                       m_vEasingDuration);
        Qe_Bool bAtEnd = false;
        const auto AtEnd = [](const CGUIScrollBar* pkBar, Qe_Value vSpeed) {
            const CGUIRange& rkRange = pkBar->GetRange();
            const Qe_Int64 iNext = static_cast<Qe_Int64>(rkRange.GetValue()) + Truncate(vSpeed);
            return iNext < rkRange.GetMinValue() || iNext > rkRange.GetMaxValue();
        };
        if (m_pkHorScrollBar != nullptr && HasHorizontal(m_eDestinationDirection) &&
            AtEnd(m_pkHorScrollBar, m_vScrollSpeedX))
        {
            bAtEnd = true;
        }
        if (m_pkVerScrollBar != nullptr && HasVertical(m_eDestinationDirection) &&
            AtEnd(m_pkVerScrollBar, m_vScrollSpeedY))
        {
            bAtEnd = true;
        }
        if (bAtEnd)
        {
            // Hitting an end reverses the speed, scaled by the bounce-back factor. The start
            // speeds are reversed too, so the easing carries on from the reversed value: with
            // factor 0.5, a speed of 10 becomes -5, and factor 0 stops the fling.
            m_vScrollSpeedX *= -m_vBounceBackFactor;
            m_vScrollSpeedY *= -m_vBounceBackFactor;
            m_vStartScrollSpeedX *= -m_vBounceBackFactor;
            m_vStartScrollSpeedY *= -m_vBounceBackFactor;
        }
        // Once the fling is below 3 px per frame and a target lies on the animated axes, control
        // passes to a snap onto the nearest object. The return skips this frame's bar movement.
        if (vSpeed < 3.0f && HasTargetPositionInScrollDirection())
        {
            CGUIObject* pkClosest =
                FindClosestObjectToPosition(m_pkClipper, GetAbsDestinationPosX(), GetAbsDestinationPosY());
            if (pkClosest != nullptr)
            {
                ScrollToObjectAnimated(pkClosest);
            }
            else
            {
                StopScrollingAnimation();
            }
            return;
        }
    }
    pkActive = m_pActiveObject;
    // During a snap, any speed under 1 px is raised to ±1 so truncation cannot leave the bar stuck
    // short of the target. An axis outside the target direction may get 1 here too, but its bar is
    // not moved below.
    if (pkActive != nullptr && m_vDestination >= 0.0f && (vDistanceX > 0.0f || vDistanceY > 0.0f))
    {
        if (std::fabs(m_vScrollSpeedX) < 1.0f)
        {
            m_vScrollSpeedX = m_vScrollSpeedX < 0.0f ? -1.0f : 1.0f;
        }
        if (std::fabs(m_vScrollSpeedY) < 1.0f)
        {
            m_vScrollSpeedY = m_vScrollSpeedY < 0.0f ? -1.0f : 1.0f;
        }
    }
    if (HasHorizontal(m_eDestinationDirection) && m_pkHorScrollBar != nullptr)
    {
        const Qe_Int iOld = m_pkHorScrollBar->GetRange().GetValue();
        MoveBar(m_pkHorScrollBar, static_cast<Qe_Int64>(iOld) + Truncate(m_vScrollSpeedX));
        // When the bar value does not change, the bar has reached a limit and the target cannot be
        // reached, so the snap ends there.
        if (m_pActiveObject != nullptr && m_pkHorScrollBar != nullptr &&
            m_pkHorScrollBar->GetRange().GetValue() == iOld)
        {
            StopScrollingAnimation();
        }
    }
    if (HasVertical(m_eDestinationDirection) && m_pkVerScrollBar != nullptr)
    {
        const Qe_Int iOld = m_pkVerScrollBar->GetRange().GetValue();
        MoveBar(m_pkVerScrollBar, static_cast<Qe_Int64>(iOld) + Truncate(m_vScrollSpeedY));
        if (m_pActiveObject != nullptr && m_pkVerScrollBar != nullptr &&
            m_pkVerScrollBar->GetRange().GetValue() == iOld)
        {
            StopScrollingAnimation();
        }
    }
    if (m_pActiveObject != nullptr)
    {
        // Stops once the remaining distance is no more than one frame's speed, so the next step
        // would overshoot the target.
        if (HasTargetPositionInScrollDirection() &&
            std::sqrt(vDistanceX * vDistanceX + vDistanceY * vDistanceY) <= vSpeed)
        {
            StopScrollingAnimation();
        }
    }
    else if (static_cast<Qe_Value>(uiElapsed) > m_vEasingDuration)
    {
        StopScrollingAnimation();
    }
}

// ---- Streaming ----

void CGUITouchScrollView::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion =
        ReadStreamingHeader(TOUCH_SCROLL_VIEW_CLASS_VERSION, TOUCH_SCROLL_VIEW_MIN_CLASS_VERSION);
    if (uiVersion >= 5)
    {
        CGUIScrollView::ReadFromStream();
        rkReader.DeleteCommentTag("GUITouchScrollView");
    }
    m_eDestinationDirection = static_cast<AxisAlignment_t>(rkReader.ReadInt("TargetDirection"));
    m_vDestination = rkReader.ReadFloat("TargetPositionCenter");
    m_bScrollToImmediateChildrenOnly = rkReader.ReadBool("OnlyScrollToDirectChildren");
    m_bKineticScrollingVertical = rkReader.ReadBool("KineticScrollingVertical");
    m_bKineticScrollingHorizontal = rkReader.ReadBool("KineticScrollingHorizontal");
    m_vBounceBackFactor = rkReader.ReadFloat("BounceBackFactor");
    m_eEasingType = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    // The duration is stored as a whole number, so it reads back as a float with no fraction.
    m_vEasingDuration = static_cast<Qe_Value>(rkReader.ReadInt("EasingDuration"));
    if (uiVersion >= 5)
    {
        rkReader.DeleteCommentTag("/GUITouchScrollView");
    }
    else
    {
        CGUIScrollView::ReadFromStream();
    }
}

void CGUITouchScrollView::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TOUCHSCROLLVIEW, TOUCH_SCROLL_VIEW_CLASS_VERSION);
    // Writing always uses the current layout, base data first, which matches the version 5 and
    // later path of ReadFromStream.
    CGUIScrollView::WriteToStream(false);
    rkWriter.WriteCommentTag("GUITouchScrollView");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eDestinationDirection), "TargetDirection");
    rkWriter.WriteFloat(m_vDestination, "TargetPositionCenter");
    rkWriter.WriteBool(m_bScrollToImmediateChildrenOnly, "OnlyScrollToDirectChildren");
    rkWriter.WriteBool(m_bKineticScrollingVertical, "KineticScrollingVertical");
    rkWriter.WriteBool(m_bKineticScrollingHorizontal, "KineticScrollingHorizontal");
    rkWriter.WriteFloat(m_vBounceBackFactor, "BounceBackFactor");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eEasingType), "EasingType");
    // Truncate turns the float duration into the stored integer, so 2000.7 is written as 2000 and
    // a NaN as 0.
    rkWriter.WriteInt(Truncate(m_vEasingDuration), "EasingDuration");
    rkWriter.WriteCommentTag("/GUITouchScrollView");
    WriteStreamingFooter(bWriteClassID);
}
