// One decoder of the codec set on its own: the decoder of the given type probes the input and, when it
// accepts it, decodes it into a 32-bit bitmap of the image's size, which is then drawn.
#ifndef FUZZ_SUPPORT_FUZZDECODER_H
#define FUZZ_SUPPORT_FUZZDECODER_H

#include "fuzz/support/FuzzSupport.h"

#include "renderer/codecs/Vupo_Decoder.h"

namespace fuzzsupport
{
inline void DecodeOnce(const uint8_t* pubData, size_t uiSize, Vupo::DecoderType eType)
{
    Vrel_Screen* pkScreen = Screen();
    MemoryCheck kCheck;
    InputFile kFile(pubData, uiSize, 0, false);
    Vupo_Decoder* pkDecoder = Vupo::CheckDecoder(kFile.Get(), eType);
    if (pkDecoder == nullptr)
    {
        return;
    }
    if (!IsSmallEnoughToDecode(pkDecoder->GetWidth(), pkDecoder->GetHeight()))
    {
        pkDecoder->Release();
        return;
    }
    Vrel_Bitmap* pkBitmap =
        pkScreen->CreateBitmap(Vrel::BM_ARGB32, pkDecoder->GetWidth(), pkDecoder->GetHeight(), Vrel::BBT_VREL, nullptr);
    if (pkBitmap != nullptr && pkBitmap->GetData() != nullptr)
    {
        if (pkDecoder->Load(pkBitmap))
        {
            Vupo_Bitmap kImage(true);
            kImage.SetBitmap(pkBitmap);
            pkBitmap = nullptr;
            DrawLikeTheGraphicsWrapper(kImage);
        }
    }
    if (pkBitmap != nullptr)
    {
        pkBitmap->Release();
    }
    pkDecoder->Release();
}
} // namespace fuzzsupport

#endif // FUZZ_SUPPORT_FUZZDECODER_H
