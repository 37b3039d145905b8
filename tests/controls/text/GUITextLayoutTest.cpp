/*
 * Tests CGUIText line breaking, size queries, placement and printing on a fixture whose font
 * wrapper uses fixed metrics and records what it draws. Each test builds texts on the fixture's
 * containing object, changes settings with setters, then triggers layout with AdaptText, a size
 * query or PrintText and inspects the result. Table-driven cases run one text per row through the
 * same setter sequence. Text at relative position 0,0 lands at x = 100, y = 50, which is why the
 * box in the position tables starts at 110, 55 for an offset of 10, 5.
 */
#include "tests/controls/text/TextFixture.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIProperties.h"

#include <cfloat>

namespace
{
// The empty subclass only gives these tests their own suite name on the shared fixture.
class CTextLayoutTest : public CTextFixture
{
};

// One row of the layout table. The width and height become the text box, and bCut is the expected
// IsTextCut result after AdaptText.
struct LayoutCase
{
    const char* pcName;
    const char* pcText;
    Qe_Value vWidth;
    Qe_Value vHeight;
    bool bSingleLine;
    std::vector<std::string> akLines; // empty: the text fits on one line as it is
    bool bCut;
};

// Characters are 10 wide, lines 12 high; the ellipsis is "..." (30) and the hyphen "-" (10).
TEST_F(CTextLayoutTest, LinesBreakAtSpacesSoftHyphensAndWhereWordsStopFitting)
{
    // Worked rows: "ab..." is 20 + 30 = 50, which fills a 50 box. At 45 a word is cut every 4
    // characters (40 fits, 50 does not). At 50, "abcd-" is exactly 50, so the later soft hyphen
    // wins; at 40 it is too wide and the line falls back to "ab-". A height of 36 holds three
    // 12-high lines, so the third takes the ellipsis. A height of 20 holds only one. In C++
    // source, "\\-" is a soft-hyphen mark and "\\\\-" an escaped backslash followed by a dash.
    const LayoutCase akCases[] = {
        {"fits on one line", "abc def", 100, 12, true, {}, false},
        {"single line shortened with the ellipsis", "abc def", 50, 12, true, {"ab..."}, true},
        {"break after the space that fits", "abc def", 40, 100, false, {"abc ", "def"}, false},
        {"a space right behind the fitting part breaks", "abc def", 30, 100, false, {"abc ", "def"}, false},
        {"a word longer than the line is cut", "abcdefghij", 45, 100, false, {"abcd", "efgh", "ij"}, false},
        {"soft hyphen: the longest part that fits", "ab\\-cd\\-ef", 50, 100, false, {"abcd-", "ef"}, false},
        {"soft hyphen: an earlier mark when the later does not fit", "ab\\-cd\\-ef", 40, 100, false,
         {"ab-", "cdef"}, false},
        {"soft hyphens on every line", "ab\\-cd\\-ef", 30, 100, false, {"ab-", "cd-", "ef"}, false},
        {"no marks: cut without a hyphen", "abcdef", 50, 100, false, {"abcde", "f"}, false},
        {"soft hyphens in a later paragraph", "x\nab\\-cd\\-ef", 30, 100, false, {"x", "ab-", "cd-", "ef"}, false},
        {"an escaped mark is text", "a\\\\-b", 100, 100, false, {"a\\\\-b"}, false},
        {"empty paragraphs are empty lines", "ab\n\ncd", 100, 100, false, {"ab", "", "cd"}, false},
        {"a trailing line feed ends with an empty line", "ab\n", 100, 100, false, {"ab", ""}, false},
        {"an empty text is one empty line", "", 100, 100, false, {""}, false},
        {"the last line that fits takes the ellipsis", "aaa bbb ccc ddd eee", 40, 36, false,
         {"aaa ", "bbb ", "c..."}, true},
        {"the last line ends with the ellipsis when paragraphs follow", "aaa\nbbb\nccc\nddd", 100, 36, false,
         {"aaa", "bbb", "ccc..."}, true},
        {"a box lower than two lines shows the first paragraph", "abc def\nxyz", 100, 20, false, {"abc def"}, true},
        {"... shortened when it is too long", "abcdefghijk", 50, 20, false, {"ab..."}, true},
        {"nothing fits: the paragraph is drawn whole", "ab", 5, 100, false, {"ab"}, false},
    };
    for (const LayoutCase& rkCase : akCases)
    {
        // Each row gets a fresh text, so no layout or cut flag carries over from the previous row.
        CGUIText kText(&Object(), Str(rkCase.pcText), 0.0f, 0.0f, rkCase.bSingleLine);
        kText.SetTextWidth(rkCase.vWidth);
        kText.SetTextHeight(rkCase.vHeight);
        kText.AdaptText();
        // The row name is streamed with the failure because every row runs in the same test.
        EXPECT_EQ(Lines(kText), rkCase.akLines) << rkCase.pcName;
        EXPECT_EQ(kText.IsTextCut(), rkCase.bCut) << rkCase.pcName;
    }
}

TEST_F(CTextLayoutTest, LaidOutSizeLineHeightAndSizeQueries)
{
    // "ab", an empty line and "cdef" give a widest line of 4 × 10 = 40 and three lines of 12,
    // which is 36.
    CGUIText kText(&Object(), Str("ab\n\ncdef"), 0.0f, 0.0f, false);
    kText.SetTextWidth(100);
    kText.SetTextHeight(100);
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    kText.GetRequiredTextSpace(vWidth, vHeight);
    EXPECT_EQ(vWidth, 40.0f);
    EXPECT_EQ(vHeight, 36.0f) << "the first line's height and one line height per further line";
    EXPECT_EQ(kText.GetNumberOfLines(), 3u);

    // A spacing of 1.5 makes the pitch 12 × 1.5 = 18, while the first line keeps its own height of
    // 12, giving 12 + 2 × 18 = 48.
    kText.SetLineSpacing(1.5f);
    kText.GetRequiredTextSpace(vWidth, vHeight);
    EXPECT_EQ(kText.GetLineHeight(), 18.0f);
    EXPECT_EQ(vHeight, 12.0f + 2 * 18.0f);

    CGUIText kWords(&Object(), Str("aaa bbb ccc\\-dd"), 0.0f, 0.0f, false);
    kWords.SetTextWidth(40);
    kWords.SetTextHeight(24);
    // "aaa ", "bbb ", "ccc-", "dd": the soft hyphen breaks the last word.
    EXPECT_EQ(kWords.GetRequiredTextHeightForWidth(0), 48.0f) << "every line at the current width";
    // The query leaves the box as it was but marks the layout stale, so the next print lays out
    // again.
    EXPECT_EQ(kWords.GetTextWidth(), 40.0f);
    EXPECT_EQ(kWords.GetTextHeight(), 24.0f);
    EXPECT_TRUE(kWords.IsLayoutStale());
    // At a width of 200, all 13 characters fit on one line of 12.
    EXPECT_EQ(kWords.GetRequiredTextHeightForWidth(200), 12.0f);
    kWords.GetRequiredOrgTextSpace(vWidth, vHeight);
    EXPECT_EQ(vWidth, 130.0f) << "the whole string on one line, without its mark";
    // FitHeightToContainedText sets the height to the laid-out 48 and leaves four lines in the
    // list.
    kWords.FitHeightToContainedText();
    EXPECT_EQ(kWords.GetTextHeight(), 48.0f);
    EXPECT_EQ(kWords.GetNumberOfLines(), 4u);

    CGUIText kSingle(&Object(), Str("abc"), 0.0f, 0.0f, true);
    EXPECT_EQ(kSingle.GetNumberOfLines(), 1u);
    kSingle.GetRequiredTextSpace(vWidth, vHeight);
    EXPECT_EQ(vWidth, 30.0f);
    EXPECT_EQ(kSingle.GetLineHeight(), 12.0f);
    EXPECT_TRUE(kSingle.GetLines().IsEmpty()) << "a one-line text that fits has no line list";
}

TEST_F(CTextLayoutTest, EllipsisOffLetsASingleLineOverflow)
{
    // A single-line box of 50 is narrower than "abc def", which is 70 wide.
    CGUIText kText(&Object(), Str("abc def"), 0.0f, 0.0f, true);
    kText.SetTextWidth(50);
    kText.SetUseEllipsis(false);
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    kText.GetRequiredTextSpace(vWidth, vHeight);
    EXPECT_EQ(Lines(kText), std::vector<std::string>{"abc def"});
    EXPECT_EQ(vWidth, 70.0f);
    EXPECT_FALSE(kText.IsTextCut());
}

TEST_F(CTextLayoutTest, SingleLineMarksAreRemovedAndWrittenBack)
{
    // Single-line layout removes soft-hyphen marks from the displayed string and stores their
    // positions. Position 2 is the index in "abcd" where the mark stood.
    CGUIText kText(&Object(), Str("ab\\-cd"), 0.0f, 0.0f, true);
    kText.AdaptText();
    EXPECT_EQ(Utf8(*kText.GetText()), "abcd");
    ASSERT_EQ(kText.GetHyphens().GetQuantity(), 1u);
    EXPECT_EQ(*kText.GetHyphens().GetBegin(), 2u);
    Qe_String kRestored;
    // RestoreHyphenationMarks writes the stored marks back into a copy at their positions.
    kText.RestoreHyphenationMarks(kRestored);
    EXPECT_EQ(Utf8(kRestored), "ab\\-cd");

    // A new string drops the positions of the old one, so nothing is put back into it.
    kText.SetTextString(Str("wxyz"));
    kRestored.Empty();
    kText.RestoreHyphenationMarks(kRestored);
    EXPECT_EQ(Utf8(kRestored), "wxyz");

    // An escaped mark ("\\\\-" in source) does not count as a hyphenation mark.
    EXPECT_TRUE(kText.ContainsHyphenationMarks(Str("\\-a")));
    EXPECT_FALSE(kText.ContainsHyphenationMarks(Str("a\\\\-")));
    Qe_String kMarks = Str("a\\-b\\\\-c\\-");
    // The result drops both unescaped marks, including the trailing one, and keeps the escaped
    // backslash and its dash.
    kText.CollectHyphenationMarks(kMarks, 10);
    EXPECT_EQ(Utf8(kMarks), "ab\\\\-c");
}

TEST_F(CTextLayoutTest, RotatedTextTakesItsLineLengthFromTheBoxHeight)
{
    // At 90 degrees the line length is the box height of 40, which fits "abc " but not "abc def".
    // At 180 degrees it is the width of 100 again.
    CGUIText kText(&Object(), Str("abc def"), 0.0f, 0.0f, false);
    kText.SetTextWidth(100);
    kText.SetTextHeight(40);
    kText.SetRotation(CGUICommonEnums::RO_90);
    kText.AdaptText();
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"abc ", "def"}));
    kText.SetRotation(CGUICommonEnums::RO_180);
    kText.AdaptText();
    EXPECT_EQ(Lines(kText), std::vector<std::string>{"abc def"});
}

