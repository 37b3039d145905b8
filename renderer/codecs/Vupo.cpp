/*
 * Turns an image file into renderer bitmaps through a table of decoder objects that Init fills and
 * Exit deletes. A load probes the file with each table entry in index order, resetting the file
 * before each probe, and the first decoder that accepts it carries the image until it is released.
 * Decoders of the system's own formats attach the record over the file's bytes. The others decode
 * into a temporary ARGB32 bitmap, which may be dithered and split into an 8-bit alpha bitmap, and
 * is then copied, unscaled or scaled, into the caller's colour bitmap. Result bitmaps created here
 * are locked around the decode and unlocked before they are returned.
 */
#include "renderer/codecs/Vupo.h"

#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/codecs/Vupo_Bitmap.h"
#include "renderer/codecs/Vupo_Bmp.h"
#include "renderer/codecs/Vupo_Decoder.h"
#include "renderer/codecs/Vupo_ImageLimits.h"
#include "renderer/codecs/Vupo_Jpeg.h"
#include "renderer/codecs/Vupo_Png.h"
#include "renderer/codecs/Vupo_RAW.h"
#include "renderer/codecs/Vupo_RLE.h"
#include "renderer/codecs/Vupo_Tga.h"
#include "renderer/codecs/Vupo_ZEM.h"

// Zero-initialised, so before the first Init every entry, index 0 included, is null; Init tests
// index 0 to see whether a table already exists.
Vupo_Decoder* Vupo::apkDecoders[Vupo::DECODERTYPE_QUANTITY] = {};

