/*
 * Reads uncompressed TGA images into opaque ARGB32 bitmaps. Init parses the 18-byte little-endian
 * header, keeps only image types 1 to 3 at 8, 24 or 32 bits per pixel (8 bits only for
 * colour-mapped or grey), and checks that the file holds every pixel the header promises. Load
 * seeks past the image ID and colour map, reads one file row at a time into a scratch buffer, and
 * writes it into the locked target's rows. For colour-mapped images, the map first becomes a
 * 256-entry table that the row loop indexes.
 */
#include "renderer/codecs/Vupo_Tga.h"

#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel_Bitmap.h"

namespace
{
const Qe_UInt cuiHeaderSize = 18;
const Qe_UByte cubTypeColorMapped = 1;
const Qe_UByte cubTypeGrey = 3;

// Widens a 5-bit channel to 8 bits by repeating its top bits in the low ones: 31 gives 248|7 =
// 255, 16 gives 128|4 = 132, and 0 stays 0.
Qe_UInt Expand5(Qe_UInt c)
{
    return (c << 3) | (c >> 2);
}
} // namespace

Vupo_Tga::Vupo_Tga() : m_bCompressed(false)
{
    Qe_Memset(&m_kHead, 0, sizeof(m_kHead));
}

Qe_UInt Vupo_Tga::GetColorMapOffset() const
{
    // The colour map follows the header and the image ID field, which is IdLength bytes long.
    return cuiHeaderSize + m_kHead.IdLength;
}

Qe_UInt Vupo_Tga::GetColorMapBytes() const
{
    // 15-bit entries take two bytes like 16-bit ones.
    return static_cast<Qe_UInt>(m_kHead.CmapLength) * ((m_kHead.CmapEntrySize + 7u) / 8u);
}

// Example: with no ID and 256 entries of 24 bits, pixels start at 18 + 768 = 786.
Qe_UInt Vupo_Tga::GetDataOffset() const
{
    return GetColorMapOffset() + GetColorMapBytes();
}

bool Vupo_Tga::Init(Qe_File* pkFile)
{
    m_pkFile = pkFile;
    // Both fields are reset before any check, so a refused file leaves nothing of an earlier one.
    m_bCompressed = false;
    Qe_Memset(&m_kHead, 0, sizeof(m_kHead));
    if (pkFile == nullptr || !pkFile->Seek(0, 0))
    {
        return false;
    }
    Qe_UByte aubHead[cuiHeaderSize];
    if (pkFile->Read8(aubHead, cuiHeaderSize) != cuiHeaderSize)
    {
        return false;
    }
    m_kHead.IdLength = aubHead[0];
    m_kHead.CmapType = aubHead[1];
    m_kHead.ImageType = aubHead[2];
    m_kHead.CmapIndex = GetLE16(aubHead + 3);
    m_kHead.CmapLength = GetLE16(aubHead + 5);
    m_kHead.CmapEntrySize = aubHead[7];
    m_kHead.X_Origin = GetLE16(aubHead + 8);
    m_kHead.Y_Origin = GetLE16(aubHead + 10);
    m_kHead.ImageWidth = GetLE16(aubHead + 12);
    m_kHead.ImageHeight = GetLE16(aubHead + 14);
    m_kHead.PixelDepth = aubHead[16];
    m_kHead.ImagDesc = aubHead[17];

    // Types 1 to 3 are colour-mapped, true colour and grey; types 9 to 11 are their run-length
    // forms.
    switch (m_kHead.ImageType)
    {
        case 1:
        case 2:
        case 3:
            m_bCompressed = false;
            break;
        case 9:
        case 10:
        case 11:
            m_bCompressed = true;
            break;
        default:
            return false;
    }
    // A map of at most 256 entries, each at most 4 bytes, fits the 1024-byte buffer that
    // ReadColorMap reads it into.
    if (m_kHead.PixelDepth == 0 || m_kHead.CmapLength > 256 ||
        !IsSizeAcceptable(m_kHead.ImageWidth, m_kHead.ImageHeight, 4))
    {
        return false;
    }
    const Qe_UByte ubDepth = m_kHead.PixelDepth;
    // Run-length types are refused here as well, so Load only ever meets uncompressed data.
    if (m_bCompressed || (ubDepth != 8 && ubDepth != 24 && ubDepth != 32))
    {
        return false;
    }
    if (ubDepth == 8)
    {
        // Colour indices need a colour map; grey values need none. Anything else has no 8-bit layout.
        if (m_kHead.ImageType == cubTypeColorMapped)
        {
            const Qe_UByte ubEntry = m_kHead.CmapEntrySize;
            if (m_kHead.CmapType != 1 || m_kHead.CmapLength == 0 ||
                (ubEntry != 15 && ubEntry != 16 && ubEntry != 24 && ubEntry != 32))
            {
                return false;
            }
        }
        else if (m_kHead.ImageType != cubTypeGrey)
        {
            return false;
        }
    }
    // The product is computed in 64 bits. Example: 640 × 480 at 24 bits needs 921600 bytes after
    // the data offset.
    const Qe_UInt64 uiPixelBytes =
        static_cast<Qe_UInt64>(m_kHead.ImageWidth) * m_kHead.ImageHeight * (ubDepth / 8u);
    return GetDataOffset() + uiPixelBytes <= pkFile->GetFilesize();
}

