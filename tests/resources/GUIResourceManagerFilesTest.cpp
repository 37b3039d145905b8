// Registration lists in both real stream forms: written by the manager's writers, read back by the
// readers of the same form, resource sets read over the current lists, and hostile list heads in files
// of either form.
#include "tests/resources/GUIResourceManagerFakes.h"
#include "tests/resources/GUIResourceManagerStreams.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIFileSysWrap.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Casts a plain integer to the image ID type, so tests can name IDs such as -77 or 81 directly;
// Font below does the same for fonts.
ImageResource_t Image(Qe_Int iID)
{
    return static_cast<ImageResource_t>(iID);
}
FontResource_t Font(Qe_Int iID)
{
    return static_cast<FontResource_t>(iID);
}

// Each test runs once per stream form, as listed by the instantiation at the end, and the fixture
// collects every file it names so that none outlives the test.
class CGUIResourceManagerFilesTest : public CResourceManagerFixture,
                                     public ::testing::WithParamInterface<CStreamForm::Form_t>
{
protected:
    // The path prefix lives on the component manager's shared file handler, not on the resource
    // manager, so it survives DeleteInstance; resetting it here keeps the output-directory prefix
    // that some tests set from reaching later tests.
    ~CGUIResourceManagerFilesTest() override
    {
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix("");
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    // Every call records the path for removal, also when the same name is asked for again, as the
    // hostile test does once per case; removing such a path a second time only makes std::remove
    // return non-zero.
    std::string Path(const std::string& kName)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        m_akFiles.push_back(kPath);
        return kPath;
    }
    // Binary mode writes the bytes unchanged, with no newline translation; the stream closes when
    // the function returns, before any reader opens the file.
    void WriteBytes(const std::string& kName, const std::string& kBytes)
    {
        std::ofstream kOut(Path(kName), std::ios::binary);
        kOut << kBytes;
    }

    std::vector<std::string> m_akFiles;
};

TEST_P(CGUIResourceManagerFilesTest, WrittenListsReadBackToTheSameTables)
{
    // The reader of this form is made only after the manager is deleted, so the reads below go
    // through the form under test into a fresh instance.
    CStreamForm kForm(GetParam());
    // A list that reaches beyond the image table first, so that dynamic slots are written too.
    Resources().RegisterImageResource("img/a.png", Image(-77), true);
    // A name with '&' and angle brackets checks that characters with meaning in markup come back
    // unchanged in both forms.
    Resources().RegisterImageResource("b & <c>.png", Image(81), false);
    Resources().RegisterFontResource("f.ttf", Font(3), 22, CFntWrap::FNT_BOLD, false);
    Resources().RegisterSoundResource("s.wav", static_cast<SoundResource_t>(1), true);
    Resources().RegisterGeneralResource("kbd.xml", KBD_LAYOUT_GERMAN, true);
    const std::string kImages = Path("images.list");
    const std::string kFonts = Path("fonts.list");
    const std::string kSounds = Path("sounds.list");
    const std::string kGeneral = Path("general.list");
    const std::string kColors = Path("colors.list");
    // Colours are written and read back although none were registered, so the default colour table
    // must also survive the round trip.
    EXPECT_TRUE(Resources().WriteImageResourcesToFile(kImages.c_str()));
    EXPECT_TRUE(Resources().WriteFontResourcesToFile(kFonts.c_str()));
    EXPECT_TRUE(Resources().WriteSoundResourcesToFile(kSounds.c_str()));
    EXPECT_TRUE(Resources().WriteGeneralResourcesToFile(kGeneral.c_str()));
    EXPECT_TRUE(Resources().WriteColorResourcesToFile(kColors.c_str()));

    // After the singleton is deleted, every value checked below can only come from the files;
    // clearing the log makes the error count cover the reads alone.
    CGUIResourceManager::DeleteInstance();
    m_kLog.Clear();
    {
        // The reader exists only for the five reads and is gone before the checks run.
        std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
        EXPECT_TRUE(Resources().RegisterImageResourcesFromFile(kImages.c_str()));
        EXPECT_TRUE(Resources().RegisterFontResourcesFromFile(kFonts.c_str()));
        EXPECT_TRUE(Resources().RegisterSoundResourcesFromFile(kSounds.c_str()));
        EXPECT_TRUE(Resources().RegisterGeneralResourcesFromFile(kGeneral.c_str()));
        EXPECT_TRUE(Resources().RegisterColorResourcesFromFile(kColors.c_str()));
    }
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u) << kForm.Name();
    EXPECT_EQ(Resources().GetImagePath(Image(-77)), Qe_String("img/a.png"));
    EXPECT_TRUE(Resources().IsImagePermanent(Image(-77)));
    EXPECT_EQ(Resources().GetImagePath(Image(81)), Qe_String("b & <c>.png"));
    EXPECT_FALSE(Resources().IsImagePermanent(Image(81)));
    // Image 80 was never registered; it lies between -77 and 81 and must read back empty rather
    // than take a neighbour's path.
    EXPECT_EQ(Resources().GetImagePath(Image(80)), Qe_String(""));
    EXPECT_EQ(Resources().GetFontPath(Font(3)), Qe_String("f.ttf"));
    EXPECT_EQ(Resources().GetFontSize(Font(3)), 22u);
    EXPECT_EQ(Resources().GetFontStyle(Font(3)), CFntWrap::FNT_BOLD);
    EXPECT_FALSE(Resources().IsFontPermanent(Font(3)));
    // Font 4 was never registered, yet it reads back permanent: the permanence of untouched
    // entries is written and read like any other field.
    EXPECT_TRUE(Resources().IsFontPermanent(Font(4)));
    EXPECT_EQ(Resources().GetSoundPath(static_cast<SoundResource_t>(1)), Qe_String("s.wav"));
    EXPECT_TRUE(Resources().IsSoundPermanent(static_cast<SoundResource_t>(1)));
    EXPECT_EQ(Resources().GetGeneralResourcePath(KBD_LAYOUT_GERMAN), Qe_String("kbd.xml"));
    EXPECT_TRUE(Resources().IsGeneralResourcePermanent(KBD_LAYOUT_GERMAN));
}

