// The text element that every text-bearing control owns.
//
// A text is not an object of the tree: its control (the containing object) creates and owns it,
// tells it where its box lies inside the control and asks it to lay itself out and draw. It holds
// either a literal string or a localised text ID, and keeps the font, the four state colours, the
// alignment, the box, the line spacing, the rotation and whether an ellipsis may shorten it.
//
// Layout is lazy: a change that affects it marks the text stale, and the next size query or drawing
// lays the text out again (line feeds, breaks at spaces and soft hyphens, words cut when longer than a
// line, the ellipsis for text that does not fit). Every measurement and drawing first sets the text's
// font, font spacing and rotation on the shared graphics and font wrappers, so texts are laid out and
// drawn on the main thread only.
//
// A soft hyphen is written "\-" in a string: a possible break that shows the hyphen string only when
// the line breaks there. A mark directly preceded by a backslash is no mark.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUITEXT_H
#define GUITEXT_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUICommonEnums.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"
#include "core/GUIStreamableObject.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_TList_Iterators.h"
#include "base/Qe_Types.h"

#include <cmath>

class CGUIObject;

class CGUIText : public CGUIColorPropertyObserver, public CGUIStreamableObject
{
public:
    // Bits of the version-4 stream field "ColorPropertyFlags": the colour is stored as a property ID.
    enum TextColorTypeFlags_t
    {
        TEXT_COLOR_STANDARD_IS_PROPERTY = 1,
        TEXT_COLOR_HIGHLIGHTED_IS_PROPERTY = 2,
        TEXT_COLOR_GRAYED_OUT_IS_PROPERTY = 4,
        TEXT_COLOR_PRESSED_IS_PROPERTY = 8
    };

    enum VerAligned_t : Qe_UInt
    {
        V_TOP = 0,
        V_CENTERED = 1,
        V_BOTTOM = 2
    };

    // H_PROPERTY: the alignment is read from a global integer property.
    enum HorAligned_t : Qe_UInt
    {
        H_LEFT = 0,
        H_CENTERED = 1,
        H_RIGHT = 2,
        H_PROPERTY = 3
    };

    // One laid-out line with its measured size.
    class ExtendedString_t
    {
    public:
        ExtendedString_t() : m_vWidth(0.0f), m_vHeight(0.0f) {}
        ExtendedString_t(const Qe_String& kText, const Qe_Value& vWidth, const Qe_Value& vHeight)
            : m_kStrText(kText), m_vWidth(vWidth), m_vHeight(vHeight)
        {
        }

        const Qe_String& GetText() const { return m_kStrText; }
        Qe_Value GetWidth() const { return m_vWidth; }
        Qe_Value GetHeight() const { return m_vHeight; }
        void SetText(const Qe_String& kText) { m_kStrText = kText; }
        void SetWidth(const Qe_Value& vWidth) { m_vWidth = vWidth; }
        void SetHeight(const Qe_Value& vHeight) { m_vHeight = vHeight; }

        bool operator==(const ExtendedString_t& kOther) const
        {
            return m_kStrText == kOther.m_kStrText && m_vWidth == kOther.m_vWidth && m_vHeight == kOther.m_vHeight;
        }
        bool operator>(const ExtendedString_t& kOther) const { return m_kStrText > kOther.m_kStrText; }

        Qe_String m_kStrText;
        Qe_Value m_vWidth;
        Qe_Value m_vHeight;
    };

    typedef Qe_TListDoubleLinked<ExtendedString_t> ExtendedStringList_t;

    static constexpr Qe_UInt INDEX_COLOR_STANDARD = 0;
    static constexpr Qe_UInt INDEX_COLOR_HIGHLIGHTED = 1;
    static constexpr Qe_UInt INDEX_COLOR_GRAYEDOUT = 2;
    static constexpr Qe_UInt INDEX_COLOR_PRESSED = 3;

    static const Qe_Char* const XMLTAG_TEXTTYPEID;
    static const Qe_Char* const XMLTAG_TEXTID;
    static const Qe_Char* const XMLTAG_TEXT_COLOR_PROPERTY_FLAGS;
    static const Qe_Char* const XMLTAG_TEXT_COLOR_STANDARD;
    static const Qe_Char* const XMLTAG_TEXT_COLOR_HIGHLIGHTED;
    static const Qe_Char* const XMLTAG_TEXT_COLOR_GRAYEDOUT;
    static const Qe_Char* const XMLTAG_TEXT_COLOR_PRESSED;

