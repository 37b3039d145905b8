/*
 * Tests the text reader, which reads one "<Tag>value</Tag>" element per call: it finds the opening
 * tag, compares it with the name passed in, converts the text between the tags and tracks the
 * current line. Most tests attach an in-memory CTestFile through CXMLFixture and call typed Read
 * methods in file order. They check the values, GetCurLine, GetLastReadTag and the trace lines
 * that CTraceRecorder captures. A failed read raises a CGUIStreamingException whose report names
 * the line, usually after one error line naming the operation. Streamed classes reach the reader
 * through CGUIStreamReader::GetInstance, which gives the most recently constructed reader still
 * alive.
 */
#include "streaming/GUIStreamReaderXML.h"

#include "base/GUIException.h"
#include "core/GUIValue.h"
#include "base/Qe_Printf.h"
#include "tests/streaming/StreamFiles.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One reader over one text; the reader is the active one while the fixture lives.
struct CXMLFixture
{
    explicit CXMLFixture(const std::string& kText) : kFile(kText) { kReader.SetStreamingFile(kFile.Get()); }
    ~CXMLFixture() { kReader.ResetStreamingFile(); }

    CTestFile kFile;
    CGUIStreamReaderXML kReader;
};

// Each element ends in a newline, so each takes one line and the line numbers in these tests count
// elements.
std::string Element(const std::string& kTag, const std::string& kValue)
{
    return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
}

// Runs the read and returns the exception it raised; fails the test when nothing was raised.
CGUIStreamingException ExpectStreamingFailure(const std::function<void()>& fnRead)
{
    try
    {
        fnRead();
    }
    catch (const CGUIStreamingException& kException)
    {
        return kException;
    }
    ADD_FAILURE() << "no CGUIStreamingException";
    return CGUIStreamingException(Qe_String(""), 0, Qe_String(""), Qe_String(""));
}
} // namespace

// Once the clone is destroyed, the instance falls back to kReader, so readers stack. The text form
// has no endianness or alignment.
TEST(GUIStreamReaderXML, IdentityAndStack)
{
    CGUIStreamReaderXML kReader;
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kReader);
    EXPECT_EQ(ToStd(kReader.GetFileSuffix()), ".xml");
    EXPECT_EQ(kReader.GetFileType(), FILE_TYPE_XML);
    EXPECT_EQ(kReader.GetFileEndianess(), FILE_ENDIANESS_INVALID);
    EXPECT_EQ(kReader.GetFileAlignment(), FILE_ALIGNMENT_INVALID);
    {
        std::unique_ptr<CGUIStreamReader> pkClone(kReader.Clone());
        EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkClone.get());
        EXPECT_EQ(ToStd(pkClone->GetFileSuffix()), ".xml");
    }
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kReader);
}

