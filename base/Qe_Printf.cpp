// The base library's formatter and scanner; see Qe_Printf.h for what they accept.
#include "base/Qe_Printf.h"

#include "base/Qe_Platform.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{

// ---------------------------------------------------------------------------------------------------------
// Output functions: the formatter hands every character, with its index and the limit, to one of
// these and never writes memory itself.
// ---------------------------------------------------------------------------------------------------------
typedef void (*OutFct)(Qe_Char cChar, void* pvBuffer, size_t uiIdx, size_t uiMaxLen);

// Stores the character only while its index is below the limit and drops it silently otherwise.
// Sink still counts every character, so the formatter returns the full length even when the text
// was cut.
void _out_buffer(Qe_Char cChar, void* pvBuffer, size_t uiIdx, size_t uiMaxLen)
{
    if (uiIdx < uiMaxLen)
    {
        static_cast<Qe_Char*>(pvBuffer)[uiIdx] = cChar;
    }
}

// Chosen by p_vsnprintf when the buffer pointer is null: nothing is written, and only the returned
// length is of use.
void _out_null(Qe_Char, void*, size_t, size_t) {}

// Sends each character to the console. The zero that p_vsnprintf emits as a terminator is skipped,
// and so is a %c whose argument is zero.
void _out_char(Qe_Char cChar, void*, size_t, size_t)
{
    if (cChar != 0)
    {
        Qe_PlatformCharOut(cChar);
    }
}

// Carries a caller's one-character callback and its argument through the formatter's untyped
// buffer pointer; fctprintf builds it and _out_fct unpacks it.
struct OutFctWrap
{
    void (*pfnOut)(Qe_Char cChar, void* pvArg);
    void* pvArg;
};

// pvBuffer is really the OutFctWrap that fctprintf passed in. Zero is not forwarded, so the
// callback never sees the final terminator.
void _out_fct(Qe_Char cChar, void* pvBuffer, size_t, size_t)
{
    if (cChar != 0)
    {
        const OutFctWrap* pkWrap = static_cast<const OutFctWrap*>(pvBuffer);
        pkWrap->pfnOut(cChar, pkWrap->pvArg);
    }
}

// Where the characters of one formatting call go, and how many there were so far.
struct Sink
{
    OutFct pfnOut;
    void* pvBuffer;
    // Number of characters produced so far, including those the output function dropped past
    // uiMaxLen; p_vsnprintf returns it as the result.
    size_t uiIdx;
    size_t uiMaxLen;

    // Hands the current index to the output function before incrementing it. Index and count are
    // therefore the same number, and the bound check is left entirely to the output function.
    void Put(Qe_Char cChar)
    {
        pfnOut(cChar, pvBuffer, uiIdx, uiMaxLen);
        ++uiIdx;
    }

    void Repeat(Qe_Char cChar, size_t uiCount)
    {
        for (size_t i = 0; i < uiCount; ++i)
        {
            Put(cChar);
        }
    }

    void Write(const Qe_Char* pcText, size_t uiLen)
    {
        for (size_t i = 0; i < uiLen; ++i)
        {
            Put(pcText[i]);
        }
    }
};

// Per-conversion bits collected while one '%' directive is parsed. FLAGS_PRECISION records that a
// '.' was present, even when the precision given is 0.
enum : Qe_UInt
{
    FLAGS_ZEROPAD = 1u << 0,
    FLAGS_LEFT = 1u << 1,
    FLAGS_PLUS = 1u << 2,
    FLAGS_SPACE = 1u << 3,
    FLAGS_HASH = 1u << 4,
    FLAGS_UPPERCASE = 1u << 5,
    FLAGS_CHAR = 1u << 6,
    FLAGS_SHORT = 1u << 7,
    FLAGS_LONG = 1u << 8,
    FLAGS_LONG_LONG = 1u << 9,
    FLAGS_PRECISION = 1u << 10
};

bool IsDigit(Qe_Char cChar)
{
    return cChar >= '0' && cChar <= '9';
}

// Reads a decimal number of a format (width or precision). Absurd values are capped rather than
// wrapped so that a typo cannot turn a width negative.
size_t ReadFormatNumber(const Qe_Char*& rpcFormat)
{
    size_t uiValue = 0;
    while (IsDigit(*rpcFormat))
    {
        // Once the value reaches 0x10000000, further digits are still consumed but no longer
        // added, so the result stays below about 2.7e9. For example, "99999999999" leaves the
        // pointer after the last 9 with the value 999999999.
        if (uiValue < 0x10000000u)
        {
            uiValue = uiValue * 10u + static_cast<size_t>(*rpcFormat - '0');
        }
        ++rpcFormat;
    }
    return uiValue;
}

// Precedence is '-' for negatives, then '+', then ' '. A zero return means no sign character is
// written and none is counted in the body length.
Qe_Char SignCharacter(bool bNegative, Qe_UInt uiFlags)
{
    if (bNegative)
    {
        return '-';
    }
    if (uiFlags & FLAGS_PLUS)
    {
        return '+';
    }
    if (uiFlags & FLAGS_SPACE)
    {
        return ' ';
    }
    return 0;
}

// Writes a body of uiBodyLen characters (produced by rfnBody) padded with spaces to the width:
// before it, or after it when left-justified.
template <class F>
void OutPadded(Sink& rkSink, size_t uiBodyLen, size_t uiWidth, Qe_UInt uiFlags, F&& rfnBody)
{
    // The caller must pass the exact number of characters rfnBody will write, or the padding is
    // off. A body already as wide as the width gets no spaces.
    const size_t uiSpaces = uiWidth > uiBodyLen ? uiWidth - uiBodyLen : 0;
    if (!(uiFlags & FLAGS_LEFT))
    {
        rkSink.Repeat(' ', uiSpaces);
    }
    rfnBody();
    if (uiFlags & FLAGS_LEFT)
    {
        rkSink.Repeat(' ', uiSpaces);
    }
}

