// A contact sheet for a person to look at: icon buttons in every state, blend buttons part of the way
// through a blend (with and without cross-fade) and primitive buttons showing their state objects,
// drawn through the renderer's graphics wrapper, written as "button-family-contact-sheet.png" under the
// test output folder.
//
// Rows, top to bottom:
//   1. icon buttons: normal, highlighted, pressed, grayed out, focussed (the icon at (6, 6), alpha 200);
//   2. blend buttons from normal to pressed: just pressed, 40 % with cross-fade, 40 % without, done;
//   3. primitive buttons with a picture per state: standard, pressed, highlighted.
#include "tests/controls/ContactSheetSupport.h"
#include "tests/platform/PngWriter.h"

#include "controls/buttons/GUIBlendButton.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "controls/buttons/GUIIconButton.h"
#include "controls/images/GUIImage.h"
#include "controls/buttons/GUIPrimitiveButton.h"
#include "resources/GUIResourceManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

const Qe_UInt cuiWidth = 560;
const Qe_UInt cuiHeight = 200;

enum SheetImage_t : Qe_Int
{
    SHEET_NORMAL = 1,
    SHEET_PRESSED,
    SHEET_HIGHLIGHT,
    SHEET_GRAYED,
    SHEET_FOCUS,
    SHEET_ICON,
    SHEET_ICON_PRESSED
};

pngwriter::Rgba_t Px(uint8_t r, uint8_t g, uint8_t b)
{
    return {r, g, b, 255};
}

// A w x h face: a 1-pixel dark outline around a plain field.
std::vector<pngwriter::Rgba_t> Face(int w, int h, pngwriter::Rgba_t kField)
{
    std::vector<pngwriter::Rgba_t> ak;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            ak.push_back(x == 0 || y == 0 || x == w - 1 || y == h - 1 ? Px(20, 20, 30) : kField);
        }
    }
    return ak;
}

class CButtonFamilyContactSheetTest : public CContactSheetFixture
{
protected:
    void AddImage(SheetImage_t eID, const std::string& kName, unsigned uiWidth, unsigned uiHeight,
                  const std::vector<pngwriter::Rgba_t>& akPixels)
    {
        AddSheetImage(static_cast<ImageResource_t>(eID), "family-" + kName, uiWidth, uiHeight, akPixels,
                      false);
    }

    static CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    static ImageResource_t Img(SheetImage_t e) { return static_cast<ImageResource_t>(e); }

