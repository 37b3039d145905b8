/*
 * Routes each event handed in by the main loop to GUI objects and keeps track of their roles:
 * focussed, pressed, highlighted, dragged and under the pointer. HandleEvent first offers every
 * event to the focussed object's chain as a user event. Otherwise it dispatches by type to the
 * key, char, move, wheel and button handlers. Each of those picks a start object and passes a
 * callback to Bubble, which climbs the parent chain until some object handles it. A stack of modal
 * dialogs limits pointer roles to the top dialog and its exceptions. Because roles are raw
 * pointers, NotifyOfDestruction must drop a dying object from every role, cursor and queued focus
 * change.
 */
#include "core/GUIEventHandler.h"

#include "core/GUI.h"
#include "core/GUIBehaviourDecorator.h"
#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/SafeGUIObjectPtr.h"

namespace
{
// Distance between two integers, used against the drag threshold; AbsDiff(100, 139) is 39.
Qe_Int AbsDiff(Qe_Int iA, Qe_Int iB)
{
    return iA > iB ? iA - iB : iB - iA;
}
} // namespace

// Positions of -1 mean no position yet. m_bLongClickGenerated starts true, so no long click fires
// before the first press. The drag threshold is 40 pixels, and the double-click and long-click
// windows are 300 and 1000 in Now() units. Shift alone makes the wheel scroll sideways.
CGUIEventHandler::CGUIEventHandler()
    : m_pkFormerlyUnderMouseObject(nullptr), m_pkFocussedObject(nullptr), m_pkHighlightedObject(nullptr),
      m_pkPressedObject(nullptr), m_pkOriginallyPressedObject(nullptr), m_ePressedObjectID(NO_HANDLE),
      m_pkDraggedObject(nullptr), m_pkObjectUnderMousePointer(nullptr), m_kModalDialogList(),
      m_kModalDialogExceptionList(), m_bLeftButtonPressed(false), m_bRightButtonPressed(false),
      m_iOldMouseX(-1), m_iOldMouseY(-1), m_bMouseUsed(true), m_bDisableEventHandling(false),
      m_pkTempObject(nullptr), m_pkEvent(nullptr), m_uiScrollModifiers(GKM_SHIFT), m_kListOfObjectsToFocus(),
      m_pkTempFocussedObject(nullptr), m_pkFormerlyFocussedObject(nullptr), m_iDragStartX(-1),
      m_iDragStartY(-1), m_iDragThreshold(40), m_iCurXPos(-1), m_iCurYPos(-1), m_vCurXPos(-1.0f),
      m_vCurYPos(-1.0f), m_bHighlightingDisabled(false), m_bIsDragging(false), m_uiLastClickTime(0),
      m_uiDoubleClickTime(300), m_uiLastButtonDownTime(0), m_uiLongClickTime(1000),
      m_bLongClickGenerated(true), m_pkLastClickedObject(nullptr), m_bForceDoButtonUpToPressedObject(false),
      m_bIgnorePressedObjectRect(false), m_bDragAndClick(false), m_pkSuspendedDeliveries(nullptr)
{
}

// All click timing is the difference of two readings of this timer.
Qe_UInt CGUIEventHandler::Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

void CGUIEventHandler::LogDebug(const Qe_Char* pcMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", pcMessage, Qe_String(), Qe_String());
}

// Returns nullptr when nothing is at the point, and every caller checks for that.
CGUIObject* CGUIEventHandler::HitTest(Qe_Value vX, Qe_Value vY)
{
    return CGUI::GetInstance().FindObject(vX, vY);
}

// Delivery

Qe_Bool CGUIEventHandler::PassesFilter(CGUIObject* pkObject, DeliveryFilter_t eFilter)
{
    // An object that fails the filter is skipped, but Bubble still climbs on to its parent.
    // FILTER_NONE and unknown values let every object through.
    switch (eFilter)
    {
        case FILTER_CLICKABLE:
            return pkObject->IsClickable();
        case FILTER_DRAGABLE:
            return pkObject->IsDragable();
        case FILTER_HIGHLIGHTABLE:
            return pkObject->IsHighlightable();
        case FILTER_NONE:
        default:
            return true;
    }
}

// Offers fnDeliver to each object from pkStart upward: first to the object's behaviour, then to
// the object itself when the behaviour declines. The walk stops at the first true. It returns
// false when pkStart is null or nothing on the chain handled the delivery.
template <class Deliver_t>
Qe_Bool CGUIEventHandler::Bubble(CGUIObject* pkStart, DeliveryFilter_t eFilter, Deliver_t fnDeliver)
{
    // A handler may start another delivery (for example a click handler that clicks another object).
    // The outer delivery's cursor is parked meanwhile, where NotifyOfDestruction still finds it, and
    // taken back afterwards, so the outer walk neither follows the inner one's chain nor reaches an
    // object that died meanwhile.
    struct Suspension
    {
        CGUIEventHandler& m_rkHandler;
        SuspendedDelivery_t m_kEntry;
        explicit Suspension(CGUIEventHandler& rkHandler)
            : m_rkHandler(rkHandler), m_kEntry{rkHandler.m_pkTempObject, rkHandler.m_pkSuspendedDeliveries}
        {
            m_rkHandler.m_pkSuspendedDeliveries = &m_kEntry;
        }
        // Runs on every exit, including a throwing handler, so cursors are restored in nesting
        // order. A parked cursor that was nulled while parked makes the outer walk stop.
        ~Suspension()
        {
            m_rkHandler.m_pkTempObject = m_kEntry.pkCursor;
            m_rkHandler.m_pkSuspendedDeliveries = m_kEntry.pkOuter;
        }
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;
    } kSuspension(*this);

    Qe_Bool bHandled = false;
    // m_pkTempObject is the shared cursor that NotifyOfDestruction nulls when the current object
    // dies.
    m_pkTempObject = pkStart;
    while (m_pkTempObject != nullptr)
    {
        CGUIObject* pkObject = m_pkTempObject;
        if (PassesFilter(pkObject, eFilter))
        {
            CGUIBehaviour* pkBehaviour = pkObject->GetBehaviour();
            if (pkBehaviour != nullptr)
            {
                bHandled = fnDeliver(*pkBehaviour);
            }
            // The cursor is cleared when the object died in its behaviour's handler.
            if (!bHandled && m_pkTempObject == pkObject)
            {
                // The object itself is a CGUIBehaviour and acts as the fallback target for its own
                // behaviour.
                bHandled = fnDeliver(static_cast<CGUIBehaviour&>(*pkObject));
            }
        }
        // A changed cursor means the object died, so the loop breaks instead of calling GetParent
        // on freed memory.
        if (bHandled || m_pkTempObject != pkObject)
        {
            break;
        }
        m_pkTempObject = pkObject->GetParent();
    }
    return bHandled;
}

