/*
 * Decodes uncompressed BMP files into ARGB32 bitmaps. Init rewinds the file, reads both headers,
 * and checks the format, the size against the image limits and that every row lies inside the
 * file. Load then reads the colour table when needed, seeks to the pixels and converts one padded
 * row at a time through a single row buffer, placing rows by the sign of the height.
 */
#include "renderer/codecs/Vupo_Bmp.h"

#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel_Bitmap.h"

namespace
{
const Qe_UInt cuiFileHeaderSize = 14;
// The information header this decoder reads; older, shorter headers have another layout.
const Qe_UInt cuiInfoHeaderSize = 40;
} // namespace

Vupo_Bmp::Vupo_Bmp()
{
    // Zeroed so that the getters return 0 before any file has been accepted.
    Qe_Memset(&m_kHeader, 0, sizeof(m_kHeader));
    Qe_Memset(&m_kInfo, 0, sizeof(m_kInfo));
}

Qe_UInt Vupo_Bmp::GetDataOffset() const
{
    return GetLE32(m_kHeader.acOffBits);
}

Qe_UInt64 Vupo_Bmp::GetRowBytes() const
{
    // Width times whole bytes per pixel, rounded up to 4: width 3 at 24 bits gives 9 bytes, padded
    // to 12; width 5 at 8 bits gives 5, padded to 8.
    const Qe_UInt64 uiBytes =
        static_cast<Qe_UInt64>(static_cast<Qe_UInt>(m_kInfo.lWidth)) * (m_kInfo.usBitCount / 8);
    return (uiBytes + 3) & ~static_cast<Qe_UInt64>(3);
}

bool Vupo_Bmp::Init(Qe_File* pkFile)
{
    m_pkFile = pkFile;
    Qe_Memset(&m_kHeader, 0, sizeof(m_kHeader));
    Qe_Memset(&m_kInfo, 0, sizeof(m_kInfo));
    // Rewound first, because the front end probes decoders one after another on the same file and
    // an earlier one may have moved the position.
    if (pkFile == nullptr || !pkFile->Seek(0, 0))
    {
        return false;
    }
    if (pkFile->Read8(reinterpret_cast<Qe_UByte*>(&m_kHeader), cuiFileHeaderSize) != cuiFileHeaderSize)
    {
        return false;
    }
    if (m_kHeader.acType[0] != 'B' || m_kHeader.acType[1] != 'M')
    {
        return false;
    }
    Qe_UInt auiWords[3];
    Qe_UShort ausShorts[2];
    Qe_UInt auiRest[6];
    // Read32 and Read16 report bytes read, so these calls must bring 12, 4 and 24 bytes, the 40
    // bytes of the information header.
    if (pkFile->Read32(auiWords, 3) != sizeof(auiWords) ||
        pkFile->Read16(ausShorts, 2) != sizeof(ausShorts) || pkFile->Read32(auiRest, 6) != sizeof(auiRest))
    {
        return false;
    }
    m_kInfo.ulSize = auiWords[0];
    m_kInfo.lWidth = static_cast<Qe_Int>(auiWords[1]);
    m_kInfo.lHeight = static_cast<Qe_Int>(auiWords[2]);
    m_kInfo.usPlanes = ausShorts[0];
    m_kInfo.usBitCount = ausShorts[1];
    m_kInfo.ulCompression = auiRest[0];
    m_kInfo.ulSizeImage = auiRest[1];
    m_kInfo.lXPPM = static_cast<Qe_Int>(auiRest[2]);
    m_kInfo.lYPPM = static_cast<Qe_Int>(auiRest[3]);
    m_kInfo.ulTotalColors = auiRest[4];
    m_kInfo.ulImportantColors = auiRest[5];

    if (m_kInfo.ulCompression != 0 || m_kInfo.usPlanes != 1)
    {
        return false;
    }
    const Qe_UShort usBits = m_kInfo.usBitCount;
    if (usBits != 8 && usBits != 16 && usBits != 24 && usBits != 32)
    {
        return false;
    }
    // The bound uses 4 bytes per pixel, the decoded ARGB32 form, whatever the file's depth;
    // GetHeight gives the absolute height, so top-down files are measured the same way.
    if (m_kInfo.ulSize < cuiInfoHeaderSize || m_kInfo.lWidth <= 0 || m_kInfo.lHeight == 0 ||
        !IsSizeAcceptable(static_cast<Qe_UInt>(m_kInfo.lWidth), GetHeight(), 4))
    {
        return false;
    }
    // The pixels lie behind the headers, and every row the header promises must be in the file.
    const Qe_UInt64 uiDataOffset = GetDataOffset();
    // This also keeps the subtraction in ReadColorTable from wrapping.
    if (uiDataOffset < cuiFileHeaderSize + static_cast<Qe_UInt64>(m_kInfo.ulSize))
    {
        return false;
    }
    // 64-bit sum and product, so nothing wraps, and a truncated file is refused here rather than
    // partway through Load.
    return uiDataOffset + GetRowBytes() * GetHeight() <= pkFile->GetFilesize();
}

Qe_UInt Vupo_Bmp::GetWidth()
{
    return static_cast<Qe_UInt>(m_kInfo.lWidth);
}

