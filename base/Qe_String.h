// The text type of every interface of Skylet.
//
// A Qe_String holds its text as UTF-16 code units (little-endian, as the processor stores them)
// followed by one zero unit, in an exact-size byte array: no spare capacity, so every change of
// length allocates new storage. A string is a plain value; copies copy the text.
//
// Lengths, indices and positions count UTF-16 units. Text comes in as 8-bit (Latin-1: each byte is
// one character), UTF-8 or UTF-16, and goes out in the same three forms. Characters outside the
// basic multilingual plane are kept as surrogate pairs (two units). A string built from nothing (a
// null text, the default constructor, Empty) has no storage at all; one built from an empty text has
// just the zero unit. Both are empty and compare equal.
#ifndef QE_STRING_H
#define QE_STRING_H

#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

#include <cstddef>

class Qe_StringConverter;

class Qe_String
{
public:
    enum eStringFormat_t
    {
        eASCII = 0, // 8-bit text, one byte per character (Latin-1)
        eUTF8 = 1,
        eUTF16 = 2
    };

    // Result of the searches when nothing is found.
    static constexpr Qe_UInt NOT_FOUND = 0xFFFFFFFFu;

    // A copy of the empty text (with its zero unit); returned by operations that have no text.
    static const Qe_String ms_ckEmptyString;

    // ---- construction, assignment, release ----

    // The text pcString read in eFormat, at most uiLength characters (0: up to the terminator).
    // eASCII and eUTF8 read bytes; eUTF16 reads pcString as 16-bit units. Null: no storage. A UTF-8
    // text with an invalid lead byte (0x80 to 0xBF, 0xFE, 0xFF) gives the empty text.
    Qe_String(const Qe_Char* pcString = nullptr, Qe_UInt uiLength = 0, eStringFormat_t eFormat = eASCII);
    Qe_String(std::nullptr_t);
    // At most uiLength units of a UTF-16 text (0: up to its zero unit).
    Qe_String(const Qe_UTF16* pwcString, Qe_UInt uiLength = 0);
    // At most uiLength wide characters (0: up to the terminator); each one is a code point.
    Qe_String(const Qe_Unicode* pwcString, Qe_UInt uiLength = 0);
    // UTF-8 bytes are read with the eUTF8 constructor or FromUTF8; this keeps them from being taken
    // for an untyped pointer.
    Qe_String(const Qe_UTF8* pubString) = delete;
    Qe_String(const Qe_String& kOther);
    // iSize copies of the Latin-1 character cData (iSize 0 or less: the empty text).
    Qe_String(char cData, Qe_Int iSize);
    // The decimal text of the number.
    explicit Qe_String(const Qe_Int& iNumber);
    explicit Qe_String(const Qe_UInt& uiNumber);
    // Fixed-point text with ubNumberOfDecimals decimals (see FromFloat).
    Qe_String(const Qe_Float& fNumber, Qe_UByte ubNumberOfDecimals);
    // The pointer as 16 upper-case hexadecimal digits.
    explicit Qe_String(const void* pvPointer);
    ~Qe_String();

    // Copies the text (no storage copies as no storage).
    Qe_String& operator=(const Qe_String& kOther);

    // Each From... replaces the text and returns the byte size of the new units (2 x length).
    Qe_UInt FromInt(const Qe_Int& iNumber);
    Qe_UInt FromUInt(const Qe_UInt& uiNumber);
    // Numbers beyond +-3.402E38 give the text "Number not within boundary ]-3.402E38,3.402E38[";
    // otherwise the number with uiNumberOfDecimals decimals (at most 6), last one rounded.
    Qe_UInt FromFloat(const Qe_Float& fNumber, const Qe_UInt& uiNumberOfDecimals);
    Qe_UInt FromPointer(const void* pvPointer);
    // Null gives no storage and returns 0.
    Qe_UInt FromASCII(const Qe_Char* pcString);
    Qe_UInt FromUTF8(const Qe_UTF8* pubString);
    Qe_UInt FromUTF16(const Qe_UTF16* pwcString);
    // Releases the storage.
    void Empty();