// Every conversion of the value table, with the cut to the result's width and the prefixes "%i" takes.
TEST(GUIStreamReaderXML, NumberConversions)
{
    struct Case
    {
        const char* pcText;
        std::function<long long(CGUIStreamReader&)> fnRead;
        long long iExpected;
    };
    auto UByte = [](CGUIStreamReader& r) { return static_cast<long long>(r.ReadUByte("V")); };
    auto Byte = [](CGUIStreamReader& r) { return static_cast<long long>(r.ReadByte("V")); };
    auto UShort = [](CGUIStreamReader& r) { return static_cast<long long>(r.ReadUShort("V")); };
    auto Short = [](CGUIStreamReader& r) { return static_cast<long long>(r.ReadShort("V")); };
    auto UInt = [](CGUIStreamReader& r) { return static_cast<long long>(r.ReadUInt("V")); };
    auto Int = [](CGUIStreamReader& r) { return static_cast<long long>(r.ReadInt("V")); };
    auto Hex = [](CGUIStreamReader& r) { return static_cast<long long>(r.ReadHex("V")); };
    auto ObjectID = [](CGUIStreamReader& r) { return static_cast<long long>(r.ReadObjectID("V")); };
    auto ImageID = [](CGUIStreamReader& r) { return static_cast<long long>(r.ReadImageID("V")); };
    // Results are cut to the width of the type. 300 as an unsigned byte is 300 − 256 = 44, 130 as
    // a signed byte is 130 − 256 = −126, and 70000 as an unsigned short is 4464. Leading blanks
    // are skipped and trailing text is ignored. A leading 0 makes ReadHex read octal, so "010" is
    // 8.
    const std::vector<Case> akCases = {
        {"200", UByte, 200},
        {"300", UByte, 44},
        {"-1", Byte, -1},
        {"130", Byte, -126},
        {"65535", UShort, 65535},
        {"70000", UShort, 70000 & 0xFFFF},
        {"-2", Short, -2},
        {"4294967295", UInt, 4294967295LL},
        {"-5", Int, -5},
        {" \t12", Int, 12},
        {"12abc", Int, 12},
        {"0x000000FF", Hex, 255},
        {"0xFF000000", Hex, 0xFF000000LL},
        {"010", Hex, 8},
        {"77", ObjectID, 77},
        {"-3", ImageID, -3},
    };
    for (const Case& kCase : akCases)
    {
        CXMLFixture kFixture(Element("V", kCase.pcText));
        EXPECT_EQ(kCase.fnRead(kFixture.kReader), kCase.iExpected) << kCase.pcText;
    }

    // Floats are read from decimal text, with or without trailing zeros.
    CXMLFixture kFloat(Element("V", "1.500000") + Element("W", "-0.25"));
    EXPECT_FLOAT_EQ(kFloat.kReader.ReadFloat("V"), 1.5f);
    EXPECT_FLOAT_EQ(kFloat.kReader.ReadFloat("W"), -0.25f);
}

// A value that holds no number is a conversion failure naming the operation, never a silent 0.
TEST(GUIStreamReaderXML, ConversionFailures)
{
    struct Case
    {
        const char* pcText;
        std::function<void(CGUIStreamReader&)> fnRead;
        const char* pcOperation;
    };
    // No text here starts with a number the conversion accepts: they are letters, an empty value
    // or a lone minus sign.
    const std::vector<Case> akCases = {
        {"abc", [](CGUIStreamReader& r) { r.ReadInt("V"); }, "ReadInt"},
        {"", [](CGUIStreamReader& r) { r.ReadUInt("V"); }, "ReadUInt"},
        {"x", [](CGUIStreamReader& r) { r.ReadUByte("V"); }, "ReadUByte"},
        {"-", [](CGUIStreamReader& r) { r.ReadByte("V"); }, "ReadByte"},
        {"y", [](CGUIStreamReader& r) { r.ReadUShort("V"); }, "ReadUShort"},
        {"z", [](CGUIStreamReader& r) { r.ReadShort("V"); }, "ReadShort"},
        {"zz", [](CGUIStreamReader& r) { r.ReadHex("V"); }, "ReadHex"},
        {"one", [](CGUIStreamReader& r) { r.ReadFloat("V"); }, "ReadFloat"},
        {"red", [](CGUIStreamReader& r) { r.ReadColor("V"); }, "ReadColor"},
    };
    for (const Case& kCase : akCases)
    {
        CTraceRecorder kLog;
        CXMLFixture kFixture("\n" + Element("V", kCase.pcText));
        CGUIStreamingException kError = ExpectStreamingFailure([&] { kCase.fnRead(kFixture.kReader); });
        EXPECT_EQ(ReportOf(kError), "Problem encountered while streaming file  (Line 2) \n") << kCase.pcText;
        const std::string kExpected = std::string("CGUIStreamReaderXML::") + kCase.pcOperation +
                                      ": Could not convert input (" + kCase.pcText + ").\n";
        ASSERT_EQ(kLog.Lines().size(), 1u);
        EXPECT_NE(kLog.Lines()[0].find("ERROR: " + kExpected), std::string::npos) << kLog.Lines()[0];
        EXPECT_NE(kLog.Lines()[0].find("GUIStreamReaderXML("), std::string::npos);
    }
}

