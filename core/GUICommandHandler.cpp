/*
 * Queues commands under a semaphore and runs them from Process, once per main-loop pass. New
 * commands go to the waiting queue. When anything that affects order changes, the queue is flagged
 * dirty and the next pass re-sorts by priority. Ready commands (delay 0) move in priority order
 * into the working queue, up to the working limit, and run there. Unfinished ones stay and rerun
 * every pass, and finished ones are dropped at the end of the pass. GetIdleTime tells the main
 * loop how long it may wait for input before the next command is due.
 */
#include "core/GUICommandHandler.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/platform/GUIInputMedia.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"

#include <typeinfo>

namespace
{
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// "#<address> (<class>)" of a command, as the diagnostics name it.
Qe_String CommandName(const CGUICommand& rkCommand)
{
    return Qe_String("#") + Qe_String(static_cast<const void*>(&rkCommand)) + " (" +
           typeid(rkCommand).name() + ")";
}
} // namespace

// Registers a handler only when none is registered, so repeated calls keep the first instance.
void CGUICommandHandler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasCommandHandler())
    {
        rkRegistry.SetCommandHandler(new CGUICommandHandler());
    }
}

void CGUICommandHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteCommandHandler();
}

CGUICommandHandler::CGUICommandHandler()
    : m_uiMaxNoOfWorkingCommands(cuiDefaultMaxNoOfWorkingCommands), m_WaitingQueue(), m_WorkingQueue(),
      m_uiTime(0), m_kQueueSemaphore(), m_bQueueIsDirty(false)
{
    Init();
}

CGUICommandHandler::~CGUICommandHandler() {}

// The start time is taken here, so the first Process measures its elapsed time from construction.
void CGUICommandHandler::Init()
{
    m_kQueueSemaphore.Create("QueueSemaphore");
    m_uiTime = CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

// Drops the queues' references; a command whose last pointer was in a queue is deleted here.
void CGUICommandHandler::DeInit()
{
    if (!m_kQueueSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT))
    {
        return;
    }
    m_WaitingQueue.RemoveAll();
    m_WorkingQueue.RemoveAll();
    m_kQueueSemaphore.Leave();
}

// Returns false, and queues nothing, for a null command or when the semaphore cannot be entered.
// The command is not sorted here; that happens on the next Process pass.
Qe_Bool CGUICommandHandler::Execute(CGUICommandPtr pkCommand)
{
    if (!pkCommand)
    {
        Trace().Log("WARNING: ", "CGUICommandHandler::Execute: Command pointer is NULL.\n", "", "");
        return false;
    }
    if (!m_kQueueSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT))
    {
        Trace().Log(
            "ERROR: ",
            "CGUICommandHandler::Execute: Could not enter QueueSemaphore. Command was NOT added to queue!\n",
            "GUICommandHandler", Qe_String(static_cast<Qe_Int>(__LINE__)));
        return false;
    }
    InsertCommand(pkCommand);
    m_kQueueSemaphore.Leave();
    // Ends the main loop's current input wait, or the next one when it is not waiting.
    if (CGUI::IsRunning())
    {
        CGUIComponentManager::GetInstance().GetInputMedia().StopIdle();
    }
    return true;
}

void CGUICommandHandler::InsertCommand(CGUICommandPtr pkCommand)
{
    m_WaitingQueue.AddAtEnd(pkCommand);
    m_bQueueIsDirty = true;
}

// Runs with the semaphore held. Re-sorting only when the queues are dirty leaves an unchanged
// working queue in place between passes.
void CGUICommandHandler::SortQueuesAndMoveCommands()
{
    if (m_bQueueIsDirty)
    {
        // Working commands go back in front of the waiting ones, in their order.
        CGUICommandPtr pkCommand;
        while (m_WorkingQueue.RemoveEnd(pkCommand))
        {
            m_WaitingQueue.Add(pkCommand);
        }
        if (!m_WaitingQueue.IsEmpty())
        {
            // Stable merge sort: equal priorities keep their queue order.
            m_WaitingQueue.Sort(false, nullptr);
        }
        m_bQueueIsDirty = false;
    }
    if (m_WaitingQueue.IsEmpty())
    {
        return;
    }
    // Walks in priority order and skips delayed commands, so a ready lower-priority command can
    // start ahead of a delayed higher one. Example: limit 2, waiting A(prio 1, delay 0), B(prio 2,
    // delay 40), C(prio 3, delay 0), D(prio 3, delay 0): A and C move, while B and D wait. A limit
    // of 0 never moves any command.
    for (CommandPtrList::SafeIterator kIter = m_WaitingQueue.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        if (m_WorkingQueue.GetQuantity() >= m_uiMaxNoOfWorkingCommands)
        {
            break;
        }
        const CGUICommandPtr& pkWaiting = *kIter;
        if (pkWaiting->GetTimeUntilNextExecution() != 0)
        {
            continue;
        }
        m_WorkingQueue.AddAtEnd(pkWaiting);
        m_WaitingQueue.Remove(kIter);
    }
}

