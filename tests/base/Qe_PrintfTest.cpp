// Formatter and scanner of the base library.
#include "base/Qe_Printf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace
{

// Formats through the bounded buffer path with a buffer large enough for every case here.
std::string Fmt(const char* pcFormat, ...)
{
    // 512 bytes holds the longest expected output here, the 309-digit largest double.
    char acBuffer[512];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    const Qe_Int iLen = Qe_vsnprintf(acBuffer, sizeof(acBuffer), pcFormat, kArgs);
    va_end(kArgs);
    // The returned length must equal the stored string's length, which shows nothing was cut and
    // that the count leaves out the terminator.
    EXPECT_EQ(static_cast<size_t>(iLen), std::string(acBuffer).size()) << pcFormat;
    return std::string(acBuffer);
}

struct IntCase
{
    const char* pcFormat;
    // long long holds the table values so that 4294967295 and 0x12345 can be written as they are
    // before each is cast to int.
    long long llValue;
    const char* pcExpected;
};

TEST(Qe_PrintfTest, IntegerConversions)
{
    // Zero padding goes between sign and digits (%05d of -42 is -0042); a precision pads digits
    // with zeros and turns the 0 flag off; precision 0 prints nothing for 0; the # prefix counts
    // toward the width and is left out for 0.
    const IntCase akCases[] = {
        {"%d", 0, "0"},
        {"%d", -2147483647 - 1, "-2147483648"},
        {"%i", 123, "123"},
        {"%5d", 42, "   42"},
        {"%-5d", 42, "42   "},
        {"%05d", -42, "-0042"},
        {"%+d", 5, "+5"},
        {"% d", 5, " 5"},
        {"%+d", -5, "-5"},
        {"%.3d", 7, "007"},
        {"%.3d", -7, "-007"},
        {"%.0d", 0, ""},
        {"%3.0d", 0, "   "},
        {"%08.3d", 7, "     007"}, // a precision turns zero padding off
        {"%-05d", 42, "42   "},
        {"%1d", 12345, "12345"}, // never cut
        {"%u", 4294967295LL, "4294967295"},
        {"%+u", 5, "5"},
        {"%x", 255, "ff"},
        {"%X", 255, "FF"},
        {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},
        {"%#x", 0, "0"},
        {"%#010x", 255, "0x000000ff"},
        {"0x%08X", 255, "0x000000FF"},
        {"%#4x", 0xffff, "0xffff"}, // the prefix never replaces real digits
        {"%#6x", 0xffff, "0xffff"},
        {"%#8x", 0xffff, "  0xffff"},
        {"%o", 8, "10"},
        {"%#o", 8, "010"},
        {"%#.3o", 8, "010"},
        {"%b", 5, "101"},
        {"%#b", 5, "0b101"},
        {"%#06b", 5, "0b0101"},
        {"%hhd", -1, "255"},
        {"%hhu", 0x1234, "52"},
        {"%hd", 65535, "-1"},
        {"%hu", 0x12345, "9029"},
    };
    // hh narrows to 8 unsigned bits, so -1 prints 255 and 0x1234 prints 0x34 = 52; h narrows to 16
    // bits and %hd keeps the sign, so 65535 prints -1 and 0x12345 prints 0x2345 = 9029.
    for (const IntCase& rkCase : akCases)
    {
        // Every value is passed as int, matching what the conversions read; 4294967295 becomes -1,
        // which %u prints back as 4294967295.
        EXPECT_EQ(Fmt(rkCase.pcFormat, static_cast<int>(rkCase.llValue)), rkCase.pcExpected)
            << rkCase.pcFormat << " of " << rkCase.llValue;
    }
}

TEST(Qe_PrintfTest, LongIntegers)
{
    // long is 64 bits here, so %ld and %lu cover the full 64-bit range including INT64_MIN.
    EXPECT_EQ(Fmt("%ld", 1099511627776L), "1099511627776");
    EXPECT_EQ(Fmt("%ld", static_cast<long>(INT64_MIN)), "-9223372036854775808");
    EXPECT_EQ(Fmt("%lu", static_cast<unsigned long>(UINT64_MAX)), "18446744073709551615");
    // Arguments are taken in order, each by its own size: a long long, then an int.
    EXPECT_EQ(Fmt("%lld %d", -5LL, 7), "-5 7");
    EXPECT_EQ(Fmt("%#lb", static_cast<unsigned long>(UINT64_MAX)),
              "0b1111111111111111111111111111111111111111111111111111111111111111");
    // A width of 40 pads past the longest 64-bit number.
    EXPECT_EQ(Fmt("%040d", 5), "0000000000000000000000000000000000000005");
}

TEST(Qe_PrintfTest, StarWidthAndPrecision)
{
    EXPECT_EQ(Fmt("%*d", 5, 42), "   42");
    // A negative star width left-justifies the field, as the - flag would.
    EXPECT_EQ(Fmt("%*d", -5, 42), "42   ");
    EXPECT_EQ(Fmt("%.*f", 2, 1.005), "1.00"); // 1.005 is slightly below one half in binary
    EXPECT_EQ(Fmt("%.*f", -3, 2.5), "2");     // negative precision counts as 0
    EXPECT_EQ(Fmt("%.f", 2.7), "3");          // '.' without digits is precision 0
}

TEST(Qe_PrintfTest, CharactersTextsAndPointers)
{
    EXPECT_EQ(Fmt("%c", 'A'), "A");
    EXPECT_EQ(Fmt("%3c", 'A'), "  A");
    EXPECT_EQ(Fmt("%-3c|", 'A'), "A  |");
    EXPECT_EQ(Fmt("%s", "hello"), "hello");
    // A text precision caps how many characters are printed and the width then pads the rest:
    // %5.1s of "ab" prints four blanks and a.
    EXPECT_EQ(Fmt("%.2s", "hello"), "he");
    EXPECT_EQ(Fmt("%.0s|", "hello"), "|");
    EXPECT_EQ(Fmt("%5s", "ab"), "   ab");
    EXPECT_EQ(Fmt("%-5s|", "ab"), "ab   |");
    EXPECT_EQ(Fmt("%5.1s", "ab"), "    a");
    // A null text prints "(null)" instead of being read.
    EXPECT_EQ(Fmt("%s", static_cast<const char*>(nullptr)), "(null)");
    // Pointers print as 16 upper-case hex digits with zero padding and no prefix.
    EXPECT_EQ(Fmt("%p", reinterpret_cast<void*>(0x1234)), "0000000000001234");
    EXPECT_EQ(Fmt("%p", reinterpret_cast<void*>(0xabcdef)), "0000000000ABCDEF");

    // A text with a precision need not be terminated within it.
    const char acUnterminated[3] = {'x', 'y', 'z'};
    // With precision 3 the formatter reads exactly three characters, so the array needs no
    // terminator.
    EXPECT_EQ(Fmt("%.3s", acUnterminated), "xyz");
}

TEST(Qe_PrintfTest, UnknownConversionsPrintThemselvesAndTakeNoArgument)
{
    // %e consumes no argument, so 7 goes to %d.
    EXPECT_EQ(Fmt("%e %d", 7), "e 7");
    EXPECT_EQ(Fmt("%%"), "%");
    // z is not a known modifier, so both letters print and 7 is left unused.
    EXPECT_EQ(Fmt("%zu", 7), "zu");
    EXPECT_EQ(Fmt("100%"), "100"); // a trailing '%' ends the format
}

struct FloatCase
{
    const char* pcFormat;
    double dValue;
    const char* pcExpected;
};

TEST(Qe_PrintfTest, FixedPoint)
{
    // Exact binary ties go to the even digit in these cases: 2.5 gives 2, 0.5 gives 0, 0.125 gives
    // 0.12, while 3.5 gives 4, 9.5 gives 10 and 0.375 gives 0.38.
    const FloatCase akCases[] = {
        {"%f", 1.5, "1.500000"},
        {"%F", 1.5, "1.500000"},
        {"%f", 0.0, "0.000000"},
        {"%f", -0.0, "0.000000"},
        {"%f", -1.25, "-1.250000"},
        {"%.2f", 123.456, "123.46"},
        {"%.2f", 0.999, "1.00"},
        {"%.0f", 2.5, "2"},
        {"%.0f", 3.5, "4"},
        {"%.0f", 2.7, "3"},
        {"%.0f", 0.5, "0"},
        {"%.0f", 9.5, "10"},
        {"%.2f", 0.125, "0.12"},
        {"%.2f", 0.375, "0.38"},
        {"%.1f", 0.05, "0.1"},
        {"%.1f", 0.95, "1.0"}, // half-way rounding up carries into the whole part
        {"%.1f", 9.96, "10.0"},
        {"%.3f", 1.9996, "2.000"},
        {"%08.2f", -3.25, "-0003.25"},
        {"%+.1f", 2.0, "+2.0"},
        {"% .1f", 2.0, " 2.0"},
        {"%8.2f", 3.14159, "    3.14"},
        {"%-8.2f|", 3.14159, "3.14    |"},
        {"%#.0f", 3.0, "3"},
        {"%.12f", 1.0, "1.000000000000"},
        {"%.10f", 0.1, "0.1000000000"},
        {"%f", 999999999.5, "999999999.500000"},
        {"%f", 1e9, "1000000000.000000"},
        // Large magnitudes are printed in full.
        {"%f", 2e9, "2000000000.000000"},
        {"%.2f", -4294967296.75, "-4294967296.75"},
        {"%.0f", 1e15, "1000000000000000"},
        {"%.0f", 18446744073709551616.0, "18446744073709551616"},
        {"%.1f", 1e22, "10000000000000000000000.0"},
        {"%.0f", 3.4028234663852886e38, "340282346638528859811704183484516925440"},
        {"%f", std::numeric_limits<double>::quiet_NaN(), "nan"},
        {"%f", std::numeric_limits<double>::infinity(), "inf"},
        {"%+f", std::numeric_limits<double>::infinity(), "+inf"},
        {"%f", -std::numeric_limits<double>::infinity(), "-inf"},
        {"%5f", std::numeric_limits<double>::infinity(), "  inf"},
        {"%05f", std::numeric_limits<double>::infinity(), "inf"},
        {"%-5f|", std::numeric_limits<double>::quiet_NaN(), "nan  |"},
    };
    for (const FloatCase& rkCase : akCases)
    {
        // Negative zero prints without its sign, and with the 0 flag nan and inf drop both padding
        // and width: %05f of inf is just inf.
        EXPECT_EQ(Fmt(rkCase.pcFormat, rkCase.dValue), rkCase.pcExpected)
            << rkCase.pcFormat << " of " << rkCase.dValue;
    }

    // The largest double: every digit of its integer value.
    const std::string kMax = Fmt("%.0f", std::numeric_limits<double>::max());
    // The integer part of the largest double has 309 digits, which must all appear.
    EXPECT_EQ(kMax.size(), 309u);
    EXPECT_EQ(kMax.substr(0, 17), "17976931348623157");
    EXPECT_EQ(kMax.substr(300), "124858368");
}

TEST(Qe_PrintfTest, BoundedBufferTruncatesAndCountsEverything)
{
    char acBuffer[4] = {'x', 'x', 'x', 'x'};
    // The return is the full length, 4, while the 4-byte buffer gets three digits and a
    // terminator.
    EXPECT_EQ(Qe_snprintf(acBuffer, sizeof(acBuffer), "%d", 4711), 4);
    EXPECT_STREQ(acBuffer, "471");

    // A null buffer only counts, whatever size is given.
    EXPECT_EQ(Qe_snprintf(nullptr, 0, "%d", 4711), 4);
    EXPECT_EQ(Qe_snprintf(nullptr, 100, "%s-%d", "ab", 12), 5);

    char acOne[1] = {'x'};
    // A size of 1 leaves room for the terminator alone.
    EXPECT_EQ(Qe_snprintf(acOne, 1, "abc"), 3);
    EXPECT_EQ(acOne[0], '\0');

    char acZero[1] = {'x'};
    // Size 0 writes nothing, so the buffer keeps its x.
    EXPECT_EQ(Qe_snprintf(acZero, 0, "abc"), 3);
    EXPECT_EQ(acZero[0], 'x');

    char acWide[16];
    EXPECT_EQ(Qe_sprintf(acWide, "%s=%u", "n", 10u), 4);
    EXPECT_STREQ(acWide, "n=10");
    // sprintf_ and snprintf_ give the same counts and stored text as the Qe_ functions: snprintf_
    // below counts 5 and stores 2 digits.
    EXPECT_EQ(sprintf_(acWide, "%03d", 5), 3);
    EXPECT_STREQ(acWide, "005");
    EXPECT_EQ(snprintf_(acWide, 3, "%d", 12345), 5);
    EXPECT_STREQ(acWide, "12");
}

void Collect(Qe_Char cChar, void* pvArg)
{
    // pvArg carries the caller's std::string; each character is appended as it arrives.
    static_cast<std::string*>(pvArg)->push_back(cChar);
}

TEST(Qe_PrintfTest, CallbackReceivesEveryCharacterButNoTerminator)
{
    std::string kOut;
    // Nine characters reach the callback, matching the returned count; no terminator is passed.
    EXPECT_EQ(fctprintf(Collect, &kOut, "[%4d|%s]", 12, "ok"), 9);
    EXPECT_EQ(kOut, "[  12|ok]");
}

TEST(Qe_PrintfTest, ConsoleOutputReturnsTheCount)
{
    testing::internal::CaptureStdout();
    const Qe_Int iCount = Qe_printf("%s %d\n", "console", 3);
    const std::string kOut = testing::internal::GetCapturedStdout();
    // The count includes the newline: "console 3\n" is 10 characters.
    EXPECT_EQ(iCount, 10);
    EXPECT_EQ(kOut, "console 3\n");
}

// --------------------------------------------------------------------------------------------------------
// Scanner
// --------------------------------------------------------------------------------------------------------

struct ScanIntCase
{
    const char* pcText;
    const char* pcFormat;
    Qe_Int iExpectedCount;
    // For failing cases the value is checked against a marker instead.
    Qe_Int iExpectedValue; // checked when the count is 1
};

TEST(Qe_SscanfTest, SingleIntegers)
{
    // "0x1F" with %d reads 0 and stops at x; "08" with %i reads octal 0 and stops at 8;
    // "4294967295" keeps the low 32 bits, read as -1; the width in %3d counts the sign, so
    // "-12345" gives -12.
    const ScanIntCase akCases[] = {
        {"42", "%d", 1, 42},         {"  \t\r\n-12", "%d", 1, -12},
        {"+7", "%d", 1, 7},          {"017", "%d", 1, 17}, // "%d" is decimal
        {"017", "%i", 1, 15},                              // "%i" takes the base from the prefix
        {"0x1F", "%i", 1, 31},       {"-0x10", "%i", 1, -16},
        {"0x1F", "%d", 1, 0},                            // decimal: the 'x' ends the number
        {"0", "%i", 1, 0},           {"08", "%i", 1, 0}, // octal stops at '8'
        {"12a", "%d", 1, 12},        {"1f", "%x", 1, 31},
        {"0F", "%x", 1, 15},         {"0x1F", "%x", 1, 31},
        {"0X1f", "%X", 1, 31},       {"0xg", "%x", 1, 0}, // a prefix without digits is just the number 0
        {"4294967295", "%d", 1, -1},                      // the low 32 bits
        {"4294967296", "%d", 1, 0},  {"", "%d", 0, 0},
        {"   ", "%d", 0, 0},         {"abc", "%d", 0, 0},
        {"-", "%d", 0, 0},           {"x=5", "x=%d", 1, 5},
        {"x=5", "y=%d", 0, 0},       {"12345", "%3d", 1, 123}, // field width
        {"-12345", "%3d", 1, -12},
    };
    for (const ScanIntCase& rkCase : akCases)
    {
        // 0x5a5a is a marker: a failed conversion must leave it in place.
        Qe_Int iValue = 0x5a5a;
        const Qe_Int iCount = Qe_sscanf(rkCase.pcText, rkCase.pcFormat, &iValue);
        EXPECT_EQ(iCount, rkCase.iExpectedCount) << rkCase.pcFormat << " on '" << rkCase.pcText << "'";
        if (rkCase.iExpectedCount == 1)
        {
            EXPECT_EQ(iValue, rkCase.iExpectedValue) << rkCase.pcFormat << " on '" << rkCase.pcText << "'";
        }
        else
        {
            EXPECT_EQ(iValue, 0x5a5a) << "a failed conversion stores nothing: " << rkCase.pcText;
        }
    }
}

TEST(Qe_SscanfTest, UnsignedAndLongIntegers)
{
    Qe_UInt uiValue = 0;
    EXPECT_EQ(Qe_sscanf("42", "%u", &uiValue), 1);
    EXPECT_EQ(uiValue, 42u);
    EXPECT_EQ(Qe_sscanf("4294967295", "%u", &uiValue), 1);
    EXPECT_EQ(uiValue, 4294967295u);
    // "-1" under %u is negated modulo 2^32, giving 4294967295.
    EXPECT_EQ(Qe_sscanf("-1", "%u", &uiValue), 1);
    EXPECT_EQ(uiValue, 4294967295u);
    // %i takes base 16 from the 0x prefix and stores all 32 bits.
    EXPECT_EQ(Qe_sscanf("0xFFFFFFFF", "%i", &uiValue), 1);
    EXPECT_EQ(uiValue, 0xFFFFFFFFu);

    Qe_Int64 llValue = 0;
    // The l modifier widens the target to 64 bits for both signed and hex conversions.
    EXPECT_EQ(Qe_sscanf("-1099511627776", "%li", &llValue), 1);
    EXPECT_EQ(llValue, -1099511627776LL);
    Qe_UInt64 ulValue = 0;
    EXPECT_EQ(Qe_sscanf("ffffffffff", "%lx", &ulValue), 1);
    EXPECT_EQ(ulValue, 0xffffffffffULL);
}

struct ScanFloatCase
{
    const char* pcText;
    Qe_Int iExpectedCount;
    double dExpected;
};

TEST(Qe_SscanfTest, Floats)
{
    const ScanFloatCase akCases[] = {
        {"2.5e2", 1, 250.0},
        {"1.5", 1, 1.5},
        {"-0.125", 1, -0.125},
        {"+3", 1, 3.0},
        {".5", 1, 0.5},
        {"5.", 1, 5.0},
        {"1e-3", 1, 0.001},
        {"2E+1", 1, 20.0},
        {"2e", 1, 2.0},    // an exponent without digits is not part of the number
        {"1.5.7", 1, 1.5}, // the second point ends the number
        {"3.402823e38", 1, 3.402823e38},
        {"123456.789", 1, 123456.789},
        {"1.000000", 1, 1.0},
        {"", 0, 0},
        {".", 0, 0},
        {"-e5", 0, 0},
    };
    for (const ScanFloatCase& rkCase : akCases)
    {
        // -99 is a marker that failing cases leave untouched.
        float fValue = -99.0f;
        EXPECT_EQ(Qe_sscanf(rkCase.pcText, "%f", &fValue), rkCase.iExpectedCount) << rkCase.pcText;
        if (rkCase.iExpectedCount == 1)
        {
            EXPECT_FLOAT_EQ(fValue, static_cast<float>(rkCase.dExpected)) << rkCase.pcText;
        }
    }

    double dValue = 0;
    EXPECT_EQ(Qe_sscanf("0.1", "%lf", &dValue), 1);
    // Exact equality means the text converts to the nearest double, the same one as the literal
    // 0.1.
    EXPECT_EQ(dValue, 0.1); // correctly rounded
    EXPECT_EQ(Qe_sscanf("123456789012345678901234", "%lf", &dValue), 1);
    EXPECT_DOUBLE_EQ(dValue, 1.2345678901234568e23);
    // 1e-320 is below the smallest normal double, so a positive result under 1e-319 shows it is
    // kept as a subnormal rather than flushed to zero.
    EXPECT_EQ(Qe_sscanf("1e-320", "%lf", &dValue), 1);
    EXPECT_GT(dValue, 0.0);
    EXPECT_LT(dValue, 1e-319);

    // The words the formatter writes for special values read back.
    float fValue = 0;
    EXPECT_EQ(Qe_sscanf("nan", "%f", &fValue), 1);
    EXPECT_TRUE(std::isnan(fValue));
    EXPECT_EQ(Qe_sscanf("-inf", "%f", &fValue), 1);
    EXPECT_TRUE(std::isinf(fValue) && fValue < 0);
    // Upper-case INFINITY is accepted too.
    EXPECT_EQ(Qe_sscanf("INFINITY", "%f", &fValue), 1);
    EXPECT_TRUE(std::isinf(fValue) && fValue > 0);
}

TEST(Qe_SscanfTest, SeveralConversionsAndLiterals)
{
    Qe_UInt uiA = 0, uiB = 0;
    // The count is the number of values stored.
    EXPECT_EQ(Qe_sscanf("12 34", "%u %u", &uiA, &uiB), 2);
    EXPECT_EQ(uiA, 12u);
    EXPECT_EQ(uiB, 34u);

    // Conversions skip leading blanks by themselves; format blanks match any run, also none.
    EXPECT_EQ(Qe_sscanf("  5\t\n 6", "%u%u", &uiA, &uiB), 2);
    EXPECT_EQ(uiA, 5u);
    EXPECT_EQ(uiB, 6u);
    // The blanks around the comma in the format match no characters in "7,8".
    EXPECT_EQ(Qe_sscanf("7,8", "%u , %u", &uiA, &uiB), 2);
    EXPECT_EQ(uiB, 8u);

    // A conversion stops at the first character that cannot continue the number.
    Qe_Int iA = 0, iB = 0;
    // The a stops the first number and the second %d fails there, so only 1 value is counted.
    EXPECT_EQ(Qe_sscanf("12a", "%d%d", &iA, &iB), 1);
    EXPECT_EQ(iA, 12);
    EXPECT_EQ(Qe_sscanf("12a34", "%da%d", &iA, &iB), 2);
    EXPECT_EQ(iB, 34);

    // A literal mismatch or the end of the text ends the scan; the count says how far it came.
    uiB = 99;
    // The ; does not match the , literal, so scanning stops after the first value and uiB keeps
    // 99.
    EXPECT_EQ(Qe_sscanf("1;2", "%u,%u", &uiA, &uiB), 1);
    EXPECT_EQ(uiB, 99u);
    EXPECT_EQ(Qe_sscanf("1", "%u %u", &uiA, &uiB), 1);

    // Percent literal.
    EXPECT_EQ(Qe_sscanf("50%", "%u%%", &uiA), 1);
    EXPECT_EQ(uiA, 50u);

    // Colour and mixed conversions as the callers use them.
    Qe_UInt uiColour = 0;
    float fValue = 0;
    // %x reads hex digits without a prefix.
    EXPECT_EQ(Qe_sscanf("ff8000 0.5", "%x %f", &uiColour, &fValue), 2);
    EXPECT_EQ(uiColour, 0xff8000u);
    EXPECT_FLOAT_EQ(fValue, 0.5f);

    // An unsupported conversion ends the scan without taking an argument.
    EXPECT_EQ(Qe_sscanf("1 2", "%u %e", &uiA, &fValue), 1);

    // A null text or a null format gives a count of 0.
    EXPECT_EQ(Qe_sscanf(nullptr, "%u", &uiA), 0);
    EXPECT_EQ(Qe_sscanf("1", nullptr), 0);
}

TEST(Qe_SscanfTest, WordsAndCharacters)
{
    char acWord[8] = {};
    char acRest[8] = {};
    EXPECT_EQ(Qe_sscanf("  hello world", "%s %s", acWord, acRest), 2);
    EXPECT_STREQ(acWord, "hello");
    EXPECT_STREQ(acRest, "world");

    // A width limits the characters stored (the buffer needs width + 1 bytes).
    char acShort[4] = {'x', 'x', 'x', 'x'};
    // %3s stores three characters and a terminator into the 4-byte buffer; the next %s continues
    // at d.
    EXPECT_EQ(Qe_sscanf("abcdefgh", "%3s%s", acShort, acRest), 2);
    EXPECT_STREQ(acShort, "abc");
    EXPECT_STREQ(acRest, "defgh");

    // Only blanks before the end means no word, so nothing is counted.
    EXPECT_EQ(Qe_sscanf("   ", "%s", acWord), 0);

    char cChar = 0;
    char cSecond = 0;
    EXPECT_EQ(Qe_sscanf(" x", "%c%c", &cChar, &cSecond), 2);
    EXPECT_EQ(cChar, ' '); // '%c' does not skip blanks
    EXPECT_EQ(cSecond, 'x');
    cChar = 'q';
    // At the end of the text %c stores nothing and cChar keeps q.
    EXPECT_EQ(Qe_sscanf("", "%c", &cChar), 0);
    EXPECT_EQ(cChar, 'q');

    char acThree[3] = {};
    // %3c stores exactly three characters and no terminator, so acThree needs only 3 bytes.
    EXPECT_EQ(Qe_sscanf("abcd", "%3c", acThree), 1);
    EXPECT_EQ(std::string(acThree, 3), "abc");
}

// What the formatter writes, the scanner reads back.
TEST(Qe_SscanfTest, RoundTripOfWrittenValues)
{
    char acBuffer[64];
    const Qe_Int aiInts[] = {0, 1, -1, 2147483647, -2147483647 - 1, 1000000};
    for (Qe_Int iValue : aiInts)
    {
        // Each integer is written three ways and read back: decimal with %d, 0x-prefixed fixed hex
        // with %i, and %#x with %x.
        Qe_snprintf(acBuffer, sizeof(acBuffer), "%d", iValue);
        Qe_Int iRead = 0;
        EXPECT_EQ(Qe_sscanf(acBuffer, "%d", &iRead), 1);
        EXPECT_EQ(iRead, iValue);

        Qe_snprintf(acBuffer, sizeof(acBuffer), "0x%08X", static_cast<Qe_UInt>(iValue));
        Qe_UInt uiRead = 0;
        EXPECT_EQ(Qe_sscanf(acBuffer, "%i", &uiRead), 1);
        EXPECT_EQ(uiRead, static_cast<Qe_UInt>(iValue));

        // %#x of 0 gives 0 without a prefix, which %x still reads.
        Qe_snprintf(acBuffer, sizeof(acBuffer), "%#x", static_cast<Qe_UInt>(iValue));
        EXPECT_EQ(Qe_sscanf(acBuffer, "%x", &uiRead), 1);
        EXPECT_EQ(uiRead, static_cast<Qe_UInt>(iValue));
    }

    const float afFloats[] = {0.0f, 1.5f, -2.25f, 123.456f, 2e9f, -3.0e10f, 1e-6f};
    for (float fValue : afFloats)
    {
        // %f keeps six decimals, so 1e-6 prints as 0.000001; the tolerance of 1e-6 relative plus
        // 1e-6 absolute covers that rounding and float precision.
        Qe_snprintf(acBuffer, sizeof(acBuffer), "%f", static_cast<double>(fValue));
        float fRead = 1.0f;
        EXPECT_EQ(Qe_sscanf(acBuffer, "%f", &fRead), 1) << acBuffer;
        EXPECT_NEAR(fRead, fValue, std::fabs(fValue) * 1e-6f + 1e-6f) << acBuffer;
    }
}

} // namespace
