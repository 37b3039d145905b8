// Helpers of the rotated-blit tests: the family templates named by their policies, the geometry of a blit
// as one record, every instance the format bitmaps' rotated entry points use behind one call signature,
// and a kernel that records where the row walk samples. Bitmaps come from the scaled-blit helpers (pixel
// memory of exactly their size, so that the sanitizers catch any access outside them).
#ifndef VREL_ROTTESTSUPPORT_H
#define VREL_ROTTESTSUPPORT_H

#include "tests/renderer/Vrel_StretchTestSupport.h"

#include "renderer/Vrel_RotBlit.h"

#include <functional>
#include <string>
#include <vector>

namespace vrel_rot_test
{
using namespace vrel_stretch_test;

typedef Vrel_PixelA1_Access A1;

template <class S, class T>
using Rot = Vrel_RotBlit<typename S::Pixel, typename S::Offset, S, typename T::Pixel, typename T::Offset, T>;
template <class S, class T, class M>
using RotAlpha = Vrel_RotBlitAlpha<typename S::Pixel, typename S::Offset, S, typename T::Pixel,
                                   typename T::Offset, T, typename M::Pixel, typename M::Offset, M>;

const float kPi = 3.14159265358979f;

// The geometry of one blit: source rectangle, target point, angle, scale and rotation point.
struct Geometry
{
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    Qe_UInt uiSrcX;
    Qe_UInt uiSrcY;
    float vDstX;
    float vDstY;
    float vAngle;
    float vStretchX;
    float vStretchY;
    float vRotPosX;
    float vRotPosY;
};

// A geometry with the name of the case it stands for, for tables of cases.
struct NamedGeometry
{
    const char* pcName;
    Geometry g;
};

// Any family operation with its colours or key bound: source (or mask), alpha bitmap (used only by the
// alpha-bitmap families), target, geometry, flags and global alpha.
typedef std::function<void(Vrel_Bitmap*, Vrel_Bitmap*, Vrel_Bitmap*, const Geometry&, Qe_Flag, Qe_UByte)>
    RotBlitter;

struct RotInstance
{
    std::string kName;
    Qe_UInt uiSource;
    Qe_UInt uiAlpha; // 0: no alpha bitmap
    Qe_UInt uiTarget;
    RotBlitter fnBlit;
};

template <class S, class T>
inline RotBlitter IntBlitter()
{
    return
        [](Vrel_Bitmap* s, Vrel_Bitmap*, Vrel_Bitmap* d, const Geometry& g, Qe_Flag ulFlags, Qe_UByte ubAlpha)
    {
        Rot<S, T>::RotBlit_Int(s, d, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, g.vAngle,
                               ulFlags, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, ubAlpha);
    };
}
template <class S, class T>
inline RotBlitter KeyedBlitter(Vrel_Color cKey)
{
    return [cKey](Vrel_Bitmap* s, Vrel_Bitmap*, Vrel_Bitmap* d, const Geometry& g, Qe_Flag ulFlags,
                  Qe_UByte ubAlpha)
    {
        Rot<S, T>::RotBlit_Int_CK(s, d, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, g.vAngle,
                                  ulFlags, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, ubAlpha, cKey);
    };
}
template <class S, class T>
inline RotBlitter ConvertBlitter()
{
    return
        [](Vrel_Bitmap* s, Vrel_Bitmap*, Vrel_Bitmap* d, const Geometry& g, Qe_Flag ulFlags, Qe_UByte ubAlpha)
    {
        Rot<S, T>::RotBlit_RGB(s, d, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, g.vAngle,
                               ulFlags, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, ubAlpha);
    };
}
template <class S, class T>
inline RotBlitter ColorBlitter(Vrel_ColorARGB32 cCol)
{
    return [cCol](Vrel_Bitmap* s, Vrel_Bitmap*, Vrel_Bitmap* d, const Geometry& g, Qe_Flag ulFlags,
                  Qe_UByte ubAlpha)
    {
        Rot<S, T>::RotBlit_IntCol(s, d, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, cCol,
                                  g.vAngle, ulFlags, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY,
                                  ubAlpha);
    };
}
template <class S, class T>
inline RotBlitter TwoColorBlitter(Vrel_ColorARGB32 cCol1, Vrel_ColorARGB32 cCol2)
{
    return [cCol1, cCol2](Vrel_Bitmap* s, Vrel_Bitmap*, Vrel_Bitmap* d, const Geometry& g, Qe_Flag ulFlags,
                          Qe_UByte ubAlpha)
    {
        Rot<S, T>::RotBlit_Int2Col(s, d, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, cCol1,
                                   cCol2, g.vAngle, ulFlags, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY,
                                   ubAlpha);
    };
}
template <class S, class T, class M, bool tpl_bConvert>
inline RotBlitter AlphaBlitter()
{
    return [](Vrel_Bitmap* s, Vrel_Bitmap* m, Vrel_Bitmap* d, const Geometry& g, Qe_Flag ulFlags,
              Qe_UByte ubAlpha)
    {
        if (tpl_bConvert)
        {
            RotAlpha<S, T, M>::RotBlit_RGBAlpha(s, m, d, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX,
                                                g.vDstY, g.vAngle, ulFlags, g.vStretchX, g.vStretchY,
                                                g.vRotPosX, g.vRotPosY, ubAlpha);
        }
        else
        {
            RotAlpha<S, T, M>::RotBlit_IntAlpha(s, m, d, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX,
                                                g.vDstY, g.vAngle, ulFlags, g.vStretchX, g.vStretchY,
                                                g.vRotPosX, g.vRotPosY, ubAlpha);
        }
    };
}

template <class A>
inline std::string PolicyName()
{
    return TypeName(TypeOf<A>::kType);
}
template <>
inline std::string PolicyName<A1>()
{
    return "A1";
}

// Bitmap type of the bitmaps a target policy writes (A1 included).
template <class A>
inline Qe_UInt TargetType()
{
    return TypeOf<A>::kType;
}
template <>
inline Qe_UInt TargetType<A1>()
{
    return Vrel::BM_ALPHA1;
}

template <class S, class T>
inline void AddCopy(std::vector<RotInstance>& v, Qe_UInt uiTarget = TargetType<T>())
{
    v.push_back({"Int " + PolicyName<S>() + " -> " + TypeName(uiTarget), TypeOf<S>::kType, 0, uiTarget,
                 IntBlitter<S, T>()});
}
template <class S, class T>
inline void AddKeyed(std::vector<RotInstance>& v, Vrel_Color cKey)
{
    v.push_back({"Int_CK " + PolicyName<S>() + " -> " + PolicyName<T>(), TypeOf<S>::kType, 0, TargetType<T>(),
                 KeyedBlitter<S, T>(cKey)});
}
template <class S, class T>
inline void AddConvert(std::vector<RotInstance>& v, Qe_UInt uiTarget = TargetType<T>())
{
    v.push_back({"RGB " + PolicyName<S>() + " -> " + PolicyName<T>() + " (" + TypeName(uiTarget) + ")",
                 TypeOf<S>::kType, 0, uiTarget, ConvertBlitter<S, T>()});
}
template <class S, class T, class M, bool tpl_bConvert>
inline void AddAlpha(std::vector<RotInstance>& v, Qe_UInt uiTarget = TargetType<T>())
{
    v.push_back({std::string(tpl_bConvert ? "RGBAlpha " : "IntAlpha ") + PolicyName<S>() + " / " +
                     PolicyName<M>() + " -> " + PolicyName<T>() + " (" + TypeName(uiTarget) + ")",
                 TypeOf<S>::kType, TypeOf<M>::kType, uiTarget, AlphaBlitter<S, T, M, tpl_bConvert>()});
}
template <class S, class T>
inline void AddMask(std::vector<RotInstance>& v, Vrel_ColorARGB32 cCol)
{
    v.push_back({"IntCol " + PolicyName<S>() + " -> " + PolicyName<T>(), TypeOf<S>::kType, 0, TargetType<T>(),
                 ColorBlitter<S, T>(cCol)});
}
template <class S, class T>
inline void AddTwoColor(std::vector<RotInstance>& v, Vrel_ColorARGB32 cCol1, Vrel_ColorARGB32 cCol2)
{
    v.push_back({"Int2Col " + PolicyName<S>() + " -> " + PolicyName<T>(), TypeOf<S>::kType, 0,
                 TargetType<T>(), TwoColorBlitter<S, T>(cCol1, cCol2)});
}

// Every instance the format bitmaps' rotated entry points call. The key 0x123 is held by no test image
// by chance; mask colours are mid-grey and white in the target's own format.
inline std::vector<RotInstance> AllRotInstances()
{
    std::vector<RotInstance> v;
    const Vrel_Color k = 0x123;
    AddCopy<RGB32, ARGB32>(v);
    AddCopy<RGB32, RGB32>(v);
    AddCopy<RGB565, RGB565>(v);
    AddCopy<RGB555, RGB555>(v);
    AddCopy<A8, A8>(v);
    AddKeyed<RGB32, ARGB32>(v, k);
    AddKeyed<RGB32, RGB32>(v, k);
    AddKeyed<RGB565, RGB565>(v, k);
    AddKeyed<RGB555, RGB555>(v, k);

    AddConvert<ARGB32, ARGB32>(v);
    AddConvert<A8, ARGB32>(v);
    AddConvert<A5_2, ARGB32>(v);
    AddConvert<ARGB32, RGB32>(v);
    AddConvert<A8, RGB32>(v);
    AddConvert<A5_2, RGB32>(v);
    AddConvert<ARGB4444, ARGB32>(v, Vrel::BM_RGB32);
    AddConvert<RGB32, RGB565>(v);
    AddConvert<ARGB32, RGB565>(v);
    AddConvert<ARGB4444, RGB565>(v);
    AddConvert<A8, RGB565>(v);
    AddConvert<A5_2, RGB565>(v);
    AddConvert<RGB32, RGB555>(v);
    AddConvert<ARGB32, RGB555>(v);
    AddConvert<A8, RGB555>(v);
    AddConvert<A5_2, RGB555>(v);
    AddConvert<RGB32, ARGB4444>(v);
    AddConvert<ARGB32, ARGB4444>(v);
    AddConvert<A8, ARGB4444>(v);
    AddConvert<A5_2, ARGB4444>(v);
    AddConvert<RGB32, A8>(v);
    AddConvert<RGB32, A1>(v);

    AddAlpha<RGB32, ARGB32, A8, false>(v);
    AddAlpha<RGB32, ARGB32, A5_2, false>(v);
    AddAlpha<RGB32, ARGB32, ARGB32, false>(v);
    AddAlpha<RGB565, RGB565, A8, false>(v);
    AddAlpha<RGB555, RGB555, A8, false>(v);
    AddAlpha<A8, A8, A8, false>(v);
    AddAlpha<RGB565, ARGB32, A8, true>(v);
    AddAlpha<A8, ARGB32, A5_2, true>(v);
    AddAlpha<A5_2, ARGB32, ARGB32, true>(v);
    AddAlpha<RGB32, RGB32, A8, true>(v);
    AddAlpha<ARGB32, RGB32, ARGB32, true>(v);
    AddAlpha<A8, RGB32, A8, true>(v);
    AddAlpha<A5_2, RGB32, A8, true>(v);
    AddAlpha<RGB565, RGB32, A8, true>(v);
    AddAlpha<ARGB4444, ARGB32, ARGB4444, true>(v, Vrel::BM_RGB32);
    AddAlpha<RGB32, RGB565, A8, true>(v);
    AddAlpha<A8, RGB565, A8, true>(v);
    AddAlpha<A5_2, RGB565, A8, true>(v);
    AddAlpha<ARGB32, RGB565, ARGB32, true>(v);
    AddAlpha<ARGB4444, RGB565, ARGB4444, true>(v);
    AddAlpha<RGB32, RGB555, A8, true>(v);
    AddAlpha<ARGB32, RGB555, A8, true>(v);
    AddAlpha<A8, RGB555, A8, true>(v);
    AddAlpha<A5_2, RGB555, A8, true>(v);
    AddAlpha<RGB32, ARGB4444, A8, true>(v);
    AddAlpha<RGB565, ARGB4444, A5_2, true>(v);
    AddAlpha<ARGB32, ARGB4444, ARGB32, true>(v);
    AddAlpha<RGB32, A8, A8, true>(v);

    AddMask<A8, ARGB32>(v, 0xFF808080);
    AddMask<A5_2, ARGB32>(v, 0xFF808080);
    AddMask<ARGB32, ARGB32>(v, 0xFF808080);
    AddMask<A8, RGB32>(v, 0x808080);
    AddMask<A5_2, RGB32>(v, 0x808080);
    AddMask<ARGB32, RGB32>(v, 0x808080);
    AddMask<A8, RGB555>(v, 0x4210);
    AddMask<A5_2, RGB555>(v, 0x4210);
    AddMask<ARGB32, RGB555>(v, 0x4210);
    AddMask<A8, RGB565>(v, 0x8410);
    AddMask<A5_2, RGB565>(v, 0x8410);
    AddMask<A8, ARGB4444>(v, 0xF888);
    AddMask<ARGB32, ARGB4444>(v, 0xF888);
    AddMask<A8, A8>(v, 0x80);

    AddTwoColor<A5_2, ARGB32>(v, 0xFF808080, 0xFFFFFFFF);
    AddTwoColor<A5_2, RGB32>(v, 0x808080, 0xFFFFFF);
    AddTwoColor<A5_2, ARGB4444>(v, 0xF888, 0xFFFF);
    AddTwoColor<A8, RGB565>(v, 0x8410, 0xFFFF);
    AddTwoColor<A5_2, RGB565>(v, 0x8410, 0xFFFF);
    AddTwoColor<A8, RGB555>(v, 0x4210, 0x7FFF);
    AddTwoColor<A8, A8>(v, 0x80, 0xFF);
    return v;
}

// Target pixel (0, 0) after a blit of a uniform 2 x 2 source (and alpha bitmap, when uiAlphaType is not 0)
// onto a uniform 2 x 2 target at angle 0 and scale 1.
inline Qe_UInt OnePixel(const RotBlitter& fnBlit, Qe_UInt uiSourceType, Qe_UInt uiTexel, Qe_UInt uiTargetType,
                        Qe_UInt uiBefore, Qe_UByte ubAlpha, Qe_UInt uiAlphaType = 0, Qe_UInt uiAlphaValue = 0,
                        Qe_Flag ulFlags = 0)
{
    ExactBitmap kSource(uiSourceType, 2, 2);
    ExactBitmap kAlpha(AlphaType(uiAlphaType), 2, 2);
    ExactBitmap kTarget(uiTargetType, 2, 2);
    kSource.Fill(uiTexel);
    kAlpha.Fill(uiAlphaValue);
    kTarget.Fill(uiBefore);
    fnBlit(kSource.get(), uiAlphaType != 0 ? kAlpha.get() : nullptr, kTarget.get(),
           {2, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0}, ulFlags, ubAlpha);
    return kTarget.Get(0, 0);
}

// A kernel that records, for every pixel the walk hands it, the target column and row and the source
// position; written through the walk of an A8 target.
struct Sample
{
    Qe_Int iX;
    Qe_Int iY;
    Qe_Int64 v;
    Qe_Int64 u;
};
struct RecordingKernel
{
    const Vrel_Bitmap* pkTarget;
    std::vector<Sample>* pkSamples;