void CGUICommandHandler::Process()
{
    if (!m_kQueueSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT))
    {
        Trace().Log(
            "WARNING: ",
            "CGUICommandHandler::Process: Could not enter QueueSemaphore. Processing of command queue "
            "skipped. \n",
            "", "");
        return;
    }
    // Taken on every pass, so elapsed is always the time since the previous pass.
    const Qe_UInt uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    // Unsigned subtraction still gives the right difference when the timer wraps between two
    // passes.
    const Qe_UInt uiElapsed = uiNow - m_uiTime;
    m_uiTime = uiNow;

    if (m_WaitingQueue.IsEmpty() && m_WorkingQueue.IsEmpty())
    {
        m_kQueueSemaphore.Leave();
        return;
    }

    SortQueuesAndMoveCommands();

    // Waiting commands are counted down after the move, so one that reaches 0 here moves and runs
    // only on the next pass. Example: delay 20 and elapsed 30 give 0. Because GetIdleTime then
    // returns 0, that next pass comes without an input wait.
    for (CommandPtrList::Iterator kIter = m_WaitingQueue.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUICommand& rkCommand = **kIter;
        rkCommand.m_uiTimeUntilNextExecution = rkCommand.m_uiTimeUntilNextExecution > uiElapsed
                                                   ? rkCommand.m_uiTimeUntilNextExecution - uiElapsed
                                                   : 0;
    }

    for (CommandPtrList::SafeIterator kIter = m_WorkingQueue.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        // The local pointer keeps the command alive while it runs, even when it is removed from the
        // queue meanwhile.
        const CGUICommandPtr pkCommand = *kIter;
        // A working command whose delay was changed can still carry a delay here; it is counted
        // down and skipped, like a waiting one.
        if (pkCommand->m_uiTimeUntilNextExecution > uiElapsed)
        {
            pkCommand->m_uiTimeUntilNextExecution -= uiElapsed;
            continue;
        }
        pkCommand->m_uiTimeUntilNextExecution = 0;

        // Not held while the command runs: it may queue, remove or re-time commands.
        m_kQueueSemaphore.Leave();
        try
        {
            pkCommand->Do();
            if (pkCommand->IsFinished())
            {
                pkCommand->ExecuteAdditionalCmds();
            }
        }
        catch (...)
        {
            // A command that threw is treated as finished so that the sweep below drops it.
            // Additional commands that had not run because of the exception are not run.
            pkCommand->m_bIsFinished = true;
            Trace().Log("DEBUG: ",
                        Qe_String("CGUICommandHandler::Process: Caught an exception from command ") +
                            CommandName(*pkCommand) + "\n",
                        "", "");
        }
        if (!m_kQueueSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT))
        {
            Trace().Log(
                "WARNING: ",
                "CGUICommandHandler::Process: Could not enter QueueSemaphore. Processing of command queue "
                "aborted. \n",
                "", "");
            return;
        }
    }

    // Unfinished commands stay in the working queue with delay 0 and run again on the next pass.
    for (CommandPtrList::SafeIterator kIter = m_WorkingQueue.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->IsFinished())
        {
            m_WorkingQueue.Remove(kIter);
        }
    }
    m_kQueueSemaphore.Leave();
}

// Returns the smallest delay of any queued command, capped at cuiMaxIdleTime. A command that is
// working and unfinished keeps this at 0, so the main loop does not wait.
Qe_UInt CGUICommandHandler::GetIdleTime()
{
    if (!m_kQueueSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT))
    {
        Trace().Log(
            "WARNING: ",
            "CGUICommandHandler::GetIdleTime: Could not enter QueueSemaphore. Returning default IdleTime "
            "of 1000ms. \n",
            "", "");
        return cuiMaxIdleTime;
    }
    Qe_UInt uiIdleTime = cuiMaxIdleTime;
    for (CommandPtrList::Iterator kIter = m_WorkingQueue.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->GetTimeUntilNextExecution() < uiIdleTime)
        {
            uiIdleTime = (*kIter)->GetTimeUntilNextExecution();
        }
    }
    for (CommandPtrList::Iterator kIter = m_WaitingQueue.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->GetTimeUntilNextExecution() < uiIdleTime)
        {
            uiIdleTime = (*kIter)->GetTimeUntilNextExecution();
        }
    }
    m_kQueueSemaphore.Leave();
    return uiIdleTime;
}

