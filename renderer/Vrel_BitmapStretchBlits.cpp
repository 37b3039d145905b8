// Stretched blit entry points of the pixel-format bitmaps: each chooses, by the type of its source, mask
// or alpha bitmap, the instance of the scaled-blit family made for that source and its own target format
// (or, for run-length sources, the run-length blit with integer magnification) and passes every argument
// on. Unlisted combinations draw nothing.
#include "renderer/Vrel_BitmapA1.h"
#include "renderer/Vrel_BitmapA5_2.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapARGB4444.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB555.h"
#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_BitmapRLE.h"
#include "renderer/Vrel_BlitSelect.h"
#include "renderer/Vrel_FamilyTrace.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_RLECompressedBlits.h"
#include "renderer/Vrel_StretchBlit.h"

#include <algorithm>
#include <typeinfo>

namespace
{
// Short names for the pixel access policies; each supplies the Pixel and Offset types that the
// blit templates below take apart, so a blit instance is named by its policies alone.
typedef Vrel_PixelRGB32_Access PolRGB32;
typedef Vrel_PixelARGB32_Access PolARGB32;
typedef Vrel_PixelRGB565_Access PolRGB565;
typedef Vrel_PixelRGB555_Access PolRGB555;
typedef Vrel_PixelARGB4444_Access PolARGB4444;
typedef Vrel_PixelA8_Access PolA8;
typedef Vrel_PixelA5_2_Access PolA5_2;

// Names the scaled-blit family instance for a source policy S and a target policy T, taking each
// policy's Pixel and Offset types from the policy itself.
template <class S, class T>
using Stretch =
    Vrel_StretchBlit<typename S::Pixel, typename S::Offset, S, typename T::Pixel, typename T::Offset, T>;
// The same as Stretch with a third policy, A, that reads the separate alpha bitmap.
template <class S, class T, class A>
using StretchAlpha = Vrel_StretchBlitAlpha<typename S::Pixel, typename S::Offset, S, typename T::Pixel,
                                           typename T::Offset, T, typename A::Pixel, typename A::Offset, A>;

// The rectangles and blending arguments every stretched blit passes on unchanged.
struct StretchArgs
{
    // Size and top-left corner of the source rectangle, in source pixels.
    Qe_UInt uiSrcWidth;
    Qe_UInt uiSrcHeight;
    Qe_UInt uiSrcX;
    Qe_UInt uiSrcY;
    // Size of the destination rectangle. Its ratio to the source size sets the scale, and for
    // run-length sources the integer magnification.
    Qe_UInt uiDstWidth;
    Qe_UInt uiDstHeight;
    // The destination corner is signed and is passed on as it stands; only the trace records it as
    // unsigned.
    Qe_Int iDstX;
    Qe_Int iDstY;
    // Copy tests BLIT_COLORKEY here to choose the colour-key template form; every family call also
    // receives the whole value.
    Qe_UInt ulFlags;
    // Global alpha. RunLengthUnits treats 255 as opaque and drops the global-alpha step for that
    // value.
    Qe_UByte ubAlpha;
};

// Reports the family call about to be made to the trace hook.
void Report(const char* pcOperation, const std::type_info& kSource, const std::type_info& kTarget,
            const std::type_info* pkAlphaPolicy, const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha,
            const Vrel_Bitmap* pkTarget, const StretchArgs& a, bool bTemplateFlag, Qe_UInt uiColor1,
            Qe_UInt uiColor2)
{
    // Checked first, so no record is built while tracing is off.
    if (!Vrel_FamilyTraceOn())
    {
        return;
    }
    // The record is seeded from the operation name and target bitmap, then its type, bitmap, flag
    // and colour fields are overwritten.
    Vrel_FamilyCall kCall = Vrel_FamilyCallOf(pcOperation, pkTarget);
    kCall.pkSource = &kSource;
    kCall.pkTarget = &kTarget;
    // Null for every call that has no separate alpha policy; only Weighted passes one.
    kCall.pkAlpha = pkAlphaPolicy;
    kCall.pkSourceBitmap = pkSource;
    kCall.pkAlphaBitmap = pkAlpha;
    // Slot 0 holds the colour-key choice for Copy and false for every other caller.
    kCall.abTemplateFlag[0] = bTemplateFlag;
    kCall.uiColor1 = uiColor1;
    kCall.uiColor2 = uiColor2;
    kCall.uiFlags = a.ulFlags;
    kCall.uiAlpha = a.ubAlpha;
    // Eight values in a fixed order: source size, source corner, destination size, destination
    // corner. The signed corner is converted to unsigned, so -3 is recorded as the type's maximum
    // minus 2.
    const Qe_UInt auiValues[] = {a.uiSrcWidth,
                                 a.uiSrcHeight,
                                 a.uiSrcX,
                                 a.uiSrcY,
                                 a.uiDstWidth,
                                 a.uiDstHeight,
                                 static_cast<Qe_UInt>(a.iDstX),
                                 static_cast<Qe_UInt>(a.iDstY)};
    // Exactly eight values are copied, so auiValue must hold at least eight.
    std::copy(auiValues, auiValues + 8, kCall.auiValue);
    Vrel_TraceFamilyCall(kCall);
}

// Same-format copy (tpl_bConvert false) or converting copy, with the colour-key form for BLIT_COLORKEY.
template <class S, class T, bool tpl_bConvert>
void Copy(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, const StretchArgs& a, Vrel_Color cColorKey)
{
    // The flag picks the template form at run time; the colour key itself is passed on in all four
    // branches, not only the keyed ones.
    const bool bKey = (a.ulFlags & Vrel_Bitmap::BLIT_COLORKEY) != 0;
    // Reported before the blit runs, with the key as colour 1 and the key choice as the template
    // flag.
    Report(tpl_bConvert ? "StretchBlit_RGB" : "StretchBlit_Int", typeid(S), typeid(T), nullptr, pkSource,
           nullptr, pkTarget, a, bKey, cColorKey, 0);
    // A plain if, not a compile-time branch, so every instance compiles all four calls: each
    // Stretch<S, T> reached through Copy must provide both StretchBlit_RGB and StretchBlit_Int in
    // both key forms.
    if (tpl_bConvert && bKey)
    {
        // Converting copy with the colour-key test enabled.
        Stretch<S, T>::template StretchBlit_RGB<true>(pkSource, pkTarget, a.uiSrcWidth, a.uiSrcHeight,
                                                      a.uiSrcX, a.uiSrcY, a.uiDstWidth, a.uiDstHeight,
                                                      a.iDstX, a.iDstY, a.ulFlags, a.ubAlpha, cColorKey);
    }
    else if (tpl_bConvert)
    {
        // Converting copy without the key test; the key is still passed but this form is chosen
        // because BLIT_COLORKEY is clear.
        Stretch<S, T>::template StretchBlit_RGB<false>(pkSource, pkTarget, a.uiSrcWidth, a.uiSrcHeight,
                                                       a.uiSrcX, a.uiSrcY, a.uiDstWidth, a.uiDstHeight,
                                                       a.iDstX, a.iDstY, a.ulFlags, a.ubAlpha, cColorKey);
    }
    else if (bKey)
    {
        // Same-format copy with the colour-key test.
        Stretch<S, T>::template StretchBlit_Int<true>(pkSource, pkTarget, a.uiSrcWidth, a.uiSrcHeight,
                                                      a.uiSrcX, a.uiSrcY, a.uiDstWidth, a.uiDstHeight,
                                                      a.iDstX, a.iDstY, a.ulFlags, a.ubAlpha, cColorKey);
    }
    else
    {
        // Same-format copy without the key test.
        Stretch<S, T>::template StretchBlit_Int<false>(pkSource, pkTarget, a.uiSrcWidth, a.uiSrcHeight,
                                                       a.uiSrcX, a.uiSrcY, a.uiDstWidth, a.uiDstHeight,
                                                       a.iDstX, a.iDstY, a.ulFlags, a.ubAlpha, cColorKey);
    }
}

// Same-format copy, which reaches StretchBlit_Int.
template <class S, class T>
void Same(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, const StretchArgs& a, Vrel_Color cColorKey)
{
    Copy<S, T, false>(pkSource, pkTarget, a, cColorKey);
}

// Converting copy, which reaches StretchBlit_RGB.
template <class S, class T>
void Convert(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, const StretchArgs& a, Vrel_Color cColorKey)
{
    Copy<S, T, true>(pkSource, pkTarget, a, cColorKey);
}

// Traces and then calls the run-length blit for one decompress-info type and target policy; both
// alpha choices are template arguments fixed by RunLengthUnits.
template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class TInfo, class T>
void RunLengthBlit(const Vrel_PrecompiledImageInfo* pkImage, Vrel_Bitmap* pkTarget, const StretchArgs& a,
                   Qe_UShort usMagX, Qe_UShort usMagY)
{
    if (Vrel_FamilyTraceOn())
    {
        // The record reuses the eight value slots with a different layout: destination size is
        // left out and the two magnifications fill the last slots; pvData points at the image.
        Vrel_FamilyCall kCall = Vrel_FamilyCallOf("Blit_ARGB32RLE", pkTarget);
        kCall.pkSource = &typeid(TInfo);
        kCall.pkTarget = &typeid(T);
        // Both template choices are recorded, global alpha in slot 0 and per-pixel blending in
        // slot 1.
        kCall.abTemplateFlag[0] = tpl_bApplyGlobalAlpha;
        kCall.abTemplateFlag[1] = tpl_bBlendPixels;
        kCall.uiAlpha = a.ubAlpha;
        const Qe_UInt auiValues[] = {a.uiSrcWidth,
                                     a.uiSrcHeight,
                                     a.uiSrcX,
                                     a.uiSrcY,
                                     static_cast<Qe_UInt>(a.iDstX),
                                     static_cast<Qe_UInt>(a.iDstY),
                                     usMagX,
                                     usMagY};
        std::copy(auiValues, auiValues + 8, kCall.auiValue);
        kCall.pvData = pkImage;
        Vrel_TraceFamilyCall(kCall);
    }
    // Neither ulFlags nor the destination size reaches this blit; scale arrives only as the
    // integer magnifications computed by RunLength.
    Vrel_RLECompressedBlits::Blit_ARGB32RLE<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, TInfo, typename T::Pixel,
                                            typename T::Offset, T>(pkImage, pkTarget, a.uiSrcWidth,
                                                                   a.uiSrcHeight, a.uiSrcX, a.uiSrcY, a.iDstX,
                                                                   a.iDstY, a.ubAlpha, usMagX, usMagY);
}

// Turns the run-time global alpha into the compile-time choice of RunLengthBlit.
template <bool tpl_bBlendPixels, class TInfo, class T>
void RunLengthUnits(const Vrel_PrecompiledImageInfo* pkImage, Vrel_Bitmap* pkTarget, const StretchArgs& a,
                    Qe_UShort usMagX, Qe_UShort usMagY)
{
    // 255 takes the form without global alpha; any other value, for example 128 or 0, takes the
    // form that applies it.
    if (a.ubAlpha != 255)
    {
        RunLengthBlit<true, tpl_bBlendPixels, TInfo, T>(pkImage, pkTarget, a, usMagX, usMagY);
    }
    else
    {
        RunLengthBlit<false, tpl_bBlendPixels, TInfo, T>(pkImage, pkTarget, a, usMagX, usMagY);
    }
}

// A run-length image scales by whole factors only: the target size gives the magnification of each
// source pixel (0 when the target is smaller than the source).
template <class T, bool tpl_bBlendPixels>
void RunLength(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, const StretchArgs& a)
{
    // Returning here keeps the two divisions below from dividing by zero; the source is then never
    // locked.
    if (a.uiSrcWidth == 0 || a.uiSrcHeight == 0)
    {
        return;
    }
    // Integer division drops the fraction. Source width 10 with target width 35 gives 3, and
    // target width 8 gives 0. The cast to 16 bits keeps only the low 16 bits of a larger quotient.
    const Qe_UShort usMagX = static_cast<Qe_UShort>(a.uiDstWidth / a.uiSrcWidth);
    const Qe_UShort usMagY = static_cast<Qe_UShort>(a.uiDstHeight / a.uiSrcHeight);
    // The pointer from Lock is read as precompiled run-length image data.
    const Vrel_PrecompiledImageInfo* pkImage =
        static_cast<const Vrel_PrecompiledImageInfo*>(pkSource->Lock());
    // When Lock yields null nothing is drawn, but the Unlock below still runs.
    if (pkImage != nullptr)
    {
        // The RLE8 type selects the 8-bit decompress info; any other type takes the 16-bit one,
        // and callers send only RLE8 and RLE16 here.
        if (pkSource->GetType() == Vrel::BM_RGB32RLE8)
        {
            RunLengthUnits<tpl_bBlendPixels, RLE8CurDecompressInfo, T>(pkImage, pkTarget, a, usMagX, usMagY);
        }
        else
        {
            RunLengthUnits<tpl_bBlendPixels, RLE16CurDecompressInfo, T>(pkImage, pkTarget, a, usMagX, usMagY);
        }
    }
    // The unlock rectangle covers the whole bitmap as inclusive last indices, for example 0..63
    // for width 64, and 0 for an empty dimension so the subtraction cannot wrap.
    const Qe_UInt uiRight = pkSource->GetWidth() > 0 ? pkSource->GetWidth() - 1 : 0;
    const Qe_UInt uiBottom = pkSource->GetHeight() > 0 ? pkSource->GetHeight() - 1 : 0;
    pkSource->Unlock(0, 0, uiRight, uiBottom);
}

// Traces, then runs the weighted blit: converting when tpl_bConvert is true, same-format when
// false. A plain if, so each StretchAlpha<S, T, A> used must provide both members.
template <class S, class T, class A, bool tpl_bConvert>
void Weighted(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkTarget, const StretchArgs& a)
{
    // No colour or key applies here, so both colours are 0 and the template flag is false.
    Report(tpl_bConvert ? "StretchBlit_RGBAlpha" : "StretchBlit_IntAlpha", typeid(S), typeid(T), &typeid(A),
           pkSource, pkAlpha, pkTarget, a, false, 0, 0);
    if (tpl_bConvert)
    {
        StretchAlpha<S, T, A>::StretchBlit_RGBAlpha(pkSource, pkAlpha, pkTarget, a.uiSrcWidth, a.uiSrcHeight,
                                                    a.uiSrcX, a.uiSrcY, a.uiDstWidth, a.uiDstHeight, a.iDstX,
                                                    a.iDstY, a.ulFlags, a.ubAlpha);
    }
    else
    {
        StretchAlpha<S, T, A>::StretchBlit_IntAlpha(pkSource, pkAlpha, pkTarget, a.uiSrcWidth, a.uiSrcHeight,
                                                    a.uiSrcX, a.uiSrcY, a.uiDstWidth, a.uiDstHeight, a.iDstX,
                                                    a.iDstY, a.ulFlags, a.ubAlpha);
    }
}

// The alpha bitmap read in the format of its own type, when that is A8, A5_2 or (with tpl_bARGB32) ARGB32.
template <class S, class T, bool tpl_bConvert, bool tpl_bARGB32 = true>
void WeightedBySelectedAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkTarget,
                             const StretchArgs& a)
{
    // Only three alpha types are accepted; any other type, and an ARGB32 alpha when tpl_bARGB32 is
    // false, draws nothing.
    switch (Vrel_BlitSelect::TypeOf(pkAlpha))
    {
        case Vrel::BM_ALPHA8:
            Weighted<S, T, PolA8, tpl_bConvert>(pkSource, pkAlpha, pkTarget, a);
            break;
        case Vrel::BM_ALPHA5_2:
            Weighted<S, T, PolA5_2, tpl_bConvert>(pkSource, pkAlpha, pkTarget, a);
            break;
        case Vrel::BM_ARGB32:
            // Callers set tpl_bARGB32 false for A5_2 sources, so there an ARGB32 alpha bitmap
            // draws nothing.
            if (tpl_bARGB32)
            {
                Weighted<S, T, PolARGB32, tpl_bConvert>(pkSource, pkAlpha, pkTarget, a);
            }
            break;
        default:
            break;
    }
}

