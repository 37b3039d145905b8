#include "core/TraceRecorder.h"

#include "GUIDirInfoPOSIX.h"
#include "GUIDirectoryPOSIX.h"
#include "GUIFileSysWrapPOSIX.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{

std::string Text(const Qe_String& kText)
{
    Qe_UTF8* pubText = kText.ToUTF8_Alloc();
    std::string kResult = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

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
    char acBuffer[4096];
    ASSERT_NE(getcwd(acBuffer, sizeof(acBuffer)), nullptr);
    EXPECT_EQ(Text(FileSystem().GetCurrentPath()), acBuffer);
    EXPECT_EQ(Text(FileSystem().GetDirSeparator()), "/");
    EXPECT_EQ(Text(FileSystem().GetRootPath()), "/");
    const std::string kExecutable = Text(FileSystem().GetExecutablePath());
    ASSERT_FALSE(kExecutable.empty());
    EXPECT_EQ(kExecutable.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(kExecutable + "platform_tests"));
}

TEST(CGUIFileSysWrapPOSIXTest, PlatformForm)
{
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
    EXPECT_TRUE(FileSystem().IsDrive(Str("\\")));
    EXPECT_TRUE(FileSystem().IsDrive(Str("/")));
    EXPECT_FALSE(FileSystem().IsDrive(Str("/usr")));
}

TEST(CGUIFileSysWrapPOSIXTest, HomePathFallsBackToTheRoot)
{
    const char* pcHome = std::getenv("HOME");
    const std::string kHome = pcHome != nullptr ? pcHome : "";
    setenv("HOME", "/home/somebody", 1);
    EXPECT_EQ(Text(FileSystem().GetHomePath()), "/home/somebody");
    unsetenv("HOME");
    EXPECT_EQ(Text(FileSystem().GetHomePath()), "/");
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
    EXPECT_EQ(kTrace.Count("CGUIFileSysWrapPOSIX::SetCurrentPath: Unexpected non-absolute path 'tmp'.\n"),
              1u);
    EXPECT_FALSE(FileSystem().SetCurrentPath(Str("/no/such/directory")));
    EXPECT_EQ(kTrace.Count("Could not set the current working directory to the path '/no/such/directory'"),
              1u);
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
    CPOSIXFilesTest()
    {
        static int s_iCounter = 0;
        m_kRoot = std::string(SKYLET_TEST_OUTPUT_DIR) + "/posix_" + std::to_string(getpid()) + "_" +
                  std::to_string(++s_iCounter);
        std::filesystem::remove_all(m_kRoot);
        std::filesystem::create_directories(m_kRoot + "/dir");
        MakeFile("file", 12);
    }
    ~CPOSIXFilesTest() override { std::filesystem::remove_all(m_kRoot); }

    std::string Path(const std::string& kName) const { return m_kRoot + "/" + kName; }

    void MakeFile(const std::string& kName, size_t uiSize)
    {
        FILE* pkFile = std::fopen(Path(kName).c_str(), "wb");
        ASSERT_NE(pkFile, nullptr);
        const std::string kBytes(uiSize, 'x');
        std::fwrite(kBytes.data(), 1, kBytes.size(), pkFile);
        std::fclose(pkFile);
    }

    CGUIDirInfoPOSIX Entry(const std::string& kName) const
    {
        return CGUIDirInfoPOSIX(Str(Path(kName)), Str(""));
    }

    std::string m_kRoot;
};

TEST_F(CPOSIXFilesTest, ExistenceTestsAndSizes)
{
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
    EXPECT_EQ(FileSystem().GetFileSize(Str(Path("missing"))), -1);
    EXPECT_EQ(FileSystem().GetFileDateTime(Str(Path("missing"))), -1);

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

    const CGUIDirInfoPOSIX kLink = Entry("dirlink");
    EXPECT_TRUE(kLink.IsSymLink());
    EXPECT_FALSE(kLink.IsDir());
    EXPECT_FALSE(kLink.IsFile());
    EXPECT_TRUE(kLink.CheckExist());
    EXPECT_EQ(kLink.GetSize(), 3); // the link text "dir"
    EXPECT_EQ(Text(kLink.ReadLink()), "dir");

    EXPECT_FALSE(Entry("dangling").CheckExist());
    EXPECT_TRUE(Entry("dangling").IsSymLink());
    EXPECT_TRUE(Entry("fifo").IsSystem());
    EXPECT_FALSE(Entry("file").IsSystem());
    EXPECT_TRUE(Entry("file").IsFile());
    EXPECT_TRUE(Entry("dir").IsDir());
    EXPECT_TRUE(Entry(".profile").IsHidden());
    EXPECT_FALSE(Entry("a.profile").IsHidden());
    EXPECT_EQ(Text(Entry("file").ReadLink()), "");
    EXPECT_TRUE(Entry("file").IsReadable());
    EXPECT_TRUE(Entry("file").IsWritable());
    EXPECT_FALSE(Entry("file").IsExecutable());
    EXPECT_EQ(Entry("file").GetOwnerID(), static_cast<Qe_UInt>(geteuid()));
    EXPECT_FALSE(Text(Entry("file").GetOwnerName()).empty());

    EXPECT_TRUE(CGUIDirInfoPOSIX(Str("/"), Str("")).IsRoot());
    EXPECT_FALSE(CGUIDirInfoPOSIX(Str("/usr"), Str("")).IsRoot());
    EXPECT_FALSE(CGUIDirInfoPOSIX(Str("x"), Str("/")).IsRoot());
    // A relative entry resolves against its working directory.
    EXPECT_TRUE(CGUIDirInfoPOSIX(Str("dir/../file"), Str(m_kRoot)).IsFile());
}

