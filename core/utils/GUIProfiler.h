// The profiler: measures the running system and shows the figures as a small text overlay in a corner of
// the screen, optionally with a memory usage bar along the bottom edge, an outline of every redrawn
// rectangle and a periodic information line in the trace log.
//
// What it measures:
//   - processor load: the share of each main-loop pass spent working rather than waiting for input
//     (the main loop marks the start of the pass, the end of its input wait and its end);
//   - redraw and refresh durations in milliseconds (the graphics wrapper brackets them);
//   - the figures of the tracked heap (only allocations through Qe_Malloc) against a configured
//     available amount, with warning and alert thresholds;
//   - frame rates through frame-rate counters: the rate of drawing alone (DEFAULT_FPS) and the rate of
//     completed redraws (DEFAULT_ABS_FPS), recalculated at most every 200 ms;
//   - the running time since the profiler was made.
//
// Nothing is measured or shown while the master switch (SetActive) is off. The category switches
// count the overlay's lines; the background rectangle is computed only by changes made while the
// profiler is active, so the categories are switched on after SetActive. The overlay is refreshed
// through invalidation at the update interval (the timer calls DoAnimate), never drawn on its own.
//
// A service of the component registry, made on first request; it stays until the process ends.
// Main thread only.
#ifndef GUIPROFILER_H
#define GUIPROFILER_H

#include "core/GUIAnimatable.h"
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_Platform.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

#include <cstddef>

class CGUIProfiler : public CGUIAnimatable
{
public:
    // IDs of frame-rate counters: a counter's ID is its position in the list.
    typedef Qe_Int FPSCounterID;
    static constexpr FPSCounterID INVALID_COUNTER_ID = -1;
    static constexpr FPSCounterID DEFAULT_FPS = 0;
    static constexpr FPSCounterID DEFAULT_ABS_FPS = 1;

    // Counts frames over accumulated measured time.
    class CGUIFramerateCounter
    {
    public:
        explicit CGUIFramerateCounter(const Qe_String& kPrefix = "FPS: ");
        virtual ~CGUIFramerateCounter() {}

        void StartMeasurement() { m_kStartTime = Qe_GetTicks64(); }
        // Adds the time since the last StartMeasurement to the measured time.
        void StopMeasurement() { m_kDeltaTime = m_kDeltaTime + (Qe_GetTicks64() - m_kStartTime); }
        void CountFrame() { ++m_uiFrames; }
        // Rate := frames x 1000 / measured ms (at most 9999; unchanged when no whole ms was measured);
        // the text becomes prefix + rate, and frames and measured time start again from 0.
        void Recalculate();
        Qe_UInt GetFPS() const { return m_uiFPS; }
        const Qe_String& GetText() const { return m_kFPSText; }

    private:
        Qe_UInt m_uiFrames;
        Qe_Time64 m_kStartTime;
        Qe_Time64 m_kDeltaTime;
        Qe_UInt m_uiFPS;
        Qe_String m_kFPSTextPrefix;
        Qe_String m_kFPSText;
    };

    // Makes the profiler, unless the registry holds one; it registers itself.
    static void CreateInstance();
    // Has the registry delete the profiler.
    static void DeleteInstance();

    // Removes the timer callback, releases the overlay font and leaves the registry.
    ~CGUIProfiler() override;

    // The timer callback: Update, then the console line when the console output is on.
    void DoAnimate(const Qe_Value& vTimes) override;

    // Master switch, overlay and console line; each checks the update timer afterwards.
    void SetActive(const Qe_Bool& bActive);
    void SetDisplayActive(const Qe_Bool& bActive);
    void SetConsoleActive(const Qe_Bool& bActive);
    // Categories of the overlay: a change adds or removes their lines (1, 4, 2, 1 and one per
    // frame-rate counter).
    void SetCPUProfilingActive(const Qe_Bool& bActive);
    void SetMemoryProfilingActive(const Qe_Bool& bActive);
    void SetGraphicsProfilingActive(const Qe_Bool& bActive);
    void SetFPSActive(const Qe_Bool& bActive);
    void SetRuntimeActive(const Qe_Bool& bActive);
    void SetMemoryUsageBarActive(const Qe_Bool& bActive) { m_bMemoryUsageBarActive = bActive; }
    void SetInvalidationActive(const Qe_Bool& bActive) { m_bInvalidationActive = bActive; }

