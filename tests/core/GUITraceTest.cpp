/*
 * Tests the GUI trace, which formats each logged line and hands it to every registered observer.
 * The observers include a file, standard output, the debugger and test recorders. The tests cover
 * the "file(line): " prefix, switching the trace off, creating and deleting the trace through the
 * component manager, and the text encoding used for the file and for standard output. The
 * threading tests use blocking observers to show how a delivery already under way holds back a
 * second thread's line, changes to the observer list and a recorder's deletion. The last tests
 * dump a GUI object tree through the trace.
 */
#include "core/utils/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "core/GUIEventHandler.h"
#include "core/GUIObject.h"
#include "core/GUITimer.h"
#include "base/Qe_SmartPtr.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TraceRecorder.h"
#include "tests/base/TimedWaitRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
// Each test gets a fresh trace and leaves none behind.
class CGUITraceTest : public ::testing::Test
{
protected:
    // Deleting in both SetUp and TearDown means the first Trace() call of each test makes a new
    // trace with default settings, and no observer or open file is carried from one test into the
    // next.
    void SetUp() override { CGUITrace::DeleteInstance(); }
    void TearDown() override { CGUITrace::DeleteInstance(); }

    // Goes through the registry's GetTrace, which makes the trace when none exists; every test
    // relies on this after SetUp has deleted it.
    static CGUITrace& Trace() { return CGUIComponentManager::GetInstance().GetTrace(); }

    static std::string OutputPath(const char* pcName)
    {
        // The process id in the name keeps two runs of the test binary at the same time apart,
        // e.g. process 4242 and "live.log" give "<dir>/4242_live.log".
        return std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + std::to_string(getpid()) + "_" + pcName;
    }

    static std::string ReadFile(const std::string& kPath)
    {
        // Binary mode keeps the bytes exactly as written, with no line-ending translation; a
        // missing file gives an empty string.
        std::ifstream kIn(kPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
    }
};

// One formatting case: the source file and line as passed to Log, and the single line expected
// from them.
struct LineCase
{
    const char* pcFile;
    const char* pcLine;
    const char* pcExpected;
};

TEST_F(CGUITraceTest, OneCallBecomesOneLineInTheConventionalForm)
{
    // The "file(line): " prefix appears only when both parts are non-empty; if either is missing,
    // the line starts with the level prefix.
    const LineCase akCases[] = {
        {"/src/core/GUI.cpp", "575",
         "/src/core/GUI.cpp(575): ERROR: StreamGUI: No dialog name configured.\n"},
        {"/src/core/GUI.cpp", "", "ERROR: StreamGUI: No dialog name configured.\n"},
        {"", "575", "ERROR: StreamGUI: No dialog name configured.\n"},
        {"", "", "ERROR: StreamGUI: No dialog name configured.\n"},
    };
    for (const LineCase& kCase : akCases)
    {
        // Each case gets a fresh recorder, so each expectation sees only that case's line.
        CTraceRecorder kLog;
        Trace().Log("ERROR: ", "StreamGUI: No dialog name configured.\n", kCase.pcFile, kCase.pcLine);
        EXPECT_EQ(kLog.Lines(), std::vector<std::string>{kCase.pcExpected})
            << kCase.pcFile << "|" << kCase.pcLine;
    }
}

TEST_F(CGUITraceTest, SwitchedOffDeliversNothingUntilSwitchedOn)
{
    CTraceRecorder kLog;
    // A new trace starts switched on.
    EXPECT_EQ(Trace().GetTraceActive(), GUITRACE_ACTIVE);
    Trace().SetTraceActive(GUITRACE_NOT_ACTIVE);
    // A line logged while the trace is off is discarded, not kept for later: after switching back
    // on, only "kept" arrives.
    Trace().Log("INFO: ", "lost\n", "", "");
    EXPECT_TRUE(kLog.Lines().empty());
    Trace().SetTraceActive(GUITRACE_ACTIVE);
    Trace().Log("INFO: ", "kept\n", "", "");
    EXPECT_EQ(kLog.Lines(), std::vector<std::string>{"INFO: kept\n"});
}

TEST_F(CGUITraceTest, RegistersItselfAndLeavesTheRegistryWhenDeleted)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    EXPECT_FALSE(rkRegistry.HasTrace());
    // Creating the trace registers it with the component manager, which is what HasTrace reports.
    CGUITrace::CreateInstance();
    ASSERT_TRUE(rkRegistry.HasTrace());
    CGUITrace* pkTrace = &rkRegistry.GetTrace();
    CGUITrace::CreateInstance();
    EXPECT_EQ(&rkRegistry.GetTrace(), pkTrace) << "a second CreateInstance makes nothing";
    CGUITrace::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasTrace());
    // Deleting through the registry forgets the instance as well, so it can be made again.
    rkRegistry.GetTrace();
    rkRegistry.DeleteTrace();
    EXPECT_FALSE(rkRegistry.HasTrace());
    CGUITrace::CreateInstance();
    EXPECT_TRUE(rkRegistry.HasTrace());
}

