// The configuration file: what each file version carries, the defaults an older version keeps, and
// the errors of a file that cannot be opened, a newer version and a broken file.
#include "tests/app/runtime/AppTestSupport.h"
#include "tests/core/TraceRecorder.h"

#include "app/runtime/Configurator.h"
#include "base/GUIException.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/GUIStreamReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using NSkylet::Configurator;

namespace
{
// Strips the file-and-line prefix from each logged line, so expectations do not depend on source
// locations.
std::vector<std::string> Messages(const std::vector<std::string>& akLines)
{
    std::vector<std::string> akMessages;
    for (const std::string& rkLine : akLines)
    {
        akMessages.push_back(Message(rkLine));
    }
    return akMessages;
}

std::string Tag(const std::string& kName, const std::string& kValue)
{
    return "<" + kName + ">" + kValue + "</" + kName + ">\n";
}

// A complete file of the version, with values that differ from every default.
std::string ConfigFile(int iVersion, bool bProfiling = true, int iLayers = 2)
{
    // Version 2 adds Resizable and version 3 adds Animations. Version 5 and later wrap the screen
    // settings in Display and the resource names in Resources, and add Layers, profiling and the
    // wrapper settings. Version 6 therefore gets the version 5 layout.
    const bool bV5 = iVersion >= 5;
    std::string kText = "<Configuration>\n" + Tag("FileVersion", std::to_string(iVersion));
    kText += bV5 ? "<Display>\n" : "";
    kText += Tag("ScreenWidth", "1024") + Tag("ScreenHeight", "600");
    kText += iVersion >= 2 ? Tag("Resizable", "true") : "";
    if (bV5)
    {
        kText += "</Display>\n<Layers>\n" + Tag("LayerCount", std::to_string(iLayers));
        // Layer i gets ID 10+i and BufferCount 1+i: layer 0 has ID 10 and one buffer, layer 1 has
        // ID 11 and two. The other fields are the same for every layer.
        for (int i = 0; i < iLayers; ++i)
        {
            kText += "<Layer>\n" + Tag("ID", std::to_string(10 + i)) + Tag("Width", "800") +
                     Tag("PaddedWidth", "832") + Tag("Height", "480") + Tag("ColorFormat", "33554432") +
                     Tag("BufferCount", std::to_string(1 + i)) + "</Layer>\n";
        }
        kText += "</Layers>\n";
    }
    kText += Tag("ResourcePathPrefix", "res/");
    kText += bV5 ? "<Resources>\n" : "";
    kText += iVersion >= 3 ? Tag("Animations", "Animations") : "";
    kText += Tag("Images", "Images") + Tag("Fonts", "Fonts") + Tag("Sounds", "Sounds") +
             Tag("GeneralResources", "General") + Tag("DataPool", "DataPool") + Tag("Properties", "Properties") +
             Tag("Language", "english");
    kText += bV5 ? "</Resources>\n" : "";
    kText += Tag("BackgroundEnabled", "true") + Tag("BackgroundColor", "0xFF336699") + Tag("Dialog", "MainDialog") +
             Tag("StreamingMode", "1");
    if (bV5)
    {
        // ProfilingActive is always written for version 5; the Profiling group is written only
        // when it is true.
        kText += Tag("ProfilingActive", bProfiling ? "true" : "false");
        if (bProfiling)
        {
            kText += "<Profiling>\n" + Tag("MemoryAvailable", "65536") + Tag("MemoryUsageWarning", "40000") +
                     Tag("MemoryUsageAlert", "60000") + "</Profiling>\n";
        }
        kText += Tag("GfxWrap", "3") + Tag("FntWrap", "1") + Tag("FTCacheSize", "2048") + Tag("FTMaxFaces", "7");
    }
    return kText + "</Configuration>\n";
}

// The state of a new Configurator: version 0, zero screen size, empty names, background colour
// 0xFF000000, XML streaming, VREL and FREETYPE wrappers, and no layers.
void ExpectDefaults(const Configurator& rkConfig)
{
    EXPECT_EQ(rkConfig.GetVersion(), 0u);
    EXPECT_EQ(rkConfig.GetScreenWidth(), 0);
    EXPECT_EQ(rkConfig.GetScreenHeight(), 0);
    EXPECT_FALSE(rkConfig.IsWindowResizable());
    EXPECT_TRUE(rkConfig.GetResourcePathPrefix().IsEmpty());
    EXPECT_TRUE(rkConfig.GetImageFileName().IsEmpty());
    EXPECT_TRUE(rkConfig.GetDialogFileName().IsEmpty());
    EXPECT_FALSE(rkConfig.IsBackgroundEnabled());
    EXPECT_EQ(rkConfig.GetBackgroundColor(), 0xFF000000u);
    EXPECT_EQ(rkConfig.GetStreamingMode(), FILE_TYPE_XML);
    EXPECT_FALSE(rkConfig.IsProfilingActive());
    EXPECT_EQ(rkConfig.GetGfxWrap(), CGUICommonEnums::VREL);
    EXPECT_EQ(rkConfig.GetFntWrap(), CGUICommonEnums::FREETYPE);
    EXPECT_EQ(rkConfig.GetLayerCount(), 0u);
}

class ConfigurationFile : public ::testing::Test
{
protected:
    // Writes the text as a file and reads it into Config(); the lines logged meanwhile land in
    // m_akLines (the open file left open would be reported when the handler goes).
    bool Load(const std::string& kText)
    {
        // Each call rewrites the same config.xml, so Path() names the file for every Load.
        const std::string kPath = m_kDir.Put("config.xml", kText);
        CTraceRecorder kLog;
        bool bResult = false;
        // The log is kept even when loading throws, and the exception is then rethrown, so a test
        // expecting a throw can still check the lines.
        try
        {
            bResult = Config().LoadConfiguration(Qe_String(kPath.c_str()));
        }
        catch (...)
        {
            m_akLines = kLog.Lines();
            throw;
        }
        m_akLines = kLog.Lines();
        return bResult;
    }

