// The registration lists, read and written through a scripted stream: what the lists register, how
// their names are built, how they grow the tables, and how they fail.
#include "tests/resources/GUIResourceManagerFakes.h"

#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "resources/GUIResourceManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Holds the expected log lines, in order.
typedef std::vector<std::string> Lines_t;

// Casts integers to the resource ID types so tests can use IDs such as -77 or 65458 directly.
ImageResource_t Image(Qe_Int iID)
{
    return static_cast<ImageResource_t>(iID);
}
FontResource_t Font(Qe_Int iID)
{
    return static_cast<FontResource_t>(iID);
}

// Appends one image record in the order the reader takes it: opening tag, path, permanence, a
// Comment naming the ID, and the closing tag. That is five items per record, which the size check
// in the round-trip test counts.
void AddImage(Script_t& rkScript, const std::string& kPath, bool bPermanent, Qe_Int iID)
{
    rkScript.push_back(ScriptItem::Comment("Image"));
    rkScript.push_back(ScriptItem::String("ImagePath", kPath.c_str()));
    rkScript.push_back(ScriptItem::Bool("Permanent", bPermanent));
    rkScript.push_back(ScriptItem::String("Comment", ("ImageID " + std::to_string(iID)).c_str()));
    rkScript.push_back(ScriptItem::Comment("/Image"));
}

// Appends one font record of seven items: tag, path, size, style, permanence, comment and closing
// tag. The round-trip test indexes the written fonts in steps of seven.
void AddFont(Script_t& rkScript, const std::string& kPath, Qe_Int iSize, Qe_Int iStyle, bool bPermanent,
             Qe_Int iID)
{
    rkScript.push_back(ScriptItem::Comment("Font"));
    rkScript.push_back(ScriptItem::String("FontPath", kPath.c_str()));
    rkScript.push_back(ScriptItem::Int("FontSize", iSize));
    rkScript.push_back(ScriptItem::Int("FontStyle", iStyle));
    rkScript.push_back(ScriptItem::Bool("Permanent", bPermanent));
    rkScript.push_back(ScriptItem::String("Comment", ("FontID " + std::to_string(iID)).c_str()));
    rkScript.push_back(ScriptItem::Comment("/Font"));
}

// Builds the four items that start every list: the list tag, the header with its version, the
// first ID and the count. The round-trip test's '4u +' counts them.
Script_t Head(const char* pcList, Qe_Int iVersion, const char* pcFirst, Qe_Int iFirst, const char* pcCount,
              Qe_Int iCount)
{
    return Script_t{ScriptItem::Comment(pcList), ScriptItem::FileHeader(iVersion),
                    ScriptItem::Int(pcFirst, iFirst), ScriptItem::Int(pcCount, iCount)};
}

// The lists are opened through the resource file handler, so a file of that name must exist; the
// scripted reader supplies the values. It is long enough for any count these tests use.
class CGUIResourceManagerListsTest : public CResourceManagerFixture
{
protected:
    // Removes every file that MakeFile created and every path a test added by hand.
    ~CGUIResourceManagerListsTest() override
    {
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    // The 4096 spaces only give the file some content. The full path is returned, and it is also
    // the name the manager stores. Calling this twice with one name rewrites the file and records
    // it twice.
    Qe_String MakeFile(const std::string& kName)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        std::ofstream kOut(kPath, std::ios::binary);
        kOut << std::string(4096, ' ');
        m_akFiles.push_back(kPath);
        return Qe_String(kPath.c_str());
    }
    // Returns the output directory with its trailing slash, for names of files that are never
    // created.
    static Qe_String Dir() { return Qe_String(SKYLET_TEST_OUTPUT_DIR "/"); }

    std::vector<std::string> m_akFiles;
};

