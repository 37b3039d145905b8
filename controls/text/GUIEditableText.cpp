#include "GUIEditableText.h"

#include "ArabicUTFConverter.h"
#include "GUIBiDiHelper.h"
#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"

#include <algorithm>
#include <cfloat>

namespace
{
const Qe_Int ciEditableTextTypeID = -1;
const Qe_UInt cuiEditableTextClassVersion = 5;
const Qe_UInt cuiOldestEditableTextClassVersion = 2;
const Qe_Char* const cpcXMLTag = "GUIEditableText";
const Qe_UTF16 cwcSpace = ' ';

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// uiLength characters of kStr from uiStart (the constructor reads to the terminator for a length of 0).
Qe_String Sub(const Qe_String& kStr, Qe_UInt uiStart, Qe_UInt uiLength)
{
    const Qe_UInt uiTotal = kStr.GetLength();
    if (uiStart >= uiTotal || uiLength == 0)
    {
        return Qe_String();
    }
    return Qe_String(kStr.GetInternalUTF16() + uiStart, std::min(uiLength, uiTotal - uiStart));
}

Qe_String Tail(const Qe_String& kStr, Qe_UInt uiStart)
{
    const Qe_UInt uiTotal = kStr.GetLength();
    return uiStart < uiTotal ? Sub(kStr, uiStart, uiTotal - uiStart) : Qe_String();
}

// Restores the text it was given when it goes out of scope, also when the writer throws.
class CTextSwap
{
public:
    CTextSwap(Qe_String* pkText, const Qe_String& kTemporary) : m_pkText(pkText)
    {
        if (m_pkText != nullptr)
        {
            m_kSaved = *m_pkText;
            *m_pkText = kTemporary;
        }
    }
    ~CTextSwap()
    {
        if (m_pkText != nullptr)
        {
            *m_pkText = m_kSaved;
        }
    }
    CTextSwap(const CTextSwap&) = delete;
    CTextSwap& operator=(const CTextSwap&) = delete;

private:
    Qe_String* m_pkText;
    Qe_String m_kSaved;
};
} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const Qe_String& kText, const Qe_Value& vXPos,
                                   const Qe_Value& vYPos, const Qe_Value& vTextWidth, Qe_Bool bWordWrap)
    : CGUIText(pkParentObject, kText, vXPos, vYPos, !bWordWrap), m_bRtLEmbedding(false), m_uiCursor(0),
      m_uiSelStart(0), m_uiSelEnd(0), m_vCursorWidth(1.0f), m_bCursorVisible(false), m_bPasswordMode(false),
      m_pkPassword(nullptr)
{
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const Qe_String* pkText, const Qe_Value& vXPos,
                                   const Qe_Value& vYPos, const Qe_Value& vTextWidth, Qe_Bool bWordWrap)
    : CGUIText(pkParentObject, pkText, vXPos, vYPos, !bWordWrap), m_bRtLEmbedding(false), m_uiCursor(0),
      m_uiSelStart(0), m_uiSelEnd(0), m_vCursorWidth(1.0f), m_bCursorVisible(false), m_bPasswordMode(false),
      m_pkPassword(nullptr)
{
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const TextResource_t& eTextID,
                                   const Qe_Value& vXPos, const Qe_Value& vYPos, const Qe_Value& vTextWidth,
                                   Qe_Bool bWordWrap)
    : CGUIText(pkParentObject, eTextID, vXPos, vYPos, !bWordWrap), m_bRtLEmbedding(false), m_uiCursor(0),
      m_uiSelStart(0), m_uiSelEnd(0), m_vCursorWidth(1.0f), m_bCursorVisible(false), m_bPasswordMode(false),
      m_pkPassword(nullptr)
{
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIEditableText& kOther)
    : CGUIText(kOther), m_bRtLEmbedding(false), m_uiCursor(0), m_uiSelStart(0), m_uiSelEnd(0),
      m_vCursorWidth(1.0f), m_bCursorVisible(false), m_bPasswordMode(false), m_pkPassword(new Qe_String())
{
    CopyAttributes(kOther);
}

CGUIEditableText& CGUIEditableText::operator=(const CGUIEditableText& kOther)
{
    if (this != &kOther)
    {
        CGUIText::operator=(kOther);
    }
    CopyAttributes(kOther);
    return *this;
}

CGUIEditableText::~CGUIEditableText()
{
    delete m_pkPassword;
    m_pkPassword = nullptr;
}

CGUIText* CGUIEditableText::Clone() const
{
    return new CGUIEditableText(*this);
}

void CGUIEditableText::Init(const Qe_Value& vTextWidth)
{
    SetRotation(CGUICommonEnums::RO_0);
    m_vLineHeight = MeasureLineHeight();
    if (m_bSingleLine)
    {
        SetTextWidth(FLT_MAX);
        AdaptText();
        SetTextHeight(m_vLineHeight);
    }
    else
    {
        SetTextWidth(vTextWidth);
        SetTextHeight(FLT_MAX);
    }
    const Qe_UInt uiHighlight =
        CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    AddColorProperty(INDEX_COLOR_SELECTION, false, uiHighlight, DUMMY_PROPERTY);
    m_vCursorWidth = 1.0f;
    m_bPasswordMode = false;
    SetUseEllipsis(false);
    MeasureAll();
    Reflow();
    m_uiCursor = m_uiSelStart = m_uiSelEnd = 0;
    m_bCursorVisible = false;
    m_pkPassword = new Qe_String();
    m_kPwdChar = "*";
    SetXMLTag(cpcXMLTag);
}

void CGUIEditableText::CopyAttributes(const CGUIEditableText& rkSource)
{
    if (&rkSource != this)
    {
        m_avTextAcc = rkSource.m_avTextAcc;
        m_auiLineLengths = rkSource.m_auiLineLengths;
        m_avWidths = rkSource.m_avWidths;
        m_kListStringsExtended = rkSource.m_kListStringsExtended;
    }
    const Qe_UInt uiCursor = rkSource.m_uiCursor;
    const Qe_UInt uiStart = rkSource.m_uiSelStart;
    const Qe_UInt uiEnd = rkSource.m_uiSelEnd;
    m_uiCursor = m_uiSelStart = m_uiSelEnd = 0;
    SetIndexOfWidthList(uiCursor);
    SetSelection(uiStart, uiEnd);
    m_kPwdChar = rkSource.m_kPwdChar;
    if (rkSource.m_pkPassword != nullptr && m_pkPassword != nullptr && m_pkPassword != rkSource.m_pkPassword)
    {
        *m_pkPassword = *rkSource.m_pkPassword;
    }
    m_bCursorVisible = rkSource.m_bCursorVisible;
    m_bPasswordMode = rkSource.m_bPasswordMode;
    const Qe_UInt uiSelectionColor = rkSource.GetSelectionColor();
    AddColorProperty(INDEX_COLOR_SELECTION, false, uiSelectionColor, DUMMY_PROPERTY);
    m_vCursorWidth = rkSource.m_vCursorWidth;
    m_vLineHeight = rkSource.m_vLineHeight;
    m_bAdaptText = false;
}

