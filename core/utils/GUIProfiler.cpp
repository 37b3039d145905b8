/*
 * Implements the profiler, a registry service that registers itself when constructed and stays
 * until DeleteInstance. Figures come in through three paths: the main loop marks each pass
 * (BeginLoop, BeginProcess, EndLoop); the graphics wrapper brackets redraws and refreshes; and the
 * frame-rate methods feed a list of counters whose IDs are their positions. Each measurement
 * stores its figure and a ready-made text and sets m_bNeedsRedraw. Update reads that flag and
 * invalidates the overlay areas, and it runs from the timer callback that CheckUpdateTimer keeps
 * registered at the update interval. Draw then paints only the stored texts, so it never measures
 * anything itself.
 */
#include "core/utils/GUIProfiler.h"

#include "resources/GUIResourceManager.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{
// Byte figures are shown from their lower 32 bits.
Qe_String Figure(size_t tValue)
{
    // Only the low 32 bits are kept, so 0x100000010 bytes is shown as 16.
    return Qe_String(static_cast<Qe_UInt>(tValue & 0xFFFFFFFFu));
}

// Two digits with a leading zero below 10.
Qe_String TwoDigits(Qe_UInt uiValue)
{
    // 7 gives "07" and 42 gives "42"; a value above 99 keeps all its digits.
    return (uiValue < 10 ? Qe_String("0") : Qe_String()) + Qe_String(uiValue);
}

// Every drawing and invalidation path here reaches the wrapper through this; only the constructor
// first checks that the registry holds one.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

// Outline colours of redrawn rectangles, in the order they are used after the index is advanced.
const Qe_UInt cauiInvalidationColors[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF00FF,
                                           0xFFFFFF00, 0xFF00FFFF, 0xFFFFFFFF, 0xFF888888};
// Kept for the whole process, so successive rectangles cycle through the colours.
Qe_UInt s_uiInvalidationColorIndex = 0;

// The text measured for the size of one overlay line.
const Qe_Char* const cpcMeasureText = "XXXX: XXXXXXXXXX";
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Frame-rate counter
// ---------------------------------------------------------------------------------------------------------

CGUIProfiler::CGUIFramerateCounter::CGUIFramerateCounter(const Qe_String& kPrefix)
    : m_uiFrames(0), m_kStartTime(Qe_GetTicks64()), m_kDeltaTime(), m_uiFPS(0), m_kFPSTextPrefix(kPrefix),
      m_kFPSText()
{
}

void CGUIProfiler::CGUIFramerateCounter::Recalculate()
{
    const Qe_UInt uiMs = Qe_GetMS(m_kDeltaTime);
    // When less than one whole millisecond was measured, the previous rate is kept, but the text
    // is still rebuilt and the counts still start again.
    if (uiMs != 0)
    {
        // The product is widened to 64 bits so frames times 1000 cannot overflow. For example, 30
        // frames over 500 ms gives 30 * 1000 / 500 = 60; 20 frames over 1 ms would give 20000,
        // which is capped to 9999.
        const Qe_UInt64 uiRate = static_cast<Qe_UInt64>(m_uiFrames) * 1000u / uiMs;
        m_uiFPS = uiRate > 9999u ? 9999u : static_cast<Qe_UInt>(uiRate);
    }
    m_kFPSText = m_kFPSTextPrefix + Qe_String(m_uiFPS);
    m_uiFrames = 0;
    m_kDeltaTime = Qe_Time64();
}

// ---------------------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------------------

void CGUIProfiler::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasProfiler())
    {
        // The pointer is not stored here because the constructor passes it to the registry through
        // SetProfiler.
        new CGUIProfiler();
    }
}

void CGUIProfiler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProfiler();
}