// Box: X0 = 110, Y0 = 55, W = 191, H = 95; text "abc": 30 by 12; internal leading 2.
struct PositionCase
{
    // uiAlignment is an unsigned integer so that one struct can hold either horizontal or vertical
    // alignment values. vStart is checked against the start position and vLine against the
    // print-line position.
    CGUICommonEnums::Rotation_t eRotation;
    Qe_UInt uiAlignment;
    Qe_Value vStart;
    Qe_Value vLine;
};

TEST_F(CTextLayoutTest, HorizontalPositionsForEveryAlignmentAndRotation)
{
    // Unrotated examples: left is X0 = 110, and right is 110 + 191 - 30 = 271. At 90 degrees, left
    // moves by one line height to 122. At 180 degrees it moves by the text width to 140. The
    // H_PROPERTY row expects the left position.
    const PositionCase akCases[] = {
        {CGUICommonEnums::RO_0, CGUIText::H_LEFT, 110, 110},
        {CGUICommonEnums::RO_90, CGUIText::H_LEFT, 122, 122},
        {CGUICommonEnums::RO_180, CGUIText::H_LEFT, 140, 140},
        {CGUICommonEnums::RO_270, CGUIText::H_LEFT, 110, 110},
        {CGUICommonEnums::RO_0, CGUIText::H_CENTERED, 191, 191},
        {CGUICommonEnums::RO_90, CGUIText::H_CENTERED, 212, 212},
        {CGUICommonEnums::RO_180, CGUIText::H_CENTERED, 221, 221},
        {CGUICommonEnums::RO_270, CGUIText::H_CENTERED, 200, 200},
        {CGUICommonEnums::RO_0, CGUIText::H_RIGHT, 271, 271},
        {CGUICommonEnums::RO_90, CGUIText::H_RIGHT, 301, 205},
        {CGUICommonEnums::RO_180, CGUIText::H_RIGHT, 301, 301},
        {CGUICommonEnums::RO_270, CGUIText::H_RIGHT, 289, 193},
        {CGUICommonEnums::RO_0, CGUIText::H_PROPERTY, 110, 110},
    };
    for (const PositionCase& rkCase : akCases)
    {
        CGUIText kText(&Object(), Str("abc"), 10.0f, 5.0f, true);
        // Every row binds the alignment to DUMMY_PROPERTY, which is why the H_PROPERTY row ends up
        // at the left position.
        kText.SetTextAlignmentProperty(DUMMY_PROPERTY);
        kText.SetAlignedHorizontal(static_cast<CGUIText::HorAligned_t>(rkCase.uiAlignment));
        kText.SetRotation(rkCase.eRotation);
        EXPECT_EQ(kText.GetHorStartAbsXPos(), rkCase.vStart) << rkCase.eRotation << "/" << rkCase.uiAlignment;
        EXPECT_EQ(kText.GetPrintLineAbsXPos(), rkCase.vLine) << rkCase.eRotation << "/" << rkCase.uiAlignment;
        // Passing a line index to a text that has no line list positions the whole text, so the
        // result equals the call without an index.
        EXPECT_EQ(kText.GetPrintLineAbsXPos(0u), rkCase.vLine) << "no line list: the whole text";
        // The adjustment moves the start by its x part, 3, for every alignment and rotation.
        kText.SetAdjustment(3.0f, 4.0f);
        EXPECT_EQ(kText.GetHorStartAbsXPos(), rkCase.vStart + 3.0f);
    }
}

