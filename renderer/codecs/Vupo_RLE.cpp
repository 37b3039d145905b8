#include "renderer/codecs/Vupo_RLE.h"

#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/codecs/Vupo_Bitmap.h"

#include <cstdint>

namespace
{
// Offsets of the header fields the reader uses.
const Qe_UInt cuiOffRLEBits = 8;
const Qe_UInt cuiOffColorBits = 12;
const Qe_UInt cuiOffWidth = 16;
const Qe_UInt cuiOffHeight = 20;
const Qe_UInt cuiOffPaletteCount = 24;
const Qe_UInt cuiOffStreamStart = 36;
const Qe_UInt cuiOffPalette = 40;

// Walks the token stream of units of uiUnitBytes bytes from uiStart to its end token, inside the uiSize
// bytes of the file: true when it stays in the file, describes at most uiPixels pixels and uses only
// palette indices below uiColors.
bool IsStreamSound(const Qe_UByte* pubFile, Qe_UInt uiSize, Qe_UInt uiStart, Qe_UInt uiUnitBytes,
                   Qe_UInt64 uiPixels, Qe_UInt uiColors)
{
    if (uiStart >= uiSize)
    {
        return false;
    }
    const Qe_UInt64 uiUnits = (static_cast<Qe_UInt64>(uiSize) - uiStart) / uiUnitBytes;
    const Qe_UByte* pubUnits = pubFile + uiStart;
    const auto unit = [pubUnits, uiUnitBytes](Qe_UInt64 i) -> Qe_UInt
    {
        const Qe_UByte* pub = pubUnits + i * uiUnitBytes;
        return uiUnitBytes == 1 ? pub[0] : static_cast<Qe_UInt>(pub[0] | (pub[1] << 8));
    };
    Qe_UInt64 uiPos = 0;
    Qe_UInt64 uiDrawn = 0;
    for (;;)
    {
        if (uiPos + 2 > uiUnits)
        {
            return false; // the stream runs out of the file before its end token
        }
        const Qe_UInt uiRun = unit(uiPos);
        const Qe_UInt uiSecond = unit(uiPos + 1);
        if (uiRun != 0)
        {
            // A run: its count and its palette index.
            if (uiSecond >= uiColors)
            {
                return false;
            }
            uiDrawn += uiRun;
            uiPos += 2;
        }
        else if (uiSecond == 0)
        {
            return true;
        }
        else
        {
            // Literal pixels: their count, then one index each.
            if (uiPos + 2 + uiSecond > uiUnits)
            {
                return false;
            }
            for (Qe_UInt i = 0; i < uiSecond; ++i)
            {
                if (unit(uiPos + 2 + i) >= uiColors)
                {
                    return false;
                }
            }
            uiDrawn += uiSecond;
            uiPos += 2 + uiSecond;
        }
        if (uiDrawn > uiPixels)
        {
            return false; // a run or literal sequence leaves the image
        }
    }
}
} // namespace

Vupo_RLE::Vupo_RLE()
{
    Qe_Memset(m_aubHeader, 0, sizeof(m_aubHeader));
}

bool Vupo_RLE::Init(Qe_File* pkFile)
{
    m_pkFile = pkFile;
    Qe_Memset(m_aubHeader, 0, sizeof(m_aubHeader));
    if (pkFile == nullptr || !pkFile->Seek(0, 0))
    {
        return false;
    }
    if (pkFile->Read8(m_aubHeader, cuiHeaderSize) != cuiHeaderSize)
    {
        return false;
    }
    static const Qe_UByte caubMagic[8] = {'V', 'r', 'e', 'l', '_', 'R', 'L', 'E'};
    for (Qe_UInt i = 0; i < 8; ++i)
    {
        if (m_aubHeader[i] != caubMagic[i])
        {
            return false;
        }
    }
    if (!IsSizeAcceptable(GetWidth(), GetHeight(), 4))
    {
        return false;
    }
    // The palette and the start of the token stream must lie inside the file.
    const Qe_UInt64 uiSize = pkFile->GetFilesize();
    const Qe_UInt64 uiPaletteEnd =
        cuiOffPalette + 4 * static_cast<Qe_UInt64>(GetLE32(m_aubHeader + cuiOffPaletteCount));
    return uiPaletteEnd <= uiSize && GetLE32(m_aubHeader + cuiOffStreamStart) < uiSize;
}

