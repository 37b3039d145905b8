/*
 * Tests the POSIX file-system wrapper, its directory entries and its directory object against the
 * real file system. Helpers convert between Qe_String and std::string, and every wrapper call goes
 * through the process-wide instance returned by FileSystem(). Fixtures build a fresh directory for
 * each test, holding a subdirectory "dir" and a 12-byte "file", and delete it afterwards.
 * CTraceRecorder collects the lines logged while it is alive, so tests can count exact messages.
 * Tests that change the working directory or HOME restore them before they finish, so later tests
 * see the process as they expect.
 */
#include "tests/core/TraceRecorder.h"

#include "platform/linux/GUIDirInfoPOSIX.h"
#include "platform/linux/GUIDirectoryPOSIX.h"
#include "platform/linux/GUIFileSysWrapPOSIX.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{

// Copies the UTF-8 buffer into a std::string and frees it with delete[]. A null buffer gives an
// empty string.
std::string Text(const Qe_String& kText)
{
    Qe_UTF8* pubText = kText.ToUTF8_Alloc();
    std::string kResult = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

// Builds a Qe_String from the std::string's UTF-8 bytes, so tests can pass plain literals.
Qe_String Str(const std::string& kText)
{
    return Qe_String(kText.c_str(), 0, Qe_String::eUTF8);
}

CGUIFileSysWrap& FileSystem()
{
    return CGUIFileSysWrap::GetInstance();
}

TEST(CGUIFileSysWrapPOSIXTest, TheProcessWideWrapperIsThePOSIXOne)
{
    EXPECT_NE(dynamic_cast<CGUIFileSysWrapPOSIX*>(&FileSystem()), nullptr);
    EXPECT_EQ(&FileSystem(), &CGUIFileSysWrap::GetInstance());
    // The getcwd result is the reference value, so this test assumes the working directory fits in
    // 4096 bytes.
    char acBuffer[4096];
    ASSERT_NE(getcwd(acBuffer, sizeof(acBuffer)), nullptr);
    EXPECT_EQ(Text(FileSystem().GetCurrentPath()), acBuffer);
    EXPECT_EQ(Text(FileSystem().GetDirSeparator()), "/");
    EXPECT_EQ(Text(FileSystem().GetRootPath()), "/");
    const std::string kExecutable = Text(FileSystem().GetExecutablePath());
    ASSERT_FALSE(kExecutable.empty());
    EXPECT_EQ(kExecutable.back(), '/');
    // The executable path is the program's directory with a trailing separator, so appending the
    // binary's name must name an existing file.
    EXPECT_TRUE(std::filesystem::exists(kExecutable + "platform_tests"));
}

TEST(CGUIFileSysWrapPOSIXTest, PlatformForm)
{
    // Backslashes become slashes, and at most one trailing slash is dropped unless the path is the
    // root. So "/a//" becomes "/a/", "//" becomes "/", and "a\\b\\" becomes "a/b". Dot components
    // and doubled separators inside a path are kept as they are.
    const std::pair<const char*, const char*> akCases[] = {
        {"", ""},
        {"\\", "/"},
        {"/", "/"},
        {"//", "/"},
        {"/usr/lib/", "/usr/lib"},
        {"/a//", "/a/"},
        {"D:\\data\\img.png", "D:/data/img.png"},
        {"a\\b/", "a/b"},
        {"a\\b\\", "a/b"},
        {"a\\\\b", "a//b"},
        {"./x", "./x"},
        {"../a/./b", "../a/./b"},
    };
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(Text(FileSystem().MakePlatformPath(Str(rkCase.first))), rkCase.second) << rkCase.first;
    }
    EXPECT_FALSE(FileSystem().IsStrAbsolute(Str("")));
    EXPECT_FALSE(FileSystem().IsStrAbsolute(Str("usr/lib")));
    EXPECT_TRUE(FileSystem().IsStrAbsolute(Str("/usr")));
    // The root counts as a drive in either separator form, but no deeper path does.
    EXPECT_TRUE(FileSystem().IsDrive(Str("\\")));
    EXPECT_TRUE(FileSystem().IsDrive(Str("/")));
    EXPECT_FALSE(FileSystem().IsDrive(Str("/usr")));
}

