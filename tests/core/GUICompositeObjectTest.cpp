/*
 * Tests the composite GUI object against a fixture that supplies a root composite, a redraw step,
 * a damage record and a log of draw calls. Each test builds a small tree of probe objects under
 * Root(), acts on it, and checks one of these: the child list, the separate draw-order list, hit
 * testing, ID search, clipping, state flags, geometry or streaming. An object created with a
 * parent pointer registers with that parent, and the root's teardown deletes whatever is still
 * attached to it, so most tests never delete anything. The streaming tests create a scripted
 * writer or reader before calling WriteToStream, ReadFromStream or the factory, because those
 * calls take no stream argument and use the one that exists.
 */
#include "tests/core/ScriptedStream.h"
#include "tests/core/TreeFixture.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUILayouter.h"
#include "core/SafeGUIObjectPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class GUICompositeObjectTest : public CTreeFixture
{
protected:
    // Walks the composite's logical child list from its first element while the iterator is valid.
    // The vector's order is the one GetChild and GetIndexOfChild index into.
    static std::vector<const CGUIObject*> Children(const CGUICompositeObject& rkComposite)
    {
        std::vector<const CGUIObject*> akChildren;
        for (ObjectPtrList::Iterator kIter = rkComposite.GetChildObjectsList().GetBegin(); kIter.IsValid();
             ++kIter)
        {
            akChildren.push_back(*kIter);
        }
        return akChildren;
    }
    // Performs the same walk over the draw-order list, which the z-order calls can reorder apart
    // from the child list. Earlier entries are drawn first, so the last entry is on top.
    static std::vector<const CGUIObject*> DrawOrder(const CGUICompositeObject& rkComposite)
    {
        std::vector<const CGUIObject*> akChildren;
        for (ObjectPtrList::Iterator kIter = rkComposite.GetDrawOrderList().GetBegin(); kIter.IsValid();
             ++kIter)
        {
            akChildren.push_back(*kIter);
        }
        return akChildren;
    }
};

// Counts the composite's own layout runs.
// Counts its layout runs into a counter it shares with the test: the layouter lives as long as its
// composite, which the root's teardown deletes after the test body has returned, and it runs again
// then.
class CCountingLayouter : public CGUILayouter
{
public:
    // The base layouter gets no object of its own. Only the shared counter ties this layouter to
    // the test.
    explicit CCountingLayouter(std::shared_ptr<int> piRuns) : CGUILayouter(nullptr), m_piRuns(std::move(piRuns))
    {
    }
    Qe_Bool IsDependentOnParentSize() override { return false; }
    // Every layout run adds one, whichever edges moved.
    void DoLayout(eMovedEdges_t) override { ++*m_piRuns; }
    std::shared_ptr<int> m_piRuns;
};

// Lets expected orders be written as brace lists and compared whole with the helpers' results.
typedef std::vector<const CGUIObject*> Objects_t;
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUICompositeObjectTest, AddingAnExistingChildChangesNoOrderButStillRefreshesTheLayout)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUIObject* pkA = new CProbeObject(pkDialog, 0, 0, 10, 10);
    CGUIObject* pkB = new CProbeObject(pkDialog, 0, 0, 10, 10);
    const std::shared_ptr<int> piRuns = std::make_shared<int>(0);
    pkDialog->SetLayouter(new CCountingLayouter(piRuns));
    // pkA is already pkDialog's child, so AddObject returns false. As the next two checks show,
    // pkA also keeps its place in both lists instead of moving to the end.
    EXPECT_FALSE(pkDialog->AddObject(pkA));
    EXPECT_EQ(Children(*pkDialog), (Objects_t{pkA, pkB}));
    EXPECT_EQ(DrawOrder(*pkDialog), (Objects_t{pkA, pkB}));
    // The count is read inside the test body, before teardown triggers another run, so exactly the
    // one run seen so far is checked.
    EXPECT_EQ(*piRuns, 1);
}

TEST_F(GUICompositeObjectTest, AddingAChildOfAnotherCompositeMovesItToTheTop)
{
    CGUICompositeObject* pkFrom = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUICompositeObject* pkTo = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUIObject* pkMoved = new CProbeObject(pkFrom, 0, 0, 10, 10);
    CGUIObject* pkStays = new CProbeObject(pkFrom, 0, 0, 10, 10);
    CGUIObject* pkThere = new CProbeObject(pkTo, 0, 0, 10, 10);
    // Adding another composite's child re-parents it: it leaves both of pkFrom's lists and is
    // appended to the end of both of pkTo's lists, so it draws above pkThere.
    EXPECT_TRUE(pkTo->AddObject(pkMoved));
    EXPECT_EQ(pkMoved->GetParent(), pkTo);
    EXPECT_EQ(Children(*pkFrom), (Objects_t{pkStays}));
    EXPECT_EQ(DrawOrder(*pkFrom), (Objects_t{pkStays}));
    EXPECT_EQ(Children(*pkTo), (Objects_t{pkThere, pkMoved}));
    EXPECT_EQ(DrawOrder(*pkTo), (Objects_t{pkThere, pkMoved}));
}

