#include "GUIVideoDecoderMJPEG.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "GUIVideoData.h"
#include "Qe_File.h"
#include "Vupo_Decoder.h"

#include <cstring>
#include <new>

#include <jerror.h>

namespace
{
// Fixed places of the AVI headers the decoder accepts.
const Qe_UInt cuiHeaderListSizeOffset = 16;
const Qe_UInt cuiMainHeaderOffset = 32;
const Qe_UInt cuiMainHeaderSize = 56;
// Every chunk begins with a four-character code and a 32-bit size.
const Qe_UInt cuiChunkHeaderSize = 8;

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

CGUIVideoDecoderMJPEG::CGUIVideoDecoderMJPEG()
    : m_pkScanLineBuffer(nullptr), m_uiCurrentFrame(0), m_uiCurrentOffset(0), m_uiOffsetOfFirstFrame(0),
      m_uiOffsetOfLastFrameEnd(0), m_b16BitColor(false), m_eDestinationFormat(CGUICommonEnums::BGRA_8888),
      m_pkHuffmanTable(nullptr), m_uiHuffmanTableLength(0), m_bDecompressorMade(false)
{
    std::memset(&m_kMainHeader, 0, sizeof(m_kMainHeader));
    std::memset(&m_kInfo, 0, sizeof(m_kInfo));
    std::memset(&m_kError, 0, sizeof(m_kError));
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
    if (m_bDecompressorMade)
    {
        jpeg_destroy_decompress(&m_kInfo);
    }
    delete[] m_pkHuffmanTable;
    delete[] m_pkScanLineBuffer;
}

void CGUIVideoDecoderMJPEG::SetBPP(const Qe_UByte& ubBPP)
{
    m_b16BitColor = ubBPP == 2;
}

void CGUIVideoDecoderMJPEG::SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat)
{
    m_eDestinationFormat = eFormat;
}

Qe_UInt CGUIVideoDecoderMJPEG::GetU32(const Qe_UByte* pubData)
{
    return static_cast<Qe_UInt>(pubData[0]) | (static_cast<Qe_UInt>(pubData[1]) << 8) |
           (static_cast<Qe_UInt>(pubData[2]) << 16) | (static_cast<Qe_UInt>(pubData[3]) << 24);
}

Qe_UShort CGUIVideoDecoderMJPEG::GetU16(const Qe_UByte* pubData)
{
    return static_cast<Qe_UShort>(pubData[0] | (pubData[1] << 8));
}

bool CGUIVideoDecoderMJPEG::CompareU32(const Qe_UByte* pubData, const char* pcCode)
{
    return pubData[0] == static_cast<Qe_UByte>(pcCode[0]) && pubData[1] == static_cast<Qe_UByte>(pcCode[1]) &&
           pubData[2] == static_cast<Qe_UByte>(pcCode[2]) && pubData[3] == static_cast<Qe_UByte>(pcCode[3]);
}

