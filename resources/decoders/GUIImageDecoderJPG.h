// JPEG decoder of the framework image loader, on libjpeg (version 62 interface). libjpeg reads the
// file through a source manager over Qe_File with a 4096-byte buffer: an empty file is libjpeg's
// fatal "empty input" error, a file that ends early gets a warning and a fake end-of-image marker so
// that what was read is still shown. libjpeg's fatal errors are logged and long-jump back into
// LoadImg, which then returns false; they never end the process.
//
// The source manager's state is class-wide, so one JPEG decode runs at a time.
#ifndef GUIIMAGEDECODERJPG_H
#define GUIIMAGEDECODERJPG_H

#include "GUIImageDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

class CGUIImageDecoderJPG : public CGUIImageDecoder
{
public:
    enum
    {
        cuiInputBufferSize = 4096
    };

    // libjpeg's standard error manager with the jump back into LoadImg.
    struct ErrorManager_t
    {
        jpeg_error_mgr pub;
        jmp_buf kJump;
    };

    CGUIImageDecoderJPG();
    ~CGUIImageDecoderJPG() override;

    // Three components give RGB_888 and four RGBA_8888 when IMAGE_FORMAT is asked for; grey files
    // (one component) give ALPHA_8 and are expanded to grey colours for every other format.
    Qe_Bool LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile) override;

private:
    CGUIImageDecoderJPG(const CGUIImageDecoderJPG&) = delete;
    CGUIImageDecoderJPG& operator=(const CGUIImageDecoderJPG&) = delete;

    // Everything between creating and finishing the decompressor; libjpeg's errors jump back here.
    Qe_Bool Decompress(CGUIImageData& rkImageData);
    // Destroys the decompressor and frees the source manager.
    void Release();

    static void ErrorExit(j_common_ptr psInfo);
    static void InitSource(j_decompress_ptr psInfo);
    static boolean FillInputBuffer(j_decompress_ptr psInfo);
    static void SkipInputData(j_decompress_ptr psInfo, long iNumBytes);
    static void TermSource(j_decompress_ptr psInfo);

    jpeg_decompress_struct* m_psInfo;
    ErrorManager_t* m_psJErr;
    jpeg_source_mgr* m_psSource;

    static Qe_File* m_pFile;
    static Qe_UByte* m_pubBuffer;
    static Qe_Bool m_bStartOfFile;
    // Decoders alive; the shared input buffer lives while any does.
    static Qe_UInt ms_uiInstances;
};

#endif // GUIIMAGEDECODERJPG_H
