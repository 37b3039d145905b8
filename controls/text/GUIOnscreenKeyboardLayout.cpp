/*
 * Holds a keyboard layout as a tree of owned pages, rows (lines), keys and optional sub-key sets.
 * It reads the layout through the stream reader in two formats and writes it back in the newer
 * one. Reading builds each level in pending unique_ptr vectors and moves them into the owning
 * arrays only once that level is complete, so a throw part way through keeps the finished pages
 * and frees the rest. CalcKeyRects gives each key a rectangle, with equal row heights per page and
 * key widths in proportion to their weights. Each Delete function looks its element up by pointer,
 * destroys it and lays the keys out again at the stored size, and destruction cascades from page
 * to lines to keys to sub-key sets.
 */
#include "controls/text/GUIOnscreenKeyboardLayout.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"

#include <memory>
#include <vector>

namespace
{
const Qe_Char* const cpcFileName = "GUIOnscreenKeyboardLayout";

// Writes the message to the component manager's trace under this file's tag, with the given number
// turned into a string as the line.
void LogError(const Qe_String& kMessage, Qe_UInt uiLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, cpcFileName, Qe_String(uiLine));
}

// Destroys every element of an owning pointer array and empties it.
template <typename T>
void DeleteAll(Qe_TArray<T*>& rkArray)
{
    // Each slot is set to null after its element is deleted, and the quantity then drops to zero,
    // so the array can be reused.
    for (Qe_UInt ui = 0; ui < rkArray.GetQuantity(); ++ui)
    {
        delete rkArray[ui];
        rkArray[ui] = nullptr;
    }
    rkArray.SetQuantity(0, false);
}

// Appends an element made by the caller; the array owns it from now on (also when growing fails).
template <typename T>
T* Append(Qe_TArray<T*>& rkArray, std::unique_ptr<T>& rkElement)
{
    // Ownership is released only after AddElement returns, and the raw pointer is returned so the
    // caller can fill in the new element.
    rkArray.AddElement(rkElement.get(), true);
    return rkElement.release();
}

// Elements read from a file gather here (room reserved for the checked count, so reading stays linear
// in the number of elements) until their container is complete.
template <typename T>
using Pending_t = std::vector<std::unique_ptr<T>>;

// Callers reserve only after the count has passed CheckedCount, so an oversized count read from a
// file is rejected before any memory is requested.
template <typename T>
void Reserve(Pending_t<T>& rkPending, Qe_UInt uiCount)
{
    rkPending.reserve(uiCount);
}

// Moves the gathered elements to the end of the owning array in one step.
template <typename T>
void Transfer(Pending_t<T>& rkFrom, Qe_TArray<T*>& rkTo)
{
    // Nothing is pending, so the array is left unresized.
    if (rkFrom.empty())
    {
        return;
    }
    const Qe_UInt uiOld = rkTo.GetQuantity();
    // The array grows once by the pending count. For example, 3 existing and 2 pending give a
    // quantity of 5, with slots 3 and 4 receiving the new pointers.
    rkTo.SetQuantity(uiOld + static_cast<Qe_UInt>(rkFrom.size()), true);
    for (size_t ui = 0; ui < rkFrom.size(); ++ui)
    {
        // Each owner gives up its pointer as the array takes it, and clear() then discards the
        // empty owners.
        rkTo[uiOld + static_cast<Qe_UInt>(ui)] = rkFrom[ui].release();
    }
    rkFrom.clear();
}

// Removes (without destroying) the element at the index, moving the following ones forward.
template <typename T>
void RemoveAt(Qe_TArray<T*>& rkArray, Qe_UInt uiIndex)
{
    // Precondition: the index is below a nonzero quantity, which callers ensure by getting it from
    // IndexOf. Removing index 1 of 4 moves slots 2 and 3 into 1 and 2 and leaves a quantity of 3.
    const Qe_UInt uiQuantity = rkArray.GetQuantity();
    for (Qe_UInt ui = uiIndex; ui + 1 < uiQuantity; ++ui)
    {
        rkArray[ui] = rkArray[ui + 1];
    }
    rkArray.SetQuantity(uiQuantity - 1, true);
}

