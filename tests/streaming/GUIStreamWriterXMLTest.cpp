/*
 * Tests the XML stream writer: that constructing it makes it the writer instance, that it takes no
 * endianess or alignment, the exact text each write produces, how it fails when the file does not
 * take a write, and that what it writes reads back through the XML reader and through CGUIValue.
 * CWriterFixture gives a writer with a file, and its Text() is what that file has received.
 * CTestFile turns such text back into a file for a reader. Each reader call must match the writer
 * calls in the same order and with the same tags.
 */
#include "streaming/GUIStreamWriterXML.h"

#include "base/GUIException.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/GUIValue.h"
#include "tests/streaming/StreamFiles.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Builds a direct colour value, which the writer prints as lower-case hex with no padding, so 255
// becomes 0xff and 0 becomes 0x0.
ColorValue_t Colour(Qe_UInt uiColor)
{
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = uiColor;
    return kColor;
}

// Builds a property reference, which the writer prints as a signed decimal, so -3 stays -3.
ColorValue_t Property(Qe_Int iProperty)
{
    ColorValue_t kColor;
    kColor.eType = CT_PROPERTY;
    kColor.iProperty = iProperty;
    return kColor;
}
} // namespace

// Constructing a writer makes it the one that CGUIStreamWriter::GetInstance returns. XML has no
// byte order or alignment, so each setter accepts only the INVALID value and refuses every real
// one, and the getters stay INVALID.
TEST(GUIStreamWriterXML, IdentityAndStack)
{
    CGUIStreamWriterXML kWriter;
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), &kWriter);
    EXPECT_EQ(ToStd(kWriter.GetFileSuffix()), ".xml");
    EXPECT_EQ(kWriter.GetFileType(), FILE_TYPE_XML);
    EXPECT_TRUE(kWriter.SetFileEndianess(FILE_ENDIANESS_INVALID));
    EXPECT_FALSE(kWriter.SetFileEndianess(FILE_ENDIANESS_LITTLE));
    EXPECT_FALSE(kWriter.SetFileEndianess(FILE_ENDIANESS_BIG));
    EXPECT_TRUE(kWriter.SetFileAlignment(FILE_ALIGNMENT_INVALID));
    EXPECT_FALSE(kWriter.SetFileAlignment(FILE_ALIGNMENT_32BIT));
    EXPECT_EQ(kWriter.GetFileEndianess(), FILE_ENDIANESS_INVALID);
    EXPECT_EQ(kWriter.GetFileAlignment(), FILE_ALIGNMENT_INVALID);
}