// A float the scanner reads but that is no finite number (NaN, an infinity, or beyond the float range
// and so an infinity once narrowed) is a damaged value: the read raises, after an error line that shows
// the text, and nothing is returned.
TEST(GUIStreamReaderXML, FloatsThatAreNotFiniteAreRefused)
{
    // "1e39" and "-1e39" lie beyond the float range and become infinities when narrowed, and
    // "1e400" is beyond even a double. The W element after the bad value is never read.
    for (const char* pcText : {"nan", "-nan", "NaN", "inf", "-inf", "infinity", "1e39", "-1e39", "1e400"})
    {
        CTraceRecorder kLog;
        CXMLFixture kFixture(Element("V", pcText) + Element("W", "2.5"));
        CGUIStreamingException kError = ExpectStreamingFailure([&] { kFixture.kReader.ReadFloat("V"); });
        EXPECT_EQ(ReportOf(kError), "Problem encountered while streaming file  (Line 1) \n") << pcText;
        ASSERT_EQ(kLog.Lines().size(), 1u) << pcText;
        EXPECT_NE(kLog.Lines()[0].find(std::string("ERROR: CGUIStreamReaderXML::ReadFloat: Not a finite number (") +
                                       pcText + ").\n"),
                  std::string::npos)
            << kLog.Lines()[0];
    }
    // The largest finite floats are numbers like any other.
    CXMLFixture kLargest(Element("V", "3.4e38") + Element("W", "-3.4e38"));
    EXPECT_FLOAT_EQ(kLargest.kReader.ReadFloat("V"), 3.4e38f);
    EXPECT_FLOAT_EQ(kLargest.kReader.ReadFloat("W"), -3.4e38f);
}

// Geometry from a file stays within +-2^24 pixels: a value beyond is clamped to the bound with a warning
// naming the tag; the bounds themselves and negative sizes (which the framework writes itself) are kept.
TEST(GUIStreamReaderXML, GeometryIsClampedToThePixelRange)
{
    struct Case
    {
        const char* pcText;
        float vExpected;
        const char* pcWarning; // null: no line
    };
    // 16777216 is 2^24, and "16777218" lies two past it. Six-decimal rounding turns 0.0000004 into
    // 0, 0.0000006 into 0.000001 and 2.1234567 into 2.123457. EXPECT_EQ counts -0.0 equal to 0.0,
    // so the sign of the negative tiny value's zero is not checked.
    const std::vector<Case> akCases = {
        {"16777216", 16777216.0f, nullptr},
        {"-16777216", -16777216.0f, nullptr},
        {"-12.5", -12.5f, nullptr},
        // At the six decimals the text form writes: what an export of the value reads back.
        {"0.0000004", 0.0f, nullptr},
        {"-0.0000004", 0.0f, nullptr},
        {"0.0000006", 0.000001f, nullptr},
        {"2.1234567", 2.123457f, nullptr},
        {"16777218", 16777216.0f, "'V' out of range, clamped to 16777216."},
        {"1e17", 16777216.0f, "'V' out of range, clamped to 16777216."},
        {"-1e30", -16777216.0f, "'V' out of range, clamped to -16777216."},
        {"-3.4e38", -16777216.0f, "'V' out of range, clamped to -16777216."},
    };
    for (const Case& kCase : akCases)
    {
        CTraceRecorder kLog;
        CXMLFixture kFixture(Element("V", kCase.pcText));
        EXPECT_EQ(kFixture.kReader.ReadGeometry("V"), kCase.vExpected) << kCase.pcText;
        if (kCase.pcWarning == nullptr)
        {
            EXPECT_TRUE(kLog.Lines().empty()) << kCase.pcText;
            continue;
        }
        ASSERT_EQ(kLog.Lines().size(), 1u) << kCase.pcText;
        // The warning comes from the base class CGUIStreamReader::ReadGeometry, not from the XML
        // reader.
        EXPECT_NE(kLog.Lines()[0].find(std::string("WARNING: CGUIStreamReader::ReadGeometry: ") + kCase.pcWarning),
                  std::string::npos)
            << kLog.Lines()[0];
    }
    // NaN is refused before any clamping.
    CXMLFixture kNaN(Element("V", "nan"));
    ExpectStreamingFailure([&] { kNaN.kReader.ReadGeometry("V"); });
}

