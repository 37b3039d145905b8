// The entries of the debug statistics: named counters that accumulate values per frame, performance
// timers that measure elapsed time per frame (one with a ten-frame history, one with only the last
// interval), watches that show the current value of a variable of the program, and groups that select
// entries by their priority.
//
// A frame of use: Set on a timer where a measured section starts, Add where it ends, values added to
// counters, then Nextframe on every entry (the collector, Trov_Statistic, does that). Times are
// microseconds of Qe_GetTicks64; milliseconds are Qe_GetMS of such a count.
//
// Single-threaded: entries are used from the drawing thread only.
#ifndef TROV_STATCOUNTER_H
#define TROV_STATCOUNTER_H

#include "base/Qe_Platform.h"
#include "base/Qe_Types.h"

// Size of the text buffers handed to Get; every text is cut to fit.
const Qe_UInt Trov_cuiTextBufferSize = 256;

// Formats into a buffer of Trov_cuiTextBufferSize characters with the base library's formatter.
Qe_Int Trov_FormatString(Qe_Char* pcBuffer, const Qe_Char* pcFormat, ...);

// The abstract entry: a name of at most 64 characters and the priority that groups select by.
class Trov_StatCounter
{
public:
    static const Qe_UInt cuiMaxNameLength = 64;

    Trov_StatCounter(Qe_UInt uiPriority, const Qe_Char* pcName);
    virtual ~Trov_StatCounter() {}

    virtual void Add(float fValue) = 0;
    virtual void Set(float fValue) = 0;
    // Writes nothing on this platform.
    virtual void Show(Qe_UInt uiFrames);
    // The entry's text in the buffer (Trov_cuiTextBufferSize characters), or null when it has none.
    virtual const Qe_Char* Get(Qe_Char* pcBuffer, Qe_UInt uiFrames) = 0;
    virtual void Nextframe() = 0;

    const Qe_Char* GetName() const { return m_acName; }
    Qe_UInt GetPriority() const { return m_uiPriority; }

protected:
    Qe_Char m_acName[cuiMaxNameLength + 1];
    Qe_UInt m_uiPriority;

private:
    Trov_StatCounter(const Trov_StatCounter&) = delete;
    Trov_StatCounter& operator=(const Trov_StatCounter&) = delete;
};

// A sum: the running total and the total of the current frame ("%.2f" of the frame's total).
class Trov_StatCounterS : public Trov_StatCounter
{
public:
    Trov_StatCounterS(Qe_UInt uiPriority, const Qe_Char* pcName);
    void Add(float fValue) override;
    void Set(float fValue) override;
    const Qe_Char* Get(Qe_Char* pcBuffer, Qe_UInt uiFrames) override;
    void Nextframe() override;

protected:
    float m_fValue;
    float m_fFrameValue;
};

// A range: the frame's total with the smallest and largest value seen ("none" before the first Add
// after a Set).
class Trov_StatCounterR : public Trov_StatCounter
{
public:
    Trov_StatCounterR(Qe_UInt uiPriority, const Qe_Char* pcName);
    void Add(float fValue) override;
    void Set(float fValue) override;
    const Qe_Char* Get(Qe_Char* pcBuffer, Qe_UInt uiFrames) override;
    void Nextframe() override;

protected:
    float m_fMin;
    float m_fMax;
    float m_fAccu;
    float m_fFrameValue;
    Qe_UInt m_uiCount;
};

// A timer: Set marks the start of a measured section, Add adds the time since then (the arguments are
// ignored). Its text is the milliseconds per frame; none while nothing was measured.
class Trov_PerfCounter : public Trov_StatCounter
{
public:
    Trov_PerfCounter(Qe_UInt uiPriority, const Qe_Char* pcName);
    void Add(float fValue) override;
    void Set(float fValue) override;
    const Qe_Char* Get(Qe_Char* pcBuffer, Qe_UInt uiFrames) override;
    void Nextframe() override;
    // Milliseconds of the measured time divided by the frames.
    virtual float GetMS(Qe_UInt uiFrames) const;

