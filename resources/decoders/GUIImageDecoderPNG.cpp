/*
 * Decodes PNG files through libpng into a record's pixel buffer in the requested format. LoadImg
 * checks the 8-byte signature and creates libpng's structures with the codec set's allocator and
 * the Warning handler. It then calls ReadInfo, ApplyTransforms and ReadRows, each with its own
 * setjmp target, and makes its own decisions between those calls. TransformsFor picks the libpng
 * transforms for the requested format and the colour type. ApplyTransforms registers them and
 * reports the output row size, which LoadImg checks against the format before allocating. For
 * RGB_565 and BGR_565, libpng delivers 3-byte pixels that a user transform rewrites as 16-bit
 * words, and LoadImg packs the rows afterwards.
 */
#include "resources/decoders/GUIImageDecoderPNG.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIImageData.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"
#include "renderer/codecs/Vupo_ImageLimits.h"
#include "renderer/codecs/Vupo_Png.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#if PNG_LIBPNG_VER < 10600 || PNG_LIBPNG_VER >= 10700
#error "the PNG decoder is written for the libpng 1.6 interface"
#endif

namespace
{
// The display gamma, used only when the file carries a gAMA chunk.
const double cdScreenGamma = 2.2;
// Largest ancillary chunk libpng may allocate, and the most ancillary chunks it keeps, as for the codecs.
const png_alloc_size_t cuiMaxChunkBytes = 1024 * 1024;
const png_uint_32 cuiMaxCachedChunks = 128;

// The transforms of one colour type and requested format.
enum Transform_t : Qe_UInt
{
    // Bit flags that are combined with OR; ApplyTransforms tests each one.
    T_GRAY_TO_RGB = 1u << 0,
    T_PALETTE_TO_RGB = 1u << 1,
    T_STRIP_ALPHA = 1u << 2,
    T_RGB_TO_GRAY = 1u << 3,
    T_FILLER_BEFORE = 1u << 4,
    T_FILLER_AFTER = 1u << 5,
    T_BGR = 1u << 6,
    T_SWAP_ALPHA = 1u << 7,
    T_565 = 1u << 8,
    T_NONE = 1u << 9,   // in the table, without transforms
    T_UNKNOWN = 1u << 10 // not in the table
};

// The transforms for a requested format and a colour type (grey with alpha as grey).
Qe_UInt TransformsFor(CGUICommonEnums::ImageType_t eRequested, int iColorType)
{
    typedef CGUICommonEnums E;
    // Column 0 is grey with or without alpha, 1 is RGB, 2 is palette and 3 is anything else; from
    // LoadImg, only RGB with alpha reaches column 3. For example, BGR_888 from a palette file
    // gives P2R | T_BGR.
    const int iColumn = iColorType == PNG_COLOR_TYPE_GRAY || iColorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 0
                        : iColorType == PNG_COLOR_TYPE_RGB                                           ? 1
                        : iColorType == PNG_COLOR_TYPE_PALETTE                                       ? 2
                                                                                                     : 3;
    const Qe_UInt G2R = T_GRAY_TO_RGB;
    const Qe_UInt P2R = T_PALETTE_TO_RGB;
    switch (eRequested)
    {
        case E::ALPHA_8:
        {
            const Qe_UInt aui[4] = {T_STRIP_ALPHA, T_STRIP_ALPHA | T_RGB_TO_GRAY,
                                    P2R | T_STRIP_ALPHA | T_RGB_TO_GRAY, T_STRIP_ALPHA | T_RGB_TO_GRAY};
            return aui[iColumn];
        }
        case E::RGB_565:
        {
            // Palette files cannot become 565: T_UNKNOWN makes LoadImg throw.
            const Qe_UInt aui[4] = {G2R | T_565, T_565, T_UNKNOWN, T_STRIP_ALPHA | T_565};
            return aui[iColumn];
        }
        case E::BGR_565:
        {
            const Qe_UInt aui[4] = {G2R | T_BGR | T_565, T_BGR | T_565, T_UNKNOWN, T_STRIP_ALPHA | T_BGR | T_565};
            return aui[iColumn];
        }
        case E::RGB_888:
        {
            const Qe_UInt aui[4] = {G2R, T_NONE, P2R, T_STRIP_ALPHA};
            return aui[iColumn];
        }
        case E::BGR_888:
        {
            const Qe_UInt aui[4] = {G2R | T_BGR, T_BGR, P2R | T_BGR, T_STRIP_ALPHA | T_BGR};
            return aui[iColumn];
        }
        case E::ARGB_8888:
        {
            // RGB with alpha already has four bytes per pixel; only the alpha moves from last to
            // first.
            const Qe_UInt aui[4] = {G2R | T_FILLER_BEFORE, T_FILLER_BEFORE, P2R | T_FILLER_BEFORE, T_SWAP_ALPHA};
            return aui[iColumn];
        }
        case E::ABGR_8888:
        {
            const Qe_UInt aui[4] = {G2R | T_FILLER_BEFORE | T_BGR, T_FILLER_BEFORE | T_BGR,
                                    P2R | T_FILLER_BEFORE | T_BGR, T_SWAP_ALPHA | T_BGR};
            return aui[iColumn];
        }
        case E::RGBA_8888:
        {
            const Qe_UInt aui[4] = {G2R | T_FILLER_AFTER, T_FILLER_AFTER, P2R | T_FILLER_AFTER, T_NONE};
            return aui[iColumn];
        }
        case E::BGRA_8888:
        {
            const Qe_UInt aui[4] = {G2R | T_FILLER_AFTER | T_BGR, T_FILLER_AFTER | T_BGR,
                                    P2R | T_FILLER_AFTER | T_BGR, T_BGR};
            return aui[iColumn];
        }
        // Every other format, IMAGE_FORMAT included, is unknown here.
        default:
            return T_UNKNOWN;
    }
}

// libpng's limits (the chunk limits set in ReadInfo) are warnings while reading: the read would go on
// and allocate what the file declares. Those end the read as libpng's errors do; the others are shown
// as libpng shows them.
void Warning(png_structp psPng, png_const_charp pcMessage)
{
    // png_error long-jumps to the setjmp of whichever read step is running, so hitting a limit
    // ends the read.
    if (Vupo_Png::IsLimitWarning(pcMessage))
    {
        png_error(psPng, pcMessage);
    }
    std::fprintf(stderr, "libpng warning: %s\n", pcMessage != nullptr ? pcMessage : "");
}

void Log(const Qe_Char* pcPrefix, const Qe_String& kMessage, int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(pcPrefix, kMessage, "GUIImageDecoderPNG", Qe_String(iLine));
}

// libpng's structures of one decode; destroyed at the latest when the decode ends.
struct PngRead_t
{
    png_structp psPng = nullptr;
    png_infop psInfo = nullptr;

