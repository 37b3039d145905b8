// Contact sheets for a person to look at, drawn through the renderer's graphics wrapper with the
// FreeType labels and written under the test output folder.
//
// "sections-contact-sheet.png": expanding sections stacked in a column by its layouter. Left column,
// top to bottom: section "Drinks" expanded with three coloured cards stacked from the top (red,
// green, blue, 4 apart), section "Settings" collapsed to its headline bar, section "Service" expanded
// with one orange card. Right column: the same three sections with "Drinks" collapsed, so "Settings"
// and "Service" close up below it.
//
// "combo-and-tabs-contact-sheet.png": on the left three combo boxes of five drinks (white field with
// a grey open button showing an arrow, white list, light blue selection), each at the top or bottom of a 300-high grey panel: closed; open downwards
// in a 1-wide grey frame; open upwards (near the panel's bottom) in a 3-wide dark blue frame. On the
// right four tab containers with the tab box on the top, bottom, left and right edge, three pages
// each (red, green, blue card), the second page shown and its tab selected (dark tab).
#include "tests/controls/ContactSheetSupport.h"
#include "tests/platform/PngWriter.h"

#include "core/platform/FntWrap.h"
#include "platform/linux/FntWrapFreeType.h"
#include "controls/buttons/GUIButton.h"
#include "controls/buttons/GUICheckBox.h"
#include "controls/containers/GUIComboBox.h"
#include "controls/containers/GUIComboBoxHeader.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "controls/containers/GUIExpandingComposite.h"
#include "dynamics/layouters/GUILayouterReposition.h"
#include "controls/containers/GUIListBox.h"
#include "controls/containers/GUIListItem.h"
#include "streaming/GUIProperties.h"
#include "controls/containers/GUIRepositionCompositeObject.h"
#include "resources/GUIResourceManager.h"
#include "controls/containers/GUITabClientArea.h"
#include "controls/containers/GUITabContainer.h"
#include "controls/containers/GUITabItem.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <ios>
#include <string>
#include <vector>

namespace
{

const Qe_UInt cuiWidth = 440;
const Qe_UInt cuiHeight = 300;
const Qe_UInt cuiComboSheetWidth = 900;
const Qe_UInt cuiComboSheetHeight = 330;

// A card of a section's content, 10 in from the left.
class CCard : public CSheetCard
{
public:
    CCard(CGUICompositeObject* pkParent, Qe_Value vWidth, Qe_Value vHeight, Qe_UInt uiColor)
        : CSheetCard(pkParent, 10, 0, vWidth, vHeight, uiColor)
    {
    }
};

class CSectionsContactSheetTest : public CContactSheetFixture
{
protected:
    void TearDown() override
    {
        if (m_bRootMade)
        {
            Root().RemoveAllChildren();
        }
        CGUIComponentManager::GetInstance().SetGfxEnv(nullptr);
        CContactSheetFixture::TearDown();
    }

