/*
 * Fills, copies and empties the slots of the process-wide component registry, one plain pointer
 * per service. A Get on an empty slot builds a null graphics environment here, or calls the
 * service's own CreateInstance, whose job is to store the new object back into the slot that the
 * Get then dereferences. The graphics, font and sound wrappers and the input media have no
 * fallback and end the process. Every Delete operation takes the pointer out of its slot before
 * deleting the object. The file system is the only slot with a flag that records whether the
 * registry may delete what it holds.
 */
#include "core/GUIComponentManager.h"

#include "core/platform/FntWrap.h"
#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/utils/GUIClipboard.h"
#include "core/GUICommandHandler.h"
#include "core/GUICommonEnums.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIFileSysWrap.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIImageLoader.h"
#include "core/platform/GUIInputMedia.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/utils/GUIProfiler.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/platform/GfxEnv.h"
#include "core/platform/GfxEnvNull.h"
#include "core/GfxWrap.h"
#include "core/platform/SndWrap.h"

#include <cstdlib>

// Set once, by the static initialiser in GetInstance; GetInstance itself returns its
// function-local pointer.
CGUIComponentManager* CGUIComponentManager::ms_pkInstance = nullptr;

// All slots start empty and the file system is marked as not process-wide, so the first Get of
// each slot takes its creation path.
CGUIComponentManager::CGUIComponentManager()
    : m_pkGfxEnv(nullptr), m_pkGfxWrap(nullptr), m_pkFntWrap(nullptr), m_pkInputMedia(nullptr),
      m_pkSndWrap(nullptr), m_pkStreamReaderStack(nullptr), m_pkStreamWriterStack(nullptr),
      m_pkAnimationHandler(nullptr), m_pkClipboard(nullptr), m_pkCommandHandler(nullptr),
      m_pkEventHandler(nullptr), m_pkFactoryManager(nullptr), m_pkFileSystem(nullptr),
      m_pkGeneralResourceManager(nullptr), m_pkImageLoader(nullptr), m_pkLocalisationHandler(nullptr),
      m_pkProfiler(nullptr), m_pkProperties(nullptr), m_pkResourceFileHandler(nullptr),
      m_pkResourceManager(nullptr), m_pkTimer(nullptr), m_pkTrace(nullptr), m_bFileSystemIsProcessWide(false)
{
}

CGUIComponentManager& CGUIComponentManager::GetInstance()
{
    // Made once, thread-safely, and never deleted: services may log or look each other up while the
    // process ends.
    static CGUIComponentManager* const pkInstance = (ms_pkInstance = new CGUIComponentManager());
    return *pkInstance;
}

void CGUIComponentManager::SetInstances(CGUIComponentManager* pkOther)
{
    // A null source has nothing to copy. Copying from itself would change nothing.
    if (pkOther == nullptr || pkOther == this)
    {
        return;
    }
    // Only pointers are copied, so both registries then share the same objects. A Delete on one of
    // them clears only that registry's own slot.
    m_pkGfxEnv = pkOther->m_pkGfxEnv;
    m_pkGfxWrap = pkOther->m_pkGfxWrap;
    m_pkFntWrap = pkOther->m_pkFntWrap;
    m_pkInputMedia = pkOther->m_pkInputMedia;
    m_pkSndWrap = pkOther->m_pkSndWrap;
    m_pkStreamReaderStack = pkOther->m_pkStreamReaderStack;
    m_pkStreamWriterStack = pkOther->m_pkStreamWriterStack;
    m_pkAnimationHandler = pkOther->m_pkAnimationHandler;
    m_pkClipboard = pkOther->m_pkClipboard;
    m_pkCommandHandler = pkOther->m_pkCommandHandler;
    m_pkEventHandler = pkOther->m_pkEventHandler;
    m_pkFactoryManager = pkOther->m_pkFactoryManager;
    m_pkFileSystem = pkOther->m_pkFileSystem;
    // The ownership flag travels with the file-system pointer, so DeleteFileSystem through this
    // registry still spares the platform's process-wide object.
    m_bFileSystemIsProcessWide = pkOther->m_bFileSystemIsProcessWide;
    m_pkGeneralResourceManager = pkOther->m_pkGeneralResourceManager;
    m_pkImageLoader = pkOther->m_pkImageLoader;
    m_pkLocalisationHandler = pkOther->m_pkLocalisationHandler;
    m_pkProfiler = pkOther->m_pkProfiler;
    m_pkProperties = pkOther->m_pkProperties;
    m_pkResourceFileHandler = pkOther->m_pkResourceFileHandler;
    m_pkResourceManager = pkOther->m_pkResourceManager;
    m_pkTimer = pkOther->m_pkTimer;
    m_pkTrace = pkOther->m_pkTrace;
}

