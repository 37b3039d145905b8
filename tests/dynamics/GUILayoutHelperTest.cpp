/*
 * Tests the static functions of CGUILayoutHelper on small trees of composites and probe leaves
 * built under the fixture root. Composite and Child make objects from relative geometry. Rel gives
 * an object's rectangle in its parent's coordinates, and ExpectRect compares corners with float
 * tolerance. Each test works out the expected positions from the given sizes: alignment, resizing,
 * bounding rectangles, grids, stacking, wrapping lists, spreading and distributing.
 */
#include "tests/core/TraceRecorder.h"
#include "tests/core/TreeFixture.h"

#include "core/GUICompositeObject.h"
#include "dynamics/layouters/GUILayoutHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef CGUILayoutHelper H;

class GUILayoutHelperTest : public CTreeFixture
{
protected:
    CGUICompositeObject* Composite(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH)
    {
        return new CGUICompositeObject(pkParent, vX, vY, vW, vH);
    }
    CGUIObject* Child(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH)
    {
        return new CProbeObject(pkParent, vX, vY, vW, vH);
    }
    // Corners are relative position plus size, so results are in parent coordinates, not absolute
    // ones.
    static CGUIRect Rel(const CGUIObject* pkObject)
    {
        return CGUIRect(pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetRelXPos() + pkObject->GetWidth(),
                        pkObject->GetRelYPos() + pkObject->GetHeight());
    }
};

// Compares the four corners one by one, so a failure shows which edge is wrong.
void ExpectRect(const CGUIRect& kRect, Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    EXPECT_FLOAT_EQ(kRect.GetX1(), vX1);
    EXPECT_FLOAT_EQ(kRect.GetY1(), vY1);
    EXPECT_FLOAT_EQ(kRect.GetX2(), vX2);
    EXPECT_FLOAT_EQ(kRect.GetY2(), vY2);
}
} // namespace

TEST_F(GUILayoutHelperTest, AbsolutePositionsAddTheAncestorsAndMovesKeepTheParent)
{
    CGUICompositeObject* pkOuter = Composite(&Root(), 10, 20, 300, 200);
    CGUICompositeObject* pkInner = Composite(pkOuter, 5, 7, 100, 100);
    CGUIObject* pkLeaf = Child(pkInner, 1, 2, 30, 40);
    // Absolute position adds each ancestor's offset: x is 10 + 5 + 1 = 16 and y is 20 + 7 + 2 =
    // 29, and the size 30 x 40 gives 46 and 69.
    ExpectRect(H::GetCurrentAbsRect(pkLeaf), 16, 29, 46, 69);
    EXPECT_FLOAT_EQ(H::GetCurrentAbsXPos(nullptr), 0.0f);

    // Moving to absolute (100, 50) subtracts the ancestors' offsets (15, 27), giving relative (85,
    // 23); the leaf keeps its parent.
    H::MoveToCurrentAbsXPos(pkLeaf, 100);
    H::MoveToCurrentAbsYPos(pkLeaf, 50);
    EXPECT_FLOAT_EQ(pkLeaf->GetRelXPos(), 85.0f);
    EXPECT_FLOAT_EQ(pkLeaf->GetRelYPos(), 23.0f);
    EXPECT_EQ(pkLeaf->GetParent(), pkInner);
    H::MoveToCurrentAbsXPos(nullptr, 3); // nothing to move
}

