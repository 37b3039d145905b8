/*
 * Checks the two-way link between an object and its layouter and who deletes whom. Setting either
 * side updates the other, and moving a layouter detaches it from its old object without deleting
 * it. Replacing, releasing or deleting the object deletes the layouter, while deleting the
 * layouter clears the object's pointer. Geometry setters call InitLayouter with a per-setter
 * change kind only when a finite value differs from the current one. Joining a parent or a
 * composite size change runs DoLayout on the layouter and on the children's layouters. A probe
 * layouter writes every call into the fixture's log, which lets each test compare the exact order.
 */
#include "tests/core/TreeFixture.h"

#include "core/GUILayouter.h"

#include "core/GUICompositeObject.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace
{
// Records every call it receives, tagged with its name and the change kind.
class CProbeLayouter : public CGUILayouter
{
public:
    // The base is built with no object, so the probe starts unassociated until SetLayouter or
    // SetAssociatedObject links it. The last argument is what IsDependentOnParentSize returns, and
    // tests may flip it later through m_bDependent.
    CProbeLayouter(std::vector<std::string>& rkLog, const std::string& kName,
                   Qe_Bool bDependentOnParentSize = false)
        : CGUILayouter(nullptr), m_rkLog(rkLog), m_kName(kName), m_bDependent(bDependentOnParentSize)
    {
    }
    // Logging the deletion lets the tests see exactly when the owning object destroys its
    // layouter.
    ~CProbeLayouter() override { m_rkLog.push_back(m_kName + " deleted"); }

    Qe_Bool IsDependentOnParentSize() override { return m_bDependent; }
    void DoLayout(eMovedEdges_t eMovedEdges) override
    {
        m_rkLog.push_back(m_kName + " DoLayout " + std::to_string(eMovedEdges));
    }
    void InitLayouter(eMovedEdges_t eMovedEdges) override
    {
        m_rkLog.push_back(m_kName + " Init " + std::to_string(eMovedEdges));
    }

    // Holds the fixture's log by reference, so every probe writes into the single sequence the
    // test compares.
    std::vector<std::string>& m_rkLog;
    std::string m_kName;
    Qe_Bool m_bDependent;
};

class GUILayouterTest : public CTreeFixture
{
protected:
    std::vector<std::string> m_kLog;
};

// The change kind expected when a layouter is attached or its object joins a parent, as text to
// match the log.
const std::string ALL = std::to_string(CGUILayouter::CHANGED_EDGE_ALL);
} // namespace

TEST_F(GUILayouterTest, AnObjectTakesALayouterAndAssociatesItWithItself)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeLayouter* pkLayouter = new CProbeLayouter(m_kLog, "L");
    pkObject->SetLayouter(pkLayouter);
    EXPECT_EQ(pkObject->GetLayouter(), pkLayouter);
    EXPECT_EQ(pkLayouter->GetAssociatedObject(), pkObject);
    // Attaching runs InitLayouter exactly once, with all edges.
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"L Init " + ALL}));
}

TEST_F(GUILayouterTest, ReplacingOrDroppingTheLayouterDeletesTheOldOne)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    pkObject->SetLayouter(new CProbeLayouter(m_kLog, "old"));
    pkObject->SetLayouter(new CProbeLayouter(m_kLog, "new"));
    pkObject->SetLayouter(nullptr);
    // The old layouter is deleted only after the new one's Init. Setting nullptr deletes the
    // current one and leaves the object without a layouter.
    EXPECT_EQ(m_kLog,
              (std::vector<std::string>{"old Init " + ALL, "new Init " + ALL, "old deleted", "new deleted"}));
    EXPECT_EQ(pkObject->GetLayouter(), nullptr);
}

TEST_F(GUILayouterTest, ALayouterMovedToAnotherObjectLeavesTheFirstWithoutBeingDeleted)
{
    CGUIObject* pkA = new CProbeObject(&Root(), 0, 0, 10, 10);
    CGUIObject* pkB = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeLayouter* pkLayouter = new CProbeLayouter(m_kLog, "L");
    pkA->SetLayouter(pkLayouter);
    // Attaching to B takes the layouter from A without deleting it and runs Init again for B.
    pkB->SetLayouter(pkLayouter);
    EXPECT_EQ(pkA->GetLayouter(), nullptr);
    EXPECT_EQ(pkB->GetLayouter(), pkLayouter);
    EXPECT_EQ(pkLayouter->GetAssociatedObject(), pkB);
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"L Init " + ALL, "L Init " + ALL}));

    // Associating it from the layouter's side moves it back.
    pkLayouter->SetAssociatedObject(pkA);
    EXPECT_EQ(pkA->GetLayouter(), pkLayouter);
    EXPECT_EQ(pkB->GetLayouter(), nullptr);
}

TEST_F(GUILayouterTest, ReleasingALayouterFromItsObjectDeletesIt)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeLayouter* pkLayouter = new CProbeLayouter(m_kLog, "L");
    pkObject->SetLayouter(pkLayouter);
    // Releasing from the layouter's side deletes it, because the object it left owned it.
    pkLayouter->SetAssociatedObject(nullptr);
    EXPECT_EQ(pkObject->GetLayouter(), nullptr);
    EXPECT_EQ(m_kLog.back(), "L deleted");
}

