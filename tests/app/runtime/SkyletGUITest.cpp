/*
 * Tests the root GUI object of the runtime against configuration files written for each test:
 * which resource files it streams, in what order and under which names, what each streaming mode
 * does, what happens with no configuration, how the background is drawn, and what the function
 * keys do. The fixture gives each test its own directory, which is both the current directory and
 * the resource prefix. Configure writes config.xml, loads it into a Configurator and hands that to
 * CSkyletGUI through a static setter, so Configure must come before MakeRoot. Helper functions
 * build the XML for configurations, resource lists, the data pool, the properties and a two-object
 * dialog. The trace recorder's lines are checked for their order and counts.
 */
#include "tests/controls/text/TestFontWrap.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestBitmapPlane.h"
#include "tests/core/TraceRecorder.h"

#include "app/runtime/Configurator.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/utils/GUIProfiler.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "app/runtime/SkyletGUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using NSkylet::CSkyletGUI;
using NSkylet::Configurator;

// Binary mode returns the export and bitmap bytes unchanged; a file that does not open gives an
// empty string.
std::string Slurp(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
}

// The values of a configuration file; names as they stand in the file.
struct ConfigValues_t
{
    // The default is version 5, the layout with Display, Layers and Resources groups; an empty
    // name field means the configuration names no file of that kind.
    int iVersion = 5;
    std::string kPrefix;
    std::string kAnimations;
    std::string kImages;
    std::string kFonts;
    std::string kSounds;
    std::string kGeneral;
    std::string kDataPool;
    std::string kProperties;
    std::string kLanguage;
    bool bBackground = true;
    std::string kBackgroundColor = "0xFF102030";
    std::string kDialog;
    int iStreamingMode = 0;
};

// Elements are added by version: Resizable from 2, Animations from 3, and from 5 the Display,
// Layers and Resources groups plus the profiling and wrapper settings. E.g. iVersion 3 gives no
// groups but both Resizable and Animations.
std::string ConfigText(const ConfigValues_t& kValues)
{
    const bool b5 = kValues.iVersion >= 5;
    std::ostringstream kOut;
    kOut << "<Configuration>\n<FileVersion>" << kValues.iVersion << "</FileVersion>\n";
    if (b5)
    {
        kOut << "<Display>\n";
    }
    kOut << "<ScreenWidth>320</ScreenWidth>\n<ScreenHeight>240</ScreenHeight>\n";
    if (kValues.iVersion >= 2)
    {
        kOut << "<Resizable>false</Resizable>\n";
    }
    if (b5)
    {
        kOut << "</Display>\n<Layers>\n<LayerCount>0</LayerCount>\n</Layers>\n";
    }
    kOut << "<ResourcePathPrefix>" << kValues.kPrefix << "</ResourcePathPrefix>\n";
    if (b5)
    {
        kOut << "<Resources>\n";
    }
    if (kValues.iVersion >= 3)
    {
        kOut << "<Animations>" << kValues.kAnimations << "</Animations>\n";
    }
    kOut << "<Images>" << kValues.kImages << "</Images>\n"
         << "<Fonts>" << kValues.kFonts << "</Fonts>\n"
         << "<Sounds>" << kValues.kSounds << "</Sounds>\n"
         << "<GeneralResources>" << kValues.kGeneral << "</GeneralResources>\n"
         << "<DataPool>" << kValues.kDataPool << "</DataPool>\n"
         << "<Properties>" << kValues.kProperties << "</Properties>\n"
         << "<Language>" << kValues.kLanguage << "</Language>\n";
    if (b5)
    {
        kOut << "</Resources>\n";
    }
    kOut << "<BackgroundEnabled>" << (kValues.bBackground ? "true" : "false") << "</BackgroundEnabled>\n"
         << "<BackgroundColor>" << kValues.kBackgroundColor << "</BackgroundColor>\n"
         << "<Dialog>" << kValues.kDialog << "</Dialog>\n"
         << "<StreamingMode>" << kValues.iStreamingMode << "</StreamingMode>\n";
    if (b5)
    {
        kOut << "<ProfilingActive>false</ProfilingActive>\n<GfxWrap>1</GfxWrap>\n<FntWrap>0</FntWrap>\n"
             << "<FTCacheSize>1048576</FTCacheSize>\n<FTMaxFaces>10</FTMaxFaces>\n";
    }
    kOut << "</Configuration>\n";
    return kOut.str();
}

