// A text whose string carries a small mark-up: bold, italic and underlined passages, coloured
// passages, passages that must not be broken, forced line breaks, and ordered and unordered lists.
//
// The string is parsed into runs, each with its own font, style and colours, whenever the string,
// the fonts or the colours change; each layout copies the parsed runs, places them into lines (runs
// are broken between lines at spaces and soft hyphens, list items are indented, the last visible run
// is shortened with the ellipsis) and printing draws every run in its font and colour with an
// optional underline, in all four rotations.
//
// Mark-up, with the default tag names: <b>, <i>, <u>, <colorAARRGGBB> (any tag containing "color";
// its closing tag repeats the whole opening text), <nobr>, <br>, <ul>, <ol> and <li>. A closing tag
// holds "/" anywhere and removes the first equal open tag.
#ifndef GUIRICHTEXT_H
#define GUIRICHTEXT_H

#include "controls/text/GUIText.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

#include <vector>

class CGUIRichText : public CGUIText
{
public:
    enum ListType_t
    {
        LT_ORDERED = 0,
        LT_UNORDERED = 1,
        LT_NONE = 2
    };

    // One run of text with uniform attributes.
    class CRichTextFragment
    {
    public:
        CRichTextFragment();

        FontResource_t m_eFontID;
        Qe_String m_kText;
        Qe_UInt m_uiColorStandard;
        Qe_UInt m_uiColorHighlighted;
        Qe_UInt m_uiColorGrayedOut;
        Qe_UInt m_uiColorPressed;
        Qe_Value m_vWidth;
        Qe_Value m_vHeight;
        Qe_UInt m_uiLine;
        Qe_UInt m_eFontStyle; // CFntWrap::GUIFont_t bits
        Qe_Bool m_bLineBreakAllowed;
        Qe_UInt m_uiForcedLineBreaks;
        Qe_UInt m_uiPartOfListItem;
        ListType_t m_eListType;
        // Position of the run's first character in the mark-up-free text, where its soft hyphens
        // were counted.
        Qe_UInt m_uiTextOffset;
    };

    typedef std::vector<CRichTextFragment> FragmentList_t;

