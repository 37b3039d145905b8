#include "GUIQuitCmd.h"

#include "GUI.h"

CGUIQuitCmd::CGUIQuitCmd() : CGUICommand(0, 0, true)
{
    SetXMLTag("GUIQuitCommand");
}

CGUIQuitCmd::~CGUIQuitCmd() {}

void CGUIQuitCmd::Do()
{
    CGUI::Quit();
}
