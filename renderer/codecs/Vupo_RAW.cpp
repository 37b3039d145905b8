#include "renderer/codecs/Vupo_RAW.h"

#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/codecs/Vupo_Bitmap.h"

#include <cstdint>

namespace
{
// The address is a multiple of the pixel size (a size of 0 or 1 needs nothing).
bool IsAligned(const Qe_UByte* pubAddress, Qe_UInt uiPixelBytes)
{
    return uiPixelBytes <= 1 || reinterpret_cast<std::uintptr_t>(pubAddress) % uiPixelBytes == 0;
}
} // namespace

Vupo_RAW::Vupo_RAW()
{
    Qe_Memset(&m_kHeader, 0, sizeof(m_kHeader));
}

Qe_UInt Vupo_RAW::BitmapTypeOf(Qe_UInt eImageType)
{
    switch (eImageType)
    {
        case IMAGETYPE_ALPHA_8:
            return Vrel::BM_ALPHA8;
        case IMAGETYPE_RGB_565:
            return Vrel::BM_RGB565;
        case IMAGETYPE_BGRA_4444:
            return Vrel::BM_ARGB4444;
        case IMAGETYPE_BGRA_8888:
            return Vrel::BM_ARGB32;
        case IMAGETYPE_RGB_8888:
            return Vrel::BM_RGB32;
        default:
            return Vrel::BM_UNKNWON;
    }
}

Qe_UInt Vupo_RAW::ColorBytesPerPixel() const
{
    return m_kHeader.eColorType >> 24;
}

Qe_UInt Vupo_RAW::AlphaBytesPerPixel() const
{
    return BitmapTypeOf(m_kHeader.eAlphaType) != Vrel::BM_UNKNWON ? m_kHeader.eAlphaType >> 24 : 0;
}

Qe_UInt Vupo_RAW::BytesPerPixel() const
{
    return ColorBytesPerPixel() + AlphaBytesPerPixel();
}

Qe_UInt64 Vupo_RAW::PixelBytes() const
{
    return static_cast<Qe_UInt64>(m_kHeader.uiWidth) * m_kHeader.uiHeight * BytesPerPixel();
}

bool Vupo_RAW::Init(Qe_File* pkFile)
{
    m_pkFile = pkFile;
    m_kHeader.uiRAW_ = 0;
    if (pkFile == nullptr || !pkFile->Seek(0, 0))
    {
        return false;
    }
    Qe_UByte aubHeader[cuiHeaderSize];
    if (pkFile->Read8(aubHeader, cuiHeaderSize) != cuiHeaderSize)
    {
        return false;
    }
    m_kHeader.uiRAW_ = GetLE32(aubHeader);
    m_kHeader.uiWidth = GetLE32(aubHeader + 4);
    m_kHeader.uiHeight = GetLE32(aubHeader + 8);
    m_kHeader.eColorType = GetLE32(aubHeader + 12);
    m_kHeader.eAlphaType = GetLE32(aubHeader + 16);
    if (aubHeader[0] != 'R' || aubHeader[1] != 'A' || aubHeader[2] != 'W' || aubHeader[3] != ' ')
    {
        return false;
    }
    // A colour type without a bitmap format is no image of this kind; its top byte would not even be a
    // pixel size (type 0 gives 0 bytes per pixel, which no size bound can refuse).
    if (BitmapTypeOf(m_kHeader.eColorType) == Vrel::BM_UNKNWON)
    {
        return false;
    }
    // The bitmaps are laid over the file's bytes: every pixel the header promises must be there.
    return IsSizeAcceptable(m_kHeader.uiWidth, m_kHeader.uiHeight, BytesPerPixel()) &&
           cuiHeaderSize + PixelBytes() <= pkFile->GetFilesize();
}

Qe_UInt Vupo_RAW::GetWidth()
{
    return m_kHeader.uiWidth;
}

Qe_UInt Vupo_RAW::GetHeight()
{
    return m_kHeader.uiHeight;
}

Qe_UInt Vupo_RAW::GetColorBits()
{
    return (m_kHeader.eColorType >> 24) * 8;
}

bool Vupo_RAW::Load(Vrel_Bitmap*)
{
    return false;
}

Vupo::DecoderType Vupo_RAW::GetDecoderType()
{
    return Vupo::DECODERTYPE_RAW;
}

