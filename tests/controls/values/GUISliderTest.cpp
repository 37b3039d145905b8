/*
 * Tests the sliders. The base slider's track geometry and knob placement come first, then clicks
 * in jump and scroll-to-click modes, drags that keep their grab offset, and the lines and ellipses
 * it draws. Next come the image slider's knob size taken from its images, the balance of its image
 * requests and its stream round trip. The two-handle range slider and a slider bound to a data
 * pool entry follow. Many expectations use MakeSlider's numbers. The track runs from knob centre
 * 110 to 290 absolute, 1.8 pixels per unit over 0..100.
 */
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"
#include "tests/core/TreeFixture.h"

#include "streaming/DataPoolConnector.h"
#include "controls/values/GUIBaseSlider.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceManager.h"
#include "controls/values/GUISlider.h"
#include "streaming/GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef ScriptItem S;

// Fixture over a component tree; sliders are created under its root.
class GUISliderTest : public CTreeFixture
{
protected:
    // A horizontal slider 200 x 30 at (100, 50) over 0..100 with a 20 x 20 knob and no track distance.
    CGUIBaseSlider* MakeSlider(CGUIRange::Base_t eBase = CGUIRange::BASE_AT_MINIMUM, Qe_Int iMax = 100)
    {
        // The free length along the track is 200 - 20 = 180, so the knob's left edge moves 1.8
        // pixels per unit.
        CGUIBaseSlider* pkSlider = new CGUIBaseSlider(&Root(), 100, 50, 200, 30, 0, 0, iMax, 1, eBase,
                                                      CGUICommonEnums::OR_HORIZONTAL);
        pkSlider->SetKnobSizeHorizontal(20);
        pkSlider->SetKnobSizeVertical(20);
        pkSlider->SetSliderTrackDistance(0);
        return pkSlider;
    }
    // Invalidates the whole root and redraws it; the argument is not used.
    void Draw(CGUIObject* pkObject)
    {
        Root().InvalidateArea();
        Redraw();
        (void)pkObject;
    }
    // The resource manager whose request counts the tests compare.
    static CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
};
} // namespace

TEST_F(GUISliderTest, TrackGeometryAndKnobPosition)
{
    CGUIBaseSlider* pkSlider = MakeSlider();
    EXPECT_FLOAT_EQ(pkSlider->GetSliderMinPos(), 0.0f);
    EXPECT_FLOAT_EQ(pkSlider->GetSliderMaxPos(), 180.0f);
    for (Qe_Int iValue : {0, 1, 33, 50, 99, 100})
    {
        pkSlider->SetValue(CGUIValue(iValue));
        const CGUIRect kKnob = pkSlider->CalculateKnobRect();
        // The left edge is 1.8 times the value, rounded to the nearest pixel: 33 gives 59.4, shown
        // as 59, and 99 gives 178.2, shown as 178.
        EXPECT_FLOAT_EQ(kKnob.GetX1(), static_cast<Qe_Value>(static_cast<Qe_Int>(1.8f * iValue + 0.5f))) << iValue;
        // Across the track the 20-pixel knob is centred in the height of 30: (30 - 20) / 2 = 5.
        EXPECT_FLOAT_EQ(kKnob.GetY1(), 5.0f);
        EXPECT_FLOAT_EQ(kKnob.GetWidth(), 20.0f);
    }
    // A track distance beyond half the free length swaps the offsets.
    pkSlider->SetSliderTrackDistance(150);
    // A distance of 150 is more than half of 180, so the offsets swap: the minimum becomes 180 -
    // 150 = 30 and the maximum 150.
    EXPECT_FLOAT_EQ(pkSlider->GetSliderMinPos(), 30.0f);
    EXPECT_FLOAT_EQ(pkSlider->GetSliderMaxPos(), 150.0f);
    // Along the track at least 10, across it anything.
    pkSlider->SetKnobSizeHorizontal(4);
    pkSlider->SetKnobSizeVertical(4);
    EXPECT_FLOAT_EQ(pkSlider->GetKnobSizeHorizontal(), 10.0f);
    EXPECT_FLOAT_EQ(pkSlider->GetKnobSizeVertical(), 4.0f);
    // Resizing along the track recomputes the offsets.
    pkSlider->SetSliderTrackDistance(5);
    pkSlider->SetWidth(300);
    // The 4-pixel knob has become 10 wide, so the free length is 300 - 10 = 290, and 290 - 5 =
    // 285.
    EXPECT_FLOAT_EQ(pkSlider->GetSliderMaxPos(), 285.0f);
}

