/*
 * Implements the device port with direct system calls: each method forwards to open, ioctl, mmap,
 * munmap or close and only reshapes the result for the base interface. A failed ioctl becomes its
 * errno value and a failed mapping becomes null.
 */
#include "platform/linux/FBDevicePortLinux.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

CFBDevicePortLinux::CFBDevicePortLinux() {}

CFBDevicePortLinux::~CFBDevicePortLinux() {}

Qe_Int CFBDevicePortLinux::Open(const char* pcPath)
{
    return ::open(pcPath, O_RDWR | O_CLOEXEC);
}

Qe_Int CFBDevicePortLinux::GetFixedScreenInfo(Qe_Int iHandle, fb_fix_screeninfo& rkInfo)
{
    // ioctl reports failure as -1 and sets errno, so errno is read at once, before any other call
    // can change it.
    return ::ioctl(iHandle, FBIOGET_FSCREENINFO, &rkInfo) != 0 ? errno : 0;
}

Qe_Int CFBDevicePortLinux::GetVariableScreenInfo(Qe_Int iHandle, fb_var_screeninfo& rkInfo)
{
    return ::ioctl(iHandle, FBIOGET_VSCREENINFO, &rkInfo) != 0 ? errno : 0;
}

void* CFBDevicePortLinux::Map(Qe_Int iHandle, Qe_UInt uiSize)
{
    void* pvAddress = ::mmap(nullptr, uiSize, PROT_READ | PROT_WRITE, MAP_SHARED, iHandle, 0);
    return pvAddress == MAP_FAILED ? nullptr : pvAddress;
}

void CFBDevicePortLinux::Unmap(void* pvAddress, Qe_UInt uiSize)
{
    if (pvAddress != nullptr)
    {
        ::munmap(pvAddress, uiSize);
    }
}

Qe_Int CFBDevicePortLinux::WaitForVSync(Qe_Int iHandle)
{
    __u32 uiScreen = 0;
    return ::ioctl(iHandle, FBIO_WAITFORVSYNC, &uiScreen) != 0 ? errno : 0;
}

void CFBDevicePortLinux::Close(Qe_Int iHandle)
{
    if (iHandle >= 0)
    {
        ::close(iHandle);
    }
}