// A linear search by pointer identity that reports the first match. The index is left untouched
// when nothing matches.
template <typename T>
Qe_Bool IndexOf(const Qe_TArray<T*>& rkArray, const T* pkElement, Qe_UInt& ruiIndex)
{
    for (Qe_UInt ui = 0; ui < rkArray.GetQuantity(); ++ui)
    {
        if (rkArray[ui] == pkElement)
        {
            ruiIndex = ui;
            return true;
        }
    }
    return false;
}

// The one-character label of a code (its low 16 bits).
Qe_String LabelOfCode(Qe_UInt uiCode)
{
    // Only the low 16 bits are kept, so a code of 0x12345 gives the single code unit 0x2345. The
    // array is zero-terminated and the string is built with length 1.
    const Qe_UTF16 awcChar[2] = {static_cast<Qe_UTF16>(uiCode & 0xFFFFu), 0};
    return Qe_String(awcChar, 1);
}

// The caller name placed in the messages of the signed count check, which only the version 1
// reader uses.
const Qe_Char* const cpcReaderName = "CGUIOnscreenKeyboardLayout::ReadFromStream";
} // namespace

// Used for the signed counts of version 1. A negative count is logged and raised as a streaming
// exception at the reader's current line. Any other count is passed to the reader's CheckItemCount
// with the number of values per item before it is used as a loop bound and reservation.
Qe_UInt CGUIOnscreenKeyboardLayout::CheckedCount(CGUIStreamReader& rkReader, Qe_Int iCount,
                                                 Qe_UInt uiValuesPerItem, const Qe_Char* pcTag,
                                                 const Qe_Char* pcCaller)
{
    if (iCount < 0)
    {
        LogError(Qe_String(pcCaller) + ": Negative count " + Qe_String(iCount) + " of '" + pcTag + "'.\n",
                 __LINE__);
        throw CGUIStreamingException("", rkReader.GetCurLine(), pcTag, "");
    }
    rkReader.CheckItemCount(static_cast<Qe_UInt>(iCount), uiValuesPerItem, pcTag);
    return static_cast<Qe_UInt>(iCount);
}

// Used for the unsigned counts of version 2, so there is no sign check, only the reader's
// item-count check.
Qe_UInt CGUIOnscreenKeyboardLayout::CheckedCount(CGUIStreamReader& rkReader, Qe_UInt uiCount,
                                                 Qe_UInt uiValuesPerItem, const Qe_Char* pcTag)
{
    rkReader.CheckItemCount(uiCount, uiValuesPerItem, pcTag);
    return uiCount;
}

// ---- Elements ----

CGUIOnscreenKeyboardLayout::KeyboardKey_t::KeyboardKey_t()
    : eType(KT_PRINTABLE_KEY), kString(), uiKeyCode(0), ubWidth(1), kRect(), pkSubChars(nullptr)
{
}

// Deleting a key also deletes its sub-key set, which in turn deletes the sub-keys.
CGUIOnscreenKeyboardLayout::KeyboardKey_t::~KeyboardKey_t()
{
    delete pkSubChars;
}

// A set starts with one row; the version 2 reader changes this to two rows when there are more
// than five sub-keys.
CGUIOnscreenKeyboardLayout::KeyboardSubChars_t::KeyboardSubChars_t() : uiNumRows(1), pkKeys() {}

CGUIOnscreenKeyboardLayout::KeyboardSubChars_t::~KeyboardSubChars_t()
{
    DeleteAll(pkKeys);
}

// The total starts at 1 and is overwritten by both readers.
CGUIOnscreenKeyboardLayout::KeyboardLine_t::KeyboardLine_t() : uiTotalWidth(1), kRect(), pkKeys() {}

CGUIOnscreenKeyboardLayout::KeyboardLine_t::~KeyboardLine_t()
{
    DeleteAll(pkKeys);
}

CGUIOnscreenKeyboardLayout::KeyboardPage_t::KeyboardPage_t() : eType(PT_UNKNOWN), ubIndex(0), pkLines() {}

CGUIOnscreenKeyboardLayout::KeyboardPage_t::~KeyboardPage_t()
{
    DeleteAll(pkLines);
}

