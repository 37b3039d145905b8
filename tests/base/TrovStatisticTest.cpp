// The debug statistics: counters, timers and watches with their texts, priority groups, and the
// collector's frame rate, text columns and timer bar, drawn into a recording bitmap.
#include "base/Qe_Platform.h"
#include "base/Trov_StatCounter.h"
#include "base/Trov_Statistic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The microsecond clock behind Qe_GetTicks64, stepped by the test.
struct StatClock
{
    // The fixture sets this to 5,000,000 microseconds at the start of each test. It is an inline
    // static, so every test in this file shares the one value.
    static inline Qe_UInt64 ms_uiMicros = 0;
    static Qe_Time64 Ticks()
    {
        // Splits the 64-bit count into the high and low 32-bit words that Qe_Time64 takes;
        // 5,000,000 fits in the low word, leaving the high word 0.
        return Qe_Time64(static_cast<Qe_UInt>(ms_uiMicros >> 32),
                         static_cast<Qe_UInt>(ms_uiMicros & 0xFFFFFFFFu));
    }
    static void AdvanceMs(Qe_UInt uiMs) { ms_uiMicros += static_cast<Qe_UInt64>(uiMs) * 1000u; }
};

class TrovTest : public ::testing::Test
{
protected:
    TrovTest()
    {
        StatClock::ms_uiMicros = 5000000;
        // From here on Qe_GetTicks64 reads this stepped clock; the destructor uninstalls it by
        // passing nullptr.
        Qe_SetTickSource(&StatClock::Ticks);
    }
    ~TrovTest() override { Qe_SetTickSource(nullptr); }

    static std::string Text(Trov_StatCounter& rkCounter, Qe_UInt uiFrames = 1)
    {
        Qe_Char acBuffer[Trov_cuiTextBufferSize];
        const Qe_Char* pcText = rkCounter.Get(acBuffer, uiFrames);
        return pcText != nullptr ? pcText : "<none>";
    }

    // Runs one measured section of uiMs.
    static void Measure(Trov_StatCounter& rkTimer, Qe_UInt uiMs)
    {
        // The clock moves only between Set and Add, so each call adds exactly uiMs to the timer;
        // calls of 3 and 2 ms give 5 ms in all.
        rkTimer.Set(0);
        StatClock::AdvanceMs(uiMs);
        rkTimer.Add(0);
    }
};

// Records the debug-font and fill calls; the debug font is 6 pixels per character and 10 per line.
class CRecordingBitmap
{
public:
    void DebugText(const char* pcText, Qe_UInt uiX, Qe_UInt uiY, Qe_UInt uiColor)
    {
        m_akCalls.push_back("text " + std::to_string(uiX) + "," + std::to_string(uiY) + " " +
                            std::to_string(uiColor) + " " + pcText);
    }
    void DebugTextMeasure(const char* pcText, Qe_UInt, Qe_UInt, Qe_UInt& ruiWidth, Qe_UInt& ruiHeight)
    {
        // Width is the longest line at 6 pixels a character, and height is 10 per line; an empty
        // text measures 0 by 0. The three lines "FPS :", "bytes :" and "draw :" measure 42 by 30.
        Qe_UInt uiLine = 0;
        ruiWidth = 0;
        ruiHeight = pcText[0] != '\0' ? 10 : 0;
        for (const char* pcChar = pcText; *pcChar != '\0'; ++pcChar)
        {
            if (*pcChar == '\n')
            {
                uiLine = 0;
                ruiHeight += 10;
                continue;
            }
            uiLine += 6;
            ruiWidth = std::max(ruiWidth, uiLine);
        }
    }
    void FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX, Qe_Int iY, Qe_UInt uiColor, Qe_UInt uiFlags)
    {
        m_akCalls.push_back("fill " + std::to_string(iX) + "," + std::to_string(iY) + " " +
                            std::to_string(uiWidth) + "x" + std::to_string(uiHeight) + " " +
                            std::to_string(uiColor) + " " + std::to_string(uiFlags));
    }
    // These are the last pixel indexes of an 800 by 480 area, from which the lower-right placement
    // counts back.
    Qe_UInt GetClipMaxX() const { return 799; }
    Qe_UInt GetClipMaxY() const { return 479; }

    std::vector<std::string> m_akCalls;
};

