// Swipe controls on the renderer's graphics wrapper (off-screen, 800 x 480 at 32 bits per pixel) with
// FreeType texts (DejaVu Sans, 16 pixels).
//
// Wheel step: one animation step of a vertical cyclic text wheel of 120 x 200 (easing, layout of every
// entry, redraw of its area) with range(0) entries, against one animation step of a three-page page
// container of the same size measured in the same run. Counters: the step's time as a ratio of the
// page container's, the entries placed per step (every entry) and the entries printed per step (those
// that reach into the wheel).
// Wheel container drag: one drag step of a vertical wheel container of 120 x 200 with range(0) children
// (bars of 100 x 40), with the redraw, against the same page container step.
#include "bench/BenchTiming.h"
#include "bench/MemoryFBPort.h"

#include "platform/linux/FntWrapFreeType.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "controls/images/GUIGeometryObject.h"
#include "controls/containers/GUIPageContainer.h"
#include "resources/GUIResourceManager.h"
#include "controls/text/GUIText.h"
#include "controls/containers/GUIWheel.h"
#include "controls/containers/GUIWheelContainer.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"

#include <benchmark/benchmark.h>

namespace
{
const unsigned cuiWidth = 800;
const unsigned cuiHeight = 480;
const FontResource_t ceFont = static_cast<FontResource_t>(1);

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
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            Qe_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), ceFont, 16, CFntWrap::FNT_NORMAL, false);
        CFntWrapFreeType::CreateInstance(1048576, 10, 10);
        m_pkRoot = new CBenchRoot();
    }
    ~CSetup()
    {
        delete m_pkRoot;
        CFntWrap::DeleteInstance();
        delete m_pkGfx;
    }
    void FullRedraw()
    {
        m_pkGfx->InvalidateRect(CGUIRect(0, 0, cuiWidth, cuiHeight));
        m_pkGfx->RedrawGUI();
    }

    CGfxEnvFBDevice m_kEnv;
    CGfxWrapVrel* m_pkGfx = nullptr;
    CBenchRoot* m_pkRoot = nullptr;
};

// Seconds of one animation step (with its redraw) of a three-page page container of 120 x 200.
double PageContainerStepSeconds(CSetup& rkSetup)
{
    CGUIPageContainer* pkPages = new CGUIPageContainer(rkSetup.m_pkRoot, 400, 100, 120, 200);
    for (Qe_UInt n = 0; n < 3; ++n)
    {
        new CGUIGeometryObject(pkPages, 0, 0, 10, 10, 0xFF000000u | (0x406080u << n), 0xFF202020u,
                               CGUIGeometryObject::PS_RECTANGLE, 2, true);
    }
    // Long enough never to end while measured.
    pkPages->SetNormalEasing(CGUIEasing::EASE_OUT_EXPO, 1.0e9f);
    pkPages->ScrollToAnimated(2);
    rkSetup.FullRedraw();
    const double dSeconds = benchtiming::SecondsPerRun(
        [&]
        {
            pkPages->DoAnimate(1.0f);
            rkSetup.m_pkGfx->RedrawGUI();
        });
    delete pkPages;
    rkSetup.FullRedraw();
    return dSeconds;
}

void BM_WheelAnimationStep(benchmark::State& rkState)
{
    const int iEntries = static_cast<int>(rkState.range(0));
    CSetup kSetup;
    const double dReference = PageContainerStepSeconds(kSetup);

    CGUIWheel* pkWheel = new CGUIWheel(kSetup.m_pkRoot, 100, 100, 120, 200);
    pkWheel->SetDefaultNodeSize(120, 24);
    pkWheel->SetMinValue(0);
    pkWheel->SetMaxValue(iEntries - 1);
    pkWheel->SetStepSize(1);
    pkWheel->SetFocussedValue("5");
    pkWheel->SetEntriesFont(ceFont);
    pkWheel->SetFocussedEntryFont(ceFont);
    pkWheel->SetFocussedEntryColor(0xFFC02020u);
    pkWheel->SetDirection(CGUICommonEnums::OR_VERTICAL);
    pkWheel->SetNormalEasing(CGUIEasing::EASE_OUT_EXPO, 1.0e9f);
    pkWheel->ScrollToAnimated(static_cast<Qe_UInt>(iEntries / 2));
    kSetup.FullRedraw();

    const double dStep = benchtiming::SecondsPerIteration(rkState,
                                                          [&]
                                                          {
                                                              pkWheel->DoAnimate(1.0f);
                                                              kSetup.m_pkGfx->RedrawGUI();
                                                          });
    // The entries that reach into the wheel are the ones printed.
    long lPrinted = 0;
    for (CGUIWheel::NodeIter_t kIter = pkWheel->GetNodes().GetBegin(); kIter.IsValid(); ++kIter)
    {
        const Qe_Value vY = (*kIter).m_pkGUIText->GetRelYPos();
        lPrinted += (vY + 24.0f > 0.0f && vY < 200.0f) ? 1 : 0;
    }
    rkState.counters["step_over_page_container_step"] = dStep / dReference;
    rkState.counters["entries_placed_per_step"] = static_cast<double>(pkWheel->GetNumberOfEntries());
    rkState.counters["entries_printed_per_step"] = static_cast<double>(lPrinted);
    delete pkWheel;
}
BENCHMARK(BM_WheelAnimationStep)->ArgName("entries")->Arg(11)->Arg(101)->Arg(1001)->Unit(benchmark::kMicrosecond);

void BM_WheelContainerDragStep(benchmark::State& rkState)
{
    const int iChildren = static_cast<int>(rkState.range(0));
    CSetup kSetup;
    const double dReference = PageContainerStepSeconds(kSetup);

    CGUIWheelContainer* pkContainer = new CGUIWheelContainer(kSetup.m_pkRoot, 100, 100, 120, 200);
    for (int i = 0; i < iChildren; ++i)
    {
        new CGUIGeometryObject(pkContainer, 0, 0, 100, 40, 0xFF000000u | (static_cast<Qe_UInt>(i) * 2654435761u >> 8),
                               0xFF202020u, CGUIGeometryObject::PS_RECTANGLE, 1, true);
    }
    kSetup.FullRedraw();
    pkContainer->DoButtonDown(160, 200);
    pkContainer->DoDrag(0, -20, 160, 180);
    Qe_Value vDelta = 3.0f;
    const double dStep = benchtiming::SecondsPerIteration(rkState,
                                                          [&]
                                                          {
                                                              vDelta = -vDelta;
                                                              pkContainer->DoDrag(0, vDelta, 160, 180);
                                                              kSetup.m_pkGfx->RedrawGUI();
                                                          });
    rkState.counters["step_over_page_container_step"] = dStep / dReference;
    delete pkContainer;
}
BENCHMARK(BM_WheelContainerDragStep)->ArgName("children")->Arg(3)->Arg(100)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
