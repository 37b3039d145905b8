/*
 * Parses AVI files that carry MJPEG video and decodes each frame through libjpeg into the caller's
 * pixel format. Decode checks the fixed headers, reads the main header, finds the "movi" list and
 * fills the record's frame table; DecodeFrame later takes one frame's bytes from that table.
 * libjpeg's per-image memory comes from an arena kept by this decoder that grows to what one frame
 * needs, and its errors jump back by longjmp. The decompressor is made once, on the first frame,
 * and reused for every later one.
 */
#include "resources/video/GUIVideoDecoderMJPEG.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "resources/video/GUIVideoData.h"
#include "base/Qe_File.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/codecs/Vupo_ImageLimits.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include <jerror.h>

namespace
{
// Fixed places of the AVI headers the decoder accepts.
const Qe_UInt cuiHeaderListSizeOffset = 16;
// The main header's data follows "avih" at 24 and its size word at 28; its 56 bytes are read as 14
// 32-bit words.
const Qe_UInt cuiMainHeaderOffset = 32;
const Qe_UInt cuiMainHeaderSize = 56;
// Every chunk begins with a four-character code and a 32-bit size.
const Qe_UInt cuiChunkHeaderSize = 8;

// Sends a message to the component manager's trace with a "DEBUG: " prefix.
void LogDebug(const Qe_Char* pcMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", pcMessage, "", "");
}

// The memory source handed to libjpeg; libjpeg sees only its first member.
struct MemorySource_t
{
    jpeg_source_mgr pub;
};
} // namespace

// Before each frame only the tables of this image are read; its single pixel is never decoded into
// any output.
const Qe_UByte CGUIVideoDecoderMJPEG::cubTableImage[CGUIVideoDecoderMJPEG::cuiTableImageLength] = {
    // 0: start of image
    0xFF, 0xD8,
    // 2: APP0 JFIF 1.1, 96 x 96 per inch, no thumbnail
    0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x01, 0x00, 0x60, 0x00, 0x60,
    0x00, 0x00,
    // 20: quantisation table 0, 8-bit, zigzag order
    0xFF, 0xDB, 0x00, 0x43, 0x00, 0x02, 0x01, 0x01, 0x02, 0x01, 0x01, 0x02, 0x02, 0x02, 0x02, 0x02,
    0x02, 0x02, 0x02, 0x03, 0x05, 0x03, 0x03, 0x03, 0x03, 0x03, 0x06, 0x04, 0x04, 0x03, 0x05, 0x07,
    0x06, 0x07, 0x07, 0x07, 0x06, 0x07, 0x07, 0x08, 0x09, 0x0B, 0x09, 0x08, 0x08, 0x0A, 0x08, 0x07,
    0x07, 0x0A, 0x0D, 0x0A, 0x0A, 0x0B, 0x0C, 0x0C, 0x0C, 0x0C, 0x07, 0x09, 0x0E, 0x0F, 0x0D, 0x0C,
    0x0E, 0x0B, 0x0C, 0x0C, 0x0C,
    // 89: quantisation table 1
    0xFF, 0xDB, 0x00, 0x43, 0x01, 0x02, 0x02, 0x02, 0x03, 0x03, 0x03, 0x06, 0x03, 0x03, 0x06, 0x0C,
    0x08, 0x07, 0x08, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C,
    0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C,
    0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C,
    0x0C, 0x0C, 0x0C, 0x0C, 0x0C,
    // 158: baseline frame: 8-bit, 1 x 1, components 1 (2 x 2, table 0), 2 and 3 (1 x 1, table 1)
    0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x01, 0x00, 0x01, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01,
    0x03, 0x11, 0x01,
    // 177: DC Huffman table 0: luminance DC (T.81 Table K.3)
    0xFF, 0xC4, 0x00, 0x1F, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
    0x0B,
    // 210: AC Huffman table 0: luminance AC (T.81 Table K.5)
    0xFF, 0xC4, 0x00, 0xB5, 0x10, 0x00, 0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04,
    0x04, 0x00, 0x00, 0x01, 0x7D, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41,
    0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1,
    0xC1, 0x15, 0x52, 0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19,
    0x1A, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44,
    0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83, 0x84,
    0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2,
    0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9,
    0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7,
    0xD8, 0xD9, 0xDA, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3,
    0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA,
    // 393: DC Huffman table 1: chrominance DC (T.81 Table K.4)
    0xFF, 0xC4, 0x00, 0x1F, 0x01, 0x00, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
    0x0B,
    // 426: AC Huffman table 1: chrominance AC (T.81 Table K.6)
    0xFF, 0xC4, 0x00, 0xB5, 0x11, 0x00, 0x02, 0x01, 0x02, 0x04, 0x04, 0x03, 0x04, 0x07, 0x05, 0x04,
    0x04, 0x00, 0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12,
    0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1,
    0x09, 0x23, 0x33, 0x52, 0xF0, 0x15, 0x62, 0x72, 0xD1, 0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1,
    0x17, 0x18, 0x19, 0x1A, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43,
    0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63,
    0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x82,
    0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
    0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7,
    0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5,
    0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF2, 0xF3,
    0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA,
    // 609: start of scan: components 1 (tables 0/0), 2 and 3 (1/1), spectral 0 to 63
    0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00,
    // 623: entropy-coded data of the one pixel
    0xFD, 0xFC, 0xA2, 0x8A, 0x28, 0x03,
    // 629: end of image
    0xFF, 0xD9,
};

