/*
 * Tests Arabic shaping in ArabicUTFConverter: how each letter takes a form from its neighbours,
 * lam-alef ligatures, shaping followed by reordering through the BiDi resolver, the reverse
 * conversion used for editing, and the lookup tables. Str and U16 convert between std::u16string
 * and Qe_String. Shape calls ShapeArabic directly on a buffer of 0xFFFF, so that the test can see
 * whether a zero is written right after the returned count. The fixture turns the right-to-left
 * switch off after every test, because that switch is global state and one test here turns it on.
 */
#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/GUIBiDiHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Inputs use these base code points; the expected outputs use presentation-form code points, which
// TablesAndLookups ties back to their letters.
const char16_t HAMZA = 0x0621;
const char16_t ALEF_MADDA = 0x0622;
const char16_t ALEF = 0x0627;
const char16_t BEH = 0x0628;
const char16_t REH = 0x0631;
const char16_t TATWEEL = 0x0640;
const char16_t LAM = 0x0644;
const char16_t FATHA = 0x064E;
const char16_t MARK_0611 = 0x0611; // not one of the transparent marks

// The units pass through a reinterpret_cast, so Qe_UTF16 must be a 16-bit unit for the content to
// arrive unchanged.
Qe_String Str(const std::u16string& kText)
{
    return Qe_String(reinterpret_cast<const Qe_UTF16*>(kText.c_str()), static_cast<Qe_UInt>(kText.size()));
}

// Reads exactly GetLength() units, so the comparison does not depend on a terminator inside the
// buffer.
std::u16string U16(const Qe_String& kText)
{
    const Qe_UTF16* pwc = kText.GetInternalUTF16();
    return std::u16string(pwc, pwc + kText.GetLength());
}

// Shaping only, in logical order.
std::u16string Shape(const std::u16string& kText, bool* pbConverted = nullptr)
{
    // The buffer has one slot more than the input for the terminator. It is pre-filled with 0xFFFF
    // so that the check below only passes if ShapeArabic wrote the zero itself.
    std::vector<unsigned short> ausOut(kText.size() + 1, 0xFFFF);
    Qe_Bool bConverted = false;
    const Qe_UInt uiCount = ArabicUTFConverter::ShapeArabic(reinterpret_cast<const unsigned short*>(kText.c_str()),
                                                            static_cast<Qe_UInt>(kText.size()), ausOut.data(),
                                                            bConverted);
    // The count can be shorter than the input: {LAM, ALEF} gives one ligature unit, so ausOut[1]
    // must be the zero.
    EXPECT_EQ(ausOut[uiCount], 0);
    if (pbConverted != nullptr)
    {
        *pbConverted = bConverted;
    }
    return std::u16string(ausOut.begin(), ausOut.begin() + uiCount);
}

class CArabicTest : public ::testing::Test
{
protected:
    // The switch is process-wide, so it is reset here whatever the test set.
    void TearDown() override { CGUIBiDiHelper::SetActive(false); }
};

// One row of shaping expectations; pcName is streamed on failure to identify the row.
struct ShapeCase
{
    const char* pcName;
    std::u16string kInput;
    std::u16string kShaped; // logical order
};

TEST_F(CArabicTest, LettersTakeTheFormThatFitsTheirNeighbours)
{
    // Each letter's form follows from its neighbours. In {BEH, REH, BEH}, the first beh joins reh
    // and takes its initial form, but reh does not join forward, so the last beh stands alone. In
    // {BEH, 0, BEH}, the zero ends the input, so only one isolated beh comes back.
    const ShapeCase akCases[] = {
        {"beh alone", {BEH}, {0xFE8F}},
        {"three behs", {BEH, BEH, BEH}, {0xFE91, 0xFE92, 0xFE90}},
        {"beh alef", {BEH, ALEF}, {0xFE91, 0xFE8E}},
        {"alef beh: alef joins only to the right", {ALEF, BEH}, {0xFE8D, 0xFE8F}},
        {"reh in the middle breaks the word", {BEH, REH, BEH}, {0xFE91, 0xFEAE, 0xFE8F}},
        {"hamza joins nothing", {BEH, HAMZA, BEH}, {0xFE8F, 0xFE80, 0xFE8F}},
        {"tatweel joins both sides", {BEH, TATWEEL, BEH}, {0xFE91, TATWEEL, 0xFE90}},
        {"a fatha does not break the joining", {BEH, FATHA, BEH}, {0xFE91, FATHA, 0xFE90}},
        {"a mark outside the list breaks it", {BEH, MARK_0611, BEH}, {0xFE8F, MARK_0611, 0xFE8F}},
        {"presentation forms are shaped again", {0xFE8F, 0xFE8F}, {0xFE91, 0xFE90}},
        {"lam alef alone", {LAM, ALEF}, {0xFEFB}},
        {"lam alef after a joining letter", {BEH, LAM, ALEF}, {0xFE91, 0xFEFC}},
        {"lam with alef madda", {LAM, ALEF_MADDA}, {0xFEF5}},
        {"a ligature form after a joining letter", {BEH, 0xFEFB}, {0xFE91, 0xFEFC}},
        {"a final ligature form alone", {0xFEFC}, {0xFEFB}},
        {"marks between lam and alef follow the ligature", {LAM, FATHA, ALEF}, {0xFEFB, FATHA}},
        {"latin stays", u"ab 1", u"ab 1"},
        {"shaping stops at a zero unit", {BEH, 0, BEH}, {0xFE8F}},
    };
    for (const ShapeCase& rkCase : akCases)
    {
        // Each row is checked on its own, so one failure names its case and the remaining rows
        // still run.
        EXPECT_EQ(Shape(rkCase.kInput), rkCase.kShaped) << rkCase.pcName;
    }
}

