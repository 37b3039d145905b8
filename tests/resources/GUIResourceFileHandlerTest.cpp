/*
 * Tests the resource file handler singleton and the three sources its Open draws from: disk files
 * behind a path prefix, memory blocks registered by name, and containers loaded from memory or
 * from disk. SetUp and TearDown call DeleteInstance, so a prefix, open order, container or memory
 * resource set in one test is not seen by the next. Each test writes its disk files into its own
 * fresh directory. Files are read back whole through ReadAll and compared with the bytes written.
 * Log output is caught by CTraceRecorder and checked for exact messages. Containers come from
 * MakeContainer and are damaged in place with SetBigEndian32 at header or directory offsets.
 */
#include "resources/GUIResourceFileHandler.h"

#include "tests/resources/ContainerBytes.h"
#include "base/GUIException.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
typedef CGUIResourceFileHandler Handler_t;

// Returns the whole content as a string sized by GetFilesize. An empty file yields "" without
// touching the file's position or calling Read8.
std::string ReadAll(Qe_File* pkFile)
{
    std::string kText(pkFile->GetFilesize(), '\0');
    if (!kText.empty())
    {
        // Rewinding is needed because a handle can come back with the position its previous holder
        // left; SameEntryHandedOutTwice reads one byte before handing the same handle out again.
        pkFile->Reset();
        pkFile->Read8(reinterpret_cast<Qe_UByte*>(&kText[0]), static_cast<Qe_UInt>(kText.size()));
    }
    return kText;
}

// Fixture giving each test its own output directory named after the test, for example
// rfh_EmptyDiskFile, and a handler with no state left from earlier tests.
class ResourceFileHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* pkInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        m_kDir = std::string(SKYLET_TEST_OUTPUT_DIR) + "/rfh_" + pkInfo->name();
        // The directory is cleared first so that a file left by an earlier run, such as a
        // missing.txt, cannot make a lookup that should fail succeed.
        std::filesystem::remove_all(m_kDir);
        std::filesystem::create_directories(m_kDir);
        // Dropping the singleton before the test means the handler reached through Files() carries
        // no prefix, containers or memory resources from another test.
        Handler_t::DeleteInstance();
    }
    void TearDown() override { Handler_t::DeleteInstance(); }

    Handler_t& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }

    // Writes a file under the test's directory and returns its full path.
    std::string Put(const std::string& kName, const std::string& kBytes)
    {
        const std::string kPath = m_kDir + "/" + kName;
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before any Open. Binary mode keeps the bytes unchanged.
        std::ofstream(kPath, std::ios::binary) << kBytes;
        return kPath;
    }
    // Overload for container bytes built by MakeContainer.
    std::string Put(const std::string& kName, const std::vector<unsigned char>& aBytes)
    {
        return Put(kName, std::string(aBytes.begin(), aBytes.end()));
    }

    std::string m_kDir;
};
} // namespace

TEST_F(ResourceFileHandlerTest, DiskFilesBehindThePrefix)
{
    Put("a.txt", "disk bytes");
    {
        CTraceRecorder kLog;
        // This prefix ends in '/'. Other tests pass the directory without one, and the logged
        // paths there still show a single separator before the name.
        Files().SetResourcePathPrefix(Qe_String((m_kDir + "/").c_str()));
        EXPECT_EQ(kLog.Lines(), std::vector<std::string>{"DEBUG: CGUIResourceFileHandler: ResourcePathPrefix set to: '" +
                                                          m_kDir + "/'.\n"});
    }

    Qe_File* pkBuffered = Files().Open(Qe_String("a.txt"), Handler_t::BUFFERING_DEFAULT);
    ASSERT_NE(pkBuffered, nullptr);
    EXPECT_EQ(ReadAll(pkBuffered), "disk bytes");
    Qe_File* pkPlain = Files().Open(Qe_String("a.txt"), Handler_t::BUFFERING_OFF);
    ASSERT_NE(pkPlain, nullptr);
    // Two opens of one disk file give two distinct handles. SameEntryHandedOutTwice shows that
    // container entries behave differently.
    EXPECT_NE(pkPlain, pkBuffered);
    EXPECT_EQ(ReadAll(pkPlain), "disk bytes");
    EXPECT_TRUE(Files().Close(pkBuffered));
    EXPECT_TRUE(Files().Close(pkPlain));
    // Closing a handle a second time returns false, because the handler no longer knows it.
    EXPECT_FALSE(Files().Close(pkPlain));

    // After this call BUFFERING_DEFAULT opens disk files without buffering. The bytes read are the
    // same, so this only shows that that path still opens the file.
    Files().SetDiskBuffering(false);
    Qe_File* pkDefault = Files().Open(Qe_String("a.txt"), Handler_t::BUFFERING_DEFAULT);
    ASSERT_NE(pkDefault, nullptr);
    EXPECT_EQ(ReadAll(pkDefault), "disk bytes");
    Files().Close(pkDefault);

    CTraceRecorder kLog;
    // An empty path is refused before any source is searched, and this is logged at ERROR level.
    EXPECT_EQ(Files().Open(Qe_String(""), Handler_t::BUFFERING_DEFAULT), nullptr);
    EXPECT_EQ(kLog.Count("ERROR: CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n"), 1u);
    EXPECT_EQ(Files().Open(Qe_String("missing.txt"), Handler_t::BUFFERING_DEFAULT), nullptr);
    // The count matches the message without its level prefix. The warning is the last line, so the
    // lookup failure is logged before it.
    EXPECT_EQ(kLog.Count("CGUIResourceFileHandler::Open: Could not find file 'missing.txt'.\n"), 1u);
    EXPECT_EQ(kLog.Lines().back(), "WARNING: CGUIResourceFileHandler::Open: Could not open file missing.txt.\n");
}

