// Plain, alpha-mask, colour and two-colour blits of the eight pixel formats. Each target class clips the
// rectangle, chooses a loop instance by the bitmap type of the source (and, for the alpha-mask blits, of
// the alpha bitmap) and runs it; pairs without an instance draw nothing. A5_2 is a source-only format:
// every blit onto it draws nothing.
#include "renderer/Vrel_BitmapA1.h"
#include "renderer/Vrel_BitmapA5_2.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapARGB4444.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB555.h"
#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_Blit.h"
#include "renderer/Vrel_BlitAlpha.h"
#include "renderer/Vrel_RLECompressedBlits.h"

namespace
{
// These are short names for the pixel-access policies; each must provide the Pixel and Offset
// types that BlitOf and AlphaBlitOf take from it.
typedef Vrel_PixelRGB565_Access AccRGB565;
typedef Vrel_PixelRGB555_Access AccRGB555;
typedef Vrel_PixelRGB32_Access AccRGB32;
typedef Vrel_PixelARGB32_Access AccARGB32;
typedef Vrel_PixelARGB4444_Access AccARGB4444;
typedef Vrel_PixelA8_Access AccA8;
typedef Vrel_PixelA5_2_Access AccA5_2;
typedef Vrel_PixelA1_Access AccA1;

// The loop classes for a (source or mask, target) pair and a (source, alpha, target) triple of policies.
template <class S, class D>
using BlitOf = Vrel_Blit<typename S::Pixel, typename S::Offset, S, typename D::Pixel, typename D::Offset, D>;
// The three policies fill the loop class's parameter list in source, alpha, target order, each
// given as its Pixel type, its Offset type and the policy itself.
template <class S, class M, class D>
using AlphaBlitOf = Vrel_AlphaBlit<typename S::Pixel, typename S::Offset, S, typename M::Pixel,
                                   typename M::Offset, M, typename D::Pixel, typename D::Offset, D>;

// A clipped blit rectangle: size, corner in the source (and alpha or mask bitmap), corner in the target.
struct BlitRect
{
    // Width and height in pixels, the same in source and target, after clipping.
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    Qe_UInt uiSrcX;
    Qe_UInt uiSrcY;
    // The target corner is kept unsigned; MakeRect casts the signed coordinates without a check,
    // and the run-length paths cast them back to signed.
    Qe_UInt uiDstX;
    Qe_UInt uiDstY;
};

// Packs the clipped arguments. With BLIT_NOCLIP nothing has checked the target corner, so a
// negative iDstX arrives here as a wrapped unsigned value.
BlitRect MakeRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                  Qe_Int iDstY)
{
    BlitRect kRect = {
        uiWidth, uiHeight, uiSrcX, uiSrcY, static_cast<Qe_UInt>(iDstX), static_cast<Qe_UInt>(iDstY)};
    return kRect;
}

// Bits each pixel of a bitmap type occupies; 0 for types without plain pixel memory (unknown, run-length).
Qe_UInt PixelBits(Qe_UInt uiType)
{
    // Gives the bits per stored pixel: an ARGB4444 bitmap gives 16 and an A1 bitmap gives 1, for
    // example.
    switch (uiType)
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
        case Vrel::BM_ALPHA1:
            return 1;
        // The two run-length types land here, so CanReadAs rejects them as alpha bitmaps or masks.
        default:
            return 0;
    }
}

// Whether a bitmap may be read in the given format without running past its pixel memory: it must
// exist and store at least as many bits per pixel as that format reads.
bool CanReadAs(const Vrel_Bitmap* pkBitmap, Qe_UInt uiFormat)
{
    if (pkBitmap == nullptr)
    {
        return false;
    }
    const Qe_UInt uiBits = PixelBits(pkBitmap->GetType());
    // An ARGB32 bitmap (32 bits) may be read as A8 (8 bits), but an A1 bitmap (1 bit) may not. An
    // RGB565 bitmap read as ARGB4444 passes, since both are 16 bits.
    return uiBits != 0 && uiBits >= PixelBits(uiFormat);
}

// Whether the alpha bitmap holds the whole source rectangle (it is read at the source's coordinates but
// takes no part in clipping).
bool AlphaCovers(const Vrel_Bitmap* pkAlpha, const BlitRect& r)
{
    // The sums are taken in 64 bits so that a corner near the top of the Qe_UInt range plus the
    // width cannot wrap round to a small value and pass. pkAlpha must not be null; every caller in
    // this file checks that first.
    return static_cast<Qe_UInt64>(r.uiSrcX) + r.uiWidth <= pkAlpha->GetWidth() &&
           static_cast<Qe_UInt64>(r.uiSrcY) + r.uiHeight <= pkAlpha->GetHeight();
}

bool IsRunLength(const Vrel_Bitmap* pkBitmap)
{
    // Only these two types carry run-length data; the BlitAlpha targets test this before their
    // type switch.
    return pkBitmap->GetType() == Vrel::BM_RGB32RLE8 || pkBitmap->GetType() == Vrel::BM_RGB32RLE16;
}