TEST_F(CPOSIXFilesTest, TimesAreBrokenDownInUTC)
{
    const struct timeval akTimes[2] = {{86400, 0}, {86400, 0}};
    ASSERT_EQ(utimes(Path("file").c_str(), akTimes), 0);
    const CGUIDirInfo::GUIFileTime_t kTime = Entry("file").GetTimeLatestModified();
    EXPECT_EQ(kTime.rawTimeStamp.m_uiHigh, 0u);
    EXPECT_EQ(kTime.rawTimeStamp.m_uiLow, 86400u);
    EXPECT_EQ(kTime.iYear, 1970);
    EXPECT_EQ(kTime.iMonth, 1);
    EXPECT_EQ(kTime.iDay, 2);
    EXPECT_EQ(kTime.iHour, 0);
    EXPECT_EQ(kTime.iMin, 0);
    EXPECT_EQ(kTime.iSec, 0);
    EXPECT_EQ(kTime.iDayOfWeek, 5);
    EXPECT_EQ(Entry("file").GetTimeLatestRead().rawTimeStamp.m_uiLow, 86400u);
}

TEST_F(CPOSIXFilesTest, MissingEntryIsLoggedAndAnswersWithUnknowns)
{
    CTraceRecorder kTrace;
    const CGUIDirInfoPOSIX kMissing = Entry("missing");
    EXPECT_FALSE(kMissing.IsDir());
    ASSERT_EQ(kTrace.Lines().size(), 1u);
    EXPECT_NE(kTrace.Lines()[0].find("ERROR: CGUIDirInfoPOSIX::IsDir: lstat error for name '" +
                                     Path("missing") + "'. " + std::strerror(ENOENT) + ".\n"),
              std::string::npos)
        << kTrace.Lines()[0];
    kTrace.Clear();
    EXPECT_EQ(Text(kMissing.GetOwnerName()), "");
    EXPECT_EQ(kTrace.Count("CGUIDirInfoPOSIX::GetOwnerID: lstat error"), 1u);
    const CGUIDirInfo::GUIFileTime_t kTime = kMissing.GetTimeCreated();
    EXPECT_EQ(kTime.rawTimeStamp.m_uiHigh, 0u);
    EXPECT_EQ(kTime.rawTimeStamp.m_uiLow, 0xFFFFFFFFu);
    EXPECT_EQ(kTime.iYear, -1);
    EXPECT_EQ(kTime.iDayOfWeek, -1);
    EXPECT_EQ(kMissing.GetGroupID(), CGUIDirInfo::ID_UNKNOWN);
}

TEST_F(CPOSIXFilesTest, DirectoryChanges)
{
    CGUIDirectoryPOSIX kDirectory(Str(m_kRoot), Str(""));
    EXPECT_EQ(kDirectory.CountFiles(), 2u);
    CTraceRecorder kTrace;

    EXPECT_TRUE(kDirectory.CreateSubDir(Str("new")));
    EXPECT_TRUE(std::filesystem::is_directory(Path("new")));
    EXPECT_EQ(kDirectory.CountFiles(), 3u);
    EXPECT_FALSE(kDirectory.CreateSubDir(Str("new")));
    EXPECT_EQ(
        kTrace.Count(std::string("CGUIDirectoryPOSIX::CreateSubDir: Can not create the directory \"new\". ") +
                     std::strerror(EEXIST) + ".\n"),
        1u);

    EXPECT_TRUE(kDirectory.RenameFile(Str("file"), Str("renamed")));
    EXPECT_TRUE(std::filesystem::exists(Path("renamed")));
    EXPECT_FALSE(kDirectory.RenameFile(Str("file"), Str("again")));
    EXPECT_EQ(kTrace.Count("CGUIDirectoryPOSIX::RenameFile: Could not rename the file 'file' to 'again'.\n"),
              1u);
    EXPECT_TRUE(kDirectory.RemoveFile(Str("renamed")));
    EXPECT_FALSE(kDirectory.RemoveFile(Str("renamed")));
    EXPECT_EQ(kDirectory.CountFiles(), 2u);
}

TEST_F(CPOSIXFilesTest, RemovingSubDirectories)
{
    std::filesystem::create_directories(Path("dir/nested/deeper"));
    MakeFile("dir/nested/deeper/x", 1);
    MakeFile("dir/.hidden", 1);
    std::filesystem::create_symlink(Path("file"), Path("dir/link"));
    std::filesystem::create_symlink("missing", Path("dir/dangling"));
    CGUIDirectoryPOSIX kDirectory(Str(m_kRoot), Str(""));
    CTraceRecorder kTrace;

    EXPECT_FALSE(kDirectory.RemoveSubDir(Str("dir"), false));
    EXPECT_EQ(
        kTrace.Count("CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory 'dir'. The directory "
                     "might not be empty or the user does not have access permissions.\n"),
        1u);
    EXPECT_TRUE(std::filesystem::exists(Path("dir/.hidden")));

    EXPECT_TRUE(kDirectory.RemoveSubDir(Str("dir"), true));
    EXPECT_FALSE(std::filesystem::exists(Path("dir")));
    EXPECT_TRUE(std::filesystem::exists(Path("file"))); // the link's target survives
    EXPECT_EQ(kDirectory.CountFiles(), 1u);
}

} // namespace