CGUIProfiler::CGUIProfiler()
    : CGUIAnimatable(), m_bActive(false), m_bDisplayActive(false), m_bConsoleActive(false),
      m_bCPUProfilingActive(false), m_bMemoryProfilingActive(false), m_bMemoryUsageBarActive(false),
      m_bGraphicsProfilingActive(false), m_bInvalidationActive(false), m_bFPSActive(false),
      m_bRuntimeActive(false), m_uiUpdateInterval(500), m_uiBackColor(0xFF888888), m_uiTextColor(0xFF000000),
      m_eFontID(DUMMY_FONT), m_vPosX(0), m_vPosY(0), m_uiLineCount(0), m_vLineHeight(0), m_vMemoryBarPosX(0),
      m_vMemoryBarPosY(0), m_vMemoryBarWidth(0), m_vMemoryBarHeight(10), m_kBackRect(), m_tLoopBegin(),
      m_tProcessBegin(), m_uiCPUUsage(0), m_tMemoryUsed(0), m_tMemoryUsageWarning(0), m_tMemoryUsageAlert(0),
      m_tMemoryUsedMax(0), m_tMemoryUsedLargestBlock(0), m_tMemoryNumAllocs(0), m_uiStartRedraw(0),
      m_uiLastRedraw(0), m_uiStartRefresh(0), m_uiLastRefresh(0), m_vScreenWidth(0), m_vScreenHeight(0),
      m_vMemoryUsageCurrent(0), m_vMemoryUsageWarning(0), m_vMemoryUsageAlert(0), m_vMemoryUsageMax(0),
      m_bNeedsRedraw(true), m_tStartTime(Qe_GetTicks64()), m_kInternalTimer(m_tStartTime), m_kCounterList(),
      m_eLastCounterID(INVALID_COUNTER_ID)
{
    // Made on first request, which may come before a graphics wrapper exists: the screen is 0 by 0 then.
    if (CGUIComponentManager::GetInstance().HasGfxWrap())
    {
        CGfxWrap& rkGfx = Gfx();
        m_vScreenWidth = static_cast<Qe_Value>(rkGfx.GetPhysicalScreenWidth());
        m_vScreenHeight = static_cast<Qe_Value>(rkGfx.GetPhysicalScreenHeight());
    }
    // By default the bar runs along the bottom edge across the full width: on an 800 by 480 screen
    // with height 10 it starts at y 470 and is 800 wide.
    m_vMemoryBarPosY = m_vScreenHeight - m_vMemoryBarHeight;
    m_vMemoryBarWidth = m_vScreenWidth;
    // These first two counters get IDs 0 and 1, which are DEFAULT_FPS and DEFAULT_ABS_FPS;
    // EndMeasurementFPS uses both of those IDs.
    AddCounter("FPS:");
    AddCounter("AbsFPS:");
    // Registration comes last, so the registry only ever sees a profiler whose counters already
    // exist.
    CGUIComponentManager::GetInstance().SetProfiler(this);
}

