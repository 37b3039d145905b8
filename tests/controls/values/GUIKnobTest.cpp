#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/values/GUIKnob.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIStreamReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace controltest;

namespace
{
typedef ScriptItem S;

class GUIKnobTest : public CControlFixture
{
protected:
    // A 200 x 200 knob at (100, 100): its centre is (200, 200).
    CGUIKnob* Make(Qe_Value vStart, Qe_Value vEnd, CGUIRange::Base_t eBase = CGUIRange::BASE_AT_MINIMUM,
                   Qe_Int iMax = 100, Qe_UInt uiStep = 1)
    {
        CGUIKnob* pkKnob = new CGUIKnob(&Dialog(), 100, 100, 200, 200, vStart, vEnd, 0, 0, iMax, uiStep, eBase);
        Settle();
        return pkKnob;
    }
    // Drags the finger to the given clock angle (degrees clockwise from 12 o'clock).
    static Qe_Int DragTo(CGUIKnob& rkKnob, Qe_Value vClockAngle)
    {
        const double dRad = (vClockAngle - 90.0) * 0.017453292519943;
        EXPECT_TRUE(rkKnob.DoDrag(1, 1, static_cast<Qe_Value>(200.0 + 60.0 * std::cos(dRad)),
                                  static_cast<Qe_Value>(200.0 + 60.0 * std::sin(dRad))));
        return rkKnob.GetRange().GetValue();
    }
};
} // namespace

TEST_F(GUIKnobTest, TheFingersAngleTurnsIntoValuesBetweenStartAndEnd)
{
    CGUIKnob* pkKnob = Make(-135, 135);
    EXPECT_FALSE(pkKnob->IsHighlightable());
    EXPECT_EQ(DragTo(*pkKnob, 0), 50);
    EXPECT_EQ(DragTo(*pkKnob, 90), 83);
    EXPECT_EQ(DragTo(*pkKnob, -160), 0);
    EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), -135.0f);
    // The release takes the finger's angle too; a click without movement changes nothing.
    EXPECT_TRUE(pkKnob->DoDragEnd(200, 140));
    EXPECT_EQ(pkKnob->GetRange().GetValue(), 50);
    pkKnob->DoClick(300, 200);
    EXPECT_EQ(pkKnob->GetRange().GetValue(), 50);

    // Base at maximum: the start angle gives the maximum, and a value set from outside is drawn where a
    // drag to it would put the knob.
    CGUIKnob* pkMax = Make(-135, 135, CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_EQ(DragTo(*pkMax, -135), 100);
    pkMax->SetValue(CGUIValue(static_cast<Qe_Int>(30)));
    EXPECT_FLOAT_EQ(pkMax->GetDrawAngle(), 54.0f);
    EXPECT_EQ(DragTo(*pkMax, 54), 30);
}

TEST_F(GUIKnobTest, AxisControlTurnsOneDegreePerPixelOfDrag)
{
    CGUIKnob* pkKnob = Make(-180, 180, CGUIRange::BASE_AT_MINIMUM, 360);
    pkKnob->SetAxisControl(true);
    pkKnob->SetSmoothControl(true);
    pkKnob->SetValue(CGUIValue(static_cast<Qe_Int>(180)));
    EXPECT_FLOAT_EQ(pkKnob->GetSmoothAngle(), 0.0f);
    // The finger's position does not matter, only the distance.
    pkKnob->DoDrag(30, 5, 0, 0);
    EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), 30.0f);
    EXPECT_EQ(pkKnob->GetRange().GetValue(), 210);
    pkKnob->DoDragEnd(0, 0);
    EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), 30.0f);
    // Vertical: dragging up turns clockwise.
    pkKnob->SetDragOrientation(CGUICommonEnums::OR_VERTICAL);
    pkKnob->DoDrag(50, -20, 0, 0);
    EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), 50.0f);
}

