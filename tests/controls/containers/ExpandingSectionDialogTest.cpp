// A dialog of stacked expanding sections, exported as the runtime's export key writes it and read
// back through the factories: the sections, their stacked content and the column's layouter work as
// before, and the written sections still collapse.
#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/controls/TreeExportSupport.h"

#include "controls/buttons/GUICheckBox.h"
#include "core/GUICompositeObject.h"
#include "controls/containers/GUIExpandingComposite.h"
#include "dynamics/layouters/GUILayouterReposition.h"
#include "controls/containers/GUIRepositionCompositeObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

class CExpandingSectionDialogTest : public containertest::CContainerFixture
{
protected:
    CExpandingSectionDialogTest() { m_kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/sections-dialog.xml"; }
    ~CExpandingSectionDialogTest() override { std::remove(m_kPath.c_str()); }

    void ClickHeadline(CGUIExpandingComposite* pkSection) { ClickInside(*pkSection->GetExpandButton()); }

    std::string m_kPath;
};

TEST_F(CExpandingSectionDialogTest, WrittenSectionsLoadBackAndCollapseAsBefore)
{
    // Dialog 10: a column 11 stacked by its layouter, holding section 12 (content stacked from the
    // top: two objects) and animated section 13.
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, CGUIRect(0, 0, 800, 480),
                                                            static_cast<ObjectHandle_t>(10));
    CGUICompositeObject* pkColumn =
        new CGUICompositeObject(pkDialog, 100, 0, 300, 480, static_cast<ObjectHandle_t>(11));
    pkColumn->SetLayouter(new CGUILayouterReposition(pkColumn, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 0.0f, false));
    CGUIExpandingComposite* pkFirst =
        new CGUIExpandingComposite(pkColumn, 0, 0, 300, 100, Qe_String("First"), static_cast<ObjectHandle_t>(12));
    pkFirst->GetContainer()->SetBasePoint(CGUILayoutHelper::REPOSITION_ALIGN_TOP);
    pkFirst->GetContainer()->SetGap(4.0f);
    new CGUIObject(pkFirst, 0, 0, 50, 30, static_cast<ObjectHandle_t>(14));
    new CGUIObject(pkFirst, 0, 0, 50, 20, static_cast<ObjectHandle_t>(15));
    pkFirst->GetContainer()->RepositionChildren();
    pkFirst->SetHeight(16.0f + pkFirst->GetContainer()->GetHeight());
    CGUIExpandingComposite* pkSecond =
        new CGUIExpandingComposite(pkColumn, 0, 0, 300, 80, Qe_String("Second"), static_cast<ObjectHandle_t>(13));
    pkSecond->SetAnimated(true);
    pkSecond->SetAnimationDuration(100, 100);
    pkColumn->GetLayouter()->DoLayout(CGUILayouter::CHANGED_HEIGHT);
    ASSERT_FLOAT_EQ(pkSecond->GetRelYPos(), 70.0f);
    ASSERT_TRUE(treeexport::Export(*pkDialog, m_kPath));
    // The written dialog keeps working.
    Dialog().AddObject(pkDialog);
    Settle();
    ClickHeadline(pkFirst);
    EXPECT_FALSE(pkFirst->IsExpanded());
    EXPECT_FLOAT_EQ(pkSecond->GetRelYPos(), 16.0f);
    delete pkDialog;
    Settle();

    CGUIObject* pkLoaded = treeexport::Import(m_kPath);
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u) << ::testing::PrintToString(m_kLog.Lines());
    Dialog().AddObject(pkLoaded);
    Settle();
    CGUIExpandingComposite* pkFirstCopy =
        dynamic_cast<CGUIExpandingComposite*>(pkLoaded->GetObjectByID(static_cast<ObjectHandle_t>(12)));
    CGUIExpandingComposite* pkSecondCopy =
        dynamic_cast<CGUIExpandingComposite*>(pkLoaded->GetObjectByID(static_cast<ObjectHandle_t>(13)));
    ASSERT_NE(pkFirstCopy, nullptr);
    ASSERT_NE(pkSecondCopy, nullptr);
    EXPECT_TRUE(pkFirstCopy->IsExpanded()); // the state is not streamed
    EXPECT_EQ(pkFirstCopy->GetHeadline(), Qe_String("First"));
    ASSERT_EQ(pkFirstCopy->GetContainer()->GetNumberOfChildren(), 2u);
    EXPECT_FLOAT_EQ(pkFirstCopy->GetContainer()->GetChild(1)->GetRelYPos(), 34.0f);
    EXPECT_TRUE(pkSecondCopy->GetAnimated());

    // Collapsing the loaded first section moves the second one up; expanding moves it back.
    EXPECT_FLOAT_EQ(pkFirstCopy->GetHeight(), 70.0f);
    ClickHeadline(pkFirstCopy);
    EXPECT_FALSE(pkFirstCopy->IsExpanded());
    EXPECT_FLOAT_EQ(pkFirstCopy->GetHeight(), 16.0f);
    EXPECT_FLOAT_EQ(pkSecondCopy->GetRelYPos(), 16.0f);
    ClickHeadline(pkFirstCopy);
    EXPECT_TRUE(pkFirstCopy->IsExpanded());
    EXPECT_FLOAT_EQ(pkFirstCopy->GetHeight(), 70.0f);
    EXPECT_FLOAT_EQ(pkSecondCopy->GetRelYPos(), 70.0f);

    // The animated section collapses over 100 ms on the test clock.
    ClickHeadline(pkSecondCopy);
    ASSERT_TRUE(RunUntilIdle(pkSecondCopy, 25, 10));
    EXPECT_FALSE(pkSecondCopy->IsExpanded());
    EXPECT_FLOAT_EQ(pkSecondCopy->GetHeight(), 16.0f);
}

} // namespace
