/*
 * Tests the root object CGUI on top of the CTreeFixture tree: its single-instance rule, how
 * deleting it tears down the object tree and the services held by CGUIComponentManager, and the
 * focus moves FocusAny and FourWayFocusNext. Buttons are 20 by 20 CProbeObject children placed at
 * given coordinates, and each four-way test calls Redraw after building the tree and before moving
 * the focus. The four-way tests fix the order in which candidates are tried: neighbour IDs set by
 * override first, then the nearest object in the direction's sector, then farther ones while
 * nearer ones refuse, and the focus stays put when no candidate accepts.
 */
#include "tests/core/TreeFixture.h"

#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "controls/text/GUIText.h"
#include "core/GUITimer.h"
#include "core/SafeGUIObjectPtr.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class GUITest : public CTreeFixture
{
protected:
    // Reaches the event handler through the component manager singleton, which is where the
    // focussed object is read from.
    CGUIEventHandler& EventHandler() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    CGUIObject* Focussed() { return EventHandler().GetFocussedObject(); }
    // The ID defaults to 0; tests that set neighbour overrides pass explicit IDs so that
    // SetNeighborRightID can name a button.
    CProbeObject* Button(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, int iID = 0)
    {
        return new CProbeObject(pkParent, vX, vY, 20, 20, static_cast<ObjectHandle_t>(iID));
    }
};
} // namespace

TEST_F(GUITest, TheRootIsTheSingleInstanceAndSetsTheTextStatics)
{
    // The fixture has already built the root, so exactly one instance exists and no main loop is
    // running.
    EXPECT_TRUE(CGUI::IsCreated());
    EXPECT_EQ(&CGUI::GetInstance(), &Root());
    EXPECT_FALSE(CGUI::IsRunning());
    EXPECT_EQ(CGUIText::ms_kHyphen, Qe_String("-"));
    EXPECT_EQ(CGUIText::ms_kEllipsis, Qe_String("..."));
    EXPECT_EQ(Root().GetParent(), nullptr);
}

TEST_F(GUITest, ASecondRootIsRefusedAndTheFirstStaysUntouched)
{
    CGUIObject* pkChild = Button(&Root(), 0, 0);
    CTraceRecorder kLog;
    // Building a second root throws CGUIException and logs one error, while the first root keeps
    // its child and its 800 by 480 rect.
    EXPECT_THROW(CTestRoot(100, 100), CGUIException);
    EXPECT_EQ(kLog.Count("ERROR: Trying to create a second instance of CGUI!\n"), 1u);
    EXPECT_EQ(&CGUI::GetInstance(), &Root());
    EXPECT_EQ(Root().GetChild(0), pkChild);
    EXPECT_TRUE(SameRect(Root().GetRelRect(), CGUIRect(0, 0, 800, 480)));
}

TEST_F(GUITest, DestroyingTheRootDeletesEveryObjectAndTheFrameworkServices)
{
    // The fixture's root is destroyed first so this test can build its own 320 by 240 tree.
    DestroyRoot();
    CTestRoot* pkRoot = new CTestRoot(320, 240);
    CGUICompositeObject* pkDialog = new CProbeComposite(pkRoot, 0, 0, 100, 100);
    CGUIObject* pkDeep = Button(pkDialog, 0, 0);
    // The safe pointer must come back empty once the deep object is deleted with the tree.
    CSafeGUIObjectPtr kToDeep(pkDeep);
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Calling the getters makes sure the timer and the animation handler exist before the root is
    // deleted, so their absence afterwards comes from the deletion.
    rkRegistry.GetTimer();
    rkRegistry.GetAnimationHandler();
    ASSERT_TRUE(pkDeep->RequestFocus());

    delete pkRoot;
    EXPECT_FALSE(CGUI::IsCreated());
    EXPECT_EQ(kToDeep.get(), nullptr);
    EXPECT_FALSE(rkRegistry.HasTimer());
    EXPECT_FALSE(rkRegistry.HasEventHandler());
    EXPECT_FALSE(rkRegistry.HasAnimationHandler());
    EXPECT_FALSE(rkRegistry.HasCommandHandler());
    EXPECT_FALSE(rkRegistry.HasFactoryManager());
    EXPECT_FALSE(rkRegistry.HasResourceManager());
    // The platform wrappers stay.
    EXPECT_TRUE(rkRegistry.HasGfxWrap());

    // A new root starts afresh.
    m_pkRoot = new CTestRoot(800, 480);
    EXPECT_EQ(&CGUI::GetInstance(), m_pkRoot);
    // Focus that was held on the deleted tree does not carry over to the new root.
    EXPECT_EQ(Focussed(), nullptr);
}

