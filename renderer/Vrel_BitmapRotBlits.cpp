// Rotated blit entry points of the pixel-format bitmaps: each chooses, by the type of its source, mask or
// alpha bitmap (and the colour-key flag where it matters), the instance of the rotation family made for
// that pair or triple of pixel formats and passes every argument on. Unlisted combinations draw nothing.
#include "renderer/Vrel_BitmapA1.h"
#include "renderer/Vrel_BitmapA5_2.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapARGB4444.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB555.h"
#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_BlitSelect.h"
#include "renderer/Vrel_FamilyTrace.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_RotBlit.h"

#include <algorithm>
#include <typeinfo>

namespace
{
// Short names for the pixel access policies; each supplies the Pixel and Offset types that the
// rotation templates below take alongside the policy itself.
typedef Vrel_PixelRGB32_Access PolRGB32;
typedef Vrel_PixelARGB32_Access PolARGB32;
typedef Vrel_PixelRGB565_Access PolRGB565;
typedef Vrel_PixelRGB555_Access PolRGB555;
typedef Vrel_PixelARGB4444_Access PolARGB4444;
typedef Vrel_PixelA8_Access PolA8;
typedef Vrel_PixelA5_2_Access PolA5_2;
typedef Vrel_PixelA1_Access PolA1;

// Rot<S, T> names the rotation class for one source format and one target format, each
// contributing its Pixel type, Offset type and policy.
template <class S, class T>
using Rot = Vrel_RotBlit<typename S::Pixel, typename S::Offset, S, typename T::Pixel, typename T::Offset, T>;
// RotAlpha adds a third triple for the bitmap that supplies the per-texel weight, read through
// policy A.
template <class S, class T, class A>
using RotAlpha = Vrel_RotBlitAlpha<typename S::Pixel, typename S::Offset, S, typename T::Pixel,
                                   typename T::Offset, T, typename A::Pixel, typename A::Offset, A>;

// The geometry and blending arguments every rotated blit passes on unchanged.
struct RotArgs
{
    // The fields are filled by position from the brace list in VREL_ROT_ARGS, so their order must
    // match that list; moving a field without changing the macro would hand a value to the wrong
    // argument.
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    Qe_UInt uiSrcX;
    Qe_UInt uiSrcY;
    float vDstX;
    float vDstY;
    float vAngle;
    Qe_UInt ulFlags;
    float vStretchX;
    float vStretchY;
    float vRotPosX;
    float vRotPosY;
    // Passed on as the last argument of every family call and recorded as uiAlpha in the trace.
    Qe_UByte ubAlpha;
};

// Reports the family call about to be made to the trace hook.
void Report(const char* pcOperation, const std::type_info& kSource, const std::type_info& kTarget,
            const std::type_info* pkAlphaPolicy, const Vrel_Bitmap* pkSource, const Vrel_Bitmap* pkAlpha,
            const Vrel_Bitmap* pkTarget, const RotArgs& a, Qe_UInt uiColor1, Qe_UInt uiColor2)
{
    // With tracing off the record is never built, so this check is all that tracing adds to a
    // blit.
    if (!Vrel_FamilyTraceOn())
    {
        return;
    }
    // Starts from the record Vrel_FamilyCallOf makes for the operation name and target bitmap,
    // then fills in the policy types, bitmaps, colours and arguments.
    Vrel_FamilyCall kCall = Vrel_FamilyCallOf(pcOperation, pkTarget);
    kCall.pkSource = &kSource;
    kCall.pkTarget = &kTarget;
    // Null for the forms without an alpha policy; the weighted forms pass the type of A.
    kCall.pkAlpha = pkAlphaPolicy;
    kCall.pkSourceBitmap = pkSource;
    kCall.pkAlphaBitmap = pkAlpha;
    kCall.uiColor1 = uiColor1;
    kCall.uiColor2 = uiColor2;
    kCall.uiFlags = a.ulFlags;
    kCall.uiAlpha = a.ubAlpha;
    // The integer and float arguments go into fixed slots in this order, so uiSrcX lands in
    // auiValue[2] and vAngle in avValue[2]; the counts 4 and 7 in the copies must match these
    // arrays and fit the record's arrays.
    const Qe_UInt auiValues[] = {a.uiWidth, a.uiHeight, a.uiSrcX, a.uiSrcY};
    const float avValues[] = {a.vDstX, a.vDstY, a.vAngle, a.vStretchX, a.vStretchY, a.vRotPosX, a.vRotPosY};
    std::copy(auiValues, auiValues + 4, kCall.auiValue);
    std::copy(avValues, avValues + 7, kCall.avValue);
    Vrel_TraceFamilyCall(kCall);
}

// Texels are copied in their own format, without a colour key; the trace records both colours as
// 0.
template <class S, class T>
void Int(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, const RotArgs& a)
{
    Report("RotBlit_Int", typeid(S), typeid(T), nullptr, pkSource, nullptr, pkTarget, a, 0, 0);
    Rot<S, T>::RotBlit_Int(pkSource, pkTarget, a.uiWidth, a.uiHeight, a.uiSrcX, a.uiSrcY, a.vDstX, a.vDstY,
                           a.vAngle, a.ulFlags, a.vStretchX, a.vStretchY, a.vRotPosX, a.vRotPosY, a.ubAlpha);
}

template <class S, class T>
void IntKey(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, const RotArgs& a, Vrel_Color cColorKey)
{
    // The key is recorded as the first colour of the trace record.
    Report("RotBlit_Int_CK", typeid(S), typeid(T), nullptr, pkSource, nullptr, pkTarget, a, cColorKey, 0);
    Rot<S, T>::RotBlit_Int_CK(pkSource, pkTarget, a.uiWidth, a.uiHeight, a.uiSrcX, a.uiSrcY, a.vDstX, a.vDstY,
                              a.vAngle, a.ulFlags, a.vStretchX, a.vStretchY, a.vRotPosX, a.vRotPosY,
                              a.ubAlpha, cColorKey);
}

// Texels used as they are, or skipped when equal to the key with BLIT_COLORKEY.
template <class S, class T>
void IntOrKey(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, const RotArgs& a, Vrel_Color cColorKey)
{
    // Only the flag chooses; cColorKey is ignored when the flag is clear.
    if (a.ulFlags & Vrel_Bitmap::BLIT_COLORKEY)
    {
        // The keyed form is traced as RotBlit_Int_CK and the plain one as RotBlit_Int.
        IntKey<S, T>(pkSource, pkTarget, a, cColorKey);
    }
    else
    {
        Int<S, T>(pkSource, pkTarget, a);
    }
}

// Texels are converted from the source format to the target format; no key is passed, and the
// trace names the call RotBlit_RGB.
template <class S, class T>
void Convert(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, const RotArgs& a)
{
    Report("RotBlit_RGB", typeid(S), typeid(T), nullptr, pkSource, nullptr, pkTarget, a, 0, 0);
    Rot<S, T>::RotBlit_RGB(pkSource, pkTarget, a.uiWidth, a.uiHeight, a.uiSrcX, a.uiSrcY, a.vDstX, a.vDstY,
                           a.vAngle, a.ulFlags, a.vStretchX, a.vStretchY, a.vRotPosX, a.vRotPosY, a.ubAlpha);
}

// Converted texels; a source of this kind has no colour key, and BLIT_COLORKEY makes the call draw nothing.
template <class S, class T>
void ConvertWithoutKey(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, const RotArgs& a)
{
    if ((a.ulFlags & Vrel_Bitmap::BLIT_COLORKEY) == 0)
    {
        Convert<S, T>(pkSource, pkTarget, a);
    }
}

// The weighted forms: texels as they are (tpl_bConvert false) or converted.
template <class S, class T, class A, bool tpl_bConvert>
void Weighted(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkTarget, const RotArgs& a)
{
    // The operation name follows tpl_bConvert, and the alpha policy type is recorded in either
    // case.
    Report(tpl_bConvert ? "RotBlit_RGBAlpha" : "RotBlit_IntAlpha", typeid(S), typeid(T), &typeid(A), pkSource,
           pkAlpha, pkTarget, a, 0, 0);
    // This is a plain if on a template argument, so RotBlit_RGBAlpha and RotBlit_IntAlpha must
    // both compile for every S, T and A used here, though only one of them runs.
    if (tpl_bConvert)
    {
        RotAlpha<S, T, A>::RotBlit_RGBAlpha(pkSource, pkAlpha, pkTarget, a.uiWidth, a.uiHeight, a.uiSrcX,
                                            a.uiSrcY, a.vDstX, a.vDstY, a.vAngle, a.ulFlags, a.vStretchX,
                                            a.vStretchY, a.vRotPosX, a.vRotPosY, a.ubAlpha);
    }
    else
    {
        RotAlpha<S, T, A>::RotBlit_IntAlpha(pkSource, pkAlpha, pkTarget, a.uiWidth, a.uiHeight, a.uiSrcX,
                                            a.uiSrcY, a.vDstX, a.vDstY, a.vAngle, a.ulFlags, a.vStretchX,
                                            a.vStretchY, a.vRotPosX, a.vRotPosY, a.ubAlpha);
    }
}

// The alpha bitmap read in the format of its own type, when that is A8, A5_2 or ARGB32.
template <class S, class T, bool tpl_bConvert>
void WeightedBySelectedAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkTarget,
                             const RotArgs& a)
{
    // The policy follows the alpha bitmap's reported type; any other type falls to default, and
    // nothing is drawn or traced.
    switch (Vrel_BlitSelect::TypeOf(pkAlpha))
    {
        case Vrel::BM_ALPHA8:
            // tpl_bConvert passes through unchanged, so the same selection serves both copied and
            // converted sources.
            Weighted<S, T, PolA8, tpl_bConvert>(pkSource, pkAlpha, pkTarget, a);
            break;
        case Vrel::BM_ALPHA5_2:
            Weighted<S, T, PolA5_2, tpl_bConvert>(pkSource, pkAlpha, pkTarget, a);
            break;
        case Vrel::BM_ARGB32:
            Weighted<S, T, PolARGB32, tpl_bConvert>(pkSource, pkAlpha, pkTarget, a);
            break;
        default:
            break;
    }
}

