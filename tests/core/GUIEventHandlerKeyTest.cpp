// Key events, four-way focus and the focus loss and gain walks of the event handler.
#include "tests/core/EventHandlerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace eventtest
{
namespace
{
using Lines = std::vector<std::string>;

// Every key and focus test starts with A holding the focus and with an empty event log and damage
// list.
class EventHandlerKeyTest : public EventHandlerFixture
{
protected:
    EventHandlerKeyTest()
    {
        // The first pass focusses the first focussable object, A.
        Idle();
        // Clearing after the idle pass drops the focus walk it logged, so each test's expected
        // lines begin with its own events.
        m_kLog.Clear();
        // Reading the damage once discards the rectangles from the first pass, so later TakeDamage
        // calls return only what the test caused.
        TakeDamage();
    }

    // Sends a key event through HandleModalEvents instead of the plain Key helper, passing ID_A,
    // ID_B and NO_HANDLE as the three handles, and returns the handle the handler reports; the
    // escape test below shows which one comes back for each key.
    ObjectHandle_t ModalKey(EventType_t eType, GUIKeyIdentifier_t eKey)
    {
        // Key content and modifiers stay zero; only the event type and the key identifier vary.
        CGUIKeyboardEvent kEvent(eType, 0, eKey, 0);
        return Handler().HandleModalEvents(&kEvent, static_cast<ObjectHandle_t>(ID_A),
                                           static_cast<ObjectHandle_t>(ID_B), NO_HANDLE);
    }
};

// One row of the press test: the key to send, and whether its key-down should click A as well as
// press it.
struct PressKeyCase
{
    GUIKeyIdentifier_t eKey;
    bool bClicks;
};

class EventHandlerPressKeyTest : public EventHandlerKeyTest,
                                 public ::testing::WithParamInterface<PressKeyCase>
{
};

// A key-down on the focussed A makes A the pressed object, clears the mouse-used flag and offers
// DoKeyDown to A, then D. GK_ACTION and GK_SPACE also click A; GK_ESCAPE only presses it. The
// matching key-up releases A.
TEST_P(EventHandlerPressKeyTest, KeyDownPressesTheFocusAndKeyUpReleasesIt)
{
    ASSERT_EQ(Handler().GetFocussedObject(), m_pkA);
    // A handles its click, so the click stops at A while the unhandled key-down still goes on to
    // D.
    m_pkA->Core().Handle("DoClick");
    Key(ET_KEYDOWN, GetParam().eKey);
    EXPECT_EQ(Handler().GetPressedObject(), m_pkA);
    EXPECT_FALSE(Handler().MouseWasUsed());
    // The pressed look redraws A's area: A at 10,10 with size 100 x 50 gives the rectangle 10,10
    // to 110,60.
    EXPECT_EQ(TakeDamage(), (std::vector<std::vector<Qe_Value>>{{10, 10, 110, 60}}));
    Lines akExpected{"A.DoKeyDown", "D.DoKeyDown"};
    if (GetParam().bClicks)
    {
        akExpected.push_back("A.DoClick");
        // A click without a pointer.
        EXPECT_EQ(m_pkA->Core().LastPosition("DoClick"), (std::vector<Qe_Value>{-1, -1}));
    }
    EXPECT_EQ(m_kLog.Events(), akExpected);

    m_kLog.Clear();
    // The release reports ID_A because A was the pressed object, whichever key pressed it.
    EXPECT_EQ(ModalKey(ET_KEYUP, GetParam().eKey), static_cast<ObjectHandle_t>(ID_A));
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    EXPECT_EQ(TakeDamage(), (std::vector<std::vector<Qe_Value>>{{10, 10, 110, 60}}));
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoKeyUp", "D.DoKeyUp"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, EventHandlerPressKeyTest,
                         ::testing::Values(PressKeyCase{GK_ACTION, true}, PressKeyCase{GK_SPACE, true},
                                           PressKeyCase{GK_ESCAPE, false}));

// Escape key-down reports ID_B. Its key-up reports ID_A, the pressed A. The action key-down also
// reports ID_A, and once nothing is pressed a further key reports NO_HANDLE.
TEST_F(EventHandlerKeyTest, EscapeReportsTheCancelObjectToModalCallers)
{
    EXPECT_EQ(ModalKey(ET_KEYDOWN, GK_ESCAPE), static_cast<ObjectHandle_t>(ID_B));
    EXPECT_EQ(ModalKey(ET_KEYUP, GK_ESCAPE), static_cast<ObjectHandle_t>(ID_A));
    EXPECT_EQ(ModalKey(ET_KEYDOWN, GK_ACTION), static_cast<ObjectHandle_t>(ID_A));
    // Another key ends the pressed look the action key left and reports it.
    EXPECT_EQ(ModalKey(ET_KEYDOWN, GK_TAB), static_cast<ObjectHandle_t>(ID_A));
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    // The previous key ended the press, so the same key now has nothing to report.
    EXPECT_EQ(ModalKey(ET_KEYDOWN, GK_TAB), NO_HANDLE);
}

TEST_F(EventHandlerKeyTest, KeyHandledByABehaviourGoesNoFurther)
{
    // The behaviour handles DoKeyDown, so neither A nor D sees the key-down, and the press the
    // action key would start never happens.
    CProbeBehaviour* pkBehaviour = new CProbeBehaviour("A", m_kLog, m_pkA);
    pkBehaviour->Core().Handle("DoKeyDown");
    Key(ET_KEYDOWN, GK_ACTION);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A/b.DoKeyDown"}));
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
}

// Key operations store the key identifier and modifiers as their position values; a char event
// stores the character first, then the identifier and modifiers.
TEST_F(EventHandlerKeyTest, KeyOperationsCarryKeyAndModifiers)
{
    // HandleAll stops every operation at A, so nothing goes on to D and the log holds exactly A's
    // three lines.
    m_pkA->Core().HandleAll(true);
    Key(ET_KEYDOWN, GK_Q, GKM_ALT);
    EXPECT_EQ(m_pkA->Core().LastPosition("DoKeyDown"), (std::vector<Qe_Value>{GK_Q, GKM_ALT}));
    Key(ET_KEYUP, GK_Q, GKM_ALT);
    EXPECT_EQ(m_pkA->Core().LastPosition("DoKeyUp"), (std::vector<Qe_Value>{GK_Q, GKM_ALT}));
    Key(ET_CHAR, GK_Q, GKM_SHIFT, 'Q');
    EXPECT_EQ(m_pkA->m_avLastChar, (std::vector<Qe_Value>{'Q', GK_Q, GKM_SHIFT}));
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoKeyDown", "A.DoKeyUp", "A.DoChar"}));
}

struct ValueKeyCase
{
    GUIKeyIdentifier_t eKey;
    const char* pcOperation;
};

class EventHandlerValueKeyTest : public EventHandlerKeyTest,
                                 public ::testing::WithParamInterface<ValueKeyCase>
{
};

// Page up and page down go on as key-downs to D, then become Increase or Decrease on A, which goes
// on to D while A does not handle it; once A handles the operation it stops at A.
TEST_P(EventHandlerValueKeyTest, PageKeysChangeTheFocussedValue)
{
    Key(ET_KEYDOWN, GetParam().eKey);
    const std::string kOperation = GetParam().pcOperation;
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoKeyDown", "D.DoKeyDown", "A." + kOperation, "D." + kOperation}));
    m_kLog.Clear();
    // Only the value operation is handled; the key-down still goes on to D.
    m_pkA->Core().Handle(kOperation);
    Key(ET_KEYDOWN, GetParam().eKey);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoKeyDown", "D.DoKeyDown", "A." + kOperation}));
}

INSTANTIATE_TEST_SUITE_P(Keys, EventHandlerValueKeyTest,
                         ::testing::Values(ValueKeyCase{GK_PAGEUP, "Increase"},
                                           ValueKeyCase{GK_PAGEDOWN, "Decrease"}));

TEST_F(EventHandlerKeyTest, OtherKeysHaveNoBuiltInMeaning)
{
    // Tab and F1 are delivered as plain key-downs; neither moves the focus nor presses anything.
    Key(ET_KEYDOWN, GK_TAB);
    Key(ET_KEYDOWN, GK_F1);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoKeyDown", "D.DoKeyDown", "A.DoKeyDown", "D.DoKeyDown"}));
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkA);
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
}

struct FourWayCase
{
    int iStart; // 0 A, 1 B, 2 W
    GUIKeyIdentifier_t eKey;
    // Index of the object expected to hold the focus after the key, using the same 0 A, 1 B, 2 W
    // mapping as iStart.
    int iExpected;
};

class EventHandlerFourWayTest : public EventHandlerKeyTest, public ::testing::WithParamInterface<FourWayCase>
{
protected:
    // Maps a case index to its object; the array order fixes the mapping 0 A, 1 B, 2 W.
    CGUIObject* Object(int iIndex)
    {
        CGUIObject* apkObjects[] = {m_pkA, m_pkB, m_pkWide};
        return apkObjects[iIndex];
    }
};

// A (10, 10) 100 x 50 and B (200, 10) 100 x 50 side by side, W (10, 100) 500 x 100 below them.
TEST_P(EventHandlerFourWayTest, CursorKeysMoveTheFocus)
{
    // The focus is set by hand, so each row starts from its own object rather than from the
    // fixture's A.
    Handler().SetFocussedObject(Object(GetParam().iStart));
    Key(ET_KEYDOWN, GetParam().eKey);
    EXPECT_EQ(Handler().GetFocussedObject(), Object(GetParam().iExpected));
}

// From B, down reaches W below; from W, up reaches B and left reaches A. There is nothing above A
// or to the right of B, so those keys leave the focus where it is.
INSTANTIATE_TEST_SUITE_P(Directions, EventHandlerFourWayTest,
                         ::testing::Values(FourWayCase{0, GK_RIGHT, 1}, FourWayCase{1, GK_LEFT, 0},
                                           FourWayCase{1, GK_DOWN, 2}, FourWayCase{2, GK_UP, 1},
                                           FourWayCase{2, GK_LEFT, 0}, FourWayCase{0, GK_UP, 0},
                                           FourWayCase{1, GK_RIGHT, 1}));

// A pointer press on B survives key events. The keys clear the mouse-used flag; only the pointer
// release sets it again.
TEST_F(EventHandlerKeyTest, KeyWhileThePointerButtonIsHeldKeepsThePointerPress)
{
    Down(220, 20);
    ASSERT_EQ(Handler().GetPressedObject(), m_pkB);
    Key(ET_KEYDOWN, GK_TAB);
    Key(ET_KEYUP, GK_ACTION);
    EXPECT_EQ(Handler().GetPressedObject(), m_pkB);
    EXPECT_FALSE(Handler().MouseWasUsed());
    Up(220, 20);
    EXPECT_TRUE(Handler().MouseWasUsed());
}

// With every object unfocussable, FocusLost leaves no focus at all, and each key type is then
// dropped with one debug trace line naming its handler and event type.
TEST_F(EventHandlerKeyTest, KeysWithoutAFocusAreLoggedAndIgnored)
{
    m_pkA->SetFocussable(false);
    m_pkB->SetFocussable(false);
    m_pkWide->SetFocussable(false);
    Handler().FocusLost();
    m_kLog.Clear();
    CTraceRecorder kTrace;
    Key(ET_KEYDOWN, GK_ACTION);
    Key(ET_KEYUP, GK_ACTION);
    Key(ET_CHAR, GK_A, 0, 'a');
    // The whole line list is checked, not just the event view, so no line of any kind may be
    // logged.
    EXPECT_TRUE(m_kLog.m_akLines.empty());
    EXPECT_EQ(kTrace.Lines(),
              (Lines{"DEBUG: CGUIEventHandler::HandleKeyDown: Focussed object is NULL (ET_KEYDOWN).\n",
                     "DEBUG: CGUIEventHandler::HandleKeyUp: Focussed object is NULL (ET_KEYUP).\n",
                     "DEBUG: CGUIEventHandler::HandleChar: Focussed object is NULL (ET_CHAR).\n"}));
}

TEST_F(EventHandlerKeyTest, KeyEventsAreNotRestrictedByModalDialogs)
{
    // M sits on the root at 400,200 with size 100 x 100 and has no children, so nothing inside it
    // can take the focus.
    CProbeComposite* pkModal = new CProbeComposite("M", m_kLog, m_pkRoot, 400, 200, 100, 100, NO_HANDLE);
    m_kGfx.RedrawGUI();
    // Nothing inside the dialog can take the focus, so it is dropped; give it back by hand.
    Handler().SetModalDialog(pkModal);
    Handler().SetFocussedObject(m_pkA);
    m_kLog.Clear();
    m_pkA->Core().Handle("DoClick");
    // A lies outside the modal dialog but still receives the key-down and becomes pressed; the
    // expected log holds no DoClick here.
    Key(ET_KEYDOWN, GK_ACTION);
    EXPECT_EQ(m_kLog.Events(), (Lines{"A.DoKeyDown", "D.DoKeyDown"}));
    EXPECT_EQ(Handler().GetPressedObject(), m_pkA);
}

// Focus walks

class EventHandlerFocusTest : public EventHandlerKeyTest
{
protected:
    // Adds a panel P inside D that cannot take the focus and an object X inside P, each with a
    // behaviour, so focus walks over a three-level chain can be checked.
    EventHandlerFocusTest()
    {
        // D holds a panel P (not focussable) with X inside; both with behaviours.
        m_pkPanel = new CProbeComposite("P", m_kLog, m_pkDialog, 0, 300, 200, 100, NO_HANDLE);
        m_pkInner = new CProbeObject("X", m_kLog, m_pkPanel, 10, 10, 50, 50, NO_HANDLE);
        new CProbeBehaviour("P", m_kLog, m_pkPanel);
        new CProbeBehaviour("X", m_kLog, m_pkInner);
        // The redraw and the clearing that follow keep setup effects out of the tests'
        // expectations.
        m_kGfx.RedrawGUI();
        m_kLog.Clear();
        TakeDamage();
    }

    CProbeComposite* m_pkPanel;
    CProbeObject* m_pkInner;
};

TEST_F(EventHandlerFocusTest, ChangeNotifiesTheOldChainThenTheNewChain)
{
    // A change sends LoseFocus up the old focus chain, then GetFocus up the new one, each
    // behaviour before its object; A becomes the formerly focussed object.
    Handler().SetFocussedObject(m_pkInner);
    EXPECT_EQ(m_kLog.Focus(), (Lines{"A.LoseFocus", "D.LoseFocus", "X/b.GetFocus", "X.GetFocus",
                                     "P/b.GetFocus", "P.GetFocus", "D.GetFocus"}));
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkInner);
    EXPECT_EQ(Handler().GetFormerlyFocussedObject(), m_pkA);
    // Old and new focus are both redrawn: A's 10,10 to 110,60 and X's 10,310 to 60,360, X lying at
    // 10,10 inside P at 0,300.
    EXPECT_EQ(TakeDamage(), (std::vector<std::vector<Qe_Value>>{{10, 10, 110, 60}, {10, 310, 60, 360}}));

    m_kLog.Clear();
    Handler().SetFocussedObject(m_pkB);
    EXPECT_EQ(m_kLog.Focus(), (Lines{"X/b.LoseFocus", "X.LoseFocus", "P/b.LoseFocus", "P.LoseFocus",
                                     "D.LoseFocus", "B.GetFocus", "D.GetFocus"}));

    m_kLog.Clear();
    // Setting the focus the object already has runs no walk.
    Handler().SetFocussedObject(m_pkB);
    EXPECT_TRUE(m_kLog.Focus().empty());

    // FocusLost runs only the loss walk and keeps B as the formerly focussed object.
    Handler().FocusLost();
    EXPECT_EQ(m_kLog.Focus(), (Lines{"B.LoseFocus", "D.LoseFocus"}));
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
    EXPECT_EQ(Handler().GetFormerlyFocussedObject(), m_pkB);
}

