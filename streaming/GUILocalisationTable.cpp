/*
 * Holds the localised texts in three parallel arrays indexed by text ID: the text itself, an
 * optional array of fragments that fill numbered placeholders, and the last formatted copy handed
 * out for a text with fragments. SetNOFLocalisationTexts is the one place where the arrays change
 * size and where entries are freed, so shrinking, destruction and growth all go through it.
 * Language files fill the slots from 1 upward, one line per slot, and WriteLocalisationFile writes
 * the same slots back in that order. Dynamic texts take free slots at or above
 * cuiNOFTextResources. Invalid IDs raise CGUIException after a log line, and allocation failures
 * while growing are turned into the same exception.
 */
#include "streaming/GUILocalisationTable.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIFileSysWrap.h"
#include "streaming/GUILocalisationHandler.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/utils/GUITrace.h"
#include "core/utils/StringOperations.h"

#include <memory>
#include <new>
#include <vector>

namespace
{
// Table entries added at a time, by a language file or a dynamic text.
const Qe_UInt cuiTableGrowth = 10;

CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    // Every message goes to the registry's trace with this class name and the source line passed
    // by the caller.
    Trace().Log("ERROR: ", kMessage, "GUILocalisationTable", Qe_String(iLine));
}

// Declared noreturn, so a caller's check can end with this call and need no return after it.
[[noreturn]] void ThrowInvalidID(const Qe_Char* pcOperation, Qe_Int iID, Qe_Int iLine)
{
    LogError(Qe_String("CGUILocalisationTable::") + pcOperation + ": Invalid text ID " + Qe_String(iID) +
                 ".\n",
             iLine);
    throw CGUIException();
}

const Qe_String& BackslashN()
{
    // Function-local statics are built on first use, so they exist whatever the order in which
    // namespace-scope objects are initialised.
    static const Qe_String kBackslashN("\\n");
    return kBackslashN;
}

const Qe_String& LineFeed()
{
    static const Qe_String kLineFeed("\n");
    return kLineFeed;
}

// The UTF-8 byte-order mark, checked at the start of a loaded file and written first by
// WriteLocalisationFile.
const unsigned char cubByteOrderMark[3] = {0xEF, 0xBB, 0xBF};
} // namespace

// Shared fallback text: the handler returns its address whenever an ID has no text.
const Qe_String CGUILocalisationTable::ms_kDummyTextStr;

CGUILocalisationTable::CGUILocalisationTable()
    : m_apLocalisationText(), m_apTextFragments(), m_apLocalCopies(), m_uiNOFReadTexts(0)
{
    // The arrays must be sized before the next line indexes them.
    SetNOFLocalisationTexts(cuiNOFTextResources);
    m_apLocalisationText[DUMMY_TEXT] = new Qe_String();
}

CGUILocalisationTable::~CGUILocalisationTable()
{
    DeleteLocalisationTable();
}

Qe_Bool CGUILocalisationTable::SetNOFLocalisationTexts(Qe_UInt uiNOFLocalisationTexts)
{
    // Example: shrinking from 40 to 30 frees the text, the fragments with their array, and the
    // local copy of IDs 30 to 39. Growing from 30 to 40 sets IDs 30 to 39 to null below.
    const Qe_UInt uiOld = m_apLocalisationText.GetQuantity();
    for (Qe_UInt i = uiNOFLocalisationTexts; i < uiOld; ++i)
    {
        delete m_apLocalisationText[i];
        if (m_apTextFragments[i] != nullptr)
        {
            for (Qe_UInt j = 0; j < m_apTextFragments[i]->GetQuantity(); ++j)
            {
                delete (*m_apTextFragments[i])[j];
            }
            delete m_apTextFragments[i];
        }
        delete m_apLocalCopies[i];
    }
    m_apLocalisationText.SetQuantity(uiNOFLocalisationTexts, true);
    m_apTextFragments.SetQuantity(uiNOFLocalisationTexts, true);
    m_apLocalCopies.SetQuantity(uiNOFLocalisationTexts, true);
    for (Qe_UInt i = uiOld; i < uiNOFLocalisationTexts; ++i)
    {
        m_apLocalisationText[i] = nullptr;
        m_apTextFragments[i] = nullptr;
        m_apLocalCopies[i] = nullptr;
    }
    // Always true when it returns; the callers that grow the table catch std::bad_alloc around it.
    return true;
}