void CGUIComponentManager::DeleteInstances()
{
    // Each class's own DeleteInstance runs here, not the Delete operation of this registry, in the
    // order listed.
    CGUIAnimationHandler::DeleteInstance();
    CGUIClipboard::DeleteInstance();
    CGUICommandHandler::DeleteInstance();
    CGUIEventHandler::DeleteInstance();
    CGUIFactoryManager::DeleteInstance();
    // The file system goes through this registry instead, because only the ownership flag tells
    // whether it may be deleted.
    DeleteFileSystem();
    CGUILocalisationHandler::DeleteInstance();
    CGUIProperties::DeleteInstance();
    CGUIResourceManager::DeleteInstance();
    CGUITimer::DeleteInstance();
}

void CGUIComponentManager::MissingPlatformWrapper()
{
    // std::abort ends the process without unwinding the stack or running exit handlers, so nothing
    // can go on with a missing wrapper.
    std::abort();
}

// ---------------------------------------------------------------------------------------------------------
// Platform wrappers
// ---------------------------------------------------------------------------------------------------------

CGfxEnv& CGUIComponentManager::GetGfxEnv()
{
    if (m_pkGfxEnv == nullptr)
    {
        // Unlike the wrappers below, a missing environment is replaced by a null one in
        // framebuffer mode with RGB_565, built with the remaining arguments as given.
        m_pkGfxEnv =
            new CGfxEnvNull(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 0, 0, 1, nullptr, false);
    }
    return *m_pkGfxEnv;
}

CGfxWrap& CGUIComponentManager::GetGfxWrap()
{
    if (m_pkGfxWrap == nullptr)
    {
        // There is no default graphics wrapper, so the process ends before the null slot could be
        // dereferenced.
        MissingPlatformWrapper();
    }
    return *m_pkGfxWrap;
}

CFntWrap& CGUIComponentManager::GetFntWrap()
{
    if (m_pkFntWrap == nullptr)
    {
        MissingPlatformWrapper();
    }
    return *m_pkFntWrap;
}

CGUIInputMedia& CGUIComponentManager::GetInputMedia()
{
    if (m_pkInputMedia == nullptr)
    {
        MissingPlatformWrapper();
    }
    return *m_pkInputMedia;
}

CSndWrap& CGUIComponentManager::GetSndWrap()
{
    if (m_pkSndWrap == nullptr)
    {
        MissingPlatformWrapper();
    }
    return *m_pkSndWrap;
}

void CGUIComponentManager::DeleteGfxEnv()
{
    // The slot is cleared before the delete, so code run by the destructor that asks the registry
    // does not get the half-destroyed object. It sees an empty slot and, here, gets a new null
    // environment. Every Delete below follows the same pattern.
    CGfxEnv* pkObject = m_pkGfxEnv;
    m_pkGfxEnv = nullptr;
    delete pkObject;
}

void CGUIComponentManager::DeleteGfxWrap()
{
    CGfxWrap* pkObject = m_pkGfxWrap;
    m_pkGfxWrap = nullptr;
    delete pkObject;
}

void CGUIComponentManager::DeleteFntWrap()
{
    CFntWrap* pkObject = m_pkFntWrap;
    m_pkFntWrap = nullptr;
    delete pkObject;
}

void CGUIComponentManager::DeleteInputMedia()
{
    CGUIInputMedia* pkObject = m_pkInputMedia;
    m_pkInputMedia = nullptr;
    delete pkObject;
}

void CGUIComponentManager::DeleteSndWrap()
{
    CSndWrap* pkObject = m_pkSndWrap;
    m_pkSndWrap = nullptr;
    delete pkObject;
}

// ---------------------------------------------------------------------------------------------------------
// Framework services
// ---------------------------------------------------------------------------------------------------------