// Dispatch

void CGUIEventHandler::HandleEvent(CGUIEvent* pkEvent)
{
    // Runs even while handling is disabled and for a null event, so an unfocussed GUI gets a focus
    // on every call.
    HandleFocus();

    if (m_bDisableEventHandling)
    {
        // A release while input is off reaches no object, but the button is up: forgetting that
        // would drop the next press as a repeated one (and a drag in progress would eat its click).
        if (pkEvent != nullptr)
        {
            if (pkEvent->GetType() == ET_LBUTTONUP)
            {
                m_bLeftButtonPressed = false;
            }
            else if (pkEvent->GetType() == ET_RBUTTONUP)
            {
                m_bRightButtonPressed = false;
            }
            // A drag is forgotten only once both buttons are up.
            if (!m_bLeftButtonPressed && !m_bRightButtonPressed)
            {
                m_bIsDragging = false;
            }
        }
        return;
    }

    // Also runs for a null event, so a call without an event still fires a long click that has
    // fallen due.
    if (!m_bLongClickGenerated && (m_bLeftButtonPressed || m_bRightButtonPressed))
    {
        HandleLongClick();
    }

    if (pkEvent == nullptr)
    {
        return;
    }

    // The event and its position stay current until its handling ends, however it ends; an event
    // handled from inside the handling of another (by a handler) leaves the outer one current again.
    // Outside HandleEvent no event is current.
    struct CurrentEvent
    {
        CGUIEventHandler& m_rkHandler;
        CGUIEvent* m_pkEvent;
        Qe_Int m_iX;
        Qe_Int m_iY;
        Qe_Value m_vX;
        Qe_Value m_vY;
        ~CurrentEvent()
        {
            m_rkHandler.m_pkEvent = m_pkEvent;
            m_rkHandler.m_iCurXPos = m_iX;
            m_rkHandler.m_iCurYPos = m_iY;
            m_rkHandler.m_vCurXPos = m_vX;
            m_rkHandler.m_vCurYPos = m_vY;
        }
    } kOuterEvent{*this, m_pkEvent, m_iCurXPos, m_iCurYPos, m_vCurXPos, m_vCurYPos};

    // Keyboard events, and mouse-type events that are not CGUIMouseEvent objects, carry the
    // position (-1, -1).
    m_iCurXPos = -1;
    m_iCurYPos = -1;
    m_vCurXPos = -1.0f;
    m_vCurYPos = -1.0f;
    const CGUIMouseEvent* pkMouseEvent = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    if (pkEvent->GetEventSource() == CGUIEvent::ES_MOUSE && pkMouseEvent != nullptr)
    {
        m_iCurXPos = pkMouseEvent->GetX();
        m_iCurYPos = pkMouseEvent->GetY();
        m_vCurXPos = static_cast<Qe_Value>(m_iCurXPos);
        m_vCurYPos = static_cast<Qe_Value>(m_iCurYPos);
    }
    m_pkEvent = pkEvent;

    // Every event, mouse events included, goes first to the focussed chain as a user event. If any
    // object returns true, the type handling below is skipped. A consumed ET_LBUTTONDOWN therefore
    // never sets m_bLeftButtonPressed.
    const Qe_Bool bUserEventHandled =
        Bubble(m_pkFocussedObject, FILTER_NONE,
               [pkEvent](CGUIBehaviour& rkTarget) { return rkTarget.DoUserEvent(pkEvent); });
    if (bUserEventHandled)
    {
        return;
    }

    // The key handlers fill bHandled, but nothing reads it after the switch.
    Qe_Bool bHandled = false;
    switch (pkEvent->GetType())
    {
        case ET_KEYDOWN:
            HandleKeyDown(pkEvent, bHandled);
            break;
        case ET_KEYUP:
            HandleKeyUp(pkEvent, bHandled);
            break;
        case ET_CHAR:
            HandleChar(pkEvent, bHandled);
            break;
        case ET_MOUSEMOVE:
            HandleMouseMove();
            break;
        case ET_MOUSEWHEEL:
            HandleMouseWheel(pkEvent);
            break;
        case ET_LBUTTONUP:
            HandleButtonUp(ET_LBUTTONUP);
            break;
        case ET_LBUTTONDOWN:
            HandleButtonDown(ET_LBUTTONDOWN);
            break;
        case ET_RBUTTONUP:
            // HandleButtonDown and HandleButtonUp track only the left button, so the right
            // button's state is set here. A repeated right press is not discarded.
            m_bRightButtonPressed = false;
            HandleButtonUp(ET_RBUTTONUP);
            break;
        case ET_RBUTTONDOWN:
            m_bRightButtonPressed = true;
            HandleButtonDown(ET_RBUTTONDOWN);
            break;
        default:
            break;
    }
}

