/*
 * Tests CGUIScrollingText, a text whose drawn box moves on timer ticks inside a fixed window. The
 * window is the position and size the text had when scrolling started. Steps are driven by
 * advancing a test clock and processing the component manager's timer, so motion is fully
 * deterministic. The tests check when scrolling starts under each condition, and how far each step
 * moves the box and where it wraps. They also check which calls address the window and which the
 * box, and the class's stream format at versions 0 to 2.
 */
#include "tests/controls/text/TextFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "controls/text/GUIScrollingText.h"
#include "core/GUITimer.h"

#include <memory>
#include <vector>

namespace
{
// A scrolling text in the fixture's containing object (201 by 100 at (100, 50)); the test font gives
// every character 10 pixels.
class CScrollingTextTest : public CTextFixture
{
protected:
    // The clock starts at 1000 ms. The shared timer and event handler are deleted so that each
    // test builds fresh ones on the test clock.
    void SetUp() override
    {
        CTextFixture::SetUp();
        m_pkClock.reset(new CTestClock(1000));
        CGUIComponentManager::GetInstance().DeleteTimer();
        CGUIEventHandler::DeleteInstance();
    }
    // Deleted again after each test so that no callback or focus state leaks into the next test.
    void TearDown() override
    {
        CTextFixture::TearDown();
        CGUIEventHandler::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkClock.reset();
    }

    // A box of vWidth at relative X 10: the window when scrolling starts.
    std::unique_ptr<CGUIScrollingText> Make(const std::string& kText, Qe_Value vWidth = 50.0f)
    {
        std::unique_ptr<CGUIScrollingText> pkText(new CGUIScrollingText(&Object(), Str(kText), 10.0f, 20.0f, true));
        pkText->SetTextWidth(vWidth);
        pkText->SetTextHeight(20.0f);
        return pkText;
    }
    // Advances the clock and lets the timer fire every callback that is due. The default of 30 ms
    // equals the default animation interval, so one call means one step.
    void Step(Qe_UInt uiMs = 30)
    {
        m_pkClock->AdvanceMs(uiMs);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }
    // The moving box's relative X (the text element's own, not the window's).
    static Qe_Value BoxX(const CGUIScrollingText& rkText) { return rkText.CGUIText::GetRelXPos(); }