TEST(CGUIFileSysWrapPOSIXTest, HomePathFallsBackToTheRoot)
{
    const char* pcHome = std::getenv("HOME");
    // Copies HOME, because the pointer getenv returns may not survive the setenv below.
    const std::string kHome = pcHome != nullptr ? pcHome : "";
    setenv("HOME", "/home/somebody", 1);
    EXPECT_EQ(Text(FileSystem().GetHomePath()), "/home/somebody");
    unsetenv("HOME");
    // With HOME unset, the home path falls back to the root.
    EXPECT_EQ(Text(FileSystem().GetHomePath()), "/");
    // HOME is put back only if it existed; otherwise it stays unset, as it was.
    if (pcHome != nullptr)
    {
        setenv("HOME", kHome.c_str(), 1);
    }
}

TEST(CGUIFileSysWrapPOSIXTest, SetCurrentPathTakesOnlyAbsolutePaths)
{
    const Qe_String kBefore = FileSystem().GetCurrentPath();
    CTraceRecorder kTrace;
    EXPECT_FALSE(FileSystem().SetCurrentPath(Str("tmp")));
    // A relative path is refused before any chdir, and exactly one trace line names it.
    EXPECT_EQ(kTrace.Count("CGUIFileSysWrapPOSIX::SetCurrentPath: Unexpected non-absolute path 'tmp'.\n"),
              1u);
    EXPECT_FALSE(FileSystem().SetCurrentPath(Str("/no/such/directory")));
    EXPECT_EQ(kTrace.Count("Could not set the current working directory to the path '/no/such/directory'"),
              1u);
    // Neither failure moves the current path.
    EXPECT_EQ(FileSystem().GetCurrentPath(), kBefore);

    ASSERT_TRUE(FileSystem().SetCurrentPath(Str("/tmp/")));
    EXPECT_EQ(Text(FileSystem().GetCurrentPath()), "/tmp");
    char acBuffer[4096];
    const bool bChanged = getcwd(acBuffer, sizeof(acBuffer)) != nullptr && std::string(acBuffer) == "/tmp";
    ASSERT_TRUE(FileSystem().SetCurrentPath(kBefore));
    EXPECT_TRUE(bChanged);
}

// A fresh directory under the build's test output, removed after the test.
class CPOSIXFilesTest : public ::testing::Test
{
protected:
    // The name joins the process id with a per-process counter, so concurrent test processes and
    // successive fixtures never share a directory. remove_all clears anything left over under the
    // same name.
    CPOSIXFilesTest()
    {
        static int s_iCounter = 0;
        m_kRoot = std::string(SKYLET_TEST_OUTPUT_DIR) + "/posix_" + std::to_string(getpid()) + "_" +
                  std::to_string(++s_iCounter);
        std::filesystem::remove_all(m_kRoot);
        std::filesystem::create_directories(m_kRoot + "/dir");
        MakeFile("file", 12);
    }
    // remove_all also deletes the links, fifos and subdirectories that tests add.
    ~CPOSIXFilesTest() override { std::filesystem::remove_all(m_kRoot); }

    std::string Path(const std::string& kName) const { return m_kRoot + "/" + kName; }

    // ASSERT_NE inside this void helper ends only the helper, not the calling test.
    void MakeFile(const std::string& kName, size_t uiSize)
    {
        FILE* pkFile = std::fopen(Path(kName).c_str(), "wb");
        ASSERT_NE(pkFile, nullptr);
        const std::string kBytes(uiSize, 'x');
        std::fwrite(kBytes.data(), 1, kBytes.size(), pkFile);
        std::fclose(pkFile);
    }

    // The path is absolute, so the empty working directory is never used to resolve it.
    CGUIDirInfoPOSIX Entry(const std::string& kName) const
    {
        return CGUIDirInfoPOSIX(Str(Path(kName)), Str(""));
    }

    std::string m_kRoot;
};

