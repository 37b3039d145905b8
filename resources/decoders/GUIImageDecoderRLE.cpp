/*
 * Decodes the system's run-length encoded images. LoadImg checks the requested format and an
 * 8-byte magic, reads the rest of the file into memory and hands it to LoadVrel or LoadKuno. Each
 * loader parses its header and palette, then calls AttachPixels to set the size, alpha flag and
 * output format and to allocate the managed pixel buffer. Runs are then expanded through
 * WriteConvertedColor. Every run or packet is checked against the bytes left and the pixels left,
 * and decoding returns false at the first mismatch, leaving a partly written buffer attached to
 * the record.
 */
#include "resources/decoders/GUIImageDecoderRLE.h"

#include "resources/GUIImageData.h"
#include "base/Qe_File.h"

#include <memory>
#include <new>

namespace
{
const Qe_UInt cuiMagicSize = 8;
// Header bytes behind the magic, up to the palette.
const Qe_UInt cuiVrelHeaderSize = 32;
const Qe_UInt cuiKunoHeaderSize = 16;

// Reads an unaligned little-endian 32-bit value byte by byte: the bytes 34 12 00 00 give 0x1234.
Qe_UInt GetLE32(const Qe_UByte* pubBytes)
{
    return static_cast<Qe_UInt>(pubBytes[0]) | (static_cast<Qe_UInt>(pubBytes[1]) << 8) |
           (static_cast<Qe_UInt>(pubBytes[2]) << 16) | (static_cast<Qe_UInt>(pubBytes[3]) << 24);
}

// Compares exactly cuiMagicSize bytes, so the terminating NUL of the literal is never looked at.
bool IsMagic(const Qe_UByte* pubMagic, const char* pcMagic)
{
    for (Qe_UInt i = 0; i < cuiMagicSize; ++i)
    {
        if (pubMagic[i] != static_cast<Qe_UByte>(pcMagic[i]))
        {
            return false;
        }
    }
    return true;
}
} // namespace

CGUIImageDecoderRLE::CGUIImageDecoderRLE()
{
    SupportAllImageTypes();
    m_kSupportedFileExtensions.Add("*.rle");
}

CGUIImageDecoderRLE::~CGUIImageDecoderRLE() {}

Qe_Bool CGUIImageDecoderRLE::LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile)
{
    if (IsRefused(rkImageData.GetImageType()) || pkFile == nullptr || !pkFile->Reset())
    {
        return false;
    }
    Qe_UByte aubMagic[cuiMagicSize];
    if (pkFile->Read8(aubMagic, cuiMagicSize) != cuiMagicSize)
    {
        return false;
    }
    const bool bVrel = IsMagic(aubMagic, "Vrel_RLE");
    if (!bVrel && !IsMagic(aubMagic, "KUNO_RLE"))
    {
        return false;
    }
    // The rest of the file is read at once and decoded from memory: runs are a few bytes each.
    const Qe_UInt uiSize = pkFile->GetRemainingBytes();
    // At least one byte is allocated, so an empty remainder still gives a usable buffer and is
    // then refused by the loader's header size check.
    std::unique_ptr<Qe_UByte[]> apubData(new (std::nothrow) Qe_UByte[uiSize > 0 ? uiSize : 1]);
    if (!apubData || pkFile->Read8(apubData.get(), uiSize) != uiSize)
    {
        return false;
    }
    // The buffer is freed when LoadImg returns; the loaders only read from it and copy colours
    // out.
    return bVrel ? LoadVrel(rkImageData, apubData.get(), uiSize) : LoadKuno(rkImageData, apubData.get(), uiSize);
}

