// The tab-switch behaviour: when its object is clicked it shows one child of a container and hides
// all the others, which makes a set of buttons and a container of pages into tabs. The container is
// found by ID under the root (hidden objects included).
#ifndef GUITABSWITCHBEHAVIOUR_H
#define GUITABSWITCHBEHAVIOUR_H

#include "core/GUIBehaviourDecorator.h"
#include "core/GUIResourceIDs.h"

class CGUITabSwitchBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUITabSwitchBehaviour();
    CGUITabSwitchBehaviour(ObjectHandle_t eContainer, ObjectHandle_t eTargetObject);
    ~CGUITabSwitchBehaviour() override {}

    CGUIBehaviourDecorator* Clone() const override;
    // Switches the container's children; always false.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

    // "ClassVersion" (up to 2), "Container", "TargetObject".
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUITabSwitchBehaviour(const CGUITabSwitchBehaviour& kOther);
    CGUITabSwitchBehaviour& operator=(const CGUITabSwitchBehaviour&) = delete;

    ObjectHandle_t m_eContainer;
    ObjectHandle_t m_eTargetObject;
};

#endif // GUITABSWITCHBEHAVIOUR_H