TEST_F(GUICompositeObjectTest, AddingNullOrItselfIsRefusedWithAWarning)
{
    CTraceRecorder kLog;
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    // Both refusals write the same warning line, so that exact line is counted twice, and the
    // dialog gains no child.
    EXPECT_FALSE(pkDialog->AddObject(nullptr));
    EXPECT_FALSE(pkDialog->AddObject(pkDialog));
    EXPECT_EQ(
        kLog.Count("WARNING: CGUICompositeObject::AddObject: Trying to add NULL-pointer, or the object into "
                   "itself. Ignored.\n"),
        2u);
    EXPECT_EQ(pkDialog->GetNumberOfChildren(), 0u);
}

TEST_F(GUICompositeObjectTest, AnAncestorCannotBeAddedAnywhereBelowItself)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUICompositeObject* pkPanel = new CProbeComposite(pkDialog, 0, 0, 50, 50);
    CGUICompositeObject* pkInner = new CProbeComposite(pkPanel, 0, 0, 20, 20);

    // Each call would place a composite below itself: pkDialog is above pkPanel and pkInner, and
    // Root() is above all of them.
    EXPECT_FALSE(pkPanel->AddObject(pkDialog));
    EXPECT_FALSE(pkInner->AddObject(pkDialog));
    EXPECT_FALSE(pkInner->AddObject(&Root()));
    // SetParent toward a descendant must also leave the tree as it was, as the checks below show.
    // InsertChildAt is then tried as a separate path to the same cycle.
    pkDialog->SetParent(pkInner);
    EXPECT_FALSE(pkInner->InsertChildAt(0, pkDialog));

    // The tree is unchanged: still a chain from the root down.
    EXPECT_EQ(pkDialog->GetParent(), &Root());
    EXPECT_EQ(pkPanel->GetParent(), pkDialog);
    EXPECT_EQ(pkInner->GetParent(), pkPanel);
    EXPECT_EQ(pkInner->GetNumberOfChildren(), 0u);
    EXPECT_TRUE(Root().IsAncestorOf(pkInner));
}

TEST_F(GUICompositeObjectTest, InsertChildAtSetsTheLogicalAndTheDrawPosition)
{
    // uiIndex is the requested slot and bAccepted the expected return value. iPosition is the
    // index GetIndexOfChild should then report, or -1 when nothing was inserted.
    struct Case_t
    {
        Qe_UInt uiIndex;
        bool bAccepted;
        int iPosition; // expected index of the new child
    };
    // With two children present, indices 0 to 2 are valid, and 2 appends at the end. Index 3 lies
    // past the end and is refused.
    for (const Case_t& rkCase :
         {Case_t{0, true, 0}, Case_t{1, true, 1}, Case_t{2, true, 2}, Case_t{3, false, -1}})
    {
        SCOPED_TRACE(rkCase.uiIndex);
        CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
        CGUIObject* pkA = new CProbeObject(pkDialog, 0, 0, 10, 10);
        CGUIObject* pkB = new CProbeObject(pkDialog, 0, 0, 10, 10);
        // The new child starts under Root(), so an accepted insert also moves it out of Root(),
        // while a refused one leaves it outside pkDialog.
        CGUIObject* pkNew = new CProbeObject(&Root(), 0, 0, 10, 10);
        EXPECT_EQ(pkDialog->InsertChildAt(rkCase.uiIndex, pkNew), rkCase.bAccepted);
        EXPECT_EQ(pkDialog->GetIndexOfChild(pkNew), rkCase.iPosition);
        if (rkCase.bAccepted)
        {
            Objects_t kExpected{pkA, pkB};
            // Example: for uiIndex 1 the expected vector becomes {pkA, pkNew, pkB}, and the draw
            // list must match it exactly.
            kExpected.insert(kExpected.begin() + rkCase.iPosition, pkNew);
            EXPECT_EQ(Children(*pkDialog), kExpected);
            EXPECT_EQ(DrawOrder(*pkDialog), kExpected);
        }
        // Deleting the dialog gives each case a fresh composite holding exactly two children.
        delete pkDialog;
    }
}