// ---- Layout ----

CGUIOnscreenKeyboardLayout::CGUIOnscreenKeyboardLayout() : m_pkPages(), m_vWidth(0.0f), m_vHeight(0.0f) {}

CGUIOnscreenKeyboardLayout::~CGUIOnscreenKeyboardLayout()
{
    Clear();
}

// Deletes every page, and through the element destructors every line, key and sub-key below it.
void CGUIOnscreenKeyboardLayout::Clear()
{
    DeleteAll(m_pkPages);
}

// The layout is cleared first, so a read replaces the layout rather than appending to it. Version
// 1 selects the old group format and version 0 only logs, leaving the layout empty. Every other
// value, negative ones included, is read as the page format that WriteToStream produces.
void CGUIOnscreenKeyboardLayout::ReadFromStream()
{
    Clear();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("KeyboardLayout");
    const Qe_Int iVersion = rkReader.ReadInt("Version");
    if (iVersion == 1)
    {
        ReadVersion1();
    }
    else if (iVersion == 0)
    {
        LogError("CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid keyboard-layout.\n",
                 558);
    }
    else
    {
        ReadVersion2();
    }
}

// Reads four groups in a fixed order that maps to the uppercase, lowercase, numbers and symbols
// pages. Each character string becomes a printable key carrying the code of its first character,
// unless it equals one of the table's words. Those become page-switch or special keys with the
// table's code and label. Keys keep the default weight of 1.
void CGUIOnscreenKeyboardLayout::ReadVersion1()
{
    static const KeyboardPageType_t caeGroupPages[4] = {PT_UPPERCASE, PT_LOWERCASE, PT_NUMBERS, PT_SYMBOLS};
    struct Word_t
    {
        const Qe_Char* pcWord;
        KeyboardKeyType_t eType;
        Qe_UInt uiCode;
        // A nonzero value is used as a one-unit label through LabelOfCode; otherwise the word's
        // text label is used.
        Qe_UTF16 wcLabel; // 0: the word's own label
        const Qe_Char* pcLabel;
    };
    static const Word_t cakWords[] = {
        {"abc", KT_PAGE_LOWERCASE, 0, 0, "abc"},  {"ABC", KT_PAGE_UPPERCASE, 0, 0, "ABC"},
        {"123", KT_PAGE_NUMBERS, 0, 0, "123"},    {"SYM", KT_PAGE_SYMBOLS, 0, 0, "SYM"},
        {"SPACE", KT_SPECIAL_KEY, 32, 0, "Space"}, {"ENTER", KT_SPECIAL_KEY, 13, 0x23CE, nullptr},
        {"BACK", KT_SPECIAL_KEY, 8, 0x232B, nullptr}};

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    Pending_t<KeyboardPage_t> akPages;
    try
    {
        for (Qe_UInt uiGroup = 0; uiGroup < 4; ++uiGroup)
        {
            rkReader.DeleteCommentTag("Group");
            std::unique_ptr<KeyboardPage_t> pkPage(new KeyboardPage_t());
            pkPage->eType = caeGroupPages[uiGroup];
            const Qe_UInt uiRows = CheckedCount(rkReader, rkReader.ReadInt("RowCount"), cuiValuesPerGroupRow,
                                                "RowCount", cpcReaderName);
            Pending_t<KeyboardLine_t> akLines;
            Reserve(akLines, uiRows);
            for (Qe_UInt uiRow = 0; uiRow < uiRows; ++uiRow)
            {
                std::unique_ptr<KeyboardLine_t> pkLine(new KeyboardLine_t());
                rkReader.DeleteCommentTag("Row");
                // The row width is read only to advance the stream and is not kept.
                rkReader.ReadFloat("RowWidth");
                const Qe_UInt uiChars = CheckedCount(rkReader, rkReader.ReadInt("CharCount"),
                                                     cuiValuesPerChar, "CharCount", cpcReaderName);
                Pending_t<KeyboardKey_t> akKeys;
                Reserve(akKeys, uiChars);
                for (Qe_UInt uiChar = 0; uiChar < uiChars; ++uiChar)
                {
                    const Qe_String kText = rkReader.ReadString("Char");
                    std::unique_ptr<KeyboardKey_t> pkKey(new KeyboardKey_t());
                    pkKey->eType = KT_PRINTABLE_KEY;
                    // The code is the first character of the text taken as UTF-32; the full text
                    // stays the label.
                    pkKey->uiKeyCode = kText.GetCharacterUTF32At(0);
                    pkKey->kString = kText;
                    for (const Word_t& rkWord : cakWords)
                    {
                        if (kText == Qe_String(rkWord.pcWord))
                        {
                            pkKey->eType = rkWord.eType;
                            pkKey->uiKeyCode = rkWord.uiCode;
                            pkKey->kString =
                                rkWord.wcLabel != 0 ? LabelOfCode(rkWord.wcLabel) : Qe_String(rkWord.pcLabel);
                            break;
                        }
                    }
                    akKeys.push_back(std::move(pkKey));
                }
                // Every key here has weight 1, so the row total is the number of keys.
                pkLine->uiTotalWidth = static_cast<Qe_UByte>(akKeys.size());
                Transfer(akKeys, pkLine->pkKeys);
                akLines.push_back(std::move(pkLine));
                rkReader.DeleteCommentTag("/Row");
            }
            Transfer(akLines, pkPage->pkLines);
            akPages.push_back(std::move(pkPage));
            rkReader.DeleteCommentTag("/Group");
        }
        rkReader.DeleteCommentTag("/KeyboardLayout");
    }
    catch (...)
    {
        // The pages completed before the failure stay.
        Transfer(akPages, m_pkPages);
        // The page currently being built and its rows are freed by their unique_ptrs during
        // unwinding and never reach m_pkPages. The rethrow lets the caller see the failure.
        throw;
    }
    Transfer(akPages, m_pkPages);
}