void CGUILocalisationTable::DeleteLocalisationTable()
{
    // Size zero frees every entry through the same path as shrinking.
    SetNOFLocalisationTexts(0);
}

Qe_Bool CGUILocalisationTable::IsValidID(const TextResource_t& eID) const
{
    // Negative IDs are refused before the cast, which would turn them into large unsigned values.
    // A valid ID may still hold no text.
    return eID >= 0 && static_cast<Qe_UInt>(eID) < GetNOFLocalisationTexts();
}

Qe_String CGUILocalisationTable::UnescapeLineBreaks(const Qe_String& kText)
{
    Qe_String kResult(kText);
    // Example: the stored characters a, backslash, n, b become a, line feed, b.
    // WriteLocalisationFile reverses this.
    StringOperations::ReplaceAll(kResult, BackslashN(), LineFeed());
    return kResult;
}

void CGUILocalisationTable::NotifyHandlerObservers()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Without a registered handler there is nobody to tell.
    if (rkRegistry.HasLocalisationHandler())
    {
        rkRegistry.GetLocalisationHandler().NotifyObservers();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Texts and fragments
// ---------------------------------------------------------------------------------------------------------

const Qe_String* CGUILocalisationTable::GetText(const TextResource_t& eTextResourcesIdx) const
{
    // An ID without fragments returns the stored pointer directly, which is null when the slot is
    // empty.
    if (!IsValidID(eTextResourcesIdx))
    {
        return nullptr;
    }
    const Qe_UInt uiID = static_cast<Qe_UInt>(eTextResourcesIdx);
    const Qe_TArray<Qe_String*>* pkFragments = m_apTextFragments[uiID];
    if (pkFragments == nullptr)
    {
        return m_apLocalisationText[uiID];
    }
    // A missing text formats as a default-constructed string.
    Qe_String* pkFormatted =
        new Qe_String(m_apLocalisationText[uiID] != nullptr ? *m_apLocalisationText[uiID] : Qe_String());
    // Fragment i fills only the first "{i+1}", and an unset fragment leaves its placeholder.
    // Example: "Hello {1}, you have {2}" with fragment 0 "Ann" and fragment 1 unset gives "Hello
    // Ann, you have {2}".
    for (Qe_UInt i = 0; i < pkFragments->GetQuantity(); ++i)
    {
        const Qe_String* pkFragment = (*pkFragments)[i];
        if (pkFragment == nullptr)
        {
            continue;
        }
        const Qe_String kPlaceholder = Qe_String("{") + Qe_String(i + 1) + "}";
        const Qe_UInt uiPos = pkFormatted->Find(kPlaceholder, 0, false);
        if (uiPos != 0xFFFFFFFFu)
        {
            StringOperations::ReplaceCharacters(*pkFormatted, uiPos, kPlaceholder.GetLength(), *pkFragment);
        }
    }
    // The table owns the copy. The returned pointer stays valid until the next GetText of this ID,
    // or until a shrink that excludes this ID, since both delete the previous copy.
    delete m_apLocalCopies[uiID];
    m_apLocalCopies[uiID] = pkFormatted;
    return pkFormatted;
}

void CGUILocalisationTable::SetText(TextResource_t eID, const Qe_String& rkText)
{
    if (!IsValidID(eID))
    {
        ThrowInvalidID("SetText", eID, __LINE__);
    }
    Qe_String*& rpkText = m_apLocalisationText[static_cast<Qe_UInt>(eID)];
    // An unchanged text keeps its string object.
    if (rpkText != nullptr && *rpkText == rkText)
    {
        return;
    }
    delete rpkText;
    // Stored with "\n" sequences already turned into line feeds.
    rpkText = new Qe_String(UnescapeLineBreaks(rkText));
}

TextResource_t CGUILocalisationTable::AddDynamicText(const Qe_String& kNewText)
{
    Qe_UInt uiID = GetNOFLocalisationTexts();
    // Dynamic IDs start at cuiNOFTextResources, so slots below it are never handed out here, and a
    // slot emptied by FreeDynamicText is reused before the table grows.
    for (Qe_UInt i = cuiNOFTextResources; i < GetNOFLocalisationTexts(); ++i)
    {
        if (m_apLocalisationText[i] == nullptr)
        {
            uiID = i;
            break;
        }
    }
    if (uiID == GetNOFLocalisationTexts())
    {
        try
        {
            // Example: with every slot of a 60-slot table taken, the table grows to 70 and ID 60
            // is returned; the other nine new slots serve later calls.
            SetNOFLocalisationTexts(uiID + cuiTableGrowth);
        }
        catch (const std::bad_alloc&)
        {
            LogError(
                "CGUILocalisationTable::AddDynamicText: Error while resizing Text localisation storage.\n",
                __LINE__);
            throw CGUIException();
        }
    }
    m_apLocalisationText[uiID] = new Qe_String(kNewText);
    return static_cast<TextResource_t>(uiID);
}

void CGUILocalisationTable::FreeDynamicText(TextResource_t eID)
{
    if (!IsValidID(eID))
    {
        ThrowInvalidID("FreeDynamicText", eID, __LINE__);
    }
    // Only the text is freed; registered fragments stay until UnregisterTextFragments.
    delete m_apLocalisationText[static_cast<Qe_UInt>(eID)];
    m_apLocalisationText[static_cast<Qe_UInt>(eID)] = nullptr;
}

void CGUILocalisationTable::RegisterTextFragments(const TextResource_t& eID, const Qe_UInt& uiCount)
{
    if (!IsValidID(eID))
    {
        ThrowInvalidID("RegisterTextFragments", eID, __LINE__);
    }
    // A count of zero registers nothing, so a later SetTextFragment on this ID throws.
    if (uiCount == 0)
    {
        return;
    }
    Qe_TArray<Qe_String*>*& rpkFragments = m_apTextFragments[static_cast<Qe_UInt>(eID)];
    // A second registration is logged and ignored, keeping the fragments already set.
    if (rpkFragments != nullptr)
    {
        LogError(
            Qe_String("CGUILocalisationTable::RegisterTextFragments: TextFragments already registered for "
                      "text ID ") +
                Qe_String(static_cast<Qe_Int>(eID)) + ".\n",
            __LINE__);
        return;
    }
    // Slots start null so that GetText skips them until SetTextFragment fills them.
    rpkFragments = new Qe_TArray<Qe_String*>(uiCount);
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        (*rpkFragments)[i] = nullptr;
    }
}

