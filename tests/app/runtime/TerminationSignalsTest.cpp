#include "tests/core/DeathTestStyle.h"
#include "tests/core/FakeInputMedia.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"

#include "core/GUIComponentManager.h"
#include "app/runtime/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace
{
using NSkylet::CTerminationSignals;

// Each case runs in a child process of its own (the signal state lasts as long as the process);
// an alarm bounds it, so a loop that a signal fails to end fails the case instead of hanging. The
// test program itself never installs the watcher, so a child forked from it starts with no
// signal state either (where the program cannot be started anew, see DeathTestStyle.h); the child
// checks that before it begins. As death tests, the cases run before the other tests of the
// program, while it has no other threads to fork.
class CTerminationSignalsDeathTest : public ::testing::Test
{
protected:
    CTerminationSignalsDeathTest() { GTEST_FLAG_SET(death_test_style, deathtest::Style()); }
};

// Ends the child unless it starts with no termination signal noted.
void RequireAFreshSignalState()
{
    if (CTerminationSignals::IsRequested())
    {
        _exit(5);
    }
}

// The loop waits for input; the first wait sends the signal to the process. The watcher queues a
// quit command and wakes the wait, and the loop ends after that pass.
void RunLoopEndedBy(int iSignal)
{
    alarm(20);
    RequireAFreshSignalState();
    if (!CTerminationSignals::Install())
    {
        _exit(3);
    }
    CRecordingGfxWrap kGfx;
    CFakeInputMedia* pkInput = new CFakeInputMedia();
    pkInput->SetBlocking(true);
    bool bSent = false;
    pkInput->SetOnWait(
        [&bSent, iSignal](Qe_UInt)
        {
            if (!bSent)
            {
                bSent = true;
                kill(getpid(), iSignal);
            }
        });
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    {
        CTestRoot kRoot(100.0f, 100.0f);
        CTerminationSignals::RunMainLoop(kRoot);
    }
    const bool bRequested = CTerminationSignals::IsRequested();
    CTerminationSignals::Uninstall();
    _exit(bSent && bRequested ? 0 : 4);
}

TEST_F(CTerminationSignalsDeathTest, SigtermEndsARunningLoopLikeAQuitCommand)
{
    EXPECT_EXIT(RunLoopEndedBy(SIGTERM), ::testing::ExitedWithCode(0), "");
}

TEST_F(CTerminationSignalsDeathTest, SigintEndsARunningLoopLikeAQuitCommand)
{
    EXPECT_EXIT(RunLoopEndedBy(SIGINT), ::testing::ExitedWithCode(0), "");
}

// A signal before the loop: the loop does not start at all.
void SignalBeforeTheLoop()
{
    alarm(20);
    RequireAFreshSignalState();
    if (!CTerminationSignals::Install())
    {
        _exit(3);
    }
    kill(getpid(), SIGTERM);
    for (int i = 0; i < 2000 && !CTerminationSignals::IsRequested(); ++i)
    {
        usleep(1000);
    }
    CRecordingGfxWrap kGfx;
    CFakeInputMedia* pkInput = new CFakeInputMedia();
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    {
        CTestRoot kRoot(100.0f, 100.0f);
        CTerminationSignals::RunMainLoop(kRoot);
    }
    const bool bLoopRan = !pkInput->Waits().empty();
    CTerminationSignals::Uninstall();
    _exit(CTerminationSignals::IsRequested() && !bLoopRan ? 0 : 4);
}

TEST_F(CTerminationSignalsDeathTest, ASignalBeforeTheLoopKeepsItFromStarting)
{
    EXPECT_EXIT(SignalBeforeTheLoop(), ::testing::ExitedWithCode(0), "");
}
} // namespace