TEST_F(CTextLayoutTest, VerticalPositionsForEveryAlignmentAndRotation)
{
    // Unrotated bottom alignment is Y0 + H - text height: 55 + 95 - 12 = 138. Top is Y0 = 55.
    const PositionCase akCases[] = {
        {CGUICommonEnums::RO_0, CGUIText::V_TOP, 55, 55},
        {CGUICommonEnums::RO_90, CGUIText::V_TOP, 55, 55},
        {CGUICommonEnums::RO_180, CGUIText::V_TOP, 67, 150},
        {CGUICommonEnums::RO_270, CGUIText::V_TOP, 85, 85},
        {CGUICommonEnums::RO_0, CGUIText::V_CENTERED, 96, 97},
        {CGUICommonEnums::RO_90, CGUIText::V_CENTERED, 88, 88},
        {CGUICommonEnums::RO_180, CGUIText::V_CENTERED, 110, 109},
        {CGUICommonEnums::RO_270, CGUIText::V_CENTERED, 118, 118},
        {CGUICommonEnums::RO_0, CGUIText::V_BOTTOM, 138, 138},
        {CGUICommonEnums::RO_90, CGUIText::V_BOTTOM, 120, 120},
        {CGUICommonEnums::RO_180, CGUIText::V_BOTTOM, 150, 150},
        {CGUICommonEnums::RO_270, CGUIText::V_BOTTOM, 150, 150},
    };
    for (const PositionCase& rkCase : akCases)
    {
        CGUIText kText(&Object(), Str("abc"), 10.0f, 5.0f, true);
        kText.SetAlignedVertical(static_cast<CGUIText::VerAligned_t>(rkCase.uiAlignment));
        kText.SetRotation(rkCase.eRotation);
        EXPECT_EQ(kText.GetVerStartAbsYPos(), rkCase.vStart) << rkCase.eRotation << "/" << rkCase.uiAlignment;
        EXPECT_EQ(kText.GetPrintLineAbsYPos(), rkCase.vLine) << rkCase.eRotation << "/" << rkCase.uiAlignment;
        kText.SetAdjustment(3.0f, 4.0f);
        // The adjustment's y part, 4, moves the vertical start in the same way that the x part
        // moves the horizontal one.
        EXPECT_EQ(kText.GetVerStartAbsYPos(), rkCase.vStart + 4.0f);
    }
}

