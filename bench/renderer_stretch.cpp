// Speed of the scaled blits: a 400 x 240 source enlarged onto a whole 800 x 480 target, nearest and
// bilinear, same format and RGB32 onto RGB565, with and without an A8 alpha bitmap. Every case reports
// target megapixels per second and its speed relative to memcpy of the target's bytes, measured in the
// same run right after the case:
//   vs_memcpy = (time of one memcpy of the target's bytes) / (time of one blit); 1.0 is as fast as memcpy.
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_StretchBlit.h"

#include "bench/BenchImage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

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

using benchtiming::BytesPerPixel;

// A bitmap of the given format and size over its own buffer, filled with varied bytes.
struct Image : benchtiming::Image
{
    Image(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight) : benchtiming::Image(uiType, uiWidth, uiHeight)
    {
        benchtiming::FillRandom(kBuffer, 0x12345678u ^ uiType);
    }
};

// Runs one blit per iteration and reports its speed.
template <class F>
void Run(benchmark::State& rkState, Qe_UInt uiTargetType, F fnBlit)
{
    const double dSecondsPerRun = benchtiming::SecondsPerIteration(rkState, fnBlit);
    const size_t uiBytes = size_t(kDstWidth) * kDstHeight * BytesPerPixel(uiTargetType);
    benchtiming::ReportSpeed(rkState, dSecondsPerRun, kPixels, uiBytes, benchtiming::VS_MEMCPY);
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
    return benchtiming::RunBenchmarks(argc, argv);
}
