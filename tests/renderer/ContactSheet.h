// Contact sheets of the renderer tests: an RGB32 bitmap written as a 24-bit BMP under the test output
// directory, for a person to look at.
#ifndef TESTS_RENDERER_CONTACTSHEET_H
#define TESTS_RENDERER_CONTACTSHEET_H

#include "renderer/Vrel_Bitmap.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace contactsheet
{
inline void PutLe(std::vector<uint8_t>& k, uint32_t uiValue, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
    {
        k.push_back(static_cast<uint8_t>(uiValue >> (8 * i)));
    }
}

// Writes pkRgb32 (0x00RRGGBB pixels) as SKYLET_TEST_OUTPUT_DIR/<kName>.bmp; false when it cannot be written.
inline bool Write(const Vrel_Bitmap* pkRgb32, const std::string& kName)
{
    const uint32_t uiWidth = pkRgb32->GetWidth();
    const uint32_t uiHeight = pkRgb32->GetHeight();
    const uint32_t uiRowBytes = (uiWidth * 3 + 3) & ~3u;
    std::vector<uint8_t> k;
    k.push_back('B');
    k.push_back('M');
    PutLe(k, 54 + uiRowBytes * uiHeight, 4);
    PutLe(k, 0, 4);
    PutLe(k, 54, 4);
    PutLe(k, 40, 4);
    PutLe(k, uiWidth, 4);
    PutLe(k, uiHeight, 4);
    PutLe(k, 1, 2);
    PutLe(k, 24, 2);
    PutLe(k, 0, 4);
    PutLe(k, uiRowBytes * uiHeight, 4);
    PutLe(k, 2835, 4);
    PutLe(k, 2835, 4);
    PutLe(k, 0, 4);
    PutLe(k, 0, 4);
    for (uint32_t y = uiHeight; y-- > 0;)
    {
        const uint32_t* pui = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(pkRgb32->GetData()) + static_cast<size_t>(y) * pkRgb32->GetPitch());
        for (uint32_t x = 0; x < uiWidth; ++x)
        {
            PutLe(k, pui[x] & 0xFFFFFF, 3);
        }
        for (uint32_t i = uiWidth * 3; i < uiRowBytes; ++i)
        {
            k.push_back(0);
        }
    }
    const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName + ".bmp";
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    const bool bOk = std::fwrite(k.data(), 1, k.size(), pkFile) == k.size();
    return std::fclose(pkFile) == 0 && bOk;
}
} // namespace contactsheet

#endif // TESTS_RENDERER_CONTACTSHEET_H
