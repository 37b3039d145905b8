#include "core/utils/StringOperations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string Ascii(const Qe_String& kText)
{
    Qe_Char* pcText = kText.ToASCII_Alloc();
    std::string sText = pcText != nullptr ? pcText : "";
    delete[] pcText;
    return sText;
}

std::vector<std::string> Parts(const StringList_t& kList)
{
    std::vector<std::string> asParts;
    for (Qe_TIterator<Qe_String> it = kList.GetBegin(); it.IsValid(); ++it)
    {
        asParts.push_back(Ascii(*it));
    }
    return asParts;
}
} // namespace

TEST(StringOperationsTest, ReplaceCharacters)
{
    struct Case
    {
        const char* pcText;
        Qe_UInt uiPos;
        Qe_UInt uiLen;
        const char* pcReplacement;
        const char* pcExpected;
    };
    const Case akCases[] = {
        {"abcdef", 2, 2, "XY", "abXYef"},
        {"abcdef", 0, 1, "", "bcdef"},
        {"abcdef", 0, 0, "<", "<abcdef"},
        {"abcdef", 4, 100, "!", "abcd!"},         // runs past the end: the whole tail goes
        {"abcdef", 4, 0xFFFFFFFFu, "!", "abcd!"}, // no wrap-around of position + length
        {"abcdef", 6, 1, "X", "abcdef"},          // position equal to the length: unchanged
        {"abcdef", 99, 1, "X", "abcdef"},
        {"", 0, 1, "X", ""},
    };
    for (const Case& kCase : akCases)
    {
        Qe_String kText(kCase.pcText);
        StringOperations::ReplaceCharacters(kText, kCase.uiPos, kCase.uiLen, Qe_String(kCase.pcReplacement));
        EXPECT_EQ(Ascii(kText), kCase.pcExpected)
            << kCase.pcText << " @" << kCase.uiPos << "+" << kCase.uiLen;
    }
}

TEST(StringOperationsTest, ReplaceAllDoesNotSearchInsideReplacements)
{
    struct Case
    {
        const char* pcText;
        const char* pcSearch;
        const char* pcReplacement;
        const char* pcExpected;
    };
    const Case akCases[] = {
        {"a&b&", "&", "&amp;", "a&amp;b&amp;"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaaa", "aa", "a", "aa"},
        {"hello", "", "X", "hello"},
        {"hello", "xyz", "X", "hello"},
        {"abcabc", "abc", "", ""},
    };
    for (const Case& kCase : akCases)
    {
        Qe_String kText(kCase.pcText);
        StringOperations::ReplaceAll(kText, Qe_String(kCase.pcSearch), Qe_String(kCase.pcReplacement));
        EXPECT_EQ(Ascii(kText), kCase.pcExpected) << kCase.pcText;
    }
}

TEST(StringOperationsTest, EscapeAndUnescapeXML)
{
    Qe_String kText("a & b < c > d 'e' \"f\" \\n g\nh");
    const Qe_String kOriginal = kText;
    StringOperations::EscapeXML(kText);
    EXPECT_EQ(Ascii(kText), "a &amp; b &lt; c &gt; d &apos;e&apos; &quot;f&quot; &#10; g\nh");
    StringOperations::UnescapeXML(kText);
    EXPECT_TRUE(kText == kOriginal);

    // Texts that look like entities already survive a round trip.
    const char* apcTricky[] = {"&#10;", "&amp;", "&amp;lt;", "\\\\n", "&&;;"};
    for (const char* pcTricky : apcTricky)
    {
        Qe_String kTricky(pcTricky);
        StringOperations::EscapeXML(kTricky);
        StringOperations::UnescapeXML(kTricky);
        EXPECT_EQ(Ascii(kTricky), pcTricky);
    }
}

TEST(StringOperationsTest, TokenizeKeepsEmptyParts)
{
    struct Case
    {
        const char* pcText;
        char cSeparator;
        std::vector<std::string> asParts;
    };
    const std::vector<Case> akCases = {
        {"a,,b", ',', {"a", "", "b"}},
        {"abc", ',', {"abc"}},
        {"", ',', {""}},
        {",a", ',', {"", "a"}},
        {"a,", ',', {"a", ""}},
        {",", ',', {"", ""}},
        {"line1\nline2\n\nline4", '\n', {"line1", "line2", "", "line4"}},
    };
    for (const Case& kCase : akCases)
    {
        EXPECT_EQ(Parts(StringOperations::TokenizeString(Qe_String(kCase.pcText), kCase.cSeparator)),
                  kCase.asParts)
            << kCase.pcText;
    }
    // A text without storage splits like an empty one.
    EXPECT_EQ(Parts(StringOperations::TokenizeString(Qe_String(), ',')), std::vector<std::string>{""});
}

TEST(StringOperationsTest, TokenizeSeparatorAboveAscii)
{
    // A Latin-1 separator is matched as its character, not as a sign-extended byte.
    Qe_String kText("a");
    kText += static_cast<char>(0xE9);
    kText += "b";
    EXPECT_EQ(Parts(StringOperations::TokenizeString(kText, static_cast<char>(0xE9))),
              (std::vector<std::string>{"a", "b"}));
}
