// The base library's scanner and the string conversions on arbitrary text: Qe_sscanf with every
// conversion it supports, the number parsers of Qe_String, and the round trips between the 8-bit, UTF-8,
// UTF-16 and wide forms.
#include "base/Qe_Printf.h"
#include "base/Qe_String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> acText(data, data + size);
    acText.push_back('\0');
    const char* pcText = acText.data();

    // The scanner, with each conversion (and widths) on the whole text.
    Qe_Int iA = 0, iB = 0;
    Qe_UInt uiA = 0;
    Qe_Int64 iLong = 0;
    Qe_UInt64 uiLong = 0;
    float fA = 0.0f;
    double dA = 0.0;
    char acWord[16];
    char cChar = 0;
    Qe_sscanf(pcText, "%d %i", &iA, &iB);
    Qe_sscanf(pcText, "%u%x", &uiA, &iA);
    Qe_sscanf(pcText, "%X,%c", &uiA, &cChar);
    Qe_sscanf(pcText, "%ld %lx %lu", &iLong, &uiLong, &uiLong);
    Qe_sscanf(pcText, "%f %lf", &fA, &dA);
    Qe_sscanf(pcText, "%15s %3d%%", acWord, &iA);
    Qe_sscanf(pcText, "%4c", acWord);
    Qe_sscanf(pcText, "x=%5i y=%2u", &iA, &uiA);

    // The number parsers of the string class, on the text as Latin-1 and as UTF-8.
    for (Qe_String::eStringFormat_t eFormat : {Qe_String::eASCII, Qe_String::eUTF8})
    {
        Qe_String kText(pcText, 0, eFormat);
        Qe_Int iValue = 0;
        Qe_UInt uiValue = 0;
        Qe_Float fValue = 0.0f;
        kText.ToInt(iValue);
        kText.ToUInt(uiValue);
        kText.ToFloat(fValue);

        // Conversions between the forms; each measured size must match what is written.
        const Qe_UInt uiAscii = kText.ToASCII(nullptr);
        std::vector<Qe_Char> acAscii(uiAscii + 1);
        if (kText.ToASCII(acAscii.data()) != uiAscii)
        {
            std::abort();
        }
        const Qe_UInt uiUtf8 = kText.ToUTF8(nullptr);
        std::vector<Qe_UTF8> aubUtf8(uiUtf8 + 1);
        if (kText.ToUTF8(aubUtf8.data()) != uiUtf8)
        {
            std::abort();
        }
        const Qe_UInt uiUtf16 = kText.ToUTF16(nullptr);
        std::vector<Qe_UTF16> awcUtf16(uiUtf16 / 2 + 1);
        if (kText.ToUTF16(awcUtf16.data()) != uiUtf16)
        {
            std::abort();
        }
        const Qe_UInt uiWide = kText.ToUnicode(nullptr);
        std::vector<Qe_Unicode> awcWide(uiWide / sizeof(Qe_Unicode) + 1);
        if (kText.ToUnicode(awcWide.data()) != uiWide)
        {
            std::abort();
        }
        Qe_String kFromUtf8;
        kFromUtf8.FromUTF8(aubUtf8.data());
        Qe_String kFromUtf16(awcUtf16.data());
        // A text without zero units comes back unchanged from its UTF-16 form.
        bool bHasZero = false;
        for (Qe_UInt i = 0; i < kText.GetLength(); ++i)
        {
            bHasZero = bHasZero || kText.GetCharacterUTF32At(i) == 0;
        }
        if (!bHasZero && kFromUtf16 != kText)
        {
            std::abort();
        }
        Qe_String kFromWide(awcWide.data());
        delete[] kText.ToUTF8_Alloc();
        delete[] kText.ToUnicode_Alloc();

        // Numbers back to text and parsed again.
        Qe_String kNumber(iValue);
        Qe_Int iBack = 0;
        if (!kNumber.ToInt(iBack) || iBack != iValue)
        {
            std::abort();
        }
        Qe_String kFloat(fValue, static_cast<Qe_UByte>(size % 7));
        kFloat.ToFloat(fValue);
    }

    // UTF-16 units straight from the bytes.
    std::vector<Qe_UTF16> awcUnits(size / 2 + 1, 0);
    std::memcpy(awcUnits.data(), data, size / 2 * 2);
    Qe_String kUnits(awcUnits.data(), static_cast<Qe_UInt>(size / 2));
    std::vector<Qe_UTF8> aubOut(kUnits.ToUTF8(nullptr) + 1);
    kUnits.ToUTF8(aubOut.data());
    return 0;
}
