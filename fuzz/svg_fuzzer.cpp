// SVG layer: any bytes go through the parser, and whatever it makes through the rasteriser, at the
// document's own size bounded to a small picture (so that big documents stay fast) and once scaled.
#include "resources/decoders/GUISVGParser.h"
#include "resources/decoders/GUISVGRasterizer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> kText(data, data + size);
    kText.push_back('\0');
    NSVGimage* pkImage = nsvgParse(kText.data(), "px", 96.0f);
    if (pkImage == nullptr)
    {
        return 0;
    }
    const float fWidth = pkImage->width;
    const float fHeight = pkImage->height;
    const int iWidth = fWidth >= 1.0f && fWidth <= 64.0f ? static_cast<int>(fWidth) : 64;
    const int iHeight = fHeight >= 1.0f && fHeight <= 64.0f ? static_cast<int>(fHeight) : 64;
    std::vector<unsigned char> kPixels(static_cast<size_t>(iWidth) * iHeight * 4);
    NSVGrasterizer* pkRasterizer = nsvgCreateRasterizer();
    nsvgRasterize(pkRasterizer, pkImage, 0.0f, 0.0f, 1.0f, kPixels.data(), iWidth, iHeight, iWidth * 4);
    // Again with the same rasteriser, scaled down and moved, as the working memory is reused.
    nsvgRasterize(pkRasterizer, pkImage, 3.5f, -2.25f, 0.37f, kPixels.data(), iWidth, iHeight, iWidth * 4);
    nsvgDeleteRasterizer(pkRasterizer);
    nsvgDelete(pkImage);
    return 0;
}
