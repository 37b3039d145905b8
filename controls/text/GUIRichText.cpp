/*
 * Lays out and draws text that carries inline markup: bold, italic, underline, colour, no-break
 * and line-break tags, plus ordered and unordered lists. ParseTextToRich splits the text at its
 * tags into styled fragments, each measured with its own font, and stores them in
 * m_kOriginalRichTextFragments. AdaptText wraps a copy of those fragments into lines for the text
 * box, splitting at spaces or hyphenation marks or cutting with an ellipsis, and fills
 * m_kRichTextFragments and m_kLineWidths. PrintText draws that result for each rotation. Setters
 * reparse and set m_bAdaptText, so the layout is redone lazily on the next print; bold, italic and
 * bold-italic fonts are requested and freed as a pair, tracked by m_bStyleFontsRequested.
 */
#include "controls/text/GUIRichText.h"

#include "core/platform/FntWrap.h"
#include "core/GUIComponentManager.h"
#include "core/GUIObject.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

namespace
{
// Written by WriteToStream as this class's type ID in the streaming header.
const Qe_Int ciRichTextTypeID = -4;
// The version that WriteToStream writes; ReadFromStream handles 0 and 1 one way, 2 another, and 3
// as 2 plus comment tags.
const Qe_UInt cuiRichTextClassVersion = 3;
const Qe_UTF16 cwcSpace = ' ';
const Qe_UTF16 cwcLineFeed = '\n';

// The shared graphics wrapper; measuring and drawing both depend on the font and spacing last set
// on it.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

// The first uiCount characters: 0 gives an empty string, and a count at or past the length gives
// the whole string.
Qe_String Head(const Qe_String& kStr, Qe_UInt uiCount)
{
    if (uiCount == 0)
    {
        return Qe_String();
    }
    if (uiCount >= kStr.GetLength())
    {
        return kStr;
    }
    return Qe_String(kStr.GetInternalUTF16(), uiCount);
}

// The characters from uiStart to the end; a start at or past the length gives an empty string, and
// 0 returns the string itself.
Qe_String Tail(const Qe_String& kStr, Qe_UInt uiStart)
{
    const Qe_UInt uiLength = kStr.GetLength();
    if (uiStart >= uiLength)
    {
        return Qe_String();
    }
    return uiStart == 0 ? kStr : Qe_String(kStr.GetInternalUTF16() + uiStart, uiLength - uiStart);
}

// An empty part never counts as contained, so an empty tag token matches nothing.
Qe_Bool Contains(const Qe_String& kStr, const Qe_String& kPart)
{
    return !kPart.IsEmpty() && kStr.Find(kPart, 0, false) != Qe_String::NOT_FOUND;
}

// A hexadecimal number (blanks and "0x" allowed before it); false when no digit follows.
Qe_Bool ParseHex(const Qe_String& kText, Qe_UInt& ruiValue)
{
    const Qe_UTF16* pwc = kText.GetInternalUTF16();
    const Qe_UInt uiLength = kText.GetLength();
    Qe_UInt i = 0;
    // Only space, tab, carriage return and line feed are skipped; any other leading character ends
    // the number before its first digit.
    while (i < uiLength && (pwc[i] == ' ' || pwc[i] == '\t' || pwc[i] == '\r' || pwc[i] == '\n'))
    {
        ++i;
    }
    // The prefix is skipped only when a character follows the '0'; a lone "0" is read as the digit
    // zero.
    if (i + 1 < uiLength && pwc[i] == '0' && (pwc[i + 1] == 'x' || pwc[i + 1] == 'X'))
    {
        i += 2;
    }
    Qe_UInt uiValue = 0;
    Qe_Bool bDigits = false;
    for (; i < uiLength; ++i)
    {
        const Qe_UTF16 wc = pwc[i];
        Qe_UInt uiDigit = 0;
        if (wc >= '0' && wc <= '9')
        {
            uiDigit = wc - '0';
        }
        else if (wc >= 'a' && wc <= 'f')
        {
            uiDigit = wc - 'a' + 10;
        }
        else if (wc >= 'A' && wc <= 'F')
        {
            uiDigit = wc - 'A' + 10;
        }
        else
        {
            break;
        }
        // Each digit shifts in four bits, so "1aF" gives 0x1AF; digits beyond the width of Qe_UInt
        // push the earliest ones out, and the first non-hex character ends the number.
        uiValue = (uiValue << 4) | uiDigit;
        bDigits = true;
    }
    if (bDigits)
    {
        ruiValue = uiValue;
    }
    return bDigits;
}

// Used by AdaptText to drop the leading space of the next run, so that two runs never show a
// doubled space at their seam.
Qe_Bool EndsInSpace(const Qe_String& kText)
{
    const Qe_UInt uiLength = kText.GetLength();
    return uiLength > 0 && kText.GetInternalUTF16()[uiLength - 1] == cwcSpace;
}
} // namespace

CGUIRichText::CRichTextFragment::CRichTextFragment()
    : m_eFontID(DUMMY_FONT), m_uiColorStandard(0), m_uiColorHighlighted(0), m_uiColorGrayedOut(0),
      m_uiColorPressed(0), m_vWidth(0.0f), m_vHeight(0.0f), m_uiLine(0), m_eFontStyle(CFntWrap::FNT_NORMAL),
      m_bLineBreakAllowed(true), m_uiForcedLineBreaks(0), m_uiPartOfListItem(0), m_eListType(LT_NONE),
      m_uiTextOffset(0)
{
}

// ---------------------------------------------------------------------------------------------------
// Construction

CGUIRichText::CGUIRichText(const CGUIObject* pkParentObject, const Qe_String& kText, const Qe_Value& vXPos,
                           const Qe_Value& vYPos, const Qe_Bool& bSingleLine)
    : CGUIText(pkParentObject, kText, vXPos, vYPos, bSingleLine)
{
    InitRich();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkParentObject, const Qe_String* pkText, const Qe_Value& vXPos,
                           const Qe_Value& vYPos, const Qe_Bool& bSingleLine)
    : CGUIText(pkParentObject, pkText, vXPos, vYPos, bSingleLine)
{
    InitRich();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const Qe_Value& vXPos,
                           const Qe_Value& vYPos, const Qe_Bool& bSingleLine)
    : CGUIText(pkParentObject, eTextID, vXPos, vYPos, bSingleLine)
{
    InitRich();
}

// Members are given values before the assignment runs; with m_bStyleFontsRequested false, the
// FreeStyleFonts inside SetRichFonts releases nothing, and the copy then requests its own style
// fonts.
CGUIRichText::CGUIRichText(const CGUIRichText& kOther)
    : CGUIText(kOther), m_eFontBold(DUMMY_FONT), m_eFontItalic(DUMMY_FONT), m_eFontBoldItalic(DUMMY_FONT),
      m_bPreformatText(true), m_vSpaceWidth(0.0f), m_vUnorderedListSignWidth(0.0f), m_vListIndentation(5.0f),
      m_bStyleFontsRequested(false)
{
    *this = kOther;
}