// Integer conversion: magnitude, sign, base, precision and width. Digits, zero padding, prefix and
// sign are written in full, whatever their number; a number longer than the width is never cut.
void FormatInteger(Sink& rkSink, std::uint64_t ulValue, bool bNegative, Qe_UInt uiBase, size_t uiPrecision,
                   size_t uiWidth, Qe_UInt uiFlags)
{
    // Dropping the '#' for zero makes "%#x" of 0 print "0" rather than "0x0".
    if (ulValue == 0)
    {
        uiFlags &= ~FLAGS_HASH;
    }

    Qe_Char acDigits[64]; // least significant first; 64 binary digits of a 64-bit value at most
    size_t uiDigits = 0;
    // An explicit precision with a zero value produces no digits at all, so "%.0d" of 0 prints
    // only padding. The %p path never sets FLAGS_PRECISION, so a null pointer still shows zeros.
    if (!((uiFlags & FLAGS_PRECISION) && ulValue == 0))
    {
        const Qe_Char cA = (uiFlags & FLAGS_UPPERCASE) ? 'A' : 'a';
        do
        {
            const Qe_UInt uiDigit = static_cast<Qe_UInt>(ulValue % uiBase);
            // Digit values 10 to 15 are offset from 'a' or 'A'; for instance 11 becomes 'b', or
            // 'B' under 'X'.
            acDigits[uiDigits++] = static_cast<Qe_Char>(uiDigit < 10 ? '0' + uiDigit : cA + (uiDigit - 10));
            ulValue /= uiBase;
        } while (ulValue != 0);
    }

    // Leading zeros needed to reach the precision: "%.5d" of 42 has 2 digits, so 3 zeros are
    // added, giving "00042".
    const size_t uiPrecZeros =
        ((uiFlags & FLAGS_PRECISION) && uiPrecision > uiDigits) ? uiPrecision - uiDigits : 0;

    const Qe_Char* pcPrefix = "";
    if (uiFlags & FLAGS_HASH)
    {
        if (uiBase == 16)
        {
            pcPrefix = (uiFlags & FLAGS_UPPERCASE) ? "0X" : "0x";
        }
        else if (uiBase == 2)
        {
            pcPrefix = "0b";
        }
        else if (uiBase == 8 && uiPrecZeros == 0)
        {
            // Octal is marked by a leading zero; precision zeros already provide one.
            pcPrefix = "0";
        }
    }
    const size_t uiPrefixLen = std::strlen(pcPrefix);
    const Qe_Char cSign = SignCharacter(bNegative, uiFlags);

    // Sign, prefix, precision zeros and digits make up the body. Example: "%#06x" of 255 gives 0 +
    // 2 + 0 + 2 = 4, so 2 pad zeros follow the prefix and the output is "0x00ff".
    size_t uiBodyLen = (cSign != 0 ? 1u : 0u) + uiPrefixLen + uiPrecZeros + uiDigits;
    size_t uiPadZeros = 0;
    // Zero padding applies only to right-justified output; the main loop has already cleared
    // FLAGS_ZEROPAD when a precision was given. Because uiBodyLen then equals the width, OutPadded
    // adds no spaces.
    if ((uiFlags & FLAGS_ZEROPAD) && !(uiFlags & FLAGS_LEFT) && uiWidth > uiBodyLen)
    {
        // The zero padding fills the width behind the sign and the prefix.
        uiPadZeros = uiWidth - uiBodyLen;
    }
    uiBodyLen += uiPadZeros;

    OutPadded(rkSink, uiBodyLen, uiWidth, uiFlags,
              [&]()
              {
                  if (cSign != 0)
                  {
                      rkSink.Put(cSign);
                  }
                  rkSink.Write(pcPrefix, uiPrefixLen);
                  rkSink.Repeat('0', uiPadZeros + uiPrecZeros);
                  // acDigits holds the least significant digit first, so it is emitted in reverse.
                  for (size_t i = uiDigits; i > 0; --i)
                  {
                      rkSink.Put(acDigits[i - 1]);
                  }
              });
}

// Powers of ten indexed by the fraction precision, which FormatFloat limits to 9 before using this
// table.
const double s_adPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Decimal digits of an integral double of at least 2^64 (most significant first); returns their
// number. Exact: the value is m * 2^e with a 53-bit m, expanded into 32-bit limbs and divided down
// by 10^9.
size_t BigWholeDigits(double dValue, Qe_Char* pcDigits)
{
    // frexp gives dValue = dMant * 2^iExp with dMant in [0.5, 1). Scaling by 2^53 turns the
    // mantissa into an exact integer of 53 bits.
    int iExp = 0;
    const double dMant = std::frexp(dValue, &iExp); // dValue = dMant * 2^iExp, dMant in [0.5, 1)
    const std::uint64_t ulMant = static_cast<std::uint64_t>(std::ldexp(dMant, 53));
    const int iShift = iExp - 53; // >= 11 for values of 2^64 and more

    // A double is below 2^1024, so iShift is at most 971 and iLimb + 2 is at most 32, which stays
    // within the 36 limbs.
    std::uint32_t auiLimbs[36] = {}; // 1024 + 64 bits, little-endian limbs
    const int iLimb = iShift / 32;
    const int iBit = iShift % 32;
    // The 53-bit mantissa shifted by fewer than 32 bits needs at most 85 bits, which the three
    // limbs below receive.
    const unsigned __int128 uqShifted = static_cast<unsigned __int128>(ulMant) << iBit;
    auiLimbs[iLimb] = static_cast<std::uint32_t>(uqShifted);
    auiLimbs[iLimb + 1] = static_cast<std::uint32_t>(uqShifted >> 32);
    auiLimbs[iLimb + 2] = static_cast<std::uint32_t>(uqShifted >> 64);
    int iTop = iLimb + 2;

    // The largest double has 309 decimal digits; produced in chunks of nine, that is at most 315
    // characters, well within 336.
    Qe_Char acRev[336];
    size_t uiCount = 0;
    // Each pass divides the whole limb number by 10^9 by long division from the top limb down. The
    // remainder is the next nine decimal digits, and the loop ends once the quotient is zero.
    while (iTop >= 0)
    {
        std::uint64_t ulRem = 0;
        for (int i = iTop; i >= 0; --i)
        {
            // ulRem is below 10^9, which is below 2^30, so shifting it by 32 and adding a limb
            // stays below 2^62 and cannot overflow.
            const std::uint64_t ulCur = (ulRem << 32) | auiLimbs[i];
            auiLimbs[i] = static_cast<std::uint32_t>(ulCur / 1000000000u);
            ulRem = ulCur % 1000000000u;
        }
        // Zero top limbs are dropped so that later passes divide fewer limbs and iTop goes
        // negative when the quotient is zero.
        while (iTop >= 0 && auiLimbs[iTop] == 0)
        {
            --iTop;
        }
        // Every chunk yields exactly nine digits, including its inner leading zeros. Only the
        // leading zeros of the last chunk are removed below, keeping at least one digit.
        for (int k = 0; k < 9; ++k)
        {
            acRev[uiCount++] = static_cast<Qe_Char>('0' + ulRem % 10);
            ulRem /= 10;
        }
    }
    while (uiCount > 1 && acRev[uiCount - 1] == '0')
    {
        --uiCount;
    }
    for (size_t i = 0; i < uiCount; ++i)
    {
        pcDigits[i] = acRev[uiCount - 1 - i];
    }
    return uiCount;
}

