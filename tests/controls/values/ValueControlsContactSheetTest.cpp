// A contact sheet for a person to look at: the radial bars, the circular slider, the knob, progress
// and segment bars, the gauge, the clock and the calendar at several values, drawn through the
// renderer's graphics wrapper with FreeType texts, written as "value-controls-contact-sheet.png"
// under the test output folder.
//
// Rows, top to bottom:
//   1. radial progress bars (rings from 9 o'clock over 12) at 0, 25, 60 and 100; the 60 one as a pie;
//      a radial slider at 50 with a round knob image at the end of its filled part;
//   2. circular sliders (dial image, knob image) at 0, 5 and 10 of 0..10 over -135 to 135 degrees;
//      knobs drawn as circle and line at 0, 50 and 100 of 0..100 over -135 to 135 degrees;
//   3. progress bars: horizontal at 25, horizontal from the right at 75, vertical at 60; a segment
//      bar at 3 of 10; gauges with line needles at 0, 50 and 80 of 0..100 over 0 to 180 degrees;
//   4. a clock at 10:10:30 with line needles and shadows, and the calendar of January 2019 with the
//      15th selected.
#include "tests/controls/ContactSheetSupport.h"
#include "tests/platform/PngWriter.h"

#include "core/platform/FntWrap.h"
#include "platform/linux/FntWrapFreeType.h"
#include "controls/values/GUICalendar.h"
#include "controls/values/GUICircularSlider.h"
#include "controls/values/GUIClock.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "controls/values/GUIGauge.h"
#include "controls/values/GUIKnob.h"
#include "controls/values/GUIProgressBar.h"
#include "streaming/GUIProperties.h"
#include "controls/values/GUIRadialProgressBar.h"
#include "controls/values/GUIRadialSlider.h"
#include "resources/GUIResourceManager.h"
#include "controls/values/GUISegmentBar.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

const Qe_UInt cuiWidth = 720;
const Qe_UInt cuiHeight = 560;
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

enum SheetImage_t : Qe_Int
{
    SHEET_DIAL = 1,
    SHEET_KNOB,
    SHEET_SEGMENT_ON,
    SHEET_SEGMENT_OFF,
    SHEET_MARKER
};

pngwriter::Rgba_t Px(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    return {r, g, b, a};
}

// A disc of the given colour on a transparent square, with a darker rim.
std::vector<pngwriter::Rgba_t> Disc(unsigned uiSize, pngwriter::Rgba_t kFill, pngwriter::Rgba_t kRim)
{
    std::vector<pngwriter::Rgba_t> ak;
    const double dR = uiSize / 2.0;
    for (unsigned y = 0; y < uiSize; ++y)
    {
        for (unsigned x = 0; x < uiSize; ++x)
        {
            const double dD = std::hypot(x + 0.5 - dR, y + 0.5 - dR);
            ak.push_back(dD > dR ? Px(0, 0, 0, 0) : (dD > dR - 3 ? kRim : kFill));
        }
    }
    return ak;
}

std::vector<pngwriter::Rgba_t> Block(unsigned uiWidth, unsigned uiHeight, pngwriter::Rgba_t kFill)
{
    std::vector<pngwriter::Rgba_t> ak;
    for (unsigned y = 0; y < uiHeight; ++y)
    {
        for (unsigned x = 0; x < uiWidth; ++x)
        {
            const bool bEdge = x == 0 || y == 0 || x + 1 == uiWidth || y + 1 == uiHeight;
            ak.push_back(bEdge ? Px(40, 40, 40) : kFill);
        }
    }
    return ak;
}

class CValueControlsContactSheetTest : public CContactSheetFixture
{
protected:
    void AddImage(SheetImage_t eID, const std::string& kName, unsigned uiWidth, unsigned uiHeight,
                  const std::vector<pngwriter::Rgba_t>& akPixels)
    {
        AddSheetImage(static_cast<ImageResource_t>(eID), "value-sheet-" + kName, uiWidth, uiHeight, akPixels,
                      true);
    }

    static CGUIResourceManager& Resources()
    {
        return CGUIComponentManager::GetInstance().GetResourceManager();
    }
    static ImageResource_t Img(SheetImage_t e) { return static_cast<ImageResource_t>(e); }