TEST_F(CGUIResourceManagerListsTest, ImageListRegistersEveryRecord)
{
    Script_t kScript = Head("Images", 1, "IDofFirstImage", 1, "ImageCount", 2);
    // Backslashes in a listed path are stored as forward slashes, as the check below shows.
    AddImage(kScript, "img\\cup.png", false, 1);
    // An empty path is accepted, and the record still sets the permanence.
    AddImage(kScript, "", true, 2);
    kScript.push_back(ScriptItem::Comment("/Images"));
    CScriptedStreamReader kReader(kScript);
    const Qe_String kName = MakeFile("cups");

    // This is registered before the read to show that the list leaves IDs outside its range alone.
    Resources().RegisterImageResource("builtin.png", Image(-77), true);
    EXPECT_TRUE(Resources().RegisterImageResourcesFromFile(kName));
    // AtEnd shows that the read consumed every item, including the closing '/Images' tag.
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(Resources().GetImagePath(Image(1)), Qe_String("img/cup.png"));
    EXPECT_FALSE(Resources().IsImagePermanent(Image(1)));
    EXPECT_EQ(Resources().GetImagePath(Image(2)), Qe_String(""));
    EXPECT_TRUE(Resources().IsImagePermanent(Image(2)));
    // IDs outside the list keep their registrations.
    EXPECT_EQ(Resources().GetImagePath(Image(-77)), Qe_String("builtin.png"));
    EXPECT_EQ(Resources().GetImagesFilename(), kName);
    // A clean read logs only the one debug line naming the full file.
    EXPECT_EQ(Messages(),
              (Lines_t{"DEBUG: CGUIResourceManager::RegisterImageResourcesFromFile: Opening file '" +
                       CResourceGfx::ToText(kName) + "'.\n"}));
}

TEST_F(CGUIResourceManagerListsTest, NamesGetTheReaderSuffixAndTheKindPrefix)
{
    // A reader with the text reader's suffix.
    class CSuffixReader : public CScriptedStreamReader
    {
    public:
        using CScriptedStreamReader::CScriptedStreamReader;
        // Replaces the scripted reader's suffix with the text reader's, so the expected names end
        // in '.xml'.
        const Qe_String& GetFileSuffix() const override
        {
            static const Qe_String kSuffix(".xml");
            return kSuffix;
        }
    };
    struct Case_t
    {
        // A pointer to member lets one loop drive every list reader.
        Qe_Bool (CGUIResourceManager::*pfnRead)(const Qe_String&);
        bool bSuffix;
        bool bPrefix;
        const char* pcDebugLine;
    };
    // The colour list gets no kind prefix even with prefixes on, and the font line has no full
    // stop before the newline. Turning either flag off drops only its own part of the name.
    const Case_t akCases[] = {
        {&CGUIResourceManager::RegisterImageResourcesFromFile, true, true,
         "DEBUG: CGUIResourceManager::RegisterImageResourcesFromFile: Opening file 'images_B.xml'.\n"},
        {&CGUIResourceManager::RegisterFontResourcesFromFile, true, true,
         "DEBUG: CGUIResourceManager::RegisterFontResourcesFromFile: Opening file 'fonts_B.xml'\n"},
        {&CGUIResourceManager::RegisterSoundResourcesFromFile, true, true,
         "DEBUG: CGUIResourceManager::RegisterSoundResourcesFromFile: Opening file 'sounds_B.xml'.\n"},
        {&CGUIResourceManager::RegisterGeneralResourcesFromFile, true, true,
         "DEBUG: CGUIResourceManager::RegisterGeneralResourcesFromFile: Opening file "
         "'other_resources_B.xml'.\n"},
        {&CGUIResourceManager::RegisterColorResourcesFromFile, true, true,
         "DEBUG: CGUIResourceManager::RegisterColorResourcesFromFile: Opening file 'B.xml'.\n"},
        {&CGUIResourceManager::RegisterImageResourcesFromFile, false, true,
         "DEBUG: CGUIResourceManager::RegisterImageResourcesFromFile: Opening file 'images_B'.\n"},
        {&CGUIResourceManager::RegisterImageResourcesFromFile, true, false,
         "DEBUG: CGUIResourceManager::RegisterImageResourcesFromFile: Opening file 'B.xml'.\n"},
        {&CGUIResourceManager::RegisterImageResourcesFromFile, false, false,
         "DEBUG: CGUIResourceManager::RegisterImageResourcesFromFile: Opening file 'B'.\n"},
    };
    // The script stays empty because no file named 'B' exists, so no read ever reaches it.
    CSuffixReader kReader(Script_t{});
    for (const Case_t& rkCase : akCases)
    {
        Resources().SetPredictResourceFileExtension(rkCase.bSuffix);
        Resources().SetAddResourceFilePrefix(rkCase.bPrefix);
        m_kLog.Clear();
        // No such file: the read fails after its debug line.
        EXPECT_THROW((Resources().*rkCase.pfnRead)("B"), CGUIException);
        EXPECT_EQ(Messages().at(0), rkCase.pcDebugLine);
    }
}