TEST_F(GUITest, FocusAnyThatFindsNothingDropsTheFocus)
{
    // An object that stops being focussable without being told so (as a control may decide).
    class CFickleObject : public CProbeObject
    {
    public:
        using CProbeObject::CProbeObject;
        // Writes the protected flag directly instead of calling SetFocussable.
        void Withdraw() { m_bIsFocussable = false; }
    };
    CFickleObject* pkHolder = new CFickleObject(&Root(), 0, 0, 20, 20);
    ASSERT_TRUE(pkHolder->RequestFocus());
    pkHolder->Withdraw();
    // FocusAny finds nothing it may focus and clears the focus instead of leaving it on the
    // holder.
    EXPECT_FALSE(Root().FocusAny());
    EXPECT_EQ(Focussed(), nullptr);

    CGUIObject* pkWilling = Button(&Root(), 100, 0);
    // Once a focussable button exists, FocusAny puts the focus on it and reports success.
    EXPECT_TRUE(Root().FocusAny());
    EXPECT_EQ(Focussed(), pkWilling);
}

// ---------------------------------------------------------------------------------------------------------
// Four-way focus
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUITest, FourWayFocusWithoutAFocussedObjectDoesNothing)
{
    CGUIObject* pkA = Button(&Root(), 0, 0);
    // The only button refuses focus, so nothing is focussed and a four-way move has no starting
    // point.
    pkA->SetFocussable(false);
    Redraw();
    Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Focussed(), nullptr);
}

TEST_F(GUITest, FourWayFocusGoesToTheNearestCandidateInTheSector)
{
    // From (200, 200) the right-hand candidates are at (260, 210) and (400, 200); the nearer one
    // wins even though it is 10 pixels off the centre line, and nothing lies above (200, 100), so
    // a second move up keeps the focus there.
    CGUIObject* pkCentre = Button(&Root(), 200, 200);
    CGUIObject* pkNearRight = Button(&Root(), 260, 210);
    Button(&Root(), 400, 200);
    CGUIObject* pkUp = Button(&Root(), 200, 100);
    Redraw();
    ASSERT_TRUE(pkCentre->RequestFocus());
    Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Focussed(), pkNearRight);
    Root().FourWayFocusNext(CGUIObject::FOCUS_LEFT);
    EXPECT_EQ(Focussed(), pkCentre);
    Root().FourWayFocusNext(CGUIObject::FOCUS_UP);
    EXPECT_EQ(Focussed(), pkUp);
    Root().FourWayFocusNext(CGUIObject::FOCUS_UP);
    EXPECT_EQ(Focussed(), pkUp);
}

TEST_F(GUITest, FourWayFocusTriesFartherCandidatesWhileNearerOnesAreRefused)
{
    CProbeObject* pkCentre = Button(&Root(), 200, 200);
    Button(&Root(), 250, 200);
    CGUIObject* pkSecond = Button(&Root(), 300, 200);
    Button(&Root(), 350, 200);
    Redraw();
    ASSERT_TRUE(pkCentre->RequestFocus());
    // With one claim set on the focussed centre, the nearest candidate at 250 is refused and the
    // search moves on to the one at 300.
    pkCentre->m_iClaimCount = 1;
    Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Focussed(), pkSecond);
}