TEST_F(GUIKnobTest, EqualStartAndEndAnglesGiveTheRangesStartValue)
{
    // The default angles 0 and 360 fold to 0 and 0.
    CGUIKnob kDefault;
    EXPECT_FLOAT_EQ(kDefault.GetStartAngle(), 0.0f);
    EXPECT_FLOAT_EQ(kDefault.GetEndAngle(), 0.0f);
    CGUIKnob* pkKnob = Make(45, 45, CGUIRange::BASE_AT_MINIMUM, 10);
    pkKnob->SetValue(CGUIValue(static_cast<Qe_Int>(6)));
    EXPECT_EQ(DragTo(*pkKnob, 120), 0);
    pkKnob->SetBase(CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_EQ(DragTo(*pkKnob, -30), 10);
}

TEST_F(GUIKnobTest, DrawsTheCircleWithItsLineOrTheTurnedImage)
{
    CGUIKnob* pkKnob = Make(-180, 180, CGUIRange::BASE_AT_MINIMUM, 4);
    pkKnob->SetValue(CGUIValue(static_cast<Qe_Int>(3))); // 90 degrees, 3 o'clock
    Draw(*pkKnob);
    const std::vector<CRecordingGfxWrap::Call_t> akEllipses = Gfx().CallsNamed("Ellipse");
    ASSERT_EQ(akEllipses.size(), 1u);
    EXPECT_EQ(akEllipses[0].m_avArgs, (std::vector<Qe_Value>{150, 150, 250, 250, 1}));
    const std::vector<CRecordingGfxWrap::Call_t> akLines = Gfx().CallsNamed("Line");
    ASSERT_EQ(akLines.size(), 1u);
    EXPECT_NEAR(akLines[0].m_avArgs[0], 250.0f, 0.01f);
    EXPECT_NEAR(akLines[0].m_avArgs[1], 200.0f, 0.01f);
    EXPECT_NEAR(akLines[0].m_avArgs[2], 235.0f, 0.01f);
    EXPECT_NEAR(akLines[0].m_avArgs[3], 200.0f, 0.01f);
    EXPECT_FLOAT_EQ(Gfx().GetLineWidth(), 3.0f);

    pkKnob->SetImages(Image(IMG_BIG), Image(IMG_NORMAL));
    Draw(*pkKnob);
    EXPECT_TRUE(Gfx().CallsNamed("Line").empty());
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 2u);
    EXPECT_EQ(akBlits[1].m_avArgs[0], IMG_NORMAL);
    EXPECT_EQ(akBlits[1].m_avArgs[3], 40.0f); // the whole image
    EXPECT_EQ(akBlits[1].m_avArgs[7], 200.0f); // scaled into the control
    EXPECT_EQ(akBlits[1].m_avArgs[10], 90.0f); // turned by the draw angle
}

TEST_F(GUIKnobTest, StreamRoundTripFoldsAnglesReadsVersionOneAndBalancesRequests)
{
    CGUIKnob* pkKnob = Make(-90, 90, CGUIRange::BASE_AT_MAXIMUM, 20);
    pkKnob->SetImages(Image(IMG_BIG), Image(IMG_NORMAL));
    pkKnob->SetAxisControl(true);
    pkKnob->SetDragOrientation(CGUICommonEnums::OR_VERTICAL);
    pkKnob->SetKnobColor(0xFF010203u);
    pkKnob->SetLineLength(9);
    pkKnob->SetValue(CGUIValue(static_cast<Qe_Int>(7)));
    CScriptedStreamWriter kWriter;
    pkKnob->WriteToStream(true);
    Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_KNOB));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 2));

    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIKnob> pkCopy(static_cast<CGUIKnob*>(kFactory.CreateControl(GUI_KNOB)));
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 7);
    EXPECT_EQ(pkCopy->GetKnobColor(), 0xFF010203u);
    EXPECT_EQ(pkCopy->GetDragOrientation(), CGUICommonEnums::OR_VERTICAL);
    EXPECT_EQ(Requests(IMG_NORMAL), 2);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }

    // Streamed angles fold into [-180, 180]: -200 becomes 160, 270 becomes -90.
    for (ScriptItem& rkItem : kScript)
    {
        if (rkItem == S::Float("StartAngle", -90))
        {
            rkItem = S::Float("StartAngle", -200);
        }
        else if (rkItem == S::Float("EndAngle", 90))
        {
            rkItem = S::Float("EndAngle", 270);
        }
    }
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
    }
    EXPECT_FLOAT_EQ(pkCopy->GetStartAngle(), 160.0f);
    EXPECT_FLOAT_EQ(pkCopy->GetEndAngle(), -90.0f);

    // Version 1 carries four state images, which are dropped, and no colours.
    Script_t kV1;
    for (const ScriptItem& rkItem : Script_t(kScript.begin() + 2, kScript.end() - 1))
    {
        if (rkItem == S::Int("ClassVersion", 2))
        {
            kV1.push_back(S::Int("ClassVersion", 1));
        }
        else if (rkItem.kTag == "ImageIDKnob")
        {
            for (const char* pcTag : {"ImageIDKnobNormal", "ImageIDKnobHighlighted", "ImageIDKnobPressed",
                                      "ImageIDKnobGrayedOut"})
            {
                kV1.push_back(S::Int(pcTag, IMG_NORMAL));
            }
        }
        else if (rkItem.kTag != "KnobColor" && rkItem.kTag != "KnobRadius" && rkItem.kTag != "LineColor" &&
                 rkItem.kTag != "LineWidth" && rkItem.kTag != "LineLength")
        {
            kV1.push_back(rkItem);
        }
    }
    {
        CScriptedStreamReader kReader(kV1);
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetKnobImage(), DUMMY_IMAGE);
    EXPECT_EQ(pkCopy->GetBackgroundImage(), Image(IMG_BIG));
    EXPECT_EQ(Requests(IMG_NORMAL), 1);
    pkCopy.reset();
    delete pkKnob;
    EXPECT_EQ(Requests(IMG_NORMAL), 0);
    EXPECT_EQ(Requests(IMG_BIG), 0);
}