// A resource list of one record of the kind.
std::string ListText(const std::string& kKind, const std::string& kFirst, const std::string& kCount,
                     const std::string& kRecord, const std::string& kRecordBody)
{
    // E.g. ListText("Images", "IDofFirstImage", "ImageCount", "Image", body) gives an Images root
    // holding FileVersion 1, IDofFirstImage 1, ImageCount 1 and one Image record that wraps body.
    return "<" + kKind + ">\n<FileVersion>1</FileVersion>\n<" + kFirst + ">1</" + kFirst + ">\n<" + kCount +
           ">1</" + kCount + ">\n<" + kRecord + ">\n" + kRecordBody + "</" + kRecord + ">\n</" + kKind + ">\n";
}

// These are the record bodies ListText wraps, one for each resource kind; each names its file by
// path and is not permanent.
const char* const kcImages = "<ImagePath>no.png</ImagePath>\n<Permanent>false</Permanent>\n<Comment></Comment>\n";
const char* const kcFonts = "<FontPath>no.ttf</FontPath>\n<FontSize>12</FontSize>\n<FontStyle>0</FontStyle>\n"
                            "<Permanent>false</Permanent>\n<Comment></Comment>\n";
const char* const kcSounds = "<SoundPath>no.wav</SoundPath>\n<Permanent>false</Permanent>\n<Comment></Comment>\n";
const char* const kcGeneral =
    "<ResourcePath>no.bin</ResourcePath>\n<Permanent>false</Permanent>\n<Comment></Comment>\n";

// One global property whose ID is -13, as both IDofFirstProp and its comment give.
const char* const kcProperties = "<Properties>\n<FileVersion>2</FileVersion>\n<IDofFirstProp>-13</IDofFirstProp>\n"
                                 "<PropertyCount>1</PropertyCount>\n<GlobalProp>\n<ClassVersion>2</ClassVersion>\n"
                                 "<PropertyType>3</PropertyType>\n<PropertyValue>0xFF00FF00</PropertyValue>\n"
                                 "<Comment>PropID -13</Comment>\n</GlobalProp>\n</Properties>\n";

// One data pool entry with ID 1: one row, one column, no observers and the value 7.
const char* const kcDataPool = "<DataPool>\n<FileVersion>3</FileVersion>\n<IDofFirstEntry>1</IDofFirstEntry>\n"
                               "<NumberOfEntries>1</NumberOfEntries>\n<DataPoolEntry>\n"
                               "<NumberOfObservers>0</NumberOfObservers>\n<Observers>\n</Observers>\n"
                               "<RowCount>1</RowCount>\n<ColumnCount>1</ColumnCount>\n"
                               "<ClassVersion>2</ClassVersion>\n<PropertyType>0</PropertyType>\n"
                               "<PropertyValue>7</PropertyValue>\n</DataPoolEntry>\n</DataPool>\n";

// No animations and no chains; the file only has to open and be read.
const char* const kcAnimations = "<Animations>\n<FileVersion>1</FileVersion>\n<AnimationCount>0</AnimationCount>\n"
                                 "<AnimationChainCount>0</AnimationChainCount>\n</Animations>\n";

// Writes the GUIObject group both dialog objects share: position 0,0, the given size written as
// e.g. 320.000000, the given ID and focus flag, alpha 255, and behaviour and layouter class IDs of
// 0.
std::string ObjectGroup(int iWidth, int iHeight, int iID, bool bFocussable)
{
    std::ostringstream kOut;
    kOut << "<ClassVersion>6</ClassVersion>\n<GUIObject>\n<XPos>0.000000</XPos>\n<YPos>0.000000</YPos>\n"
         << "<Width>" << iWidth << ".000000</Width>\n<Height>" << iHeight << ".000000</Height>\n"
         << "<ObjectID>" << iID << "</ObjectID>\n<Focussable>" << (bFocussable ? "true" : "false")
         << "</Focussable>\n<Invisible>false</Invisible>\n<GrayedOut>false</GrayedOut>\n"
         << "<Disabled>false</Disabled>\n<ClickThrough>false</ClickThrough>\n<Alpha>255</Alpha>\n"
         << "<OverriddenNeighbors>false</OverriddenNeighbors>\n<GUIBehaviour>\n"
         << "<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n<GUILayouter>\n"
         << "<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n</GUIObject>\n";
    return kOut.str();
}