TEST_F(GUILayoutHelperTest, AlignObjectAgainstAReferenceOrTheParent)
{
    struct Case
    {
        H::LayoutAlignment_t eAlignment;
        Qe_Bool bWithReference;
        Qe_Value vX, vY; // expected relative position of the aligned object
    };
    // Reference at absolute (100, 50) size 200 x 100; parent at (0, 0) size 400 x 300; object 20 x 10
    // starting at (7, 9).
    const Case akCases[] = {
        {H::LAYOUT_ALIGN_LEFT, true, 100, 9},
        {H::LAYOUT_ALIGN_RIGHT, true, 280, 9},
        {H::LAYOUT_ALIGN_TOP, true, 7, 50},
        {H::LAYOUT_ALIGN_BOTTOM, true, 7, 140},
        {H::LAYOUT_ALIGN_HORIZONTAL_CENTERED, true, 190, 9},
        {H::LAYOUT_ALIGN_VERTICAL_CENTERED, true, 7, 95},
        {H::LAYOUT_DISTRIBUTE_HORIZONTALLY, true, 190, 9},
        {H::LAYOUT_DISTRIBUTE_VERTICALLY, true, 7, 95},
        {H::LAYOUT_ALIGN_RIGHT, false, 380, 9},
        {H::LAYOUT_ALIGN_VERTICAL_CENTERED, false, 7, 145},
        {H::LAYOUT_DISTRIBUTE_HORIZONTALLY, false, 7, 9},
        {H::LAYOUT_DISTRIBUTE_VERTICALLY, false, 7, 9},
    };
    // Each case builds and deletes its own parent, so one alignment cannot affect the next.
    for (const Case& kCase : akCases)
    {
        CGUICompositeObject* pkParent = Composite(&Root(), 0, 0, 400, 300);
        CGUIObject* pkReference = Child(pkParent, 100, 50, 200, 100);
        CGUIObject* pkObject = Child(pkParent, 7, 9, 20, 10);
        if (kCase.bWithReference)
        {
            // With the reference at (100, 50, 200 x 100): right gives 100 + 200 - 20 = 280, bottom
            // gives 50 + 100 - 10 = 140, and centring gives 100 + 90 = 190 and 50 + 45 = 95.
            // Distributing against a reference gives the same results as centring.
            H::AlignObject(pkObject, kCase.eAlignment, pkReference);
        }
        else
        {
            // Without a reference the parent is used: right gives 400 - 20 = 380 and vertical
            // centring gives (300 - 10) / 2 = 145. Distributing leaves the object where it was.
            H::AlignObject(pkObject, kCase.eAlignment);
        }
        EXPECT_FLOAT_EQ(pkObject->GetRelXPos(), kCase.vX) << kCase.eAlignment << " " << kCase.bWithReference;
        EXPECT_FLOAT_EQ(pkObject->GetRelYPos(), kCase.vY) << kCase.eAlignment << " " << kCase.bWithReference;
        delete pkParent;
    }
}

TEST_F(GUILayoutHelperTest, ListFormsAlignAndResizeEveryObjectAndNullsDoNothing)
{
    CGUICompositeObject* pkParent = Composite(&Root(), 0, 0, 400, 300);
    CGUIObject* pkReference = Child(pkParent, 50, 60, 70, 80);
    ObjectPtrList kList;
    kList.AddAtEnd(Child(pkParent, 0, 0, 10, 10));
    kList.AddAtEnd(Child(pkParent, 5, 5, 20, 30));
    // Both listed objects move to the reference's top, y 60, and then take its 70 x 80 size.
    H::AlignObjects(kList, H::LAYOUT_ALIGN_TOP, pkReference);
    H::ResizeObjects(kList, pkReference);
    for (ObjectPtrList::Iterator kIter = kList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        EXPECT_FLOAT_EQ((*kIter)->GetRelYPos(), 60.0f);
        EXPECT_FLOAT_EQ((*kIter)->GetWidth(), 70.0f);
        EXPECT_FLOAT_EQ((*kIter)->GetHeight(), 80.0f);
    }
    CGUIObject* pkOther = Child(pkParent, 0, 0, 1, 2);
    // AdaptWidth copies only the width, so the height stays 2 until AdaptHeight.
    H::AdaptWidth(pkOther, pkReference);
    ExpectRect(Rel(pkOther), 0, 0, 70, 2);
    H::AdaptHeight(pkOther, pkReference);
    ExpectRect(Rel(pkOther), 0, 0, 70, 80);
    // A null object or a null reference leaves everything unchanged, which the last check
    // confirms.
    H::ResizeObject(pkOther, nullptr);
    H::AlignObject(nullptr, H::LAYOUT_ALIGN_LEFT, pkReference);
    H::AlignObjects(kList, H::LAYOUT_ALIGN_LEFT, nullptr);
    ExpectRect(Rel(pkOther), 0, 0, 70, 80);
}