TEST_F(GUISliderTest, ClicksSetTheValueUnderThePoint)
{
    // One click position with its base, range maximum and the value it must give.
    struct Case
    {
        CGUIRange::Base_t eBase;
        Qe_Int iMax;
        Qe_Value vAbsX;
        Qe_Int iExpected;
    };
    // Absolute x of the track's start (knob centre at minimum offset) is 100 + 10 = 110.
    const Case akCases[] = {
        {CGUIRange::BASE_AT_MINIMUM, 100, 110, 0},
        {CGUIRange::BASE_AT_MINIMUM, 100, 200, 50},
        {CGUIRange::BASE_AT_MINIMUM, 100, 290, 100},
        {CGUIRange::BASE_AT_MINIMUM, 100, 5000, 100}, // far beyond the end: clamped
        {CGUIRange::BASE_AT_MINIMUM, 100, -5000, 0},
        {CGUIRange::BASE_AT_MAXIMUM, 100, 110, 100},
        {CGUIRange::BASE_AT_MAXIMUM, 100, 290, 0},
        {CGUIRange::BASE_AT_MINIMUM, 0, 200, 0}, // a range of 0..0
    };
    for (const Case& kCase : akCases)
    {
        CGUIBaseSlider* pkSlider = MakeSlider(kCase.eBase, kCase.iMax);
        // The start value is chosen to differ from every expected result, so a click that changed
        // nothing would fail.
        pkSlider->SetValue(CGUIValue(kCase.eBase == CGUIRange::BASE_AT_MAXIMUM ? 50 : 1));
        EXPECT_TRUE(pkSlider->DoClick(kCase.vAbsX, 60));
        EXPECT_EQ(pkSlider->GetRange().GetValue(), kCase.iExpected) << kCase.eBase << " " << kCase.vAbsX;
        delete pkSlider;
    }
}

// A knob as wide as the control leaves a free length of 0, so there is no scale to divide by and
// every click gives the range minimum.
TEST_F(GUISliderTest, ATrackWithoutLengthMapsEveryPointToItsStart)
{
    // Knob as wide as the control: both offsets 0, no pixels per unit.
    CGUIBaseSlider* pkSlider = MakeSlider();
    pkSlider->SetKnobSizeHorizontal(200);
    pkSlider->SetValue(CGUIValue(40));
    EXPECT_TRUE(pkSlider->DoClick(250, 60));
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 0);
}

TEST_F(GUISliderTest, ScrollToClickMovesByTheScrollDistance)
{
    CGUIBaseSlider* pkSlider = MakeSlider();
    pkSlider->SetSliderMode(CGUIBaseSlider::SM_SCROLLTOCLICK);
    pkSlider->SetValue(CGUIValue(90));
    Draw(pkSlider); // the knob's hit area exists from the first draw on
    const CGUIRect kKnob = pkSlider->GetKnobAbsRect();
    // The knob rectangle is only valid after the draw above.
    ASSERT_TRUE(kKnob.IsComprehensive());
    // A click on the knob itself leaves the value alone in this mode.
    EXPECT_TRUE(pkSlider->DoClick(kKnob.GetX1() + 3, kKnob.GetY1() + 3));
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 90);
    // A click right of the knob steps up and stops at the maximum of 100.
    EXPECT_TRUE(pkSlider->DoClick(295, 60));
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 100);
    // A click left of the knob steps down from 100 to 60, a step of 40.
    EXPECT_TRUE(pkSlider->DoClick(101, 60));
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 60);

    // A drag that starts beside the knob moves nothing.
    EXPECT_FALSE(pkSlider->DoButtonDown(101, 60));
    EXPECT_FALSE(pkSlider->DoDrag(5, 0, 106, 60));
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 60);
    EXPECT_TRUE(pkSlider->DoDragEnd(106, 60));

    pkSlider->SetSliderMode(CGUIBaseSlider::SM_NONE);
    CTraceRecorder kLog;
    // With no mode set, a click answers false and logs a warning.
    EXPECT_FALSE(pkSlider->DoClick(200, 60));
    EXPECT_EQ(kLog.Lines(), std::vector<std::string>{"WARNING: invalid state\n"});
}