    std::unique_ptr<CTestClock> m_pkClock;
};

TEST_F(CScrollingTextTest, ConditionsDecideWhenPreparingToDraw)
{
    Object().SetFocussable(true);
    struct Case_t
    {
        CGUIScrollingText::ScrollingCondition_t eCondition;
        bool bCut;
        bool bFocussed;
        bool bScrolls;
    };
    // "abcdefghij" (100) is wider than the 50-wide window, so it is cut; "abc" (30) is not. Each
    // case lists the condition, cut, focus and whether PreparePrint starts scrolling.
    const Case_t akCases[] = {
        {CGUIScrollingText::SCROLL_ALWAYS, false, false, true},
        {CGUIScrollingText::SCROLL_FOCUSED, true, false, false},
        {CGUIScrollingText::SCROLL_FOCUSED, false, true, true},
        {CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS, false, false, false},
        {CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS, true, false, true},
        {CGUIScrollingText::SCROLL_CUT_TEXT_FOCUSED, true, false, false},
        {CGUIScrollingText::SCROLL_CUT_TEXT_FOCUSED, false, true, false},
        {CGUIScrollingText::SCROLL_CUT_TEXT_FOCUSED, true, true, true},
        {CGUIScrollingText::SCROLL_MANUALLY, true, true, false},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(testing::Message() << rkCase.eCondition << " cut " << rkCase.bCut << " focus " << rkCase.bFocussed);
        // Focus is set before the text is built so that PreparePrint sees the case's focus state.
        if (rkCase.bFocussed)
        {
            Object().RequestFocus();
        }
        else
        {
            CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
        }
        ASSERT_EQ(Object().IsFocussed(), rkCase.bFocussed);
        std::unique_ptr<CGUIScrollingText> pkText = Make(rkCase.bCut ? "abcdefghij" : "abc");
        pkText->SetAnimationMode(rkCase.eCondition);
        pkText->PreparePrint();
        EXPECT_EQ(pkText->IsScrolling(), rkCase.bScrolls);
        EXPECT_EQ(pkText->IsCut(), rkCase.bCut);
    }

    // Under a focus condition each step checks the focus again, so scrolling ends with it.
    Object().RequestFocus();
    // Setting the mode alone starts scrolling, with no PreparePrint call.
    std::unique_ptr<CGUIScrollingText> pkText = Make("abcdefghij");
    pkText->SetAnimationMode(CGUIScrollingText::SCROLL_CUT_TEXT_FOCUSED);
    EXPECT_TRUE(pkText->IsScrolling()) << "a changed condition is evaluated at once";
    // After focus is lost, the next timer step stops scrolling and puts the box back on the
    // window: X 10, width 50.
    CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    Step();
    EXPECT_FALSE(pkText->IsScrolling());
    EXPECT_EQ(BoxX(*pkText), 10.0f);
    EXPECT_EQ(pkText->CGUIText::GetTextWidth(), 50.0f) << "the unscrolled box is back";
}

TEST_F(CScrollingTextTest, ManualScrollingAndItsRefusal)
{
    // The defaults are manual mode, a 30 ms interval and a step of 1.
    std::unique_ptr<CGUIScrollingText> pkText = Make("abcdefghij");
    EXPECT_EQ(pkText->GetAnimationMode(), CGUIScrollingText::SCROLL_MANUALLY);
    EXPECT_EQ(pkText->GetAnimationInterval(), 30u);
    EXPECT_EQ(pkText->GetAnimationStepSize(), 1);
    EXPECT_EQ(Utf8(pkText->GetXMLTag()), "GUIScrollingText");
    pkText->PreparePrint();
    EXPECT_FALSE(pkText->IsScrolling()) << "manual scrolling never starts by itself";
    // Starting manually widens the box to the whole 100-wide line so that the full text moves
    // through the window.
    pkText->SetAnimationActive(true);
    EXPECT_TRUE(pkText->IsScrolling());
    EXPECT_EQ(pkText->CGUIText::GetTextWidth(), 100.0f) << "the box takes the whole line";
    pkText->SetAnimationActive(false);
    EXPECT_FALSE(pkText->IsScrolling());

    // Without a containing object nothing starts by itself, but a manual start works.
    CGUIScrollingText kLoose(nullptr, Str("abcdefghij"), 0.0f, 0.0f, true);
    kLoose.SetAnimationMode(CGUIScrollingText::SCROLL_ALWAYS);
    kLoose.PreparePrint();
    EXPECT_FALSE(kLoose.IsScrolling());
    kLoose.SetAnimationMode(CGUIScrollingText::SCROLL_MANUALLY);
    kLoose.SetAnimationActive(true);
    EXPECT_TRUE(kLoose.IsScrolling());

    // In an automatic mode a manual stop is ignored, with one debug line, and scrolling continues.
    CTraceRecorder kLog;
    pkText->SetAnimationMode(CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS);
    ASSERT_TRUE(pkText->IsScrolling());
    pkText->SetAnimationActive(false);
    EXPECT_TRUE(pkText->IsScrolling());
    EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{"DEBUG: CGUIScrollingText::SetAnimationActive: Call ignored "
                                                      "because scrolling condition was not set to SCROLL_MANUALLY.\n"}));

    // Destruction removes the timer callback.
    const CGUIScrollingText* pkRaw = pkText.get();
    // After the object is gone, the timer must no longer list it as animating.
    pkText.reset();
    EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkRaw));
}

