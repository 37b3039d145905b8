/*
 * Tests CGUITouchScrollView using a fixture that fills a view with ten rows, feeds it scripted
 * mouse events against a manually advanced clock, and steps the shared component timer in 25 ms
 * ticks. Drags move the view only along the direction given to SetDestination. A quick release
 * with kinetic scrolling on starts a timer animation, and RunOut collects its bar values tick by
 * tick. A slow release or a tap with a target line starts a snap of the nearest row, which gets
 * the focus once the snap ends. The last test streams the view, reads it back in several class
 * versions, and deletes a view while it is animating.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/buttons/GUIButton.h"
#include "base/GUIException.h"
#include "controls/values/GUIScrollBar.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUITimer.h"
#include "controls/containers/GUITouchScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controltest;

namespace
{
typedef ScriptItem S;

class CTouchScrollViewTest : public CControlFixture
{
protected:
    // A 200 x 100 view at (10, 10) with ten rows of 180 x 30; range 0 .. 200 of the vertical bar.
    void SetUp() override
    {
        // The rows stack at y = 0, 30, ... 270 inside the view's container, giving 300 pixels of
        // content against the 100 that are visible.
        m_pkView = new CGUITouchScrollView(&Dialog(), 10, 10, 200, 100);
        for (int i = 0; i < 10; ++i)
        {
            m_apkRows.push_back(new CGUIObject(nullptr, 0, 30.0f * i, 180, 30));
            m_pkView->AddObject(m_apkRows.back());
        }
        // A threshold of 1 lets the few-pixel steps of Swipe count as drags from the first move.
        Events().SetDragThreshold(1);
        Settle();
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    // The vertical bar value is the scroll offset in pixels: a value of 40 puts the container at y
    // -40 (see the first test).
    Qe_Int Ver() const { return m_pkView->GetVerticalScrollbar()->GetRange().GetValue(); }
    Qe_Int Hor() const { return m_pkView->GetHorizontalScrollbar()->GetRange().GetValue(); }
    Qe_Bool Animating() const { return Timer().IsAnimating(m_pkView); }
    // The fake clock moves first so that the timer finds its callback due, then the dialog settles
    // so the bars reflect the new offset.
    void Tick()
    {
        m_kClock.AdvanceMs(25);
        Timer().Process();
        Settle();
    }
    // The finger goes down at (x, y) and moves by (dx, dy) in each of the steps, 20 ms apart.
    void Swipe(Qe_Int iX, Qe_Int iY, Qe_Int iDx, Qe_Int iDy, int iSteps)
    {
        // The release is left to the caller, because the delay between the last move and the
        // release decides whether a fling starts.
        Mouse(ET_LBUTTONDOWN, iX, iY);
        for (int i = 1; i <= iSteps; ++i)
        {
            m_kClock.AdvanceMs(20);
            Mouse(ET_MOUSEMOVE, iX + i * iDx, iY + i * iDy);
        }
    }
    // Ticks until the animation ends (bounded); the bar values after each tick.
    std::vector<Qe_Int> RunOut(int iMax = 200)
    {
        std::vector<Qe_Int> aiValues;
        // The bound turns a never-ending animation into a failed expectation instead of a hang;
        // each value is taken after a tick, so the release value itself is not in the list.
        for (int i = 0; i < iMax && Animating(); ++i)
        {
            Tick();
            aiValues.push_back(Ver());
        }
        return aiValues;
    }

    CGUITouchScrollView* m_pkView = nullptr;
    std::vector<CGUIObject*> m_apkRows;
};
} // namespace

TEST_F(CTouchScrollViewTest, WithoutDirectionTheViewIsNotDraggedButItsBarsWork)
{
    EXPECT_EQ(m_pkView->GetDestinationDirection(), CGUICommonEnums::AA_NONE);
    EXPECT_FLOAT_EQ(m_pkView->GetScrollingInertia(), 3.0f);
    EXPECT_FALSE(m_pkView->HasTargetPosition());
    // With AA_NONE a 30-pixel drag neither moves the bar nor starts an animation.
    Swipe(100, 80, 0, -10, 3);
    Mouse(ET_LBUTTONUP, 100, 50);
    EXPECT_EQ(Ver(), 0);
    EXPECT_FALSE(Animating());
    m_pkView->GetVerticalScrollbar()->SetValue(CGUIValue(40));
    EXPECT_FLOAT_EQ(m_pkView->GetContainer()->GetRelYPos(), -40.0f);
}

TEST_F(CTouchScrollViewTest, ADragMovesOnlyAlongTheTargetDirection)
{
    for (CGUIObject* pkRow : m_apkRows)
    {
        // Rows wider than the 200-pixel view give the content a horizontal range, so a sideways
        // move could scroll if the direction allowed it.
        pkRow->SetWidth(300); // a horizontal range too
    }
    m_pkView->AdjustScrollBars();
    Settle();
    ASSERT_GT(m_pkView->GetHorizontalScrollbar()->GetRange().GetMaxValue(), 30);
    m_pkView->SetDestination(CGUICommonEnums::AA_VERTICAL, -1);
    // One step of (30, -12): only the vertical part is followed, so the vertical bar reads 12 and
    // the horizontal one stays at 0.
    Swipe(100, 60, 30, -12, 1);
    EXPECT_EQ(Ver(), 12);
    EXPECT_EQ(Hor(), 0);
    Mouse(ET_LBUTTONUP, 130, 48);
    EXPECT_FALSE(Animating()); // kinetic scrolling is off
}

TEST_F(CTouchScrollViewTest, AQuickReleaseFlingsEasesToZeroAndASlowOneDoesNot)
{
    m_pkView->SetDestination(CGUICommonEnums::AA_VERTICAL, -1);
    m_pkView->SetKineticScrolling(true, false);
    Swipe(100, 100, 0, -10, 4); // 40 pixels up; speed about 9 per tick
    EXPECT_EQ(Ver(), 40);
    // The release comes right after the last move, so the drag speed carries into a fling.
    Mouse(ET_LBUTTONUP, 100, 60);
    ASSERT_TRUE(Animating());
    const std::vector<Qe_Int> aiValues = RunOut();
    EXPECT_FALSE(Animating());
    ASSERT_GE(aiValues.size(), 10u);
    // The first tick already goes past the 40 reached by the drag.
    EXPECT_GE(aiValues[0], 48);
    // Steps shrink towards zero: the last steps are smaller than the first.
    EXPECT_GE(aiValues[1] - aiValues[0], aiValues.back() - aiValues[aiValues.size() - 2]);
    // The fling is clamped to the bar's range, whose maximum is 200.
    EXPECT_LE(aiValues.back(), 200);

    // Released 250 ms after the last move: no fling.
    m_pkView->GetVerticalScrollbar()->SetValue(CGUIValue(0));
    Swipe(100, 100, 0, -10, 4);
    m_kClock.AdvanceMs(250);
    Mouse(ET_LBUTTONUP, 100, 60);
    EXPECT_FALSE(Animating());
    EXPECT_EQ(Ver(), 40);

    // Kinetic scrolling off on the axis: never a fling.
    m_pkView->SetKineticScrolling(false, true);
    Swipe(100, 100, 0, -10, 4);
    Mouse(ET_LBUTTONUP, 100, 60);
    EXPECT_FALSE(Animating());
}

TEST_F(CTouchScrollViewTest, AtTheEndsTheFlingStopsOrBouncesBack)
{
    m_pkView->SetDestination(CGUICommonEnums::AA_VERTICAL, -1);
    m_pkView->SetKineticScrolling(true, false);
    // Factor 0: the fling stops at the end and stays there.
    m_pkView->GetVerticalScrollbar()->SetValue(CGUIValue(150));
    Swipe(100, 100, 0, -10, 4);
    Mouse(ET_LBUTTONUP, 100, 60);
    std::vector<Qe_Int> aiValues = RunOut();
    ASSERT_FALSE(aiValues.empty());
    EXPECT_LE(aiValues.back(), 200);
    EXPECT_GE(aiValues.back(), 190);
    // With factor 0 the values never go back down on the way to the end.
    for (size_t i = 1; i < aiValues.size(); ++i)
    {
        EXPECT_GE(aiValues[i], aiValues[i - 1]) << i;
    }

    // Factor 0.5: it comes back, and keeps easing.
    m_pkView->SetBounceBackFactor(0.5f);
    m_pkView->GetVerticalScrollbar()->SetValue(CGUIValue(150));
    Swipe(100, 100, 0, -10, 4);
    Mouse(ET_LBUTTONUP, 100, 60);
    aiValues = RunOut();
    ASSERT_GE(aiValues.size(), 5u);
    // The peak is how far the fling got before bouncing; ending more than 20 below it shows it
    // came back.
    Qe_Int iPeak = 0;
    for (Qe_Int iValue : aiValues)
    {
        iPeak = iValue > iPeak ? iValue : iPeak;
    }
    EXPECT_LT(aiValues.back(), iPeak - 20);
}

TEST_F(CTouchScrollViewTest, ASnapMovesAThirdOfTheDistancePerTickAndFocussesTheChild)
{
    // Target line 65 below the view's top (absolute 75); row 2's centre (85) lies 10 below it.
    m_pkView->SetDestination(CGUICommonEnums::AA_VERTICAL, 65);
    ASSERT_TRUE(m_pkView->HasTargetPosition());
    EXPECT_FLOAT_EQ(m_pkView->GetAbsDestinationPosY(), 75.0f);
    EXPECT_FLOAT_EQ(m_pkView->GetAbsDestinationPosX(), -1.0f);
    // Row 2 spans content 60 .. 90, so its centre is at 10 + 75 = 85 on screen, and the snap needs
    // a bar value of 85 - 75 = 10.
    m_pkView->ScrollToObjectAnimated(m_apkRows[2]);
    EXPECT_TRUE(Animating());
    // The active object is set as soon as the snap starts, while the focus is only given when the
    // snap finishes.
    EXPECT_EQ(m_pkView->GetActiveObject(), m_apkRows[2]);
    EXPECT_EQ(m_pkView->GetElementIndexOfActiveObject(), 2);
    const std::vector<Qe_Int> aiValues = RunOut();
    // These values fit a step of a third of the remaining distance, truncated but at least 1: 10 /
    // 3 = 3, 7 / 3 = 2, 5 / 3 = 1, then 1 per tick.
    EXPECT_EQ(aiValues, (std::vector<Qe_Int>{3, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Events().GetFocussedObject(), m_apkRows[2]);

    // A press stops a running snap without giving the focus.
    m_apkRows[0]->RequestFocus();
    m_pkView->ScrollToObjectAnimated(m_apkRows[6]);
    ASSERT_TRUE(Animating());
    Tick();
    // The press lands between ticks; it ends the animation, so the snap's focus step for row 6
    // never runs.
    Mouse(ET_LBUTTONDOWN, 100, 50);
    EXPECT_FALSE(Animating());
    Mouse(ET_LBUTTONUP, 100, 50);
    EXPECT_NE(Events().GetFocussedObject(), m_apkRows[6]);
}

TEST_F(CTouchScrollViewTest, ASlowReleaseOrATapSnapsTheNearestChild)
{
    m_pkView->SetDestination(CGUICommonEnums::AA_VERTICAL, 50); // absolute 60
    // A slow drag release: the row closest to the line snaps onto it.
    Swipe(100, 100, 0, -7, 2); // 14 up: row 1's centre at 41, row 2's at 71
    // Waiting 300 ms makes the release slow: there is no fling, and the nearest row snaps instead.
    m_kClock.AdvanceMs(300);
    Mouse(ET_LBUTTONUP, 100, 86);
    EXPECT_TRUE(Animating());
    // Row 2's centre at 71 is 11 from the line at 60, while row 1's centre at 41 is 19 away.
    EXPECT_EQ(m_pkView->GetActiveObject(), m_apkRows[2]);
    RunOut();
    EXPECT_EQ(Ver(), 25); // row 2's centre (85) on the line (60)
    EXPECT_EQ(Events().GetFocussedObject(), m_apkRows[2]);

    // A tap snaps the focussable child nearest to it.
    Click(100, 95); // row 3 (content 105 .. 135, shown 90 .. 120)
    EXPECT_EQ(m_pkView->GetActiveObject(), m_apkRows[3]);
    RunOut();
    EXPECT_EQ(Ver(), 55);

    // Target 0 counts as none: taps snap nothing.
    m_pkView->SetDestination(CGUICommonEnums::AA_VERTICAL, 0);
    EXPECT_FALSE(m_pkView->HasTargetPosition());
    Click(100, 30);
    EXPECT_FALSE(Animating());
    EXPECT_EQ(Ver(), 55);
}

TEST_F(CTouchScrollViewTest, DirectChildrenOnlySnapsTheRowOfAButtonAndJumpsMoveOneAxis)
{
    // A composite row appended at y 300 raises the content to 330, giving a vertical range of 230.
    CGUICompositeObject* pkRow = new CGUICompositeObject(nullptr, 0, 300, 180, 30);
    m_pkView->AddObject(pkRow);
    CGUIButton* pkButton = new CGUIButton(pkRow, 100, 5, 40, 20, Qe_String("b"), CGUICommandPtr());
    m_pkView->SetDestination(CGUICommonEnums::AA_BOTH, 50);
    // With direct children only, a nested button resolves to the view's child that holds it.
    EXPECT_EQ(m_pkView->GetValidScrollTarget(pkButton), pkRow);
    m_pkView->SetScrollToImmediateChildrenOnly(false);
    EXPECT_EQ(m_pkView->GetValidScrollTarget(pkButton), pkButton);
    // An object outside the view has no valid target.
    EXPECT_EQ(m_pkView->GetValidScrollTarget(&Dialog()), nullptr);
    m_pkView->SetScrollToImmediateChildrenOnly(true);

    // A jump in both directions moves the vertical bar only: the row's centre (10 + 315) towards 60,
    // as far as the range (330 - 100) lets it.
    m_pkView->ScrollToObject(pkButton);
    // The wanted value is 325 - 60 = 265, clamped to the range maximum of 230.
    EXPECT_EQ(Ver(), 230);
    EXPECT_EQ(Hor(), 0);
    EXPECT_EQ(m_pkView->GetActiveObject(), pkRow);
    EXPECT_FALSE(Animating());

    // Destroying the active object clears it.
    delete pkRow;
    EXPECT_EQ(m_pkView->GetActiveObject(), nullptr);
    EXPECT_EQ(m_pkView->GetElementIndexOfActiveObject(), -1);
}

TEST_F(CTouchScrollViewTest, ATickWithoutDirectionLogsAndEnds)
{
    // The callback is registered by hand while the direction is still AA_NONE, so the tick runs
    // DoAnimate with nothing to scroll.
    Timer().AddAnimationCallback(25, m_pkView);
    CTraceRecorder kLog;
    Tick();
    EXPECT_EQ(kLog.Count("CGUITouchScrollView::DoAnimate: Scroll direction is DIRECTION_NONE and animation is active.\n"),
              1u);
    EXPECT_FALSE(Animating());
}

TEST_F(CTouchScrollViewTest, StreamsVersionFiveReadsThreeAndFourAndDiesCleanlyWhileAnimating)
{
    m_pkView->SetDestination(CGUICommonEnums::AA_HORIZONTAL, 40);
    m_pkView->SetKineticScrolling(true, false);
    m_pkView->SetBounceBackFactor(0.25f);
    CScriptedStreamWriter kWriter;
    // Passing true writes the header items, so the class id and version sit at indices 1 and 2.
    m_pkView->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_TOUCHSCROLLVIEW));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 5));
    const Script_t kBlock = {S::Int("TargetDirection", 1),
                             S::Float("TargetPositionCenter", 40),
                             S::Bool("OnlyScrollToDirectChildren", true),
                             S::Bool("KineticScrollingVertical", true),
                             S::Bool("KineticScrollingHorizontal", false),
                             S::Float("BounceBackFactor", 0.25f),
                             S::Int("EasingType", 1),
                             S::Int("EasingDuration", 2000)};
    Script_t kTail = {S::Comment("GUITouchScrollView")};
    kTail.insert(kTail.end(), kBlock.begin(), kBlock.end());
    kTail.push_back(S::Comment("/GUITouchScrollView"));
    // The touch block is the last ten items before the final one, framed by its two comments.
    EXPECT_EQ(Script_t(kScript.end() - 11, kScript.end() - 1), kTail);

    CGUIStandardFactory kFactory;
    CGUITouchScrollView* pkCopy = static_cast<CGUITouchScrollView*>(kFactory.CreateControl(GUI_TOUCHSCROLLVIEW));
    EXPECT_EQ(pkCopy->GetDestinationDirection(), CGUICommonEnums::AA_NONE);
    EXPECT_FLOAT_EQ(pkCopy->GetScrollingInertia(), 3.0f);
    EXPECT_EQ(pkCopy->GetNumberOfChildren(), 0u);
    Dialog().AddObject(pkCopy);
    {
        CTraceRecorder kLog;
        // The reader starts at the version item and drops the header and the closing item, as
        // ReadFromStream expects.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_TRUE(kLog.Lines().empty());
    }
    EXPECT_EQ(pkCopy->GetDestinationDirection(), CGUICommonEnums::AA_HORIZONTAL);
    EXPECT_NE(pkCopy->GetContainer(), nullptr);
    CScriptedStreamWriter kRewriter;
    pkCopy->WriteToStream(true);
    EXPECT_EQ(kRewriter.GetScript().size(), kScript.size());
    EXPECT_EQ(Script_t(kRewriter.GetScript().end() - 11, kRewriter.GetScript().end() - 1), kTail);

    // Versions 3 and 4: the block first, then the scroll view part.
    CScriptedStreamWriter kViewPart;
    // Only the base scroll view part is written, and without its header, so it can be spliced
    // after the block below.
    m_pkView->CGUIScrollView::WriteToStream(false);
    for (Qe_Int iVersion : {3, 4})
    {
        // Versions 3 and 4 put the touch block right after the version, ahead of the scroll view
        // part, unlike version 5.
        Script_t kOld = {S::Int("ClassVersion", iVersion)};
        kOld.insert(kOld.end(), kBlock.begin(), kBlock.end());
        kOld.insert(kOld.end(), kViewPart.GetScript().begin(), kViewPart.GetScript().end());
        CGUITouchScrollView* pkOld = static_cast<CGUITouchScrollView*>(kFactory.CreateControl(GUI_TOUCHSCROLLVIEW));
        Dialog().AddObject(pkOld);
        CScriptedStreamReader kReader(kOld);
        pkOld->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd()) << iVersion;
        EXPECT_FLOAT_EQ(pkOld->GetDestinationPosition(), 40.0f);
        // All ten rows from the spliced part end up in the read view's container.
        EXPECT_EQ(pkOld->GetContainer()->GetNumberOfChildren(), 10u);
        delete pkOld;
    }
    for (Qe_Int iVersion : {2, 6})
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", iVersion)});
        // Versions below 3 or above 5 are refused with an exception.
        EXPECT_THROW(pkCopy->ReadFromStream(), CGUIStreamingException) << iVersion;
    }

    // Destroyed in the middle of a snap: the timer lets go of it.
    m_pkView->SetDestination(CGUICommonEnums::AA_VERTICAL, 65);
    m_pkView->ScrollToObjectAnimated(m_apkRows[8]);
    ASSERT_TRUE(Animating());
    // The address is kept only to ask the timer about it after the delete.
    const CGUIAnimatable* pkDead = m_pkView;
    delete m_pkView;
    m_pkView = nullptr;
    EXPECT_FALSE(Timer().IsAnimating(pkDead));
    m_kClock.AdvanceMs(25);
    // Processing after the delete checks that no tick reaches the freed view.
    Timer().Process();
}
