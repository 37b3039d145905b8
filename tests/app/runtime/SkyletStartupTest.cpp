// Board set-up and tear-down: the wrappers built in order on the virtual framebuffer and a FIFO as
// input device, touch or mouse but never both or neither, the failures and their lines, and the
// deletion of everything that was built.
#include "tests/app/runtime/AppTestSupport.h"
#include "tests/core/TraceRecorder.h"
#include "tests/platform/InputFifo.h"

#include "platform/linux/FBDevicePortVirtual.h"
#include "platform/linux/FntWrapFreeType.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIImageLoader.h"
#include "platform/linux/GUIInputDeviceUnix.h"
#include "platform/linux/GUIInputUnixMouse.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "app/runtime/SkyletStartup.h"
#include "core/platform/SndWrapNull.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <linux/input-event-codes.h>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>

using NSkylet::CSkyletStartup;

namespace
{
// The lines that carry the text, without their source, in order.
std::vector<std::string> LinesWith(const std::vector<std::string>& akLines, const std::string& kText)
{
    std::vector<std::string> akFound;
    for (const std::string& rkLine : akLines)
    {
        if (rkLine.find(kText) != std::string::npos)
        {
            akFound.push_back(Message(rkLine));
        }
    }
    return akFound;
}

const std::vector<std::string> ckSoundLines = {"WARNING: ------------------------\n",
                                               "WARNING: |  SndWrapNull chosen  |\n",
                                               "WARNING: ------------------------\n"};

// Points TMPDIR (where the virtual framebuffer puts its file) at the given directory for the life
// of the object.
class CTemporaryDirectoryVariable
{
public:
    explicit CTemporaryDirectoryVariable(const std::string& kPath)
    {
        const char* pcOld = std::getenv("TMPDIR");
        m_bHadOld = pcOld != nullptr;
        m_kOld = m_bHadOld ? pcOld : "";
        setenv("TMPDIR", kPath.c_str(), 1);
    }
    ~CTemporaryDirectoryVariable()
    {
        if (m_bHadOld)
        {
            setenv("TMPDIR", m_kOld.c_str(), 1);
        }
        else
        {
            unsetenv("TMPDIR");
        }
    }

private:
    bool m_bHadOld;
    std::string m_kOld;
};

class BoardSetUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_kTestConsole.IsSet());
        CGUIComponentManager& rkRegistry = Registry();
        ASSERT_FALSE(rkRegistry.HasGfxEnv() || rkRegistry.HasGfxWrap() || rkRegistry.HasFntWrap() ||
                     rkRegistry.HasSndWrap() || rkRegistry.HasInputMedia());
    }

    void TearDown() override
    {
        m_kSkylet.DestructWrapperClasses();
        CMainLoopFlag::Set(false);
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }

    // Processes the arguments, reads an empty configuration (all defaults) and builds the wrappers;
    // the lines logged by the set-up land in m_akLines.
    void Build(std::initializer_list<const char*> kArguments)
    {
        const CArguments kLine(kArguments);
        m_kSkylet.ProcessCommandLine(kLine.Count(), kLine.Get());
        ASSERT_TRUE(m_kSkylet.LoadConfiguration());
        CTraceRecorder kLog;
        try
        {
            m_kSkylet.ConstructWrapperClasses();
        }
        catch (...)
        {
            m_akLines = kLog.Lines();
            throw;
        }
        m_akLines = kLog.Lines();
    }

    void ExpectGraphicsAndSound()
    {
        CGUIComponentManager& rkRegistry = Registry();
        ASSERT_TRUE(rkRegistry.HasGfxEnv());
        EXPECT_NE(dynamic_cast<CGfxEnvFBDevice*>(&rkRegistry.GetGfxEnv()), nullptr);
        ASSERT_TRUE(rkRegistry.HasGfxWrap());
        EXPECT_NE(dynamic_cast<CGfxWrapVrel*>(&rkRegistry.GetGfxWrap()), nullptr);
        ASSERT_TRUE(rkRegistry.HasFntWrap());
        EXPECT_NE(dynamic_cast<CFntWrapFreeType*>(&rkRegistry.GetFntWrap()), nullptr);
        ASSERT_TRUE(rkRegistry.HasSndWrap());
        EXPECT_NE(dynamic_cast<CSndWrapNull*>(&rkRegistry.GetSndWrap()), nullptr);
        EXPECT_EQ(rkRegistry.GetGfxWrap().GetPhysicalScreenWidth(), 400u);
        EXPECT_EQ(rkRegistry.GetGfxWrap().GetPhysicalScreenHeight(), 240u);
    }

    CFreshResourceFiles m_kFiles;
    CTestDirectory m_kDir;
    CTemporaryDirectoryVariable m_kTmp{m_kDir.Path()};
    CInputFifo m_kDevice;
    CSkyletStartup m_kSkylet;
    std::vector<std::string> m_akLines;
};
} // namespace

