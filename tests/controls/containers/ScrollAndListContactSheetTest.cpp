// A contact sheet for a person to look at: scroll views and list boxes drawn through the renderer's
// graphics wrapper with FreeType labels, written as "scroll-and-list-contact-sheet.png" under the test
// output folder. The scroll bars draw simple generated images (grey track, dark knob, mid-grey
// arrows).
//
// Left to right:
//   1. a scroll view whose content (a grid of coloured tiles) is larger in both directions: both
//      bars, the vertical one ending where the horizontal one begins, scrolled to (30, 40);
//   2. a scroll view whose content fits: no bars, the clipper fills it;
//   3. a list box in rows (VER_EXT) of twelve items, scrolled by 50 pixels, items 3 and 5 selected;
//   4. a list box in columns (HOR_EXT) of nine short items, the first selected;
//   5. a list box in multiple selection while a frame is being dragged over two items.
#include "tests/controls/ContactSheetSupport.h"
#include "tests/platform/PngWriter.h"

#include "core/platform/FntWrap.h"
#include "platform/linux/FntWrapFreeType.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "controls/containers/GUIListBox.h"
#include "controls/containers/GUIListItem.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "controls/values/GUIScrollBar.h"
#include "controls/containers/GUIScrollView.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ios>
#include <string>
#include <vector>

namespace
{

const Qe_UInt cuiWidth = 900;
const Qe_UInt cuiHeight = 240;

std::vector<pngwriter::Rgba_t> Plain(unsigned uiWidth, unsigned uiHeight, pngwriter::Rgba_t kColour)
{
    return std::vector<pngwriter::Rgba_t>(uiWidth * uiHeight, kColour);
}

// A tile of the scrolled content: coloured by its place in the grid.
class CTile : public CGUIObject
{
public:
    CTile(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_UInt uiColour)
        : CGUIObject(pkParent, vX, vY, 38, 38), m_uiColour(uiColour)
    {
        // Focussable content would be scrolled into view as soon as anything takes the focus.
        SetFocussable(false);
    }
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColour);
        rkGfx.FilledRect(GetAbsRect());
        return true;
    }

private:
    Qe_UInt m_uiColour;
};

// The sheet's light grey ground.
class CSheet : public CGUICompositeObject
{
public:
    CSheet(CGUICompositeObject* pkParent) : CGUICompositeObject(pkParent, 0, 0, cuiWidth, cuiHeight) {}
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(0xFFEFEFEFu);
        rkGfx.FilledRect(GetAbsRect());
        return true;
    }
};

class CScrollAndListContactSheetTest : public CContactSheetFixture
{
protected:
    void AddImage(ImageResource_t eID, const std::string& kName, unsigned uiWidth, unsigned uiHeight,
                  pngwriter::Rgba_t kColour)
    {
        AddSheetImage(eID, "scroll-and-list-sheet-" + kName, uiWidth, uiHeight,
                      Plain(uiWidth, uiHeight, kColour), false);
    }

    void DrawAll()
    {
        Root().UpdateInvalidation();
        Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
        Gfx().SetGlobalAlpha(255);
        Root().HandleDraw(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    }

    static CGUIListBox* List(CGUICompositeObject* pkParent, Qe_Value vX, CGUIListBox::Mode_t eMode, int iItems,
                             Qe_Value vItemWidth, Qe_Bool bMultiple)
    {
        CGUIListBox* pkList = new CGUIListBox(pkParent, vX, 20, 160, 200, eMode, bMultiple);
        pkList->SetBgColor(0xFFFFFFFFu);
        pkList->SetDraggedFrameBgColor(0x604060FFu);
        for (int i = 0; i < iItems; ++i)
        {
            const std::string kText = "entry " + std::to_string(i + 1);
            CGUIListItem* pkItem =
                new CGUIListItem(nullptr, 0, 0, vItemWidth, 24, Qe_String(kText.c_str()), false, 0, 0, DUMMY_IMAGE);
            pkItem->SetBackgroundColor(i % 2 == 0 ? 0xFFF4F4F4u : 0xFFE6E6E6u);
            pkList->AddItem(pkItem, true);
        }
        pkList->SetItemSelectedColor(0xFF7FB2F0u);
        return pkList;
    }
};

} // namespace

