// The event interface of the object tree: one virtual handler per kind of input or life event.
// Objects and behaviour decorators both implement it, so the event handler offers an event first to
// an object's behaviour and then to the object itself with the same call. A handler returns true
// when it handled the event, which ends its delivery; every default reports "not handled", so an
// object or behaviour that overrides nothing lets every event pass on.
//
// Coordinates are absolute screen coordinates.
#ifndef GUIBEHAVIOUR_H
#define GUIBEHAVIOUR_H

#include "core/GUIEvent.h"
#include "core/GUIStreamableObject.h"
#include "base/Qe_Types.h"

class CGUIObject;

class CGUIBehaviour : public CGUIStreamableObject
{
public:
    // The class-ID tag of behaviours in streams.
    static const Qe_Char* const XMLTAG_BEHAVIOURCLASSID;

    CGUIBehaviour() {}
    ~CGUIBehaviour() override {}

    virtual Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoLongClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoDoubleClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoButtonUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                           const Qe_Value& vAbsY);
    virtual Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoMouseEnter(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoMouseLeave(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoMouseMove(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    // One tab step backwards or forwards; objects implement the traversal.
    virtual Qe_Bool FocusPrevious(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone);
    virtual Qe_Bool FocusNext(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone);
    // The object or an object below it got, or lost, the focus.
    virtual void GetFocus();
    virtual void LoseFocus();
    virtual Qe_Bool Decrease();
    virtual Qe_Bool Increase();
    virtual Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers);
    virtual Qe_Bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers);
    virtual Qe_Bool DoChar(const Qe_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier,
                           const Qe_UInt& uiModifiers);
    virtual Qe_Bool DoScrollUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoScrollDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoScrollLeft(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoScrollRight(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    virtual Qe_Bool DoUserEvent(CGUIEvent* pEvent);
    // Life events of the owning object: streamed in, being destroyed, shown, hidden.
    virtual void OnCreate();
    virtual void OnDelete();
    virtual void OnShow();
    virtual void OnHide();
};

#endif // GUIBEHAVIOUR_H