// A dialog: a composite (ID 7) holding one plain object (ID 8).
std::string DialogText()
{
    // The composite fills 320 by 240 and takes no focus; the child is 20 by 10 and focussable,
    // which the function-key test relies on. Class IDs -21 and -22 come back in the F5 export
    // check.
    return "<Dialog>\n<FileVersion>1</FileVersion>\n<GUICompositeObject>\n<ControlClassID>-21</ControlClassID>\n"
           "<ClassVersion>1</ClassVersion>\n" +
           ObjectGroup(320, 240, 7, false) +
           "<Children>\n<ChildCount>1</ChildCount>\n<GUIObject>\n<ControlClassID>-22</ControlClassID>\n" +
           ObjectGroup(20, 10, 8, true) + "</GUIObject>\n</Children>\n</GUICompositeObject>\n</Dialog>\n";
}

// Joins the recorded lines as they stand, so a failed assertion prints the whole log.
std::string Joined(const std::vector<std::string>& akLines)
{
    std::string kAll;
    for (const std::string& rkLine : akLines)
    {
        kAll += rkLine;
    }
    return kAll;
}

// The positions in the log of the lines that contain each text, -1 for one not found.
std::vector<int> Positions(const std::vector<std::string>& akLines, const std::vector<std::string>& akTexts)
{
    // The first matching line is taken for each text, so a text that occurs several times reports
    // its earliest place; e.g. texts {"a", "z"} over lines {"xa", "ya"} give {0, -1}.
    std::vector<int> aiAt;
    for (const std::string& rkText : akTexts)
    {
        const auto it = std::find_if(akLines.begin(), akLines.end(),
                                     [&](const std::string& rkLine) { return rkLine.find(rkText) != std::string::npos; });
        aiAt.push_back(it == akLines.end() ? -1 : static_cast<int>(it - akLines.begin()));
    }
    return aiAt;
}

