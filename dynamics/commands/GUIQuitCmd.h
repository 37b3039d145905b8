// The quit command: ends the main loop after the pass in which it runs.
//
// For now this holds the command itself as the framework queues it (the touch calibration screen
// ends its own loop with it); its streaming comes with the other commands.
#ifndef GUIQUITCMD_H
#define GUIQUITCMD_H

#include "GUICommand.h"

class CGUIQuitCmd : public CGUICommand
{
public:
    // Priority 0, no delay, finished after one run.
    CGUIQuitCmd();
    ~CGUIQuitCmd() override;

    // Clears the root's running flag.
    void Do() override;
};

#endif // GUIQUITCMD_H
