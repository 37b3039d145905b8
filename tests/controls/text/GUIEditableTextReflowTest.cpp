// Multi-line editable text: the re-flow after edits, the wrap steps and the positions in the width list.
#include "tests/controls/text/TextFixture.h"

#include "controls/text/GUIEditableText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Pos = CGUIEditableText::CursorPos_t;
using WidthList = CGUIEditableText::WidthList;

class CEditableTextReflowTest : public CTextFixture
{
protected:
    static std::vector<Qe_Value> Widths(const CGUIEditableText& rkText)
    {
        return std::vector<Qe_Value>(rkText.GetWidthList().begin(), rkText.GetWidthList().end());
    }
};

// A small generator, so that every run edits the same way.
class CSeeded
{
public:
    explicit CSeeded(std::uint32_t uiSeed) : m_uiState(uiSeed) {}
    std::uint32_t Below(std::uint32_t uiBound)
    {
        m_uiState = m_uiState * 1664525u + 1013904223u;
        return uiBound == 0 ? 0 : (m_uiState >> 8) % uiBound;
    }

private:
    std::uint32_t m_uiState;
};

// After every edit the lines, the entries and the cursor are those of the same text wrapped whole by
// the edits' rule (switching word wrap on wraps everything from the first line so): the re-flow from
// the edited line on leaves nothing behind that a full wrap would break differently. Kerning pairs give
// the characters different widths in different neighbourhoods; the wrap widths reach from narrower
// than a character to several words. Line feeds end lines in both.
TEST_F(CEditableTextReflowTest, EditsGiveTheLinesOfAFullWrap)
{
    Fonts().AddKerning('A', 'V', -2.0f);
    Fonts().AddKerning('V', 'A', -3.0f);
    Fonts().AddKerning('i', 'i', -6.0f);
    Fonts().AddKerning(' ', 'i', -5.0f);
    struct Case_t
    {
        std::uint32_t uiSeed;
        Qe_Value vWrapWidth;
        std::string kAlphabet;
    };
    const std::string kWords = "aAVi  bc";
    const std::string kParagraphs = "aAVi  b\n";
    const Case_t akCases[] = {{1u, 55.0f, kWords},        {2u, 35.0f, kWords},        {3u, 95.0f, kWords},
                              {4u, 5.0f, kWords},         {5u, 64.0f, kWords},        {6u, 150.0f, kWords},
                              {7u, 41.0f, kWords},        {8u, 55.0f, kParagraphs},   {9u, 35.0f, kParagraphs},
                              {10u, 5.0f, kParagraphs},   {11u, 95.0f, "a \n\n"},     {12u, 41.0f, kParagraphs}};
    for (const Case_t& rkCase : akCases)
    {
        const char* const acAlphabet = rkCase.kAlphabet.c_str();
        const std::uint32_t uiLetters = static_cast<std::uint32_t>(rkCase.kAlphabet.size());
        CSeeded kRandom(rkCase.uiSeed);
        std::string kStart;
        for (int i = 0; i < 120; ++i)
        {
            kStart += acAlphabet[kRandom.Below(uiLetters)];
        }
        // No containing object: no parent's width raises the wrap width.
        CGUIEditableText kText(nullptr, Str(kStart), 0.0f, 0.0f, 0.0f, false);
        kText.SetWordWrap(true, rkCase.vWrapWidth);
        for (int iStep = 0; iStep < 150; ++iStep)
        {
            const std::string kBefore = Utf8(*kText.GetText());
            const Qe_UInt uiQuantity = kText.GetWidthListQuantity();
            std::string kDone;
            Qe_UInt uiExpectedOffset = 0;
            switch (kRandom.Below(4))
            {
            case 0:
            case 1:
            {
                std::string kChars;
                for (std::uint32_t k = 0, n = 1 + kRandom.Below(3); k < n; ++k)
                {
                    kChars += acAlphabet[kRandom.Below(uiLetters)];
                }
                kText.SetIndexOfWidthList(kRandom.Below(uiQuantity));
                const Pos kAt = kText.GetCursorPosition();
                uiExpectedOffset = kText.GetIndexOfWidthList() - kAt.m_uiLineIndex + static_cast<Qe_UInt>(kChars.size());
                kText.Insert(Str(kChars));
                kDone = "insert '" + kChars + "' at " + std::to_string(kAt.m_uiCharIndex) + "," +
                        std::to_string(kAt.m_uiLineIndex);
                break;
            }
            case 2:
            {
                const Qe_UInt a = kRandom.Below(uiQuantity);
                const Qe_UInt b = std::min<Qe_UInt>(uiQuantity - 1, a + kRandom.Below(40));
                uiExpectedOffset = a - kText.GetCursorPositionFromIndex(a).m_uiLineIndex;
                kText.RemoveString(a, b);
                kDone = "remove " + std::to_string(a) + ".." + std::to_string(b);
                if (a == b)
                {
                    continue;
                }
                break;
            }
            default:
            {
                kText.SetIndexOfWidthList(kRandom.Below(uiQuantity));
                const Qe_UInt k = kText.GetIndexOfWidthList();
                if (k == 0)
                {
                    continue;
                }
                uiExpectedOffset = k - 1 - kText.GetCursorPositionFromIndex(k - 1).m_uiLineIndex;
                kText.RemoveString(k - 1, k);
                kDone = "backspace at " + std::to_string(k);
                break;
            }
            }
            SCOPED_TRACE("random start " + std::to_string(rkCase.uiSeed) + ", edit " + std::to_string(iStep) + ": " + kDone +
                         " in '" + kBefore + "'");
            CGUIEditableText kWhole(nullptr, *kText.GetText(), 0.0f, 0.0f, 0.0f, false);
            kWhole.SetWordWrap(true, rkCase.vWrapWidth);
            ASSERT_EQ(Lines(kText), Lines(kWhole));
            ASSERT_EQ(Widths(kText), Widths(kWhole));
            ASSERT_EQ(kText.GetTextHeight(), kWhole.GetTextHeight());
            ASSERT_EQ(kText.GetCursorPosition(), kWhole.GetCursorPositionFromIndex(
                                                     kWhole.LinePosToIndexOfWidthList(kWhole.GetCursorPosByCharIndex(uiExpectedOffset))));
            ASSERT_FALSE(kText.HasSelection());
        }
    }
}

