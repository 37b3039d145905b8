// Abstract base of the image decoders of the codec front end. One instance per format lives in the front
// end's decoder table and is reused for every file: a file is probed by calling Init on one decoder
// after another, so Init accepts any file and leaves nothing allocated when it refuses it. An accepted
// file's description is kept until Release (or the next Init).
#ifndef VUPO_DECODER_H
#define VUPO_DECODER_H

#include "base/Qe_Types.h"
#include "renderer/codecs/Vupo.h"

class Qe_File;
class Vrel_Bitmap;
class Vrel_Screen;
class Vupo_Bitmap;

class Vupo_Decoder
{
public:
    virtual ~Vupo_Decoder();

    // Reads the header from the start of the file and keeps the image description; true when the file
    // is of this decoder's format (and its sizes are sound).
    virtual bool Init(Qe_File* pkFile) = 0;
    // Frees the per-image state of the last accepted file.
    virtual void Release();
    virtual Qe_UInt GetWidth() = 0;
    virtual Qe_UInt GetHeight() = 0;
    // Colour depth as the format states it.
    virtual Qe_UInt GetColorBits() = 0;
    virtual bool HasAlpha();
    // Writes the image into a BM_ARGB32 bitmap of at least the image's size, top row first at the
    // bitmap's origin. False when the image could not be decoded completely.
    virtual bool Load(Vrel_Bitmap* pkBitmap) = 0;
    virtual Vupo::DecoderType GetDecoderType() = 0;
    // Creates bitmaps directly over the file's pixel data and stores them in the record; only the
    // system's own formats can.
    virtual bool AttachColorsAndAlphaMaskToBitmap(Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg);

    Qe_File* m_pkFile;

protected:
    Vupo_Decoder();

    // An image of that size and bytes per pixel is within the bound on decoded image memory
    // (Vupo_ImageLimits). Sizes come from files and decide allocations, so an image beyond the bound is
    // taken as a damaged or hostile file.
    static bool IsSizeAcceptable(Qe_UInt64 uiWidth, Qe_UInt64 uiHeight, Qe_UInt64 uiBytesPerPixel);
    // The pixel memory of a locked BM_ARGB32 bitmap that can hold an image of the given size; null when
    // the bitmap is of another type, has no memory or is too small.
    static Qe_UByte* LockTarget(Vrel_Bitmap* pkBitmap, Qe_UInt uiWidth, Qe_UInt uiHeight);
    static void UnlockTarget(Vrel_Bitmap* pkBitmap);
    // An opaque BM_ARGB32 pixel.
    static Qe_UInt OpaqueARGB(Qe_UInt uiRed, Qe_UInt uiGreen, Qe_UInt uiBlue)
    {
        return 0xFF000000u | (uiRed << 16) | (uiGreen << 8) | uiBlue;
    }
    // Little-endian values of file headers, whatever the processor's order.
    static Qe_UInt GetLE32(const Qe_UByte* pubBytes)
    {
        return static_cast<Qe_UInt>(pubBytes[0]) | (static_cast<Qe_UInt>(pubBytes[1]) << 8) |
               (static_cast<Qe_UInt>(pubBytes[2]) << 16) | (static_cast<Qe_UInt>(pubBytes[3]) << 24);
    }
    static Qe_UShort GetLE16(const Qe_UByte* pubBytes)
    {
        return static_cast<Qe_UShort>(pubBytes[0] | (pubBytes[1] << 8));
    }

private:
    Vupo_Decoder(const Vupo_Decoder&) = delete;
    Vupo_Decoder& operator=(const Vupo_Decoder&) = delete;
};

#endif // VUPO_DECODER_H
