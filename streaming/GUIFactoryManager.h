// The factory manager: turns class IDs read from a stream into objects through the registered factories.
//
// For now this holds only the single instance reached through the component registry; the factories and the
// loading of dialogs come with the streaming layer.
#ifndef GUIFACTORYMANAGER_H
#define GUIFACTORYMANAGER_H

#include "GUIComponentManager.h"

class CGUIBehaviourDecorator;
class CGUILayouter;
class CGUIObject;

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

    // Each reads one object written with its class ID from the active reader (structure tag, class
    // ID, the object's own sequence, closing tag); class ID 0 gives null. Until factories can be
    // registered, only the framework's plain and composite objects are known; any other class ID is
    // reported and raises CGUIStreamingException. A control that fails to read itself raises
    // CGUIStreamingControlException carrying the partly read object, which the catcher then owns.
    CGUIObject* LoadDialogFromStream();
    CGUIBehaviourDecorator* LoadBehaviourFromStream();
    CGUILayouter* LoadLayouterFromStream();

private:
    CGUIFactoryManager() {}
    CGUIFactoryManager(const CGUIFactoryManager&) = delete;
    CGUIFactoryManager& operator=(const CGUIFactoryManager&) = delete;
};

#endif // GUIFACTORYMANAGER_H
