// Decoder of uncompressed Windows bitmaps with 8 (colour table), 16 (5-5-5), 24 or 32 bits per pixel,
// stored bottom-up (positive height) or top-down (negative height). Pixels decode opaque.
#ifndef VUPO_BMP_H
#define VUPO_BMP_H

#include "base/Qe_Types.h"
#include "renderer/codecs/Vupo_Decoder.h"

class Vupo_Bmp : public Vupo_Decoder
{
public:
    // The file header, read as raw bytes.
    struct FileHeader
    {
        Qe_UByte acType[2]; // "BM"
        Qe_UByte acSize[4];
        Qe_UByte acR1[4];
        Qe_UByte acOffBits[4]; // offset of the pixel data, little-endian
    };

    // The information header, read field by field in the file's byte order.
    struct InfoHeader
    {
        Qe_UInt ulSize;
        Qe_Int lWidth;
        Qe_Int lHeight; // positive: rows stored bottom-up; negative: top-down
        Qe_UShort usPlanes;
        Qe_UShort usBitCount;
        Qe_UInt ulCompression;
        Qe_UInt ulSizeImage;
        Qe_Int lXPPM;
        Qe_Int lYPPM;
        Qe_UInt ulTotalColors;
        Qe_UInt ulImportantColors;
    };

    Vupo_Bmp();

    // Accepts "BM" files with one plane, no compression, 8, 16, 24 or 32 bits per pixel, a sound size and
    // all the pixel rows the header promises.
    bool Init(Qe_File* pkFile) override;
    Qe_UInt GetWidth() override;
    Qe_UInt GetHeight() override;
    Qe_UInt GetColorBits() override;
    bool Load(Vrel_Bitmap* pkBitmap) override;
    Vupo::DecoderType GetDecoderType() override;

private:
    Qe_UInt GetDataOffset() const;
    // Bytes per stored row, padded to a multiple of 4.
    Qe_UInt64 GetRowBytes() const;
    // Reads the colour table into the 256 entries (missing entries black).
    bool ReadColorTable(Qe_UInt* puiTable);

    FileHeader m_kHeader;
    InfoHeader m_kInfo;
};

#endif // VUPO_BMP_H