// The alpha bitmap read in the format of policy A whatever its type, when its pixels are wide enough.
template <class S, class T, class A, bool tpl_bConvert>
void WeightedReadAs(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkTarget, const RotArgs& a)
{
    // When the check fails the call ends silently; nothing reaches the trace either, since Report
    // runs inside Weighted.
    if (Vrel_BlitSelect::ReadableAs<A>(pkAlpha))
    {
        // A is chosen by the caller; the alpha bitmap's own type plays no part once ReadableAs
        // accepts it.
        Weighted<S, T, A, tpl_bConvert>(pkSource, pkAlpha, pkTarget, a);
    }
}

template <class M, class T>
void Colored(Vrel_Bitmap* pkMask, Vrel_Bitmap* pkTarget, const RotArgs& a, Vrel_ColorARGB32 cCol)
{
    // The paint colour is recorded as the first trace colour.
    Report("RotBlit_IntCol", typeid(M), typeid(T), nullptr, pkMask, nullptr, pkTarget, a, cCol, 0);
    Rot<M, T>::RotBlit_IntCol(pkMask, pkTarget, a.uiWidth, a.uiHeight, a.uiSrcX, a.uiSrcY, a.vDstX, a.vDstY,
                              cCol, a.vAngle, a.ulFlags, a.vStretchX, a.vStretchY, a.vRotPosX, a.vRotPosY,
                              a.ubAlpha);
}