// ---------------------------------------------------------------------------------------------------
// Measurement and lines

Qe_UInt CGUIEditableText::TextLength() const
{
    const Qe_String* pkText = GetText();
    if (pkText == nullptr)
    {
        return 0;
    }
    if (m_bTextIsBiDi)
    {
        Qe_UInt uiLength = 0;
        ArabicUTFConverter::GetTextInUTF16(*pkText, uiLength);
        return uiLength;
    }
    return pkText->GetLength();
}

Qe_String CGUIEditableText::MeasuredText() const
{
    const Qe_String* pkText = GetText();
    if (pkText == nullptr)
    {
        return Qe_String();
    }
    return m_bTextIsBiDi ? ArabicUTFConverter::GetInternTextData(*pkText, false) : *pkText;
}

Qe_String CGUIEditableText::EditedText() const
{
    const Qe_String* pkText = GetText();
    if (pkText == nullptr)
    {
        return Qe_String();
    }
    return m_bTextIsBiDi ? ArabicUTFConverter::GetInternTextData(*pkText, true) : *pkText;
}

Qe_Value CGUIEditableText::RightEdge() const
{
    return (m_pkParentObject != nullptr ? m_pkParentObject->GetAbsXPos() : 0.0f) + GetRelXPos() + m_vTextWidth;
}

Qe_Bool CGUIEditableText::IsTooLongForBidi(const Qe_String& kNewText) const
{
    if (!m_bSingleLine || !CGUIBiDiHelper::IsActive())
    {
        return false;
    }
    Qe_UInt uiLength = 0;
    ArabicUTFConverter::GetTextInUTF16(kNewText, uiLength);
    if (uiLength <= ms_uiMaxBidiLineLength)
    {
        return false;
    }
    Qe_Bool bBidi = false;
    ArabicUTFConverter::ConvertArabic(kNewText, bBidi);
    return bBidi;
}

Qe_Value CGUIEditableText::Width(const Qe_String& kStr) const
{
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    Gfx().RequiredSpace(&kStr, vWidth, vHeight);
    return vWidth;
}

Qe_Value CGUIEditableText::MeasureLineHeight() const
{
    if (!CGUIComponentManager::GetInstance().HasFntWrap())
    {
        return 0.0f;
    }
    SetFontState();
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    Gfx().RequiredSpace(&ms_ckSingleSpace, vWidth, vHeight);
    return vHeight * m_vLineSpacing;
}

// Each character is credited with the width of the pair it forms with the character before it less
// the width of that character alone, so kerning enters the sums and a sum is the width of its prefix.
void CGUIEditableText::MeasureCredits(Qe_UTF16 wcBefore, const Qe_String& kStr, std::vector<Qe_Value>& rkCredits) const
{
    rkCredits.clear();
    const Qe_UInt uiLength = kStr.GetLength();
    if (uiLength == 0 || !CGUIComponentManager::GetInstance().HasFntWrap())
    {
        rkCredits.assign(uiLength, 0.0f);
        return;
    }
    SetFontState();
    rkCredits.reserve(uiLength);
    const Qe_UTF16* pwc = kStr.GetInternalUTF16();
    Qe_UTF16 awcPair[2] = {wcBefore, 0};
    Qe_Value vBeforeAlone = wcBefore != 0 ? Width(Qe_String(awcPair, 1)) : 0.0f;
    for (Qe_UInt k = 0; k < uiLength; ++k)
    {
        const Qe_Value vAlone = Width(Qe_String(pwc + k, 1));
        if (awcPair[0] != 0)
        {
            awcPair[1] = pwc[k];
            rkCredits.push_back(Width(Qe_String(awcPair, 2)) - vBeforeAlone);
        }
        else
        {
            rkCredits.push_back(vAlone);
        }
        awcPair[0] = pwc[k];
        vBeforeAlone = vAlone;
    }
}

// The character at uiChar has a new neighbour before it (an edit just in front of it): its credit is
// measured again with that neighbour, and it and everything behind it move by the difference.
void CGUIEditableText::RecreditAt(Qe_UInt uiChar)
{
    const Qe_String* pkText = GetText();
    if (pkText == nullptr || m_bTextIsBiDi || uiChar >= pkText->GetLength() ||
        m_avTextAcc.size() != pkText->GetLength() + 1)
    {
        return;
    }
    std::vector<Qe_Value> avCredits;
    MeasureCredits(uiChar > 0 ? pkText->GetInternalUTF16()[uiChar - 1] : 0, Sub(*pkText, uiChar, 1), avCredits);
    if (avCredits.empty())
    {
        return;
    }
    const Qe_Value vDelta = avCredits[0] - (m_avTextAcc[uiChar + 1] - m_avTextAcc[uiChar]);
    if (vDelta != 0.0f)
    {
        for (size_t i = uiChar + 1; i < m_avTextAcc.size(); ++i)
        {
            m_avTextAcc[i] += vDelta;
        }
    }
}

void CGUIEditableText::MeasureAll()
{
    m_avTextAcc.assign(1, 0.0f);
    if (GetText() == nullptr)
    {
        return;
    }
    std::vector<Qe_Value> avCredits;
    MeasureCredits(0, MeasuredText(), avCredits);
    Qe_Value vAcc = 0.0f;
    for (Qe_Value vCredit : avCredits)
    {
        vAcc += vCredit;
        m_avTextAcc.push_back(vAcc);
    }
}

// The wrap rule for the characters uiStart .. uiEnd - 1, which are wider than the wrap width: a line
// without spaces keeps the characters that fit; otherwise the line is cut behind the last space before
// the first character that does not fit (before that character when it belongs to the first word), or,
// when everything up to the last space fits, behind the last space. At least one character stays, so
// a wrap width narrower than a character still ends every re-flow.
Qe_UInt CGUIEditableText::WrapCut(const Qe_UTF16* pwc, Qe_UInt uiStart, Qe_UInt uiEnd, Qe_Value vWrapWidth) const
{
    const Qe_Value vBase = m_avTextAcc[uiStart];
    Qe_UInt uiLastSpace = Qe_String::NOT_FOUND;
    for (Qe_UInt i = uiEnd; i > uiStart; --i)
    {
        if (pwc[i - 1] == cwcSpace)
        {
            uiLastSpace = i - 1 - uiStart;
            break;
        }
    }
    const Qe_UInt uiLength = uiEnd - uiStart;
    if (uiLastSpace == Qe_String::NOT_FOUND)
    {
        Qe_UInt j = 0;
        while (j < uiLength && m_avTextAcc[uiStart + j + 1] - vBase <= vWrapWidth)
        {
            ++j;
        }
        return std::max<Qe_UInt>(j, 1);
    }
    Qe_UInt uiSpaceBefore = Qe_String::NOT_FOUND;
    for (Qe_UInt k = 1; k <= uiLastSpace; ++k)
    {
        if (pwc[uiStart + k - 1] == cwcSpace)
        {
            uiSpaceBefore = k - 1;
        }
        if (m_avTextAcc[uiStart + k + 1] - vBase > vWrapWidth)
        {
            return uiSpaceBefore != Qe_String::NOT_FOUND ? uiSpaceBefore + 1 : k;
        }
    }
    return uiLastSpace + 1;
}