TEST_F(CScrollingTextTest, StepsStayWithinOneWindowLengthOfTheWindowStart)
{
    // Window: position 10, size 50, so the box moves between 10 - 50 and 10 + 50.
    struct Case_t
    {
        Qe_Int iStep;
        std::vector<Qe_Value> avPositions;
    };
    // The window is at 10 and 50 wide, so positions from -40 to 60 count as in range. Each step
    // first checks the current position. In range, the box moves by minus the step; out of range,
    // it jumps to the far edge. For a step of 20 that gives 10 → -10 → -30 → -50, then -50 < -40
    // jumps to 60, and then 40.
    const Case_t akCases[] = {
        {20, {-10.0f, -30.0f, -50.0f, 60.0f, 40.0f}},
        {-20, {30.0f, 50.0f, 70.0f, -40.0f, -20.0f}},
        {0, {10.0f, 10.0f}},
        // Larger than the window: out of range in one step, then in at the far edge.
        {100, {-90.0f, 60.0f, -40.0f, -140.0f}},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.iStep);
        std::unique_ptr<CGUIScrollingText> pkText = Make("abcdefghij");
        pkText->SetAnimationStepSize(rkCase.iStep);
        pkText->SetAnimationActive(true);
        std::vector<Qe_Value> avSeen;
        // One box position is recorded after each timer step.
        for (size_t i = 0; i < rkCase.avPositions.size(); ++i)
        {
            Step();
            avSeen.push_back(BoxX(*pkText));
        }
        EXPECT_EQ(avSeen, rkCase.avPositions);
        // GetRelXPos on the scrolling text returns the window start, not the moving box.
        EXPECT_EQ(pkText->GetRelXPos(), 10.0f) << "queries see the window";
    }

    // Step size 0 out of range: the box is placed at the window start minus its length and stays.
    std::unique_ptr<CGUIScrollingText> pkText = Make("abcdefghij");
    // A step of 100 moves the box from 10 to -90, out of range.
    pkText->SetAnimationStepSize(100);
    pkText->SetAnimationActive(true);
    Step();
    ASSERT_EQ(BoxX(*pkText), -90.0f);
    // With a step of 0 the out-of-range box is set to 10 - 50 = -40. In range, a zero step never
    // moves it again.
    pkText->SetAnimationStepSize(0);
    Step();
    EXPECT_EQ(BoxX(*pkText), -40.0f);
    Step();
    EXPECT_EQ(BoxX(*pkText), -40.0f);

    // Vertically the same rule runs along Y (window: position 20, height 20).
    std::unique_ptr<CGUIScrollingText> pkVertical(new CGUIScrollingText(&Object(), Str("a b c d e"), 10.0f, 20.0f, false));
    // At width 10 each letter takes its own line, so the box is 5 × 12 = 60 high. The window is 20
    // high at Y 20, giving a range of 0 to 40.
    pkVertical->SetTextWidth(10.0f);
    pkVertical->SetTextHeight(20.0f);
    pkVertical->SetScrollVertical(true);
    // Y goes 20 → 5 → -10, then -10 < 0 jumps to 40, then 25. X stays at the window's 10.
    pkVertical->SetAnimationStepSize(15);
    pkVertical->SetAnimationActive(true);
    EXPECT_EQ(pkVertical->CGUIText::GetTextHeight(), 60.0f) << "five lines of 12";
    EXPECT_EQ(pkVertical->GetTextHeight(), 20.0f);
    std::vector<Qe_Value> avSeen;
    for (int i = 0; i < 4; ++i)
    {
        Step();
        avSeen.push_back(pkVertical->CGUIText::GetRelYPos());
    }
    EXPECT_EQ(avSeen, (std::vector<Qe_Value>{5.0f, -10.0f, 40.0f, 25.0f}));
    EXPECT_EQ(pkVertical->GetRelXPos(), 10.0f);
}

