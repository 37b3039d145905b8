#include "tests/core/ScriptedStream.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"
#include "tests/core/TreeFixture.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "controls/values/GUIScrollBar.h"
#include "controls/containers/GUIScrollView.h"
#include "streaming/GUIStandardFactory.h"
#include "base/GUIException.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef ScriptItem S;

class GUIScrollViewTest : public CTreeFixture
{
protected:
    // A 200 x 100 view at (10, 10) of the root.
    void SetUp() override
    {
        CTreeFixture::SetUp();
        m_pkView = new CGUIScrollView(&Root(), 10, 10, 200, 100, static_cast<ObjectHandle_t>(20));
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    static Qe_Int Value(const CGUIScrollBar* pkBar) { return pkBar->GetRange().GetValue(); }
    CGUIScrollBar& Hor() { return *m_pkView->GetHorizontalScrollbar(); }
    CGUIScrollBar& Ver() { return *m_pkView->GetVerticalScrollbar(); }
    CGUICompositeObject& Clipper() { return *m_pkView->GetClipper(); }
    CGUICompositeObject& Container() { return *m_pkView->GetContainer(); }
    // Rows of 90 x 30 probes, one below the other, inside the container.
    std::vector<CProbeObject*> AddRows(int iCount, Qe_Value vWidth = 90)
    {
        std::vector<CProbeObject*> apkRows;
        for (int i = 0; i < iCount; ++i)
        {
            CProbeObject* pkRow = new CProbeObject(nullptr, 0, 30.0f * i, vWidth, 30);
            m_pkView->AddObject(pkRow);
            apkRows.push_back(pkRow);
        }
        return apkRows;
    }
    void Tick()
    {
        m_kClock.AdvanceMs(25);
        Timer().Process();
    }

    CTestClock m_kClock{1000};
    CGUIScrollView* m_pkView = nullptr;
};
} // namespace

TEST_F(GUIScrollViewTest, ACodeBuiltViewHasClipperBarsAndContainer)
{
    ASSERT_EQ(m_pkView->GetNumberOfChildren(), 3u);
    EXPECT_EQ(m_pkView->GetChild(0), m_pkView->GetClipper());
    EXPECT_EQ(m_pkView->GetChild(1), m_pkView->GetHorizontalScrollbar());
    EXPECT_EQ(m_pkView->GetChild(2), m_pkView->GetVerticalScrollbar());
    ASSERT_NE(m_pkView->GetContainer(), nullptr);
    EXPECT_EQ(Clipper().GetChild(0), m_pkView->GetContainer());
    EXPECT_TRUE(Clipper().IsClickThrough());
    EXPECT_TRUE(Container().IsClickThrough());
    EXPECT_EQ(Hor().GetScrolledObject(), &Container());
    EXPECT_EQ(Ver().GetScrolledObject(), &Container());
    EXPECT_FLOAT_EQ(Hor().GetHeight(), 20.0f);
    EXPECT_FLOAT_EQ(Ver().GetWidth(), 20.0f);
    EXPECT_FALSE(Hor().IsFocussable());
    EXPECT_FALSE(Ver().IsFocussable());
    EXPECT_TRUE(m_pkView->IsVerticalScrollBarAtRight());
    EXPECT_TRUE(m_pkView->IsHorizontalScrollBarAtBottom());
    EXPECT_EQ(m_pkView->GetVerticalScrollbarPolicy(), CGUIScrollView::AUTOMATIC);
    EXPECT_EQ(m_pkView->GetHorizontalScrollbarPolicy(), CGUIScrollView::AUTOMATIC);
    EXPECT_EQ(Clipper().GetXMLTag(), Qe_String("GUIClippingContainer"));
    // Nothing to scroll: both bars hidden, the clipper covers the view.
    EXPECT_TRUE(Hor().IsInvisible());
    EXPECT_TRUE(Ver().IsInvisible());
    EXPECT_TRUE(SameRect(Clipper().GetRelRect(), CGUIRect(0, 0, 200, 100))) << RectText(Clipper().GetRelRect());

    // Added objects go into the container.
    CProbeObject* pkRow = AddRows(1)[0];
    EXPECT_EQ(pkRow->GetParent(), &Container());
    EXPECT_EQ(m_pkView->GetNumberOfChildren(), 3u);
}

