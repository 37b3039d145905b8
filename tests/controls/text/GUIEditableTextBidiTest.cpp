#include "tests/controls/text/TextFixture.h"
#include "tests/core/TraceRecorder.h"

#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/GUIEditableText.h"

#include <string>
#include <vector>

namespace
{
// Single-line bidirectional editing with the right-to-left switch on. The containing object spans
// 100 to 301, so the text box (never narrower than it) has its right edge at 301.
class CEditableTextBidiTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        CGUIBiDiHelper::SetActive(true);
    }

    // Letters: 'a' to 'f' stand for alef, beh, teh, theh, jeem, hah; anything else is kept.
    static Qe_String Mixed(const std::string& kText)
    {
        std::u16string kUnits;
        for (char c : kText)
        {
            switch (c)
            {
                case 'a': kUnits += u'\u0627'; break;
                case 'b': kUnits += u'\u0628'; break;
                case 't': kUnits += u'\u062A'; break;
                case 'h': kUnits += u'\u062B'; break;
                case 'j': kUnits += u'\u062C'; break;
                default: kUnits += static_cast<char16_t>(c); break;
            }
        }
        return Qe_String(reinterpret_cast<const Qe_UTF16*>(kUnits.c_str()), static_cast<Qe_UInt>(kUnits.size()));
    }
    // The edited (logical) text with the letters written back as above.
    static std::string Logical(const CGUIEditableText& rkText)
    {
        const Qe_String kIntern = ArabicUTFConverter::GetInternTextData(*rkText.GetText(), true);
        std::string kResult;
        for (Qe_UInt i = 0; i < kIntern.GetLength(); ++i)
        {
            const Qe_UTF16 wc = kIntern.GetInternalUTF16()[i];
            switch (wc)
            {
                case 0x627: kResult += 'a'; break;
                case 0x628: kResult += 'b'; break;
                case 0x62A: kResult += 't'; break;
                case 0x62B: kResult += 'h'; break;
                case 0x62C: kResult += 'j'; break;
                default: kResult += wc < 128 ? static_cast<char>(wc) : '?'; break;
            }
        }
        return kResult;
    }
    static std::vector<Qe_Value> Widths(const CGUIEditableText& rkText)
    {
        return std::vector<Qe_Value>(rkText.GetWidthList().begin(), rkText.GetWidthList().end());
    }
    static std::vector<std::pair<Qe_UInt, Qe_UInt>> Fields(const CGUIEditableText& rkText)
    {
        std::vector<std::pair<Qe_UInt, Qe_UInt>> akFields;
        for (const LeftEmbedding& rkField : rkText.GetTurningPoints().leftEmbeddingLevels)
        {
            akFields.emplace_back(rkField.m_uiStartLtR, rkField.m_uiEndLtR);
        }
        return akFields;
    }
    CGUIEditableText* Make(const std::string& kText)
    {
        m_pkText.reset(new CGUIEditableText(&Object(), Str(""), 0.0f, 0.0f, 0.0f, false));
        m_pkText->SetTextString(Mixed(kText));
        return m_pkText.get();
    }
    static Qe_Value CursorX(CGUIEditableText& rkText, Qe_UInt uiIndex)
    {
        rkText.SetIndexOfWidthList(uiIndex);
        return rkText.GetCursorAbsRect().GetX1();
    }

    std::unique_ptr<CGUIEditableText> m_pkText;
};

const Qe_UInt cuiInvalid = CGUIEditableText::ms_uiInvalidPivot;

