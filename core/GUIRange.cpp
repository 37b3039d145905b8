/*
 * Implements the value range: each setter ends in SetValue or SetRange, which clip the value into
 * the limits, and only SetValue also snaps it to the step grid, with CalcLevel then recomputing
 * the cached level. Level and step conversions go through float and come back as integers through
 * the two truncation helpers, which keep NaN and overflow out of the integer fields. Differences
 * of the limits and the value are taken in 64 bits so that ranges spanning most of the 32-bit span
 * neither overflow nor wrap. Streaming reads and writes the same key order.
 */
#include "core/GUIRange.h"

#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{
const Qe_UInt cuiRangeClassVersion = 1;

// Truncates toward zero into the signed 32-bit range; beyond it the nearest limit, NaN gives 0.
Qe_Int TruncateToInt(Qe_Float fValue)
{
    // Only NaN compares unequal to itself.
    if (!(fValue == fValue))
    {
        return 0;
    }
    // 2147483648.0f is exactly 2^31, so every float that passes both checks fits into Qe_Int.
    if (fValue >= 2147483648.0f)
    {
        return 2147483647;
    }
    if (fValue <= -2147483648.0f)
    {
        return -2147483647 - 1;
    }
    return static_cast<Qe_Int>(fValue);
}

// Truncates toward zero into the unsigned 32-bit range; negative values and NaN give 0.
Qe_UInt TruncateToUInt(Qe_Float fValue)
{
    // Negated so that NaN, for which every comparison is false, lands here with the negatives.
    if (!(fValue > 0.0f))
    {
        return 0;
    }
    if (fValue >= 4294967296.0f)
    {
        return 0xFFFFFFFFu;
    }
    return static_cast<Qe_UInt>(fValue);
}
} // namespace

CGUIRange::CGUIRange()
    : m_vPercentValue(0), m_iValue(0), m_uiStepSize(1), m_iMaxValue(1), m_iMinValue(0),
      m_eBase(BASE_AT_MINIMUM), m_bMaximumLevelIsAlwaysValid(false)
{
}

CGUIRange::~CGUIRange() {}

void CGUIRange::CalcLevel()
{
    // An empty span would divide by zero; its level is defined as 0.
    if (m_iMaxValue == m_iMinValue)
    {
        m_vPercentValue = 0;
        return;
    }
    // The level is measured from the minimum whatever the base: range 0..10 with value 3 gives
    // 0.3.
    const Qe_Float fOffset = static_cast<Qe_Float>(static_cast<Qe_Int64>(m_iValue) - m_iMinValue);
    const Qe_Float fSpan = static_cast<Qe_Float>(static_cast<Qe_Int64>(m_iMaxValue) - m_iMinValue);
    m_vPercentValue = fOffset / fSpan;
}

Qe_Int CGUIRange::ClipToBounds(Qe_Int iValue) const
{
    if (iValue < m_iMinValue)
    {
        return m_iMinValue;
    }
    if (iValue > m_iMaxValue)
    {
        return m_iMaxValue;
    }
    return iValue;
}

Qe_UInt CGUIRange::ClipPercentage(Qe_UInt uiPercent)
{
    return uiPercent > 100 ? 100 : uiPercent;
}

Qe_Value CGUIRange::ClipLevel(Qe_Value vLevel)
{
    if (vLevel > 1.0f)
    {
        return 1.0f;
    }
    // NaN counts as 0 as well.
    if (!(vLevel >= 0.0f))
    {
        return 0.0f;
    }
    return vLevel;
}

Qe_Int64 CGUIRange::RoundDownToMultiplesOf(Qe_Int64 iValue, Qe_UInt uiStep)
{
    return (iValue / static_cast<Qe_Int64>(uiStep)) * static_cast<Qe_Int64>(uiStep);
}

void CGUIRange::RoundToNextStep(Qe_Int& riValue) const
{
    if (m_uiStepSize <= 1)
    {
        return;
    }
    // The extremes stay put when exempt, so a maximum of 10 with step 3 from 0 stays reachable
    // instead of snapping to 9.
    if (m_bMaximumLevelIsAlwaysValid && (riValue == m_iMaxValue || riValue == m_iMinValue))
    {
        return;
    }
    // Done in 64 bits: the distance from the minimum may exceed the 32-bit range.
    const Qe_Int64 iOffset = static_cast<Qe_Int64>(riValue) - m_iMinValue;
    // The offset is never negative for a clipped value, so truncating division rounds down: min 0,
    // step 3, value 8 gives 6.
    riValue = static_cast<Qe_Int>(m_iMinValue + RoundDownToMultiplesOf(iOffset, m_uiStepSize));
}

void CGUIRange::SetValue(Qe_Int iValue)
{
    // The comparison uses the raw argument, so setting the current value again skips clipping and
    // snapping.
    if (iValue == m_iValue)
    {
        return;
    }
    Qe_Int iNewValue = ClipToBounds(iValue);
    RoundToNextStep(iNewValue);
    m_iValue = iNewValue;
    CalcLevel();
}

void CGUIRange::SetRange(Qe_Int iA, Qe_Int iB)
{
    const Qe_Int iMin = iA < iB ? iA : iB;
    const Qe_Int iMax = iA < iB ? iB : iA;
    if (iMin == m_iMinValue && iMax == m_iMaxValue)
    {
        return;
    }
    m_iMinValue = iMin;
    m_iMaxValue = iMax;
    // The value is only clipped here: range 0..10 with value 8, then SetRange(5, 0), leaves the
    // value at 5 even when 5 is off the step grid.
    m_iValue = ClipToBounds(m_iValue);
    CalcLevel();
}

void CGUIRange::SetMinValue(Qe_Int iMinValue)
{
    SetRange(iMinValue, m_iMaxValue);
}