    template <bool tpl_bBilinear, bool tpl_bOpaque>
    void Pixel(Qe_Int64 v, Qe_Int64 u, Vrel_OffsetA8 kOffset) const
    {
        const ptrdiff_t iByte = kOffset - static_cast<Vrel_OffsetA8>(pkTarget->GetData());
        const ptrdiff_t iPitch = static_cast<ptrdiff_t>(pkTarget->GetPitch());
        pkSamples->push_back(
            {static_cast<Qe_Int>(iByte % iPitch), static_cast<Qe_Int>(iByte / iPitch), v, u});
    }
};

// Where a blit of the geometry samples, on an A8 target of the given size and clip rectangle.
inline std::vector<Sample> Walk(const Vrel_Bitmap* pkSource, Vrel_Bitmap* pkTarget, const Geometry& g,
                                Qe_Flag ulFlags)
{
    std::vector<Sample> kSamples;
    const Vrel_RotArgs a = {g.uiWidth, g.uiHeight, g.uiSrcX,    g.uiSrcY,    g.vDstX,    g.vDstY,
                            g.vAngle,  ulFlags,    g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY};
    const RecordingKernel kKernel = {pkTarget, &kSamples};
    Vrel_RotRun<Vrel_OffsetA8, A8>(a, pkSource, nullptr, pkTarget, 255, kKernel);
    return kSamples;
}
} // namespace vrel_rot_test

#endif // VREL_ROTTESTSUPPORT_H