bool CGUIVideoDecoderMJPEG::Decode(CGUIVideoData& rkVideoData, Qe_File* pkVideoFile)
{
    if (pkVideoFile == nullptr)
    {
        return false;
    }
    const Qe_UInt uiSize = pkVideoFile->GetFilesize();
    Qe_UByte* pubData = static_cast<Qe_UByte*>(pkVideoFile->GetConstantData());
    if (pubData != nullptr)
    {
        rkVideoData.SetDeleteDataOnDestruction(false);
    }
    else
    {
        pubData = new Qe_UByte[uiSize > 0 ? uiSize : 1];
        rkVideoData.SetDeleteDataOnDestruction(true);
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
    if (m_kMainHeader.Width == 0 || m_kMainHeader.Height == 0 || m_kMainHeader.Width > Vupo_Decoder::cuiMaxImageSide ||
        m_kMainHeader.Height > Vupo_Decoder::cuiMaxImageSide)
    {
        LogDebug("SetData: invalid frame size\n");
        return false;
    }

    // The chunks behind the header list are stepped over, word-aligned, until the "movi" list.
    Qe_UInt64 uiOffset = 20 + static_cast<Qe_UInt64>(GetU32(pubData + cuiHeaderListSizeOffset));
    while (uiOffset < uiSize64 && !IsAt(uiOffset + 8, "movi"))
    {
        if (uiOffset + cuiChunkHeaderSize > uiSize64)
        {
            uiOffset = uiSize64;
            break;
        }
        Qe_UInt64 uiStep = static_cast<Qe_UInt64>(GetU32(pubData + uiOffset + 4)) + cuiChunkHeaderSize;
        uiStep += uiStep & 1;
        uiOffset += uiStep;
    }
    if (uiOffset >= uiSize64)
    {
        LogDebug("SetData: invalid length of file\n");
        return false;
    }
    m_uiOffsetOfFirstFrame = static_cast<Qe_UInt>(uiOffset + 12);
    m_uiCurrentOffset = m_uiOffsetOfFirstFrame;
    m_uiCurrentFrame = 0;
    const Qe_UInt64 uiListEnd = uiOffset + GetU32(pubData + uiOffset + 4) + cuiChunkHeaderSize;
    m_uiOffsetOfLastFrameEnd = static_cast<Qe_UInt>(uiListEnd < uiSize64 ? uiListEnd : uiSize64);

    delete[] m_pkScanLineBuffer;
    m_pkScanLineBuffer = new Qe_UByte[static_cast<size_t>(m_kMainHeader.Width) * 4];

    // Each frame takes at least a chunk header inside the list: a larger frame count is not believed.
    const Qe_UInt uiMaxFrames = (m_uiOffsetOfLastFrameEnd - m_uiOffsetOfFirstFrame) / cuiChunkHeaderSize;
    const Qe_UInt uiFrames = m_kMainHeader.TotalFrames < uiMaxFrames ? m_kMainHeader.TotalFrames : uiMaxFrames;

    rkVideoData.SetWidth(m_kMainHeader.Width);
    rkVideoData.SetHeight(m_kMainHeader.Height);
    rkVideoData.SetBytesPerPixel(4);
    rkVideoData.SetNumberOfFrames(uiFrames);
    rkVideoData.SetCurrentFrame(0);
    rkVideoData.SetMicroSecondsPerFrame(m_kMainHeader.MicroSecPerFrame);
    FillFrameOffsets(rkVideoData, uiFrames);
    return true;
}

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
        if (uiOffset + 4 <= uiLength && CompareU32(pubData + uiOffset, "LIST"))
        {
            uiOffset += 12;
        }
        if (uiOffset + cuiChunkHeaderSize > uiLength)
        {
            break;
        }
        const Qe_UShort usStream = GetU16(pubData + uiOffset);
        const Qe_UShort usType = GetU16(pubData + uiOffset + 2);
        const Qe_UInt64 uiChunkSize = GetU32(pubData + uiOffset + 4);
        // A chunk must end before the last byte of the data.
        if (uiOffset + cuiChunkHeaderSize + uiChunkSize >= uiLength)
        {
            break;
        }
        if (usStream == STREAM0 && usType == TYPEDC)
        {
            rkVideoData.SetFrameOffset(uiFrame, static_cast<Qe_UInt>(uiOffset + cuiChunkHeaderSize),
                                       static_cast<Qe_UInt>(uiChunkSize));
            ++uiFrame;
        }
        uiOffset += cuiChunkHeaderSize + uiChunkSize;
        uiOffset += uiOffset & 1;
    }
    m_uiCurrentOffset = m_uiOffsetOfFirstFrame;
    m_uiCurrentFrame = uiFrame;
}

void CGUIVideoDecoderMJPEG::ErrorExit(j_common_ptr psInfo)
{
    longjmp(reinterpret_cast<ErrorManager_t*>(psInfo->err)->kJump, 1);
}

void CGUIVideoDecoderMJPEG::InitSource(j_decompress_ptr) {}

boolean CGUIVideoDecoderMJPEG::FillInputBuffer(j_decompress_ptr psInfo)
{
    // All data was handed over at once: libjpeg asking for more means the data ended early.
    ERREXIT(psInfo, JERR_INPUT_EMPTY);
    return TRUE;
}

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

void CGUIVideoDecoderMJPEG::TermSource(j_decompress_ptr) {}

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

void CGUIVideoDecoderMJPEG::SetSource(const Qe_UByte* pubData, Qe_UInt uiLength)
{
    m_kInfo.src->next_input_byte = pubData;
    m_kInfo.src->bytes_in_buffer = uiLength;
}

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
        jpeg_read_header(&m_kInfo, FALSE);
        jpeg_abort_decompress(&m_kInfo);
    }
    SetSource(pkMJPEGData, uiLength);
    jpeg_read_header(&m_kInfo, TRUE);
    ReadFrame(pkDestination);
}