void CGUILocalisationTable::UnregisterTextFragments(const TextResource_t& eID)
{
    if (!IsValidID(eID))
    {
        ThrowInvalidID("UnregisterTextFragment", eID, __LINE__);
    }
    Qe_TArray<Qe_String*>*& rpkFragments = m_apTextFragments[static_cast<Qe_UInt>(eID)];
    // Unlike the ID check above, this case only logs and does not throw.
    if (rpkFragments == nullptr)
    {
        LogError(
            Qe_String("CGUILocalisationTable::UnregisterTextFragment: No TextFragments registered for text "
                      "ID ") +
                Qe_String(static_cast<Qe_Int>(eID)) + ".\n",
            __LINE__);
        return;
    }
    for (Qe_UInt i = 0; i < rpkFragments->GetQuantity(); ++i)
    {
        delete (*rpkFragments)[i];
    }
    delete rpkFragments;
    rpkFragments = nullptr;
}

void CGUILocalisationTable::SetTextFragment(const TextResource_t& eID, const Qe_UInt& uiFragmentIndex,
                                            const Qe_String& kText)
{
    if (!IsValidID(eID))
    {
        ThrowInvalidID("SetTextFragment", eID, __LINE__);
    }
    Qe_TArray<Qe_String*>* pkFragments = m_apTextFragments[static_cast<Qe_UInt>(eID)];
    if (pkFragments == nullptr)
    {
        LogError(Qe_String("CGUILocalisationTable::SetTextFragment: No registered Fragments for ") +
                     Qe_String(static_cast<Qe_Int>(eID)) + ".\n",
                 __LINE__);
        throw CGUIException();
    }
    // An index past the registered count is reported as an invalid text ID.
    if (uiFragmentIndex >= pkFragments->GetQuantity())
    {
        ThrowInvalidID("SetTextFragment", eID, __LINE__);
    }
    // Observers are not told here; the handler decides that.
    delete (*pkFragments)[uiFragmentIndex];
    (*pkFragments)[uiFragmentIndex] = new Qe_String(kText);
}