namespace
{
// Bytes per pixel of the widest bitmap format (and of the 32-bit temporary every decode goes through).
const Qe_UInt cuiMaxBytesPerPixel = 4;

// A bitmap with renderer-owned pixel memory; null when it cannot be created or gets no memory. Its size
// comes from a file or from a caller asking for a scaled copy: beyond the bound on decoded image memory
// (at the widest format) nothing is created.
Vrel_Bitmap* CreateOwnedBitmap(Vrel_Screen* pkScreen, Qe_UInt eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    // Checked before any allocation at 4 bytes per pixel whatever eFormat is, so a narrower format
    // such as BM_ALPHA8 gets the same limit as ARGB32.
    if (!Vupo_ImageLimits::Accepts(uiWidth, uiHeight, cuiMaxBytesPerPixel))
    {
        return nullptr;
    }
    Vrel_Bitmap* pkBitmap = pkScreen->CreateBitmap(eFormat, uiWidth, uiHeight, Vrel::BBT_VREL, nullptr);
    // A bitmap object that came back without pixel memory is released and reported as null, so
    // callers only need to test the pointer.
    if (pkBitmap != nullptr && pkBitmap->GetData() == nullptr)
    {
        pkBitmap->Release();
        pkBitmap = nullptr;
    }
    return pkBitmap;
}

// Images of the system's own formats are only attached over the file's bytes: their decoders write no
// bitmap, so nothing is created for one whose attaching failed.
bool Decodes(Vupo_Decoder* pkDecoder)
{
    const Vupo::DecoderType eType = pkDecoder->GetDecoderType();
    return eType != Vupo::DECODERTYPE_RLE && eType != Vupo::DECODERTYPE_RAW && eType != Vupo::DECODERTYPE_ZEM;
}

// Unlocks the whole bitmap by passing its last column and row index; an empty side gives 0 instead
// of letting the unsigned subtraction wrap to the maximum value.
void UnlockWhole(Vrel_Bitmap* pkBitmap)
{
    const Qe_UInt uiW = pkBitmap->GetWidth();
    const Qe_UInt uiH = pkBitmap->GetHeight();
    pkBitmap->Unlock(0, 0, uiW > 0 ? uiW - 1 : 0, uiH > 0 ? uiH - 1 : 0);
}

// Also nulls the caller's pointer, so later unlock and hand-out steps see the bitmap as gone and
// skip it.
void ReleaseIfSet(Vrel_Bitmap*& rpkBitmap)
{
    if (rpkBitmap != nullptr)
    {
        rpkBitmap->Release();
        rpkBitmap = nullptr;
    }
}

// Copies the whole source into the target at 0, 0: unscaled when the sizes match, else scaled with the
// caller's blit flags.
void CopyInto(Vrel_Bitmap* pkTarget, Vrel_Bitmap* pkSource, Qe_UInt ulScaleFlags)
{
    const Qe_UInt uiW = pkTarget->GetWidth();
    const Qe_UInt uiH = pkTarget->GetHeight();
    // With LOAD_UNSTRETCHED the temporary has the colour target's size, so that target takes this
    // unscaled path; an alpha target of another size is still scaled.
    if (uiW == pkSource->GetWidth() && uiH == pkSource->GetHeight())
    {
        pkTarget->Blit(pkSource, uiW, uiH, 0, 0, 0, 0, Vrel_Bitmap::BLIT_NOCLIP, 255, 0);
    }
    else
    {
        pkTarget->StretchBlit(pkSource, pkSource->GetWidth(), pkSource->GetHeight(), 0, 0, uiW, uiH, 0, 0,
                              ulScaleFlags, 255, 0);
    }
}

// Moves the alpha bytes of the ARGB32 temporary into the A8 bitmap of its size and sets them to 0.
void SplitAlpha(Vrel_Bitmap* pkTemp, Vrel_Bitmap* pkAlpha8)
{
    // Both bitmaps are left locked; the caller unlocks them after copying the alpha out. Both are
    // made at the temporary's size, so indexing by the A8 width stays inside each row of the
    // temporary. Example: pixel 0x80FF0000 gives alpha byte 0x80 and leaves 0x00FF0000.
    Qe_UByte* pubSource = static_cast<Qe_UByte*>(pkTemp->Lock());
    Qe_UByte* pubTarget = static_cast<Qe_UByte*>(pkAlpha8->Lock());
    const Qe_UInt uiWidth = pkAlpha8->GetWidth();
    for (Qe_UInt y = 0; y < pkAlpha8->GetHeight(); ++y)
    {
        Qe_UInt* puiPixel =
            reinterpret_cast<Qe_UInt*>(pubSource + static_cast<size_t>(y) * pkTemp->GetPitch());
        Qe_UByte* pubAlpha = pubTarget + static_cast<size_t>(y) * pkAlpha8->GetPitch();
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            pubAlpha[x] = static_cast<Qe_UByte>(puiPixel[x] >> 24);
            puiPixel[x] &= 0x00FFFFFFu;
        }
    }
}

// Zeroes the top byte of every pixel of the ARGB32 temporary in place, then unlocks the whole
// bitmap.
void ClearAlpha(Vrel_Bitmap* pkTemp)
{
    Qe_UByte* pubPixels = static_cast<Qe_UByte*>(pkTemp->Lock());
    for (Qe_UInt y = 0; y < pkTemp->GetHeight(); ++y)
    {
        Qe_UInt* puiPixel =
            reinterpret_cast<Qe_UInt*>(pubPixels + static_cast<size_t>(y) * pkTemp->GetPitch());
        for (Qe_UInt x = 0; x < pkTemp->GetWidth(); ++x)
        {
            puiPixel[x] &= 0x00FFFFFFu;
        }
    }
    UnlockWhole(pkTemp);
}