TEST_F(CScrollAndListContactSheetTest, ScrollViewsAndListBoxes)
{
    Make(cuiWidth, cuiHeight);
    MakeRoot();
    UseSheetFont();
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_TEXT_COLOR, 0xFF000000);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, 0xFF000000);
    AddImage(IMG_STDCTRL_SCROLLBAR_BACK_H, "track-h", 20, 20, {200, 200, 200, 255});
    AddImage(IMG_STDCTRL_SCROLLBAR_BACK_V, "track-v", 20, 20, {200, 200, 200, 255});
    AddImage(IMG_STDCTRL_SCROLLBAR_SLD_H, "knob-h", 20, 20, {70, 70, 90, 255});
    AddImage(IMG_STDCTRL_SCROLLBAR_SLD_V, "knob-v", 20, 20, {70, 70, 90, 255});
    AddImage(IMG_STDCTRL_BUTTON_LEFT, "left", 20, 20, {140, 140, 150, 255});
    AddImage(IMG_STDCTRL_BUTTON_RIGHT, "right", 20, 20, {140, 140, 150, 255});
    AddImage(IMG_STDCTRL_BUTTON_UP, "up", 20, 20, {140, 140, 150, 255});
    AddImage(IMG_STDCTRL_BUTTON_DOWN, "down", 20, 20, {140, 140, 150, 255});

    CGUICompositeObject* pkBackground = new CSheet(&Root());

    CGUIScrollView* pkBig = new CGUIScrollView(pkBackground, 10, 20, 160, 200);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 6; ++x)
        {
            const Qe_UInt uiColour = 0xFF000000u | (static_cast<Qe_UInt>(40 + x * 40) << 16) |
                                     (static_cast<Qe_UInt>(60 + y * 24) << 8) | 0xA0u;
            pkBig->AddObject(new CTile(nullptr, 40.0f * x, 40.0f * y, uiColour));
        }
    }
    pkBig->GetHorizontalScrollbar()->SetValue(CGUIValue(30));
    pkBig->GetVerticalScrollbar()->SetValue(CGUIValue(40));

    CGUIScrollView* pkSmall = new CGUIScrollView(pkBackground, 190, 20, 160, 200);
    pkSmall->AddObject(new CTile(nullptr, 10, 10, 0xFFD04040u));
    pkSmall->AddObject(new CTile(nullptr, 60, 60, 0xFF40A040u));

    CGUIListBox* pkRows = List(pkBackground, 370, CGUIListBox::VER_EXT, 12, 120, true);
    pkRows->SetSelection(3);
    pkRows->SetSelection(5);
    pkRows->GetVerticalScrollbar()->SetValue(CGUIValue(50));

    CGUIListBox* pkColumns = List(pkBackground, 550, CGUIListBox::HOR_EXT, 9, 70, false);
    pkColumns->SetSelection(0);

    CGUIListBox* pkFrame = List(pkBackground, 730, CGUIListBox::VER_EXT, 5, 140, true);
    CGUIComponentManager::GetInstance().GetEventHandler().SetDragThreshold(1);
    Root().UpdateInvalidation();
    CGUIMouseEvent kDown(ET_LBUTTONDOWN, 760, 30, true, false, 0, 0);
    CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kDown);
    CGUIMouseEvent kMove(ET_MOUSEMOVE, 860, 75, true, false, 0, 0);
    CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kMove);
    ASSERT_TRUE(pkFrame->GetSelectionFrame().IsComprehensive());

    // Structure the sheet shows: the big view has both bars, the small one none.
    EXPECT_FALSE(pkBig->GetVerticalScrollbar()->IsInvisible());
    EXPECT_FALSE(pkBig->GetHorizontalScrollbar()->IsInvisible());
    EXPECT_TRUE(pkSmall->GetVerticalScrollbar()->IsInvisible());
    EXPECT_FALSE(pkRows->GetVerticalScrollbar()->IsInvisible());

    DrawAll();

    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiWidth, cuiHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/scroll-and-list-contact-sheet.png", cuiWidth,
                                 cuiHeight, akPixels, false));

    // The big view shows the tile at content (40, 40) at (10 + 40 - 30, 20 + 40 - 40) = (20, 20).
    EXPECT_EQ(Rgb(DrawPixel(25, 25)), 0x5054A0u) << std::hex << Rgb(DrawPixel(25, 25));
    // Its bars: the up arrow at the top right, the left arrow at the bottom left, the corner empty.
    EXPECT_EQ(Rgb(DrawPixel(160, 30)), 0x8C8C96u) << std::hex << Rgb(DrawPixel(160, 30));
    EXPECT_EQ(Rgb(DrawPixel(20, 210)), 0x8C8C96u) << std::hex << Rgb(DrawPixel(20, 210));
    EXPECT_EQ(Rgb(DrawPixel(160, 210)), 0xEFEFEFu) << std::hex << Rgb(DrawPixel(160, 210));
    // The small view: the tiles at their place and no bar.
    EXPECT_EQ(Rgb(DrawPixel(205, 35)), 0xD04040u);
    EXPECT_EQ(Rgb(DrawPixel(340, 200)), 0xEFEFEFu);
    // The list in rows: the list box background right of the items, item 5 selected (row 5 at
    // 20 + 5 * 24 - 50 = 90).
    EXPECT_EQ(Rgb(DrawPixel(375, 100)), 0x7FB2F0u) << std::hex << Rgb(DrawPixel(375, 100));
    EXPECT_EQ(Rgb(DrawPixel(500, 100)), 0xFFFFFFu) << std::hex << Rgb(DrawPixel(500, 100));
    // The columns: the first item selected at the top left.
    EXPECT_EQ(Rgb(DrawPixel(553, 23)), 0x7FB2F0u) << std::hex << Rgb(DrawPixel(553, 23));
    // The frame blends over the items it covers.
    const uint32_t uiFramed = Rgb(DrawPixel(850, 70));
    EXPECT_NE(uiFramed, 0xF4F4F4u);
    EXPECT_NE(uiFramed, 0xE6E6E6u);
}
