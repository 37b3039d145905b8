// A framebuffer device for benchmarks whose memory is an ordinary array, so that only the copying and
// drawing are measured (no device, no vertical-blank wait).
#ifndef BENCH_MEMORYFBPORT_H
#define BENCH_MEMORYFBPORT_H

#include "platform/linux/FBDevicePort.h"

#include <cstring>
#include <vector>

class CMemoryFBPort : public CFBDevicePort
{
public:
    CMemoryFBPort(unsigned uiWidth, unsigned uiHeight, unsigned uiBitsPerPixel)
        : m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_uiBitsPerPixel(uiBitsPerPixel),
          m_kMemory(uiWidth * uiHeight * uiBitsPerPixel / 8)
    {
    }
    // Reports success with a fixed descriptor, which every other override ignores.
    Qe_Int Open(const char*) override { return 3; }
    Qe_Int GetFixedScreenInfo(Qe_Int, fb_fix_screeninfo& rkInfo) override
    {
        std::memset(&rkInfo, 0, sizeof(rkInfo));
        // Rows are packed without padding: 800 pixels at 32 bits make 3,200 bytes.
        rkInfo.line_length = m_uiWidth * m_uiBitsPerPixel / 8;
        return 0;
    }
    Qe_Int GetVariableScreenInfo(Qe_Int, fb_var_screeninfo& rkInfo) override
    {
        std::memset(&rkInfo, 0, sizeof(rkInfo));
        rkInfo.xres = m_uiWidth;
        rkInfo.yres = m_uiHeight;
        rkInfo.bits_per_pixel = m_uiBitsPerPixel;
        return 0;
    }
    void* Map(Qe_Int, Qe_UInt uiSize) override
    {
        // Every mapping returns the same array; a request larger than it yields null.
        return uiSize <= m_kMemory.size() ? m_kMemory.data() : nullptr;
    }
    // The vector owns the memory, so there is nothing to unmap or close.
    void Unmap(void*, Qe_UInt) override {}
    // Returns at once, so drawing is never held up.
    Qe_Int WaitForVSync(Qe_Int) override { return 0; }
    void Close(Qe_Int) override {}

private:
    unsigned m_uiWidth;
    unsigned m_uiHeight;
    unsigned m_uiBitsPerPixel;
    std::vector<unsigned char> m_kMemory;
};

#endif // BENCH_MEMORYFBPORT_H