TEST_F(EventHandlerFocusTest, ChangeAskedForDuringAnotherIsCarriedOutAfterIt)
{
    // B's GetFocus asks for W. The request waits until B's gain walk ends and then runs as a full
    // change from B to W, so B ends as the formerly focussed object.
    m_pkB->Core().OnOperation("GetFocus", [this] { Handler().SetFocussedObject(m_pkWide); });
    Handler().SetFocussedObject(m_pkB);
    EXPECT_EQ(m_kLog.Focus(), (Lines{"A.LoseFocus", "D.LoseFocus", "B.GetFocus", "D.GetFocus", "B.LoseFocus",
                                     "D.LoseFocus", "W.GetFocus", "D.GetFocus"}));
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkWide);
    EXPECT_EQ(Handler().GetFormerlyFocussedObject(), m_pkB);
}

TEST_F(EventHandlerFocusTest, PressingAClickableObjectRequestsTheFocus)
{
    // Pressing B, which can be clicked, moves the focus to B on the press itself.
    Down(220, 20);
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkB);
    Up(220, 20);
    // A holder that claims the focus keeps it.
    class CClaiming : public CProbeObject
    {
    public:
        using CProbeObject::CProbeObject;
        // Returning true makes C keep the focus when a press on A would otherwise take it.
        Qe_Bool ClaimFocus() override { return true; }
    };
    CClaiming* pkClaiming = new CClaiming("C", m_kLog, m_pkDialog, 600, 10, 50, 50, NO_HANDLE);
    m_kGfx.RedrawGUI();
    Down(610, 20);
    Up(610, 20);
    ASSERT_EQ(Handler().GetFocussedObject(), pkClaiming);
    Down(20, 20);
    Up(20, 20);
    EXPECT_EQ(Handler().GetFocussedObject(), pkClaiming);
}

