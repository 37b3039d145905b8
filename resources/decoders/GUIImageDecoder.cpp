/*
 * Keeps a per-decoder table of image types with a supported flag each, and answers whether a type
 * is refused, writable or of acceptable size. It also converts one colour into the byte layout of
 * an output type. The constructor enters every type of the fixed order below as unsupported, so
 * each listed type is refused until SupportAllImageTypes marks them all supported.
 * WriteConvertedColor reads an ARGB_8888 or byte-ordered RGB_565 colour, packs it once into a
 * small buffer and repeats it uiCount times at pubDest plus rubIndex. It then advances rubIndex
 * past what it wrote, or past ubAdvance bytes per copy when a type cannot be handled.
 */
#include "resources/decoders/GUIImageDecoder.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "renderer/codecs/Vupo_ImageLimits.h"

namespace
{
// Order of the supported-type table; the constructor copies it entry by entry, so IsRefused scans
// in this order and only these types can ever be refused.
const CGUICommonEnums::ImageType_t caeTableOrder[CGUIImageDecoder::cuiNofSupportedImageTypes] = {
    CGUICommonEnums::IMAGE_FORMAT, CGUICommonEnums::ALPHA_8,    CGUICommonEnums::RGB_565,
    CGUICommonEnums::BGR_565,      CGUICommonEnums::ABGR_4444,  CGUICommonEnums::BGRA_4444,
    CGUICommonEnums::RGB_565_A8,   CGUICommonEnums::RGB_888,    CGUICommonEnums::BGR_888,
    CGUICommonEnums::ARGB_8888,    CGUICommonEnums::ABGR_8888,  CGUICommonEnums::RGBA_8888,
    CGUICommonEnums::BGRA_8888,    CGUICommonEnums::RGB_8888};

// Logs through the shared trace of the component manager, tagged with this decoder's name and the
// caller's source line.
void LogError(const Qe_Char* pcMessage, int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", pcMessage, "GUIImageDecoder", Qe_String(iLine));
}

// An 8-bit channel reduced to 4 bits: channel x 15 / 255, rounded down.
inline Qe_UInt To4(Qe_UInt uiChannel)
{
    // For example 255 gives 15, 200 gives 11, and anything below 17 gives 0.
    return uiChannel / 17;
}
} // namespace

CGUIImageDecoder::CGUIImageDecoder()
{
    // Every entry starts refused, so IsRefused lets no listed type through until
    // SupportAllImageTypes has run.
    for (Qe_UInt i = 0; i < cuiNofSupportedImageTypes; ++i)
    {
        m_kSupportedImageTypes[i].eImageType = caeTableOrder[i];
        m_kSupportedImageTypes[i].bSupported = false;
    }
}

CGUIImageDecoder::~CGUIImageDecoder() {}

void CGUIImageDecoder::SupportAllImageTypes()
{
    for (SupportedImageTypes_t& rkEntry : m_kSupportedImageTypes)
    {
        rkEntry.bSupported = true;
    }
}

// Linear search by type; a type absent from the table is reported as not refused, while a listed
// type depends on its flag.
Qe_Bool CGUIImageDecoder::IsRefused(CGUICommonEnums::ImageType_t eImageType) const
{
    for (const SupportedImageTypes_t& rkEntry : m_kSupportedImageTypes)
    {
        if (rkEntry.eImageType == eImageType)
        {
            return !rkEntry.bSupported;
        }
    }
    return false;
}

Qe_Bool CGUIImageDecoder::IsSizeAcceptable(Qe_UInt64 uiWidth, Qe_UInt64 uiHeight, Qe_UInt64 uiBytesPerPixel)
{
    // The check is wholly that of Vupo_ImageLimits::Accepts.
    return Vupo_ImageLimits::Accepts(uiWidth, uiHeight, uiBytesPerPixel);
}

Qe_Bool CGUIImageDecoder::IsWritable(CGUICommonEnums::ImageType_t eImageType)
{
    // Lists exactly the output types for which WriteConvertedColor packs bytes; IMAGE_FORMAT,
    // RGB_565_A8 and every other type give false.
    switch (eImageType)
    {
        case CGUICommonEnums::ALPHA_8:
        case CGUICommonEnums::RGB_565:
        case CGUICommonEnums::BGR_565:
        case CGUICommonEnums::ABGR_4444:
        case CGUICommonEnums::BGRA_4444:
        case CGUICommonEnums::RGB_888:
        case CGUICommonEnums::BGR_888:
        case CGUICommonEnums::ARGB_8888:
        case CGUICommonEnums::ABGR_8888:
        case CGUICommonEnums::RGBA_8888:
        case CGUICommonEnums::BGRA_8888:
        case CGUICommonEnums::RGB_8888:
            return true;
        default:
            return false;
    }
}

