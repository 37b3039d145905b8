/*
 * Tests the command handler singleton that runs queued commands from the root's main loop. Execute
 * queues a command, and each Process pass counts the delays down by the time since the previous
 * pass, runs the due commands in priority order and then queue order, at most 100 per pass, and
 * releases the finished ones. A probe command appends its name to a log and runs an optional
 * action, so cases read the run order from TakeRuns. The fixture drives time with a test clock and
 * starts each case without a handler or timer. The later groups cover Execute from other threads
 * and the streaming of the command base.
 */
#include "tests/core/FakeInputMedia.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUI.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Reaches the main-loop entry points of the handler, as the root's main loop does.
class CGUICommandHandlerAccess
{
public:
    // Calls the handler's Process and DeInit directly, so a case can drive single passes without
    // running a main loop.
    static void Process(CGUICommandHandler& rkHandler) { rkHandler.Process(); }
    static void DeInit(CGUICommandHandler& rkHandler) { rkHandler.DeInit(); }
};

namespace
{

// Sets the root's running flag without a root.
class CRunningFlag : public CGUI
{
public:
    // Execute asks the input media to stop idling only while this flag is set, as
    // NoWakeUpWhileTheLoopIsNotRunning shows.
    static void Set(bool bRunning) { ms_bRunning = bRunning; }
};

// A command that records its runs in a shared log and then does what the test gives it.
class CProbeCommand : public CGUICommand
{
public:
    // By default a probe is finished after its first run and is then dropped from the queues.
    // Passing false keeps it running every pass until it finishes itself.
    CProbeCommand(std::vector<std::string>& rkLog, const std::string& kName, Qe_UInt uiPriority = 0,
                  Qe_UInt uiDelay = 0, Qe_Bool bFinished = true)
        : CGUICommand(uiPriority, uiDelay, bFinished), m_rkLog(rkLog), m_kName(kName)
    {
        // ms_iAlive counts the live probes, so cases can see when the handler lets go of the
        // commands it held.
        ++ms_iAlive;
    }
    ~CProbeCommand() override { --ms_iAlive; }

    void Do() override
    {
        m_rkLog.push_back(m_kName);
        if (m_fnAction)
        {
            m_fnAction(*this);
        }
    }

    using CGUICommand::SetToBeFinished;

    std::function<void(CProbeCommand&)> m_fnAction;
    // Atomic because the thread cases construct probes on several threads at once.
    static inline std::atomic<int> ms_iAlive{0};

private:
    // A reference to a log owned elsewhere, so the log has to outlive every probe that writes to
    // it.
    std::vector<std::string>& m_rkLog;
    std::string m_kName;
};

class CGUICommandHandlerTest : public ::testing::Test
{
protected:
    CGUICommandHandlerTest()
    {
        // The count is static and outlives each case, so it is reset before any probe is made.
        CProbeCommand::ms_iAlive = 0;
        // Fresh services that take their time from the test's clock.
        CGUICommandHandler::DeleteInstance();
        CGUITimer::DeleteInstance();
        CRunningFlag::Set(false);
    }

    // The thread cases install an input media in the registry, so it is removed here along with
    // the handler and timer.
    ~CGUICommandHandlerTest() override
    {
        CRunningFlag::Set(false);
        CGUICommandHandler::DeleteInstance();
        CGUITimer::DeleteInstance();
        if (CGUIComponentManager::GetInstance().HasInputMedia())
        {
            CGUIComponentManager::GetInstance().DeleteInputMedia();
        }
    }

    // The registry creates the handler on first use, after the fixture's clock exists.
    CGUICommandHandler& Handler() { return CGUIComponentManager::GetInstance().GetCommandHandler(); }
    void Process() { CGUICommandHandlerAccess::Process(Handler()); }

    CGUICommandPtr Probe(const std::string& kName, Qe_UInt uiPriority = 0, Qe_UInt uiDelay = 0,
                         Qe_Bool bFinished = true)
    {
        return CGUICommandPtr(new CProbeCommand(m_kRuns, kName, uiPriority, uiDelay, bFinished));
    }
    // The static_cast is valid only for pointers made by Probe or by another CProbeCommand.
    static CProbeCommand& AsProbe(const CGUICommandPtr& pkCommand)
    {
        return static_cast<CProbeCommand&>(*pkCommand);
    }