    ~PngRead_t() { Destroy(); }
    // Can be called more than once: the pointers are nulled, and the info pointer is passed only
    // when it was created.
    void Destroy()
    {
        if (psPng != nullptr)
        {
            png_destroy_read_struct(&psPng, psInfo != nullptr ? &psInfo : nullptr, nullptr);
        }
        psPng = nullptr;
        psInfo = nullptr;
    }
};

// The image header as libpng reports it.
struct Header_t
{
    png_uint_32 uiWidth = 0;
    png_uint_32 uiHeight = 0;
    int iBitDepth = 0;
    int iColorType = 0;
    png_size_t uiRowBytes = 0;
};

// The libpng calls between two decisions of the decoder, each behind its own jump target. Nothing
// with a destructor lives in these frames; a libpng error makes them return false.
bool ReadInfo(PngRead_t& rkRead, Qe_File* pkFile, Header_t& rkHeader)
{
    if (setjmp(png_jmpbuf(rkRead.psPng)))
    {
        return false;
    }
    // Sizes come from the file: the codecs' bound, before libpng allocates rows or chunks.
    png_set_user_limits(rkRead.psPng, Vupo_ImageLimits::cuiMaxWidth, Vupo_ImageLimits::cuiMaxHeight);
    png_set_chunk_malloc_max(rkRead.psPng, cuiMaxChunkBytes);
    png_set_chunk_cache_max(rkRead.psPng, cuiMaxCachedChunks);
    png_set_read_fn(rkRead.psPng, pkFile, CGUIImageDecoderPNG::ReadPNGData);
    // LoadImg has already taken the 8 signature bytes from the file, so libpng must not expect
    // them again.
    png_set_sig_bytes(rkRead.psPng, 8);
    // Reads everything up to the image data, running the limit checks on the header and the
    // chunks.
    png_read_info(rkRead.psPng, rkRead.psInfo);
    png_get_IHDR(rkRead.psPng, rkRead.psInfo, &rkHeader.uiWidth, &rkHeader.uiHeight, &rkHeader.iBitDepth,
                 &rkHeader.iColorType, nullptr, nullptr, nullptr);
    // 16-bit samples become 8-bit, so every later byte count can assume one byte per sample.
    if (rkHeader.iBitDepth == 16)
    {
        png_set_strip_16(rkRead.psPng);
    }
    return true;
}

bool ApplyTransforms(PngRead_t& rkRead, Qe_UInt uiTransforms, Qe_UByte ubFiller, Header_t& rkHeader)
{
    if (setjmp(png_jmpbuf(rkRead.psPng)))
    {
        return false;
    }
    png_structp psPng = rkRead.psPng;
    if (uiTransforms & T_GRAY_TO_RGB)
    {
        png_set_gray_to_rgb(psPng);
    }
    if (uiTransforms & T_PALETTE_TO_RGB)
    {
        png_set_palette_to_rgb(psPng);
    }
    if (uiTransforms & T_STRIP_ALPHA)
    {
        png_set_strip_alpha(psPng);
    }
    if (uiTransforms & T_RGB_TO_GRAY)
    {
        // Error action 1 converts silently. The red and green weights are in units of 1/100000,
        // and blue gets the remaining 7218.
        png_set_rgb_to_gray_fixed(psPng, 1, 21268, 71514);
    }
    if (uiTransforms & T_FILLER_BEFORE)
    {
        png_set_filler(psPng, ubFiller, PNG_FILLER_BEFORE);
    }
    if (uiTransforms & T_FILLER_AFTER)
    {
        png_set_filler(psPng, ubFiller, PNG_FILLER_AFTER);
    }
    if (uiTransforms & T_BGR)
    {
        png_set_bgr(psPng);
    }
    if (uiTransforms & T_SWAP_ALPHA)
    {
        png_set_swap_alpha(psPng);
    }
    if (uiTransforms & T_565)
    {
        png_set_read_user_transform_fn(psPng, CGUIImageDecoderPNG::TransformPNGDataToRGB565);
    }
    double dFileGamma = 0.0;
    // Without a gAMA chunk, no gamma correction is applied.
    if (png_get_gAMA(psPng, rkRead.psInfo, &dFileGamma) != 0)
    {
        png_set_gamma(psPng, cdScreenGamma, dFileGamma);
    }
    // After this call, IHDR and rowbytes describe the transformed rows. A user transform does not
    // change the reported pixel size, so 565 rows still report 3 bytes per pixel.
    png_read_update_info(psPng, rkRead.psInfo);
    png_get_IHDR(psPng, rkRead.psInfo, &rkHeader.uiWidth, &rkHeader.uiHeight, &rkHeader.iBitDepth,
                 &rkHeader.iColorType, nullptr, nullptr, nullptr);
    rkHeader.uiRowBytes = png_get_rowbytes(psPng, rkRead.psInfo);
    return true;
}

bool ReadRows(PngRead_t& rkRead, png_bytepp ppRows)
{
    if (setjmp(png_jmpbuf(rkRead.psPng)))
    {
        return false;
    }
    // All rows are read in one call into the pointers LoadImg set up. png_read_end with no info
    // structure skips the chunks after the image data.
    png_read_image(rkRead.psPng, ppRows);
    png_read_end(rkRead.psPng, nullptr);
    return true;
}
} // namespace

