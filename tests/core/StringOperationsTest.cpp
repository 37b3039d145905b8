#include "core/utils/StringOperations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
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
        // Overlapping occurrences: the search goes on behind each match.
        {"aaa", "aa", "X", "Xa"},
        {"aaaaa", "aa", "X", "XXa"},
        {"abababa", "aba", "-", "-b-"},
        // Adjacent occurrences, at the start, at the end, the whole text.
        {"abab", "ab", "X", "XX"},
        {"abxab", "ab", "", "x"},
        {"xab", "ab", "YZ", "xYZ"},
        {"ab", "ab", "cd", "cd"},
        // The replacement contains the search text, or forms it with the text around it.
        {"a-a", "a", "aa", "aa-aa"},
        {"\\n", "\\n", "\n", "\n"},
        {"\\\\nn", "\\n", "\\", "\\\\n"},
        {"ab", "b", "ab", "aab"},
        // A search text longer than the text, or on an empty text.
        {"ab", "abc", "X", "ab"},
        {"", "a", "X", ""},
        {"", "", "X", ""},
    };
    for (const Case& kCase : akCases)
    {
        Qe_String kText(kCase.pcText);
        StringOperations::ReplaceAll(kText, Qe_String(kCase.pcSearch), Qe_String(kCase.pcReplacement));
        EXPECT_EQ(Ascii(kText), kCase.pcExpected)
            << kCase.pcText << " / " << kCase.pcSearch << " / " << kCase.pcReplacement;
    }

    // Units beyond Latin-1 are kept as they are.
    const Qe_UTF16 awcText[] = {0x20AC, '&', 0x4E2D, '&', 0};
    Qe_String kWide(awcText);
    StringOperations::ReplaceAll(kWide, Qe_String("&"), Qe_String("+"));
    const Qe_UTF16 awcExpected[] = {0x20AC, '+', 0x4E2D, '+', 0};
    EXPECT_TRUE(kWide == Qe_String(awcExpected));
}

TEST(StringOperationsTest, EscapeAndUnescapeXMLCases)
{
    struct Case
    {
        const char* pcEscaped;
        const char* pcText;
    };
    // Each escaped form unescapes to the text; the text escapes back to it.
    const Case akRoundTrips[] = {
        {"&amp;&lt;&gt;&apos;&quot;", "&<>'\""},
        {"&amp;lt;", "&lt;"}, // restored text is not unescaped again
        {"&amp;amp;", "&amp;"},
        {"&amp;#10;", "&#10;"},
        {"&#10;&#10;", "\\n\\n"},
        {"\\&#10;", "\\\\n"},
        {"a&#10;n", "a\\nn"},
        {"x&lt;&lt;&gt;y", "x<<>y"},
        {"", ""},
        {"plain\ntext", "plain\ntext"}, // a real line feed is no entity
    };
    for (const Case& kCase : akRoundTrips)
    {
        Qe_String kText(kCase.pcEscaped);
        StringOperations::UnescapeXML(kText);
        EXPECT_EQ(Ascii(kText), kCase.pcText) << kCase.pcEscaped;
        StringOperations::EscapeXML(kText);
        EXPECT_EQ(Ascii(kText), kCase.pcEscaped) << kCase.pcText;
    }
    // Texts that only look like entities stay as they are.
    const char* apcKept[] = {"&lt", "&", ";", "&unknown;", "&#11;", "& amp;", "&AMP;", "&am&p;", "&#10"};
    for (const char* pcKept : apcKept)
    {
        Qe_String kText(pcKept);
        StringOperations::UnescapeXML(kText);
        EXPECT_EQ(Ascii(kText), pcKept);
    }
    // A trailing backslash is escaped as nothing.
    Qe_String kBackslash("a\\");
    StringOperations::EscapeXML(kBackslash);
    EXPECT_EQ(Ascii(kBackslash), "a\\");
}

// The former way of escaping, kept as the reference: one replacement pass per entity, "&" escaped
// first and restored last, each pass searching on behind what it put in.
std::string ReplaceEach(std::string sText, const std::string& sSearch, const std::string& sReplacement)
{
    for (size_t uiPos = sText.find(sSearch); uiPos != std::string::npos;
         uiPos = sText.find(sSearch, uiPos + sReplacement.size()))
    {
        sText.replace(uiPos, sSearch.size(), sReplacement);
    }
    return sText;
}

TEST(StringOperationsTest, EscapingInOnePassGivesWhatEntityByEntityPassesGave)
{
    const std::vector<std::pair<std::string, std::string>> akPairs = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"'", "&apos;"}, {"\"", "&quot;"}, {"\\n", "&#10;"}};
    // Texts made of the characters of every entity, in random order: entities, parts of them, and
    // entities run together or nested in each other.
    const std::string sAlphabet = "&;amplgtosquoe#10\\n<>'\"x";
    std::uint32_t uiState = 12345;
    for (int iText = 0; iText < 4000; ++iText)
    {
        std::string sText;
        uiState = uiState * 1664525u + 1013904223u;
        const size_t uiLength = (uiState >> 24) % 24;
        for (size_t i = 0; i < uiLength; ++i)
        {
            uiState = uiState * 1664525u + 1013904223u;
            sText += sAlphabet[(uiState >> 20) % sAlphabet.size()];
        }
        std::string sEscaped = sText;
        for (size_t i = 0; i < akPairs.size(); ++i)
        {
            sEscaped = ReplaceEach(sEscaped, akPairs[i].first, akPairs[i].second);
        }
        std::string sUnescaped = sText;
        for (size_t i = akPairs.size(); i > 0; --i)
        {
            sUnescaped = ReplaceEach(sUnescaped, akPairs[i - 1].second, akPairs[i - 1].first);
        }
        Qe_String kEscaped(sText.c_str());
        StringOperations::EscapeXML(kEscaped);
        ASSERT_EQ(Ascii(kEscaped), sEscaped) << sText;
        Qe_String kUnescaped(sText.c_str());
        StringOperations::UnescapeXML(kUnescaped);
        ASSERT_EQ(Ascii(kUnescaped), sUnescaped) << sText;
        StringOperations::UnescapeXML(kEscaped);
        ASSERT_EQ(Ascii(kEscaped), sText);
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
