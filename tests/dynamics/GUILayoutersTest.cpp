/*
 * Checks how each layouter places its object when the object or its parent changes, and how
 * layouters are written to and read from streams. Each test builds a composite under the fixture's
 * root with Parent and fills it with probe children through Child. A layouter is then attached to
 * a child or to the composite. From then on, size and position setters on either side run it, so
 * most checks read the geometry straight after a setter. The stream tests write a layouter into a
 * scripted writer, compare the recorded items and read them back through a scripted reader that is
 * alive during the call.
 */
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"
#include "tests/core/TreeFixture.h"

#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "dynamics/layouters/GUIGroupLayouter.h"
#include "dynamics/layouters/GUILayouterAlignToParent.h"
#include "dynamics/layouters/GUILayouterAnchor.h"
#include "dynamics/layouters/GUILayouterGrid.h"
#include "dynamics/layouters/GUILayouterList.h"
#include "dynamics/layouters/GUILayouterPercentage.h"
#include "dynamics/layouters/GUILayouterReposition.h"
#include "streaming/GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
class GUILayoutersTest : public CTreeFixture
{
protected:
    // The parent always sits at (0, 0) in the root; only its size varies between tests.
    CGUICompositeObject* Parent(Qe_Value vW, Qe_Value vH) { return new CGUICompositeObject(&Root(), 0, 0, vW, vH); }
    // Static because it needs no fixture state: the parent passed in receives the new child.
    static CGUIObject* Child(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH)
    {
        return new CProbeObject(pkParent, vX, vY, vW, vH);
    }
};
} // namespace

TEST_F(GUILayoutersTest, AnchorStretchesFollowsOrKeepsTheCentre)
{
    // One row per anchor combination, with the geometry expected once the parent has grown.
    struct Case
    {
        Qe_Bool bTop, bBottom, bLeft, bRight;
        Qe_Value vX, vY, vW, vH; // after the parent grows from 200 x 100 to 300 x 200
    };
    // The child starts at (10, 20) with size 180 x 40 in a 200 x 100 parent.
    const Case akCases[] = {
        {true, false, true, true, 10, 20, 280, 40},    // left and right: stretches
        {false, true, false, true, 110, 120, 180, 40}, // right and bottom: follows the far edges
        {true, false, true, false, 10, 20, 180, 40},   // top and left: stays
        {false, false, false, false, 60, 60, 180, 40}, // none: centre keeps its fraction
        {true, true, false, false, 60, 20, 180, 140},  // top and bottom: stretches vertically
    };
    // Each case builds its own parent and child, so distances recorded by one anchor never carry
    // into the next case.
    for (const Case& kCase : akCases)
    {
        CGUICompositeObject* pkParent = Parent(200, 100);
        CGUIObject* pkChild = Child(pkParent, 10, 20, 180, 40);
        CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkChild);
        // Anchors are set before the resize, so the kept distances come from the 200 x 100 start.
        // For right and bottom these are 200 - 190 = 10 and 100 - 60 = 40, which gives x = 300 -
        // 10 - 180 = 110 and y = 200 - 40 - 40 = 120.
        pkAnchor->SetAnchors(kCase.bTop, kCase.bBottom, kCase.bLeft, kCase.bRight);
        // With no anchor the centre keeps its fraction. 100 / 200 = 0.5 of the width becomes 150
        // of 300, so x = 150 - 90 = 60. 40 / 100 = 0.4 of the height becomes 80 of 200, so y = 80
        // - 20 = 60.
        pkParent->SetWidth(300);
        pkParent->SetHeight(200);
        // Names a failing case by its four flags in the order top, bottom, left, right, e.g.
        // "1011" for the horizontal stretch.
        const std::string kName = std::to_string(kCase.bTop) + std::to_string(kCase.bBottom) +
                                  std::to_string(kCase.bLeft) + std::to_string(kCase.bRight);
        EXPECT_FLOAT_EQ(pkChild->GetRelXPos(), kCase.vX) << kName;
        EXPECT_FLOAT_EQ(pkChild->GetRelYPos(), kCase.vY) << kName;
        // Stretching keeps both opposite distances, so the size grows by the whole growth of the
        // parent: 180 + 100 = 280 for left and right, and 40 + 100 = 140 for top and bottom.
        EXPECT_FLOAT_EQ(pkChild->GetWidth(), kCase.vW) << kName;
        EXPECT_FLOAT_EQ(pkChild->GetHeight(), kCase.vH) << kName;
        delete pkParent;
    }
}

