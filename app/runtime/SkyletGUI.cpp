/*
 * Builds the interface's root from the configuration and runs it. CreateGUI, a CSkyletBase member
 * placed here, sets up the profiler, runs the optional calibration, and passes the configuration
 * to CSkyletGUI through a static pointer; then it constructs and runs the application's root.
 * CSkyletGUI's constructor creates the factory manager and a stream reader, reads the language,
 * property, resource, data pool and animation files, and streams the configured dialog. The static
 * pointer must be set before a CSkyletGUI is constructed, because Init and StreamGUI do nothing
 * without it. While running, the root fills its background and answers F1 to F5.
 */
#include "app/runtime/SkyletGUI.h"

#include "app/runtime/Configurator.h"
#include "app/runtime/CustomExtensionFactory.h"
#include "core/GfxWrap.h"
#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUIBitmapWriter.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIDataPool.h"
#include "core/GUIEvent.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIFileSysWrap.h"
#include "core/GUIInputCalibration.h"
#include "core/platform/GUIInputMedia.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/utils/GUIProfiler.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "streaming/GUIStandardFactory.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "core/utils/GUITrace.h"
#include "app/demo/MyGUI.h"
#include "base/Qe_File.h"
#include "app/runtime/SkyletBase.h"
#include "app/runtime/TerminationSignals.h"

#include <memory>

namespace NSkylet
{
namespace
{
CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

void LogError(const Qe_Char* pcMessage, Qe_Int iLine)
{
    // Logged with "SkyletGUI" as the source and the caller's line number as text.
    Registry().GetTrace().Log("ERROR: ", pcMessage, "SkyletGUI", Qe_String(iLine));
}

// Configuration versions from which the configured names are bare: the loaders add the reader's
// suffix and the kind's prefix.
const Qe_UInt cuiFirstVersionWithBareNames = 4;
} // namespace

// Not owned here; CreateGUI points it at the configuration that the runtime object owns.
Configurator* CSkyletGUI::ms_pkConfigurator = nullptr;

// These background defaults are what stays in place when no configurator has been set.
CSkyletGUI::CSkyletGUI(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
                       const ObjectHandle_t& eID)
    : CGUI(vX, vY, vWidth, vHeight, eID), m_bBackgroundEnabled(true), m_uiBackgroundColor(0xFFFFFFFFu),
      m_pkStreamReader()
{
    // Anything Init throws ends the construction of the root.
    Init();
}

CSkyletGUI::~CSkyletGUI()
{
    // Deletes the factory manager that Init created, so it lasts exactly as long as the root.
    CGUIFactoryManager::DeleteInstance();
    m_pkStreamReader = nullptr;
}

void CSkyletGUI::Init()
{
    Configurator* pkConfig = ms_pkConfigurator;
    // With no configurator, the root stays empty and keeps its background defaults.
    if (pkConfig == nullptr)
    {
        return;
    }
    m_bBackgroundEnabled = pkConfig->IsBackgroundEnabled();
    m_uiBackgroundColor = pkConfig->GetBackgroundColor();

    const Qe_String kPrefix = pkConfig->GetResourcePathPrefix();
    // An empty prefix leaves any prefix from the command line in place.
    if (!kPrefix.IsEmpty())
    {
        // Replaces a prefix given on the command line.
        Registry().GetResourceFileHandler().SetResourcePathPrefix(kPrefix);
    }
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.KeepDynamicImages(true);
    rkResources.KeepDynamicFonts(true);
    rkResources.KeepDynamicSounds(true);
    rkResources.KeepDynamicGeneralResources(true);

    Qe_Bool bFocussable = true;
    SetFocussable(bFocussable);

    try
    {
        try
        {
            // Created before it is fetched from the registry on the next line.
            CGUIFactoryManager::CreateInstance();
            CGUIFactoryManager& rkFactories = Registry().GetFactoryManager();
            // The order of adding sets the order in which the factories are asked, standard
            // factory first.
            rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
            // The application's factory lives to the end of the process; the manager only asks it.
            rkFactories.AddUserFactory(CustomExtensionFactory::GetInstance(), false);
            // The configured mode becomes both the manager's default and the choice of reader
            // below.
            const FileType_t eMode = static_cast<FileType_t>(pkConfig->GetStreamingMode());
            rkFactories.SetDefaultStreamingMode(eMode);
            // A new reader becomes the current one and stays so while the root owns it.
            switch (static_cast<Qe_Int>(eMode))
            {
                case FILE_TYPE_BINARY:
                    m_pkStreamReader = new CGUIStreamReaderBinary();
                    break;
                case FILE_TYPE_XML:
                    m_pkStreamReader = new CGUIStreamReaderXML();
                    break;
                case FILE_TYPE_CUSTOM:
                    LogError("unknown file-type.\n", __LINE__);
                    break;
                default:
                    break;
            }
        }
        catch (...)
        {
            // Every failure here, whatever its type, is logged and rethrown as a CGUIException.
            LogError("Init: CGUIFactoryManager and StreamReaders could not be created.\n", __LINE__);
            throw CGUIException();
        }

        StreamGUI();
        CGfxWrap& rkGfx = Registry().GetGfxWrap();
        // Marks the whole physical screen for redraw, so the first frame paints everything.
        rkGfx.InvalidateRect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(rkGfx.GetPhysicalScreenWidth()),
                                      static_cast<Qe_Value>(rkGfx.GetPhysicalScreenHeight())));
    }
    catch (...)
    {
        // Any failure, including the CGUIException from the inner handler, removes what was
        // streamed and leaves as the int 0.
        RemoveAllChildren();
        throw 0;
    }
}