TEST_F(CEditableTextBidiTest, PurelyRightToLeftLine)
{
    CGUIEditableText& rkText = *Make("abt");
    ASSERT_TRUE(rkText.IsBidi());
    EXPECT_EQ(Logical(rkText), "abt");
    EXPECT_EQ(Widths(rkText), (std::vector<Qe_Value>{0.0f, 10.0f, 20.0f, 30.0f}));
    EXPECT_TRUE(rkText.GetTurningPoints().fromRtLIndex.empty());
    EXPECT_TRUE(rkText.GetTurningPoints().fromLtRIndex.empty());
    EXPECT_TRUE(Fields(rkText).empty());
    EXPECT_EQ(rkText.GetRtlTurnPnt(2), cuiInvalid);
    EXPECT_EQ(rkText.GetLtrTurnPnt(2), cuiInvalid);
    EXPECT_EQ(rkText.GetIndexOfWidthList(), 3u) << "behind the inserted text";

    // The cursor at k stands at right - (entry k + cursor width).
    for (Qe_UInt k = 0; k <= 3; ++k)
    {
        EXPECT_EQ(CursorX(rkText, k), 301.0f - (10.0f * static_cast<Qe_Value>(k) + 1.0f)) << k;
    }
    // A wider cursor still ends at the right edge minus the stored width.
    rkText.SetCursorWidth(3.0f);
    rkText.SetIndexOfWidthList(2);
    EXPECT_EQ(rkText.GetCursorAbsRect().GetX2(), 301.0f - 20.0f);
    rkText.SetCursorWidth(1.0f);

    // Character i covers right - (1 + entry i + 1) to right - (1 + entry i).
    CGUIRect kRect;
    ASSERT_TRUE(rkText.GetRectOfIndex(1, kRect));
    EXPECT_EQ(kRect.GetX1(), 280.0f);
    EXPECT_EQ(kRect.GetX2(), 290.0f);
    EXPECT_EQ(kRect.GetY1(), rkText.GetVerStartAbsYPos());
    EXPECT_EQ(kRect.GetHeight(), rkText.GetLineHeight());
    EXPECT_FALSE(rkText.GetRectOfIndex(3, kRect)) << "no character behind the end";

    // The hit test mirrors: the cursor goes before the character whose right half holds the point
    // (points relative to the object; the text's right end is at 201).
    EXPECT_EQ(rkText.GetBestCursorPosition(198.0f, 5.0f).m_uiCharIndex, 0u);
    EXPECT_EQ(rkText.GetBestCursorPosition(194.0f, 5.0f).m_uiCharIndex, 1u);
    EXPECT_EQ(rkText.GetBestCursorPosition(186.0f, 5.0f).m_uiCharIndex, 1u);
    EXPECT_EQ(rkText.GetBestCursorPosition(184.0f, 5.0f).m_uiCharIndex, 2u);
    EXPECT_EQ(rkText.GetBestCursorPosition(10.0f, 5.0f).m_uiCharIndex, 3u);

    // Typing in the middle keeps the logical order; the cursor goes behind the new letter.
    rkText.SetIndexOfWidthList(1);
    rkText.Insert(Mixed("j"));
    EXPECT_EQ(Logical(rkText), "ajbt");
    EXPECT_EQ(rkText.GetIndexOfWidthList(), 2u);
    EXPECT_EQ(Widths(rkText), (std::vector<Qe_Value>{0.0f, 10.0f, 20.0f, 30.0f, 40.0f}));
    rkText.SetSelection(1, 3);
    EXPECT_EQ(Logical(rkText), "ajbt");
    EXPECT_EQ(rkText.GetSelectedText(), Mixed("jb"));
}