TEST_F(CTextLayoutTest, AlignmentFromAPropertyAndForRightToLeftText)
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    // With H_PROPERTY, the alignment is read from this global property each time, so H_RIGHT gives
    // the right position of 271.
    rkProperties.SetGlobalProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, CGUIValue(static_cast<Qe_Int>(CGUIText::H_RIGHT)));
    CGUIText kText(&Object(), Str("abc"), 10.0f, 5.0f, true);
    kText.SetAlignedHorizontal(CGUIText::H_PROPERTY);
    EXPECT_EQ(kText.GetHorStartAbsXPos(), 271.0f);
    kText.AdaptText();
    rkProperties.SetGlobalProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT,
                                   CGUIValue(static_cast<Qe_Int>(CGUIText::H_CENTERED)));
    EXPECT_TRUE(kText.IsLayoutStale()) << "a followed alignment property marks the layout stale";
    // The centred value is 191, matching the H_CENTERED row in the horizontal table.
    EXPECT_EQ(kText.GetHorStartAbsXPos(), 191.0f);

    // The BiDi switch is on only while the string is set. The text keeps its right-to-left flag
    // after the switch is turned off again.
    CGUIBiDiHelper::SetActive(true);
    CGUIText kArabic(&Object(), Qe_String(reinterpret_cast<const Qe_UTF16*>(u"\u0628\u0628")), 10.0f, 5.0f, true);
    kArabic.SetTextString(Qe_String(reinterpret_cast<const Qe_UTF16*>(u"\u0628\u0628")));
    CGUIBiDiHelper::SetActive(false);
    ASSERT_TRUE(kArabic.IsBidi());
    kArabic.SetTextAlignmentProperty(DUMMY_PROPERTY);
    kArabic.SetAlignedHorizontal(CGUIText::H_LEFT);
    // The two characters are 20 wide: 110 + 191 - 20 = 281, the right-aligned position, although
    // left alignment was asked for.
    EXPECT_EQ(kArabic.GetHorStartAbsXPos(), 281.0f) << "placed as right-aligned";
    kArabic.SetAlignedHorizontal(CGUIText::H_CENTERED);
    EXPECT_EQ(kArabic.GetHorStartAbsXPos(), 196.0f) << "centred stays centred";
}