    // The runs since the last call.
    std::vector<std::string> TakeRuns()
    {
        // Swapping empties the log, so the next TakeRuns returns only the later runs.
        std::vector<std::string> kRuns;
        kRuns.swap(m_kRuns);
        return kRuns;
    }

    typedef std::vector<std::string> Runs;

    CTestClock m_kClock{10000};
    CTraceRecorder m_kTrace;
    std::vector<std::string> m_kRuns;
};

TEST_F(CGUICommandHandlerTest, NullCommandIsRefusedWithOneWarning)
{
    EXPECT_FALSE(Handler().Execute(CGUICommandPtr()));
    EXPECT_EQ(m_kTrace.Lines(), Runs{"WARNING: CGUICommandHandler::Execute: Command pointer is NULL.\n"});
    // With nothing queued, the idle time is 1000.
    EXPECT_EQ(Handler().GetIdleTime(), 1000u);
}

TEST_F(CGUICommandHandlerTest, DueCommandRunsInTheNextPassAndIsReleased)
{
    {
        // The inner scope drops the test's pointer, leaving the queue as the only holder, which is
        // why one probe is still alive before the pass and none after it.
        CGUICommandPtr pkCommand = Probe("a");
        EXPECT_TRUE(Handler().Execute(pkCommand));
        EXPECT_TRUE(Handler().IsCommandInQueue(pkCommand));
        EXPECT_EQ(Handler().GetIdleTime(), 0u);
    }
    EXPECT_EQ(CProbeCommand::ms_iAlive.load(), 1); // the queue holds it
    Process();
    EXPECT_EQ(TakeRuns(), Runs{"a"});
    EXPECT_EQ(CProbeCommand::ms_iAlive.load(), 0);
    Process();
    EXPECT_TRUE(TakeRuns().empty());
    EXPECT_EQ(Handler().GetIdleTime(), 1000u);
}

TEST_F(CGUICommandHandlerTest, CommandsRunByPriorityThenInQueueOrder)
{
    struct Case
    {
        std::vector<std::pair<std::string, Qe_UInt>> kQueued;
        Runs kExpected;
    };
    // Lower priority numbers run first, and equal ones keep the order of Execute. 0xFFFFFFFF still
    // sorts after 0.
    const Case akCases[] = {
        {{{"p2", 2}, {"p0", 0}, {"p1", 1}}, {"p0", "p1", "p2"}},
        {{{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}}, {"a", "b", "c", "d"}},
        {{{"x1", 1}, {"a0", 0}, {"y1", 1}, {"b0", 0}, {"z1", 1}}, {"a0", "b0", "x1", "y1", "z1"}},
        {{{"big", 0xFFFFFFFFu}, {"small", 0}}, {"small", "big"}},
    };
    for (const Case& rkCase : akCases)
    {
        for (const auto& rkQueued : rkCase.kQueued)
        {
            Handler().Execute(Probe(rkQueued.first, rkQueued.second));
        }
        Process();
        EXPECT_EQ(TakeRuns(), rkCase.kExpected);
    }
}

TEST_F(CGUICommandHandlerTest, DelayIsCountedDownByTheTimeBetweenPasses)
{
    Handler().Execute(Probe("late", 0, 100));
    Process(); // 0 ms since the handler was made
    EXPECT_TRUE(TakeRuns().empty());
    // The first pass sees 0 ms elapsed, so the whole delay of 100 remains as the idle time.
    EXPECT_EQ(Handler().GetIdleTime(), 100u);

    m_kClock.AdvanceMs(60);
    Process();
    EXPECT_TRUE(TakeRuns().empty());
    // 60 ms later, 100 - 60 = 40 ms remain.
    EXPECT_EQ(Handler().GetIdleTime(), 40u);

    // The delay runs out during this pass's countdown, after the due commands were chosen: it runs in
    // the following pass, which need not wait.
    m_kClock.AdvanceMs(50);
    Process();
    EXPECT_TRUE(TakeRuns().empty());
    EXPECT_EQ(Handler().GetIdleTime(), 0u);
    Process();
    EXPECT_EQ(TakeRuns(), Runs{"late"});
}

TEST_F(CGUICommandHandlerTest, FirstCountdownIncludesTimeBeforeTheCommandWasQueued)
{
    // The first pass sets the reference time. The 80 ms that pass before the command is queued
    // still count against its delay, so 100 - 80 = 20 remain.
    Process();
    m_kClock.AdvanceMs(80);
    Handler().Execute(Probe("late", 0, 100));
    Process();
    EXPECT_EQ(Handler().GetIdleTime(), 20u);
}

TEST_F(CGUICommandHandlerTest, DelayedCommandDoesNotHoldBackLaterDueOnes)
{
    Handler().Execute(Probe("delayed", 0, 500));
    // Priority 1 is higher than the delayed command's 0, yet it runs first, because only due
    // commands compete.
    Handler().Execute(Probe("now", 1));
    Process();
    EXPECT_EQ(TakeRuns(), Runs{"now"});
    m_kClock.AdvanceMs(500);
    Process();
    Process();
    EXPECT_EQ(TakeRuns(), Runs{"delayed"});
}

TEST_F(CGUICommandHandlerTest, AtMostOneHundredCommandsRunPerPass)
{
    for (int i = 0; i < 150; ++i)
    {
        Handler().Execute(Probe("c" + std::to_string(i)));
    }
    Process();
    Runs kFirst = TakeRuns();
    ASSERT_EQ(kFirst.size(), 100u);
    EXPECT_EQ(kFirst.front(), "c0");
    EXPECT_EQ(kFirst.back(), "c99");
    // 50 due commands remain, so the next pass need not wait.
    EXPECT_EQ(Handler().GetIdleTime(), 0u);

    Process();
    Runs kSecond = TakeRuns();
    ASSERT_EQ(kSecond.size(), 50u);
    EXPECT_EQ(kSecond.front(), "c100");
    EXPECT_EQ(kSecond.back(), "c149");
    EXPECT_EQ(CProbeCommand::ms_iAlive.load(), 0);
}

TEST_F(CGUICommandHandlerTest, ThrowingCommandIsLoggedFinishedAndRemovedWhileOthersRun)
{
    // The probe is unfinished, so only the handler can mark it finished after its Do throws.
    CGUICommandPtr pkThrowing = Probe("throws", 0, 0, false);
    AsProbe(pkThrowing).m_fnAction = [](CProbeCommand&) { throw 42; };
    CGUICommandPtr pkAdditional = Probe("additional");
    pkThrowing->AddAdditionalCmd(pkAdditional, false);
    Handler().Execute(pkThrowing);
    Handler().Execute(Probe("after"));

    Process();
    // The additional command of a command whose Do threw does not run.
    EXPECT_EQ(TakeRuns(), (Runs{"throws", "after"}));
    EXPECT_TRUE(pkThrowing->IsFinished());
    EXPECT_FALSE(Handler().IsCommandInQueue(pkThrowing));
    ASSERT_EQ(m_kTrace.Count("Caught an exception"), 1u);
    const std::string kLine = m_kTrace.Lines().back();
    EXPECT_EQ(kLine.rfind("DEBUG: CGUICommandHandler::Process: Caught an exception from command #", 0), 0u)
        << kLine;
    EXPECT_NE(kLine.find("CProbeCommand"), std::string::npos) << kLine;
    EXPECT_EQ(kLine.back(), '\n');

    Process();
    EXPECT_TRUE(TakeRuns().empty());
}

TEST_F(CGUICommandHandlerTest, ExceptionFromAnAdditionalCommandStopsTheRestOfTheChain)
{
    CGUICommandPtr pkParent = Probe("parent");
    CGUICommandPtr pkThrowing = Probe("throws");
    AsProbe(pkThrowing).m_fnAction = [](CProbeCommand&) { throw std::runtime_error("x"); };
    // The one-time additional commands run in order until the first one throws, and the rest of
    // the chain is skipped.
    pkParent->AddAdditionalCmd(pkThrowing, true);
    pkParent->AddAdditionalCmd(Probe("skipped"), true);
    Handler().Execute(pkParent);
    Process();
    EXPECT_EQ(TakeRuns(), (Runs{"parent", "throws"}));
    EXPECT_EQ(m_kTrace.Count("Caught an exception"), 1u);
    // The throwing one-time entry was not completed, so it stays, like the one after it.
    EXPECT_EQ(pkParent->GetNumberOfAdditionalCmds(), 2u);
    EXPECT_FALSE(Handler().IsCommandInQueue(pkParent));
}

TEST_F(CGUICommandHandlerTest, UnfinishedCommandRunsEveryPassUntilItFinishes)
{
    CGUICommandPtr pkCommand = Probe("poll", 0, 0, false);
    int iRuns = 0;
    AsProbe(pkCommand).m_fnAction = [&iRuns](CProbeCommand& rkSelf)
    {
        if (++iRuns == 3)
        {
            rkSelf.SetToBeFinished(true);
        }
    };
    Handler().Execute(pkCommand);
    for (int i = 0; i < 2; ++i)
    {
        Process();
        // An unfinished command is due again at once, so the idle time stays at 0 while it is
        // queued.
        EXPECT_EQ(Handler().GetIdleTime(), 0u) << "pass " << i;
        EXPECT_TRUE(Handler().IsCommandInQueue(pkCommand));
    }
    Process();
    EXPECT_FALSE(Handler().IsCommandInQueue(pkCommand));
    EXPECT_EQ(iRuns, 3);
    EXPECT_EQ(Handler().GetIdleTime(), 1000u);
}

TEST_F(CGUICommandHandlerTest, UnfinishedCommandThatSetsADelayWaitsAgain)
{
    CGUICommandPtr pkCommand = Probe("tick", 0, 0, false);
    // Each run sets a new delay of 30 ms, which the handler counts down like a first delay.
    AsProbe(pkCommand).m_fnAction = [](CProbeCommand& rkSelf) { rkSelf.SetTimeUntilNextExecution(30); };
    Handler().Execute(pkCommand);
    Process();
    EXPECT_EQ(TakeRuns(), Runs{"tick"});
    EXPECT_EQ(Handler().GetIdleTime(), 30u);

    m_kClock.AdvanceMs(10);
    Process(); // re-sorted into the waiting queue, 20 ms left
    EXPECT_TRUE(TakeRuns().empty());
    EXPECT_EQ(Handler().GetIdleTime(), 20u);

    m_kClock.AdvanceMs(20);
    Process();
    Process();
    EXPECT_EQ(TakeRuns(), Runs{"tick"});
}

TEST_F(CGUICommandHandlerTest, PriorityChangeReordersQueuedCommands)
{
    CGUICommandPtr pkA = Probe("a", 0, 10);
    CGUICommandPtr pkB = Probe("b", 0, 10);
    Handler().Execute(pkA);
    Handler().Execute(pkB);
    // Raising a's priority number re-sorts the queued command, so b, now the lower number, runs
    // first.
    pkA->SetPriority(5);
    EXPECT_EQ(pkA->GetPriority(), 5u);
    m_kClock.AdvanceMs(10);
    Process();
    Process();
    EXPECT_EQ(TakeRuns(), (Runs{"b", "a"}));
}

TEST_F(CGUICommandHandlerTest, AdditionalCommandsRunRightAfterTheirParent)
{
    CGUICommandPtr pkParent = Probe("parent");
    CGUICommandPtr pkChild = Probe("child");
    pkChild->AddAdditionalCmd(Probe("grandchild"), false);
    pkParent->AddAdditionalCmd(pkChild, false);
    CGUICommandPtr pkUnfinished = Probe("unfinished", 0, 0, false);
    int iUnfinishedRuns = 0;
    AsProbe(pkUnfinished).m_fnAction = [&iUnfinishedRuns](CProbeCommand& rkSelf)
    {
        if (++iUnfinishedRuns == 2)
        {
            rkSelf.SetToBeFinished(true);
        }
    };
    // True marks a one-time entry that is dropped after it has run, while false entries stay with
    // the parent.
    pkParent->AddAdditionalCmd(pkUnfinished, true);
    pkParent->AddAdditionalCmd(Probe("once"), true);

    Handler().Execute(pkParent);
    Handler().Execute(Probe("next"));
    Process();
    // Finished additional commands run at once, depth first; the unfinished one is queued.
    EXPECT_EQ(TakeRuns(), (Runs{"parent", "child", "grandchild", "unfinished", "once", "next"}));
    ASSERT_EQ(pkParent->GetNumberOfAdditionalCmds(), 1u); // the one-time entries are gone
    EXPECT_EQ(pkParent->GetAdditionalCmd(0).RawPtr(), pkChild.RawPtr());
    // An index past the last entry gives a null pointer.
    EXPECT_FALSE(pkParent->GetAdditionalCmd(1));

    Process();
    EXPECT_EQ(TakeRuns(), Runs{"unfinished"});
    EXPECT_FALSE(Handler().IsCommandInQueue(pkUnfinished));

    // The lasting entry runs again the next time its parent finishes.
    Handler().Execute(pkParent);
    Process();
    EXPECT_EQ(TakeRuns(), (Runs{"parent", "child", "grandchild"}));
}

TEST_F(CGUICommandHandlerTest, RemovingAndFindingCommandsUseIdentityNotPriority)
{
    CGUICommandPtr pkA = Probe("a");
    CGUICommandPtr pkB = Probe("b");
    CGUICommandPtr pkNeverQueued = Probe("never");
    Handler().Execute(pkA);
    Handler().Execute(pkB);
    // The same command is queued twice.
    Handler().Execute(pkA);

    EXPECT_FALSE(Handler().IsCommandInQueue(pkNeverQueued));
    Handler().RemoveCommand(pkNeverQueued);
    EXPECT_TRUE(Handler().IsCommandInQueue(pkB));

    // RemoveCommand drops every queued entry of that command, so a runs neither time. Removing a
    // command that was never queued changes nothing.
    Handler().RemoveCommand(pkA);
    EXPECT_FALSE(Handler().IsCommandInQueue(pkA));
    EXPECT_TRUE(Handler().IsCommandInQueue(pkB));
    Process();
    EXPECT_EQ(TakeRuns(), Runs{"b"});
}

TEST_F(CGUICommandHandlerTest, CommandMayRemoveAQueuedCommandWhileThePassRuns)
{
    CGUICommandPtr pkVictim = Probe("victim");
    CGUICommandPtr pkRemover = Probe("remover");
    // The remover runs before the victim in the same pass, so the victim is taken out before its
    // turn and does not run.
    AsProbe(pkRemover).m_fnAction = [this, pkVictim](CProbeCommand&) { Handler().RemoveCommand(pkVictim); };
    CGUICommandPtr pkSelfRemover = Probe("self", 0, 0, false);
    AsProbe(pkSelfRemover).m_fnAction = [this](CProbeCommand& rkSelf)
    { Handler().RemoveCommand(CGUICommandPtr(&rkSelf)); };
    Handler().Execute(pkSelfRemover);
    Handler().Execute(pkRemover);
    Handler().Execute(pkVictim);
    Handler().Execute(Probe("last"));
    Process();
    EXPECT_EQ(TakeRuns(), (Runs{"self", "remover", "last"}));
    EXPECT_FALSE(Handler().IsCommandInQueue(pkSelfRemover));
}

TEST_F(CGUICommandHandlerTest, CommandsQueuedByACommandWaitForTheNextPass)
{
    CGUICommandPtr pkFirst = Probe("first");
    // A command queued during a pass waits for the next pass, even when it is due at once.
    AsProbe(pkFirst).m_fnAction = [this](CProbeCommand&) { Handler().Execute(Probe("queued")); };
    Handler().Execute(pkFirst);
    Process();
    EXPECT_EQ(TakeRuns(), Runs{"first"});
    Process();
    EXPECT_EQ(TakeRuns(), Runs{"queued"});
}

TEST_F(CGUICommandHandlerTest, RemoveAdditionalCmdRemovesOnlyThatCommand)
{
    CGUICommandPtr pkParent = Probe("parent");
    CGUICommandPtr pkA = Probe("a");
    CGUICommandPtr pkB = Probe("b");
    pkParent->AddAdditionalCmd(pkA, false);
    pkParent->AddAdditionalCmd(pkB, false);
    // The same command is added as a lasting and as a one-time entry, and RemoveAdditionalCmd
    // drops both.
    pkParent->AddAdditionalCmd(pkA, true);
    pkParent->RemoveAdditionalCmd(pkA);
    ASSERT_EQ(pkParent->GetNumberOfAdditionalCmds(), 1u);
    EXPECT_EQ(pkParent->GetAdditionalCmd(0).RawPtr(), pkB.RawPtr());
    pkParent->RemoveAllAdditionalCmds();
    EXPECT_EQ(pkParent->GetNumberOfAdditionalCmds(), 0u);
}

TEST_F(CGUICommandHandlerTest, DeInitEmptiesBothQueuesAndReleasesTheCommands)
{
    Handler().Execute(Probe("waiting", 0, 100));
    Handler().Execute(Probe("working", 0, 0, false));
    Process();
    // The delayed probe is waiting and the unfinished one is still working, so both are alive
    // until DeInit empties the two queues.
    EXPECT_EQ(CProbeCommand::ms_iAlive.load(), 2);
    CGUICommandHandlerAccess::DeInit(Handler());
    EXPECT_EQ(CProbeCommand::ms_iAlive.load(), 0);
    EXPECT_EQ(Handler().GetIdleTime(), 1000u);
    TakeRuns();
    Process();
    EXPECT_TRUE(TakeRuns().empty());
}

TEST_F(CGUICommandHandlerTest, OrderOfCommandPointers)
{
    CGUICommandPtr pkNull;
    CGUICommandPtr pkLow = Probe("low", 1);
    CGUICommandPtr pkLowToo = Probe("lowtoo", 1);
    CGUICommandPtr pkHigh = Probe("high", 7);
    EXPECT_TRUE(pkNull == CGUICommandPtr());
    EXPECT_FALSE(pkNull == pkLow);
    EXPECT_FALSE(pkLow == pkNull);
    // The comparisons go by priority, not identity, so two distinct commands of priority 1 are
    // equal. A null pointer is below every command and equal only to null.
    EXPECT_TRUE(pkLow == pkLowToo);
    EXPECT_FALSE(pkLow == pkHigh);
    EXPECT_TRUE(pkHigh > pkLow);
    EXPECT_FALSE(pkLow > pkHigh);
    EXPECT_FALSE(pkLow > pkLowToo);
    EXPECT_TRUE(pkLow > pkNull);
    EXPECT_FALSE(pkNull > pkLow);
    EXPECT_FALSE(pkNull > pkNull);
}

TEST_F(CGUICommandHandlerTest, SameDelayOrPriorityChangesNothing)
{
    CGUICommandHandler::DeleteInstance();
    CGUICommandPtr pkCommand = Probe("a", 3, 40);
    // These set the values the command already has.
    pkCommand->SetTimeUntilNextExecution(40);
    pkCommand->SetPriority(3);
    // Only a change goes through the handler (which the registry would make).
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasCommandHandler());
    pkCommand->SetTimeUntilNextExecution(41);
    EXPECT_TRUE(CGUIComponentManager::GetInstance().HasCommandHandler());
    EXPECT_EQ(pkCommand->GetTimeUntilNextExecution(), 41u);
}

