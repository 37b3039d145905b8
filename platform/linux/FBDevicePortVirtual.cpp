/*
 * Emulates a framebuffer device in an ordinary file. Open creates the file at the header size plus
 * one frame and writes the header, and the screen-information requests describe the same geometry
 * from the constructor's values. Map maps the whole file shared and hands out the address just
 * past the header, and WaitForVSync sleeps to the next 60 Hz tick counted from Open. The handle
 * and the mapping are held as members, so at most one of each exists at a time, and the destructor
 * releases whatever Close and Unmap left. EncodeHeader and DecodeHeader are the static pair that
 * write and check that header.
 */
#include "platform/linux/FBDevicePortVirtual.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace
{
// The first eight bytes of every file; DecodeHeader rejects a block that does not start with them.
const char cacMagic[8] = {'S', 'K', 'Y', 'L', 'E', 'T', 'F', 'B'};

// Writes the value low byte first, so the file reads the same on hosts of either byte order.
void PutLE32(Qe_UByte* pubAt, Qe_UInt uiValue)
{
    pubAt[0] = static_cast<Qe_UByte>(uiValue);
    pubAt[1] = static_cast<Qe_UByte>(uiValue >> 8);
    pubAt[2] = static_cast<Qe_UByte>(uiValue >> 16);
    pubAt[3] = static_cast<Qe_UByte>(uiValue >> 24);
}

Qe_UInt GetLE32(const Qe_UByte* pubAt)
{
    return static_cast<Qe_UInt>(pubAt[0]) | static_cast<Qe_UInt>(pubAt[1]) << 8 |
           static_cast<Qe_UInt>(pubAt[2]) << 16 | static_cast<Qe_UInt>(pubAt[3]) << 24;
}

// A steady clock rather than the wall clock, so a change of the system time cannot stretch or
// shrink a vertical-blank wait.
Qe_UInt64 SteadyMicroseconds()
{
    return static_cast<Qe_UInt64>(std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count());
}

void SleepMicroseconds(Qe_UInt64 uiMicroseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(uiMicroseconds));
}

// Channel positions (offset, length) of red, green, blue and transparency.
void ChannelLayout(Qe_UInt uiBitsPerPixel, Qe_UByte aubChannels[8])
{
    static const Qe_UByte caubRGB565[8] = {11, 5, 5, 6, 0, 5, 0, 0};
    static const Qe_UByte caubRGB32[8] = {16, 8, 8, 8, 0, 8, 0, 0};
    // Depths other than 16 and 32 leave all eight bytes zero, so such a device reports no channel
    // positions.
    std::memset(aubChannels, 0, 8);
    if (uiBitsPerPixel == 16)
    {
        std::memcpy(aubChannels, caubRGB565, 8);
    }
    else if (uiBitsPerPixel == 32)
    {
        std::memcpy(aubChannels, caubRGB32, 8);
    }
}

void SetBitfield(fb_bitfield& rkField, const Qe_UByte* pubChannel)
{
    rkField.offset = pubChannel[0];
    rkField.length = pubChannel[1];
    rkField.msb_right = 0;
}
} // namespace

// A row is never shorter than the visible width: a line pixel count of 0, or any count below
// uiWidth, becomes uiWidth. The real clock and sleep are used until SetClock replaces them.
CFBDevicePortVirtual::CFBDevicePortVirtual(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBitsPerPixel,
                                           Qe_UInt uiLinePixels, const std::string& kFilePath)
    : m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_uiBitsPerPixel(uiBitsPerPixel),
      m_uiLinePixels(uiLinePixels > uiWidth ? uiLinePixels : uiWidth), m_kRequestedFilePath(kFilePath),
      m_kFilePath(), m_iHandle(-1), m_pvMapping(nullptr), m_uiMappingSize(0), m_kNow(SteadyMicroseconds),
      m_kSleep(SleepMicroseconds), m_uiStartMicroseconds(0)
{
}

CFBDevicePortVirtual::~CFBDevicePortVirtual()
{
    if (m_pvMapping != nullptr)
    {
        ::munmap(m_pvMapping, m_uiMappingSize);
    }
    if (m_iHandle >= 0)
    {
        ::close(m_iHandle);
    }
}