// Only an alpha bitmap of type A8.
template <class S, class T, bool tpl_bConvert>
void WeightedByA8(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkTarget, const StretchArgs& a)
{
    // Any alpha type other than A8 draws nothing.
    if (Vrel_BlitSelect::TypeOf(pkAlpha) == Vrel::BM_ALPHA8)
    {
        Weighted<S, T, PolA8, tpl_bConvert>(pkSource, pkAlpha, pkTarget, a);
    }
}

// Read as A8 whatever its type, when its pixels are wide enough.
template <class S, class T, bool tpl_bConvert>
void WeightedAsA8(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkTarget, const StretchArgs& a)
{
    // Unlike WeightedByA8 the type is not compared. A ReadableAs check decides, and when it fails
    // nothing is drawn.
    if (Vrel_BlitSelect::ReadableAs<PolA8>(pkAlpha))
    {
        Weighted<S, T, PolA8, tpl_bConvert>(pkSource, pkAlpha, pkTarget, a);
    }
}

// Read in format A when the alpha bitmap has type uiOwnType, else as A8.
template <class S, class T, class A>
void WeightedByOwnTypeOrA8(Qe_UInt uiOwnType, Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha,
                           Vrel_Bitmap* pkTarget, const StretchArgs& a)
{
    // Callers pass AlphaOrSource here, so with no alpha bitmap the source itself has its own type
    // and its own channel weighs through A.
    if (Vrel_BlitSelect::TypeOf(pkAlpha) == uiOwnType)
    {
        // This helper always uses the converting form.
        Weighted<S, T, A, true>(pkSource, pkAlpha, pkTarget, a);
    }
    else
    {
        // Every other alpha type falls back to the A8 reading, which may still draw nothing if
        // ReadableAs rejects it.
        WeightedAsA8<S, T, true>(pkSource, pkAlpha, pkTarget, a);
    }
}

