/*
 * Checks how focus moves through trees of probe objects hung under the fixture's root. It covers
 * FocusNext and FocusPrevious walking in child order into and out of nested composites, wrapping
 * at the root, cyclic composites, stop-focus objects, refusal when a step starts on an unfocussed
 * object, focus claims by an ancestor, FocusAny and the four-way IsInSector test. Each case builds
 * its tree with Button and CProbeComposite, sets a starting focus with RequestFocus, and then
 * steps from whatever the event handler reports as focussed. Debug lines are counted by a
 * CTraceRecorder that must exist before the calls that emit them.
 */
#include "tests/core/TreeFixture.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A dialog under the root with buttons in logical order.
class GUIObjectFocusTest : public CTreeFixture
{
protected:
    // Reads the handler through the component manager singleton, because that is where
    // RequestFocus and the focus steps record the focussed object.
    CGUIEventHandler& EventHandler() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    // Steps are chained from this result rather than from a held pointer, so each FocusNext
    // continues from wherever the previous step left the focus.
    CGUIObject* Focussed() { return EventHandler().GetFocussedObject(); }

    // Makes a 20 by 20 probe at (vX, vY) relative to pkParent, and the constructor links it under
    // that parent. iID becomes the object handle, which only the logging case reads back, as #12.
    CProbeObject* Button(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, int iID = 0)
    {
        return new CProbeObject(pkParent, vX, vY, 20, 20, static_cast<ObjectHandle_t>(iID));
    }
};
} // namespace

// With the second of three siblings focussed, forward steps go 2, 3, 1, wrapping past the end at
// the root. Backward steps go 1, 3, 2, so both wrap directions are covered.
TEST_F(GUIObjectFocusTest, TabStepsWalkTheTreeInLogicalOrderAndWrapAtTheRoot)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 400, 400);
    CGUIObject* pkFirst = Button(pkDialog, 0, 0);
    CGUIObject* pkSecond = Button(pkDialog, 100, 0);
    CGUIObject* pkThird = Button(pkDialog, 200, 0);
    ASSERT_TRUE(pkSecond->RequestFocus());

    EXPECT_TRUE(Focussed()->FocusNext(nullptr, false));
    EXPECT_EQ(Focussed(), pkThird);
    EXPECT_TRUE(Focussed()->FocusNext(nullptr, false));
    EXPECT_EQ(Focussed(), pkFirst);
    EXPECT_TRUE(Focussed()->FocusPrevious(nullptr, false));
    EXPECT_EQ(Focussed(), pkThird);
    EXPECT_TRUE(Focussed()->FocusPrevious(nullptr, false));
    EXPECT_EQ(Focussed(), pkSecond);
}

// Starting on A, the expected order B, C, D, A shows that the step descends into the panel's
// children instead of stopping on the panel. It then leaves the panel for D and wraps from D back
// to A.
TEST_F(GUIObjectFocusTest, TabStepsEnterAndLeaveNestedComposites)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 400, 400);
    CGUIObject* pkA = Button(pkDialog, 0, 0);
    CGUICompositeObject* pkPanel = new CProbeComposite(pkDialog, 0, 100, 300, 100);
    CGUIObject* pkB = Button(pkPanel, 0, 0);
    CGUIObject* pkC = Button(pkPanel, 50, 0);
    CGUIObject* pkD = Button(pkDialog, 0, 300);
    ASSERT_TRUE(pkA->RequestFocus());

    std::vector<CGUIObject*> akVisited;
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(Focussed()->FocusNext(nullptr, false));
        akVisited.push_back(Focussed());
    }
    EXPECT_EQ(akVisited, (std::vector<CGUIObject*>{pkB, pkC, pkD, pkA}));
}