// Every count is unsigned. Each page stores its type and rows, each key its type, label, hex code,
// weight and sub-keys. Sub-keys carry only a type, label and code, so they keep the default
// weight.
void CGUIOnscreenKeyboardLayout::ReadVersion2()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    Pending_t<KeyboardPage_t> akPages;
    try
    {
        const Qe_UInt uiPages = CheckedCount(rkReader, rkReader.ReadUInt("Pages"), cuiValuesPerPage, "Pages");
        Reserve(akPages, uiPages);
        for (Qe_UInt uiPage = 0; uiPage < uiPages; ++uiPage)
        {
            std::unique_ptr<KeyboardPage_t> pkPage(new KeyboardPage_t());
            rkReader.DeleteCommentTag("Page");
            pkPage->eType = static_cast<KeyboardPageType_t>(rkReader.ReadUInt("Type"));
            const Qe_UInt uiRows = CheckedCount(rkReader, rkReader.ReadUInt("Rows"), cuiValuesPerRow, "Rows");
            Pending_t<KeyboardLine_t> akLines;
            Reserve(akLines, uiRows);
            for (Qe_UInt uiRow = 0; uiRow < uiRows; ++uiRow)
            {
                std::unique_ptr<KeyboardLine_t> pkLine(new KeyboardLine_t());
                rkReader.DeleteCommentTag("Row");
                const Qe_UInt uiKeys =
                    CheckedCount(rkReader, rkReader.ReadUInt("NumKeys"), cuiValuesPerKey, "NumKeys");
                Pending_t<KeyboardKey_t> akKeys;
                Reserve(akKeys, uiKeys);
                Qe_UByte ubTotal = 0;
                for (Qe_UInt uiKey = 0; uiKey < uiKeys; ++uiKey)
                {
                    rkReader.DeleteCommentTag("Key");
                    std::unique_ptr<KeyboardKey_t> pkKey(new KeyboardKey_t());
                    pkKey->eType = static_cast<KeyboardKeyType_t>(rkReader.ReadUInt("Type"));
                    pkKey->kString = rkReader.ReadString("String");
                    pkKey->uiKeyCode = rkReader.ReadHex("Code");
                    pkKey->ubWidth = rkReader.ReadUByte("Weight");
                    const Qe_UInt uiSubKeys =
                        CheckedCount(rkReader, rkReader.ReadUInt("NumSubKeys"), cuiValuesPerSubKey, "NumSubKeys");
                    Pending_t<KeyboardKey_t> akSubKeys;
                    Reserve(akSubKeys, uiSubKeys);
                    for (Qe_UInt uiSub = 0; uiSub < uiSubKeys; ++uiSub)
                    {
                        rkReader.DeleteCommentTag("SubKey");
                        std::unique_ptr<KeyboardKey_t> pkSubKey(new KeyboardKey_t());
                        pkSubKey->eType = static_cast<KeyboardKeyType_t>(rkReader.ReadUInt("Type"));
                        pkSubKey->kString = rkReader.ReadString("String");
                        pkSubKey->uiKeyCode = rkReader.ReadHex("Code");
                        rkReader.DeleteCommentTag("/SubKey");
                        // An empty label is replaced by the one-character label of the code.
                        if (pkSubKey->kString.IsEmpty())
                        {
                            pkSubKey->kString = LabelOfCode(pkSubKey->uiKeyCode);
                        }
                        akSubKeys.push_back(std::move(pkSubKey));
                    }
                    // Only keys that have sub-keys get a set. More than five sub-keys give two
                    // rows, so 7 sub-keys use 2 rows and 5 use 1.
                    if (uiSubKeys > 0)
                    {
                        pkKey->pkSubChars = new KeyboardSubChars_t();
                        pkKey->pkSubChars->uiNumRows = uiSubKeys > 5 ? 2 : 1;
                        Transfer(akSubKeys, pkKey->pkSubChars->pkKeys);
                    }
                    if (pkKey->kString.IsEmpty())
                    {
                        pkKey->kString = LabelOfCode(pkKey->uiKeyCode);
                    }
                    // The row total is the sum of the weights: weights 1, 1 and 2 give 4.
                    // CalcKeyRects sums them again before laying out the keys.
                    ubTotal = static_cast<Qe_UByte>(ubTotal + pkKey->ubWidth);
                    akKeys.push_back(std::move(pkKey));
                    rkReader.DeleteCommentTag("/Key");
                }
                pkLine->uiTotalWidth = ubTotal;
                Transfer(akKeys, pkLine->pkKeys);
                akLines.push_back(std::move(pkLine));
                rkReader.DeleteCommentTag("/Row");
            }
            Transfer(akLines, pkPage->pkLines);
            akPages.push_back(std::move(pkPage));
            rkReader.DeleteCommentTag("/Page");
        }
        rkReader.DeleteCommentTag("/KeyboardLayout");
    }
    catch (...)
    {
        // The pages completed before the failure stay.
        Transfer(akPages, m_pkPages);
        throw;
    }
    Transfer(akPages, m_pkPages);
}

