// Shared by the image and video harnesses: a quiet trace, and the output format a harness asks a
// decoder for, taken from the input's last byte so that the input itself stays a plain file.
#ifndef FUZZ_SUPPORT_IMAGEFUZZSUPPORT_H
#define FUZZ_SUPPORT_IMAGEFUZZSUPPORT_H

#include "core/GUICommonEnums.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoder.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

#include <cstddef>
#include <cstdint>

namespace imagefuzz
{
// Diagnostics of damaged inputs are expected by the thousand; they are not delivered.
inline void QuietTrace()
{
    static const bool bDone = []
    {
        CGUIComponentManager::GetInstance().GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
        return true;
    }();
    (void)bDone;
}

inline CGUICommonEnums::ImageType_t RequestedFormat(const uint8_t* pubData, size_t uiSize)
{
    typedef CGUICommonEnums E;
    static const E::ImageType_t caeFormats[] = {
        E::IMAGE_FORMAT, E::ALPHA_8,   E::RGB_565,   E::BGR_565,   E::ABGR_4444, E::BGRA_4444,
        E::RGB_565_A8,   E::RGB_888,   E::BGR_888,   E::ARGB_8888, E::ABGR_8888, E::RGBA_8888,
        E::BGRA_8888,    E::RGB_8888,  E::ALPHA_4,   E::ARGB_4444, E::RGBA_4444};
    const size_t uiCount = sizeof(caeFormats) / sizeof(caeFormats[0]);
    return uiSize == 0 ? E::IMAGE_FORMAT : caeFormats[pubData[uiSize - 1] % uiCount];
}

// One decoder on one file, asked for the format the input chooses; every pixel a successful decode
// reports must be readable.
inline void DecodeAndRead(CGUIImageDecoder& rkDecoder, Qe_File& rkFile, const uint8_t* pubData, size_t uiSize)
{
    QuietTrace();
    CGUIImageData kImage;
    kImage.SetImageType(RequestedFormat(pubData, uiSize));
    try
    {
        if (rkDecoder.LoadImg(kImage, &rkFile) && kImage.GetData() != nullptr)
        {
            volatile Qe_UByte ubSum = 0;
            const Qe_UByte* pub = kImage.GetData();
            for (Qe_UInt i = 0; i < kImage.GetImageSize(); i += 61)
            {
                ubSum = static_cast<Qe_UByte>(ubSum + pub[i]);
            }
            if (kImage.GetImageSize() > 0)
            {
                ubSum = static_cast<Qe_UByte>(ubSum + pub[kImage.GetImageSize() - 1]);
            }
        }
    }
    catch (const CGUIException&)
    {
        // A format the decoder has no transforms for.
    }
}
} // namespace imagefuzz

#endif // FUZZ_SUPPORT_IMAGEFUZZSUPPORT_H
