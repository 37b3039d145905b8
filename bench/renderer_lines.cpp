// Speed of the renderer's line and dot drawing on 800 x 480 targets in RGB565 and RGB32, the two screen
// formats: thin lines, wide lines of width 7 (also through a small clip rectangle), dots and plain
// horizontal spans. Every case reports segments (or dots, or spans) per second, pixels per second and its
// speed relative to memset of the same number of pixel bytes, measured in the same run:
//   vs_memset = (time of one memset of the bytes of the pixels a run draws) / (time of one run);
// 1.0 means as fast as filling those pixels with memset.
#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_SpanWriter.h"

#include "bench/BenchImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using benchtiming::BytesPerPixel;
using benchtiming::Image;

const Qe_UInt kWidth = 800;
const Qe_UInt kHeight = 480;

struct Segment
{
    Vrel_Vector2 kA;
    Vrel_Vector2 kB;
};

// Reproducible pseudo-random numbers in [0, 1).
struct Random
{
    std::uint32_t uiState = 0x2545F491u;
    float Next()
    {
        uiState = uiState * 1664525u + 1013904223u;
        return static_cast<float>(uiState >> 8) / 16777216.0f;
    }
};

std::vector<Segment> RandomSegments(size_t uiCount)
{
    Random kRandom;
    std::vector<Segment> akSegments;
    for (size_t i = 0; i < uiCount; ++i)
    {
        Segment k;
        k.kA = Vrel_Vector2(kRandom.Next() * kWidth, kRandom.Next() * kHeight);
        k.kB = Vrel_Vector2(kRandom.Next() * kWidth, kRandom.Next() * kHeight);
        akSegments.push_back(k);
    }
    return akSegments;
}

// Items and pixels per second of one run, and the speed relative to memset of the bytes of its pixels.
void Report(benchmark::State& rkState, double dSecondsPerRun, double dItems, double dPixels, Qe_UInt uiType)
{
    rkState.counters["items/s"] = dItems / dSecondsPerRun;
    benchtiming::ReportSpeed(rkState, dSecondsPerRun, dPixels,
                             static_cast<size_t>(dPixels) * BytesPerPixel(uiType), benchtiming::VS_MEMSET);
}

// Draws the segments with one width and quality, on the whole target or through the clip rectangle of a
// partial redraw (96 x 64 pixels in the middle); the pixels a run writes are given by the caller.
void DrawSegments(benchmark::State& rkState, Qe_UInt uiType, Qe_Flag uiFlags,
                  const std::vector<Segment>& akSegments, float vWidth, double dPixels, bool bClip)
{
    Vrel_InitLineFilter();
    Image kTarget(uiType, kWidth, kHeight);
    if (bClip)
    {
        kTarget.get()->SetCliprect(352, 208, 447, 271);
    }
    Vrel_Color kColor = 0x00336699;
    const double dSecondsPerRun = benchtiming::SecondsPerIteration(
        rkState,
        [&]
        {
            for (const Segment& k : akSegments)
            {
                kTarget.get()->DrawLine(k.kA, k.kB, kColor, uiFlags, vWidth, 0.0f);
            }
            kColor ^= 0x00010101;
        });
    Report(rkState, dSecondsPerRun, double(akSegments.size()), dPixels, uiType);
}

// 10 000 thin lines: one step per whole major position, 1, 2 or 4 pixels per step (through the clip
// rectangle of a partial redraw: far fewer pixels, the same count given).
void BM_ThinLines(benchmark::State& rkState, Qe_UInt uiType, Qe_Flag uiFlags, bool bClip)
{
    const std::vector<Segment> akSegments = RandomSegments(10000);
    const int iPerStep = (uiFlags & Vrel_LF_HQ_AA) ? 4 : ((uiFlags & Vrel_LF_ANTIALIAS) ? 2 : 1);
    double dPixels = 0.0;
    for (const Segment& k : akSegments)
    {
        dPixels += (std::max(std::fabs(k.kB.x - k.kA.x), std::fabs(k.kB.y - k.kA.y)) + 1.0) * iPerStep;
    }
    DrawSegments(rkState, uiType, uiFlags, akSegments, 1.0f, dPixels, bClip);
}

// 1 000 wide lines of width 7: pixels counted as length times width (also through the clip rectangle of a
// partial redraw).
void BM_WideLines(benchmark::State& rkState, Qe_UInt uiType, Qe_Flag uiFlags, bool bClip)
{
    const std::vector<Segment> akSegments = RandomSegments(1000);
    double dPixels = 0.0;
    for (const Segment& k : akSegments)
    {
        dPixels += std::hypot(k.kB.x - k.kA.x, k.kB.y - k.kA.y) * 7.0;
    }
    DrawSegments(rkState, uiType, uiFlags, akSegments, 7.0f, dPixels, bClip);
}