// Byte-exact output of every write.
TEST(GUIStreamWriterXML, ExactText)
{
    // One write to perform on a fresh writer, and the exact bytes it must leave in the file.
    struct Case
    {
        std::function<void(CGUIStreamWriterXML&)> fnWrite;
        const char* pcText;
    };
    // Three bytes are one whole Base64 group, so 1, 2, 3 come out as AQID with no padding. The
    // empty array must give an empty element.
    Qe_TArray<unsigned char> aThree(3);
    aThree[0] = 1;
    aThree[1] = 2;
    aThree[2] = 3;
    Qe_TArray<unsigned char> aEmpty;
    // Value elements end in a newline, but WriteStartTag does not and WriteEndTag does. WriteHex
    // pads to eight upper-case digits, while colours stay lower-case and unpadded. Floats get six
    // decimals. Strings escape the five XML characters, turn a backslash followed by n into &#10;,
    // keep a real newline, and pass UTF-8 bytes through unchanged. A comment tag that starts with
    // a slash is written as a closing tag.
    const std::vector<Case> akCases = {
        {[](CGUIStreamWriterXML& w) { w.WriteInt(-5, "Width"); }, "<Width>-5</Width>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteUInt(4294967295u, "U"); }, "<U>4294967295</U>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteUByte(255, "B"); }, "<B>255</B>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteByte(-128, "B"); }, "<B>-128</B>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteUShort(65535, "S"); }, "<S>65535</S>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteShort(-32768, "S"); }, "<S>-32768</S>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteHex(255, "H"); }, "<H>0x000000FF</H>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteFloat(1.5f, "F"); }, "<F>1.500000</F>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteFloat(-0.25f, "F"); }, "<F>-0.250000</F>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteBool(true, "B"); }, "<B>true</B>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteBool(false, "B"); }, "<B>false</B>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteColor(Colour(255), "C"); }, "<C>0xff</C>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteColor(Colour(0xFF00AB00u), "C"); }, "<C>0xff00ab00</C>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteColor(Colour(0), "C"); }, "<C>0x0</C>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteColor(Property(-3), "C"); }, "<C>-3</C>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteString(Qe_String("a<b & \"c\""), "S"); },
         "<S>a&lt;b &amp; &quot;c&quot;</S>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteString(Qe_String("it's a>b\\n\n"), "S"); },
         "<S>it&apos;s a&gt;b&#10;\n</S>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteString(FromStd("Gr\xC3\xB6\xC3\x9F" "e"), "S"); },
         "<S>Gr\xC3\xB6\xC3\x9F" "e</S>\n"},
        {[&](CGUIStreamWriterXML& w) { w.WriteBinary(aThree, "D"); }, "<D>AQID</D>\n"},
        {[&](CGUIStreamWriterXML& w) { w.WriteBinary(aEmpty, "D"); }, "<D></D>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteCommentTag("Dialog"); }, "<Dialog>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteCommentTag(Qe_String("/Dialog")); }, "</Dialog>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteStreamingFileHeader(3); }, "<FileVersion>3</FileVersion>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteImageID(static_cast<ImageResource_t>(-7), "Img"); },
         "<Img>-7</Img>\n"},
        {[](CGUIStreamWriterXML& w) { w.WriteStartTag("A"); }, "<A>"},
        {[](CGUIStreamWriterXML& w) { w.WriteEndTag("A"); }, "</A>\n"},
    };
    for (const Case& kCase : akCases)
    {
        // A fresh fixture for each case, so Text() holds only that case's write.
        CWriterFixture kFixture;
        kCase.fnWrite(kFixture.kWriter);
        EXPECT_EQ(kFixture.Text(), kCase.pcText);
    }
}

// Long tags do not fit the line buffer and go out piece by piece: the text is the same.
TEST(GUIStreamWriterXML, LongTagsAreWrittenWhole)
{
    // A 600-character tag is longer than the line buffer. Both the value element and the comment
    // tag must still come out in one piece, one after the other.
    const std::string kTag(600, 't');
    CWriterFixture kFixture;
    kFixture.kWriter.WriteInt(12, kTag.c_str());
    kFixture.kWriter.WriteCommentTag(kTag.c_str());
    EXPECT_EQ(kFixture.Text(), "<" + kTag + ">12</" + kTag + ">\n<" + kTag + ">\n");
}

// A write the file does not take whole is an error, not a silently short file.
TEST(GUIStreamWriterXML, FailedWritesRaise)
{
    {
        // The writer has no file, so the first write throws and logs exactly one error line.
        CGUIStreamWriterXML kWriter;
        CTraceRecorder kLog;
        EXPECT_THROW(kWriter.WriteInt(1, "A"), CGUIException);
        EXPECT_EQ(kLog.Count("ERROR: CGUIStreamWriterXML::WriteBytes: No streaming file.\n"), 1u);
    }
    {
        // The file takes at most 10 bytes. The 9 bytes of <A>1</A> plus its newline fit, but the
        // next 9 do not, and the log reports 0 of 9 written.
        CWriterFixture kFixture(10);
        kFixture.kWriter.WriteInt(1, "A"); // 9 bytes
        CTraceRecorder kLog;
        EXPECT_THROW(kFixture.kWriter.WriteInt(2, "B"), CGUIException);
        EXPECT_EQ(kLog.Count("CGUIStreamWriterXML::WriteBytes: Wrote 0 of 9 bytes. Qe_File error code: 5\n"), 1u);
        // Once a write has failed, later writes also throw rather than add to a file that is now
        // short.
        EXPECT_THROW(kFixture.kWriter.WriteString(Qe_String("long text"), "S"), CGUIException);
    }
    {
        // The test file built from 64 spaces takes no writes, so even a comment tag throws.
        CTestFile kReadOnly(std::string(64, ' '));
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kReadOnly.Get());
        EXPECT_THROW(kWriter.WriteCommentTag("Dialog"), CGUIException);
        kWriter.SetStreamingFile(nullptr);
    }
}

