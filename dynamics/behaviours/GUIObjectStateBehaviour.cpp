/*
 * Applies one click to four state flags of another object. DoClick looks the target up by its
 * stored ID and builds four setters that pick the composite or the plain call. It then either
 * writes the four stored values or, in toggle mode, inverts the current state of each selected
 * flag. Streaming keeps the flags in a fixed order, with a branch for data older than version 2.
 */
#include "dynamics/behaviours/GUIObjectStateBehaviour.h"

#include "core/GUI.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{
const Qe_UInt cuiClassVersion = 2;
}

// Older streams have no Toggle field, so they leave m_bToggle at the false set here.
CGUIObjectStateBehaviour::CGUIObjectStateBehaviour()
    : CGUIObjectStateBehaviour(NO_HANDLE, false, false, false, false, false)
{
}

CGUIObjectStateBehaviour::CGUIObjectStateBehaviour(ObjectHandle_t eObjID, Qe_Bool bToggle, Qe_Bool bFocusable,
                                                   Qe_Bool bInvisible, Qe_Bool bGrayedOut, Qe_Bool bDisabled)
    : CGUIBehaviourDecorator(nullptr), m_eObjID(eObjID), m_bToggle(bToggle), m_bFocusable(bFocusable),
      m_bInvisible(bInvisible), m_bGrayedOut(bGrayedOut), m_bDisabled(bDisabled)
{
    SetXMLTag("GUIObjectStateBehaviour");
}

CGUIObjectStateBehaviour::CGUIObjectStateBehaviour(const CGUIObjectStateBehaviour& kOther)
    : CGUIBehaviourDecorator(kOther), m_eObjID(kOther.m_eObjID), m_bToggle(kOther.m_bToggle),
      m_bFocusable(kOther.m_bFocusable), m_bInvisible(kOther.m_bInvisible), m_bGrayedOut(kOther.m_bGrayedOut),
      m_bDisabled(kOther.m_bDisabled)
{
    SetXMLTag(kOther.GetXMLTag());
}

CGUIBehaviourDecorator* CGUIObjectStateBehaviour::Clone() const
{
    return new CGUIObjectStateBehaviour(*this);
}

Qe_Bool CGUIObjectStateBehaviour::DoClick(const Qe_Value&, const Qe_Value&)
{
    // With no GUI instance, or when the ID is not found, the click changes nothing.
    if (!CGUI::IsCreated())
    {
        return false;
    }
    CGUIObject* pkTarget = CGUI::GetInstance().GetObjectByID(m_eObjID, false);
    if (pkTarget == nullptr)
    {
        return false;
    }
    // The static cast is taken only when IsCompositeObject confirms the type; otherwise the
    // setters call the plain object.
    CGUICompositeObject* pkComposite =
        pkTarget->IsCompositeObject() ? static_cast<CGUICompositeObject*>(pkTarget) : nullptr;
    // A composite target passes each value on to its whole subtree.
    const auto fnFocussable = [&](Qe_Bool b)
    { pkComposite != nullptr ? pkComposite->SetFocussable(b, b) : pkTarget->SetFocussable(b); };
    const auto fnInvisible = [&](Qe_Bool b)
    { pkComposite != nullptr ? pkComposite->SetInvisible(b, b) : pkTarget->SetInvisible(b); };
    const auto fnGrayedOut = [&](Qe_Bool b)
    { pkComposite != nullptr ? pkComposite->SetGrayedOut(b, b) : pkTarget->SetGrayedOut(b); };
    const auto fnDisabled = [&](Qe_Bool b)
    { pkComposite != nullptr ? pkComposite->SetDisabled(b, b) : pkTarget->SetDisabled(b); };

    // Set mode writes all four flags, so a false flag clears that state on the target rather than
    // leaving it alone.
    if (!m_bToggle)
    {
        fnFocussable(m_bFocusable);
        fnInvisible(m_bInvisible);
        fnGrayedOut(m_bGrayedOut);
        fnDisabled(m_bDisabled);
        return false;
    }
    // Toggle mode reads each state from the target itself. For example, with m_bInvisible true and
    // a visible target, IsInvisible gives false, so fnInvisible(true) hides it; the next click
    // shows it again. Flags left false are not touched.
    if (m_bFocusable)
    {
        fnFocussable(!pkTarget->IsFocussable());
    }
    if (m_bInvisible)
    {
        fnInvisible(!pkTarget->IsInvisible());
    }
    if (m_bGrayedOut)
    {
        fnGrayedOut(!pkTarget->IsGrayedOut());
    }
    if (m_bDisabled)
    {
        fnDisabled(!pkTarget->IsDisabled());
    }
    return false;
}

void CGUIObjectStateBehaviour::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eObjID = rkReader.ReadObjectID("ObjectID");
    // Version 2 adds Toggle and reads the flag under the tag Focussable; older data keeps
    // m_bToggle at its prior value.
    if (uiVersion >= 2)
    {
        m_bToggle = rkReader.ReadBool("Toggle");
        m_bFocusable = rkReader.ReadBool("Focussable");
    }
    else
    {
        m_bFocusable = rkReader.ReadBool("Foccusable");
    }
    // The last three fields use the same tags in every version.
    m_bInvisible = rkReader.ReadBool("Invisible");
    m_bGrayedOut = rkReader.ReadBool("GrayedOut");
    m_bDisabled = rkReader.ReadBool("Disabled");
}

void CGUIObjectStateBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_OBJECT_STATE, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eObjID, "ObjectID");
    // Always written at the current version, so data written here is read back through the
    // version-2 branch.
    rkWriter.WriteBool(m_bToggle, "Toggle");
    rkWriter.WriteBool(m_bFocusable, "Focussable");
    rkWriter.WriteBool(m_bInvisible, "Invisible");
    rkWriter.WriteBool(m_bGrayedOut, "GrayedOut");
    rkWriter.WriteBool(m_bDisabled, "Disabled");
    WriteStreamingFooter(bWriteClassID);
}
