#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/values/GUICircularSlider.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIStreamReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace controltest;

namespace
{
typedef ScriptItem S;

class GUICircularSliderTest : public CControlFixture
{
protected:
    // A 200 x 200 slider at (100, 100): its centre is (200, 200).
    CGUICircularSlider* Make(Qe_Value vStart, Qe_Value vEnd, Qe_Int iMax = 100,
                             CGUIRange::Base_t eBase = CGUIRange::BASE_AT_MINIMUM, Qe_UInt uiStep = 1)
    {
        CGUICircularSlider* pkSlider =
            new CGUICircularSlider(&Dialog(), 100, 100, 200, 200, 80, vStart, vEnd, 0, 0, iMax, uiStep, eBase);
        Settle();
        return pkSlider;
    }
    // A point at the given clock angle (degrees clockwise from 12 o'clock), 60 pixels from the centre.
    static std::pair<Qe_Value, Qe_Value> At(Qe_Value vClockAngle)
    {
        const double dRad = (vClockAngle - 90.0) * 0.017453292519943;
        return {static_cast<Qe_Value>(200.0 + 60.0 * std::cos(dRad)), static_cast<Qe_Value>(200.0 + 60.0 * std::sin(dRad))};
    }
    static Qe_Int TouchValue(CGUICircularSlider& rkSlider, Qe_Value vClockAngle)
    {
        const std::pair<Qe_Value, Qe_Value> kPoint = At(vClockAngle);
        EXPECT_TRUE(rkSlider.DoClick(kPoint.first, kPoint.second));
        return rkSlider.GetRange().GetValue();
    }
};
} // namespace

TEST_F(GUICircularSliderTest, TouchAnglesTurnIntoValuesClockwiseFromTwelve)
{
    CGUICircularSlider* pkSlider = Make(-180, 180);
    EXPECT_EQ(TouchValue(*pkSlider, 90), 75);
    EXPECT_EQ(TouchValue(*pkSlider, 0), 50);
    EXPECT_EQ(TouchValue(*pkSlider, -90), 25);
    EXPECT_NEAR(pkSlider->GetAngle(At(-90).first, At(-90).second), -90.0f, 0.01f);
    // 6 o'clock counts as -180.
    EXPECT_NEAR(pkSlider->GetAngle(200, 260), -180.0f, 0.01f);

    // The default angles 0 to 360: the left half gives the minimum, the largest reachable value lies
    // just before 6 o'clock.
    CGUICircularSlider* pkDefault = Make(0, 360);
    EXPECT_EQ(TouchValue(*pkDefault, -45), 0);
    EXPECT_EQ(TouchValue(*pkDefault, 90), 25);
    EXPECT_EQ(TouchValue(*pkDefault, 179.5f), 49);

    // Base at maximum over the upper half: 9 o'clock gives the maximum.
    CGUICircularSlider* pkMax = Make(-90, 90, 100, CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_EQ(TouchValue(*pkMax, -90), 100);
    EXPECT_EQ(TouchValue(*pkMax, 90), 0);
    pkMax->SetValue(CGUIValue(static_cast<Qe_Int>(100)));
    EXPECT_FLOAT_EQ(pkMax->GetAngle(), -90.0f);
}

TEST_F(GUICircularSliderTest, TheKnobSitsAtTheValuesAngleOrWithSmoothControlAtTheFingers)
{
    CGUICircularSlider* pkSlider = Make(-180, 180, 10);
    // 100 degrees: 10 * 280 / 360 = 7.78, so the value 7 at 100 degrees' step-rounded angle of 100.0...
    pkSlider->DoClick(At(100).first, At(100).second);
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 7);
    EXPECT_FLOAT_EQ(pkSlider->GetAngle(), 72.0f);
    // Knob size 10 (the minimum), radius 80: the knob's centre on the circle at 72 degrees.
    const CGUIRect& rkKnob = pkSlider->GetKnobRect();
    EXPECT_NEAR(rkKnob.GetX1() + 5.0f, 100.0f + 80.0f * std::sin(72.0f * 0.017453292f), 0.01f);
    EXPECT_NEAR(rkKnob.GetY1() + 5.0f, 100.0f - 80.0f * std::cos(72.0f * 0.017453292f), 0.01f);

    pkSlider->SetSmoothControl(true);
    pkSlider->DoDrag(0, 0, At(100).first, At(100).second);
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 7);
    EXPECT_NEAR(pkSlider->GetAngle(), 100.0f, 0.01f);
    EXPECT_NEAR(pkSlider->GetKnobRect().GetX1() + 5.0f, 100.0f + 80.0f * std::sin(100.0f * 0.017453292f), 0.01f);

    // The radius recomputes the value from the knob's (finger's) angle.
    pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(2)));
    pkSlider->SetRadius(50);
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 2);
}

TEST_F(GUICircularSliderTest, EqualStartAndEndAnglesAndAnEmptyRangeNeverDivideByZero)
{
    CGUICircularSlider* pkSlider = Make(30, 30);
    pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(60)));
    EXPECT_EQ(TouchValue(*pkSlider, 120), 0);
    EXPECT_FLOAT_EQ(pkSlider->GetAngle(), 30.0f);
    CGUICircularSlider* pkEmpty = Make(0, 180, 0);
    EXPECT_EQ(TouchValue(*pkEmpty, 90), 0);
}

