// The command line: the lines it logs, what it stores, the resource options that act at once, and
// how a usage error is told apart from "--help" for the exit status.
#include "tests/app/runtime/AppTestSupport.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/ContainerBytes.h"

#include "app/runtime/Configurator.h"
#include "base/GUIException.h"
#include "resources/GUIResourceFileHandler.h"
#include "app/runtime/SkyletStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using NSkylet::CSkyletBase;
using NSkylet::CSkyletStartup;

namespace
{
// The usage text exactly as logged, one entry per line with its newline. Whole logs are compared
// against it, so a changed help line must be changed here too.
const std::vector<std::string> ckUsage = {
    "INFO: Usage:  Skylet [options]\n",
    "INFO: Options:\n",
    "INFO:      --help: print this message\n",
    "INFO:      --config <filename>: specify configuration-file to use\n",
    "INFO:      --screenwidth <width>: specify width of screen\n",
    "INFO:      --screenheight <height>: specify height of screen\n",
    "INFO:      --keyboard <keyboard-device>: specify keyboard-device to use\n",
    "INFO:      --mouse <mouse-device>: specify mouse-device to use\n",
    "INFO:      --touch <touch-device>: specify touch-device to use\n",
    "INFO:      --remote <remote-device>: specify remote-device to use\n",
    "INFO:      --touchsizex <size>: specify horizontal size of touch-device (negative value inverts axis)\n",
    "INFO:      --touchsizey <size>: specify vertical size of touch-device (negative value inverts axis)\n",
    "INFO:      --touchoffsetx <offset>: specify horizontal offset of touch\n",
    "INFO:      --touchoffsety <offset>: specify vertical offset of touch\n",
    "INFO:      --resourcefile <resource-file>: specify resource-file to use\n",
    "INFO:      --resourcepath <resource-path>: specify path for resources\n",
    "INFO:      --enableinputdebug: enable debug-mode for input\n",
    "INFO:      --inputcalibration: calibrate input\n",
};

// Counts exact matches. It is used where a line's position among other logged lines is not
// checked.
long Count(const std::vector<std::string>& akLines, const std::string& kLine)
{
    return static_cast<long>(std::count(akLines.begin(), akLines.end(), kLine));
}

// Takes the first vector by value, so the caller's copy is untouched, and returns it with the
// second appended.
std::vector<std::string> Concat(std::vector<std::string> akFirst, const std::vector<std::string>& akSecond)
{
    akFirst.insert(akFirst.end(), akSecond.begin(), akSecond.end());
    return akFirst;
}

class CommandLine : public ::testing::Test
{
protected:
    // The lines logged while the arguments were processed.
    std::vector<std::string> Process(const CArguments& kArguments)
    {
        // Made just before processing, so the returned lines are only those this call logged.
        CTraceRecorder kLog;
        // Every call works on the same m_kSkylet, so within one test the values from earlier calls
        // stay until an option overwrites them.
        m_kSkylet.ProcessCommandLine(kArguments.Count(), kArguments.Get());
        return kLog.Lines();
    }

    // Declared before m_kSkylet, so the resource handler is reset before the startup object is
    // built and reset again after that object is destroyed.
    CFreshResourceFiles m_kFiles;
    CSkyletStartup m_kSkylet;
};

// The state of a startup object whose command line set nothing: SkyletConfig.xml as the
// configuration file, touch size 800 by 480, zero offsets, empty device names and every flag off.
// The screen size is not checked here.
void ExpectDefaults(const CSkyletBase& rkSkylet)
{
    EXPECT_EQ(ToStd(rkSkylet.GetConfigurationFile()), "SkyletConfig.xml");
    EXPECT_EQ(rkSkylet.GetTouchSizeX(), 800);
    EXPECT_EQ(rkSkylet.GetTouchSizeY(), 480);
    EXPECT_EQ(rkSkylet.GetTouchOffsetX(), 0);
    EXPECT_EQ(rkSkylet.GetTouchOffsetY(), 0);
    EXPECT_TRUE(rkSkylet.GetKeyboardDevice().IsEmpty());
    EXPECT_TRUE(rkSkylet.GetMouseDevice().IsEmpty());
    EXPECT_TRUE(rkSkylet.GetTouchDevice().IsEmpty());
    EXPECT_TRUE(rkSkylet.GetRemoteDevice().IsEmpty());
    EXPECT_FALSE(rkSkylet.IsInputDebugModeEnabled());
    EXPECT_FALSE(rkSkylet.IsInputCalibrationEnabled());
    EXPECT_FALSE(rkSkylet.IsUsagePrinted());
    EXPECT_FALSE(rkSkylet.HasUnknownOption());
}
} // namespace

