#include "core/GUIBehaviourDecorator.h"

#include "dynamics/behaviours/GUICompositeBehaviour.h"
#include "core/GUIObject.h"

CGUIBehaviourDecorator::CGUIBehaviourDecorator(CGUIObject* pkObject)
    : CGUIBehaviour(), m_pkObject(nullptr), m_pkParent(nullptr)
{
    if (pkObject != nullptr)
    {
        SetObject(pkObject);
    }
}

CGUIBehaviourDecorator::CGUIBehaviourDecorator(const CGUIBehaviourDecorator&)
    : CGUIBehaviour(), m_pkObject(nullptr), m_pkParent(nullptr)
{
}

CGUIBehaviourDecorator::~CGUIBehaviourDecorator()
{
    // Each link is cleared before the other side is told, so its call back finds nothing to do.
    if (m_pkParent != nullptr)
    {
        CGUICompositeBehaviour* pkParent = m_pkParent;
        m_pkParent = nullptr;
        pkParent->RemoveBehaviour(this);
    }
    if (m_pkObject != nullptr)
    {
        CGUIObject* pkObject = m_pkObject;
        m_pkObject = nullptr;
        if (pkObject->GetBehaviour() == this)
        {
            pkObject->SetBehaviour(nullptr);
        }
    }
}

CGUIBehaviourDecorator* CGUIBehaviourDecorator::Clone() const
{
    return new CGUIBehaviourDecorator(*this);
}

Qe_Bool CGUIBehaviourDecorator::IsCompositeBehaviour() const
{
    return false;
}

CGUIObject* CGUIBehaviourDecorator::GetAssociatedObject() const
{
    if (m_pkParent != nullptr)
    {
        return static_cast<const CGUIBehaviourDecorator*>(m_pkParent)->GetAssociatedObject();
    }
    return m_pkObject;
}

void CGUIBehaviourDecorator::AssociatedObjectChanges(CGUIObject*) {}

void CGUIBehaviourDecorator::SetObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkObject)
    {
        return;
    }
    AssociatedObjectChanges(pkObject);
    CGUIObject* pkPrevious = m_pkObject;
    m_pkObject = pkObject;
    if (pkObject != nullptr && pkObject->GetBehaviour() != this)
    {
        pkObject->SetBehaviour(this);
    }
    // A decorator attached to an object leaves its composite behaviour.
    if (pkObject != nullptr && m_pkParent != nullptr)
    {
        m_pkParent->RemoveBehaviour(this);
    }
    if (pkPrevious != nullptr && pkPrevious->GetBehaviour() == this)
    {
        pkPrevious->SetBehaviour(nullptr);
    }
    if (m_pkObject == nullptr && m_pkParent == nullptr)
    {
        delete this;
    }
}

void CGUIBehaviourDecorator::SetParentBehaviour(CGUICompositeBehaviour* pkParent)
{
    if (pkParent == m_pkParent)
    {
        return;
    }
    if (m_pkParent != nullptr)
    {
        // The old composite takes the decorator out of its list; its call back finds no parent.
        CGUICompositeBehaviour* pkOldParent = m_pkParent;
        m_pkParent = nullptr;
        pkOldParent->RemoveBehaviour(this);
    }
    m_pkParent = pkParent;
    if (pkParent != nullptr)
    {
        pkParent->AddBehaviour(this, false);
    }
    if (m_pkParent != nullptr)
    {
        // Inside a composite the decorator works for the composite's object, not for one of its own.
        SetObject(nullptr);
    }
    else if (m_pkObject == nullptr)
    {
        delete this;
    }
}
