// The framebuffer environment's only road to the display device: open, the fixed and variable
// screen-information requests, the shared memory mapping, the vertical-blank wait and close.
//
// Two ports exist: CFBDevicePortLinux makes the Linux calls on a real device ("/dev/fb0" on the
// board); CFBDevicePortVirtual presents a device of a chosen size whose memory is a file, for
// development hosts and tests. The build picks the default one (CreateDefault); tests hand either
// port, or one of their own, to the environment explicitly.
#ifndef FBDEVICEPORT_H
#define FBDEVICEPORT_H

#include "base/Qe_Types.h"

#include <linux/fb.h>

class CFBDevicePort
{
public:
    virtual ~CFBDevicePort();

    // Opens the device for reading and writing: a handle (>= 0), or a negative value on failure.
    virtual Qe_Int Open(const char* pcPath) = 0;
    // The screen-information requests: 0 on success, else the errno value of the failure.
    virtual Qe_Int GetFixedScreenInfo(Qe_Int iHandle, fb_fix_screeninfo& rkInfo) = 0;
    virtual Qe_Int GetVariableScreenInfo(Qe_Int iHandle, fb_var_screeninfo& rkInfo) = 0;
    // Maps uiSize bytes of the device memory from offset 0, readable, writable and shared. Null
    // on failure.
    virtual void* Map(Qe_Int iHandle, Qe_UInt uiSize) = 0;
    virtual void Unmap(void* pvAddress, Qe_UInt uiSize) = 0;
    // Blocks until the next vertical blank of screen 0: 0, or the errno value of the failure.
    virtual Qe_Int WaitForVSync(Qe_Int iHandle) = 0;
    virtual void Close(Qe_Int iHandle) = 0;

    // The port this build uses for the display: the real device on the board, the virtual one on
    // development hosts (a virtual device takes the asked size, 800 x 480 when none is given).
    static CFBDevicePort* CreateDefault(Qe_UInt uiWidth, Qe_UInt uiHeight);
};

#endif // FBDEVICEPORT_H