// Shared by the three text constructors. The style fonts start as the dummy font, so
// ParseTextToRich does work here only if the base class has already set a normal font.
void CGUIRichText::InitRich()
{
    m_eFontBold = DUMMY_FONT;
    m_eFontItalic = DUMMY_FONT;
    m_eFontBoldItalic = DUMMY_FONT;
    m_bStyleFontsRequested = false;
    m_kTagBold = "b";
    m_kTagItalic = "i";
    m_kTagUnderlined = "u";
    m_kTagColor = "color";
    m_kTagNoBreak = "nobr";
    m_kTagLineBreak = "br";
    m_kTagUnorderedList = "ul";
    m_kTagOrderedList = "ol";
    m_kTagListItem = "li";
    m_kTagOpening = "<";
    m_kTagClosing = ">";
    m_kTagFinished = "/";
    m_bPreformatText = true;
    m_vSpaceWidth = 0.0f;
    m_vUnorderedListSignWidth = 0.0f;
    m_vListIndentation = 5.0f;
    m_kUnorderedListSign = "* ";
    // Needs the tag strings above to be set first, because parsing splits the text with them.
    ParseTextToRich();
    SetXMLTag("GUIRichText");
}

CGUIRichText& CGUIRichText::operator=(const CGUIRichText& kOther)
{
    // Self-assignment returns at once; otherwise SetRichFonts would free and re-request this
    // object's own fonts for nothing.
    if (this == &kOther)
    {
        return *this;
    }
    CGUIText::operator=(kOther);
    m_kTagBold = kOther.m_kTagBold;
    m_kTagItalic = kOther.m_kTagItalic;
    m_kTagUnderlined = kOther.m_kTagUnderlined;
    m_kTagColor = kOther.m_kTagColor;
    m_kTagNoBreak = kOther.m_kTagNoBreak;
    m_kTagLineBreak = kOther.m_kTagLineBreak;
    m_kTagUnorderedList = kOther.m_kTagUnorderedList;
    m_kTagOrderedList = kOther.m_kTagOrderedList;
    m_kTagListItem = kOther.m_kTagListItem;
    m_kTagOpening = kOther.m_kTagOpening;
    m_kTagClosing = kOther.m_kTagClosing;
    m_kTagFinished = kOther.m_kTagFinished;
    m_bPreformatText = kOther.m_bPreformatText;
    m_vSpaceWidth = kOther.m_vSpaceWidth;
    m_vUnorderedListSignWidth = kOther.m_vUnorderedListSignWidth;
    m_vListIndentation = kOther.m_vListIndentation;
    m_kUnorderedListSign = kOther.m_kUnorderedListSign;
    // Tags first, so that the fonts re-parse the string with them.
    SetRichFonts(kOther.m_eFont, kOther.m_eFontBold, kOther.m_eFontItalic, kOther.m_eFontBoldItalic);
    return *this;
}

// Returns a new object that the caller owns, built by the copy constructor with its own font
// requests.
CGUIText* CGUIRichText::Clone() const
{
    return new CGUIRichText(*this);
}

CGUIRichText::~CGUIRichText()
{
    // Releases the style fonts only if they are still requested, so each request is matched by one
    // free.
    FreeStyleFonts();
}

// Takes a resource reference on each of the three style fonts. Callers free the previous ones
// first (SetRichFonts and ReadFontsAndTags do), so references do not pile up.
void CGUIRichText::RequestStyleFonts() const
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RequestFontResource(m_eFontBold);
    rkResources.RequestFontResource(m_eFontItalic);
    rkResources.RequestFontResource(m_eFontBoldItalic);
    m_bStyleFontsRequested = true;
}

// The flag makes this idempotent: a second call, or a call before any request, releases nothing.
void CGUIRichText::FreeStyleFonts() const
{
    if (!m_bStyleFontsRequested)
    {
        return;
    }
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.FreeFontResource(m_eFontBold);
    rkResources.FreeFontResource(m_eFontItalic);
    rkResources.FreeFontResource(m_eFontBoldItalic);
    m_bStyleFontsRequested = false;
}

// ---------------------------------------------------------------------------------------------------
// Fonts, colours, content

void CGUIRichText::SetRichFonts(const FontResource_t& eNormal, const FontResource_t& eBold,
                                const FontResource_t& eItalic, const FontResource_t& eBoldItalic)
{
    // Releases the old style fonts before the IDs change, so the free is for the same fonts that
    // were requested.
    FreeStyleFonts();
    CGUIText::SetFont(eNormal);
    m_eFontBold = eBold != DUMMY_FONT ? eBold : eNormal;
    m_eFontItalic = eItalic != DUMMY_FONT ? eItalic : eNormal;
    m_eFontBoldItalic = eBoldItalic != DUMMY_FONT ? eBoldItalic : eNormal;
    RequestStyleFonts();
    // Fragments store their font IDs and widths, so a font change needs a fresh parse;
    // m_bAdaptText then makes the next PrintText wrap the lines again.
    ParseTextToRich();
    m_bAdaptText = true;
}

void CGUIRichText::SetFont(const FontResource_t& eFont)
{
    // One font for every style: bold and italic tags still set style bits but change no glyphs.
    SetRichFonts(eFont, eFont, eFont, eFont);
}

void CGUIRichText::SetTextColor(const Qe_UInt& uiStandard, const Qe_UInt& uiHighlighted,
                                const Qe_UInt& uiGrayedOut, const Qe_UInt& uiPressed)
{
    CGUIText::SetTextColor(uiStandard, uiHighlighted, uiGrayedOut, uiPressed);
    // Each fragment holds a copy of the four colours made while parsing, so a colour change has to
    // reparse to reach them.
    ParseTextToRich();
    m_bAdaptText = true;
}

void CGUIRichText::SetTextID(const TextResource_t& eTextID)
{
    CGUIText::SetTextID(eTextID);
    // New text is normalised again by PreformatText before it is parsed.
    m_bPreformatText = true;
    ParseTextToRich();
}

void CGUIRichText::SetTextString(const Qe_String& kText)
{
    CGUIText::SetTextString(kText);
    m_bPreformatText = true;
    ParseTextToRich();
}

void CGUIRichText::OnNotification()
{
    // Snapshots the four colours so that a notification reparses only when the base class actually
    // changed a colour.
    Qe_UInt auiBefore[4];
    GetTextColor(auiBefore[0], auiBefore[1], auiBefore[2], auiBefore[3]);
    CGUIText::OnNotification();
    Qe_UInt auiAfter[4];
    GetTextColor(auiAfter[0], auiAfter[1], auiAfter[2], auiAfter[3]);
    for (Qe_UInt i = 0; i < 4; ++i)
    {
        if (auiBefore[i] != auiAfter[i])
        {
            ParseTextToRich();
            m_bAdaptText = true;
            return;
        }
    }
}