TEST_F(GUICompositeObjectTest, ChildAccessByIndex)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUIObject* pkA = new CProbeObject(pkDialog, 0, 0, 10, 10);
    EXPECT_EQ(pkDialog->GetChild(0), pkA);
    // An index past the last child yields nullptr. GetIndexOfChild returns -1 both for the
    // composite itself and for null.
    EXPECT_EQ(pkDialog->GetChild(1), nullptr);
    EXPECT_EQ(pkDialog->GetIndexOfChild(pkDialog), -1);
    EXPECT_EQ(pkDialog->GetIndexOfChild(nullptr), -1);
}

TEST_F(GUICompositeObjectTest, RemovingAChildKeepsItAliveAndRemoveAllChildrenDeletesThem)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUIObject* pkKept = new CProbeObject(pkDialog, 0, 0, 10, 10);
    // The two children that are expected to be deleted are held by CSafeGUIObjectPtr, whose get()
    // reads nullptr once its object is gone. The checks use that instead of touching freed memory.
    CSafeGUIObjectPtr kDeleted(new CProbeObject(pkDialog, 0, 0, 10, 10));
    CSafeGUIObjectPtr kDeletedToo(new CProbeComposite(pkDialog, 0, 0, 10, 10));
    // The second call is made on an object that is no longer a child and has no visible effect.
    // RemoveObject detaches pkKept, clearing its parent, without deleting it.
    pkDialog->RemoveObject(pkKept);
    pkDialog->RemoveObject(pkKept);
    EXPECT_EQ(pkKept->GetParent(), nullptr);
    // RemoveAllChildren deletes the remaining children, including the nested composite, and
    // empties the draw list as well.
    pkDialog->RemoveAllChildren();
    EXPECT_EQ(pkDialog->GetNumberOfChildren(), 0u);
    EXPECT_TRUE(pkDialog->GetDrawOrderList().IsEmpty());
    EXPECT_EQ(kDeleted.get(), nullptr);
    EXPECT_EQ(kDeletedToo.get(), nullptr);
    // pkKept no longer belongs to any tree, so the test owns it and must delete it.
    delete pkKept;
}

// ---------------------------------------------------------------------------------------------------------
// Z-order and hit testing
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUICompositeObjectTest, DrawOnTopAndDrawOnTopOfReorderOnlyTheDrawOrder)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUIObject* pkA = new CProbeObject(pkDialog, 0, 0, 10, 10);
    CGUIObject* pkB = new CProbeObject(pkDialog, 20, 0, 10, 10);
    CGUIObject* pkC = new CProbeObject(pkDialog, 40, 0, 10, 10);
    CGUIObject* pkStranger = new CProbeObject(&Root(), 0, 0, 10, 10);
    // Redraw runs first, so the Damage() checks below see only what the reordering calls record.
    Redraw();

    // With the composite itself as the reference, pkC moves to the front of the draw list, below
    // its siblings: {pkC, pkA, pkB}. This move records no damage.
    pkDialog->DrawOnTopOf(pkC, pkDialog);
    EXPECT_EQ(DrawOrder(*pkDialog), (Objects_t{pkC, pkA, pkB}));
    EXPECT_TRUE(Damage().empty());

    // With a sibling as the reference, pkC is placed directly after pkA. DrawOnTopOf(pkA, pkA)
    // then moves pkA to the very end: {pkC, pkB, pkA}.
    pkDialog->DrawOnTopOf(pkC, pkA);
    EXPECT_EQ(DrawOrder(*pkDialog), (Objects_t{pkA, pkC, pkB}));
    pkDialog->DrawOnTopOf(pkA, pkA);
    EXPECT_EQ(DrawOrder(*pkDialog), (Objects_t{pkC, pkB, pkA}));
    // An object that is not a child changes nothing, whether it is passed as the object or as the
    // reference.
    pkDialog->DrawOnTopOf(pkStranger, pkA);
    pkDialog->DrawOnTopOf(pkA, pkStranger);
    EXPECT_EQ(DrawOrder(*pkDialog), (Objects_t{pkC, pkB, pkA}));

    // DrawOnTop moves pkC to the end. By this point exactly one damage entry has been recorded.
    pkDialog->DrawOnTop(pkC);
    EXPECT_EQ(DrawOrder(*pkDialog), (Objects_t{pkB, pkA, pkC}));
    EXPECT_EQ(Damage().size(), 1u);
    pkDialog->DrawOnTop(pkStranger);
    EXPECT_EQ(DrawOrder(*pkDialog), (Objects_t{pkB, pkA, pkC}));

    // None of the reordering touches the logical child order, which stays in creation order.
    EXPECT_EQ(Children(*pkDialog), (Objects_t{pkA, pkB, pkC}));
}