TEST_F(GUIScrollViewTest, AFactoryMadeViewHasNoSubObjectsUntilStreamed)
{
    CGUIStandardFactory kFactory;
    CGUIScrollView* pkView = static_cast<CGUIScrollView*>(kFactory.CreateControl(GUI_SCROLLVIEW));
    ASSERT_NE(pkView, nullptr);
    EXPECT_EQ(pkView->GetNumberOfChildren(), 0u);
    EXPECT_EQ(pkView->GetContainer(), nullptr);
    EXPECT_EQ(pkView->GetVerticalScrollbarPolicy(), CGUIScrollView::ALWAYS_VISIBLE);
    CGUIObject* pkChild = new CGUIObject(nullptr, 0, 0, 10, 10);
    pkView->AddObject(pkChild);
    EXPECT_EQ(pkChild->GetParent(), pkView);
    pkView->ScrollToObject(pkChild);
    EXPECT_TRUE(pkView->DoScrollDown(0, 0));
    delete pkView;
}

TEST_F(GUIScrollViewTest, BarsShowAndHideByPolicyInOnePass)
{
    // Taller than the clipper: the vertical bar appears and the clipper loses its width.
    CProbeObject* pkTall = new CProbeObject(nullptr, 0, 0, 100, 150);
    m_pkView->AddObject(pkTall);
    EXPECT_FALSE(Ver().IsInvisible());
    EXPECT_TRUE(Hor().IsInvisible());
    EXPECT_FLOAT_EQ(Clipper().GetWidth(), 180.0f);
    EXPECT_FLOAT_EQ(Clipper().GetHeight(), 100.0f);
    EXPECT_FLOAT_EQ(Ver().GetRelXPos(), 180.0f);
    EXPECT_FLOAT_EQ(Ver().GetHeight(), 100.0f);
    EXPECT_EQ(Ver().GetRange().GetMaxValue(), 50);

    // 190 wide fits 200 but not the 180 left by the vertical bar: the horizontal bar appears in the
    // same pass and the vertical bar ends where it begins.
    pkTall->SetWidth(190);
    m_pkView->AdjustScrollBars();
    EXPECT_FALSE(Hor().IsInvisible());
    EXPECT_TRUE(SameRect(Clipper().GetRelRect(), CGUIRect(0, 0, 180, 80))) << RectText(Clipper().GetRelRect());
    EXPECT_FLOAT_EQ(Ver().GetHeight(), 80.0f);
    EXPECT_FLOAT_EQ(Hor().GetRelYPos(), 80.0f);
    EXPECT_FLOAT_EQ(Hor().GetWidth(), 180.0f);
    EXPECT_EQ(Ver().GetRange().GetMaxValue(), 70);
    EXPECT_EQ(Hor().GetRange().GetMaxValue(), 10);

    // Content gone: the container shrinks back to the clipper, which takes the whole view again.
    m_pkView->RemoveObject(pkTall);
    delete pkTall;
    EXPECT_TRUE(Ver().IsInvisible());
    EXPECT_TRUE(Hor().IsInvisible());
    EXPECT_TRUE(SameRect(Clipper().GetRelRect(), CGUIRect(0, 0, 200, 100))) << RectText(Clipper().GetRelRect());
    EXPECT_FLOAT_EQ(Container().GetWidth(), 200.0f);
    EXPECT_FLOAT_EQ(Container().GetHeight(), 100.0f);

    // A container pushed down past the clipper's bottom does not fit, though its height does.
    Container().SetRelYPos(10);
    m_pkView->AdjustScrollBars();
    EXPECT_FALSE(Ver().IsInvisible());
    Container().SetRelYPos(-10);
    m_pkView->AdjustScrollBars();
    EXPECT_TRUE(Ver().IsInvisible());

    // Fixed policies, and bars on the other sides.
    m_pkView->SetHorizontalScrollbarPolicy(CGUIScrollView::ALWAYS_VISIBLE);
    m_pkView->SetVerticalScrollbarPolicy(CGUIScrollView::ALWAYS_VISIBLE);
    EXPECT_TRUE(Hor().IsInvisible()); // only stored
    m_pkView->SetVerticalScrollBarAtRight(false);
    m_pkView->SetHorizontalScrollBarAtBottom(false);
    EXPECT_FLOAT_EQ(Ver().GetRelXPos(), 0.0f);
    EXPECT_FLOAT_EQ(Hor().GetRelYPos(), 0.0f);
    EXPECT_TRUE(SameRect(Clipper().GetRelRect(), CGUIRect(20, 20, 200, 100))) << RectText(Clipper().GetRelRect());
    EXPECT_FLOAT_EQ(Ver().GetRelYPos(), 20.0f);
    EXPECT_FLOAT_EQ(Ver().GetHeight(), 80.0f);
    m_pkView->SetVerticalScrollbarPolicy(CGUIScrollView::NEVER_VISIBLE);
    m_pkView->AdjustScrollBars();
    EXPECT_TRUE(Ver().IsInvisible());

    // A larger view gives the clipper the room; the container never gets smaller than the clipper.
    m_pkView->SetWidth(300);
    EXPECT_FLOAT_EQ(Clipper().GetWidth(), 300.0f);
    EXPECT_GE(Container().GetWidth(), 300.0f);
}

