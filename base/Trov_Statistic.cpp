/*
 * Keeps a list of counters and a list of timers, moves every entry on once per NextFrame, and
 * measures the frame rate with a separate timer of its own. The count of ended frames, plus one,
 * is handed to the entries when they format or show their values. Names and values build up in two
 * newline-separated columns through AddEntry. Shutdown deletes the entries, both lists and the
 * timer, and the destructor calls it.
 */
#include "base/Trov_Statistic.h"

const Qe_UInt Trov_Statistic::ms_auiColors[12] = {0xC93030, 0x30C9C9, 0x7CC930, 0x7C30C9, 0xC97C30, 0x307CC9,
                                                  0x30C930, 0xC930C9, 0xC9C930, 0x3030C9, 0x30C97C, 0xC9307C};

// With m_bFPSready false, the first NextFrame adds no sample and sums no rate.
Trov_Statistic::Trov_Statistic()
    : m_uiFrames(1), m_pkCounters(new Trov_StatList()), m_pkTimers(new Trov_StatList()),
      m_pkFPS(new Trov_PerfCounterH(0, "FPS")), m_bFPSready(false), m_fAllFPS(0), m_kNames(), m_kValues()
{
}

Trov_Statistic::~Trov_Statistic()
{
    Shutdown();
}

void Trov_Statistic::AddCounter(Trov_StatCounter* pkCounter)
{
    m_pkCounters->Add(pkCounter);
}

void Trov_Statistic::AddTimer(Trov_PerfCounter* pkTimer)
{
    m_pkTimers->Add(pkTimer);
}

void Trov_Statistic::GetFrameRate(float& rfRate, float& rfFrameMs) const
{
    const float fFrames = static_cast<float>(m_pkFPS->GetHistoryFrames());
    const float fMs = static_cast<float>(Qe_GetMS(m_pkFPS->GetHistorySum()));
    // Frames shorter than a millisecond in all would give an endless rate.
    rfRate = fMs > 0 ? fFrames * 1000.0f / fMs : 0.0f;
    rfFrameMs = fMs / fFrames;
}

void Trov_Statistic::NextFrame()
{
    if (m_bFPSready)
    {
        m_pkFPS->Add(0);
    }
    ++m_uiFrames;
    Trov_StatCounter* pkEntry = nullptr;
    for (Trov_StatList* pkList : {m_pkCounters, m_pkTimers})
    {
        for (Qe_Bool bMore = pkList->GetFirst(pkEntry); bMore; bMore = pkList->GetNext(pkEntry))
        {
            pkEntry->Nextframe();
        }
    }
    m_pkFPS->Nextframe();
    // The rate is read only after the timer's Nextframe, and only from the second call on;
    // m_fAllFPS sums these rates, so 60 then 59.5 gives 119.5.
    if (m_bFPSready)
    {
        float fRate = 0;
        float fFrameMs = 0;
        GetFrameRate(fRate, fFrameMs);
        m_fAllFPS += fRate;
    }
    m_pkFPS->Set(0);
    m_bFPSready = true;
}

void Trov_Statistic::Show(const Trov_Group& kGroup)
{
    // Each call lowers the frame count once, down to 1: after three NextFrame calls it is 4, and
    // Show passes 3.
    if (m_uiFrames > 1)
    {
        --m_uiFrames;
    }
    // Only the counter list is reordered; timers keep their order.
    m_pkCounters->ReverseOrder();
    Trov_StatCounter* pkEntry = nullptr;
    for (Qe_Bool bMore = m_pkCounters->GetFirst(pkEntry); bMore; bMore = m_pkCounters->GetNext(pkEntry))
    {
        if (kGroup.isInGroup(pkEntry->GetPriority()))
        {
            pkEntry->Show(m_uiFrames);
        }
    }
    for (Qe_Bool bMore = m_pkTimers->GetFirst(pkEntry); bMore; bMore = m_pkTimers->GetNext(pkEntry))
    {
        if (kGroup.isInGroup(pkEntry->GetPriority()))
        {
            pkEntry->Show(m_uiFrames);
        }
    }
}

void Trov_Statistic::ClearEntries()
{
    m_kNames = Qe_String();
    m_kValues = Qe_String();
}

void Trov_Statistic::AddEntry(const Qe_String& kName, const Qe_String& kValue)
{
    // Separators go only between lines, so AddEntry("FPS","60") then ("Draw","3") gives "FPS
    // :\nDraw :" and "60\n3".
    if (m_kNames.GetLength() != 0)
    {
        m_kNames += "\n";
    }
    if (m_kValues.GetLength() != 0)
    {
        m_kValues += "\n";
    }
    m_kNames += kName;
    m_kNames += " :";
    m_kValues += kValue;
}

void Trov_Statistic::Shutdown()
{
    Trov_StatCounter* pkEntry = nullptr;
    // Member addresses let each list be nulled, so a later call skips freed lists.
    for (Trov_StatList** ppkList : {&m_pkCounters, &m_pkTimers})
    {
        if (*ppkList == nullptr)
        {
            continue;
        }
        for (Qe_Bool bMore = (*ppkList)->GetFirst(pkEntry); bMore; bMore = (*ppkList)->GetNext(pkEntry))
        {
            delete pkEntry;
        }
        delete *ppkList;
        *ppkList = nullptr;
    }
    delete m_pkFPS;
    m_pkFPS = nullptr;
}

std::vector<Qe_Char> Trov_Statistic::ColumnText(const Qe_String& kColumn)
{
    // One extra zeroed char leaves room for the terminator.
    std::vector<Qe_Char> acText(static_cast<size_t>(kColumn.GetLength()) + 1, '\0');
    kColumn.ToASCII(acText.data());
    return acText;
}