    void DrawObject(CGUIObject& rkObject)
    {
        rkObject.UpdateInvalidation();
        Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
        Gfx().SetGlobalAlpha(255);
        rkObject.HandleDraw(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    }
};

TEST_F(CButtonFamilyContactSheetTest, IconBlendAndPrimitiveButtonsInTheirStates)
{
    Make(cuiWidth, cuiHeight);
    MakeRoot();
    AddImage(SHEET_NORMAL, "normal", 100, 44, Face(100, 44, Px(150, 180, 230)));
    AddImage(SHEET_PRESSED, "pressed", 100, 44, Face(100, 44, Px(40, 70, 130)));
    AddImage(SHEET_HIGHLIGHT, "highlight", 100, 44, Face(100, 44, Px(190, 220, 255)));
    AddImage(SHEET_GRAYED, "grayed", 100, 44, Face(100, 44, Px(180, 180, 180)));
    AddImage(SHEET_FOCUS, "focus", 100, 44, Face(100, 44, Px(240, 200, 60)));
    AddImage(SHEET_ICON, "icon", 20, 20, Face(20, 20, Px(220, 40, 40)));
    AddImage(SHEET_ICON_PRESSED, "icon-pressed", 20, 20, Face(20, 20, Px(255, 255, 255)));

    CGUICompositeObject& rkRoot = Root();
    CGUIObject* pkNobody = new CGUIObject(&rkRoot, 0, 0, 1, 1);
    const auto DrawIn = [&](CGUIObject* pkObject, bool bPressed, bool bHighlighted, bool bFocussed)
    {
        Events().SetPressedObject(bPressed ? pkObject : pkNobody, true);
        Events().SetHighlightedObject(bHighlighted ? pkObject : pkNobody);
        Events().SetFocussedObject(bFocussed ? pkObject : pkNobody);
        DrawObject(*pkObject);
    };

    Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
    Gfx().SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    Gfx().SetForegroundColor(0xFFEFEFEF);
    CGfxWrap& rkGfx = Gfx();
    rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));

    // Row 1: icon buttons.
    for (int i = 0; i < 5; ++i)
    {
        CGUIIconButton* pkButton =
            new CGUIIconButton(&rkRoot, 10.0f + i * 110.0f, 10, 100, 44, 6, 6, Qe_String(""));
        pkButton->SetImages(Img(SHEET_NORMAL), Img(SHEET_PRESSED), Img(SHEET_HIGHLIGHT), Img(SHEET_GRAYED),
                            Img(SHEET_FOCUS));
        pkButton->SetIconImages(Img(SHEET_ICON), Img(SHEET_ICON_PRESSED), Img(SHEET_ICON), Img(SHEET_ICON),
                                Img(SHEET_ICON));
        pkButton->SetIconAlpha(200);
        if (i == 3)
        {
            pkButton->SetGrayedOut(true);
        }
        DrawIn(pkButton, i == 2, i == 1, i == 4);
    }

    // Row 2: blend buttons, each drawn once released (which starts and then runs out a blend), then
    // pressed and advanced by the timer steps given.
    const int aiSteps[] = {0, 4, 4, 10};
    for (int i = 0; i < 4; ++i)
    {
        CGUIBlendButton* pkButton = new CGUIBlendButton(&rkRoot, 10.0f + i * 110.0f, 70, 100, 44, Qe_String(""));
        pkButton->SetImages(Img(SHEET_NORMAL), Img(SHEET_PRESSED), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        pkButton->SetCrossFade(i != 2);
        DrawIn(pkButton, false, false, false);
        pkButton->DoAnimate(10.0f);
        DrawIn(pkButton, true, false, false);
        if (aiSteps[i] > 0)
        {
            pkButton->DoAnimate(static_cast<Qe_Value>(aiSteps[i]));
            DrawIn(pkButton, true, false, false);
        }
    }

    // Row 3: primitive buttons with an image per state.
    for (int i = 0; i < 3; ++i)
    {
        CGUIPrimitiveButton* pkButton = new CGUIPrimitiveButton(&rkRoot, 10.0f + i * 110.0f, 130, 100, 44,
                                                                Qe_String(""));
        const SheetImage_t aeImages[] = {SHEET_NORMAL, SHEET_PRESSED, SHEET_HIGHLIGHT};
        for (int j = 0; j < 3; ++j)
        {
            new CGUIImage(pkButton, 0, 0, 100, 44, Img(aeImages[j]), false, static_cast<ObjectHandle_t>(30 + j));
        }
        pkButton->SetHandles(static_cast<ObjectHandle_t>(30), static_cast<ObjectHandle_t>(31),
                             static_cast<ObjectHandle_t>(32), NO_HANDLE, NO_HANDLE);
        Events().SetPressedObject(i == 1 ? static_cast<CGUIObject*>(pkButton) : pkNobody, true);
        if (i == 1)
        {
            pkButton->DoButtonDown(0, 0);
        }
        else if (i == 2)
        {
            pkButton->DoMouseEnter(0, 0);
        }
        // The composite's own update brings its children's drawn geometry along.
        pkButton->UpdateInvalidation();
        DrawIn(pkButton, i == 1, i == 2, false);
    }

    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiWidth, cuiHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/button-family-contact-sheet.png",
                                 cuiWidth, cuiHeight, akPixels, false));

    // A few pixels a person would look at first: the pressed icon is white over the pressed face, the
    // finished blend shows the pressed face alone, and the pressed primitive button its pressed picture.
    EXPECT_GT((Rgb(DrawPixel(230 + 16, 10 + 16)) >> 16) & 0xFFu, 180u);
    EXPECT_EQ(Rgb(DrawPixel(340 + 50, 70 + 30)), 0x284682u);
    EXPECT_EQ(Rgb(DrawPixel(120 + 50, 130 + 22)), 0x284682u);
    // Just pressed, the blend has not begun: the normal face alone.
    EXPECT_EQ(Rgb(DrawPixel(10 + 90, 70 + 30)), 0x96B4E6u);
}

} // namespace