TEST_F(CPOSIXFilesTest, ExistenceTestsAndSizes)
{
    // Link targets are relative, so they resolve against the link's own directory.
    std::filesystem::create_directory_symlink("dir", Path("dirlink"));
    std::filesystem::create_symlink("file", Path("filelink"));
    std::filesystem::create_symlink("missing", Path("dangling"));
    struct Case
    {
        const char* pcName;
        bool bFileOrDirectory;
        bool bFile;
        bool bDirectory;
    };
    // A link to a directory counts as existing but neither as a file nor as a directory, while a
    // link to a file counts as a file. A dangling link counts as missing.
    const Case akCases[] = {
        {"file", true, true, false},     {"dir", true, false, true},        {"dirlink", true, false, false},
        {"filelink", true, true, false}, {"dangling", false, false, false}, {"missing", false, false, false},
    };
    for (const Case& rkCase : akCases)
    {
        const Qe_String kPath = Str(Path(rkCase.pcName));
        EXPECT_EQ(FileSystem().CheckIfFileOrDirectoryExists(kPath), rkCase.bFileOrDirectory) << rkCase.pcName;
        EXPECT_EQ(FileSystem().CheckIfFileExists(kPath), rkCase.bFile) << rkCase.pcName;
        EXPECT_EQ(FileSystem().CheckIfDirectoryExists(kPath), rkCase.bDirectory) << rkCase.pcName;
    }
    EXPECT_EQ(FileSystem().GetFileSize(Str(Path("file"))), 12);
    // Size and time queries on a missing path both answer -1.
    EXPECT_EQ(FileSystem().GetFileSize(Str(Path("missing"))), -1);
    EXPECT_EQ(FileSystem().GetFileDateTime(Str(Path("missing"))), -1);

    // RemoveFile refuses a directory and leaves it in place.
    EXPECT_FALSE(FileSystem().RemoveFile(Str(Path("dir"))));
    EXPECT_TRUE(FileSystem().RemoveFile(Str(Path("file"))));
    EXPECT_FALSE(std::filesystem::exists(Path("file")));
}

TEST_F(CPOSIXFilesTest, EntryKinds)
{
    std::filesystem::create_directory_symlink("dir", Path("dirlink"));
    std::filesystem::create_symlink("missing", Path("dangling"));
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    MakeFile(".profile", 1);
    MakeFile("a.profile", 1);

    // An entry describes the link itself rather than its target: it is a symlink and not a
    // directory, and its size is the length of the link text.
    const CGUIDirInfoPOSIX kLink = Entry("dirlink");
    EXPECT_TRUE(kLink.IsSymLink());
    EXPECT_FALSE(kLink.IsDir());
    EXPECT_FALSE(kLink.IsFile());
    EXPECT_TRUE(kLink.CheckExist());
    EXPECT_EQ(kLink.GetSize(), 3); // the link text "dir"
    EXPECT_EQ(Text(kLink.ReadLink()), "dir");

    // A dangling link does not exist, yet it still reports itself as a symlink.
    EXPECT_FALSE(Entry("dangling").CheckExist());
    EXPECT_TRUE(Entry("dangling").IsSymLink());
    // A fifo is classed as a system entry, and a regular file is not.
    EXPECT_TRUE(Entry("fifo").IsSystem());
    EXPECT_FALSE(Entry("file").IsSystem());
    EXPECT_TRUE(Entry("file").IsFile());
    EXPECT_TRUE(Entry("dir").IsDir());
    // Only a name that begins with a dot is hidden; the dot inside "a.profile" does not count.
    EXPECT_TRUE(Entry(".profile").IsHidden());
    EXPECT_FALSE(Entry("a.profile").IsHidden());
    EXPECT_EQ(Text(Entry("file").ReadLink()), "");
    EXPECT_TRUE(Entry("file").IsReadable());
    EXPECT_TRUE(Entry("file").IsWritable());
    EXPECT_FALSE(Entry("file").IsExecutable());
    // The test created the file, so its owner is the effective user.
    EXPECT_EQ(Entry("file").GetOwnerID(), static_cast<Qe_UInt>(geteuid()));
    EXPECT_FALSE(Text(Entry("file").GetOwnerName()).empty());

    // Only "/" itself is the root; "x" under working directory "/" is not.
    EXPECT_TRUE(CGUIDirInfoPOSIX(Str("/"), Str("")).IsRoot());
    EXPECT_FALSE(CGUIDirInfoPOSIX(Str("/usr"), Str("")).IsRoot());
    EXPECT_FALSE(CGUIDirInfoPOSIX(Str("x"), Str("/")).IsRoot());
    // A relative entry resolves against its working directory.
    EXPECT_TRUE(CGUIDirInfoPOSIX(Str("dir/../file"), Str(m_kRoot)).IsFile());
}