    // ---- output ----
    // Each To... returns the size of the converted text without its terminator (bytes for the 8-bit,
    // UTF-8 and UTF-16 forms, bytes as well for the wide form) and, given a destination, writes the
    // text and a terminator there. Each ..._Alloc returns a new terminated copy made with new[]; the
    // caller releases it with delete[].

    // Units above 255 are left out.
    Qe_UInt ToASCII(Qe_Char* pcDest) const;
    Qe_Char* ToASCII_Alloc() const;
    // A lone surrogate unit cannot be written as UTF-8: it is left out, with a console line.
    Qe_UInt ToUTF8(Qe_UTF8* pubDest) const;
    Qe_UTF8* ToUTF8_Alloc() const;
    Qe_UInt ToUTF16(Qe_UTF16* pwcDest) const;
    Qe_UTF16* ToUTF16_Alloc() const;
    // Wide characters, one per code point (a surrogate pair becomes one; lone surrogates are left out).
    Qe_UInt ToUnicode(Qe_Unicode* pwcDest) const;
    Qe_Unicode* ToUnicode_Alloc() const;

    // The stored units (not a copy), or a zero unit when there is no storage. Valid until the string
    // changes.
    const Qe_UTF16* GetInternalUTF16() const;
    // Only for builds that store 8-bit, UTF-8 or wide text; this one stores UTF-16 (see GetFormat),
    // so these stop the program.
    const Qe_UTF8* GetInternalUTF8() const;
    const Qe_Char* GetInternalASCII() const;
    const Qe_Unicode* GetInternalUnicode() const;
    // The raw storage bytes; null when there is no storage.
    const char* GetArray() const;
    // Always eUTF16.
    eStringFormat_t GetFormat() const;

    // ---- queries ----
    Qe_UInt GetLength() const; // units
    Qe_UInt length() const { return GetLength(); }
    Qe_UInt GetSize() const; // bytes of the units, without the zero unit
    Qe_Bool IsEmpty() const;
    // The unit at uiIndex as a string of its own; the empty text when out of range.
    Qe_String GetCharacterAt(Qe_UInt uiIndex) const;
    // The unit at uiIndex; 0 when out of range.
    Qe_UTF32 GetCharacterUTF32At(Qe_UInt uiIndex) const;

    // ---- comparison ----
    // Equality compares the units. The order compares the stored little-endian bytes (so U+0100 sorts
    // before U+00FF); a proper prefix sorts first. It is a total order, meant for sorting and lookup.
    bool operator==(const Qe_String& kOther) const;
    bool operator!=(const Qe_String& kOther) const;
    bool operator<(const Qe_String& kOther) const;
    bool operator>(const Qe_String& kOther) const;

    // ---- search and cut ----
    // Index of the first occurrence of kToFind at or after uiOffset (at or before it when searching
    // backwards); NOT_FOUND when there is none, when either string is empty or when uiOffset is not
    // below the length.
    Qe_UInt Find(const Qe_String& kToFind, const Qe_UInt& uiOffset, bool bBackwards) const;
    // The first position, from uiStartPos forward (FindFirstOf) or backward (FindLastOf), at which any
    // of the patterns occurs; ruiIndexOfFoundStr receives the index of the first pattern of the array
    // that occurs there. Nothing found: NOT_FOUND, and NOT_FOUND in ruiIndexOfFoundStr unless the
    // search could not start at all (empty string or array, start out of range), which leaves it
    // untouched. Null or empty patterns never occur.
    Qe_UInt FindFirstOf(const Qe_TArray<Qe_String*>& wcToFind, const Qe_UInt& uiStartPos,
                        Qe_UInt& ruiIndexOfFoundStr) const;
    Qe_UInt FindLastOf(const Qe_TArray<Qe_String*>& wcToFind, const Qe_UInt& uiStartPos,
                       Qe_UInt& ruiIndexOfFoundStr) const;
    // At most uiChars units from uiStartPos (0: to the end), stopping before the first unit equal to
    // utf32UntilChar (0: no stop besides the end). The empty text when nothing is taken.
    Qe_String SubString(Qe_UInt uiStartPos, Qe_UInt uiChars = 0, Qe_UTF32 utf32UntilChar = 0) const;
    // Splits the text after uiLength units (capped at the length) into a head (pResultStr) and the rest
    // (pRestStr); either may be null or this string itself. With utf32UntilChar the cut moves back
    // until the head ends with that character (or is empty). Returns the head's byte size. A string
    // without storage writes nothing and returns 0.
    Qe_UInt CutString(Qe_UInt uiLength, Qe_String* pResultStr, Qe_String* pRestStr,
                      Qe_UTF32 utf32UntilChar = 0) const;