TEST_F(CommandLine, NothingButTheProgramPathChangesNothing)
{
    EXPECT_TRUE(Process(CArguments({})).empty());
    CTraceRecorder kLog;
    // Both calls are expected to return quietly with nothing logged, even with a count of 3 and a
    // null vector.
    m_kSkylet.ProcessCommandLine(0, nullptr);
    m_kSkylet.ProcessCommandLine(3, nullptr);
    EXPECT_TRUE(kLog.Lines().empty());
    ExpectDefaults(m_kSkylet);
}

// Each option: the line it logs and the value it stores.
TEST_F(CommandLine, EachOptionLogsAndStoresItsValue)
{
    // Each Process call covers one option, and the stored value is read right after it.
    EXPECT_EQ(Process(CArguments({"--config", "my.xml"})),
              std::vector<std::string>{"INFO: using config-file: my.xml\n"});
    EXPECT_EQ(ToStd(m_kSkylet.GetConfigurationFile()), "my.xml");

    EXPECT_EQ(Process(CArguments({"--screenwidth", "1024"})),
              std::vector<std::string>{"INFO: using horizontal size: 1024\n"});
    EXPECT_EQ(m_kSkylet.GetScreenWidth(), 1024);
    EXPECT_EQ(Process(CArguments({"--screenheight", "600"})),
              std::vector<std::string>{"INFO: using vertical size: 600\n"});
    EXPECT_EQ(m_kSkylet.GetScreenHeight(), 600);

    EXPECT_EQ(Process(CArguments({"--keyboard", "/dev/input/event1"})),
              std::vector<std::string>{"INFO: using keyboard-device: /dev/input/event1\n"});
    EXPECT_EQ(ToStd(m_kSkylet.GetKeyboardDevice()), "/dev/input/event1");
    EXPECT_EQ(Process(CArguments({"--mouse", "/dev/input/mice"})),
              std::vector<std::string>{"INFO: using MOUSE-device: /dev/input/mice\n"});
    EXPECT_EQ(ToStd(m_kSkylet.GetMouseDevice()), "/dev/input/mice");
    EXPECT_EQ(Process(CArguments({"--touch", "/dev/input/event0"})),
              std::vector<std::string>{"INFO: using TOUCH-device: /dev/input/event0\n"});
    EXPECT_EQ(ToStd(m_kSkylet.GetTouchDevice()), "/dev/input/event0");
    // The remote device is stored without a line.
    EXPECT_TRUE(Process(CArguments({"--remote", "/dev/input/event3"})).empty());
    EXPECT_EQ(ToStd(m_kSkylet.GetRemoteDevice()), "/dev/input/event3");

    // Negative touch sizes keep their sign; the usage text says a negative size inverts that axis.
    EXPECT_EQ(Process(CArguments({"--touchsizex", "-800", "--touchsizey", "4096"})),
              (std::vector<std::string>{"INFO: using horizontal size for touch: -800\n",
                                        "INFO: using vertical size for touch: 4096\n"}));
    EXPECT_EQ(m_kSkylet.GetTouchSizeX(), -800);
    EXPECT_EQ(m_kSkylet.GetTouchSizeY(), 4096);
    EXPECT_EQ(Process(CArguments({"--touchoffsetx", "12", "--touchoffsety", "-7"})),
              (std::vector<std::string>{"INFO: using horizontal offset for touch: 12\n",
                                        "INFO: using vertical offset for touch: -7\n"}));
    EXPECT_EQ(m_kSkylet.GetTouchOffsetX(), 12);
    EXPECT_EQ(m_kSkylet.GetTouchOffsetY(), -7);

    // These flags take no value; each logs its own line.
    EXPECT_EQ(Process(CArguments({"--enableinputdebug", "--inputcalibration"})),
              (std::vector<std::string>{"INFO: enabling debug-mode for input\n", "INFO: enabling input-calibration\n"}));
    EXPECT_TRUE(m_kSkylet.IsInputDebugModeEnabled());
    EXPECT_TRUE(m_kSkylet.IsInputCalibrationEnabled());

    // No valid option counts as printing the usage.
    EXPECT_FALSE(m_kSkylet.IsUsagePrinted());
}