// An empty disk file cannot be buffered (a memory file needs bytes): the next source is tried.
TEST_F(ResourceFileHandlerTest, EmptyDiskFile)
{
    Put("empty.bin", "");
    Files().SetResourcePathPrefix(Qe_String(m_kDir.c_str()));
    static Qe_UByte aubBlock[] = {'m', 'e', 'm'};
    // The memory resource shares its name with the empty disk file, so it is the source Open falls
    // back to.
    Files().AddMemoryResource(Qe_String("empty.bin"), 3, aubBlock);
    CTraceRecorder kLog;
    // BUFFERING_ALWAYS forces the disk file into a memory copy. A zero-byte file gets no copy, so
    // Open goes on and returns the three-byte block.
    Qe_File* pkFile = Files().Open(Qe_String("empty.bin"), Handler_t::BUFFERING_ALWAYS);
    ASSERT_NE(pkFile, nullptr);
    EXPECT_EQ(ReadAll(pkFile), "mem");
    EXPECT_EQ(kLog.Count("CGUIResourceFileHandler::Open: Could not create Memoryfile '" + m_kDir +
                         "/empty.bin' from disk. Reason: 1.\n"),
              1u);
    Files().Close(pkFile);
    // Unbuffered, the empty disk file opens with size 0, so the refusal above applies only to
    // buffered opens.
    pkFile = Files().Open(Qe_String("empty.bin"), Handler_t::BUFFERING_OFF);
    ASSERT_NE(pkFile, nullptr);
    EXPECT_EQ(pkFile->GetFilesize(), 0u);
    Files().Close(pkFile);
}

TEST_F(ResourceFileHandlerTest, MemoryResources)
{
    static Qe_UByte aubFirst[] = {'o', 'n', 'e'};
    static Qe_UByte aubSecond[] = {'t', 'w', 'o', '!'};
    // A null block is refused and nothing is registered under "m".
    EXPECT_FALSE(Files().AddMemoryResource(Qe_String("m"), 3, nullptr));
    EXPECT_TRUE(Files().AddMemoryResource(Qe_String("m"), 3, aubFirst));
    // The directory holds no file "m", so the disk lookup misses and the memory block is used.
    Files().SetResourcePathPrefix(Qe_String(m_kDir.c_str()));
    Qe_File* pkFile = Files().Open(Qe_String("m"), Handler_t::BUFFERING_DEFAULT);
    ASSERT_NE(pkFile, nullptr);
    EXPECT_EQ(ReadAll(pkFile), "one");
    // Adding under an existing name succeeds and replaces the block for later opens.
    EXPECT_TRUE(Files().AddMemoryResource(Qe_String("m"), 4, aubSecond));
    Qe_File* pkSecond = Files().Open(Qe_String("m"), Handler_t::BUFFERING_DEFAULT);
    ASSERT_NE(pkSecond, nullptr);
    EXPECT_EQ(ReadAll(pkSecond), "two!");
    // The handle opened before the replacement still reads the old block.
    EXPECT_EQ(ReadAll(pkFile), "one");
    EXPECT_TRUE(Files().RemoveMemoryResource(Qe_String("m")));
    // A second removal of the same name returns false.
    EXPECT_FALSE(Files().RemoveMemoryResource(Qe_String("m")));
    // With neither a memory block nor a disk file named "m", Open returns null.
    EXPECT_EQ(Files().Open(Qe_String("m"), Handler_t::BUFFERING_DEFAULT), nullptr);
    // A disk file of the same name comes first.
    Put("m", "disk");
    Files().AddMemoryResource(Qe_String("m"), 3, aubFirst);
    Qe_File* pkDisk = Files().Open(Qe_String("m"), Handler_t::BUFFERING_DEFAULT);
    // Under the default order the disk file "disk" wins over the re-added memory block.
    EXPECT_EQ(ReadAll(pkDisk), "disk");
    Files().Close(pkDisk);
    Files().Close(pkFile);
    Files().Close(pkSecond);
}