TEST_F(EventHandlerFocusTest, DestroyingTheFocussedObjectDropsTheFocusWithoutWalks)
{
    CTraceRecorder kTrace;
    // Deleting A drops the focus with one debug trace and no LoseFocus walk; the next idle pass
    // gives the focus to B.
    delete m_pkA;
    m_pkA = nullptr;
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
    EXPECT_TRUE(m_kLog.Focus().empty());
    EXPECT_EQ(kTrace.Count("DEBUG: CGUIEventHandler::NotifyOfDestruction: The focus has been lost.\n"), 1u);
    // The next pass asks the root to focus something.
    Idle();
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkB);
}

TEST_F(EventHandlerFocusTest, ObjectDestroyedDuringItsLossWalkEndsThatWalk)
{
    // X's behaviour deletes X on the first call of the loss walk, so X, P and D get no LoseFocus.
    // The gain walk to B still runs, and no formerly focussed object remains.
    static_cast<CProbeBehaviour*>(m_pkInner->GetBehaviour())
        ->Core()
        .OnOperation("LoseFocus",
                     [this]
                     {
                         delete m_pkInner;
                         m_pkInner = nullptr;
                     });
    Handler().SetFocussedObject(m_pkInner);
    m_kLog.Clear();
    Handler().SetFocussedObject(m_pkB);
    EXPECT_EQ(m_kLog.Focus(), (Lines{"X/b.LoseFocus", "B.GetFocus", "D.GetFocus"}));
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkB);
    EXPECT_EQ(Handler().GetFormerlyFocussedObject(), nullptr);
}

