/*
 * Implements the call-application command. The name and the parameter are plain strings, set
 * through the setters or read from the stream. Each time the command runs, Do passes them
 * unchanged to the root object.
 */
#include "app/runtime/CallApplicationAPICmd.h"

#include "core/GUI.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

const Qe_Char* const CallApplicationAPICmd::XMLTAG_APPLICATION_API = "ApplicationAPI";
const Qe_Char* const CallApplicationAPICmd::XMLTAG_PARAMETER = "Parameter";

// Constant-initialised, so the factory's fill may set it from any static initialiser.
Qe_Bool CallApplicationAPICmd::ms_bInitialized = false;

namespace
{
const Qe_UInt cuiClassVersion = 1;
// The minimum of 0 lets files without a version 1 header load as well; both versions are read with
// the same field layout.
const Qe_UInt cuiMinClassVersion = 0;
} // namespace

CallApplicationAPICmd::CallApplicationAPICmd() : CGUICommand(0, 0, true), m_kAPI(), m_kParam()
{
    SetXMLTag("CallApplicationAPICmd");
}

CallApplicationAPICmd::~CallApplicationAPICmd() {}

CGUICommand* CallApplicationAPICmd::Create()
{
    return new CallApplicationAPICmd();
}

void CallApplicationAPICmd::Do()
{
    // Empty strings are passed on as they are; the command checks neither value.
    CGUI::GetInstance().DoCallAPI(m_kAPI, m_kParam);
}

void CallApplicationAPICmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_kAPI = rkReader.ReadString(XMLTAG_APPLICATION_API);
    m_kParam = rkReader.ReadString(XMLTAG_PARAMETER);
    // The command's own strings come first, then the base's attributes, which is the order
    // WriteToStream writes them.
    CGUICommand::ReadFromStream();
}

void CallApplicationAPICmd::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_CALLAPPLICATION_UID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteString(m_kAPI, XMLTAG_APPLICATION_API);
    rkWriter.WriteString(m_kParam, XMLTAG_PARAMETER);
    // false, because this class's header already carries the class ID.
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