TEST_F(GUILayoutersTest, AnchorRecordsTheObjectsOwnChangesAndSetsBitsFromFlags)
{
    CGUICompositeObject* pkParent = Parent(200, 100);
    CGUIObject* pkChild = Child(pkParent, 10, 10, 50, 20);
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkChild);
    // The four-flag form sets the bits that IsAnchorSet tests: false, true, false, true leaves
    // only bottom and right set.
    pkAnchor->SetAnchors(false, true, false, true);
    EXPECT_TRUE(pkAnchor->IsAnchorSet(CGUILayouterAnchor::ANCHOR_RIGHT));
    EXPECT_TRUE(pkAnchor->IsAnchorSet(CGUILayouterAnchor::ANCHOR_BOTTOM));
    EXPECT_FALSE(pkAnchor->IsAnchorSet(CGUILayouterAnchor::ANCHOR_TOP));
    // Distance to the parent's right edge is 200 - (10 + 50) = 140.
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceRight(), 140.0f);
    pkChild->SetRelXPos(100); // the object moves itself: the new distance is kept from now on
    // Recorded again after the move: 200 - (100 + 50) = 50.
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceRight(), 50.0f);
    pkParent->SetWidth(400);
    // The resize uses the newer 50, not the 140 taken when the anchors were set: 400 - 50 - 50 =
    // 300.
    EXPECT_FLOAT_EQ(pkChild->GetRelXPos(), 300.0f);
}

// A side not anchored keeps no distance: after the parent changes size the distance recorded is the one
// the object stands at, as an object reading an export of it records again (found by the dialog-export
// fuzzer: a left-anchored button in a scroll bar that the scroll view widened after reading).
TEST_F(GUILayoutersTest, AnchorDistancesOfFreeSidesFollowTheParent)
{
    CGUICompositeObject* pkParent = Parent(80, 20);
    CGUIObject* pkChild = Child(pkParent, 0, 0, 20, 10);
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkChild);
    pkAnchor->SetAnchors(true, false, true, false);
    // Free sides still carry distances: 80 - 20 = 60 to the right and 20 - 10 = 10 to the bottom.
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceRight(), 60.0f);
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceBottom(), 10.0f);
    pkParent->SetWidth(100);
    pkParent->SetHeight(50);
    // Top and left hold the object where it was, so only the free distances change.
    EXPECT_FLOAT_EQ(pkChild->GetRelXPos(), 0.0f);
    EXPECT_FLOAT_EQ(pkChild->GetRelYPos(), 0.0f);
    // The distances are taken again from where the object now stands: 100 - 20 = 80 and 50 - 10 =
    // 40.
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceRight(), 80.0f);
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceBottom(), 40.0f);
}

