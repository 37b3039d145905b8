#include "tests/core/ScriptedStream.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"
#include "tests/core/TreeFixture.h"

#include "controls/buttons/GUIButton.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "controls/values/GUIScrollBar.h"
#include "controls/values/GUISlider.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef ScriptItem S;

class GUIScrollBarTest : public CTreeFixture
{
protected:
    // A 400 x 300 view with content 500 x 800 and a horizontal bar 400 x 20 along its top.
    void SetUp() override
    {
        CTreeFixture::SetUp();
        m_pkView = new CGUICompositeObject(&Root(), 0, 0, 400, 300, static_cast<ObjectHandle_t>(10));
        m_pkContent = new CProbeObject(m_pkView, 0, 0, 500, 800, static_cast<ObjectHandle_t>(11));
        m_pkBar = new CGUIScrollBar(m_pkView, m_pkContent, 1, CGUIRange::BASE_AT_MINIMUM,
                                    CGUICommonEnums::OR_HORIZONTAL, static_cast<ObjectHandle_t>(12));
    }
    static void Mouse(EventType_t eType, Qe_Int iX, Qe_Int iY)
    {
        CGUIMouseEvent kEvent(eType, iX, iY, false, false, 0, 0);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
    }

    CGUICompositeObject* m_pkView = nullptr;
    CGUIObject* m_pkContent = nullptr;
    CGUIScrollBar* m_pkBar = nullptr;
};
} // namespace

TEST_F(GUIScrollBarTest, TheFullConstructorBuildsSliderAndArrowsAlongTheParent)
{
    ASSERT_NE(m_pkBar->GetSlider(), nullptr);
    ASSERT_NE(m_pkBar->GetUpLeftButton(), nullptr);
    ASSERT_NE(m_pkBar->GetDownRightButton(), nullptr);
    EXPECT_FLOAT_EQ(m_pkBar->GetWidth(), 400.0f);
    EXPECT_FLOAT_EQ(m_pkBar->GetHeight(), 20.0f);
    EXPECT_FLOAT_EQ(m_pkBar->GetDownRightButton()->GetRelXPos(), 380.0f);
    EXPECT_FLOAT_EQ(m_pkBar->GetUpLeftButton()->GetWidth(), 20.0f);
    EXPECT_EQ(m_pkBar->GetRange().GetMaxValue(), 1);
    EXPECT_EQ(m_pkBar->GetSlider()->GetBackgroundImage(), IMG_STDCTRL_SCROLLBAR_BACK_H);
    EXPECT_EQ(m_pkBar->GetScrolledObjectID(), 11);
}

TEST_F(GUIScrollBarTest, TheValueMovesTheContentTheOtherWay)
{
    m_pkBar->RecalculateScrollingRange(200);
    EXPECT_EQ(m_pkBar->GetRange().GetMaxValue(), 300);
    m_pkBar->SetValue(CGUIValue(30));
    EXPECT_FLOAT_EQ(m_pkContent->GetRelXPos(), -30.0f);
    m_pkBar->SetValue(CGUIValue(0));
    EXPECT_FLOAT_EQ(m_pkContent->GetRelXPos(), 0.0f);

    // A smaller range brings the value and the content into it.
    m_pkBar->SetValue(CGUIValue(120));
    m_pkBar->RecalculateScrollingRange(400);
    EXPECT_EQ(m_pkBar->GetRange().GetMaxValue(), 100);
    EXPECT_EQ(m_pkBar->GetRange().GetValue(), 100);
    EXPECT_FLOAT_EQ(m_pkContent->GetRelXPos(), -100.0f);
    // Content narrower than the clipper: 0..0, back home.
    m_pkBar->RecalculateScrollingRange(600);
    EXPECT_EQ(m_pkBar->GetRange().GetMaxValue(), 0);
    EXPECT_FLOAT_EQ(m_pkContent->GetRelXPos(), 0.0f);
}