TEST_F(GUILayoutHelperTest, AlignChildrenPlacesEveryChildVisibleOrNot)
{
    CGUICompositeObject* pkParent = Composite(&Root(), 0, 0, 200, 100);
    CGUIObject* pkA = Child(pkParent, 0, 0, 20, 10);
    CGUIObject* pkB = Child(pkParent, 0, 0, 40, 30);
    pkB->SetInvisible(true);
    // Alignment against the parent with margin 5 also moves the hidden B: A goes to 200 - 20 - 5 =
    // 175 and B to 200 - 40 - 5 = 155.
    H::AlignChildren(pkParent, H::LAYOUT_ALIGN_RIGHT, 5);
    EXPECT_FLOAT_EQ(pkA->GetRelXPos(), 175.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelXPos(), 155.0f);
    H::AlignChildren(pkParent, H::LAYOUT_ALIGN_BOTTOM, 5);
    EXPECT_FLOAT_EQ(pkA->GetRelYPos(), 85.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelYPos(), 65.0f);
    // Centring with margin 0 gives (200 - 20) / 2 = 90. Distributing vertically then leaves A at
    // 85.
    H::AlignChildren(pkParent, H::LAYOUT_ALIGN_HORIZONTAL_CENTERED, 0);
    EXPECT_FLOAT_EQ(pkA->GetRelXPos(), 90.0f);
    H::AlignChildren(pkParent, H::LAYOUT_DISTRIBUTE_VERTICALLY, 3);
    EXPECT_FLOAT_EQ(pkA->GetRelYPos(), 85.0f);
}

TEST_F(GUILayoutHelperTest, BoundingRectangleMovesTheCompositeAndKeepsTheChildrenOnScreen)
{
    CGUICompositeObject* pkParent = Composite(&Root(), 100, 100, 300, 300);
    CGUIObject* pkA = Child(pkParent, 10, 20, 30, 30);
    CGUIObject* pkB = Child(pkParent, 50, 40, 20, 60);
    Child(pkParent, 0, 0, 0, 50); // empty: ignored by the union
    const CGUIRect kAbsA = H::GetCurrentAbsRect(pkA);
    // The union of A (10,20)-(40,50) and B (50,40)-(70,100) is (10,20)-(70,100), and the
    // zero-width child is ignored. The parent moves by (10, 20) and shrinks to 60 x 80, and the
    // children move back by the same amount, so A keeps its absolute place.
    H::UseBoundingRectangleOfChildren(pkParent);
    ExpectRect(Rel(pkParent), 110, 120, 170, 200);
    ExpectRect(Rel(pkA), 0, 0, 30, 30);
    ExpectRect(Rel(pkB), 40, 20, 60, 80);
    ExpectRect(H::GetCurrentAbsRect(pkA), kAbsA.GetX1(), kAbsA.GetY1(), kAbsA.GetX2(), kAbsA.GetY2());

    CGUICompositeObject* pkEmpty = Composite(&Root(), 5, 6, 50, 50);
    Child(pkEmpty, 3, 3, 0, 0);
    // When the only child has zero size, the composite shrinks to zero size at its own position.
    H::UseBoundingRectangleOfChildren(pkEmpty);
    ExpectRect(Rel(pkEmpty), 5, 6, 5, 6);
}

