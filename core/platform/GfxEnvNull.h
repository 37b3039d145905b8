// The stand-in environment the component registry makes when the graphics environment is asked for
// and none was created: it keeps the base's data and answers true to IsNull.
#ifndef GFXENVNULL_H
#define GFXENVNULL_H

#include "core/platform/GfxEnv.h"

class CGfxEnvNull : public CGfxEnv
{
public:
    CGfxEnvNull(SurfaceMode_t eSurfaceMode, CGUICommonEnums::ImageType_t eColorFormat, Qe_UInt uiWidth,
                Qe_UInt uiHeight, Qe_UInt uiBufferCount, void** ppkBuffers, Qe_Bool bResizable);
    ~CGfxEnvNull() override;

    Qe_Bool IsNull() override;
};

#endif // GFXENVNULL_H