TEST_F(GUICompositeObjectTest, TheTopmostVisibleDeepestObjectUnderThePointWins)
{
    // In root coordinates, pkLower covers 0..50, pkUpper covers 25..75, and pkDeep inside pkUpper
    // covers 25..35. pkHidden spans the whole dialog and is last in draw order, but it is
    // invisible.
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 200, 200);
    CGUIObject* pkLower = new CProbeObject(pkDialog, 0, 0, 50, 50);
    CGUICompositeObject* pkUpper = new CProbeComposite(pkDialog, 25, 25, 50, 50);
    CGUIObject* pkDeep = new CProbeObject(pkUpper, 0, 0, 10, 10);
    CGUIObject* pkHidden = new CProbeObject(pkDialog, 0, 0, 200, 200);
    pkHidden->SetInvisible(true);
    Redraw();

    // (10,10) lies only in pkLower. (30,30) lies in both pkLower and pkUpper; pkUpper, drawn
    // later, wins and passes the point down to pkDeep. (40,40) is inside pkUpper but outside
    // pkDeep, so pkUpper itself answers.
    EXPECT_EQ(Root().FindObject(10, 10), pkLower);
    EXPECT_EQ(Root().FindObject(30, 30), pkDeep);
    EXPECT_EQ(Root().FindObject(40, 40), pkUpper);
    // A point in the dialog but in no visible child returns the dialog, and a point outside
    // everything returns the root.
    EXPECT_EQ(Root().FindObject(150, 150), pkDialog);
    EXPECT_EQ(Root().FindObject(500, 400), &Root());

    // A click-through composite passes points outside its children on, its children stay hittable.
    pkUpper->SetClickThrough(true);
    // (40,40) now falls through pkUpper to pkLower beneath it. (60,60) lies outside pkLower, so it
    // lands on pkDialog.
    EXPECT_EQ(Root().FindObject(40, 40), pkLower);
    EXPECT_EQ(Root().FindObject(30, 30), pkDeep);
    EXPECT_EQ(Root().FindObject(60, 60), pkDialog);
}

TEST_F(GUICompositeObjectTest, IDSearchWithTheVisibleFlagSkipsInvisibleSubtrees)
{
    CGUICompositeObject* pkDialog =
        new CProbeComposite(&Root(), 0, 0, 100, 100, static_cast<ObjectHandle_t>(1));
    CGUICompositeObject* pkPanel =
        new CProbeComposite(pkDialog, 0, 0, 50, 50, static_cast<ObjectHandle_t>(2));
    CGUIObject* pkButton = new CProbeObject(pkPanel, 0, 0, 10, 10, static_cast<ObjectHandle_t>(3));
    // This object also has ID 3 and sits directly under the dialog after pkPanel. The unflagged
    // search still returns pkButton, which is reached first through pkPanel's subtree.
    new CProbeObject(pkDialog, 0, 0, 10, 10, static_cast<ObjectHandle_t>(3));

    EXPECT_EQ(Root().GetObjectByID(static_cast<ObjectHandle_t>(3)), pkButton);
    EXPECT_EQ(Root().GetObjectByID(static_cast<ObjectHandle_t>(2)), pkPanel);
    // NO_HANDLE matches nothing, and a plain object whose own ID matches returns itself.
    EXPECT_EQ(Root().GetObjectByID(NO_HANDLE), nullptr);
    EXPECT_EQ(pkButton->GetObjectByID(static_cast<ObjectHandle_t>(3)), pkButton);

    // With the visible flag set, pkPanel's subtree is skipped: ID 3 resolves to something other
    // than pkButton, and ID 2 to nullptr. With the flag false, pkButton is found again.
    pkPanel->SetInvisible(true);
    EXPECT_NE(Root().GetObjectByID(static_cast<ObjectHandle_t>(3), true), pkButton);
    EXPECT_EQ(Root().GetObjectByID(static_cast<ObjectHandle_t>(2), true), nullptr);
    EXPECT_EQ(Root().GetObjectByID(static_cast<ObjectHandle_t>(3), false), pkButton);
}