// Each test works in a directory of its own, which is also the resource path prefix and the current
// directory (F1 and F5 write there). Graphics and fonts are the recording test wrappers.
class CSkyletGUITest : public ::testing::Test
{
protected:
    // The test's name goes into the directory name so tests share no files. Any leftover from an
    // earlier run is removed, and then the directory becomes the current one so relative names and
    // the F1 and F5 output land there.
    CSkyletGUITest()
        : m_kDir(std::string(SKYLET_TEST_OUTPUT_DIR) + "/skyletgui_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          m_kGfx(320, 240)
    {
        std::filesystem::remove_all(m_kDir);
        std::filesystem::create_directories(m_kDir);
        m_kOldDir = std::filesystem::current_path();
        std::filesystem::current_path(m_kDir);
        m_kGfx.SetPlaneFactory(m_kPlanes.Factory(4, CGUICommonEnums::BGRA_8888));
    }
    // Undoes the global state that Configure and the roots set. The current directory is restored
    // before the directory is removed, and removal errors go into kError, so the destructor cannot
    // throw.
    ~CSkyletGUITest() override
    {
        CSkyletGUI::SetConfigurator(nullptr);
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        rkResources.SetPredictResourceFileExtension(false);
        rkResources.SetAddResourceFilePrefix(false);
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix("");
        std::filesystem::current_path(m_kOldDir);
        std::error_code kError;
        std::filesystem::remove_all(m_kDir, kError);
    }

    // Overwrites any file of that name; the temporary stream is flushed and closed at the end of
    // the statement.
    void Put(const std::string& kName, const std::string& kText)
    {
        std::ofstream(m_kDir + "/" + kName, std::ios::binary) << kText;
    }

    // Writes and reads the configuration; the root constructed next reads it.
    void Configure(ConfigValues_t kValues)
    {
        // An empty prefix means the test's own directory, so resource names resolve there by
        // default.
        if (kValues.kPrefix.empty())
        {
            kValues.kPrefix = m_kDir;
        }
        Put("config.xml", ConfigText(kValues));
        // Each call makes a new Configurator and destroys the previous one, so a loop can
        // configure again.
        m_pkConfig.reset(new Configurator());
        // Relative: the current directory, which is also the prefix any earlier root left.
        ASSERT_TRUE(m_pkConfig->LoadConfiguration("config.xml"));
        // The fixture keeps ownership. The destructor clears this static pointer in its body,
        // which runs before m_pkConfig is destroyed.
        CSkyletGUI::SetConfigurator(m_pkConfig.get());
    }

    std::unique_ptr<CSkyletGUI> MakeRoot()
    {
        // Same size as the recording graphics wrapper, so the background fill is expected to cover
        // 0, 0, 320, 240.
        return std::unique_ptr<CSkyletGUI>(new CSkyletGUI(0.0f, 0.0f, 320.0f, 240.0f, NO_HANDLE));
    }

    // Every file of a complete interface under the names a version-5 configuration gives them.
    void PutVersion5Files()
    {
        Put("English.lng", "Hello\nWorld\n"); // without byte-order mark: its warning marks its place
        Put("properties_main.xml", kcProperties);
        Put("images_main.xml", ListText("Images", "IDofFirstImage", "ImageCount", "Image", kcImages));
        Put("fonts_main.xml", ListText("Fonts", "IDofFirstFont", "FontCount", "Font", kcFonts));
        Put("sounds_main.xml", ListText("Sounds", "IDofFirstSound", "SoundCount", "Sound", kcSounds));
        Put("other_resources_main.xml",
            ListText("GeneralResources", "IDofFirstResource", "ResourceCount", "Resource", kcGeneral));
        Put("pool.xml", kcDataPool);
        Put("animations_main.xml", kcAnimations);
        Put("Splash.xml", DialogText());
    }

    // Bare names only: e.g. kImages "main" is expected to open images_main.xml, with the kind's
    // prefix and the reader's suffix added by the version-5 rules.
    static ConfigValues_t Version5Names()
    {
        ConfigValues_t kValues;
        kValues.kLanguage = "English";
        kValues.kProperties = "main";
        kValues.kImages = "main";
        kValues.kFonts = "main";
        kValues.kSounds = "main";
        kValues.kGeneral = "main";
        kValues.kDataPool = "pool";
        kValues.kAnimations = "main";
        kValues.kDialog = "Splash";
        return kValues;
    }

    // Keys go through the global event handler, as they would in the application, not straight to
    // the root.
    static CGUIEventHandler& Handler() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    static CGUIProfiler& Profiler() { return CGUIComponentManager::GetInstance().GetProfiler(); }

    static void PressKey(GUIKeyIdentifier_t eKey)
    {
        CGUIKeyboardEvent kEvent(ET_KEYDOWN, 0, eKey, 0);
        Handler().HandleEvent(&kEvent);
    }

    std::string m_kDir;
    std::filesystem::path m_kOldDir;
    CRecordingGfxWrap m_kGfx;
    CPlaneLog m_kPlanes;
    CTestFontWrap m_kFonts;
    // Constructed with the fixture, so it holds everything from before Configure through the
    // root's construction.
    CTraceRecorder m_kLog;
    std::unique_ptr<Configurator> m_pkConfig;
};

TEST_F(CSkyletGUITest, Version5StreamsEveryFileInOrderUnderItsKindsPrefixAndTheReadersSuffix)
{
    PutVersion5Files();
    ConfigValues_t kValues = Version5Names();
    kValues.kBackgroundColor = "0x80112233";
    Configure(kValues);
    std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();

    // Every text must be found, in this order: the language warning first, then properties,
    // images, fonts, sounds, other resources, data pool and animations, and the dialog last.
    const std::vector<int> aiAt = Positions(
        m_kLog.Lines(), {"byte-order mark", "Opening file 'properties_main.xml'", "Opening file 'images_main.xml'",
                         "Opening file 'fonts_main.xml'", "Opening file 'sounds_main.xml'",
                         "Opening file 'other_resources_main.xml'", "Opening file 'pool.xml'",
                         "Opening file 'animations_main.xml'", "LoadDialogFromFile: Opening file 'Splash'"});
    // ASSERT stops at the first missing text, because a -1 would make the order comparisons
    // meaningless; i is printed to name the failing entry.
    for (size_t i = 0; i < aiAt.size(); ++i)
    {
        ASSERT_GE(aiAt[i], 0) << i;
        if (i > 0)
        {
            EXPECT_GT(aiAt[i], aiAt[i - 1]) << i;
        }
    }
    EXPECT_EQ(m_kLog.Count("ERROR: "), 0u) << Joined(m_kLog.Lines());

    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The handler keeps the bare name "English", not the file name English.lng.
    EXPECT_EQ(rkRegistry.GetLocalisationHandler().GetLocalisationFilename(), Qe_String("English"));
    // Version 5 switches both resource manager flags on; the fixture destructor switches them off
    // for the next test.
    EXPECT_TRUE(rkRegistry.GetResourceManager().GetPredictResourceFileExtension());
    EXPECT_TRUE(rkRegistry.GetResourceManager().GetAddResourceFilePrefix());
    // The text reader stays the current one for later loads.
    EXPECT_EQ(CGUIStreamReader::GetInstance().GetFileSuffix(), Qe_String(".xml"));

    // Exactly one child, the dialog's composite with ID 7.
    ASSERT_EQ(pkRoot->GetChild(0) != nullptr && pkRoot->GetChild(1) == nullptr, true);
    EXPECT_EQ(pkRoot->GetChild(0)->GetID(), static_cast<ObjectHandle_t>(7));
    EXPECT_TRUE(pkRoot->IsBackgroundEnabled());
    // The alpha of 0x80 is kept as the configuration gives it.
    EXPECT_EQ(pkRoot->GetBackgroundColor(), 0x80112233u);
    EXPECT_TRUE(pkRoot->IsFocussable());
}

// Names that lie in a folder, whose name holds a dot and a space: the kind's prefix goes in front of
// the file name, behind the folder, and the language suffix is decided by the file name alone.
TEST_F(CSkyletGUITest, Version5NamesInAFolderGetPrefixAndSuffixOnTheirFileName)
{
    // The folder name holds a dot, so a suffix decided from the whole path would wrongly find one.
    std::filesystem::create_directories(m_kDir + "/ui 2.0");
    // This file starts with a byte-order mark, unlike the one in PutVersion5Files.
    Put("ui 2.0/English.lng", "\xEF\xBB\xBFHello\n");
    Put("ui 2.0/properties_main.xml", kcProperties);
    Put("ui 2.0/images_main.xml", ListText("Images", "IDofFirstImage", "ImageCount", "Image", kcImages));
    Put("ui 2.0/fonts_main.xml", ListText("Fonts", "IDofFirstFont", "FontCount", "Font", kcFonts));
    Put("ui 2.0/sounds_main.xml", ListText("Sounds", "IDofFirstSound", "SoundCount", "Sound", kcSounds));
    Put("ui 2.0/other_resources_main.xml",
        ListText("GeneralResources", "IDofFirstResource", "ResourceCount", "Resource", kcGeneral));
    Put("ui 2.0/pool.xml", kcDataPool);
    Put("ui 2.0/animations_main.xml", kcAnimations);
    Put("ui 2.0/Splash.xml", DialogText());
    ConfigValues_t kValues = Version5Names();
    // Every name, the dialog and language included, gets the folder in front.
    for (std::string* pkName : {&kValues.kLanguage, &kValues.kProperties, &kValues.kImages, &kValues.kFonts,
                                &kValues.kSounds, &kValues.kGeneral, &kValues.kDataPool, &kValues.kAnimations,
                                &kValues.kDialog})
    {
        *pkName = "ui 2.0/" + *pkName;
    }
    Configure(kValues);
    std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();

    EXPECT_EQ(m_kLog.Count("ERROR: "), 0u) << Joined(m_kLog.Lines());
    for (const char* pcFile : {"properties_main.xml", "images_main.xml", "fonts_main.xml", "sounds_main.xml",
                               "other_resources_main.xml", "pool.xml", "animations_main.xml"})
    {
        // Each list is opened once, as folder/<kind>_<name>.xml: the prefix sits after the folder.
        EXPECT_EQ(m_kLog.Count(std::string("Opening file 'ui 2.0/") + pcFile + "'"), 1u) << pcFile;
    }
    // Text 1 is the first line, "Hello", read past the byte-order mark.
    EXPECT_EQ(*CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(static_cast<TextResource_t>(1)),
              Qe_String("Hello"));
    ASSERT_NE(pkRoot->GetChild(0), nullptr);
    EXPECT_EQ(pkRoot->GetChild(0)->GetID(), static_cast<ObjectHandle_t>(7));
}

// A version-3 configuration may name its dialog with the suffix: it opens without a line about a
// file with the suffix twice.
TEST_F(CSkyletGUITest, Version3DialogNamedWithItsSuffixStartsWithoutAnError)
{
    Put("dlg.xml", DialogText());
    ConfigValues_t kValues;
    kValues.iVersion = 3;
    kValues.kDialog = "dlg.xml";
    Configure(kValues);
    std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();
    EXPECT_EQ(m_kLog.Count("ERROR: "), 0u) << Joined(m_kLog.Lines());
    ASSERT_NE(pkRoot->GetChild(0), nullptr);
    EXPECT_EQ(pkRoot->GetChild(0)->GetID(), static_cast<ObjectHandle_t>(7));
}

TEST_F(CSkyletGUITest, Version3UsesTheNamesAsGivenAndTheLanguageRuleHoldsForEveryVersion)
{
    Put("lang.lng", "\xEF\xBB\xBFOne\n");
    Put("imagelist.xml", ListText("Images", "IDofFirstImage", "ImageCount", "Image", kcImages));
    Put("dialog.xml", DialogText());
    ConfigValues_t kValues;
    kValues.iVersion = 3;
    kValues.kLanguage = "lang";
    kValues.kImages = "imagelist.xml";
    kValues.kDialog = "dialog"; // the reader's suffix is tried first with every version
    Configure(kValues);
    std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();

    // In version 3 the image list name is opened exactly as given, with no prefix or suffix added.
    EXPECT_EQ(m_kLog.Count("Opening file 'imagelist.xml'"), 1u);
    EXPECT_EQ(m_kLog.Count("ERROR: "), 0u) << Joined(m_kLog.Lines());
    // Stored as given once "lang.lng" has been read.
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetLocalisationHandler().GetLocalisationFilename(),
              Qe_String("lang"));
    // Below version 5 the kind prefix flag stays off.
    EXPECT_FALSE(CGUIComponentManager::GetInstance().GetResourceManager().GetAddResourceFilePrefix());
    ASSERT_NE(pkRoot->GetChild(0), nullptr);
    EXPECT_EQ(pkRoot->GetChild(0)->GetID(), static_cast<ObjectHandle_t>(7));
}

