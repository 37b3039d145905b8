// A contact sheet for a person to look at: carousels at several angles and tilts, split containers,
// group frames and the placeholders of the fragment and layer containers, drawn through the
// renderer's graphics wrapper with the FreeType labels, written as "containers-contact-sheet.png"
// under the test output folder.
//
// Rows, top to bottom:
//   1. carousels of six coloured cards (red first, then orange, yellow, green, blue, violet): flat
//      (tilt 0), tilted 60 degrees, tilted 90 degrees turned to the second card, a vertical ring
//      tilted 60 degrees, and flow mode with eight ring positions on the fourth card;
//   2. a horizontal and a vertical split container (grey and teal panes, a red handle, the vertical
//      one with the handle highlighted in orange), and two group frames with labels;
//   3. a fragment container without fragment (green with a pink cross) and a layer container with
//      user content but no layer (grey with a red diagonal).
#include "tests/controls/ContactSheetSupport.h"
#include "tests/platform/PngWriter.h"

#include "core/platform/FntWrap.h"
#include "platform/linux/FntWrapFreeType.h"
#include "controls/containers/GUICarousel.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "controls/containers/GUIFragmentContainer.h"
#include "controls/containers/GUIGroupContainer.h"
#include "controls/containers/GUILayerContainer.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "controls/containers/GUISplitContainer.h"
#include "controls/text/GUIText.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ios>
#include <string>
#include <vector>

namespace
{

const Qe_UInt cuiWidth = 760;
const Qe_UInt cuiHeight = 400;

const Qe_UInt auiCards[] = {0xFFD03030, 0xFFE08020, 0xFFE0D030, 0xFF40B040, 0xFF3060D0, 0xFF9040C0};

typedef CSheetCard CCard;

class CContainersContactSheetTest : public CContactSheetFixture
{
protected:
    void TearDown() override
    {
        // The layer container leaves the environment before the environment leaves the registry.
        if (m_bRootMade)
        {
            Root().RemoveAllChildren();
        }
        CGUIComponentManager::GetInstance().SetGfxEnv(nullptr);
        CContactSheetFixture::TearDown();
    }

    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    void DrawObject(CGUIObject& rkObject)
    {
        static_cast<CGUICompositeObject&>(rkObject).UpdateInvalidation();
        Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
        Gfx().SetGlobalAlpha(255);
        rkObject.HandleDraw(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    }

    CGUICarousel* MakeCarousel(Qe_Value vX, Qe_Value vTilt, bool bVertical, Qe_UInt uiFront)
    {
        CGUICarousel* pkCarousel = new CGUICarousel(&Root(), vX, 10, 140, 140);
        pkCarousel->SetRadius(bVertical ? 45.0f : 50.0f);
        for (Qe_UInt i = 0; i < 6; ++i)
        {
            new CCard(pkCarousel, 0, 0, 40, 28, auiCards[i]);
        }
        pkCarousel->SetVertical(bVertical);
        pkCarousel->SetTiltAngle(vTilt);
        pkCarousel->JumpToObject(pkCarousel->GetChild(uiFront));
        return pkCarousel;
    }

    bool m_bRootMade = false;
};

TEST_F(CContainersContactSheetTest, CarouselsSplitContainersGroupFramesAndPlaceholders)
{
    Make(cuiWidth, cuiHeight);
    MakeRoot();
    m_bRootMade = true;
    CGUIComponentManager::GetInstance().SetGfxEnv(&Env());
    UseSheetFont();
    CGUIObject* pkNobody = new CGUIObject(&Root(), 0, 0, 1, 1);

    // Row 1: carousels.
    std::vector<CGUICarousel*> apkCarousels;
    apkCarousels.push_back(MakeCarousel(10, 0, false, 0));
    apkCarousels.push_back(MakeCarousel(160, 60, false, 0));
    apkCarousels.push_back(MakeCarousel(310, 90, false, 1));
    apkCarousels.push_back(MakeCarousel(460, 60, true, 0));
    CGUICarousel* pkFlow = MakeCarousel(610, 60, false, 0);
    pkFlow->EnableFlowMode(true);
    pkFlow->SetNumberOfFlowModeEntries(8);
    pkFlow->JumpToObject(pkFlow->GetChild(3));
    apkCarousels.push_back(pkFlow);

    // Row 2: split containers and group frames.
    CGUISplitContainer* pkHorizontal = new CGUISplitContainer(&Root(), 10, 170, 160, 100);
    new CCard(pkHorizontal, 0, 0, 1, 1, 0xFFA0A0A0);
    new CCard(pkHorizontal, 0, 0, 1, 1, 0xFF309090);
    pkHorizontal->SetHandleSize(8.0f);
    pkHorizontal->SetHandlePosition(35.0f);
    pkHorizontal->SetHandleColor(0xFFD02020u, 0xFFF0A020u);
    CGUISplitContainer* pkVertical = new CGUISplitContainer(&Root(), 190, 170, 160, 100);
    new CCard(pkVertical, 0, 0, 1, 1, 0xFFA0A0A0);
    new CCard(pkVertical, 0, 0, 1, 1, 0xFF309090);
    pkVertical->SetHandleOrientation(CGUICommonEnums::OR_VERTICAL);
    pkVertical->SetHandleSize(8.0f);
    pkVertical->CenterSplitterHandle();
    pkVertical->SetHandleColor(0xFFD02020u, 0xFFF0A020u);

    CGUIGroupContainer* pkGroup = new CGUIGroupContainer(&Root(), 370, 170, 180, 100);
    pkGroup->SetFrameMargin(2.0f, 8.0f);
    pkGroup->SetLabel(Qe_String("Milk"));
    pkGroup->GetLabel()->SetRelXPos(14.0f);
    pkGroup->GetLabel()->SetTextHeight(16.0f);
    new CCard(pkGroup, 20, 30, 60, 40, auiCards[3]);
    new CCard(pkGroup, 100, 30, 60, 40, auiCards[4]);
    CGUIGroupContainer* pkAuto = new CGUIGroupContainer(&Root(), 570, 170, 60, 40);
    pkAuto->SetFrameMargin(2.0f, 8.0f);
    pkAuto->SetFrameColor(0xFF2040A0u);
    pkAuto->SetAutoSize(true);
    pkAuto->SetLabel(Qe_String("Sugar (auto size)"));
    pkAuto->GetLabel()->SetRelXPos(10.0f);
    pkAuto->GetLabel()->SetTextHeight(16.0f);
    new CCard(pkAuto, 15, 25, 120, 50, auiCards[1]);

    // Row 3: placeholders.
    CGUIFragmentContainer* pkFragment = new CGUIFragmentContainer(&Root(), 10, 290, 160, 100);
    CGUILayerContainer* pkLayer = new CGUILayerContainer(&Root(), 190, 290, 160, 100);
    pkLayer->SetLayerID(7);
    pkLayer->SetUserContent(true);

    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetForegroundColor(0xFFF4F4F0);
    rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    Events().SetPressedObject(pkNobody, true);
    Events().SetHighlightedObject(pkNobody);
    Events().SetFocussedObject(pkNobody);
    for (CGUICarousel* pkCarousel : apkCarousels)
    {
        DrawObject(*pkCarousel);
    }
    for (CGUIObject* pkObject : std::vector<CGUIObject*>{pkHorizontal, pkVertical, pkGroup, pkAuto, pkFragment, pkLayer})
    {
        DrawObject(*pkObject);
    }
    // The pointer over the vertical handle (drawn at x 262 to 270) highlights it.
    EXPECT_TRUE(pkVertical->DoMouseEnter(266, 200));
    DrawObject(*pkVertical);

    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiWidth, cuiHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/containers-contact-sheet.png", cuiWidth,
                                 cuiHeight, akPixels, false));

