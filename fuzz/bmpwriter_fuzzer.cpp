// The BMP writer's pixel conversion on any buffer, width, height, pixel size and format, and its result
// read back through the codec set's BMP decoder with the writer's own headers.
#include "fuzz/support/FuzzSupport.h"

#include "core/GUIBitmapWriter.h"
#include "renderer/codecs/Vupo_Decoder.h"

namespace
{
const CGUICommonEnums::ImageType_t caeFormats[] = {
    CGUICommonEnums::IMAGE_FORMAT, CGUICommonEnums::ALPHA_8,    CGUICommonEnums::RGB_565,
    CGUICommonEnums::BGR_565,      CGUICommonEnums::RGB_888,    CGUICommonEnums::ARGB_8888,
    CGUICommonEnums::ABGR_8888,    CGUICommonEnums::RGBA_8888,  CGUICommonEnums::BGRA_8888,
    CGUICommonEnums::RGB_8888,     CGUICommonEnums::ARGB_4444,  CGUICommonEnums::RGB_565_A8,
};

void PutLE(std::vector<Qe_UByte>& rkOut, Qe_UInt uiValue, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
    {
        rkOut.push_back(static_cast<Qe_UByte>(uiValue >> (8 * i)));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    if (size < 5)
    {
        return 0;
    }
    const Qe_UInt uiWidth = 1 + data[0] % 64;
    Qe_UInt uiHeight = 1 + data[1] % 64;
    const Qe_UInt uiBytesPerPixel = 1 + data[2] % 4;
    const CGUICommonEnums::ImageType_t eFormat = caeFormats[data[3] % (sizeof(caeFormats) / sizeof(caeFormats[0]))];
    const bool bFlipped = (data[4] & 1) != 0;
    const uint8_t* pubPixels = data + 5;
    const size_t uiAvailable = size - 5;
    // The caller of the writer guarantees a buffer of width x height pixels.
    if (static_cast<size_t>(uiWidth) * uiHeight * uiBytesPerPixel > uiAvailable)
    {
        uiHeight = static_cast<Qe_UInt>(uiAvailable / (static_cast<size_t>(uiWidth) * uiBytesPerPixel));
        if (uiHeight == 0)
        {
            return 0;
        }
    }
    std::vector<Qe_UByte> aubPixels(pubPixels, pubPixels + static_cast<size_t>(uiWidth) * uiHeight * uiBytesPerPixel);
    Qe_UInt uiSize = 0;
    Qe_UByte* pubBMP =
        CGUIBitmapWriter::CreateBMPData(aubPixels.data(), uiWidth, uiHeight, uiBytesPerPixel, eFormat, bFlipped, uiSize);
    if (pubBMP == nullptr || uiSize != uiWidth * uiHeight * 4)
    {
        std::abort();
    }
    // The file as the writer lays it out.
    std::vector<Qe_UByte> aubFile = {'B', 'M'};
    PutLE(aubFile, 54 + uiSize, 4);
    PutLE(aubFile, 0, 4);
    PutLE(aubFile, 54, 4);
    PutLE(aubFile, 40, 4);
    PutLE(aubFile, uiWidth, 4);
    PutLE(aubFile, uiHeight, 4);
    PutLE(aubFile, 1, 2);
    PutLE(aubFile, 32, 2);
    PutLE(aubFile, 0, 4);
    PutLE(aubFile, uiSize, 4);
    for (int i = 0; i < 4; ++i)
    {
        PutLE(aubFile, 0, 4);
    }
    aubFile.insert(aubFile.end(), pubBMP, pubBMP + uiSize);
    delete[] pubBMP;

    Vrel_Screen* pkScreen = Screen();
    MemoryCheck kCheck;
    InputFile kFile(aubFile.data(), aubFile.size(), 0, false);
    Vupo_Bitmap kImage(true);
    if (!Vupo::Load_Img(kFile.Get(), pkScreen, &kImage, Vrel::BM_ARGB32, Vrel::BM_ALPHA8, 0, 0, 0) ||
        kImage.GetWidth() != uiWidth || kImage.GetHeight() != uiHeight)
    {
        std::abort(); // the codec set cannot read what the writer wrote
    }
    return 0;
}
