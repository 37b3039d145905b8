// The text type of every interface; see Qe_String.h.
#include "base/Qe_String.h"

#include "base/Qe_Platform.h"
#include "base/Qe_Printf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// The terminator that GetInternalUTF16 hands out for a string whose storage holds no bytes at all,
// so callers always get a zero-terminated text.
const Qe_UTF16 s_wcZeroUnit = 0;

// The storage is a byte array; units are moved in and out with memcpy so that no access depends on
// the alignment or the aliasing of the bytes.
inline Qe_UTF16 LoadUnit(const char* pcBytes, Qe_UInt uiIndex)
{
    // Unit i occupies bytes 2*i and 2*i+1 in the machine's byte order; for example, unit 3 is read
    // from bytes 6 and 7.
    Qe_UTF16 wcUnit;
    std::memcpy(&wcUnit, pcBytes + 2u * static_cast<size_t>(uiIndex), sizeof(wcUnit));
    return wcUnit;
}

// Writes with the same layout that LoadUnit reads, so a unit stored at an index reads back
// unchanged.
inline void StoreUnit(char* pcBytes, Qe_UInt uiIndex, Qe_UTF16 wcUnit)
{
    std::memcpy(pcBytes + 2u * static_cast<size_t>(uiIndex), &wcUnit, sizeof(wcUnit));
}

// Leading half of a UTF-16 pair; ToUTF8 and ToUnicode use it to decide whether two units form one
// character.
inline bool IsHighSurrogate(Qe_UTF32 uiUnit)
{
    return uiUnit >= 0xD800 && uiUnit <= 0xDBFF;
}

// Trailing half of a pair; it only forms a character when it follows a high surrogate.
inline bool IsLowSurrogate(Qe_UTF32 uiUnit)
{
    return uiUnit >= 0xDC00 && uiUnit <= 0xDFFF;
}

// Length of the UTF-8 sequence announced by a lead byte; 0 for bytes that cannot lead one.
Qe_UInt UTF8SequenceLength(Qe_UTF8 ubLead)
{
    // Bytes 0x80 to 0xBF can only continue a sequence, and 0xFE and 0xFF start none, so both give
    // 0. For example, 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4.
    if (ubLead < 0x80)
    {
        return 1;
    }
    if (ubLead < 0xC0)
    {
        return 0;
    }
    if (ubLead < 0xE0)
    {
        return 2;
    }
    if (ubLead < 0xF0)
    {
        return 3;
    }
    if (ubLead < 0xF8)
    {
        return 4;
    }
    if (ubLead < 0xFC)
    {
        return 5;
    }
    if (ubLead < 0xFE)
    {
        return 6;
    }
    return 0;
}

// Writes one code point as one unit or as a surrogate pair; returns the number of units (0 when it
// cannot be represented). pcDest may be null to measure.
Qe_UInt PutCodePoint(char* pcDest, Qe_UInt uiAt, Qe_UTF32 uiCodePoint)
{
    // Zero is refused so that no decoded character can end the stored text early. Values above
    // 0x10FFFF have no UTF-16 form.
    if (uiCodePoint == 0 || uiCodePoint > 0x10FFFF)
    {
        return 0;
    }
    // Every value below 0x10000 becomes one unit as it is. This includes values in the surrogate
    // range.
    if (uiCodePoint < 0x10000)
    {
        if (pcDest != nullptr)
        {
            StoreUnit(pcDest, uiAt, static_cast<Qe_UTF16>(uiCodePoint));
        }
        return 1;
    }
    if (pcDest != nullptr)
    {
        // Worked example for U+1F600: the offset is 0xF600; its top ten bits (0x3D) give 0xD83D
        // and its low ten bits (0x200) give 0xDE00.
        const Qe_UTF32 uiOffset = uiCodePoint - 0x10000;
        StoreUnit(pcDest, uiAt, static_cast<Qe_UTF16>(0xD800 + (uiOffset >> 10)));
        StoreUnit(pcDest, uiAt + 1, static_cast<Qe_UTF16>(0xDC00 + (uiOffset & 0x3FF)));
    }
    return 2;
}

// Negative, so it can never be mistaken for a unit count, which is always zero or more.
const long UTF8_INVALID = -1;

// Decodes UTF-8 up to the terminator or, with uiMaxChars above 0, up to that many sequences. The bytes
// after a lead byte are taken as they come (their low six bits). One- to three-byte sequences give
// one unit; four-byte sequences of U+10000 to U+10FFFF give a surrogate pair; other four-byte values
// and five- and six-byte sequences are left out, as is a sequence that decodes to 0 (an overlong
// zero would otherwise end the text early) and a sequence cut short by the terminator. Returns the
// number of units, or UTF8_INVALID when a lead byte is invalid. pcDest may be null to measure.
long DecodeUTF8(const Qe_UTF8* pubText, Qe_UInt uiMaxChars, char* pcDest)
{
    Qe_UInt uiUnits = 0;
    Qe_UInt uiChars = 0;
    // uiMaxChars counts UTF-8 sequences, not bytes or units. Sequences that are left out still
    // count toward the limit.
    while (*pubText != 0 && (uiMaxChars == 0 || uiChars < uiMaxChars))
    {
        const Qe_UInt uiLen = UTF8SequenceLength(*pubText);
        if (uiLen == 0)
        {
            return UTF8_INVALID;
        }
        // The table is indexed by sequence length and keeps the payload bits of the lead byte. For
        // example, 0xC3 & 0x1F = 0x03, and with the continuation byte 0xA9 this gives (0x03 << 6)
        // | 0x29 = 0xE9.
        static const Qe_UTF8 s_aubLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
        Qe_UTF32 uiValue = *pubText & s_aubLeadMask[uiLen];
        for (Qe_UInt k = 1; k < uiLen; ++k)
        {
            // Both the measuring pass and the writing pass stop here at the same point, so the
            // buffer Assign sized for the first pass is exactly filled by the second.
            if (pubText[k] == 0)
            {
                return static_cast<long>(uiUnits); // cut short by the terminator
            }
            uiValue = (uiValue << 6) | (pubText[k] & 0x3Fu);
        }
        // The pointer moves past the whole sequence even when the sequence is dropped below, so
        // the next lead byte is read in the right place.
        pubText += uiLen;
        ++uiChars;
        // Up to three bytes carry at most 16 bits, so the value always fits one unit. An overlong
        // zero such as C0 80 decodes to 0, and PutCodePoint drops it by returning 0 units.
        if (uiLen <= 3)
        {
            uiUnits += PutCodePoint(pcDest, uiUnits, uiValue);
        }
        else if (uiLen == 4 && uiValue >= 0x10000)
        {
            // Four bytes carry up to 21 bits; values above 0x10FFFF are dropped by PutCodePoint.
            uiUnits += PutCodePoint(pcDest, uiUnits, uiValue);
        }
    }
    return static_cast<long>(uiUnits);
}