// The clipper is put at the view's corner (or beside a bar at the left or top) and sized from there,
// wherever it stood before: a clipper read half a pixel off kept half a pixel more height than its
// export reads back with (found by the dialog-export fuzzer).
TEST_F(GUIScrollViewTest, TheClipperIsSizedFromWhereItIsPutNotFromWhereItStood)
{
    CProbeObject* pkWide = new CProbeObject(nullptr, 0, 0, 300, 150);
    m_pkView->AddObject(pkWide);
    m_pkView->AdjustScrollBars();
    ASSERT_FALSE(Hor().IsInvisible());
    ASSERT_FALSE(Ver().IsInvisible());
    const CGUIRect kSettled = Clipper().GetRelRect();
    EXPECT_TRUE(SameRect(kSettled, CGUIRect(0, 0, 180, 80))) << RectText(kSettled);
    for (const CGUIRect& kOff : {CGUIRect(-0.5f, -0.5f, 180, 80), CGUIRect(7, 3, 180, 80), CGUIRect(0, 0, 10, 10)})
    {
        Clipper().SetRelRect(kOff);
        m_pkView->AdjustScrollBars();
        EXPECT_TRUE(SameRect(Clipper().GetRelRect(), kSettled)) << RectText(Clipper().GetRelRect());
    }
}

