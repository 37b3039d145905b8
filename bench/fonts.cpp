// Text through the FreeType font wrapper: glyphs per second drawn by the wrapper's Text into an
// 800 × 480 screen (32 and 16 bits per pixel), upright and turned half round, and measured by RequiredSpace;
// the reference is memcpy of the same number of coverage bytes per glyph in the same run.
//
// The counter "allocs/frame" counts every heap allocation (malloc, which Qe_Malloc and new go
// through) made by one frame of text after a first, warming frame: the goal for upright text is 0.
#include "platform/linux/FntWrapFreeType.h"
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "resources/GUIResourceManager.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "bench/MemoryFBPort.h"
#include "base/Qe_String.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

// Every allocation of the process passes here.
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
const unsigned cuiWidth = 800;
const unsigned cuiHeight = 480;
const FontResource_t ceFont = static_cast<FontResource_t>(1);
const char* const cpcLine = "The quick brown fox jumps over the lazy dog. Coffee, sugar & milk: 1.50";

// The environment, the renderer wrapper and the font wrapper with DejaVu Sans at 20 pixels current.
class CTextSetup
{
public:
    explicit CTextSetup(unsigned uiBitsPerPixel)
        : m_kEnv(cuiWidth, cuiHeight, 1, false, "/dev/fb0",
                 new CMemoryFBPort(cuiWidth, cuiHeight, uiBitsPerPixel)),
          m_pkGfx(nullptr)
    {
        m_pkGfx = new CGfxWrapVrel(&m_kEnv);
        m_pkGfx->CreateScreen();
        m_pkGfx->SetInvalidatedRect(0, 0, cuiWidth, cuiHeight);
        m_pkGfx->SetCliprect(CGUIRect(0, 0, cuiWidth, cuiHeight));
        m_pkGfx->SetForegroundColor(0xFFFFFFFFu);
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            Qe_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), ceFont, 20, CFntWrap::FNT_NORMAL,
            false);
        CFntWrapFreeType::CreateInstance(1048576, 10, 10);
        Fonts().SetFont(ceFont);
    }
    ~CTextSetup()
    {
        CFntWrap::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        delete m_pkGfx;
    }

    CFntWrap& Fonts() { return CGUIComponentManager::GetInstance().GetFntWrap(); }
    CGfxWrapVrel& Gfx() { return *m_pkGfx; }

    // One frame: the line on 20 rows of the screen (turned half round, from the right edge, so that it
    // stays on the screen as well).
    void Frame(const Qe_String& kLine)
    {
        const bool bTurned = Fonts().GetRotation() == CGUICommonEnums::RO_180;
        for (int iRow = 0; iRow < 20; ++iRow)
        {
            const Qe_Value vY = 10.0f + 23.0f * iRow;
            m_pkGfx->Text(bTurned ? 790.0f : 10.0f, bTurned ? vY + 23.0f : vY, &kLine);
        }
    }

private:
    CGfxEnvFBDevice m_kEnv;
    CGfxWrapVrel* m_pkGfx;
};

// Glyphs of one frame (spaces included).
long GlyphsPerFrame()
{
    return 20 * static_cast<long>(std::strlen(cpcLine));
}

// Upright (range(1) 0) or turned half round (1) text, range(0) bits per pixel.
void BM_TextFrame(benchmark::State& rkState)
{
    CTextSetup kSetup(static_cast<unsigned>(rkState.range(0)));
    kSetup.Fonts().SetRotation(rkState.range(1) != 0 ? CGUICommonEnums::RO_180 : CGUICommonEnums::RO_0);
    const Qe_String kLine(cpcLine);
    kSetup.Frame(kLine);
    const unsigned long uiBefore = g_uiAllocations.load();
    for (auto _ : rkState)
    {
        kSetup.Frame(kLine);
    }
    const unsigned long uiAllocations = g_uiAllocations.load() - uiBefore;
    rkState.SetItemsProcessed(static_cast<int64_t>(rkState.iterations()) * GlyphsPerFrame());
    rkState.counters["allocs/frame"] =
        static_cast<double>(uiAllocations) / static_cast<double>(rkState.iterations());
}
BENCHMARK(BM_TextFrame)->Args({32, 0})->Args({16, 0})->Args({32, 1})->Unit(benchmark::kMicrosecond);

// Measuring the same frame.
void BM_RequiredSpaceFrame(benchmark::State& rkState)
{
    CTextSetup kSetup(32);
    const Qe_String kLine(cpcLine);
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    kSetup.Fonts().RequiredSpace(&kLine, vWidth, vHeight);
    const unsigned long uiBefore = g_uiAllocations.load();
    for (auto _ : rkState)
    {
        for (int iRow = 0; iRow < 20; ++iRow)
        {
            kSetup.Fonts().RequiredSpace(&kLine, vWidth, vHeight);
            benchmark::DoNotOptimize(vWidth);
        }
    }
    const unsigned long uiAllocations = g_uiAllocations.load() - uiBefore;
    rkState.SetItemsProcessed(static_cast<int64_t>(rkState.iterations()) * GlyphsPerFrame());
    rkState.counters["allocs/frame"] =
        static_cast<double>(uiAllocations) / static_cast<double>(rkState.iterations());
}
BENCHMARK(BM_RequiredSpaceFrame)->Unit(benchmark::kMicrosecond);

// Reference: memcpy of a glyph's coverage (about 11 × 15 bytes at this size) per glyph.
void BM_MemcpyGlyphBytes(benchmark::State& rkState)
{
    const size_t uiBytes = 11 * 15;
    std::vector<unsigned char> aubSource(uiBytes * 64, 0x55);
    std::vector<unsigned char> aubTarget(uiBytes * 64);
    for (auto _ : rkState)
    {
        for (long i = 0; i < GlyphsPerFrame(); ++i)
        {
            const size_t uiAt = static_cast<size_t>(i % 64) * uiBytes;
            std::memcpy(aubTarget.data() + uiAt, aubSource.data() + uiAt, uiBytes);
        }
        benchmark::ClobberMemory();
    }
    rkState.SetItemsProcessed(static_cast<int64_t>(rkState.iterations()) * GlyphsPerFrame());
}
BENCHMARK(BM_MemcpyGlyphBytes)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