TEST_F(EventHandlerFocusTest, PendingChangeToAnObjectDestroyedMeanwhileIsDropped)
{
    // B's GetFocus asks for W and then deletes W, so the pending change is dropped, no walk for W
    // runs and B keeps the focus.
    m_pkB->Core().OnOperation("GetFocus",
                              [this]
                              {
                                  Handler().SetFocussedObject(m_pkWide);
                                  delete m_pkWide;
                                  m_pkWide = nullptr;
                              });
    Handler().SetFocussedObject(m_pkB);
    EXPECT_EQ(m_kLog.Focus(), (Lines{"A.LoseFocus", "D.LoseFocus", "B.GetFocus", "D.GetFocus"}));
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkB);
}

TEST_F(EventHandlerFocusTest, HandlerThatThrowsDoesNotBlockLaterChanges)
{
    // The throw passes out of SetFocussedObject after B is already focussed; the next change to W
    // still runs both walks in full.
    m_pkB->Core().OnOperation("GetFocus", [] { throw std::runtime_error("focus handler failed"); });
    EXPECT_THROW(Handler().SetFocussedObject(m_pkB), std::runtime_error);
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkB);
    m_kLog.Clear();
    Handler().SetFocussedObject(m_pkWide);
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkWide);
    EXPECT_EQ(m_kLog.Focus(), (Lines{"B.LoseFocus", "D.LoseFocus", "W.GetFocus", "D.GetFocus"}));
}

TEST_F(EventHandlerFocusTest, HidingAPanelWithTheFocusDropsIt)
{
    Handler().SetFocussedObject(m_pkInner);
    m_kLog.Clear();
    // Hiding P, an ancestor of the focussed X, drops the focus and runs the loss walk up X's
    // chain.
    m_pkPanel->SetInvisible(true);
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
    EXPECT_EQ(m_kLog.Focus(),
              (Lines{"X/b.LoseFocus", "X.LoseFocus", "P/b.LoseFocus", "P.LoseFocus", "D.LoseFocus"}));
}
} // namespace
} // namespace eventtest