// Writes at most 20 digits, enough for 2^64 - 1. The do-while ensures a zero value still yields
// "0".
size_t UInt64Digits(std::uint64_t ulValue, Qe_Char* pcDigits)
{
    Qe_Char acRev[20];
    size_t uiCount = 0;
    do
    {
        acRev[uiCount++] = static_cast<Qe_Char>('0' + ulValue % 10);
        ulValue /= 10;
    } while (ulValue != 0);
    for (size_t i = 0; i < uiCount; ++i)
    {
        pcDigits[i] = acRev[uiCount - 1 - i];
    }
    return uiCount;
}

// Fixed-point conversion of a double. Works in double precision with at most nine computed fraction
// digits (further ones are zeros). Values of any magnitude are printed in full.
void FormatFloat(Sink& rkSink, double dValue, size_t uiPrecision, size_t uiWidth, Qe_UInt uiFlags)
{
    const Qe_Char* pcSpecial = nullptr;
    // Only NaN compares unequal to itself. NaN is printed without a sign, and the space flag is
    // ignored for all three words.
    if (dValue != dValue)
    {
        pcSpecial = "nan";
    }
    else if (dValue < -DBL_MAX)
    {
        pcSpecial = "-inf";
    }
    else if (dValue > DBL_MAX)
    {
        pcSpecial = (uiFlags & FLAGS_PLUS) ? "+inf" : "inf";
    }
    if (pcSpecial != nullptr)
    {
        const size_t uiLen = std::strlen(pcSpecial);
        // Zero padding makes no sense for these words; they are then not padded at all.
        const size_t uiWidthUsed = ((uiFlags & FLAGS_ZEROPAD) && !(uiFlags & FLAGS_LEFT)) ? 0 : uiWidth;
        OutPadded(rkSink, uiLen, uiWidthUsed, uiFlags, [&]() { rkSink.Write(pcSpecial, uiLen); });
        return;
    }

    // -0.0 compares equal to 0, so it prints as "0.000000" with no minus sign.
    const bool bNegative = dValue < 0; // -0.0 is not negative
    const double dMag = bNegative ? -dValue : dValue;

    if (!(uiFlags & FLAGS_PRECISION))
    {
        uiPrecision = 6;
    }
    size_t uiExtraZeros = 0;
    // Only nine fraction digits are computed; the rest are printed as zeros. Example: "%.12f" of
    // 1.0/3 gives "0.333333333000".
    if (uiPrecision > 9)
    {
        uiExtraZeros = uiPrecision - 9;
        uiPrecision = 9;
    }

    Qe_Char acWhole[336];
    size_t uiWholeDigits = 0;
    std::uint64_t ulFrac = 0;
    // Below 2^64 the whole part fits in 64 bits and the fraction is handled by scaling. At or
    // above 2^64 every double is already an integer.
    if (dMag < 18446744073709551616.0) // 2^64
    {
        std::uint64_t ulWhole = static_cast<std::uint64_t>(dMag);
        const double dPow = s_adPow10[uiPrecision];
        // dT is the fraction scaled by 10^p. The multiplication happens in double precision, so it
        // may carry a rounding of its own.
        const double dT = (dMag - static_cast<double>(ulWhole)) * dPow;
        ulFrac = static_cast<std::uint64_t>(dT);
        const double dDiff = dT - static_cast<double>(ulFrac);
        // Above one half always rounds up; exactly one half rounds up when the truncated fraction
        // is odd or zero. Example with %.2f: 0.375 gives 37.5, and 37 is odd, so the output is
        // "0.38".
        if (dDiff > 0.5 || (dDiff == 0.5 && (ulFrac == 0 || (ulFrac & 1u))))
        {
            ++ulFrac;
            // A fraction rounded up to 10^p carries into the whole part (also from exactly one
            // half, where leaving it would print p + 1 fraction digits).
            if (ulFrac >= static_cast<std::uint64_t>(dPow) && (uiPrecision > 0 || dDiff > 0.5))
            {
                ulFrac = 0;
                ++ulWhole;
            }
        }
        // With precision 0, the whole part moves only through the carry above (dDiff > 0.5) or
        // this half-even step. So 2.5 prints "2", 3.5 prints "4", and 2.7 prints "3".
        if (uiPrecision == 0)
        {
            ulFrac = 0;
            // Exactly half-way: round the whole part to even.
            if (dDiff == 0.5 && (ulWhole & 1u))
            {
                ++ulWhole;
            }
        }
        uiWholeDigits = UInt64Digits(ulWhole, acWhole);
    }
    else
    {
        // Doubles this large are integers: no fraction, no rounding.
        uiWholeDigits = BigWholeDigits(dMag, acWhole);
    }

    // Filled from the last position back, so the fraction keeps its leading zeros: ulFrac 5 at
    // precision 3 gives "005".
    Qe_Char acFrac[9];
    for (size_t i = uiPrecision; i > 0; --i)
    {
        acFrac[i - 1] = static_cast<Qe_Char>('0' + ulFrac % 10);
        ulFrac /= 10;
    }

    const Qe_Char cSign = SignCharacter(bNegative, uiFlags);
    // There is no '#' handling for floats, so precision 0 never prints a decimal point.
    const bool bPoint = uiPrecision > 0;
    size_t uiBodyLen =
        (cSign != 0 ? 1u : 0u) + uiWholeDigits + (bPoint ? 1u + uiPrecision + uiExtraZeros : 0u);
    size_t uiPadZeros = 0;
    // Zero padding goes between the sign and the whole digits. Example: "%08.2f" of -3.14159 has a
    // body of 5, gets 3 zeros, and prints "-0003.14".
    if ((uiFlags & FLAGS_ZEROPAD) && !(uiFlags & FLAGS_LEFT) && uiWidth > uiBodyLen)
    {
        uiPadZeros = uiWidth - uiBodyLen;
    }
    uiBodyLen += uiPadZeros;

    OutPadded(rkSink, uiBodyLen, uiWidth, uiFlags,
              [&]()
              {
                  if (cSign != 0)
                  {
                      rkSink.Put(cSign);
                  }
                  rkSink.Repeat('0', uiPadZeros);
                  rkSink.Write(acWhole, uiWholeDigits);
                  if (bPoint)
                  {
                      rkSink.Put('.');
                      rkSink.Write(acFrac, uiPrecision);
                      rkSink.Repeat('0', uiExtraZeros);
                  }
              });
}

