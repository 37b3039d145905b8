/*
 * Ends the GUI main loop when run through CGUI's static Quit. It streams only the class header and
 * the base command part.
 */
#include "dynamics/commands/GUIQuitCmd.h"

#include "core/GUI.h"
#include "streaming/GUIFactory.h"

namespace
{
const Qe_UInt cuiClassVersion = 1;
}

CGUIQuitCmd::CGUIQuitCmd() : CGUICommand(0, 0, true)
{
    SetXMLTag("GUIQuitCommand");
}

CGUIQuitCmd::~CGUIQuitCmd() {}

void CGUIQuitCmd::Do()
{
    // Called on the class, so no root instance is fetched here.
    CGUI::Quit();
}

void CGUIQuitCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUICommand::ReadFromStream();
}

void CGUIQuitCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_QUIT, cuiClassVersion);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
