// The layout tools that act on a whole subtree: flipping and rotating a composite through the layout
// helper, the list layouter arranging (and re-arranging) its composite's children, and the anchor
// layouter of a streamed child taking its distances from the geometry it was read with.
#include "tests/core/ScriptedStream.h"
#include "tests/core/TreeFixture.h"

#include "core/GUICompositeObject.h"
#include "streaming/GUIFactoryManager.h"
#include "dynamics/layouters/GUILayoutHelper.h"
#include "dynamics/layouters/GUILayouterAnchor.h"
#include "dynamics/layouters/GUILayouterList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef CGUILayoutHelper H;
typedef ScriptItem S;

std::vector<Qe_Value> Geometry(const CGUIObject* pkObject)
{
    return {pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetWidth(), pkObject->GetHeight()};
}

class GUILayoutToolsTest : public CTreeFixture
{
protected:
    // A 400 x 300 area holding a 200 x 100 panel at (50, 20) with a leaf (10, 5, 30 x 20) and a nested
    // 60 x 40 composite at (100, 40) that holds a 10 x 10 leaf at (5, 5).
    void BuildPanel()
    {
        m_pkArea = new CGUICompositeObject(&Root(), 0, 0, 400, 300);
        m_pkPanel = new CGUICompositeObject(m_pkArea, 50, 20, 200, 100);
        m_pkLeaf = new CProbeObject(m_pkPanel, 10, 5, 30, 20);
        m_pkNested = new CGUICompositeObject(m_pkPanel, 100, 40, 60, 40);
        m_pkInner = new CProbeObject(m_pkNested, 5, 5, 10, 10);
    }

    CGUICompositeObject* m_pkArea = nullptr;
    CGUICompositeObject* m_pkPanel = nullptr;
    CGUIObject* m_pkLeaf = nullptr;
    CGUICompositeObject* m_pkNested = nullptr;
    CGUIObject* m_pkInner = nullptr;
};
} // namespace

TEST_F(GUILayoutToolsTest, FlipAndRotateMirrorOrTurnTheWholeSubtree)
{
    struct Case_t
    {
        const char* m_pcName;
        std::function<void(CGUIObject*)> m_fnApply;
        std::vector<Qe_Value> m_avPanel;
        std::vector<Qe_Value> m_avLeaf;
        std::vector<Qe_Value> m_avNested;
        std::vector<Qe_Value> m_avInner;
    };
    const Case_t akCases[] = {
        // Mirrored left to right, each within its own parent.
        {"flip vertical",
         [](CGUIObject* pk) { H::FlipObject(pk, H::LAYOUT_FLIP_VERTICAL); },
         {150, 20, 200, 100},
         {160, 5, 30, 20},
         {40, 40, 60, 40},
         {45, 5, 10, 10}},
        // Mirrored top to bottom.
        {"flip horizontal",
         [](CGUIObject* pk) { H::FlipObject(pk, H::LAYOUT_FLIP_HORIZONTAL); },
         {50, 180, 200, 100},
         {10, 75, 30, 20},
         {100, 20, 60, 40},
         {5, 25, 10, 10}},
        // A quarter turn clockwise: the panel keeps its place, everything inside turns with it.
        {"rotate right",
         [](CGUIObject* pk) { H::RotateObject(pk, H::LAYOUT_ROTATE_RIGHT); },
         {50, 20, 100, 200},
         {75, 10, 20, 30},
         {20, 100, 40, 60},
         {25, 5, 10, 10}},
        // A quarter turn counter-clockwise.
        {"rotate left",
         [](CGUIObject* pk) { H::RotateObject(pk, H::LAYOUT_ROTATE_LEFT); },
         {50, 20, 100, 200},
         {5, 160, 20, 30},
         {40, 40, 40, 60},
         {5, 45, 10, 10}},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        BuildPanel();
        rkCase.m_fnApply(m_pkPanel);
        EXPECT_EQ(Geometry(m_pkPanel), rkCase.m_avPanel);
        EXPECT_EQ(Geometry(m_pkLeaf), rkCase.m_avLeaf);
        EXPECT_EQ(Geometry(m_pkNested), rkCase.m_avNested);
        EXPECT_EQ(Geometry(m_pkInner), rkCase.m_avInner);

        // Only composites are flipped or turned; a plain object and null are left alone.
        rkCase.m_fnApply(m_pkLeaf);
        EXPECT_EQ(Geometry(m_pkLeaf), rkCase.m_avLeaf);
        rkCase.m_fnApply(nullptr);
        delete m_pkArea;
    }
}

