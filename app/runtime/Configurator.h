// The program's configuration: an XML stream file of file versions 1 to 5 ("SkyletConfig.xml" unless
// the command line names another), read once at start-up and kept for the whole run. It gives the
// screen size, the stream files of the interface and their streaming mode, the resource path
// prefix, the background and the profiler's limits.
//
// Versions differ only in which attributes they carry: version 1 has no "Resizable" and no
// "Animations"; 2 adds "Resizable"; 3 adds "Animations"; 4 reads like 3; 5 adds the "Display",
// "Resources" and "Profiling" groups, the layer list and the wrapper kinds. Version 0 reads like 1.
// The file is always read with an XML reader, whatever streaming mode it names for the interface.
#ifndef CONFIGURATOR_H
#define CONFIGURATOR_H

#include "core/GUICommonEnums.h"
#include "core/GUIStreamReader.h"
#include "core/platform/GfxEnv.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

namespace NSkylet
{

class Configurator
{
public:
    // The newest file version this reader knows.
    static constexpr Qe_UInt cuiCurrentFileVersion = 5;

    Configurator();
    ~Configurator();

    // Reads the file through the resource file handler (so the resource path prefix and a resource
    // container apply). An empty name reads nothing and keeps every default: true. A file that
    // cannot be opened is logged: false. A version above 5, a tag out of place or a value that cannot
    // be read is logged and raises CGUIStreamingException. The file is closed in every case.
    Qe_Bool LoadConfiguration(const Qe_String& kFileName);

    Qe_Int GetScreenWidth() const { return m_iScreenWidth; }
    Qe_Int GetScreenHeight() const { return m_iScreenHeight; }
    Qe_Bool IsWindowResizable() const { return m_bResizable; }
    const Qe_String& GetResourcePathPrefix() const { return m_kResourcePathPrefix; }
    const Qe_String& GetImageFileName() const { return m_kImageResFile; }
    const Qe_String& GetFontFileName() const { return m_kFontResFile; }
    const Qe_String& GetSoundFileName() const { return m_kSoundResFile; }
    const Qe_String& GetGenResFileName() const { return m_kGenResFile; }
    const Qe_String& GetDataPoolFileName() const { return m_kDataPoolFile; }
    const Qe_String& GetPropertyFileName() const { return m_kPropResFile; }
    const Qe_String& GetLanguageFileName() const { return m_kLanguageFile; }
    const Qe_String& GetAnimationsFileName() const { return m_kAnimationsResFile; }
    Qe_Bool IsBackgroundEnabled() const { return m_bBkgEnabled; }
    Qe_UInt GetBackgroundColor() const { return m_uiBkgColor; }
    Qe_String GetDialogFileName() const { return m_kDialogFile; }
    FileType_t GetStreamingMode() const { return m_eStreamingMode; }
    Qe_Bool IsProfilingActive() const { return m_bProfilingActive; }
    Qe_UInt GetMemoryAvailable() const { return m_uiMemoryAvailable; }
    Qe_UInt GetMemoryUsageWarning() const { return m_uiMemoryUsageWarning; }
    Qe_UInt GetMemoryUsageAlert() const { return m_uiMemoryUsageAlert; }
    CGUICommonEnums::GraphicsWrapper_t GetGfxWrap() const { return m_eGfxWrap; }
    CGUICommonEnums::FontWrapper_t GetFntWrap() const { return m_eFntWrap; }
    Qe_UInt GetFTCacheSize() const { return m_uiFTCacheSize; }
    Qe_UInt GetFTMaxFaces() const { return m_uiFTMaxFaces; }
    Qe_UInt GetVersion() const { return m_uiVersion; }
    Qe_UInt GetLayerCount() const { return m_kLayerConfig.GetQuantity(); }
    // The layer record at the index; an index at or beyond the count is logged and raises
    // CGUIException.
    const LayerConfiguration_t& GetLayerConfig(Qe_UInt uiIndex) const;

private:
    Configurator(const Configurator&) = delete;
    Configurator& operator=(const Configurator&) = delete;

    // The attribute sequence of the file on the current reader.
    void ReadAttributes(CGUIStreamReader& rkReader);

    Qe_String m_kConfigFileName;
    Qe_UInt m_uiVersion;
    Qe_Int m_iScreenWidth;
    Qe_Int m_iScreenHeight;
    Qe_Bool m_bResizable;
    Qe_String m_kResourcePathPrefix;
    Qe_String m_kAnimationsResFile;
    Qe_String m_kImageResFile;
    Qe_String m_kFontResFile;
    Qe_String m_kSoundResFile;
    Qe_String m_kGenResFile;
    Qe_String m_kDataPoolFile;
    Qe_String m_kPropResFile;
    Qe_String m_kLanguageFile;
    Qe_Bool m_bBkgEnabled;
    Qe_UInt m_uiBkgColor;
    Qe_String m_kDialogFile;
    FileType_t m_eStreamingMode;
    Qe_Bool m_bProfilingActive;
    Qe_UInt m_uiMemoryAvailable;
    Qe_UInt m_uiMemoryUsageWarning;
    Qe_UInt m_uiMemoryUsageAlert;
    CGUICommonEnums::GraphicsWrapper_t m_eGfxWrap;
    CGUICommonEnums::FontWrapper_t m_eFntWrap;
    Qe_UInt m_uiFTCacheSize;
    Qe_UInt m_uiFTMaxFaces;
    Qe_TArray<LayerConfiguration_t> m_kLayerConfig;
};

} // namespace NSkylet

#endif // CONFIGURATOR_H