// Always writes version 2, whatever version was read, and ignores the flag. Rows of sub-keys,
// sub-key weights and row totals are not written, because the reader derives them again from the
// counts and weights.
void CGUIOnscreenKeyboardLayout::WriteToStream(Qe_Bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("KeyboardLayout");
    rkWriter.WriteUInt(2, "Version");
    rkWriter.WriteUInt(m_pkPages.GetQuantity(), "Pages");
    for (Qe_UInt uiPage = 0; uiPage < m_pkPages.GetQuantity(); ++uiPage)
    {
        const KeyboardPage_t& rkPage = *m_pkPages[uiPage];
        rkWriter.WriteCommentTag("Page");
        rkWriter.WriteUInt(rkPage.eType, "Type");
        rkWriter.WriteUInt(rkPage.pkLines.GetQuantity(), "Rows");
        for (Qe_UInt uiRow = 0; uiRow < rkPage.pkLines.GetQuantity(); ++uiRow)
        {
            const KeyboardLine_t& rkLine = *rkPage.pkLines[uiRow];
            rkWriter.WriteCommentTag("Row");
            rkWriter.WriteUInt(rkLine.pkKeys.GetQuantity(), "NumKeys");
            for (Qe_UInt uiKey = 0; uiKey < rkLine.pkKeys.GetQuantity(); ++uiKey)
            {
                const KeyboardKey_t& rkKey = *rkLine.pkKeys[uiKey];
                rkWriter.WriteCommentTag("Key");
                rkWriter.WriteUInt(rkKey.eType, "Type");
                rkWriter.WriteString(rkKey.kString, "String");
                rkWriter.WriteHex(rkKey.uiKeyCode, "Code");
                rkWriter.WriteUByte(rkKey.ubWidth, "Weight");
                // A key without a set writes a count of 0, which the reader turns back into a key
                // without a set.
                if (rkKey.pkSubChars != nullptr)
                {
                    const Qe_TArray<KeyboardKey_t*>& rkSubKeys = rkKey.pkSubChars->pkKeys;
                    rkWriter.WriteUInt(rkSubKeys.GetQuantity(), "NumSubKeys");
                    for (Qe_UInt uiSub = 0; uiSub < rkSubKeys.GetQuantity(); ++uiSub)
                    {
                        rkWriter.WriteCommentTag("SubKey");
                        rkWriter.WriteUInt(rkSubKeys[uiSub]->eType, "Type");
                        rkWriter.WriteString(rkSubKeys[uiSub]->kString, "String");
                        rkWriter.WriteHex(rkSubKeys[uiSub]->uiKeyCode, "Code");
                        rkWriter.WriteCommentTag("/SubKey");
                    }
                }
                else
                {
                    rkWriter.WriteUInt(0, "NumSubKeys");
                }
                rkWriter.WriteCommentTag("/Key");
            }
            rkWriter.WriteCommentTag("/Row");
        }
        rkWriter.WriteCommentTag("/Page");
    }
    rkWriter.WriteCommentTag("/KeyboardLayout");
}