TEST_F(CSkyletGUITest, TheBinaryModeLooksForBinaryFilesAndAFailedLoadLeavesWithAPlainInt)
{
    Put("images_main.xml", ListText("Images", "IDofFirstImage", "ImageCount", "Image", kcImages));
    ConfigValues_t kValues;
    kValues.kImages = "main";
    kValues.kDialog = "Splash";
    // Mode 1 is the binary reader, so every name gets the binary suffix.
    kValues.iStreamingMode = 1;
    Configure(kValues);
    bool bThrewZero = false;
    try
    {
        // Construction throws the int 0, so the root is never returned.
        MakeRoot();
    }
    catch (int iValue)
    {
        // If nothing is thrown, or another int is, bThrewZero stays false.
        bThrewZero = iValue == 0;
    }
    EXPECT_TRUE(bThrewZero);
    // Only images_main.xml exists, so looking for images_main.bin fails.
    EXPECT_EQ(m_kLog.Count("Could not load file 'images_main.bin'"), 1u);
    // The root is gone, with its services; a new one can be made.
    EXPECT_FALSE(CGUI::IsCreated());
}

TEST_F(CSkyletGUITest, StreamingModesTwoAndAboveCreateNoReader)
{
    struct Case_t
    {
        int iMode;
        size_t uiUnknownLines;
    };
    // Mode 2 logs one "unknown file-type" line, while 3 and -1 log none; all three leave no
    // reader.
    for (const Case_t& rkCase : {Case_t{2, 1}, Case_t{3, 0}, Case_t{-1, 0}})
    {
        // Cleared on each pass so the counts belong to that case alone; the previous root is
        // destroyed at the end of the iteration before the next one is made.
        m_kLog.Clear();
        ConfigValues_t kValues;
        kValues.iStreamingMode = rkCase.iMode;
        Configure(kValues);
        std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();
        EXPECT_EQ(m_kLog.Count("unknown file-type.\n"), rkCase.uiUnknownLines) << rkCase.iMode;
        // The default configuration names no dialog.
        EXPECT_EQ(m_kLog.Count("StreamGUI: No dialog name configured.\n"), 1u) << rkCase.iMode;
        EXPECT_EQ(pkRoot->GetChild(0), nullptr);
        Qe_TArrayStack<CGUIStreamReader*>* pkReaders = CGUIComponentManager::GetInstance().GetStreamReaderStack();
        // Either there is no stack at all or it is empty.
        EXPECT_TRUE(pkReaders == nullptr || pkReaders->GetQuantity() == 0) << rkCase.iMode;
    }
}

