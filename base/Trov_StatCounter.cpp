/*
 * Implements the debug-statistics entries: sum and range counters, timers, watches over outside
 * variables, and priority groups. Every text goes through Trov_FormatString into a caller's
 * buffer. Timers keep Qe_Time64 tick counts and turn them into milliseconds only when formatted.
 * The history timer moves each frame's elapsed time into a ring of ten slots on Nextframe. The two
 * derived timers chain a second hash of their name onto the base hash, and groups copy priority
 * ranges into a fixed array of 32 slots, dropping any beyond that.
 */
#include "base/Trov_StatCounter.h"

#include "base/Qe_Printf.h"

#include <cstdarg>
#include <cstring>
#include <initializer_list>
#include <limits>

Qe_Int Trov_FormatString(Qe_Char* pcBuffer, const Qe_Char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    // The size passed is always Trov_cuiTextBufferSize, not the buffer's real size, so every
    // buffer handed in must hold at least that many characters; callers here ignore the returned
    // length.
    const Qe_Int iLength = Qe_vsnprintf(pcBuffer, Trov_cuiTextBufferSize, pcFormat, kArgs);
    va_end(kArgs);
    return iLength;
}

namespace
{
float Milliseconds(const Qe_Time64& kTime)
{
    return static_cast<float>(Qe_GetMS(kTime));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Base
// ---------------------------------------------------------------------------------------------------------

Trov_StatCounter::Trov_StatCounter(Qe_UInt uiPriority, const Qe_Char* pcName)
    : m_acName(), m_uiPriority(uiPriority)
{
    // A null name leaves the name empty, because m_acName() zeroes the array.
    if (pcName != nullptr)
    {
        std::strncpy(m_acName, pcName, cuiMaxNameLength);
    }
    // strncpy writes no terminator when the name has 64 or more characters, so the last slot is
    // set here.
    m_acName[cuiMaxNameLength] = '\0';
}

void Trov_StatCounter::Show(Qe_UInt) {}

// ---------------------------------------------------------------------------------------------------------
// Sum and range
// ---------------------------------------------------------------------------------------------------------

Trov_StatCounterS::Trov_StatCounterS(Qe_UInt uiPriority, const Qe_Char* pcName)
    : Trov_StatCounter(uiPriority, pcName), m_fValue(0), m_fFrameValue(0)
{
}

void Trov_StatCounterS::Add(float fValue)
{
    m_fValue += fValue;
    m_fFrameValue += fValue;
}

// Set replaces both totals, while Add adds to both.
void Trov_StatCounterS::Set(float fValue)
{
    m_fValue = fValue;
    m_fFrameValue = fValue;
}

const Qe_Char* Trov_StatCounterS::Get(Qe_Char* pcBuffer, Qe_UInt)
{
    Trov_FormatString(pcBuffer, "%.2f", static_cast<double>(m_fFrameValue));
    return pcBuffer;
}

void Trov_StatCounterS::Nextframe()
{
    // Only the frame total restarts; m_fValue keeps the running total.
    m_fFrameValue = 0;
}

// Min starts at the largest float and max at 0, so a first Add of 3.5 sets both to 3.5, and max
// never drops below 0.
Trov_StatCounterR::Trov_StatCounterR(Qe_UInt uiPriority, const Qe_Char* pcName)
    : Trov_StatCounter(uiPriority, pcName), m_fMin(std::numeric_limits<float>::max()), m_fMax(0), m_fAccu(0),
      m_fFrameValue(0), m_uiCount(0)
{
}

void Trov_StatCounterR::Add(float fValue)
{
    m_fMin = fValue < m_fMin ? fValue : m_fMin;
    m_fMax = fValue > m_fMax ? fValue : m_fMax;
    m_fAccu += fValue;
    m_fFrameValue += fValue;
    ++m_uiCount;
}

void Trov_StatCounterR::Set(float fValue)
{
    m_fMin = fValue < m_fMin ? fValue : m_fMin;
    m_fMax = fValue > m_fMax ? fValue : m_fMax;
    m_fAccu = fValue;
    m_fFrameValue = fValue;
    // A zero count makes Get show "none" until the next Add; min and max keep the extremes seen so
    // far.
    m_uiCount = 0;
}

const Qe_Char* Trov_StatCounterR::Get(Qe_Char* pcBuffer, Qe_UInt)
{
    if (m_uiCount == 0)
    {
        Trov_FormatString(pcBuffer, "none");
    }
    else
    {
        Trov_FormatString(pcBuffer, "%.4f    [%.2f..%.2f]", static_cast<double>(m_fFrameValue),
                          static_cast<double>(m_fMin), static_cast<double>(m_fMax));
    }
    return pcBuffer;
}

void Trov_StatCounterR::Nextframe()
{
    m_fFrameValue = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------------------------------------

Qe_UInt Trov_PerfCounter::HashName(const Qe_Char* pcName, Qe_UInt uiHash)
{
    for (const Qe_Char* pcChar = pcName; *pcChar != '\0'; ++pcChar)
    {
        // Each character's unsigned byte is added, and the sum is multiplied by 7 and negated,
        // wrapping modulo 2^32.
        uiHash = 0u - 7u * (uiHash + static_cast<Qe_UByte>(*pcChar));
    }
    // A final mix of bits 8..23 into the hash, then halving and tripling the result.
    uiHash = uiHash - (0xB00u ^ ((uiHash / 256u) % 65536u));
    return 3u * (uiHash / 2u);
}

Trov_PerfCounter::Trov_PerfCounter(Qe_UInt uiPriority, const Qe_Char* pcName)
    : Trov_StatCounter(uiPriority, pcName), m_uiTimestamp(), m_uiElapsedTime(), m_uiRuns(0),
      m_uiHash(HashName(m_acName, 0))
{
}

void Trov_PerfCounter::Add(float)
{
    // Adds the ticks since the last Set. Without a Nextframe that clears it, the total spans every
    // frame, and Get divides it by uiFrames.
    m_uiElapsedTime = m_uiElapsedTime + (Qe_GetTicks64() - m_uiTimestamp);
    ++m_uiRuns;
}

void Trov_PerfCounter::Set(float)
{
    m_uiTimestamp = Qe_GetTicks64();
}

const Qe_Char* Trov_PerfCounter::Get(Qe_Char* pcBuffer, Qe_UInt uiFrames)
{
    if (m_uiElapsedTime == Qe_Time64())
    {
        return nullptr;
    }
    // If the total amounts to 20 ms and uiFrames is 4, the text is "5.0000".
    Trov_FormatString(pcBuffer, "%.4f", static_cast<double>(GetMS(uiFrames)));
    return pcBuffer;
}

void Trov_PerfCounter::Nextframe() {}

float Trov_PerfCounter::GetMS(Qe_UInt uiFrames) const
{
    return Milliseconds(m_uiElapsedTime) / static_cast<float>(uiFrames);
}

Trov_PerfCounterH::Trov_PerfCounterH(Qe_UInt uiPriority, const Qe_Char* pcName)
    : Trov_PerfCounter(uiPriority, pcName), m_auiHistory(), m_uiAvgElapsedTime(), m_uiAllElapsedTime(),
      m_uiFrameIndex(0), m_bFReady(false)
{
    // Hashes the name a second time, starting from the base constructor's hash, to get this
    // timer's key.
    m_uiHash = HashName(m_acName, m_uiHash);
}

const Qe_Char* Trov_PerfCounterH::Get(Qe_Char* pcBuffer, Qe_UInt uiFrames)
{
    // The current frame's time counts only after Nextframe has moved it into the history.
    if (m_uiAvgElapsedTime == Qe_Time64())
    {
        return nullptr;
    }
    Trov_FormatString(pcBuffer, "%.4f", static_cast<double>(GetMS(uiFrames)));
    return pcBuffer;
}

void Trov_PerfCounterH::Nextframe()
{
    // Keeps a running sum of the ring: it adds the new frame and subtracts the slot about to be
    // overwritten (zero on the first pass). For example, a sum of 30 with 3 in the slot and a new
    // time of 5 becomes 32.
    m_uiAvgElapsedTime = m_uiAvgElapsedTime + m_uiElapsedTime - m_auiHistory[m_uiFrameIndex];
    m_auiHistory[m_uiFrameIndex] = m_uiElapsedTime;
    ++m_uiFrameIndex;
    if (m_uiFrameIndex >= cuiHistorySize)
    {
        m_uiFrameIndex = 0;
        m_bFReady = true;
    }
    // A total over all frames, which the history never trims.
    m_uiAllElapsedTime = m_uiAllElapsedTime + m_uiElapsedTime;
    // Clears the frame's time so that the next frame's Add calls start from zero.
    m_uiElapsedTime = Qe_Time64();
}

Qe_UInt Trov_PerfCounterH::GetHistoryFrames() const
{
    if (m_bFReady)
    {
        return cuiHistorySize;
    }
    // Before the ring fills, the index equals the number of stored frames (4 after four frames).
    // It is 0 only before the first Nextframe, and 1 is returned then so that GetMS never divides
    // by zero.
    return m_uiFrameIndex != 0 ? m_uiFrameIndex : 1;
}

float Trov_PerfCounterH::GetMS(Qe_UInt) const
{
    // uiFrames is ignored; the divisor is the number of frames held in the history.
    return Milliseconds(m_uiAvgElapsedTime) / static_cast<float>(GetHistoryFrames());
}

Trov_PerfCounterReal::Trov_PerfCounterReal(Qe_UInt uiPriority, const Qe_Char* pcName)
    : Trov_PerfCounter(uiPriority, pcName)
{
    m_uiHash = HashName(m_acName, m_uiHash);
}

void Trov_PerfCounterReal::Add(float)
{
    ++m_uiRuns;
    // Assigns instead of adding, so only the last Set-to-Add interval remains.
    m_uiElapsedTime = Qe_GetTicks64() - m_uiTimestamp;
}

const Qe_Char* Trov_PerfCounterReal::Get(Qe_Char* pcBuffer, Qe_UInt uiFrames)
{
    if (m_uiElapsedTime == Qe_Time64())
    {
        return nullptr;
    }
    Trov_FormatString(pcBuffer, "%.4f ms", static_cast<double>(GetMS(uiFrames)));
    return pcBuffer;
}

float Trov_PerfCounterReal::GetMS(Qe_UInt) const
{
    return static_cast<float>(Qe_GetMicroSec(m_uiElapsedTime)) / 1000.0f;
}

// ---------------------------------------------------------------------------------------------------------
// Watches
// ---------------------------------------------------------------------------------------------------------

template <>
void Trov_StatWatch<float>::FormatValue(Qe_Char* pcBuffer, const float& rtValue)
{
    Trov_FormatString(pcBuffer, "%.4f", static_cast<double>(rtValue));
}

template <>
void Trov_StatWatch<Qe_UByte>::FormatValue(Qe_Char* pcBuffer, const Qe_UByte& rtValue)
{
    // Hex and then decimal, for example 42 gives "2a (42)".
    Trov_FormatString(pcBuffer, "%02x (%d)", static_cast<unsigned>(rtValue), static_cast<int>(rtValue));
}

template <>
void Trov_StatWatch<Qe_UShort>::FormatValue(Qe_Char* pcBuffer, const Qe_UShort& rtValue)
{
    // Four hex digits, for example 42 gives "002a (42)".
    Trov_FormatString(pcBuffer, "%04x (%d)", static_cast<unsigned>(rtValue), static_cast<int>(rtValue));
}

template <>
void Trov_StatWatch<Qe_Bool>::FormatValue(Qe_Char* pcBuffer, const Qe_Bool& rtValue)
{
    Trov_FormatString(pcBuffer, "%s", rtValue ? "true" : "false");
}

template <>
void Trov_StatWatch<Qe_Int>::FormatValue(Qe_Char* pcBuffer, const Qe_Int& rtValue)
{
    Trov_FormatString(pcBuffer, "%d", static_cast<int>(rtValue));
}

template <>
void Trov_StatWatch<Qe_UInt>::FormatValue(Qe_Char* pcBuffer, const Qe_UInt& rtValue)
{
    Trov_FormatString(pcBuffer, "%d", static_cast<int>(rtValue));
}

template <>
void Trov_StatWatch<double>::FormatValue(Qe_Char* pcBuffer, const double& rtValue)
{
    Trov_FormatString(pcBuffer, "%f", rtValue);
}

Trov_StatWatchFX::Trov_StatWatchFX(Qe_UInt uiPriority, const Qe_Char* pcName, const Qe_Fixed* piValue)
    : Trov_StatCounter(uiPriority, pcName), m_piValue(piValue)
{
}

const Qe_Char* Trov_StatWatchFX::Get(Qe_Char* pcBuffer, Qe_UInt)
{
    if (m_piValue == nullptr)
    {
        Trov_FormatString(pcBuffer, "NULL");
    }
    else
    {
        // One unit is 65536, so a stored 98304 shows as "1.5000".
        Trov_FormatString(pcBuffer, "%.4f", static_cast<double>(*m_piValue) / 65536.0);
    }
    return pcBuffer;
}

// ---------------------------------------------------------------------------------------------------------
// Groups
// ---------------------------------------------------------------------------------------------------------

Trov_Group::Trov_Group(Qe_UInt uiRange) : m_uiQuantity(1)
{
    // The upper 16 bits are the minimum, so 0x00050010 selects priorities 5 to 16.
    m_akStatic[0] = Trov_RangeClass(uiRange);
}

Trov_Group::Trov_Group(Qe_UInt uiCount, Qe_UInt uiFirstRange, ...) : m_uiQuantity(1)
{
    m_akStatic[0] = Trov_RangeClass(uiFirstRange);
    va_list kArgs;
    va_start(kArgs, uiFirstRange);
    // uiCount counts only the ranges after the first. Every argument is still read from the list,
    // but those beyond 32 slots are dropped.
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        const Qe_UInt uiRange = va_arg(kArgs, Qe_UInt);
        if (m_uiQuantity < cuiMaxRanges)
        {
            m_akStatic[m_uiQuantity++] = Trov_RangeClass(uiRange);
        }
    }
    va_end(kArgs);
}

Qe_Bool Trov_Group::isInGroup(Qe_UInt uiValue) const
{
    for (Qe_UInt i = 0; i < m_uiQuantity; ++i)
    {
        // The first matching range decides, and a group with no ranges matches nothing.
        if (m_akStatic[i].Contains(uiValue))
        {
            return true;
        }
    }
    return false;
}

Trov_Group Trov_Group::operator|(const Trov_Group& kOther) const
{
    // The private constructor starts the result with no ranges.
    Trov_Group kResult;
    for (const Trov_Group* pkGroup : {this, &kOther})
    {
        // This group's ranges come first, so when the two groups hold more than 32 ranges, the
        // other group's last ones are cut off.
        for (Qe_UInt i = 0; i < pkGroup->m_uiQuantity && kResult.m_uiQuantity < cuiMaxRanges; ++i)
        {
            kResult.m_akStatic[kResult.m_uiQuantity++] = pkGroup->m_akStatic[i];
        }
    }
    return kResult;
}