// ---------------------------------------------------------------------------------------------------------
// Language files
// ---------------------------------------------------------------------------------------------------------

void CGUILocalisationTable::LoadLocalisationFile(const Qe_String& kLangFileName)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Qe_File* pkFile = rkFiles.Open(kLangFileName, CGUIResourceFileHandler::BUFFERING_OFF);
    // An open that returns a file in an error state also counts as a failure, and that file is
    // closed before the throw.
    if (pkFile == nullptr || pkFile->GetError() != ERR_NONE)
    {
        if (pkFile != nullptr)
        {
            rkFiles.Close(pkFile);
        }
        // The texts stay: a failed switch of language keeps the current one on the screen.
        NotifyHandlerObservers();
        LogError(Qe_String("CGUILocalisationTable::LoadLocalisationFile: Could not open language file: '") +
                     rkFiles.GetResourcePathPrefix() + kLangFileName + "'.\n",
                 __LINE__);
        throw CGUIException();
    }

    const Qe_UInt uiFileSize = pkFile->GetFilesize();
    std::unique_ptr<unsigned char[]> pubBuffer;
    try
    {
        // The two spare bytes leave room for the CR LF appended below when the file does not end
        // in a line feed.
        pubBuffer.reset(new unsigned char[static_cast<size_t>(uiFileSize) + 2]);
    }
    catch (const std::bad_alloc&)
    {
        rkFiles.Close(pkFile);
        LogError(
            Qe_String("CGUILocalisationTable::LoadLocalisationFile: Failed to allocate memory for file '") +
                kLangFileName + "'.\n",
            __LINE__);
        throw CGUIException();
    }
    // From here on, the bytes actually read, not the file size, decide everything.
    const Qe_UInt uiRead = pkFile->Read8(pubBuffer.get(), uiFileSize);
    rkFiles.Close(pkFile);

    // The last line is read like the others also without its line end.
    Qe_UInt uiSize = uiRead;
    // Example: "A\r\nB" (4 bytes) becomes "A\r\nB\r\n" (6 bytes), so both lines have the same
    // form. A non-empty read of fewer than two bytes always gets the pair.
    const Qe_Bool bEndsWithLineEnd = uiSize >= 2 && pubBuffer[uiSize - 1] == '\n';
    if (uiSize != 0 && !bEndsWithLineEnd)
    {
        pubBuffer[uiSize++] = '\r';
        pubBuffer[uiSize++] = '\n';
    }

    // Without the mark, the file is still read from its first byte; only a warning is logged.
    Qe_UInt uiPos = 0;
    if (uiSize >= 3 && pubBuffer[0] == cubByteOrderMark[0] && pubBuffer[1] == cubByteOrderMark[1] &&
        pubBuffer[2] == cubByteOrderMark[2])
    {
        uiPos = 3;
    }
    else
    {
        Trace().Log("WARNING: ",
                    "CGUILocalisationTable::LoadLocalisationFile: Language file does not contain a UTF-8 "
                    "byte-order mark.\n",
                    "", "");
    }

    // The lines first, so that the table grows once to the size that growing by 10 per line would
    // reach.
    std::vector<Qe_UInt> auiLineStarts;
    // Each start follows the previous line feed; the buffer now ends in one, so every start lies
    // before the end.
    for (Qe_UInt i = uiPos; i < uiSize;)
    {
        auiLineStarts.push_back(i);
        while (i < uiSize && pubBuffer[i] != '\n')
        {
            ++i;
        }
        ++i;
    }
    // An empty file gives no lines: no text changes and the read count becomes zero.
    const Qe_UInt uiLines = static_cast<Qe_UInt>(auiLineStarts.size());
    const Qe_UInt uiOldSize = GetNOFLocalisationTexts();
    if (uiLines + 1 > uiOldSize)
    {
        // Line n goes to slot n+1, so uiLines+1 slots are needed, rounded up to steps of 10.
        // Example: 125 lines in a table of 100 need 126 slots, (26+9)/10 = 3 steps, so the size
        // becomes 130.
        const Qe_UInt uiSteps = (uiLines + 1 - uiOldSize + cuiTableGrowth - 1) / cuiTableGrowth;
        try
        {
            SetNOFLocalisationTexts(uiOldSize + uiSteps * cuiTableGrowth);
        }
        catch (const std::bad_alloc&)
        {
            LogError(
                Qe_String("CGUILocalisationTable::LoadLocalisationFile: Failed to resize localisation table "
                          "for file '") +
                    kLangFileName + "'.\n",
                __LINE__);
            throw CGUIException();
        }
    }

    // Slots past the last line keep the texts of any earlier file.
    m_uiNOFReadTexts = 0;
    for (Qe_UInt uiLine = 0; uiLine < uiLines; ++uiLine)
    {
        const Qe_UInt uiStart = auiLineStarts[uiLine];
        Qe_UInt uiEnd = uiStart;
        while (uiEnd < uiSize && pubBuffer[uiEnd] != '\n')
        {
            ++uiEnd;
        }
        // Only a CR directly before the line feed is dropped, so files with LF and with CR LF line
        // ends give the same texts.
        if (uiEnd > uiStart && uiEnd < uiSize && pubBuffer[uiEnd - 1] == '\r')
        {
            --uiEnd;
        }
        // The line end is consumed: the text is decoded in place behind a terminator.
        const unsigned char ubSaved = pubBuffer[uiEnd];
        // The decoder reads up to the zero byte written here; the original byte is put back
        // afterwards.
        pubBuffer[uiEnd] = 0;
        Qe_String kText;
        kText.FromUTF8(reinterpret_cast<const Qe_UTF8*>(pubBuffer.get() + uiStart));
        pubBuffer[uiEnd] = ubSaved;

        // Slot 0 is never filled from a file; the first line becomes text ID 1.
        Qe_String*& rpkText = m_apLocalisationText[uiLine + 1];
        delete rpkText;
        rpkText = new Qe_String(UnescapeLineBreaks(kText));
        ++m_uiNOFReadTexts;
    }
}

