// The profiler: processor load, redraw times, frame rates, running time and memory figures measured
// with an injected clock, and the overlay, memory bar, outlines and console line they produce.
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestClock.h"
#include "tests/core/TestRoot.h"
#include "tests/core/TraceRecorder.h"

#include "core/platform/FntWrap.h"
#include "core/GUIComponentManager.h"
#include "core/GUIObject.h"
#include "core/utils/GUIProfiler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUITimer.h"
#include "base/Qe_Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
typedef std::vector<Qe_Value> Args;

std::string Text(const Qe_String& kText)
{
    Qe_Char* pcText = kText.ToASCII_Alloc();
    const std::string kResult(pcText != nullptr ? pcText : "");
    delete[] pcText;
    return kResult;
}

bool SameRectValues(const CGUIRect& kA, const CGUIRect& kB)
{
    return kA.GetX1() == kB.GetX1() && kA.GetY1() == kB.GetY1() && kA.GetX2() == kB.GetX2() &&
           kA.GetY2() == kB.GetY2();
}

// Measures every text 100 by 12 and records what is written and which fonts are loaded.
class CProfilerFonts : public CFntWrap
{
public:
    void Text(Qe_Value vX, Qe_Value vY, const Qe_String* pkString) override
    {
        m_akLines.push_back(::Text(*pkString));
        m_aavPositions.push_back({vX, vY});
    }
    void RequiredSpace(const Qe_String*, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        rvWidth = 100;
        rvHeight = 12;
    }
    void SetFont(FontResource_t eFontID) override { m_eFont = eFontID; }
    void LoadFont(FontResource_t eFontID) override
    {
        m_akFontCalls.push_back("load " + std::to_string(eFontID));
    }
    void UnloadFont(FontResource_t eFontID) override
    {
        m_akFontCalls.push_back("unload " + std::to_string(eFontID));
    }

    std::vector<std::string> m_akLines;
    std::vector<Args> m_aavPositions;
    std::vector<std::string> m_akFontCalls;
    FontResource_t m_eFont = DUMMY_FONT;
};

class GUIProfilerTest : public ::testing::Test
{
protected:
    GUIProfilerTest()
    {
        CGUIComponentManager::GetInstance().SetFntWrap(&m_kFonts);
        // A profiler made by an earlier test knows another screen: start with a new one.
        CGUIProfiler::DeleteInstance();
        CGUIProfiler::CreateInstance();
    }
    ~GUIProfilerTest() override
    {
        CGUIProfiler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        CGUITimer::DeleteInstance();
        CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
    }

    CGUIProfiler& Profiler() { return CGUIComponentManager::GetInstance().GetProfiler(); }

    // The lines of the overlay as it draws now.
    std::vector<std::string> Overlay()
    {
        m_kFonts.m_akLines.clear();
        m_kGfx.SetInvalidatedRect(0, 0, 800, 480);
        Profiler().Draw();
        m_kGfx.ResetInvalidatedRect();
        return m_kFonts.m_akLines;
    }

    // One main-loop pass: waiting for uiWaitMs, then working for uiWorkMs.
    void Pass(Qe_UInt uiWaitMs, Qe_UInt uiWorkMs)
    {
        Profiler().BeginLoop();
        m_kClock.AdvanceMs(uiWaitMs);
        Profiler().BeginProcess();
        m_kClock.AdvanceMs(uiWorkMs);
        Profiler().EndLoop();
    }

    CRecordingGfxWrap m_kGfx{800, 480};
    CProfilerFonts m_kFonts;
    CTraceRecorder m_kLog;
    CTestClock m_kClock{1000};
};
} // namespace

TEST_F(GUIProfilerTest, ProcessorLoadIsTheWorkingShareOfAPassRoundedUp)
{
    Pass(9, 3);
    EXPECT_EQ(Profiler().GetCPUUsage(), 0u); // nothing is measured while the profiler is off
    Profiler().SetActive(true);
    Profiler().SetDisplayActive(true);
    Profiler().SetCPUProfilingActive(true);
    Pass(9, 3);
    EXPECT_EQ(Profiler().GetCPUUsage(), 25u);
    EXPECT_EQ(Overlay(), (std::vector<std::string>{"CPU: 25%"}));
    Pass(2, 1); // 33.3 percent
    EXPECT_EQ(Profiler().GetCPUUsage(), 34u);
    Pass(5, 0);
    EXPECT_EQ(Overlay(), (std::vector<std::string>{"CPU: 0%"}));
}

