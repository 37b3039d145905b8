// Reader of the system's ZEM images: a 20-byte header whose first three bytes are "ZEM", then RGB565
// pixels (rows of the image width, no padding) and, when the header says so, an 8-bit alpha plane.
// The image is never converted: its bitmaps are created over one block holding the file's pixels.
#ifndef VUPO_ZEM_H
#define VUPO_ZEM_H

#include "base/Qe_Types.h"
#include "renderer/codecs/Vupo_Decoder.h"

// The ZEM header as stored (all fields unsigned 32-bit little-endian).
struct Vupo_ZEMImageInfoHeader
{
    Qe_UInt uiZEM_; // first three bytes "ZEM"; the fourth is not examined
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    Qe_UInt uiNumberOfBytes; // not used
    Qe_UInt uiHasAlpha;      // non-zero: an alpha plane follows the colour pixels
};

class Vupo_ZEM : public Vupo_Decoder
{
public:
    enum
    {
        cuiHeaderSize = 20
    };

    Vupo_ZEM();

    // Accepts a file that starts with "ZEM", has a sound size and holds all pixels the header promises.
    bool Init(Qe_File* pkFile) override;
    Qe_UInt GetWidth() override;
    Qe_UInt GetHeight() override;
    Qe_UInt GetColorBits() override;
    // Nothing to decode: an attached image cannot be written into another bitmap.
    bool Load(Vrel_Bitmap* pkBitmap) override;
    Vupo::DecoderType GetDecoderType() override;
    // An RGB565 bitmap owning a copy of the pixels and, with alpha, an A8 bitmap pointing into it.
    bool AttachColorsAndAlphaMaskToBitmap(Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg) override;

private:
    Qe_UInt64 PixelBytes() const;

    Vupo_ZEMImageInfoHeader m_kHeader;
};

#endif // VUPO_ZEM_H