// The libjpeg structures are zeroed, so nothing in them is used before PrepareDecompressor fills
// them.
CGUIVideoDecoderMJPEG::CGUIVideoDecoderMJPEG()
    : m_pkScanLineBuffer(nullptr), m_uiCurrentFrame(0), m_uiCurrentOffset(0), m_uiOffsetOfFirstFrame(0),
      m_uiOffsetOfLastFrameEnd(0), m_b16BitColor(false), m_eDestinationFormat(CGUICommonEnums::BGRA_8888),
      m_pkHuffmanTable(nullptr), m_uiHuffmanTableLength(0), m_bDecompressorMade(false), m_pkArena(nullptr)
{
    std::memset(&m_kLibjpegMemory, 0, sizeof(m_kLibjpegMemory));
    std::memset(&m_kMainHeader, 0, sizeof(m_kMainHeader));
    std::memset(&m_kInfo, 0, sizeof(m_kInfo));
    std::memset(&m_kError, 0, sizeof(m_kError));
    // Without this copy the table length stays 0 and DecodeFrame leaves table loading out.
    m_pkHuffmanTable = new (std::nothrow) Qe_UByte[cuiTableImageLength];
    if (m_pkHuffmanTable == nullptr)
    {
        LogDebug("Init: no memory left for huffman-tables\n");
        return;
    }
    std::memcpy(m_pkHuffmanTable, cubTableImage, cuiTableImageLength);
    m_uiHuffmanTableLength = cuiTableImageLength;
}

CGUIVideoDecoderMJPEG::~CGUIVideoDecoderMJPEG()
{
    // The decompressor is destroyed before the arena is freed, since its per-image memory lies in
    // the arena.
    if (m_bDecompressorMade)
    {
        jpeg_destroy_decompress(&m_kInfo);
    }
    ArenaFree();
    delete[] m_pkHuffmanTable;
    delete[] m_pkScanLineBuffer;
}

namespace
{
// Arena memory is handed out in steps that keep every object and row aligned for libjpeg's SIMD code.
const size_t cuiArenaAlign = 64;
// The block header is padded to a whole alignment step so that data after it stays 64-byte
// aligned: three 8-byte pointer-sized fields give 24 bytes, rounded to 64.
const size_t cuiArenaHeader = (sizeof(void*) * 3 + cuiArenaAlign - 1) / cuiArenaAlign * cuiArenaAlign;
const size_t cuiArenaMinBlock = 64 * 1024;

// Rounds up to the next multiple of 64, e.g. 100 becomes 128 and 128 stays 128.
size_t RoundUp(size_t uiBytes)
{
    return (uiBytes + cuiArenaAlign - 1) / cuiArenaAlign * cuiArenaAlign;
}
} // namespace

// Bump allocator: memory is taken from the front block and given back only by ArenaReset or
// ArenaFree, never one piece at a time.
void* CGUIVideoDecoderMJPEG::ArenaAllocate(size_t uiBytes)
{
    const size_t uiRounded = RoundUp(uiBytes);
    // A request close to the size limit wraps around when rounded, e.g. to 0; it is refused
    // instead.
    if (uiRounded < uiBytes)
    {
        return nullptr;
    }
    // When the front block cannot hold the request, a new one of at least 64 KiB is put in front;
    // the space left in older blocks stays unused.
    if (m_pkArena == nullptr || m_pkArena->uiSize - m_pkArena->uiUsed < uiRounded)
    {
        // A new block in front; the next reset folds all blocks into one of their total size.
        const size_t uiSize = uiRounded > cuiArenaMinBlock ? uiRounded : cuiArenaMinBlock;
        void* pvBlock = std::aligned_alloc(cuiArenaAlign, cuiArenaHeader + uiSize);
        if (pvBlock == nullptr)
        {
            return nullptr;
        }
        ArenaBlock_t* pkBlock = static_cast<ArenaBlock_t*>(pvBlock);
        pkBlock->pkNext = m_pkArena;
        pkBlock->uiSize = uiSize;
        pkBlock->uiUsed = 0;
        m_pkArena = pkBlock;
    }
    // Data starts after the padded header, at the block's used count, which keeps every result
    // 64-byte aligned.
    void* pv = reinterpret_cast<Qe_UByte*>(m_pkArena) + cuiArenaHeader + m_pkArena->uiUsed;
    m_pkArena->uiUsed += uiRounded;
    return pv;
}

