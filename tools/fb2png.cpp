// skylet-fb2png: writes the picture of the virtual framebuffer as a PNG file.
//
//   skylet-fb2png OUTPUT.png              reads the default file of /dev/fb0
//                                         ($TMPDIR/skylet-fb0.raw, or /tmp/skylet-fb0.raw)
//   skylet-fb2png INPUT.raw OUTPUT.png    reads the named file
//
// The file may be read while the program that draws into it runs. Only the visible width (xres) of
// each row is written; padding pixels are left out. Exit status 0 on success, 1 on any failure (with a
// line on standard error), 2 for a wrong command line.
#include "platform/linux/FBDevicePortVirtual.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Opening failure and a stream left bad() both count as failure. Reaching end of file sets
// eof/fail, which is normal for a whole-file read. A file that is too short still returns true;
// main checks its length against the header later.
bool ReadWholeFile(const std::string& kPath, std::vector<unsigned char>& rkData)
{
    std::ifstream kIn(kPath, std::ios::binary);
    if (!kIn)
    {
        return false;
    }
    rkData.assign(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
    return !kIn.bad();
}

// One channel of a pixel word, widened to 8 bits.
unsigned char Channel(uint32_t uiPixel, unsigned uiOffset, unsigned uiLength)
{
    // A channel of length 0 yields 0, so a picture without that colour component comes out black
    // in it.
    if (uiLength == 0)
    {
        return 0;
    }
    // Lengths of 32 or more take the full mask, because 1u << 32 is undefined.
    const uint32_t uiMax = uiLength >= 32 ? 0xFFFFFFFFu : (1u << uiLength) - 1;
    const uint64_t uiValue = (uiPixel >> uiOffset) & uiMax;
    // Scales the raw value to 0..255 with rounding. For a 5-bit channel, uiMax is 31: a value of
    // 31 gives (7905+15)/31 = 255, and 16 gives 4095/31 = 132. The 64-bit value keeps value*255
    // from overflowing when uiMax is 0xFFFFFFFF.
    return static_cast<unsigned char>((uiValue * 255 + uiMax / 2) / uiMax);
}

bool WritePNG(const std::string& kPath, unsigned uiWidth, unsigned uiHeight,
              const std::vector<unsigned char>& kRGB)
{
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    // pkInfo is null if either creation failed, so the single check covers both.
    png_structp pkPNG = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pkInfo = pkPNG != nullptr ? png_create_info_struct(pkPNG) : nullptr;
    if (pkInfo == nullptr)
    {
        png_destroy_write_struct(&pkPNG, nullptr);
        std::fclose(pkFile);
        return false;
    }
    // kRGB holds tightly packed rows of uiWidth*3 bytes, so row y starts at y*uiWidth*3. The
    // const_cast only satisfies the libpng row type.
    std::vector<png_bytep> kRows(uiHeight);
    for (unsigned y = 0; y < uiHeight; ++y)
    {
        kRows[y] = const_cast<png_bytep>(kRGB.data() + static_cast<size_t>(y) * uiWidth * 3);
    }
    // With the default handlers, libpng longjmps back here on an error during writing. This branch
    // frees both structs, closes the file and reports failure.
    if (setjmp(png_jmpbuf(pkPNG)))
    {
        png_destroy_write_struct(&pkPNG, &pkInfo);
        std::fclose(pkFile);
        return false;
    }
    png_init_io(pkPNG, pkFile);
    png_set_IHDR(pkPNG, pkInfo, uiWidth, uiHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pkPNG, pkInfo);
    png_write_image(pkPNG, kRows.data());
    png_write_end(pkPNG, nullptr);
    png_destroy_write_struct(&pkPNG, &pkInfo);
    // The close result is returned because buffered writes can fail only when the file is closed.
    return std::fclose(pkFile) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    // The tool takes one or two operands; "--help" as the first one also prints usage and exits 2.
    if (argc < 2 || argc > 3 || std::strcmp(argv[1], "--help") == 0)
    {
        std::fprintf(stderr,
                     "usage: skylet-fb2png [INPUT.raw] OUTPUT.png\n"
                     "  without INPUT.raw the virtual framebuffer of /dev/fb0 is read (%s)\n",
                     CFBDevicePortVirtual::DefaultFilePath("/dev/fb0").c_str());
        return 2;
    }
    // With one operand it is the output, and the input is the default file for /dev/fb0.
    const std::string kInput = argc == 3 ? argv[1] : CFBDevicePortVirtual::DefaultFilePath("/dev/fb0");
    const std::string kOutput = argv[argc - 1];

    std::vector<unsigned char> kData;
    if (!ReadWholeFile(kInput, kData))
    {
        std::fprintf(stderr, "skylet-fb2png: cannot read '%s'\n", kInput.c_str());
        return 1;
    }
    CFBDevicePortVirtual::Header_t kHeader;
    // The length is clamped to 32 bits to fit DecodeHeader's Qe_UInt parameter.
    if (!CFBDevicePortVirtual::DecodeHeader(
            kData.data(), static_cast<Qe_UInt>(std::min<size_t>(kData.size(), 0xFFFFFFFFu)), kHeader))
    {
        std::fprintf(stderr, "skylet-fb2png: '%s' is not a virtual framebuffer file\n", kInput.c_str());
        return 1;
    }
    // Computed in 64 bits so that a corrupt header cannot wrap. For example, offset 64 plus line
    // length 3200 times height 600 needs 1,920,064 bytes.
    const uint64_t uiNeeded =
        kHeader.m_uiPixelOffset + static_cast<uint64_t>(kHeader.m_uiLineLength) * kHeader.m_uiHeight;
    if (uiNeeded > kData.size())
    {
        std::fprintf(stderr, "skylet-fb2png: '%s' is shorter than its picture\n", kInput.c_str());
        return 1;
    }

    // Pixels are read as little-endian words of uiBytes bytes. For example, 16-bit bytes 0x00,
    // 0xF8 give 0xF800.
    const unsigned uiBytes = kHeader.m_uiBitsPerPixel / 8;
    // The channel bytes are used as offset/length pairs for red, green and blue, in that order.
    const unsigned char* pubChannels = kHeader.m_aubChannels;
    std::vector<unsigned char> kRGB(static_cast<size_t>(kHeader.m_uiWidth) * kHeader.m_uiHeight * 3);
    size_t uiOut = 0;
    for (unsigned y = 0; y < kHeader.m_uiHeight; ++y)
    {
        const unsigned char* pubRow =
            kData.data() + kHeader.m_uiPixelOffset + static_cast<size_t>(y) * kHeader.m_uiLineLength;
        // Only m_uiWidth pixels per row are converted; the rest of each m_uiLineLength stride is
        // skipped.
        for (unsigned x = 0; x < kHeader.m_uiWidth; ++x)
        {
            uint32_t uiPixel = 0;
            for (unsigned b = 0; b < uiBytes; ++b)
            {
                uiPixel |= static_cast<uint32_t>(pubRow[x * uiBytes + b]) << (8 * b);
            }
            kRGB[uiOut++] = Channel(uiPixel, pubChannels[0], pubChannels[1]);
            kRGB[uiOut++] = Channel(uiPixel, pubChannels[2], pubChannels[3]);
            kRGB[uiOut++] = Channel(uiPixel, pubChannels[4], pubChannels[5]);
        }
    }
    if (!WritePNG(kOutput, kHeader.m_uiWidth, kHeader.m_uiHeight, kRGB))
    {
        std::fprintf(stderr, "skylet-fb2png: cannot write '%s'\n", kOutput.c_str());
        return 1;
    }
    return 0;
}
