// Speed of the renderer's fills and unscaled blits on 800 x 480 targets in RGB565 and RGB32, the two
// screen formats. Every case reports megapixels per second and its speed relative to memset and memcpy of
// the same number of target bytes, measured in the same run:
//   vs_memset = (time of one memset of the target's bytes) / (time of one operation), likewise vs_memcpy;
// 1.0 means as fast as the reference. The references are timed right after each case.
#include "Vrel.h"
#include "Vrel_Bitmap.h"
#include "Vrel_BitmapA8.h"
#include "Vrel_BitmapARGB32.h"
#include "Vrel_BitmapRGB32.h"
#include "Vrel_BitmapRGB565.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
const Qe_UInt kWidth = 800;
const Qe_UInt kHeight = 480;
const double kPixels = double(kWidth) * kHeight;

// Pixel memory aligned like a framebuffer, owned by the benchmark.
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

Qe_UInt BytesPerPixel(Qe_UInt uiType)
{
    switch (uiType)
    {
        case Vrel::BM_RGB32:
        case Vrel::BM_ARGB32:
            return 4;
        case Vrel::BM_RGB565:
            return 2;
        default:
            return 1;
    }
}

// A bitmap of the given format over its own buffer.
struct Image
{
    explicit Image(Qe_UInt uiType) : kBuffer(size_t(kWidth) * kHeight * BytesPerPixel(uiType))
    {
        const Qe_UByte ubRam = Vrel::BBT_RAM;
        switch (uiType)
        {
            case Vrel::BM_RGB32:
                pkBitmap.reset(new Vrel_BitmapRGB32(nullptr, kWidth, kHeight, ubRam, kBuffer.pv));
                break;
            case Vrel::BM_ARGB32:
                pkBitmap.reset(new Vrel_BitmapARGB32(nullptr, kWidth, kHeight, ubRam, kBuffer.pv));
                break;
            case Vrel::BM_RGB565:
                pkBitmap.reset(new Vrel_BitmapRGB565(nullptr, kWidth, kHeight, ubRam, kBuffer.pv));
                break;
            default:
                pkBitmap.reset(new Vrel_BitmapA8(nullptr, kWidth, kHeight, ubRam, kBuffer.pv));
                break;
        }
    }
    Vrel_Bitmap* get() const { return pkBitmap.get(); }
    Buffer kBuffer;
    std::unique_ptr<Vrel_Bitmap> pkBitmap;
};

// Varied photo-like colours in every byte.
void FillColours(Image& rkImage)
{
    std::uint32_t uiState = 0x12345678u;
    Qe_UByte* pub = static_cast<Qe_UByte*>(rkImage.kBuffer.pv);
    for (size_t i = 0; i < rkImage.kBuffer.uiBytes; ++i)
    {
        uiState = uiState * 1664525u + 1013904223u;
        pub[i] = static_cast<Qe_UByte>(uiState >> 24);
    }
}

// An image's alpha: a smooth diagonal ramp through every value.
void FillRamp(Image& rkMask)
{
    Qe_UByte* pub = static_cast<Qe_UByte*>(rkMask.kBuffer.pv);
    for (Qe_UInt y = 0; y < kHeight; ++y)
    {
        for (Qe_UInt x = 0; x < kWidth; ++x)
        {
            pub[size_t(y) * kWidth + x] = static_cast<Qe_UByte>((x + y) & 0xFF);
        }
    }
}

// Lines of text-like glyph coverage: rings and strokes in 10 x 16 cells, with runs of no coverage, solid
// runs and anti-aliased edges, as a font rasteriser gives them.
void FillGlyphs(Image& rkMask)
{
    Qe_UByte* pub = static_cast<Qe_UByte*>(rkMask.kBuffer.pv);
    for (Qe_UInt y = 0; y < kHeight; ++y)
    {
        for (Qe_UInt x = 0; x < kWidth; ++x)
        {
            const Qe_UInt uiCell = (x / 10) * 7 + (y / 16) * 3;
            const float fx = float(x % 10) - 4.5f;
            const float fy = float(y % 16) - 8.0f;
            float fCover;
            if (uiCell % 3 == 0)
            {
                // A ring: distance from a circle of radius 3.5 with a 1.2 pixel stroke.
                const float fDist = std::fabs(std::sqrt(fx * fx + fy * fy) - 3.5f);
                fCover = 1.2f - fDist;
            }
            else if (uiCell % 3 == 1)
            {
                // A vertical stem.
                fCover = 1.3f - std::fabs(fx + 1.0f);
            }
            else
            {
                // A diagonal stroke.
                fCover = 1.2f - std::fabs(fx - fy * 0.5f);
            }
            if (std::fabs(fy) > 6.0f)
            {
                fCover = 0.0f; // line spacing
            }
            fCover = std::min(1.0f, std::max(0.0f, fCover));
            pub[size_t(y) * kWidth + x] = static_cast<Qe_UByte>(fCover * 255.0f + 0.5f);
        }
    }
}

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