TEST_F(CEditableTextBidiTest, LeftToRightWordInsideRightToLeftLine)
{
    CGUIEditableText& rkText = *Make("ab cd th");
    ASSERT_TRUE(rkText.IsBidi());
    EXPECT_EQ(Logical(rkText), "ab cd th");
    // One field [3, 5): its entries run backwards, from the width through 5 to the width through 4.
    EXPECT_EQ(Widths(rkText), (std::vector<Qe_Value>{0, 10, 20, 30, 50, 40, 60, 70, 80}));
    EXPECT_EQ(Fields(rkText), (std::vector<std::pair<Qe_UInt, Qe_UInt>>{{3u, 5u}}));
    EXPECT_EQ(rkText.GetTurningPoints().fromRtLIndex, std::vector<Qe_UInt>{3u});
    EXPECT_EQ(rkText.GetTurningPoints().fromLtRIndex, std::vector<Qe_UInt>{5u});
    // Exactly one turning point: it is the answer whatever the index.
    for (Qe_UInt uiIndex : {0u, 4u, 8u})
    {
        EXPECT_EQ(rkText.GetRtlTurnPnt(uiIndex), 3u);
        EXPECT_EQ(rkText.GetLtrTurnPnt(uiIndex), 5u);
    }
    EXPECT_FALSE(rkText.IsInLtRField(3));
    EXPECT_TRUE(rkText.IsInLtRField(4));
    EXPECT_TRUE(rkText.IsInLtRField(5));
    EXPECT_FALSE(rkText.IsInLtRField(6));
    LeftEmbedding kField{0, 0};
    ASSERT_TRUE(rkText.GetLTRpivotField(5, kField));
    EXPECT_EQ(kField.m_uiStartLtR, 3u);
    EXPECT_EQ(kField.m_uiEndLtR, 5u);

    // Shown right to left: a (290..300), b, space, then "cd" left to right (c 250..260, d 260..270),
    // space, t, h (220..230).
    CGUIRect kRect;
    const std::vector<std::pair<Qe_Value, Qe_Value>> akRects = {{290, 300}, {280, 290}, {270, 280}, {250, 260},
                                                                {260, 270}, {240, 250}, {230, 240}, {220, 230}};
    for (Qe_UInt i = 0; i < akRects.size(); ++i)
    {
        ASSERT_TRUE(rkText.GetRectOfIndex(i, kRect)) << i;
        EXPECT_EQ(std::make_pair(kRect.GetX1(), kRect.GetX2()), akRects[i]) << i;
    }
    // The hit test inside the field: the walk over the sorted entries runs right to left, so a point
    // in the field lands on the mirrored position and is reflected within the run (from 5 to 3 and
    // from 3 to 5); between c and d it is its own mirror. Points relative to the object (at 100).
    struct Hit_t
    {
        Qe_Value vX;
        Qe_UInt uiIndex;
    };
    const Hit_t akHits[] = {
        {152.0f, 3u}, // the left half of c: before c (the walk ends at 5)
        {158.0f, 4u}, // the right half of c: between c and d
        {162.0f, 4u}, // the left half of d: between c and d
        {168.0f, 5u}, // the right half of d: behind d (the walk ends at 3)
        {172.0f, 3u}, // the left half of the space before the field: behind the space, outside the field
        {183.0f, 2u}, // the left half of b, outside the field: not reflected
    };
    for (const Hit_t& rkHit : akHits)
    {
        rkText.SetEmbeddingDirection(true);
        EXPECT_EQ(rkText.GetBestCursorPosition(rkHit.vX, 5.0f).m_uiCharIndex, rkHit.uiIndex) << rkHit.vX;
        EXPECT_FALSE(rkText.IsLeftToRightEmbedding()) << rkHit.vX;
    }

    // Inside the field the cursor is placed from the field's start: between c and d at 260.
    EXPECT_EQ(CursorX(rkText, 4), 260.0f);
    EXPECT_EQ(CursorX(rkText, 5), 270.0f);
    EXPECT_EQ(CursorX(rkText, 6), 240.0f);
    rkText.SetEmbeddingDirection(true);
    EXPECT_EQ(CursorX(rkText, 4), 301.0f - 51.0f) << "the right-to-left rule while the flag is set";
    rkText.SetEmbeddingDirection(false);

    // The selection is drawn one character rectangle at a time.
    rkText.SetSelection(2, 5);
    Gfx().Clear();
    rkText.DrawSelection();
    const auto akFills = Gfx().CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 3u);
    EXPECT_EQ(akFills[0].m_avArgs[0], 270.0f);
    EXPECT_EQ(akFills[1].m_avArgs[0], 250.0f);
    EXPECT_EQ(akFills[2].m_avArgs[0], 260.0f);
    EXPECT_EQ(rkText.GetSelectedText(), Mixed(" cd"));

    // Removing a character measures the whole line again and rebuilds the turning points.
    rkText.RemoveString(0, 1);
    EXPECT_EQ(Logical(rkText), "b cd th");
    EXPECT_EQ(rkText.GetIndexOfWidthList(), 0u);
    EXPECT_EQ(Widths(rkText), (std::vector<Qe_Value>{0, 10, 20, 40, 30, 50, 60, 70}));
    EXPECT_EQ(Fields(rkText), (std::vector<std::pair<Qe_UInt, Qe_UInt>>{{2u, 4u}}));
    // Removing the word leaves a purely right-to-left line.
    rkText.RemoveString(1, 5);
    EXPECT_EQ(Logical(rkText), "bth");
    EXPECT_TRUE(Fields(rkText).empty());
    EXPECT_TRUE(rkText.GetTurningPoints().fromRtLIndex.empty());
}

