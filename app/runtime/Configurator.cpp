/*
 * Loads the runtime configuration file. LoadConfiguration opens the file through the resource file
 * handler and reads it with a local XML reader. ReadAttributes then fills the members field by
 * field, in a fixed order that depends on the file version. Groups and fields that later versions
 * added are read only when the version has them, so an older file leaves those members at the
 * constructor's defaults. GetLayerConfig indexes the layer list, which is read only from version 5
 * on.
 */
#include "app/runtime/Configurator.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIResourceFileHandler.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

namespace NSkylet
{

namespace
{
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    // Errors go to the component manager's trace, carrying the component name and the source line
    // as extra fields.
    Trace().Log("ERROR: ", kMessage, "Configurator", Qe_String(iLine));
}

// Member values an older file leaves untouched, as a new record has them.
LayerConfiguration_t NewLayerRecord()
{
    LayerConfiguration_t kLayer = {};
    // Full opacity. The format read below has no alpha field, so every loaded layer keeps this
    // value.
    kLayer.m_ubAlpha = 255;
    return kLayer;
}
} // namespace

Configurator::Configurator()
    : m_kConfigFileName(), m_uiVersion(0), m_iScreenWidth(0), m_iScreenHeight(0), m_bResizable(false),
      m_bBkgEnabled(false), m_uiBkgColor(0xFF000000u), m_eStreamingMode(FILE_TYPE_XML), m_bProfilingActive(false),
      m_uiMemoryAvailable(0), m_uiMemoryUsageWarning(0), m_uiMemoryUsageAlert(0),
      m_eGfxWrap(CGUICommonEnums::VREL), m_eFntWrap(CGUICommonEnums::FREETYPE), m_uiFTCacheSize(0),
      m_uiFTMaxFaces(0)
{
}

Configurator::~Configurator() {}

const LayerConfiguration_t& Configurator::GetLayerConfig(Qe_UInt uiIndex) const
{
    // An index at or past the count is logged and then raises an exception, so no reference is
    // ever handed out for a missing layer.
    if (uiIndex >= m_kLayerConfig.GetQuantity())
    {
        LogError("Configurator::GetLayerConfig: requested index is out of bounds.\n", __LINE__);
        throw CGUIException();
    }
    return m_kLayerConfig[uiIndex];
}

Qe_Bool Configurator::LoadConfiguration(const Qe_String& kFileName)
{
    // An empty name counts as success and leaves every member unchanged.
    if (kFileName.IsEmpty())
    {
        return true;
    }
    // The current reader while this call runs, whatever streaming mode the interface uses.
    CGUIStreamReaderXML kReader;
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Qe_File* pkFile = rkFiles.Open(kFileName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        rkFiles.Close(pkFile);
        LogError(Qe_String("Configurator::LoadConfiguration: Could not open file \"") + kFileName + "\".\n",
                 __LINE__);
        return false;
    }
    Trace().Log("DEBUG: ", Qe_String("Configurator::LoadConfiguration: Opened file \"") + kFileName + "\".\n", "",
                "");
    // The file is attached only after it opened; both exits below reset the reader and close the
    // file.
    kReader.SetStreamingFile(pkFile);
    try
    {
        ReadAttributes(kReader);
    }
    catch (...)
    {
        // The line is taken before the reader is reset and the file closed. It is then reported in
        // a streaming exception that replaces whatever was thrown.
        const Qe_UInt uiLine = kReader.GetCurLine();
        kReader.ResetStreamingFile();
        rkFiles.Close(pkFile);
        CGUIStreamingException kException(kFileName, uiLine, "", "");
        LogError(kException.Report(), __LINE__);
        LogError("Configurator::LoadConfiguration: Caught an exception while reading the configuration file.\n",
                 __LINE__);
        throw kException;
    }
    kReader.ResetStreamingFile();
    rkFiles.Close(pkFile);
    return true;
}