TEST_F(CSkyletGUITest, WithoutAConfigurationNothingIsStreamedAndTheBackgroundIsWhite)
{
    // Set explicitly so that no earlier configurator can reach this root.
    CSkyletGUI::SetConfigurator(nullptr);
    std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();
    EXPECT_EQ(pkRoot->GetChild(0), nullptr);
    EXPECT_TRUE(pkRoot->IsBackgroundEnabled());
    // With no configuration, the background falls back to enabled, opaque white.
    EXPECT_EQ(pkRoot->GetBackgroundColor(), 0xFFFFFFFFu);
    EXPECT_EQ(m_kLog.Count("ERROR: "), 0u) << Joined(m_kLog.Lines());
}

TEST_F(CSkyletGUITest, TheBackgroundIsDrawnUnderTheGlobalAlpha)
{
    ConfigValues_t kValues;
    kValues.kBackgroundColor = "0x80112233";
    Configure(kValues);
    std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();
    // Set after construction, so it affects only this draw.
    m_kGfx.SetGlobalAlpha(128);
    EXPECT_TRUE(pkRoot->DoDraw());
    const std::vector<CRecordingGfxWrap::Call_t> akColors = m_kGfx.CallsNamed("SetForegroundColorImpl");
    ASSERT_EQ(akColors.size(), 1u);
    // RGB 0x11, 0x22, 0x33 are unchanged, while the color's alpha of 128 under a global alpha of
    // 128 comes out as 64.
    EXPECT_EQ(akColors[0].m_avArgs, (std::vector<Qe_Value>{0x11, 0x22, 0x33, 64}));
    const std::vector<CRecordingGfxWrap::Call_t> akFills = m_kGfx.CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 1u);
    // One fill over the whole root.
    EXPECT_EQ(akFills[0].m_avArgs, (std::vector<Qe_Value>{0, 0, 320, 240}));
}