// A touch device: every wrapper in order, the touch medium with the command line's size and
// offset, and touches read from the FIFO reach its queue scaled to the screen.
TEST_F(BoardSetUp, TouchBuildsEveryWrapperInOrder)
{
    Build({"--config", "", "--screenwidth", "400", "--screenheight", "240", "--touch", m_kDevice.Path(),
           "--touchsizex", "800", "--touchsizey", "480", "--touchoffsetx", "0", "--keyboard", ""});
    ExpectGraphicsAndSound();
    ASSERT_FALSE(m_akLines.empty());
    EXPECT_EQ(m_akLines.front(), "INFO: SkyletStartup NSkylet::ConstructResourceClasses \n");
    EXPECT_EQ(LinesWith(m_akLines, "ERROR"), std::vector<std::string>{});
    EXPECT_EQ(LinesWith(m_akLines, "CGUIImageLoader::AddDecoder: Decoder added."),
              std::vector<std::string>(6, "DEBUG: CGUIImageLoader::AddDecoder: Decoder added.\n"));
    // The sound wrapper comes after the decoders.
    const auto kLastDecoder = std::find_if(m_akLines.rbegin(), m_akLines.rend(), [](const std::string& rkLine)
                                           { return rkLine.find("Decoder added") != std::string::npos; });
    const auto kSound = std::find(m_akLines.begin(), m_akLines.end(), ckSoundLines[1]);
    ASSERT_NE(kSound, m_akLines.end());
    EXPECT_LT(kLastDecoder.base() - m_akLines.begin(), kSound - m_akLines.begin());
    EXPECT_EQ(LinesWith(m_akLines, "WARNING"), ckSoundLines);

    // The display is the virtual framebuffer's file in this test's TMPDIR.
    struct stat kInfo = {};
    EXPECT_EQ(stat((m_kDir.Path() + "/skylet-fb0.raw").c_str(), &kInfo), 0);

    // The image loader holds the six decoders in the order BMP, PNG, JPEG, SVG, RLE, RAW.
    Qe_TListDoubleLinked<Qe_String> kPatterns;
    Registry().GetImageLoader().AddSupportedFileExtensions(kPatterns);
    std::vector<std::string> akPatterns;
    for (auto kIter = kPatterns.GetBegin(); kIter.IsValid(); ++kIter)
    {
        akPatterns.push_back(ToStd(*kIter));
    }
    EXPECT_EQ(akPatterns.front(), "*.bmp");
    EXPECT_EQ(akPatterns.back(), "*.raw");
    const char* const apcOrder[] = {"*.bmp", "*.png", "*.jpg", "*.svg", "*.rle", "*.raw"};
    size_t uiAt = 0;
    for (const char* pcPattern : apcOrder)
    {
        const auto kFound = std::find(akPatterns.begin() + static_cast<long>(uiAt), akPatterns.end(), pcPattern);
        ASSERT_NE(kFound, akPatterns.end()) << pcPattern;
        uiAt = static_cast<size_t>(kFound - akPatterns.begin());
    }

    ASSERT_TRUE(Registry().HasInputMedia());
    CGUIInputDeviceUnix* pkTouch = dynamic_cast<CGUIInputDeviceUnix*>(&Registry().GetInputMedia());
    ASSERT_NE(pkTouch, nullptr);
    EXPECT_STREQ(pkTouch->GetTouchscreenDevice(), m_kDevice.Path());
    // Empty keyboard and remote paths are handed over as empty texts.
    ASSERT_NE(pkTouch->GetKeyboardDevice(), nullptr);
    EXPECT_STREQ(pkTouch->GetKeyboardDevice(), "");
    ASSERT_NE(pkTouch->GetRemoteDevice(), nullptr);
    EXPECT_STREQ(pkTouch->GetRemoteDevice(), "");
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    pkTouch->GetSize(iX, iY);
    EXPECT_EQ(iX, 800);
    EXPECT_EQ(iY, 480);

    // Raw 800 x 480 touch units over a 400 x 240 screen.
    CMainLoopFlag::Set(true);
    m_kDevice.Write(EV_KEY, BTN_TOUCH, 1);
    m_kDevice.Write(EV_ABS, ABS_X, 400);
    m_kDevice.Write(EV_ABS, ABS_Y, 240);
    m_kDevice.Write(EV_SYN, SYN_REPORT, 0);
    EXPECT_EQ(TakeEvents(*pkTouch, 1), std::vector<CTakenEvent>{Down(200, 120)});
}