// A mask of type A8, A5_2 or (with tpl_bARGB32) ARGB32 paints the colour.
template <class T, bool tpl_bARGB32>
void ColoredBySelectedMask(Vrel_Bitmap* pkMask, Vrel_Bitmap* pkTarget, const RotArgs& a,
                           Vrel_ColorARGB32 cCol)
{
    switch (Vrel_BlitSelect::TypeOf(pkMask))
    {
        case Vrel::BM_ALPHA8:
            // Each mask type instantiates Colored with its own policy, while the target policy T
            // stays fixed.
            Colored<PolA8, T>(pkMask, pkTarget, a, cCol);
            break;
        case Vrel::BM_ALPHA5_2:
            Colored<PolA5_2, T>(pkMask, pkTarget, a, cCol);
            break;
        case Vrel::BM_ARGB32:
            // tpl_bARGB32 is fixed for each target; a target instantiated with false, such as
            // RGB565, draws nothing for an ARGB32 mask.
            if (tpl_bARGB32)
            {
                Colored<PolARGB32, T>(pkMask, pkTarget, a, cCol);
            }
            break;
        default:
            break;
    }
}

template <class M, class T>
void TwoColored(Vrel_Bitmap* pkMask, Vrel_Bitmap* pkTarget, const RotArgs& a, Vrel_ColorARGB32 cCol1,
                Vrel_ColorARGB32 cCol2)
{
    // The mask must be readable as M; otherwise nothing is drawn and nothing is traced.
    if (Vrel_BlitSelect::ReadableAs<M>(pkMask))
    {
        Report("RotBlit_Int2Col", typeid(M), typeid(T), nullptr, pkMask, nullptr, pkTarget, a, cCol1, cCol2);
        Rot<M, T>::RotBlit_Int2Col(pkMask, pkTarget, a.uiWidth, a.uiHeight, a.uiSrcX, a.uiSrcY, a.vDstX,
                                   a.vDstY, cCol1, cCol2, a.vAngle, a.ulFlags, a.vStretchX, a.vStretchY,
                                   a.vRotPosX, a.vRotPosY, a.ubAlpha);
    }
}