// Typing into a long text measures the typed character and the one behind it (with its new
// neighbour), nothing else; a line with room takes it and the lines around stay as they were.
TEST_F(CEditableTextReflowTest, TypingMeasuresTheTypedCharacterOnly)
{
    std::string kLong;
    for (int i = 0; i < 60; ++i)
    {
        kLong += "word ";
    }
    CGUIEditableText kText(nullptr, Str(kLong), 0.0f, 0.0f, 125.0f, true);
    ASSERT_EQ(kText.GetLines().GetQuantity(), 30u) << "two words a line";
    kText.SetCursorPosition(2, 14);
    Fonts().ResetCounts();
    kText.Insert(Str("x"));
    EXPECT_LE(Fonts().m_uiRequiredSpaceCalls, 6u);
    const std::vector<std::string> akLines = Lines(kText);
    ASSERT_EQ(akLines.size(), 30u);
    for (size_t i = 0; i < akLines.size(); ++i)
    {
        EXPECT_EQ(akLines[i], i == 14 ? "woxrd word " : "word word ") << i;
    }
    EXPECT_EQ(kText.GetCursorPosition(), Pos(3, 14));
}

TEST_F(CEditableTextReflowTest, CursorIndexWalksItsList)
{
    CGUIEditableText::CursorIndex_t kNone;
    EXPECT_EQ(kNone.GetCursorIndex(), 0u);
    EXPECT_THROW(*kNone, int) << "no entry";
    ++kNone;
    EXPECT_EQ(kNone.GetCursorIndex(), 0u) << "no list to walk";

    WidthList kList = {0.0f, 5.0f, 9.0f};
    CGUIEditableText::CursorIndex_t kIndex;
    kIndex.SetCursorIndex(0, kList.begin(), &kList);
    EXPECT_EQ(*kIndex, 0.0f);
    EXPECT_EQ(*++kIndex, 5.0f);
    const CGUIEditableText::CursorIndex_t kBefore = kIndex++;
    EXPECT_EQ(kBefore.GetCursorIndex(), 1u);
    EXPECT_EQ(kIndex.GetCursorIndex(), 2u);
    EXPECT_TRUE(kIndex.GetCursorIter() == kList.begin() + 2);
    ++kIndex;
    EXPECT_EQ(kIndex.GetCursorIndex(), 2u) << "stays on the last entry";
    EXPECT_TRUE(kIndex == 2u);
    EXPECT_TRUE(kIndex != 1u);
    EXPECT_TRUE(kIndex > 1u);
    EXPECT_TRUE(kIndex < 3u);
    EXPECT_EQ((kIndex--).GetCursorIndex(), 2u);
    --kIndex;
    --kIndex;
    EXPECT_EQ(kIndex.GetCursorIndex(), 0u) << "stays on the first entry";

    CGUIEditableText::CursorIndex_t kSame;
    kSame.SetCursorIndex(0, kList.begin(), &kList);
    EXPECT_TRUE(kSame == kIndex);
    WidthList kCopy(kList);
    CGUIEditableText::CursorIndex_t kOther;
    kOther.SetCursorIndex(0, kCopy.begin(), &kCopy);
    EXPECT_TRUE(kOther != kIndex) << "the same index of another list is another entry";

    // The list grows: the position keeps its index and reads the entry there.
    kList.insert(kList.begin(), 100, 1.0f);
    kSame.SetCursorIndex(101, kList.begin() + 101, &kList);
    EXPECT_EQ(*kSame, 5.0f);
}

