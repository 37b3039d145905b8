#include "Vupo_RLE.h"

#include "Qe_File.h"
#include "Qe_Platform.h"
#include "Vrel_Bitmap.h"
#include "Vrel_Screen.h"
#include "Vupo_Bitmap.h"

namespace
{
// Offsets of the header fields the reader uses.
const Qe_UInt cuiOffRLEBits = 8;
const Qe_UInt cuiOffColorBits = 12;
const Qe_UInt cuiOffWidth = 16;
const Qe_UInt cuiOffHeight = 20;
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
    return IsSizeAcceptable(GetWidth(), GetHeight());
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

    Qe_UByte ubBufferType = Vrel::BBT_ROM;
    void* pvImage = m_pkFile->GetConstantData();
    if (pvImage == nullptr)
    {
        const Qe_UInt uiSize = m_pkFile->GetFilesize();
        pvImage = Qe_Malloc(uiSize, 0);
        if (pvImage == nullptr)
        {
            return false;
        }
        if (!m_pkFile->Reset() || m_pkFile->Read8(static_cast<Qe_UByte*>(pvImage), uiSize) != uiSize)
        {
            Qe_Free(pvImage, 0);
            return false;
        }
        ubBufferType = Vrel::BBT_VREL;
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