TEST_F(CGUICommandHandlerTest, DumpLines)
{
    Handler().Execute(Probe("a", 4, 9));
    Handler().DumpQueues();
    EXPECT_EQ(m_kTrace.Lines(), Runs{"DEBUG: CGUICommandHandler::DumpQueues:   Waiting: 1, Working: 0.\n"});
    m_kTrace.Clear();
    Handler().DumpCommands();
    const Runs kLines = m_kTrace.Lines();
    ASSERT_EQ(kLines.size(), 3u);
    EXPECT_EQ(kLines[0], "DEBUG: Waiting Queue: \n");
    EXPECT_EQ(kLines[1].rfind("DEBUG: CGUICommandHandler::DumpCommands: Command #", 0), 0u);
    // The line shows the remaining delay and the priority given to Probe("a", 4, 9).
    EXPECT_NE(kLines[1].find(" NextExec=9 Prio=4 ("), std::string::npos) << kLines[1];
    EXPECT_EQ(kLines[2], "DEBUG: Working Queue: \n");
}

// ---------------------------------------------------------------------------------------------------------
// Other threads
// ---------------------------------------------------------------------------------------------------------

TEST_F(CGUICommandHandlerTest, CommandFromAnotherThreadWakesTheIdleLoop)
{
    CFakeInputMedia* pkInput = new CFakeInputMedia();
    // A blocking GetEvent waits until an event arrives, its timeout runs out, or it is woken.
    pkInput->SetBlocking(true);
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    Handler(); // made on this thread, as the main loop does
    CRunningFlag::Set(true);

    CGUICommandPtr pkCommand = Probe("from thread");
    // Execute on another thread while the loop runs wakes the blocked GetEvent, which returns no
    // event. The command itself still runs on the main thread in the next pass.
    std::thread kOther([this, pkCommand] { EXPECT_TRUE(Handler().Execute(pkCommand)); });
    // Bounded: a lost wake-up fails the test after 10 s instead of hanging it.
    CGUIEvent* pkEvent = pkInput->GetEvent(10000);
    kOther.join();
    EXPECT_EQ(pkEvent, nullptr);
    EXPECT_EQ(pkInput->WakeUps(), 1u);
    Process();
    EXPECT_EQ(TakeRuns(), Runs{"from thread"});
}

