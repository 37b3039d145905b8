// A framebuffer device without hardware: it presents a display of a chosen size and depth whose
// memory is a file mapped shared, so that another process can read the picture while the program
// runs (the program skylet-fb2png turns it into a PNG), and it paces the vertical-blank wait at
// 60 Hz.
//
// The file: by default $TMPDIR/skylet-<name>.raw (/tmp when TMPDIR is not set), where <name> is the
// last component of the device path ("/dev/fb0" gives skylet-fb0.raw). It is created (or emptied)
// when the device is opened and stays after the program ends. Layout, all numbers little-endian
// unsigned 32-bit:
//
//   offset  0  "SKYLETFB" (8 bytes)
//           8  layout version (1)
//          12  offset of the pixels (64)
//          16  visible width in pixels (xres)
//          20  height in rows (yres)
//          24  bits per pixel (16 or 32)
//          28  row length in bytes (line_length; xres pixels plus any padding)
//          32  red offset, red length, green offset, green length, blue offset, blue length,
//              transparency offset, transparency length (one byte each, bit positions in a pixel)
//          40  zero up to offset 64
//          64  the pixels: yres rows of line_length bytes, top to bottom; each pixel a
//              little-endian 16- or 32-bit word with the channels at the positions above
//              (32 bits: blue, green, red, unused in memory order; 16 bits: RGB565)
#ifndef FBDEVICEPORTVIRTUAL_H
#define FBDEVICEPORTVIRTUAL_H

#include "platform/linux/FBDevicePort.h"

#include <functional>
#include <string>

class CFBDevicePortVirtual : public CFBDevicePort
{
public:
    // The fixed part of the file.
    struct Header_t
    {
        Qe_UInt m_uiVersion;
        Qe_UInt m_uiPixelOffset;
        Qe_UInt m_uiWidth;
        Qe_UInt m_uiHeight;
        Qe_UInt m_uiBitsPerPixel;
        Qe_UInt m_uiLineLength;
        Qe_UByte m_aubChannels[8];
    };

    static constexpr Qe_UInt cuiHeaderSize = 64;
    static constexpr Qe_UInt cuiLayoutVersion = 1;
    // Vertical blanks per second.
    static constexpr Qe_UInt cuiRefreshRate = 60;

    // Microseconds of a monotonic clock, and a sleep of that many microseconds.
    typedef std::function<Qe_UInt64()> NowFunction_t;
    typedef std::function<void(Qe_UInt64)> SleepFunction_t;

    // A display of uiWidth x uiHeight pixels of uiBitsPerPixel (16 or 32) bits; other depths are
    // reported as asked, without channel positions, for trying how a program meets such devices. uiLinePixels
    // > uiWidth pads every row to that many pixels, as some devices do; 0 means no padding. kFilePath names
    // the file explicitly; empty takes the default name from the path given to Open.
    CFBDevicePortVirtual(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBitsPerPixel = 32,
                         Qe_UInt uiLinePixels = 0, const std::string& kFilePath = std::string());
    ~CFBDevicePortVirtual() override;

    // Replaces the clock and the sleep of the vertical-blank pacing (tests step time instead of
    // sleeping). Takes effect for the next Open.
    void SetClock(NowFunction_t kNow, SleepFunction_t kSleep);

    // The file a device path maps to when no file was named: $TMPDIR (or /tmp) + "/skylet-" + the
    // path's last component + ".raw"; characters other than letters, digits, '-', '_' and '.' in that
    // component become '_'.
    static std::string DefaultFilePath(const char* pcDevicePath);
    // The file the last Open created (empty before).
    const std::string& GetFilePath() const { return m_kFilePath; }

    // Writes / reads the fixed part of the file. Decode is false for a block that is too short, has
    // the wrong magic or version, or describes an impossible layout.
    static void EncodeHeader(const Header_t& kHeader, Qe_UByte* pubBlock);
    static Qe_Bool DecodeHeader(const Qe_UByte* pubBlock, Qe_UInt uiSize, Header_t& rkHeader);

    Qe_Int Open(const char* pcPath) override;
    Qe_Int GetFixedScreenInfo(Qe_Int iHandle, fb_fix_screeninfo& rkInfo) override;
    Qe_Int GetVariableScreenInfo(Qe_Int iHandle, fb_var_screeninfo& rkInfo) override;
    // Refuses more bytes than one frame holds (EINVAL).
    void* Map(Qe_Int iHandle, Qe_UInt uiSize) override;
    void Unmap(void* pvAddress, Qe_UInt uiSize) override;
    // Sleeps until the next 1/60 s boundary after the time of Open.
    Qe_Int WaitForVSync(Qe_Int iHandle) override;
    void Close(Qe_Int iHandle) override;

private:
    CFBDevicePortVirtual(const CFBDevicePortVirtual&) = delete;
    CFBDevicePortVirtual& operator=(const CFBDevicePortVirtual&) = delete;

    Qe_Bool IsOpenHandle(Qe_Int iHandle) const { return iHandle >= 0 && iHandle == m_iHandle; }
    Qe_UInt64 FrameBytes() const;

    Qe_UInt m_uiWidth;
    Qe_UInt m_uiHeight;
    Qe_UInt m_uiBitsPerPixel;
    Qe_UInt m_uiLinePixels;
    std::string m_kRequestedFilePath;
    std::string m_kFilePath;
    Qe_Int m_iHandle;
    void* m_pvMapping;
    size_t m_uiMappingSize;
    NowFunction_t m_kNow;
    SleepFunction_t m_kSleep;
    Qe_UInt64 m_uiStartMicroseconds;
};

#endif // FBDEVICEPORTVIRTUAL_H
