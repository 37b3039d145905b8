#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/core/ScriptedStream.h"

#include "controls/containers/GUICarousel.h"
#include "streaming/GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef ScriptItem S;
typedef std::vector<ScriptItem> Script_t;

class GUICarouselTest : public containertest::CContainerFixture
{
protected:
    // A 200 x 200 carousel at (100, 100) (radius 100) with n children of 20 x 10.
    CGUICarousel* Make(Qe_UInt uiChildren)
    {
        m_pkCarousel = new CGUICarousel(&Dialog(), 100, 100, 200, 200, static_cast<ObjectHandle_t>(50));
        for (Qe_UInt i = 0; i < uiChildren; ++i)
        {
            m_apkChildren.push_back(
                new CGUIObject(m_pkCarousel, 0, 0, 20, 10, static_cast<ObjectHandle_t>(60 + i)));
        }
        Settle();
        return m_pkCarousel;
    }
    CGUIObject* Front() const { return *m_pkCarousel->GetDrawOrderList().GetEnd(); }

    CGUICarousel* m_pkCarousel = nullptr;
    std::vector<CGUIObject*> m_apkChildren;
};

TEST_F(GUICarouselTest, RingLayoutPlacesScalesAndStacksTheChildren)
{
    Make(4);
    EXPECT_FLOAT_EQ(m_pkCarousel->GetRadius(), 100.0f);
    EXPECT_FLOAT_EQ(m_pkCarousel->GetDegreesPerChild(), 90.0f);
    // Tilt 0: a circle in the screen plane, every child unscaled, centred on its place.
    const Qe_Value avExpected[4][2] = {{90, 195}, {190, 95}, {90, -5}, {-10, 95}};
    for (Qe_UInt i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(m_apkChildren[i]->GetRelXPos(), avExpected[i][0], 1e-3);
        EXPECT_NEAR(m_apkChildren[i]->GetRelYPos(), avExpected[i][1], 1e-3);
        EXPECT_FLOAT_EQ(m_apkChildren[i]->GetWidth(), 20.0f);
    }
    EXPECT_EQ(Front(), m_apkChildren[0]);
    EXPECT_EQ(*m_pkCarousel->GetDrawOrderList().GetBegin(), m_apkChildren[2]);

    // Tilt 90 degrees: a line through the centre, front 1.5 times, back 0.5 times.
    m_pkCarousel->SetTiltAngle(90.0f);
    EXPECT_NEAR(m_apkChildren[0]->GetWidth(), 30.0f, 1e-3);
    EXPECT_NEAR(m_apkChildren[0]->GetHeight(), 15.0f, 1e-3);
    EXPECT_NEAR(m_apkChildren[2]->GetWidth(), 10.0f, 1e-3);
    EXPECT_NEAR(m_apkChildren[0]->GetRelYPosCenter(), 100.0f, 1e-3);
    EXPECT_NEAR(m_apkChildren[2]->GetRelYPosCenter(), 100.0f, 1e-3);
    EXPECT_NEAR(m_apkChildren[1]->GetRelXPosCenter(), 200.0f, 1e-3);
    // A tilt beyond the range is clamped.
    m_pkCarousel->SetTiltAngle(400.0f);
    EXPECT_NEAR(m_pkCarousel->GetTiltAngle(), 3.1415926f, 1e-5);

    // A vertical ring at tilt 0: the children move up and down, the front child right of the centre.
    m_pkCarousel->SetTiltAngle(0.0f);
    m_pkCarousel->SetVertical(true);
    EXPECT_NEAR(m_apkChildren[0]->GetRelXPos(), 190.0f, 1e-3);
    EXPECT_NEAR(m_apkChildren[0]->GetRelYPos(), 95.0f, 1e-3);
    EXPECT_NEAR(m_apkChildren[1]->GetRelXPos(), 90.0f, 1e-3);
    EXPECT_NEAR(m_apkChildren[1]->GetRelYPos(), 195.0f, 1e-3);
}