    Qe_Bool IsActive() const { return m_bActive; }
    Qe_Bool IsDisplayActive() const { return m_bDisplayActive; }
    Qe_Bool IsConsoleActive() const { return m_bConsoleActive; }
    Qe_Bool IsCPUProfilingActive() const { return m_bCPUProfilingActive; }
    Qe_Bool IsMemoryProfilingActive() const { return m_bMemoryProfilingActive; }
    Qe_Bool IsMemoryUsageBarActive() const { return m_bMemoryUsageBarActive; }
    Qe_Bool IsGraphicsProfilingActive() const { return m_bGraphicsProfilingActive; }
    Qe_Bool IsInvalidationActive() const { return m_bInvalidationActive; }
    Qe_Bool IsFPSActive() const { return m_bFPSActive; }
    Qe_Bool GetRuntimeActive() const { return m_bRuntimeActive; }

    // The memory available to the system (0: no bar and no scaled values).
    void SetMemoryAvailable(const size_t& tAvailable);
    size_t GetMemoryAvailable() const;
    // Warning and alert thresholds in bytes (0: none).
    void SetMemoryThresholds(const Qe_UInt& uiWarning, const Qe_UInt& uiAlert);
    void GetMemoryThresholds(Qe_UInt& ruiWarning, Qe_UInt& ruiAlert) const;
    // Milliseconds between two updates of the overlay and the console line (0: none).
    void SetUpdateInterval(const Qe_UInt& uiInterval);
    // ARGB colours of the overlay.
    void SetBackColor(const Qe_UInt& uiColor) { m_uiBackColor = uiColor; }
    void SetTextColor(const Qe_UInt& uiColor) { m_uiTextColor = uiColor; }
    // The overlay font, requested from the resource manager (the previous one is released).
    void SetFont(const FontResource_t& eFontID);
    // Top-left corner of the overlay.
    void SetPosition(const Qe_Value& vX, const Qe_Value& vY);
    void SetMemoryUsageBarPosition(const Qe_Value& vX, const Qe_Value& vY);
    void SetMemoryUsageBarSize(const Qe_Value& vWidth, const Qe_Value& vHeight);

    Qe_UInt GetCPUUsage() const { return m_uiCPUUsage; }
    size_t GetMemoryUsed() const { return m_tMemoryUsed; }
    size_t GetMemoryMax() const { return m_tMemoryUsedMax; }
    size_t GetMemoryLargestBlock() const { return m_tMemoryUsedLargestBlock; }
    Qe_UInt GetRedrawDuration() const { return m_uiLastRedraw; }
    Qe_UInt GetRefreshDuration() const { return m_uiLastRefresh; }
    void ClearMemoryMax();
    void ClearMemoryLargestBlock();

    // Marks of each main-loop pass: its start, the end of its input wait, its end.
    void BeginLoop();
    void BeginProcess();
    void EndLoop();
    // Brackets of the graphics wrapper's redraw and refresh.
    void StartRedraw();
    void EndRedraw();
    void StartRefresh();
    void EndRefresh();
    // A redraw of damaged areas begins; the overlay of its last rectangle was drawn.
    void StartMeasurementFPS();
    void EndMeasurementFPS();
    // Outlines one redrawn rectangle, each in the next colour of a ring of eight.
    void DisplayInvalidation(const CGUIRect& kRect);
    // Draws the overlay and the memory bar.
    void Draw();

    // Appends a counter with that text prefix and returns its ID.
    FPSCounterID AddCounter(const Qe_String& kPrefix);
    // Act on one counter; an ID that names none gives 0 or a debug line.
    Qe_UInt GetFPS(const FPSCounterID& eCounterID);
    void StartMeasurement(const FPSCounterID& eCounterID);
    void StopMeasurement(const FPSCounterID& eCounterID);
    void CountFrame(const FPSCounterID& eCounterID);

private:
    // Takes the screen size from the graphics wrapper and registers itself.
    CGUIProfiler();
    CGUIProfiler(const CGUIProfiler&) = delete;
    CGUIProfiler& operator=(const CGUIProfiler&) = delete;