TEST_F(GUISliderTest, TheKnobFollowsTheFingerWithItsGrabOffset)
{
    CGUIBaseSlider* pkSlider = MakeSlider();
    // Value 50 puts the left edge at 100 + 90 = 190.
    pkSlider->SetValue(CGUIValue(50)); // knob 190..210 absolute, centre 200
    Draw(pkSlider);
    // The knob's hit area is 2 pixels smaller on each side, so 204 lies inside it; the press
    // records the 4-pixel offset from the centre.
    EXPECT_TRUE(pkSlider->DoButtonDown(204, 60)); // grabbed 4 right of the centre (hit area shrunk by 2)
    EXPECT_TRUE(pkSlider->DoDrag(18, 0, 222, 60));
    EXPECT_TRUE(pkSlider->IsDragging());
    // The finger at 222 minus the grab offset of 4 puts the centre at 218: (218 - 110) / 1.8 = 60.
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 60); // centre now at 218: (218 - 110) / 1.8
    // The click that follows a drag changes nothing and answers false.
    EXPECT_FALSE(pkSlider->DoClick(222, 60)); // the click after a drag changes nothing
    EXPECT_TRUE(pkSlider->DoDragEnd(222, 60));
    EXPECT_FALSE(pkSlider->IsDragging());
    // A second DragEnd finds no drag running and answers false.
    EXPECT_FALSE(pkSlider->DoDragEnd(222, 60));
}

TEST_F(GUISliderTest, BaseSliderDrawsTrackTicksAndKnob)
{
    CGUIBaseSlider* pkSlider = MakeSlider();
    pkSlider->SetValue(CGUIValue(50));
    Gfx().Clear();
    ASSERT_TRUE(pkSlider->DoDraw());
    const std::vector<CRecordingGfxWrap::Call_t> akLines = Gfx().CallsNamed("Line");
    ASSERT_EQ(akLines.size(), 3u);
    // The track line runs at mid-height 50 + 15 = 65, from the knob centre at the minimum (110) to
    // the one at the maximum (290).
    EXPECT_EQ(akLines[0].m_avArgs, (std::vector<Qe_Value>{110, 65, 290, 65}));
    // A 10-pixel tick stands across the track at its start.
    EXPECT_EQ(akLines[1].m_avArgs, (std::vector<Qe_Value>{110, 60, 110, 70}));
    const std::vector<CRecordingGfxWrap::Call_t> akEllipses = Gfx().CallsNamed("Ellipse");
    ASSERT_EQ(akEllipses.size(), 2u);
    // The knob at value 50 spans 190..210 by 55..75, and an inner ellipse 2 pixels smaller on each
    // side is drawn after it.
    EXPECT_EQ(akEllipses[0].m_avArgs, (std::vector<Qe_Value>{190, 55, 210, 75, 1}));
    EXPECT_EQ(akEllipses[1].m_avArgs, (std::vector<Qe_Value>{192, 57, 208, 73, 1}));
}