TEST_F(CScrollingTextTest, SizeAndPositionAddressTheWindowWhileScrolling)
{
    // After one step the box is at 9, while the queries still report the window's 50 and 10.
    std::unique_ptr<CGUIScrollingText> pkText = Make("abcdefghij");
    pkText->SetAnimationActive(true);
    Step();
    EXPECT_EQ(pkText->GetTextWidth(), 50.0f);
    EXPECT_EQ(pkText->GetRelXPos(), 10.0f);
    // These calls change the window during scrolling. The box keeps X 9 and width 100; only the Y
    // position, which is not being scrolled, changes the text element itself.
    pkText->SetTextWidth(70.0f);
    pkText->SetRelXPos(5.0f);
    pkText->SetRelYPos(7.0f);
    EXPECT_EQ(pkText->GetTextWidth(), 70.0f);
    EXPECT_EQ(pkText->GetRelXPos(), 5.0f);
    EXPECT_EQ(pkText->CGUIText::GetTextWidth(), 100.0f) << "the moving box keeps the whole line";
    EXPECT_EQ(BoxX(*pkText), 9.0f);
    EXPECT_EQ(pkText->GetRelYPos(), 7.0f) << "the other axis is the text element's own";

    // Drawing is clipped to the window, and the clip is the same afterwards.
    pkText->PreparePrint();
    // The clip is the window on screen: X from 100 + 5 to 105 + 70 and Y from 50 + 7 to 57 + 20.
    CGUIRect kClip;
    Gfx().GetCliprect(kClip);
    EXPECT_EQ(kClip.GetX1(), 105.0f);
    EXPECT_EQ(kClip.GetX2(), 175.0f);
    EXPECT_EQ(kClip.GetY1(), 57.0f);
    EXPECT_EQ(kClip.GetY2(), 77.0f);
    // PrintText must restore whatever clip was set before it, here 800 wide.
    Gfx().SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
    pkText->PrintText();
    Gfx().GetCliprect(kClip);
    EXPECT_EQ(kClip.GetX2(), 800.0f);

    // A copy starts still, with the window as its box.
    std::unique_ptr<CGUIText> pkCopy(pkText->Clone());
    // The clone is not scrolling and uses the current window (70 wide at 5) as its box.
    EXPECT_FALSE(static_cast<CGUIScrollingText&>(*pkCopy).IsScrolling());
    EXPECT_EQ(pkCopy->GetTextWidth(), 70.0f);
    EXPECT_EQ(pkCopy->GetRelXPos(), 5.0f);

    // Stopping restores the (changed) window as the box.
    pkText->SetAnimationActive(false);
    // Stopping puts the box back on the window, including the changes made while scrolling.
    EXPECT_EQ(pkText->GetTextWidth(), 70.0f);
    EXPECT_EQ(pkText->GetRelXPos(), 5.0f);

    // A window of width 0 is not restored: the box keeps the whole line.
    std::unique_ptr<CGUIScrollingText> pkEmpty = Make("abcdefghij", 0.0f);
    // A window of width 0 is treated as having nothing to restore, so the box stays 100 wide.
    pkEmpty->SetAnimationActive(true);
    pkEmpty->SetAnimationActive(false);
    EXPECT_EQ(pkEmpty->GetTextWidth(), 100.0f);
}

TEST_F(CScrollingTextTest, ChangedIntervalIsRegisteredAgain)
{
    // Starts scrolling at the default interval of 30 ms.
    std::unique_ptr<CGUIScrollingText> pkText = Make("abcdefghij");
    pkText->SetAnimationActive(true);
    // After 20 ms the old 30 ms interval has not yet fired.
    Step(20);
    // The callback is registered again at 100 ms, counting from now. 30 more ms do nothing, and
    // the box moves from 10 to 9 only at 100 ms, then to 8 at 200 ms.
    pkText->SetAnimationInterval(100);
    Step(30);
    EXPECT_EQ(BoxX(*pkText), 10.0f) << "the old interval no longer counts";
    Step(70);
    EXPECT_EQ(BoxX(*pkText), 9.0f);
    Step(99);
    EXPECT_EQ(BoxX(*pkText), 9.0f);
    Step(1);
    EXPECT_EQ(BoxX(*pkText), 8.0f);
}

