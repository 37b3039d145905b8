// Base of every behaviour: a streamable event handler that is attached either directly to one object
// of the tree or to a composite behaviour that holds several behaviours. The decorator keeps both
// links in step with the other side, and it deletes itself when it is attached to neither, so code
// that builds behaviours creates them with new and hands them over; it never deletes one that is
// attached.
#ifndef GUIBEHAVIOURDECORATOR_H
#define GUIBEHAVIOURDECORATOR_H

#include "core/GUIBehaviour.h"

class CGUICompositeBehaviour;
class CGUIObject;

class CGUIBehaviourDecorator : public CGUIBehaviour
{
public:
    // Detaches from the composite behaviour and the object that hold it, without deleting itself
    // a second time.
    ~CGUIBehaviourDecorator() override;

    // A new copy of this behaviour, unattached; concrete behaviours return a copy of their own class.
    virtual CGUIBehaviourDecorator* Clone() const;
    virtual Qe_Bool IsCompositeBehaviour() const;

protected:
    // Attached to pkObject; a null object leaves the new decorator unattached (it is not deleted
    // then: the creator hands it over later).
    explicit CGUIBehaviourDecorator(CGUIObject* pkObject = nullptr);
    // An unattached decorator with an empty XML tag; nothing of the other is copied here.
    CGUIBehaviourDecorator(const CGUIBehaviourDecorator& kOther);

    // The object the behaviour works for: inside a composite behaviour, the object of the outermost
    // composite; otherwise the object it is attached to.
    CGUIObject* GetAssociatedObject() const;
    // Called before the object link changes; the base does nothing.
    virtual void AssociatedObjectChanges(CGUIObject* pNewAssociatedObject);

private:
    friend class CGUIObject;
    friend class CGUICompositeBehaviour;

    CGUIBehaviourDecorator& operator=(const CGUIBehaviourDecorator&);

    // Attaches to the object (null detaches). Attaching takes the decorator out of its composite
    // behaviour; a decorator left with neither object nor composite deletes itself.
    void SetObject(CGUIObject* pkObject);
    // Moves the decorator into the composite behaviour (null takes it out). Inside a composite the
    // decorator is attached to no object; left with neither it deletes itself.
    void SetParentBehaviour(CGUICompositeBehaviour* pkParent);

    CGUIObject* m_pkObject;
    CGUICompositeBehaviour* m_pkParent;
};

#endif // GUIBEHAVIOURDECORATOR_H
