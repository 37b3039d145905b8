#include "platform/linux/GfxEnvFBDevice.h"

#include "platform/linux/FBDevicePort.h"
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_Platform.h"

#include <cmath>
#include <new>

namespace
{
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GfxEnvFBDevice", Qe_String(iLine));
}

void LogDebug(const Qe_String& kMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", kMessage, "", "");
}

// A float edge or size as a whole number of pixels, in 64 bits so that the rectangle arithmetic
// cannot overflow. Values beyond 2^52 (far outside any screen) are held there; not-a-number takes
// the lower bound.
Qe_Int64 ToPixel(double dValue)
{
    const double cdBound = 4503599627370496.0; // 2^52
    if (!(dValue > -cdBound))
    {
        return -static_cast<Qe_Int64>(cdBound);
    }
    if (dValue > cdBound)
    {
        return static_cast<Qe_Int64>(cdBound);
    }
    return static_cast<Qe_Int64>(dValue);
}
} // namespace

Qe_Bool CGfxEnvFBDevice::CreateInstance(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBufferCount,
                                        Qe_Bool bResizable, const char* pcDeviceName)
{
    if (CGUIComponentManager::GetInstance().HasGfxEnv())
    {
        return false;
    }
    return CreateInstance(uiWidth, uiHeight, uiBufferCount, bResizable, pcDeviceName,
                          CFBDevicePort::CreateDefault(uiWidth, uiHeight));
}

Qe_Bool CGfxEnvFBDevice::CreateInstance(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBufferCount,
                                        Qe_Bool bResizable, const char* pcDeviceName, CFBDevicePort* pkPort)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxEnv())
    {
        delete pkPort;
        return false;
    }
    CGfxEnvFBDevice* pkEnv =
        new CGfxEnvFBDevice(uiWidth, uiHeight, uiBufferCount, bResizable, pcDeviceName, pkPort);
    // A display that could not be set up is of no use to anyone: the failure was logged, and the
    // caller learns of it here instead of drawing into nothing.
    if (!pkEnv->IsCreated())
    {
        delete pkEnv;
        return false;
    }
    rkRegistry.SetGfxEnv(pkEnv);
    return true;
}

CGfxEnvFBDevice::CGfxEnvFBDevice(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBufferCount, Qe_Bool bResizable,
                                 const char* pcDeviceName)
    : CGfxEnvFBDevice(uiWidth, uiHeight, uiBufferCount, bResizable, pcDeviceName,
                      CFBDevicePort::CreateDefault(uiWidth, uiHeight))
{
}

CGfxEnvFBDevice::CGfxEnvFBDevice(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt, Qe_Bool bResizable,
                                 const char* pcDeviceName, CFBDevicePort* pkPort)
    : CGfxEnv(SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, uiWidth, uiHeight, 1, nullptr, bResizable),
      m_iFBDevHandle(0), m_pubDrawBuffer(nullptr), m_pubScreenBuffer(nullptr), m_uiScreenSize(0),
      m_pkDeviceName(pcDeviceName), m_pkPort(pkPort), m_apvFrameBuffers{nullptr}
{
    CreateScreen();
}

CGfxEnvFBDevice::~CGfxEnvFBDevice()
{
    delete[] m_pubDrawBuffer;
    m_pubDrawBuffer = nullptr;
    m_apvFrameBuffers[0] = nullptr;
    if (m_pkPort != nullptr)
    {
        if (m_pubScreenBuffer != nullptr)
        {
            m_pkPort->Unmap(m_pubScreenBuffer, m_uiScreenSize);
            m_pubScreenBuffer = nullptr;
        }
        if (m_iFBDevHandle >= 0)
        {
            m_pkPort->Close(m_iFBDevHandle);
        }
        delete m_pkPort;
    }
}