TEST_F(GUICompositeObjectTest, ACheckedIDSearchThatFindsNothingIsLoggedAndThrows)
{
    CTraceRecorder kLog;
    new CProbeObject(&Root(), 0, 0, 10, 10, static_cast<ObjectHandle_t>(3));
    EXPECT_NE(Root().GetAndCheckObjectByID(static_cast<ObjectHandle_t>(3), "button"), nullptr);
    // A missing ID throws CGUIException and logs exactly one error line naming the ID and the
    // given description.
    EXPECT_THROW(Root().GetAndCheckObjectByID(static_cast<ObjectHandle_t>(42), "OkButton"), CGUIException);
    EXPECT_EQ(
        kLog.Count("ERROR: CGUICompositeObject::GetAndCheckObjectByID: The pointer of the object with ID 42 "
                   "(OkButton) is NULL.\n"),
        1u);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUICompositeObjectTest, ChildrenDrawInZOrderClippedToTheCompositeThenThePostDraw)
{
    // The dialog spans 100..200 on both axes. bottom spans x 80..130 and y 110..160, so its clip
    // is cut at the dialog's left edge to 100..130. top spans 160..240 and is clipped to 160..200.
    // outside starts at x 400 and is never drawn.
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 100, 100, 100, 100, NO_HANDLE, "dialog");
    CGUIObject* pkBottom = new CProbeObject(pkDialog, -20, 10, 50, 50, NO_HANDLE, "bottom");
    new CProbeObject(pkDialog, 60, 60, 80, 80, NO_HANDLE, "top");
    new CProbeObject(pkDialog, 300, 0, 10, 10, NO_HANDLE, "outside");
    // DrawOnTop moves bottom to the end, then DrawOnTopOf(pkBottom, pkDialog) brings it back to
    // the front, so it draws before top.
    pkDialog->DrawOnTop(pkBottom);
    pkDialog->DrawOnTopOf(pkBottom, pkDialog);
    Redraw();

    // Invalidating the whole root and redrawing makes every visible object draw again into the
    // freshly started log.
    Root().InvalidateArea();
    Gfx().RedrawGUI();
    ASSERT_EQ(DrawnNames(), (std::vector<std::string>{"dialog", "bottom", "top", "dialog/post"}));
    const std::vector<DrawCall_t>& akDrawn = CProbeObject::ms_akDrawn;
    // The composite draws itself first and its post-draw pass last, both clipped to its own full
    // rect 100..200, with the children drawn in between.
    EXPECT_TRUE(SameRect(akDrawn[0].m_kClip, CGUIRect(100, 100, 200, 200)));
    EXPECT_TRUE(SameRect(akDrawn[1].m_kClip, CGUIRect(100, 110, 130, 160)));
    EXPECT_TRUE(SameRect(akDrawn[2].m_kClip, CGUIRect(160, 160, 200, 200)));
    EXPECT_TRUE(SameRect(akDrawn[3].m_kClip, CGUIRect(100, 100, 200, 200)));
}

TEST_F(GUICompositeObjectTest, AnInvisibleCompositeDrawsNeitherItselfNorItsChildren)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100, NO_HANDLE, "dialog");
    new CProbeObject(pkDialog, 0, 0, 10, 10, NO_HANDLE, "child");
    new CProbeObject(&Root(), 0, 0, 10, 10, NO_HANDLE, "sibling");
    // Hiding the dialog suppresses its child as well, although the child's own flag was never set.
    // The sibling under the root still draws.
    pkDialog->SetInvisible(true);
    Redraw();
    Root().InvalidateArea();
    Gfx().RedrawGUI();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"sibling"}));
}

// ---------------------------------------------------------------------------------------------------------
// States, mirroring and rotation
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUICompositeObjectTest, RecursiveStateSettersGiveTheChildrensFlagToTheWholeSubtree)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUICompositeObject* pkPanel = new CProbeComposite(pkDialog, 0, 0, 50, 50);
    CGUIObject* pkDeep = new CProbeObject(pkPanel, 0, 0, 10, 10);
    CGUIObject* pkChild = new CProbeObject(pkDialog, 0, 0, 10, 10);

    // The second argument is the flag given to the children: the dialog stays enabled, while every
    // descendant down to pkDeep is disabled.
    pkDialog->SetDisabled(false, true);
    EXPECT_FALSE(pkDialog->IsDisabled());
    EXPECT_TRUE(pkPanel->IsDisabled());
    EXPECT_TRUE(pkDeep->IsDisabled());
    EXPECT_TRUE(pkChild->IsDisabled());

    // (true, false) sets only the dialog's own flag. The later (false, true) gives click-through
    // to the whole subtree below it.
    pkDialog->SetClickThrough(true, false);
    EXPECT_TRUE(pkDialog->IsClickThrough());
    EXPECT_FALSE(pkPanel->IsClickThrough());
    pkDialog->SetClickThrough(false, true);
    EXPECT_TRUE(pkDeep->IsClickThrough());

    // The single-flag setter acts on the composite only.
    pkDialog->SetGrayedOut(true);
    EXPECT_TRUE(pkDialog->IsGrayedOut());
    EXPECT_FALSE(pkChild->IsGrayedOut());
}

TEST_F(GUICompositeObjectTest, ACompositeIsNotFocussableUntilMadeSo)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    EXPECT_FALSE(pkDialog->IsFocussable());
    pkDialog->SetFocussable(true);
    EXPECT_TRUE(pkDialog->IsFocussable());
}

