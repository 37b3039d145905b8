/*
 * Tests how the on-screen keyboard layout reads, writes, lays out and edits its pages. Small
 * helpers build layout files in memory: nested tag strings for the text form, with every count
 * taken from the size of the vector it describes, and big-endian byte strings for the binary form.
 * Read binds a memory file to a text or binary reader around ReadFromStream. Write binds an XML
 * writer around WriteToStream and returns only the bytes written. Each test builds its own layout
 * from such bytes, then inspects pages, rows and keys through KeyAt or compares the written text.
 */
#include "tests/controls/text/TextFixture.h"
#include "tests/core/TraceRecorder.h"

#include "base/GUIException.h"
#include "controls/text/GUIOnscreenKeyboardLayout.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "base/Qe_File.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
typedef CGUIOnscreenKeyboardLayout Layout_t;

// Converts a layout string to std::string through its UTF-8 copy, so labels can be compared with
// byte literals; a null buffer gives an empty string, and the copy is freed with delete[] after
// use.
std::string Utf8(const Qe_String& kText)
{
    Qe_UTF8* pub = kText.ToUTF8_Alloc();
    std::string kResult = pub != nullptr ? reinterpret_cast<const char*>(pub) : "";
    delete[] pub;
    return kResult;
}

// Reads the bytes as a layout file of the text form or of the binary form, as the keyboard does.
void Read(Layout_t& rkLayout, const std::string& kBytes, bool bBinary = false)
{
    // A trailing zero is kept in the buffer past the length given to Qe_MemoryFile, so the bytes
    // end in a terminator while the file size stays the exact byte count.
    std::vector<char> aBlock(kBytes.begin(), kBytes.end());
    aBlock.push_back(0);
    Qe_MemoryFile kFile(aBlock.data(), static_cast<Qe_UInt>(kBytes.size()), FS_READACCESS);
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (bBinary)
    {
        pkReader.reset(new CGUIStreamReaderBinary());
    }
    else
    {
        pkReader.reset(new CGUIStreamReaderXML());
    }
    // ReadFromStream takes no reader argument, so the reading relies on this reader being bound to
    // kFile for the whole call.
    pkReader->SetStreamingFile(&kFile);
    try
    {
        rkLayout.ReadFromStream();
    }
    catch (...)
    {
        // The reader is unbound before the exception leaves, because kFile and aBlock are
        // destroyed on the way out; the rethrow lets EXPECT_THROW see the original exception.
        pkReader->ResetStreamingFile();
        throw;
    }
    pkReader->ResetStreamingFile();
}

std::string Write(Layout_t& rkLayout)
{
    // A zeroed buffer of 1 << 20 bytes (1,048,576) to write into; the returned string is cut at
    // the file position, so only the bytes actually written are compared.
    std::vector<char> aBlock(1 << 20, 0);
    Qe_MemoryFile kFile(aBlock.data(), static_cast<Qe_UInt>(aBlock.size()), FS_WRITEACCESS | FS_READACCESS);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(&kFile);
    rkLayout.WriteToStream(false);
    // Unbinds the writer before kFile goes out of scope at return.
    kWriter.SetStreamingFile(nullptr);
    return std::string(aBlock.data(), kFile.GetPosition());
}

// For example, Tag("Type", "1") gives "<Type>1</Type>" plus a newline.
std::string Tag(const std::string& kTag, const std::string& kValue)
{
    return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
}

// Also used for closing tags: Open("/Key") gives "</Key>" plus a newline.
std::string Open(const std::string& kTag)
{
    return "<" + kTag + ">\n";
}

// One version-2 key in the text form.
std::string Key(unsigned uiType, const std::string& kLabel, const std::string& kCode, unsigned uiWeight,
                const std::vector<std::string>& akSubCodes = {}, unsigned uiSubType = 1)
{
    // NumSubKeys is the size of akSubCodes, so the count always matches the sub-keys that follow;
    // every sub-key gets uiSubType and an empty label.
    std::string k = Open("Key") + Tag("Type", std::to_string(uiType)) + Tag("String", kLabel) + Tag("Code", kCode) +
                    Tag("Weight", std::to_string(uiWeight)) + Tag("NumSubKeys", std::to_string(akSubCodes.size()));
    for (const std::string& rkCode : akSubCodes)
    {
        k += Open("SubKey") + Tag("Type", std::to_string(uiSubType)) + Tag("String", "") + Tag("Code", rkCode) +
             Open("/SubKey");
    }
    return k + Open("/Key");
}

