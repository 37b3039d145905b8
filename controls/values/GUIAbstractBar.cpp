/*
 * A bar control keeps its value in a CGUIRange. Each setter forwards to the range and then calls
 * CheckForValueChange. That method compares the range's value with m_iOldValue, the last value it
 * reported. On a change, it calls the OnValueChange hook, notifies observers and invalidates the
 * area. AnimateToValue clamps and rounds a target and registers the bar with the timer. DoAnimate
 * then moves the value toward that target by one step per tick until it arrives. Streaming places
 * the range and animation settings after the base object's data, and reading also accepts three
 * older layouts.
 */
#include "controls/values/GUIAbstractBar.h"

#include "core/GUIComponentManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"

#include <cstdlib>

CGUIAbstractBar::CGUIAbstractBar() : CGUIObject()
{
    Init();
}

CGUIAbstractBar::CGUIAbstractBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                 const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIAbstractBar::CGUIAbstractBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID)
{
    Init();
}

CGUIAbstractBar::CGUIAbstractBar(const CGUIAbstractBar& kOther) : CGUIObject(kOther)
{
    Init();
    CopyAttributes(kOther);
}

CGUIAbstractBar& CGUIAbstractBar::operator=(const CGUIAbstractBar& kOther)
{
    if (this != &kOther)
    {
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIAbstractBar::~CGUIAbstractBar() {}

void CGUIAbstractBar::Init()
{
    // Starting from the range's own value means the first setter reports only a real change.
    m_iOldValue = m_kRange.GetValue();
    m_uiAnimationSpeed = 1;
    // Passed to the timer as the callback interval when an animation starts.
    m_uiAnimationInterval = 30;
    m_iTargetValue = 0;
    SetXMLTag("GUIAbstractBar");
}

void CGUIAbstractBar::CopyAttributes(const CGUIAbstractBar& kOther)
{
    // The range is copied whole: its level, value, step size, bounds, base and extremes flag.
    m_kRange = kOther.m_kRange;
    // Taken from the copied range so that copying reports nothing, and later setters compare
    // against the copied value.
    m_iOldValue = kOther.m_kRange.GetValue();
    m_uiAnimationSpeed = kOther.m_uiAnimationSpeed;
    m_uiAnimationInterval = kOther.m_uiAnimationInterval;
    m_iTargetValue = kOther.m_iTargetValue;
}

// Like every setter below, this changes the range and then reports whatever that does to the
// value, but only if the value actually moved.
void CGUIAbstractBar::SetLevel(const Qe_Value& vLevel)
{
    m_kRange.SetLevel(vLevel);
    CheckForValueChange();
}

void CGUIAbstractBar::SetLevelPercentage(const Qe_UInt& uiPercent)
{
    m_kRange.SetLevelPercentage(uiPercent);
    CheckForValueChange();
}

void CGUIAbstractBar::SetMinValue(const Qe_Int& iMinValue)
{
    m_kRange.SetMinValue(iMinValue);
    CheckForValueChange();
}

void CGUIAbstractBar::SetMaxValue(const Qe_Int& iMaxValue)
{
    m_kRange.SetMaxValue(iMaxValue);
    CheckForValueChange();
}

void CGUIAbstractBar::SetRange(const Qe_Int& iMinValue, const Qe_Int& iMaxValue)
{
    m_kRange.SetRange(iMinValue, iMaxValue);
    CheckForValueChange();
}

void CGUIAbstractBar::SetStepSizeLevelPercentage(const Qe_UInt& uiPercent)
{
    m_kRange.SetStepSizeLevelPercentage(uiPercent);
    CheckForValueChange();
}

void CGUIAbstractBar::SetStepSizeLevel(const Qe_Value& vLevel)
{
    m_kRange.SetStepSizeLevel(vLevel);
    CheckForValueChange();
}

void CGUIAbstractBar::SetStepSize(const Qe_UInt& uiStepSize)
{
    m_kRange.SetStepSize(uiStepSize);
    CheckForValueChange();
}

void CGUIAbstractBar::SetBase(const CGUIRange::Base_t& eBase)
{
    m_kRange.SetBase(eBase);
    CheckForValueChange();
}

void CGUIAbstractBar::SetMaximumLevelIsAlwaysValid(const Qe_Bool& bValid)
{
    m_kRange.SetMaximumLevelIsAlwaysValid(bValid);
    CheckForValueChange();
}

Qe_Bool CGUIAbstractBar::SetValue(const CGUIValue& kValue)
{
    // The value is converted with ToInt, and the method returns true in every case.
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    return true;
}

Qe_Bool CGUIAbstractBar::Increase()
{
    // The range's result only decides whether to look for a change; the method returns false
    // either way.
    if (m_kRange.Increase())
    {
        CheckForValueChange();
    }
    return false;
}

Qe_Bool CGUIAbstractBar::Decrease()
{
    if (m_kRange.Decrease())
    {
        CheckForValueChange();
    }
    return false;
}

Qe_Bool CGUIAbstractBar::OnValueChange()
{
    // A true result tells CheckForValueChange that the area has already been invalidated; false
    // leaves the invalidation to CheckForValueChange.
    return false;
}

void CGUIAbstractBar::CheckForValueChange()
{
    const Qe_Int iNewValue = m_kRange.GetValue();
    if (iNewValue == m_iOldValue)
    {
        return;
    }
    // The hook and the observers run while m_iOldValue still holds the previous value, because it
    // is updated only at the end.
    const Qe_Bool bInvalidated = OnValueChange();
    NotifyValueObservers(CGUIValue(iNewValue), 0, 0);
    if (!bInvalidated)
    {
        InvalidateArea();
    }
    m_iOldValue = iNewValue;
}

void CGUIAbstractBar::AnimateToValue(const Qe_Int& iTargetValue)
{
    Qe_Int iTarget = iTargetValue;
    // For example, with a range of 0 to 100, a target of 150 becomes 100 before it is rounded to a
    // step.
    if (iTarget < m_kRange.GetMinValue())
    {
        iTarget = m_kRange.GetMinValue();
    }
    else if (iTarget > m_kRange.GetMaxValue())
    {
        iTarget = m_kRange.GetMaxValue();
    }
    m_kRange.RoundToNextStep(iTarget);
    m_iTargetValue = iTarget;
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // A bar that is already animating only gets a new target, so repeated calls do not add more
    // callbacks.
    if (!rkTimer.IsAnimating(this))
    {
        rkTimer.AddAnimationCallback(m_uiAnimationInterval, this);
    }
}

void CGUIAbstractBar::DoAnimate(const Qe_Value&)
{
    // The step is the larger of the animation speed and the range's step size; for example, a
    // speed of 1 with a step size of 5 moves 5 per tick.
    const Qe_UInt uiStep = m_uiAnimationSpeed > m_kRange.GetStepSize() ? m_uiAnimationSpeed : m_kRange.GetStepSize();
    // 64-bit: target and value may lie at opposite ends of the 32-bit range.
    const Qe_Int64 iDifference = static_cast<Qe_Int64>(m_iTargetValue) - m_iOldValue;
    const Qe_Int64 iAbsDifference = iDifference < 0 ? -iDifference : iDifference;
    // If the range takes each value as given, a value of 90 with a target of 100 and a step of 5
    // asks for 95 and then 100. On the next tick the difference is below 5, so the target is set
    // and the callback is removed.
    if (iAbsDifference < static_cast<Qe_Int64>(uiStep))
    {
        SetValue(CGUIValue(m_iTargetValue));
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    }
    else
    {
        const Qe_Int64 iNext = iDifference < 0 ? static_cast<Qe_Int64>(m_iOldValue) - uiStep
                                               : static_cast<Qe_Int64>(m_iOldValue) + uiStep;
        // Strictly between the value and the target, so it fits 32 bits.
        SetValue(CGUIValue(static_cast<Qe_Int>(iNext)));
    }
    // Invalidates on every tick, including the last one, whether or not CheckForValueChange
    // already did.
    InvalidateArea();
}

void CGUIAbstractBar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(ABSTRACT_BAR_CLASS_VERSION, 1);
    switch (uiVersion)
    {
        // Version 1 has no animation settings, so speed and interval keep their current values.
        case 1:
            m_kRange.ReadFromStream();
            CGUIObject::ReadFromStream();
            break;
        case 2:
            m_kRange.ReadFromStream();
            m_uiAnimationSpeed = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationSpeed"));
            m_uiAnimationInterval = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationInterval"));
            CGUIObject::ReadFromStream();
            break;
        // Version 3 moved the base object's data ahead of the range.
        case 3:
            CGUIObject::ReadFromStream();
            m_kRange.ReadFromStream();
            m_uiAnimationSpeed = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationSpeed"));
            m_uiAnimationInterval = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationInterval"));
            break;
        // Any version other than 1 to 3 is read in the layout that WriteToStream produces.
        default:
            CGUIObject::ReadFromStream();
            rkReader.DeleteCommentTag("GUIAbstractBar");
            m_kRange.ReadFromStream();
            m_uiAnimationSpeed = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationSpeed"));
            m_uiAnimationInterval = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationInterval"));
            rkReader.DeleteCommentTag("/GUIAbstractBar");
            break;
    }
    // Reading a control never notifies its observers.
    m_iOldValue = m_kRange.GetValue();
}

void CGUIAbstractBar::WriteToStream(Qe_Bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The flag is ignored; only the class version is written, as a plain int, before the base
    // object's data.
    rkWriter.WriteInt(static_cast<Qe_Int>(ABSTRACT_BAR_CLASS_VERSION), XMLTAG_CLASSVERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIAbstractBar");
    m_kRange.WriteToStream(false);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiAnimationSpeed), "AnimationSpeed");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiAnimationInterval), "AnimationInterval");
    rkWriter.WriteCommentTag("/GUIAbstractBar");
}