ObjectHandle_t CGUIEventHandler::HandleModalEvents(CGUIEvent* pkEvent, ObjectHandle_t eObjOK,
                                                   ObjectHandle_t eObjCancel, ObjectHandle_t eObjAdditional)
{
    // Reset so that only a press or release recorded while handling this event counts.
    m_ePressedObjectID = NO_HANDLE;
    HandleEvent(pkEvent);
    // A null event, an event taken as a user event, or an object that is not one of the three
    // buttons gives NO_HANDLE.
    if (pkEvent == nullptr || m_ePressedObjectID == NO_HANDLE ||
        (m_ePressedObjectID != eObjOK && m_ePressedObjectID != eObjCancel &&
         m_ePressedObjectID != eObjAdditional))
    {
        return NO_HANDLE;
    }
    const CGUIKeyboardEvent* pkKeyEvent = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    // Escape pressed with OK focussed: HandleKeyDown presses OK and records its ID, which matches
    // eObjOK. The object is still pressed, so the result is eObjCancel.
    if (pkKeyEvent != nullptr && pkKeyEvent->GetKeyIdentifier() == GK_ESCAPE && m_pkPressedObject != nullptr)
    {
        return eObjCancel;
    }
    return m_ePressedObjectID;
}

Qe_UInt CGUIEventHandler::GetIdleTime() const
{
    // With no long click pending, the main loop may wait 1000.
    if (m_bLongClickGenerated || !(m_bLeftButtonPressed || m_bRightButtonPressed))
    {
        return 1000;
    }
    const Qe_UInt uiHeld = Now() - m_uiLastButtonDownTime;
    // Time left until the long click is due, clamped at 0. If the button went down 350 ago with a
    // window of 1000, the result is 650.
    return uiHeld >= m_uiLongClickTime ? 0 : m_uiLongClickTime - uiHeld;
}

// Pointer events

void CGUIEventHandler::HandleButtonDown(EventType_t eType)
{
    if (eType == ET_LBUTTONDOWN)
    {
        // A second left press without a release in between is dropped. Right presses are not
        // checked.
        if (m_bLeftButtonPressed)
        {
            CGUIComponentManager::GetInstance().GetTrace().Log(
                "WARNING: ", "CGUIEventHandler: Detected consecutive ET_LBUTTONDOWN events. Discarding. \n",
                Qe_String(), Qe_String());
            return;
        }
        m_bLeftButtonPressed = true;
    }

    m_bMouseUsed = true;
    // The press time and position start the long-click timer and the drag-threshold measurement.
    m_uiLastButtonDownTime = Now();
    m_bLongClickGenerated = false;
    m_iDragStartX = m_iCurXPos;
    m_iDragStartY = m_iCurYPos;

    if (m_pkPressedObject != nullptr)
    {
        m_pkPressedObject->InvalidateArea();
    }

    CGUIObject* pkHit = HitTest(m_vCurXPos, m_vCurYPos);
    m_pkObjectUnderMousePointer = pkHit;
    // The next move compares against the hit object, so the press itself triggers no leave or
    // enter.
    m_pkFormerlyUnderMouseObject = pkHit;

    // Also false when nothing was hit. The press then clears both the pressed object and the
    // originally pressed one.
    if (IsWithinModalDialogIfAny(pkHit))
    {
        // Focus handlers run from RequestFocus may destroy the hit object.
        CSafeGUIObjectPtr kHit(pkHit);
        // Resolves to the nearest dragable ancestor, even when pkHit is not clickable.
        SetDraggedObject(pkHit);
        if (pkHit->IsClickable())
        {
            // Any non-null object also becomes the originally pressed object, despite the false.
            SetPressedObject(pkHit, false);
            pkHit->RequestFocus();
        }
        // The pointer reads null if a focus handler destroyed the hit object, and DoButtonDown is
        // then skipped.
        if (kHit.get() != nullptr)
        {
            const Qe_Value vX = m_vCurXPos;
            const Qe_Value vY = m_vCurYPos;
            Bubble(kHit.get(), FILTER_CLICKABLE,
                   [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoButtonDown(vX, vY); });
        }
    }
    else
    {
        SetPressedObject(nullptr, true);
    }

    // Starting point for the next move's drag delta and for the long-click position.
    m_iOldMouseX = m_iCurXPos;
    m_iOldMouseY = m_iCurYPos;
}

void CGUIEventHandler::HandleMouseMove()
{
    m_bMouseUsed = true;
    m_pkObjectUnderMousePointer = HitTest(m_vCurXPos, m_vCurYPos);
    // SetHighlightedObject also requires the object to be highlightable.
    SetHighlightedObject(IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer) ? m_pkObjectUnderMousePointer
                                                                               : nullptr);

    // The pressed look follows the pointer out of and back into the object pressed at the press.
    if (m_pkOriginallyPressedObject != nullptr)
    {
        if (m_pkOriginallyPressedObject->GetAbsRect().IsInside(m_vCurXPos, m_vCurYPos))
        {
            SetPressedObject(m_pkOriginallyPressedObject, false);
        }
        else if (!m_bIgnorePressedObjectRect)
        {
            SetPressedObject(nullptr, false);
        }
    }

    const Qe_Value vX = m_vCurXPos;
    const Qe_Value vY = m_vCurYPos;
    // The leave goes to the old chain before the enter goes to the new one. Each stops at the
    // first highlightable object that handles it.
    if (m_pkObjectUnderMousePointer != m_pkFormerlyUnderMouseObject)
    {
        if (m_pkFormerlyUnderMouseObject != nullptr)
        {
            Bubble(m_pkFormerlyUnderMouseObject, FILTER_HIGHLIGHTABLE,
                   [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoMouseLeave(vX, vY); });
        }
        if (m_pkObjectUnderMousePointer != nullptr)
        {
            Bubble(m_pkObjectUnderMousePointer, FILTER_HIGHLIGHTABLE,
                   [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoMouseEnter(vX, vY); });
        }
        m_pkFormerlyUnderMouseObject = m_pkObjectUnderMousePointer;
    }

    if (m_bLeftButtonPressed || m_bRightButtonPressed)
    {
        // Press at (100, 100): a move to (139, 100) is not yet a drag, but one to (140, 100) is.
        // The flag stays set until release.
        if (AbsDiff(m_iCurXPos, m_iDragStartX) >= m_iDragThreshold ||
            AbsDiff(m_iCurYPos, m_iDragStartY) >= m_iDragThreshold)
        {
            m_bIsDragging = true;
        }
        // DoDrag also arrives below the threshold. The delta is measured from the previous move or
        // press: a move from (100, 100) to (105, 98) gives (5, -2).
        if (m_pkDraggedObject != nullptr && IsWithinModalDialogIfAny(m_pkDraggedObject))
        {
            const Qe_Value vDeltaX = static_cast<Qe_Value>(m_iCurXPos - m_iOldMouseX);
            const Qe_Value vDeltaY = static_cast<Qe_Value>(m_iCurYPos - m_iOldMouseY);
            Bubble(m_pkDraggedObject, FILTER_DRAGABLE,
                   [vDeltaX, vDeltaY, vX, vY](CGUIBehaviour& rkTarget)
                   { return rkTarget.DoDrag(vDeltaX, vDeltaY, vX, vY); });
        }
    }
    else if (m_pkObjectUnderMousePointer != nullptr && IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer))
    {
        Bubble(m_pkObjectUnderMousePointer, FILTER_NONE,
               [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoMouseMove(vX, vY); });
    }

    m_iOldMouseX = m_iCurXPos;
    m_iOldMouseY = m_iCurYPos;
}

