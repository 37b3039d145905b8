/*
 * Turns a click on one key object into one key event on a text target. Both the click and the
 * release handler call HandleKey with the stored code. HandleKey picks the target, logs a warning
 * through the shared trace when no target is found or the target is not a CGUIEdit, and passes the
 * code to the target's DoKeyDown or DoChar. Only the key code is streamed, as a hex value.
 */
#include "dynamics/behaviours/GUIKeyboardBehaviour.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "controls/text/GUIEdit.h"
#include "core/utils/GUITrace.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{
// Passed to both streaming headers; no field in this class depends on the version read back.
const Qe_UInt cuiClassVersion = 1;

// Every warning in this file goes to the shared trace with a WARNING prefix, and each message
// carries its own line end.
void LogWarning(const Qe_String& kMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("WARNING: ", kMessage, "", "");
}
} // namespace

CGUIKeyboardBehaviour::CGUIKeyboardBehaviour(Qe_UInt uiKeyCode, ObjectHandle_t eTargetObject)
    : CGUIBehaviourDecorator(nullptr), m_eTargetObject(eTargetObject), m_uiKeyCode(uiKeyCode)
{
    SetXMLTag("GUIKeyboardBehaviour");
}

CGUIKeyboardBehaviour::CGUIKeyboardBehaviour(const CGUIKeyboardBehaviour& kOther)
    : CGUIBehaviourDecorator(kOther), m_eTargetObject(kOther.m_eTargetObject), m_uiKeyCode(kOther.m_uiKeyCode)
{
    // Takes the source's tag so the copy streams under the same name as its source.
    SetXMLTag(kOther.GetXMLTag());
}

CGUIBehaviourDecorator* CGUIKeyboardBehaviour::Clone() const
{
    return new CGUIKeyboardBehaviour(*this);
}

Qe_Bool CGUIKeyboardBehaviour::DoClick(const Qe_Value&, const Qe_Value&)
{
    HandleKey(m_uiKeyCode);
    return false;
}

Qe_Bool CGUIKeyboardBehaviour::DoButtonUp(const Qe_Value&, const Qe_Value&)
{
    // When the press began on this same key, the click handler sends the key, so skipping it here
    // keeps one press from typing twice.
    if (CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject() != GetAssociatedObject())
    {
        HandleKey(m_uiKeyCode);
    }
    return false;
}

void CGUIKeyboardBehaviour::HandleKey(Qe_UInt uiKeyCode)
{
    CGUIObject* pkTarget = nullptr;
    if (m_eTargetObject != NO_HANDLE)
    {
        // Without a GUI instance the lookup is skipped, pkTarget stays null and the warning below
        // is logged.
        if (CGUI::IsCreated())
        {
            pkTarget = CGUI::GetInstance().GetObjectByID(m_eTargetObject, false);
        }
    }
    else
    {
        pkTarget = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    }
    if (pkTarget == nullptr)
    {
        LogWarning(Qe_String("CGUIKeyboard::HandleKey: No target object found with ID ") +
                   Qe_String(static_cast<Qe_Int>(m_eTargetObject)) + "\n");
        return;
    }
    if (dynamic_cast<CGUIEdit*>(pkTarget) == nullptr)
    {
        // Sent all the same: another input control may take keys too.
        LogWarning(Qe_String("CGUIKeyboard::HandleKey: Target object (ID: ") +
                   Qe_String(static_cast<Qe_Int>(pkTarget->GetID())) + ") is not of type CGUIEdit \n");
    }
    // Five codes become key presses: 8 goes to GK_BACKSPACE, 13 to GK_ACTION, 127 to GK_DELETE,
    // 0x2190 to GK_LEFT and 0x2192 to GK_RIGHT. Any other code, such as 0x2191, is sent as a
    // character through DoChar with GK_NONE.
    switch (uiKeyCode)
    {
        case 8:
            pkTarget->DoKeyDown(GK_BACKSPACE, 0);
            break;
        case 13:
            pkTarget->DoKeyDown(GK_ACTION, 0);
            break;
        case 127:
            pkTarget->DoKeyDown(GK_DELETE, 0);
            break;
        case 0x2190:
            pkTarget->DoKeyDown(GK_LEFT, 0);
            break;
        case 0x2192:
            pkTarget->DoKeyDown(GK_RIGHT, 0);
            break;
        default:
            pkTarget->DoChar(uiKeyCode, GK_NONE, 0);
            break;
    }
}

void CGUIKeyboardBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    // The target ID is not read, so it keeps the value set at construction.
    m_uiKeyCode = CGUIStreamReader::GetInstance().ReadHex("KeyCode");
}

void CGUIKeyboardBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_KEYBOARD, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteHex(m_uiKeyCode, "KeyCode");
    WriteStreamingFooter(bWriteClassID);
}
