/*
 * Tests the binary stream reader against hand-built byte images. Most tests wrap a byte vector in
 * a CTestFile through CBinaryFixture, read the four-byte header, then call typed Read methods and
 * check the values, the bytes left and the trace lines that CTraceRecorder captures. The header
 * sets the endianness and alignment that every later read decodes with, so ReadStreamingFileHeader
 * has to come before any value read. Failures show up either as a CGUIStreamingException caught by
 * ExpectStreamingFailure or as a CGUIException, each with one logged error line.
 */
#include "streaming/GUIStreamReaderBinary.h"

#include "base/GUIException.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/GUIValue.h"
#include "tests/streaming/StreamFiles.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes_t;

// Owns one file and one reader. kFile is declared first, so it exists before the constructor
// attaches it to kReader, and it is destroyed only after the destructor has detached it.
struct CBinaryFixture
{
    explicit CBinaryFixture(const Bytes_t& aBytes) : kFile(aBytes) { kReader.SetStreamingFile(kFile.Get()); }
    ~CBinaryFixture() { kReader.ResetStreamingFile(); }

    CTestFile kFile;
    CGUIStreamReaderBinary kReader;
};

// Joins the parts in order into one byte image, so a test can lay out the header, the values and
// the padding as separate readable pieces.
Bytes_t Cat(std::initializer_list<Bytes_t> akParts)
{
    Bytes_t aAll;
    for (const Bytes_t& aPart : akParts)
    {
        aAll.insert(aAll.end(), aPart.begin(), aPart.end());
    }
    return aAll;
}

// Copies the text and appends the zero terminator that the binary string form ends with, so
// Str("abc") yields four bytes.
Bytes_t Str(const std::string& kText)
{
    Bytes_t aBytes(kText.begin(), kText.end());
    aBytes.push_back(0);
    return aBytes;
}

// Runs the read and hands back the CGUIStreamingException it raised, so the caller can check its
// report. If the read returns normally, the test is marked failed and an empty exception is
// returned so the caller's checks still run.
template <class F>
CGUIStreamingException ExpectStreamingFailure(F&& fnRead)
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

// A new reader becomes the instance that CGUIStreamReader::GetInstance returns, and so does a
// clone. The defaults are big-endian and 8-bit alignment, and both setters return false for the
// invalid values.
TEST(GUIStreamReaderBinary, IdentityAndStack)
{
    CGUIStreamReaderBinary kReader;
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kReader);
    EXPECT_EQ(ToStd(kReader.GetFileSuffix()), ".bin");
    EXPECT_EQ(kReader.GetFileType(), FILE_TYPE_BINARY);
    EXPECT_EQ(kReader.GetFileEndianess(), FILE_ENDIANESS_BIG);
    EXPECT_EQ(kReader.GetFileAlignment(), FILE_ALIGNMENT_8BIT);
    std::unique_ptr<CGUIStreamReader> pkClone(kReader.Clone());
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkClone.get());
    EXPECT_EQ(ToStd(pkClone->GetFileSuffix()), ".bin");
    EXPECT_FALSE(kReader.SetFileEndianess(FILE_ENDIANESS_INVALID));
    EXPECT_FALSE(kReader.SetFileAlignment(FILE_ALIGNMENT_INVALID));
}

TEST(GUIStreamReaderBinary, HeaderWord)
{
    struct Case
    {
        Bytes_t aHeader;
        int iVersion;
        FileEndianess_t eEndianess;
        FileAlignment_t eAlignment;
        const char* pcError;
    };
    // Byte 0 selects endianness (0 big, 1 little) and byte 1 selects alignment (0 for 8-bit, 2 for
    // 32-bit, 3 for 64-bit). Bytes 2 and 3 hold the version most significant first, even in a
    // little-endian file, as the row with version 5 shows. The codes 2 and 4 are unknown: the read
    // returns -1, leaves the defaults in place and logs one error line.
    const std::vector<Case> akCases = {
        {{0x00, 0x02, 0x00, 0x01}, 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_32BIT, nullptr},
        {{0x01, 0x00, 0x00, 0x05}, 5, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_8BIT, nullptr},
        {{0x00, 0x03, 0xFF, 0xFF}, 65535, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_64BIT, nullptr},
        {{0x02, 0x00, 0x00, 0x01}, -1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT,
         "Streaming header could not be loaded, unknown file endianess\n"},
        {{0x00, 0x04, 0x00, 0x01}, -1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT,
         "Streaming header could not be loaded, unknown file alignment\n"},
    };
    for (const Case& kCase : akCases)
    {
        // Built before the fixture, so it captures any line written while the file is attached and
        // the header is read.
        CTraceRecorder kLog;
        CBinaryFixture kFixture(kCase.aHeader);
        EXPECT_EQ(kFixture.kReader.ReadStreamingFileHeader(), kCase.iVersion);
        EXPECT_EQ(kFixture.kReader.GetFileEndianess(), kCase.eEndianess);
        EXPECT_EQ(kFixture.kReader.GetFileAlignment(), kCase.eAlignment);
        if (kCase.pcError != nullptr)
        {
            ASSERT_EQ(kLog.Lines().size(), 1u);
            EXPECT_NE(kLog.Lines()[0].find(std::string("ERROR: ") + kCase.pcError), std::string::npos);
            EXPECT_NE(kLog.Lines()[0].find("GUIStreamReaderBinary("), std::string::npos);
        }
        else
        {
            EXPECT_TRUE(kLog.Lines().empty());
        }
    }
}

