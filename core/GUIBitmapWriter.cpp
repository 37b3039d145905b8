/*
 * Turns pixel data into BMP files. A screenshot renders the root into a temporary bitmap plane.
 * Plane data and raw buffers both go through ConvertAndWrite: CreateBMPData converts each pixel to
 * blue, green, red, alpha and reorders the rows, then WriteBMP writes the headers and the pixels.
 * File names come from GetFreeFilename, whose counter is the only state the writer keeps.
 */
#include "core/GUIBitmapWriter.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIFileSysWrap.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"
#include "base/Qe_File.h"
#include "base/Qe_TArray.h"

#include <memory>

// This starts at 0 for the process, and only GetFreeFilename moves it, always upwards.
Qe_Int CGUIBitmapWriter::ms_iFileCounter = 0;

namespace
{
// 14 bytes of file header plus the 40-byte information header; this is also the offset of the
// pixels.
const Qe_UInt cuiHeaderSize = 54;
const Qe_UInt cuiInfoHeaderSize = 40;

// Bytes of one source pixel that the conversion of the format reads; 0 for formats it does not know.
Qe_UInt BytesRead(CGUICommonEnums::ImageType_t eFormat)
{
    // CreateBMPData compares this with the pixel size. A 0 lets any pixel size through, since
    // ConvertPixel reads no bytes for those formats.
    switch (eFormat)
    {
        case CGUICommonEnums::RGB_565:
            return 2;
        case CGUICommonEnums::ARGB_8888:
        case CGUICommonEnums::ABGR_8888:
        case CGUICommonEnums::RGBA_8888:
        case CGUICommonEnums::BGRA_8888:
            return 4;
        default:
            return 0;
    }
}

// One source pixel as blue, green, red, alpha.
void ConvertPixel(const Qe_UByte* pubSrc, CGUICommonEnums::ImageType_t eFormat, Qe_UByte* pubDest)
{
    Qe_UByte ubBlue = 0;
    Qe_UByte ubGreen = 0;
    // Formats the switch does not list keep these start values: opaque red.
    Qe_UByte ubRed = 255;
    Qe_UByte ubAlpha = 255;
    switch (eFormat)
    {
        case CGUICommonEnums::RGB_565:
        {
            // The 16-bit value is read low byte first. For 0xFFFF, red is 0xF8, green is
            // ((0xFF<<5)|(7<<2))&0xFC = 0xFC and blue is 0xF8. The low bits of each channel stay
            // 0, so a full channel reads 248 or 252, not 255.
            const Qe_UInt uiLow = pubSrc[0];
            const Qe_UInt uiHigh = pubSrc[1];
            ubRed = static_cast<Qe_UByte>(uiHigh & 0xF8);
            ubGreen = static_cast<Qe_UByte>(((uiHigh << 5) | ((uiLow >> 5) << 2)) & 0xFC);
            ubBlue = static_cast<Qe_UByte>((uiLow & 0x1F) << 3);
            break;
        }
        case CGUICommonEnums::ARGB_8888:
            ubAlpha = pubSrc[0];
            ubRed = pubSrc[1];
            ubGreen = pubSrc[2];
            ubBlue = pubSrc[3];
            break;
        case CGUICommonEnums::ABGR_8888:
            ubAlpha = pubSrc[0];
            ubBlue = pubSrc[1];
            ubGreen = pubSrc[2];
            ubRed = pubSrc[3];
            break;
        case CGUICommonEnums::RGBA_8888:
            ubRed = pubSrc[0];
            ubGreen = pubSrc[1];
            ubBlue = pubSrc[2];
            ubAlpha = pubSrc[3];
            break;
        case CGUICommonEnums::BGRA_8888:
            ubBlue = pubSrc[0];
            ubGreen = pubSrc[1];
            ubRed = pubSrc[2];
            ubAlpha = pubSrc[3];
            break;
        default:
            break;
    }
    pubDest[0] = ubBlue;
    pubDest[1] = ubGreen;
    pubDest[2] = ubRed;
    pubDest[3] = ubAlpha;
}

// Converts the pixels and writes them to the file; without pixels to convert, logs the debug message
// and writes nothing.
void ConvertAndWrite(const Qe_String& kFileName, const Qe_UByte* pubData, Qe_UInt uiWidth, Qe_UInt uiHeight,
                     Qe_UInt uiBytesPerPixel, CGUICommonEnums::ImageType_t eFormat, Qe_Bool bFlipped,
                     const Qe_Char* pcNoData)
{
    Qe_UInt uiSize = 0;
    // A unique_ptr of array type releases with delete[], which matches the new[] in CreateBMPData.
    const std::unique_ptr<Qe_UByte[]> pubBMP(CGUIBitmapWriter::CreateBMPData(
        pubData, uiWidth, uiHeight, uiBytesPerPixel, eFormat, bFlipped, uiSize));
    if (!pubBMP)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", pcNoData, "", "");
        return;
    }
    CGUIBitmapWriter::WriteBMP(kFileName, pubBMP.get(), uiWidth, uiHeight);
}
} // namespace