TEST_F(CGUICommandHandlerTest, NoWakeUpWhileTheLoopIsNotRunning)
{
    CFakeInputMedia* pkInput = new CFakeInputMedia();
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    Handler().Execute(Probe("a"));
    // Before the running flag is set, Execute does not ask the input media to stop idling.
    EXPECT_EQ(pkInput->StopIdleCalls(), 0u);
    CRunningFlag::Set(true);
    Handler().Execute(Probe("b"));
    EXPECT_EQ(pkInput->StopIdleCalls(), 1u);
}

TEST_F(CGUICommandHandlerTest, ManyThreadsQueueWhileTheMainThreadProcesses)
{
    CGUIComponentManager::GetInstance().SetInputMedia(new CFakeInputMedia());
    Handler();
    CRunningFlag::Set(true);
    const int ciThreads = 4;
    // Four threads queue 50 commands each, 200 in all, with priorities 0 to 2, while this thread
    // keeps processing.
    const int ciPerThread = 50;
    std::atomic<int> iRuns{0};
    std::vector<std::thread> kThreads;
    for (int t = 0; t < ciThreads; ++t)
    {
        kThreads.emplace_back(
            [this, &iRuns, t]
            {
                for (int i = 0; i < ciPerThread; ++i)
                {
                    CGUICommandPtr pkCommand(new CProbeCommand(m_kRuns, "x", static_cast<Qe_UInt>(i % 3)));
                    AsProbe(pkCommand).m_fnAction = [&iRuns](CProbeCommand&) { ++iRuns; };
                    Handler().Execute(pkCommand);
                }
                (void)t;
            });
    }
    // Bounded: every pass runs at most 100 commands, so this many passes are always enough.
    for (int iPass = 0; iPass < 1000 && iRuns.load() < ciThreads * ciPerThread; ++iPass)
    {
        Process();
        if (iPass % 10 == 0)
        {
            std::this_thread::yield();
        }
    }
    for (std::thread& rkThread : kThreads)
    {
        rkThread.join();
    }
    // These extra passes run whatever the threads queued after the loop's last pass.
    for (int i = 0; i < 3; ++i)
    {
        Process();
    }
    EXPECT_EQ(iRuns.load(), ciThreads * ciPerThread);
    EXPECT_EQ(CProbeCommand::ms_iAlive.load(), 0);
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

class CFramedProbe : public CProbeCommand
{
public:
    CFramedProbe(std::vector<std::string>& rkLog, const std::string& kName) : CProbeCommand(rkLog, kName)
    {
        // The tag names the frame that WriteStreamingHeader opens and WriteStreamingFooter closes.
        SetXMLTag("ProbeCommand");
    }
    void WriteToStream(Qe_Bool bWriteClassID) override
    {
        // The tag and the class ID 77 are written only when bWriteClassID is set, and the version
        // 3 is written either way, as the second script shows. The base then writes its own
        // version 1 and the additional commands.
        WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, 77, 3);
        CGUICommand::WriteToStream(false);
        WriteStreamingFooter(bWriteClassID);
    }
};