// Padding depends on the value's size and the alignment only; each row: an unsigned byte then an int.
TEST(GUIStreamReaderBinary, PaddingForEachAlignment)
{
    // Each row is an alignment code and a body. Zero padding comes before a value and brings it up
    // to the alignment width. At code 2 the byte 0xAB takes four bytes and the int takes four; at
    // code 3 each takes eight, with the value in the last bytes.
    const std::vector<std::pair<unsigned char, Bytes_t>> akCases = {
        {0, {0xAB, 0x00, 0x00, 0x00, 0x07}},
        {1, {0x00, 0xAB, 0x00, 0x00, 0x00, 0x07}},
        {2, {0x00, 0x00, 0x00, 0xAB, 0x00, 0x00, 0x00, 0x07}},
        {3, {0, 0, 0, 0, 0, 0, 0, 0xAB, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x07}},
    };
    for (const auto& kCase : akCases)
    {
        // A last byte with its own padding.
        const Bytes_t aTail = kCase.first == 0   ? Bytes_t{0xEE}
                              : kCase.first == 1 ? Bytes_t{0, 0xEE}
                              : kCase.first == 2 ? Bytes_t{0, 0, 0, 0xEE}
                                                 : Bytes_t{0, 0, 0, 0, 0, 0, 0, 0xEE};
        // The header is big-endian, uses the row's alignment code and gives version 1.
        CBinaryFixture kFixture(Cat({{0x00, kCase.first, 0x00, 0x01}, kCase.second, aTail}));
        ASSERT_EQ(kFixture.kReader.ReadStreamingFileHeader(), 1);
        EXPECT_EQ(kFixture.kReader.ReadUByte("B"), 0xAB);
        EXPECT_EQ(kFixture.kReader.ReadInt("I"), 7);
        EXPECT_EQ(kFixture.kReader.ReadUByte("Tail"), 0xEE);
        // Every byte consumed shows that the reader skipped exactly the padding, neither more nor
        // less.
        EXPECT_EQ(kFixture.kFile->GetRemainingBytes(), 0u);
    }
}

