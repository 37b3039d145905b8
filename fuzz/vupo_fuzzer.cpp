// The codec front end as the graphics wrapper uses it: an image file of any format from memory, loaded
// into a record in the screen's format with an alpha bitmap, then drawn. The same input is loaded from
// constant memory at a misaligned address (the system's own formats are attached in place) and from a
// plain memory file (read through the file interface), and once more into a 32-bit bitmap, dithered.
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    Vrel_Screen* pkScreen = Screen();
    MemoryCheck kCheck;
    {
        InputFile kFile(data, size, 0, false);
        Qe_UInt uiW = 0, uiH = 0, uiBits = 0;
        bool bAlpha = false;
        if (Vupo::GetImageInfo(kFile.Get(), uiW, uiH, uiBits, bAlpha) && !IsSmallEnoughToDecode(uiW, uiH))
        {
            return 0;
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