TEST_F(CPOSIXFilesTest, TimesAreBrokenDownInUTC)
{
    // Sets both access and modification time to 86400 s, one day after the epoch, which is
    // 1970-01-02 00:00:00 UTC. 1970-01-01 was a Thursday, day 4 counting Sunday as 0, so the next
    // day is 5.
    const struct timeval akTimes[2] = {{86400, 0}, {86400, 0}};
    ASSERT_EQ(utimes(Path("file").c_str(), akTimes), 0);
    const CGUIDirInfo::GUIFileTime_t kTime = Entry("file").GetTimeLatestModified();
    // The raw stamp is split into two 32-bit words; 86400 fits in the low word, so the high word
    // is 0.
    EXPECT_EQ(kTime.rawTimeStamp.m_uiHigh, 0u);
    EXPECT_EQ(kTime.rawTimeStamp.m_uiLow, 86400u);
    EXPECT_EQ(kTime.iYear, 1970);
    EXPECT_EQ(kTime.iMonth, 1);
    EXPECT_EQ(kTime.iDay, 2);
    EXPECT_EQ(kTime.iHour, 0);
    EXPECT_EQ(kTime.iMin, 0);
    EXPECT_EQ(kTime.iSec, 0);
    EXPECT_EQ(kTime.iDayOfWeek, 5);
    // utimes set the access time too, so the latest-read time matches.
    EXPECT_EQ(Entry("file").GetTimeLatestRead().rawTimeStamp.m_uiLow, 86400u);
}

TEST_F(CPOSIXFilesTest, MissingEntryIsLoggedAndAnswersWithUnknowns)
{
    CTraceRecorder kTrace;
    const CGUIDirInfoPOSIX kMissing = Entry("missing");
    EXPECT_FALSE(kMissing.IsDir());
    // The failed lstat logs exactly one ERROR line, naming the method, the path and
    // strerror(ENOENT).
    ASSERT_EQ(kTrace.Lines().size(), 1u);
    EXPECT_NE(kTrace.Lines()[0].find("ERROR: CGUIDirInfoPOSIX::IsDir: lstat error for name '" +
                                     Path("missing") + "'. " + std::strerror(ENOENT) + ".\n"),
              std::string::npos)
        << kTrace.Lines()[0];
    kTrace.Clear();
    // The owner-name lookup goes through GetOwnerID, so its lstat error is logged under that
    // method's name.
    EXPECT_EQ(Text(kMissing.GetOwnerName()), "");
    EXPECT_EQ(kTrace.Count("CGUIDirInfoPOSIX::GetOwnerID: lstat error"), 1u);
    const CGUIDirInfo::GUIFileTime_t kTime = kMissing.GetTimeCreated();
    EXPECT_EQ(kTime.rawTimeStamp.m_uiHigh, 0u);
    // An unknown time has a zero high word, an all-ones low word, and -1 in its broken-down
    // fields.
    EXPECT_EQ(kTime.rawTimeStamp.m_uiLow, 0xFFFFFFFFu);
    EXPECT_EQ(kTime.iYear, -1);
    EXPECT_EQ(kTime.iDayOfWeek, -1);
    EXPECT_EQ(kMissing.GetGroupID(), CGUIDirInfo::ID_UNKNOWN);
}

