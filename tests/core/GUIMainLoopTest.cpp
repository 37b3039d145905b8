/*
 * Drives CGUI's main loop one pass at a time against a fake input media on a test clock, a
 * recording graphics wrapper and a trace recorder. A probe object that holds the focus, and the
 * test commands, append each phase they reach to a shared list, so a test can compare the order
 * event, command, timer, redraw. Other tests read the waits the fake media records to check how a
 * pass bounds its sleep: by the idle time, the next due timer callback or delayed command, the
 * time the previous pass took, a held button and a wake-up from another thread. The remaining
 * tests cover exception guards, Quit, LoadDialog's reader choice, the mouse cursor and the library
 * information texts.
 */
#include "tests/core/FakeInputMedia.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUI.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

typedef std::vector<std::string> Phases;

// What each phase of a pass did, in order.
Phases g_kPhases;

// A plain root covering 800 by 480. The fixture owns it, and deleting it removes the probe with
// it.
class CLoopRoot : public CGUI
{
public:
    CLoopRoot() : CGUI(0.0f, 0.0f, 800.0f, 480.0f) {}
};

// Takes the focus, so that every event is offered to it first; records the phases that reach it and
// throws where the test asks.
class CLoopProbe : public CGUIObject
{
public:
    // Covers (0, 0) to (100, 100), so the test events at (10, 10) and the 50 by 50 damage fall
    // inside it.
    explicit CLoopProbe(CGUICompositeObject* pkParent) : CGUIObject(pkParent, 0, 0, 100, 100) {}

    Qe_Bool ClaimFocus() override { return true; }
    // The return value decides whether the event counts as handled. The long-click and cursor
    // tests set it false so the event also goes on to the root.
    Qe_Bool DoUserEvent(CGUIEvent*) override
    {
        g_kPhases.push_back("event");
        if (m_bThrowOnEvent)
        {
            throw std::runtime_error("event");
        }
        return m_bTakeUserEvents;
    }
    // Throws a plain int, not a standard exception, so the redraw guard is shown to catch any
    // type.
    Qe_Bool DoDraw() override
    {
        g_kPhases.push_back("redraw");
        if (m_bThrowOnDraw)
        {
            throw 3;
        }
        return true;
    }
    // Runs the test's hook, which advances the clock, throws or reads the pending damage during
    // the timer phase.
    void DoAnimate(const Qe_Value&) override
    {
        g_kPhases.push_back("timer");
        if (m_fnOnTimer)
        {
            m_fnOnTimer();
        }
    }

    bool m_bTakeUserEvents = true;
    bool m_bThrowOnEvent = false;
    bool m_bThrowOnDraw = false;
    std::function<void()> m_fnOnTimer;
};

class CLoopCommand : public CGUICommand
{
public:
    // The command runs after uiDelay milliseconds. With no action it only logs its phase.
    explicit CLoopCommand(std::function<void()> fnAction = nullptr, Qe_UInt uiDelay = 0)
        : CGUICommand(0, uiDelay, true), m_fnAction(std::move(fnAction))
    {
    }
    void Do() override
    {
        g_kPhases.push_back("command");
        if (m_fnAction)
        {
            m_fnAction();
        }
    }

private:
    std::function<void()> m_fnAction;
};

class CGUIMainLoopTest : public ::testing::Test
{
protected:
    // Each test gets fresh input media and a fresh tree. The probe asks for focus so events reach
    // it first.
    CGUIMainLoopTest()
    {
        g_kPhases.clear();
        CGUIMainLoopAccess::SetIdleTime(0);
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        m_pkInput = new CFakeInputMedia(&m_kClock);
        rkRegistry.SetInputMedia(m_pkInput);
        // A loop that does not end by itself fails the test instead of hanging it.
        m_pkInput->SetOnWait(
            [this](Qe_UInt)
            {
                // Fifty waits is the cap: a loop still waiting then is ended by Quit and reported
                // as a failure.
                if (m_pkInput->Waits().size() >= 50)
                {
                    ADD_FAILURE() << "the loop did not end";
                    CGUI::Quit();
                }
            });
        m_pkRoot = new CLoopRoot();
        m_pkProbe = new CLoopProbe(m_pkRoot);
        m_pkProbe->RequestFocus();
        // Start without damage.
        m_kGfx.RedrawGUI();
        g_kPhases.clear();
        m_kGfx.Clear();
    }

    // Quit resets the running state that a test may have left, before the tree and the registered
    // media are deleted.
    ~CGUIMainLoopTest() override
    {
        CGUI::Quit();
        delete m_pkRoot;
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }

    CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }
    // Hands the command to the registry's command handler, wrapped in a CGUICommandPtr.
    void Queue(CGUICommand* pkCommand) { Registry().GetCommandHandler().Execute(CGUICommandPtr(pkCommand)); }
    // Registers the probe as an animation callback every uiInterval ms. An interval of 0 makes it
    // due on every pass.
    void Every(Qe_UInt uiInterval) { Registry().GetTimer().AddAnimationCallback(uiInterval, m_pkProbe); }
    // Damages a 50 by 50 area inside the probe, so the redraw phase draws it.
    void Damage() { m_kGfx.InvalidateRect(0, 0, 50, 50); }
    // Queues one mouse move at (10, 10), which the focused probe receives first.
    void Push() { m_pkInput->Push(new CGUIMouseEvent(ET_MOUSEMOVE, 10, 10, false, false, 0, 0)); }

    CTestClock m_kClock{10000};
    CRecordingGfxWrap m_kGfx;
    CTraceRecorder m_kTrace;
    CFakeInputMedia* m_pkInput = nullptr;
    CLoopRoot* m_pkRoot = nullptr;
    CLoopProbe* m_pkProbe = nullptr;
};

TEST_F(CGUIMainLoopTest, APassRunsItsPhasesInOrder)
{
    Push();
    Queue(new CLoopCommand());
    Every(0);
    Damage();
    // With an event, a command, a due callback and damage all pending, a single pass runs each
    // phase once, in fixed order, and keeps running.
    EXPECT_TRUE(m_pkRoot->RunOnce());
    EXPECT_EQ(g_kPhases, (Phases{"event", "command", "timer", "redraw"}));
    EXPECT_TRUE(CGUI::IsRunning());
}

TEST_F(CGUIMainLoopTest, TheLoopSleepsWhileThereIsNothingToDo)
{
    for (int i = 0; i < 3; ++i)
    {
        m_pkRoot->RunOnce();
    }
    // The first wait of the process is not bounded by a previous pass.
    EXPECT_EQ(m_pkInput->Waits(), (std::vector<Qe_UInt>{0, 1000, 1000}));
    EXPECT_TRUE(g_kPhases.empty());
}

TEST_F(CGUIMainLoopTest, TheWaitEndsWhenTheNextTimerCallbackIsDue)
{
    Every(100);
    m_pkRoot->RunOnce();
    EXPECT_TRUE(g_kPhases.empty());
    m_pkRoot->RunOnce(); // the wait lets 100 ms pass
    EXPECT_EQ(g_kPhases, Phases{"timer"});
    m_pkRoot->RunOnce();
    // With a 100 ms interval, the first pass waits 0 and finds nothing due. The second waits 100
    // and fires, and the third waits 100 again.
    EXPECT_EQ(m_pkInput->Waits(), (std::vector<Qe_UInt>{0, 100, 100}));
    EXPECT_EQ(g_kPhases, (Phases{"timer", "timer"}));
}

TEST_F(CGUIMainLoopTest, TheWaitEndsWhenADelayedCommandIsDue)
{
    Queue(new CLoopCommand(nullptr, 250));
    m_pkRoot->RunOnce();
    m_pkRoot->RunOnce(); // its delay runs out during this pass's countdown
    EXPECT_TRUE(g_kPhases.empty());
    m_pkRoot->RunOnce();
    EXPECT_EQ(g_kPhases, Phases{"command"});
    // The third wait is 0 because the command's 250 ms have already passed when that wait is
    // computed.
    EXPECT_EQ(m_pkInput->Waits(), (std::vector<Qe_UInt>{0, 250, 0}));
}

TEST_F(CGUIMainLoopTest, TheTimeAPassTakesIsSubtractedFromTheNextWait)
{
    struct Case
    {
        Qe_UInt uiWorkMs;
        Qe_UInt uiNextWait;
    };
    // The timer phase spends uiWorkMs of a 100 ms budget: 30 ms leaves 100 - 30 = 70, while 100 or
    // 150 ms leave 0 rather than a negative wait.
    const Case akCases[] = {{30, 70}, {100, 0}, {150, 0}};
    for (const Case& rkCase : akCases)
    {
        Every(100);
        CGUIMainLoopAccess::SetIdleTime(100);
        // Captures the case by copy, so the hook does not depend on the loop variable.
        m_pkProbe->m_fnOnTimer = [this, rkCase] { m_kClock.AdvanceMs(rkCase.uiWorkMs); };
        m_pkRoot->RunOnce(); // the callback is due after the wait and takes its time
        m_pkRoot->RunOnce();
        EXPECT_EQ(m_pkInput->Waits().back(), rkCase.uiNextWait) << rkCase.uiWorkMs << " ms of work";
        // Removing the callback lets the next case register it anew from a fresh start.
        Registry().GetTimer().RemoveAnimationCallback(m_pkProbe);
    }
}