inline Vrel_Bitmap* AlphaOrSource(Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkSource)
{
    // A null alpha bitmap makes the source supply its own weights. Below, this is used only for
    // ARGB32 and ARGB4444 sources; for example, RGB565 RotBlitAlpha with an ARGB32 source and no
    // pkAlpha reads the weights from the source through the ARGB32 policy.
    return pkAlpha != nullptr ? pkAlpha : pkSource;
}
} // namespace

// The argument lists of the four operations, for the definitions below.
#define VREL_ROTBLIT_PARAMS                                                                                  \
    Vrel_Bitmap *pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, float vDstX,   \
        float vDstY, float vAngle, Qe_UInt ulFlags, float vStretchX, float vStretchY, float vRotPosX,        \
        float vRotPosY, Qe_UByte ubAlpha, Vrel_Color cColorKey
// The alpha bitmap follows the source, and there is no colour key.
#define VREL_ROTBLITALPHA_PARAMS                                                                             \
    Vrel_Bitmap *pkSource, Vrel_Bitmap *pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,          \
        Qe_UInt uiSrcY, float vDstX, float vDstY, float vAngle, Qe_UInt ulFlags, float vStretchX,            \
        float vStretchY, float vRotPosX, float vRotPosY, Qe_UByte ubAlpha
// The colour sits between vDstY and vAngle, so these lists differ in order from RotArgs;
// VREL_ROT_ARGS copies by name, not by position.
#define VREL_ROTBLITCOLOR_PARAMS                                                                             \
    Vrel_Bitmap *pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, float vDstX,    \
        float vDstY, Vrel_ColorARGB32 cCol, float vAngle, Qe_UInt ulFlags, float vStretchX, float vStretchY, \
        float vRotPosX, float vRotPosY, Qe_UByte ubAlpha
// Two colours take the place of the single colour above.
#define VREL_ROTBLIT2COLOR_PARAMS                                                                            \
    Vrel_Bitmap *pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, float vDstX,    \
        float vDstY, Vrel_ColorARGB32 cCol1, Vrel_ColorARGB32 cCol2, float vAngle, Qe_UInt ulFlags,          \
        float vStretchX, float vStretchY, float vRotPosX, float vRotPosY, Qe_UByte ubAlpha
// The same lists without names, for the operations of formats that draw nothing.
#define VREL_ROTBLIT_TYPES                                                                                   \
    Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, float, float, float, Qe_UInt, float, float, float,     \
        float, Qe_UByte, Vrel_Color
// Each type list must stay in step with its named list, or the empty definitions below stop
// matching their declarations.
#define VREL_ROTBLITALPHA_TYPES                                                                              \
    Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, float, float, float, Qe_UInt, float,     \
        float, float, float, Qe_UByte
