// The framework image loader's front end: a file offered to every decoder in the loader's order, as
// LoadImg does, with a failed decoder's leftovers cleared before the next one is asked.
#include "base/GUIException.h"
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoderBMP.h"
#include "resources/decoders/GUIImageDecoderJPG.h"
#include "resources/decoders/GUIImageDecoderPNG.h"
#include "resources/decoders/GUIImageDecoderRAW.h"
#include "resources/decoders/GUIImageDecoderRLE.h"
#include "base/Qe_File.h"
#include "fuzz/support/ImageFuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    imagefuzz::QuietTrace();
    // The loader's order after the start-up registration (BMP, PNG, JPEG, RLE, RAW): last added first.
    static CGUIImageDecoderRAW kRaw;
    static CGUIImageDecoderRLE kRle;
    static CGUIImageDecoderJPG kJpg;
    static CGUIImageDecoderPNG kPng;
    static CGUIImageDecoderBMP kBmp;
    static CGUIImageDecoder* const apkDecoders[] = {&kRaw, &kRle, &kJpg, &kPng, &kBmp};
    Qe_ROMFile kFile(data, static_cast<Qe_UInt>(size), FS_READACCESS);
    const CGUICommonEnums::ImageType_t eRequested = imagefuzz::RequestedFormat(data, size);
    for (CGUIImageDecoder* pkDecoder : apkDecoders)
    {
        CGUIImageData kImage;
        kImage.SetImageType(eRequested);
        try
        {
            if (pkDecoder->LoadImg(kImage, &kFile))
            {
                break;
            }
        }
        catch (const CGUIException&)
        {
            break;
        }
    }
    return 0;
}