// 2 000 anti-aliased dots of radius 1.5 to 12 at random positions.
void BM_Dots(benchmark::State& rkState, Qe_UInt uiType, Qe_Flag uiFlags)
{
    Vrel_InitGammaRamp(2.2f);
    Image kTarget(uiType, kWidth, kHeight);
    Random kRandom;
    struct Dot
    {
        float x, y, r;
    };
    std::vector<Dot> akDots;
    double dPixels = 0.0;
    for (int i = 0; i < 2000; ++i)
    {
        const Dot k{kRandom.Next() * kWidth, kRandom.Next() * kHeight, 1.5f + kRandom.Next() * 10.5f};
        akDots.push_back(k);
        dPixels += 3.14159265 * k.r * k.r;
    }
    Vrel_Color kColor = 0x00336699;
    const double dSecondsPerRun =
        benchtiming::SecondsPerIteration(rkState,
                                         [&]
                                         {
                                             for (const Dot& k : akDots)
                                             {
                                                 kTarget.get()->DrawDot(k.x, k.y, k.r, kColor, uiFlags);
                                             }
                                             kColor ^= 0x00010101;
                                         });
    Report(rkState, dSecondsPerRun, double(akDots.size()), dPixels, uiType);
}

// Whole-width horizontal spans through the plain horizontal span writer (one per row), against memset of
// the same bytes.
template <class TAccess>
void BM_HorizontalSpans(benchmark::State& rkState, Qe_UInt uiType)
{
    typedef Vrel_HSpanRender<typename TAccess::Pixel, typename TAccess::Offset, typename TAccess::Pixel,
                             TAccess>
        Writer;
    Image kTarget(uiType, kWidth, kHeight);
    typename TAccess::Pixel px = 0x3366;
    const double dSecondsPerRun = benchtiming::SecondsPerIteration(
        rkState,
        [&]
        {
            for (Qe_UInt y = 0; y < kHeight; ++y)
            {
                Writer::RenderSpan(kTarget.get(), static_cast<Qe_Fixed>(y << 16), 0,
                                   static_cast<Qe_Fixed>((kWidth - 1) << 16), px);
            }
            px = static_cast<typename TAccess::Pixel>(px ^ 0x0101);
        });
    Report(rkState, dSecondsPerRun, double(kHeight), double(kWidth) * kHeight, uiType);
}

void Register()
{
    struct
    {
        const char* pcName;
        Qe_UInt uiType;
    } akTypes[] = {{"RGB565", Vrel::BM_RGB565}, {"RGB32", Vrel::BM_RGB32}};
    struct
    {
        const char* pcName;
        Qe_Flag uiFlags;
    } akQualities[] = {
        {"Plain", Vrel_LF_NONE}, {"AA", Vrel_LF_ANTIALIAS}, {"HQAA", Vrel_LF_ANTIALIAS | Vrel_LF_HQ_AA}};
    for (const auto& t : akTypes)
    {
        for (const auto& q : akQualities)
        {
            benchmark::RegisterBenchmark((std::string("ThinLines10000/") + q.pcName + "/" + t.pcName).c_str(),
                                         BM_ThinLines, t.uiType, q.uiFlags, false)
                ->Unit(benchmark::kMillisecond);
        }
        for (const auto& q : akQualities)
        {
            benchmark::RegisterBenchmark(
                (std::string("WideLines1000x7/") + q.pcName + "/" + t.pcName).c_str(), BM_WideLines, t.uiType,
                q.uiFlags, false)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((std::string("ThinLines10000Damage/AA/") + t.pcName).c_str(),
                                     BM_ThinLines, t.uiType, Vrel_LF_ANTIALIAS, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("WideLines1000x7Damage/AA/") + t.pcName).c_str(),
                                     BM_WideLines, t.uiType, Vrel_LF_ANTIALIAS, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Dots2000/Plain/") + t.pcName).c_str(), BM_Dots, t.uiType,
                                     Vrel_LF_NONE)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Dots2000/AA/") + t.pcName).c_str(), BM_Dots, t.uiType,
                                     Vrel_LF_ANTIALIAS)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("HorizontalSpans/RGB565", BM_HorizontalSpans<Vrel_PixelRGB565_Access>,
                                 Vrel::BM_RGB565)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("HorizontalSpans/RGB32", BM_HorizontalSpans<Vrel_PixelRGB32_Access>,
                                 Vrel::BM_RGB32)
        ->Unit(benchmark::kMicrosecond);
}
} // namespace

int main(int argc, char** argv)
{
    Register();
    return benchtiming::RunBenchmarks(argc, argv);
}
