// The factories the runtime root adds at start-up, for tests that stream the framework's classes
// without the runtime root. A test that adds an application's factory adds it after these.
//
//   StandardFactories().AddUserFactory(new CMyFactory(), true);
#ifndef TESTS_CORE_STANDARDFACTORIES_H
#define TESTS_CORE_STANDARDFACTORIES_H

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUIStandardFactory.h"

// What only the tests look at or make: a factory manager without factories, and whether one has any.
class CGUIFactoryManagerAccess
{
public:
    static CGUIFactoryManager* MakeEmpty() { return new CGUIFactoryManager(); }
    static bool HasFactories(const CGUIFactoryManager& rkManager) { return !rkManager.m_kFactories.IsEmpty(); }
};

// The registry's factory manager (made when there is none), with the standard factory first: it is
// added when the manager has no factory yet.
inline CGUIFactoryManager& StandardFactories()
{
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    if (!CGUIFactoryManagerAccess::HasFactories(rkFactories))
    {
        rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
    }
    return rkFactories;
}

#endif // TESTS_CORE_STANDARDFACTORIES_H