void CGUIEditableText::Reflow()
{
    const Qe_UInt uiLength = TextLength();
    if (m_avTextAcc.size() != uiLength + 1)
    {
        // The text was set where this class does not see it (a text ID): measure it now.
        MeasureAll();
        if (m_avTextAcc.size() != uiLength + 1)
        {
            m_avTextAcc.assign(uiLength + 1, 0.0f);
        }
    }
    if (m_vLineHeight == 0.0f)
    {
        m_vLineHeight = MeasureLineHeight();
    }
    m_kListStringsExtended.RemoveAll();
    if (m_bSingleLine && m_bTextIsBiDi)
    {
        m_auiLineLengths.clear();
        BuildBidiLine();
        ClampIndices();
        return;
    }
    if (m_bSingleLine)
    {
        m_auiLineLengths.clear();
        m_avWidths = m_avTextAcc;
        // The box height stays as set: an edit gives its text the edit's height to centre it in.
        m_vTextWidth = m_avWidths.back() + m_vCursorWidth;
        EnsureMinimumTextWidth();
        ClampIndices();
        return;
    }

    EnsureMinimumTextWidth();
    const Qe_Value vWrapWidth = m_vTextWidth;
    const Qe_String kMeasured = MeasuredText();
    m_auiLineLengths.clear();
    Qe_UInt uiStart = 0;
    while (uiStart < uiLength)
    {
        Qe_UInt uiLineLength = uiLength - uiStart;
        if (m_avTextAcc[uiLength] - m_avTextAcc[uiStart] > vWrapWidth)
        {
            uiLineLength = WrapCut(kMeasured.GetInternalUTF16(), uiStart, uiLength, vWrapWidth);
        }
        m_auiLineLengths.push_back(uiLineLength);
        uiStart += uiLineLength;
    }
    if (m_auiLineLengths.empty())
    {
        m_auiLineLengths.push_back(0);
    }
    m_avWidths.clear();
    m_avWidths.reserve(uiLength + m_auiLineLengths.size());
    uiStart = 0;
    for (Qe_UInt uiLineLength : m_auiLineLengths)
    {
        const Qe_Value vBase = m_avTextAcc[uiStart];
        m_avWidths.push_back(0.0f);
        for (Qe_UInt k = 1; k <= uiLineLength; ++k)
        {
            m_avWidths.push_back(m_avTextAcc[uiStart + k] - vBase);
        }
        m_kListStringsExtended.AddAtEnd(ExtendedString_t(Sub(kMeasured, uiStart, uiLineLength), vWrapWidth, m_vLineHeight));
        uiStart += uiLineLength;
    }
    m_vTextHeight = m_vLineHeight * static_cast<Qe_Value>(m_auiLineLengths.size());
    ClampIndices();
}

void CGUIEditableText::ClampIndices()
{
    const Qe_UInt uiLast = GetWidthListQuantity() - 1;
    m_uiCursor = std::min(m_uiCursor, uiLast);
    m_uiSelEnd = std::min(m_uiSelEnd, uiLast);
    m_uiSelStart = std::min(m_uiSelStart, m_uiSelEnd);
}

void CGUIEditableText::CreateStringList()
{
    if (m_bSingleLine)
    {
        CGUIText::CreateStringList();
        return;
    }
    // The lines are this text's own: they stand as they were wrapped while editing.
    Qe_UInt uiTotal = 0;
    for (Qe_UInt uiLineLength : m_auiLineLengths)
    {
        uiTotal += uiLineLength;
    }
    if (uiTotal != TextLength() || m_auiLineLengths.empty())
    {
        Reflow();
        return;
    }
    m_kListStringsExtended.RemoveAll();
    const Qe_String kMeasured = MeasuredText();
    Qe_UInt uiStart = 0;
    for (Qe_UInt uiLineLength : m_auiLineLengths)
    {
        m_kListStringsExtended.AddAtEnd(ExtendedString_t(Sub(kMeasured, uiStart, uiLineLength), m_vTextWidth, m_vLineHeight));
        uiStart += uiLineLength;
    }
}

void CGUIEditableText::CollectHyphenationMarks(Qe_String&, Qe_UInt)
{
    // Soft-hyphen marks of an editable text are ordinary characters.
}

void CGUIEditableText::EnsureMinimumTextWidth()
{
    if (m_pkParentObject != nullptr && m_vTextWidth < m_pkParentObject->GetWidth())
    {
        m_vTextWidth = m_pkParentObject->GetWidth();
    }
}

// ---------------------------------------------------------------------------------------------------
// Position arithmetic