TEST_F(CEditableTextBidiTest, LineStartingLeftToRight)
{
    CGUIEditableText& rkText = *Make("cd ab");
    ASSERT_TRUE(rkText.IsBidi());
    ASSERT_FALSE(Fields(rkText).empty());
    EXPECT_EQ(Fields(rkText).back().first, 0u) << "the field of the first run starts at 0";
    EXPECT_EQ(rkText.GetTurningPoints().fromRtLIndex.back(), 0u);
    EXPECT_EQ(rkText.GetWidthListQuantity(), 6u);
    // Every position has a cursor inside the text box.
    for (Qe_UInt k = 0; k <= 5; ++k)
    {
        const Qe_Value x = CursorX(rkText, k);
        EXPECT_GE(x, 100.0f) << k;
        EXPECT_LE(x, 301.0f) << k;
    }
}

TEST_F(CEditableTextBidiTest, LineIsLimitedTo1024Characters)
{
    CTraceRecorder kLog;
    std::string kLong(1024, 'b');
    CGUIEditableText& rkText = *Make(kLong);
    ASSERT_TRUE(rkText.IsBidi());
    EXPECT_EQ(rkText.GetWidthListQuantity(), 1025u);
    EXPECT_EQ(rkText.GetWidthList().back(), 10240.0f);
    EXPECT_TRUE(kLog.Lines().empty());

    // One more character would overrun the resolver's levels: refused, nothing inserted.
    rkText.SetIndexOfWidthList(500);
    rkText.Insert(Mixed("a"));
    EXPECT_EQ(rkText.GetWidthListQuantity(), 1025u);
    EXPECT_EQ(rkText.GetIndexOfWidthList(), 500u) << "the cursor stays";
    EXPECT_EQ(Logical(rkText), kLong);
    EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{"DEBUG: CGUIEditableText::Insert: A line of bidirectional "
                                                      "text holds at most 1024 characters.\n"}));
    rkText.Insert(Mixed("cd"));
    EXPECT_EQ(Logical(rkText), kLong) << "left-to-right characters as well";

    // After a removal there is room again.
    rkText.RemoveString(0, 1);
    rkText.Insert(Mixed("a"));
    EXPECT_EQ(rkText.GetWidthListQuantity(), 1025u);

    // A text that is too long as a whole is not taken at all; text that is not bidirectional has no
    // such limit.
    Make(std::string(1100, 'b'));
    EXPECT_EQ(m_pkText->GetWidthListQuantity(), 1u);
    Make(std::string(1100, 'x'));
    EXPECT_FALSE(m_pkText->IsBidi());
    EXPECT_EQ(m_pkText->GetWidthListQuantity(), 1101u);
}
} // namespace