// Numbers are converted as far as they read; the line shows the number stored.
TEST_F(CommandLine, NumbersAreLoggedAsConverted)
{
    struct Case
    {
        const char* pcValue;
        Qe_Int iStored;
    };
    // Leading blanks and a plus sign are skipped, and digits are read up to the first non-digit.
    // Text without leading digits, or an empty value, stores 0; for example "12abc" stores 12.
    const Case akCases[] = {{"640", 640}, {"  \t320", 320}, {"+15", 15}, {"12abc", 12}, {"abc", 0}, {"", 0}};
    for (const Case& rkCase : akCases)
    {
        // The logged line shows the converted number, not the text given: "  \t320" logs 320.
        EXPECT_EQ(Process(CArguments({"--screenwidth", rkCase.pcValue})),
                  std::vector<std::string>{"INFO: using horizontal size: " + std::to_string(rkCase.iStored) + "\n"})
            << '"' << rkCase.pcValue << '"';
        EXPECT_EQ(m_kSkylet.GetScreenWidth(), rkCase.iStored) << '"' << rkCase.pcValue << '"';
    }
}

TEST_F(CommandLine, TheLastOfRepeatedValuesWins)
{
    const std::vector<std::string> akLines =
        Process(CArguments({"--screenwidth", "1024", "--touch", "/dev/a", "--screenwidth", "640", "--touch", "/dev/b"}));
    // Every occurrence logs, so four options give four lines, while the stored values are those of
    // the last occurrence.
    EXPECT_EQ(akLines.size(), 4u);
    EXPECT_EQ(m_kSkylet.GetScreenWidth(), 640);
    EXPECT_EQ(ToStd(m_kSkylet.GetTouchDevice()), "/dev/b");
}

// An option that takes a value does nothing as the last argument, without a message.
TEST_F(CommandLine, ATrailingOptionWithoutValueIsIgnored)
{
    // Every option that takes a value is tried alone as the last argument.
    const char* const apcOptions[] = {"--config",     "--screenwidth",  "--screenheight", "--keyboard",
                                      "--mouse",      "--touch",        "--remote",       "--touchsizex",
                                      "--touchsizey", "--touchoffsetx", "--touchoffsety", "--resourcefile",
                                      "--resourcepath"};
    for (const char* pcOption : apcOptions)
    {
        // Each option runs on the same m_kSkylet, and none logs or stores anything, so the
        // defaults still hold afterwards.
        EXPECT_TRUE(Process(CArguments({pcOption})).empty()) << pcOption;
    }
    ExpectDefaults(m_kSkylet);
    // A lone --resourcepath sets no prefix either.
    EXPECT_TRUE(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetResourcePathPrefix().IsEmpty());
    // With neither usage printed nor an unknown option, the early exit status is still failure
    // rather than success.
    EXPECT_EQ(m_kSkylet.GetEarlyExitStatus(), CSkyletBase::ciExitFailure);
}

// A value is never taken for an option: "--config --help" names a configuration file "--help".
TEST_F(CommandLine, ValuesAreTakenLiterally)
{
    // --config takes --help as its value and --mouse takes --touch, so neither is read as an
    // option and no usage text is printed.
    EXPECT_EQ(Process(CArguments({"--config", "--help", "--mouse", "--touch"})),
              (std::vector<std::string>{"INFO: using config-file: --help\n", "INFO: using MOUSE-device: --touch\n"}));
    EXPECT_EQ(ToStd(m_kSkylet.GetConfigurationFile()), "--help");
    EXPECT_EQ(ToStd(m_kSkylet.GetMouseDevice()), "--touch");
    // --touch was used up as a value, so no touch device was set.
    EXPECT_TRUE(m_kSkylet.GetTouchDevice().IsEmpty());
    EXPECT_FALSE(m_kSkylet.IsUsagePrinted());
}

