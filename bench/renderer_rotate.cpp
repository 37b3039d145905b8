// Speed of the rotated blits: a 400 x 240 image turned by 30 degrees about its centre, scaled by 2 and
// placed on the centre of an 800 x 480 target, nearest and bilinear; same format, RGB32 onto RGB565, and
// both with an A8 alpha bitmap. Every case reports megapixels per second of the target pixels the figure
// covers, and its speed relative to memcpy of those pixels' bytes, measured in the same run right after
// the case:
//   vs_memcpy = (time of one memcpy of the covered pixels' bytes) / (time of one blit); 1.0 is as fast as
//   memcpy.
#include "Vrel.h"
#include "Vrel_Bitmap.h"
#include "Vrel_BitmapA8.h"
#include "Vrel_BitmapRGB32.h"
#include "Vrel_BitmapRGB565.h"
#include "Vrel_PixelAccess.h"
#include "Vrel_RotBlit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const Qe_UInt kSrcWidth = 400, kSrcHeight = 240;
const Qe_UInt kDstWidth = 800, kDstHeight = 480;
const float kAngle = 30.0f * 3.14159265f / 180.0f;
const float kScale = 2.0f;

typedef Vrel_PixelRGB32_Access RGB32;
typedef Vrel_PixelRGB565_Access RGB565;
typedef Vrel_PixelA8_Access A8;
template <class S, class T>
using Rot = Vrel_RotBlit<typename S::Pixel, typename S::Offset, S, typename T::Pixel, typename T::Offset, T>;
template <class S, class T, class M>
using RotAlpha = Vrel_RotBlitAlpha<typename S::Pixel, typename S::Offset, S, typename T::Pixel,
                                   typename T::Offset, T, typename M::Pixel, typename M::Offset, M>;

// A bitmap over its own pixel memory, filled with varied bytes (or one value).
class Image
{
public:
    Image(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight, int iFill = -1)
    {
        const Qe_UInt uiBytes = uiType == Vrel::BM_RGB32 ? 4 : uiType == Vrel::BM_RGB565 ? 2 : 1;
        m_kMemory.resize(size_t(uiWidth) * uiHeight * uiBytes);
        std::uint32_t uiState = 0x2545F491u ^ uiType;
        for (Qe_UByte& rub : m_kMemory)
        {
            uiState = uiState * 1664525u + 1013904223u;
            rub = iFill >= 0 ? Qe_UByte(iFill) : Qe_UByte(uiState >> 24);
        }
        const Qe_UByte ubRam = Vrel::BBT_RAM;
        if (uiType == Vrel::BM_RGB32)
        {
            m_pkBitmap.reset(new Vrel_BitmapRGB32(nullptr, uiWidth, uiHeight, ubRam, m_kMemory.data()));
        }
        else if (uiType == Vrel::BM_RGB565)
        {
            m_pkBitmap.reset(new Vrel_BitmapRGB565(nullptr, uiWidth, uiHeight, ubRam, m_kMemory.data()));
        }
        else
        {
            m_pkBitmap.reset(new Vrel_BitmapA8(nullptr, uiWidth, uiHeight, ubRam, m_kMemory.data()));
        }
    }
    Vrel_Bitmap* get() const { return m_pkBitmap.get(); }
    const std::vector<Qe_UByte>& Memory() const { return m_kMemory; }

private:
    std::vector<Qe_UByte> m_kMemory;
    std::unique_ptr<Vrel_Bitmap> m_pkBitmap;
};

// The blit's geometry, shared by every case.
#define VREL_BENCH_GEOMETRY                                                                                  \
    kSrcWidth, kSrcHeight, 0, 0, kDstWidth / 2.0f, kDstHeight / 2.0f, kAngle, ulFlags, kScale, kScale, 0.5f, \
        0.5f, 255

// Target pixels the figure covers: an opaque A8 figure counted on a cleared A8 target.
size_t CoveredPixels()
{
    static size_t uiCovered = 0;
    if (uiCovered == 0)
    {
        Image kSource(Vrel::BM_ALPHA8, kSrcWidth, kSrcHeight, 255);
        Image kTarget(Vrel::BM_ALPHA8, kDstWidth, kDstHeight, 0);
        const Qe_Flag ulFlags = 0;
        Rot<A8, A8>::RotBlit_Int(kSource.get(), kTarget.get(), VREL_BENCH_GEOMETRY);
        for (Qe_UByte ub : kTarget.Memory())
        {
            uiCovered += ub != 0 ? 1 : 0;
        }
    }
    return uiCovered;
}

// Mean seconds of one call of fn over at least 20 ms.
double SecondsPerCall(const std::function<void()>& fn)
{
    using Clock = std::chrono::steady_clock;
    fn();
    int iCalls = 0;
    const Clock::time_point kStart = Clock::now();
    double dElapsed = 0.0;
    do
    {
        fn();
        ++iCalls;
        dElapsed = std::chrono::duration<double>(Clock::now() - kStart).count();
    } while (dElapsed < 0.02);
    return dElapsed / iCalls;
}