void CGUIVideoDecoderMJPEG::ReadFrame(Qe_UByte* pubDestination)
{
    // A frame larger than the file's frame size would overrun the row buffer and the destination.
    if (m_kInfo.image_width > m_kMainHeader.Width || m_kInfo.image_height > m_kMainHeader.Height)
    {
        jpeg_abort_decompress(&m_kInfo);
        return;
    }
    // Grey frames come out grey, colour frames as they are: libjpeg always delivers red, green, blue.
    m_kInfo.out_color_space = JCS_RGB;
    m_kInfo.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&m_kInfo);
    if (m_kInfo.output_components != 3 || m_kInfo.output_width != m_kInfo.image_width ||
        m_kInfo.output_height != m_kInfo.image_height)
    {
        jpeg_abort_decompress(&m_kInfo);
        return;
    }
    const Qe_UInt uiWidth = m_kInfo.output_width;
    const Qe_UInt uiHeight = m_kInfo.output_height;
    JSAMPROW pRow = m_pkScanLineBuffer;
    Qe_UByte* pubOut = pubDestination;

    // The conversion of a row is chosen once per frame.
    enum Layout_t
    {
        L_565,
        L_ZERO16,
        L_RGB,
        L_BGR,
        L_XRGB,
        L_XBGR,
        L_RGBX,
        L_BGRX,
        L_WHITE
    };
    Layout_t eLayout;
    if (m_b16BitColor)
    {
        eLayout = (m_eDestinationFormat == CGUICommonEnums::RGB_565 || m_eDestinationFormat == CGUICommonEnums::ABGR_4444)
                      ? L_565
                      : L_ZERO16;
    }
    else
    {
        switch (m_eDestinationFormat)
        {
            case CGUICommonEnums::RGB_888:
                eLayout = L_RGB;
                break;
            case CGUICommonEnums::BGR_888:
                eLayout = L_BGR;
                break;
            case CGUICommonEnums::ARGB_8888:
            case CGUICommonEnums::RGB_8888:
                eLayout = L_XRGB;
                break;
            case CGUICommonEnums::ABGR_8888:
                eLayout = L_XBGR;
                break;
            case CGUICommonEnums::RGBA_8888:
                eLayout = L_RGBX;
                break;
            case CGUICommonEnums::BGRA_8888:
                eLayout = L_BGRX;
                break;
            default:
                eLayout = L_WHITE;
                break;
        }
    }

    while (m_kInfo.output_scanline < uiHeight)
    {
        if (jpeg_read_scanlines(&m_kInfo, &pRow, 1) != 1)
        {
            break;
        }
        const Qe_UByte* pubIn = m_pkScanLineBuffer;
        switch (eLayout)
        {
            case L_565:
                for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += 3, pubOut += 2)
                {
                    const Qe_UShort usPixel = static_cast<Qe_UShort>(((pubIn[0] >> 3) << 11) | ((pubIn[1] >> 2) << 5) |
                                                                     (pubIn[2] >> 3));
                    std::memcpy(pubOut, &usPixel, 2);
                }
                break;
            case L_ZERO16:
                std::memset(pubOut, 0, static_cast<size_t>(uiWidth) * 2);
                pubOut += static_cast<size_t>(uiWidth) * 2;
                break;
            case L_RGB:
                std::memcpy(pubOut, pubIn, static_cast<size_t>(uiWidth) * 3);
                pubOut += static_cast<size_t>(uiWidth) * 3;
                break;
            case L_BGR:
                for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += 3, pubOut += 3)
                {
                    pubOut[0] = pubIn[2];
                    pubOut[1] = pubIn[1];
                    pubOut[2] = pubIn[0];
                }
                break;
            case L_XRGB:
                for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += 3, pubOut += 4)
                {
                    pubOut[0] = 0xFF;
                    pubOut[1] = pubIn[0];
                    pubOut[2] = pubIn[1];
                    pubOut[3] = pubIn[2];
                }
                break;
            case L_XBGR:
                for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += 3, pubOut += 4)
                {
                    pubOut[0] = 0xFF;
                    pubOut[1] = pubIn[2];
                    pubOut[2] = pubIn[1];
                    pubOut[3] = pubIn[0];
                }
                break;
            case L_RGBX:
                for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += 3, pubOut += 4)
                {
                    pubOut[0] = pubIn[0];
                    pubOut[1] = pubIn[1];
                    pubOut[2] = pubIn[2];
                    pubOut[3] = 0xFF;
                }
                break;
            case L_BGRX:
                for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += 3, pubOut += 4)
                {
                    pubOut[0] = pubIn[2];
                    pubOut[1] = pubIn[1];
                    pubOut[2] = pubIn[0];
                    pubOut[3] = 0xFF;
                }
                break;
            case L_WHITE:
                std::memset(pubOut, 0xFF, static_cast<size_t>(uiWidth) * 4);
                pubOut += static_cast<size_t>(uiWidth) * 4;
                break;
        }
    }
    jpeg_finish_decompress(&m_kInfo);
}