TEST_F(CTextLayoutTest, PrintingDrawsVisibleLinesAndStopsAtTheClipEdge)
{
    // Eight lines of 12 need only 96 of the 200 height, so every line is laid out and the clip
    // alone decides what is drawn.
    CGUIText kText(&Object(), Str("l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7"), 0.0f, 0.0f, false);
    kText.SetTextHeight(200);
    kText.SetTextColorStandard(0xFF112233u);
    Gfx().SetCliprect(CGUIRect(0.0f, 70.0f, 800.0f, 90.0f));
    Fonts().SetRotation(CGUICommonEnums::RO_0);
    kText.PrintText();
    // Lines at y = 50, 62, 74, 86, 98: the first lies wholly above the clip, the fifth below it.
    EXPECT_EQ(Fonts().DrawnTexts(), (std::vector<std::string>{"l1", "l2", "l3"}));
    EXPECT_EQ(Fonts().Drawn()[0].m_vY, 62.0f);
    EXPECT_EQ(Fonts().Drawn()[0].m_vX, 100.0f);
    CGUIRect kClip;
    Gfx().GetCliprect(kClip);
    EXPECT_EQ(kClip.GetY1(), 70.0f) << "the clip is restored";
    EXPECT_EQ(kClip.GetY2(), 90.0f);
    EXPECT_EQ(Fonts().GetRotation(), CGUICommonEnums::RO_0);
    ASSERT_FALSE(Gfx().CallsNamed("SetForegroundColorImpl").empty());
    // The ARGB colour 0xFF112233 is passed as red, green, blue and then alpha.
    EXPECT_EQ(Gfx().CallsNamed("SetForegroundColorImpl").back().m_avArgs,
              (std::vector<Qe_Value>{0x11, 0x22, 0x33, 0xFF}));

    // Upside down the lines go upwards: drawing stops at the first line above the clip.
    Fonts().ClearDrawn();
    kText.SetRotation(CGUICommonEnums::RO_180);
    // The text starts at y = 50 + 96 (its laid-out height): lines at 146, 134, 122, 110, then 98 + 12 < 111.
    Gfx().SetCliprect(CGUIRect(0.0f, 111.0f, 800.0f, 480.0f));
    kText.PrintText();
    EXPECT_EQ(Fonts().DrawnTexts(), (std::vector<std::string>{"l0", "l1", "l2", "l3"}));
    EXPECT_EQ(Fonts().Drawn()[0].m_eRotation, CGUICommonEnums::RO_180);
    EXPECT_EQ(Fonts().GetRotation(), CGUICommonEnums::RO_0) << "the rotation is reset after drawing";

    // Turned by 90 degrees lines go leftwards from the right edge of the text.
    Fonts().ClearDrawn();
    kText.SetRotation(CGUICommonEnums::RO_90);
    // The clip below cuts drawing off at x = 150. Lines start at x = 196 and step left by 12.
    kText.SetTextWidth(201);
    Gfx().SetCliprect(CGUIRect(150.0f, 0.0f, 800.0f, 480.0f));
    kText.PrintText();
    std::vector<Qe_Value> avX;
    for (const CTestFontWrap::Drawn_t& rkDrawn : Fonts().Drawn())
    {
        avX.push_back(rkDrawn.m_vX);
    }
    // The start is X0 + the laid-out height (12 + 7 × 12 = 96): 196, 184, 172, 160, then 148 < 150 stops.
    EXPECT_EQ(avX, (std::vector<Qe_Value>{196, 184, 172, 160}));

    Fonts().ClearDrawn();
    kText.SetRotation(CGUICommonEnums::RO_270);
    // At 270 degrees lines run rightwards from x = 100, so a clip ending at 130 stops drawing at
    // the fourth line.
    Gfx().SetCliprect(CGUIRect(0.0f, 0.0f, 130.0f, 480.0f));
    kText.PrintText();
    EXPECT_EQ(Fonts().DrawnTexts(), (std::vector<std::string>{"l0", "l1", "l2"})) << "x = 100, 112, 124; 136 stops";
}