// Called whenever libjpeg frees its image pool, i.e. after each frame. A single block is just
// emptied; several blocks, e.g. 64 KiB and 192 KiB, are replaced by one block of 256 KiB, so later
// frames of the same size fit into one block.
void CGUIVideoDecoderMJPEG::ArenaReset()
{
    if (m_pkArena == nullptr)
    {
        return;
    }
    if (m_pkArena->pkNext == nullptr)
    {
        m_pkArena->uiUsed = 0;
        return;
    }
    size_t uiTotal = 0;
    for (ArenaBlock_t* pkBlock = m_pkArena; pkBlock != nullptr; pkBlock = pkBlock->pkNext)
    {
        uiTotal += pkBlock->uiSize;
    }
    ArenaFree();
    // One block that holds what a frame needed; kept for the frames that follow.
    void* pvBlock = std::aligned_alloc(cuiArenaAlign, cuiArenaHeader + uiTotal);
    // If this allocation fails the arena is left empty, and the next ArenaAllocate starts a new
    // block.
    if (pvBlock != nullptr)
    {
        m_pkArena = static_cast<ArenaBlock_t*>(pvBlock);
        m_pkArena->pkNext = nullptr;
        m_pkArena->uiSize = uiTotal;
        m_pkArena->uiUsed = 0;
    }
}

// Frees every block in the chain and leaves the arena empty.
void CGUIVideoDecoderMJPEG::ArenaFree()
{
    while (m_pkArena != nullptr)
    {
        ArenaBlock_t* pkNext = m_pkArena->pkNext;
        std::free(m_pkArena);
        m_pkArena = pkNext;
    }
}

// client_data is set to the decoder in PrepareDecompressor, so every hook finds its decoder
// through it.
CGUIVideoDecoderMJPEG* CGUIVideoDecoderMJPEG::Owner(j_common_ptr psInfo)
{
    return static_cast<CGUIVideoDecoderMJPEG*>(psInfo->client_data);
}

// Only the image pool is served from the arena; permanent allocations go to libjpeg's own
// allocator, saved in m_kLibjpegMemory.
void* CGUIVideoDecoderMJPEG::AllocSmall(j_common_ptr psInfo, int iPool, size_t uiBytes)
{
    CGUIVideoDecoderMJPEG* pkThis = Owner(psInfo);
    if (iPool != JPOOL_IMAGE)
    {
        return (*pkThis->m_kLibjpegMemory.alloc_small)(psInfo, iPool, uiBytes);
    }
    void* pv = pkThis->ArenaAllocate(uiBytes);
    if (pv == nullptr)
    {
        // ERREXIT ends in ErrorExit's longjmp, so a null result never reaches libjpeg.
        ERREXIT1(psInfo, JERR_OUT_OF_MEMORY, 0);
    }
    return pv;
}

void* CGUIVideoDecoderMJPEG::AllocLarge(j_common_ptr psInfo, int iPool, size_t uiBytes)
{
    CGUIVideoDecoderMJPEG* pkThis = Owner(psInfo);
    if (iPool != JPOOL_IMAGE)
    {
        return (*pkThis->m_kLibjpegMemory.alloc_large)(psInfo, iPool, uiBytes);
    }
    // Image-pool memory is the same arena memory for small and large requests.
    return AllocSmall(psInfo, iPool, uiBytes);
}

// The row pointers and each row come from the arena one after another, so a frame's sample rows
// never need a separate free.
JSAMPARRAY CGUIVideoDecoderMJPEG::AllocSArray(j_common_ptr psInfo, int iPool, JDIMENSION uiSamplesPerRow,
                                              JDIMENSION uiRows)
{
    CGUIVideoDecoderMJPEG* pkThis = Owner(psInfo);
    if (iPool != JPOOL_IMAGE)
    {
        return (*pkThis->m_kLibjpegMemory.alloc_sarray)(psInfo, iPool, uiSamplesPerRow, uiRows);
    }
    JSAMPARRAY ppRows = static_cast<JSAMPARRAY>(AllocSmall(psInfo, iPool, sizeof(JSAMPROW) * uiRows));
    // Each row's length is rounded to 64 bytes, so every row starts aligned and SIMD code may read
    // up to the rounded end.
    const size_t uiRowBytes = RoundUp(static_cast<size_t>(uiSamplesPerRow) * sizeof(JSAMPLE));
    for (JDIMENSION i = 0; i < uiRows; ++i)
    {
        ppRows[i] = static_cast<JSAMPROW>(AllocSmall(psInfo, iPool, uiRowBytes));
    }
    return ppRows;
}