// ---------------------------------------------------------------------------------------------------------
// Plain blits
// ---------------------------------------------------------------------------------------------------------

// A source of the target's own pixel type: one memory copy per row when nothing but a copy is asked
// for, else the pixel loop. A1 has no byte-aligned rows and always takes the loop.
template <class S, class D>
void PlainCopy(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkDest, const BlitRect& r, Qe_UInt ulFlags,
               Qe_UByte ubAlpha, Vrel_Color cColorKey)
{
    if constexpr (!std::is_same<D, AccA1>::value)
    {
        // Any flag bit, BLIT_NOCLIP included, or a ubAlpha below 255 sends the call to the pixel
        // loop instead. On the row-copy path the colour key is not used.
        if (ulFlags == 0 && ubAlpha == 255)
        {
            BlitOf<S, D>::Blit_Cpy(pkSource, pkDest, r.uiWidth, r.uiHeight, r.uiSrcX, r.uiSrcY, r.uiDstX,
                                   r.uiDstY, sizeof(typename D::Pixel));
            return;
        }
    }
    // The pixel loop receives the flags, the opacity and the key, and it handles every A1 copy.
    BlitOf<S, D>::Blit_Int(pkSource, pkDest, r.uiWidth, r.uiHeight, r.uiSrcX, r.uiSrcY, r.uiDstX, r.uiDstY,
                           ulFlags, ubAlpha, cColorKey);
}

template <class S, class D>
void PlainConvert(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkDest, const BlitRect& r, Qe_UInt ulFlags,
                  Qe_UByte ubAlpha, Vrel_Color cColorKey)
{
    // Every call runs the Blit_RGB loop; there is no row-copy shortcut here, even when there are
    // no flags.
    BlitOf<S, D>::Blit_RGB(pkSource, pkDest, r.uiWidth, r.uiHeight, r.uiSrcX, r.uiSrcY, r.uiDstX, r.uiDstY,
                           ulFlags, ubAlpha, cColorKey);
}