// Decodes with the decoder into a temporary ARGB32 bitmap, splits its alpha into pkAlpha and copies its
// colours into pkBitmap (either may be null, not both).
bool Decode(Vrel_Screen* pkScreen, Vrel_Bitmap* pkBitmap, Vrel_Bitmap* pkAlpha, Qe_UInt ulFlags,
            Vupo_Decoder* pkDecoder)
{
    // Checked again here because the direct Load_ImgExt variant may be handed any decoder by its
    // caller.
    if (!Decodes(pkDecoder))
    {
        return false;
    }
    Qe_UInt uiTempWidth = pkDecoder->GetWidth();
    Qe_UInt uiTempHeight = pkDecoder->GetHeight();
    // With LOAD_UNSTRETCHED and a colour target, the temporary takes the target's size: a 100 x 50
    // image into a 128 x 64 target decodes into a 128 x 64 temporary, and the colour copy is then
    // a plain blit. Without a colour target the flag has no effect.
    if ((ulFlags & Vupo::LOAD_UNSTRETCHED) != 0 && pkBitmap != nullptr)
    {
        uiTempWidth = pkBitmap->GetWidth();
        uiTempHeight = pkBitmap->GetHeight();
    }
    Vrel_Bitmap* pkTemp = CreateOwnedBitmap(pkScreen, Vrel::BM_ARGB32, uiTempWidth, uiTempHeight);
    if (pkTemp == nullptr)
    {
        return false;
    }
    if (uiTempWidth != pkDecoder->GetWidth() || uiTempHeight != pkDecoder->GetHeight())
    {
        // The decoder writes only the image's own area; the rest stays transparent black.
        Qe_Memset(pkTemp->Lock(), 0, static_cast<size_t>(pkTemp->GetPitch()) * uiTempHeight);
        UnlockWhole(pkTemp);
    }
    // Nothing has been written to pkBitmap or pkAlpha yet, so a failed decode leaves the caller's
    // bitmaps as they were.
    if (!pkDecoder->Load(pkTemp))
    {
        pkTemp->Release();
        return false;
    }
    // Dithering runs on the ARGB32 temporary before the split, so the colour target gets dithered
    // colours while the alpha byte passes through unchanged.
    if ((ulFlags & Vupo::DITHER_ORDERED15) != 0)
    {
        Vupo::Dither_Img(pkTemp, ulFlags);
    }
    // Only the upper 16 bits of the flags reach the blit, plus BLIT_NOCLIP: with DITHER_ORDERED15
    // | LOAD_UNSTRETCHED set, both low bits are dropped and only the caller's blit bits remain.
    const Qe_UInt ulScaleFlags = (ulFlags & 0xFFFF0000u) | Vrel_Bitmap::BLIT_NOCLIP;

    // The alpha bitmap is made at the temporary's size and then copied into pkAlpha, so the alpha
    // target is scaled like the colour target when the sizes differ. After the split, the
    // temporary's alpha bytes are 0.
    if (pkAlpha != nullptr && pkDecoder->HasAlpha())
    {
        Vrel_Bitmap* pkAlpha8 = CreateOwnedBitmap(pkScreen, Vrel::BM_ALPHA8, uiTempWidth, uiTempHeight);
        if (pkAlpha8 == nullptr)
        {
            pkTemp->Release();
            return false;
        }
        SplitAlpha(pkTemp, pkAlpha8);
        CopyInto(pkAlpha, pkAlpha8, ulScaleFlags);
        UnlockWhole(pkAlpha8);
        UnlockWhole(pkTemp);
        pkAlpha8->Release();
    }
    else if (pkDecoder->HasAlpha() && pkBitmap != nullptr && pkBitmap->GetType() != Vrel::BM_ARGB32)
    {
        ClearAlpha(pkTemp);
    }

    if (pkBitmap != nullptr)
    {
        CopyInto(pkBitmap, pkTemp, ulScaleFlags);
    }
    pkTemp->Release();
    return true;
}
} // namespace

