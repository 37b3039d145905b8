/*
 * Turns each offered event into one BehaviourType_t and passes it to the subclass's
 * ExecuteCommand, which picks the command; every event method returns false, so the object's own
 * handling and bubbling continue. QueueCommand is the shared step by which subclasses hand that
 * command to the command handler.
 */
#include "dynamics/behaviours/GUICmdBehaviour.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"

// An empty pointer is skipped, so nothing reaches the command handler for it.
void CGUICmdBehaviour::QueueCommand(const CGUICommandPtr& pkCommand)
{
    if (pkCommand)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
    }
}

// The coordinates are not used; only the event type selects the command.
Qe_Bool CGUICmdBehaviour::DoClick(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_CLICK);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoLongClick(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_LONG_CLICK);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoDoubleClick(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_DOUBLE_CLICK);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoButtonDown(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_BUTTON_DOWN);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoButtonUp(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_BUTTON_UP);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_DRAG);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_DRAGEND);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoMouseEnter(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_MOUSE_ENTER);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoMouseLeave(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_MOUSE_LEAVE);
    return false;
}

// Neither the reference object nor the subtree flag is used; the command runs for each focus step
// offered, and false is returned.
Qe_Bool CGUICmdBehaviour::FocusPrevious(CGUIObject*, const Qe_Bool&)
{
    ExecuteCommand(BT_FOCUS_PREVIOUS);
    return false;
}

Qe_Bool CGUICmdBehaviour::FocusNext(CGUIObject*, const Qe_Bool&)
{
    ExecuteCommand(BT_FOCUS_NEXT);
    return false;
}

// The void notifications only run their command; there is no result to report.
void CGUICmdBehaviour::GetFocus()
{
    ExecuteCommand(BT_GETFOCUS);
}

void CGUICmdBehaviour::LoseFocus()
{
    ExecuteCommand(BT_LOSEFOCUS);
}

Qe_Bool CGUICmdBehaviour::Decrease()
{
    ExecuteCommand(BT_DECREASE);
    return false;
}

Qe_Bool CGUICmdBehaviour::Increase()
{
    ExecuteCommand(BT_INCREASE);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoKeyDown(const GUIKeyIdentifier_t&, const Qe_UInt&)
{
    ExecuteCommand(BT_KEY_DOWN);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoKeyUp(const GUIKeyIdentifier_t&, const Qe_UInt&)
{
    ExecuteCommand(BT_KEY_UP);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoChar(const Qe_UInt&, const GUIKeyIdentifier_t&, const Qe_UInt&)
{
    ExecuteCommand(BT_CHAR);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoScrollUp(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_WHEEL_UP);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoScrollDown(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_WHEEL_DOWN);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoScrollLeft(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_WHEEL_UP);
    return false;
}

Qe_Bool CGUICmdBehaviour::DoScrollRight(const Qe_Value&, const Qe_Value&)
{
    ExecuteCommand(BT_WHEEL_DOWN);
    return false;
}

// The lifecycle hooks map one to one onto BT_ONCREATE, BT_ONDELETE, BT_ONSHOW and BT_ONHIDE.
void CGUICmdBehaviour::OnCreate()
{
    ExecuteCommand(BT_ONCREATE);
}

void CGUICmdBehaviour::OnDelete()
{
    ExecuteCommand(BT_ONDELETE);
}

void CGUICmdBehaviour::OnShow()
{
    ExecuteCommand(BT_ONSHOW);
}

void CGUICmdBehaviour::OnHide()
{
    ExecuteCommand(BT_ONHIDE);
}
