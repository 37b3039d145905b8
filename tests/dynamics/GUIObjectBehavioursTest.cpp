/*
 * Tests for the auto-repeat, object-state, object-visuals and tab-switch behaviours, driven
 * through EventHandlerFixture's simulated pointer (Down/Up), its test clock and its event log.
 * AutoRepeatTest attaches a behaviour to A, presses, and then lets time pass in 10 ms steps. In
 * each step it runs idle handling and the global timer, then stamps every newly logged "A.DoClick"
 * with the milliseconds since the press. TargetBehavioursTest hangs each behaviour on B and calls
 * DoClick directly. It then checks what changed on A, on the dialog and on the dialog's other
 * children.
 */
#include "tests/core/EventHandlerFixture.h"
#include "tests/dynamics/BehaviourTestSupport.h"

#include "dynamics/behaviours/GUIAutoRepeatBehaviour.h"
#include "dynamics/behaviours/GUIObjectStateBehaviour.h"
#include "dynamics/behaviours/GUIObjectVisualsBehaviour.h"
#include "dynamics/behaviours/GUITabSwitchBehaviour.h"
#include "core/GUITimer.h"

#include <algorithm>

using namespace behaviourtest;
using namespace eventtest;

namespace
{
typedef std::vector<std::string> Lines_t;

class AutoRepeatTest : public EventHandlerFixture
{
protected:
    // Attaches the behaviour to A.
    CGUIAutoRepeatBehaviour* Attach(CGUIAutoRepeatBehaviour* pkBehaviour)
    {
        // Returns the same pointer so the test can still query the behaviour's state and timer
        // registration after handing it to A.
        m_pkA->SetBehaviour(pkBehaviour);
        return pkBehaviour;
    }
    // Lets time pass in 10 ms passes; the times (ms after the press) of the clicks A received.
    std::vector<Qe_UInt> Hold(Qe_UInt uiMs)
    {
        std::vector<Qe_UInt> kClicks;
        for (Qe_UInt t = 0; t < uiMs; t += 10)
        {
            // The clock moves before Idle and the timer run, so both see the new time in the same
            // step.
            m_kClock.AdvanceMs(10);
            m_uiElapsed += 10;
            Idle();
            CGUIComponentManager::GetInstance().GetTimer().Process();
            // Appends one copy of the current elapsed time per click logged in this step; two
            // clicks in the step ending at 1100 would add 1100 twice.
            kClicks.resize(kClicks.size() + TakeClicks(), m_uiElapsed);
        }
        return kClicks;
    }
    size_t TakeClicks()
    {
        const Lines_t kLines = m_kLog.Events();
        // Clearing after copying makes each click count in exactly one step, and also drops every
        // other logged line.
        m_kLog.Clear();
        // Only lines equal to "A.DoClick" count; clicks on other objects or other events are
        // ignored.
        return static_cast<size_t>(std::count(kLines.begin(), kLines.end(), "A.DoClick"));
    }
    void Press()
    {
        Down(20, 20);
        // Elapsed time restarts at the press and the press's own log lines are discarded, so Hold
        // reports times relative to this press only.
        m_uiElapsed = 0;
        m_kLog.Clear();
    }

    // Milliseconds since the last Press, advanced only by Hold.
    Qe_UInt m_uiElapsed = 0;
};

// With the default constructor the first repeat click comes at 1100 ms and then every 100 ms; the
// release adds no click and unregisters the behaviour from the timer.
TEST_F(AutoRepeatTest, HeldPastTheDelayItClicksAtTheIntervalAndSwallowsTheReleaseClick)
{
    CGUIAutoRepeatBehaviour* pkRepeat = Attach(new CGUIAutoRepeatBehaviour());
    Press();
    // 135 steps of 10 ms put the elapsed time at 10, 20, … 1350; clicks land on the three whole
    // hundreds from 1100.
    EXPECT_EQ(Hold(1350), (std::vector<Qe_UInt>{1100, 1200, 1300}));
    EXPECT_EQ(pkRepeat->GetState(), CGUIAutoRepeatBehaviour::ARS_REPEAT);
    Up(20, 20);
    EXPECT_EQ(TakeClicks(), 0u);
    EXPECT_EQ(pkRepeat->GetState(), CGUIAutoRepeatBehaviour::ARS_IDLE);
    EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkRepeat));
    // The next tap is an ordinary click again.
    Press();
    // 200 ms is short of the repeat start, so the release below produces exactly one ordinary
    // click.
    Hold(200);
    Up(20, 20);
    EXPECT_EQ(TakeClicks(), 1u);
}

