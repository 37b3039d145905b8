// JPEG decoder of the framework image loader, on libjpeg (version 62 interface). libjpeg reads the
// file through the codec set's source manager over Qe_File with a 4096-byte buffer: an empty file is
// libjpeg's fatal "empty input" error, a file that ends early gets a warning and a fake end-of-image
// marker so that what was read is still shown. libjpeg's fatal errors are logged and long-jump back
// into LoadImg, which then returns false; they never end the process.
#ifndef GUIIMAGEDECODERJPG_H
#define GUIIMAGEDECODERJPG_H

#include "resources/decoders/GUIImageDecoder.h"
#include "renderer/codecs/Vupo_Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

class CGUIImageDecoderJPG : public CGUIImageDecoder
{
public:
    // libjpeg's standard error manager with the jump back into LoadImg, as the codec set's.
    typedef Vupo_Jpeg::my_error_mgr ErrorManager_t;

    CGUIImageDecoderJPG();
    ~CGUIImageDecoderJPG() override;

    // Three components give RGB_888 and four RGBA_8888 when IMAGE_FORMAT is asked for; grey files
    // (one component) give ALPHA_8 and are expanded to grey colours for every other format.
    Qe_Bool LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile) override;

private:
    CGUIImageDecoderJPG(const CGUIImageDecoderJPG&) = delete;
    CGUIImageDecoderJPG& operator=(const CGUIImageDecoderJPG&) = delete;

    // Everything between creating and finishing the decompressor; libjpeg's errors jump back here.
    Qe_Bool Decompress(CGUIImageData& rkImageData, Qe_File* pkFile);
    // Destroys the decompressor.
    void Release();

    static void ErrorExit(j_common_ptr psInfo);

    jpeg_decompress_struct* m_psInfo;
    ErrorManager_t* m_psJErr;
    // The input layer: the codec set's JPEG decoder lends its source manager over the file.
    Vupo_Jpeg m_kInput;
};

#endif // GUIIMAGEDECODERJPG_H