TEST_F(GUILayouterTest, DeletingTheLayouterOrTheObjectLeavesNothingDangling)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeLayouter* pkLayouter = new CProbeLayouter(m_kLog, "L");
    pkObject->SetLayouter(pkLayouter);
    // Deleting the layouter itself clears the object's pointer. Deleting the object then deletes
    // its new layouter "M".
    delete pkLayouter;
    EXPECT_EQ(pkObject->GetLayouter(), nullptr);

    pkObject->SetLayouter(new CProbeLayouter(m_kLog, "M"));
    delete pkObject;
    EXPECT_EQ(m_kLog.back(), "M deleted");
}

TEST_F(GUILayouterTest, GeometrySettersHandTheNewReferenceToTheLayouterOnlyOnChange)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 10, 20, 30, 40);
    pkObject->SetLayouter(new CProbeLayouter(m_kLog, "L"));
    // Redraw comes before clearing the log, so the final damage check sees only what the setters
    // add.
    Redraw();
    m_kLog.clear();
    pkObject->SetRelXPos(10);
    pkObject->SetRelYPos(20);
    pkObject->SetWidth(30);
    pkObject->SetHeight(40);
    EXPECT_TRUE(m_kLog.empty());
    // Each changed value reports its own kind, as the expected log shows: x 2, y 3, width 0,
    // height 1.
    pkObject->SetRelXPos(11);
    pkObject->SetRelYPos(21);
    pkObject->SetWidth(31);
    pkObject->SetHeight(41);
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"L Init 2", "L Init 3", "L Init 0", "L Init 1"}));
    // Geometry setters report no damage by themselves.
    EXPECT_TRUE(Damage().empty());
}

// A value that is not finite comes only from a computation that overflowed: it is ignored, so that the
// geometry stays a number and the layouter is not told of a change.
TEST_F(GUILayouterTest, GeometrySettersIgnoreValuesThatAreNotFinite)
{
    const Qe_Value vNaN = std::numeric_limits<Qe_Value>::quiet_NaN();
    const Qe_Value vInf = std::numeric_limits<Qe_Value>::infinity();
    CGUICompositeObject* pkComposite = new CGUICompositeObject(&Root(), 1, 2, 3, 4);
    CGUIObject* pkObject = new CProbeObject(pkComposite, 10, 20, 30, 40);
    pkObject->SetLayouter(new CProbeLayouter(m_kLog, "L"));
    pkComposite->SetLayouter(new CProbeLayouter(m_kLog, "C"));
    m_kLog.clear();
    // Covers both a composite and a plain object, each given NaN, +infinity and -infinity through
    // all four setters.
    for (CGUIObject* pkTarget : {static_cast<CGUIObject*>(pkComposite), pkObject})
    {
        for (Qe_Value vValue : {vNaN, vInf, -vInf})
        {
            pkTarget->SetRelXPos(vValue);
            pkTarget->SetRelYPos(vValue);
            pkTarget->SetWidth(vValue);
            pkTarget->SetHeight(vValue);
        }
    }
    EXPECT_TRUE(m_kLog.empty());
    // The rects still match the constructor values as x1, y1, x2, y2: the composite at 1, 2 with
    // size 3 by 4 gives (1, 2, 4, 6).
    EXPECT_TRUE(SameRect(pkComposite->GetRelRect(), CGUIRect(1, 2, 4, 6)));
    EXPECT_TRUE(SameRect(pkObject->GetRelRect(), CGUIRect(10, 20, 40, 60)));
}

TEST_F(GUILayouterTest, ANewParentRunsTheLayout)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    pkObject->SetLayouter(new CProbeLayouter(m_kLog, "L"));
    m_kLog.clear();
    // Only the first log entry is fixed, because the new parent may lay the child out again
    // afterwards.
    pkObject->SetParent(pkDialog);
    // Joining runs the layout; the new parent then refreshes its children's layout once more.
    ASSERT_FALSE(m_kLog.empty());
    EXPECT_EQ(m_kLog.front(), "L DoLayout " + ALL);
    EXPECT_EQ(pkObject->GetParent(), pkDialog);
}

TEST_F(GUILayouterTest, ACompositeSizeChangeLaysOutItselfUnlessParentDependentThenItsChildren)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUIObject* pkA = new CProbeObject(pkDialog, 0, 0, 10, 10);
    new CProbeObject(pkDialog, 0, 0, 10, 10);
    CGUIObject* pkC = new CProbeObject(pkDialog, 0, 0, 10, 10);
    pkA->SetLayouter(new CProbeLayouter(m_kLog, "A"));
    pkC->SetLayouter(new CProbeLayouter(m_kLog, "C"));
    CProbeLayouter* pkOwn = new CProbeLayouter(m_kLog, "own");
    pkDialog->SetLayouter(pkOwn);
    m_kLog.clear();

    // A width change sends Init 0 and DoLayout 0 to the composite's own layouter, then DoLayout 0
    // to each child that has one. The middle child has none and is skipped.
    pkDialog->SetWidth(200);
    EXPECT_EQ(m_kLog,
              (std::vector<std::string>{"own Init 0", "own DoLayout 0", "A DoLayout 0", "C DoLayout 0"}));

    m_kLog.clear();
    // Once the own layouter depends on its parent's size, it gets Init but no DoLayout; the
    // children are still laid out.
    pkOwn->m_bDependent = true;
    pkDialog->SetHeight(200);
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"own Init 1", "A DoLayout 1", "C DoLayout 1"}));

    m_kLog.clear();
    // Setting the height it already has calls no layouter at all.
    pkDialog->SetHeight(200);
    EXPECT_TRUE(m_kLog.empty());
}
