// Commands: small, shared, streamable objects that do one thing when they are executed (load a
// dialog, start a transition, set data-pool values, call the application, quit). Behaviours and
// controls never run a command themselves: they hand it to the command handler, which queues it and
// runs it in the command phase of the main loop, ordered by priority and after its delay.
//
// Commands are shared through CGUICommandPtr, a pointer that counts itself in the command's own
// reference count; a command is deleted together with its last pointer.
//
// A command may carry additional commands that run right after it has finished: a finished one runs
// at once (with its own additional commands), an unfinished one is handed to the command handler.
#ifndef GUICOMMAND_H
#define GUICOMMAND_H

#include "core/GUIStreamableObject.h"
#include "base/Qe_SmartPtr.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGUICommand;
class CGUICommandHandler;

typedef NSmartPtr::SharedPtr<CGUICommand> CGUICommandPtr;

// The order of command pointers, as the list sort uses it (natural order from == and >):
//   ==  both null, or both set and of the same priority. This is an ordering equivalence, NOT
//       identity: two different commands of equal priority are "equal". Compare RawPtr() to find
//       one particular command.
//   >   the left one is set and the right one null, or both set and the left priority greater.
// So a stable sort puts lower priority values first and keeps equal priorities in queue order.
Qe_Bool operator==(const CGUICommandPtr& pkLeft, const CGUICommandPtr& pkRight);
Qe_Bool operator>(const CGUICommandPtr& pkLeft, const CGUICommandPtr& pkRight);

typedef Qe_TListDoubleLinked<CGUICommandPtr> CommandPtrList;

class CGUICommand : public CGUIStreamableObject, public NSmartPtr::RefCounted
{
public:
    // One additional command; the entry holds a reference.
    struct AdditionalCmd_t
    {
        CGUICommandPtr m_pkCmd;
        // The entry is removed after its command has run once.
        Qe_Bool m_bExecOneTime;

        AdditionalCmd_t() : m_pkCmd(), m_bExecOneTime(false) {}
        AdditionalCmd_t(const CGUICommandPtr& pkCmd, Qe_Bool bExecOneTime)
            : m_pkCmd(pkCmd), m_bExecOneTime(bExecOneTime)
        {
        }
    };
    typedef Qe_TListDoubleLinked<AdditionalCmd_t> AdditionalCmdList;

    static const Qe_Char* const XMLTAG_COMMANDCLASSID;
    static const Qe_Char* const XMLTAG_ADDITIONALCMDCOUNT;
    static const Qe_Char* const XMLTAG_REMOVE_AFTER_EXECUTION;

    // Releases the additional commands.
    ~CGUICommand() override;

    // Reads the version (up to 1), then the additional commands, each with its one-time flag and the
    // nested command (read through the factory manager; a missing one is left out).
    void ReadFromStream() override;
    // Writes the version, the number of additional commands and each of them with its one-time flag.
    // The concrete command writes its own class-ID frame around this; the argument is not used.
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // True: after Do the command is done, its additional commands run and it leaves the queue.
    // False: it stays queued and runs again in every later pass in which its delay is 0.
    Qe_Bool IsFinished() const { return m_bIsFinished; }

    // Delay in ms until the next execution; the command handler counts it down.
    Qe_UInt GetTimeUntilNextExecution() const { return m_uiTimeUntilNextExecution; }
    // A different value is stored through the command handler (which re-sorts its queues); the
    // current value changes nothing.
    void SetTimeUntilNextExecution(Qe_UInt uiTimeUntilNextExecution);

    // Lower values run first.
    Qe_UInt GetPriority() const { return m_uiPriority; }
    // A different value is stored through the command handler (which re-sorts its queues).
    void SetPriority(Qe_UInt uiPriority);

    // Appends an additional command; bOneTime: the entry goes after the first run.
    void AddAdditionalCmd(CGUICommandPtr pkCmd, Qe_Bool bOneTime);
    // Removes every entry that holds this very command.
    void RemoveAdditionalCmd(CGUICommandPtr pkCmd);
    void RemoveAllAdditionalCmds();
    Qe_UInt GetNumberOfAdditionalCmds() const { return m_kAdditionalCmds.GetQuantity(); }
    // The command of the entry at that position; null when the index is out of range.
    CGUICommandPtr GetAdditionalCmd(const Qe_UInt& uiIndex) const;

protected:
    CGUICommand(Qe_UInt uiPriority, Qe_UInt uiTimeUntilFirstExecution, Qe_Bool bFinished);

    // The command's action.
    virtual void Do() = 0;

    // A command that is not finished calls this from its Do when it is done.
    void SetToBeFinished(Qe_Bool bFinished) { m_bIsFinished = bFinished; }

private:
    friend class CGUICommandHandler;

    // Runs the additional commands, front to back (see the file comment). An exception out of one
    // of them ends the walk and reaches the caller.
    void ExecuteAdditionalCmds();

    Qe_Bool m_bIsFinished;
    Qe_UInt m_uiTimeUntilNextExecution;
    Qe_UInt m_uiPriority;
    AdditionalCmdList m_kAdditionalCmds;
};

#endif // GUICOMMAND_H