TEST_F(GUILayoutHelperTest, GridCentresChildrenInCellsAndWarnsAboutTooManyChildren)
{
    CGUICompositeObject* pkParent = Composite(&Root(), 0, 0, 200, 100);
    std::vector<CGUIObject*> apkChildren;
    for (int i = 0; i < 5; ++i)
    {
        apkChildren.push_back(Child(pkParent, 0, 0, 20, 10));
    }
    CTraceRecorder kLog;
    // A 2 x 2 grid on 200 x 100 gives cells of 100 x 50. A 20 x 10 child is centred at (40, 20),
    // and each further column adds 100 and each row adds 50. The fifth child goes past the four
    // cells, which triggers the warning.
    H::AlignToGrid(pkParent, 2, 2, false);
    EXPECT_EQ(kLog.Lines(), std::vector<std::string>{"WARNING: CGUILayoutHelper::AlignChildrenToGrid: The number 5 of "
                                                     "child objects in this object is greater than the number 4 of the "
                                                     "grids.\n"});
    // Cells of 100 x 50; the fifth child starts a third row just below the parent.
    const Qe_Value akExpected[5][2] = {{40, 20}, {140, 20}, {40, 70}, {140, 70}, {40, 120}};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(apkChildren[i]->GetRelXPos(), akExpected[i][0]) << i;
        EXPECT_FLOAT_EQ(apkChildren[i]->GetRelYPos(), akExpected[i][1]) << i;
    }
}

TEST_F(GUILayoutHelperTest, GridCountsZeroRowsAsOneAndMakesSameSize)
{
    CGUICompositeObject* pkParent = Composite(&Root(), 0, 0, 300, 90);
    std::vector<CGUIObject*> apkChildren;
    for (int i = 0; i < 3; ++i)
    {
        apkChildren.push_back(Child(pkParent, 0, 0, 20, 10));
    }
    CTraceRecorder kLog;
    // Zero rows counts as one row, so three columns give cells of 100 x 90. With the same-size
    // flag each child takes its cell's full size.
    H::AlignToGrid(pkParent, 0, 3, true);
    EXPECT_TRUE(kLog.Lines().empty());
    for (int i = 0; i < 3; ++i)
    {
        ExpectRect(Rel(apkChildren[i]), 100.0f * i, 0, 100.0f * i + 100, 90);
    }
}

TEST_F(GUILayoutHelperTest, StackingFromTheTopSizesTheParent)
{
    for (Qe_Bool bDouble : {false, true})
    {
        CGUICompositeObject* pkParent = Composite(&Root(), 0, 0, 100, 500);
        CGUIObject* pkA = Child(pkParent, 0, 0, 10, 20);
        CGUIObject* pkHidden = Child(pkParent, 3, 4, 10, 1000);
        pkHidden->SetInvisible(true);
        CGUIObject* pkB = Child(pkParent, 0, 0, 10, 30);
        CGUIObject* pkC = Child(pkParent, 0, 0, 10, 40);
        // With border 5 and gap 10: A is at 5, B at 5 + 20 + 10 = 35 and C at 35 + 30 + 10 = 75,
        // and the hidden child is not moved. The parent ends at C's bottom, 115, and with the last
        // flag set the border is added again, giving 120.
        H::RepositionChildren(pkParent, 5, 10, H::REPOSITION_ALIGN_TOP, true, bDouble);
        EXPECT_FLOAT_EQ(pkA->GetRelYPos(), 5.0f);
        EXPECT_FLOAT_EQ(pkB->GetRelYPos(), 35.0f);
        EXPECT_FLOAT_EQ(pkC->GetRelYPos(), 75.0f);
        EXPECT_FLOAT_EQ(pkHidden->GetRelYPos(), 4.0f);
        EXPECT_FLOAT_EQ(pkParent->GetHeight(), bDouble ? 120.0f : 115.0f);
        delete pkParent;
    }
}

