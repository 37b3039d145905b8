/*
 * Checks the event classes and the handler's pointer path: event sources and payloads, press,
 * release and click, double and long clicks, the drag threshold, hover and highlighting, wheel
 * direction, user events, modal dialogs, and objects destroyed while an event is being delivered.
 * Each test drives the handler through the fixture's Down, Up, Move, Mouse and Idle helpers and a
 * clock it controls. It then compares the log of operations each object received, in order; an
 * operation an object does not handle goes on to D. A behaviour is offered each operation before
 * its object.
 */
#include "tests/core/EventHandlerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eventtest
{
namespace
{
using Lines = std::vector<std::string>;

TEST(GUIEventTest, EventSourceFollowsTheType)
{
    // Keyboard types map to ES_KEYBOARD and pointer types to ES_MOUSE; the three deprecated types
    // map to ES_NONE.
    const std::vector<std::pair<EventType_t, CGUIEvent::EventSource_t>> akCases = {
        {ET_KEYDOWN, CGUIEvent::ES_KEYBOARD},
        {ET_KEYUP, CGUIEvent::ES_KEYBOARD},
        {ET_CHAR, CGUIEvent::ES_KEYBOARD},
        {ET_HOTKEYDOWN, CGUIEvent::ES_KEYBOARD},
        {ET_HOTKEYUP, CGUIEvent::ES_KEYBOARD},
        {ET_LBUTTONUP, CGUIEvent::ES_MOUSE},
        {ET_LBUTTONDOWN, CGUIEvent::ES_MOUSE},
        {ET_RBUTTONUP, CGUIEvent::ES_MOUSE},
        {ET_RBUTTONDOWN, CGUIEvent::ES_MOUSE},
        {ET_MOUSEMOVE, CGUIEvent::ES_MOUSE},
        {ET_MOUSEWHEEL, CGUIEvent::ES_MOUSE},
        {DEPRECATED_ET_MOUSEDRAG, CGUIEvent::ES_NONE},
        {DEPRECATED_ET_LBUTTONDBLCLK, CGUIEvent::ES_NONE},
        {DEPRECATED_ET_LBUTTONLONGCLICK, CGUIEvent::ES_NONE},
    };
    for (const auto& rkCase : akCases)
    {
        // Streaming the type into the failure message identifies which row failed.
        EXPECT_EQ(CGUIEvent(rkCase.first, 0).GetEventSource(), rkCase.second) << "type " << rkCase.first;
    }
}

TEST(GUIEventTest, EventsCarryTheirData)
{
    // Arguments in order: type, x, y, left held, right held, modifiers, wheel delta; negative
    // coordinates and a fractional delta come back unchanged.
    const CGUIMouseEvent kMouse(ET_MOUSEWHEEL, 3, -4, true, false, GKM_SHIFT | GKM_ALT, -1.5f);
    EXPECT_EQ(kMouse.GetType(), ET_MOUSEWHEEL);
    // Shift and alt together read back as 5, which fixes their combined bit value.
    EXPECT_EQ(kMouse.GetModifiers(), 5u);
    EXPECT_EQ(kMouse.GetX(), 3);
    EXPECT_EQ(kMouse.GetY(), -4);
    EXPECT_TRUE(kMouse.IsLeftButtonPressed());
    EXPECT_FALSE(kMouse.IsRightButtonPressed());
    EXPECT_EQ(kMouse.GetWheelDelta(), -1.5f);

    const CGUIKeyboardEvent kKey(ET_CHAR, 'x', GK_X, GKM_CONTROL);
    EXPECT_EQ(kKey.GetKeyContent(), static_cast<Qe_UInt>('x'));
    EXPECT_EQ(kKey.GetKeyIdentifier(), GK_X);
    EXPECT_EQ(kKey.GetModifiers(), static_cast<Qe_UInt>(GKM_CONTROL));
    // These checks fix the numeric values of several key identifiers, so a change to that
    // numbering fails here.
    EXPECT_EQ(GK_Z, 45u);
    EXPECT_EQ(GK_9, 55u);
    EXPECT_EQ(GK_NUMPAD9, 81u);
    EXPECT_EQ(GK_F10, 97u);
}

class EventHandlerPointerTest : public EventHandlerFixture
{
protected:
    // Same settled start as the key tests: the first idle pass has run and the log and damage are
    // cleared.
    EventHandlerPointerTest()
    {
        // The first pass focusses something; start with a clean log.
        Idle();
        m_kLog.Clear();
        TakeDamage();
    }
};

TEST_F(EventHandlerPointerTest, PressAndReleaseOnAButtonClicksIt)
{
    // HandleAll keeps every operation at A, so D never appears in the log.
    m_pkA->Core().HandleAll(true);
    Down(20, 20);
    EXPECT_EQ(Handler().GetPressedObject(), m_pkA);
    EXPECT_EQ(Handler().GetDraggedObject(), m_pkA);
    EXPECT_EQ(Handler().GetObjectUnderMousePointer(), m_pkA);
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkA);
    // Pressing A redraws A's 10,10 to 110,60 for the pressed look; the release redraws the same
    // area.
    EXPECT_EQ(TakeDamage(), (std::vector<std::vector<Qe_Value>>{{10, 10, 110, 60}}));

    Up(21, 22);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoButtonUp", "A.DoClick", "A.DoDragEnd"}));
    // The click carries the release position 21,22, not the press position.
    EXPECT_EQ(m_pkA->Core().LastPosition("DoClick"), (std::vector<Qe_Value>{21, 22}));
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    EXPECT_EQ(Handler().GetDraggedObject(), nullptr);
    EXPECT_EQ(TakeDamage(), (std::vector<std::vector<Qe_Value>>{{10, 10, 110, 60}}));

    Qe_Int iX = 0;
    Qe_Int iY = 0;
    // After the release the drag start reads -1,-1, which shows no drag is under way.
    Handler().GetDragStart(iX, iY);
    EXPECT_EQ(iX, -1);
    EXPECT_EQ(iY, -1);
}

TEST_F(EventHandlerPointerTest, UnhandledGesturesBubbleUpToTheDialog)
{
    // Nothing handles anything here, so every operation goes on from A to D in the order
    // button-down, button-up, click, drag end.
    Down(20, 20);
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "D.DoButtonDown", "A.DoButtonUp", "D.DoButtonUp",
                                      "A.DoClick", "D.DoClick", "A.DoDragEnd", "D.DoDragEnd"}));
}

