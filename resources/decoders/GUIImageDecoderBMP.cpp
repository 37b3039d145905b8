/*
 * Reads uncompressed BMP files into a record's pixel buffer in whichever output format was
 * requested. LoadImg parses both headers from one 54-byte read, refuses unsupported variants,
 * checks every declared size against the file length, loads any palette into m_pkPalette, then
 * moves to the pixel data, attaches a new buffer to the record and hands over to ReadRows.
 * ReadRows walks the stored rows from the bottom of the image up. For the two 24-bit output
 * formats it copies bytes directly; otherwise it builds an ARGB_8888 colour per pixel, from the
 * palette or from the stored bytes, and passes it to WriteConvertedColor. The palette lives only
 * for one LoadImg call, and every exit after it is loaded frees it.
 */
#include "resources/decoders/GUIImageDecoderBMP.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIImageData.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

#include <memory>
#include <new>

namespace
{
// The file header and the single info header this decoder reads; both are fetched in one read of
// cuiHeadersSize (54) bytes.
const Qe_UInt cuiFileHeaderSize = 14;
const Qe_UInt cuiInfoHeaderSize = 40;
const Qe_UInt cuiHeadersSize = cuiFileHeaderSize + cuiInfoHeaderSize;

// Assembles a little-endian 32-bit value: the bytes 36 00 00 00 give 54.
Qe_UInt GetLE32(const Qe_UByte* pubBytes)
{
    return static_cast<Qe_UInt>(pubBytes[0]) | (static_cast<Qe_UInt>(pubBytes[1]) << 8) |
           (static_cast<Qe_UInt>(pubBytes[2]) << 16) | (static_cast<Qe_UInt>(pubBytes[3]) << 24);
}

// Little-endian 16-bit value: the bytes 18 00 give 24.
Qe_UShort GetLE16(const Qe_UByte* pubBytes)
{
    return static_cast<Qe_UShort>(pubBytes[0] | (pubBytes[1] << 8));
}

// Sends an error to the framework trace, tagged with the decoder's name and the source line passed
// in.
void LogError(const Qe_Char* pcMessage, int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", pcMessage, "GUIImageDecoderBMP", Qe_String(iLine));
}
} // namespace

// Starts with no palette, accepts every output format and lists *.bmp as its pattern.
CGUIImageDecoderBMP::CGUIImageDecoderBMP() : m_bIsPalettized(false), m_pkPalette(nullptr), m_uiPaletteSize(0)
{
    SupportAllImageTypes();
    m_kSupportedFileExtensions.Add("*.bmp");
}

CGUIImageDecoderBMP::~CGUIImageDecoderBMP()
{
    FreePalette();
}

// Can be called again right after itself: the pointer is reset to null, and delete[] of null does
// nothing.
void CGUIImageDecoderBMP::FreePalette()
{
    delete[] m_pkPalette;
    m_pkPalette = nullptr;
    m_uiPaletteSize = 0;
}

