// The component registry: the one place through which every part of the system reaches the single
// instance of each framework service and platform wrapper. Each slot holds a plain pointer; storing
// over a slot does not delete what was there, and an object in a slot is deleted only by the slot's
// Delete operation or by DeleteInstances.
//
// Asking for an empty slot:
//   graphics environment                 a null environment is made and registered;
//   graphics, font and sound wrappers,
//   input media                          the process ends at once (they must be registered first);
//   file system                          the platform's process-wide file system is stored;
//   every other service                  the service is made (its CreateInstance) and registered.
//
// No lock: slots are set, deleted and first filled on the main thread; other threads only read
// services that already exist.
#ifndef GUICOMPONENTMANAGER_H
#define GUICOMPONENTMANAGER_H

#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

class CGfxEnv;
class CGfxWrap;
class CFntWrap;
class CGUIInputMedia;
class CSndWrap;
class CGUIAnimationHandler;
class CGUIClipboard;
class CGUICommandHandler;
class CGUIEventHandler;
class CGUIFactoryManager;
class CGUIFileSysWrap;
class CGUIGeneralResourceManager;
class CGUIImageLoader;
class CGUILocalisationHandler;
class CGUIProfiler;
class CGUIProperties;
class CGUIResourceFileHandler;
class CGUIResourceManager;
class CGUITimer;
class CGUITrace;
class CGUIStreamReader;
class CGUIStreamWriter;

class CGUIComponentManager
{
public:
    // The registry; made on first use and kept for the life of the process.
    static CGUIComponentManager& GetInstance();

    // Copies every slot pointer of another registry into this one.
    void SetInstances(CGUIComponentManager* pkOther);
    // Deletes the framework services in a fixed order: animation handler, clipboard, command
    // handler, event handler, factory manager, file system, localisation handler, properties,
    // resource manager, timer. Trace, profiler, resource file handler, general resource manager,
    // image loader, the stream stacks and the platform wrappers stay.
    void DeleteInstances();

    void SetGfxEnv(CGfxEnv* pkGfxEnv) { m_pkGfxEnv = pkGfxEnv; }
    CGfxEnv& GetGfxEnv();
    void DeleteGfxEnv();
    Qe_Bool HasGfxEnv() const { return m_pkGfxEnv != nullptr; }

    void SetGfxWrap(CGfxWrap* pkGfxWrap) { m_pkGfxWrap = pkGfxWrap; }
    CGfxWrap& GetGfxWrap();
    void DeleteGfxWrap();
    Qe_Bool HasGfxWrap() const { return m_pkGfxWrap != nullptr; }

    void SetFntWrap(CFntWrap* pkFntWrap) { m_pkFntWrap = pkFntWrap; }
    CFntWrap& GetFntWrap();
    void DeleteFntWrap();
    Qe_Bool HasFntWrap() const { return m_pkFntWrap != nullptr; }

    void SetInputMedia(CGUIInputMedia* pkInputMedia) { m_pkInputMedia = pkInputMedia; }
    CGUIInputMedia& GetInputMedia();
    void DeleteInputMedia();
    Qe_Bool HasInputMedia() const { return m_pkInputMedia != nullptr; }

    void SetSndWrap(CSndWrap* pkSndWrap) { m_pkSndWrap = pkSndWrap; }
    CSndWrap& GetSndWrap();
    void DeleteSndWrap();
    Qe_Bool HasSndWrap() const { return m_pkSndWrap != nullptr; }

    void SetAnimationHandler(CGUIAnimationHandler* pkAnimationHandler)
    {
        m_pkAnimationHandler = pkAnimationHandler;
    }
    CGUIAnimationHandler& GetAnimationHandler();
    void DeleteAnimationHandler();
    Qe_Bool HasAnimationHandler() const { return m_pkAnimationHandler != nullptr; }

    void SetClipboard(CGUIClipboard* pkClipboard) { m_pkClipboard = pkClipboard; }
    CGUIClipboard& GetClipboard();
    void DeleteClipboard();
    Qe_Bool HasClipboard() const { return m_pkClipboard != nullptr; }

    void SetCommandHandler(CGUICommandHandler* pkCommandHandler) { m_pkCommandHandler = pkCommandHandler; }
    CGUICommandHandler& GetCommandHandler();
    void DeleteCommandHandler();
    Qe_Bool HasCommandHandler() const { return m_pkCommandHandler != nullptr; }

    void SetEventHandler(CGUIEventHandler* pkEventHandler) { m_pkEventHandler = pkEventHandler; }
    CGUIEventHandler& GetEventHandler();
    void DeleteEventHandler();
    Qe_Bool HasEventHandler() const { return m_pkEventHandler != nullptr; }

    void SetFactoryManager(CGUIFactoryManager* pkFactoryManager) { m_pkFactoryManager = pkFactoryManager; }
    CGUIFactoryManager& GetFactoryManager();
    void DeleteFactoryManager();
    Qe_Bool HasFactoryManager() const { return m_pkFactoryManager != nullptr; }

    void SetFileSystem(CGUIFileSysWrap* pkFileSystem);
    CGUIFileSysWrap& GetFileSystem();
    void DeleteFileSystem();
    Qe_Bool HasFileSystem() const { return m_pkFileSystem != nullptr; }