TEST_F(GUICompositeObjectTest, RotatingByNinetyDegreesSwapsTheSizesAndMovesTheChildren)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 5, 6, 200, 100);
    CGUIObject* pkChild = new CProbeObject(pkDialog, 10, 20, 30, 40);
    CGUICompositeObject* pkPanel = new CProbeComposite(pkDialog, 50, 10, 60, 20);
    CGUIObject* pkDeep = new CProbeObject(pkPanel, 0, 0, 10, 5);

    // A quarter turn keeps the dialog's corner at (5,6) and swaps its size to 100 wide by 200
    // high.
    pkDialog->Rotate(90, true);
    EXPECT_TRUE(SameRect(pkDialog->GetRelRect(), CGUIRect(5, 6, 105, 206)));
    // The child turns inside the dialog's old height 100: x = 100 - (20 + 40) = 40, and y takes
    // its old x of 10. Its size swaps to 40 by 30.
    EXPECT_TRUE(SameRect(pkChild->GetRelRect(), CGUIRect(40, 10, 80, 40)));
    // A nested composite is rotated within the rotated one: x = 100 - (10 + 20), y = 50.
    EXPECT_TRUE(SameRect(pkPanel->GetRelRect(), CGUIRect(70, 50, 90, 110)));
    // pkDeep turns inside pkPanel's old height 20: x = 20 - (0 + 5) = 15, and its size becomes 5
    // by 10.
    EXPECT_TRUE(SameRect(pkDeep->GetRelRect(), CGUIRect(15, 0, 20, 10)));

    // A further 270 degrees completes the full turn and returns every rect exactly to its starting
    // value.
    pkDialog->Rotate(270, true);
    EXPECT_TRUE(SameRect(pkDialog->GetRelRect(), CGUIRect(5, 6, 205, 106)));
    EXPECT_TRUE(SameRect(pkChild->GetRelRect(), CGUIRect(10, 20, 40, 60)));
    EXPECT_TRUE(SameRect(pkPanel->GetRelRect(), CGUIRect(50, 10, 110, 30)));
    EXPECT_TRUE(SameRect(pkDeep->GetRelRect(), CGUIRect(0, 0, 10, 5)));

    // A non-right angle leaves the dialog's rect unchanged.
    pkDialog->Rotate(45, true);
    EXPECT_TRUE(SameRect(pkDialog->GetRelRect(), CGUIRect(5, 6, 205, 106)));
}

