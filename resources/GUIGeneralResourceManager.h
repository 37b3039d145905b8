// The general resource manager: loads files whose bytes another component interprets, such as keyboard
// layouts.
//
// For now this holds only the single instance reached through the component registry; loading comes with the
// resources layer.
#ifndef GUIGENERALRESOURCEMANAGER_H
#define GUIGENERALRESOURCEMANAGER_H

#include "GUIComponentManager.h"

class CGUIGeneralResourceManager
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasGeneralResourceManager())
        {
            rkRegistry.SetGeneralResourceManager(new CGUIGeneralResourceManager());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteGeneralResourceManager(); }

    ~CGUIGeneralResourceManager() {}

private:
    CGUIGeneralResourceManager() {}
    CGUIGeneralResourceManager(const CGUIGeneralResourceManager&) = delete;
    CGUIGeneralResourceManager& operator=(const CGUIGeneralResourceManager&) = delete;
};

#endif // GUIGENERALRESOURCEMANAGER_H