    std::string Path() const { return m_kDir.Path() + "/config.xml"; }

    void TearDown() override
    {
        // The recorder exists before the handler is deleted, so its report about unclosed handles
        // is captured; zero matches means every load closed its file.
        CTraceRecorder kLog;
        CGUIResourceFileHandler::DeleteInstance();
        EXPECT_EQ(kLog.Count("file handles not closed"), 0u);
    }

    // Declared first, so the handler is reset before the directory and configurator exist and
    // again after both are gone.
    CFreshResourceFiles m_kFiles;
    CTestDirectory m_kDir;
    Configurator& Config() { return *m_pkConfig; }

    // Held by pointer so a test can replace it with a new Configurator between loads.
    std::unique_ptr<Configurator> m_pkConfig{new Configurator()};
    std::vector<std::string> m_akLines;
};
} // namespace

TEST(Configurator, StartsWithItsDefaults)
{
    Configurator kConfig;
    ExpectDefaults(kConfig);
    EXPECT_TRUE(kConfig.GetAnimationsFileName().IsEmpty());
    EXPECT_EQ(kConfig.GetMemoryAvailable(), 0u);
    EXPECT_EQ(kConfig.GetFTCacheSize(), 0u);
}

TEST_F(ConfigurationFile, AnEmptyNameReadsNothing)
{
    CTraceRecorder kLog;
    // An empty name returns true without logging or changing any value.
    EXPECT_TRUE(Config().LoadConfiguration(Qe_String("")));
    EXPECT_TRUE(kLog.Lines().empty());
    ExpectDefaults(Config());
}