TEST_F(CSkyletGUITest, ADisabledBackgroundDrawsNothing)
{
    ConfigValues_t kValues;
    kValues.bBackground = false;
    Configure(kValues);
    std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();
    // With the background off, DoDraw draws nothing and returns false.
    EXPECT_FALSE(pkRoot->DoDraw());
    EXPECT_TRUE(m_kGfx.CallsNamed("FilledRect").empty());
}

TEST_F(CSkyletGUITest, FunctionKeysSwitchTheProfilerAndKeepTheKeyUnhandled)
{
    Put("Splash.xml", DialogText());
    ConfigValues_t kValues;
    kValues.kDialog = "Splash";
    Configure(kValues);
    std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();
    CGUIObject* pkFocus = pkRoot->GetObjectByID(static_cast<ObjectHandle_t>(8), false);
    ASSERT_NE(pkFocus, nullptr);
    // Focus sits inside the tree, so the key events pass through the dialog objects before
    // reaching the root.
    pkFocus->RequestFocus();
    ASSERT_EQ(Handler().GetFocussedObject(), pkFocus);

    CGUIProfiler& rkProfiler = Profiler();
    const bool bCPU = rkProfiler.IsCPUProfilingActive();
    rkProfiler.SetGraphicsProfilingActive(bCPU); // F2 sets it to the negation of the CPU flag
    PressKey(GK_F2);
    EXPECT_EQ(rkProfiler.IsCPUProfilingActive(), !bCPU);
    EXPECT_EQ(rkProfiler.IsGraphicsProfilingActive(), !bCPU);
    // Reset again so the second F2 brings both flags back to bCPU.
    rkProfiler.SetGraphicsProfilingActive(bCPU);
    PressKey(GK_F2);
    EXPECT_EQ(rkProfiler.IsCPUProfilingActive(), bCPU);
    EXPECT_EQ(rkProfiler.IsGraphicsProfilingActive(), bCPU);

    const bool bMemory = rkProfiler.IsMemoryProfilingActive();
    // F3 switches memory profiling and the usage bar together; a second press restores memory
    // profiling.
    PressKey(GK_F3);
    EXPECT_EQ(rkProfiler.IsMemoryProfilingActive(), !bMemory);
    EXPECT_EQ(rkProfiler.IsMemoryUsageBarActive(), !bMemory);
    PressKey(GK_F3);
    EXPECT_EQ(rkProfiler.IsMemoryProfilingActive(), bMemory);

    const bool bInvalidation = rkProfiler.IsInvalidationActive();
    PressKey(GK_F4);
    EXPECT_EQ(rkProfiler.IsInvalidationActive(), !bInvalidation);
    PressKey(GK_F4);
    EXPECT_EQ(rkProfiler.IsInvalidationActive(), bInvalidation);

    // Returned false: the key goes on as unhandled, and other keys change nothing.
    EXPECT_FALSE(pkRoot->DoKeyDown(GK_F4, 0));
    EXPECT_FALSE(pkRoot->DoKeyDown(GK_F6, 0));
    // F6 changed nothing; invalidation still shows the toggle from the direct F4.
    EXPECT_EQ(rkProfiler.IsInvalidationActive(), !bInvalidation);
    // The profiler is global, so its flag is restored for later tests.
    rkProfiler.SetInvalidationActive(bInvalidation);
}