// Number of characters up to the terminator or the limit (0: none).
template <class T>
Qe_UInt CountUpTo(const T* ptText, Qe_UInt uiMax)
{
    // A uiMax of 0 means there is no limit, so counting runs until the first zero element.
    Qe_UInt uiCount = 0;
    while ((uiMax == 0 || uiCount < uiMax) && ptText[uiCount] != 0)
    {
        ++uiCount;
    }
    return uiCount;
}

[[noreturn]] void NoSuchInternalForm()
{
    // Reached only through the GetInternal accessors for the UTF-8, ASCII and Unicode forms, which
    // this storage never holds.
    Qe_PlatformStringOut("Qe_String: this build stores UTF-16 only; ask GetFormat before asking for another "
                         "internal form\n");
    // abort does not flush: without this the line is lost whenever standard output is not a terminal.
    std::fflush(stdout);
    std::abort();
}

} // namespace

// Built before the other start-up code of the program, which may already hand out empty texts.
const Qe_String Qe_String::ms_ckEmptyString __attribute__((init_priority(200))) = Qe_String("");

// ---------------------------------------------------------------------------------------------------------
// Storage
// ---------------------------------------------------------------------------------------------------------

template <class F>
void Qe_String::Assign(Qe_UInt uiUnits, F&& rfnWrite)
{
    // The storage is two bytes per unit plus a two-byte zero terminator; for example, 3 units take
    // 8 bytes. Every non-empty storage keeps this size, and GetSize and IsEmpty rely on it.
    const Qe_UInt uiBytes = 2u * uiUnits + 2u;
    char* pcNew = new char[uiBytes];
    // rfnWrite fills exactly uiUnits units; the terminator is always written afterwards, so
    // writers never have to write it themselves.
    rfnWrite(pcNew);
    StoreUnit(pcNew, uiUnits, 0);
    // Written from the old text (which may be this string's) before the old storage goes.
    m_acData.AssignBuffer(pcNew, uiBytes);
}

void Qe_String::AssignUnits(const Qe_UTF16* pwcUnits, Qe_UInt uiUnits)
{
    // The units are copied as raw bytes, so the source needs no alignment.
    Assign(uiUnits, [&](char* pcDest) { Qe_Memcpy(pcDest, pwcUnits, 2u * static_cast<size_t>(uiUnits)); });
}

Qe_UTF16 Qe_String::UnitAt(Qe_UInt uiIndex) const
{
    // The caller keeps uiIndex below the length, or equal to it to read the terminator.
    return LoadUnit(m_acData.GetArray(), uiIndex);
}