TEST_F(CArabicTest, ConvertArabicShapesAndReorders)
{
    Qe_Bool bConverted = false;
    // The three behs are shaped to initial, medial and final forms, then reversed into display
    // order, so the final form 0xFE90 comes first.
    EXPECT_EQ(U16(ArabicUTFConverter::ConvertArabic(Str({BEH, BEH, BEH}), bConverted)),
              (std::u16string{0xFE90, 0xFE92, 0xFE91}));
    EXPECT_TRUE(bConverted);

    const Qe_String kLatin("ab (c)");
    EXPECT_EQ(ArabicUTFConverter::ConvertArabic(kLatin, bConverted), kLatin);
    EXPECT_FALSE(bConverted) << "text without Arabic letters is neither shaped nor reordered";

    // With the paragraph running right to left, text without Arabic letters is still returned as
    // it was, not resolved.
    CGUIBiDiHelper::SetActive(true);
    EXPECT_EQ(ArabicUTFConverter::ConvertArabic(kLatin, bConverted), kLatin)
        << "not reordered even with the switch on";
    CGUIBiDiHelper::SetActive(false);

    // Lam and alef merge into one ligature unit, so five units become four; the resolver then puts
    // the digit run before it in display order.
    EXPECT_EQ(U16(ArabicUTFConverter::ConvertArabic(Str({LAM, ALEF, ' ', '1', '2'}), bConverted)),
              (std::u16string{'1', '2', ' ', 0xFEFB}));
    EXPECT_TRUE(ArabicUTFConverter::ConvertArabic(Qe_String(), bConverted).IsEmpty());
    EXPECT_FALSE(bConverted);
}

TEST_F(CArabicTest, LongTextKeepsItsUnitsBeyondTheResolvedPart)
{
    // 1100 behs and three Latin letters exceed the 1024 units resolved at once, so only the first
    // 1024 are reversed and the rest is appended unchanged.
    std::u16string kText(1100, BEH);
    kText += u"end";
    Qe_Bool bConverted = false;
    const std::u16string kResult = U16(ArabicUTFConverter::ConvertArabic(Str(kText), bConverted));
    ASSERT_EQ(kResult.size(), kText.size());
    // Logical index 1023 is a medial beh, and after reversal it comes first; logical index 0, the
    // initial form, ends at 1023. Logical 1024 stays in place as medial, and 1099 is final because
    // 'e' follows it.
    EXPECT_EQ(kResult[0], 0xFE92) << "the first 1024 units are reversed";
    EXPECT_EQ(kResult[1023], 0xFE91);
    EXPECT_EQ(kResult[1024], 0xFE92) << "the rest follows in logical order";
    EXPECT_EQ(kResult[1099], 0xFE90);
    EXPECT_EQ(kResult.substr(1100), u"end");
}

TEST_F(CArabicTest, ReverseConversionSplitsLigaturesForEditing)
{
    Qe_UInt uiLength = 0;
    // Each lam-alef ligature counts as two units when split for editing: four units containing two
    // ligatures give six.
    ArabicUTFConverter::GetTextInUTF16(Str({BEH, 0xFEFB, 'a', 0xFEFC}), uiLength);
    EXPECT_EQ(uiLength, 6u);
    ArabicUTFConverter::GetTextInUTF16(Qe_String(), uiLength);
    EXPECT_EQ(uiLength, 0u);

    // With base letters: alef then lam, which the resolver turns into reading order.
    EXPECT_EQ(U16(ArabicUTFConverter::GetInternTextData(Str({0xFEFB}), true)), (std::u16string{LAM, ALEF}));
    // Three slots of 0xFFFF show that one ligature writes two units and a terminating zero.
    std::vector<unsigned short> ausOut(3, 0xFFFF);
    const unsigned short ausLigature[] = {0xFEFB};
    EXPECT_EQ(ArabicUTFConverter::GetTextContextualForm(ausLigature, 1, ausOut.data(), true), 2u);
    EXPECT_EQ(ausOut, (std::vector<unsigned short>{ALEF, LAM, 0}));
    // Keeping presentation forms: the final alef and the lam form that fits the ligature's form.
    EXPECT_EQ(ArabicUTFConverter::GetTextContextualForm(ausLigature, 1, ausOut.data(), false), 2u);
    EXPECT_EQ(ausOut, (std::vector<unsigned short>{0xFE8E, 0xFEDF, 0}));
    // The final ligature form joined a letter before it, so its lam comes out as the medial form
    // 0xFEE0 instead of the initial 0xFEDF.
    const unsigned short ausFinal[] = {0xFEFC};
    ArabicUTFConverter::GetTextContextualForm(ausFinal, 1, ausOut.data(), false);
    EXPECT_EQ(ausOut, (std::vector<unsigned short>{0xFE8E, 0xFEE0, 0}));

    // With base letters requested, the forms go back to plain beh. Without them, the forms are
    // kept but put in reverse order.
    EXPECT_EQ(U16(ArabicUTFConverter::GetInternTextData(Str({0xFE91, 0xFE90}), true)), (std::u16string{BEH, BEH}));
    EXPECT_EQ(U16(ArabicUTFConverter::GetInternTextData(Str({0xFE91, 0xFE90}), false)),
              (std::u16string{0xFE90, 0xFE91}));
    EXPECT_TRUE(ArabicUTFConverter::GetInternTextData(Qe_String(), true).IsEmpty());
}

