// The gauge's redraw area per value change, 800 x 480 at 32 bits per pixel: a 240 x 240 gauge with a
// dial image steps its value by 7 (of 0..100) and the redraw pass that follows is measured, once with
// the line needle (length 100, width 3) and once with a 200 x 12 needle image. Counters: the area
// invalidated per change as a fraction of the gauge's area (two needle boxes are expected, not the
// dial), the number of rectangles, and the step's time as a ratio of a redraw of the whole gauge
// measured in the same run.
#include "bench/BenchTiming.h"
#include "bench/MemoryFBPort.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "controls/values/GUIGauge.h"
#include "resources/GUIResourceManager.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const unsigned cuiWidth = 800;
const unsigned cuiHeight = 480;
const Qe_Value cvGaugeSize = 240.0f;

class CBenchRoot : public CGUI
{
public:
    CBenchRoot() : CGUI(0.0f, 0.0f, cuiWidth, cuiHeight) {}
};

void BM_GaugeValueChange(benchmark::State& rkState)
{
    const bool bImageNeedle = rkState.range(0) != 0;
    CGfxEnvFBDevice kEnv(cuiWidth, cuiHeight, 1, false, "/dev/fb0", new CMemoryFBPort(cuiWidth, cuiHeight, 32));
    kEnv.SetVSyncEnabled(false);
    CGfxWrapVrel* pkGfx = new CGfxWrapVrel(&kEnv);
    pkGfx->CreateScreen();
    CBenchRoot* pkRoot = new CBenchRoot();
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // A dial of soft stripes and a needle pointing to 9 o'clock.
    std::vector<Qe_UInt> auiDial(240 * 240);
    for (size_t i = 0; i < auiDial.size(); ++i)
    {
        auiDial[i] = 0xFF000000u | static_cast<Qe_UInt>((i % 240) * 0x010101u / 2 + 0x404040u);
    }
    std::vector<Qe_UInt> auiNeedle(200 * 12, 0u);
    for (size_t i = 0; i < 100 * 12; ++i)
    {
        auiNeedle[(i / 100) * 200 + i % 100] = 0xFFE02020u;
    }
    const ImageResource_t eDial =
        rkResources.RegisterDynamicImage(auiDial.data(), 240, 240, CGUICommonEnums::ARGB_8888, true);
    const ImageResource_t eNeedle =
        rkResources.RegisterDynamicImage(auiNeedle.data(), 200, 12, CGUICommonEnums::ARGB_8888, true);
    CGUIGauge* pkGauge = bImageNeedle
                             ? new CGUIGauge(pkRoot, 280, 120, cvGaugeSize, cvGaugeSize, 0, 100, 0, 180, eDial, eNeedle)
                             : new CGUIGauge(pkRoot, 280, 120, cvGaugeSize, cvGaugeSize, 0, 100, 0, 180, eDial, 100.0f);
    pkGfx->InvalidateRect(CGUIRect(0, 0, cuiWidth, cuiHeight));
    pkGfx->RedrawGUI();

    // Reference: a redraw of the whole gauge.
    const double dWhole = benchtiming::SecondsPerRun(
        [&]
        {
            pkGauge->InvalidateArea();
            pkGfx->RedrawGUI();
        });

    Qe_Int iValue = 0;
    double dArea = 0.0;
    double dRects = 0.0;
    long lChanges = 0;
    const double dStep = benchtiming::SecondsPerIteration(rkState,
                                                          [&]
                                                          {
                                                              iValue = (iValue + 7) % 101;
                                                              pkGauge->SetValue(CGUIValue(iValue));
                                                              for (auto kIter = pkGfx->GetInvalidatedRectList().GetBegin();
                                                                   kIter.IsValid(); ++kIter)
                                                              {
                                                                  dArea += (*kIter).GetWidth() * (*kIter).GetHeight();
                                                                  dRects += 1.0;
                                                              }
                                                              ++lChanges;
                                                              pkGfx->RedrawGUI();
                                                          });
    rkState.counters["area_over_gauge"] = dArea / static_cast<double>(lChanges) / (cvGaugeSize * cvGaugeSize);
    rkState.counters["rects_per_change"] = dRects / static_cast<double>(lChanges);
    rkState.counters["step_over_whole_redraw"] = dStep / dWhole;
    delete pkRoot;
    delete pkGfx;
}
BENCHMARK(BM_GaugeValueChange)->ArgName("image_needle")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
