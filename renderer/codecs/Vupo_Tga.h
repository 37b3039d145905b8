// Decoder of uncompressed Truevision TGA images: true-colour with 24 or 32 bits per pixel, and 8 bits
// per pixel either colour-mapped (a colour map of 15-, 16-, 24- or 32-bit entries behind the header and
// the image ID) or grey. Rows are taken as stored bottom-up. Pixels decode opaque. TGA has no magic, so
// the header checks are all that keep an arbitrary file from being read as TGA.
#ifndef VUPO_TGA_H
#define VUPO_TGA_H

#include "base/Qe_Types.h"
#include "renderer/codecs/Vupo_Decoder.h"

// The 18-byte TGA header, little-endian, fields without padding.
struct TGAHEADER
{
    Qe_UByte IdLength;      // length of the image ID behind the header
    Qe_UByte CmapType;      // 1: a colour map is present
    Qe_UByte ImageType;     // 1, 2, 3 uncompressed (colour-mapped, true-colour, grey); 9, 10, 11 run-length
    Qe_UShort CmapIndex;    // index of the first colour-map entry
    Qe_UShort CmapLength;   // number of colour-map entries
    Qe_UByte CmapEntrySize; // bits per colour-map entry
    Qe_UShort X_Origin;
    Qe_UShort Y_Origin;
    Qe_UShort ImageWidth;
    Qe_UShort ImageHeight;
    Qe_UByte PixelDepth;
    Qe_UByte ImagDesc;
};

class Vupo_Tga : public Vupo_Decoder
{
public:
    Vupo_Tga();

    // Accepts uncompressed 8-, 24- and 32-bit images with a sound size and all their pixels in the file;
    // an 8-bit image must be grey or carry a colour map it can read.
    bool Init(Qe_File* pkFile) override;
    Qe_UInt GetWidth() override;
    Qe_UInt GetHeight() override;
    Qe_UInt GetColorBits() override;
    bool Load(Vrel_Bitmap* pkBitmap) override;
    Vupo::DecoderType GetDecoderType() override;

    bool m_bCompressed;

private:
    bool Load_Uncompressed(Vrel_Bitmap* pkBitmap);
    Qe_UInt GetColorMapOffset() const;
    Qe_UInt GetColorMapBytes() const;
    Qe_UInt GetDataOffset() const;
    // Fills the 256 entries from the colour map (entries it does not hold are black).
    bool ReadColorMap(Qe_UInt* puiTable);

    TGAHEADER m_kHead;
};

#endif // VUPO_TGA_H