    // A screen of the size with a root, the FreeType font as the default font and black text.
    void MakeSheet(Qe_UInt uiWidth, Qe_UInt uiHeight)
    {
        Make(uiWidth, uiHeight);
        MakeRoot();
        m_bRootMade = true;
        CGUIComponentManager::GetInstance().SetGfxEnv(&Env());
        UseSheetFont();
        CGfxWrap& rkGfx = Gfx();
        rkGfx.SetForegroundColor(0xFFF4F4F0);
        rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(uiWidth), static_cast<Qe_Value>(uiHeight)));
    }

    void DrawObject(CGUIObject& rkObject, Qe_UInt uiWidth = cuiWidth, Qe_UInt uiHeight = cuiHeight)
    {
        static_cast<CGUICompositeObject&>(rkObject).UpdateInvalidation();
        Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(uiWidth), static_cast<Qe_Value>(uiHeight));
        Gfx().SetGlobalAlpha(255);
        rkObject.HandleDraw(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(uiWidth), static_cast<Qe_Value>(uiHeight)));
    }

    // An image "<name>.png" of one colour with a 1-pixel dark outline, registered as eID; with
    // bArrow a dark triangle pointing down in the middle.
    void AddFace(ImageResource_t eID, const std::string& kName, unsigned uiSize, pngwriter::Rgba_t kField,
                 bool bArrow = false)
    {
        const pngwriter::Rgba_t kDark = {60, 60, 70, 255};
        std::vector<pngwriter::Rgba_t> akPixels;
        for (unsigned y = 0; y < uiSize; ++y)
        {
            for (unsigned x = 0; x < uiSize; ++x)
            {
                const bool bEdge = x == 0 || y == 0 || x + 1 == uiSize || y + 1 == uiSize;
                const int iRow = static_cast<int>(y) - static_cast<int>(uiSize) / 2 + 3;
                const int iHalf = 5 - iRow;
                const int iDx = static_cast<int>(x) - static_cast<int>(uiSize) / 2;
                const bool bInArrow = bArrow && iRow >= 0 && iHalf >= 0 && iDx >= -iHalf && iDx < iHalf;
                akPixels.push_back(bEdge || bInArrow ? kDark : kField);
            }
        }
        AddSheetImage(eID, "combo-and-tabs-" + kName, uiSize, uiSize, akPixels, false);
    }

    CGUIExpandingComposite* MakeSection(CGUICompositeObject* pkColumn, const char* pcTitle,
                                        const std::vector<Qe_UInt>& auiCards)
    {
        CGUIExpandingComposite* pkSection = new CGUIExpandingComposite(pkColumn, 0, 0, 200, 100, Qe_String(pcTitle));
        pkSection->SetFontID(FNT_DEFAULT);
        CGUIRepositionCompositeObject* pkContainer = pkSection->GetContainer();
        pkContainer->SetBasePoint(CGUILayoutHelper::REPOSITION_ALIGN_TOP);
        pkContainer->SetBorder(4.0f);
        pkContainer->SetGap(4.0f);
        for (Qe_UInt uiColor : auiCards)
        {
            new CCard(pkSection, 120, 20, uiColor);
        }
        pkContainer->RepositionChildren();
        pkSection->SetHeight(pkSection->GetExpandButton()->GetHeight() + pkContainer->GetHeight());
        return pkSection;
    }

    CGUICompositeObject* MakeColumn(Qe_Value vX)
    {
        CGUICompositeObject* pkColumn = new CGUICompositeObject(&Root(), vX, 10, 200, 280);
        pkColumn->SetLayouter(new CGUILayouterReposition(pkColumn, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 6.0f, false));
        return pkColumn;
    }

    bool m_bRootMade = false;
};

TEST_F(CSectionsContactSheetTest, StackedSectionsExpandedAndCollapsed)
{
    MakeSheet(cuiWidth, cuiHeight);
    CGUIObject* pkNobody = new CGUIObject(&Root(), 0, 0, 1, 1);

    std::vector<CGUIExpandingComposite*> apkFirst;
    for (Qe_Value vX : {10.0f, 230.0f})
    {
        CGUICompositeObject* pkColumn = MakeColumn(vX);
        apkFirst.push_back(MakeSection(pkColumn, "Drinks", {0xFFD03030, 0xFF40B040, 0xFF3060D0}));
        CGUIExpandingComposite* pkSettings = MakeSection(pkColumn, "Settings", {0xFF808080});
        MakeSection(pkColumn, "Service", {0xFFE08020});
        pkSettings->Expand();
        pkColumn->GetLayouter()->DoLayout(CGUILayouter::CHANGED_HEIGHT);
    }
    apkFirst[1]->Expand();

    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    rkEvents.SetPressedObject(pkNobody, true);
    rkEvents.SetHighlightedObject(pkNobody);
    rkEvents.SetFocussedObject(pkNobody);
    DrawObject(Root());

    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiWidth, cuiHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/sections-contact-sheet.png", cuiWidth,
                                 cuiHeight, akPixels, false));

    // The left "Drinks" section shows its red card; the collapsed right one does not, and the
    // orange card of "Service" moved up in the right column.
    const Qe_Value vBar = apkFirst[0]->GetExpandButton()->GetHeight();
    const Qe_UInt uiRedY = 10 + static_cast<Qe_UInt>(vBar) + 4 + 10;
    EXPECT_EQ(Rgb(DrawPixel(60, uiRedY)), 0xD03030u) << std::hex << DrawPixel(60, uiRedY);
    EXPECT_NE(Rgb(DrawPixel(280, uiRedY)), 0xD03030u) << std::hex << DrawPixel(280, uiRedY);
    EXPECT_FALSE(apkFirst[1]->IsExpanded());
    EXPECT_FLOAT_EQ(apkFirst[1]->GetHeight(), vBar);
}