// Hands a run-length encoded source to the run-length blitter of the target's format.
template <class D>
void PlainRunLength(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkDest, const BlitRect& r, Qe_UByte ubAlpha)
{
    typedef typename D::Pixel P;
    typedef typename D::Offset O;
    // The run-length blitters take signed target coordinates, so the unsigned corner is cast back;
    // ulFlags and the colour key are not passed on.
    const Qe_Int iDstX = static_cast<Qe_Int>(r.uiDstX);
    const Qe_Int iDstY = static_cast<Qe_Int>(r.uiDstY);
    // Every type other than RLE8 takes the RLE16 branch; callers reach this point only with one of
    // the two run-length types.
    if (pkSource->GetType() == Vrel::BM_RGB32RLE8)
    {
        Vrel_RLECompressedBlits::Blit_ARGB32RLE8<P, O, D>(pkSource, pkDest, r.uiWidth, r.uiHeight, r.uiSrcX,
                                                          r.uiSrcY, iDstX, iDstY, ubAlpha);
    }
    else
    {
        Vrel_RLECompressedBlits::Blit_ARGB32RLE16<P, O, D>(pkSource, pkDest, r.uiWidth, r.uiHeight, r.uiSrcX,
                                                           r.uiSrcY, iDstX, iDstY, ubAlpha);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Alpha-mask blits
// ---------------------------------------------------------------------------------------------------------

enum MaskKernel
{
    // Runs Blit_Int. It is chosen where source and target share a pixel layout, such as RGB565 on
    // RGB565, or RGB32 and ARGB32 on either 32-bit target.
    KERNEL_SAME_FORMAT,
    // Runs Blit_RGB; it is used wherever the source and target layouts differ.
    KERNEL_CONVERT,
    // Runs Blit_RGB_Cpy_Alpha; only MaskRGB565ByA8 picks it, and only when BLIT_COPY_ONLY_ALPHA is
    // set.
    KERNEL_COPY_ALPHA
};

// The arguments of one alpha-mask blit after clipping.
struct MaskBlit
{
    Vrel_Bitmap* pkSource;
    // Starts as the caller's alpha bitmap. For ARGB32 and ARGB4444 sources, a null one is replaced
    // by the source itself before dispatch, which is why those targets build this struct without
    // const.
    Vrel_Bitmap* pkAlpha;
    Vrel_Bitmap* pkDest;
    BlitRect kRect;
    // Holds the caller's flags as given; MaskRGB565ByA8 tests BLIT_COPY_ONLY_ALPHA in them.
    Qe_UInt ulFlags;
    Qe_UByte ubAlpha;
};

// Runs kernel K with the alpha bitmap read through policy M. An alpha bitmap that does not hold the
// whole source rectangle draws nothing.
template <int K, class S, class M, class D>
void RunMask(const MaskBlit& b)
{
    // Clipping used only the source, so the alpha bitmap's coverage is checked here. For example,
    // a 10-pixel-wide alpha bitmap with a rectangle of width 8 at source x 4 reaches 12 and draws
    // nothing.
    if (!AlphaCovers(b.pkAlpha, b.kRect))
    {
        return;
    }
    typedef AlphaBlitOf<S, M, D> Kernel;
    const BlitRect& r = b.kRect;
    // if constexpr instantiates only the chosen kernel for each policy triple, so a triple needs
    // to support just that one loop.
    if constexpr (K == KERNEL_SAME_FORMAT)
    {
        Kernel::Blit_Int(b.pkSource, b.pkAlpha, b.pkDest, r.uiWidth, r.uiHeight, r.uiSrcX, r.uiSrcY, r.uiDstX,
                         r.uiDstY, b.ulFlags, b.ubAlpha);
    }
    else if constexpr (K == KERNEL_CONVERT)
    {
        Kernel::Blit_RGB(b.pkSource, b.pkAlpha, b.pkDest, r.uiWidth, r.uiHeight, r.uiSrcX, r.uiSrcY, r.uiDstX,
                         r.uiDstY, b.ulFlags, b.ubAlpha);
    }
    else
    {
        Kernel::Blit_RGB_Cpy_Alpha(b.pkSource, b.pkAlpha, b.pkDest, r.uiWidth, r.uiHeight, r.uiSrcX, r.uiSrcY,
                                   r.uiDstX, r.uiDstY, b.ulFlags, b.ubAlpha);
    }
}

// Cells that test the alpha bitmap's type: A8, A5_2 and ARGB32 alpha bitmaps select an instance (and
// ARGB4444 when tpl_bWith4444); other types draw nothing.
template <int K, class S, class D, bool tpl_bWith4444 = false>
void MaskByType(const MaskBlit& b)
{
    // For ARGB32 sources the callers have already put the source in place of a null alpha bitmap,
    // so only the other sources stop here.
    if (b.pkAlpha == nullptr)
    {
        return;
    }
    switch (b.pkAlpha->GetType())
    {
        case Vrel::BM_ALPHA8:
            RunMask<K, S, AccA8, D>(b);
            break;
        case Vrel::BM_ALPHA5_2:
            RunMask<K, S, AccA5_2, D>(b);
            break;
        case Vrel::BM_ARGB32:
            RunMask<K, S, AccARGB32, D>(b);
            break;
        case Vrel::BM_ARGB4444:
            // Without tpl_bWith4444, an ARGB4444 alpha bitmap falls through and draws nothing;
            // only the ARGB4444 target sets the flag, for an RGB565 source.
            if constexpr (tpl_bWith4444)
            {
                RunMask<K, S, AccARGB4444, D>(b);
            }
            break;
        default:
            break;
    }
}

// Cells that read the alpha bitmap in one format without a type of their own to test: a bitmap narrower
// than that format (or without plain pixel memory) would be read past its end, so it draws nothing.
template <int K, class S, class M, class D>
void MaskReadAs(const MaskBlit& b, Qe_UInt uiFormat)
{
    // CanReadAs also rejects a null alpha bitmap, so no separate null check is needed here.
    if (CanReadAs(b.pkAlpha, uiFormat))
    {
        RunMask<K, S, M, D>(b);
    }
}

// An RGB565 source through an A8 alpha bitmap: the copy-alpha kernel when asked for, else converting.
template <class D>
void MaskRGB565ByA8(const MaskBlit& b)
{
    // Callers have already checked that the alpha bitmap is A8; RunMask still checks that it
    // covers the rectangle.
    if (b.ulFlags & Vrel_Bitmap::BLIT_COPY_ONLY_ALPHA)
    {
        RunMask<KERNEL_COPY_ALPHA, AccRGB565, AccA8, D>(b);
    }
    else
    {
        RunMask<KERNEL_CONVERT, AccRGB565, AccA8, D>(b);
    }
}

// Sends a run-length source to the alpha-blending run-length blitter of the target's format. No
// alpha bitmap and no flags reach it, so pkAlpha plays no part for these sources.
template <class D>
void MaskRunLength(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkDest, const BlitRect& r, Qe_UByte ubAlpha)
{
    typedef typename D::Pixel P;
    typedef typename D::Offset O;
    const Qe_Int iDstX = static_cast<Qe_Int>(r.uiDstX);
    const Qe_Int iDstY = static_cast<Qe_Int>(r.uiDstY);
    if (pkSource->GetType() == Vrel::BM_RGB32RLE8)
    {
        Vrel_RLECompressedBlits::BlitAlpha_ARGB32RLE8<P, O, D>(pkSource, pkDest, r.uiWidth, r.uiHeight,
                                                               r.uiSrcX, r.uiSrcY, iDstX, iDstY, ubAlpha);
    }
    else
    {
        Vrel_RLECompressedBlits::BlitAlpha_ARGB32RLE16<P, O, D>(pkSource, pkDest, r.uiWidth, r.uiHeight,
                                                                r.uiSrcX, r.uiSrcY, iDstX, iDstY, ubAlpha);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Colour and two-colour blits
// ---------------------------------------------------------------------------------------------------------

template <class M, class D>
void ColorBlit(Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest, const BlitRect& r, Vrel_ColorARGB32 clCol,
               Qe_UByte ubAlpha)
{
    // The loop receives the target's pixel memory from GetData as well as the target bitmap. The
    // mask is read at the source corner and the target is written at the target corner.
    BlitOf<M, D>::Blit_ColorInt(pkAlpha, pkDest, pkDest->GetData(), r.uiWidth, r.uiHeight, r.uiSrcX, r.uiSrcY,
                                r.uiDstX, r.uiDstY, clCol, ubAlpha);
}

// The mask types that targets testing the type accept for BlitColor: A8, A5_2 and ARGB32 (and ARGB4444
// when tpl_bWith4444, then with the target policy D4444); others draw nothing.
template <class D, bool tpl_bWith4444 = false, class D4444 = D>
void ColorByType(Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest, const BlitRect& r, Vrel_ColorARGB32 clCol,
                 Qe_UByte ubAlpha)
{
    // There is no null check here, because every BlitColor caller returns on a null mask before
    // reaching this point.
    switch (pkAlpha->GetType())
    {
        case Vrel::BM_ALPHA8:
            ColorBlit<AccA8, D>(pkAlpha, pkDest, r, clCol, ubAlpha);
            break;
        case Vrel::BM_ALPHA5_2:
            ColorBlit<AccA5_2, D>(pkAlpha, pkDest, r, clCol, ubAlpha);
            break;
        case Vrel::BM_ARGB32:
            ColorBlit<AccARGB32, D>(pkAlpha, pkDest, r, clCol, ubAlpha);
            break;
        case Vrel::BM_ARGB4444:
            if constexpr (tpl_bWith4444)
            {
                // D4444 lets a target switch policy for this one mask type; the RGB32 target uses
                // it to write pixels in the ARGB32 layout.
                ColorBlit<AccARGB4444, D4444>(pkAlpha, pkDest, r, clCol, ubAlpha);
            }
            break;
        default:
            break;
    }
}

// A mask read as format M whatever its type, unless that would read past its pixel memory.
template <class M, class D>
void ColorReadAs(Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest, const BlitRect& r, Vrel_ColorARGB32 clCol,
                 Qe_UByte ubAlpha, Qe_UInt uiFormat)
{
    // A null mask, or one with fewer bits per pixel than uiFormat, draws nothing; a wider type is
    // read through M as it stands.
    if (CanReadAs(pkAlpha, uiFormat))
    {
        ColorBlit<M, D>(pkAlpha, pkDest, r, clCol, ubAlpha);
    }
}

template <class M, class D>
void TwoColorReadAs(Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest, const BlitRect& r, Vrel_ColorARGB32 clCol1,
                    Vrel_ColorARGB32 clCol2, Qe_UByte ubAlpha, Qe_UInt uiFormat)
{
    if (CanReadAs(pkAlpha, uiFormat))
    {
        // Runs the two-colour loop with both colours, guarded by the same bit-width test as
        // ColorReadAs.
        BlitOf<M, D>::Blit_2ColorInt(pkAlpha, pkDest, pkDest->GetData(), r.uiWidth, r.uiHeight, r.uiSrcX,
                                     r.uiSrcY, r.uiDstX, r.uiDstY, clCol1, clCol2, ubAlpha);
    }
}
} // namespace

// Every drawing class starts alike: a missing source or mask draws nothing; unless BLIT_NOCLIP, the
// rectangle is clipped to the source (or mask) and to this bitmap's clip rectangle, and nothing visible
// draws nothing.

// ---------------------------------------------------------------------------------------------------------
// RGB565
// ---------------------------------------------------------------------------------------------------------

void Vrel_BitmapRGB565::Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                             Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha,
                             Vrel_Color cColorKey)
{
    // The null test comes first, so ClipBlitrect never sees a null source; with BLIT_NOCLIP the
    // rectangle is used unchecked. Each drawing method below opens with this same guard.
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // The rectangle is built only after clipping, so it holds the clipped size and corners.
    const BlitRect r = MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
    typedef AccRGB565 D;
    // Accepts its own type, RGB32, ARGB32, A8, A5_2, ARGB4444 and both run-length types; any other
    // source draws nothing.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB565:
            // For the same type, a row copy is used when there are no flags and ubAlpha is 255;
            // otherwise the pixel loop runs.
            PlainCopy<AccRGB565, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB32:
            PlainConvert<AccRGB32, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ARGB32:
            PlainConvert<AccARGB32, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            PlainConvert<AccA8, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ALPHA5_2:
            // Value 0 is the key, so that uncovered pixels stay transparent.
            PlainConvert<AccA5_2, D>(pkSource, this, r, ulFlags, ubAlpha, 0);
            break;
        // ARGB4444 sources convert with the caller's colour key, unlike A5_2 above.
        case Vrel::BM_ARGB4444:
            PlainConvert<AccARGB4444, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            // Flags and colour key are dropped; only the opacity reaches the run-length blitter.
            PlainRunLength<D>(pkSource, this, r, ubAlpha);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB565::BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth,
                                  Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                                  Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    typedef AccRGB565 D;
    // Run-length sources are dispatched before the switch and never look at pkAlpha, so a null or
    // too-small alpha bitmap does not stop them.
    if (IsRunLength(pkSource))
    {
        MaskRunLength<D>(pkSource, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), ubAlpha);
        return;
    }
    // Not const, because the ARGB cases below may put the source in as the alpha bitmap.
    MaskBlit b = {pkSource, pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY),
                  ulFlags,  ubAlpha};
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB565:
            // The alpha bitmap is read as A8 whatever its type, so any type with at least 8 bits
            // per pixel is accepted; an A1 or null alpha bitmap draws nothing.
            MaskReadAs<KERNEL_SAME_FORMAT, AccRGB565, AccA8, D>(b, Vrel::BM_ALPHA8);
            break;
        case Vrel::BM_RGB32:
            MaskReadAs<KERNEL_CONVERT, AccRGB32, AccA8, D>(b, Vrel::BM_ALPHA8);
            break;
        case Vrel::BM_ALPHA8:
            MaskReadAs<KERNEL_CONVERT, AccA8, AccA8, D>(b, Vrel::BM_ALPHA8);
            break;
        case Vrel::BM_ALPHA5_2:
            MaskReadAs<KERNEL_CONVERT, AccA5_2, AccA8, D>(b, Vrel::BM_ALPHA8);
            break;
        case Vrel::BM_ARGB32:
            // Without an alpha bitmap the source's own alpha is the mask.
            b.pkAlpha = pkAlpha ? pkAlpha : pkSource;
            MaskReadAs<KERNEL_CONVERT, AccARGB32, AccARGB32, D>(b, Vrel::BM_ARGB32);
            break;
        case Vrel::BM_ARGB4444:
            // Read as ARGB4444, the alpha bitmap needs at least 16 bits per pixel: an explicit A8
            // alpha bitmap draws nothing, while a null one falls back to the source.
            b.pkAlpha = pkAlpha ? pkAlpha : pkSource;
            MaskReadAs<KERNEL_CONVERT, AccARGB4444, AccARGB4444, D>(b, Vrel::BM_ARGB4444);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB565::BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                  Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol,
                                  Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    // The mask plays the source's part in clipping, and its size bounds the rectangle.
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // tpl_bWith4444 is set, so an ARGB4444 mask also draws, through the RGB565 policy.
    ColorByType<AccRGB565, true>(pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY),
                                 clCol, ubAlpha);
}

