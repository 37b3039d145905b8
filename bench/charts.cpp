// Charts, graphs and plots on the renderer's graphics wrapper, 800 x 480 at 32 bits per pixel.
//
// Chart: one redraw of a chart of range(0) items in one series (points and lines, a window of 100
// items), against the same redraw of a chart of 1000 items in the same run: the ratio stays near 1
// because only the visible indices are visited. A second figure is the redraw right after one value
// was appended (the bounding box is recomputed over all items) against the steady redraw, which does
// not recompute it.
// Graph: Evaluate calls per sample step over a full redraw of one function (2 expected), and the
// redraw's time.
// Plot: AddData against a store into a plain array of the same size in the same run.
#include "bench/BenchTiming.h"
#include "bench/MemoryFBPort.h"

#include "core/GUI.h"
#include "platform/linux/FntWrapFreeType.h"
#include "controls/charts/GUIChart.h"
#include "core/GUIComponentManager.h"
#include "controls/charts/GUIGraph.h"
#include "controls/charts/GUIPlot.h"
#include "resources/GUIResourceManager.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const unsigned cuiWidth = 800;
const unsigned cuiHeight = 480;

class CBenchRoot : public CGUI
{
public:
    CBenchRoot() : CGUI(0.0f, 0.0f, cuiWidth, cuiHeight) {}
};

class CSetup
{
public:
    CSetup() : m_kEnv(cuiWidth, cuiHeight, 1, false, "/dev/fb0", new CMemoryFBPort(cuiWidth, cuiHeight, 32))
    {
        m_kEnv.SetVSyncEnabled(false);
        m_pkGfx = new CGfxWrapVrel(&m_kEnv);
        m_pkGfx->CreateScreen();
        // Labels in DejaVu Sans at 11 pixels, as on the contact sheet.
        m_pkFonts = new CFntWrapFreeType(1048576, 10, 10);
        CGUIComponentManager::GetInstance().SetFntWrap(m_pkFonts);
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            Qe_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), FNT_DEFAULT, 11, CFntWrap::FNT_NORMAL,
            false);
        m_pkRoot = new CBenchRoot();
    }
    ~CSetup()
    {
        delete m_pkRoot;
        CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
        delete m_pkFonts;
        delete m_pkGfx;
    }
    void FullRedraw()
    {
        m_pkGfx->InvalidateRect(CGUIRect(0, 0, cuiWidth, cuiHeight));
        m_pkGfx->RedrawGUI();
    }

    CGfxEnvFBDevice m_kEnv;
    CGfxWrapVrel* m_pkGfx = nullptr;
    CFntWrapFreeType* m_pkFonts = nullptr;
    CBenchRoot* m_pkRoot = nullptr;
};

CGUIChart* MakeChart(CGUICompositeObject* pkParent, long lItems)
{
    CGUIChart* pkChart = new CGUIChart(pkParent, 20, 20, 760, 440);
    pkChart->SetFont(FNT_DEFAULT);
    pkChart->SetRepresentationXAxis(CGUIChart::LINE);
    pkChart->SetRepresentationYAxis(CGUIChart::LINE);
    for (long i = 0; i < lItems; ++i)
    {
        pkChart->AddData(static_cast<Qe_Value>((i * 37) % 101), 0);
    }
    pkChart->SetRangeX(static_cast<Qe_Int>(lItems / 2), static_cast<Qe_Int>(lItems / 2 + 100));
    pkChart->SetRangeY(-10.0f, 110.0f);
    return pkChart;
}

void BM_ChartRedraw(benchmark::State& rkState)
{
    const long lItems = static_cast<long>(rkState.range(0));
    CSetup kSetup;
    // Reference: the same window over 1000 items.
    CGUIChart* pkReference = MakeChart(kSetup.m_pkRoot, 1000);
    kSetup.FullRedraw();
    const double dReference = benchtiming::SecondsPerRun([&] { kSetup.FullRedraw(); });
    delete pkReference;

    CGUIChart* pkChart = MakeChart(kSetup.m_pkRoot, lItems);
    kSetup.FullRedraw();
    const double dAppended = benchtiming::SecondsPerRun(
        [&]
        {
            pkChart->AddData(50.0f, 0);
            kSetup.FullRedraw();
        });
    const double dRedraw = benchtiming::SecondsPerIteration(rkState, [&] { kSetup.FullRedraw(); });
    rkState.counters["redraw_over_1000_items"] = dRedraw / dReference;
    rkState.counters["redraw_after_append_over_redraw"] = dAppended / dRedraw;
    rkState.counters["box_dirty_after_redraw"] = pkChart->IsDataAreaDirty() ? 1.0 : 0.0;
    delete pkChart;
}
BENCHMARK(BM_ChartRedraw)
    ->ArgName("items")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

class CCountingFunction : public CGUIGraphFunction
{
public:
    Qe_Value Evaluate(const Qe_Value& vX) override
    {
        ++m_lCalls;
        return vX * vX * 0.25f - 2.0f;
    }
    long m_lCalls = 0;
};

void BM_GraphRedraw(benchmark::State& rkState)
{
    CSetup kSetup;
    CGUIGraph* pkGraph = new CGUIGraph(kSetup.m_pkRoot, 100, 40, 600, 400);
    pkGraph->SetFontID(FNT_DEFAULT);
    CCountingFunction kFunction;
    pkGraph->SetFunction(0, &kFunction);
    kSetup.FullRedraw();
    kFunction.m_lCalls = 0;
    const double dRedraw = benchtiming::SecondsPerIteration(rkState, [&] { kSetup.FullRedraw(); });
    // Steps of 5 pixels from the centre to either edge of 300 pixels, both ends included: 61 a side.
    const double dStepsPerRedraw = 2.0 * (300 / 5 + 1);
    rkState.counters["evaluate_per_step"] =
        static_cast<double>(kFunction.m_lCalls) / static_cast<double>(rkState.iterations()) / dStepsPerRedraw;
    rkState.counters["us_per_redraw"] = dRedraw * 1e6;
    delete pkGraph;
}
BENCHMARK(BM_GraphRedraw)->Unit(benchmark::kMicrosecond);

void BM_PlotAddData(benchmark::State& rkState)
{
    CSetup kSetup;
    CGUIPlot* pkPlot = new CGUIPlot(kSetup.m_pkRoot, 0, 0, 800, 480);
    pkPlot->SetRefresh(false, 0);
    std::vector<Qe_Value> avPlain(pkPlot->GetBufferSize(), 0.0f);
    Qe_Value vValue = 0.0f;
    const int ciStores = 1000;
    // Reference: the same number of stores into a plain array.
    const double dPlain = benchtiming::SecondsPerRun(
        [&]
        {
            for (int i = 0; i < ciStores; ++i)
            {
                vValue += 0.5f;
                avPlain[1] = vValue;
                benchmark::DoNotOptimize(avPlain.data());
            }
        });
    const double dAdd = benchtiming::SecondsPerIteration(rkState,
                                                         [&]
                                                         {
                                                             for (int i = 0; i < ciStores; ++i)
                                                             {
                                                                 vValue += 0.5f;
                                                                 pkPlot->AddData(0, vValue);
                                                                 benchmark::ClobberMemory();
                                                             }
                                                         });
    rkState.counters["adddata_over_plain_store"] = dAdd / dPlain;
    rkState.counters["invalidated_rects"] =
        static_cast<double>(kSetup.m_pkGfx->GetInvalidatedRectList().GetQuantity());
    delete pkPlot;
}
BENCHMARK(BM_PlotAddData)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
