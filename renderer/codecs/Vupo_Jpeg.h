// JPEG decoder on libjpeg (version 62 interface): baseline and progressive files, grey or colour, are
// decoded one scan line at a time into a BM_ARGB32 bitmap (opaque pixels). libjpeg reads the file
// through a source manager over Qe_File, and its fatal errors come back as a false result through an
// error exit that long-jumps into the decoder. There is no separate magic test: a file is a JPEG when
// libjpeg can read its header.
#ifndef VUPO_JPEG_H
#define VUPO_JPEG_H

#include "base/Qe_Types.h"
#include "renderer/codecs/Vupo_Decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

class Vupo_Jpeg : public Vupo_Decoder
{
public:
    enum
    {
        cuiInputBufferSize = 4096
    };

    // libjpeg's standard error manager and the jump buffer its error exit returns to.
    struct my_error_mgr
    {
        jpeg_error_mgr pub;
        jmp_buf setjmp_buffer;
    };

    Vupo_Jpeg();
    ~Vupo_Jpeg() override;

    // Creates the decompressor and reads the header.
    bool Init(Qe_File* pkFile) override;
    // Destroys the decompressor of the current file.
    void Release() override;
    Qe_UInt GetWidth() override;
    Qe_UInt GetHeight() override;
    // Number of colour components in the file (1 grey, 3 colour).
    Qe_UInt GetColorBits() override;
    // Decompresses grey and three-component images; other component counts cannot be shown and fail.
    bool Load(Vrel_Bitmap* pkBitmap) override;
    Vupo::DecoderType GetDecoderType() override;

    // Makes this decoder's source manager over the file (its 4096-byte buffer, the empty-input error at
    // the start, a warning and a fake end-of-image marker at an early end) the input of another
    // decompressor, so that every reader of JPEG files shares one input layer. False when the buffer
    // cannot be had.
    bool AttachFileSource(j_decompress_ptr psInfo, Qe_File* pkFile);

    jpeg_decompress_struct cinfo;
    my_error_mgr jerr;

private:
    // The source manager handed to libjpeg; libjpeg sees only its first member.
    struct SourceManager
    {
        jpeg_source_mgr pub;
        Vupo_Jpeg* pkOwner;
    };

    static void my_error_exit(j_common_ptr cinfo);
    static void my_output_message(j_common_ptr cinfo);
    static void VupoJpeg_InitSource(j_decompress_ptr cinfo);
    static boolean VupoJpeg_FillInputBuffer(j_decompress_ptr cinfo);
    static void VupoJpeg_SkipInputData(j_decompress_ptr cinfo, long num_bytes);
    static void VupoJpeg_TermSource(j_decompress_ptr cinfo);

    // Hands the source manager to the decompressor, at the start of the input.
    void InstallSource(j_decompress_ptr psInfo);
    bool ReadHeader();
    bool Decompress(Qe_UByte* pubPixels, Qe_UInt uiPitch);
    void FreeInputBuffer();

    SourceManager m_kSource;
    Qe_UByte* m_pubBuffer;
    bool m_bStartOfFile;
    // The file ended and the source handed libjpeg a made-up end marker.
    bool m_bEndReached;
    bool m_bHeaderRead;
};

#endif // VUPO_JPEG_H