// A wrap width below zero (a text width a file may give) wraps as a width of zero does: one character a
// line, and the wrap comes to an end (it cut empty lines without end before, found by the dialog-run
// fuzzer).
TEST_F(CEditableTextReflowTest, AWrapWidthBelowZeroWrapsAsZero)
{
    CGUIEditableText kZero(nullptr, Str("ab cd"), 0.0f, 0.0f, 0.0f, true);
    kZero.SetIndexOfWidthList(2);
    kZero.Insert(Str("xy"));
    const auto LastLine = [](const CGUIEditableText& rkText)
    { return rkText.GetCursorPositionFromIndex(rkText.GetWidthListQuantity() - 1).m_uiLineIndex; };
    ASSERT_GT(LastLine(kZero), 0u);
    for (const Qe_Value vWidth : {-1.0f, -16777216.0f})
    {
        CGUIEditableText kText(nullptr, Str("ab cd"), 0.0f, 0.0f, vWidth, true);
        kText.SetIndexOfWidthList(2);
        kText.Insert(Str("xy"));
        EXPECT_EQ(Utf8(*kText.GetText()), Utf8(*kZero.GetText())) << vWidth;
        EXPECT_EQ(LastLine(kText), LastLine(kZero)) << vWidth;
        EXPECT_EQ(Widths(kText), Widths(kZero)) << vWidth;
    }
}

