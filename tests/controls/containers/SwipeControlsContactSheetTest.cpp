// A contact sheet for a person to look at: text wheels, a wheel container and a page container, each at
// rest and mid-animation, drawn through the renderer's graphics wrapper with FreeType texts, written as
// "swipe-controls-contact-sheet.png" under the test output folder.
//
// Rows, top to bottom:
//   1. vertical wheels 120 x 100 on a framed background: a cyclic range at rest on "0", a non-cyclic
//      one at rest on its first entry, the cyclic one 150 ms into an animated scroll by three entries,
//      and a horizontal wheel of words at rest;
//   2. a vertical wheel container of coloured bars of different heights at rest on the second bar, the
//      same 60 ms into a snap after a drag, and a horizontal one wrapping around;
//   3. a horizontal page container of three coloured pages with indicators at rest on page 1, and the
//      same 40 ms into a swipe to page 2.
#include "tests/controls/ContactSheetSupport.h"
#include "tests/core/TestClock.h"
#include "tests/platform/PngWriter.h"

#include "core/platform/FntWrap.h"
#include "platform/linux/FntWrapFreeType.h"
#include "core/GUIComponentManager.h"
#include "controls/images/GUIGeometryObject.h"
#include "controls/containers/GUIPageContainer.h"
#include "resources/GUIResourceManager.h"
#include "core/GUITimer.h"
#include "controls/containers/GUIWheel.h"
#include "controls/containers/GUIWheelContainer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

const Qe_UInt cuiWidth = 640;
const Qe_UInt cuiHeight = 400;
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const FontResource_t ceFont = static_cast<FontResource_t>(1);
const FontResource_t ceBoldFont = static_cast<FontResource_t>(2);

enum SheetImage_t : Qe_Int
{
    SHEET_FRAME = 1,
    SHEET_DOT,
    SHEET_DOT_ACTIVE
};

pngwriter::Rgba_t Px(uint8_t r, uint8_t g, uint8_t b)
{
    return {r, g, b, 255};
}

// A square of the size: an outline of the edge colour around a field of the fill colour.
std::vector<pngwriter::Rgba_t> Square(int iSize, int iEdge, pngwriter::Rgba_t kEdge, pngwriter::Rgba_t kFill)
{
    std::vector<pngwriter::Rgba_t> ak;
    for (int y = 0; y < iSize; ++y)
    {
        for (int x = 0; x < iSize; ++x)
        {
            const bool bEdge = x < iEdge || y < iEdge || x >= iSize - iEdge || y >= iSize - iEdge;
            ak.push_back(bEdge ? kEdge : kFill);
        }
    }
    return ak;
}