std::string Row(const std::vector<std::string>& akKeys)
{
    std::string k = Open("Row") + Tag("NumKeys", std::to_string(akKeys.size()));
    for (const std::string& rkKey : akKeys)
    {
        k += rkKey;
    }
    return k + Open("/Row");
}

std::string Page(unsigned uiType, const std::vector<std::string>& akRows)
{
    std::string k = Open("Page") + Tag("Type", std::to_string(uiType)) + Tag("Rows", std::to_string(akRows.size()));
    for (const std::string& rkRow : akRows)
    {
        k += rkRow;
    }
    return k + Open("/Page");
}

// iVersion only changes the number in the Version tag; the body is always the version-2 form,
// which lets a test write version 7 with a version-2 body.
std::string Version2(const std::vector<std::string>& akPages, int iVersion = 2)
{
    std::string k = Open("KeyboardLayout") + Tag("Version", std::to_string(iVersion)) +
                    Tag("Pages", std::to_string(akPages.size()));
    for (const std::string& rkPage : akPages)
    {
        k += rkPage;
    }
    return k + Open("/KeyboardLayout");
}

// A version-1 group of rows of characters.
std::string Group(const std::vector<std::vector<std::string>>& akRows)
{
    // Every row states a RowWidth of 0.5; the first test shows that value has no effect on the key
    // rectangles.
    std::string k = Open("Group") + Tag("RowCount", std::to_string(akRows.size()));
    for (const auto& rkRow : akRows)
    {
        k += Open("Row") + Tag("RowWidth", "0.5") + Tag("CharCount", std::to_string(rkRow.size()));
        for (const std::string& rkChar : rkRow)
        {
            k += Tag("Char", rkChar);
        }
        k += Open("/Row");
    }
    return k + Open("/Group");
}