// The formatter's main loop.
Qe_Int p_vsnprintf(OutFct pfnOut, Qe_Char* pcBuffer, size_t uiMaxLen, const Qe_Char* pcFormat, va_list kArgs)
{
    Sink kSink = {pfnOut, pcBuffer, 0, uiMaxLen};
    // A null buffer only measures the length. With a non-null buffer and a limit of 0, the
    // terminator index wraps and _out_buffer writes nothing, not even the zero.
    if (pcBuffer == nullptr)
    {
        kSink.pfnOut = _out_null;
    }
    // A null format is treated as empty: only the terminator is emitted and the result is 0.
    if (pcFormat == nullptr)
    {
        pcFormat = "";
    }

    while (*pcFormat != 0)
    {
        if (*pcFormat != '%')
        {
            kSink.Put(*pcFormat);
            ++pcFormat;
            continue;
        }
        ++pcFormat;

        // Flags may repeat and come in any order; the loop stops at the first character that is
        // not a flag.
        Qe_UInt uiFlags = 0;
        for (bool bMore = true; bMore;)
        {
            switch (*pcFormat)
            {
                case '0':
                    uiFlags |= FLAGS_ZEROPAD;
                    ++pcFormat;
                    break;
                case '-':
                    uiFlags |= FLAGS_LEFT;
                    ++pcFormat;
                    break;
                case '+':
                    uiFlags |= FLAGS_PLUS;
                    ++pcFormat;
                    break;
                case ' ':
                    uiFlags |= FLAGS_SPACE;
                    ++pcFormat;
                    break;
                case '#':
                    uiFlags |= FLAGS_HASH;
                    ++pcFormat;
                    break;
                default:
                    bMore = false;
                    break;
            }
        }

        size_t uiWidth = 0;
        if (IsDigit(*pcFormat))
        {
            uiWidth = ReadFormatNumber(pcFormat);
        }
        else if (*pcFormat == '*')
        {
            // A '*' width comes from a Qe_Int argument. A negative value switches to
            // left-justified output and uses its magnitude, computed in unsigned arithmetic rather
            // than by signed negation.
            const Qe_Int iWidth = va_arg(kArgs, Qe_Int);
            if (iWidth < 0)
            {
                uiFlags |= FLAGS_LEFT;
                uiWidth = static_cast<size_t>(0u - static_cast<Qe_UInt>(iWidth));
            }
            else
            {
                uiWidth = static_cast<size_t>(iWidth);
            }
            ++pcFormat;
        }

        size_t uiPrecision = 0;
        if (*pcFormat == '.')
        {
            // A '.' on its own sets a precision of 0.
            uiFlags |= FLAGS_PRECISION;
            ++pcFormat;
            if (IsDigit(*pcFormat))
            {
                uiPrecision = ReadFormatNumber(pcFormat);
            }
            else if (*pcFormat == '*')
            {
                const Qe_Int iPrecision = va_arg(kArgs, Qe_Int);
                // A negative or zero '*' precision becomes 0, and FLAGS_PRECISION stays set.
                uiPrecision = iPrecision > 0 ? static_cast<size_t>(iPrecision) : 0;
                ++pcFormat;
            }
        }

        // Only 'l', 'll', 'h' and 'hh' are recognised as length modifiers. Any other letter is
        // taken as the conversion character.
        if (*pcFormat == 'l')
        {
            uiFlags |= FLAGS_LONG;
            ++pcFormat;
            if (*pcFormat == 'l')
            {
                uiFlags |= FLAGS_LONG_LONG;
                ++pcFormat;
            }
        }
        else if (*pcFormat == 'h')
        {
            uiFlags |= FLAGS_SHORT;
            ++pcFormat;
            if (*pcFormat == 'h')
            {
                uiFlags |= FLAGS_CHAR;
                ++pcFormat;
            }
        }

        const Qe_Char cConversion = *pcFormat;
        if (cConversion == 0)
        {
            // A '%' at the very end of the format: nothing left to convert.
            break;
        }
        ++pcFormat;

        switch (cConversion)
        {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
            case 'b':
            {
                Qe_UInt uiBase = 10;
                if (cConversion == 'x' || cConversion == 'X')
                {
                    uiBase = 16;
                }
                else if (cConversion == 'o')
                {
                    uiBase = 8;
                }
                else if (cConversion == 'b')
                {
                    uiBase = 2;
                }
                if (cConversion == 'X')
                {
                    uiFlags |= FLAGS_UPPERCASE;
                }
                const bool bSigned = cConversion == 'd' || cConversion == 'i';
                if (!bSigned)
                {
                    uiFlags &= ~(FLAGS_PLUS | FLAGS_SPACE);
                }
                if (uiBase == 10)
                {
                    uiFlags &= ~FLAGS_HASH;
                }
                // An explicit precision cancels zero padding: "%08.3d" of 5 prints "     005".
                if (uiFlags & FLAGS_PRECISION)
                {
                    uiFlags &= ~FLAGS_ZEROPAD;
                }

                std::uint64_t ulMag = 0;
                bool bNegative = false;
                // With 'hh', even 'd' and 'i' take the unsigned branch, so bNegative stays false
                // and "%hhd" of -1 prints 255.
                if (bSigned && !(uiFlags & FLAGS_CHAR))
                {
                    long long llValue;
                    if (uiFlags & FLAGS_LONG_LONG)
                    {
                        llValue = va_arg(kArgs, long long);
                    }
                    else if (uiFlags & FLAGS_LONG)
                    {
                        llValue = va_arg(kArgs, long);
                    }
                    else if (uiFlags & FLAGS_SHORT)
                    {
                        // The int promoted through the variadic call is narrowed back to short;
                        // "%hd" of 40000 prints -25536.
                        llValue = static_cast<short>(va_arg(kArgs, int));
                    }
                    else
                    {
                        llValue = va_arg(kArgs, int);
                    }
                    bNegative = llValue < 0;
                    // The magnitude is taken in unsigned arithmetic, so the most negative long
                    // long yields 9223372036854775808 without overflow.
                    ulMag = bNegative ? 0u - static_cast<std::uint64_t>(llValue)
                                      : static_cast<std::uint64_t>(llValue);
                }
                else
                {
                    if (uiFlags & FLAGS_CHAR)
                    {
                        // The low byte, always taken as unsigned.
                        ulMag = static_cast<unsigned char>(va_arg(kArgs, unsigned int));
                    }
                    else if (uiFlags & FLAGS_LONG_LONG)
                    {
                        ulMag = va_arg(kArgs, unsigned long long);
                    }
                    else if (uiFlags & FLAGS_LONG)
                    {
                        ulMag = va_arg(kArgs, unsigned long);
                    }
                    else if (uiFlags & FLAGS_SHORT)
                    {
                        ulMag = static_cast<unsigned short>(va_arg(kArgs, unsigned int));
                    }
                    else
                    {
                        ulMag = va_arg(kArgs, unsigned int);
                    }
                }
                FormatInteger(kSink, ulMag, bNegative, uiBase, uiPrecision, uiWidth, uiFlags);
                break;
            }

            case 'f':
            case 'F':
                // 'F' behaves exactly like 'f', including lowercase "inf" and "nan". A float
                // argument arrives promoted to double.
                FormatFloat(kSink, va_arg(kArgs, double), uiPrecision, uiWidth, uiFlags);
                break;

            case 'c':
            {
                const Qe_Char cChar = static_cast<Qe_Char>(va_arg(kArgs, int));
                // A zero character is put like any other: it is counted, and it is stored by the
                // buffer output.
                OutPadded(kSink, 1, uiWidth, uiFlags, [&]() { kSink.Put(cChar); });
                break;
            }

            case 's':
            {
                const Qe_Char* pcText = va_arg(kArgs, const Qe_Char*);
                if (pcText == nullptr)
                {
                    pcText = "(null)";
                }
                // With a precision the text need not be terminated within it: never look further.
                size_t uiLen = 0;
                // The precision bounds how far the text is read, and "(null)" is also cut by it.
                // For example, "%.3s" of null prints "(nu".
                while ((!(uiFlags & FLAGS_PRECISION) || uiLen < uiPrecision) && pcText[uiLen] != 0)
                {
                    ++uiLen;
                }
                OutPadded(kSink, uiLen, uiWidth, uiFlags, [&]() { kSink.Write(pcText, uiLen); });
                break;
            }

            case 'p':
            {
                // Width and flags from the format are ignored. The address is printed as uppercase
                // hexadecimal without prefix, zero-padded to two digits per byte; with 8-byte
                // pointers, 0x1A prints "000000000000001A".
                const std::uintptr_t uipValue = reinterpret_cast<std::uintptr_t>(va_arg(kArgs, void*));
                FormatInteger(kSink, uipValue, false, 16, 0, sizeof(void*) * 2,
                              FLAGS_ZEROPAD | FLAGS_UPPERCASE);
                break;
            }

            default:
                // '%%' and every unknown conversion character print themselves and take no argument.
                kSink.Put(cConversion);
                break;
        }
    }

    // The terminator, at the end or in the buffer's last byte when the text was cut.
    kSink.pfnOut(0, kSink.pvBuffer, kSink.uiIdx < uiMaxLen ? kSink.uiIdx : uiMaxLen - 1u, uiMaxLen);
    // The length excludes the terminator and may exceed the buffer. A result at or above the
    // buffer size means the text was cut.
    return static_cast<Qe_Int>(kSink.uiIdx);
}

