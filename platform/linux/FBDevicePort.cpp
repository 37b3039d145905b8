#include "platform/linux/FBDevicePort.h"

#if defined(SKYLET_FB_PORT_VIRTUAL)
#include "platform/linux/FBDevicePortVirtual.h"
#else
#include "platform/linux/FBDevicePortLinux.h"
#endif

CFBDevicePort::~CFBDevicePort() {}

CFBDevicePort* CFBDevicePort::CreateDefault(Qe_UInt uiWidth, Qe_UInt uiHeight)
{
#if defined(SKYLET_FB_PORT_VIRTUAL)
    // Without a configured size a development host shows the size of the usual panel.
    if (uiWidth == 0 || uiHeight == 0)
    {
        uiWidth = 800;
        uiHeight = 480;
    }
    return new CFBDevicePortVirtual(uiWidth, uiHeight);
#else
    (void)uiWidth;
    (void)uiHeight;
    return new CFBDevicePortLinux();
#endif
}
