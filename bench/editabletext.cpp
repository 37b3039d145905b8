// Typing into a word-wrapped editable text.
//
// One key typed into the middle of a 2000-character paragraph of words wrapped into lines of 300
// pixels: the insertion with its measurement and re-flow, then the layout that the next print asks
// for (AdaptText). The keys are the letters and spaces of ordinary words, so lines break and words move
// between lines; every 64 keys the paragraph is set back (not timed). Fonts: fixed advance (10 pixels a
// character, so the text's own work shows) and FreeType (DejaVu Sans, 16 pixels).
//
// References of the same run: "vs_memcpy" = time of one key / time of one memcpy of the paragraph's
// 4000 bytes; "vs_full_wrap" = time of one key / time of wrapping the whole paragraph again (word wrap
// switched off and on, no measuring).
#include "bench/BenchTextScreen.h"
#include "bench/BenchTiming.h"
#include "platform/linux/FntWrapFreeType.h"
#include "core/GUIComponentManager.h"
#include "controls/text/GUIEditableText.h"
#include "core/GUIRect.h"
#include "resources/GUIResourceManager.h"
#include "controls/text/GUIText.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "bench/MemoryFBPort.h"
#include "base/Qe_String.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace
{
using namespace benchtiming;
using benchtext::CScreen;
using benchtext::Paragraph;

const FontResource_t ceFont = static_cast<FontResource_t>(1);
const Qe_Value cvWrapWidth = 300.0f;
const unsigned cuiKeysPerRound = 64;

class CFixedFonts : public CFntWrap
{
public:
    void Text(Qe_Value, Qe_Value, const Qe_String*) override {}
    void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        rvWidth = 10.0f * static_cast<Qe_Value>(pkString != nullptr ? pkString->GetLength() : 0);
        rvHeight = 12.0f;
    }
};

void PlaceCursorInTheMiddle(CGUIEditableText& rkText)
{
    rkText.SetIndexOfWidthList(rkText.LinePosToIndexOfWidthList(rkText.GetCursorPosByCharIndex(1000)));
}

void RunTyping(benchmark::State& rkState)
{
    using Clock = std::chrono::steady_clock;
    const Qe_String kParagraph = Paragraph();
    const Qe_String kKeys("typing a few words ");
    CGUIEditableText kText(nullptr, kParagraph, 0.0f, 0.0f, cvWrapWidth, true);
    kText.SetFont(ceFont);
    kText.SetTextString(kParagraph);
    kText.AdaptText();
    rkState.counters["lines"] = static_cast<double>(kText.GetLines().GetQuantity());

    double dTyping = 0.0;
    unsigned uiKey = 0;
    for (auto _ : rkState)
    {
        if (uiKey % cuiKeysPerRound == 0)
        {
            kText.SetTextString(kParagraph);
            kText.AdaptText();
            PlaceCursorInTheMiddle(kText);
        }
        const Qe_String kKey(kKeys.GetInternalUTF16() + uiKey % kKeys.GetLength(), 1);
        ++uiKey;
        const Clock::time_point kStart = Clock::now();
        kText.Insert(kKey);
        kText.AdaptText();
        benchmark::ClobberMemory();
        const double dSeconds = std::chrono::duration<double>(Clock::now() - kStart).count();
        rkState.SetIterationTime(dSeconds);
        dTyping += dSeconds;
    }
    const double dKey = dTyping / static_cast<double>(rkState.iterations());
    rkState.counters["vs_memcpy"] = dKey / MemcpySeconds(kParagraph.GetLength() * sizeof(Qe_UTF16));

    kText.SetTextString(kParagraph);
    const double dFullWrap = SecondsPerRun([&] {
        kText.SetWordWrap(false, 0.0f);
        kText.SetWordWrap(true, cvWrapWidth);
        kText.AdaptText();
    });
    rkState.counters["vs_full_wrap"] = dKey / dFullWrap;
}

void BM_KeyIntoWrapped2000FixedAdvance(benchmark::State& rkState)
{
    CScreen kScreen;
    CFixedFonts kFonts;
    CGUIComponentManager::GetInstance().SetFntWrap(&kFonts);
    RunTyping(rkState);
}
BENCHMARK(BM_KeyIntoWrapped2000FixedAdvance)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_KeyIntoWrapped2000FreeType(benchmark::State& rkState)
{
    CScreen kScreen;
    CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
        Qe_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), ceFont, 16, CFntWrap::FNT_NORMAL, false);
    CFntWrapFreeType* pkFonts = new CFntWrapFreeType(1048576, 10, 10);
    CGUIComponentManager::GetInstance().SetFntWrap(pkFonts);
    RunTyping(rkState);
    CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
    delete pkFonts;
}
BENCHMARK(BM_KeyIntoWrapped2000FreeType)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
