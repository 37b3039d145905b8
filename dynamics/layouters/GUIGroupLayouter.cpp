/*
 * Associates a layouter with a composite object and, when take-over is switched on, makes that
 * object fill its parent's area. The take-over flag drives three things: what
 * IsDependentOnParentSize reports, whether LayoutAction does any work, and the one value the group
 * part streams after its class version. Subclasses call ReadGroupPart and WriteGroupPart inside
 * their own stream, and the two must keep the same field order. GetComposite gives subclasses
 * typed access to the associated object.
 */
#include "dynamics/layouters/GUIGroupLayouter.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

CGUIGroupLayouter::CGUIGroupLayouter() : CGUILayouter(nullptr), m_bTakeOverParentLayout(false) {}

CGUIGroupLayouter::CGUIGroupLayouter(CGUIObject* pkObject, Qe_Bool bTakeOverParentLayout)
    : CGUILayouter(nullptr), m_bTakeOverParentLayout(bTakeOverParentLayout)
{
    SetAssociatedObject(pkObject);
}

Qe_Bool CGUIGroupLayouter::IsGroupLayouter() const
{
    return true;
}

Qe_Bool CGUIGroupLayouter::IsDependentOnParentSize()
{
    return m_bTakeOverParentLayout;
}

void CGUIGroupLayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    // Association runs twice when it starts at the layouter (the object calls back): report it
    // once, from the call in which the object already holds this layouter.
    if (pkObject != nullptr && pkObject != m_pkObject && pkObject->GetLayouter() == this &&
        !pkObject->IsCompositeObject())
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", "A GUIGroupLayouter may only be associated to a composite object. \n", "GUIGroupLayouter",
            Qe_String(__LINE__));
    }
    CGUILayouter::SetAssociatedObject(pkObject);
}

Qe_Bool CGUIGroupLayouter::LayoutAction()
{
    if (m_pkObject == nullptr)
    {
        return false;
    }
    // Without take-over there is nothing to copy, but the arrangement may still go on, so the
    // result is true.
    if (!m_bTakeOverParentLayout)
    {
        return true;
    }
    const CGUICompositeObject* pkParent = m_pkObject->GetParent();
    // A take-over without a parent has no size to copy, so it stops the arrangement.
    if (pkParent == nullptr)
    {
        return false;
    }
    // The object goes to the parent's origin before it takes the parent's width and height, so it
    // covers the parent exactly.
    m_pkObject->SetRelXPos(0.0f);
    m_pkObject->SetRelYPos(0.0f);
    m_pkObject->SetWidth(pkParent->GetWidth());
    m_pkObject->SetHeight(pkParent->GetHeight());
    return true;
}

void CGUIGroupLayouter::ReadGroupPart()
{
    // The header comes before the flag, the same order WriteGroupPart writes the version before
    // the flag.
    ReadStreamingHeader(GROUP_LAYOUTER_CLASS_VERSION, 0);
    m_bTakeOverParentLayout = CGUIStreamReader::GetInstance().ReadBool("TakeOverParentLayout");
}

void CGUIGroupLayouter::WriteGroupPart()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<Qe_Int>(GROUP_LAYOUTER_CLASS_VERSION), XMLTAG_CLASSVERSION);
    rkWriter.WriteBool(m_bTakeOverParentLayout, "TakeOverParentLayout");
}

CGUICompositeObject* CGUIGroupLayouter::GetComposite() const
{
    if (m_pkObject == nullptr || !m_pkObject->IsCompositeObject())
    {
        return nullptr;
    }
    // The static_cast is sound only because of the IsCompositeObject check above.
    return static_cast<CGUICompositeObject*>(m_pkObject);
}
