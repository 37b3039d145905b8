// Platform services: tracked heap figures, atomic steps, clocks and waits, console output, stdio layer,
// trigonometric tables.
#include "base/Qe_Platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// An allocation the allocator cannot serve gives null, as it does without the sanitizers, instead of
// ending the test program: the tracked heap's failure path is tested that way.
extern "C" const char* __asan_default_options()
{
    // The sanitizer runtime reads these options once at start-up, so the setting holds for every
    // test in this program, not only the heap tests.
    return "allocator_may_return_null=1";
}

namespace
{

// ---------------------------------------------------------------------------------------------------------
// Tracked heap
// ---------------------------------------------------------------------------------------------------------
TEST(Qe_PlatformHeap, MallocAndFreeBalanceTheFigures)
{
    // Figures are compared with values taken at the start, so the checks hold whatever earlier
    // tests left in the global counters.
    const size_t uiUsedBefore = Qe_GetUsedMemory();
    const size_t uiAllocsBefore = Qe_GetNumAllocs();

    // The second argument, 7 here, is passed again to the matching Qe_Free below.
    void* pvBlock = Qe_Malloc(100, 7);
    ASSERT_NE(pvBlock, nullptr);
    EXPECT_EQ(Qe_GetUsedMemory(), uiUsedBefore + 100);
    EXPECT_EQ(Qe_GetNumAllocs(), uiAllocsBefore + 1);
    // Peak and largest block are only checked from below, since both may already hold larger
    // values from earlier allocations.
    EXPECT_GE(Qe_GetUsedMemoryMax(), uiUsedBefore + 100);
    EXPECT_GE(Qe_GetUsedMemoryLargestBlock(), 100u);
    // The whole block is usable and suitably aligned.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pvBlock) % alignof(std::max_align_t), 0u);
    // Writing all 100 bytes and reading back the last one shows the block covers the full request;
    // under the sanitizer an overrun would be reported here.
    Qe_Memset(pvBlock, 0xAB, 100);
    EXPECT_EQ(static_cast<unsigned char*>(pvBlock)[99], 0xAB);

    Qe_Free(pvBlock, 7);
    EXPECT_EQ(Qe_GetUsedMemory(), uiUsedBefore);
    EXPECT_EQ(Qe_GetNumAllocs(), uiAllocsBefore);
    // Freeing lowers the used figure and the count but leaves the peak where the allocation put
    // it.
    EXPECT_GE(Qe_GetUsedMemoryMax(), uiUsedBefore + 100);
}

TEST(Qe_PlatformHeap, FreeOfNullChangesNothing)
{
    const size_t uiUsed = Qe_GetUsedMemory();
    const size_t uiAllocs = Qe_GetNumAllocs();
    // The one-argument form is used; a null block must leave both counters untouched.
    Qe_Free(nullptr);
    EXPECT_EQ(Qe_GetUsedMemory(), uiUsed);
    EXPECT_EQ(Qe_GetNumAllocs(), uiAllocs);
}

TEST(Qe_PlatformHeap, FailedRequestIsNotCounted)
{
    // SIZE_MAX leaves no room for the block header and is refused before the allocator is asked; the
    // others pass that check and are refused by the allocator itself (no allocation may exceed
    // PTRDIFF_MAX bytes).
    const size_t auiSizes[] = {SIZE_MAX, SIZE_MAX - 64, static_cast<size_t>(PTRDIFF_MAX),
                               static_cast<size_t>(PTRDIFF_MAX) + 1};
    for (const size_t uiSize : auiSizes)
    {
        const size_t uiUsed = Qe_GetUsedMemory();
        const size_t uiAllocs = Qe_GetNumAllocs();
        // Both high-water figures are cleared first, so any nonzero reading after the refused
        // request would show that the failed size reached the figures.
        Qe_ClearUsedMemoryMax();
        Qe_ClearUsedMemoryLargestBlock();
        // Streaming the size into each expectation names which of the four requests failed.
        EXPECT_EQ(Qe_Malloc(uiSize), nullptr) << uiSize;
        EXPECT_EQ(Qe_GetUsedMemory(), uiUsed) << uiSize;
        EXPECT_EQ(Qe_GetNumAllocs(), uiAllocs) << uiSize;
        EXPECT_EQ(Qe_GetUsedMemoryMax(), 0u) << uiSize;
        EXPECT_EQ(Qe_GetUsedMemoryLargestBlock(), 0u) << uiSize;
    }
}

TEST(Qe_PlatformHeap, ClearedPeakRestartsFromTheNextAllocation)
{
    // The held block keeps used memory at 64 bytes or more while the peak is cleared.
    void* pvHeld = Qe_Malloc(64);
    ASSERT_NE(pvHeld, nullptr);
    Qe_ClearUsedMemoryMax();
    // Clearing sets the peak to 0 even though memory is still in use; it is not reseeded from the
    // current figure.
    EXPECT_EQ(Qe_GetUsedMemoryMax(), 0u);

    void* pvNext = Qe_Malloc(16);
    ASSERT_NE(pvNext, nullptr);
    // The next allocation raises the peak to the whole current usage (the held 64 bytes, the new
    // 16 and anything else outstanding), not to the 16-byte request alone.
    EXPECT_EQ(Qe_GetUsedMemoryMax(), Qe_GetUsedMemory());
    Qe_Free(pvNext);
    Qe_Free(pvHeld);
}

TEST(Qe_PlatformHeap, LargestBlockKeepsTheLargestRequestUntilCleared)
{
    Qe_ClearUsedMemoryLargestBlock();
    EXPECT_EQ(Qe_GetUsedMemoryLargestBlock(), 0u);
    void* pvA = Qe_Malloc(300);
    void* pvB = Qe_Malloc(200);
    // The figure is the largest single request, not a sum: 300 then 200 leaves it at 300.
    EXPECT_EQ(Qe_GetUsedMemoryLargestBlock(), 300u);
    Qe_Free(pvA);
    Qe_Free(pvB);
    // Freeing both blocks does not lower it; only Qe_ClearUsedMemoryLargestBlock does.
    EXPECT_EQ(Qe_GetUsedMemoryLargestBlock(), 300u);
}

TEST(Qe_PlatformHeap, FreeMemoryIsAvailableMinusUsedAndWraps)
{
    // Announcing exactly 1000 bytes above current usage makes the expected free figure 1000
    // regardless of what is outstanding.
    const size_t uiAvailable = Qe_GetUsedMemory() + 1000;
    Qe_SetAvailableMemory(uiAvailable);
    EXPECT_EQ(Qe_GetAvailableMemory(), uiAvailable);
    EXPECT_EQ(Qe_GetFreeMemory(), 1000u);

    void* pvBlock = Qe_Malloc(1500); // more than announced: still granted
    ASSERT_NE(pvBlock, nullptr);
    // Free memory is available minus used in size_t arithmetic, so 1000 - 1500 wraps to SIZE_MAX -
    // 499 instead of stopping at 0.
    EXPECT_EQ(Qe_GetFreeMemory(), static_cast<size_t>(0) - 500u);
    Qe_Free(pvBlock);
    const size_t uiZero = 0;
    // The available figure is global state; setting it back to 0 keeps this test's value out of
    // later tests.
    Qe_SetAvailableMemory(uiZero);
}

TEST(Qe_PlatformHeap, FiguresStayExactUnderConcurrentUse)
{
    const size_t uiUsed = Qe_GetUsedMemory();
    const size_t uiAllocs = Qe_GetNumAllocs();
    // Four threads each make 2000 allocate-and-free pairs; a lost update to the shared counters
    // would leave the final figures off from the starting ones.
    std::vector<std::thread> akThreads;
    for (int t = 0; t < 4; ++t)
    {
        akThreads.emplace_back(
            [t]
            {
                for (int i = 0; i < 2000; ++i)
                {
                    // Sizes run from 1 to 97 bytes: for t = 3 and i = 95, (95 + 3) % 97 = 1 gives
                    // a 2-byte block.
                    void* pv = Qe_Malloc(static_cast<size_t>(1 + (i + t) % 97));
                    Qe_Free(pv);
                }
            });
    }
    for (std::thread& kThread : akThreads)
    {
        kThread.join();
    }
    // Exact equality after join holds only if every update to the used and count figures took
    // effect.
    EXPECT_EQ(Qe_GetUsedMemory(), uiUsed);
    EXPECT_EQ(Qe_GetNumAllocs(), uiAllocs);
}

TEST(Qe_PlatformMemory, CopyMoveAndFillReturnTheDestination)
{
    unsigned char aubBuf[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char aubDst[8] = {};

    // Each routine returns its destination pointer, as the standard memcpy, memmove and memset do.
    EXPECT_EQ(Qe_Memcpy(aubDst, aubBuf, 8), aubDst);
    EXPECT_EQ(aubDst[7], 8);

    // Overlapping move to the right keeps the source order.
    EXPECT_EQ(Qe_Memmove(aubBuf + 2, aubBuf, 6), aubBuf + 2);
    // Moving bytes 0..5 to positions 2..7 must copy from the end: a front-to-back byte copy would
    // give 1, 2, 1, 2, 1, 2, 1, 2.
    const unsigned char aubMoved[8] = {1, 2, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(aubBuf[i], aubMoved[i]) << i;
    }

    // aubDst holds 1..8 from the copy above, so only the first three bytes change and byte 3 keeps
    // its 4.
    EXPECT_EQ(Qe_Memset(aubDst, 0x5A, 3), aubDst);
    EXPECT_EQ(aubDst[2], 0x5A);
    EXPECT_EQ(aubDst[3], 4);

    // Zero counts with null pointers are harmless.
    EXPECT_EQ(Qe_Memcpy(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(Qe_Memset(nullptr, 0, 0), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Atomic steps
// ---------------------------------------------------------------------------------------------------------
TEST(Qe_PlatformAtomic, StepsAreAtomicAcrossThreads)
{
    // The counter is shared by reference with all threads; volatile Qe_Int is the type the step
    // functions take.
    volatile Qe_Int iCounter = 0;
    const int kThreads = 4;
    const int kSteps = 20000;
    std::vector<std::thread> akThreads;
    for (int t = 0; t < kThreads; ++t)
    {
        akThreads.emplace_back(
            [&iCounter]
            {
                for (int i = 0; i < kSteps; ++i)
                {
                    // Each pass nets +1, but the mixed steps interleave across threads, so a
                    // non-atomic step would show as a final value other than kThreads * kSteps =
                    // 80000.
                    Qe_Atomic_gcc::increment(&iCounter);
                    Qe_Atomic_gcc::increment(&iCounter);
                    Qe_Atomic_gcc::decrement(&iCounter);
                }
            });
    }
    for (std::thread& kThread : akThreads)
    {
        kThread.join();
    }
    EXPECT_EQ(iCounter, kThreads * kSteps);
    // decrement returns the value after the step: 80000 becomes 79999.
    EXPECT_EQ(Qe_Atomic_gcc::decrement(&iCounter), kThreads * kSteps - 1);
}

// ---------------------------------------------------------------------------------------------------------
// Qe_Time64
// ---------------------------------------------------------------------------------------------------------
TEST(Qe_PlatformTime64, ArithmeticCarriesAndBorrowsAcrossTheWords)
{
    // The default constructor and the one-argument form both give zero in both words.
    EXPECT_EQ(Qe_Time64(), Qe_Time64(0, 0));
    EXPECT_EQ(Qe_Time64(0), Qe_Time64(0, 0));

    // The low word borrows: 5 - 10 wraps to 0xFFFFFFFB and the high word drops from 1 to 0.
    EXPECT_EQ(Qe_Time64(1, 5) - Qe_Time64(0, 10), Qe_Time64(0, 0xFFFFFFFBu));
    EXPECT_EQ(Qe_Time64(3, 10) - Qe_Time64(1, 4), Qe_Time64(2, 6));
    // The low word carries: 0xFFFFFFFF + 2 leaves 1 in the low word and moves 1 into the high
    // word.
    EXPECT_EQ(Qe_Time64(0, 0xFFFFFFFFu) + Qe_Time64(0, 2), Qe_Time64(1, 1));
    EXPECT_EQ(Qe_Time64(2, 1) + Qe_Time64(3, 4), Qe_Time64(5, 5));
    // Equality compares both words, so a high-word 1 differs from a low-word 1.
    EXPECT_NE(Qe_Time64(1, 0), Qe_Time64(0, 1));

    Qe_Time64 kTime;
    kTime.Set(2, 3);
    EXPECT_DOUBLE_EQ(kTime.toDouble(), 2.0 * 4294967296.0 + 3.0);
}

// ---------------------------------------------------------------------------------------------------------
// Millisecond and microsecond conversion
// ---------------------------------------------------------------------------------------------------------
Qe_Time64 Micros(Qe_UInt64 uiMicros)
{
    // The first constructor argument is the high 32 bits and the second the low 32 bits of the
    // microsecond count; the cast keeps only the low bits for the second.
    return Qe_Time64(static_cast<Qe_UInt>(uiMicros >> 32), static_cast<Qe_UInt>(uiMicros));
}

TEST(Qe_PlatformClock, MillisecondConversion)
{
    struct Case
    {
        Qe_UInt64 uiMicros;
        Qe_UInt uiMs;
    };
    // Milliseconds are truncated, so 999 µs gives 0; 0x100000000 µs, with only the high word set,
    // is 4294967296 µs and truncates to 4294967 ms.
    const Case akCases[] = {
        {0, 0}, {999, 0}, {1000, 1}, {1500000, 1500}, {0x100000000ull, 4294967}, // across the low word
    };
    for (const Case& kCase : akCases)
    {
        EXPECT_EQ(Qe_GetMS(Micros(kCase.uiMicros)), kCase.uiMs) << kCase.uiMicros;
    }
}

// The millisecond clock starts again at 0 after 2^32 ms instead of sticking at its maximum, so an
// interval taken as an unsigned difference stays right across the wrap.
TEST(Qe_PlatformClock, MillisecondClockWrapsAndIntervalsSurviveTheWrap)
{
    // The factor is the float constant 0.001f widened to double, not the double 0.001; the
    // assertion below checks that the start it produces lies within 32 ms of the wrap.
    const double dFactor = static_cast<double>(0.001f);
    const Qe_UInt64 uiBefore = static_cast<Qe_UInt64>(4294967280.0 / dFactor); // ~16 ms before the wrap
    const Qe_UInt uiMsBefore = Qe_GetMS(Micros(uiBefore));
    // 0xFFFFFFE0 is 2^32 - 32, the lowest reading accepted as just before the wrap.
    ASSERT_GE(uiMsBefore, 0xFFFFFFE0u);

    const Qe_UInt uiMsAfter = Qe_GetMS(Micros(uiBefore + 40000)); // 40 ms later
    EXPECT_LT(uiMsAfter, 100u);
    // Unsigned subtraction absorbs the wrap: from 0xFFFFFFF0 to 24 the difference is 16 + 24 = 40.
    const Qe_UInt uiElapsed = uiMsAfter - uiMsBefore;
    EXPECT_GE(uiElapsed, 39u);
    EXPECT_LE(uiElapsed, 41u);
}

TEST(Qe_PlatformClock, MicrosecondConversionWraps)
{
    EXPECT_EQ(Qe_GetMicroSec(Micros(1234567)), 1234567u);
    // Only the low 32 bits of the microsecond count are returned, so 0x100000005 gives 5.
    EXPECT_EQ(Qe_GetMicroSec(Micros(0x100000005ull)), 5u);
}

// ---------------------------------------------------------------------------------------------------------
// Clock source and active waits (stepped clock, no real time spent)
// ---------------------------------------------------------------------------------------------------------
class SteppedClock : public ::testing::Test
{
protected:
    // The state is static because Source is installed as a plain function pointer, which carries
    // no object.
    static std::atomic<Qe_UInt64> s_uiNow;
    static std::atomic<Qe_UInt64> s_uiStep;
    static std::atomic<int> s_iReads;

    // Each call counts one read, returns the current time, then advances it by the step; with a
    // step of 0 the clock stands still.
    static Qe_Time64 Source()
    {
        s_iReads.fetch_add(1);
        return Micros(s_uiNow.fetch_add(s_uiStep.load()));
    }

    void SetUp() override
    {
        s_uiNow = 0;
        s_uiStep = 0;
        s_iReads = 0;
        // Each test installs the stepped source over freshly reset values; TearDown passes
        // nullptr, which returns to the default source that DefaultSourceIsTheMonotonicClock
        // reads.
        Qe_SetTickSource(&Source);
    }
    void TearDown() override { Qe_SetTickSource(nullptr); }
};
// Definitions of the static members; SetUp resets them before each test.
std::atomic<Qe_UInt64> SteppedClock::s_uiNow(0);
std::atomic<Qe_UInt64> SteppedClock::s_uiStep(0);
std::atomic<int> SteppedClock::s_iReads(0);

TEST_F(SteppedClock, TicksComeFromTheInstalledSource)
{
    // 1,500,000 µs converts to 1500 ms, obtained with a single call to the source.
    s_uiNow = 1500000;
    EXPECT_EQ(Qe_GetMS(Qe_GetTicks64()), 1500u);
    EXPECT_EQ(s_iReads.load(), 1);
}

TEST_F(SteppedClock, ActiveWaitEndsAfterTheRequestedTime)
{
    // The clock starts at 5000 ms; a second Qe_Wait argument of 1 selects the active,
    // clock-polling wait in these tests.
    s_uiNow = 5000000;
    s_uiStep = 1000; // every reading advances 1 ms
    EXPECT_TRUE(Qe_Wait(10, 1));
    // One start reading, then one reading per elapsed millisecond until 10 have passed.
    EXPECT_EQ(s_iReads.load(), 11);
}

TEST_F(SteppedClock, ActiveWaitAcrossTheWrapWaitsTheFullTime)
{
    const double dFactor = static_cast<double>(0.001f);
    // 4294967290 ms is 6 ms before 2^32, so a 20 ms wait has to run across the wrap.
    s_uiNow = static_cast<Qe_UInt64>(4294967290.0 / dFactor); // a few ms before the wrap
    s_uiStep = 1000;
    EXPECT_TRUE(Qe_Wait(20, 1));
    // The bounds leave a reading or two of slack for where the float-scaled start falls, while
    // still requiring about the full 20 readings.
    EXPECT_GE(s_iReads.load(), 20);
    EXPECT_LE(s_iReads.load(), 22);
}

TEST_F(SteppedClock, ActiveWaitOfZeroReturnsAtOnce)
{
    // With the step at 0 the clock never moves, so the zero wait must end without any time
    // passing.
    EXPECT_TRUE(Qe_Wait(0, 1));
    EXPECT_LE(s_iReads.load(), 2);
}

TEST(Qe_PlatformClock, DefaultSourceIsTheMonotonicClock)
{
    // A null source selects the default.
    Qe_SetTickSource(nullptr);
    timespec kBefore;
    clock_gettime(CLOCK_MONOTONIC, &kBefore);
    const Qe_Time64 kTicks = Qe_GetTicks64();
    timespec kAfter;
    clock_gettime(CLOCK_MONOTONIC, &kAfter);

    // Nanoseconds are truncated to whole microseconds; the ticks must fall between the two
    // readings, which needs the same clock and the same origin.
    const double dBefore =
        static_cast<double>(kBefore.tv_sec) * 1e6 + static_cast<double>(kBefore.tv_nsec / 1000);
    const double dAfter =
        static_cast<double>(kAfter.tv_sec) * 1e6 + static_cast<double>(kAfter.tv_nsec / 1000);
    EXPECT_GE(kTicks.toDouble(), dBefore);
    EXPECT_LE(kTicks.toDouble(), dAfter);
}

// ---------------------------------------------------------------------------------------------------------
// Passive waits
// ---------------------------------------------------------------------------------------------------------
TEST(Qe_PlatformWait, PassiveSleepDuration)
{
    struct Case
    {
        Qe_UInt uiAsked;
        Qe_UInt uiSlept;
    };
    // Requests up to 5 ms are slept in full, longer ones 5 ms shorter: 6 gives 1, 100 gives 95 and
    // 0xFFFFFFFF gives 0xFFFFFFFA.
    const Case akCases[] = {{0, 0}, {1, 1}, {5, 5}, {6, 1}, {100, 95}, {0xFFFFFFFFu, 0xFFFFFFFAu}};
    for (const Case& kCase : akCases)
    {
        EXPECT_EQ(Qe_WaitSleepMS(kCase.uiAsked), kCase.uiSlept) << kCase.uiAsked;
    }
}

double ElapsedMs(std::chrono::steady_clock::time_point kStart)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}

TEST(Qe_PlatformWait, PassiveWaitSleeps)
{
    const auto kStart = std::chrono::steady_clock::now();
    // A second argument of 0 takes the passive path; a zero request returns true at once.
    EXPECT_TRUE(Qe_Wait(0, 0));
    EXPECT_TRUE(Qe_Wait(25, 0)); // sleeps 20 ms
    const double dElapsed = ElapsedMs(kStart);
    // The lower bound is the 20 ms actually slept; the upper bound only catches a wait that does
    // not end.
    EXPECT_GE(dElapsed, 20.0);
    EXPECT_LT(dElapsed, 2000.0);
}

// A handler that does nothing replaces the default action for SIGUSR1, which would end the
// process, so the signal only interrupts the sleep.
extern "C" void IgnoreSignal(int) {}

// A signal interrupts the sleep; the wait resumes with the remaining time instead of returning early.
TEST(Qe_PlatformWait, PassiveWaitResumesAfterInterruption)
{
    struct sigaction kAction = {};
    struct sigaction kPrevious = {};
    kAction.sa_handler = &IgnoreSignal;
    sigemptyset(&kAction.sa_mask);
    kAction.sa_flags = 0; // no automatic restart: nanosleep reports EINTR
    ASSERT_EQ(sigaction(SIGUSR1, &kAction, &kPrevious), 0);

    // bDone is atomic because the main thread polls it while the sleeper sets it; dElapsed is read
    // only after join.
    std::atomic<bool> bDone(false);
    double dElapsed = 0.0;
    std::thread kSleeper(
        [&]
        {
            const auto kStart = std::chrono::steady_clock::now();
            Qe_Wait(65, 0); // sleeps 60 ms
            dElapsed = ElapsedMs(kStart);
            bDone = true;
        });
    const pthread_t kHandle = kSleeper.native_handle();
    // Up to five signals 8 ms apart arrive within about 40 ms, all inside the 60 ms sleep, and
    // stop once the sleeper is done.
    for (int i = 0; i < 5 && !bDone; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        if (!bDone)
        {
            // pthread_kill aims the signal at the sleeping thread, so its sleep call, not the main
            // thread's, is the one interrupted.
            pthread_kill(kHandle, SIGUSR1);
        }
    }
    kSleeper.join();
    // Restoring the previous action keeps the handler from affecting later tests.
    sigaction(SIGUSR1, &kPrevious, nullptr);
    // A wait that gave up at the first interruption would measure about 8 ms.
    EXPECT_GE(dElapsed, 60.0);
}

// ---------------------------------------------------------------------------------------------------------
// Console output
// ---------------------------------------------------------------------------------------------------------
TEST(Qe_PlatformConsole, StringAndCharacterGoUnchangedToStandardOutput)
{
    ::testing::internal::CaptureStdout();
    Qe_PlatformStringOut("line one\nno newline");
    Qe_PlatformCharOut('!');
    // A byte above 0x7F passes through unchanged, as the final \xE9 of the expected string shows.
    Qe_PlatformCharOut(static_cast<Qe_Char>(0xE9));
    // Flushing before the capture ends makes sure buffered characters are part of the captured
    // text.
    std::fflush(stdout);
    const std::string kOut = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(kOut, std::string("line one\nno newline!\xE9"));
}

// ---------------------------------------------------------------------------------------------------------
// Stdio file layer
// ---------------------------------------------------------------------------------------------------------
TEST(Qe_PlatformFileIO, WriteSeekTellAndReadBack)
{
    // The process id in the name keeps concurrent runs of the test program from sharing one file.
    const std::string kPath =
        std::string(SKYLET_TEST_OUTPUT_DIR) + "/platform_fileio_" + std::to_string(getpid()) + ".bin";
    void* pvOut = Qe_PlatformFileIO::Qe_PlatformFOpen(kPath.c_str(), "wb");
    ASSERT_NE(pvOut, nullptr);
    EXPECT_EQ(Qe_PlatformFileIO::Qe_PlatformFWrite(pvOut, "0123456789", 10), 10u);
    EXPECT_EQ(Qe_PlatformFileIO::Qe_PlatformFTell(pvOut), 10u);
    Qe_PlatformFileIO::Qe_PlatformFClose(pvOut);

    void* pvIn = Qe_PlatformFileIO::Qe_PlatformFOpen(kPath.c_str(), "rb");
    ASSERT_NE(pvIn, nullptr);
    char acBuf[16] = {};
    // Origin 2 counts from the end, so -4 lands at 10 - 4 = 6.
    EXPECT_TRUE(Qe_PlatformFileIO::Qe_PlatformFSeek(pvIn, -4, 2));
    EXPECT_EQ(Qe_PlatformFileIO::Qe_PlatformFTell(pvIn), 6u);
    // Only 4 of the 16 requested bytes remain; the buffer was zeroed, so they read back as a
    // terminated string.
    EXPECT_EQ(Qe_PlatformFileIO::Qe_PlatformFRead(pvIn, acBuf, 16), 4u); // short read at the end
    EXPECT_EQ(std::string(acBuf), "6789");
    EXPECT_TRUE(Qe_PlatformFileIO::Qe_PlatformFSeek(pvIn, 2, 0));
    // Origin 0 counts from the start and 1 from the current position: 2 then +1 gives 3.
    EXPECT_TRUE(Qe_PlatformFileIO::Qe_PlatformFSeek(pvIn, 1, 1));
    EXPECT_EQ(Qe_PlatformFileIO::Qe_PlatformFTell(pvIn), 3u);
    // 3 - 20 would be before the start, so the seek reports failure.
    EXPECT_FALSE(Qe_PlatformFileIO::Qe_PlatformFSeek(pvIn, -20, 1));   // before the start
    EXPECT_EQ(Qe_PlatformFileIO::Qe_PlatformFWrite(pvIn, "x", 1), 0u); // opened for reading only
    Qe_PlatformFileIO::Qe_PlatformFClose(pvIn);
    std::remove(kPath.c_str());
}

TEST(Qe_PlatformFileIO, UnsupportedOperationsFindNothing)
{
    const std::string kMissing = std::string(SKYLET_TEST_OUTPUT_DIR) + "/no_such_dir/no_such_file";
    // A path under a missing directory cannot be opened and yields null.
    EXPECT_EQ(Qe_PlatformFileIO::Qe_PlatformFOpen(kMissing.c_str(), "rb"), nullptr);

    const Qe_UTF16 awcName[] = {'a', 0};
    const Qe_UTF16 awcMode[] = {'r', 'b', 0};
    // The UTF-16 overload returns null even for a plain one-letter name.
    EXPECT_EQ(Qe_PlatformFileIO::Qe_PlatformFOpen(awcName, awcMode), nullptr);

    Qe_PlatformFileIO::FILE_FIND_DATA kData;
    const Qe_UTF16 awcPattern[] = {'*', 0};
    // Directory search finds nothing: the first call gives a null handle and the others report
    // false.
    EXPECT_EQ(Qe_PlatformFileIO::Qe_PlatformFindFirstFile(awcPattern, &kData), nullptr);
    EXPECT_FALSE(Qe_PlatformFileIO::Qe_PlatformFindNextFile(nullptr, &kData));
    EXPECT_FALSE(Qe_PlatformFileIO::Qe_PlatformFindClose(nullptr));
}

// ---------------------------------------------------------------------------------------------------------
// Trigonometric tables
// ---------------------------------------------------------------------------------------------------------
TEST(Qe_PlatformTrig, TablesFollowTheTruncatedSineAndCosine)
{
    // The tables are filled before they are read.
    Qe_MathInitTable();
    for (Qe_UInt i = 0; i < QE_TRIG_TABLE_SIZE; ++i)
    {
        // Entry i is angle 2πi/8192; each value is 65536 times the sine or cosine, truncated
        // toward zero by the cast into 16.16 fixed point.
        const double dAngle = 2.0 * M_PI * i / 8192.0;
        ASSERT_EQ(s_STable[i], static_cast<Qe_Fixed>(65536.0 * std::sin(dAngle))) << i;
        ASSERT_EQ(s_CTable[i], static_cast<Qe_Fixed>(65536.0 * std::cos(dAngle))) << i;
    }
    EXPECT_EQ(s_CTable[2048], 0);
    // Entry 2048 is a quarter turn and 4096 a half turn, where cosine is exactly -1.
    EXPECT_EQ(s_CTable[4096], -65536);
    EXPECT_EQ(s_STable[2048], 65536);
    // 65536 · sin(π/1024) ≈ 201.06, truncated to 201.
    EXPECT_EQ(s_STable[4], 201);
}

TEST(Qe_PlatformTrig, AngleToIndex)
{
    struct Case
    {
        Qe_Fixed fxAngle;
        Qe_UInt uiIndex;
    };
    // One table step is 2π/8192 rad, about 50.27 in 16.16 units, so -50 truncates to step 0 while
    // -51 reaches step -1 and wraps to 8191; 102944 is π/2 in 16.16 and maps to 2048.
    const Case akCases[] = {
        {0, 0},
        {102944, 2048}, // pi/2
        {-51, 8191},    // just below zero wraps to the last entry
        {-50, 0},       // truncation toward zero
        {411775, 0},    // a full turn (nearest 16.16 value to 2*pi) is index 0 again
        {-411775, 0},   // also backwards
        {823550, 0},    // two turns
        {411775 + 102944, 2048},
    };
    for (const Case& kCase : akCases)
    {
        // Angles are reduced modulo a full turn, in both directions, before the index is taken.
        EXPECT_EQ(RadToId(kCase.fxAngle), kCase.uiIndex) << kCase.fxAngle;
    }
}

TEST(Qe_PlatformTrig, SineAndCosineLookUp)
{
    EXPECT_EQ(Qe_FixCos_Table(0), 65536);
    EXPECT_EQ(Qe_FixSin_Table(0), 0);
    EXPECT_EQ(Qe_FixSin_Table(102944), 65536);
    EXPECT_EQ(Qe_FixCos_Table(102944), 0);
    EXPECT_EQ(Qe_FixCos_Table(411775), 65536);
    // A negative angle reads the wrapped entry through the same index mapping.
    EXPECT_EQ(Qe_FixSin_Table(-51), s_STable[8191]);
}

} // namespace