// A view read while scrolled keeps its content where the bar's value puts it, and its range: the bars
// take the value read as the one the content was read at (found by the dialog-export fuzzer, where the
// content moved by the value once more on every read).
TEST_F(GUIScrollViewTest, AViewReadWhileScrolledKeepsItsContentAndRange)
{
    AddRows(5, 300);
    m_pkView->AdjustScrollBars();
    Hor().SetValue(CGUIValue(40));
    Ver().SetValue(CGUIValue(25));
    ASSERT_FLOAT_EQ(Container().GetRelXPos(), -40.0f);
    ASSERT_FLOAT_EQ(Container().GetRelYPos(), -25.0f);
    const Qe_Int iHorMax = Hor().GetRange().GetMaxValue();
    const Qe_Int iVerMax = Ver().GetRange().GetMaxValue();
    CScriptedStreamWriter kWriter;
    m_pkView->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();

    CGUIStandardFactory kFactory;
    CGUIScrollView* pkCopy = static_cast<CGUIScrollView*>(kFactory.CreateControl(GUI_SCROLLVIEW));
    Root().AddObject(pkCopy);
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
    }
    EXPECT_FLOAT_EQ(pkCopy->GetContainer()->GetRelXPos(), -40.0f);
    EXPECT_FLOAT_EQ(pkCopy->GetContainer()->GetRelYPos(), -25.0f);
    EXPECT_EQ(Value(pkCopy->GetHorizontalScrollbar()), 40);
    EXPECT_EQ(Value(pkCopy->GetVerticalScrollbar()), 25);
    EXPECT_EQ(pkCopy->GetHorizontalScrollbar()->GetRange().GetMaxValue(), iHorMax);
    EXPECT_EQ(pkCopy->GetVerticalScrollbar()->GetRange().GetMaxValue(), iVerMax);
    CScriptedStreamWriter kRewriter;
    pkCopy->WriteToStream(true);
    EXPECT_EQ(kRewriter.GetScript(), kScript);
}

// A bar's range, recalculated after the bars were shown or hidden, can move the container: here the
// value read lies beyond the geometry bound and is brought within it and onto the step grid, which
// scrolls content that fitted off to the right. The bar is then shown for where the content stands, as
// reading the view back decides (found by the dialog-export fuzzer: the bar stayed hidden, and the
// export of the export showed it).
TEST_F(GUIScrollViewTest, ABarIsShownOrHiddenForWhereTheRangeLeavesTheContent)
{
    AddRows(1);
    m_pkView->AdjustScrollBars();
    ASSERT_TRUE(Hor().IsInvisible());
    CScriptedStreamWriter kWriter;
    m_pkView->WriteToStream(true);
    Script_t kScript = kWriter.GetScript();
    // The horizontal bar's range is the first one in the stream.
    const auto First = [&kScript](const std::string& kTag)
    {
        for (ScriptItem& rkItem : kScript)
        {
            if (rkItem.kTag == kTag)
            {
                return &rkItem;
            }
        }
        return static_cast<ScriptItem*>(nullptr);
    };
    ASSERT_NE(First("Value"), nullptr);
    First("ExtremeLevelsAreAlwaysValid")->iValue = 0;
    First("MaxValue")->iValue = 20000000;
    First("StepSize")->iValue = 10000000;
    First("Value")->iValue = 20000000;

    CGUIStandardFactory kFactory;
    const auto Read = [&kFactory, this](const Script_t& kFrom)
    {
        CGUIScrollView* pkCopy = static_cast<CGUIScrollView*>(kFactory.CreateControl(GUI_SCROLLVIEW));
        Root().AddObject(pkCopy);
        CScriptedStreamReader kReader(Script_t(kFrom.begin() + 2, kFrom.end() - 1));
        pkCopy->ReadFromStream();
        return pkCopy;
    };
    CGUIScrollView* pkCopy = Read(kScript);
    ASSERT_GT(pkCopy->GetContainer()->GetRelXPos(), 0.0f);
    EXPECT_FALSE(pkCopy->GetHorizontalScrollbar()->IsInvisible());
    EXPECT_FLOAT_EQ(pkCopy->GetClipper()->GetHeight(), 80.0f);
    CScriptedStreamWriter kFirst;
    pkCopy->WriteToStream(true);
    const Script_t kFirstScript = kFirst.GetScript();
    CGUIScrollView* pkAgain = Read(kFirstScript);
    CScriptedStreamWriter kSecond;
    pkAgain->WriteToStream(true);
    EXPECT_EQ(kSecond.GetScript(), kFirstScript);
}