JBLOCKARRAY CGUIVideoDecoderMJPEG::AllocBArray(j_common_ptr psInfo, int iPool, JDIMENSION uiBlocksPerRow,
                                               JDIMENSION uiRows)
{
    CGUIVideoDecoderMJPEG* pkThis = Owner(psInfo);
    if (iPool != JPOOL_IMAGE)
    {
        return (*pkThis->m_kLibjpegMemory.alloc_barray)(psInfo, iPool, uiBlocksPerRow, uiRows);
    }
    JBLOCKARRAY ppRows = static_cast<JBLOCKARRAY>(AllocSmall(psInfo, iPool, sizeof(JBLOCKROW) * uiRows));
    // Coefficient block rows are not rounded; each still begins at a 64-byte boundary because
    // every arena piece does.
    const size_t uiRowBytes = static_cast<size_t>(uiBlocksPerRow) * sizeof(JBLOCK);
    for (JDIMENSION i = 0; i < uiRows; ++i)
    {
        ppRows[i] = static_cast<JBLOCKROW>(AllocSmall(psInfo, iPool, uiRowBytes));
    }
    return ppRows;
}

// libjpeg's own pool is freed first; for the image pool the arena is then reset for the next
// frame.
void CGUIVideoDecoderMJPEG::FreePool(j_common_ptr psInfo, int iPool)
{
    CGUIVideoDecoderMJPEG* pkThis = Owner(psInfo);
    (*pkThis->m_kLibjpegMemory.free_pool)(psInfo, iPool);
    if (iPool == JPOOL_IMAGE)
    {
        pkThis->ArenaReset();
    }
}

// Only 2 bytes per pixel counts as 16-bit output; any other value means 32 or 24 bits, chosen by
// the format.
void CGUIVideoDecoderMJPEG::SetBPP(const Qe_UByte& ubBPP)
{
    m_b16BitColor = ubBPP == 2;
}

void CGUIVideoDecoderMJPEG::SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat)
{
    m_eDestinationFormat = eFormat;
}

// Little-endian: bytes 01 02 03 04 give 0x04030201.
Qe_UInt CGUIVideoDecoderMJPEG::GetU32(const Qe_UByte* pubData)
{
    return static_cast<Qe_UInt>(pubData[0]) | (static_cast<Qe_UInt>(pubData[1]) << 8) |
           (static_cast<Qe_UInt>(pubData[2]) << 16) | (static_cast<Qe_UInt>(pubData[3]) << 24);
}

// Little-endian: bytes 34 12 give 0x1234.
Qe_UShort CGUIVideoDecoderMJPEG::GetU16(const Qe_UByte* pubData)
{
    return static_cast<Qe_UShort>(pubData[0] | (pubData[1] << 8));
}

// Compares four bytes with a four-character code; the data must have at least four bytes there.
bool CGUIVideoDecoderMJPEG::CompareU32(const Qe_UByte* pubData, const char* pcCode)
{
    return pubData[0] == static_cast<Qe_UByte>(pcCode[0]) && pubData[1] == static_cast<Qe_UByte>(pcCode[1]) &&
           pubData[2] == static_cast<Qe_UByte>(pcCode[2]) && pubData[3] == static_cast<Qe_UByte>(pcCode[3]);
}