Qe_UInt CGUIEditableText::LineStartIndex(Qe_UInt uiLine) const
{
    Qe_UInt uiIndex = 0;
    for (Qe_UInt L = 0; L < uiLine && L < LineCount(); ++L)
    {
        uiIndex += m_auiLineLengths[L] + 1;
    }
    return uiIndex;
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetCursorPositionFromIndex(Qe_UInt uiIndex) const
{
    if (uiIndex >= GetWidthListQuantity())
    {
        return CursorPos_t(0, 0);
    }
    if (m_bSingleLine || m_auiLineLengths.empty())
    {
        return CursorPos_t(uiIndex, 0);
    }
    Qe_UInt uiBefore = 0;
    for (Qe_UInt L = 0; L < LineCount(); ++L)
    {
        if (uiIndex <= uiBefore + m_auiLineLengths[L] + L || L + 1 == LineCount())
        {
            return CursorPos_t(uiIndex - uiBefore - L, L);
        }
        uiBefore += m_auiLineLengths[L];
    }
    return CursorPos_t(0, 0);
}

Qe_UInt CGUIEditableText::LinePosToIndexOfWidthList(const CursorPos_t& kPos) const
{
    const Qe_UInt uiLast = GetWidthListQuantity() - 1;
    if (m_bSingleLine || m_auiLineLengths.empty())
    {
        return std::min(kPos.m_uiCharIndex, uiLast);
    }
    if (kPos.m_uiLineIndex >= LineCount())
    {
        // No such line: kept inside the list so that no walk runs past its end.
        return std::min(kPos.m_uiLineIndex, uiLast);
    }
    const Qe_UInt uiStart = LineStartIndex(kPos.m_uiLineIndex);
    return uiStart + std::min(kPos.m_uiCharIndex, m_auiLineLengths[kPos.m_uiLineIndex]);
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetCursorPosByCharIndex(Qe_UInt uiCharIndex) const
{
    const Qe_UInt uiLength = TextLength();
    if (m_bSingleLine || m_auiLineLengths.empty())
    {
        return uiCharIndex == 0 || uiLength == 0 ? CursorPos_t(0, 0) : CursorPos_t(std::min(uiCharIndex, uiLength), 0);
    }
    Qe_UInt uiSum = 0;
    for (Qe_UInt L = 0; L < LineCount(); ++L)
    {
        uiSum += m_auiLineLengths[L];
        if (uiSum >= uiCharIndex)
        {
            return CursorPos_t(uiCharIndex - (uiSum - m_auiLineLengths[L]), L);
        }
    }
    return CursorPos_t(0, 0);
}

Qe_String CGUIEditableText::GetStrOfLine(Qe_UInt uiCurrentLine) const
{
    if (GetText() == nullptr)
    {
        return Qe_String();
    }
    const Qe_String kMeasured = MeasuredText();
    if (m_bSingleLine)
    {
        return kMeasured;
    }
    if (uiCurrentLine >= LineCount())
    {
        return Qe_String();
    }
    Qe_UInt uiStart = 0;
    for (Qe_UInt L = 0; L < uiCurrentLine; ++L)
    {
        uiStart += m_auiLineLengths[L];
    }
    return Sub(kMeasured, uiStart, m_auiLineLengths[uiCurrentLine]);
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetLastCursorPos() const
{
    return GetCursorPositionFromIndex(GetWidthListQuantity() - 1);
}

Qe_UInt CGUIEditableText::CharOffsetOfIndex(Qe_UInt uiIndex) const
{
    const CursorPos_t kPos = GetCursorPositionFromIndex(uiIndex);
    return uiIndex >= kPos.m_uiLineIndex ? uiIndex - kPos.m_uiLineIndex : 0;
}

Qe_UInt CGUIEditableText::IndexOfCharOffset(Qe_UInt uiOffset) const
{
    return LinePosToIndexOfWidthList(GetCursorPosByCharIndex(uiOffset));
}

// ---------------------------------------------------------------------------------------------------
// Cursor and selection

void CGUIEditableText::SetIndexOfWidthList(Qe_UInt uiIndexOfWidthList)
{
    m_uiCursor = std::min(uiIndexOfWidthList, GetWidthListQuantity() - 1);
    ResetSelection();
}

void CGUIEditableText::SetCursorPosition(Qe_UInt uiCursorPosAtLine, Qe_UInt uiCurrentLine)
{
    const Qe_UInt uiQuantity = GetWidthListQuantity();
    if (m_bSingleLine || m_auiLineLengths.empty())
    {
        SetIndexOfWidthList(uiCursorPosAtLine < uiQuantity ? uiCursorPosAtLine : uiQuantity - 1);
        return;
    }
    if (uiCurrentLine >= LineCount())
    {
        SetIndexOfWidthList(uiQuantity - 1);
        return;
    }
    const Qe_UInt uiStart = LineStartIndex(uiCurrentLine);
    const Qe_UInt uiLength = m_auiLineLengths[uiCurrentLine];
    SetIndexOfWidthList(uiStart + std::min(uiCursorPosAtLine, uiLength));
}

void CGUIEditableText::SetSelection(Qe_UInt uiStartIndexOfWidthList, Qe_UInt uiEndIndexOfWidthList)
{
    if (uiEndIndexOfWidthList < uiStartIndexOfWidthList || uiEndIndexOfWidthList >= GetWidthListQuantity())
    {
        Trace().Log("DEBUG: ", "CGUIEditableText::SetSelection: Invalid parameters.\n", "", "");
        return;
    }
    m_uiSelStart = uiStartIndexOfWidthList;
    m_uiSelEnd = uiEndIndexOfWidthList;
}

void CGUIEditableText::SelectAll()
{
    const Qe_UInt uiLast = GetWidthListQuantity() - 1;
    SetIndexOfWidthList(uiLast);
    SetSelection(0, uiLast);
}

// The selection grows from the bound the cursor does not stand on (the cursor itself when nothing is
// selected) to the new position.
void CGUIEditableText::ExtendSelection(Qe_UInt uiCharIndex, Qe_UInt uiLineIndex)
{
    const Qe_UInt P = LinePosToIndexOfWidthList(CursorPos_t(uiCharIndex, uiLineIndex));
    const Qe_UInt K = m_uiCursor;
    const Qe_UInt S = m_uiSelStart;
    const Qe_UInt E = m_uiSelEnd;
    if (P == K)
    {
        return;
    }
    Qe_UInt uiStart = S;
    Qe_UInt uiEnd = E;
    if (K == E)
    {
        if (P < S)
        {
            uiStart = P;
            uiEnd = S;
        }
        else
        {
            uiStart = S;
            uiEnd = P;
        }
    }
    if (K == S)
    {
        if (P > E)
        {
            uiStart = E;
            uiEnd = P;
        }
        else
        {
            uiStart = P;
        }
    }
    SetIndexOfWidthList(P);
    SetSelection(uiStart, uiEnd);
}

Qe_String CGUIEditableText::GetSelectedText() const
{
    if (GetText() == nullptr)
    {
        return Qe_String();
    }
    const Qe_UInt o1 = CharOffsetOfIndex(m_uiSelStart);
    const Qe_UInt o2 = CharOffsetOfIndex(m_uiSelEnd);
    return o2 > o1 ? Sub(EditedText(), o1, o2 - o1) : Qe_String();
}

// The cursor goes before the character whose left half holds the point, behind the last character
// when the point lies beyond its middle. Only the addressed line's entries are walked.
CGUIEditableText::CursorPos_t CGUIEditableText::GetBestCursorPosition(const Qe_Value& vRelXPos,
                                                                     const Qe_Value& vRelYPos)
{
    if (m_pkParentObject == nullptr || m_avWidths.empty() || GetText() == nullptr ||
        (!m_bSingleLine && m_auiLineLengths.empty()))
    {
        return CursorPos_t(0, 0);
    }
    AdaptText();
    const Qe_Value vParentX = m_pkParentObject->GetAbsXPos();
    const Qe_Value vTop = GetVerStartAbsYPos() - m_pkParentObject->GetAbsYPos();
    const Qe_Value vLineHeight = m_vLineHeight;
    Qe_UInt uiLine = 0;
    Qe_UInt uiFirst = 0;
    Qe_UInt n = TextLength();
    Qe_Value vStart = 0.0f;
    if (m_bSingleLine || m_auiLineLengths.empty())
    {
        vStart = GetPrintLineAbsXPos() - vParentX;
    }
    else
    {
        const Qe_UInt uiLines = LineCount();
        if (vRelYPos >= vTop + static_cast<Qe_Value>(uiLines) * vLineHeight)
        {
            uiLine = uiLines - 1;
        }
        else if (vRelYPos >= vTop && vLineHeight > 0.0f)
        {
            uiLine = std::min(static_cast<Qe_UInt>((vRelYPos - vTop) / vLineHeight), uiLines - 1);
        }
        uiFirst = LineStartIndex(uiLine);
        n = m_auiLineLengths[uiLine];
        vStart = GetPrintLineAbsXPos(uiLine) - vParentX;
    }
    if (IsBidiLine())
    {
        return BestBidiCursorPosition(vRelXPos, vStart);
    }
    if (vRelXPos < vStart)
    {
        return CursorPos_t(0, uiLine);
    }
    // A sorted copy of the addressed line's entries only.
    std::vector<Qe_Value> avLine(m_avWidths.begin() + uiFirst, m_avWidths.begin() + uiFirst + n + 1);
    std::sort(avLine.begin(), avLine.end());
    Qe_UInt f = 0;
    Qe_Value vLast = 0.0f;
    while (f < n)
    {
        const Qe_Value vHalf = 0.5f * (avLine[f + 1] - vLast);
        if (vRelXPos < vStart + vLast + vHalf)
        {
            break;
        }
        ++f;
        vLast = avLine[f];
    }
    m_bRtLEmbedding = false;
    return CursorPos_t(f, uiLine);
}

// ---------------------------------------------------------------------------------------------------
// Editing

void CGUIEditableText::SetTextString(const Qe_String& kText)
{
    const Qe_String* pkCurrent = GetText();
    if (pkCurrent != nullptr && *pkCurrent == kText && !IsTextID())
    {
        return;
    }
    m_avTextAcc.assign(1, 0.0f);
    m_auiLineLengths.clear();
    if (m_bPasswordMode && m_pkPassword != nullptr)
    {
        *m_pkPassword = Qe_String();
    }
    CGUIText::SetTextString(Qe_String());
    m_uiCursor = m_uiSelStart = m_uiSelEnd = 0;
    Reflow();
    Insert(kText);
}

void CGUIEditableText::SetTextSingleLine(const Qe_Bool& bSingleLine)
{
    CGUIText::SetTextSingleLine(bSingleLine);
    // The width list follows the mode, so it never describes lines that are not there.
    Reflow();
}

void CGUIEditableText::Insert(const Qe_String& kInsChars)
{
    if (kInsChars.GetLength() == 0 || GetText() == nullptr)
    {
        return;
    }
    const Qe_Bool bWasBidi = m_bTextIsBiDi;
    const Qe_String kCurrent = EditedText();
    if (!bWasBidi && m_avTextAcc.size() != kCurrent.GetLength() + 1)
    {
        Reflow();
    }
    const Qe_UInt o = std::min(CharOffsetOfIndex(m_uiCursor), kCurrent.GetLength());
    Qe_String kShown;
    if (m_bPasswordMode)
    {
        for (Qe_UInt i = 0; i < kInsChars.GetLength(); ++i)
        {
            kShown += m_kPwdChar;
        }
    }
    else
    {
        kShown = kInsChars;
    }
    const Qe_String kNew = Sub(kCurrent, 0, o) + kShown + Tail(kCurrent, o);
    if (IsTooLongForBidi(kNew))
    {
        // The resolver's array of levels ends there: the line stays as it is.
        Trace().Log("DEBUG: ", "CGUIEditableText::Insert: A line of bidirectional text holds at most 1024 characters.\n",
                    "", "");
        return;
    }
    if (m_bPasswordMode && m_pkPassword != nullptr)
    {
        *m_pkPassword = Sub(*m_pkPassword, 0, o) + kInsChars + Tail(*m_pkPassword, o);
    }
    const Qe_UInt n = kShown.GetLength();
    CGUIText::SetTextString(kNew);
    if (bWasBidi || m_bTextIsBiDi)
    {
        // Bidirectional text is measured whole: its order and its turning points depend on every
        // character. The cursor goes behind the inserted characters of the internal form.
        const Qe_UInt uiBefore = kCurrent.GetLength();
        const Qe_UInt uiAfter = TextLength();
        MeasureAll();
        Reflow();
        SetIndexOfWidthList(IndexOfCharOffset(o + (uiAfter > uiBefore ? uiAfter - uiBefore : 0)));
        return;
    }

    std::vector<Qe_Value> avCredits;
    MeasureCredits(o > 0 ? kCurrent.GetInternalUTF16()[o - 1] : 0, kShown, avCredits);
    std::vector<Qe_Value> avAcc;
    avAcc.reserve(m_avTextAcc.size() + n);
    avAcc.insert(avAcc.end(), m_avTextAcc.begin(), m_avTextAcc.begin() + o + 1);
    Qe_Value vAcc = m_avTextAcc[o];
    for (Qe_Value vCredit : avCredits)
    {
        vAcc += vCredit;
        avAcc.push_back(vAcc);
    }
    // The text behind the insertion keeps its widths and moves by the width inserted.
    const Qe_Value vShift = vAcc - m_avTextAcc[o];
    for (size_t i = o + 1; i < m_avTextAcc.size(); ++i)
    {
        avAcc.push_back(m_avTextAcc[i] + vShift);
    }
    m_avTextAcc.swap(avAcc);
    RecreditAt(o + n);
    Reflow();
    SetIndexOfWidthList(IndexOfCharOffset(o + n));
}

void CGUIEditableText::Delete(Qe_UInt uiCursorPosAtStartLine, Qe_UInt uiCursorPosAtEndLine, Qe_UInt uiStartLine,
                              Qe_UInt uiEndLine)
{
    RemoveString(LinePosToIndexOfWidthList(CursorPos_t(uiCursorPosAtStartLine, uiStartLine)),
                 LinePosToIndexOfWidthList(CursorPos_t(uiCursorPosAtEndLine, uiEndLine)));
}

void CGUIEditableText::RemoveString(Qe_UInt uiStartIndexOfWidthList, Qe_UInt uiEndIndexOfWidthList)
{
    if (GetText() == nullptr || uiStartIndexOfWidthList == uiEndIndexOfWidthList)
    {
        return;
    }
    const Qe_Bool bWasBidi = m_bTextIsBiDi;
    const Qe_String kCurrent = EditedText();
    const Qe_UInt n = kCurrent.GetLength();
    const Qe_UInt m = LineCount() > 1 ? LineCount() - 1 : 0;
    if (uiEndIndexOfWidthList < uiStartIndexOfWidthList || uiEndIndexOfWidthList > m + n ||
        uiEndIndexOfWidthList >= GetWidthListQuantity())
    {
        Trace().Log("DEBUG: ", "CGUIEditableText::RemoveString: Invalid parameters.\n", "", "");
        return;
    }
    if (!bWasBidi && m_avTextAcc.size() != n + 1)
    {
        Reflow();
    }
    const Qe_UInt o1 = CharOffsetOfIndex(uiStartIndexOfWidthList);
    const Qe_UInt o2 = std::max(o1, CharOffsetOfIndex(uiEndIndexOfWidthList));
    CGUIText::SetTextString(Sub(kCurrent, 0, o1) + Tail(kCurrent, o2));
    if (m_bPasswordMode && m_pkPassword != nullptr)
    {
        *m_pkPassword = Sub(*m_pkPassword, 0, o1) + Tail(*m_pkPassword, o2);
    }
    if (bWasBidi || m_bTextIsBiDi)
    {
        // The whole line is measured again and its turning points rebuilt.
        MeasureAll();
        Reflow();
        SetIndexOfWidthList(m_bSingleLine ? uiStartIndexOfWidthList : IndexOfCharOffset(o1));
        return;
    }
    const Qe_Value vRemoved = m_avTextAcc[o2] - m_avTextAcc[o1];
    m_avTextAcc.erase(m_avTextAcc.begin() + o1 + 1, m_avTextAcc.begin() + o2 + 1);
    for (size_t i = o1 + 1; i < m_avTextAcc.size(); ++i)
    {
        m_avTextAcc[i] -= vRemoved;
    }
    RecreditAt(o1);
    Reflow();
    SetIndexOfWidthList(m_bSingleLine ? uiStartIndexOfWidthList : IndexOfCharOffset(o1));
}

// ---------------------------------------------------------------------------------------------------
// Password mode

void CGUIEditableText::SetPasswordMode(Qe_Bool bPasswordMode)
{
    if (bPasswordMode == m_bPasswordMode)
    {
        return;
    }
    m_bPasswordMode = bPasswordMode;
    if (GetText() == nullptr)
    {
        return;
    }
    if (bPasswordMode)
    {
        const Qe_String kCopy(EditedText());
        if (m_pkPassword != nullptr)
        {
            *m_pkPassword = Qe_String();
        }
        SetTextString(Qe_String());
        Insert(kCopy);
    }
    else
    {
        const Qe_String kCopy(m_pkPassword != nullptr ? *m_pkPassword : Qe_String());
        SetTextString(Qe_String());
        Insert(kCopy);
    }
    SetIndexOfWidthList(GetWidthListQuantity() - 1);
}

void CGUIEditableText::SetPasswordCharacter(Qe_String& kPwdStr)
{
    if (kPwdStr.GetLength() > 1)
    {
        Trace().Log("WARNING: ",
                    "CGUIEditableText::SetPasswordMode: password obfuscation string is truncated to one character.\n",
                    "", "");
        kPwdStr = Sub(kPwdStr, 0, 1);
    }
    m_kPwdChar = kPwdStr;
}

const Qe_String* CGUIEditableText::GetPassword() const
{
    return m_bPasswordMode ? m_pkPassword : GetText();
}

// ---------------------------------------------------------------------------------------------------
// Word wrap and font

void CGUIEditableText::SetWordWrap(Qe_Bool bWordWrap, const Qe_Value& vWidth)
{
    if (bWordWrap == !m_bSingleLine)
    {
        return;
    }
    CGUIText::SetTextSingleLine(!bWordWrap);
    m_uiCursor = m_uiSelStart = m_uiSelEnd = 0;
    if (bWordWrap)
    {
        SetTextWidth(vWidth);
        SetTextHeight(FLT_MAX);
    }
    else
    {
        SetTextHeight(m_vLineHeight);
    }
    Reflow();
    SetIndexOfWidthList(0);
}

void CGUIEditableText::SetFont(const FontResource_t& eFontID)
{
    if (eFontID == m_eFont)
    {
        return;
    }
    CGUIText::SetFont(eFontID);
    m_uiCursor = m_uiSelStart = m_uiSelEnd = 0;
    const Qe_Value vOldLineHeight = m_vLineHeight;
    m_vLineHeight = MeasureLineHeight();
    if (m_bSingleLine)
    {
        SetTextWidth(FLT_MAX);
        if (m_vTextHeight == vOldLineHeight)
        {
            SetTextHeight(m_vLineHeight);
        }
    }
    MeasureAll();
    Reflow();
    SetIndexOfWidthList(0);
}

// ---------------------------------------------------------------------------------------------------
// Bidirectional text

namespace
{
template <class T>
void AddUniqueAtFront(std::vector<T>& rkList, const T& kValue)
{
    if (std::find(rkList.begin(), rkList.end(), kValue) == rkList.end())
    {
        rkList.insert(rkList.begin(), kValue);
    }
}
} // namespace

void CGUIEditableText::ResetTurningPoints()
{
    m_kBidiTurnPoints.fromRtLIndex.clear();
    m_kBidiTurnPoints.fromLtRIndex.clear();
    m_kBidiTurnPoints.leftEmbeddingLevels.clear();
    m_kBidiTurnPoints.rightEmbeddingLevels.clear();
}

// Entry k is the width of the first k characters of the internal form; inside a left-to-right run
// [s, e) the entries run backwards, entry s + m holding the width of the first e - m + 1 characters.
void CGUIEditableText::BuildBidiLine()
{
    ResetTurningPoints();
    const Qe_String kMeasured = MeasuredText();
    const Qe_UInt n = kMeasured.GetLength();
    if (m_avTextAcc.size() != n + 1)
    {
        MeasureAll();
        if (m_avTextAcc.size() != n + 1)
        {
            m_avTextAcc.assign(n + 1, 0.0f);
        }
    }
    m_avWidths.assign(n + 1, 0.0f);
    if (n > 0)
    {
        // The resolver gives levels for its first 1024 characters; any further ones (a text that came
        // in whole, not typed) take the direction of the last resolved one.
        std::vector<int> aiLevels(std::max<Qe_UInt>(n, static_cast<Qe_UInt>(ciMaxBidiChars)), 1);
        const int iResolved = GetEmbeddingLevels(kMeasured, aiLevels.data());
        for (Qe_UInt i = static_cast<Qe_UInt>(std::max(iResolved, 0)); i < n; ++i)
        {
            aiLevels[i] = iResolved > 0 ? aiLevels[static_cast<Qe_UInt>(iResolved) - 1] : 1;
        }
        const auto bRightToLeft = [&aiLevels](Qe_UInt i) { return (aiLevels[i] & 1) != 0; };
        Qe_Int iStart = -1;
        Qe_Int iEnd = -1;
        Qe_UInt k = 1;
        while (k <= n)
        {
            if (bRightToLeft(k - 1))
            {
                m_avWidths[k] = m_avTextAcc[k];
                if (k < n && !bRightToLeft(k))
                {
                    iStart = static_cast<Qe_Int>(k);
                }
                ++k;
            }
            else
            {
                if (k == 1)
                {
                    iStart = 0;
                }
                Qe_UInt e = k - 1;
                while (e < n && !bRightToLeft(e))
                {
                    ++e;
                }
                iEnd = static_cast<Qe_Int>(e);
                const Qe_UInt uiLow = iStart >= 0 ? static_cast<Qe_UInt>(iStart) : k - 1;
                Qe_UInt uiEntry = k;
                for (Qe_UInt j = e; j > uiLow && uiEntry <= n; --j)
                {
                    m_avWidths[uiEntry++] = m_avTextAcc[j];
                }
                k = e + 1;
            }
            if (iStart >= 0 && iEnd >= 0)
            {
                const Qe_UInt s = static_cast<Qe_UInt>(iStart);
                const Qe_UInt e = static_cast<Qe_UInt>(iEnd);
                if (s <= e)
                {
                    AddUniqueAtFront(m_kBidiTurnPoints.leftEmbeddingLevels, LeftEmbedding{s, e});
                }
                else
                {
                    AddUniqueAtFront(m_kBidiTurnPoints.rightEmbeddingLevels, RightEmbedding{e, s});
                }
                AddUniqueAtFront(m_kBidiTurnPoints.fromRtLIndex, s);
                AddUniqueAtFront(m_kBidiTurnPoints.fromLtRIndex, e);
                iStart = iEnd = -1;
            }
        }
    }
    LeftEmbedding kField{0, 0};
    const Qe_Value u = n > 0 && GetLTRpivotField(n - 1, kField) ? Entry(kField.m_uiStartLtR + 1) : m_avWidths.back();
    m_vTextWidth = u + m_vCursorWidth;
    EnsureMinimumTextWidth();
}

void CGUIEditableText::ComputeBidiWidths(const Qe_String& kAdjustedStr, Qe_UInt uiStartIndexOfWidthList)
{
    (void)kAdjustedStr;
    if (uiStartIndexOfWidthList >= GetWidthListQuantity() || GetText() == nullptr)
    {
        return;
    }
    const Qe_UInt uiCursor = m_uiCursor;
    MeasureAll();
    Reflow();
    m_uiCursor = 0;
    SetIndexOfWidthList(uiCursor);
}

Qe_UInt CGUIEditableText::GetRtlTurnPnt(Qe_UInt currentIndex) const
{
    const std::vector<Qe_UInt>& rkList = m_kBidiTurnPoints.fromRtLIndex;
    if (rkList.size() == 1)
    {
        return rkList[0];
    }
    for (Qe_UInt v : rkList)
    {
        if (v <= currentIndex)
        {
            return v;
        }
    }
    return ms_uiInvalidPivot;
}

Qe_UInt CGUIEditableText::GetLtrTurnPnt(Qe_UInt currentIndex) const
{
    const std::vector<Qe_UInt>& rkList = m_kBidiTurnPoints.fromLtRIndex;
    if (rkList.size() == 1)
    {
        return rkList[0];
    }
    Qe_UInt uiResult = ms_uiInvalidPivot;
    for (size_t i = 0; i < rkList.size(); i += 2)
    {
        const Qe_UInt v = rkList[i];
        if (v >= currentIndex)
        {
            uiResult = (i + 1 < rkList.size() && rkList[i + 1] >= currentIndex) ? rkList[i + 1] : v;
        }
    }
    return uiResult;
}

Qe_Bool CGUIEditableText::IsInLtRField(Qe_UInt currentIndex) const
{
    LeftEmbedding kField{0, 0};
    return GetLTRpivotField(currentIndex, kField);
}

Qe_Bool CGUIEditableText::GetLTRpivotField(Qe_UInt currentIndex, LeftEmbedding& ltrPivotPair) const
{
    for (const LeftEmbedding& rkField : m_kBidiTurnPoints.leftEmbeddingLevels)
    {
        if (rkField.m_uiStartLtR < currentIndex && currentIndex <= rkField.m_uiEndLtR)
        {
            ltrPivotPair = rkField;
            return true;
        }
    }
    return false;
}

Qe_Bool CGUIEditableText::GetRectOfIndex(Qe_UInt uiIndex, CGUIRect& Rect)
{
    AdaptText();
    LeftEmbedding kOwn{0, 0};
    LeftEmbedding kNext{0, 0};
    const Qe_Bool a = GetLTRpivotField(uiIndex, kOwn);
    const Qe_Bool b = GetLTRpivotField(uiIndex + 1, kNext);
    const Qe_UInt n = a ? kOwn.m_uiStartLtR + kOwn.m_uiEndLtR - uiIndex + 1 : uiIndex;
    const Qe_UInt x = b ? kNext.m_uiStartLtR + kNext.m_uiEndLtR - uiIndex : uiIndex + 1;
    if (n >= m_avWidths.size() || x >= m_avWidths.size())
    {
        return false;
    }
    const Qe_Value ws = m_avWidths[n];
    const Qe_Value wx = m_avWidths[x];
    const Qe_Value vRight = RightEdge();
    const Qe_Value vTop = GetVerStartAbsYPos();
    Qe_Value X1 = 0.0f;
    Qe_Value X2 = 0.0f;
    if (b)
    {
        const Qe_Value c = Entry(kNext.m_uiStartLtR + 1);
        const Qe_Value d = Entry(kNext.m_uiStartLtR);
        X1 = vRight - c + (ws - (d + m_vCursorWidth));
        X2 = vRight - c + (wx - (d + m_vCursorWidth));
    }
    else
    {
        X1 = vRight - (m_vCursorWidth + wx);
        X2 = vRight - (m_vCursorWidth + ws);
    }
    Rect = CGUIRect(X1, vTop, X2, vTop + m_vLineHeight);
    return true;
}

// Right-to-left hit test: r is the point's distance from the right end of the text. The walk goes
// through the sorted entries (the mirrored entries of a left-to-right field fall into order there) to
// the character whose right half holds the point; a position inside a left-to-right field is then
// reflected within its run, and the end of such a run sets the right-to-left embedding flag.
CGUIEditableText::CursorPos_t CGUIEditableText::BestBidiCursorPosition(const Qe_Value& vRelXPos, const Qe_Value& vStart)
{
    const Qe_Value r = m_vTextWidth <= m_pkParentObject->GetWidth() ? m_vTextWidth - vRelXPos
                                                                    : m_vTextWidth - (vRelXPos - vStart);
    std::vector<Qe_Value> avSorted(m_avWidths);
    std::sort(avSorted.begin(), avSorted.end());
    const Qe_UInt n = static_cast<Qe_UInt>(avSorted.size()) - 1;
    const auto SortedAt = [&avSorted](Qe_UInt i) { return i < avSorted.size() ? avSorted[i] : avSorted.back(); };
    Qe_UInt f = 0;
    Qe_Value vLast = 0.0f;
    Qe_Bool bInField = false;
    while (f < n)
    {
        const Qe_Value vHalf = 0.5f * (avSorted[f + 1] - vLast);
        LeftEmbedding kField{0, 0};
        if (GetLTRpivotField(f, kField))
        {
            bInField = r > SortedAt(kField.m_uiStartLtR) && r < SortedAt(kField.m_uiEndLtR) && kField.m_uiEndLtR != f;
        }
        if (vLast + vHalf >= r || (bInField && vLast - vHalf >= r))
        {
            break;
        }
        ++f;
        vLast = avSorted[f];
    }
    const Qe_UInt g = GetRtlTurnPnt(f);
    const Qe_UInt p = GetLtrTurnPnt(f);
    m_bRtLEmbedding = false;
    if (IsInLtRField(f) || (f == g && r > vLast))
    {
        if (f == p && r >= vLast)
        {
            m_bRtLEmbedding = true;
        }
        else if (g != ms_uiInvalidPivot && p != ms_uiInvalidPivot && g + p >= f && g + p - f <= n)
        {
            // Reflected inside the run; a pair of turning points that reflects outside the line
            // leaves the position as the walk found it.
            f = g + p - f;
        }
    }
    return CursorPos_t(f, 0);
}

// ---------------------------------------------------------------------------------------------------
// Drawing

CGUIRect CGUIEditableText::GetCursorAbsRect()
{
    if (m_uiCursor >= m_avWidths.size() || m_pkParentObject == nullptr)
    {
        return CGUIRect(0.0f, 0.0f, m_vCursorWidth, m_vLineHeight);
    }
    AdaptText();
    const CursorPos_t kPos = GetCursorPositionFromIndex(m_uiCursor);
    const Qe_Value v = m_avWidths[m_uiCursor];
    const Qe_Value y = GetVerStartAbsYPos() + static_cast<Qe_Value>(kPos.m_uiLineIndex) * m_vLineHeight;
    if (IsBidiLine())
    {
        // Measured from the right edge; inside a left-to-right field from the field's start.
        const Qe_UInt k = m_uiCursor;
        LeftEmbedding kField{0, 0};
        Qe_Value x = 0.0f;
        if (!GetLTRpivotField(k, kField) || m_bRtLEmbedding)
        {
            x = RightEdge() - (v + m_vCursorWidth);
        }
        else
        {
            const Qe_Value a = Entry(kField.m_uiStartLtR);
            const Qe_Value b = Entry(kField.m_uiStartLtR + 1);
            const Qe_Value m = Entry(kField.m_uiStartLtR + kField.m_uiEndLtR - k + 1);
            x = RightEdge() - b + (m - (a + m_vCursorWidth));
        }
        return CGUIRect(x, y, x + m_vCursorWidth, y + m_vLineHeight);
    }
    Qe_Value vStart = 0.0f;
    if (m_bSingleLine)
    {
        vStart = GetPrintLineAbsXPos();
    }
    else if (kPos.m_uiLineIndex < m_kListStringsExtended.GetQuantity())
    {
        vStart = GetPrintLineAbsXPos(kPos.m_uiLineIndex);
    }
    const Qe_Value x = vStart + v;
    return CGUIRect(x, y, x + m_vCursorWidth, y + m_vLineHeight);
}

void CGUIEditableText::DrawCursor()
{
    const CGUIRect kRect = GetCursorAbsRect();
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetForegroundColor(GetTextColorStandard());
    rkGfx.FilledRect(kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2());
}

void CGUIEditableText::DrawSelection()
{
    if (m_pkParentObject == nullptr || m_uiSelEnd >= m_avWidths.size())
    {
        return;
    }
    AdaptText();
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetForegroundColor(GetColorValue(INDEX_COLOR_SELECTION));
    const Qe_Value vTop = GetVerStartAbsYPos();
    if (IsBidiLine())
    {
        // One rectangle per character: a selection may cross the runs of both directions.
        for (Qe_UInt i = m_uiSelStart; i < m_uiSelEnd; ++i)
        {
            CGUIRect kRect;
            if (GetRectOfIndex(i, kRect))
            {
                rkGfx.FilledRect(kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2());
            }
        }
        return;
    }
    if (m_bSingleLine || m_auiLineLengths.empty())
    {
        const Qe_Value vStart = GetPrintLineAbsXPos();
        rkGfx.FilledRect(vStart + m_avWidths[m_uiSelStart], vTop, vStart + m_avWidths[m_uiSelEnd],
                         vTop + m_vLineHeight);
        return;
    }
    const CursorPos_t kFirst = GetCursorPositionFromIndex(m_uiSelStart);
    Qe_UInt uiLine = kFirst.m_uiLineIndex;
    Qe_UInt uiIndex = m_uiSelStart;
    Qe_UInt k = kFirst.m_uiCharIndex;
    while (uiLine < LineCount() && uiIndex < m_avWidths.size())
    {
        const Qe_UInt uiLineEnd = uiIndex + (m_auiLineLengths[uiLine] - k);
        const Qe_Bool bLast = uiLineEnd >= m_uiSelEnd;
        const Qe_UInt uiEnd = bLast ? m_uiSelEnd : uiLineEnd;
        const Qe_Value vStart = GetPrintLineAbsXPos(uiLine);
        const Qe_Value y = vTop + static_cast<Qe_Value>(uiLine) * m_vLineHeight;
        rkGfx.FilledRect(vStart + m_avWidths[uiIndex], y, vStart + m_avWidths[uiEnd], y + m_vLineHeight);
        if (bLast)
        {
            break;
        }
        uiIndex = uiEnd + 1;
        k = 0;
        ++uiLine;
    }
}

void CGUIEditableText::SetCursorVisible(Qe_Bool bVisible)
{
    if (bVisible == m_bCursorVisible)
    {
        return;
    }
    m_bCursorVisible = bVisible;
    Gfx().InvalidateRect(GetCursorAbsRect());
}

void CGUIEditableText::PrintText()
{
    AdaptText();
    if (HasSelection())
    {
        DrawSelection();
    }
    CGUIText::PrintText();
    if (m_bCursorVisible)
    {
        DrawCursor();
    }
}

void CGUIEditableText::SetSelectionColor(const Qe_UInt& uiSelectionColor)
{
    SetColorProperty(INDEX_COLOR_SELECTION, uiSelectionColor);
}

void CGUIEditableText::SetSelectionColor(const GlobalProperty_t& eSelectionColor)
{
    SetColorProperty(INDEX_COLOR_SELECTION, eSelectionColor);
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void CGUIEditableText::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, ciEditableTextTypeID, cuiEditableTextClassVersion);
    {
        // A password is never written: neither the typed characters nor their masks.
        CTextSwap kSwap(m_bPasswordMode && !IsTextID() ? GetStoredText() : nullptr, Qe_String());
        CGUIText::WriteToStream(false);
    }
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcXMLTag);
    rkWriter.WriteFloat(m_vCursorWidth, "CursorWidth");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SELECTION), "SelectionColor");
    rkWriter.WriteBool(m_bPasswordMode, "PasswordMode");
    rkWriter.WriteString(m_kPwdChar, "PasswordCharacter");
    rkWriter.WriteCommentTag("/GUIEditableText");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIEditableText::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiEditableTextClassVersion, cuiOldestEditableTextClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The text about to be read is a plain one; the mode read with it masks it afterwards.
    m_bPasswordMode = false;
    Qe_Bool bPasswordMode = false;
    if (uiVersion >= 3)
    {
        CGUIText::ReadFromStream();
        rkReader.DeleteCommentTag(cpcXMLTag);
        m_vCursorWidth = rkReader.ReadFloat("CursorWidth");
        if (uiVersion >= 5)
        {
            SetColorProperty(INDEX_COLOR_SELECTION, rkReader.ReadColor("SelectionColor"));
        }
        else
        {
            SetColorProperty(INDEX_COLOR_SELECTION, rkReader.ReadHex("SelectionColor"));
        }
        bPasswordMode = rkReader.ReadBool("PasswordMode");
        m_kPwdChar = rkReader.ReadString("PasswordCharacter");
        rkReader.DeleteCommentTag("/GUIEditableText");
    }
    else
    {
        m_vCursorWidth = rkReader.ReadFloat("CursorWidth");
        SetColorProperty(INDEX_COLOR_SELECTION, rkReader.ReadHex("SelectionColor"));
        bPasswordMode = rkReader.ReadBool("PasswordMode");
        m_kPwdChar = rkReader.ReadString("PasswordCharacter");
        CGUIText::ReadFromStream();
    }
    SetRotation(CGUICommonEnums::RO_0);
    // The mode and the text came in through the text element: measure both again.
    m_vLineHeight = MeasureLineHeight();
    if (m_bSingleLine)
    {
        SetTextWidth(FLT_MAX);
    }
    MeasureAll();
    Reflow();
    SetIndexOfWidthList(GetWidthListQuantity() - 1);
    SetPasswordCharacter(m_kPwdChar);
    SetPasswordMode(bPasswordMode);
}