// A bar that starts beyond the end the other bar leaves it gets no length, never a negative one (a
// negative length put the bar's anchored edge beyond the geometry a file holds, where each reading
// moved it by a rounding step).
TEST_F(GUIScrollViewTest, ABarStartingBeyondTheOtherBarGetsNoLength)
{
    AddRows(5, 300);
    m_pkView->AdjustScrollBars();
    ASSERT_FALSE(Hor().IsInvisible());
    ASSERT_FALSE(Ver().IsInvisible());
    Ver().SetRelYPos(95.0f); // below the top of the horizontal bar at 80
    Hor().SetRelXPos(190.0f); // right of the vertical bar at 180
    m_pkView->AdjustScrollBars();
    EXPECT_EQ(Ver().GetHeight(), 0.0f);
    EXPECT_EQ(Hor().GetWidth(), 0.0f);
}

TEST_F(GUIScrollViewTest, ScrollToObjectJumpsWithInertiaOne)
{
    std::vector<CProbeObject*> apkRows = AddRows(10); // 300 high in a clipper 100 high
    ASSERT_FALSE(Ver().IsInvisible());
    // Row 5 (150..180) lies 80 below the window: the bar jumps by 80.
    m_pkView->ScrollToObject(apkRows[5]);
    EXPECT_EQ(Value(&Ver()), 80);
    EXPECT_FLOAT_EQ(Container().GetRelYPos(), -80.0f);
    EXPECT_FALSE(Timer().IsAnimating(m_pkView));
    // Wholly inside: nothing changes.
    m_pkView->ScrollToObject(apkRows[4]);
    EXPECT_EQ(Value(&Ver()), 80);
    // Above the window: back up to its top edge.
    m_pkView->ScrollToObject(apkRows[1]);
    EXPECT_EQ(Value(&Ver()), 30);
    // With a border of 10 the row at the window's top is no longer inside.
    m_pkView->SetScrollingViewport(0, 10);
    m_pkView->ScrollToObject(apkRows[1]);
    EXPECT_EQ(Value(&Ver()), 20);

    // An object whose left edge is the window's right edge is not inside.
    CProbeObject* pkRight = new CProbeObject(nullptr, 180, 20, 10, 10);
    m_pkView->AddObject(pkRight);
    m_pkView->SetScrollingViewport(0, 0);
    ASSERT_FLOAT_EQ(Clipper().GetWidth(), 180.0f);
    const Qe_Int iHor = Value(&Hor());
    m_pkView->ScrollToObject(pkRight);
    EXPECT_EQ(Value(&Hor()), iHor + 10);

    // Objects outside the view and null change nothing.
    CProbeObject* pkOutside = new CProbeObject(&Root(), 500, 500, 10, 10);
    m_pkView->ScrollToObject(pkOutside);
    m_pkView->ScrollToObject(nullptr);
    EXPECT_EQ(Value(&Hor()), iHor + 10);
}

TEST_F(GUIScrollViewTest, WithInertiaTheViewStepsOnTheTimerUntilTheObjectIsIn)
{
    std::vector<CProbeObject*> apkRows = AddRows(10);
    // Row 6 (180..210) ends 110 below a window of height 100; it has the focus.
    m_pkView->SetScrollingInertia(4);
    apkRows[6]->SetFocussable(true);
    // A bottom edge 100 below the window: the first step is a quarter.
    apkRows[6]->SetRelYPos(170);
    ASSERT_TRUE(apkRows[6]->RequestFocus());
    EXPECT_EQ(Value(&Ver()), 25);
    EXPECT_TRUE(Timer().IsAnimating(m_pkView));
    std::vector<Qe_Int> aiValues;
    for (int i = 0; i < 40 && Timer().IsAnimating(m_pkView); ++i)
    {
        Tick();
        aiValues.push_back(Value(&Ver()));
    }
    EXPECT_FALSE(Timer().IsAnimating(m_pkView));
    // 75 left: 18, then a quarter of the rest each tick, at least one pixel, until within one step.
    ASSERT_GE(aiValues.size(), 3u);
    EXPECT_EQ(aiValues[0], 43);
    EXPECT_EQ(aiValues[1], 57);
    EXPECT_EQ(aiValues.back(), 100);
    for (size_t i = 1; i < aiValues.size(); ++i)
    {
        EXPECT_GE(aiValues[i] - aiValues[i - 1], 0) << i;
    }

    // Ends at the range's end too, and with the view.
    apkRows[9]->SetFocussable(true);
    apkRows[9]->SetRelYPos(1000); // beyond the range the container gives
    apkRows[9]->SetHeight(5);
    ASSERT_TRUE(apkRows[9]->RequestFocus());
    EXPECT_TRUE(Timer().IsAnimating(m_pkView));
    const CGUIAnimatable* pkDead = m_pkView;
    delete m_pkView;
    m_pkView = nullptr;
    EXPECT_FALSE(Timer().IsAnimating(pkDead));
    Tick(); // nothing may touch the destroyed view
}