    // "\-": marks a soft-hyphen position.
    static const Qe_String ms_ckHyphenationMark;
    static constexpr Qe_UInt ms_cuiHyphMarkLength = 2;
    // Drawn at a soft-hyphen break and at the end of a shortened line; empty until the root object's
    // initialisation sets them to "-" and "...".
    static Qe_String ms_kHyphen;
    static Qe_String ms_kEllipsis;
    // The break character, also measured for the line height.
    static const Qe_String ms_ckSingleSpace;
    static const Qe_String ms_ckEmptyString;
    static const ExtendedString_t ms_ckEmptyExtendedString;

    static void SetHyphenString(const Qe_String& kHyphen) { ms_kHyphen = kHyphen; }
    static const Qe_String& GetHyphenString() { return ms_kHyphen; }
    static void SetEllipsisString(const Qe_String& kEllipsis) { ms_kEllipsis = kEllipsis; }
    static const Qe_String& GetEllipsisString() { return ms_kEllipsis; }

    // A literal text holding a copy of kText.
    CGUIText(const CGUIObject* pkParentObject, const Qe_String& kText, const Qe_Value& vXPos,
             const Qe_Value& vYPos, const Qe_Bool& bSingleLine);
    // The same with the string given by pointer (not null).
    CGUIText(const CGUIObject* pkParentObject, const Qe_String* pkText, const Qe_Value& vXPos,
             const Qe_Value& vYPos, const Qe_Bool& bSingleLine);
    // A localised text; an ID the localisation handler refuses is logged and replaced by DUMMY_TEXT.
    CGUIText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const Qe_Value& vXPos,
             const Qe_Value& vYPos, const Qe_Bool& bSingleLine);
    // A copy belongs to nobody until SetContainingObject.
    CGUIText(const CGUIText& kOther);
    CGUIText& operator=(const CGUIText& kOther);
    ~CGUIText() override;

    // ---- notifications ----
    // A language change or a followed property: colours refresh, a localised text re-reads its
    // string, the containing object is invalidated.
    using CGUIColorPropertyObserver::OnNotification;
    void OnNotification() override;

    // ---- sizes and layout ----
    virtual Qe_Value GetTextHeight() const { return m_vTextHeight; }
    virtual Qe_Value GetTextWidth() const { return m_vTextWidth; }
    // Lays out, then the size of all lines.
    virtual void GetRequiredTextSpace(Qe_Value& rvWidth, Qe_Value& rvHeight);
    // The whole string on one line, soft-hyphen marks removed.
    virtual void GetRequiredOrgTextSpace(Qe_Value& rvWidth, Qe_Value& rvHeight);
    // The laid-out height for a box of that width (0: the current width); box and layout stay.
    virtual Qe_Value GetRequiredTextHeightForWidth(Qe_Value vAvailableWidth);
    virtual void PrintText();

    // ---- content and appearance ----
    virtual void SetFont(const FontResource_t& eFont);
    virtual void SetTextColor(const Qe_UInt& uiStandard, const Qe_UInt& uiHighlighted, const Qe_UInt& uiGrayedOut,
                              const Qe_UInt& uiPressed);
    virtual void SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                              const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed);
    virtual void SetTextID(const TextResource_t& eTextID);
    virtual void SetTextString(const Qe_String& kText);
    virtual void SetTextWidth(const Qe_Value& vWidth);
    virtual void SetTextHeight(const Qe_Value& vHeight);
    virtual void SetTextSingleLine(const Qe_Bool& bSingleLine);
    virtual void SetRelXPos(const Qe_Value& vXPos)
    {
        if (!std::isfinite(vXPos))
        {
            return;
        }
        m_vRelXPos = vXPos;
    }
    virtual Qe_Value GetRelXPos() const { return m_vRelXPos; }
    virtual void SetRelYPos(const Qe_Value& vYPos)
    {
        if (!std::isfinite(vYPos))
        {
            return;
        }
        m_vRelYPos = vYPos;
    }
    virtual Qe_Value GetRelYPos() const { return m_vRelYPos; }
    // A new CGUIText made by the copy constructor; the caller owns it.
    virtual CGUIText* Clone() const;
    virtual void SetLineSpacing(Qe_Value vLineSpacing);
    virtual Qe_Value GetLineSpacing() const { return m_vLineSpacing; }

    // ---- streaming ----
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // ---- layout steps ----
    // Recomputes the layout when it is stale; otherwise does nothing.
    virtual void AdaptText();
    // Start of the whole text and of a line of the given size, as absolute coordinates.
    virtual Qe_Value GetHorStartAbsXPos();
    virtual Qe_Value GetVerStartAbsYPos();
    virtual Qe_Value GetPrintLineAbsXPos(const Qe_Value& vLineWidth, const Qe_Value& vLineHeight);
    virtual Qe_Value GetPrintLineAbsYPos(const Qe_Value& vLineWidth, const Qe_Value& vLineHeight);
    // The same for a line by index (the whole text when the index is not below the number of lines).
    virtual Qe_Value GetPrintLineAbsXPos(const Qe_UInt& uiLine);
    virtual Qe_Value GetPrintLineAbsYPos(const Qe_UInt& uiLine);
    // The same for the whole laid-out text.
    virtual Qe_Value GetPrintLineAbsXPos();
    virtual Qe_Value GetPrintLineAbsYPos();
    // Takes one line off the front of rkStrToAnalyse (off its end for right-to-left text): the line
    // with its size, the rest, and the hyphen offset advanced by the characters consumed.
    virtual void FitString(ExtendedString_t& rkResultStrData, const Qe_String& rkStrToAnalyse, Qe_String& rkRestStr,
                           Qe_UInt& ruiOffset);
    // Sets font, spacing and rotation and, with a containing object, the colour of its state.
    virtual void PreparePrint();
    // Removes the soft-hyphen marks of rkStr, recording their positions (plus uiOffset).
    virtual void CollectHyphenationMarks(Qe_String& rkStr, Qe_UInt uiOffset);
    // Breaks the paragraph entries of the line list into lines.
    virtual void CreateStringList();
    // The string as one line, shortened with the ellipsis when it does not fit or bForceEllipsis.
    virtual ExtendedString_t FitStringWithEllipsis(const Qe_String& kOrgStr, Qe_Bool bForceEllipsis);

    // ---- further operations ----
    void SetTextString(const Qe_String* pkText);
    // In text-ID mode the localised string (or its local copy), otherwise the literal string.
    const Qe_String* GetText() const;
    Qe_Bool IsTextID() const { return m_eTextID != static_cast<TextResource_t>(-1); }
    TextResource_t GetTextID() const { return m_eTextID; }
    // In text-ID mode: makes the local copy of the localised string (once). False for a literal text.
    Qe_Bool CreateLocalTextCopy();
    Qe_Bool IsBidi() const { return m_bTextIsBiDi; }

    void SetTextColorStandard(const Qe_UInt& uiColor);
    void SetTextColorStandard(const GlobalProperty_t& eProperty);
    void SetTextColorHighlighted(const Qe_UInt& uiColor);
    void SetTextColorHighlighted(const GlobalProperty_t& eProperty);
    void SetTextColorGrayedOut(const Qe_UInt& uiColor);
    void SetTextColorGrayedOut(const GlobalProperty_t& eProperty);
    void SetTextColorPressed(const Qe_UInt& uiColor);
    void SetTextColorPressed(const GlobalProperty_t& eProperty);
    Qe_UInt GetTextColorStandard() const { return GetColorValue(INDEX_COLOR_STANDARD); }
    Qe_UInt GetTextColorHighlighted() const { return GetColorValue(INDEX_COLOR_HIGHLIGHTED); }
    Qe_UInt GetTextColorGrayedOut() const { return GetColorValue(INDEX_COLOR_GRAYEDOUT); }
    Qe_UInt GetTextColorPressed() const { return GetColorValue(INDEX_COLOR_PRESSED); }
    void GetTextColor(Qe_UInt& ruiStandard, Qe_UInt& ruiHighlighted, Qe_UInt& ruiGrayedOut, Qe_UInt& ruiPressed) const;
    // Per slot the value part of its streamed colour: the property ID of a bound slot.
    void GetTextColor(GlobalProperty_t& reStandard, GlobalProperty_t& reHighlighted, GlobalProperty_t& reGrayedOut,
                      GlobalProperty_t& rePressed) const;

    FontResource_t GetFont() const { return m_eFont; }
    // The resource manager's registered size of the font.
    Qe_UInt GetFontSize() const;
    void SetFontSpacing(const Qe_Float& fSpacing);
    Qe_Float GetFontSpacing() const { return m_fFontSpacing; }

    void SetAlignedHorizontal(const HorAligned_t& eAlignment);
    void SetAlignedVertical(const VerAligned_t& eAlignment) { m_eVerAligned = eAlignment; }
    void SetAligned(const VerAligned_t& eVertical, const HorAligned_t& eHorizontal);
    void SetTextAlignmentProperty(const GlobalProperty_t& eProperty);
    GlobalProperty_t GetTextAlignmentProperty() const { return m_eTextAlignmentProperty; }
    HorAligned_t GetHorAlign() const { return m_eHorAligned; }
    VerAligned_t GetVerAlign() const { return m_eVerAligned; }
    void SetAdjustment(const Qe_Value& vX, const Qe_Value& vY)
    {
        m_vXAdjustment = vX;
        m_vYAdjustment = vY;
    }
    void GetAdjustment(Qe_Value& rvX, Qe_Value& rvY) const
    {
        rvX = m_vXAdjustment;
        rvY = m_vYAdjustment;
    }

    void SetRelRect(const CGUIRect& kRect);
    Qe_Bool IsTextSingleLine() const { return m_bSingleLine; }
    void SetAutoSize(const Qe_Bool& bAutoSize);
    Qe_Bool GetAutoSize() const { return m_bAutoSize; }
    void SetRotation(CGUICommonEnums::Rotation_t eRotation);
    CGUICommonEnums::Rotation_t GetRotation() const { return m_eRotation; }
    void SetContainingObject(const CGUIObject* pkParentObject) { m_pkParentObject = pkParentObject; }
    const CGUIObject* GetContainingObject() const { return m_pkParentObject; }
    void SetUseEllipsis(const Qe_Bool& bUseEllipsis) { m_bUseEllipsis = bUseEllipsis; }
    Qe_Bool GetUseEllipsis() const { return m_bUseEllipsis; }
    void SetSpecificClipRect(const CGUIRect& kRect) { m_kSpecificClipRect = kRect; }
    const CGUIRect& GetSpecificClipRect() const { return m_kSpecificClipRect; }
    Qe_Bool IsTextCut() const { return m_bTextCut; }
    // The layout will be recomputed by the next query or drawing.
    Qe_Bool IsLayoutStale() const { return m_bAdaptText; }

    Qe_Bool ContainsHyphenationMarks(const Qe_String& kStr) const;
    // The string with "\-" put back at each recorded soft-hyphen position.
    void RestoreHyphenationMarks(Qe_String& kResult) const;
    // Tries to break the word kSecondPart at a soft hyphen behind kFirstPart; returns the number of
    // characters placed on the line and the line part with the hyphen in kHyphenated.
    Qe_UInt FitStringWithHyphen(const Qe_String& kFirstPart, Qe_String& kSecondPart, Qe_UInt uiOffset,
                                Qe_String& kHyphenated);

    // Sets the height to the laid-out height of all lines (multi-line).
    void FitHeightToContainedText();
    Qe_UInt GetNumberOfLines();
    const ExtendedStringList_t& GetLines() const { return m_kListStringsExtended; }
    const Qe_TListDoubleLinked<Qe_UInt>& GetHyphens() const { return m_kHyphens; }
    Qe_Value GetLineHeight() const { return m_vLineHeight; }

    // Limits drawing to the text's clip area inside the current clip; false when nothing is left.
    Qe_Bool PrepareClipRect();
    // Marks the area of the laid-out text for redrawing.
    void InvalidateArea();

