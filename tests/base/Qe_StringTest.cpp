// The string class: conversions in and out, comparison, search, cuts, concatenation and parsing.
#include "base/Qe_String.h"

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Copies GetLength units from the internal buffer; it relies on GetInternalUTF16 giving a readable
// pointer even for a string without storage.
std::vector<Qe_UTF16> Units(const Qe_String& rkString)
{
    const Qe_UTF16* pwcUnits = rkString.GetInternalUTF16();
    return std::vector<Qe_UTF16>(pwcUnits, pwcUnits + rkString.GetLength());
}

// ToASCII_Alloc hands back an array that this helper owns and frees with delete[].
std::string Ascii(const Qe_String& rkString)
{
    std::unique_ptr<Qe_Char[]> pcCopy(rkString.ToASCII_Alloc());
    return std::string(pcCopy.get());
}

std::string Utf8(const Qe_String& rkString)
{
    std::unique_ptr<Qe_UTF8[]> pubCopy(rkString.ToUTF8_Alloc());
    return std::string(reinterpret_cast<const char*>(pubCopy.get()));
}

// A limit of 0 means no limit, so the whole zero-terminated input is decoded.
Qe_String FromUtf8(const char* pcBytes)
{
    return Qe_String(pcBytes, 0, Qe_String::eUTF8);
}

// ------------------------------------------------------------------------------------------------------
// Construction and storage
// ------------------------------------------------------------------------------------------------------

TEST(Qe_StringTest, NoStorageAndEmptyTextAreBothEmptyAndEqual)
{
    // The default constructor and a null pointer allocate nothing, while "" allocates the lone
    // zero unit.
    const Qe_String kNone;
    const Qe_String kNull(nullptr);
    const Qe_String kEmpty("");

    EXPECT_EQ(kNone.GetArray(), nullptr);
    EXPECT_EQ(kNull.GetArray(), nullptr);
    ASSERT_NE(kEmpty.GetArray(), nullptr);
    for (const Qe_String* pkString : {&kNone, &kEmpty})
    {
        EXPECT_TRUE(pkString->IsEmpty());
        EXPECT_EQ(pkString->GetLength(), 0u);
        EXPECT_EQ(pkString->GetSize(), 0u);
        // Even with no storage, the internal UTF-16 view reads as a zero unit.
        EXPECT_EQ(pkString->GetInternalUTF16()[0], 0);
    }
    // Equality and ordering treat no storage and empty text alike: neither sorts before the other.
    EXPECT_TRUE(kNone == kEmpty);
    EXPECT_FALSE(kNone != kEmpty);
    EXPECT_FALSE(kNone < kEmpty);
    EXPECT_FALSE(kEmpty < kNone);
    EXPECT_FALSE(kNone > kEmpty);

    EXPECT_EQ(Qe_String::ms_ckEmptyString.GetLength(), 0u);
    EXPECT_NE(Qe_String::ms_ckEmptyString.GetArray(), nullptr);
    EXPECT_EQ(Qe_String().GetFormat(), Qe_String::eUTF16);
}

TEST(Qe_StringTest, StorageIsUnitsPlusZeroUnit)
{
    const Qe_String kText("ab");
    EXPECT_EQ(kText.GetLength(), 2u);
    EXPECT_EQ(kText.length(), 2u);
    // GetSize counts the bytes of the units without the terminator: 2 units × 2 = 4, while the
    // buffer holds 6 bytes.
    EXPECT_EQ(kText.GetSize(), 4u);
    const char* pcBytes = kText.GetArray();
    // Each unit is stored low byte first, followed by a zero unit.
    const char acExpected[] = {'a', 0, 'b', 0, 0, 0};
    EXPECT_EQ(std::string(pcBytes, 6), std::string(acExpected, 6));
}

TEST(Qe_StringTest, Latin1InAndOut)
{
    // Narrow input is read as Latin-1, so byte 0xE9 becomes unit 0xE9.
    const Qe_String kText("A\xE9");
    EXPECT_EQ(Units(kText), (std::vector<Qe_UTF16>{0x41, 0xE9}));
    // A null buffer only measures: 'A' takes 1 byte and U+00E9 takes 2, giving 3 with no
    // terminator counted; the ASCII form takes 2.
    EXPECT_EQ(kText.ToUTF8(nullptr), 3u);
    EXPECT_EQ(Utf8(kText), "A\xC3\xA9");
    EXPECT_EQ(kText.ToASCII(nullptr), 2u);
    EXPECT_EQ(Ascii(kText), "A\xE9");
}

TEST(Qe_StringTest, CharacterLimits)
{
    // The limit counts characters; one longer than the text stops at the terminator.
    EXPECT_EQ(Ascii(Qe_String("abcdef", 3)), "abc");
    EXPECT_EQ(Ascii(Qe_String("ab", 5)), "ab");
    // In UTF-8 the limit of 2 takes the two-byte é and then x.
    EXPECT_EQ(Ascii(Qe_String("\xC3\xA9xyz", 2, Qe_String::eUTF8)), "\xE9x");

    const Qe_UTF16 awcText[] = {'h', 'e', 'l', 'l', 'o', 0};
    EXPECT_EQ(Ascii(Qe_String(awcText, 4)), "hell");
    EXPECT_EQ(Ascii(Qe_String(awcText)), "hello");
    // UTF-16 handed in as bytes, also at an odd address.
    const char acBytes[] = {'x', 'h', 0, 'i', 0, 0, 0};
    // Starting at acBytes + 1 reads 'h',0,'i',0,0,0 as little-endian units at an odd address; a
    // limit of 1 keeps only 'h'.
    EXPECT_EQ(Ascii(Qe_String(acBytes + 1, 0, Qe_String::eUTF16)), "hi");
    EXPECT_EQ(Ascii(Qe_String(acBytes + 1, 1, Qe_String::eUTF16)), "h");
}