// ---------------------------------------------------------------------------------------------------------
// Scanner
// ---------------------------------------------------------------------------------------------------------

bool IsBlank(Qe_Char cChar)
{
    // The same six characters that C's isspace accepts in the "C" locale.
    return cChar == ' ' || cChar == '\t' || cChar == '\n' || cChar == '\r' || cChar == '\v' || cChar == '\f';
}

const Qe_Char* SkipBlanks(const Qe_Char* pcText)
{
    while (IsBlank(*pcText))
    {
        ++pcText;
    }
    return pcText;
}

// Value of a digit character in bases up to 16; 16 for anything else.
Qe_UInt DigitValue(Qe_Char cChar)
{
    // Returning 16 as the non-digit value makes the test DigitValue < base reject it for every
    // base up to 16.
    if (cChar >= '0' && cChar <= '9')
    {
        return static_cast<Qe_UInt>(cChar - '0');
    }
    if (cChar >= 'a' && cChar <= 'f')
    {
        return static_cast<Qe_UInt>(cChar - 'a' + 10);
    }
    if (cChar >= 'A' && cChar <= 'F')
    {
        return static_cast<Qe_UInt>(cChar - 'A' + 10);
    }
    return 16;
}

// One field of the text: at most uiMax characters from pcText (a field width), never past the
// terminator. Characters are only asked for in order, so At() never reads beyond the zero byte.
struct Field
{
    const Qe_Char* pcText;
    size_t uiMax;

