// The PNG decoder of the framework image loader on arbitrary files, asked for every output format.
#include "GUIException.h"
#include "GUIImageData.h"
#include "GUIImageDecoderPNG.h"
#include "Qe_File.h"
#include "support/ImageFuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    imagefuzz::QuietTrace();
    static CGUIImageDecoderPNG kDecoder;
    Qe_MemoryFile kFile(const_cast<uint8_t*>(data), static_cast<Qe_UInt>(size), FS_READACCESS);
    CGUIImageData kImage;
    kImage.SetImageType(imagefuzz::RequestedFormat(data, size));
    try
    {
        if (kDecoder.LoadImg(kImage, &kFile) && kImage.GetData() != nullptr)
        {
            // Every pixel a successful decode reports must be readable.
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
    return 0;
}