// Times of memset and memcpy of a given number of bytes, measured right after each case so that both
// see the same machine.
std::pair<double, double> ReferenceSeconds(size_t uiBytes)
{
    Buffer kDst(uiBytes);
    Buffer kSrc(uiBytes);
    std::memset(kSrc.pv, 0x5A, uiBytes);
    int iValue = 0;
    const double dMemset = SecondsPerRun(
        [&]
        {
            std::memset(kDst.pv, ++iValue & 0xFF, uiBytes);
            benchmark::ClobberMemory();
        });
    const double dMemcpy = SecondsPerRun(
        [&]
        {
            std::memcpy(kDst.pv, kSrc.pv, uiBytes);
            benchmark::ClobberMemory();
        });
    return std::make_pair(dMemset, dMemcpy);
}

// Times the benchmark loop itself, so that the ratios are plain numbers.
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

// Megapixels per second and the speed relative to memset and memcpy of the target's bytes.
void Report(benchmark::State& rkState, const LoopTimer& kTimer, Qe_UInt uiTargetType)
{
    const double dSecondsPerRun = kTimer.Seconds() / double(rkState.iterations());
    const size_t uiBytes = size_t(kWidth) * kHeight * BytesPerPixel(uiTargetType);
    const std::pair<double, double> kReference = ReferenceSeconds(uiBytes);
    rkState.counters["MPix/s"] = kPixels / 1e6 / dSecondsPerRun;
    rkState.counters["vs_memset"] = kReference.first / dSecondsPerRun;
    rkState.counters["vs_memcpy"] = kReference.second / dSecondsPerRun;
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * static_cast<int64_t>(uiBytes));
}

// References, for reading the ratios: memset and memcpy of the target's bytes.
void BM_Memset(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType);
    int iValue = 0;
    const LoopTimer kTimer;
    for (auto _ : rkState)
    {
        std::memset(kTarget.kBuffer.pv, ++iValue & 0xFF, kTarget.kBuffer.uiBytes);
        benchmark::ClobberMemory();
    }
    Report(rkState, kTimer, uiType);
}

void BM_Memcpy(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType);
    Image kSource(uiType);
    FillColours(kSource);
    const LoopTimer kTimer;
    for (auto _ : rkState)
    {
        std::memcpy(kTarget.kBuffer.pv, kSource.kBuffer.pv, kTarget.kBuffer.uiBytes);
        benchmark::ClobberMemory();
    }
    Report(rkState, kTimer, uiType);
}

// Opaque solid fill of the whole target.
void BM_FillSolid(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType);
    Vrel_ColorARGB32 clColor = 0xFF336699;
    const LoopTimer kTimer;
    for (auto _ : rkState)
    {
        kTarget.get()->FillRect(kWidth, kHeight, 0, 0, clColor, 0);
        clColor ^= 0x00010101;
        benchmark::ClobberMemory();
    }
    Report(rkState, kTimer, uiType);
}

// Same-format blit without flags at full alpha: one memory copy per row.
void BM_BlitSameFormat(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType);
    Image kSource(uiType);
    FillColours(kSource);
    const LoopTimer kTimer;
    for (auto _ : rkState)
    {
        kTarget.get()->Blit(kSource.get(), kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0);
        benchmark::ClobberMemory();
    }
    Report(rkState, kTimer, uiType);
}

// RGB32 source converted onto an RGB565 target.
void BM_BlitRGB32ToRGB565(benchmark::State& rkState, Qe_UInt /*uiType*/)
{
    Image kTarget(Vrel::BM_RGB565);
    Image kSource(Vrel::BM_RGB32);
    FillColours(kSource);
    const LoopTimer kTimer;
    for (auto _ : rkState)
    {
        kTarget.get()->Blit(kSource.get(), kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0);
        benchmark::ClobberMemory();
    }
    Report(rkState, kTimer, Vrel::BM_RGB565);
}

