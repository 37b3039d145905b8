// Edit scripts on an editable text: every two bytes are one step (typing, cursor moves, removals with
// any bounds, selections, word wrap on and off at any width, font and password switches, hit tests),
// measured with a font of fixed advance and one kerning pair. After every step the width list must
// match the text: one entry more than characters on a single line, one leading 0 per line and lines
// that join to the text in multi-line mode, the cursor and the selection inside the list; then the
// hit test, the cursor rectangle and the selection drawing run. While the lines were made by the
// edits' own wrap (not by a font change, which breaks them like the text element), a multi-line text
// must have the lines and entries of the same text wrapped whole. The second bit of the first byte
// switches right-to-left conversion on and types Arabic letters too, so that bidirectional lines
// (counted in their internal form) are edited. The third bit starts from a text with a line feed and
// types line feeds too: in multi-line mode a line feed must be the last character of its line, add no
// width and be followed by a line.
#include "tests/core/RecordingGfxWrap.h"

#include "controls/text/ArabicUTFConverter.h"
#include "core/platform/FntWrap.h"
#include "controls/text/GUIBiDiHelper.h"
#include "core/GUIObject.h"
#include "core/GUIComponentManager.h"
#include "controls/text/GUIEditableText.h"
#include "base/Qe_String.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// 8 pixels a character (font 1: 5), "AV" kerned by -2, 12 high.
class CKernedFonts : public CFntWrap
{
public:
    void Text(Qe_Value, Qe_Value, const Qe_String*) override {}
    void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        rvWidth = 0.0f;
        rvHeight = 12.0f;
        if (pkString == nullptr)
        {
            return;
        }
        const Qe_Value vAdvance = m_eCurFont == static_cast<FontResource_t>(1) ? 5.0f : 8.0f;
        const Qe_UTF16* pwc = pkString->GetInternalUTF16();
        const Qe_UInt uiLength = pkString->GetLength();
        rvWidth = vAdvance * static_cast<Qe_Value>(uiLength);
        for (Qe_UInt i = 1; i < uiLength; ++i)
        {
            if (pwc[i - 1] == 'A' && pwc[i] == 'V')
            {
                rvWidth -= 2.0f;
            }
        }
    }
    Qe_Int GetAscender() override { return 9; }
    Qe_Int GetDescender() override { return -3; }
};

struct Setup
{
    Setup()
    {
        m_pkGfx = new CRecordingGfxWrap(320, 240);
        CGUIComponentManager::GetInstance().SetFntWrap(new CKernedFonts());
        // A narrow containing object, so that every wrap width of the scripts stands.
        m_pkObject = new CGUIObject(nullptr, 3.0f, 2.0f, 4.0f, 30.0f);
    }
    CRecordingGfxWrap* m_pkGfx;
    CGUIObject* m_pkObject;
};

void Check(bool bCondition)
{
    if (!bCondition)
    {
        abort();
    }
}

// Every line feed ends its line, adds no width and has a line behind it.
void CheckLineFeeds(CGUIEditableText& rkText)
{
    const CGUIEditableText::WidthList& rkWidths = rkText.GetWidthList();
    size_t uiIndex = 0;
    bool bAfterLineFeed = false;
    for (CGUIText::ExtendedStringList_t::Iterator kIt = rkText.GetLines().GetBegin(); kIt.IsValid(); ++kIt)
    {
        const Qe_UTF16* pwc = (*kIt).GetText().GetInternalUTF16();
        const Qe_UInt uiLength = (*kIt).GetText().GetLength();
        for (Qe_UInt k = 0; k < uiLength; ++k)
        {
            if (pwc[k] == '\n')
            {
                Check(k + 1 == uiLength);
                Check(rkWidths[uiIndex + k + 1] == rkWidths[uiIndex + k]);
            }
        }
        bAfterLineFeed = uiLength > 0 && pwc[uiLength - 1] == '\n';
        uiIndex += uiLength + 1;
    }
    Check(!bAfterLineFeed);
}

void CheckInvariants(CGUIEditableText& rkText)
{
    const CGUIEditableText::WidthList& rkWidths = rkText.GetWidthList();
    const Qe_String* pkText = rkText.GetText();
    // Bidirectional text counts the characters of its internal form.
    const Qe_String kCounted =
        pkText == nullptr ? Qe_String() : rkText.IsBidi() ? ArabicUTFConverter::GetInternTextData(*pkText, false) : *pkText;
    const Qe_UInt n = kCounted.GetLength();
    Check(!rkWidths.empty() && rkWidths[0] == 0.0f);
    if (rkText.IsTextSingleLine())
    {
        Check(rkWidths.size() == n + 1);
    }
    else
    {
        Qe_String kJoined;
        size_t uiIndex = 0;
        for (CGUIText::ExtendedStringList_t::Iterator kIt = rkText.GetLines().GetBegin(); kIt.IsValid(); ++kIt)
        {
            Check(uiIndex < rkWidths.size() && rkWidths[uiIndex] == 0.0f);
            kJoined += (*kIt).GetText();
            uiIndex += (*kIt).GetText().GetLength() + 1;
        }
        Check(uiIndex == rkWidths.size());
        Check(pkText == nullptr || kJoined == kCounted);
        if (!rkText.IsBidi())
        {
            CheckLineFeeds(rkText);
        }
    }
    Check(rkText.GetIndexOfWidthList() < rkWidths.size());
    Check(rkText.GetSelStartIndexOfWidthList() <= rkText.GetSelEndIndexOfWidthList());
    Check(rkText.GetSelEndIndexOfWidthList() < rkWidths.size());
    if (rkText.IsPasswordMode())
    {
        Check(rkText.GetPassword() != nullptr && rkText.GetPassword()->GetLength() == n);
    }
}