TEST_F(CArabicTest, TablesAndLookups)
{
    // Any form of a letter finds its whole row: the medial 0xFE92 gives code BEH and all four beh
    // forms.
    const ArabicUTFConverter::CharRep_t kBeh = ArabicUTFConverter::GetCharRep(0xFE92);
    EXPECT_EQ(kBeh.code, BEH);
    EXPECT_EQ(kBeh.mIsolated, 0xFE8F);
    EXPECT_EQ(kBeh.mInitial, 0xFE91);
    EXPECT_EQ(kBeh.mMedial, 0xFE92);
    EXPECT_EQ(kBeh.mFinal, 0xFE90);
    // A letter that does not join forward has zero in the forms it lacks: alef has no initial or
    // medial form.
    const ArabicUTFConverter::CharRep_t kAlef = ArabicUTFConverter::GetCharRep(ALEF);
    EXPECT_EQ(kAlef.mIsolated, 0xFE8D);
    EXPECT_EQ(kAlef.mInitial, 0);
    EXPECT_EQ(kAlef.mMedial, 0);
    EXPECT_EQ(kAlef.mFinal, 0xFE8E);
    const ArabicUTFConverter::CharRep_t kLam = ArabicUTFConverter::GetCharRep(LAM);
    EXPECT_EQ(kLam.mIsolated, 0xFEDD);
    EXPECT_EQ(kLam.mInitial, 0xFEDF);
    EXPECT_EQ(kLam.mMedial, 0xFEE0);
    EXPECT_EQ(kLam.mFinal, 0xFEDE);
    EXPECT_EQ(ArabicUTFConverter::GetCharRep(0x064A).mMedial, 0xFEF4);
    // A unit outside the table gives a row whose code is zero.
    EXPECT_EQ(ArabicUTFConverter::GetCharRep('a').code, 0);

    // Every form of the block from hamza to yeh belongs to exactly one row.
    for (unsigned short us = 0xFE80; us <= 0xFEF4; ++us)
    {
        // Each code point from 0xFE80 to 0xFEF4 is in the single-letter map; 0xFEF5 to 0xFEFC
        // belong only to the ligature map.
        EXPECT_TRUE(ArabicUTFConverter::CharacterMapContains(us)) << std::hex << us;
    }
    EXPECT_FALSE(ArabicUTFConverter::CharacterMapContains(0xFEF5));
    EXPECT_TRUE(ArabicUTFConverter::CombiCharacterMapContains(0xFEF5));
    EXPECT_TRUE(ArabicUTFConverter::CombiCharacterMapContains(0xFEFC));
    EXPECT_FALSE(ArabicUTFConverter::CombiCharacterMapContains(0xFEFD));
    EXPECT_EQ(ArabicUTFConverter::GetCombCode(0xFEF8), 1);
    EXPECT_EQ(ArabicUTFConverter::GetcombCharRep(0xFEFA).code[1], 0x0625);
    // A ligature is found from its two parts: initial lam 0xFEDF with final alef 0xFE8E gives the
    // isolated ligature 0xFEFB.
    EXPECT_EQ(ArabicUTFConverter::GetCombCharRep(0xFEDF, 0xFE8E).mIsolated, 0xFEFB);
    EXPECT_EQ(ArabicUTFConverter::GetCode(0xFEAE), REH);
    EXPECT_EQ(ArabicUTFConverter::GetCode('x'), 0);
    EXPECT_TRUE(ArabicUTFConverter::IsArabicChar(TATWEEL));

    // The marks in the Arabic block are counted exactly, so any change to the list of transparent
    // marks makes this test fail; the code points listed below must stay outside it.
    int iMarks = 0;
    for (unsigned short us = 0x0600; us <= 0x06FF; ++us)
    {
        iMarks += ArabicUTFConverter::IsTransparent(us) ? 1 : 0;
    }
    EXPECT_EQ(iMarks, 39);
    for (unsigned short us : {0x0611, 0x06DD, 0x06DE, 0x06E5, 0x06E6, 0x06E9})
    {
        EXPECT_FALSE(ArabicUTFConverter::IsTransparent(us)) << std::hex << us;
    }
}
} // namespace