TEST_F(GUILayoutHelperTest, StackingFromTheFarEdge)
{
    // Without resizing the first child sits at the far edge and later ones before it.
    CGUICompositeObject* pkParent = Composite(&Root(), 50, 100, 200, 300);
    CGUIObject* pkA = Child(pkParent, 0, 0, 30, 20);
    CGUIObject* pkB = Child(pkParent, 0, 0, 40, 30);
    // From the bottom of a 300-high parent: A is at 300 - 5 - 20 = 275 and B at 275 - 10 - 30 =
    // 235. From the right: A is at 200 - 5 - 30 = 165 and B at 165 - 10 - 40 = 115.
    H::RepositionChildren(pkParent, 5, 10, H::REPOSITION_ALIGN_BOTTOM, false, false);
    EXPECT_FLOAT_EQ(pkA->GetRelYPos(), 275.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelYPos(), 235.0f);
    EXPECT_FLOAT_EQ(pkParent->GetHeight(), 300.0f);
    H::RepositionChildren(pkParent, 5, 10, H::REPOSITION_ALIGN_RIGHT, false, false);
    EXPECT_FLOAT_EQ(pkA->GetRelXPos(), 165.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelXPos(), 115.0f);

    // With resizing the parent's far edge stays, and the first child still ends at the far end.
    H::RepositionChildren(pkParent, 5, 10, H::REPOSITION_ALIGN_BOTTOM, true, true);
    EXPECT_FLOAT_EQ(pkParent->GetHeight(), 70.0f);
    EXPECT_FLOAT_EQ(pkParent->GetRelYPos() + pkParent->GetHeight(), 400.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelYPos(), 5.0f);
    EXPECT_FLOAT_EQ(pkA->GetRelYPos(), 45.0f);
    // With border 0, no gap and no second border, the width is 40 + 30 = 70, and the right edge
    // stays at 50 + 200 = 250.
    H::RepositionChildren(pkParent, 0, 0, H::REPOSITION_ALIGN_RIGHT, true, false);
    EXPECT_FLOAT_EQ(pkParent->GetWidth(), 70.0f);
    EXPECT_FLOAT_EQ(pkParent->GetRelXPos() + pkParent->GetWidth(), 250.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelXPos(), 0.0f);
    EXPECT_FLOAT_EQ(pkA->GetRelXPos(), 40.0f);

    // An unknown base point only invalidates.
    H::RepositionChildren(pkParent, 0, 0, H::REPOSITION_ALIGN_INVALID, true, false);
    EXPECT_FLOAT_EQ(pkParent->GetWidth(), 70.0f);
}

TEST_F(GUILayoutHelperTest, ColumnsWrapAtTheBottomAndFollowThePreviousColumn)
{
    // Area 100 high; children of widths 30, 50, 20, 40 and heights 40, 60, 40, 30.
    CGUICompositeObject* pkParent = Composite(&Root(), 0, 0, 400, 200);
    CGUIObject* pkA = Child(pkParent, 9, 9, 30, 40);
    CGUIObject* pkB = Child(pkParent, 9, 9, 50, 60); // ends exactly on the bottom: fits
    CGUIObject* pkHidden = Child(pkParent, 9, 9, 10, 10);
    pkHidden->SetInvisible(true);
    CGUIObject* pkC = Child(pkParent, 9, 9, 20, 40); // breaks: right of A
    CGUIObject* pkD = Child(pkParent, 9, 9, 40, 30); // fits below C: right of B
    // The column starts at (10, 0) in an area 100 high. B ends exactly at 100 and fits. C would
    // end at 140, so it starts a new column at 10 + A's width of 30 = 40. D is placed below C, to
    // the right of B at 10 + 50 = 60. The hidden child goes to the area's origin and keeps its
    // size.
    H::AdjustListArrangement(pkParent, CGUIRect(10, 0, 400, 100), false, H::LIST_ALIGN_VERTICAL);
    ExpectRect(Rel(pkA), 10, 0, 40, 40);
    ExpectRect(Rel(pkB), 10, 40, 60, 100);
    ExpectRect(Rel(pkHidden), 10, 0, 20, 10);
    ExpectRect(Rel(pkC), 40, 0, 60, 40);
    ExpectRect(Rel(pkD), 60, 40, 100, 70);

    // Unified sizes: every child is 50 x 60, columns step by the largest width.
    H::AdjustListArrangement(pkParent, CGUIRect(0, 0, 400, 130), true, H::LIST_ALIGN_VERTICAL);
    ExpectRect(Rel(pkA), 0, 0, 50, 60);
    ExpectRect(Rel(pkB), 0, 60, 50, 120);
    ExpectRect(Rel(pkC), 50, 0, 100, 60);
    ExpectRect(Rel(pkD), 50, 60, 100, 120);
}

