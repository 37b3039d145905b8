/*
 * Implements the click handler that switches pages: it keeps a non-owned pointer to the composite
 * holding the pages and the index of the page it stands for. Clone copies both, so a cloned
 * behaviour shows the same page in the same container.
 */
#include "controls/containers/GUITabItemBehaviour.h"

#include "core/GUICompositeObject.h"

CGUITabItemBehaviour::CGUITabItemBehaviour() : CGUITabItemBehaviour(0) {}

CGUITabItemBehaviour::CGUITabItemBehaviour(const Qe_UInt& uiTabItemIndex)
    : m_pkContainer(nullptr), m_uiTabItemIndex(uiTabItemIndex)
{
    SetXMLTag("GUITabItemBehaviour");
}

CGUITabItemBehaviour::CGUITabItemBehaviour(const CGUITabItemBehaviour& kOther)
    : CGUIBehaviourDecorator(kOther), m_pkContainer(kOther.m_pkContainer), m_uiTabItemIndex(kOther.m_uiTabItemIndex)
{
}

CGUIBehaviourDecorator* CGUITabItemBehaviour::Clone() const
{
    return new CGUITabItemBehaviour(*this);
}

Qe_Bool CGUITabItemBehaviour::DoClick(const Qe_Value&, const Qe_Value&)
{
    if (m_pkContainer == nullptr)
    {
        return false;
    }
    const Qe_UInt uiCount = m_pkContainer->GetNumberOfChildren();
    // Child i stays visible only when i equals the stored index; an index at or past the child
    // count hides every page.
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        m_pkContainer->GetChild(i)->SetInvisible(i != m_uiTabItemIndex);
    }
    return false;
}