TEST_F(GUIScrollBarTest, AValueFarFromItsContentNeverScrollsItBeyondTheGeometryBound)
{
    // A file can hold a value of 10^9 beside content whose position was bounded to 2^24 when it was
    // read: the content's start at value 0 would lie 10^9 beyond it.
    const Qe_Value vBound = 16777216.0f;
    m_pkBar->GetSlider()->SetRange(0, 2000000000);
    m_pkBar->SetValue(CGUIValue(1000000000));
    m_pkContent->SetRelXPos(vBound);
    m_pkBar->RecalculateScrollingRange(200);
    const Qe_Int iValue = m_pkBar->GetRange().GetValue();
    EXPECT_LE(m_pkContent->GetRelXPos(), vBound);
    EXPECT_GE(m_pkContent->GetRelXPos(), -vBound);
    EXPECT_LE(m_pkContent->GetRelXPos() + static_cast<Qe_Value>(iValue), vBound);
    EXPECT_LE(m_pkBar->GetRange().GetMaxValue(), 2 * 16777216);
    // Scrolling the whole range keeps the content within the bound.
    m_pkBar->SetValue(CGUIValue(0));
    EXPECT_LE(m_pkContent->GetRelXPos(), vBound);
    m_pkBar->SetValue(CGUIValue(m_pkBar->GetRange().GetMaxValue()));
    EXPECT_GE(m_pkContent->GetRelXPos(), -vBound);
}

TEST_F(GUIScrollBarTest, AVerticalBarMovesUpAndSizesItsKnob)
{
    CGUIScrollBar* pkBar =
        new CGUIScrollBar(m_pkView, m_pkContent, 1, CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_VERTICAL);
    EXPECT_FLOAT_EQ(pkBar->GetHeight(), 300.0f);
    pkBar->SetHeight(200); // slider of 160 between two 20-pixel arrows
    pkBar->RecalculateScrollingRange(560);
    EXPECT_EQ(pkBar->GetRange().GetMaxValue(), 240);
    EXPECT_FLOAT_EQ(pkBar->GetSlider()->GetHeight(), 160.0f);
    EXPECT_FLOAT_EQ(pkBar->GetSlider()->GetKnobSizeVertical(), 64.0f);
    pkBar->SetValue(CGUIValue(50));
    EXPECT_FLOAT_EQ(m_pkContent->GetRelYPos(), -50.0f);
    // One hidden arrow: the slider spans the bar.
    pkBar->GetUpLeftButton()->SetInvisible(true);
    pkBar->AdaptSliderSize();
    EXPECT_FLOAT_EQ(pkBar->GetSlider()->GetRelYPos(), 0.0f);
    EXPECT_FLOAT_EQ(pkBar->GetSlider()->GetHeight(), 200.0f);
}

// An arrow whose length has no short decimal form (as a file can give) must not push the far arrow off
// the bar's end by a rounding step each time the slider is placed: the far arrow ends at the bar's
// end, and placing again changes nothing (a dialog written, read and written again stays the same).
TEST_F(GUIScrollBarTest, PlacingTheSliderKeepsTheFarArrowAtTheEndOfTheBar)
{
    for (const CGUICommonEnums::Orientation_t eOrientation :
         {CGUICommonEnums::OR_HORIZONTAL, CGUICommonEnums::OR_VERTICAL})
    {
        SCOPED_TRACE(eOrientation);
        const Qe_Bool bHorizontal = eOrientation == CGUICommonEnums::OR_HORIZONTAL;
        CGUIScrollBar* pkBar = new CGUIScrollBar(m_pkView, m_pkContent, 1, CGUIRange::BASE_AT_MINIMUM, eOrientation);
        CGUIButton* pkNear = pkBar->GetUpLeftButton();
        CGUIButton* pkFar = pkBar->GetDownRightButton();
        const auto Start = [bHorizontal](const CGUIObject* pkObject)
        { return bHorizontal ? pkObject->GetRelXPos() : pkObject->GetRelYPos(); };
        const auto Length = [bHorizontal](const CGUIObject* pkObject)
        { return bHorizontal ? pkObject->GetWidth() : pkObject->GetHeight(); };
        if (bHorizontal)
        {
            pkBar->SetWidth(80.0f);
            pkNear->SetWidth(0.011806f);
            pkFar->SetWidth(20.0f);
        }
        else
        {
            pkBar->SetHeight(80.0f);
            pkNear->SetHeight(0.011806f);
            pkFar->SetHeight(20.0f);
        }
        pkBar->AdaptSliderSize();
        EXPECT_EQ(Start(pkFar), 60.0f);
        EXPECT_EQ(Start(pkFar) + Length(pkFar), 80.0f);
        EXPECT_EQ(Start(pkBar->GetSlider()), 0.011806f);
        const Qe_Value vSlider = Length(pkBar->GetSlider());
        pkBar->AdaptSliderSize();
        EXPECT_EQ(Start(pkFar), 60.0f);
        EXPECT_EQ(Length(pkBar->GetSlider()), vSlider);
    }
}

