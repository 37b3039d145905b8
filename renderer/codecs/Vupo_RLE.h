// Reader of the system's precompiled run-length images: a "Vrel" "_RLE" header, an ARGB32 palette and
// the run-length tokens. The image is never decoded here: a run-length source bitmap is created over
// the whole file, header included, and the run-length blits read it when it is drawn.
#ifndef VUPO_RLE_H
#define VUPO_RLE_H

#include "base/Qe_Types.h"
#include "renderer/codecs/Vupo_Decoder.h"

class Vupo_RLE : public Vupo_Decoder
{
public:
    enum
    {
        cuiHeaderSize = 44 // the header fields and the first palette entry
    };

    Vupo_RLE();

    // Accepts a file that starts with "Vrel" "_RLE", has a sound size and holds its palette and the start
    // of its token stream.
    bool Init(Qe_File* pkFile) override;
    Qe_UInt GetWidth() override;
    Qe_UInt GetHeight() override;
    // Sum of the four channel widths of the header.
    Qe_UInt GetColorBits() override;
    // Nothing to decode: an attached image cannot be written into another bitmap.
    bool Load(Vrel_Bitmap* pkBitmap) override;
    Vupo::DecoderType GetDecoderType() override;
    // One run-length bitmap (8- or 16-bit units as the header says) over the whole file: in place for a
    // file in constant memory, else over a block holding the file, owned by the bitmap. No alpha bitmap:
    // transparency is part of the run-length data. The token stream is walked once first: it must end
    // with its end token inside the file, describe no more pixels than the image has and use only
    // palette entries that exist; otherwise, or when the file cannot be read whole, nothing is attached.
    bool AttachColorsAndAlphaMaskToBitmap(Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg) override;

private:
    Qe_UByte m_aubHeader[cuiHeaderSize];
};

#endif // VUPO_RLE_H
