// Timing helpers shared by the renderer benchmarks: pixel memory aligned like a framebuffer, the time of
// one run of a reference operation, and a timer of the benchmark loop, so that cases can report their
// speed as a ratio against a reference measured in the same run.
#ifndef BENCH_BENCHTIMING_H
#define BENCH_BENCHTIMING_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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

// Fills the buffer with reproducible pseudo-random bytes (varied, photo-like pixel values).
inline void FillRandom(Buffer& rkBuffer, std::uint32_t uiSeed)
{
    std::uint32_t uiState = uiSeed;
    unsigned char* pub = static_cast<unsigned char*>(rkBuffer.pv);
    for (size_t i = 0; i < rkBuffer.uiBytes; ++i)
    {
        uiState = uiState * 1664525u + 1013904223u;
        pub[i] = static_cast<unsigned char>(uiState >> 24);
    }
}

// Mean seconds of one run of fn over about 20 ms, best of iRounds such rounds.
template <class F>
double SecondsPerRun(F fn, int iRounds = 3)
{
    using Clock = std::chrono::steady_clock;
    fn();
    double dBest = 1e9;
    for (int iRound = 0; iRound < iRounds; ++iRound)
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

// Seconds of one memset of uiBytes, with a value that changes from run to run.
inline double MemsetSeconds(size_t uiBytes, int iRounds = 3)
{
    Buffer kDst(uiBytes);
    int iValue = 0;
    return SecondsPerRun(
        [&]
        {
            std::memset(kDst.pv, ++iValue & 0xFF, uiBytes);
            benchmark::ClobberMemory();
        },
        iRounds);
}

// Seconds of one memcpy of uiBytes between two buffers.
inline double MemcpySeconds(size_t uiBytes, int iRounds = 3)
{
    Buffer kDst(uiBytes);
    Buffer kSrc(uiBytes);
    std::memset(kSrc.pv, 0x5A, uiBytes);
    return SecondsPerRun(
        [&]
        {
            std::memcpy(kDst.pv, kSrc.pv, uiBytes);
            benchmark::ClobberMemory();
        },
        iRounds);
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

// Runs fn once per iteration of the benchmark loop and returns the mean seconds of one run.
template <class F>
double SecondsPerIteration(benchmark::State& rkState, F fn)
{
    const LoopTimer kTimer;
    for (auto _ : rkState)
    {
        fn();
        benchmark::ClobberMemory();
    }
    return kTimer.Seconds() / double(rkState.iterations());
}

// The references a case's speed is reported against.
enum Against
{
    VS_MEMSET = 1,
    VS_MEMCPY = 2
};

// Reports the megapixels per second of a run that writes dPixels pixels (uiBytes bytes) in dSecondsPerRun,
// and its speed relative to memset ("vs_memset") and memcpy ("vs_memcpy") of uiBytes, as uiAgainst asks;
// the references are timed now, right after the case, so that both see the same machine.
inline void ReportSpeed(benchmark::State& rkState, double dSecondsPerRun, double dPixels, size_t uiBytes,
                        unsigned uiAgainst, int iRounds = 3)
{
    rkState.counters["MPix/s"] = dPixels / 1e6 / dSecondsPerRun;
    if (uiAgainst & VS_MEMSET)
    {
        rkState.counters["vs_memset"] = MemsetSeconds(uiBytes, iRounds) / dSecondsPerRun;
    }
    if (uiAgainst & VS_MEMCPY)
    {
        rkState.counters["vs_memcpy"] = MemcpySeconds(uiBytes, iRounds) / dSecondsPerRun;
    }
}

// The main of a program that registers its cases itself.
inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
} // namespace benchtiming

#endif // BENCH_BENCHTIMING_H