void CGUICommandHandler::SetTimeUntilNextExecution(CGUICommand* pkCommand, Qe_UInt uiTimeUntilNextExecution)
{
    if (pkCommand == nullptr)
    {
        Trace().Log("WARNING: ", "CGUICommandHandler::SetTimeUntilNextExecution: Command pointer is NULL.\n",
                    "", "");
        return;
    }
    if (!m_kQueueSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT))
    {
        Trace().Log(
            "WARNING: ",
            "CGUICommandHandler::SetTimeUntilNextExecution: could not enter semaphore, Time unchanged.\n", "",
            "");
        return;
    }
    // Written directly, not through the command, so its setter's change check does not run again
    // here. The dirty flag makes the next pass move working commands back and re-sort them.
    pkCommand->m_uiTimeUntilNextExecution = uiTimeUntilNextExecution;
    m_bQueueIsDirty = true;
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::SetPriority(CGUICommand* pkCommand, Qe_UInt uiPriority)
{
    if (pkCommand == nullptr)
    {
        Trace().Log("WARNING: ", "CGUICommandHandler::SetPriority: Command pointer is NULL.\n", "", "");
        return;
    }
    if (!m_kQueueSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT))
    {
        Trace().Log(
            "WARNING: ", "CGUICommandHandler::SetPriority: could not enter semaphore, priority unchanged.\n",
            "", "");
        return;
    }
    pkCommand->m_uiPriority = uiPriority;
    m_bQueueIsDirty = true;
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::RemoveCommand(CGUICommandPtr pkCommand)
{
    if (!m_kQueueSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT))
    {
        return;
    }
    // By identity: the command pointers' == compares priorities, and commands of equal priority are
    // the rule, so it would remove every queued command.
    CommandPtrList* const apkQueues[] = {&m_WaitingQueue, &m_WorkingQueue};
    for (CommandPtrList* pkQueue : apkQueues)
    {
        for (CommandPtrList::SafeIterator kIter = pkQueue->GetBeginSafe(); kIter.IsValid(); ++kIter)
        {
            if ((*kIter).RawPtr() == pkCommand.RawPtr())
            {
                pkQueue->Remove(kIter);
            }
        }
    }
    m_kQueueSemaphore.Leave();
}

// Matches by identity, like RemoveCommand; the inner loop stops at the first match.
Qe_Bool CGUICommandHandler::IsCommandInQueue(CGUICommandPtr pkCommand)
{
    if (!m_kQueueSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT))
    {
        return false;
    }
    Qe_Bool bFound = false;
    const CommandPtrList* const apkQueues[] = {&m_WaitingQueue, &m_WorkingQueue};
    for (const CommandPtrList* pkQueue : apkQueues)
    {
        for (CommandPtrList::Iterator kIter = pkQueue->GetBegin(); kIter.IsValid() && !bFound; ++kIter)
        {
            bFound = (*kIter).RawPtr() == pkCommand.RawPtr();
        }
    }
    m_kQueueSemaphore.Leave();
    return bFound;
}

// Takes effect at the next move of waiting commands. Commands already working beyond a lowered
// limit stay until they finish.
void CGUICommandHandler::SetMaxWorkingCmds(const Qe_UInt& uiMaxNoOfWorkingCommands)
{
    m_uiMaxNoOfWorkingCommands = uiMaxNoOfWorkingCommands;
}

// Logs only the sizes of the two queues; DumpCommands lists each command.
void CGUICommandHandler::DumpQueues() const
{
    Trace().Log("DEBUG: ",
                Qe_String("CGUICommandHandler::DumpQueues:   Waiting: ") +
                    Qe_String(m_WaitingQueue.GetQuantity()) +
                    ", Working: " + Qe_String(m_WorkingQueue.GetQuantity()) + ".\n",
                "", "");
}

// One line per command in queue order, showing its address, remaining delay, priority and dynamic
// class name.
void CGUICommandHandler::DumpQueue(CommandPtrList& rkQueue)
{
    for (CommandPtrList::Iterator kIter = rkQueue.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const CGUICommand& rkCommand = **kIter;
        Trace().Log("DEBUG: ",
                    Qe_String("CGUICommandHandler::DumpCommands: Command #") +
                        Qe_String(static_cast<const void*>(&rkCommand)) +
                        " NextExec=" + Qe_String(rkCommand.GetTimeUntilNextExecution()) + " Prio=" +
                        Qe_String(rkCommand.GetPriority()) + " (" + typeid(rkCommand).name() + ")\n",
                    "", "");
    }
}

void CGUICommandHandler::DumpCommands()
{
    Trace().Log("DEBUG: ", "Waiting Queue: \n", "", "");
    DumpQueue(m_WaitingQueue);
    Trace().Log("DEBUG: ", "Working Queue: \n", "", "");
    DumpQueue(m_WorkingQueue);
}