TEST_F(GUILayoutersTest, AlignToParentSnapsBackAtOnce)
{
    CGUICompositeObject* pkParent = Parent(200, 100);
    CGUIObject* pkChild = Child(pkParent, 0, 0, 40, 20);
    CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(pkChild);
    // Centre horizontally, bottom vertically.
    pkAlign->SetAlignment(CGUILayouterAlignToParent::ALIGN_H_CENTER, CGUILayouterAlignToParent::ALIGN_V_BOTTOM);
    // DoLayout with every edge flagged gives the first placement: x = (200 - 40) / 2 = 80 and y =
    // 100 - 20 = 80.
    pkAlign->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    EXPECT_FLOAT_EQ(pkChild->GetRelXPos(), 80.0f);
    EXPECT_FLOAT_EQ(pkChild->GetRelYPos(), 80.0f);
    // The layouter also runs on the object's own changes, so a move made by hand is undone at
    // once.
    pkChild->SetRelXPos(3);
    EXPECT_FLOAT_EQ(pkChild->GetRelXPos(), 80.0f);
    // A new width changes the centred position: (200 - 100) / 2 = 50.
    pkChild->SetWidth(100);
    EXPECT_FLOAT_EQ(pkChild->GetRelXPos(), 50.0f);
    // Parent changes run it too: 300 - 20 = 280 keeps the bottom alignment.
    pkParent->SetHeight(300);
    EXPECT_FLOAT_EQ(pkChild->GetRelYPos(), 280.0f);
}

// A layouter that sets what it computes from a value that is not a number would never see its value
// stored (NaN equals nothing) and would lay out again without end: such values never reach the geometry.
TEST_F(GUILayoutersTest, LayoutersComeToRestWhenAComputedValueIsNotFinite)
{
    // Quiet NaN of the value type, fed into sizes that the layouters read.
    const Qe_Value vNaN = std::numeric_limits<Qe_Value>::quiet_NaN();
    {
        CGUICompositeObject* pkParent = Parent(200, 100);
        CGUIObject* pkChild = Child(pkParent, 0, 0, 40, 20);
        CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(pkChild);
        pkAlign->SetAlignment(CGUILayouterAlignToParent::ALIGN_H_CENTER, CGUILayouterAlignToParent::ALIGN_V_CENTER);
        // Centred gives (200 - 40) / 2 = 80 and (100 - 20) / 2 = 40, so the rect is 80, 40 to 120,
        // 60.
        pkAlign->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
        // Both NaN sizes are set while the layouter is attached. The rect afterwards must equal
        // the one before, so neither the size nor a position computed from it may be stored.
        pkChild->SetWidth(vNaN);
        pkChild->SetHeight(vNaN);
        EXPECT_TRUE(SameRect(pkChild->GetRelRect(), CGUIRect(80, 40, 120, 60)));
        delete pkParent;
    }
    {
        CGUICompositeObject* pkParent = Parent(100, 500);
        CGUIObject* pkA = Child(pkParent, 0, 0, 10, 10);
        Child(pkParent, 0, 0, 10, 20);
        // Top-aligned stacking with gap 4 and no border makes the composite 10 + 4 + 20 = 34 high.
        CGUILayouterReposition* pkLayouter =
            new CGUILayouterReposition(pkParent, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 4, false);
        pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
        // A NaN height for the first child, then a parent width change that runs the layouter
        // again. The check is reached only if these calls return, and the height must still be 34.
        pkA->SetHeight(vNaN);
        pkParent->SetWidth(120);
        EXPECT_FLOAT_EQ(pkParent->GetHeight(), 34.0f);
        delete pkParent;
    }
}