void Qe_String::Read(const void* pvString, Qe_UInt uiLength, eStringFormat_t eFormat)
{
    // A null source leaves storage with no bytes at all. An invalid UTF-8 text, by contrast, gives
    // a zero-length text that has its terminator.
    if (pvString == nullptr)
    {
        Empty();
        return;
    }
    // uiLength is in the source's own terms: UTF-8 sequences, UTF-16 units or ASCII bytes. A value
    // of 0 reads up to the terminator.
    switch (eFormat)
    {
        case eUTF8:
        {
            const Qe_UTF8* pubText = static_cast<const Qe_UTF8*>(pvString);
            // First pass, which only counts units, so that Assign can size the storage before the
            // second pass decodes into it.
            const long lUnits = DecodeUTF8(pubText, uiLength, nullptr);
            if (lUnits == UTF8_INVALID)
            {
                // A single invalid lead byte anywhere in the text throws away the whole text,
                // including what was decoded before it.
                Assign(0, [](char*) {});
                return;
            }
            Assign(static_cast<Qe_UInt>(lUnits),
                   [&](char* pcDest) { DecodeUTF8(pubText, uiLength, pcDest); });
            return;
        }
        case eUTF16:
        {
            // The units may sit at any address (a byte buffer handed in as UTF-16).
            const char* pcBytes = static_cast<const char*>(pvString);
            Qe_UInt uiUnits = 0;
            // The end is found unit by unit with LoadUnit, so the source is never read as an
            // aligned UTF-16 array.
            while ((uiLength == 0 || uiUnits < uiLength) && LoadUnit(pcBytes, uiUnits) != 0)
            {
                ++uiUnits;
            }
            Assign(uiUnits,
                   [&](char* pcDest) { Qe_Memcpy(pcDest, pcBytes, 2u * static_cast<size_t>(uiUnits)); });
            return;
        }
        case eASCII:
        // Any format value that is not listed is read as single bytes.
        default:
        {
            const Qe_UTF8* pubText = static_cast<const Qe_UTF8*>(pvString);
            const Qe_UInt uiUnits = CountUpTo(pubText, uiLength);
            Assign(uiUnits,
                   [&](char* pcDest)
                   {
                       for (Qe_UInt i = 0; i < uiUnits; ++i)
                       {
                           // Each byte becomes the unit with the same value. Bytes 0x80 to 0xFF
                           // are therefore taken one by one and are not decoded as UTF-8.
                           StoreUnit(pcDest, i, pubText[i]);
                       }
                   });
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Construction, assignment, release
// ---------------------------------------------------------------------------------------------------------

Qe_String::Qe_String(const Qe_Char* pcString, Qe_UInt uiLength, eStringFormat_t eFormat)
{
    Read(pcString, uiLength, eFormat);
}

// Leaves m_acData with no bytes, which is the same state Empty produces.
Qe_String::Qe_String(std::nullptr_t) {}

Qe_String::Qe_String(const Qe_UTF16* pwcString, Qe_UInt uiLength)
{
    Read(pwcString, uiLength, eUTF16);
}

Qe_String::Qe_String(const Qe_Unicode* pwcString, Qe_UInt uiLength)
{
    // A null source leaves the storage with no bytes.
    if (pwcString == nullptr)
    {
        return;
    }
    const Qe_UInt uiChars = CountUpTo(pwcString, uiLength);
    // The lambda runs twice: first with null to count the units, then to write them. For example,
    // {0x41, 0x1F600} gives 3 units. Characters above 0x10FFFF are dropped in both runs.
    auto fnConvert = [&](char* pcDest)
    {
        Qe_UInt uiUnits = 0;
        for (Qe_UInt i = 0; i < uiChars; ++i)
        {
            uiUnits += PutCodePoint(pcDest, uiUnits, static_cast<Qe_UTF32>(pwcString[i]));
        }
        return uiUnits;
    };
    Assign(fnConvert(nullptr), fnConvert);
}

// m_acData is default-constructed before the assignment runs, so operator= starts from empty
// storage.
Qe_String::Qe_String(const Qe_String& kOther)
{
    *this = kOther;
}

Qe_String::Qe_String(char cData, Qe_Int iSize)
{
    // A count of zero or less gives a zero-length text that still has its terminator.
    const Qe_UInt uiUnits = iSize > 0 ? static_cast<Qe_UInt>(iSize) : 0;
    // The char is widened through an unsigned byte, so a char holding 0xE9 becomes unit 0x00E9 and
    // not 0xFFE9.
    const Qe_UTF16 wcUnit = static_cast<Qe_UByte>(cData);
    Assign(uiUnits,
           [&](char* pcDest)
           {
               for (Qe_UInt i = 0; i < uiUnits; ++i)
               {
                   StoreUnit(pcDest, i, wcUnit);
               }
           });
}

Qe_String::Qe_String(const Qe_Int& iNumber)
{
    FromInt(iNumber);
}

Qe_String::Qe_String(const Qe_UInt& uiNumber)
{
    FromUInt(uiNumber);
}

Qe_String::Qe_String(const Qe_Float& fNumber, Qe_UByte ubNumberOfDecimals)
{
    FromFloat(fNumber, ubNumberOfDecimals);
}

Qe_String::Qe_String(const void* pvPointer)
{
    FromPointer(pvPointer);
}

Qe_String::~Qe_String() = default;

Qe_String& Qe_String::operator=(const Qe_String& kOther)
{
    // Assigning a string to itself returns at once and leaves its storage as it is.
    if (this == &kOther)
    {
        return *this;
    }
    // The whole storage is copied, terminator included, so the copy keeps the same byte layout as
    // the source.
    const Qe_UInt uiBytes = kOther.m_acData.GetQuantity();
    if (uiBytes == 0)
    {
        Empty();
        return *this;
    }
    char* pcNew = new char[uiBytes];
    Qe_Memcpy(pcNew, kOther.m_acData.GetArray(), uiBytes);
    m_acData.AssignBuffer(pcNew, uiBytes);
    return *this;
}

Qe_UInt Qe_String::FromInt(const Qe_Int& iNumber)
{
    // "-2147483648" is 11 characters, well within 50.
    Qe_Char acBuffer[50];
    Qe_snprintf(acBuffer, sizeof(acBuffer), "%d", iNumber);
    // The result is the size in bytes without the terminator; for example, -42 gives "-42" and
    // returns 6.
    return FromASCII(acBuffer);
}

Qe_UInt Qe_String::FromUInt(const Qe_UInt& uiNumber)
{
    Qe_Char acBuffer[50];
    Qe_snprintf(acBuffer, sizeof(acBuffer), "%u", uiNumber);
    return FromASCII(acBuffer);
}

Qe_UInt Qe_String::FromFloat(const Qe_Float& fNumber, const Qe_UInt& uiNumberOfDecimals)
{
    // Magnitudes above 3.402e38, and the infinities, are turned into this message text instead of
    // digits.
    if (fNumber > 3.402e38f || fNumber < -3.402e38f)
    {
        return FromASCII("Number not within boundary ]-3.402E38,3.402E38[");
    }
    // Precision is clamped to 6, so a request for 10 decimals prints 6.
    const Qe_Int iDecimals = uiNumberOfDecimals > 6 ? 6 : static_cast<Qe_Int>(uiNumberOfDecimals);
    // 39 digits, sign, point and six decimals fit the largest float in range.
    Qe_Char acBuffer[50];
    // Per the formatter's rules, an exact half rounds to even: 2.5 with 0 decimals gives "2", and
    // 3.5 gives "4".
    Qe_snprintf(acBuffer, sizeof(acBuffer), "%.*f", iDecimals, static_cast<double>(fNumber));
    return FromASCII(acBuffer);
}

Qe_UInt Qe_String::FromPointer(const void* pvPointer)
{
    Qe_Char acBuffer[20];
    // The pointer becomes zero-padded upper-case hex without a prefix; a 64-bit pointer gives 16
    // digits and the terminator.
    Qe_snprintf(acBuffer, sizeof(acBuffer), "%p", pvPointer);
    return FromASCII(acBuffer);
}

Qe_UInt Qe_String::FromASCII(const Qe_Char* pcString)
{
    // Bytes are widened one to one, with no UTF-8 decoding.
    Read(pcString, 0, eASCII);
    return GetSize();
}

Qe_UInt Qe_String::FromUTF8(const Qe_UTF8* pubString)
{
    // Returns the size of the stored UTF-16 text, not the number of input bytes; for example, "é"
    // (two bytes) returns 2 for its one unit.
    Read(pubString, 0, eUTF8);
    return GetSize();
}

Qe_UInt Qe_String::FromUTF16(const Qe_UTF16* pwcString)
{
    Read(pwcString, 0, eUTF16);
    return GetSize();
}

void Qe_String::Empty()
{
    // A quantity of 0 is the no-storage state: GetSize reports 0 for it, and GetInternalUTF16
    // answers it with s_wcZeroUnit.
    m_acData.SetQuantity(0, false);
}

// ---------------------------------------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------------------------------------

Qe_UInt Qe_String::ToASCII(Qe_Char* pcDest) const
{
    const Qe_UInt uiLength = GetLength();
    Qe_UInt uiBytes = 0;
    for (Qe_UInt i = 0; i < uiLength; ++i)
    {
        const Qe_UTF16 wcUnit = UnitAt(i);
        // Units above 0xFF are left out, not replaced. For example, "aé€" gives the bytes 'a' and
        // 0xE9, and the result is 2.
        if (wcUnit <= 0xFF)
        {
            if (pcDest != nullptr)
            {
                pcDest[uiBytes] = static_cast<Qe_Char>(wcUnit);
            }
            ++uiBytes;
        }
    }
    // The destination must hold the measured count plus one byte for the terminator.
    if (pcDest != nullptr)
    {
        pcDest[uiBytes] = 0;
    }
    return uiBytes;
}

Qe_Char* Qe_String::ToASCII_Alloc() const
{
    // Measures first, then writes into a buffer of exactly that size. The caller owns the array
    // and releases it with delete[].
    Qe_Char* pcCopy = new Qe_Char[ToASCII(nullptr) + 1u];
    ToASCII(pcCopy);
    return pcCopy;
}

Qe_UInt Qe_String::ToUTF8(Qe_UTF8* pubDest) const
{
    const Qe_UInt uiLength = GetLength();
    Qe_UInt uiBytes = 0;
    auto fnPut = [&](Qe_UTF32 uiByte)
    {
        if (pubDest != nullptr)
        {
            pubDest[uiBytes] = static_cast<Qe_UTF8>(uiByte);
        }
        ++uiBytes;
    };
    for (Qe_UInt i = 0; i < uiLength; ++i)
    {
        const Qe_UTF32 uiUnit = UnitAt(i);
        if (uiUnit < 0x80)
        {
            fnPut(uiUnit);
        }
        else if (uiUnit < 0x800)
        {
            // For example, 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
            fnPut(0xC0 | (uiUnit >> 6));
            fnPut(0x80 | (uiUnit & 0x3F));
        }
        else if (IsHighSurrogate(uiUnit) && i + 1 < uiLength && IsLowSurrogate(UnitAt(i + 1)))
        {
            // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, which is written as
            // F0 9F 98 80.
            const Qe_UTF32 uiCodePoint = 0x10000 + ((uiUnit - 0xD800) << 10) + (UnitAt(i + 1) - 0xDC00u);
            ++i;
            fnPut(0xF0 | (uiCodePoint >> 18));
            fnPut(0x80 | ((uiCodePoint >> 12) & 0x3F));
            fnPut(0x80 | ((uiCodePoint >> 6) & 0x3F));
            fnPut(0x80 | (uiCodePoint & 0x3F));
        }
        else if (IsHighSurrogate(uiUnit) || IsLowSurrogate(uiUnit))
        {
            // Half a pair has no UTF-8 form.
            if (pubDest != nullptr)
            {
                // The message is printed only on the writing pass, so a measure followed by a
                // write reports each half once. The half pair adds no bytes in either pass, so the
                // two counts agree.
                Qe_PlatformStringOut("Surrogate detected and skipped!\n");
            }
        }
        else
        {
            // What remains is 0x800 to 0xFFFF outside the surrogate range, which takes three
            // bytes.
            fnPut(0xE0 | (uiUnit >> 12));
            fnPut(0x80 | ((uiUnit >> 6) & 0x3F));
            fnPut(0x80 | (uiUnit & 0x3F));
        }
    }
    if (pubDest != nullptr)
    {
        pubDest[uiBytes] = 0;
    }
    return uiBytes;
}

Qe_UTF8* Qe_String::ToUTF8_Alloc() const
{
    // The buffer is sized by a measuring pass; the caller releases it with delete[].
    Qe_UTF8* pubCopy = new Qe_UTF8[ToUTF8(nullptr) + 1u];
    ToUTF8(pubCopy);
    return pubCopy;
}

Qe_UInt Qe_String::ToUTF16(Qe_UTF16* pwcDest) const
{
    // The result is in bytes, not units: "ab" returns 4.
    const Qe_UInt uiSize = GetSize();
    if (pwcDest != nullptr)
    {
        if (uiSize > 0)
        {
            Qe_Memcpy(pwcDest, m_acData.GetArray(), uiSize);
        }
        // The terminator index is a unit index: the byte size divided by two.
        pwcDest[uiSize / 2] = 0;
    }
    return uiSize;
}

Qe_UTF16* Qe_String::ToUTF16_Alloc() const
{
    // One unit per stored unit plus the terminator, which matches what ToUTF16 writes.
    Qe_UTF16* pwcCopy = new Qe_UTF16[GetLength() + 1u];
    ToUTF16(pwcCopy);
    return pwcCopy;
}

Qe_UInt Qe_String::ToUnicode(Qe_Unicode* pwcDest) const
{
    const Qe_UInt uiLength = GetLength();
    Qe_UInt uiChars = 0;
    for (Qe_UInt i = 0; i < uiLength; ++i)
    {
        Qe_UTF32 uiCodePoint = UnitAt(i);
        // With a four-byte Qe_Unicode, pairs are joined into one character and lone halves are
        // dropped. With a two-byte Qe_Unicode, every unit is copied as it is, pairs included.
        if (sizeof(Qe_Unicode) >= 4 && IsHighSurrogate(uiCodePoint) && i + 1 < uiLength &&
            IsLowSurrogate(UnitAt(i + 1)))
        {
            uiCodePoint = 0x10000 + ((uiCodePoint - 0xD800) << 10) + (UnitAt(i + 1) - 0xDC00u);
            ++i;
        }
        else if (sizeof(Qe_Unicode) >= 4 && (IsHighSurrogate(uiCodePoint) || IsLowSurrogate(uiCodePoint)))
        {
            continue; // half a pair is no character
        }
        if (pwcDest != nullptr)
        {
            pwcDest[uiChars] = static_cast<Qe_Unicode>(uiCodePoint);
        }
        ++uiChars;
    }
    if (pwcDest != nullptr)
    {
        pwcDest[uiChars] = 0;
    }
    // The result is in bytes; for example, U+1F600 with a four-byte Qe_Unicode gives one character
    // and returns 4.
    return uiChars * static_cast<Qe_UInt>(sizeof(Qe_Unicode));
}

Qe_Unicode* Qe_String::ToUnicode_Alloc() const
{
    // Converts the byte count back into characters and adds room for the terminator.
    Qe_Unicode* pwcCopy = new Qe_Unicode[ToUnicode(nullptr) / sizeof(Qe_Unicode) + 1u];
    ToUnicode(pwcCopy);
    return pwcCopy;
}

const Qe_UTF16* Qe_String::GetInternalUTF16() const
{
    if (m_acData.GetQuantity() == 0)
    {
        return &s_wcZeroUnit;
    }
    // Points into this string's own storage, so it belongs to the text as it is now; Assign
    // replaces that storage on every change.
    return reinterpret_cast<const Qe_UTF16*>(m_acData.GetArray());
}

const Qe_UTF8* Qe_String::GetInternalUTF8() const
{
    // GetFormat always reports eUTF16, so callers that check it first never get here.
    NoSuchInternalForm();
}

const Qe_Char* Qe_String::GetInternalASCII() const
{
    NoSuchInternalForm();
}

const Qe_Unicode* Qe_String::GetInternalUnicode() const
{
    NoSuchInternalForm();
}

const char* Qe_String::GetArray() const
{
    // The raw bytes: two per unit plus the two-byte terminator, in the machine's byte order.
    return m_acData.GetArray();
}

Qe_String::eStringFormat_t Qe_String::GetFormat() const
{
    // The only form Read and Assign ever store.
    return eUTF16;
}

// ---------------------------------------------------------------------------------------------------------
// Queries and comparison
// ---------------------------------------------------------------------------------------------------------

Qe_UInt Qe_String::GetLength() const
{
    // Counts UTF-16 units, so a surrogate pair counts as two; for example, "a" followed by U+1F600
    // has length 3.
    return GetSize() / 2u;
}

Qe_UInt Qe_String::GetSize() const
{
    const Qe_UInt uiQuantity = m_acData.GetQuantity();
    // A quantity below 2 can only be the no-storage state, whose size is 0.
    return uiQuantity < 2 ? 0 : uiQuantity - 2;
}

Qe_Bool Qe_String::IsEmpty() const
{
    // True for both empty states: no storage (0 bytes) and a terminator alone (2 bytes).
    return m_acData.GetQuantity() < 3;
}

Qe_String Qe_String::GetCharacterAt(Qe_UInt uiIndex) const
{
    // An index past the end gives the shared empty text.
    if (uiIndex >= GetLength())
    {
        return ms_ckEmptyString;
    }
    Qe_String kResult;
    const Qe_UTF16 wcUnit = UnitAt(uiIndex);
    // Holds exactly one unit, so an index into a surrogate pair gives only that half.
    kResult.AssignUnits(&wcUnit, 1);
    return kResult;
}

Qe_UTF32 Qe_String::GetCharacterUTF32At(Qe_UInt uiIndex) const
{
    // Returns the unit, not a joined code point. Out of range it gives 0.
    return uiIndex < GetLength() ? UnitAt(uiIndex) : 0;
}

bool Qe_String::operator==(const Qe_String& kOther) const
{
    const Qe_UInt uiSize = GetSize();
    if (uiSize != kOther.GetSize())
    {
        return false;
    }
    // Because only sizes and bytes are compared, a string with no storage equals one that holds
    // only a terminator.
    return uiSize == 0 || std::memcmp(m_acData.GetArray(), kOther.m_acData.GetArray(), uiSize) == 0;
}

bool Qe_String::operator!=(const Qe_String& kOther) const
{
    return !(*this == kOther);
}

bool Qe_String::operator<(const Qe_String& kOther) const
{
    const Qe_UInt uiSize = GetSize();
    const Qe_UInt uiOtherSize = kOther.GetSize();
    const Qe_UInt uiCommon = uiSize < uiOtherSize ? uiSize : uiOtherSize;
    if (uiCommon > 0)
    {
        // The order follows the bytes, not the unit values. Where units are stored low byte first,
        // unit 0x0100 (bytes 00 01) sorts before 0x00FF (bytes FF 00).
        const int iDiff = std::memcmp(m_acData.GetArray(), kOther.m_acData.GetArray(), uiCommon);
        if (iDiff != 0)
        {
            return iDiff < 0;
        }
    }
    // With an equal common part, the shorter text comes first.
    return uiSize < uiOtherSize;
}

bool Qe_String::operator>(const Qe_String& kOther) const
{
    return kOther < *this;
}

// ---------------------------------------------------------------------------------------------------------
// Search and cut
// ---------------------------------------------------------------------------------------------------------

bool Qe_String::MatchesAt(const Qe_String& kPattern, Qe_UInt uiPos) const
{
    const Qe_UInt uiPatternLength = kPattern.GetLength();
    // An empty pattern never matches. The fit test subtracts instead of adding so it cannot wrap;
    // for example, at length 5 and position 3 a pattern of 2 fits and a pattern of 3 does not.
    if (uiPatternLength == 0 || uiPos > GetLength() || uiPatternLength > GetLength() - uiPos)
    {
        return false;
    }
    return std::memcmp(m_acData.GetArray() + 2u * static_cast<size_t>(uiPos), kPattern.m_acData.GetArray(),
                       2u * static_cast<size_t>(uiPatternLength)) == 0;
}

Qe_UInt Qe_String::Find(const Qe_String& kToFind, const Qe_UInt& uiOffset, bool bBackwards) const
{
    const Qe_UInt uiLength = GetLength();
    const Qe_UInt uiPatternLength = kToFind.GetLength();
    // An offset at or past the end finds nothing, in either direction.
    if (uiPatternLength == 0 || uiLength == 0 || uiPatternLength > uiLength || uiOffset >= uiLength)
    {
        return NOT_FOUND;
    }
    const Qe_UInt uiLast = uiLength - uiPatternLength; // last position at which the pattern fits
    if (!bBackwards)
    {
        // For example, finding "bc" in "abcabc" from offset 2 tries positions 2 to 4 and returns
        // 4.
        for (Qe_UInt uiPos = uiOffset; uiPos <= uiLast; ++uiPos)
        {
            if (MatchesAt(kToFind, uiPos))
            {
                return uiPos;
            }
        }
        return NOT_FOUND;
    }
    // The search starts at the last position where the pattern can fit. For example, "bc" in
    // "abcabc" from offset 3 tries 3 and 2 and returns 1.
    for (Qe_UInt uiPos = uiOffset < uiLast ? uiOffset : uiLast;; --uiPos)
    {
        if (MatchesAt(kToFind, uiPos))
        {
            return uiPos;
        }
        // The test runs after the match, so position 0 is still tried and the unsigned counter
        // never goes below zero.
        if (uiPos == 0)
        {
            return NOT_FOUND;
        }
    }
}

namespace
{
// Index of the first pattern of the array that occurs at uiPos, or NOT_FOUND.
template <class M>
Qe_UInt FirstPatternAt(const Qe_TArray<Qe_String*>& rkPatterns, M&& rfnMatches)
{
    for (Qe_UInt k = 0; k < rkPatterns.GetQuantity(); ++k)
    {
        // Null entries are skipped. When several patterns match at one position, the earliest in
        // the array wins, not the longest.
        if (rkPatterns[k] != nullptr && rfnMatches(*rkPatterns[k]))
        {
            return k;
        }
    }
    return Qe_String::NOT_FOUND;
}
} // namespace

Qe_UInt Qe_String::FindFirstOf(const Qe_TArray<Qe_String*>& wcToFind, const Qe_UInt& uiStartPos,
                               Qe_UInt& ruiIndexOfFoundStr) const
{
    const Qe_UInt uiLength = GetLength();
    // On these early returns, ruiIndexOfFoundStr is not written.
    if (uiLength == 0 || wcToFind.GetQuantity() == 0 || uiStartPos >= uiLength)
    {
        return NOT_FOUND;
    }
    // Positions form the outer loop, so the leftmost position wins over the order of patterns.
    for (Qe_UInt uiPos = uiStartPos; uiPos < uiLength; ++uiPos)
    {
        const Qe_UInt uiFound =
            FirstPatternAt(wcToFind, [&](const Qe_String& rkPattern) { return MatchesAt(rkPattern, uiPos); });
        if (uiFound != NOT_FOUND)
        {
            ruiIndexOfFoundStr = uiFound;
            return uiPos;
        }
    }
    ruiIndexOfFoundStr = NOT_FOUND;
    return NOT_FOUND;
}

Qe_UInt Qe_String::FindLastOf(const Qe_TArray<Qe_String*>& wcToFind, const Qe_UInt& uiStartPos,
                              Qe_UInt& ruiIndexOfFoundStr) const
{
    const Qe_UInt uiLength = GetLength();
    // On these early returns, ruiIndexOfFoundStr is not written.
    if (uiLength == 0 || wcToFind.GetQuantity() == 0 || uiStartPos >= uiLength)
    {
        return NOT_FOUND;
    }
    // Walks down from uiStartPos. A pattern too long to fit at a position fails there inside
    // MatchesAt.
    for (Qe_UInt uiPos = uiStartPos;; --uiPos)
    {
        const Qe_UInt uiFound =
            FirstPatternAt(wcToFind, [&](const Qe_String& rkPattern) { return MatchesAt(rkPattern, uiPos); });
        if (uiFound != NOT_FOUND)
        {
            ruiIndexOfFoundStr = uiFound;
            return uiPos;
        }
        // Position 0 has been tried; stopping here keeps the unsigned position from wrapping.
        if (uiPos == 0)
        {
            break;
        }
    }
    ruiIndexOfFoundStr = NOT_FOUND;
    return NOT_FOUND;
}

Qe_String Qe_String::SubString(Qe_UInt uiStartPos, Qe_UInt uiChars, Qe_UTF32 utf32UntilChar) const
{
    const Qe_UInt uiLength = GetLength();
    if (uiStartPos >= uiLength)
    {
        return ms_ckEmptyString;
    }
    // A count of 0, or one reaching past the end, takes everything up to the end.
    if (uiChars == 0 || uiChars >= uiLength - uiStartPos)
    {
        uiChars = uiLength - uiStartPos;
    }
    Qe_UInt uiCount = 0;
    // The unit equal to utf32UntilChar is not part of the result. For example, "key=value" from 0
    // until '=' gives "key". A stop value of 0 never matches inside the text, so the whole range
    // is taken.
    while (uiCount < uiChars && UnitAt(uiStartPos + uiCount) != utf32UntilChar)
    {
        ++uiCount;
    }
    // Starting on the stop unit gives the shared empty text.
    if (uiCount == 0)
    {
        return ms_ckEmptyString;
    }
    Qe_String kResult;
    // The result gets its own copy, so this string is left as it is.
    kResult.AssignUnits(GetInternalUTF16() + uiStartPos, uiCount);
    return kResult;
}

Qe_UInt Qe_String::CutString(Qe_UInt uiLength, Qe_String* pResultStr, Qe_String* pRestStr,
                             Qe_UTF32 utf32UntilChar) const
{
    if (m_acData.GetQuantity() == 0)
    {
        // With no storage, neither target is written.
        return 0;
    }
    const Qe_UInt uiTotal = GetLength();
    if (uiLength > uiTotal)
    {
        uiLength = uiTotal;
    }
    // Shortens the head so that it ends with the stop unit, which stays in the head. For example,
    // "a,b,c" with length 4 gives "a,b," and "c"; with length 3 it gives "a," and "b,c". Without
    // any stop unit the head becomes empty and the rest is the whole text.
    if (uiLength > 0 && utf32UntilChar != 0)
    {
        while (uiLength > 0 && UnitAt(uiLength - 1) != utf32UntilChar)
        {
            --uiLength;
        }
    }
    // Both parts are taken from the text as it is now, before either target (possibly this very
    // string) changes.
    Qe_String kHead;
    Qe_String kRest;
    kHead.AssignUnits(GetInternalUTF16(), uiLength);
    kRest.AssignUnits(GetInternalUTF16() + uiLength, uiTotal - uiLength);
    if (pResultStr != nullptr)
    {
        *pResultStr = kHead;
    }
    if (pRestStr != nullptr)
    {
        *pRestStr = kRest;
    }
    // Returns the head's size in bytes, which is two per unit.
    return 2u * uiLength;
}

// ---------------------------------------------------------------------------------------------------------
// Concatenation
// ---------------------------------------------------------------------------------------------------------

Qe_String& Qe_String::Append(const Qe_UTF16* pwcUnits, Qe_UInt uiUnits)
{
    // The old size is in bytes, so the old unit count is half of it.
    const Qe_UInt uiOldSize = GetSize();
    // pwcUnits may point into this string's own storage: Assign reads it before releasing it.
    Assign(uiOldSize / 2u + uiUnits,
           [&](char* pcDest)
           {
               // m_acData still holds the old text here, because Assign replaces the storage only
               // after this writer returns.
               if (uiOldSize > 0)
               {
                   Qe_Memcpy(pcDest, m_acData.GetArray(), uiOldSize);
               }
               if (uiUnits > 0)
               {
                   Qe_Memcpy(pcDest + uiOldSize, pwcUnits, 2u * static_cast<size_t>(uiUnits));
               }
           });
    return *this;
}

Qe_String Qe_String::operator+(const Qe_String& kOther) const
{
    // The copy receives the appended text, so neither operand changes.
    Qe_String kResult(*this);
    kResult += kOther;
    return kResult;
}

Qe_String Qe_String::operator+(const Qe_Char* pcString) const
{
    return *this + Qe_String(pcString);
}

Qe_String operator+(const Qe_Char* pcString, const Qe_String& kString)
{
    return Qe_String(pcString) + kString;
}

Qe_String& Qe_String::operator+=(const Qe_String& kOther)
{
    // Only a string with no storage is skipped. A zero-length text with a terminator still goes
    // through Append, which rebuilds the same text.
    if (kOther.m_acData.GetQuantity() == 0)
    {
        return *this;
    }
    return Append(kOther.GetInternalUTF16(), kOther.GetLength());
}

Qe_String& Qe_String::operator+=(const Qe_Char* pcString)
{
    if (pcString == nullptr)
    {
        // A null C string leaves the text unchanged.
        return *this;
    }
    return *this += Qe_String(pcString);
}

Qe_String& Qe_String::append(const Qe_Char* pcString)
{
    return *this += pcString;
}

Qe_String& Qe_String::operator+=(char cChar)
{
    // A zero char is ignored, so no zero unit is ever written inside the text this way.
    if (cChar == 0)
    {
        return *this;
    }
    // Widened through an unsigned byte, as in the fill constructor: a char holding 0xE9 gives
    // 0x00E9.
    const Qe_UTF16 wcUnit = static_cast<Qe_UByte>(cChar);
    return Append(&wcUnit, 1);
}

Qe_String& Qe_String::operator+=(Qe_UTF16 wcChar)
{
    // A zero unit is ignored for the same reason as a zero char.
    if (wcChar == 0)
    {
        return *this;
    }
    return Append(&wcChar, 1);
}

// ---------------------------------------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------------------------------------

namespace
{
// Position of the first unit after leading spaces and tabs.
Qe_UInt SkipSpacesAndTabs(const Qe_String& rkText)
{
    Qe_UInt uiPos = 0;
    // Only spaces and tabs are skipped; a leading newline makes the parse fail.
    while (uiPos < rkText.GetLength() &&
           (rkText.GetCharacterUTF32At(uiPos) == ' ' || rkText.GetCharacterUTF32At(uiPos) == '\t'))
    {
        ++uiPos;
    }
    return uiPos;
}

bool IsDecimalDigit(Qe_UTF32 uiUnit)
{
    return uiUnit >= '0' && uiUnit <= '9';
}
} // namespace

Qe_Bool Qe_String::ToInt(Qe_Int& riValue) const
{
    // The value is cleared first, so every failure path leaves a defined value.
    riValue = 0;
    if (m_acData.GetQuantity() == 0)
    {
        return false;
    }
    const Qe_UInt uiLength = GetLength();
    Qe_UInt uiPos = SkipSpacesAndTabs(*this);
    Qe_Int64 llSign = 1;
    if (uiPos < uiLength && (UnitAt(uiPos) == '-' || UnitAt(uiPos) == '+'))
    {
        llSign = UnitAt(uiPos) == '-' ? -1 : 1;
        ++uiPos;
    }
    for (; uiPos < uiLength && IsDecimalDigit(UnitAt(uiPos)); ++uiPos)
    {
        // The sign is applied to each digit, so negative values build up downward. This lets
        // "-2147483648" reach the minimum without passing through +2147483648.
        const Qe_Int64 llNext = static_cast<Qe_Int64>(riValue) * 10 + llSign * (UnitAt(uiPos) - '0');
        // The value as 32-bit arithmetic would leave it, also when it no longer fits.
        riValue = static_cast<Qe_Int>(static_cast<Qe_UInt>(static_cast<Qe_UInt64>(llNext)));
        // For example, "2147483648" leaves riValue at -2147483648 and returns false.
        if (llNext > 2147483647LL || llNext < -2147483648LL)
        {
            return false;
        }
    }
    // Trailing characters fail but keep the digits read, so " 12x" gives 12 and false. A text of
    // only blanks and a sign passes with 0, because the test is only that every unit was used.
    return uiPos == uiLength;
}

Qe_Bool Qe_String::ToUInt(Qe_UInt& ruiValue) const
{
    ruiValue = 0;
    if (m_acData.GetQuantity() == 0)
    {
        return false;
    }
    const Qe_UInt uiLength = GetLength();
    Qe_UInt uiPos = SkipSpacesAndTabs(*this);
    // A minus sign fails at once, even for "-0".
    if (uiPos < uiLength && UnitAt(uiPos) == '-')
    {
        return false;
    }
    if (uiPos < uiLength && UnitAt(uiPos) == '+')
    {
        ++uiPos;
    }
    for (; uiPos < uiLength && IsDecimalDigit(UnitAt(uiPos)); ++uiPos)
    {
        const Qe_UInt64 ulNext = static_cast<Qe_UInt64>(ruiValue) * 10u + (UnitAt(uiPos) - '0');
        ruiValue = static_cast<Qe_UInt>(ulNext);
        // For example, "4294967296" leaves ruiValue at 0 (the low 32 bits) and returns false.
        if (ulNext > 0xFFFFFFFFull)
        {
            return false;
        }
    }
    return uiPos == uiLength;
}

Qe_Bool Qe_String::ToFloat(Qe_Float& rfValue) const
{
    rfValue = 0;
    if (m_acData.GetQuantity() == 0)
    {
        return false;
    }
    const Qe_UInt uiLength = GetLength();
    Qe_UInt uiPos = SkipSpacesAndTabs(*this);
    Qe_Float fSign = 1.0f;
    if (uiPos < uiLength && (UnitAt(uiPos) == '-' || UnitAt(uiPos) == '+'))
    {
        fSign = UnitAt(uiPos) == '-' ? -1.0f : 1.0f;
        ++uiPos;
    }
    Qe_Float fValue = 0.0f;
    // Digits are summed in float arithmetic, so long texts carry float rounding. There is no
    // exponent: "1e3" stops at 'e'.
    for (; uiPos < uiLength && IsDecimalDigit(UnitAt(uiPos)); ++uiPos)
    {
        fValue = fValue * 10.0f + static_cast<Qe_Float>(UnitAt(uiPos) - '0');
    }
    // A comma is accepted as the decimal point as well as a dot; for example, "-1,5" gives -1.5.
    if (uiPos < uiLength && (UnitAt(uiPos) == '.' || UnitAt(uiPos) == ','))
    {
        ++uiPos;
        Qe_Float fScale = 0.1f;
        // Each further digit is scaled by a repeated 0.1f product, which adds rounding with every
        // place.
        for (; uiPos < uiLength && IsDecimalDigit(UnitAt(uiPos)); ++uiPos)
        {
            fValue += static_cast<Qe_Float>(UnitAt(uiPos) - '0') * fScale;
            fScale *= 0.1f;
        }
    }
    if (uiPos != uiLength)
    {
        rfValue = fValue; // what was read, without the sign
        return false;
    }
    rfValue = fSign * fValue;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Raw texts
// ---------------------------------------------------------------------------------------------------------

Qe_UInt Qe_String::GetCharacterSize(const void* pvChar, eStringFormat_t eFormat)
{
    if (pvChar == nullptr)
    {
        return 0;
    }
    switch (eFormat)
    {
        case eASCII:
            // Every ASCII character takes one byte.
            return 1;
        case eUTF16:
            return 2;
        case eUTF8:
            // Gives 0 for a continuation byte, and can give 5 or 6 for lead bytes that
            // GetCharacterUTF32 refuses.
            return UTF8SequenceLength(*static_cast<const Qe_UTF8*>(pvChar));
    }
    return 0;
}

Qe_UTF32 Qe_String::GetCharacterUTF32(const void* pvChar, eStringFormat_t eFormat)
{
    if (pvChar == nullptr)
    {
        // A null pointer also gives 0, which is indistinguishable from a decoded 0.
        return 0;
    }
    switch (eFormat)
    {
        case eASCII:
            return *static_cast<const Qe_UTF8*>(pvChar);
        case eUTF16:
            return LoadUnit(static_cast<const char*>(pvChar), 0);
        case eUTF8:
        {
            const Qe_UTF8* pubChar = static_cast<const Qe_UTF8*>(pvChar);
            const Qe_UInt uiLen = UTF8SequenceLength(*pubChar);
            // Five- and six-byte sequences give 0.
            if (uiLen == 0 || uiLen > 4)
            {
                return 0;
            }
            static const Qe_UTF8 s_aubLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
            Qe_UTF32 uiValue = *pubChar & s_aubLeadMask[uiLen];
            for (Qe_UInt k = 1; k < uiLen; ++k)
            {
                if (pubChar[k] == 0)
                {
                    return 0; // cut short by the terminator
                }
                uiValue = (uiValue << 6) | (pubChar[k] & 0x3Fu);
            }
            // For example, F4 90 80 80 decodes to 0x110000 and gives 0.
            return uiValue <= 0x10FFFF ? uiValue : 0;
        }
    }
    return 0;
}

Qe_UInt Qe_String::CharacterIndexToByteIndex(const void* pvString, Qe_UInt uiCharacterIndex,
                                             eStringFormat_t eFormat) const
{
    switch (eFormat)
    {
        case eASCII:
            // One byte per character, so no text is needed.
            return uiCharacterIndex;
        case eUTF16:
            // Two bytes per unit, so no text is needed.
            return 2u * uiCharacterIndex;
        case eUTF8:
        {
            if (pvString == nullptr)
            {
                return 0;
            }
            const Qe_UTF8* pubText = static_cast<const Qe_UTF8*>(pvString);
            Qe_UInt uiByte = 0;
            // Stops at the terminator, so an index past the end gives the byte length of the text.
            // For example, in "aé" followed by "b", index 2 gives 1 + 2 = 3.
            for (Qe_UInt uiChar = 0; uiChar < uiCharacterIndex && pubText[uiByte] != 0; ++uiChar)
            {
                const Qe_UInt uiLen = UTF8SequenceLength(pubText[uiByte]);
                if (uiLen == 0)
                {
                    // An invalid lead byte gives 0, the same answer as for index 0.
                    return 0;
                }
                // Never step over the terminator inside a sequence that is cut short.
                for (Qe_UInt k = 0; k < uiLen && pubText[uiByte] != 0; ++k)
                {
                    ++uiByte;
                }
            }
            return uiByte;
        }
    }
    return 0;
}

void Qe_String::ApplyCustomConversion(Qe_StringConverter& rkConverter)
{
    // The converter gets the storage itself. Whatever it leaves must keep two bytes per unit plus
    // a zero terminator unit, because GetSize and GetLength derive the length from the byte
    // quantity.
    rkConverter(m_acData, GetFormat(), GetLength());
}

void StringConverter(Qe_StringConverter& rkConverter, Qe_TArray<char>& racData,
                     Qe_String::eStringFormat_t eFormat, Qe_UInt uiLength)
{
    // Forwards the storage, format and length to the converter unchanged.
    rkConverter(racData, eFormat, uiLength);
}
