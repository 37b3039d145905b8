// Factories: create the streamed classes from their class IDs.
//
// For now this holds only what the animation file needs: the animation class IDs and a factory base
// whose CreateAnimation gives null. The other families and the class descriptors come with the factories.
#ifndef GUIFACTORY_H
#define GUIFACTORY_H

#include "Qe_Types.h"

class CGUIAnimation;

enum AnimationType_t : Qe_Int
{
    ANIMATION_TYPE_START_TAG = -8,
    ANIMATION_TRIGGER = -7,
    ANIMATION_ATTRIBUTE = -6,
    ANIMATION_STDGUIOBJECT = -5,
    ANIMATION_BLINKING = -4,
    ANIMATION_MOVE_IN_OUT = -3,
    ANIMATION_SIZE = -2,
    ANIMATION_MOVE = -1,
    DUMMY_ANIMATION_TYPE = 0,
    FABRELON_INTERNAL_ANIMATION_TYPE = 0x7fffffff
};

class CGUIFactory
{
public:
    CGUIFactory() {}
    virtual ~CGUIFactory() {}

    // A new animation of the class the ID names (the caller owns it), or null for an ID the factory
    // does not know.
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t&) { return nullptr; }
};

#endif // GUIFACTORY_H
