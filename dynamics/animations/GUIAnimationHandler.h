// The animation handler: owns the animations and animation chains and steps them from the timer.
//
// For now this holds only the single instance reached through the component registry; animations and chains
// come with the handler itself.
#ifndef GUIANIMATIONHANDLER_H
#define GUIANIMATIONHANDLER_H

#include "GUIComponentManager.h"

class CGUIObject;

class CGUIAnimationHandler
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasAnimationHandler())
        {
            rkRegistry.SetAnimationHandler(new CGUIAnimationHandler());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteAnimationHandler(); }

    ~CGUIAnimationHandler() {}

    // Called by the destructor of every object: the object's animations are stopped or removed.
    // The handler holds no animations yet, so there is nothing to do.
    void NotifyOfDestruction(CGUIObject*) {}

private:
    CGUIAnimationHandler() {}
    CGUIAnimationHandler(const CGUIAnimationHandler&) = delete;
    CGUIAnimationHandler& operator=(const CGUIAnimationHandler&) = delete;
};

#endif // GUIANIMATIONHANDLER_H