Qe_UInt Range(Qe_UInt uiMin, Qe_UInt uiMax)
{
    // Packs the lower bound into the top 16 bits and the upper bound into the bottom 16 bits:
    // Range(100, 199) is 100 * 65536 + 199.
    return (uiMin << 16) | uiMax;
}
} // namespace

TEST_F(TrovTest, SumCounterShowsTheFramesTotal)
{
    Trov_StatCounterS kSum(1, "bytes");
    kSum.Add(1.5f);
    kSum.Add(2.0f);
    // 1.5 + 2.0, shown with two decimals; Nextframe then clears the sum, and Set replaces it.
    EXPECT_EQ(Text(kSum), "3.50");
    kSum.Nextframe();
    EXPECT_EQ(Text(kSum), "0.00");
    kSum.Set(7);
    EXPECT_EQ(Text(kSum), "7.00");
}

TEST_F(TrovTest, RangeCounterShowsTheFrameWithItsExtremes)
{
    Trov_StatCounterR kRange(1, "span");
    EXPECT_EQ(Text(kRange), "none");
    kRange.Set(4.0f);
    EXPECT_EQ(Text(kRange), "none");
    kRange.Add(2.0f);
    // Set alone still shows none. After Add, the frame value is 4 + 2 and the extremes are the
    // single values 2 and 4.
    EXPECT_EQ(Text(kRange), "6.0000    [2.00..4.00]");
    kRange.Nextframe();
    kRange.Add(9.0f);
    // The new frame shows only 9, but the extremes carry over from the earlier frame.
    EXPECT_EQ(Text(kRange), "9.0000    [2.00..9.00]");
}

TEST_F(TrovTest, TimersMeasureMilliseconds)
{
    Trov_PerfCounter kTimer(1, "draw");
    EXPECT_EQ(Text(kTimer), "<none>");
    Measure(kTimer, 3);
    Measure(kTimer, 2);
    // 5 ms measured over 2 frames averages 2.5 ms.
    EXPECT_EQ(kTimer.GetMS(2), 2.5f);
    EXPECT_EQ(Text(kTimer, 2), "2.5000");

    Trov_PerfCounterReal kLast(1, "last");
    EXPECT_EQ(Text(kLast), "<none>");
    Measure(kLast, 3);
    Measure(kLast, 2);
    // The last-interval timer shows only the latest section, 2 ms, whatever frame count it is
    // given.
    EXPECT_EQ(Text(kLast, 7), "2.0000 ms");
}

TEST_F(TrovTest, HistoryTimerAveragesTheLastTenFrames)
{
    Trov_PerfCounterH kTimer(1, "frame");
    EXPECT_EQ(Text(kTimer), "<none>");
    for (int i = 0; i < 3; ++i)
    {
        Measure(kTimer, 6);
        kTimer.Nextframe();
    }
    // Three frames of 6 ms give 18 / 3, so the slots of the ten that were never filled do not
    // count as zero.
    EXPECT_EQ(kTimer.GetMS(1), 6.0f);
    EXPECT_EQ(Text(kTimer), "6.0000");

    Trov_PerfCounterH kAlternating(1, "alternating");
    for (int i = 0; i < 14; ++i)
    {
        Measure(kAlternating, i % 2 == 0 ? 2 : 4);
        kAlternating.Nextframe();
    }
    // Of the 14 frames, the last ten (i from 4 to 13) hold five of 2 ms and five of 4 ms: 30 / 10
    // = 3.
    EXPECT_EQ(kAlternating.GetMS(1), 3.0f);
}

