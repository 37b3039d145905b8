// Decoder of uncompressed BMP files of 1, 4, 8, 24 and 32 bits per pixel (Windows 3 info header).
// Rows are stored bottom row first and padded to whole 32-bit words; palettes hold blue, green, red
// and a reserved byte per entry.
#ifndef GUIIMAGEDECODERBMP_H
#define GUIIMAGEDECODERBMP_H

#include "resources/decoders/GUIImageDecoder.h"

class CGUIImageDecoderBMP : public CGUIImageDecoder
{
public:
    // The file header (14 bytes).
    struct BitmapHeader_t
    {
        Qe_Char acType[2];
        Qe_UInt acSize;
        Qe_UInt acR1;
        Qe_UInt acOffBits;
    };

    // The info header (40 bytes).
    struct BitmapInfo_t
    {
        Qe_UInt ulSize;
        Qe_Int lWidth;
        Qe_Int lHeight;
        Qe_UShort usPlanes;
        Qe_UShort usBitCount;
        Qe_UInt ulCompression;
        Qe_UInt ulSizeImage;
        Qe_Int lXPPM;
        Qe_Int lYPPM;
        Qe_UInt ulTotalColors;
        Qe_UInt ulImportantColors;
    };

    CGUIImageDecoderBMP();
    ~CGUIImageDecoderBMP() override;

    // A 24-bit file asked for as IMAGE_FORMAT gives RGB_888, a 32-bit one RGBA_8888 (alpha is the
    // record's filler byte) and a palette file RGB_888.
    Qe_Bool LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile) override;

private:
    // Reads the rows into the record's pixels; false on a short read.
    Qe_Bool ReadRows(CGUIImageData& rkImageData, Qe_File* pkFile, const BitmapInfo_t& kInfo, Qe_UInt uiRowBytes);
    // The palette colour of an index; opaque black for an index beyond the palette.
    Qe_UInt PaletteColor(Qe_UInt uiIndex) const
    {
        return uiIndex < m_uiPaletteSize ? m_pkPalette[uiIndex] : 0xFF000000u;
    }
    void FreePalette();

    Qe_Bool m_bIsPalettized;
    Qe_UInt* m_pkPalette;
    Qe_UInt m_uiPaletteSize;
};

#endif // GUIIMAGEDECODERBMP_H