TEST_F(GUISliderTest, AKnobFarBeyondTheIntegerRangeIsPlacedAndDrawn)
{
    // Knob positions of 5e16 and more have no 32-bit integer: they are rounded as floats.
    for (const CGUICommonEnums::Orientation_t eOrientation :
         {CGUICommonEnums::OR_VERTICAL, CGUICommonEnums::OR_HORIZONTAL})
    {
        const bool bVertical = eOrientation == CGUICommonEnums::OR_VERTICAL;
        // A track 1e17 long with range 0..100 puts the knob at value 50 near 5e16 along it.
        CGUIBaseSlider* pkSlider =
            new CGUIBaseSlider(&Root(), 0, 0, bVertical ? 30.0f : 1e17f, bVertical ? 1e17f : 30.0f, 0, 0, 100,
                               1, CGUIRange::BASE_AT_MINIMUM, eOrientation);
        pkSlider->SetKnobSizeHorizontal(20);
        pkSlider->SetKnobSizeVertical(20);
        pkSlider->SetSliderTrackDistance(0);
        pkSlider->SetValue(CGUIValue(50));
        Gfx().Clear();
        ASSERT_TRUE(pkSlider->DoDraw());
        // (The inner ellipse, 2 pixels smaller, is lost to the float precision there.)
        const std::vector<CRecordingGfxWrap::Call_t> akEllipses = Gfx().CallsNamed("Ellipse");
        ASSERT_FALSE(akEllipses.empty());
        const Qe_Value vAlong = akEllipses[0].m_avArgs[bVertical ? 1 : 0];
        EXPECT_NEAR(vAlong, 5e16f, 1e10f) << bVertical;
        // Across the track the 20-pixel knob is still centred in 30, at 5.
        EXPECT_EQ(akEllipses[0].m_avArgs[bVertical ? 0 : 1], 5.0f) << bVertical;
        delete pkSlider;
    }
}

TEST_F(GUISliderTest, ImageSliderTakesItsKnobSizeAndBalancesItsRequests)
{
    Gfx().AddImage(IMG_STDCTRL_SLD_BG, 200, 8);
    Gfx().AddImage(IMG_STDCTRL_SLD_KNOB_NORMAL, 30, 40);
    Gfx().AddImage(IMG_STDCTRL_SLD_KNOB_PRESSED, 4, 4);
    CGUISlider* pkSlider = new CGUISlider(&Root(), 0, 0, 300, 50, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM,
                                          CGUICommonEnums::OR_HORIZONTAL);
    pkSlider->SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_SLD_KNOB_NORMAL,
                        IMG_STDCTRL_SLD_KNOB_PRESSED);
    // The knob size comes from the normal knob image, 30 x 40.
    EXPECT_FLOAT_EQ(pkSlider->GetKnobSizeHorizontal(), 30.0f);
    EXPECT_FLOAT_EQ(pkSlider->GetKnobSizeVertical(), 40.0f);
    // Given twice, as the second and third images, the same image holds two requests.
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_KNOB_NORMAL), 2);
    // An image both old and new stays requested across the change.
    pkSlider->SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_PRESSED, DUMMY_IMAGE, DUMMY_IMAGE);
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_BG), 1);
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_KNOB_NORMAL), 0);
    // The new knob image is only 4 pixels wide; along the track the size is raised to at least 10.
    EXPECT_FLOAT_EQ(pkSlider->GetKnobSizeHorizontal(), 10.0f); // a 4-pixel knob is widened to 10
    delete pkSlider;
    // Deleting the slider releases every remaining request.
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_BG), 0);
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_KNOB_PRESSED), 0);
}

TEST_F(GUISliderTest, ImageSliderDrawsBackgroundAndStateKnob)
{
    Gfx().AddImage(IMG_STDCTRL_SLD_BG, 200, 8);
    Gfx().AddImage(IMG_STDCTRL_SLD_KNOB_NORMAL, 20, 20);
    CGUISlider* pkSlider = new CGUISlider(&Root(), 100, 50, 200, 30, 0, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM,
                                          CGUICommonEnums::OR_HORIZONTAL);
    pkSlider->SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_SLD_KNOB_NORMAL,
                        IMG_STDCTRL_SLD_KNOB_NORMAL);
    pkSlider->SetBackgroundMargin(5);
    pkSlider->SetValue(CGUIValue(100));
    Gfx().Clear();
    ASSERT_TRUE(pkSlider->DoDraw());
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_FALSE(akBlits.empty());
    // At value 100 the knob's left edge is 100 + 180 = 280. Its 20-pixel height is centred in 30,
    // giving a top of 55.
    EXPECT_EQ(pkSlider->GetKnobAbsRect().GetX1(), 280.0f);
    EXPECT_EQ(pkSlider->GetKnobAbsRect().GetY1(), 55.0f);

    pkSlider->SetStretchImages(true);
    ASSERT_TRUE(pkSlider->DoDraw());
    // With stretching on, the knob image fills the full height from 50 to 80.
    EXPECT_EQ(pkSlider->GetKnobAbsRect().GetY1(), 50.0f);
    EXPECT_EQ(pkSlider->GetKnobAbsRect().GetY2(), 80.0f);
    delete pkSlider;
}