bool Vupo_RAW::AttachColorsAndAlphaMaskToBitmap(Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg)
{
    if (pkScreen == nullptr || pkImg == nullptr || m_pkFile == nullptr)
    {
        return false;
    }
    const Qe_UInt eColorType = BitmapTypeOf(m_kHeader.eColorType);
    const Qe_UInt eAlphaType = BitmapTypeOf(m_kHeader.eAlphaType);
    if (eColorType == Vrel::BM_UNKNWON)
    {
        return false;
    }
    const Qe_UInt uiWidth = m_kHeader.uiWidth;
    const Qe_UInt uiHeight = m_kHeader.uiHeight;
    const Qe_UInt uiColorPixelBytes = ColorBytesPerPixel();
    const Qe_UInt uiAlphaPixelBytes = AlphaBytesPerPixel();
    // Init accepted the file, so these sizes are within the image bound and fit the file.
    const size_t uiColorBytes = static_cast<size_t>(uiWidth) * uiHeight * uiColorPixelBytes;
    const size_t uiAlphaBytes = static_cast<size_t>(uiWidth) * uiHeight * uiAlphaPixelBytes;

    // The renderer loads whole pixels, so each plane must start at a multiple of its pixel size. Planes
    // used in place lie wherever the file lies in memory, and an alpha plane of wider pixels may follow
    // an odd number of colour bytes: such images are copied into one block in which each plane is
    // aligned, the alpha plane moved up to the next multiple of its pixel size.
    Qe_UByte* pubPixels = nullptr;
    size_t uiAlphaOffset = uiColorBytes;
    Qe_UByte ubBufferType = Vrel::BBT_ROM;
    Qe_UByte* pubConstant = static_cast<Qe_UByte*>(m_pkFile->GetConstantData());
    if (pubConstant != nullptr && IsAligned(pubConstant + cuiHeaderSize, uiColorPixelBytes) &&
        IsAligned(pubConstant + cuiHeaderSize + uiColorBytes, uiAlphaPixelBytes))
    {
        pubPixels = pubConstant + cuiHeaderSize;
    }
    else
    {
        if (uiAlphaPixelBytes > 1)
        {
            uiAlphaOffset = (uiColorBytes + uiAlphaPixelBytes - 1) / uiAlphaPixelBytes * uiAlphaPixelBytes;
        }
        pubPixels = static_cast<Qe_UByte*>(Qe_Malloc(uiAlphaOffset + uiAlphaBytes, 0));
        if (pubPixels == nullptr)
        {
            return false;
        }
        bool bRead = true;
        if (pubConstant != nullptr)
        {
            Qe_Memcpy(pubPixels, pubConstant + cuiHeaderSize, uiColorBytes);
            Qe_Memcpy(pubPixels + uiAlphaOffset, pubConstant + cuiHeaderSize + uiColorBytes, uiAlphaBytes);
        }
        else
        {
            Qe_UByte aubHeader[cuiHeaderSize];
            bRead = m_pkFile->Reset() && m_pkFile->Read8(aubHeader, cuiHeaderSize) == cuiHeaderSize &&
                    m_pkFile->Read8(pubPixels, static_cast<Qe_UInt>(uiColorBytes)) == uiColorBytes &&
                    m_pkFile->Read8(pubPixels + uiAlphaOffset, static_cast<Qe_UInt>(uiAlphaBytes)) ==
                        uiAlphaBytes;
        }
        if (!bRead)
        {
            Qe_Free(pubPixels, 0);
            return false;
        }
        ubBufferType = Vrel::BBT_VREL;
    }

    Vrel_Bitmap* pkColor = pkScreen->CreateBitmap(eColorType, uiWidth, uiHeight, ubBufferType, pubPixels);
    if (pkColor == nullptr)
    {
        if (ubBufferType == Vrel::BBT_VREL)
        {
            Qe_Free(pubPixels, 0);
        }
        return false;
    }
    pkImg->ReleaseBitmaps();
    pkImg->m_pkBitmap = pkColor;
    // Lets an ARGB32 bitmap find out whether any pixel is less than opaque.
    pkColor->Lock();
    pkColor->Unlock(0, 0, uiWidth - 1, uiHeight - 1);

    if (eAlphaType != Vrel::BM_UNKNWON)
    {
        Vrel_Bitmap* pkAlpha =
            pkScreen->CreateBitmap(eAlphaType, uiWidth, uiHeight, Vrel::BBT_ROM, pubPixels + uiAlphaOffset);
        if (pkAlpha != nullptr)
        {
            pkImg->m_pkAlpha = pkAlpha;
        }
    }
    return true;
}