protected:
    // ReadFromStream in two steps: the header and every attribute but the text, then the text (a
    // string or a text ID), which a derived text may measure and lay out as it is set.
    void ReadAttributesFromStream();
    void ReadTextFromStream();
    void SetTextCut(const Qe_Bool& bCut) { m_bTextCut = bCut; }
    Qe_Value GetRequiredTextWidth() const { return m_vRequiredTextWidth; }
    Qe_Value GetRequiredTextHeight() const { return m_vRequiredTextHeight; }
    void SetRequiredTextWidth(const Qe_Value& vWidth) { m_vRequiredTextWidth = vWidth; }
    void SetRequiredTextHeight(const Qe_Value& vHeight) { m_vRequiredTextHeight = vHeight; }

    // Draws one laid-out line with its start at (vX, vY) (PrintText places every line).
    virtual void PrintLine(const Qe_Value& vX, const Qe_Value& vY, const ExtendedString_t& rkLine);
    // Font, spacing and rotation on the wrappers.
    void SetFontState() const;
    // The box extent along a line and across lines (swapped for RO_90 and RO_270).
    Qe_Value GetAvailableLineLength() const;
    Qe_Value GetAvailableHeight() const;
    // X0 and Y0: the containing object's absolute position plus the relative position.
    Qe_Value GetBoxAbsXPos() const;
    Qe_Value GetBoxAbsYPos() const;
    // The horizontal alignment in force (the property's, right for right-to-left text).
    HorAligned_t GetEffectiveHorAlignment() const;
    // The stored string that the layout works on (the literal string or the local copy); null in
    // text-ID mode without a local copy.
    Qe_String* GetStoredText() { return m_pkText; }

    Qe_Value m_vLineHeight;
    ExtendedStringList_t m_kListStringsExtended;
    Qe_Value m_vTextHeight;
    Qe_Value m_vTextWidth;
    Qe_Bool m_bSingleLine;
    Qe_Bool m_bAdaptText;
    Qe_String* m_pkText;
    Qe_Value m_vLineSpacing;
    Qe_Bool m_bTextIDLocalCopy;
    Qe_TListDoubleLinked<Qe_UInt> m_kHyphens;
    Qe_Value m_vRequiredOrgTextWidth;
    Qe_Value m_vRequiredOrgTextHeight;
    Qe_Bool m_bTextIsBiDi;
    const CGUIObject* m_pkParentObject;
    Qe_Value m_vRelXPos;
    Qe_Value m_vRelYPos;
    GlobalProperty_t m_eTextAlignmentProperty;
    HorAligned_t m_eHorAligned;
    VerAligned_t m_eVerAligned;
    Qe_Value m_vXAdjustment;
    Qe_Value m_vYAdjustment;
    Qe_Bool m_bUseEllipsis;
    FontResource_t m_eFont;
    Qe_Float m_fFontSpacing;
    Qe_Bool m_bTextCut;
    TextResource_t m_eTextID;
    CGUICommonEnums::Rotation_t m_eRotation;
    Qe_Value m_vRequiredTextWidth;
    Qe_Value m_vRequiredTextHeight;
    CGUIRect m_kSpecificClipRect;
    Qe_Bool m_bAutoSize;

private:
    void Init(const CGUIObject* pkParentObject, const Qe_Value& vXPos, const Qe_Value& vYPos,
              const Qe_Bool& bSingleLine);
    // One line of a right-to-left (visual-order) string, taken from its end.
    void FitStringRightToLeft(ExtendedString_t& rkResultStrData, const Qe_String& rkStrToAnalyse,
                              Qe_String& rkRestStr, Qe_UInt& ruiOffset);
    // Reads one colour of a stream of the given version.
    void ReadColor(Qe_UInt uiVersion, Qe_Int iFlags, Qe_Int iFlag, const Qe_Char* pcTag, Qe_UInt uiSlot);
    void RequestFont() const;
    void FreeFont() const;
    void SubscribeToLocalisation();
    void UnsubscribeFromLocalisation();

    // The text holds a request on m_eFont (made with a containing object, by streaming, SetFont or
    // assignment); only such a request is given back.
    mutable Qe_Bool m_bFontRequested;
};

#endif // GUITEXT_H
