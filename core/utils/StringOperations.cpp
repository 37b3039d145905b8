#include "core/utils/StringOperations.h"

#include <cstring>
#include <vector>

namespace
{
// The units [uiStart, uiStart + uiCount) of rkText; an empty text for a count of 0.
Qe_String Part(const Qe_String& rkText, Qe_UInt uiStart, Qe_UInt uiCount)
{
    if (uiCount == 0)
    {
        return Qe_String("");
    }
    return rkText.SubString(uiStart, uiCount, 0);
}

// Collects the units of a text made piece by piece, then makes the text once: every append to a
// Qe_String copies the whole string, so a text built by appends, or by one replacement after another,
// takes time quadratic in its length.
class UnitBuffer
{
public:
    explicit UnitBuffer(Qe_UInt uiExpected) { m_awcUnits.reserve(static_cast<size_t>(uiExpected) + 1); }

    void Append(const Qe_UTF16* pwcUnits, Qe_UInt uiCount)
    {
        m_awcUnits.insert(m_awcUnits.end(), pwcUnits, pwcUnits + uiCount);
    }
    // Characters below 128.
    void Append(const Qe_Char* pcText)
    {
        for (; *pcText != 0; ++pcText)
        {
            m_awcUnits.push_back(static_cast<Qe_UTF16>(static_cast<unsigned char>(*pcText)));
        }
    }

    // The text of the units collected so far.
    void AssignTo(Qe_String& rkText)
    {
        const Qe_UInt uiCount = static_cast<Qe_UInt>(m_awcUnits.size());
        m_awcUnits.push_back(0);
        rkText = Qe_String(m_awcUnits.data(), uiCount);
        m_awcUnits.pop_back();
    }

private:
    std::vector<Qe_UTF16> m_awcUnits;
};

// The characters escaped for XML and their entities. The line-break notation of streamed texts is the
// two characters backslash and n.
struct EntityPair_t
{
    const Qe_Char* pcText;
    const Qe_Char* pcEntity;
};
const EntityPair_t cakEntities[] = {
    {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"'", "&apos;"}, {"\"", "&quot;"}, {"\\n", "&#10;"},
};

// The text at pwcUnits, uiLeft units long, starts with pcPattern (characters below 128).
bool StartsWith(const Qe_UTF16* pwcUnits, Qe_UInt uiLeft, const Qe_Char* pcPattern)
{
    Qe_UInt i = 0;
    for (; pcPattern[i] != 0; ++i)
    {
        if (i == uiLeft || pwcUnits[i] != static_cast<Qe_UTF16>(static_cast<unsigned char>(pcPattern[i])))
        {
            return false;
        }
    }
    return true;
}

// The pair whose text (bEntity false) or entity (bEntity true) the text at pwcUnits starts with; null
// for none. No text of the table is a prefix of another, nor is an entity: at most one pair matches.
const EntityPair_t* PairAt(const Qe_UTF16* pwcUnits, Qe_UInt uiLeft, bool bEntity)
{
    for (const EntityPair_t& rkPair : cakEntities)
    {
        if (StartsWith(pwcUnits, uiLeft, bEntity ? rkPair.pcEntity : rkPair.pcText))
        {
            return &rkPair;
        }
    }
    return nullptr;
}

// Replaces, in one pass from left to right, every text of the table by its entity or every entity by
// its text. What a replacement puts in is not looked at again ("&amp;lt;" becomes "&lt;"). As every
// entity starts with "&" and ends with ";" and no text holds either, the result is the same as that of
// replacing the pairs one after another, escaping "&" first and restoring it last.
void ReplacePairs(Qe_String& rkText, bool bUnescape)
{
    const Qe_UInt uiLength = rkText.GetLength();
    const Qe_UTF16* pwcText = rkText.GetInternalUTF16();
    UnitBuffer kResult(bUnescape ? uiLength : uiLength + uiLength / 4);
    Qe_UInt uiCopied = 0; // the units before this index are in the result
    bool bChanged = false;
    for (Qe_UInt i = 0; i < uiLength;)
    {
        const EntityPair_t* pkPair = PairAt(pwcText + i, uiLength - i, bUnescape);
        if (pkPair == nullptr)
        {
            ++i;
            continue;
        }
        kResult.Append(pwcText + uiCopied, i - uiCopied);
        kResult.Append(bUnescape ? pkPair->pcText : pkPair->pcEntity);
        i += static_cast<Qe_UInt>(std::strlen(bUnescape ? pkPair->pcEntity : pkPair->pcText));
        uiCopied = i;
        bChanged = true;
    }
    if (bChanged)
    {
        kResult.Append(pwcText + uiCopied, uiLength - uiCopied);
        kResult.AssignTo(rkText);
    }
}
} // namespace

