// Cost of bringing a redrawn frame to the display: the framebuffer environment's copies of the damaged
// rectangles (by number and size of the rectangles), a whole-frame copy, and the graphics wrapper's
// end-of-pass refresh, each against memcpy of the same bytes in the same run.
//
// The device is plain memory here (no vertical-blank wait), so only the copying is measured.
#include "core/GUIRect.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "bench/MemoryFBPort.h"
#include "base/Qe_TList_doubleLinked.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
const unsigned cuiWidth = 800;
const unsigned cuiHeight = 480;

// uiCount squares of uiSide pixels, laid out in rows without overlapping where the screen allows.
Qe_TListDoubleLinked<CGUIRect> Rects(unsigned uiCount, unsigned uiSide)
{
    Qe_TListDoubleLinked<CGUIRect> kRects;
    const unsigned uiPerRow = cuiWidth / uiSide > 0 ? cuiWidth / uiSide : 1;
    for (unsigned i = 0; i < uiCount; ++i)
    {
        const float vX = static_cast<float>((i % uiPerRow) * uiSide);
        const float vY = static_cast<float>(((i / uiPerRow) * uiSide) % (cuiHeight - uiSide + 1));
        kRects.AddAtEnd(CGUIRect(vX, vY, vX + uiSide, vY + uiSide));
    }
    return kRects;
}

// Environment copies of range(0) squares of range(1) pixels, 32 bits per pixel (range(2) = 16 for
// RGB565).
void BM_RefreshRects(benchmark::State& rkState)
{
    const unsigned uiCount = static_cast<unsigned>(rkState.range(0));
    const unsigned uiSide = static_cast<unsigned>(rkState.range(1));
    const unsigned uiBits = static_cast<unsigned>(rkState.range(2));
    CGfxEnvFBDevice kEnv(cuiWidth, cuiHeight, 1, false, "/dev/fb0",
                         new CMemoryFBPort(cuiWidth, cuiHeight, uiBits));
    kEnv.SetVSyncEnabled(false);
    const Qe_TListDoubleLinked<CGUIRect> kRects = Rects(uiCount, uiSide);
    for (auto _ : rkState)
    {
        kEnv.EndOfRefresh();
        benchmark::DoNotOptimize(kEnv.RefreshScreen(kRects));
        benchmark::ClobberMemory();
    }
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * uiCount * uiSide * uiSide *
                              (uiBits / 8));
}
BENCHMARK(BM_RefreshRects)
    ->ArgNames({"rects", "side", "bits"})
    ->ArgsProduct({{1, 4, 16, 64}, {8, 32, 128}, {32}})
    ->Args({1, 480, 32})
    ->Args({16, 32, 16})
    ->Args({1, 480, 16});

// The whole frame in one rectangle.
void BM_RefreshFullFrame(benchmark::State& rkState)
{
    const unsigned uiBits = static_cast<unsigned>(rkState.range(0));
    CGfxEnvFBDevice kEnv(cuiWidth, cuiHeight, 1, false, "/dev/fb0",
                         new CMemoryFBPort(cuiWidth, cuiHeight, uiBits));
    kEnv.SetVSyncEnabled(false);
    const CGUIRect kFrame(0, 0, cuiWidth, cuiHeight);
    for (auto _ : rkState)
    {
        benchmark::DoNotOptimize(kEnv.RefreshScreen(kFrame));
        benchmark::ClobberMemory();
    }
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * kEnv.GetScreenSize());
}
BENCHMARK(BM_RefreshFullFrame)->ArgName("bits")->Arg(32)->Arg(16);

// Reference: memcpy of one frame between two arrays.
void BM_MemcpyFullFrame(benchmark::State& rkState)
{
    const size_t uiBytes = cuiWidth * cuiHeight * static_cast<size_t>(rkState.range(0)) / 8;
    std::vector<unsigned char> kFrom(uiBytes, 1);
    std::vector<unsigned char> kTo(uiBytes, 0);
    for (auto _ : rkState)
    {
        std::memcpy(kTo.data(), kFrom.data(), uiBytes);
        benchmark::ClobberMemory();
    }
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * uiBytes);
}
BENCHMARK(BM_MemcpyFullFrame)->ArgName("bits")->Arg(32)->Arg(16);

// The graphics wrapper's end of a pass (unlock, flip, hand the buffers over, relock, then the
// environment's copies) with range(0) squares of range(1) pixels damaged.
void BM_WrapperRefresh(benchmark::State& rkState)
{
    const unsigned uiCount = static_cast<unsigned>(rkState.range(0));
    const unsigned uiSide = static_cast<unsigned>(rkState.range(1));
    CGfxEnvFBDevice kEnv(cuiWidth, cuiHeight, 1, false, "/dev/fb0",
                         new CMemoryFBPort(cuiWidth, cuiHeight, 32));
    kEnv.SetVSyncEnabled(false);
    CGfxWrapVrel* pkGfx = new CGfxWrapVrel(&kEnv);
    pkGfx->CreateScreen();
    const Qe_TListDoubleLinked<CGUIRect> kRects = Rects(uiCount, uiSide);
    for (Qe_TListDoubleLinked<CGUIRect>::Iterator kIt = kRects.GetBegin(); kIt.IsValid(); ++kIt)
    {
        pkGfx->InvalidateRect(*kIt);
    }
    pkGfx->SetInvalidatedRect(CGUIRect(0, 0, static_cast<Qe_Value>(uiSide), static_cast<Qe_Value>(uiSide)));
    for (auto _ : rkState)
    {
        benchmark::DoNotOptimize(pkGfx->Refresh(CGfxWrap::LAST_REFRESH_OF_FRAME));
        benchmark::ClobberMemory();
    }
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * uiCount * uiSide * uiSide * 4);
    delete pkGfx;
}
BENCHMARK(BM_WrapperRefresh)->ArgNames({"rects", "side"})->ArgsProduct({{1, 16}, {8, 128}});
} // namespace

BENCHMARK_MAIN();
