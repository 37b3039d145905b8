// The rectangle fill shared by the pixel-format classes: an opaque colour is written, a translucent one is
// blended into each pixel read as ARGB32 (red and blue together in one packed word, green apart, the alpha
// composited), then narrowed back through the format's policy.
#ifndef VREL_FILL_H
#define VREL_FILL_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_PixelAccess.h"

#include <cstddef>
#include <type_traits>

template <class TAccess>
class Vrel_Fill
{
public:
    typedef typename TAccess::Offset Offset;
    typedef typename TAccess::Pixel Pixel;

    // Fills uiWidth x uiHeight pixels from (iX, iY), which must lie inside the bitmap, with the ARGB32
    // colour cCol.
    static void Fill_Color(Vrel_Bitmap* pkDest, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX, Qe_Int iY,
                           Vrel_ColorARGB32 cCol)
    {
        Offset kRow;
        TAccess::GetOffset(pkDest, iX, iY, kRow);
        const Qe_UInt uiAlpha = cCol >> 24;
        if (uiAlpha == 0)
        {
            // A transparent colour leaves every pixel as it was, spare bits included.
            return;
        }
        if (uiAlpha == 255)
        {
            const Pixel px = TAccess::PixelFromColorARGB32(cCol);
            if constexpr (std::is_pointer<Offset>::value)
            {
                // Whole rows through the run fill; rows that follow each other without a gap are one run.
                Qe_UInt uiRuns = uiHeight;
                size_t uiRunLength = uiWidth;
                if (static_cast<size_t>(pkDest->GetPitch()) == uiRunLength * sizeof(Pixel))
                {
                    uiRunLength *= uiHeight;
                    uiRuns = uiHeight != 0 ? 1 : 0;
                }
                for (Qe_UInt y = 0; y < uiRuns; ++y)
                {
                    Vrel_PixelMath::FillRun(kRow, px, uiRunLength);
                    TAccess::IncY(pkDest, kRow);
                }
            }
            else
            {
                for (Qe_UInt y = 0; y < uiHeight; ++y)
                {
                    Offset kPixel = kRow;
                    for (Qe_UInt x = 0; x < uiWidth; ++x)
                    {
                        TAccess::PutPixel(kPixel, px);
                        TAccess::IncX(pkDest, kPixel);
                    }
                    TAccess::IncY(pkDest, kRow);
                }
            }
            return;
        }
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            Offset kPixel = kRow;
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                const Vrel_ColorARGB32 cTarget = TAccess::ColorARGB32FromPixel(TAccess::GetPixel(kPixel));
                TAccess::PutPixel(kPixel, TAccess::PixelFromColorARGB32(Mix(cTarget, cCol, uiAlpha)));
                TAccess::IncX(pkDest, kPixel);
            }
            TAccess::IncY(pkDest, kRow);
        }
    }

    // The fill's blend of colour F over target T with F's alpha A (below 255).
    static Vrel_ColorARGB32 Mix(Vrel_ColorARGB32 cTarget, Vrel_ColorARGB32 cFill, Qe_UInt uiAlpha)
    {
        const Qe_UInt rb = Vrel_PixelMath::MixRedBlue<8>(cTarget & 0x00FF00FFu, cFill & 0x00FF00FFu, uiAlpha);
        const Qe_UInt g = Vrel_PixelMath::MixChannel<8>((cTarget >> 8) & 0xFF, (cFill >> 8) & 0xFF, uiAlpha);
        const Qe_UInt a = uiAlpha + Vrel_Div255((cTarget >> 24) * (255 - uiAlpha));
        return rb | (g << 8) | (a << 24);
    }
};

#endif // VREL_FILL_H