CGUIProfiler::~CGUIProfiler()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasTimer())
    {
        // During shutdown the timer may already be gone, so the callback is removed only when a
        // timer is still registered.
        rkRegistry.GetTimer().RemoveAnimationCallback(this);
    }
    // A resource manager that does not exist holds no request of the font.
    if (rkRegistry.HasResourceManager())
    {
        rkRegistry.GetResourceManager().FreeFontResource(m_eFontID);
    }
    // The profiler owns its counters: each one is deleted here before the list is emptied.
    for (Qe_TListDoubleLinked<CGUIFramerateCounter*>::Iterator kIter = m_kCounterList.GetBegin();
         kIter.IsValid(); ++kIter)
    {
        delete *kIter;
    }
    m_kCounterList.RemoveAll();
    // The registry entry is cleared only while it still points at this instance.
    if (rkRegistry.HasProfiler() && &rkRegistry.GetProfiler() == this)
    {
        rkRegistry.SetProfiler(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Switches
// ---------------------------------------------------------------------------------------------------------

void CGUIProfiler::CheckUpdateTimer()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The callback is kept only while the master switch is on and either the overlay or the
    // console line is on; any other state removes it.
    if (!m_bActive || (!m_bDisplayActive && !m_bConsoleActive))
    {
        if (rkRegistry.HasTimer())
        {
            rkRegistry.GetTimer().RemoveAnimationCallback(this);
        }
        return;
    }
    CGUITimer& rkTimer = rkRegistry.GetTimer();
    // The IsAnimating check stops a second callback from being added on repeated switches. An
    // interval of 0 leaves the profiler without periodic updates.
    if (!rkTimer.IsAnimating(this) && m_uiUpdateInterval != 0)
    {
        rkTimer.AddAnimationCallback(m_uiUpdateInterval, this);
    }
}

void CGUIProfiler::SetActive(const Qe_Bool& bActive)
{
    m_bActive = bActive;
    CheckUpdateTimer();
}

void CGUIProfiler::SetDisplayActive(const Qe_Bool& bActive)
{
    m_bDisplayActive = bActive;
    CheckUpdateTimer();
}

void CGUIProfiler::SetConsoleActive(const Qe_Bool& bActive)
{
    m_bConsoleActive = bActive;
    CheckUpdateTimer();
}

void CGUIProfiler::SwitchLines(Qe_Bool& rbSwitch, Qe_Bool bActive, Qe_UInt uiLines)
{
    // Setting the value a category already has returns at once, so its lines are never counted
    // twice. For example, memory on adds 4, a second "on" adds nothing, and "off" takes the 4 away
    // again.
    if (bActive == rbSwitch)
    {
        return;
    }
    rbSwitch = bActive;
    if (bActive)
    {
        m_uiLineCount += uiLines;
    }
    else
    {
        m_uiLineCount -= uiLines;
    }
    CalcBackRectangle();
}

void CGUIProfiler::SetCPUProfilingActive(const Qe_Bool& bActive)
{
    SwitchLines(m_bCPUProfilingActive, bActive, 1);
}

void CGUIProfiler::SetRuntimeActive(const Qe_Bool& bActive)
{
    SwitchLines(m_bRuntimeActive, bActive, 1);
}

void CGUIProfiler::SetMemoryProfilingActive(const Qe_Bool& bActive)
{
    SwitchLines(m_bMemoryProfilingActive, bActive, 4);
}

void CGUIProfiler::SetGraphicsProfilingActive(const Qe_Bool& bActive)
{
    SwitchLines(m_bGraphicsProfilingActive, bActive, 2);
}

void CGUIProfiler::SetFPSActive(const Qe_Bool& bActive)
{
    // One line per counter that exists now.
    SwitchLines(m_bFPSActive, bActive, m_kCounterList.GetQuantity());
}

// ---------------------------------------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------------------------------------

void CGUIProfiler::SetMemoryAvailable(const size_t& tAvailable)
{
    // The figure is held by the platform's memory tracking; the scaled bar values are recomputed
    // at once so the bar follows the new figure.
    Qe_SetAvailableMemory(tAvailable);
    UpdateMemoryValues();
}

size_t CGUIProfiler::GetMemoryAvailable() const
{
    return Qe_GetAvailableMemory();
}

void CGUIProfiler::SetMemoryThresholds(const Qe_UInt& uiWarning, const Qe_UInt& uiAlert)
{
    // The thresholds are stored as size_t next to the memory figures; GetMemoryThresholds narrows
    // them back to Qe_UInt.
    m_tMemoryUsageWarning = uiWarning;
    m_tMemoryUsageAlert = uiAlert;
    UpdateMemoryValues();
}

void CGUIProfiler::GetMemoryThresholds(Qe_UInt& ruiWarning, Qe_UInt& ruiAlert) const
{
    ruiWarning = static_cast<Qe_UInt>(m_tMemoryUsageWarning);
    ruiAlert = static_cast<Qe_UInt>(m_tMemoryUsageAlert);
}

void CGUIProfiler::SetUpdateInterval(const Qe_UInt& uiInterval)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasTimer())
    {
        // The callback is removed first because CheckUpdateTimer adds one only when none is
        // running; otherwise the old interval would stay in effect.
        rkRegistry.GetTimer().RemoveAnimationCallback(this);
    }
    m_uiUpdateInterval = uiInterval;
    CheckUpdateTimer();
}

void CGUIProfiler::SetFont(const FontResource_t& eFontID)
{
    // An equal ID returns early, so the font is not released and requested again for nothing.
    if (eFontID == m_eFontID)
    {
        return;
    }
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // The request for the old font is released before the new one is requested; afterwards the
    // line height is measured again with the new font.
    rkResources.FreeFontResource(m_eFontID);
    m_eFontID = eFontID;
    rkResources.RequestFontResource(m_eFontID);
    CalcBackRectangle();
}

void CGUIProfiler::SetPosition(const Qe_Value& vX, const Qe_Value& vY)
{
    m_vPosX = vX;
    m_vPosY = vY;
    CalcBackRectangle();
}