TEST_F(CScrollingTextTest, StreamVersionsZeroToTwo)
{
    // One 40 ms step moves the box to 13 before writing. The written width must still be the
    // window's 50.
    std::unique_ptr<CGUIScrollingText> pkText = Make("abcdefghij");
    pkText->SetScrollVertical(false);
    pkText->SetAnimationInterval(40);
    pkText->SetAnimationStepSize(-3);
    pkText->SetAnimationActive(true);
    Step(40);
    // The captured script is the header, ClassVersion 2, the base text part, and then the
    // scrolling part (condition, direction, interval and step) between "GUIScrollingText"
    // comments, followed by a final closing comment.
    CScriptedStreamWriter kWriter;
    pkText->WriteToStream(true);
    EXPECT_FALSE(pkText->IsScrolling()) << "writing stops scrolling, and manual scrolling stays stopped";
    pkText->PreparePrint();
    EXPECT_FALSE(pkText->IsScrolling());
    const Script_t kScript = kWriter.GetScript();
    ASSERT_GT(kScript.size(), 11u);
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIScrollingText"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("TextTypeID", -3));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 2));
    // The last seven items minus the final comment are the scrolling part with its own comments;
    // the items between the header and this part are the base text.
    const Script_t kOwn(kScript.end() - 7, kScript.end() - 1);
    EXPECT_EQ(kOwn, (Script_t{ScriptItem::Comment("GUIScrollingText"), ScriptItem::Int("ScrollingCondition", 4),
                              ScriptItem::Bool("ScrollVertical", false), ScriptItem::Int("AnimationInterval", 40),
                              ScriptItem::Int("AnimationStepSize", -3), ScriptItem::Comment("/GUIScrollingText")}));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIScrollingText"));
    const Script_t kTextPart(kScript.begin() + 3, kScript.end() - 7);
    bool bUnscrolledWidth = false;
    for (const ScriptItem& rkItem : kTextPart)
    {
        bUnscrolledWidth = bUnscrolledWidth || rkItem == ScriptItem::Float("TextWidth", 50.0f);
    }
    EXPECT_TRUE(bUnscrolledWidth) << "the unscrolled box is written";

    // Versions 0 and 1 store the scrolling values before the base part and without comments.
    // Version 2 stores the base part first, then the commented scrolling part.
    for (Qe_Int iVersion = 0; iVersion <= 2; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        Script_t kRead{ScriptItem::Int("ClassVersion", iVersion)};
        const Script_t kValues(kOwn.begin() + 1, kOwn.end() - 1);
        if (iVersion < 2)
        {
            kRead.insert(kRead.end(), kValues.begin(), kValues.end());
            kRead.insert(kRead.end(), kTextPart.begin(), kTextPart.end());
        }
        else
        {
            kRead.insert(kRead.end(), kTextPart.begin(), kTextPart.end());
            kRead.insert(kRead.end(), kOwn.begin(), kOwn.end());
        }
        // The containing object is set before reading so the read text can be measured as cut
        // inside the window.
        CGUIScrollingText kCopy;
        kCopy.SetContainingObject(&Object());
        CScriptedStreamReader kReader(kRead);
        kCopy.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(Utf8(*kCopy.GetText()), "abcdefghij");
        EXPECT_EQ(kCopy.GetAnimationInterval(), 40u);
        EXPECT_EQ(kCopy.GetAnimationStepSize(), -3);
        EXPECT_EQ(kCopy.GetTextWidth(), 50.0f);
        EXPECT_FALSE(kCopy.IsScrolling()) << "reading starts nothing";
        EXPECT_TRUE(kCopy.IsCut());
        EXPECT_EQ(kCopy.GetRotation(), CGUICommonEnums::RO_0);
    }
    CGUIScrollingText kCopy;
    // A version above 2 must throw a streaming exception.
    CScriptedStreamReader kReader(Script_t{ScriptItem::Int("ClassVersion", 3)});
    EXPECT_THROW(kCopy.ReadFromStream(), CGUIStreamingException);
}
} // namespace