    void DrawObject(CGUIObject& rkObject)
    {
        rkObject.UpdateInvalidation();
        Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
        Gfx().SetGlobalAlpha(255);
        rkObject.HandleDraw(
            CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    }
};

TEST_F(CValueControlsContactSheetTest, ValueAndTimeControlsAtSeveralValues)
{
    Make(cuiWidth, cuiHeight);
    MakeRoot();
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
    const FontResource_t eFont = static_cast<FontResource_t>(1);
    Resources().RegisterFontResource(Qe_String(cpcFont), eFont, 13, CFntWrap::FNT_NORMAL, false);
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalProperty(GUI_PROP_DEFAULT_LINE_WIDTH, CGUIValue(static_cast<Qe_Int>(1)));

    AddImage(SHEET_DIAL, "dial", 120, 120, Disc(120, Px(225, 230, 240), Px(90, 100, 130)));
    AddImage(SHEET_KNOB, "knob", 20, 20, Disc(20, Px(240, 160, 40), Px(120, 70, 10)));
    AddImage(SHEET_SEGMENT_ON, "segment-on", 16, 16, Block(16, 16, Px(60, 190, 90)));
    AddImage(SHEET_SEGMENT_OFF, "segment-off", 16, 16, Block(16, 16, Px(200, 200, 200)));
    AddImage(SHEET_MARKER, "marker", 16, 16, Block(16, 16, Px(255, 220, 120)));

    CGUICompositeObject& rkRoot = Root();
    std::vector<CGUIObject*> apkObjects;
    const auto Keep = [&](CGUIObject* pkObject) {
        apkObjects.push_back(pkObject);
        return pkObject;
    };

    // Row 1: radial progress bars and a radial slider.
    const Qe_Int aiRadial[] = {0, 25, 60, 100};
    for (int i = 0; i < 4; ++i)
    {
        CGUIRadialProgressBar* pkBar = new CGUIRadialProgressBar(&rkRoot, 10.0f + i * 110.0f, 10, 100, 100);
        pkBar->SetValue(CGUIValue(aiRadial[i]));
        pkBar->SetUseArcs(i == 2);
        Keep(pkBar);
    }
    CGUIRadialSlider* pkRadialSlider = new CGUIRadialSlider(&rkRoot, 460, 10, 100, 100);
    pkRadialSlider->SetKnobImage(Img(SHEET_KNOB));
    pkRadialSlider->SetFilledColor(0xFF2060C0u);
    pkRadialSlider->SetValue(CGUIValue(static_cast<Qe_Int>(50)));
    Keep(pkRadialSlider);

    // Row 2: circular sliders and knobs.
    for (int i = 0; i < 3; ++i)
    {
        CGUICircularSlider* pkSlider = new CGUICircularSlider(&rkRoot, 10.0f + i * 125.0f, 130, 120, 120, 48, -135,
                                                              135, i * 5, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM);
        pkSlider->SetImages(Img(SHEET_DIAL), Img(SHEET_KNOB), Img(SHEET_KNOB), Img(SHEET_KNOB), Img(SHEET_KNOB));
        Keep(pkSlider);
    }
    for (int i = 0; i < 3; ++i)
    {
        CGUIKnob* pkKnob = new CGUIKnob(&rkRoot, 390.0f + i * 110.0f, 135, 110, 110, -135, 135, i * 50, 0, 100, 1,
                                        CGUIRange::BASE_AT_MINIMUM);
        pkKnob->SetKnobRadius(45);
        pkKnob->SetLineLength(20);
        pkKnob->SetLineWidth(4);
        Keep(pkKnob);
    }

    // Row 3: progress bars, a segment bar, gauges.
    CGUIProgressBar* pkProgress = new CGUIProgressBar(&rkRoot, 10, 270, 160, 20);
    pkProgress->SetValue(CGUIValue(static_cast<Qe_Int>(25)));
    Keep(pkProgress);
    CGUIProgressBar* pkFromRight = new CGUIProgressBar(&rkRoot, 10, 300, 160, 20);
    pkFromRight->SetBase(CGUIRange::BASE_AT_MAXIMUM);
    pkFromRight->SetValue(CGUIValue(static_cast<Qe_Int>(25)));
    pkFromRight->SetForegroundColor(0xFFE04040u);
    Keep(pkFromRight);
    CGUIProgressBar* pkVertical = new CGUIProgressBar(&rkRoot, 180, 270, 20, 100);
    pkVertical->SetVertical(true);
    pkVertical->SetValue(CGUIValue(static_cast<Qe_Int>(60)));
    Keep(pkVertical);
    CGUISegmentBar* pkSegments = new CGUISegmentBar(&rkRoot, 10, 340, 160, 24);
    pkSegments->SetRange(0, 10);
    pkSegments->SetGap(2);
    pkSegments->SetImages(Img(SHEET_SEGMENT_OFF), Img(SHEET_SEGMENT_ON));
    pkSegments->SetValue(CGUIValue(static_cast<Qe_Int>(3)));
    Keep(pkSegments);
    const Qe_Int aiGauge[] = {0, 50, 80};
    for (int i = 0; i < 3; ++i)
    {
        CGUIGauge* pkGauge = new CGUIGauge(&rkRoot, 220.0f + i * 125.0f, 260, 120, 120, 0, 100, 0, 180,
                                           Img(SHEET_DIAL), 50.0f);
        pkGauge->SetNeedleWidth(3);
        pkGauge->SetValue(CGUIValue(aiGauge[i]));
        Keep(pkGauge);
    }

    // Row 4: a clock and a calendar.
    CGUIClock* pkClock = new CGUIClock(&rkRoot, 10, 390, 160, 160, 10, 10, 30, 0xFF202020u, 0xFF202020u,
                                       0xFFD02020u, 40.0f, 65.0f, 70.0f, 5.0f, 3.0f, 1.0f);
    pkClock->SetImages(Img(SHEET_DIAL), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    pkClock->ShowShadows(true);
    pkClock->SetShadowColor(0x60000000u);
    Keep(pkClock);
    CGUICalendar* pkCalendar = new CGUICalendar(&rkRoot, 220, 390, 350, 165);
    pkCalendar->SetHeadlineHeight(20);
    pkCalendar->SetFont(eFont);
    pkCalendar->SetHeadlineFont(eFont);
    pkCalendar->SetInactiveFont(eFont);
    pkCalendar->SetImages(DUMMY_IMAGE, Img(SHEET_MARKER));
    pkCalendar->GetMarkerNinePatch().Assign(3, 3, 3, 3);
    pkCalendar->SetDate(15, 1, 2019);
    Keep(pkCalendar);

    Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
    Gfx().SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    Gfx().SetForegroundColor(0xFFF4F4F4);
    CGfxWrap& rkGfx = Gfx();
    rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    for (CGUIObject* pkObject : apkObjects)
    {
        DrawObject(*pkObject);
    }

    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiWidth, cuiHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/value-controls-contact-sheet.png",
                                 cuiWidth, cuiHeight, akPixels, false));