void CGUIProfiler::SetMemoryUsageBarPosition(const Qe_Value& vX, const Qe_Value& vY)
{
    // Moving the bar neither rescales nor invalidates anything; the scaled values depend only on
    // the width and the available memory.
    m_vMemoryBarPosX = vX;
    m_vMemoryBarPosY = vY;
}

void CGUIProfiler::SetMemoryUsageBarSize(const Qe_Value& vWidth, const Qe_Value& vHeight)
{
    m_vMemoryBarWidth = vWidth;
    m_vMemoryBarHeight = vHeight;
    UpdateMemoryValues();
}

void CGUIProfiler::ClearMemoryMax()
{
    // The platform's peak figure is reset, and the stored figure, its text and its scaled value
    // are then refreshed from it.
    Qe_ClearUsedMemoryMax();
    UpdateMemoryValues();
}

void CGUIProfiler::ClearMemoryLargestBlock()
{
    Qe_ClearUsedMemoryLargestBlock();
    UpdateMemoryValues();
}

// ---------------------------------------------------------------------------------------------------------
// Measurements
// ---------------------------------------------------------------------------------------------------------

void CGUIProfiler::BeginLoop()
{
    if (m_bActive)
    {
        // The pass marks are taken only while the profiler is active; EndLoop expects BeginLoop
        // and then BeginProcess in the same pass.
        m_tLoopBegin = Qe_GetTicks64();
    }
}

void CGUIProfiler::BeginProcess()
{
    if (m_bActive)
    {
        m_tProcessBegin = Qe_GetTicks64();
    }
}

void CGUIProfiler::EndLoop()
{
    if (!m_bActive || !m_bCPUProfilingActive)
    {
        return;
    }
    const Qe_Time64 kNow = Qe_GetTicks64();
    const double dWork = (kNow - m_tProcessBegin).toDouble();
    const double dPass = (kNow - m_tLoopBegin).toDouble();
    Qe_UInt uiLoad = 0;
    if (dWork > 0)
    {
        // The load is ceil(100 * work / pass). For example, with a 20 ms pass of which 5 ms came
        // after BeginProcess, ceil(25.0) gives 25%. The test on dWork keeps a pass without
        // measured work at 0%.
        uiLoad = static_cast<Qe_UInt>(std::ceil(100.0 * dWork / dPass));
    }
    // The text is rebuilt and a redraw is requested only when the whole percentage changes.
    if (uiLoad != m_uiCPUUsage)
    {
        m_uiCPUUsage = uiLoad;
        m_kCPUUsage = Qe_String("CPU: ") + Qe_String(uiLoad) + "%";
        m_bNeedsRedraw = true;
    }
}

void CGUIProfiler::MarkTime(Qe_UInt& ruiMark) const
{
    if (m_bActive)
    {
        ruiMark = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    }
}

void CGUIProfiler::EndDuration(Qe_UInt uiStart, Qe_UInt& ruiLast, Qe_String& rkText, const Qe_Char* pcPrefix)
{
    if (!m_bActive || !m_bGraphicsProfilingActive)
    {
        return;
    }
    // The unsigned difference stays correct across a wrap of the timer: a start of 4294967290 and
    // a time of 5 give 11.
    const Qe_UInt uiDuration = CGUIComponentManager::GetInstance().GetTimer().GetTime() - uiStart;
    // An unchanged duration leaves the text and the redraw flag alone.
    if (uiDuration != ruiLast)
    {
        ruiLast = uiDuration;
        rkText = Qe_String(pcPrefix) + Qe_String(uiDuration) + "ms";
        m_bNeedsRedraw = true;
    }
}

void CGUIProfiler::StartRedraw()
{
    MarkTime(m_uiStartRedraw);
}

void CGUIProfiler::EndRedraw()
{
    EndDuration(m_uiStartRedraw, m_uiLastRedraw, m_kTimeRedraw, "DRW: ");
}

void CGUIProfiler::StartRefresh()
{
    MarkTime(m_uiStartRefresh);
}

void CGUIProfiler::EndRefresh()
{
    EndDuration(m_uiStartRefresh, m_uiLastRefresh, m_kTimeRefresh, "RFR: ");
}