TEST_F(GUICircularSliderTest, DrawsTheBackgroundStretchedAndTheKnobOfItsState)
{
    CGUICircularSlider* pkSlider = Make(-180, 180);
    pkSlider->SetImages(Image(IMG_BIG), Image(IMG_NORMAL), Image(IMG_HIGHLIGHT), Image(IMG_PRESSED), Image(IMG_GRAYED));
    EXPECT_FLOAT_EQ(pkSlider->GetKnobSize(), 20.0f); // the normal knob's height
    pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(50)));
    Draw(*pkSlider);
    std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 2u);
    EXPECT_EQ(akBlits[0].m_avArgs[0], IMG_BIG);
    EXPECT_EQ(akBlits[0].m_avArgs[7], 200.0f); // stretched over the control
    EXPECT_EQ(akBlits[1].m_avArgs[0], IMG_NORMAL);
    // 12 o'clock, 80 above the centre, 20 x 20.
    EXPECT_NEAR(akBlits[1].m_avArgs[5], 190.0f, 0.01f);
    EXPECT_NEAR(akBlits[1].m_avArgs[6], 110.0f, 0.01f);
    pkSlider->SetGrayedOut(true);
    Draw(*pkSlider);
    akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 2u);
    EXPECT_EQ(akBlits[1].m_avArgs[0], IMG_GRAYED);
}

TEST_F(GUICircularSliderTest, StreamRoundTripFoldsTheStartAngleAndBalancesRequests)
{
    CGUICircularSlider* pkSlider = Make(-90, 90, 20, CGUIRange::BASE_AT_MAXIMUM);
    pkSlider->SetImages(Image(IMG_BIG), Image(IMG_NORMAL), Image(IMG_NORMAL), Image(IMG_PRESSED), DUMMY_IMAGE);
    pkSlider->SetSmoothControl(true);
    pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(5)));
    CScriptedStreamWriter kWriter;
    pkSlider->WriteToStream(true);
    Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_CIRCULARSLIDER));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 1));

    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUICircularSlider> pkCopy(
        static_cast<CGUICircularSlider*>(kFactory.CreateControl(GUI_CIRCULARSLIDER)));
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 5);
    EXPECT_TRUE(pkCopy->GetSmoothControl());
    EXPECT_FLOAT_EQ(pkCopy->GetKnobSize(), 40.0f); // the normal knob's width, as read
    EXPECT_EQ(Requests(IMG_NORMAL), 4);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }

    // A start angle above the end angle is read 360 lower: 270 to 90 is the upper half.
    for (ScriptItem& rkItem : kScript)
    {
        if (rkItem == S::Float("StartAngle", -90))
        {
            rkItem = S::Float("StartAngle", 270);
        }
    }
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
    }
    EXPECT_FLOAT_EQ(pkCopy->GetStartAngle(), -90.0f);

    // A stream that breaks off after the images were freed leaves nothing to free twice.
    {
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 1), S::Int("ClassVersion", 9)});
        EXPECT_THROW(pkCopy->ReadFromStream(), CGUIStreamingException);
    }
    EXPECT_EQ(pkCopy->GetKnobNormalImage(), DUMMY_IMAGE);
    EXPECT_EQ(Requests(IMG_NORMAL), 2);
    pkCopy.reset();
    EXPECT_EQ(Requests(IMG_NORMAL), 2);
    delete pkSlider;
    EXPECT_EQ(Requests(IMG_NORMAL), 0);
    EXPECT_EQ(Requests(IMG_BIG), 0);
}

TEST_F(GUICircularSliderTest, EveryValueReadsBackFromItsOwnAngle)
{
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
    {
        CGUICircularSlider* pkSlider = Make(-150, 170, 1000, eBase);
        for (Qe_Int iValue = 0; iValue <= 1000; ++iValue)
        {
            pkSlider->SetValue(CGUIValue(iValue));
            pkSlider->SetRadius(80);
            ASSERT_EQ(pkSlider->GetRange().GetValue(), iValue) << eBase;
        }
    }
}

TEST_F(GUICircularSliderTest, ATinyArcAndAnglesThatAreNoNumbers)
{
    // A tiny arc makes every step huge: past the start a touch gives the end of the range, before it
    // the start, and nothing beyond the integer range is converted.
    for (const Qe_Value vArc : {1e-30f, -1e-30f, 1e-45f})
    {
        CGUICircularSlider* pkSlider = Make(0.0f, vArc);
        EXPECT_EQ(pkSlider->GetSliderValue(90.0f), vArc > 0.0f ? 100 : 0) << vArc;
        EXPECT_EQ(pkSlider->GetSliderValue(-90.0f), vArc > 0.0f ? 0 : 100) << vArc;
        EXPECT_EQ(pkSlider->GetSliderValue(std::nanf("")), 0) << vArc;
        TouchValue(*pkSlider, 90.0f);
        delete pkSlider;
    }

    // An angle that is no number, or infinite, is refused: the slider keeps its arc and its value.
    CGUICircularSlider* pkSlider = Make(-180, 180);
    EXPECT_EQ(TouchValue(*pkSlider, 90), 75);
    for (const Qe_Value vAngle : {std::nanf(""), INFINITY, -INFINITY})
    {
        pkSlider->SetStartAngle(vAngle);
        pkSlider->SetEndAngle(vAngle);
        EXPECT_EQ(pkSlider->GetStartAngle(), -180.0f);
        EXPECT_EQ(pkSlider->GetEndAngle(), 180.0f);
        EXPECT_EQ(pkSlider->GetRange().GetValue(), 75);
    }
}
