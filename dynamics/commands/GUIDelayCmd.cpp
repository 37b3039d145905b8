/*
 * Holds a duration in milliseconds and, when run, marks itself finished and re-arms its time until
 * the next execution with that duration, so the same wait applies each time it is queued.
 */
#include "dynamics/commands/GUIDelayCmd.h"

#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{
const Qe_UInt cuiClassVersion = 1;
}

CGUIDelayCmd::CGUIDelayCmd() : CGUICommand(0, 0, true), m_uiDuration(0)
{
    SetXMLTag("GUIDelayCmd");
}

// The duration also goes to the base, so the first run already waits it out.
CGUIDelayCmd::CGUIDelayCmd(Qe_UInt uiDuration) : CGUICommand(0, uiDuration, true), m_uiDuration(uiDuration)
{
    SetXMLTag("GUIDelayCmd");
}

void CGUIDelayCmd::Do()
{
    SetToBeFinished(true);
    SetTimeUntilNextExecution(m_uiDuration);
}

void CGUIDelayCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    m_uiDuration = CGUIStreamReader::GetInstance().ReadUInt("Duration");
    // Gives a command read from a stream the same first wait the constructor gives a new one.
    SetTimeUntilNextExecution(m_uiDuration);
    CGUICommand::ReadFromStream();
}

void CGUIDelayCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_DELAY, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteUInt(m_uiDuration, "Duration");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