// Because of SetCyclicFocus, stepping forward from the group's last button returns to its first
// rather than to the dialog's third button, and backward from the first returns to the last. The
// buttons outside the group are never reached.
TEST_F(GUIObjectFocusTest, ACyclicCompositeKeepsTheFocusInside)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 400, 400);
    Button(pkDialog, 0, 0);
    CGUICompositeObject* pkGroup = new CProbeComposite(pkDialog, 0, 100, 300, 100);
    pkGroup->SetCyclicFocus(true);
    CGUIObject* pkInFirst = Button(pkGroup, 0, 0);
    CGUIObject* pkInLast = Button(pkGroup, 100, 0);
    Button(pkDialog, 0, 300);
    ASSERT_TRUE(pkInLast->RequestFocus());

    EXPECT_TRUE(Focussed()->FocusNext(nullptr, false));
    EXPECT_EQ(Focussed(), pkInFirst);
    EXPECT_TRUE(Focussed()->FocusNext(nullptr, false));
    EXPECT_EQ(Focussed(), pkInLast);
    EXPECT_TRUE(Focussed()->FocusPrevious(nullptr, false));
    EXPECT_EQ(Focussed(), pkInFirst);
    EXPECT_TRUE(Focussed()->FocusPrevious(nullptr, false));
    EXPECT_EQ(Focussed(), pkInLast);
}

// SetStopFocus makes FocusNext return false and leave the focus on A, even though a focussable
// sibling follows it.
TEST_F(GUIObjectFocusTest, AStopFocusObjectEndsTheStepWhereItIs)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 400, 400);
    CGUIObject* pkA = Button(pkDialog, 0, 0);
    Button(pkDialog, 100, 0);
    pkA->SetStopFocus(true);
    ASSERT_TRUE(pkA->RequestFocus());
    EXPECT_FALSE(pkA->FocusNext(nullptr, false));
    EXPECT_EQ(Focussed(), pkA);
}

// The only other candidates are one unfocussable button and one disabled button inside a panel.
// The walk finds nobody and comes back to pkOnly, so both directions report false and the focus
// does not move.
TEST_F(GUIObjectFocusTest, WhenNobodyElseWantsTheFocusTheStepComesBackAndEnds)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 400, 400);
    CGUIObject* pkOnly = Button(pkDialog, 0, 0);
    Button(pkDialog, 100, 0)->SetFocussable(false);
    CGUICompositeObject* pkPanel = new CProbeComposite(pkDialog, 0, 100, 100, 100);
    Button(pkPanel, 0, 0)->SetDisabled(true);
    ASSERT_TRUE(pkOnly->RequestFocus());
    EXPECT_FALSE(pkOnly->FocusNext(nullptr, false));
    EXPECT_FALSE(pkOnly->FocusPrevious(nullptr, false));
    EXPECT_EQ(Focussed(), pkOnly);
}

// While the dialog's m_bClaimFocus is set, a request from pkOther, which lies outside the dialog,
// fails and pkHolder keeps the focus. Clearing the flag lets the same request succeed.
TEST_F(GUIObjectFocusTest, AHolderWhoseAncestorClaimsTheFocusKeepsIt)
{
    CProbeComposite* pkDialog = new CProbeComposite(&Root(), 0, 0, 400, 400);
    CGUIObject* pkHolder = Button(pkDialog, 0, 0);
    CGUIObject* pkOther = Button(&Root(), 500, 0);
    ASSERT_TRUE(pkHolder->RequestFocus());
    pkDialog->m_bClaimFocus = true;
    EXPECT_FALSE(pkOther->RequestFocus());
    EXPECT_EQ(Focussed(), pkHolder);
    pkDialog->m_bClaimFocus = false;
    EXPECT_TRUE(pkOther->RequestFocus());
}

// Both steps start from objects that do not hold the focus: pkB, and its parent pkPanel. Each one
// returns false, leaves the focus on pkA, and logs exactly one warning naming its own class. The
// recorder is created first so it sees both warnings.
TEST_F(GUIObjectFocusTest, AStepStartedOnAnUnfocussedObjectIsRefusedWithADebugLine)
{
    CTraceRecorder kLog;
    CGUIObject* pkA = Button(&Root(), 0, 0);
    CGUICompositeObject* pkPanel = new CProbeComposite(&Root(), 0, 100, 100, 100);
    CGUIObject* pkB = Button(pkPanel, 0, 0);
    ASSERT_TRUE(pkA->RequestFocus());
    EXPECT_FALSE(pkB->FocusNext(nullptr, false));
    EXPECT_FALSE(pkPanel->FocusPrevious(nullptr, false));
    EXPECT_EQ(Focussed(), pkA);
    EXPECT_EQ(
        kLog.Count("DEBUG: CGUIObject::FocusNext: Warning, called with default parameters on unfocussed "
                   "object. This offences against our calling convention.\n"),
        1u);
    EXPECT_EQ(
        kLog.Count("DEBUG: CGUICompositeObject::FocusPrevious: Warning, called with default parameters"), 1u);
}