// Finite geometry brings every layout to rest as well, at the bounds a stream allows (+-2^24, where a
// float no longer holds half pixels) and at sizes of 0: a centring layouter on a child of a composite
// that a reposition layouter stacks and resizes, from each base point, with and without take-over.
TEST_F(GUILayoutersTest, LayoutersComeToRestOnFiniteGeometryAtTheBoundsAndAtSizesOfZero)
{
    // Each of the four stacking directions.
    const CGUILayoutHelper::RepositionAlignment_t aeBasePoints[] = {
        CGUILayoutHelper::REPOSITION_ALIGN_TOP, CGUILayoutHelper::REPOSITION_ALIGN_BOTTOM,
        CGUILayoutHelper::REPOSITION_ALIGN_LEFT, CGUILayoutHelper::REPOSITION_ALIGN_RIGHT};
    // Sizes of 0 and 1, 2^24 - 1, and plus and minus 2^24.
    const Qe_Value avValues[] = {0.0f, 1.0f, 16777215.0f, 16777216.0f, -16777216.0f};
    // True only if position and size are all finite numbers.
    const auto Finite = [](const CGUIObject* pkObject)
    {
        return std::isfinite(pkObject->GetRelXPos()) && std::isfinite(pkObject->GetRelYPos()) &&
               std::isfinite(pkObject->GetWidth()) && std::isfinite(pkObject->GetHeight());
    };
    // 4 base points x 2 take-over settings x 5 sizes x 3 gaps = 120 trees, each built and deleted
    // within its own round.
    for (const CGUILayoutHelper::RepositionAlignment_t eBasePoint : aeBasePoints)
    {
        for (const Qe_Bool bTakeOver : {false, true})
        {
            for (const Qe_Value vSize : avValues)
            {
                for (const Qe_Value vGap : {0.0f, 16777216.0f, -16777216.0f})
                {
                    const std::string kName = std::to_string(eBasePoint) + " " + std::to_string(bTakeOver) + " " +
                                              std::to_string(vSize) + " " + std::to_string(vGap);
                    CGUICompositeObject* pkOuter = Parent(vSize, vSize);
                    // A group of zero height inside the outer composite; the gap value also serves
                    // as its x.
                    CGUICompositeObject* pkGroup = new CGUICompositeObject(pkOuter, vGap, vSize, vSize, 0);
                    CGUIObject* pkA = Child(pkGroup, vSize, vGap, vSize, vSize);
                    CGUIObject* pkB = Child(pkGroup, vGap, vSize, 0, 0);
                    // The centring layouter sits on a child of the stacked group, so stacking
                    // moves and resizes that child's parent while the layouter places the child.
                    CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(pkB);
                    pkAlign->SetAlignment(CGUILayouterAlignToParent::ALIGN_H_CENTER,
                                          CGUILayouterAlignToParent::ALIGN_V_CENTER);
                    // Placed once before the reposition layouter exists.
                    pkAlign->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
                    CGUILayouterReposition* pkReposition =
                        new CGUILayouterReposition(pkGroup, eBasePoint, vGap, bTakeOver);
                    // The border takes the gap's value, so it also reaches plus or minus 2^24.
                    pkReposition->SetBorder(vGap);
                    pkReposition->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
                    // Negative sizes and the extreme gap are pushed into every object in turn, and
                    // each setter runs whatever layouters react to it. The check is reached only
                    // when each of these calls returns.
                    pkA->SetHeight(-vSize);
                    pkA->SetWidth(vGap);
                    pkB->SetWidth(vSize);
                    pkB->SetHeight(-vSize);
                    pkOuter->SetWidth(vGap);
                    pkOuter->SetHeight(-vSize);
                    pkGroup->SetRelXPos(vSize);
                    pkGroup->SetHeight(vGap);
                    // Only finiteness is checked; the positions themselves are not fixed for these
                    // inputs.
                    EXPECT_TRUE(Finite(pkGroup) && Finite(pkA) && Finite(pkB)) << kName;
                    delete pkOuter;
                }
            }
        }
    }
}

TEST_F(GUILayoutersTest, PercentageControlsOnlyNonNegativeFractions)
{
    CGUICompositeObject* pkParent = Parent(200, 100);
    CGUIObject* pkChild = Child(pkParent, 7, 9, 10, 10);
    // -1 for x and y leaves them uncontrolled, while 0.5 for width and height ties both to the
    // parent; the layouter itself is not kept here.
    new CGUILayouterPercentage(pkChild, -1, -1, 0.5f, 0.5f);
    pkParent->SetWidth(400);
    // x and y stay at 7 and 9 because their fractions are negative.
    EXPECT_FLOAT_EQ(pkChild->GetRelXPos(), 7.0f);
    EXPECT_FLOAT_EQ(pkChild->GetRelYPos(), 9.0f);
    // 0.5 x 400 = 200 after the resize, and 0.5 x 100 = 50 for the unchanged height.
    EXPECT_FLOAT_EQ(pkChild->GetWidth(), 200.0f);
    EXPECT_FLOAT_EQ(pkChild->GetHeight(), 50.0f);
}