// One blit per iteration into a target of the given bytes per pixel.
void Run(benchmark::State& rkState, size_t uiBytesPerPixel, const std::function<void()>& fnBlit)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point kStart = Clock::now();
    for (auto _ : rkState)
    {
        fnBlit();
        benchmark::ClobberMemory();
    }
    const double dSecondsPerBlit =
        std::chrono::duration<double>(Clock::now() - kStart).count() / double(rkState.iterations());
    const size_t uiBytes = CoveredPixels() * uiBytesPerPixel;
    std::vector<Qe_UByte> kFrom(uiBytes, 0x5A), kTo(uiBytes);
    const double dMemcpy = SecondsPerCall(
        [&]
        {
            std::memcpy(kTo.data(), kFrom.data(), uiBytes);
            benchmark::ClobberMemory();
        });
    rkState.counters["MPix/s"] = double(CoveredPixels()) / 1e6 / dSecondsPerBlit;
    rkState.counters["vs_memcpy"] = dMemcpy / dSecondsPerBlit;
}

// One case: a source (and an A8 alpha bitmap) drawn onto a target by fnBlit(source, alpha, target, flags).
typedef std::function<void(Vrel_Bitmap*, Vrel_Bitmap*, Vrel_Bitmap*, Qe_Flag)> Blit;

void BM_Case(benchmark::State& rkState, Qe_UInt uiSource, Qe_UInt uiTarget, Qe_Flag ulFlags,
             const Blit& fnBlit)
{
    Image kSource(uiSource, kSrcWidth, kSrcHeight), kAlpha(Vrel::BM_ALPHA8, kSrcWidth, kSrcHeight);
    Image kTarget(uiTarget, kDstWidth, kDstHeight);
    Run(rkState, uiTarget == Vrel::BM_RGB32 ? 4 : 2,
        [&] { fnBlit(kSource.get(), kAlpha.get(), kTarget.get(), ulFlags); });
}
} // namespace

int main(int argc, char** argv)
{
    struct Case
    {
        const char* pcName;
        Qe_UInt uiSource, uiTarget;
        Blit fnBlit;
    };
    const Case akCases[] = {
        {"SameFormat/RGB565", Vrel::BM_RGB565, Vrel::BM_RGB565,
         [](Vrel_Bitmap* s, Vrel_Bitmap*, Vrel_Bitmap* d, Qe_Flag ulFlags)
         { Rot<RGB565, RGB565>::RotBlit_Int(s, d, VREL_BENCH_GEOMETRY); }},
        {"SameFormat/RGB32", Vrel::BM_RGB32, Vrel::BM_RGB32,
         [](Vrel_Bitmap* s, Vrel_Bitmap*, Vrel_Bitmap* d, Qe_Flag ulFlags)
         { Rot<RGB32, RGB32>::RotBlit_Int(s, d, VREL_BENCH_GEOMETRY); }},
        {"RGB32ToRGB565", Vrel::BM_RGB32, Vrel::BM_RGB565,
         [](Vrel_Bitmap* s, Vrel_Bitmap*, Vrel_Bitmap* d, Qe_Flag ulFlags)
         { Rot<RGB32, RGB565>::RotBlit_RGB(s, d, VREL_BENCH_GEOMETRY); }},
        {"AlphaA8/RGB565", Vrel::BM_RGB565, Vrel::BM_RGB565,
         [](Vrel_Bitmap* s, Vrel_Bitmap* m, Vrel_Bitmap* d, Qe_Flag ulFlags)
         { RotAlpha<RGB565, RGB565, A8>::RotBlit_IntAlpha(s, m, d, VREL_BENCH_GEOMETRY); }},
        {"AlphaA8/RGB32", Vrel::BM_RGB32, Vrel::BM_RGB32,
         [](Vrel_Bitmap* s, Vrel_Bitmap* m, Vrel_Bitmap* d, Qe_Flag ulFlags)
         { RotAlpha<RGB32, RGB32, A8>::RotBlit_RGBAlpha(s, m, d, VREL_BENCH_GEOMETRY); }},
        {"AlphaA8/RGB32ToRGB565", Vrel::BM_RGB32, Vrel::BM_RGB565,
         [](Vrel_Bitmap* s, Vrel_Bitmap* m, Vrel_Bitmap* d, Qe_Flag ulFlags)
         { RotAlpha<RGB32, RGB565, A8>::RotBlit_RGBAlpha(s, m, d, VREL_BENCH_GEOMETRY); }},
    };
    for (const Case& kCase : akCases)
    {
        for (Qe_Flag ulFlags : {Qe_Flag(0), Qe_Flag(Vrel_Bitmap::BLIT_BILINEAR)})
        {
            const std::string kName = std::string(kCase.pcName) + (ulFlags != 0 ? "/bilinear" : "/nearest");
            benchmark::RegisterBenchmark(kName.c_str(), BM_Case, kCase.uiSource, kCase.uiTarget, ulFlags,
                                         kCase.fnBlit)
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
