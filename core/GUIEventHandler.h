// The event handler: the single place where input enters the object tree.
//
// The main loop hands it one event per pass (or none after a time-out). Every event is first offered
// to the focussed object as a user event; when nobody takes it, pointer events go to the object under
// the pointer (or to the pressed or dragged object) and key events to the focussed object. From the
// raw pointer stream the handler makes the gestures that controls and behaviours listen to: press,
// release, click, double click, long click, drag and drag end, mouse enter and leave, highlighting.
//
// Delivery ("bubbling"): an event operation is offered to the object's behaviour, then to the object,
// then to its parent and so on up to the root, until one of them returns true (handled). Some
// deliveries skip objects that are not clickable, draggable or highlightable (the walk still goes on
// to the parent).
//
// Roles: the handler remembers the focussed, highlighted, pressed, dragged and hit objects. It does
// not own them; an object's destructor calls NotifyOfDestruction, which forgets it in every role and
// ends a delivery that is walking through it, so no call reaches a destroyed object.
//
// Modal dialogs: while one is registered, pointer input reaches only the topmost modal dialog, its
// descendants and the registered exception composites. Key and user events are not restricted.
//
// Focus: changes are queued, so a change asked for while another one is being announced (from a
// GetFocus or LoseFocus handler) is carried out after it, in order. Each change calls LoseFocus on
// the old focussed object and all its ancestors and then GetFocus on the new one and all its
// ancestors (behaviour first at each level).
//
// Times come from the framework timer in milliseconds; differences are taken in unsigned 32-bit
// arithmetic, so the clock may wrap. Main thread only; nothing is locked.
#ifndef GUIEVENTHANDLER_H
#define GUIEVENTHANDLER_H

#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGUIObject;
class CGUICompositeObject;
class CGUIBehaviour;

