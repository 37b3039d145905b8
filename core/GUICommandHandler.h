// The command handler: queues commands and executes them in the command phase of the main loop.
//
// For now this holds only the single instance reached through the component registry; the queues come with
// the command handler itself.
#ifndef GUICOMMANDHANDLER_H
#define GUICOMMANDHANDLER_H

#include "GUIComponentManager.h"

class CGUICommandHandler
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasCommandHandler())
        {
            rkRegistry.SetCommandHandler(new CGUICommandHandler());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteCommandHandler(); }

    ~CGUICommandHandler() {}

private:
    CGUICommandHandler() {}
    CGUICommandHandler(const CGUICommandHandler&) = delete;
    CGUICommandHandler& operator=(const CGUICommandHandler&) = delete;
};

#endif // GUICOMMANDHANDLER_H