TEST_F(CPOSIXFilesTest, DirectoryChanges)
{
    CGUIDirectoryPOSIX kDirectory(Str(m_kRoot), Str(""));
    // "dir" and "file" give 2, so subdirectories are counted along with files.
    EXPECT_EQ(kDirectory.CountFiles(), 2u);
    CTraceRecorder kTrace;

    EXPECT_TRUE(kDirectory.CreateSubDir(Str("new")));
    EXPECT_TRUE(std::filesystem::is_directory(Path("new")));
    EXPECT_EQ(kDirectory.CountFiles(), 3u);
    // Creating an existing subdirectory fails and logs strerror(EEXIST).
    EXPECT_FALSE(kDirectory.CreateSubDir(Str("new")));
    EXPECT_EQ(
        kTrace.Count(std::string("CGUIDirectoryPOSIX::CreateSubDir: Can not create the directory \"new\". ") +
                     std::strerror(EEXIST) + ".\n"),
        1u);

    EXPECT_TRUE(kDirectory.RenameFile(Str("file"), Str("renamed")));
    EXPECT_TRUE(std::filesystem::exists(Path("renamed")));
    // "file" was already renamed, so renaming it again fails with one logged line.
    EXPECT_FALSE(kDirectory.RenameFile(Str("file"), Str("again")));
    EXPECT_EQ(kTrace.Count("CGUIDirectoryPOSIX::RenameFile: Could not rename the file 'file' to 'again'.\n"),
              1u);
    EXPECT_TRUE(kDirectory.RemoveFile(Str("renamed")));
    EXPECT_FALSE(kDirectory.RemoveFile(Str("renamed")));
    // The count is back to 2: "dir" and "new".
    EXPECT_EQ(kDirectory.CountFiles(), 2u);
}

TEST_F(CPOSIXFilesTest, RemovingSubDirectories)
{
    // The tree holds nested directories, a hidden file, a link to a file outside "dir" and a
    // dangling link.
    std::filesystem::create_directories(Path("dir/nested/deeper"));
    MakeFile("dir/nested/deeper/x", 1);
    MakeFile("dir/.hidden", 1);
    std::filesystem::create_symlink(Path("file"), Path("dir/link"));
    std::filesystem::create_symlink("missing", Path("dir/dangling"));
    CGUIDirectoryPOSIX kDirectory(Str(m_kRoot), Str(""));
    CTraceRecorder kTrace;

    // Removal without recursion fails on a non-empty directory and touches none of its contents.
    EXPECT_FALSE(kDirectory.RemoveSubDir(Str("dir"), false));
    EXPECT_EQ(
        kTrace.Count("CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory 'dir'. The directory "
                     "might not be empty or the user does not have access permissions.\n"),
        1u);
    EXPECT_TRUE(std::filesystem::exists(Path("dir/.hidden")));

    // Recursive removal deletes hidden files and links without following them.
    EXPECT_TRUE(kDirectory.RemoveSubDir(Str("dir"), true));
    EXPECT_FALSE(std::filesystem::exists(Path("dir")));
    EXPECT_TRUE(std::filesystem::exists(Path("file"))); // the link's target survives
    // Only "file" is left.
    EXPECT_EQ(kDirectory.CountFiles(), 1u);
}

// Reaches the link reading behind GetExecutablePath with another link.
class CLinkReadingFileSystem : public CGUIFileSysWrapPOSIX
{
public:
    using CGUIFileSysWrapPOSIX::DirectoryOfLinkTarget;
};

// Calls the protected helper, made public by the using-declaration above, on a path that does not
// exist.
TEST(CGUIFileSysWrapPOSIXTest, UnreadableProgramLinkIsLoggedAndGivesAnEmptyPath)
{
    CLinkReadingFileSystem kFileSystem;
    CTraceRecorder kTrace;
    EXPECT_EQ(Text(kFileSystem.DirectoryOfLinkTarget("/no/such/link")), "");
    // The message names GetExecutablePath, the caller of the helper, rather than the helper
    // itself.
    EXPECT_EQ(kTrace.Count("ERROR: CGUIFileSysWrapPOSIX::GetExecutablePath: readlink() failed for "
                           "'/no/such/link'.\n"),
              1u);
}

// Enters a directory and then deletes it, so getcwd fails from then on.
TEST(CGUIFileSysWrapPOSIXTest, RemovedWorkingDirectoryIsReportedOnceAndLeavesTheCurrentPathEmpty)
{
    char acBefore[4096];
    ASSERT_NE(getcwd(acBefore, sizeof(acBefore)), nullptr);
    const std::string kGone =
        std::string(SKYLET_TEST_OUTPUT_DIR) + "/posix_gone_cwd_" + std::to_string(getpid());
    std::filesystem::create_directories(kGone);
    ASSERT_EQ(chdir(kGone.c_str()), 0);
    std::filesystem::remove(kGone);
    CTraceRecorder kTrace;
    {
        // A newly constructed wrapper reads the working directory itself; the block ends its
        // lifetime before chdir moves back.
        const CGUIFileSysWrapPOSIX kFileSystem;
        EXPECT_TRUE(kFileSystem.GetCurrentPath().IsEmpty());
    }
    // Restoring the directory before any check keeps later tests in a real directory.
    ASSERT_EQ(chdir(acBefore), 0);
    // A larger buffer cannot cure a missing directory: no growing, no second attempt.
    EXPECT_EQ(kTrace.Count("CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: getcwd failed.\n"), 1u);
}

