/*
 * Makes one child of a container visible and each of its siblings invisible when clicked. DoClick
 * resolves the container by ID, requires it to be composite, and walks its children by index. Both
 * IDs are streamed.
 */
#include "dynamics/behaviours/GUITabSwitchBehaviour.h"

#include "core/GUI.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{
const Qe_UInt cuiClassVersion = 2;
}

CGUITabSwitchBehaviour::CGUITabSwitchBehaviour() : CGUITabSwitchBehaviour(NO_HANDLE, NO_HANDLE) {}

CGUITabSwitchBehaviour::CGUITabSwitchBehaviour(ObjectHandle_t eContainer, ObjectHandle_t eTargetObject)
    : CGUIBehaviourDecorator(nullptr), m_eContainer(eContainer), m_eTargetObject(eTargetObject)
{
    SetXMLTag("GUITabSwitchBehaviour");
}

CGUITabSwitchBehaviour::CGUITabSwitchBehaviour(const CGUITabSwitchBehaviour& kOther)
    : CGUIBehaviourDecorator(kOther), m_eContainer(kOther.m_eContainer), m_eTargetObject(kOther.m_eTargetObject)
{
    SetXMLTag(kOther.GetXMLTag());
}

CGUIBehaviourDecorator* CGUITabSwitchBehaviour::Clone() const
{
    return new CGUITabSwitchBehaviour(*this);
}

Qe_Bool CGUITabSwitchBehaviour::DoClick(const Qe_Value&, const Qe_Value&)
{
    // If either ID is unset, or there is no GUI instance, the click does nothing.
    if (m_eContainer == NO_HANDLE || m_eTargetObject == NO_HANDLE || !CGUI::IsCreated())
    {
        return false;
    }
    CGUIObject* pkFound = CGUI::GetInstance().GetObjectByID(m_eContainer, false);
    // An ID that names a non-composite object is ignored instead of being cast.
    if (pkFound == nullptr || !pkFound->IsCompositeObject())
    {
        return false;
    }
    CGUICompositeObject* pkContainer = static_cast<CGUICompositeObject*>(pkFound);
    // For example, with children whose IDs are 5, 6 and 7 and a target of 6, children 5 and 7
    // become invisible and 6 becomes visible. If no child has the target ID, every child is
    // hidden.
    for (Qe_UInt i = 0; i < pkContainer->GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = pkContainer->GetChild(i);
        pkChild->SetInvisible(pkChild->GetID() != m_eTargetObject);
    }
    return false;
}

void CGUITabSwitchBehaviour::ReadFromStream()
{
    // The version read is not checked further: every version is read as the same two IDs.
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eContainer = rkReader.ReadObjectID("Container");
    m_eTargetObject = rkReader.ReadObjectID("TargetObject");
}

void CGUITabSwitchBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_TABSWITCH, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eContainer, "Container");
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObject");
    WriteStreamingFooter(bWriteClassID);
}
