// Timing helpers shared by the renderer benchmarks: pixel memory aligned like a framebuffer, the time of
// one run of a reference operation, and a timer of the benchmark loop, so that cases can report their
// speed as a ratio against a reference measured in the same run.
#ifndef BENCH_BENCHTIMING_H
#define BENCH_BENCHTIMING_H

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace benchtiming
{
// Zeroed memory of the given size, 64-byte aligned, owned by the benchmark.
struct Buffer
{
    explicit Buffer(size_t uiBytes) : pv(std::aligned_alloc(64, (uiBytes + 63) / 64 * 64)), uiBytes(uiBytes)
    {
        std::memset(pv, 0, uiBytes);
    }
    ~Buffer() { std::free(pv); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    void* pv;
    size_t uiBytes;
};

// Mean seconds of one run of fn over about 20 ms, best of three such rounds.
template <class F>
double SecondsPerRun(F fn)
{
    using Clock = std::chrono::steady_clock;
    fn();
    double dBest = 1e9;
    for (int iRound = 0; iRound < 3; ++iRound)
    {
        int iRuns = 0;
        const Clock::time_point kStart = Clock::now();
        double dElapsed = 0.0;
        do
        {
            fn();
            ++iRuns;
            dElapsed = std::chrono::duration<double>(Clock::now() - kStart).count();
        } while (dElapsed < 0.02);
        dBest = std::min(dBest, dElapsed / iRuns);
    }
    return dBest;
}

// Times the benchmark loop itself.
class LoopTimer
{
public:
    LoopTimer() : m_kStart(std::chrono::steady_clock::now()) {}
    double Seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_kStart).count();
    }

private:
    std::chrono::steady_clock::time_point m_kStart;
};
} // namespace benchtiming

#endif // BENCH_BENCHTIMING_H