// The prefix belongs to the file name: a name that lies in folders keeps them in front.
TEST_F(CGUIResourceManagerListsTest, TheKindPrefixGoesInFrontOfTheFileNameBehindItsFolders)
{
    // This reader has the same '.xml' suffix as in the previous test, so the suffix below is
    // known.
    class CSuffixReader : public CScriptedStreamReader
    {
    public:
        using CScriptedStreamReader::CScriptedStreamReader;
        const Qe_String& GetFileSuffix() const override
        {
            static const Qe_String kSuffix(".xml");
            return kSuffix;
        }
    };
    CSuffixReader kReader(Script_t{});
    Resources().SetPredictResourceFileExtension(true);
    Resources().SetAddResourceFilePrefix(true);
    const struct
    {
        const char* pcName;
        const char* pcDecorated;
    } akCases[] = {
        {"main", "images_main.xml"},
        {"ui 2.0/main", "ui 2.0/images_main.xml"},
        {"/opt/coffee-1.2/ui/main", "/opt/coffee-1.2/ui/images_main.xml"},
        {"ui\\main", "ui\\images_main.xml"},
        {"a/b.c\\main", "a/b.c\\images_main.xml"},
    };
    for (const auto& rkCase : akCases)
    {
        // The prefix goes after the last separator, whether '/' or '\', and dots in folder names
        // such as 'coffee-1.2' or 'b.c' are not taken for an extension; the suffix is always added
        // at the very end.
        EXPECT_EQ(Resources().DecorateFileName(Qe_String(rkCase.pcName), "images_"), Qe_String(rkCase.pcDecorated))
            << rkCase.pcName;
        // Without a prefix, only the reader's suffix is appended.
        EXPECT_EQ(Resources().DecorateFileName(Qe_String(rkCase.pcName), nullptr),
                  Qe_String(rkCase.pcName) + Qe_String(".xml"))
            << rkCase.pcName;
    }
}

TEST_F(CGUIResourceManagerListsTest, FontListRegistersSizeStyleAndPermanence)
{
    Script_t kScript = Head("Fonts", 1, "IDofFirstFont", 1, "FontCount", 1);
    AddFont(kScript, "Sans.ttf", 20, CFntWrap::FNT_ITALIC, false, 1);
    kScript.push_back(ScriptItem::Comment("/Fonts"));
    CScriptedStreamReader kReader(kScript);
    const Qe_String kName = MakeFile("fontlist");
    EXPECT_TRUE(Resources().RegisterFontResourcesFromFile(kName));
    // Once the read succeeds, the manager keeps the full name it was given.
    EXPECT_EQ(Resources().GetFontsFilename(), kName);
    EXPECT_EQ(Resources().GetFontPath(Font(1)), Qe_String("Sans.ttf"));
    EXPECT_EQ(Resources().GetFontSize(Font(1)), 20u);
    EXPECT_EQ(Resources().GetFontStyle(Font(1)), CFntWrap::FNT_ITALIC);
    EXPECT_FALSE(Resources().IsFontPermanent(Font(1)));
}

TEST_F(CGUIResourceManagerListsTest, MissingListReachesTheCallerAndStoresNoName)
{
    CScriptedStreamReader kReader(Script_t{});
    // MakeFile never creates this name, so the open must fail.
    const Qe_String kName = Dir() + "missing";
    EXPECT_THROW(Resources().RegisterImageResourcesFromFile(kName), CGUIException);
    const std::string kText = CResourceGfx::ToText(kName);
    // The manager logs three lines, a debug line, a failed load and a failed image read, and then
    // lets the exception out.
    EXPECT_EQ(
        ManagerMessages(),
        (Lines_t{
            "DEBUG: CGUIResourceManager::RegisterImageResourcesFromFile: Opening file '" + kText + "'.\n",
            "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Could not load file '" + kText +
                "'.\n",
            "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Error while reading images from "
            "file.\n"}));
    // Exactly two of those lines are image-reader errors from the manager's source.
    EXPECT_EQ(m_kLog.CountFrom("GUIResourceManager", "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: "),
              2u);
    // No name is stored, because the read failed before opening the file.
    EXPECT_EQ(Resources().GetImagesFilename(), Qe_String(""));
    // The reader is left without a streaming file even though the read threw.
    EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
}