// Paints cCol through mask M. The trace runs unconditionally, before the call, and the colour
// comes before the flags in the family call.
template <class M, class T>
void Colored(Vrel_Bitmap* pkMask, Vrel_Bitmap* pkTarget, const StretchArgs& a, Vrel_ColorARGB32 cCol)
{
    Report("StretchBlit_IntCol", typeid(M), typeid(T), nullptr, pkMask, nullptr, pkTarget, a, false, cCol, 0);
    Stretch<M, T>::StretchBlit_IntCol(pkMask, pkTarget, a.uiSrcWidth, a.uiSrcHeight, a.uiSrcX, a.uiSrcY,
                                      a.uiDstWidth, a.uiDstHeight, a.iDstX, a.iDstY, cCol, a.ulFlags,
                                      a.ubAlpha);
}

// A8, A5_2 and ARGB32 masks paint on every colour target; an ARGB4444 mask only where TFor4444 names the
// policy its instance writes through (void: nowhere).
template <class T, class TFor4444>
struct MaskDispatch
{
    // ARGB4444 masks are handled first, writing through TFor4444; every other mask type goes to
    // the void specialization with T.
    static void Run(Vrel_Bitmap* pkMask, Vrel_Bitmap* pkTarget, const StretchArgs& a, Vrel_ColorARGB32 cCol)
    {
        if (Vrel_BlitSelect::TypeOf(pkMask) == Vrel::BM_ARGB4444)
        {
            // TFor4444 can differ from T. The RGB32 target passes the ARGB32 policy, so ARGB4444
            // masks are written through it while other masks use the RGB32 policy.
            Colored<PolARGB4444, TFor4444>(pkMask, pkTarget, a, cCol);
            return;
        }
        // The three common mask types are handled by the specialization with the same target
        // policy.
        MaskDispatch<T, void>::Run(pkMask, pkTarget, a, cCol);
    }
};