void CGfxEnvFBDevice::CreateScreen()
{
    const Qe_String kDevice(m_pkDeviceName, 0, Qe_String::eUTF8);
    if (m_pkPort == nullptr || m_pkDeviceName == nullptr)
    {
        m_iFBDevHandle = -1;
        LogError(Qe_String("CGfxEnvFBDevice::InitDevice: Can't open fb device (") + kDevice + ")!\n",
                 __LINE__);
        return;
    }
    m_iFBDevHandle = m_pkPort->Open(m_pkDeviceName);
    if (m_iFBDevHandle < 0)
    {
        LogError(Qe_String("CGfxEnvFBDevice::InitDevice: Can't open fb device (") + kDevice + ")!\n",
                 __LINE__);
        return;
    }

    fb_fix_screeninfo kFixInfo;
    fb_var_screeninfo kVarInfo;
    Qe_Int iError = m_pkPort->GetFixedScreenInfo(m_iFBDevHandle, kFixInfo);
    if (iError != 0)
    {
        LogError(Qe_String("CGfxEnvFBDevice::InitDevice: Can't get the fixed info! (ret: ") +
                     Qe_String(iError) + ")\n",
                 __LINE__);
        return;
    }
    iError = m_pkPort->GetVariableScreenInfo(m_iFBDevHandle, kVarInfo);
    if (iError != 0)
    {
        LogError(Qe_String("CGfxEnvFBDevice::InitDevice: Can't get variable info! (ret: ") +
                     Qe_String(iError) + ")\n",
                 __LINE__);
        return;
    }
    // The screens are RGB565 or 32-bit; any other depth would be drawn in the wrong format (and
    // below 8 bits the width could not even be computed).
    if (kVarInfo.bits_per_pixel != 16 && kVarInfo.bits_per_pixel != 32)
    {
        LogError(Qe_String("CGfxEnvFBDevice::InitDevice: Unsupported depth of ") +
                     Qe_String(static_cast<Qe_UInt>(kVarInfo.bits_per_pixel)) +
                     " bits per pixel; only 16 and 32 are supported!\n",
                 __LINE__);
        return;
    }

    m_ubBPP = static_cast<Qe_UByte>(kVarInfo.bits_per_pixel);
    const Qe_UInt uiBytesPerPixel = kVarInfo.bits_per_pixel / 8;
    // The line length decides the width, so padding pixels at the end of a device line belong to it.
    m_uiWidth = kFixInfo.line_length / uiBytesPerPixel;
    m_uiHeight = kVarInfo.yres;
    m_uiScreenSize = uiBytesPerPixel * m_uiWidth * m_uiHeight;
    LogDebug(Qe_String("CGfxEnvFBDevice::InitDevice: ") + Qe_String(m_uiWidth) + "x" + Qe_String(m_uiHeight) +
             "x" + Qe_String(static_cast<Qe_UInt>(kVarInfo.bits_per_pixel)) + "\n");

    void* pvScreen = m_pkPort->Map(m_iFBDevHandle, m_uiScreenSize);
    if (pvScreen == nullptr)
    {
        LogError("CGfxEnvFBDevice::InitDevice: Can't map device into mem!\n", __LINE__);
        return;
    }
    m_pubDrawBuffer = new (std::nothrow) Qe_UByte[m_uiScreenSize];
    if (m_pubDrawBuffer == nullptr)
    {
        m_pkPort->Unmap(pvScreen, m_uiScreenSize);
        LogError("CGfxEnvFBDevice::InitDevice: Can't allocate the draw buffer!\n", __LINE__);
        return;
    }
    m_pubScreenBuffer = static_cast<Qe_UByte*>(pvScreen);
    m_apvFrameBuffers[0] = m_pubDrawBuffer;
    Qe_Memset(m_pubScreenBuffer, 0, m_uiScreenSize);
    Qe_Memset(m_pubDrawBuffer, 0, m_uiScreenSize);

    m_eColorFormat = kVarInfo.bits_per_pixel == 32 ? CGUICommonEnums::ARGB_8888 : CGUICommonEnums::RGB_565;
    UpdateMainLayer(m_eColorFormat, m_uiWidth, m_uiHeight, 1, m_apvFrameBuffers);
}

