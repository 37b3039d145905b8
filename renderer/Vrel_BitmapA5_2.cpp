/*
 * Implements an eight-bit single-channel bitmap of type A5_2 whose pitch equals its width. Lock
 * and Unlock only toggle m_bLocked. Clear fills each row with the colour's low byte. The colour
 * conversions turn RGB into one weighted byte and turn a byte back into equal grey channels.
 */
#include "renderer/Vrel_BitmapA5_2.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_Fill.h"

#include <cstring>

Vrel_BitmapA5_2::Vrel_BitmapA5_2(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT,
                                 void* pBitmapBuffer)
    : Vrel_Bitmap(uiWidth, uiHeight, ubBBT)
{
    AttachPixelMemory(pkScreen, Vrel::BM_ALPHA5_2, pBitmapBuffer, uiWidth);
    m_uiPitch = uiWidth;
}

Vrel_BitmapA5_2::~Vrel_BitmapA5_2()
{
    ReleasePixelMemory();
}

void* Vrel_BitmapA5_2::Lock()
{
    m_bLocked = true;
    return m_pkData;
}

void Vrel_BitmapA5_2::Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt)
{
    m_bLocked = false;
}

void Vrel_BitmapA5_2::FillRect(Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt) {}

void Vrel_BitmapA5_2::Clear(Vrel_Color clColor)
{
    Qe_UByte* pubRow = static_cast<Qe_UByte*>(m_pkData);
    for (Qe_UInt y = 0; y < m_uiHeight; ++y)
    {
        // Each row is filled with the colour's low byte, and the loop steps by the pitch, which
        // here equals the width.
        std::memset(pubRow, static_cast<int>(clColor & 0xFF), m_uiWidth);
        pubRow += m_uiPitch;
    }
}

Vrel_Color Vrel_BitmapA5_2::ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    const Qe_UInt r = ubR;
    const Qe_UInt g = ubG;
    const Qe_UInt b = ubB;
    // Green is weighted twice and the sum divided by 4, which keeps the result within 0..255:
    // white gives 1020 >> 2 = 255, and pure red (255, 0, 0) gives 63.
    return (r + 2 * g + b) >> 2;
}

bool Vrel_BitmapA5_2::ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB)
{
    // Only the low byte of the colour is kept, copied into all three channels.
    rubR = static_cast<Qe_UByte>(uiColor);
    rubG = static_cast<Qe_UByte>(uiColor);
    rubB = static_cast<Qe_UByte>(uiColor);
    return true;
}