TEST_F(CGUIMainLoopTest, ACallbackOnEveryPassKeepsTheLoopFromWaiting)
{
    Every(0);
    for (int i = 0; i < 3; ++i)
    {
        m_pkRoot->RunOnce();
    }
    // A callback due every pass keeps each wait at 0.
    EXPECT_EQ(m_pkInput->Waits(), (std::vector<Qe_UInt>{0, 0, 0}));
    EXPECT_EQ(g_kPhases, (Phases{"timer", "timer", "timer"}));
}

TEST_F(CGUIMainLoopTest, AHeldButtonBoundsTheWaitByTheLongClickTime)
{
    // Refusing the event lets the button press reach the loop's held-button handling.
    m_pkProbe->m_bTakeUserEvents = false;
    m_kGfx.RedrawGUI(); // the drawn geometry that hit testing uses
    m_pkInput->Push(new CGUIMouseEvent(ET_LBUTTONDOWN, 10, 10, true, false, 0, 0));
    m_pkRoot->RunOnce();
    m_kClock.AdvanceMs(400);
    m_pkInput->Push(new CGUIMouseEvent(ET_MOUSEMOVE, 11, 11, true, false, 0, 0));
    m_pkRoot->RunOnce(); // the queued move ends the wait at once
    m_pkRoot->RunOnce();
    // After the press the wait is 1000. With the button held and 400 ms gone, the next wait is
    // 600, which is 1000 - 400.
    EXPECT_EQ(m_pkInput->Waits(), (std::vector<Qe_UInt>{0, 1000, 600}));
}

TEST_F(CGUIMainLoopTest, QuitFromACommandCompletesThePassAndEndsRun)
{
    Every(0);
    Queue(new CLoopCommand([] { CGUI::Quit(); }));
    Damage();
    // Quit inside a command lets that pass finish its timer and redraw phases. Run then returns
    // false after its single wait.
    EXPECT_FALSE(m_pkRoot->Run());
    EXPECT_EQ(g_kPhases, (Phases{"command", "timer", "redraw"}));
    EXPECT_EQ(m_pkInput->Waits().size(), 1u);
    EXPECT_FALSE(CGUI::IsRunning());
}

TEST_F(CGUIMainLoopTest, EachGuardedPhaseLogsItsExceptionAndThePassGoesOn)
{
    struct Case
    {
        const char* pcName;
        std::function<void(CLoopProbe&)> fnArm;
        const char* pcMessage;
    };
    // Each case arms one throwing phase. The pass still runs all four phases, returns true and
    // logs exactly one ERROR line for that phase.
    const Case akCases[] = {
        {"event", [](CLoopProbe& rkProbe) { rkProbe.m_bThrowOnEvent = true; },
         "ERROR: CGUI::RunOnce: Caught an exception during event handling.\n"},
        {"timer", [](CLoopProbe& rkProbe) { rkProbe.m_fnOnTimer = [] { throw 1; }; },
         "ERROR: CGUI::RunOnce: Caught an exception during timer processing.\n"},
        {"redraw", [](CLoopProbe& rkProbe) { rkProbe.m_bThrowOnDraw = true; },
         "ERROR: CGUI::RunOnce: An error occurred while redrawing the GUI.\n"},
    };
    Every(0);
    for (const Case& rkCase : akCases)
    {
        // The probe is shared by all cases, so each case first disarms whatever the previous one
        // set.
        m_pkProbe->m_bThrowOnEvent = false;
        m_pkProbe->m_bThrowOnDraw = false;
        m_pkProbe->m_fnOnTimer = nullptr;
        rkCase.fnArm(*m_pkProbe);
        g_kPhases.clear();
        m_kTrace.Clear();

        Push();
        Queue(new CLoopCommand());
        Damage();
        EXPECT_TRUE(m_pkRoot->RunOnce()) << rkCase.pcName;
        EXPECT_EQ(g_kPhases, (Phases{"event", "command", "timer", "redraw"})) << rkCase.pcName;
        const std::vector<std::string> kLines = m_kTrace.Lines();
        ASSERT_EQ(kLines.size(), 1u) << rkCase.pcName;
        // The line carries the source file and line, then the message.
        EXPECT_EQ(kLines[0].rfind("GUI(", 0), 0u) << kLines[0];
        EXPECT_NE(kLines[0].find(rkCase.pcMessage), std::string::npos) << kLines[0];
    }
}

