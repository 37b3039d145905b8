// The framework image loader with its decoders.
//
// For now this holds only the single instance reached through the component registry; the decoders come with
// the resources layer.
#ifndef GUIIMAGELOADER_H
#define GUIIMAGELOADER_H

#include "GUIComponentManager.h"

class CGUIImageLoader
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasImageLoader())
        {
            rkRegistry.SetImageLoader(new CGUIImageLoader());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteImageLoader(); }

    ~CGUIImageLoader() {}

private:
    CGUIImageLoader() {}
    CGUIImageLoader(const CGUIImageLoader&) = delete;
    CGUIImageLoader& operator=(const CGUIImageLoader&) = delete;
};

#endif // GUIIMAGELOADER_H
