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
// Bidirectional text (the text element converted it for right-to-left display) in single-line mode is
// edited in its internal form, the logical order of its characters: a position's x is measured from the
// right edge of the text box, entry k is the width of the first k characters, and every run of
// left-to-right characters [s, e) is recorded as a left-to-right field whose entries run backwards
// (entry s + m holds the width of the first e - m + 1 characters). Such a line holds at most 1024
// characters, the reach of the bidirectional resolver; an edit that would make it longer is refused.
// In multi-line mode bidirectional text is edited and wrapped in its internal form from the left.
//
// The text of the edit keeps its own lines: the layout of the text element does not break them again
// at print time, so lines and width list always match.
#ifndef GUIEDITABLETEXT_H
#define GUIEDITABLETEXT_H

#include "GUIText.h"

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

    typedef std::vector<Qe_Value> WidthList;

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
    void SetTextSingleLine(const Qe_Bool& bSingleLine) override;
    void SetFont(const FontResource_t& eFontID) override;
    void CollectHyphenationMarks(Qe_String& rkStr, Qe_UInt uiOffset) override;
    void CreateStringList() override;
    void PrintText() override;
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // The real text: the typed characters in password mode, otherwise the shown text (may be null).
    virtual const Qe_String* GetPassword() const;

    // Width list.
    const WidthList& GetWidthList() const { return m_avWidths; }
    Qe_UInt GetWidthListQuantity() const { return static_cast<Qe_UInt>(m_avWidths.size()); }

    // Position arithmetic.
    CursorPos_t GetCursorPositionFromIndex(Qe_UInt uiIndexOfWidthList) const;
    Qe_UInt LinePosToIndexOfWidthList(const CursorPos_t& kPos) const;
    CursorPos_t GetCursorPosByCharIndex(Qe_UInt uiCharIndex) const;
    Qe_String GetStrOfLine(Qe_UInt uiCurrentLine) const;
    CursorPos_t GetLastCursorPos() const;

    // Cursor and selection.
    void SetIndexOfWidthList(Qe_UInt uiIndexOfWidthList);
    Qe_UInt GetIndexOfWidthList() const { return m_uiCursor; }
    Qe_UInt GetSelStartIndexOfWidthList() const { return m_uiSelStart; }
    Qe_UInt GetSelEndIndexOfWidthList() const { return m_uiSelEnd; }
    void SetCursorPosition(Qe_UInt uiCursorPosAtLine, Qe_UInt uiCurrentLine);
    CursorPos_t GetCursorPosition() const { return GetCursorPositionFromIndex(m_uiCursor); }
    CursorPos_t GetSelectionStart() const { return GetCursorPositionFromIndex(m_uiSelStart); }
    CursorPos_t GetSelectionEnd() const { return GetCursorPositionFromIndex(m_uiSelEnd); }
    void SetSelection(Qe_UInt uiStartIndexOfWidthList, Qe_UInt uiEndIndexOfWidthList);
    void ResetSelection() { SetSelection(m_uiCursor, m_uiCursor); }
    void SelectAll();
    void ExtendSelection(Qe_UInt uiCharIndex, Qe_UInt uiLineIndex);
    Qe_Bool HasSelection() const { return m_uiSelStart != m_uiSelEnd; }
    Qe_String GetSelectedText() const;
    // The position nearest to a point given relative to the parent object's absolute position.
    CursorPos_t GetBestCursorPosition(const Qe_Value& vRelXPos, const Qe_Value& vRelYPos);

    // Editing.
    void Insert(const Qe_String& kInsChars);
    void Delete(Qe_UInt uiCursorPosAtStartLine, Qe_UInt uiCursorPosAtEndLine, Qe_UInt uiStartLine,
                Qe_UInt uiEndLine);
    void DeleteSelection() { RemoveString(m_uiSelStart, m_uiSelEnd); }
    void RemoveString(Qe_UInt uiStartIndexOfWidthList, Qe_UInt uiEndIndexOfWidthList);
    void SetPasswordMode(Qe_Bool bPasswordMode);
    Qe_Bool IsPasswordMode() const { return m_bPasswordMode; }
    void SetPasswordCharacter(Qe_String& kPwdStr);
    const Qe_String& GetPasswordCharacter() const { return m_kPwdChar; }

    // Word wrap: multi-line with the wrap width vWidth, or single-line.
    void SetWordWrap(Qe_Bool bWordWrap, const Qe_Value& vWidth);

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

private:
    void Init(const Qe_Value& vTextWidth);
    void CopyAttributes(const CGUIEditableText& rkSource);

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
    Qe_Value Entry(Qe_UInt k) const { return k < m_avWidths.size() ? m_avWidths[k] : 0.0f; }
    // The right edge of the text box, from which right-to-left text is measured.
    Qe_Value RightEdge() const;
    Qe_UInt LineCount() const { return static_cast<Qe_UInt>(m_auiLineLengths.size()); }
    Qe_UInt LineStartIndex(Qe_UInt uiLine) const;
    Qe_UInt CharOffsetOfIndex(Qe_UInt uiIndex) const;
    Qe_UInt IndexOfCharOffset(Qe_UInt uiOffset) const;
    Qe_Value MeasureLineHeight() const;
    // Width of a string on the text's font.
    Qe_Value Width(const Qe_String& kStr) const;
    // Widths credited to the characters of kStr entered behind wcBefore (0: nothing before them).
    void MeasureCredits(Qe_UTF16 wcBefore, const Qe_String& kStr, std::vector<Qe_Value>& rkCredits) const;
    // Measures the whole text again (font change, a text set behind this class's back).
    void MeasureAll();
    void RecreditAt(Qe_UInt uiChar);
    // Breaks the text into lines at the wrap width (multi-line only) and rebuilds the width list,
    // the line list and the text's size.
    void Reflow();
    Qe_UInt WrapCut(const Qe_UTF16* pwc, Qe_UInt uiStart, Qe_UInt uiEnd, Qe_Value vWrapWidth) const;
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
    // Widths accumulated over the whole text (characters + 1 entries), the source of the width list.
    std::vector<Qe_Value> m_avTextAcc;
    // Multi-line: the number of characters on each line.
    std::vector<Qe_UInt> m_auiLineLengths;
    WidthList m_avWidths;
    Qe_UInt m_uiCursor;
    Qe_UInt m_uiSelStart;
    Qe_UInt m_uiSelEnd;
    Qe_Value m_vCursorWidth;
    Qe_Bool m_bCursorVisible;
    Qe_Bool m_bPasswordMode;
    Qe_String* m_pkPassword;
    Qe_String m_kPwdChar;
};

#endif // GUIEDITABLETEXT_H
