// Animations: streamable objects that change a value of an object over time.
//
// For now this holds only what the stream writer needs of an animation: a streamable object that
// writes itself with its class ID. Timing and the animation types come with the animation handler.
#ifndef GUIANIMATION_H
#define GUIANIMATION_H

#include "GUIStreamableObject.h"

class CGUIAnimation : public CGUIStreamableObject
{
public:
    CGUIAnimation() {}
    ~CGUIAnimation() override {}
};

#endif // GUIANIMATION_H