TEST_F(EventHandlerPointerTest, TheBehaviourIsOfferedAnEventBeforeItsObject)
{
    new CProbeBehaviour("A", m_kLog, m_pkA);
    m_pkA->Core().HandleAll(true);
    Down(20, 20);
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A/b.DoButtonDown", "A.DoButtonDown", "A/b.DoButtonUp", "A.DoButtonUp",
                                      "A/b.DoClick", "A.DoClick", "A/b.DoDragEnd", "A.DoDragEnd"}));

    // A behaviour that handles the click keeps it from the object.
    m_kClock.AdvanceMs(1000);
    m_kLog.Clear();
    // Once the behaviour handles DoClick, A gets no click; the other operations still reach both.
    static_cast<CProbeBehaviour*>(m_pkA->GetBehaviour())->Core().Handle("DoClick");
    Down(20, 20);
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A/b.DoButtonDown", "A.DoButtonDown", "A/b.DoButtonUp", "A.DoButtonUp",
                                      "A/b.DoClick", "A/b.DoDragEnd", "A.DoDragEnd"}));
}

TEST_F(EventHandlerPointerTest, ReleaseReportsThePressedObjectToModalCallers)
{
    Down(20, 20);
    CGUIMouseEvent kUp(ET_LBUTTONUP, 20, 20, false, false, 0, 0);
    // The release over the pressed A reports ID_A to the modal caller.
    EXPECT_EQ(Handler().HandleModalEvents(&kUp, static_cast<ObjectHandle_t>(ID_A), NO_HANDLE, NO_HANDLE),
              static_cast<ObjectHandle_t>(ID_A));

    Down(220, 20);
    CGUIMouseEvent kUpB(ET_LBUTTONUP, 220, 20, false, false, 0, 0);
    // B was pressed and released, yet the call reports NO_HANDLE even though ID_A is passed.
    EXPECT_EQ(Handler().HandleModalEvents(&kUpB, static_cast<ObjectHandle_t>(ID_A), NO_HANDLE, NO_HANDLE),
              NO_HANDLE);
    // A null event reports NO_HANDLE.
    EXPECT_EQ(Handler().HandleModalEvents(nullptr, static_cast<ObjectHandle_t>(ID_A), NO_HANDLE, NO_HANDLE),
              NO_HANDLE);
}

struct DoubleClickCase
{
    Qe_UInt uiGapMs;
    bool bDouble;
};

class EventHandlerDoubleClickTest : public EventHandlerPointerTest,
                                    public ::testing::WithParamInterface<DoubleClickCase>
{
};

// A second press and release on the same object within the double-click time adds DoDoubleClick
// before the ordinary click.
TEST_P(EventHandlerDoubleClickTest, SecondClickWithinTheDoubleClickTimeIsADoubleClick)
{
    m_pkA->Core().HandleAll(true);
    Down(20, 20);
    Up(20, 20);
    m_kClock.AdvanceMs(GetParam().uiGapMs);
    m_kLog.Clear();
    Down(20, 20);
    Up(20, 20);
    Lines akExpected{"A.DoButtonDown", "A.DoButtonUp"};
    if (GetParam().bDouble)
    {
        akExpected.push_back("A.DoDoubleClick");
    }
    akExpected.insert(akExpected.end(), {"A.DoClick", "A.DoDragEnd"});
    EXPECT_EQ(m_kLog.Events(), akExpected);
}

// A gap of 299 ms still gives a double click and 300 ms does not, so the limit is strictly below
// 300 ms.
INSTANTIATE_TEST_SUITE_P(Gaps, EventHandlerDoubleClickTest,
                         ::testing::Values(DoubleClickCase{0, true}, DoubleClickCase{200, true},
                                           DoubleClickCase{299, true}, DoubleClickCase{300, false},
                                           DoubleClickCase{1000, false}));

TEST_F(EventHandlerPointerTest, DoubleClickNeedsTheSameObject)
{
    m_pkA->Core().HandleAll(true);
    m_pkB->Core().HandleAll(true);
    // Two clicks with no time between them on different objects give two single clicks.
    Down(20, 20);
    Up(20, 20);
    Down(220, 20);
    Up(220, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoButtonUp", "A.DoClick", "A.DoDragEnd",
                                      "B.DoButtonDown", "B.DoButtonUp", "B.DoClick", "B.DoDragEnd"}));
}