TEST_F(TrovTest, WatchesShowTheirVariables)
{
    Qe_UByte ubByte = 10;
    Qe_UShort usShort = 0x1234;
    Qe_Bool bFlag = true;
    Qe_Int iInt = -5;
    Qe_UInt uiUInt = 7;
    float fFloat = 1.5f;
    Qe_Value vValue = 0.25f;
    Qe_Fixed iFixed = 98304; // 1.5
    double dDouble = 2.5;
    Trov_StatWatchUB kByte(1, "b", &ubByte);
    Trov_StatWatchUS kShort(1, "s", &usShort);
    Trov_StatWatchB kFlag(1, "f", &bFlag);
    Trov_StatWatchI kInt(1, "i", &iInt);
    Trov_StatWatchUI kUInt(1, "u", &uiUInt);
    Trov_StatWatchF kFloat(1, "x", &fFloat);
    Trov_StatWatchV kValue(1, "v", &vValue);
    Trov_StatWatchFX kFixed(1, "fx", &iFixed);
    Trov_StatWatchDouble kDouble(1, "d", &dDouble);
    Trov_StatWatchI kNull(1, "n", nullptr);
    Trov_StatWatchFX kNullFixed(1, "n", nullptr);
    // The byte and short watches print hex and then decimal, 0x1234 being 4660.
    EXPECT_EQ(Text(kByte), "0a (10)");
    EXPECT_EQ(Text(kShort), "1234 (4660)");
    EXPECT_EQ(Text(kFlag), "true");
    EXPECT_EQ(Text(kInt), "-5");
    EXPECT_EQ(Text(kUInt), "7");
    EXPECT_EQ(Text(kFloat), "1.5000");
    EXPECT_EQ(Text(kValue), "0.2500");
    EXPECT_EQ(Text(kFixed), "1.5000");
    EXPECT_EQ(Text(kDouble), "2.500000");
    EXPECT_EQ(Text(kNull), "NULL");
    EXPECT_EQ(Text(kNullFixed), "NULL");
    bFlag = false;
    // Watches read their variable at each Get, so the changed flag shows at once.
    EXPECT_EQ(Text(kFlag), "false");
}

TEST_F(TrovTest, NamesAreCutTo64Characters)
{
    const std::string kLong(100, 'n');
    Trov_StatCounterS kCounter(1, kLong.c_str());
    EXPECT_EQ(std::string(kCounter.GetName()), kLong.substr(0, 64));
}

TEST_F(TrovTest, GroupsSelectByPriorityRanges)
{
    const Trov_Group kGroup(1, Range(0, 9), Range(100, 199));
    EXPECT_EQ(kGroup.GetQuantity(), 2u);
    EXPECT_TRUE(kGroup.isInGroup(5));
    EXPECT_TRUE(kGroup.isInGroup(150));
    // Upper bounds are inclusive: 199 lies in Range(100, 199).
    EXPECT_TRUE(kGroup.isInGroup(199));
    EXPECT_FALSE(kGroup.isInGroup(50));
    const Trov_Group kJoined = kGroup | Trov_Group(Range(50, 50));
    EXPECT_EQ(kJoined.GetQuantity(), 3u);
    EXPECT_TRUE(kJoined.isInGroup(50));
    // At most 32 ranges.
    Trov_Group kMany(Range(0, 0));
    for (int i = 0; i < 40; ++i)
    {
        // Joining the same range again still adds one, so 1 + 40 ranges would make 41, and the
        // quantity stops at 32.
        kMany = kMany | Trov_Group(Range(1, 1));
    }
    EXPECT_EQ(kMany.GetQuantity(), 32u);
}

TEST_F(TrovTest, NameHashes)
{
    EXPECT_EQ(Trov_PerfCounter::HashName("", 0), 0x7FFFEF80u);
    EXPECT_EQ(Trov_PerfCounter::HashName("A", 0), 0x7FFE8DD7u);
    // The history and last-interval timers hash their name a second time.
    EXPECT_EQ(Trov_PerfCounter(0, "FPS").GetHash(), 0x7FFE17DBu);
    // The history and last-interval timers give equal hashes for one name, and both differ from
    // the plain timer's hash.
    EXPECT_EQ(Trov_PerfCounterH(0, "FPS").GetHash(), 0xC3D3CB2Au);
    EXPECT_EQ(Trov_PerfCounterReal(0, "FPS").GetHash(), 0xC3D3CB2Au);
}

