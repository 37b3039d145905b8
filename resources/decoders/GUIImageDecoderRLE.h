// Decoder of the system's run-length encoded files in two layouts, told apart by an 8-byte magic:
// "Vrel_RLE" (a palette, then pairs of run length and palette index of 8 or 16 bits each) and
// "KUNO_RLE" (packets of a control byte and one repeated or several plain pixels, palette indices or
// 32-bit ARGB colours). A file that does not fill its image exactly, or names a colour beyond its
// palette, is refused.
#ifndef GUIIMAGEDECODERRLE_H
#define GUIIMAGEDECODERRLE_H

#include "resources/decoders/GUIImageDecoder.h"

class CGUIImageDecoderRLE : public CGUIImageDecoder
{
public:
    CGUIImageDecoderRLE();
    ~CGUIImageDecoderRLE() override;

    // IMAGE_FORMAT gives ARGB_8888.
    Qe_Bool LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile) override;

private:
    Qe_Bool LoadVrel(CGUIImageData& rkImageData, const Qe_UByte* pubData, Qe_UInt64 uiSize);
    Qe_Bool LoadKuno(CGUIImageData& rkImageData, const Qe_UByte* pubData, Qe_UInt64 uiSize);
    // Sets size and alpha flag and attaches a pixel buffer of the requested format; null when the size
    // is refused.
    static Qe_UByte* AttachPixels(CGUIImageData& rkImageData, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Bool bAlpha);
};

#endif // GUIIMAGEDECODERRLE_H