// Places each decoder at its enum index, so the creation order below does not matter: FindDecoder
// probes by index, first JPEG, PNG, BMP and TGA, then the own formats RLE, RAW and ZEM.
void Vupo::Init()
{
    if (apkDecoders[0] != nullptr)
    {
        return;
    }
    for (Qe_UInt i = 0; i < DECODERTYPE_QUANTITY; ++i)
    {
        apkDecoders[i] = nullptr;
    }
    apkDecoders[DECODERTYPE_RLE] = new Vupo_RLE();
    apkDecoders[DECODERTYPE_RAW] = new Vupo_RAW();
    apkDecoders[DECODERTYPE_PNG] = new Vupo_Png();
    apkDecoders[DECODERTYPE_JPEG] = new Vupo_Jpeg();
    apkDecoders[DECODERTYPE_BMP] = new Vupo_Bmp();
    apkDecoders[DECODERTYPE_TGA] = new Vupo_Tga();
    apkDecoders[DECODERTYPE_ZEM] = new Vupo_ZEM();
}

// Nulls each entry after deleting it, so a second Exit deletes nothing twice, and the next Init
// sees index 0 empty and rebuilds.
void Vupo::Exit()
{
    for (Qe_UInt i = 0; i < DECODERTYPE_QUANTITY; ++i)
    {
        delete apkDecoders[i];
        apkDecoders[i] = nullptr;
    }
}

// Returns the shared table entry itself, not a new object. Null entries are skipped, so before
// Init or after Exit every file is rejected.
Vupo_Decoder* Vupo::FindDecoder(Qe_File* pkFile)
{
    if (pkFile == nullptr)
    {
        return nullptr;
    }
    for (Qe_UInt i = 0; i < DECODERTYPE_QUANTITY; ++i)
    {
        Vupo_Decoder* pkDecoder = apkDecoders[i];
        if (pkDecoder == nullptr)
        {
            continue;
        }
        // Each probe starts at the file's beginning, whatever the previous decoder read.
        pkFile->Reset();
        if (pkDecoder->Init(pkFile))
        {
            return pkDecoder;
        }
    }
    return nullptr;
}

Vupo_Decoder* Vupo::CheckDecoder(Qe_File* pkFile, DecoderType eType)
{
    // Any index at or beyond DECODERTYPE_QUANTITY, DECODERTYPE_UNKNWON included, is rejected
    // before the table is read.
    if (pkFile == nullptr || eType >= DECODERTYPE_QUANTITY || apkDecoders[eType] == nullptr)
    {
        return nullptr;
    }
    Vupo_Decoder* pkDecoder = apkDecoders[eType];
    pkFile->Reset();
    return pkDecoder->Init(pkFile) ? pkDecoder : nullptr;
}

// Probes only the one given decoder and, when it accepts, attaches the record over the file's
// data. The decoder is released whether attaching succeeds or not.
bool Vupo::Load_ImgOwn(DecoderType eType, Qe_File* pkFile, Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg)
{
    if (pkImg == nullptr || pkScreen == nullptr)
    {
        return false;
    }
    Vupo_Decoder* pkDecoder = CheckDecoder(pkFile, eType);
    if (pkDecoder == nullptr)
    {
        return false;
    }
    const bool bOk = pkDecoder->AttachColorsAndAlphaMaskToBitmap(pkScreen, pkImg);
    pkDecoder->Release();
    return bOk;
}

bool Vupo::Load_ImgRLE(Qe_File* pkFile, Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg, Qe_UInt, Qe_UInt, Qe_UInt)
{
    return Load_ImgOwn(DECODERTYPE_RLE, pkFile, pkScreen, pkImg);
}

bool Vupo::Load_ImgRAW(Qe_File* pkFile, Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg, Qe_UInt, Qe_UInt, Qe_UInt)
{
    return Load_ImgOwn(DECODERTYPE_RAW, pkFile, pkScreen, pkImg);
}

bool Vupo::Load_ImgZEM(Qe_File* pkFile, Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg, Qe_UInt, Qe_UInt, Qe_UInt)
{
    return Load_ImgOwn(DECODERTYPE_ZEM, pkFile, pkScreen, pkImg);
}