// The defaults of the touch medium: 800 x 480 raw units, offsets 0.
TEST_F(BoardSetUp, TouchTakesTheDefaultSizeAndOffset)
{
    Build({"--config", "", "--screenwidth", "400", "--screenheight", "240", "--touch", m_kDevice.Path()});
    CGUIInputMedia& rkInput = Registry().GetInputMedia();
    Qe_Int iX = -1;
    Qe_Int iY = -1;
    rkInput.GetSize(iX, iY);
    EXPECT_EQ(iX, 800);
    EXPECT_EQ(iY, 480);
    rkInput.GetOffset(iX, iY);
    EXPECT_EQ(iX, 0);
    EXPECT_EQ(iY, 0);
}

// A mouse device: the mouse medium, limited to the screen, and no touch medium.
TEST_F(BoardSetUp, MouseBuildsTheMouseMedium)
{
    Build({"--config", "", "--screenwidth", "400", "--screenheight", "240", "--mouse", m_kDevice.Path(),
           "--keyboard", "/dev/null"});
    ExpectGraphicsAndSound();
    EXPECT_EQ(LinesWith(m_akLines, "ERROR"), std::vector<std::string>{});
    CGUIInputUnixMouse* pkMouse = dynamic_cast<CGUIInputUnixMouse*>(&Registry().GetInputMedia());
    ASSERT_NE(pkMouse, nullptr);
    EXPECT_STREQ(pkMouse->GetMouseDevice(), m_kDevice.Path());

    // A move far beyond the screen stops at its last pixel.
    CMainLoopFlag::Set(true);
    m_kDevice.Write(EV_REL, REL_X, 1000);
    m_kDevice.Write(EV_REL, REL_Y, 1000);
    EXPECT_EQ(TakeEvents(*pkMouse, 2), (std::vector<CTakenEvent>{Move(400, 0, false), Move(400, 240, false)}));
}

// Mouse and touch together: the error, no input medium, and the exception for main; what was built
// stays until DestructWrapperClasses.
TEST_F(BoardSetUp, MouseAndTouchTogetherAreRefused)
{
    EXPECT_THROW(Build({"--config", "", "--screenwidth", "400", "--screenheight", "240", "--mouse",
                        m_kDevice.Path(), "--touch", m_kDevice.Path()}),
                 CGUIException);
    EXPECT_EQ(LinesWith(m_akLines, "ERROR"),
              std::vector<std::string>{
                  "ERROR: CSkyletStartup::ConstructWrapperClasses: two different input-types provided.\n"});
    EXPECT_EQ(m_akLines.back().rfind("SkyletStartup(", 0), 0u) << m_akLines.back();
    EXPECT_FALSE(Registry().HasInputMedia());
    ExpectGraphicsAndSound();
}

