// Speed of the scaled blits: a 400 x 240 source enlarged onto a whole 800 x 480 target, nearest and
// bilinear, same format and RGB32 onto RGB565, with and without an A8 alpha bitmap. Every case reports
// target megapixels per second and its speed relative to memcpy of the target's bytes, measured in the
// same run right after the case:
//   vs_memcpy = (time of one memcpy of the target's bytes) / (time of one blit); 1.0 is as fast as memcpy.
#include "Vrel.h"
#include "Vrel_Bitmap.h"
#include "Vrel_BitmapA8.h"
#include "Vrel_BitmapRGB32.h"
#include "Vrel_BitmapRGB565.h"
#include "Vrel_PixelAccess.h"
#include "Vrel_StretchBlit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace
{
const Qe_UInt kSrcWidth = 400;
const Qe_UInt kSrcHeight = 240;
const Qe_UInt kDstWidth = 800;
const Qe_UInt kDstHeight = 480;
const double kPixels = double(kDstWidth) * kDstHeight;

typedef Vrel_PixelRGB32_Access RGB32;
typedef Vrel_PixelRGB565_Access RGB565;
typedef Vrel_PixelA8_Access A8;
template <class S, class T>
using Stretch =
    Vrel_StretchBlit<typename S::Pixel, typename S::Offset, S, typename T::Pixel, typename T::Offset, T>;
template <class S, class T, class M>
using StretchAlpha = Vrel_StretchBlitAlpha<typename S::Pixel, typename S::Offset, S, typename T::Pixel,
                                           typename T::Offset, T, typename M::Pixel, typename M::Offset, M>;

Qe_UInt BytesPerPixel(Qe_UInt uiType)
{
    switch (uiType)
    {
        case Vrel::BM_RGB32:
            return 4;
        case Vrel::BM_RGB565:
            return 2;
        default:
            return 1;
    }
}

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

// A bitmap of the given format and size over its own buffer, filled with varied bytes.
struct Image
{
    Image(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight)
        : kBuffer(size_t(uiWidth) * uiHeight * BytesPerPixel(uiType))
    {
        const Qe_UByte ubRam = Vrel::BBT_RAM;
        switch (uiType)
        {
            case Vrel::BM_RGB32:
                pkBitmap.reset(new Vrel_BitmapRGB32(nullptr, uiWidth, uiHeight, ubRam, kBuffer.pv));
                break;
            case Vrel::BM_RGB565:
                pkBitmap.reset(new Vrel_BitmapRGB565(nullptr, uiWidth, uiHeight, ubRam, kBuffer.pv));
                break;
            default:
                pkBitmap.reset(new Vrel_BitmapA8(nullptr, uiWidth, uiHeight, ubRam, kBuffer.pv));
                break;
        }
        std::uint32_t uiState = 0x12345678u ^ uiType;
        Qe_UByte* pub = static_cast<Qe_UByte*>(kBuffer.pv);
        for (size_t i = 0; i < kBuffer.uiBytes; ++i)
        {
            uiState = uiState * 1664525u + 1013904223u;
            pub[i] = static_cast<Qe_UByte>(uiState >> 24);
        }
    }
    Vrel_Bitmap* get() const { return pkBitmap.get(); }
    Buffer kBuffer;
    std::unique_ptr<Vrel_Bitmap> pkBitmap;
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

double MemcpySeconds(size_t uiBytes)
{
    Buffer kDst(uiBytes);
    Buffer kSrc(uiBytes);
    std::memset(kSrc.pv, 0x5A, uiBytes);
    return SecondsPerRun(
        [&]
        {
            std::memcpy(kDst.pv, kSrc.pv, uiBytes);
            benchmark::ClobberMemory();
        });
}

// Runs one blit per iteration and reports its speed.
template <class F>
void Run(benchmark::State& rkState, Qe_UInt uiTargetType, F fnBlit)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point kStart = Clock::now();
    for (auto _ : rkState)
    {
        fnBlit();
        benchmark::ClobberMemory();
    }
    const double dSecondsPerRun =
        std::chrono::duration<double>(Clock::now() - kStart).count() / double(rkState.iterations());
    const size_t uiBytes = size_t(kDstWidth) * kDstHeight * BytesPerPixel(uiTargetType);
    rkState.counters["MPix/s"] = kPixels / 1e6 / dSecondsPerRun;
    rkState.counters["vs_memcpy"] = MemcpySeconds(uiBytes) / dSecondsPerRun;
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * static_cast<int64_t>(uiBytes));
}

// The reference itself.
void BM_Memcpy(benchmark::State& rkState, Qe_UInt uiType, Qe_Flag)
{
    Image kTarget(uiType, kDstWidth, kDstHeight);
    Image kSource(uiType, kDstWidth, kDstHeight);
    Run(rkState, uiType,
        [&] { std::memcpy(kTarget.kBuffer.pv, kSource.kBuffer.pv, kTarget.kBuffer.uiBytes); });
}