TEST_F(CGUICommandHandlerTest, BaseWritesVersionAndAdditionalCommands)
{
    CScriptedStreamWriter kWriter;
    CGUICommandPtr pkParent(new CFramedProbe(m_kRuns, "parent"));
    pkParent->WriteToStream(true);
    EXPECT_EQ(kWriter.GetScript(),
              (Script_t{ScriptItem::Comment("ProbeCommand"), ScriptItem::Int("CommandClassID", 77),
                        ScriptItem::Int("ClassVersion", 3), ScriptItem::Int("ClassVersion", 1),
                        ScriptItem::Int("AdditionalCmdCount", 0), ScriptItem::Comment("/ProbeCommand")}));

    kWriter.Clear();
    // Each additional entry is written as its RemoveAfterExecution flag followed by the command in
    // its own frame with its class ID. The null entry becomes a GUICommand frame with class ID 0.
    pkParent->AddAdditionalCmd(CGUICommandPtr(new CFramedProbe(m_kRuns, "child")), true);
    pkParent->AddAdditionalCmd(CGUICommandPtr(), false);
    pkParent->WriteToStream(false);
    EXPECT_EQ(
        kWriter.GetScript(),
        (Script_t{ScriptItem::Int("ClassVersion", 3), ScriptItem::Int("ClassVersion", 1),
                  ScriptItem::Int("AdditionalCmdCount", 2), ScriptItem::Bool("RemoveAfterExecution", true),
                  ScriptItem::Comment("ProbeCommand"), ScriptItem::Int("CommandClassID", 77),
                  ScriptItem::Int("ClassVersion", 3), ScriptItem::Int("ClassVersion", 1),
                  ScriptItem::Int("AdditionalCmdCount", 0), ScriptItem::Comment("/ProbeCommand"),
                  ScriptItem::Bool("RemoveAfterExecution", false), ScriptItem::Comment("GUICommand"),
                  ScriptItem::Int("CommandClassID", 0), ScriptItem::Comment("/GUICommand")}));
}

