/*
 * Tests CGUIThread on the POSIX backend: start, stop and restart, stack size handling, destroying
 * a running thread, terminating when no thread exists, and the mapping between priority levels and
 * a scheduling policy's range. CWorker records Setup, Execute and Cleanup as letters in a string
 * guarded by a mutex, and a condition variable lets the test wait until Execute has started; in
 * loop mode Execute runs until IsRunning turns false. Every wait is bounded by cBound, so a thread
 * that hangs fails the test instead of blocking it. Trace output is captured with CTraceRecorder
 * and checked by counting message fragments.
 */
#include "core/platform/GUIThread.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
// The upper bound for each wait on another thread in this file.
const std::chrono::seconds cBound(5);

// A worker that loops while it runs, noting what happened on its own thread.
class CWorker : public CGUIThread
{
public:
    // The default 256 * 1024 is the 262144 that the start-up trace reports; with bLoop false
    // Execute returns as soon as it has recorded its run.
    explicit CWorker(Qe_UInt uiStackSize = 256 * 1024, bool bLoop = true)
        : CGUIThread(uiStackSize), m_bLoop(bLoop)
    {
    }
    ~CWorker() override {}

    bool WaitStarted()
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        // The predicate covers spurious wakeups and a notification sent before the wait began;
        // wait_for returns false on timeout, so the caller can assert instead of hanging.
        return m_kChanged.wait_for(kLock, cBound, [this] { return m_iExecutions > 0; });
    }

    int Executions()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_iExecutions;
    }

    std::string Order()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_kOrder;
    }

    void* SeenArg()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_pSeenArg;
    }

    using CGUIThread::LevelToPriority;
    using CGUIThread::PriorityToLevel;

protected:
    void Setup() override { Note("S"); }
    // The letter, argument and count are updated under one lock and waiters are woken while it is
    // held, so WaitStarted sees all three together.
    void Execute(void* pArg) override
    {
        {
            std::lock_guard<std::mutex> kLock(m_kMutex);
            m_kOrder += "E";
            m_pSeenArg = pArg;
            ++m_iExecutions;
            m_kChanged.notify_all();
        }
        // IsRunning is polled from the worker thread; it turns false after InitShutdown, which
        // ends the loop and lets Cleanup run.
        while (m_bLoop && IsRunning())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Cleanup() override { Note("C"); }

private:
    void Note(const char* pcStep)
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kOrder += pcStep;
    }

    std::mutex m_kMutex;
    std::condition_variable m_kChanged;
    int m_iExecutions = 0;
    std::string m_kOrder;
    void* m_pSeenArg = nullptr;
    bool m_bLoop;
};

// The identifier as the messages print it.
std::string IdText(void* pThreadId)
{
    // Converts the pointer through Qe_String, the same way the trace messages format it; the UTF-8
    // buffer comes from new[] and is freed after copying.
    Qe_UTF8* pubText = Qe_String(static_cast<const void*>(pThreadId)).ToUTF8_Alloc();
    const std::string kText = reinterpret_cast<const char*>(pubText);
    delete[] pubText;
    return kText;
}

