// The command handler: queues commands and runs them in the command phase of the main loop.
//
// Two queues: the waiting queue holds commands that are queued and not yet due, sorted by priority
// (lower values first, equal priorities in queue order) whenever something changed; the working
// queue holds the due commands of the current pass (at most m_uiMaxNoOfWorkingCommands) and the
// commands that are not finished yet. Delays are counted down by the time between two passes, taken
// from the timer.
//
// Handing a command over (Execute) is one of the two ways by which any thread may give work to the
// interface: the queues are guarded by the semaphore "QueueSemaphore", and a command queued while the
// main loop runs wakes it from its idle wait (the input media's StopIdle), so it runs in the next pass
// without waiting for the idle time to expire. The semaphore is not held while a command runs, so a
// command may queue, remove or re-time commands, its own included.
#ifndef GUICOMMANDHANDLER_H
#define GUICOMMANDHANDLER_H

#include "core/GUICommand.h"
#include "base/Qe_Platform.h"
#include "base/Qe_Types.h"

class CGUI;
class CGUIComponentManager;

class CGUICommandHandler
{
public:
    // The most commands the working queue takes by default.
    static constexpr Qe_UInt cuiDefaultMaxNoOfWorkingCommands = 100;
    // The longest idle time the handler ever reports, ms.
    static constexpr Qe_UInt cuiMaxIdleTime = 1000;

    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance();
    // Has the registry delete the instance.
    static void DeleteInstance();

    // Queues a command; any thread. False (and nothing queued) for a null command or when the queue
    // cannot be entered.
    Qe_Bool Execute(CGUICommandPtr pkCommand);

    // How long the main loop may wait before a queued command is due: the smallest delay of all
    // queued commands, at most cuiMaxIdleTime. 0 while an unfinished command is working.
    Qe_UInt GetIdleTime();

    // Removes every queued entry of this very command (identity, not priority), waiting and working.
    void RemoveCommand(CGUICommandPtr pkCommand);
    // Whether this very command is queued, waiting or working.
    Qe_Bool IsCommandInQueue(CGUICommandPtr pkCommand);

    // The most commands the working queue takes in one pass.
    void SetMaxWorkingCmds(const Qe_UInt& uiMaxNoOfWorkingCommands);
    Qe_UInt GetMaxWorkingCmds() const { return m_uiMaxNoOfWorkingCommands; }

    // Debug lines with the sizes of the queues, or with every queued command. DumpCommands reads the
    // queues without the semaphore: main thread only, with no other thread queueing.
    void DumpQueues() const;
    void DumpCommands();

private:
    friend class CGUI;
    friend class CGUICommand;
    friend class CGUIComponentManager;
    // Unit tests drive the command phase directly.
    friend class CGUICommandHandlerAccess;

    // Init runs here: the semaphore is created and the time taken from the timer.
    CGUICommandHandler();
    ~CGUICommandHandler();
    CGUICommandHandler(const CGUICommandHandler&) = delete;
    CGUICommandHandler& operator=(const CGUICommandHandler&) = delete;

    void Init();
    // Empties both queues (the references are released); run by the root's destructor.
    void DeInit();

    // The command phase of one main-loop pass; main thread only.
    void Process();

    // Store a command's new delay or priority under the semaphore and mark the queues for sorting;
    // the command need not be queued.
    void SetTimeUntilNextExecution(CGUICommand* pkCommand, Qe_UInt uiTimeUntilNextExecution);
    void SetPriority(CGUICommand* pkCommand, Qe_UInt uiPriority);

    // Appends at the end of the waiting queue and marks it for sorting; the caller holds the
    // semaphore.
    void InsertCommand(CGUICommandPtr pkCommand);
    // Re-sorts after a change (working commands go back to the front of the waiting queue first),
    // then moves the due commands, in order, into the working queue until it is full; the caller
    // holds the semaphore.
    void SortQueuesAndMoveCommands();
    // One debug line per command of the queue.
    static void DumpQueue(CommandPtrList& rkQueue);

    Qe_UInt m_uiMaxNoOfWorkingCommands;
    CommandPtrList m_WaitingQueue;
    CommandPtrList m_WorkingQueue;
    // Timer time of the previous Process, ms.
    Qe_UInt m_uiTime;
    Qe_Semaphore m_kQueueSemaphore;
    Qe_Bool m_bQueueIsDirty;
};

#endif // GUICOMMANDHANDLER_H