TEST_F(CGUITraceTest, FileGetsEightBitTextAndSecondFileNameIsIgnored)
{
    const std::string kFirst = OutputPath("Skylet.log");
    const std::string kSecond = OutputPath("Other.log");
    // Removed first, so that its absence afterwards shows the second CreateFileTrace opened
    // nothing.
    std::remove(kSecond.c_str());
    {
        // A stale line from an earlier run; the expected content lacks it, so opening the log file
        // replaces old content instead of appending to it.
        std::ofstream kStale(kFirst);
        kStale << "from an earlier run\n";
    }

    Trace().CreateFileTrace(kFirst.c_str());
    // Ignored: the trace goes on writing only to the first file.
    Trace().CreateFileTrace(kSecond.c_str());
    Qe_String kMessage("caf");
    kMessage += static_cast<Qe_UTF16>(0x00E9); // é: one byte in the file
    kMessage += static_cast<Qe_UTF16>(0x20AC); // €: not representable, left out
    kMessage += "\n";
    Trace().Log("INFO: ", kMessage, "", "");
    // With a file and line given, the file receives the same "f.cpp(7): " prefix as the other
    // outputs.
    Trace().Log("WARNING: ", "second\n", "f.cpp", "7");
    CGUITrace::DeleteInstance(); // closes the file

    // A character below 0x100 is written as one byte, so é becomes 0xE9 and € is dropped, giving
    // "caf\xE9\n".
    EXPECT_EQ(ReadFile(kFirst), std::string("INFO: caf\xE9\nf.cpp(7): WARNING: second\n"));
    EXPECT_FALSE(std::ifstream(kSecond).good()) << "the second name opens nothing";
    std::remove(kFirst.c_str());
}

// Nothing waits in a buffer: each line is in the file, and has left standard output, as soon as it is
// logged, so a crash or a power cut loses none and the file can be read while the program runs.
TEST_F(CGUITraceTest, EachLineReachesTheFileAndStandardOutputAsItIsLogged)
{
    const std::string kLogFile = OutputPath("live.log");
    const std::string kOutFile = OutputPath("stdout.txt");
    Trace().CreateFileTrace(kLogFile.c_str());
    Trace().CreateStdOutTrace();

    // Standard output goes to a file of its own meanwhile; whatever stdio still buffers is written
    // out first, to where it belongs.
    std::fflush(stdout);
    // The real standard output is saved so that it can be put back once the test is done.
    const int iSavedOut = dup(STDOUT_FILENO);
    ASSERT_GE(iSavedOut, 0);
    std::FILE* pkOut = std::fopen(kOutFile.c_str(), "wb");
    ASSERT_NE(pkOut, nullptr);
    // From here on, descriptor 1 writes into kOutFile, so reading that file shows what has already
    // left the process.
    ASSERT_GE(dup2(fileno(pkOut), STDOUT_FILENO), 0);

    Trace().Log("INFO: ", "first\n", "", "");
    // The file is read straight after the first Log, before any later flush, so the line must
    // already be in both files by then.
    const std::string kFileAfterFirst = ReadFile(kLogFile);
    const std::string kOutAfterFirst = ReadFile(kOutFile);
    Trace().Log("ERROR: ", "second\n", "GUITrace", "12");
    const std::string kFileAfterSecond = ReadFile(kLogFile);
    const std::string kOutAfterSecond = ReadFile(kOutFile);

    // Flushed before restoring, so anything stdio still holds lands in the capture file and not on
    // the terminal.
    std::fflush(stdout);
    dup2(iSavedOut, STDOUT_FILENO);
    close(iSavedOut);
    std::fclose(pkOut);

    EXPECT_EQ(kFileAfterFirst, "INFO: first\n");
    EXPECT_EQ(kOutAfterFirst, "INFO: first\n");
    EXPECT_EQ(kFileAfterSecond, "INFO: first\nGUITrace(12): ERROR: second\n");
    EXPECT_EQ(kOutAfterSecond, "INFO: first\nGUITrace(12): ERROR: second\n");
    // Deleting the trace closes the log file before the file is removed.
    CGUITrace::DeleteInstance();
    std::remove(kLogFile.c_str());
    std::remove(kOutFile.c_str());
}