Qe_String CGUIBitmapWriter::GetFreeFilename(const Qe_String& kBaseName)
{
    CGUIFileSysWrap& rkFileSystem = CGUIComponentManager::GetInstance().GetFileSystem();
    Qe_String kName = kBaseName + "_" + Qe_String(ms_iFileCounter) + ".bmp";
    while (rkFileSystem.CheckIfFileExists(kName))
    {
        ++ms_iFileCounter;
        kName = kBaseName + "_" + Qe_String(ms_iFileCounter) + ".bmp";
    }
    return kName;
}

Qe_UByte* CGUIBitmapWriter::CreateBMPData(const Qe_UByte* pubData, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                          Qe_UInt uiBytesPerPixel, CGUICommonEnums::ImageType_t eFormat,
                                          Qe_Bool bFlipped, Qe_UInt& ruiSize)
{
    ruiSize = 0;
    // This is computed in 64 bits so width times height times 4 cannot wrap; for example, 1920 x
    // 1080 gives 8294400 bytes.
    const Qe_UInt64 uiSize = static_cast<Qe_UInt64>(uiWidth) * uiHeight * 4u;
    // The size must fit the file's 32-bit fields together with the headers.
    if (pubData == nullptr || uiSize > 0xFFFFFFFFu - cuiHeaderSize)
    {
        return nullptr;
    }
    ruiSize = static_cast<Qe_UInt>(uiSize);
    Qe_UByte* pubBMP = new Qe_UByte[ruiSize];
    // A pixel smaller than what its format reads would take bytes beyond the buffer: it is drawn as an
    // unknown format.
    const CGUICommonEnums::ImageType_t eConverted =
        uiBytesPerPixel >= BytesRead(eFormat) ? eFormat : CGUICommonEnums::IMAGE_FORMAT;
    for (Qe_UInt y = 0; y < uiHeight; ++y)
    {
        // BMP rows run bottom-up. For a 3-row source that is not flipped, source row 0 lands in
        // buffer row 2 and row 2 in row 0. A flipped source keeps its order.
        const size_t uiDestRow = bFlipped ? y : uiHeight - 1 - y;
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            // Source pixels are packed with no row padding: pixel (x, y) starts at (x + y * width)
            // * bytesPerPixel.
            const size_t uiSrcIndex = x + static_cast<size_t>(y) * uiWidth;
            const size_t uiDestIndex = x + uiDestRow * uiWidth;
            ConvertPixel(pubData + uiSrcIndex * uiBytesPerPixel, eConverted, pubBMP + uiDestIndex * 4);
        }
    }
    return pubBMP;
}