    // The colour key of the timer's bar, from its name.
    Qe_UInt GetHash() const { return m_uiHash; }
    // The hash of a name, continuing from uiHash.
    static Qe_UInt HashName(const Qe_Char* pcName, Qe_UInt uiHash);

protected:
    Qe_Time64 m_uiTimestamp;
    Qe_Time64 m_uiElapsedTime;
    Qe_UInt m_uiRuns;
    Qe_UInt m_uiHash;
};

// A timer with the times of the last ten frames: its milliseconds are the average over them.
class Trov_PerfCounterH : public Trov_PerfCounter
{
public:
    static const Qe_UInt cuiHistorySize = 10;

    Trov_PerfCounterH(Qe_UInt uiPriority, const Qe_Char* pcName);
    const Qe_Char* Get(Qe_Char* pcBuffer, Qe_UInt uiFrames) override;
    // Moves the frame's time into the history.
    void Nextframe() override;
    // Milliseconds of the history's sum over the frames in it (all ten once it is full).
    float GetMS(Qe_UInt uiFrames) const override;

    // The frames in the history: 10 once it is full, else the next slot (1 when it is 0).
    Qe_UInt GetHistoryFrames() const;
    Qe_Time64 GetHistorySum() const { return m_uiAvgElapsedTime; }

protected:
    Qe_Time64 m_auiHistory[cuiHistorySize];
    Qe_Time64 m_uiAvgElapsedTime;
    Qe_Time64 m_uiAllElapsedTime;
    Qe_UInt m_uiFrameIndex;
    Qe_Bool m_bFReady;
};

// A timer that keeps only the last measured interval ("%.4f ms").
class Trov_PerfCounterReal : public Trov_PerfCounter
{
public:
    Trov_PerfCounterReal(Qe_UInt uiPriority, const Qe_Char* pcName);
    void Add(float fValue) override;
    const Qe_Char* Get(Qe_Char* pcBuffer, Qe_UInt uiFrames) override;
    // Microseconds (low word) of the last interval divided by 1000, whatever the frames.
    float GetMS(Qe_UInt uiFrames) const override;
};

// A watch shows the value of a variable it does not own ("NULL" without one); Add, Set and Nextframe
// do nothing.
template <class Value_t>
class Trov_StatWatch : public Trov_StatCounter
{
public:
    Trov_StatWatch(Qe_UInt uiPriority, const Qe_Char* pcName, const Value_t* ptValue)
        : Trov_StatCounter(uiPriority, pcName), m_ptValue(ptValue)
    {
    }
    void Add(float) override {}
    void Set(float) override {}
    void Nextframe() override {}
    const Qe_Char* Get(Qe_Char* pcBuffer, Qe_UInt) override
    {
        if (m_ptValue == nullptr)
        {
            Trov_FormatString(pcBuffer, "NULL");
        }
        else
        {
            FormatValue(pcBuffer, *m_ptValue);
        }
        return pcBuffer;
    }

protected:
    void FormatValue(Qe_Char* pcBuffer, const Value_t& rtValue);

    const Value_t* m_ptValue;
};

// The text of each watched type.
template <>
void Trov_StatWatch<float>::FormatValue(Qe_Char* pcBuffer, const float& rtValue);
template <>
void Trov_StatWatch<Qe_UByte>::FormatValue(Qe_Char* pcBuffer, const Qe_UByte& rtValue);
template <>
void Trov_StatWatch<Qe_UShort>::FormatValue(Qe_Char* pcBuffer, const Qe_UShort& rtValue);
template <>
void Trov_StatWatch<Qe_Bool>::FormatValue(Qe_Char* pcBuffer, const Qe_Bool& rtValue);
template <>
void Trov_StatWatch<Qe_Int>::FormatValue(Qe_Char* pcBuffer, const Qe_Int& rtValue);
template <>
void Trov_StatWatch<Qe_UInt>::FormatValue(Qe_Char* pcBuffer, const Qe_UInt& rtValue);
template <>
void Trov_StatWatch<double>::FormatValue(Qe_Char* pcBuffer, const double& rtValue);