TEST_F(CGUITraceTest, UnopenableFileKeepsStandardOutputWorking)
{
    // The directory does not exist, so the file cannot be opened; no exception escapes and the
    // other outputs keep working.
    Trace().CreateFileTrace(OutputPath("no/such/dir/Skylet.log").c_str());
    Trace().CreateStdOutTrace();
    testing::internal::CaptureStdout();
    Trace().Log("INFO: ", "still here\n", "", "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: still here\n");
}

TEST_F(CGUITraceTest, StandardOutputGetsUtf8)
{
    Trace().CreateStdOutTrace();
    Trace().CreateStdOutTrace(); // still one observer
    // A debugger observer is added as well; it does not change what reaches standard output.
    Trace().CreateDebuggerTrace();
    Qe_String kMessage("caf");
    kMessage += static_cast<Qe_UTF16>(0x00E9);
    kMessage += static_cast<Qe_UTF16>(0x20AC);
    kMessage += "\n";
    testing::internal::CaptureStdout();
    Trace().Log("INFO: ", kMessage, "", "");
    // UTF-8 encodes é as C3 A9 and € as E2 82 AC, so nothing is dropped here, unlike in the file.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: caf\xC3\xA9\xE2\x82\xAC\n");
}

// An observer that logs from inside its own delivery.
class CEchoingObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // Calls Log on the same trace during its own delivery; the test expects that inner line to be
    // dropped instead of being delivered again.
    void OnNotification(const Qe_String&) override
    {
        ++m_iCalls;
        CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", "echo\n", "", "");
    }
    int m_iCalls = 0;
};

TEST_F(CGUITraceTest, LineLoggedFromInsideAnObserverIsDropped)
{
    CEchoingObserver kEcho;
    Trace().AddObserver(&kEcho);
    CTraceRecorder kLog;
    Trace().Log("INFO: ", "first\n", "", "");
    // The echo observer ran once for "first", yet its "echo" line reached no observer.
    EXPECT_EQ(kEcho.m_iCalls, 1);
    EXPECT_EQ(kLog.Lines(), std::vector<std::string>{"INFO: first\n"});
    Trace().Log("INFO: ", "second\n", "", "");
    // After an inner line has been dropped, the trace still delivers normally; the echo's second
    // inner line is dropped too.
    EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{"INFO: first\n", "INFO: second\n"}));
}

// Holds the first line it receives until released, so that another thread's line arrives while a
// delivery is under way.
class CBlockingObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // Only the first notification blocks; every later one returns at once, so the second thread's
    // line is not held here as well.
    void OnNotification(const Qe_String&) override
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        if (m_bBlockedOnce)
        {
            return;
        }
        m_bBlockedOnce = true;
        m_bInside = true;
        m_kChanged.notify_all();
        // Waits for Release or five seconds, so a failing test ends instead of hanging; waiting
        // frees the mutex for WaitInside and Release.
        m_kChanged.wait_for(kLock, std::chrono::seconds(5), [this] { return m_bRelease; });
    }

    // Returns false if no delivery arrived within five seconds; the tests assert on this before
    // they start the competing thread.
    bool WaitInside()
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        return m_kChanged.wait_for(kLock, std::chrono::seconds(5), [this] { return m_bInside; });
    }

    void Release()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_bRelease = true;
        m_kChanged.notify_all();
    }