void CSkyletGUI::StreamGUI()
{
    Configurator* pkConfig = ms_pkConfigurator;
    if (pkConfig == nullptr)
    {
        return;
    }
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    // Version 3 files must give full file names; from version 4 on, the resource manager adds the
    // extension and prefix.
    if (pkConfig->GetVersion() >= cuiFirstVersionWithBareNames)
    {
        rkResources.SetPredictResourceFileExtension(true);
        rkResources.SetAddResourceFilePrefix(true);
    }

    // Each file that is named is read, and all of them are read before the dialog is loaded; an
    // empty name skips only that file.
    const Qe_String kLanguage = pkConfig->GetLanguageFileName();
    if (!kLanguage.IsEmpty())
    {
        Registry().GetLocalisationHandler().LoadLocalisationFile(kLanguage);
    }
    const Qe_String kProperties = pkConfig->GetPropertyFileName();
    if (!kProperties.IsEmpty())
    {
        Registry().GetProperties().ReadGlobalPropertiesFromFile(kProperties);
    }
    const Qe_String kImages = pkConfig->GetImageFileName();
    if (!kImages.IsEmpty())
    {
        rkResources.RegisterImageResourcesFromFile(kImages);
    }
    const Qe_String kFonts = pkConfig->GetFontFileName();
    if (!kFonts.IsEmpty())
    {
        rkResources.RegisterFontResourcesFromFile(kFonts);
    }
    const Qe_String kSounds = pkConfig->GetSoundFileName();
    if (!kSounds.IsEmpty())
    {
        rkResources.RegisterSoundResourcesFromFile(kSounds);
    }
    const Qe_String kGeneral = pkConfig->GetGenResFileName();
    if (!kGeneral.IsEmpty())
    {
        rkResources.RegisterGeneralResourcesFromFile(kGeneral);
    }
    const Qe_String kDataPool = pkConfig->GetDataPoolFileName();
    if (!kDataPool.IsEmpty())
    {
        CGUIDataPool::ReadDataPoolFromFile(kDataPool);
    }
    const Qe_String kAnimations = pkConfig->GetAnimationsFileName();
    if (!kAnimations.IsEmpty())
    {
        Registry().GetAnimationHandler().ReadAnimationsFromFile(kAnimations);
    }

    const Qe_String kDialog = pkConfig->GetDialogFileName();
    if (kDialog.IsEmpty())
    {
        // Returns before removing children, so whatever the root already held stays.
        LogError("StreamGUI: No dialog name configured.\n", __LINE__);
        return;
    }
    // Clearing first means streaming again replaces the dialog instead of adding a second one.
    RemoveAllChildren();
    AddObject(Registry().GetFactoryManager().LoadDialogFromFile(kDialog));
}

Qe_Bool CSkyletGUI::DoDraw()
{
    if (!m_bBackgroundEnabled)
    {
        // With the background disabled, nothing is drawn and false is returned.
        return false;
    }
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    // Fills the root's whole absolute rectangle in the configured colour.
    rkGfx.SetForegroundColor(m_uiBackgroundColor);
    rkGfx.FilledRect(GetAbsRect());
    return true;
}