TEST_F(CGUICommandHandlerTest, BaseReadsAdditionalCommandsAsCounted)
{
    struct Case
    {
        const char* pcName;
        Script_t kScript;
    };
    // A negative count reads as none, version 0 is accepted, and entries with class ID 0 are
    // consumed but not added.
    const Case akCases[] = {
        {"none", {ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("AdditionalCmdCount", 0)}},
        {"negative", {ScriptItem::Int("ClassVersion", 0), ScriptItem::Int("AdditionalCmdCount", -3)}},
        {"two missing commands",
         {ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("AdditionalCmdCount", 2),
          ScriptItem::Bool("RemoveAfterExecution", true), ScriptItem::Comment("GUICommand"),
          ScriptItem::Int("CommandClassID", 0), ScriptItem::Comment("/GUICommand"),
          ScriptItem::Bool("RemoveAfterExecution", false), ScriptItem::Comment("GUICommand"),
          ScriptItem::Int("CommandClassID", 0), ScriptItem::Comment("/GUICommand")}},
    };
    for (const Case& rkCase : akCases)
    {
        CScriptedStreamReader kReader(rkCase.kScript);
        CGUICommandPtr pkCommand = Probe("read");
        pkCommand->ReadFromStream();
        // The reader is used up exactly, so every counted entry was read even though none was
        // kept.
        EXPECT_TRUE(kReader.AtEnd()) << rkCase.pcName;
        // Missing commands are left out.
        EXPECT_EQ(pkCommand->GetNumberOfAdditionalCmds(), 0u) << rkCase.pcName;
    }
}

TEST_F(CGUICommandHandlerTest, BaseRefusesANewerVersion)
{
    // Version 2 is newer than the base's version 1, so reading throws CGUIStreamingException.
    CScriptedStreamReader kReader(Script_t{ScriptItem::Int("ClassVersion", 2)});
    CGUICommandPtr pkCommand = Probe("read");
    EXPECT_THROW(pkCommand->ReadFromStream(), CGUIStreamingException);
}

} // namespace
