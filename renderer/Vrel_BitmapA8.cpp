/*
 * Implements an eight-bit alpha bitmap with one byte per pixel and a pitch equal to the width.
 * Lock and Unlock only toggle m_bLocked around direct access. FillRect clips unless BLIT_NOCLIP is
 * set and hands the rectangle to the shared fill loop. The colour conversions turn RGB into one
 * weighted byte and turn a byte back into grey.
 */
#include "renderer/Vrel_BitmapA8.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_Fill.h"

#include <cstring>

Vrel_BitmapA8::Vrel_BitmapA8(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT,
                             void* pBitmapBuffer)
    : Vrel_Bitmap(uiWidth, uiHeight, ubBBT)
{
    AttachPixelMemory(pkScreen, Vrel::BM_ALPHA8, pBitmapBuffer, uiWidth);
    m_uiPitch = uiWidth;
}

Vrel_BitmapA8::~Vrel_BitmapA8()
{
    ReleasePixelMemory();
}

void* Vrel_BitmapA8::Lock()
{
    m_bLocked = true;
    return m_pkData;
}

void Vrel_BitmapA8::Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt)
{
    m_bLocked = false;
}

void Vrel_BitmapA8::FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1,
                             Vrel_ColorARGB32 clColor, Qe_UInt ulFlags)
{
    // A rectangle that ClipFillrect rejects draws nothing; with BLIT_NOCLIP the rectangle goes to
    // the fill loop unchecked.
    if ((ulFlags & BLIT_NOCLIP) == 0 && !ClipFillrect(uiWidth, uiHeight, iX1, iY1))
    {
        return;
    }
    Vrel_Fill<Vrel_PixelA8_Access>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor);
}

void Vrel_BitmapA8::Clear(Vrel_Color clColor)
{
    Qe_UByte* pubRow = static_cast<Qe_UByte*>(m_pkData);
    for (Qe_UInt y = 0; y < m_uiHeight; ++y)
    {
        // Rows are filled one at a time, stepping by the pitch; only the low byte of the colour is
        // used, so 0x1FF fills with 0xFF.
        std::memset(pubRow, static_cast<int>(clColor & 0xFF), m_uiWidth);
        pubRow += m_uiPitch;
    }
}

Vrel_Color Vrel_BitmapA8::ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    const Qe_UInt r = ubR;
    const Qe_UInt g = ubG;
    const Qe_UInt b = ubB;
    // Uses the same weighting as the other one-byte formats, (r + 2g + b) / 4: for example (0,
    // 255, 0) gives 510 >> 2 = 127.
    return (r + 2 * g + b) >> 2;
}

bool Vrel_BitmapA8::ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB)
{
    rubR = static_cast<Qe_UByte>(uiColor);
    rubG = static_cast<Qe_UByte>(uiColor);
    rubB = static_cast<Qe_UByte>(uiColor);
    return true;
}