// A zero argument keeps the stored size; this is how the Delete functions lay the keys out again.
// Pages are renumbered in array order, and the rectangles are relative to the key area's top-left
// corner. For example, a height of 200 with 4 rows gives rows 50 high, with row 2 at y 100 to 150.
// A width of 300 with weights 1, 2 and 1 gives a unit of 75 and keys spanning 0 to 75, 75 to 225
// and 225 to 300. Sub-key rectangles are not set here.
void CGUIOnscreenKeyboardLayout::CalcKeyRects(const Qe_Value& vWidth, const Qe_Value& vHeight)
{
    if (vWidth != 0.0f)
    {
        m_vWidth = vWidth;
    }
    if (vHeight != 0.0f)
    {
        m_vHeight = vHeight;
    }
    for (Qe_UInt uiPage = 0; uiPage < m_pkPages.GetQuantity(); ++uiPage)
    {
        KeyboardPage_t& rkPage = *m_pkPages[uiPage];
        rkPage.ubIndex = static_cast<Qe_UByte>(uiPage);
        const Qe_UInt uiRows = rkPage.pkLines.GetQuantity();
        // A page without rows is skipped to avoid dividing by zero; its index has already been
        // set.
        if (uiRows == 0)
        {
            continue;
        }
        const Qe_Value vRowHeight = m_vHeight / static_cast<Qe_Value>(uiRows);
        for (Qe_UInt uiRow = 0; uiRow < uiRows; ++uiRow)
        {
            KeyboardLine_t& rkLine = *rkPage.pkLines[uiRow];
            // Summed in 32 bits: a row of many keys must not wrap to a small total.
            Qe_UInt uiTotal = 0;
            for (Qe_UInt uiKey = 0; uiKey < rkLine.pkKeys.GetQuantity(); ++uiKey)
            {
                uiTotal += rkLine.pkKeys[uiKey]->ubWidth;
            }
            const Qe_Value vY = vRowHeight * static_cast<Qe_Value>(uiRow);
            rkLine.kRect = CGUIRect(0.0f, vY, m_vWidth, vY + vRowHeight);
            // A row without keys, or whose weights are all zero, still gets its line rectangle,
            // but its keys keep their old rectangles.
            if (uiTotal == 0)
            {
                continue;
            }
            const Qe_Value vUnit = m_vWidth / static_cast<Qe_Value>(uiTotal);
            Qe_Value vX = 0.0f;
            for (Qe_UInt uiKey = 0; uiKey < rkLine.pkKeys.GetQuantity(); ++uiKey)
            {
                KeyboardKey_t& rkKey = *rkLine.pkKeys[uiKey];
                const Qe_Value vKeyWidth = vUnit * static_cast<Qe_Value>(rkKey.ubWidth);
                rkKey.kRect = CGUIRect(vX, vY, vX + vKeyWidth, vY + vRowHeight);
                vX += vKeyWidth;
            }
        }
    }
}