TEST_F(EventHandlerPointerTest, DoubleClickTimeIsMeasuredAcrossAClockWrap)
{
    // The counter starts 100 ms before its 32-bit maximum; 200 ms later it reads 99, yet the gap
    // still counts as 200 ms, within the double-click time.
    m_kClock.SetMs(0xFFFFFFFFu - 100);
    m_pkA->Core().HandleAll(true);
    Down(20, 20);
    Up(20, 20);
    m_kClock.AdvanceMs(200); // the millisecond clock wraps
    m_kLog.Clear();
    Down(20, 20);
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(),
              (Lines{"A.DoButtonDown", "A.DoButtonUp", "A.DoDoubleClick", "A.DoClick", "A.DoDragEnd"}));
}

struct DragCase
{
    Qe_Int iDx;
    Qe_Int iDy;
    bool bClick;
};

class EventHandlerDragTest : public EventHandlerPointerTest, public ::testing::WithParamInterface<DragCase>
{
};

// A drag always reports DoDrag, but a move of 40 or more on either axis from the press position
// ends in no click.
TEST_P(EventHandlerDragTest, MovingAtLeastTheThresholdSuppressesTheClick)
{
    m_pkWide->Core().HandleAll(true);
    Down(100, 150);
    Move(100 + GetParam().iDx, 150 + GetParam().iDy);
    Up(100 + GetParam().iDx, 150 + GetParam().iDy);
    Lines akExpected{"W.DoButtonDown", "W.DoDrag", "W.DoButtonUp"};
    if (GetParam().bClick)
    {
        akExpected.push_back("W.DoClick");
    }
    akExpected.push_back("W.DoDragEnd");
    EXPECT_EQ(m_kLog.Events(), akExpected);
    // The drag stores the change since the last position and the new position: a row of 39,0 gives
    // 39, 0, 139, 150.
    EXPECT_EQ(m_pkWide->m_avLastDrag, (std::vector<Qe_Value>{static_cast<Qe_Value>(GetParam().iDx),
                                                             static_cast<Qe_Value>(GetParam().iDy),
                                                             static_cast<Qe_Value>(100 + GetParam().iDx),
                                                             static_cast<Qe_Value>(150 + GetParam().iDy)}));
}

// The threshold is per axis: 39,-39 still clicks although its diagonal is about 55.
INSTANTIATE_TEST_SUITE_P(Distances, EventHandlerDragTest,
                         ::testing::Values(DragCase{39, 0, true}, DragCase{40, 0, false},
                                           DragCase{-40, 0, false}, DragCase{0, 39, true},
                                           DragCase{0, -40, false}, DragCase{39, -39, true}));

TEST_F(EventHandlerPointerTest, DragDeltasFollowEachMove)
{
    m_pkWide->Core().HandleAll(true);
    Down(100, 150);
    Move(105, 151);
    // Each drag delta is relative to the previous position: 100,150 to 105,151 gives 5,1, then
    // 105,151 to 103,160 gives -2,9.
    EXPECT_EQ(m_pkWide->m_avLastDrag, (std::vector<Qe_Value>{5, 1, 105, 151}));
    Move(103, 160);
    EXPECT_EQ(m_pkWide->m_avLastDrag, (std::vector<Qe_Value>{-2, 9, 103, 160}));
    Up(103, 160);
    // No button held: moves are plain moves.
    m_kLog.Clear();
    // With no button held, the same kind of move is a plain DoMouseMove.
    Move(104, 160);
    EXPECT_EQ(m_kLog.Events(), (Lines{"W.DoMouseMove"}));
}

TEST_F(EventHandlerPointerTest, LongClickAfterHoldingWithoutInput)
{
    m_pkA->Core().HandleAll(true);
    Down(20, 20);
    // After the press the idle time counts down from 1000 ms; after 400 ms it reads 600.
    EXPECT_EQ(Handler().GetIdleTime(), 1000u);
    m_kClock.AdvanceMs(400);
    EXPECT_EQ(Handler().GetIdleTime(), 600u);
    m_kClock.AdvanceMs(599);
    Idle();
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown"}));
    EXPECT_EQ(Handler().GetIdleTime(), 1u);
    m_kClock.AdvanceMs(1);
    EXPECT_EQ(Handler().GetIdleTime(), 0u);
    // At zero the next idle pass fires DoLongClick once at the press position and starts a new
    // 1000 ms count; the second pass adds nothing.
    Idle();
    Idle();
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoLongClick"}));
    EXPECT_EQ(m_pkA->Core().LastPosition("DoLongClick"), (std::vector<Qe_Value>{20, 20}));
    EXPECT_EQ(Handler().GetIdleTime(), 1000u);

    // The release still clicks.
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(),
              (Lines{"A.DoButtonDown", "A.DoLongClick", "A.DoButtonUp", "A.DoClick", "A.DoDragEnd"}));
    EXPECT_EQ(Handler().GetIdleTime(), 1000u);
}

TEST_F(EventHandlerPointerTest, LongClickDependsOnThePointerPositionWhenTheTimeIsReached)
{
    m_pkWide->Core().HandleAll(true);

    // Away by the threshold when the time is reached: no long click, even after coming back.
    Down(100, 150);
    // A move of 40 is at the threshold, so when the time runs out there is no long click, and
    // coming back does not restore it.
    Move(140, 150);
    m_kClock.AdvanceMs(1000);
    Idle();
    Move(100, 150);
    m_kClock.AdvanceMs(1000);
    Idle();
    Up(100, 150);
    EXPECT_EQ(m_kLog.Events(),
              (Lines{"W.DoButtonDown", "W.DoDrag", "W.DoDrag", "W.DoButtonUp", "W.DoDragEnd"}));

    // Away and back before the time: the long click comes (the dragging flag is not consulted),
    // but the release does not click.
    m_kLog.Clear();
    m_kClock.AdvanceMs(1000);
    Down(100, 150);
    Move(140, 150);
    Move(100, 150);
    // Back at the press position when the time runs out, the long click fires; the earlier move
    // past the threshold still keeps the release from clicking.
    m_kClock.AdvanceMs(1000);
    Idle();
    Up(100, 150);
    EXPECT_EQ(m_kLog.Events(), (Lines{"W.DoButtonDown", "W.DoDrag", "W.DoDrag", "W.DoLongClick",
                                      "W.DoButtonUp", "W.DoDragEnd"}));
}