TEST_F(CSkyletGUITest, F5ExportsTheWholeTreeWithClassIDsAndF1WritesAScreenshot)
{
    Put("Splash.xml", DialogText());
    // Stale content, which F5 must replace rather than extend.
    Put("export.xml", "an older export");
    ConfigValues_t kValues;
    kValues.kDialog = "Splash";
    Configure(kValues);
    std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();
    // The root takes focus here, so the keys reach it directly.
    pkRoot->RequestFocus();

    PressKey(GK_F5);
    const std::string kExport = Slurp(m_kDir + "/export.xml");
    // The export starts at the dialog's composite, class ID included.
    EXPECT_EQ(kExport.rfind("<GUICompositeObject>\n<ControlClassID>-21</ControlClassID>\n", 0), 0u) << kExport;
    EXPECT_NE(kExport.find("<ObjectID>7</ObjectID>"), std::string::npos);
    EXPECT_NE(kExport.find("<ControlClassID>-22</ControlClassID>"), std::string::npos);
    EXPECT_NE(kExport.find("<ObjectID>8</ObjectID>"), std::string::npos);
    EXPECT_EQ(kExport.find("an older export"), std::string::npos);

    PressKey(GK_F1);
    bool bFound = false;
    for (const auto& rkEntry : std::filesystem::directory_iterator(m_kDir))
    {
        const std::string kName = rkEntry.path().filename().string();
        // Any number of files named screenshot_*.bmp pass, so at least one must match.
        if (kName.rfind("screenshot_", 0) == 0 && kName.size() > 4 && kName.substr(kName.size() - 4) == ".bmp")
        {
            bFound = true;
            const std::string kBMP = Slurp(rkEntry.path().string());
            // 26 bytes cover the BMP header up to the end of the width field's low half.
            ASSERT_GE(kBMP.size(), 26u);
            EXPECT_EQ(kBMP.substr(0, 2), "BM");
            // Bytes 18 and 19 are the low half of the little-endian BMP width, which must equal
            // the plane width, 320.
            EXPECT_EQ(static_cast<unsigned char>(kBMP[18]) | (static_cast<unsigned char>(kBMP[19]) << 8), 320);
        }
    }
    EXPECT_TRUE(bFound);
}

TEST_F(CSkyletGUITest, TheConfiguredResourcePathReplacesTheCommandLinesOne)
{
    Put("Splash.xml", DialogText());
    ConfigValues_t kValues;
    kValues.kDialog = "Splash";
    Configure(kValues); // the prefix of the configuration is the test's directory
    // Set between Configure and MakeRoot; the root replaces it with the configured prefix, so
    // Splash.xml is still found in the test directory.
    CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix("/somewhere/else");
    std::unique_ptr<CSkyletGUI> pkRoot = MakeRoot();
    ASSERT_NE(pkRoot->GetChild(0), nullptr);
    EXPECT_EQ(pkRoot->GetChild(0)->GetID(), static_cast<ObjectHandle_t>(7));
}
} // namespace