    // Positions at or past uiMax read as a terminator, so a width limit behaves like the end of
    // the text for every caller.
    Qe_Char At(size_t uiPos) const { return uiPos < uiMax ? pcText[uiPos] : '\0'; }

    // Compares case-insensitively against a lowercase word. The text's terminator never equals a
    // letter of the word, so the comparison stops there.
    bool MatchWord(size_t uiPos, const Qe_Char* pcLowerWord) const
    {
        for (size_t i = 0; pcLowerWord[i] != 0; ++i)
        {
            Qe_Char cChar = At(uiPos + i);
            if (cChar >= 'A' && cChar <= 'Z')
            {
                cChar = static_cast<Qe_Char>(cChar - 'A' + 'a');
            }
            if (cChar != pcLowerWord[i])
            {
                return false;
            }
        }
        return true;
    }
};

// An integer in the given base (0: from the prefix, "0x" hexadecimal, "0" octal, else decimal),
// with an optional sign; base 16 also accepts an "0x" prefix. The value wraps modulo 2^64.
// Returns the number of characters read, 0 when there is no digit.
size_t ScanInteger(const Field& rkField, Qe_UInt uiBase, std::uint64_t& rulValue)
{
    size_t uiPos = 0;
    bool bNegative = false;
    if (rkField.At(0) == '-' || rkField.At(0) == '+')
    {
        bNegative = rkField.At(0) == '-';
        uiPos = 1;
    }
    // The prefix is accepted only when a hex digit follows it. "0xg" therefore reads just the "0"
    // and leaves "xg" in the text.
    if ((uiBase == 0 || uiBase == 16) && rkField.At(uiPos) == '0' &&
        (rkField.At(uiPos + 1) == 'x' || rkField.At(uiPos + 1) == 'X') &&
        DigitValue(rkField.At(uiPos + 2)) < 16)
    {
        uiBase = 16;
        uiPos += 2;
    }
    else if (uiBase == 0)
    {
        // A leading zero selects octal: "010" reads as 8, while "09" reads only its "0" because 9
        // is not an octal digit.
        uiBase = rkField.At(uiPos) == '0' ? 8 : 10;
    }

    const size_t uiStart = uiPos;
    std::uint64_t ulValue = 0;
    for (Qe_UInt uiDigit; (uiDigit = DigitValue(rkField.At(uiPos))) < uiBase; ++uiPos)
    {
        // Accumulates in unsigned 64-bit arithmetic, so overlong inputs wrap instead of
        // saturating.
        ulValue = ulValue * uiBase + uiDigit;
    }
    // A sign with no digits after it, such as "-" or "+x", reads nothing.
    if (uiPos == uiStart)
    {
        return 0;
    }
    // A negative value is stored as its two's complement modulo 2^64: "-5" gives 2^64 - 5, which
    // the caller reinterprets as signed.
    rulValue = bNegative ? 0u - ulValue : ulValue;
    return uiPos;
}

// mantissa * 10^exponent, correctly rounded when both are small enough for exact double arithmetic.
double ScalePow10(std::uint64_t ulMantissa, Qe_Int iExp10)
{
    double dValue = static_cast<double>(ulMantissa);
    if (ulMantissa == 0 || iExp10 == 0)
    {
        return dValue;
    }
    // Every power from 10^0 to 10^22 is exactly representable as a double.
    static const double s_adExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (ulMantissa < (std::uint64_t(1) << 53) && iExp10 >= -22 && iExp10 <= 22)
    {
        // Both operands are exact, so the single multiplication or division rounds once and the
        // result is the nearest double. Example: 12345 with exponent -2 gives 12345 / 100, the
        // nearest double to 123.45.
        return iExp10 > 0 ? dValue * s_adExact[iExp10] : dValue / s_adExact[-iExp10];
    }
    // Out of the exact range: split the power so that no intermediate overflows or underflows early.
    while (iExp10 > 300)
    {
        dValue *= 1e300;
        iExp10 -= 300;
    }
    while (iExp10 < -300)
    {
        dValue /= 1e300;
        iExp10 += 300;
    }
    // The remaining power is at most 300 in magnitude. Several roundings may have happened, so the
    // result is not guaranteed to be the nearest double. Results beyond the double range become
    // infinity or zero. Example: 1e-320 divides by 1e300 first and then by 1e20, reaching the
    // subnormal instead of dividing by an infinite 10^320.
    return iExp10 >= 0 ? dValue * std::pow(10.0, iExp10) : dValue / std::pow(10.0, -iExp10);
}