TEST_F(ResourceFileHandlerTest, OpenOrders)
{
    Put("both.txt", "from disk");
    Put("diskonly.txt", "only disk");
    // Container with one entry whose name collides with a disk file; "diskonly.txt" exists only on
    // disk.
    const std::vector<unsigned char> aContainer = MakeContainer({{"both.txt", "from container"}});
    Files().SetResourcePathPrefix(Qe_String(m_kDir.c_str()));
    ASSERT_TRUE(Files().SetResourceData(aContainer.data()));

    // Default order: the disk file is found before the container entry.
    Qe_File* pkFile = Files().Open(Qe_String("both.txt"), Handler_t::BUFFERING_DEFAULT);
    EXPECT_EQ(ReadAll(pkFile), "from disk");
    Files().Close(pkFile);

    // From here on the container is searched before the disk.
    Files().SetFileOpenOrder(Handler_t::RESOURCE_FILE_FIRST);
    pkFile = Files().Open(Qe_String("both.txt"), Handler_t::BUFFERING_DEFAULT);
    EXPECT_EQ(ReadAll(pkFile), "from container");
    Files().Close(pkFile);
    {
        CTraceRecorder kLog;
        // The container lookup fails and logs an ERROR, yet Open still falls through to the disk
        // file.
        pkFile = Files().Open(Qe_String("diskonly.txt"), Handler_t::BUFFERING_DEFAULT);
        EXPECT_EQ(ReadAll(pkFile), "only disk");
        EXPECT_EQ(kLog.Count("ERROR: CGUIResourceFileHandler::Open: Could not find file 'diskonly.txt'.\n"), 1u);
        Files().Close(pkFile);
    }

    static Qe_UByte aubBlock[] = {'x'};
    Files().AddMemoryResource(Qe_String("both.txt"), 1, aubBlock);
    // An out-of-range order value logs a warning. The file still opens and reads "x", the memory
    // block, even though the container and the disk both hold "both.txt".
    Files().SetFileOpenOrder(static_cast<Handler_t::FileOpenOrder_t>(7));
    CTraceRecorder kLog;
    pkFile = Files().Open(Qe_String("both.txt"), Handler_t::BUFFERING_DEFAULT);
    EXPECT_EQ(ReadAll(pkFile), "x");
    EXPECT_EQ(kLog.Count("WARNING: CGUIResourceFileHandler::Open: File open order uninitialized.\n"), 1u);
    Files().Close(pkFile);
}

