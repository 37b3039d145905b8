/*
 * Tests the radial progress bar and the radial slider against the fixture's recording graphics
 * wrapper. The areas covered are the rings or arcs drawn with their colours and angles, stepping,
 * touch points turned into values, knob placement, and stream round trips with balanced image
 * requests. Tests that draw or touch call Settle first, then draw through the fixture and look
 * recorded calls up by name. Stream tests work in four steps. They write while a scripted writer
 * is in scope, make a fresh control through the standard factory, feed it everything after the
 * class ID, and compare a rewrite item by item.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/values/GUIRadialProgressBar.h"
#include "controls/values/GUIRadialSlider.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIStreamReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace controltest;

namespace
{
typedef ScriptItem S;

// Fixture adding one lookup over the recorded draw calls; every control is created under the
// fixture's dialog.
class GUIRadialBarTest : public CControlFixture
{
protected:
    // The sorted angles of the n-th ring (or arc) drawn.
    std::pair<Qe_Value, Qe_Value> Angles(const std::string& kName, size_t uiIndex) const
    {
        // Every recorded call of that name, in the order it was made.
        const std::vector<CRecordingGfxWrap::Call_t> akCalls = m_kGfx.CallsNamed(kName);
        // The test fails here when too few calls were recorded, and the helper returns zeros so
        // the index below never runs past the end.
        EXPECT_GT(akCalls.size(), uiIndex);
        if (akCalls.size() <= uiIndex)
        {
            return {0.0f, 0.0f};
        }
        // A recorded ring carries its two angles one argument later than an arc does, at 5 and 6
        // against 4 and 5.
        const size_t uiFirst = kName == "Ring" ? 5 : 4;
        const Qe_Value vA = akCalls[uiIndex].m_avArgs[uiFirst];
        const Qe_Value vB = akCalls[uiIndex].m_avArgs[uiFirst + 1];
        // Sorting makes the pair independent of the direction in which the angles were passed. A
        // fill from 180 down to 135 and one from 135 up to 180 both compare equal to (135, 180).
        return {std::min(vA, vB), std::max(vA, vB)};
    }
};
} // namespace

TEST_F(GUIRadialBarTest, ProgressBarFillsFromTheStartAngleOrFromTheEndAngleWithBaseAtMaximum)
{
    // A 200 x 200 box at (100, 100), so the centre is (200, 200) and the arc runs from a start of
    // 180 over the top to an end of 0.
    CGUIRadialProgressBar* pkBar = new CGUIRadialProgressBar(&Dialog(), 100, 100, 200, 200);
    // A progress bar only displays, so it never takes the highlight.
    EXPECT_FALSE(pkBar->IsHighlightable());
    EXPECT_FLOAT_EQ(pkBar->GetTotalAngle(), 180.0f);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(25)));
    Settle();
    Draw(*pkBar);
    const std::vector<CRecordingGfxWrap::Call_t> akRings = Gfx().CallsNamed("Ring");
    // Two rings are drawn: the whole unfilled arc, then the filled part over it.
    ASSERT_EQ(akRings.size(), 2u);
    // The ring's box is the control's own, from 100 to 300 on both axes.
    EXPECT_EQ(akRings[0].m_avArgs[0], 100.0f);
    EXPECT_EQ(akRings[0].m_avArgs[3], 300.0f);
    EXPECT_EQ(akRings[0].m_avArgs[4], 20.0f); // bar width
    EXPECT_EQ(Angles("Ring", 0), std::make_pair(0.0f, 180.0f));
    // A value of 25 fills a quarter of 180 degrees, which is 45, counted from the start angle 180
    // down to 135.
    EXPECT_EQ(Angles("Ring", 1), std::make_pair(135.0f, 180.0f));
    // Unfilled grey first, filled red second.
    const std::vector<CRecordingGfxWrap::Call_t> akColors = Gfx().CallsNamed("SetForegroundColorImpl");
    ASSERT_EQ(akColors.size(), 2u);
    EXPECT_EQ(akColors[0].m_avArgs[0], 0x88);
    EXPECT_EQ(akColors[1].m_avArgs[0], 0xFF);
    EXPECT_EQ(akColors[1].m_avArgs[1], 0x00);

    // With the base at maximum the same quarter is counted from the end angle instead.
    pkBar->SetBase(CGUIRange::BASE_AT_MAXIMUM);
    pkBar->SetUseArcs(true);
    Draw(*pkBar);
    // The new draw records arcs only, so no ring shows up.
    EXPECT_EQ(Gfx().CallsNamed("Ring").size(), 0u);
    // Arc 1 is the filled one: 45 degrees up from the end angle 0.
    EXPECT_EQ(Angles("Arc", 1), std::make_pair(0.0f, 45.0f));

    // A start of 270 and an end of 90 cover the left half.
    pkBar->SetStartAngle(270);
    pkBar->SetEndAngle(90);
    // The total is the sweep from start to end, 180 degrees here as for the default 180 to 0.
    EXPECT_FLOAT_EQ(pkBar->GetTotalAngle(), 180.0f);
}

TEST_F(GUIRadialBarTest, ProgressBarStepsAndAlwaysAnswersTrue)
{
    CGUIRadialProgressBar* pkBar = new CGUIRadialProgressBar(&Dialog(), 0, 0, 100, 100);
    // Each Increase or Decrease moves the value by 10 and answers true.
    pkBar->SetStepSize(10);
    EXPECT_TRUE(pkBar->Increase());
    EXPECT_EQ(pkBar->GetRange().GetValue(), 10);
    EXPECT_TRUE(pkBar->Decrease());
    // The second Decrease starts at 0, stays at 0 and still answers true.
    EXPECT_TRUE(pkBar->Decrease());
    EXPECT_EQ(pkBar->GetRange().GetValue(), 0);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(100)));
    // Already at the maximum of 100: the value stays and the answer is still true.
    EXPECT_TRUE(pkBar->Increase());
    EXPECT_EQ(pkBar->GetRange().GetValue(), 100);
}

TEST_F(GUIRadialBarTest, SliderTurnsTouchAnglesIntoValuesTheNearerEndWinningInTheGap)
{
    // Default arc from 180 at 9 o'clock over the top to 0 at 3 o'clock, leaving the lower half as
    // the gap. The centre is (200, 200).
    CGUIRadialSlider* pkSlider = new CGUIRadialSlider(&Dialog(), 100, 100, 200, 200);
    Settle();
    struct Case_t
    {
        Qe_Value vX, vY;
        Qe_Int iValue;
    };
    // Screen y grows downwards, so y 120 is above the centre. The value runs 0 to 100 from the
    // start angle to the end angle: 90 degrees is halfway, giving 50.
    const Case_t akCases[] = {
        {200, 120, 50},  // straight above the centre
        {280, 280, 100}, // lower right, -45 degrees: beyond the middle of the gap, so angle 0
        {120, 280, 0},   // lower left, 225 degrees: the start angle
        {120, 200, 0},   // 9 o'clock
        {290, 200, 100}, // 3 o'clock
        {200, 200, 100}, // the centre: angle 0
    };
    for (const Case_t& rkCase : akCases)
    {
        EXPECT_TRUE(pkSlider->DoClick(rkCase.vX, rkCase.vY));
        EXPECT_EQ(pkSlider->GetRange().GetValue(), rkCase.iValue) << rkCase.vX << ", " << rkCase.vY;
    }
    // Base at maximum: the level is counted from the maximum, so 3 o'clock still gives it.
    pkSlider->SetBase(CGUIRange::BASE_AT_MAXIMUM);
    // Dragging to 3 o'clock again gives 100 under the maximum base.
    EXPECT_TRUE(pkSlider->DoDrag(0, 0, 290, 200));
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 100);
    // Ending the drag applies its point: 9 o'clock is the start angle and gives 0.
    EXPECT_TRUE(pkSlider->DoDragEnd(120, 200));
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 0);
    // After the drag ends, no part is moving any more.
    EXPECT_EQ(pkSlider->GetMovingPart(), CGUIRadialSlider::MP_NONE);
}

TEST_F(GUIRadialBarTest, SliderWithoutArcExtentGivesItsStartValueAndNeverDividesByZero)
{
    CGUIRadialSlider* pkSlider = new CGUIRadialSlider(&Dialog(), 100, 100, 200, 200);
    // Start equal to end leaves an arc of no extent, a total of 0 degrees.
    pkSlider->SetStartAngle(45);
    pkSlider->SetEndAngle(45);
    Settle();
    pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(40)));
    // Straight above the centre would give 50 on the default arc; here it gives the start value 0,
    // not 40.
    pkSlider->DoClick(200, 120);
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 0);
    // Every touch lands on the start angle, whatever the base.
    pkSlider->SetBase(CGUIRange::BASE_AT_MAXIMUM);
    pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(40)));
    pkSlider->DoClick(280, 280);
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 0);
}

TEST_F(GUIRadialBarTest, SliderDrawsItsKnobAtTheEndOfTheFilledPart)
{
    CGUIRadialSlider* pkSlider = new CGUIRadialSlider(&Dialog(), 100, 100, 200, 200);
    pkSlider->SetKnobImage(Image(IMG_NORMAL)); // 40 x 20
    pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(50)));
    Settle();
    Draw(*pkSlider);
    // 50 of 100 fills half of the 180 degrees from 180, so the fill ends at 90.
    EXPECT_FLOAT_EQ(pkSlider->GetCurrentDrawAngle(), 90.0f);
    EXPECT_EQ(Angles("Ring", 1), std::make_pair(90.0f, 180.0f));
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 1u);
    // Radius 100 - 10 = 90 above the centre (200, 200), the knob centred there.
    EXPECT_NEAR(akBlits[0].m_avArgs[5], 200.0f - 20.0f, 0.01f);
    // Knob y: the radius is 100 minus half the bar width of 20, which is 90. That gives 200 - 90 =
    // 110, minus half the 20-pixel knob height: 100.
    EXPECT_NEAR(akBlits[0].m_avArgs[6], 200.0f - 90.0f - 10.0f, 0.01f);
}

TEST_F(GUIRadialBarTest, EachClassRoundTripsItsStreamAndBalancesItsRequests)
{
    CGUIRadialSlider* pkSlider = new CGUIRadialSlider(&Dialog(), 10, 20, 200, 200);
    pkSlider->SetKnobImage(Image(IMG_NORMAL));
    pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(30)));
    pkSlider->SetFilledColor(GUI_PROP_DEFAULT_COLOR);
    pkSlider->SetUnfilledColor(0x11223344u);
    pkSlider->SetUseArcs(true);
    pkSlider->SetBarWidth(7);
    pkSlider->SetStartAngle(200);
    // A start of 200 and an end of -20 sweep 220 degrees, which the copy must reproduce.
    pkSlider->SetEndAngle(-20);
    // SetKnobImage holds one request on the image.
    EXPECT_EQ(Requests(IMG_NORMAL), 1);

    CScriptedStreamWriter kWriter;
    // WriteToStream takes no stream argument; the items land in kWriter, which is in scope.
    pkSlider->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_RADIALSLIDER));
    // Two ClassVersion items follow the class ID, each at version 1.
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 1));
    EXPECT_EQ(kScript[3], S::Int("ClassVersion", 1));

    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIRadialSlider> pkCopy(static_cast<CGUIRadialSlider*>(kFactory.CreateControl(GUI_RADIALSLIDER)));
    {
        // The first two items and the last are dropped, so the reader starts at the first
        // ClassVersion. AtEnd then proves that ReadFromStream consumed every remaining item.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 30);
    // The default colour is written so that it reads back as cuiColorNormal.
    EXPECT_EQ(pkCopy->GetFilledColor(), cuiColorNormal);
    EXPECT_EQ(pkCopy->GetUnfilledColor(), 0x11223344u);
    EXPECT_FLOAT_EQ(pkCopy->GetTotalAngle(), 220.0f);
    EXPECT_FLOAT_EQ(pkCopy->GetKnobWidth(), 40.0f);
    // One request for the original and one for the copy read from the stream.
    EXPECT_EQ(Requests(IMG_NORMAL), 2);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        // The rewrite matches the first script item by item.
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }
    // Reading again frees the old request first.
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
    }
    EXPECT_EQ(Requests(IMG_NORMAL), 2);
    // A copy makes its own request.
    {
        CGUIRadialSlider kCopy(*pkSlider);
        // The copy constructor requests the knob image itself, making a third request; leaving the
        // scope releases it again.
        EXPECT_EQ(Requests(IMG_NORMAL), 3);
        EXPECT_EQ(kCopy.GetRange().GetValue(), 30);
        EXPECT_EQ(kCopy.GetFilledColor(), cuiColorNormal);
    }
    pkCopy.reset();
    delete pkSlider;
    // Deleting both sliders releases every request on the image.
    EXPECT_EQ(Requests(IMG_NORMAL), 0);

    CGUIRadialProgressBar kBar;
    kBar.SetValue(CGUIValue(static_cast<Qe_Int>(66)));
    CScriptedStreamWriter kBarWriter;
    kBar.WriteToStream(true);
    const Script_t kBarScript = kBarWriter.GetScript();
    EXPECT_EQ(kBarScript[1], S::Int("ControlClassID", GUI_RADIALPROGRESSBAR));
    std::unique_ptr<CGUIObject> pkBar(kFactory.CreateControl(GUI_RADIALPROGRESSBAR));
    {
        CScriptedStreamReader kReader(Script_t(kBarScript.begin() + 2, kBarScript.end() - 1));
        pkBar->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(static_cast<CGUIRadialProgressBar*>(pkBar.get())->GetRange().GetValue(), 66);
    // Only version 1 exists.
    {
        // A stream holding only version 2 is rejected with a streaming exception.
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 2)});
        EXPECT_THROW(pkBar->ReadFromStream(), CGUIStreamingException);
    }
}
