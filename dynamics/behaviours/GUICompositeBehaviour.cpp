#include "GUICompositeBehaviour.h"

CGUICompositeBehaviour::CGUICompositeBehaviour(CGUIObject* pkObject)
    : CGUIBehaviourDecorator(pkObject), m_kBehaviourList()
{
}

CGUICompositeBehaviour::~CGUICompositeBehaviour()
{
    // Each held behaviour loses its parent and, attached to no object, deletes itself.
    CGUIBehaviourDecorator* pkBehaviour = nullptr;
    while (m_kBehaviourList.GetFirst(pkBehaviour))
    {
        RemoveBehaviour(pkBehaviour);
    }
}

Qe_Bool CGUICompositeBehaviour::IsCompositeBehaviour() const
{
    return true;
}

void CGUICompositeBehaviour::AddBehaviour(CGUIBehaviourDecorator* pkBehaviour, Qe_Bool bAtFront)
{
    if (pkBehaviour == nullptr || m_kBehaviourList.Contains(pkBehaviour))
    {
        return;
    }
    if (bAtFront)
    {
        m_kBehaviourList.Add(pkBehaviour);
    }
    else
    {
        m_kBehaviourList.AddAtEnd(pkBehaviour);
    }
    pkBehaviour->SetParentBehaviour(this);
}

void CGUICompositeBehaviour::RemoveBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
    if (pkBehaviour != nullptr && m_kBehaviourList.Remove(pkBehaviour))
    {
        pkBehaviour->SetParentBehaviour(nullptr);
    }
}
