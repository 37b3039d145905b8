// Shared pieces of the fuzzing harnesses: the renderer and codec set started once per process, memory
// files over an input, drawing an image the way the graphics wrapper draws it, and the check that no
// input made anything allocate beyond the bound on decoded image memory.
#ifndef FUZZ_SUPPORT_FUZZSUPPORT_H
#define FUZZ_SUPPORT_FUZZSUPPORT_H

#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/codecs/Vupo.h"
#include "renderer/codecs/Vupo_Bitmap.h"
#include "renderer/codecs/Vupo_ImageLimits.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace fuzzsupport
{
// Decoding is linear in the pixel count, and an image near the bound takes a second under the
// sanitizers: the harnesses probe every header but decode only images up to this many pixels, which
// reach the same code at thousands of inputs a second. The bound itself is checked on every header.
const Qe_UInt64 cuiMaxFuzzPixels = 256 * 256;

inline bool IsSmallEnoughToDecode(Qe_UInt64 uiWidth, Qe_UInt64 uiHeight)
{
    return uiWidth * uiHeight <= cuiMaxFuzzPixels;
}

// The renderer with one screen, and the codec set, for the life of the process.
inline Vrel_Screen* Screen()
{
    static Vrel_Screen* s_pkScreen = []
    {
        Vrel* pkVrel = Vrel::Init();
        Vrel_Screen* pkScreen = pkVrel != nullptr ? pkVrel->CreateScreen(0, Vrel::BM_RGB565, 80, 48, 1, 0) : nullptr;
        if (pkScreen == nullptr)
        {
            std::abort();
        }
        Vupo::Init();
        return pkScreen;
    }();
    return s_pkScreen;
}

// A copy of the input whose first byte lies uiMisalign bytes past a multiple of 8, as file data in a
// resource container may lie, with a constant-memory file over it (used in place by the system's own
// formats) or a plain memory file (read through Read8).
class InputFile
{
public:
    InputFile(const uint8_t* pubData, size_t uiSize, size_t uiMisalign, bool bConstant)
        : m_auiStorage(uiSize / 8 + 2)
    {
        Qe_UByte* pubCopy = reinterpret_cast<Qe_UByte*>(m_auiStorage.data()) + (uiMisalign & 7);
        if (uiSize > 0)
        {
            std::memcpy(pubCopy, pubData, uiSize);
        }
        if (bConstant)
        {
            m_pkFile.reset(new Qe_ROMFile(pubCopy, static_cast<Qe_UInt>(uiSize), FS_READACCESS));
        }
        else
        {
            m_pkFile.reset(new Qe_MemoryFile(pubCopy, static_cast<Qe_UInt>(uiSize), FS_READACCESS));
        }
    }
    Qe_File* Get() { return m_pkFile.get(); }

private:
    std::vector<std::uint64_t> m_auiStorage;
    std::unique_ptr<Qe_File> m_pkFile;
};

// Draws the image into a bitmap of the screen's format the ways the graphics wrapper does: unscaled at
// the origin and clipped at a negative position, scaled, and rotated; with the alpha bitmap or the
// colour bitmap's own alpha when the record has alpha.
inline void DrawLikeTheGraphicsWrapper(Vupo_Bitmap& rkImage)
{
    Vrel_Bitmap* pkBitmap = rkImage.GetBitmap();
    if (pkBitmap == nullptr)
    {
        return;
    }
    Vrel_Screen* pkScreen = Screen();
    Vrel_Bitmap* pkTarget = pkScreen->CreateBitmap(pkScreen->GetType(), 80, 48, Vrel::BBT_VREL, nullptr);
    if (pkTarget == nullptr)
    {
        std::abort();
    }
    Vrel_Bitmap* pkAlpha = rkImage.GetAlpha();
    const bool bHasAlpha = rkImage.HasAlpha();
    const Qe_UInt uiW = pkBitmap->GetWidth();
    const Qe_UInt uiH = pkBitmap->GetHeight();
    const Qe_UInt uiBilinear = (uiW > 1 && uiH > 1) ? static_cast<Qe_UInt>(Vrel_Bitmap::BLIT_BILINEAR) : 0;
    if (bHasAlpha)
    {
        pkTarget->BlitAlpha(pkBitmap, pkAlpha, uiW, uiH, 0, 0, 0, 0, 0, 255);
        pkTarget->BlitAlpha(pkBitmap, pkAlpha, uiW, uiH, 0, 0, -3, -2, 0, 128);
        pkTarget->StretchBlitAlpha(pkBitmap, pkAlpha, uiW, uiH, 0, 0, 37, 23, 5, 3, uiBilinear, 200);
        pkTarget->RotBlitAlpha(pkBitmap, pkAlpha, uiW, uiH, 0, 0, 40.0f, 24.0f, 0.5f, uiBilinear,
                               64.0f / static_cast<float>(uiW), 48.0f / static_cast<float>(uiH), 0.5f, 0.5f, 255);
    }
    else
    {
        pkTarget->Blit(pkBitmap, uiW, uiH, 0, 0, 0, 0, 0, 255, 0);
        pkTarget->Blit(pkBitmap, uiW, uiH, 0, 0, -3, -2, 0, 128, 0);
        pkTarget->StretchBlit(pkBitmap, uiW, uiH, 0, 0, 37, 23, 5, 3, uiBilinear, 200, 0);
        pkTarget->RotBlit(pkBitmap, uiW, uiH, 0, 0, 40.0f, 24.0f, 0.5f, uiBilinear,
                          64.0f / static_cast<float>(uiW), 48.0f / static_cast<float>(uiH), 0.5f, 0.5f, 255, 0);
    }
    pkTarget->Release();
}

// Every input starts with the figures of the largest tracked block cleared; after it, no block may
// have exceeded the bound on decoded image memory (plus a little for bookkeeping), and nothing tracked
// may be left behind once the decoder table is renewed.
class MemoryCheck
{
public:
    MemoryCheck() : m_uiUsedBefore(Qe_GetUsedMemory()) { Qe_ClearUsedMemoryLargestBlock(); }
    ~MemoryCheck()
    {
        // Decoders keep buffers between files (the JPEG decoder its input buffer); a new table starts
        // the next input from nothing.
        Vupo::Exit();
        Vupo::Init();
        if (Qe_GetUsedMemoryLargestBlock() > Vupo_ImageLimits::cuiMaxBytes + 4096)
        {
            std::fprintf(stderr, "fuzz: a block of %zu bytes, beyond the image bound\n", Qe_GetUsedMemoryLargestBlock());
            std::abort();
        }
        if (Qe_GetUsedMemory() != m_uiUsedBefore)
        {
            std::fprintf(stderr, "fuzz: %zu tracked bytes before the input, %zu after\n", m_uiUsedBefore,
                         Qe_GetUsedMemory());
            std::abort();
        }
    }

private:
    size_t m_uiUsedBefore;
};
} // namespace fuzzsupport

#endif // FUZZ_SUPPORT_FUZZSUPPORT_H