TEST_F(CGUIResourceManagerListsTest, RefusedVersionsDifferPerKind)
{
    // Images and fonts: a streaming error, logged; false (the name is stored all the same).
    {
        // The script ends after the head, since reading stops at the refused version and no record
        // is needed.
        CScriptedStreamReader kReader(Head("Images", 2, "IDofFirstImage", 1, "ImageCount", 1));
        const Qe_String kName = MakeFile("v2images");
        EXPECT_FALSE(Resources().RegisterImageResourcesFromFile(kName));
        const Lines_t akLines = Messages();
        // The three lines are the debug line, the refused version and the caught streaming
        // exception.
        ASSERT_EQ(akLines.size(), 3u);
        EXPECT_EQ(akLines[1],
                  "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Invalid file version 2.\n");
        EXPECT_EQ(
            akLines[2].rfind("ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Caught a streaming "
                             "exception.",
                             0),
            0u);
        // The streaming-exception line names the file.
        EXPECT_NE(akLines[2].find(CResourceGfx::ToText(kName)), std::string::npos);
        // Unlike a missing file, a refused version is found after the file is opened, so the name
        // is stored.
        EXPECT_EQ(Resources().GetImagesFilename(), kName);
        EXPECT_EQ(Resources().GetImagePath(Image(1)), Qe_String(""));
    }
    // Sounds, general resources and colours: the exception reaches the caller.
    struct Case_t
    {
        Qe_Bool (CGUIResourceManager::*pfnRead)(const Qe_String&);
        const char* pcList;
        const char* pcMethod;
        const char* pcCouldNotRead;
    };
    const Case_t akCases[] = {
        {&CGUIResourceManager::RegisterSoundResourcesFromFile, "Sounds", "RegisterSoundResourcesFromFile",
         "Could not read sound resources.\n"},
        {&CGUIResourceManager::RegisterGeneralResourcesFromFile, "GeneralResources",
         "RegisterGeneralResourcesFromFile", "Could not read general resources.\n"},
        {&CGUIResourceManager::RegisterColorResourcesFromFile, "Colors", "RegisterColorResourcesFromFile",
         "Could not read color resources.\n"},
    };
    for (const Case_t& rkCase : akCases)
    {
        // The list tag and header alone are enough, since the version is refused before anything
        // else is read.
        CScriptedStreamReader kReader(
            Script_t{ScriptItem::Comment(rkCase.pcList), ScriptItem::FileHeader(2)});
        // All three cases reuse one file name, and MakeFile rewrites the file each time.
        const Qe_String kName = MakeFile("v2");
        m_kLog.Clear();
        EXPECT_THROW((Resources().*rkCase.pfnRead)(kName), CGUIException);
        const std::string kMethod = std::string("CGUIResourceManager::") + rkCase.pcMethod;
        EXPECT_EQ(ManagerMessages(),
                  (Lines_t{"DEBUG: " + kMethod + ": Opening file '" + CResourceGfx::ToText(kName) + "'.\n",
                           "ERROR: " + kMethod + ": Invalid file version 2.\n",
                           "ERROR: " + kMethod + ": " + rkCase.pcCouldNotRead}));
    }
    // After a thrown read, no sounds name is stored.
    EXPECT_EQ(Resources().GetSoundsFilename(), Qe_String(""));
}

TEST_F(CGUIResourceManagerListsTest, BrokenListKeepsWhatWasReadAndReturnsFalse)
{
    // The count of 3 promises more records than the script holds: one whole record, then the start
    // of a second.
    Script_t kScript = Head("Images", 1, "IDofFirstImage", 1, "ImageCount", 3);
    AddImage(kScript, "one.png", false, 1);
    kScript.push_back(ScriptItem::Comment("Image"));
    // An integer where the path string is expected makes the scripted reader fail in the middle of
    // the second record.
    kScript.push_back(ScriptItem::Int("ImagePath", 5));
    CScriptedStreamReader kReader(kScript);
    const Qe_String kName = MakeFile("broken");
    EXPECT_FALSE(Resources().RegisterImageResourcesFromFile(kName));
    // The first record stays registered, because the failure rolls nothing back.
    EXPECT_EQ(Resources().GetImagePath(Image(1)), Qe_String("one.png"));
    EXPECT_EQ(Resources().GetImagesFilename(), kName);
    EXPECT_EQ(m_kLog.Count("Caught a streaming exception."), 1u);
    // After the failure, the reader has no streaming file left.
    EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
}