    // ---- concatenation ----
    Qe_String operator+(const Qe_String& kOther) const;
    Qe_String operator+(const Qe_Char* pcString) const; // 8-bit text (Latin-1)
    friend Qe_String operator+(const Qe_Char* pcString, const Qe_String& kString);
    Qe_String& operator+=(const Qe_String& kOther);
    Qe_String& operator+=(const Qe_Char* pcString); // null appends nothing
    Qe_String& append(const Qe_Char* pcString);
    Qe_String& operator+=(char cChar);      // one Latin-1 character; 0 appends nothing
    Qe_String& operator+=(Qe_UTF16 wcChar); // one unit; 0 appends nothing

    // ---- parsing ----
    // Decimal numbers after leading spaces and tabs, with an optional sign ('-' fails for ToUInt).
    // True only when the number runs to the end of the text and fits the type; the value is set to 0
    // first and holds what was read so far on failure. An empty text reads as 0. ToFloat also
    // accepts ',' as decimal point and knows no exponent.
    Qe_Bool ToInt(Qe_Int& riValue) const;
    Qe_Bool ToUInt(Qe_UInt& ruiValue) const;
    Qe_Bool ToFloat(Qe_Float& rfValue) const;

    // ---- raw texts ----
    // Byte size of the character at pvChar in eFormat (UTF-8: by its lead byte, 0 when invalid).
    static Qe_UInt GetCharacterSize(const void* pvChar, eStringFormat_t eFormat);
    // The value of the character at pvChar (UTF-8 sequences of four bytes and more: 0).
    static Qe_UTF32 GetCharacterUTF32(const void* pvChar, eStringFormat_t eFormat);
    // Byte offset of character uiCharacterIndex of the text at pvString (UTF-8: 0 at an invalid lead).
    Qe_UInt CharacterIndexToByteIndex(const void* pvString, Qe_UInt uiCharacterIndex,
                                      eStringFormat_t eFormat) const;

    // Lets rkConverter rewrite the storage in place.
    void ApplyCustomConversion(Qe_StringConverter& rkConverter);

private:
    // Replaces the storage by uiUnits units written by rfnWrite into the new storage, plus the zero
    // unit. The old storage is kept until the new one exists.
    template <class F>
    void Assign(Qe_UInt uiUnits, F&& rfnWrite);
    void AssignUnits(const Qe_UTF16* pwcUnits, Qe_UInt uiUnits);
    // Reads pcString (8-bit or UTF-8 bytes, or UTF-16 units) with an optional character limit.
    void Read(const void* pvString, Qe_UInt uiLength, eStringFormat_t eFormat);
    Qe_UTF16 UnitAt(Qe_UInt uiIndex) const;
    bool MatchesAt(const Qe_String& kPattern, Qe_UInt uiPos) const;
    Qe_String& Append(const Qe_UTF16* pwcUnits, Qe_UInt uiUnits);

    Qe_TArray<char> m_acData;
};

// Rewrites a string's storage in place: the array, the storage format and the length in characters.
class Qe_StringConverter
{
public:
    virtual void operator()(Qe_TArray<char>& racData, Qe_String::eStringFormat_t eFormat,
                            Qe_UInt uiLength) = 0;

protected:
    ~Qe_StringConverter() = default;
};

// Calls rkConverter on any storage array.
void StringConverter(Qe_StringConverter& rkConverter, Qe_TArray<char>& racData,
                     Qe_String::eStringFormat_t eFormat, Qe_UInt uiLength);

#endif // QE_STRING_H
