// The delay command: postpones the commands attached to it. The command handler waits the duration
// before it runs the command; the command itself does nothing but re-arm that wait for its next
// queuing, and its additional commands run right after it.
#ifndef GUIDELAYCMD_H
#define GUIDELAYCMD_H

#include "core/GUICommand.h"

class CGUIDelayCmd : public CGUICommand
{
public:
    CGUIDelayCmd();
    // The duration in milliseconds is also the time until the first execution.
    explicit CGUIDelayCmd(Qe_UInt uiDuration);
    ~CGUIDelayCmd() override {}

    Qe_UInt GetDuration() const { return m_uiDuration; }

    // "ClassVersion" (up to 1), "Duration" (which also becomes the time until the next execution),
    // then the command base part.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

protected:
    void Do() override;

private:
    Qe_UInt m_uiDuration;
};

#endif // GUIDELAYCMD_H
