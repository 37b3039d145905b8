/*
 * Tests how CGUIRichText turns tagged strings into styled runs, wraps those runs into lines, draws
 * them, and reads and writes its settings through a stream. Each test builds a text with `Make`,
 * which installs the four rich fonts before the width and height are set. It then reads the parsed
 * runs (`GetParsedFragments`) or the placed runs (`GetLaidOutFragments`) and compares them with
 * the expected values. Drawing results come from the fixture's recording font and graphics
 * wrappers. Stream tests feed and capture scripts through the scripted reader and writer.
 */
#include "tests/controls/text/TextFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"

#include "controls/text/GUIRichText.h"

#include <cfloat>

namespace
{
// Font resource IDs 1 to 4 stand for the normal, bold, italic and bold-italic fonts; the expected
// runs compare against these as plain integers.
const FontResource_t ceNormal = static_cast<FontResource_t>(1);
const FontResource_t ceBold = static_cast<FontResource_t>(2);
const FontResource_t ceItalic = static_cast<FontResource_t>(3);
const FontResource_t ceBoldItalic = static_cast<FontResource_t>(4);

// Normal and italic characters are 10 wide, bold ones 12; every run is 12 high unless a test says.
class CRichTextTest : public CTextFixture
{
protected:
    // Bold fonts get 12-pixel advances so that layout widths show which font a run was measured
    // in.
    void SetUp() override
    {
        CTextFixture::SetUp();
        Fonts().SetAdvance(ceBold, 12.0f);
        Fonts().SetAdvance(ceBoldItalic, 12.0f);
    }

    // `SetRichFonts` comes before the width and height so the text is parsed with real fonts; the
    // no-fonts case below shows that nothing is parsed otherwise.
    std::unique_ptr<CGUIRichText> Make(const std::string& kText, Qe_Value vWidth, Qe_Value vHeight,
                                       bool bSingleLine = false)
    {
        std::unique_ptr<CGUIRichText> pkText(new CGUIRichText(&Object(), Str(kText), 0.0f, 0.0f, bSingleLine));
        pkText->SetRichFonts(ceNormal, ceBold, ceItalic, ceBoldItalic);
        pkText->SetTextWidth(vWidth);
        pkText->SetTextHeight(vHeight);
        return pkText;
    }