Qe_Bool CGUIImageDecoderBMP::LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile)
{
    const CGUICommonEnums::ImageType_t eRequested = rkImageData.GetImageType();
    // A refused format, a missing file or a failed rewind ends the load before anything is read.
    if (IsRefused(eRequested) || pkFile == nullptr || !pkFile->Reset())
    {
        return false;
    }
    Qe_UByte aubHeaders[cuiHeadersSize];
    // Read8 returns the count actually read. The signature is tested first, so a file of another
    // kind is turned away even when it is shorter than 54 bytes.
    const Qe_UInt uiHeaderBytes = pkFile->Read8(aubHeaders, cuiHeadersSize);
    if (uiHeaderBytes < 2 || aubHeaders[0] != 'B' || aubHeaders[1] != 'M')
    {
        return false;
    }
    // A file that has the BMP signature but truncated headers also fails.
    if (uiHeaderBytes != cuiHeadersSize)
    {
        return false;
    }
    // The file header fields sit at fixed offsets: size at 2, reserved at 6 and pixel-data offset
    // at 10. The info header follows at byte 14.
    BitmapHeader_t kHeader;
    kHeader.acType[0] = 'B';
    kHeader.acType[1] = 'M';
    kHeader.acSize = GetLE32(aubHeaders + 2);
    kHeader.acR1 = GetLE32(aubHeaders + 6);
    kHeader.acOffBits = GetLE32(aubHeaders + 10);
    BitmapInfo_t kInfo;
    const Qe_UByte* pubInfo = aubHeaders + cuiFileHeaderSize;
    kInfo.ulSize = GetLE32(pubInfo);
    kInfo.lWidth = static_cast<Qe_Int>(GetLE32(pubInfo + 4));
    kInfo.lHeight = static_cast<Qe_Int>(GetLE32(pubInfo + 8));
    kInfo.usPlanes = GetLE16(pubInfo + 12);
    kInfo.usBitCount = GetLE16(pubInfo + 14);
    kInfo.ulCompression = GetLE32(pubInfo + 16);
    kInfo.ulSizeImage = GetLE32(pubInfo + 20);
    kInfo.lXPPM = static_cast<Qe_Int>(GetLE32(pubInfo + 24));
    kInfo.lYPPM = static_cast<Qe_Int>(GetLE32(pubInfo + 28));
    kInfo.ulTotalColors = GetLE32(pubInfo + 32);
    kInfo.ulImportantColors = GetLE32(pubInfo + 36);

    rkImageData.SetWidth(static_cast<Qe_UInt>(kInfo.lWidth));
    rkImageData.SetHeight(static_cast<Qe_UInt>(kInfo.lHeight));
    const Qe_UInt uiBits = kInfo.usBitCount;
    rkImageData.SetSourceAlpha(uiBits == 32);
    // Decided by the bit count alone: 1, 4 and 8 bits per pixel index a palette.
    m_bIsPalettized = uiBits <= 8;

    // Compression and plane count are checked separately, so a file that breaks both rules logs
    // both messages before the common refusal.
    bool bRefused = false;
    if (kInfo.ulCompression != 0)
    {
        LogError("CGUIImageDecoderBMP::LoadImg: Compressed BMP are not supported.\n", __LINE__);
        bRefused = true;
    }
    if (kInfo.usPlanes != 1)
    {
        LogError("CGUIImageDecoderBMP::LoadImg: Number of planes != 1.\n", __LINE__);
        bRefused = true;
    }
    // 16 bits per pixel (bit fields) and rows stored top row first (a negative height) are not read.
    if (bRefused || (uiBits != 1 && uiBits != 4 && uiBits != 8 && uiBits != 24 && uiBits != 32) ||
        kInfo.lWidth <= 0 || kInfo.lHeight <= 0)
    {
        return false;
    }
    // A requested format is kept as it is. IMAGE_FORMAT becomes RGBA_8888 for 32-bit files and
    // RGB_888 for all others, palette files included.
    const CGUICommonEnums::ImageType_t eOutput =
        eRequested != CGUICommonEnums::IMAGE_FORMAT ? eRequested
        : uiBits == 32                              ? CGUICommonEnums::RGBA_8888
                                                    : CGUICommonEnums::RGB_888;
    // Throughout this file, the top byte of the image-type value is used as the number of bytes
    // per pixel.
    if (!IsWritable(eOutput) ||
        !IsSizeAcceptable(kInfo.lWidth, kInfo.lHeight, static_cast<Qe_UInt>(eOutput) >> 24))
    {
        return false;
    }

    // Every size from the file is checked against the file in 64-bit arithmetic before anything is
    // allocated: the palette lies between the headers and the pixels, all of which are in the file.
    const Qe_UInt uiWidth = static_cast<Qe_UInt>(kInfo.lWidth);
    const Qe_UInt uiHeight = static_cast<Qe_UInt>(kInfo.lHeight);
    const Qe_UInt64 uiFileSize = pkFile->GetFilesize();
    // Stored rows are padded to whole 32-bit words. For example, 5 pixels at 24 bits take 15
    // bytes, rounded up to 16; 10 pixels at 1 bit take 4 bytes.
    const Qe_UInt64 uiRowBytes = ((static_cast<Qe_UInt64>(uiWidth) * uiBits + 31) / 32) * 4;
    const Qe_UInt64 uiPaletteCount = m_bIsPalettized ? kInfo.ulTotalColors : 0;
    // The palette may hold no more entries than the bit depth can index (256 at 8 bits), which
    // also keeps it within aubPalette. Both the palette and the last pixel row must end inside the
    // file.
    if ((m_bIsPalettized && uiPaletteCount > (Qe_UInt64(1) << uiBits)) ||
        cuiHeadersSize + uiPaletteCount * 4 > uiFileSize ||
        static_cast<Qe_UInt64>(kHeader.acOffBits) + uiRowBytes * uiHeight > uiFileSize)
    {
        return false;
    }

    // Starts from an empty palette, so PaletteColor sees only this file's entries.
    FreePalette();
    if (uiPaletteCount > 0)
    {
        // The palette is read from where the header read stopped, right after the 54 header bytes.
        Qe_UByte aubPalette[256 * 4];
        const Qe_UInt uiPaletteBytes = static_cast<Qe_UInt>(uiPaletteCount) * 4;
        if (pkFile->Read8(aubPalette, uiPaletteBytes) != uiPaletteBytes)
        {
            return false;
        }
        m_pkPalette = new Qe_UInt[uiPaletteCount];
        m_uiPaletteSize = static_cast<Qe_UInt>(uiPaletteCount);
        for (Qe_UInt i = 0; i < m_uiPaletteSize; ++i)
        {
            const Qe_UByte* pubEntry = aubPalette + i * 4;
            // Entries are stored blue, green, red, reserved, so the bytes 10 20 30 00 give
            // 0xFF302010. Every palette colour is opaque.
            m_pkPalette[i] = 0xFF000000u + pubEntry[2] * 65536u + pubEntry[1] * 256u + pubEntry[0];
        }
    }
    // Moves to the pixel data at the file header's offset, skipping whatever lies between the
    // palette and the pixels.
    if (!pkFile->Seek(kHeader.acOffBits, 0))
    {
        FreePalette();
        return false;
    }

    rkImageData.SetImageType(eOutput);
    // A 64-bit product of positive dimensions that IsSizeAcceptable has already bounded.
    const Qe_UInt64 uiBytes = static_cast<Qe_UInt64>(uiWidth) * uiHeight * (static_cast<Qe_UInt>(eOutput) >> 24);
    Qe_UByte* pubPixels = new (std::nothrow) Qe_UByte[uiBytes];
    if (pubPixels == nullptr)
    {
        FreePalette();
        return false;
    }
    // From here the record owns the buffer, so a short read in ReadRows returns false with partly
    // written pixels attached.
    rkImageData.SetData(pubPixels);
    rkImageData.SetMemoryType(CGUIImageData::MT_MANAGED_INTERNAL);
    const Qe_Bool bOk = ReadRows(rkImageData, pkFile, kInfo, static_cast<Qe_UInt>(uiRowBytes));
    FreePalette();
    return bOk;
}