// Versions 1 to 5 (and 0, which reads like 1): what each carries, and the defaults the older ones
// keep.
TEST_F(ConfigurationFile, EachVersionReadsItsAttributes)
{
    // Version 0 is included and reads like version 1: Resizable false and no Animations.
    for (int iVersion = 0; iVersion <= 5; ++iVersion)
    {
        SCOPED_TRACE("version " + std::to_string(iVersion));
        // A new Configurator each round, so no value from the previous version carries over.
        m_pkConfig.reset(new Configurator());
        ASSERT_TRUE(Load(ConfigFile(iVersion)));
        // A successful load logs only the Opened line.
        EXPECT_EQ(Messages(m_akLines),
                  std::vector<std::string>{"DEBUG: Configurator::LoadConfiguration: Opened file \"" + Path() + "\".\n"});
        EXPECT_EQ(Config().GetVersion(), static_cast<Qe_UInt>(iVersion));
        EXPECT_EQ(Config().GetScreenWidth(), 1024);
        EXPECT_EQ(Config().GetScreenHeight(), 600);
        EXPECT_EQ(Config().IsWindowResizable(), iVersion >= 2);
        EXPECT_EQ(ToStd(Config().GetResourcePathPrefix()), "res/");
        EXPECT_EQ(ToStd(Config().GetAnimationsFileName()), iVersion >= 3 ? "Animations" : "");
        EXPECT_EQ(ToStd(Config().GetImageFileName()), "Images");
        EXPECT_EQ(ToStd(Config().GetFontFileName()), "Fonts");
        EXPECT_EQ(ToStd(Config().GetSoundFileName()), "Sounds");
        EXPECT_EQ(ToStd(Config().GetGenResFileName()), "General");
        EXPECT_EQ(ToStd(Config().GetDataPoolFileName()), "DataPool");
        EXPECT_EQ(ToStd(Config().GetPropertyFileName()), "Properties");
        EXPECT_EQ(ToStd(Config().GetLanguageFileName()), "english");
        EXPECT_TRUE(Config().IsBackgroundEnabled());
        EXPECT_EQ(Config().GetBackgroundColor(), 0xFF336699u);
        EXPECT_EQ(ToStd(Config().GetDialogFileName()), "MainDialog");
        // StreamingMode 1 in the file reads as binary.
        EXPECT_EQ(Config().GetStreamingMode(), FILE_TYPE_BINARY);
        const bool bV5 = iVersion == 5;
        EXPECT_EQ(Config().IsProfilingActive(), bV5);
        EXPECT_EQ(Config().GetMemoryAvailable(), bV5 ? 65536u : 0u);
        EXPECT_EQ(Config().GetMemoryUsageWarning(), bV5 ? 40000u : 0u);
        EXPECT_EQ(Config().GetMemoryUsageAlert(), bV5 ? 60000u : 0u);
        // Before version 5 these fields keep their defaults, since older files do not carry them.
        EXPECT_EQ(Config().GetGfxWrap(), bV5 ? CGUICommonEnums::OGL : CGUICommonEnums::VREL);
        EXPECT_EQ(Config().GetFntWrap(), bV5 ? CGUICommonEnums::MORVANT : CGUICommonEnums::FREETYPE);
        EXPECT_EQ(Config().GetFTCacheSize(), bV5 ? 2048u : 0u);
        EXPECT_EQ(Config().GetFTMaxFaces(), bV5 ? 7u : 0u);
        ASSERT_EQ(Config().GetLayerCount(), bV5 ? 2u : 0u);
    }
}