// Returns false for a null file, a missing or wrong fixed header, an unacceptable frame size, or
// no "movi" list. The record keeps the file data even on false.
bool CGUIVideoDecoderMJPEG::Decode(CGUIVideoData& rkVideoData, Qe_File* pkVideoFile)
{
    if (pkVideoFile == nullptr)
    {
        return false;
    }
    const Qe_UInt uiSize = pkVideoFile->GetFilesize();
    // Constant file data is used in place and never freed by the record; otherwise the bytes are
    // copied into a buffer the record frees.
    Qe_UByte* pubData = static_cast<Qe_UByte*>(pkVideoFile->GetConstantData());
    if (pubData != nullptr)
    {
        rkVideoData.SetDeleteDataOnDestruction(false);
    }
    else
    {
        pubData = new Qe_UByte[uiSize > 0 ? uiSize : 1];
        rkVideoData.SetDeleteDataOnDestruction(true);
        // On a failed read the buffer is zeroed, so the header checks below fail on the zero
        // bytes.
        if (!pkVideoFile->Reset() || pkVideoFile->Read8(pubData, uiSize) != uiSize)
        {
            // Bytes that were not read are no part of the file data.
            std::memset(pubData, 0, uiSize);
        }
    }
    rkVideoData.SetData(pubData);
    rkVideoData.SetDataLength(uiSize);

    // Every test reads only inside the data: a file too short for a test fails it.
    const Qe_UInt64 uiSize64 = uiSize;
    auto IsAt = [&](Qe_UInt64 uiOffset, const char* pcCode)
    { return uiOffset + 4 <= uiSize64 && CompareU32(pubData + uiOffset, pcCode); };
    struct FixedField_t
    {
        Qe_UInt uiOffset;
        const char* pcCode;
        const char* pcCode2;
        const Qe_Char* pcMessage;
    };
    // Checked in order; passing the last entry at 112 proves the file has at least 116 bytes, so
    // the main header read below lies inside the data.
    static const FixedField_t ckFields[] = {
        {0, "RIFF", nullptr, "SetData: RIFF header not found\n"},
        {8, "AVI ", nullptr, "SetData: AVI header not found\n"},
        {12, "LIST", nullptr, "SetData: AVI LIST not found\n"},
        {20, "hdrl", nullptr, "SetData: hdrl not found\n"},
        {24, "avih", nullptr, "SetData: avih not found\n"},
        {88, "LIST", nullptr, "SetData: AVI LIST2 not found\n"},
        {96, "strl", nullptr, "SetData: strl not found\n"},
        {100, "strh", nullptr, "SetData: strh not found\n"},
        {108, "vids", nullptr, "SetData: vids not found\n"},
        {112, "MJPG", "mjpg", "SetData: no MJPEG-content found\n"}};
    for (const FixedField_t& rkField : ckFields)
    {
        if (!IsAt(rkField.uiOffset, rkField.pcCode) &&
            (rkField.pcCode2 == nullptr || !IsAt(rkField.uiOffset, rkField.pcCode2)))
        {
            LogDebug(rkField.pcMessage);
            return false;
        }
    }
    const Qe_UByte* pubMain = pubData + cuiMainHeaderOffset;
    Qe_UInt* puiMain = reinterpret_cast<Qe_UInt*>(&m_kMainHeader);
    for (Qe_UInt i = 0; i < cuiMainHeaderSize / 4; ++i)
    {
        puiMain[i] = GetU32(pubMain + i * 4);
    }
    // The frame size decides the row buffer and the destinations the caller allocates.
    if (!Vupo_ImageLimits::Accepts(m_kMainHeader.Width, m_kMainHeader.Height, 4))
    {
        LogDebug("SetData: invalid frame size\n");
        return false;
    }

    // The chunks behind the header list are stepped over, word-aligned, until the "movi" list.
    Qe_UInt64 uiOffset = 20 + static_cast<Qe_UInt64>(GetU32(pubData + cuiHeaderListSizeOffset));
    // The header list ends 20 bytes plus its size word into the file; from there each chunk's
    // "LIST", size, "movi" pattern is tested at offset + 8.
    while (uiOffset < uiSize64 && !IsAt(uiOffset + 8, "movi"))
    {
        if (uiOffset + cuiChunkHeaderSize > uiSize64)
        {
            uiOffset = uiSize64;
            break;
        }
        // A chunk of size 501 takes 501 + 8 = 509 bytes, rounded up to the even 510.
        Qe_UInt64 uiStep = static_cast<Qe_UInt64>(GetU32(pubData + uiOffset + 4)) + cuiChunkHeaderSize;
        uiStep += uiStep & 1;
        uiOffset += uiStep;
    }
    if (uiOffset >= uiSize64)
    {
        LogDebug("SetData: invalid length of file\n");
        return false;
    }
    // The first frame chunk follows "LIST", the size word and "movi", 12 bytes after the list's
    // start.
    m_uiOffsetOfFirstFrame = static_cast<Qe_UInt>(uiOffset + 12);
    m_uiCurrentOffset = m_uiOffsetOfFirstFrame;
    m_uiCurrentFrame = 0;
    // The list's end is capped at the file's end, so a size word that claims too much never takes
    // a later read outside the data.
    const Qe_UInt64 uiListEnd = uiOffset + GetU32(pubData + uiOffset + 4) + cuiChunkHeaderSize;
    m_uiOffsetOfLastFrameEnd = static_cast<Qe_UInt>(uiListEnd < uiSize64 ? uiListEnd : uiSize64);

    // One row of four-byte pixels at the header's width; ReadFrame refuses wider frames.
    delete[] m_pkScanLineBuffer;
    m_pkScanLineBuffer = new Qe_UByte[static_cast<size_t>(m_kMainHeader.Width) * 4];

    // Each frame takes at least a chunk header inside the list: a larger frame count is not believed.
    // (A "movi" size below 4 puts the list's end before its first chunk: no frame fits.)
    const Qe_UInt uiMaxFrames = m_uiOffsetOfLastFrameEnd > m_uiOffsetOfFirstFrame
                                    ? (m_uiOffsetOfLastFrameEnd - m_uiOffsetOfFirstFrame) / cuiChunkHeaderSize
                                    : 0;
    // E.g. 80 bytes between first frame and list end allow at most 10 frames, whatever TotalFrames
    // says.
    const Qe_UInt uiFrames = m_kMainHeader.TotalFrames < uiMaxFrames ? m_kMainHeader.TotalFrames : uiMaxFrames;

    rkVideoData.SetWidth(m_kMainHeader.Width);
    rkVideoData.SetHeight(m_kMainHeader.Height);
    rkVideoData.SetBytesPerPixel(4);
    rkVideoData.SetNumberOfFrames(uiFrames);
    rkVideoData.SetCurrentFrame(0);
    rkVideoData.SetMicroSecondsPerFrame(m_kMainHeader.MicroSecPerFrame);
    // Must come after SetNumberOfFrames, since SetFrameOffset ignores indices beyond the table.
    FillFrameOffsets(rkVideoData, uiFrames);
    return true;
}