TEST_F(CGUIMainLoopTest, AThrowingCommandDoesNotStopTheLoop)
{
    // The first command throws. The second still runs in the same pass, and a single debug line
    // reports the caught exception.
    Queue(new CLoopCommand([] { throw 5; }));
    Queue(new CLoopCommand());
    Every(0);
    EXPECT_TRUE(m_pkRoot->RunOnce());
    EXPECT_EQ(g_kPhases, (Phases{"command", "command", "timer"}));
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUICommandHandler::Process: Caught an exception from command #"), 1u);
    // The loop goes on normally after the exception.
    EXPECT_TRUE(m_pkRoot->RunOnce());
}

TEST_F(CGUIMainLoopTest, ACommandFromAnotherThreadWakesTheWaitingLoop)
{
    m_pkRoot->RunOnce(); // the loop runs
    // The fake media now blocks in its wait until woken, so only the other thread's Execute can
    // end the pass early.
    m_pkInput->SetBlocking(true);
    // Bounded: a lost wake-up costs 10 s and fails the test instead of hanging it.
    CGUIMainLoopAccess::SetIdleTime(10000);
    std::thread kOther([this]
                       { Registry().GetCommandHandler().Execute(CGUICommandPtr(new CLoopCommand())); });
    m_pkRoot->RunOnce();
    kOther.join();
    // One wake-up from Execute ends the blocked wait, and the queued command then runs in that
    // same pass.
    EXPECT_EQ(m_pkInput->WakeUps(), 1u);
    EXPECT_EQ(g_kPhases, Phases{"command"});
}

TEST_F(CGUIMainLoopTest, LoadDialogChoosesItsReaderAndReportsFilesThatCannotBeOpened)
{
    const std::string kBase = std::string(SKYLET_TEST_OUTPUT_DIR) + "/dialog_" + std::to_string(getpid());
    // A per-process file name keeps parallel runs apart. Only the .bin file exists.
    FILE* pkFile = std::fopen((kBase + ".bin").c_str(), "wb");
    ASSERT_NE(pkFile, nullptr);
    std::fputs("\x01", pkFile); // an empty file reads as missing
    std::fclose(pkFile);
    const Qe_String kName(kBase.c_str());
    CGUIFactoryManager& rkFactory = Registry().GetFactoryManager();
    auto* pkReaders = Registry().GetStreamReaderStack();
    // The reader stack may be absent, in which case its count is taken as 0.
    const Qe_UInt uiReaders = pkReaders != nullptr ? pkReaders->GetQuantity() : 0;

    struct Case
    {
        FileType_t eMode;
        bool bOpened; // the binary reader's suffix names the file that exists
    };
    // In XML mode the reader looks for a name that does not exist, so it logs both errors. Binary
    // and custom modes open the .bin file.
    const Case akCases[] = {{FILE_TYPE_XML, false}, {FILE_TYPE_BINARY, true}, {FILE_TYPE_CUSTOM, true}};
    for (const Case& rkCase : akCases)
    {
        rkFactory.SetDefaultStreamingMode(rkCase.eMode);
        m_kTrace.Clear();
        Qe_Bool bUseSnapshot = true;
        GUIBitmapPlaneID_t uiPlane = 7;
        // Every mode returns no dialog and clears bUseSnapshot, while the plane argument keeps its
        // 7.
        EXPECT_EQ(m_pkRoot->LoadDialog(kName, bUseSnapshot, uiPlane), nullptr);
        EXPECT_FALSE(bUseSnapshot);
        EXPECT_EQ(uiPlane, 7u);
        const std::string kError = "ERROR: could not load dialog '" + kBase + "'.\n";
        EXPECT_EQ(m_kTrace.Count(kError), rkCase.bOpened ? 0u : 1u) << rkCase.eMode;
        EXPECT_EQ(
            m_kTrace.Count("CGUIFactoryManager::LoadDialogFromFile: Could not open file '" + kBase + "'"),
            rkCase.bOpened ? 0u : 1u)
            << rkCase.eMode;
        // The reader made for the load is gone again.
        pkReaders = Registry().GetStreamReaderStack();
        EXPECT_EQ(pkReaders != nullptr ? pkReaders->GetQuantity() : 0, uiReaders);
    }
    std::remove((kBase + ".bin").c_str());
}

