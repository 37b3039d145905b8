// Helpers of the SVG layer tests: parse a document from a string, render it into RGBA bytes.
#ifndef TESTS_RESOURCES_SVGTESTSUPPORT_H
#define TESTS_RESOURCES_SVGTESTSUPPORT_H

#include "resources/decoders/GUISVGParser.h"
#include "resources/decoders/GUISVGRasterizer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace svgtest
{
struct ImageDeleter
{
    void operator()(NSVGimage* pkImage) const { nsvgDelete(pkImage); }
};
using Image = std::unique_ptr<NSVGimage, ImageDeleter>;

// Parses a copy of the text (the parser may change it).
inline Image Parse(const std::string& kText)
{
    std::vector<char> kBuffer(kText.begin(), kText.end());
    kBuffer.push_back('\0');
    return Image(nsvgParse(kBuffer.data(), "px", 96.0f));
}

// A document of the given size around the body.
inline std::string Doc(const std::string& kBody, int iWidth = 20, int iHeight = 20)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(iWidth) + "\" height=\"" +
           std::to_string(iHeight) + "\">" + kBody + "</svg>";
}

inline int ShapeCount(const NSVGimage* pkImage)
{
    int i = 0;
    for (const NSVGshape* pkShape = pkImage->shapes; pkShape != nullptr; pkShape = pkShape->next)
    {
        ++i;
    }
    return i;
}

struct Picture
{
    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint8_t> kPixels; // RGBA, straight

    const uint8_t* At(int x, int y) const { return &kPixels[(static_cast<size_t>(y) * iWidth + x) * 4]; }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
    uint32_t Rgba(int x, int y) const
    {
        const uint8_t* p = At(x, y);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
    // The sum of all alpha values over 255: the covered area in pixels.
    double Area() const
    {
        double d = 0.0;
        for (size_t i = 3; i < kPixels.size(); i += 4)
        {
            d += kPixels[i];
        }
        return d / 255.0;
    }
};

inline Picture Render(const NSVGimage* pkImage, int iWidth, int iHeight, float fScale = 1.0f, float fTx = 0.0f,
                      float fTy = 0.0f)
{
    Picture k;
    k.iWidth = iWidth;
    k.iHeight = iHeight;
    k.kPixels.assign(static_cast<size_t>(iWidth) * iHeight * 4, 0xCD);
    NSVGrasterizer* pkRasterizer = nsvgCreateRasterizer();
    nsvgRasterize(pkRasterizer, const_cast<NSVGimage*>(pkImage), fTx, fTy, fScale, k.kPixels.data(), iWidth,
                  iHeight, iWidth * 4);
    nsvgDeleteRasterizer(pkRasterizer);
    return k;
}

inline Picture RenderDoc(const std::string& kBody, int iWidth = 20, int iHeight = 20)
{
    Image kImage = Parse(Doc(kBody, iWidth, iHeight));
    return Render(kImage.get(), iWidth, iHeight);
}
} // namespace svgtest

#endif // TESTS_RESOURCES_SVGTESTSUPPORT_H