TEST_F(GUICarouselTest, RotateToObjectTakesTheShorterWayOnTheFortyMillisecondTimer)
{
    Make(4);
    containertest::CValueRecorder kValues;
    m_pkCarousel->AddValueObserver(&kValues);
    m_apkChildren[0]->RequestFocus();

    m_pkCarousel->RotateToObject(m_apkChildren[3]);
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 3);
    EXPECT_EQ(kValues.m_aiValues, std::vector<Qe_Int>{3});
    EXPECT_TRUE(m_apkChildren[3]->IsFocussed());
    EXPECT_FALSE(m_apkChildren[0]->IsFocussable());
    EXPECT_FLOAT_EQ(m_pkCarousel->GetTargetAngle(), -270.0f);
    // The ring turns by +90 degrees: from -360 up to -270.
    EXPECT_FLOAT_EQ(m_pkCarousel->GetRotationAngle(), -360.0f);
    ASSERT_TRUE(Timer().IsAnimating(m_pkCarousel));

    Tick(39);
    EXPECT_FLOAT_EQ(m_pkCarousel->GetRotationAngle(), -360.0f);
    Tick(1);
    EXPECT_NEAR(m_pkCarousel->GetRotationAngle(), -351.0f, 1e-3);
    ASSERT_TRUE(RunUntilIdle(m_pkCarousel, 40));
    EXPECT_NEAR(m_pkCarousel->GetRotationAngle(), -270.0f, 0.1);
    EXPECT_EQ(Front(), m_apkChildren[3]);

    // A late timer takes at most ten intervals' worth: the whole remaining way.
    m_pkCarousel->RotateToObject(m_apkChildren[2]);
    Tick(400);
    EXPECT_NEAR(m_pkCarousel->GetRotationAngle(), -180.0f, 1e-3);
    EXPECT_FALSE(Timer().IsAnimating(m_pkCarousel));

    // Objects that are not children change nothing.
    m_pkCarousel->RotateToObject(&Dialog());
    m_pkCarousel->JumpToObject(nullptr);
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 2);
    EXPECT_FALSE(Timer().IsAnimating(m_pkCarousel));

    // A data-pool value turns to the child and is passed on; one without child turns nothing.
    EXPECT_TRUE(m_pkCarousel->SetValue(CGUIValue(1)));
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 1);
    EXPECT_TRUE(m_pkCarousel->SetValue(CGUIValue(7)));
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 1);
    EXPECT_EQ(kValues.m_aiValues, (std::vector<Qe_Int>{3, 2, 1, 1, 7}));
    m_pkCarousel->RemoveValueObserver(&kValues);
}

TEST_F(GUICarouselTest, CursorKeysTurnTheRingAndWrapOnlyOutsideFlowMode)
{
    Make(3);
    m_apkChildren[0]->RequestFocus();
    Key(GK_RIGHT);
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 2);
    EXPECT_TRUE(m_apkChildren[2]->IsFocussed());
    Key(GK_LEFT);
    Key(GK_LEFT);
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 1);
    // Keys of the other axis are not taken.
    EXPECT_FALSE(m_pkCarousel->DoKeyDown(GK_UP, 0));
    CGUICarousel::SetInvertInput(true);
    EXPECT_TRUE(m_pkCarousel->DoKeyDown(GK_LEFT, 0));
    CGUICarousel::SetInvertInput(false);
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 0);
    m_pkCarousel->SetVertical(true);
    Key(GK_UP);
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 1);

    // Flow mode: no wrapping past either end.
    m_pkCarousel->EnableFlowMode(true);
    m_pkCarousel->SetNumberOfFlowModeEntries(8);
    Key(GK_UP);
    Key(GK_UP);
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 2);
    EXPECT_FALSE(m_pkCarousel->Increase());
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 2);
    m_pkCarousel->JumpToObject(m_apkChildren[0]);
    m_pkCarousel->Decrease();
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 0);

    // Without cursor keys nothing is taken.
    m_pkCarousel->SetRotateByCursorKeys(false);
    EXPECT_FALSE(m_pkCarousel->DoKeyDown(GK_UP, 0));
}