TEST_F(GUISliderTest, EachSliderRoundTripsItsStream)
{
    Gfx().AddImage(IMG_STDCTRL_SLD_KNOB_NORMAL, 30, 12);
    // Value 7 over 0..50 with the base at maximum, both of which must survive the round trip.
    CGUISlider kSlider(&Root(), 0, 0, 300, 40, 7, 0, 50, 1, CGUIRange::BASE_AT_MAXIMUM, CGUICommonEnums::OR_HORIZONTAL);
    kSlider.SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED,
                      IMG_STDCTRL_SLD_KNOB_PRESSED, IMG_STDCTRL_SLD_KNOB_PRESSED);
    kSlider.SetSliderMode(CGUIBaseSlider::SM_SCROLLTOCLICK);
    kSlider.SetScrollDistance(9);
    kSlider.SetStretchImages(true);
    kSlider.SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    CScriptedStreamWriter kWriter;
    kSlider.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[0], S::Comment("GUISlider"));
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_SLIDER));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 4));
    // Two ClassVersion items, 4 then 5, follow the class ID.
    EXPECT_EQ(kScript[3], S::Int("ClassVersion", 5));

    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(GUI_SLIDER));
    CGUISlider* pkCopy = static_cast<CGUISlider*>(pkObject.get());
    {
        // The reader gets everything after the class ID except the last item; AtEnd proves every
        // item was consumed.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 7);
    EXPECT_EQ(pkCopy->GetRange().GetBase(), CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_EQ(pkCopy->GetSliderMode(), CGUIBaseSlider::SM_SCROLLTOCLICK);
    EXPECT_EQ(pkCopy->GetScrollDistance(), 9);
    // The fifth image given to SetImages comes back as the grayed-out knob.
    EXPECT_EQ(pkCopy->GetKnobGrayedOutImage(), IMG_STDCTRL_SLD_KNOB_PRESSED);
    EXPECT_TRUE(pkCopy->IsStretchImages());
    // The left value is the third argument of the nine-patch.
    EXPECT_EQ(pkCopy->GetNinePatch().GetLeft(), 3u);
    EXPECT_FLOAT_EQ(pkCopy->GetKnobSizeHorizontal(), 30.0f); // from the knob image, offsets recomputed
    // The knob width of 30 from the image gives a maximum offset of 300 - 30 = 270.
    EXPECT_FLOAT_EQ(pkCopy->GetSliderMaxPos(), 270.0f);
    CScriptedStreamWriter kRewriter;
    pkCopy->WriteToStream(true);
    EXPECT_EQ(kRewriter.GetScript(), kScript);
    // The pressed image is both the pressed and the grayed-out knob, in the original and in the
    // copy: four requests.
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_KNOB_PRESSED), 4);
}

