/*
 * Tests for the gauge, which draws a needle over a dial for an integer range, turning it between a
 * minimum and a maximum angle. Each fixture gauge is 200 x 200 at (100, 100) with range 0 to 100
 * and angles 0 to 180, so angle = value * 1.8 and the needle sweeps from 9 o'clock through 12 to
 * 3. The tests follow draws through the recording graphics wrapper and the rectangles a value
 * change invalidates. They also cover how a longer needle moves the control, the shared simulation
 * curve run on the timer, and reading versions 1 to 4 with image request counts kept balanced.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/values/GUIGauge.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace controltest;

namespace
{
typedef ScriptItem S;

// Needle image that the fixture constructor registers and gives a size of 100 x 10 in the graphics
// wrapper; that size feeds the rotated-box and blit checks.
const ImageResource_t ceNeedle = static_cast<ImageResource_t>(9); // 100 x 10

class GUIGaugeTest : public CControlFixture
{
protected:
    GUIGaugeTest()
    {
        Resources().RegisterImageResource(Qe_String("needle.png"), ceNeedle, false);
        m_kGfx.AddImage(ceNeedle, 100, 10);
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    // A 200 x 200 gauge at (100, 100): its centre is (200, 200).
    CGUIGauge* Make(ImageResource_t eNeedle = DUMMY_IMAGE)
    {
        CGUIGauge* pkGauge =
            new CGUIGauge(&Dialog(), 100, 100, 200, 200, 0, 100, 0, 180, Image(IMG_BIG), eNeedle);
        Settle();
        return pkGauge;
    }
    // Copies the graphics wrapper's invalidated rectangles into a vector so tests can count and
    // compare them.
    std::vector<CGUIRect> Damage() const
    {
        std::vector<CGUIRect> akRects;
        for (Qe_TListDoubleLinked<CGUIRect>::Iterator kIter = m_kGfx.GetInvalidatedRectList().GetBegin();
             kIter.IsValid(); ++kIter)
        {
            akRects.push_back(*kIter);
        }
        return akRects;
    }
    // The tip of the drawn line needle.
    std::pair<Qe_Value, Qe_Value> Tip(CGUIGauge& rkGauge)
    {
        // Each draw records a shadow line and then the needle, so the last Line call's end point
        // is the tip. An empty record returns (0, 0) after the failed expectation.
        Draw(rkGauge);
        const std::vector<CRecordingGfxWrap::Call_t> akLines = Gfx().CallsNamed("Line");
        EXPECT_EQ(akLines.size(), 2u);
        return akLines.empty() ? std::make_pair(0.0f, 0.0f)
                               : std::make_pair(akLines.back().m_avArgs[2], akLines.back().m_avArgs[3]);
    }
};

void ExpectRect(const CGUIRect& kRect, Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    EXPECT_NEAR(kRect.GetX1(), vX1, 0.01f);
    EXPECT_NEAR(kRect.GetY1(), vY1, 0.01f);
    EXPECT_NEAR(kRect.GetX2(), vX2, 0.01f);
    EXPECT_NEAR(kRect.GetY2(), vY2, 0.01f);
}
} // namespace

TEST_F(GUIGaugeTest, TheNeedleTurnsClockwiseFromNineOClock)
{
    CGUIGauge* pkGauge = Make();
    EXPECT_FALSE(pkGauge->IsHighlightable());
    struct Case_t
    {
        Qe_Int iValue;
        Qe_Value vTipX, vTipY;
    };
    // With a needle length of 50: value 0 points left to (150, 200), 50 gives 90 degrees straight
    // up to (200, 150), and 100 gives 180 degrees right to (250, 200).
    for (const Case_t& rkCase : {Case_t{0, 150, 200}, Case_t{50, 200, 150}, Case_t{100, 250, 200}})
    {
        pkGauge->SetValue(CGUIValue(rkCase.iValue));
        const std::pair<Qe_Value, Qe_Value> kTip = Tip(*pkGauge);
        EXPECT_NEAR(kTip.first, rkCase.vTipX, 0.01f) << rkCase.iValue;
        EXPECT_NEAR(kTip.second, rkCase.vTipY, 0.01f) << rkCase.iValue;
    }
    // The shadow one width lower, the hub under the needle, the dial stretched over the control.
    Draw(*pkGauge);
    const std::vector<std::string> akExpected = {"BlitImgExtImpl", "SetForegroundColorImpl", "Line",
                                                 "SetForegroundColorImpl", "Ellipse", "SetForegroundColorImpl", "Line"};
    std::vector<std::string> akNames = Gfx().Names();
    // Clip changes are dropped so the order check sees only colours and shapes.
    akNames.erase(std::remove(akNames.begin(), akNames.end(), std::string("SetCliprect")), akNames.end());
    EXPECT_EQ(akNames, akExpected);
    // The shadow starts at y 200 + 3, one default needle width below the centre.
    EXPECT_NEAR(Gfx().CallsNamed("Line")[0].m_avArgs[1], 203.0f, 0.01f);
    // The hub is an ellipse of radius 5 about the centre.
    EXPECT_EQ(Gfx().CallsNamed("Ellipse")[0].m_avArgs, (std::vector<Qe_Value>{195, 195, 205, 205, 1}));
    EXPECT_EQ(Gfx().CallsNamed("SetForegroundColorImpl")[1].m_avArgs,
              (std::vector<Qe_Value>{238, 238, 238, 254}));
    EXPECT_EQ(Gfx().CallsNamed("BlitImgExtImpl")[0].m_avArgs[7], 200.0f);

    // Base at maximum: the minimum value puts the needle at the maximum angle.
    pkGauge->SetBase(CGUIRange::BASE_AT_MAXIMUM);
    // BASE_AT_MAXIMUM mirrors the mapping, so value 0 gives 180 instead of 0.
    pkGauge->SetValue(CGUIValue(static_cast<Qe_Int>(0)));
    pkGauge->UpdateNeedleAngle();
    EXPECT_FLOAT_EQ(pkGauge->GetAngle(), 180.0f);
    // An empty range leaves the needle where it was.
    pkGauge->SetRange(5, 5);
    // Range 5 to 5 has zero span, and the update leaves the angle at 180.
    pkGauge->UpdateNeedleAngle();
    EXPECT_FLOAT_EQ(pkGauge->GetAngle(), 180.0f);
}

TEST_F(GUIGaugeTest, AValueChangeInvalidatesOnlyTheNeedlesOldAndNewBoxes)
{
    CGUIGauge* pkGauge = Make();
    // At value 0 the box runs from the tip at x 150, widened by the width 3, to the hub around the
    // centre.
    ExpectRect(pkGauge->GetNeedleBox(), 147, 197, 206, 206);
    pkGauge->SetValue(CGUIValue(static_cast<Qe_Int>(100)));
    // Value 100 mirrors the box to the right of the centre.
    ExpectRect(pkGauge->GetNeedleBox(), 197, 197, 256, 206);
    // The two boxes overlap at the hub, so the damage list merges them; the dial stays untouched.
    const std::vector<CGUIRect> akDamage = Damage();
    ASSERT_EQ(akDamage.size(), 1u);
    // Only the union of the two needle boxes is invalidated, not the whole 200 x 200 control.
    ExpectRect(akDamage[0], 147, 197, 256, 206);

    // Near the edge the box is clipped to the control.
    pkGauge->SetNeedleWidth(30);
    // A width of 30 would take the box past the control's right edge, so x2 stops at 100 + 200 =
    // 300.
    ExpectRect(pkGauge->GetNeedleBox(), 170, 170, 300, 260);

    // A needle image of 100 x 10 at 45 degrees: about 77.8 pixels square about the centre.
    CGUIGauge* pkImage = Make(ceNeedle);
    // A maximum angle of 90 makes value 50 give 45 degrees.
    pkImage->SetMaxAngle(90);
    pkImage->SetValue(CGUIValue(static_cast<Qe_Int>(50)));
    const CGUIRect kBox = pkImage->GetNeedleBox();
    // The 100 x 10 image turned 45 degrees spans 100 * cos 45 + 10 * sin 45 = 70.71 + 7.07 = 77.78
    // on each side.
    EXPECT_NEAR(kBox.GetWidth(), 77.78f, 0.01f);
    EXPECT_NEAR(kBox.GetHeight(), 77.78f, 0.01f);
    EXPECT_NEAR(kBox.GetX1() + kBox.GetWidth() / 2, 200.0f, 0.01f);
    // The image is drawn at its own size about the centre, turned by the needle angle.
    Draw(*pkImage);
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 2u);
    // The blit destination (150, 195) is the centre minus half the image, 200 - 50 and 200 - 5,
    // turned 45 degrees about its middle. An image needle draws no line.
    EXPECT_EQ(akBlits[1].m_avArgs, (std::vector<Qe_Value>{ceNeedle, 0, 0, 100, 10, 150, 195, 100, 10, 255, 45,
                                                          0.5f, 0.5f}));
    EXPECT_TRUE(Gfx().CallsNamed("Line").empty());
}

TEST_F(GUIGaugeTest, ALongerNeedleMovesTheControlUpAndLeft)
{
    CGUIGauge* pkGauge = Make();
    pkGauge->SetNeedleLength(80);
    // Lengthening the needle from 50 to 80 adds 30, and both coordinates drop from 100 to 70.
    EXPECT_FLOAT_EQ(pkGauge->GetRelXPos(), 70.0f);
    EXPECT_FLOAT_EQ(pkGauge->GetRelYPos(), 70.0f);
    // The constructor with a needle length does not move it.
    CGUIGauge kLong(&Dialog(), 10, 10, 100, 100, 0, 10, 0, 180, DUMMY_IMAGE, 80.0f);
    EXPECT_FLOAT_EQ(kLong.GetRelXPos(), 10.0f);
    EXPECT_FLOAT_EQ(kLong.GetNeedleLength(), 80.0f);
}

TEST_F(GUIGaugeTest, SimulationRunsTheSharedCurveOnTheTimerAndSwitchingItOffEndsEveryPeriodicWork)
{
    CGUIGauge* pkFirst = Make();
    // The curve starts at the first simulated step in the process (now, unless an earlier test ran one).
    const Qe_UInt uiStart = CGUIGauge::SimulationStartTime(m_kClock.NowMs());
    const auto Expected = [&]() {
        // vT is the time since the curve's start in milliseconds divided by 5000. The value is
        // |101 * cos(vT)| capped at 100, so it swings between 0 and 100.
        const Qe_Value vT = static_cast<Qe_Value>(m_kClock.NowMs() - uiStart) / 5000.0f;
        const Qe_Int iValue = static_cast<Qe_Int>(std::fabs(101.0 * std::cos(static_cast<double>(vT))));
        return iValue > 100 ? 100 : iValue;
    };
    pkFirst->SetSimulate(true);
    EXPECT_TRUE(Timer().IsAnimating(pkFirst));
    m_kClock.AdvanceMs(20);
    Timer().Process();
    EXPECT_EQ(pkFirst->GetRange().GetValue(), Expected());
    // A quarter period on, near the minimum; a second gauge joins the same curve.
    m_kClock.AdvanceMs(7834);
    Timer().Process();
    CGUIGauge* pkSecond = Make();
    pkSecond->SetSimulate(true);
    // One step of the second gauge lands on the same curve point because both use the shared start
    // time and the same clock.
    pkSecond->DoAnimate(1.0f);
    EXPECT_EQ(pkFirst->GetRange().GetValue(), Expected());
    EXPECT_EQ(pkSecond->GetRange().GetValue(), pkFirst->GetRange().GetValue());

    // Switching simulation off removes the one registration, so a running value animation ends too.
    pkFirst->AnimateToValue(90);
    EXPECT_TRUE(Timer().IsAnimating(pkFirst));
    pkFirst->SetSimulate(false);
    EXPECT_FALSE(Timer().IsAnimating(pkFirst));
    // Without simulation the timer steps the value animation.
    pkFirst->SetValue(CGUIValue(static_cast<Qe_Int>(0)));
    pkFirst->SetAnimationSpeed(10);
    pkFirst->AnimateToValue(20);
    // A speed of 10 over one second moves the value 10 from 0 toward the target 20.
    pkFirst->DoAnimate(1.0f);
    EXPECT_EQ(pkFirst->GetRange().GetValue(), 10);
}

TEST_F(GUIGaugeTest, ReadsEveryVersionRoundTripsAndLeavesTheTimerAsTheStreamSays)
{
    CGUIGauge* pkGauge = Make(ceNeedle);
    pkGauge->SetValue(CGUIValue(static_cast<Qe_Int>(40)));
    pkGauge->SetShadowColor(GUI_PROP_DEFAULT_COLOR);
    // Non-default colour, width and simulation make each of these fields show in the written
    // script.
    pkGauge->SetNeedleColor(0xFF00FF00u);
    pkGauge->SetNeedleWidth(5);
    pkGauge->SetSimulate(true);
    CScriptedStreamWriter kWriter;
    pkGauge->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_GAUGE));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 4));

    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIGauge> pkCopy(static_cast<CGUIGauge*>(kFactory.CreateControl(GUI_GAUGE)));
    {
        // Items from ClassVersion to the one before last are what ReadFromStream consumes, and
        // AtEnd checks that none is left.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 40);
    // 40 of 100 over 0 to 180 degrees gives 72.
    EXPECT_FLOAT_EQ(pkCopy->GetAngle(), 72.0f);
    EXPECT_EQ(pkCopy->GetShadowColor(), cuiColorNormal);
    EXPECT_TRUE(pkCopy->GetSimulate());
    EXPECT_TRUE(Timer().IsAnimating(pkCopy.get()));
    // The original and the copy each hold one request for the needle image.
    EXPECT_EQ(Resources().GetImageRequestCount(ceNeedle), 2);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }

    // Version 1: the gauge's own attributes first, no tags, no shadow colour or width, not simulating.
    const auto BarStart = kScript.begin() + 3;
    // The range items run from just after ClassVersion up to the "GUIGauge" comment item, and
    // version 1 puts them after the gauge's own fields.
    const auto BarEnd = std::find(BarStart, kScript.end(), S::Comment("GUIGauge"));
    Script_t kV1{S::Int("ClassVersion", 1), S::Float("MinAngle", 10), S::Float("MaxAngle", 110),
                 S::Int("GaugeImageID", DUMMY_IMAGE), S::Int("NeedleImageID", DUMMY_IMAGE),
                 S::Hex("NeedleColor", 0xFF123456u), S::Float("NeedleLength", 30), S::Bool("Simulate", false)};
    kV1.insert(kV1.end(), BarStart, BarEnd);
    CGUIGauge kOld;
    {
        CScriptedStreamReader kReader(kV1);
        kOld.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(kOld.GetRange().GetValue(), 40);
    EXPECT_EQ(kOld.GetNeedleColor(), 0xFF123456u);
    // Version 1 carries no shadow colour or width, so the defaults 0x88222222 and 3 show.
    EXPECT_EQ(kOld.GetShadowColor(), 0x88222222u);
    EXPECT_FLOAT_EQ(kOld.GetNeedleWidth(), 3.0f);
    // 10 + 40% of (110 - 10) = 50 degrees.
    EXPECT_FLOAT_EQ(kOld.GetAngle(), 50.0f);

    // A stream that does not simulate ends a running simulation.
    {
        CScriptedStreamReader kReader(kV1);
        pkCopy->ReadFromStream();
    }
    EXPECT_FALSE(pkCopy->GetSimulate());
    EXPECT_FALSE(Timer().IsAnimating(pkCopy.get()));
    // The version-1 stream names DUMMY_IMAGE as the needle, so only the original's needle request
    // remains.
    EXPECT_EQ(Resources().GetImageRequestCount(ceNeedle), 1);
    {
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 5)});
        // Version 5 is unknown and throws.
        EXPECT_THROW(pkCopy->ReadFromStream(), CGUIStreamingException);
    }
    pkCopy.reset();
    delete pkGauge;
    // Deleting both gauges releases every remaining request.
    EXPECT_EQ(Resources().GetImageRequestCount(ceNeedle), 0);
    EXPECT_EQ(Requests(IMG_BIG), 0);
}

TEST_F(GUIGaugeTest, ReadsVersionsTwoAndThreeWithHexColours)
{
    CGUIGauge kSource;
    kSource.SetValue(CGUIValue(static_cast<Qe_Int>(25)));
    kSource.SetNeedleWidth(7);
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(false);
    const Script_t kScript = kWriter.GetScript();
    for (Qe_Int iVersion = 2; iVersion <= 3; ++iVersion)
    {
        // Item 0 of the written script is replaced by the older version number, so the loop below
        // starts at item 1.
        Script_t kOld{S::Int("ClassVersion", iVersion)};
        for (const ScriptItem& rkItem : Script_t(kScript.begin() + 1, kScript.end()))
        {
            // Every colour is rewritten as a hex item. Version 2 keeps only NeedleColor and drops
            // NeedleWidth, while version 3 keeps every colour and the width.
            if (rkItem.eKind == ScriptItem::COLOR)
            {
                if (iVersion == 3 || rkItem.kTag == "NeedleColor")
                {
                    kOld.push_back(S::Hex(rkItem.kTag, 0xFF0000AAu));
                }
            }
            else if (iVersion == 3 || rkItem.kTag != "NeedleWidth")
            {
                kOld.push_back(rkItem);
            }
        }
        CGUIGauge kCopy;
        {
            CScriptedStreamReader kReader(kOld);
            kCopy.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
        }
        EXPECT_EQ(kCopy.GetRange().GetValue(), 25);
        EXPECT_EQ(kCopy.GetNeedleColor(), 0xFF0000AAu);
        // Without a shadow colour or width, version 2 falls back to 0x88222222 and 3.
        EXPECT_EQ(kCopy.GetShadowColor(), iVersion == 3 ? 0xFF0000AAu : 0x88222222u);
        EXPECT_FLOAT_EQ(kCopy.GetNeedleWidth(), iVersion == 3 ? 7.0f : 3.0f);
        // 25 of 100 over 0 to 180 degrees gives 45.
        EXPECT_FLOAT_EQ(kCopy.GetAngle(), 45.0f);
    }
}
