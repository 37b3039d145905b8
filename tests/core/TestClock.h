// The framework's clock (Qe_GetTicks64, behind every millisecond time and the profiler's measurements),
// stepped by the test instead of running. The object installs itself as the tick source and restores the
// monotonic clock when it goes. One at a time; any thread may read or step it.
//
//   CTestClock kClock(1000); // the timer's GetTime now reads 1000
//   kClock.AdvanceMs(40);    // and now 1040
#ifndef TESTS_CORE_TESTCLOCK_H
#define TESTS_CORE_TESTCLOCK_H

#include "base/Qe_Platform.h"
#include "base/Qe_Types.h"

#include <atomic>

class CTestClock
{
public:
    explicit CTestClock(Qe_UInt uiStartMs)
    {
        SetMs(uiStartMs);
        Qe_SetTickSource(&CTestClock::Ticks);
    }
    ~CTestClock() { Qe_SetTickSource(nullptr); }
    CTestClock(const CTestClock&) = delete;
    CTestClock& operator=(const CTestClock&) = delete;

    Qe_UInt NowMs() const { return ms_uiNowMs; }
    void SetMs(Qe_UInt uiMs) { ms_uiNowMs = uiMs; }
    // Wraps modulo 2^32, as the framework's millisecond clock does.
    void AdvanceMs(Qe_UInt uiMs) { ms_uiNowMs += uiMs; }

private:
    static Qe_Time64 Make(Qe_UInt64 uiMicro)
    {
        return Qe_Time64(static_cast<Qe_UInt>(uiMicro >> 32), static_cast<Qe_UInt>(uiMicro & 0xFFFFFFFFu));
    }

    // A microsecond count that reads exactly the milliseconds set. The conversion to milliseconds
    // multiplies by a little more than 1/1000, so a count of whole milliseconds reads high on a clock
    // that has run for long. For the first hours half a millisecond more than ms * 1000 reads ms, and
    // differences of two readings are whole thousands of microseconds; beyond that the count is searched.
    static Qe_Time64 Ticks()
    {
        const Qe_UInt uiMs = ms_uiNowMs;
        const Qe_UInt64 uiMicro = static_cast<Qe_UInt64>(uiMs) * 1000u + 500u;
        return Qe_GetMS(Make(uiMicro)) == uiMs ? Make(uiMicro) : Make(SearchMicroseconds(uiMs));
    }

    // Half a millisecond past the first count that reads uiMs, by bisection (only clocks that have run
    // for hours come here). Within a second of uiMs * 1000 the readings grow with the count and stay
    // within a second of uiMs, so their signed difference from uiMs orders them even where the
    // millisecond count wraps.
    static Qe_UInt64 SearchMicroseconds(Qe_UInt uiMs)
    {
        const auto bReadsLess = [uiMs](Qe_UInt64 uiMicro)
        { return static_cast<Qe_Int>(Qe_GetMS(Make(uiMicro)) - uiMs) < 0; };
        const Qe_UInt64 uiEstimate = static_cast<Qe_UInt64>(uiMs) * 1000u;
        Qe_UInt64 uiLow = uiEstimate - 1000000u; // reads less than uiMs
        Qe_UInt64 uiHigh = uiEstimate + 1000u;   // reads more
        while (uiHigh - uiLow > 1)
        {
            const Qe_UInt64 uiMiddle = uiLow + (uiHigh - uiLow) / 2;
            if (bReadsLess(uiMiddle))
            {
                uiLow = uiMiddle;
            }
            else
            {
                uiHigh = uiMiddle;
            }
        }
        return uiHigh + 500u;
    }

    static inline std::atomic<Qe_UInt> ms_uiNowMs{0};
};

#endif // TESTS_CORE_TESTCLOCK_H