TEST_F(TrovTest, CollectorCountsFramesAndTheirRate)
{
    Trov_Statistic kStatistic;
    // A new collector already counts one frame, so five NextFrame calls make 6.
    EXPECT_EQ(kStatistic.GetFrames(), 1u);
    for (int i = 0; i < 4; ++i)
    {
        kStatistic.NextFrame();
        StatClock::AdvanceMs(20);
    }
    kStatistic.NextFrame();
    EXPECT_EQ(kStatistic.GetFrames(), 6u);
    // The history's first slot holds the frame before the first measurement (0 ms): the rates summed
    // are 2, 3, 4 and 5 frames over 20, 40, 60 and 80 ms.
    EXPECT_NEAR(kStatistic.GetAllFPS(), 100.0f + 75.0f + 66.6667f + 62.5f, 0.001f);

    CRecordingBitmap kBitmap;
    kStatistic.ShowOnScreen(&kBitmap, Trov_Group(Range(0, 100)), O_UL, 10, 20, 0xFFFFFF, 0xFF000000);
    // "FPS :" is 5 characters or 30 pixels, so the value column starts at 10 + 30 + 8 = 48. 62.50
    // is the last rate, 5 frames over 80 ms, and 16.0 ms is 1000 / 62.5. With 0xFF000000 as the
    // last argument no offset copies are drawn, unlike the next test with 0x000000.
    EXPECT_EQ(kBitmap.m_akCalls,
              (std::vector<std::string>{"text 10,20 16777215 FPS :", "text 48,20 16777215 62.50 (16.0ms)"}));
}

TEST_F(TrovTest, ColumnsListTheGroupsEntriesFromTheChosenCorner)
{
    Trov_Statistic kStatistic;
    Trov_StatCounterS* pkBytes = new Trov_StatCounterS(5, "bytes");
    Trov_StatCounterS* pkHidden = new Trov_StatCounterS(50, "hidden");
    Trov_PerfCounter* pkDraw = new Trov_PerfCounter(7, "draw");
    Trov_PerfCounter* pkIdle = new Trov_PerfCounter(8, "idle"); // nothing measured: no line
    kStatistic.AddCounter(pkBytes);
    kStatistic.AddCounter(pkHidden);
    kStatistic.AddTimer(pkDraw);
    kStatistic.AddTimer(pkIdle);
    pkBytes->Add(12);
    Measure(*pkDraw, 4);

    CRecordingBitmap kBitmap;
    // Priorities 5, 7 and 8 fall in 0 to 9, while 50 does not. The idle timer was never measured
    // and shows no line either, leaving three lines with FPS first.
    kStatistic.ShowOnScreen(&kBitmap, Trov_Group(Range(0, 9)), O_LR, 10, 20, 0xFFFFFF, 0x000000);
    // Names "FPS :", "bytes :", "draw :": 7 characters wide, 3 lines high.
    const Qe_UInt uiX = 799 - 10 - 42;
    // In the lower-right corner, the 42 by 30 pixel block (7 characters of 6 pixels, 3 lines of
    // 10) ends 10 and 20 pixels inside the clip maxima.
    const Qe_UInt uiY = 479 - 20 - 30;
    const std::string kNames = "FPS :\nbytes :\ndraw :";
    const std::string kValues = "0.00 (0.0ms)\n12.00\n4.0000";
    // Each column is drawn first one pixel right and down in the last colour, 0, and then in place
    // in 0xFFFFFF, which std::to_string writes as 16777215. Values start 8 pixels after the
    // 42-pixel names.
    EXPECT_EQ(
        kBitmap.m_akCalls,
        (std::vector<std::string>{
            "text " + std::to_string(uiX + 1) + "," + std::to_string(uiY + 1) + " 0 " + kNames,
            "text " + std::to_string(uiX + 42 + 9) + "," + std::to_string(uiY + 1) + " 0 " + kValues,
            "text " + std::to_string(uiX) + "," + std::to_string(uiY) + " 16777215 " + kNames,
            "text " + std::to_string(uiX + 42 + 8) + "," + std::to_string(uiY) + " 16777215 " + kValues}));
}