void CGUIProfiler::StartMeasurementFPS()
{
    if (m_bActive)
    {
        // Counter 0 is started whenever the profiler is active, even while the frame-rate lines
        // are off.
        StartMeasurement(DEFAULT_FPS);
    }
}

void CGUIProfiler::EndMeasurementFPS()
{
    if (!m_bActive || !m_bFPSActive)
    {
        return;
    }
    // Counter 0 accumulates drawing time only, counter 1 the time from one completed redraw to the next.
    StopMeasurement(DEFAULT_FPS);
    // Each call counts one frame on both counters after adding their measured time.
    CountFrame(DEFAULT_FPS);
    StopMeasurement(DEFAULT_ABS_FPS);
    CountFrame(DEFAULT_ABS_FPS);
    const Qe_Time64 kNow = Qe_GetTicks64();
    // All counters are recalculated together once more than 199 ms have passed since the last
    // recalculation, so their rates are refreshed at most about every 200 ms.
    if (Qe_GetMS(kNow - m_kInternalTimer) > 199)
    {
        for (Qe_TListDoubleLinked<CGUIFramerateCounter*>::Iterator kIter = m_kCounterList.GetBegin();
             kIter.IsValid(); ++kIter)
        {
            (*kIter)->Recalculate();
        }
        m_kInternalTimer = kNow;
    }
    // The absolute counter restarts right after it stops, so its measured time covers the whole
    // span up to the next completed redraw.
    StartMeasurement(DEFAULT_ABS_FPS);
}

// ---------------------------------------------------------------------------------------------------------
// Frame-rate counters
// ---------------------------------------------------------------------------------------------------------

CGUIProfiler::FPSCounterID CGUIProfiler::AddCounter(const Qe_String& kPrefix)
{
    // Counters are only ever appended, so an ID stays valid for as long as the profiler lives.
    m_kCounterList.AddAtEnd(new CGUIFramerateCounter(kPrefix));
    // The new counter's position becomes its ID: the third counter makes the quantity 3 and gets
    // ID 2.
    m_eLastCounterID = static_cast<FPSCounterID>(m_kCounterList.GetQuantity()) - 1;
    return m_eLastCounterID;
}

CGUIProfiler::CGUIFramerateCounter* CGUIProfiler::Counter(const FPSCounterID& eCounterID)
{
    // Negative IDs, INVALID_COUNTER_ID included, are rejected before the cast to unsigned.
    if (eCounterID < 0 || static_cast<Qe_UInt>(eCounterID) >= m_kCounterList.GetQuantity())
    {
        return nullptr;
    }
    return *m_kCounterList.GetAt(static_cast<Qe_UInt>(eCounterID));
}

CGUIProfiler::CGUIFramerateCounter* CGUIProfiler::CounterOrLog(const Qe_Char* pcCaller,
                                                               const FPSCounterID& eCounterID)
{
    CGUIFramerateCounter* pkCounter = Counter(eCounterID);
    if (pkCounter == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "DEBUG: ",
            Qe_String(pcCaller) +
                ": There is no Counter with ID: " + Qe_String(static_cast<Qe_Int>(eCounterID)) + "\n",
            "", "");
    }
    return pkCounter;
}

Qe_UInt CGUIProfiler::GetFPS(const FPSCounterID& eCounterID)
{
    CGUIFramerateCounter* pkCounter = Counter(eCounterID);
    // An unknown ID gives 0, the same value as a counter that has not yet been recalculated.
    return pkCounter != nullptr ? pkCounter->GetFPS() : 0;
}

void CGUIProfiler::StartMeasurement(const FPSCounterID& eCounterID)
{
    if (CGUIFramerateCounter* pkCounter = CounterOrLog("CGUIProfiler::StartMeasurement", eCounterID))
    {
        pkCounter->StartMeasurement();
    }
}

void CGUIProfiler::StopMeasurement(const FPSCounterID& eCounterID)
{
    if (CGUIFramerateCounter* pkCounter = CounterOrLog("CGUIProfiler::StopMeasurement", eCounterID))
    {
        pkCounter->StopMeasurement();
    }
}