Qe_UByte* CGUIImageDecoderRLE::AttachPixels(CGUIImageData& rkImageData, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                            Qe_Bool bAlpha)
{
    rkImageData.SetWidth(uiWidth);
    rkImageData.SetHeight(uiHeight);
    rkImageData.SetSourceAlpha(bAlpha);
    // IMAGE_FORMAT resolves to ARGB_8888, the layout in which the palettes and direct colours are
    // read.
    if (rkImageData.GetImageType() == CGUICommonEnums::IMAGE_FORMAT)
    {
        rkImageData.SetImageType(CGUICommonEnums::ARGB_8888);
    }
    // Writability and the size bound are both checked before the 64-bit product below is
    // allocated.
    if (!IsWritable(rkImageData.GetImageType()) ||
        !IsSizeAcceptable(uiWidth, uiHeight, rkImageData.GetBytePerPixel()))
    {
        return nullptr;
    }
    Qe_UByte* pubPixels =
        new (std::nothrow) Qe_UByte[static_cast<Qe_UInt64>(uiWidth) * uiHeight * rkImageData.GetBytePerPixel()];
    if (pubPixels != nullptr)
    {
        rkImageData.SetData(pubPixels);
        rkImageData.SetMemoryType(CGUIImageData::MT_MANAGED_INTERNAL);
    }
    return pubPixels;
}

Qe_Bool CGUIImageDecoderRLE::LoadVrel(CGUIImageData& rkImageData, const Qe_UByte* pubData, Qe_UInt64 uiSize)
{
    if (uiSize < cuiVrelHeaderSize)
    {
        return false;
    }
    // Byte 0 is the bit width of each run element, bytes 4 to 7 must each be 8, and byte 2 equal
    // to 1 marks alpha.
    const Qe_UInt uiElementSize = pubData[0];
    if ((uiElementSize != 8 && uiElementSize != 16) || pubData[4] != 8 || pubData[5] != 8 || pubData[6] != 8 ||
        pubData[7] != 8)
    {
        return false;
    }
    const Qe_UInt uiWidth = GetLE32(pubData + 8);
    const Qe_UInt uiHeight = GetLE32(pubData + 12);
    const Qe_UInt uiPaletteSize = GetLE32(pubData + 16);
    // Palette entries are four bytes each and follow the 32 header bytes. The 64-bit sum keeps a
    // huge count from wrapping below uiSize.
    const Qe_UInt64 uiRunsStart = cuiVrelHeaderSize + static_cast<Qe_UInt64>(uiPaletteSize) * 4;
    if (uiRunsStart > uiSize)
    {
        return false;
    }
    Qe_UByte* pubPixels = AttachPixels(rkImageData, uiWidth, uiHeight, pubData[2] == 1);
    if (pubPixels == nullptr)
    {
        return false;
    }
    const Qe_UByte* pubPalette = pubData + cuiVrelHeaderSize;
    const CGUICommonEnums::ImageType_t eOutput = rkImageData.GetImageType();
    const Qe_UByte ubOutBytes = static_cast<Qe_UByte>(rkImageData.GetBytePerPixel());
    const Qe_UInt uiElementBytes = uiElementSize / 8;
    const Qe_UByte* pubRun = pubData + uiRunsStart;
    const Qe_UByte* const pubEnd = pubData + uiSize;
    Qe_UInt64 uiLeft = static_cast<Qe_UInt64>(uiWidth) * uiHeight;
    Qe_UInt uiIndex = 0;
    while (uiLeft > 0)
    {
        // A run needs two whole elements, a length and then a palette index.
        if (static_cast<Qe_UInt64>(pubEnd - pubRun) < uiElementBytes * 2)
        {
            return false; // the file ends before the image is full
        }
        // 16-bit elements are little-endian: the bytes 05 00 03 00 give a run of 5 pixels of
        // palette entry 3.
        Qe_UInt uiLength = pubRun[0];
        Qe_UInt uiColor = pubRun[uiElementBytes];
        if (uiElementBytes == 2)
        {
            uiLength |= static_cast<Qe_UInt>(pubRun[1]) << 8;
            uiColor |= static_cast<Qe_UInt>(pubRun[3]) << 8;
        }
        pubRun += uiElementBytes * 2;
        // A run longer than the pixels left, or an index beyond the palette, is refused. A
        // zero-length run passes and writes nothing.
        if (uiColor >= uiPaletteSize || uiLength > uiLeft)
        {
            return false;
        }
        // Palette entries are read as little-endian ARGB words, and the run length is passed to
        // WriteConvertedColor as the count.
        WriteConvertedColor(GetLE32(pubPalette + uiColor * 4), CGUICommonEnums::ARGB_8888, eOutput, pubPixels, uiIndex,
                            ubOutBytes, uiLength);
        uiLeft -= uiLength;
    }
    return true;
}