// Walks the chunks of the "movi" list from the first frame and records each chunk of the stream
// and type wanted, until the count is reached or the data ends. Entries not reached stay (0, 0).
void CGUIVideoDecoderMJPEG::FillFrameOffsets(CGUIVideoData& rkVideoData, const Qe_UInt& uiNumFrames)
{
    const Qe_UByte* pubData = rkVideoData.GetData();
    if (pubData == nullptr)
    {
        return;
    }
    const Qe_UInt64 uiLength = rkVideoData.GetDataLength();
    Qe_UInt64 uiOffset = m_uiOffsetOfFirstFrame;
    Qe_UInt uiFrame = 0;
    while (uiFrame < uiNumFrames)
    {
        // A nested "LIST", its size and its four-character type are stepped over, so its chunks
        // are walked like top-level ones.
        if (uiOffset + 4 <= uiLength && CompareU32(pubData + uiOffset, "LIST"))
        {
            uiOffset += 12;
        }
        if (uiOffset + cuiChunkHeaderSize > uiLength)
        {
            break;
        }
        // The chunk code is read as two little-endian 16-bit halves and compared with STREAM0 and
        // TYPEDC.
        const Qe_UShort usStream = GetU16(pubData + uiOffset);
        const Qe_UShort usType = GetU16(pubData + uiOffset + 2);
        const Qe_UInt64 uiChunkSize = GetU32(pubData + uiOffset + 4);
        // A chunk must end before the last byte of the data.
        if (uiOffset + cuiChunkHeaderSize + uiChunkSize >= uiLength)
        {
            break;
        }
        // Other chunks are stepped over without taking a frame index.
        if (usStream == STREAM0 && usType == TYPEDC)
        {
            rkVideoData.SetFrameOffset(uiFrame, static_cast<Qe_UInt>(uiOffset + cuiChunkHeaderSize),
                                       static_cast<Qe_UInt>(uiChunkSize));
            ++uiFrame;
        }
        // Chunks are word-aligned: an odd end gets one padding byte.
        uiOffset += cuiChunkHeaderSize + uiChunkSize;
        uiOffset += uiOffset & 1;
    }
    // Afterwards the current frame is the number of frame chunks found.
    m_uiCurrentOffset = m_uiOffsetOfFirstFrame;
    m_uiCurrentFrame = uiFrame;
}

// Called by libjpeg in place of its exit on errors; jumps to the setjmp taken last, in
// PrepareDecompressor or DecodeFrame.
void CGUIVideoDecoderMJPEG::ErrorExit(j_common_ptr psInfo)
{
    longjmp(reinterpret_cast<ErrorManager_t*>(psInfo->err)->kJump, 1);
}

// The data is set by SetSource before each read, so nothing is needed at the start of input.
void CGUIVideoDecoderMJPEG::InitSource(j_decompress_ptr) {}

boolean CGUIVideoDecoderMJPEG::FillInputBuffer(j_decompress_ptr psInfo)
{
    // All data was handed over at once: libjpeg asking for more means the data ended early.
    ERREXIT(psInfo, JERR_INPUT_EMPTY);
    return TRUE;
}

// A skip past the end stops at the end; the next read then calls FillInputBuffer, which raises the
// error.
void CGUIVideoDecoderMJPEG::SkipInputData(j_decompress_ptr psInfo, long iNumBytes)
{
    if (iNumBytes <= 0)
    {
        return;
    }
    jpeg_source_mgr* psSource = psInfo->src;
    const size_t uiSkip = static_cast<size_t>(iNumBytes) < psSource->bytes_in_buffer ? static_cast<size_t>(iNumBytes)
                                                                                      : psSource->bytes_in_buffer;
    psSource->next_input_byte += uiSkip;
    psSource->bytes_in_buffer -= uiSkip;
}

// Nothing is held for the input, so nothing is released at its end.
void CGUIVideoDecoderMJPEG::TermSource(j_decompress_ptr) {}