// Polls a condition that another thread makes true, within the bound.
template <class Condition>
bool Eventually(Condition fnCondition)
{
    // The steady clock is used so that changes to the wall-clock time cannot stretch or cut short
    // the bound.
    const auto kEnd = std::chrono::steady_clock::now() + cBound;
    while (!fnCondition())
    {
        if (std::chrono::steady_clock::now() > kEnd)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(CGUIThreadTest, StartsRunsAndStopsAWorkerThread)
{
    CTraceRecorder kLog;
    CWorker kWorker;
    EXPECT_FALSE(kWorker.IsRunning());
    int iArg = 0;
    // Start returns 0 when it creates the thread; a second Start while running returns 1 and
    // creates no thread.
    ASSERT_EQ(kWorker.Start(&iArg), 0);
    EXPECT_TRUE(kWorker.IsRunning());
    ASSERT_TRUE(kWorker.WaitStarted());
    EXPECT_EQ(kWorker.SeenArg(), &iArg);
    EXPECT_EQ(kWorker.GetArg(), &iArg);
    EXPECT_NE(kWorker.GetThreadId(), nullptr);
    EXPECT_EQ(kWorker.Start(nullptr), 1) << "already running: nothing happens";

    kWorker.InitShutdown();
    kWorker.WaitForShutdown();
    EXPECT_FALSE(kWorker.IsRunning());
    EXPECT_TRUE(kWorker.IsShutdownCompleted());
    // "SEC" shows Setup, Execute and Cleanup each ran once, in that order.
    EXPECT_EQ(kWorker.Order(), "SEC");
    EXPECT_EQ(kWorker.Executions(), 1) << "no second thread";

    EXPECT_EQ(kLog.Count("DEBUG: CGUIThreadPOSIX::Start: Attributes have been initialized.\n"), 1u);
    EXPECT_EQ(
        kLog.Count("DEBUG: CGUIThreadPOSIX::Start: New stacksize (262144) has been set to the attributes.\n"),
        1u);
    EXPECT_EQ(kLog.Count("DEBUG: CGUIThreadPOSIX::Start: Thread with ID-Nr: "), 1u);
    EXPECT_EQ(kLog.Count(" has been created.\n"), 1u);
    EXPECT_EQ(kLog.Count("DEBUG: CGUIThreadPOSIX::Start: Attributes have been destroyed.\n"), 1u);
    EXPECT_EQ(kLog.Count("DEBUG: CGUIThread::EntryPoint: Thread with ID "), 1u);
    EXPECT_EQ(kLog.Count("DEBUG: CGUIThreadPOSIX::WaitForShutdown: Thread-ID: "), 2u);
    EXPECT_EQ(kLog.Count(" - finished.\n"), 1u);
}

TEST(CGUIThreadTest, EntryPointNamesTheThreadByTheIdentifierStartStored)
{
    CTraceRecorder kLog;
    CWorker kWorker(256 * 1024, false);
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    kWorker.WaitForShutdown();
    // The identifier is read after the thread has finished and still matches both the creation and
    // the start-up message.
    const std::string kID = IdText(kWorker.GetThreadId());
    EXPECT_EQ(kLog.Count("CGUIThread::EntryPoint: Thread with ID " + kID + " has started.\n"), 1u);
    EXPECT_EQ(kLog.Count("CGUIThreadPOSIX::Start: Thread with ID-Nr: " + kID + " has been created.\n"), 1u);
}

TEST(CGUIThreadTest, WorkThatReturnsAtOnceLeavesTheThreadFinished)
{
    CWorker kWorker(256 * 1024, false);
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    // With looping off the thread finishes by itself, without InitShutdown, so completion is
    // polled rather than waited for.
    ASSERT_TRUE(Eventually([&] { return kWorker.IsShutdownCompleted(); }));
    EXPECT_TRUE(Eventually([&] { return !kWorker.IsRunning(); }));
    kWorker.WaitForShutdown();
    // A finished thread can be started again.
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    kWorker.WaitForShutdown();
    EXPECT_EQ(kWorker.Executions(), 2);
}

TEST(CGUIThreadTest, ZeroStackSizeWarnsOnceAndStillStarts)
{
    CTraceRecorder kLog;
    CWorker kWorker(0, false);
    // The warning comes from the constructor, before Start, and starting still succeeds with a
    // zero stack size.
    EXPECT_EQ(kLog.Lines(),
              std::vector<std::string>{
                  "WARNING: CGUIThread::CGUIThread: Trying to create a thread with stack size of 0. This "
                  "may lead to unexpected behaviour on some systems.\n"});
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    kWorker.WaitForShutdown();
    EXPECT_TRUE(kWorker.IsShutdownCompleted());
    EXPECT_EQ(kLog.Count("CGUIThread::CGUIThread: Trying to create a thread with stack size of 0."), 1u);
}

TEST(CGUIThreadTest, StackBelowThePlatformMinimumIsRaisedToIt)
{
    // The platform's minimum stack size; half of it is requested so that the raised value shows in
    // the trace.
    const long iMinimum = sysconf(_SC_THREAD_STACK_MIN);
    ASSERT_GT(iMinimum, 1);
    CTraceRecorder kLog;
    CWorker kWorker(static_cast<Qe_UInt>(iMinimum / 2), false);
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    kWorker.WaitForShutdown();
    EXPECT_TRUE(kWorker.IsShutdownCompleted());
    EXPECT_EQ(kLog.Count("Error while setting the new stacksize"), 0u);
    // The size that was set equals the minimum, not the half that was requested.
    EXPECT_EQ(kLog.Count("DEBUG: CGUIThreadPOSIX::Start: New stacksize (" + std::to_string(iMinimum) +
                         ") has been set to the attributes.\n"),
              1u);
}

// Spins on the base's running flag only, so that it may outlive the destruction of its subclass part.
// It does not let itself be cancelled: a cancelled thread's stack is unwound in a way the address
// sanitizer does not follow. Clearing the running flag ends it all the same.
class CSpinner : public CGUIThread
{
public:
    CSpinner() : CGUIThread(256 * 1024) {}
    static std::atomic<bool> ms_bSpinning;

protected:
    // Spin gets only the base pointer, so the loop calls nothing of the subclass and can keep
    // running while the CSpinner part is destroyed.
    void Execute(void*) override { Spin(this); }

private:
    static void Spin(CGUIThread* pkThread)
    {
        // Cancellation is switched off before the flag is raised, so once the test sees
        // ms_bSpinning the thread can no longer be cancelled.
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
        ms_bSpinning = true;
        while (pkThread->IsRunning())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};
std::atomic<bool> CSpinner::ms_bSpinning(false);

TEST(CGUIThreadTest, DestroyingARunningThreadTerminatesAndWaitsForIt)
{
    CTraceRecorder kLog;
    {
        CSpinner kSpinner;
        // The flag is static and shared, so it is reset before each start.
        CSpinner::ms_bSpinning = false;
        ASSERT_EQ(kSpinner.Start(nullptr), 0);
        // The scope closes only after the thread is known to be spinning, so the destructor finds
        // it running, warns, and calls Terminate.
        ASSERT_TRUE(Eventually([] { return CSpinner::ms_bSpinning.load(); }));
    } // the thread must be gone before the object is (the address sanitizer sees any later access)
    EXPECT_EQ(kLog.Count("WARNING: CGUIThread::Destructor: Thread with ID "), 1u);
    EXPECT_EQ(kLog.Count(" is still running, calling Terminate() now.\n"), 1u);
    EXPECT_EQ(kLog.Count("WARNING: CGUIThreadPOSIX::Terminate: Thread with ID-Nr: "), 1u);
    EXPECT_EQ(kLog.Count(" has been terminated.\n"), 1u);
}

TEST(CGUIThreadTest, TerminateWithoutAThreadReportsItAsGone)
{
    CTraceRecorder kLog;
    CWorker kWorker;
    // Terminate on a worker that never started logs that the thread was not found and leaves it
    // not running.
    kWorker.Terminate();
    EXPECT_FALSE(kWorker.IsRunning());
    EXPECT_EQ(kLog.Count(" not found, seems already terminated.\n"), 1u);
}

TEST(CGUIThreadTest, EntryPointRefusesANullObject)
{
    CTraceRecorder kLog;
    // EntryPoint is the static thread start function; given null it returns null and logs an error
    // with its source location.
    EXPECT_EQ(CGUIThread::EntryPoint(nullptr), nullptr);
    EXPECT_EQ(kLog.Count("): ERROR: CGUIThread::EntryPoint: pThis is a null-pointer!\n"), 1u);
}

TEST(CGUIThreadTest, PriorityUnderTheDefaultPolicy)
{
    CTraceRecorder kLog;
    CWorker kWorker;
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    ASSERT_TRUE(kWorker.WaitStarted());

    // The unset level changes nothing and writes no SetPriority trace.
    kWorker.SetPriority(GUITHREAD_PRIORITY_NOT_SET);
    EXPECT_EQ(kLog.Count("SetPriority"), 0u);

    // The time-sharing policy's range is 0 to 0: every level maps to priority 0 and back to level 0.
    kWorker.SetPriority(GUITHREAD_PRIORITY_HIGH);
    EXPECT_EQ(kLog.Count(" has been set to 9.\n"), 1u);
    EXPECT_EQ(kWorker.GetPriority(), GUITHREAD_PRIORITY_IDLE);

    kWorker.InitShutdown();
    kWorker.WaitForShutdown();
}

// One row: the policy's minimum and maximum priority, a level, the priority expected for it, and
// the level that priority maps back to.
struct PriorityCase
{
    Qe_Int iMin;
    Qe_Int iMax;
    ThreadPriority_t eLevel;
    Qe_Int iPriority;
    ThreadPriority_t eLevelBack;
};

TEST(CGUIThreadTest, PriorityLevelsMapOntoThePolicyRange)
{
    // Mapping to a priority and back can lose precision, as rows one, three and five show; a range
    // of 0 to 0 maps every level to 0, which reads back as the idle level.
    const PriorityCase akCases[] = {
        {1, 99, GUITHREAD_PRIORITY_REALTIME, 91, GUITHREAD_PRIORITY_ABOVE_CRITICAL},
        {1, 99, GUITHREAD_PRIORITY_IDLE, 1, GUITHREAD_PRIORITY_IDLE},
        {1, 99, GUITHREAD_PRIORITY_HIGH, 55, GUITHREAD_PRIORITY_BELOW_HIGH},
        {0, 0, GUITHREAD_PRIORITY_REALTIME, 0, GUITHREAD_PRIORITY_IDLE},
        {-20, 19, GUITHREAD_PRIORITY_NORM, -8, GUITHREAD_PRIORITY_ABOVE_LOW},
    };
    for (const PriorityCase& kCase : akCases)
    {
        EXPECT_EQ(CWorker::LevelToPriority(kCase.eLevel, kCase.iMin, kCase.iMax), kCase.iPriority)
            << kCase.eLevel;
        EXPECT_EQ(CWorker::PriorityToLevel(kCase.iPriority, kCase.iMin, kCase.iMax), kCase.eLevelBack)
            << kCase.eLevel;
    }
    // Priorities outside the policy range are clamped to the highest and lowest level.
    EXPECT_EQ(CWorker::PriorityToLevel(200, 1, 99), GUITHREAD_PRIORITY_REALTIME) << "bounded above";
    EXPECT_EQ(CWorker::PriorityToLevel(-5, 1, 99), GUITHREAD_PRIORITY_IDLE) << "bounded below";
}

} // namespace
