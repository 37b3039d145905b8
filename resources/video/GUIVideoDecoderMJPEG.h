// Motion-JPEG video in RIFF/AVI files. Decode keeps the whole file in memory (in place when the file
// lies in constant memory), checks the fixed layout of the AVI headers, finds the "movi" list and
// records where each "00dc" frame chunk lies. DecodeFrame decodes one frame with libjpeg into a
// buffer of 16-bit (RGB 565) or 24/32-bit pixels, which libjpeg writes row by row straight into the
// destination in its pixel order.
//
// Motion-JPEG frames commonly leave out their Huffman tables; a built-in 1 x 1 image carrying the
// standard tables of ITU-T T.81 Annex K is read before every frame, so frames that define no tables
// of their own use those. The libjpeg decompressor is kept from frame to frame, and a libjpeg error in
// a frame abandons that frame (the destination keeps what was written) without ending the process.
#ifndef GUIVIDEODECODERMJPEG_H
#define GUIVIDEODECODERMJPEG_H

#include "resources/video/GUIVideoDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

class CGUIVideoDecoderMJPEG : public CGUIVideoDecoder
{
public:
    // One pixel of a decoded row.
    struct RGB
    {
        Qe_UByte R;
        Qe_UByte G;
        Qe_UByte B;
    };

    // The AVI main header ("avih", 56 bytes).
    struct MainAVIHeader_t
    {
        Qe_UInt MicroSecPerFrame;
        Qe_UInt MaxBytesPerSec;
        Qe_UInt PaddingGranularity;
        Qe_UInt Flags;
        Qe_UInt TotalFrames;
        Qe_UInt InitialFrames;
        Qe_UInt Streams;
        Qe_UInt SuggestedBufferSize;
        Qe_UInt Width;
        Qe_UInt Height;
        Qe_UInt Reserved[4];
    };

    static const Qe_UShort STREAM0 = 0x3030; // "00"
    static const Qe_UShort TYPEDC = 0x6364;  // "dc"
    static const Qe_UInt LISTck = 0x5453494C; // "LIST"

    // Length of the built-in table image.
    static const Qe_UInt cuiTableImageLength = 631;
    // The built-in table image: a complete baseline JPEG of 1 x 1 pixel carrying the tables.
    static const Qe_UByte cubTableImage[cuiTableImageLength];

    CGUIVideoDecoderMJPEG();
    ~CGUIVideoDecoderMJPEG() override;

    bool Decode(CGUIVideoData& rkVideoData, Qe_File* pkVideoFile) override;
    void DecodeFrame(const Qe_UByte* pkMJPEGData, const Qe_UInt& uiLength, Qe_UByte* pkDestination) override;
    // 2 decodes into 16-bit pixels; anything else into 24- or 32-bit pixels.
    void SetBPP(const Qe_UByte& ubBPP) override;
    void SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat) override;

private:
    // libjpeg's standard error manager whose error exit jumps back into DecodeFrame.
    struct ErrorManager_t
    {
        jpeg_error_mgr pub;
        jmp_buf kJump;
    };

    CGUIVideoDecoderMJPEG(const CGUIVideoDecoderMJPEG&) = delete;
    CGUIVideoDecoderMJPEG& operator=(const CGUIVideoDecoderMJPEG&) = delete;

    static Qe_UInt GetU32(const Qe_UByte* pubData);
    static Qe_UShort GetU16(const Qe_UByte* pubData);
    static bool CompareU32(const Qe_UByte* pubData, const char* pcCode);
    void FillFrameOffsets(CGUIVideoData& rkVideoData, const Qe_UInt& uiNumFrames);

    // The decompressor with its error manager and memory source, made on the first frame.
    bool PrepareDecompressor();
    // Points the memory source at the data.
    void SetSource(const Qe_UByte* pubData, Qe_UInt uiLength);
    // Decodes the frame whose header was read; its libjpeg errors jump to the caller's setjmp.
    void ReadFrame(Qe_UByte* pubDestination);

    // libjpeg's per-image memory comes from one arena of the decoder that is reused from frame to
    // frame, so that playing a video allocates nothing once the first frames have set it up.
    struct ArenaBlock_t
    {
        ArenaBlock_t* pkNext;
        size_t uiSize;
        size_t uiUsed;
    };
    void* ArenaAllocate(size_t uiBytes);
    void ArenaReset();
    void ArenaFree();
    static CGUIVideoDecoderMJPEG* Owner(j_common_ptr psInfo);
    static void* AllocSmall(j_common_ptr psInfo, int iPool, size_t uiBytes);
    static void* AllocLarge(j_common_ptr psInfo, int iPool, size_t uiBytes);
    static JSAMPARRAY AllocSArray(j_common_ptr psInfo, int iPool, JDIMENSION uiSamplesPerRow, JDIMENSION uiRows);
    static JBLOCKARRAY AllocBArray(j_common_ptr psInfo, int iPool, JDIMENSION uiBlocksPerRow, JDIMENSION uiRows);
    static void FreePool(j_common_ptr psInfo, int iPool);

    static void ErrorExit(j_common_ptr psInfo);
    static void InitSource(j_decompress_ptr psInfo);
    static boolean FillInputBuffer(j_decompress_ptr psInfo);
    static void SkipInputData(j_decompress_ptr psInfo, long iNumBytes);
    static void TermSource(j_decompress_ptr psInfo);

    Qe_UByte* m_pkScanLineBuffer;
    Qe_UInt m_uiCurrentFrame;
    Qe_UInt m_uiCurrentOffset;
    Qe_UInt m_uiOffsetOfFirstFrame;
    Qe_UInt m_uiOffsetOfLastFrameEnd;
    bool m_b16BitColor;
    CGUICommonEnums::ImageType_t m_eDestinationFormat;
    Qe_UByte* m_pkHuffmanTable;
    Qe_UInt m_uiHuffmanTableLength;

    MainAVIHeader_t m_kMainHeader;
    jpeg_decompress_struct m_kInfo;
    ErrorManager_t m_kError;
    bool m_bDecompressorMade;
    // libjpeg's own memory functions, used for every pool but the per-image one.
    jpeg_memory_mgr m_kLibjpegMemory;
    ArenaBlock_t* m_pkArena;
};

#endif // GUIVIDEODECODERMJPEG_H