TEST_F(GUILayoutersTest, RepositionSizesItsCompositeAndRunsWhenTheCompositeChanges)
{
    CGUICompositeObject* pkParent = Parent(100, 500);
    CGUIObject* pkA = Child(pkParent, 0, 0, 10, 10);
    CGUIObject* pkB = Child(pkParent, 0, 0, 10, 20);
    // Stacks the children from the top with a gap of 4.
    CGUILayouterReposition* pkLayouter =
        new CGUILayouterReposition(pkParent, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 4, false);
    pkLayouter->SetBorder(2);
    // With a border of 2 at both ends, the composite gets 2 + 10 + 4 + 20 + 2 = 38. A starts at 2
    // and B at 2 + 10 + 4 = 16.
    pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    EXPECT_FLOAT_EQ(pkParent->GetHeight(), 38.0f);
    EXPECT_FLOAT_EQ(pkA->GetRelYPos(), 2.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelYPos(), 16.0f);
    // Without take-over the layouter also runs when its own composite changes size.
    pkA->SetHeight(30);
    // After the width change, the run has used A's new height: B moves to 2 + 30 + 4 = 36 and the
    // composite grows to 2 + 30 + 4 + 20 + 2 = 58.
    pkParent->SetWidth(120);
    EXPECT_FLOAT_EQ(pkB->GetRelYPos(), 36.0f);
    EXPECT_FLOAT_EQ(pkParent->GetHeight(), 58.0f);
}

TEST_F(GUILayoutersTest, GridWithTakeOverFillsTheParentFirst)
{
    CGUICompositeObject* pkOuter = Parent(300, 200);
    CGUICompositeObject* pkGroup = new CGUICompositeObject(pkOuter, 10, 10, 50, 50);
    CGUIObject* pkA = Child(pkGroup, 0, 0, 10, 10);
    CGUIObject* pkB = Child(pkGroup, 0, 0, 10, 10);
    // One row, two columns, take-over of the parent's layout and equal cell sizes.
    CGUILayouterGrid* pkGrid = new CGUILayouterGrid(pkGroup, 1, 2, true, true);
    // With take-over the grid depends on the parent's size, so the group is sized from the outer
    // composite rather than from its own 50 x 50.
    EXPECT_TRUE(pkGrid->IsDependentOnParentSize());
    EXPECT_FLOAT_EQ(pkGroup->GetRelXPos(), 0.0f);
    // The group fills the 300-wide outer composite from x = 0, and the two equal cells get 300 / 2
    // = 150 each.
    EXPECT_FLOAT_EQ(pkGroup->GetWidth(), 300.0f);
    EXPECT_FLOAT_EQ(pkA->GetWidth(), 150.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelXPos(), 150.0f);
    // From the parent's refresh.
    pkOuter->SetWidth(400);
    // 400 / 2 = 200 gives B's new position.
    EXPECT_FLOAT_EQ(pkGroup->GetWidth(), 400.0f);
    EXPECT_FLOAT_EQ(pkB->GetRelXPos(), 200.0f);
}

TEST_F(GUILayoutersTest, AGroupLayouterOnAPlainObjectLogsAndArrangesNothing)
{
    CGUICompositeObject* pkParent = Parent(100, 100);
    CGUIObject* pkPlain = Child(pkParent, 1, 2, 3, 4);
    // Collects the trace lines written from here on.
    CTraceRecorder kLog;
    // A group layouter needs a composite, so a plain probe object must produce exactly one error
    // line.
    CGUILayouterList* pkList = new CGUILayouterList(pkPlain, CGUILayoutHelper::LIST_ALIGN_VERTICAL, false);
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_NE(kLog.Lines()[0].find("ERROR: A GUIGroupLayouter may only be associated to a composite object. \n"),
              std::string::npos);
    // The object stays associated even though the layouter cannot arrange it, and LayoutAction
    // returns false for it.
    EXPECT_EQ(pkList->GetAssociatedObject(), pkPlain);
    EXPECT_FALSE(pkList->LayoutAction());
}

