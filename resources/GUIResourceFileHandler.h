// The resource file handler: opens every file the framework reads, from disk or from a resource container.
//
// For now it opens plain disk files for reading; the path prefix, resource containers, memory resources
// and buffering come with the resources layer.
#ifndef GUIRESOURCEFILEHANDLER_H
#define GUIRESOURCEFILEHANDLER_H

#include "GUIComponentManager.h"
#include "Qe_File.h"
#include "Qe_String.h"

class CGUIResourceFileHandler
{
public:
    // How a file is opened; for now every file is read straight from disk.
    enum BufferingStrategy_t : Qe_UInt
    {
        BUFFERING_OFF = 0,
        BUFFERING_ALWAYS = 1,
        BUFFERING_DEFAULT = 2
    };

    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasResourceFileHandler())
        {
            rkRegistry.SetResourceFileHandler(new CGUIResourceFileHandler());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteResourceFileHandler(); }

    ~CGUIResourceFileHandler() {}

    // Opens the file for reading; null when the path is empty or the file does not open. The caller
    // gives the file back with Close.
    Qe_File* Open(const Qe_String& kPath, BufferingStrategy_t)
    {
        if (kPath.IsEmpty())
        {
            return nullptr;
        }
        Qe_UTF8* pubPath = kPath.ToUTF8_Alloc();
        Qe_File* pkFile = pubPath != nullptr
                              ? new Qe_PlatformFile(reinterpret_cast<const Qe_Char*>(pubPath), FS_READACCESS)
                              : nullptr;
        delete[] pubPath;
        if (pkFile != nullptr && !pkFile->IsOpen())
        {
            delete pkFile;
            pkFile = nullptr;
        }
        return pkFile;
    }

    // Closes and deletes a file that Open returned; false for null.
    Qe_Bool Close(Qe_File* pkFile)
    {
        if (pkFile == nullptr)
        {
            return false;
        }
        delete pkFile;
        return true;
    }

    // Warns about files left open, unloads the resource container and releases its lists; called by
    // the root's destructor. The handler opens nothing yet.
    void DeInit() {}

private:
    CGUIResourceFileHandler() {}
    CGUIResourceFileHandler(const CGUIResourceFileHandler&) = delete;
    CGUIResourceFileHandler& operator=(const CGUIResourceFileHandler&) = delete;
};

#endif // GUIRESOURCEFILEHANDLER_H