// A layer record holds what the file gives and the defaults of a new record elsewhere.
TEST_F(ConfigurationFile, LayersAreRecordedInOrder)
{
    ASSERT_TRUE(Load(ConfigFile(5)));
    ASSERT_EQ(Config().GetLayerCount(), 2u);
    for (Qe_UInt i = 0; i < 2; ++i)
    {
        // Records come back in file order, so index i holds layer i.
        const LayerConfiguration_t& rkLayer = Config().GetLayerConfig(i);
        EXPECT_EQ(rkLayer.m_uiLayerID, 10 + i);
        EXPECT_EQ(rkLayer.m_uiWidth, 800u);
        EXPECT_EQ(rkLayer.m_uiPaddedWidth, 832u);
        EXPECT_EQ(rkLayer.m_uiHeight, 480u);
        EXPECT_EQ(rkLayer.m_ePixFormat, CGUICommonEnums::RGB_565);
        EXPECT_EQ(rkLayer.m_uiNumBuffers, 1 + i);
        // Alpha 255, invisible and x position 0 are not in the file; they are the record's
        // defaults.
        EXPECT_EQ(rkLayer.m_ubAlpha, 255u);
        EXPECT_FALSE(rkLayer.m_bVisible);
        EXPECT_EQ(rkLayer.m_iXPos, 0);
    }
    CTraceRecorder kLog;
    // Index 2 is one past the two layers; exactly one error line is logged before the throw.
    EXPECT_THROW(Config().GetLayerConfig(2), CGUIException);
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_EQ(Message(kLog.Lines()[0]), "ERROR: Configurator::GetLayerConfig: requested index is out of bounds.\n");
}

// Version 5 without profiling has no "Profiling" group; a layer count of 0 an empty "Layers" group.
TEST_F(ConfigurationFile, Version5WithoutProfilingOrLayers)
{
    // With profiling off and zero layers, the other version 5 values are still read.
    ASSERT_TRUE(Load(ConfigFile(5, false, 0)));
    EXPECT_FALSE(Config().IsProfilingActive());
    EXPECT_EQ(Config().GetMemoryAvailable(), 0u);
    EXPECT_EQ(Config().GetGfxWrap(), CGUICommonEnums::OGL);
    EXPECT_EQ(Config().GetFTMaxFaces(), 7u);
    EXPECT_EQ(Config().GetLayerCount(), 0u);
    // With no layers, even index 0 is out of range.
    EXPECT_THROW(Config().GetLayerConfig(0), CGUIException);
}

// The file is read with the XML reader, which is gone again afterwards: the reader that was
// current before the call is current after it.
TEST_F(ConfigurationFile, TheReaderOfTheCallIsGoneAfterIt)
{
    ASSERT_TRUE(Load(ConfigFile(1)));
    // GetInstance throws when no reader is current, which shows the load left none behind.
    EXPECT_THROW(CGUIStreamReader::GetInstance(), CGUIException);
}

TEST_F(ConfigurationFile, AFileThatDoesNotOpenIsReportedWithFalse)
{
    CTraceRecorder kLog;
    const std::string kPath = m_kDir.Path() + "/missing.xml";
    // A missing file gives false, not an exception.
    EXPECT_FALSE(Config().LoadConfiguration(Qe_String(kPath.c_str())));
    // The resource file handler's own lines come first.
    ASSERT_FALSE(kLog.Lines().empty());
    // The last line comes from the configurator itself, so it starts with that file prefix.
    EXPECT_EQ(kLog.Lines().back().rfind("Configurator(", 0), 0u) << kLog.Lines().back();
    EXPECT_EQ(Message(kLog.Lines().back()),
              "ERROR: Configurator::LoadConfiguration: Could not open file \"" + kPath + "\".\n");
    EXPECT_EQ(kLog.Count("Opened file"), 0u);
    ExpectDefaults(Config());

    // The handler opens no empty file either.
    EXPECT_FALSE(Load(""));
    EXPECT_EQ(Message(m_akLines.back()),
              "ERROR: Configurator::LoadConfiguration: Could not open file \"" + Path() + "\".\n");
}

// A newer version: its own error line, the report and the closing line, then the streaming
// exception for main's catch-all.
TEST_F(ConfigurationFile, ANewerVersionIsRefused)
{
    // Version 6 passes the open and then throws a streaming exception.
    EXPECT_THROW(Load(ConfigFile(6)), CGUIStreamingException);
    EXPECT_EQ(Messages(m_akLines),
              (std::vector<std::string>{
                  "DEBUG: Configurator::LoadConfiguration: Opened file \"" + Path() + "\".\n",
                  "ERROR: Configurator::LoadConfiguration: Invalid file version 6.\n",
                  "ERROR: Problem encountered while streaming file " + Path() + " (Line 2) \n",
                  "ERROR: Configurator::LoadConfiguration: Caught an exception while reading the configuration "
                  "file.\n"}));
    // The refused file leaves the values at their defaults.
    EXPECT_EQ(Config().GetVersion(), 0u);
    EXPECT_EQ(Config().GetScreenWidth(), 0);
}

