/*
 * Holds an API name and a parameter string and, when run, passes both to the root object's
 * DoCallAPI. Reading and writing visit the same fields in the same order: header, the two strings,
 * then the base command part. A command that was written therefore reads back into equal fields.
 */
#include "dynamics/commands/GUICallAPICmd.h"

#include "core/GUI.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{
const Qe_UInt cuiClassVersion = 1;
}

CGUICallAPICmd::CGUICallAPICmd() : CGUICommand(0, 0, true), m_kAPI(), m_kParam()
{
    SetXMLTag("GUICallAPICmd");
}

CGUICallAPICmd::CGUICallAPICmd(const Qe_String& kAPI, const Qe_String& kParam)
    : CGUICommand(0, 0, true), m_kAPI(kAPI), m_kParam(kParam)
{
    SetXMLTag("GUICallAPICmd");
}

void CGUICallAPICmd::Do()
{
    CGUI::GetInstance().DoCallAPI(m_kAPI, m_kParam);
}

void CGUICallAPICmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_kAPI = rkReader.ReadString("ApplicationAPI");
    m_kParam = rkReader.ReadString("Parameter");
    // The base part comes last on both sides; moving it here without moving it in WriteToStream
    // would misalign every later field.
    CGUICommand::ReadFromStream();
}

void CGUICallAPICmd::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_CALLAPI, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteString(m_kAPI, "ApplicationAPI");
    rkWriter.WriteString(m_kParam, "Parameter");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