void Configurator::ReadAttributes(CGUIStreamReader& rkReader)
{
    rkReader.DeleteCommentTag("Configuration");
    const Qe_Int iVersion = rkReader.ReadStreamingFileHeader();
    // Negative numbers are no version either: as unsigned values they lie above every known one.
    const Qe_UInt uiVersion = static_cast<Qe_UInt>(iVersion);
    if (uiVersion > cuiCurrentFileVersion)
    {
        LogError(Qe_String("Configurator::LoadConfiguration: Invalid file version ") + Qe_String(iVersion) + ".\n",
                 __LINE__);
        throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
    }
    m_uiVersion = uiVersion;
    // Version 5 wraps the groups in comment tags and adds layers, profiling and wrapper settings.
    // Among the other fields, Resizable appears from version 2 and Animations from version 3.
    const Qe_Bool bVersion5 = uiVersion >= 5;

    if (bVersion5)
    {
        rkReader.DeleteCommentTag("Display");
    }
    m_iScreenWidth = rkReader.ReadInt("ScreenWidth");
    m_iScreenHeight = rkReader.ReadInt("ScreenHeight");
    if (uiVersion >= 2)
    {
        m_bResizable = rkReader.ReadBool("Resizable");
    }
    if (bVersion5)
    {
        rkReader.DeleteCommentTag("/Display");
        rkReader.DeleteCommentTag("Layers");
        const Qe_UInt uiLayerCount = rkReader.ReadUInt("LayerCount");
        // Six values per layer: a count the rest of the file cannot hold is refused before the loop.
        rkReader.CheckItemCount(uiLayerCount, 6, "Layer");
        for (Qe_UInt uiLayer = 0; uiLayer < uiLayerCount; ++uiLayer)
        {
            // Each pass starts from a fresh record, so no value carries over from the previous
            // layer.
            LayerConfiguration_t kLayer = NewLayerRecord();
            rkReader.DeleteCommentTag("Layer");
            kLayer.m_uiLayerID = rkReader.ReadUInt("ID");
            kLayer.m_uiWidth = rkReader.ReadUInt("Width");
            kLayer.m_uiPaddedWidth = rkReader.ReadUInt("PaddedWidth");
            kLayer.m_uiHeight = rkReader.ReadUInt("Height");
            // The value is cast without a range check, so any number in the file becomes the enum
            // value.
            kLayer.m_ePixFormat = static_cast<CGUICommonEnums::ImageType_t>(rkReader.ReadUInt("ColorFormat"));
            kLayer.m_uiNumBuffers = rkReader.ReadUInt("BufferCount");
            rkReader.DeleteCommentTag("/Layer");
            // Nothing in this class clears m_kLayerConfig, so a second load adds its layers to
            // those of the first.
            m_kLayerConfig.AddElement(kLayer, true);
        }
        rkReader.DeleteCommentTag("/Layers");
    }
    // This is read in every version; from version 5 on it sits before the Resources group that
    // follows.
    m_kResourcePathPrefix = rkReader.ReadString("ResourcePathPrefix");
    if (bVersion5)
    {
        rkReader.DeleteCommentTag("Resources");
    }
    if (uiVersion >= 3)
    {
        m_kAnimationsResFile = rkReader.ReadString("Animations");
    }
    m_kImageResFile = rkReader.ReadString("Images");
    m_kFontResFile = rkReader.ReadString("Fonts");
    m_kSoundResFile = rkReader.ReadString("Sounds");
    m_kGenResFile = rkReader.ReadString("GeneralResources");
    m_kDataPoolFile = rkReader.ReadString("DataPool");
    m_kPropResFile = rkReader.ReadString("Properties");
    m_kLanguageFile = rkReader.ReadString("Language");
    if (bVersion5)
    {
        rkReader.DeleteCommentTag("/Resources");
    }
    m_bBkgEnabled = rkReader.ReadBool("BackgroundEnabled");
    // The colour is read as hex, the same ARGB form as the constructor's default.
    m_uiBkgColor = rkReader.ReadHex("BackgroundColor");
    m_kDialogFile = rkReader.ReadString("Dialog");
    // Cast without a check, like the layer formats.
    m_eStreamingMode = static_cast<FileType_t>(rkReader.ReadInt("StreamingMode"));
    if (bVersion5)
    {
        m_bProfilingActive = rkReader.ReadBool("ProfilingActive");
        // The Profiling group is present only when the flag is true; otherwise the three memory
        // limits keep their default of 0.
        if (m_bProfilingActive)
        {
            rkReader.DeleteCommentTag("Profiling");
            m_uiMemoryAvailable = rkReader.ReadUInt("MemoryAvailable");
            m_uiMemoryUsageWarning = rkReader.ReadUInt("MemoryUsageWarning");
            m_uiMemoryUsageAlert = rkReader.ReadUInt("MemoryUsageAlert");
            rkReader.DeleteCommentTag("/Profiling");
        }
        // The wrapper choices and the FreeType limits exist only from version 5 on; older files
        // keep VREL, FREETYPE and zero limits.
        m_eGfxWrap = static_cast<CGUICommonEnums::GraphicsWrapper_t>(rkReader.ReadUInt("GfxWrap"));
        m_eFntWrap = static_cast<CGUICommonEnums::FontWrapper_t>(rkReader.ReadUInt("FntWrap"));
        m_uiFTCacheSize = rkReader.ReadUInt("FTCacheSize");
        m_uiFTMaxFaces = rkReader.ReadUInt("FTMaxFaces");
    }
    // The closing tag must follow the last field; anything the reader throws here reaches the
    // catch in LoadConfiguration.
    rkReader.DeleteCommentTag("/Configuration");
}

} // namespace NSkylet