class CSwipeControlsContactSheetTest : public CContactSheetFixture
{
protected:
    void AddImage(SheetImage_t eID, const std::string& kName, unsigned uiSize,
                  const std::vector<pngwriter::Rgba_t>& akPixels)
    {
        AddSheetImage(static_cast<ImageResource_t>(eID), "swipe-sheet-" + kName, uiSize, uiSize, akPixels,
                      false);
    }
    static CGUIResourceManager& Resources()
    {
        return CGUIComponentManager::GetInstance().GetResourceManager();
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    static ImageResource_t Img(SheetImage_t e) { return static_cast<ImageResource_t>(e); }

    void DrawObject(CGUIObject& rkObject)
    {
        if (rkObject.IsCompositeObject())
        {
            static_cast<CGUICompositeObject&>(rkObject).UpdateInvalidation();
        }
        else
        {
            rkObject.UpdateInvalidation();
        }
        Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
        Gfx().SetGlobalAlpha(255);
        rkObject.HandleDraw(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    }

    CGUIWheel* MakeWheel(Qe_Value vX, Qe_Value vY, Qe_Bool bCyclic)
    {
        CGUIWheel* pkWheel = new CGUIWheel(&Root(), vX, vY, 120, 100);
        pkWheel->SetBGImage(Img(SHEET_FRAME));
        pkWheel->GetNinePatch().Assign(4, 4, 4, 4);
        pkWheel->SetCyclic(bCyclic);
        pkWheel->SetDefaultNodeSize(120, 20);
        pkWheel->SetEntriesColor(0xFF606060u);
        pkWheel->SetFocussedEntryColor(0xFFC02020u);
        pkWheel->SetEntriesFont(ceFont);
        pkWheel->SetFocussedEntryFont(ceBoldFont);
        pkWheel->SetDirection(CGUICommonEnums::OR_VERTICAL);
        return pkWheel;
    }

    // The number of pixels of the colour (within a few steps) in the rectangle.
    int Count(Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2, uint32_t uiColor, int iTolerance = 24) const
    {
        int iCount = 0;
        for (Qe_UInt y = uiY1; y < uiY2; ++y)
        {
            for (Qe_UInt x = uiX1; x < uiX2; ++x)
            {
                const uint32_t uiPixel = Rgb(DrawPixel(x, y));
                bool bNear = true;
                for (int iShift = 0; iShift < 24; iShift += 8)
                {
                    const int iDelta = static_cast<int>((uiPixel >> iShift) & 0xFF) -
                                       static_cast<int>((uiColor >> iShift) & 0xFF);
                    bNear = bNear && iDelta <= iTolerance && iDelta >= -iTolerance;
                }
                iCount += bNear ? 1 : 0;
            }
        }
        return iCount;
    }

    CTestClock m_kClock{1000};
};

TEST_F(CSwipeControlsContactSheetTest, WheelsWheelContainersAndPageContainers)
{
    Make(cuiWidth, cuiHeight);
    MakeRoot();
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
    Resources().RegisterFontResource(Qe_String(cpcFont), ceFont, 13, CFntWrap::FNT_NORMAL, false);
    Resources().RegisterFontResource(Qe_String(cpcFont), ceBoldFont, 17, CFntWrap::FNT_NORMAL, false);
    AddImage(SHEET_FRAME, "frame", 16, Square(16, 3, Px(40, 60, 100), Px(250, 250, 240)));
    AddImage(SHEET_DOT, "dot", 12, Square(12, 2, Px(60, 60, 60), Px(200, 200, 200)));
    AddImage(SHEET_DOT_ACTIVE, "dot-active", 12, Square(12, 2, Px(60, 60, 60), Px(230, 150, 30)));

    // Row 1: wheels.
    CGUIWheel* pkRest = MakeWheel(10, 10, true);
    CGUIWheel* pkEnd = MakeWheel(140, 10, false);
    pkEnd->ScrollTo(0u);
    CGUIWheel* pkMoving = MakeWheel(270, 10, true);
    pkMoving->SetNormalEasing(CGUIEasing::EASE_LINEAR, 300);
    pkMoving->ScrollToAnimated(8u);
    m_kClock.AdvanceMs(150);
    pkMoving->DoAnimate(1.0f);
    CGUIWheel* pkWords = new CGUIWheel(&Root(), 400, 35, 230, 50);
    pkWords->SetUseRange(false);
    pkWords->SetEntriesColor(0xFF606060u);
    pkWords->SetFocussedEntryColor(0xFF2040C0u);
    pkWords->SetDefaultNodeSize(80, 50);
    pkWords->SetEntriesFont(ceFont);
    pkWords->SetFocussedEntryFont(ceBoldFont);
    for (const char* pcWord : {"latte", "mocha", "espresso", "tea", "cocoa"})
    {
        pkWords->AddEntry(pcWord, false);
    }
    pkWords->ScrollTo(Qe_String("tea"));

    // Row 2: wheel containers of coloured bars.
    const Qe_UInt auiColors[] = {0xFFD04040u, 0xFF40A040u, 0xFF4060D0u, 0xFFD0A020u, 0xFF9040C0u};
    const Qe_Value avSizes[] = {40, 60, 30, 50, 45};
    const auto MakeContainer = [&](Qe_Value vX, CGUICommonEnums::Orientation_t eDirection)
    {
        CGUIWheelContainer* pkContainer = new CGUIWheelContainer(&Root(), vX, 130, 150, 120);
        pkContainer->SetDirection(eDirection);
        pkContainer->SetEasing(CGUIEasing::EASE_LINEAR, 200);
        pkContainer->SetTargetSnappingPosition(eDirection == CGUICommonEnums::OR_VERTICAL ? 40 : 50);
        for (int i = 0; i < 5; ++i)
        {
            const bool bVertical = eDirection == CGUICommonEnums::OR_VERTICAL;
            new CGUIGeometryObject(pkContainer, 0, 0, bVertical ? 100 : avSizes[i], bVertical ? avSizes[i] : 80,
                                   auiColors[i], auiColors[i], CGUIGeometryObject::PS_RECTANGLE, 1, true);
        }
        return pkContainer;
    };
    CGUIWheelContainer* pkBarsRest = MakeContainer(10, CGUICommonEnums::OR_VERTICAL);
    pkBarsRest->ScrollTo(1);
    CGUIWheelContainer* pkBarsMoving = MakeContainer(170, CGUICommonEnums::OR_VERTICAL);
    pkBarsMoving->ScrollTo(1);
    pkBarsMoving->DoButtonDown(250, 200);
    pkBarsMoving->DoDrag(0, -45, 250, 155);
    pkBarsMoving->DoDragEnd(250, 155);
    m_kClock.AdvanceMs(60);
    pkBarsMoving->DoAnimate(1.0f);
    CGUIWheelContainer* pkBarsAcross = MakeContainer(330, CGUICommonEnums::OR_HORIZONTAL);
    pkBarsAcross->ScrollTo(0);
    pkBarsAcross->DoButtonDown(400, 200);
    pkBarsAcross->DoDrag(30, 0, 430, 200);

    // Row 3: page containers.
    const auto MakePages = [&](Qe_Value vX)
    {
        CGUIPageContainer* pkPages = new CGUIPageContainer(&Root(), vX, 270, 200, 120);
        pkPages->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
        pkPages->SetIndicatorImages(Img(SHEET_DOT), Img(SHEET_DOT_ACTIVE));
        pkPages->SetNormalEasing(CGUIEasing::EASE_LINEAR, 100);
        const Qe_UInt auiPages[] = {0xFFE0C0C0u, 0xFFC0E0C0u, 0xFFC0C0E0u};
        for (Qe_UInt uiColor : auiPages)
        {
            new CGUIGeometryObject(pkPages, 0, 0, 10, 10, uiColor, 0xFF303030u, CGUIGeometryObject::PS_RECTANGLE, 3,
                                   true);
        }
        pkPages->ScrollTo(1);
        pkPages->DoAnimate(1.0f);
        m_kClock.AdvanceMs(10);
        pkPages->DoAnimate(1.0f);
        return pkPages;
    };
    CGUIPageContainer* pkPagesRest = MakePages(10);
    CGUIPageContainer* pkPagesMoving = MakePages(230);
    pkPagesMoving->DoButtonDown(300, 300);
    pkPagesMoving->DoDrag(-80, 0, 220, 300);
    pkPagesMoving->DoDragEnd(220, 300);
    m_kClock.AdvanceMs(40);
    pkPagesMoving->DoAnimate(1.0f);

    Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
    Gfx().SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    Gfx().SetForegroundColor(0xFFEFEFEF);
    CGfxWrap& rkGfx = Gfx();
    rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    for (CGUIObject* pkObject : std::vector<CGUIObject*>{pkRest, pkEnd, pkMoving, pkWords, pkBarsRest, pkBarsMoving,
                                                        pkBarsAcross, pkPagesRest, pkPagesMoving})
    {
        DrawObject(*pkObject);
    }

    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiWidth, cuiHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/swipe-controls-contact-sheet.png",
                                 cuiWidth, cuiHeight, akPixels, false));

