/*
 * Implements the environment that differs from the base only in IsNull, which answers true; the
 * constructor hands every argument to the base.
 */
#include "core/platform/GfxEnvNull.h"

CGfxEnvNull::CGfxEnvNull(SurfaceMode_t eSurfaceMode, CGUICommonEnums::ImageType_t eColorFormat,
                         Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBufferCount, void** ppkBuffers,
                         Qe_Bool bResizable)
    : CGfxEnv(eSurfaceMode, eColorFormat, uiWidth, uiHeight, uiBufferCount, ppkBuffers, bResizable)
{
}

CGfxEnvNull::~CGfxEnvNull() {}

Qe_Bool CGfxEnvNull::IsNull()
{
    return true;
}
