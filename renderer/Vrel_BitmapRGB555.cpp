/*
 * Implements a bitmap of 16-bit pixels with five bits per channel, built like the 32-bit one but
 * with a pitch of two bytes per pixel. Lock and Unlock only toggle the locked flag. FillRect clips
 * unless BLIT_NOCLIP is set and then uses the shared fill template. Clear writes width times
 * height values in one pass.
 */
#include "renderer/Vrel_BitmapRGB555.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_Fill.h"

#include <cstring>

Vrel_BitmapRGB555::Vrel_BitmapRGB555(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT,
                                     void* pBitmapBuffer)
    : Vrel_Bitmap(uiWidth, uiHeight, ubBBT)
{
    AttachPixelMemory(pkScreen, Vrel::BM_RGB555, pBitmapBuffer, uiWidth);
    m_uiPitch = uiWidth * 2;
}

Vrel_BitmapRGB555::~Vrel_BitmapRGB555()
{
    ReleasePixelMemory();
}

void* Vrel_BitmapRGB555::Lock()
{
    m_bLocked = true;
    return m_pkData;
}

void Vrel_BitmapRGB555::Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt)
{
    m_bLocked = false;
}

void Vrel_BitmapRGB555::FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1,
                                 Vrel_ColorARGB32 clColor, Qe_UInt ulFlags)
{
    if ((ulFlags & BLIT_NOCLIP) == 0 && !ClipFillrect(uiWidth, uiHeight, iX1, iY1))
    {
        return;
    }
    Vrel_Fill<Vrel_PixelRGB555_Access>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor);
}

// The rows are packed (the pitch is always twice the width): width x height consecutive pixels.
void Vrel_BitmapRGB555::Clear(Vrel_Color clColor)
{
    // Only the low 16 bits of the colour are kept.
    const Qe_UShort usValue = static_cast<Qe_UShort>(clColor);
    Qe_UShort* pusPixel = static_cast<Qe_UShort*>(m_pkData);
    const size_t uiCount = static_cast<size_t>(m_uiWidth) * m_uiHeight;
    for (size_t i = 0; i < uiCount; ++i)
    {
        pusPixel[i] = usValue;
    }
}

Vrel_Color Vrel_BitmapRGB555::ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    const Qe_UInt r = ubR;
    const Qe_UInt g = ubG;
    const Qe_UInt b = ubB;
    // Keeps the top five bits of each channel, in bits 10 to 14, 5 to 9 and 0 to 4: red 200
    // becomes 25, and white gives 0x7FFF.
    return ((r << 7) & 0x7C00) | ((g << 2) & 0x03E0) | (b >> 3);
}

bool Vrel_BitmapRGB555::ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB)
{
    const Qe_UInt r = (uiColor >> 7) & 0xF8;
    const Qe_UInt g = (uiColor >> 2) & 0xF8;
    const Qe_UInt b = (uiColor << 3) & 0xF8;
    // Repeating the top bits in the low three spreads 0 to 31 over 0 to 255: 31 comes back as 255
    // (0xF8 | 0x07), and red 25 as 206 (200 | 6).
    rubR = static_cast<Qe_UByte>(r | (r >> 5));
    rubG = static_cast<Qe_UByte>(g | (g >> 5));
    rubB = static_cast<Qe_UByte>(b | (b >> 5));
    return true;
}
