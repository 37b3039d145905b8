/*
 * Gives the decoders their defaults: no alpha, no attached bitmaps and no per-image state. It also
 * holds the shared helpers that check a size against the image limits and bracket pixel writing
 * with a lock and an unlock of the target bitmap.
 */
#include "renderer/codecs/Vupo_Decoder.h"

#include "renderer/Vrel_Bitmap.h"
#include "renderer/codecs/Vupo_ImageLimits.h"

Vupo_Decoder::Vupo_Decoder() : m_pkFile(nullptr) {}

Vupo_Decoder::~Vupo_Decoder() {}

void Vupo_Decoder::Release() {}

bool Vupo_Decoder::HasAlpha()
{
    return false;
}

bool Vupo_Decoder::AttachColorsAndAlphaMaskToBitmap(Vrel_Screen*, Vupo_Bitmap*)
{
    return false;
}

bool Vupo_Decoder::IsSizeAcceptable(Qe_UInt64 uiWidth, Qe_UInt64 uiHeight, Qe_UInt64 uiBytesPerPixel)
{
    return Vupo_ImageLimits::Accepts(uiWidth, uiHeight, uiBytesPerPixel);
}

Qe_UByte* Vupo_Decoder::LockTarget(Vrel_Bitmap* pkBitmap, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    if (pkBitmap == nullptr || pkBitmap->GetType() != Vrel::BM_ARGB32 || pkBitmap->GetWidth() < uiWidth ||
        pkBitmap->GetHeight() < uiHeight)
    {
        return nullptr;
    }
    Qe_UByte* pubPixels = static_cast<Qe_UByte*>(pkBitmap->Lock());
    if (pubPixels == nullptr)
    {
        // Lock and unlock stay paired even when Lock yields no memory.
        UnlockTarget(pkBitmap);
    }
    return pubPixels;
}

void Vupo_Decoder::UnlockTarget(Vrel_Bitmap* pkBitmap)
{
    const Qe_UInt uiW = pkBitmap->GetWidth();
    const Qe_UInt uiH = pkBitmap->GetHeight();
    // The corners are inclusive, so an 800 x 480 bitmap unlocks (0, 0) to (799, 479); a zero side
    // gives 0.
    pkBitmap->Unlock(0, 0, uiW > 0 ? uiW - 1 : 0, uiH > 0 ? uiH - 1 : 0);
}