TEST_F(GUILayoutToolsTest, AListLayouterArrangesItsChildrenInRowsOrColumnsAndAgainWhenResized)
{
    // Children of 40 x 30, 60 x 50, 40 x 20 and 30 x 10 in a group 100 wide.
    CGUICompositeObject* pkGroup = new CGUICompositeObject(&Root(), 0, 0, 100, 200);
    CGUIObject* pkA = new CProbeObject(pkGroup, 7, 7, 40, 30);
    CGUIObject* pkB = new CProbeObject(pkGroup, 7, 7, 60, 50);
    CGUIObject* pkC = new CProbeObject(pkGroup, 7, 7, 40, 20);
    CGUIObject* pkD = new CProbeObject(pkGroup, 7, 7, 30, 10);
    CGUILayouterList* pkList = new CGUILayouterList(pkGroup, H::LIST_ALIGN_HORIZONTAL, false);
    EXPECT_EQ(pkGroup->GetLayouter(), pkList);
    // Arranged at once: rows break at the right edge; C goes below A, D below B.
    EXPECT_EQ(Geometry(pkA), (std::vector<Qe_Value>{0, 0, 40, 30}));
    EXPECT_EQ(Geometry(pkB), (std::vector<Qe_Value>{40, 0, 60, 50}));
    EXPECT_EQ(Geometry(pkC), (std::vector<Qe_Value>{0, 30, 40, 20}));
    EXPECT_EQ(Geometry(pkD), (std::vector<Qe_Value>{40, 50, 30, 10}));

    // Wider: all of them in one row.
    pkGroup->SetWidth(200);
    EXPECT_EQ(Geometry(pkC), (std::vector<Qe_Value>{100, 0, 40, 20}));
    EXPECT_EQ(Geometry(pkD), (std::vector<Qe_Value>{140, 0, 30, 10}));

    // Columns: break at the bottom of a group 80 high.
    pkList->SetBasePoint(H::LIST_ALIGN_VERTICAL);
    pkGroup->SetHeight(80);
    EXPECT_EQ(Geometry(pkA), (std::vector<Qe_Value>{0, 0, 40, 30}));
    EXPECT_EQ(Geometry(pkB), (std::vector<Qe_Value>{0, 30, 60, 50}));
    EXPECT_EQ(Geometry(pkC), (std::vector<Qe_Value>{40, 0, 40, 20}));

    // Taking over the parent's layout: the group fills its parent and follows it.
    CGUICompositeObject* pkOuter = new CGUICompositeObject(&Root(), 300, 0, 100, 200);
    CGUICompositeObject* pkFilling = new CGUICompositeObject(pkOuter, 10, 10, 20, 20);
    CGUIObject* pkE = new CProbeObject(pkFilling, 0, 0, 60, 10);
    CGUIObject* pkF = new CProbeObject(pkFilling, 0, 0, 60, 10);
    new CGUILayouterList(pkFilling, H::LIST_ALIGN_HORIZONTAL, true);
    EXPECT_EQ(Geometry(pkFilling), (std::vector<Qe_Value>{0, 0, 100, 200}));
    EXPECT_EQ(Geometry(pkF), (std::vector<Qe_Value>{0, 10, 60, 10}));
    pkOuter->SetWidth(150);
    EXPECT_EQ(Geometry(pkFilling), (std::vector<Qe_Value>{0, 0, 150, 200}));
    EXPECT_EQ(Geometry(pkE), (std::vector<Qe_Value>{0, 0, 60, 10}));
    EXPECT_EQ(Geometry(pkF), (std::vector<Qe_Value>{60, 0, 60, 10}));
}

TEST_F(GUILayoutToolsTest, AStreamedAnchorLayouterTakesItsDistancesFromTheGeometryItWasReadWith)
{
    // A 200 x 100 composite with a 50 x 20 child at (10, 10) anchored to the top and the left; the
    // stream carries distances that do not fit that geometry (as from an older layout).
    Script_t kScript;
    {
        CGUICompositeObject kParent(nullptr, 0, 0, 200, 100);
        CGUIObject* pkChild = new CGUIObject(&kParent, 10, 10, 50, 20, static_cast<ObjectHandle_t>(7));
        CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkChild);
        pkAnchor->SetAnchors(true, false, true, false);
        CScriptedStreamWriter kWriter;
        kParent.WriteToStream(true);
        kScript = kWriter.GetScript();
    }
    int iReplaced = 0;
    for (ScriptItem& rkItem : kScript)
    {
        if (rkItem.kTag == "DistanceRight" || rkItem.kTag == "DistanceBottom")
        {
            rkItem = S::Float(rkItem.kTag, 999.0f);
            ++iReplaced;
        }
    }
    ASSERT_EQ(iReplaced, 2);

    std::unique_ptr<CGUIObject> pkRead;
    {
        CScriptedStreamReader kReader(kScript);
        pkRead.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream());
        EXPECT_TRUE(kReader.AtEnd());
    }
    ASSERT_NE(pkRead, nullptr);
    ASSERT_TRUE(pkRead->IsCompositeObject());
    CGUIObject* pkChild = static_cast<CGUICompositeObject*>(pkRead.get())->GetChild(0);
    ASSERT_NE(pkChild, nullptr);
    CGUILayouterAnchor* pkAnchor = dynamic_cast<CGUILayouterAnchor*>(pkChild->GetLayouter());
    ASSERT_NE(pkAnchor, nullptr);
    EXPECT_EQ(Geometry(pkChild), (std::vector<Qe_Value>{10, 10, 50, 20}));
    // Measured from the child's place in its parent, not taken from the stream.
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceRight(), 140.0f);
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceBottom(), 70.0f);
}