TEST_F(GUILayoutersTest, StandardFactoryMakesEveryLayouterUnattached)
{
    CGUIStandardFactory kFactory;
    // Covers each ID from LAYOUTER_PERCENTAGE through LAYOUTER_ANCHOR, counting up in steps of
    // one.
    for (int iID = LAYOUTER_PERCENTAGE; iID <= LAYOUTER_ANCHOR; ++iID)
    {
        // The unique_ptr owns each layouter made, so each is deleted at the end of its round.
        std::unique_ptr<CGUILayouter> pkLayouter(kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)));
        ASSERT_NE(pkLayouter, nullptr) << iID;
        EXPECT_EQ(pkLayouter->GetAssociatedObject(), nullptr);
        // Only the IDs from LAYOUTER_LIST through LAYOUTER_REPOSITION may report themselves as
        // group layouters.
        EXPECT_EQ(pkLayouter->IsGroupLayouter(), iID >= LAYOUTER_LIST && iID <= LAYOUTER_REPOSITION) << iID;
    }
    // The start tag is not a layouter class and yields nullptr.
    EXPECT_EQ(kFactory.CreateLayouter(LAYOUTER_START_TAG), nullptr);
    std::unique_ptr<CGUILayouter> pkPercentage(kFactory.CreateLayouter(LAYOUTER_PERCENTAGE));
    // A factory-made percentage layouter starts with -1 as its width fraction, the value that
    // leaves width uncontrolled.
    EXPECT_FLOAT_EQ(static_cast<CGUILayouterPercentage*>(pkPercentage.get())->GetWidthPercentage(), -1.0f);
    std::unique_ptr<CGUILayouter> pkReposition(kFactory.CreateLayouter(LAYOUTER_REPOSITION));
    // A fresh reposition layouter starts with an invalid base point until a stream sets one.
    EXPECT_EQ(static_cast<CGUILayouterReposition*>(pkReposition.get())->GetBasePoint(),
              CGUILayoutHelper::REPOSITION_ALIGN_INVALID);
}

// ---------------------------------------------------------------------------------------------------------
// Streams

namespace
{
// Short alias for the script items that the expected streams are built from.
typedef ScriptItem S;

// Writes the layouter with its class ID and reads the result into a fresh one of the factory.
template <class T>
std::unique_ptr<T> RoundTrip(T& rkLayouter, LayouterClassID_t eID, Script_t& rkScript)
{
    // Neither WriteToStream nor ReadFromStream takes a stream argument; here they use the scripted
    // writer or reader that is alive at the time of the call.
    CScriptedStreamWriter kWriter;
    rkLayouter.WriteToStream(true);
    rkScript = kWriter.GetScript();
    // The factory manager consumes the frame and the class ID before the layouter reads.
    Script_t kBody(rkScript.begin() + 2, rkScript.end() - 1);
    CScriptedStreamReader kReader(kBody);
    CGUIStandardFactory kFactory;
    // eID must be the class ID of T, since the factory's result is cast to T without a check.
    std::unique_ptr<T> pkCopy(static_cast<T*>(kFactory.CreateLayouter(eID)));
    pkCopy->ReadFromStream();
    // Reading must consume every item of the body.
    EXPECT_TRUE(kReader.AtEnd());
    return pkCopy;
}
} // namespace

