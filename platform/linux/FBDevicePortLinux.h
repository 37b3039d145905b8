// The framebuffer port on a real Linux framebuffer device: open(O_RDWR), FBIOGET_FSCREENINFO,
// FBIOGET_VSCREENINFO, mmap(PROT_READ | PROT_WRITE, MAP_SHARED), FBIO_WAITFORVSYNC with screen 0,
// munmap and close, each passed through unchanged.
#ifndef FBDEVICEPORTLINUX_H
#define FBDEVICEPORTLINUX_H

#include "platform/linux/FBDevicePort.h"

class CFBDevicePortLinux : public CFBDevicePort
{
public:
    CFBDevicePortLinux();
    ~CFBDevicePortLinux() override;

    Qe_Int Open(const char* pcPath) override;
    Qe_Int GetFixedScreenInfo(Qe_Int iHandle, fb_fix_screeninfo& rkInfo) override;
    Qe_Int GetVariableScreenInfo(Qe_Int iHandle, fb_var_screeninfo& rkInfo) override;
    void* Map(Qe_Int iHandle, Qe_UInt uiSize) override;
    void Unmap(void* pvAddress, Qe_UInt uiSize) override;
    Qe_Int WaitForVSync(Qe_Int iHandle) override;
    void Close(Qe_Int iHandle) override;
};

#endif // FBDEVICEPORTLINUX_H