#define VREL_ROTBLITCOLOR_TYPES                                                                              \
    Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, float, float, Vrel_ColorARGB32, float, Qe_UInt, float, \
        float, float, float, Qe_UByte
#define VREL_ROTBLIT2COLOR_TYPES                                                                             \
    Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, float, float, Vrel_ColorARGB32, Vrel_ColorARGB32,      \
        float, Qe_UInt, float, float, float, float, Qe_UByte
// Every named list uses the same parameter names, so this one macro builds RotArgs in each of the
// four operations; for example, RotArgs.vAngle gets vAngle wherever that parameter sits in the
// list. The colour key and the colours stay outside it and are passed separately.
#define VREL_ROT_ARGS                                                                                        \
    const RotArgs a = {uiWidth, uiHeight,  uiSrcX,    uiSrcY,   vDstX,    vDstY,  vAngle,                    \
                       ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha}

// ---------------------------------------------------------------------------------------------------------
// ARGB32
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapARGB32::RotBlit(VREL_ROTBLIT_PARAMS)
{
    VREL_ROT_ARGS;
    // Only an RGB32 source can use the colour key here; the other sources go through Convert,
    // where BLIT_COLORKEY is not checked and reaches the family only inside ulFlags.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            IntOrKey<PolRGB32, PolARGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ARGB32:
            // Even an ARGB32 source into an ARGB32 target takes the converted form.
            Convert<PolARGB32, PolARGB32>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA8:
            // A8 and A5_2 sources are converted too, with their texels read through their own
            // policies.
            Convert<PolA8, PolARGB32>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            Convert<PolA5_2, PolARGB32>(pkSource, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB32::RotBlitAlpha(VREL_ROTBLITALPHA_PARAMS)
{
    VREL_ROT_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // RGB32 texels are copied as they are (false), and the weights come from pkAlpha
            // alone.
            WeightedBySelectedAlpha<PolRGB32, PolARGB32, false>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ARGB32:
            // The 32-bit layouts agree: the RGB32 instance copies the texels as they are.
            WeightedBySelectedAlpha<PolRGB32, PolARGB32, false>(pkSource, AlphaOrSource(pkAlpha, pkSource),
                                                                this, a);
            break;
        case Vrel::BM_RGB565:
            // The 16-bit and alpha-only sources are converted, and each still needs an alpha
            // bitmap of a selectable type.
            WeightedBySelectedAlpha<PolRGB565, PolARGB32, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA8:
            WeightedBySelectedAlpha<PolA8, PolARGB32, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            WeightedBySelectedAlpha<PolA5_2, PolARGB32, true>(pkSource, pkAlpha, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB32::RotBlitColor(VREL_ROTBLITCOLOR_PARAMS)
{
    VREL_ROT_ARGS;
    // true lets an ARGB32 mask paint here as well as A8 and A5_2 masks.
    ColoredBySelectedMask<PolARGB32, true>(pkAlpha, this, a, cCol);
}

void Vrel_BitmapARGB32::RotBlit2Color(VREL_ROTBLIT2COLOR_PARAMS)
{
    VREL_ROT_ARGS;
    // Two-colour blits take only masks readable as A5_2.
    TwoColored<PolA5_2, PolARGB32>(pkAlpha, this, a, cCol1, cCol2);
}

// ---------------------------------------------------------------------------------------------------------
// RGB32
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapRGB32::RotBlit(VREL_ROTBLIT_PARAMS)
{
    VREL_ROT_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // Same format: the texels are copied as they are, and keyed when BLIT_COLORKEY is set.
            IntOrKey<PolRGB32, PolRGB32>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_ARGB32:
            Convert<PolARGB32, PolRGB32>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA8:
            Convert<PolA8, PolRGB32>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            Convert<PolA5_2, PolRGB32>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB4444:
            // Written through the ARGB32 policy: the same 32-bit layout.
            ConvertWithoutKey<PolARGB4444, PolARGB32>(pkSource, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB32::RotBlitAlpha(VREL_ROTBLITALPHA_PARAMS)
{
    VREL_ROT_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // Unlike on the ARGB32 target, an RGB32 source is converted here (true).
            WeightedBySelectedAlpha<PolRGB32, PolRGB32, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ARGB32:
            // Without an alpha bitmap the ARGB32 source weights itself, and its own type then
            // chooses the alpha policy.
            WeightedBySelectedAlpha<PolARGB32, PolRGB32, true>(pkSource, AlphaOrSource(pkAlpha, pkSource),
                                                               this, a);
            break;
        case Vrel::BM_ALPHA8:
            // Alpha-only sources read their weight bitmap as A8 whatever its type, when ReadableAs
            // allows it.
            WeightedReadAs<PolA8, PolRGB32, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            WeightedReadAs<PolA5_2, PolRGB32, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB565:
            // RGB565 sources need an alpha bitmap whose type is exactly A8; there is no ReadableAs
            // fallback.
            if (Vrel_BlitSelect::TypeOf(pkAlpha) == Vrel::BM_ALPHA8)
            {
                Weighted<PolRGB565, PolRGB32, PolA8, true>(pkSource, pkAlpha, this, a);
            }
            break;
        case Vrel::BM_ARGB4444:
            // As in RotBlit, the target is written through the ARGB32 policy; the weights are read
            // as ARGB4444 from pkAlpha or, when it is null, from the source.
            WeightedReadAs<PolARGB4444, PolARGB32, PolARGB4444, true>(
                pkSource, AlphaOrSource(pkAlpha, pkSource), this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB32::RotBlitColor(VREL_ROTBLITCOLOR_PARAMS)
{
    VREL_ROT_ARGS;
    ColoredBySelectedMask<PolRGB32, true>(pkAlpha, this, a, cCol);
}

void Vrel_BitmapRGB32::RotBlit2Color(VREL_ROTBLIT2COLOR_PARAMS)
{
    VREL_ROT_ARGS;
    TwoColored<PolA5_2, PolRGB32>(pkAlpha, this, a, cCol1, cCol2);
}

// ---------------------------------------------------------------------------------------------------------
// RGB565
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapRGB565::RotBlit(VREL_ROTBLIT_PARAMS)
{
    VREL_ROT_ARGS;
    // Only the RGB565 source is keyable. RGB32, ARGB32 and ARGB4444 sources draw nothing with
    // BLIT_COLORKEY, while A8 and A5_2 sources go through Convert without that check.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB565:
            IntOrKey<PolRGB565, PolRGB565>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB32:
            // An RGB32 source, keyable on the RGB32 and ARGB32 targets, is not keyable here.
            ConvertWithoutKey<PolRGB32, PolRGB565>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            ConvertWithoutKey<PolARGB32, PolRGB565>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB4444:
            ConvertWithoutKey<PolARGB4444, PolRGB565>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA8:
            Convert<PolA8, PolRGB565>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            Convert<PolA5_2, PolRGB565>(pkSource, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB565::RotBlitAlpha(VREL_ROTBLITALPHA_PARAMS)
{
    VREL_ROT_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB565:
            // The same format is copied as is (false); every case here reads its weights through a
            // policy fixed in the call, not chosen by the alpha bitmap's type.
            WeightedReadAs<PolRGB565, PolRGB565, PolA8, false>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB32:
            WeightedReadAs<PolRGB32, PolRGB565, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA8:
            WeightedReadAs<PolA8, PolRGB565, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            WeightedReadAs<PolA5_2, PolRGB565, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ARGB32:
            // The two sources that carry alpha fall back to their own weights and read them in
            // their own format.
            WeightedReadAs<PolARGB32, PolRGB565, PolARGB32, true>(pkSource, AlphaOrSource(pkAlpha, pkSource),
                                                                  this, a);
            break;
        case Vrel::BM_ARGB4444:
            WeightedReadAs<PolARGB4444, PolRGB565, PolARGB4444, true>(
                pkSource, AlphaOrSource(pkAlpha, pkSource), this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB565::RotBlitColor(VREL_ROTBLITCOLOR_PARAMS)
{
    VREL_ROT_ARGS;
    // false: an ARGB32 mask draws nothing on this target.
    ColoredBySelectedMask<PolRGB565, false>(pkAlpha, this, a, cCol);
}

void Vrel_BitmapRGB565::RotBlit2Color(VREL_ROTBLIT2COLOR_PARAMS)
{
    VREL_ROT_ARGS;
    // Two-colour masks are chosen by type, A8 or A5_2, and are then also checked as readable in
    // that format.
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
void Vrel_BitmapRGB555::RotBlit(VREL_ROTBLIT_PARAMS)
{
    VREL_ROT_ARGS;
    // Only RGB32 goes through ConvertWithoutKey here; ARGB32 takes plain Convert, unlike on the
    // RGB565 target.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB555:
            IntOrKey<PolRGB555, PolRGB555>(pkSource, this, a, cColorKey);
            break;
        case Vrel::BM_RGB32:
            ConvertWithoutKey<PolRGB32, PolRGB555>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            Convert<PolARGB32, PolRGB555>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA8:
            Convert<PolA8, PolRGB555>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            Convert<PolA5_2, PolRGB555>(pkSource, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB555::RotBlitAlpha(VREL_ROTBLITALPHA_PARAMS)
{
    VREL_ROT_ARGS;
    // Every source, ARGB32 included, reads its weights as A8 from pkAlpha; there is no fallback to
    // the source's own alpha.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB555:
            WeightedReadAs<PolRGB555, PolRGB555, PolA8, false>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB32:
            WeightedReadAs<PolRGB32, PolRGB555, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ARGB32:
            WeightedReadAs<PolARGB32, PolRGB555, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA8:
            WeightedReadAs<PolA8, PolRGB555, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            WeightedReadAs<PolA5_2, PolRGB555, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapRGB555::RotBlitColor(VREL_ROTBLITCOLOR_PARAMS)
{
    VREL_ROT_ARGS;
    ColoredBySelectedMask<PolRGB555, true>(pkAlpha, this, a, cCol);
}

void Vrel_BitmapRGB555::RotBlit2Color(VREL_ROTBLIT2COLOR_PARAMS)
{
    VREL_ROT_ARGS;
    // Two-colour masks here must be readable as A8, not as A5_2 as on the 32-bit targets.
    TwoColored<PolA8, PolRGB555>(pkAlpha, this, a, cCol1, cCol2);
}

// ---------------------------------------------------------------------------------------------------------
// ARGB4444: every instance writes 16-bit pixels through the ARGB4444 policy.
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapARGB4444::RotBlit(VREL_ROTBLIT_PARAMS)
{
    VREL_ROT_ARGS;
    (void)cColorKey; // no source of this target is keyed
    // There is no ARGB4444 source case, so a source of this target's own format draws nothing.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            ConvertWithoutKey<PolRGB32, PolARGB4444>(pkSource, this, a);
            break;
        case Vrel::BM_ARGB32:
            Convert<PolARGB32, PolARGB4444>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA8:
            Convert<PolA8, PolARGB4444>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            Convert<PolA5_2, PolARGB4444>(pkSource, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB4444::RotBlitAlpha(VREL_ROTBLITALPHA_PARAMS)
{
    VREL_ROT_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // Every source is converted, and the weights come from an alpha bitmap selected by
            // type.
            WeightedBySelectedAlpha<PolRGB32, PolARGB4444, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_RGB565:
            WeightedBySelectedAlpha<PolRGB565, PolARGB4444, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA8:
            WeightedBySelectedAlpha<PolA8, PolARGB4444, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA5_2:
            WeightedBySelectedAlpha<PolA5_2, PolARGB4444, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ARGB32:
            // The ARGB32 source may weight itself when pkAlpha is null.
            WeightedBySelectedAlpha<PolARGB32, PolARGB4444, true>(pkSource, AlphaOrSource(pkAlpha, pkSource),
                                                                  this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapARGB4444::RotBlitColor(VREL_ROTBLITCOLOR_PARAMS)
{
    VREL_ROT_ARGS;
    ColoredBySelectedMask<PolARGB4444, true>(pkAlpha, this, a, cCol);
}

void Vrel_BitmapARGB4444::RotBlit2Color(VREL_ROTBLIT2COLOR_PARAMS)
{
    VREL_ROT_ARGS;
    // Two colours come from A5_2-readable masks, as on the 32-bit targets.
    TwoColored<PolA5_2, PolARGB4444>(pkAlpha, this, a, cCol1, cCol2);
}

// ---------------------------------------------------------------------------------------------------------
// A8
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapA8::RotBlit(VREL_ROTBLIT_PARAMS)
{
    VREL_ROT_ARGS;
    (void)cColorKey; // no source of this target is keyed
    // Only RGB32 and A8 sources draw into an A8 target.
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            ConvertWithoutKey<PolRGB32, PolA8>(pkSource, this, a);
            break;
        case Vrel::BM_ALPHA8:
            // Int is called directly, so BLIT_COLORKEY never selects the keyed form here and
            // cColorKey is dropped.
            Int<PolA8, PolA8>(pkSource, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapA8::RotBlitAlpha(VREL_ROTBLITALPHA_PARAMS)
{
    VREL_ROT_ARGS;
    switch (pkSource->GetType())
    {
        case Vrel::BM_RGB32:
            // Both sources read their weights as A8; only the A8 source is copied unconverted.
            WeightedReadAs<PolRGB32, PolA8, PolA8, true>(pkSource, pkAlpha, this, a);
            break;
        case Vrel::BM_ALPHA8:
            WeightedReadAs<PolA8, PolA8, PolA8, false>(pkSource, pkAlpha, this, a);
            break;
        default:
            break;
    }
}

void Vrel_BitmapA8::RotBlitColor(VREL_ROTBLITCOLOR_PARAMS)
{
    VREL_ROT_ARGS;
    // Masks are accepted if readable as A8, not through a type switch, so the mask's declared type
    // alone neither admits nor rejects it.
    if (Vrel_BlitSelect::ReadableAs<PolA8>(pkAlpha))
    {
        Colored<PolA8, PolA8>(pkAlpha, this, a, cCol);
    }
}

void Vrel_BitmapA8::RotBlit2Color(VREL_ROTBLIT2COLOR_PARAMS)
{
    VREL_ROT_ARGS;
    // Two colours come from an A8-readable mask, with the same policy for mask and target.
    TwoColored<PolA8, PolA8>(pkAlpha, this, a, cCol1, cCol2);
}

// ---------------------------------------------------------------------------------------------------------
// A1: only RGB32 sources without colour key.
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapA1::RotBlit(VREL_ROTBLIT_PARAMS)
{
    VREL_ROT_ARGS;
    (void)cColorKey; // no source of this target is keyed
    // Any other source type leaves the bitmap unchanged, and so does BLIT_COLORKEY with an RGB32
    // source.
    if (pkSource->GetType() == Vrel::BM_RGB32)
    {
        ConvertWithoutKey<PolRGB32, PolA1>(pkSource, this, a);
    }
}

// Weighted, colour and two-colour blits into A1 draw nothing; the type lists only keep the
// signatures matching.
void Vrel_BitmapA1::RotBlitAlpha(VREL_ROTBLITALPHA_TYPES) {}

void Vrel_BitmapA1::RotBlitColor(VREL_ROTBLITCOLOR_TYPES) {}

void Vrel_BitmapA1::RotBlit2Color(VREL_ROTBLIT2COLOR_TYPES) {}

// ---------------------------------------------------------------------------------------------------------
// A5_2: a source-only format.
// ---------------------------------------------------------------------------------------------------------
void Vrel_BitmapA5_2::RotBlit(VREL_ROTBLIT_TYPES) {}

// All four operations leave an A5_2 bitmap unchanged as a target; in this file the format appears
// only as a source, a mask or a weight bitmap.
void Vrel_BitmapA5_2::RotBlitAlpha(VREL_ROTBLITALPHA_TYPES) {}

void Vrel_BitmapA5_2::RotBlitColor(VREL_ROTBLITCOLOR_TYPES) {}

void Vrel_BitmapA5_2::RotBlit2Color(VREL_ROTBLIT2COLOR_TYPES) {}
