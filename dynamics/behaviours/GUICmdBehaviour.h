// Command behaviours: the link between user input on an object and the commands of the interface.
// Each event a command behaviour is offered becomes one BehaviourType_t, and the concrete behaviour
// hands the command configured for that type to the command handler, which runs it in the command
// phase of the main loop (never inside the event call).
//
// A command behaviour never reports an event as handled, so the object's own handling still follows
// and the event goes on bubbling as if no behaviour were attached.
#ifndef GUICMDBEHAVIOUR_H
#define GUICMDBEHAVIOUR_H

#include "core/GUIBehaviourDecorator.h"
#include "core/GUICommand.h"

// The event types on which command behaviours run their commands; also the slot indices of the
// multi-command behaviour.
enum BehaviourType_t : Qe_Int
{
    BT_CLICK = 0,
    BT_LONG_CLICK = 1,
    BT_DOUBLE_CLICK = 2,
    BT_BUTTON_DOWN = 3,
    BT_BUTTON_UP = 4,
    BT_FOCUS_PREVIOUS = 5,
    BT_FOCUS_NEXT = 6,
    BT_DECREASE = 7,
    BT_INCREASE = 8,
    BT_DRAG = 9,
    BT_MOUSE_ENTER = 10,
    BT_MOUSE_LEAVE = 11,
    BT_MOUSE_MOVE = 12,
    BT_WHEEL_UP = 13,
    BT_WHEEL_DOWN = 14,
    BT_USER_EVENT = 15,
    BT_KEY_DOWN = 16,
    BT_KEY_UP = 17,
    BT_CHAR = 18,
    BT_GETFOCUS = 19,
    BT_LOSEFOCUS = 20,
    BT_DRAGEND = 21,
    BT_ONCREATE = 22,
    BT_ONDELETE = 23,
    BT_ONSHOW = 24,
    BT_ONHIDE = 25,
    BT_DUMMY = 26 // no event
};

class CGUICmdBehaviour : public CGUIBehaviourDecorator
{
public:
    ~CGUICmdBehaviour() override {}

    // Each calls ExecuteCommand with its event type and returns false. Scrolling left counts as
    // BT_WHEEL_UP and right as BT_WHEEL_DOWN. Mouse moves and user events are not mapped.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoLongClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDoubleClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoMouseEnter(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoMouseLeave(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool FocusPrevious(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone) override;
    Qe_Bool FocusNext(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone) override;
    void GetFocus() override;
    void LoseFocus() override;
    Qe_Bool Decrease() override;
    Qe_Bool Increase() override;
    Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;
    Qe_Bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;
    Qe_Bool DoChar(const Qe_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier,
                   const Qe_UInt& uiModifiers) override;
    Qe_Bool DoScrollUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoScrollDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoScrollLeft(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoScrollRight(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void OnCreate() override;
    void OnDelete() override;
    void OnShow() override;
    void OnHide() override;

    // Hands the command configured for the event type (if any) to the command handler.
    virtual void ExecuteCommand(const BehaviourType_t& eFromBehaviour) = 0;

protected:
    // Attached to no object.
    CGUICmdBehaviour() : CGUIBehaviourDecorator(nullptr) {}
    CGUICmdBehaviour(const CGUICmdBehaviour& kOther) : CGUIBehaviourDecorator(kOther) {}

    // Queues a copy of the shared pointer with the command handler; an empty one does nothing.
    static void QueueCommand(const CGUICommandPtr& pkCommand);
};

#endif // GUICMDBEHAVIOUR_H