TEST_F(GUIProfilerTest, FrameRatesOfCountersAndOfTheRedraws)
{
    Profiler().SetActive(true);
    Profiler().SetFPSActive(true);
    const CGUIProfiler::FPSCounterID eThirty = Profiler().AddCounter("Thirty: ");
    const CGUIProfiler::FPSCounterID eFast = Profiler().AddCounter("Fast: ");
    EXPECT_EQ(eThirty, 2);
    EXPECT_EQ(eFast, 3);

    Profiler().StartMeasurement(eThirty);
    Profiler().StartMeasurement(eFast);
    m_kClock.AdvanceMs(3);
    Profiler().StopMeasurement(eFast);
    m_kClock.AdvanceMs(997);
    Profiler().StopMeasurement(eThirty);
    for (int i = 0; i < 50; ++i)
    {
        if (i < 30)
        {
            Profiler().CountFrame(eThirty);
        }
        Profiler().CountFrame(eFast);
    }
    // One redraw of 10 ms; then the rates are recalculated, more than 199 ms after the last time.
    Profiler().StartMeasurementFPS();
    m_kClock.AdvanceMs(10);
    Profiler().EndMeasurementFPS();
    EXPECT_EQ(Profiler().GetFPS(eThirty), 30u);
    EXPECT_EQ(Profiler().GetFPS(eFast), 9999u);
    EXPECT_EQ(Profiler().GetFPS(CGUIProfiler::DEFAULT_FPS), 100u);   // 1 frame in 10 ms of drawing
    EXPECT_EQ(Profiler().GetFPS(CGUIProfiler::DEFAULT_ABS_FPS), 0u); // 1 frame in 1.01 s, rounded down
    Profiler().SetDisplayActive(true);
    // The line count took the two counters that existed when frame rates were switched on.
    EXPECT_EQ(Overlay(), (std::vector<std::string>{"FPS:100", "AbsFPS:0", "Thirty: 30", "Fast: 9999"}));

    // Within 200 ms of the last calculation nothing is recalculated.
    Profiler().StartMeasurementFPS();
    m_kClock.AdvanceMs(1);
    Profiler().EndMeasurementFPS();
    EXPECT_EQ(Profiler().GetFPS(CGUIProfiler::DEFAULT_FPS), 100u);
}

TEST_F(GUIProfilerTest, CounterIDsThatNameNoCounter)
{
    EXPECT_EQ(Profiler().GetFPS(CGUIProfiler::INVALID_COUNTER_ID), 0u);
    EXPECT_EQ(Profiler().GetFPS(2), 0u);
    Profiler().StartMeasurement(2);
    Profiler().StopMeasurement(-1);
    Profiler().CountFrame(7);
    EXPECT_EQ(m_kLog.Lines(), (std::vector<std::string>{
                                  "DEBUG: CGUIProfiler::StartMeasurement: There is no Counter with ID: 2\n",
                                  "DEBUG: CGUIProfiler::StopMeasurement: There is no Counter with ID: -1\n",
                                  "DEBUG: CGUIProfiler::CountFrame: There is no Counter with ID: 7\n"}));
}

TEST_F(GUIProfilerTest, RunningTimeInHoursMinutesAndSeconds)
{
    Profiler().SetActive(true);
    Profiler().SetDisplayActive(true);
    Profiler().SetRuntimeActive(true);
    m_kClock.AdvanceMs(3725000);
    Profiler().DoAnimate(1.0f);
    EXPECT_EQ(Overlay(), (std::vector<std::string>{"Time: 1:02:05"}));
}