void Vrel_BitmapRGB565::Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                   Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1,
                                   Vrel_ColorARGB32 clCol2, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // The mask is read as A5_2 whatever its type, as long as it stores at least 8 bits per pixel.
    TwoColorReadAs<AccA5_2, AccRGB565>(pkAlpha, this,
                                       MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol1,
                                       clCol2, ubAlpha, Vrel::BM_ALPHA5_2);
}

// ---------------------------------------------------------------------------------------------------------
// RGB555
// ---------------------------------------------------------------------------------------------------------

void Vrel_BitmapRGB555::Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                             Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha,
                             Vrel_Color cColorKey)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    const BlitRect r = MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
    typedef AccRGB555 D;
    // Accepts its own type, RGB32, A8 and A5_2; ARGB32, ARGB4444, RGB565 and run-length sources
    // draw nothing on this target.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB555:
            PlainCopy<AccRGB555, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB32:
            PlainConvert<AccRGB32, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            PlainConvert<AccA8, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ALPHA5_2:
            // Value 0 is the key, so that uncovered pixels stay transparent.
            PlainConvert<AccA5_2, D>(pkSource, this, r, ulFlags, ubAlpha, 0);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB555::BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth,
                                  Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                                  Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    typedef AccRGB555 D;
    // const, because no case here replaces the alpha bitmap; there is no run-length branch either,
    // so those sources reach the default.
    const MaskBlit b = {pkSource, pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY),
                        ulFlags,  ubAlpha};
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB555:
            // Every alpha bitmap is read as A8, so any type of 8 bits or more per pixel is
            // accepted.
            MaskReadAs<KERNEL_SAME_FORMAT, AccRGB555, AccA8, D>(b, Vrel::BM_ALPHA8);
            break;
        case Vrel::BM_RGB32:
            MaskReadAs<KERNEL_CONVERT, AccRGB32, AccA8, D>(b, Vrel::BM_ALPHA8);
            break;
        case Vrel::BM_ALPHA8:
            MaskReadAs<KERNEL_CONVERT, AccA8, AccA8, D>(b, Vrel::BM_ALPHA8);
            break;
        case Vrel::BM_ALPHA5_2:
            MaskReadAs<KERNEL_CONVERT, AccA5_2, AccA8, D>(b, Vrel::BM_ALPHA8);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB555::BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                  Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol,
                                  Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // With the default template arguments, an ARGB4444 mask draws nothing on this target.
    ColorByType<AccRGB555>(pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol,
                           ubAlpha);
}