    // The frame lines are drawn in black, within a step.
    const auto Dark = [this](Qe_UInt uiX, Qe_UInt uiY) { return Rgb(DrawPixel(uiX, uiY)) <= 0x020202u; };

    // A few pixels a person would look at first.
    // The flat ring: the red card in front, below the centre (80, 130).
    EXPECT_EQ(Rgb(DrawPixel(80, 130)), 0xD03030u) << std::hex << DrawPixel(80, 130);
    // Tilted 90 degrees and turned to the orange card: it lies in the middle, over the others.
    EXPECT_EQ(Rgb(DrawPixel(380, 80)), 0xE08020u) << std::hex << DrawPixel(380, 80);
    // The split handles: red across the horizontal one at y 205, highlighted orange in the vertical one.
    EXPECT_EQ(Rgb(DrawPixel(90, 205)), 0xD02020u) << std::hex << DrawPixel(90, 205);
    EXPECT_EQ(Rgb(DrawPixel(266, 220)), 0xF0A020u) << std::hex << DrawPixel(266, 220);
    EXPECT_EQ(Rgb(DrawPixel(90, 180)), 0xA0A0A0u) << std::hex << DrawPixel(90, 180);
    // The group frame: its left edge, and its top edge on both sides of the label.
    EXPECT_TRUE(Dark(372, 230)) << std::hex << DrawPixel(372, 230);
    EXPECT_TRUE(Dark(378, 178)) << std::hex << DrawPixel(378, 178);
    EXPECT_TRUE(Dark(540, 178)) << std::hex << DrawPixel(540, 178);
    // The auto-sized group grew to its card.
    EXPECT_FLOAT_EQ(pkAuto->GetWidth(), 15.0f + 120.0f + 7.0f);
    // Placeholders.
    EXPECT_EQ(Rgb(DrawPixel(40, 300)), 0x44FF11u) << std::hex << DrawPixel(40, 300);
    EXPECT_EQ(Rgb(DrawPixel(230, 370)), 0x888888u) << std::hex << DrawPixel(230, 370);
}

} // namespace