// Reads uiHeight stored rows of uiRowBytes each from the current file position. Width, height and
// format are taken back from the record as LoadImg set them, and the palette must still be loaded.
Qe_Bool CGUIImageDecoderBMP::ReadRows(CGUIImageData& rkImageData, Qe_File* pkFile, const BitmapInfo_t& kInfo,
                                      Qe_UInt uiRowBytes)
{
    const CGUICommonEnums::ImageType_t eOutput = rkImageData.GetImageType();
    const Qe_UInt uiWidth = rkImageData.GetWidth();
    const Qe_UInt uiHeight = rkImageData.GetHeight();
    const Qe_UInt uiBits = kInfo.usBitCount;
    // Bytes per output pixel come from the top byte of the format value; uiOutPitch is the length
    // of one output row.
    const Qe_UByte ubOutBytes = static_cast<Qe_UByte>(static_cast<Qe_UInt>(eOutput) >> 24);
    const Qe_UInt uiOutPitch = uiWidth * ubOutBytes;
    // The record's filler byte becomes the alpha of 24- and 32-bit pixels; palette colours keep
    // their opaque alpha.
    const Qe_UInt uiAlpha = static_cast<Qe_UInt>(rkImageData.GetFiller()) << 24;
    Qe_UByte* pubPixels = rkImageData.GetData();
    // One stored row with its padding, read at once.
    std::unique_ptr<Qe_UByte[]> apubRow(new Qe_UByte[uiRowBytes]);
    Qe_UByte* pubRow = apubRow.get();

    for (Qe_UInt uiRow = 0; uiRow < uiHeight; ++uiRow)
    {
        if (pkFile->Read8(pubRow, uiRowBytes) != uiRowBytes)
        {
            return false;
        }
        // The first stored row is the bottom row of the image.
        Qe_UInt uiIndex = (uiHeight - 1 - uiRow) * uiOutPitch;
        // A 24-bit input going into a 3-byte output format only needs bytes copied per row:
        // uiOutPitch is width times 3, which fits within the stored row.
        if (uiBits == 24 && (eOutput == CGUICommonEnums::BGR_888 || eOutput == CGUICommonEnums::RGB_888))
        {
            Qe_UByte* pubOut = pubPixels + uiIndex;
            if (eOutput == CGUICommonEnums::BGR_888)
            {
                for (Qe_UInt i = 0; i < uiOutPitch; ++i)
                {
                    pubOut[i] = pubRow[i];
                }
            }
            else
            {
                // Swaps the blue and red bytes of each pixel.
                for (Qe_UInt x = 0; x < uiOutPitch; x += 3)
                {
                    pubOut[x] = pubRow[x + 2];
                    pubOut[x + 1] = pubRow[x + 1];
                    pubOut[x + 2] = pubRow[x];
                }
            }
            continue;
        }
        switch (uiBits)
        {
            case 1:
            case 4:
            {
                // Indices are packed high bits first. At 4 bits the byte 0xAB yields index 0xA,
                // then 0xB; at 1 bit the shifts run from 7 down to 0. The loop stops at uiWidth,
                // so padding bits are never drawn.
                const Qe_UInt uiMask = (1u << uiBits) - 1;
                Qe_UInt uiX = 0;
                for (Qe_UInt uiByte = 0; uiX < uiWidth; ++uiByte)
                {
                    const Qe_UInt uiValue = pubRow[uiByte];
                    for (Qe_Int iShift = 8 - static_cast<Qe_Int>(uiBits); iShift >= 0 && uiX < uiWidth;
                         iShift -= static_cast<Qe_Int>(uiBits), ++uiX)
                    {
                        WriteConvertedColor(PaletteColor((uiValue >> iShift) & uiMask), CGUICommonEnums::ARGB_8888,
                                            eOutput, pubPixels, uiIndex, ubOutBytes, 1);
                    }
                }
                break;
            }
            // One byte per index, read straight from the row.
            case 8:
                for (Qe_UInt x = 0; x < uiWidth; ++x)
                {
                    WriteConvertedColor(PaletteColor(pubRow[x]), CGUICommonEnums::ARGB_8888, eOutput, pubPixels,
                                        uiIndex, ubOutBytes, 1);
                }
                break;
            default:
            {
                // 24- and 32-bit pixels lie 3 or 4 bytes apart and are stored blue, green, red.
                // The fourth byte of a 32-bit pixel is not read.
                const Qe_UInt uiStep = uiBits / 8;
                const Qe_UByte* pubIn = pubRow;
                for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += uiStep)
                {
                    const Qe_UInt uiColor = uiAlpha | (static_cast<Qe_UInt>(pubIn[2]) << 16) |
                                            (static_cast<Qe_UInt>(pubIn[1]) << 8) | pubIn[0];
                    WriteConvertedColor(uiColor, CGUICommonEnums::ARGB_8888, eOutput, pubPixels, uiIndex,
                                        ubOutBytes, 1);
                }
                break;
            }
        }
    }
    return true;
}
