/*
 * Drives repeated clicks from the framework timer through three states. In normal mode a button
 * down arms a one-shot delay (ARS_DELAY); the first timer callback switches to ARS_REPEAT at the
 * base interval, and each later callback may move on to the next configured phase before it fires
 * the click through the event handler. Release or drag end returns to ARS_IDLE via Stop, and
 * m_bIgnoreNextClick makes DoClick swallow the click that follows. Streaming covers the
 * configuration only, never the running state.
 */
#include "dynamics/behaviours/GUIAutoRepeatBehaviour.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"

namespace
{
const Qe_UInt cuiClassVersion = 2;

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// Sizes the target to the source count, then copies element by element.
void CopyArray(const Qe_TArray<Qe_UInt>& rkFrom, Qe_TArray<Qe_UInt>& rkTo)
{
    rkTo.SetQuantity(rkFrom.GetQuantity(), false);
    for (Qe_UInt i = 0; i < rkFrom.GetQuantity(); ++i)
    {
        rkTo[i] = rkFrom[i];
    }
}
} // namespace

CGUIAutoRepeatBehaviour::CGUIAutoRepeatBehaviour() : CGUIAutoRepeatBehaviour(false, 1000, 100) {}

CGUIAutoRepeatBehaviour::CGUIAutoRepeatBehaviour(const Qe_Bool& bUseLongClick, const Qe_UInt& uiInitialDelay,
                                                 const Qe_UInt& uiInterval)
    : CGUIBehaviourDecorator(nullptr), CGUIAnimatable(), m_bUseLongClick(bUseLongClick),
      m_uiInitialDelay(uiInitialDelay), m_uiInterval(uiInterval), m_eState(ARS_IDLE), m_uiNumAdditionalPhases(0),
      m_uiCurrentPhase(0), m_uiLastPhaseStart(0), m_aStartTimes(), m_aIntervals(), m_bIgnoreNextClick(false)
{
    SetXMLTag("GUIAutoRepeatBehaviour");
}

// Copies the configuration and the phase table but starts idle at phase 0 with no timer callback,
// so a clone never carries on a running repetition.
CGUIAutoRepeatBehaviour::CGUIAutoRepeatBehaviour(const CGUIAutoRepeatBehaviour& kOther)
    : CGUIBehaviourDecorator(kOther), CGUIAnimatable(), m_bUseLongClick(kOther.m_bUseLongClick),
      m_uiInitialDelay(kOther.m_uiInitialDelay), m_uiInterval(kOther.m_uiInterval), m_eState(ARS_IDLE),
      m_uiNumAdditionalPhases(kOther.m_uiNumAdditionalPhases), m_uiCurrentPhase(0), m_uiLastPhaseStart(0),
      m_aStartTimes(), m_aIntervals(), m_bIgnoreNextClick(false)
{
    SetXMLTag(kOther.GetXMLTag());
    CopyArray(kOther.m_aStartTimes, m_aStartTimes);
    CopyArray(kOther.m_aIntervals, m_aIntervals);
}

CGUIBehaviourDecorator* CGUIAutoRepeatBehaviour::Clone() const
{
    return new CGUIAutoRepeatBehaviour(*this);
}

// Both arrays grow together, so index i of each describes one phase; the count is taken from the
// array rather than counted up separately.
void CGUIAutoRepeatBehaviour::AddAdditionalPhase(const Qe_UInt& uiStartTime, const Qe_UInt& uiInterval)
{
    m_aStartTimes.AddElement(uiStartTime, true);
    m_aIntervals.AddElement(uiInterval, true);
    m_uiNumAdditionalPhases = m_aStartTimes.GetQuantity();
}

// The old callback is removed before the new one is added, so the previous interval does not keep
// firing alongside the new one; the start time taken here is what the next phase's start time is
// measured from.
void CGUIAutoRepeatBehaviour::EnterRepeatPhase(Qe_UInt uiInterval)
{
    CGUITimer& rkTimer = Timer();
    rkTimer.RemoveAnimationCallback(this);
    m_eState = ARS_REPEAT;
    rkTimer.AddAnimationCallback(uiInterval, this);
    m_uiLastPhaseStart = rkTimer.GetTime();
}

// Resetting m_uiCurrentPhase makes the next press begin again with the base interval.
void CGUIAutoRepeatBehaviour::Stop()
{
    Timer().RemoveAnimationCallback(this);
    m_eState = ARS_IDLE;
    m_uiCurrentPhase = 0;
}

// In long-click mode a press only marks the coming click for swallowing; DoLongClick clears that
// mark and starts repeating, so a tap too short for a long click gives no click. In normal mode
// the flag is cleared, so a release before the delay ends lets the ordinary click through.
Qe_Bool CGUIAutoRepeatBehaviour::DoButtonDown(const Qe_Value&, const Qe_Value&)
{
    if (m_bUseLongClick)
    {
        m_bIgnoreNextClick = true;
        return false;
    }
    m_eState = ARS_DELAY;
    Timer().AddAnimationCallback(m_uiInitialDelay, this);
    m_bIgnoreNextClick = false;
    return false;
}