TEST_F(GUICompositeObjectTest, FlippingMirrorsPositionsWithinTheParent)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 100, 50, 200, 100);
    CGUIObject* pkChild = new CProbeObject(pkDialog, 10, 20, 30, 40);

    pkDialog->Flip(true);
    // Flip mirrors horizontally within the parent. The child gets x = 200 - (10 + 30) = 160 and
    // keeps y. The dialog's 500 follows the same rule for a root 800 wide: 800 - (100 + 200).
    EXPECT_EQ(pkDialog->GetRelXPos(), 500.0f);
    EXPECT_EQ(pkChild->GetRelXPos(), 160.0f);
    EXPECT_EQ(pkChild->GetRelYPos(), 20.0f);

    // A half turn mirrors on both axes. Child: x = 200 - (160 + 30) = 10 and y = 100 - (20 + 40) =
    // 40. The dialog moves too, to x = 800 - (500 + 200) = 100, unlike the quarter turn, which
    // kept its corner.
    pkDialog->Rotate(180, true);
    EXPECT_EQ(pkDialog->GetRelXPos(), 100.0f);
    EXPECT_EQ(pkDialog->GetRelYPos(), 330.0f);
    EXPECT_EQ(pkChild->GetRelXPos(), 10.0f);
    EXPECT_EQ(pkChild->GetRelYPos(), 40.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUICompositeObjectTest, ATreeWrittenAndReadBackHasTheSameShape)
{
    // The source tree lives on the stack with no parent, outside the root's tree, and is only
    // written out.
    CProbeComposite kSource(nullptr, 0, 0, 300, 200, static_cast<ObjectHandle_t>(1));
    new CGUIObject(&kSource, 10, 10, 20, 20, static_cast<ObjectHandle_t>(2));
    CGUICompositeObject* pkPanel =
        new CGUICompositeObject(&kSource, 50, 50, 100, 100, static_cast<ObjectHandle_t>(3));
    new CGUIObject(pkPanel, 1, 2, 3, 4, static_cast<ObjectHandle_t>(4));
    pkPanel->SetCyclicFocus(true);

    // The writer must exist before WriteToStream, which records into it. The result is a flat list
    // of named items.
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(true);
    const Script_t& kScript = kWriter.GetScript();
    ASSERT_GE(kScript.size(), 4u);
    // Item 1 is the composite's class ID, -21. Items 2 and 3 are the two ClassVersion entries, 1
    // then 6, which are also the first two items of CompositeHead below.
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -21));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 1));
    EXPECT_EQ(kScript[3], ScriptItem::Int("ClassVersion", 6));

    // Read through the factory, as a dialog file is.
    CScriptedStreamReader kReader(kScript);
    // The factory reads the class ID, builds the matching object and lets it read the rest. AtEnd
    // confirms it consumed the whole script.
    CGUIObject* pkCopy = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream();
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_TRUE(kReader.AtEnd());
    ASSERT_TRUE(pkCopy->IsCompositeObject());
    CGUICompositeObject* pkTree = static_cast<CGUICompositeObject*>(pkCopy);
    ASSERT_EQ(pkTree->GetNumberOfChildren(), 2u);
    EXPECT_FALSE(pkTree->GetChild(0)->IsCompositeObject());
    // Child order survives the round trip: the plain object with ID 2 comes first and the panel
    // second.
    EXPECT_EQ(pkTree->GetChild(0)->GetID(), 2);
    ASSERT_TRUE(pkTree->GetChild(1)->IsCompositeObject());
    const CGUICompositeObject* pkPanelCopy = static_cast<const CGUICompositeObject*>(pkTree->GetChild(1));
    ASSERT_EQ(pkPanelCopy->GetNumberOfChildren(), 1u);
    // The rect (1,2) with size 3 by 4 reads back with right 4 and bottom 6, and the child is
    // attached to the panel copy as its parent.
    EXPECT_TRUE(SameRect(pkPanelCopy->GetChild(0)->GetRelRect(), CGUIRect(1, 2, 4, 6)));
    EXPECT_EQ(pkPanelCopy->GetChild(0)->GetParent(), pkPanelCopy);

    // The streamed tree works like a built one once it hangs under the root.
    Root().AddObject(pkTree);
    Redraw();
    EXPECT_EQ(Root().FindObject(52, 53), pkPanelCopy->GetChild(0));
}

namespace
{
// Builds the fields a composite writes before its children, ending with ChildCount set to the
// given value. Callers append the children and the closing "/Children" comment. There is no
// leading class comment or ControlClassID, so the result suits a direct ReadFromStream; the
// factory tests prepend those two items themselves.
Script_t CompositeHead(Qe_Int iChildCount)
{
    Script_t kScript{ScriptItem::Int("ClassVersion", 1),
                     ScriptItem::Int("ClassVersion", 6),
                     ScriptItem::Comment("GUIObject"),
                     ScriptItem::Float("XPos", 0),
                     ScriptItem::Float("YPos", 0),
                     ScriptItem::Float("Width", 100),
                     ScriptItem::Float("Height", 100),
                     ScriptItem::Int("ObjectID", 0),
                     ScriptItem::Bool("Focussable", false),
                     ScriptItem::Bool("Invisible", false),
                     ScriptItem::Bool("GrayedOut", false),
                     ScriptItem::Bool("Disabled", false),
                     ScriptItem::Bool("ClickThrough", false),
                     ScriptItem::UByte("Alpha", 255),
                     ScriptItem::Bool("OverriddenNeighbors", false),
                     ScriptItem::Comment("GUIBehaviour"),
                     ScriptItem::Int("BehaviourClassID", 0),
                     ScriptItem::Comment("/GUIBehaviour"),
                     ScriptItem::Comment("GUILayouter"),
                     ScriptItem::Int("LayouterClassID", 0),
                     ScriptItem::Comment("/GUILayouter"),
                     ScriptItem::Comment("/GUIObject"),
                     ScriptItem::Comment("Children"),
                     ScriptItem::Int("ChildCount", iChildCount)};
    return kScript;
}

// One plain child written with its class ID.
Script_t PlainChild(Qe_Int iID)
{
    // The probe has no parent and exists only for this call, while its script is returned by
    // value.
    CProbeObject kChild(nullptr, 0, 0, 10, 10, static_cast<ObjectHandle_t>(iID));
    CScriptedStreamWriter kWriter;
    kChild.WriteToStream(true);
    return kWriter.GetScript();
}
} // namespace

