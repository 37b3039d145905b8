// Speed of the rotated blits: a 400 x 240 image turned by 30 degrees about its centre, scaled by 2 and
// placed on the centre of an 800 x 480 target, nearest and bilinear; same format, RGB32 onto RGB565, and
// both with an A8 alpha bitmap. Every case reports megapixels per second of the target pixels the figure
// covers, and its speed relative to memcpy of those pixels' bytes, measured in the same run right after
// the case:
//   vs_memcpy = (time of one memcpy of the covered pixels' bytes) / (time of one blit); 1.0 is as fast as
//   memcpy.
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_RotBlit.h"

#include "bench/BenchImage.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <string>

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
struct Image : benchtiming::Image
{
    Image(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight, int iFill = -1)
        : benchtiming::Image(uiType, uiWidth, uiHeight)
    {
        if (iFill >= 0)
        {
            std::memset(kBuffer.pv, iFill, kBuffer.uiBytes);
        }
        else
        {
            benchtiming::FillRandom(kBuffer, 0x2545F491u ^ uiType);
        }
    }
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
        const Qe_UByte* pub = static_cast<const Qe_UByte*>(kTarget.kBuffer.pv);
        for (size_t i = 0; i < kTarget.kBuffer.uiBytes; ++i)
        {
            uiCovered += pub[i] != 0 ? 1 : 0;
        }
    }
    return uiCovered;
}

// One blit per iteration into a target of the given bytes per pixel; the memcpy reference is timed in one
// round.
void Run(benchmark::State& rkState, size_t uiBytesPerPixel, const std::function<void()>& fnBlit)
{
    const double dSecondsPerBlit = benchtiming::SecondsPerIteration(rkState, fnBlit);
    benchtiming::ReportSpeed(rkState, dSecondsPerBlit, double(CoveredPixels()),
                             CoveredPixels() * uiBytesPerPixel, benchtiming::VS_MEMCPY, 1);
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
    return benchtiming::RunBenchmarks(argc, argv);
}