bool Vupo::Load_Img(Qe_File* pkFile, Vrel_Screen* pkScreen, Vupo_Bitmap* pkImg, Qe_UInt eBitmapFormat,
                    Qe_UInt eAlphaFormat, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt ulFlags)
{
    if (pkImg == nullptr)
    {
        return false;
    }
    // Whatever the record held is replaced by this load's result, also by a failure's empty one.
    pkImg->ReleaseBitmaps();
    // Own formats are tried first, each with its own reset and probe. The first one that attaches
    // ends the load with the record filled by its decoder; the size, format and flag arguments
    // then have no effect.
    if (Load_ImgRLE(pkFile, pkScreen, pkImg, uiWidth, uiHeight, ulFlags) ||
        Load_ImgRAW(pkFile, pkScreen, pkImg, uiWidth, uiHeight, ulFlags) ||
        Load_ImgZEM(pkFile, pkScreen, pkImg, uiWidth, uiHeight, ulFlags))
    {
        return true;
    }
    Vrel_Bitmap* pkBitmap = nullptr;
    Vrel_Bitmap* pkAlpha = nullptr;
    // An alpha bitmap is asked for only when eAlphaFormat is BM_ALPHA8; any other alpha format
    // loads colours alone.
    const bool bOk =
        Load_ImgExt(pkFile, pkScreen, &pkBitmap, eAlphaFormat == Vrel::BM_ALPHA8 ? &pkAlpha : nullptr,
                    eBitmapFormat, eAlphaFormat, uiWidth, uiHeight, ulFlags);
    // Written on failure too, when both are null, so the record holds exactly this load's result.
    pkImg->m_pkBitmap = pkBitmap;
    pkImg->m_pkAlpha = pkAlpha;
    return bOk;
}

bool Vupo::Load_ImgExt(Qe_File* pkFile, Vrel_Screen* pkScreen, Vrel_Bitmap** ppkBitmap,
                       Vrel_Bitmap** ppkAlpha, Qe_UInt eBitmapFormat, Qe_UInt eAlphaFormat, Qe_UInt uiWidth,
                       Qe_UInt uiHeight, Qe_UInt ulFlags)
{
    // The outputs are cleared first, so every failure return, the early ones included, leaves null
    // in each given pointer.
    if (ppkBitmap != nullptr)
    {
        *ppkBitmap = nullptr;
    }
    if (ppkAlpha != nullptr)
    {
        *ppkAlpha = nullptr;
    }
    if ((ppkBitmap == nullptr && ppkAlpha == nullptr) || pkScreen == nullptr)
    {
        return false;
    }
    Vupo_Decoder* pkDecoder = FindDecoder(pkFile);
    // Own-format images are rejected here because they are not decoded into new bitmaps; the
    // probe's decoder is released and the load fails.
    if (pkDecoder != nullptr && !Decodes(pkDecoder))
    {
        pkDecoder->Release();
        pkDecoder = nullptr;
    }
    if (pkDecoder == nullptr)
    {
        return false;
    }
    // A zero size means the image's own: asking for 0 x 240 of a 320 x 200 image gives a 320 x 240
    // bitmap.
    if (uiWidth == 0)
    {
        uiWidth = pkDecoder->GetWidth();
    }
    if (uiHeight == 0)
    {
        uiHeight = pkDecoder->GetHeight();
    }
    Vrel_Bitmap* pkBitmap = nullptr;
    Vrel_Bitmap* pkAlpha = nullptr;
    bool bOk = true;
    if (ppkBitmap != nullptr)
    {
        pkBitmap = CreateOwnedBitmap(pkScreen, eBitmapFormat, uiWidth, uiHeight);
        bOk = pkBitmap != nullptr;
    }
    // The alpha bitmap is made only when the probe reports alpha; when it reports none, pkAlpha
    // stays null and only colours are loaded.
    if (bOk && ppkAlpha != nullptr && pkDecoder->HasAlpha())
    {
        pkAlpha = CreateOwnedBitmap(pkScreen, eAlphaFormat, uiWidth, uiHeight);
        bOk = pkAlpha != nullptr;
    }
    // Only alpha was asked for, of an image without alpha: nothing to load.
    bOk = bOk && (pkBitmap != nullptr || pkAlpha != nullptr);

    if (bOk)
    {
        if (pkBitmap != nullptr)
        {
            // Both results stay locked across the decode and are unlocked below, after the decoder
            // has been released.
            pkBitmap->Lock();
        }
        if (pkAlpha != nullptr)
        {
            pkAlpha->Lock();
        }
        // The decoder is passed in, so the inner call decodes without probing again and leaves the
        // release to this function.
        bOk = Load_ImgExt(pkFile, pkScreen, pkBitmap, pkAlpha, ulFlags, pkDecoder);
    }
    if (!bOk)
    {
        ReleaseIfSet(pkBitmap);
        ReleaseIfSet(pkAlpha);
    }
    else if (pkAlpha != nullptr && !pkDecoder->HasAlpha())
    {
        // The decoded pixels turned out all opaque.
        UnlockWhole(pkAlpha);
        ReleaseIfSet(pkAlpha);
    }
    // Released on every path once a decoder was found; it is never handed to the caller.
    pkDecoder->Release();
    if (pkBitmap != nullptr)
    {
        UnlockWhole(pkBitmap);
    }
    if (pkAlpha != nullptr)
    {
        UnlockWhole(pkAlpha);
    }
    if (ppkBitmap != nullptr)
    {
        *ppkBitmap = pkBitmap;
    }
    if (ppkAlpha != nullptr)
    {
        *ppkAlpha = pkAlpha;
    }
    return bOk;
}

