// Text layout and bidirectional resolution.
//
// Layout: one 2000-character paragraph of words laid out into lines of 300 pixels, with a font of
// fixed advance (10 pixels a character) and with FreeType (DejaVu Sans, 16 pixels). Counters: lines
// per layout, and the measurements one layout asks of the font wrapper ("measures/layout": RequiredSpace
// plus FittingNumChars calls, "measures/line"); "vs_measure" is the time of one layout against one
// RequiredSpace of the whole paragraph in the same font and run.
//
// Bidi: BidiResolve of 1024 mixed Arabic, Latin and digit units, against a plain copy of 1024 units
// ("vs_copy" = copy time / resolve time); "allocs/resolve" counts heap allocations during resolution
// (malloc, which new goes through): the goal is 0.
#include "bench/BenchTextScreen.h"
#include "bench/BenchTiming.h"
#include "platform/linux/FntWrapFreeType.h"
#include "controls/text/GUIBiDiHelper.h"
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "resources/GUIResourceManager.h"
#include "controls/text/GUIText.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "bench/MemoryFBPort.h"
#include "base/Qe_String.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

extern "C" void* __libc_malloc(size_t uiSize);
namespace
{
std::atomic<unsigned long> g_uiAllocations(0);
}
extern "C" void* malloc(size_t uiSize)
{
    g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(uiSize);
}

namespace
{
using namespace benchtiming;

const FontResource_t ceFont = static_cast<FontResource_t>(1);

// Fixed advance of 10 pixels, 12 high; counts the measurements.
class CFixedFonts : public CFntWrap
{
public:
    void Text(Qe_Value, Qe_Value, const Qe_String*) override {}
    void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        ++m_uiMeasures;
        rvWidth = 10.0f * static_cast<Qe_Value>(pkString != nullptr ? pkString->GetLength() : 0);
        rvHeight = 12.0f;
    }
    void FittingNumChars(const Qe_String* pkString, Qe_Value vMaxWidth, Qe_UInt& ruiCount, Qe_Bool bEnd) override
    {
        ++m_uiMeasures;
        const Qe_UInt uiMeasures = m_uiMeasures;
        CFntWrap::FittingNumChars(pkString, vMaxWidth, ruiCount, bEnd);
        m_uiInner += m_uiMeasures - uiMeasures;
        m_uiMeasures = uiMeasures;
    }
    unsigned long m_uiMeasures = 0;
    unsigned long m_uiInner = 0;
};

// FreeType, counting the calls the text makes.
class CCountingFreeType : public CFntWrapFreeType
{
public:
    CCountingFreeType() : CFntWrapFreeType(1048576, 10, 10) {}
    void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        ++m_uiMeasures;
        CFntWrapFreeType::RequiredSpace(pkString, rvWidth, rvHeight);
    }
    void FittingNumChars(const Qe_String* pkString, Qe_Value vMaxWidth, Qe_UInt& ruiCount, Qe_Bool bEnd) override
    {
        ++m_uiMeasures;
        const unsigned long uiBefore = m_uiMeasures;
        CFntWrapFreeType::FittingNumChars(pkString, vMaxWidth, ruiCount, bEnd);
        m_uiMeasures = uiBefore;
    }
    unsigned long m_uiMeasures = 0;
};

using benchtext::Paragraph;

// The shared screen with the ellipsis and hyphen the layout cases cut with.
class CScreen : public benchtext::CScreen
{
public:
    CScreen()
    {
        CGUIText::SetEllipsisString("...");
        CGUIText::SetHyphenString("-");
    }
};

