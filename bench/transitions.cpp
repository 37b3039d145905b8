// Screen transitions on the renderer's graphics wrapper, 800 x 480 at 32 bits per pixel.
//
// Blend: one step of a snapshot blend (BLEND_ONLY) between two dialogs of range(0) controls each, the
// step and the redraw it causes, against one full redraw of one of the dialogs measured in the same
// run. Counters: DoDraw calls per step (0 expected: both dialogs live in their planes), the step's
// time as a ratio of the full redraw's, and the DoDraw calls of the full redraw for scale.
// Dissolve: the area each step invalidates, as a fraction of the screen (mean and largest over a
// whole 500 ms run), and the time of a step with its redraw.
#include "bench/BenchTiming.h"
#include "bench/MemoryFBPort.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "dynamics/transitions/GUITransitionBlend.h"
#include "dynamics/transitions/GUITransitionDissolve.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
const unsigned cuiWidth = 800;
const unsigned cuiHeight = 480;

long g_lDraws = 0;

// A control that draws a filled box with a frame, as a button face would.
class CBox : public CGUIObject
{
public:
    CBox(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH, Qe_UInt uiColor)
        : CGUIObject(pkParent, vX, vY, vW, vH), m_uiColor(uiColor)
    {
    }
    Qe_Bool DoDraw() override
    {
        ++g_lDraws;
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPosREdge(), GetAbsYPosBEdge());
        rkGfx.SetForegroundColor(0xFF202020u);
        rkGfx.Rect(GetAbsXPos(), GetAbsYPos(), GetAbsXPosREdge(), GetAbsYPosBEdge());
        return true;
    }
    Qe_UInt m_uiColor;
};

class CDialog : public CGUICompositeObject
{
public:
    CDialog(CGUICompositeObject* pkParent, Qe_UInt uiBackground, int iControls)
        : CGUICompositeObject(pkParent, 0, 0, cuiWidth, cuiHeight), m_uiBackground(uiBackground)
    {
        // A grid of controls over the whole dialog.
        int iColumns = 1;
        while (iColumns * iColumns < iControls)
        {
            ++iColumns;
        }
        const Qe_Value vW = static_cast<Qe_Value>(cuiWidth) / iColumns;
        const Qe_Value vH = static_cast<Qe_Value>(cuiHeight) / iColumns;
        for (int i = 0; i < iControls; ++i)
        {
            new CBox(this, (i % iColumns) * vW + 1, (i / iColumns) * vH + 1, vW - 2, vH - 2,
                     0xFF000000u | (static_cast<Qe_UInt>(i) * 2654435761u >> 8));
        }
    }
    Qe_Bool DoDraw() override
    {
        ++g_lDraws;
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiBackground);
        rkGfx.FilledRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPosREdge(), GetAbsYPosBEdge());
        return true;
    }
    Qe_UInt m_uiBackground;
};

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
        m_pkRoot = new CBenchRoot();
    }
    ~CSetup()
    {
        delete m_pkRoot;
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

void BM_SnapshotBlendStep(benchmark::State& rkState)
{
    const int iControls = static_cast<int>(rkState.range(0));
    CSetup kSetup;
    CDialog* pkSource = new CDialog(kSetup.m_pkRoot, 0xFF2850A0u, iControls);
    CDialog* pkDest = new CDialog(kSetup.m_pkRoot, 0xFFE08020u, iControls);
    pkDest->SetInvisible(true);
    kSetup.FullRedraw();

    // Reference: a full redraw of the source dialog alone.
    g_lDraws = 0;
    const double dFullRedraw = benchtiming::SecondsPerRun([&] { kSetup.FullRedraw(); });
    long lRedraws = 0;
    g_lDraws = 0;
    kSetup.FullRedraw();
    lRedraws = g_lDraws;

    pkDest->SetInvisible(false);
    // Long enough never to end while measured.
    CGUITransitionBlend* pkBlend =
        new CGUITransitionBlend(1000000000u, CGUITransitionBlend::BLEND_ONLY, CGUIEasing::EASE_LINEAR, false);
    pkBlend->StartTransition(pkSource, pkDest, false);
    pkBlend->DoAnimate(1.0f);
    kSetup.m_pkGfx->RedrawGUI();

    g_lDraws = 0;
    const double dStep = benchtiming::SecondsPerIteration(rkState,
                                                          [&]
                                                          {
                                                              pkBlend->DoAnimate(1.0f);
                                                              kSetup.m_pkGfx->RedrawGUI();
                                                          });
    rkState.counters["DoDraw_per_step"] = static_cast<double>(g_lDraws) / static_cast<double>(rkState.iterations());
    rkState.counters["DoDraw_full_redraw"] = static_cast<double>(lRedraws);
    rkState.counters["step_over_full_redraw"] = dStep / dFullRedraw;
    delete pkBlend;
}
BENCHMARK(BM_SnapshotBlendStep)->ArgName("controls")->Arg(16)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_DissolveStep(benchmark::State& rkState)
{
    CSetup kSetup;
    double dMeanFraction = 0.0;
    double dMaxFraction = 0.0;
    long lSteps = 0;
    double dSeconds = 0.0;
    for (auto _ : rkState)
    {
        rkState.PauseTiming();
        CDialog* pkSource = new CDialog(kSetup.m_pkRoot, 0xFF2850A0u, 100);
        CDialog* pkDest = new CDialog(kSetup.m_pkRoot, 0xFFE08020u, 100);
        kSetup.FullRedraw();
        CGUITransitionDissolve kDissolve(500, false);
        kDissolve.StartTransition(pkSource, pkDest, true);
        rkState.ResumeTiming();
        const benchtiming::LoopTimer kTimer;
        while (kDissolve.IsActive())
        {
            kDissolve.DoAnimate(1.0f);
            Qe_Value vArea = 0;
            for (auto kIter = kSetup.m_pkGfx->GetInvalidatedRectList().GetBegin(); kIter.IsValid(); ++kIter)
            {
                const CGUIRect& rkRect = *kIter;
                vArea += rkRect.GetWidth() * rkRect.GetHeight();
            }
            const double dFraction = vArea / (static_cast<double>(cuiWidth) * cuiHeight);
            dMeanFraction += dFraction;
            dMaxFraction = std::max(dMaxFraction, dFraction);
            ++lSteps;
            kSetup.m_pkGfx->RedrawGUI();
        }
        dSeconds += kTimer.Seconds();
        rkState.PauseTiming();
        delete pkDest;
        rkState.ResumeTiming();
    }
    rkState.counters["steps_per_run"] = static_cast<double>(lSteps) / static_cast<double>(rkState.iterations());
    rkState.counters["invalidated_fraction_mean"] = dMeanFraction / static_cast<double>(lSteps);
    rkState.counters["invalidated_fraction_max"] = dMaxFraction;
    rkState.counters["us_per_step"] = dSeconds * 1e6 / static_cast<double>(lSteps);
}
BENCHMARK(BM_DissolveStep)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