TEST(Qe_StringTest, RepeatedCharacter)
{
    EXPECT_EQ(Ascii(Qe_String('x', 3)), "xxx");
    // A count of 0 still allocates the zero unit.
    const Qe_String kNone('x', 0);
    EXPECT_TRUE(kNone.IsEmpty());
    EXPECT_NE(kNone.GetArray(), nullptr);
    // '\xFF' becomes unit 0xFF, not a sign-extended 0xFFFF.
    EXPECT_EQ(Units(Qe_String('\xFF', 1)), (std::vector<Qe_UTF16>{0xFF}));
}

TEST(Qe_StringTest, CopyAndAssignment)
{
    Qe_String kA("hello");
    Qe_String kB(kA);
    EXPECT_TRUE(kA == kB);
    // Copies get their own buffer, so appending to kB leaves kA unchanged.
    EXPECT_NE(kA.GetArray(), kB.GetArray()); // nothing is shared
    kB += "!";
    EXPECT_EQ(Ascii(kA), "hello");

    kA = kA;
    EXPECT_EQ(Ascii(kA), "hello");
    // Assigning a string without storage releases the buffer rather than keeping an empty one.
    kA = Qe_String();
    EXPECT_EQ(kA.GetArray(), nullptr);
    kA = kB;
    EXPECT_EQ(Ascii(kA), "hello!");
    kA.Empty();
    EXPECT_EQ(kA.GetArray(), nullptr);
}

TEST(Qe_StringTest, FromFunctionsReturnTheByteSize)
{
    Qe_String kText;
    // From* functions return the new size in bytes: 3 units × 2 = 6. Null input returns 0 and
    // leaves no storage.
    EXPECT_EQ(kText.FromASCII("abc"), 6u);
    EXPECT_EQ(kText.FromASCII(nullptr), 0u);
    EXPECT_EQ(kText.GetArray(), nullptr);
    // The three-byte euro sign is one unit, which is 2 bytes.
    EXPECT_EQ(kText.FromUTF8(reinterpret_cast<const Qe_UTF8*>("\xE2\x82\xAC")), 2u);
    const Qe_UTF16 awcText[] = {0x20AC, 'a', 0};
    EXPECT_EQ(kText.FromUTF16(awcText), 4u);
    EXPECT_EQ(Units(kText), (std::vector<Qe_UTF16>{0x20AC, 'a'}));
    EXPECT_EQ(kText.FromUTF16(nullptr), 0u);
}

// ------------------------------------------------------------------------------------------------------
// UTF-8
// ------------------------------------------------------------------------------------------------------

struct Utf8InCase
{
    const char* pcName;
    const char* pcBytes;
    std::vector<Qe_UTF16> akUnits;
};