TEST_F(CTextLayoutTest, NothingIsDrawnOutsideTheClipOrWithoutContainingObject)
{
    CGUIText kText(&Object(), Str("abc"), 0.0f, 0.0f, true);
    // The text sits at x = 100, y = 50, outside this 50 × 50 clip, so nothing is drawn.
    Gfx().SetCliprect(CGUIRect(0.0f, 0.0f, 50.0f, 50.0f));
    kText.PrintText();
    EXPECT_TRUE(Fonts().Drawn().empty());

    Gfx().SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
    CGUIText kOrphan(nullptr, Str("abc"), 0.0f, 0.0f, true);
    kOrphan.PrintText();
    EXPECT_TRUE(Fonts().Drawn().empty());

    CGUIText kDummy(&Object(), DUMMY_TEXT, 0.0f, 0.0f, true);
    kDummy.PrintText();
    EXPECT_TRUE(Fonts().Drawn().empty()) << "the dummy text prints nothing";

    // Printing with a specific clip rectangle draws the text once, and the full-screen clip is set
    // back afterwards.
    kText.SetSpecificClipRect(CGUIRect(0.0f, 0.0f, 5.0f, 5.0f));
    kText.PrintText();
    ASSERT_EQ(Fonts().Drawn().size(), 1u) << "the specific clip rectangle replaces the box";
    EXPECT_EQ(Gfx().CallsNamed("SetCliprect").back().m_avArgs, (std::vector<Qe_Value>{0, 0, 800, 480}));
}