void Vrel_BitmapRGB555::Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                   Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1,
                                   Vrel_ColorARGB32 clCol2, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // Unlike the other targets, only a mask whose type is A5_2 draws; an A8 or ARGB32 mask draws
    // nothing here, wide enough though it is.
    if (pkAlpha->GetType() == Vrel::BM_ALPHA5_2)
    {
        TwoColorReadAs<AccA5_2, AccRGB555>(pkAlpha, this,
                                           MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol1,
                                           clCol2, ubAlpha, Vrel::BM_ALPHA5_2);
    }
}

// ---------------------------------------------------------------------------------------------------------
// RGB32
// ---------------------------------------------------------------------------------------------------------

void Vrel_BitmapRGB32::Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                            Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha,
                            Vrel_Color cColorKey)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    const BlitRect r = MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
    typedef AccRGB32 D;
    // Accepts both 32-bit types, A8, A5_2, RGB565, ARGB4444 and the two run-length types.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            PlainCopy<AccRGB32, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ARGB32:
            // The ARGB32 words as they are: the alpha byte becomes the top byte.
            PlainCopy<AccARGB32, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            PlainConvert<AccA8, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ALPHA5_2:
            // A5_2 keeps the caller's colour key here, where the 16-bit targets pass 0.
            PlainConvert<AccA5_2, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB565:
            // Written through the ARGB32 policy (same layout): opaque pixels get the top byte 0xFF.
            PlainConvert<AccRGB565, AccARGB32>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ARGB4444:
            // ARGB4444 sources also go through the ARGB32 policy, so their converted alpha lands
            // in the top byte.
            PlainConvert<AccARGB4444, AccARGB32>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            PlainRunLength<D>(pkSource, this, r, ubAlpha);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB32::BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth,
                                 Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY,
                                 Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    typedef AccRGB32 D;
    // Run-length sources blend through MaskRunLength before any alpha bitmap is looked at.
    if (IsRunLength(pkSource))
    {
        MaskRunLength<D>(pkSource, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), ubAlpha);
        return;
    }
    MaskBlit b = {pkSource, pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY),
                  ulFlags,  ubAlpha};
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // The alpha bitmap's type selects the policy: A8, A5_2 or ARGB32. An ARGB4444 or null
            // alpha bitmap draws nothing for an RGB32 source.
            MaskByType<KERNEL_SAME_FORMAT, AccRGB32, D>(b);
            break;
        case Vrel::BM_ARGB32:
            b.pkAlpha = pkAlpha ? pkAlpha : pkSource;
            MaskByType<KERNEL_SAME_FORMAT, AccARGB32, D>(b);
            break;
        case Vrel::BM_ALPHA8:
            MaskReadAs<KERNEL_CONVERT, AccA8, AccA8, D>(b, Vrel::BM_ALPHA8);
            break;
        case Vrel::BM_ALPHA5_2:
            MaskReadAs<KERNEL_CONVERT, AccA5_2, AccA8, D>(b, Vrel::BM_ALPHA8);
            break;
        case Vrel::BM_RGB565:
            // An RGB565 source draws only with an A8 alpha bitmap, and always through the
            // converting kernel, so BLIT_COPY_ONLY_ALPHA has no effect on this target.
            if (pkAlpha != nullptr && pkAlpha->GetType() == Vrel::BM_ALPHA8)
            {
                RunMask<KERNEL_CONVERT, AccRGB565, AccA8, D>(b);
            }
            break;
        case Vrel::BM_ARGB4444:
            b.pkAlpha = pkAlpha ? pkAlpha : pkSource;
            // An explicit alpha bitmap must store at least 16 bits per pixel; a null one is
            // replaced by the ARGB4444 source itself.
            MaskReadAs<KERNEL_CONVERT, AccARGB4444, AccARGB4444, D>(b, Vrel::BM_ARGB4444);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB32::BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                 Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol,
                                 Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // An ARGB4444 mask goes with the ARGB32 policy on this target (same 32-bit layout), so the top byte
    // receives the computed alpha.
    ColorByType<AccRGB32, true, AccARGB32>(
        pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol, ubAlpha);
}

