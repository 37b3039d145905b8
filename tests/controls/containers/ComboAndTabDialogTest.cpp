// A dialog of combo boxes and tab containers written as the runtime's export key writes "export.xml"
// and read back through the factories: both the written dialog and the one read back switch pages
// on clicks at the tabs and open, select and close their combo boxes through the event handler.
#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/controls/TreeExportSupport.h"

#include "controls/containers/GUIComboBox.h"
#include "controls/containers/GUIComboBoxHeader.h"
#include "controls/buttons/GUIButton.h"
#include "core/GUICompositeObject.h"
#include "controls/containers/GUIListItem.h"
#include "controls/buttons/GUIRadioButton.h"
#include "controls/buttons/GUIRadioButtonGroup.h"
#include "controls/containers/GUITabClientArea.h"
#include "controls/containers/GUITabContainer.h"
#include "controls/containers/GUITabItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

ObjectHandle_t ID(Qe_Int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

class CComboAndTabDialogTest : public containertest::CContainerFixture
{
protected:
    CComboAndTabDialogTest() { m_kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/combo-and-tabs-export.xml"; }
    ~CComboAndTabDialogTest() override { std::remove(m_kPath.c_str()); }

    static CGUIComboBox* MakeCombo(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Int iID,
                                   const std::vector<const char*>& apcItems)
    {
        CGUIComboBox* pkCombo = new CGUIComboBox(pkParent, vX, vY, 160, 20, 20, ID(iID));
        for (const char* pcItem : apcItems)
        {
            pkCombo->AddItem(Qe_String(pcItem), true);
        }
        pkCombo->SetSelection(0);
        return pkCombo;
    }

    static CGUITabContainer* MakeTabs(CGUICompositeObject* pkParent, Qe_Value vY, CGUICommonEnums::Alignment_t eEdge,
                                      Qe_Int iID, const std::vector<const char*>& apcTitles)
    {
        CGUITabContainer* pkTabs = new CGUITabContainer(pkParent, 260, vY, 300, 200, ID(iID));
        pkTabs->SetButtonPosition(eEdge);
        for (size_t i = 0; i < apcTitles.size(); ++i)
        {
            pkTabs->AddObject(new CGUITabItem(0, 0, 10, 10, Qe_String(apcTitles[i]), ID(iID + 1 + static_cast<Qe_Int>(i))));
        }
        return pkTabs;
    }

    // Dialog 20: combo box 21; tab container 30 along the top with pages 31 to 33, page 32 holding
    // combo box 40; tab container 50 along the left edge with pages 51 and 52.
    static CGUICompositeObject* MakeDialog()
    {
        CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, CGUIRect(0, 0, 800, 480), ID(20));
        MakeCombo(pkDialog, 20, 20, 21, {"Espresso", "Latte", "Mocha"})->SetFrameBorderColor(0xFF336699u);
        CGUITabContainer* pkTop = MakeTabs(pkDialog, 20, CGUICommonEnums::ALIGN_TOP, 30, {"Drinks", "Milk", "Service"});
        MakeCombo(static_cast<CGUICompositeObject*>(pkTop->GetClientArea()->GetChild(1)), 10, 10, 40,
                  {"Whole", "Oat"});
        MakeTabs(pkDialog, 250, CGUICommonEnums::ALIGN_LEFT, 50, {"Cups", "Beans"});
        return pkDialog;
    }

    static std::vector<bool> Shown(const CGUITabContainer& rkTabs)
    {
        std::vector<bool> abShown;
        for (Qe_UInt i = 0; i < rkTabs.GetClientArea()->GetNumberOfChildren(); ++i)
        {
            abShown.push_back(!rkTabs.GetClientArea()->GetChild(i)->IsInvisible());
        }
        return abShown;
    }
    static std::vector<bool> Selected(const CGUITabContainer& rkTabs)
    {
        std::vector<bool> abSelected;
        for (Qe_UInt i = 0; i < rkTabs.GetButtonBox()->GetNumberOfChildren(); ++i)
        {
            abSelected.push_back(static_cast<CGUIRadioButton*>(rkTabs.GetButtonBox()->GetChild(i))->IsSelected());
        }
        return abSelected;
    }

    // Chooses item iItem of the combo box: a click on its button opens it, a click on the item closes it.
    void Choose(CGUIComboBox& rkCombo, Qe_UInt uiItem)
    {
        ClickInside(*rkCombo.GetHeader()->GetButton());
        ASSERT_TRUE(rkCombo.IsOpen());
        ClickInside(*rkCombo.GetItem(uiItem));
        EXPECT_FALSE(rkCombo.IsOpen());
    }

    // The drawing calls of the dialog, as names with their arguments, once with combo box 21 closed
    // and once open.
    std::vector<std::string> Drawing(CGUIObject& rkDialog)
    {
        std::vector<std::string> akCalls;
        CGUIComboBox* pkCombo = dynamic_cast<CGUIComboBox*>(rkDialog.GetObjectByID(ID(21)));
        EXPECT_NE(pkCombo, nullptr);
        for (int iPass = 0; iPass < 2 && pkCombo != nullptr; ++iPass)
        {
            Settle();
            Draw(rkDialog);
            for (const CRecordingGfxWrap::Call_t& rkCall : Gfx().Calls())
            {
                akCalls.push_back(rkCall.m_kName + ::testing::PrintToString(rkCall.m_avArgs));
            }
            pkCombo->Open();
        }
        pkCombo->Close();
        return akCalls;
    }

    // What both dialogs must do, by clicks and keys through the event handler.
    void Exercise(CGUIObject& rkDialog, const std::string& kWhich)
    {
        SCOPED_TRACE(kWhich);
        CGUIComboBox* pkCombo = dynamic_cast<CGUIComboBox*>(rkDialog.GetObjectByID(ID(21)));
        CGUITabContainer* pkTop = dynamic_cast<CGUITabContainer*>(rkDialog.GetObjectByID(ID(30)));
        CGUITabContainer* pkLeft = dynamic_cast<CGUITabContainer*>(rkDialog.GetObjectByID(ID(50)));
        CGUIComboBox* pkInner = dynamic_cast<CGUIComboBox*>(rkDialog.GetObjectByID(ID(40)));
        ASSERT_TRUE(pkCombo != nullptr && pkTop != nullptr && pkLeft != nullptr && pkInner != nullptr);
        EXPECT_EQ(pkCombo->GetHeaderText(), Qe_String("Espresso"));
        EXPECT_EQ(Shown(*pkTop), (std::vector<bool>{true, false, false}));
        EXPECT_EQ(Selected(*pkTop), (std::vector<bool>{true, false, false}));

        // The second page shows its combo box, which works in the page.
        ClickInside(*pkTop->GetButtonBox()->GetChild(1));
        EXPECT_EQ(Shown(*pkTop), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(Selected(*pkTop), (std::vector<bool>{false, true, false}));
        Choose(*pkInner, 1);
        EXPECT_EQ(pkInner->GetSelection(), 1);
        EXPECT_EQ(pkInner->GetHeaderText(), Qe_String("Oat"));
        ClickInside(*pkTop->GetButtonBox()->GetChild(2));
        EXPECT_EQ(Shown(*pkTop), (std::vector<bool>{false, false, true}));

        Choose(*pkCombo, 2);
        EXPECT_EQ(pkCombo->GetSelection(), 2);
        EXPECT_EQ(pkCombo->GetHeaderText(), Qe_String("Mocha"));
        // Escape closes the open box without choosing.
        ClickInside(*pkCombo->GetHeader()->GetButton());
        ASSERT_TRUE(pkCombo->IsOpen());
        Key(GK_ESCAPE);
        EXPECT_FALSE(pkCombo->IsOpen());
        EXPECT_EQ(pkCombo->GetSelection(), 2);

        ClickInside(*pkLeft->GetButtonBox()->GetChild(1));
        EXPECT_EQ(Shown(*pkLeft), (std::vector<bool>{false, true}));
        EXPECT_EQ(Selected(*pkLeft), (std::vector<bool>{false, true}));
    }

    std::string m_kPath;
};

TEST_F(CComboAndTabDialogTest, ExportedDialogReadsBackAndWorksTheSame)
{
    CGUICompositeObject* pkDialog = MakeDialog();
    ASSERT_TRUE(treeexport::Export(*pkDialog, m_kPath));
    std::ifstream kIn(m_kPath);
    const std::string kText((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kText.rfind("<GUICompositeObject>\n<ControlClassID>-21</ControlClassID>\n", 0), 0u);
    EXPECT_NE(kText.find("<ControlClassID>-32</ControlClassID>"), std::string::npos);
    EXPECT_NE(kText.find("<ControlClassID>-51</ControlClassID>"), std::string::npos);

    // The written dialog keeps working.
    Dialog().AddObject(pkDialog);
    const std::vector<std::string> akDrawn = Drawing(*pkDialog);
    EXPECT_NE(std::count_if(akDrawn.begin(), akDrawn.end(),
                            [](const std::string& rkCall) { return rkCall.rfind("FilledRect", 0) == 0; }),
              0);
    Exercise(*pkDialog, "written");
    delete pkDialog;

    std::unique_ptr<CGUIObject> pkLoaded(treeexport::Import(m_kPath));
    ASSERT_NE(pkLoaded, nullptr);
    // The test has no files for the standard images; nothing else may fail.
    EXPECT_EQ(m_kLog.Count("ERROR"), m_kLog.Count("RequestImageResource: No path is set"))
        << ::testing::PrintToString(m_kLog.Lines());
    CGUITabContainer* pkTop = dynamic_cast<CGUITabContainer*>(pkLoaded->GetObjectByID(ID(30)));
    ASSERT_NE(pkTop, nullptr);
    EXPECT_EQ(pkTop->GetNumberOfTabs(), 3u);
    EXPECT_EQ(*static_cast<CGUIRadioButton*>(pkTop->GetButtonBox()->GetChild(2))->GetLabel()->GetText(),
              Qe_String("Service"));
    CGUIObject* pkCopy = pkLoaded.release();
    Dialog().AddObject(pkCopy);
    const std::vector<std::string> akDrawnCopy = Drawing(*pkCopy);
    EXPECT_EQ(akDrawnCopy.size(), akDrawn.size());
    for (size_t i = 0; i < akDrawn.size() && i < akDrawnCopy.size(); ++i)
    {
        ASSERT_EQ(akDrawnCopy[i], akDrawn[i]) << i;
    }
    Exercise(*pkCopy, "read back");
}

} // namespace