// Negative versions are no versions either.
TEST_F(ConfigurationFile, ANegativeVersionIsRefused)
{
    std::string kText = ConfigFile(1);
    // FileVersion is the first tag with the value 1, so the first ">1<" is the version.
    kText.replace(kText.find(">1<"), 3, ">-1<");
    EXPECT_THROW(Load(kText), CGUIStreamingException);
    // Index 1 is the version error, right after the Opened line.
    EXPECT_EQ(Message(m_akLines.at(1)), "ERROR: Configurator::LoadConfiguration: Invalid file version -1.\n");
}

// A broken file: the reader's own lines, then the report and the closing line; the file is closed
// (checked when the handler goes).
TEST_F(ConfigurationFile, ABrokenFileIsReportedAndClosed)
{
    struct Case
    {
        const char* pcWhat;
        std::string kText;
    };
    std::string kWrongGroup = ConfigFile(5);
    // Each case breaks the file in a different way, yet all are expected to log the same shape.
    kWrongGroup.replace(kWrongGroup.find("<Resources>"), 11, "<Resource>");
    std::string kBadNumber = ConfigFile(3);
    // The ScreenWidth value becomes text.
    kBadNumber.replace(kBadNumber.find(">1024<"), 6, ">wide<");
    std::string kVersion5Without = ConfigFile(4);
    // A version 4 layout that claims version 5, so Display, Layers and the other version 5 groups
    // are missing.
    kVersion5Without.replace(kVersion5Without.find(">4<"), 3, ">5<");
    const std::string kFull = ConfigFile(2);
    const Case akCases[] = {
        {"nothing but the root", "<Configuration>\n"},
        {"other root", "<Config>\n<FileVersion>1</FileVersion>\n</Config>\n"},
        {"tag out of place", kWrongGroup},
        {"value not a number", kBadNumber},
        {"version 5 without its groups", kVersion5Without},
        {"cut short", kFull.substr(0, kFull.size() / 2)},
        {"no closing tag", kFull.substr(0, kFull.find("</Configuration>"))},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        EXPECT_THROW(Load(rkCase.kText), CGUIStreamingException);
        // At least the Opened line, the streaming problem and the closing line; any reader lines
        // lie between them.
        ASSERT_GE(m_akLines.size(), 3u);
        EXPECT_EQ(Message(m_akLines.front()),
                  "DEBUG: Configurator::LoadConfiguration: Opened file \"" + Path() + "\".\n");
        // Only the start is compared, since the line number differs from case to case.
        EXPECT_EQ(Message(m_akLines[m_akLines.size() - 2]).rfind(
                      "ERROR: Problem encountered while streaming file " + Path() + " (Line ", 0),
                  0u)
            << m_akLines[m_akLines.size() - 2];
        EXPECT_EQ(Message(m_akLines.back()),
                  "ERROR: Configurator::LoadConfiguration: Caught an exception while reading the configuration "
                  "file.\n");
    }
}

// A layer count the rest of the file cannot hold is refused before any layer is read.
TEST_F(ConfigurationFile, ALayerCountBeyondTheFileIsRefused)
{
    std::string kText = ConfigFile(5, true, 1);
    // The 14 replaced characters are exactly "<LayerCount>1<", and 4000000000 layers cannot fit in
    // the text that follows.
    kText.replace(kText.find("<LayerCount>1<"), 14, "<LayerCount>4000000000<");
    EXPECT_THROW(Load(kText), CGUIStreamingException);
    // Refused before any layer is read, so the count stays 0.
    EXPECT_EQ(Config().GetLayerCount(), 0u);
}