TEST_F(TrovTest, BarSegmentsShareTheInnerHeight)
{
    Trov_Statistic kStatistic;
    Trov_PerfCounter* pkBlit = new Trov_PerfCounter(2, "blit");
    Trov_PerfCounter* pkDraw = new Trov_PerfCounter(1, "draw");
    kStatistic.AddTimer(pkBlit);
    kStatistic.AddTimer(pkDraw);
    Measure(*pkDraw, 1);
    Measure(*pkBlit, 3);

    CRecordingBitmap kBitmap;
    // The box is filled with the background colour with its top byte set, 0x112233 becoming
    // 0xFF112233, while labels keep 0x112233, written 1122867. Segments sit one pixel inside the
    // box, 28 wide, and each starts one pixel below the end of the one before: 21 + 24 + 1 = 46.
    kStatistic.BarOnScreen(&kBitmap, Trov_Group(Range(0, 9)), A_RIGHT, 10, 20, 30, 100, false, 0x112233);
    const std::string kDrawColour =
        std::to_string(0xFF000000u | Trov_Statistic::ms_auiColors[pkDraw->GetHash() % 12]);
    const std::string kBlitColour =
        std::to_string(0xFF000000u | Trov_Statistic::ms_auiColors[pkBlit->GetHash() % 12]);
    // (98 - 2) / 4 ms: 24 and 72 pixels, by ascending priority.
    EXPECT_EQ(kBitmap.m_akCalls, (std::vector<std::string>{
                                     "fill 10,20 30x100 " + std::to_string(0xFF112233u) + " 0",
                                     "fill 11,21 28x24 " + kDrawColour + " 0", "text 43,21 1122867 draw",
                                     "fill 11,46 28x72 " + kBlitColour + " 0", "text 43,46 1122867 blit"}));

    // Labels on the left end 4 pixels before the bar; the whole frame leaves the rest grey.
    kBitmap.m_akCalls.clear();
    kStatistic.NextFrame();
    StatClock::AdvanceMs(8);
    kStatistic.NextFrame();
    Measure(*pkDraw, 1);
    Measure(*pkBlit, 3);
    kStatistic.BarOnScreen(&kBitmap, Trov_Group(Range(0, 9)), A_LEFT, 100, 20, 30, 100, true, 0x112233);
    // The six calls are the box, two segments each with its label, and the grey rest.
    ASSERT_EQ(kBitmap.m_akCalls.size(), 6u);
    // Per frame (3 frames now): 0.67 and 2 ms of a frame of 4 ms (8 ms over the two frames in the
    // frame-rate history).
    EXPECT_EQ(kBitmap.m_akCalls[1], "fill 101,21 28x16 " + kDrawColour + " 0");
    EXPECT_EQ(kBitmap.m_akCalls[2], "text 73,21 1122867 draw");
    EXPECT_EQ(kBitmap.m_akCalls[3], "fill 101,38 28x48 " + kBlitColour + " 0");
    // The grey rest starts one pixel after the blit segment: 38 + 48 + 1 = 87.
    EXPECT_EQ(kBitmap.m_akCalls[5], "fill 101,87 28x32 " + std::to_string(0xFFA0A0A0u) + " 0");
}

TEST_F(TrovTest, NoTimeNoBar)
{
    Trov_Statistic kStatistic;
    kStatistic.AddTimer(new Trov_PerfCounter(1, "draw"));
    CRecordingBitmap kBitmap;
    // Nothing was measured, so not even the box is filled.
    kStatistic.BarOnScreen(&kBitmap, Trov_Group(Range(0, 9)), A_RIGHT, 0, 0, 30, 100, true, 0);
    EXPECT_TRUE(kBitmap.m_akCalls.empty());
}
