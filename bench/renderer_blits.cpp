// Speed of the renderer's fills and unscaled blits on 800 x 480 targets in RGB565 and RGB32, the two
// screen formats. Every case reports megapixels per second and its speed relative to memset and memcpy of
// the same number of target bytes, measured in the same run:
//   vs_memset = (time of one memset of the target's bytes) / (time of one operation), likewise vs_memcpy;
// 1.0 means as fast as the reference. The references are timed right after each case.
#include "bench/BenchImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace
{
using benchtiming::BytesPerPixel;
using benchtiming::Image;

const Qe_UInt kWidth = 800;
const Qe_UInt kHeight = 480;
const double kPixels = double(kWidth) * kHeight;

// Varied photo-like colours in every byte.
void FillColours(Image& rkImage)
{
    benchtiming::FillRandom(rkImage.kBuffer, 0x12345678u);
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

// Runs fn once per iteration and reports megapixels per second and the speed relative to memset and memcpy
// of the target's bytes.
template <class F>
void Run(benchmark::State& rkState, Qe_UInt uiTargetType, F fn)
{
    const double dSecondsPerRun = benchtiming::SecondsPerIteration(rkState, fn);
    const size_t uiBytes = size_t(kWidth) * kHeight * BytesPerPixel(uiTargetType);
    benchtiming::ReportSpeed(rkState, dSecondsPerRun, kPixels, uiBytes,
                             benchtiming::VS_MEMSET | benchtiming::VS_MEMCPY);
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * static_cast<int64_t>(uiBytes));
}

// References, for reading the ratios: memset and memcpy of the target's bytes.
void BM_Memset(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType, kWidth, kHeight);
    int iValue = 0;
    Run(rkState, uiType, [&] { std::memset(kTarget.kBuffer.pv, ++iValue & 0xFF, kTarget.kBuffer.uiBytes); });
}

void BM_Memcpy(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType, kWidth, kHeight);
    Image kSource(uiType, kWidth, kHeight);
    FillColours(kSource);
    Run(rkState, uiType,
        [&] { std::memcpy(kTarget.kBuffer.pv, kSource.kBuffer.pv, kTarget.kBuffer.uiBytes); });
}

// Opaque solid fill of the whole target.
void BM_FillSolid(benchmark::State& rkState, Qe_UInt uiType)
{
    Image kTarget(uiType, kWidth, kHeight);
    Vrel_ColorARGB32 clColor = 0xFF336699;
    Run(rkState, uiType,
        [&]
        {
            kTarget.get()->FillRect(kWidth, kHeight, 0, 0, clColor, 0);
            clColor ^= 0x00010101;
        });
}

// Blit without flags at full alpha of a source onto a target: one memory copy per row in the same format.
void BlitPlain(benchmark::State& rkState, Qe_UInt uiTargetType, Qe_UInt uiSourceType)
{
    Image kTarget(uiTargetType, kWidth, kHeight);
    Image kSource(uiSourceType, kWidth, kHeight);
    FillColours(kSource);
    Run(rkState, uiTargetType,
        [&] { kTarget.get()->Blit(kSource.get(), kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0); });
}

// Same-format blit.
void BM_BlitSameFormat(benchmark::State& rkState, Qe_UInt uiType)
{
    BlitPlain(rkState, uiType, uiType);
}

// RGB32 source converted onto an RGB565 target.
void BM_BlitRGB32ToRGB565(benchmark::State& rkState, Qe_UInt /*uiType*/)
{
    BlitPlain(rkState, Vrel::BM_RGB565, Vrel::BM_RGB32);
}

// A source through an A8 alpha bitmap with global alpha 200.
void BlitAlphaMask(benchmark::State& rkState, Qe_UInt uiTargetType, Qe_UInt uiSourceType)
{
    Image kTarget(uiTargetType, kWidth, kHeight);
    FillColours(kTarget);
    Image kSource(uiSourceType, kWidth, kHeight);
    FillColours(kSource);
    Image kMask(Vrel::BM_ALPHA8, kWidth, kHeight);
    FillRamp(kMask);
    Run(rkState, uiTargetType,
        [&] { kTarget.get()->BlitAlpha(kSource.get(), kMask.get(), kWidth, kHeight, 0, 0, 0, 0, 0, 200); });
}

// A 32-bit colour source: on RGB32 targets the source is ARGB32 (same-format kernel); RGB565 targets take
// 32-bit colour sources through an A8 alpha bitmap as RGB32 (converting kernel).
void BM_BlitAlphaMaskGlobalAlpha(benchmark::State& rkState, Qe_UInt uiType)
{
    BlitAlphaMask(rkState, uiType, uiType == Vrel::BM_RGB32 ? Vrel::BM_ARGB32 : Vrel::BM_RGB32);
}

// An image in the screen's own format with its A8 alpha bitmap (how decoded images with alpha are drawn).
void BM_BlitAlphaMaskSameFormat(benchmark::State& rkState, Qe_UInt uiType)
{
    BlitAlphaMask(rkState, uiType, uiType);
}

// Text: one colour through glyph coverage, as the glyph path draws it, with the given global alpha.
void BlitColorGlyphs(benchmark::State& rkState, Qe_UInt uiType, Vrel_ColorARGB32 clColor, Qe_UByte ubAlpha)
{
    Image kTarget(uiType, kWidth, kHeight);
    FillColours(kTarget);
    Image kMask(Vrel::BM_ALPHA8, kWidth, kHeight);
    FillGlyphs(kMask);
    Run(rkState, uiType,
        [&] { kTarget.get()->BlitColor(kMask.get(), kWidth, kHeight, 0, 0, 0, 0, clColor, 0, ubAlpha); });
}

// An opaque colour, global alpha 255.
void BM_BlitColorGlyphs(benchmark::State& rkState, Qe_UInt uiType)
{
    BlitColorGlyphs(rkState, uiType, 0xFF202020, 255);
}

// A translucent colour (its alpha as the global alpha).
void BM_BlitColorGlyphsTranslucent(benchmark::State& rkState, Qe_UInt uiType)
{
    BlitColorGlyphs(rkState, uiType, 0xC0202020, 0xC0);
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
    return benchtiming::RunBenchmarks(argc, argv);
}