CGUIImageDecoderPNG::CGUIImageDecoderPNG()
{
    SupportAllImageTypes();
    m_kSupportedFileExtensions.Add("*.png");
}

CGUIImageDecoderPNG::~CGUIImageDecoderPNG() {}

// libpng's read callback; the file is recovered from the io pointer set in ReadInfo.
void CGUIImageDecoderPNG::ReadPNGData(png_structp psPng, png_bytep pubData, png_size_t uiLength)
{
    Qe_File* pkFile = static_cast<Qe_File*>(png_get_io_ptr(psPng));
    if (pkFile == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "WARNING: ", "CGUIImageLoader::ReadPNGData: Trying to read data of uninitialized file.\n", "", "");
        return;
    }
    // The codec set's reader: a short read is a libpng error.
    Vupo_Png::png_read_data(psPng, pubData, uiLength);
}

// Runs after libpng's own transforms on each 8-bit RGB row, so with T_BGR blue arrives first and
// takes the top five bits. Words are stored low byte first: red 255, 0, 0 gives 0xF800, stored as
// the bytes 00 F8.
void CGUIImageDecoderPNG::TransformPNGDataToRGB565(png_structp, png_row_infop psRowInfo, png_bytep pubData)
{
    const png_bytep pubIn = pubData;
    for (png_uint_32 x = 0; x < psRowInfo->width; ++x)
    {
        const png_byte* pubPixel = pubIn + static_cast<size_t>(x) * 3;
        const Qe_UInt uiWord = ((pubPixel[0] >> 3u) << 11) | ((pubPixel[1] >> 2u) << 5) | (pubPixel[2] >> 3u);
        // Pixel x's word goes to bytes 2x and 2x + 1, before its own bytes 3x to 3x + 2: no pixel that
        // is still to be read is overwritten.
        pubData[x * 2] = static_cast<png_byte>(uiWord);
        pubData[x * 2 + 1] = static_cast<png_byte>(uiWord >> 8);
    }
}

