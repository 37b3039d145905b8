/*
 * Keeps the link between a layouter and its object consistent from both sides, so that whichever
 * side starts a change, the object ends up holding the layouter and deletes it only while it is
 * still associated.
 */
#include "core/GUILayouter.h"

#include "core/GUIObject.h"

const Qe_Char* const CGUILayouter::XMLTAG_LAYOUTERCLASSID = "LayouterClassID";

CGUILayouter::CGUILayouter(CGUIObject* pkObject) : CGUIStreamableObject(), m_pkObject(nullptr)
{
    SetAssociatedObject(pkObject);
}

CGUILayouter::~CGUILayouter()
{
    // The link is cleared before SetLayouter(nullptr). The object's SetLayouter then sees that
    // this layouter no longer names it and does not delete it a second time.
    if (m_pkObject != nullptr && m_pkObject->GetLayouter() == this)
    {
        CGUIObject* pkObject = m_pkObject;
        m_pkObject = nullptr;
        pkObject->SetLayouter(nullptr);
    }
}

void CGUILayouter::InitLayouter(eMovedEdges_t) {}

void CGUILayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkObject)
    {
        return;
    }
    // While the object runs SetLayouter, it calls back into this method. In that nested call the
    // object already holds this layouter, so the nested call only stores the link.
    if (pkObject != nullptr && pkObject->GetLayouter() != this)
    {
        // The object takes the layouter and calls back, which associates it.
        pkObject->SetLayouter(this);
    }
    if (pkObject == nullptr && m_pkObject != nullptr)
    {
        // The object gives the layouter up and deletes it.
        m_pkObject->SetLayouter(nullptr);
        // The layouter may already be deleted at this point, so the method returns at once without
        // touching any member.
        return;
    }
    m_pkObject = pkObject;
    InitLayouter(CHANGED_EDGE_ALL);
}

Qe_Bool CGUILayouter::IsGroupLayouter() const
{
    return false;
}