namespace StringOperations
{
void ReplaceCharacters(Qe_String& rkText, Qe_UInt uiPos, Qe_UInt uiLen, const Qe_String& rkReplacement)
{
    const Qe_UInt uiLength = rkText.GetLength();
    if (rkText.IsEmpty() || uiPos >= uiLength)
    {
        return;
    }
    Qe_String kHead;
    Qe_String kTail;
    if (uiPos > 0)
    {
        kHead = Part(rkText, 0, uiPos);
    }
    // Compared as a remaining count so that a huge uiLen cannot wrap around.
    if (uiLen < uiLength - uiPos)
    {
        kTail = Part(rkText, uiPos + uiLen, uiLength - uiPos - uiLen);
    }
    rkText = kHead + rkReplacement + kTail;
}

void ReplaceAll(Qe_String& rkText, const Qe_String& rkSearchText, const Qe_String& rkReplacement)
{
    if (rkSearchText.IsEmpty())
    {
        return;
    }
    Qe_UInt uiFound = rkText.Find(rkSearchText, 0, false);
    if (uiFound == Qe_String::NOT_FOUND)
    {
        return;
    }
    // One pass: the parts between the matches and the replacements are collected, and the text is
    // made once. The search goes on behind each match in the original text.
    const Qe_UInt uiLength = rkText.GetLength();
    const Qe_UInt uiSearchLength = rkSearchText.GetLength();
    const Qe_UTF16* pwcText = rkText.GetInternalUTF16();
    UnitBuffer kResult(uiLength);
    Qe_UInt uiPos = 0;
    while (uiFound != Qe_String::NOT_FOUND)
    {
        kResult.Append(pwcText + uiPos, uiFound - uiPos);
        kResult.Append(rkReplacement.GetInternalUTF16(), rkReplacement.GetLength());
        uiPos = uiFound + uiSearchLength;
        uiFound = rkText.Find(rkSearchText, uiPos, false);
    }
    kResult.Append(pwcText + uiPos, uiLength - uiPos);
    kResult.AssignTo(rkText);
}

void EscapeXML(Qe_String& rkText)
{
    ReplacePairs(rkText, false);
}

void UnescapeXML(Qe_String& rkText)
{
    ReplacePairs(rkText, true);
}

StringList_t TokenizeString(const Qe_String& ckString, Qe_Char ccSeparator)
{
    StringList_t kParts;
    const Qe_UTF16 uiSeparator = static_cast<Qe_UTF16>(static_cast<unsigned char>(ccSeparator));
    const Qe_UTF16* puiUnits = ckString.GetInternalUTF16();
    Qe_UInt uiEnd = ckString.GetLength();

    // Split off the part behind the last separator until none is left; the parts are collected
    // at the front, so the list ends up in text order.
    for (Qe_UInt i = uiEnd; i > 0; --i)
    {
        if (puiUnits[i - 1] == uiSeparator)
        {
            kParts.Add(Part(ckString, i, uiEnd - i));
            uiEnd = i - 1;
        }
    }
    kParts.Add(Part(ckString, 0, uiEnd));
    return kParts;
}
} // namespace StringOperations