void CGUIRange::SetMaxValue(Qe_Int iMaxValue)
{
    SetRange(m_iMinValue, iMaxValue);
}

void CGUIRange::SetLevelPercentage(Qe_UInt uiPercent)
{
    const Qe_Float fFraction = static_cast<Qe_Float>(ClipPercentage(uiPercent)) / 100.0f;
    const Qe_Float fSpan = static_cast<Qe_Float>(static_cast<Qe_Int64>(m_iMaxValue) - m_iMinValue);
    Qe_Float fValue;
    if (m_eBase == BASE_AT_MAXIMUM)
    {
        // Range 0..10 at 50 percent gives 10 - 5 = 5 with the base at the maximum, 0 + 5 = 5
        // otherwise; SetValue then snaps it.
        fValue = static_cast<Qe_Float>(m_iMaxValue) - fSpan * fFraction;
    }
    else
    {
        fValue = static_cast<Qe_Float>(m_iMinValue) + fSpan * fFraction;
    }
    SetValue(TruncateToInt(fValue));
}

void CGUIRange::SetLevel(Qe_Value vLevel)
{
    // The level is cut to whole percent: 0.257 becomes 25.
    SetLevelPercentage(TruncateToUInt(ClipLevel(vLevel) * 100.0f));
}

void CGUIRange::SetStepSize(Qe_UInt uiStepSize)
{
    if (uiStepSize == m_uiStepSize)
    {
        return;
    }
    m_uiStepSize = uiStepSize;
    Qe_Int iValue = m_iValue;
    RoundToNextStep(iValue);
    // Snapping already happened in RoundToNextStep; SetValue stores it and recomputes the level,
    // or does nothing when the snapped value equals the old one.
    SetValue(iValue);
}

void CGUIRange::SetStepSizeLevel(Qe_Value vLevel)
{
    const Qe_Float fSpan = static_cast<Qe_Float>(static_cast<Qe_Int64>(m_iMaxValue) - m_iMinValue);
    // Span 200 at level 0.25 gives step 50.
    SetStepSize(TruncateToUInt(fSpan * ClipLevel(vLevel)));
}

void CGUIRange::SetStepSizeLevelPercentage(Qe_UInt uiPercent)
{
    const Qe_Float fSpan = static_cast<Qe_Float>(static_cast<Qe_Int64>(m_iMaxValue) - m_iMinValue);
    SetStepSize(TruncateToUInt(fSpan / 100.0f * static_cast<Qe_Float>(ClipPercentage(uiPercent))));
}

Qe_Bool CGUIRange::Increase()
{
    // The sum is taken in 64 bits so that a value near the maximum of Qe_Int cannot wrap before
    // the check; value 9, step 3, maximum 10 gives 12 and returns false.
    const Qe_Int64 iNext = static_cast<Qe_Int64>(m_iValue) + m_uiStepSize;
    if (iNext > m_iMaxValue)
    {
        return false;
    }
    SetValue(static_cast<Qe_Int>(iNext));
    return true;
}

Qe_Bool CGUIRange::Decrease()
{
    const Qe_Int64 iNext = static_cast<Qe_Int64>(m_iValue) - m_uiStepSize;
    if (iNext < m_iMinValue)
    {
        return false;
    }
    SetValue(static_cast<Qe_Int>(iNext));
    return true;
}

void CGUIRange::SetBase(Base_t eBase)
{
    if (eBase == m_eBase)
    {
        return;
    }
    // The mirror image of the value within the range: min + max - value.
    Qe_Int64 iMirrored;
    if (m_eBase == BASE_AT_MAXIMUM)
    {
        // Both branches equal min + max - value: range 0..10 with value 3 becomes 7, still inside
        // the range, not snapped, level unchanged.
        iMirrored = m_iMinValue + (static_cast<Qe_Int64>(m_iMaxValue) - m_iValue);
    }
    else
    {
        iMirrored = m_iMaxValue - (static_cast<Qe_Int64>(m_iValue) - m_iMinValue);
    }
    m_iValue = static_cast<Qe_Int>(iMirrored);
    m_eBase = eBase;
}

void CGUIRange::SetMaximumLevelIsAlwaysValid(Qe_Bool bValid)
{
    m_bMaximumLevelIsAlwaysValid = bValid;
}

void CGUIRange::ReadFromStream()
{
    ReadStreamingHeader(cuiRangeClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Order matters: the exemption, limits and step must be in place before the value arrives, so
    // that it is clipped and snapped against the read settings.
    SetBase(static_cast<Base_t>(rkReader.ReadInt("Base")));
    SetMaximumLevelIsAlwaysValid(rkReader.ReadBool("ExtremeLevelsAreAlwaysValid"));
    const Qe_Int iMin = rkReader.ReadInt("MinValue");
    const Qe_Int iMax = rkReader.ReadInt("MaxValue");
    SetRange(iMin, iMax);
    SetStepSize(static_cast<Qe_UInt>(rkReader.ReadInt("StepSize")));
    SetValue(rkReader.ReadInt("Value"));
}

void CGUIRange::WriteToStream(Qe_Bool)
{
    // A range has no class ID of its own, so the header never carries one.
    WriteStreamingHeader(false, "", 0, cuiRangeClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Keys go out in the order ReadFromStream reads them.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eBase), "Base");
    rkWriter.WriteBool(m_bMaximumLevelIsAlwaysValid, "ExtremeLevelsAreAlwaysValid");
    rkWriter.WriteInt(m_iMinValue, "MinValue");
    rkWriter.WriteInt(m_iMaxValue, "MaxValue");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiStepSize), "StepSize");
    rkWriter.WriteInt(m_iValue, "Value");
    WriteStreamingFooter(false);
}