TEST_F(EventHandlerPointerTest, PressedLookFollowsThePointerAndReleaseOutsideDoesNotClick)
{
    m_pkA->Core().HandleAll(true);
    // Highlighting is off, so the damage after leaving A comes only from the pressed look ending.
    Handler().SetHighlightingDisabled(true);
    Down(20, 20);
    TakeDamage();
    // Leaving A clears the pressed object and redraws A; coming back presses A again.
    Move(150, 20);
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    EXPECT_EQ(TakeDamage(), (std::vector<std::vector<Qe_Value>>{{10, 10, 110, 60}}));
    Move(30, 20);
    EXPECT_EQ(Handler().GetPressedObject(), m_pkA);
    Move(150, 20);
    // The release over D goes to D as a button-up with no click, while the drag end still goes to
    // A.
    Up(150, 20);
    // The release over the dialog goes to the dialog.
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoMouseLeave", "D.DoMouseEnter", "A.DoDrag",
                                      "D.DoMouseLeave", "A.DoMouseEnter", "A.DoDrag", "A.DoMouseLeave",
                                      "D.DoMouseEnter", "A.DoDrag", "D.DoButtonUp", "A.DoDragEnd"}));
}

TEST_F(EventHandlerPointerTest, IgnoringThePressedRectKeepsThePressedLookAndClicksOutside)
{
    // In legacy mode A stays pressed after the pointer leaves it, takes the button-up and clicks.
    Handler().SetLegacyBehaviour(true);
    m_pkA->Core().HandleAll(true);
    Down(20, 20);
    Move(150, 20);
    EXPECT_EQ(Handler().GetPressedObject(), m_pkA);
    Up(150, 20);
    // The button-up goes to the pressed object; the click comes although the pointer left it.
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoMouseLeave", "D.DoMouseEnter", "A.DoDrag",
                                      "A.DoButtonUp", "A.DoClick", "A.DoDragEnd"}));
}

TEST_F(EventHandlerPointerTest, EnterAndLeaveBubbleUntilHandled)
{
    Move(20, 20);
    m_kLog.Clear();
    // D handles DoMouseLeave, so the leave stops at D while B's enter and move still go on to D.
    m_pkDialog->Core().Handle("DoMouseLeave");
    Move(220, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoMouseLeave", "D.DoMouseLeave", "B.DoMouseEnter", "D.DoMouseEnter",
                                      "B.DoMouseMove", "D.DoMouseMove"}));
    EXPECT_EQ(Handler().GetHighlightedObject(), m_pkB);
    EXPECT_EQ(Handler().GetFormerlyUnderMouseObject(), m_pkB);
}

TEST_F(EventHandlerPointerTest, HighlightingFollowsThePointerUnlessDisabled)
{
    Move(20, 20);
    EXPECT_EQ(Handler().GetHighlightedObject(), m_pkA);
    EXPECT_EQ(TakeDamage(), (std::vector<std::vector<Qe_Value>>{{10, 10, 110, 60}}));
    // B is greyed out, so moving over it highlights nothing.
    m_pkB->SetGrayedOut(true);
    TakeDamage();
    Move(220, 20);
    EXPECT_EQ(Handler().GetHighlightedObject(), nullptr);
    // With highlighting disabled even A stays unhighlighted.
    Handler().SetHighlightingDisabled(true);
    Move(20, 20);
    EXPECT_EQ(Handler().GetHighlightedObject(), nullptr);
}

struct WheelCase
{
    Qe_Value vDelta;
    Qe_UInt uiModifiers;
    const char* pcOperation;
};

class EventHandlerWheelTest : public EventHandlerPointerTest, public ::testing::WithParamInterface<WheelCase>
{
};

TEST_P(EventHandlerWheelTest, WheelScrollsByDeltaAndModifiers)
{
    m_pkA->Core().HandleAll(true);
    Mouse(ET_MOUSEWHEEL, 20, 30, GetParam().uiModifiers, GetParam().vDelta);
    EXPECT_EQ(m_kLog.Events(), (Lines{std::string("A.") + GetParam().pcOperation}));
    EXPECT_EQ(m_pkA->Core().LastPosition(GetParam().pcOperation), (std::vector<Qe_Value>{20, 30}));
}

// Shift alone turns the wheel sideways: a positive delta scrolls left, zero or negative scrolls
// right. Adding control, or no modifier, keeps it vertical, up for positive and down for negative.
INSTANTIATE_TEST_SUITE_P(Wheel, EventHandlerWheelTest,
                         ::testing::Values(WheelCase{1, GKM_SHIFT, "DoScrollLeft"},
                                           WheelCase{1, GKM_SHIFT | GKM_CONTROL, "DoScrollUp"},
                                           WheelCase{1, GKM_NONE, "DoScrollUp"},
                                           WheelCase{0, GKM_SHIFT, "DoScrollRight"},
                                           WheelCase{-1, GKM_SHIFT, "DoScrollRight"},
                                           WheelCase{-1, GKM_NONE, "DoScrollDown"}));