void CGUIEventHandler::HandleButtonUp(EventType_t eType)
{
    if (eType == ET_LBUTTONUP)
    {
        // The right button is cleared by HandleEvent.
        m_bLeftButtonPressed = false;
    }
    m_bMouseUsed = true;

    if (m_pkPressedObject != nullptr)
    {
        m_pkPressedObject->InvalidateArea();
    }

    m_pkObjectUnderMousePointer = HitTest(m_vCurXPos, m_vCurYPos);
    if (m_pkObjectUnderMousePointer == nullptr)
    {
        LogDebug("CGUIEventHandler::HandleLButtonUp: ObjectUnderMousePointer is NULL (ET_LBUTTONUP).\n");
    }

    const Qe_Value vX = m_vCurXPos;
    const Qe_Value vY = m_vCurYPos;
    // Nothing gets DoButtonUp when the release point is outside the modal dialog or over no
    // object, even when a forced pressed object exists.
    if (IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer))
    {
        CGUIObject* pkTarget =
            m_bForceDoButtonUpToPressedObject ? m_pkPressedObject : m_pkObjectUnderMousePointer;
        if (pkTarget != nullptr)
        {
            Bubble(pkTarget, FILTER_CLICKABLE,
                   [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoButtonUp(vX, vY); });
        }
    }

    // A click needs a pressed, clickable object inside the modal dialog, no drag (unless
    // drag-and-click is on), and a release inside its rect (unless that rect is ignored).
    if ((m_bDragAndClick || !m_bIsDragging) && m_pkPressedObject != nullptr &&
        IsWithinModalDialogIfAny(m_pkPressedObject) && m_pkPressedObject->IsClickable())
    {
        if (m_bIgnorePressedObjectRect || m_pkPressedObject->GetAbsRect().IsInside(vX, vY))
        {
            // A click within 300 of the last click on the same object gets DoDoubleClick and then
            // DoClick. Since the click time is refreshed on each click, a third quick click counts
            // as a double click too.
            if (Now() - m_uiLastClickTime < m_uiDoubleClickTime && m_pkLastClickedObject == m_pkPressedObject)
            {
                Bubble(m_pkPressedObject, FILTER_CLICKABLE,
                       [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoDoubleClick(vX, vY); });
            }
            // The double click may have destroyed the object.
            if (m_pkPressedObject != nullptr)
            {
                m_pkLastClickedObject = m_pkPressedObject;
                m_uiLastClickTime = Now();
                Bubble(m_pkPressedObject, FILTER_CLICKABLE,
                       [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoClick(vX, vY); });
            }
        }
    }

    if (m_pkDraggedObject != nullptr)
    {
        // DoDragEnd is sent with no filter and no modal check. The dragged role then ends.
        Bubble(m_pkDraggedObject, FILTER_NONE,
               [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoDragEnd(vX, vY); });
        SetDraggedObject(nullptr);
    }

    m_bIsDragging = false;
    m_iDragStartX = -1;
    m_iDragStartY = -1;
    // HandleModalEvents reads this ID. It is NO_HANDLE when the press had been cleared, for
    // example by a press outside the modal dialog.
    m_ePressedObjectID = m_pkPressedObject != nullptr ? m_pkPressedObject->GetID() : NO_HANDLE;
    SetPressedObject(nullptr, true);
}

void CGUIEventHandler::HandleLongClick()
{
    // If the long click is not yet due, the flag stays false and a later call tries again.
    if (Now() - m_uiLastButtonDownTime < m_uiLongClickTime)
    {
        return;
    }
    // The flag is set before the movement check, so moving past the threshold cancels the long
    // click for the rest of this press.
    m_bLongClickGenerated = true;

    // Uses the last seen position. Press at (10, 10) with the last move at (60, 10): 50 is at
    // least 40, so no long click fires.
    if (AbsDiff(m_iOldMouseX, m_iDragStartX) >= m_iDragThreshold ||
        AbsDiff(m_iOldMouseY, m_iDragStartY) >= m_iDragThreshold)
    {
        return;
    }

    const Qe_Value vX = static_cast<Qe_Value>(m_iOldMouseX);
    const Qe_Value vY = static_cast<Qe_Value>(m_iOldMouseY);
    CGUIObject* pkHit = HitTest(vX, vY);
    if (pkHit == nullptr)
    {
        LogDebug(
            "CGUIEventHandler::HandleLongClick: ObjectUnderMousePointer is NULL (EVENT_LBUTTONLONGCLICK).\n");
        return;
    }
    pkHit->InvalidateArea();
    // A long click fires only if the pointer still rests on the pressed object.
    if (pkHit == m_pkPressedObject && IsWithinModalDialogIfAny(m_pkPressedObject))
    {
        Bubble(m_pkPressedObject, FILTER_CLICKABLE,
               [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoLongClick(vX, vY); });
    }
}