TEST_F(GUICarouselTest, FlowModeShowsAWindowAroundTheSelection)
{
    Make(10);
    m_pkCarousel->EnableFlowMode(true);
    m_pkCarousel->SetNumberOfFlowModeEntries(8);
    EXPECT_FLOAT_EQ(m_pkCarousel->GetDegreesPerChild(), 45.0f);
    m_pkCarousel->JumpToObject(m_apkChildren[5]);
    for (Qe_UInt i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_apkChildren[i]->IsInvisible(), i < 2 || i > 8);
    }
    EXPECT_FLOAT_EQ(m_pkCarousel->GetRotationAngle(), -225.0f);
    // Flow mode without ring positions stands every child at one angle.
    m_pkCarousel->SetNumberOfFlowModeEntries(0);
    EXPECT_FLOAT_EQ(m_pkCarousel->GetDegreesPerChild(), 0.0f);
}

TEST_F(GUICarouselTest, DragsTurnByNinetyTimesDistanceOverRadius)
{
    Make(4);
    // Through the event handler: 20 pixels to the right on a ring of radius 100.
    Drag(200, 295, {{20, 0}});
    EXPECT_NEAR(m_pkCarousel->GetRotationAngle(), 18.0f, 1e-3);
    EXPECT_NEAR(m_pkCarousel->GetTargetAngle(), 18.0f + 20.0f, 1e-3);

    // Flow mode at the first child resists: a fifth of the step.
    CGUICarousel* pkFlow = new CGUICarousel(&Dialog(), 400, 100, 200, 200);
    for (Qe_UInt i = 0; i < 5; ++i)
    {
        new CGUIObject(pkFlow, 0, 0, 20, 10);
    }
    pkFlow->EnableFlowMode(true);
    pkFlow->SetNumberOfFlowModeEntries(8);
    EXPECT_TRUE(pkFlow->DoDrag(20, 0, 0, 0));
    EXPECT_NEAR(pkFlow->GetRotationAngle(), 3.6f, 1e-4);
    // Away from the end the whole step.
    EXPECT_TRUE(pkFlow->DoDrag(-20, 0, 0, 0));
    EXPECT_NEAR(pkFlow->GetRotationAngle(), -14.4f, 1e-4);
    EXPECT_TRUE(pkFlow->DoDragEnd(0, 0));

    // A vertical ring follows the y movement; the angle stays within -180..180.
    CGUICarousel* pkVertical = new CGUICarousel(&Dialog(), 400, 300, 40, 40);
    new CGUIObject(pkVertical, 0, 0, 10, 10);
    pkVertical->SetVertical(true);
    pkVertical->DoDrag(100, 5, 0, 0);
    EXPECT_NEAR(pkVertical->GetRotationAngle(), 22.5f, 1e-4);
    pkVertical->DoDrag(0, 40, 0, 0);
    EXPECT_NEAR(pkVertical->GetRotationAngle(), 22.5f + 180.0f - 360.0f, 1e-3);
}