TEST_F(AutoRepeatTest, AFurtherPhaseSpeedsUpOnceItsStartTimeHasPassed)
{
    CGUIAutoRepeatBehaviour* pkRepeat = Attach(new CGUIAutoRepeatBehaviour(false, 1000, 100));
    pkRepeat->AddAdditionalPhase(300, 20);
    // The count reports only the added phase, not the base delay/interval pair.
    EXPECT_EQ(pkRepeat->GetNumberOfAdditionalPhases(), 1u);
    Press();
    // Repeat phase from 1000: clicks at 1100, 1200, 1300; at 1400 more than 300 ms have passed, so
    // that callback switches to 20 ms (and still clicks); then every 20 ms.
    EXPECT_EQ(Hold(1460), (std::vector<Qe_UInt>{1100, 1200, 1300, 1400, 1420, 1440, 1460}));
    Up(20, 20);
}

TEST_F(AutoRepeatTest, PhasesKeepTheirLengthAcrossTheClockWrap)
{
    // The clock starts 1200 ms before the 32-bit maximum, so it wraps to zero during the hold; the
    // expected times match the unwrapped test exactly.
    m_kClock.SetMs(0xFFFFFFFFu - 1200);
    CGUIAutoRepeatBehaviour* pkRepeat = Attach(new CGUIAutoRepeatBehaviour(false, 1000, 100));
    pkRepeat->AddAdditionalPhase(300, 20);
    Press();
    EXPECT_EQ(Hold(1460), (std::vector<Qe_UInt>{1100, 1200, 1300, 1400, 1420, 1440, 1460}));
    Up(20, 20);
}

TEST_F(AutoRepeatTest, DraggingAwayEndsTheRepetitionLikeARelease)
{
    CGUIAutoRepeatBehaviour* pkRepeat = Attach(new CGUIAutoRepeatBehaviour());
    Press();
    Hold(1150);
    // DoDragEnd is called on the behaviour directly; it must drop to idle and stop all further
    // clicks in the 500 ms that follow.
    pkRepeat->DoDragEnd(0, 0);
    EXPECT_EQ(pkRepeat->GetState(), CGUIAutoRepeatBehaviour::ARS_IDLE);
    EXPECT_TRUE(Hold(500).empty());
    Up(20, 20);
}

TEST_F(AutoRepeatTest, LongClickModeStartsAtTheLongClickAndIgnoresShortTaps)
{
    // The first argument selects long-click mode; delay 1000 ms, interval 100 ms.
    CGUIAutoRepeatBehaviour* pkRepeat = Attach(new CGUIAutoRepeatBehaviour(true, 1000, 100));
    Press();
    Hold(300);
    Up(20, 20);
    // Released at 300 ms, before the long click, so not even the release produces a click.
    EXPECT_EQ(TakeClicks(), 0u); // a short tap does nothing
    Press();
    const std::vector<Qe_UInt> kClicks = Hold(1250);
    EXPECT_EQ(pkRepeat->GetState(), CGUIAutoRepeatBehaviour::ARS_REPEAT);
    EXPECT_EQ(kClicks.size(), 2u); // long click at 1000, then every 100 ms
    Up(20, 20);
    // As in the normal mode, the release after repeating adds no click.
    EXPECT_EQ(TakeClicks(), 0u);
}

TEST_F(AutoRepeatTest, StreamingRoundTripsAndRefusesBadPhaseCounts)
{
    CGUIAutoRepeatBehaviour kRepeat(true, 700, 50);
    kRepeat.AddAdditionalPhase(1000, 30);
    kRepeat.AddAdditionalPhase(2000, 10);
    // ExpectBehaviourRoundTrip writes the behaviour and reads it back; the clone must then write
    // the identical script, phases included.
    ExpectBehaviourRoundTrip(kRepeat);
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(kRepeat.Clone());
    EXPECT_EQ(WriteScript(*pkClone), WriteScript(kRepeat));

    CTraceRecorder kTrace;
    // Both a negative count and one far beyond the two phases present are refused.
    for (Qe_Int iPhases : {-1, 0x7fffffff})
    {
        // Two phases come after the count, whatever it says.
        CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 2), ScriptItem::Bool("UseLongClick", false),
                                       ScriptItem::UInt("InitialDelay", 10), ScriptItem::UInt("Interval", 10),
                                       ScriptItem::Int("RepeatPhases", iPhases), ScriptItem::UInt("StartTime", 1),
                                       ScriptItem::UInt("Interval", 1)});
        // ReadFromStream takes no reader; it reads the items of the scripted reader constructed
        // just before it.
        EXPECT_THROW(kRepeat.ReadFromStream(), CGUIStreamingException) << iPhases;
        // A refused stream leaves the configuration as it was.
        EXPECT_EQ(kRepeat.GetNumberOfAdditionalPhases(), 2u);
    }
    // Only the message for -1 is checked, and it must appear once for its single refused read.
    EXPECT_EQ(kTrace.Count("CGUIAutoRepeatBehaviour::ReadFromStream: Invalid number of repeat phases -1.\n"), 1u);
}

