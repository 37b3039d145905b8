// The behaviour a tab container gives each tab button: a click shows the page with the button's index
// and hides the others, then goes on to the button, which selects itself in its group.
#ifndef GUITABITEMBEHAVIOUR_H
#define GUITABITEMBEHAVIOUR_H

#include "core/GUIBehaviourDecorator.h"

class CGUICompositeObject;

class CGUITabItemBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUITabItemBehaviour();
    explicit CGUITabItemBehaviour(const Qe_UInt& uiTabItemIndex);
    ~CGUITabItemBehaviour() override {}

    CGUIBehaviourDecorator* Clone() const override;
    // Without container nothing happens; always false, so the button still gets the click.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

    // The composite whose children are the pages (the client area); not owned.
    void SetContainer(CGUICompositeObject* pkContainer) { m_pkContainer = pkContainer; }
    CGUICompositeObject* GetContainer() const { return m_pkContainer; }
    Qe_UInt GetTabItemIndex() const { return m_uiTabItemIndex; }

private:
    CGUITabItemBehaviour(const CGUITabItemBehaviour& kOther);
    CGUITabItemBehaviour& operator=(const CGUITabItemBehaviour&) = delete;

    CGUICompositeObject* m_pkContainer;
    Qe_UInt m_uiTabItemIndex;
};

#endif // GUITABITEMBEHAVIOUR_H