TEST_F(GUIKnobTest, EveryValueReadsBackFromItsOwnAngle)
{
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
    {
        CGUIKnob* pkKnob = Make(-135, 135, eBase, 1000);
        for (Qe_Int iValue = 0; iValue <= 1000; ++iValue)
        {
            pkKnob->SetValue(CGUIValue(iValue));
            // Setting an angle again takes the value from the knob's angle.
            pkKnob->SetEndAngle(135);
            ASSERT_EQ(pkKnob->GetRange().GetValue(), iValue) << eBase;
        }
    }
}

// The text form writes angles with six decimals: a knob whose arc is below a millionth of a degree keeps
// the value it read, so that its dialog, written and read again, gives the same value whether the arc
// came back as that tiny arc or as none.
TEST_F(GUIKnobTest, AnArcBelowTheTextResolutionKeepsTheValueRead)
{
    CGUIKnob* pkKnob = Make(0.0f, 1e-30f);
    pkKnob->SetValue(CGUIValue(static_cast<Qe_Int>(100)));
    CScriptedStreamWriter kWriter;
    pkKnob->WriteToStream(true);
    Script_t kScript(kWriter.GetScript().begin() + 2, kWriter.GetScript().end() - 1);
    CGUIStandardFactory kFactory;
    for (const Qe_Value vEnd : {1e-30f, 0.0f, 4e-7f})
    {
        for (ScriptItem& rkItem : kScript)
        {
            if (rkItem.kTag == "EndAngle")
            {
                rkItem = S::Float("EndAngle", vEnd);
            }
        }
        std::unique_ptr<CGUIKnob> pkCopy(static_cast<CGUIKnob*>(kFactory.CreateControl(GUI_KNOB)));
        CScriptedStreamReader kReader(kScript);
        pkCopy->ReadFromStream();
        EXPECT_EQ(pkCopy->GetRange().GetValue(), 100) << vEnd;
    }
}

