/*
 * Implements a 16-bit bitmap with four bits each of alpha, red, green and blue, with alpha in the
 * top nibble. As in the 32-bit format, a cached flag starts true, and each Unlock rescans the
 * pixels for an alpha nibble below 0xF. Premultiply works on 0xAARRGGBB values, not on stored
 * pixels. The colour conversions cut each byte to its high nibble and widen nibbles back by
 * multiplying by 17.
 */
#include "renderer/Vrel_BitmapARGB4444.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_Fill.h"

#include <cstring>

Vrel_BitmapARGB4444::Vrel_BitmapARGB4444(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                         Qe_UByte ubBBT, void* pBitmapBuffer)
    : Vrel_Bitmap(uiWidth, uiHeight, ubBBT), m_bHasAlpha(true)
{
    AttachPixelMemory(pkScreen, Vrel::BM_ARGB4444, pBitmapBuffer, uiWidth);
    // Each pixel takes two bytes and rows have no padding.
    m_uiPitch = uiWidth * 2;
}

Vrel_BitmapARGB4444::~Vrel_BitmapARGB4444()
{
    ReleasePixelMemory();
}

void* Vrel_BitmapARGB4444::Lock()
{
    m_bLocked = true;
    return m_pkData;
}

void Vrel_BitmapARGB4444::Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt)
{
    m_bLocked = false;
    m_bHasAlpha = false;
    if (m_pkData == nullptr)
    {
        return;
    }
    const Qe_UByte* pubRow = static_cast<const Qe_UByte*>(m_pkData);
    for (Qe_UInt y = 0; y < m_uiHeight; ++y)
    {
        const Qe_UShort* pusPixel = reinterpret_cast<const Qe_UShort*>(pubRow);
        for (Qe_UInt x = 0; x < m_uiWidth; ++x)
        {
            // Only the top nibble is the alpha: 0xF135 counts as opaque, while 0xE135 sets the
            // flag and ends the scan.
            if ((pusPixel[x] >> 12) != 0xF)
            {
                m_bHasAlpha = true;
                return;
            }
        }
        pubRow += m_uiPitch;
    }
}

bool Vrel_BitmapARGB4444::HasAlpha()
{
    return m_bHasAlpha;
}

Vrel_ColorARGB32 Vrel_BitmapARGB4444::Premultiply(Vrel_ColorARGB32 clColorAndAlpha) const
{
    const Qe_UInt a = clColorAndAlpha >> 24;
    Qe_UInt uiResult = clColorAndAlpha & 0xFF000000u;
    for (int iShift = 0; iShift <= 16; iShift += 8)
    {
        const Qe_UInt x = a * ((clColorAndAlpha >> iShift) & 0xFF);
        // Rounds the division by 255 as the ARGB32 bitmap does; the result is still an 0xAARRGGBB
        // value, not a 4444 pixel.
        uiResult |= ((x + (x >> 8) + 1) >> 8) << iShift;
    }
    return uiResult;
}

void Vrel_BitmapARGB4444::FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1,
                                   Vrel_ColorARGB32 clColor, Qe_UInt ulFlags)
{
    if ((ulFlags & BLIT_NOCLIP) == 0 && !ClipFillrect(uiWidth, uiHeight, iX1, iY1))
    {
        return;
    }
    Vrel_Fill<Vrel_PixelARGB4444_Access>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor);
}

// The rows are packed (the pitch is always twice the width): width x height consecutive pixels.
void Vrel_BitmapARGB4444::Clear(Vrel_Color clColor)
{
    // Only the low 16 bits of the colour are stored; a value from ColorFromARGB fits exactly.
    const Qe_UShort usValue = static_cast<Qe_UShort>(clColor);
    Qe_UShort* pusPixel = static_cast<Qe_UShort*>(m_pkData);
    const size_t uiCount = static_cast<size_t>(m_uiWidth) * m_uiHeight;
    for (size_t i = 0; i < uiCount; ++i)
    {
        pusPixel[i] = usValue;
    }
}

Vrel_Color Vrel_BitmapARGB4444::ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    const Qe_UInt r = ubR;
    const Qe_UInt g = ubG;
    const Qe_UInt b = ubB;
    // Each channel keeps its high nibble and the alpha nibble is forced to 0xF: (0x12, 0x34, 0x56)
    // gives 0xF135.
    return 0xF000 | ((r >> 4) << 8) | (g & 0xF0) | (b >> 4);
}

Vrel_Color Vrel_BitmapARGB4444::ColorFromARGB(Qe_UByte ubA, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    const Qe_UInt a = ubA;
    const Qe_UInt r = ubR;
    const Qe_UInt g = ubG;
    const Qe_UInt b = ubB;
    // The same nibble packing, with the caller's alpha cut to its high nibble: alpha 0x80 becomes
    // 0x8 in the top four bits.
    return ((a >> 4) << 12) | ((r >> 4) << 8) | (g & 0xF0) | (b >> 4);
}

bool Vrel_BitmapARGB4444::ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB)
{
    // Multiplying a nibble by 17 spreads it over the whole byte: 0xF gives 255 and 0x3 gives 51,
    // so black and white survive a round trip exactly.
    rubR = static_cast<Qe_UByte>(((uiColor >> 8) & 0xF) * 17);
    rubG = static_cast<Qe_UByte>(((uiColor >> 4) & 0xF) * 17);
    rubB = static_cast<Qe_UByte>((uiColor & 0xF) * 17);
    return true;
}