CGUIAnimationHandler& CGUIComponentManager::GetAnimationHandler()
{
    if (m_pkAnimationHandler == nullptr)
    {
        // CreateInstance is expected to register the new handler in this slot. The return reads
        // the slot again rather than a value returned by CreateInstance.
        CGUIAnimationHandler::CreateInstance();
    }
    return *m_pkAnimationHandler;
}

void CGUIComponentManager::DeleteAnimationHandler()
{
    CGUIAnimationHandler* pkObject = m_pkAnimationHandler;
    m_pkAnimationHandler = nullptr;
    delete pkObject;
}

CGUIClipboard& CGUIComponentManager::GetClipboard()
{
    if (m_pkClipboard == nullptr)
    {
        CGUIClipboard::CreateInstance();
    }
    return *m_pkClipboard;
}

void CGUIComponentManager::DeleteClipboard()
{
    CGUIClipboard* pkObject = m_pkClipboard;
    m_pkClipboard = nullptr;
    delete pkObject;
}

CGUICommandHandler& CGUIComponentManager::GetCommandHandler()
{
    if (m_pkCommandHandler == nullptr)
    {
        CGUICommandHandler::CreateInstance();
    }
    return *m_pkCommandHandler;
}

void CGUIComponentManager::DeleteCommandHandler()
{
    CGUICommandHandler* pkObject = m_pkCommandHandler;
    m_pkCommandHandler = nullptr;
    delete pkObject;
}

CGUIEventHandler& CGUIComponentManager::GetEventHandler()
{
    if (m_pkEventHandler == nullptr)
    {
        CGUIEventHandler::CreateInstance();
    }
    return *m_pkEventHandler;
}

void CGUIComponentManager::DeleteEventHandler()
{
    CGUIEventHandler* pkObject = m_pkEventHandler;
    m_pkEventHandler = nullptr;
    delete pkObject;
}

CGUIFactoryManager& CGUIComponentManager::GetFactoryManager()
{
    if (m_pkFactoryManager == nullptr)
    {
        CGUIFactoryManager::CreateInstance();
    }
    return *m_pkFactoryManager;
}

void CGUIComponentManager::DeleteFactoryManager()
{
    CGUIFactoryManager* pkObject = m_pkFactoryManager;
    m_pkFactoryManager = nullptr;
    delete pkObject;
}

CGUIGeneralResourceManager& CGUIComponentManager::GetGeneralResourceManager()
{
    if (m_pkGeneralResourceManager == nullptr)
    {
        CGUIGeneralResourceManager::CreateInstance();
    }
    return *m_pkGeneralResourceManager;
}

void CGUIComponentManager::DeleteGeneralResourceManager()
{
    CGUIGeneralResourceManager* pkObject = m_pkGeneralResourceManager;
    m_pkGeneralResourceManager = nullptr;
    delete pkObject;
}

CGUIImageLoader& CGUIComponentManager::GetImageLoader()
{
    if (m_pkImageLoader == nullptr)
    {
        CGUIImageLoader::CreateInstance();
    }
    return *m_pkImageLoader;
}

void CGUIComponentManager::DeleteImageLoader()
{
    CGUIImageLoader* pkObject = m_pkImageLoader;
    m_pkImageLoader = nullptr;
    delete pkObject;
}

CGUILocalisationHandler& CGUIComponentManager::GetLocalisationHandler()
{
    if (m_pkLocalisationHandler == nullptr)
    {
        CGUILocalisationHandler::CreateInstance();
    }
    return *m_pkLocalisationHandler;
}

void CGUIComponentManager::DeleteLocalisationHandler()
{
    CGUILocalisationHandler* pkObject = m_pkLocalisationHandler;
    m_pkLocalisationHandler = nullptr;
    delete pkObject;
}

CGUIProfiler& CGUIComponentManager::GetProfiler()
{
    if (m_pkProfiler == nullptr)
    {
        CGUIProfiler::CreateInstance();
    }
    return *m_pkProfiler;
}

void CGUIComponentManager::DeleteProfiler()
{
    CGUIProfiler* pkObject = m_pkProfiler;
    m_pkProfiler = nullptr;
    delete pkObject;
}

CGUIProperties& CGUIComponentManager::GetProperties()
{
    if (m_pkProperties == nullptr)
    {
        CGUIProperties::CreateInstance();
    }
    return *m_pkProperties;
}