TEST_F(GUITest, FourWayFocusStaysWhenEveryCandidateIsRefused)
{
    CProbeObject* pkCentre = Button(&Root(), 200, 200);
    Button(&Root(), 250, 200);
    Button(&Root(), 300, 200);
    Redraw();
    ASSERT_TRUE(pkCentre->RequestFocus());
    // Every candidate to the right is refused, so the focus stays on the centre.
    pkCentre->m_bClaimFocus = true;
    Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Focussed(), pkCentre);
}

TEST_F(GUITest, OfCandidatesAtTheSameDistanceTheLastInTheWalkComesFirst)
{
    CProbeObject* pkCentre = Button(&Root(), 200, 200);
    // Both candidates lie 60 to the right and 10 off the centre line, one above and one below, so
    // they are the same distance away.
    CGUIObject* pkFirst = Button(&Root(), 260, 190);
    CGUIObject* pkLast = Button(&Root(), 260, 210);
    Redraw();
    ASSERT_TRUE(pkCentre->RequestFocus());
    Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Focussed(), pkLast);

    // When it refuses, the other one at the same distance is tried.
    ASSERT_TRUE(pkCentre->RequestFocus());
    pkCentre->m_iClaimCount = 1;
    Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Focussed(), pkFirst);
}

TEST_F(GUITest, OverriddenNeighboursComeFirstAndRefusingOnesAreJumpedOver)
{
    CGUIObject* pkA = Button(&Root(), 0, 0, 1);
    CGUIObject* pkB = Button(&Root(), 300, 300, 2);
    CGUIObject* pkC = Button(&Root(), 0, 400, 3);
    Button(&Root(), 100, 0, 4); // the geometric candidate to the right
    Redraw();
    // A's right neighbour is overridden to ID 2, so B gets the focus although ID 4 is the nearer
    // button geometrically.
    pkA->SetNeighborRightID(static_cast<ObjectHandle_t>(2));
    ASSERT_TRUE(pkA->RequestFocus());
    Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Focussed(), pkB);

    ASSERT_TRUE(pkA->RequestFocus());
    pkB->SetFocussable(false);
    // B now refuses focus, so the search follows B's own right override to C instead of stopping
    // or falling back to geometry.
    pkB->SetNeighborRightID(static_cast<ObjectHandle_t>(3));
    Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Focussed(), pkC);
}

TEST_F(GUITest, ALoopOfRefusingNeighboursEndsTheSearch)
{
    CGUIObject* pkA = Button(&Root(), 0, 0, 1);
    CGUIObject* pkB = Button(&Root(), 300, 300, 2);
    CGUIObject* pkC = Button(&Root(), 0, 400, 3);
    Button(&Root(), 100, 0, 4);
    Redraw();
    // The overrides form the loop A to B to C to B, and B and C both refuse; the search must end
    // with the focus still on A.
    pkA->SetNeighborRightID(static_cast<ObjectHandle_t>(2));
    pkB->SetNeighborRightID(static_cast<ObjectHandle_t>(3));
    pkC->SetNeighborRightID(static_cast<ObjectHandle_t>(2));
    pkB->SetFocussable(false);
    pkC->SetFocussable(false);
    ASSERT_TRUE(pkA->RequestFocus());
    Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Focussed(), pkA);
}

TEST_F(GUITest, AStopFocusScopeIsSearchedBeforeTheRestOfTheTree)
{
    CGUICompositeObject* pkPanel = new CProbeComposite(&Root(), 0, 0, 400, 100);
    // With stop-focus set, the search covers the panel before the rest of the tree, so the button
    // at (300, 40) inside wins over the nearer one below the panel.
    pkPanel->SetStopFocus(true);
    CGUIObject* pkCentre = Button(pkPanel, 0, 40);
    CGUIObject* pkInside = Button(pkPanel, 300, 40);
    Button(&Root(), 100, 110); // nearer, but outside the scope
    Redraw();
    ASSERT_TRUE(pkCentre->RequestFocus());
    Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Focussed(), pkInside);
}