void CGUIRichText::GetRequiredOrgTextSpace(Qe_Value& rvWidth, Qe_Value& rvHeight)
{
    // Measures the raw text with its markup kept but its unescaped hyphenation marks taken out,
    // with whatever font the graphics wrapper holds at that moment.
    Qe_String kCopy(*GetText());
    Qe_UInt uiPos = 0;
    for (;;)
    {
        const Qe_UInt uiFound = kCopy.Find(ms_ckHyphenationMark, uiPos, false);
        if (uiFound == Qe_String::NOT_FOUND)
        {
            break;
        }
        // A mark preceded by a backslash is escaped: it and the backslash stay, and the search
        // goes on after it.
        if (uiFound > 0 && kCopy.GetInternalUTF16()[uiFound - 1] == '\\')
        {
            uiPos = uiFound + 1;
            continue;
        }
        // After a removal the search resumes at the same index, since the next character has moved
        // there.
        kCopy = Head(kCopy, uiFound) + Tail(kCopy, uiFound + ms_cuiHyphMarkLength);
        uiPos = uiFound;
    }
    Gfx().RequiredSpace(&kCopy, m_vRequiredOrgTextWidth, m_vRequiredOrgTextHeight);
    rvWidth = m_vRequiredOrgTextWidth;
    rvHeight = m_vRequiredOrgTextHeight;
}

// ---------------------------------------------------------------------------------------------------
// Parsing

void CGUIRichText::PreformatText()
{
    // Works on a local copy of the text, so the resource text itself is left alone; with no text
    // there is nothing to do.
    CreateLocalTextCopy();
    if (m_pkText == nullptr)
    {
        return;
    }
    const Qe_UTF16* pwc = m_pkText->GetInternalUTF16();
    const Qe_UInt uiLength = m_pkText->GetLength();
    std::vector<Qe_UTF16> awcOut;
    awcOut.reserve(uiLength + 1);
    for (Qe_UInt i = 0; i < uiLength; ++i)
    {
        // Line feeds become spaces and runs of spaces collapse to one; "\n a  b\n" gives " a b "
        // here and "a b" after the trim below. Tabs are left alone.
        const Qe_UTF16 wc = pwc[i] == cwcLineFeed ? cwcSpace : pwc[i];
        if (wc == cwcSpace && !awcOut.empty() && awcOut.back() == cwcSpace)
        {
            continue;
        }
        awcOut.push_back(wc);
    }
    // After the collapse at most one space can sit at each end, so dropping one character per end
    // is enough.
    Qe_UInt uiStart = 0;
    Qe_UInt uiEnd = static_cast<Qe_UInt>(awcOut.size());
    if (uiEnd > 0 && awcOut[0] == cwcSpace)
    {
        uiStart = 1;
    }
    if (uiEnd > uiStart && awcOut[uiEnd - 1] == cwcSpace)
    {
        --uiEnd;
    }
    *m_pkText = uiEnd > uiStart ? Qe_String(awcOut.data() + uiStart, uiEnd - uiStart) : Qe_String();
}

void CGUIRichText::ExtractTag(Qe_String& rkRest, Qe_String& rkTag) const
{
    // Removes everything up to and including the opening token; with no opening token the rest
    // becomes empty, and so does the tag.
    const Qe_UInt uiOpen = rkRest.Find(m_kTagOpening, 0, false);
    rkRest = uiOpen != Qe_String::NOT_FOUND ? Tail(rkRest, uiOpen + m_kTagOpening.GetLength()) : Qe_String();
    const Qe_UInt uiClose = rkRest.Find(m_kTagClosing, 0, false);
    // A tag without a closing token takes the rest of the text, and nothing is left after it.
    if (uiClose == Qe_String::NOT_FOUND)
    {
        rkTag = rkRest;
        rkRest.Empty();
        return;
    }
    // For "<b>bold" the tag is "b" and the rest is "bold".
    rkTag = Head(rkRest, uiClose);
    rkRest = Tail(rkRest, uiClose + m_kTagClosing.GetLength());
}

void CGUIRichText::AddTextFragment(CRichTextFragment& rkFragment)
{
    // Each fragment is measured with its own font and the current spacing before it is stored, so
    // layout never has to measure whole runs again.
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetFont(rkFragment.m_eFontID);
    rkGfx.SetFontSpacing(m_fFontSpacing);
    rkGfx.RequiredSpace(&rkFragment.m_kText, rkFragment.m_vWidth, rkFragment.m_vHeight);
    m_kOriginalRichTextFragments.push_back(rkFragment);
}

