// A contact sheet for a person to look at: check boxes in their states and in every icon layout,
// radio buttons in a group, geometry objects in every shape, an animated image at two frames and an
// image stack halfway through a change, drawn through the renderer's graphics wrapper with the
// FreeType labels, written as "controls-contact-sheet.png" under the test output folder.
//
// Rows, top to bottom:
//   1. check boxes (no images): unselected, selected, pressed, grayed out;
//   2. selected check boxes by icon layout: manual, left autoscale, right autoscale, left centred,
//      right centred, filling the object;
//   3. a radio-button group of four with the second selected;
//   4. geometry outlines of thickness 3: both diagonals, vertical and horizontal line, ellipse,
//      rectangle, arc from 30 to 300 degrees, ring from 0 to 270 degrees;
//   5. filled geometry: ellipse, rectangle with border, pie from 45 to 315 degrees, full ring, the
//      pie rotated by 90 degrees; then an arc from 0 to 180 degrees of thickness 6 and a line of
//      thickness 8;
//   6. an animated image at frames 1 and 2 (one and two timer steps on), and an image stack halfway
//      through a change from frame 0 to frame 1.
#include "tests/controls/ContactSheetSupport.h"
#include "tests/platform/PngWriter.h"

#include "core/platform/FntWrap.h"
#include "platform/linux/FntWrapFreeType.h"
#include "controls/images/GUIAnimatedImage.h"
#include "controls/buttons/GUIBaseCheckBox.h"
#include "controls/buttons/GUIBaseRadioButton.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "controls/images/GUIGeometryObject.h"
#include "controls/images/GUIImageStack.h"
#include "streaming/GUIProperties.h"
#include "controls/buttons/GUIRadioButtonGroup.h"
#include "resources/GUIResourceManager.h"
#include "controls/text/GUIText.h"
#include "core/GUIValue.h"
#include "base/Qe_TArray.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ios>
#include <string>
#include <vector>

namespace
{

const Qe_UInt cuiWidth = 660;
const Qe_UInt cuiHeight = 380;
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

enum SheetImage_t : Qe_Int
{
    SHEET_FRAME0 = 1,
    SHEET_FRAME1,
    SHEET_FRAME2
};

pngwriter::Rgba_t Px(uint8_t r, uint8_t g, uint8_t b)
{
    return {r, g, b, 255};
}

// A 60 x 50 frame: a 2-pixel dark outline around a coloured field with uiBars white vertical bars, so
// a person tells the frames apart by colour and by count.
std::vector<pngwriter::Rgba_t> Frame(pngwriter::Rgba_t kField, unsigned uiBars)
{
    std::vector<pngwriter::Rgba_t> ak;
    for (int y = 0; y < 50; ++y)
    {
        for (int x = 0; x < 60; ++x)
        {
            const int iBar = (x - 10) / 10;
            if (x < 2 || y < 2 || x >= 58 || y >= 48)
            {
                ak.push_back(Px(20, 20, 30));
            }
            else if (x >= 10 && y >= 10 && y < 40 && (x - 10) % 10 < 5 && iBar < static_cast<int>(uiBars))
            {
                ak.push_back(Px(255, 255, 255));
            }
            else
            {
                ak.push_back(kField);
            }
        }
    }
    return ak;
}

class CControlsContactSheetTest : public CContactSheetFixture
{
protected:
    void AddImage(SheetImage_t eID, const std::string& kName, unsigned uiWidth, unsigned uiHeight,
                  const std::vector<pngwriter::Rgba_t>& akPixels)
    {
        AddSheetImage(static_cast<ImageResource_t>(eID), "controls-sheet-" + kName, uiWidth, uiHeight,
                      akPixels, false);
    }

    static CGUIResourceManager& Resources()
    {
        return CGUIComponentManager::GetInstance().GetResourceManager();
    }
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    static ImageResource_t Img(SheetImage_t e) { return static_cast<ImageResource_t>(e); }