// Versions 0 to 2, padding by alignment, buffered and unbuffered entries of a container in memory.
TEST_F(ResourceFileHandlerTest, ContainerLayouts)
{
    // Four entries: a plain name, a nested path, a UTF-8 name and an empty file, so that every
    // layout is tried on each kind of path.
    const std::vector<ContainerEntry> akEntries = {
        {"abcde", "five"}, {"dir/x.png", "png bytes"}, {"\xC3\xA4\xC3\xB6.txt", "umlauts"}, {"zero", ""}};
    // A version 1 container: directory at 16; "abcde", its NUL and 2 padding bytes, then size and offset.
    const std::vector<unsigned char> aV1 = MakeContainer(akEntries, 1);
    // 16 + 5 is the terminator after "abcde", and 16 + 6 the first padding byte. The 6 name bytes
    // from offset 16 end at 22, and 2 padding bytes bring the size field to 24; its high byte is 0
    // for a size of 4.
    ASSERT_EQ(aV1[16 + 5], 0);
    ASSERT_EQ(aV1[16 + 6], 0xEE);
    ASSERT_EQ(aV1[16 + 8], 0);
    // Layouts: version 1 and version 0, then version 2 with alignments 1 and 8.
    for (const std::vector<unsigned char>& aContainer :
         {aV1, MakeContainer(akEntries, 0), MakeContainer(akEntries, 2, 1), MakeContainer(akEntries, 2, 8)})
    {
        // Each layout starts from a new handler. Otherwise the entry counts of earlier containers
        // would add up, as they do in SeveralContainersAndRemoval.
        Handler_t::DeleteInstance();
        ASSERT_TRUE(Files().SetResourceData(aContainer.data()));
        // The empty entry is counted too, so all four directory entries are kept.
        EXPECT_EQ(Files().GetFileSearchEntryCount(), 4u);
        for (const ContainerEntry& rkEntry : akEntries)
        {
            // The empty entry is skipped here and checked at the end of the loop.
            if (rkEntry.kData.empty())
            {
                continue;
            }
            // Built as UTF-8 so that the umlaut path matches the bytes stored in the directory.
            const Qe_String kPath(rkEntry.kPath.c_str(), 0, Qe_String::eUTF8);
            Qe_File* pkFile = Files().Open(kPath, Handler_t::BUFFERING_DEFAULT);
            ASSERT_NE(pkFile, nullptr) << rkEntry.kPath;
            EXPECT_EQ(ReadAll(pkFile), rkEntry.kData);
            // Unbuffered: the bytes in place.
            ASSERT_NE(pkFile->GetConstantData(), nullptr);
            Qe_UInt uiSize = 0;
            const Qe_UByte* pubData = nullptr;
            // The pointer GetFileInformation returns is the same address the unbuffered handle
            // exposes, inside the container block.
            EXPECT_TRUE(Files().GetFileInformation(kPath, uiSize, &pubData));
            EXPECT_EQ(uiSize, rkEntry.kData.size());
            EXPECT_EQ(pubData, pkFile->GetConstantData());
            Files().Close(pkFile);
            // BUFFERING_ALWAYS gives a copy, so the handle exposes no constant data, yet it reads
            // the same bytes.
            pkFile = Files().Open(kPath, Handler_t::BUFFERING_ALWAYS);
            EXPECT_EQ(pkFile->GetConstantData(), nullptr);
            EXPECT_EQ(ReadAll(pkFile), rkEntry.kData);
            Files().Close(pkFile);
        }
        // Paths match exactly.
        EXPECT_EQ(Files().Open(Qe_String("ABCDE"), Handler_t::BUFFERING_DEFAULT), nullptr);
        // An empty entry does not open unbuffered.
        EXPECT_EQ(Files().Open(Qe_String("zero"), Handler_t::BUFFERING_OFF), nullptr);
    }
}

TEST_F(ResourceFileHandlerTest, ContainerOnDiskWithAndWithoutROMEmulation)
{
    // Version 2 container with alignment 4, which the log reports as 32 bits.
    const std::string kContainer = Put("pack.res", MakeContainer({{"a", "alpha"}, {"b", "beta"}}, 2, 4));
    Files().SetResourcePathPrefix(Qe_String(m_kDir.c_str()));
    {
        CTraceRecorder kLog;
        // false means no ROM emulation, so the name is joined with the prefix, as the logged path
        // shows.
        ASSERT_TRUE(Files().SetResourceFile(Qe_String("pack.res"), false));
        EXPECT_EQ(kLog.Count("DEBUG: CGUIResourceFileHandler::SetResourceFile: Opening resource file '" + m_kDir +
                             "/pack.res'...\n"),
                  1u);
        EXPECT_EQ(kLog.Count("DEBUG: CGUIResourceFileHandler::SetResourceFile: Version:2.\n"), 1u);
        EXPECT_EQ(kLog.Count("DEBUG: CGUIResourceFileHandler::SetResourceFile: uiFileCnt:2.\n"), 1u);
        EXPECT_EQ(kLog.Count("DEBUG: CGUIResourceFileHandler::SetResourceFile: uiAlignment:32 bits.\n"), 1u);
    }
    Qe_File* pkFile = Files().Open(Qe_String("b"), Handler_t::BUFFERING_OFF);
    ASSERT_NE(pkFile, nullptr);
    EXPECT_EQ(ReadAll(pkFile), "beta");
    Qe_UInt uiSize = 0;
    // The pointer is preset to a non-null value so the test can see GetFileInformation overwrite
    // it with null. Without ROM emulation a container on disk has no bytes in memory to point at.
    const Qe_UByte* pubData = reinterpret_cast<const Qe_UByte*>(1);
    EXPECT_TRUE(Files().GetFileInformation(Qe_String("a"), uiSize, &pubData));
    EXPECT_EQ(uiSize, 5u);
    EXPECT_EQ(pubData, nullptr);
    // An unknown name returns false and resets the size to 0.
    EXPECT_FALSE(Files().GetFileInformation(Qe_String("c"), uiSize, &pubData));
    EXPECT_EQ(uiSize, 0u);
    Files().Close(pkFile);
    // A container loaded from disk is removed by the same name it was loaded under.
    EXPECT_TRUE(Files().RemoveResourceFile(Qe_String("pack.res")));
    EXPECT_EQ(Files().GetResourceFileCount(), 0u);

    // ROM emulation reads the path as given, without the prefix; the block goes with the container.
    EXPECT_FALSE(Files().SetResourceFile(Qe_String("pack.res"), true));
    ASSERT_TRUE(Files().SetResourceFile(Qe_String(kContainer.c_str()), true));
    pkFile = Files().Open(Qe_String("a"), Handler_t::BUFFERING_OFF);
    EXPECT_EQ(ReadAll(pkFile), "alpha");
    // With ROM emulation an unbuffered entry exposes its bytes in place.
    EXPECT_NE(pkFile->GetConstantData(), nullptr);
    Files().Close(pkFile);

    CTraceRecorder kLog;
    // A missing container file logs an ERROR and returns false rather than throwing.
    EXPECT_FALSE(Files().SetResourceFile(Qe_String("nothere.res"), false));
    EXPECT_EQ(kLog.Count("ERROR: CGUIResourceFileHandler::SetResourceFile: Could not open Resource file.\n"), 1u);
    // Removing a container that was never loaded fails, and the warning is the last log line.
    EXPECT_FALSE(Files().RemoveResourceFile(Qe_String("nothere.res")));
    EXPECT_EQ(kLog.Lines().back(),
              "WARNING: CGUIResourceFileHandler::RemoveResourceFile: Could not remove Resource file.\n");
}