TEST_F(CGUIResourceManagerListsTest, EmptyListStillNeedsItsClosingTag)
{
    {
        // This reader lives in an inner scope and is gone before the next one is made. With a
        // count of 0, the only item left to read is the closing tag, and it is missing.
        CScriptedStreamReader kReader(Head("Sounds", 1, "IDofFirstSound", 1, "SoundCount", 0));
        EXPECT_FALSE(Resources().RegisterSoundResourcesFromFile(MakeFile("open")));
    }
    Script_t kScript = Head("Sounds", 1, "IDofFirstSound", 1, "SoundCount", 0);
    kScript.push_back(ScriptItem::Comment("/Sounds"));
    CScriptedStreamReader kReader(kScript);
    const Qe_String kName = MakeFile("closed");
    // With the closing tag present, the same empty list succeeds and its name is stored.
    EXPECT_TRUE(Resources().RegisterSoundResourcesFromFile(kName));
    EXPECT_EQ(Resources().GetSoundsFilename(), kName);
}

TEST_F(CGUIResourceManagerListsTest, HostileRangesAreStreamingErrors)
{
    struct Case_t
    {
        Qe_Int iFirst;
        Qe_Int iCount;
    };
    // A negative count, a first index below 0, an end beyond 32 bits, and one record far above the
    // table (which would make a table of billions of empty entries): none of them grows anything.
    // (Counts larger than the file are the real readers' to refuse.)
    const Case_t akCases[] = {{1, -1},         {-78, 1},  {-2147483647 - 1, 1}, {2147483647, 2147483647},
                              {2000000000, 1}, {65459, 1}};
    for (const Case_t& rkCase : akCases)
    {
        // The image index is ID + 77 (ID 85 sits at index 162 below). So -78 gives index -1, and
        // 65459 gives index 65536, which needs one entry more than the 65536 the next test
        // reaches. Each case gets a new file and a new reader.
        CScriptedStreamReader kReader(
            Head("Images", 1, "IDofFirstImage", rkCase.iFirst, "ImageCount", rkCase.iCount));
        // Both are cleared per case so that each check sees only that case.
        m_kCalls.Clear();
        m_kLog.Clear();
        EXPECT_FALSE(Resources().RegisterImageResourcesFromFile(MakeFile("hostile")))
            << rkCase.iFirst << " " << rkCase.iCount;
        EXPECT_EQ(m_kLog.Count("Caught a streaming exception."), 1u);
        // No loader call is made at all, not even a table resize.
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(m_kGfx.GetNOFImages(), cuiNOFImageResources);
    }
}

TEST_F(CGUIResourceManagerListsTest, ListMayGrowATableTo65536Entries)
{
    // ID 65458 is index 65458 + 77 = 65535, so the table grows to exactly 65536 entries, the most
    // a list may make.
    Script_t kScript = Head("Images", 1, "IDofFirstImage", 65458, "ImageCount", 1);
    AddImage(kScript, "last.png", false, 65458);
    kScript.push_back(ScriptItem::Comment("/Images"));
    CScriptedStreamReader kReader(kScript);
    EXPECT_TRUE(Resources().RegisterImageResourcesFromFile(MakeFile("largest")));
    EXPECT_EQ(m_kGfx.GetNOFImages(), 65536u);
    EXPECT_EQ(Resources().GetImagePath(Image(65458)), Qe_String("last.png"));
}

