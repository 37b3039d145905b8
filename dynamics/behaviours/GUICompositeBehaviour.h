// A behaviour that holds an ordered list of behaviours and works for the object of the decorator
// chain above it.
//
// For now this holds only the list and the attachment rules the behaviour base relies on; the
// delivery of events to the held behaviours, copying and streaming come with the behaviours layer.
#ifndef GUICOMPOSITEBEHAVIOUR_H
#define GUICOMPOSITEBEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "Qe_TList_doubleLinked.h"

class CGUICompositeBehaviour : public CGUIBehaviourDecorator
{
public:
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

    const Qe_TListDoubleLinked<CGUIBehaviourDecorator*>& GetBehaviourList() const { return m_kBehaviourList; }

private:
    CGUICompositeBehaviour(const CGUICompositeBehaviour&) = delete;
    CGUICompositeBehaviour& operator=(const CGUICompositeBehaviour&) = delete;

    Qe_TListDoubleLinked<CGUIBehaviourDecorator*> m_kBehaviourList;
};

#endif // GUICOMPOSITEBEHAVIOUR_H