TEST_F(GUILayoutToolsTest, AnAnchorLayouterWithoutAParentYetKeepsItsObjectInPlaceWhenTheObjectJoinsOne)
{
    // A 50 x 20 child at (30, 40) in a 200 x 100 composite: its centre at 0.275 of the width and 0.5 of
    // the height. Axes without anchors follow those fractions, which the stream does not carry.
    struct Case_t
    {
        const char* m_pcName;
        Qe_Bool m_bTop, m_bBottom, m_bLeft, m_bRight;
        // After the composite grew to 400 x 200.
        std::vector<Qe_Value> m_avGrown;
    };
    const Case_t akCases[] = {
        {"no anchors", false, false, false, false, {85, 90, 50, 20}},
        {"right anchor only", false, false, false, true, {230, 90, 50, 20}},
        {"top and left", true, false, true, false, {30, 40, 50, 20}},
    };
    const auto ExpectGeometry = [](const CGUIObject* pkObject, const std::vector<Qe_Value>& rkExpected)
    {
        const std::vector<Qe_Value> avActual = Geometry(pkObject);
        for (size_t i = 0; i < rkExpected.size(); ++i)
        {
            EXPECT_FLOAT_EQ(avActual[i], rkExpected[i]) << "coordinate " << i;
        }
    };
    const std::vector<Qe_Value> avPlace{30, 40, 50, 20};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        Script_t kScript;
        {
            CGUICompositeObject kParent(nullptr, 0, 0, 200, 100);
            CGUIObject* pkChild = new CGUIObject(&kParent, 30, 40, 50, 20, static_cast<ObjectHandle_t>(7));
            CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkChild);
            pkAnchor->SetAnchors(rkCase.m_bTop, rkCase.m_bBottom, rkCase.m_bLeft, rkCase.m_bRight);
            CScriptedStreamWriter kWriter;
            kParent.WriteToStream(true);
            kScript = kWriter.GetScript();
        }
        std::unique_ptr<CGUIObject> pkRead;
        {
            CScriptedStreamReader kReader(kScript);
            pkRead.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream());
            EXPECT_TRUE(kReader.AtEnd());
        }
        ASSERT_NE(pkRead, nullptr);
        ASSERT_TRUE(pkRead->IsCompositeObject());
        CGUIObject* pkChild = static_cast<CGUICompositeObject*>(pkRead.get())->GetChild(0);
        ASSERT_NE(pkChild, nullptr);
        // Where the file puts it.
        ExpectGeometry(pkChild, avPlace);
        pkRead->SetWidth(400);
        pkRead->SetHeight(200);
        ExpectGeometry(pkChild, rkCase.m_avGrown);

        // The same for a layouter given in code to an object that has no parent yet.
        CGUICompositeObject* pkParent = new CGUICompositeObject(&Root(), 0, 0, 200, 100);
        CGUIObject* pkLoose = new CGUIObject(nullptr, 30, 40, 50, 20, NO_HANDLE);
        CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkLoose);
        pkAnchor->SetAnchors(rkCase.m_bTop, rkCase.m_bBottom, rkCase.m_bLeft, rkCase.m_bRight);
        pkParent->AddObject(pkLoose);
        // A right anchor set in code before there is a parent has no distance to keep; only layouters
        // whose axes follow fractions are checked here.
        if (!rkCase.m_bRight)
        {
            ExpectGeometry(pkLoose, avPlace);
            pkParent->SetWidth(400);
            pkParent->SetHeight(200);
            ExpectGeometry(pkLoose, rkCase.m_avGrown);
        }
        delete pkParent;
    }
}