void CGUIRichText::ParseTextToRich()
{
    // With no font set there is nothing to measure with, so the previous fragments stay as they
    // are.
    if (m_eFont == DUMMY_FONT && m_eFontBold == DUMMY_FONT && m_eFontItalic == DUMMY_FONT &&
        m_eFontBoldItalic == DUMMY_FONT)
    {
        return;
    }
    if (m_bPreformatText)
    {
        PreformatText();
    }
    m_vLineHeight = 0.0f;
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetFont(m_eFont);
    rkGfx.SetFontSpacing(m_fFontSpacing);
    Qe_Value vHeight = 0.0f;
    // The width of one space and of the unordered list sign, in the normal font;
    // RemoveLeadingSpace and the list indentation use them later.
    rkGfx.RequiredSpace(&ms_ckSingleSpace, m_vSpaceWidth, vHeight);
    rkGfx.RequiredSpace(&m_kUnorderedListSign, m_vUnorderedListSignWidth, vHeight);

    Qe_String kRest(*GetText());
    // Hyphenation positions are cleared only when ContainsHyphenationMarks reports marks;
    // CollectHyphenationMarks then fills them per run.
    if (ContainsHyphenationMarks(kRest))
    {
        m_kHyphens.RemoveAll();
    }
    m_kOriginalRichTextFragments.clear();
    // The open tags, plus one extra line-break entry per pending forced break; closing a tag
    // removes its newest match.
    std::vector<Qe_String> akStack; // newest last
    // The current list item number: 0 outside a list, raised by each list-item tag.
    Qe_UInt uiItem = 0;
    ListType_t eListType = LT_NONE;
    // The running character offset of each run in the joined fragment text; SplitFragment uses it
    // to match runs against hyphenation positions.
    Qe_UInt uiOffset = 0;

    auto fnAdd = [&](CRichTextFragment& rkRun) {
        CollectHyphenationMarks(rkRun.m_kText, uiOffset);
        rkRun.m_uiTextOffset = uiOffset;
        uiOffset += rkRun.m_kText.GetLength();
        AddTextFragment(rkRun);
    };

    while (!kRest.IsEmpty())
    {
        // The run starts from the default colours, the normal font and the current list state; the
        // stack below may change all of them.
        CRichTextFragment kRun;
        GetTextColor(kRun.m_uiColorStandard, kRun.m_uiColorHighlighted, kRun.m_uiColorGrayedOut,
                     kRun.m_uiColorPressed);
        kRun.m_eFontID = m_eFont;
        kRun.m_uiPartOfListItem = uiItem;
        kRun.m_eListType = eListType;
        const Qe_UInt uiTemplateItem = uiItem;

        // With no opening token left, or an empty opening token, the rest is a single plain run
        // and parsing ends.
        const Qe_UInt uiOpen = m_kTagOpening.IsEmpty() ? Qe_String::NOT_FOUND : kRest.Find(m_kTagOpening, 0, false);
        if (uiOpen == Qe_String::NOT_FOUND)
        {
            kRun.m_kText = kRest;
            fnAdd(kRun);
            break;
        }
        // Text before the first tag gets the default style; after the first pass this happens only
        // when the tag stack was empty.
        if (uiOpen > 0)
        {
            CRichTextFragment kPlain(kRun);
            kPlain.m_kText = Head(kRest, uiOpen);
            fnAdd(kPlain);
            kRest = Tail(kRest, uiOpen);
        }

        // Consumes every tag that directly follows, so "<b><i>x" applies both tags to one run.
        while (!kRest.IsEmpty() && kRest.Find(m_kTagOpening, 0, false) == 0)
        {
            Qe_String kTag;
            ExtractTag(kRest, kTag);
            // Any tag that contains the finished token counts as closing; its name is the tag
            // without its first character, so "/b" closes "b".
            if (Contains(kTag, m_kTagFinished))
            {
                const Qe_String kName = Tail(kTag, 1);
                Qe_Bool bFound = false;
                // Searches from the newest entry, so nested tags with the same name close
                // innermost first.
                for (size_t i = akStack.size(); i > 0; --i)
                {
                    if (akStack[i - 1] == kName)
                    {
                        akStack.erase(akStack.begin() + static_cast<long>(i - 1));
                        bFound = true;
                        break;
                    }
                }
                // An unmatched closing tag is only logged; parsing goes on with the stack as it
                // is.
                if (!bFound)
                {
                    CGUIComponentManager::GetInstance().GetTrace().Log(
                        "ERROR: ",
                        Qe_String("CGUIRichText::ParseTextToRich: Closing tag /") + kName +
                            " found. But it wasn't opened before!\n",
                        "GUIRichText", Qe_String(static_cast<Qe_Int>(940)));
                }
                else if (kName == m_kTagOrderedList || kName == m_kTagUnorderedList)
                {
                    // Closing a list forces a line break after it and leaves list mode, so item
                    // numbering starts again in the next list.
                    akStack.push_back(m_kTagLineBreak);
                    uiItem = 0;
                    eListType = LT_NONE;
                }
            }
            else
            {
                // Every opening tag is pushed, including unknown ones; those style nothing but
                // still keep the stack non-empty.
                akStack.push_back(kTag);
                if (kTag == m_kTagOrderedList)
                {
                    eListType = LT_ORDERED;
                }
                else if (kTag == m_kTagUnorderedList)
                {
                    eListType = LT_UNORDERED;
                }
                else if (kTag == m_kTagListItem)
                {
                    // A list item breaks the line unless no fragment exists yet, so a list at the
                    // very start of the text makes no empty first line.
                    if (!m_kOriginalRichTextFragments.empty())
                    {
                        akStack.push_back(m_kTagLineBreak);
                    }
                    ++uiItem;
                }
            }
        }

        // With no open tags the text that follows is plain, so the next pass adds it as an
        // unstyled run.
        if (akStack.empty())
        {
            continue;
        }

        Qe_Bool bBold = false;
        Qe_Bool bItalic = false;
        Qe_Bool bSign = false;
        // Newest first: for "<i><b>x" the bold tag picks the bold font, then the italic tag,
        // seeing bold already set, switches to bold-italic.
        for (size_t i = akStack.size(); i > 0; --i)
        {
            const Qe_String& rkTag = akStack[i - 1];
            if (rkTag == m_kTagBold)
            {
                bBold = true;
                kRun.m_eFontID = bItalic ? m_eFontBoldItalic : m_eFontBold;
                kRun.m_eFontStyle |= CFntWrap::FNT_BOLD;
            }
            else if (rkTag == m_kTagItalic)
            {
                bItalic = true;
                kRun.m_eFontID = bBold ? m_eFontBoldItalic : m_eFontItalic;
                kRun.m_eFontStyle |= CFntWrap::FNT_ITALIC;
            }
            else if (Contains(rkTag, m_kTagColor))
            {
                Qe_UInt uiColor = 0;
                // The colour is parsed from the sixth character of the tag on, so "color 0xFF0000"
                // gives 0xFF0000; a tag with no hex digits there keeps the default colours.
                if (ParseHex(Tail(rkTag, 5), uiColor))
                {
                    kRun.m_uiColorStandard = uiColor;
                    kRun.m_uiColorHighlighted = uiColor;
                    kRun.m_uiColorGrayedOut = uiColor;
                    kRun.m_uiColorPressed = uiColor;
                }
            }
            else if (rkTag == m_kTagUnderlined)
            {
                kRun.m_eFontStyle |= CFntWrap::FNT_UNDERLINED;
            }
            else if (rkTag == m_kTagNoBreak)
            {
                // The run may not be split; AdaptText moves it to a new line as a whole instead.
                kRun.m_bLineBreakAllowed = false;
            }
            else if (rkTag == m_kTagLineBreak)
            {
                // Each line-break entry on the stack counts one forced break, whether it came from
                // a list item, the end of a list or an explicit break tag.
                ++kRun.m_uiForcedLineBreaks;
            }
        }
        // A changed item number means this run opens a new list item and so carries its sign.
        if (uiItem != uiTemplateItem && eListType != LT_NONE)
        {
            bSign = true;
        }
        kRun.m_eListType = eListType;
        kRun.m_uiPartOfListItem = uiItem;

        // The run's text reaches up to the next opening token; the rest keeps that token for the
        // next pass.
        const Qe_UInt uiNext = kRest.Find(m_kTagOpening, 0, false);
        kRun.m_kText = uiNext == Qe_String::NOT_FOUND ? kRest : Head(kRest, uiNext);
        kRest = uiNext == Qe_String::NOT_FOUND ? Qe_String() : Tail(kRest, uiNext);

        // The counted break entries leave the stack, so each forced break is applied to one run
        // only, even if that run's text is empty.
        for (Qe_UInt uiBreak = 0; uiBreak < kRun.m_uiForcedLineBreaks; ++uiBreak)
        {
            for (size_t i = akStack.size(); i > 0; --i)
            {
                if (akStack[i - 1] == m_kTagLineBreak)
                {
                    akStack.erase(akStack.begin() + static_cast<long>(i - 1));
                    break;
                }
            }
        }
        if (bSign)
        {
            // The sign goes in front of the text before measuring, so its width is part of the
            // run; the third item of an ordered list gets "3. ".
            kRun.m_kText = (eListType == LT_UNORDERED ? m_kUnorderedListSign : Qe_String(uiItem) + ". ") + kRun.m_kText;
        }
        fnAdd(kRun);
    }
}

// ---------------------------------------------------------------------------------------------------
// Layout

Qe_Value CGUIRichText::LineLength() const
{
    // The width available for one line of text, taken from the base class.
    return GetAvailableLineLength();
}