TEST_F(GUICarouselTest, SpinAfterReleaseSelectsTheFrontChildAndSnapsOntoIt)
{
    Make(4);
    containertest::CValueRecorder kValues;
    m_pkCarousel->AddValueObserver(&kValues);
    Drag(200, 295, {{-30, 0}, {-30, 0}, {-30, 0}});
    // The ring stands 81 degrees back; the spin goes on by twice the smoothed speed.
    EXPECT_NEAR(m_pkCarousel->GetRotationAngle(), -81.0f, 1e-3);
    EXPECT_NEAR(m_pkCarousel->GetTargetAngle(), -81.0f - 2.0f * 26.25f, 1e-3);
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 1);
    ASSERT_TRUE(Timer().IsAnimating(m_pkCarousel));
    Tick(20);
    EXPECT_NEAR(m_pkCarousel->GetRotationAngle(), -81.0f - 5.25f, 1e-3);
    ASSERT_TRUE(RunUntilIdle(m_pkCarousel, 20));
    // Snapped onto the child in front.
    const Qe_Int iSelected = m_pkCarousel->GetSelectedIndex();
    EXPECT_EQ(iSelected, 1);
    EXPECT_NEAR(m_pkCarousel->GetRotationAngle(), -90.0f * iSelected, 0.1);
    EXPECT_EQ(Front(), m_apkChildren[1]);
    EXPECT_EQ(kValues.m_aiValues, std::vector<Qe_Int>{1});
    m_pkCarousel->RemoveValueObserver(&kValues);

    // A ring without radius turns nothing, and stays finite.
    m_pkCarousel->SetRadius(0.0f);
    const Qe_Value vAngle = m_pkCarousel->GetRotationAngle();
    EXPECT_TRUE(m_pkCarousel->DoDrag(25, 0, 0, 0));
    m_pkCarousel->DoDragEnd(0, 0);
    EXPECT_TRUE(RunUntilIdle(m_pkCarousel, 20));
    EXPECT_NEAR(m_pkCarousel->GetRotationAngle(), vAngle, 0.1);
    for (CGUIObject* pkChild : m_apkChildren)
    {
        EXPECT_TRUE(std::isfinite(pkChild->GetRelXPos()));
        EXPECT_TRUE(std::isfinite(pkChild->GetRelYPos()));
    }

    // Without children the drag turns the ring but selects nothing, and the spin ends without a snap.
    CGUICarousel* pkEmpty = new CGUICarousel(&Dialog(), 400, 100, 100, 100);
    pkEmpty->DoDrag(10, 0, 0, 0);
    EXPECT_NEAR(pkEmpty->GetRotationAngle(), 18.0f, 1e-4);
    pkEmpty->DoDragEnd(0, 0);
    EXPECT_TRUE(RunUntilIdle(pkEmpty, 20));
    EXPECT_EQ(pkEmpty->GetSelectedIndex(), 0);
}

TEST_F(GUICarouselTest, RemovingAChildGivesBackItsSizeAndResetsTheSelection)
{
    Make(3);
    m_pkCarousel->SetTiltAngle(90.0f);
    m_pkCarousel->JumpToObject(m_apkChildren[2]);
    EXPECT_NEAR(m_apkChildren[2]->GetWidth(), 30.0f, 1e-3);
    const Qe_Value vX = m_apkChildren[2]->GetRelXPos();
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    EXPECT_TRUE(m_pkCarousel->GetOriginalSize(2, vWidth, vHeight));
    EXPECT_FLOAT_EQ(vWidth, 20.0f);
    EXPECT_FLOAT_EQ(vHeight, 10.0f);

    CGUIObject* pkRemoved = m_apkChildren[2];
    m_pkCarousel->RemoveObject(pkRemoved);
    EXPECT_EQ(m_pkCarousel->GetSelectedIndex(), 0);
    EXPECT_FLOAT_EQ(pkRemoved->GetWidth(), 20.0f);
    EXPECT_FLOAT_EQ(pkRemoved->GetHeight(), 10.0f);
    EXPECT_FLOAT_EQ(pkRemoved->GetRelXPos(), vX);
    EXPECT_TRUE(m_apkChildren[0]->IsFocussable());
    EXPECT_FALSE(m_apkChildren[1]->IsFocussable());
    EXPECT_FALSE(m_pkCarousel->GetOriginalSize(2, vWidth, vHeight));
    EXPECT_FLOAT_EQ(m_pkCarousel->GetDegreesPerChild(), 180.0f);
    delete pkRemoved;
}

// A carousel read back writes what it was read from: the children's unscaled sizes do not pick up the
// rounding of their arranged positions, which would change them a little on every read and write.
TEST_F(GUICarouselTest, ACarouselReadBackWritesWhatItWasReadFrom)
{
    m_pkCarousel = new CGUICarousel(&Dialog(), 520, 60, 100, 60);
    new CGUIObject(m_pkCarousel, 0, 0, 40, 20);
    new CGUIObject(m_pkCarousel, 0, 0, 40, 20);
    Script_t kScript;
    {
        CScriptedStreamWriter kWriter;
        m_pkCarousel->WriteToStream(true);
        kScript = kWriter.GetScript();
    }
    CGUIStandardFactory kFactory;
    for (int iRound = 0; iRound < 3; ++iRound)
    {
        std::unique_ptr<CGUIObject> pkCopy(kFactory.CreateControl(GUI_CAROUSEL));
        {
            CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
            pkCopy->ReadFromStream();
        }
        CScriptedStreamWriter kWriter;
        pkCopy->WriteToStream(true);
        EXPECT_EQ(kWriter.GetScript(), kScript) << "round " << iRound;
    }
}