void CGUIComponentManager::DeleteProperties()
{
    CGUIProperties* pkObject = m_pkProperties;
    m_pkProperties = nullptr;
    delete pkObject;
}

CGUIResourceFileHandler& CGUIComponentManager::GetResourceFileHandler()
{
    if (m_pkResourceFileHandler == nullptr)
    {
        CGUIResourceFileHandler::CreateInstance();
    }
    return *m_pkResourceFileHandler;
}

void CGUIComponentManager::DeleteResourceFileHandler()
{
    CGUIResourceFileHandler* pkObject = m_pkResourceFileHandler;
    m_pkResourceFileHandler = nullptr;
    delete pkObject;
}

CGUIResourceManager& CGUIComponentManager::GetResourceManager()
{
    if (m_pkResourceManager == nullptr)
    {
        CGUIResourceManager::CreateInstance();
    }
    return *m_pkResourceManager;
}

void CGUIComponentManager::DeleteResourceManager()
{
    CGUIResourceManager* pkObject = m_pkResourceManager;
    m_pkResourceManager = nullptr;
    delete pkObject;
}

CGUITimer& CGUIComponentManager::GetTimer()
{
    if (m_pkTimer == nullptr)
    {
        CGUITimer::CreateInstance();
    }
    return *m_pkTimer;
}

void CGUIComponentManager::DeleteTimer()
{
    CGUITimer* pkObject = m_pkTimer;
    m_pkTimer = nullptr;
    delete pkObject;
}

CGUITrace& CGUIComponentManager::GetTrace()
{
    if (m_pkTrace == nullptr)
    {
        CGUITrace::CreateInstance();
    }
    return *m_pkTrace;
}

void CGUIComponentManager::DeleteTrace()
{
    CGUITrace* pkObject = m_pkTrace;
    m_pkTrace = nullptr;
    delete pkObject;
}

// ---------------------------------------------------------------------------------------------------------
// File system
// ---------------------------------------------------------------------------------------------------------

void CGUIComponentManager::SetFileSystem(CGUIFileSysWrap* pkFileSystem)
{
    // The registry takes ownership: the flag is cleared, so DeleteFileSystem deletes this object
    // later. An object already in the slot is overwritten, not deleted.
    m_pkFileSystem = pkFileSystem;
    m_bFileSystemIsProcessWide = false;
}

CGUIFileSysWrap& CGUIComponentManager::GetFileSystem()
{
    if (m_pkFileSystem == nullptr)
    {
        // The platform's process-wide object is stored and flagged, so DeleteFileSystem clears the
        // slot but leaves the object alive.
        m_pkFileSystem = &CGUIFileSysWrap::GetInstance();
        m_bFileSystemIsProcessWide = true;
    }
    return *m_pkFileSystem;
}

void CGUIComponentManager::DeleteFileSystem()
{
    CGUIFileSysWrap* pkObject = m_pkFileSystem;
    // The flag is read before both fields are reset. After the reset it could no longer tell
    // whether the old object may be deleted.
    const Qe_Bool bProcessWide = m_bFileSystemIsProcessWide;
    m_pkFileSystem = nullptr;
    m_bFileSystemIsProcessWide = false;
    // The platform's process-wide file system lives until the process ends; only the slot is cleared.
    if (!bProcessWide)
    {
        delete pkObject;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Stream readers and writers
// ---------------------------------------------------------------------------------------------------------

CGUIStreamReader& CGUIComponentManager::GetStreamReader()
{
    // An empty stack slot triggers the reader class's CreateInstance. The reader returned is
    // whatever CGUIStreamReader::GetInstance yields, not something read from this registry.
    if (m_pkStreamReaderStack == nullptr)
    {
        CGUIStreamReader::CreateInstance();
    }
    return CGUIStreamReader::GetInstance();
}

// The writer follows the same pattern as the reader: an empty stack slot triggers CreateInstance,
// and the class's own GetInstance supplies the writer.
CGUIStreamWriter& CGUIComponentManager::GetStreamWriter()
{
    if (m_pkStreamWriterStack == nullptr)
    {
        CGUIStreamWriter::CreateInstance();
    }
    return CGUIStreamWriter::GetInstance();
}