Qe_Value CGUIRichText::GetListSignSpace(ListType_t eListType, Qe_UInt uiItem)
{
    // The indentation that continuation lines of a list item need so that they line up after the
    // item's sign.
    switch (eListType)
    {
    case LT_UNORDERED:
        return m_vUnorderedListSignWidth;
    case LT_ORDERED:
    {
        // An ordered sign is measured in the normal font, which is left set on the graphics
        // wrapper; callers switch back to their run's font afterwards.
        const Qe_String kSign = Qe_String(uiItem) + ". ";
        Qe_Value vWidth = 0.0f;
        Qe_Value vHeight = 0.0f;
        CGfxWrap& rkGfx = Gfx();
        rkGfx.SetFont(m_eFont);
        rkGfx.SetFontSpacing(m_fFontSpacing);
        rkGfx.RequiredSpace(&kSign, vWidth, vHeight);
        return vWidth;
    }
    default:
        return 0.0f;
    }
}

Qe_Bool CGUIRichText::RemoveLeadingSpace(CRichTextFragment& rkFragment)
{
    // Removes at most one space, since PreformatText leaves no longer runs of spaces.
    if (rkFragment.m_kText.IsEmpty() || rkFragment.m_kText.GetInternalUTF16()[0] != cwcSpace)
    {
        return false;
    }
    rkFragment.m_kText = Tail(rkFragment.m_kText, 1);
    // Subtracts the space width measured in the normal font rather than measuring again, and moves
    // the offset on so hyphenation positions still line up.
    rkFragment.m_vWidth -= m_vSpaceWidth;
    ++rkFragment.m_uiTextOffset;
    return true;
}

void CGUIRichText::AddEmptyLine(Qe_Value& rvRemainingHeight, Qe_Bool& rbUsedUp, Qe_UInt& ruiLine,
                                Qe_Value& rvRemainingSpace)
{
    // With no height left for another line, the text is marked as used up and no line is added.
    if (rvRemainingHeight < m_vLineHeight)
    {
        rbUsedUp = true;
        return;
    }
    ++ruiLine;
    // The new line starts with width 0 and the full line length available.
    m_kLineWidths.AddElement(0.0f, true);
    rvRemainingSpace = LineLength();
    rvRemainingHeight -= m_vLineHeight;
}

void CGUIRichText::FitFragmentWithEllipsis(CRichTextFragment& rkFragment, Qe_Value vMaxWidth)
{
    // A run that already fits, or has no text, stays untouched and does not mark the text as cut.
    if (rkFragment.m_kText.IsEmpty() || rkFragment.m_vWidth <= vMaxWidth)
    {
        return;
    }
    m_bTextCut = true;
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetFont(rkFragment.m_eFontID);
    rkGfx.SetFontSpacing(m_fFontSpacing);
    Qe_Value vEllipsisWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    rkGfx.RequiredSpace(&ms_kEllipsis, vEllipsisWidth, vHeight);
    Qe_UInt uiFit = 0;
    // The characters that fit in the width minus the ellipsis; the shortened text is then measured
    // again with the ellipsis on.
    rkGfx.FittingNumChars(&rkFragment.m_kText, vMaxWidth - vEllipsisWidth, uiFit, false);
    rkFragment.m_kText = Head(rkFragment.m_kText, uiFit) + ms_kEllipsis;
    rkGfx.RequiredSpace(&rkFragment.m_kText, rkFragment.m_vWidth, rkFragment.m_vHeight);
}

void CGUIRichText::SplitFragment(CRichTextFragment& FirstTextFragment, CRichTextFragment& SecondTextFragment,
                                 Qe_Value vMaxWidth, Qe_UInt uiCharOffsetFromStart)
{
    const Qe_String kText = FirstTextFragment.m_kText;
    // Only a run that is wider than the space left is split; otherwise the second fragment stays
    // as the caller set it.
    if (kText.IsEmpty() || FirstTextFragment.m_vWidth <= vMaxWidth)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetFont(FirstTextFragment.m_eFontID);
    rkGfx.SetFontSpacing(m_fFontSpacing);
    Qe_UInt uiFit = 0;
    rkGfx.FittingNumChars(&kText, vMaxWidth, uiFit, false);
    const Qe_UInt uiLength = kText.GetLength();
    const Qe_UTF16* pwc = kText.GetInternalUTF16();

    Qe_UInt uiBreak = Qe_String::NOT_FOUND;
    // Searches back from the fitted length for the last space, never at index 0, so a split never
    // leaves the first part empty at a space.
    for (Qe_UInt i = uiFit < uiLength ? uiFit : uiLength; i > 1; --i)
    {
        if (pwc[i - 1] == cwcSpace)
        {
            uiBreak = i - 1;
            break;
        }
    }
    // If no space falls inside the fitted part, a space exactly at the fitted length still breaks
    // cleanly right after the last fitting character.
    if (uiBreak == Qe_String::NOT_FOUND)
    {
        const Qe_UInt uiFirstSpace = kText.Find(ms_ckSingleSpace, 0, false);
        if (uiFirstSpace != Qe_String::NOT_FOUND && uiFirstSpace == uiFit)
        {
            uiBreak = uiFirstSpace;
        }
    }

    Qe_UInt uiFirst = 0;
    // The space stays at the end of the first part; the second part starts with the next
    // character.
    if (uiBreak != Qe_String::NOT_FOUND)
    {
        uiFirst = uiBreak + 1;
    }
    else
    {
        Qe_Bool bHyphen = false;
        Qe_UInt uiFirstHyphen = Qe_String::NOT_FOUND;
        // Hyphenation positions are offsets into the whole text; only those inside this run are
        // used, and each one within the fitted part replaces the last, so the last one listed
        // wins.
        for (Qe_TIterator<Qe_UInt> kIt = m_kHyphens.GetBegin(); kIt.IsValid(); ++kIt)
        {
            const Qe_UInt uiPos = *kIt;
            if (uiPos > uiCharOffsetFromStart && uiPos <= uiCharOffsetFromStart + uiLength)
            {
                if (uiFirstHyphen == Qe_String::NOT_FOUND)
                {
                    uiFirstHyphen = uiPos - uiCharOffsetFromStart;
                }
                if (uiPos <= uiCharOffsetFromStart + uiFit)
                {
                    uiFirst = uiPos - uiCharOffsetFromStart;
                    bHyphen = true;
                }
            }
        }
        // With no space or hyphenation point, the run either moves to the next line whole (first
        // part empty) or is cut hard at the fitted length.
        if (!bHyphen)
        {
            // A full line, less the list indentation and sign width when the run is in a list.
            Qe_Value vLine = LineLength();
            if (FirstTextFragment.m_eListType != LT_NONE)
            {
                vLine -= m_vListIndentation + GetListSignSpace(FirstTextFragment.m_eListType,
                                                               FirstTextFragment.m_uiPartOfListItem);
                // GetListSignSpace may have left the normal font set, so the run's font comes back
                // before its words are measured.
                rkGfx.SetFont(FirstTextFragment.m_eFontID);
            }
            const Qe_UInt uiWordEnd = kText.Find(ms_ckSingleSpace, 0, false);
            Qe_Value vWidth = 0.0f;
            Qe_Value vHeight = 0.0f;
            // The run moves on if it, its first word, or its part up to the first hyphenation
            // point fits on a full line; only text too wide even for that is cut mid-word.
            Qe_Bool bMove = FirstTextFragment.m_vWidth < vLine;
            if (!bMove)
            {
                const Qe_String kWord = uiWordEnd != Qe_String::NOT_FOUND ? Head(kText, uiWordEnd) : kText;
                rkGfx.RequiredSpace(&kWord, vWidth, vHeight);
                bMove = vWidth < vLine;
            }
            if (!bMove && uiFirstHyphen != Qe_String::NOT_FOUND)
            {
                const Qe_String kPart = Head(kText, uiFirstHyphen);
                rkGfx.RequiredSpace(&kPart, vWidth, vHeight);
                bMove = vWidth < vLine;
            }
            uiFirst = bMove ? 0 : uiFit;
        }
    }

    // Only the first part is measured again; the second part's width is the old width minus the
    // first part's, not measured.
    const Qe_Value vOldWidth = FirstTextFragment.m_vWidth;
    SecondTextFragment.m_kText = Tail(kText, uiFirst);
    SecondTextFragment.m_uiTextOffset = FirstTextFragment.m_uiTextOffset + uiFirst;
    FirstTextFragment.m_kText = Head(kText, uiFirst);
    rkGfx.SetFont(FirstTextFragment.m_eFontID);
    Qe_Value vHeight = 0.0f;
    rkGfx.RequiredSpace(&FirstTextFragment.m_kText, FirstTextFragment.m_vWidth, vHeight);
    // An empty first part gets width 0 whatever the measurement of an empty string gives.
    if (FirstTextFragment.m_kText.IsEmpty())
    {
        FirstTextFragment.m_vWidth = 0.0f;
    }
    SecondTextFragment.m_vWidth = vOldWidth - FirstTextFragment.m_vWidth;
}