TEST_F(EventHandlerPointerTest, WheelOverNothingIsLogged)
{
    CTraceRecorder kTrace;
    // The wheel at 900,900 hits no object, so nothing is delivered and one debug line is written.
    Mouse(ET_MOUSEWHEEL, 900, 900, 0, 1);
    EXPECT_TRUE(m_kLog.Events().empty());
    EXPECT_EQ(kTrace.Lines(), (Lines{"DEBUG: CGUIEventHandler::HandleMouseWheel: ObjectUnderMousePointer is "
                                     "NULL (ET_MOUSEWHEEL).\n"}));
}

TEST_F(EventHandlerPointerTest, RightButtonPressesAndClicksLikeTheLeftOne)
{
    m_pkA->Core().HandleAll(true);
    // A right press does not count as holding the left button, so the left press that follows is
    // accepted rather than warned about.
    Mouse(ET_RBUTTONDOWN, 20, 20);
    // The left button is not held: a left press now is not a repeated one.
    Down(20, 20);
    Up(20, 20);
    // The left release already ended the press, so the right release gives only a button-up.
    Mouse(ET_RBUTTONUP, 20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoButtonDown", "A.DoButtonUp", "A.DoClick",
                                      "A.DoDragEnd", "A.DoButtonUp"}));
    m_kClock.AdvanceMs(1000);
    m_kLog.Clear();
    // On its own, a right press and release clicks like the left button.
    Mouse(ET_RBUTTONDOWN, 20, 20);
    Mouse(ET_RBUTTONUP, 20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoButtonUp", "A.DoClick", "A.DoDragEnd"}));
}

TEST_F(EventHandlerPointerTest, RepeatedLeftPressIsWarnedAndDropped)
{
    m_pkA->Core().HandleAll(true);
    CTraceRecorder kTrace;
    Down(20, 20);
    // A second left press without a release is discarded with a warning; A stays pressed and B
    // receives nothing.
    Down(220, 20);
    EXPECT_EQ(
        kTrace.Lines(),
        (Lines{"WARNING: CGUIEventHandler: Detected consecutive ET_LBUTTONDOWN events. Discarding. \n"}));
    EXPECT_EQ(Handler().GetPressedObject(), m_pkA);
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoButtonUp", "A.DoClick", "A.DoDragEnd"}));
}

TEST_F(EventHandlerPointerTest, ReleaseOverNothingIsLogged)
{
    m_pkA->Core().HandleAll(true);
    CTraceRecorder kTrace;
    Down(20, 20);
    // The release at 900,900 hits no object, so there is no button-up and no click, but the drag
    // of A still ends and A is released.
    Up(900, 900);
    EXPECT_EQ(
        kTrace.Count("CGUIEventHandler::HandleLButtonUp: ObjectUnderMousePointer is NULL (ET_LBUTTONUP).\n"),
        1u);
    // No button-up reaches anything and there is no click; the drag still ends.
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoDragEnd"}));
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
}

TEST_F(EventHandlerPointerTest, UserEventsGoToTheFocusFirst)
{
    ASSERT_EQ(Handler().GetFocussedObject(), m_pkA);
    Down(220, 20); // the focus moves to B
    Up(220, 20);
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkB);
    m_kLog.Clear();

    // Taken by the focussed object, the event goes nowhere else.
    m_pkB->Core().Handle("DoUserEvent");
    Down(20, 20);
    EXPECT_EQ(m_kLog.UserEvents(), (Lines{"B.DoUserEvent"}));
    EXPECT_TRUE(m_kLog.Events().empty());
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);

    // Not taken, it bubbles up the focus chain and is then dispatched.
    m_pkB->Core().Unhandle("DoUserEvent");
    m_kLog.Clear();
    // Not handled, it goes on through D and is then delivered normally, and afterwards no event is
    // current.
    Down(20, 20);
    EXPECT_EQ(m_kLog.UserEvents(), (Lines{"B.DoUserEvent", "D.DoUserEvent"}));
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "D.DoButtonDown"}));
    EXPECT_EQ(Handler().GetCurrentEvent(), nullptr);
}

TEST_F(EventHandlerPointerTest, TheEventBeingHandledIsCurrent)
{
    const CGUIEvent* pkSeen = nullptr;
    // During delivery GetCurrentEvent returns the event passed to HandleEvent; afterwards it
    // returns null.
    m_pkA->Core().OnOperation("DoButtonDown", [&] { pkSeen = Handler().GetCurrentEvent(); });
    CGUIMouseEvent kDown(ET_LBUTTONDOWN, 20, 20, true, false, 0, 0);
    Handler().HandleEvent(&kDown);
    EXPECT_EQ(pkSeen, &kDown);
    EXPECT_EQ(Handler().GetCurrentEvent(), nullptr);
}