// Options are matched exactly: another case or a prefix is an option not known.
TEST_F(CommandLine, OptionsAreMatchedExactly)
{
    // Upper case, a prefix, an extension, a single dash, no dash, a trailing space and the empty
    // string are all unknown.
    const char* const apcArguments[] = {"--HELP", "--screen", "--touchsizexy", "-help", "help", "--help ", ""};
    for (const char* pcArgument : apcArguments)
    {
        // A fresh object each round, so each round's log again starts with the usage text.
        CSkyletStartup kSkylet;
        CTraceRecorder kLog;
        const CArguments kArguments({pcArgument});
        kSkylet.ProcessCommandLine(kArguments.Count(), kArguments.Get());
        // The usage text comes first, then a warning that names the argument as given.
        EXPECT_EQ(kLog.Lines(),
                  Concat(ckUsage, {std::string("WARNING: ignoring unknown option: ") + pcArgument + "\n"}))
            << '"' << pcArgument << '"';
        EXPECT_TRUE(kSkylet.HasUnknownOption());
    }
}

// "--help": the usage text, no configuration, exit status 0.
TEST_F(CommandLine, HelpPrintsTheUsageAndEndsWithSuccess)
{
    // --help logs the usage text and nothing else.
    EXPECT_EQ(Process(CArguments({"--help"})), ckUsage);
    EXPECT_TRUE(m_kSkylet.IsUsagePrinted());
    EXPECT_FALSE(m_kSkylet.HasUnknownOption());
    CTraceRecorder kLog;
    // After --help, LoadConfiguration refuses and logs nothing.
    EXPECT_FALSE(m_kSkylet.LoadConfiguration());
    EXPECT_TRUE(kLog.Lines().empty());
    // With no configuration loaded, GetRuntimeConfig throws an int.
    EXPECT_THROW(m_kSkylet.GetRuntimeConfig(), int);
    EXPECT_EQ(m_kSkylet.GetEarlyExitStatus(), CSkyletBase::ciExitSuccess);
}

// An option not known: the usage text once, one warning per option, the rest still processed, the
// configuration not read, and an exit status that says the command line was wrong.
TEST_F(CommandLine, AnUnknownOptionIsAUsageError)
{
    // The first unknown option prints the usage once. The later --help and --bar print no second
    // copy, --help adds no line of its own, and --screenwidth 320 in between is still stored.
    EXPECT_EQ(Process(CArguments({"--foo", "--help", "--screenwidth", "320", "--bar", "--help"})),
              Concat(ckUsage, {"WARNING: ignoring unknown option: --foo\n", "INFO: using horizontal size: 320\n",
                               "WARNING: ignoring unknown option: --bar\n"}));
    EXPECT_EQ(m_kSkylet.GetScreenWidth(), 320);
    EXPECT_TRUE(m_kSkylet.IsUsagePrinted());
    EXPECT_TRUE(m_kSkylet.HasUnknownOption());
    EXPECT_FALSE(m_kSkylet.LoadConfiguration());
    // The unknown option makes the status a usage error, even though --help was also given.
    EXPECT_EQ(m_kSkylet.GetEarlyExitStatus(), CSkyletBase::ciExitUsage);
}