void CGUIProfiler::CountFrame(const FPSCounterID& eCounterID)
{
    if (CGUIFramerateCounter* pkCounter = CounterOrLog("CGUIProfiler::CountFrame", eCounterID))
    {
        pkCounter->CountFrame();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Periodic update
// ---------------------------------------------------------------------------------------------------------

void CGUIProfiler::DoAnimate(const Qe_Value&)
{
    // The argument is not used; each call refreshes the figures once.
    Update();
    if (m_bConsoleActive)
    {
        ConsoleOutput();
    }
}

void CGUIProfiler::Update()
{
    if (!m_bActive || !m_bDisplayActive)
    {
        return;
    }
    if (m_bRuntimeActive)
    {
        // The hours are not wrapped, while the seconds count only within the current hour. For
        // example, 3,725,000 ms gives 1 hour and 3725 % 3600 = 125 seconds, shown as "Time:
        // 1:02:05".
        const Qe_UInt uiMs = Qe_GetMS(Qe_GetTicks64() - m_tStartTime);
        const Qe_UInt uiHours = uiMs / 3600000u;
        const Qe_UInt uiSeconds = (uiMs / 1000u) % 3600u;
        m_kTimeRuntime = Qe_String("Time: ") + Qe_String(uiHours) + ":" + TwoDigits(uiSeconds / 60) + ":" +
                         TwoDigits(uiSeconds % 60);
    }
    if (m_bMemoryProfilingActive)
    {
        // The memory figures are read only while their category is on; otherwise they keep their
        // last values.
        UpdateMemoryValues();
    }
    if (m_bNeedsRedraw)
    {
        CGfxWrap& rkGfx = Gfx();
        // Update only invalidates areas; the overlay is painted by Draw when those areas are
        // redrawn.
        rkGfx.InvalidateRect(m_kBackRect);
        if (m_bMemoryUsageBarActive)
        {
            // Invalidation takes the corners of the bar: its position, and its position plus its
            // size.
            rkGfx.InvalidateRect(m_vMemoryBarPosX, m_vMemoryBarPosY, m_vMemoryBarPosX + m_vMemoryBarWidth,
                                 m_vMemoryBarPosY + m_vMemoryBarHeight);
        }
    }
}

void CGUIProfiler::TakeFigure(size_t tValue, size_t& rtStored, Qe_String& rkText, const Qe_Char* pcPrefix)
{
    // An unchanged value leaves the text and the redraw flag alone.
    if (tValue != rtStored)
    {
        rtStored = tValue;
        rkText = Qe_String(pcPrefix) + Figure(tValue);
        m_bNeedsRedraw = true;
    }
}

void CGUIProfiler::UpdateMemoryValues()
{
    const size_t tAvailable = Qe_GetAvailableMemory();
    // The scale is bar pixels per byte. For example, a width of 800 over 8,000,000 available bytes
    // gives 0.0001, so 2,000,000 bytes used is drawn 200 wide.
    const Qe_Float vScale = tAvailable != 0 ? m_vMemoryBarWidth / static_cast<Qe_Float>(tAvailable) : 0.0f;
    TakeFigure(Qe_GetUsedMemory(), m_tMemoryUsed, m_kMemoryUsed, "Used: ");
    TakeFigure(Qe_GetUsedMemoryMax(), m_tMemoryUsedMax, m_kMemoryMax, "Max: ");
    TakeFigure(Qe_GetUsedMemoryLargestBlock(), m_tMemoryUsedLargestBlock, m_kMemoryLargestBlock, "LBlk: ");
    TakeFigure(Qe_GetNumAllocs(), m_tMemoryNumAllocs, m_kMemoryNumAllocs, "Num: ");
    // When no memory is available, the scaled values keep their old values; DrawMemoryUsageBar
    // draws nothing in that case.
    if (tAvailable != 0)
    {
        // All scaled values follow the bar width and the available figure, also the used one, which a
        // new bar size or available figure would otherwise leave at its old scale.
        m_vMemoryUsageCurrent = static_cast<Qe_Float>(m_tMemoryUsed) * vScale;
        m_vMemoryUsageMax = static_cast<Qe_Float>(m_tMemoryUsedMax) * vScale;
        m_vMemoryUsageWarning = static_cast<Qe_Float>(m_tMemoryUsageWarning) * vScale;
        m_vMemoryUsageAlert = static_cast<Qe_Float>(m_tMemoryUsageAlert) * vScale;
    }
}

void CGUIProfiler::ConsoleOutput()
{
    if (!m_bActive || !m_bConsoleActive)
    {
        return;
    }
    // The line has one " | " separated part for each category that is on, in the same order as the
    // overlay.
    Qe_String kLine;
    if (m_bCPUProfilingActive)
    {
        kLine = kLine + m_kCPUUsage + " | ";
    }
    if (m_bMemoryProfilingActive)
    {
        // The alert is tested first, so a figure above both thresholds is marked only with ALERT.
        if (Above(m_tMemoryUsed, m_tMemoryUsageAlert))
        {
            kLine = kLine + "ALERT ";
        }
        else if (Above(m_tMemoryUsed, m_tMemoryUsageWarning))
        {
            kLine = kLine + "WARNING ";
        }
        kLine = kLine + m_kMemoryUsed + " " + m_kMemoryMax + " " + m_kMemoryLargestBlock + " " +
                m_kMemoryNumAllocs + " | ";
    }
    if (m_bGraphicsProfilingActive)
    {
        kLine = kLine + m_kTimeRedraw + " " + m_kTimeRefresh + " | ";
    }
    if (m_bFPSActive)
    {
        for (Qe_TListDoubleLinked<CGUIFramerateCounter*>::Iterator kIter = m_kCounterList.GetBegin();
             kIter.IsValid(); ++kIter)
        {
            kLine = kLine + (*kIter)->GetText() + " | ";
        }
    }
    CGUIComponentManager::GetInstance().GetTrace().Log("INFO: ", Qe_String("GUIProfiler: ") + kLine + "\n",
                                                       "", "");
}

// ---------------------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------------------

void CGUIProfiler::SetColor(Qe_UInt uiARGB)
{
    Gfx().SetForegroundColor(uiARGB);
}

void CGUIProfiler::CalcBackRectangle()
{
    if (!m_bActive)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    // The measurement uses the same font and zero spacing as Draw, so the measured line height
    // matches the drawn lines.
    rkGfx.SetFont(m_eFontID);
    rkGfx.SetFontSpacing(0);
    const Qe_String kMeasure(cpcMeasureText);
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    rkGfx.RequiredSpace(&kMeasure, vWidth, vHeight);
    m_vLineHeight = vHeight;
    // The height is the line count times the line height: 6 lines of 14 give a rectangle 84 high.
    m_kBackRect.Assign(m_vPosX, m_vPosY, m_vPosX + vWidth + static_cast<Qe_Value>(m_uiLineCount),
                       m_vPosY + static_cast<Qe_Value>(m_uiLineCount) * m_vLineHeight);
}

void CGUIProfiler::Draw()
{
    if (!m_bActive || !m_bDisplayActive)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kSavedClip;
    // The clip is narrowed to the background rectangle so that no text spills outside it; the
    // saved clip is restored at the end.
    rkGfx.GetCliprect(kSavedClip);
    rkGfx.SetCliprect(m_kBackRect);
    SetColor(m_uiBackColor);
    rkGfx.FilledRect(m_kBackRect);

    rkGfx.SetFont(m_eFontID);
    rkGfx.SetFontSpacing(0);
    SetColor(m_uiTextColor);
    // The text starts 2 units in from the background's left edge.
    const Qe_Value vX = m_vPosX + 2;
    Qe_Value vY = m_vPosY;
    // Each line advances the pen by one measured line height. The lines come in the order runtime,
    // processor, memory (4), graphics (2), then the counters.
    const auto WriteLine = [&](const Qe_String& kText)
    {
        rkGfx.Text(vX, vY, &kText);
        vY += m_vLineHeight;
    };
    if (m_bRuntimeActive)
    {
        WriteLine(m_kTimeRuntime);
    }
    if (m_bCPUProfilingActive)
    {
        WriteLine(m_kCPUUsage);
    }
    if (m_bMemoryProfilingActive)
    {
        WriteLine(m_kMemoryUsed);
        WriteLine(m_kMemoryMax);
        WriteLine(m_kMemoryLargestBlock);
        WriteLine(m_kMemoryNumAllocs);
    }
    if (m_bGraphicsProfilingActive)
    {
        WriteLine(m_kTimeRedraw);
        WriteLine(m_kTimeRefresh);
    }
    if (m_bFPSActive)
    {
        for (Qe_TListDoubleLinked<CGUIFramerateCounter*>::Iterator kIter = m_kCounterList.GetBegin();
             kIter.IsValid(); ++kIter)
        {
            WriteLine((*kIter)->GetText());
        }
    }
    // The bar sets its own clip, which replaces the overlay's; the saved clip is restored
    // afterwards.
    DrawMemoryUsageBar();
    rkGfx.SetCliprect(kSavedClip);
}

void CGUIProfiler::DrawMemoryUsageBar()
{
    if (!m_bMemoryUsageBarActive || Qe_GetAvailableMemory() == 0)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    const Qe_Value vBottom = m_vMemoryBarPosY + m_vMemoryBarHeight;
    rkGfx.SetCliprect(
        CGUIRect(m_vMemoryBarPosX, m_vMemoryBarPosY, m_vMemoryBarPosX + m_vMemoryBarWidth, vBottom));

    // The colour of the used part depends on the thresholds: red above the alert, amber above the
    // warning, green otherwise.
    if (Above(m_tMemoryUsed, m_tMemoryUsageAlert))
    {
        rkGfx.SetForegroundColor(255, 17, 17, 255);
    }
    else if (Above(m_tMemoryUsed, m_tMemoryUsageWarning))
    {
        rkGfx.SetForegroundColor(255, 204, 68, 255);
    }
    else
    {
        rkGfx.SetForegroundColor(17, 204, 17, 255);
    }
    // Each rectangle is given by its corners, so the used part reaches from the bar's left edge to
    // the scaled used value.
    rkGfx.FilledRect(CGUIRect(m_vMemoryBarPosX, m_vMemoryBarPosY, m_vMemoryUsageCurrent, vBottom));
    // The peak since the last reset shows in blue, but only where it lies beyond the current use.
    if (m_vMemoryUsageMax > m_vMemoryUsageCurrent)
    {
        rkGfx.SetForegroundColor(17, 17, 204, 255);
        rkGfx.FilledRect(CGUIRect(m_vMemoryUsageCurrent, m_vMemoryBarPosY, m_vMemoryUsageMax, vBottom));
    }
    // The grey free part starts at whichever of current use and peak reaches further.
    const Qe_Value vFreeStart =
        m_vMemoryUsageMax > m_vMemoryUsageCurrent ? m_vMemoryUsageMax : m_vMemoryUsageCurrent;
    rkGfx.SetForegroundColor(136, 136, 136, 255);
    rkGfx.FilledRect(CGUIRect(vFreeStart, m_vMemoryBarPosY, m_vMemoryBarWidth, vBottom));
    // The threshold markers are drawn only while use is still below them; once use passes a
    // threshold, the bar's colour shows that instead.
    if (m_tMemoryUsageWarning != 0 && m_tMemoryUsed < m_tMemoryUsageWarning)
    {
        rkGfx.SetForegroundColor(255, 204, 68, 255);
        rkGfx.Line(CGUIRect(m_vMemoryUsageWarning, m_vMemoryBarPosY, m_vMemoryUsageWarning, vBottom));
    }
    if (m_tMemoryUsageAlert != 0 && m_tMemoryUsed < m_tMemoryUsageAlert)
    {
        rkGfx.SetForegroundColor(255, 17, 17, 255);
        rkGfx.Line(CGUIRect(m_vMemoryUsageAlert, m_vMemoryBarPosY, m_vMemoryUsageAlert, vBottom));
    }
}

void CGUIProfiler::DisplayInvalidation(const CGUIRect& kRect)
{
    if (!m_bActive || !m_bInvalidationActive)
    {
        return;
    }
    // The index is advanced before it is used, so the first rectangle gets the second colour,
    // green.
    s_uiInvalidationColorIndex = (s_uiInvalidationColorIndex + 1) % 8;
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kSavedClip;
    rkGfx.GetCliprect(kSavedClip);
    rkGfx.SetCliprect(kRect);
    SetColor(cauiInvalidationColors[s_uiInvalidationColorIndex]);
    rkGfx.SetLineWidth(1.0f);
    rkGfx.Rect(kRect);
    // As with the bar's vertical markers, Line joins the rectangle's two corners, so this adds a
    // diagonal across the outline.
    rkGfx.Line(kRect);
    rkGfx.SetCliprect(kSavedClip);
}