TEST_F(GUIScrollViewTest, ScrollEventsStepBySpeedAndPositionsAreSavedAndRestored)
{
    AddRows(10, 400);
    Ver().SetScrollSpeed(7);
    Hor().SetScrollSpeed(5);
    EXPECT_TRUE(m_pkView->DoScrollDown(0, 0));
    EXPECT_TRUE(m_pkView->DoScrollDown(0, 0));
    EXPECT_TRUE(m_pkView->DoScrollUp(0, 0));
    EXPECT_EQ(Value(&Ver()), 7);
    EXPECT_TRUE(m_pkView->DoScrollRight(0, 0));
    EXPECT_EQ(Value(&Hor()), 5);
    EXPECT_TRUE(m_pkView->DoScrollLeft(0, 0));
    EXPECT_TRUE(m_pkView->DoScrollLeft(0, 0));
    EXPECT_EQ(Value(&Hor()), 0);

    // Never saved: -1, which the range clamps to its minimum.
    m_pkView->RestoreScrollPosition();
    EXPECT_EQ(Value(&Ver()), 0);
    Ver().SetValue(CGUIValue(33));
    m_pkView->SaveScrollPosition();
    Ver().SetValue(CGUIValue(3));
    m_pkView->RestoreScrollPosition();
    EXPECT_EQ(Value(&Ver()), 33);
}

TEST_F(GUIScrollViewTest, SettersRefuseIllegalValuesWithAWarning)
{
    CTraceRecorder kLog;
    m_pkView->SetScrollingInertia(2.5f);
    m_pkView->SetScrollingInertia(0.5f);
    EXPECT_FLOAT_EQ(m_pkView->GetScrollingInertia(), 2.5f);
    m_pkView->SetScrollingViewport(-1, 4);
    m_pkView->SetScrollingViewport(3, -2);
    EXPECT_FLOAT_EQ(m_pkView->GetViewportXBorder(), 3.0f);
    EXPECT_FLOAT_EQ(m_pkView->GetViewportYBorder(), 4.0f);
    EXPECT_EQ(kLog.Lines(),
              (std::vector<std::string>{
                  "WARNING: CGUIScrollView::SetScrollingInertia  0.500000 is not a legal value. Must be >= 1 \n",
                  "WARNING: CGUIScrollView::SetScrollingViewport  vX=-1.000000 is not a legal value. Must be >= 0 \n",
                  "WARNING: CGUIScrollView::SetScrollingViewport  vY=-2.000000 is not a legal value. Must be >= 0 \n"}));
}

