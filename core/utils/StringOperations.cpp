#include "core/utils/StringOperations.h"

namespace
{
const Qe_UInt cuiNotFound = 0xFFFFFFFFu;

// The units [uiStart, uiStart + uiCount) of rkText; an empty text for a count of 0.
Qe_String Part(const Qe_String& rkText, Qe_UInt uiStart, Qe_UInt uiCount)
{
    if (uiCount == 0)
    {
        return Qe_String("");
    }
    return rkText.SubString(uiStart, uiCount, 0);
}

struct EntityPair_t
{
    const Qe_Char* pcText;
    const Qe_Char* pcEntity;
};

// Escaping applies the pairs front to back, unescaping back to front: "&" must be escaped first
// and restored last, or the other entities would be taken apart again.
const EntityPair_t cakEntities[] = {
    {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"'", "&apos;"}, {"\"", "&quot;"}, {"\\n", "&#10;"},
};
const Qe_UInt cuiNOFEntities = sizeof(cakEntities) / sizeof(cakEntities[0]);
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
    const Qe_UInt uiSearchLength = rkSearchText.GetLength();
    const Qe_UInt uiReplacementLength = rkReplacement.GetLength();
    if (uiSearchLength == 0)
    {
        return;
    }
    Qe_UInt uiPos = 0;
    for (;;)
    {
        const Qe_UInt uiFound = rkText.Find(rkSearchText, uiPos, false);
        if (uiFound == cuiNotFound)
        {
            return;
        }
        ReplaceCharacters(rkText, uiFound, uiSearchLength, rkReplacement);
        uiPos = uiFound + uiReplacementLength;
    }
}

void EscapeXML(Qe_String& rkText)
{
    for (Qe_UInt i = 0; i < cuiNOFEntities; ++i)
    {
        ReplaceAll(rkText, Qe_String(cakEntities[i].pcText), Qe_String(cakEntities[i].pcEntity));
    }
}

void UnescapeXML(Qe_String& rkText)
{
    for (Qe_UInt i = cuiNOFEntities; i > 0; --i)
    {
        ReplaceAll(rkText, Qe_String(cakEntities[i - 1].pcEntity), Qe_String(cakEntities[i - 1].pcText));
    }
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