TEST_P(CGUIResourceManagerFilesTest, DecoratedNameIsOpenedAndTheBaseNameStored)
{
    CStreamForm kForm(GetParam());
    Resources().RegisterFontResource("Sans.ttf", Font(2), 16, CFntWrap::FNT_NORMAL, true);
    // This is the suffix the reader of each form reports; the log check at the end shows that the
    // reader chose it, because the caller passes only 'B'.
    const std::string kSuffix = GetParam() == CStreamForm::TEXT ? ".xml" : ".bin";
    const std::string kWritten = Path("fonts_B" + kSuffix);
    EXPECT_TRUE(Resources().WriteFontResourcesToFile(kWritten.c_str()));

    CGUIResourceManager::DeleteInstance();
    // With this prefix, the decorated name 'fonts_B' plus the suffix resolves inside the output
    // directory, where the writer put the file.
    CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(SKYLET_TEST_OUTPUT_DIR
                                                                                       "/");
    Resources().SetPredictResourceFileExtension(true);
    Resources().SetAddResourceFilePrefix(true);
    std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
    EXPECT_TRUE(Resources().RegisterFontResourcesFromFile("B"));
    // The stored name is the bare one that was passed in, not the decorated file name.
    EXPECT_EQ(Resources().GetFontsFilename(), Qe_String("B"));
    EXPECT_EQ(Resources().GetFontPath(Font(2)), Qe_String("Sans.ttf"));
    // The log names the decorated file without the directory prefix; the font reader's line has no
    // full stop before the newline.
    EXPECT_EQ(m_kLog.Count("Opening file 'fonts_B" + kSuffix + "'\n"), 1u);
}

// Writes a list of uiCount records from ID iFirst with the active writer, as the GUI's tools write a
// resource set; fnRecord writes the fields of record i.
void WriteList(const std::string& kPath, const char* pcList, const char* pcFirstTag, Qe_Int iFirst,
               const char* pcCountTag, Qe_Int iCount, const char* pcRecord,
               const std::function<void(CGUIStreamWriter&, Qe_Int)>& fnRecord)
{
    // The unique_ptr owns the platform file; the writer only borrows it and is detached at the
    // end, before the file is closed.
    std::unique_ptr<Qe_File> pkFile(
        CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath.c_str(), FS_WRITEACCESS));
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.SetStreamingFile(pkFile.get());
    rkWriter.WriteCommentTag(pcList);
    // Version 1 is the one the readers accept; the lists test shows version 2 being refused.
    rkWriter.WriteStreamingFileHeader(1);
    rkWriter.WriteInt(iFirst, pcFirstTag);
    rkWriter.WriteInt(iCount, pcCountTag);
    for (Qe_Int i = 0; i < iCount; ++i)
    {
        rkWriter.WriteCommentTag(pcRecord);
        fnRecord(rkWriter, i);
        // Each record ends with an empty Comment field, which is where the manager's own lists put
        // one, after the record's fields.
        rkWriter.WriteString("", "Comment");
        rkWriter.WriteCommentTag(Qe_String("/") + pcRecord);
    }
    rkWriter.WriteCommentTag(Qe_String("/") + pcList);
    // Detaching keeps the shared writer singleton from holding a pointer to the file that the
    // unique_ptr is about to destroy.
    rkWriter.SetStreamingFile(nullptr);
}