TEST_F(GUIScrollViewTest, StreamsVersionThreeAndReadsVersionTwo)
{
    AddRows(5, 300);
    m_pkView->SetScrollingInertia(2.5f);
    m_pkView->SetScrollingViewport(3, 4);
    m_pkView->SetHorizontalScrollbarPolicy(CGUIScrollView::NEVER_VISIBLE);
    m_pkView->AdjustScrollBars();
    CScriptedStreamWriter kWriter;
    m_pkView->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_SCROLLVIEW));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 3));
    const Script_t kTail(kScript.end() - 8, kScript.end());
    EXPECT_EQ(kTail, (Script_t{S::Comment("GUIScrollView"), S::Int("VerticalScrollbarPolicy", 0),
                               S::Int("HorizontalScrollbarPolicy", 2), S::Float("ScrollingInertia", 2.5f),
                               S::Int("ViewportXBorder", 3), S::Int("ViewportYBorder", 4),
                               S::Comment("/GUIScrollView"), S::Comment("/GUIScrollView")}));

    CGUIStandardFactory kFactory;
    CGUIScrollView* pkCopy = static_cast<CGUIScrollView*>(kFactory.CreateControl(GUI_SCROLLVIEW));
    Root().AddObject(pkCopy);
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_TRUE(kLog.Lines().empty());
    }
    ASSERT_NE(pkCopy->GetContainer(), nullptr);
    ASSERT_NE(pkCopy->GetHorizontalScrollbar(), nullptr);
    ASSERT_NE(pkCopy->GetVerticalScrollbar(), nullptr);
    EXPECT_EQ(pkCopy->GetContainer()->GetNumberOfChildren(), 5u);
    EXPECT_EQ(pkCopy->GetVerticalScrollbar()->GetScrolledObject(), pkCopy->GetContainer());
    EXPECT_EQ(pkCopy->GetHorizontalScrollbarPolicy(), CGUIScrollView::NEVER_VISIBLE);
    EXPECT_FLOAT_EQ(pkCopy->GetScrollingInertia(), 2.5f);
    EXPECT_TRUE(pkCopy->GetContainer()->IsClickThrough());
    EXPECT_EQ(pkCopy->GetVerticalScrollbar()->GetXMLTag(), Qe_String("GUIVerticalScrollBar"));
    CScriptedStreamWriter kRewriter;
    pkCopy->WriteToStream(true);
    // The bars' own parts carry layouter state of their buttons that need not come back identical; the
    // view's own part does.
    EXPECT_EQ(kRewriter.GetScript().size(), kScript.size());
    EXPECT_EQ(Script_t(kRewriter.GetScript().end() - 8, kRewriter.GetScript().end()), kTail);
    // Added objects now go into the streamed container.
    CGUIObject* pkNew = new CGUIObject(nullptr, 0, 0, 10, 10);
    pkCopy->AddObject(pkNew);
    EXPECT_EQ(pkNew->GetParent(), pkCopy->GetContainer());

    // Version 2: the five attributes first, then the composite part; an inertia below 1 becomes 1
    // without a warning.
    CScriptedStreamWriter kComposite;
    m_pkView->CGUICompositeObject::WriteToStream(false);
    Script_t kV2 = {S::Int("ClassVersion", 2),        S::Int("VerticalScrollbarPolicy", 1),
                    S::Int("HorizontalScrollbarPolicy", 0), S::Float("ScrollingInertia", 0.5f),
                    S::Int("ViewportXBorder", 6),     S::Int("ViewportYBorder", 7)};
    kV2.insert(kV2.end(), kComposite.GetScript().begin(), kComposite.GetScript().end());
    CGUIScrollView* pkOld = static_cast<CGUIScrollView*>(kFactory.CreateControl(GUI_SCROLLVIEW));
    Root().AddObject(pkOld);
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(kV2);
        pkOld->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_TRUE(kLog.Lines().empty());
    }
    EXPECT_EQ(pkOld->GetVerticalScrollbarPolicy(), CGUIScrollView::ALWAYS_VISIBLE);
    EXPECT_FLOAT_EQ(pkOld->GetScrollingInertia(), 1.0f);
    EXPECT_FLOAT_EQ(pkOld->GetViewportYBorder(), 7.0f);
    EXPECT_NE(pkOld->GetContainer(), nullptr);
    EXPECT_FALSE(pkOld->GetVerticalScrollbar()->IsInvisible());

    // Versions outside 2 to 3 are refused.
    for (Qe_Int iVersion : {1, 4})
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", iVersion)});
        EXPECT_THROW(pkOld->ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}

