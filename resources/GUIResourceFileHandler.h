// The resource file handler: opens every file the framework reads, from disk or from a resource container.
//
// For now this holds only the single instance reached through the component registry; opening files comes
// with the resources layer.
#ifndef GUIRESOURCEFILEHANDLER_H
#define GUIRESOURCEFILEHANDLER_H

#include "GUIComponentManager.h"

class CGUIResourceFileHandler
{
public:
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

    // Warns about files left open, unloads the resource container and releases its lists; called by
    // the root's destructor. The handler opens nothing yet.
    void DeInit() {}

private:
    CGUIResourceFileHandler() {}
    CGUIResourceFileHandler(const CGUIResourceFileHandler&) = delete;
    CGUIResourceFileHandler& operator=(const CGUIResourceFileHandler&) = delete;
};

#endif // GUIRESOURCEFILEHANDLER_H
