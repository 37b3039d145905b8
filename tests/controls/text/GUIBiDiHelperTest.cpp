/*
 * Tests the bidirectional resolver in the GUIBiDi namespace and the CGUIBiDiHelper switch. Resolve
 * runs BidiResolve in place on a buffer with one spare slot, checks that a zero lands behind the
 * text, and returns the display order. Levels calls GetEmbeddingLevels on a Qe_String and trims
 * the result to the count it returns. The tests pin down one difference between the two: the
 * switch sets the paragraph level for BidiResolve only, while GetEmbeddingLevels takes its
 * paragraph level from the text. Lower-level steps such as resolveExplicit and the class lookups
 * are also called directly.
 */
#include "controls/text/GUIBiDiHelper.h"

#include "base/Qe_String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GUIBiDi;

namespace
{
const char16_t BEH = 0x0628;
const char16_t TEH = 0x062A;
const char16_t THEH = 0x062B;
// BidiResolve takes unit 21 as a line end and reorders each line on its own.
const char16_t LINE_END = 21;

// Every test leaves the right-to-left switch off, as the system runs.
class CBiDiTest : public ::testing::Test
{
protected:
    void TearDown() override { CGUIBiDiHelper::SetActive(false); }
};

std::u16string Resolve(const std::u16string& kText, int* piParagraph = nullptr)
{
    std::vector<unsigned short> ausBuffer(kText.begin(), kText.end());
    // The spare slot starts as 0xFFFF, so the check below proves that BidiResolve writes the zero.
    ausBuffer.push_back(0xFFFF);
    // The return value is the length of the first paragraph, separator included: {BEH, TEH, '\n',
    // BEH, THEH} gives 3.
    const int iParagraph = BidiResolve(ausBuffer.data(), static_cast<int>(kText.size()));
    if (piParagraph != nullptr)
    {
        *piParagraph = iParagraph;
    }
    EXPECT_EQ(ausBuffer[kText.size()], 0) << "the terminator goes behind the text";
    // Units past the resolved paragraph are returned as well, so tests can check that they stay in
    // logical order.
    return std::u16string(ausBuffer.begin(), ausBuffer.begin() + static_cast<long>(kText.size()));
}

std::vector<int> Levels(const std::u16string& kText)
{
    const Qe_String kString(reinterpret_cast<const Qe_UTF16*>(kText.c_str()), static_cast<Qe_UInt>(kText.size()));
    // -1 marks slots that GetEmbeddingLevels leaves unwritten.
    std::vector<int> aiLevels(kText.size(), -1);
    const int iCount = GetEmbeddingLevels(kString, aiLevels.data());
    aiLevels.resize(static_cast<size_t>(iCount));
    return aiLevels;
}

struct BidiCase
{
    const char* pcName;
    bool bSwitch;
    std::u16string kInput;
    std::vector<int> aiLevels; // resolved levels (before the line rules)
    std::u16string kVisual;
};

TEST_F(CBiDiTest, MixedStringsResolveToTheirLevelsAndDisplayOrder)
{
    // Arabic letters get level 1 and digits after them level 2, so {BEH, TEH, ' ', '1', '2', '3'}
    // is reversed as a whole while the digit run keeps its own order: 123, space, TEH, BEH. With
    // the switch on, the paragraph level is 1 and Latin gets level 2. The trailing space falls
    // back to level 1, so "ab cd " shows as " ab cd".
    const BidiCase akCases[] = {
        {"latin only", false, u"ab cd", {0, 0, 0, 0, 0}, u"ab cd"},
        {"arabic word, space, digits", false, {BEH, TEH, ' ', '1', '2', '3'}, {1, 1, 1, 2, 2, 2},
         {'1', '2', '3', ' ', TEH, BEH}},
        {"digits before an arabic word", false, {'1', '2', ' ', BEH}, {2, 2, 1, 1}, {BEH, ' ', '1', '2'}},
        {"arabic inside latin", false, {'a', 'b', ' ', BEH, TEH, ' ', 'c', 'd'}, {0, 0, 0, 1, 1, 0, 0, 0},
         {'a', 'b', ' ', TEH, BEH, ' ', 'c', 'd'}},
        {"latin digits after latin", false, u"a 12", {0, 0, 0, 0}, u"a 12"},
        {"switch on: latin at paragraph level 1", true, u"ab cd ", {2, 2, 2, 2, 2, 1}, u" ab cd"},
        {"switch on: arabic", true, {BEH, TEH}, {1, 1}, {TEH, BEH}},
        {"hebrew counts as left to right", false, {0x05D0, 0x05D1}, {0, 0}, {0x05D0, 0x05D1}},
        {"bar is a letter", true, u"|", {2}, u"|"},
    };
    for (const BidiCase& rkCase : akCases)
    {
        CGUIBiDiHelper::SetActive(rkCase.bSwitch);
        // The levels ignore the switch: they come from the text alone.
        if (!rkCase.bSwitch)
        {
            EXPECT_EQ(Levels(rkCase.kInput), rkCase.aiLevels) << rkCase.pcName;
        }
        EXPECT_EQ(Resolve(rkCase.kInput), rkCase.kVisual) << rkCase.pcName;
    }
}

TEST_F(CBiDiTest, TheSwitchSetsTheParagraphLevelOfResolutionButNotOfTheLevels)
{
    const std::u16string kLatin = u"ab";
    EXPECT_EQ(Levels(kLatin), (std::vector<int>{0, 0}));
    CGUIBiDiHelper::SetActive(true);
    EXPECT_EQ(Levels(kLatin), (std::vector<int>{0, 0})) << "levels take the paragraph level from the text";
    EXPECT_EQ(Resolve(u"ab "), u" ab") << "with the switch the paragraph runs right to left";
    CGUIBiDiHelper::SetActive(false);
    EXPECT_EQ(Resolve(u"ab "), u"ab ");
}

TEST_F(CBiDiTest, OnlyTheFourBracketsAreMirroredInRightToLeftRuns)
{
    // Reversed alone, {BEH, '(', TEH, ')'} would give ')', TEH, '(', BEH; mirroring swaps each
    // parenthesis back. Square and curly brackets are not mirrored, so they appear reversed.
    EXPECT_EQ(Resolve({BEH, '(', TEH, ')'}), (std::u16string{'(', TEH, ')', BEH}));
    EXPECT_EQ(Resolve({BEH, '<', TEH, '>'}), (std::u16string{'<', TEH, '>', BEH}));
    EXPECT_EQ(Resolve({BEH, '[', TEH, ']'}), (std::u16string{']', TEH, '[', BEH}));
    EXPECT_EQ(Resolve({BEH, '{', TEH, '}'}), (std::u16string{'}', TEH, '{', BEH}));
    EXPECT_EQ(Resolve(u"a(b)"), u"a(b)") << "left-to-right text keeps its brackets";
}

TEST_F(CBiDiTest, UnitTwentyOneEndsALineThatIsReorderedOnItsOwn)
{
    // Each line is reversed separately: BEH TEH before the line end becomes TEH BEH, the line end
    // moves to the front of its own line, and BEH THEH after it becomes THEH BEH.
    EXPECT_EQ(Resolve({BEH, TEH, LINE_END, BEH, THEH}), (std::u16string{LINE_END, TEH, BEH, THEH, BEH}));
    // Spaces at the end of a line fall back to the paragraph level, also before the line end.
    CGUIBiDiHelper::SetActive(true);
    EXPECT_EQ(Resolve({'a', 'b', LINE_END, 'c', ' '}), (std::u16string{'a', 'b', LINE_END, ' ', 'c'}));
}

TEST_F(CBiDiTest, OnlyTheFirstParagraphIsResolved)
{
    int iParagraph = 0;
    const std::u16string kText{BEH, TEH, '\n', BEH, THEH};
    // Only the text before and including the newline is reordered; BEH THEH after it stays in
    // logical order.
    EXPECT_EQ(Resolve(kText, &iParagraph), (std::u16string{'\n', TEH, BEH, BEH, THEH}));
    EXPECT_EQ(iParagraph, 3);
    // The levels also stop after the first paragraph's three units.
    EXPECT_EQ(Levels(kText).size(), 3u);
}

TEST_F(CBiDiTest, UnitsBeyondTheFixedArraysStayBehindTheResolvedPart)
{
    // The text fills the fixed arrays exactly. TEH at logical index 0 shows where the first unit
    // lands after reversal: in the last resolved slot.
    std::u16string kText(ciMaxBidiChars, BEH);
    kText[0] = TEH;
    kText += u"xyz";
    int iParagraph = 0;
    const std::u16string kVisual = Resolve(kText, &iParagraph);
    EXPECT_EQ(iParagraph, ciMaxBidiChars);
    ASSERT_EQ(kVisual.size(), kText.size());
    EXPECT_EQ(kVisual[ciMaxBidiChars - 1], TEH) << "the resolved part is reversed";
    EXPECT_EQ(kVisual.substr(ciMaxBidiChars), u"xyz") << "the rest stays in logical order";

    // Three spare slots past the resolved units let the test see that nothing is written there.
    std::vector<int> aiLevels(ciMaxBidiChars + 3, -1);
    const Qe_String kString(reinterpret_cast<const Qe_UTF16*>(kText.c_str()), static_cast<Qe_UInt>(kText.size()));
    EXPECT_EQ(GetEmbeddingLevels(kString, aiLevels.data()), ciMaxBidiChars);
    EXPECT_EQ(aiLevels[ciMaxBidiChars], -1) << "no level is written past the resolved units";
}

TEST_F(CBiDiTest, EmbeddingCodesNestUpToTheDeepestLevel)
{
    // No character classifies as an embedding code, so the explicit rules are run on classes directly.
    int aiClasses[] = {RLE, L, PDF, L};
    int aiLevels[4] = {};
    // The L between RLE and PDF gets level 1, the L after PDF returns to 0, and both codes are
    // turned into BN.
    resolveExplicit(0, N, aiClasses, aiLevels, 4, 0);
    EXPECT_EQ(aiLevels[1], 1);
    EXPECT_EQ(aiLevels[3], 0) << "the PDF closes the embedding";
    EXPECT_EQ(aiClasses[0], BN);
    EXPECT_EQ(aiClasses[2], BN);

    // Each LRE raises the level to the next even one: 2, 4 and so on. The L ends at 60, the
    // highest even level below 61, and the remaining LREs raise it no further.
    std::vector<int> aiDeep(70, LRE);
    aiDeep.push_back(L);
    std::vector<int> aiDeepLevels(aiDeep.size(), 0);
    resolveExplicit(0, N, aiDeep.data(), aiDeepLevels.data(), static_cast<int>(aiDeep.size()), 0);
    EXPECT_EQ(aiDeepLevels.back(), 60) << "even embeddings stop below level 61";

    // Inside RLO, L units are overridden to class R at level 1.
    int aiOverride[] = {RLO, L, L};
    int aiOverrideLevels[3] = {};
    resolveExplicit(0, N, aiOverride, aiOverrideLevels, 3, 0);
    EXPECT_EQ(aiOverride[1], R);
    EXPECT_EQ(aiOverrideLevels[2], 1);
}

TEST_F(CBiDiTest, DirectionAndHelpers)
{
    EXPECT_EQ(EmbeddingDirection(1), R);
    EXPECT_EQ(GetEmbeddingDirection(2), L);
    // GreaterEven and GreaterOdd give the next level strictly above: 2 gives 4 and 3, and 1 gives
    // 2 and 3.
    EXPECT_EQ(GreaterEven(1), 2);
    EXPECT_EQ(GreaterEven(2), 4);
    EXPECT_EQ(GreaterOdd(1), 3);
    EXPECT_EQ(GreaterOdd(2), 3);
    // clean compacts the buffer in place and returns the new length: four of these seven units are
    // dropped, and a, b, c move to the front.
    unsigned short ausText[] = {'a', 3, '[', 'b', '~', '}', 'c'};
    EXPECT_EQ(clean(ausText, 7), 3);
    EXPECT_EQ(ausText[0], 'a');
    EXPECT_EQ(ausText[1], 'b');
    EXPECT_EQ(ausText[2], 'c');
    // The N variant classes a space as neutral ON; the WS variant keeps it as white space and
    // classes a tab as a segment separator S.
    EXPECT_EQ(ClassFromChN(' '), ON);
    EXPECT_EQ(ClassFromChWS(' '), WS);
    EXPECT_EQ(ClassFromChWS('\t'), S);
    EXPECT_EQ(ClassFromChN('+'), ET);
    EXPECT_EQ(ClassFromChN('/'), ES);
    EXPECT_EQ(ClassFromChN(128), ET);
    EXPECT_EQ(ClassFromChN(0x0661), AN);
    EXPECT_EQ(ClassFromChN(0xFE8F), AL);
    EXPECT_EQ(ClassFromChN(0xFB4F), L);
}

TEST_F(CBiDiTest, IsBiDiNeedsTheSwitch)
{
    const Qe_String kHebrew(reinterpret_cast<const Qe_UTF16*>(u"\u05D0b"));
    const Qe_String kArabicForm(reinterpret_cast<const Qe_UTF16*>(u"a\uFEF3"));
    // While the switch is off, IsBiDi is false even for Hebrew. With the switch on, a Hebrew
    // letter or 0xFEF3 makes it true, while 0xFEF4 and plain Latin do not.
    EXPECT_FALSE(CGUIBiDiHelper::IsActive());
    EXPECT_FALSE(CGUIBiDiHelper::IsBiDi(kHebrew));
    CGUIBiDiHelper::SetActive(true);
    EXPECT_TRUE(CGUIBiDiHelper::IsBiDi(kHebrew));
    EXPECT_TRUE(CGUIBiDiHelper::IsBiDi(kArabicForm));
    EXPECT_FALSE(CGUIBiDiHelper::IsBiDi(Qe_String(reinterpret_cast<const Qe_UTF16*>(u"a\uFEF4"))));
    EXPECT_FALSE(CGUIBiDiHelper::IsBiDi(Qe_String("abc")));
}
} // namespace