bool Vupo::Load_ImgExt(Qe_File* pkFile, Vrel_Screen* pkScreen, Vrel_Bitmap* pkBitmap, Vrel_Bitmap* pkAlpha,
                       Qe_UInt ulFlags, Vupo_Decoder* pkDecoder)
{
    // A decoder found here is released here, while one passed in is left to the caller; that is
    // why pkFound is kept apart from pkDecoder.
    if ((pkBitmap == nullptr && pkAlpha == nullptr) || pkScreen == nullptr)
    {
        return false;
    }
    Vupo_Decoder* pkFound = nullptr;
    if (pkDecoder == nullptr)
    {
        pkFound = FindDecoder(pkFile);
        if (pkFound == nullptr)
        {
            return false;
        }
        pkDecoder = pkFound;
    }
    const bool bOk = Decode(pkScreen, pkBitmap, pkAlpha, ulFlags, pkDecoder);
    if (pkFound != nullptr)
    {
        pkFound->Release();
    }
    return bOk;
}

// Colour only: no alpha bitmap is filled, so the image's alpha survives only when pkBitmap is
// ARGB32.
bool Vupo::Load_Img(Qe_File* pkFile, Vrel_Screen* pkScreen, Vrel_Bitmap* pkBitmap, Qe_UInt ulFlags,
                    Vupo_Decoder* pkDecoder)
{
    return Load_ImgExt(pkFile, pkScreen, pkBitmap, nullptr, ulFlags, pkDecoder);
}

Vrel_Bitmap* Vupo::Load_Img(Qe_File* pkFile, Vrel_Screen* pkScreen, Qe_UInt eFormat, Qe_UInt uiWidth,
                            Qe_UInt uiHeight, Qe_UInt ulFlags)
{
    if (pkScreen == nullptr)
    {
        return nullptr;
    }
    Vupo_Decoder* pkDecoder = FindDecoder(pkFile);
    if (pkDecoder != nullptr && !Decodes(pkDecoder))
    {
        pkDecoder->Release();
        pkDecoder = nullptr;
    }
    if (pkDecoder == nullptr)
    {
        return nullptr;
    }
    // Created before the decode at the requested size, where 0 picks the image's; a size beyond
    // the memory bound gives null without decoding.
    Vrel_Bitmap* pkBitmap =
        CreateOwnedBitmap(pkScreen, eFormat, uiWidth != 0 ? uiWidth : pkDecoder->GetWidth(),
                          uiHeight != 0 ? uiHeight : pkDecoder->GetHeight());
    if (pkBitmap != nullptr)
    {
        pkBitmap->Lock();
        // Locked around the decode; on success it is unlocked and returned, and on failure it is
        // released, so the result is either a finished bitmap or null.
        if (Load_ImgExt(pkFile, pkScreen, pkBitmap, nullptr, ulFlags, pkDecoder))
        {
            UnlockWhole(pkBitmap);
        }
        else
        {
            ReleaseIfSet(pkBitmap);
        }
    }
    // Released on every path after a successful probe, also when no bitmap could be created.
    pkDecoder->Release();
    return pkBitmap;
}

