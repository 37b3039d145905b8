// Image and video files made by the tests: BMP, RAW, RLE and AVI written byte by byte, PNG and JPEG
// written by libpng and libjpeg. Every file is a byte vector; MemoryFile and ROMFile open one.
#ifndef TESTS_RESOURCES_GUIIMAGEDECODERFIXTURES_H
#define TESTS_RESOURCES_GUIIMAGEDECODERFIXTURES_H

#include "base/Qe_File.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace fixtures
{
typedef std::vector<std::uint8_t> Bytes;

inline void Put8(Bytes& rk, std::uint32_t v)
{
    rk.push_back(static_cast<std::uint8_t>(v));
}
inline void Put16(Bytes& rk, std::uint32_t v)
{
    Put8(rk, v);
    Put8(rk, v >> 8);
}
inline void Put32(Bytes& rk, std::uint32_t v)
{
    Put16(rk, v);
    Put16(rk, v >> 16);
}
inline void PutText(Bytes& rk, const char* pc)
{
    while (*pc != 0)
    {
        Put8(rk, static_cast<std::uint8_t>(*pc++));
    }
}
inline void Set32(Bytes& rk, size_t uiAt, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
    {
        rk[uiAt + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// A memory file over the bytes (which must outlive it); a ROM file also lends them out in place.
inline std::unique_ptr<Qe_File> MemoryFile(Bytes& rk)
{
    return std::unique_ptr<Qe_File>(new Qe_MemoryFile(rk.data(), static_cast<Qe_UInt>(rk.size()), FS_READACCESS));
}
inline std::unique_ptr<Qe_File> ROMFile(const Bytes& rk)
{
    return std::unique_ptr<Qe_File>(new Qe_ROMFile(rk.data(), static_cast<Qe_UInt>(rk.size()), FS_READACCESS));
}

// A BMP file: rows given top row first as stored values (palette indices for 1 to 8 bits, 0xAARRGGBB
// colours for 24 and 32 bits), written bottom row first with padding.
struct BmpSpec
{
    std::int32_t iWidth = 1;
    std::int32_t iHeight = 1;
    std::uint16_t usBits = 24;
    std::uint16_t usPlanes = 1;
    std::uint32_t uiCompression = 0;
    std::vector<std::uint32_t> kPalette; // 0x00RRGGBB
    std::uint32_t uiTotalColors = 0xFFFFFFFF; // default: the palette's size
    std::vector<std::uint32_t> kPixels;      // width x height, top row first
};

inline Bytes MakeBmp(const BmpSpec& k)
{
    Bytes kFile;
    const std::uint32_t uiRowBytes = ((static_cast<std::uint32_t>(k.iWidth) * k.usBits + 31) / 32) * 4;
    const std::uint32_t uiOffBits = 54 + static_cast<std::uint32_t>(k.kPalette.size()) * 4;
    PutText(kFile, "BM");
    Put32(kFile, uiOffBits + uiRowBytes * static_cast<std::uint32_t>(k.iHeight));
    Put32(kFile, 0);
    Put32(kFile, uiOffBits);
    Put32(kFile, 40);
    Put32(kFile, static_cast<std::uint32_t>(k.iWidth));
    Put32(kFile, static_cast<std::uint32_t>(k.iHeight));
    Put16(kFile, k.usPlanes);
    Put16(kFile, k.usBits);
    Put32(kFile, k.uiCompression);
    Put32(kFile, 0);
    Put32(kFile, 2835);
    Put32(kFile, 2835);
    Put32(kFile, k.uiTotalColors == 0xFFFFFFFF ? static_cast<std::uint32_t>(k.kPalette.size()) : k.uiTotalColors);
    Put32(kFile, 0);
    for (std::uint32_t c : k.kPalette)
    {
        Put8(kFile, c);
        Put8(kFile, c >> 8);
        Put8(kFile, c >> 16);
        Put8(kFile, 0);
    }
    for (std::int32_t y = k.iHeight - 1; y >= 0; --y)
    {
        Bytes kRow(uiRowBytes, 0);
        for (std::int32_t x = 0; x < k.iWidth; ++x)
        {
            const std::uint32_t v = k.kPixels[static_cast<size_t>(y) * k.iWidth + x];
            const std::uint32_t uiBit = static_cast<std::uint32_t>(x) * k.usBits;
            if (k.usBits < 8)
            {
                kRow[uiBit / 8] |= static_cast<std::uint8_t>(v << (8 - k.usBits - uiBit % 8));
            }
            else if (k.usBits == 8)
            {
                kRow[x] = static_cast<std::uint8_t>(v);
            }
            else
            {
                const size_t uiAt = uiBit / 8;
                kRow[uiAt] = static_cast<std::uint8_t>(v);
                kRow[uiAt + 1] = static_cast<std::uint8_t>(v >> 8);
                kRow[uiAt + 2] = static_cast<std::uint8_t>(v >> 16);
                if (k.usBits == 32)
                {
                    kRow[uiAt + 3] = static_cast<std::uint8_t>(v >> 24);
                }
            }
        }
        kFile.insert(kFile.end(), kRow.begin(), kRow.end());
    }
    return kFile;
}

// A RAW file with the given stored format and pixel bytes.
inline Bytes MakeRaw(std::uint32_t uiWidth, std::uint32_t uiHeight, std::uint32_t uiFormat, const Bytes& kPixels)
{
    Bytes kFile;
    PutText(kFile, "RAW ");
    Put32(kFile, uiWidth);
    Put32(kFile, uiHeight);
    Put32(kFile, uiFormat);
    Put32(kFile, 0);
    kFile.insert(kFile.end(), kPixels.begin(), kPixels.end());
    return kFile;
}

// A renderer-layout RLE file: element size 8 or 16, palette of ARGB colours, (length, index) pairs.
inline Bytes MakeVrelRle(std::uint32_t uiWidth, std::uint32_t uiHeight, std::uint8_t ubElement, bool bAlpha,
                         const std::vector<std::uint32_t>& kPalette,
                         const std::vector<std::pair<std::uint32_t, std::uint32_t>>& kRuns)
{
    Bytes kFile;
    PutText(kFile, "Vrel_RLE");
    Put8(kFile, ubElement);
    Put8(kFile, 0);
    Put8(kFile, bAlpha ? 1 : 0);
    Put8(kFile, 0);
    Put32(kFile, 0x08080808);
    Put32(kFile, uiWidth);
    Put32(kFile, uiHeight);
    Put32(kFile, static_cast<std::uint32_t>(kPalette.size()));
    Put32(kFile, 0);
    Put32(kFile, 0);
    Put32(kFile, 0);
    for (std::uint32_t c : kPalette)
    {
        Put32(kFile, c);
    }
    for (const auto& kRun : kRuns)
    {
        if (ubElement == 8)
        {
            Put8(kFile, kRun.first);
            Put8(kFile, kRun.second);
        }
        else
        {
            Put16(kFile, kRun.first);
            Put16(kFile, kRun.second);
        }
    }
    return kFile;
}

// An accelerator-layout RLE file; the packets are given as raw bytes.
inline Bytes MakeKunoRle(std::uint32_t uiWidth, std::uint32_t uiHeight, std::uint8_t ubBits, bool bAlpha,
                         const std::vector<std::uint32_t>& kPalette, const Bytes& kPackets)
{
    Bytes kFile;
    PutText(kFile, "KUNO_RLE");
    Put8(kFile, 0);
    Put8(kFile, ubBits);
    Put8(kFile, bAlpha ? 1 : 0);
    Put8(kFile, 0);
    Put32(kFile, uiWidth);
    Put32(kFile, uiHeight);
    Put32(kFile, static_cast<std::uint32_t>(kPalette.size()));
    if (ubBits == 8)
    {
        for (std::uint32_t c : kPalette)
        {
            Put32(kFile, c);
        }
    }
    kFile.insert(kFile.end(), kPackets.begin(), kPackets.end());
    return kFile;
}

// A JPEG written by libjpeg from 8-bit samples (1 or 3 per pixel, rows top first).
inline Bytes MakeJpeg(int iWidth, int iHeight, int iComponents, const Bytes& kSamples, int iQuality = 95,
                      bool bWriteTables = true)
{
    jpeg_compress_struct kInfo;
    jpeg_error_mgr kErr;
    kInfo.err = jpeg_std_error(&kErr);
    jpeg_create_compress(&kInfo);
    unsigned char* pubOut = nullptr;
    unsigned long ulSize = 0;
    jpeg_mem_dest(&kInfo, &pubOut, &ulSize);
    kInfo.image_width = static_cast<JDIMENSION>(iWidth);
    kInfo.image_height = static_cast<JDIMENSION>(iHeight);
    kInfo.input_components = iComponents;
    kInfo.in_color_space = iComponents == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&kInfo);
    jpeg_set_quality(&kInfo, iQuality, TRUE);
    if (!bWriteTables)
    {
        // Motion-JPEG style: the frame carries no Huffman tables of its own.
        for (int i = 0; i < NUM_HUFF_TBLS; ++i)
        {
            if (kInfo.dc_huff_tbl_ptrs[i] != nullptr)
            {
                kInfo.dc_huff_tbl_ptrs[i]->sent_table = TRUE;
            }
            if (kInfo.ac_huff_tbl_ptrs[i] != nullptr)
            {
                kInfo.ac_huff_tbl_ptrs[i]->sent_table = TRUE;
            }
        }
        jpeg_start_compress(&kInfo, FALSE);
    }
    else
    {
        jpeg_start_compress(&kInfo, TRUE);
    }
    while (kInfo.next_scanline < kInfo.image_height)
    {
        JSAMPROW pRow = const_cast<JSAMPROW>(kSamples.data() +
                                             static_cast<size_t>(kInfo.next_scanline) * iWidth * iComponents);
        jpeg_write_scanlines(&kInfo, &pRow, 1);
    }
    jpeg_finish_compress(&kInfo);
    Bytes kFile(pubOut, pubOut + ulSize);
    jpeg_destroy_compress(&kInfo);
    std::free(pubOut);
    return kFile;
}

// A PNG written by libpng: colour type, bit depth, raw rows (top first, already packed for the depth),
// an optional palette (RGB) and an optional gAMA value.
struct PngSpec
{
    std::uint32_t uiWidth = 1;
    std::uint32_t uiHeight = 1;
    int iColorType = PNG_COLOR_TYPE_RGB;
    int iBitDepth = 8;
    std::vector<Bytes> kRows;
    Bytes kPalette; // r, g, b per entry
    double dGamma = 0.0;
};

inline void PngWrite(png_structp psPng, png_bytep pubData, png_size_t uiLength)
{
    Bytes* pkOut = static_cast<Bytes*>(png_get_io_ptr(psPng));
    pkOut->insert(pkOut->end(), pubData, pubData + uiLength);
}

inline void PngFlush(png_structp) {}

inline Bytes MakePng(const PngSpec& k)
{
    Bytes kFile;
    png_structp psPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop psInfo = png_create_info_struct(psPng);
    if (setjmp(png_jmpbuf(psPng)))
    {
        png_destroy_write_struct(&psPng, &psInfo);
        throw std::runtime_error("png write failed");
    }
    png_set_write_fn(psPng, &kFile, PngWrite, PngFlush);
    png_set_IHDR(psPng, psInfo, k.uiWidth, k.uiHeight, k.iBitDepth, k.iColorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!k.kPalette.empty())
    {
        std::vector<png_color> kColors;
        for (size_t i = 0; i + 2 < k.kPalette.size(); i += 3)
        {
            kColors.push_back(png_color{k.kPalette[i], k.kPalette[i + 1], k.kPalette[i + 2]});
        }
        png_set_PLTE(psPng, psInfo, kColors.data(), static_cast<int>(kColors.size()));
    }
    if (k.dGamma > 0.0)
    {
        png_set_gAMA(psPng, psInfo, k.dGamma);
    }
    png_write_info(psPng, psInfo);
    for (const Bytes& kRow : k.kRows)
    {
        png_write_row(psPng, const_cast<png_bytep>(kRow.data()));
    }
    png_write_end(psPng, psInfo);
    png_destroy_write_struct(&psPng, &psInfo);
    return kFile;
}

// An AVI file of Motion-JPEG frames with the fixed header layout the video decoder reads. Extra
// chunks (a filler of odd size before "movi", a "LIST" inside it) are inserted on request.
struct AviSpec
{
    std::uint32_t uiWidth = 16;
    std::uint32_t uiHeight = 16;
    std::uint32_t uiTotalFrames = 0xFFFFFFFF; // default: the number of frames
    std::uint32_t uiMicroSecPerFrame = 40000;
    const char* pcHandler = "MJPG";
    std::uint32_t uiAvihSize = 56;
    std::vector<Bytes> kFrames;
    std::uint32_t uiOddFillerSize = 0;   // a "JUNK" chunk of this size before the "movi" list
    bool bRecordList = false;           // wrap the frames after the first in a "LIST" "rec " list
    bool bAudioChunkBetween = false;    // an "01wb" chunk between the first two frames
};

inline void PutChunk(Bytes& rk, const char* pcId, const Bytes& kData)
{
    PutText(rk, pcId);
    Put32(rk, static_cast<std::uint32_t>(kData.size()));
    rk.insert(rk.end(), kData.begin(), kData.end());
    if (kData.size() & 1)
    {
        Put8(rk, 0);
    }
}

inline Bytes MakeAvi(const AviSpec& k)
{
    Bytes kFile;
    PutText(kFile, "RIFF");
    Put32(kFile, 0); // filled in last
    PutText(kFile, "AVI ");
    PutText(kFile, "LIST");
    const size_t uiHdrlSizeAt = kFile.size();
    Put32(kFile, 0);
    PutText(kFile, "hdrl");
    PutText(kFile, "avih");
    Put32(kFile, k.uiAvihSize);
    Put32(kFile, k.uiMicroSecPerFrame);
    Put32(kFile, 0);
    Put32(kFile, 0);
    Put32(kFile, 0x10);
    Put32(kFile, k.uiTotalFrames == 0xFFFFFFFF ? static_cast<std::uint32_t>(k.kFrames.size()) : k.uiTotalFrames);
    Put32(kFile, 0);
    Put32(kFile, 1);
    Put32(kFile, 0);
    Put32(kFile, k.uiWidth);
    Put32(kFile, k.uiHeight);
    for (int i = 0; i < 4; ++i)
    {
        Put32(kFile, 0);
    }
    for (std::uint32_t i = 56; i < k.uiAvihSize; ++i)
    {
        Put8(kFile, 0);
    }
    PutText(kFile, "LIST");
    const size_t uiStrlSizeAt = kFile.size();
    Put32(kFile, 0);
    PutText(kFile, "strl");
    Bytes kStrh;
    PutText(kStrh, "vids");
    PutText(kStrh, k.pcHandler);
    while (kStrh.size() < 56)
    {
        Put8(kStrh, 0);
    }
    PutChunk(kFile, "strh", kStrh);
    Set32(kFile, uiStrlSizeAt, static_cast<std::uint32_t>(kFile.size() - uiStrlSizeAt - 4));
    Set32(kFile, uiHdrlSizeAt, static_cast<std::uint32_t>(kFile.size() - uiHdrlSizeAt - 4));
    if (k.uiOddFillerSize > 0)
    {
        PutChunk(kFile, "JUNK", Bytes(k.uiOddFillerSize, 0));
    }
    PutText(kFile, "LIST");
    const size_t uiMoviSizeAt = kFile.size();
    Put32(kFile, 0);
    PutText(kFile, "movi");
    for (size_t i = 0; i < k.kFrames.size(); ++i)
    {
        if (i == 1 && k.bAudioChunkBetween)
        {
            PutChunk(kFile, "01wb", Bytes(7, 0x55));
        }
        if (i == 1 && k.bRecordList)
        {
            PutText(kFile, "LIST");
            Put32(kFile, 0);
            PutText(kFile, "rec ");
        }
        PutChunk(kFile, "00dc", k.kFrames[i]);
    }
    Set32(kFile, uiMoviSizeAt, static_cast<std::uint32_t>(kFile.size() - uiMoviSizeAt - 4));
    // An index chunk behind the frames, as real files have: frames never end the data.
    PutChunk(kFile, "idx1", Bytes(16, 0));
    Set32(kFile, 4, static_cast<std::uint32_t>(kFile.size() - 8));
    return kFile;
}
} // namespace fixtures

#endif // TESTS_RESOURCES_GUIIMAGEDECODERFIXTURES_H
