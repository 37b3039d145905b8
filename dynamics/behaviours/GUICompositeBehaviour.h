// A behaviour that holds an ordered list of behaviours and works for the object of the decorator
// chain above it. Every event it is offered goes to the held behaviours in list order until one of
// them handles it; Decrease, GetFocus and LoseFocus reach all of them. The life notifications
// (OnCreate, OnDelete, OnShow, OnHide) are not passed on.
//
// A held behaviour's reaction may destroy the object and with it this composite while the list is
// being walked: the walk then stops at once without touching the composite again. Dispatches may
// nest, and held behaviours may be removed or added while a dispatch runs (the walk goes on with the
// entries that are still in the list).
#ifndef GUICOMPOSITEBEHAVIOUR_H
#define GUICOMPOSITEBEHAVIOUR_H

#include "core/GUIBehaviourDecorator.h"
#include "dynamics/behaviours/GUIDeleteNotification.h"
#include "base/Qe_TList_doubleLinked.h"

class CGUICompositeBehaviour : public CGUIBehaviourDecorator, public CGUIDeleteNotification
{
public:
    typedef Qe_TListDoubleLinked<CGUIBehaviourDecorator*> BehaviourList;

    static const Qe_Char* const XMLTAG_NUMBER_OF_BEHAVIOURS; // "NumberOfBehaviours"

    explicit CGUICompositeBehaviour(CGUIObject* pkObject = nullptr);
    // Deletes the behaviours it still holds.
    ~CGUICompositeBehaviour() override;

    Qe_Bool IsCompositeBehaviour() const override;

    // Ignores null and behaviours already held; otherwise inserts the behaviour at the front
    // (bAtFront) or at the end, then makes this composite its parent.
    void AddBehaviour(CGUIBehaviourDecorator* pkBehaviour, Qe_Bool bAtFront);
    // Takes the behaviour out of the list; when it was held, it loses its parent, which deletes it
    // unless it is attached to an object.
    void RemoveBehaviour(CGUIBehaviourDecorator* pkBehaviour);
    // Removes (and so deletes) every held behaviour, front first.
    void RemoveAllBehaviours();
    // Appends a clone of every behaviour of the source, in order.
    void CopyBehaviours(const CGUICompositeBehaviour& rkSource);
    // RemoveAllBehaviours, then CopyBehaviours of the source.
    CGUICompositeBehaviour& operator=(const CGUICompositeBehaviour& rkSource);
    // A new composite with clones of the held behaviours.
    CGUIBehaviourDecorator* Clone() const override;

    const BehaviourList& GetBehaviourList() const { return m_kBehaviourList; }

    // "ClassVersion" (up to 2), "NumberOfBehaviours", the behaviours (placeholders are skipped).
    // Reading first deletes the held behaviours.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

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
    Qe_Bool DoMouseMove(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool FocusPrevious(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone) override;
    Qe_Bool FocusNext(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone) override;
    // Every held behaviour is told.
    void GetFocus() override;
    void LoseFocus() override;
    // Every held behaviour is asked; the result is the last one's.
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
    Qe_Bool DoUserEvent(CGUIEvent* pEvent) override;

private:
    CGUICompositeBehaviour(const CGUICompositeBehaviour&) = delete;

    // Offers the call to the held behaviours in order: until one returns true, or to all of them
    // with bAll (the result is then the last one's). Stops at once when the composite is destroyed.
    template <class Call_t>
    Qe_Bool Dispatch(Call_t fnCall, Qe_Bool bAll);

    BehaviourList m_kBehaviourList;
};

#endif // GUICOMPOSITEBEHAVIOUR_H