TEST_F(GUILayoutersTest, EachLayouterWritesItsCurrentVersionAndReadsItBack)
{
    Script_t kScript;
    // No object is attached, so both distances are written as 0.
    CGUILayouterAnchor kAnchor(nullptr);
    // Bit-mask form of SetAnchors: left and bottom.
    kAnchor.SetAnchors(CGUILayouterAnchor::ANCHOR_LEFT | CGUILayouterAnchor::ANCHOR_BOTTOM);
    std::unique_ptr<CGUILayouterAnchor> pkAnchor = RoundTrip(kAnchor, LAYOUTER_ANCHOR, kScript);
    // Between the opening and closing comments come class ID -1, version 1, the four flags, and
    // then only the bottom and right distances.
    EXPECT_EQ(kScript, (Script_t{S::Comment("GUILayouterAnchor"), S::Int("LayouterClassID", -1),
                                 S::Int("ClassVersion", 1), S::Bool("AnchorTop", false), S::Bool("AnchorBottom", true),
                                 S::Bool("AnchorLeft", true), S::Bool("AnchorRight", false),
                                 S::Float("DistanceBottom", 0), S::Float("DistanceRight", 0),
                                 S::Comment("/GUILayouterAnchor")}));
    EXPECT_TRUE(pkAnchor->IsAnchorSet(CGUILayouterAnchor::ANCHOR_LEFT));
    EXPECT_TRUE(pkAnchor->IsAnchorSet(CGUILayouterAnchor::ANCHOR_BOTTOM));

    CGUILayouterAlignToParent kAlign(nullptr);
    kAlign.SetAlignment(CGUILayouterAlignToParent::ALIGN_H_RIGHT, CGUILayouterAlignToParent::ALIGN_V_CENTER);
    std::unique_ptr<CGUILayouterAlignToParent> pkAlign = RoundTrip(kAlign, LAYOUTER_ALIGN_TO_PARENT, kScript);
    EXPECT_EQ(pkAlign->GetHorizontalAlignment(), CGUILayouterAlignToParent::ALIGN_H_RIGHT);
    EXPECT_EQ(pkAlign->GetVerticalAlignment(), CGUILayouterAlignToParent::ALIGN_V_CENTER);

    // Fractions 0.1, 0.2 and 0.3, with -1 for the height, which must come back as -1.
    CGUILayouterPercentage kPercentage(nullptr, 0.1f, 0.2f, 0.3f, -1);
    std::unique_ptr<CGUILayouterPercentage> pkPercentage = RoundTrip(kPercentage, LAYOUTER_PERCENTAGE, kScript);
    EXPECT_FLOAT_EQ(pkPercentage->GetYPosPercentage(), 0.2f);
    EXPECT_FLOAT_EQ(pkPercentage->GetHeightPercentage(), -1.0f);

    CGUILayouterGrid kGrid(nullptr, 3, 4, true, true);
    std::unique_ptr<CGUILayouterGrid> pkGrid = RoundTrip(kGrid, LAYOUTER_GRID, kScript);
    // Version 2 of the grid writes its group part (version 1 and the take-over flag) right after
    // its own version, ahead of row, column and same-size.
    EXPECT_EQ(kScript, (Script_t{S::Comment("GUILayouterGrid"), S::Int("LayouterClassID", -3),
                                 S::Int("ClassVersion", 2), S::Int("ClassVersion", 1),
                                 S::Bool("TakeOverParentLayout", true), S::Int("Row", 3), S::Int("Column", 4),
                                 S::Bool("MakeSameSize", true), S::Comment("/GUILayouterGrid")}));
    EXPECT_EQ(pkGrid->GetRow(), 3u);
    EXPECT_EQ(pkGrid->GetColumn(), 4u);
    EXPECT_TRUE(pkGrid->IsMakeSameSize());
    EXPECT_TRUE(pkGrid->IsTakeOverParentLayout());

    // A list with a vertical base point and no take-over.
    CGUILayouterList kList(nullptr, CGUILayoutHelper::LIST_ALIGN_VERTICAL, false);
    EXPECT_EQ(RoundTrip(kList, LAYOUTER_LIST, kScript)->GetBasePoint(), CGUILayoutHelper::LIST_ALIGN_VERTICAL);

    CGUILayouterReposition kReposition(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_RIGHT, 6, false);
    kReposition.SetBorder(3);
    // Set to false so that the stream, not a default, must supply the flag to the copy.
    kReposition.SetResizeObject(false);
    std::unique_ptr<CGUILayouterReposition> pkReposition = RoundTrip(kReposition, LAYOUTER_REPOSITION, kScript);
    EXPECT_EQ(pkReposition->GetBasePoint(), CGUILayoutHelper::REPOSITION_ALIGN_RIGHT);
    EXPECT_FLOAT_EQ(pkReposition->GetGap(), 6.0f);
    EXPECT_FLOAT_EQ(pkReposition->GetBorder(), 3.0f);
    EXPECT_FALSE(pkReposition->IsResizeObject());
}