template <class Fonts>
void RunLayout(benchmark::State& rkState, Fonts& rkFonts)
{
    const Qe_String kParagraph = Paragraph();
    CGUIText kText(nullptr, kParagraph, 0.0f, 0.0f, false);
    kText.SetFont(ceFont);
    kText.SetTextWidth(300.0f);
    kText.SetTextHeight(100000.0f);
    kText.AdaptText();
    const unsigned long uiLines = kText.GetLines().GetQuantity();
    rkFonts.m_uiMeasures = 0;
    const double dSeconds = SecondsPerIteration(rkState, [&] {
        kText.SetTextString(kParagraph);
        kText.AdaptText();
    });
    const double dLayouts = static_cast<double>(rkState.iterations());
    const double dMeasures = static_cast<double>(rkFonts.m_uiMeasures) / dLayouts;
    rkState.counters["lines/layout"] = static_cast<double>(uiLines);
    rkState.counters["measures/layout"] = dMeasures;
    rkState.counters["measures/line"] = dMeasures / static_cast<double>(uiLines);
    const double dMeasure = SecondsPerRun([&] {
        Qe_Value vWidth = 0;
        Qe_Value vHeight = 0;
        CGUIComponentManager::GetInstance().GetGfxWrap().RequiredSpace(&kParagraph, vWidth, vHeight);
        benchmark::DoNotOptimize(vWidth);
    });
    rkState.counters["vs_measure"] = dSeconds / dMeasure;
}

void BM_LayoutFixedAdvance(benchmark::State& rkState)
{
    CScreen kScreen;
    CFixedFonts kFonts;
    CGUIComponentManager::GetInstance().SetFntWrap(&kFonts);
    RunLayout(rkState, kFonts);
    rkState.counters["inner measures/layout"] =
        static_cast<double>(kFonts.m_uiInner) / static_cast<double>(rkState.iterations() + 1);
}
BENCHMARK(BM_LayoutFixedAdvance)->Unit(benchmark::kMicrosecond);

void BM_LayoutFreeType(benchmark::State& rkState)
{
    CScreen kScreen;
    CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
        Qe_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), ceFont, 16, CFntWrap::FNT_NORMAL, false);
    CCountingFreeType* pkFonts = new CCountingFreeType();
    CGUIComponentManager::GetInstance().SetFntWrap(pkFonts);
    RunLayout(rkState, *pkFonts);
    CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
    delete pkFonts;
}
BENCHMARK(BM_LayoutFreeType)->Unit(benchmark::kMicrosecond);

std::vector<unsigned short> MixedUnits()
{
    std::vector<unsigned short> ausText;
    const unsigned short ausWord[] = {0x0628, 0x0627, 0x0628, 0x0020, 0x0031, 0x0032, 0x0020, 0x0061, 0x0062,
                                      0x0063, 0x0020, 0x0028, 0x0644, 0x0029, 0x002E, 0x0020};
    while (ausText.size() < 1024)
    {
        ausText.push_back(ausWord[ausText.size() % 16]);
    }
    ausText.push_back(0);
    return ausText;
}

void BM_BidiResolve1024(benchmark::State& rkState)
{
    const std::vector<unsigned short> ausSource = MixedUnits();
    std::vector<unsigned short> ausWork(ausSource);
    unsigned long uiAllocations = 0;
    const double dSeconds = SecondsPerIteration(rkState, [&] {
        std::memcpy(ausWork.data(), ausSource.data(), ausSource.size() * sizeof(unsigned short));
        const unsigned long uiBefore = g_uiAllocations.load();
        benchmark::DoNotOptimize(GUIBiDi::BidiResolve(ausWork.data(), 1024));
        uiAllocations += g_uiAllocations.load() - uiBefore;
    });
    rkState.counters["allocs/resolve"] = static_cast<double>(uiAllocations) / static_cast<double>(rkState.iterations());
    const double dCopy = SecondsPerRun([&] {
        std::memcpy(ausWork.data(), ausSource.data(), 1024 * sizeof(unsigned short));
        benchmark::ClobberMemory();
    });
    rkState.counters["vs_copy"] = dCopy / dSeconds;
    rkState.counters["units/s"] = 1024.0 / dSeconds;
}
BENCHMARK(BM_BidiResolve1024)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