TEST(GUIStreamReaderXML, BoolIsTrueOnlyForTheWordTrue)
{
    // The comparison is exact, so a different case, a leading space, "1" and an empty value all
    // give false.
    const std::vector<std::pair<const char*, bool>> akCases = {
        {"true", true}, {"True", false}, {"TRUE", false}, {"1", false}, {" true", false}, {"", false}, {"false", false}};
    for (const auto& kCase : akCases)
    {
        CXMLFixture kFixture(Element("B", kCase.first));
        EXPECT_EQ(kFixture.kReader.ReadBool("B"), kCase.second) << kCase.first;
    }
}

TEST(GUIStreamReaderXML, ColoursAndPropertyReferences)
{
    // A value starting with "0x" or "0X" is a colour; anything else is a property ID, so "-12" is
    // property −12. "0X10" is colour 16, and "0x0" is colour 0 rather than a property.
    CXMLFixture kFixture(Element("C", "0xFF000000") + Element("C", "-12") + Element("C", " 0xff") +
                         Element("C", "0X10") + Element("C", "0x0"));
    ColorValue_t kColor = kFixture.kReader.ReadColor("C");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    EXPECT_EQ(kColor.uiColor, 0xFF000000u);
    kColor = kFixture.kReader.ReadColor("C");
    EXPECT_EQ(kColor.eType, CT_PROPERTY);
    EXPECT_EQ(kColor.iProperty, -12);
    // A leading space hides the prefix: the number is read as a property ID.
    kColor = kFixture.kReader.ReadColor("C");
    EXPECT_EQ(kColor.eType, CT_PROPERTY);
    EXPECT_EQ(kColor.iProperty, 255);
    kColor = kFixture.kReader.ReadColor("C");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    EXPECT_EQ(kColor.uiColor, 16u);
    kColor = kFixture.kReader.ReadColor("C");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    EXPECT_EQ(kColor.uiColor, 0u);
}