TEST_F(CPOSIXFilesTest, LinkTargetOfTheLongestLengthIsReadWhole)
{
    // 4095 bytes is the longest link text the system keeps.
    std::string kTarget;
    // Appends ten-byte components while one more still fits: 409 of them make 4090 bytes, and 5
    // 'x' bytes bring the total to 4095.
    while (kTarget.size() + 10 <= 4095)
    {
        kTarget += "component/";
    }
    kTarget += std::string(4095 - kTarget.size(), 'x');
    ASSERT_EQ(kTarget.size(), 4095u);
    // Some file systems reject a link text this long, and the test is then skipped rather than
    // failed.
    if (symlink(kTarget.c_str(), Path("long").c_str()) != 0)
    {
        GTEST_SKIP() << "the file system refuses a link text of 4095 bytes: " << std::strerror(errno);
    }
    EXPECT_EQ(Text(Entry("long").ReadLink()), kTarget);
}

// Copies with CpFile inside the test directory.
class CPOSIXCopyTest : public CPOSIXFilesTest
{
protected:
    // The stream is closed in the inner block before utimes, so flushing and closing it cannot
    // overwrite the times set afterwards.
    void WriteFile(const std::string& kName, const std::string& kContents, time_t iModified)
    {
        {
            std::ofstream kOut(Path(kName), std::ios::binary | std::ios::trunc);
            kOut << kContents;
        }
        const struct timeval akTimes[2] = {{iModified, 0}, {iModified, 0}};
        ASSERT_EQ(utimes(Path(kName).c_str(), akTimes), 0);
    }

