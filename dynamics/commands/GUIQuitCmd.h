// The quit command: ends the main loop after the pass in which it runs.
#ifndef GUIQUITCMD_H
#define GUIQUITCMD_H

#include "core/GUICommand.h"

class CGUIQuitCmd : public CGUICommand
{
public:
    // Priority 0, no delay, finished after one run.
    CGUIQuitCmd();
    ~CGUIQuitCmd() override;

    // "ClassVersion" (up to 1), no attributes of its own, then the command base part.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Clears the root's running flag.
    void Do() override;
};

#endif // GUIQUITCMD_H
