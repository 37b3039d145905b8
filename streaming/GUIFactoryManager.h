// The factory manager: turns class IDs read from a stream into objects through the registered factories.
//
// For now this holds only the single instance reached through the component registry; the factories and the
// loading of dialogs come with the streaming layer.
#ifndef GUIFACTORYMANAGER_H
#define GUIFACTORYMANAGER_H

#include "GUIComponentManager.h"

class CGUIFactoryManager
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasFactoryManager())
        {
            rkRegistry.SetFactoryManager(new CGUIFactoryManager());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteFactoryManager(); }

    ~CGUIFactoryManager() {}

private:
    CGUIFactoryManager() {}
    CGUIFactoryManager(const CGUIFactoryManager&) = delete;
    CGUIFactoryManager& operator=(const CGUIFactoryManager&) = delete;
};

#endif // GUIFACTORYMANAGER_H