void CGUIEventHandler::HandleMouseWheel(const CGUIEvent* pkEvent)
{
    m_bMouseUsed = true;
    m_pkObjectUnderMousePointer = HitTest(m_vCurXPos, m_vCurYPos);
    if (m_pkObjectUnderMousePointer == nullptr)
    {
        LogDebug("CGUIEventHandler::HandleMouseWheel: ObjectUnderMousePointer is NULL (ET_MOUSEWHEEL).\n");
        return;
    }
    if (!IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer))
    {
        return;
    }

    const CGUIMouseEvent* pkMouseEvent = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    // Exact mask match: Shift alone scrolls sideways, while Shift plus Control scrolls up or down.
    const Qe_Bool bHorizontal = pkEvent->GetModifiers() == m_uiScrollModifiers;
    // A zero delta, or an event that is not a CGUIMouseEvent, scrolls down or right.
    const Qe_Bool bForward = pkMouseEvent != nullptr && pkMouseEvent->GetWheelDelta() > 0;
    const Qe_Value vX = m_vCurXPos;
    const Qe_Value vY = m_vCurYPos;
    // Only clickable objects on the chain receive scroll calls.
    Bubble(m_pkObjectUnderMousePointer, FILTER_CLICKABLE,
           [bHorizontal, bForward, vX, vY](CGUIBehaviour& rkTarget)
           {
               if (bForward)
               {
                   return bHorizontal ? rkTarget.DoScrollLeft(vX, vY) : rkTarget.DoScrollUp(vX, vY);
               }
               return bHorizontal ? rkTarget.DoScrollRight(vX, vY) : rkTarget.DoScrollDown(vX, vY);
           });
}

// Clicks pkObject from code, at its centre. Handlers see it as the pressed object meanwhile,
// without the invalidation and role changes of SetPressedObject. Returns false for a null or
// unclickable object.
Qe_Bool CGUIEventHandler::ExecuteClickHandler(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return false;
    }
    // The saved object may die during the click; it is then not restored.
    CSafeGUIObjectPtr kSavedPressed(m_pkPressedObject);
    m_pkPressedObject = pkObject;
    Qe_Bool bHandled = false;
    if (pkObject->IsClickable())
    {
        const Qe_Value vX = pkObject->GetAbsXPosCenter();
        const Qe_Value vY = pkObject->GetAbsYPosCenter();
        bHandled = Bubble(pkObject, FILTER_CLICKABLE,
                          [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoClick(vX, vY); });
    }
    m_pkPressedObject = kSavedPressed.get();
    return bHandled;
}

// Roles

void CGUIEventHandler::SetPressedObject(CGUIObject* pkObject, Qe_Bool bOverwriteOriginal)
{
    // Pressing the current object again is a no-op, so the originally pressed object stays as it
    // is.
    if (pkObject == m_pkPressedObject)
    {
        return;
    }
    if (m_pkPressedObject != nullptr)
    {
        m_pkPressedObject->InvalidateArea();
    }
    if (pkObject != nullptr)
    {
        pkObject->InvalidateArea();
    }
    // Clearing with false keeps the original object, so a later move back over it in
    // HandleMouseMove presses it again.
    if (pkObject != nullptr || bOverwriteOriginal)
    {
        m_pkOriginallyPressedObject = pkObject;
    }
    m_pkPressedObject = pkObject;
}

void CGUIEventHandler::SetHighlightedObject(CGUIObject* pkObject)
{
    // While highlighting is disabled, every call clears the role whatever it is asked for.
    if (m_bHighlightingDisabled)
    {
        m_pkHighlightedObject = nullptr;
        return;
    }
    if (pkObject == m_pkHighlightedObject)
    {
        return;
    }
    if (m_pkHighlightedObject != nullptr)
    {
        m_pkHighlightedObject->InvalidateArea();
    }
    // An object that is not highlightable, or lies outside the modal dialog, leaves nothing
    // highlighted.
    if (pkObject != nullptr && pkObject->IsHighlightable() && IsWithinModalDialogIfAny(pkObject))
    {
        m_pkHighlightedObject = pkObject;
        m_pkHighlightedObject->InvalidateArea();
    }
    else
    {
        m_pkHighlightedObject = nullptr;
    }
}

void CGUIEventHandler::SetDraggedObject(CGUIObject* pkObject)
{
    // The check compares the requested object, not the ancestor it resolves to.
    if (pkObject == m_pkDraggedObject)
    {
        return;
    }
    if (m_pkDraggedObject != nullptr)
    {
        m_pkDraggedObject->InvalidateArea();
    }
    CGUIObject* pkDragable = pkObject;
    // A label inside a dragable panel resolves to the panel. Without a dragable ancestor, nothing
    // is dragged.
    while (pkDragable != nullptr && !pkDragable->IsDragable())
    {
        pkDragable = pkDragable->GetParent();
    }
    if (pkDragable != nullptr && IsWithinModalDialogIfAny(pkDragable))
    {
        m_pkDraggedObject = pkDragable;
        m_pkDraggedObject->InvalidateArea();
    }
    else
    {
        m_pkDraggedObject = nullptr;
    }
}

void CGUIEventHandler::SetDisableEventHandling(Qe_Bool bDisable)
{
    if (!bDisable)
    {
        // Re-enabling clears the pressed look but keeps the originally pressed object. Disabling
        // changes no role.
        SetPressedObject(nullptr, false);
    }
    m_bDisableEventHandling = bDisable;
}

void CGUIEventHandler::SetLegacyBehaviour(Qe_Bool bLegacy)
{
    // One switch sets all three legacy rules together: button up to the pressed object, ignoring
    // its rect, and clicking after a drag.
    m_bForceDoButtonUpToPressedObject = bLegacy;
    m_bIgnorePressedObjectRect = bLegacy;
    m_bDragAndClick = bLegacy;
}