TEST(Qe_StringTest, Utf8Decoding)
{
    // An invalid lead byte empties the whole result, while bad multi-byte sequences (overlong
    // zero, over U+10FFFF, five or six bytes) are dropped one by one. Continuation bytes are not
    // checked: C3 41 gives (0x03 << 6) | 0x01 = 0xC1, and C1 81 gives 0x41.
    const Utf8InCase akCases[] = {
        {"ascii", "abc", {'a', 'b', 'c'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes become a surrogate pair",
         "a\xF0\x9F\x98\x80"
         "b",
         {'a', 0xD83D, 0xDE00, 'b'}},
        {"largest code point", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
        {"four bytes beyond U+10FFFF are dropped",
         "a\xF4\x90\x80\x80"
         "b",
         {'a', 'b'}},
        {"overlong four bytes are dropped",
         "a\xF0\x80\x81\x81"
         "b",
         {'a', 'b'}},
        {"five and six bytes are dropped",
         "a\xF8\x80\x80\x80\x80\xFC\x80\x80\x80\x80\x80"
         "b",
         {'a', 'b'}},
        {"overlong two bytes decode", "\xC1\x81", {0x41}},
        {"overlong zero is dropped",
         "a\xC0\x80"
         "b",
         {'a', 'b'}},
        {"three-byte surrogate stays a unit", "\xED\xA0\x80", {0xD800}},
        {"continuation bytes are taken as they come",
         "\xC3"
         "A",
         {0xC1}},
        {"sequence cut short by the terminator", "ab\xE2\x82", {'a', 'b'}},
        {"invalid lead byte",
         "ab\xFF"
         "c",
         {}},
        {"continuation byte as lead", "\x80", {}},
        {"0xFE", "a\xFE", {}},
    };
    for (const Utf8InCase& rkCase : akCases)
    {
        const Qe_String kText = FromUtf8(rkCase.pcBytes);
        EXPECT_EQ(Units(kText), rkCase.akUnits) << rkCase.pcName;
        // Even when nothing decodes, the zero unit is allocated.
        EXPECT_NE(kText.GetArray(), nullptr) << rkCase.pcName;
    }

    const Qe_String kEuro = FromUtf8("\xE2\x82\xAC");
    EXPECT_EQ(kEuro.GetLength(), 1u);
    // U+20AC has no one-byte form, so the ASCII size is 0 and the copy is empty.
    EXPECT_EQ(kEuro.ToASCII(nullptr), 0u);
    EXPECT_EQ(Ascii(kEuro), "");

    // A limit counts characters of the input; a four-byte character is one of them, two units.
    const Qe_String kLimited("\xF0\x9F\x98\x80xyz", 2, Qe_String::eUTF8);
    // The limit of 2 takes the emoji, which is one character but two units, and then 'x'.
    EXPECT_EQ(Units(kLimited), (std::vector<Qe_UTF16>{0xD83D, 0xDE00, 'x'}));
    // An invalid lead byte within the limit empties the text, one behind it does not matter.
    EXPECT_TRUE(Qe_String("a\xFF", 2, Qe_String::eUTF8).IsEmpty());
    EXPECT_EQ(Ascii(Qe_String("ab\xFF", 2, Qe_String::eUTF8)), "ab");
}

TEST(Qe_StringTest, Utf8Encoding)
{
    // The units sit on each UTF-8 length boundary: 0x7F/0x80 take 1 and 2 bytes, 0x7FF/0x800 take
    // 2 and 3, 0xFFFF takes 3, and the pair takes 4, for 16 bytes in all.
    const Qe_UTF16 awcMixed[] = {'a', 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0xD83D, 0xDE00, 0};
    const Qe_String kMixed(awcMixed);
    const std::string kExpected = "a\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x9F\x98\x80";
    EXPECT_EQ(kMixed.ToUTF8(nullptr), kExpected.size());
    EXPECT_EQ(Utf8(kMixed), kExpected);
    // And back.
    EXPECT_TRUE(FromUtf8(kExpected.c_str()) == kMixed);

    Qe_UTF8 aubBuffer[8] = {};
    // Writing into a buffer returns the byte count without the terminator but still writes the
    // terminator, as STREQ shows.
    EXPECT_EQ(Qe_String("hi").ToUTF8(aubBuffer), 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(aubBuffer), "hi");
    // An empty string writes only the terminator and returns 0.
    EXPECT_EQ(Qe_String().ToUTF8(aubBuffer), 0u);
    EXPECT_EQ(aubBuffer[0], 0);
}

TEST(Qe_StringTest, LoneSurrogatesAreLeftOutOfUtf8WithAConsoleLine)
{
    const Qe_UTF16 awcLone[] = {'a', 0xD800, 'b', 0xDC00, 0};
    const Qe_String kText(awcLone);
    // Lone surrogates are kept as units; only UTF-8 output leaves them out.
    EXPECT_EQ(kText.GetLength(), 4u);

    testing::internal::CaptureStdout();
    // Measuring skips the two lone surrogates without printing, leaving 'a' and 'b'.
    const Qe_UInt uiMeasured = kText.ToUTF8(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // measuring is silent

    testing::internal::CaptureStdout();
    // Converting prints one console line per skipped surrogate.
    const std::string kUtf8 = Utf8(kText);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Surrogate detected and skipped!\nSurrogate detected and skipped!\n");
    EXPECT_EQ(uiMeasured, 2u);
    EXPECT_EQ(kUtf8, "ab");

    const Qe_UTF16 awcOne[] = {0xD800, 0};
    testing::internal::CaptureStdout();
    EXPECT_EQ(Utf8(Qe_String(awcOne)), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Surrogate detected and skipped!\n");
}

TEST(Qe_StringTest, Utf16AndWideOutput)
{
    const Qe_String kText("ab");
    Qe_UTF16 awcBuffer[4] = {9, 9, 9, 9};
    // The return is 4, the bytes of the two units, yet the zero unit is written after them, so the
    // buffer needs room for it.
    EXPECT_EQ(kText.ToUTF16(awcBuffer), 4u);
    EXPECT_EQ(awcBuffer[0], 'a');
    EXPECT_EQ(awcBuffer[1], 'b');
    EXPECT_EQ(awcBuffer[2], 0);
    std::unique_ptr<Qe_UTF16[]> pwcCopy(kText.ToUTF16_Alloc());
    EXPECT_EQ(pwcCopy[1], 'b');
    EXPECT_EQ(pwcCopy[2], 0);
    // Even a string with no storage gives a zero-terminated copy.
    std::unique_ptr<Qe_UTF16[]> pwcEmpty(Qe_String().ToUTF16_Alloc());
    EXPECT_EQ(pwcEmpty[0], 0);

    // A wide literal is split into units; the code point outside the BMP becomes the pair D83D
    // DE00.
    const Qe_String kWide(L"a\U0001F600\u20AC");
    EXPECT_EQ(Units(kWide), (std::vector<Qe_UTF16>{'a', 0xD83D, 0xDE00, 0x20AC}));
    std::unique_ptr<Qe_Unicode[]> pwcWide(kWide.ToUnicode_Alloc());
    EXPECT_EQ(std::wstring(pwcWide.get()), L"a\U0001F600\u20AC");
    // The wide form counts three code points, one Qe_Unicode each, with no terminator;
    // ToUnicode_Alloc joins the pair again.
    EXPECT_EQ(kWide.ToUnicode(nullptr), 3u * sizeof(Qe_Unicode));
    // A limit on wide input counts characters as well.
    EXPECT_EQ(Units(Qe_String(L"abc", 2)), (std::vector<Qe_UTF16>{'a', 'b'}));
}

// ------------------------------------------------------------------------------------------------------
// Numbers in
// ------------------------------------------------------------------------------------------------------

TEST(Qe_StringTest, NumbersBecomeText)
{
    EXPECT_EQ(Ascii(Qe_String(Qe_Int(-42))), "-42");
    EXPECT_EQ(Ascii(Qe_String(Qe_Int(-2147483647 - 1))), "-2147483648");
    EXPECT_EQ(Ascii(Qe_String(Qe_UInt(4294967295u))), "4294967295");
    // A pointer is printed as 16 hex digits with leading zeros.
    EXPECT_EQ(Ascii(Qe_String(reinterpret_cast<const void*>(0x1234))), "0000000000001234");

    Qe_String kText;
    // FromInt and FromUInt return the byte size ("7" takes 2, "12" takes 4), and the second call
    // replaces the text.
    EXPECT_EQ(kText.FromInt(7), 2u);
    EXPECT_EQ(kText.FromUInt(12), 4u);
    EXPECT_EQ(Ascii(kText), "12");
}

struct FloatTextCase
{
    Qe_Float fValue;
    Qe_UInt uiDecimals;
    const char* pcExpected;
};

TEST(Qe_StringTest, FloatsBecomeText)
{
    // Decimals are capped at six. 2.5 with none gives "2". Large finite values are written out in
    // full from their float value, so -3e10f shows its nearest float, 30000001024. Values outside
    // ]-3.402E38,3.402E38[ yield the boundary message instead of digits.
    const FloatTextCase akCases[] = {
        {1.5f, 6, "1.500000"},
        {1.23456789f, 10, "1.234568"}, // at most six decimals
        {-0.5f, 2, "-0.50"},
        {2.5f, 0, "2"},
        {1.0f, 3, "1.000"},
        {2e9f, 1, "2000000000.0"}, // large values are printed in full
        {-3e10f, 0, "-30000001024"},
        {3.4e38f, 0, "339999995214436424907732413799364296704"},
        {3.4028e38f, 2, "Number not within boundary ]-3.402E38,3.402E38["},
        {-3.4025e38f, 2, "Number not within boundary ]-3.402E38,3.402E38["},
    };
    for (const FloatTextCase& rkCase : akCases)
    {
        Qe_String kText;
        kText.FromFloat(rkCase.fValue, rkCase.uiDecimals);
        EXPECT_EQ(Ascii(kText), rkCase.pcExpected) << rkCase.fValue;
    }
    EXPECT_EQ(Ascii(Qe_String(0.25f, Qe_UByte(2))), "0.25");
    // Infinity falls outside the bounds and gives the message, while NaN is written as "nan".
    EXPECT_EQ(Ascii(Qe_String(std::numeric_limits<Qe_Float>::infinity(), Qe_UByte(1))),
              "Number not within boundary ]-3.402E38,3.402E38[");
    EXPECT_EQ(Ascii(Qe_String(std::numeric_limits<Qe_Float>::quiet_NaN(), Qe_UByte(1))), "nan");
}

// ------------------------------------------------------------------------------------------------------
// Queries and comparison
// ------------------------------------------------------------------------------------------------------

TEST(Qe_StringTest, CharacterAccess)
{
    const Qe_String kText("abc");
    // GetCharacterAt returns a one-character string. Past the end it returns an empty string that
    // still has storage.
    EXPECT_EQ(Ascii(kText.GetCharacterAt(1)), "b");
    EXPECT_EQ(kText.GetCharacterAt(1).GetLength(), 1u);
    EXPECT_TRUE(kText.GetCharacterAt(3).IsEmpty());
    EXPECT_NE(kText.GetCharacterAt(3).GetArray(), nullptr);
    EXPECT_TRUE(Qe_String().GetCharacterAt(0).IsEmpty());
    EXPECT_EQ(kText.GetCharacterUTF32At(2), Qe_UTF32('c'));
    // The UTF-32 read gives 0 past the end and on a string without storage.
    EXPECT_EQ(kText.GetCharacterUTF32At(3), 0u);
    EXPECT_EQ(Qe_String().GetCharacterUTF32At(0), 0u);
}

TEST(Qe_StringTest, OrderFollowsTheStoredBytes)
{
    // Order follows the stored bytes, and a proper prefix sorts first.
    EXPECT_TRUE(Qe_String("abc") < Qe_String("abd"));
    EXPECT_TRUE(Qe_String("abd") > Qe_String("abc"));
    EXPECT_TRUE(Qe_String("ab") < Qe_String("abc"));
    EXPECT_FALSE(Qe_String("abc") < Qe_String("ab"));
    EXPECT_FALSE(Qe_String("abc") < Qe_String("abc"));
    EXPECT_FALSE(Qe_String("abc") > Qe_String("abc"));
    EXPECT_TRUE(Qe_String("abc") != Qe_String("abC"));

    const Qe_UTF16 awc100[] = {0x100, 0};
    const Qe_UTF16 awcFF[] = {0xFF, 0};
    // 0x100 is stored as 00 01 and 0xFF as FF 00. The first bytes decide (00 < FF), so the larger
    // value sorts first.
    EXPECT_TRUE(Qe_String(awc100) < Qe_String(awcFF)); // low byte first
    EXPECT_FALSE(Qe_String(awcFF) < Qe_String(awc100));

    // No storage sorts before any non-empty text and equals only empty text.
    EXPECT_TRUE(Qe_String() < Qe_String("a"));
    EXPECT_TRUE(Qe_String("a") > Qe_String());
    EXPECT_FALSE(Qe_String() < Qe_String());
    EXPECT_FALSE(Qe_String("a") == Qe_String());
}

// ------------------------------------------------------------------------------------------------------
// Search and cut
// ------------------------------------------------------------------------------------------------------

struct FindCase
{
    const char* pcText;
    const char* pcPattern;
    Qe_UInt uiOffset;
    bool bBackwards;
    Qe_UInt uiExpected;
};

TEST(Qe_StringTest, Find)
{
    const Qe_UInt NF = Qe_String::NOT_FOUND;
    // Forward searches start at the offset, and the match must fit before the end. A backward
    // search takes the latest start at or before the offset where the pattern fits, so "world"
    // from 10 gives 6 and "aa" from 2 gives 1. An offset equal to the length, or an empty pattern,
    // gives NOT_FOUND.
    const FindCase akCases[] = {
        {"hello world", "lo", 0, false, 3},
        {"hello world", "lo", 10, true, 3},
        {"hello world", "lo", 11, false, NF},
        {"hello world", "lo", 11, true, NF},
        {"hello world", "lo", 4, false, NF},
        {"hello world", "lo", 3, true, 3},
        {"hello world", "lo", 2, true, NF},
        {"hello world", "o", 5, false, 7},
        {"hello world", "o", 6, true, 4},
        {"hello world", "d", 10, false, 10},
        {"hello world", "world", 10, true, 6}, // backwards from a place where it would not fit
        {"hello world", "h", 10, true, 0},
        {"hell", "hello", 0, false, NF},
        {"", "a", 0, false, NF},
        {"abc", "", 0, false, NF},
        {"aaa", "aa", 0, false, 0},
        {"aaa", "aa", 2, true, 1},
    };
    for (const FindCase& rkCase : akCases)
    {
        EXPECT_EQ(
            Qe_String(rkCase.pcText).Find(Qe_String(rkCase.pcPattern), rkCase.uiOffset, rkCase.bBackwards),
            rkCase.uiExpected)
            << "'" << rkCase.pcPattern << "' in '" << rkCase.pcText << "' from " << rkCase.uiOffset
            << (rkCase.bBackwards ? " backwards" : "");
    }
    EXPECT_EQ(Qe_String().Find(Qe_String("a"), 0, false), NF);
}

TEST(Qe_StringTest, FindFirstAndLastOf)
{
    Qe_String kLong("much too long a pattern");
    Qe_String kA("a");
    Qe_String kBc("bc");
    Qe_String kEmpty("");
    // The too-long pattern never fits and the empty one never matches, so only "bc" and "a" can be
    // found.
    Qe_TArray<Qe_String*> kPatterns(4);
    kPatterns[0] = &kLong;
    kPatterns[1] = &kBc;
    kPatterns[2] = &kA;
    kPatterns[3] = &kEmpty;

    const Qe_String kText("xxbcxa");
    Qe_UInt uiIndex = 77;
    // The earliest match position is returned and the pattern's index is written out: "bc" at 2 is
    // index 1, and from 3 on, "a" at 5 is index 2.
    EXPECT_EQ(kText.FindFirstOf(kPatterns, 0, uiIndex), 2u);
    EXPECT_EQ(uiIndex, 1u);
    EXPECT_EQ(kText.FindFirstOf(kPatterns, 3, uiIndex), 5u);
    EXPECT_EQ(uiIndex, 2u);
    // FindLastOf takes the latest match starting at or before the offset. From 1 nothing starts at
    // 0 or 1, so the index too becomes NOT_FOUND.
    EXPECT_EQ(kText.FindLastOf(kPatterns, 5, uiIndex), 5u);
    EXPECT_EQ(uiIndex, 2u);
    EXPECT_EQ(kText.FindLastOf(kPatterns, 4, uiIndex), 2u);
    EXPECT_EQ(uiIndex, 1u);
    EXPECT_EQ(kText.FindLastOf(kPatterns, 1, uiIndex), Qe_String::NOT_FOUND);
    EXPECT_EQ(uiIndex, Qe_String::NOT_FOUND);

    // A pattern that would reach past the end does not match there.
    const Qe_String kEndsWithB("aab");
    Qe_TArray<Qe_String*> kOnlyBc(1);
    kOnlyBc[0] = &kBc;
    // "bc" would start at 2 in "aab" but run past the end, so there is no match and the index is
    // set to NOT_FOUND.
    EXPECT_EQ(kEndsWithB.FindFirstOf(kOnlyBc, 0, uiIndex), Qe_String::NOT_FOUND);
    EXPECT_EQ(uiIndex, Qe_String::NOT_FOUND);

    // Searches that cannot start leave the index alone.
    uiIndex = 77;
    // An offset at the length, an empty text and an empty pattern list all return before touching
    // the index.
    EXPECT_EQ(kText.FindFirstOf(kPatterns, 6, uiIndex), Qe_String::NOT_FOUND);
    EXPECT_EQ(Qe_String().FindFirstOf(kPatterns, 0, uiIndex), Qe_String::NOT_FOUND);
    EXPECT_EQ(kText.FindLastOf(Qe_TArray<Qe_String*>(), 0, uiIndex), Qe_String::NOT_FOUND);
    EXPECT_EQ(uiIndex, 77u);
}

TEST(Qe_StringTest, SubString)
{
    const Qe_String kText("abcdef");
    // A length of 0 means the rest of the text, and lengths beyond the end are capped, including
    // 0xFFFFFFFF.
    EXPECT_EQ(Ascii(kText.SubString(2, 0)), "cdef");
    EXPECT_EQ(Ascii(kText.SubString(2, 10)), "cdef");
    EXPECT_EQ(Ascii(kText.SubString(2, 4)), "cdef");
    EXPECT_EQ(Ascii(kText.SubString(2, 3)), "cde");
    EXPECT_EQ(Ascii(kText.SubString(0, 1)), "a");
    EXPECT_EQ(Ascii(kText.SubString(1, 0xFFFFFFFFu)), "bcdef");
    // Starting at the length gives an empty string that still has storage.
    EXPECT_TRUE(kText.SubString(6).IsEmpty());
    EXPECT_NE(kText.SubString(6).GetArray(), nullptr);
    EXPECT_TRUE(Qe_String().SubString(0).IsEmpty());
    // With a stop character the result ends before the first 'd'; starting on a 'd' gives an empty
    // string.
    EXPECT_EQ(Ascii(kText.SubString(1, 0, 'd')), "bc");
    EXPECT_TRUE(kText.SubString(3, 0, 'd').IsEmpty());
}

TEST(Qe_StringTest, CutString)
{
    const Qe_String kText("abcdef");
    Qe_String kHead("old");
    Qe_String kRest("old");
    // The return is the head's size in bytes: "ab" is 4, an empty head 0, all of "abcdef" 12, and
    // "abc" 6.
    EXPECT_EQ(kText.CutString(2, &kHead, &kRest), 4u);
    EXPECT_EQ(Ascii(kHead), "ab");
    EXPECT_EQ(Ascii(kRest), "cdef");

    EXPECT_EQ(kText.CutString(0, &kHead, &kRest), 0u);
    EXPECT_TRUE(kHead.IsEmpty());
    EXPECT_NE(kHead.GetArray(), nullptr);
    EXPECT_EQ(Ascii(kRest), "abcdef");

    EXPECT_EQ(kText.CutString(99, &kHead, &kRest), 12u);
    EXPECT_EQ(Ascii(kHead), "abcdef");
    EXPECT_TRUE(kRest.IsEmpty());

    // A null head target is allowed; only the rest is written.
    EXPECT_EQ(kText.CutString(3, nullptr, &kRest), 6u);
    EXPECT_EQ(Ascii(kRest), "def");

    // Into the string itself.
    Qe_String kSelf("abcdef");
    // The source itself can be one of the targets, and the result is the same as with separate
    // strings.
    EXPECT_EQ(kSelf.CutString(2, &kHead, &kSelf), 4u);
    EXPECT_EQ(Ascii(kSelf), "cdef");
    EXPECT_EQ(Ascii(kHead), "ab");
    Qe_String kSelfHead("abcdef");
    kSelfHead.CutString(2, &kSelfHead, &kRest);
    EXPECT_EQ(Ascii(kSelfHead), "ab");
    EXPECT_EQ(Ascii(kRest), "cdef");

    // With a stop character the cut moves back behind the last one within the length.
    const Qe_String kPath("a/b/c");
    // The length of 5 reaches "a/b/c"; the cut moves back just behind the last '/', giving the
    // head "a/b/" of 4 units, which is 8 bytes.
    EXPECT_EQ(kPath.CutString(5, &kHead, &kRest, '/'), 8u);
    EXPECT_EQ(Ascii(kHead), "a/b/");
    EXPECT_EQ(Ascii(kRest), "c");
    // Without a stop character within the length, the head is empty and the rest is the whole
    // text.
    EXPECT_EQ(Qe_String("abc").CutString(3, &kHead, &kRest, '/'), 0u);
    EXPECT_TRUE(kHead.IsEmpty());
    EXPECT_EQ(Ascii(kRest), "abc");

    // Nothing to cut: the targets stay.
    kHead = Qe_String("keep");
    // An empty source returns 0 and writes neither target.
    EXPECT_EQ(Qe_String().CutString(2, &kHead, &kRest), 0u);
    EXPECT_EQ(Ascii(kHead), "keep");
}

// ------------------------------------------------------------------------------------------------------
// Concatenation
// ------------------------------------------------------------------------------------------------------

TEST(Qe_StringTest, Concatenation)
{
    const Qe_String kA("ab");
    const Qe_String kB("cd");
    EXPECT_EQ(Ascii(kA + kB), "abcd");
    // The sum has 4 units, so its size is 8 bytes.
    EXPECT_EQ((kA + kB).GetSize(), 8u);
    EXPECT_EQ(Ascii(kA + "x\xE9"), "abx\xE9");
    EXPECT_EQ(Ascii("x" + kA), "xab");
    EXPECT_EQ(Ascii(kA + Qe_String()), "ab");
    EXPECT_EQ(Ascii(Qe_String() + kA), "ab");
    // A sum of two empties allocates only if one side is an empty text; with two strings lacking
    // storage, none is allocated.
    EXPECT_EQ((Qe_String() + "").GetArray() != nullptr, true); // an empty text gives the zero unit
    EXPECT_EQ((Qe_String() + Qe_String()).GetArray(), nullptr);
    // A null narrow text adds nothing.
    EXPECT_EQ(Ascii(kA + static_cast<const Qe_Char*>(nullptr)), "ab");

    Qe_String kText;
    kText += Qe_String();
    EXPECT_EQ(kText.GetArray(), nullptr);
    kText += kA;
    kText += "c";
    kText.append("d");
    kText += 'e';
    // Appending '\0' or unit 0 adds nothing, so the expected units end at 0x20AC.
    kText += '\0';
    kText += Qe_UTF16(0x20AC);
    kText += Qe_UTF16(0);
    kText += static_cast<const Qe_Char*>(nullptr);
    EXPECT_EQ(Units(kText), (std::vector<Qe_UTF16>{'a', 'b', 'c', 'd', 'e', 0x20AC}));

    Qe_String kTwice("xy");
    // Appending a string to itself doubles it.
    kTwice += kTwice;
    EXPECT_EQ(Ascii(kTwice), "xyxy");
}

// ------------------------------------------------------------------------------------------------------
// Parsing
// ------------------------------------------------------------------------------------------------------

struct IntParseCase
{
    const char* pcText;
    bool bOk;
    Qe_Int iValue;
};

TEST(Qe_StringTest, ToInt)
{
    // Leading spaces and tabs are skipped, but a newline is not. The value is written even on
    // failure, holding the digits read so far. "" and "-" succeed with 0. Overflow fails and
    // leaves the 32-bit wrapped result: 9999999999 − 2 × 4294967296 = 1410065407.
    const IntParseCase akCases[] = {
        {" -42", true, -42},
        {"\t+7", true, 7},
        {"42 ", false, 42},
        {"", true, 0},
        {"-", true, 0},
        {"4x", false, 4},
        {"x4", false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, -2147483647 - 1}, // wrapped
        {"9999999999", false, 1410065407},      // overflow that would look valid when wrapped
        {"-9999999999", false, -1410065407},
        {"\n5", false, 0},
    };
    for (const IntParseCase& rkCase : akCases)
    {
        Qe_Int iValue = 12345;
        EXPECT_EQ(Qe_String(rkCase.pcText).ToInt(iValue), rkCase.bOk) << "'" << rkCase.pcText << "'";
        EXPECT_EQ(iValue, rkCase.iValue) << "'" << rkCase.pcText << "'";
    }
    Qe_Int iValue = 5;
    // Unlike "", a string without storage returns false, though it still sets 0.
    EXPECT_FALSE(Qe_String().ToInt(iValue));
    EXPECT_EQ(iValue, 0);

    // Unit 0x0132 has low byte 0x32, which is '2', but it is not taken as a digit, so parsing
    // stops after 1.
    const Qe_UTF16 awcWide[] = {'1', 0x0132, 0}; // a unit whose low byte is '2' is no digit
    EXPECT_FALSE(Qe_String(awcWide).ToInt(iValue));
    EXPECT_EQ(iValue, 1);
}

struct UIntParseCase
{
    const char* pcText;
    bool bOk;
    Qe_UInt uiValue;
};

TEST(Qe_StringTest, ToUInt)
{
    // "-1" fails and leaves 0. Overflow leaves the value modulo 2^32: 4294967296 gives 0, and
    // 5000000000 − 4294967296 = 705032704.
    const UIntParseCase akCases[] = {
        {"42", true, 42},         {"+42", true, 42},
        {"-1", false, 0},         {"4294967295", true, 4294967295u},
        {"4294967296", false, 0}, {"5000000000", false, 705032704u},
        {"12a", false, 12},       {"", true, 0},
    };
    for (const UIntParseCase& rkCase : akCases)
    {
        Qe_UInt uiValue = 12345;
        EXPECT_EQ(Qe_String(rkCase.pcText).ToUInt(uiValue), rkCase.bOk) << "'" << rkCase.pcText << "'";
        EXPECT_EQ(uiValue, rkCase.uiValue) << "'" << rkCase.pcText << "'";
    }
}

struct FloatParseCase
{
    const char* pcText;
    bool bOk;
    Qe_Float fValue;
};

TEST(Qe_StringTest, ToFloat)
{
    // Either ',' or '.' works as the decimal separator, and digits may be missing on one side.
    // There is no exponent, and "abc" fails and leaves 0.
    const FloatParseCase akCases[] = {
        {"3,25", true, 3.25f}, {"3.25", true, 3.25f}, {" -0.5", true, -0.5f},  {"+2", true, 2.0f},
        {"7.", true, 7.0f},    {".5", true, 0.5f},    {"-1.5e3", false, 1.5f}, // no exponent; the sign is not
                                                                               // applied on failure
        {"", true, 0.0f},      {"1.5 ", false, 1.5f}, {"abc", false, 0.0f},
    };
    for (const FloatParseCase& rkCase : akCases)
    {
        Qe_Float fValue = 123.0f;
        EXPECT_EQ(Qe_String(rkCase.pcText).ToFloat(fValue), rkCase.bOk) << "'" << rkCase.pcText << "'";
        EXPECT_FLOAT_EQ(fValue, rkCase.fValue) << "'" << rkCase.pcText << "'";
    }
}

// ------------------------------------------------------------------------------------------------------
// Raw texts and custom conversion
// ------------------------------------------------------------------------------------------------------

TEST(Qe_StringTest, RawTextHelpers)
{
    // The size is taken from the lead byte alone: null gives 0, ASCII 1, UTF-16 2, and a UTF-8
    // lead 1 to 6. A continuation byte or 0xFF gives 0.
    EXPECT_EQ(Qe_String::GetCharacterSize(nullptr, Qe_String::eUTF8), 0u);
    EXPECT_EQ(Qe_String::GetCharacterSize("a", Qe_String::eASCII), 1u);
    EXPECT_EQ(Qe_String::GetCharacterSize("a", Qe_String::eUTF16), 2u);
    const char* apcLeads[] = {"a",    "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                              "\xF8", "\xFC",     "\x80",         "\xFF"};
    const Qe_UInt auiSizes[] = {1, 2, 3, 4, 5, 6, 0, 0};
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(Qe_String::GetCharacterSize(apcLeads[i], Qe_String::eUTF8), auiSizes[i]) << i;
    }

    // One character is decoded from raw input. A five-byte sequence, a sequence cut short, or a
    // null pointer gives 0.
    EXPECT_EQ(Qe_String::GetCharacterUTF32("\xE9", Qe_String::eASCII), 0xE9u);
    EXPECT_EQ(Qe_String::GetCharacterUTF32("\xC3\xA9", Qe_String::eUTF8), 0xE9u);
    EXPECT_EQ(Qe_String::GetCharacterUTF32("\xE2\x82\xAC", Qe_String::eUTF8), 0x20ACu);
    EXPECT_EQ(Qe_String::GetCharacterUTF32("\xF0\x9F\x98\x80", Qe_String::eUTF8), 0x1F600u);
    EXPECT_EQ(Qe_String::GetCharacterUTF32("\xF8\x80\x80\x80\x80", Qe_String::eUTF8), 0u);
    EXPECT_EQ(Qe_String::GetCharacterUTF32("\xE2\x82", Qe_String::eUTF8), 0u); // cut short
    const Qe_UTF16 wcEuro = 0x20AC;
    EXPECT_EQ(Qe_String::GetCharacterUTF32(&wcEuro, Qe_String::eUTF16), 0x20ACu);
    EXPECT_EQ(Qe_String::GetCharacterUTF32(nullptr, Qe_String::eUTF16), 0u);

    const Qe_String kAny;
    const char* pcUtf8 = "a\xC3\xA9\xE2\x82\xAC"
                         "b";
    // The UTF-8 bytes are 1+2+3+1, so characters start at bytes 0, 1, 3 and 6. An index past the
    // end stops at the byte length, 7.
    EXPECT_EQ(kAny.CharacterIndexToByteIndex(pcUtf8, 0, Qe_String::eUTF8), 0u);
    EXPECT_EQ(kAny.CharacterIndexToByteIndex(pcUtf8, 2, Qe_String::eUTF8), 3u);
    EXPECT_EQ(kAny.CharacterIndexToByteIndex(pcUtf8, 3, Qe_String::eUTF8), 6u);
    EXPECT_EQ(kAny.CharacterIndexToByteIndex(pcUtf8, 10, Qe_String::eUTF8), 7u); // stops at the end
    // An invalid lead byte anywhere gives 0.
    EXPECT_EQ(kAny.CharacterIndexToByteIndex("a\xFF"
                                             "b",
                                             3, Qe_String::eUTF8),
              0u);
    // A sequence cut short by the terminator ends the walk at its byte length, 3.
    EXPECT_EQ(kAny.CharacterIndexToByteIndex("a\xE2\x82", 3, Qe_String::eUTF8), 3u);
    // ASCII takes 1 byte per character and UTF-16 takes 2.
    EXPECT_EQ(kAny.CharacterIndexToByteIndex("abc", 2, Qe_String::eASCII), 2u);
    EXPECT_EQ(kAny.CharacterIndexToByteIndex("abc", 2, Qe_String::eUTF16), 4u);
}

// Receives the raw stored bytes and upper-cases every unit whose high byte is zero, in place.
class UpperCaser : public Qe_StringConverter
{
public:
    void operator()(Qe_TArray<char>& racData, Qe_String::eStringFormat_t eFormat, Qe_UInt uiLength) override
    {
        m_eFormat = eFormat;
        m_uiLength = uiLength;
        // The loop steps two bytes per unit, low byte first, which matches the stored UTF-16
        // layout.
        for (Qe_UInt i = 0; i < racData.GetQuantity(); i += 2)
        {
            if (racData[i] >= 'a' && racData[i] <= 'z' && racData[i + 1] == 0)
            {
                racData[i] = static_cast<char>(racData[i] - 'a' + 'A');
            }
        }
    }

    // Fields that record the format and length of the most recent call, so the test can check what
    // was passed in.
    Qe_String::eStringFormat_t m_eFormat = Qe_String::eASCII;
    Qe_UInt m_uiLength = 0;
};

TEST(Qe_StringTest, CustomConversionRewritesInPlace)
{
    Qe_String kText("abc1");
    UpperCaser kConverter;
    kText.ApplyCustomConversion(kConverter);
    EXPECT_EQ(Ascii(kText), "ABC1");
    // ApplyCustomConversion passes the internal UTF-16 form and the length in characters, 4.
    EXPECT_EQ(kConverter.m_eFormat, Qe_String::eUTF16);
    EXPECT_EQ(kConverter.m_uiLength, 4u);

    Qe_TArray<char> kRaw(4);
    kRaw[0] = 'x';
    kRaw[1] = 0;
    kRaw[2] = 0;
    kRaw[3] = 0;
    // StringConverter passes the array, format and length straight to the converter.
    StringConverter(kConverter, kRaw, Qe_String::eUTF16, 1);
    EXPECT_EQ(kRaw[0], 'X');
    EXPECT_EQ(kConverter.m_uiLength, 1u);
}

TEST(Qe_StringDeathTest, InternalFormsOtherThanUtf16StopTheProgram)
{
    const Qe_String kText("a");
    // The line goes to standard output; the death test reads the standard error, so the child sends
    // the one to the other.
    const char* const pcMessage = "Qe_String: this build stores UTF-16 only; ask GetFormat before asking for "
                                  "another internal form";
    // Each of the three getters for a form other than UTF-16 prints the message and ends the
    // process with SIGABRT.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            kText.GetInternalUTF8();
        },
        ::testing::KilledBySignal(SIGABRT), pcMessage);
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            kText.GetInternalASCII();
        },
        ::testing::KilledBySignal(SIGABRT), pcMessage);
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            kText.GetInternalUnicode();
        },
        ::testing::KilledBySignal(SIGABRT), pcMessage);
}

} // namespace