TEST_F(EventHandlerPointerTest, EventHandledFromInsideAnotherLeavesTheOuterOneCurrent)
{
    // The focussed A handles a key event of its own while a wheel event is offered to it.
    bool bNested = false;
    m_pkA->Core().OnOperation("DoUserEvent",
                              [&]
                              {
                                  // The flag keeps the nested key event's own user-event pass from
                                  // starting another key event.
                                  if (!bNested)
                                  {
                                      bNested = true;
                                      Key(ET_KEYDOWN, GK_TAB);
                                  }
                              });
    const CGUIEvent* pkSeen = nullptr;
    m_pkB->Core().Handle("DoScrollUp");
    m_pkB->Core().OnOperation("DoScrollUp", [&] { pkSeen = Handler().GetCurrentEvent(); });
    CGUIMouseEvent kWheel(ET_MOUSEWHEEL, 220, 20, false, false, 0, 1);
    Handler().HandleEvent(&kWheel);
    // The nested key event finished inside the wheel's user-event pass, yet B's scroll still sees
    // the wheel as current.
    EXPECT_EQ(pkSeen, &kWheel);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoKeyDown", "D.DoKeyDown", "B.DoScrollUp"}));
    EXPECT_EQ(Handler().GetCurrentEvent(), nullptr);
}

TEST_F(EventHandlerPointerTest, DisabledHandlingDropsEverythingButTheFocusCheck)
{
    m_pkA->Core().HandleAll(true);
    Down(20, 20);
    // While handling is disabled, neither the long-click time nor the release reaches A and A
    // stays pressed; turning handling back on clears the pressed object.
    Handler().SetDisableEventHandling(true);
    m_kClock.AdvanceMs(2000);
    Idle();
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown"}));
    EXPECT_EQ(Handler().GetPressedObject(), m_pkA);
    Handler().SetDisableEventHandling(false);
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    EXPECT_FALSE(Handler().GetDisableEventHandling());
}

TEST_F(EventHandlerPointerTest, ReleaseWhileHandlingIsDisabledStillEndsThePress)
{
    // A finger lifted during a screen transition: the release reaches nothing, but the next tap
    // after the transition is a new press, not a repeated one, and it clicks.
    struct Case
    {
        // Name shown by SCOPED_TRACE, press and release types, and whether to drag before the
        // release.
        const char* m_pcName;
        EventType_t m_eDown;
        EventType_t m_eUp;
        bool m_bDragFirst;
    };
    const std::vector<Case> akCases = {
        {"left tap", ET_LBUTTONDOWN, ET_LBUTTONUP, false},
        {"left drag", ET_LBUTTONDOWN, ET_LBUTTONUP, true},
        {"right tap", ET_RBUTTONDOWN, ET_RBUTTONUP, false},
    };
    m_pkB->Core().HandleAll(true);
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        // A fresh recorder per case lets each case count its own warnings.
        CTraceRecorder kTrace;
        // The press at 20,120 lands on W, which lies below A and B.
        Mouse(rkCase.m_eDown, 20, 120);
        if (rkCase.m_bDragFirst)
        {
            Move(80, 120);
        }
        Handler().SetDisableEventHandling(true);
        Mouse(rkCase.m_eUp, 80, 120);
        Handler().SetDisableEventHandling(false);
        m_kLog.Clear();
        // No long click for a press that has ended.
        m_kClock.AdvanceMs(5000);
        Idle();
        EXPECT_TRUE(m_kLog.Events().empty());

        // The next tap on B is a new press: there is no repeated-press warning and it clicks.
        Down(220, 20);
        Up(220, 20);
        EXPECT_EQ(kTrace.Count("CGUIEventHandler: Detected consecutive ET_LBUTTONDOWN events. Discarding. \n"),
                  0u);
        EXPECT_EQ(m_kLog.Events(), (Lines{"B.DoButtonDown", "B.DoButtonUp", "B.DoClick", "B.DoDragEnd"}));
    }
}

TEST_F(EventHandlerPointerTest, ExecuteClickHandlerClicksAtTheCentreAndRestoresThePressedObject)
{
    m_pkB->Core().HandleAll(true);
    Down(20, 20);
    m_kLog.Clear();
    // B is clicked at its centre, 200 + 100 / 2 and 10 + 50 / 2 giving 250,35; A stays pressed
    // afterwards.
    EXPECT_TRUE(Handler().ExecuteClickHandler(m_pkB));
    EXPECT_EQ(m_kLog.Events(), (Lines{"B.DoClick"}));
    EXPECT_EQ(m_pkB->Core().LastPosition("DoClick"), (std::vector<Qe_Value>{250, 35}));
    EXPECT_EQ(Handler().GetPressedObject(), m_pkA);

    m_pkB->SetDisabled(true);
    // A disabled object or a null pointer returns false and delivers nothing.
    EXPECT_FALSE(Handler().ExecuteClickHandler(m_pkB));
    EXPECT_FALSE(Handler().ExecuteClickHandler(nullptr));
    m_pkB->SetDisabled(false);
    m_pkB->Core().HandleAll(false);
    m_kLog.Clear();
    // An unhandled click returns false but still goes on from B to D.
    EXPECT_FALSE(Handler().ExecuteClickHandler(m_pkB));
    EXPECT_EQ(m_kLog.Events(), (Lines{"B.DoClick", "D.DoClick"}));
}

TEST_F(EventHandlerPointerTest, NotClickableObjectsAreSkippedButTheWalkGoesOn)
{
    // A disabled A is hit but cannot be clicked, so nothing is pressed and the press goes on to D.
    m_pkA->SetDisabled(true);
    Down(20, 20);
    Up(20, 20);
    // A is hit but not clickable: nothing is pressed, the press bubbles past it.
    EXPECT_EQ(m_kLog.Events(), (Lines{"D.DoButtonDown", "D.DoButtonUp", "D.DoDragEnd"}));
}

// Modal dialogs