    std::string Contents(const std::string& kName) const
    {
        std::ifstream kIn(Path(kName), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    }

    struct stat Status(const std::string& kName) const
    {
        // Zero-filled, so a failed stat returns zeros besides failing the expectation.
        struct stat kStat;
        std::memset(&kStat, 0, sizeof(kStat));
        EXPECT_EQ(stat(Path(kName).c_str(), &kStat), 0) << kName;
        return kStat;
    }

    // Forwards to CpFile on the singleton, so relative names resolve against the current path.
    bool Copy(const std::string& kSource, const std::string& kDest, bool bOverwrite, bool bEvenIfIdentical)
    {
        return FileSystem().CpFile(Str(kSource), Str(kDest), bOverwrite, bEvenIfIdentical);
    }
};

TEST_F(CPOSIXCopyTest, RelativeSourceIntoADirectoryAndAnIdenticalCopyIsKept)
{
    WriteFile("a.txt", "original", 86400);
    // A distinct mode, so the copy can be checked for keeping it.
    ASSERT_EQ(chmod(Path("a.txt").c_str(), 0640), 0);
    const Qe_String kBefore = FileSystem().GetCurrentPath();
    // Moves into the test directory so that the relative source "a.txt" resolves there.
    ASSERT_TRUE(FileSystem().SetCurrentPath(Str(m_kRoot)));

    // A directory as the destination places the copy inside it under the source's name.
    const bool bCopied = Copy("a.txt", Path("dir"), false, false);
    EXPECT_TRUE(bCopied);
    EXPECT_EQ(Contents("dir/a.txt"), "original");
    // Masking with 07777 drops the file-type bits and keeps the permission and special bits.
    EXPECT_EQ(Status("dir/a.txt").st_mode & 07777, 0640u);
    EXPECT_EQ(Status("dir/a.txt").st_mtime, 86400);
    // The access time as the source has it after being read.
    EXPECT_EQ(Status("dir/a.txt").st_atime, Status("a.txt").st_atime);

    // Same time and size: counted as identical, nothing is copied (the changed bytes stay).
    WriteFile("dir/a.txt", "ORIGINAL", 86400);
    // Equal modification time and equal size count as identical. The copy is skipped, yet the call
    // still reports success.
    EXPECT_TRUE(Copy("a.txt", "dir", true, false));
    EXPECT_EQ(Contents("dir/a.txt"), "ORIGINAL");
    // Unless a copy is asked for even then.
    EXPECT_TRUE(Copy("a.txt", "dir", true, true));
    EXPECT_EQ(Contents("dir/a.txt"), "original");
    // Another time is no identical copy.
    WriteFile("dir/a.txt", "ORIGINAL", 90000);
    // The sizes are still equal, but the different time is enough to force a real copy.
    EXPECT_TRUE(Copy("a.txt", "dir/a.txt", true, false));
    EXPECT_EQ(Contents("dir/a.txt"), "original");

    ASSERT_TRUE(FileSystem().SetCurrentPath(kBefore));
}

TEST_F(CPOSIXCopyTest, ExistingTargetIsKeptWithoutOverwrite)
{
    WriteFile("a.txt", "new", 1000);
    WriteFile("b.txt", "old contents", 2000);
    CTraceRecorder kTrace;
    // Without overwrite an existing target is refused whatever bEvenIfIdentical says, and this is
    // logged at DEBUG level as a single line.
    EXPECT_FALSE(Copy(Path("a.txt"), Path("b.txt"), false, true));
    EXPECT_EQ(Contents("b.txt"), "old contents");
    EXPECT_EQ(kTrace.Lines(),
              std::vector<std::string>{"DEBUG: CGUIFileSysWrapPOSIX::CpFile: The destination "
                                       "file " +
                                       Path("b.txt") + " does exist and can not be overwritten.\n"});
}

TEST_F(CPOSIXCopyTest, CopiesFilesLargerThanOneBlockWhole)
{
    std::string kContents;
    // Builds over 10000 bytes of numbered text, so any lost or reordered chunk changes the result.
    for (int i = 0; kContents.size() < 10000; ++i)
    {
        kContents += std::to_string(i) + ",";
    }
    WriteFile("big", kContents, 5000);
    EXPECT_TRUE(Copy(Path("big"), Path("copy"), false, false));
    EXPECT_EQ(Contents("copy"), kContents);
}

TEST_F(CPOSIXCopyTest, RefusedCopiesAreLoggedAndLeaveTheFilesAlone)
{
    WriteFile("a.txt", "keep me", 1000);
    struct Case
    {
        std::string kSource;
        std::string kDest;
        const char* pcMessage;
    };
    // Each case must fail with exactly one ERROR line. Naming the directory m_kRoot as the
    // destination resolves to m_kRoot/a.txt, the source itself.
    const Case akCases[] = {
        {"", Path("x"), "CGUIFileSysWrapPOSIX::CpFile: The name of the source file is empty.\n"},
        {Path("a.txt"), "", "CGUIFileSysWrapPOSIX::CpFile: The name of the destination file is empty.\n"},
        {Path("missing"), Path("x"), "can not be opened.\n"},
        {Path("a.txt"), Path("a.txt"), " are the same file.\n"},
        // The same file under another name: truncating the target would empty the source.
        {Path("a.txt"), Path("dir/../a.txt"), " are the same file.\n"},
        {Path("a.txt"), m_kRoot, " are the same file.\n"},
        {Path("a.txt"), Path("no/such/dir/x"), " can not be opened for writing.\n"},
    };
    for (const Case& rkCase : akCases)
    {
        CTraceRecorder kTrace;
        EXPECT_FALSE(Copy(rkCase.kSource, rkCase.kDest, true, true)) << rkCase.kSource << " " << rkCase.kDest;
        ASSERT_EQ(kTrace.Lines().size(), 1u) << rkCase.kSource << " " << rkCase.kDest;
        // Each logged line carries "): ERROR: " before its message.
        EXPECT_NE(kTrace.Lines()[0].find("): ERROR: "), std::string::npos);
        EXPECT_NE(kTrace.Lines()[0].find(rkCase.pcMessage), std::string::npos) << kTrace.Lines()[0];
        EXPECT_EQ(Contents("a.txt"), "keep me");
    }
    // No case, including the missing source, leaves a partial target behind.
    EXPECT_FALSE(std::filesystem::exists(Path("x")));
}

} // namespace