TEST_F(GUISliderTest, OlderBaseSliderVersionsAndTheImageSlidersBrokenStream)
{
    CGUIBaseSlider kBase;
    CScriptedStreamWriter kWriter;
    kBase.WriteToStream(false);
    const Script_t kScript = kWriter.GetScript();
    // Version 1: the slider's own attributes before the bar group.
    const Script_t kBar(kScript.begin() + 1, kScript.begin() + (kScript.size() - 8));
    // In version 1 the orientation, the offsets and the track distance come first; orientation 1
    // reads back as vertical.
    Script_t kV1 = {S::Int("ClassVersion", 1), S::Int("SliderOrientation", 1), S::Float("MinPos", 3),
                    S::Float("MaxPos", 4), S::Float("TrackDistance", 5)};
    kV1.insert(kV1.end(), kBar.begin(), kBar.end());
    {
        CScriptedStreamReader kReader(kV1);
        kBase.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(kBase.GetOrientation(), CGUICommonEnums::OR_VERTICAL);
    EXPECT_FLOAT_EQ(kBase.GetSliderMaxPos(), 4.0f);
    EXPECT_FLOAT_EQ(kBase.GetSliderTrackDistance(), 5.0f);

    // An image slider whose stream breaks off holds no requests and frees nothing twice.
    CGUISlider* pkSlider = new CGUISlider(&Root(), 0, 0, 100, 20, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM,
                                          CGUICommonEnums::OR_HORIZONTAL);
    pkSlider->SetImages(IMG_STDCTRL_SLD_BG, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    {
        // A stream that breaks off after a background image ID of -22 throws while being read.
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 1), S::Int("ImageIDBackground", -22)});
        EXPECT_ANY_THROW(pkSlider->ReadFromStream());
    }
    // After the throw the background is DUMMY_IMAGE and the old background request has been
    // released.
    EXPECT_EQ(pkSlider->GetBackgroundImage(), DUMMY_IMAGE);
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_BG), 0);
    delete pkSlider;
    // Deleting the slider afterwards leaves the count at 0.
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_BG), 0);
    {
        // Version 0 is rejected with a streaming exception.
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 0)});
        CGUISlider kOld;
        EXPECT_THROW(kOld.ReadFromStream(), CGUIStreamingException);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Range slider

#include "controls/values/GUIRangeSlider.h"

namespace
{
// Observer that records each notified value as an integer, together with its uiX argument.
class CValueLog : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, Qe_UInt uiX, Qe_UInt) override
    {
        m_akValues.push_back({kValue.ToInt(), uiX});
    }
    // One entry per notification, in arrival order.
    std::vector<std::pair<Qe_Int, Qe_UInt>> m_akValues;
};

// Fixture adding a range slider built from known image sizes.
class GUIRangeSliderTest : public GUISliderTest
{
protected:
    // 200 x 40 at (50, 20), a 20 x 20 handle, range image 10 high, default range 0..100.
    CGUIRangeSlider* Make()
    {
        Gfx().AddImage(IMG_STDCTRL_SLD_BG, 200, 10);
        // The 20 x 20 knob image sets the size of each handle.
        Gfx().AddImage(IMG_STDCTRL_SLD_KNOB_NORMAL, 20, 20);
        Gfx().AddImage(IMG_STDCTRL_SLD_KNOB_PRESSED, 5, 10);
        // 200 wide at (50, 20), so the free length along the track is 200 - 20 = 180.
        CGUIRangeSlider* pkSlider = new CGUIRangeSlider(&Root(), 50, 20, 200, 40);
        pkSlider->SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_SLD_KNOB_PRESSED);
        return pkSlider;
    }
};
} // namespace

TEST_F(GUIRangeSliderTest, HandlesFollowTheValuesAndDragsSetThem)
{
    CGUIRangeSlider* pkSlider = Make();
    pkSlider->SetValue(CGUIValue(50));
    // Value 50 puts handle 1 at half of 180, which is 90. Its 20-pixel height is centred in 40,
    // giving a top of 10; both are relative to the control.
    EXPECT_FLOAT_EQ(pkSlider->GetHandle1().GetX1(), 90.0f);
    EXPECT_FLOAT_EQ(pkSlider->GetHandle1().GetY1(), 10.0f);
    CValueLog kLog;
    pkSlider->GetDataPoolConnector()->AddObserver(&kLog);

    // Handle 2 sits at 0 (second value 0): press on it and drag it to the far right.
    EXPECT_TRUE(pkSlider->DoButtonDown(55, 30));
    EXPECT_EQ(pkSlider->GetMovingPart(), CGUIRangeSlider::MP_HANDLE2);
    // A drag far beyond the end stops handle 2 at the maximum of 100.
    EXPECT_TRUE(pkSlider->DoDrag(300, 0, 400, 30));
    EXPECT_TRUE(pkSlider->DoDragEnd(400, 30));
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 50);
    EXPECT_EQ(pkSlider->GetRange2().GetValue(), 100);
    ASSERT_FALSE(kLog.m_akValues.empty());
    // The second value's notification carries 1 as its uiX.
    EXPECT_EQ(kLog.m_akValues.back(), (std::pair<Qe_Int, Qe_UInt>{100, 1}));

    // Handle 2 dragged past handle 1: the roles swap, the bar keeps the lower value.
    EXPECT_TRUE(pkSlider->DoButtonDown(235, 30));
    EXPECT_EQ(pkSlider->GetMovingPart(), CGUIRangeSlider::MP_HANDLE2);
    EXPECT_TRUE(pkSlider->DoDrag(-155, 0, 80, 30));
    pkSlider->DoDragEnd(80, 30);
    // At absolute 80, minus the control's 50 and half the handle's 10, the offset is 20: 20 / 180
    // * 100 = 11.1, truncated to 11. As the lower value it goes to the first range.
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 11); // (80 - 50 - 10) / 180 * 100, truncated
    EXPECT_EQ(pkSlider->GetRange2().GetValue(), 50);
    pkSlider->GetDataPoolConnector()->RemoveObserver(&kLog);
}