void CGUIBitmapWriter::WriteBMP(const Qe_String& kFileName, const Qe_UByte* pubBuffer, Qe_UInt uiWidth,
                                Qe_UInt uiHeight)
{
    // This is the size CreateBMPData produced. At 4 bytes per pixel every row is already a
    // multiple of the 4 bytes BMP rows need, so no padding is written.
    const Qe_UInt uiDataSize = uiWidth * uiHeight * 4;
    std::unique_ptr<Qe_File> pkFile(
        CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kFileName, FS_WRITEACCESS));
    if (!pkFile || !pkFile->IsOpen())
    {
        // A screenshot that silently does not appear cannot be told from one never asked for.
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", Qe_String("CGUIBitmapWriter::WriteBMP: Could not create file '") + kFileName + "'.\n",
            "GUIBitmapWriter", Qe_String(static_cast<Qe_Int>(__LINE__)));
        return;
    }
    // The file writes its 16- and 32-bit values little-endian.
    const Qe_UByte aubSignature[2] = {'B', 'M'};
    // File size is headers plus pixels, for example 54 + 16 = 70 for a 2 x 2 picture. The 0 covers
    // both 16-bit reserved fields, and the last value is the pixel offset.
    const Qe_UInt auiFileHeader[3] = {cuiHeaderSize + uiDataSize, 0, cuiHeaderSize};
    const Qe_UInt auiInfoStart[3] = {cuiInfoHeaderSize, uiWidth, uiHeight};
    const Qe_UShort ausPlanesAndDepth[2] = {1, 32};
    // Compression, pixel data size, then resolutions and colour counts, which stay 0.
    const Qe_UInt auiInfoRest[6] = {0, uiDataSize, 0, 0, 0, 0};
    pkFile->Write8(aubSignature, 2);
    pkFile->Write32(auiFileHeader, 3);
    pkFile->Write32(auiInfoStart, 3);
    // The two 16-bit fields sit between the 32-bit groups, so the writes must keep this order to
    // give the standard header layout.
    pkFile->Write16(ausPlanesAndDepth, 2);
    pkFile->Write32(auiInfoRest, 6);
    // An empty picture writes only the 54 header bytes, and the buffer is not read.
    if (uiDataSize != 0)
    {
        pkFile->Write8(pubBuffer, uiDataSize);
    }
}

void CGUIBitmapWriter::WriteBitmapPlaneToBMP(const Qe_String& kFileName, GUIBitmapPlaneID_t uiPlaneID)
{
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIBitmapPlane& rkPlane = rkGfxWrap.GetBitmapPlane(uiPlaneID);
    const Qe_UInt uiWidth = static_cast<Qe_UInt>(rkPlane.GetWidth());
    const Qe_UInt uiHeight = static_cast<Qe_UInt>(rkPlane.GetHeight());
    const Qe_UInt uiBytesPerPixel = rkPlane.GetBytesPerPixel();
    const CGUICommonEnums::ImageType_t eFormat = rkPlane.GetFormat();
    const Qe_Bool bFlipped = rkPlane.IsYFlipped();

    // The plane data is owned here and deleted on return; the pixel pointer handed on stays valid
    // until then.
    std::unique_ptr<Qe_TArray<Qe_UByte>> pkData(rkGfxWrap.GetBitmapPlaneData(uiPlaneID));
    ConvertAndWrite(kFileName, pkData->GetArray(), uiWidth, uiHeight, uiBytesPerPixel, eFormat, bFlipped,
                    "no filled bitmapplane");
}

void CGUIBitmapWriter::WriteBufferToBMP(const Qe_String& kBaseName, const Qe_UByte* pubData, Qe_UInt uiWidth,
                                        Qe_UInt uiHeight, Qe_UInt uiBytesPerPixel,
                                        CGUICommonEnums::ImageType_t eFormat)
{
    // Raw buffers are taken as top-down, so false makes CreateBMPData turn the rows.
    ConvertAndWrite(GetFreeFilename(kBaseName), pubData, uiWidth, uiHeight, uiBytesPerPixel, eFormat, false,
                    "no filled buffer");
}

void CGUIBitmapWriter::CreateScreenshot(const Qe_String& kBaseName)
{
    CGUI& rkRoot = CGUI::GetInstance();
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    const GUIBitmapPlaneID_t uiPlaneID =
        rkGfxWrap.CreateBitmapPlane(rkRoot, rkRoot.GetWidth(), rkRoot.GetHeight());
    rkRoot.RenderToBitmap(uiPlaneID, 0, 0);
    WriteBitmapPlaneToBMP(GetFreeFilename(kBaseName), uiPlaneID);
    // The plane is deleted only after the file is written, because the write reads its data.
    rkGfxWrap.DeleteBitmapPlane(uiPlaneID);
}