// With TFor4444 void an ARGB4444 mask reaches the default branch and draws nothing.
template <class T>
struct MaskDispatch<T, void>
{
    static void Run(Vrel_Bitmap* pkMask, Vrel_Bitmap* pkTarget, const StretchArgs& a, Vrel_ColorARGB32 cCol)
    {
        // A8, A5_2 and ARGB32 masks each read in their own format; every other type draws nothing.
        switch (Vrel_BlitSelect::TypeOf(pkMask))
        {
            case Vrel::BM_ALPHA8:
                Colored<PolA8, T>(pkMask, pkTarget, a, cCol);
                break;
            case Vrel::BM_ALPHA5_2:
                Colored<PolA5_2, T>(pkMask, pkTarget, a, cCol);
                break;
            case Vrel::BM_ARGB32:
                Colored<PolARGB32, T>(pkMask, pkTarget, a, cCol);
                break;
            default:
                break;
        }
    }
};

// Paints two colours through mask M, which is checked first with ReadableAs. Unlike Colored,
// nothing is traced when the check fails.
template <class M, class T>
void TwoColored(Vrel_Bitmap* pkMask, Vrel_Bitmap* pkTarget, const StretchArgs& a, Vrel_ColorARGB32 cCol1,
                Vrel_ColorARGB32 cCol2)
{
    if (Vrel_BlitSelect::ReadableAs<M>(pkMask))
    {
        Report("StretchBlit_Int2Col", typeid(M), typeid(T), nullptr, pkMask, nullptr, pkTarget, a, false,
               cCol1, cCol2);
        Stretch<M, T>::StretchBlit_Int2Col(pkMask, pkTarget, a.uiSrcWidth, a.uiSrcHeight, a.uiSrcX, a.uiSrcY,
                                           a.uiDstWidth, a.uiDstHeight, a.iDstX, a.iDstY, cCol1, cCol2,
                                           a.ulFlags, a.ubAlpha);
    }
}

