// Reader of the system's RAW images: a 20-byte header, then the pixels of one renderer pixel format,
// rows of the image width without padding, top row first, optionally followed by an alpha plane.
// The image is never converted: its bitmaps are created over the file's bytes.
#ifndef VUPO_RAW_H
#define VUPO_RAW_H

#include "base/Qe_Types.h"
#include "renderer/codecs/Vupo_Decoder.h"

// The RAW header as stored (all fields unsigned 32-bit little-endian).
struct Vupo_RAWImageInfoHeader
{
    Qe_UInt uiRAW_; // the four bytes "RAW "
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    Qe_UInt eColorType; // image-type code of the colour pixels; its top byte is the bytes per pixel
    Qe_UInt eAlphaType; // image-type code of the alpha plane; a code without a bitmap type: no plane
};

class Vupo_RAW : public Vupo_Decoder
{
public:
    enum
    {
        cuiHeaderSize = 20
    };

    // The framework's image-type codes that RAW files use for their pixel formats.
    enum ImageTypeCode : Qe_UInt
    {
        IMAGETYPE_ALPHA_8 = 0x1000000,
        IMAGETYPE_RGB_565 = 0x2000000,
        IMAGETYPE_BGRA_4444 = 0x2000003,
        IMAGETYPE_BGRA_8888 = 0x4000003,
        IMAGETYPE_RGB_8888 = 0x4000004
    };

    Vupo_RAW();

    // Accepts a file that starts with "RAW ", names a colour format of the table, has a sound size and
    // holds all pixels the header promises.
    bool Init(Qe_File* pkFile) override;
    Qe_UInt GetWidth() override;
    Qe_UInt GetHeight() override;
    // Bytes per colour pixel times 8.
    Qe_UInt GetColorBits() override;
    // Nothing to decode: an attached image cannot be written into another bitmap.
    bool Load(Vrel_Bitmap* pkBitmap) override;
    Vupo::DecoderType GetDecoderType() override;
    // The colour bitmap and, when the header names an alpha format, the alpha bitmap over the file's
    // pixels: in place for a file in constant memory whose planes start at multiples of their pixel
    // sizes, else over one block holding both planes, each aligned, owned by the colour bitmap (the
    // alpha bitmap points into it).
    bool AttachColorsAndAlphaMaskToBitmap(Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg) override;

    // The bitmap type of an image-type code; BM_UNKNWON for codes outside the table.
    static Qe_UInt BitmapTypeOf(Qe_UInt eImageType);

private:
    // Bytes per pixel of the colour pixels and of the alpha plane (0 without one), and both together.
    Qe_UInt ColorBytesPerPixel() const;
    Qe_UInt AlphaBytesPerPixel() const;
    Qe_UInt BytesPerPixel() const;
    // Bytes behind the header: the colour pixels and the alpha plane.
    Qe_UInt64 PixelBytes() const;

    Vupo_RAWImageInfoHeader m_kHeader;
};

#endif // VUPO_RAW_H