Qe_Bool CGUIAutoRepeatBehaviour::DoLongClick(const Qe_Value&, const Qe_Value&)
{
    if (m_bUseLongClick)
    {
        m_bIgnoreNextClick = false;
        EnterRepeatPhase(m_uiInterval);
    }
    return false;
}

// Only a release from ARS_REPEAT swallows the following click; a release during ARS_DELAY just
// stops, so a short press still clicks once.
Qe_Bool CGUIAutoRepeatBehaviour::DoButtonUp(const Qe_Value&, const Qe_Value&)
{
    if (m_eState != ARS_IDLE)
    {
        if (m_eState == ARS_REPEAT)
        {
            m_bIgnoreNextClick = true;
        }
        Stop();
    }
    return false;
}

Qe_Bool CGUIAutoRepeatBehaviour::DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return DoButtonUp(vAbsX, vAbsY);
}

// Returning true reports the click as handled, which keeps it from the object; clearing the flag
// means only one click is eaten.
Qe_Bool CGUIAutoRepeatBehaviour::DoClick(const Qe_Value&, const Qe_Value&)
{
    if (m_bIgnoreNextClick)
    {
        m_bIgnoreNextClick = false;
        return true;
    }
    return false;
}

// The first callback after the initial delay only switches to the repeat interval and fires no
// click; each callback in ARS_REPEAT fires one.
void CGUIAutoRepeatBehaviour::DoAnimate(const Qe_Value&)
{
    switch (m_eState)
    {
        case ARS_DELAY:
            EnterRepeatPhase(m_uiInterval);
            break;
        case ARS_REPEAT:
        {
            // Measured as a difference, so the phases keep their length across the clock's wrap.
            if (m_uiCurrentPhase < m_uiNumAdditionalPhases &&
                Timer().GetTime() - m_uiLastPhaseStart > m_aStartTimes[m_uiCurrentPhase])
            {
                // Example: interval 100 and one phase (2000, 50). Once more than 2000 ms have
                // passed since repeating began, the callback switches to every 50 ms and
                // m_uiCurrentPhase becomes 1, after which no phase is checked any more.
                EnterRepeatPhase(m_aIntervals[m_uiCurrentPhase]);
                ++m_uiCurrentPhase;
            }
            // The last thing done here: the click may delete the object and with it this behaviour.
            CGUIComponentManager::GetInstance().GetEventHandler().ExecuteClickHandler(GetAssociatedObject());
            break;
        }
        case ARS_IDLE:
        default:
            break;
    }
}

void CGUIAutoRepeatBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_Bool bUseLongClick = rkReader.ReadBool("UseLongClick");
    const Qe_UInt uiInitialDelay = rkReader.ReadUInt("InitialDelay");
    const Qe_UInt uiInterval = rkReader.ReadUInt("Interval");
    const Qe_Int iPhases = rkReader.ReadInt("RepeatPhases");
    if (iPhases < 0)
    {
        CGUIStreamingException kException("", rkReader.GetCurLine(), "", "");
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ",
            Qe_String("CGUIAutoRepeatBehaviour::ReadFromStream: Invalid number of repeat phases ") +
                Qe_String(iPhases) + ".\n",
            "GUIAutoRepeatBehaviour", Qe_String(static_cast<Qe_Int>(__LINE__)));
        throw kException;
    }
    // Each phase takes two items, StartTime and Interval, so the count is checked against the
    // stream as pairs.
    rkReader.CheckItemCount(static_cast<Qe_UInt>(iPhases), 2, "RepeatPhases");
    // The arrays grow with what is actually read, so a count that a reader cannot check sizes
    // nothing; the behaviour changes only once the whole list was read.
    Qe_TArray<Qe_UInt> aStartTimes;
    Qe_TArray<Qe_UInt> aIntervals;
    for (Qe_Int i = 0; i < iPhases; ++i)
    {
        aStartTimes.AddElement(rkReader.ReadUInt("StartTime"), true);
        aIntervals.AddElement(rkReader.ReadUInt("Interval"), true);
    }
    // Stop runs before the new tables replace the old ones: it removes a running callback and
    // resets m_uiCurrentPhase to 0, so DoAnimate never indexes past a shorter new table.
    Stop();
    m_bUseLongClick = bUseLongClick;
    m_uiInitialDelay = uiInitialDelay;
    m_uiInterval = uiInterval;
    CopyArray(aStartTimes, m_aStartTimes);
    CopyArray(aIntervals, m_aIntervals);
    m_uiNumAdditionalPhases = m_aStartTimes.GetQuantity();
}

void CGUIAutoRepeatBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_AUTOREPEAT, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool(m_bUseLongClick, "UseLongClick");
    rkWriter.WriteUInt(m_uiInitialDelay, "InitialDelay");
    rkWriter.WriteUInt(m_uiInterval, "Interval");
    // Written as a signed int to match the ReadInt on the read side, which refuses negative
    // values.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiNumAdditionalPhases), "RepeatPhases");
    for (Qe_UInt i = 0; i < m_uiNumAdditionalPhases; ++i)
    {
        rkWriter.WriteUInt(m_aStartTimes[i], "StartTime");
        rkWriter.WriteUInt(m_aIntervals[i], "Interval");
    }
    WriteStreamingFooter(bWriteClassID);
}