TEST_P(CGUIResourceManagerFilesTest, AResourceSetReloadsTheRequestedResourcesOfItsIDsAtOnce)
{
    CStreamForm kForm(GetParam());
    const std::string kSuffix = GetParam() == CStreamForm::TEXT ? ".xml" : ".bin";
    Resources().RegisterImageResource("skin1/a.png", Image(1), false);
    Resources().RegisterImageResource("skin1/b.png", Image(2), false);
    Resources().RegisterImageResource("skin1/c.png", Image(3), false);
    Resources().RegisterFontResource("skin1.ttf", Font(1), 12, CFntWrap::FNT_NORMAL, false);
    Resources().RegisterSoundResource("skin1.wav", static_cast<SoundResource_t>(1), false);
    // Images 1 and 3, font 1 and sound 1 are in use; image 2 is registered but never requested, so
    // it shows what happens to an unused ID inside the set.
    Resources().RequestImageResource(Image(1));
    Resources().RequestImageResource(Image(3));
    Resources().RequestFontResource(Font(1));
    Resources().RequestSoundResource(static_cast<SoundResource_t>(1));

    // The second skin lists other paths for images 1 and 2, font 1 and sound 1.
    WriteList(Path("images_skin2" + kSuffix), "Images", "IDofFirstImage", 1, "ImageCount", 2, "Image",
              [](CGUIStreamWriter& rkWriter, Qe_Int i)
              {
                  // Because the first ID is 1, record 0 is image 1 and record 1 is image 2.
                  rkWriter.WriteString(i == 0 ? "skin2/a.png" : "skin2/b.png", "ImagePath");
                  rkWriter.WriteBool(false, "Permanent");
              });
    WriteList(Path("fonts_skin2" + kSuffix), "Fonts", "IDofFirstFont", 1, "FontCount", 1, "Font",
              [](CGUIStreamWriter& rkWriter, Qe_Int)
              {
                  rkWriter.WriteString("skin2.ttf", "FontPath");
                  rkWriter.WriteInt(14, "FontSize");
                  rkWriter.WriteInt(CFntWrap::FNT_BOLD, "FontStyle");
                  rkWriter.WriteBool(false, "Permanent");
              });
    WriteList(Path("sounds_skin2" + kSuffix), "Sounds", "IDofFirstSound", 1, "SoundCount", 1, "Sound",
              [](CGUIStreamWriter& rkWriter, Qe_Int)
              {
                  rkWriter.WriteString("skin2.wav", "SoundPath");
                  rkWriter.WriteBool(true, "Permanent");
              });

    // Read over the current lists with the names decorated as at start-up.
    CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(SKYLET_TEST_OUTPUT_DIR
                                                                                       "/");
    Resources().SetPredictResourceFileExtension(true);
    Resources().SetAddResourceFilePrefix(true);
    // Clearing the calls leaves only those caused by reading the three sets.
    m_kCalls.Clear();
    {
        std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
        EXPECT_TRUE(Resources().RegisterImageResourcesFromFile("skin2"));
        EXPECT_TRUE(Resources().RegisterFontResourcesFromFile("skin2"));
        EXPECT_TRUE(Resources().RegisterSoundResourcesFromFile("skin2"));
    }
    // Only what is in use is reloaded, at once; image 2 takes its new path on its next request.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"UnloadImg 1", "LoadImg 1 skin2/a.png", "UnloadImg 2", "UnloadFont 1",
                                        "LoadFont 1", "UnloadSnd 1", "LoadSnd 1 skin2.wav 0"}))
        << kForm.Name();
    // Image 2 was unloaded but not loaded again; only its path changed.
    EXPECT_EQ(Resources().GetImagePath(Image(2)), Qe_String("skin2/b.png"));
    EXPECT_EQ(Resources().GetFontSize(Font(1)), 14u);
    EXPECT_EQ(Resources().GetFontStyle(Font(1)), CFntWrap::FNT_BOLD);
    EXPECT_TRUE(Resources().IsSoundPermanent(static_cast<SoundResource_t>(1)));
    // IDs outside the set keep their registrations; the requests are untouched.
    EXPECT_EQ(Resources().GetImagePath(Image(3)), Qe_String("skin1/c.png"));
    // Each request count stays at 1, so a reload does not count as a new request.
    EXPECT_EQ(Resources().GetImageRequestCount(Image(1)), 1);
    EXPECT_EQ(Resources().GetImageRequestCount(Image(3)), 1);
    EXPECT_EQ(Resources().GetImagesFilename(), Qe_String("skin2"));
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);

    // Freeing balances the four requests made above.
    Resources().FreeImageResource(Image(1));
    Resources().FreeImageResource(Image(3));
    Resources().FreeFontResource(Font(1));
    Resources().FreeSoundResource(static_cast<SoundResource_t>(1));
}

