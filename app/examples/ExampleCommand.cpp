/*
 * Implements the grow command. Each time Do runs, it looks the target handle up in the GUI's
 * object tree, so the command keeps only a handle and a step, never a pointer. It adds twice the
 * step to the size and moves the relative position back by one step, which keeps the centre where
 * it was. Streaming handles the command's own fields before the command base's attributes, in the
 * same order for reading and writing.
 */
#include "app/examples/ExampleCommand.h"

#include "core/GUI.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

Qe_Bool ExampleCommand::ms_bInitialized = false;

namespace
{
const Qe_UInt cuiClassVersion = 1;
const Qe_UInt cuiMinClassVersion = 1;
} // namespace

ExampleCommand::ExampleCommand(ObjectHandle_t eTargetObject, Qe_Value vStepSize)
    : CGUICommand(0, 0, true), m_eTargetObject(eTargetObject), m_vStepSize(vStepSize)
{
    SetXMLTag("ExampleCommand");
}

ExampleCommand::~ExampleCommand() {}

CGUICommand* ExampleCommand::Create()
{
    return new ExampleCommand(NO_HANDLE, 0.0f);
}

void ExampleCommand::Do()
{
    if (m_eTargetObject == NO_HANDLE || m_vStepSize == 0.0f)
    {
        return;
    }
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(m_eTargetObject, false);
    if (pkObject == nullptr)
    {
        return;
    }
    // Example: a step of 5 on a 40 x 20 object at (100, 50) gives 50 x 30 at (95, 45). The centre
    // stays at (120, 60).
    const Qe_Value vWidth = pkObject->GetWidth() + 2.0f * m_vStepSize;
    const Qe_Value vHeight = pkObject->GetHeight() + 2.0f * m_vStepSize;
    // This check comes before anything is invalidated or set, so a refused shrink leaves both the
    // object and the screen untouched.
    if (vWidth < 0.0f || vHeight < 0.0f)
    {
        return;
    }
    pkObject->InvalidateArea();
    const Qe_Value vLeft = pkObject->GetRelXPos() - m_vStepSize;
    const Qe_Value vTop = pkObject->GetRelYPos() - m_vStepSize;
    pkObject->SetRelXPos(vLeft);
    pkObject->SetRelYPos(vTop);
    pkObject->SetWidth(vWidth);
    pkObject->SetHeight(vHeight);
    pkObject->InvalidateArea();
}

void ExampleCommand::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eTargetObject = rkReader.ReadObjectID("TargetObjectID");
    m_vStepSize = rkReader.ReadFloat("StepSize");
    // The base's attributes follow the command's own fields, matching the order WriteToStream
    // uses.
    CGUICommand::ReadFromStream();
}

void ExampleCommand::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_EXAMPLE_UID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObjectID");
    rkWriter.WriteFloat(m_vStepSize, "StepSize");
    // false, because this class's header has already written the class ID.
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
