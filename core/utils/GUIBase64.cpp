#include "core/utils/GUIBase64.h"

namespace
{
const Qe_UInt cuiMaxSourceLength = 0x3FFFFFFEu;
const Qe_UByte cubNoDigit = 255;
const Qe_Char cFirstMapped = '+';
const Qe_Char cLastMapped = 'z';
} // namespace

// clang-format off
const Qe_UByte CGUIBase64::sc_map[80] = {
    62,  255, 255, 255, 63,                                          // + , - . /
    52,  53,  54,  55,  56,  57,  58,  59,  60,  61,                 // 0 - 9
    255, 255, 255, 255, 255, 255, 255,                               // : ; < = > ? @
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  // A - M
    13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  // N - Z
    255, 255, 255, 255, 255, 255,                                    // [ \ ] ^ _ `
    26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  // a - m
    39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  // n - z
};
// clang-format on

Qe_Char* CGUIBase64::Encode(Qe_Char* pcBuf, Qe_UInt uiBufLen, const Qe_UByte* pubIn, Qe_UInt uiSrcLen)
{
    static const Qe_Char acAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    if (pcBuf == nullptr || pubIn == nullptr || uiSrcLen > cuiMaxSourceLength)
    {
        return nullptr;
    }
    // Cannot overflow: uiSrcLen is at most 0x3FFFFFFE, so this is at most 0x55555555.
    const Qe_UInt uiNeeded = 4 * ((uiSrcLen + 2) / 3) + 1;
    if (uiBufLen < uiNeeded)
    {
        return nullptr;
    }

    Qe_Char* pcOut = pcBuf;
    Qe_UInt i = 0;
    for (; i + 3 <= uiSrcLen; i += 3)
    {
        const Qe_UInt uiGroup =
            (static_cast<Qe_UInt>(pubIn[i]) << 16) | (static_cast<Qe_UInt>(pubIn[i + 1]) << 8) | pubIn[i + 2];
        *pcOut++ = acAlphabet[(uiGroup >> 18) & 0x3F];
        *pcOut++ = acAlphabet[(uiGroup >> 12) & 0x3F];
        *pcOut++ = acAlphabet[(uiGroup >> 6) & 0x3F];
        *pcOut++ = acAlphabet[uiGroup & 0x3F];
    }
    const Qe_UInt uiRest = uiSrcLen - i;
    if (uiRest != 0)
    {
        Qe_UInt uiGroup = static_cast<Qe_UInt>(pubIn[i]) << 16;
        if (uiRest == 2)
        {
            uiGroup |= static_cast<Qe_UInt>(pubIn[i + 1]) << 8;
        }
        *pcOut++ = acAlphabet[(uiGroup >> 18) & 0x3F];
        *pcOut++ = acAlphabet[(uiGroup >> 12) & 0x3F];
        *pcOut++ = (uiRest == 2) ? acAlphabet[(uiGroup >> 6) & 0x3F] : '=';
        *pcOut++ = '=';
    }
    *pcOut = '\0';
    return pcBuf;
}

Qe_Int CGUIBase64::Decode(Qe_UByte* pubBuf, Qe_UInt uiBufLen, const Qe_Char* pcIn)
{
    if (pcIn == nullptr || (pubBuf == nullptr && uiBufLen != 0))
    {
        return -1;
    }

    Qe_UInt uiWritten = 0;
    Qe_UInt uiGroup = 0;   // the 6-bit values of the current group, oldest in the highest bits
    Qe_UInt uiInGroup = 0; // characters collected in the current group

    // A byte goes into the buffer only while there is room; the rest is dropped.
    auto Put = [&](Qe_UInt uiByte)
    {
        if (uiWritten < uiBufLen)
        {
            pubBuf[uiWritten] = static_cast<Qe_UByte>(uiByte & 0xFF);
            ++uiWritten;
        }
    };

    for (const Qe_Char* pc = pcIn; *pc != '\0' && *pc != '='; ++pc)
    {
        const Qe_Char c = *pc;
        if (c < cFirstMapped || c > cLastMapped)
        {
            return -1;
        }
        const Qe_UByte ubValue = sc_map[c - cFirstMapped];
        if (ubValue == cubNoDigit)
        {
            return -1;
        }
        uiGroup = (uiGroup << 6) | ubValue;
        if (++uiInGroup == 4)
        {
            Put(uiGroup >> 16);
            Put(uiGroup >> 8);
            Put(uiGroup);
            uiGroup = 0;
            uiInGroup = 0;
        }
    }

    // A final group of two or three characters carries one or two bytes; a single left-over
    // character carries none.
    if (uiInGroup == 2)
    {
        Put(uiGroup >> 4);
    }
    else if (uiInGroup == 3)
    {
        Put(uiGroup >> 10);
        Put(uiGroup >> 2);
    }
    return static_cast<Qe_Int>(uiWritten);
}