void CGUIRichText::AdaptText()
{
    // Layout runs only after something set m_bAdaptText, and it clears the flag first.
    if (!m_bAdaptText)
    {
        return;
    }
    m_bAdaptText = false;
    m_bTextCut = false;
    m_vRequiredTextWidth = 0.0f;
    // With auto size the text box fills the parent from the text's relative position.
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        m_vTextWidth = m_pkParentObject->GetWidth() - m_vRelXPos;
        m_vTextHeight = m_pkParentObject->GetHeight() - m_vRelYPos;
    }

    // A working copy: splits insert new runs into it, and the parsed runs stay intact for the next
    // layout.
    FragmentList_t kRuns(m_kOriginalRichTextFragments);
    Qe_Value vTallest = 0.0f;
    for (const CRichTextFragment& rkRun : kRuns)
    {
        if (rkRun.m_vHeight > vTallest)
        {
            vTallest = rkRun.m_vHeight;
        }
    }
    // The line height is the spacing factor times the tallest run; spacing 1.2 with a tallest run
    // of 20 gives 24.
    m_vLineHeight = m_vLineSpacing * vTallest;

    const Qe_Value vLineLength = LineLength();
    Qe_Value vRemainingSpace = vLineLength;
    // The first line is taken from the height at once; AddEmptyLine charges each further line.
    Qe_Value vRemainingHeight = GetAvailableHeight() - m_vLineHeight;
    Qe_UInt uiLine = 0;
    m_kLineWidths.SetQuantity(0, false);
    m_kLineWidths.AddElement(0.0f, true);
    Qe_Bool bUsedUp = false;
    // Set when the last placed run ended in a space, so that the next run drops its leading space.
    Qe_Bool bSpacePending = false;
    // The list item last seen at a line start; it tells a new item's first line, which gets only
    // the indentation since the sign is in the text, from a continuation line.
    Qe_UInt uiLastItem = 0;

    m_kRichTextFragments.clear();
    m_kRichTextFragments.reserve(kRuns.size());
    for (size_t r = 0; r < kRuns.size(); ++r)
    {
        CRichTextFragment kRun = kRuns[r];
        // Forced breaks apply before the run, and an empty run still passes on its breaks.
        for (Qe_UInt b = 0; b < kRun.m_uiForcedLineBreaks; ++b)
        {
            AddEmptyLine(vRemainingHeight, bUsedUp, uiLine, vRemainingSpace);
        }
        kRun.m_uiLine = uiLine;
        // Once the height is used up, every later run is dropped and the text counts as cut.
        if (bUsedUp)
        {
            m_bTextCut = true;
            continue;
        }
        // For "a <b> b</b>" the runs are "a " and " b"; the second loses its space because the
        // first ended in one.
        if (vRemainingSpace == vLineLength || bSpacePending)
        {
            RemoveLeadingSpace(kRun);
        }
        if (kRun.m_kText.IsEmpty())
        {
            continue;
        }

        const Qe_Bool bLineStart = vRemainingSpace == vLineLength;
        if (bLineStart && kRun.m_eListType != LT_NONE)
        {
            if (kRun.m_uiPartOfListItem != uiLastItem)
            {
                uiLastItem = kRun.m_uiPartOfListItem;
                vRemainingSpace -= m_vListIndentation;
            }
            else
            {
                vRemainingSpace -= m_vListIndentation + GetListSignSpace(kRun.m_eListType, kRun.m_uiPartOfListItem);
            }
        }
        // Starts the line's width at the indentation already used; the run's own width is added
        // below.
        m_kLineWidths[uiLine] = vLineLength - vRemainingSpace;

        if (kRun.m_vWidth > vRemainingSpace)
        {
            // With a single line, or no height for another line, the run is cut with an ellipsis
            // and nothing further fits.
            if (m_bSingleLine || m_vLineHeight > vRemainingHeight)
            {
                FitFragmentWithEllipsis(kRun, vRemainingSpace);
                bUsedUp = true;
            }
            else if (kRun.m_bLineBreakAllowed)
            {
                // The second part starts as a copy so it keeps the run's style, list state and
                // colours.
                CRichTextFragment kSecond(kRun);
                SplitFragment(kRun, kSecond, vRemainingSpace, kRun.m_uiTextOffset);
                if (kRun.m_kText.IsEmpty() && bLineStart && !kSecond.m_kText.IsEmpty())
                {
                    // A line that starts with a run takes at least one character of it: moving the run
                    // on would give the next line the same start, and a box narrower than one character
                    // would add empty lines for ever.
                    const CRichTextFragment kWhole(kSecond);
                    CGfxWrap& rkGfx = Gfx();
                    rkGfx.SetFont(kWhole.m_eFontID);
                    rkGfx.SetFontSpacing(m_fFontSpacing);
                    Qe_UInt uiFit = 0;
                    rkGfx.FittingNumChars(&kWhole.m_kText, vRemainingSpace, uiFit, false);
                    uiFit = uiFit > 0 ? uiFit : 1;
                    kRun.m_kText = Head(kWhole.m_kText, uiFit);
                    kSecond.m_kText = Tail(kWhole.m_kText, uiFit);
                    kSecond.m_uiTextOffset = kWhole.m_uiTextOffset + uiFit;
                    Qe_Value vHeight = 0.0f;
                    rkGfx.RequiredSpace(&kRun.m_kText, kRun.m_vWidth, vHeight);
                    kSecond.m_vWidth = kWhole.m_vWidth - kRun.m_vWidth;
                }
                // The rest goes onto a new line, inserted right after this run so the loop handles
                // it next; its forced breaks are cleared so they are not applied twice.
                if (!kSecond.m_kText.IsEmpty())
                {
                    AddEmptyLine(vRemainingHeight, bUsedUp, uiLine, vRemainingSpace);
                    kSecond.m_uiLine = uiLine;
                    kSecond.m_uiForcedLineBreaks = 0;
                    kRuns.insert(kRuns.begin() + static_cast<long>(r + 1), kSecond);
                }
            }
            else
            {
                // A run that may not break moves to a new line whole, without its leading space.
                ++uiLine;
                kRun.m_uiLine = uiLine;
                RemoveLeadingSpace(kRun);
                m_kLineWidths.AddElement(0.0f, true);
                vRemainingSpace = vLineLength - kRun.m_vWidth;
                vRemainingHeight -= m_vLineHeight;
                // If it is wider than a whole line even there, it is cut with an ellipsis and the
                // following text starts on a fresh line.
                if (kRun.m_vWidth > vLineLength)
                {
                    FitFragmentWithEllipsis(kRun, vLineLength);
                    AddEmptyLine(vRemainingHeight, bUsedUp, uiLine, vRemainingSpace);
                }
            }
        }
        else
        {
            vRemainingSpace -= kRun.m_vWidth;
        }

        // A run whose text went entirely into the next part, or was emptied by the space removal,
        // is not drawn.
        if (kRun.m_kText.IsEmpty())
        {
            continue;
        }
        // The widest line becomes the required text width.
        m_kLineWidths[kRun.m_uiLine] += kRun.m_vWidth;
        if (m_kLineWidths[kRun.m_uiLine] > m_vRequiredTextWidth)
        {
            m_vRequiredTextWidth = m_kLineWidths[kRun.m_uiLine];
        }
        bSpacePending = EndsInSpace(kRun.m_kText);
        m_kRichTextFragments.push_back(kRun);
    }
    // Every line in m_kLineWidths counts, including empty ones from forced breaks.
    m_vRequiredTextHeight = m_vLineHeight * static_cast<Qe_Value>(m_kLineWidths.GetQuantity());
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void CGUIRichText::PreparePrintForFragment(const CRichTextFragment& rkFragment)
{
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetFont(rkFragment.m_eFontID);
    rkGfx.SetFontSpacing(m_fFontSpacing);
    CGUIComponentManager::GetInstance().GetFntWrap().SetRotation(m_eRotation);
    // Without a parent there is no state to pick a colour from, so the foreground colour is left
    // as it is.
    if (m_pkParentObject == nullptr)
    {
        return;
    }
    // Pressed wins over highlighted or focused, which win over grayed out; otherwise the standard
    // colour is used.
    Qe_UInt uiColor = rkFragment.m_uiColorStandard;
    if (m_pkParentObject->IsPressed())
    {
        uiColor = rkFragment.m_uiColorPressed;
    }
    else if (m_pkParentObject->IsHighlighted() || m_pkParentObject->IsFocussed())
    {
        uiColor = rkFragment.m_uiColorHighlighted;
    }
    else if (m_pkParentObject->IsGrayedOut())
    {
        uiColor = rkFragment.m_uiColorGrayedOut;
    }
    rkGfx.SetForegroundColor(uiColor);
}