TEST_F(GUIProfilerTest, OverlayLinesBackgroundAndPosition)
{
    Profiler().SetActive(true);
    Profiler().SetDisplayActive(true);
    Profiler().SetPosition(20, 30);
    Profiler().SetMemoryProfilingActive(true);
    Profiler().SetMemoryProfilingActive(true); // no change: the four lines count once
    Profiler().SetGraphicsProfilingActive(true);
    Profiler().SetBackColor(0x80112233u);
    Profiler().SetTextColor(0xFF445566u);
    Profiler().DoAnimate(1.0f);
    m_kGfx.Clear();
    const std::vector<std::string> akLines = Overlay();
    ASSERT_EQ(akLines.size(), 6u);
    EXPECT_EQ(akLines[0].rfind("Used: ", 0), 0u);
    EXPECT_EQ(akLines[3].rfind("Num: ", 0), 0u);
    EXPECT_EQ(m_kFonts.m_aavPositions.front(), (Args{22, 30}));
    EXPECT_EQ(m_kFonts.m_aavPositions.back(), (Args{22, 90}));
    // Width of a measured line plus the line count; six lines of 12.
    const std::vector<CRecordingGfxWrap::Call_t> akFills = m_kGfx.CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 1u);
    EXPECT_EQ(akFills[0].m_avArgs, (Args{20, 30, 126, 102}));
    const std::vector<CRecordingGfxWrap::Call_t> akColours = m_kGfx.CallsNamed("SetForegroundColorImpl");
    ASSERT_EQ(akColours.size(), 2u);
    EXPECT_EQ(akColours[0].m_avArgs, (Args{0x11, 0x22, 0x33, 0x80}));
    EXPECT_EQ(akColours[1].m_avArgs, (Args{0x44, 0x55, 0x66, 0xFF}));

    Profiler().SetMemoryProfilingActive(false);
    EXPECT_EQ(Overlay(), (std::vector<std::string>{"", ""})); // no redraw or refresh measured yet
}

TEST_F(GUIProfilerTest, MemoryBarShowsUseAgainstTheThresholds)
{
    Profiler().SetActive(true);
    Profiler().SetDisplayActive(true);
    Profiler().SetMemoryUsageBarActive(true);
    Profiler().SetMemoryUsageBarPosition(0, 470);
    Profiler().SetMemoryUsageBarSize(800, 10);
    Profiler().ClearMemoryMax();
    const size_t tUsedBefore = Qe_GetUsedMemory();
    ASSERT_LT(tUsedBefore, 600000u);
    void* pvBlock = Qe_Malloc(600000 - tUsedBefore);
    ASSERT_NE(pvBlock, nullptr);
    Profiler().SetMemoryThresholds(500000, 900000);
    Profiler().SetMemoryAvailable(1000000);
    EXPECT_EQ(Profiler().GetMemoryUsed(), 600000u);

    m_kGfx.Clear();
    Overlay();
    std::vector<std::string> akCalls;
    for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.Calls())
    {
        if (rkCall.m_kName == "SetCliprect")
        {
            continue;
        }
        std::string kCall = rkCall.m_kName;
        for (Qe_Value vArg : rkCall.m_avArgs)
        {
            kCall += " " + std::to_string(static_cast<int>(vArg));
        }
        akCalls.push_back(kCall);
    }
    // After the background and the (empty) text colour: used part in the warning colour, the rest
    // grey, the alert line; no warning line, since more than the warning is used.
    const std::vector<std::string> akBar(akCalls.end() - 6, akCalls.end());
    EXPECT_EQ(akBar, (std::vector<std::string>{
                         "SetForegroundColorImpl 255 204 68 255", "FilledRect 0 470 480 480",
                         "SetForegroundColorImpl 136 136 136 255", "FilledRect 480 470 800 480",
                         "SetForegroundColorImpl 255 17 17 255", "Line 720 470 720 480"}));

    // A new bar size rescales the used part too, although the use did not change.
    Profiler().SetMemoryUsageBarSize(400, 10);
    m_kGfx.Clear();
    Overlay();
    const std::vector<CRecordingGfxWrap::Call_t> akFills = m_kGfx.CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 3u);
    EXPECT_EQ(akFills[1].m_avArgs, (Args{0, 470, 240, 480}));
    Qe_Free(pvBlock);
    Profiler().SetMemoryAvailable(0);
}