// Under 32-bit alignment every scalar fills four bytes. A colour is a type word (0 for colour, 1
// for property) followed by its value. A string is its bytes and terminator, then zero padding up
// to the next four-byte boundary. Binary data is a four-byte length, the bytes, then padding after
// them.
TEST(GUIStreamReaderBinary, EveryEncodingBigAndLittleEndian)
{
    // Big-endian, 32-bit alignment.
    CBinaryFixture kBig(Cat({{0x00, 0x02, 0x00, 0x01},
                             {0, 0, 0, 0xFE},                // byte -2
                             {0, 0, 0xFF, 0xFE},             // short -2
                             {0, 0, 0x12, 0x34},             // ushort
                             {0xFF, 0xFF, 0xFF, 0xFB},       // int -5
                             {0x80, 0, 0, 0},                // uint
                             {0, 0, 0, 0xFF},                // hex
                             {0x3F, 0xC0, 0, 0},             // float 1.5
                             {0, 0, 0, 3},                   // bool true
                             {0, 0, 0, 2},                   // bool false
                             {0, 0, 0, 0}, {0xFF, 0, 0, 0},  // colour
                             {0, 0, 0, 1}, {0xFF, 0xFF, 0xFF, 0xFB}, // property -5
                             Str("abc"),                     // 4 bytes, no padding
                             Str("abcd"), {0, 0, 0},         // 5 bytes + 3
                             {0, 0, 0, 3}, {1, 2, 3}, {0},   // binary: 3 bytes + 1
                             {0, 0, 0, 0}}));                // empty binary
    // Reads through a CGUIStreamReader reference, so the calls go through the base interface.
    CGUIStreamReader& rkReader = kBig.kReader;
    ASSERT_EQ(rkReader.ReadStreamingFileHeader(), 1);
    EXPECT_EQ(rkReader.ReadByte("b"), -2);
    EXPECT_EQ(rkReader.ReadShort("s"), -2);
    EXPECT_EQ(rkReader.ReadUShort("us"), 0x1234);
    EXPECT_EQ(rkReader.ReadInt("i"), -5);
    EXPECT_EQ(rkReader.ReadUInt("u"), 0x80000000u);
    EXPECT_EQ(rkReader.ReadHex("h"), 255u);
    EXPECT_FLOAT_EQ(rkReader.ReadFloat("f"), 1.5f);
    EXPECT_TRUE(rkReader.ReadBool("t"));
    EXPECT_FALSE(rkReader.ReadBool("f"));
    ColorValue_t kColor = rkReader.ReadColor("c");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    EXPECT_EQ(kColor.uiColor, 0xFF000000u);
    kColor = rkReader.ReadColor("c");
    EXPECT_EQ(kColor.eType, CT_PROPERTY);
    EXPECT_EQ(kColor.iProperty, -5);
    EXPECT_EQ(ToStd(rkReader.ReadString("s")), "abc");
    EXPECT_EQ(ToStd(rkReader.ReadString("s")), "abcd");
    Qe_TArray<unsigned char> aData;
    // Three bytes plus one padding byte reach the next four-byte boundary.
    rkReader.ReadBinary(aData, "d");
    ASSERT_EQ(aData.GetQuantity(), 3u);
    EXPECT_EQ(aData[2], 3);
    // A zero length gives an empty array, and since the length word already ends on a boundary, no
    // padding follows.
    rkReader.ReadBinary(aData, "d");
    EXPECT_EQ(aData.GetQuantity(), 0u);
    EXPECT_EQ(kBig.kFile->GetRemainingBytes(), 0u);
    // In the binary form DeleteCommentTag has no visible effect here: the line stays 1 and no tag
    // is recorded.
    rkReader.DeleteCommentTag("anything");
    EXPECT_EQ(rkReader.GetCurLine(), 1u);
    EXPECT_TRUE(rkReader.GetLastReadTag().IsEmpty());

    // Little-endian, no padding.
    CBinaryFixture kLittle(Cat({{0x01, 0x00, 0x00, 0x05},
                                {0x00, 0x00, 0x80, 0x3F},
                                {0x34, 0x12},
                                {0xFB, 0xFF, 0xFF, 0xFF},
                                Str("Gr\xC3\xB6\xC3\x9F" "e"),
                                {0x02, 0x00, 0x00, 0x00}, {0xAA, 0xBB}}));
    ASSERT_EQ(kLittle.kReader.ReadStreamingFileHeader(), 5);
    EXPECT_FLOAT_EQ(kLittle.kReader.ReadFloat("f"), 1.0f);
    EXPECT_EQ(kLittle.kReader.ReadUShort("us"), 0x1234);
    EXPECT_EQ(kLittle.kReader.ReadInt("i"), -5);
    // The string bytes pass through unchanged, multi-byte UTF-8 sequences included.
    EXPECT_EQ(ToStd(kLittle.kReader.ReadString("s")), "Gr\xC3\xB6\xC3\x9F" "e");
    kLittle.kReader.ReadBinary(aData, "d");
    ASSERT_EQ(aData.GetQuantity(), 2u);
    EXPECT_EQ(aData[1], 0xBB);
}

// A long string crosses the reader's buffer and its blocks.
TEST(GUIStreamReaderBinary, LongStrings)
{
    const std::string kLong(10000, 'q');
    // With 8-bit alignment the int follows the 10001-byte string directly. Reading 9 proves that
    // the string consumed exactly its bytes and its terminator.
    CBinaryFixture kFixture(Cat({{0x00, 0x00, 0x00, 0x01}, Str(kLong), {0, 0, 0, 9}}));
    ASSERT_EQ(kFixture.kReader.ReadStreamingFileHeader(), 1);
    EXPECT_EQ(ToStd(kFixture.kReader.ReadString("s")), kLong);
    EXPECT_EQ(kFixture.kReader.ReadInt("i"), 9);
}