    CGUIRichText(const CGUIObject* pkParentObject, const Qe_String& kText, const Qe_Value& vXPos,
                 const Qe_Value& vYPos, const Qe_Bool& bSingleLine);
    CGUIRichText(const CGUIObject* pkParentObject, const Qe_String* pkText, const Qe_Value& vXPos,
                 const Qe_Value& vYPos, const Qe_Bool& bSingleLine);
    CGUIRichText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const Qe_Value& vXPos,
                 const Qe_Value& vYPos, const Qe_Bool& bSingleLine);
    CGUIRichText(const CGUIRichText& kOther);
    CGUIRichText& operator=(const CGUIRichText& kOther);
    ~CGUIRichText() override;

    using CGUIText::OnNotification;
    void OnNotification() override;
    // A copy of the string without its soft-hyphen marks (mark-up included), measured on one line in
    // the font the graphics wrapper has set; no layout.
    void GetRequiredOrgTextSpace(Qe_Value& rvWidth, Qe_Value& rvHeight) override;
    void PrintText() override;
    // SetRichFonts with the font for every style.
    void SetFont(const FontResource_t& eFont) override;
    void SetTextColor(const Qe_UInt& uiStandard, const Qe_UInt& uiHighlighted, const Qe_UInt& uiGrayedOut,
                      const Qe_UInt& uiPressed) override;
    using CGUIText::SetTextColor;
    void SetTextID(const TextResource_t& eTextID) override;
    void SetTextString(const Qe_String& kText) override;
    using CGUIText::SetTextString;
    CGUIText* Clone() const override;
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    void AdaptText() override;
    // The normal font and the three style fonts (0: the normal font); re-parses.
    virtual void SetRichFonts(const FontResource_t& eNormal, const FontResource_t& eBold,
                              const FontResource_t& eItalic, const FontResource_t& eBoldItalic);

    void EnablePreformatting(Qe_Bool bPreformat) { m_bPreformatText = bPreformat; }
    Qe_Bool IsTextPreformatted() const { return m_bPreformatText; }

    void SetFormatTagBold(const Qe_String& kTag) { m_kTagBold = kTag; }
    void SetFormatTagItalic(const Qe_String& kTag) { m_kTagItalic = kTag; }
    void SetFormatTagUnderlined(const Qe_String& kTag) { m_kTagUnderlined = kTag; }
    void SetFormatTagColor(const Qe_String& kTag) { m_kTagColor = kTag; }
    void SetFormatTagNoBreak(const Qe_String& kTag) { m_kTagNoBreak = kTag; }
    void SetFormatTagLineBreak(const Qe_String& kTag) { m_kTagLineBreak = kTag; }
    void SetFormatTagUnorderedList(const Qe_String& kTag) { m_kTagUnorderedList = kTag; }
    void SetFormatTagOrderedList(const Qe_String& kTag) { m_kTagOrderedList = kTag; }
    void SetFormatTagListItem(const Qe_String& kTag) { m_kTagListItem = kTag; }
    void SetFormatTagOpening(const Qe_String& kTag) { m_kTagOpening = kTag; }
    void SetFormatTagClosing(const Qe_String& kTag) { m_kTagClosing = kTag; }
    void SetFormatTagFinished(const Qe_String& kTag) { m_kTagFinished = kTag; }
    const Qe_String& GetFormatTagBold() const { return m_kTagBold; }
    const Qe_String& GetFormatTagItalic() const { return m_kTagItalic; }
    const Qe_String& GetFormatTagUnderlined() const { return m_kTagUnderlined; }
    const Qe_String& GetFormatTagColor() const { return m_kTagColor; }
    const Qe_String& GetFormatTagNoBreak() const { return m_kTagNoBreak; }
    const Qe_String& GetFormatTagLineBreak() const { return m_kTagLineBreak; }
    const Qe_String& GetFormatTagUnorderedList() const { return m_kTagUnorderedList; }
    const Qe_String& GetFormatTagOrderedList() const { return m_kTagOrderedList; }
    const Qe_String& GetFormatTagListItem() const { return m_kTagListItem; }
    const Qe_String& GetFormatTagOpening() const { return m_kTagOpening; }
    const Qe_String& GetFormatTagClosing() const { return m_kTagClosing; }
    const Qe_String& GetFormatTagFinished() const { return m_kTagFinished; }

    FontResource_t GetFontBold() const { return m_eFontBold; }
    FontResource_t GetFontItalic() const { return m_eFontItalic; }
    FontResource_t GetFontBoldItalic() const { return m_eFontBoldItalic; }

    // The runs as parsed, and as placed by the last layout.
    const FragmentList_t& GetParsedFragments() const { return m_kOriginalRichTextFragments; }
    const FragmentList_t& GetLaidOutFragments() const { return m_kRichTextFragments; }
    // Width used on each laid-out line, indentation included.
    const Qe_TArray<Qe_Float>& GetLineWidths() const { return m_kLineWidths; }

    // Keeps in the first run what fits into vMaxWidth and puts the rest into the second.
    void SplitFragment(CRichTextFragment& FirstTextFragment, CRichTextFragment& SecondTextFragment, Qe_Value vMaxWidth,
                       Qe_UInt uiCharOffsetFromStart);
    void FitFragmentWithEllipsis(CRichTextFragment& rkFragment, Qe_Value vMaxWidth);
    Qe_Bool RemoveLeadingSpace(CRichTextFragment& rkFragment);
    Qe_Value GetListSignSpace(ListType_t eListType, Qe_UInt uiItem);

protected:
    void ParseTextToRich();
    void PreformatText();
    void AddTextFragment(CRichTextFragment& rkFragment);
    void PreparePrintForFragment(const CRichTextFragment& rkFragment);
    void AddEmptyLine(Qe_Value& rvRemainingHeight, Qe_Bool& rbUsedUp, Qe_UInt& ruiLine, Qe_Value& rvRemainingSpace);

private:
    void InitRich();
    void RequestStyleFonts() const;
    void FreeStyleFonts() const;
    // The rest up to and including the first opening character is dropped; the tag runs to the first
    // closing character, which is dropped with it.
    void ExtractTag(Qe_String& rkRest, Qe_String& rkTag) const;
    void ReadFontsAndTags();
    Qe_Value LineLength() const;

    FragmentList_t m_kRichTextFragments;
    FragmentList_t m_kOriginalRichTextFragments;
    Qe_TArray<Qe_Float> m_kLineWidths;
    FontResource_t m_eFontBold;
    FontResource_t m_eFontItalic;
    FontResource_t m_eFontBoldItalic;
    Qe_String m_kTagBold;
    Qe_String m_kTagItalic;
    Qe_String m_kTagUnderlined;
    Qe_String m_kTagColor;
    Qe_String m_kTagNoBreak;
    Qe_String m_kTagLineBreak;
    Qe_String m_kTagUnorderedList;
    Qe_String m_kTagOrderedList;
    Qe_String m_kTagListItem;
    Qe_String m_kTagOpening;
    Qe_String m_kTagClosing;
    Qe_String m_kTagFinished;
    Qe_Bool m_bPreformatText;
    Qe_Value m_vSpaceWidth;
    Qe_Value m_vUnorderedListSignWidth;
    Qe_Value m_vListIndentation;
    Qe_String m_kUnorderedListSign;
    // The three style fonts are requested.
    mutable Qe_Bool m_bStyleFontsRequested;
};

#endif // GUIRICHTEXT_H
