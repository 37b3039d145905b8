// Codec front end: turns an image file into renderer bitmaps, a colour bitmap in the pixel format the
// caller names and, when the image carries alpha and the caller asks for it, an 8-bit alpha bitmap.
// The format is recognised by the file's content. Images of the system's own formats (RLE, RAW, ZEM)
// are attached over the file's bytes in their stored format; every other format is decoded into a
// temporary 32-bit ARGB bitmap whose alpha is split off and which is then copied (or scaled) into the
// colour bitmap. No bitmap is created beyond the bound on decoded image memory (Vupo_ImageLimits, at 4
// bytes per pixel, whatever the format), also not at a size the caller asks for: such a load fails before
// it allocates.
//
// Failures are reported by a false or null result only; nothing is logged. All state is process-wide
// and not locked: loads must come one at a time (the graphics wrapper serialises them).
#ifndef VUPO_H
#define VUPO_H

#include "base/Qe_Types.h"
#include "renderer/Vrel.h"

class Qe_File;
class Vrel_Bitmap;
class Vrel_Screen;
class Vupo_Bitmap;
class Vupo_Decoder;

class Vupo
{
public:
    // Index of a decoder in the decoder table; also the probe order.
    enum DecoderType : Qe_UInt
    {
        DECODERTYPE_JPEG = 0,
        DECODERTYPE_PNG = 1,
        DECODERTYPE_BMP = 2,
        DECODERTYPE_TGA = 3,
        DECODERTYPE_RLE = 4,
        DECODERTYPE_RAW = 5,
        DECODERTYPE_ZEM = 6,
        DECODERTYPE_QUANTITY = 7,
        DECODERTYPE_UNKNWON = 7
    };

    // Bits of the flag word of the load functions. The upper 16 bits are blit flags (for example
    // Vrel_Bitmap::BLIT_BILINEAR) handed to the scaling copy; the bits between are ignored.
    enum LoadImage_Flags : Qe_UInt
    {
        DITHER_ORDERED15 = 1, // dither the decoded image to 5 bits per channel
        LOAD_UNSTRETCHED = 2  // decode into a temporary of the colour target's size, without scaling
    };

    // Builds the decoder table; does nothing while a table exists.
    static void Init();
    // Deletes every decoder; a later Init builds a new table.
    static void Exit();

    // The first decoder in table order that accepts the file; it holds the image's state until its
    // Release. Null for a null file or when no decoder accepts it.
    static Vupo_Decoder* FindDecoder(Qe_File* pkFile);
    // The decoder of that index when it accepts the file; null otherwise.
    static Vupo_Decoder* CheckDecoder(Qe_File* pkFile, DecoderType eType);

    // The main entry: fills the record with the image's colour bitmap of type eBitmapFormat and, when
    // eAlphaFormat is BM_ALPHA8 and the image has alpha, its alpha bitmap. Width or height 0 means the
    // image's. Images of the system's own formats keep their stored format and size. Bitmaps the record
    // owned before are released first.
    static bool Load_Img(Qe_File* pkFile, Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg, Qe_UInt eBitmapFormat,
                         Qe_UInt eAlphaFormat, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt ulFlags);
    // Probes, creates the wanted bitmaps and decodes into them. Either result pointer may be null, not
    // both. After a failure the given result pointers are null.
    static bool Load_ImgExt(Qe_File* pkFile, Vrel_Screen* pkScreen, Vrel_Bitmap** ppkBitmap,
                            Vrel_Bitmap** ppkAlpha, Qe_UInt eBitmapFormat, Qe_UInt eAlphaFormat,
                            Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt ulFlags);
    // Decodes into bitmaps the caller made (either may be null, not both). Without a decoder the call
    // probes the file itself; a given decoder stays with the caller.
    static bool Load_ImgExt(Qe_File* pkFile, Vrel_Screen* pkScreen, Vrel_Bitmap* pkBitmap,
                            Vrel_Bitmap* pkAlpha, Qe_UInt ulFlags, Vupo_Decoder* pkDecoder);
    static bool Load_Img(Qe_File* pkFile, Vrel_Screen* pkScreen, Vrel_Bitmap* pkBitmap, Qe_UInt ulFlags,
                         Vupo_Decoder* pkDecoder);
    // A new colour bitmap of type eFormat (no alpha bitmap); width or height 0 means the image's.
    static Vrel_Bitmap* Load_Img(Qe_File* pkFile, Vrel_Screen* pkScreen, Qe_UInt eFormat, Qe_UInt uiWidth,
                                 Qe_UInt uiHeight, Qe_UInt ulFlags);

    // Attach an image of the system's own formats to the record. Size and flags are not used: attached
    // images keep their stored size and format.
    static bool Load_ImgRLE(Qe_File* pkFile, Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg, Qe_UInt uiWidth,
                            Qe_UInt uiHeight, Qe_UInt ulFlags);
    static bool Load_ImgRAW(Qe_File* pkFile, Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg, Qe_UInt uiWidth,
                            Qe_UInt uiHeight, Qe_UInt ulFlags);
    static bool Load_ImgZEM(Qe_File* pkFile, Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg, Qe_UInt uiWidth,
                            Qe_UInt uiHeight, Qe_UInt ulFlags);

    // Size, colour depth and alpha of the file's image; false (outputs untouched) when nothing accepts it.
    static bool GetImageInfo(Qe_File* pkFile, Qe_UInt& ruiWidth, Qe_UInt& ruiHeight, Qe_UInt& ruiColorBits,
                             bool& rbHasAlpha);

    // Ordered dither of a 32-bit bitmap to 5 bits per colour channel, in place. The flags are not used.
    static void Dither_Img(Vrel_Bitmap* pkBitmap, Qe_UInt ulFlags);

    static Vupo_Decoder* apkDecoders[DECODERTYPE_QUANTITY];

private:
    static bool Load_ImgOwn(DecoderType eType, Qe_File* pkFile, Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg);
};

#endif // VUPO_H