TEST_F(CGUIResourceManagerListsTest, ListBeyondTheTableGrowsTableAndComponent)
{
    // Images 85 and 86 lie at indices 162 and 163: the table grows to 164, with 159 to 161 left empty.
    Script_t kScript = Head("Images", 1, "IDofFirstImage", 85, "ImageCount", 2);
    AddImage(kScript, "a.png", false, 85);
    AddImage(kScript, "b.png", true, 86);
    kScript.push_back(ScriptItem::Comment("/Images"));
    CScriptedStreamReader kReader(kScript);
    EXPECT_TRUE(Resources().RegisterImageResourcesFromFile(MakeFile("grow")));
    // The table grows once, before any record is read, and registering each record first unloads
    // its ID.
    EXPECT_EQ(Calls(), (Lines_t{"SetNOFImages 164", "UnloadImg 85", "UnloadImg 86"}));
    EXPECT_EQ(m_kGfx.GetNOFImages(), 164u);
    EXPECT_EQ(Resources().GetImagePath(Image(86)), Qe_String("b.png"));
    EXPECT_EQ(Resources().GetImagePath(Image(83)), Qe_String(""));
    EXPECT_FALSE(Resources().IsImagePermanent(Image(83)));
    // Image 83 is index 160, one of the empty entries the growth left between the old table and
    // the list.
    EXPECT_TRUE(Resources().IsDynamicImage(Image(83)));
    // Image 81 is index 158, inside the table as it was, and image 87 is index 164, past the grown
    // end.
    EXPECT_FALSE(Resources().IsDynamicImage(Image(81)));
    EXPECT_FALSE(Resources().IsDynamicImage(Image(87)));

    // Dynamic slots lose their paths at the last free (keeping is off), also a permanent one,
    // which stays loaded.
    m_kCalls.Clear();
    // Each request loads its image from the path the list gave.
    Resources().RequestImageResource(Image(85));
    Resources().RequestImageResource(Image(86));
    Resources().FreeImageResource(Image(85));
    Resources().FreeImageResource(Image(86));
    // Only 85 is unloaded; 86 is permanent and stays loaded, yet both lose their paths.
    EXPECT_EQ(Calls(), (Lines_t{"LoadImg 85 a.png", "LoadImg 86 b.png", "UnloadImg 85"}));
    EXPECT_EQ(Resources().GetImagePath(Image(85)), Qe_String(""));
    EXPECT_EQ(Resources().GetImagePath(Image(86)), Qe_String(""));

    // An empty dynamic slot is requested silently.
    m_kLog.Clear();
    Resources().RequestImageResource(Image(83));
    // The count still rises for the empty slot, but neither a load call nor a log line follows.
    EXPECT_EQ(Resources().GetImageRequestCount(Image(83)), 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CGUIResourceManagerListsTest, FontsAndSoundsGrowWithTheirWrappers)
{
    Script_t kFonts = Head("Fonts", 1, "IDofFirstFont", 12, "FontCount", 2);
    AddFont(kFonts, "a.ttf", 8, 0, false, 12);
    AddFont(kFonts, "b.ttf", 9, 4, false, 13);
    kFonts.push_back(ScriptItem::Comment("/Fonts"));
    {
        CScriptedStreamReader kReader(kFonts);
        EXPECT_TRUE(Resources().RegisterFontResourcesFromFile(MakeFile("fonts")));
    }
    // Counting from font -2, the first ID of the written font list in the round-trip test, font 13
    // is index 15, so the table grows to 16.
    EXPECT_EQ(m_kFonts.GetNOFFonts(), 16u);
    // Fonts only grow the table; unlike images and sounds, registering them here makes no unload
    // calls.
    EXPECT_EQ(Calls(), (Lines_t{"SetNOFFonts 16"}));
    // New font entries start permanent until a registration says otherwise.
    EXPECT_TRUE(Resources().IsFontPermanent(Font(11)));
    EXPECT_FALSE(Resources().IsFontPermanent(Font(13)));
    // Font 13 lies in the grown part of the table, so it is dynamic.
    EXPECT_TRUE(Resources().IsDynamicFont(Font(13)));

    Script_t kSounds = Head("Sounds", 1, "IDofFirstSound", 3, "SoundCount", 1);
    kSounds.push_back(ScriptItem::Comment("Sound"));
    kSounds.push_back(ScriptItem::String("SoundPath", "snd/click.wav"));
    kSounds.push_back(ScriptItem::Bool("Permanent", false));
    kSounds.push_back(ScriptItem::String("Comment", "SoundID 3"));
    kSounds.push_back(ScriptItem::Comment("/Sound"));
    kSounds.push_back(ScriptItem::Comment("/Sounds"));
    m_kCalls.Clear();
    CScriptedStreamReader kReader(kSounds);
    EXPECT_TRUE(Resources().RegisterSoundResourcesFromFile(MakeFile("sounds")));
    // Sound 3 needs a table of 4 entries, which is grown before its registration unloads it.
    EXPECT_EQ(Calls(), (Lines_t{"SetNOFSounds 4", "UnloadSnd 3"}));
    EXPECT_EQ(Resources().GetSoundPath(static_cast<SoundResource_t>(3)), Qe_String("snd/click.wav"));
}

TEST_F(CGUIResourceManagerListsTest, FontRecordWithEmptyPathIsRegisteredAfterAWarning)
{
    // A first ID of -1 makes the three records fonts -1, 0 and 1.
    Script_t kScript = Head("Fonts", 1, "IDofFirstFont", -1, "FontCount", 3);
    AddFont(kScript, "", 16, 1, true, -1);
    AddFont(kScript, "", 0, 0, false, 0);
    AddFont(kScript, "c.ttf", 10, 0, false, 1);
    kScript.push_back(ScriptItem::Comment("/Fonts"));
    CScriptedStreamReader kReader(kScript);
    const Qe_String kName = MakeFile("emptyfont");
    EXPECT_TRUE(Resources().RegisterFontResourcesFromFile(kName));
    const std::string kText = CResourceGfx::ToText(kName);
    // Only font -1 draws a warning in the expected lines, and the debug line has no full stop,
    // like the other font lines.
    EXPECT_EQ(
        Messages(),
        (Lines_t{"DEBUG: CGUIResourceManager::RegisterFontResourcesFromFile: Opening file '" + kText + "'\n",
                 "WARNING: CGUIResourceManager::RegisterFontResourcesFromFile " + kText +
                     ": Could not register font -1. Uninitialized font path.\n"}));
    // FNT_DEFAULT is checked where record -1 put its values: permanent, size 16 and style 1.
    EXPECT_TRUE(Resources().IsFontPermanent(FNT_DEFAULT));
    EXPECT_EQ(Resources().GetFontPath(Font(1)), Qe_String("c.ttf"));
    // The empty path counts as a registered path: size and style are given.
    EXPECT_EQ(Resources().GetFontSize(FNT_DEFAULT), 16u);
    EXPECT_EQ(Resources().GetFontStyle(FNT_DEFAULT), CFntWrap::FNT_ITALIC);
}

TEST_F(CGUIResourceManagerListsTest, ColorListGrowsTheColorTable)
{
    Script_t kScript = Head("Colors", 1, "IDofFirstColor", 1, "ColorCount", 2);
    for (Qe_Int iID = 1; iID <= 2; ++iID)
    {
        kScript.push_back(ScriptItem::Comment("Color"));
        // The values are 0xFF000001 and 0xFF000002, so the two colours differ only in their lowest
        // byte.
        kScript.push_back(ScriptItem::Hex("Value", 0xFF000000u + static_cast<Qe_UInt>(iID)));
        kScript.push_back(ScriptItem::String("Comment", ("ColorID " + std::to_string(iID)).c_str()));
        kScript.push_back(ScriptItem::Comment("/Color"));
    }
    kScript.push_back(ScriptItem::Comment("/Colors"));
    CScriptedStreamReader kReader(kScript);
    EXPECT_TRUE(Resources().RegisterColorResourcesFromFile(MakeFile("colors")));
    EXPECT_EQ(Resources().GetColorValue(static_cast<ColorResource_t>(2)), 0xFF000002u);
    // A global colour set later overrides the value the list gave.
    Resources().SetGlobalColor(static_cast<ColorResource_t>(1), 0x12345678u);
    EXPECT_EQ(Resources().GetColorValue(static_cast<ColorResource_t>(1)), 0x12345678u);
}

TEST_F(CGUIResourceManagerListsTest, WrittenListsReadBackToTheSameTables)
{
    Resources().RegisterImageResource("a.png", Image(-77), true);
    Resources().RegisterImageResource("b.png", Image(81), false);
    Resources().RegisterFontResource("f.ttf", Font(3), 22, CFntWrap::FNT_BOLD, false);
    Resources().RegisterSoundResource("s.wav", static_cast<SoundResource_t>(1), true);

    CScriptedStreamWriter kWriter;
    // All four writes go to one file name, because only the captured scripts matter.
    const Qe_String kOut = Dir() + "written";
    m_akFiles.push_back(CResourceGfx::ToText(kOut));
    EXPECT_TRUE(Resources().WriteImageResourcesToFile(kOut));
    const Script_t kImages = kWriter.GetScript();
    // Clearing between writes makes each captured script hold exactly one list.
    kWriter.Clear();
    EXPECT_TRUE(Resources().WriteFontResourcesToFile(kOut));
    const Script_t kFonts = kWriter.GetScript();
    kWriter.Clear();
    EXPECT_TRUE(Resources().WriteSoundResourcesToFile(kOut));
    const Script_t kSounds = kWriter.GetScript();
    kWriter.Clear();
    EXPECT_TRUE(Resources().WriteColorResourcesToFile(kOut));
    const Script_t kColors = kWriter.GetScript();

    // 159 image records from ID -77 up, each with its comment.
    ASSERT_EQ(kImages.size(), 4u + 159u * 5u + 1u);
    EXPECT_EQ(kImages[2], ScriptItem::Int("IDofFirstImage", -77));
    EXPECT_EQ(kImages[3], ScriptItem::Int("ImageCount", 159));
    // Index 7 is the comment of the first record, which carries that record's ID.
    EXPECT_EQ(kImages[4 + 3], ScriptItem::String("Comment", "ImageID -77"));
    // Record 158 is ID -77 + 158 = 81, and its path sits one item after its opening tag.
    EXPECT_EQ(kImages[4 + 158 * 5 + 1], ScriptItem::String("ImagePath", "b.png"));
    // Record 5 of the fonts is font 3, so the fonts start at ID -2. Size and style sit two and
    // three items into a record, and FNT_BOLD is written as 4.
    EXPECT_EQ(kFonts[4 + 5 * 7 + 2], ScriptItem::Int("FontSize", 22));
    EXPECT_EQ(kFonts[4 + 5 * 7 + 3], ScriptItem::Int("FontStyle", 4));
    // Record 0 is a font that was never registered, and its style is 0.
    EXPECT_EQ(kFonts[4 + 3], ScriptItem::Int("FontStyle", 0));
    // With no colour registered, the list holds one entry, ID 0 with value 0.
    EXPECT_EQ(kColors, (Script_t{ScriptItem::Comment("Colors"), ScriptItem::FileHeader(1),
                                 ScriptItem::Int("IDofFirstColor", 0), ScriptItem::Int("ColorCount", 1),
                                 ScriptItem::Comment("Color"), ScriptItem::Hex("Value", 0),
                                 ScriptItem::String("Comment", "ColorID 0"), ScriptItem::Comment("/Color"),
                                 ScriptItem::Comment("/Colors")}));

    // A fresh manager reads them back.
    CGUIResourceManager::DeleteInstance();
    // The file only needs to exist, because the values come from the captured scripts.
    MakeFile("readback");
    const Qe_String kIn = Dir() + "readback";
    {
        CScriptedStreamReader kReader(kImages);
        EXPECT_TRUE(Resources().RegisterImageResourcesFromFile(kIn));
        // The fresh manager consumed every item of the captured image list.
        EXPECT_TRUE(kReader.AtEnd());
    }
    {
        CScriptedStreamReader kReader(kFonts);
        EXPECT_TRUE(Resources().RegisterFontResourcesFromFile(kIn));
    }
    {
        CScriptedStreamReader kReader(kSounds);
        EXPECT_TRUE(Resources().RegisterSoundResourcesFromFile(kIn));
    }
    EXPECT_EQ(Resources().GetImagePath(Image(-77)), Qe_String("a.png"));
    EXPECT_TRUE(Resources().IsImagePermanent(Image(-77)));
    EXPECT_EQ(Resources().GetImagePath(Image(81)), Qe_String("b.png"));
    EXPECT_FALSE(Resources().IsImagePermanent(Image(81)));
    EXPECT_EQ(Resources().GetFontPath(Font(3)), Qe_String("f.ttf"));
    EXPECT_EQ(Resources().GetFontSize(Font(3)), 22u);
    EXPECT_EQ(Resources().GetFontStyle(Font(3)), CFntWrap::FNT_BOLD);
    // Font 2 was never registered and still reads back permanent.
    EXPECT_TRUE(Resources().IsFontPermanent(Font(2)));
    EXPECT_TRUE(Resources().IsSoundPermanent(static_cast<SoundResource_t>(1)));
}

TEST_F(CGUIResourceManagerListsTest, WriterThatCannotOpenItsFileThrows)
{
    CScriptedStreamWriter kWriter;
    // These folders do not exist, so the writer cannot open the file.
    const Qe_String kName = Dir() + "no/such/dir/list";
    EXPECT_THROW(Resources().WriteImageResourcesToFile(kName), CGUIException);
    const std::string kText = CResourceGfx::ToText(kName);
    // Two errors are logged: the failed open, then the failed write of the list.
    EXPECT_EQ(
        Messages(),
        (Lines_t{
            "ERROR: CGUIResourceManager::WriteImageResourcesToFile: Could not open file '" + kText + "'.\n",
            "ERROR: CGUIResourceManager::WriteImageResourcesToFile: Could not write image resources file '" +
                kText + "'.\n"}));
    // Nothing reached the writer before the throw.
    EXPECT_TRUE(kWriter.GetScript().empty());
}
} // namespace