private:
    std::mutex m_kMutex;
    std::condition_variable m_kChanged;
    bool m_bBlockedOnce = false;
    bool m_bInside = false;
    bool m_bRelease = false;
};

TEST_F(CGUITraceTest, LineFromAnotherThreadWaitsForTheCurrentDelivery)
{
    CTimedWaitRecorder kWaits; // outlives the threads it watches
    CBlockingObserver kBlocker;
    Trace().AddObserver(&kBlocker);
    CTraceRecorder kLog;

    // This thread's delivery stops inside the blocker; WaitInside below makes sure it has done so
    // before the second thread starts.
    std::thread kFirst([]
                       { CGUIComponentManager::GetInstance().GetTrace().Log("INFO: ", "first\n", "", ""); });
    ASSERT_TRUE(kBlocker.WaitInside());
    std::thread kSecond(
        [] { CGUIComponentManager::GetInstance().GetTrace().Log("INFO: ", "second\n", "", ""); });
    // The second line has reached the trace and waits there while the first is still held.
    const bool bSecondWaits = kWaits.WaitForThreads(1) && !kWaits.DeadlinesOf(kSecond.get_id()).empty();
    EXPECT_TRUE(bSecondWaits);
    // kLog was added after the blocker, so the held first line has not reached it yet, and the
    // second line must not get ahead of it.
    EXPECT_TRUE(kLog.Lines().empty());
    kBlocker.Release();
    kFirst.join();
    kSecond.join();

    // Both lines arrive, in the order they were logged.
    EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{"INFO: first\n", "INFO: second\n"}));
}

// Counts the lines it receives; any thread.
class CLineCounter : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const Qe_String&) override { ++m_iLines; }
    std::atomic<int> m_iLines{0};
};

