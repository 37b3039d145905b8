// Commands: small, shared, streamable objects that do one thing when the command handler executes
// them. Commands are shared through CGUICommandPtr and deleted with their last pointer.
//
// For now this holds only what the stream writer needs of a command: the streamable, counted base
// with its priority, delay and finished flag. Queueing, additional commands and the streamed
// attributes come with the command handler.
#ifndef GUICOMMAND_H
#define GUICOMMAND_H

#include "GUIStreamableObject.h"
#include "Qe_SmartPtr.h"
#include "Qe_Types.h"

class CGUICommand : public CGUIStreamableObject, public NSmartPtr::RefCounted
{
public:
    ~CGUICommand() override {}

    Qe_Bool IsFinished() const { return m_bIsFinished; }
    Qe_UInt GetTimeUntilNextExecution() const { return m_uiTimeUntilNextExecution; }
    Qe_UInt GetPriority() const { return m_uiPriority; }

protected:
    CGUICommand(Qe_UInt uiPriority, Qe_UInt uiTimeUntilFirstExecution, Qe_Bool bFinished)
        : m_bIsFinished(bFinished), m_uiTimeUntilNextExecution(uiTimeUntilFirstExecution),
          m_uiPriority(uiPriority)
    {
    }

    // The command's action.
    virtual void Do() = 0;

private:
    Qe_Bool m_bIsFinished;
    Qe_UInt m_uiTimeUntilNextExecution;
    Qe_UInt m_uiPriority;
};

typedef NSmartPtr::SharedPtr<CGUICommand> CGUICommandPtr;

#endif // GUICOMMAND_H
