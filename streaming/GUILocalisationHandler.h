// The localisation handler: the localised texts of the interface, loaded from language files.
//
// For now this holds only the single instance reached through the component registry; the text table comes
// with the streaming layer.
#ifndef GUILOCALISATIONHANDLER_H
#define GUILOCALISATIONHANDLER_H

#include "GUIComponentManager.h"

class CGUILocalisationHandler
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasLocalisationHandler())
        {
            rkRegistry.SetLocalisationHandler(new CGUILocalisationHandler());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteLocalisationHandler(); }

    ~CGUILocalisationHandler() {}

private:
    CGUILocalisationHandler() {}
    CGUILocalisationHandler(const CGUILocalisationHandler&) = delete;
    CGUILocalisationHandler& operator=(const CGUILocalisationHandler&) = delete;
};

#endif // GUILOCALISATIONHANDLER_H