TEST_F(CGUITraceTest, ObserverListChangesFromAnotherThreadWaitForTheCurrentDelivery)
{
    struct Case
    {
        const char* pcName;
        bool bAdd;
        int iLinesOfTheHeldDelivery; // what the changed observer got of the line delivered meanwhile
    };
    // An added observer misses the held line because the add waits until that delivery ends. A
    // removed observer, listed after the blocker, still receives the line because its removal also
    // waits.
    const Case akCases[] = {{"added", true, 0}, {"removed", false, 1}};
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CBlockingObserver kBlocker;
        Trace().AddObserver(&kBlocker);
        CLineCounter kChanged;
        if (!kCase.bAdd)
        {
            // Because it is listed after the blocker, this observer is reached only once the
            // blocker returns.
            Trace().AddObserver(&kChanged); // listed after the blocker
        }

        std::thread kDelivery(
            [] { CGUIComponentManager::GetInstance().GetTrace().Log("INFO: ", "held\n", "", ""); });
        ASSERT_TRUE(kBlocker.WaitInside());
        std::future<void> kChange = std::async(std::launch::async,
                                               [&]
                                               {
                                                   if (kCase.bAdd)
                                                   {
                                                       Trace().AddObserver(&kChanged);
                                                   }
                                                   else
                                                   {
                                                       Trace().RemoveObserver(&kChanged);
                                                   }
                                               });
        // The change is still pending after 100 ms, so it is held behind the delivery.
        EXPECT_EQ(kChange.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
        kBlocker.Release();
        kDelivery.join();
        ASSERT_EQ(kChange.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_EQ(kChanged.m_iLines.load(), kCase.iLinesOfTheHeldDelivery);

        // After the change, the next line counts: an added observer goes from 0 to 1, and a
        // removed one stays at 1 because it no longer receives lines.
        Trace().Log("INFO: ", "next\n", "", "");
        EXPECT_EQ(kChanged.m_iLines.load(), 1);
        // Both observers are loop locals, so they must leave the trace before the next case
        // destroys and remakes them.
        Trace().RemoveObserver(&kBlocker);
        if (kCase.bAdd)
        {
            Trace().RemoveObserver(&kChanged);
        }
    }
}

// A recorder that is still taking a line when it starts to go away: the line is held until the
// deletion has begun, then given a moment to get ahead before it is kept. The signals live outside
// the recorder, since the derived part is gone by then.
struct CDeletionRace
{
    // Kept in the test's frame, so that the destructor and the delivering thread can still use it
    // after the recorder's derived part is gone.
    std::mutex m_kMutex;
    std::condition_variable m_kChanged;
    bool m_bInside = false;
    bool m_bDeleting = false;
};

class CSlowRecorder : public CTraceRecorder
{
public:
    explicit CSlowRecorder(CDeletionRace& rkRace) : m_rkRace(rkRace) {}
    // Runs before CTraceRecorder's destructor, so it signals the deletion while the base part
    // still exists.
    ~CSlowRecorder() override
    {
        std::lock_guard<std::mutex> kLock(m_rkRace.m_kMutex);
        m_rkRace.m_bDeleting = true;
        m_rkRace.m_kChanged.notify_all();
    }
    using CTraceRecorder::OnNotification;
    void OnNotification(const Qe_String& kMessage) override
    {
        // Copied into a local, so that nothing after the wait reads a member of the derived
        // object, whose destructor has run by then.
        CDeletionRace& rkRace = m_rkRace;
        {
            std::unique_lock<std::mutex> kLock(rkRace.m_kMutex);
            rkRace.m_bInside = true;
            rkRace.m_kChanged.notify_all();
            rkRace.m_kChanged.wait_for(kLock, std::chrono::seconds(5), [&rkRace] { return rkRace.m_bDeleting; });
        }
        // Gives the deletion time to reach the base destructor while this delivery is still
        // running.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Appends to the base's lines; the test expects the base destructor to wait until this
        // call returns.
        CTraceRecorder::OnNotification(kMessage);
    }

private:
    CDeletionRace& m_rkRace;
};

TEST_F(CGUITraceTest, RecorderGoneWhileAnotherThreadDeliversWaitsForThatDelivery)
{
    // A reader thread that logs while a test's recorder goes out of scope: the recorder must leave
    // the trace before its lines are destroyed, or the line being delivered lands in freed memory.
    CDeletionRace kRace;
    // Made on the heap so that it can be deleted at a chosen moment, while the other thread is
    // inside its delivery.
    CSlowRecorder* pkLog = new CSlowRecorder(kRace);
    // A line already kept, so that the delivered one makes the lines grow.
    pkLog->CTraceRecorder::OnNotification(Qe_String("INFO: before\n"));

    std::thread kDelivery([] { CGUIComponentManager::GetInstance().GetTrace().Log("INFO: ", "late\n", "", ""); });
    {
        std::unique_lock<std::mutex> kLock(kRace.m_kMutex);
        ASSERT_TRUE(kRace.m_kChanged.wait_for(kLock, std::chrono::seconds(5), [&kRace] { return kRace.m_bInside; }));
    }
    // The derived destructor wakes the held delivery; the test expects the base destructor to
    // return only after that delivery has finished.
    delete pkLog;
    kDelivery.join();
}

// RefCounted's destructor warns through the trace when the count is not 0; the single AddRef
// leaves the count at 1.
TEST_F(CGUITraceTest, SmartPointerWarningsArriveAsTraceLines)
{
    CTraceRecorder kLog;
    struct Counted : NSmartPtr::RefCounted
    {
    };
    Counted* pkObject = new Counted();
    pkObject->AddRef();
    delete pkObject;
    // The warning has no file or line prefix and no trailing newline.
    EXPECT_EQ(kLog.Lines(),
              std::vector<std::string>{"WARNING: RefCounted::~RefCounted: reference count not 0."});
}

class CObjectTreeDumpTest : public CGUITraceTest
{
protected:
    CRecordingGfxWrap m_kGfx;
};

TEST_F(CObjectTreeDumpTest, DumpsTheTreeDepthFirstWithIndentAndFlags)
{
    // The tree: dialog 1 holds 2, composite 3 and 6; 3 holds composite 4, which holds 5. Object 2
    // is invisible and focussed, and object 5 is animated.
    CGUICompositeObject kDialog(nullptr, 0, 0, 100, 100, static_cast<ObjectHandle_t>(1));
    CGUIObject* pkPlain = new CGUIObject(&kDialog, 0, 0, 10, 10, static_cast<ObjectHandle_t>(2));
    CGUICompositeObject* pkOuter =
        new CGUICompositeObject(&kDialog, 0, 0, 50, 50, static_cast<ObjectHandle_t>(3));
    CGUICompositeObject* pkInner =
        new CGUICompositeObject(pkOuter, 0, 0, 20, 20, static_cast<ObjectHandle_t>(4));
    CGUIObject* pkDeep = new CGUIObject(pkInner, 0, 0, 5, 5, static_cast<ObjectHandle_t>(5));
    new CGUIObject(&kDialog, 0, 0, 10, 10, static_cast<ObjectHandle_t>(6));
    pkPlain->SetInvisible(true);
    CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(pkPlain);
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(10, pkDeep);

    CTraceRecorder kLog;
    CGUITrace::PrintObjectTree(pkPlain); // a plain object: its parent's children are dumped
    // The indent is one space at the top level plus two per level deeper. The number before each
    // class name is its letter count: 10 for CGUIObject and 19 for CGUICompositeObject. A line
    // without flags ends in "ID=6 ", and the dialog itself is not printed.
    const std::vector<std::string> akExpected = {
        "INFO: --------------------------------- DUMPING OBJECT TREE -------------------------------------\n",
        "INFO:  10CGUIObject ID=2 ( focussed  invisible )\n",
        "INFO:  19CGUICompositeObject ID=3 ( composite )\n",
        "INFO:    19CGUICompositeObject ID=4 ( composite )\n",
        "INFO:      10CGUIObject ID=5 ( animated )\n",
        "INFO:  10CGUIObject ID=6 \n",
    };
    EXPECT_EQ(kLog.Lines(), akExpected);

    kLog.Clear();
    CGUITrace::PrintObjectTree(pkInner); // a composite: its own children
    // The header plus the single child, shown at the top-level indent.
    EXPECT_EQ(kLog.Lines().size(), 2u);
    EXPECT_EQ(kLog.Lines()[1], "INFO:  10CGUIObject ID=5 ( animated )\n");

    // The focus and animation registrations are undone before the objects are destroyed at the end
    // of the test.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(pkDeep);
    CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(nullptr);
}

TEST_F(CObjectTreeDumpTest, IndentStopsAtTwentySpaces)
{
    CGUICompositeObject kRoot(nullptr, 0, 0, 100, 100);
    CGUICompositeObject* pkParent = &kRoot;
    // Twelve nested composites with ids 0 to 11, each one level deeper, give 13 lines: the header
    // plus twelve.
    for (int i = 0; i < 12; ++i)
    {
        pkParent = new CGUICompositeObject(pkParent, 0, 0, 10, 10, static_cast<ObjectHandle_t>(i));
    }
    CTraceRecorder kLog;
    CGUITrace::PrintObjectTree(&kRoot);
    const std::vector<std::string> akLines = kLog.Lines();
    ASSERT_EQ(akLines.size(), 13u);
    EXPECT_EQ(akLines[1].find("INFO:  19"), 0u) << "level 0: one blank";
    // Level n is indented by 1 + 2n spaces, so id 9 at level 9 gets 19.
    EXPECT_EQ(akLines[10], "INFO: " + std::string(19, ' ') + "19CGUICompositeObject ID=9 ( composite )\n");
    // Id 11 at level 11 would need 23 spaces, but the indent is capped at 20, as it already is
    // from level 10.
    EXPECT_EQ(akLines[12], "INFO: " + std::string(20, ' ') + "19CGUICompositeObject ID=11 ( composite )\n");
}

} // namespace
