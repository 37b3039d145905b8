// Files of the three kinds: access and error codes, byte order, seeking, line reading.
#include "base/Qe_File.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Exposes the status word and the swap setting, which the public interface does not show.
template <class FileT>
class Probe : public FileT
{
public:
    using FileT::FileT;
    // Deriving and inheriting the constructors lets the tests build a Probe in place of the bare
    // class and read the protected status word and swap flag.
    Qe_Flag Status() const { return this->m_uiStatus; }
    bool Swaps() const { return this->m_bNeedSwap; }
};
typedef Probe<Qe_MemoryFile> ProbeMemoryFile;
typedef Probe<Qe_PlatformFile> ProbePlatformFile;

// Unique per process, so that several runs of the suite at once do not share files.
std::string TempPath(const std::string& kName)
{
    // The result looks like <dir>/<pid>_<name>; for example, pid 4321 and name a.bin give
    // <dir>/4321_a.bin.
    return std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + std::to_string(getpid()) + "_" + kName;
}

void WriteBytes(const std::string& kPath, const std::string& kBytes)
{
    // trunc discards earlier content, so the file holds exactly kBytes afterwards.
    std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
    kOut.write(kBytes.data(), static_cast<std::streamsize>(kBytes.size()));
}

std::string ReadBytes(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    // Reads the whole file byte by byte; binary mode prevents newline translation.
    return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

// Every operation of a file that cannot transfer records the same error and reports nothing done.
void ExpectEveryOperationRefused(Qe_File& kFile, Qe_File_Errors eError)
{
    // The sizes match the counts passed below: 4 bytes, 2 shorts and 1 int. Zeroing gives the
    // write calls defined input.
    Qe_UByte aub[4] = {};
    Qe_UShort aus[2] = {};
    Qe_UInt aui[1] = {};
    // Each entry pairs a name for failure messages with a call whose result is cast to Qe_UInt. A
    // refused Seek or Reset therefore counts as 0.
    const std::vector<std::pair<const char*, std::function<Qe_UInt()>>> akOps = {
        {"Read8", [&] { return kFile.Read8(aub, 4); }},
        {"Read16", [&] { return kFile.Read16(aus, 2); }},
        {"Read32", [&] { return kFile.Read32(aui, 1); }},
        {"Write8", [&] { return kFile.Write8(aub, 4); }},
        {"Write16", [&] { return kFile.Write16(aus, 2); }},
        {"Write32", [&] { return kFile.Write32(aui, 1); }},
        {"Seek", [&] { return static_cast<Qe_UInt>(kFile.Seek(0, 0)); }},
        {"Reset", [&] { return static_cast<Qe_UInt>(kFile.Reset()); }},
        {"GetFilesize", [&] { return kFile.GetFilesize(); }},
        {"GetPosition", [&] { return kFile.GetPosition(); }},
        {"GetRemainingBytes", [&] { return kFile.GetRemainingBytes(); }},
    };
    for (const auto& kOp : akOps)
    {
        // The error is checked after every call, so each operation must set it itself and cannot
        // rely on an earlier call having set it.
        EXPECT_EQ(kOp.second(), 0u) << kOp.first;
        EXPECT_EQ(kFile.GetError(), eError) << kOp.first;
    }
    // A refused file also lends no data pointer.
    EXPECT_EQ(kFile.GetConstantData(), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Byte order (common to every kind)
// ---------------------------------------------------------------------------------------------------------
TEST(Qe_FileEndian, SetEndianSwitchesOrderBitsAndKeepsAccess)
{
    Qe_UByte aubData[4] = {};
    ProbeMemoryFile kFile(aubData, 4, FS_READACCESS);
    // With no order bit in the mode, the file keeps its access bit, is marked little-endian and
    // does not swap.
    EXPECT_EQ(kFile.Status(), static_cast<Qe_Flag>(FS_READACCESS | FS_LITTLEENDIAN));
    EXPECT_FALSE(kFile.Swaps());

    kFile.SetEndian(FS_BIGENDIAN);
    // The status is compared as a raw number, so renumbering the flag bits changes what these
    // checks expect.
    EXPECT_EQ(kFile.Status(), 5u);
    EXPECT_TRUE(kFile.Swaps());

    kFile.SetEndian(0); // neither bit: marked little-endian, swapping stays as it was
    EXPECT_EQ(kFile.Status(), 9u);
    EXPECT_TRUE(kFile.Swaps());

    kFile.SetEndian(FS_LITTLEENDIAN | FS_WRITEACCESS); // access bits of the argument are ignored
    EXPECT_EQ(kFile.Status(), 9u);
    // An explicit little-endian order turns swapping off, while the status keeps the same value as
    // after SetEndian(0).
    EXPECT_FALSE(kFile.Swaps());
}

TEST(Qe_FileEndian, SetEndianLeavesAClosedFileClosed)
{
    // A null block leaves the file closed with status 0, and SetEndian adds no order bit to it.
    ProbeMemoryFile kClosed(nullptr, 0, FS_READACCESS);
    kClosed.SetEndian(FS_BIGENDIAN);
    EXPECT_FALSE(kClosed.IsOpen());
    EXPECT_EQ(kClosed.Status(), 0u);

    // A default-constructed platform file is a search object; its status holds only FS_ENUMFILES,
    // even after SetEndian.
    ProbePlatformFile kSearch;
    kSearch.SetEndian(FS_BIGENDIAN);
    EXPECT_EQ(kSearch.Status(), static_cast<Qe_Flag>(FS_ENUMFILES));
}

// ---------------------------------------------------------------------------------------------------------
// Memory files
// ---------------------------------------------------------------------------------------------------------
TEST(Qe_MemoryFile, OpensOnlyWithAccessSizeAndBlock)
{
    Qe_UByte aubData[4] = {};
    struct Case
    {
        const char* pcName;
        void* pvData;
        Qe_UInt uiSize;
        Qe_Flag uiMode;
    };
    // Each case lacks one requirement: an access bit (an order bit alone is not enough), a nonzero
    // size, or a data block.
    const Case akCases[] = {
        {"no access", aubData, 4, FS_BIGENDIAN},
        {"size 0", aubData, 0, FS_READACCESS},
        {"no block", nullptr, 4, FS_READACCESS},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Qe_MemoryFile kFile(kCase.pvData, kCase.uiSize, kCase.uiMode);
        EXPECT_FALSE(kFile.IsOpen());
        EXPECT_EQ(kFile.GetError(), ERR_NOTOPEN);
        ExpectEveryOperationRefused(kFile, ERR_NOTOPEN);
    }
}

TEST(Qe_MemoryFile, ReadingToTheEndAndSeeking)
{
    Qe_UByte aubData[4] = {1, 2, 3, 4};
    Qe_MemoryFile kFile(aubData, 4, FS_READACCESS);
    ASSERT_TRUE(kFile.IsOpen());
    EXPECT_EQ(kFile.GetError(), ERR_NONE);

    Qe_UByte aubOut[8] = {};
    EXPECT_EQ(kFile.Read8(aubOut, 4), 4u); // every byte delivered, and still the end is recorded
    EXPECT_EQ(kFile.GetError(), ERR_ENDOFFILE);
    EXPECT_EQ(aubOut[3], 4);
    EXPECT_EQ(kFile.GetRemainingBytes(), 0u);
    // Once at the end, a read returns 0.
    EXPECT_EQ(kFile.Read8(aubOut, 1), 0u);

    // Origin 0 counts from the start; a successful seek also clears the recorded end of file.
    EXPECT_TRUE(kFile.Seek(0, 0));
    EXPECT_EQ(kFile.GetError(), ERR_NONE);
    EXPECT_EQ(kFile.Read8(aubOut, 2), 2u);
    EXPECT_EQ(kFile.GetError(), ERR_NONE);
    EXPECT_EQ(kFile.GetRemainingBytes(), 2u);

    // Offset 5 from the start lies past a 4-byte block.
    EXPECT_FALSE(kFile.Seek(5, 0));
    EXPECT_EQ(kFile.GetError(), ERR_NOSPACE);
    EXPECT_EQ(kFile.GetPosition(), 2u); // a failed seek leaves the position

    // The offset is unsigned, so at origin 1 it wraps: 0xFFFFFFFF acts as -1 and takes position 2
    // to 1.
    EXPECT_TRUE(kFile.Seek(0xFFFFFFFFu, 1)); // one byte back
    EXPECT_EQ(kFile.GetPosition(), 1u);
    // 0xFFFFFFFE acts as -2; from position 1 that would give -1.
    EXPECT_FALSE(kFile.Seek(0xFFFFFFFEu, 1)); // before the start
    EXPECT_EQ(kFile.GetError(), ERR_NOSPACE);

    // Origin 2 counts from the end: offset 0 gives 4, and offset 1 would give 5, past the end.
    EXPECT_TRUE(kFile.Seek(0, 2));
    EXPECT_EQ(kFile.GetPosition(), 4u);
    EXPECT_FALSE(kFile.Seek(1, 2));
    EXPECT_EQ(kFile.GetError(), ERR_NOSPACE);
    // 3 is not one of the three origins.
    EXPECT_FALSE(kFile.Seek(0, 3));
    EXPECT_EQ(kFile.GetError(), ERR_UNKNOWNPARAM);

    // Reset returns to position 0 and leaves the size as it was.
    EXPECT_TRUE(kFile.Reset());
    EXPECT_EQ(kFile.GetPosition(), 0u);
    EXPECT_EQ(kFile.GetFilesize(), 4u);
}

TEST(Qe_MemoryFile, ErrorsStayUntilASuccessfulSeek)
{
    Qe_UByte aubData[4] = {1, 2, 3, 4};
    Qe_MemoryFile kFile(aubData, 4, FS_READACCESS);
    Qe_UByte aubOut[4];
    // Writing to a read-only file records the error and writes nothing.
    EXPECT_EQ(kFile.Write8(aubOut, 1), 0u);
    EXPECT_EQ(kFile.GetError(), ERR_NOWRITEACCESS);
    EXPECT_EQ(kFile.Read8(aubOut, 1), 1u); // a successful read does not clear the error
    EXPECT_EQ(kFile.GetError(), ERR_NOWRITEACCESS);
    // A zero seek from the current position changes nothing except clearing the error.
    EXPECT_TRUE(kFile.Seek(0, 1));
    EXPECT_EQ(kFile.GetError(), ERR_NONE);
}

TEST(Qe_MemoryFile, WriteOnlyFileRefusesReads)
{
    Qe_UByte aubData[4] = {};
    Qe_MemoryFile kFile(aubData, 4, FS_WRITEACCESS);
    Qe_UShort usValue = 0;
    // The read-access check comes first, so nothing is transferred even though the block has room.
    EXPECT_EQ(kFile.Read16(&usValue, 1), 0u);
    EXPECT_EQ(kFile.GetError(), ERR_NOREADACCESS);
}

TEST(Qe_MemoryFile, WriteThatDoesNotFitWritesNothing)
{
    Qe_UByte aubData[4] = {9, 9, 9, 9};
    Qe_MemoryFile kFile(aubData, 4, FS_READACCESS | FS_WRITEACCESS);
    // From position 2 only two bytes remain. A 3-byte write is refused as a whole: no partial
    // bytes are written and the position stays at 2.
    ASSERT_TRUE(kFile.Seek(2, 0));
    const Qe_UByte aubSrc[3] = {1, 2, 3};
    EXPECT_EQ(kFile.Write8(aubSrc, 3), 0u);
    EXPECT_EQ(kFile.GetError(), ERR_NOSPACE);
    EXPECT_EQ(kFile.GetPosition(), 2u);
    EXPECT_EQ(aubData[2], 9);
    EXPECT_EQ(aubData[3], 9);

    EXPECT_EQ(kFile.Write8(aubSrc, 2), 2u); // fits exactly: written, end recorded
    EXPECT_EQ(kFile.GetError(), ERR_ENDOFFILE);
    EXPECT_EQ(aubData[3], 2);
    // At the end, a further write transfers nothing and the end-of-file error remains.
    EXPECT_EQ(kFile.Write8(aubSrc, 1), 0u);
    EXPECT_EQ(kFile.GetError(), ERR_ENDOFFILE);

    // A count whose byte total exceeds 32 bits must not wrap into a small write.
    ASSERT_TRUE(kFile.Seek(0, 0));
    // 0x40000001 four-byte values make 0x100000004 bytes. Cut to 32 bits that would be 4, which
    // fits, so the size check has to use the full total.
    EXPECT_EQ(kFile.Write32(reinterpret_cast<const Qe_UInt*>(aubSrc), 0x40000001u), 0u);
    EXPECT_EQ(kFile.GetError(), ERR_NOSPACE);
}

// Holds a name for the test, the order flag passed to the file, and the 16- and 32-bit values that
// the bytes 12 34 and 01 02 03 04 give in that order.
struct OrderCase
{
    const char* pcName;
    Qe_Flag uiOrder;
    Qe_UShort usExpected;
    Qe_UInt uiExpected;
};

class Qe_MemoryFileOrder : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(Qe_MemoryFileOrder, ReadsValuesInTheFilesByteOrder)
{
    const OrderCase& kCase = GetParam();
    // In little-endian order, 12 34 reads as 0x3412 and 01 02 03 04 as 0x04030201; in big-endian
    // order they give 0x1234 and 0x01020304.
    Qe_UByte aubData[6] = {0x12, 0x34, 0x01, 0x02, 0x03, 0x04};
    Qe_MemoryFile kFile(aubData, 6, FS_READACCESS | kCase.uiOrder);
    Qe_UShort usValue = 0;
    EXPECT_EQ(kFile.Read16(&usValue, 1), 2u);
    EXPECT_EQ(usValue, kCase.usExpected);
    Qe_UInt uiValue = 0;
    EXPECT_EQ(kFile.Read32(&uiValue, 1), 4u);
    EXPECT_EQ(uiValue, kCase.uiExpected);
    // Six bytes read from a six-byte block reach the end, so the error is already end of file and
    // the next read returns 0.
    EXPECT_EQ(kFile.GetError(), ERR_ENDOFFILE);
    EXPECT_EQ(kFile.Read16(&usValue, 1), 0u);
}

TEST_P(Qe_MemoryFileOrder, WritesValuesInTheFilesByteOrder)
{
    const OrderCase& kCase = GetParam();
    Qe_UByte aubData[6] = {};
    Qe_MemoryFile kFile(aubData, 6, FS_WRITEACCESS | kCase.uiOrder);
    const Qe_UShort usValue = kCase.usExpected;
    const Qe_UInt uiValue = kCase.uiExpected;
    EXPECT_EQ(kFile.Write16(&usValue, 1), 2u);
    EXPECT_EQ(kFile.Write32(&uiValue, 1), 4u);
    // Writing the expected values must give back the same bytes the read test starts from,
    // whichever order the case uses.
    const Qe_UByte aubExpected[6] = {0x12, 0x34, 0x01, 0x02, 0x03, 0x04};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(aubData[i], aubExpected[i]) << i;
    }
    // The caller's values are not touched.
    EXPECT_EQ(usValue, kCase.usExpected);
    EXPECT_EQ(uiValue, kCase.uiExpected);
}

// The Default case passes no order bit and behaves like little-endian.
INSTANTIATE_TEST_SUITE_P(Orders, Qe_MemoryFileOrder,
                         ::testing::Values(OrderCase{"Little", FS_LITTLEENDIAN, 0x3412, 0x04030201u},
                                           OrderCase{"Default", 0, 0x3412, 0x04030201u},
                                           OrderCase{"Big", FS_BIGENDIAN, 0x1234, 0x01020304u}),
                         [](const ::testing::TestParamInfo<OrderCase>& kInfo) { return kInfo.param.pcName; });

TEST(Qe_MemoryFile, ShortSwappedReadTouchesOnlyWholeValuesRead)
{
    // In big-endian order, 00 00 00 01 gives 1; only two bytes of the second value remain in the
    // block.
    Qe_UByte aubData[6] = {0, 0, 0, 1, 0xAA, 0xBB};
    Qe_MemoryFile kFile(aubData, 6, FS_READACCESS | FS_BIGENDIAN);
    Qe_UInt auiOut[2] = {0x11111111u, 0x22222222u};
    // The result counts bytes transferred, 6, not whole values.
    EXPECT_EQ(kFile.Read32(auiOut, 2), 6u);
    EXPECT_EQ(kFile.GetError(), ERR_ENDOFFILE);
    EXPECT_EQ(auiOut[0], 1u);
    // Two bytes of the second value arrived unswapped; its other bytes are the caller's.
    Qe_UByte aubSecond[4];
    // memcpy shows the value's bytes in memory order whatever the host order is; the caller filled
    // them all with 0x22, so byte 2 shows which bytes were left untouched.
    std::memcpy(aubSecond, &auiOut[1], 4);
    EXPECT_EQ(aubSecond[0], 0xAA);
    EXPECT_EQ(aubSecond[1], 0xBB);
    EXPECT_EQ(aubSecond[2], 0x22);
}

TEST(Qe_MemoryFile, SingleValueHelpers)
{
    Qe_UByte aubData[8] = {};
    Qe_MemoryFile kFile(aubData, 8, FS_READACCESS | FS_WRITEACCESS | FS_BIGENDIAN);
    // Writes 7F, then 'a', 'b' and a terminating zero, then 'c' without one: five bytes in all.
    kFile.Write8i(0x7F);
    const Qe_Bool bWithZero = true;
    kFile.WriteString("ab", bWithZero);
    kFile.WriteString("c", false);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(aubData), 5), std::string("\x7F"
                                                                            "ab\0c",
                                                                            5));

    ASSERT_TRUE(kFile.Reset());
    EXPECT_EQ(kFile.Read8i(), 0x7F);
    EXPECT_EQ(kFile.Read16i(), 0x6162); // 'a' 'b' big-endian
    // At position 3 the bytes are 00, 'c', and two zeros from the untouched rest of the block; in
    // big-endian order that gives 0x00630000.
    EXPECT_EQ(kFile.Read32i(), 0x00630000u);
    EXPECT_EQ(kFile.Read8i(), 0); // at the end: nothing transferred
}