TEST(GUIStreamReaderXML, StringsKeepTheirTextAndLoseOneLevelOfEscapes)
{
    // One level of entity decoding applies: "&amp;amp;" becomes "&amp;", and "&#10;" becomes the
    // two characters backslash and n. Spaces, a line break and a carriage return inside a value
    // are kept.
    CXMLFixture kFixture(Element("S", "a &lt;b&gt; &amp;amp;") + "<S>  spaced  \n</S>\n" +
                         Element("S", "&quot;q&quot; &apos;a&apos; x&#10;y") + Element("S", "Gr\xC3\xB6\xC3\x9F" "e") +
                         Element("S", "") + "<S>cr\r</S>" + Element("L", "1"));
    EXPECT_EQ(ToStd(kFixture.kReader.ReadString("S")), "a <b> &amp;");
    EXPECT_EQ(ToStd(kFixture.kReader.ReadString("S")), "  spaced  \n");
    EXPECT_EQ(kFixture.kReader.GetCurLine(), 3u);
    EXPECT_EQ(ToStd(kFixture.kReader.ReadString("S")), "\"q\" 'a' x\\ny");
    EXPECT_EQ(ToStd(kFixture.kReader.ReadString("S")), "Gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_EQ(ToStd(kFixture.kReader.ReadString("S")), "");
    EXPECT_EQ(ToStd(kFixture.kReader.ReadString("S")), "cr\r");
    // Reading L shows that a closing tag followed directly by the next opening tag on the same
    // line parses.
    EXPECT_EQ(kFixture.kReader.ReadInt("L"), 1);
}

TEST(GUIStreamReaderXML, Base64Values)
{
    // "AQID" decodes to 1, 2, 3, and "AQI=" and "AQ==" decode to two bytes and one. '*' is not a
    // base64 character, so "AQ*D" fails.
    CXMLFixture kFixture(Element("D", "AQID") + Element("D", "") + Element("D", "AQI=") + Element("D", "AQ==") +
                         Element("D", "AQ*D") + Element("E", "1"));
    Qe_TArray<unsigned char> aData;
    kFixture.kReader.ReadBinary(aData, "D");
    ASSERT_EQ(aData.GetQuantity(), 3u);
    EXPECT_EQ(aData[0], 1);
    EXPECT_EQ(aData[2], 3);
    kFixture.kReader.ReadBinary(aData, "D");
    EXPECT_EQ(aData.GetQuantity(), 0u);
    kFixture.kReader.ReadBinary(aData, "D");
    EXPECT_EQ(aData.GetQuantity(), 2u);
    kFixture.kReader.ReadBinary(aData, "D");
    ASSERT_EQ(aData.GetQuantity(), 1u);
    EXPECT_EQ(aData[0], 1);

    CTraceRecorder kLog;
    ExpectStreamingFailure([&] { kFixture.kReader.ReadBinary(aData, "D"); });
    // A failed decode leaves the array empty rather than holding the previous value.
    EXPECT_EQ(aData.GetQuantity(), 0u);
    EXPECT_EQ(kLog.Count("CGUIStreamReaderXML::ReadBinary: Could not convert input (AQ*D).\n"), 1u);
    // The failed element was consumed whole: the next one reads.
    EXPECT_EQ(kFixture.kReader.ReadInt("E"), 1);
}

// The opening tag must match; the closing tag's name is not compared.
TEST(GUIStreamReaderXML, TagsAreMatchedStrictlyInOrder)
{
    // "<Width>12</Height>" reads 12, and the second ReadInt then finds "Height" where "Width" is
    // expected.
    CXMLFixture kFixture("<Width>12</Height>\n<Height>12</Height>\n");
    EXPECT_EQ(kFixture.kReader.ReadInt("Width"), 12);
    CTraceRecorder kLog;
    CGUIStreamingException kError = ExpectStreamingFailure([&] { kFixture.kReader.ReadInt("Width"); });
    // A tag mismatch is reported in the exception text alone, with no trace line.
    EXPECT_EQ(ReportOf(kError),
              "Problem encountered while streaming file  (Line 2) \nExpected tag: Width. Read tag: Height. \n");
    EXPECT_TRUE(kLog.Lines().empty());
    // The mismatching tag is still recorded as the last one read.
    EXPECT_EQ(ToStd(kFixture.kReader.GetLastReadTag()), "Height");
}

TEST(GUIStreamReaderXML, StructureMarkers)
{
    // Each DeleteCommentTag consumes one tag. "Dialog" takes the opening tag, the empty name
    // accepts <Control>, "/Control" takes the closing tag, and a null pointer accepts <X> with a
    // debug line. The last call meets "/Dialog" where "Dialog" is named and fails.
    CXMLFixture kFixture("<Dialog>\n<FileVersion>3</FileVersion>\n<Control>\n</Control>\n<X>\n</Dialog>\n");
    kFixture.kReader.DeleteCommentTag("Dialog");
    // Reads the <FileVersion> element and returns its value as the version.
    EXPECT_EQ(kFixture.kReader.ReadStreamingFileHeader(), 3);
    kFixture.kReader.DeleteCommentTag("");
    EXPECT_EQ(ToStd(kFixture.kReader.GetLastReadTag()), "Control");
    kFixture.kReader.DeleteCommentTag(Qe_String("/Control"));
    {
        CTraceRecorder kLog;
        kFixture.kReader.DeleteCommentTag(static_cast<const Qe_Char*>(nullptr));
        ASSERT_EQ(kLog.Lines().size(), 1u);
        EXPECT_EQ(kLog.Lines()[0], "DEBUG: CGUIStreamReaderXML::ParseNode: Warning, no compare tag was passed to "
                                   "read function, please add one to your code, found tag: X\n");
    }
    ExpectStreamingFailure([&] { kFixture.kReader.DeleteCommentTag("Dialog"); });
    EXPECT_EQ(ToStd(kFixture.kReader.GetLastReadTag()), "/Dialog");
}

// Any bytes between tokens are skipped: leading text, blank lines, a byte-order mark, CR LF line ends.
TEST(GUIStreamReaderXML, LayoutBetweenTokensIsFree)
{
    CXMLFixture kFixture("\xEF\xBB\xBFjunk\r\n\r\n   <A>1</A>\r\n\t<B>2</B>  <C>\r\n3</C>\r\n");
    EXPECT_EQ(kFixture.kReader.ReadInt("A"), 1);
    EXPECT_EQ(kFixture.kReader.GetCurLine(), 3u);
    EXPECT_EQ(kFixture.kReader.ReadInt("B"), 2);
    EXPECT_EQ(kFixture.kReader.ReadInt("C"), 3);
    EXPECT_EQ(kFixture.kReader.GetCurLine(), 5u);

    // An XML declaration is not skipped: it is read as a tag whose name is its whole text, so the
    // expected "Dialog" does not match.
    CXMLFixture kDeclaration("<?xml version=\"1.0\"?>\n<Dialog>\n");
    CGUIStreamingException kError = ExpectStreamingFailure([&] { kDeclaration.kReader.DeleteCommentTag("Dialog"); });
    EXPECT_NE(ReportOf(kError).find("Read tag: ?xml version=\"1.0\"?."), std::string::npos);
}

// Names and values longer than the buffer, and longer than one block of the file, are read whole.
TEST(GUIStreamReaderXML, LongTagsAndValuesCrossBuffersAndBlocks)
{
    // The 500 short elements come first, so the long element starts well into the file, and 5000
    // blanks precede 42 in the last element. The counter ends at 502, one line per element.
    const std::string kLongTag(300, 'T');
    const std::string kLongValue(20000, 'v');
    std::string kText;
    for (int i = 0; i < 500; ++i)
    {
        kText += Element("N", std::to_string(i));
    }
    kText += Element(kLongTag, kLongValue) + Element("Z", std::string(5000, ' ') + "42");
    CXMLFixture kFixture(kText);
    for (int i = 0; i < 500; ++i)
    {
        ASSERT_EQ(kFixture.kReader.ReadInt("N"), i);
    }
    EXPECT_EQ(ToStd(kFixture.kReader.ReadString(kLongTag.c_str())), kLongValue);
    EXPECT_EQ(kFixture.kReader.ReadInt("Z"), 42);
    EXPECT_EQ(kFixture.kReader.GetCurLine(), 502u);
}

TEST(GUIStreamReaderXML, EndOfFileAndMissingFile)
{
    // Ends inside a value.
    {
        // "<B>2" has no closing tag, so the read runs out of data, and the trace line shows the
        // file's error code 4.
        CXMLFixture kFixture(Element("A", "1") + "<B>2");
        EXPECT_EQ(kFixture.kReader.ReadInt("A"), 1);
        CTraceRecorder kLog;
        CGUIStreamingException kError = ExpectStreamingFailure([&] { kFixture.kReader.ReadInt("B"); });
        EXPECT_EQ(ReportOf(kError), "Problem encountered while streaming file  (Line 2) \n");
        ASSERT_EQ(kLog.Lines().size(), 1u);
        EXPECT_NE(kLog.Lines()[0].find("ERROR: Error while reading file. Qe_File error code: 4\n"), std::string::npos);
        // And stays at the end.
        ExpectStreamingFailure([&] { kFixture.kReader.ReadInt("B"); });
    }
    // Nothing but blanks left.
    {
        // Only newlines follow A, so the search for another tag reaches the end.
        CXMLFixture kFixture(Element("A", "1") + "\n\n");
        EXPECT_EQ(kFixture.kReader.ReadInt("A"), 1);
        ExpectStreamingFailure([&] { kFixture.kReader.DeleteCommentTag("/Dialog"); });
    }
    // An empty block of memory does not open; the reader reports the file's error.
    {
        // An empty text fails at the first read, with error code 1.
        CXMLFixture kFixture("");
        CTraceRecorder kLog;
        ExpectStreamingFailure([&] { kFixture.kReader.ReadInt("A"); });
        EXPECT_EQ(kLog.Count("Qe_File error code: 1\n"), 1u);
    }
    // No file.
    {
        // With no file attached, ReadInt's error names DeleteCommentTag, the step that looks for
        // the tag.
        CGUIStreamReaderXML kReader;
        CTraceRecorder kLog;
        ExpectStreamingFailure([&] { kReader.ReadInt("A"); });
        EXPECT_EQ(kLog.Count("ERROR: CGUIStreamReaderXML::DeleteCommentTag: No streaming file.\n"), 1u);
    }
}

// A loader that rewinds the file and attaches it again reads it afresh; a new file replaces the old one.
TEST(GUIStreamReaderXML, RewoundOrReplacedFilesAreReadAfresh)
{
    CTestFile kFirst(Element("A", "1") + Element("B", "2"));
    CTestFile kSecond(Element("A", "7"));
    // After Reset the same file is attached again and A reads 1 a second time with B after it, so
    // the second attach starts at the beginning. Attaching kSecond then reads its own A.
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kFirst.Get());
    EXPECT_EQ(kReader.ReadInt("A"), 1);
    kFirst->Reset();
    kReader.SetStreamingFile(kFirst.Get());
    EXPECT_EQ(kReader.ReadInt("A"), 1);
    EXPECT_EQ(kReader.ReadInt("B"), 2);
    kReader.SetStreamingFile(kSecond.Get());
    EXPECT_EQ(kReader.ReadInt("A"), 7);
    kReader.ResetStreamingFile();
}