// Big-endian values without padding, as the binary layout file holds them.
struct CBinary
{
    CBinary& U32(std::uint32_t ui)
    {
        // Writes the most significant byte first: U32(0x0416) appends 00 00 04 16.
        for (int i = 3; i >= 0; --i)
        {
            k.push_back(static_cast<char>((ui >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    CBinary& U8(std::uint8_t ub)
    {
        k.push_back(static_cast<char>(ub));
        return *this;
    }
    // Labels in the binary form end in a zero byte, so an empty label is a single zero byte.
    CBinary& Str(const std::string& kText)
    {
        k += kText;
        k.push_back('\0');
        return *this;
    }
    std::string k;
};

// No bounds are checked; the page, row and key must exist in the layout, because the page pointer
// and both element lookups are used directly.
const Layout_t::KeyboardKey_t& KeyAt(const Layout_t& rkLayout, Qe_UInt uiPage, Qe_UInt uiRow, Qe_UInt uiKey)
{
    return *rkLayout.GetPage(uiPage)->pkLines[uiRow]->pkKeys[uiKey];
}
} // namespace

TEST(GUIOnscreenKeyboardLayout, Version1GroupsBecomePagesAndWordsBecomeSpecialKeys)
{
    const std::string kFile = Open("KeyboardLayout") + Tag("Version", "1") +
                              Group({{"q", "w", "e", "SPACE", "BACK"}, {"ENTER", "abc", "123", "SYM", "ABC"}}) +
                              Group({{"x"}}) + Group({}) + Group({{"Space", "", "\xC3\xA4"}}) +
                              Open("/KeyboardLayout");
    Layout_t kLayout;
    Read(kLayout, kFile);
    ASSERT_EQ(kLayout.GetNumberOfPages(), 4u);
    // Four version-1 groups become four pages, typed by position: uppercase, lowercase, numbers,
    // symbols.
    const Layout_t::KeyboardPageType_t aeTypes[4] = {Layout_t::PT_UPPERCASE, Layout_t::PT_LOWERCASE,
                                                     Layout_t::PT_NUMBERS, Layout_t::PT_SYMBOLS};
    for (Qe_UInt ui = 0; ui < 4; ++ui)
    {
        EXPECT_EQ(kLayout.GetPage(ui)->eType, aeTypes[ui]);
    }
    struct Expected_t
    {
        Qe_UInt uiRow, uiKey;
        Layout_t::KeyboardKeyType_t eType;
        std::string kLabel;
        Qe_UInt uiCode;
    };
    // SPACE, BACK and ENTER become special keys with codes 32, 8 and 13, the last two with their
    // own UTF-8 labels; abc, 123, SYM and ABC become page-switch keys with code 0. Plain
    // characters are printable keys sending their own code, and all have width 1 and no sub-keys.
    const Expected_t akCases[] = {
        {0, 0, Layout_t::KT_PRINTABLE_KEY, "q", 'q'},      {0, 2, Layout_t::KT_PRINTABLE_KEY, "e", 'e'},
        {0, 3, Layout_t::KT_SPECIAL_KEY, "Space", 32},     {0, 4, Layout_t::KT_SPECIAL_KEY, "\xE2\x8C\xAB", 8},
        {1, 0, Layout_t::KT_SPECIAL_KEY, "\xE2\x8F\x8E", 13}, {1, 1, Layout_t::KT_PAGE_LOWERCASE, "abc", 0},
        {1, 2, Layout_t::KT_PAGE_NUMBERS, "123", 0},       {1, 3, Layout_t::KT_PAGE_SYMBOLS, "SYM", 0},
        {1, 4, Layout_t::KT_PAGE_UPPERCASE, "ABC", 0}};
    for (const Expected_t& rkCase : akCases)
    {
        const Layout_t::KeyboardKey_t& rkKey = KeyAt(kLayout, 0, rkCase.uiRow, rkCase.uiKey);
        EXPECT_EQ(rkKey.eType, rkCase.eType) << rkCase.kLabel;
        EXPECT_EQ(Utf8(rkKey.kString), rkCase.kLabel);
        EXPECT_EQ(rkKey.uiKeyCode, rkCase.uiCode) << rkCase.kLabel;
        EXPECT_EQ(rkKey.ubWidth, 1u);
        EXPECT_EQ(rkKey.pkSubChars, nullptr);
    }
    // Five keys of width 1 give a row total of 5; the empty third group gives a page with no rows.
    EXPECT_EQ(kLayout.GetPage(0u)->pkLines[0]->uiTotalWidth, 5u);
    EXPECT_EQ(kLayout.GetPage(2)->pkLines.GetQuantity(), 0u);
    // Words are compared exactly; an empty text sends 0; other texts send their first unit.
    EXPECT_EQ(KeyAt(kLayout, 3, 0, 0).eType, Layout_t::KT_PRINTABLE_KEY);
    // "Space" differs in case from SPACE, so it stays a printable key whose code is its first
    // character, 'S'.
    EXPECT_EQ(KeyAt(kLayout, 3, 0, 0).uiKeyCode, static_cast<Qe_UInt>('S'));
    EXPECT_EQ(KeyAt(kLayout, 3, 0, 1).uiKeyCode, 0u);
    EXPECT_EQ(KeyAt(kLayout, 3, 0, 2).uiKeyCode, 0xE4u);

    // "RowWidth" has no effect on the geometry: five keys share the width.
    kLayout.CalcKeyRects(500.0f, 100.0f);
    // 500 wide shared by five keys is 100 each, so the fifth key starts at 400; two rows in 100
    // high put the second row at 50.
    EXPECT_EQ(KeyAt(kLayout, 0, 0, 4).kRect.GetX1(), 400.0f);
    EXPECT_EQ(KeyAt(kLayout, 0, 1, 0).kRect.GetY1(), 50.0f);

    // Written back as version 2, which reads to the same content.
    const std::string kWritten = Write(kLayout);
    EXPECT_NE(kWritten.find("<Version>2</Version>"), std::string::npos);
    Layout_t kCopy;
    Read(kCopy, kWritten);
    // Writing the re-read copy must give the same text again, so the version-2 output is a fixed
    // point of reading and writing.
    EXPECT_EQ(Write(kCopy), kWritten);
}

TEST(GUIOnscreenKeyboardLayout, Version2KeysLabelsAndSubKeys)
{
    const std::string kFile = Version2(
        {Page(1, {Row({Key(1, "", "0x000000E4", 3), Key(1, "X", "0x00000078", 1, {"0x41", "0x42", "0x43"}, 2),
                       Key(2, "Del", "0x0000007F", 2, {"0x31", "0x32", "0x33", "0x34", "0x35", "0x36"})})}),
         Page(3, {})},
        7);
    Layout_t kLayout;
    Read(kLayout, kFile);
    // Page Type 1 reads as lowercase and Type 3 as numbers.
    ASSERT_EQ(kLayout.GetNumberOfPages(), 2u) << "version 7 reads as a version-2 body";
    EXPECT_EQ(kLayout.GetPage(0u)->eType, Layout_t::PT_LOWERCASE);
    EXPECT_EQ(kLayout.GetPage(1u)->eType, Layout_t::PT_NUMBERS);
    const Layout_t::KeyboardKey_t& rkUmlaut = KeyAt(kLayout, 0, 0, 0);
    EXPECT_EQ(Utf8(rkUmlaut.kString), "\xC3\xA4") << "an empty label is the character of the code";
    EXPECT_EQ(rkUmlaut.ubWidth, 3u);
    // The sub-keys here were written with Type 2, so each reads as a special key, and the empty
    // sub-key label is filled from its code 0x42, giving "B".
    const Layout_t::KeyboardKey_t& rkX = KeyAt(kLayout, 0, 0, 1);
    EXPECT_EQ(rkX.eType, Layout_t::KT_PRINTABLE_KEY);
    ASSERT_NE(rkX.pkSubChars, nullptr);
    EXPECT_EQ(rkX.pkSubChars->uiNumRows, 1u);
    ASSERT_EQ(rkX.pkSubChars->pkKeys.GetQuantity(), 3u);
    EXPECT_EQ(rkX.pkSubChars->pkKeys[1]->eType, Layout_t::KT_SPECIAL_KEY);
    EXPECT_EQ(Utf8(rkX.pkSubChars->pkKeys[1]->kString), "B");
    EXPECT_EQ(rkX.pkSubChars->pkKeys[1]->ubWidth, 1u);
    // Three sub-keys fit one row; six take two.
    EXPECT_EQ(KeyAt(kLayout, 0, 0, 2).pkSubChars->uiNumRows, 2u) << "six sub-keys take two rows";
    // The row total is the sum of the key weights, 3 + 1 + 2 = 6.
    EXPECT_EQ(kLayout.GetPage(0u)->pkLines[0]->uiTotalWidth, 6u);
    // Set to 9 first so the test can see FindPage write the found index, 1, and leave it unchanged
    // when no page of that type exists.
    Qe_UByte ubIndex = 9;
    EXPECT_TRUE(kLayout.FindPage(Layout_t::PT_NUMBERS, ubIndex));
    EXPECT_EQ(ubIndex, 1u);
    EXPECT_FALSE(kLayout.FindPage(Layout_t::PT_SYMBOLS, ubIndex));
    EXPECT_EQ(ubIndex, 1u);
}

TEST(GUIOnscreenKeyboardLayout, Version2IsWrittenBackTheSame)
{
    const std::string kFile =
        Version2({Page(2, {Row({Key(1, "A", "0x00000041", 2, {"0x000000C4", "0x000000C0"}), Key(2, "Enter", "0x0000000D", 4)}),
                           Row({Key(4, "ABC", "0x00000000", 1)})}),
                  Page(4, {Row({Key(3, "|", "0x0000007C", 255)})})});
    Layout_t kLayout;
    Read(kLayout, kFile);
    // Sub-key labels left empty in the file come back filled in; everything else is as read.
    std::string kExpected = kFile;
    // The only empty String tags in the file are the two sub-keys of "A", in order, and each is
    // replaced by the label made from its code 0xC4 or 0xC0.
    for (const std::string& kChar : {std::string("\xC3\x84"), std::string("\xC3\x80")})
    {
        const size_t uiAt = kExpected.find("<String></String>");
        ASSERT_NE(uiAt, std::string::npos);
        // 17 is the length of "<String></String>": 8 for the opening tag and 9 for the closing
        // one.
        kExpected.replace(uiAt, 17, "<String>" + kChar + "</String>");
    }
    EXPECT_EQ(Write(kLayout), kExpected);
}

TEST(GUIOnscreenKeyboardLayout, BinaryFormIsBigEndianWithoutHeaderOrPadding)
{
    CBinary kFile;
    kFile.U32(2).U32(1);                                  // Version, Pages
    kFile.U32(3).U32(1);                                  // Type, Rows
    kFile.U32(2);                                         // NumKeys
    // A key is its type, a zero-terminated label, a 32-bit code, a one-byte weight and a 32-bit
    // sub-key count; the empty label is filled from the code 0x0416.
    kFile.U32(1).Str("").U32(0x0416).U8(3).U32(1);        // a key from its code, one sub-key
    // A sub-key has only type, label and code, with no weight or count of its own.
    kFile.U32(1).Str("\xD0\xB6").U32(0x0436);              // the sub-key
    kFile.U32(2).Str("Back").U32(8).U8(1).U32(0);         // a special key
    Layout_t kLayout;
    Read(kLayout, kFile.k, true);
    ASSERT_EQ(kLayout.GetNumberOfPages(), 1u);
    EXPECT_EQ(kLayout.GetPage(0u)->eType, Layout_t::PT_NUMBERS);
    const Layout_t::KeyboardKey_t& rkKey = KeyAt(kLayout, 0, 0, 0);
    EXPECT_EQ(Utf8(rkKey.kString), "\xD0\x96");
    EXPECT_EQ(rkKey.ubWidth, 3u);
    ASSERT_NE(rkKey.pkSubChars, nullptr);
    EXPECT_EQ(rkKey.pkSubChars->pkKeys[0]->uiKeyCode, 0x0436u);
    EXPECT_EQ(KeyAt(kLayout, 0, 0, 1).uiKeyCode, 8u);
    EXPECT_EQ(Utf8(KeyAt(kLayout, 0, 0, 1).kString), "Back");

    // Version 1 in the binary form: the float row width is 4 bytes.
    CBinary kV1;
    // A version-1 binary file has no group count; the four groups that follow become the four
    // pages.
    kV1.U32(1);
    for (int i = 0; i < 4; ++i)
    {
        // Per group: row count 1, four bytes read as the float row width, character count 2, then
        // the two zero-terminated strings; "ENTER" becomes code 13, as in the text form.
        kV1.U32(1).U32(0x3F000000).U32(2).Str("a").Str("ENTER");
    }
    Layout_t kV1Layout;
    Read(kV1Layout, kV1.k, true);
    ASSERT_EQ(kV1Layout.GetNumberOfPages(), 4u);
    EXPECT_EQ(KeyAt(kV1Layout, 3, 0, 1).uiKeyCode, 13u);
}

TEST(GUIOnscreenKeyboardLayout, Version0IsRefusedWithItsLineAndLeavesTheLayoutEmpty)
{
    Layout_t kLayout;
    // The layout holds one page before the refused read, so the empty result shows that the
    // earlier content was cleared.
    Read(kLayout, Version2({Page(1, {})}));
    CTraceRecorder kLog;
    // Version 0 neither throws nor reads pages: Read returns normally and the refusal shows up as
    // one trace line.
    Read(kLayout, Open("KeyboardLayout") + Tag("Version", "0") + Tag("Pages", "1"));
    EXPECT_EQ(kLayout.GetNumberOfPages(), 0u);
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_NE(kLog.Lines()[0].find("CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid "
                                   "keyboard-layout."),
              std::string::npos);
    EXPECT_NE(kLog.Lines()[0].find("558"), std::string::npos);
}

// Counts from the file are checked before anything is made for them; a stream error keeps the pages
// completed before it and discards the one under construction.
TEST(GUIOnscreenKeyboardLayout, HostileCountsAreStreamErrors)
{
    CTraceRecorder kLog;
    struct Case_t
    {
        const char* pcName;
        std::string kBytes;
        bool bBinary;
    };
    const std::string kV2 = Open("KeyboardLayout") + Tag("Version", "2");
    // Each count is too large for the bytes that follow, or negative when read as a signed number,
    // such as 0xFFFFFFFF or 0x80000000; each case must throw CGUIStreamingException and leave no
    // pages.
    const Case_t akCases[] = {
        {"pages", CBinary().U32(2).U32(0xFFFFFFFFu).k, true},
        {"rows", CBinary().U32(2).U32(1).U32(1).U32(100000000u).k, true},
        {"keys", CBinary().U32(2).U32(1).U32(1).U32(1).U32(0x40000000u).k, true},
        {"sub-keys", CBinary().U32(2).U32(1).U32(1).U32(1).U32(1).U32(1).Str("").U32(65).U8(1).U32(0x7FFFFFFFu).k, true},
        {"group rows", CBinary().U32(1).U32(0x10000000u).k, true},
        {"negative group rows", CBinary().U32(1).U32(0xFFFFFFFFu).k, true},
        {"row characters", CBinary().U32(1).U32(1).U32(0).U32(0x20000000u).k, true},
        {"negative row characters", CBinary().U32(1).U32(1).U32(0).U32(0x80000000u).k, true},
        {"text pages", kV2 + Tag("Pages", "4000000000"), false},
        {"text negative rows", Open("KeyboardLayout") + Tag("Version", "1") + Open("Group") + Tag("RowCount", "-3"), false},
    };
    for (const Case_t& rkCase : akCases)
    {
        Layout_t kLayout;
        EXPECT_THROW(Read(kLayout, rkCase.kBytes, rkCase.bBinary), CGUIStreamingException) << rkCase.pcName;
        EXPECT_EQ(kLayout.GetNumberOfPages(), 0u) << rkCase.pcName;
    }

    // A truncated second page: the first stays.
    const std::string kTwoPages = Version2({Page(1, {Row({Key(1, "a", "0x61", 1)})}), Page(2, {Row({Key(1, "A", "0x41", 1)})})});
    Layout_t kLayout;
    // Cutting at the last "<Key>" ends the file inside the second page, after the first page is
    // complete.
    EXPECT_THROW(Read(kLayout, kTwoPages.substr(0, kTwoPages.rfind("<Key>"))), CGUIStreamingException);
    EXPECT_EQ(kLayout.GetNumberOfPages(), 1u);
}

TEST(GUIOnscreenKeyboardLayout, KeyRectanglesFromWeights)
{
    Layout_t kLayout;
    Read(kLayout, Version2({Page(1, {Row({Key(1, "a", "0x61", 1), Key(1, "b", "0x62", 2), Key(1, "c", "0x63", 1)}),
                                     Row({Key(1, "d", "0x64", 1)}), Row({Key(3, "", "0x20", 0)}),
                                     Row({Key(1, "e", "0x65", 200), Key(1, "f", "0x66", 200)})}),
                            Page(2, {})}));
    // Four rows in 200 high are 50 each. In the first row the weights 1, 2, 1 total 4, so one unit
    // is 400 / 4 = 100, and b spans 100 to 300.
    kLayout.CalcKeyRects(400.0f, 200.0f);
    // CalcKeyRects also numbers the pages, so the second page gets index 1.
    EXPECT_EQ(kLayout.GetPage(1u)->ubIndex, 1u);
    const Layout_t::KeyboardKey_t& rkB = KeyAt(kLayout, 0, 0, 1);
    EXPECT_EQ(rkB.kRect.GetX1(), 100.0f);
    EXPECT_EQ(rkB.kRect.GetX2(), 300.0f);
    EXPECT_EQ(rkB.kRect.GetHeight(), 50.0f);
    EXPECT_EQ(KeyAt(kLayout, 0, 0, 2).kRect.GetWidth(), 100.0f);
    EXPECT_EQ(KeyAt(kLayout, 0, 1, 0).kRect.GetY1(), 50.0f);
    EXPECT_EQ(kLayout.GetPage(0u)->pkLines[1]->kRect.GetX2(), 400.0f);
    // A row whose weights total 0 gets no key rectangles; one beyond 8 bits is summed in full.
    EXPECT_FALSE(KeyAt(kLayout, 0, 2, 0).kRect.IsNormalised());
    // The weights 200 and 200 total 400, more than fits in 8 bits, so f starts at 400 * 200 / 400
    // = 200.
    EXPECT_EQ(KeyAt(kLayout, 0, 3, 1).kRect.GetX1(), 200.0f);
    EXPECT_EQ(KeyAt(kLayout, 0, 3, 1).kRect.GetX2(), 400.0f);

    // After a delete the stored size is kept.
    EXPECT_TRUE(kLayout.DeleteKey(&const_cast<Layout_t::KeyboardKey_t&>(KeyAt(kLayout, 0, 0, 0))));
    // Deleting a leaves weights 2 and 1, so the rectangles are recomputed with the stored width of
    // 400 and b ends at 400 * 2 / 3.
    EXPECT_EQ(KeyAt(kLayout, 0, 0, 0).kRect.GetX2(), 400.0f * 2.0f / 3.0f);
    EXPECT_EQ(kLayout.GetWidth(), 400.0f);
    EXPECT_EQ(kLayout.GetHeight(), 200.0f);
}

TEST(GUIOnscreenKeyboardLayout, EditingOperations)
{
    Layout_t kLayout;
    Layout_t::KeyboardPage_t* pkPage = kLayout.AddPage();
    EXPECT_EQ(pkPage->eType, Layout_t::PT_UNKNOWN);
    Layout_t::KeyboardLine_t* pkLine = kLayout.AddLine(pkPage);
    // A new row starts with a total width of 1 before it has any key.
    EXPECT_EQ(pkLine->uiTotalWidth, 1u);
    Layout_t::KeyboardKey_t* pkKey = kLayout.AddKey(pkLine);
    EXPECT_EQ(pkKey->eType, Layout_t::KT_PRINTABLE_KEY);
    EXPECT_EQ(pkKey->ubWidth, 1u);
    EXPECT_EQ(pkKey->uiKeyCode, 0u);
    Layout_t::KeyboardKey_t* pkSub = kLayout.AddSubKey(pkKey);
    ASSERT_NE(pkKey->pkSubChars, nullptr);
    // The first sub-key creates the key's sub-key set, with one row.
    EXPECT_EQ(pkKey->pkSubChars->uiNumRows, 1u);
    Layout_t::KeyboardKey_t* pkKey2 = kLayout.AddKey(pkLine);
    Layout_t::KeyboardPage_t* pkPage2 = kLayout.AddPage();

    EXPECT_EQ(kLayout.GetPage(pkLine), pkPage);
    EXPECT_EQ(kLayout.GetPage(pkKey2), pkPage);
    EXPECT_EQ(kLayout.GetPage(pkSub), pkPage) << "sub-keys belong to their key's page";
    EXPECT_EQ(kLayout.GetPage(2u), nullptr);

    Layout_t kOther;
    Layout_t::KeyboardKey_t* pkForeign = kOther.AddKey(kOther.AddLine(kOther.AddPage()));
    EXPECT_FALSE(kLayout.DeleteKey(pkForeign));
    EXPECT_FALSE(kLayout.DeleteKey(nullptr));
    // DeleteSubKey refuses a key that is not a sub-key, just as DeleteKey refuses a key from
    // another layout or a null key.
    EXPECT_FALSE(kLayout.DeleteSubKey(pkKey2));
    EXPECT_EQ(kLayout.GetPage(pkForeign), nullptr);

    EXPECT_TRUE(kLayout.DeleteSubKey(pkSub));
    EXPECT_EQ(pkKey->pkSubChars, nullptr) << "the only sub-key takes its set with it";
    EXPECT_TRUE(kLayout.DeleteKey(pkKey));
    ASSERT_EQ(pkLine->pkKeys.GetQuantity(), 1u);
    EXPECT_EQ(pkLine->pkKeys[0], pkKey2);
    EXPECT_TRUE(kLayout.DeletePage(pkPage));
    ASSERT_EQ(kLayout.GetNumberOfPages(), 1u);
    EXPECT_EQ(kLayout.GetPage(0u), pkPage2);
    // DeletePage removed its rows as well, so this row is no longer found in the layout.
    EXPECT_FALSE(kLayout.DeleteLine(pkLine)) << "went with its page";
    kLayout.Clear();
    EXPECT_EQ(kLayout.GetNumberOfPages(), 0u);
}

// The layouts the project ships: text form, version 2, pages upper case, lower case, numbers, symbols.
TEST(GUIOnscreenKeyboardLayout, BuiltInLayoutsLoad)
{
    struct Case_t
    {
        const char* pcFile;
        std::string kLetter;    // on the lower-case page
        std::string kSubKeyOf;  // a letter with sub-keys ("" for none)
    };
    const Case_t akCases[] = {{"keyboard_german.xml", "\xC3\xBC", "a"},
                              {"keyboard_english.xml", "q", ""},
                              {"keyboard_russian.xml", "\xD0\xB9", "\xD0\xB5"},
                              {"keyboard_arabic.xml", "\xD8\xB6", "\xD8\xA7"}};
    for (const Case_t& rkCase : akCases)
    {
        // The layout files are read from the data directory next to the test sources, as raw
        // bytes, and parsed through the same Read helper as the built strings.
        std::ifstream kIn(std::string(SKYLET_TEST_SOURCE_DIR) + "/../data/keyboards/" + rkCase.pcFile, std::ios::binary);
        ASSERT_TRUE(kIn.good()) << rkCase.pcFile;
        std::stringstream kBytes;
        kBytes << kIn.rdbuf();
        Layout_t kLayout;
        Read(kLayout, kBytes.str());
        ASSERT_EQ(kLayout.GetNumberOfPages(), 4u) << rkCase.pcFile;
        const Layout_t::KeyboardPageType_t aeTypes[4] = {Layout_t::PT_UPPERCASE, Layout_t::PT_LOWERCASE,
                                                         Layout_t::PT_NUMBERS, Layout_t::PT_SYMBOLS};
        bool bLetter = false;
        // Starts true when no letter with sub-keys is named, so that check passes for such a
        // layout.
        bool bSubKeys = rkCase.kSubKeyOf.empty();
        bool abPageKeys[8] = {};
        bool bBackspace = false;
        for (Qe_UInt uiPage = 0; uiPage < 4; ++uiPage)
        {
            const Layout_t::KeyboardPage_t& rkPage = *kLayout.GetPage(uiPage);
            EXPECT_EQ(rkPage.eType, aeTypes[uiPage]) << rkCase.pcFile;
            EXPECT_GE(rkPage.pkLines.GetQuantity(), 4u);
            for (Qe_UInt uiRow = 0; uiRow < rkPage.pkLines.GetQuantity(); ++uiRow)
            {
                for (Qe_UInt uiKey = 0; uiKey < rkPage.pkLines[uiRow]->pkKeys.GetQuantity(); ++uiKey)
                {
                    const Layout_t::KeyboardKey_t& rkKey = *rkPage.pkLines[uiRow]->pkKeys[uiKey];
                    const std::string kLabel = Utf8(rkKey.kString);
                    EXPECT_FALSE(kLabel.empty());
                    bLetter = bLetter || (uiPage == 1 && kLabel == rkCase.kLetter);
                    bSubKeys = bSubKeys || (uiPage == 1 && kLabel == rkCase.kSubKeyOf && rkKey.pkSubChars != nullptr);
                    // Records every key type seen, indexed by eType, so the loop below can require
                    // each of the four page-switch types.
                    abPageKeys[rkKey.eType] = true;
                    bBackspace = bBackspace || (rkKey.eType == Layout_t::KT_SPECIAL_KEY && rkKey.uiKeyCode == 8);
                }
            }
        }
        EXPECT_TRUE(bLetter) << rkCase.pcFile;
        EXPECT_TRUE(bSubKeys) << rkCase.pcFile;
        EXPECT_TRUE(bBackspace) << rkCase.pcFile;
        // Relies on the page-switch types being consecutive from KT_PAGE_UPPERCASE to
        // KT_PAGE_SYMBOLS.
        for (unsigned iType = Layout_t::KT_PAGE_UPPERCASE; iType <= Layout_t::KT_PAGE_SYMBOLS; ++iType)
        {
            EXPECT_TRUE(abPageKeys[iType]) << rkCase.pcFile << " page key " << iType;
        }
        // Every row's weights lie within the 8 bits the file format sums them in.
        kLayout.CalcKeyRects(800.0f, 240.0f);
        // The first key of the lowercase page starts at the left edge of the 800-wide layout.
        EXPECT_EQ(KeyAt(kLayout, 1, 0, 0).kRect.GetX1(), 0.0f);
    }
}
