/*
 * Implements the command base: ordering of command pointers for the handler's queue sort, the
 * priority and delay setters (which the command handler stores), the list of additional commands
 * that are chained after a finished command, and streaming of that list. A command is queued
 * through the command handler. The handler calls Do and, once IsFinished is true,
 * ExecuteAdditionalCmds, which repeats the same pattern for each additional command, recursively.
 */
#include "core/GUICommand.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

const Qe_Char* const CGUICommand::XMLTAG_COMMANDCLASSID = "CommandClassID";
const Qe_Char* const CGUICommand::XMLTAG_ADDITIONALCMDCOUNT = "AdditionalCmdCount";
const Qe_Char* const CGUICommand::XMLTAG_REMOVE_AFTER_EXECUTION = "RemoveAfterExecution";

namespace
{
const Qe_UInt cuiClassVersion = 1;
const Qe_UInt cuiMinClassVersion = 0;
} // namespace

// Two nulls are equal, and a null never equals a set pointer; set pointers compare by priority
// alone.
Qe_Bool operator==(const CGUICommandPtr& pkLeft, const CGUICommandPtr& pkRight)
{
    if (!pkLeft || !pkRight)
    {
        return !pkLeft && !pkRight;
    }
    return pkLeft->GetPriority() == pkRight->GetPriority();
}

// Example: priorities 5 and 3 give true, 3 and 5 give false, and 4 and 4 give false. A null left
// side is never greater, and a set left side is always greater than a null right side.
Qe_Bool operator>(const CGUICommandPtr& pkLeft, const CGUICommandPtr& pkRight)
{
    if (!pkLeft)
    {
        return false;
    }
    if (!pkRight)
    {
        return true;
    }
    return pkLeft->GetPriority() > pkRight->GetPriority();
}

// With bFinished false the command stays queued and reruns until its Do calls
// SetToBeFinished(true). The first delay is counted down by the handler before the first run.
CGUICommand::CGUICommand(Qe_UInt uiPriority, Qe_UInt uiTimeUntilFirstExecution, Qe_Bool bFinished)
    : m_bIsFinished(bFinished), m_uiTimeUntilNextExecution(uiTimeUntilFirstExecution),
      m_uiPriority(uiPriority), m_kAdditionalCmds()
{
}

CGUICommand::~CGUICommand()
{
    RemoveAllAdditionalCmds();
}

// The command does not store the value itself. The handler writes it under its queue semaphore and
// marks the queues dirty, so the next pass re-sorts them. Example: a working command set from 0 to
// 500 goes back to waiting and runs again only after about 500 ms.
void CGUICommand::SetTimeUntilNextExecution(Qe_UInt uiTimeUntilNextExecution)
{
    if (uiTimeUntilNextExecution != m_uiTimeUntilNextExecution)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().SetTimeUntilNextExecution(
            this, uiTimeUntilNextExecution);
    }
}

// As with the delay, the handler stores the value and re-sorts on its next pass, so the new
// priority affects order only from then on.
void CGUICommand::SetPriority(Qe_UInt uiPriority)
{
    if (uiPriority != m_uiPriority)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().SetPriority(this, uiPriority);
    }
}

// No duplicate check: adding the same command twice makes it run twice per chain.
void CGUICommand::AddAdditionalCmd(CGUICommandPtr pkCmd, Qe_Bool bOneTime)
{
    m_kAdditionalCmds.AddAtEnd(AdditionalCmd_t(pkCmd, bOneTime));
}

void CGUICommand::RemoveAdditionalCmd(CGUICommandPtr pkCmd)
{
    // By identity: the command pointers' == compares priorities, and commands of equal priority are
    // the rule, so it would remove every other additional command as well.
    for (AdditionalCmdList::SafeIterator kIter = m_kAdditionalCmds.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_pkCmd.RawPtr() == pkCmd.RawPtr())
        {
            m_kAdditionalCmds.Remove(kIter);
        }
    }
}

void CGUICommand::RemoveAllAdditionalCmds()
{
    m_kAdditionalCmds.RemoveAll();
}

// The index counts entries from the front in insertion order.
CGUICommandPtr CGUICommand::GetAdditionalCmd(const Qe_UInt& uiIndex) const
{
    if (uiIndex >= m_kAdditionalCmds.GetQuantity())
    {
        return CGUICommandPtr();
    }
    return (*m_kAdditionalCmds.GetAt(uiIndex)).m_pkCmd;
}

void CGUICommand::ExecuteAdditionalCmds()
{
    for (AdditionalCmdList::SafeIterator kIter = m_kAdditionalCmds.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        // Copies: the command may remove its entry (or all of them) while it runs, and the local
        // pointer keeps it alive until it is done.
        const CGUICommandPtr pkCmd = (*kIter).m_pkCmd;
        const Qe_Bool bExecOneTime = (*kIter).m_bExecOneTime;
        if (pkCmd)
        {
            pkCmd->Do();
            if (pkCmd->IsFinished())
            {
                pkCmd->ExecuteAdditionalCmds();
            }
            else
            {
                // An unfinished additional command is queued like any other. Its own additional
                // commands run later, when the handler sees it finished.
                CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCmd);
            }
        }
        // The command that just ran may have removed this entry, so removal needs a still-valid
        // iterator. An entry that is not one-time stays and runs again at every later chain.
        if (bExecOneTime && kIter.IsValid())
        {
            m_kAdditionalCmds.Remove(kIter);
        }
    }
}

void CGUICommand::ReadFromStream()
{
    // The header is read first so that a stream of an unsupported version is rejected before any
    // field is read.
    ReadStreamingHeader(cuiClassVersion, cuiMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // A count of zero or less reads no entries.
    for (Qe_Int iCount = rkReader.ReadInt(XMLTAG_ADDITIONALCMDCOUNT); iCount > 0; --iCount)
    {
        const Qe_Bool bOneTime = rkReader.ReadBool(XMLTAG_REMOVE_AFTER_EXECUTION);
        const CGUICommandPtr pkCmd =
            CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
        if (pkCmd)
        {
            AddAdditionalCmd(pkCmd, bOneTime);
        }
    }
}

void CGUICommand::WriteToStream(Qe_Bool)
{
    // Writes no class ID here; the concrete command frames this data with its own.
    WriteStreamingHeader(false, XMLTAG_COMMANDCLASSID, 0, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Written as a signed int to match the ReadInt in ReadFromStream.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_kAdditionalCmds.GetQuantity()), XMLTAG_ADDITIONALCMDCOUNT);
    for (AdditionalCmdList::Iterator kIter = m_kAdditionalCmds.GetBegin(); kIter.IsValid(); ++kIter)
    {
        rkWriter.WriteBool((*kIter).m_bExecOneTime, XMLTAG_REMOVE_AFTER_EXECUTION);
        rkWriter.WriteCommandToFile((*kIter).m_pkCmd);
    }
    WriteStreamingFooter(false);
}