// A decimal number with optional sign, fraction and exponent, or "inf", "infinity" or "nan" in any
// case. Returns the number of characters read, 0 when there is no number.
size_t ScanFloat(const Field& rkField, double& rdValue)
{
    size_t uiPos = 0;
    bool bNegative = false;
    if (rkField.At(0) == '-' || rkField.At(0) == '+')
    {
        bNegative = rkField.At(0) == '-';
        uiPos = 1;
    }

    if (rkField.MatchWord(uiPos, "nan"))
    {
        // NAN and INFINITY come from <cmath>. A leading '-' is kept as the sign of the NaN.
        rdValue = bNegative ? -NAN : NAN;
        return uiPos + 3;
    }
    if (rkField.MatchWord(uiPos, "inf"))
    {
        rdValue = bNegative ? -INFINITY : INFINITY;
        // "infinity" consumes 8 characters; a partial word such as "infin" consumes only the 3 of
        // "inf".
        return uiPos + (rkField.MatchWord(uiPos, "infinity") ? 8 : 3);
    }

    // Up to 19 significant digits are kept; further integer digits only scale, further fraction
    // digits are dropped.
    const std::uint64_t ulLimit = (UINT64_MAX - 9) / 10;
    std::uint64_t ulMantissa = 0;
    Qe_Int iExp10 = 0;
    bool bAnyDigit = false;
    for (; IsDigit(rkField.At(uiPos)); ++uiPos)
    {
        bAnyDigit = true;
        // While the mantissa is at most ulLimit, one more digit cannot overflow 64 bits. Integer
        // digits beyond that point only raise the exponent, which is capped so it cannot overflow
        // Qe_Int.
        if (ulMantissa <= ulLimit)
        {
            ulMantissa = ulMantissa * 10 + static_cast<std::uint64_t>(rkField.At(uiPos) - '0');
        }
        else if (iExp10 < 100000)
        {
            ++iExp10;
        }
    }
    if (rkField.At(uiPos) == '.')
    {
        ++uiPos;
        for (; IsDigit(rkField.At(uiPos)); ++uiPos)
        {
            bAnyDigit = true;
            if (ulMantissa <= ulLimit)
            {
                ulMantissa = ulMantissa * 10 + static_cast<std::uint64_t>(rkField.At(uiPos) - '0');
                // Each kept fraction digit lowers the exponent by one: "1.25" becomes mantissa 125
                // with exponent -2.
                --iExp10;
            }
        }
    }
    if (!bAnyDigit)
    {
        // Input such as ".", "-" or "e5" has no mantissa digit and reads nothing.
        return 0;
    }

    // The exponent belongs to the number only when it has digits; "2e" reads as 2.
    if (rkField.At(uiPos) == 'e' || rkField.At(uiPos) == 'E')
    {
        size_t uiExpPos = uiPos + 1;
        bool bExpNegative = false;
        if (rkField.At(uiExpPos) == '-' || rkField.At(uiExpPos) == '+')
        {
            bExpNegative = rkField.At(uiExpPos) == '-';
            ++uiExpPos;
        }
        if (IsDigit(rkField.At(uiExpPos)))
        {
            Qe_Int iExp = 0;
            for (; IsDigit(rkField.At(uiExpPos)); ++uiExpPos)
            {
                if (iExp < 100000)
                {
                    // Exponent digits stop accumulating once the value passes the cap. A huge
                    // exponent then gives infinity or zero in ScalePow10 instead of overflowing
                    // Qe_Int.
                    iExp = iExp * 10 + (rkField.At(uiExpPos) - '0');
                }
            }
            iExp10 += bExpNegative ? -iExp : iExp;
            uiPos = uiExpPos;
        }
    }

    const double dMag = ScalePow10(ulMantissa, iExp10);
    rdValue = bNegative ? -dMag : dMag;
    return uiPos;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Formatting entry points
// ---------------------------------------------------------------------------------------------------------

Qe_Int vsnprintf_(Qe_Char* pcBuffer, size_t uiBufSize, const Qe_Char* pcFormat, va_list kArgs)
{
    // Writes at most uiBufSize characters, terminator included, and returns the full untruncated
    // length.
    return p_vsnprintf(_out_buffer, pcBuffer, uiBufSize, pcFormat, kArgs);
}

Qe_Int snprintf_(Qe_Char* pcBuffer, size_t uiBufSize, const Qe_Char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    const Qe_Int iRet = vsnprintf_(pcBuffer, uiBufSize, pcFormat, kArgs);
    va_end(kArgs);
    return iRet;
}

Qe_Int sprintf_(Qe_Char* pcBuffer, const Qe_Char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    // Unbounded: the limit is the largest size_t, so the buffer must already be large enough for
    // the whole text.
    const Qe_Int iRet = p_vsnprintf(_out_buffer, pcBuffer, static_cast<size_t>(-1), pcFormat, kArgs);
    va_end(kArgs);
    return iRet;
}

Qe_Int vprintf_(const Qe_Char* pcFormat, va_list kArgs)
{
    // Any non-null buffer pointer: _out_char ignores it.
    static Qe_Char s_cDummy;
    // With an unbounded limit the terminator is sent at the final index, and _out_char drops it.
    // The characters go through Qe_PlatformCharOut, which does not flush; Qe_PlatformStringFlush
    // pushes them out.
    return p_vsnprintf(_out_char, &s_cDummy, static_cast<size_t>(-1), pcFormat, kArgs);
}

Qe_Int printf_(const Qe_Char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    const Qe_Int iRet = vprintf_(pcFormat, kArgs);
    va_end(kArgs);
    return iRet;
}

Qe_Int fctprintf(void (*pfnOut)(Qe_Char cChar, void* pvArg), void* pvArg, const Qe_Char* pcFormat, ...)
{
    OutFctWrap kWrap = {pfnOut, pvArg};
    va_list kArgs;
    va_start(kArgs, pcFormat);
    const Qe_Int iRet =
        p_vsnprintf(_out_fct, reinterpret_cast<Qe_Char*>(&kWrap), static_cast<size_t>(-1), pcFormat, kArgs);
    va_end(kArgs);
    return iRet;
}

Qe_Int Qe_vsnprintf(Qe_Char* pcBuffer, size_t uiBufSize, const Qe_Char* pcFormat, va_list kArgs)
{
    return vsnprintf_(pcBuffer, uiBufSize, pcFormat, kArgs);
}

Qe_Int Qe_snprintf(Qe_Char* pcBuffer, size_t uiBufSize, const Qe_Char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    const Qe_Int iRet = vsnprintf_(pcBuffer, uiBufSize, pcFormat, kArgs);
    va_end(kArgs);
    return iRet;
}

Qe_Int Qe_vsprintf(Qe_Char* pcBuffer, const Qe_Char* pcFormat, va_list kArgs)
{
    // The bound of 0x7FFFFFFF is effectively unlimited, so the buffer must hold the whole text and
    // its terminator.
    return vsnprintf_(pcBuffer, 0x7FFFFFFF, pcFormat, kArgs);
}

Qe_Int Qe_sprintf(Qe_Char* pcBuffer, const Qe_Char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    const Qe_Int iRet = vsnprintf_(pcBuffer, 0x7FFFFFFF, pcFormat, kArgs);
    va_end(kArgs);
    return iRet;
}

Qe_Int Qe_vprintf(const Qe_Char* pcFormat, va_list kArgs)
{
    return vprintf_(pcFormat, kArgs);
}

Qe_Int Qe_printf(const Qe_Char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    const Qe_Int iRet = vprintf_(pcFormat, kArgs);
    va_end(kArgs);
    return iRet;
}

// ---------------------------------------------------------------------------------------------------------
// Scanning entry points
// ---------------------------------------------------------------------------------------------------------

Qe_Int Qe_vsscanf(const Qe_Char* pcText, const Qe_Char* pcFormat, va_list kArgs)
{
    // A null text or format gives 0 conversions, the same result as an immediate mismatch.
    if (pcText == nullptr || pcFormat == nullptr)
    {
        return 0;
    }

    // Counts stored conversions. Scanning stops at the first literal mismatch, failed conversion
    // or unknown directive, and returns how many succeeded before it. An empty text therefore
    // gives 0.
    Qe_Int iCount = 0;
    while (*pcFormat != 0)
    {
        if (IsBlank(*pcFormat))
        {
            // A run of blanks in the format matches any run of blanks in the text, also none.
            pcFormat = SkipBlanks(pcFormat);
            pcText = SkipBlanks(pcText);
            continue;
        }
        if (*pcFormat != '%')
        {
            // When the text has ended, its zero never equals a non-zero format character, so
            // scanning stops here.
            if (*pcText != *pcFormat)
            {
                break;
            }
            ++pcText;
            ++pcFormat;
            continue;
        }
        ++pcFormat;

        if (*pcFormat == '%')
        {
            // "%%" skips blanks in the text before matching the single '%'.
            pcText = SkipBlanks(pcText);
            if (*pcText != '%')
            {
                break;
            }
            ++pcText;
            ++pcFormat;
            continue;
        }

        size_t uiWidth = 0;
        if (IsDigit(*pcFormat))
        {
            uiWidth = ReadFormatNumber(pcFormat);
        }
        // 'l' selects 64-bit integer destinations and double for 'f'. With 'l', "%lc" and "%ls"
        // fall through to the unknown branch and stop the scan.
        bool bLong = false;
        if (*pcFormat == 'l')
        {
            bLong = true;
            ++pcFormat;
        }
        const Qe_Char cConversion = *pcFormat;
        if (cConversion == 0)
        {
            break;
        }
        ++pcFormat;

        // A width of 0, including an explicit "0", means no limit.
        const size_t uiMax = uiWidth != 0 ? uiWidth : static_cast<size_t>(-1);
        // Blanks are not skipped here. Fewer characters than the width still count as a success
        // when at least one was copied, and the destination gets no terminator.
        if (cConversion == 'c' && !bLong)
        {
            // Characters as they are, blanks included; one unless a width says more. No terminator.
            const Field kField = {pcText, uiWidth != 0 ? uiWidth : 1};
            Qe_Char* pcDest = va_arg(kArgs, Qe_Char*);
            size_t uiLen = 0;
            while (uiLen < kField.uiMax && kField.At(uiLen) != 0)
            {
                pcDest[uiLen] = pcText[uiLen];
                ++uiLen;
            }
            if (uiLen == 0)
            {
                break;
            }
            pcText += uiLen;
        }
        else if (cConversion == 's' && !bLong)
        {
            // Leading blanks are skipped; the copy then stops at a blank, the end of the text or
            // the width. The destination must hold the field plus the terminator written after it.
            pcText = SkipBlanks(pcText);
            const Field kField = {pcText, uiMax};
            Qe_Char* pcDest = va_arg(kArgs, Qe_Char*);
            size_t uiLen = 0;
            while (kField.At(uiLen) != 0 && !IsBlank(kField.At(uiLen)))
            {
                pcDest[uiLen] = pcText[uiLen];
                ++uiLen;
            }
            if (uiLen == 0)
            {
                break;
            }
            pcDest[uiLen] = 0;
            pcText += uiLen;
        }
        else if (cConversion == 'd' || cConversion == 'i' || cConversion == 'u' || cConversion == 'x' ||
                 cConversion == 'X')
        {
            pcText = SkipBlanks(pcText);
            const Field kField = {pcText, uiMax};
            // 'i' takes its base from the prefix, 'x' and 'X' use 16, and 'd' and 'u' use 10. 'u'
            // also accepts a sign, so "-1" wraps to the largest value.
            const Qe_UInt uiBase = cConversion == 'i'                           ? 0
                                   : (cConversion == 'x' || cConversion == 'X') ? 16
                                                                                : 10;
            std::uint64_t ulValue = 0;
            const size_t uiRead = ScanInteger(kField, uiBase, ulValue);
            if (uiRead == 0)
            {
                break;
            }
            pcText += uiRead;
            const bool bSigned = cConversion == 'd' || cConversion == 'i';
            // Without 'l', the 64-bit result keeps only the bits of Qe_UInt; for 'd' and 'i' these
            // bits are then reinterpreted as Qe_Int.
            if (bLong && bSigned)
            {
                *va_arg(kArgs, Qe_Int64*) = static_cast<Qe_Int64>(ulValue);
            }
            else if (bLong)
            {
                *va_arg(kArgs, Qe_UInt64*) = ulValue;
            }
            else if (bSigned)
            {
                *va_arg(kArgs, Qe_Int*) = static_cast<Qe_Int>(static_cast<Qe_UInt>(ulValue));
            }
            else
            {
                *va_arg(kArgs, Qe_UInt*) = static_cast<Qe_UInt>(ulValue);
            }
        }
        else if (cConversion == 'f')
        {
            pcText = SkipBlanks(pcText);
            const Field kField = {pcText, uiMax};
            double dValue = 0;
            const size_t uiRead = ScanFloat(kField, dValue);
            if (uiRead == 0)
            {
                break;
            }
            pcText += uiRead;
            // "%lf" stores a double. Plain "%f" narrows the value to float, so its destination
            // must be a float.
            if (bLong)
            {
                *va_arg(kArgs, double*) = dValue;
            }
            else
            {
                *va_arg(kArgs, float*) = static_cast<float>(dValue);
            }
        }
        else
        {
            // A conversion this scanner does not know: stop rather than guess its argument type.
            break;
        }
        // Reached only after a value was stored, so the count never includes a failed field.
        ++iCount;
    }
    return iCount;
}

Qe_Int Qe_sscanf(const Qe_Char* pcText, const Qe_Char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    const Qe_Int iRet = Qe_vsscanf(pcText, pcFormat, kArgs);
    va_end(kArgs);
    return iRet;
}