class Trov_StatWatchV : public Trov_StatWatch<Qe_Value>
{
public:
    using Trov_StatWatch<Qe_Value>::Trov_StatWatch;
};
class Trov_StatWatchF : public Trov_StatWatch<float>
{
public:
    using Trov_StatWatch<float>::Trov_StatWatch;
};
// A 16.16 fixed-point value.
class Trov_StatWatchFX : public Trov_StatCounter
{
public:
    Trov_StatWatchFX(Qe_UInt uiPriority, const Qe_Char* pcName, const Qe_Fixed* piValue);
    void Add(float) override {}
    void Set(float) override {}
    void Nextframe() override {}
    const Qe_Char* Get(Qe_Char* pcBuffer, Qe_UInt uiFrames) override;

protected:
    const Qe_Fixed* m_piValue;
};
class Trov_StatWatchUB : public Trov_StatWatch<Qe_UByte>
{
public:
    using Trov_StatWatch<Qe_UByte>::Trov_StatWatch;
};
class Trov_StatWatchUS : public Trov_StatWatch<Qe_UShort>
{
public:
    using Trov_StatWatch<Qe_UShort>::Trov_StatWatch;
};
class Trov_StatWatchB : public Trov_StatWatch<Qe_Bool>
{
public:
    using Trov_StatWatch<Qe_Bool>::Trov_StatWatch;
};
class Trov_StatWatchI : public Trov_StatWatch<Qe_Int>
{
public:
    using Trov_StatWatch<Qe_Int>::Trov_StatWatch;
};
class Trov_StatWatchUI : public Trov_StatWatch<Qe_UInt>
{
public:
    using Trov_StatWatch<Qe_UInt>::Trov_StatWatch;
};
class Trov_StatWatchDouble : public Trov_StatWatch<double>
{
public:
    using Trov_StatWatch<double>::Trov_StatWatch;
};

// A range of priorities, both bounds included. As one 32-bit value: the upper 16 bits are the
// minimum, the lower 16 bits the maximum.
class Trov_RangeClass
{
public:
    Trov_RangeClass() : m_usMin(0), m_usMax(0) {}
    explicit Trov_RangeClass(Qe_UInt uiRange)
        : m_usMin(static_cast<Qe_UShort>(uiRange >> 16)), m_usMax(static_cast<Qe_UShort>(uiRange & 0xFFFF))
    {
    }
    Qe_Bool Contains(Qe_UInt uiValue) const { return uiValue >= m_usMin && uiValue <= m_usMax; }

    Qe_UShort m_usMin;
    Qe_UShort m_usMax;
};

// A selection of entries by priority: an entry belongs to the group when its priority lies in one of
// the group's ranges (at most 32).
class Trov_Group
{
public:
    static const Qe_UInt cuiMaxRanges = 32;

    // One range.
    explicit Trov_Group(Qe_UInt uiRange);
    // uiCount further ranges follow the first (as Qe_UInt arguments); more than 31 are ignored.
    Trov_Group(Qe_UInt uiCount, Qe_UInt uiFirstRange, ...);

    Qe_Bool isInGroup(Qe_UInt uiValue) const;
    // The ranges of this group, then the other's, at most 32 in all.
    Trov_Group operator|(const Trov_Group& kOther) const;

    Qe_UInt GetQuantity() const { return m_uiQuantity; }

private:
    Trov_Group() : m_uiQuantity(0) {}

    Qe_UInt m_uiQuantity;
    Trov_RangeClass m_akStatic[cuiMaxRanges];
};

#endif // TROV_STATCOUNTER_H
