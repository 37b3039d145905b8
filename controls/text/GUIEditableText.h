// The text of an edit: a CGUIText with a cursor, a selection, a password mode and the width list,
// the accumulated pixel widths through which every cursor position, selection bound, hit test and
// drawn rectangle is computed.
//
// Width list: single-line, a text of n characters has n + 1 entries, entry k the width of the first k
// characters. Multi-line (word wrap), every line contributes one leading 0 followed by one entry per
// character (the width from the line start through that character), so the list holds characters +
// lines entries; line L owns entries S(L) .. S(L) + len(L), S(L) = lengths of the lines before L + L.
// Characters are measured once, when they are entered, with the kerning of the pair they form with
// the character before them; a re-wrap moves entries between lines without measuring again.
//
// Line feeds (multi-line): a line feed ends its line and stays in the text as that line's last
// character, so the lines joined are still the text; a text ending with one ends with an empty line. A
// line feed adds no width and is not drawn, and the character behind it is measured alone. No position
// lies behind it on its line: the end of that line is before the line feed, and a cursor or selection
// bound put behind it goes to the start of the next line. (A single line shows a line feed as the font
// draws it.)
//
// Word wrap: an edit re-flows the lines from the line before the edited one on (an inserted space or
// a removal can let a word move up there), joining and cutting lines until a line ends where a line
// behind the edit began; the lines are then those that wrapping the whole text by this rule would give
// (as switching word wrap on does), and the lines further on are not touched. The line behind a line
// feed is never joined to the line the line feed ends. A new text (every constructor), a text ID and a
// font change break the lines as the text element's own layout does (every line feed ends a paragraph;
// a word that overflows only by its space keeps it); the edits' rule cuts such a line before the space
// once an edit re-flows it.
//
// Bidirectional text (the text element converted it for right-to-left display) in single-line mode is
// edited in its internal form, the logical order of its characters: a position's x is measured from the
// right edge of the text box, entry k is the width of the first k characters, and every run of
// left-to-right characters [s, e) is recorded as a left-to-right field whose entries run backwards
// (entry s + m holds the width of the first e - m + 1 characters). Such a line holds at most 1024
// characters, the reach of the bidirectional resolver; an edit that would make it longer is refused.
// In multi-line mode bidirectional text is edited and wrapped in its internal form from the left.
//
// The text of the edit keeps its own lines: the layout of the text element does not break them again
// at print time, so lines and width list always match. A text bound to a text ID is measured when the
// ID is set and again after every language switch.
#ifndef GUIEDITABLETEXT_H
#define GUIEDITABLETEXT_H

#include "controls/text/GUIText.h"

#include <vector>

// A left-to-right run inside right-to-left text: its first character and the index behind its last.
struct LeftEmbedding
{
    Qe_UInt m_uiStartLtR;
    Qe_UInt m_uiEndLtR;
    bool operator==(const LeftEmbedding& kOther) const
    {
        return m_uiStartLtR == kOther.m_uiStartLtR && m_uiEndLtR == kOther.m_uiEndLtR;
    }
};

struct RightEmbedding
{
    Qe_UInt m_uiStartRtL;
    Qe_UInt m_uiEndRtL;
    bool operator==(const RightEmbedding& kOther) const
    {
        return m_uiStartRtL == kOther.m_uiStartRtL && m_uiEndRtL == kOther.m_uiEndRtL;
    }
};

class CGUIEditableText : public CGUIText
{
public:
    struct CursorPos_t
    {
        CursorPos_t(Qe_UInt uiCharIndex = 0, Qe_UInt uiLineIndex = 0)
            : m_uiCharIndex(uiCharIndex), m_uiLineIndex(uiLineIndex)
        {
        }
        bool operator==(const CursorPos_t& kOther) const
        {
            return m_uiCharIndex == kOther.m_uiCharIndex && m_uiLineIndex == kOther.m_uiLineIndex;
        }
        Qe_UInt m_uiCharIndex;
        Qe_UInt m_uiLineIndex;
    };

    // The width list. A vector stands behind it: a cursor position is an index into it, and the
    // iterator of a position is derived from that index whenever it is asked for, so a position never
    // dangles when the list grows or shrinks.
    typedef std::vector<Qe_Value> WidthList;
    typedef WidthList::iterator WidthListIterator;
    // A position in the line list (multi-line mode).
    typedef ExtendedStringList_t::Iterator Iterator;

    // A position inside a width list: an entry index and the list it walks. A default one has index
    // 0, no entry and no list.
    class CursorIndex_t
    {
    public:
        CursorIndex_t() : m_uiCursorIndex(0), m_pList(nullptr) {}