    // A few pixels a person would look at first.
    // Radial bar at 25: the ring at 9 o'clock is filled (red), at 12 o'clock unfilled (grey).
    EXPECT_EQ(Rgb(DrawPixel(132, 46)), 0xFF0000u);
    EXPECT_EQ(Rgb(DrawPixel(170, 15)), 0x888888u);
    // At 100 the ring is red at 3 o'clock too; the ring's hole stays background.
    EXPECT_EQ(Rgb(DrawPixel(428, 46)), 0xFF0000u);
    EXPECT_EQ(Rgb(DrawPixel(390, 50)), 0xF4F4F4u);
    EXPECT_EQ(Rgb(DrawPixel(390, 100)), 0xF4F4F4u);
    // The progress bar at 25 of 160: filled up to 50, background after.
    EXPECT_EQ(Rgb(DrawPixel(30, 280)), 0x1177FFu);
    EXPECT_EQ(Rgb(DrawPixel(60, 280)), 0xF4F4F4u);
    // From the right: the last 40 pixels.
    EXPECT_EQ(Rgb(DrawPixel(160, 310)), 0xE04040u);
    EXPECT_EQ(Rgb(DrawPixel(120, 310)), 0xF4F4F4u);
    // Three green segments, then grey ones.
    EXPECT_EQ(Rgb(DrawPixel(18, 352)), 0x3CBE5Au);
    EXPECT_EQ(Rgb(DrawPixel(65, 352)), 0xC8C8C8u);
    // The gauge at 50 points straight up: its needle (red) above the hub.
    const uint32_t uiNeedle = Rgb(DrawPixel(405, 300));
    EXPECT_GT(uiNeedle >> 16, 0xE0u) << std::hex << uiNeedle;
    EXPECT_LT(uiNeedle & 0xFFFFu, 0x2020u) << std::hex << uiNeedle;
}

} // namespace
