// Registration lists in both real stream forms: written by the manager's writers, read back by the
// readers of the same form, and hostile list heads in files of either form.
#include "resources/GUIResourceManagerFakes.h"
#include "resources/GUIResourceManagerStreams.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
ImageResource_t Image(Qe_Int iID)
{
    return static_cast<ImageResource_t>(iID);
}
FontResource_t Font(Qe_Int iID)
{
    return static_cast<FontResource_t>(iID);
}

class CGUIResourceManagerFilesTest : public CResourceManagerFixture,
                                     public ::testing::WithParamInterface<CStreamForm::Form_t>
{
protected:
    ~CGUIResourceManagerFilesTest() override
    {
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix("");
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    std::string Path(const std::string& kName)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        m_akFiles.push_back(kPath);
        return kPath;
    }
    void WriteBytes(const std::string& kName, const std::string& kBytes)
    {
        std::ofstream kOut(Path(kName), std::ios::binary);
        kOut << kBytes;
    }

    std::vector<std::string> m_akFiles;
};

TEST_P(CGUIResourceManagerFilesTest, WrittenListsReadBackToTheSameTables)
{
    CStreamForm kForm(GetParam());
    // A list that reaches beyond the image table first, so that dynamic slots are written too.
    Resources().RegisterImageResource("img/a.png", Image(-77), true);
    Resources().RegisterImageResource("b & <c>.png", Image(81), false);
    Resources().RegisterFontResource("f.ttf", Font(3), 22, CFntWrap::FNT_BOLD, false);
    Resources().RegisterSoundResource("s.wav", static_cast<SoundResource_t>(1), true);
    Resources().RegisterGeneralResource("kbd.xml", KBD_LAYOUT_GERMAN, true);
    const std::string kImages = Path("images.list");
    const std::string kFonts = Path("fonts.list");
    const std::string kSounds = Path("sounds.list");
    const std::string kGeneral = Path("general.list");
    const std::string kColors = Path("colors.list");
    EXPECT_TRUE(Resources().WriteImageResourcesToFile(kImages.c_str()));
    EXPECT_TRUE(Resources().WriteFontResourcesToFile(kFonts.c_str()));
    EXPECT_TRUE(Resources().WriteSoundResourcesToFile(kSounds.c_str()));
    EXPECT_TRUE(Resources().WriteGeneralResourcesToFile(kGeneral.c_str()));
    EXPECT_TRUE(Resources().WriteColorResourcesToFile(kColors.c_str()));

    CGUIResourceManager::DeleteInstance();
    m_kLog.Clear();
    {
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
    EXPECT_EQ(Resources().GetImagePath(Image(80)), Qe_String(""));
    EXPECT_EQ(Resources().GetFontPath(Font(3)), Qe_String("f.ttf"));
    EXPECT_EQ(Resources().GetFontSize(Font(3)), 22u);
    EXPECT_EQ(Resources().GetFontStyle(Font(3)), CFntWrap::FNT_BOLD);
    EXPECT_FALSE(Resources().IsFontPermanent(Font(3)));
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
    const std::string kSuffix = GetParam() == CStreamForm::TEXT ? ".xml" : ".bin";
    const std::string kWritten = Path("fonts_B" + kSuffix);
    EXPECT_TRUE(Resources().WriteFontResourcesToFile(kWritten.c_str()));

    CGUIResourceManager::DeleteInstance();
    CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(SKYLET_TEST_OUTPUT_DIR
                                                                                       "/");
    Resources().SetPredictResourceFileExtension(true);
    Resources().SetAddResourceFilePrefix(true);
    std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
    EXPECT_TRUE(Resources().RegisterFontResourcesFromFile("B"));
    EXPECT_EQ(Resources().GetFontsFilename(), Qe_String("B"));
    EXPECT_EQ(Resources().GetFontPath(Font(2)), Qe_String("Sans.ttf"));
    EXPECT_EQ(m_kLog.Count("Opening file 'fonts_B" + kSuffix + "'\n"), 1u);
}

TEST_P(CGUIResourceManagerFilesTest, HostileListHeadsGrowNothing)
{
    struct Case_t
    {
        Qe_Int iFirst;
        Qe_Int iCount;
    };
    const Case_t akCases[] = {{1, -1}, {-78, 1}, {2147483000, 2147483000}, {0, 1000000}, {-77, 2147483647}};
    CStreamForm kForm(GetParam());
    for (const Case_t& rkCase : akCases)
    {
        std::string kBytes;
        if (GetParam() == CStreamForm::TEXT)
        {
            kBytes = "<Images>\n<FileVersion>1</FileVersion>\n<IDofFirstImage>" +
                     std::to_string(rkCase.iFirst) + "</IDofFirstImage>\n<ImageCount>" +
                     std::to_string(rkCase.iCount) + "</ImageCount>\n<Image>\n</Images>\n";
        }
        else
        {
            auto Word = [](Qe_Int iValue)
            {
                const Qe_UInt uiValue = static_cast<Qe_UInt>(iValue);
                return std::string{static_cast<char>(uiValue >> 24), static_cast<char>(uiValue >> 16),
                                   static_cast<char>(uiValue >> 8), static_cast<char>(uiValue)};
            };
            kBytes = std::string("\0\0\0\1", 4) + Word(rkCase.iFirst) + Word(rkCase.iCount) + "x";
        }
        WriteBytes("hostile", kBytes);
        std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
        m_kLog.Clear();
        m_kCalls.Clear();
        EXPECT_FALSE(Resources().RegisterImageResourcesFromFile((SKYLET_TEST_OUTPUT_DIR "/hostile")))
            << rkCase.iFirst << " " << rkCase.iCount;
        EXPECT_EQ(m_kLog.Count("Caught a streaming exception."), 1u) << rkCase.iFirst << " " << rkCase.iCount;
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(m_kGfx.GetNOFImages(), cuiNOFImageResources);
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, CGUIResourceManagerFilesTest,
                         ::testing::Values(CStreamForm::TEXT, CStreamForm::BINARY),
                         [](const ::testing::TestParamInfo<CStreamForm::Form_t>& rkInfo) {
                             return rkInfo.param == CStreamForm::TEXT ? std::string("Text")
                                                                      : std::string("Binary");
                         });
} // namespace