TEST_F(GUIScrollBarTest, ADeletedScrolledObjectIsNeverTouched)
{
    m_pkBar->RecalculateScrollingRange(200);
    delete m_pkContent;
    m_pkContent = nullptr;
    EXPECT_EQ(m_pkBar->GetScrolledObject(), nullptr);
    m_pkBar->SetValue(CGUIValue(40)); // moves nothing (the sanitizer watches)
    m_pkBar->RecalculateScrollingRange(100);
    EXPECT_EQ(m_pkBar->GetRange().GetValue(), 40);
}

TEST_F(GUIScrollBarTest, HeldArrowsRepeatOnTheTimerAndATapStepsOnce)
{
    CTestClock kClock(5000);
    m_pkBar->RecalculateScrollingRange(200);
    m_pkBar->SetScrollSpeed(3);
    Root().InvalidateArea();
    Redraw();
    // A tap on the right arrow (390, 10) shorter than the interval: one step from the click.
    Mouse(ET_LBUTTONDOWN, 390, 10);
    Mouse(ET_LBUTTONUP, 390, 10);
    EXPECT_EQ(m_pkBar->GetRange().GetValue(), 3);
    EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkBar));

    // Held for three intervals, then released inside: three steps and one more.
    Mouse(ET_LBUTTONDOWN, 390, 10);
    for (int i = 0; i < 3; ++i)
    {
        kClock.AdvanceMs(40);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }
    EXPECT_EQ(m_pkBar->GetRange().GetValue(), 12);
    Mouse(ET_LBUTTONUP, 390, 10);
    EXPECT_EQ(m_pkBar->GetRange().GetValue(), 15);
    EXPECT_FLOAT_EQ(m_pkContent->GetRelXPos(), -15.0f);
    EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkBar));

    // The left arrow goes back down.
    Mouse(ET_LBUTTONDOWN, 10, 10);
    Mouse(ET_LBUTTONUP, 10, 10);
    EXPECT_EQ(m_pkBar->GetRange().GetValue(), 12);
    EXPECT_FALSE(m_pkBar->DoDragEnd(0, 0));
}

TEST_F(GUIScrollBarTest, StreamsVersionFourAndReadsTheOlderOnes)
{
    m_pkBar->SetScrollInterval(70);
    CScriptedStreamWriter kWriter;
    m_pkBar->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_SCROLLBAR));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 4));
    EXPECT_EQ(kScript[kScript.size() - 3], S::Int("ScrolledObject", 11));

    CGUIStandardFactory kFactory;
    CGUIScrollBar* pkCopy = static_cast<CGUIScrollBar*>(kFactory.CreateControl(GUI_SCROLLBAR));
    m_pkView->AddObject(pkCopy);
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_TRUE(kLog.Lines().empty());
    }
    ASSERT_NE(pkCopy->GetSlider(), nullptr);
    ASSERT_NE(pkCopy->GetDownRightButton(), nullptr);
    EXPECT_EQ(pkCopy->GetScrollInterval(), 70u);
    EXPECT_EQ(pkCopy->GetScrolledObject(), nullptr);
    // The first notification finds the scrolled object by its ID.
    pkCopy->GetSlider()->SetRange(0, 100);
    pkCopy->SetValue(CGUIValue(25));
    EXPECT_EQ(pkCopy->GetScrolledObject(), m_pkContent);
    EXPECT_FLOAT_EQ(m_pkContent->GetRelXPos(), -25.0f);
    CScriptedStreamWriter kRewriter;
    pkCopy->WriteToStream(true);
    EXPECT_EQ(kRewriter.GetScript().size(), kScript.size());

    // Version 1: "AnimationScrollSpeed" is the interval, "OldValue" is skipped; without children both
    // warnings.
    CGUIScrollBar* pkOld = static_cast<CGUIScrollBar*>(kFactory.CreateControl(GUI_SCROLLBAR));
    CScriptedStreamWriter kComposite;
    pkOld->CGUICompositeObject::WriteToStream(false);
    Script_t kV1 = {S::Int("ClassVersion", 1), S::Int("AnimationScrollSpeed", 55), S::UInt("OldValue", 9)};
    kV1.insert(kV1.end(), kComposite.GetScript().begin(), kComposite.GetScript().end());
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(kV1);
        pkOld->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kLog.Lines(),
                  (std::vector<std::string>{"WARNING: CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Buttons. \n",
                                            "WARNING: CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Slider. \n"}));
    }
    EXPECT_EQ(pkOld->GetScrollInterval(), 55u);
    EXPECT_EQ(pkOld->GetScrollSpeed(), 0u);
    EXPECT_THROW(pkOld->GetRange(), CGUIException);
    delete pkOld;
}