Qe_Bool CGfxEnvFBDevice::IsCreated()
{
    return m_pubScreenBuffer != nullptr;
}

void** CGfxEnvFBDevice::GetFrameBuffers()
{
    return m_apvFrameBuffers;
}

Qe_Bool CGfxEnvFBDevice::RefreshScreen(const CGUIRect& kRect)
{
    if (!IsCreated())
    {
        return false;
    }
    Qe_Int64 iX = ToPixel(std::floor(static_cast<double>(kRect.GetX1())));
    Qe_Int64 iY = ToPixel(std::floor(static_cast<double>(kRect.GetY1())));
    // The ceiling of the float differences, not of the edges.
    Qe_Int64 iW = ToPixel(std::ceil(static_cast<double>(kRect.GetX2() - kRect.GetX1())));
    Qe_Int64 iH = ToPixel(std::ceil(static_cast<double>(kRect.GetY2() - kRect.GetY1())));
    if (iX < 0)
    {
        iW += iX;
        iX = 0;
    }
    if (iY < 0)
    {
        iH += iY;
        iY = 0;
    }
    const Qe_Int64 iWidth = m_uiWidth;
    const Qe_Int64 iHeight = m_uiHeight;
    if (iX + iW >= iWidth)
    {
        iW = iWidth - iX;
    }
    if (iY + iH >= iHeight)
    {
        iH = iHeight - iY;
    }
    if (iW < 0 || iH < 0)
    {
        return false;
    }
    const size_t uiBytesPerPixel = m_ubBPP / 8;
    const size_t uiStride = static_cast<size_t>(m_uiWidth) * uiBytesPerPixel;
    const size_t uiRowBytes = static_cast<size_t>(iW) * uiBytesPerPixel;
    size_t uiOffset = (static_cast<size_t>(iY) * m_uiWidth + static_cast<size_t>(iX)) * uiBytesPerPixel;
    if (uiRowBytes == 0)
    {
        return true;
    }
    // The rows go from the bottom up: drawing goes down the screen, so the rows drawn last are the ones
    // still in the cache, and copied first they are read from there before the copy's own traffic
    // pushes them out. Whole rows lie one after the other: the block goes in pieces of 16 KiB, each
    // copied forwards.
    if (uiRowBytes == uiStride)
    {
        size_t uiLeft = uiRowBytes * static_cast<size_t>(iH);
        const size_t cuiChunk = 16384;
        while (uiLeft > 0)
        {
            const size_t uiPart = uiLeft < cuiChunk ? uiLeft : cuiChunk;
            uiLeft -= uiPart;
            Qe_Memcpy(m_pubScreenBuffer + uiOffset + uiLeft, m_pubDrawBuffer + uiOffset + uiLeft, uiPart);
        }
        return true;
    }
    uiOffset += uiStride * static_cast<size_t>(iH);
    for (Qe_Int64 iRow = 0; iRow < iH; ++iRow)
    {
        uiOffset -= uiStride;
        Qe_Memcpy(m_pubScreenBuffer + uiOffset, m_pubDrawBuffer + uiOffset, uiRowBytes);
    }
    return true;
}

void CGfxEnvFBDevice::SetCliprect(const CGUIRect&) {}

void CGfxEnvFBDevice::SetWindowCaption(const Qe_String&) {}

Qe_Bool CGfxEnvFBDevice::SwapBuffers()
{
    return true;
}

void CGfxEnvFBDevice::EndOfRefresh()
{
    if (!IsCreated() || !IsVSyncEnabled())
    {
        return;
    }
    const Qe_Int iError = m_pkPort->WaitForVSync(m_iFBDevHandle);
    if (iError != 0)
    {
        LogError(Qe_String("FBIO_WAITFORVSYNC error: ") + Qe_String(iError) + "\n", __LINE__);
    }
}