// A truncated file ends in a streaming exception naming the operation, never in zero values.
TEST(GUIStreamReaderBinary, TruncatedFilesFailCleanly)
{
    struct Case
    {
        Bytes_t aBody;
        std::function<void(CGUIStreamReader&)> fnRead;
        const char* pcOperation;
    };
    Qe_TArray<unsigned char> aData;
    // Each body stops short of what its read needs. The colour row expects "ReadUInt" because its
    // type word reads and it is the colour value that runs out. The binary rows declare lengths of
    // 0x7FFFFFFF and 0xFFFFFFFF with at most two bytes behind them.
    const std::vector<Case> akCases = {
        {{0, 0, 0}, [](CGUIStreamReader& r) { r.ReadInt("i"); }, "ReadInt"},
        {{}, [](CGUIStreamReader& r) { r.ReadUByte("b"); }, "ReadUByte"},
        {{1}, [](CGUIStreamReader& r) { r.ReadShort("s"); }, "ReadShort"},
        {{0, 0}, [](CGUIStreamReader& r) { r.ReadFloat("f"); }, "ReadFloat"},
        {{0, 0, 0, 0}, [](CGUIStreamReader& r) { r.ReadColor("c"); }, "ReadUInt"},
        {{'a', 'b'}, [](CGUIStreamReader& r) { r.ReadString("s"); }, "ReadString"},
        {{0x7F, 0xFF, 0xFF, 0xFF, 1, 2}, [&](CGUIStreamReader& r) { r.ReadBinary(aData, "d"); }, "ReadBinary"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, [&](CGUIStreamReader& r) { r.ReadBinary(aData, "d"); }, "ReadBinary"},
    };
    for (const Case& kCase : akCases)
    {
        CBinaryFixture kFixture(Cat({{0x00, 0x00, 0x00, 0x01}, kCase.aBody}));
        ASSERT_EQ(kFixture.kReader.ReadStreamingFileHeader(), 1);
        // Started after the header read, so only the failing read's line is counted.
        CTraceRecorder kLog;
        CGUIStreamingException kError = ExpectStreamingFailure([&] { kCase.fnRead(kFixture.kReader); });
        EXPECT_EQ(ReportOf(kError), "Problem encountered while streaming file  (Line 1) \n");
        ASSERT_EQ(kLog.Lines().size(), 1u) << kCase.pcOperation;
        EXPECT_NE(kLog.Lines()[0].find(std::string("ERROR: CGUIStreamReaderBinary::") + kCase.pcOperation +
                                       ": Unexpected end of file"),
                  std::string::npos)
            << kLog.Lines()[0];
        // A failed ReadBinary leaves the array empty. The rows that do not call ReadBinary never
        // touch it.
        EXPECT_EQ(aData.GetQuantity(), 0u);
    }
}

// The bit patterns of NaN (quiet and signalling, either sign) and of the infinities are a damaged
// value: the read raises after an error line with the bits; the largest finite float reads as such.
TEST(GUIStreamReaderBinary, FloatsThatAreNotFiniteAreRefused)
{
    struct Case
    {
        Bytes_t aBits;
        const char* pcBits;
    };
    // The expected bits text is the word as read, big-endian, in upper-case hex with a 0x prefix.
    const std::vector<Case> akCases = {
        {{0x7F, 0xC0, 0x00, 0x00}, "0x7FC00000"},
        {{0xFF, 0xC0, 0x00, 0x00}, "0xFFC00000"},
        {{0x7F, 0x80, 0x00, 0x01}, "0x7F800001"},
        {{0x7F, 0xFF, 0xFF, 0xFF}, "0x7FFFFFFF"},
        {{0x7F, 0x80, 0x00, 0x00}, "0x7F800000"},
        {{0xFF, 0x80, 0x00, 0x00}, "0xFF800000"},
    };
    for (const Case& kCase : akCases)
    {
        CBinaryFixture kFixture(Cat({{0x00, 0x00, 0x00, 0x01}, kCase.aBits}));
        ASSERT_EQ(kFixture.kReader.ReadStreamingFileHeader(), 1);
        CTraceRecorder kLog;
        CGUIStreamingException kError = ExpectStreamingFailure([&] { kFixture.kReader.ReadFloat("f"); });
        EXPECT_EQ(ReportOf(kError), "Problem encountered while streaming file  (Line 1) \n");
        ASSERT_EQ(kLog.Lines().size(), 1u) << kCase.pcBits;
        EXPECT_NE(kLog.Lines()[0].find(std::string("ERROR: CGUIStreamReaderBinary::ReadFloat: Not a finite number (bits ") +
                                       kCase.pcBits + ").\n"),
                  std::string::npos)
            << kLog.Lines()[0];
    }
    // 0x7F7FFFFF is the largest finite float and 0xFF7FFFFF is its negative. They sit just below
    // the infinity patterns and must still read as numbers.
    CBinaryFixture kLargest(Cat({{0x00, 0x00, 0x00, 0x01}, {0x7F, 0x7F, 0xFF, 0xFF}, {0xFF, 0x7F, 0xFF, 0xFF}}));
    ASSERT_EQ(kLargest.kReader.ReadStreamingFileHeader(), 1);
    EXPECT_EQ(kLargest.kReader.ReadFloat("f"), 3.40282347e38f);
    EXPECT_EQ(kLargest.kReader.ReadFloat("f"), -3.40282347e38f);
}