Qe_Bool CSkyletGUI::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& /*uiModifiers*/)
{
    CGUIProfiler& rkProfiler = Registry().GetProfiler();
    switch (eKeyIdentifier)
    {
        case GK_F1:
            CGUIBitmapWriter::CreateScreenshot("screenshot");
            break;
        case GK_F2:
        {
            // Both are set from the CPU flag alone. If CPU profiling is on and graphics profiling
            // off, F2 turns both off.
            const Qe_Bool bOn = !rkProfiler.IsCPUProfilingActive();
            rkProfiler.SetCPUProfilingActive(bOn);
            rkProfiler.SetGraphicsProfilingActive(bOn);
            // Redraws so the profiler display shows or vanishes at once.
            InvalidateArea();
            break;
        }
        case GK_F3:
        {
            // As with F2, the memory flag decides both the memory profiling and the usage bar.
            const Qe_Bool bOn = !rkProfiler.IsMemoryProfilingActive();
            rkProfiler.SetMemoryProfilingActive(bOn);
            rkProfiler.SetMemoryUsageBarActive(bOn);
            InvalidateArea();
            break;
        }
        case GK_F4:
            rkProfiler.SetInvalidationActive(!rkProfiler.IsInvalidationActive());
            InvalidateArea();
            break;
        case GK_F5:
            ExportTree();
            break;
        default:
            break;
    }
    // False for every key, handled or not.
    return false;
}

void CSkyletGUI::ExportTree()
{
    // The unique_ptr releases the file on every return path.
    std::unique_ptr<Qe_File> pkFile(CGUIFileSysWrap::GetInstance().OpenPlatformFile("export.xml", FS_WRITEACCESS));
    if (!pkFile || !pkFile->IsOpen())
    {
        // An export file that cannot be opened is skipped without a log line.
        return;
    }
    CGUIStreamWriterXML kWriter;
    // The writer is attached only around WriteToStream and detached before the file is released.
    kWriter.SetStreamingFile(pkFile.get());
    WriteToStream(true);
    kWriter.SetStreamingFile(nullptr);
}

// The runtime object's interface step lives with the root it builds: the profiler as configured, the
// calibration screen when asked for, then the application's root, run until it quits.
void CSkyletBase::CreateGUI()
{
    // Throws the int 0 when no configuration was loaded.
    Configurator& rkConfig = GetRuntimeConfig();
    CGUIComponentManager& rkRegistry = Registry();
    // The configured memory limits and thresholds are applied only when profiling is switched on
    // in the configuration.
    if (rkConfig.IsProfilingActive())
    {
        CGUIProfiler& rkProfiler = rkRegistry.GetProfiler();
        rkProfiler.SetActive(true);
        rkProfiler.SetDisplayActive(true);
        rkProfiler.SetMemoryAvailable(rkConfig.GetMemoryAvailable());
        rkProfiler.SetMemoryThresholds(rkConfig.GetMemoryUsageWarning(), rkConfig.GetMemoryUsageAlert());
    }
    // Before any root exists: the root reads the configuration while it is constructed.
    CSkyletGUI::SetConfigurator(&rkConfig);

    // A termination already requested skips the calibration screen.
    if (m_bInputCalibration && !CTerminationSignals::IsRequested())
    {
        CGfxWrap& rkGfx = rkRegistry.GetGfxWrap();
        std::unique_ptr<CGUIInputCalibration> pkCalibration(
            new CGUIInputCalibration(rkGfx.GetPhysicalScreenWidth(), rkGfx.GetPhysicalScreenHeight()));
        // Returns when the calibration's loop ends; its measured size and offset then go to the
        // input media.
        CTerminationSignals::RunMainLoop(*pkCalibration);
        // Zero start values stay in place for any value the calibration's getters leave unwritten.
        Qe_Int iSizeX = 0;
        Qe_Int iSizeY = 0;
        Qe_Int iOffsetX = 0;
        Qe_Int iOffsetY = 0;
        pkCalibration->GetSize(iSizeX, iSizeY);
        pkCalibration->GetOffset(iOffsetX, iOffsetY);
        CGUIInputMedia& rkInput = rkRegistry.GetInputMedia();
        rkInput.SetSize(iSizeX, iSizeY);
        rkInput.SetOffset(iOffsetX, iOffsetY);
    }
    if (m_bInputDebugMode)
    {
        rkRegistry.GetInputMedia().SetDebugMode(true);
    }
    // A termination signal during the calibration (or before) ends the program without streaming.
    if (CTerminationSignals::IsRequested())
    {
        return;
    }

    // Sized by the command line's values where given, otherwise the configuration's. The root
    // lives on the stack until CreateGUI returns.
    CMyGUI kRoot(0.0f, 0.0f, static_cast<Qe_Value>(GetScreenWidth()), static_cast<Qe_Value>(GetScreenHeight()),
                 NO_HANDLE);
    // Set once the root exists, with the graphics wrapper's name in the caption.
    UpdateWindowTitle();
    if (!GetMouseDevice().IsEmpty())
    {
        // The cursor is shown only when a mouse device was named on the command line.
        kRoot.EnableMouseCursor();
    }
    // Blocks until the root's loop ends, after which the root is destroyed on return.
    CTerminationSignals::RunMainLoop(kRoot);
}
} // namespace NSkylet
