/*
 * Implements a 32-bit 0xAARRGGBB bitmap that caches whether any pixel is less than opaque. The
 * flag starts true at construction. Each Unlock clears it and then scans the pixels until it meets
 * an alpha byte below 0xFF, so pixels written between Lock and Unlock decide what HasAlpha
 * reports. Premultiply scales the colour channels by the alpha, and the colour conversions pack
 * and unpack the four bytes.
 */
#include "renderer/Vrel_BitmapARGB32.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_Fill.h"

#include <cstring>

Vrel_BitmapARGB32::Vrel_BitmapARGB32(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT,
                                     void* pBitmapBuffer)
    : Vrel_Bitmap(uiWidth, uiHeight, ubBBT), m_bHasAlpha(true)
{
    AttachPixelMemory(pkScreen, Vrel::BM_ARGB32, pBitmapBuffer, uiWidth);
    // Each row is four bytes per pixel with no padding.
    m_uiPitch = uiWidth * 4;
}

Vrel_BitmapARGB32::~Vrel_BitmapARGB32()
{
    ReleasePixelMemory();
}

void* Vrel_BitmapARGB32::Lock()
{
    m_bLocked = true;
    return m_pkData;
}

void Vrel_BitmapARGB32::Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt)
{
    m_bLocked = false;
    // With no pixel memory the flag stays false; otherwise the scan stops at the first pixel that
    // is not opaque.
    m_bHasAlpha = false;
    if (m_pkData == nullptr)
    {
        return;
    }
    const Qe_UByte* pubRow = static_cast<const Qe_UByte*>(m_pkData);
    for (Qe_UInt y = 0; y < m_uiHeight; ++y)
    {
        const Qe_UInt* puiPixel = reinterpret_cast<const Qe_UInt*>(pubRow);
        for (Qe_UInt x = 0; x < m_uiWidth; ++x)
        {
            if ((puiPixel[x] >> 24) != 0xFF)
            {
                m_bHasAlpha = true;
                return;
            }
        }
        // The scan advances by the pitch, not the width, so each row starts at the right address.
        pubRow += m_uiPitch;
    }
}

bool Vrel_BitmapARGB32::HasAlpha()
{
    return m_bHasAlpha;
}

Vrel_ColorARGB32 Vrel_BitmapARGB32::Premultiply(Vrel_ColorARGB32 clColorAndAlpha) const
{
    const Qe_UInt a = clColorAndAlpha >> 24;
    // The alpha byte is carried over untouched, and the loop fills in blue, green and red at
    // shifts 0, 8 and 16.
    Qe_UInt uiResult = clColorAndAlpha & 0xFF000000u;
    for (int iShift = 0; iShift <= 16; iShift += 8)
    {
        const Qe_UInt x = a * ((clColorAndAlpha >> iShift) & 0xFF);
        // (x + (x >> 8) + 1) >> 8 stands in for x / 255, rounded. With alpha 128 and channel 255,
        // x is 32640 and (32640 + 127 + 1) >> 8 = 128. Alpha 255 leaves the channel as it is, and
        // alpha 0 makes it 0.
        uiResult |= ((x + (x >> 8) + 1) >> 8) << iShift;
    }
    return uiResult;
}

void Vrel_BitmapARGB32::FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1,
                                 Vrel_ColorARGB32 clColor, Qe_UInt ulFlags)
{
    if ((ulFlags & BLIT_NOCLIP) == 0 && !ClipFillrect(uiWidth, uiHeight, iX1, iY1))
    {
        return;
    }
    Vrel_Fill<Vrel_PixelARGB32_Access>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor);
}

void Vrel_BitmapARGB32::Clear(Vrel_Color clColor)
{
    Qe_UByte* pubRow = static_cast<Qe_UByte*>(m_pkData);
    for (Qe_UInt y = 0; y < m_uiHeight; ++y)
    {
        Qe_UInt* puiPixel = reinterpret_cast<Qe_UInt*>(pubRow);
        for (Qe_UInt x = 0; x < m_uiWidth; ++x)
        {
            // The full 32-bit value is stored, alpha byte included.
            puiPixel[x] = clColor;
        }
        pubRow += m_uiPitch;
    }
}

Vrel_Color Vrel_BitmapARGB32::ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    const Qe_UInt r = ubR;
    const Qe_UInt g = ubG;
    const Qe_UInt b = ubB;
    // The result is always opaque: (0x12, 0x34, 0x56) gives 0xFF123456.
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

Vrel_Color Vrel_BitmapARGB32::ColorFromARGB(Qe_UByte ubA, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    const Qe_UInt a = ubA;
    const Qe_UInt r = ubR;
    const Qe_UInt g = ubG;
    const Qe_UInt b = ubB;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

bool Vrel_BitmapARGB32::ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB)
{
    // The alpha byte is dropped; each cast keeps only the low byte after the shift.
    rubR = static_cast<Qe_UByte>(uiColor >> 16);
    rubG = static_cast<Qe_UByte>(uiColor >> 8);
    rubB = static_cast<Qe_UByte>(uiColor);
    return true;
}