void Vrel_BitmapRGB32::Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                  Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1,
                                  Vrel_ColorARGB32 clCol2, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // The mask is read as A5_2 whatever its type, so any type of at least 8 bits per pixel draws.
    TwoColorReadAs<AccA5_2, AccRGB32>(pkAlpha, this,
                                      MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol1,
                                      clCol2, ubAlpha, Vrel::BM_ALPHA5_2);
}

// ---------------------------------------------------------------------------------------------------------
// ARGB32
// ---------------------------------------------------------------------------------------------------------

void Vrel_BitmapARGB32::Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                             Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha,
                             Vrel_Color cColorKey)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    const BlitRect r = MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
    typedef AccARGB32 D;
    // Accepts its own type, RGB32, A8, RGB565, A5_2 and the run-length types; an ARGB4444 source
    // draws nothing. A5_2 keeps the caller's key here.
    switch (pkSource->GetType())
    {
        case Vrel::BM_ARGB32:
            PlainCopy<AccARGB32, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB32:
            PlainConvert<AccRGB32, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            PlainConvert<AccA8, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB565:
            PlainConvert<AccRGB565, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ALPHA5_2:
            PlainConvert<AccA5_2, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            PlainRunLength<D>(pkSource, this, r, ubAlpha);
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB32::BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth,
                                  Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                                  Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    typedef AccARGB32 D;
    if (IsRunLength(pkSource))
    {
        MaskRunLength<D>(pkSource, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), ubAlpha);
        return;
    }
    MaskBlit b = {pkSource, pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY),
                  ulFlags,  ubAlpha};
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            MaskByType<KERNEL_SAME_FORMAT, AccRGB32, D>(b);
            break;
        case Vrel::BM_ARGB32:
            b.pkAlpha = pkAlpha ? pkAlpha : pkSource;
            // With the source standing in, the ARGB32 case of MaskByType reads the source's own
            // alpha channel.
            MaskByType<KERNEL_SAME_FORMAT, AccARGB32, D>(b);
            break;
        case Vrel::BM_ALPHA8:
            // A8 and A5_2 sources select their alpha policy by the alpha bitmap's type, whereas
            // the 16-bit targets read every alpha bitmap as A8.
            MaskByType<KERNEL_CONVERT, AccA8, D>(b);
            break;
        case Vrel::BM_ALPHA5_2:
            MaskByType<KERNEL_CONVERT, AccA5_2, D>(b);
            break;
        case Vrel::BM_RGB565:
            // RGB565 with an A8 alpha bitmap may use the copy-alpha kernel. Any other alpha bitmap
            // goes by type, where a null or ARGB4444 one draws nothing.
            if (pkAlpha != nullptr && pkAlpha->GetType() == Vrel::BM_ALPHA8)
            {
                MaskRGB565ByA8<D>(b);
            }
            else
            {
                MaskByType<KERNEL_CONVERT, AccRGB565, D>(b);
            }
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB32::BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                  Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol,
                                  Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // With the default template arguments, ARGB4444 masks draw nothing on this target.
    ColorByType<AccARGB32>(pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol,
                           ubAlpha);
}