        // To the next entry, only while index + 1 is below the list's quantity.
        CursorIndex_t& operator++();
        CursorIndex_t operator++(int);
        // To the previous entry, only while the index is above 0.
        CursorIndex_t& operator--();
        CursorIndex_t operator--(int);
        // The width stored at the entry; throws the int 0 when there is no such entry, as the base
        // library's list iterators do.
        Qe_Value operator*() const;
        // Equal when index and entry are both equal (an entry of another list is another entry).
        bool operator==(const CursorIndex_t& kOther) const;
        bool operator!=(const CursorIndex_t& kOther) const { return !(*this == kOther); }
        bool operator==(Qe_UInt uiIndex) const { return m_uiCursorIndex == uiIndex; }
        bool operator!=(Qe_UInt uiIndex) const { return m_uiCursorIndex != uiIndex; }
        bool operator<(Qe_UInt uiIndex) const { return m_uiCursorIndex < uiIndex; }
        bool operator>(Qe_UInt uiIndex) const { return m_uiCursorIndex > uiIndex; }

        // kIter stands on the entry uiIndex of pList; the entry is taken from the index.
        void SetCursorIndex(Qe_UInt uiIndex, WidthListIterator kIter, WidthList* pList);
        Qe_UInt GetCursorIndex() const { return m_uiCursorIndex; }
        // On the entry of the index (the list's end when the index lies behind it); a singular
        // iterator without a list.
        WidthListIterator GetCursorIter() const;

    private:
        const Qe_Value* Entry() const;

        Qe_UInt m_uiCursorIndex;
        WidthList* m_pList;
    };

    // Turning points between right-to-left and left-to-right runs. Each list holds a value once; a
    // new value goes to the front, so the lists run in reverse order of discovery.
    struct BidiTurningPoint_t
    {
        std::vector<Qe_UInt> fromRtLIndex;
        std::vector<Qe_UInt> fromLtRIndex;
        std::vector<LeftEmbedding> leftEmbeddingLevels;
        std::vector<RightEmbedding> rightEmbeddingLevels;
    };

    // The longest line of bidirectional text, in characters of its internal form.
    static constexpr Qe_UInt ms_uiMaxBidiLineLength = 1024;

    static constexpr Qe_UInt INDEX_COLOR_SELECTION = 4;
    static constexpr Qe_UInt ms_uiInvalidPivot = 0xFFFFFFFFu;

