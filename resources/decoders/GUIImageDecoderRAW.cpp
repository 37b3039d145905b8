/*
 * Loads the system's uncompressed RAW files. LoadImg checks the requested format and the four-byte
 * magic, then reads four 32-bit header words: width, height, stored format and one unused word. It
 * records the size and the alpha flag and checks every bound before touching any pixel. When the
 * file exposes constant data and no conversion is needed, the record points straight at the pixels
 * past the 20-byte header. Otherwise a managed buffer is allocated and filled row by row, either
 * copied as stored or converted pixel by pixel through WriteConvertedColor.
 */
#include "resources/decoders/GUIImageDecoderRAW.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIImageData.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

#include <cstring>
#include <memory>
#include <new>

CGUIImageDecoderRAW::CGUIImageDecoderRAW()
{
    SupportAllImageTypes();
    m_kSupportedFileExtensions.Add("*.raw");
}

CGUIImageDecoderRAW::~CGUIImageDecoderRAW() {}

Qe_Bool CGUIImageDecoderRAW::LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile)
{
    CGUICommonEnums::ImageType_t eRequested = rkImageData.GetImageType();
    // Reset is needed so that the magic is read from the file's first byte; if Reset fails, the
    // file is refused.
    if (IsRefused(eRequested) || pkFile == nullptr || !pkFile->Reset())
    {
        return false;
    }
    Qe_UByte aubMagic[4];
    if (pkFile->Read8(aubMagic, 4) != 4 || aubMagic[0] != 'R' || aubMagic[1] != 'A' || aubMagic[2] != 'W' ||
        aubMagic[3] != ' ')
    {
        return false;
    }
    Qe_UInt auiHeader[4];
    // Read32 is compared against a byte count, not a word count: four words must give 16.
    if (pkFile->Read32(auiHeader, 4) != 16)
    {
        return false;
    }
    const Qe_UInt uiWidth = auiHeader[0];
    const Qe_UInt uiHeight = auiHeader[1];
    const CGUICommonEnums::ImageType_t eStored = static_cast<CGUICommonEnums::ImageType_t>(auiHeader[2]);
    rkImageData.SetWidth(uiWidth);
    rkImageData.SetHeight(uiHeight);
    // Only RGB_565 counts as having no alpha. The flag is set before the format check below, so it
    // is written even when the format is then refused.
    rkImageData.SetSourceAlpha(eStored != CGUICommonEnums::RGB_565);
    if (eStored != CGUICommonEnums::RGB_565 && eStored != CGUICommonEnums::BGRA_4444 &&
        eStored != CGUICommonEnums::BGRA_8888)
    {
        return false;
    }
    // IMAGE_FORMAT means "keep the stored format". The record's type is rewritten so the caller
    // sees the real format, and this also lets the in-place path below apply.
    if (eRequested == CGUICommonEnums::IMAGE_FORMAT)
    {
        eRequested = eStored;
        rkImageData.SetImageType(eRequested);
    }
    // The file must hold every pixel its header promises, in place or copied.
    const Qe_UInt uiStoredBytes = static_cast<Qe_UInt>(eStored) >> 24;
    const Qe_UInt64 uiPixels = static_cast<Qe_UInt64>(uiWidth) * uiHeight;
    const Qe_UInt uiOutBytes = static_cast<Qe_UInt>(eRequested) >> 24;
    // The size bound uses the larger of the stored and output pixel sizes, and the file must hold
    // the header plus every stored pixel. For example, 100 x 50 in RGB_565 needs 20 + 100*50*2 =
    // 10020 bytes.
    if (!IsSizeAcceptable(uiWidth, uiHeight, uiOutBytes > uiStoredBytes ? uiOutBytes : uiStoredBytes) ||
        !IsWritable(eRequested) ||
        cuiHeaderSize + uiPixels * uiStoredBytes > pkFile->GetFilesize())
    {
        return false;
    }

    const Qe_UByte* pubConstant = static_cast<const Qe_UByte*>(pkFile->GetConstantData());
    // If there is no constant data, or a conversion is needed, the pixels are read through the
    // file into a buffer of their own.
    if (pubConstant != nullptr && eStored == eRequested)
    {
        // Read-only memory: the record points at the pixels and never frees them.
        rkImageData.SetData(const_cast<Qe_UByte*>(pubConstant) + cuiHeaderSize);
        rkImageData.SetMemoryType(CGUIImageData::MT_ROM);
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "DEBUG: ", "CGUIImageDecoderRAW::LoadImg: image loaded from ROM without color-format-conversion\n", "",
            "");
        return true;
    }

    const Qe_UByte ubOutBytes = static_cast<Qe_UByte>(static_cast<Qe_UInt>(eRequested) >> 24);
    // The nothrow new gives null on a failed allocation, and that is refused with false instead of
    // an exception.
    Qe_UByte* pubPixels = new (std::nothrow) Qe_UByte[uiPixels * ubOutBytes];
    if (pubPixels == nullptr)
    {
        return false;
    }
    // The buffer is attached before any row is read, so after a short read the record already
    // holds it as managed memory.
    rkImageData.SetData(pubPixels);
    rkImageData.SetMemoryType(CGUIImageData::MT_MANAGED_INTERNAL);

    // The pixels are read a row at a time; every stored format is defined byte by byte.
    const Qe_UInt uiRowBytes = uiWidth * uiStoredBytes;
    // One row buffer, sized in stored bytes, is reused for every row.
    std::unique_ptr<Qe_UByte[]> apubRow(new Qe_UByte[uiRowBytes]);
    Qe_UInt uiIndex = 0;
    for (Qe_UInt y = 0; y < uiHeight; ++y)
    {
        if (pkFile->Read8(apubRow.get(), uiRowBytes) != uiRowBytes)
        {
            return false;
        }
        const Qe_UByte* pubIn = apubRow.get();
        if (eStored == eRequested)
        {
            // The pixels are copied as they are stored, as they would be used in place.
            std::memcpy(pubPixels + uiIndex, pubIn, uiRowBytes);
            uiIndex += uiRowBytes;
            continue;
        }
        switch (eStored)
        {
            case CGUICommonEnums::RGB_565:
                for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += 2)
                {
                    // RGB_565 words are stored high byte first: the bytes 0xF8 0x1F give 0xF81F.
                    WriteConvertedColor(static_cast<Qe_UInt>(pubIn[0]) * 256 + pubIn[1], CGUICommonEnums::RGB_565,
                                        eRequested, pubPixels, uiIndex, ubOutBytes, 1);
                }
                break;
            case CGUICommonEnums::BGRA_4444:
                for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += 2)
                {
                    // Byte 0 holds blue in its low nibble and green in its high nibble; byte 1
                    // holds red low and alpha high. Multiplying a nibble by 17 spreads 0..15 over
                    // 0..255, so 0xA becomes 170 and 0xF becomes 255.
                    const Qe_UInt uiB = (pubIn[0] & 0x0F) * 17u;
                    const Qe_UInt uiG = (pubIn[0] >> 4) * 17u;
                    const Qe_UInt uiR = (pubIn[1] & 0x0F) * 17u;
                    const Qe_UInt uiA = (pubIn[1] >> 4) * 17u;
                    WriteConvertedColor((uiA << 24) | (uiR << 16) | (uiG << 8) | uiB, CGUICommonEnums::ARGB_8888,
                                        eRequested, pubPixels, uiIndex, ubOutBytes, 1);
                }
                break;
            default:
                // The only stored format left is BGRA_8888: the bytes B, G, R, A are packed into
                // one ARGB word.
                for (Qe_UInt x = 0; x < uiWidth; ++x, pubIn += 4)
                {
                    const Qe_UInt uiColor = (static_cast<Qe_UInt>(pubIn[3]) << 24) |
                                            (static_cast<Qe_UInt>(pubIn[2]) << 16) |
                                            (static_cast<Qe_UInt>(pubIn[1]) << 8) | pubIn[0];
                    WriteConvertedColor(uiColor, CGUICommonEnums::ARGB_8888, eRequested, pubPixels, uiIndex,
                                        ubOutBytes, 1);
                }
                break;
        }
    }
    return true;
}
