#include "controls/containers/GUIExpandingCompositeBehaviour.h"

#include "controls/containers/GUIExpandingComposite.h"

CGUIBehaviourDecorator* CGUIExpandingCompositeBehaviour::Clone() const
{
    return new CGUIExpandingCompositeBehaviour(*this);
}

Qe_Bool CGUIExpandingCompositeBehaviour::DoClick(const Qe_Value&, const Qe_Value&)
{
    CGUIObject* pkButton = GetAssociatedObject();
    if (pkButton != nullptr)
    {
        // Only a section's own headline acts; the same behaviour elsewhere just takes the click.
        CGUIExpandingComposite* pkSection = dynamic_cast<CGUIExpandingComposite*>(pkButton->GetParent());
        if (pkSection != nullptr)
        {
            pkSection->Expand();
        }
    }
    return true;
}