    void SetGeneralResourceManager(CGUIGeneralResourceManager* pkGeneralResourceManager)
    {
        m_pkGeneralResourceManager = pkGeneralResourceManager;
    }
    CGUIGeneralResourceManager& GetGeneralResourceManager();
    void DeleteGeneralResourceManager();
    Qe_Bool HasGeneralResourceManager() const { return m_pkGeneralResourceManager != nullptr; }

    void SetImageLoader(CGUIImageLoader* pkImageLoader) { m_pkImageLoader = pkImageLoader; }
    CGUIImageLoader& GetImageLoader();
    void DeleteImageLoader();
    Qe_Bool HasImageLoader() const { return m_pkImageLoader != nullptr; }

    void SetLocalisationHandler(CGUILocalisationHandler* pkLocalisationHandler)
    {
        m_pkLocalisationHandler = pkLocalisationHandler;
    }
    CGUILocalisationHandler& GetLocalisationHandler();
    void DeleteLocalisationHandler();
    Qe_Bool HasLocalisationHandler() const { return m_pkLocalisationHandler != nullptr; }

    void SetProfiler(CGUIProfiler* pkProfiler) { m_pkProfiler = pkProfiler; }
    CGUIProfiler& GetProfiler();
    void DeleteProfiler();
    Qe_Bool HasProfiler() const { return m_pkProfiler != nullptr; }

    void SetProperties(CGUIProperties* pkProperties) { m_pkProperties = pkProperties; }
    CGUIProperties& GetProperties();
    void DeleteProperties();
    Qe_Bool HasProperties() const { return m_pkProperties != nullptr; }

    void SetResourceFileHandler(CGUIResourceFileHandler* pkResourceFileHandler)
    {
        m_pkResourceFileHandler = pkResourceFileHandler;
    }
    CGUIResourceFileHandler& GetResourceFileHandler();
    void DeleteResourceFileHandler();
    Qe_Bool HasResourceFileHandler() const { return m_pkResourceFileHandler != nullptr; }

    void SetResourceManager(CGUIResourceManager* pkResourceManager)
    {
        m_pkResourceManager = pkResourceManager;
    }
    CGUIResourceManager& GetResourceManager();
    void DeleteResourceManager();
    Qe_Bool HasResourceManager() const { return m_pkResourceManager != nullptr; }

    void SetTimer(CGUITimer* pkTimer) { m_pkTimer = pkTimer; }
    CGUITimer& GetTimer();
    void DeleteTimer();
    Qe_Bool HasTimer() const { return m_pkTimer != nullptr; }

    void SetTrace(CGUITrace* pkTrace) { m_pkTrace = pkTrace; }
    CGUITrace& GetTrace();
    void DeleteTrace();
    Qe_Bool HasTrace() const { return m_pkTrace != nullptr; }

    void SetStreamReaderStack(Qe_TArrayStack<CGUIStreamReader*>* pkStack) { m_pkStreamReaderStack = pkStack; }
    Qe_TArrayStack<CGUIStreamReader*>* GetStreamReaderStack() const { return m_pkStreamReaderStack; }
    void SetStreamWriterStack(Qe_TArrayStack<CGUIStreamWriter*>* pkStack) { m_pkStreamWriterStack = pkStack; }
    Qe_TArrayStack<CGUIStreamWriter*>* GetStreamWriterStack() const { return m_pkStreamWriterStack; }

    // The active reader or writer; with none, the error line and exception of the stream classes.
    CGUIStreamReader& GetStreamReader();
    CGUIStreamWriter& GetStreamWriter();

private:
    CGUIComponentManager();
    ~CGUIComponentManager() = delete;
    CGUIComponentManager(const CGUIComponentManager&) = delete;
    CGUIComponentManager& operator=(const CGUIComponentManager&) = delete;

    // Ends the process: a platform wrapper was asked for before one was registered.
    [[noreturn]] static void MissingPlatformWrapper();

    static CGUIComponentManager* ms_pkInstance;

    CGfxEnv* m_pkGfxEnv;
    CGfxWrap* m_pkGfxWrap;
    CFntWrap* m_pkFntWrap;
    CGUIInputMedia* m_pkInputMedia;
    CSndWrap* m_pkSndWrap;
    Qe_TArrayStack<CGUIStreamReader*>* m_pkStreamReaderStack;
    Qe_TArrayStack<CGUIStreamWriter*>* m_pkStreamWriterStack;
    CGUIAnimationHandler* m_pkAnimationHandler;
    CGUIClipboard* m_pkClipboard;
    CGUICommandHandler* m_pkCommandHandler;
    CGUIEventHandler* m_pkEventHandler;
    CGUIFactoryManager* m_pkFactoryManager;
    CGUIFileSysWrap* m_pkFileSystem;
    CGUIGeneralResourceManager* m_pkGeneralResourceManager;
    CGUIImageLoader* m_pkImageLoader;
    CGUILocalisationHandler* m_pkLocalisationHandler;
    CGUIProfiler* m_pkProfiler;
    CGUIProperties* m_pkProperties;
    CGUIResourceFileHandler* m_pkResourceFileHandler;
    CGUIResourceManager* m_pkResourceManager;
    CGUITimer* m_pkTimer;
    CGUITrace* m_pkTrace;

    // The file system in the slot is the platform's process-wide object (stored by GetFileSystem),
    // which nobody may delete; one handed over with SetFileSystem belongs to the registry.
    Qe_Bool m_bFileSystemIsProcessWide;
};

#endif // GUICOMPONENTMANAGER_H