TEST_F(GUIProfilerTest, RedrawnRectanglesAreOutlinedInTurningColours)
{
    Profiler().SetActive(true);
    Profiler().SetInvalidationActive(true);
    const std::vector<Qe_UInt> auiColours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF00FF,
                                             0xFFFFFF00, 0xFF00FFFF, 0xFFFFFFFF, 0xFF888888};
    m_kGfx.SetInvalidatedRect(0, 0, 800, 480);
    m_kGfx.SetCliprect(CGUIRect(1, 2, 3, 4));
    std::vector<size_t> auiSeen;
    for (int i = 0; i < 9; ++i)
    {
        m_kGfx.Clear();
        Profiler().DisplayInvalidation(CGUIRect(10, 20, 30, 40));
        const std::vector<CRecordingGfxWrap::Call_t> akCalls = m_kGfx.Calls();
        ASSERT_EQ(akCalls.size(), 5u);
        EXPECT_EQ(akCalls[2].m_kName, "Rect");
        EXPECT_EQ(akCalls[2].m_avArgs, (Args{10, 20, 30, 40}));
        EXPECT_TRUE(SameRectValues(akCalls[2].m_kClip, CGUIRect(10, 20, 30, 40)));
        EXPECT_EQ(akCalls[3].m_kName, "Line");
        EXPECT_EQ(akCalls[3].m_avArgs, (Args{10, 20, 30, 40}));
        // The clip is given back.
        EXPECT_EQ(akCalls[4].m_avArgs, (Args{1, 2, 3, 4}));
        const Args& rkColour = akCalls[1].m_avArgs;
        const Qe_UInt uiColour = 0xFF000000u | (static_cast<Qe_UInt>(rkColour[0]) << 16) |
                                 (static_cast<Qe_UInt>(rkColour[1]) << 8) | static_cast<Qe_UInt>(rkColour[2]);
        auiSeen.push_back(static_cast<size_t>(std::find(auiColours.begin(), auiColours.end(), uiColour) -
                                              auiColours.begin()));
    }
    EXPECT_EQ(m_kGfx.GetLineWidth(), 1.0f);
    // Each rectangle takes the next colour of the ring.
    for (size_t i = 1; i < auiSeen.size(); ++i)
    {
        EXPECT_EQ(auiSeen[i], (auiSeen[i - 1] + 1) % 8);
    }
}

TEST_F(GUIProfilerTest, TheTimerCallsTheProfilerOnlyWhileSomethingIsShown)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    Profiler().SetDisplayActive(true);
    EXPECT_FALSE(rkTimer.IsAnimating(&Profiler()));
    Profiler().SetActive(true);
    EXPECT_TRUE(rkTimer.IsAnimating(&Profiler()));
    Profiler().SetDisplayActive(false);
    EXPECT_FALSE(rkTimer.IsAnimating(&Profiler()));
    Profiler().SetConsoleActive(true);
    EXPECT_TRUE(rkTimer.IsAnimating(&Profiler()));
    Profiler().SetUpdateInterval(0);
    EXPECT_FALSE(rkTimer.IsAnimating(&Profiler()));
    Profiler().SetUpdateInterval(500);
    EXPECT_TRUE(rkTimer.IsAnimating(&Profiler()));
    EXPECT_EQ(rkTimer.GetIdleTime(), 500u);
}