TEST(GUIStreamReaderXML, ItemCountsMustFitTheBytesLeft)
{
    // After Count, 22 bytes remain: the newline that ends the Count element and the 21 characters
    // of three empty elements. 3 items of size 1 pass, 0 items of size 1000 pass, and 0xFFFFFFFF
    // squared must not wrap. 2 items of size 3 are refused although 2 × 3 = 6 is under 22, so the
    // text reader counts more than size bytes per item.
    CXMLFixture kFixture(Element("Count", "3") + "<a></a><b></b><c></c>");
    EXPECT_EQ(kFixture.kReader.ReadInt("Count"), 3);
    kFixture.kReader.CheckItemCount(3, 1, "Item");
    kFixture.kReader.CheckItemCount(0, 1000, "Item");
    CTraceRecorder kLog;
    ExpectStreamingFailure([&] { kFixture.kReader.CheckItemCount(0xFFFFFFFFu, 0xFFFFFFFFu, "Item"); });
    ExpectStreamingFailure([&] { kFixture.kReader.CheckItemCount(2, 3, "Item"); });
    EXPECT_EQ(kLog.Count("CGUIStreamReaderXML::CheckItemCount: 2 items of 'Item' cannot fit in the 22 bytes left.\n"),
              1u);
}

// A streamed class reads itself through the reader.
TEST(GUIStreamReaderXML, StreamedValue)
{
    // The type is written as its enum number, and the value's "&amp;" is decoded to "&".
    // ReadFromStream takes no reader argument; it finds the fixture's reader through GetInstance.
    CXMLFixture kFixture(Element("ClassVersion", "2") + Element("PropertyType", std::to_string(CGUIValue::QE_STRING)) +
                         Element("PropertyValue", "x &amp; y"));
    CGUIValue kValue;
    kValue.ReadFromStream();
    EXPECT_EQ(kValue.GetType(), CGUIValue::QE_STRING);
    EXPECT_EQ(ToStd(kValue.ToString()), "x & y");
}