TEST_F(GUIScrollViewTest, MissingSubObjectsAreLoggedAndSkipped)
{
    // A stream whose only child is a plain object: no clipper, no container, no bars.
    CGUIStandardFactory kFactory;
    CGUIScrollView* pkSource = static_cast<CGUIScrollView*>(kFactory.CreateControl(GUI_SCROLLVIEW));
    pkSource->AddObject(new CGUIObject(nullptr, 0, 0, 10, 10));
    CScriptedStreamWriter kWriter;
    pkSource->WriteToStream(false);
    delete pkSource;

    CGUIScrollView* pkView = static_cast<CGUIScrollView*>(kFactory.CreateControl(GUI_SCROLLVIEW));
    Root().AddObject(pkView);
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(kWriter.GetScript());
        pkView->ReadFromStream();
        const std::vector<std::string> kLines = kLog.Lines();
        ASSERT_EQ(kLines.size(), 4u);
        const char* const apcExpected[] = {
            "ERROR: CGUIScrollView::ReadFromStream(): Could not find Clipper. \n",
            "ERROR: CGUIScrollView::ReadFromStream(): Could not find Container. \n",
            "ERROR: CGUIScrollView::ReadFromStream(): Could not find horizontal ScrollBar. \n",
            "ERROR: CGUIScrollView::ReadFromStream(): Could not find vertical ScrollBar. \n"};
        for (size_t i = 0; i < 4; ++i)
        {
            const std::string& rkLine = kLines[i];
            EXPECT_EQ(rkLine.rfind("GUIScrollView(", 0), 0u) << rkLine;
            EXPECT_EQ(rkLine.substr(rkLine.find("ERROR: ")), apcExpected[i]);
        }
    }
    EXPECT_EQ(pkView->GetClipper(), nullptr);
    CGUIObject* pkChild = pkView->GetChild(0);
    pkView->ScrollToObject(pkChild);
    EXPECT_TRUE(pkView->DoScrollUp(0, 0));
    pkView->SaveScrollPosition();
    pkView->RestoreScrollPosition();
    pkView->AdjustScrollBars();
    CGUIObject* pkAdded = new CGUIObject(nullptr, 0, 0, 5, 5);
    pkView->AddObject(pkAdded);
    EXPECT_EQ(pkAdded->GetParent(), pkView);
    pkView->RemoveObject(pkAdded);
    EXPECT_EQ(pkAdded->GetParent(), nullptr);
    delete pkAdded;
}

TEST_F(GUIScrollViewTest, AnExtraOwnChildOfAStreamedViewLeavesTheViewWhenDeleted)
{
    // Clipper, two bars and a fourth own child, as a stream may carry them.
    CGUIObject* pkExtra = new CGUIObject(nullptr, 0, 0, 10, 10);
    m_pkView->CGUICompositeObject::AddObject(pkExtra);
    CScriptedStreamWriter kWriter;
    m_pkView->WriteToStream(false);
    CGUIStandardFactory kFactory;
    CGUIScrollView* pkView = static_cast<CGUIScrollView*>(kFactory.CreateControl(GUI_SCROLLVIEW));
    Root().AddObject(pkView);
    {
        CScriptedStreamReader kReader(kWriter.GetScript());
        pkView->ReadFromStream();
    }
    ASSERT_EQ(pkView->GetNumberOfChildren(), 4u);
    delete pkView->GetChild(3);
    EXPECT_EQ(pkView->GetNumberOfChildren(), 3u);
    Root().InvalidateArea();
    Redraw(); // walks the view's children (the sanitizer watches)
}