Qe_Bool CGUILocalisationTable::WriteLocalisationFile(const Qe_String& kPath) const
{
    std::unique_ptr<Qe_File> pkFile;
    try
    {
        // Each failure below, the open included, is caught at the end, logged and raised again, so
        // the method either returns true or throws.
        pkFile.reset(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath, FS_WRITEACCESS));
        if (pkFile == nullptr || !pkFile->IsOpen())
        {
            LogError(Qe_String("CGUILocalisationTable::WriteLocalisationFile: Could not open file '") +
                         kPath + "'.\n",
                     __LINE__);
            throw CGUIException();
        }
        if (pkFile->Write8(cubByteOrderMark, 3) != 3)
        {
            throw CGUIException();
        }
        Qe_UInt uiLast = 0;
        // Writing stops at the last slot with text, so trailing empty slots add no lines.
        for (Qe_UInt i = 1; i < GetNOFLocalisationTexts(); ++i)
        {
            if (m_apLocalisationText[i] != nullptr)
            {
                uiLast = i;
            }
        }
        static const unsigned char aubLineEnd[2] = {'\r', '\n'};
        for (Qe_UInt i = 1; i <= uiLast; ++i)
        {
            // An empty slot still gets its line end, so on reload every text lands in the slot it
            // came from.
            if (m_apLocalisationText[i] != nullptr)
            {
                Qe_String kText(*m_apLocalisationText[i]);
                // Line feeds go back to the two-character escape, so each text stays on one line
                // of the file.
                StringOperations::ReplaceAll(kText, LineFeed(), BackslashN());
                // The first call, without a buffer, gives the size; one more byte is allocated for
                // the second call to fill.
                std::vector<Qe_UTF8> aubText(kText.ToUTF8(nullptr) + 1);
                const Qe_UInt uiBytes = kText.ToUTF8(aubText.data());
                if (pkFile->Write8(reinterpret_cast<const Qe_UByte*>(aubText.data()), uiBytes) != uiBytes)
                {
                    throw CGUIException();
                }
            }
            if (pkFile->Write8(aubLineEnd, 2) != 2)
            {
                throw CGUIException();
            }
        }
    }
    catch (...)
    {
        // The original exception is replaced, so callers see only CGUIException.
        LogError(
            Qe_String("CGUILocalisationTable::WriteLocalisationFile: Could not write text resources file '") +
                kPath + "'.\n",
            __LINE__);
        throw CGUIException();
    }
    return true;
}