    // The current entry is printed in its colour in the middle band, the others outside it.
    EXPECT_GT(Count(10, 50, 130, 70, 0xC02020u), 10);
    EXPECT_EQ(Count(10, 10, 130, 48, 0xC02020u), 0);
    EXPECT_GT(Count(10, 10, 130, 48, 0x606060u), 10);
    // The frame's edge around the wheel.
    EXPECT_EQ(Rgb(DrawPixel(11, 11)), 0x283C64u);
    // The non-cyclic wheel on its first entry shows nothing above it.
    EXPECT_EQ(Count(140, 14, 260, 38, 0x606060u), 0);
    // Mid-animation the wheel is off its rest: text between the slots.
    EXPECT_EQ(pkMoving->GetCurrentScrollPosForCurrentDirection() != 10.0f, true);
    // The horizontal wheel's current word in its colour, in the middle.
    EXPECT_GT(Count(470, 35, 560, 85, 0x2040C0u), 10);
    // The resting container shows the second (green) bar at the snapping position 40.
    EXPECT_EQ(Rgb(DrawPixel(60, 175)), 0x40A040u);
    EXPECT_EQ(Rgb(DrawPixel(60, 168)), 0xD04040u);
    // The page container at rest shows page 1 (green) and its indicator active.
    EXPECT_EQ(Rgb(DrawPixel(110, 300)), 0xC0E0C0u);
    EXPECT_GT(Count(10, 370, 210, 390, 0xE6961Eu, 4), 20);
    // Mid-swipe both page 1 and page 2 show.
    EXPECT_GT(Count(230, 280, 430, 360, 0xC0E0C0u, 2), 100);
    EXPECT_GT(Count(230, 280, 430, 360, 0xC0C0E0u, 2), 100);
}

} // namespace