// Folding streamed angles into the touch range is done once, and only where one turn brings the angle
// there: folded once more when the export is read, an end angle of 525360 (525000 after one fold) would
// read back as 524640 (found by the dialog-export fuzzer).
TEST_F(GUIKnobTest, StreamedAnglesFoldOnceAndOnlyIntoTheTouchRange)
{
    CGUIKnob* pkKnob = Make(-90.0f, 90.0f);
    CScriptedStreamWriter kWriter;
    pkKnob->WriteToStream(true);
    const Script_t kScript(kWriter.GetScript().begin() + 2, kWriter.GetScript().end() - 1);
    CGUIStandardFactory kFactory;
    struct Case
    {
        Qe_Value vStart, vEnd, vFoldedStart, vFoldedEnd;
    };
    const Case akCases[] = {
        {-200.0f, 270.0f, 160.0f, -90.0f},
        {-540.0f, 540.0f, -180.0f, 180.0f},
        {-541.0f, 541.0f, -541.0f, 541.0f},
        {32853.0f, 525360.0f, 32853.0f, 525360.0f},
        {-1e30f, 1e30f, -1e30f, 1e30f},
    };
    for (const Case& kCase : akCases)
    {
        Qe_Value vStart = kCase.vStart;
        Qe_Value vEnd = kCase.vEnd;
        // Read, then read what was read again (as an export of it would be).
        for (int iRound = 0; iRound < 2; ++iRound)
        {
            Script_t kRound = kScript;
            for (ScriptItem& rkItem : kRound)
            {
                if (rkItem.kTag == "StartAngle")
                {
                    rkItem = S::Float("StartAngle", vStart);
                }
                else if (rkItem.kTag == "EndAngle")
                {
                    rkItem = S::Float("EndAngle", vEnd);
                }
            }
            std::unique_ptr<CGUIKnob> pkCopy(static_cast<CGUIKnob*>(kFactory.CreateControl(GUI_KNOB)));
            CScriptedStreamReader kReader(kRound);
            pkCopy->ReadFromStream();
            EXPECT_EQ(pkCopy->GetStartAngle(), kCase.vFoldedStart) << kCase.vStart << " " << iRound;
            EXPECT_EQ(pkCopy->GetEndAngle(), kCase.vFoldedEnd) << kCase.vEnd << " " << iRound;
            vStart = pkCopy->GetStartAngle();
            vEnd = pkCopy->GetEndAngle();
        }
    }
}

TEST_F(GUIKnobTest, StandardImagesKeepTheKnobImagesSize)
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalProperty(GUI_PROP_USE_STANDARD_IMAGES, CGUIValue(true));
    Gfx().AddImage(IMG_STDCTRL_KNOB_BG, 64, 64);
    Gfx().AddImage(IMG_STDCTRL_KNOB_HANDLE, 48, 48);
    CGUIKnob* pkKnob = Make(-135, 135);
    rkProperties.SetGlobalProperty(GUI_PROP_USE_STANDARD_IMAGES, CGUIValue(false));
    EXPECT_EQ(pkKnob->GetKnobImage(), IMG_STDCTRL_KNOB_HANDLE);
    Draw(*pkKnob);
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 2u);
    // The whole 48 x 48 handle, turned to the angle of the minimum.
    EXPECT_EQ(akBlits[1].m_avArgs[3], 48.0f);
    EXPECT_EQ(akBlits[1].m_avArgs[4], 48.0f);
    EXPECT_EQ(akBlits[1].m_avArgs[10], -135.0f);
    delete pkKnob;
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_KNOB_HANDLE), 0);
}

TEST_F(GUIKnobTest, ATinyArcAndAnglesThatAreNoNumbers)
{
    // A tiny arc makes every step huge: past the start the finger gives the end of the range, before
    // it the start, and nothing beyond the integer range is converted.
    for (const Qe_Value vArc : {1e-30f, -1e-30f, 1e-45f})
    {
        CGUIKnob* pkKnob = Make(0.0f, vArc);
        EXPECT_EQ(pkKnob->GetSliderValue(90.0f), vArc > 0.0f ? 100 : 0) << vArc;
        EXPECT_EQ(pkKnob->GetSliderValue(-90.0f), vArc > 0.0f ? 0 : 100) << vArc;
        EXPECT_EQ(pkKnob->GetSliderValue(std::nanf("")), 0) << vArc;
        DragTo(*pkKnob, 90.0f);
        EXPECT_TRUE(std::isfinite(pkKnob->GetDrawAngle())) << vArc;
        delete pkKnob;
    }

    // An angle that is no number, or infinite, is refused: the knob keeps its arc and its value.
    CGUIKnob* pkKnob = Make(-135, 135);
    EXPECT_EQ(DragTo(*pkKnob, 0), 50);
    for (const Qe_Value vAngle : {std::nanf(""), INFINITY, -INFINITY})
    {
        pkKnob->SetStartAngle(vAngle);
        pkKnob->SetEndAngle(vAngle);
        EXPECT_EQ(pkKnob->GetStartAngle(), -135.0f);
        EXPECT_EQ(pkKnob->GetEndAngle(), 135.0f);
        EXPECT_EQ(pkKnob->GetRange().GetValue(), 50);
        EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), 0.0f);
    }
}