TEST_F(GUIProfilerTest, RedrawPassesAreMeasuredAndTheOverlayIsDrawnLast)
{
    CTestRoot kRoot(800, 480);
    m_kGfx.RedrawGUI();
    Profiler().SetActive(true);
    Profiler().SetDisplayActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    Profiler().SetFPSActive(true);
    Profiler().SetInvalidationActive(true);
    m_kGfx.SetDrawTree(false);
    m_kGfx.SetOnHandleDraw([this] { m_kClock.AdvanceMs(7); });
    m_kGfx.InvalidateRect(0, 0, 10, 10);
    m_kGfx.InvalidateRect(100, 100, 110, 110);
    m_kClock.AdvanceMs(300);
    m_kGfx.Clear();
    m_kGfx.RedrawGUI();
    // Two outlines, then the overlay after the last rectangle, drawn with the whole screen damaged.
    std::vector<std::string> akNames = m_kGfx.Names();
    akNames.erase(std::remove_if(akNames.begin(), akNames.end(),
                                 [](const std::string& kName)
                                 { return kName == "SetCliprect" || kName == "SetForegroundColorImpl"; }),
                  akNames.end());
    EXPECT_EQ(akNames,
              (std::vector<std::string>{"StartRedrawGUI", "ClearInvalidRect", "StartHandleDraw", "Rect",
                                        "Line", "Refresh", "ClearInvalidRect", "StartHandleDraw", "Rect",
                                        "Line", "FilledRect", "Refresh", "EndRedrawGUI"}));
    EXPECT_EQ(Profiler().GetRedrawDuration(), 7u); // from the start of the pass to the first refresh
    EXPECT_EQ(m_kFonts.m_akLines, (std::vector<std::string>{"DRW: 7ms", "", "", ""}));
    EXPECT_EQ(Profiler().GetFPS(CGUIProfiler::DEFAULT_FPS), 71u); // one frame in 14 ms of drawing
}

TEST_F(GUIProfilerTest, ConsoleLineJoinsTheShownFigures)
{
    Profiler().SetActive(true);
    Profiler().SetConsoleActive(true);
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    Pass(3, 1);
    Profiler().StartRedraw();
    m_kClock.AdvanceMs(5);
    Profiler().EndRedraw();
    Profiler().StartRefresh();
    m_kClock.AdvanceMs(2);
    Profiler().EndRefresh();
    Profiler().DoAnimate(1.0f);
    EXPECT_EQ(m_kLog.Lines(),
              (std::vector<std::string>{"INFO: GUIProfiler: CPU: 25% | DRW: 5ms RFR: 2ms | \n"}));

    m_kLog.Clear();
    Profiler().SetCPUProfilingActive(false);
    Profiler().SetGraphicsProfilingActive(false);
    Profiler().SetMemoryProfilingActive(true);
    Profiler().SetMemoryThresholds(1, 0);
    Profiler().SetFPSActive(true);
    Profiler().DoAnimate(1.0f);
    const std::vector<std::string> akLines = m_kLog.Lines();
    ASSERT_EQ(akLines.size(), 1u);
    // Above the warning threshold (an alert threshold of 0 is none); no rate calculated yet.
    EXPECT_EQ(akLines[0].rfind("INFO: GUIProfiler: WARNING Used: ", 0), 0u) << akLines[0];
    EXPECT_NE(akLines[0].find(" Max: "), std::string::npos) << akLines[0];
    EXPECT_NE(akLines[0].find(" |  |  | \n"), std::string::npos) << akLines[0];
}

TEST_F(GUIProfilerTest, TheOverlayFontIsRequestedAndReleased)
{
    // Fonts that no registration touched stay loaded: these two are registered as not permanent.
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RegisterFontResource("a.ttf", static_cast<FontResource_t>(3), 10, CFntWrap::FNT_NORMAL,
                                     false);
    rkResources.RegisterFontResource("b.ttf", static_cast<FontResource_t>(4), 10, CFntWrap::FNT_NORMAL,
                                     false);
    Profiler().SetActive(true);
    Profiler().SetFont(static_cast<FontResource_t>(3));
    EXPECT_EQ(m_kFonts.m_eFont, 3);
    Profiler().SetFont(static_cast<FontResource_t>(3));
    Profiler().SetFont(static_cast<FontResource_t>(4));
    CGUIProfiler::DeleteInstance();
    EXPECT_EQ(m_kFonts.m_akFontCalls, (std::vector<std::string>{"load 3", "unload 3", "load 4", "unload 4"}));
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasProfiler());
}
