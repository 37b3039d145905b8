// Short access to the components that controls use on nearly every event: the resource manager
// (images, fonts, colours) and the millisecond timer.
#ifndef COMPONENTSHORTCUTS_H
#define COMPONENTSHORTCUTS_H

#include "core/GUIComponentManager.h"

namespace ComponentShortcuts
{
inline CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

inline CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
} // namespace ComponentShortcuts

#endif // COMPONENTSHORTCUTS_H
