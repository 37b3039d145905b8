// Writes small RGBA images as PNG files for the tests that load images from disk.
#ifndef TESTS_PLATFORM_PNGWRITER_H
#define TESTS_PLATFORM_PNGWRITER_H

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pngwriter
{
struct Rgba_t
{
    uint8_t r, g, b, a;
};

// Rows top to bottom, uiWidth pixels each. With bAlpha false the alpha bytes are left out (an RGB
// image). False when the file cannot be written.
inline bool Write(const std::string& kPath, unsigned uiWidth, unsigned uiHeight,
                  const std::vector<Rgba_t>& kPixels, bool bAlpha)
{
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    png_structp pkPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pkInfo = png_create_info_struct(pkPng);
    const unsigned uiChannels = bAlpha ? 4 : 3;
    std::vector<uint8_t> kBytes;
    for (const Rgba_t& rkPixel : kPixels)
    {
        kBytes.push_back(rkPixel.r);
        kBytes.push_back(rkPixel.g);
        kBytes.push_back(rkPixel.b);
        if (bAlpha)
        {
            kBytes.push_back(rkPixel.a);
        }
    }
    std::vector<png_bytep> kRows(uiHeight);
    for (unsigned y = 0; y < uiHeight; ++y)
    {
        kRows[y] = kBytes.data() + static_cast<size_t>(y) * uiWidth * uiChannels;
    }
    if (setjmp(png_jmpbuf(pkPng)))
    {
        png_destroy_write_struct(&pkPng, &pkInfo);
        std::fclose(pkFile);
        return false;
    }
    png_init_io(pkPng, pkFile);
    png_set_IHDR(pkPng, pkInfo, uiWidth, uiHeight, 8, bAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pkPng, pkInfo);
    png_write_image(pkPng, kRows.data());
    png_write_end(pkPng, nullptr);
    png_destroy_write_struct(&pkPng, &pkInfo);
    return std::fclose(pkFile) == 0;
}
} // namespace pngwriter

#endif // TESTS_PLATFORM_PNGWRITER_H
