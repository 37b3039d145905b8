// The debug statistics collector: owns counters and timers, advances them frame by frame with its own
// frame-rate timer "FPS", and renders their names and values, or a stacked bar of timer shares, into a
// renderer bitmap with the bitmap's built-in debug font.
//
// The renderer makes one collector at start-up and deletes it at shut-down (g_pkStatistic); nothing in
// the system registers entries with it or draws it, but it works as designed when used.
//
// Drawing is written against the few operations it needs of a renderer bitmap, so this library does not
// depend on the renderer: DebugText (8-bit text, x, y, colour 0xRRGGBB), DebugTextMeasure (the same
// layout, width and height out), FillRect (width, height, x, y, colour 0xAARRGGBB, flags) and the
// inclusive clip maximum GetClipMaxX / GetClipMaxY.
//
// Single-threaded: used from the drawing thread only.
#ifndef TROV_STATISTIC_H
#define TROV_STATISTIC_H

#include "base/Qe_String.h"
#include "base/Qe_TList.h"
#include "base/Qe_Types.h"
#include "base/Trov_StatCounter.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// The corner the text is placed from.
enum Trov_Origin
{
    O_UL = 0,
    O_LL = 1,
    O_UR = 2,
    O_LR = 3
};

// The side of a timer bar its labels go to.
enum Trov_Alignment
{
    A_LEFT = 0,
    A_RIGHT = 1
};

typedef Qe_TList<Trov_StatCounter*> Trov_StatList;

class Trov_Statistic
{
public:
    // Colours of the timer bars (0xRRGGBB), chosen by a timer's name hash.
    static const Qe_UInt ms_auiColors[12];
    // At most this many timers get a segment of the bar.
    static const Qe_UInt cuiMaxBarTimers = 127;

    Trov_Statistic();
    ~Trov_Statistic();

    // The collector takes ownership; new entries go to the front of their list.
    void AddCounter(Trov_StatCounter* pkCounter);
    void AddTimer(Trov_PerfCounter* pkTimer);

    // Ends a frame: the frame-rate timer measures the time since the last frame, every entry moves on.
    void NextFrame();
    // Hands the entries of the group to their Show (which writes nothing on this platform).
    void Show(const Trov_Group& kGroup);

    // The names and values of the group's entries, led by the frame rate, as two columns at (x, y)
    // measured from the origin's corner of the bitmap's clip rectangle; with a shadow in colour 2
    // unless it is 0xFF000000.
    template <class Bitmap_t>
    void ShowOnScreen(Bitmap_t* pkBitmap, const Trov_Group& kGroup, Qe_UInt uiOrigin, Qe_UInt uiX,
                      Qe_UInt uiY, Qe_UInt uiColor1, Qe_UInt uiColor2);
    // The group's timers as segments of a bar, their heights in proportion to their times (or to the
    // whole frame with bFullFrame), labelled on the alignment's side when tall enough.
    template <class Bitmap_t>
    void BarOnScreen(Bitmap_t* pkBitmap, const Trov_Group& kGroup, Qe_UInt uiAlignment, Qe_UInt uiX,
                     Qe_UInt uiY, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Bool bFullFrame, Qe_UInt uiColor);

    void ClearEntries();
    // Appends a line to both columns: the name followed by " :", and the value.
    void AddEntry(const Qe_String& kName, const Qe_String& kValue);
    // Deletes every entry and the frame-rate timer.
    void Shutdown();

    Qe_UInt GetFrames() const { return m_uiFrames; }
    float GetAllFPS() const { return m_fAllFPS; }
    const Qe_String& GetNames() const { return m_kNames; }
    const Qe_String& GetValues() const { return m_kValues; }

private:
    Trov_Statistic(const Trov_Statistic&) = delete;
    Trov_Statistic& operator=(const Trov_Statistic&) = delete;

    // The frame rate and frame time over the frame-rate timer's history; 0 while it holds no whole
    // millisecond.
    void GetFrameRate(float& rfRate, float& rfFrameMs) const;
    // The text of a column for the debug font.
    static std::vector<Qe_Char> ColumnText(const Qe_String& kColumn);
    static Qe_UInt Opaque(Qe_UInt uiRGB) { return 0xFF000000u | (uiRGB & 0x00FFFFFFu); }

    Qe_UInt m_uiFrames;
    Trov_StatList* m_pkCounters;
    Trov_StatList* m_pkTimers;
    Trov_PerfCounterH* m_pkFPS;
    Qe_Bool m_bFPSready;
    float m_fAllFPS;
    Qe_String m_kNames;
    Qe_String m_kValues;
};