TEST_F(CSectionsContactSheetTest, ComboBoxesAndTabContainers)
{
    MakeSheet(cuiComboSheetWidth, cuiComboSheetHeight);
    AddFace(IMG_STDCTRL_IMGBTN_STANDARD, "open", 24, {190, 198, 215, 255}, true);
    AddFace(IMG_STDCTRL_INPUTFIELD_STANDARD, "field", 24, {255, 255, 255, 255});
    AddFace(IMG_STDCTRL_KEYBOARDBTN_STANDARD, "tab", 20, {215, 215, 220, 255});
    AddFace(IMG_STDCTRL_KEYBOARDBTN_PRESSED, "tab-selected", 20, {120, 140, 190, 255});
    CGUIObject* pkNobody = new CGUIObject(&Root(), 0, 0, 1, 1);
    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    rkEvents.SetPressedObject(pkNobody, true);
    rkEvents.SetHighlightedObject(pkNobody);
    rkEvents.SetFocussedObject(pkNobody);

    // Combo boxes: closed, open downwards, open upwards.
    struct Combo_t
    {
        Qe_Value vY;
        Qe_Value vFrame;
        Qe_UInt uiFrame;
        Qe_Bool bOpen;
    };
    const Combo_t akCombos[] = {{10, 1, 0xFF808080u, false}, {10, 1, 0xFF808080u, true}, {266, 3, 0xFF204080u, true}};
    std::vector<CGUIComboBox*> apkCombos;
    for (size_t i = 0; i < 3; ++i)
    {
        CGUICompositeObject* pkPanel = new CGUICompositeObject(&Root(), 10.0f + 175.0f * i, 15, 165, 300);
        new CSheetCard(pkPanel, 0, 0, 165, 300, 0xFFDADAD6u);
        CGUIComboBox* pkCombo = new CGUIComboBox(pkPanel, 2, akCombos[i].vY, 160, 24, 24);
        const ImageResource_t eField = IMG_STDCTRL_INPUTFIELD_STANDARD;
        const ImageResource_t eOpen = IMG_STDCTRL_IMGBTN_STANDARD;
        pkCombo->GetHeader()->SetInputFieldImages(eField, eField, eField, eField);
        pkCombo->GetHeader()->SetInputFieldBorderWidths(4, 4, 0, 0);
        pkCombo->SetHeaderButtonImages(eOpen, eOpen, eOpen, eOpen, eOpen);
        for (const char* pcDrink : {"Espresso", "Cappuccino", "Latte", "Mocha", "Tea"})
        {
            pkCombo->AddItem(Qe_String(pcDrink), true);
        }
        pkCombo->GetListBox()->SetBgColor(0xFFFFFFFFu);
        pkCombo->SetItemSelectedColor(0xFFA8C8F0u);
        pkCombo->SetFrameBorderColor(akCombos[i].uiFrame);
        pkCombo->SetFrameBorderWidth(akCombos[i].vFrame);
        pkCombo->SetSelection(1);
        // Nothing takes the focus, so opening one box does not close the other.
        pkCombo->GetHeader()->GetButton()->SetFocussable(false);
        for (Qe_UInt uiItem = 0; uiItem < pkCombo->GetItemCount(); ++uiItem)
        {
            pkCombo->GetItem(uiItem)->SetFocussable(false);
        }
        if (akCombos[i].bOpen)
        {
            pkCombo->Open();
        }
        apkCombos.push_back(pkCombo);
    }

    // Tab containers with the box on each edge.
    const CGUICommonEnums::Alignment_t aeEdges[] = {CGUICommonEnums::ALIGN_TOP, CGUICommonEnums::ALIGN_BOTTOM,
                                                    CGUICommonEnums::ALIGN_LEFT, CGUICommonEnums::ALIGN_RIGHT};
    const Qe_UInt auiPages[] = {0xFFD06060u, 0xFF60B060u, 0xFF6080D0u};
    std::vector<CGUITabContainer*> apkTabs;
    for (size_t i = 0; i < 4; ++i)
    {
        CGUITabContainer* pkTabs =
            new CGUITabContainer(&Root(), 540.0f + 180.0f * (i % 2), 15.0f + 160.0f * (i / 2), 170, 145);
        pkTabs->SetButtonPosition(aeEdges[i]);
        pkTabs->SetButtonSize(52, 22);
        for (size_t p = 0; p < 3; ++p)
        {
            const char* const apcTitles[] = {"One", "Two", "Three"};
            CGUITabItem* pkPage = new CGUITabItem(0, 0, 10, 10, Qe_String(apcTitles[p]));
            new CSheetCard(pkPage, 4, 4, 200, 200, auiPages[p]);
            pkTabs->AddObject(pkPage);
        }
        pkTabs->SetCurrentTabIndex(1);
        pkTabs->RefreshButtons();
        apkTabs.push_back(pkTabs);
    }

    DrawObject(Root(), cuiComboSheetWidth, cuiComboSheetHeight);
    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiComboSheetWidth, cuiComboSheetHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/combo-and-tabs-contact-sheet.png",
                                 cuiComboSheetWidth, cuiComboSheetHeight, akPixels, false));

    // Closed: the panel shows below the header. Open downwards: the list's white below the header.
    EXPECT_FALSE(apkCombos[0]->IsOpen());
    EXPECT_EQ(Rgb(DrawPixel(100, 15 + 10 + 24 + 40)), 0xDADAD6u) << std::hex << DrawPixel(100, 89);
    ASSERT_TRUE(apkCombos[1]->IsOpen());
    EXPECT_EQ(Rgb(DrawPixel(187 + 150, 15 + 10 + 24 + 50)), 0xFFFFFFu) << std::hex << DrawPixel(337, 99);
    // Open upwards: the header stays at 15 + 266, the 3-wide frame ends right above it.
    ASSERT_TRUE(apkCombos[2]->IsOpen());
    EXPECT_FLOAT_EQ(apkCombos[2]->GetHeader()->GetAbsYPos(), 281.0f);
    EXPECT_EQ(Rgb(DrawPixel(362 + 80, 280)), 0x204080u) << std::hex << DrawPixel(442, 280);
    EXPECT_EQ(Rgb(DrawPixel(362 + 1, 200)), 0x204080u) << std::hex << DrawPixel(363, 200);
    // Every container shows its green second page.
    for (CGUITabContainer* pkTabs : apkTabs)
    {
        const CGUIRect kArea = pkTabs->GetClientArea()->GetAbsRect();
        const Qe_UInt uiX = static_cast<Qe_UInt>(kArea.GetX1() + kArea.GetWidth() / 2);
        const Qe_UInt uiY = static_cast<Qe_UInt>(kArea.GetY1() + kArea.GetHeight() / 2);
        EXPECT_EQ(Rgb(DrawPixel(uiX, uiY)), 0x60B060u) << std::hex << DrawPixel(uiX, uiY);
    }
}

} // namespace