void CFBDevicePortVirtual::SetClock(NowFunction_t kNow, SleepFunction_t kSleep)
{
    // An empty function falls back to the real clock or sleep, so passing nullptr restores the
    // defaults instead of storing an empty std::function that would later be called.
    m_kNow = kNow ? kNow : NowFunction_t(SteadyMicroseconds);
    m_kSleep = kSleep ? kSleep : SleepFunction_t(SleepMicroseconds);
}

std::string CFBDevicePortVirtual::DefaultFilePath(const char* pcDevicePath)
{
    const char* pcTmp = std::getenv("TMPDIR");
    // An empty TMPDIR is treated like an unset one.
    std::string kDir = (pcTmp != nullptr && pcTmp[0] != '\0') ? pcTmp : "/tmp";
    std::string kName = pcDevicePath != nullptr ? pcDevicePath : "";
    const size_t uiSlash = kName.find_last_of('/');
    if (uiSlash != std::string::npos)
    {
        // A path ending in '/' leaves nothing after the last slash, so the next step names the
        // file "fb", as for a null path.
        kName.erase(0, uiSlash + 1);
    }
    if (kName.empty())
    {
        kName = "fb";
    }
    for (char& rcChar : kName)
    {
        const bool bKeep = (rcChar >= 'a' && rcChar <= 'z') || (rcChar >= 'A' && rcChar <= 'Z') ||
                           (rcChar >= '0' && rcChar <= '9') || rcChar == '-' || rcChar == '_' ||
                           rcChar == '.';
        if (!bKeep)
        {
            rcChar = '_';
        }
    }
    return kDir + "/skylet-" + kName + ".raw";
}

void CFBDevicePortVirtual::EncodeHeader(const Header_t& kHeader, Qe_UByte* pubBlock)
{
    // Zeroing first keeps bytes 40 to 63 zero, as the layout requires.
    std::memset(pubBlock, 0, cuiHeaderSize);
    std::memcpy(pubBlock, cacMagic, sizeof(cacMagic));
    PutLE32(pubBlock + 8, kHeader.m_uiVersion);
    PutLE32(pubBlock + 12, kHeader.m_uiPixelOffset);
    PutLE32(pubBlock + 16, kHeader.m_uiWidth);
    PutLE32(pubBlock + 20, kHeader.m_uiHeight);
    PutLE32(pubBlock + 24, kHeader.m_uiBitsPerPixel);
    PutLE32(pubBlock + 28, kHeader.m_uiLineLength);
    std::memcpy(pubBlock + 32, kHeader.m_aubChannels, 8);
}

Qe_Bool CFBDevicePortVirtual::DecodeHeader(const Qe_UByte* pubBlock, Qe_UInt uiSize, Header_t& rkHeader)
{
    if (pubBlock == nullptr || uiSize < cuiHeaderSize ||
        std::memcmp(pubBlock, cacMagic, sizeof(cacMagic)) != 0)
    {
        return false;
    }
    Header_t kHeader;
    kHeader.m_uiVersion = GetLE32(pubBlock + 8);
    kHeader.m_uiPixelOffset = GetLE32(pubBlock + 12);
    kHeader.m_uiWidth = GetLE32(pubBlock + 16);
    kHeader.m_uiHeight = GetLE32(pubBlock + 20);
    kHeader.m_uiBitsPerPixel = GetLE32(pubBlock + 24);
    kHeader.m_uiLineLength = GetLE32(pubBlock + 28);
    std::memcpy(kHeader.m_aubChannels, pubBlock + 32, 8);
    // The product is taken in 64 bits so that a huge width cannot wrap below the line length; for
    // example, width 800 at 32 bits needs a line length of at least 3200.
    if (kHeader.m_uiVersion != cuiLayoutVersion || kHeader.m_uiPixelOffset < cuiHeaderSize ||
        (kHeader.m_uiBitsPerPixel != 16 && kHeader.m_uiBitsPerPixel != 32) || kHeader.m_uiWidth == 0 ||
        kHeader.m_uiHeight == 0 ||
        static_cast<Qe_UInt64>(kHeader.m_uiLineLength) <
            static_cast<Qe_UInt64>(kHeader.m_uiWidth) * (kHeader.m_uiBitsPerPixel / 8))
    {
        return false;
    }
    // Each channel must fit in the pixel: with 32 bits, an offset of 30 and a length of 8 give 38
    // and are refused.
    for (Qe_UInt i = 0; i < 8; i += 2)
    {
        if (kHeader.m_aubChannels[i] + kHeader.m_aubChannels[i + 1] > kHeader.m_uiBitsPerPixel)
        {
            return false;
        }
    }
    // The output is written only on success, so the caller's header is left unchanged after a
    // refusal.
    rkHeader = kHeader;
    return true;
}