TEST_F(GUICarouselTest, StreamsVersionFourUnscaledAndReadsTheOlderLayouts)
{
    Make(3);
    m_pkCarousel->SetTiltAngle(60.0f);
    m_pkCarousel->SetPerspectiveFactor(0.25f);
    m_pkCarousel->SetRadius(80.0f);
    m_pkCarousel->SetVertical(true);
    m_pkCarousel->JumpToObject(m_apkChildren[1]);
    const Qe_Value vScaledWidth = m_apkChildren[1]->GetWidth();

    CScriptedStreamWriter kWriter;
    m_pkCarousel->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[0], S::Comment("GUICarousel"));
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", -42));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 4));
    const Script_t kTail(kScript.end() - 11, kScript.end());
    EXPECT_EQ(kTail, (Script_t{S::Comment("GUICarousel"), S::Int("SelectedItemIndex", 1),
                               S::Bool("RotateByCursorKeys", true), S::Float("Radius", 80.0f),
                               S::Float("TiltAngle", 60.0f), S::Int("NumberOfEntries", 0),
                               S::Bool("FlowMode", false), S::Float("PerspectiveFactor", 0.25f),
                               S::Bool("Vertical", true), S::Comment("/GUICarousel"), S::Comment("/GUICarousel")}));
    // The children went out at their unscaled size; the ring is arranged again afterwards.
    Qe_UInt uiWidths = 0;
    for (const ScriptItem& rkItem : kScript)
    {
        if (rkItem.kTag == "Width" && rkItem.fValue == 20.0f)
        {
            ++uiWidths;
        }
    }
    EXPECT_EQ(uiWidths, 3u);
    EXPECT_FLOAT_EQ(m_apkChildren[1]->GetWidth(), vScaledWidth);

    CGUIStandardFactory kFactory;
    CGUICarousel* pkCopy = static_cast<CGUICarousel*>(kFactory.CreateControl(GUI_CAROUSEL));
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_FLOAT_EQ(pkCopy->GetRadius(), 50.0f);
    EXPECT_FALSE(pkCopy->GetRotateByCursorKeys());
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetNumberOfChildren(), 3u);
    EXPECT_EQ(pkCopy->GetSelectedIndex(), 1);
    EXPECT_TRUE(pkCopy->IsVertical());
    EXPECT_NEAR(pkCopy->GetTiltAngle(), 60.0f * 0.017453292f, 1e-5);
    EXPECT_FLOAT_EQ(pkCopy->GetRotationAngle(), -120.0f);
    EXPECT_NEAR(pkCopy->GetChild(1)->GetWidth(), vScaledWidth, 1e-3);
    EXPECT_TRUE(pkCopy->GetChild(1)->IsFocussable());
    EXPECT_FALSE(pkCopy->GetChild(0)->IsFocussable());
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }

    // Versions 3 and 2: the carousel attributes come first; version 2 has no "Vertical".
    const Script_t kComposite(kScript.begin() + 3, kScript.end() - 11);
    for (Qe_Int iVersion : {2, 3})
    {
        SCOPED_TRACE(iVersion);
        Script_t kOld = {S::Int("ClassVersion", iVersion), S::Int("SelectedItemIndex", 2),
                         S::Bool("RotateByCursorKeys", true), S::Float("Radius", 70.0f),
                         S::Float("TiltAngle", 30.0f), S::Int("NumberOfEntries", 6), S::Bool("FlowMode", true),
                         S::Float("PerspectiveFactor", 0.5f)};
        if (iVersion == 3)
        {
            kOld.push_back(S::Bool("Vertical", true));
        }
        kOld.insert(kOld.end(), kComposite.begin(), kComposite.end());
        CGUICarousel* pkOld = static_cast<CGUICarousel*>(kFactory.CreateControl(GUI_CAROUSEL));
        {
            CScriptedStreamReader kReader(kOld);
            pkOld->ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd());
        }
        EXPECT_EQ(pkOld->GetSelectedIndex(), 2);
        EXPECT_EQ(pkOld->IsVertical(), iVersion == 3);
        EXPECT_TRUE(pkOld->IsFlowMode());
        EXPECT_EQ(pkOld->GetNumberOfFlowModeEntries(), 6u);
        EXPECT_FLOAT_EQ(pkOld->GetRotationAngle(), -120.0f);
        delete pkOld;
    }

    // The tilt goes back out as it came in (through the radians it would come back as 7.163001).
    {
        Script_t kTilted(kScript.begin() + 2, kScript.end() - 1);
        kTilted[kTilted.size() - 6] = S::Float("TiltAngle", 7.163f);
        CGUICarousel kTiltedCopy;
        {
            CScriptedStreamReader kReader(kTilted);
            kTiltedCopy.ReadFromStream();
        }
        EXPECT_NE(kTiltedCopy.GetTiltAngle() / 0.017453292f, 7.163f);
        CScriptedStreamWriter kRewriter;
        kTiltedCopy.WriteToStream(false);
        EXPECT_EQ(kRewriter.GetScript()[kRewriter.GetScript().size() - 6], S::Float("TiltAngle", 7.163f));
    }

    // Versions outside 2..4 are refused.
    for (Qe_Int iVersion : {1, 5})
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", iVersion)});
        CGUICarousel kBad;
        EXPECT_THROW(kBad.ReadFromStream(), CGUIStreamingException);
    }
    delete pkCopy;
}

