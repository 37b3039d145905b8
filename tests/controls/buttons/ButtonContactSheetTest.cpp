// A contact sheet for a person to look at: base buttons in every state, image buttons in every state
// and every blit type, and images in every blit type, drawn through the renderer's graphics wrapper
// with the FreeType labels, written as "buttons-contact-sheet.png" under the test output folder.
//
// Rows, top to bottom:
//   1. capsules: normal, highlighted, focussed, pressed;
//   2. image buttons (nine-patch, borders 5): normal, highlighted, pressed, grayed out, focussed;
//   3. image buttons by blit type: centred, manual rectangle, stretched, tiled;
//   4. images: centred, stretched, stretched with borders 6, tiled, centred at alpha 128, and an image
//      larger than its object, centred and cut.
#include "tests/controls/ContactSheetSupport.h"
#include "tests/platform/PngWriter.h"

#include "core/platform/FntWrap.h"
#include "platform/linux/FntWrapFreeType.h"
#include "controls/buttons/GUIBaseButton.h"
#include "controls/buttons/GUIButton.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "controls/images/GUIImage.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "controls/text/GUIText.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

const Qe_UInt cuiWidth = 660;
const Qe_UInt cuiHeight = 330;
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

enum SheetImage_t : Qe_Int
{
    SHEET_NORMAL = 1,
    SHEET_PRESSED,
    SHEET_HIGHLIGHT,
    SHEET_GRAYED,
    SHEET_FOCUS,
    SHEET_TILE,
    SHEET_PICTURE,
    SHEET_LARGE
};

pngwriter::Rgba_t Px(uint8_t r, uint8_t g, uint8_t b)
{
    return {r, g, b, 255};
}

// A 48 x 28 button face: a 1-pixel dark outline, a 5-pixel frame and a lighter inner field with a
// diagonal stripe, so stretching and the kept borders show.
std::vector<pngwriter::Rgba_t> Face(pngwriter::Rgba_t kFrame, pngwriter::Rgba_t kField)
{
    std::vector<pngwriter::Rgba_t> ak;
    for (int y = 0; y < 28; ++y)
    {
        for (int x = 0; x < 48; ++x)
        {
            if (x == 0 || y == 0 || x == 47 || y == 27)
            {
                ak.push_back(Px(20, 20, 30));
            }
            else if (x < 5 || y < 5 || x >= 43 || y >= 23)
            {
                ak.push_back(kFrame);
            }
            else if ((x - y) % 12 == 0)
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

// 16 x 16 checker with a red 3 x 3 mark at its top-left corner (shows where each tile starts).
std::vector<pngwriter::Rgba_t> Tile()
{
    std::vector<pngwriter::Rgba_t> ak;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            if (x < 3 && y < 3)
            {
                ak.push_back(Px(220, 30, 30));
            }
            else
            {
                ak.push_back(((x / 8) + (y / 8)) % 2 == 0 ? Px(60, 140, 80) : Px(200, 220, 160));
            }
        }
    }
    return ak;
}

// A w x h picture: a 6-pixel dark frame, a colour gradient and both diagonals.
std::vector<pngwriter::Rgba_t> Picture(int w, int h)
{
    std::vector<pngwriter::Rgba_t> ak;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            if (x < 6 || y < 6 || x >= w - 6 || y >= h - 6)
            {
                ak.push_back(Px(90, 40, 120));
            }
            else if (x * h / w == y || (w - 1 - x) * h / w == y)
            {
                ak.push_back(Px(0, 0, 0));
            }
            else
            {
                ak.push_back(Px(static_cast<uint8_t>(255 * x / w), static_cast<uint8_t>(255 * y / h), 180));
            }
        }
    }
    return ak;
}

class CButtonContactSheetTest : public CContactSheetFixture
{
protected:
    void AddImage(SheetImage_t eID, const std::string& kName, unsigned uiWidth, unsigned uiHeight,
                  const std::vector<pngwriter::Rgba_t>& akPixels)
    {
        AddSheetImage(static_cast<ImageResource_t>(eID), "sheet-" + kName, uiWidth, uiHeight, akPixels,
                      false);
    }

    static CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    static ImageResource_t Img(SheetImage_t e) { return static_cast<ImageResource_t>(e); }