// Neither: two lines, the second from the input block's own handler.
TEST_F(BoardSetUp, NoInputDeviceIsRefused)
{
    EXPECT_THROW(Build({"--config", "", "--screenwidth", "400", "--screenheight", "240", "--keyboard",
                        m_kDevice.Path(), "--remote", m_kDevice.Path()}),
                 CGUIException);
    EXPECT_EQ(LinesWith(m_akLines, "ERROR"),
              (std::vector<std::string>{"ERROR: CSkyletStartup::ConstructWrapperClasses: No input device given.\n",
                                        "ERROR: CSkyletStartup::ConstructWrapperClasses: Could not create input "
                                        "media.\n"}));
    EXPECT_FALSE(Registry().HasInputMedia());
    ExpectGraphicsAndSound();
}

// A display that cannot be set up fails the graphics block instead of running on nothing: the
// environment's own lines, then the block's, and nothing after the graphics is built.
TEST_F(BoardSetUp, ADisplayThatCannotBeSetUpFailsTheStart)
{
    CTemporaryDirectoryVariable kNowhere(m_kDir.Path() + "/missing");
    EXPECT_THROW(Build({"--config", "", "--touch", m_kDevice.Path()}), CGUIException);
    const std::vector<std::string> akErrors = LinesWith(m_akLines, "ERROR");
    ASSERT_GE(akErrors.size(), 2u);
    EXPECT_EQ(akErrors.back(), "ERROR: CSkyletStartup::ConstructWrapperClasses: Could not allocate graphics wrapper.\n");
    CGUIComponentManager& rkRegistry = Registry();
    EXPECT_FALSE(rkRegistry.HasGfxEnv());
    EXPECT_FALSE(rkRegistry.HasGfxWrap());
    EXPECT_FALSE(rkRegistry.HasFntWrap());
    EXPECT_FALSE(rkRegistry.HasSndWrap());
    EXPECT_FALSE(rkRegistry.HasInputMedia());
}

// Without a configuration the screen size cannot be asked for: the graphics block fails.
TEST_F(BoardSetUp, NoConfigurationFailsTheGraphicsBlock)
{
    CTraceRecorder kLog;
    EXPECT_THROW(m_kSkylet.ConstructWrapperClasses(), CGUIException);
    EXPECT_EQ(LinesWith(kLog.Lines(), "ERROR"),
              std::vector<std::string>{
                  "ERROR: CSkyletStartup::ConstructWrapperClasses: Could not allocate graphics wrapper.\n"});
}

// A sound wrapper registered before stays, without the three lines.
TEST_F(BoardSetUp, ASoundWrapperRegisteredBeforeStays)
{
    CSndWrapNull* pkSound = nullptr;
    {
        CTraceRecorder kLog;
        pkSound = new CSndWrapNull();
        Registry().SetSndWrap(pkSound);
    }
    Build({"--config", "", "--screenwidth", "400", "--screenheight", "240", "--touch", m_kDevice.Path()});
    EXPECT_EQ(&Registry().GetSndWrap(), pkSound);
    EXPECT_EQ(LinesWith(m_akLines, "SndWrapNull"), std::vector<std::string>{});
}

// The tear-down deletes every wrapper and the image loader; a second one finds nothing to delete.
TEST_F(BoardSetUp, DestructWrapperClassesDeletesEverything)
{
    Build({"--config", "", "--screenwidth", "400", "--screenheight", "240", "--touch", m_kDevice.Path()});
    CTraceRecorder kLog;
    m_kSkylet.DestructWrapperClasses();
    CGUIComponentManager& rkRegistry = Registry();
    EXPECT_FALSE(rkRegistry.HasInputMedia());
    EXPECT_FALSE(rkRegistry.HasSndWrap());
    EXPECT_FALSE(rkRegistry.HasFntWrap());
    EXPECT_FALSE(rkRegistry.HasGfxWrap());
    EXPECT_FALSE(rkRegistry.HasGfxEnv());
    EXPECT_FALSE(rkRegistry.HasImageLoader());
    EXPECT_EQ(LinesWith(kLog.Lines(), "CGUIInputMedia::DeleteInstance"),
              std::vector<std::string>{"DEBUG: CGUIInputMedia::DeleteInstance: Input media destruction.\n"});
    EXPECT_NO_THROW(m_kSkylet.DestructWrapperClasses());
}