void CGUIEventHandler::GetLastMousePos(Qe_UInt& ruiX, Qe_UInt& ruiY) const
{
    // Before the first press or move, the stored -1 is converted to Qe_UInt.
    ruiX = static_cast<Qe_UInt>(m_iOldMouseX);
    ruiY = static_cast<Qe_UInt>(m_iOldMouseY);
}

void CGUIEventHandler::GetDragStart(Qe_Int& riX, Qe_Int& riY) const
{
    // Both are -1 when no press is in progress, since release resets them.
    riX = m_iDragStartX;
    riY = m_iDragStartY;
}

void CGUIEventHandler::NotifyOfDestruction(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return;
    }
    // Clearing the highlighted, pressed and dragged roles calls InvalidateArea on pkObject itself.
    // The object must therefore still be valid here.
    if (m_pkHighlightedObject == pkObject)
    {
        SetHighlightedObject(nullptr);
    }
    if (m_pkFocussedObject == pkObject)
    {
        // Focus is dropped without any LoseFocus walk. HandleFocus picks a new focus on the next
        // event.
        m_pkFocussedObject = nullptr;
        LogDebug("CGUIEventHandler::NotifyOfDestruction: The focus has been lost.\n");
    }
    if (m_pkFormerlyUnderMouseObject == pkObject)
    {
        m_pkFormerlyUnderMouseObject = nullptr;
    }
    if (m_pkPressedObject == pkObject)
    {
        SetPressedObject(nullptr, true);
    }
    if (m_pkObjectUnderMousePointer == pkObject)
    {
        m_pkObjectUnderMousePointer = nullptr;
    }
    for (Qe_TListDoubleLinked<CGUICompositeObject*>::Iterator kIter = m_kModalDialogList.GetBegin();
         kIter.IsValid(); ++kIter)
    {
        if (static_cast<CGUIObject*>(*kIter) == pkObject)
        {
            // Releasing the dialog changes the list being walked, so the loop stops right after
            // it. The dialog need not be the top one.
            ReleaseModalDialog(*kIter);
            break;
        }
    }
    // The safe iterator lets entries be removed during the walk.
    for (Qe_TListDoubleLinked<const CGUICompositeObject*>::SafeIterator kIter =
             m_kModalDialogExceptionList.GetBeginSafe();
         kIter.IsValid(); ++kIter)
    {
        if (static_cast<const CGUIObject*>(*kIter) == pkObject)
        {
            m_kModalDialogExceptionList.Remove(kIter);
        }
    }
    // A null cursor makes the running Bubble walk stop after the current handler.
    if (m_pkTempObject == pkObject)
    {
        m_pkTempObject = nullptr;
    }
    // Walks parked by nested deliveries stop when they resume, instead of touching the dead
    // object.
    for (SuspendedDelivery_t* pkSuspended = m_pkSuspendedDeliveries; pkSuspended != nullptr;
         pkSuspended = pkSuspended->pkOuter)
    {
        if (pkSuspended->pkCursor == pkObject)
        {
            pkSuspended->pkCursor = nullptr;
        }
    }
    if (m_pkFormerlyFocussedObject == pkObject)
    {
        m_pkFormerlyFocussedObject = nullptr;
    }
    // The FocusWalk cursor stops in the same way.
    if (m_pkTempFocussedObject == pkObject)
    {
        m_pkTempFocussedObject = nullptr;
    }
    // Focus changes still waiting for the object are dropped. The first entry is the change being
    // carried out; its object was taken when it started.
    Qe_TListDoubleLinked<CGUIObject*>::SafeIterator kPending = m_kListOfObjectsToFocus.GetBeginSafe();
    if (kPending.IsValid())
    {
        for (++kPending; kPending.IsValid(); ++kPending)
        {
            if (*kPending == pkObject)
            {
                m_kListOfObjectsToFocus.Remove(kPending);
            }
        }
    }
    if (m_pkDraggedObject == pkObject)
    {
        SetDraggedObject(nullptr);
    }
    if (m_pkOriginallyPressedObject == pkObject)
    {
        m_pkOriginallyPressedObject = nullptr;
    }
    if (m_pkLastClickedObject == pkObject)
    {
        m_pkLastClickedObject = nullptr;
    }
}

// Modal dialogs

CGUICompositeObject* CGUIEventHandler::GetCurrentModalDialog() const
{
    // The most recently set dialog sits at the end of the list and is the one that counts.
    if (m_kModalDialogList.IsEmpty())
    {
        return nullptr;
    }
    return *m_kModalDialogList.GetEnd();
}

Qe_Bool CGUIEventHandler::IsObjModalDialog(CGUICompositeObject* pkDialog) const
{
    return m_kModalDialogList.Contains(pkDialog);
}

// A null object is always outside. With no modal dialog, any other object is inside. Otherwise
// only the top dialog, the exception composites and their descendants count, so objects in lower
// modal dialogs are blocked too.
Qe_Bool CGUIEventHandler::IsWithinModalDialogIfAny(const CGUIObject* pkObject) const
{
    if (pkObject == nullptr)
    {
        return false;
    }
    const CGUICompositeObject* pkDialog = GetCurrentModalDialog();
    if (pkDialog == nullptr)
    {
        return true;
    }
    if (pkObject == pkDialog || pkObject->IsDescendantOf(pkDialog))
    {
        return true;
    }
    for (Qe_TListDoubleLinked<const CGUICompositeObject*>::Iterator kIter =
             m_kModalDialogExceptionList.GetBegin();
         kIter.IsValid(); ++kIter)
    {
        if (pkObject == *kIter || pkObject->IsDescendantOf(*kIter))
        {
            return true;
        }
    }
    return false;
}

void CGUIEventHandler::AddModalDialogException(CGUICompositeObject* pkComposite)
{
    // Adding the same composite twice leaves one entry.
    m_kModalDialogExceptionList.AddUniqueAtEnd(pkComposite);
}

