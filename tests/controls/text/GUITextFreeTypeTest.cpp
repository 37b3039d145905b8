/*
 * Checks CGUIText layout against the FreeType font wrapper rather than a fixed-metric one, so
 * every expected width comes from measuring through that same wrapper. SetUp creates a recording
 * graphics wrapper, registers a DejaVu Sans resource at size 20, creates the FreeType wrapper and
 * swaps the global ellipsis for "...". TearDown undoes each of these steps. Width measures any
 * string the way the layout does, and Lines turns the laid-out line list into std::strings that
 * can be compared directly.
 */
#include "tests/core/RecordingGfxWrap.h"

#include "platform/linux/FntWrapFreeType.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceManager.h"
#include "controls/text/GUIText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The registration, the Width helper and every text use this one ID, so all of them measure with
// the same face and size.
const FontResource_t ceSans20 = static_cast<FontResource_t>(1);

// Layout through the board's font wrapper with DejaVu Sans (installed by the README's commands): where
// lines break and what the ellipsis leaves, checked against the wrapper's own measurements.
class CTextFreeTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkGfx.reset(new CRecordingGfxWrap(800, 480));
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            Qe_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), ceSans20, 20, CFntWrap::FNT_NORMAL, false);
        // ASSERT_TRUE stops SetUp, and so the test, when the wrapper cannot be created. The font
        // resource is registered before this call.
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
        // The ellipsis is static state that every CGUIText shares. It is saved here and written
        // back in TearDown so that other suites keep their own setting.
        m_kEllipsis = CGUIText::GetEllipsisString();
        CGUIText::SetEllipsisString("...");
    }
    void TearDown() override
    {
        CGUIText::SetEllipsisString(m_kEllipsis);
        CFntWrap::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        m_pkGfx.reset();
    }

    static Qe_Value Width(const std::string& kText)
    {
        CFntWrap& rkFonts = CGUIComponentManager::GetInstance().GetFntWrap();
        rkFonts.SetFont(ceSans20);
        // The wrapper is shared, so the font and a spacing of 0 are set on each call instead of
        // relying on whatever the last caller left behind.
        rkFonts.SetFontSpacing(0.0f);
        const Qe_String kString(kText.c_str());
        Qe_Value vWidth = 0;
        Qe_Value vHeight = 0;
        rkFonts.RequiredSpace(&kString, vWidth, vHeight);
        return vWidth;
    }
    static std::vector<std::string> Lines(const CGUIText& rkText)
    {
        std::vector<std::string> akLines;
        for (CGUIText::ExtendedStringList_t::Iterator kIt = rkText.GetLines().GetBegin(); kIt.IsValid(); ++kIt)
        {
            // ToASCII_Alloc hands over a new[] buffer. It is copied into the vector and then freed
            // with delete[].
            char* pc = (*kIt).GetText().ToASCII_Alloc();
            akLines.push_back(pc);
            delete[] pc;
        }
        return akLines;
    }

    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
    Qe_String m_kEllipsis;
};

TEST_F(CTextFreeTypeTest, LinesBreakWhereTheMeasuredWordsEnd)
{
    CGUIText kText(nullptr, Qe_String("Coffee with milk and sugar"), 0.0f, 0.0f, false);
    kText.SetFont(ceSans20);
    // A box exactly as wide as "Coffee with " lets the first line hold those two words and their
    // trailing space, and nothing more.
    kText.SetTextWidth(Width("Coffee with "));
    kText.SetTextHeight(1000.0f);
    kText.AdaptText();
    const std::vector<std::string> akLines = Lines(kText);
    ASSERT_GE(akLines.size(), 2u);
    EXPECT_EQ(akLines[0], "Coffee with ");
    for (CGUIText::ExtendedStringList_t::Iterator kIt = kText.GetLines().GetBegin(); kIt.IsValid(); ++kIt)
    {
        // A line may keep a trailing space that sticks out past the box, so the allowed width is
        // the box plus one space.
        EXPECT_LE((*kIt).GetWidth(), kText.GetTextWidth() + Width(" ")) << "a line overflows by its space at most";
    }
    std::string kJoined;
    for (const std::string& rkLine : akLines)
    {
        kJoined += rkLine;
    }
    // Joining the lines must rebuild the input exactly, because line breaks keep their spaces
    // rather than dropping them.
    EXPECT_EQ(kJoined, "Coffee with milk and sugar") << "no character is lost or doubled";

    // Metrics: the line pitch is the font's ascender minus its descender.
    CFntWrap& rkFonts = CGUIComponentManager::GetInstance().GetFntWrap();
    rkFonts.SetFont(ceSans20);
    EXPECT_EQ(kText.GetLineHeight(), static_cast<Qe_Value>(rkFonts.GetAscender() - rkFonts.GetDescender()));
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    kText.GetRequiredTextSpace(vWidth, vHeight);
    // With the default line spacing, the required height is one line pitch per laid-out line.
    EXPECT_EQ(vHeight, kText.GetLineHeight() * static_cast<Qe_Value>(akLines.size()));
}

TEST_F(CTextFreeTypeTest, TheEllipsisLeavesTheLongestBeginningThatFits)
{
    const std::string kOriginal = "Cappuccino grande";
    CGUIText kText(nullptr, Qe_String(kOriginal.c_str()), 0.0f, 0.0f, true);
    kText.SetFont(ceSans20);
    // One unit of slack over "Cappuc" plus "..." ensures that at least that prefix fits. The
    // checks below accept any maximal prefix instead of fixing it at six characters.
    const Qe_Value vBox = Width("Cappuc") + Width("...") + 1.0f;
    kText.SetTextWidth(vBox);
    kText.AdaptText();
    const std::vector<std::string> akLines = Lines(kText);
    ASSERT_EQ(akLines.size(), 1u);
    const std::string& rkLine = akLines[0];
    ASSERT_GE(rkLine.size(), 3u);
    EXPECT_EQ(rkLine.substr(rkLine.size() - 3), "...");
    const std::string kKept = rkLine.substr(0, rkLine.size() - 3);
    // The kept part must be the start of the original, with no characters skipped.
    EXPECT_EQ(kOriginal.substr(0, kKept.size()), kKept);
    EXPECT_LE(Width(kKept) + Width("..."), vBox);
    EXPECT_GT(Width(kOriginal.substr(0, kKept.size() + 1)) + Width("..."), vBox) << "one more character would not fit";
    EXPECT_TRUE(kText.IsTextCut());
}
} // namespace