class CGUIEventHandler
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasEventHandler())
        {
            rkRegistry.SetEventHandler(new CGUIEventHandler());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteEventHandler(); }

    ~CGUIEventHandler() {}

    // The dispatch entry; pkEvent may be null (no input this pass: only the focus check and the
    // long-click test run). The event stays owned by the caller.
    void HandleEvent(CGUIEvent* pkEvent);
    // Handles the event and reports which of the three objects was pressed by it (a release over it,
    // or the action, space or escape key on it); escape on any of them reports eObjCancel. NO_HANDLE
    // when none of them was.
    ObjectHandle_t HandleModalEvents(CGUIEvent* pkEvent, ObjectHandle_t eObjOK, ObjectHandle_t eObjCancel,
                                     ObjectHandle_t eObjAdditional);
    // How long the main loop may wait for input: the time left until a held button is due for its
    // long click, else 1000 ms.
    Qe_UInt GetIdleTime() const;
    // Delivers a click to the object as if it had been clicked at its centre; the result tells
    // whether the click was handled. False for null or an object that is not clickable.
    Qe_Bool ExecuteClickHandler(CGUIObject* pkObject);
    // Forgets every role the object plays; called by the object's destructor.
    void NotifyOfDestruction(CGUIObject* pkObject);

    // Makes the dialog the current modal dialog (moving it to the top when it already is modal).
    void SetModalDialog(CGUICompositeObject* pkDialog);
    void ReleaseModalDialog(CGUICompositeObject* pkDialog);
    CGUICompositeObject* GetCurrentModalDialog() const;
    Qe_Bool IsObjModalDialog(CGUICompositeObject* pkDialog) const;
    // True when pointer input may reach the object: no modal dialog is up, or the object is the
    // current modal dialog, an exception composite, or a descendant of one of them. False for null.
    Qe_Bool IsWithinModalDialogIfAny(const CGUIObject* pkObject) const;
    // Exception composites stay reachable while a modal dialog is up; each is listed once.
    void AddModalDialogException(CGUICompositeObject* pkComposite);
    void RemoveModalDialogException(CGUICompositeObject* pkComposite);

    // Makes the object the one drawn pressed (invalidating the old and the new one). The object
    // pressed at the button-down is replaced too when pkObject is set or bOverwriteOriginal is true.
    void SetPressedObject(CGUIObject* pkObject, Qe_Bool bOverwriteOriginal);
    void SetHighlightedObject(CGUIObject* pkObject);
    // The first draggable object on the way from pkObject to the root becomes the dragged object.
    void SetDraggedObject(CGUIObject* pkObject);
    // While set, every event is dropped; switching handling back on ends the pressed look.
    void SetDisableEventHandling(Qe_Bool bDisable);
    Qe_Bool GetDisableEventHandling() const { return m_bDisableEventHandling; }
    // Sets all three compatibility switches: the button-up goes to the pressed object, the release
    // point is not tested against the pressed object, and a drag does not suppress the click.
    void SetLegacyBehaviour(Qe_Bool bLegacy);

    CGUIObject* GetFocussedObject() const { return m_pkFocussedObject; }
    CGUIObject* GetFormerlyFocussedObject() const { return m_pkFormerlyFocussedObject; }
    CGUIObject* GetHighlightedObject() const { return m_pkHighlightedObject; }
    CGUIObject* GetPressedObject() const { return m_pkPressedObject; }
    CGUIObject* GetDraggedObject() const { return m_pkDraggedObject; }
    CGUIObject* GetObjectUnderMousePointer() const { return m_pkObjectUnderMousePointer; }
    CGUIObject* GetFormerlyUnderMouseObject() const { return m_pkFormerlyUnderMouseObject; }
    // The event being handled; null outside HandleEvent.
    const CGUIEvent* GetCurrentEvent() const { return m_pkEvent; }

    // Whether the last input came from the pointer (true) or from keys.
    Qe_Bool MouseWasUsed() const { return m_bMouseUsed; }
    void SetMouseWasUsed(Qe_Bool bMouseUsed) { m_bMouseUsed = bMouseUsed; }
    // The pointer position after the previous button down or move.
    void GetLastMousePos(Qe_UInt& ruiX, Qe_UInt& ruiY) const;
    // The position of the current press; (-1, -1) when there is none.
    void GetDragStart(Qe_Int& riX, Qe_Int& riY) const;
    // The modifier value that turns the wheel into horizontal scrolling.
    void SetScrollModifiers(Qe_UInt uiModifiers) { m_uiScrollModifiers = uiModifiers; }
    // Pixels from the press position (in x or y) that make a press a drag.
    void SetDragThreshold(Qe_Int iThreshold) { m_iDragThreshold = iThreshold; }
    Qe_Int GetDragThreshold() const { return m_iDragThreshold; }
    void SetHighlightingDisabled(Qe_Bool bDisabled) { m_bHighlightingDisabled = bDisabled; }
    // Milliseconds a button must be held for a long click.
    void SetLongClickTime(Qe_UInt uiMs) { m_uiLongClickTime = uiMs; }
    Qe_UInt GetLongClickTime() const { return m_uiLongClickTime; }
    // Milliseconds within which a second click on the same object is a double click.
    void SetDoubleClickTime(Qe_UInt uiMs) { m_uiDoubleClickTime = uiMs; }
    Qe_UInt GetDoubleClickTime() const { return m_uiDoubleClickTime; }
    Qe_UInt GetLastButtonDownTime() const { return m_uiLastButtonDownTime; }

    // Changes the focussed object (null drops the focus); see the top of this file.
    void SetFocussedObject(CGUIObject* pkObject);
    // Drops the focus: LoseFocus runs up the old chain and nothing gains the focus.
    void FocusLost();
    // Key handlers for events that no user-event handler took. bHandled tells whether an object or
    // behaviour of the focussed chain handled the key operation.
    void HandleKeyDown(CGUIEvent* pkEvent, Qe_Bool& bHandled);
    void HandleKeyUp(CGUIEvent* pkEvent, Qe_Bool& bHandled);
    void HandleChar(CGUIEvent* pkEvent, Qe_Bool& bHandled);
    // When nothing is focussed, the root is asked to focus something.
    void HandleFocus();

