// The codec front end as the graphics wrapper uses it: an image file of any format from memory, loaded
// into a record in the screen's format with an alpha bitmap, then drawn. The same input is loaded from
// constant memory at a misaligned address (the system's own formats are attached in place) and from a
// plain memory file (read through the file interface), and once more into a 32-bit bitmap, dithered.
#include "fuzz/support/FuzzSupport.h"

#include "renderer/codecs/Vupo_Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    Vrel_Screen* pkScreen = Screen();
    MemoryCheck kCheck;
    {
        // Large images are not decoded (see IsSmallEnoughToDecode). Images of the system's own formats
        // are attached over the file's bytes, not decoded, whatever their size: they go on, so that a
        // header the front end takes for one of them is loaded as the graphics wrapper would load it.
        InputFile kFile(data, size, 0, false);
        Vupo_Decoder* pkDecoder = Vupo::FindDecoder(kFile.Get());
        if (pkDecoder != nullptr)
        {
            const Vupo::DecoderType eType = pkDecoder->GetDecoderType();
            const bool bAttached = eType == Vupo::DECODERTYPE_RLE || eType == Vupo::DECODERTYPE_RAW ||
                                   eType == Vupo::DECODERTYPE_ZEM;
            const bool bSmall = IsSmallEnoughToDecode(pkDecoder->GetWidth(), pkDecoder->GetHeight());
            pkDecoder->Release();
            if (!bAttached && !bSmall)
            {
                return 0;
            }
        }
    }
    {
        InputFile kFile(data, size, 1 + size % 3, true);
        Vupo_Bitmap kImage(true);
        Vupo::Load_Img(kFile.Get(), pkScreen, &kImage, pkScreen->GetType(), Vrel::BM_ALPHA8, 0, 0, 0);
        DrawLikeTheGraphicsWrapper(kImage);
    }
    {
        InputFile kFile(data, size, 0, false);
        Vupo_Bitmap kImage(true);
        Vupo::Load_Img(kFile.Get(), pkScreen, &kImage, pkScreen->GetType(), Vrel::BM_ALPHA8, 0, 0, 0);
        DrawLikeTheGraphicsWrapper(kImage);
    }
    {
        InputFile kFile(data, size, 0, false);
        Vrel_Bitmap* pkBitmap = Vupo::Load_Img(kFile.Get(), pkScreen, Vrel::BM_ARGB32, 0, 0, Vupo::DITHER_ORDERED15);
        if (pkBitmap != nullptr)
        {
            Vupo_Bitmap kImage(true);
            kImage.SetBitmap(pkBitmap);
            DrawLikeTheGraphicsWrapper(kImage);
        }
    }
    return 0;
}