    // Removes the timer callback unless the profiler is active with the overlay or the console line
    // on; then adds it when missing.
    void CheckUpdateTimer();
    // Running time and memory figures, then invalidation of the overlay and the bar.
    void Update();
    void ConsoleOutput();
    void UpdateMemoryValues();
    // A new value of a memory figure is stored with its text.
    void TakeFigure(size_t tValue, size_t& rtStored, Qe_String& rkText, const Qe_Char* pcPrefix);
    // Measures a line with the overlay font and sizes the background rectangle.
    void CalcBackRectangle();
    void DrawMemoryUsageBar();
    // A category switch: a change is stored, adds or removes the category's lines and resizes the
    // background.
    void SwitchLines(Qe_Bool& rbSwitch, Qe_Bool bActive, Qe_UInt uiLines);
    // The timer's time into the mark, while the profiler is active.
    void MarkTime(Qe_UInt& ruiMark) const;
    // With graphics profiling on: the time since the mark; a new value is stored with its text.
    void EndDuration(Qe_UInt uiStart, Qe_UInt& ruiLast, Qe_String& rkText, const Qe_Char* pcPrefix);
    // Foreground colour from ARGB (alpha through the global alpha).
    static void SetColor(Qe_UInt uiARGB);
    // Memory above the threshold; a threshold of 0 is none.
    static Qe_Bool Above(size_t tValue, size_t tThreshold) { return tThreshold != 0 && tValue > tThreshold; }
    // The counter of that ID, or null.
    CGUIFramerateCounter* Counter(const FPSCounterID& eCounterID);
    // The counter of that ID, or null with a debug line that names the caller.
    CGUIFramerateCounter* CounterOrLog(const Qe_Char* pcCaller, const FPSCounterID& eCounterID);

    Qe_Bool m_bActive;
    Qe_Bool m_bDisplayActive;
    Qe_Bool m_bConsoleActive;
    Qe_Bool m_bCPUProfilingActive;
    Qe_Bool m_bMemoryProfilingActive;
    Qe_Bool m_bMemoryUsageBarActive;
    Qe_Bool m_bGraphicsProfilingActive;
    Qe_Bool m_bInvalidationActive;
    Qe_Bool m_bFPSActive;
    Qe_Bool m_bRuntimeActive;
    Qe_UInt m_uiUpdateInterval;
    Qe_UInt m_uiBackColor;
    Qe_UInt m_uiTextColor;
    FontResource_t m_eFontID;
    Qe_Value m_vPosX;
    Qe_Value m_vPosY;
    Qe_UInt m_uiLineCount;
    Qe_Value m_vLineHeight;
    Qe_Value m_vMemoryBarPosX;
    Qe_Value m_vMemoryBarPosY;
    Qe_Value m_vMemoryBarWidth;
    Qe_Value m_vMemoryBarHeight;
    CGUIRect m_kBackRect;
    Qe_Time64 m_tLoopBegin;
    Qe_Time64 m_tProcessBegin;
    Qe_UInt m_uiCPUUsage;
    size_t m_tMemoryUsed;
    size_t m_tMemoryUsageWarning;
    size_t m_tMemoryUsageAlert;
    size_t m_tMemoryUsedMax;
    size_t m_tMemoryUsedLargestBlock;
    size_t m_tMemoryNumAllocs;
    Qe_UInt m_uiStartRedraw;
    Qe_UInt m_uiLastRedraw;
    Qe_UInt m_uiStartRefresh;
    Qe_UInt m_uiLastRefresh;
    Qe_String m_kCPUUsage;
    Qe_String m_kMemoryUsed;
    Qe_String m_kMemoryMax;
    Qe_String m_kMemoryLargestBlock;
    Qe_String m_kMemoryNumAllocs;
    Qe_String m_kTimeRedraw;
    Qe_String m_kTimeRefresh;
    Qe_String m_kTimeRuntime;
    Qe_Value m_vScreenWidth;
    Qe_Value m_vScreenHeight;
    Qe_Value m_vMemoryUsageCurrent;
    Qe_Value m_vMemoryUsageWarning;
    Qe_Value m_vMemoryUsageAlert;
    Qe_Value m_vMemoryUsageMax;
    Qe_Bool m_bNeedsRedraw;
    Qe_Time64 m_tStartTime;
    Qe_Time64 m_kInternalTimer;
    Qe_TListDoubleLinked<CGUIFramerateCounter*> m_kCounterList;
    FPSCounterID m_eLastCounterID;
};

#endif // GUIPROFILER_H