class TargetBehavioursTest : public EventHandlerFixture
{
protected:
    // B holds the behaviour, but DoClick is called straight on it with (0, 0), and every click
    // here must return false.
    void ClickWith(CGUIBehaviourDecorator* pkBehaviour)
    {
        m_pkB->SetBehaviour(pkBehaviour);
        EXPECT_FALSE(pkBehaviour->DoClick(0, 0));
    }
};

TEST_F(TargetBehavioursTest, ObjectStateSetsTheFourStatesOnAHiddenTarget)
{
    m_pkA->SetInvisible(true);
    m_pkA->SetFocussable(true);
    m_pkA->SetGrayedOut(true);
    m_pkA->SetDisabled(true);
    // As these tests use them, the five flags are toggle mode, then focussable, invisible,
    // grayed-out and disabled; all false in set mode clears all four states on A.
    ClickWith(new CGUIObjectStateBehaviour(static_cast<ObjectHandle_t>(ID_A), false, false, false, false, false));
    EXPECT_FALSE(m_pkA->IsInvisible());
    EXPECT_FALSE(m_pkA->IsGrayedOut());
    EXPECT_FALSE(m_pkA->IsDisabled());
    EXPECT_FALSE(m_pkA->IsFocussable());
}

TEST_F(TargetBehavioursTest, ObjectStateTogglesOnlyTheFlaggedStates)
{
    CGUIObjectStateBehaviour* pkState =
        new CGUIObjectStateBehaviour(static_cast<ObjectHandle_t>(ID_A), true, false, true, false, false);
    // In toggle mode only invisible and disabled are flagged here, so the first click hides A and
    // the second shows it again.
    ClickWith(pkState);
    EXPECT_TRUE(m_pkA->IsInvisible());
    pkState->DoClick(0, 0);
    EXPECT_FALSE(m_pkA->IsInvisible());
    EXPECT_FALSE(m_pkA->IsGrayedOut());
    // Grayed-out was not flagged, so it stays untouched; disabled is flagged, yet it reads false
    // after both clicks.
    EXPECT_FALSE(m_pkA->IsDisabled());

    // Focussable toggles from IsFocussable, which is false for a disabled object.
    m_pkA->SetFocussable(true);
    m_pkA->SetDisabled(true);
    CGUIObjectStateBehaviour kFocus(static_cast<ObjectHandle_t>(ID_A), true, true, false, false, false);
    // A is disabled, so IsFocussable reads false and the toggle makes it focussable; re-enabling A
    // makes that visible.
    kFocus.DoClick(0, 0);
    m_pkA->SetDisabled(false);
    EXPECT_TRUE(m_pkA->IsFocussable());
}

TEST_F(TargetBehavioursTest, ObjectStateOnACompositeReachesTheWholeSubtree)
{
    CGUIObjectStateBehaviour kState(static_cast<ObjectHandle_t>(ID_DIALOG), false, false, false, true, false);
    // Set mode with only grayed-out on the dialog composite must reach its children A and Wide as
    // well.
    kState.DoClick(0, 0);
    EXPECT_TRUE(m_pkDialog->IsGrayedOut());
    EXPECT_TRUE(m_pkA->IsGrayedOut());
    EXPECT_TRUE(m_pkWide->IsGrayedOut());
}