void CGUIRichText::PrintText()
{
    // Nothing is drawn without a parent or with the dummy text ID; the layout is made lazily here.
    if (m_pkParentObject == nullptr || m_eTextID == DUMMY_TEXT)
    {
        return;
    }
    AdaptText();
    if (m_kRichTextFragments.empty())
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    CFntWrap& rkFonts = CGUIComponentManager::GetInstance().GetFntWrap();
    CGUIRect kSavedClip;
    // The current clip is saved so that it can be restored after drawing.
    rkGfx.GetCliprect(kSavedClip);
    if (!PrepareClipRect())
    {
        return;
    }
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);

    rkGfx.SetFont(m_eFont);
    // Leading of the normal font; a run in another font is shifted by the difference, so runs in
    // different fonts line up.
    const Qe_Value vBaseLeading = static_cast<Qe_Value>(rkGfx.GetInternalLeading());
    const Qe_Value vSavedXAdjustment = m_vXAdjustment;
    const Qe_Value vSavedYAdjustment = m_vYAdjustment;
    const Qe_Value vLineHeight = m_vLineHeight;
    // At 90 or 270 degrees lines advance along x and text runs along y; otherwise the reverse.
    const Qe_Bool bAcross = m_eRotation == CGUICommonEnums::RO_90 || m_eRotation == CGUICommonEnums::RO_270;
    const Qe_Value vFirstWidth = m_kLineWidths.GetQuantity() > 0 ? m_kLineWidths[0] : 0.0f;
    Qe_Value vX = 0.0f;
    Qe_Value vY = 0.0f;
    Qe_Value vStart = 0.0f;
    if (!bAcross)
    {
        vX = GetPrintLineAbsXPos(vFirstWidth, vLineHeight);
        vStart = GetVerStartAbsYPos();
    }
    else
    {
        vStart = GetHorStartAbsXPos();
        vY = GetPrintLineAbsYPos(vFirstWidth, vLineHeight);
    }

    // Starts as a value that a line number would not reach, so the first drawn run counts as
    // starting a new line.
    Qe_UInt uiCurrentLine = 0xFFFFFFFFu;
    Qe_UInt uiLastItem = 0;
    for (const CRichTextFragment& rkRun : m_kRichTextFragments)
    {
        m_vXAdjustment = 0.0f;
        m_vYAdjustment = 0.0f;
        PreparePrintForFragment(rkRun);
        const Qe_Value vOffset = vLineHeight * static_cast<Qe_Value>(rkRun.m_uiLine + 1) - rkRun.m_vHeight +
                                 (static_cast<Qe_Value>(rkGfx.GetInternalLeading()) - vBaseLeading);
        const Qe_Bool bNewLine = rkRun.m_uiLine != uiCurrentLine;
        Qe_Value vIndent = 0.0f;
        // List indentation follows the same rules as in AdaptText, so drawing matches the measured
        // line widths.
        if (bNewLine && rkRun.m_eListType != LT_NONE)
        {
            if (rkRun.m_uiPartOfListItem != uiLastItem)
            {
                uiLastItem = rkRun.m_uiPartOfListItem;
                vIndent = m_vListIndentation;
            }
            else
            {
                vIndent = m_vListIndentation + GetListSignSpace(rkRun.m_eListType, rkRun.m_uiPartOfListItem);
                rkGfx.SetFont(rkRun.m_eFontID);
            }
        }
        const Qe_Value vLineWidth = rkRun.m_uiLine < m_kLineWidths.GetQuantity() ? m_kLineWidths[rkRun.m_uiLine] : 0.0f;
        const Qe_Value w = rkRun.m_vWidth;
        const Qe_Value h = rkRun.m_vHeight;
        if (!bAcross)
        {
            const Qe_Bool bUp = m_eRotation == CGUICommonEnums::RO_180;
            vY = bUp ? vStart - vOffset : vStart + vOffset;
            // Lines come in order, so the first line past the far clip edge ends drawing, while
            // lines before the near edge are only skipped.
            if (!bUp && vY > kClip.GetY2())
            {
                break;
            }
            if (bUp && vY + vLineHeight < kClip.GetY1())
            {
                break;
            }
            if ((!bUp && vY + vLineHeight < kClip.GetY1()) || (bUp && vY - vLineHeight > kClip.GetY2()))
            {
                continue;
            }
            // The indentation goes through the adjustment only while the line's start position is
            // computed, then is cleared so it does not move the later runs.
            if (bNewLine)
            {
                uiCurrentLine = rkRun.m_uiLine;
                m_vXAdjustment = bUp ? -vIndent : vIndent;
                vX = GetPrintLineAbsXPos(vLineWidth, vLineHeight);
                m_vXAdjustment = 0.0f;
            }
            rkGfx.Text(vX, vY, &rkRun.m_kText);
            if ((rkRun.m_eFontStyle & CFntWrap::FNT_UNDERLINED) != 0)
            {
                // The underline runs along the run's width at its height: below it unrotated,
                // mirrored at 180 degrees.
                rkGfx.Line(bUp ? CGUIRect(vX - w, vY - h, vX, vY - h) : CGUIRect(vX, vY + h, vX + w, vY + h));
            }
            vX = bUp ? vX - w : vX + w;
        }
        else
        {
            // At 90 degrees lines advance towards smaller x and text runs towards larger y; at 270
            // both are reversed.
            const Qe_Bool bLeft = m_eRotation == CGUICommonEnums::RO_90;
            vX = bLeft ? vStart - vOffset : vStart + vOffset;
            if (bLeft && vX < kClip.GetX1())
            {
                break;
            }
            if (!bLeft && vX > kClip.GetX2())
            {
                break;
            }
            if ((bLeft && vX - vLineHeight > kClip.GetX2()) || (!bLeft && vX + vLineHeight < kClip.GetX1()))
            {
                continue;
            }
            if (bNewLine)
            {
                uiCurrentLine = rkRun.m_uiLine;
                m_vYAdjustment = bLeft ? vIndent : -vIndent;
                vY = GetPrintLineAbsYPos(vLineWidth, vLineHeight);
                m_vYAdjustment = 0.0f;
            }
            rkGfx.Text(vX, vY, &rkRun.m_kText);
            if ((rkRun.m_eFontStyle & CFntWrap::FNT_UNDERLINED) != 0)
            {
                rkGfx.Line(bLeft ? CGUIRect(vX - h, vY, vX - h, vY + w) : CGUIRect(vX + h, vY - w, vX + h, vY));
            }
            vY = bLeft ? vY + w : vY - w;
        }
    }
    // Restores the adjustments, the rotation and the clip that drawing changed.
    m_vXAdjustment = vSavedXAdjustment;
    m_vYAdjustment = vSavedYAdjustment;
    rkFonts.SetRotation(CGUICommonEnums::RO_0);
    rkGfx.SetCliprect(kSavedClip);
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void CGUIRichText::ReadFontsAndTags()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Frees the old style fonts before their IDs are overwritten; the caller requests the new ones
    // after reading.
    FreeStyleFonts();
    m_eFontBold = rkReader.ReadFontID("BoldFontID");
    m_eFontItalic = rkReader.ReadFontID("ItalicFontID");
    m_eFontBoldItalic = rkReader.ReadFontID("Bold-ItalicFontID");
    // The tags are read in the same order as WriteToStream writes them.
    m_kTagBold = rkReader.ReadString("TagBold");
    m_kTagItalic = rkReader.ReadString("TagItalic");
    m_kTagUnderlined = rkReader.ReadString("TagUnderlined");
    m_kTagColor = rkReader.ReadString("TagColor");
    m_kTagNoBreak = rkReader.ReadString("TagNoBreak");
    m_kTagLineBreak = rkReader.ReadString("TagLineBreak");
    m_kTagOrderedList = rkReader.ReadString("TagOrderedList");
    m_kTagUnorderedList = rkReader.ReadString("TagUnorderedList");
    m_kTagListItem = rkReader.ReadString("TagListItem");
    m_kTagOpening = rkReader.ReadString("TagOpening");
    m_kTagClosing = rkReader.ReadString("TagClosing");
    m_kTagFinished = rkReader.ReadString("TagFinished");
}

