// The integer value range behind bars, sliders and knobs: minimum, maximum, step size, value and
// the level (the value's place between the limits, 0 to 1). Every setter keeps
// minimum <= value <= maximum and puts the value on the step grid counted from the minimum, unless
// the step is 0 or 1 or the value is an extreme exempted from the grid.
#ifndef GUIRANGE_H
#define GUIRANGE_H

#include "core/GUIStreamableObject.h"
#include "base/Qe_Types.h"

class CGUIRange : public CGUIStreamableObject
{
public:
    // Which end a level of 0 lies at.
    enum Base_t : Qe_UInt
    {
        BASE_AT_MINIMUM = 0,
        BASE_AT_MAXIMUM = 1
    };

    // Range 0..1, step 1, value 0, level 0, base at the minimum, extremes on the grid.
    CGUIRange();
    virtual ~CGUIRange();

    // "ClassVersion" (up to 1), "Base", "ExtremeLevelsAreAlwaysValid", "MinValue", "MaxValue",
    // "StepSize", "Value"; each value goes through its setter. Never writes a class ID.
    virtual void ReadFromStream();
    virtual void WriteToStream(Qe_Bool bWriteClassID);

    // Clips, snaps down to the grid, stores and recomputes the level; setting the current value
    // again does nothing.
    void SetValue(Qe_Int iValue);
    // New limits in either order; the value is clipped into them (not snapped).
    void SetRange(Qe_Int iA, Qe_Int iB);
    void SetMinValue(Qe_Int iMinValue);
    void SetMaxValue(Qe_Int iMaxValue);
    // Value from a level 0 to 1 (clipped), counted from the base.
    void SetLevel(Qe_Value vLevel);
    // Value from a level 0 to 100 (above 100 counts as 100), counted from the base.
    void SetLevelPercentage(Qe_UInt uiPercent);
    // New step; the current value is snapped to the new grid.
    void SetStepSize(Qe_UInt uiStepSize);
    // Step as a fraction (0 to 1) or percentage (up to 100) of the span.
    void SetStepSizeLevel(Qe_Value vLevel);
    void SetStepSizeLevelPercentage(Qe_UInt uiPercent);
    // One step up or down; false, and no change, when that would leave the range.
    Qe_Bool Increase();
    Qe_Bool Decrease();
    // A change of base mirrors the value within the range; the level stays until the next change.
    void SetBase(Base_t eBase);
    // Exempts the minimum and maximum from snapping.
    void SetMaximumLevelIsAlwaysValid(Qe_Bool bValid);

    Qe_Int GetValue() const { return m_iValue; }
    Qe_Int GetMinValue() const { return m_iMinValue; }
    Qe_Int GetMaxValue() const { return m_iMaxValue; }
    Qe_UInt GetStepSize() const { return m_uiStepSize; }
    Base_t GetBase() const { return m_eBase; }
    // The level as last computed (not recomputed here).
    Qe_Value GetLevel() const { return m_vPercentValue; }
    // Rounds down to the step grid that starts at the minimum (the extremes stay when they are
    // always valid).
    void RoundToNextStep(Qe_Int& riValue) const;

private:
    void CalcLevel();
    Qe_Int ClipToBounds(Qe_Int iValue) const;
    static Qe_UInt ClipPercentage(Qe_UInt uiPercent);
    static Qe_Value ClipLevel(Qe_Value vLevel);
    // iValue rounded toward zero to a multiple of uiStep (not 0).
    static Qe_Int64 RoundDownToMultiplesOf(Qe_Int64 iValue, Qe_UInt uiStep);

    Qe_Value m_vPercentValue;
    Qe_Int m_iValue;
    Qe_UInt m_uiStepSize;
    Qe_Int m_iMaxValue;
    Qe_Int m_iMinValue;
    Base_t m_eBase;
    Qe_Bool m_bMaximumLevelIsAlwaysValid;
};

#endif // GUIRANGE_H