template <class Bitmap_t>
void Trov_Statistic::ShowOnScreen(Bitmap_t* pkBitmap, const Trov_Group& kGroup, Qe_UInt uiOrigin, Qe_UInt uiX,
                                  Qe_UInt uiY, Qe_UInt uiColor1, Qe_UInt uiColor2)
{
    ClearEntries();
    float fRate = 0;
    float fFrameMs = 0;
    GetFrameRate(fRate, fFrameMs);
    Qe_Char acText[Trov_cuiTextBufferSize];
    Trov_FormatString(acText, "%.2f (%.1fms)", static_cast<double>(fRate), static_cast<double>(fFrameMs));
    AddEntry("FPS", acText);
    for (Trov_StatList* pkList : {m_pkCounters, m_pkTimers})
    {
        Trov_StatCounter* pkEntry = nullptr;
        for (Qe_Bool bMore = pkList->GetFirst(pkEntry); bMore; bMore = pkList->GetNext(pkEntry))
        {
            if (!kGroup.isInGroup(pkEntry->GetPriority()))
            {
                continue;
            }
            const Qe_Char* pcValue = pkEntry->Get(acText, m_uiFrames);
            if (pcValue != nullptr)
            {
                AddEntry(pkEntry->GetName(), pcValue);
            }
        }
    }

    const std::vector<Qe_Char> acNames = ColumnText(m_kNames);
    const std::vector<Qe_Char> acValues = ColumnText(m_kValues);
    Qe_UInt uiNamesWidth = 0;
    Qe_UInt uiNamesHeight = 0;
    Qe_UInt uiValuesWidth = 0;
    Qe_UInt uiValuesHeight = 0;
    pkBitmap->DebugTextMeasure(acNames.data(), uiX, uiY, uiNamesWidth, uiNamesHeight);
    pkBitmap->DebugTextMeasure(acValues.data(), uiX + uiNamesWidth + 8, uiY, uiValuesWidth, uiValuesHeight);
    if (uiNamesWidth == 0)
    {
        return;
    }
    if (uiOrigin == O_UR || uiOrigin == O_LR)
    {
        uiX = pkBitmap->GetClipMaxX() - uiX - uiNamesWidth;
    }
    if (uiOrigin == O_LL || uiOrigin == O_LR)
    {
        uiY = pkBitmap->GetClipMaxY() - uiY - uiNamesHeight;
    }
    if (uiColor2 != 0xFF000000u)
    {
        pkBitmap->DebugText(acNames.data(), uiX + 1, uiY + 1, uiColor2);
        pkBitmap->DebugText(acValues.data(), uiX + uiNamesWidth + 9, uiY + 1, uiColor2);
    }
    pkBitmap->DebugText(acNames.data(), uiX, uiY, uiColor1);
    pkBitmap->DebugText(acValues.data(), uiX + uiNamesWidth + 8, uiY, uiColor1);
}

template <class Bitmap_t>
void Trov_Statistic::BarOnScreen(Bitmap_t* pkBitmap, const Trov_Group& kGroup, Qe_UInt uiAlignment,
                                 Qe_UInt uiX, Qe_UInt uiY, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                 Qe_Bool bFullFrame, Qe_UInt uiColor)
{
    std::vector<Trov_PerfCounter*> apkTimers;
    float fSum = 0;
    Trov_StatCounter* pkEntry = nullptr;
    for (Qe_Bool bMore = m_pkTimers->GetFirst(pkEntry); bMore; bMore = m_pkTimers->GetNext(pkEntry))
    {
        Trov_PerfCounter* pkTimer = static_cast<Trov_PerfCounter*>(pkEntry);
        const float fMs = pkTimer->GetMS(m_uiFrames);
        if (!kGroup.isInGroup(pkTimer->GetPriority()) || !(fMs > 0))
        {
            continue;
        }
        fSum += fMs;
        if (apkTimers.size() < cuiMaxBarTimers)
        {
            apkTimers.push_back(pkTimer);
        }
    }
    if (apkTimers.empty() || fSum == 0)
    {
        return;
    }
    std::stable_sort(apkTimers.begin(), apkTimers.end(),
                     [](const Trov_PerfCounter* pkA, const Trov_PerfCounter* pkB)
                     { return pkA->GetPriority() < pkB->GetPriority(); });

    pkBitmap->FillRect(uiWidth, uiHeight, static_cast<Qe_Int>(uiX), static_cast<Qe_Int>(uiY), Opaque(uiColor),
                       0);
    if (bFullFrame && m_pkFPS->GetMS(m_uiFrames) > fSum)
    {
        fSum = m_pkFPS->GetMS(m_uiFrames);
    }
    const Qe_UInt uiInnerX = uiX + 1;
    const Qe_UInt uiInnerWidth = uiWidth - 2;
    const Qe_UInt uiInnerHeight = uiHeight - 2;
    const Qe_UInt uiBottom = uiY + uiHeight - 1;
    Qe_UInt uiCurrentY = uiY + 1;
    const float fScale = (static_cast<float>(uiInnerHeight) - static_cast<float>(apkTimers.size())) / fSum;
    for (Trov_PerfCounter* pkTimer : apkTimers)
    {
        const float fHeight = fScale * pkTimer->GetMS(m_uiFrames) + 0.5f;
        const Qe_UInt uiSegment = fHeight > 0 ? static_cast<Qe_UInt>(fHeight) : 0;
        pkBitmap->FillRect(uiInnerWidth, uiSegment, static_cast<Qe_Int>(uiInnerX),
                           static_cast<Qe_Int>(uiCurrentY), Opaque(ms_auiColors[pkTimer->GetHash() % 12]), 0);
        if (uiSegment > 5)
        {
            if (uiAlignment == A_RIGHT)
            {
                pkBitmap->DebugText(pkTimer->GetName(), uiInnerX + uiInnerWidth + 4, uiCurrentY, uiColor);
            }
            else
            {
                Qe_UInt uiTextWidth = 0;
                Qe_UInt uiTextHeight = 0;
                pkBitmap->DebugTextMeasure(pkTimer->GetName(), 0, 0, uiTextWidth, uiTextHeight);
                pkBitmap->DebugText(pkTimer->GetName(), uiInnerX - 4 - uiTextWidth, uiCurrentY, uiColor);
            }
        }
        uiCurrentY += uiSegment + 1;
    }
    if (bFullFrame && uiCurrentY < uiBottom)
    {
        pkBitmap->FillRect(uiInnerWidth, uiBottom - uiCurrentY, static_cast<Qe_Int>(uiInnerX),
                           static_cast<Qe_Int>(uiCurrentY), Opaque(0xA0A0A0u), 0);
    }
}

#endif // TROV_STATISTIC_H
