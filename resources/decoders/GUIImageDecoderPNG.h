// PNG decoder of the framework image loader, on libpng 1.6 with libpng's default error handling and the
// codecs' memory functions (Qe_Malloc) and limits: the image bound, and ancillary chunks of at most
// 1 MiB, a larger one ending the read. The requested output format and the file's colour type choose
// libpng's row transforms (grey to RGB, palette to RGB, strip alpha, RGB to grey, filler, BGR, swapped
// alpha, and a transform of the decoder's own to 16-bit 565 words). A combination without transforms is
// a caller error and throws a CGUIException; any other problem gives false.
#ifndef GUIIMAGEDECODERPNG_H
#define GUIIMAGEDECODERPNG_H

#include "resources/decoders/GUIImageDecoder.h"

#include <png.h>

class CGUIImageDecoderPNG : public CGUIImageDecoder
{
public:
    CGUIImageDecoderPNG();
    ~CGUIImageDecoderPNG() override;

    // Grey gives ALPHA_8, RGB RGB_888 and RGB with alpha RGBA_8888 when IMAGE_FORMAT is asked for;
    // palette and grey-with-alpha files cannot be taken as they are and give false.
    Qe_Bool LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile) override;

    // libpng's read callback over the Qe_File handed to png_set_read_fn.
    static void ReadPNGData(png_structp psPng, png_bytep pubData, png_size_t uiLength);
    // Rewrites each row of 3-byte pixels in place into 16-bit 565 words at the start of the row.
    static void TransformPNGDataToRGB565(png_structp psPng, png_row_infop psRowInfo, png_bytep pubData);
};

#endif // GUIIMAGEDECODERPNG_H