// Runs once; later calls return true at once. On a libjpeg error during creation the half-made
// decompressor is destroyed and false is returned, and the next frame tries again.
bool CGUIVideoDecoderMJPEG::PrepareDecompressor()
{
    if (m_bDecompressorMade)
    {
        return true;
    }
    m_kInfo.err = jpeg_std_error(&m_kError.pub);
    m_kError.pub.error_exit = ErrorExit;
    if (setjmp(m_kError.kJump))
    {
        jpeg_destroy_decompress(&m_kInfo);
        return false;
    }
    jpeg_CreateDecompress(&m_kInfo, JPEG_LIB_VERSION, sizeof(m_kInfo));
    m_kInfo.client_data = this;
    // libjpeg's own working memory (progressive frames) stays within the image bound too.
    m_kInfo.mem->max_memory_to_use = static_cast<long>(Vupo_ImageLimits::cuiMaxBytes);
    // libjpeg's own hooks are saved before being replaced, so the replacements can forward every
    // pool but the image pool to them.
    m_kLibjpegMemory = *m_kInfo.mem;
    m_kInfo.mem->alloc_small = AllocSmall;
    m_kInfo.mem->alloc_large = AllocLarge;
    m_kInfo.mem->alloc_sarray = AllocSArray;
    m_kInfo.mem->alloc_barray = AllocBArray;
    m_kInfo.mem->free_pool = FreePool;
    // The source is taken from the permanent pool, so it lives as long as the decompressor and is
    // not lost when each frame's image pool is freed.
    MemorySource_t* psSource = static_cast<MemorySource_t*>((*m_kInfo.mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(&m_kInfo), JPOOL_PERMANENT, sizeof(MemorySource_t)));
    psSource->pub.init_source = InitSource;
    psSource->pub.fill_input_buffer = FillInputBuffer;
    psSource->pub.skip_input_data = SkipInputData;
    psSource->pub.resync_to_restart = jpeg_resync_to_restart;
    psSource->pub.term_source = TermSource;
    psSource->pub.next_input_byte = nullptr;
    psSource->pub.bytes_in_buffer = 0;
    m_kInfo.src = &psSource->pub;
    m_bDecompressorMade = true;
    return true;
}

// Points libjpeg at a block already in memory; the whole block is the input, with no refilling.
void CGUIVideoDecoderMJPEG::SetSource(const Qe_UByte* pubData, Qe_UInt uiLength)
{
    m_kInfo.src->next_input_byte = pubData;
    m_kInfo.src->bytes_in_buffer = uiLength;
}

// Gives up without a word on empty data, a null destination, a missing row buffer or a
// decompressor that could not be made. The destination must hold a frame of the file's size in the
// set pixel format.
void CGUIVideoDecoderMJPEG::DecodeFrame(const Qe_UByte* pkMJPEGData, const Qe_UInt& uiLength, Qe_UByte* pkDestination)
{
    if (uiLength == 0 || pkMJPEGData == nullptr || pkDestination == nullptr || m_pkScanLineBuffer == nullptr ||
        !PrepareDecompressor())
    {
        return;
    }
    // Nothing with a destructor lives in this frame: libjpeg's errors jump back here, the frame is
    // abandoned and the decompressor returns to its start state for the next one.
    if (setjmp(m_kError.kJump))
    {
        jpeg_abort_decompress(&m_kInfo);
        return;
    }
    if (m_uiHuffmanTableLength > 0)
    {
        // Loads the standard tables; aborting returns to the start state with the tables kept.
        SetSource(m_pkHuffmanTable, m_uiHuffmanTableLength);
        // Reading the table image loads its tables into the decompressor, so that frame data which
        // carries no tables of its own still finds them.
        jpeg_read_header(&m_kInfo, FALSE);
        jpeg_abort_decompress(&m_kInfo);
    }
    SetSource(pkMJPEGData, uiLength);
    // TRUE makes data that holds only tables and no image an error, ending the frame by the jump
    // above.
    jpeg_read_header(&m_kInfo, TRUE);
    ReadFrame(pkDestination);
}