TEST_F(GUICarouselTest, AStreamedSelectionAtTheEndsOfTheIntRangeTurnsAndLaysOutSafely)
{
    Make(3);
    m_pkCarousel->SetNumberOfFlowModeEntries(8);
    Script_t kScript;
    {
        CScriptedStreamWriter kWriter;
        m_pkCarousel->WriteToStream(true);
        kScript = kWriter.GetScript();
    }
    ASSERT_EQ(kScript[kScript.size() - 10].kTag, "SelectedItemIndex");
    ASSERT_EQ(kScript[kScript.size() - 5].kTag, "FlowMode");
    const Qe_Int ciMax = std::numeric_limits<Qe_Int>::max();
    const Qe_Int ciMin = std::numeric_limits<Qe_Int>::min();
    const struct
    {
        Qe_Int iSelected;
        bool bFlow;
        bool bIncrease;
        Qe_Int iAfter;
    } akCases[] = {
        {ciMax, false, true, 0},     // past the end: the ring wraps to the first child
        {ciMax, true, true, ciMax},  // flow mode: nothing beyond the end
        {ciMin, false, false, 2},    // below the start: the ring wraps to the last child
        {ciMin, true, false, ciMin}, // flow mode: nothing before the start
    };
    CGUIStandardFactory kFactory;
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.iSelected) + (rkCase.bFlow ? " flow" : " ring"));
        Script_t kRead(kScript.begin() + 2, kScript.end() - 1);
        kRead[kRead.size() - 9] = S::Int("SelectedItemIndex", rkCase.iSelected);
        kRead[kRead.size() - 4] = S::Bool("FlowMode", rkCase.bFlow);
        CGUICarousel* pkCopy = static_cast<CGUICarousel*>(kFactory.CreateControl(GUI_CAROUSEL));
        pkCopy->SetParent(&Dialog());
        {
            CScriptedStreamReader kReader(kRead);
            pkCopy->ReadFromStream();
        }
        EXPECT_EQ(pkCopy->GetSelectedIndex(), rkCase.iSelected);
        pkCopy->ArrangeChildren();
        pkCopy->SetWidth(210.0f);
        if (rkCase.bFlow)
        {
            // No child lies in the window around a selection that far away.
            for (Qe_UInt i = 0; i < pkCopy->GetNumberOfChildren(); ++i)
            {
                EXPECT_TRUE(pkCopy->GetChild(i)->IsInvisible()) << i;
            }
        }
        if (rkCase.bIncrease)
        {
            pkCopy->Increase();
        }
        else
        {
            pkCopy->Decrease();
        }
        EXPECT_EQ(pkCopy->GetSelectedIndex(), rkCase.iAfter);
        delete pkCopy;
    }
}

} // namespace