// The recorder is created after the initial RequestFocus, so only the step's own offers are
// counted. Stepping from #11 offers the focus to #12 exactly once, and the log line names it by
// its handle.
TEST_F(GUIObjectFocusTest, EveryOfferInAStepIsLogged)
{
    CGUIObject* pkA = Button(&Root(), 0, 0, 11);
    Button(&Root(), 100, 0, 12);
    ASSERT_TRUE(pkA->RequestFocus());
    CTraceRecorder kLog;
    ASSERT_TRUE(pkA->FocusNext(nullptr, false));
    EXPECT_EQ(kLog.Count("DEBUG: CGUIObject::FocusNextDown: Calling RequestFocus() on object #12 ("), 1u);
}

// With nothing focussed, the step is not refused as in the unfocussed-caller case; it focusses pkA
// itself.
TEST_F(GUIObjectFocusTest, WithoutAFocusTheStepFocussesAnything)
{
    CGUIObject* pkA = Button(&Root(), 0, 0);
    EXPECT_TRUE(pkA->FocusNext(nullptr, false));
    EXPECT_EQ(Focussed(), pkA);
}

// The first FocusAny skips the unfocussable first button and takes the second, not the third. Once
// the dialog itself is made focussable, the same call picks the dialog before any child.
TEST_F(GUIObjectFocusTest, FocusAnyTakesTheCompositeOrElseItsFirstWillingChild)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 400, 400);
    Button(pkDialog, 0, 0)->SetFocussable(false);
    CGUIObject* pkWilling = Button(pkDialog, 100, 0);
    Button(pkDialog, 200, 0);
    EXPECT_TRUE(pkDialog->FocusAny());
    EXPECT_EQ(Focussed(), pkWilling);
    pkDialog->SetFocussable(true);
    EXPECT_TRUE(pkDialog->FocusAny());
    EXPECT_EQ(Focussed(), pkDialog);
}

// Centres 10 px apart on a diagonal belong to exactly one direction each.
TEST_F(GUIObjectFocusTest, TheExactDiagonalsBelongToOneSectorEach)
{
    // Each probe lies relative to a centre at (100,100), and every diagonal goes to the sector
    // that follows it counter-clockwise on screen. For example, (+10,-10) up-right is up,
    // (-10,-10) is left, (-10,+10) is down and (+10,+10) is right.
    CGUIObject* pkCentre = Button(&Root(), 100, 100);
    struct Case_t
    {
        Qe_Value vDx;
        Qe_Value vDy; // screen y: negative is higher
        // The single direction in which IsInSector must be true; the other three must be false.
        CGUIObject::FourWayFocus_t eOnly;
    };
    // The last two cases lie on an axis: (0,-5) is only up and (30,0) is only right.
    const Case_t akCases[] = {{10, -10, CGUIObject::FOCUS_UP},   {-10, -10, CGUIObject::FOCUS_LEFT},
                              {-10, 10, CGUIObject::FOCUS_DOWN}, {10, 10, CGUIObject::FOCUS_RIGHT},
                              {0, -5, CGUIObject::FOCUS_UP},     {30, 0, CGUIObject::FOCUS_RIGHT}};
    ASSERT_TRUE(pkCentre->RequestFocus());
    for (const Case_t& rkCase : akCases)
    {
        CGUIObject* pkProbe = Button(&Root(), 100 + rkCase.vDx, 100 + rkCase.vDy);
        // Drawn positions follow a new geometry only after a redraw, so the probe's place is
        // settled before the sector test reads it.
        Redraw();
        for (CGUIObject::FourWayFocus_t eDirection :
             {CGUIObject::FOCUS_LEFT, CGUIObject::FOCUS_RIGHT, CGUIObject::FOCUS_UP, CGUIObject::FOCUS_DOWN})
        {
            // Judged from the focussed centre; the streamed text names the failing offset and
            // direction.
            EXPECT_EQ(pkProbe->IsInSector(eDirection), eDirection == rkCase.eOnly)
                << "dx " << rkCase.vDx << " dy " << rkCase.vDy << " direction " << eDirection;
        }
        // Deleting each probe keeps only one probe beside the centre at a time.
        delete pkProbe;
    }
    // The focussed object is not in its own up sector.
    EXPECT_FALSE(pkCentre->IsInSector(CGUIObject::FOCUS_UP));
}