    // Draws one object (a composite with its children) as a redraw of the whole screen would.
    void DrawObject(CGUIObject& rkObject)
    {
        // UpdateInvalidation is not virtual: a composite's own one also places its children.
        if (rkObject.IsCompositeObject())
        {
            static_cast<CGUICompositeObject&>(rkObject).UpdateInvalidation();
        }
        else
        {
            rkObject.UpdateInvalidation();
        }
        Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth),
                                 static_cast<Qe_Value>(cuiHeight));
        Gfx().SetGlobalAlpha(255);
        rkObject.HandleDraw(
            CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    }

    // Each colour channel within iTolerance of the expected one.
    bool Near(uint32_t uiPixel, uint32_t uiExpected, int iTolerance) const
    {
        const uint32_t uiRgb = Rgb(uiPixel);
        for (int iShift = 0; iShift < 24; iShift += 8)
        {
            const int iDelta =
                static_cast<int>((uiRgb >> iShift) & 0xFF) - static_cast<int>((uiExpected >> iShift) & 0xFF);
            if (iDelta > iTolerance || iDelta < -iTolerance)
            {
                return false;
            }
        }
        return true;
    }
};

TEST_F(CControlsContactSheetTest, CheckBoxesRadioButtonsGeometryAndAnimatedImages)
{
    Make(cuiWidth, cuiHeight);
    MakeRoot();
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
    Resources().RegisterFontResource(Qe_String(cpcFont), FNT_DEFAULT, 13, CFntWrap::FNT_NORMAL, false);
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalProperty(GUI_PROP_DEFAULT_FONT, CGUIValue(static_cast<Qe_Int>(FNT_DEFAULT)));
    rkProperties.SetGlobalProperty(GUI_PROP_DEFAULT_LINE_WIDTH, CGUIValue(static_cast<Qe_Int>(2)));
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF000000);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_TEXT_COLOR, 0xFF202080);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, 0xFF000000);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF9AB4D8);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFF50E070);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, 0xFF3C5A8C);

    AddImage(SHEET_FRAME0, "frame0", 60, 50, Frame(Px(200, 50, 50), 1));
    AddImage(SHEET_FRAME1, "frame1", 60, 50, Frame(Px(50, 170, 70), 2));
    AddImage(SHEET_FRAME2, "frame2", 60, 50, Frame(Px(50, 80, 200), 3));
    Qe_TArray<ImageResource_t> aeFrames;
    aeFrames.AddElement(Img(SHEET_FRAME0), true);
    aeFrames.AddElement(Img(SHEET_FRAME1), true);
    aeFrames.AddElement(Img(SHEET_FRAME2), true);

    CGUICompositeObject& rkRoot = Root();
    CGUIObject* pkNobody = new CGUIObject(&rkRoot, 0, 0, 1, 1);

    // Row 1: check boxes in their states.
    const char* apcStates[] = {"unselected", "selected", "pressed", "grayed out"};
    std::vector<CGUIBaseCheckBox*> apkStates;
    for (int i = 0; i < 4; ++i)
    {
        CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(&rkRoot, 10.0f + i * 160.0f, 10, 150, 24, i != 0);
        pkBox->SetLabel(Qe_String(apcStates[i]));
        apkStates.push_back(pkBox);
    }
    apkStates[3]->SetGrayedOut(true);

    // Row 2: selected check boxes by icon layout.
    const char* apcLayouts[] = {"manual", "left auto", "right auto", "left ctr", "right ctr", "fill"};
    const CGUIBaseCheckBox::CheckBoxLayout_t aeLayouts[] = {
        CGUIBaseCheckBox::MANUAL_LAYOUT,        CGUIBaseCheckBox::ICON_LEFT_AUTOSCALE,
        CGUIBaseCheckBox::ICON_RIGHT_AUTOSCALE, CGUIBaseCheckBox::ICON_LEFT_CENTERED,
        CGUIBaseCheckBox::ICON_RIGHT_CENTERED,  CGUIBaseCheckBox::ICON_FILL_OBJECT};
    std::vector<CGUIBaseCheckBox*> apkLayouts;
    for (int i = 0; i < 6; ++i)
    {
        CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(&rkRoot, 10.0f + i * 108.0f, 46, 100, 36, true);
        pkBox->SetLabel(Qe_String(apcLayouts[i]));
        pkBox->SetIconRect(aeLayouts[i] == CGUIBaseCheckBox::MANUAL_LAYOUT ? CGUIRect(70, 4, 98, 32)
                                                                           : CGUIRect(0, 0, 18, 18));
        pkBox->SetCheckBoxLayout(aeLayouts[i]);
        apkLayouts.push_back(pkBox);
    }

    // Row 3: a radio-button group with the second button selected.
    CGUIRadioButtonGroup* pkGroup = new CGUIRadioButtonGroup(&rkRoot, 10, 94, 640, 24);
    const char* apcDrinks[] = {"tea", "coffee", "espresso", "water"};
    std::vector<CGUIBaseRadioButton*> apkRadios;
    for (int i = 0; i < 4; ++i)
    {
        CGUIBaseRadioButton* pkRadio = new CGUIBaseRadioButton(pkGroup, i * 160.0f, 0, 150, 24, i == 1);
        pkRadio->SetLabel(Qe_String(apcDrinks[i]));
        apkRadios.push_back(pkRadio);
    }

    // Rows 4 and 5: geometry.
    const Qe_UInt uiBlue = 0xFF2040A0;
    const Qe_UInt uiRed = 0xFFC03020;
    std::vector<CGUIGeometryObject*> apkShapes;
    const CGUIGeometryObject::PrimitiveShape_t aeShapes[] = {
        CGUIGeometryObject::PS_LINE1,         CGUIGeometryObject::PS_LINE2,
        CGUIGeometryObject::PS_VERTICAL_LINE, CGUIGeometryObject::PS_HORIZONTAL_LINE,
        CGUIGeometryObject::PS_ELLIPSE,       CGUIGeometryObject::PS_RECTANGLE,
        CGUIGeometryObject::PS_ARC,           CGUIGeometryObject::PS_RING};
    for (int i = 0; i < 8; ++i)
    {
        CGUIGeometryObject* pkShape = new CGUIGeometryObject(&rkRoot, 10.0f + i * 80.0f, 132, 70, 56, uiBlue,
                                                             uiRed, aeShapes[i], 3, false);
        apkShapes.push_back(pkShape);
    }
    apkShapes[6]->SetStartAngle(30);
    apkShapes[6]->SetEndAngle(300);
    apkShapes[7]->SetStartAngle(0);
    apkShapes[7]->SetEndAngle(270);
    apkShapes[7]->SetRingWidth(10);

    const auto Filled =
        [&](int i, CGUIGeometryObject::PrimitiveShape_t eShape, Qe_Value vThickness, bool bFilled)
    {
        CGUIGeometryObject* pkShape = new CGUIGeometryObject(&rkRoot, 10.0f + i * 80.0f, 200, 70, 56, uiBlue,
                                                             uiRed, eShape, vThickness, bFilled);
        apkShapes.push_back(pkShape);
        return pkShape;
    };
    Filled(0, CGUIGeometryObject::PS_ELLIPSE, 1, true);
    Filled(1, CGUIGeometryObject::PS_RECTANGLE, 4, true);
    CGUIGeometryObject* pkPie = Filled(2, CGUIGeometryObject::PS_ARC, 2, true);
    pkPie->SetStartAngle(45);
    pkPie->SetEndAngle(315);
    CGUIGeometryObject* pkRing = Filled(3, CGUIGeometryObject::PS_RING, 2, true);
    pkRing->SetStartAngle(0);
    pkRing->SetEndAngle(360);
    pkRing->SetRingWidth(12);
    CGUIGeometryObject* pkTurnedPie = Filled(4, CGUIGeometryObject::PS_ARC, 2, true);
    pkTurnedPie->SetStartAngle(45);
    pkTurnedPie->SetEndAngle(315);
    pkTurnedPie->SetRotationAngle(90);
    CGUIGeometryObject* pkThickArc = Filled(5, CGUIGeometryObject::PS_ARC, 6, false);
    pkThickArc->SetStartAngle(0);
    pkThickArc->SetEndAngle(180);
    Filled(6, CGUIGeometryObject::PS_LINE1, 8, false);

    // Row 6: the animated image at two frames and the image stack halfway through a change.
    // Both start at frame 0; one timer step shows frame 1, two show frame 2.
    CGUIAnimatedImage* pkFirst = new CGUIAnimatedImage(&rkRoot, 10, 280, 90, 70, false, 100);
    pkFirst->SetImages(aeFrames);
    pkFirst->SetRepeat(true);
    pkFirst->DoAnimate(1.0f);
    EXPECT_EQ(pkFirst->GetIndexOfVisibleImage(), 1u);
    CGUIAnimatedImage* pkThird = new CGUIAnimatedImage(&rkRoot, 110, 280, 90, 70, false, 100);
    pkThird->SetImages(aeFrames);
    pkThird->SetRepeat(true);
    pkThird->DoAnimate(1.0f);
    pkThird->DoAnimate(1.0f);
    EXPECT_EQ(pkThird->GetIndexOfVisibleImage(), 2u);
    CGUIImageStack* pkStack = new CGUIImageStack(&rkRoot, 240, 270, 120, 100, 200);
    pkStack->SetImages(aeFrames);
    pkStack->SetMaximumZoomFactor(1.0f);
    pkStack->SetStaticZoomFactor(0.7f);
    pkStack->SetMinimumZoomFactor(0.4f);
    pkStack->ShowNext();
    // A change of 200 ms moves 10 percent per 20 ms interval: five intervals are half of it.
    pkStack->DoAnimate(5.0f);
    EXPECT_EQ(pkStack->GetIndexOfVisibleImage(), 1u);

    CGfxWrap& rkGfx = Gfx();
    // Background, with a grid behind the images so that alpha and scaling show.
    Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
    Gfx().SetCliprect(
        CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    Gfx().SetForegroundColor(0xFFEFEFEF);
    rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    Gfx().SetForegroundColor(0xFFB0B0B0);
    for (Qe_UInt x = 0; x < cuiWidth; x += 10)
    {
        rkGfx.FilledRect(CGUIRect(static_cast<Qe_Value>(x), 266.0f, static_cast<Qe_Value>(x + 1), 374.0f));
    }
    for (Qe_UInt y = 266; y < 374; y += 10)
    {
        rkGfx.FilledRect(CGUIRect(0.0f, static_cast<Qe_Value>(y), static_cast<Qe_Value>(cuiWidth),
                                  static_cast<Qe_Value>(y + 1)));
    }

    // Each control is drawn in its own state; the event handler's roles point elsewhere otherwise.
    const auto DrawIn = [&](CGUIObject* pkObject, bool bPressed)
    {
        Events().SetPressedObject(bPressed ? pkObject : pkNobody, true);
        Events().SetHighlightedObject(pkNobody);
        Events().SetFocussedObject(pkNobody);
        EXPECT_EQ(pkObject->IsPressed(), bPressed);
        DrawObject(*pkObject);
    };
    DrawIn(apkStates[0], false);
    DrawIn(apkStates[1], false);
    DrawIn(apkStates[2], true);
    DrawIn(apkStates[3], false);
    for (CGUIBaseCheckBox* pkBox : apkLayouts)
    {
        DrawIn(pkBox, false);
    }
    // The group draws its buttons.
    DrawIn(pkGroup, false);
    for (CGUIGeometryObject* pkShape : apkShapes)
    {
        DrawIn(pkShape, false);
    }
    DrawIn(pkFirst, false);
    DrawIn(pkThird, false);
    DrawIn(pkStack, false);

    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiWidth, cuiHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/controls-contact-sheet.png",
                                 cuiWidth, cuiHeight, akPixels, false));

    // A few pixels a person would look at first.
    // Check boxes: the unselected inner square, the normal and the pressed box colour, and the selected
    // box's check mark (anti-aliased, so within a few steps of the highlight colour).
    EXPECT_EQ(Rgb(DrawPixel(22, 22)), 0x373737u);
    EXPECT_EQ(Rgb(DrawPixel(10, 10)), 0x9AB4D8u);
    EXPECT_EQ(Rgb(DrawPixel(330, 10)), 0x3C5A8Cu);
    EXPECT_TRUE(Near(DrawPixel(184, 22), 0x50E070u, 8)) << std::hex << DrawPixel(184, 22);
    // Icon layouts: the right-centred 18-pixel box sits at the right edge, centred in height (its frame
    // at its top-left, nothing above it); the filling box covers the object's corner.
    EXPECT_EQ(Rgb(DrawPixel(525, 56)), 0x9AB4D8u);
    EXPECT_EQ(Rgb(DrawPixel(525, 53)), 0xEFEFEFu);
    EXPECT_EQ(Rgb(DrawPixel(551, 47)), 0x9AB4D8u);
    // Radio buttons: the selected one's dot, an unselected one's dark disc.
    EXPECT_EQ(Rgb(DrawPixel(182, 106)), 0x50E070u);
    EXPECT_EQ(Rgb(DrawPixel(22, 106)), 0x171717u);
    // Geometry: the filled ellipse's centre, the filled rectangle's border and field, the pie's cut
    // and body, the full ring's hole and body, the outlined ellipse's empty centre.
    EXPECT_EQ(Rgb(DrawPixel(45, 228)), 0x2040A0u);
    EXPECT_EQ(Rgb(DrawPixel(91, 201)), 0xC03020u);
    EXPECT_EQ(Rgb(DrawPixel(125, 228)), 0x2040A0u);
    EXPECT_EQ(Rgb(DrawPixel(230, 228)), 0xEFEFEFu);
    EXPECT_EQ(Rgb(DrawPixel(185, 228)), 0x2040A0u);
    EXPECT_EQ(Rgb(DrawPixel(285, 228)), 0xEFEFEFu);
    EXPECT_EQ(Rgb(DrawPixel(256, 228)), 0x2040A0u);
    EXPECT_EQ(Rgb(DrawPixel(365, 160)), 0xEFEFEFu);
    // The pie turned by 90 degrees has its cut below the centre, not to the right.
    EXPECT_EQ(Rgb(DrawPixel(365, 250)), 0xEFEFEFu);
    EXPECT_EQ(Rgb(DrawPixel(390, 228)), 0x2040A0u);
    // The animated image: frame 1 is green with two bars, frame 2 blue with a third bar.
    EXPECT_EQ(Rgb(DrawPixel(30, 330)), 0x32AA46u);
    EXPECT_EQ(Rgb(DrawPixel(57, 310)), 0x32AA46u);
    EXPECT_EQ(Rgb(DrawPixel(130, 330)), 0x3250C8u);
    EXPECT_EQ(Rgb(DrawPixel(157, 310)), 0xFFFFFFu);
    // The image stack halfway: where both frames overlap, red and green mix.
    const uint32_t uiMix = Rgb(DrawPixel(300, 300));
    EXPECT_GT((uiMix >> 16) & 0xFF, 0x60u) << std::hex << uiMix;
    EXPECT_GT((uiMix >> 8) & 0xFF, 0x70u) << std::hex << uiMix;
    EXPECT_LT((uiMix >> 16) & 0xFF, 0xC0u) << std::hex << uiMix;
}

} // namespace
