// Writes images as 24-bit BMP files, for the contact sheets of the renderer tests.
#ifndef TESTS_RENDERER_BMPWRITER_H
#define TESTS_RENDERER_BMPWRITER_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bmpwriter
{
// kPixels holds uiWidth x uiHeight colours 0x??RRGGBB, rows top to bottom. False when the file cannot be
// written.
inline bool Write(const std::string& kPath, unsigned uiWidth, unsigned uiHeight,
                  const std::vector<uint32_t>& kPixels)
{
    if (kPixels.size() < static_cast<size_t>(uiWidth) * uiHeight)
    {
        return false;
    }
    const uint32_t uiRowBytes = (uiWidth * 3 + 3) & ~3u;
    const uint32_t uiDataBytes = uiRowBytes * uiHeight;
    std::vector<uint8_t> kFile(54 + static_cast<size_t>(uiDataBytes), 0);
    const auto fnPut32 = [&kFile](size_t uiAt, uint32_t uiValue)
    {
        for (int i = 0; i < 4; ++i)
        {
            kFile[uiAt + i] = static_cast<uint8_t>(uiValue >> (8 * i));
        }
    };
    kFile[0] = 'B';
    kFile[1] = 'M';
    fnPut32(2, 54 + uiDataBytes);
    fnPut32(10, 54);
    fnPut32(14, 40);
    fnPut32(18, uiWidth);
    fnPut32(22, uiHeight);
    kFile[26] = 1;  // planes
    kFile[28] = 24; // bits per pixel
    fnPut32(34, uiDataBytes);
    for (unsigned y = 0; y < uiHeight; ++y)
    {
        // Rows are stored bottom to top, pixels as blue, green, red.
        uint8_t* pubRow = &kFile[54 + static_cast<size_t>(uiHeight - 1 - y) * uiRowBytes];
        for (unsigned x = 0; x < uiWidth; ++x)
        {
            const uint32_t uiColor = kPixels[static_cast<size_t>(y) * uiWidth + x];
            pubRow[3 * x] = static_cast<uint8_t>(uiColor);
            pubRow[3 * x + 1] = static_cast<uint8_t>(uiColor >> 8);
            pubRow[3 * x + 2] = static_cast<uint8_t>(uiColor >> 16);
        }
    }
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    const bool bWritten = std::fwrite(kFile.data(), 1, kFile.size(), pkFile) == kFile.size();
    return std::fclose(pkFile) == 0 && bWritten;
}
} // namespace bmpwriter

#endif // TESTS_RENDERER_BMPWRITER_H