void Vrel_BitmapARGB32::Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                   Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1,
                                   Vrel_ColorARGB32 clCol2, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // The mask is read as A5_2, so any type of at least 8 bits per pixel draws.
    TwoColorReadAs<AccA5_2, AccARGB32>(pkAlpha, this,
                                       MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol1,
                                       clCol2, ubAlpha, Vrel::BM_ALPHA5_2);
}

// ---------------------------------------------------------------------------------------------------------
// ARGB4444
// ---------------------------------------------------------------------------------------------------------

void Vrel_BitmapARGB4444::Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                               Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha,
                               Vrel_Color cColorKey)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    const BlitRect r = MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
    typedef AccARGB4444 D;
    // Accepts the same eight source types as the RGB565 target, but here ARGB4444 is the copied
    // type and RGB565 is converted; A5_2 keeps the caller's key.
    switch (pkSource->GetType())
    {
        case Vrel::BM_ARGB4444:
            PlainCopy<AccARGB4444, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB32:
            PlainConvert<AccRGB32, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ARGB32:
            PlainConvert<AccARGB32, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            PlainConvert<AccA8, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB565:
            PlainConvert<AccRGB565, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_ALPHA5_2:
            PlainConvert<AccA5_2, D>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            PlainRunLength<D>(pkSource, this, r, ubAlpha);
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB4444::BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth,
                                    Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                                    Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    typedef AccARGB4444 D;
    if (IsRunLength(pkSource))
    {
        MaskRunLength<D>(pkSource, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), ubAlpha);
        return;
    }
    MaskBlit b = {pkSource, pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY),
                  ulFlags,  ubAlpha};
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // Even an RGB32 source uses the converting kernel, because no source here shares the
            // target's 16-bit layout.
            MaskByType<KERNEL_CONVERT, AccRGB32, D>(b);
            break;
        case Vrel::BM_ARGB32:
            b.pkAlpha = pkAlpha ? pkAlpha : pkSource;
            MaskByType<KERNEL_CONVERT, AccARGB32, D>(b);
            break;
        case Vrel::BM_ALPHA8:
            MaskByType<KERNEL_CONVERT, AccA8, D>(b);
            break;
        case Vrel::BM_ALPHA5_2:
            MaskByType<KERNEL_CONVERT, AccA5_2, D>(b);
            break;
        case Vrel::BM_RGB565:
            if (pkAlpha != nullptr && pkAlpha->GetType() == Vrel::BM_ALPHA8)
            {
                MaskRGB565ByA8<D>(b);
            }
            else
            {
                // Here tpl_bWith4444 lets an ARGB4444 alpha bitmap serve an RGB565 source; no
                // other source on this target accepts one.
                MaskByType<KERNEL_CONVERT, AccRGB565, D, true>(b);
            }
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB4444::BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                    Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol,
                                    Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // ARGB4444 masks draw nothing here even though the target itself is ARGB4444, because the
    // default template arguments leave that case out.
    ColorByType<AccARGB4444>(pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol,
                             ubAlpha);
}

void Vrel_BitmapARGB4444::Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                     Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1,
                                     Vrel_ColorARGB32 clCol2, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // The mask is read as A5_2, so any type of at least 8 bits per pixel draws.
    TwoColorReadAs<AccA5_2, AccARGB4444>(pkAlpha, this,
                                         MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol1,
                                         clCol2, ubAlpha, Vrel::BM_ALPHA5_2);
}