// Checks the frame against the file's size, picks libjpeg's output layout for the destination
// format, then writes rows straight, as packed 565 words, or as fill.
void CGUIVideoDecoderMJPEG::ReadFrame(Qe_UByte* pubDestination)
{
    // A frame larger than the file's frame size would overrun the row buffer and the destination.
    if (m_kInfo.image_width > m_kMainHeader.Width || m_kInfo.image_height > m_kMainHeader.Height)
    {
        jpeg_abort_decompress(&m_kInfo);
        return;
    }
    // Grey frames come out grey, colour frames as they are: libjpeg always delivers red, green, blue.
    // For the destination formats it can write itself (in the same pixel order as the conversion
    // tables below) it writes the rows straight into the destination.
    J_COLOR_SPACE eDirect = JCS_UNKNOWN;
    Qe_UInt uiDirectBytes = 0;
    // 565 words are packed here from libjpeg's red, green and blue: its own 565 output has no SIMD
    // colour conversion and is slower.
    const bool b565 = m_b16BitColor && (m_eDestinationFormat == CGUICommonEnums::RGB_565 ||
                                        m_eDestinationFormat == CGUICommonEnums::ABGR_4444);
    if (!m_b16BitColor)
    {
        switch (m_eDestinationFormat)
        {
            case CGUICommonEnums::RGB_888:
                eDirect = JCS_EXT_RGB;
                uiDirectBytes = 3;
                break;
            case CGUICommonEnums::BGR_888:
                eDirect = JCS_EXT_BGR;
                uiDirectBytes = 3;
                break;
            case CGUICommonEnums::ARGB_8888:
            case CGUICommonEnums::RGB_8888:
                eDirect = JCS_EXT_XRGB;
                uiDirectBytes = 4;
                break;
            case CGUICommonEnums::ABGR_8888:
                eDirect = JCS_EXT_XBGR;
                uiDirectBytes = 4;
                break;
            case CGUICommonEnums::RGBA_8888:
                eDirect = JCS_EXT_RGBX;
                uiDirectBytes = 4;
                break;
            case CGUICommonEnums::BGRA_8888:
                eDirect = JCS_EXT_BGRX;
                uiDirectBytes = 4;
                break;
            default:
                break;
        }
    }
    // 565 words are packed from four-byte pixels, which libjpeg's SIMD conversion writes fastest.
    m_kInfo.out_color_space = eDirect != JCS_UNKNOWN ? eDirect : b565 ? JCS_EXT_RGBX : JCS_RGB;
    m_kInfo.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&m_kInfo);
    // Colour components per pixel as libjpeg writes them: 3 for RGB, 4 with a filler.
    const int iComponents = eDirect != JCS_UNKNOWN ? static_cast<int>(uiDirectBytes) : b565 ? 4 : 3;
    // Output of another component count or a scaled size would not fit the buffers sized for this
    // layout, so such frames are dropped.
    if (m_kInfo.out_color_components != iComponents || m_kInfo.output_width != m_kInfo.image_width ||
        m_kInfo.output_height != m_kInfo.image_height)
    {
        jpeg_abort_decompress(&m_kInfo);
        return;
    }
    const Qe_UInt uiWidth = m_kInfo.output_width;
    const Qe_UInt uiHeight = m_kInfo.output_height;
    if (eDirect != JCS_UNKNOWN)
    {
        // Destination rows are packed with no padding: width times bytes per pixel.
        const size_t uiPitch = static_cast<size_t>(uiWidth) * uiDirectBytes;
        while (m_kInfo.output_scanline < uiHeight)
        {
            JSAMPROW pDirectRow = pubDestination + m_kInfo.output_scanline * uiPitch;
            if (jpeg_read_scanlines(&m_kInfo, &pDirectRow, 1) != 1)
            {
                break;
            }
        }
        jpeg_finish_decompress(&m_kInfo);
        return;
    }
    // The row buffer holds width × 4 bytes, enough for RGBX or RGB at any width up to the
    // header's.
    JSAMPROW pRow = m_pkScanLineBuffer;
    Qe_UByte* pubOut = pubDestination;
    if (b565)
    {
        while (m_kInfo.output_scanline < uiHeight)
        {
            if (jpeg_read_scanlines(&m_kInfo, &pRow, 1) != 1)
            {
                break;
            }
            // Four bytes per decoded pixel: R, G, B, X.
            const Qe_UByte* pubIn = m_pkScanLineBuffer;
            // Each RGBX pixel becomes one 565 word, copied by memcpy so that a destination not
            // aligned to 2 bytes still works.
            for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += 4, pubOut += 2)
            {
                const Qe_UShort usPixel = Vrel_PixelRGB565_Access::PixelFromRGB(pubIn[0], pubIn[1], pubIn[2]);
                std::memcpy(pubOut, &usPixel, 2);
            }
        }
        jpeg_finish_decompress(&m_kInfo);
        return;
    }
    // Destination formats without a conversion: 16-bit pixels of 0, or four bytes 0xFF per pixel. The
    // frame is still decoded, so that a damaged one is noticed the same way.
    const size_t uiFill = static_cast<size_t>(uiWidth) * (m_b16BitColor ? 2 : 4);
    const int iFill = m_b16BitColor ? 0 : 0xFF;
    while (m_kInfo.output_scanline < uiHeight)
    {
        if (jpeg_read_scanlines(&m_kInfo, &pRow, 1) != 1)
        {
            break;
        }
        // Every decoded row writes one row of fill, so the destination's rows stay in step with
        // the frame's.
        std::memset(pubOut, iFill, uiFill);
        pubOut += uiFill;
    }
    jpeg_finish_decompress(&m_kInfo);
}