// Same-format copy of the target's format.
void BM_SameFormat(benchmark::State& rkState, Qe_UInt uiType, Qe_Flag ulFlags)
{
    Image kTarget(uiType, kDstWidth, kDstHeight);
    Image kSource(uiType, kSrcWidth, kSrcHeight);
    Run(rkState, uiType,
        [&]
        {
            if (uiType == Vrel::BM_RGB32)
            {
                Stretch<RGB32, RGB32>::StretchBlit_Int<false>(kSource.get(), kTarget.get(), kSrcWidth,
                                                              kSrcHeight, 0, 0, kDstWidth, kDstHeight, 0, 0,
                                                              ulFlags, 255, 0);
            }
            else
            {
                Stretch<RGB565, RGB565>::StretchBlit_Int<false>(kSource.get(), kTarget.get(), kSrcWidth,
                                                                kSrcHeight, 0, 0, kDstWidth, kDstHeight, 0, 0,
                                                                ulFlags, 255, 0);
            }
        });
}

// RGB32 source converted onto an RGB565 target.
void BM_RGB32ToRGB565(benchmark::State& rkState, Qe_UInt, Qe_Flag ulFlags)
{
    Image kTarget(Vrel::BM_RGB565, kDstWidth, kDstHeight);
    Image kSource(Vrel::BM_RGB32, kSrcWidth, kSrcHeight);
    Run(rkState, Vrel::BM_RGB565,
        [&]
        {
            Stretch<RGB32, RGB565>::StretchBlit_RGB<false>(kSource.get(), kTarget.get(), kSrcWidth,
                                                           kSrcHeight, 0, 0, kDstWidth, kDstHeight, 0, 0,
                                                           ulFlags, 255, 0);
        });
}

// Same-format image with an A8 alpha bitmap.
void BM_SameFormatAlpha(benchmark::State& rkState, Qe_UInt uiType, Qe_Flag ulFlags)
{
    Image kTarget(uiType, kDstWidth, kDstHeight);
    Image kSource(uiType, kSrcWidth, kSrcHeight);
    Image kAlpha(Vrel::BM_ALPHA8, kSrcWidth, kSrcHeight);
    Run(rkState, uiType,
        [&]
        {
            if (uiType == Vrel::BM_RGB32)
            {
                StretchAlpha<RGB32, RGB32, A8>::StretchBlit_IntAlpha(
                    kSource.get(), kAlpha.get(), kTarget.get(), kSrcWidth, kSrcHeight, 0, 0, kDstWidth,
                    kDstHeight, 0, 0, ulFlags, 255);
            }
            else
            {
                StretchAlpha<RGB565, RGB565, A8>::StretchBlit_IntAlpha(
                    kSource.get(), kAlpha.get(), kTarget.get(), kSrcWidth, kSrcHeight, 0, 0, kDstWidth,
                    kDstHeight, 0, 0, ulFlags, 255);
            }
        });
}

// RGB32 image with an A8 alpha bitmap onto RGB565.
void BM_RGB32ToRGB565Alpha(benchmark::State& rkState, Qe_UInt, Qe_Flag ulFlags)
{
    Image kTarget(Vrel::BM_RGB565, kDstWidth, kDstHeight);
    Image kSource(Vrel::BM_RGB32, kSrcWidth, kSrcHeight);
    Image kAlpha(Vrel::BM_ALPHA8, kSrcWidth, kSrcHeight);
    Run(rkState, Vrel::BM_RGB565,
        [&]
        {
            StretchAlpha<RGB32, RGB565, A8>::StretchBlit_RGBAlpha(kSource.get(), kAlpha.get(), kTarget.get(),
                                                                  kSrcWidth, kSrcHeight, 0, 0, kDstWidth,
                                                                  kDstHeight, 0, 0, ulFlags, 255);
        });
}
} // namespace

int main(int argc, char** argv)
{
    typedef void (*Case)(benchmark::State&, Qe_UInt, Qe_Flag);
    struct Entry
    {
        const char* pcName;
        Case fnCase;
        Qe_UInt uiType;
    };
    const Entry akCases[] = {
        {"Memcpy/RGB565", BM_Memcpy, Vrel::BM_RGB565},
        {"Memcpy/RGB32", BM_Memcpy, Vrel::BM_RGB32},
        {"SameFormat/RGB565", BM_SameFormat, Vrel::BM_RGB565},
        {"SameFormat/RGB32", BM_SameFormat, Vrel::BM_RGB32},
        {"RGB32ToRGB565", BM_RGB32ToRGB565, Vrel::BM_RGB565},
        {"SameFormatAlphaA8/RGB565", BM_SameFormatAlpha, Vrel::BM_RGB565},
        {"SameFormatAlphaA8/RGB32", BM_SameFormatAlpha, Vrel::BM_RGB32},
        {"RGB32ToRGB565AlphaA8", BM_RGB32ToRGB565Alpha, Vrel::BM_RGB565},
    };
    for (const Entry& kCase : akCases)
    {
        const bool bReference = kCase.fnCase == BM_Memcpy;
        for (Qe_Flag ulFlags : {Qe_Flag(0), Qe_Flag(Vrel_Bitmap::BLIT_BILINEAR)})
        {
            if (bReference && ulFlags != 0)
            {
                continue;
            }
            const std::string kName =
                std::string(kCase.pcName) + (bReference ? "" : (ulFlags != 0 ? "/bilinear" : "/nearest"));
            benchmark::RegisterBenchmark(kName.c_str(), kCase.fnCase, kCase.uiType, ulFlags)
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