TEST_F(GUIRangeSliderTest, TheStretchMovesBothHandlesUntilOneWouldTouchAnEdge)
{
    CGUIRangeSlider* pkSlider = Make();
    pkSlider->SetValue(CGUIValue(20));
    pkSlider->SetValue2(CGUIValue(60));
    Root().InvalidateArea();
    Redraw(); // the stretch can be grabbed from the first draw on
    ASSERT_TRUE(pkSlider->GetRangeRect().IsComprehensive());
    // The distance between the handles must stay the same during the stretch.
    const Qe_Value vGap = pkSlider->GetHandle2().GetX1() - pkSlider->GetHandle1().GetX1();
    // Relative x 80 lies between handle 1 at 36 and handle 2 at 108.
    EXPECT_TRUE(pkSlider->DoButtonDown(50 + 80, 22)); // between the handles, above the range image
    EXPECT_EQ(pkSlider->GetMovingPart(), CGUIRangeSlider::MP_MIDDLE);
    // Twenty steps of 10 would move 200 pixels; the stretch stops before handle 2 reaches the
    // right edge.
    for (int i = 0; i < 20; ++i)
    {
        pkSlider->DoDrag(10, 0, 0, 0);
    }
    EXPECT_LT(pkSlider->GetHandle2().GetX2(), 200.0f);
    EXPECT_GT(pkSlider->GetHandle2().GetX2(), 190.0f);
    EXPECT_FLOAT_EQ(pkSlider->GetHandle2().GetX1() - pkSlider->GetHandle1().GetX1(), vGap);
}

TEST_F(GUIRangeSliderTest, ClicksMoveTheNearerOuterHandleAndNotBetween)
{
    CGUIRangeSlider* pkSlider = Make();
    pkSlider->SetValue(CGUIValue(40));
    pkSlider->SetValue2(CGUIValue(60));
    // At relative 100, between handle 1 at 72 and handle 2 at 108, no handle moves.
    EXPECT_TRUE(pkSlider->DoClick(50 + 100, 30)); // between: nothing moves, values recomputed
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 40);
    EXPECT_EQ(pkSlider->GetRange2().GetValue(), 60);
    // Relative 10 is left of both handles, so the nearer outer handle, 1, moves to 0.
    EXPECT_TRUE(pkSlider->DoClick(50 + 10, 30)); // left end: handle 1 to 0
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 0);
    // Relative 190 is right of both, so handle 2 moves to the maximum of 100.
    EXPECT_TRUE(pkSlider->DoClick(50 + 190, 30)); // right end: handle 2 to the end
    EXPECT_EQ(pkSlider->GetRange2().GetValue(), 100);
    // A second value below the first is taken as it is.
    pkSlider->SetValue2(CGUIValue(-5));
    // -5 reads back as the range minimum 0.
    EXPECT_EQ(pkSlider->GetRange2().GetValue(), 0);
}