TEST_F(ResourceFileHandlerTest, SameEntryHandedOutTwice)
{
    const std::vector<unsigned char> aContainer = MakeContainer({{"e", "entry"}});
    ASSERT_TRUE(Files().SetResourceData(aContainer.data()));
    // The same checks run once unbuffered and once buffered.
    for (Handler_t::BufferingStrategy_t eBuffering : {Handler_t::BUFFERING_OFF, Handler_t::BUFFERING_ALWAYS})
    {
        Qe_File* pkFirst = Files().Open(Qe_String("e"), eBuffering);
        Qe_UByte ubByte = 0;
        pkFirst->Read8(&ubByte, 1);
        Qe_File* pkSecond = Files().Open(Qe_String("e"), eBuffering);
        // A second open of a container entry returns the very same handle.
        EXPECT_EQ(pkFirst, pkSecond);
        // The position the first holder left.
        EXPECT_EQ(pkSecond->GetPosition(), 1u);
        // Closing one holder leaves the handle readable for the other. The second close still
        // succeeds and a third fails, so each Open is matched by one Close.
        EXPECT_TRUE(Files().Close(pkFirst));
        EXPECT_EQ(ReadAll(pkSecond), "entry");
        EXPECT_TRUE(Files().Close(pkSecond));
        EXPECT_FALSE(Files().Close(pkSecond));
    }
    int iNotOurs = 0;
    // A pointer the handler never handed out, and null, are both refused.
    EXPECT_FALSE(Files().Close(reinterpret_cast<Qe_File*>(&iNotOurs)));
    EXPECT_FALSE(Files().Close(nullptr));
}

TEST_F(ResourceFileHandlerTest, SeveralContainersAndRemoval)
{
    const std::vector<unsigned char> aFirst = MakeContainer({{"shared", "first"}, {"one", "1"}});
    // The second container uses version 2 with alignment 1 and shares the path "shared" with the
    // first.
    const std::vector<unsigned char> aSecond = MakeContainer({{"shared", "second"}, {"two", "2"}}, 2, 1);
    ASSERT_TRUE(Files().SetResourceData(aFirst.data()));
    ASSERT_TRUE(Files().SetResourceData(aSecond.data()));
    // The count is the sum 2 + 2; the duplicate path is counted once in each container.
    EXPECT_EQ(Files().GetFileSearchEntryCount(), 4u);

    // The container loaded last wins a path both hold.
    Qe_File* pkFile = Files().Open(Qe_String("shared"), Handler_t::BUFFERING_DEFAULT);
    EXPECT_EQ(ReadAll(pkFile), "second");
    Files().Close(pkFile);

    // Removing a container closes its open files; entries of the other stay readable.
    Qe_File* pkTwo = Files().Open(Qe_String("two"), Handler_t::BUFFERING_DEFAULT);
    Qe_File* pkOne = Files().Open(Qe_String("one"), Handler_t::BUFFERING_DEFAULT);
    // A container from memory is removed by its data pointer. Its open files are closed with it,
    // so the later Close of pkTwo fails.
    EXPECT_TRUE(Files().RemoveResourceData(aSecond.data()));
    EXPECT_FALSE(Files().Close(pkTwo));
    EXPECT_EQ(ReadAll(pkOne), "1");
    // With the second container gone, "shared" resolves to the first container again.
    pkFile = Files().Open(Qe_String("shared"), Handler_t::BUFFERING_DEFAULT);
    EXPECT_EQ(ReadAll(pkFile), "first");
    EXPECT_EQ(Files().Open(Qe_String("two"), Handler_t::BUFFERING_DEFAULT), nullptr);
    Files().Close(pkFile);

    // A third container after a removal gets a fresh segment; removing the first leaves it alone.
    const std::vector<unsigned char> aThird = MakeContainer({{"three", "3"}});
    ASSERT_TRUE(Files().SetResourceData(aThird.data()));
    // Removing the first container closes pkOne, while the third container's entry still opens.
    EXPECT_TRUE(Files().RemoveResourceData(aFirst.data()));
    EXPECT_FALSE(Files().Close(pkOne));
    pkFile = Files().Open(Qe_String("three"), Handler_t::BUFFERING_DEFAULT);
    EXPECT_EQ(ReadAll(pkFile), "3");
    Files().Close(pkFile);
    CTraceRecorder kLog;
    // A second removal of the same block fails with a warning.
    EXPECT_FALSE(Files().RemoveResourceData(aFirst.data()));
    EXPECT_EQ(kLog.Lines().back(),
              "WARNING: CGUIResourceFileHandler::RemoveResourceData: Could not remove Resource file.\n");

    // Unloading drops every container and every search entry at once.
    Files().UnloadResourceFile();
    EXPECT_EQ(Files().GetResourceFileCount(), 0u);
    EXPECT_EQ(Files().GetFileSearchEntryCount(), 0u);
}

