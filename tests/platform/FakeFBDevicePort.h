// A framebuffer port for tests: a device of chosen geometry whose memory is a plain array, with
// every request able to fail, and a record of what the environment asked for.
#ifndef TESTS_PLATFORM_FAKEFBDEVICEPORT_H
#define TESTS_PLATFORM_FAKEFBDEVICEPORT_H

#include "platform/linux/FBDevicePort.h"

#include <cstring>
#include <string>
#include <vector>

class CFakeFBDevicePort : public CFBDevicePort
{
public:
    // What the port saw; outlives the port (the environment deletes it).
    struct Record_t
    {
        std::string m_kOpenedPath;
        int m_iMaps = 0;
        unsigned m_uiMappedSize = 0;
        int m_iUnmaps = 0;
        int m_iVSyncWaits = 0;
        int m_iCloses = 0;
        bool m_bDeleted = false;
    };

    CFakeFBDevicePort(Record_t& rkRecord, unsigned uiXRes, unsigned uiYRes, unsigned uiBitsPerPixel,
                      unsigned uiLineLength = 0)
        : m_rkRecord(rkRecord)
    {
        std::memset(&m_kFix, 0, sizeof(m_kFix));
        std::memset(&m_kVar, 0, sizeof(m_kVar));
        m_kVar.xres = uiXRes;
        m_kVar.yres = uiYRes;
        m_kVar.bits_per_pixel = uiBitsPerPixel;
        m_kFix.line_length = uiLineLength != 0 ? uiLineLength : uiXRes * uiBitsPerPixel / 8;
        // Device memory starts with old content, which the set-up must clear.
        m_aubMemory.assign(static_cast<size_t>(m_kFix.line_length) * uiYRes, 0xA5);
    }
    ~CFakeFBDevicePort() override { m_rkRecord.m_bDeleted = true; }

    int m_iOpenResult = 7;
    int m_iFixError = 0;
    int m_iVarError = 0;
    bool m_bMapFails = false;
    int m_iVSyncError = 0;
    std::vector<unsigned char> m_aubMemory;

    Qe_Int Open(const char* pcPath) override
    {
        m_rkRecord.m_kOpenedPath = pcPath;
        return m_iOpenResult;
    }
    Qe_Int GetFixedScreenInfo(Qe_Int, fb_fix_screeninfo& rkInfo) override
    {
        rkInfo = m_kFix;
        return m_iFixError;
    }
    Qe_Int GetVariableScreenInfo(Qe_Int, fb_var_screeninfo& rkInfo) override
    {
        rkInfo = m_kVar;
        return m_iVarError;
    }
    void* Map(Qe_Int, Qe_UInt uiSize) override
    {
        ++m_rkRecord.m_iMaps;
        m_rkRecord.m_uiMappedSize = uiSize;
        if (m_bMapFails || uiSize > m_aubMemory.size() || uiSize == 0)
        {
            return nullptr;
        }
        return m_aubMemory.data();
    }
    void Unmap(void*, Qe_UInt) override { ++m_rkRecord.m_iUnmaps; }
    Qe_Int WaitForVSync(Qe_Int) override
    {
        ++m_rkRecord.m_iVSyncWaits;
        return m_iVSyncError;
    }
    void Close(Qe_Int) override { ++m_rkRecord.m_iCloses; }

private:
    Record_t& m_rkRecord;
    fb_fix_screeninfo m_kFix;
    fb_var_screeninfo m_kVar;
};

#endif // TESTS_PLATFORM_FAKEFBDEVICEPORT_H