TEST_F(GUIRangeSliderTest, AnEmptyRangeNeverDividesByZero)
{
    CGUIRangeSlider* pkSlider = Make();
    pkSlider->SetRange(30, 30);
    pkSlider->SetValue(CGUIValue(30));
    pkSlider->SetValue2(CGUIValue(30));
    // With range 30..30 there is nothing to scale by, so both handles sit at offset 0.
    EXPECT_FLOAT_EQ(pkSlider->GetHandle1().GetX1(), 0.0f);
    EXPECT_FLOAT_EQ(pkSlider->GetHandle2().GetX1(), 0.0f);
    // A click anywhere keeps both values at 30.
    EXPECT_TRUE(pkSlider->DoClick(50 + 150, 30));
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 30);
    EXPECT_EQ(pkSlider->GetRange2().GetValue(), 30);
}

TEST_F(GUIRangeSliderTest, StreamRoundTripAndBalancedRequests)
{
    CGUIRangeSlider* pkSlider = Make();
    pkSlider->SetValue(CGUIValue(25));
    pkSlider->SetValue2(CGUIValue(75));
    pkSlider->SetOrientation(CGUICommonEnums::OR_VERTICAL);
    CScriptedStreamWriter kWriter;
    pkSlider->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_RANGESLIDER));
    CGUIStandardFactory kFactory;
    CGUIRangeSlider* pkCopy = static_cast<CGUIRangeSlider*>(kFactory.CreateControl(GUI_RANGESLIDER));
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetRange2().GetValue(), 75);
    EXPECT_EQ(pkCopy->GetOrientation(), CGUICommonEnums::OR_VERTICAL);
    // The original and the copy each hold one request on the knob image.
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_KNOB_NORMAL), 2);
    delete pkCopy;
    delete pkSlider;
    // Deleting both sliders releases every request.
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_KNOB_NORMAL), 0);
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_BG), 0);
}

// ---------------------------------------------------------------------------------------------------------
// Through the event handler and the data pool

#include "streaming/GUIDataPool.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "tests/core/TestClock.h"
#include "tests/streaming/DataPoolAccess.h"

TEST_F(GUISliderTest, ABoundSliderFollowsItsEntryAndPublishesWhatTheFingerSets)
{
    CTestClock kClock(1000);
    CGUIBaseSlider* pkSlider = MakeSlider();
    const DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(1);
    // Binds the slider to data pool entry 1.
    CGUIDataPool::Register(eEntry, pkSlider);

    CGUIDataPool::Set(eEntry, CGUIValue(25));
    // The slider receives the value Set in the pool only when the pool is processed.
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 25);

    // Press on the knob, drag it 36 pixels to the right, release: all through the event handler.
    Root().InvalidateArea();
    Redraw();
    const CGUIRect kKnob = pkSlider->GetKnobAbsRect();
    // The press lands on the knob's centre, as placed by the draw above.
    const Qe_Int iX = static_cast<Qe_Int>(kKnob.GetX1() + kKnob.GetWidth() / 2);
    const Qe_Int iY = static_cast<Qe_Int>(kKnob.GetY1() + kKnob.GetHeight() / 2);
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    // Each event goes through the global event handler at the knob's height and is followed by 20
    // ms on the test clock.
    const auto Mouse = [&](EventType_t eType, Qe_Int iAtX) {
        CGUIMouseEvent kEvent(eType, iAtX, iY, false, false, 0, 0);
        rkHandler.HandleEvent(&kEvent);
        kClock.AdvanceMs(20);
    };
    Mouse(ET_LBUTTONDOWN, iX);
    for (Qe_Int iStep = 1; iStep <= 6; ++iStep)
    {
        // Six moves of 6 pixels carry the finger 36 pixels to the right.
        Mouse(ET_MOUSEMOVE, iX + 6 * iStep);
    }
    Mouse(ET_LBUTTONUP, iX + 36);
    EXPECT_FALSE(pkSlider->IsDragging());
    // 36 pixels at 1.8 pixels per unit is 20 units: 25 + 20 = 45.
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 45); // 25 + 36 / 1.8
    // Starts at -1 so that an entry the slider never published would fail the check.
    CGUIValue kPublished(static_cast<Qe_Int>(-1));
    CGUIDataPool::Get(eEntry, kPublished);
    EXPECT_EQ(kPublished.ToInt(), 45);
}
