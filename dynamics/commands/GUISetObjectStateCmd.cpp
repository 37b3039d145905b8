/*
 * Finds an object by ID in the running tree and either sets its four states to the stored flags or
 * inverts each state whose flag is set. Composites get the two-argument setters with the same
 * value twice, while plain objects get the one-argument form. The object's area is invalidated
 * afterwards. Streaming visits the target, the toggle flag and the four state flags in one fixed
 * order.
 */
#include "dynamics/commands/GUISetObjectStateCmd.h"

#include "core/GUI.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

CGUISetObjectStateCmd::CGUISetObjectStateCmd()
    : CGUICommand(0, 0, true), m_eTargetObject(NO_HANDLE), m_bToggle(false), m_bFocussable(false),
      m_bInvisible(false), m_bGrayedOut(false), m_bDisabled(false)
{
    SetXMLTag("GUISetObjectStateCmd");
}

CGUISetObjectStateCmd::CGUISetObjectStateCmd(ObjectHandle_t eTargetObject, Qe_Bool bToggle,
                                             Qe_Bool bFocussable, Qe_Bool bInvisible, Qe_Bool bGrayedOut,
                                             Qe_Bool bDisabled)
    : CGUICommand(0, 0, true), m_eTargetObject(eTargetObject), m_bToggle(bToggle), m_bFocussable(bFocussable),
      m_bInvisible(bInvisible), m_bGrayedOut(bGrayedOut), m_bDisabled(bDisabled)
{
    SetXMLTag("GUISetObjectStateCmd");
}

CGUISetObjectStateCmd::~CGUISetObjectStateCmd() {}

void CGUISetObjectStateCmd::Do()
{
    // Without a target, or before the root exists, there is nothing to change; IsCreated is
    // checked before GetInstance is called.
    if (m_eTargetObject == NO_HANDLE || !CGUI::IsCreated())
    {
        return;
    }
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(m_eTargetObject, false);
    if (pkObject == nullptr)
    {
        return;
    }
    if (pkObject->IsCompositeObject())
    {
        // IsCompositeObject was checked just above, so the static cast holds.
        CGUICompositeObject* pkComposite = static_cast<CGUICompositeObject*>(pkObject);
        if (!m_bToggle)
        {
            // In set mode every state is written, so a cleared flag also clears the state:
            // Invisible false makes a hidden composite visible again.
            pkComposite->SetFocussable(m_bFocussable, m_bFocussable);
            pkComposite->SetInvisible(m_bInvisible, m_bInvisible);
            pkComposite->SetGrayedOut(m_bGrayedOut, m_bGrayedOut);
            pkComposite->SetDisabled(m_bDisabled, m_bDisabled);
        }
        else
        {
            // Toggle mode reads the current state and inverts it. Example: Invisible true hides a
            // visible composite, and a second run shows it again. States whose flag is false are
            // left alone.
            if (m_bFocussable)
            {
                const Qe_Bool bState = !pkComposite->IsFocussable();
                pkComposite->SetFocussable(bState, bState);
            }
            if (m_bInvisible)
            {
                const Qe_Bool bState = !pkComposite->IsInvisible();
                pkComposite->SetInvisible(bState, bState);
            }
            if (m_bGrayedOut)
            {
                const Qe_Bool bState = !pkComposite->IsGrayedOut();
                pkComposite->SetGrayedOut(bState, bState);
            }
            if (m_bDisabled)
            {
                const Qe_Bool bState = !pkComposite->IsDisabled();
                pkComposite->SetDisabled(bState, bState);
            }
        }
    }
    else if (!m_bToggle)
    {
        // Plain objects follow the same two modes with the one-argument setters.
        pkObject->SetFocussable(m_bFocussable);
        pkObject->SetInvisible(m_bInvisible);
        pkObject->SetGrayedOut(m_bGrayedOut);
        pkObject->SetDisabled(m_bDisabled);
    }
    else
    {
        if (m_bFocussable)
        {
            pkObject->SetFocussable(!pkObject->IsFocussable());
        }
        if (m_bInvisible)
        {
            pkObject->SetInvisible(!pkObject->IsInvisible());
        }
        if (m_bGrayedOut)
        {
            pkObject->SetGrayedOut(!pkObject->IsGrayedOut());
        }
        if (m_bDisabled)
        {
            pkObject->SetDisabled(!pkObject->IsDisabled());
        }
    }
    // Invalidated even when nothing changed, for example in toggle mode with all four flags false.
    pkObject->InvalidateArea();
}

void CGUISetObjectStateCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(SETOBJECTSTATE_CMD_CLASS_VERSION, SETOBJECTSTATE_CMD_CLASS_VERSION);
    m_eTargetObject = rkReader.ReadObjectID("TargetObjectID");
    // The order here must match WriteToStream exactly: target, toggle, then focussable, invisible,
    // grayed-out and disabled.
    m_bToggle = rkReader.ReadBool("Toggle");
    m_bFocussable = rkReader.ReadBool("Focussable");
    m_bInvisible = rkReader.ReadBool("Invisible");
    m_bGrayedOut = rkReader.ReadBool("GrayedOut");
    m_bDisabled = rkReader.ReadBool("Disabled");
    CGUICommand::ReadFromStream();
}

void CGUISetObjectStateCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SETOBJECTSTATE,
                         SETOBJECTSTATE_CMD_CLASS_VERSION);
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObjectID");
    rkWriter.WriteBool(m_bToggle, "Toggle");
    rkWriter.WriteBool(m_bFocussable, "Focussable");
    rkWriter.WriteBool(m_bInvisible, "Invisible");
    rkWriter.WriteBool(m_bGrayedOut, "GrayedOut");
    rkWriter.WriteBool(m_bDisabled, "Disabled");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