TEST_P(CGUIResourceManagerFilesTest, HostileListHeadsGrowNothing)
{
    struct Case_t
    {
        Qe_Int iFirst;
        Qe_Int iCount;
    };
    // The cases are a negative count, a first ID below -77, an end past 32 bits, a count far
    // longer than the file, and a count reaching the largest int from ID -77.
    const Case_t akCases[] = {{1, -1}, {-78, 1}, {2147483000, 2147483000}, {0, 1000000}, {-77, 2147483647}};
    CStreamForm kForm(GetParam());
    for (const Case_t& rkCase : akCases)
    {
        std::string kBytes;
        if (GetParam() == CStreamForm::TEXT)
        {
            // The text form opens one Image record and then closes the list at once, so a reader
            // that got past the head would find no fields.
            kBytes = "<Images>\n<FileVersion>1</FileVersion>\n<IDofFirstImage>" +
                     std::to_string(rkCase.iFirst) + "</IDofFirstImage>\n<ImageCount>" +
                     std::to_string(rkCase.iCount) + "</ImageCount>\n<Image>\n</Images>\n";
        }
        else
        {
            // Packs a value into four bytes, most significant first: 1 becomes 00 00 00 01 and -1
            // becomes four FF bytes.
            auto Word = [](Qe_Int iValue)
            {
                const Qe_UInt uiValue = static_cast<Qe_UInt>(iValue);
                return std::string{static_cast<char>(uiValue >> 24), static_cast<char>(uiValue >> 16),
                                   static_cast<char>(uiValue >> 8), static_cast<char>(uiValue)};
            };
            // The first word equals Word(1), in the place where the text form has FileVersion 1;
            // the trailing 'x' is a single byte where a record would begin.
            kBytes = std::string("\0\0\0\1", 4) + Word(rkCase.iFirst) + Word(rkCase.iCount) + "x";
        }
        WriteBytes("hostile", kBytes);
        // Each case gets a fresh reader, made after its file is written.
        std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
        m_kLog.Clear();
        m_kCalls.Clear();
        // This is the same path that WriteBytes built through Path.
        EXPECT_FALSE(Resources().RegisterImageResourcesFromFile((SKYLET_TEST_OUTPUT_DIR "/hostile")))
            << rkCase.iFirst << " " << rkCase.iCount;
        EXPECT_EQ(m_kLog.Count("Caught a streaming exception."), 1u) << rkCase.iFirst << " " << rkCase.iCount;
        EXPECT_TRUE(Calls().empty());
        // The image table keeps its built-in size, so no case grew it, not even in part.
        EXPECT_EQ(m_kGfx.GetNOFImages(), cuiNOFImageResources);
    }
}

// Names the two runs Text and Binary in the test output.
INSTANTIATE_TEST_SUITE_P(BothForms, CGUIResourceManagerFilesTest,
                         ::testing::Values(CStreamForm::TEXT, CStreamForm::BINARY),
                         [](const ::testing::TestParamInfo<CStreamForm::Form_t>& rkInfo) {
                             return rkInfo.param == CStreamForm::TEXT ? std::string("Text")
                                                                      : std::string("Binary");
                         });
} // namespace