// Returns null when the index is past the last page.
CGUIOnscreenKeyboardLayout::KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(const Qe_UInt& uiIndex) const
{
    return uiIndex < m_pkPages.GetQuantity() ? m_pkPages[uiIndex] : nullptr;
}

// Returns the page whose lines contain this pointer, or null for a null or unknown line.
CGUIOnscreenKeyboardLayout::KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(KeyboardLine_t* pkLine) const
{
    Qe_UInt uiIndex = 0;
    for (Qe_UInt uiPage = 0; pkLine != nullptr && uiPage < m_pkPages.GetQuantity(); ++uiPage)
    {
        if (IndexOf(m_pkPages[uiPage]->pkLines, pkLine, uiIndex))
        {
            return m_pkPages[uiPage];
        }
    }
    return nullptr;
}

// Matches either a key of a row or any sub-key of such a key, so it finds the page of a sub-key as
// well.
CGUIOnscreenKeyboardLayout::KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(KeyboardKey_t* pkKey) const
{
    Qe_UInt uiIndex = 0;
    for (Qe_UInt uiPage = 0; pkKey != nullptr && uiPage < m_pkPages.GetQuantity(); ++uiPage)
    {
        const KeyboardPage_t& rkPage = *m_pkPages[uiPage];
        for (Qe_UInt uiRow = 0; uiRow < rkPage.pkLines.GetQuantity(); ++uiRow)
        {
            const Qe_TArray<KeyboardKey_t*>& rkKeys = rkPage.pkLines[uiRow]->pkKeys;
            for (Qe_UInt uiKey = 0; uiKey < rkKeys.GetQuantity(); ++uiKey)
            {
                if (rkKeys[uiKey] == pkKey ||
                    (rkKeys[uiKey]->pkSubChars != nullptr && IndexOf(rkKeys[uiKey]->pkSubChars->pkKeys, pkKey, uiIndex)))
                {
                    return m_pkPages[uiPage];
                }
            }
        }
    }
    return nullptr;
}

// Reports the first page of the given type. The index is written only on success, narrowed to a
// byte.
Qe_Bool CGUIOnscreenKeyboardLayout::FindPage(const KeyboardPageType_t& ePageType, Qe_UByte& ubIndex) const
{
    for (Qe_UInt uiPage = 0; uiPage < m_pkPages.GetQuantity(); ++uiPage)
    {
        if (m_pkPages[uiPage]->eType == ePageType)
        {
            ubIndex = static_cast<Qe_UByte>(uiPage);
            return true;
        }
    }
    return false;
}

// Appends a default page of unknown type with no rows; nothing is laid out until CalcKeyRects is
// called.
CGUIOnscreenKeyboardLayout::KeyboardPage_t* CGUIOnscreenKeyboardLayout::AddPage()
{
    std::unique_ptr<KeyboardPage_t> pkPage(new KeyboardPage_t());
    return Append(m_pkPages, pkPage);
}