TEST_F(GUICompositeObjectTest, ReadingReplacesTheChildrenAndAcceptsACountOfZero)
{
    CProbeComposite kComposite(nullptr, 0, 0, 10, 10);
    // A safe pointer makes the old child's deletion observable: reading a count of 0 still removes
    // and deletes the existing children.
    CSafeGUIObjectPtr kOld(new CProbeObject(&kComposite, 0, 0, 1, 1));
    Script_t kScript = CompositeHead(0);
    kScript.push_back(ScriptItem::Comment("/Children"));
    CScriptedStreamReader kReader(kScript);
    kComposite.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(kComposite.GetNumberOfChildren(), 0u);
    EXPECT_EQ(kOld.get(), nullptr);
}

TEST_F(GUICompositeObjectTest, ANegativeChildCountIsAStreamingError)
{
    CTraceRecorder kLog;
    CProbeComposite kComposite(nullptr, 0, 0, 10, 10);
    Script_t kScript = CompositeHead(-1);
    CScriptedStreamReader kReader(kScript);
    // A count of -1 throws a streaming exception after exactly one logged error, and no child is
    // created.
    EXPECT_THROW(kComposite.ReadFromStream(), CGUIStreamingException);
    EXPECT_EQ(kLog.Count("ERROR: "), 1u);
    EXPECT_EQ(kComposite.GetNumberOfChildren(), 0u);
}

TEST_F(GUICompositeObjectTest, AChildCountBeyondTheStreamStopsAtItsEnd)
{
    CProbeComposite kComposite(nullptr, 0, 0, 10, 10);
    // The count claims a million children, but only one real child follows before "/Children", so
    // reading the second child fails and throws.
    Script_t kScript = CompositeHead(1000000);
    const Script_t kChild = PlainChild(5);
    kScript.insert(kScript.end(), kChild.begin(), kChild.end());
    kScript.push_back(ScriptItem::Comment("/Children"));
    CScriptedStreamReader kReader(kScript);
    EXPECT_THROW(kComposite.ReadFromStream(), CGUIStreamingException);
    // The child that could be read is kept; reading stopped at the first failing child.
    ASSERT_EQ(kComposite.GetNumberOfChildren(), 1u);
    EXPECT_EQ(kComposite.GetChild(0)->GetID(), 5);
}

TEST_F(GUICompositeObjectTest, ABrokenChildFailsEveryEnclosingControlOnce)
{
    // Outer composite with one inner composite whose second child is broken.
    Script_t kScript{ScriptItem::Comment("GUICompositeObject"), ScriptItem::Int("ControlClassID", -21)};
    // The outer composite announces one child, which is the inner composite whose head follows.
    // The inner one announces two children: a good plain one with ID 7 and a broken one.
    const Script_t kOuter = CompositeHead(1);
    kScript.insert(kScript.end(), kOuter.begin(), kOuter.end());
    kScript.push_back(ScriptItem::Comment("GUICompositeObject"));
    kScript.push_back(ScriptItem::Int("ControlClassID", -21));
    const Script_t kInner = CompositeHead(2);
    kScript.insert(kScript.end(), kInner.begin(), kInner.end());
    const Script_t kGood = PlainChild(7);
    kScript.insert(kScript.end(), kGood.begin(), kGood.end());
    // The broken child has class ID -22 and a ClassVersion of 99, and nothing follows it.
    kScript.push_back(ScriptItem::Comment("GUIObject"));
    kScript.push_back(ScriptItem::Int("ControlClassID", -22));
    kScript.push_back(ScriptItem::Int("ClassVersion", 99));

    CTraceRecorder kLog;
    CScriptedStreamReader kReader(kScript);
    // Each enclosing control counts as damaged: one line per level, and no half-read object travels on
    // (the factory manager deletes what it could not finish).
    bool bCaught = false;
    try
    {
        CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream();
        ADD_FAILURE() << "no exception";
    }
    catch (CGUIStreamingControlException& rkException)
    {
        bCaught = true;
        // The exception that reaches the caller carries no object.
        EXPECT_EQ(rkException.GetGUIObject(), nullptr);
    }
    EXPECT_TRUE(bCaught);
    // Three levels fail: the -22 child once, then the inner and outer composites, both -21, hence
    // the count of 2.
    EXPECT_EQ(kLog.Count("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID -22.\n"), 1u);
    EXPECT_EQ(kLog.Count("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID -21.\n"), 2u);
}

TEST_F(GUICompositeObjectTest, AnUnknownControlClassIsReported)
{
    CTraceRecorder kLog;
    // The script ends right after the unknown class ID; the factory rejects the ID without reading
    // anything further.
    CScriptedStreamReader kReader(
        Script_t{ScriptItem::Comment("Thing"), ScriptItem::Int("ControlClassID", 4711)});
    EXPECT_THROW(CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream(),
                 CGUIStreamingException);
    EXPECT_EQ(kLog.Count("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 4711.\n"), 1u);
}
