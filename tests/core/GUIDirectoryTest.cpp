/*
 * Tests the directory listing against a real directory on disk. The fixture builds a known tree of
 * directories, files with set sizes and times, a hidden file and a symbolic link, and each test
 * opens it through the file-system wrapper's DirAlloc and compares the listed names with expected
 * orders. Helpers convert between std::string and UTF-8 Qe_String and flatten string lists into
 * vectors. The listing is kept between calls: it is read again only after a setter that changes
 * something, after SetNameFilters, or after an explicit refresh, so files created later show up
 * only then.
 */
#include "core/platform/GUIDirectory.h"
#include "core/platform/GUIDirInfo.h"
#include "core/GUIFileSysWrap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace
{

// ToUTF8_Alloc returns a heap copy that this function frees with delete[]. A null result becomes
// the empty string.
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

std::vector<std::string> Texts(const StringList_t& kList)
{
    std::vector<std::string> kTexts;
    for (StringList_t::Iterator kIter = kList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        kTexts.push_back(Text(*kIter));
    }
    return kTexts;
}

// getcwd fills the stack buffer. If it fails or the path does not fit in 4096 bytes, the result is
// the empty string.
std::string CurrentWorkingDirectory()
{
    char acBuffer[4096];
    return getcwd(acBuffer, sizeof(acBuffer)) != nullptr ? acBuffer : "";
}

typedef std::vector<std::string> Names;

// A fresh directory under the build's test output, removed after the test:
//   d.dir/   sub/   Zdir/          directories
//   a.txt    10 bytes, modified at 3000 s
//   B.txt    30 bytes, modified at 2000 s
//   c.png    20 bytes, modified at 1000 s
//   .hidden  5 bytes
//   link     symbolic link to a.txt
class CGUIDirectoryTest : public ::testing::Test
{
protected:
    CGUIDirectoryTest()
    {
        // Combining the pid with a per-process counter gives every test its own directory, both
        // across processes and across successive fixtures. remove_all first clears leftovers under
        // the same name.
        static int s_iCounter = 0;
        m_kRoot = std::string(SKYLET_TEST_OUTPUT_DIR) + "/dir_" + std::to_string(getpid()) + "_" +
                  std::to_string(++s_iCounter);
        std::filesystem::remove_all(m_kRoot);
        std::filesystem::create_directories(m_kRoot);
        for (const char* pcDir : {"d.dir", "sub", "Zdir"})
        {
            std::filesystem::create_directory(m_kRoot + "/" + pcDir);
        }
        MakeFile("a.txt", 10, 3000);
        MakeFile("B.txt", 30, 2000);
        MakeFile("c.png", 20, 1000);
        // The leading dot makes this file hidden, and its time of 500 s is older than all the
        // others.
        MakeFile(".hidden", 5, 500);
        // The link target is relative, so it resolves to a.txt in the same directory.
        std::filesystem::create_symlink("a.txt", m_kRoot + "/link");
    }

    ~CGUIDirectoryTest() override { std::filesystem::remove_all(m_kRoot); }

    // Writes uiSize bytes of 'x', then sets the access and modification times to iModified seconds
    // after the epoch, which the TIME sort reads. A failing ASSERT in this void helper only
    // returns from the helper; the test goes on.
    void MakeFile(const std::string& kName, size_t uiSize, long iModified)
    {
        const std::string kPath = m_kRoot + "/" + kName;
        FILE* pkFile = std::fopen(kPath.c_str(), "wb");
        ASSERT_NE(pkFile, nullptr) << kPath;
        const std::string kBytes(uiSize, 'x');
        std::fwrite(kBytes.data(), 1, kBytes.size(), pkFile);
        std::fclose(pkFile);
        const struct timeval akTimes[2] = {{iModified, 0}, {iModified, 0}};
        ASSERT_EQ(utimes(kPath.c_str(), akTimes), 0);
    }

    // Single-filter form. The default empty filter lists every entry, as the default-listing test
    // shows.
    std::unique_ptr<CGUIDirectory> Directory(const std::string& kPath, const std::string& kNameFilter = "")
    {
        return std::unique_ptr<CGUIDirectory>(
            CGUIFileSysWrap::GetInstance().DirAlloc(Str(kPath), Str(kNameFilter)));
    }

    std::unique_ptr<CGUIDirectory> Directory(const std::string& kPath, const Names& kNameFilters,
                                             Qe_UInt uiFilter, CGUIDirectory::SortFlag_t eSort,
                                             bool bCaseInsensitive = true)
    {
        StringList_t kFilters;
        for (const std::string& rkFilter : kNameFilters)
        {
            kFilters.AddAtEnd(Str(rkFilter));
        }
        return std::unique_ptr<CGUIDirectory>(
            CGUIFileSysWrap::GetInstance().DirAlloc(Str(kPath), kFilters, uiFilter, eSort, bCaseInsensitive));
    }

    static Names FileNames(CGUIDirectory& rkDirectory) { return Texts(rkDirectory.GetEntryFileNameList()); }

    std::string m_kRoot;
};

// Directories come first, then files, each group sorted by upper-cased name. '.' sorts before
// letters, and a, B, c compare as A, B, C. The symlink is listed among the files.
TEST_F(CGUIDirectoryTest, DefaultListingHasDirectoriesFirstThenFilesByUpperCasedName)
{
    std::unique_ptr<CGUIDirectory> pkDirectory = Directory(m_kRoot);
    EXPECT_EQ(FileNames(*pkDirectory),
              (Names{"d.dir", "sub", "Zdir", ".hidden", "a.txt", "B.txt", "c.png", "link"}));
    EXPECT_EQ(pkDirectory->CountFiles(), 8u);
    // Entries carry the directory's absolute path.
    const Names kPaths = Texts(pkDirectory->GetEntryList());
    ASSERT_EQ(kPaths.size(), 8u);
    // Index 4 is a.txt in that listing, and its path is the fixture root joined with the name.
    EXPECT_EQ(kPaths[4], m_kRoot + "/a.txt");
}

TEST_F(CGUIDirectoryTest, NameFiltersSelectNamesAndListEachNameOnce)
{
    struct Case
    {
        Names kFilters;
        Names kExpected;
    };
    // Several filters combine as alternatives, and a name matching both '*.png' and 'c*' is listed
    // once. Unlike no filter, '*' leaves out .hidden, while '.*' picks only it. A bracket
    // expression matches one character from its set.
    const Case akCases[] = {
        {{"*.txt"}, {"a.txt", "B.txt"}},
        {{"*.png", "c*"}, {"c.png"}},
        {{"*"}, {"d.dir", "sub", "Zdir", "a.txt", "B.txt", "c.png", "link"}},
        {{".*"}, {".hidden"}},
        {{"nothing*"}, {}},
        {{"[aB].txt"}, {"a.txt", "B.txt"}},
    };
    for (const Case& rkCase : akCases)
    {
        std::unique_ptr<CGUIDirectory> pkDirectory =
            Directory(m_kRoot, rkCase.kFilters, CGUIDirectory::ALL, CGUIDirectory::NAME);
        EXPECT_EQ(FileNames(*pkDirectory), rkCase.kExpected) << rkCase.kFilters[0];
    }
}

TEST_F(CGUIDirectoryTest, FilterBitsKeepKindsOfEntries)
{
    struct Case
    {
        Qe_UInt uiFilter;
        Names kExpected;
    };
    // FILES alone drops link, and adding SYMLINK brings it back. NOSYMLINK drops only link. ALL
    // combined with DIRECTORIES gives the same list as the default listing.
    const Case akCases[] = {
        {CGUIDirectory::DIRECTORIES, {"d.dir", "sub", "Zdir"}},
        {CGUIDirectory::FILES, {".hidden", "a.txt", "B.txt", "c.png"}},
        {CGUIDirectory::FILES | CGUIDirectory::SYMLINK, {".hidden", "a.txt", "B.txt", "c.png", "link"}},
        {CGUIDirectory::SYMLINK, {"link"}},
        {CGUIDirectory::HIDDEN, {".hidden"}},
        {CGUIDirectory::DIRECTORIES | CGUIDirectory::HIDDEN, {"d.dir", "sub", "Zdir", ".hidden"}},
        {CGUIDirectory::NOSYMLINK, {"d.dir", "sub", "Zdir", ".hidden", "a.txt", "B.txt", "c.png"}},
        {CGUIDirectory::ALL | CGUIDirectory::DIRECTORIES,
         {"d.dir", "sub", "Zdir", ".hidden", "a.txt", "B.txt", "c.png", "link"}},
    };
    for (const Case& rkCase : akCases)
    {
        std::unique_ptr<CGUIDirectory> pkDirectory =
            Directory(m_kRoot, Names{}, rkCase.uiFilter, CGUIDirectory::NAME);
        EXPECT_EQ(FileNames(*pkDirectory), rkCase.kExpected) << "filter " << rkCase.uiFilter;
    }
}

TEST_F(CGUIDirectoryTest, SortKeys)
{
    struct Case
    {
        CGUIDirectory::SortFlag_t eSort;
        bool bCaseInsensitive;
        Names kExpected;
    };
    // "*.*" lists the files with a dot in their name and the directory d.dir.
    const Case akCases[] = {
        {CGUIDirectory::NAME, true, {"d.dir", "a.txt", "B.txt", "c.png"}},
        {CGUIDirectory::NAME, false, {"d.dir", "B.txt", "a.txt", "c.png"}},
        {CGUIDirectory::SIZE, true, {"d.dir", "a.txt", "c.png", "B.txt"}},
        {CGUIDirectory::TIME, true, {"d.dir", "c.png", "B.txt", "a.txt"}},
    };
    // '*.*' keeps only names containing a dot, d.dir among them, and directories stay first.
    // Case-sensitive NAME puts uppercase B before a. SIZE orders 10, 20, 30 bytes: a, c, B. TIME
    // puts the oldest first: c at 1000 s, B at 2000 s, a at 3000 s.
    for (const Case& rkCase : akCases)
    {
        std::unique_ptr<CGUIDirectory> pkDirectory =
            Directory(m_kRoot, Names{"*.*"}, CGUIDirectory::ALL, rkCase.eSort, rkCase.bCaseInsensitive);
        EXPECT_EQ(FileNames(*pkDirectory), rkCase.kExpected) << "sort " << rkCase.eSort;
    }

    // By suffix: PNG before the two TXT files, whose order among themselves is open.
    std::unique_ptr<CGUIDirectory> pkDirectory =
        Directory(m_kRoot, Names{"*.*"}, CGUIDirectory::FILES, CGUIDirectory::TYPE);
    // FILES leaves out d.dir, so three names remain.
    const Names kByType = FileNames(*pkDirectory);
    ASSERT_EQ(kByType.size(), 3u);
    EXPECT_EQ(kByType[0], "c.png");
}

TEST_F(CGUIDirectoryTest, ReversedListingKeepsItsDirectionThroughResorts)
{
    // The single-filter form sorts by name ignoring case. Reversing it gives c, B, a and puts
    // d.dir last as well.
    std::unique_ptr<CGUIDirectory> pkDirectory = Directory(m_kRoot, "*.*");
    pkDirectory->RevertSortList();
    EXPECT_EQ(FileNames(*pkDirectory), (Names{"c.png", "B.txt", "a.txt", "d.dir"}));
    // The reversal stays through the sort setters. SIZE reversed gives 30, 20, 10 bytes and then
    // d.dir. Case-sensitive NAME reversed gives c, a, B. A second RevertSortList restores
    // ascending order.
    pkDirectory->SetSortFlag(CGUIDirectory::SIZE);
    EXPECT_EQ(FileNames(*pkDirectory), (Names{"B.txt", "c.png", "a.txt", "d.dir"}));
    pkDirectory->SetSortCaseInSensitive(false);
    pkDirectory->SetSortFlag(CGUIDirectory::NAME);
    EXPECT_EQ(FileNames(*pkDirectory), (Names{"c.png", "a.txt", "B.txt", "d.dir"}));
    pkDirectory->RevertSortList();
    EXPECT_EQ(FileNames(*pkDirectory), (Names{"d.dir", "B.txt", "a.txt", "c.png"}));
}

TEST_F(CGUIDirectoryTest, ListingIsReadAgainOnlyWhenMarked)
{
    // The counts go 2, then 3, 4 and 5, each rise happening only at the call marked as rereading.
    // The files created in between are not seen until then.
    std::unique_ptr<CGUIDirectory> pkDirectory = Directory(m_kRoot, "*.txt");
    EXPECT_EQ(pkDirectory->CountFiles(), 2u);
    MakeFile("new.txt", 1, 100);
    EXPECT_EQ(pkDirectory->CountFiles(), 2u);
    pkDirectory->SetFilter(CGUIDirectory::ALL); // the value it has: no new reading
    EXPECT_EQ(pkDirectory->CountFiles(), 2u);
    pkDirectory->SetNameFilters(Str("*.txt")); // always read again
    EXPECT_EQ(pkDirectory->CountFiles(), 3u);
    MakeFile("newer.txt", 1, 100);
    pkDirectory->SetFilter(CGUIDirectory::FILES);
    EXPECT_EQ(pkDirectory->CountFiles(), 4u);
    MakeFile("newest.txt", 1, 100);
    pkDirectory->RefreshList();
    EXPECT_EQ(pkDirectory->CountFiles(), 5u);
}

TEST_F(CGUIDirectoryTest, SpecialEntriesAreListedAsDirectoriesOnRequest)
{
    // With the special-file flag set, '.' and '..' head the directories-only listing.
    std::unique_ptr<CGUIDirectory> pkDirectory =
        Directory(m_kRoot, Names{}, CGUIDirectory::DIRECTORIES, CGUIDirectory::NAME);
    pkDirectory->SetListSpecialFileFlag(true);
    EXPECT_EQ(FileNames(*pkDirectory), (Names{".", "..", "d.dir", "sub", "Zdir"}));
}

TEST_F(CGUIDirectoryTest, EntryLookup)
{
    std::unique_ptr<CGUIDirectory> pkDirectory = Directory(m_kRoot);
    // GetDirInfo accepts either the bare name or the full path and returns the same entry object
    // for both.
    CGUIDirInfo* pkEntry = pkDirectory->GetDirInfo(Str("B.txt"));
    ASSERT_NE(pkEntry, nullptr);
    EXPECT_EQ(Text(pkEntry->GetPath_File()), m_kRoot + "/B.txt");
    EXPECT_EQ(pkEntry->GetSize(), 30);
    EXPECT_EQ(pkDirectory->GetDirInfo(Str(m_kRoot + "/sub")), pkDirectory->GetDirInfo(Str("sub")));
    EXPECT_TRUE(pkDirectory->GetDirInfo(Str("sub"))->IsDir());
    EXPECT_EQ(pkDirectory->GetDirInfo(Str("missing")), nullptr);
    // The lookup compares case exactly, so 'b.txt' misses 'B.txt', even though the default sort
    // ignores case.
    EXPECT_EQ(pkDirectory->GetDirInfo(Str("b.txt")), nullptr);
}

TEST_F(CGUIDirectoryTest, ChangingDirectories)
{
    std::unique_ptr<CGUIDirectory> pkDirectory = Directory(m_kRoot);
    // A failed change keeps the old path.
    EXPECT_FALSE(pkDirectory->ChangeDirectory(Str(m_kRoot + "/missing")));
    EXPECT_EQ(Text(pkDirectory->GetAbsPath()), m_kRoot);

    // A trailing slash is accepted, and GetDirName gives the last path component. sub is empty,
    // and '.' and '..' are not listed by default, so the count is 0.
    EXPECT_TRUE(pkDirectory->ChangeDirectory(Str(m_kRoot + "/sub/")));
    EXPECT_EQ(Text(pkDirectory->GetDirName()), "sub");
    EXPECT_EQ(pkDirectory->CountFiles(), 0u);

    EXPECT_TRUE(pkDirectory->ChangeToParentDir());
    EXPECT_EQ(Text(pkDirectory->GetAbsPath()), m_kRoot);
    EXPECT_EQ(pkDirectory->CountFiles(), 8u);

    // '/' has no parent, so going up fails there, while '/tmp' goes up to '/'.
    std::unique_ptr<CGUIDirectory> pkRoot = Directory("/");
    EXPECT_TRUE(pkRoot->IsRoot());
    EXPECT_FALSE(pkRoot->ChangeToParentDir());
    std::unique_ptr<CGUIDirectory> pkTop = Directory("/tmp");
    EXPECT_TRUE(pkTop->ChangeToParentDir());
    EXPECT_TRUE(pkTop->IsRoot());
}

TEST_F(CGUIDirectoryTest, RelativePathsResolveAgainstTheWorkingDirectory)
{
    CGUIFileSysWrap& rkFileSystem = CGUIFileSysWrap::GetInstance();
    const std::string kCurrent = Text(rkFileSystem.GetCurrentPath());
    // An empty path stands for the working directory.
    EXPECT_EQ(Text(Directory("")->GetAbsPath()), kCurrent);

    Qe_String kRelative;
    // A path made relative to the working directory keeps IsAbsPath false, yet it lists the same
    // eight entries with absolute entry paths.
    ASSERT_TRUE(rkFileSystem.CreateRelativePath(rkFileSystem.GetCurrentPath(), Str(m_kRoot), kRelative));
    std::unique_ptr<CGUIDirectory> pkDirectory = Directory(Text(kRelative));
    EXPECT_FALSE(pkDirectory->IsAbsPath());
    EXPECT_EQ(Text(pkDirectory->GetAbsPath()), m_kRoot);
    EXPECT_EQ(pkDirectory->CountFiles(), 8u);
    EXPECT_EQ(Text(pkDirectory->GetDirInfo(Str("c.png"))->GetPath_File()), m_kRoot + "/c.png");

    // The parent of a single relative name is the working directory.
    std::unique_ptr<CGUIDirectory> pkName = Directory("name");
    EXPECT_TRUE(pkName->ChangeToParentDir());
    EXPECT_EQ(Text(pkName->GetAbsPath()), kCurrent);
}

TEST_F(CGUIDirectoryTest, ListingLeavesTheProcessWorkingDirectoryAlone)
{
    // Both getcwd and the wrapper's own current path must be unchanged, so listing must not change
    // the process's directory.
    const std::string kBefore = CurrentWorkingDirectory();
    std::unique_ptr<CGUIDirectory> pkDirectory = Directory(m_kRoot);
    EXPECT_EQ(pkDirectory->CountFiles(), 8u);
    EXPECT_EQ(CurrentWorkingDirectory(), kBefore);
    EXPECT_EQ(Text(CGUIFileSysWrap::GetInstance().GetCurrentPath()), kBefore);
}

TEST_F(CGUIDirectoryTest, CopiesTakeTheSettingsAndReadTheirOwnListing)
{
    std::unique_ptr<CGUIDirectory> pkDirectory =
        Directory(m_kRoot, Names{"*.*"}, CGUIDirectory::FILES, CGUIDirectory::SIZE, false);
    pkDirectory->RevertSortList();
    pkDirectory->SetListSpecialFileFlag(true);
    const Names kReversed = FileNames(*pkDirectory);

    std::unique_ptr<CGUIDirectory> pkAssigned = Directory("/");
    *pkAssigned = *pkDirectory;
    // Assignment takes over the path, the filter, the sort key, the case setting and the reversed
    // direction, and the copy then reads its own listing.
    EXPECT_EQ(Text(pkAssigned->GetAbsPath()), m_kRoot);
    EXPECT_EQ(pkAssigned->GetFilterAttr(), static_cast<Qe_UInt>(CGUIDirectory::FILES));
    EXPECT_EQ(pkAssigned->GetSortFlag(), CGUIDirectory::SIZE);
    EXPECT_FALSE(pkAssigned->GetSortCaseInSensitive());
    EXPECT_EQ(FileNames(*pkAssigned), kReversed); // assignment keeps the direction

    *pkAssigned = *pkAssigned;
    // Self-assignment leaves the listing unchanged.
    EXPECT_EQ(FileNames(*pkAssigned), kReversed);
}

TEST_F(CGUIDirectoryTest, EntryPathsAndParts)
{
    std::unique_ptr<CGUIDirectory> pkDirectory = Directory(m_kRoot);
    const CGUIDirInfo& rkEntry = *pkDirectory->GetDirInfo(Str("a.txt"));
    EXPECT_EQ(Text(rkEntry.GetFileName()), "a.txt");
    // The base name drops the last dot and the suffix. GetPath and GetAbsPath both return the
    // directory without a trailing slash, because the fixture path is absolute.
    EXPECT_EQ(Text(rkEntry.GetFileBaseName()), "a");
    EXPECT_EQ(Text(rkEntry.GetFileSuffix()), "txt");
    EXPECT_EQ(Text(rkEntry.GetPath()), m_kRoot);
    EXPECT_EQ(Text(rkEntry.GetAbsPath()), m_kRoot);
    EXPECT_EQ(Text(rkEntry.GetAbsPath_File()), m_kRoot + "/a.txt");
    EXPECT_TRUE(rkEntry.IsAbsPath());
}

} // namespace
