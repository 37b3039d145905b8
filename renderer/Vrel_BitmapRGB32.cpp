/*
 * Implements a bitmap of 32-bit pixels over memory attached at construction, with rows packed four
 * bytes per pixel. Lock and Unlock only set and clear m_bLocked, and Unlock ignores its rectangle.
 * FillRect clips unless BLIT_NOCLIP is set and hands the rest to the shared fill template. Clear
 * stores one colour word in every pixel row by row, and the colour helpers pack and unpack
 * 0x00RRGGBB.
 */
#include "renderer/Vrel_BitmapRGB32.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_Fill.h"

#include <cstring>

Vrel_BitmapRGB32::Vrel_BitmapRGB32(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT,
                                   void* pBitmapBuffer)
    : Vrel_Bitmap(uiWidth, uiHeight, ubBBT)
{
    AttachPixelMemory(pkScreen, Vrel::BM_RGB32, pBitmapBuffer, uiWidth);
    m_uiPitch = uiWidth * 4;
}

Vrel_BitmapRGB32::~Vrel_BitmapRGB32()
{
    ReleasePixelMemory();
}

void* Vrel_BitmapRGB32::Lock()
{
    m_bLocked = true;
    return m_pkData;
}

void Vrel_BitmapRGB32::Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt)
{
    m_bLocked = false;
}

void Vrel_BitmapRGB32::FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1,
                                Vrel_ColorARGB32 clColor, Qe_UInt ulFlags)
{
    // With BLIT_NOCLIP the clip step is skipped and the rectangle reaches Fill_Color as given;
    // otherwise a false result from ClipFillrect means there is nothing to fill.
    if ((ulFlags & BLIT_NOCLIP) == 0 && !ClipFillrect(uiWidth, uiHeight, iX1, iY1))
    {
        return;
    }
    Vrel_Fill<Vrel_PixelRGB32_Access>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor);
}

void Vrel_BitmapRGB32::Clear(Vrel_Color clColor)
{
    Qe_UByte* pubRow = static_cast<Qe_UByte*>(m_pkData);
    for (Qe_UInt y = 0; y < m_uiHeight; ++y)
    {
        Qe_UInt* puiPixel = reinterpret_cast<Qe_UInt*>(pubRow);
        for (Qe_UInt x = 0; x < m_uiWidth; ++x)
        {
            puiPixel[x] = clColor;
        }
        pubRow += m_uiPitch;
    }
}

Vrel_Color Vrel_BitmapRGB32::ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    const Qe_UInt r = ubR;
    const Qe_UInt g = ubG;
    const Qe_UInt b = ubB;
    // For example (0x12, 0x34, 0x56) gives 0x00123456; ColorToRGB gets the channels back by
    // shifting and truncating, which drops the top byte.
    return (r << 16) | (g << 8) | b;
}

bool Vrel_BitmapRGB32::ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB)
{
    rubR = static_cast<Qe_UByte>(uiColor >> 16);
    rubG = static_cast<Qe_UByte>(uiColor >> 8);
    rubB = static_cast<Qe_UByte>(uiColor);
    return true;
}