// A null alpha bitmap is replaced by the source, so the source's own channel serves as the weight.
inline Vrel_Bitmap* AlphaOrSource(Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkSource)
{
    return pkAlpha != nullptr ? pkAlpha : pkSource;
}

} // namespace

// The rectangle parameters in the same order as the StretchArgs fields; VREL_STRETCH_ARGS relies
// on these exact names.
#define VREL_STRETCH_RECT_PARAMS                                                                             \
    Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiDstWidth,             \
        Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY
#define VREL_STRETCHBLIT_PARAMS                                                                              \
    Vrel_Bitmap *pkSource, VREL_STRETCH_RECT_PARAMS, Qe_UInt ulFlags, Qe_UByte ubAlpha, Vrel_Color cColorKey
#define VREL_STRETCHBLITALPHA_PARAMS                                                                         \
    Vrel_Bitmap *pkSource, Vrel_Bitmap *pkAlpha, VREL_STRETCH_RECT_PARAMS, Qe_UInt ulFlags, Qe_UByte ubAlpha
#define VREL_STRETCHBLITCOLOR_PARAMS                                                                         \
    Vrel_Bitmap *pkAlpha, VREL_STRETCH_RECT_PARAMS, Vrel_ColorARGB32 cCol, Qe_UInt ulFlags, Qe_UByte ubAlpha
#define VREL_STRETCHBLIT2COLOR_PARAMS                                                                        \
    Vrel_Bitmap *pkAlpha, VREL_STRETCH_RECT_PARAMS, Vrel_ColorARGB32 cCol1, Vrel_ColorARGB32 cCol2,          \
        Qe_UInt ulFlags, Qe_UByte ubAlpha
// Type-only lists for the bodies that ignore their arguments, so those definitions name no
// parameters.
#define VREL_STRETCH_RECT_TYPES Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int
#define VREL_STRETCHBLIT_TYPES Vrel_Bitmap*, VREL_STRETCH_RECT_TYPES, Qe_UInt, Qe_UByte, Vrel_Color
#define VREL_STRETCHBLITALPHA_TYPES Vrel_Bitmap*, Vrel_Bitmap*, VREL_STRETCH_RECT_TYPES, Qe_UInt, Qe_UByte
#define VREL_STRETCHBLITCOLOR_TYPES Vrel_Bitmap*, VREL_STRETCH_RECT_TYPES, Vrel_ColorARGB32, Qe_UInt, Qe_UByte
#define VREL_STRETCHBLIT2COLOR_TYPES                                                                         \
    Vrel_Bitmap*, VREL_STRETCH_RECT_TYPES, Vrel_ColorARGB32, Vrel_ColorARGB32, Qe_UInt, Qe_UByte
// Aggregate initialization fills StretchArgs by field order, so this list must follow the field
// order. It can only be used inside functions declared with the named parameter macros.
#define VREL_STRETCH_ARGS                                                                                    \
    const StretchArgs a = {uiSrcWidth,  uiSrcHeight, uiSrcX, uiSrcY,  uiDstWidth,                            \
                           uiDstHeight, iDstX,       iDstY,  ulFlags, ubAlpha}

