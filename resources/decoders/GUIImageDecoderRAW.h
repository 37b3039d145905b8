// Decoder of the system's uncompressed "RAW " files: a 20-byte header (magic, width, height, stored
// pixel format, a reserved word) followed by the pixels, rows top to bottom without padding. Stored
// formats: RGB_565, BGRA_4444 and BGRA_8888. When the file lies in constant memory (a resource
// container held in memory) and the stored format is the requested one, the record points at the
// pixels in place instead of copying them.
#ifndef GUIIMAGEDECODERRAW_H
#define GUIIMAGEDECODERRAW_H

#include "resources/decoders/GUIImageDecoder.h"

class CGUIImageDecoderRAW : public CGUIImageDecoder
{
public:
    enum
    {
        cuiHeaderSize = 20
    };

    CGUIImageDecoderRAW();
    ~CGUIImageDecoderRAW() override;

    Qe_Bool LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile) override;
};

#endif // GUIIMAGEDECODERRAW_H