Qe_UInt Vupo_Bmp::GetHeight()
{
    // In 64 bits, so that the most negative height has an absolute value too.
    const Qe_Int64 iHeight = m_kInfo.lHeight;
    return static_cast<Qe_UInt>(iHeight < 0 ? -iHeight : iHeight);
}

Qe_UInt Vupo_Bmp::GetColorBits()
{
    return m_kInfo.usBitCount;
}

Vupo::DecoderType Vupo_Bmp::GetDecoderType()
{
    return Vupo::DECODERTYPE_BMP;
}

bool Vupo_Bmp::ReadColorTable(Qe_UInt* puiTable)
{
    for (Qe_UInt i = 0; i < 256; ++i)
    {
        puiTable[i] = OpaqueARGB(0, 0, 0);
    }
    // The table follows the information header and ends where the pixels begin; an image that uses
    // fewer colours stores fewer entries.
    const Qe_UInt uiStart = cuiFileHeaderSize + m_kInfo.ulSize;
    // With a 40-byte information header and offset 1078, (1078 - 54) / 4 gives 256 entries.
    Qe_UInt uiEntries = (GetDataOffset() - uiStart) / 4;
    if (uiEntries > 256)
    {
        uiEntries = 256;
    }
    if (uiEntries == 0)
    {
        return true;
    }
    Qe_UByte aubTable[256 * 4];
    if (!m_pkFile->Seek(uiStart, 0) || m_pkFile->Read8(aubTable, uiEntries * 4) != uiEntries * 4)
    {
        return false;
    }
    for (Qe_UInt i = 0; i < uiEntries; ++i)
    {
        const Qe_UByte* pubEntry = aubTable + i * 4;
        puiTable[i] = OpaqueARGB(pubEntry[2], pubEntry[1], pubEntry[0]);
    }
    return true;
}

bool Vupo_Bmp::Load(Vrel_Bitmap* pkBitmap)
{
    const Qe_UInt uiWidth = GetWidth();
    const Qe_UInt uiHeight = GetHeight();
    Qe_UByte* pubPixels = LockTarget(pkBitmap, uiWidth, uiHeight);
    if (pubPixels == nullptr || m_pkFile == nullptr)
    {
        return false;
    }
    const Qe_UInt uiPitch = pkBitmap->GetPitch();
    const Qe_UInt uiBits = m_kInfo.usBitCount;
    // Init checked that the rows fit the file, whose size is 32-bit.
    const Qe_UInt uiRowBytes = static_cast<Qe_UInt>(GetRowBytes());
    Qe_UInt auiTable[256];
    void* pvRow = Qe_Malloc(uiRowBytes, 0);
    bool bOk = pvRow != nullptr;
    if (bOk && uiBits == 8)
    {
        bOk = ReadColorTable(auiTable);
    }
    bOk = bOk && m_pkFile->Seek(GetDataOffset(), 0);

    for (Qe_UInt n = 0; bOk && n < uiHeight; ++n)
    {
        // Positive height stores the bottom row first, so n = 0 goes to row uiHeight - 1.
        const Qe_UInt uiRow = m_kInfo.lHeight > 0 ? uiHeight - 1 - n : n;
        Qe_UInt* puiTarget = reinterpret_cast<Qe_UInt*>(pubPixels + static_cast<size_t>(uiRow) * uiPitch);
        if (uiBits == 16)
        {
            // 16-bit values in the file's byte order.
            const Qe_UShort* pusRow = static_cast<const Qe_UShort*>(pvRow);
            // The padding is read with the row, so the next read starts at the next row.
            bOk = m_pkFile->Read16(static_cast<Qe_UShort*>(pvRow), uiRowBytes / 2) == uiRowBytes;
            for (Qe_UInt x = 0; bOk && x < uiWidth; ++x)
            {
                const Qe_UInt v = pusRow[x];
                const Qe_UInt r = (v >> 10) & 0x1F;
                const Qe_UInt g = (v >> 5) & 0x1F;
                const Qe_UInt b = v & 0x1F;
                // Each 5-bit channel becomes 8 bits by repeating its top bits: 31 becomes 255 and
                // 16 becomes 132.
                puiTarget[x] = OpaqueARGB((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
            }
            continue;
        }
        const Qe_UByte* pubRow = static_cast<const Qe_UByte*>(pvRow);
        bOk = m_pkFile->Read8(static_cast<Qe_UByte*>(pvRow), uiRowBytes) == uiRowBytes;
        if (!bOk)
        {
            break;
        }
        if (uiBits == 8)
        {
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                // A byte index never exceeds 255, so it stays inside the 256-entry table.
                puiTarget[x] = auiTable[pubRow[x]];
            }
        }
        else
        {
            // Blue, green, red, and for 32 bits a fourth byte that is not used.
            const Qe_UInt uiStep = uiBits / 8;
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                const Qe_UByte* pubPixel = pubRow + x * uiStep;
                puiTarget[x] = OpaqueARGB(pubPixel[2], pubPixel[1], pubPixel[0]);
            }
        }
    }
    // Reached after a failed read too, so the row buffer is freed and the bitmap unlocked.
    Qe_Free(pvRow, 0);
    UnlockTarget(pkBitmap);
    return bOk;
}