Qe_Bool CGUIImageDecoderRLE::LoadKuno(CGUIImageData& rkImageData, const Qe_UByte* pubData, Qe_UInt64 uiSize)
{
    if (uiSize < cuiKunoHeaderSize)
    {
        return false;
    }
    // Byte 1 equal to 8 selects palette indices. Any other value means 32-bit direct colours, and
    // then no palette is skipped.
    const bool bIndexed = pubData[1] == 8;
    const Qe_UInt uiWidth = GetLE32(pubData + 4);
    const Qe_UInt uiHeight = GetLE32(pubData + 8);
    const Qe_UInt uiPaletteSize = GetLE32(pubData + 12);
    const Qe_UInt64 uiPacketsStart = cuiKunoHeaderSize + (bIndexed ? static_cast<Qe_UInt64>(uiPaletteSize) * 4 : 0);
    if (uiPacketsStart > uiSize)
    {
        return false;
    }
    Qe_UByte* pubPixels = AttachPixels(rkImageData, uiWidth, uiHeight, pubData[2] == 1);
    if (pubPixels == nullptr)
    {
        return false;
    }
    const Qe_UByte* pubPalette = pubData + cuiKunoHeaderSize;
    const CGUICommonEnums::ImageType_t eOutput = rkImageData.GetImageType();
    const Qe_UByte ubOutBytes = static_cast<Qe_UByte>(rkImageData.GetBytePerPixel());
    const Qe_UInt uiPixelBytes = bIndexed ? 1 : 4;
    const Qe_UByte* pubIn = pubData + uiPacketsStart;
    const Qe_UByte* const pubEnd = pubData + uiSize;
    Qe_UInt64 uiLeft = static_cast<Qe_UInt64>(uiWidth) * uiHeight;
    Qe_UInt uiIndex = 0;
    while (uiLeft > 0)
    {
        if (pubIn >= pubEnd)
        {
            return false;
        }
        const Qe_UInt uiControl = *pubIn++;
        // The low seven bits give 1 to 128 pixels, and the high bit makes one stored pixel repeat.
        // For example, 0x83 repeats one pixel 4 times, while 0x02 is followed by 3 stored pixels.
        const Qe_UInt uiCount = (uiControl & 0x7F) + 1;
        const bool bRepeat = (uiControl & 0x80) != 0;
        const Qe_UInt uiStored = bRepeat ? 1 : uiCount;
        // Both the pixel count and the stored bytes are checked before any of the packet's pixels
        // are read.
        if (uiCount > uiLeft || static_cast<Qe_UInt64>(pubEnd - pubIn) < static_cast<Qe_UInt64>(uiStored) * uiPixelBytes)
        {
            return false;
        }
        for (Qe_UInt i = 0; i < uiStored; ++i, pubIn += uiPixelBytes)
        {
            Qe_UInt uiColor;
            if (bIndexed)
            {
                // The index is a single byte, checked against the palette count read from the
                // header.
                if (*pubIn >= uiPaletteSize)
                {
                    return false;
                }
                uiColor = GetLE32(pubPalette + *pubIn * 4);
            }
            else
            {
                uiColor = GetLE32(pubIn);
            }
            // A repeat packet writes its one colour uiCount times; a plain packet writes each
            // stored colour once.
            WriteConvertedColor(uiColor, CGUICommonEnums::ARGB_8888, eOutput, pubPixels, uiIndex, ubOutBytes,
                                bRepeat ? uiCount : 1);
        }
        uiLeft -= uiCount;
    }
    return true;
}