TEST_F(CTextLayoutTest, AnUnchangedRedrawLaysOutNothing)
{
    CGUIText kText(&Object(), Str("aaa bbb ccc ddd eee fff"), 0.0f, 0.0f, false);
    kText.SetTextWidth(60);
    // The first print lays the text out. The counters are reset after it so that only the second
    // print is measured.
    kText.PrintText();
    Fonts().ResetCounts();
    kText.PrintText();
    // Neither measurement call is made, so the second print reuses the stored lines.
    EXPECT_EQ(Fonts().m_uiRequiredSpaceCalls, 0u);
    EXPECT_EQ(Fonts().m_uiFittingNumCharsCalls, 0u);
    kText.SetTextColorStandard(0xFF00FF00u);
    kText.SetAlignedHorizontal(CGUIText::H_RIGHT);
    kText.SetRelXPos(4);
    EXPECT_FALSE(kText.IsLayoutStale()) << "colour, alignment and position leave the layout";
}

TEST_F(CTextLayoutTest, InvalidatedRectangleIsTheTextGrownByFourInsideTheObject)
{
    CGUIText kText(&Object(), Str("abc"), 10.0f, 5.0f, true);
    // RedrawGUI empties the invalidated list, so the only rectangle in it afterwards comes from
    // InvalidateArea.
    Gfx().RedrawGUI();
    ASSERT_TRUE(Gfx().GetInvalidatedRectList().IsEmpty());
    kText.InvalidateArea();
    const Qe_TListDoubleLinked<CGUIRect>& rkRects = Gfx().GetInvalidatedRectList();
    ASSERT_EQ(rkRects.GetQuantity(), 1u);
    const CGUIRect kRect = *rkRects.GetBegin();
    // Text box 110..140 by 55..67 grown by 4 on each side: 106, 51, 144 and 71.
    EXPECT_EQ(kRect.GetX1(), 106.0f);
    EXPECT_EQ(kRect.GetY1(), 51.0f);
    EXPECT_EQ(kRect.GetX2(), 144.0f);
    EXPECT_EQ(kRect.GetY2(), 71.0f);

    CGUIText kEdge(&Object(), Str("abc"), 0.0f, 0.0f, true);
    Gfx().RedrawGUI();
    ASSERT_TRUE(Gfx().GetInvalidatedRectList().IsEmpty());
    kEdge.InvalidateArea();
    ASSERT_EQ(Gfx().GetInvalidatedRectList().GetQuantity(), 1u);
    // At offset 0 the grown rectangle would start at 96, but it is clipped to the object's left
    // edge at 100.
    EXPECT_EQ((*Gfx().GetInvalidatedRectList().GetBegin()).GetX1(), 100.0f) << "clipped by the object";
}

TEST_F(CTextLayoutTest, AnEndlessOrNegativeLineLengthLaysOutWithoutAProbe)
{
    // Long enough that a probe of the beginning would be taken at any ordinary line length.
    const char* pcText = "aaa bbb ccc ddd eee fff ggg hhh";
    // Rotated, the line runs along the box height: measured with FLT_MAX, all of it is one line.
    CGUIText kRotated(&Object(), Str(pcText), 0.0f, 0.0f, false);
    kRotated.SetRotation(CGUICommonEnums::RO_90);
    kRotated.SetTextWidth(100);
    kRotated.SetTextHeight(FLT_MAX);
    kRotated.AdaptText();
    EXPECT_EQ(Lines(kRotated), std::vector<std::string>{pcText});
    // Both measure with FLT_MAX as the box height.
    kRotated.SetTextHeight(40);
    // For the rotated text the given width does not limit the line, so all 31 characters make one
    // line of 12.
    EXPECT_EQ(kRotated.GetRequiredTextHeightForWidth(50), 12.0f);
    // No result is checked here. The call has to finish with the same FLT_MAX measurement.
    kRotated.FitHeightToContainedText();

    // A negative box width fits no character, as a width of 0 does.
    CGUIText kZero(&Object(), Str(pcText), 0.0f, 0.0f, false);
    kZero.SetTextWidth(0);
    kZero.SetTextHeight(1000);
    kZero.AdaptText();
    CGUIText kNegative(&Object(), Str(pcText), 0.0f, 0.0f, false);
    kNegative.SetTextWidth(-10);
    kNegative.SetTextHeight(1000);
    kNegative.AdaptText();
    // Both boxes fit no character, and the layout still produces lines rather than an empty list.
    EXPECT_EQ(Lines(kNegative), Lines(kZero));
    EXPECT_FALSE(Lines(kNegative).empty());
}

} // namespace