void CGUIEventHandler::RemoveModalDialogException(CGUICompositeObject* pkComposite)
{
    m_kModalDialogExceptionList.Remove(pkComposite);
}

void CGUIEventHandler::ApplyModalFocusRule(CGUICompositeObject* pkDialog)
{
    // The focus stays where it is when it already lies in the dialog. Otherwise FocusAny looks
    // inside, and when it finds nothing the focus is cleared through the queued change.
    if (m_pkFocussedObject != pkDialog &&
        !(m_pkFocussedObject != nullptr && m_pkFocussedObject->IsDescendantOf(pkDialog)))
    {
        if (!pkDialog->FocusAny())
        {
            FocusLost();
        }
    }
}

void CGUIEventHandler::SetModalDialog(CGUICompositeObject* pkDialog)
{
    if (pkDialog == nullptr)
    {
        LogDebug("CGUIEventHandler::SetModalDialog: If you want to release the modal dialog, use "
                 "CGUIEventHandler::ReleaseModalDialog().\n");
        return;
    }
    // Remove then add moves a dialog that is already modal to the top, with no duplicate entry.
    m_kModalDialogList.Remove(pkDialog);
    m_kModalDialogList.AddAtEnd(pkDialog);

    // A press outside the new dialog ends, and so does its originally pressed object.
    if (m_pkPressedObject != nullptr && m_pkPressedObject != pkDialog &&
        !m_pkPressedObject->IsDescendantOf(pkDialog))
    {
        SetPressedObject(nullptr, true);
        LogDebug("CGUIEventHandler::SetModalDialog: Forced de-pressing of old object.\n");
    }
    ApplyModalFocusRule(pkDialog);
}

void CGUIEventHandler::ReleaseModalDialog(CGUICompositeObject* pkDialog)
{
    // Remove returns false when the dialog was not modal, and nothing changes then.
    if (!m_kModalDialogList.Remove(pkDialog))
    {
        LogDebug("CGUIEventHandler::ReleaseModalDialog: Trying to release a non-modal dialog. The dialog "
                 "that should "
                 "be released needs to be modal when calling this function.\n");
        return;
    }
    CGUICompositeObject* pkCurrent = GetCurrentModalDialog();
    if (pkCurrent != nullptr)
    {
        // Re-setting the new top clears a press outside it and applies the focus rule. The second
        // ApplyModalFocusRule does nothing once focus is inside.
        SetModalDialog(pkCurrent);
        ApplyModalFocusRule(pkCurrent);
    }
}

// Keys and focus

void CGUIEventHandler::HandleFocus()
{
    if (m_pkFocussedObject == nullptr)
    {
        // Runs at the start of every HandleEvent.
        CGUI::GetInstance().FocusAny();
    }
}

void CGUIEventHandler::HandleKeyDown(CGUIEvent* pkEvent, Qe_Bool& bHandled)
{
    bHandled = false;
    const CGUIKeyboardEvent* pkKeyEvent = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);

    // A key press ends a press that is not held by a mouse button, recording its ID for
    // HandleModalEvents.
    if (m_pkPressedObject != nullptr && !m_bLeftButtonPressed && !m_bRightButtonPressed)
    {
        m_pkPressedObject->InvalidateArea();
        m_ePressedObjectID = m_pkPressedObject->GetID();
        SetPressedObject(nullptr, true);
    }
    m_bMouseUsed = false;

    if (m_pkFocussedObject == nullptr)
    {
        LogDebug("CGUIEventHandler::HandleKeyDown: Focussed object is NULL (ET_KEYDOWN).\n");
        return;
    }

    const GUIKeyIdentifier_t eKey = pkKeyEvent != nullptr ? pkKeyEvent->GetKeyIdentifier() : GK_NONE;
    const Qe_UInt uiModifiers = pkEvent->GetModifiers();
    // The focussed chain gets DoKeyDown first. Only keys no object handles reach the built-in
    // actions below.
    bHandled = Bubble(m_pkFocussedObject, FILTER_NONE,
                      [eKey, uiModifiers](CGUIBehaviour& rkTarget)
                      { return rkTarget.DoKeyDown(eKey, uiModifiers); });
    if (bHandled)
    {
        return;
    }

    switch (eKey)
    {
        case GK_ACTION:
        case GK_SPACE:
        case GK_ESCAPE:
        {
            // Escape presses the focussed object without clicking it, so HandleModalEvents can
            // turn it into eObjCancel.
            SetPressedObject(m_pkFocussedObject, true);
            m_ePressedObjectID = m_pkPressedObject != nullptr ? m_pkPressedObject->GetID() : NO_HANDLE;
            if (eKey != GK_ESCAPE)
            {
                // (-1, -1): a click without a pointer.
                const Qe_Value vNoPosition = -1.0f;
                Bubble(m_pkFocussedObject, FILTER_CLICKABLE,
                       [vNoPosition](CGUIBehaviour& rkTarget)
                       { return rkTarget.DoClick(vNoPosition, vNoPosition); });
            }
            break;
        }
        case GK_LEFT:
            CGUI::GetInstance().FourWayFocusNext(CGUIObject::FOCUS_LEFT);
            break;
        case GK_RIGHT:
            CGUI::GetInstance().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
            break;
        case GK_UP:
            CGUI::GetInstance().FourWayFocusNext(CGUIObject::FOCUS_UP);
            break;
        case GK_DOWN:
            CGUI::GetInstance().FourWayFocusNext(CGUIObject::FOCUS_DOWN);
            break;
        case GK_PAGEDOWN:
            // Page down decreases and page up increases.
            Bubble(m_pkFocussedObject, FILTER_NONE,
                   [](CGUIBehaviour& rkTarget) { return rkTarget.Decrease(); });
            break;
        case GK_PAGEUP:
            Bubble(m_pkFocussedObject, FILTER_NONE,
                   [](CGUIBehaviour& rkTarget) { return rkTarget.Increase(); });
            break;
        default:
            break;
    }
}