Qe_UInt Vupo_Tga::GetWidth()
{
    return m_kHead.ImageWidth;
}

Qe_UInt Vupo_Tga::GetHeight()
{
    return m_kHead.ImageHeight;
}

Qe_UInt Vupo_Tga::GetColorBits()
{
    return m_kHead.PixelDepth;
}

Vupo::DecoderType Vupo_Tga::GetDecoderType()
{
    return Vupo::DECODERTYPE_TGA;
}

bool Vupo_Tga::Load(Vrel_Bitmap* pkBitmap)
{
    if (m_bCompressed)
    {
        return false;
    }
    return Load_Uncompressed(pkBitmap);
}

bool Vupo_Tga::ReadColorMap(Qe_UInt* puiTable)
{
    for (Qe_UInt i = 0; i < 256; ++i)
    {
        // Indices that the map does not cover decode as opaque black.
        puiTable[i] = OpaqueARGB(0, 0, 0);
    }
    const Qe_UInt uiEntryBytes = (m_kHead.CmapEntrySize + 7u) / 8u;
    const Qe_UInt uiMapBytes = GetColorMapBytes();
    Qe_UByte aubMap[256 * 4];
    if (!m_pkFile->Seek(GetColorMapOffset(), 0) || m_pkFile->Read8(aubMap, uiMapBytes) != uiMapBytes)
    {
        return false;
    }
    // Entry k of the map belongs to colour index CmapIndex + k.
    for (Qe_UInt k = 0; k < m_kHead.CmapLength; ++k)
    {
        const Qe_UInt uiIndex = m_kHead.CmapIndex + k;
        // An 8-bit pixel cannot address entries past 255, so the rest of the map is skipped.
        if (uiIndex > 255)
        {
            break;
        }
        const Qe_UByte* pubEntry = aubMap + k * uiEntryBytes;
        if (uiEntryBytes == 2)
        {
            // 16-bit entries hold red in bits 10 to 14, green in bits 5 to 9 and blue in bits 0 to
            // 4, and the top bit is ignored; 0x7FFF gives white.
            const Qe_UInt v = GetLE16(pubEntry);
            puiTable[uiIndex] =
                OpaqueARGB(Expand5((v >> 10) & 0x1F), Expand5((v >> 5) & 0x1F), Expand5(v & 0x1F));
        }
        else
        {
            // Wider entries are stored blue, green, red; the fourth byte of a 32-bit entry is
            // ignored.
            puiTable[uiIndex] = OpaqueARGB(pubEntry[2], pubEntry[1], pubEntry[0]);
        }
    }
    return true;
}

bool Vupo_Tga::Load_Uncompressed(Vrel_Bitmap* pkBitmap)
{
    const Qe_UInt uiWidth = GetWidth();
    const Qe_UInt uiHeight = GetHeight();
    Qe_UByte* pubPixels = LockTarget(pkBitmap, uiWidth, uiHeight);
    if (pubPixels == nullptr || m_pkFile == nullptr)
    {
        return false;
    }
    const Qe_UInt uiPitch = pkBitmap->GetPitch();
    const Qe_UInt uiStep = m_kHead.PixelDepth / 8u;
    // 8-bit grey images copy each byte into all three channels instead of using the table.
    const bool bMapped = uiStep == 1 && m_kHead.ImageType == cubTypeColorMapped;
    const Qe_UInt uiRowBytes = uiWidth * uiStep;
    Qe_UInt auiTable[256];
    // Holds one file row. With 16-bit dimensions its size is at most 65535 × 4 bytes.
    Qe_UByte* pubRow = static_cast<Qe_UByte*>(Qe_Malloc(uiRowBytes, 0));
    bool bOk = pubRow != nullptr;
    if (bOk && bMapped)
    {
        bOk = ReadColorMap(auiTable);
    }
    // Seeking is needed because ReadColorMap moved the file position.
    bOk = bOk && m_pkFile->Seek(GetDataOffset(), 0);

    // Rows follow each other without padding, the bottom row first.
    for (Qe_UInt n = 0; bOk && n < uiHeight; ++n)
    {
        bOk = m_pkFile->Read8(pubRow, uiRowBytes) == uiRowBytes;
        if (!bOk)
        {
            break;
        }
        Qe_UInt* puiTarget =
            reinterpret_cast<Qe_UInt*>(pubPixels + static_cast<size_t>(uiHeight - 1 - n) * uiPitch);
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            if (bMapped)
            {
                puiTarget[x] = auiTable[pubRow[x]];
            }
            else if (uiStep == 1)
            {
                puiTarget[x] = OpaqueARGB(pubRow[x], pubRow[x], pubRow[x]);
            }
            else
            {
                // Blue, green, red, and for 32 bits a fourth byte that is not used.
                const Qe_UByte* pubPixel = pubRow + x * uiStep;
                puiTarget[x] = OpaqueARGB(pubPixel[2], pubPixel[1], pubPixel[0]);
            }
        }
    }
    // The scratch row is freed and the target unlocked on success and failure alike; rows written
    // before a short read stay in the bitmap.
    Qe_Free(pubRow, 0);
    UnlockTarget(pkBitmap);
    return bOk;
}