private:
    enum DeliveryFilter_t
    {
        FILTER_NONE,
        FILTER_CLICKABLE,
        FILTER_DRAGABLE,
        FILTER_HIGHLIGHTABLE
    };

    // The delivery cursor of an outer delivery that a handler interrupted by starting another one.
    struct SuspendedDelivery_t
    {
        CGUIObject* pkCursor;
        SuspendedDelivery_t* pkOuter;
    };

    CGUIEventHandler();
    CGUIEventHandler(const CGUIEventHandler&) = delete;
    CGUIEventHandler& operator=(const CGUIEventHandler&) = delete;

    // Offers an operation (fnDeliver is called with the behaviour, then with the object) to pkStart
    // and its ancestors until one handles it; true when handled.
    template <class Deliver_t>
    Qe_Bool Bubble(CGUIObject* pkStart, DeliveryFilter_t eFilter, Deliver_t fnDeliver);
    static Qe_Bool PassesFilter(CGUIObject* pkObject, DeliveryFilter_t eFilter);

    void HandleButtonDown(EventType_t eType);
    void HandleButtonUp(EventType_t eType);
    void HandleMouseMove();
    void HandleMouseWheel(const CGUIEvent* pkEvent);
    void HandleLongClick();
    // The topmost visible object at a point, or null.
    static CGUIObject* HitTest(Qe_Value vX, Qe_Value vY);
    // Keeps the focus inside the current modal dialog: when the focussed object lies outside it, the
    // dialog focusses one of its own objects, or the focus is dropped.
    void ApplyModalFocusRule(CGUICompositeObject* pkDialog);
    // LoseFocus or GetFocus up the chain from the walk cursor, behaviour first at each level.
    void FocusWalk(Qe_Bool bGain);
    static Qe_UInt Now();
    static void LogDebug(const Qe_Char* pcMessage);

    CGUIObject* m_pkFormerlyUnderMouseObject;
    CGUIObject* m_pkFocussedObject;
    CGUIObject* m_pkHighlightedObject;
    CGUIObject* m_pkPressedObject;
    CGUIObject* m_pkOriginallyPressedObject;
    ObjectHandle_t m_ePressedObjectID;
    CGUIObject* m_pkDraggedObject;
    CGUIObject* m_pkObjectUnderMousePointer;
    // The last entry is the current modal dialog.
    Qe_TListDoubleLinked<CGUICompositeObject*> m_kModalDialogList;
    Qe_TListDoubleLinked<const CGUICompositeObject*> m_kModalDialogExceptionList;
    Qe_Bool m_bLeftButtonPressed;
    Qe_Bool m_bRightButtonPressed;
    Qe_Int m_iOldMouseX;
    Qe_Int m_iOldMouseY;
    Qe_Bool m_bMouseUsed;
    Qe_Bool m_bDisableEventHandling;
    // The object currently offered an event; cleared when that object is destroyed.
    CGUIObject* m_pkTempObject;
    CGUIEvent* m_pkEvent;
    Qe_UInt m_uiScrollModifiers;
    // Pending focus changes; the first entry is the one being carried out.
    Qe_TListDoubleLinked<CGUIObject*> m_kListOfObjectsToFocus;
    // The object currently notified by a focus walk; cleared when that object is destroyed.
    CGUIObject* m_pkTempFocussedObject;
    CGUIObject* m_pkFormerlyFocussedObject;
    Qe_Int m_iDragStartX;
    Qe_Int m_iDragStartY;
    Qe_Int m_iDragThreshold;
    Qe_Int m_iCurXPos;
    Qe_Int m_iCurYPos;
    Qe_Value m_vCurXPos;
    Qe_Value m_vCurYPos;
    Qe_Bool m_bHighlightingDisabled;
    Qe_Bool m_bIsDragging;
    Qe_UInt m_uiLastClickTime;
    Qe_UInt m_uiDoubleClickTime;
    Qe_UInt m_uiLastButtonDownTime;
    Qe_UInt m_uiLongClickTime;
    // The long-click test of the current press is finished (sent or given up).
    Qe_Bool m_bLongClickGenerated;
    CGUIObject* m_pkLastClickedObject;
    Qe_Bool m_bForceDoButtonUpToPressedObject;
    Qe_Bool m_bIgnorePressedObjectRect;
    Qe_Bool m_bDragAndClick;
    // Deliveries interrupted by a nested one, innermost first.
    SuspendedDelivery_t* m_pkSuspendedDeliveries;
};

#endif // GUIEVENTHANDLER_H