// ---------------------------------------------------------------------------------------------------------
// ARGB32
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapARGB32::StretchBlit(VREL_STRETCHBLIT_PARAMS)
{
    VREL_STRETCH_ARGS;
    // Source types not listed fall to default and draw nothing, including RGB555 and ARGB4444
    // sources on this target.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            Convert<PolRGB32, PolARGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            // Run-length sources ignore the colour key and flags; false disables per-pixel
            // blending.
            RunLength<PolARGB32, false>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            // The only same-format case for this target; all other listed sources convert.
            Same<PolARGB32, PolARGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            Convert<PolA8, PolARGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB565:
            Convert<PolRGB565, PolARGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA5_2:
            Convert<PolA5_2, PolARGB32>(pkSource, this, a, cColorKey);
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB32::StretchBlitAlpha(VREL_STRETCHBLITALPHA_PARAMS)
{
    VREL_STRETCH_ARGS;
    // The alpha bitmap is chosen per source type. A null alpha bitmap is not replaced here, unlike
    // on the RGB32 target.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // An RGB32 source is converted, weighted by an A8, A5_2 or ARGB32 alpha bitmap.
            WeightedBySelectedAlpha<PolRGB32, PolARGB32, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            // The alpha bitmap is not used for run-length sources; true enables blending of their
            // per-pixel alpha.
            RunLength<PolARGB32, true>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            // An ARGB32 source on an ARGB32 target uses the same-format weighted form.
            WeightedBySelectedAlpha<PolARGB32, PolARGB32, false>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA8:
            WeightedBySelectedAlpha<PolA8, PolARGB32, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            // For A5_2 sources an ARGB32 alpha bitmap draws nothing.
            WeightedBySelectedAlpha<PolA5_2, PolARGB32, true, false>(pkSource, pkAlpha, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB32::StretchBlitColor(VREL_STRETCHBLITCOLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // No ARGB4444 policy is given, so ARGB4444 masks draw nothing on this target.
    MaskDispatch<PolARGB32, void>::Run(pkAlpha, this, a, cCol);
}

void Vrel_BitmapARGB32::StretchBlit2Color(VREL_STRETCHBLIT2COLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // Only masks readable as A5_2 are painted.
    TwoColored<PolA5_2, PolARGB32>(pkAlpha, this, a, cCol1, cCol2);
}

// ---------------------------------------------------------------------------------------------------------
// RGB32
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapRGB32::StretchBlit(VREL_STRETCHBLIT_PARAMS)
{
    VREL_STRETCH_ARGS;
    // Besides ARGB32's sources this target also accepts ARGB4444; RGB555 sources draw nothing.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // The same-format copy, reaching StretchBlit_Int.
            Same<PolRGB32, PolRGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            RunLength<PolRGB32, false>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            Convert<PolARGB32, PolRGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            Convert<PolA8, PolRGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA5_2:
            Convert<PolA5_2, PolRGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB565:
            // Written through the ARGB32 policy: the same 32-bit layout.
            Convert<PolRGB565, PolARGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ARGB4444:
            // Also written through the ARGB32 policy, so the converter from ARGB4444 targets
            // ARGB32.
            Convert<PolARGB4444, PolARGB32>(pkSource, this, a, cColorKey);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB32::StretchBlitAlpha(VREL_STRETCHBLITALPHA_PARAMS)
{
    VREL_STRETCH_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // Same-format weighted form, alpha chosen by its own type.
            WeightedBySelectedAlpha<PolRGB32, PolRGB32, false>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            RunLength<PolRGB32, true>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            // Without an alpha bitmap the source's own alpha channel weighs.
            WeightedBySelectedAlpha<PolARGB32, PolRGB32, true>(pkSource, AlphaOrSource(pkAlpha, pkSource),
                                                               this, a);
            break;
        case Vrel::BM_ALPHA8:
            // Alpha bitmaps are read as A8 whatever their type, provided ReadableAs accepts them.
            WeightedAsA8<PolA8, PolRGB32, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB565:
            // An RGB565 source accepts only an alpha bitmap of type A8.
            WeightedByA8<PolRGB565, PolRGB32, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            WeightedAsA8<PolA5_2, PolRGB32, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ARGB4444:
            // With no alpha bitmap the ARGB4444 source weighs itself through its own policy; an
            // alpha bitmap of another type is read as A8.
            WeightedByOwnTypeOrA8<PolARGB4444, PolRGB32, PolARGB4444>(
                Vrel::BM_ARGB4444, pkSource, AlphaOrSource(pkAlpha, pkSource), this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB32::StretchBlitColor(VREL_STRETCHBLITCOLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // ARGB4444 masks are written through the ARGB32 policy; the other masks through RGB32.
    MaskDispatch<PolRGB32, PolARGB32>::Run(pkAlpha, this, a, cCol);
}

void Vrel_BitmapRGB32::StretchBlit2Color(VREL_STRETCHBLIT2COLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // Only masks readable as A5_2 are painted.
    TwoColored<PolA5_2, PolRGB32>(pkAlpha, this, a, cCol1, cCol2);
}

// ---------------------------------------------------------------------------------------------------------
// RGB565
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapRGB565::StretchBlit(VREL_STRETCHBLIT_PARAMS)
{
    VREL_STRETCH_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            Convert<PolRGB32, PolRGB565>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            // The run-length blit writes 16-bit RGB565 pixels, without per-pixel blending.
            RunLength<PolRGB565, false>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            Convert<PolARGB32, PolRGB565>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            Convert<PolA8, PolRGB565>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB565:
            // The same-format copy for RGB565.
            Same<PolRGB565, PolRGB565>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA5_2:
            Convert<PolA5_2, PolRGB565>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ARGB4444:
            Convert<PolARGB4444, PolRGB565>(pkSource, this, a, cColorKey);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB565::StretchBlitAlpha(VREL_STRETCHBLITALPHA_PARAMS)
{
    VREL_STRETCH_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // Here the RGB32 source reads any alpha bitmap as A8, unlike on the RGB32 and ARGB32
            // targets.
            WeightedAsA8<PolRGB32, PolRGB565, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            RunLength<PolRGB565, true>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            // An ARGB32 alpha bitmap, or no alpha bitmap, uses the ARGB32 policy; with none, the
            // source's own channel weighs. Other types are read as A8.
            WeightedByOwnTypeOrA8<PolARGB32, PolRGB565, PolARGB32>(Vrel::BM_ARGB32, pkSource,
                                                                   AlphaOrSource(pkAlpha, pkSource), this, a);
            break;
        case Vrel::BM_ALPHA8:
            WeightedAsA8<PolA8, PolRGB565, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB565:
            // Same-format weighted form for RGB565 onto itself.
            WeightedAsA8<PolRGB565, PolRGB565, false>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            WeightedAsA8<PolA5_2, PolRGB565, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ARGB4444:
            WeightedByOwnTypeOrA8<PolARGB4444, PolRGB565, PolARGB4444>(
                Vrel::BM_ARGB4444, pkSource, AlphaOrSource(pkAlpha, pkSource), this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB565::StretchBlitColor(VREL_STRETCHBLITCOLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // The ARGB4444 mask is written through the RGB565 policy itself.
    MaskDispatch<PolRGB565, PolRGB565>::Run(pkAlpha, this, a, cCol);
}

void Vrel_BitmapRGB565::StretchBlit2Color(VREL_STRETCHBLIT2COLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // Both A8 and A5_2 masks are accepted here, each read in its own format; any other type draws
    // nothing.
    switch (Vrel_BlitSelect::TypeOf(pkAlpha))
    {
        case Vrel::BM_ALPHA8:
            TwoColored<PolA8, PolRGB565>(pkAlpha, this, a, cCol1, cCol2);
            break;
        case Vrel::BM_ALPHA5_2:
            TwoColored<PolA5_2, PolRGB565>(pkAlpha, this, a, cCol1, cCol2);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------------------
// RGB555
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapRGB555::StretchBlit(VREL_STRETCHBLIT_PARAMS)
{
    VREL_STRETCH_ARGS;
    // Accepts neither run-length, RGB565 nor ARGB4444 sources; those draw nothing.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            Convert<PolRGB32, PolRGB555>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ARGB32:
            Convert<PolARGB32, PolRGB555>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            Convert<PolA8, PolRGB555>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB555:
            // The same-format copy for RGB555.
            Same<PolRGB555, PolRGB555>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA5_2:
            Convert<PolA5_2, PolRGB555>(pkSource, this, a, cColorKey);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB555::StretchBlitAlpha(VREL_STRETCHBLITALPHA_PARAMS)
{
    VREL_STRETCH_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // Every source on this target accepts only an alpha bitmap of type A8.
            WeightedByA8<PolRGB32, PolRGB555, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ARGB32:
            WeightedByA8<PolARGB32, PolRGB555, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA8:
            WeightedByA8<PolA8, PolRGB555, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB555:
            // Same-format weighted form; all other sources convert.
            WeightedByA8<PolRGB555, PolRGB555, false>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            WeightedByA8<PolA5_2, PolRGB555, true>(pkSource, pkAlpha, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB555::StretchBlitColor(VREL_STRETCHBLITCOLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // No ARGB4444 policy is given, so ARGB4444 masks draw nothing.
    MaskDispatch<PolRGB555, void>::Run(pkAlpha, this, a, cCol);
}

void Vrel_BitmapRGB555::StretchBlit2Color(VREL_STRETCHBLIT2COLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // This target reads two-colour masks as A8, while RGB32, ARGB32 and ARGB4444 read them as
    // A5_2.
    TwoColored<PolA8, PolRGB555>(pkAlpha, this, a, cCol1, cCol2);
}

// ---------------------------------------------------------------------------------------------------------
// ARGB4444: the source, mask and alpha types of the ARGB32 class, written as 16-bit ARGB4444 pixels.
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapARGB4444::StretchBlit(VREL_STRETCHBLIT_PARAMS)
{
    VREL_STRETCH_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            Convert<PolRGB32, PolARGB4444>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            // The run-length blit writes ARGB4444 pixels, without per-pixel blending.
            RunLength<PolARGB4444, false>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            Convert<PolARGB32, PolARGB4444>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            Convert<PolA8, PolARGB4444>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB565:
            Convert<PolRGB565, PolARGB4444>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA5_2:
            Convert<PolA5_2, PolARGB4444>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ARGB4444:
            // The only same-format copy on this target.
            Same<PolARGB4444, PolARGB4444>(pkSource, this, a, cColorKey);
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB4444::StretchBlitAlpha(VREL_STRETCHBLITALPHA_PARAMS)
{
    VREL_STRETCH_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // A5_2, A8 and ARGB32 alpha bitmaps are accepted, each in its own format.
            WeightedBySelectedAlpha<PolRGB32, PolARGB4444, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB32RLE8:
        case Vrel::BM_RGB32RLE16:
            // As on the other targets, the alpha bitmap is not used for run-length sources.
            RunLength<PolARGB4444, true>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            // Unlike on the ARGB32 target, an ARGB32 source converts here.
            WeightedBySelectedAlpha<PolARGB32, PolARGB4444, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA8:
            WeightedBySelectedAlpha<PolA8, PolARGB4444, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            // For A5_2 sources an ARGB32 alpha bitmap draws nothing.
            WeightedBySelectedAlpha<PolA5_2, PolARGB4444, true, false>(pkSource, pkAlpha, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB4444::StretchBlitColor(VREL_STRETCHBLITCOLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // With void, an ARGB4444 mask draws nothing even on this ARGB4444 target.
    MaskDispatch<PolARGB4444, void>::Run(pkAlpha, this, a, cCol);
}

void Vrel_BitmapARGB4444::StretchBlit2Color(VREL_STRETCHBLIT2COLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // Only masks readable as A5_2 are painted.
    TwoColored<PolA5_2, PolARGB4444>(pkAlpha, this, a, cCol1, cCol2);
}

// ---------------------------------------------------------------------------------------------------------
// A8: masks of any type are read as 8-bit coverage.
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapA8::StretchBlit(VREL_STRETCHBLIT_PARAMS)
{
    VREL_STRETCH_ARGS;
    // Only RGB32 and A8 sources are accepted; every other type draws nothing.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            Convert<PolRGB32, PolA8>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ALPHA8:
            // The same-format copy for 8-bit bitmaps.
            Same<PolA8, PolA8>(pkSource, this, a, cColorKey);
            break;
        default:
            break;
    }
}

void Vrel_BitmapA8::StretchBlitAlpha(VREL_STRETCHBLITALPHA_PARAMS)
{
    VREL_STRETCH_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // The alpha bitmap is read as A8 when ReadableAs accepts it.
            WeightedAsA8<PolRGB32, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA8:
            // Same-format weighted form for A8 onto itself.
            WeightedAsA8<PolA8, PolA8, false>(pkSource, pkAlpha, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapA8::StretchBlitColor(VREL_STRETCHBLITCOLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // The colour's low byte is the coverage value mixed into the target.
    if (Vrel_BlitSelect::ReadableAs<PolA8>(pkAlpha))
    {
        // Masking keeps only the low eight bits, so 0x80FF40C8 becomes 0xC8 before it is passed as
        // the colour.
        Colored<PolA8, PolA8>(pkAlpha, this, a, cCol & 0xFF);
    }
}

void Vrel_BitmapA8::StretchBlit2Color(VREL_STRETCHBLIT2COLOR_PARAMS)
{
    VREL_STRETCH_ARGS;
    // The two colours are passed whole, without the low-byte masking used by StretchBlitColor.
    TwoColored<PolA8, PolA8>(pkAlpha, this, a, cCol1, cCol2);
}

// ---------------------------------------------------------------------------------------------------------
// A1 and A5_2 draw nothing.
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapA1::StretchBlit(VREL_STRETCHBLIT_TYPES) {}

// The parameter types are listed without names, so the arguments are ignored and nothing is drawn.
void Vrel_BitmapA1::StretchBlitAlpha(VREL_STRETCHBLITALPHA_TYPES) {}

void Vrel_BitmapA1::StretchBlitColor(VREL_STRETCHBLITCOLOR_TYPES) {}

void Vrel_BitmapA1::StretchBlit2Color(VREL_STRETCHBLIT2COLOR_TYPES) {}

// A5_2 bitmaps are never a target for stretched blits, though other targets read them as sources
// and masks.
void Vrel_BitmapA5_2::StretchBlit(VREL_STRETCHBLIT_TYPES) {}

void Vrel_BitmapA5_2::StretchBlitAlpha(VREL_STRETCHBLITALPHA_TYPES) {}

void Vrel_BitmapA5_2::StretchBlitColor(VREL_STRETCHBLITCOLOR_TYPES) {}

void Vrel_BitmapA5_2::StretchBlit2Color(VREL_STRETCHBLIT2COLOR_TYPES) {}
