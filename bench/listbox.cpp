// List boxes: scrolling and filling.
//
// Scroll: a list box of 240 x 400 pixels in rows (items 220 x 24, DejaVu Sans labels) with 10^2, 10^3
// and 10^4 items on an off-screen 800 x 480 RGB565 screen. One step is a change of the vertical bar's
// value by one pixel (alternating down and up) and the redraw of the invalidated area through the
// renderer's graphics wrapper. "vs_memcpy" = memcpy of the list's visible area (240 x 400 x 2 bytes) /
// one step; "drawn/frame" = items that drew themselves per step (should stay at the number of visible
// items, 17 or 18); "visited/frame" = children whose HandleDraw the redraw called per step (it walks
// every child of the container, drawn or not).
//
// Fill: 10^3 items added one by one with auto-arrange on, against auto-arrange off followed by one
// arrangement ("vs_arrange_once" = time with auto-arrange / time without). Adding an object to a list
// box arranges the list in either case, so both grow with the square of the count.
#include "bench/BenchTiming.h"
#include "platform/linux/FntWrapFreeType.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "controls/containers/GUIListBox.h"
#include "controls/containers/GUIListItem.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "controls/values/GUIScrollBar.h"
#include "controls/text/GUIText.h"
#include "core/GUIValue.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "bench/MemoryFBPort.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using namespace benchtiming;

const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const Qe_Value cvListWidth = 240.0f;
const Qe_Value cvListHeight = 400.0f;

unsigned long g_uiDrawn = 0;
unsigned long g_uiVisited = 0;

// A list item that counts its drawings and the redraw's visits.
class CCountingItem : public CGUIListItem
{
public:
    explicit CCountingItem(const Qe_String& kText)
        : CGUIListItem(nullptr, 0, 0, 220, 24, kText, false, 0, 0, DUMMY_IMAGE)
    {
    }
    void HandleDraw(const CGUIRect& kClipRect) override
    {
        ++g_uiVisited;
        CGUIListItem::HandleDraw(kClipRect);
    }
    Qe_Bool DoDraw() override
    {
        ++g_uiDrawn;
        return CGUIListItem::DoDraw();
    }
};

class CRoot : public CGUI
{
public:
    CRoot() : CGUI(0.0f, 0.0f, 800.0f, 480.0f) {}
    ~CRoot() override {}
};

class CScreen
{
public:
    CScreen()
        : m_kEnv(800, 480, 1, false, "/dev/fb0", new CMemoryFBPort(800, 480, 16)), m_pkGfx(new CGfxWrapVrel(&m_kEnv))
    {
        m_pkGfx->CreateScreen();
        CFntWrapFreeType::CreateInstance(1048576, 10, 10);
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            Qe_String(cpcFont), FNT_DEFAULT, 14, CFntWrap::FNT_NORMAL, false);
        m_pkRoot = new CRoot();
        CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
        rkProperties.SetGlobalProperty(GUI_PROP_DEFAULT_FONT, CGUIValue(static_cast<Qe_Int>(FNT_DEFAULT)));
        rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF000000);
    }
    ~CScreen()
    {
        delete m_pkRoot;
        CFntWrap::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        delete m_pkGfx;
    }
    CRoot& Root() { return *m_pkRoot; }
    CGfxWrap& Gfx() { return *m_pkGfx; }

private:
    CGfxEnvFBDevice m_kEnv;
    CGfxWrapVrel* m_pkGfx;
    CRoot* m_pkRoot;
};

Qe_String Label(int i)
{
    const std::string kText = "entry " + std::to_string(i);
    return Qe_String(kText.c_str());
}

void BM_ScrollOneStep(benchmark::State& rkState)
{
    const int iItems = static_cast<int>(rkState.range(0));
    CScreen kScreen;
    CGUIListBox* pkList = new CGUIListBox(&kScreen.Root(), 20, 40, cvListWidth, cvListHeight,
                                          CGUIListBox::VER_EXT, false);
    // Built directly in the container and arranged once: adding through the list would arrange the
    // whole list at every item.
    for (int i = 0; i < iItems; ++i)
    {
        pkList->GetContainer()->AddObject(new CCountingItem(Label(i)));
    }
    pkList->AdjustArrangement();
    CGUIScrollBar* pkBar = pkList->GetVerticalScrollbar();
    pkBar->SetValue(CGUIValue(iItems * 12)); // the middle of the list
    kScreen.Root().InvalidateArea();
    kScreen.Gfx().RedrawGUI();
    int iDirection = 1;
    g_uiDrawn = 0;
    g_uiVisited = 0;
    const double dSeconds = SecondsPerIteration(rkState, [&] {
        pkBar->SetValue(CGUIValue(pkBar->GetRange().GetValue() + iDirection));
        iDirection = -iDirection;
        kScreen.Gfx().RedrawGUI();
    });
    const double dFrames = static_cast<double>(rkState.iterations());
    rkState.counters["drawn/frame"] = static_cast<double>(g_uiDrawn) / dFrames;
    rkState.counters["visited/frame"] = static_cast<double>(g_uiVisited) / dFrames;
    const size_t uiBytes = static_cast<size_t>(cvListWidth * cvListHeight) * 2;
    rkState.counters["vs_memcpy"] = MemcpySeconds(uiBytes) / dSeconds;
}
BENCHMARK(BM_ScrollOneStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Fill(CScreen& rkScreen, bool bAutoArrange)
{
    CGUIListBox* pkList = new CGUIListBox(&rkScreen.Root(), 20, 40, cvListWidth, cvListHeight,
                                          CGUIListBox::VER_EXT, false);
    for (int i = 0; i < 1000; ++i)
    {
        pkList->AddItem(new CGUIListItem(nullptr, 0, 0, 220, 24, Label(i), false, 0, 0, DUMMY_IMAGE), bAutoArrange);
    }
    if (!bAutoArrange)
    {
        pkList->AdjustArrangement();
    }
    delete pkList;
}

void BM_Fill1000(benchmark::State& rkState)
{
    CScreen kScreen;
    const double dOn = SecondsPerIteration(rkState, [&] { Fill(kScreen, true); });
    const double dOff = SecondsPerRun([&] { Fill(kScreen, false); }, 1);
    rkState.counters["ms_auto_arrange"] = dOn * 1e3;
    rkState.counters["ms_arrange_once"] = dOff * 1e3;
    rkState.counters["vs_arrange_once"] = dOn / dOff;
}
BENCHMARK(BM_Fill1000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