TEST_F(ResourceFileHandlerTest, DeInitClosesWhatIsLeftOpen)
{
    const std::vector<unsigned char> aContainer = MakeContainer({{"a", "1"}, {"b", "2"}});
    ASSERT_TRUE(Files().SetResourceData(aContainer.data()));
    static Qe_UByte aubBlock[] = {'m'};
    Files().AddMemoryResource(Qe_String("m"), 1, aubBlock);
    // Two handles, one from the container and one from the memory block, are left open on purpose.
    Files().Open(Qe_String("a"), Handler_t::BUFFERING_DEFAULT);
    Files().Open(Qe_String("m"), Handler_t::BUFFERING_DEFAULT);
    CTraceRecorder kLog;
    // DeInit reports the two open handles in its one log line, drops the containers, and leaves
    // "m" unopenable.
    Files().DeInit();
    EXPECT_EQ(kLog.Lines(),
              std::vector<std::string>{"WARNING: CGUIResourceFileHandler::DeInit: There were 2 file handles not closed! \n"});
    EXPECT_EQ(Files().GetResourceFileCount(), 0u);
    EXPECT_EQ(Files().Open(Qe_String("m"), Handler_t::BUFFERING_DEFAULT), nullptr);
}

TEST_F(ResourceFileHandlerTest, RefusedVersions)
{
    std::vector<unsigned char> aContainer = MakeContainer({{"a", "1"}}, 2);
    // Offset 0 holds the version; 3 is above the handler's version 2, as the log states.
    SetBigEndian32(aContainer, 0, 3);
    CTraceRecorder kLog;
    // A too-new version throws CGUIException instead of returning false, and no container is kept.
    EXPECT_THROW(Files().SetResourceData(aContainer.data()), CGUIException);
    EXPECT_EQ(kLog.Count("ERROR: CGUIResourceFileHandler::ReadResourceHeader: HandlerVersion (2) < ResourceFileVersion (3).\n"),
              1u);
    EXPECT_EQ(Files().GetResourceFileCount(), 0u);
    const std::string kPath = Put("v3.res", aContainer);
    // Loading from disk throws the same way, with or without ROM emulation.
    EXPECT_THROW(Files().SetResourceFile(Qe_String(kPath.c_str()), false), CGUIException);
    EXPECT_THROW(Files().SetResourceFile(Qe_String(kPath.c_str()), true), CGUIException);
    EXPECT_EQ(Files().GetResourceFileCount(), 0u);
    // A null block returns false without throwing.
    EXPECT_FALSE(Files().SetResourceData(nullptr));
}

