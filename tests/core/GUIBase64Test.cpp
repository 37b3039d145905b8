/*
 * Tests the Base64 encoder and decoder on the standard vectors, on all 256 byte values and on bad
 * input. Encode writes into a caller buffer that has room for a terminator and returns that
 * buffer, or returns null without writing. Decode returns the number of bytes written, stops at
 * the first "=" or at the buffer's end, and returns -1 for a null string or a character outside
 * the alphabet.
 */
#include "core/utils/GUIBase64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct EncodeCase
{
    std::string sInput;
    const char* pcEncoded;
};

// RFC 4648 section 10 test vectors cover every padding case.
const EncodeCase cakRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

// Four characters per started group of three bytes, plus the terminator: 7 bytes give 3 groups, 12
// characters and 13 in all.
Qe_UInt EncodedSize(Qe_UInt uiSrcLen)
{
    return 4 * ((uiSrcLen + 2) / 3) + 1;
}

const Qe_UByte* Bytes(const std::string& s)
{
    return reinterpret_cast<const Qe_UByte*>(s.data());
}
} // namespace

TEST(GUIBase64Test, EncodesRfcVectorsWithPadding)
{
    for (const EncodeCase& kCase : cakRfcVectors)
    {
        // Sized exactly, so a successful Encode proves EncodedSize is enough.
        std::vector<Qe_Char> acBuf(EncodedSize(static_cast<Qe_UInt>(kCase.sInput.size())), 'X');
        Qe_Char* pcResult =
            CGUIBase64::Encode(acBuf.data(), static_cast<Qe_UInt>(acBuf.size()), Bytes(kCase.sInput),
                               static_cast<Qe_UInt>(kCase.sInput.size()));
        ASSERT_EQ(pcResult, acBuf.data()) << kCase.sInput;
        EXPECT_STREQ(pcResult, kCase.pcEncoded) << kCase.sInput;
    }
}

TEST(GUIBase64Test, DecodesRfcVectors)
{
    for (const EncodeCase& kCase : cakRfcVectors)
    {
        // 16 bytes is more than the longest vector decodes to, and 0xEE marks the bytes Decode
        // never wrote.
        std::vector<Qe_UByte> aubBuf(16, 0xEE);
        const Qe_Int iWritten = CGUIBase64::Decode(aubBuf.data(), 16, kCase.pcEncoded);
        ASSERT_EQ(iWritten, static_cast<Qe_Int>(kCase.sInput.size())) << kCase.pcEncoded;
        EXPECT_EQ(std::string(aubBuf.begin(), aubBuf.begin() + iWritten), kCase.sInput);
        // Nothing beyond the decoded bytes is touched.
        EXPECT_EQ(aubBuf[iWritten], 0xEE);
    }
}

TEST(GUIBase64Test, RoundTripsEveryByteValue)
{
    std::vector<Qe_UByte> aubData(256);
    for (int i = 0; i < 256; ++i)
    {
        // Every byte value once, in reverse order.
        aubData[i] = static_cast<Qe_UByte>(255 - i);
    }
    std::vector<Qe_Char> acText(EncodedSize(256));
    ASSERT_NE(CGUIBase64::Encode(acText.data(), static_cast<Qe_UInt>(acText.size()), aubData.data(), 256),
              nullptr);
    // 256 bytes take 86 groups, which is 344 characters; the text fills the buffer up to its
    // terminator.
    EXPECT_EQ(std::strlen(acText.data()), acText.size() - 1);

    std::vector<Qe_UByte> aubBack(256);
    ASSERT_EQ(CGUIBase64::Decode(aubBack.data(), 256, acText.data()), 256);
    EXPECT_EQ(aubBack, aubData);
}

TEST(GUIBase64Test, EncodeRefusesShortBufferAndNullsWithoutWriting)
{
    const std::string sInput = "foobar!"; // 7 bytes: 12 characters + NUL
    // One byte short of the 13 needed.
    std::vector<Qe_Char> acBuf(EncodedSize(7) - 1, 'X');
    EXPECT_EQ(CGUIBase64::Encode(acBuf.data(), static_cast<Qe_UInt>(acBuf.size()), Bytes(sInput), 7),
              nullptr);
    EXPECT_EQ(std::string(acBuf.begin(), acBuf.end()), std::string(acBuf.size(), 'X'));

    Qe_Char acOne[1] = {'X'};
    EXPECT_EQ(CGUIBase64::Encode(nullptr, 100, Bytes(sInput), 7), nullptr);
    // A null source is refused even with a zero length, unlike the non-null case below.
    EXPECT_EQ(CGUIBase64::Encode(acOne, 1, nullptr, 0), nullptr);
    EXPECT_EQ(acOne[0], 'X');
    // Zero input bytes need only the terminator.
    EXPECT_EQ(CGUIBase64::Encode(acOne, 1, Bytes(sInput), 0), acOne);
    EXPECT_EQ(acOne[0], '\0');
}

TEST(GUIBase64Test, EncodeRefusesSourceLongerThanLimit)
{
    // Refused on the length alone, before any byte is read.
    Qe_Char acBuf[4] = {'X', 'X', 'X', 'X'};
    const Qe_UByte ubByte = 0;
    // The buffer claims the largest size, so only the source length can cause the refusal.
    EXPECT_EQ(CGUIBase64::Encode(acBuf, 0xFFFFFFFFu, &ubByte, 0x3FFFFFFFu), nullptr);
    EXPECT_EQ(acBuf[0], 'X');
}

TEST(GUIBase64Test, DecodeRejectsCharactersOutsideAlphabet)
{
    const char* apcBad[] = {"Zm9v YmFy", "Zm9v\nYmFy", "Zm9v-mFy", "Zm9v*", "Zm9{", "\xC3\xA9"};
    for (const char* pcBad : apcBad)
    {
        Qe_UByte aubBuf[16];
        EXPECT_EQ(CGUIBase64::Decode(aubBuf, sizeof(aubBuf), pcBad), -1) << pcBad;
    }
    // The groups decoded before the bad character stay in the buffer.
    Qe_UByte aubBuf[16] = {0};
    ASSERT_EQ(CGUIBase64::Decode(aubBuf, sizeof(aubBuf), "Zm9v YmFy"), -1);
    // The first four characters decode to 3 bytes before the space is met.
    EXPECT_EQ(std::string(aubBuf, aubBuf + 3), "foo");
}

TEST(GUIBase64Test, DecodeStopsAtPaddingAndDropsWhatDoesNotFit)
{
    Qe_UByte aubBuf[8] = {0};
    // Everything after the first "=" is ignored, even characters outside the alphabet.
    EXPECT_EQ(CGUIBase64::Decode(aubBuf, sizeof(aubBuf), "Zm8=!!"), 2);
    EXPECT_EQ(std::string(aubBuf, aubBuf + 2), "fo");

    Qe_UByte aubSmall[3] = {0, 0, 0xEE};
    // Decode writes only 2 of the 3 bytes the group carries and reports 2.
    EXPECT_EQ(CGUIBase64::Decode(aubSmall, 2, "Zm9v"), 2);
    EXPECT_EQ(std::string(aubSmall, aubSmall + 2), "fo");
    EXPECT_EQ(aubSmall[2], 0xEE);

    // A single left-over character carries no byte.
    EXPECT_EQ(CGUIBase64::Decode(aubBuf, sizeof(aubBuf), "Zm9vY"), 3);
    EXPECT_EQ(CGUIBase64::Decode(aubBuf, sizeof(aubBuf), nullptr), -1);
}