// Integers take a shortcut for the writer's plain decimal form; every text reads as the base scanner
// reads it.
TEST(GUIStreamReaderXML, IntegersReadAsTheBaseScannerReadsThem)
{
    const char* apcTexts[] = {"0",  "-0",   "7",          "-7",          "123456789",  "999999999", "1234567890",
                              "4294967295", "4294967296", "-2147483648", "2147483648", "007",       "0x1F",
                              " 5", "5 ",  "+5",         "--5",         "1e3",        "12.5",      "-"};
    for (const char* pcText : apcTexts)
    {
        Qe_Int iExpected = 0;
        Qe_UInt uiExpected = 0;
        const bool bInt = Qe_sscanf(pcText, "%d", &iExpected) == 1;
        const bool bUInt = Qe_sscanf(pcText, "%u", &uiExpected) == 1;
        CXMLFixture kFixture(Element("I", pcText) + Element("U", pcText));
        if (bInt)
        {
            EXPECT_EQ(kFixture.kReader.ReadInt("I"), iExpected) << pcText;
        }
        else
        {
            CTraceRecorder kLog;
            ExpectStreamingFailure([&] { kFixture.kReader.ReadInt("I"); });
        }
        // When "%u" finds no number, the U element is left unread; a new fixture is built for the
        // next text.
        if (bUInt)
        {
            EXPECT_EQ(kFixture.kReader.ReadUInt("U"), uiExpected) << pcText;
        }
    }
}