TEST_F(GUILayoutHelperTest, RowsWrapAtTheRightEdge)
{
    CGUICompositeObject* pkParent = Composite(&Root(), 0, 0, 400, 400);
    CGUIObject* pkA = Child(pkParent, 0, 0, 40, 30);
    CGUIObject* pkB = Child(pkParent, 0, 0, 60, 50);
    CGUIObject* pkC = Child(pkParent, 0, 0, 40, 20); // breaks: below A
    CGUIObject* pkD = Child(pkParent, 0, 0, 30, 10); // fits: below B
    // Rows start at (0, 5) in an area 100 wide. C would end at 140, so it starts below A at 5 + 30
    // = 35. D fits to its right, below B at 5 + 50 = 55.
    H::AdjustListArrangement(pkParent, CGUIRect(0, 5, 100, 400), false, H::LIST_ALIGN_HORIZONTAL);
    ExpectRect(Rel(pkA), 0, 5, 40, 35);
    ExpectRect(Rel(pkB), 40, 5, 100, 55);
    ExpectRect(Rel(pkC), 0, 35, 40, 55);
    ExpectRect(Rel(pkD), 40, 55, 70, 65);
}

TEST_F(GUILayoutHelperTest, SpreadLinesChildrenUpInOrderOfPosition)
{
    CGUICompositeObject* pkParent = Composite(&Root(), 10, 10, 400, 400);
    CGUIObject* pkA = Child(pkParent, 100, 0, 30, 10);
    CGUIObject* pkB = Child(pkParent, 20, 5, 40, 10);
    CGUIObject* pkC = Child(pkParent, 60, 9, 10, 10);
    // Children are sorted by x position (B 20, C 60, A 100). The first stays put, and each next
    // one starts after the previous one plus gap 5: C at 20 + 40 + 5 = 65 and A at 65 + 10 + 5 =
    // 80.
    H::SpreadHorizontally(pkParent, 5);
    EXPECT_FLOAT_EQ(pkB->GetRelXPos(), 20.0f);
    EXPECT_FLOAT_EQ(pkC->GetRelXPos(), 65.0f);
    EXPECT_FLOAT_EQ(pkA->GetRelXPos(), 80.0f);
    // Sorted by y (A 0, B 5, C 9) with gap 1: B goes to 0 + 10 + 1 = 11 and C to 22.
    H::SpreadVertically(pkParent, 1);
    EXPECT_FLOAT_EQ(pkA->GetRelYPos(), 0.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelYPos(), 11.0f);
    EXPECT_FLOAT_EQ(pkC->GetRelYPos(), 22.0f);
}

TEST_F(GUILayoutHelperTest, DistributeSpacesCentresEvenly)
{
    CGUICompositeObject* pkParent = Composite(&Root(), 0, 0, 400, 400);
    ObjectPtrList kList;
    CGUIObject* pkA = Child(pkParent, 0, 0, 20, 20);    // centre 10
    CGUIObject* pkB = Child(pkParent, 15, 50, 10, 10);  // moved to centre 60
    CGUIObject* pkC = Child(pkParent, 100, 100, 20, 20); // centre 110
    kList.AddAtEnd(pkA);
    kList.AddAtEnd(pkB);
    kList.AddAtEnd(pkC);
    // The outer centres stay at 10 and 110, and B's centre moves to 60 on both axes, so B's corner
    // is at 55.
    H::DistributeObjects(kList, true, true);
    EXPECT_FLOAT_EQ(pkA->GetRelXPos(), 0.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelXPos() + 5.0f, 60.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelYPos() + 5.0f, 60.0f);
    EXPECT_FLOAT_EQ(pkC->GetRelXPos(), 100.0f);

    // Fewer than three objects: nothing.
    kList.Remove(pkC);
    // With only two objects in the list, B stays at 55.
    H::DistributeObjects(kList, true, false);
    EXPECT_FLOAT_EQ(pkB->GetRelXPos(), 55.0f);
}