// The reader refuses floats that are not finite, so the writer does not write them: the write fails
// with an error line naming the tag, and nothing of the value reaches the file.
TEST(GUIStreamWriterXML, FloatsThatAreNotFiniteRaiseAndWriteNothing)
{
    // Each case pairs a value with the text the error line shows for it. A NaN shows as nan
    // whatever its sign, while infinity keeps its sign.
    const struct
    {
        Qe_Float fValue;
        const char* pcShown;
    } akCases[] = {{NAN, "nan"}, {-NAN, "nan"}, {INFINITY, "inf"}, {-INFINITY, "-inf"}};
    for (const auto& rkCase : akCases)
    {
        CWriterFixture kFixture;
        // Written first, so the test can check that the failed float leaves this line as it is and
        // adds nothing after it.
        kFixture.kWriter.WriteInt(1, "A");
        CTraceRecorder kLog;
        EXPECT_THROW(kFixture.kWriter.WriteFloat(rkCase.fValue, "Radius"), CGUIException) << rkCase.pcShown;
        EXPECT_EQ(kLog.Count(std::string("ERROR: CGUIStreamWriterXML::WriteFloat: 'Radius' is not a finite "
                                         "number (") +
                             rkCase.pcShown + "); the reader would refuse it.\n"),
                  1u)
            << rkCase.pcShown;
        EXPECT_EQ(kFixture.Text(), "<A>1</A>\n") << rkCase.pcShown;
    }
}

