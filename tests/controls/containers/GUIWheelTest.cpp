/*
 * Tests the wheel control through a fixture that builds a 100 by 100 vertical wheel and records
 * every value it publishes with an observer probe. Animations are driven by advancing the fixture
 * clock and processing the shared timer in 50 ms steps, so each motion test can read the animation
 * target and then the resting state. The cases cover generating entries from ranges and added
 * texts, laying entries out around the middle slot, drags, taps, flings and scrolling from code,
 * and the pixel mapping. They also cover reading and writing the stream form for class versions 0
 * to 7, and they check that font and image request counts fall back once the wheels are destroyed.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "core/GUIObserver.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/text/GUIText.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "controls/containers/GUIWheel.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

// Two font IDs registered by the fixture, one for ordinary entries and one for the current entry,
// so that draws and request counts can tell the two apart.
const FontResource_t ceFontEntries = static_cast<FontResource_t>(3);
const FontResource_t ceFontCurrent = static_cast<FontResource_t>(4);

// Converts a wheel string through the script helper so that expectations compare plain std::string
// values.
std::string Utf8(const Qe_String& kText)
{
    return ScriptItem::ToUTF8(kText);
}

// Observer that stores the text of each value notification in arrival order; Make clears it, so a
// test sees only what the wheel publishes after setup.
class CTextProbe : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // The using declaration keeps the base class overloads visible next to this override.
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, Qe_UInt, Qe_UInt) override
    {
        m_akValues.push_back(Utf8(kValue.ToString()));
    }
    std::vector<std::string> m_akValues;
};

class CGUIWheelTest : public CControlFixture
{
protected:
    // Registers both fonts, at sizes 10 and 14, before any wheel exists, so the font setters and
    // the streamed font IDs find them.
    CGUIWheelTest()
    {
        Resources().RegisterFontResource("a.ttf", ceFontEntries, 10, CFntWrap::FNT_NORMAL, false);
        Resources().RegisterFontResource("b.ttf", ceFontCurrent, 14, CFntWrap::FNT_NORMAL, false);
    }
    // The shared timer that runs every wheel animation; tests ask it whether a given wheel is
    // still animating.
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

    // A vertical wheel 100 x 100 at (100, 50) with entries 20 high; the default range -10..10 step 2
    // unless bUseRange is false.
    CGUIWheel* Make(Qe_Bool bCyclic, Qe_Bool bUseRange = true)
    {
        // Parented to the fixture dialog but returned for the caller to own; the tests wrap it in
        // unique_ptr.
        CGUIWheel* pkWheel = new CGUIWheel(&Dialog(), 100, 50, 100, 100);
        pkWheel->SetCyclic(bCyclic);
        pkWheel->SetUseRange(bUseRange);
        pkWheel->SetDirection(CGUICommonEnums::OR_VERTICAL);
        // The probe is attached before it is cleared, so values the wheel publishes while it
        // builds itself are dropped.
        pkWheel->AddValueObserver(&m_kProbe);
        m_kProbe.m_akValues.clear();
        // Settle lets construction finish before a test measures anything.
        Settle();
        return pkWheel;
    }
    static std::vector<std::string> Texts(const CGUIWheel& rkWheel)
    {
        // Collects entry texts front to back, index 0 first, which is the order every expectation
        // is written in.
        std::vector<std::string> akTexts;
        for (CGUIWheel::NodeIter_t kIter = rkWheel.GetNodes().GetBegin(); kIter.IsValid(); ++kIter)
        {
            akTexts.push_back(Utf8((*kIter).m_sNodeText));
        }
        return akTexts;
    }
    static std::vector<Qe_Value> YPositions(const CGUIWheel& rkWheel)
    {
        std::vector<Qe_Value> avY;
        // Relative y of each entry's text element in list order, used to check where the layout
        // put it.
        for (CGUIWheel::NodeIter_t kIter = rkWheel.GetNodes().GetBegin(); kIter.IsValid(); ++kIter)
        {
            avY.push_back((*kIter).m_pkGUIText->GetRelYPos());
        }
        return avY;
    }
    static CGUIText* TextAt(const CGUIWheel& rkWheel, Qe_UInt uiIndex)
    {
        // The node is dereferenced without a check, so uiIndex must be below the entry count.
        return (*rkWheel.GetNodes().GetAt(uiIndex)).m_pkGUIText;
    }
    // Runs the 50-ms timer until the animation ends (bounded); the number of steps.
    Qe_UInt Run(CGUIWheel& rkWheel)
    {
        // The 200-step bound stops an animation that never ends after 10 simulated seconds instead
        // of hanging; the returned count lets a test check a duration.
        Qe_UInt uiSteps = 0;
        while (Timer().IsAnimating(&rkWheel) && uiSteps < 200)
        {
            // The clock moves before Process, so each timer tick sees 50 ms elapsed.
            m_kClock.AdvanceMs(50);
            Timer().Process();
            ++uiSteps;
        }
        return uiSteps;
    }
    // Offset inside the current entry along the wheel direction; at rest on an entry 20 high it is
    // 10, half the entry.
    static Qe_Value Offset(const CGUIWheel& rkWheel) { return rkWheel.GetCurrentScrollPosForCurrentDirection(); }

    CTextProbe m_kProbe;
};

// ---- Entries ----

TEST_F(CGUIWheelTest, RangesGenerateTheirEntriesGreatestFirst)
{
    // One row per range: bounds, step, minimal digit count, fill-up, prefix, postfix and the texts
    // expected in list order.
    struct Case_t
    {
        Qe_Int iMin, iMax, iStep, iDigits;
        const char* pcFill;
        const char* pcPrefix;
        const char* pcPostfix;
        std::vector<std::string> akExpected;
    };
    const Case_t akCases[] = {
        {-10, 10, 2, 0, "", "", "", {"10", "8", "6", "4", "2", "0", "-2", "-4", "-6", "-8", "-10"}},
        // The minimum is lowered to the maximum.
        {5, 1, 1, 0, "", "", "", {"1"}},
        {0, 10, 0, 0, "", "", "", {"Empty Range"}},
        // The sign of the step only chooses the first value.
        {0, 10, -3, 0, "", "", "", {"10", "7", "4", "1"}},
        {0, 10, 3, 0, "", "", "", {"9", "6", "3", "0"}},
        // Filled texts carry prefix and postfix, no longer parse and sort before the numbers.
        {0, 20, 5, 2, "0", "", " kg", {"05 kg", "00 kg", "20", "15", "10"}},
        // Fill-up goes in front once; the last digits remain.
        {-7, 7, 14, 3, "000", "<", ">", {"<007>", "<0-7>"}},
    };
    // A fresh cyclic wheel for each row, so no setting leaks from one case into the next.
    for (const Case_t& rkCase : akCases)
    {
        std::unique_ptr<CGUIWheel> pkWheel(Make(true));
        pkWheel->SetMinValue(rkCase.iMin);
        pkWheel->SetMaxValue(rkCase.iMax);
        pkWheel->SetStepSize(rkCase.iStep);
        pkWheel->SetMinDigitNumber(rkCase.iDigits);
        pkWheel->SetFillupString(rkCase.pcFill);
        pkWheel->SetPrefixString(rkCase.pcPrefix);
        pkWheel->SetPostfixString(rkCase.pcPostfix);
        // The setters only store values; AdaptWheel regenerates the entries from them.
        pkWheel->AdaptWheel();
        EXPECT_EQ(Texts(*pkWheel), rkCase.akExpected) << rkCase.iMin << ".." << rkCase.iMax << " " << rkCase.iStep;
        // Reads the stored minimum back: for the row 5..1 it is 1, because a minimum above the
        // maximum is lowered to it.
        EXPECT_EQ(pkWheel->GetMinValue(), rkCase.iMin > rkCase.iMax ? rkCase.iMax : rkCase.iMin);
    }

    // The default wheel rests on "0", index 5, centred.
    std::unique_ptr<CGUIWheel> pkDefault(Make(false));
    // The range 10 down to -10 in steps of 2 has 11 entries, and "0" is the sixth of them.
    EXPECT_EQ(pkDefault->GetCurrentIndex(), 5u);
    EXPECT_EQ(Utf8(pkDefault->GetCurrentValue()), "0");
    EXPECT_EQ(Offset(*pkDefault), 10.0f);

    // A focussed value that is the front entry (current already after generating) rests centred too.
    CGUIWheel kFront(&Dialog(), 0, 0, 100, 100);
    // Built without Make, so it has the default range and no observer; the focussed value is set
    // before the direction.
    kFront.SetFocussedValue("10");
    kFront.SetDirection(CGUICommonEnums::OR_VERTICAL);
    EXPECT_EQ(kFront.GetCurrentIndex(), 0u);
    EXPECT_EQ(kFront.GetCurrentScrollPosForCurrentDirection(), 10.0f);
    // 40 = (100 - 20) / 2, the top of the middle slot in a wheel 100 high with entries 20 high.
    EXPECT_EQ(TextAt(kFront, 0)->GetRelYPos(), 40.0f);
}

TEST_F(CGUIWheelTest, AHugeRangeIsCutToItsFirstTenThousandEntriesWithOneErrorLine)
{
    std::unique_ptr<CGUIWheel> pkWheel(Make(true));
    // Cleared so that only the error lines of this AdaptWheel are counted.
    m_kLog.Clear();
    pkWheel->SetMinValue(INT_MIN);
    pkWheel->SetMaxValue(INT_MAX);
    pkWheel->SetStepSize(1);
    pkWheel->AdaptWheel();
    EXPECT_EQ(pkWheel->GetNumberOfEntries(), 10000u);
    // The cut keeps 10000 values counted up from the minimum, INT_MIN to INT_MIN + 9999, and
    // sorting puts the greatest at the front.
    EXPECT_EQ(m_kLog.Count("ERROR: "), 1u);
    // The first values from the minimum, greatest first.
    EXPECT_EQ(Utf8((*pkWheel->GetNodes().GetBegin()).m_sNodeText), std::to_string(INT_MIN + 9999));
    // GetEnd is dereferenced here as the last entry, the smallest value.
    EXPECT_EQ(Utf8((*pkWheel->GetNodes().GetEnd()).m_sNodeText), std::to_string(INT_MIN));

    // A negative step over the full range: the difference does not overflow either.
    m_kLog.Clear();
    // A negative step starts at the maximum: INT_MAX, then INT_MAX + INT_MIN = -1; one more step
    // would pass below INT_MIN, so the list ends at two entries without an error line.
    pkWheel->SetStepSize(INT_MIN);
    pkWheel->AdaptWheel();
    EXPECT_EQ(Texts(*pkWheel), (std::vector<std::string>{std::to_string(INT_MAX), "-1"}));
    EXPECT_EQ(m_kLog.Count("ERROR: "), 0u);
}

TEST_F(CGUIWheelTest, AddingDeletingAndSearchingKeepTheCurrentText)
{
    std::unique_ptr<CGUIWheel> pkWheel(Make(true));
    // Sorted: a plain text goes before the numbers; "0" stays current at index 6 and is published again.
    pkWheel->AddEntry("Z", true);
    // A plain text ranks above every number, so "Z" goes to the front and pushes "0" from index 5
    // to 6.
    EXPECT_EQ(Texts(*pkWheel)[0], "Z");
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 6u);
    EXPECT_EQ(Utf8(pkWheel->GetCurrentValue()), "0");
    // Exactly one publication: the unchanged current text sent again after the insert.
    EXPECT_EQ(m_kProbe.m_akValues, std::vector<std::string>{"0"});

    // Deleting another entry keeps the current text; deleting the current one makes the front current.
    pkWheel->DeleteEntry("10");
    // Removing "10" from in front of "0" moves it back from index 6 to 5.
    EXPECT_EQ(Utf8(pkWheel->GetCurrentValue()), "0");
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 5u);
    pkWheel->DeleteEntry("nothing");
    // An unknown text removes nothing: 11 is the 12 entries minus "10".
    EXPECT_EQ(pkWheel->GetNumberOfEntries(), 11u);
    pkWheel->DeleteEntry("0");
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 0u);
    EXPECT_EQ(Utf8(pkWheel->GetCurrentValue()), "Z");
    // The new front entry is published when it becomes current.
    EXPECT_EQ(m_kProbe.m_akValues.back(), "Z");

    // Entries added without sorting stand in reverse order of adding; the last entry deleted leaves
    // "Empty Range".
    std::unique_ptr<CGUIWheel> pkList(Make(false, false));
    // Without a range the wheel starts with no entries and no placeholder.
    EXPECT_EQ(pkList->GetNumberOfEntries(), 0u);
    pkList->AddEntry("a", false);
    pkList->AddEntry("b", false);
    pkList->AddEntry("c", false);
    EXPECT_EQ(Texts(*pkList), (std::vector<std::string>{"c", "b", "a"}));
    // The first added entry stays current while later ones go in front of it, so its index grows
    // to 2.
    EXPECT_EQ(Utf8(pkList->GetCurrentValue()), "a");
    EXPECT_EQ(pkList->GetCurrentIndex(), 2u);
    for (const char* pcText : {"a", "b", "c"})
    {
        pkList->DeleteEntry(pcText);
    }
    // Deleting the last entry leaves the one placeholder entry, unlike the freshly made list that
    // held none.
    EXPECT_EQ(Texts(*pkList), std::vector<std::string>{"Empty Range"});
    EXPECT_EQ(Utf8(pkList->GetCurrentValue()), "Empty Range");

    // Searching goes through the same fill-up.
    pkWheel->SetMinValue(0);
    // Reuses the first wheel: 0..9 with two digits filled with "0" gives "09" down to "00", so
    // "07" sits at index 2.
    pkWheel->SetMaxValue(9);
    pkWheel->SetStepSize(1);
    pkWheel->SetMinDigitNumber(2);
    pkWheel->SetFillupString("0");
    pkWheel->SetFocussedValue("07");
    pkWheel->AdaptWheel();
    // The search fills its argument the same way, so "7" finds "07"; "70" matches nothing and
    // yields -1.
    EXPECT_EQ(pkWheel->SearchEntry("7"), 2);
    EXPECT_EQ(pkWheel->SearchEntry("07"), 2);
    EXPECT_EQ(pkWheel->SearchEntry("70"), -1);
    EXPECT_EQ(Utf8(pkWheel->GetCurrentValue()), "07");
    // Beyond the list the value is empty.
    pkWheel->DeleteAllEntries();
    // After DeleteAllEntries no placeholder is made, so the current value reads as empty.
    EXPECT_EQ(Utf8(pkWheel->GetCurrentValue()), "");
}

TEST_F(CGUIWheelTest, RecordsOwnTheirTextElementsAndFontsBalance)
{
    // A default-constructed wheel that serves only as the container of the records below.
    CGUIWheel kWheel;
    CGUIWheel::NodeInfo kRecord(&kWheel, "x", 0, 0, 50, 10);
    // The copy creates its own text element rather than sharing one, still contained by the same
    // wheel.
    CGUIWheel::NodeInfo kCopy(kRecord);
    ASSERT_NE(kCopy.m_pkGUIText, nullptr);
    EXPECT_NE(kCopy.m_pkGUIText, kRecord.m_pkGUIText);
    EXPECT_EQ(kCopy.m_pkGUIText->GetContainingObject(), &kWheel);
    // Records compare equal although their element pointers differ, so equality does not test
    // pointer identity.
    EXPECT_TRUE(kCopy == kRecord);
    CGUIWheel::NodeInfo kKey;
    // Assigning a record that has no element leaves the copy with none.
    kCopy = kKey;
    EXPECT_EQ(kCopy.m_pkGUIText, nullptr);

    // The entry order.
    auto Greater = [](const char* pcA, const char* pcB)
    {
        // Default records with only a text set, so the comparison rests on the text alone.
        CGUIWheel::NodeInfo kA;
        CGUIWheel::NodeInfo kB;
        kA.m_sNodeText = pcA;
        kB.m_sNodeText = pcB;
        return kA > kB;
    };
    // Numeric texts compare as numbers: 10 > 9, and -10 is not above 9.
    EXPECT_TRUE(Greater("10", "9"));
    EXPECT_FALSE(Greater("-10", "9"));
    EXPECT_TRUE(Greater("b", "a"));
    // Any non-numeric text ranks above any number, which is why sorted lists start with plain
    // texts.
    EXPECT_TRUE(Greater("a", "99"));
    EXPECT_FALSE(Greater("99", "a"));

    // Fonts set, entries laid out with them, all of it given back.
    {
        // Inner scope, so the wheel and its copy are destroyed before the request counts are
        // checked below.
        std::unique_ptr<CGUIWheel> pkWheel(Make(true));
        pkWheel->SetEntriesFont(ceFontEntries);
        pkWheel->SetFocussedEntryFont(ceFontCurrent);
        // Index 5 is the current "0" and takes the current-entry font; its neighbours take the
        // entries font.
        EXPECT_EQ(TextAt(*pkWheel, 5)->GetFont(), ceFontCurrent);
        EXPECT_EQ(TextAt(*pkWheel, 4)->GetFont(), ceFontEntries);
        // More than one request, since more than one entry's text element holds the entries font.
        EXPECT_GT(Resources().GetFontRequestCount(ceFontEntries), 1);
        // The copy takes over both fonts and holds requests of its own, which its destruction
        // gives back too.
        CGUIWheel kCopyWheel(*pkWheel);
        EXPECT_EQ(kCopyWheel.GetFocussedEntryFont(), ceFontCurrent);
    }
    // Zero once both wheels are gone: each request taken was returned.
    EXPECT_EQ(Resources().GetFontRequestCount(ceFontEntries), 0);
    EXPECT_EQ(Resources().GetFontRequestCount(ceFontCurrent), 0);
}

// ---- Layout ----

TEST_F(CGUIWheelTest, LayoutsPlaceTheCurrentEntryInTheMiddleWithItsLook)
{
    std::unique_ptr<CGUIWheel> pkWheel(Make(false));
    // Colours are set before AdaptWheel so that the laid-out texts take them.
    pkWheel->SetEntriesColor(0xFF112233u);
    pkWheel->SetFocussedEntryColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    pkWheel->AdaptWheel();
    const std::vector<Qe_Value> avY = YPositions(*pkWheel);
    // Non-cyclic entries stack 20 apart around the middle slot at 40; entry 0 is five entries
    // above it, 40 - 5 * 20 = -60.
    EXPECT_EQ(avY[5], 40.0f);
    EXPECT_EQ(avY[4], 20.0f);
    EXPECT_EQ(avY[6], 60.0f);
    EXPECT_EQ(avY[0], -60.0f);
    EXPECT_EQ(TextAt(*pkWheel, 5)->GetTextColorStandard(), cuiColorHighlight);
    // The entries colour is also used as the pressed text colour.
    EXPECT_EQ(TextAt(*pkWheel, 4)->GetTextColorPressed(), 0xFF112233u);

    // Cyclic: five visible, two entries above the current one and one more because p > 0.
    pkWheel->SetCyclic(true);
    // Switching to cyclic needs AdaptWheel again to lay the entries out around the middle.
    pkWheel->AdaptWheel();
    EXPECT_EQ(pkWheel->GetNumOfVisibleNodes(), 5u);
    const std::vector<Qe_Value> avCyclic = YPositions(*pkWheel);
    // Entry 2 starts at -20 and each following entry, wrapping after entry 10, sits 20 lower, so
    // entry 5 lands at 40 and entry 1 at 180.
    for (Qe_UInt n = 0; n < 11; ++n)
    {
        const Qe_UInt uiEntry = (2 + n) % 11;
        EXPECT_EQ(avCyclic[uiEntry], -20.0f + 20.0f * static_cast<Qe_Value>(n)) << uiEntry;
    }

    // Drawing prints only the entries that reach into the wheel (entries 3 to 7), each in its font.
    pkWheel->SetEntriesFont(ceFontEntries);
    // Settle applies the font changes before the draw.
    pkWheel->SetFocussedEntryFont(ceFontCurrent);
    Settle();
    // Drops the draws of earlier frames, so only this draw is counted.
    m_kFonts.ClearDrawn();
    Draw(*pkWheel);
    // Entries 3 to 7 hold 4 down to -4 and are drawn in list order, so the third draw is the
    // current "0".
    EXPECT_EQ(m_kFonts.DrawnTexts(), (std::vector<std::string>{"4", "2", "0", "-2", "-4"}));
    ASSERT_EQ(m_kFonts.Drawn().size(), 5u);
    EXPECT_EQ(m_kFonts.Drawn()[2].m_eFont, ceFontCurrent);
    EXPECT_EQ(m_kFonts.Drawn()[1].m_eFont, ceFontEntries);

    // A horizontal wheel of one visible entry lays out along x with the entry width: the current
    // entry at 0, one entry before it while p > 0. The vertical offset of before is gone.
    pkWheel->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
    // In a wheel 100 wide an entry takes the full width, so only one entry is visible.
    EXPECT_EQ(pkWheel->GetNumOfVisibleNodes(), 1u);
    EXPECT_EQ(TextAt(*pkWheel, 5)->GetRelXPos(), 0.0f);
    // Entry 4 lies one entry width before the current entry.
    EXPECT_EQ(TextAt(*pkWheel, 4)->GetRelXPos(), -100.0f);
    EXPECT_EQ(TextAt(*pkWheel, 5)->GetRelYPos(), 0.0f);
    // And back: no horizontal shift either.
    pkWheel->SetDirection(CGUICommonEnums::OR_VERTICAL);
    EXPECT_EQ(TextAt(*pkWheel, 5)->GetRelXPos(), 0.0f);
    EXPECT_EQ(TextAt(*pkWheel, 5)->GetRelYPos(), 40.0f);
}

// ---- Motion ----

TEST_F(CGUIWheelTest, DragsFollowThroughTheEventHandlerAndPublishMidDrag)
{
    std::unique_ptr<CGUIWheel> pkWheel(Make(false));
    // Up by 10, then by 35 more (past the event handler's drag threshold): two entries on, offset 5.
    Mouse(ET_LBUTTONDOWN, 150, 100);
    // The press lands on the wheel centre (150, 100); the moves go through the fixture's event
    // handler.
    m_kClock.AdvanceMs(20);
    Mouse(ET_MOUSEMOVE, 150, 90);
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 5u);
    EXPECT_EQ(Offset(*pkWheel), 0.0f);
    Mouse(ET_MOUSEMOVE, 150, 55);
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 7u);
    EXPECT_EQ(Offset(*pkWheel), 5.0f);
    // A single publication: the value "-4" of index 7, the entry reached during the drag.
    EXPECT_EQ(m_kProbe.m_akValues, (std::vector<std::string>{"-4"}));
    // Held: a value from outside does nothing.
    pkWheel->SetValue(CGUIValue(Qe_Int(8)));
    // While the button is held, values from outside are ignored.
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 7u);
    // The release comes 150 ms after the last move, which the fling test shows is too late to
    // fling.
    m_kClock.AdvanceMs(150);
    Mouse(ET_LBUTTONUP, 150, 55);
    Run(*pkWheel);
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 7u);
    // The release animation snaps entry 7 back to its rest offset of 10.
    EXPECT_EQ(Offset(*pkWheel), 10.0f);
    // Released: values scroll again.
    pkWheel->SetValue(CGUIValue(Qe_Int(8)));
    // Without animated update the new value is shown at once and no animation starts.
    EXPECT_EQ(Utf8(pkWheel->GetCurrentValue()), "8");
    EXPECT_FALSE(Timer().IsAnimating(pkWheel.get()));
    pkWheel->SetAnimatedUpdate(true);
    pkWheel->SetValue(CGUIValue(Qe_Int(4)));
    // With animated update the same call starts a timer animation instead.
    EXPECT_TRUE(Timer().IsAnimating(pkWheel.get()));
    Run(*pkWheel);
    EXPECT_EQ(Utf8(pkWheel->GetCurrentValue()), "4");

    // A non-cyclic wheel at its first entry stops, then follows again when the finger comes back.
    pkWheel->ScrollTo(0u);
    // ScrollTo jumps straight to entry 0; the drag calls go to the wheel directly, bypassing the
    // event handler.
    pkWheel->DoButtonDown(150, 100);
    pkWheel->DoDrag(0, 15, 150, 115);
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 0u);
    // A drag down of 15 would go before the first entry, so the wheel holds at its rest offset.
    EXPECT_EQ(Offset(*pkWheel), 10.0f);
    pkWheel->DoDrag(0, -10, 150, 105);
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 0u);
    // The drag back of 10 counts from the held position rather than from the overshoot, giving
    // offset 0.
    EXPECT_EQ(Offset(*pkWheel), 0.0f);
}

TEST_F(CGUIWheelTest, ATapScrollsTheTappedEntryToTheMiddle)
{
    std::unique_ptr<CGUIWheel> pkWheel(Make(true));
    // 25 pixels above the middle (y 100): inside entry 4.
    Click(150, 75);
    // Clicking on an entry starts an animation toward it instead of jumping.
    EXPECT_TRUE(Timer().IsAnimating(pkWheel.get()));
    Qe_Int iIndex = 0;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    pkWheel->GetAnimationTarget(iIndex, iCycle, vOffset);
    // Local y 75 - 50 = 25 lies in entry 4 (20 to 40), one slot above the middle slot (40 to 60).
    EXPECT_EQ(iIndex, 4);
    Run(*pkWheel);
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 4u);
    EXPECT_EQ(Offset(*pkWheel), 10.0f);
    EXPECT_EQ(TextAt(*pkWheel, 4)->GetRelYPos(), 40.0f);
    // Only the final value is published: "2", the value of entry 4.
    EXPECT_EQ(m_kProbe.m_akValues, std::vector<std::string>{"2"});
}

TEST_F(CGUIWheelTest, AReleaseFlingsFromTheReleaseSpeedOrSnapsBack)
{
    // A late release: no fling, the current entry snaps back with the normal easing.
    std::unique_ptr<CGUIWheel> pkWheel(Make(true));
    // Linear easing over 500 ms, the easing a snap-back uses.
    pkWheel->SetNormalEasing(CGUIEasing::EASE_LINEAR, 500);
    pkWheel->DoButtonDown(150, 100);
    pkWheel->DoDrag(0, 5, 150, 105);
    m_kClock.AdvanceMs(150);
    pkWheel->DoDragEnd(150, 105);
    Qe_Int iIndex = 0;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    pkWheel->GetAnimationTarget(iIndex, iCycle, vOffset);
    // No fling: the target is the current entry 5 at its rest offset.
    EXPECT_EQ(iIndex, 5);
    EXPECT_EQ(vOffset, 10.0f);
    EXPECT_EQ(pkWheel->GetCurrentEasingType(), CGUIEasing::EASE_LINEAR);
    // 500 ms: the step after the duration ends it, on the target.
    EXPECT_EQ(Run(*pkWheel), 11u);
    EXPECT_EQ(Offset(*pkWheel), 10.0f);

    // 41 entries 40..0, on "20" (index 20). Press, a drag up by 160 within the last 100 ms, release
    // 200 ms after the press: -800 px/s, flung on by 225 pixels to index 39.
    pkWheel->SetMinValue(0);
    // A new range on the same wheel: 0..40 step 1 gives 41 entries, 40 at index 0.
    pkWheel->SetMaxValue(40);
    pkWheel->SetStepSize(1);
    pkWheel->SetFocussedValue("20");
    pkWheel->AdaptWheel();
    pkWheel->DoButtonDown(150, 150);
    m_kClock.AdvanceMs(150);
    pkWheel->DoDrag(0, -160, 150, -10);
    // 160 / 20 = 8 entries on from index 20.
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 28u);
    m_kClock.AdvanceMs(50);
    pkWheel->DoDragEnd(150, -10);
    pkWheel->GetAnimationTarget(iIndex, iCycle, vOffset);
    // From pixel 28 * 20 + 10 = 570 the fling adds 225 to reach 795, inside entry 39 (780 to 800).
    EXPECT_EQ(iIndex, 39);
    EXPECT_EQ(iCycle, 0);
    Run(*pkWheel);
    // Entry 39 holds "1", that is 40 - 39.
    EXPECT_EQ(Utf8(pkWheel->GetCurrentValue()), "1");
    EXPECT_EQ(Offset(*pkWheel), 10.0f);

    // A release in the millisecond of the press has speed 0.
    pkWheel->DoButtonDown(150, 100);
    // The clock is not advanced between press and release.
    pkWheel->DoDrag(0, -5, 150, 95);
    pkWheel->DoDragEnd(150, 95);
    pkWheel->GetAnimationTarget(iIndex, iCycle, vOffset);
    EXPECT_EQ(iIndex, 39);
    // With no speed the target stays entry 39 at its rest offset.
    EXPECT_EQ(vOffset, 10.0f);
}

TEST_F(CGUIWheelTest, ANonCyclicWheelFlungPastAnEndComesBackWithTheBackEasing)
{
    std::unique_ptr<CGUIWheel> pkWheel(Make(false));
    // The back easing is the one used when a fling passes an end.
    pkWheel->SetBackEasing(CGUIEasing::EASE_OUT_BOUNCE, 600);
    // Starts on entry 1, so a short fling down reaches past entry 0.
    pkWheel->ScrollTo(1u);
    pkWheel->DoButtonDown(150, 100);
    m_kClock.AdvanceMs(50);
    pkWheel->DoDrag(0, 30, 150, 130);
    m_kClock.AdvanceMs(50);
    pkWheel->DoDragEnd(150, 130);
    Qe_Int iIndex = 0;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    pkWheel->GetAnimationTarget(iIndex, iCycle, vOffset);
    // The target is clamped to the first entry.
    EXPECT_EQ(iIndex, 0);
    EXPECT_EQ(iCycle, 0);
    // The back easing replaces the normal easing for this return.
    EXPECT_EQ(pkWheel->GetCurrentEasingType(), CGUIEasing::EASE_OUT_BOUNCE);
    EXPECT_EQ(pkWheel->GetCurrentEasingDuration(), 600.0f);
    Run(*pkWheel);
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 0u);
    // After the return no space beyond the end remains.
    EXPECT_EQ(pkWheel->GetAdditionalSpace(), 0.0f);

    // Flung past the last entry: the last entry.
    pkWheel->ScrollTo(9u);
    // Entry 9 of 11, one before the last.
    pkWheel->DoButtonDown(150, 100);
    m_kClock.AdvanceMs(50);
    pkWheel->DoDrag(0, -30, 150, 70);
    m_kClock.AdvanceMs(50);
    pkWheel->DoDragEnd(150, 40);
    pkWheel->GetAnimationTarget(iIndex, iCycle, vOffset);
    // The target is clamped to the last index, 10.
    EXPECT_EQ(iIndex, 10);
    EXPECT_EQ(pkWheel->GetCurrentEasingType(), CGUIEasing::EASE_OUT_BOUNCE);
}

TEST_F(CGUIWheelTest, ScrollingFromCodeTakesTheShorterWayAndStopsAsTold)
{
    std::unique_ptr<CGUIWheel> pkWheel(Make(true));
    // 1..10 step 1 gives the 10 entries "10" down to "1"; "9" stands at index 1.
    pkWheel->SetMinValue(1);
    pkWheel->SetMaxValue(10);
    pkWheel->SetStepSize(1);
    pkWheel->SetFocussedValue("9");
    pkWheel->AdaptWheel();
    ASSERT_EQ(pkWheel->GetCurrentIndex(), 1u);
    m_kProbe.m_akValues.clear();
    // From index 1 over entry 0 to entry 9: two entries, not eight.
    pkWheel->ScrollToAnimated(9u);
    // The animation goes back over index 0 and wraps to index 9.
    Run(*pkWheel);
    // Each entry passed is published: "10" at index 0, then "1" at index 9.
    EXPECT_EQ(m_kProbe.m_akValues, (std::vector<std::string>{"10", "1"}));
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 9u);

    // ScrollTo the current index leaves a running animation alone; the entry count only stops it.
    pkWheel->ScrollToAnimated(5u);
    // Index 9 is already current, so this call leaves the animation toward 5 running.
    pkWheel->ScrollTo(9u);
    EXPECT_TRUE(Timer().IsAnimating(pkWheel.get()));
    // 10 equals the entry count: the index is out of range, so the animation stops and the index
    // stays at 9.
    pkWheel->ScrollTo(10u);
    EXPECT_FALSE(Timer().IsAnimating(pkWheel.get()));
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 9u);
    pkWheel->ScrollToAnimated(10u);
    // An out-of-range animated scroll starts nothing either.
    EXPECT_FALSE(Timer().IsAnimating(pkWheel.get()));

    // An unknown text scrolls to entry 0.
    pkWheel->ScrollToAnimated(Qe_String("nope"));
    // The text overload: a text found in no entry targets entry 0.
    Qe_Int iIndex = -1;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    pkWheel->GetAnimationTarget(iIndex, iCycle, vOffset);
    EXPECT_EQ(iIndex, 0);
    // A press stops the animation where it is.
    pkWheel->DoButtonDown(150, 100);
    // The press on the animating wheel ends the animation.
    EXPECT_FALSE(Timer().IsAnimating(pkWheel.get()));
}

TEST_F(CGUIWheelTest, AWheelWithoutEntriesDoesNotMove)
{
    // No range, so the wheel holds no entries at all.
    std::unique_ptr<CGUIWheel> pkWheel(Make(true, false));
    // Rest offset before any input; every call below that could move a wheel must leave it.
    const Qe_Value vRest = Offset(*pkWheel);
    Click(150, 60);
    pkWheel->DoButtonDown(150, 100);
    pkWheel->DoDrag(0, 40, 150, 140);
    pkWheel->DoDragEnd(150, 140);
    pkWheel->DoAnimate(1.0f);
    Run(*pkWheel);
    pkWheel->ScrollToAnimated(0u);
    EXPECT_FALSE(Timer().IsAnimating(pkWheel.get()));
    EXPECT_EQ(Offset(*pkWheel), vRest);
    Qe_Int iIndex = 0;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    // Any pixel maps to entry 0 of cycle 0 when there are no entries.
    pkWheel->PixelToIndexCycleOffset(123.0f, iIndex, iCycle, vOffset);
    EXPECT_EQ(iIndex, 0);
    EXPECT_EQ(iCycle, 0);
}

TEST_F(CGUIWheelTest, ThePositionMappingGoesBothWays)
{
    std::unique_ptr<CGUIWheel> pkWheel(Make(true));
    // 11 entries of 20: a turn of 220.
    for (Qe_Int iIndex = 0; iIndex < 11; ++iIndex)
    {
        // Every entry on five cycles with offset 7 must map to a pixel and back unchanged.
        for (Qe_Int iCycle = -2; iCycle <= 2; ++iCycle)
        {
            const Qe_Value vPixel = pkWheel->IndexCycleOffsetToPixel(iIndex, iCycle, 7.0f);
            Qe_Int iI = 0;
            Qe_Int iC = 0;
            Qe_Value vO = 0.0f;
            pkWheel->PixelToIndexCycleOffset(vPixel, iI, iC, vO);
            EXPECT_EQ(iI, iIndex);
            EXPECT_EQ(iC, iCycle);
            // The offset is compared within a tolerance, since it goes through float arithmetic.
            EXPECT_NEAR(vO, 7.0f, 1e-3f);
        }
    }
    // Entry 5 at its rest offset maps to 5 * 20 + 10 = 110.
    EXPECT_EQ(pkWheel->IndexCycleOffsetToPixel(5, 0, 10.0f), 110.0f);
    EXPECT_EQ(pkWheel->IndexCycleOffsetToPixel(0, -1, 0.0f), -20.0f);
}

// ---- Streaming ----

class CGUIWheelStreamTest : public CGUIWheelTest
{
protected:
    static Script_t ObjectPart()
    {
        // The writer collects whatever WriteToStream produces while it exists.
        CScriptedStreamWriter kWriter;
        // A plain object at (5, 6), 120 by 100, whose stream part the wheel reads for its own
        // position, so y reads back as 6.
        CGUIObject kObject(nullptr, 5, 6, 120, 100, static_cast<ObjectHandle_t>(9));
        kObject.WriteToStream(false);
        return kWriter.GetScript();
    }
    static Script_t NinePatch()
    {
        CScriptedStreamWriter kWriter;
        // Nine-patch part whose left edge reads back as 3.
        CGUINinePatch(1, 2, 3, 4).WriteToStream();
        return kWriter.GetScript();
    }
    static Script_t Version(Qe_Int iVersion)
    {
        // Builds, in read order, the script a stream of the given class version holds; each
        // version adds or renames items relative to the one before.
        Script_t kScript = {ScriptItem::Int("ClassVersion", iVersion)};
        const Script_t kObject = ObjectPart();
        kScript.insert(kScript.end(), kObject.begin(), kObject.end());
        // From version 3 on the wheel part is wrapped in opening and closing GUIWheel comments.
        if (iVersion > 2)
        {
            kScript.push_back(ScriptItem::Comment("GUIWheel"));
        }
        // Version 0 carries no wheel part, so the wheel keeps its defaults.
        if (iVersion >= 1)
        {
            kScript.push_back(ScriptItem::Int("BackgroundImageID", IMG_TILE));
            if (iVersion > 4)
            {
                const Script_t kPatch = NinePatch();
                kScript.insert(kScript.end(), kPatch.begin(), kPatch.end());
            }
            // Version 4 renamed the direction item; the value 1 reads as vertical.
            kScript.push_back(ScriptItem::UInt(iVersion > 3 ? "Orientation" : "WheelDirection", 1));
            kScript.push_back(ScriptItem::Int("EasingType", CGUIEasing::EASE_LINEAR));
            kScript.push_back(ScriptItem::Int("EasingDuration", 400));
            if (iVersion > 6)
            {
                kScript.push_back(ScriptItem::Bool("AnimatedUpdate", true));
            }
            // From version 6 colours are typed values, the entries colour as a property reference
            // and the focussed one as a plain colour; older versions write hex.
            ColorValue_t kProperty;
            kProperty.eType = CT_PROPERTY;
            kProperty.iProperty = GUI_PROP_DEFAULT_PRESSED_COLOR;
            ColorValue_t kColor;
            kColor.eType = CT_COLOR;
            kColor.uiColor = 0xFF445566;
            kScript.push_back(ScriptItem::Int("EntriesFontID", ceFontEntries));
            kScript.push_back(iVersion > 5 ? ScriptItem::Color("EntriesFontColor", kProperty)
                                           : ScriptItem::Hex("EntriesFontColor", 0xFF010203));
            kScript.push_back(ScriptItem::Int("FocussedEntryFontID", ceFontCurrent));
            kScript.push_back(iVersion > 5 ? ScriptItem::Color("FocussedEntryFontColor", kColor)
                                           : ScriptItem::Hex("FocussedEntryFontColor", 0xFF445566));
            // Entries 120 by 25, so the rest offset becomes 12.5.
            kScript.push_back(ScriptItem::Float("EntryWidth", 120));
            kScript.push_back(ScriptItem::Float("EntryHeight", 25));
            // Searched as written: with fill-up (version 2 on) the entry is "03".
            kScript.push_back(ScriptItem::String("FocussedValue", iVersion > 1 ? "03" : "3"));
            kScript.push_back(ScriptItem::Bool("Cyclic", false));
            // Range 0..5 step 1: six entries.
            kScript.push_back(ScriptItem::Bool("UseRange", true));
            kScript.push_back(ScriptItem::Int("MinValue", 0));
            kScript.push_back(ScriptItem::Int("MaxValue", 5));
            kScript.push_back(ScriptItem::Int("StepSize", 1));
            if (iVersion > 1)
            {
                // The fill-up items exist from version 2: two digits filled with "0".
                kScript.push_back(ScriptItem::Int("MinimalNumberOfDigits", 2));
                kScript.push_back(ScriptItem::String("FillUpString", "0"));
                kScript.push_back(ScriptItem::String("PrefixString", ""));
                kScript.push_back(ScriptItem::String("PostfixString", ""));
                kScript.push_back(ScriptItem::Bool("FillUpFromBeginOfText", false));
            }
        }
        if (iVersion > 2)
        {
            kScript.push_back(ScriptItem::Comment("/GUIWheel"));
        }
        return kScript;
    }
};

TEST_F(CGUIWheelStreamTest, EveryAcceptedVersionReadsItsLayoutAndBalancesItsRequests)
{
    for (Qe_Int iVersion = 0; iVersion <= 7; ++iVersion)
    {
        {
            // Inner scope, so the wheel is destroyed before the request counts are checked.
            CScriptedStreamReader kReader(Version(iVersion));
            CGUIWheel kWheel;
            kWheel.ReadFromStream();
            // The reader consumed every item, so each version's script matches what the wheel
            // reads.
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            EXPECT_EQ(kWheel.GetRelYPos(), 6.0f) << iVersion;
            EXPECT_EQ(kWheel.GetXMLTag(), Qe_String("GUIWheel"));
            if (iVersion == 0)
            {
                // The defaults: -10..10, "0" current.
                EXPECT_EQ(kWheel.GetNumberOfEntries(), 11u);
                EXPECT_EQ(Utf8(kWheel.GetCurrentValue()), "0");
                continue;
            }
            EXPECT_EQ(kWheel.GetDirection(), CGUICommonEnums::OR_VERTICAL) << iVersion;
            // The nine-patch left edge is 3 only for versions that carry the patch, otherwise 0.
            EXPECT_EQ(kWheel.GetNinePatch().GetLeft(), iVersion > 4 ? 3u : 0u) << iVersion;
            EXPECT_EQ(kWheel.GetAnimatedUpdate(), iVersion > 6) << iVersion;
            // From version 6 the property reference resolves to the pressed colour.
            EXPECT_EQ(kWheel.GetEntriesColor(), iVersion > 5 ? cuiColorPressed : 0xFF010203u) << iVersion;
            EXPECT_EQ(kWheel.GetFocussedEntryColor(), 0xFF445566u) << iVersion;
            EXPECT_EQ(Requests(IMG_TILE), 1) << iVersion;
            EXPECT_EQ(Resources().GetFontRequestCount(ceFontCurrent) > 0, true) << iVersion;
            EXPECT_EQ(kWheel.GetNumberOfEntries(), 6u) << iVersion;
            // Entries "05" down to "00" (or "5" to "0"), so "03" or "3" sits at index 2.
            EXPECT_EQ(kWheel.GetCurrentIndex(), 2u) << iVersion;
            EXPECT_EQ(Utf8(kWheel.GetCurrentValue()), iVersion > 1 ? "03" : "3") << iVersion;
            // Half of the streamed entry height of 25.
            EXPECT_EQ(kWheel.GetCurrentScrollPosForCurrentDirection(), 12.5f) << iVersion;
        }
        // After destruction no image or font request remains.
        EXPECT_EQ(Requests(IMG_TILE), 0) << iVersion;
        EXPECT_EQ(Resources().GetFontRequestCount(ceFontEntries), 0) << iVersion;
        EXPECT_EQ(Resources().GetFontRequestCount(ceFontCurrent), 0) << iVersion;
    }
}

TEST_F(CGUIWheelStreamTest, WhatIsWrittenReadsBackEqualAndBrokenStreamsLeaveNoRequests)
{
    CScriptedStreamReader kReader(Version(7));
    CGUIWheel kWheel;
    // The read wheel holds image and font requests while it lives.
    kWheel.ReadFromStream();
    // The written wheel holds its own requests meanwhile.
    const Qe_Int iImages = Requests(IMG_TILE);
    const Qe_Int iFonts = Resources().GetFontRequestCount(ceFontEntries);
    CScriptedStreamWriter kWriter;
    // Writing with true adds a header comment and the class ID around the body.
    kWheel.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIWheel"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -49));
    // The body between the header and the closing comment equals the version 7 script: read then
    // write round-trips.
    EXPECT_EQ(Script_t(kScript.begin() + 2, kScript.end() - 1), Version(7));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIWheel"));

    const Script_t kFull = Version(7);
    // Two broken inputs: version 7 without its last three items, and the unsupported class version
    // 8 on its own.
    for (const Script_t& rkScript : {Script_t(kFull.begin(), kFull.end() - 3), Script_t{ScriptItem::Int("ClassVersion", 8)}})
    {
        {
            // Inner scope, so the target is destroyed before the counts are compared.
            CScriptedStreamReader kBroken(rkScript);
            CGUIWheel kTarget;
            // The target holds a font request before the failed read; afterwards the counts match
            // those taken earlier, so nothing taken before or during the read remains.
            kTarget.SetEntriesFont(ceFontEntries);
            EXPECT_THROW(kTarget.ReadFromStream(), CGUIStreamingException);
        }
        EXPECT_EQ(Requests(IMG_TILE), iImages);
        EXPECT_EQ(Resources().GetFontRequestCount(ceFontEntries), iFonts);
    }
}

// The text form writes six decimals: an entry size below that reads as none (and so as one pixel, the
// size a wheel divides by), whether it comes as the tiny size or as the zero its export writes.
TEST_F(CGUIWheelStreamTest, EntrySizesBelowTheTextResolutionReadAsNone)
{
    // Two sizes below the six-decimal resolution, and zero.
    for (const Qe_Value vSize : {1e-7f, 4e-7f, 0.0f})
    {
        Script_t kScript = Version(7);
        for (ScriptItem& rkItem : kScript)
        {
            if (rkItem.kTag == "EntryWidth" || rkItem.kTag == "EntryHeight")
            {
                // Replaces both entry size items with the tested size.
                rkItem = ScriptItem::Float(rkItem.kTag.c_str(), vSize);
            }
        }
        CScriptedStreamReader kReader(kScript);
        CGUIWheel kWheel;
        kWheel.ReadFromStream();
        // A size of none reads as one pixel.
        EXPECT_EQ(kWheel.GetDefaultNodeSizeCurrentDirection(), 1.0f) << vSize;
        CScriptedStreamWriter kWriter;
        kWheel.WriteToStream(false);
        for (const ScriptItem& rkItem : kWriter.GetScript())
        {
            if (rkItem.kTag == "EntryWidth" || rkItem.kTag == "EntryHeight")
            {
                // And it writes back as 1.
                EXPECT_EQ(rkItem, ScriptItem::Float(rkItem.kTag.c_str(), 1.0f)) << vSize;
            }
        }
    }
}

TEST_F(CGUIWheelTest, TheStandardFactoryCreatesWheels)
{
    CGUIStandardFactory kFactory;
    // The factory hands back ownership of the new control.
    std::unique_ptr<CGUIObject> pkWheel(kFactory.CreateControl(GUI_WHEEL));
    ASSERT_NE(dynamic_cast<CGUIWheel*>(pkWheel.get()), nullptr);
    EXPECT_EQ(pkWheel->GetXMLTag(), Qe_String("GUIWheel"));
    // A factory-made wheel defaults to horizontal, unlike Make, which sets vertical.
    EXPECT_EQ(static_cast<CGUIWheel*>(pkWheel.get())->GetDirection(), CGUICommonEnums::OR_HORIZONTAL);
}

} // namespace