TEST(Qe_ROMFile, LendsItsDataInPlace)
{
    static const Qe_UByte s_aubRom[3] = {7, 8, 9};
    Qe_ROMFile kRom(s_aubRom, 3, FS_READACCESS);
    ASSERT_TRUE(kRom.IsOpen());
    // The ROM file hands back the caller's own block, not a copy of it.
    EXPECT_EQ(kRom.GetConstantData(), static_cast<const void*>(s_aubRom));
    EXPECT_EQ(kRom.Read8i(), 7);

    Qe_File& kAsFile = kRom; // through the base class
    EXPECT_EQ(kAsFile.GetConstantData(), static_cast<const void*>(s_aubRom));

    Qe_UByte aubData[3] = {};
    Qe_MemoryFile kMemory(aubData, 3, FS_READACCESS);
    // A memory file returns null even though it also wraps a caller's block.
    EXPECT_EQ(kMemory.GetConstantData(), nullptr);

    // Size 0 leaves the ROM file closed, so it lends nothing.
    Qe_ROMFile kEmpty(s_aubRom, 0, FS_READACCESS);
    EXPECT_FALSE(kEmpty.IsOpen());
    EXPECT_EQ(kEmpty.GetConstantData(), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Platform files
// ---------------------------------------------------------------------------------------------------------
class Qe_PlatformFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name includes the test name, so each test in the fixture gets its own file; a
        // leftover from an earlier run is removed first.
        m_kPath = TempPath(std::string("platform_file_") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin");
        std::remove(m_kPath.c_str());
    }
    void TearDown() override { std::remove(m_kPath.c_str()); }
    std::string m_kPath;
};

TEST_F(Qe_PlatformFileTest, WithoutAccessOrFileItIsNotOpen)
{
    WriteBytes(m_kPath, "data");
    // The file exists, but with no access bit it is not opened.
    Qe_PlatformFile kNoMode(m_kPath.c_str(), 0);
    EXPECT_FALSE(kNoMode.IsOpen());
    ExpectEveryOperationRefused(kNoMode, ERR_NOTOPEN);

    Qe_PlatformFile kMissing(TempPath("no_such_file.bin").c_str(), FS_READACCESS);
    EXPECT_FALSE(kMissing.IsOpen());
    EXPECT_EQ(kMissing.GetError(), ERR_NOTOPEN);

    // A null path also gives a closed file.
    Qe_PlatformFile kNull(nullptr, FS_READACCESS);
    EXPECT_FALSE(kNull.IsOpen());
}

TEST_F(Qe_PlatformFileTest, SearchObjectRefusesFileOperations)
{
    Qe_PlatformFile kSearch;
    // A search object counts as open, yet every file operation returns 0 or false and records
    // ERR_FILESEARCH.
    EXPECT_TRUE(kSearch.IsOpen());
    Qe_UByte aub[4] = {};
    EXPECT_EQ(kSearch.Read8(aub, 1), 0u);
    EXPECT_EQ(kSearch.GetError(), ERR_FILESEARCH);
    EXPECT_FALSE(kSearch.Seek(0, 0));
    EXPECT_FALSE(kSearch.Reset());
    EXPECT_EQ(kSearch.Write8(aub, 1), 0u);
    EXPECT_EQ(kSearch.GetFilesize(), 0u);
    EXPECT_EQ(kSearch.GetRemainingBytes(), 0u);
    EXPECT_EQ(kSearch.GetError(), ERR_FILESEARCH);
}

TEST_F(Qe_PlatformFileTest, AccessModes)
{
    WriteBytes(m_kPath, "abcdef");
    {
        Qe_PlatformFile kRead(m_kPath.c_str(), FS_READACCESS);
        ASSERT_TRUE(kRead.IsOpen());
        // A read-only disk file refuses writes and, unlike a ROM file, lends no data pointer.
        EXPECT_EQ(kRead.Write8(reinterpret_cast<const Qe_UByte*>("x"), 1), 0u);
        EXPECT_EQ(kRead.GetError(), ERR_NOWRITEACCESS);
        EXPECT_EQ(kRead.GetConstantData(), nullptr);
    }
    {
        // Both bits: the existing file is updated in place, not truncated.
        Qe_PlatformFile kUpdate(m_kPath.c_str(), FS_READACCESS | FS_WRITEACCESS);
        ASSERT_TRUE(kUpdate.IsOpen());
        EXPECT_EQ(kUpdate.Read8i(), 'a');
        ASSERT_TRUE(kUpdate.Seek(1, 0));
        // Overwrites only the second byte; the bytes around it keep their values.
        kUpdate.Write8i('B');
    }
    EXPECT_EQ(ReadBytes(m_kPath), "aBcdef");
    {
        // Write only: the file is created anew.
        Qe_PlatformFile kWrite(m_kPath.c_str(), FS_WRITEACCESS);
        ASSERT_TRUE(kWrite.IsOpen());
        Qe_UByte ub = 0;
        EXPECT_EQ(kWrite.Read8(&ub, 1), 0u);
        EXPECT_EQ(kWrite.GetError(), ERR_NOREADACCESS);
        kWrite.Write8i('z');
    }
    // The earlier six bytes are gone, so the write-only open truncated the file.
    EXPECT_EQ(ReadBytes(m_kPath), "z");

    // Both bits do not create a missing file.
    std::remove(m_kPath.c_str());
    // Opening with both bits requires the file to exist already.
    Qe_PlatformFile kUpdateMissing(m_kPath.c_str(), FS_READACCESS | FS_WRITEACCESS);
    EXPECT_FALSE(kUpdateMissing.IsOpen());
}

TEST_F(Qe_PlatformFileTest, BigEndianValuesRoundTripAndCallerDataStay)
{
    const Qe_UShort ausValues[2] = {0x1234, 0xABCD};
    const Qe_UInt auiValues[2] = {0x01020304u, 0xA0B0C0D0u};
    {
        Qe_PlatformFile kOut(m_kPath.c_str(), FS_WRITEACCESS | FS_BIGENDIAN);
        ASSERT_TRUE(kOut.IsOpen());
        // The counts are in bytes: two 16-bit values make 4, and two 32-bit values make 8.
        EXPECT_EQ(kOut.Write16(ausValues, 2), 4u);
        EXPECT_EQ(kOut.Write32(auiValues, 2), 8u);
        EXPECT_EQ(kOut.GetError(), ERR_NONE);
    }
    // Swapping for the file does not write back into the caller's arrays; they still hold host
    // values.
    EXPECT_EQ(ausValues[0], 0x1234);
    EXPECT_EQ(auiValues[1], 0xA0B0C0D0u);
    // In big-endian order each value is stored most significant byte first.
    EXPECT_EQ(ReadBytes(m_kPath), std::string("\x12\x34\xAB\xCD\x01\x02\x03\x04\xA0\xB0\xC0\xD0", 12));

    Qe_PlatformFile kBig(m_kPath.c_str(), FS_READACCESS | FS_BIGENDIAN);
    Qe_UShort ausIn[2] = {};
    Qe_UInt auiIn[2] = {};
    EXPECT_EQ(kBig.Read16(ausIn, 2), 4u);
    EXPECT_EQ(kBig.Read32(auiIn, 2), 8u);
    EXPECT_EQ(ausIn[1], 0xABCD);
    EXPECT_EQ(auiIn[0], 0x01020304u);
    EXPECT_EQ(auiIn[1], 0xA0B0C0D0u);

    // Read without the big-endian bit, the same first bytes 12 34 give 0x3412.
    Qe_PlatformFile kLittle(m_kPath.c_str(), FS_READACCESS);
    EXPECT_EQ(kLittle.Read16i(), 0x3412);
}

TEST_F(Qe_PlatformFileTest, ShortReadRecordsTheEnd)
{
    WriteBytes(m_kPath, "abc");
    Qe_PlatformFile kFile(m_kPath.c_str(), FS_READACCESS);
    Qe_UByte aub[8] = {};
    // A memory file records the end as soon as it delivers the last byte; a disk file records it
    // only when a read comes up short.
    EXPECT_EQ(kFile.Read8(aub, 3), 3u); // exactly to the end: no error yet on a disk file
    EXPECT_EQ(kFile.GetError(), ERR_NONE);
    EXPECT_EQ(kFile.GetRemainingBytes(), 0u);
    EXPECT_EQ(kFile.Read8(aub, 1), 0u);
    EXPECT_EQ(kFile.GetError(), ERR_ENDOFFILE);
    EXPECT_TRUE(kFile.Reset());
    EXPECT_EQ(kFile.GetError(), ERR_NONE);
    // Asking for 8 bytes with 3 left delivers 3 and records the end.
    EXPECT_EQ(kFile.Read8(aub, 8), 3u);
    EXPECT_EQ(kFile.GetError(), ERR_ENDOFFILE);
}

TEST_F(Qe_PlatformFileTest, ReadOnlySeekStaysInsideTheFile)
{
    WriteBytes(m_kPath, "0123456789");
    Qe_PlatformFile kFile(m_kPath.c_str(), FS_READACCESS);
    EXPECT_EQ(kFile.GetFilesize(), 10u);

    // Seeking exactly to the end (10) is allowed on a read-only file; one byte further is refused
    // and the position stays at 10.
    EXPECT_TRUE(kFile.Seek(10, 0));
    EXPECT_FALSE(kFile.Seek(11, 0));
    EXPECT_EQ(kFile.GetError(), ERR_NOSPACE);
    EXPECT_EQ(kFile.GetPosition(), 10u);

    // 0xFFFFFFFD wraps to -3, so position 10 becomes 7.
    EXPECT_TRUE(kFile.Seek(0xFFFFFFFDu, 1)); // three bytes back
    EXPECT_EQ(kFile.GetPosition(), 7u);
    EXPECT_EQ(kFile.Read8i(), '7');
    // After reading '7' the position is 8; +3 would give 11, past the end.
    EXPECT_FALSE(kFile.Seek(3, 1));
    // 0xFFFFFFF0 acts as -16; from 8 that would give -8.
    EXPECT_FALSE(kFile.Seek(0xFFFFFFF0u, 1)); // before the start
    EXPECT_EQ(kFile.GetError(), ERR_NOSPACE);

    EXPECT_TRUE(kFile.Seek(0, 2));
    EXPECT_EQ(kFile.GetPosition(), 10u);
    EXPECT_FALSE(kFile.Seek(1, 2));
    EXPECT_EQ(kFile.GetError(), ERR_NOSPACE);
    EXPECT_FALSE(kFile.Seek(0, 7));
    EXPECT_EQ(kFile.GetError(), ERR_UNKNOWNPARAM);

    // The size query leaves the position where it was.
    ASSERT_TRUE(kFile.Seek(4, 0));
    EXPECT_EQ(kFile.GetFilesize(), 10u);
    EXPECT_EQ(kFile.GetRemainingBytes(), 6u);
    EXPECT_EQ(kFile.Read8i(), '4');
}

TEST_F(Qe_PlatformFileTest, WritableFileMaySeekPastTheEnd)
{
    // The write-only open creates an empty file. Seeking to 3 is allowed because the file can
    // grow, and a byte written there makes the size 4.
    Qe_PlatformFile kFile(m_kPath.c_str(), FS_WRITEACCESS);
    ASSERT_TRUE(kFile.IsOpen());
    EXPECT_TRUE(kFile.Seek(3, 0));
    kFile.Write8i('x');
    EXPECT_EQ(kFile.GetFilesize(), 4u);
}

// ---------------------------------------------------------------------------------------------------------
// Line reading, the same for memory, constant-data and disk files
// ---------------------------------------------------------------------------------------------------------
enum FileKind
{
    KIND_MEMORY,
    KIND_ROM,
    KIND_PLATFORM
};

class Qe_FileReadString : public ::testing::TestWithParam<FileKind>
{
protected:
    // Resetting the pointer first closes a disk file before it is removed.
    void TearDown() override
    {
        m_pkFile.reset();
        if (!m_kPath.empty())
        {
            std::remove(m_kPath.c_str());
        }
    }

    Qe_File& Open(const std::string& kBytes)
    {
        m_pkFile.reset(); // the previous file may still use the old bytes
        // The memory and ROM files get a pointer into m_kBytes, so the bytes must stay in the
        // fixture for as long as the file lives.
        m_kBytes = kBytes;
        switch (GetParam())
        {
            case KIND_MEMORY:
                m_pkFile.reset(
                    new Qe_MemoryFile(&m_kBytes[0], static_cast<Qe_UInt>(m_kBytes.size()), FS_READACCESS));
                break;
            case KIND_ROM:
                m_pkFile.reset(
                    new Qe_ROMFile(m_kBytes.data(), static_cast<Qe_UInt>(m_kBytes.size()), FS_READACCESS));
                break;
            case KIND_PLATFORM:
                // The fixture's address separates instances inside one process; the pid from
                // TempPath separates processes.
                m_kPath =
                    TempPath("readstring_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".txt");
                WriteBytes(m_kPath, m_kBytes);
                m_pkFile.reset(new Qe_PlatformFile(m_kPath.c_str(), FS_READACCESS));
                break;
        }
        EXPECT_TRUE(m_pkFile->IsOpen());
        return *m_pkFile;
    }

    // Reads lines while bytes remain, with a bound so that a fault cannot loop forever.
    std::vector<std::string> AllLines(Qe_File& kFile, Qe_UInt uiLen)
    {
        std::vector<std::string> akLines;
        std::vector<Qe_Char> acBuffer(uiLen);
        for (int i = 0; i < 32 && kFile.GetRemainingBytes() > 0; ++i)
        {
            const Qe_UInt uiResult = kFile.ReadString(acBuffer.data(), uiLen);
            // ReadString returns the line length plus one for the terminator; for example, "abc"
            // gives 4.
            EXPECT_EQ(uiResult, std::string(acBuffer.data()).size() + 1);
            akLines.push_back(acBuffer.data());
        }
        return akLines;
    }

    std::string m_kBytes;
    std::string m_kPath;
    std::unique_ptr<Qe_File> m_pkFile;
};

TEST_P(Qe_FileReadString, LineEnds)
{
    typedef std::vector<std::string> Lines;
    struct Case
    {
        const char* pcName;
        std::string kBytes;
        Lines akLines;
    };
    // CR LF and LF CR each pair into one line end, while two equal break characters make two ends
    // with an empty line between them. A trailing break adds no empty line, because the loop stops
    // once no bytes remain.
    const Case akCases[] = {
        {"CR LF is one line end", "abc\r\ndef", Lines{"abc", "def"}},
        {"LF CR is one line end", "abc\n\rdef", Lines{"abc", "def"}},
        {"LF alone", "abc\ndef\n", Lines{"abc", "def"}},
        {"two LF are two line ends", "abc\n\ndef", Lines{"abc", "", "def"}},
        {"two CR are two line ends", "abc\r\rdef", Lines{"abc", "", "def"}},
        {"empty lines in CR LF text", "a\r\n\r\nb\r\n", Lines{"a", "", "b"}},
        {"last line without a break keeps its last character", "xy", Lines{"xy"}},
        {"single character", "z", Lines{"z"}},
        {"NUL ends a line", std::string("ab\0cd", 5), Lines{"ab", "cd"}},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Qe_File& kFile = Open(kCase.kBytes);
        // Every line in the cases fits in an 8-character buffer with its terminator.
        EXPECT_EQ(AllLines(kFile, 8), kCase.akLines);
    }
}

TEST_P(Qe_FileReadString, FirstLineStopsAtTheNextOne)
{
    Qe_File& kFile = Open("abc\r\ndef");
    Qe_Char acBuffer[8];
    EXPECT_EQ(kFile.ReadString(acBuffer, 8), 4u);
    EXPECT_STREQ(acBuffer, "abc");
    // Position 5 shows that both the CR and the LF were consumed.
    EXPECT_EQ(kFile.GetPosition(), 5u);
}

TEST_P(Qe_FileReadString, FullBufferDropsTheByteThatDidNotFit)
{
    Qe_File& kFile = Open("abcdef");
    Qe_Char acBuffer[3];
    // Two characters and the terminator fill the buffer. The third byte is read and dropped, so
    // the next call starts at 'd'. The result is 3, that is 2 + 1.
    EXPECT_EQ(kFile.ReadString(acBuffer, 3), 3u);
    EXPECT_STREQ(acBuffer, "ab");
    EXPECT_EQ(kFile.GetPosition(), 3u); // 'c' was consumed
    EXPECT_EQ(kFile.ReadString(acBuffer, 3), 3u);
    EXPECT_STREQ(acBuffer, "de");
}

TEST_P(Qe_FileReadString, ZeroLengthReadsNothing)
{
    Qe_File& kFile = Open("abc");
    Qe_Char cGuard = 'G';
    // A zero length writes nothing, not even a terminator, returns 0 and leaves the position
    // unchanged.
    EXPECT_EQ(kFile.ReadString(&cGuard, 0), 0u);
    EXPECT_EQ(cGuard, 'G');
    EXPECT_EQ(kFile.GetPosition(), 0u);
}

TEST_P(Qe_FileReadString, AtTheEndGivesAnEmptyLineAndStays)
{
    Qe_File& kFile = Open("ab\n");
    Qe_Char acBuffer[8];
    EXPECT_EQ(kFile.ReadString(acBuffer, 8), 3u);
    EXPECT_EQ(kFile.GetRemainingBytes(), 0u);
    // At the end ReadString still writes an empty string and returns 1, and the position stays
    // put.
    EXPECT_EQ(kFile.ReadString(acBuffer, 8), 1u);
    EXPECT_STREQ(acBuffer, "");
    EXPECT_EQ(kFile.GetRemainingBytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Qe_FileReadString, ::testing::Values(KIND_MEMORY, KIND_ROM, KIND_PLATFORM),
                         [](const ::testing::TestParamInfo<FileKind>& kInfo)
                         {
                             // These names appear in the test names of each instance.
                             switch (kInfo.param)
                             {
                                 case KIND_MEMORY:
                                     return std::string("Memory");
                                 case KIND_ROM:
                                     return std::string("ROM");
                                 default:
                                     return std::string("Platform");
                             }
                         });

} // namespace