TEST_F(TargetBehavioursTest, ObjectStateStreamsAndReadsTheOldSpelling)
{
    CGUIObjectStateBehaviour kState(static_cast<ObjectHandle_t>(7), true, true, false, true, false);
    ExpectBehaviourRoundTrip(kState);
    // Framed wraps the items in the class-name comment and class ID; this version 1 script uses
    // the "Foccusable" key and puts focussable before invisible.
    std::unique_ptr<CGUIBehaviourDecorator> pkRead = ReadBehaviour(Framed(
        "GUIObjectStateBehaviour", "BehaviourClassID", BEHAVIOUR_OBJECT_STATE,
        {ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("ObjectID", ID_A), ScriptItem::Bool("Foccusable", true),
         ScriptItem::Bool("Invisible", true), ScriptItem::Bool("GrayedOut", false),
         ScriptItem::Bool("Disabled", false)}));
    ASSERT_NE(pkRead, nullptr);
    // Set mode (the toggle flag keeps its default): A becomes focussable and hidden.
    m_pkA->SetBehaviour(pkRead.release());
    m_pkA->GetBehaviour()->DoClick(0, 0);
    EXPECT_TRUE(m_pkA->IsInvisible());
    // A is shown again first because IsFocussable is only checked on a visible object here.
    m_pkA->SetInvisible(false);
    EXPECT_TRUE(m_pkA->IsFocussable());
}

TEST_F(TargetBehavioursTest, ObjectVisualsChangesOnlyWhatIsSwitchedOn)
{
    m_pkA->SetInvisible(true);
    // Arguments: position switch, x, y; size switch, width, height; alpha switch, alpha. Only
    // alpha is on, and it applies although A is invisible.
    ClickWith(new CGUIObjectVisualsBehaviour(static_cast<ObjectHandle_t>(ID_A), false, 1, 2, false, 3, 4, true, 99));
    EXPECT_EQ(m_pkA->GetAlpha(), 99);
    // Position and width keep the fixture's values 10 and 100 because their switches are off.
    EXPECT_EQ(m_pkA->GetRelXPos(), 10);
    EXPECT_EQ(m_pkA->GetWidth(), 100);
    CGUIObjectVisualsBehaviour kAll(static_cast<ObjectHandle_t>(ID_A), true, 1, 2, true, 30, 40, false, 0);
    // Position and size switched on, alpha off, so alpha keeps the 99 set before.
    EXPECT_FALSE(kAll.DoClick(0, 0));
    EXPECT_EQ(m_pkA->GetRelXPos(), 1);
    EXPECT_EQ(m_pkA->GetRelYPos(), 2);
    EXPECT_EQ(m_pkA->GetWidth(), 30);
    EXPECT_EQ(m_pkA->GetHeight(), 40);
    EXPECT_EQ(m_pkA->GetAlpha(), 99);
    ExpectBehaviourRoundTrip(kAll);
}

TEST_F(TargetBehavioursTest, TabSwitchShowsTheTargetChildAndHidesTheOthers)
{
    CGUITabSwitchBehaviour* pkTabs =
        new CGUITabSwitchBehaviour(static_cast<ObjectHandle_t>(ID_DIALOG), static_cast<ObjectHandle_t>(ID_A));
    m_pkA->SetInvisible(true);
    // The container is the dialog and the tab is A; B and Wide, the other children, must end up
    // hidden.
    ClickWith(pkTabs);
    EXPECT_FALSE(m_pkA->IsInvisible());
    EXPECT_TRUE(m_pkB->IsInvisible());
    EXPECT_TRUE(m_pkWide->IsInvisible());

    // No child with the target ID: every child is hidden.
    CGUITabSwitchBehaviour kNone(static_cast<ObjectHandle_t>(ID_DIALOG), static_cast<ObjectHandle_t>(ID_OTHER));
    kNone.DoClick(0, 0);
    EXPECT_TRUE(m_pkA->IsInvisible());

    // A container that is missing or not a composite: nothing happens.
    m_pkB->SetInvisible(false);
    // Wide is not a composite and 42 names no object, so both clicks must leave B visible.
    CGUITabSwitchBehaviour kLeaf(static_cast<ObjectHandle_t>(ID_WIDE), static_cast<ObjectHandle_t>(ID_A));
    kLeaf.DoClick(0, 0);
    CGUITabSwitchBehaviour kMissing(static_cast<ObjectHandle_t>(42), static_cast<ObjectHandle_t>(ID_A));
    kMissing.DoClick(0, 0);
    EXPECT_FALSE(m_pkB->IsInvisible());
    // A behaviour whose container is unusable still streams round trip unchanged.
    ExpectBehaviourRoundTrip(kLeaf);
}
} // namespace