// Padded row bytes times rows, in 64 bits: 800 x 480 at 32 bits with no padding gives 800 * 4 *
// 480 = 1,536,000 bytes.
Qe_UInt64 CFBDevicePortVirtual::FrameBytes() const
{
    return static_cast<Qe_UInt64>(m_uiLinePixels) * (m_uiBitsPerPixel / 8) * m_uiHeight;
}

Qe_Int CFBDevicePortVirtual::Open(const char* pcPath)
{
    // Only one handle exists at a time; a second Open before Close fails with EBUSY.
    if (m_iHandle >= 0)
    {
        errno = EBUSY;
        return -1;
    }
    // The environment keeps frame sizes in 32 bits.
    if (FrameBytes() + cuiHeaderSize > 0xFFFFFFFFull)
    {
        errno = EFBIG;
        return -1;
    }
    // The path is set before the open call, so GetFilePath also names the file of an Open that
    // then failed.
    m_kFilePath = m_kRequestedFilePath.empty() ? DefaultFilePath(pcPath) : m_kRequestedFilePath;
    // O_NOFOLLOW: the file usually lives in a shared temporary directory, where a planted link must
    // not redirect the writes.
    const Qe_Int iHandle =
        ::open(m_kFilePath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (iHandle < 0)
    {
        return -1;
    }
    Header_t kHeader;
    kHeader.m_uiVersion = cuiLayoutVersion;
    kHeader.m_uiPixelOffset = cuiHeaderSize;
    kHeader.m_uiWidth = m_uiWidth;
    kHeader.m_uiHeight = m_uiHeight;
    kHeader.m_uiBitsPerPixel = m_uiBitsPerPixel;
    kHeader.m_uiLineLength = m_uiLinePixels * (m_uiBitsPerPixel / 8);
    ChannelLayout(m_uiBitsPerPixel, kHeader.m_aubChannels);
    Qe_UByte aubBlock[cuiHeaderSize];
    EncodeHeader(kHeader, aubBlock);
    // The file is sized to the header plus one full frame before the header is written, so that
    // Map can map that whole length. O_TRUNC has already emptied the file, so the extended pixel
    // area reads as zero.
    if (::ftruncate(iHandle, static_cast<off_t>(cuiHeaderSize + FrameBytes())) != 0 ||
        ::pwrite(iHandle, aubBlock, cuiHeaderSize, 0) != static_cast<ssize_t>(cuiHeaderSize))
    {
        // errno is saved across close, which may change it, so the caller sees the cause of the
        // failed step.
        const Qe_Int iError = errno;
        ::close(iHandle);
        errno = iError;
        return -1;
    }
    m_iHandle = iHandle;
    // The vertical-blank ticks are counted from this moment.
    m_uiStartMicroseconds = m_kNow();
    return iHandle;
}

Qe_Int CFBDevicePortVirtual::GetFixedScreenInfo(Qe_Int iHandle, fb_fix_screeninfo& rkInfo)
{
    if (!IsOpenHandle(iHandle))
    {
        return EBADF;
    }
    std::memset(&rkInfo, 0, sizeof(rkInfo));
    std::strncpy(rkInfo.id, "Skylet virtual", sizeof(rkInfo.id) - 1);
    // This fits in 32 bits because this request needs an open handle, and Open refuses frames
    // whose size plus the header passes 0xFFFFFFFF.
    rkInfo.smem_len = static_cast<__u32>(FrameBytes());
    rkInfo.type = FB_TYPE_PACKED_PIXELS;
    rkInfo.visual = FB_VISUAL_TRUECOLOR;
    rkInfo.line_length = m_uiLinePixels * (m_uiBitsPerPixel / 8);
    return 0;
}

Qe_Int CFBDevicePortVirtual::GetVariableScreenInfo(Qe_Int iHandle, fb_var_screeninfo& rkInfo)
{
    if (!IsOpenHandle(iHandle))
    {
        return EBADF;
    }
    std::memset(&rkInfo, 0, sizeof(rkInfo));
    rkInfo.xres = m_uiWidth;
    rkInfo.yres = m_uiHeight;
    // The virtual width is the padded row in pixels, matching line_length of the fixed
    // information.
    rkInfo.xres_virtual = m_uiLinePixels;
    rkInfo.yres_virtual = m_uiHeight;
    rkInfo.bits_per_pixel = m_uiBitsPerPixel;
    Qe_UByte aubChannels[8];
    ChannelLayout(m_uiBitsPerPixel, aubChannels);
    SetBitfield(rkInfo.red, aubChannels + 0);
    SetBitfield(rkInfo.green, aubChannels + 2);
    SetBitfield(rkInfo.blue, aubChannels + 4);
    SetBitfield(rkInfo.transp, aubChannels + 6);
    rkInfo.height = 0xFFFFFFFFu; // physical size unknown
    rkInfo.width = 0xFFFFFFFFu;
    return 0;
}

void* CFBDevicePortVirtual::Map(Qe_Int iHandle, Qe_UInt uiSize)
{
    if (!IsOpenHandle(iHandle) || m_pvMapping != nullptr)
    {
        // A closed or foreign handle gives EBADF even when a mapping already exists; only a valid
        // handle with a mapping gives EBUSY.
        errno = !IsOpenHandle(iHandle) ? EBADF : EBUSY;
        return nullptr;
    }
    // uiSize only bounds the request: the mapping always covers the header and the whole frame,
    // whatever smaller size was asked.
    if (uiSize == 0 || uiSize > FrameBytes())
    {
        errno = EINVAL;
        return nullptr;
    }
    const size_t uiMappingSize = static_cast<size_t>(cuiHeaderSize + FrameBytes());
    void* pvMapping = ::mmap(nullptr, uiMappingSize, PROT_READ | PROT_WRITE, MAP_SHARED, iHandle, 0);
    if (pvMapping == MAP_FAILED)
    {
        return nullptr;
    }
    m_pvMapping = pvMapping;
    m_uiMappingSize = uiMappingSize;
    // The caller gets the start of the pixels, past the 64-byte header; Unmap recognises the
    // mapping by this address.
    return static_cast<Qe_UByte*>(pvMapping) + cuiHeaderSize;
}

void CFBDevicePortVirtual::Unmap(void* pvAddress, Qe_UInt)
{
    // Any other address, null included, is ignored. The size argument is unused because the port
    // remembers the length it mapped.
    if (m_pvMapping != nullptr && pvAddress == static_cast<Qe_UByte*>(m_pvMapping) + cuiHeaderSize)
    {
        ::munmap(m_pvMapping, m_uiMappingSize);
        m_pvMapping = nullptr;
        m_uiMappingSize = 0;
    }
}

Qe_Int CFBDevicePortVirtual::WaitForVSync(Qe_Int iHandle)
{
    if (!IsOpenHandle(iHandle))
    {
        return EBADF;
    }
    const Qe_UInt64 uiNow = m_kNow();
    // A clock reading before the start counts as zero elapsed instead of wrapping the unsigned
    // difference.
    const Qe_UInt64 uiElapsed = uiNow >= m_uiStartMicroseconds ? uiNow - m_uiStartMicroseconds : 0;
    // The blanks fall on the start plus whole multiples of 1/60 s (rounded up to a microsecond);
    // the wait ends at the first one after now.
    const Qe_UInt64 uiBlank = uiElapsed * cuiRefreshRate / 1000000u + 1;
    // For example, 20,000 µs after Open gives uiBlank = 20000 * 60 / 1000000 + 1 = 2, whose time
    // is (2,000,000 + 59) / 60 = 33,334, so the sleep lasts 13,334 µs. A call exactly on a blank
    // already counts that blank, so the wait runs to the following one.
    const Qe_UInt64 uiBlankTime = (uiBlank * 1000000u + cuiRefreshRate - 1) / cuiRefreshRate;
    m_kSleep(uiBlankTime - uiElapsed);
    return 0;
}

void CFBDevicePortVirtual::Close(Qe_Int iHandle)
{
    // Only the handle Open returned is closed. An existing mapping stays until Unmap or the
    // destructor, since a mapping outlives its descriptor.
    if (IsOpenHandle(iHandle))
    {
        ::close(m_iHandle);
        m_iHandle = -1;
    }
}
