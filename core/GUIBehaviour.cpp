/*
 * Default bodies of the event interface. Every Qe_Bool handler returns false, and the focus and
 * life-event hooks do nothing, so a derived class overrides only the events it reacts to.
 */
#include "core/GUIBehaviour.h"

// The tag name under which a stream stores a behaviour's class ID.
const Qe_Char* const CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID = "BehaviourClassID";

Qe_Bool CGUIBehaviour::DoClick(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoLongClick(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoDoubleClick(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoButtonDown(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoButtonUp(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoMouseEnter(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoMouseLeave(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoMouseMove(const Qe_Value&, const Qe_Value&)
{
    return false;
}

// Without an override, the reference object and the done flag are ignored and no focus moves.
Qe_Bool CGUIBehaviour::FocusPrevious(CGUIObject*, const Qe_Bool&)
{
    return false;
}

Qe_Bool CGUIBehaviour::FocusNext(CGUIObject*, const Qe_Bool&)
{
    return false;
}

void CGUIBehaviour::GetFocus() {}

void CGUIBehaviour::LoseFocus() {}

// Decrease and Increase report "not handled", so by default nothing changes a value.
Qe_Bool CGUIBehaviour::Decrease()
{
    return false;
}

Qe_Bool CGUIBehaviour::Increase()
{
    return false;
}

Qe_Bool CGUIBehaviour::DoKeyDown(const GUIKeyIdentifier_t&, const Qe_UInt&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoKeyUp(const GUIKeyIdentifier_t&, const Qe_UInt&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoChar(const Qe_UInt&, const GUIKeyIdentifier_t&, const Qe_UInt&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoScrollUp(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoScrollDown(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoScrollLeft(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIBehaviour::DoScrollRight(const Qe_Value&, const Qe_Value&)
{
    return false;
}

// The event is not touched, so a null pointer also just yields false.
Qe_Bool CGUIBehaviour::DoUserEvent(CGUIEvent*)
{
    return false;
}

// The life hooks have empty bodies, so an override need not call them.
void CGUIBehaviour::OnCreate() {}

void CGUIBehaviour::OnDelete() {}

void CGUIBehaviour::OnShow() {}

void CGUIBehaviour::OnHide() {}