    CGUIEditableText(const CGUIObject* pkParentObject, const Qe_String& kText, const Qe_Value& vXPos,
                     const Qe_Value& vYPos, const Qe_Value& vTextWidth, Qe_Bool bWordWrap);
    CGUIEditableText(const CGUIObject* pkParentObject, const Qe_String* pkText, const Qe_Value& vXPos,
                     const Qe_Value& vYPos, const Qe_Value& vTextWidth, Qe_Bool bWordWrap);
    CGUIEditableText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const Qe_Value& vXPos,
                     const Qe_Value& vYPos, const Qe_Value& vTextWidth, Qe_Bool bWordWrap);
    CGUIEditableText(const CGUIEditableText& kOther);
    CGUIEditableText& operator=(const CGUIEditableText& kOther);
    ~CGUIEditableText() override;

    CGUIText* Clone() const override;

    // Text element operations with the width list kept in step.
    using CGUIText::SetTextString;
    void SetTextString(const Qe_String& kText) override;
    // The string behind the ID is measured at once, and again after every language switch (which
    // sets the ID anew), so the width list always describes the string that is shown.
    void SetTextID(const TextResource_t& eTextID) override;
    void SetTextSingleLine(const Qe_Bool& bSingleLine) override;
    void SetFont(const FontResource_t& eFontID) override;
    void CollectHyphenationMarks(Qe_String& rkStr, Qe_UInt uiOffset) override;
    // Multi-line: the lines are this text's own and stand as they were wrapped while editing; only a
    // text that no longer matches them (set behind this class's back) is measured and wrapped again.
    void AdaptText() override;
    void PrintText() override;
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // The real text: the typed characters in password mode, otherwise the shown text (may be null).
    virtual const Qe_String* GetPassword() const;

    // Width list.
    const WidthList& GetWidthList() const { return m_kAccumulatedWidth; }
    Qe_UInt GetWidthListQuantity() const { return static_cast<Qe_UInt>(m_kAccumulatedWidth.size()); }

    // Position arithmetic.
    CursorPos_t GetCursorPositionFromIndex(Qe_UInt uiIndexOfWidthList) const;
    Qe_UInt LinePosToIndexOfWidthList(const CursorPos_t& kPos) const;
    CursorPos_t GetCursorPosByCharIndex(Qe_UInt uiCharIndex) const;
    Qe_String GetStrOfLine(Qe_UInt uiCurrentLine) const;
    CursorPos_t GetLastCursorPos() const;

    // Cursor and selection.
    void SetIndexOfWidthList(Qe_UInt uiIndexOfWidthList);
    Qe_UInt GetIndexOfWidthList() const { return m_kIndexOfWidthList.GetCursorIndex(); }
    Qe_UInt GetSelStartIndexOfWidthList() const { return m_kSelStartIndexOfWidthList.GetCursorIndex(); }
    Qe_UInt GetSelEndIndexOfWidthList() const { return m_kSelEndIndexOfWidthList.GetCursorIndex(); }
    void SetCursorPosition(Qe_UInt uiCursorPosAtLine, Qe_UInt uiCurrentLine);
    CursorPos_t GetCursorPosition() const { return GetCursorPositionFromIndex(GetIndexOfWidthList()); }
    CursorPos_t GetSelectionStart() const { return GetCursorPositionFromIndex(GetSelStartIndexOfWidthList()); }
    CursorPos_t GetSelectionEnd() const { return GetCursorPositionFromIndex(GetSelEndIndexOfWidthList()); }
    void SetSelection(Qe_UInt uiStartIndexOfWidthList, Qe_UInt uiEndIndexOfWidthList);
    void ResetSelection() { SetSelection(GetIndexOfWidthList(), GetIndexOfWidthList()); }
    void SelectAll();
    void ExtendSelection(Qe_UInt uiCharIndex, Qe_UInt uiLineIndex);
    Qe_Bool HasSelection() const { return m_kSelStartIndexOfWidthList != m_kSelEndIndexOfWidthList; }
    Qe_String GetSelectedText() const;
    // The position nearest to a point given relative to the parent object's absolute position.
    CursorPos_t GetBestCursorPosition(const Qe_Value& vRelXPos, const Qe_Value& vRelYPos);

    // Editing.
    void Insert(const Qe_String& kInsChars);
    void Delete(Qe_UInt uiCursorPosAtStartLine, Qe_UInt uiCursorPosAtEndLine, Qe_UInt uiStartLine,
                Qe_UInt uiEndLine);
    void DeleteSelection() { RemoveString(GetSelStartIndexOfWidthList(), GetSelEndIndexOfWidthList()); }
    void RemoveString(Qe_UInt uiStartIndexOfWidthList, Qe_UInt uiEndIndexOfWidthList);
    // Measures kAdjustedStr, which has just been entered at the entry uiStartIndexOfWidthList, into
    // the width list: single-line, the text element already holds it; multi-line, the text element
    // holds it but the line at that entry does not yet, and the lines are re-flowed from the line
    // before it on. Nothing happens for an index beyond the list or without a text.
    void ComputeWidths(const Qe_String& kAdjustedStr, Qe_UInt uiStartIndexOfWidthList);
    void SetPasswordMode(Qe_Bool bPasswordMode);
    Qe_Bool IsPasswordMode() const { return m_bPasswordMode; }
    void SetPasswordCharacter(Qe_String& kPwdStr);
    const Qe_String& GetPasswordCharacter() const { return m_kPwdChar; }

    // Word wrap: multi-line with the wrap width vWidth, or single-line.
    void SetWordWrap(Qe_Bool bWordWrap, const Qe_Value& vWidth);
    // The wrap rule: cuts the line pkStrToAnalyse, whose entries (its leading 0 and one per
    // character, as in a width list) stand from StartWidthIter on, into the part that stays on the
    // line (pkResultStr) and the rest (pkRestStr), and leaves StartWidthIter on the entry of the cut. A line without spaces keeps the characters
    // that fit; otherwise the cut lies behind the last space before the first character (from the
    // second on) that does not fit, or just before that character when it belongs to the first word.
    // A line feed before such a character ends the line behind it, also in a line that fits.
    // At least one character stays, so a wrap width narrower than a character still ends a re-flow.
    // Either result may be null; a line that fits and holds no line feed before its end stays whole.
    void AdjustStr(Qe_String* pkResultStr, Qe_String* pkStrToAnalyse, Qe_String* pkRestStr,
                   WidthListIterator& StartWidthIter);
    // The re-flow from the line at StartStrIter, whose leading entry is at StartWidthIter: a line
    // wider than the wrap width is cut and its rest joined in front of the next line, a line with
    // room takes the words of the next line that fit, until a line ends where one of the following
    // lines began; the line behind a line feed is never joined to the line the line feed ends.
    // Entries are moved and rebased, not measured again. Afterwards StartWidthIter and
    // EndWidthIter stand on the line's leading and last entries.
    void AdjustWidths(Iterator& StartStrIter, WidthListIterator& StartWidthIter, WidthListIterator& EndWidthIter);
    // Moves the cursor (the entry uiCurrentWidthIndex, character uiCursorPosAtCurrentLine of the line
    // at StrIter) to an entry that a re-flow from the previous or the current line does not remove:
    // behind the last space of the previous line, or behind the last space before the cursor on the
    // first line. Returns the cursor's distance from that entry in characters.
    Qe_UInt MoveCurrentWidthIndexToSafePos(Qe_UInt uiCurrentWidthIndex, Qe_UInt uiCursorPosAtCurrentLine,
                                           Iterator& StrIter);

    // Cursor and selection drawing.
    CGUIRect GetCursorAbsRect();
    void DrawCursor();
    void DrawSelection();
    void SetCursorVisible(Qe_Bool bVisible);
    void ToggleCursor() { SetCursorVisible(!IsCursorVisible()); }
    Qe_Bool IsCursorVisible() const { return m_bCursorVisible; }

    void SetCursorWidth(Qe_Value vWidth) { m_vCursorWidth = vWidth; }
    Qe_Value GetCursorWidth() const { return m_vCursorWidth; }
    void SetSelectionColor(const Qe_UInt& uiSelectionColor);
    void SetSelectionColor(const GlobalProperty_t& eSelectionColor);
    Qe_UInt GetSelectionColor() const { return GetColorValue(INDEX_COLOR_SELECTION); }
    void SetEmbeddingDirection(Qe_Bool bRightToLeft) { m_bRtLEmbedding = bRightToLeft; }
    Qe_Bool IsLeftToRightEmbedding() const { return m_bRtLEmbedding; }
    void EnsureMinimumTextWidth();

    // Bidirectional text.
    // Measures the whole single line again and records its turning points (multi-line: re-wraps).
    void ComputeBidiWidths(const Qe_String& kAdjustedStr, Qe_UInt uiStartIndexOfWidthList);
    void ResetTurningPoints();
    const BidiTurningPoint_t& GetTurningPoints() const { return m_kBidiTurnPoints; }
    Qe_UInt GetRtlTurnPnt(Qe_UInt currentIndex) const;
    Qe_UInt GetLtrTurnPnt(Qe_UInt currentIndex) const;
    Qe_Bool IsInLtRField(Qe_UInt currentIndex) const;
    Qe_Bool GetLTRpivotField(Qe_UInt currentIndex, LeftEmbedding& ltrPivotPair) const;
    // The rectangle of the character behind the index; false when its entries do not exist.
    Qe_Bool GetRectOfIndex(Qe_UInt uiIndex, CGUIRect& Rect);