TEST(GUIStreamReaderBinary, MissingFile)
{
    // No file is attached, so each read throws a CGUIException after one error line. The operation
    // named is the primitive the call reaches: ReadHex goes through ReadUInt, while ReadColor and
    // ReadImageID go through ReadInt.
    CGUIStreamReaderBinary kReader;
    const std::vector<std::pair<std::function<void()>, const char*>> akCases = {
        {[&] { kReader.ReadUByte("x"); }, "ReadUByte"},
        {[&] { kReader.ReadHex("x"); }, "ReadUInt"},
        {[&] { kReader.ReadColor("x"); }, "ReadInt"},
        {[&] { kReader.ReadImageID("x"); }, "ReadInt"},
        {[&] { kReader.ReadBool("x"); }, "ReadBool"},
        {[&] { kReader.ReadString("x"); }, "ReadString"},
    };
    for (const auto& kCase : akCases)
    {
        CTraceRecorder kLog;
        EXPECT_THROW(kCase.first(), CGUIException);
        ASSERT_EQ(kLog.Lines().size(), 1u);
        EXPECT_NE(kLog.Lines()[0].find(std::string("ERROR: CGUIStreamReaderBinary::") + kCase.second +
                                       ": No valid input file."),
                  std::string::npos);
    }
}

TEST(GUIStreamReaderBinary, ItemCountsMustFitTheBytesLeft)
{
    // After the header and the count, five bytes remain. CheckItemCount(count, size) passes when
    // count times size fits: 5×1 does and 3×2 = 6 does not. The product 0x80000000 × 0x80000000 is
    // 2^62, which would wrap to 0 in 32 bits, and it must still be refused.
    CBinaryFixture kFixture({0x00, 0x00, 0x00, 0x01, 0, 0, 0, 5, 1, 2, 3, 4, 5});
    ASSERT_EQ(kFixture.kReader.ReadStreamingFileHeader(), 1);
    EXPECT_EQ(kFixture.kReader.ReadInt("Count"), 5);
    kFixture.kReader.CheckItemCount(5, 1, "Item");
    CTraceRecorder kLog;
    ExpectStreamingFailure([&] { kFixture.kReader.CheckItemCount(3, 2, "Item"); });
    ExpectStreamingFailure([&] { kFixture.kReader.CheckItemCount(0x80000000u, 0x80000000u, "Item"); });
    // Only the 3×2 failure's message is counted; the overflow case is checked by its exception
    // alone.
    EXPECT_EQ(kLog.Count("CGUIStreamReaderBinary::CheckItemCount: 3 items of 'Item' cannot fit in the 5 bytes left.\n"),
              1u);
}

// One streamed class reads both forms to the same result.
TEST(GUIStreamReaderBinary, OneStreamedClassReadsBothForms)
{
    // Both files hold class version 2, property type 1 and the value 2.5. The binary file stores
    // them as big-endian words after a version-1 header, and 0x40200000 is 2.5.
    CTestFile kText("<ClassVersion>2</ClassVersion>\n<PropertyType>1</PropertyType>\n"
                    "<PropertyValue>2.500000</PropertyValue>\n");
    CTestFile kBinary(Bytes_t{0x00, 0x00, 0x00, 0x01, 0, 0, 0, 2, 0, 0, 0, 1, 0x40, 0x20, 0, 0});
    CGUIValue kFromText;
    CGUIValue kFromBinary;
    {
        // Constructing the reader makes it the instance that ReadFromStream reads through. The
        // enclosing scope removes it before the binary reader is built.
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kText.Get());
        kFromText.ReadFromStream();
    }
    {
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(kBinary.Get());
        // The header must be read first so the value's fields are decoded with its endianness and
        // alignment.
        ASSERT_EQ(kReader.ReadStreamingFileHeader(), 1);
        kFromBinary.ReadFromStream();
    }
    // The type number 1 read from either file yields QE_FLOAT.
    EXPECT_EQ(kFromText.GetType(), CGUIValue::QE_FLOAT);
    EXPECT_EQ(kFromBinary.GetType(), kFromText.GetType());
    EXPECT_FLOAT_EQ(kFromBinary.ToFloat(), 2.5f);
    EXPECT_FLOAT_EQ(kFromText.ToFloat(), 2.5f);
}
