// The system's own image formats (RLE, RAW, ZEM), attached by their loaders from constant memory at
// every misalignment and from a plain memory file, then drawn with the plain, scaled and rotated blits,
// with and without the alpha plane.
#include "fuzz/support/FuzzSupport.h"

namespace
{
typedef bool (*LoadFunction)(Qe_File*, Vrel_Screen*, Vupo_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    static const LoadFunction capfnLoad[] = {Vupo::Load_ImgRLE, Vupo::Load_ImgRAW, Vupo::Load_ImgZEM};
    Vrel_Screen* pkScreen = Screen();
    MemoryCheck kCheck;
    for (LoadFunction pfnLoad : capfnLoad)
    {
        for (size_t uiVariant = 0; uiVariant < 5; ++uiVariant)
        {
            // Variants 0 to 3: constant memory at that misalignment; 4: a memory file.
            InputFile kFile(data, size, uiVariant & 3, uiVariant < 4);
            Vupo_Bitmap kImage(true);
            if (!pfnLoad(kFile.Get(), pkScreen, &kImage, 0, 0, 0))
            {
                break; // the format's reader refused it: so it does at every address
            }
            DrawLikeTheGraphicsWrapper(kImage);
            // The colour bitmap alone as well, as the wrapper draws an image without alpha.
            Vupo_Bitmap kColorOnly(false);
            kColorOnly.SetBitmap(kImage.GetBitmap());
            if (!kColorOnly.HasAlpha())
            {
                DrawLikeTheGraphicsWrapper(kColorOnly);
            }
        }
    }
    return 0;
}