TEST_F(GUILayoutersTest, OlderVersionsPutTheGroupPartLast)
{
    {
        // Version 1 of the reposition layouter carries no resize flag: it keeps its constructed true.
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 1), S::Int("BasePoint", 1),
                                               S::Float("GapBetweenChildren", 2), S::Float("BorderSpace", 3),
                                               S::Int("ClassVersion", 1), S::Bool("TakeOverParentLayout", true)});
        // The stream overwrites the constructor values: BasePoint 1 reads as
        // REPOSITION_ALIGN_BOTTOM, and the group part, read last, turns take-over on.
        CGUILayouterReposition kLayouter(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_INVALID, 0, false);
        kLayouter.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_TRUE(kLayouter.IsResizeObject());
        EXPECT_TRUE(kLayouter.IsTakeOverParentLayout());
        EXPECT_EQ(kLayouter.GetBasePoint(), CGUILayoutHelper::REPOSITION_ALIGN_BOTTOM);
    }
    {
        // Version 2 adds ResizeObject after the border, still ahead of the group part at the end.
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 2), S::Int("BasePoint", 0),
                                               S::Float("GapBetweenChildren", 2), S::Float("BorderSpace", 3),
                                               S::Bool("ResizeObject", false), S::Int("ClassVersion", 0),
                                               S::Bool("TakeOverParentLayout", false)});
        CGUILayouterReposition kLayouter(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_INVALID, 0, false);
        kLayouter.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_FALSE(kLayouter.IsResizeObject());
    }
    {
        // Grid version 1 puts row, column and same-size first and the group part last, the reverse
        // of version 2.
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 1), S::Int("Row", 2), S::Int("Column", 5),
                                               S::Bool("MakeSameSize", false), S::Int("ClassVersion", 1),
                                               S::Bool("TakeOverParentLayout", false)});
        CGUILayouterGrid kGrid;
        kGrid.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kGrid.GetColumn(), 5u);
    }
    {
        // List version 0: ListBasePoint 1 reads as LIST_ALIGN_VERTICAL.
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 0), S::Int("ListBasePoint", 1),
                                               S::Int("ClassVersion", 1), S::Bool("TakeOverParentLayout", false)});
        CGUILayouterList kList;
        kList.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kList.GetBasePoint(), CGUILayoutHelper::LIST_ALIGN_VERTICAL);
    }
}

TEST_F(GUILayoutersTest, NewerVersionsAreRefused)
{
    CTraceRecorder kLog;
    // Version 3 is above the 2 the grid writes, so reading stops at that first item with an
    // exception.
    CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 3)});
    CGUILayouterGrid kGrid;
    EXPECT_THROW(kGrid.ReadFromStream(), CGUIStreamingException);
    // Besides throwing, the read logs a line naming the class and method.
    ASSERT_FALSE(kLog.Lines().empty());
    EXPECT_NE(kLog.Lines()[0].find("GUILayouterGrid::ReadFromStream: Incompatible class version!"), std::string::npos);
}
