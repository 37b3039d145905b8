#include "controls/text/GUIEditableText.h"

#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/GUIBiDiHelper.h"
#include "core/GUIComponentManager.h"
#include "core/GUIObject.h"
#include "streaming/GUIProperties.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <algorithm>
#include <cfloat>

namespace
{
const Qe_Int ciEditableTextTypeID = -1;
const Qe_UInt cuiEditableTextClassVersion = 5;
const Qe_UInt cuiOldestEditableTextClassVersion = 2;
const Qe_Char* const cpcXMLTag = "GUIEditableText";
const Qe_UTF16 cwcSpace = ' ';
const Qe_UTF16 cwcLineFeed = '\n';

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

// uiLength units from pwc; the empty string for none.
Qe_String Units(const Qe_UTF16* pwc, Qe_UInt uiLength)
{
    return uiLength > 0 ? Qe_String(pwc, uiLength) : Qe_String();
}

// The wrap rule on uiLength characters whose widths from their start are pvAcc[k] - pvAcc[0]: the
// first character always stays; the first character k from the second on that does not fit ends
// the line behind the last space before it, or just before it when there is no such space. A line
// feed before that ends the line behind it; having no width, it is never the character that does not
// fit, so it stays with the character before it. This is the same cut whether the characters given
// are one line or the line and everything behind it, as it depends only on the characters up to the
// first that does not fit or the first line feed.
Qe_UInt WrapCut(const Qe_UTF16* pwc, const Qe_Value* pvAcc, Qe_UInt uiLength, Qe_Value vWrapWidth)
{
    if (uiLength > 0 && pwc[0] == cwcLineFeed)
    {
        return 1;
    }
    const Qe_Value vBase = pvAcc[0];
    Qe_UInt uiBehindSpace = 0;
    for (Qe_UInt k = 1; k < uiLength; ++k)
    {
        if (pwc[k - 1] == cwcSpace)
        {
            uiBehindSpace = k;
        }
        if (pwc[k] == cwcLineFeed)
        {
            return k + 1;
        }
        if (pvAcc[k + 1] - vBase > vWrapWidth)
        {
            return uiBehindSpace != 0 ? uiBehindSpace : k;
        }
    }
    return uiLength;
}

Qe_Bool HoldsLineFeed(const Qe_String& kStr)
{
    const Qe_UTF16* pwc = kStr.GetInternalUTF16();
    return std::find(pwc, pwc + kStr.GetLength(), cwcLineFeed) != pwc + kStr.GetLength();
}

// Makes room for uiNewCount entries where uiOldCount stood at uiFirst (one move of the entries behind).
void ResizeRange(std::vector<Qe_Value>& rkList, size_t uiFirst, size_t uiOldCount, size_t uiNewCount)
{
    if (uiNewCount > uiOldCount)
    {
        rkList.insert(rkList.begin() + static_cast<std::ptrdiff_t>(uiFirst + uiOldCount), uiNewCount - uiOldCount, 0.0f);
    }
    else if (uiNewCount < uiOldCount)
    {
        rkList.erase(rkList.begin() + static_cast<std::ptrdiff_t>(uiFirst + uiNewCount),
                     rkList.begin() + static_cast<std::ptrdiff_t>(uiFirst + uiOldCount));
    }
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

template <class T>
void AddUniqueAtFront(std::vector<T>& rkList, const T& kValue)
{
    if (std::find(rkList.begin(), rkList.end(), kValue) == rkList.end())
    {
        rkList.insert(rkList.begin(), kValue);
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Positions in a width list

CGUIEditableText::CursorIndex_t& CGUIEditableText::CursorIndex_t::operator++()
{
    if (m_pList != nullptr && m_uiCursorIndex + 1 < m_pList->size())
    {
        ++m_uiCursorIndex;
    }
    return *this;
}

CGUIEditableText::CursorIndex_t CGUIEditableText::CursorIndex_t::operator++(int)
{
    const CursorIndex_t kBefore(*this);
    ++*this;
    return kBefore;
}

CGUIEditableText::CursorIndex_t& CGUIEditableText::CursorIndex_t::operator--()
{
    if (m_uiCursorIndex > 0)
    {
        --m_uiCursorIndex;
    }
    return *this;
}

CGUIEditableText::CursorIndex_t CGUIEditableText::CursorIndex_t::operator--(int)
{
    const CursorIndex_t kBefore(*this);
    --*this;
    return kBefore;
}

const Qe_Value* CGUIEditableText::CursorIndex_t::Entry() const
{
    return m_pList != nullptr && m_uiCursorIndex < m_pList->size() ? &(*m_pList)[m_uiCursorIndex] : nullptr;
}

Qe_Value CGUIEditableText::CursorIndex_t::operator*() const
{
    const Qe_Value* pvEntry = Entry();
    if (pvEntry == nullptr)
    {
        throw 0;
    }
    return *pvEntry;
}

bool CGUIEditableText::CursorIndex_t::operator==(const CursorIndex_t& kOther) const
{
    return m_uiCursorIndex == kOther.m_uiCursorIndex && Entry() == kOther.Entry();
}

void CGUIEditableText::CursorIndex_t::SetCursorIndex(Qe_UInt uiIndex, WidthListIterator kIter, WidthList* pList)
{
    (void)kIter;
    m_uiCursorIndex = uiIndex;
    m_pList = pList;
}

CGUIEditableText::WidthListIterator CGUIEditableText::CursorIndex_t::GetCursorIter() const
{
    if (m_pList == nullptr)
    {
        return WidthListIterator();
    }
    return m_pList->begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(m_uiCursorIndex, m_pList->size()));
}

void CGUIEditableText::Place(CursorIndex_t& rkIndex, Qe_UInt uiIndex)
{
    rkIndex.SetCursorIndex(uiIndex, m_kAccumulatedWidth.begin() + static_cast<std::ptrdiff_t>(uiIndex),
                           &m_kAccumulatedWidth);
}

void CGUIEditableText::ResetIndices()
{
    Place(m_kIndexOfWidthList, 0);
    Place(m_kSelStartIndexOfWidthList, 0);
    Place(m_kSelEndIndexOfWidthList, 0);
}

// ---------------------------------------------------------------------------------------------------
// Construction

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const Qe_String& kText, const Qe_Value& vXPos,
                                   const Qe_Value& vYPos, const Qe_Value& vTextWidth, Qe_Bool bWordWrap)
    : CGUIText(pkParentObject, kText, vXPos, vYPos, !bWordWrap), m_bRtLEmbedding(false), m_kAccumulatedWidth(1, 0.0f),
      m_vCursorWidth(1.0f), m_bCursorVisible(false), m_bPasswordMode(false), m_pkPassword(nullptr),
      m_vWrapWidth(0.0f)
{
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const Qe_String* pkText, const Qe_Value& vXPos,
                                   const Qe_Value& vYPos, const Qe_Value& vTextWidth, Qe_Bool bWordWrap)
    : CGUIText(pkParentObject, pkText, vXPos, vYPos, !bWordWrap), m_bRtLEmbedding(false), m_kAccumulatedWidth(1, 0.0f),
      m_vCursorWidth(1.0f), m_bCursorVisible(false), m_bPasswordMode(false), m_pkPassword(nullptr),
      m_vWrapWidth(0.0f)
{
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const TextResource_t& eTextID,
                                   const Qe_Value& vXPos, const Qe_Value& vYPos, const Qe_Value& vTextWidth,
                                   Qe_Bool bWordWrap)
    : CGUIText(pkParentObject, eTextID, vXPos, vYPos, !bWordWrap), m_bRtLEmbedding(false), m_kAccumulatedWidth(1, 0.0f),
      m_vCursorWidth(1.0f), m_bCursorVisible(false), m_bPasswordMode(false), m_pkPassword(nullptr),
      m_vWrapWidth(0.0f)
{
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIEditableText& kOther)
    : CGUIText(kOther), m_bRtLEmbedding(false), m_kAccumulatedWidth(1, 0.0f), m_vCursorWidth(1.0f),
      m_bCursorVisible(false), m_bPasswordMode(false), m_pkPassword(new Qe_String()), m_vWrapWidth(0.0f)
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
    ResetIndices();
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
    LayOut();
    ResetIndices();
    m_bCursorVisible = false;
    m_pkPassword = new Qe_String();
    m_kPwdChar = "*";
    SetXMLTag(cpcXMLTag);
}

void CGUIEditableText::CopyAttributes(const CGUIEditableText& rkSource)
{
    if (&rkSource != this)
    {
        m_auiLineLengths = rkSource.m_auiLineLengths;
        m_kAccumulatedWidth = rkSource.m_kAccumulatedWidth;
        m_kListStringsExtended = rkSource.m_kListStringsExtended;
        m_vWrapWidth = rkSource.m_vWrapWidth;
    }
    const Qe_UInt uiCursor = rkSource.Cursor();
    const Qe_UInt uiStart = rkSource.SelStart();
    const Qe_UInt uiEnd = rkSource.SelEnd();
    ResetIndices();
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
// Measurement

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
// Multi-line, a line feed ends a line and is not shown: it is credited with nothing, and the character
// behind it begins a line, measured alone. (A single line shows the whole text as the font draws it.)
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
    const Qe_Bool bLineFeedsEndLines = !m_bSingleLine;
    const Qe_UTF16* pwc = kStr.GetInternalUTF16();
    Qe_UTF16 awcPair[2] = {bLineFeedsEndLines && wcBefore == cwcLineFeed ? Qe_UTF16(0) : wcBefore, 0};
    Qe_Value vBeforeAlone = awcPair[0] != 0 ? Width(Qe_String(awcPair, 1)) : 0.0f;
    for (Qe_UInt k = 0; k < uiLength; ++k)
    {
        if (bLineFeedsEndLines && pwc[k] == cwcLineFeed)
        {
            rkCredits.push_back(0.0f);
            awcPair[0] = 0;
            vBeforeAlone = 0.0f;
            continue;
        }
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

void CGUIEditableText::MeasureText(std::vector<Qe_Value>& rkAccumulated) const
{
    rkAccumulated.assign(1, 0.0f);
    if (GetText() == nullptr)
    {
        return;
    }
    std::vector<Qe_Value> avCredits;
    MeasureCredits(0, MeasuredText(), avCredits);
    rkAccumulated.reserve(avCredits.size() + 1);
    Qe_Value vAcc = 0.0f;
    for (Qe_Value vCredit : avCredits)
    {
        vAcc += vCredit;
        rkAccumulated.push_back(vAcc);
    }
}

void CGUIEditableText::RecreditAt(Qe_UInt uiChar)
{
    const Qe_String* pkText = GetText();
    if (pkText == nullptr || m_bTextIsBiDi || uiChar >= pkText->GetLength())
    {
        return;
    }
    // The entry before the character and the last entry of its line (single-line: of the text).
    Qe_UInt uiBefore = uiChar;
    Qe_UInt uiLineEnd = GetWidthListQuantity() - 1;
    if (!m_bSingleLine)
    {
        Qe_UInt uiLineStart = 0;
        Qe_UInt uiChars = 0;
        Qe_UInt L = 0;
        while (L < LineCount() && uiChars + m_auiLineLengths[L] <= uiChar)
        {
            uiChars += m_auiLineLengths[L];
            uiLineStart += m_auiLineLengths[L] + 1;
            ++L;
        }
        if (L == LineCount())
        {
            return;
        }
        uiBefore = uiLineStart + (uiChar - uiChars);
        uiLineEnd = uiLineStart + m_auiLineLengths[L];
    }
    if (uiBefore >= uiLineEnd || uiLineEnd >= GetWidthListQuantity())
    {
        return;
    }
    std::vector<Qe_Value> avCredits;
    MeasureCredits(uiChar > 0 ? pkText->GetInternalUTF16()[uiChar - 1] : 0, Sub(*pkText, uiChar, 1), avCredits);
    if (avCredits.empty())
    {
        return;
    }
    const Qe_Value vDelta = avCredits[0] - (m_kAccumulatedWidth[uiBefore + 1] - m_kAccumulatedWidth[uiBefore]);
    if (vDelta != 0.0f)
    {
        for (Qe_UInt i = uiBefore + 1; i <= uiLineEnd; ++i)
        {
            m_kAccumulatedWidth[i] += vDelta;
        }
    }
}

Qe_Bool CGUIEditableText::LayoutMatches(Qe_UInt uiLength) const
{
    if (m_bSingleLine)
    {
        return m_kAccumulatedWidth.size() == uiLength + 1;
    }
    Qe_UInt uiTotal = 0;
    for (Qe_UInt uiLineLength : m_auiLineLengths)
    {
        uiTotal += uiLineLength;
    }
    return !m_auiLineLengths.empty() && uiTotal == uiLength && m_kAccumulatedWidth.size() == uiLength + LineCount() &&
           m_kListStringsExtended.GetQuantity() == LineCount();
}

void CGUIEditableText::EnsureLayout(Qe_UInt uiLength)
{
    EnsureMinimumTextWidth();
    if (!LayoutMatches(uiLength) || (!m_bSingleLine && m_vTextWidth != m_vWrapWidth))
    {
        Rebuild();
    }
}

void CGUIEditableText::LayOut()
{
    if (m_bSingleLine || m_bTextIsBiDi || GetText() == nullptr)
    {
        Rebuild();
        return;
    }
    FitLines();
    ClampIndices();
}

void CGUIEditableText::Rebuild()
{
    if (m_vLineHeight == 0.0f)
    {
        m_vLineHeight = MeasureLineHeight();
    }
    m_kListStringsExtended.RemoveAll();
    m_auiLineLengths.clear();
    if (m_bSingleLine)
    {
        if (m_bTextIsBiDi)
        {
            BuildBidiLine();
        }
        else
        {
            MeasureText(m_kAccumulatedWidth);
            // The box height stays as set: an edit gives its text the edit's height to centre it in.
            m_vTextWidth = m_kAccumulatedWidth.back() + m_vCursorWidth;
            EnsureMinimumTextWidth();
        }
        ClampIndices();
        return;
    }
    // The whole text as one line, re-flowed from there.
    EnsureMinimumTextWidth();
    MeasureText(m_kAccumulatedWidth);
    const Qe_String kMeasured = MeasuredText();
    m_auiLineLengths.assign(1, kMeasured.GetLength());
    m_kListStringsExtended.AddAtEnd(ExtendedString_t(kMeasured, m_vTextWidth, m_vLineHeight));
    ReflowLines(0, kMeasured.GetLength(), kMeasured.GetInternalUTF16());
    ClampIndices();
}

// The lines from uiFirstLine on are read into one run of accumulated widths, taking in the next line
// whenever the run's rest fits; the run is broken by the wrap rule, line by line, until a line ends
// where a line of the run began at or behind uiSettledFrom: from there on, characters and widths are
// as before, and so are the lines. Because the wrap rule looks no further than the first character
// that does not fit, the lines are those that wrapping the whole text again would give. A line feed
// ends its line: the line behind it is taken in as a line of its own, never joined to the one the line
// feed ends.
void CGUIEditableText::ReflowLines(Qe_UInt uiFirstLine, Qe_UInt uiSettledFrom, const Qe_UTF16* pwcText)
{
    const Qe_UInt uiLines = LineCount();
    if (uiFirstLine >= uiLines)
    {
        return;
    }
    m_vWrapWidth = m_vTextWidth;
    // A width below zero wraps as zero does: the run's empty rest would be wider than such a width and
    // be cut off again and again, without end (found by the dialog-run fuzzer: a text width of -1).
    const Qe_Value vWrapWidth = m_vTextWidth > 0.0f ? m_vTextWidth : 0.0f;
    const Qe_UInt uiFirstEntry = LineStartIndex(uiFirstLine);
    const Qe_UInt uiRunStart = uiFirstEntry - uiFirstLine;
    std::vector<Qe_Value>& rkRun = m_avReflowWidths;
    std::vector<Qe_UInt>& rkNewLines = m_auiReflowLines;
    // The start of every line taken in after the first, within the run.
    std::vector<Qe_UInt>& rkStarts = m_auiReflowStarts;
    rkRun.assign(1, 0.0f);
    rkNewLines.clear();
    rkStarts.clear();
    Qe_UInt uiTaken = uiFirstLine;
    Qe_UInt uiEntry = uiFirstEntry;
    const auto TakeIn = [&](Qe_UInt uiLine) {
        const Qe_Value vBase = rkRun.back();
        const Qe_UInt uiLength = m_auiLineLengths[uiLine];
        for (Qe_UInt k = 1; k <= uiLength; ++k)
        {
            rkRun.push_back(vBase + m_kAccumulatedWidth[uiEntry + k]);
        }
        uiEntry += uiLength + 1;
    };
    TakeIn(uiFirstLine);

    const Qe_UTF16* pwcRun = pwcText + uiRunStart;
    Qe_UInt uiPos = 0;
    Qe_UInt uiStopLine = uiLines;
    Qe_UInt uiProbe = 0;
    // A line ended at uiPos: whether the lines from there on stand as they were (uiStopLine is then the
    // first line kept).
    const auto Settled = [&](Qe_UInt uiRunEnd) {
        if (uiRunStart + uiPos < uiSettledFrom)
        {
            return false;
        }
        while (uiProbe < rkStarts.size() && rkStarts[uiProbe] < uiPos)
        {
            ++uiProbe;
        }
        if (uiProbe < rkStarts.size() && rkStarts[uiProbe] == uiPos)
        {
            uiStopLine = uiFirstLine + 1 + uiProbe;
            return true;
        }
        if (uiPos == uiRunEnd && uiTaken + 1 < uiLines)
        {
            uiStopLine = uiTaken + 1;
            return true;
        }
        return false;
    };
    for (;;)
    {
        const Qe_UInt uiRunEnd = static_cast<Qe_UInt>(rkRun.size()) - 1;
        Qe_UInt j = 0;
        if (rkRun[uiRunEnd] - rkRun[uiPos] > vWrapWidth)
        {
            // The wrap rule looks no further than the first character that does not fit or the first line
            // feed, so only the characters of one line are read, however long the run.
            j = WrapCut(pwcRun + uiPos, &rkRun[uiPos], uiRunEnd - uiPos, vWrapWidth);
            if (uiPos + j == uiRunEnd && pwcRun[uiRunEnd - 1] != cwcLineFeed && uiTaken + 1 < uiLines)
            {
                // A cut at the end of the run: a line feed that begins the next line would stay on this one.
                ++uiTaken;
                rkStarts.push_back(uiRunEnd);
                TakeIn(uiTaken);
                continue;
            }
        }
        else
        {
            // The rest fits (it is at most a line long); a line feed in it ends the line, and the run goes
            // on behind it, so a following line is taken in on its own.
            const Qe_UTF16* pwcFeed = std::find(pwcRun + uiPos, pwcRun + uiRunEnd, cwcLineFeed);
            if (pwcFeed != pwcRun + uiRunEnd)
            {
                j = static_cast<Qe_UInt>(pwcFeed - (pwcRun + uiPos)) + 1;
            }
        }
        if (j != 0)
        {
            rkNewLines.push_back(j);
            uiPos += j;
            if (Settled(uiRunEnd))
            {
                break;
            }
            continue;
        }
        if (uiTaken + 1 < uiLines)
        {
            // The rest fits: the next line may give words to it.
            ++uiTaken;
            rkStarts.push_back(uiRunEnd);
            TakeIn(uiTaken);
            continue;
        }
        // The rest is the last line; an empty one only for an empty text, or behind a line feed.
        if (uiPos < uiRunEnd || rkNewLines.empty() || (uiPos > 0 && pwcRun[uiPos - 1] == cwcLineFeed))
        {
            rkNewLines.push_back(uiRunEnd - uiPos);
        }
        break;
    }

    // The new lines take the place of the lines uiFirstLine .. uiStopLine - 1.
    const Qe_UInt uiOldCount = uiStopLine - uiFirstLine;
    const Qe_UInt uiNewCount = static_cast<Qe_UInt>(rkNewLines.size());
    Qe_UInt uiChars = 0;
    for (Qe_UInt uiLength : rkNewLines)
    {
        uiChars += uiLength;
    }
    ResizeRange(m_kAccumulatedWidth, uiFirstEntry, uiChars + uiOldCount, uiChars + uiNewCount);
    Qe_UInt uiOut = uiFirstEntry;
    Qe_UInt uiStart = 0;
    for (Qe_UInt uiLength : rkNewLines)
    {
        const Qe_Value vBase = rkRun[uiStart];
        m_kAccumulatedWidth[uiOut++] = 0.0f;
        for (Qe_UInt k = 1; k <= uiLength; ++k)
        {
            m_kAccumulatedWidth[uiOut++] = rkRun[uiStart + k] - vBase;
        }
        uiStart += uiLength;
    }
    m_auiLineLengths.erase(m_auiLineLengths.begin() + uiFirstLine, m_auiLineLengths.begin() + uiStopLine);
    m_auiLineLengths.insert(m_auiLineLengths.begin() + uiFirstLine, rkNewLines.begin(), rkNewLines.end());
    SetLineTexts(uiFirstLine, uiOldCount, uiNewCount, pwcText);
    m_vTextHeight = m_vLineHeight * static_cast<Qe_Value>(LineCount());
}

// The line list still holds uiOldCount lines from uiFirst on where m_auiLineLengths now holds
// uiNewCount: the first lines are written over, the others added or removed.
void CGUIEditableText::SetLineTexts(Qe_UInt uiFirst, Qe_UInt uiOldCount, Qe_UInt uiNewCount, const Qe_UTF16* pwcText)
{
    Qe_UInt uiOffset = 0;
    for (Qe_UInt L = 0; L < uiFirst; ++L)
    {
        uiOffset += m_auiLineLengths[L];
    }
    Iterator kIt = m_kListStringsExtended.GetAt(uiFirst);
    for (Qe_UInt i = 0; i < uiNewCount; ++i)
    {
        const Qe_UInt uiLength = m_auiLineLengths[uiFirst + i];
        const ExtendedString_t kLine(Units(pwcText + uiOffset, uiLength), m_vTextWidth, m_vLineHeight);
        uiOffset += uiLength;
        if (i < uiOldCount && kIt.IsValid())
        {
            *kIt = kLine;
            ++kIt;
        }
        else if (kIt.IsValid())
        {
            m_kListStringsExtended.AddBefore(kLine, kIt);
        }
        else
        {
            m_kListStringsExtended.AddAtEnd(kLine);
        }
    }
    for (Qe_UInt i = uiNewCount; i < uiOldCount; ++i)
    {
        ExtendedStringList_t::SafeIterator kGone = m_kListStringsExtended.GetAtSafe(uiFirst + uiNewCount);
        m_kListStringsExtended.Remove(kGone);
    }
}

void CGUIEditableText::ClampIndices()
{
    const Qe_UInt uiLast = GetWidthListQuantity() - 1;
    const Qe_UInt uiEnd = PastLineFeed(std::min(SelEnd(), uiLast));
    Place(m_kIndexOfWidthList, PastLineFeed(std::min(Cursor(), uiLast)));
    Place(m_kSelStartIndexOfWidthList, PastLineFeed(std::min(SelStart(), uiEnd)));
    Place(m_kSelEndIndexOfWidthList, uiEnd);
}

void CGUIEditableText::AdaptText()
{
    if (m_bSingleLine || !m_bAdaptText)
    {
        CGUIText::AdaptText();
        return;
    }
    m_bAdaptText = false;
    m_bTextCut = false;
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        m_vTextWidth = m_pkParentObject->GetWidth() - m_vRelXPos;
        m_vTextHeight = m_pkParentObject->GetHeight() - m_vRelYPos;
    }
    SetFontState();
    if (!LayoutMatches(TextLength()) || m_vTextWidth != m_vWrapWidth)
    {
        // The text was set where this class does not see it, or the box has another width now:
        // measure and wrap it again.
        Rebuild();
    }
    Qe_Value vSpaceWidth = 0.0f;
    Qe_Value vSpaceHeight = 0.0f;
    Gfx().RequiredSpace(&ms_ckSingleSpace, vSpaceWidth, vSpaceHeight);
    Qe_Value vWidth = 0.0f;
    for (Iterator kIt = m_kListStringsExtended.GetBegin(); kIt.IsValid(); ++kIt)
    {
        vWidth = std::max(vWidth, (*kIt).m_vWidth);
    }
    const Qe_UInt uiLines = LineCount();
    SetRequiredTextWidth(vWidth);
    SetRequiredTextHeight(uiLines > 1 ? vSpaceHeight + m_vLineHeight * static_cast<Qe_Value>(uiLines - 1)
                                      : vSpaceHeight);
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

Qe_Bool CGUIEditableText::EndsWithLineFeed(Qe_UInt uiLine) const
{
    if (m_bSingleLine || uiLine >= LineCount() || m_auiLineLengths[uiLine] == 0)
    {
        return false;
    }
    const Iterator kLine = m_kListStringsExtended.GetAt(uiLine);
    if (!kLine.IsValid())
    {
        return false;
    }
    const Qe_String& rkLine = (*kLine).GetText();
    return rkLine.GetLength() > 0 && rkLine.GetInternalUTF16()[rkLine.GetLength() - 1] == cwcLineFeed;
}

Qe_UInt CGUIEditableText::ShownLength(Qe_UInt uiLine) const
{
    return m_auiLineLengths[uiLine] - (EndsWithLineFeed(uiLine) ? 1 : 0);
}

Qe_UInt CGUIEditableText::PastLineFeed(Qe_UInt uiIndex) const
{
    if (m_bSingleLine || uiIndex == 0 || uiIndex + 1 >= GetWidthListQuantity())
    {
        return uiIndex;
    }
    // Behind a line feed that ends a line the entry repeats the one before it (a line feed has no
    // width) and the next is the following line's leading 0: most indices are told apart by that alone.
    if (m_kAccumulatedWidth[uiIndex + 1] != 0.0f || m_kAccumulatedWidth[uiIndex] != m_kAccumulatedWidth[uiIndex - 1])
    {
        return uiIndex;
    }
    const CursorPos_t kPos = GetCursorPositionFromIndex(uiIndex);
    const Qe_UInt L = kPos.m_uiLineIndex;
    return L + 1 < LineCount() && kPos.m_uiCharIndex == m_auiLineLengths[L] && EndsWithLineFeed(L) ? uiIndex + 1
                                                                                                   : uiIndex;
}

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
    // The end of a line is before the line feed that ends it: behind it lies the next line.
    const Qe_UInt uiStart = LineStartIndex(kPos.m_uiLineIndex);
    return uiStart + std::min(kPos.m_uiCharIndex, ShownLength(kPos.m_uiLineIndex));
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
        // Behind a line feed that ends the line is the start of the next line.
        if (uiSum > uiCharIndex || (uiSum == uiCharIndex && !(L + 1 < LineCount() && EndsWithLineFeed(L))))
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
    Place(m_kIndexOfWidthList, PastLineFeed(std::min(uiIndexOfWidthList, GetWidthListQuantity() - 1)));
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
    SetIndexOfWidthList(LinePosToIndexOfWidthList(CursorPos_t(uiCursorPosAtLine, uiCurrentLine)));
}

void CGUIEditableText::SetSelection(Qe_UInt uiStartIndexOfWidthList, Qe_UInt uiEndIndexOfWidthList)
{
    if (uiEndIndexOfWidthList < uiStartIndexOfWidthList || uiEndIndexOfWidthList >= GetWidthListQuantity())
    {
        Trace().Log("DEBUG: ", "CGUIEditableText::SetSelection: Invalid parameters.\n", "", "");
        return;
    }
    // A bound behind a line feed stands where the cursor there would: at the start of the next line.
    Place(m_kSelStartIndexOfWidthList, PastLineFeed(uiStartIndexOfWidthList));
    Place(m_kSelEndIndexOfWidthList, PastLineFeed(uiEndIndexOfWidthList));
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
    const Qe_UInt K = Cursor();
    const Qe_UInt S = SelStart();
    const Qe_UInt E = SelEnd();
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
    const Qe_UInt o1 = CharOffsetOfIndex(SelStart());
    const Qe_UInt o2 = CharOffsetOfIndex(SelEnd());
    return o2 > o1 ? Sub(EditedText(), o1, o2 - o1) : Qe_String();
}

// The cursor goes before the character whose left half holds the point, behind the last character
// when the point lies beyond its middle. Only the addressed line's entries are walked, and never more
// of them than the width list holds.
CGUIEditableText::CursorPos_t CGUIEditableText::GetBestCursorPosition(const Qe_Value& vRelXPos,
                                                                     const Qe_Value& vRelYPos)
{
    if (m_pkParentObject == nullptr || m_kAccumulatedWidth.empty() || GetText() == nullptr ||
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
        // A line feed that ends the line is no place to hit: the line ends before it.
        n = ShownLength(uiLine);
        vStart = GetPrintLineAbsXPos(uiLine) - vParentX;
    }
    if (uiFirst >= GetWidthListQuantity())
    {
        return CursorPos_t(0, uiLine);
    }
    n = std::min(n, GetWidthListQuantity() - 1 - uiFirst);
    if (IsBidiLine())
    {
        return BestBidiCursorPosition(vRelXPos, vStart);
    }
    if (vRelXPos < vStart)
    {
        return CursorPos_t(0, uiLine);
    }
    // A sorted copy of the addressed line's entries only.
    std::vector<Qe_Value> avLine(m_kAccumulatedWidth.begin() + uiFirst, m_kAccumulatedWidth.begin() + uiFirst + n + 1);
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
    m_kAccumulatedWidth.assign(1, 0.0f);
    m_auiLineLengths.clear();
    m_kListStringsExtended.RemoveAll();
    if (!m_bSingleLine)
    {
        m_auiLineLengths.push_back(0);
        m_kListStringsExtended.AddAtEnd(ExtendedString_t(Qe_String(), m_vTextWidth, m_vLineHeight));
    }
    if (m_bPasswordMode && m_pkPassword != nullptr)
    {
        *m_pkPassword = Qe_String();
    }
    CGUIText::SetTextString(Qe_String());
    ResetIndices();
    if (m_bSingleLine)
    {
        m_vTextWidth = m_vCursorWidth;
        EnsureMinimumTextWidth();
    }
    else
    {
        m_vTextHeight = m_vLineHeight;
    }
    Insert(kText);
}

void CGUIEditableText::SetTextID(const TextResource_t& eTextID)
{
    CGUIText::SetTextID(eTextID);
    LayOut();
}

void CGUIEditableText::SetTextSingleLine(const Qe_Bool& bSingleLine)
{
    const Qe_Bool bChanged = bSingleLine != m_bSingleLine;
    CGUIText::SetTextSingleLine(bSingleLine);
    if (bChanged)
    {
        // The width list follows the mode, so it never describes lines that are not there.
        Rebuild();
    }
}

void CGUIEditableText::Insert(const Qe_String& kInsChars)
{
    if (kInsChars.GetLength() == 0 || GetText() == nullptr)
    {
        return;
    }
    const Qe_Bool bWasBidi = m_bTextIsBiDi;
    const Qe_String kCurrent = EditedText();
    if (!bWasBidi)
    {
        EnsureLayout(kCurrent.GetLength());
    }
    const Qe_UInt S = Cursor();
    const CursorPos_t kPos = GetCursorPositionFromIndex(S);
    const Qe_UInt o = std::min(S - kPos.m_uiLineIndex, kCurrent.GetLength());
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
    if (!bWasBidi && !m_bSingleLine)
    {
        // Before the lines change: the entry the cursor is placed from afterwards.
        Iterator kLine = m_kListStringsExtended.GetAt(kPos.m_uiLineIndex);
        const Qe_UInt q = MoveCurrentWidthIndexToSafePos(S, kPos.m_uiCharIndex, kLine);
        const Qe_UInt uiSafeOffset = CharOffsetOfIndex(Cursor());
        CGUIText::SetTextString(kNew);
        if (!m_bTextIsBiDi)
        {
            ComputeWidths(kShown, S);
            SetIndexOfWidthList(IndexOfCharOffset(uiSafeOffset + q + n));
            EnsureMinimumTextWidth();
            return;
        }
    }
    else
    {
        CGUIText::SetTextString(kNew);
    }
    if (bWasBidi || m_bTextIsBiDi)
    {
        // Bidirectional text is measured whole: its order and its turning points depend on every
        // character. The cursor goes behind the inserted characters of the internal form.
        const Qe_UInt uiBefore = kCurrent.GetLength();
        const Qe_UInt uiAfter = TextLength();
        Rebuild();
        SetIndexOfWidthList(IndexOfCharOffset(o + (uiAfter > uiBefore ? uiAfter - uiBefore : 0)));
        return;
    }
    ComputeWidths(kShown, S);
    SetIndexOfWidthList(S + n);
    EnsureMinimumTextWidth();
}

void CGUIEditableText::ComputeWidths(const Qe_String& kAdjustedStr, Qe_UInt uiStartIndexOfWidthList)
{
    const Qe_UInt S = uiStartIndexOfWidthList;
    const Qe_String* pkText = GetText();
    const Qe_UInt uiInserted = kAdjustedStr.GetLength();
    if (S >= GetWidthListQuantity() || pkText == nullptr || uiInserted == 0)
    {
        return;
    }
    if (m_bTextIsBiDi)
    {
        ComputeBidiWidths(kAdjustedStr, S);
        return;
    }
    const Qe_UInt uiLength = pkText->GetLength();
    // The characters the width list holds, and the ones the text holds beside them.
    const Qe_UInt uiHeld = GetWidthListQuantity() - (m_bSingleLine ? 1 : LineCount());
    if (uiLength != uiHeld + uiInserted || (!m_bSingleLine && !LayoutMatches(uiHeld)))
    {
        // The text does not hold the string beside what was measured: it is measured whole.
        Rebuild();
        return;
    }
    const CursorPos_t kPos = GetCursorPositionFromIndex(S);
    const Qe_UInt o = S - kPos.m_uiLineIndex;
    // The entries of the insertion's line behind the insertion point.
    Qe_UInt uiRest = 0;
    if (m_bSingleLine)
    {
        uiRest = GetWidthListQuantity() - 1 - S;
    }
    else
    {
        if (kPos.m_uiLineIndex >= LineCount())
        {
            return;
        }
        uiRest = m_auiLineLengths[kPos.m_uiLineIndex] - kPos.m_uiCharIndex;
    }
    std::vector<Qe_Value> avCredits;
    MeasureCredits(o > 0 && o - 1 < uiLength ? pkText->GetInternalUTF16()[o - 1] : 0, kAdjustedStr, avCredits);
    const Qe_Value vBefore = m_kAccumulatedWidth[S];
    ResizeRange(m_kAccumulatedWidth, S + 1, 0, uiInserted);
    Qe_Value vAcc = vBefore;
    for (Qe_UInt k = 1; k <= uiInserted; ++k)
    {
        vAcc += avCredits[k - 1];
        m_kAccumulatedWidth[S + k] = vAcc;
    }
    // The characters behind the insertion keep their widths and move by the width inserted.
    const Qe_Value vShift = vAcc - vBefore;
    for (Qe_UInt i = S + uiInserted + 1; i <= S + uiInserted + uiRest && i < GetWidthListQuantity(); ++i)
    {
        m_kAccumulatedWidth[i] += vShift;
    }
    if (m_bSingleLine)
    {
        RecreditAt(o + uiInserted);
        m_vTextWidth = m_kAccumulatedWidth.back() + m_vCursorWidth;
        EnsureMinimumTextWidth();
        return;
    }
    m_auiLineLengths[kPos.m_uiLineIndex] += uiInserted;
    RecreditAt(o + uiInserted);
    // An inserted space can let a part of the line's first word move up, so the re-flow starts at the
    // line before.
    ReflowLines(kPos.m_uiLineIndex > 0 ? kPos.m_uiLineIndex - 1 : 0, o + uiInserted + 1, pkText->GetInternalUTF16());
    EnsureMinimumTextWidth();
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
    Qe_UInt A = uiStartIndexOfWidthList;
    Qe_UInt B = uiEndIndexOfWidthList;
    if (!bWasBidi)
    {
        EnsureLayout(n);
        A = std::min(A, GetWidthListQuantity() - 1);
        B = std::min(B, GetWidthListQuantity() - 1);
    }
    const CursorPos_t kFirst = GetCursorPositionFromIndex(A);
    const CursorPos_t kLast = GetCursorPositionFromIndex(B);
    const Qe_UInt o1 = A - kFirst.m_uiLineIndex;
    const Qe_UInt o2 = std::max(o1, B - kLast.m_uiLineIndex);
    CGUIText::SetTextString(Sub(kCurrent, 0, o1) + Tail(kCurrent, o2));
    if (m_bPasswordMode && m_pkPassword != nullptr)
    {
        *m_pkPassword = Sub(*m_pkPassword, 0, o1) + Tail(*m_pkPassword, o2);
    }
    if (bWasBidi || m_bTextIsBiDi)
    {
        // The whole line is measured again and its turning points rebuilt.
        Rebuild();
        SetIndexOfWidthList(m_bSingleLine ? A : IndexOfCharOffset(o1));
        return;
    }
    if (m_bSingleLine)
    {
        SetIndexOfWidthList(A);
        const Qe_Value vRemoved = m_kAccumulatedWidth[B] - m_kAccumulatedWidth[A];
        ResizeRange(m_kAccumulatedWidth, A + 1, B - A, 0);
        for (Qe_UInt i = A + 1; i < GetWidthListQuantity(); ++i)
        {
            m_kAccumulatedWidth[i] -= vRemoved;
        }
        RecreditAt(o1);
        m_vTextWidth = m_kAccumulatedWidth.back() + m_vCursorWidth;
        EnsureMinimumTextWidth();
        SetIndexOfWidthList(A);
        return;
    }

    // Multi-line: the lines from the first to the last touched become one line, the first's
    // characters before the removal followed by the last's behind it, which is then re-flowed from
    // the line before it on.
    const Qe_UInt L1 = kFirst.m_uiLineIndex;
    const Qe_UInt L2 = kLast.m_uiLineIndex;
    Iterator kLine = m_kListStringsExtended.GetAt(L1);
    const Qe_UInt q = MoveCurrentWidthIndexToSafePos(A, kFirst.m_uiCharIndex, kLine);
    const Qe_UInt uiSafeOffset = CharOffsetOfIndex(Cursor());
    const Qe_UInt uiLastLineEnd = LineStartIndex(L2) + m_auiLineLengths[L2];
    const Qe_Value vAtA = m_kAccumulatedWidth[A];
    const Qe_Value vAtB = m_kAccumulatedWidth[B];
    for (Qe_UInt i = B + 1; i <= uiLastLineEnd; ++i)
    {
        m_kAccumulatedWidth[i] += vAtA - vAtB;
    }
    ResizeRange(m_kAccumulatedWidth, A + 1, B - A, 0);
    m_auiLineLengths[L1] = kFirst.m_uiCharIndex + (m_auiLineLengths[L2] - kLast.m_uiCharIndex);
    m_auiLineLengths.erase(m_auiLineLengths.begin() + L1 + 1, m_auiLineLengths.begin() + L2 + 1);
    for (Qe_UInt L = L1 + 1; L <= L2; ++L)
    {
        ExtendedStringList_t::SafeIterator kGone = m_kListStringsExtended.GetAtSafe(L1 + 1);
        m_kListStringsExtended.Remove(kGone);
    }
    RecreditAt(o1);
    ReflowLines(L1 > 0 ? L1 - 1 : 0, o1 + 1, GetText()->GetInternalUTF16());
    SetIndexOfWidthList(IndexOfCharOffset(uiSafeOffset + q));
    EnsureMinimumTextWidth();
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

void CGUIEditableText::AdjustStr(Qe_String* pkResultStr, Qe_String* pkStrToAnalyse, Qe_String* pkRestStr,
                                 WidthListIterator& StartWidthIter)
{
    const Qe_String kLine = pkStrToAnalyse != nullptr ? *pkStrToAnalyse : Qe_String();
    const Qe_UInt uiLength = kLine.GetLength();
    Qe_UInt j = uiLength;
    if (uiLength > 0)
    {
        // A line that fits stays whole, unless a line feed inside it ends it earlier.
        const Qe_Value* pvEntries = &*StartWidthIter;
        if (pvEntries[uiLength] - pvEntries[0] > m_vTextWidth || HoldsLineFeed(kLine))
        {
            j = WrapCut(kLine.GetInternalUTF16(), pvEntries, uiLength, m_vTextWidth);
        }
        StartWidthIter += static_cast<std::ptrdiff_t>(j);
    }
    if (pkResultStr != nullptr)
    {
        *pkResultStr = Sub(kLine, 0, j);
    }
    if (pkRestStr != nullptr)
    {
        *pkRestStr = Tail(kLine, j);
    }
}

void CGUIEditableText::AdjustWidths(Iterator& StartStrIter, WidthListIterator& StartWidthIter,
                                    WidthListIterator& EndWidthIter)
{
    if (m_bSingleLine || GetText() == nullptr || !StartStrIter.IsValid())
    {
        return;
    }
    Qe_UInt uiLine = 0;
    Iterator kIt = m_kListStringsExtended.GetBegin();
    while (kIt.IsValid() && !(kIt == StartStrIter))
    {
        ++kIt;
        ++uiLine;
    }
    if (!kIt.IsValid())
    {
        return;
    }
    if (!LayoutMatches(TextLength()))
    {
        // The lines do not hold the text: it is wrapped whole.
        Rebuild();
        uiLine = 0;
    }
    else
    {
        Qe_UInt uiLineEnd = 0;
        for (Qe_UInt L = 0; L <= uiLine; ++L)
        {
            uiLineEnd += m_auiLineLengths[L];
        }
        const Qe_String kMeasured = MeasuredText();
        ReflowLines(uiLine, uiLineEnd, kMeasured.GetInternalUTF16());
    }
    ClampIndices();
    StartStrIter = m_kListStringsExtended.GetAt(uiLine);
    StartWidthIter = m_kAccumulatedWidth.begin() + static_cast<std::ptrdiff_t>(LineStartIndex(uiLine));
    EndWidthIter = StartWidthIter + static_cast<std::ptrdiff_t>(m_auiLineLengths[uiLine]);
}

Qe_UInt CGUIEditableText::MoveCurrentWidthIndexToSafePos(Qe_UInt uiCurrentWidthIndex, Qe_UInt uiCursorPosAtCurrentLine,
                                                         Iterator& StrIter)
{
    const Qe_UInt i = uiCurrentWidthIndex;
    Qe_UInt c = uiCursorPosAtCurrentLine;
    if (!StrIter.IsValid() || c > i)
    {
        return 0;
    }
    Iterator kPrevious(StrIter);
    --kPrevious;
    if (kPrevious.IsValid() && i >= c + 1)
    {
        // Behind the last space of the previous line: its last word may move down to this line.
        const Qe_String& rkPrevious = (*kPrevious).GetText();
        const Qe_UInt uiLength = rkPrevious.GetLength();
        Qe_UInt uiWord = 0;
        for (Qe_UInt k = uiLength; k > 0; --k)
        {
            if (rkPrevious.GetInternalUTF16()[k - 1] == cwcSpace)
            {
                uiWord = uiLength - k;
                break;
            }
        }
        const Qe_UInt uiIndex = i - c - 1 >= uiWord ? i - c - 1 - uiWord : 0;
        SetIndexOfWidthList(uiIndex);
        return c + (i - c - 1 - uiIndex);
    }
    // The first line: behind the last space before the cursor.
    const Qe_String& rkLine = (*StrIter).GetText();
    for (Qe_UInt s = std::min(c, rkLine.GetLength()); s > 0; --s)
    {
        if (rkLine.GetInternalUTF16()[s - 1] == cwcSpace)
        {
            SetIndexOfWidthList(s);
            return c - s;
        }
    }
    SetIndexOfWidthList(i);
    return 0;
}

void CGUIEditableText::SetWordWrap(Qe_Bool bWordWrap, const Qe_Value& vWidth)
{
    if (bWordWrap == !m_bSingleLine)
    {
        return;
    }
    // Entries measured in the mode that ends are taken over; bidirectional text is measured again,
    // its single line holding the entries in display order, and so is a text with a line feed, which a
    // single line shows as the font draws it and lines do not show.
    const Qe_Bool bTakeOver =
        GetText() != nullptr && !m_bTextIsBiDi && LayoutMatches(TextLength()) && !HoldsLineFeed(*GetText());
    CGUIText::SetTextSingleLine(!bWordWrap);
    ResetIndices();
    if (bWordWrap)
    {
        SetTextWidth(vWidth);
        SetTextHeight(FLT_MAX);
    }
    else
    {
        SetTextHeight(m_vLineHeight);
    }
    if (!bTakeOver)
    {
        Rebuild();
    }
    else if (bWordWrap)
    {
        // The single line's entries become one line, re-flowed from there.
        EnsureMinimumTextWidth();
        const Qe_String* pkText = GetText();
        const Qe_UInt n = pkText->GetLength();
        m_auiLineLengths.assign(1, n);
        m_kListStringsExtended.RemoveAll();
        m_kListStringsExtended.AddAtEnd(ExtendedString_t(*pkText, m_vTextWidth, m_vLineHeight));
        ReflowLines(0, n, pkText->GetInternalUTF16());
    }
    else
    {
        // Every line's entries go on from the width of the text before it; its leading 0 goes.
        Qe_UInt uiIn = 0;
        Qe_UInt uiOut = 0;
        Qe_Value vBase = 0.0f;
        for (Qe_UInt L = 0; L < LineCount(); ++L)
        {
            const Qe_UInt uiLength = m_auiLineLengths[L];
            if (L == 0)
            {
                m_kAccumulatedWidth[uiOut++] = 0.0f;
            }
            for (Qe_UInt k = 1; k <= uiLength; ++k)
            {
                m_kAccumulatedWidth[uiOut++] = vBase + m_kAccumulatedWidth[uiIn + k];
            }
            vBase = m_kAccumulatedWidth[uiOut - 1];
            uiIn += uiLength + 1;
        }
        m_kAccumulatedWidth.resize(uiOut);
        m_auiLineLengths.clear();
        m_kListStringsExtended.RemoveAll();
        m_vTextWidth = m_kAccumulatedWidth.back() + m_vCursorWidth;
        EnsureMinimumTextWidth();
    }
    SetIndexOfWidthList(0);
}

void CGUIEditableText::SetFont(const FontResource_t& eFontID)
{
    if (eFontID == m_eFont)
    {
        return;
    }
    CGUIText::SetFont(eFontID);
    ResetIndices();
    const Qe_Value vOldLineHeight = m_vLineHeight;
    m_vLineHeight = MeasureLineHeight();
    if (m_bSingleLine)
    {
        SetTextWidth(FLT_MAX);
        if (m_vTextHeight == vOldLineHeight)
        {
            SetTextHeight(m_vLineHeight);
        }
        Rebuild();
    }
    else
    {
        LayOut();
    }
    SetIndexOfWidthList(0);
}

// The text element's FitString breaks every paragraph (the text up to a line feed), line after line, as
// its layout does in a box of unlimited height; a line feed stays in the text as the last character of
// the paragraph's last line. The text is measured whole, as everywhere in this class (so a kerned pair
// across a line break counts as it does once word wrap is off), and every line's entries are those
// widths from its start.
void CGUIEditableText::FitLines()
{
    if (m_vLineHeight == 0.0f)
    {
        m_vLineHeight = MeasureLineHeight();
    }
    SetFontState();
    EnsureMinimumTextWidth();
    m_vTextHeight = FLT_MAX;
    m_vWrapWidth = m_vTextWidth;
    const Qe_String kText(*GetText());
    const Qe_UInt uiLength = kText.GetLength();
    const Qe_UTF16* pwcText = kText.GetInternalUTF16();
    std::vector<Qe_Value>& rkWhole = m_avReflowWidths;
    MeasureText(rkWhole);
    m_auiLineLengths.clear();
    m_kListStringsExtended.RemoveAll();
    m_kAccumulatedWidth.clear();
    m_kAccumulatedWidth.reserve(uiLength + 1);
    Qe_UInt uiOffset = 0;
    Qe_UInt uiHyphenOffset = 0;
    // Every paragraph, also the empty one behind a closing line feed (or of an empty text).
    for (Qe_UInt uiParagraph = 0; uiParagraph <= uiLength; uiParagraph = uiOffset)
    {
        const Qe_UInt uiParagraphEnd =
            static_cast<Qe_UInt>(std::find(pwcText + uiParagraph, pwcText + uiLength, cwcLineFeed) - pwcText);
        const Qe_Bool bLineFeed = uiParagraphEnd < uiLength;
        Qe_String kRest(Sub(kText, uiParagraph, uiParagraphEnd - uiParagraph));
        do
        {
            ExtendedString_t kFitted;
            Qe_String kNewRest;
            FitString(kFitted, kRest, kNewRest, uiHyphenOffset);
            Qe_UInt uiLine = kFitted.GetText().GetLength();
            const Qe_UInt uiLeft = uiParagraphEnd - uiOffset;
            if (uiLine == 0 || uiLine > uiLeft || kNewRest.GetLength() != uiLeft - uiLine)
            {
                // Nothing fits (a wrap width narrower than a character): one character per line, as the
                // wrap rule of the edits keeps.
                uiLine = std::min<Qe_UInt>(std::max<Qe_UInt>(uiLine, 1), uiLeft);
                kNewRest = Tail(kRest, uiLine);
            }
            if (bLineFeed && uiOffset + uiLine == uiParagraphEnd)
            {
                // The paragraph's last line: its line feed ends it.
                ++uiLine;
            }
            m_kAccumulatedWidth.push_back(0.0f);
            for (Qe_UInt k = 1; k <= uiLine; ++k)
            {
                m_kAccumulatedWidth.push_back(rkWhole[uiOffset + k] - rkWhole[uiOffset]);
            }
            m_auiLineLengths.push_back(uiLine);
            m_kListStringsExtended.AddAtEnd(ExtendedString_t(Sub(kText, uiOffset, uiLine), m_vTextWidth, m_vLineHeight));
            uiOffset += uiLine;
            kRest = kNewRest;
        } while (uiOffset < uiParagraphEnd);
        if (!bLineFeed)
        {
            break;
        }
    }
    m_vTextHeight = m_vLineHeight * static_cast<Qe_Value>(LineCount());
}

// ---------------------------------------------------------------------------------------------------
// Bidirectional text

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
    // The widths of the first k characters in logical order.
    std::vector<Qe_Value> avLogical;
    MeasureText(avLogical);
    m_kAccumulatedWidth.assign(n + 1, 0.0f);
    if (n > 0)
    {
        // The resolver gives levels for its first 1024 characters; any further ones (a text that came
        // in whole, not typed) take the direction of the last resolved one.
        std::vector<int> aiLevels(std::max<Qe_UInt>(n, static_cast<Qe_UInt>(GUIBiDi::ciMaxBidiChars)), 1);
        const int iResolved = GUIBiDi::GetEmbeddingLevels(kMeasured, aiLevels.data());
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
                m_kAccumulatedWidth[k] = avLogical[k];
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
                    m_kAccumulatedWidth[uiEntry++] = avLogical[j];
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
    const Qe_Value u = n > 0 && GetLTRpivotField(n - 1, kField) ? Entry(kField.m_uiStartLtR + 1) : m_kAccumulatedWidth.back();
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
    const Qe_UInt uiCursor = Cursor();
    Rebuild();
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
    if (n >= m_kAccumulatedWidth.size() || x >= m_kAccumulatedWidth.size())
    {
        return false;
    }
    const Qe_Value ws = m_kAccumulatedWidth[n];
    const Qe_Value wx = m_kAccumulatedWidth[x];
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
    std::vector<Qe_Value> avSorted(m_kAccumulatedWidth);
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
    if (Cursor() >= m_kAccumulatedWidth.size() || m_pkParentObject == nullptr)
    {
        return CGUIRect(0.0f, 0.0f, m_vCursorWidth, m_vLineHeight);
    }
    AdaptText();
    const CursorPos_t kPos = GetCursorPositionFromIndex(Cursor());
    const Qe_Value v = m_kAccumulatedWidth[Cursor()];
    const Qe_Value y = GetVerStartAbsYPos() + static_cast<Qe_Value>(kPos.m_uiLineIndex) * m_vLineHeight;
    if (IsBidiLine())
    {
        // Measured from the right edge; inside a left-to-right field from the field's start.
        const Qe_UInt k = Cursor();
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
    if (m_pkParentObject == nullptr || SelEnd() >= m_kAccumulatedWidth.size())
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
        for (Qe_UInt i = SelStart(); i < SelEnd(); ++i)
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
        rkGfx.FilledRect(vStart + m_kAccumulatedWidth[SelStart()], vTop, vStart + m_kAccumulatedWidth[SelEnd()],
                         vTop + m_vLineHeight);
        return;
    }
    const CursorPos_t kFirst = GetCursorPositionFromIndex(SelStart());
    Qe_UInt uiLine = kFirst.m_uiLineIndex;
    Qe_UInt uiIndex = SelStart();
    Qe_UInt k = kFirst.m_uiCharIndex;
    while (uiLine < LineCount() && uiIndex < m_kAccumulatedWidth.size())
    {
        const Qe_UInt uiLineEnd = uiIndex + (m_auiLineLengths[uiLine] - k);
        const Qe_Bool bLast = uiLineEnd >= SelEnd();
        const Qe_UInt uiEnd = bLast ? SelEnd() : uiLineEnd;
        const Qe_Value vStart = GetPrintLineAbsXPos(uiLine);
        const Qe_Value y = vTop + static_cast<Qe_Value>(uiLine) * m_vLineHeight;
        rkGfx.FilledRect(vStart + m_kAccumulatedWidth[uiIndex], y, vStart + m_kAccumulatedWidth[uiEnd], y + m_vLineHeight);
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

void CGUIEditableText::PrintLine(const Qe_Value& vX, const Qe_Value& vY, const ExtendedString_t& rkLine)
{
    const Qe_String& rkText = rkLine.GetText();
    const Qe_UInt uiLength = rkText.GetLength();
    if (m_bSingleLine || uiLength == 0 || rkText.GetInternalUTF16()[uiLength - 1] != cwcLineFeed)
    {
        CGUIText::PrintLine(vX, vY, rkLine);
        return;
    }
    // The line feed that ends the line is not drawn: a font would show a box for it.
    const Qe_String kShown(Units(rkText.GetInternalUTF16(), uiLength - 1));
    Gfx().Text(vX, vY, &kShown);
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
    // The box height as written: a multi-line text keeps it (below) rather than its lines' height, for
    // the height written may be one that the text was given, such as its edit's.
    Qe_Value vStoredHeight = m_vTextHeight;
    if (uiVersion >= 3)
    {
        ReadAttributesFromStream();
        vStoredHeight = m_vTextHeight;
        ReadTextFromStream();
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
        ReadAttributesFromStream();
        vStoredHeight = m_vTextHeight;
        ReadTextFromStream();
    }
    SetRotation(CGUICommonEnums::RO_0);
    // The mode and the text came in through the text element: measure both again.
    m_vLineHeight = MeasureLineHeight();
    if (m_bSingleLine)
    {
        SetTextWidth(FLT_MAX);
    }
    Rebuild();
    if (!m_bSingleLine)
    {
        m_vTextHeight = vStoredHeight;
    }
    SetIndexOfWidthList(GetWidthListQuantity() - 1);
    SetPasswordCharacter(m_kPwdChar);
    SetPasswordMode(bPasswordMode);
}