class EventHandlerModalTest : public EventHandlerPointerTest
{
protected:
    EventHandlerModalTest()
    {
        m_pkModal = new CProbeComposite("M", m_kLog, m_pkRoot, 400, 200, 300, 200,
                                        static_cast<ObjectHandle_t>(ID_OTHER));
        m_pkInside = new CProbeObject("I", m_kLog, m_pkModal, 10, 10, 100, 50, NO_HANDLE);
        m_kGfx.RedrawGUI();
        m_pkA->Core().HandleAll(true);
        m_pkInside->Core().HandleAll(true);
    }

    CProbeComposite* m_pkModal;
    CProbeObject* m_pkInside;
};

TEST_F(EventHandlerModalTest, OnlyTheModalDialogIsReachable)
{
    Handler().SetModalDialog(m_pkModal);
    EXPECT_EQ(Handler().GetCurrentModalDialog(), m_pkModal);
    EXPECT_TRUE(Handler().IsObjModalDialog(m_pkModal));
    // The focus moved into the dialog (its only focussable object).
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkInside);
    m_kLog.Clear();

    // A press outside M presses nothing and logs nothing; 420,220 falls on I.
    Down(20, 20);
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    Up(20, 20);
    Down(420, 220);
    Up(420, 220);
    EXPECT_EQ(m_kLog.Events(), (Lines{"I.DoButtonDown", "I.DoButtonUp", "I.DoClick", "I.DoDragEnd"}));
    EXPECT_FALSE(Handler().IsWithinModalDialogIfAny(m_pkA));
    EXPECT_TRUE(Handler().IsWithinModalDialogIfAny(m_pkInside));
    EXPECT_FALSE(Handler().IsWithinModalDialogIfAny(nullptr));

    // Releasing M makes A reachable again.
    Handler().ReleaseModalDialog(m_pkModal);
    EXPECT_EQ(Handler().GetCurrentModalDialog(), nullptr);
    m_kLog.Clear();
    Down(20, 20);
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoButtonUp", "A.DoClick", "A.DoDragEnd"}));
}

TEST_F(EventHandlerModalTest, ExceptionCompositesStayReachable)
{
    Handler().SetModalDialog(m_pkModal);
    // Adding the exception twice and removing it once leaves D outside again, so duplicates do not
    // stack.
    Handler().AddModalDialogException(m_pkDialog);
    Handler().AddModalDialogException(m_pkDialog);
    m_kLog.Clear();
    Down(20, 20);
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoButtonUp", "A.DoClick", "A.DoDragEnd"}));
    Handler().RemoveModalDialogException(m_pkDialog);
    EXPECT_FALSE(Handler().IsWithinModalDialogIfAny(m_pkA));
}

TEST_F(EventHandlerModalTest, ShowingADialogEndsAPressOutsideIt)
{
    CTraceRecorder kTrace;
    Down(20, 20);
    // Showing a modal dialog while A, which lies outside it, is pressed releases A with one trace
    // line; the later release gives no click but still ends the drag.
    Handler().SetModalDialog(m_pkModal);
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    EXPECT_EQ(kTrace.Count("CGUIEventHandler::SetModalDialog: Forced de-pressing of old object.\n"), 1u);
    Up(20, 20);
    // No click; the drag of the press still ends.
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoDragEnd"}));
}

TEST_F(EventHandlerModalTest, DialogWithoutFocussableObjectsDropsTheFocus)
{
    m_pkInside->SetFocussable(false);
    ASSERT_EQ(Handler().GetFocussedObject(), m_pkA);
    // If nothing in the dialog can take the focus, the focus is dropped rather than left on A.
    Handler().SetModalDialog(m_pkModal);
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
}

TEST_F(EventHandlerModalTest, ReleasingTheTopDialogMakesTheOneBelowCurrent)
{
    CProbeComposite* pkSecond = new CProbeComposite("M2", m_kLog, m_pkRoot, 0, 300, 100, 100, NO_HANDLE);
    CProbeObject* pkSecondInside = new CProbeObject("J", m_kLog, pkSecond, 0, 0, 50, 50, NO_HANDLE);
    m_kGfx.RedrawGUI();
    Handler().SetModalDialog(m_pkModal);
    // Dialogs stack: releasing the top one makes M current again and gives the focus back to I.
    Handler().SetModalDialog(pkSecond);
    EXPECT_EQ(Handler().GetFocussedObject(), pkSecondInside);
    Handler().ReleaseModalDialog(pkSecond);
    EXPECT_EQ(Handler().GetCurrentModalDialog(), m_pkModal);
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkInside);

    CTraceRecorder kTrace;
    // Releasing a dialog that is no longer modal, or passing null to SetModalDialog, only writes a
    // trace line; M stays current.
    Handler().ReleaseModalDialog(pkSecond);
    Handler().SetModalDialog(nullptr);
    EXPECT_EQ(kTrace.Count("CGUIEventHandler::ReleaseModalDialog: Trying to release a non-modal dialog."),
              1u);
    EXPECT_EQ(kTrace.Count("CGUIEventHandler::SetModalDialog: If you want to release the modal dialog"), 1u);
    EXPECT_EQ(Handler().GetCurrentModalDialog(), m_pkModal);

    // A destroyed modal dialog is released.
    delete m_pkModal;
    EXPECT_EQ(Handler().GetCurrentModalDialog(), nullptr);
}

// Objects destroyed during delivery

