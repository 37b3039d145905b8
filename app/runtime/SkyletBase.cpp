/*
 * Holds the start-up half of the runtime object. It turns the arguments into members and
 * resource-handler settings, reads the configuration, chooses the exit status of an early end, and
 * deletes the platform wrappers. ProcessCommandLine has to come before LoadConfiguration, because
 * "--config" picks the file that is read, and "--help" or an unknown option sets the usage flag
 * that makes LoadConfiguration refuse. The screen-size getters prefer a command-line value and
 * otherwise go through GetRuntimeConfig, so the configuration has to be loaded before they are
 * asked. All messages go to the component manager's trace.
 */
#include "app/runtime/SkyletBase.h"

#include "app/runtime/Configurator.h"
#include "core/platform/FntWrap.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIImageLoader.h"
#include "core/platform/GUIInputMedia.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/utils/GUITrace.h"
#include "core/platform/GfxEnv.h"
#include "core/GfxWrap.h"
#include "core/platform/SndWrap.h"

namespace NSkylet
{

namespace
{
// Looked up on each call, so it always reaches the trace that the component manager currently
// holds.
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// The source and line fields stay empty, since these messages come from no particular code
// location.
void LogInfo(const Qe_String& kMessage)
{
    Trace().Log("INFO: ", kMessage, "", "");
}

// The options of the command line, matched in this order.
enum Option_t
{
    OPT_HELP,
    OPT_CONFIG,
    OPT_SCREENWIDTH,
    OPT_SCREENHEIGHT,
    OPT_KEYBOARD,
    OPT_MOUSE,
    OPT_TOUCH,
    OPT_REMOTE,
    OPT_TOUCHSIZEX,
    OPT_TOUCHSIZEY,
    OPT_TOUCHOFFSETX,
    OPT_TOUCHOFFSETY,
    OPT_RESOURCEFILE,
    OPT_RESOURCEPATH,
    OPT_ENABLEINPUTDEBUG,
    OPT_INPUTCALIBRATION,
    // No table entry carries this value; FindOption gives it for every argument that matches no
    // name.
    OPT_UNKNOWN
};

// bTakesValue tells the loop to use the next argument as this option's value.
struct OptionEntry_t
{
    const char* pcName;
    Option_t eOption;
    bool bTakesValue;
};

// A name matches only the whole argument. "--config=a.xml" or "--Config" matches nothing and
// counts as an unknown option.
const OptionEntry_t cakOptions[] = {
    {"--help", OPT_HELP, false},
    {"--config", OPT_CONFIG, true},
    {"--screenwidth", OPT_SCREENWIDTH, true},
    {"--screenheight", OPT_SCREENHEIGHT, true},
    {"--keyboard", OPT_KEYBOARD, true},
    {"--mouse", OPT_MOUSE, true},
    {"--touch", OPT_TOUCH, true},
    {"--remote", OPT_REMOTE, true},
    {"--touchsizex", OPT_TOUCHSIZEX, true},
    {"--touchsizey", OPT_TOUCHSIZEY, true},
    {"--touchoffsetx", OPT_TOUCHOFFSETX, true},
    {"--touchoffsety", OPT_TOUCHOFFSETY, true},
    {"--resourcefile", OPT_RESOURCEFILE, true},
    {"--resourcepath", OPT_RESOURCEPATH, true},
    {"--enableinputdebug", OPT_ENABLEINPUTDEBUG, false},
    {"--inputcalibration", OPT_INPUTCALIBRATION, false},
};

const OptionEntry_t& FindOption(const Qe_String& kArgument)
{
    // A static sentinel lets the function return a reference that stays valid. Its bTakesValue is
    // false, so an unknown argument never uses up the argument after it.
    static const OptionEntry_t ckUnknown = {"", OPT_UNKNOWN, false};
    for (const OptionEntry_t& rkEntry : cakOptions)
    {
        if (kArgument == Qe_String(rkEntry.pcName))
        {
            return rkEntry;
        }
    }
    return ckUnknown;
}

// The number in the text as far as it reads; what it cannot read is not reported.
Qe_Int ToNumber(const Qe_String& kValue)
{
    // Starts at 0, so text that ToInt leaves the value untouched for comes back as 0.
    Qe_Int iValue = 0;
    kValue.ToInt(iValue);
    return iValue;
}

// Each line is logged on its own, so every line of the usage text gets the "INFO: " prefix.
const char* const capcUsage[] = {
    "Usage:  Skylet [options]\n",
    "Options:\n",
    "     --help: print this message\n",
    "     --config <filename>: specify configuration-file to use\n",
    "     --screenwidth <width>: specify width of screen\n",
    "     --screenheight <height>: specify height of screen\n",
    "     --keyboard <keyboard-device>: specify keyboard-device to use\n",
    "     --mouse <mouse-device>: specify mouse-device to use\n",
    "     --touch <touch-device>: specify touch-device to use\n",
    "     --remote <remote-device>: specify remote-device to use\n",
    "     --touchsizex <size>: specify horizontal size of touch-device (negative value inverts axis)\n",
    "     --touchsizey <size>: specify vertical size of touch-device (negative value inverts axis)\n",
    "     --touchoffsetx <offset>: specify horizontal offset of touch\n",
    "     --touchoffsety <offset>: specify vertical offset of touch\n",
    "     --resourcefile <resource-file>: specify resource-file to use\n",
    "     --resourcepath <resource-path>: specify path for resources\n",
    "     --enableinputdebug: enable debug-mode for input\n",
    "     --inputcalibration: calibrate input\n",
};
} // namespace

// A screen size of -1 means "not given on the command line", and the screen-size getters check for
// it. Touch size defaults to 800 by 480 with no offset.
CSkyletBase::CSkyletBase()
    : m_bUsagePrinted(false), m_kConfigurationFile("SkyletConfig.xml"), m_iScreenWidth(-1), m_iScreenHeight(-1),
      m_kKeyboardDevice(), m_kMouseDevice(), m_kTouchDevice(), m_kRemoteDevice(), m_iTouchSizeX(800),
      m_iTouchSizeY(480), m_iTouchOffsetX(0), m_iTouchOffsetY(0), m_bInputDebugMode(false),
      m_bInputCalibration(false), m_pkConfigurator(nullptr), m_bUnknownOption(false)
{
    // Opening the trace here means it exists before ProcessCommandLine logs anything.
    CommonInit();
}

CSkyletBase::~CSkyletBase()
{
    delete m_pkConfigurator;
    m_pkConfigurator = nullptr;
}

void CSkyletBase::CommonInit()
{
    CGUITrace& rkTrace = Trace();
    // All three outputs are opened on every construction, with the log file in the current
    // directory.
    rkTrace.CreateFileTrace("Skylet.log");
    rkTrace.CreateDebuggerTrace();
    rkTrace.CreateStdOutTrace();
}

void CSkyletBase::ProcessCommandLine(Qe_UInt uiArgCount, const Qe_String* pkArgs)
{
    // A count of 0 or 1 means there is nothing beyond the program path.
    if (uiArgCount <= 1 || pkArgs == nullptr)
    {
        return;
    }
    // Starts at 1 to skip the program path.
    for (Qe_UInt uiIndex = 1; uiIndex < uiArgCount; ++uiIndex)
    {
        const Qe_String& kArgument = pkArgs[uiIndex];
        const OptionEntry_t& rkOption = FindOption(kArgument);
        // With arguments {prog, "--config"}, the index 1 plus 1 equals the count of 2, so the
        // option is dropped without a log line and the default file name stays.
        if (rkOption.bTakesValue && uiIndex + 1 >= uiArgCount)
        {
            // A value option as the last argument has nothing to take.
            continue;
        }
        // The pre-increment uses up the value, and the loop's own increment then moves past it.
        // With {prog, "--screenwidth", "--help"}, "--help" is read as the width and is never
        // handled as an option.
        const Qe_String kValue = rkOption.bTakesValue ? pkArgs[++uiIndex] : Qe_String();
        switch (rkOption.eOption)
        {
        case OPT_HELP:
            PrintUsage();
            break;
        case OPT_CONFIG:
            m_kConfigurationFile = kValue;
            LogInfo(Qe_String("using config-file: ") + m_kConfigurationFile + "\n");
            break;
        case OPT_SCREENWIDTH:
            m_iScreenWidth = ToNumber(kValue);
            LogInfo(Qe_String("using horizontal size: ") + Qe_String(m_iScreenWidth) + "\n");
            break;
        case OPT_SCREENHEIGHT:
            m_iScreenHeight = ToNumber(kValue);
            LogInfo(Qe_String("using vertical size: ") + Qe_String(m_iScreenHeight) + "\n");
            break;
        case OPT_KEYBOARD:
            m_kKeyboardDevice = kValue;
            LogInfo(Qe_String("using keyboard-device: ") + m_kKeyboardDevice + "\n");
            break;
        case OPT_MOUSE:
            m_kMouseDevice = kValue;
            LogInfo(Qe_String("using MOUSE-device: ") + m_kMouseDevice + "\n");
            break;
        case OPT_TOUCH:
            m_kTouchDevice = kValue;
            LogInfo(Qe_String("using TOUCH-device: ") + m_kTouchDevice + "\n");
            break;
        case OPT_REMOTE:
            m_kRemoteDevice = kValue;
            break;
        case OPT_TOUCHSIZEX:
            m_iTouchSizeX = ToNumber(kValue);
            LogInfo(Qe_String("using horizontal size for touch: ") + Qe_String(m_iTouchSizeX) + "\n");
            break;
        case OPT_TOUCHSIZEY:
            m_iTouchSizeY = ToNumber(kValue);
            LogInfo(Qe_String("using vertical size for touch: ") + Qe_String(m_iTouchSizeY) + "\n");
            break;
        case OPT_TOUCHOFFSETX:
            m_iTouchOffsetX = ToNumber(kValue);
            LogInfo(Qe_String("using horizontal offset for touch: ") + Qe_String(m_iTouchOffsetX) + "\n");
            break;
        case OPT_TOUCHOFFSETY:
            m_iTouchOffsetY = ToNumber(kValue);
            LogInfo(Qe_String("using vertical offset for touch: ") + Qe_String(m_iTouchOffsetY) + "\n");
            break;
        case OPT_RESOURCEFILE:
        {
            LogInfo(Qe_String("using resource-file: ") + kValue + "\n");
            CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
            try
            {
                // The value is handed to the resource file handler at once, before the
                // configuration is read.
                rkFiles.SetResourceFile(kValue, false);
            }
            catch (const CGUIException&)
            {
                // The handler logged why it refused the container. The command line is read before
                // main's catch-all exists, so the refusal ends here: like a container that does not
                // open, it is left out and the rest of the command line is read.
            }
            // The open order is set even when the handler refused the container.
            rkFiles.SetFileOpenOrder(CGUIResourceFileHandler::RESOURCE_FILE_FIRST);
            break;
        }
        case OPT_RESOURCEPATH:
            LogInfo(Qe_String("using resource-path: ") + kValue + "\n");
            // Goes straight to the handler. A non-empty prefix in the configuration later replaces
            // it when the interface root is built.
            CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(kValue);
            break;
        case OPT_ENABLEINPUTDEBUG:
            m_bInputDebugMode = true;
            LogInfo("enabling debug-mode for input\n");
            break;
        case OPT_INPUTCALIBRATION:
            m_bInputCalibration = true;
            LogInfo("enabling input-calibration\n");
            break;
        case OPT_UNKNOWN:
            // Both flags feed GetEarlyExitStatus, and the usage flag also makes LoadConfiguration
            // refuse.
            m_bUnknownOption = true;
            PrintUsage();
            Trace().Log("WARNING: ", Qe_String("ignoring unknown option: ") + kArgument + "\n", "", "");
            break;
        }
    }
}

void CSkyletBase::PrintUsage()
{
    // Keeps repeated "--help" or several unknown options from logging the text more than once.
    if (m_bUsagePrinted)
    {
        return;
    }
    for (const char* pcLine : capcUsage)
    {
        LogInfo(pcLine);
    }
    m_bUsagePrinted = true;
}

Qe_Bool CSkyletBase::LoadConfiguration()
{
    // Refuses without reading anything. main then takes its status from GetEarlyExitStatus.
    if (m_bUsagePrinted)
    {
        return false;
    }
    // A second call drops the earlier configuration and reads into a fresh one with all defaults.
    delete m_pkConfigurator;
    m_pkConfigurator = new Configurator();
    // An empty name keeps the defaults and gives true. A streaming exception passes through, and
    // the new object stays in place.
    return m_pkConfigurator->LoadConfiguration(m_kConfigurationFile);
}

Qe_Int CSkyletBase::GetEarlyExitStatus() const
{
    // Checked first: "--help --bogus" gives 2, not 0.
    if (m_bUnknownOption)
    {
        return ciExitUsage;
    }
    // Only meaningful after LoadConfiguration returned false. Usage printed with no unknown option
    // means only "--help" was given (0), otherwise the file did not open (1).
    return m_bUsagePrinted ? ciExitSuccess : ciExitFailure;
}

void CSkyletBase::DestructWrapperClasses()
{
    // Input media first and image loader last; each DeleteInstance is called whether or not the
    // interface was built.
    CGUIInputMedia::DeleteInstance();
    CSndWrap::DeleteInstance();
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    CGUIImageLoader::DeleteInstance();
}

void CSkyletBase::DeInit() {}

void CSkyletBase::UpdateWindowTitle()
{
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfxWrap.SetWindowCaption(Qe_String("Fabrelon ") + CGUI::GetVersionString() + " (" + CGUI::GetPlatformString() +
                               "/" + rkGfxWrap.GetWrapperName() + ") -");
}

Configurator& CSkyletBase::GetRuntimeConfig() const
{
    if (m_pkConfigurator == nullptr)
    {
        // A plain int, so handlers that catch only CGUIException do not catch it.
        throw 0;
    }
    return *m_pkConfigurator;
}

Qe_Int CSkyletBase::GetScreenWidth() const
{
    // "--screenwidth 1024" gives 1024 without touching the configuration. An explicit
    // "--screenwidth -1" matches the sentinel and falls back to the configuration, which throws
    // when none is loaded.
    return m_iScreenWidth != -1 ? m_iScreenWidth : GetRuntimeConfig().GetScreenWidth();
}

Qe_Int CSkyletBase::GetScreenHeight() const
{
    return m_iScreenHeight != -1 ? m_iScreenHeight : GetRuntimeConfig().GetScreenHeight();
}

Qe_Bool CSkyletBase::IsWindowResizable() const
{
    // The command line has no resize option, so this always comes from the configuration.
    return GetRuntimeConfig().IsWindowResizable();
}

} // namespace NSkylet
