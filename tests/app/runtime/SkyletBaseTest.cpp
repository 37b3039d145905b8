// The runtime object between command line and configuration: which screen size wins, what the
// configuration step returns, and the window caption.
#include "tests/app/runtime/AppTestSupport.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TraceRecorder.h"

#include "app/runtime/Configurator.h"
#include "core/GUI.h"
#include "app/runtime/SkyletStartup.h"

#include <gtest/gtest.h>

#include <string>

using NSkylet::CSkyletBase;
using NSkylet::CSkyletStartup;

namespace
{
// Records the caption instead of showing a window; the wrapper name is set in the constructor so
// the caption test can expect "/Vrel" inside the parentheses.
class CCaptionGfxWrap : public CRecordingGfxWrap
{
public:
    CCaptionGfxWrap() { m_kWrapperName = "Vrel"; }
    void SetWindowCaption(const Qe_String& kCaption) override { m_kCaption = ToStd(kCaption); }
    std::string m_kCaption;
};

// Builds a version-2 configuration with the given screen size, resizable on and every resource
// name empty, so only the size affects the tests; e.g. SizeConfig(1024, 600) gives ScreenWidth
// 1024 and ScreenHeight 600.
std::string SizeConfig(int iWidth, int iHeight)
{
    return "<Configuration>\n<FileVersion>2</FileVersion>\n<ScreenWidth>" + std::to_string(iWidth) +
           "</ScreenWidth>\n<ScreenHeight>" + std::to_string(iHeight) +
           "</ScreenHeight>\n<Resizable>true</Resizable>\n<ResourcePathPrefix></ResourcePathPrefix>\n"
           "<Images></Images>\n<Fonts></Fonts>\n<Sounds></Sounds>\n<GeneralResources></GeneralResources>\n"
           "<DataPool></DataPool>\n<Properties></Properties>\n<Language></Language>\n"
           "<BackgroundEnabled>false</BackgroundEnabled>\n<BackgroundColor>0xFF000000</BackgroundColor>\n"
           "<Dialog></Dialog>\n<StreamingMode>0</StreamingMode>\n</Configuration>\n";
}
} // namespace

// The command line's size wins; without it the configuration's counts.
TEST(SkyletBase, TheCommandLineScreenSizeWinsOverTheConfiguration)
{
    CFreshResourceFiles kFiles;
    CTestDirectory kDir;
    const std::string kPath = kDir.Put("size.xml", SizeConfig(1024, 600));
    {
        CSkyletStartup kSkylet;
        // Only the height comes from the command line, so the width 1024 is the file's and the
        // height 272 replaces the file's 600.
        const CArguments kLine({"--config", kPath.c_str(), "--screenheight", "272"});
        kSkylet.ProcessCommandLine(kLine.Count(), kLine.Get());
        ASSERT_TRUE(kSkylet.LoadConfiguration());
        EXPECT_EQ(kSkylet.GetScreenWidth(), 1024);
        EXPECT_EQ(kSkylet.GetScreenHeight(), 272);
        EXPECT_TRUE(kSkylet.IsWindowResizable());
        // Both calls yield the same address, so GetRuntimeConfig hands out one stored object
        // rather than a new one per call.
        EXPECT_EQ(&kSkylet.GetRuntimeConfig(), &kSkylet.GetRuntimeConfig());
    }
    {
        // An empty configuration name reads nothing: the sizes are 0.
        CSkyletStartup kSkylet;
        const CArguments kLine({"--config", ""});
        kSkylet.ProcessCommandLine(kLine.Count(), kLine.Get());
        ASSERT_TRUE(kSkylet.LoadConfiguration());
        EXPECT_EQ(kSkylet.GetScreenWidth(), 0);
        EXPECT_EQ(kSkylet.GetScreenHeight(), 0);
        // With no file read, resizable is false as well, not the true an ordinary configuration
        // would give.
        EXPECT_FALSE(kSkylet.IsWindowResizable());
    }
}

// Before the configuration is read there is none to ask: a plain int, for main's catch-all.
TEST(SkyletBase, WithoutAConfigurationTheGettersThrowAnInt)
{
    CSkyletStartup kSkylet;
    // Each getter is checked on its own, because each must throw when LoadConfiguration has not
    // run.
    EXPECT_THROW(kSkylet.GetRuntimeConfig(), int);
    EXPECT_THROW(kSkylet.GetScreenWidth(), int);
    EXPECT_THROW(kSkylet.IsWindowResizable(), int);
}

// The configuration file that does not open: false, and exit status 1 for main.
TEST(SkyletBase, AConfigurationThatDoesNotOpenEndsWithFailure)
{
    CFreshResourceFiles kFiles;
    CTestDirectory kDir;
    CSkyletStartup kSkylet;
    const std::string kPath = kDir.Path() + "/none.xml";
    const CArguments kLine({"--config", kPath.c_str()});
    kSkylet.ProcessCommandLine(kLine.Count(), kLine.Get());
    // Created after ProcessCommandLine, so the count covers the load's output.
    CTraceRecorder kLog;
    EXPECT_FALSE(kSkylet.LoadConfiguration());
    EXPECT_EQ(kLog.Count("ERROR: Configurator::LoadConfiguration: Could not open file \"" + kPath + "\".\n"), 1u);
    // Besides returning false, the failed load sets the early exit status that the caller returns.
    EXPECT_EQ(kSkylet.GetEarlyExitStatus(), CSkyletBase::ciExitFailure);
}

TEST(SkyletBase, TheWindowCaptionNamesVersionPlatformAndWrapper)
{
    CCaptionGfxWrap kGfx;
    // The wrapper is registered before the runtime object exists, so the caption set by
    // UpdateWindowTitle reaches it.
    CGUIComponentManager::GetInstance().SetGfxWrap(&kGfx);
    CSkyletStartup kSkylet;
    kSkylet.UpdateWindowTitle();
    // Product name, version, then platform and wrapper name in parentheses, ending in " -" in this
    // state.
    EXPECT_EQ(kGfx.m_kCaption, "Fabrelon " + ToStd(CGUI::GetVersionString()) + " (" +
                                   ToStd(CGUI::GetPlatformString()) + "/Vrel) -");
}