    // Flattened copy of a fragment's parse result, so whole run lists can be compared with
    // `EXPECT_EQ` and printed on failure.
    struct Run_t
    {
        std::string kText;
        Qe_Int iFont;
        Qe_UInt uiStyle;
        Qe_UInt uiBreaks;
        Qe_UInt uiItem;
        Qe_UInt uiList;
        bool operator==(const Run_t& r) const
        {
            return kText == r.kText && iFont == r.iFont && uiStyle == r.uiStyle && uiBreaks == r.uiBreaks &&
                   uiItem == r.uiItem && uiList == r.uiList;
        }
    };
    // Converts each fragment's text to UTF-8 and its font and list enums to integers, keeping
    // fragment order.
    static std::vector<Run_t> Runs(const CGUIRichText::FragmentList_t& rkRuns)
    {
        std::vector<Run_t> akRuns;
        for (const CGUIRichText::CRichTextFragment& r : rkRuns)
        {
            akRuns.push_back({Utf8(r.m_kText), static_cast<Qe_Int>(r.m_eFontID), r.m_eFontStyle,
                              r.m_uiForcedLineBreaks, r.m_uiPartOfListItem, static_cast<Qe_UInt>(r.m_eListType)});
        }
        return akRuns;
    }
    // Text and line of each laid-out run.
    static std::vector<std::pair<std::string, Qe_UInt>> Placed(const CGUIRichText& rkText)
    {
        std::vector<std::pair<std::string, Qe_UInt>> akPlaced;
        for (const CGUIRichText::CRichTextFragment& r : rkText.GetLaidOutFragments())
        {
            akPlaced.push_back({Utf8(r.m_kText), r.m_uiLine});
        }
        return akPlaced;
    }
};

const Qe_UInt N = CGUIRichText::LT_NONE;
const Qe_UInt UL = CGUIRichText::LT_UNORDERED;
const Qe_UInt OL = CGUIRichText::LT_ORDERED;
const Qe_UInt B = CFntWrap::FNT_BOLD;
const Qe_UInt I = CFntWrap::FNT_ITALIC;
const Qe_UInt U = CFntWrap::FNT_UNDERLINED;

TEST_F(CRichTextTest, MarkUpBecomesRuns)
{
    struct Case
    {
        const char* pcText;
        std::vector<Run_t> akRuns;
    };
    // Each expected run lists text, font, style bits, forced line breaks, list item number and
    // list type. For example, the second `<li>` item carries one forced break and item number 2,
    // and the list ends in an empty run with one break.
    const Case akCases[] = {
        {"one <b>two</b> three", {{"one ", 1, 0, 0, 0, N}, {"two", 2, B, 0, 0, N}, {" three", 1, 0, 0, 0, N}}},
        {"<b><i>x</i></b>", {{"x", 4, B | I, 0, 0, N}}},
        {"<i>a<b>b</b></i>", {{"a", 3, I, 0, 0, N}, {"b", 4, I | B, 0, 0, N}}},
        {"<u>x</u><nobr>y z</nobr>", {{"x", 1, U, 0, 0, N}, {"y z", 1, 0, 0, 0, N}}},
        {"a<br>b", {{"a", 1, 0, 0, 0, N}, {"b", 1, 0, 1, 0, N}}},
        {"<ul><li>A</li><li>B</li></ul>",
         {{"* A", 1, 0, 0, 1, UL}, {"* B", 1, 0, 1, 2, UL}, {"", 1, 0, 1, 0, N}}},
        {"<ol><li>A</li><li>B</li></ol>",
         {{"1. A", 1, 0, 0, 1, OL}, {"2. B", 1, 0, 1, 2, OL}, {"", 1, 0, 1, 0, N}}},
        {"a  b\nc", {{"a b c", 1, 0, 0, 0, N}}},
    };
    for (const Case& rkCase : akCases)
    {
        std::unique_ptr<CGUIRichText> pkText = Make(rkCase.pcText, 500, 500);
        EXPECT_EQ(Runs(pkText->GetParsedFragments()), rkCase.akRuns) << rkCase.pcText;
    }
    // `<nobr>` leaves the style at 0, so its effect can only be seen in the fragment's break flag.
    std::unique_ptr<CGUIRichText> pkNoBreak = Make("<nobr>y z</nobr>", 500, 500);
    EXPECT_FALSE(pkNoBreak->GetParsedFragments()[0].m_bLineBreakAllowed);
    // Runs of spaces and newlines collapse to one space. The test expects the stored text itself
    // to change, not only the runs.
    std::unique_ptr<CGUIRichText> pkPre = Make("a  b\nc", 500, 500);
    EXPECT_EQ(Utf8(*pkPre->GetText()), "a b c") << "preformatting rewrites the stored string";
}

TEST_F(CRichTextTest, ColourTagsAndErrors)
{
    // The colour value is written in the tag name itself, and the closing tag must repeat it.
    std::unique_ptr<CGUIRichText> pkText = Make("<colorFFFF0000>red</colorFFFF0000><colorFF0000>x</colorFF0000>", 500, 500);
    ASSERT_EQ(pkText->GetParsedFragments().size(), 2u);
    EXPECT_EQ(pkText->GetParsedFragments()[0].m_uiColorStandard, 0xFFFF0000u);
    EXPECT_EQ(pkText->GetParsedFragments()[0].m_uiColorPressed, 0xFFFF0000u);
    // With six digits the value is read as 0x00FF0000, so the alpha byte is 0.
    EXPECT_EQ(pkText->GetParsedFragments()[1].m_uiColorStandard, 0x00FF0000u) << "six digits: alpha 0";

    // The recorder captures the trace output written while the bad string is parsed.
    CTraceRecorder kLog;
    // Neither `</u>` nor `<br/>` matches an open tag. The text around them still becomes three
    // plain runs, and each stray tag produces one error line.
    std::unique_ptr<CGUIRichText> pkBad = Make("a</u>b<br/>c", 500, 500);
    EXPECT_EQ(Runs(pkBad->GetParsedFragments()),
              (std::vector<Run_t>{{"a", 1, 0, 0, 0, N}, {"b", 1, 0, 0, 0, N}, {"c", 1, 0, 0, 0, N}}));
    std::vector<std::string> akErrors;
    // Keeps only the part of each matching error from "Closing" on, so any prefix the trace puts
    // before it is ignored.
    for (const std::string& rkLine : kLog.Lines())
    {
        if (rkLine.find("ERROR: CGUIRichText::ParseTextToRich: Closing tag /") != std::string::npos)
        {
            akErrors.push_back(rkLine.substr(rkLine.find("Closing")));
        }
    }
    EXPECT_EQ(akErrors, (std::vector<std::string>{"Closing tag /u found. But it wasn't opened before!\n",
                                                  "Closing tag /r/ found. But it wasn't opened before!\n"}));

    // Built directly instead of through `Make`, so no rich fonts are set. The text then yields no
    // runs, and printing draws nothing.
    CGUIRichText kNoFonts(&Object(), Str("a <b>b</b>"), 0.0f, 0.0f, false);
    EXPECT_TRUE(kNoFonts.GetParsedFragments().empty()) << "with every font 0 nothing is parsed";
    kNoFonts.PrintText();
    EXPECT_TRUE(Fonts().Drawn().empty());
}

TEST_F(CRichTextTest, RunsAreLaidOutAcrossLines)
{
    std::unique_ptr<CGUIRichText> pkTwo = Make("first <b>second</b>", 75, 100);
    pkTwo->AdaptText();
    EXPECT_EQ(Placed(*pkTwo), (std::vector<std::pair<std::string, Qe_UInt>>{{"first ", 0}, {"second", 1}}));
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    pkTwo->GetRequiredTextSpace(vWidth, vHeight);
    EXPECT_EQ(vHeight, 24.0f);
    EXPECT_EQ(vWidth, 72.0f);

    std::unique_ptr<CGUIRichText> pkNoBreak = Make("aa <nobr>bb cc</nobr>", 60, 100);
    pkNoBreak->AdaptText();
    EXPECT_EQ(Placed(*pkNoBreak), (std::vector<std::pair<std::string, Qe_UInt>>{{"aa ", 0}, {"bb cc", 1}}));

    // The unbreakable run is 100 wide, more than the 60-wide box even on a line of its own. It is
    // shortened to "bbb..." and the text is marked as cut.
    std::unique_ptr<CGUIRichText> pkWide = Make("aa <nobr>bbbbbbbbbb</nobr>", 60, 100);
    pkWide->AdaptText();
    EXPECT_EQ(Placed(*pkWide), (std::vector<std::pair<std::string, Qe_UInt>>{{"aa ", 0}, {"bbb...", 1}}));
    EXPECT_TRUE(pkWide->IsTextCut());

    std::unique_ptr<CGUIRichText> pkSingle = Make("aaa <i>bbb</i> ccc", 60, 100, true);
    pkSingle->AdaptText();
    EXPECT_EQ(Placed(*pkSingle), (std::vector<std::pair<std::string, Qe_UInt>>{{"aaa ", 0}, {"...", 0}}));
    EXPECT_TRUE(pkSingle->IsTextCut());

    // A height of 24 allows two lines of 12. The second line is the last one, so it is filled with
    // "b..." (4 × 10 = 40) instead of wrapping again.
    std::unique_ptr<CGUIRichText> pkWords = Make("aaa bbb ccc", 40, 24);
    pkWords->AdaptText();
    EXPECT_EQ(Placed(*pkWords), (std::vector<std::pair<std::string, Qe_UInt>>{{"aaa ", 0}, {"b...", 1}}))
        << "the last line that fits ends with the ellipsis";

    // Setting a new string must lay the text out again; the required width drops to one normal
    // character, 10.
    pkTwo->SetTextString(Str("a"));
    pkTwo->GetRequiredTextSpace(vWidth, vHeight);
    EXPECT_EQ(vWidth, 10.0f) << "a shorter string gives a smaller width";
}

TEST_F(CRichTextTest, TheTallestRunSetsTheLineHeight)
{
    Fonts().SetMetrics(ceBold, 15, -5, 2);
    std::unique_ptr<CGUIRichText> pkText = Make("aaa <b>b</b> ccc", 60, 100);
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    pkText->GetRequiredTextSpace(vWidth, vHeight);
    EXPECT_EQ(pkText->GetLineHeight(), 20.0f);
    EXPECT_EQ(vHeight, 40.0f);
}

TEST_F(CRichTextTest, ListLinesAreIndented)
{
    std::unique_ptr<CGUIRichText> pkText = Make("<ul><li>aaaa bbbb cccc</li></ul>", 100, 100);
    pkText->AdaptText();
    EXPECT_EQ(Placed(*pkText),
              (std::vector<std::pair<std::string, Qe_UInt>>{{"* aaaa ", 0}, {"bbbb ", 1}, {"cccc", 2}}));
    const Qe_TArray<Qe_Float>& rkWidths = pkText->GetLineWidths();
    ASSERT_GE(rkWidths.GetQuantity(), 3u);
    EXPECT_EQ(rkWidths[0], 75.0f) << "indentation and the run";
    EXPECT_EQ(rkWidths[1], 75.0f) << "indentation, the sign's width and the run";
    EXPECT_EQ(rkWidths[2], 65.0f);

    pkText->PrintText();
    ASSERT_GE(Fonts().Drawn().size(), 3u);
    EXPECT_EQ(Fonts().Drawn()[0].m_vX, 105.0f) << "the first line of an item after the indentation";
    EXPECT_EQ(Fonts().Drawn()[1].m_vX, 125.0f) << "the next lines line up after the sign";
    EXPECT_EQ(Fonts().Drawn()[1].m_vY, 62.0f);
    Qe_Value vX = 0;
    Qe_Value vY = 0;
    pkText->GetAdjustment(vX, vY);
    EXPECT_EQ(vX, 0.0f) << "the text's own adjustments are kept";
}

TEST_F(CRichTextTest, SoftHyphensLineUpInLaterRuns)
{
    std::unique_ptr<CGUIRichText> pkText = Make("xx <u>aaa\\-bbb</u>", 70, 100);
    pkText->AdaptText();
    EXPECT_EQ(Placed(*pkText), (std::vector<std::pair<std::string, Qe_UInt>>{{"xx ", 0}, {"aaa", 0}, {"bbb", 1}}));
}

TEST_F(CRichTextTest, ABoxNarrowerThanOneCharacterStillEnds)
{
    // Each character (10 wide) is wider than the 5-wide box, yet layout still ends, placing one
    // character per line: 3 × 12 = 36.
    std::unique_ptr<CGUIRichText> pkText = Make("abc", 5, 100);
    EXPECT_EQ(pkText->GetRequiredTextHeightForWidth(5), 36.0f) << "one character a line";
    // An unlimited height keeps the last line from ending in an ellipsis, so all three characters
    // are placed.
    pkText->SetTextHeight(FLT_MAX);
    pkText->AdaptText();
    EXPECT_EQ(Placed(*pkText), (std::vector<std::pair<std::string, Qe_UInt>>{{"a", 0}, {"b", 1}, {"c", 2}}));
}

TEST_F(CRichTextTest, UnderlinesInAllFourRotations)
{
    struct Case
    {
        CGUICommonEnums::Rotation_t eRotation;
        std::vector<Qe_Value> avLine;
    };
    // The expected lines are x1, y1, x2, y2 for "ab", which is 20 wide and 12 high at (100, 50).
    // At 0 degrees the line is on the bottom edge (Y 62), at 180 degrees on the top edge, and at
    // 90 and 270 degrees it is vertical at X 100 or 112.
    const Case akCases[] = {
        {CGUICommonEnums::RO_0, {100, 62, 120, 62}},
        {CGUICommonEnums::RO_180, {100, 50, 120, 50}},
        {CGUICommonEnums::RO_90, {100, 50, 100, 70}},
        {CGUICommonEnums::RO_270, {112, 50, 112, 70}},
    };
    for (const Case& rkCase : akCases)
    {
        std::unique_ptr<CGUIRichText> pkText = Make("<u>ab</u>", 100, 100);
        pkText->SetRotation(rkCase.eRotation);
        // Clears the recorded graphics calls so that each case counts only its own underline.
        Gfx().Clear();
        pkText->PrintText();
        const std::vector<CRecordingGfxWrap::Call_t> akLines = Gfx().CallsNamed("Line");
        ASSERT_EQ(akLines.size(), 1u) << rkCase.eRotation;
        EXPECT_EQ(akLines[0].m_avArgs, rkCase.avLine) << rkCase.eRotation;
        // Printing leaves the font wrapper's rotation back at RO_0.
        EXPECT_EQ(Fonts().GetRotation(), CGUICommonEnums::RO_0);
    }
}

TEST_F(CRichTextTest, RunsDrawInTheirFontsAndColours)
{
    // The spaces outside the bold and colour tags become runs of their own in the normal font.
    // That gives four drawn runs in fonts 1, 2, 1 and 1.
    std::unique_ptr<CGUIRichText> pkText = Make("a <b>b</b> <colorFF00FF00>c</colorFF00FF00>", 200, 100);
    pkText->SetTextColor(0xFF111111u, 0xFF222222u, 0xFF333333u, 0xFF444444u);
    pkText->PrintText();
    std::vector<Qe_Int> aiFonts;
    for (const CTestFontWrap::Drawn_t& rkDrawn : Fonts().Drawn())
    {
        aiFonts.push_back(rkDrawn.m_eFont);
    }
    EXPECT_EQ(Fonts().DrawnTexts(), (std::vector<std::string>{"a ", "b", " ", "c"}));
    EXPECT_EQ(aiFonts, (std::vector<Qe_Int>{1, 2, 1, 1}));
    // The first colour set is the standard text colour, split into red, green, blue and alpha. The
    // last is the colour tag's green.
    const std::vector<CRecordingGfxWrap::Call_t> akColors = Gfx().CallsNamed("SetForegroundColorImpl");
    ASSERT_GE(akColors.size(), 4u);
    EXPECT_EQ(akColors[0].m_avArgs, (std::vector<Qe_Value>{0x11, 0x11, 0x11, 0xFF}));
    EXPECT_EQ(akColors.back().m_avArgs, (std::vector<Qe_Value>{0x00, 0xFF, 0x00, 0xFF}));
    // "b" starts after "a ", which is 20 wide, at the object's X of 100.
    EXPECT_EQ(Fonts().Drawn()[1].m_vX, 120.0f);
}

// Builds the stream content of a rich text for class versions 0 to 3. The bold, italic and
// bold-italic font IDs and the twelve tag strings form the rich text's own part, and a complete
// text record at inner class version 7 forms the base part.
Script_t RichScript(Qe_Int iVersion)
{
    Script_t kFontsAndTags{ScriptItem::Int("BoldFontID", 2), ScriptItem::Int("ItalicFontID", 3),
                           ScriptItem::Int("Bold-ItalicFontID", 4)};
    const char* apcTags[][2] = {{"TagBold", "B"},          {"TagItalic", "I"},        {"TagUnderlined", "U"},
                                {"TagColor", "col"},       {"TagNoBreak", "nb"},      {"TagLineBreak", "br"},
                                {"TagOrderedList", "ol"},  {"TagUnorderedList", "ul"}, {"TagListItem", "li"},
                                {"TagOpening", "["},       {"TagClosing", "]"},       {"TagFinished", "/"}};
    for (const auto& rkTag : apcTags)
    {
        kFontsAndTags.push_back(ScriptItem::String(rkTag[0], Qe_String(rkTag[1])));
    }
    // The base part carries its own class version, separate from the rich text's version.
    Script_t kText{ScriptItem::Int("ClassVersion", 7)};
    for (const char* pcTag : {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut", "TextColorPressed"})
    {
        ColorValue_t kColor;
        kColor.eType = CT_COLOR;
        kColor.uiColor = 0xFF000000u;
        kText.push_back(ScriptItem::Color(pcTag, kColor));
    }
    const Script_t kRest{ScriptItem::Int("TextFontID", 1),     ScriptItem::Float("TextFontSpacing", 0.0f),
                         ScriptItem::Float("LineSpacing", 1.0f), ScriptItem::Bool("SingleLine", false),
                         ScriptItem::Int("VerticalAlignment", 0), ScriptItem::Int("HorizontalAlignment", 0),
                         ScriptItem::Float("TextXPos", 0.0f),    ScriptItem::Float("TextYPos", 0.0f),
                         ScriptItem::Float("TextWidth", 100.0f), ScriptItem::Float("TextHeight", 50.0f),
                         ScriptItem::Bool("AutoSize", false),    ScriptItem::UInt("Rotation", 0),
                         ScriptItem::Int("TextID", -1),          ScriptItem::String("Text", Qe_String("a [B]b[/B]"))};
    kText.insert(kText.end(), kRest.begin(), kRest.end());

    Script_t kScript{ScriptItem::Int("ClassVersion", iVersion)};
    // Versions 0 and 1 put the rich part before the base part.
    if (iVersion <= 1)
    {
        kScript.insert(kScript.end(), kFontsAndTags.begin(), kFontsAndTags.end());
        kScript.insert(kScript.end(), kText.begin(), kText.end());
    }
    else
    {
        // Versions 2 and 3 put the base part first. Only version 3 wraps the rich part in
        // "GUIRichText" comments.
        kScript.insert(kScript.end(), kText.begin(), kText.end());
        if (iVersion == 3)
        {
            kScript.push_back(ScriptItem::Comment("GUIRichText"));
        }
        kScript.insert(kScript.end(), kFontsAndTags.begin(), kFontsAndTags.end());
        if (iVersion == 3)
        {
            kScript.push_back(ScriptItem::Comment("/GUIRichText"));
        }
    }
    return kScript;
}

// Each version must be read to the last item. Afterwards the tags, fonts and runs must match, and
// the "[B]" tag with the streamed tag strings must produce a bold run.
TEST_F(CRichTextTest, StreamVersionsZeroToThree)
{
    for (Qe_Int iVersion = 0; iVersion <= 3; ++iVersion)
    {
        CGUIRichText kText(nullptr, Str(""), 0.0f, 0.0f, false);
        {
            CScriptedStreamReader kReader(RichScript(iVersion));
            kText.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
        }
        EXPECT_EQ(Utf8(kText.GetFormatTagOpening()), "[");
        EXPECT_EQ(kText.GetFontBoldItalic(), ceBoldItalic);
        EXPECT_EQ(Runs(kText.GetParsedFragments()),
                  (std::vector<Run_t>{{"a ", 1, 0, 0, 0, N}, {"b", 2, B, 0, 0, N}}))
            << iVersion;
    }

    // Writing with the header flag adds a leading comment and TextTypeID -4. The writer then emits
    // exactly the version 3 script and a closing comment.
    CGUIRichText kText(nullptr, Str(""), 0.0f, 0.0f, false);
    {
        CScriptedStreamReader kReader(RichScript(3));
        kText.ReadFromStream();
    }
    CScriptedStreamWriter kWriter;
    kText.WriteToStream(true);
    Script_t kExpected{ScriptItem::Comment("GUIRichText"), ScriptItem::Int("TextTypeID", -4)};
    const Script_t kBody = RichScript(3);
    kExpected.insert(kExpected.end(), kBody.begin(), kBody.end());
    kExpected.push_back(ScriptItem::Comment("/GUIRichText"));
    EXPECT_EQ(kWriter.GetScript(), kExpected);

    // A version above 3 must throw a streaming exception; the recorder catches any trace written
    // before the throw.
    CGUIRichText kNewer(nullptr, Str(""), 0.0f, 0.0f, false);
    CScriptedStreamReader kReader(Script_t{ScriptItem::Int("ClassVersion", 4)});
    CTraceRecorder kLog;
    EXPECT_THROW(kNewer.ReadFromStream(), CGUIStreamingException);
}

TEST_F(CRichTextTest, CopiesParseWithTheSourceTagsAndFonts)
{
    // The tag strings are changed after construction, so the string is set again to be parsed with
    // "[" "]" and "B".
    std::unique_ptr<CGUIRichText> pkText = Make("a [B]b[/B]", 200, 100);
    pkText->SetFormatTagOpening(Str("["));
    pkText->SetFormatTagClosing(Str("]"));
    pkText->SetFormatTagBold(Str("B"));
    pkText->SetTextString(Str("a [B]b[/B]"));
    // The clone must parse its text with the source's tags and fonts, giving the same bold run.
    std::unique_ptr<CGUIText> pkClone(pkText->Clone());
    CGUIRichText* pkCopy = dynamic_cast<CGUIRichText*>(pkClone.get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(Runs(pkCopy->GetParsedFragments()), (std::vector<Run_t>{{"a ", 1, 0, 0, 0, N}, {"b", 2, B, 0, 0, N}}));
    EXPECT_EQ(Utf8(pkCopy->GetXMLTag()), "GUIRichText");
}
} // namespace
