// The runtime object of the framebuffer board: it builds the board's platform wrappers.
#ifndef SKYLETSTARTUP_H
#define SKYLETSTARTUP_H

#include "app/runtime/SkyletBase.h"

namespace NSkylet
{

class CSkyletStartup : public CSkyletBase
{
public:
    CSkyletStartup() {}
    ~CSkyletStartup() override {}

    // Creates and registers, in this order: the framebuffer graphics environment ("/dev/fb0", the
    // screen size and resizable flag of the runtime object), the renderer's graphics wrapper
    // (sub-pixel rendering off), the FreeType font wrapper, the image loader's decoders (BMP, PNG,
    // JPEG, SVG, RLE, RAW), a sound wrapper that does nothing unless one is registered, and the input
    // media of either the touch device or the mouse device. Every failure is logged and raises
    // CGUIException; the wrappers made so far stay for DestructWrapperClasses.
    void ConstructWrapperClasses() override;
};

} // namespace NSkylet

#endif // SKYLETSTARTUP_H