Qe_UInt Vupo_RLE::GetWidth()
{
    return GetLE32(m_aubHeader + cuiOffWidth);
}

Qe_UInt Vupo_RLE::GetHeight()
{
    return GetLE32(m_aubHeader + cuiOffHeight);
}

Qe_UInt Vupo_RLE::GetColorBits()
{
    return static_cast<Qe_UInt>(m_aubHeader[cuiOffColorBits]) + m_aubHeader[cuiOffColorBits + 1] +
           m_aubHeader[cuiOffColorBits + 2] + m_aubHeader[cuiOffColorBits + 3];
}

bool Vupo_RLE::Load(Vrel_Bitmap*)
{
    return false;
}

Vupo::DecoderType Vupo_RLE::GetDecoderType()
{
    return Vupo::DECODERTYPE_RLE;
}

bool Vupo_RLE::AttachColorsAndAlphaMaskToBitmap(Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg)
{
    if (pkScreen == nullptr || pkImg == nullptr || m_pkFile == nullptr)
    {
        return false;
    }
    Qe_UInt eType;
    switch (m_aubHeader[cuiOffRLEBits])
    {
        case 8:
            eType = Vrel::BM_RGB32RLE8;
            break;
        case 16:
            eType = Vrel::BM_RGB32RLE16;
            break;
        default:
            return false;
    }

    const Qe_UInt uiSize = m_pkFile->GetFilesize();
    Qe_UByte ubBufferType = Vrel::BBT_ROM;
    // The renderer reads the header and the palette as 32-bit words: a file that lies in memory at an
    // address that is not a multiple of 4 is copied like one read from storage.
    void* pvConstant = m_pkFile->GetConstantData();
    void* pvImage = pvConstant;
    if (pvImage == nullptr || reinterpret_cast<std::uintptr_t>(pvImage) % 4 != 0)
    {
        pvImage = Qe_Malloc(uiSize, 0);
        if (pvImage == nullptr)
        {
            return false;
        }
        if (pvConstant != nullptr)
        {
            Qe_Memcpy(pvImage, pvConstant, uiSize);
        }
        else if (!m_pkFile->Reset() || m_pkFile->Read8(static_cast<Qe_UByte*>(pvImage), uiSize) != uiSize)
        {
            Qe_Free(pvImage, 0);
            return false;
        }
        ubBufferType = Vrel::BBT_VREL;
    }

    // The blits trust the stream: a file whose tokens leave the file or the image, or name a colour the
    // palette does not have, is refused.
    if (!IsStreamSound(static_cast<const Qe_UByte*>(pvImage), uiSize,
                       GetLE32(m_aubHeader + cuiOffStreamStart), eType == Vrel::BM_RGB32RLE8 ? 1 : 2,
                       static_cast<Qe_UInt64>(GetWidth()) * GetHeight(),
                       GetLE32(m_aubHeader + cuiOffPaletteCount)))
    {
        if (ubBufferType == Vrel::BBT_VREL)
        {
            Qe_Free(pvImage, 0);
        }
        return false;
    }

    Vrel_Bitmap* pkBitmap = pkScreen->CreateBitmap(eType, GetWidth(), GetHeight(), ubBufferType, pvImage);
    if (pkBitmap == nullptr)
    {
        if (ubBufferType == Vrel::BBT_VREL)
        {
            Qe_Free(pvImage, 0);
        }
        return false;
    }
    pkImg->ReleaseBitmaps();
    pkImg->m_pkBitmap = pkBitmap;
    return true;
}