// Everything written reads back to the same values.
TEST(GUIStreamWriterXML, RoundTripsThroughTheReader)
{
    CWriterFixture kFixture;
    CGUIStreamWriterXML& w = kFixture.kWriter;
    // Every byte value once, from 255 down to 0. Since 256 = 85 × 3 + 1, the Base64 ends with a
    // one-byte group that needs padding.
    Qe_TArray<unsigned char> aBytes(256);
    for (Qe_UInt i = 0; i < 256; ++i)
    {
        aBytes[i] = static_cast<unsigned char>(255 - i);
    }
    // Holds every character the writer escapes, a literal backslash followed by n, a multi-byte
    // UTF-8 sequence, a real newline and leading and trailing spaces. All of these must come back
    // byte for byte.
    const Qe_String kText = FromStd("<&>\"'\\n \xE2\x82\xAC\n  tail ");
    w.WriteCommentTag("Dialog");
    w.WriteStreamingFileHeader(7);
    w.WriteUByte(0, "a");
    w.WriteByte(-128, "b");
    w.WriteUShort(65535, "c");
    w.WriteShort(-32768, "d");
    w.WriteUInt(4294967295u, "e");
    w.WriteInt(INT_MIN, "f");
    w.WriteHex(0xDEADBEEFu, "g");
    w.WriteFloat(-1234.5f, "h");
    // With six decimals FLT_MAX is written out in full, and the reader must parse it back to the
    // same float.
    w.WriteFloat(FLT_MAX, "h2");
    w.WriteBool(true, "i");
    w.WriteBool(false, "j");
    w.WriteColor(Colour(0), "k");
    w.WriteColor(Colour(0xFFFFFFFFu), "l");
    w.WriteColor(Property(-12), "m");
    w.WriteString(kText, "n");
    w.WriteString(Qe_String(""), "o");
    w.WriteBinary(aBytes, "p");
    w.WriteCommentTag("/Dialog");

    // The reader gets a new file built from the written text and must read the tags in the order
    // they were written.
    CTestFile kFile(kFixture.Text());
    CGUIStreamReaderXML r;
    r.SetStreamingFile(kFile.Get());
    r.DeleteCommentTag("Dialog");
    EXPECT_EQ(r.ReadStreamingFileHeader(), 7);
    EXPECT_EQ(r.ReadUByte("a"), 0);
    EXPECT_EQ(r.ReadByte("b"), -128);
    EXPECT_EQ(r.ReadUShort("c"), 65535);
    EXPECT_EQ(r.ReadShort("d"), -32768);
    EXPECT_EQ(r.ReadUInt("e"), 4294967295u);
    EXPECT_EQ(r.ReadInt("f"), INT_MIN);
    EXPECT_EQ(r.ReadHex("g"), 0xDEADBEEFu);
    EXPECT_EQ(r.ReadFloat("h"), -1234.5f);
    EXPECT_EQ(r.ReadFloat("h2"), FLT_MAX);
    EXPECT_TRUE(r.ReadBool("i"));
    EXPECT_FALSE(r.ReadBool("j"));
    ColorValue_t kColor = r.ReadColor("k");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    EXPECT_EQ(kColor.uiColor, 0u);
    kColor = r.ReadColor("l");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    EXPECT_EQ(kColor.uiColor, 0xFFFFFFFFu);
    kColor = r.ReadColor("m");
    EXPECT_EQ(kColor.eType, CT_PROPERTY);
    EXPECT_EQ(kColor.iProperty, -12);
    EXPECT_EQ(ToStd(r.ReadString("n")), ToStd(kText));
    EXPECT_EQ(ToStd(r.ReadString("o")), "");
    Qe_TArray<unsigned char> aRead;
    r.ReadBinary(aRead, "p");
    ASSERT_EQ(aRead.GetQuantity(), 256u);
    for (Qe_UInt i = 0; i < 256; ++i)
    {
        ASSERT_EQ(aRead[i], aBytes[i]);
    }
    r.DeleteCommentTag("/Dialog");
    // Releases the reader's file before kFile is destroyed at the end of the scope.
    r.ResetStreamingFile();
}

// Every value type of CGUIValue streams out and back to an equal value.
TEST(GUIStreamWriterXML, ValueTypesRoundTrip)
{
    std::vector<CGUIValue> akValues;
    // One value from each plain constructor: int, unsigned, bool and floating point.
    akValues.emplace_back(-42);
    akValues.emplace_back(3000000000u);
    akValues.emplace_back(true);
    akValues.emplace_back(0.75);
    // Makes one value of each type from QE_INT up to, but not including, QE_POINTER, each by
    // converting the string "97".
    for (Qe_UInt uiType = CGUIValue::QE_INT; uiType < CGUIValue::QE_POINTER; ++uiType)
    {
        CGUIValue kValue(Qe_String("97"), static_cast<CGUIValue::GUIValue_t>(CGUIValue::QE_STRING));
        kValue.ConvertTo(static_cast<CGUIValue::GUIValue_t>(uiType));
        akValues.push_back(kValue);
    }
    akValues.emplace_back(Qe_String("text & <more>"), CGUIValue::QE_STRING);
    for (CGUIValue& kValue : akValues)
    {
        CWriterFixture kFixture;
        // WriteToStream is given no writer, so it writes through the writer instance, which is the
        // fixture's writer.
        kValue.WriteToStream(false);
        CTestFile kFile(kFixture.Text());
        // Likewise ReadFromStream reads from this reader, so the reader needs its file before the
        // read.
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kFile.Get());
        CGUIValue kRead;
        kRead.ReadFromStream();
        kReader.ResetStreamingFile();
        // Equality is judged by type and by text form.
        EXPECT_EQ(kRead.GetType(), kValue.GetType()) << kFixture.Text();
        EXPECT_EQ(ToStd(kRead.ToString()), ToStd(kValue.ToString())) << kFixture.Text();
    }
}