Qe_Bool CGUIImageDecoderPNG::LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile)
{
    typedef CGUICommonEnums E;
    E::ImageType_t eRequested = rkImageData.GetImageType();
    // A refused format, a missing file or a failed rewind ends the load before anything is read.
    if (IsRefused(eRequested) || pkFile == nullptr || !pkFile->Reset())
    {
        return false;
    }
    png_byte aubSignature[8];
    // png_sig_cmp returns 0 only for the full PNG signature.
    if (pkFile->Read8(aubSignature, 8) != 8 || png_sig_cmp(aubSignature, 0, 8) != 0)
    {
        return false;
    }
    PngRead_t kRead;
    // Warning replaces libpng's warning output. No error callback is given, so libpng's errors
    // long-jump to the active setjmp.
    kRead.psPng = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Warning, nullptr,
                                           Vupo_Png::png_user_malloc, Vupo_Png::png_user_free);
    if (kRead.psPng == nullptr)
    {
        return false;
    }
    kRead.psInfo = png_create_info_struct(kRead.psPng);
    // Failures from here on return through kRead's destructor, which frees whatever was created.
    if (kRead.psInfo == nullptr)
    {
        return false;
    }
    const Qe_Char* pcLibpngError = "CGUIImageDecoderPNG::LoadImg: libPNG error, png_destroy_read_struct() will be called.\n";
    Header_t kHeader;
    if (!ReadInfo(kRead, pkFile, kHeader))
    {
        Log("ERROR: ", pcLibpngError, __LINE__);
        return false;
    }
    const int iColorType = kHeader.iColorType;

    Qe_UInt uiTransforms = T_NONE;
    // IMAGE_FORMAT uses no transforms and maps only grey, RGB and RGB with alpha; palette and
    // grey-with-alpha files are refused.
    if (eRequested == E::IMAGE_FORMAT)
    {
        switch (iColorType)
        {
            case PNG_COLOR_TYPE_GRAY:
                eRequested = E::ALPHA_8;
                break;
            case PNG_COLOR_TYPE_RGB:
                eRequested = E::RGB_888;
                break;
            case PNG_COLOR_TYPE_RGB_ALPHA:
                eRequested = E::RGBA_8888;
                break;
            case PNG_COLOR_TYPE_PALETTE:
                Log("ERROR: ",
                    "CGUIImageDecoderPNG::LoadImg: Unhandled PNG color type PNG_COLOR_TYPE_PALETTE (without "
                    "transformation)\n",
                    __LINE__);
                return false;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                Log("ERROR: ",
                    "CGUIImageDecoderPNG::LoadImg: Unhandled PNG color type PNG_COLOR_TYPE_GRAY_ALPHA (without "
                    "transformation)\n",
                    __LINE__);
                return false;
            default:
                Log("ERROR: ",
                    Qe_String("CGUIImageDecoderPNG::LoadImg: Unknown PNG color type (without transformation): ") +
                        Qe_String(static_cast<Qe_Int>(iColorType)) + "\n",
                    __LINE__);
                return false;
        }
        rkImageData.SetImageType(eRequested);
    }
    else if (iColorType != PNG_COLOR_TYPE_GRAY && iColorType != PNG_COLOR_TYPE_RGB &&
             iColorType != PNG_COLOR_TYPE_PALETTE && iColorType != PNG_COLOR_TYPE_GRAY_ALPHA &&
             iColorType != PNG_COLOR_TYPE_RGB_ALPHA)
    {
        Log("ERROR: ",
            Qe_String("CGUIImageDecoderPNG::LoadImg: Unknown PNG color type (with transformation: ") +
                Qe_String(static_cast<Qe_Int>(iColorType)) + "\n",
            __LINE__);
        return false;
    }
    else
    {
        // An explicitly requested format goes through the table; 16-bit depths were already
        // reduced in ReadInfo.
        uiTransforms = TransformsFor(eRequested, iColorType);
        if (uiTransforms & T_UNKNOWN)
        {
            // libpng's structures go before the exception leaves.
            kRead.Destroy();
            Log("ERROR: ", "CGUIImageDecoderPNG::LoadImg: Unknown destination format.\n", __LINE__);
            throw CGUIException();
        }
    }
    // Source alpha follows the file's colour type, even when the transforms strip the alpha.
    rkImageData.SetSourceAlpha(iColorType == PNG_COLOR_TYPE_GRAY_ALPHA || iColorType == PNG_COLOR_TYPE_RGB_ALPHA);

    if (!ApplyTransforms(kRead, uiTransforms, rkImageData.GetFiller(), kHeader))
    {
        Log("ERROR: ", pcLibpngError, __LINE__);
        return false;
    }
    const Qe_UInt uiWidth = kHeader.uiWidth;
    const Qe_UInt uiHeight = kHeader.uiHeight;
    rkImageData.SetWidth(uiWidth);
    rkImageData.SetHeight(uiHeight);
    // 565 pixels arrive as 3 bytes each and are packed down to 2 later.
    const bool b16Bit = eRequested == E::RGB_565 || eRequested == E::BGR_565;
    const Qe_UInt uiReadBytes = b16Bit ? 3 : rkImageData.GetBytePerPixel();
    const Qe_UInt64 uiExpected = static_cast<Qe_UInt64>(uiWidth) * uiReadBytes;
    // For example, ALPHA_8 from a 1-bit grey file 100 pixels wide expects 100 bytes per row, but
    // libpng reports 13. That case only warns, while a libpng row longer than expected would
    // overrun the buffer, so it fails.
    if (uiExpected != kHeader.uiRowBytes)
    {
        const Qe_String kMessage =
            Qe_String("CGUIImageDecoderPNG::LoadImg: transformation error: image row size (") +
            Qe_String(static_cast<Qe_UInt>(uiExpected)) + " Bytes) is not equal to PNG's rowbytes value (" +
            Qe_String(static_cast<Qe_UInt>(kHeader.uiRowBytes)) + " Bytes).\n";
        if (kHeader.uiRowBytes > uiExpected)
        {
            Log("ERROR: ", kMessage, __LINE__);
            return false;
        }
        CGUIComponentManager::GetInstance().GetTrace().Log("WARNING: ", kMessage, "", "");
    }
    // The bound is checked at the read size, which is the largest buffer this load allocates.
    if (!IsSizeAcceptable(uiWidth, uiHeight, uiReadBytes))
    {
        return false;
    }

    // Rows shorter than expected leave the rest of each row zero rather than undefined.
    const Qe_UInt64 uiBytes = uiExpected * uiHeight;
    // A failed nothrow allocation returns false, and both buffers are freed by their unique_ptrs
    // on every exit.
    std::unique_ptr<Qe_UByte[]> apubPixels(uiExpected != kHeader.uiRowBytes ? new (std::nothrow) Qe_UByte[uiBytes]()
                                                                           : new (std::nothrow) Qe_UByte[uiBytes]);
    std::unique_ptr<png_bytep[]> appRows(new (std::nothrow) png_bytep[uiHeight]);
    if (!apubPixels || !appRows)
    {
        return false;
    }
    // Each row pointer lies uiExpected bytes after the previous one.
    for (Qe_UInt y = 0; y < uiHeight; ++y)
    {
        appRows[y] = apubPixels.get() + static_cast<size_t>(y) * uiExpected;
    }
    if (!ReadRows(kRead, appRows.get()))
    {
        Log("ERROR: ", pcLibpngError, __LINE__);
        return false;
    }
    // libpng's memory is released before the packing allocation.
    kRead.Destroy();

    if (b16Bit)
    {
        // The 565 words sit at the start of each 3-byte-per-pixel row: the rows are packed together.
        Qe_UByte* pubPacked = new (std::nothrow) Qe_UByte[static_cast<Qe_UInt64>(uiWidth) * 2 * uiHeight];
        if (pubPacked == nullptr)
        {
            return false;
        }
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            // For example, at 4 pixels wide the rows are 12 bytes apart in the read buffer and 8
            // in the packed one; the first 8 bytes of each row are kept.
            std::memcpy(pubPacked + static_cast<size_t>(y) * uiWidth * 2, appRows[y], static_cast<size_t>(uiWidth) * 2);
        }
        // reset frees the buffer that held 3 bytes per pixel.
        apubPixels.reset(pubPacked);
    }
    // The record takes over the buffer, which was allocated with new[] as the decoder contract
    // requires.
    rkImageData.SetData(apubPixels.release());
    rkImageData.SetMemoryType(CGUIImageData::MT_MANAGED_INTERNAL);
    return true;
}