// The lines and entries of the text wrapped whole at the same width with the same font.
void CheckWrappedWhole(CGUIEditableText& rkText, CGUIObject* pkObject)
{
    if (rkText.IsTextSingleLine() || rkText.IsBidi() || rkText.GetText() == nullptr)
    {
        return;
    }
    CGUIEditableText kWhole(pkObject, Qe_String(), 0.0f, 0.0f, rkText.GetTextWidth(), true);
    kWhole.SetFont(rkText.GetFont());
    kWhole.SetTextString(*rkText.GetText());
    Check(kWhole.GetTextWidth() == rkText.GetTextWidth());
    Check(kWhole.GetWidthList() == rkText.GetWidthList());
    CGUIText::ExtendedStringList_t::Iterator kOwn = rkText.GetLines().GetBegin();
    CGUIText::ExtendedStringList_t::Iterator kRef = kWhole.GetLines().GetBegin();
    for (; kOwn.IsValid() && kRef.IsValid(); ++kOwn, ++kRef)
    {
        Check((*kOwn).GetText() == (*kRef).GetText());
    }
    Check(!kOwn.IsValid() && !kRef.IsValid());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup s_kSetup;
    static const Qe_UTF16 awcAlphabet[] = {'A', 'V', ' ', 'a', 'b', ' ', 'c', 'd', '\\', '-', 'x',
                                           0x0627, 0x0644, 0x0628, ' ', 0xFEFB, 0x064E};
    const bool bBidi = size > 0 && (data[0] & 2) != 0;
    const bool bLineFeeds = size > 0 && (data[0] & 4) != 0;
    // With line feeds, the typed characters are those of the alphabet and a line feed after them.
    const size_t uiLetters = bBidi ? sizeof(awcAlphabet) / sizeof(awcAlphabet[0]) : 11;
    const size_t uiAlphabet = uiLetters + (bLineFeeds ? 1 : 0);
    const auto Typed = [&](size_t k) { return k < uiLetters ? awcAlphabet[k] : Qe_UTF16('\n'); };
    CGUIBiDiHelper::SetActive(bBidi);
    CGUIEditableText kText(s_kSetup.m_pkObject, Qe_String(bLineFeeds ? "AV\nab" : "AV ab"), 0.0f, 0.0f, 40.0f,
                           size > 0 && (data[0] & 1) != 0);
    CheckInvariants(kText);
    bool bWrappedByEdits = true;
    for (size_t i = 1; i + 1 < size && i < 400; i += 2)
    {
        const uint8_t ubOp = data[i];
        const uint8_t ubArg = data[i + 1];
        const Qe_UInt uiQuantity = kText.GetWidthListQuantity();
        switch (ubOp & 7)
        {
        case 0:
        {
            Qe_String kChars;
            for (Qe_UInt k = 0; k <= (ubOp >> 6); ++k)
            {
                const Qe_UTF16 wc = Typed((ubArg + k * 3) % uiAlphabet);
                kChars += Qe_String(&wc, 1);
            }
            kText.Insert(kChars);
            break;
        }
        case 1:
            kText.SetIndexOfWidthList(ubArg);
            break;
        case 2:
            kText.RemoveString(ubArg % (uiQuantity + 2), (ubArg + (ubOp >> 3)) % (uiQuantity + 2));
            break;
        case 3:
            if (kText.IsTextSingleLine() == ((ubOp & 8) != 0))
            {
                bWrappedByEdits = true;
            }
            kText.SetWordWrap((ubOp & 8) != 0, static_cast<Qe_Value>(ubArg % 64));
            break;
        case 4:
            if (kText.GetFont() != static_cast<FontResource_t>(ubArg & 1))
            {
                bWrappedByEdits = false;
            }
            kText.SetFont(static_cast<FontResource_t>(ubArg & 1));
            break;
        case 5:
            kText.SetPasswordMode((ubArg & 1) != 0);
            break;
        case 6:
            kText.SetSelection(ubArg % (uiQuantity + 1), (ubArg + (ubOp >> 3)) % (uiQuantity + 1));
            kText.DeleteSelection();
            break;
        default:
        {
            const CGUIEditableText::CursorPos_t kPos = kText.GetCursorPositionFromIndex(ubArg % (uiQuantity + 1));
            if ((ubOp & 8) != 0)
            {
                kText.ExtendSelection(kPos.m_uiCharIndex + (ubOp >> 4), kPos.m_uiLineIndex);
            }
            else
            {
                kText.SetCursorPosition(kPos.m_uiCharIndex + (ubOp >> 4), kPos.m_uiLineIndex + (ubOp >> 6));
            }
            break;
        }
        }
        CheckInvariants(kText);
        if (bWrappedByEdits)
        {
            CheckWrappedWhole(kText, s_kSetup.m_pkObject);
        }
        kText.GetBestCursorPosition(static_cast<Qe_Value>(ubArg) - 40.0f, static_cast<Qe_Value>(ubOp) - 40.0f);
        kText.GetCursorAbsRect();
        kText.DrawSelection();
        s_kSetup.m_pkGfx->Clear();
    }
    CGUIBiDiHelper::SetActive(false);
    return 0;
}
