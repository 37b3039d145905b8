/*
 * Checks how the progress bar turns its range value into filled rectangles and image blits, how
 * its activity type steps the value on the shared timer, how bar margins follow the control's
 * size, and how it streams. Each test builds a bar on the fixture's dialog, settles it, draws it,
 * and reads the recorded graphics calls by name. The stream test writes a script, feeds a slice of
 * it to a factory-made copy, and compares that copy's rewrite with the original. Image request
 * counts are checked after copies and deletes to show that requests balance out.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/values/GUIProgressBar.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace controltest;

namespace
{
typedef ScriptItem S;

class GUIProgressBarTest : public CControlFixture
{
protected:
    // The timer belongs to the component manager, so the tests share one instance for both
    // IsAnimating checks and Process calls.
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    // The values an activity bar shows over n timer steps.
    static std::vector<Qe_Int> Steps(CGUIProgressBar& rkBar, int iCount)
    {
        std::vector<Qe_Int> aiValues;
        for (int i = 0; i < iCount; ++i)
        {
            // Calls DoAnimate directly, so each call makes exactly one step whatever the clock
            // says, and the value is read after every step.
            rkBar.DoAnimate(1.0f);
            aiValues.push_back(rkBar.GetRange().GetValue());
        }
        return aiValues;
    }
};
} // namespace

TEST_F(GUIProgressBarTest, FillsByValueInBothOrientationsAndBases)
{
    CGUIProgressBar* pkBar = new CGUIProgressBar(&Dialog(), 100, 50, 200, 20);
    EXPECT_FALSE(pkBar->IsHighlightable());
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(25)));
    Settle();
    struct Case_t
    {
        bool bVertical;
        CGUIRange::Base_t eBase;
        std::vector<Qe_Value> avRect;
    };
    // Worked from value 25 of 100 on a 200 x 20 bar at (100, 50): horizontally 25% of 200 is 50,
    // so x runs 100..150 from the minimum or 250..300 from the maximum. Vertically 25% of 20 is 5,
    // so y runs 50..55 from the minimum or 65..70 from the maximum.
    const Case_t akCases[] = {
        {false, CGUIRange::BASE_AT_MINIMUM, {100, 50, 150, 70}},
        {false, CGUIRange::BASE_AT_MAXIMUM, {250, 50, 300, 70}},
        {true, CGUIRange::BASE_AT_MINIMUM, {100, 50, 300, 55}},
        {true, CGUIRange::BASE_AT_MAXIMUM, {100, 65, 300, 70}},
    };
    for (const Case_t& rkCase : akCases)
    {
        pkBar->SetVertical(rkCase.bVertical);
        pkBar->SetBase(rkCase.eBase);
        Draw(*pkBar);
        const std::vector<CRecordingGfxWrap::Call_t> akRects = Gfx().CallsNamed("FilledRect");
        ASSERT_EQ(akRects.size(), 1u);
        EXPECT_EQ(akRects[0].m_avArgs, rkCase.avRect) << rkCase.bVertical << " " << rkCase.eBase;
        // Drawn inside the bar area, and the clip is given back afterwards.
        EXPECT_EQ(akRects[0].m_kClip.GetX2(), 300.0f);
        // The last SetCliprect must equal the first, which puts back the clip that was there
        // before drawing.
        EXPECT_EQ(Gfx().CallsNamed("SetCliprect").back().m_avArgs, Gfx().CallsNamed("SetCliprect").front().m_avArgs);
    }
    // The foreground colour.
    EXPECT_EQ(pkBar->GetForegroundColor(), 0xFF1177FFu);
}

TEST_F(GUIProgressBarTest, ImagesFillUpOrTileAndTheBackgroundStretchesOnlyItsMiddle)
{
    CGUIProgressBar* pkBar = new CGUIProgressBar(&Dialog(), 100, 50, 200, 20, Image(IMG_TILE), Image(IMG_BIG));
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(25)));
    Settle();
    Draw(*pkBar);
    std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_GE(akBlits.size(), 2u);
    // The 30-pixel background keeps 14 pixels at each end unstretched.
    EXPECT_EQ(akBlits[0].m_avArgs[0], IMG_TILE);
    EXPECT_EQ(akBlits[0].m_avArgs[3], 14.0f);
    // The 200 x 100 foreground covers the bar: its first 50 pixels, unscaled.
    EXPECT_EQ(akBlits.back().m_avArgs, (std::vector<Qe_Value>{IMG_BIG, 0, 0, 50, 20, 100, 50, 50, 20, 255, 0, 0.5f, 0.5f}));
    pkBar->SetBase(CGUIRange::BASE_AT_MAXIMUM);
    Draw(*pkBar);
    akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    // From the maximum the fill takes the right end of the 200-wide image: source x 150 and
    // destination x 250.
    EXPECT_EQ(akBlits.back().m_avArgs[1], 150.0f);
    EXPECT_EQ(akBlits.back().m_avArgs[5], 250.0f);

    // Tiles of the image's width from the filled part's start, clipped to it.
    pkBar->SetBase(CGUIRange::BASE_AT_MINIMUM);
    // SetImages takes the foreground first, unlike the constructor, so IMG_TILE here is the fill.
    pkBar->SetImages(Image(IMG_TILE), DUMMY_IMAGE);
    pkBar->SetLoopMode(CGUIProgressBar::LM_FILL_UP_TILE);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(40)));
    Draw(*pkBar);
    akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    // Value 40 fills 80 pixels, 100..180; 30-wide tiles start at 100, 130 and 160, and the last is
    // cut by the clip at 180.
    ASSERT_EQ(akBlits.size(), 3u);
    EXPECT_EQ(akBlits[0].m_avArgs[5], 100.0f);
    EXPECT_EQ(akBlits[2].m_avArgs[5], 160.0f);
    EXPECT_EQ(akBlits[2].m_kClip.GetX2(), 180.0f);
    // A vertical background of height 20 gets top and bottom borders of 9.
    pkBar->SetImages(DUMMY_IMAGE, Image(IMG_TILE));
    pkBar->SetVertical(true);
    pkBar->SetWidth(20);
    pkBar->SetHeight(200);
    Draw(*pkBar);
    akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_FALSE(akBlits.empty());
    EXPECT_EQ(akBlits[0].m_avArgs[4], 9.0f);
}

TEST_F(GUIProgressBarTest, ActivityRunsItsLoopModesOnTheTimer)
{
    CGUIProgressBar* pkBar = new CGUIProgressBar(&Dialog(), 0, 0, 200, 20);
    pkBar->SetStepSize(10);
    pkBar->SetLoopMode(CGUIProgressBar::LM_REVERTLOOP_MODE);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(80)));
    pkBar->SetTypeOfProgressBar(CGUIProgressBar::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    EXPECT_TRUE(Timer().IsAnimating(pkBar));
    // In revert-loop mode the value bounces off the ends: 80 goes up to 100 and then turns back
    // down.
    EXPECT_EQ(Steps(*pkBar, 5), (std::vector<Qe_Int>{90, 100, 90, 80, 70}));
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(20)));
    // Still moving down, the value meets 0 and turns back up.
    EXPECT_EQ(Steps(*pkBar, 3), (std::vector<Qe_Int>{10, 0, 10}));

    pkBar->SetLoopMode(CGUIProgressBar::LM_LOOP_MODE);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(80)));
    // Loop mode jumps from 90 straight to 0 without showing 100, while fill-up mode below shows
    // 100 before it wraps.
    EXPECT_EQ(Steps(*pkBar, 3), (std::vector<Qe_Int>{90, 0, 10}));
    pkBar->SetLoopMode(CGUIProgressBar::LM_FILL_UP);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(80)));
    EXPECT_EQ(Steps(*pkBar, 4), (std::vector<Qe_Int>{90, 100, 0, 10}));

    // The timer drives it at the animation interval.
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(0)));
    // After 30 ms of fake clock time, one timer pass moves the value by exactly one step of 10.
    m_kClock.AdvanceMs(30);
    Timer().Process();
    EXPECT_EQ(pkBar->GetRange().GetValue(), 10);

    // Back to normal stops it; an interval of 0 never starts it.
    pkBar->SetTypeOfProgressBar(CGUIProgressBar::PBT_PROGRESSBAR_TYPE_NORMAL);
    EXPECT_FALSE(Timer().IsAnimating(pkBar));
    // With an interval of 0 the bar is never registered with the timer, even when the activity
    // type is set again.
    pkBar->SetAnimationInterval(0);
    pkBar->SetTypeOfProgressBar(CGUIProgressBar::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    EXPECT_FALSE(Timer().IsAnimating(pkBar));
    // In normal type the steps are plain ones.
    CGUIProgressBar* pkNormal = new CGUIProgressBar(&Dialog(), 0, 0, 200, 20);
    pkNormal->SetValue(CGUIValue(static_cast<Qe_Int>(100)));
    // Increase still reports true at the maximum, while the value stays clamped at 100.
    EXPECT_TRUE(pkNormal->Increase());
    EXPECT_EQ(pkNormal->GetRange().GetValue(), 100);
}

TEST_F(GUIProgressBarTest, TheActivityBlockWrapsThroughTheBar)
{
    CGUIProgressBar* pkBar = new CGUIProgressBar(&Dialog(), 100, 50, 200, 20, DUMMY_IMAGE, Image(IMG_TILE));
    pkBar->SetLoopMode(CGUIProgressBar::LM_LOOP_MODE);
    // An interval of 0 keeps the timer from moving the value, so the drawing reflects exactly the
    // value 25.
    pkBar->SetAnimationInterval(0);
    pkBar->SetTypeOfProgressBar(CGUIProgressBar::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(25)));
    Settle();
    Draw(*pkBar);
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_FALSE(akBlits.empty());
    // Copies start at 150 and at -50 (wrapped), both clipped to the bar.
    bool bAt150 = false;
    bool bAtMinus50 = false;
    for (const CRecordingGfxWrap::Call_t& rkBlit : akBlits)
    {
        bAt150 = bAt150 || rkBlit.m_avArgs[5] == 150.0f;
        // The copy at -50 is the one at 150 moved back by the bar's width of 200.
        bAtMinus50 = bAtMinus50 || rkBlit.m_avArgs[5] == -50.0f;
        // Every blit is clipped at the bar's left edge, so the part of the copy at -50 before x
        // 100 never shows.
        EXPECT_EQ(rkBlit.m_kClip.GetX1(), 100.0f);
    }
    EXPECT_TRUE(bAt150);
    EXPECT_TRUE(bAtMinus50);
}

TEST_F(GUIProgressBarTest, SizeKeepsTheMarginsAndTheFullRangeIsCentred)
{
    CGUIProgressBar* pkBar = new CGUIProgressBar(&Dialog(), 0, 0, 200, 20);
    pkBar->SetBarXPos(10);
    pkBar->SetBarWidth(180);
    pkBar->SetWidth(150);
    // The margins of 10 on each side are kept: 150 - 20 = 130.
    EXPECT_FLOAT_EQ(pkBar->GetBarWidth(), 130.0f);
    pkBar->SetFullRangeSize(400);
    // A full-range size of 400 is bigger than the control, so the bar is capped at the width of
    // 150 and starts at x 0.
    EXPECT_FLOAT_EQ(pkBar->GetBarWidth(), 150.0f);
    EXPECT_FLOAT_EQ(pkBar->GetBarXPos(), 0.0f);
    pkBar->SetFullRangeSize(100);
    // A size of 100 is centred in 150: (150 - 100) / 2 = 25.
    EXPECT_FLOAT_EQ(pkBar->GetBarXPos(), 25.0f);
}

TEST_F(GUIProgressBarTest, ReadsVersionsFiveToSevenRoundTripsAndBalancesRequests)
{
    CGUIProgressBar* pkBar = new CGUIProgressBar(&Dialog(), 0, 0, 200, 20, Image(IMG_TILE), Image(IMG_NORMAL));
    pkBar->SetVertical(true);
    pkBar->SetBarYPos(3);
    pkBar->SetLoopMode(CGUIProgressBar::LM_REVERTLOOP_MODE);
    pkBar->SetTypeOfProgressBar(CGUIProgressBar::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    pkBar->GetNinePatch().Assign(1, 2, 3, 4);
    pkBar->SetForegroundColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(42)));
    CScriptedStreamWriter kWriter;
    pkBar->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_PROGRESSBAR));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 7));

    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIProgressBar> pkCopy(static_cast<CGUIProgressBar*>(kFactory.CreateControl(GUI_PROGRESSBAR)));
    {
        // Reading starts at ClassVersion, so the items before it and the last item written are
        // left out of the slice.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 42);
    EXPECT_TRUE(pkCopy->IsVertical());
    EXPECT_EQ(pkCopy->GetForegroundColor(), cuiColorHighlight);
    EXPECT_TRUE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkCopy.get()));
    // The original bar and the read copy each hold one request on the foreground image.
    EXPECT_EQ(Requests(IMG_NORMAL), 2);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }

    // Version 6: "DrawVertical" in place of the orientation, no colour; version 5 without tags, its own
    // attributes before the bar group.
    const auto Own = [&](const Script_t& kFrom) {
        Script_t kOwn;
        bool bInside = false;
        for (const ScriptItem& rkItem : kFrom)
        {
            // The end check runs before the push and the start check after it, so neither group
            // comment lands in the result.
            if (rkItem == S::Comment("/GUIProgressBar"))
            {
                bInside = false;
            }
            if (bInside && rkItem.kTag != "Orientation" && rkItem.kTag != "ForegroundColor")
            {
                kOwn.push_back(rkItem);
            }
            if (rkItem == S::Comment("GUIProgressBar"))
            {
                bInside = true;
            }
        }
        // Old versions end the bar's own items with DrawVertical, and false here must reset the
        // vertical flag read earlier.
        kOwn.push_back(S::Bool("DrawVertical", false));
        return kOwn;
    };
    const Script_t kOwn = Own(Script_t(kScript.begin() + 2, kScript.end() - 1));
    // The base-class part lies between ClassVersion and the opening GUIProgressBar comment.
    const auto BarStart = kScript.begin() + 3;
    const auto BarEnd = std::find(BarStart, kScript.end(), S::Comment("GUIProgressBar"));
    Script_t kV6{S::Int("ClassVersion", 6)};
    kV6.insert(kV6.end(), BarStart, BarEnd);
    kV6.push_back(S::Comment("GUIProgressBar"));
    kV6.insert(kV6.end(), kOwn.begin(), kOwn.end());
    kV6.push_back(S::Comment("/GUIProgressBar"));
    Script_t kV5{S::Int("ClassVersion", 5)};
    // Version 5 puts the bar's own items before the base-class items and has no group comments.
    kV5.insert(kV5.end(), kOwn.begin(), kOwn.end());
    kV5.insert(kV5.end(), BarStart, BarEnd);
    for (const Script_t& rkOld : {kV6, kV5})
    {
        CScriptedStreamReader kReader(rkOld);
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_FALSE(pkCopy->IsVertical());
        EXPECT_EQ(pkCopy->GetRange().GetValue(), 42);
        EXPECT_FLOAT_EQ(pkCopy->GetBarYPos(), 3.0f);
        EXPECT_EQ(pkCopy->GetLoopMode(), CGUIProgressBar::LM_REVERTLOOP_MODE);
    }
    {
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 4)});
        // Versions below 5 are rejected by throwing CGUIStreamingException.
        EXPECT_THROW(pkCopy->ReadFromStream(), CGUIStreamingException);
    }
    // After these reads the copy is no longer registered with the timer.
    EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkCopy.get()));
    // A copy makes its own requests.
    {
        CGUIProgressBar kCopy(*pkBar);
        EXPECT_EQ(Requests(IMG_NORMAL), 2);
        EXPECT_EQ(kCopy.GetRange().GetValue(), 42);
        EXPECT_EQ(kCopy.GetForegroundColor(), cuiColorHighlight);
    }
    pkCopy.reset();
    delete pkBar;
    // Both images must be back at zero requests once every bar, original and copies, is gone.
    EXPECT_EQ(Requests(IMG_NORMAL), 0);
    EXPECT_EQ(Requests(IMG_TILE), 0);
}

TEST_F(GUIProgressBarTest, ABarOfNegativeSizeFillsNothing)
{
    // A negative bar width or height has no source rectangle in the foreground image.
    CGUIProgressBar* pkBar = new CGUIProgressBar(&Dialog(), 100, 50, 200, 20);
    pkBar->SetImages(Image(IMG_BIG), DUMMY_IMAGE);
    pkBar->SetLoopMode(CGUIProgressBar::LM_FILL_UP);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(50)));
    Settle();
    for (const bool bVertical : {false, true})
    {
        pkBar->SetVertical(bVertical);
        // Only the dimension along the fill direction is made negative: the width when horizontal,
        // the height when vertical.
        pkBar->SetBarWidth(bVertical ? 20.0f : -1e6f);
        pkBar->SetBarHeight(bVertical ? -1e6f : 20.0f);
        Draw(*pkBar);
        EXPECT_TRUE(Gfx().CallsNamed("BlitImgExtImpl").empty()) << bVertical;
    }
    delete pkBar;
}
