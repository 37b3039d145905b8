// Helpers of the scaled-blit tests: bitmaps over pixel memory of exactly their size (so that the
// sanitizers catch any read or write outside them), the family templates named by their policies, and
// the set-up as a record.
#ifndef VREL_STRETCHTESTSUPPORT_H
#define VREL_STRETCHTESTSUPPORT_H

#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_BitmapA1.h"
#include "renderer/Vrel_BitmapA5_2.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapARGB4444.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB555.h"
#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_StretchBlit.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vrel_stretch_test
{
typedef Vrel_PixelRGB32_Access RGB32;
typedef Vrel_PixelARGB32_Access ARGB32;
typedef Vrel_PixelRGB565_Access RGB565;
typedef Vrel_PixelRGB555_Access RGB555;
typedef Vrel_PixelARGB4444_Access ARGB4444;
typedef Vrel_PixelA8_Access A8;
typedef Vrel_PixelA5_2_Access A5_2;

// The family of source policy S into target policy T, and through alpha policy M.
template <class S, class T>
using Stretch =
    Vrel_StretchBlit<typename S::Pixel, typename S::Offset, S, typename T::Pixel, typename T::Offset, T>;
template <class S, class T, class M>
using StretchAlpha = Vrel_StretchBlitAlpha<typename S::Pixel, typename S::Offset, S, typename T::Pixel,
                                           typename T::Offset, T, typename M::Pixel, typename M::Offset, M>;

const Qe_Flag kBilinear = Vrel_Bitmap::BLIT_BILINEAR;
// Both samplings: nearest and bilinear.
const Qe_Flag kaSamplings[] = {0, kBilinear};

inline Qe_UInt BytesPerPixel(Qe_UInt uiType)
{
    switch (uiType)
    {
        case Vrel::BM_RGB32:
        case Vrel::BM_ARGB32:
            return 4;
        case Vrel::BM_RGB565:
        case Vrel::BM_RGB555:
        case Vrel::BM_ARGB4444:
            return 2;
        default:
            return 1;
    }
}

inline std::string TypeName(Qe_UInt uiType)
{
    switch (uiType)
    {
        case Vrel::BM_RGB32:
            return "RGB32";
        case Vrel::BM_ARGB32:
            return "ARGB32";
        case Vrel::BM_ALPHA8:
            return "A8";
        case Vrel::BM_RGB565:
            return "RGB565";
        case Vrel::BM_RGB555:
            return "RGB555";
        case Vrel::BM_ALPHA5_2:
            return "A5_2";
        case Vrel::BM_ARGB4444:
            return "ARGB4444";
        default:
            return "type " + std::to_string(uiType);
    }
}

// A bitmap of one format over a heap buffer of exactly width x height pixels, zeroed.
class ExactBitmap
{
public:
    ExactBitmap(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight)
        : m_uiBytes(BytesPerPixel(uiType)),
          m_pubMemory(new Qe_UByte[static_cast<size_t>(uiWidth) * uiHeight * m_uiBytes])
    {
        std::memset(m_pubMemory.get(), 0, static_cast<size_t>(uiWidth) * uiHeight * m_uiBytes);
        void* pv = m_pubMemory.get();
        const Qe_UByte ubRam = Vrel::BBT_RAM;
        switch (uiType)
        {
            case Vrel::BM_RGB32:
                m_pkBitmap.reset(new Vrel_BitmapRGB32(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_ARGB32:
                m_pkBitmap.reset(new Vrel_BitmapARGB32(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_ALPHA8:
                m_pkBitmap.reset(new Vrel_BitmapA8(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_RGB565:
                m_pkBitmap.reset(new Vrel_BitmapRGB565(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_RGB555:
                m_pkBitmap.reset(new Vrel_BitmapRGB555(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_ALPHA5_2:
                m_pkBitmap.reset(new Vrel_BitmapA5_2(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_ARGB4444:
                m_pkBitmap.reset(new Vrel_BitmapARGB4444(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_ALPHA1: // rows of whole bytes; Get and Set see the memory byte by byte
                m_pkBitmap.reset(new Vrel_BitmapA1(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            default:
                break;
        }
    }

    Vrel_Bitmap* get() const { return m_pkBitmap.get(); }
    Vrel_Bitmap* operator->() const { return m_pkBitmap.get(); }
    Qe_UInt Width() const { return m_pkBitmap->GetWidth(); }
    Qe_UInt Height() const { return m_pkBitmap->GetHeight(); }

    Qe_UInt Get(Qe_UInt x, Qe_UInt y) const
    {
        Qe_UInt ui = 0;
        std::memcpy(&ui, Pixel(x, y), m_uiBytes);
        return ui;
    }
    void Set(Qe_UInt x, Qe_UInt y, Qe_UInt uiValue) { std::memcpy(Pixel(x, y), &uiValue, m_uiBytes); }
    void Fill(Qe_UInt uiValue)
    {
        for (Qe_UInt y = 0; y < Height(); ++y)
        {
            for (Qe_UInt x = 0; x < Width(); ++x)
            {
                Set(x, y, uiValue);
            }
        }
    }
    // Row y set from a list of values.
    void SetRow(Qe_UInt y, const std::vector<Qe_UInt>& kValues)
    {
        for (Qe_UInt x = 0; x < kValues.size() && x < Width(); ++x)
        {
            Set(x, y, kValues[x]);
        }
    }
    std::vector<Qe_UInt> Row(Qe_UInt y) const
    {
        std::vector<Qe_UInt> kRow;
        for (Qe_UInt x = 0; x < Width(); ++x)
        {
            kRow.push_back(Get(x, y));
        }
        return kRow;
    }
    // Every pixel, row by row.
    std::vector<Qe_UInt> Pixels() const
    {
        std::vector<Qe_UInt> kAll;
        for (Qe_UInt y = 0; y < Height(); ++y)
        {
            const std::vector<Qe_UInt> kRow = Row(y);
            kAll.insert(kAll.end(), kRow.begin(), kRow.end());
        }
        return kAll;
    }
    // Fills with a pattern that differs from pixel to pixel.
    void Scramble(Qe_UInt uiSeed)
    {
        Qe_UInt ui = uiSeed * 2654435761u + 12345u;
        for (Qe_UInt y = 0; y < Height(); ++y)
        {
            for (Qe_UInt x = 0; x < Width(); ++x)
            {
                ui = ui * 1664525u + 1013904223u;
                Set(x, y, ui ^ (ui >> 13));
            }
        }
    }

private:
    Qe_UByte* Pixel(Qe_UInt x, Qe_UInt y) const
    {
        return m_pubMemory.get() + (static_cast<size_t>(y) * Width() + x) * m_uiBytes;
    }

    Qe_UInt m_uiBytes;
    std::unique_ptr<Qe_UByte[]> m_pubMemory;
    std::unique_ptr<Vrel_Bitmap> m_pkBitmap;
};

// A pixel value that draws visibly in every blit family: white, opaque, full coverage, inside-colour code.
inline Qe_UInt FullValue(Qe_UInt uiType)
{
    switch (uiType)
    {
        case Vrel::BM_RGB32:
            return 0x00FFFFFF;
        case Vrel::BM_ARGB32:
            return 0xFFFFFFFF;
        case Vrel::BM_RGB565:
        case Vrel::BM_ARGB4444:
            return 0xFFFF;
        case Vrel::BM_RGB555:
            return 0x7FFF;
        case Vrel::BM_ALPHA5_2:
            return 0xFE;
        default:
            return 0xFF;
    }
}

// The type of the alpha bitmap handed to a family: its own alpha type, or an A8 bitmap (not read) for the
// families without one (uiAlpha 0).
inline Qe_UInt AlphaType(Qe_UInt uiAlpha)
{
    return uiAlpha != 0 ? uiAlpha : Qe_UInt(Vrel::BM_ALPHA8);
}

// Bitmap type of the bitmaps a policy reads or writes.
template <class A>
struct TypeOf;
template <>
struct TypeOf<RGB32>
{
    static const Qe_UInt kType = Vrel::BM_RGB32;
};
template <>
struct TypeOf<ARGB32>
{
    static const Qe_UInt kType = Vrel::BM_ARGB32;
};
template <>
struct TypeOf<RGB565>
{
    static const Qe_UInt kType = Vrel::BM_RGB565;
};
template <>
struct TypeOf<RGB555>
{
    static const Qe_UInt kType = Vrel::BM_RGB555;
};
template <>
struct TypeOf<ARGB4444>
{
    static const Qe_UInt kType = Vrel::BM_ARGB4444;
};
template <>
struct TypeOf<A8>
{
    static const Qe_UInt kType = Vrel::BM_ALPHA8;
};
template <>
struct TypeOf<A5_2>
{
    static const Qe_UInt kType = Vrel::BM_ALPHA5_2;
};

// Any family operation with its colours, key or alpha bitmap use bound: source, alpha bitmap (used only
// by the alpha-bitmap families), target, then the shared geometry, flags and global alpha.
typedef std::function<void(const Vrel_Bitmap*, const Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_Int,
                           Qe_Int, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_Flag, Qe_UByte)>
    Blitter;

struct Instance
{
    std::string kName;
    Qe_UInt uiSource;
    Qe_UInt uiAlpha; // 0: no alpha bitmap
    Qe_UInt uiTarget;
    Blitter fnBlit;
    bool bKeyed;
    bool bTargetAlpha; // the target policy stores an alpha
};

template <class T>
inline bool StoresAlpha()
{
    return std::is_same<T, ARGB32>::value || std::is_same<T, ARGB4444>::value;
}

// Same-format and converting copies, unkeyed and keyed (the key is bound).
template <class S, class T>
inline void AddCopies(std::vector<Instance>& rkList, bool bSameFormat, Vrel_Color cKey,
                      Qe_UInt uiTarget = TypeOf<T>::kType)
{
    typedef Stretch<S, T> F;
    for (bool bKey : {false, true})
    {
        Blitter fn;
        if (bSameFormat)
        {
            fn = [bKey, cKey](const Vrel_Bitmap* s, const Vrel_Bitmap*, Vrel_Bitmap* d, Qe_UInt sw,
                              Qe_UInt sh, Qe_Int sx, Qe_Int sy, Qe_UInt dw, Qe_UInt dh, Qe_Int dx, Qe_Int dy,
                              Qe_Flag f, Qe_UByte a)
            {
                if (bKey)
                {
                    F::template StretchBlit_Int<true>(s, d, sw, sh, sx, sy, dw, dh, dx, dy, f, a, cKey);
                }
                else
                {
                    F::template StretchBlit_Int<false>(s, d, sw, sh, sx, sy, dw, dh, dx, dy, f, a, cKey);
                }
            };
        }
        else
        {
            fn = [bKey, cKey](const Vrel_Bitmap* s, const Vrel_Bitmap*, Vrel_Bitmap* d, Qe_UInt sw,
                              Qe_UInt sh, Qe_Int sx, Qe_Int sy, Qe_UInt dw, Qe_UInt dh, Qe_Int dx, Qe_Int dy,
                              Qe_Flag f, Qe_UByte a)
            {
                if (bKey)
                {
                    F::template StretchBlit_RGB<true>(s, d, sw, sh, sx, sy, dw, dh, dx, dy, f, a, cKey);
                }
                else
                {
                    F::template StretchBlit_RGB<false>(s, d, sw, sh, sx, sy, dw, dh, dx, dy, f, a, cKey);
                }
            };
        }
        rkList.push_back({std::string(bSameFormat ? "Int" : "RGB") + (bKey ? "<key> " : " ") +
                              TypeName(TypeOf<S>::kType) + " -> " + TypeName(uiTarget),
                          TypeOf<S>::kType, 0, uiTarget, fn, bKey, StoresAlpha<T>()});
    }
}

template <class S, class T, class M>
inline void AddAlpha(std::vector<Instance>& rkList, bool bSameFormat, Qe_UInt uiTarget = TypeOf<T>::kType)
{
    typedef StretchAlpha<S, T, M> F;
    Blitter fn = [bSameFormat](const Vrel_Bitmap* s, const Vrel_Bitmap* m, Vrel_Bitmap* d, Qe_UInt sw,
                               Qe_UInt sh, Qe_Int sx, Qe_Int sy, Qe_UInt dw, Qe_UInt dh, Qe_Int dx, Qe_Int dy,
                               Qe_Flag f, Qe_UByte a)
    {
        if (bSameFormat)
        {
            F::StretchBlit_IntAlpha(s, m, d, sw, sh, sx, sy, dw, dh, dx, dy, f, a);
        }
        else
        {
            F::StretchBlit_RGBAlpha(s, m, d, sw, sh, sx, sy, dw, dh, dx, dy, f, a);
        }
    };
    rkList.push_back({std::string(bSameFormat ? "IntAlpha " : "RGBAlpha ") + TypeName(TypeOf<S>::kType) +
                          " / " + TypeName(TypeOf<M>::kType) + " -> " + TypeName(uiTarget),
                      TypeOf<S>::kType, TypeOf<M>::kType, uiTarget, fn, false, StoresAlpha<T>()});
}

template <class S, class T>
inline void AddMasks(std::vector<Instance>& rkList, bool bOneColour, bool bTwoColours, Vrel_ColorARGB32 cCol1,
                     Vrel_ColorARGB32 cCol2, Qe_UInt uiTarget = TypeOf<T>::kType)
{
    typedef Stretch<S, T> F;
    if (bOneColour)
    {
        Blitter fn = [cCol1](const Vrel_Bitmap* s, const Vrel_Bitmap*, Vrel_Bitmap* d, Qe_UInt sw, Qe_UInt sh,
                             Qe_Int sx, Qe_Int sy, Qe_UInt dw, Qe_UInt dh, Qe_Int dx, Qe_Int dy, Qe_Flag f,
                             Qe_UByte a)
        { F::StretchBlit_IntCol(s, d, sw, sh, sx, sy, dw, dh, dx, dy, cCol1, f, a); };
        rkList.push_back({"IntCol " + TypeName(TypeOf<S>::kType) + " -> " + TypeName(uiTarget),
                          TypeOf<S>::kType, 0, uiTarget, fn, false, StoresAlpha<T>()});
    }
    if (bTwoColours)
    {
        Blitter fn = [cCol1, cCol2](const Vrel_Bitmap* s, const Vrel_Bitmap*, Vrel_Bitmap* d, Qe_UInt sw,
                                    Qe_UInt sh, Qe_Int sx, Qe_Int sy, Qe_UInt dw, Qe_UInt dh, Qe_Int dx,
                                    Qe_Int dy, Qe_Flag f, Qe_UByte a)
        { F::StretchBlit_Int2Col(s, d, sw, sh, sx, sy, dw, dh, dx, dy, cCol1, cCol2, f, a); };
        rkList.push_back({"Int2Col " + TypeName(TypeOf<S>::kType) + " -> " + TypeName(uiTarget),
                          TypeOf<S>::kType, 0, uiTarget, fn, false, StoresAlpha<T>()});
    }
}

// Every instance the format bitmaps' scaled entry points use, and the ARGB4444-target instances open to
// them. Keys are 0x123 (no test image holds it by chance); mask colours are mid-grey and white in the
// target's own format.
inline std::vector<Instance> AllInstances()
{
    std::vector<Instance> v;
    const Vrel_Color k = 0x123;
    AddCopies<RGB565, RGB565>(v, true, k);
    AddCopies<RGB555, RGB555>(v, true, k);
    AddCopies<RGB32, RGB32>(v, true, k);
    AddCopies<ARGB32, ARGB32>(v, true, k);
    AddCopies<ARGB4444, ARGB4444>(v, true, k);
    AddCopies<A8, A8>(v, true, k);

    AddCopies<RGB32, RGB565>(v, false, k);
    AddCopies<ARGB32, RGB565>(v, false, k);
    AddCopies<A8, RGB565>(v, false, k);
    AddCopies<A5_2, RGB565>(v, false, k);
    AddCopies<ARGB4444, RGB565>(v, false, k);
    AddCopies<RGB32, RGB555>(v, false, k);
    AddCopies<ARGB32, RGB555>(v, false, k);
    AddCopies<A8, RGB555>(v, false, k);
    AddCopies<A5_2, RGB555>(v, false, k);
    AddCopies<ARGB32, RGB32>(v, false, k);
    AddCopies<A8, RGB32>(v, false, k);
    AddCopies<A5_2, RGB32>(v, false, k);
    AddCopies<RGB565, ARGB32>(v, false, k, Vrel::BM_RGB32);
    AddCopies<ARGB4444, ARGB32>(v, false, k, Vrel::BM_RGB32);
    AddCopies<RGB32, ARGB32>(v, false, k);
    AddCopies<RGB565, ARGB32>(v, false, k);
    AddCopies<A8, ARGB32>(v, false, k);
    AddCopies<A5_2, ARGB32>(v, false, k);
    AddCopies<ARGB4444, ARGB32>(v, false, k);
    AddCopies<RGB32, ARGB4444>(v, false, k);
    AddCopies<ARGB32, ARGB4444>(v, false, k);
    AddCopies<RGB565, ARGB4444>(v, false, k);
    AddCopies<A8, ARGB4444>(v, false, k);
    AddCopies<A5_2, ARGB4444>(v, false, k);
    AddCopies<RGB32, A8>(v, false, k);

    AddAlpha<RGB565, RGB565, A8>(v, true);
    AddAlpha<RGB555, RGB555, A8>(v, true);
    AddAlpha<RGB32, RGB32, A8>(v, true);
    AddAlpha<RGB32, RGB32, A5_2>(v, true);
    AddAlpha<RGB32, RGB32, ARGB32>(v, true);
    AddAlpha<ARGB32, ARGB32, A8>(v, true);
    AddAlpha<ARGB32, ARGB32, A5_2>(v, true);
    AddAlpha<ARGB32, ARGB32, ARGB32>(v, true);
    AddAlpha<A8, A8, A8>(v, true);
    AddAlpha<ARGB4444, ARGB4444, ARGB4444>(v, true);

    AddAlpha<RGB32, RGB565, A8>(v, false);
    AddAlpha<A8, RGB565, A8>(v, false);
    AddAlpha<A5_2, RGB565, A8>(v, false);
    AddAlpha<ARGB32, RGB565, ARGB32>(v, false);
    AddAlpha<ARGB32, RGB565, A8>(v, false);
    AddAlpha<ARGB4444, RGB565, ARGB4444>(v, false);
    AddAlpha<ARGB4444, RGB565, A8>(v, false);
    AddAlpha<RGB32, RGB555, A8>(v, false);
    AddAlpha<ARGB32, RGB555, A8>(v, false);
    AddAlpha<A8, RGB555, A8>(v, false);
    AddAlpha<A5_2, RGB555, A8>(v, false);
    AddAlpha<ARGB32, RGB32, A8>(v, false);
    AddAlpha<ARGB32, RGB32, A5_2>(v, false);
    AddAlpha<ARGB32, RGB32, ARGB32>(v, false);
    AddAlpha<RGB565, RGB32, A8>(v, false);
    AddAlpha<A8, RGB32, A8>(v, false);
    AddAlpha<A5_2, RGB32, A8>(v, false);
    AddAlpha<ARGB4444, RGB32, ARGB4444>(v, false);
    AddAlpha<ARGB4444, RGB32, A8>(v, false);
    AddAlpha<ARGB4444, ARGB32, ARGB4444>(v, false, Vrel::BM_RGB32);
    AddAlpha<RGB32, ARGB32, A8>(v, false);
    AddAlpha<RGB32, ARGB32, A5_2>(v, false);
    AddAlpha<RGB32, ARGB32, ARGB32>(v, false);
    AddAlpha<A8, ARGB32, A8>(v, false);
    AddAlpha<A8, ARGB32, A5_2>(v, false);
    AddAlpha<A8, ARGB32, ARGB32>(v, false);
    AddAlpha<A5_2, ARGB32, A8>(v, false);
    AddAlpha<A5_2, ARGB32, A5_2>(v, false);
    AddAlpha<RGB32, A8, A8>(v, false);
    AddAlpha<RGB32, ARGB4444, A8>(v, false);
    AddAlpha<A8, ARGB4444, A8>(v, false);
    AddAlpha<RGB565, ARGB4444, A8>(v, false);

    AddMasks<A8, RGB565>(v, true, true, 0x8410, 0xFFFF);
    AddMasks<A5_2, RGB565>(v, true, true, 0x8410, 0xFFFF);
    AddMasks<ARGB32, RGB565>(v, true, false, 0x8410, 0xFFFF);
    AddMasks<ARGB4444, RGB565>(v, true, false, 0x8410, 0xFFFF);
    AddMasks<A8, RGB555>(v, true, true, 0x4210, 0x7FFF);
    AddMasks<A5_2, RGB555>(v, true, false, 0x4210, 0x7FFF);
    AddMasks<ARGB32, RGB555>(v, true, false, 0x4210, 0x7FFF);
    AddMasks<A8, RGB32>(v, true, false, 0x808080, 0xFFFFFF);
    AddMasks<A5_2, RGB32>(v, true, true, 0x808080, 0xFFFFFF);
    AddMasks<ARGB32, RGB32>(v, true, false, 0x808080, 0xFFFFFF);
    AddMasks<ARGB4444, ARGB32>(v, true, false, 0xFF808080, 0xFFFFFFFF, Vrel::BM_RGB32);
    AddMasks<A8, ARGB32>(v, true, false, 0xFF808080, 0xFFFFFFFF);
    AddMasks<A5_2, ARGB32>(v, true, true, 0xFF808080, 0xFFFFFFFF);
    AddMasks<ARGB32, ARGB32>(v, true, false, 0xFF808080, 0xFFFFFFFF);
    AddMasks<A8, A8>(v, true, true, 0x80, 0xFF);
    AddMasks<A8, ARGB4444>(v, true, false, 0xF888, 0xFFFF);
    AddMasks<A5_2, ARGB4444>(v, true, true, 0xF888, 0xFFFF);
    return v;
}

// The set-up's results as one record.
struct SetupResult
{
    bool bDraws = false;
    Qe_Fixed src_left = 0, src_top = 0, src_right = 0, src_bottom = 0;
    Qe_Fixed dst_left = 0, dst_top = 0, dst_right = 0, dst_bottom = 0;
    Qe_Fixed dx = 0, dy = 0;
    Qe_Int iWidth = 0, iHeight = 0;
};

inline SetupResult CalcSetup(const Vrel_Bitmap* pkSrc, const Vrel_Bitmap* pkAlpha, const Vrel_Bitmap* pkDest,
                             Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Int iSrcX, Qe_Int iSrcY,
                             Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY,
                             Qe_Flag ulFlags)
{
    SetupResult s;
    s.bDraws = Vrel_StretchBlitParam::CalcParams(
        pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
        ulFlags, s.src_left, s.src_top, s.src_right, s.src_bottom, s.dst_left, s.dst_top, s.dst_right,
        s.dst_bottom, s.dx, s.dy, s.iWidth, s.iHeight);
    return s;
}

inline std::string Hex(Qe_UInt ui)
{
    char ac[16];
    std::snprintf(ac, sizeof(ac), "%X", ui);
    return ac;
}
} // namespace vrel_stretch_test

#endif // VREL_STRETCHTESTSUPPORT_H