    // Draws one object as a redraw of the whole screen would.
    void DrawObject(CGUIObject& rkObject)
    {
        rkObject.UpdateInvalidation();
        Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
        Gfx().SetGlobalAlpha(255);
        rkObject.HandleDraw(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    }
};

TEST_F(CButtonContactSheetTest, ButtonsInEveryStateAndImagesInEveryBlitType)
{
    Make(cuiWidth, cuiHeight);
    MakeRoot();
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
    Resources().RegisterFontResource(Qe_String(cpcFont), FNT_DEFAULT, 13, CFntWrap::FNT_NORMAL, false);
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalProperty(GUI_PROP_DEFAULT_FONT, CGUIValue(static_cast<Qe_Int>(FNT_DEFAULT)));
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF000000);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_TEXT_COLOR, 0xFF202080);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, 0xFFFFFFFF);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF9AB4D8);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFFC8DCF8);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, 0xFF3C5A8C);

    AddImage(SHEET_NORMAL, "normal", 48, 28, Face(Px(70, 110, 190), Px(150, 180, 230)));
    AddImage(SHEET_PRESSED, "pressed", 48, 28, Face(Px(30, 55, 110), Px(70, 100, 160)));
    AddImage(SHEET_HIGHLIGHT, "highlight", 48, 28, Face(Px(100, 160, 240), Px(190, 220, 255)));
    AddImage(SHEET_GRAYED, "grayed", 48, 28, Face(Px(140, 140, 140), Px(190, 190, 190)));
    AddImage(SHEET_FOCUS, "focus", 48, 28, Face(Px(230, 180, 20), Px(150, 180, 230)));
    AddImage(SHEET_TILE, "tile", 16, 16, Tile());
    AddImage(SHEET_PICTURE, "picture", 48, 32, Picture(48, 32));
    AddImage(SHEET_LARGE, "large", 160, 100, Picture(160, 100));

    CGUICompositeObject& rkRoot = Root();
    std::vector<CGUIObject*> apkDrawn;
    CGUIObject* pkNobody = new CGUIObject(&rkRoot, 0, 0, 1, 1);

    // Row 1: capsules.
    const char* apcCapsules[] = {"normal", "highlighted", "focussed", "pressed"};
    std::vector<CGUIBaseButton*> apkCapsules;
    for (int i = 0; i < 4; ++i)
    {
        apkCapsules.push_back(new CGUIBaseButton(&rkRoot, 10.0f + i * 130.0f, 10, 120, 36, Qe_String(apcCapsules[i])));
    }
    // Row 2: image buttons in every state.
    const char* apcStates[] = {"normal", "highlighted", "pressed", "grayed out", "focussed"};
    std::vector<CGUIButton*> apkStates;
    for (int i = 0; i < 5; ++i)
    {
        CGUIButton* pkButton = new CGUIButton(&rkRoot, 10.0f + i * 128.0f, 60, 118, 40, Qe_String(apcStates[i]));
        pkButton->SetImages(Img(SHEET_NORMAL), Img(SHEET_PRESSED), Img(SHEET_HIGHLIGHT), Img(SHEET_GRAYED),
                            Img(SHEET_FOCUS));
        pkButton->GetNinePatch().Assign(5, 5, 5, 5);
        apkStates.push_back(pkButton);
    }
    // Row 3: image buttons by blit type.
    const char* apcTypes[] = {"centred", "manual", "stretched", "tiled"};
    const CGUIButton::BlitType_t aeTypes[] = {CGUIButton::BBT_CENTER, CGUIButton::BBT_MANUAL_LAYOUT,
                                              CGUIButton::BBT_STRETCH, CGUIButton::BBT_TILED};
    std::vector<CGUIButton*> apkTypes;
    for (int i = 0; i < 4; ++i)
    {
        CGUIButton* pkButton = new CGUIButton(&rkRoot, 10.0f + i * 160.0f, 114, 150, 56, Qe_String(apcTypes[i]));
        const SheetImage_t eImage = aeTypes[i] == CGUIButton::BBT_TILED ? SHEET_TILE : SHEET_NORMAL;
        pkButton->SetImages(Img(eImage), Img(eImage), Img(eImage), Img(eImage), Img(eImage));
        pkButton->GetNinePatch().Assign(5, 5, 5, 5);
        pkButton->SetBlitType(aeTypes[i]);
        pkButton->SetBlitRect(CGUIRect(20, 8, 130, 48));
        pkButton->GetLabel()->SetAligned(CGUIText::V_BOTTOM, CGUIText::H_CENTERED);
        apkTypes.push_back(pkButton);
    }
    // Row 4: images.
    CGUIImage* apkImages[6];
    apkImages[0] = new CGUIImage(&rkRoot, 10, 190, 100, 80, Img(SHEET_PICTURE), false);
    apkImages[1] = new CGUIImage(&rkRoot, 120, 190, 100, 80, Img(SHEET_PICTURE), true);
    apkImages[2] = new CGUIImage(&rkRoot, 230, 190, 100, 80, Img(SHEET_PICTURE), true);
    apkImages[2]->GetNinePatch().Assign(6, 6, 6, 6);
    apkImages[3] = new CGUIImage(&rkRoot, 340, 190, 100, 80, Img(SHEET_TILE), true);
    apkImages[3]->SetBlitType(CGUIImage::IBT_TILED);
    apkImages[4] = new CGUIImage(&rkRoot, 450, 190, 100, 80, Img(SHEET_PICTURE), false);
    apkImages[4]->SetAlpha(128);
    apkImages[5] = new CGUIImage(&rkRoot, 560, 190, 90, 80, Img(SHEET_LARGE), false);

    CGfxWrap& rkGfx = Gfx();
    // Background, with a grid behind the images so that alpha and cut edges show.
    Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
    Gfx().SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    Gfx().SetForegroundColor(0xFFEFEFEF);
    rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    Gfx().SetForegroundColor(0xFFB0B0B0);
    for (Qe_UInt x = 0; x < cuiWidth; x += 10)
    {
        rkGfx.FilledRect(CGUIRect(static_cast<Qe_Value>(x), 180.0f, static_cast<Qe_Value>(x + 1), 320.0f));
    }
    for (Qe_UInt y = 180; y < 320; y += 10)
    {
        rkGfx.FilledRect(CGUIRect(0.0f, static_cast<Qe_Value>(y), static_cast<Qe_Value>(cuiWidth),
                                  static_cast<Qe_Value>(y + 1)));
    }

    // Each control is drawn in its own state; the event handler's roles point elsewhere otherwise.
    const auto DrawIn = [&](CGUIObject* pkObject, bool bPressed, bool bHighlighted, bool bFocussed)
    {
        Events().SetPressedObject(bPressed ? pkObject : pkNobody, true);
        Events().SetHighlightedObject(bHighlighted ? pkObject : pkNobody);
        Events().SetFocussedObject(bFocussed ? pkObject : pkNobody);
        EXPECT_EQ(pkObject->IsPressed(), bPressed);
        EXPECT_EQ(pkObject->IsHighlighted(), bHighlighted);
        EXPECT_EQ(pkObject->IsFocussed(), bFocussed);
        DrawObject(*pkObject);
    };
    DrawIn(apkCapsules[0], false, false, false);
    DrawIn(apkCapsules[1], false, true, false);
    DrawIn(apkCapsules[2], false, false, true);
    DrawIn(apkCapsules[3], true, true, false);
    DrawIn(apkStates[0], false, false, false);
    DrawIn(apkStates[1], false, true, false);
    DrawIn(apkStates[2], true, false, false);
    apkStates[3]->SetGrayedOut(true);
    DrawIn(apkStates[3], false, false, false);
    DrawIn(apkStates[4], false, false, true);
    for (CGUIButton* pkButton : apkTypes)
    {
        DrawIn(pkButton, false, false, false);
    }
    for (CGUIImage* pkImage : apkImages)
    {
        DrawIn(pkImage, false, false, false);
    }

    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiWidth, cuiHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/buttons-contact-sheet.png", cuiWidth,
                                 cuiHeight, akPixels, false));

    // A few pixels a person would look at first.
    // The normal capsule's body, left of its label, and the pressed one's inner capsule.
    EXPECT_EQ(Rgb(DrawPixel(22, 28)), 0x9AB4D8u);
    EXPECT_EQ(Rgb(DrawPixel(440, 11)), 0x3C5A8Cu);
    EXPECT_EQ(Rgb(DrawPixel(425, 28)), 0xC8DCF8u);
    // The image button's kept border: the outline at its corner, the frame colour 2 pixels in.
    EXPECT_EQ(Rgb(DrawPixel(10, 60)), 0x14141Eu);
    EXPECT_EQ(Rgb(DrawPixel(12, 62)), 0x466EBEu);
    // The tiled image starts every tile with the red mark: at its corner and 16 pixels on.
    EXPECT_EQ(Rgb(DrawPixel(340, 190)), 0xDC1E1Eu);
    EXPECT_EQ(Rgb(DrawPixel(356, 206)), 0xDC1E1Eu);
    // The large centred image is cut at its object's edge: the grid shows right of it.
    EXPECT_EQ(Rgb(DrawPixel(650, 200)), 0xB0B0B0u);
}

} // namespace