protected:
    // Multi-line: a line is drawn without the line feed that ends it.
    void PrintLine(const Qe_Value& vX, const Qe_Value& vY, const ExtendedString_t& rkLine) override;

private:
    void Init(const Qe_Value& vTextWidth);
    void CopyAttributes(const CGUIEditableText& rkSource);

    Qe_UInt Cursor() const { return m_kIndexOfWidthList.GetCursorIndex(); }
    Qe_UInt SelStart() const { return m_kSelStartIndexOfWidthList.GetCursorIndex(); }
    Qe_UInt SelEnd() const { return m_kSelEndIndexOfWidthList.GetCursorIndex(); }
    // Puts a cursor index on the entry uiIndex of this text's width list (the caller has clamped it).
    void Place(CursorIndex_t& rkIndex, Qe_UInt uiIndex);
    // Cursor and selection to the first entry.
    void ResetIndices();

    Qe_UInt TextLength() const;
    // Single-line text the text element converted for right-to-left display.
    Qe_Bool IsBidiLine() const { return m_bTextIsBiDi && m_bSingleLine; }
    // The characters that positions count: the internal form of bidirectional text (presentation
    // forms kept: what is measured and shown), otherwise the text as it stands.
    Qe_String MeasuredText() const;
    // The characters that editing splices: the internal form of bidirectional text with base
    // letters, which the text element converts again when it is set.
    Qe_String EditedText() const;
    // Entry k of the width list, 0 when there is none.
    Qe_Value Entry(Qe_UInt k) const { return k < m_kAccumulatedWidth.size() ? m_kAccumulatedWidth[k] : 0.0f; }
    // The right edge of the text box, from which right-to-left text is measured.
    Qe_Value RightEdge() const;
    Qe_UInt LineCount() const { return static_cast<Qe_UInt>(m_auiLineLengths.size()); }
    Qe_UInt LineStartIndex(Qe_UInt uiLine) const;
    // Multi-line: whether a line feed ends line uiLine, and the characters of the line shown (without
    // that line feed).
    Qe_Bool EndsWithLineFeed(Qe_UInt uiLine) const;
    Qe_UInt ShownLength(Qe_UInt uiLine) const;
    // The index behind a line feed that ends its line is the start of the next line, where a cursor
    // at that character offset stands; any other index is itself.
    Qe_UInt PastLineFeed(Qe_UInt uiIndex) const;
    Qe_UInt CharOffsetOfIndex(Qe_UInt uiIndex) const;
    Qe_UInt IndexOfCharOffset(Qe_UInt uiOffset) const;
    Qe_Value MeasureLineHeight() const;
    // Width of a string on the text's font.
    Qe_Value Width(const Qe_String& kStr) const;
    // Widths credited to the characters of kStr entered behind wcBefore (0: nothing before them).
    void MeasureCredits(Qe_UTF16 wcBefore, const Qe_String& kStr, std::vector<Qe_Value>& rkCredits) const;
    // The widths of the first k characters of the whole text (its internal form for bidirectional
    // text), k = 0 .. length.
    void MeasureText(std::vector<Qe_Value>& rkAccumulated) const;
    // The character at offset uiChar of the text has a new neighbour before it: its credit is
    // measured again with that neighbour, and it and the rest of its line move by the difference.
    void RecreditAt(Qe_UInt uiChar);
    // Whether the width list and the lines describe a text of uiLength characters.
    Qe_Bool LayoutMatches(Qe_UInt uiLength) const;
    // Before an edit: the wrap width is never below the parent's width, and lines and width list that
    // do not describe a text of uiLength characters or were wrapped at another width are made anew.
    void EnsureLayout(Qe_UInt uiLength);
    // Measures the whole text and lays it out as the text element does: a single line, or the lines of
    // the text element's layout (FitLines). Bidirectional text in multi-line mode is wrapped by the
    // edits' rule (Rebuild), in its internal form.
    void LayOut();
    // Measures the whole text and lays it out: a single line, or the whole text wrapped from the first
    // line on by the edits' rule.
    void Rebuild();
    // The re-flow from line uiFirstLine: ends at the start of a following line that lies at or behind
    // the character offset uiSettledFrom (the lines from there on are kept). pwcText: the characters
    // of the lines, joined.
    void ReflowLines(Qe_UInt uiFirstLine, Qe_UInt uiSettledFrom, const Qe_UTF16* pwcText);
    // Multi-line: the lines are broken by the text element's FitString, as its layout breaks them;
    // every line's entries are the whole text's widths from the line's start.
    void FitLines();
    // The texts of the uiNewCount lines from uiFirst on, in place of uiOldCount lines of the line list,
    // taken from the joined characters pwcText.
    void SetLineTexts(Qe_UInt uiFirst, Qe_UInt uiOldCount, Qe_UInt uiNewCount, const Qe_UTF16* pwcText);
    // Whether setting kNewText (in the form EditedText gives) would make a line of bidirectional text
    // longer than the resolver reaches.
    Qe_Bool IsTooLongForBidi(const Qe_String& kNewText) const;
    void ClampIndices();
    // Single-line bidirectional text: the width list, the turning points and the text width.
    void BuildBidiLine();
    // The hit test of a single line of bidirectional text (vStart: where the printed line begins).
    CursorPos_t BestBidiCursorPosition(const Qe_Value& vRelXPos, const Qe_Value& vStart);

    BidiTurningPoint_t m_kBidiTurnPoints;
    Qe_Bool m_bRtLEmbedding;
    WidthList m_kAccumulatedWidth;
    CursorIndex_t m_kIndexOfWidthList;
    CursorIndex_t m_kSelStartIndexOfWidthList;
    CursorIndex_t m_kSelEndIndexOfWidthList;
    Qe_Value m_vCursorWidth;
    Qe_Bool m_bCursorVisible;
    Qe_Bool m_bPasswordMode;
    Qe_String* m_pkPassword;
    Qe_String m_kPwdChar;
    // Multi-line: the number of characters on each line, in step with the line list.
    std::vector<Qe_UInt> m_auiLineLengths;
    // Multi-line: the width the lines were wrapped at.
    Qe_Value m_vWrapWidth;
    // Work space of the re-flow, kept so that typing allocates nothing for it.
    std::vector<Qe_Value> m_avReflowWidths;
    std::vector<Qe_UInt> m_auiReflowLines;
    std::vector<Qe_UInt> m_auiReflowStarts;
};

#endif // GUIEDITABLETEXT_H