// On success rubIndex grows by the real output width times uiCount, and ubAdvance is used only to
// skip when nothing can be written. A uiCount of zero writes nothing and leaves rubIndex
// unchanged. pubDest must have room for uiCount copies from rubIndex on.
void CGUIImageDecoder::WriteConvertedColor(Qe_UInt uiColor, CGUICommonEnums::ImageType_t eInput,
                                           CGUICommonEnums::ImageType_t eOutput, Qe_UByte* pubDest,
                                           Qe_UInt& rubIndex, Qe_UByte ubAdvance, Qe_UInt uiCount)
{
    Qe_UInt uiA;
    Qe_UInt uiR;
    Qe_UInt uiG;
    Qe_UInt uiB;
    // The 16-bit outputs of a 565 colour keep its own 5- and 6-bit channels.
    Qe_UInt uiR5;
    Qe_UInt uiG6;
    Qe_UInt uiB5;
    bool bFrom565 = false;
    // The reduced channels are taken by dropping low bits, so 16-bit outputs need no second
    // branch: red 0xFF gives 31 and green 0x80 gives 32.
    if (eInput == CGUICommonEnums::ARGB_8888)
    {
        uiA = uiColor >> 24;
        uiR = (uiColor >> 16) & 0xFF;
        uiG = (uiColor >> 8) & 0xFF;
        uiB = uiColor & 0xFF;
        uiR5 = uiR >> 3;
        uiG6 = uiG >> 2;
        uiB5 = uiB >> 3;
    }
    else if (eInput == CGUICommonEnums::RGB_565)
    {
        bFrom565 = true;
        // The colour holds the stored bytes b0 (low byte of the pixel) x 256 + b1.
        const Qe_UInt uiPixel = ((uiColor & 0xFF) << 8) | ((uiColor >> 8) & 0xFF);
        uiR5 = uiPixel >> 11;
        uiG6 = (uiPixel >> 5) & 0x3F;
        uiB5 = uiPixel & 0x1F;
        uiR = uiR5 * 8 + 7;
        uiG = uiG6 * 4;
        uiB = uiB5 * 8;
        // A 565 colour carries no alpha, so it is taken as opaque.
        uiA = 255;
    }
    else
    {
        LogError("CGUIImageLoader::WriteConvertedColor: not supported source format.\n", __LINE__);
        // Skipping still moves rubIndex by ubAdvance per copy, so the caller's later writes keep
        // their positions.
        rubIndex += static_cast<Qe_UInt>(ubAdvance) * uiCount;
        return;
    }

    Qe_UByte aubPixel[4];
    Qe_UInt uiBytes = 0;
    switch (eOutput)
    {
        case CGUICommonEnums::ALPHA_8:
            // The weights sum to 32768, so shifting by 15 keeps the result in 0..255: white gives
            // 255 and pure red gives 54.
            aubPixel[0] = static_cast<Qe_UByte>((uiG * 23434 + uiR * 6969 + uiB * 2365) >> 15);
            uiBytes = 1;
            break;
        case CGUICommonEnums::RGB_565:
            if (bFrom565)
            {
                // The stored bytes go back out unchanged and in their original order, so a 565
                // source is never repacked.
                aubPixel[0] = static_cast<Qe_UByte>(uiColor >> 8);
                aubPixel[1] = static_cast<Qe_UByte>(uiColor);
            }
            else
            {
                const Qe_UInt uiWord = (uiR5 << 11) | (uiG6 << 5) | uiB5;
                // Written low byte first, the same order in which a 565 source is read.
                aubPixel[0] = static_cast<Qe_UByte>(uiWord);
                aubPixel[1] = static_cast<Qe_UByte>(uiWord >> 8);
            }
            uiBytes = 2;
            break;
        case CGUICommonEnums::BGR_565:
        {
            // Like RGB_565 with the red and blue fields swapped, and always repacked, even for a
            // 565 source.
            const Qe_UInt uiWord = (uiB5 << 11) | (uiG6 << 5) | uiR5;
            aubPixel[0] = static_cast<Qe_UByte>(uiWord);
            aubPixel[1] = static_cast<Qe_UByte>(uiWord >> 8);
            uiBytes = 2;
            break;
        }
        case CGUICommonEnums::ABGR_4444:
            // Each byte holds two 4-bit channels, low nibble first: red and green in the first
            // byte, blue and alpha in the second.
            aubPixel[0] = static_cast<Qe_UByte>(To4(uiR) | (To4(uiG) << 4));
            aubPixel[1] = static_cast<Qe_UByte>(To4(uiB) | (To4(uiA) << 4));
            uiBytes = 2;
            break;
        case CGUICommonEnums::BGRA_4444:
            // Alpha and green share the first byte and blue and red the second, again low nibble
            // first.
            aubPixel[0] = static_cast<Qe_UByte>(To4(uiA) | (To4(uiG) << 4));
            aubPixel[1] = static_cast<Qe_UByte>(To4(uiB) | (To4(uiR) << 4));
            uiBytes = 2;
            break;
        case CGUICommonEnums::RGB_888:
            aubPixel[0] = static_cast<Qe_UByte>(uiR);
            aubPixel[1] = static_cast<Qe_UByte>(uiG);
            aubPixel[2] = static_cast<Qe_UByte>(uiB);
            uiBytes = 3;
            break;
        case CGUICommonEnums::BGR_888:
            aubPixel[0] = static_cast<Qe_UByte>(uiB);
            aubPixel[1] = static_cast<Qe_UByte>(uiG);
            aubPixel[2] = static_cast<Qe_UByte>(uiR);
            uiBytes = 3;
            break;
        case CGUICommonEnums::ARGB_8888:
            aubPixel[0] = static_cast<Qe_UByte>(uiA);
            aubPixel[1] = static_cast<Qe_UByte>(uiR);
            aubPixel[2] = static_cast<Qe_UByte>(uiG);
            aubPixel[3] = static_cast<Qe_UByte>(uiB);
            uiBytes = 4;
            break;
        case CGUICommonEnums::ABGR_8888:
            aubPixel[0] = static_cast<Qe_UByte>(uiA);
            aubPixel[1] = static_cast<Qe_UByte>(uiB);
            aubPixel[2] = static_cast<Qe_UByte>(uiG);
            aubPixel[3] = static_cast<Qe_UByte>(uiR);
            uiBytes = 4;
            break;
        case CGUICommonEnums::RGBA_8888:
        // RGB_8888 shares this layout and still gets an alpha byte, 255 for a 565 colour.
        case CGUICommonEnums::RGB_8888:
            aubPixel[0] = static_cast<Qe_UByte>(uiR);
            aubPixel[1] = static_cast<Qe_UByte>(uiG);
            aubPixel[2] = static_cast<Qe_UByte>(uiB);
            aubPixel[3] = static_cast<Qe_UByte>(uiA);
            uiBytes = 4;
            break;
        case CGUICommonEnums::BGRA_8888:
            aubPixel[0] = static_cast<Qe_UByte>(uiB);
            aubPixel[1] = static_cast<Qe_UByte>(uiG);
            aubPixel[2] = static_cast<Qe_UByte>(uiR);
            aubPixel[3] = static_cast<Qe_UByte>(uiA);
            uiBytes = 4;
            break;
        default:
            // IMAGE_FORMAT, ALPHA_4, RGB_565_A8, ARGB_4444, RGBA_4444: no conversion exists. Only a 565
            // colour says so; callers with 32-bit colours step over such outputs silently.
            if (bFrom565)
            {
                LogError("CGUIImageLoader::WriteConvertedColor: not supported destination format.\n", __LINE__);
            }
            rubIndex += static_cast<Qe_UInt>(ubAdvance) * uiCount;
            return;
    }

    // Output starts at rubIndex; the 4-byte case copies a whole pixel per step, while other widths
    // are copied byte by byte.
    Qe_UByte* pubOut = pubDest + rubIndex;
    if (uiBytes == 4)
    {
        for (Qe_UInt i = 0; i < uiCount; ++i, pubOut += 4)
        {
            pubOut[0] = aubPixel[0];
            pubOut[1] = aubPixel[1];
            pubOut[2] = aubPixel[2];
            pubOut[3] = aubPixel[3];
        }
    }
    else
    {
        for (Qe_UInt i = 0; i < uiCount; ++i)
        {
            for (Qe_UInt b = 0; b < uiBytes; ++b)
            {
                *pubOut++ = aubPixel[b];
            }
        }
    }
    // Advance by the bytes actually written, so ten copies of RGB_888 move rubIndex by 30.
    rubIndex += uiBytes * uiCount;
}