void CGUIRichText::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiRichTextClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Up to version 1 the rich-text part comes before the base text; from version 2 on it follows
    // it.
    if (uiVersion <= 1)
    {
        ReadFontsAndTags();
        CGUIText::ReadFromStream();
    }
    else
    {
        // Version 3 wraps the rich-text part in comment tags; version 2 has none.
        CGUIText::ReadFromStream();
        if (uiVersion == 3)
        {
            rkReader.DeleteCommentTag("GUIRichText");
        }
        ReadFontsAndTags();
        if (uiVersion == 3)
        {
            rkReader.DeleteCommentTag("/GUIRichText");
        }
    }
    // Requests the style fonts read above, then parses and marks the layout for redoing.
    RequestStyleFonts();
    ParseTextToRich();
    m_bAdaptText = true;
}

void CGUIRichText::WriteToStream(Qe_Bool bWriteClassID)
{
    // Always writes the current version, in the order that ReadFromStream expects for version 3:
    // base text first, then fonts and tags between comment tags.
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, ciRichTextTypeID, cuiRichTextClassVersion);
    // The base text is written without its own class ID, inside this object's header and footer.
    CGUIText::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIRichText");
    rkWriter.WriteFontID(m_eFontBold, "BoldFontID");
    rkWriter.WriteFontID(m_eFontItalic, "ItalicFontID");
    rkWriter.WriteFontID(m_eFontBoldItalic, "Bold-ItalicFontID");
    rkWriter.WriteString(m_kTagBold, "TagBold");
    rkWriter.WriteString(m_kTagItalic, "TagItalic");
    rkWriter.WriteString(m_kTagUnderlined, "TagUnderlined");
    rkWriter.WriteString(m_kTagColor, "TagColor");
    rkWriter.WriteString(m_kTagNoBreak, "TagNoBreak");
    rkWriter.WriteString(m_kTagLineBreak, "TagLineBreak");
    rkWriter.WriteString(m_kTagOrderedList, "TagOrderedList");
    rkWriter.WriteString(m_kTagUnorderedList, "TagUnorderedList");
    rkWriter.WriteString(m_kTagListItem, "TagListItem");
    rkWriter.WriteString(m_kTagOpening, "TagOpening");
    rkWriter.WriteString(m_kTagClosing, "TagClosing");
    rkWriter.WriteString(m_kTagFinished, "TagFinished");
    rkWriter.WriteCommentTag("/GUIRichText");
    WriteStreamingFooter(bWriteClassID);
}