TEST_F(CEditableTextReflowTest, WrapRuleCutsOneLine)
{
    // Wrap width 45 (no containing object), characters 10 wide.
    CGUIEditableText kText(nullptr, Str(""), 0.0f, 0.0f, 45.0f, true);
    struct Case_t
    {
        const char* pcLine;
        const char* pcStays;
        size_t uiCut;
    };
    const Case_t akCases[] = {
        {"abcdefg", "abcd", 4},    // no space: the characters that fit
        {"ab cdefg", "ab ", 3},    // behind the space before the first that does not fit
        {"abcd efg", "abcd", 4},   // the first word with its space does not fit: before the space
        {"a b cd", "a b ", 4},     // everything up to the last space fits: the last word moves on
        {"abc", "abc", 3},         // fits: whole
        {"ab\ncd", "ab\n", 3},     // a line feed ends the line
        {"abcdef\ng", "abcd", 4},  // unless a character before it does not fit
    };
    for (const Case_t& rkCase : akCases)
    {
        Qe_String kLine = Str(rkCase.pcLine);
        WidthList kEntries(1, 0.0f);
        for (Qe_UInt k = 1; k <= kLine.GetLength(); ++k)
        {
            kEntries.push_back(10.0f * static_cast<Qe_Value>(k));
        }
        CGUIEditableText::WidthListIterator kIter = kEntries.begin();
        Qe_String kStays;
        Qe_String kRest;
        kText.AdjustStr(&kStays, &kLine, &kRest, kIter);
        EXPECT_EQ(Utf8(kStays), rkCase.pcStays) << rkCase.pcLine;
        EXPECT_EQ(Utf8(kStays) + Utf8(kRest), rkCase.pcLine);
        EXPECT_EQ(static_cast<size_t>(kIter - kEntries.begin()), rkCase.uiCut) << "on the entry of the cut";
    }
}

// The font changes: the text element's own layout breaks the lines (a word that overflows only by
// its space keeps the space); the edits' re-flow cuts such a line before the space.
TEST_F(CEditableTextReflowTest, FontChangeBreaksLikeTheTextElement)
{
    Fonts().SetAdvance(FNT_KEYBOARD, 5.0f);
    CGUIEditableText kText(nullptr, Str("abcd ef"), 0.0f, 0.0f, 45.0f, true);
    kText.SetFont(FNT_KEYBOARD);
    ASSERT_EQ(Lines(kText), (std::vector<std::string>{"abcd ef"}));
    kText.SetFont(FNT_DEFAULT);
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"abcd ", "ef"}));
    EXPECT_EQ(Widths(kText), (std::vector<Qe_Value>{0, 10, 20, 30, 40, 50, 0, 10, 20}));
    EXPECT_EQ(kText.GetTextHeight(), 24.0f);
    EXPECT_EQ(kText.GetIndexOfWidthList(), 0u);

    // A smaller font: fewer lines; surplus lines and entries are gone.
    kText.SetFont(FNT_KEYBOARD);
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"abcd ef"}));
    EXPECT_EQ(kText.GetWidthListQuantity(), 8u);
    EXPECT_EQ(kText.GetTextHeight(), 12.0f);

    // The re-flow from the first line uses the edits' rule.
    kText.SetFont(FNT_DEFAULT);
    CGUIEditableText::Iterator kLine = kText.GetLines().GetBegin();
    CGUIEditableText::WidthListIterator kStart;
    CGUIEditableText::WidthListIterator kEnd;
    kText.AdjustWidths(kLine, kStart, kEnd);
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"abcd", " ef"}));
    EXPECT_EQ(Widths(kText), (std::vector<Qe_Value>{0, 10, 20, 30, 40, 0, 10, 20, 30}));
    EXPECT_EQ(*kStart, 0.0f);
    EXPECT_EQ(*kEnd, 40.0f) << "the line's last entry";
    EXPECT_TRUE(kLine == kText.GetLines().GetBegin());
}