// The resource options act while they are read: the path prefix first, so the container is found
// behind it, and the container then serves the configuration file.
TEST_F(CommandLine, ResourceOptionsActAtOnce)
{
    CTestDirectory kDir;
    // A minimal version 1 configuration with width 480 and height 272 and every resource name
    // empty.
    const std::string kConfig = "<Configuration>\n<FileVersion>1</FileVersion>\n<ScreenWidth>480</ScreenWidth>\n"
                                "<ScreenHeight>272</ScreenHeight>\n<ResourcePathPrefix></ResourcePathPrefix>\n"
                                "<Images></Images>\n<Fonts></Fonts>\n<Sounds></Sounds>\n"
                                "<GeneralResources></GeneralResources>\n<DataPool></DataPool>\n"
                                "<Properties></Properties>\n<Language></Language>\n"
                                "<BackgroundEnabled>false</BackgroundEnabled>\n"
                                "<BackgroundColor>0xFF000000</BackgroundColor>\n<Dialog></Dialog>\n"
                                "<StreamingMode>0</StreamingMode>\n</Configuration>\n";
    // Packed into the container as packed.xml; no file of that name is written to disk.
    const std::vector<unsigned char> aContainer = MakeContainer({{"packed.xml", kConfig}});
    kDir.Put("pack.res", std::string(aContainer.begin(), aContainer.end()));
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // Set to LAST first, so the check below shows that --resourcefile switched the order to FIRST.
    rkFiles.SetFileOpenOrder(CGUIResourceFileHandler::RESOURCE_FILE_LAST);

    const std::vector<std::string> akLines = Process(
        CArguments({"--resourcepath", kDir.Path().c_str(), "--resourcefile", "pack.res", "--config", "packed.xml"}));
    // The path line is logged first, matching the argument order.
    EXPECT_EQ(akLines.front(), "INFO: using resource-path: " + kDir.Path() + "\n");
    EXPECT_EQ(Count(akLines, "INFO: using resource-file: pack.res\n"), 1);
    // The prefix is given without a trailing slash and stored with one appended.
    EXPECT_EQ(ToStd(rkFiles.GetResourcePathPrefix()), kDir.Path() + "/");
    // One container is open, which needs it to have been looked for behind the prefix set just
    // before.
    EXPECT_EQ(rkFiles.GetResourceFileCount(), 1u);
    EXPECT_EQ(rkFiles.GetFileOpenOrder(), CGUIResourceFileHandler::RESOURCE_FILE_FIRST);

    // packed.xml exists only inside the container, so a successful load shows the container serves
    // it.
    ASSERT_TRUE(m_kSkylet.LoadConfiguration());
    // The width is read through the runtime config and the height through the startup object; both
    // carry the file's values.
    EXPECT_EQ(m_kSkylet.GetRuntimeConfig().GetScreenWidth(), 480);
    EXPECT_EQ(m_kSkylet.GetScreenHeight(), 272);
}

// The other order: the container is looked for before the prefix is set, and is not found.
TEST_F(CommandLine, AResourceFileBeforeTheResourcePathIsNotLookedForBehindIt)
{
    CTestDirectory kDir;
    const std::vector<unsigned char> aContainer = MakeContainer({{"a.txt", "a"}});
    kDir.Put("pack.res", std::string(aContainer.begin(), aContainer.end()));
    const std::vector<std::string> akLines =
        Process(CArguments({"--resourcefile", "pack.res", "--resourcepath", kDir.Path().c_str()}));
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // The container is not opened, even though it lies in the directory the prefix names
    // afterwards.
    EXPECT_EQ(rkFiles.GetResourceFileCount(), 0u);
    EXPECT_EQ(akLines.front(), "INFO: using resource-file: pack.res\n");
    // The later --resourcepath is still logged and still sets the prefix.
    EXPECT_EQ(Count(akLines, "INFO: using resource-path: " + kDir.Path() + "\n"), 1);
    EXPECT_EQ(ToStd(rkFiles.GetResourcePathPrefix()), kDir.Path() + "/");
}

// A container the handler refuses with an exception (a version it does not know) is reported by the
// handler and then treated like one that does not open: the command line is read to its end
// instead of the exception ending the program before its tear-down exists.
TEST_F(CommandLine, ARefusedResourceFileDoesNotEndTheCommandLine)
{
    CTestDirectory kDir;
    std::vector<unsigned char> aContainer = MakeContainer({{"a.txt", "a"}});
    // Overwrites the container's first 32 bits, big-endian, with 7.
    SetBigEndian32(aContainer, 0, 7);
    const std::string kPath = kDir.Put("bad.res", std::string(aContainer.begin(), aContainer.end()));
    std::vector<std::string> akLines;
    // Processing must not throw, and the later --screenwidth 99 is still stored and logged last.
    EXPECT_NO_THROW(akLines = Process(CArguments({"--resourcefile", kPath.c_str(), "--screenwidth", "99"})));
    EXPECT_EQ(m_kSkylet.GetScreenWidth(), 99);
    // The refused container is not counted.
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetResourceFileCount(), 0u);
    EXPECT_EQ(akLines.back(), "INFO: using horizontal size: 99\n");
}