TEST_F(EventHandlerPointerTest, BehaviourDeletingItsDialogStopsTheWalkAndClearsEveryRole)
{
    // The behaviour deletes D from inside A's click. The walk stops, so A gets no click and there
    // is no drag end, and every role the handler tracks is cleared.
    CProbeBehaviour* pkBehaviour = new CProbeBehaviour("A", m_kLog, m_pkA);
    pkBehaviour->Core().OnOperation("DoClick",
                                    [this]
                                    {
                                        delete m_pkDialog;
                                        m_pkDialog = nullptr;
                                    });
    Move(20, 20);
    Down(20, 20);
    m_kLog.Clear();
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A/b.DoButtonUp", "A.DoButtonUp", "D.DoButtonUp", "A/b.DoClick"}));
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    EXPECT_EQ(Handler().GetDraggedObject(), nullptr);
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
    EXPECT_EQ(Handler().GetHighlightedObject(), nullptr);
    EXPECT_EQ(Handler().GetObjectUnderMousePointer(), nullptr);
    EXPECT_EQ(Handler().GetFormerlyUnderMouseObject(), nullptr);
    EXPECT_EQ(Handler().GetFormerlyFocussedObject(), nullptr);

    // The handler goes on working with what is left.
    CProbeObject* pkNew = new CProbeObject("N", m_kLog, m_pkRoot, 10, 10, 100, 50, NO_HANDLE);
    m_kGfx.RedrawGUI();
    m_kLog.Clear();
    Down(20, 20);
    Move(30, 20);
    Up(20, 20);
    EXPECT_EQ(Handler().GetFocussedObject(), pkNew);
    EXPECT_EQ(m_kLog.Events(),
              (Lines{"N.DoButtonDown", "N.DoDrag", "N.DoButtonUp", "N.DoClick", "N.DoDragEnd"}));
}

TEST_F(EventHandlerPointerTest, ObjectDeletedByItsOwnHandlerGetsNoFurtherCall)
{
    new CProbeBehaviour("B", m_kLog, m_pkB);
    // B deletes itself in its own button-down, so D is not offered the press and nothing stays
    // pressed or dragged.
    m_pkB->Core().OnOperation("DoButtonDown",
                              [this]
                              {
                                  delete m_pkB;
                                  m_pkB = nullptr;
                              });
    Down(220, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"B/b.DoButtonDown", "B.DoButtonDown"}));
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    EXPECT_EQ(Handler().GetDraggedObject(), nullptr);
    Move(230, 20);
    // With the button still held, the move only enters D, and the release goes to D as a button-up
    // with no drag.
    Up(230, 20);
    // The pointer is over the dialog now; with the button held, a move is no plain move, and nothing
    // is dragged any more.
    EXPECT_EQ(m_kLog.Events(),
              (Lines{"B/b.DoButtonDown", "B.DoButtonDown", "D.DoMouseEnter", "D.DoButtonUp"}));
}

TEST_F(EventHandlerPointerTest, DoubleClickThatDeletesTheObjectSkipsTheClick)
{
    m_pkA->Core().HandleAll(true);
    Down(20, 20);
    Up(20, 20);
    // A's double-click handler deletes A, so the click and drag end that would follow are skipped.
    m_pkA->Core().OnOperation("DoDoubleClick",
                              [this]
                              {
                                  delete m_pkA;
                                  m_pkA = nullptr;
                              });
    m_kLog.Clear();
    Down(20, 20);
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoButtonDown", "A.DoButtonUp", "A.DoDoubleClick"}));
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
}

TEST_F(EventHandlerPointerTest, NestedDeliveryThatDeletesTheOuterTargetEndsTheOuterWalk)
{
    // A's behaviour clicks B from inside A's click; B's click deletes A.
    CProbeBehaviour* pkBehaviour = new CProbeBehaviour("A", m_kLog, m_pkA);
    // A's behaviour clicks B from inside A's click, and B deletes A. The nested click finishes,
    // but the outer walk stops with no A.DoClick and no drag end.
    pkBehaviour->Core().OnOperation("DoClick", [this] { Handler().ExecuteClickHandler(m_pkB); });
    m_pkB->Core().Handle("DoClick");
    m_pkB->Core().OnOperation("DoClick",
                              [this]
                              {
                                  delete m_pkA;
                                  m_pkA = nullptr;
                              });
    Down(20, 20);
    m_kLog.Clear();
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(),
              (Lines{"A/b.DoButtonUp", "A.DoButtonUp", "D.DoButtonUp", "A/b.DoClick", "B.DoClick"}));
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
}

TEST_F(EventHandlerPointerTest, NestedDeliveryLeavesTheOuterWalkOnItsOwnChain)
{
    CProbeBehaviour* pkBehaviour = new CProbeBehaviour("A", m_kLog, m_pkA);
    // The nested click on B stops at B, and the outer walk goes on along A's own chain: A handles
    // its click, then the drag end goes from A's behaviour to A and D.
    pkBehaviour->Core().OnOperation("DoClick", [this] { Handler().ExecuteClickHandler(m_pkB); });
    m_pkB->Core().Handle("DoClick");
    m_pkA->Core().Handle("DoClick");
    Down(20, 20);
    m_kLog.Clear();
    Up(20, 20);
    EXPECT_EQ(m_kLog.Events(),
              (Lines{"A/b.DoButtonUp", "A.DoButtonUp", "D.DoButtonUp", "A/b.DoClick", "B.DoClick",
                     "A.DoClick", "A/b.DoDragEnd", "A.DoDragEnd", "D.DoDragEnd"}));
}
} // namespace
} // namespace eventtest
