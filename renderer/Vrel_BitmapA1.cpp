/*
 * Holds a one-bit-per-pixel bitmap whose rows are packed into whole bytes. The constructor
 * attaches pixel memory and sets the pitch. Lock and Unlock only toggle m_bLocked around direct
 * access to m_pkData. Clear, FillRect and the colour conversions reduce any colour to the two
 * values 0 and 1.
 */
#include "renderer/Vrel_BitmapA1.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_Fill.h"

#include <cstring>

Vrel_BitmapA1::Vrel_BitmapA1(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT,
                             void* pBitmapBuffer)
    : Vrel_Bitmap(uiWidth, uiHeight, ubBBT)
{
    // Rows of renderer-owned memory are whole bytes: the allocation width is rounded up to 8.
    AttachPixelMemory(pkScreen, Vrel::BM_ALPHA1, pBitmapBuffer,
                      (uiWidth & 7) != 0 ? (uiWidth | 7) + 1 : uiWidth);
    // The pitch is the width in bytes, rounded up: a width of 13 gives 1 + 1 = 2 bytes per row,
    // and a width of 16 gives exactly 2.
    m_uiPitch = uiWidth / 8 + ((uiWidth & 7) != 0 ? 1 : 0);
}

Vrel_BitmapA1::~Vrel_BitmapA1()
{
    ReleasePixelMemory();
}

void* Vrel_BitmapA1::Lock()
{
    m_bLocked = true;
    return m_pkData;
}

void Vrel_BitmapA1::Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt)
{
    m_bLocked = false;
}

void Vrel_BitmapA1::FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1,
                             Vrel_ColorARGB32 clColor, Qe_UInt ulFlags)
{
    if ((ulFlags & BLIT_NOCLIP) == 0 && !ClipFillrect(uiWidth, uiHeight, iX1, iY1))
    {
        return;
    }
    Vrel_Fill<Vrel_PixelA1_Access>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor);
}

void Vrel_BitmapA1::Clear(Vrel_Color clColor)
{
    // Sets every bit of every row, padding bits included, to 1 for any non-zero colour and to 0
    // otherwise.
    std::memset(m_pkData, clColor != 0 ? 0xFF : 0x00, static_cast<size_t>(m_uiHeight) * m_uiPitch);
}

Vrel_Color Vrel_BitmapA1::ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    const Qe_UInt r = ubR;
    const Qe_UInt g = ubG;
    const Qe_UInt b = ubB;
    // Green counts twice, so the sum reaches at most 1020 and 512 is the cut: grey 128 gives 512
    // and becomes 1, while grey 127 gives 508 and becomes 0.
    return (r + 2 * g + b >= 512) ? 1 : 0;
}

bool Vrel_BitmapA1::ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB)
{
    // Any non-zero value comes back as white and 0 as black, so a round trip through ColorFromRGB
    // keeps only that one bit.
    const Qe_UByte ubValue = uiColor != 0 ? 0xFF : 0x00;
    rubR = ubValue;
    rubG = ubValue;
    rubB = ubValue;
    return true;
}