void CGUIEventHandler::HandleKeyUp(CGUIEvent* pkEvent, Qe_Bool& bHandled)
{
    bHandled = false;
    const CGUIKeyboardEvent* pkKeyEvent = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    const GUIKeyIdentifier_t eKey = pkKeyEvent != nullptr ? pkKeyEvent->GetKeyIdentifier() : GK_NONE;

    // Releasing one of the press keys ends the press and records its ID. Other keys leave the
    // press in place.
    if (m_pkPressedObject != nullptr && (eKey == GK_ACTION || eKey == GK_ESCAPE || eKey == GK_SPACE) &&
        !m_bLeftButtonPressed && !m_bRightButtonPressed)
    {
        m_pkPressedObject->InvalidateArea();
        m_ePressedObjectID = m_pkPressedObject->GetID();
        SetPressedObject(nullptr, true);
    }

    if (m_pkFocussedObject == nullptr)
    {
        LogDebug("CGUIEventHandler::HandleKeyUp: Focussed object is NULL (ET_KEYUP).\n");
        return;
    }

    const Qe_UInt uiModifiers = pkEvent->GetModifiers();
    bHandled =
        Bubble(m_pkFocussedObject, FILTER_NONE,
               [eKey, uiModifiers](CGUIBehaviour& rkTarget) { return rkTarget.DoKeyUp(eKey, uiModifiers); });
}

void CGUIEventHandler::HandleChar(CGUIEvent* pkEvent, Qe_Bool& bHandled)
{
    bHandled = false;
    if (m_pkFocussedObject == nullptr)
    {
        LogDebug("CGUIEventHandler::HandleChar: Focussed object is NULL (ET_CHAR).\n");
        return;
    }
    const CGUIKeyboardEvent* pkKeyEvent = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    // An event that is not a CGUIKeyboardEvent arrives as content 0 with GK_NONE.
    const Qe_UInt uiKey = pkKeyEvent != nullptr ? pkKeyEvent->GetKeyContent() : 0;
    const GUIKeyIdentifier_t eKey = pkKeyEvent != nullptr ? pkKeyEvent->GetKeyIdentifier() : GK_NONE;
    const Qe_UInt uiModifiers = pkEvent->GetModifiers();
    bHandled = Bubble(m_pkFocussedObject, FILTER_NONE,
                      [uiKey, eKey, uiModifiers](CGUIBehaviour& rkTarget)
                      { return rkTarget.DoChar(uiKey, eKey, uiModifiers); });
}

// Notifies every object from the cursor up to the root, first its behaviour and then the object,
// with no stop on a result. An ancestor shared by the old and new focus gets both LoseFocus and
// GetFocus. The cursor is null afterwards.
void CGUIEventHandler::FocusWalk(Qe_Bool bGain)
{
    while (m_pkTempFocussedObject != nullptr)
    {
        CGUIObject* pkObject = m_pkTempFocussedObject;
        CGUIBehaviour* pkBehaviour = pkObject->GetBehaviour();
        if (pkBehaviour != nullptr)
        {
            bGain ? pkBehaviour->GetFocus() : pkBehaviour->LoseFocus();
        }
        // The cursor is cleared when the object died in its behaviour's handler.
        if (m_pkTempFocussedObject != pkObject)
        {
            break;
        }
        bGain ? pkObject->GetFocus() : pkObject->LoseFocus();
        if (m_pkTempFocussedObject != pkObject)
        {
            break;
        }
        // Unlike Bubble, there is no filter: each ancestor is told.
        m_pkTempFocussedObject = pkObject->GetParent();
    }
    m_pkTempFocussedObject = nullptr;
}

void CGUIEventHandler::SetFocussedObject(CGUIObject* pkObject)
{
    // Compared with the current focus only, so a change to an object that is already queued is
    // queued again.
    if (pkObject == m_pkFocussedObject)
    {
        return;
    }
    m_kListOfObjectsToFocus.AddAtEnd(pkObject);
    // A count above one means an outer loop is running.
    if (m_kListOfObjectsToFocus.GetQuantity() > 1)
    {
        // A change is being carried out further up the call stack; it works this one off after it.
        return;
    }

    // A handler that throws ends the change it is part of and drops the pending ones, so later
    // changes are not queued behind a change that never finishes.
    struct QueueReset
    {
        CGUIEventHandler& m_rkHandler;
        ~QueueReset()
        {
            // Also runs after a normal finish, when the queue is already empty.
            m_rkHandler.m_kListOfObjectsToFocus.RemoveAll();
            m_rkHandler.m_pkTempFocussedObject = nullptr;
        }
    } kQueueReset{*this};

    CGUIObject* pkNext = nullptr;
    // GetFirst reads the front without removing it, so NotifyOfDestruction can tell the change in
    // progress apart.
    while (m_kListOfObjectsToFocus.GetFirst(pkNext))
    {
        if (m_pkFocussedObject != nullptr)
        {
            m_pkFocussedObject->InvalidateArea();
        }
        m_pkFormerlyFocussedObject = m_pkFocussedObject;
        m_pkTempFocussedObject = m_pkFocussedObject;
        // The new focus is set before the old chain's LoseFocus, so those handlers already see it.
        m_pkFocussedObject = pkNext;

        FocusWalk(false);

        if (m_pkFocussedObject != nullptr)
        {
            m_pkFocussedObject->InvalidateArea();
        }
        m_pkTempFocussedObject = m_pkFocussedObject;
        FocusWalk(true);

        CGUIObject* pkDone = nullptr;
        // The entry is removed only after both walks. A SetFocussedObject(C) called from B's
        // GetFocus is queued second, and this loop then moves the focus from B to C.
        m_kListOfObjectsToFocus.RemoveFront(pkDone);
    }
}

void CGUIEventHandler::FocusLost()
{
    // Queued like any other change. HandleFocus focusses some object on the next event.
    SetFocussedObject(nullptr);
}
