#include "renderer/codecs/Vupo_Png.h"

#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/codecs/Vupo_ImageLimits.h"

#include <climits>
#include <csetjmp>
#include <cstring>

#if PNG_LIBPNG_VER < 10600 || PNG_LIBPNG_VER >= 10700
#error "the PNG decoder is written for the libpng 1.6 interface"
#endif

namespace
{
// The interface version the decoder asks libpng for; any 1.6 release serves it.
const char cacPngVersion[] = "1.6.37";

// Largest ancillary chunk libpng may allocate (text, palettes, colour profiles, Exif), and the most
// ancillary chunks it keeps: far above what any image for a small screen carries.
const png_alloc_size_t cuiMaxChunkBytes = 1024 * 1024;
const png_uint_32 cuiMaxCachedChunks = 128;
} // namespace

double Vupo_Png::m_dScreenGamma = 2.2;

Vupo_Png::Vupo_Png()
    : m_bHasAlpha(false), m_uiWidth(0), m_uiHeight(0), m_uiColorBits(0), png_ptr(nullptr), info_ptr(nullptr)
{
}

Vupo_Png::~Vupo_Png()
{
    Release();
}

void Vupo_Png::png_read_data(png_structp png_ptr, png_bytep data, png_size_t length)
{
    Qe_File* pkFile = static_cast<Qe_File*>(png_get_io_ptr(png_ptr));
    // A short read is an error: libpng would otherwise go on with bytes that were never read.
    if (length > UINT_MAX || pkFile->Read8(data, static_cast<Qe_UInt>(length)) != length)
    {
        png_error(png_ptr, "read error");
    }
}

bool Vupo_Png::IsLimitWarning(png_const_charp pcMessage)
{
    static const char* const capcFragments[] = {"too large", "chunk cache", "exceeds", "memory", "limit"};
    if (pcMessage == nullptr)
    {
        return false;
    }
    for (const char* pcFragment : capcFragments)
    {
        if (std::strstr(pcMessage, pcFragment) != nullptr)
        {
            return true;
        }
    }
    return false;
}

png_voidp Vupo_Png::png_user_malloc(png_structp, png_alloc_size_t size)
{
    return Qe_Malloc(size, 0);
}

void Vupo_Png::png_user_free(png_structp, png_voidp ptr)
{
    Qe_Free(ptr, 0);
}

void Vupo_Png::png_cexcept_error(png_structp png_ptr, png_const_charp)
{
    // The message is not shown; the call in progress ends in the setjmp of ReadHeader or ReadRows.
    png_longjmp(png_ptr, 1);
}

void Vupo_Png::png_silent_warning(png_structp png_ptr, png_const_charp pcMessage)
{
    // Warnings do not stop decoding, and the codec set writes no log lines. A limit reached ends the
    // read like an error: the call in progress ends in the setjmp of ReadHeader or ReadRows.
    if (IsLimitWarning(pcMessage))
    {
        png_longjmp(png_ptr, 1);
    }
}

bool Vupo_Png::Init(Qe_File* pkFile)
{
    // The state of a file that was accepted but never loaded or released.
    Release();
    m_bHasAlpha = false;
    m_pkFile = pkFile;
    if (pkFile == nullptr)
    {
        return false;
    }
    png_byte aubSignature[8];
    if (pkFile->Read8(aubSignature, 8) != 8 || png_sig_cmp(aubSignature, 0, 8) != 0)
    {
        return false;
    }
    png_ptr = png_create_read_struct_2(cacPngVersion, nullptr, png_cexcept_error, png_silent_warning, nullptr,
                                       png_user_malloc, png_user_free);
    if (png_ptr == nullptr)
    {
        return false;
    }
    info_ptr = png_create_info_struct(png_ptr);
    if (info_ptr == nullptr || !ReadHeader())
    {
        Release();
        return false;
    }
    return true;
}