// Damaged directories end in a clean refusal or a skipped entry, never in reads past the container.
TEST_F(ResourceFileHandlerTest, DamagedDirectories)
{
    // A count the directory cannot hold: refused before any table grows.
    {
        std::vector<unsigned char> aContainer = MakeContainer({{"a", "1"}});
        // Offset 8 holds the entry count; 0x10000000 is 268435456 entries, far more than the 12
        // directory bytes can describe.
        SetBigEndian32(aContainer, 8, 0x10000000u);
        CTraceRecorder kLog;
        EXPECT_FALSE(Files().SetResourceData(aContainer.data()));
        EXPECT_EQ(kLog.Count("CGUIResourceFileHandler::SetupSearchTable: 268435456 entries cannot fit in the 12 "
                             "directory bytes of resource file '(memory)'.\n"),
                  1u)
            << kLog.Lines().back();
        EXPECT_EQ(Files().GetResourceFileCount(), 0u);
        const std::string kPath = Put("count.res", aContainer);
        // The same damaged container is refused from disk too, in both modes.
        EXPECT_FALSE(Files().SetResourceFile(Qe_String(kPath.c_str()), false));
        EXPECT_FALSE(Files().SetResourceFile(Qe_String(kPath.c_str()), true));
        EXPECT_EQ(Files().GetResourceFileCount(), 0u);
    }
    // A path not ended within 255 bytes.
    {
        // 255 'p' plus the terminator need 256 bytes, so no terminator lies within 255 and the
        // container is refused. With 254 'p' the terminator is the 255th byte, which is accepted.
        const std::vector<unsigned char> aLong = MakeContainer({{std::string(255, 'p'), "1"}}, 2, 1);
        CTraceRecorder kLog;
        EXPECT_FALSE(Files().SetResourceData(aLong.data()));
        EXPECT_EQ(kLog.Count("does not end within 255 bytes.\n"), 1u);
        const std::vector<unsigned char> aLongest = MakeContainer({{std::string(254, 'p'), "1"}}, 2, 1);
        EXPECT_TRUE(Files().SetResourceData(aLongest.data()));
        // Unloaded so the next block starts with no search entries.
        Files().UnloadResourceFile();
    }
    // Entries that reach past the container are skipped; the others stay.
    {
        std::vector<unsigned char> aContainer = MakeContainer({{"good", "ok"}, {"bad", "xy"}, {"huge", "z"}}, 2, 1);
        // "bad": offset past the end; "huge": offset + size wraps 32 bits.
        const size_t uiBad = 32 + 5 + 8 + 4;
        // The offset field of "bad" is set to the container's length, one past its last byte.
        SetBigEndian32(aContainer, uiBad + 4, static_cast<std::uint32_t>(aContainer.size()));
        // "huge" starts at 49 + 8 = 57, and its 5 name bytes put its size field at 62. A size of
        // 0xFFFFFFFF makes offset plus size wrap.
        const size_t uiHuge = uiBad + 8 + 5;
        SetBigEndian32(aContainer, uiHuge, 0xFFFFFFFFu);
        CTraceRecorder kLog;
        ASSERT_TRUE(Files().SetResourceData(aContainer.data()));
        // Only "good" stays searchable; each damaged entry is logged and skipped.
        EXPECT_EQ(Files().GetFileSearchEntryCount(), 1u);
        EXPECT_EQ(kLog.Count("Entry 'bad' of resource file '(memory)' lies outside the container; skipped.\n"), 1u);
        EXPECT_EQ(kLog.Count("Entry 'huge' of resource file '(memory)' lies outside the container; skipped.\n"), 1u);
        Qe_File* pkFile = Files().Open(Qe_String("good"), Handler_t::BUFFERING_DEFAULT);
        EXPECT_EQ(ReadAll(pkFile), "ok");
        Files().UnloadResourceFile();
    }
    // A container in memory ends at its header's size, even when the data would lie behind it.
    {
        std::vector<unsigned char> aContainer = MakeContainer({{"a", "12345"}, {"b", "6"}});
        // Offset 12 holds the container size. One less than the real length cuts off the last data
        // byte, the "6" of "b", so only "b" falls outside.
        SetBigEndian32(aContainer, 12, static_cast<std::uint32_t>(aContainer.size() - 1));
        ASSERT_TRUE(Files().SetResourceData(aContainer.data()));
        Qe_UInt uiSize = 0;
        EXPECT_TRUE(Files().GetFileInformation(Qe_String("a"), uiSize));
        EXPECT_FALSE(Files().GetFileInformation(Qe_String("b"), uiSize));
        Files().UnloadResourceFile();
        // A header length beyond the size: the directory is read only within the size.
        SetBigEndian32(aContainer, 4, 0xFFFFFFFFu);
        SetBigEndian32(aContainer, 12, 20);
        EXPECT_FALSE(Files().SetResourceData(aContainer.data()));
    }
    // The directory ends inside an entry.
    {
        std::vector<unsigned char> aContainer = MakeContainer({{"a", ""}, {"b", ""}}, 2, 64);
        // 32 header bytes, then 72 for entry 0 ("a" with its terminator padded to 64, plus size
        // and offset). The extra 10 bytes end the directory inside entry 1.
        SetBigEndian32(aContainer, 4, 32 + 72 + 10);
        CTraceRecorder kLog;
        EXPECT_FALSE(Files().SetResourceData(aContainer.data()));
        EXPECT_EQ(kLog.Count("Entry 1 of resource file '(memory)' ends with the directory.\n"), 1u);
    }
}

