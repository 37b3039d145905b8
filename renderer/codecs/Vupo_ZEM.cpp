/*
 * Checks and attaches ZEM images. Init reads the 20-byte header, checks the "ZEM" magic and checks
 * that the file holds every pixel the header promises. AttachColorsAndAlphaMaskToBitmap then
 * rereads the file from its start into one block, which becomes the RGB565 bitmap, with the alpha
 * bitmap pointing into the block's tail. Load decodes nothing, so attaching is the only way to get
 * the pixels.
 */
#include "renderer/codecs/Vupo_ZEM.h"

#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/codecs/Vupo_Bitmap.h"

Vupo_ZEM::Vupo_ZEM()
{
    Qe_Memset(&m_kHeader, 0, sizeof(m_kHeader));
}

Qe_UInt64 Vupo_ZEM::PixelBytes() const
{
    // Two bytes per RGB565 pixel, plus one alpha byte per pixel when alpha is present: a 4 x 2
    // image gives 8 pixels, so 16 bytes, or 24 with alpha. The product is taken in 64 bits so that
    // large sizes do not wrap.
    const Qe_UInt64 uiPixels = static_cast<Qe_UInt64>(m_kHeader.uiWidth) * m_kHeader.uiHeight;
    return uiPixels * 2 + (m_kHeader.uiHasAlpha != 0 ? uiPixels : 0);
}

bool Vupo_ZEM::Init(Qe_File* pkFile)
{
    m_pkFile = pkFile;
    // Cleared first so that a failed Init leaves no earlier magic in the header.
    m_kHeader.uiZEM_ = 0;
    if (pkFile == nullptr || !pkFile->Seek(0, 0))
    {
        return false;
    }
    Qe_UByte aubHeader[cuiHeaderSize];
    if (pkFile->Read8(aubHeader, cuiHeaderSize) != cuiHeaderSize)
    {
        return false;
    }
    m_kHeader.uiZEM_ = GetLE32(aubHeader);
    m_kHeader.uiWidth = GetLE32(aubHeader + 4);
    m_kHeader.uiHeight = GetLE32(aubHeader + 8);
    m_kHeader.uiNumberOfBytes = GetLE32(aubHeader + 12);
    m_kHeader.uiHasAlpha = GetLE32(aubHeader + 16);
    // All fields are parsed before the magic is checked; only three bytes are compared, so the
    // fourth byte may be anything.
    if (aubHeader[0] != 'Z' || aubHeader[1] != 'E' || aubHeader[2] != 'M')
    {
        return false;
    }
    // The bytes per pixel passed here match PixelBytes: 3 with alpha, 2 without. The file must
    // hold the header and all pixels; further bytes after them are allowed.
    return IsSizeAcceptable(m_kHeader.uiWidth, m_kHeader.uiHeight, m_kHeader.uiHasAlpha != 0 ? 3 : 2) &&
           cuiHeaderSize + PixelBytes() <= pkFile->GetFilesize();
}

Qe_UInt Vupo_ZEM::GetWidth()
{
    return m_kHeader.uiWidth;
}

Qe_UInt Vupo_ZEM::GetHeight()
{
    return m_kHeader.uiHeight;
}

Qe_UInt Vupo_ZEM::GetColorBits()
{
    return 16;
}

bool Vupo_ZEM::Load(Vrel_Bitmap*)
{
    return false;
}

Vupo::DecoderType Vupo_ZEM::GetDecoderType()
{
    return Vupo::DECODERTYPE_ZEM;
}

bool Vupo_ZEM::AttachColorsAndAlphaMaskToBitmap(Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg)
{
    if (pkScreen == nullptr || pkImg == nullptr || m_pkFile == nullptr)
    {
        return false;
    }
    const Qe_UInt uiWidth = m_kHeader.uiWidth;
    const Qe_UInt uiHeight = m_kHeader.uiHeight;
    const bool bHasAlpha = m_kHeader.uiHasAlpha != 0;
    // Init accepted the file, so these sizes fit the file and its 32-bit size.
    const Qe_UInt uiBytes = static_cast<Qe_UInt>(PixelBytes());

    // ZEM images are always copied, also from files that lie in constant memory.
    Qe_UByte* pubPixels = static_cast<Qe_UByte*>(Qe_Malloc(uiBytes, 0));
    if (pubPixels == nullptr)
    {
        return false;
    }
    Qe_UByte aubHeader[cuiHeaderSize];
    // Resetting and rereading the header leaves the file at the first pixel byte, whatever was
    // read since Init.
    if (!m_pkFile->Reset() || m_pkFile->Read8(aubHeader, cuiHeaderSize) != cuiHeaderSize ||
        m_pkFile->Read8(pubPixels, uiBytes) != uiBytes)
    {
        Qe_Free(pubPixels, 0);
        return false;
    }

    Vrel_Bitmap* pkColor =
        pkScreen->CreateBitmap(Vrel::BM_RGB565, uiWidth, uiHeight, Vrel::BBT_VREL, pubPixels);
    if (pkColor == nullptr)
    {
        Qe_Free(pubPixels, 0);
        return false;
    }
    // The image's old bitmaps are released only once the new colour bitmap exists, so a failure
    // above leaves the image as it was.
    pkImg->ReleaseBitmaps();
    pkImg->m_pkBitmap = pkColor;
    pkColor->Lock();
    pkColor->Unlock(0, 0, uiWidth - 1, uiHeight - 1);

    if (bHasAlpha)
    {
        // The alpha plane starts after width * height * 2 colour bytes of the same block; as a
        // BBT_ROM bitmap it points into that block.
        Vrel_Bitmap* pkAlpha =
            pkScreen->CreateBitmap(Vrel::BM_ALPHA8, uiWidth, uiHeight, Vrel::BBT_ROM,
                                   pubPixels + static_cast<Qe_UInt64>(uiWidth) * uiHeight * 2);
        // If the alpha bitmap cannot be made, the call still succeeds, and the image has colour
        // only.
        if (pkAlpha != nullptr)
        {
            pkImg->m_pkAlpha = pkAlpha;
        }
    }
    return true;
}
