/*
 * Tests CGUICalendar on the control fixture's dialog: static date arithmetic, the drawn month
 * grid, hit-testing of clicks, publishing to the data pool, swipe navigation, month and day names
 * given as text IDs, and streaming. Make builds a 350 by 350... at (100, 100) with size 350 by
 * 270, sets all three fonts to ceFont, which the constructor registered, and settles. The texts
 * and positions drawn are read from the test font wrapper, and the blits from the recording
 * graphics wrapper. The streaming tests also count image and font requests, to show that copies
 * and failed reads leave them balanced.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/streaming/DataPoolAccess.h"

#include "controls/values/GUICalendar.h"
#include "streaming/GUIDataPool.h"
#include "streaming/GUILocalisationHandler.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIStreamReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace controltest;

namespace
{
typedef ScriptItem S;

// The three IDs are each 1 in their own resource enum.
const DataPoolResource_t ceDateEntry = static_cast<DataPoolResource_t>(1);
const FontResource_t ceFont = static_cast<FontResource_t>(1);
const TextResource_t ceJanuary = static_cast<TextResource_t>(1);

class GUICalendarTest : public CControlFixture
{
protected:
    GUICalendarTest()
    {
        Resources().RegisterFontResource("calendar.ttf", ceFont, 10, CFntWrap::FNT_NORMAL, false);
    }
    // 350 x 270 at (100, 100): cells 50 x 35, the grid from y 160 (headline and weekday row of 30).
    CGUICalendar* Make()
    {
        CGUICalendar* pkCalendar = new CGUICalendar(&Dialog(), 100, 100, 350, 270);
        pkCalendar->SetFont(ceFont);
        pkCalendar->SetHeadlineFont(ceFont);
        pkCalendar->SetInactiveFont(ceFont);
        Settle();
        return pkCalendar;
    }
    // Formats the date as year-month-day without zero padding, e.g. "2019-1-1". The string
    // published to the data pool is padded ("2019-02-28").
    static std::string Date(const CGUICalendar& rkCalendar)
    {
        Qe_UByte ubDay = 0;
        Qe_UByte ubMonth = 0;
        Qe_UInt uiYear = 0;
        rkCalendar.GetDate(ubDay, ubMonth, uiYear);
        return std::to_string(uiYear) + "-" + std::to_string(ubMonth) + "-" + std::to_string(ubDay);
    }
    static std::string Text(const Qe_String& kText)
    {
        Qe_Char* pcText = kText.ToASCII_Alloc();
        const std::string kCopy(pcText != nullptr ? pcText : "");
        delete[] pcText;
        return kCopy;
    }
    static CGUILocalisationHandler& Localisation()
    {
        return CGUIComponentManager::GetInstance().GetLocalisationHandler();
    }
};
} // namespace

// The leap-year checks show that 1900 is not a leap year but 2000 is. The weekday results count 0
// as Sunday: 1 March 2020 was a Sunday, 29 February 2020 a Saturday, 6, and 1 January 2019 a
// Tuesday, 2.
TEST_F(GUICalendarTest, DateArithmetic)
{
    EXPECT_TRUE(CGUICalendar::IsLeapYear(2000));
    EXPECT_FALSE(CGUICalendar::IsLeapYear(1900));
    EXPECT_TRUE(CGUICalendar::IsLeapYear(2024));
    EXPECT_EQ(CGUICalendar::CalculateNumberOfDays(2, 2000), 29);
    EXPECT_EQ(CGUICalendar::CalculateNumberOfDays(2, 1900), 28);
    EXPECT_EQ(CGUICalendar::CalculateNumberOfDays(2, 2024), 29);
    EXPECT_EQ(CGUICalendar::CalculateNumberOfDays(12, 2019), 31);
    EXPECT_EQ(CGUICalendar::CalcWeekdayFromDate(29, 2, 2020), 6);
    EXPECT_EQ(CGUICalendar::CalcWeekdayFromDate(1, 3, 2020), 0);
    EXPECT_EQ(CGUICalendar::CalcWeekdayFromDate(1, 1, 2019), 2);
    EXPECT_FALSE(CGUICalendar::IsValidInput(29, 2, 2019));
    EXPECT_FALSE(CGUICalendar::IsValidInput(1, 13, 2019));
    EXPECT_TRUE(CGUICalendar::IsValidInput(29, 2, 2020));
}

TEST_F(GUICalendarTest, LaysOutTheMonthWithLeadingAndTrailingDays)
{
    CGUICalendar* pkCalendar = Make();
    // 1 January 2019 is a Tuesday and the weekday row starts with M, so the 1st is in cell 1. That
    // leaves one leading day (31), 31 days and three trailing days, 35 cells in 5 rows of 7.
    EXPECT_EQ(pkCalendar->GetStartCell(), 1);
    EXPECT_EQ(pkCalendar->GetNumberOfDays(), 31);
    pkCalendar->SetImages(DUMMY_IMAGE, Image(IMG_BIG));
    m_kFonts.ClearDrawn();
    Draw(*pkCalendar);
    std::vector<std::string> akTexts;
    for (const CTestFontWrap::Drawn_t& rkDrawn : m_kFonts.Drawn())
    {
        akTexts.push_back(rkDrawn.m_kText);
    }
    std::vector<std::string> akExpected = {"January 2019", "M", "T", "W", "T", "F", "S", "S", "31"};
    for (int i = 1; i <= 31; ++i)
    {
        akExpected.push_back(std::to_string(i));
    }
    akExpected.insert(akExpected.end(), {"1", "2", "3"});
    EXPECT_EQ(akTexts, akExpected);
    // The 1st sits in the second cell of the first row, the 7th starts the second row.
    const std::vector<CTestFontWrap::Drawn_t>& akDrawn = m_kFonts.Drawn();
    // Drawn item 0 is the headline, 1 to 7 are the weekdays, 8 is the leading 31, so item 9 is the
    // 1st and item 15 the 7th. With cells 50 wide from x 100, cell 1 spans 150 to 200. With rows
    // 35 high from y 160, row 0 ends at 195.
    ASSERT_EQ(akDrawn.size(), akExpected.size());
    EXPECT_LT(akDrawn[9].m_vX, 200.0f);
    EXPECT_GT(akDrawn[9].m_vX, 150.0f);
    EXPECT_LT(akDrawn[9].m_vY, 195.0f);
    EXPECT_LT(akDrawn[15].m_vX, 150.0f);
    EXPECT_GT(akDrawn[15].m_vY, 195.0f);
    // The marker on the selected day's cell.
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_FALSE(akBlits.empty());
    // Arguments 5 and 6 are the marker's position, (150, 160): the top-left of the selected 1st's
    // cell.
    EXPECT_EQ(akBlits[0].m_avArgs[5], 150.0f);
    EXPECT_EQ(akBlits[0].m_avArgs[6], 160.0f);

    // A month that starts on the first day of the week has no leading days.
    pkCalendar->SetFirstDayOfWeek(0);
    // 1 September 2019 is a Sunday and the week now starts on day 0, so there is no leading cell
    // and item 8, right after the weekdays, is "1".
    pkCalendar->SetDate(1, 9, 2019);
    EXPECT_EQ(pkCalendar->GetStartCell(), 0);
    m_kFonts.ClearDrawn();
    Draw(*pkCalendar);
    EXPECT_EQ(m_kFonts.Drawn()[8].m_kText, "1");
}

TEST_F(GUICalendarTest, ClicksSelectDaysOfTheMonthOnlyAndPublishTheDate)
{
    CGUICalendar* pkCalendar = Make();
    CGUIDataPool::Register(ceDateEntry, pkCalendar);
    // Column is (x - 100) / 50 and row is (y - 160) / 35. x 110 hits column 0, the leading day,
    // and the click returns false. x 160 hits column 1, the 1st.
    EXPECT_FALSE(pkCalendar->DoClick(110, 170)); // the leading 31 December
    EXPECT_TRUE(pkCalendar->DoClick(160, 170));
    EXPECT_EQ(Date(*pkCalendar), "2019-1-1");
    // Slightly above the grid (in the weekday row) still counts as its first row.
    EXPECT_TRUE(pkCalendar->DoClick(210, 150));
    EXPECT_EQ(Date(*pkCalendar), "2019-1-2");
    // (310, 310) is column 4, row 4, cell 32. With start cell 1 that is day 32, past the 31st, so
    // it is a trailing day. (260, 300) is cell 31, day 31.
    EXPECT_FALSE(pkCalendar->DoClick(310, 310)); // the trailing 1 February
    EXPECT_TRUE(pkCalendar->DoClick(260, 300));  // row 4, column 3: the 31st
    EXPECT_EQ(Date(*pkCalendar), "2019-1-31");
    // A month with fewer days keeps a valid day.
    pkCalendar->NextMonth();
    EXPECT_EQ(Date(*pkCalendar), "2019-2-28");
    // The published value is only readable after the data pool has been processed.
    CGUIDataPoolAccess::Process();
    CGUIValue kValue;
    CGUIDataPool::Get(ceDateEntry, kValue);
    EXPECT_EQ(Text(kValue.ToString()), "2019-02-28");
    pkCalendar->PreviousMonth();
    pkCalendar->PreviousMonth();
    EXPECT_EQ(Date(*pkCalendar), "2018-12-28");
    // Far outside the grid nothing is selected.
    EXPECT_FALSE(pkCalendar->DoClick(100, -50000));
    // With a width of 0 no cell can be hit.
    pkCalendar->SetWidth(0);
    EXPECT_FALSE(pkCalendar->DoClick(100, 200));
}

TEST_F(GUICalendarTest, SwipesChangeMonthOrYearWithTouchControl)
{
    CGUICalendar* pkCalendar = Make();
    struct Case_t
    {
        Qe_Value vDX, vDY;
        const char* pcDate;
    };
    // Each case starts from the date the previous case left. Horizontal drags of 50 change the
    // year (left forward, right back), vertical drags of 50 change the month (up forward, down
    // back), and a 30 by 30 drag changes nothing.
    const Case_t akCases[] = {{-50, 10, "2020-1-1"}, {50, -10, "2019-1-1"}, {-10, -50, "2019-2-1"},
                              {10, 50, "2019-1-1"},  {30, 30, "2019-1-1"}};
    for (const Case_t& rkCase : akCases)
    {
        EXPECT_TRUE(pkCalendar->DoButtonDown(200, 200));
        EXPECT_TRUE(pkCalendar->DoDrag(0, 0, 200 + rkCase.vDX, 200 + rkCase.vDY));
        EXPECT_TRUE(pkCalendar->DoDragEnd(200 + rkCase.vDX, 200 + rkCase.vDY));
        EXPECT_EQ(Date(*pkCalendar), rkCase.pcDate) << rkCase.vDX << ", " << rkCase.vDY;
    }
    // Without touch control the button and drag handlers return false and the date stays.
    pkCalendar->SetTouchControl(false);
    EXPECT_FALSE(pkCalendar->DoButtonDown(200, 200));
    EXPECT_FALSE(pkCalendar->DoDragEnd(100, 200));
    EXPECT_EQ(Date(*pkCalendar), "2019-1-1");
}

TEST_F(GUICalendarTest, NamesGivenAsTextIDsFollowTheLanguage)
{
    CGUICalendar* pkCalendar = Make();
    // Month 0 is given as a text ID, so it follows the new language text "Janvier". Month 1 is a
    // plain string and stays "Feb". Index 12 is outside the twelve months: it is not stored and
    // reads back empty.
    Localisation().SetText(ceJanuary, Qe_String("Januar"), false);
    pkCalendar->SetMonthText(0, ceJanuary);
    pkCalendar->SetMonthText(1, Qe_String("Feb"));
    pkCalendar->SetMonthText(12, Qe_String("none"));
    EXPECT_EQ(Text(pkCalendar->GetMonthText(0)), "Januar");
    EXPECT_EQ(Text(pkCalendar->GetMonthText(12)), "");
    Localisation().SetText(ceJanuary, Qe_String("Janvier"), true);
    EXPECT_EQ(Text(pkCalendar->GetMonthText(0)), "Janvier");
    EXPECT_EQ(Text(pkCalendar->GetMonthText(1)), "Feb");
    m_kFonts.ClearDrawn();
    Draw(*pkCalendar);
    EXPECT_EQ(m_kFonts.Drawn()[0].m_kText, "Janvier 2019");
}

TEST_F(GUICalendarTest, StreamClampsDatesRoundTripsAndBalancesRequests)
{
    CGUICalendar* pkCalendar = Make();
    pkCalendar->SetImages(Image(IMG_BIG), Image(IMG_NORMAL));
    pkCalendar->SetDate(15, 6, 2021);
    pkCalendar->SetFirstDayOfWeek(0);
    pkCalendar->SetShowWeekDays(false);
    pkCalendar->SetFontColor(GUI_PROP_DEFAULT_COLOR);
    pkCalendar->SetDayText(2, Qe_String("Di"));
    pkCalendar->SetMonthText(5, ceJanuary);
    CScriptedStreamWriter kWriter;
    pkCalendar->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    // Item 1 is the control class ID and item 2 the class version. The copy is read from item 2
    // on, without the last item.
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_CALENDAR));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 4));

    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUICalendar> pkCopy(static_cast<CGUICalendar*>(kFactory.CreateControl(GUI_CALENDAR)));
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(Date(*pkCopy), "2021-6-15");
    EXPECT_FALSE(pkCopy->GetShowWeekDays());
    // The default colour written out reads back as cuiColorNormal.
    EXPECT_EQ(pkCopy->GetFontColor(), cuiColorNormal);
    EXPECT_EQ(Text(pkCopy->GetDayText(2)), "Di");
    // The original and the copy each hold one IMG_NORMAL request. Each has three font setters on
    // ceFont, which gives 6 font requests.
    EXPECT_EQ(Requests(IMG_NORMAL), 2);
    EXPECT_EQ(Resources().GetFontRequestCount(ceFont), 6);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        // Writing the copy again gives exactly the original script.
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }

    // Out-of-range dates are clamped: day 0 and month 13 give the 1st of January, year 5000 is 3000.
    Script_t kClamped(kScript.begin() + 2, kScript.end() - 1);
    for (ScriptItem& rkItem : kClamped)
    {
        if (rkItem.kTag == "Day")
        {
            rkItem = S::UByte("Day", 0);
        }
        else if (rkItem.kTag == "Month")
        {
            rkItem = S::UByte("Month", 13);
        }
        else if (rkItem.kTag == "Year")
        {
            rkItem = S::UInt("Year", 5000);
        }
    }
    {
        CScriptedStreamReader kReader(kClamped);
        pkCopy->ReadFromStream();
    }
    // Day 0 and month 13 become the 1st of January, and year 5000 becomes 3000.
    EXPECT_EQ(Date(*pkCopy), "3000-1-1");
    // Day 31 of a month of 30 days is its last day.
    for (ScriptItem& rkItem : kClamped)
    {
        if (rkItem.kTag == "Day")
        {
            rkItem = S::UByte("Day", 31);
        }
        else if (rkItem.kTag == "Month")
        {
            rkItem = S::UByte("Month", 4);
        }
    }
    {
        CScriptedStreamReader kReader(kClamped);
        pkCopy->ReadFromStream();
    }
    // April has 30 days, so day 31 is clamped to the 30th.
    EXPECT_EQ(Date(*pkCopy), "3000-4-30");

    // A stream that breaks off frees nothing twice.
    {
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 5)});
        EXPECT_THROW(pkCopy->ReadFromStream(), CGUIStreamingException);
    }
    // After the failed read only the original's IMG_NORMAL request remains. Deleting both
    // calendars brings every count to 0.
    EXPECT_EQ(Requests(IMG_NORMAL), 1);
    pkCopy.reset();
    delete pkCalendar;
    EXPECT_EQ(Requests(IMG_NORMAL), 0);
    EXPECT_EQ(Requests(IMG_BIG), 0);
    EXPECT_EQ(Resources().GetFontRequestCount(ceFont), 0);
}

TEST_F(GUICalendarTest, ReadsVersionsOneToThree)
{
    CGUICalendar kSource;
    kSource.SetDate(3, 5, 2022);
    kSource.SetShowWeekDays(false);
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(false);
    const Script_t kScript = kWriter.GetScript();
    // Older versions: no text group; before version 3 no "ShowWeekDays"; version 1 with hex colours.
    for (Qe_Int iVersion = 1; iVersion <= 3; ++iVersion)
    {
        Script_t kOld;
        bool bInTexts = false;
        for (const ScriptItem& rkItem : kScript)
        {
            if (rkItem == S::Comment("MonthTexts"))
            {
                bInTexts = true;
            }
            const bool bSkip = bInTexts || (iVersion < 3 && rkItem.kTag == "ShowWeekDays");
            if (rkItem == S::Comment("/DayTexts"))
            {
                bInTexts = false;
            }
            if (bSkip)
            {
                continue;
            }
            if (rkItem == S::Int("ClassVersion", 4))
            {
                kOld.push_back(S::Int("ClassVersion", iVersion));
            }
            else if (iVersion == 1 && rkItem.eKind == ScriptItem::COLOR)
            {
                kOld.push_back(S::Hex(rkItem.kTag, 0xFF112233u));
            }
            else
            {
                kOld.push_back(rkItem);
            }
        }
        CGUICalendar kCopy;
        {
            CScriptedStreamReader kReader(kOld);
            kCopy.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
        }
        EXPECT_EQ(Date(kCopy), "2022-5-3") << iVersion;
        // Before version 3 the weekday row keeps its default.
        EXPECT_EQ(kCopy.GetShowWeekDays(), iVersion < 3) << iVersion;
        // Version 1 reads the hex colour 0xFF112233. Later versions read 0xFF000000 as written.
        // Month 4 keeps its default name because no text group was read.
        EXPECT_EQ(kCopy.GetHeadlineColor(), iVersion == 1 ? 0xFF112233u : 0xFF000000u) << iVersion;
        EXPECT_EQ(Text(kCopy.GetMonthText(4)), "May");
    }
}