TEST_F(CGUIMainLoopTest, TheMouseCursorFollowsTheMouseAndIsDrawnLast)
{
    m_pkProbe->m_bTakeUserEvents = false;
    // Without a cursor there is nothing to draw after the tree, so DoPostDraw returns false.
    EXPECT_FALSE(m_pkRoot->DoPostDraw());
    m_pkRoot->DisableMouseCursor(); // without a cursor: nothing
    m_pkRoot->SetCursorImage(IMG_STDCTRL_FAKE_MOUSE_CURSOR);
    m_pkRoot->EnableMouseCursor();
    // Enabling twice still yields a single cursor, as the count of 8 lines per area below
    // confirms.
    m_pkRoot->EnableMouseCursor(); // still one cursor
    m_pkInput->Push(new CGUIMouseEvent(ET_MOUSEMOVE, 300, 300, false, false, 0, 0));
    m_pkRoot->RunOnce();

    // The damage that the timer phase sees: the cursor has followed the event of the pass.
    std::vector<std::string> kDamage;
    m_pkProbe->m_fnOnTimer = [this, &kDamage]
    {
        for (Qe_TListDoubleLinked<CGUIRect>::Iterator kIter = m_kGfx.GetInvalidatedRectList().GetBegin();
             kIter.IsValid(); ++kIter)
        {
            const CGUIRect& rkRect = *kIter;
            kDamage.push_back(std::to_string(static_cast<int>(rkRect.GetX1())) + "," +
                              std::to_string(static_cast<int>(rkRect.GetY1())) + "," +
                              std::to_string(static_cast<int>(rkRect.GetX2())) + "," +
                              std::to_string(static_cast<int>(rkRect.GetY2())));
        }
    };
    Every(0);
    m_pkInput->Push(new CGUIMouseEvent(ET_MOUSEMOVE, 200, 150, false, false, 0, 0));
    m_kGfx.Clear();
    m_pkRoot->RunOnce();
    // The pointer's old and new areas, one pixel wider than the 16 by 16 pointer on every side.
    EXPECT_EQ(kDamage, (std::vector<std::string>{"299,299,317,317", "199,149,217,167"}));

    // The pointer is drawn over the tree in each redrawn area: six white lines, then two black ones.
    const std::vector<CRecordingGfxWrap::Call_t> akLines = m_kGfx.CallsNamed("Line");
    // Two redrawn areas, each with 6 white and 2 black lines, give 16.
    ASSERT_EQ(akLines.size(), 2u * 8u);
    EXPECT_EQ(akLines[0].m_avArgs, (std::vector<Qe_Value>{201, 151, 201, 166}));
    EXPECT_EQ(akLines[15].m_avArgs, (std::vector<Qe_Value>{200, 150, 210, 160}));
    // The cursor is drawn before the frame ends, and EndRedrawGUI is the last call recorded.
    EXPECT_EQ(m_kGfx.Names().back(), "EndRedrawGUI");
    EXPECT_TRUE(m_pkRoot->DoPostDraw());

    m_pkRoot->DisableMouseCursor();
    EXPECT_FALSE(m_pkRoot->DoPostDraw());
}

TEST_F(CGUIMainLoopTest, VersionAndPlatformTexts)
{
    EXPECT_EQ(CGUI::GetVersionString(), Qe_String("2.5.XXXX"));
    // Equal addresses show that each call returns a reference to the same stored string.
    EXPECT_EQ(&CGUI::GetVersionString(), &CGUI::GetVersionString());
#if defined(__aarch64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__)
    // The platform text is checked only on the one toolchain whose expected string is known.
    EXPECT_EQ(CGUI::GetPlatformString(), Qe_String("aarch64, Linux, GCC"));
#endif
    CGUI::PrintLibraryInformation();
    const std::vector<std::string> kLines = m_kTrace.Lines();
    // PrintLibraryInformation writes ten trace lines, the last of them holding only the prefix.
    ASSERT_EQ(kLines.size(), 10u);
    EXPECT_EQ(kLines[0], "INFO: Running Fabrelon rev.2.5.XXXX\n");
    EXPECT_EQ(kLines[7], "INFO: MJPEG enabled            (FABRELON_MJPEG_ACTIVE)\n");
    EXPECT_EQ(kLines[8], "INFO: Qe String format UTF16  (QE_STRING_FORMAT_UTF16)\n");
    EXPECT_EQ(kLines[9], "INFO: \n");
}

} // namespace