bool Vupo_Png::ReadHeader()
{
    // Nothing with a destructor lives in this frame: libpng's errors long-jump back here.
    if (setjmp(png_jmpbuf(png_ptr)))
    {
        return false;
    }
    png_set_user_limits(png_ptr, Vupo_ImageLimits::cuiMaxWidth, Vupo_ImageLimits::cuiMaxHeight);
    png_set_chunk_malloc_max(png_ptr, cuiMaxChunkBytes);
    png_set_chunk_cache_max(png_ptr, cuiMaxCachedChunks);
    png_set_read_fn(png_ptr, m_pkFile, png_read_data);
    png_set_sig_bytes(png_ptr, 8);
    png_read_info(png_ptr, info_ptr);

    png_uint_32 uiWidth = 0;
    png_uint_32 uiHeight = 0;
    int iBitDepth = 0;
    int iColorType = 0;
    png_get_IHDR(png_ptr, info_ptr, &uiWidth, &uiHeight, &iBitDepth, &iColorType, nullptr, nullptr, nullptr);

    // Everything becomes 8-bit blue, green, red, alpha; images without alpha get an opaque filler.
    if (iBitDepth == 16)
    {
        png_set_strip_16(png_ptr);
    }
    if (iColorType == PNG_COLOR_TYPE_PALETTE)
    {
        png_set_expand(png_ptr);
        png_set_filler(png_ptr, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png_ptr);
    }
    if (iBitDepth < 8)
    {
        png_set_expand(png_ptr);
    }
    if (png_get_valid(png_ptr, info_ptr, PNG_INFO_tRNS) != 0)
    {
        png_set_expand(png_ptr);
    }
    if (iColorType == PNG_COLOR_TYPE_GRAY || iColorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        png_set_gray_to_rgb(png_ptr);
        png_set_filler(png_ptr, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png_ptr);
    }
    if (iColorType == PNG_COLOR_TYPE_RGB_ALPHA)
    {
        png_set_bgr(png_ptr);
    }
    if (iColorType == PNG_COLOR_TYPE_RGB)
    {
        png_set_filler(png_ptr, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png_ptr);
    }
    double dFileGamma = 0.0;
    if (png_get_gAMA(png_ptr, info_ptr, &dFileGamma) != 0)
    {
        png_set_gamma(png_ptr, m_dScreenGamma, dFileGamma);
    }
    // Interlaced images are read whole by png_read_image only with the pass handling switched on.
    png_set_interlace_handling(png_ptr);
    png_read_update_info(png_ptr, info_ptr);
    png_get_IHDR(png_ptr, info_ptr, &uiWidth, &uiHeight, &iBitDepth, &iColorType, nullptr, nullptr, nullptr);

    // Rows must come out as exactly four bytes per pixel: they are written into ARGB32 rows.
    if (png_get_rowbytes(png_ptr, info_ptr) != static_cast<png_size_t>(uiWidth) * 4 ||
        !IsSizeAcceptable(uiWidth, uiHeight, 4))
    {
        return false;
    }
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_uiColorBits = static_cast<Qe_UInt>(iBitDepth);
    m_bHasAlpha = iColorType == PNG_COLOR_TYPE_RGB_ALPHA;
    return true;
}

bool Vupo_Png::ReadRows(png_bytepp ppRows)
{
    if (setjmp(png_jmpbuf(png_ptr)))
    {
        return false;
    }
    png_read_image(png_ptr, ppRows);
    png_read_end(png_ptr, nullptr);
    return true;
}

void Vupo_Png::Release()
{
    if (png_ptr != nullptr)
    {
        png_destroy_read_struct(&png_ptr, info_ptr != nullptr ? &info_ptr : nullptr, nullptr);
    }
    png_ptr = nullptr;
    info_ptr = nullptr;
}

Qe_UInt Vupo_Png::GetWidth()
{
    return m_uiWidth;
}

Qe_UInt Vupo_Png::GetHeight()
{
    return m_uiHeight;
}

Qe_UInt Vupo_Png::GetColorBits()
{
    return m_uiColorBits;
}

bool Vupo_Png::HasAlpha()
{
    return m_bHasAlpha;
}

Vupo::DecoderType Vupo_Png::GetDecoderType()
{
    return Vupo::DECODERTYPE_PNG;
}

bool Vupo_Png::Load(Vrel_Bitmap* pkBitmap)
{
    if (png_ptr == nullptr)
    {
        return false;
    }
    Qe_UByte* pubPixels = LockTarget(pkBitmap, m_uiWidth, m_uiHeight);
    if (pubPixels == nullptr)
    {
        Release();
        return false;
    }
    png_bytepp ppRows = static_cast<png_bytepp>(Qe_Malloc(sizeof(png_bytep) * m_uiHeight, 0));
    bool bOk = ppRows != nullptr;
    if (bOk)
    {
        const Qe_UInt uiPitch = pkBitmap->GetPitch();
        for (Qe_UInt i = 0; i < m_uiHeight; ++i)
        {
            ppRows[i] = pubPixels + static_cast<size_t>(i) * uiPitch;
        }
        bOk = ReadRows(ppRows);
        Qe_Free(ppRows, 0);
    }
    Release();
    // Unlocking lets the bitmap find out whether any decoded pixel is less than opaque.
    UnlockTarget(pkBitmap);
    m_bHasAlpha = bOk && pkBitmap->HasAlpha();
    return bOk;
}