// Segment 255 marks files from no container: the 256th container before a complete unload is refused.
TEST_F(ResourceFileHandlerTest, AtMost255Containers)
{
    const std::vector<unsigned char> aContainer = MakeContainer({{"a", "1"}});
    // The same block is accepted 255 times, each load taking a segment of its own.
    for (int i = 0; i < 255; ++i)
    {
        ASSERT_TRUE(Files().SetResourceData(aContainer.data())) << i;
    }
    // Removing one does not give its segment back.
    EXPECT_TRUE(Files().RemoveResourceData(aContainer.data()));
    CTraceRecorder kLog;
    // After a removal the 256th load is still refused, since a removed container's segment is not
    // reused.
    EXPECT_FALSE(Files().SetResourceData(aContainer.data()));
    EXPECT_EQ(kLog.Count("No segment left for another resource file"), 1u);
    Files().UnloadResourceFile();
    // A full unload makes segments available again.
    EXPECT_TRUE(Files().SetResourceData(aContainer.data()));
}

// A disk file that delivers fewer bytes than its size is not handed out with an undefined tail. Files
// of sysfs report a size of 4096 and hold a few bytes; without sysfs the case cannot be made here.
TEST_F(ResourceFileHandlerTest, BufferedDiskFileThatReadsShortFails)
{
    std::ifstream kProbe("/sys/devices/system/cpu/online", std::ios::binary);
    const std::string kContent((std::istreambuf_iterator<char>(kProbe)), std::istreambuf_iterator<char>());
    // The test is skipped when the probe file is absent or its content does not fall short of 4096
    // bytes.
    if (kContent.empty() || kContent.size() >= 4096)
    {
        GTEST_SKIP() << "no sysfs file whose size exceeds its content";
    }
    Files().SetResourcePathPrefix(Qe_String("/sys/devices/system/cpu"));
    CTraceRecorder kLog;
    // A buffered open fails when fewer bytes are read than the reported size, and the log gives
    // both numbers.
    EXPECT_EQ(Files().Open(Qe_String("online"), Handler_t::BUFFERING_ALWAYS), nullptr);
    EXPECT_EQ(kLog.Count("CGUIResourceFileHandler::Open: Could not read file '/sys/devices/system/cpu/online' from "
                         "disk. Read " +
                         std::to_string(kContent.size()) + " of 4096 bytes.\n"),
              1u);
    // The same file still opens unbuffered, so the short-read check applies only to buffered
    // opens.
    Qe_File* pkFile = Files().Open(Qe_String("online"), Handler_t::BUFFERING_OFF);
    ASSERT_NE(pkFile, nullptr);
    Files().Close(pkFile);
}

// Containers made by skylet-pack (the fuzzing samples) read back entry by entry, a path of non-ASCII
// characters included, whose padding counts UTF-16 units.
TEST_F(ResourceFileHandlerTest, ContainersOfThePacker)
{
    // Sample containers in the fuzzing corpus, read from the source tree.
    const std::string kDir = std::string(SKYLET_TEST_SOURCE_DIR) + "/../fuzz/corpus/resource_container/";
    const std::vector<std::pair<std::string, std::string>> akEntries = {
        {"a", "AAAA"}, {"b.png", "png!"}, {"dir/x.xml", "<X>1</X>\n"}, {"images/logo.png", "logo"},
        {"\xC3\xA4.txt", "uml"}};
    for (const char* pcContainer : {"pack_v1.res", "pack_v2_align8.res"})
    {
        Handler_t::DeleteInstance();
        // Loaded by full path with ROM emulation, so no prefix is involved.
        ASSERT_TRUE(Files().SetResourceFile(Qe_String((kDir + pcContainer).c_str()), true)) << pcContainer;
        // The count equals the listed entries, so each container holds exactly these files.
        EXPECT_EQ(Files().GetFileSearchEntryCount(), akEntries.size());
        for (const auto& rkEntry : akEntries)
        {
            // Paths are built as UTF-8 so the non-ASCII name matches the container's directory
            // bytes.
            Qe_File* pkFile = Files().Open(Qe_String(rkEntry.first.c_str(), 0, Qe_String::eUTF8),
                                           Handler_t::BUFFERING_DEFAULT);
            ASSERT_NE(pkFile, nullptr) << rkEntry.first;
            EXPECT_EQ(ReadAll(pkFile), rkEntry.second);
            Files().Close(pkFile);
        }
    }
}