// A 32-bit colour source through an A8 alpha bitmap with global alpha 200. On RGB32 targets the source
// is ARGB32 (same-format kernel); RGB565 targets take 32-bit colour sources through an A8 alpha bitmap as
// RGB32 (converting kernel).
void BM_BlitAlphaMaskGlobalAlpha(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType);
    FillColours(kTarget);
    Image kSource(uiType == Vrel::BM_RGB32 ? Vrel::BM_ARGB32 : Vrel::BM_RGB32);
    FillColours(kSource);
    Image kMask(Vrel::BM_ALPHA8);
    FillRamp(kMask);
    const LoopTimer kTimer;
    for (auto _ : rkState)
    {
        kTarget.get()->BlitAlpha(kSource.get(), kMask.get(), kWidth, kHeight, 0, 0, 0, 0, 0, 200);
        benchmark::ClobberMemory();
    }
    Report(rkState, kTimer, uiType);
}

// An image in the screen's own format with its A8 alpha bitmap (how decoded images with alpha are drawn),
// global alpha 200.
void BM_BlitAlphaMaskSameFormat(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType);
    FillColours(kTarget);
    Image kSource(uiType);
    FillColours(kSource);
    Image kMask(Vrel::BM_ALPHA8);
    FillRamp(kMask);
    const LoopTimer kTimer;
    for (auto _ : rkState)
    {
        kTarget.get()->BlitAlpha(kSource.get(), kMask.get(), kWidth, kHeight, 0, 0, 0, 0, 0, 200);
        benchmark::ClobberMemory();
    }
    Report(rkState, kTimer, uiType);
}

// Text: one colour through glyph coverage, as the glyph path draws it (opaque colour, global alpha 255).
void BM_BlitColorGlyphs(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType);
    FillColours(kTarget);
    Image kMask(Vrel::BM_ALPHA8);
    FillGlyphs(kMask);
    const LoopTimer kTimer;
    for (auto _ : rkState)
    {
        kTarget.get()->BlitColor(kMask.get(), kWidth, kHeight, 0, 0, 0, 0, 0xFF202020, 0, 255);
        benchmark::ClobberMemory();
    }
    Report(rkState, kTimer, uiType);
}

// The same with a translucent colour (its alpha as the global alpha).
void BM_BlitColorGlyphsTranslucent(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType);
    FillColours(kTarget);
    Image kMask(Vrel::BM_ALPHA8);
    FillGlyphs(kMask);
    const LoopTimer kTimer;
    for (auto _ : rkState)
    {
        kTarget.get()->BlitColor(kMask.get(), kWidth, kHeight, 0, 0, 0, 0, 0xC0202020, 0, 0xC0);
        benchmark::ClobberMemory();
    }
    Report(rkState, kTimer, uiType);
}

} // namespace

int main(int argc, char** argv)
{
    typedef void (*Case)(benchmark::State&, Qe_UInt);
    const std::pair<const char*, Case> akBoth[] = {
        {"Memset", BM_Memset},
        {"Memcpy", BM_Memcpy},
        {"FillSolid", BM_FillSolid},
        {"BlitSameFormat", BM_BlitSameFormat},
        {"BlitAlphaMaskGlobalAlpha", BM_BlitAlphaMaskGlobalAlpha},
        {"BlitAlphaMaskSameFormat", BM_BlitAlphaMaskSameFormat},
        {"BlitColorGlyphs", BM_BlitColorGlyphs},
        {"BlitColorGlyphsTranslucent", BM_BlitColorGlyphsTranslucent},
    };
    const std::pair<const char*, Qe_UInt> akFormats[] = {{"RGB565", Vrel::BM_RGB565},
                                                         {"RGB32", Vrel::BM_RGB32}};
    for (const auto& kFormat : akFormats)
    {
        for (const auto& kCase : akBoth)
        {
            benchmark::RegisterBenchmark((std::string(kCase.first) + "/" + kFormat.first).c_str(),
                                         kCase.second, kFormat.second)
                ->Unit(benchmark::kMicrosecond);
        }
        if (kFormat.second == Vrel::BM_RGB565)
        {
            benchmark::RegisterBenchmark("BlitRGB32ToRGB565/RGB565", BM_BlitRGB32ToRGB565, Vrel::BM_RGB565)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
