// The MJPEG video decoder on arbitrary files: the AVI parse, then the first frames decoded into 16-
// and 32-bit destinations.
#include "resources/video/GUIVideoData.h"
#include "resources/video/GUIVideoDecoderMJPEG.h"
#include "base/Qe_File.h"
#include "fuzz/support/ImageFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    imagefuzz::QuietTrace();
    Qe_MemoryFile kFile(const_cast<uint8_t*>(data), static_cast<Qe_UInt>(size), FS_READACCESS);
    CGUIVideoData kVideo;
    CGUIVideoDecoderMJPEG kDecoder;
    if (!kDecoder.Decode(kVideo, &kFile))
    {
        return 0;
    }
    // Destinations as the video control makes them: width x height x bytes per pixel of the screen.
    const uint64_t uiPixels = static_cast<uint64_t>(kVideo.GetWidth()) * kVideo.GetHeight();
    if (uiPixels > (1u << 20))
    {
        return 0;
    }
    std::vector<Qe_UByte> kDestination(static_cast<size_t>(uiPixels) * 4);
    const Qe_UInt uiFrames = kVideo.GetNumberOfFrames() < 4 ? kVideo.GetNumberOfFrames() : 4;
    for (Qe_UInt i = 0; i < uiFrames; ++i)
    {
        kDecoder.SetBPP(i % 2 == 0 ? 4 : 2);
        kDecoder.SetDestinationFormat(i % 2 == 0 ? CGUICommonEnums::BGRA_8888 : CGUICommonEnums::RGB_565);
        kVideo.SetCurrentFrame(i);
        Qe_UInt uiOffset = 0;
        Qe_UInt uiSize = 0;
        kVideo.GetFrameData(uiOffset, uiSize);
        kDecoder.DecodeFrame(kVideo.GetData() + uiOffset, uiSize, kDestination.data());
    }
    return 0;
}
