/*
 * Checks that editable text measured with a real FreeType font keeps its width-list entries equal
 * to the widths of their prefixes, kerning included. This holds after inserts and removals, on
 * wrapped lines, and in the internal form of shaped right-to-left text. SetUp registers the font
 * resource before it creates the FreeType wrapper, and TearDown deletes the wrapper before the
 * resource manager. The Width helper gives the reference measure that each entry is compared with,
 * within one pixel.
 */
#include "tests/core/RecordingGfxWrap.h"

#include "controls/text/ArabicUTFConverter.h"
#include "platform/linux/FntWrapFreeType.h"
#include "controls/text/GUIBiDiHelper.h"
#include "core/GUIComponentManager.h"
#include "controls/text/GUIEditableText.h"
#include "resources/GUIResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// The resource ID under which SetUp registers DejaVu Sans at size 20; every test and the Width
// helper select it.
const FontResource_t ceSans20 = static_cast<FontResource_t>(1);

// Editable text measured through the board's font wrapper with DejaVu Sans: the accumulated entries
// stay the widths of their prefixes, kerning included, and wrapped lines fit their width.
class CEditableTextFreeTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkGfx.reset(new CRecordingGfxWrap(800, 480));
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            Qe_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), ceSans20, 20, CFntWrap::FNT_NORMAL, false);
        // An assertion in SetUp stops the test before its body runs when the wrapper cannot be
        // created.
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
    }
    void TearDown() override
    {
        // Switches right-to-left handling off again, so the activation in the right-to-left test
        // does not carry into later tests.
        CGUIBiDiHelper::SetActive(false);
        CFntWrap::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        m_pkGfx.reset();
    }

    static Qe_Value Width(const Qe_String& kString)
    {
        CFntWrap& rkFonts = CGUIComponentManager::GetInstance().GetFntWrap();
        rkFonts.SetFont(ceSans20);
        // Width sets both the font and a spacing of zero itself, so the reference does not depend
        // on settings left by earlier calls.
        rkFonts.SetFontSpacing(0.0f);
        Qe_Value vWidth = 0;
        Qe_Value vHeight = 0;
        rkFonts.RequiredSpace(&kString, vWidth, vHeight);
        return vWidth;
    }

    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
};

TEST_F(CEditableTextFreeTypeTest, EntriesAreThePrefixWidthsAfterEdits)
{
    CGUIEditableText kText(nullptr, Qe_String("WAVE To"), 0.0f, 0.0f, 100.0f, false);
    kText.SetFont(ceSans20);
    kText.SetIndexOfWidthList(3);
    // Inserting "AVA" at index 3 gives "WAVAVAE To"; removing 8..9 then drops the 'T'. Both edits
    // sit beside kerned pairs.
    kText.Insert(Qe_String("AVA"));
    kText.SetIndexOfWidthList(9);
    kText.RemoveString(8, 9);
    const Qe_String kShown(*kText.GetText());
    ASSERT_EQ(kText.GetWidthListQuantity(), kShown.GetLength() + 1);
    for (Qe_UInt k = 1; k <= kShown.GetLength(); ++k)
    {
        const Qe_Value vPrefix = Width(kShown.SubString(0, k));
        EXPECT_LE(std::fabs(kText.GetWidthList()[k] - vPrefix), 1.0f) << k;
    }
}

TEST_F(CEditableTextFreeTypeTest, WrappedLinesFitTheirWidth)
{
    CGUIEditableText kText(nullptr, Qe_String("The quick brown fox jumps over the lazy dog"), 0.0f, 0.0f, 120.0f,
                           true);
    kText.SetFont(ceSans20);
    ASSERT_GT(kText.GetLines().GetQuantity(), 2u);
    Qe_UInt uiIndex = 0;
    for (CGUIText::ExtendedStringList_t::Iterator kIt = kText.GetLines().GetBegin(); kIt.IsValid(); ++kIt)
    {
        const Qe_UInt uiLength = (*kIt).GetText().GetLength();
        // An entry at a line's length is that line's full width, which must fit the wrap width of
        // 120.
        EXPECT_LE(kText.GetWidthList()[uiIndex + uiLength], 120.0f);
        EXPECT_LE(std::fabs(kText.GetWidthList()[uiIndex + uiLength] - Width((*kIt).GetText())), 1.0f);
        // Each line has its own leading zero entry, so the next line starts at length + 1.
        uiIndex += uiLength + 1;
    }
    // In total there is one entry per character plus one per line.
    EXPECT_EQ(uiIndex, kText.GetWidthListQuantity());
}
TEST_F(CEditableTextFreeTypeTest, RightToLeftEntriesAreThePrefixWidthsOfTheInternalForm)
{
    CGUIBiDiHelper::SetActive(true);
    // Beh, alef, lam, space, "Hi", space, teh, lam-alef: shaped, with a ligature that counts two.
    const Qe_UTF16 awcText[] = {0x0628, 0x0627, 0x0644, ' ', 'H', 'i', ' ', 0x062A, 0x0644, 0x0627, 0};
    CGUIEditableText kText(nullptr, Qe_String(), 0.0f, 0.0f, 100.0f, false);
    kText.SetFont(ceSans20);
    kText.SetTextString(Qe_String(awcText));
    ASSERT_TRUE(kText.IsBidi());
    // The entries follow the internal shaped form, so the expected lengths are taken from it and
    // not from the shown text.
    const Qe_String kIntern = ArabicUTFConverter::GetInternTextData(*kText.GetText(), false);
    ASSERT_EQ(kText.GetWidthListQuantity(), kIntern.GetLength() + 1);
    ASSERT_EQ(kText.GetTurningPoints().leftEmbeddingLevels.size(), 1u);
    // The single left-to-right field is " Hi "; entries inside it run mirrored.
    const LeftEmbedding kField = kText.GetTurningPoints().leftEmbeddingLevels[0];
    for (Qe_UInt k = 1; k <= kIntern.GetLength(); ++k)
    {
        // Inside the field [s, e) entry s + m holds the prefix through e - m + 1.
        const Qe_UInt uiThrough = k > kField.m_uiStartLtR && k <= kField.m_uiEndLtR
                                      ? kField.m_uiStartLtR + kField.m_uiEndLtR - k + 1
                                      : k;
        EXPECT_LE(std::fabs(kText.GetWidthList()[k] - Width(kIntern.SubString(0, uiThrough))), 1.0f) << k;
    }
}
} // namespace
