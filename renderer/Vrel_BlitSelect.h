// Helpers of the per-format blit entry points that choose a family instance by bitmap type.
#ifndef VREL_BLITSELECT_H
#define VREL_BLITSELECT_H

#include "base/Qe_Types.h"
#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"

namespace Vrel_BlitSelect
{
// The bitmap's type; BM_UNKNWON for a missing bitmap.
inline Qe_UInt TypeOf(const Vrel_Bitmap* pkBitmap)
{
    return pkBitmap != nullptr ? pkBitmap->GetType() : static_cast<Qe_UInt>(Vrel::BM_UNKNWON);
}

// Bits per pixel of a bitmap stored as a plain pixel array of at least one byte per pixel; 0 for the
// 1-bit, run-length and unknown types.
inline Qe_UInt PlainPixelBits(const Vrel_Bitmap* pkBitmap)
{
    switch (TypeOf(pkBitmap))
    {
        case Vrel::BM_RGB32:
        case Vrel::BM_ARGB32:
            return 32;
        case Vrel::BM_RGB565:
        case Vrel::BM_RGB555:
        case Vrel::BM_ARGB4444:
            return 16;
        case Vrel::BM_ALPHA8:
        case Vrel::BM_ALPHA5_2:
            return 8;
        default:
            return 0;
    }
}

// Whether a bitmap may be read through the pixel policy TAccess whatever its own format: its pixels must
// be at least as wide as the policy's, so that no row is read past its end.
template <class TAccess>
bool ReadableAs(const Vrel_Bitmap* pkBitmap)
{
    return PlainPixelBits(pkBitmap) >= 8 * sizeof(typename TAccess::Pixel);
}
} // namespace Vrel_BlitSelect

#endif // VREL_BLITSELECT_H
