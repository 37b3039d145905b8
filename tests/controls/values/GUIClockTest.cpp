/*
 * Tests for the clock control, each built in a 200 x 200 box so needle ends land on known pixels
 * around the centre (200, 200). They check how hours, minutes and seconds wrap and turn into
 * needle angles, and what line and image needles draw through the recording graphics wrapper. They
 * check how the one-second timer advances the time and publishes it as "hh:mm:ss" text through the
 * data pool. They also check how streaming writes the start time, reads versions 1 and 2, and
 * keeps image requests balanced, including after a failed read.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/streaming/DataPoolAccess.h"

#include "controls/values/GUIClock.h"
#include "streaming/GUIDataPool.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace controltest;

namespace
{
typedef ScriptItem S;

// Data-pool entry that the timer test binds the clock to.
const DataPoolResource_t ceTimeEntry = static_cast<DataPoolResource_t>(1);

class GUIClockTest : public CControlFixture
{
protected:
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    // A 200 x 200 clock at (100, 100): its centre is (200, 200).
    CGUIClock* Make(Qe_UByte ubHours, Qe_UByte ubMinutes, Qe_UByte ubSeconds)
    {
        CGUIClock* pkClock = new CGUIClock(&Dialog(), 100, 100, 200, 200, ubHours, ubMinutes, ubSeconds);
        Settle();
        return pkClock;
    }
};
} // namespace

TEST_F(GUIClockTest, NeedleAnglesFollowTheTime)
{
    CGUIClock* pkClock = Make(3, 0, 0);
    EXPECT_FALSE(pkClock->IsHighlightable());
    // The hour needle moves 30 degrees per hour, so 3 * 30 = 90, while minutes and seconds stay at
    // 12 o'clock.
    EXPECT_FLOAT_EQ(pkClock->GetHourAngle(), 90.0f);
    EXPECT_FLOAT_EQ(pkClock->GetMinuteAngle(), 0.0f);
    EXPECT_FLOAT_EQ(pkClock->GetSecondAngle(), 0.0f);
    pkClock->SetTime(15, 30, 30);
    // The hour angle is not folded to 12 hours: 15 * 30 + 30 * 0.5 = 465. The minute needle moves
    // 6 degrees a minute plus 0.1 per second, so 180 + 3 = 183.
    EXPECT_FLOAT_EQ(pkClock->GetHourAngle(), 465.0f);
    EXPECT_FLOAT_EQ(pkClock->GetMinuteAngle(), 183.0f);
    EXPECT_FLOAT_EQ(pkClock->GetSecondAngle(), 180.0f);
    // Every number wraps.
    pkClock->SetHour(25);
    EXPECT_EQ(pkClock->GetHour(), 1);
    pkClock->SetMinute(61);
    EXPECT_EQ(pkClock->GetMinute(), 1);
    pkClock->SetTimeInSeconds(86400 + 3661);
    EXPECT_EQ(pkClock->GetTimeInSeconds(), 3661u);
    // Each constructor argument wraps on its own without carrying into the next field: 30 mod 24 =
    // 6, 75 mod 60 = 15, 200 mod 60 = 20.
    CGUIClock kWrapped(&Dialog(), 0, 0, 10, 10, 30, 75, 200);
    EXPECT_EQ(kWrapped.GetHour(), 6);
    EXPECT_EQ(kWrapped.GetMinute(), 15);
    EXPECT_EQ(kWrapped.GetSecond(), 20);
}

TEST_F(GUIClockTest, LineNeedlesPointFromTheCentreWithShadowsOnlyForLines)
{
    CGUIClock* pkClock = Make(3, 0, 30);
    // A needle width of 3 also sets the shadow offset checked below.
    pkClock->SetHourNeedleWidth(3);
    Draw(*pkClock);
    std::vector<CRecordingGfxWrap::Call_t> akLines = Gfx().CallsNamed("Line");
    ASSERT_EQ(akLines.size(), 3u);
    // Hour to 3 o'clock (50 long), minute 3 degrees past 12 (140), second to 6 (140).
    const auto ExpectLine = [](const CRecordingGfxWrap::Call_t& rkLine, std::vector<Qe_Value> avExpected) {
        ASSERT_EQ(rkLine.m_avArgs.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(rkLine.m_avArgs[i], avExpected[i], 0.01f) << i;
        }
    };
    ExpectLine(akLines[0], {200, 200, 250, 200});
    const Qe_Value vRad = 3.0f * 0.017453292f;
    // The 30 seconds put the minute needle 3 degrees past 12. X grows with the sine and y shrinks
    // with the cosine, so angles run clockwise on a y-down screen.
    ExpectLine(akLines[1], {200, 200, 200 + 140 * std::sin(vRad), 200 - 140 * std::cos(vRad)});
    ExpectLine(akLines[2], {200, 200, 200, 340});

    // Shadows: one line more per needle, one needle width lower, in the shadow colour, first.
    pkClock->ShowShadows(true);
    // With the second needle hidden, two needles with a shadow each give four lines.
    pkClock->ShowSecondHandle(false);
    Draw(*pkClock);
    akLines = Gfx().CallsNamed("Line");
    ASSERT_EQ(akLines.size(), 4u);
    ExpectLine(akLines[0], {200, 203, 250, 203});
    ExpectLine(akLines[1], {200, 200, 250, 200});
    EXPECT_FLOAT_EQ(pkClock->GetSecondNeedleLength(), 140.0f);

    // Image needles get no shadow: the image centred at its own size, turned by angle + 90.
    pkClock->SetImages(Image(IMG_BIG), Image(IMG_NORMAL), DUMMY_IMAGE, DUMMY_IMAGE);
    Draw(*pkClock);
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 2u);
    EXPECT_EQ(akBlits[0].m_avArgs[7], 200.0f);
    // The 40 x 20 hour image is drawn at (200 - 20, 200 - 10) so its middle sits on the centre, at
    // full alpha, turned 90 + 90 = 180 about its own middle (pivot 0.5, 0.5).
    EXPECT_EQ(akBlits[1].m_avArgs, (std::vector<Qe_Value>{IMG_NORMAL, 0, 0, 40, 20, 180, 190, 40, 20, 255, 180, 0.5f,
                                                          0.5f}));
    EXPECT_EQ(Gfx().CallsNamed("Line").size(), 2u); // the minute needle and its shadow
}

TEST_F(GUIClockTest, RunsOnItsOneSecondTimerAndPublishesTheTimeText)
{
    CGUIClock* pkClock = Make(0, 0, 0);
    // Binding hands the clock the entry's value first.
    CGUIDataPool::Register(ceTimeEntry, pkClock);
    pkClock->SetTime(23, 59, 58);
    pkClock->SetAutoStart(true);
    EXPECT_TRUE(Timer().IsAnimating(pkClock));
    // One second on the fixture's clock lets Timer().Process step the running clock from 58 to 59
    // seconds.
    m_kClock.AdvanceMs(1000);
    Timer().Process();
    EXPECT_EQ(pkClock->GetSecond(), 59);
    // The data pool gets its own processing pass before Get, so the published text is read
    // afterwards.
    CGUIDataPoolAccess::Process();
    CGUIValue kValue;
    CGUIDataPool::Get(ceTimeEntry, kValue);
    EXPECT_TRUE(kValue.ToString() == Qe_String("23:59:59"));
    // The day wraps.
    m_kClock.AdvanceMs(1000);
    Timer().Process();
    // 23:59:59 plus one second gives 0, not 86400.
    EXPECT_EQ(pkClock->GetTimeInSeconds(), 0u);
    // A fraction of a late call is dropped.
    pkClock->DoAnimate(1.7f);
    EXPECT_EQ(pkClock->GetTimeInSeconds(), 1u);
    pkClock->DoAnimate(0.9f);
    EXPECT_EQ(pkClock->GetTimeInSeconds(), 1u);

    // A day plus 3661 seconds wraps to 3661 and is published as "01:01:01". The next case shows
    // that each field is zero-padded to two digits.
    pkClock->SetValue(CGUIValue(static_cast<Qe_UInt>(86400 + 3661)));
    CGUIDataPoolAccess::Process();
    CGUIDataPool::Get(ceTimeEntry, kValue);
    EXPECT_TRUE(kValue.ToString() == Qe_String("01:01:01"));
    pkClock->SetValue(CGUIValue(static_cast<Qe_UInt>(9 * 3600 + 5 * 60 + 7)));
    CGUIDataPoolAccess::Process();
    CGUIDataPool::Get(ceTimeEntry, kValue);
    EXPECT_TRUE(kValue.ToString() == Qe_String("09:05:07"));

    pkClock->SetAutoStart(false);
    // Switching auto start off takes the clock off the timer.
    EXPECT_FALSE(Timer().IsAnimating(pkClock));
}

TEST_F(GUIClockTest, StreamKeepsTheStartTimeAndReadsVersionOne)
{
    CGUIClock* pkClock = Make(7, 8, 9);
    pkClock->SetImages(Image(IMG_BIG), Image(IMG_NORMAL), Image(IMG_NORMAL), DUMMY_IMAGE);
    pkClock->SetMinuteNeedleColor(GUI_PROP_DEFAULT_COLOR);
    pkClock->ShowShadows(true);
    pkClock->SetAutoStart(true);
    pkClock->SetTime(10, 11, 12); // running: the start time is what is written
    CScriptedStreamWriter kWriter;
    pkClock->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_CLOCK));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 2));

    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIClock> pkCopy(static_cast<CGUIClock*>(kFactory.CreateControl(GUI_CLOCK)));
    {
        // The reader starts at ClassVersion and leaves out the final item. AtEnd proves that
        // ReadFromStream consumed every item in between.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    // The copy holds the written start time 7:08:09, not the running 10:11:12.
    EXPECT_EQ(pkCopy->GetTimeInSeconds(), 7u * 3600 + 8 * 60 + 9);
    // A minute colour of GUI_PROP_DEFAULT_COLOR comes back as cuiColorNormal.
    EXPECT_EQ(pkCopy->GetMinuteNeedleColor(), cuiColorNormal);
    EXPECT_TRUE(pkCopy->GetShowShadows());
    // Auto start read from the stream puts the copy straight on the timer.
    EXPECT_TRUE(Timer().IsAnimating(pkCopy.get()));
    // Four requests: the hour and minute images of both the original and the copy are IMG_NORMAL.
    EXPECT_EQ(Requests(IMG_NORMAL), 4);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }

    // Version 1: hex colours; out-of-range start numbers wrap.
    Script_t kV1;
    // Rebuilds the version-2 script as version 1: the version item is relabelled, every colour
    // becomes a hex item, and an out-of-range hour is put in.
    for (const ScriptItem& rkItem : Script_t(kScript.begin() + 2, kScript.end() - 1))
    {
        if (rkItem == S::Int("ClassVersion", 2))
        {
            kV1.push_back(S::Int("ClassVersion", 1));
        }
        else if (rkItem.eKind == ScriptItem::COLOR)
        {
            kV1.push_back(S::Hex(rkItem.kTag, 0xFF445566u));
        }
        else if (rkItem.kTag == "StartHours")
        {
            kV1.push_back(S::UByte("StartHours", 30));
        }
        else
        {
            kV1.push_back(rkItem);
        }
    }
    {
        CScriptedStreamReader kReader(kV1);
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    // StartHours 30 reads as 30 mod 24 = 6.
    EXPECT_EQ(pkCopy->GetHour(), 6);
    EXPECT_EQ(pkCopy->GetShadowColor(), 0xFF445566u);
    // A second read keeps the count at four, so the copy's earlier images are not still counted
    // alongside the new ones.
    EXPECT_EQ(Requests(IMG_NORMAL), 4);
    {
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 3)});
        EXPECT_THROW(pkCopy->ReadFromStream(), CGUIStreamingException);
    }
    // After the failed read the copy is off the timer and holds no images, which leaves only the
    // original's two requests.
    EXPECT_FALSE(Timer().IsAnimating(pkCopy.get()));
    EXPECT_EQ(Requests(IMG_NORMAL), 2);
    pkCopy.reset();
    delete pkClock;
    // Deleting both clocks releases every remaining request.
    EXPECT_EQ(Requests(IMG_NORMAL), 0);
    EXPECT_EQ(Requests(IMG_BIG), 0);
}
