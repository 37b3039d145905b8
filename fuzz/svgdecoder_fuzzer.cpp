// SVG decoder of the framework image loader: any bytes as an SVG file, requested as the decoder's own
// format and as a 16-bit one. Documents larger than a small picture are left to the layer's own harness,
// so that every input stays fast.
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoderSVG.h"
#include "resources/decoders/GUISVGParser.h"
#include "base/Qe_File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0; // an empty memory file does not open
    }
    {
        std::vector<char> kText(data, data + size);
        kText.push_back('\0');
        NSVGimage* pkImage = nsvgParse(kText.data(), "px", 96.0f);
        const bool bSmall = pkImage != nullptr && pkImage->width * pkImage->height <= 256.0f * 256.0f;
        nsvgDelete(pkImage);
        if (!bSmall)
        {
            return 0;
        }
    }
    std::vector<uint8_t> kFile(data, data + size);
    Qe_MemoryFile kMemory(kFile.data(), static_cast<Qe_UInt>(kFile.size()), FS_READACCESS);
    CGUIImageDecoderSVG kDecoder;
    for (CGUICommonEnums::ImageType_t eType : {CGUICommonEnums::IMAGE_FORMAT, CGUICommonEnums::RGB_565})
    {
        CGUIImageData kData;
        kData.SetImageType(eType);
        kDecoder.LoadImg(kData, &kMemory);
    }
    return 0;
}