// Outputs are written only after a decoder accepts the file. Own-format images are reported here
// too, unlike the decode paths, which reject them.
bool Vupo::GetImageInfo(Qe_File* pkFile, Qe_UInt& ruiWidth, Qe_UInt& ruiHeight, Qe_UInt& ruiColorBits,
                        bool& rbHasAlpha)
{
    Vupo_Decoder* pkDecoder = FindDecoder(pkFile);
    if (pkDecoder == nullptr)
    {
        return false;
    }
    ruiWidth = pkDecoder->GetWidth();
    ruiHeight = pkDecoder->GetHeight();
    ruiColorBits = pkDecoder->GetColorBits();
    rbHasAlpha = pkDecoder->HasAlpha();
    pkDecoder->Release();
    return true;
}

void Vupo::Dither_Img(Vrel_Bitmap* pkBitmap, Qe_UInt)
{
    // Only 32-bit types are dithered; any other type returns untouched, without locking.
    if (pkBitmap == nullptr ||
        (pkBitmap->GetType() != Vrel::BM_ARGB32 && pkBitmap->GetType() != Vrel::BM_RGB32))
    {
        return;
    }
    Qe_UByte* pubPixels = static_cast<Qe_UByte*>(pkBitmap->Lock());
    // A failed lock is still paired with an unlock before returning.
    if (pubPixels == nullptr)
    {
        UnlockWhole(pkBitmap);
        return;
    }
    // Offsets of the 2 x 2 ordered pattern: [row parity][column parity].
    static const Qe_Int caiOffset[2][2] = {{4, -1}, {-4, 1}};
    for (Qe_UInt y = 0; y < pkBitmap->GetHeight(); ++y)
    {
        Qe_UInt* puiPixel =
            reinterpret_cast<Qe_UInt*>(pubPixels + static_cast<size_t>(y) * pkBitmap->GetPitch());
        for (Qe_UInt x = 0; x < pkBitmap->GetWidth(); ++x)
        {
            // Each of the three low bytes (shifts 0, 8 and 16) gets the cell's offset, then loses
            // its low 3 bits, keeping 5 bits per channel.
            const Qe_Int iOffset = caiOffset[y & 1][x & 1];
            const Qe_UInt uiPixel = puiPixel[x];
            // The alpha byte is kept: an alpha split after dithering still finds the image's alpha.
            Qe_UInt uiResult = uiPixel & 0xFF000000u;
            for (int iShift = 0; iShift <= 16; iShift += 8)
            {
                // Examples: 200 at an even row and column becomes 204, then 200; 254 + 4 = 258
                // rounds down to 256 and clamps to 255; 3 at an odd row and even column gives -1,
                // which clamps to 0 without rounding.
                Qe_Int v = static_cast<Qe_Int>((uiPixel >> iShift) & 0xFF) + iOffset;
                if (v < 0)
                {
                    v = 0;
                }
                else
                {
                    v &= ~7;
                    if (v > 255)
                    {
                        v = 255;
                    }
                }
                uiResult |= static_cast<Qe_UInt>(v) << iShift;
            }
            puiPixel[x] = uiResult;
        }
    }
    UnlockWhole(pkBitmap);
}