CGUIOnscreenKeyboardLayout::KeyboardLine_t* CGUIOnscreenKeyboardLayout::AddLine(KeyboardPage_t* pkPage)
{
    if (pkPage == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<KeyboardLine_t> pkLine(new KeyboardLine_t());
    return Append(pkPage->pkLines, pkLine);
}

CGUIOnscreenKeyboardLayout::KeyboardKey_t* CGUIOnscreenKeyboardLayout::AddKey(KeyboardLine_t* pkLine)
{
    if (pkLine == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<KeyboardKey_t> pkKey(new KeyboardKey_t());
    return Append(pkLine->pkKeys, pkKey);
}

// Creates the sub-key set on first use, starting with one row, then appends a default sub-key.
CGUIOnscreenKeyboardLayout::KeyboardKey_t* CGUIOnscreenKeyboardLayout::AddSubKey(KeyboardKey_t* pkKey)
{
    if (pkKey == nullptr)
    {
        return nullptr;
    }
    if (pkKey->pkSubChars == nullptr)
    {
        pkKey->pkSubChars = new KeyboardSubChars_t();
    }
    std::unique_ptr<KeyboardKey_t> pkSubKey(new KeyboardKey_t());
    return Append(pkKey->pkSubChars->pkKeys, pkSubKey);
}

// Returns false and deletes nothing for a null or unknown page. The layout pass that follows
// renumbers the remaining pages.
Qe_Bool CGUIOnscreenKeyboardLayout::DeletePage(KeyboardPage_t* pkPage)
{
    Qe_UInt uiIndex = 0;
    if (pkPage == nullptr || !IndexOf(m_pkPages, pkPage, uiIndex))
    {
        return false;
    }
    RemoveAt(m_pkPages, uiIndex);
    delete pkPage;
    CalcKeyRects(0.0f, 0.0f);
    return true;
}

// The owning page is found by pointer first, so a line of another layout or a null line returns
// false.
Qe_Bool CGUIOnscreenKeyboardLayout::DeleteLine(KeyboardLine_t* pkLine)
{
    KeyboardPage_t* pkPage = GetPage(pkLine);
    Qe_UInt uiIndex = 0;
    if (pkPage == nullptr || !IndexOf(pkPage->pkLines, pkLine, uiIndex))
    {
        return false;
    }
    RemoveAt(pkPage->pkLines, uiIndex);
    delete pkLine;
    CalcKeyRects(0.0f, 0.0f);
    return true;
}

// Searches only the keys of the rows; a sub-key is never found here and must be passed to
// DeleteSubKey.
Qe_Bool CGUIOnscreenKeyboardLayout::DeleteKey(KeyboardKey_t* pkKey)
{
    Qe_UInt uiIndex = 0;
    for (Qe_UInt uiPage = 0; pkKey != nullptr && uiPage < m_pkPages.GetQuantity(); ++uiPage)
    {
        KeyboardPage_t& rkPage = *m_pkPages[uiPage];
        for (Qe_UInt uiRow = 0; uiRow < rkPage.pkLines.GetQuantity(); ++uiRow)
        {
            Qe_TArray<KeyboardKey_t*>& rkKeys = rkPage.pkLines[uiRow]->pkKeys;
            if (IndexOf(rkKeys, pkKey, uiIndex))
            {
                RemoveAt(rkKeys, uiIndex);
                delete pkKey;
                CalcKeyRects(0.0f, 0.0f);
                return true;
            }
        }
    }
    return false;
}

// Removing the last sub-key also deletes the set, so the key has no set, just as one read or
// written with a count of 0.
Qe_Bool CGUIOnscreenKeyboardLayout::DeleteSubKey(KeyboardKey_t* pkSubKey)
{
    Qe_UInt uiIndex = 0;
    for (Qe_UInt uiPage = 0; pkSubKey != nullptr && uiPage < m_pkPages.GetQuantity(); ++uiPage)
    {
        KeyboardPage_t& rkPage = *m_pkPages[uiPage];
        for (Qe_UInt uiRow = 0; uiRow < rkPage.pkLines.GetQuantity(); ++uiRow)
        {
            Qe_TArray<KeyboardKey_t*>& rkKeys = rkPage.pkLines[uiRow]->pkKeys;
            for (Qe_UInt uiKey = 0; uiKey < rkKeys.GetQuantity(); ++uiKey)
            {
                KeyboardKey_t& rkKey = *rkKeys[uiKey];
                if (rkKey.pkSubChars != nullptr && IndexOf(rkKey.pkSubChars->pkKeys, pkSubKey, uiIndex))
                {
                    RemoveAt(rkKey.pkSubChars->pkKeys, uiIndex);
                    delete pkSubKey;
                    if (rkKey.pkSubChars->pkKeys.GetQuantity() == 0)
                    {
                        delete rkKey.pkSubChars;
                        rkKey.pkSubChars = nullptr;
                    }
                    CalcKeyRects(0.0f, 0.0f);
                    return true;
                }
            }
        }
    }
    return false;
}