// ---------------------------------------------------------------------------------------------------------
// A8
// ---------------------------------------------------------------------------------------------------------

void Vrel_BitmapA8::Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                         Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha,
                         Vrel_Color cColorKey)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    const BlitRect r = MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
    // Only A8 sources (row copy when there are no flags and ubAlpha is 255) and RGB32 sources
    // (converted) draw.
    switch (pkSource->GetType())
    {
        case Vrel::BM_ALPHA8:
            PlainCopy<AccA8, AccA8>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB32:
            PlainConvert<AccRGB32, AccA8>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        default:
            break;
    }
}

void Vrel_BitmapA8::BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                              Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                              Qe_UByte ubAlpha)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    const MaskBlit b = {pkSource, pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY),
                        ulFlags,  ubAlpha};
    switch (pkSource->GetType())
    {
        case Vrel::BM_ALPHA8:
            // Every alpha bitmap is read as A8, so any type with 8 bits or more per pixel is
            // accepted.
            MaskReadAs<KERNEL_SAME_FORMAT, AccA8, AccA8, AccA8>(b, Vrel::BM_ALPHA8);
            break;
        case Vrel::BM_RGB32:
            MaskReadAs<KERNEL_CONVERT, AccRGB32, AccA8, AccA8>(b, Vrel::BM_ALPHA8);
            break;
        default:
            break;
    }
}

void Vrel_BitmapA8::BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                              Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol,
                              Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // The mask is read as A8 whatever its type, as long as it stores 8 bits or more per pixel.
    ColorReadAs<AccA8, AccA8>(pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol,
                              ubAlpha, Vrel::BM_ALPHA8);
}

void Vrel_BitmapA8::Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                               Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1,
                               Vrel_ColorARGB32 clCol2, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // An A8 byte carries the same code and value as the same A5_2 byte.
    TwoColorReadAs<AccA8, AccA8>(pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY),
                                 clCol1, clCol2, ubAlpha, Vrel::BM_ALPHA8);
}

// ---------------------------------------------------------------------------------------------------------
// A1
// ---------------------------------------------------------------------------------------------------------

void Vrel_BitmapA1::Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                         Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha,
                         Vrel_Color cColorKey)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    const BlitRect r = MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
    // Only A1 and RGB32 sources draw; the A1 copy always runs the pixel loop, since PlainCopy
    // leaves A1 out of row copying.
    switch (pkSource->GetType())
    {
        case Vrel::BM_ALPHA1:
            PlainCopy<AccA1, AccA1>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        case Vrel::BM_RGB32:
            PlainConvert<AccRGB32, AccA1>(pkSource, this, r, ulFlags, ubAlpha, cColorKey);
            break;
        default:
            break;
    }
}

void Vrel_BitmapA1::BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                              Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                              Qe_UByte ubAlpha)
{
    if (pkSource == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                                !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    const MaskBlit b = {pkSource, pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY),
                        ulFlags,  ubAlpha};
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // Read as A1, the alpha bitmap passes CanReadAs with any plain pixel type, since each
            // stores at least 1 bit per pixel.
            MaskReadAs<KERNEL_CONVERT, AccRGB32, AccA1, AccA1>(b, Vrel::BM_ALPHA1);
            break;
        case Vrel::BM_ALPHA1:
            // The A1 blend leaves every pixel as it is.
            MaskReadAs<KERNEL_SAME_FORMAT, AccA1, AccA1, AccA1>(b, Vrel::BM_ALPHA1);
            break;
        default:
            break;
    }
}

void Vrel_BitmapA1::BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                              Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol,
                              Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // The same rule applies to the mask: any type with plain pixel memory is read through the A1
    // policy.
    ColorReadAs<AccA1, AccA1>(pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY), clCol,
                              ubAlpha, Vrel::BM_ALPHA1);
}

void Vrel_BitmapA1::Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                               Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1,
                               Vrel_ColorARGB32 clCol2, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (pkAlpha == nullptr || ((ulFlags & BLIT_NOCLIP) == 0 &&
                               !ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)))
    {
        return;
    }
    // An A1 value (0 or 1) never carries a code other than 0: nothing is written.
    TwoColorReadAs<AccA1, AccA1>(pkAlpha, this, MakeRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY),
                                 clCol1, clCol2, ubAlpha, Vrel::BM_ALPHA1);
}

// ---------------------------------------------------------------------------------------------------------
// A5_2: read only.
// ---------------------------------------------------------------------------------------------------------

void Vrel_BitmapA5_2::Blit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt,
                           Qe_UByte, Vrel_Color)
{
}

// Every argument is unnamed and ignored, so there is no null check, no clipping and no pixel
// written.
void Vrel_BitmapA5_2::BlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int,
                                Qe_Int, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapA5_2::BlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int,
                                Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

// A5_2 bitmaps take part only as sources, alpha bitmaps and masks for the other targets.
void Vrel_BitmapA5_2::Blit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int,
                                 Vrel_ColorARGB32, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}
