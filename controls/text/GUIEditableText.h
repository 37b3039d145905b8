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
// The text of the edit keeps its own lines: the layout of the text element does not break them again
// at print time, so lines and width list always match.
#ifndef GUIEDITABLETEXT_H
#define GUIEDITABLETEXT_H

#include "GUIText.h"

#include <vector>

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

private:
    void Init(const Qe_Value& vTextWidth);
    void CopyAttributes(const CGUIEditableText& rkSource);

    Qe_UInt TextLength() const;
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
    Qe_UInt WrapCut(Qe_UInt uiStart, Qe_UInt uiEnd, Qe_Value vWrapWidth) const;
    void ClampIndices();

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
