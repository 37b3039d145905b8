/*
 * Tests the file-system wrapper's path rules: splitting a path into suffix, base, name and
 * directory, cutting a string at a separator, normalising paths, building relative and absolute
 * paths, opening files and rebuilding the drive list. Most tests go through the singleton, while
 * CBackslashFileSystem reuses the POSIX implementation with a different separator to show that the
 * rules follow whatever separator the wrapper reports. Each table row is checked in a loop,
 * results are turned into std::string by Text, and the inputs are streamed into the failure
 * message so that a failing row can be identified.
 */
#include "tests/core/TraceRecorder.h"

#include "core/GUIFileSysWrap.h"
#include "platform/linux/GUIFileSysWrapPOSIX.h"
#include "base/Qe_File.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

// Copies the string out of an allocated UTF-8 buffer and frees the buffer with delete[]; a null
// buffer gives an empty string.
std::string Text(const Qe_String& kText)
{
    Qe_UTF8* pubText = kText.ToUTF8_Alloc();
    std::string kResult = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

CGUIFileSysWrap& FileSystem()
{
    return CGUIFileSysWrap::GetInstance();
}

// The path rules on another separator, to show that nothing depends on "/".
class CBackslashFileSystem : public CGUIFileSysWrapPOSIX
{
public:
    // The separator is stored without checks; the wrapper's methods refuse a separator that is not
    // one ASCII character, as the test of that case shows.
    explicit CBackslashFileSystem(const Qe_String& kSeparator) : m_kSeparator(kSeparator) {}
    const Qe_String& GetDirSeparator() const override { return m_kSeparator; }
    // Returns the path unchanged so that paths written with the test's separator reach the rules
    // as they are.
    Qe_String MakePlatformPath(const Qe_String& kPath) const override { return kPath; }

private:
    Qe_String m_kSeparator;
};

// pcCall picks the method used in the loop below: "suffix", "base", "name", "path", and any other
// text selects MakeDirectoryPath.
struct PartCase
{
    const char* pcCall;
    const char* pcPath;
    const char* pcExpected;
};

TEST(CGUIFileSysWrapTest, PathParts)
{
    // A leading dot counts as the suffix dot, so "dir/.profile" has an empty base and the suffix
    // "profile". A trailing separator is skipped, so "run 1.0/" splits at the dot of "run 1.0"
    // into "run 1" and "0". GetPath keeps "/" for "/" but gives "" for "/c.txt".
    const PartCase akCases[] = {
        {"suffix", "dir/name.tar.gz", "gz"},
        {"base", "dir/name.tar.gz", "name.tar"},
        {"suffix", "dir/name", ""},
        {"base", "dir/name", "name"},
        {"base", "dir/.profile", ""},
        {"suffix", "dir/.profile", "profile"},
        {"name", "name", "name"},
        {"name", "/a/b/", "b"},
        {"name", "a\\b\\c.txt", "c.txt"},
        {"path", "a/b/c.txt", "a/b"},
        {"path", "c.txt", ""},
        {"path", "/", "/"},
        {"path", "/c.txt", ""},
        {"path", "/a/b/", "/a"},
        {"dir", "a/b", "a/b/"},
        {"dir", "a/b/", "a/b/"},
        {"dir", "", ""},
        // Only the last component decides, whatever dots the folders hold.
        {"suffix", "/opt/coffee-1.2/lang/English", ""},
        {"base", "/opt/coffee-1.2/lang/English", "English"},
        {"suffix", "run 1.0/de.txt", "txt"},
        {"base", "run 1.0/de.txt", "de"},
        {"suffix", "./de", ""},
        {"base", "./de", "de"},
        {"suffix", "kbd 1.0\\german", ""},
        {"suffix", "run 1.0/", "0"},
        {"base", "run 1.0/", "run 1"},
    };
    for (const PartCase& rkCase : akCases)
    {
        const Qe_String kPath(rkCase.pcPath);
        const std::string kCall = rkCase.pcCall;
        const Qe_String kResult = kCall == "suffix" ? FileSystem().GetFileSuffix(kPath)
                                  : kCall == "base" ? FileSystem().GetFileBaseName(kPath)
                                  : kCall == "name" ? FileSystem().GetFileName(kPath)
                                  : kCall == "path" ? FileSystem().GetPath(kPath)
                                                    : FileSystem().MakeDirectoryPath(kPath);
        EXPECT_EQ(Text(kResult), rkCase.pcExpected) << kCall << "(" << rkCase.pcPath << ")";
    }
}

TEST(CGUIFileSysWrapTest, SeparateString)
{
    struct Case
    {
        const char* pcText;
        const char* pcSeparator;
        bool bFromLeft;
        const char* pcLeft;
        const char* pcRight;
    };
    const Case akCases[] = {
        {"a/b/c", "/", true, "a", "b/c"},
        {"a/b/c", "/", false, "a/b", "c"},
        {"abc", "/", true, "abc", ""},
        {"abc", "/", false, "abc", ""},
        {"/a", "/", false, "", "a"},
        {"a/", "/", false, "a", ""},
        {"a::b::c", "::", true, "a", ":b::c"},
        {"a::b::c", "::", false, "a::b:", "c"},
        {"", "/", false, "", ""},
        {"a/b", "", true, "a/b", ""},
    };
    for (const Case& rkCase : akCases)
    {
        // Both outputs start non-empty so that each check proves the output was overwritten,
        // including when the expected part is empty.
        Qe_String kLeft("x");
        Qe_String kRight("y");
        FileSystem().SeparateString(Qe_String(rkCase.pcText), kLeft, kRight, Qe_String(rkCase.pcSeparator),
                                    rkCase.bFromLeft);
        EXPECT_EQ(Text(kLeft), rkCase.pcLeft) << rkCase.pcText << " at " << rkCase.pcSeparator;
        EXPECT_EQ(Text(kRight), rkCase.pcRight) << rkCase.pcText << " at " << rkCase.pcSeparator;
    }
}

TEST(CGUIFileSysWrapTest, SeparateStringFromTheRightLogsAnEmptySeparator)
{
    // Captures the trace output while it lives; exactly one line, the error about the empty
    // separator, is expected.
    CTraceRecorder kTrace;
    Qe_String kLeft;
    Qe_String kRight("y");
    FileSystem().SeparateString(Qe_String("a/b"), kLeft, kRight, Qe_String(""), false);
    EXPECT_EQ(Text(kLeft), "a/b");
    EXPECT_EQ(Text(kRight), "");
    ASSERT_EQ(kTrace.Lines().size(), 1u);
    EXPECT_NE(
        kTrace.Lines()[0].find("ERROR: CGUIFileSysWrap::SeparateString: The length of separator is 0.\n"),
        std::string::npos);
}

TEST(CGUIFileSysWrapTest, SeparateStringIntoItsOwnArgument)
{
    Qe_String kText("a/b/c");
    Qe_String kRight;
    // The text is also the left output, so the result shows that the input is read before the left
    // part is written.
    FileSystem().SeparateString(kText, kText, kRight, Qe_String("/"), false);
    EXPECT_EQ(Text(kText), "a/b");
    EXPECT_EQ(Text(kRight), "c");
}

TEST(CGUIFileSysWrapTest, Normalisation)
{
    // Inner "." steps are dropped and ".." cancels the step before it, while ".." with nothing to
    // cancel is kept in relative paths ("x/../../y" gives "../y"). Names such as "..b" and "..."
    // are ordinary, backslashes are read as separators, and a trailing separator is removed.
    const std::pair<const char*, const char*> akCases[] = {
        {"./a/./b/../c/.", "a/c"},
        {"../../x/../y", "../../y"},
        {"a/..", ""},
        {"a/..b/c", "a/..b/c"},
        {"a/.../b", "a/.../b"},
        {"a/b/../../..", ".."},
        {"x/../../y", "../y"},
        {"a/./././b", "a/b"},
        {"a\\b\\..\\c", "a/c"},
        {"a/b/", "a/b"},
        {"", ""},
        {".", "."},
        {"./", "."},
        {"..", ".."},
        // The root of an absolute path stays.
        {"/", "/"},
        {"/.", "/"},
        {"/..", "/"},
        {"/../a", "/a"},
        {"/a/../c", "/c"},
        {"/a/b/..", "/a"},
        {"/a/b/../../c", "/c"},
        {"/a/b/../../../c", "/c"},
        {"/a/./b/./../c/", "/a/c"},
    };
    for (const auto& rkCase : akCases)
    {
        // Preset so that an unwritten result would fail the comparison.
        Qe_String kResult("untouched");
        EXPECT_TRUE(FileSystem().MakeNormalizedPlatformPath(Qe_String(rkCase.first), kResult))
            << rkCase.first;
        EXPECT_EQ(Text(kResult), rkCase.second) << rkCase.first;
    }
}

TEST(CGUIFileSysWrapTest, NormalisationIntoItsOwnArgument)
{
    Qe_String kPath("/a/b/../c");
    EXPECT_TRUE(FileSystem().MakeNormalizedPlatformPath(kPath, kPath));
    EXPECT_EQ(Text(kPath), "/a/c");
}

TEST(CGUIFileSysWrapTest, RelativePaths)
{
    struct Case
    {
        const char* pcFrom;
        const char* pcTo;
        const char* pcExpected; // null: refused
    };
    // Going down gives "./" plus the remaining steps, each step up adds "..", and equal paths give
    // "."; both paths are normalised first, so "/a/./b/../c" acts as "/a/c".
    const Case akCases[] = {
        {"/a/b/c", "/a", "../.."},
        {"/a", "/a/b/c", "./b/c"},
        {"/a/x/y", "/a/z", "../../z"},
        {"/a/b", "/a/bc", "../bc"},
        {"/a/b", "/a/b", "."},
        {"/a/./b/../c", "/a/c/d", "./d"},
        {"a/b", "a/c", "../c"},
        {"/x", "/y", nullptr},
        // The common directory must end at a separator in both paths.
        {"/a", "/ab", nullptr},
        {"/a/x", "/ab", nullptr},
        {"/ab/x", "/a", nullptr},
        {"/a/bc/x", "/a/b", "../../b"},
    };
    for (const Case& rkCase : akCases)
    {
        Qe_String kResult("untouched");
        const Qe_Bool bDone =
            FileSystem().CreateRelativePath(Qe_String(rkCase.pcFrom), Qe_String(rkCase.pcTo), kResult);
        const std::string kName = std::string(rkCase.pcFrom) + " -> " + rkCase.pcTo;
        // A refusal must also leave the result untouched.
        if (rkCase.pcExpected == nullptr)
        {
            EXPECT_FALSE(bDone) << kName;
            EXPECT_EQ(Text(kResult), "untouched") << kName;
        }
        else
        {
            EXPECT_TRUE(bDone) << kName;
            EXPECT_EQ(Text(kResult), rkCase.pcExpected) << kName;
        }
    }
}

TEST(CGUIFileSysWrapTest, RulesHoldForAnotherOneCharacterSeparator)
{
    CBackslashFileSystem kFileSystem(Qe_String("\\"));
    Qe_String kResult;
    // The result is joined with the test's separator, not "/".
    EXPECT_TRUE(kFileSystem.MakeNormalizedPlatformPath(Qe_String("a\\.\\b\\..\\c"), kResult));
    EXPECT_EQ(Text(kResult), "a\\c");
    EXPECT_TRUE(kFileSystem.CreateRelativePath(Qe_String("x\\a\\b"), Qe_String("x\\c"), kResult));
    EXPECT_EQ(Text(kResult), "..\\..\\c");
    EXPECT_EQ(Text(kFileSystem.GetFileName(Qe_String("a\\b.txt"))), "b.txt");
}

TEST(CGUIFileSysWrapTest, SeparatorThatIsNotOneASCIICharacterIsRefused)
{
    // Two ASCII characters, and a non-ASCII character given as UTF-8 bytes.
    const char* const apcSeparators[] = {"::", "\xC3\xA4"};
    for (const char* pcSeparator : apcSeparators)
    {
        CBackslashFileSystem kFileSystem(Qe_String(pcSeparator, 0, Qe_String::eUTF8));
        Qe_String kResult("untouched");
        EXPECT_FALSE(kFileSystem.MakeNormalizedPlatformPath(Qe_String("a/../b"), kResult));
        EXPECT_FALSE(kFileSystem.CreateRelativePath(Qe_String("a"), Qe_String("a"), kResult));
        // Neither refused call wrote the result.
        EXPECT_EQ(Text(kResult), "untouched");
    }
}

TEST(CGUIFileSysWrapTest, AbsolutePathsJoinTheCurrentPath)
{
    // The expected value below is built from the current path, so an empty one would make the
    // comparison meaningless.
    const std::string kCurrent = Text(FileSystem().GetCurrentPath());
    ASSERT_FALSE(kCurrent.empty());
    Qe_String kAbs;
    EXPECT_TRUE(FileSystem().MakeAbsolutePath(Qe_String("/etc/../usr"), kAbs));
    EXPECT_EQ(Text(kAbs), "/etc/../usr"); // absolute paths are taken as they are
    EXPECT_TRUE(FileSystem().MakeAbsolutePath(Qe_String("x/../y"), kAbs));
    // The relative path is normalised to "y" and joined to the current path; when the current path
    // is the root, no second separator is added.
    EXPECT_EQ(Text(kAbs), kCurrent == "/" ? "/y" : kCurrent + "/y");
}

TEST(CGUIFileSysWrapTest, OpenPlatformFileAlwaysReturnsAFile)
{
    // The process id keeps the file name unique between test runs in parallel.
    const std::string kPath =
        std::string(SKYLET_TEST_OUTPUT_DIR) + "/filesys_open_" + std::to_string(getpid());
    {
        // Read access to a file that does not exist still returns an object, only not an open one;
        // the unique_ptr deletes each object before the file is removed.
        std::unique_ptr<Qe_File> pkFile(
            FileSystem().OpenPlatformFile(Qe_String(kPath.c_str()), FS_READACCESS));
        ASSERT_NE(pkFile, nullptr);
        EXPECT_FALSE(pkFile->IsOpen());
    }
    {
        std::unique_ptr<Qe_File> pkFile(
            FileSystem().OpenPlatformFile(Qe_String(kPath.c_str()), FS_WRITEACCESS));
        ASSERT_NE(pkFile, nullptr);
        EXPECT_TRUE(pkFile->IsOpen());
    }
    std::remove(kPath.c_str());
}

TEST(CGUIFileSysWrapTest, DeInitDeletesTheDrivesAndTheyComeBack)
{
    // GetDrives returns the same list object on every call; here it holds one root entry.
    DirInfoPtrList_t& rkDrives = FileSystem().GetDrives();
    ASSERT_EQ(rkDrives.GetQuantity(), 1u);
    EXPECT_EQ(&FileSystem().GetDrives(), &rkDrives);
    EXPECT_EQ(FileSystem().GetDrives().GetQuantity(), 1u);
    EXPECT_TRUE((*rkDrives.GetBegin())->IsRoot());
    FileSystem().DeInit();
    // DeInit empties the list that the earlier reference still refers to, and the next GetDrives
    // call fills it again with one entry.
    EXPECT_TRUE(rkDrives.IsEmpty());
    EXPECT_EQ(FileSystem().GetDrives().GetQuantity(), 1u);
}

} // namespace