// An edit re-flows the lines of its paragraph only: a word pushed down stays in front of the line feed,
// and a line with room takes no word from behind a line feed.
TEST_F(CEditableTextReflowTest, EditsKeepToTheirParagraph)
{
    // Wrap width 55: "ab cd" and "ef gh" fit a line each.
    CGUIEditableText kText(nullptr, Str("ab cd\nef gh"), 0.0f, 0.0f, 55.0f, true);
    ASSERT_EQ(Lines(kText), (std::vector<std::string>{"ab cd\n", "ef gh"}));
    kText.SetCursorPosition(1, 0);
    kText.Insert(Str("x"));
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"axb ", "cd\n", "ef gh"}));
    EXPECT_EQ(Widths(kText), (std::vector<Qe_Value>{0, 10, 20, 30, 40, 0, 10, 20, 20, 0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(kText.GetCursorPosition(), Pos(2, 0));
    kText.RemoveString(1, 2);
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"ab cd\n", "ef gh"}));
    EXPECT_EQ(kText.GetCursorPosition(), Pos(1, 0));

    CGUIEditableText kRoom(nullptr, Str("ab cd ef\ngh"), 0.0f, 0.0f, 55.0f, true);
    ASSERT_EQ(Lines(kRoom), (std::vector<std::string>{"ab cd ", "ef\n", "gh"}));
    kRoom.RemoveString(3, 6);
    EXPECT_EQ(Lines(kRoom), (std::vector<std::string>{"ab ef\n", "gh"}));
    EXPECT_EQ(Widths(kRoom), (std::vector<Qe_Value>{0, 10, 20, 30, 40, 50, 50, 0, 10, 20}));
    EXPECT_EQ(kRoom.GetCursorPosition(), Pos(3, 0));
    EXPECT_EQ(kRoom.GetTextHeight(), 24.0f);
}

TEST_F(CEditableTextReflowTest, SafePositionLiesBeforeWhatTheReflowMoves)
{
    // "ab ", "cd ", "ef": the previous line ends with its space, so its last word is empty.
    CGUIEditableText kText(nullptr, Str("ab cd ef"), 0.0f, 0.0f, 35.0f, true);
    ASSERT_EQ(Lines(kText), (std::vector<std::string>{"ab ", "cd ", "ef"}));
    CGUIEditableText::Iterator kLine = kText.GetLines().GetBegin();
    ++kLine;
    ++kLine;
    EXPECT_EQ(kText.MoveCurrentWidthIndexToSafePos(9, 1, kLine), 1u);
    EXPECT_EQ(kText.GetIndexOfWidthList(), 7u) << "the end of the previous line";

    // A word cut into pieces: the previous piece has no space.
    CGUIEditableText kWord(nullptr, Str("abcdefgh"), 0.0f, 0.0f, 35.0f, true);
    ASSERT_EQ(Lines(kWord), (std::vector<std::string>{"abc", "def", "gh"}));
    kLine = kWord.GetLines().GetBegin();
    ++kLine;
    EXPECT_EQ(kWord.MoveCurrentWidthIndexToSafePos(6, 2, kLine), 2u);
    EXPECT_EQ(kWord.GetIndexOfWidthList(), 3u);

    // The first line: behind the last space before the cursor, or the cursor itself.
    CGUIEditableText kFirst(nullptr, Str("ab cd"), 0.0f, 0.0f, 100.0f, true);
    kLine = kFirst.GetLines().GetBegin();
    EXPECT_EQ(kFirst.MoveCurrentWidthIndexToSafePos(5, 5, kLine), 2u);
    EXPECT_EQ(kFirst.GetIndexOfWidthList(), 3u);
    EXPECT_EQ(kFirst.MoveCurrentWidthIndexToSafePos(2, 2, kLine), 0u);
    EXPECT_EQ(kFirst.GetIndexOfWidthList(), 2u);
}

// The measurement of a string just entered, called on its own: single-line, the text element
// already holds it.
TEST_F(CEditableTextReflowTest, ComputeWidthsMeasuresWhatWasEntered)
{
    Fonts().AddKerning('A', 'V', -2.0f);
    CGUIEditableText kText(&Object(), Str("abcd"), 0.0f, 0.0f, 100.0f, false);
    kText.CGUIText::SetTextString(Str("abAVcd"));
    kText.ComputeWidths(Str("AV"), 2);
    EXPECT_EQ(Widths(kText), (std::vector<Qe_Value>{0, 10, 20, 30, 38, 48, 58}));
    kText.ComputeWidths(Str("x"), 7);
    EXPECT_EQ(kText.GetWidthListQuantity(), 7u) << "an index beyond the list: nothing";
}
} // namespace
