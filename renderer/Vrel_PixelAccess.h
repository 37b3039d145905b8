// Pixel-access policies: one stateless class of static inline operations per pixel format. Every drawing
// template of the renderer is instantiated with a pixel type, an offset (pixel address) type and one of
// these policies for each bitmap it touches, so that the inner loops carry no per-pixel format test.
//
// Shared arithmetic: channels and mixing weights are 8-bit; widening replicates or zero-fills low bits as
// each format says, narrowing drops low bits; mixes take quotients towards minus infinity; division by 255
// is Vrel_Div255. A blend (MixLinear and the source-alpha blends) at weight 255 gives the source colour
// exactly and at weight 0 the target pixel as it was, spare bits included: the 8-bit weight goes into the
// quotients as Weight128 or Weight256, which are the plain a >> 1 and a but for 255. The policies never
// check bounds: the caller guarantees every addressed pixel lies inside the bitmap.
#ifndef VREL_PIXELACCESS_H
#define VREL_PIXELACCESS_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"

#include <cstddef>

// ---------------------------------------------------------------------------------------------------------
// Pixel and offset types
// ---------------------------------------------------------------------------------------------------------
typedef Qe_UShort Vrel_PixelRGB565;
typedef Qe_UShort Vrel_PixelRGB555;
typedef Qe_UInt Vrel_PixelRGB32;
typedef Qe_UInt Vrel_PixelARGB32;
typedef Qe_UShort Vrel_PixelARGB4444;
typedef Qe_UByte Vrel_PixelA8;
typedef Qe_UByte Vrel_PixelA5_2;
typedef Qe_UByte Vrel_PixelA1; // 0 or 1

typedef Vrel_PixelRGB565* Vrel_OffsetRGB565;
typedef Vrel_PixelRGB555* Vrel_OffsetRGB555;
typedef Vrel_PixelRGB32* Vrel_OffsetRGB32;
typedef Vrel_PixelARGB32* Vrel_OffsetARGB32;
typedef Vrel_PixelARGB4444* Vrel_OffsetARGB4444;
typedef Vrel_PixelA8* Vrel_OffsetA8;
typedef Vrel_PixelA5_2* Vrel_OffsetA5_2;

// Address of one pixel of a 1-bit bitmap: its byte and the mask of its bit (bit 7 is the leftmost pixel).
struct Vrel_OffsetA1
{
    Qe_UByte* pixelbyte;
    Qe_UByte pixelmask;
};

// ---------------------------------------------------------------------------------------------------------
// Shared arithmetic
// ---------------------------------------------------------------------------------------------------------

// Integer quotient x / 255 (remainder dropped), exact for 0 <= x <= 65025.
inline Qe_UInt Vrel_Div255(Qe_UInt x)
{
    return (x + (x >> 8) + 1) >> 8;
}

namespace Vrel_PixelMath
{
// c1 + floor((c2 - c1) * w / 2^shift) for channels 0..255; the signed product is shifted arithmetically.
template <int tpl_iShift>
inline Qe_UInt MixChannel(Qe_UInt c1, Qe_UInt c2, Qe_UInt w)
{
    const Qe_Int iDiff = static_cast<Qe_Int>(c2) - static_cast<Qe_Int>(c1);
    return static_cast<Qe_UInt>(static_cast<Qe_Int>(c1) + ((iDiff * static_cast<Qe_Int>(w)) >> tpl_iShift));
}

// The same for red and blue packed as 0x00RR00BB in one word (w * 0x00FF00FF must stay below 2^32).
// Computed modulo 2^32 with a logical shift: a negative lane difference only sets bits above bit 23, which
// the final mask removes, so each lane gets exactly its own floor quotient.
template <int tpl_iShift>
inline Qe_UInt MixRedBlue(Qe_UInt rb1, Qe_UInt rb2, Qe_UInt w)
{
    return (rb1 + (((rb2 - rb1) * w) >> tpl_iShift)) & 0x00FF00FFu;
}

// The weight of a mix by (w / 128) for an alpha a of 0 to 255: a >> 1, and 128 for 255, which moves a
// channel all the way to the source.
inline Qe_UInt Weight128(Qe_UInt a)
{
    return (a >> 1) + ((a + 1) >> 8);
}

// The same for a mix by (w / 256): a, and 256 for 255.
inline Qe_UInt Weight256(Qe_UInt a)
{
    return a + ((a + 1) >> 8);
}

inline Qe_UInt MinAdd(Qe_UInt a, Qe_UInt b)
{
    const Qe_UInt uiSum = a + b;
    return uiSum > 255 ? 255 : uiSum;
}

// Byte address of pixel (x, y) of a bitmap with the given bytes per pixel; the data start for a negative
// coordinate.
inline Qe_UByte* Address(const Vrel_Bitmap* pkBitmap, Qe_Int x, Qe_Int y, ptrdiff_t iBytesPerPixel)
{
    Qe_UByte* pubData = static_cast<Qe_UByte*>(pkBitmap->GetData());
    if (x < 0 || y < 0)
    {
        return pubData;
    }
    return pubData + static_cast<ptrdiff_t>(y) * static_cast<ptrdiff_t>(pkBitmap->GetPitch()) +
           static_cast<ptrdiff_t>(x) * iBytesPerPixel;
}

template <class T>
inline T* Step(T* pkOffset, ptrdiff_t iBytes)
{
    return reinterpret_cast<T*>(reinterpret_cast<Qe_UByte*>(pkOffset) + iBytes);
}

template <class T>
inline T* Move(const Vrel_Bitmap* pkBitmap, T* pkOffset, Qe_Int iDx, Qe_Int iDy)
{
    return Step(pkOffset, static_cast<ptrdiff_t>(iDy) * static_cast<ptrdiff_t>(pkBitmap->GetPitch())) + iDx;
}
} // namespace Vrel_PixelMath

// ---------------------------------------------------------------------------------------------------------
// Operations shared by the formats whose offset is a plain pixel pointer. TPixel is the stored type,
// TPolicy the concrete policy (for its mixers).
// ---------------------------------------------------------------------------------------------------------
template <class TPixel, class TPolicy>
class Vrel_PixelPointerAccess
{
public:
    typedef TPixel Pixel;
    typedef TPixel* Offset;

    static void GetOffset(const Vrel_Bitmap* pkBitmap, Qe_Int x, Qe_Int y, Offset& rkOffset)
    {
        rkOffset = reinterpret_cast<Offset>(Vrel_PixelMath::Address(pkBitmap, x, y, sizeof(TPixel)));
    }
    static void AddOffset(const Vrel_Bitmap* pkBitmap, Offset kOffset, Qe_Int iDx, Qe_Int iDy,
                          Offset& rkOffset)
    {
        rkOffset = Vrel_PixelMath::Move(pkBitmap, kOffset, iDx, iDy);
    }
    // Texel (u, v) of a texture whose rows are 2^uiShift pixels long.
    static void TextureOffset(Offset kBase, Qe_UInt u, Qe_UInt v, Qe_UInt uiShift, Offset& rkOffset)
    {
        rkOffset = kBase + ((static_cast<size_t>(v) << uiShift) + u);
    }
    static void IncX(const Vrel_Bitmap*, Offset& rkOffset) { ++rkOffset; }
    static void IncY(const Vrel_Bitmap* pkBitmap, Offset& rkOffset)
    {
        rkOffset = Vrel_PixelMath::Step(rkOffset, static_cast<ptrdiff_t>(pkBitmap->GetPitch()));
    }
    static TPixel GetPixel(Offset kOffset) { return *kOffset; }
    static TPixel GetRawPixel(Offset kOffset) { return *kOffset; }
    static void PutPixel(Offset kOffset, TPixel px) { *kOffset = px; }
    static void PutSpan(Offset& rkOffset, TPixel px, Qe_Int iCount)
    {
        for (Qe_Int i = 0; i < iCount; ++i)
        {
            *rkOffset = px;
            ++rkOffset;
        }
    }
    static void BlendPixel(Offset kOffset, TPixel px, Qe_UInt a)
    {
        *kOffset = TPolicy::MixLinear(*kOffset, px, a);
    }
    static void AddPixel(Offset kOffset, TPixel px) { *kOffset = TPolicy::MixAdditive(*kOffset, px); }
    // Bilinear sample of the 2 x 2 block whose top-left pixel is at the offset.
    static TPixel Blend4(const Vrel_Bitmap* pkBitmap, Offset kOffset, Qe_UInt ax, Qe_UInt ay)
    {
        const Offset kBelow = Vrel_PixelMath::Step(kOffset, static_cast<ptrdiff_t>(pkBitmap->GetPitch()));
        return TPolicy::MixBilinear(TPolicy::GetPixel(kOffset), TPolicy::GetPixel(kOffset + 1),
                                    TPolicy::GetPixel(kBelow), TPolicy::GetPixel(kBelow + 1), ax, ay);
    }
    // Fetches the 2 x 2 block (top-left, top-right, bottom-left, bottom-right); false when a texel's colour
    // equals the key (tested top-left, bottom-left, top-right, bottom-right).
    static bool ColorKeyTest4(const Vrel_Bitmap* pkBitmap, Offset kOffset, Vrel_Color cKey, TPixel& p1,
                              TPixel& p2, TPixel& p3, TPixel& p4)
    {
        const Offset kBelow = Vrel_PixelMath::Step(kOffset, static_cast<ptrdiff_t>(pkBitmap->GetPitch()));
        p1 = TPolicy::GetPixel(kOffset);
        p2 = TPolicy::GetPixel(kOffset + 1);
        p3 = TPolicy::GetPixel(kBelow);
        p4 = TPolicy::GetPixel(kBelow + 1);
        return TPolicy::PixelToColor(p1) != cKey && TPolicy::PixelToColor(p3) != cKey &&
               TPolicy::PixelToColor(p2) != cKey && TPolicy::PixelToColor(p4) != cKey;
    }
};

// ---------------------------------------------------------------------------------------------------------
// RGB565: RRRRRGGGGGGBBBBB; channels widened by replicating their high bits.
// ---------------------------------------------------------------------------------------------------------
class Vrel_PixelRGB565_Access : public Vrel_PixelPointerAccess<Vrel_PixelRGB565, Vrel_PixelRGB565_Access>
{
public:
    static Qe_UInt RedFromPixel(Vrel_PixelRGB565 px)
    {
        const Qe_UInt r5 = (px >> 11) & 0x1F;
        return (r5 << 3) | (r5 >> 2);
    }
    static Qe_UInt GreenFromPixel(Vrel_PixelRGB565 px)
    {
        const Qe_UInt g6 = (px >> 5) & 0x3F;
        return (g6 << 2) | (g6 >> 4);
    }
    static Qe_UInt BlueFromPixel(Vrel_PixelRGB565 px)
    {
        const Qe_UInt b5 = px & 0x1F;
        return (b5 << 3) | (b5 >> 2);
    }
    static Qe_UInt AlphaFromPixel(Vrel_PixelRGB565) { return 255; }

    static Vrel_PixelRGB565 PixelFromRGB(Qe_UInt r, Qe_UInt g, Qe_UInt b)
    {
        return static_cast<Vrel_PixelRGB565>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
    }
    static Vrel_PixelRGB565 PixelFromColorARGB32(Vrel_ColorARGB32 k)
    {
        return static_cast<Vrel_PixelRGB565>(((k >> 8) & 0xF800) | ((k >> 5) & 0x07E0) | ((k >> 3) & 0x001F));
    }
    // Opaque; a grey (red = blue and green agreeing in its top five bits) keeps one exact grey level.
    static Vrel_ColorARGB32 ColorARGB32FromPixel(Vrel_PixelRGB565 px)
    {
        Qe_UInt r = RedFromPixel(px);
        Qe_UInt g = GreenFromPixel(px);
        Qe_UInt b = BlueFromPixel(px);
        if (r == b && (g >> 3) == (r >> 3))
        {
            r = g;
            b = g;
        }
        return 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    static Vrel_PixelRGB565 ColorToPixel(Vrel_Color c) { return static_cast<Vrel_PixelRGB565>(c & 0xFFFF); }
    static Vrel_Color PixelToColor(Vrel_PixelRGB565 px) { return px; }

    // Weight (a + 1) with bit 0 cleared, 0 to 256: a = 0 gives p1, a = 255 exactly p2.
    static Vrel_PixelRGB565 MixLinear(Vrel_PixelRGB565 p1, Vrel_PixelRGB565 p2, Qe_UInt a)
    {
        const Qe_UInt w = (a + 1) & ~1u;
        return PixelFromRGB(Vrel_PixelMath::MixChannel<8>(RedFromPixel(p1), RedFromPixel(p2), w),
                            Vrel_PixelMath::MixChannel<8>(GreenFromPixel(p1), GreenFromPixel(p2), w),
                            Vrel_PixelMath::MixChannel<8>(BlueFromPixel(p1), BlueFromPixel(p2), w));
    }
    static Vrel_PixelRGB565 MixBilinear(Vrel_PixelRGB565 p1, Vrel_PixelRGB565 p2, Vrel_PixelRGB565 p3,
                                        Vrel_PixelRGB565 p4, Qe_UInt ax, Qe_UInt ay)
    {
        const Qe_UInt wx = (ax + 1) & ~1u;
        const Qe_UInt wy = (ay + 1) & ~1u;
        Qe_UInt auiOut[3];
        const Qe_UInt auiTop[2][3] = {{RedFromPixel(p1), GreenFromPixel(p1), BlueFromPixel(p1)},
                                      {RedFromPixel(p2), GreenFromPixel(p2), BlueFromPixel(p2)}};
        const Qe_UInt auiBottom[2][3] = {{RedFromPixel(p3), GreenFromPixel(p3), BlueFromPixel(p3)},
                                         {RedFromPixel(p4), GreenFromPixel(p4), BlueFromPixel(p4)}};
        for (int i = 0; i < 3; ++i)
        {
            const Qe_UInt uiTop = Vrel_PixelMath::MixChannel<8>(auiTop[0][i], auiTop[1][i], wx);
            const Qe_UInt uiBottom = Vrel_PixelMath::MixChannel<8>(auiBottom[0][i], auiBottom[1][i], wx);
            auiOut[i] = Vrel_PixelMath::MixChannel<8>(uiTop, uiBottom, wy);
        }
        return PixelFromRGB(auiOut[0], auiOut[1], auiOut[2]);
    }
    static Vrel_PixelRGB565 MixAdditive(Vrel_PixelRGB565 p1, Vrel_PixelRGB565 p2)
    {
        return PixelFromRGB(Vrel_PixelMath::MinAdd(RedFromPixel(p1), RedFromPixel(p2)),
                            Vrel_PixelMath::MinAdd(GreenFromPixel(p1), GreenFromPixel(p2)),
                            Vrel_PixelMath::MinAdd(BlueFromPixel(p1), BlueFromPixel(p2)));
    }
    static void BlendPixelSrcAlpha(Vrel_OffsetRGB565 o, Vrel_PixelRGB565 px, Qe_UInt a)
    {
        BlendPixel(o, px, a);
    }
};

// ---------------------------------------------------------------------------------------------------------
// RGB555: 0RRRRRGGGGGBBBBB; channels widened with zero low bits.
// ---------------------------------------------------------------------------------------------------------
class Vrel_PixelRGB555_Access : public Vrel_PixelPointerAccess<Vrel_PixelRGB555, Vrel_PixelRGB555_Access>
{
public:
    static Qe_UInt RedFromPixel(Vrel_PixelRGB555 px) { return ((px >> 10) & 0x1F) << 3; }
    static Qe_UInt GreenFromPixel(Vrel_PixelRGB555 px) { return ((px >> 5) & 0x1F) << 3; }
    static Qe_UInt BlueFromPixel(Vrel_PixelRGB555 px) { return (px & 0x1F) << 3; }
    static Qe_UInt AlphaFromPixel(Vrel_PixelRGB555) { return 255; }

    static Vrel_PixelRGB555 PixelFromRGB(Qe_UInt r, Qe_UInt g, Qe_UInt b)
    {
        return static_cast<Vrel_PixelRGB555>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3));
    }
    static Vrel_PixelRGB555 PixelFromColorARGB32(Vrel_ColorARGB32 k)
    {
        return static_cast<Vrel_PixelRGB555>(((k >> 9) & 0x7C00) | ((k >> 6) & 0x03E0) | ((k >> 3) & 0x001F));
    }
    static Vrel_ColorARGB32 ColorARGB32FromPixel(Vrel_PixelRGB555 px)
    {
        return 0xFF000000u | (RedFromPixel(px) << 16) | (GreenFromPixel(px) << 8) | BlueFromPixel(px);
    }
    static Vrel_PixelRGB555 ColorToPixel(Vrel_Color c) { return static_cast<Vrel_PixelRGB555>(c & 0xFFFF); }
    static Vrel_Color PixelToColor(Vrel_PixelRGB555 px) { return px; }

    // Weight Weight256(a) / 256; a = 0 keeps p1 with its unused top bit.
    static Vrel_PixelRGB555 MixLinear(Vrel_PixelRGB555 p1, Vrel_PixelRGB555 p2, Qe_UInt a)
    {
        if (a == 0)
        {
            return p1;
        }
        const Qe_UInt w = Vrel_PixelMath::Weight256(a);
        return PixelFromRGB(Vrel_PixelMath::MixChannel<8>(RedFromPixel(p1), RedFromPixel(p2), w),
                            Vrel_PixelMath::MixChannel<8>(GreenFromPixel(p1), GreenFromPixel(p2), w),
                            Vrel_PixelMath::MixChannel<8>(BlueFromPixel(p1), BlueFromPixel(p2), w));
    }
    static Vrel_PixelRGB555 MixBilinear(Vrel_PixelRGB555 p1, Vrel_PixelRGB555 p2, Vrel_PixelRGB555 p3,
                                        Vrel_PixelRGB555 p4, Qe_UInt ax, Qe_UInt ay)
    {
        using Vrel_PixelMath::MixChannel;
        const Qe_UInt r = MixChannel<8>(MixChannel<8>(RedFromPixel(p1), RedFromPixel(p2), ax),
                                        MixChannel<8>(RedFromPixel(p3), RedFromPixel(p4), ax), ay);
        const Qe_UInt g = MixChannel<8>(MixChannel<8>(GreenFromPixel(p1), GreenFromPixel(p2), ax),
                                        MixChannel<8>(GreenFromPixel(p3), GreenFromPixel(p4), ax), ay);
        const Qe_UInt b = MixChannel<8>(MixChannel<8>(BlueFromPixel(p1), BlueFromPixel(p2), ax),
                                        MixChannel<8>(BlueFromPixel(p3), BlueFromPixel(p4), ax), ay);
        return PixelFromRGB(r, g, b);
    }
    static Vrel_PixelRGB555 MixAdditive(Vrel_PixelRGB555 p1, Vrel_PixelRGB555 p2)
    {
        return PixelFromRGB(Vrel_PixelMath::MinAdd(RedFromPixel(p1), RedFromPixel(p2)),
                            Vrel_PixelMath::MinAdd(GreenFromPixel(p1), GreenFromPixel(p2)),
                            Vrel_PixelMath::MinAdd(BlueFromPixel(p1), BlueFromPixel(p2)));
    }
    static void BlendPixelSrcAlpha(Vrel_OffsetRGB555 o, Vrel_PixelRGB555 px, Qe_UInt a)
    {
        BlendPixel(o, px, a);
    }
};

// ---------------------------------------------------------------------------------------------------------
// Operations shared by the two 32-bit formats (0x??RRGGBB, red and blue mixed in one packed word).
// ---------------------------------------------------------------------------------------------------------
template <class TPolicy>
class Vrel_Pixel32Access : public Vrel_PixelPointerAccess<Qe_UInt, TPolicy>
{
public:
    static Qe_UInt RedFromPixel(Qe_UInt px) { return (px >> 16) & 0xFF; }
    static Qe_UInt GreenFromPixel(Qe_UInt px) { return (px >> 8) & 0xFF; }
    static Qe_UInt BlueFromPixel(Qe_UInt px) { return px & 0xFF; }
    static Qe_UInt AlphaFromPixel(Qe_UInt px) { return px >> 24; }
    // 0x00RR00BB.
    static Qe_UInt RedBlueFromPixel(Qe_UInt px) { return px & 0x00FF00FFu; }
    static Qe_UInt PixelFromParts(Qe_UInt uiRedBlue, Qe_UInt uiGreen)
    {
        return (uiRedBlue & 0x00FF00FFu) | ((uiGreen & 0xFF) << 8);
    }
    // The whole word is stored as it is.
    static Qe_UInt PixelFromColorARGB32(Vrel_ColorARGB32 k) { return k; }
    static Qe_UInt ColorToPixel(Vrel_Color c) { return c; }
    static Vrel_Color PixelToColor(Qe_UInt px) { return px & 0x00FFFFFFu; }

protected:
    // Colour channels of p1 moved towards p2 by w / 128 (w at most 128); top byte 0.
    static Qe_UInt MixColor7(Qe_UInt p1, Qe_UInt p2, Qe_UInt w)
    {
        const Qe_UInt rb = Vrel_PixelMath::MixRedBlue<7>(p1 & 0x00FF00FFu, p2 & 0x00FF00FFu, w);
        const Qe_UInt g = Vrel_PixelMath::MixChannel<7>((p1 >> 8) & 0xFF, (p2 >> 8) & 0xFF, w);
        return rb | (g << 8);
    }
    // The same for all four bytes.
    static Qe_UInt MixAll7(Qe_UInt p1, Qe_UInt p2, Qe_UInt w)
    {
        const Qe_UInt rb = Vrel_PixelMath::MixRedBlue<7>(p1 & 0x00FF00FFu, p2 & 0x00FF00FFu, w);
        const Qe_UInt ag = Vrel_PixelMath::MixRedBlue<7>((p1 >> 8) & 0x00FF00FFu, (p2 >> 8) & 0x00FF00FFu, w);
        return rb | (ag << 8);
    }
    static Qe_UInt AddColor(Qe_UInt p1, Qe_UInt p2)
    {
        return (Vrel_PixelMath::MinAdd(RedFromPixel(p1), RedFromPixel(p2)) << 16) |
               (Vrel_PixelMath::MinAdd(GreenFromPixel(p1), GreenFromPixel(p2)) << 8) |
               Vrel_PixelMath::MinAdd(BlueFromPixel(p1), BlueFromPixel(p2));
    }
};

// ---------------------------------------------------------------------------------------------------------
// RGB32: 0x00RRGGBB; the top byte carries no meaning and mixes leave it 0.
// ---------------------------------------------------------------------------------------------------------
class Vrel_PixelRGB32_Access : public Vrel_Pixel32Access<Vrel_PixelRGB32_Access>
{
public:
    static Vrel_PixelRGB32 PixelFromRGB(Qe_UInt r, Qe_UInt g, Qe_UInt b) { return (r << 16) | (g << 8) | b; }
    static Vrel_ColorARGB32 ColorARGB32FromPixel(Vrel_PixelRGB32 px) { return px | 0xFF000000u; }

    // Texel (u, v); a coordinate above 20000 is taken as invalid and addresses texel (0, 0) instead.
    static void TextureOffset(Vrel_OffsetRGB32 kBase, Qe_UInt u, Qe_UInt v, Qe_UInt uiShift,
                              Vrel_OffsetRGB32& rkOffset)
    {
        if (u > 20000 || v > 20000)
        {
            u = 0;
            v = 0;
        }
        rkOffset = kBase + ((static_cast<size_t>(v) << uiShift) + u);
    }

    // Weight Weight128(a) / 128, the top byte 0; a = 0 keeps p1 as it is, top byte included.
    static Vrel_PixelRGB32 MixLinear(Vrel_PixelRGB32 p1, Vrel_PixelRGB32 p2, Qe_UInt a)
    {
        return a == 0 ? p1 : MixColor7(p1, p2, Vrel_PixelMath::Weight128(a));
    }
    static Vrel_PixelRGB32 MixBilinear(Vrel_PixelRGB32 p1, Vrel_PixelRGB32 p2, Vrel_PixelRGB32 p3,
                                       Vrel_PixelRGB32 p4, Qe_UInt ax, Qe_UInt ay)
    {
        return MixBilinearColumn(MixBilinearRow(p1, p2, ax), MixBilinearRow(p3, p4, ax), ay);
    }
    // The two steps of MixBilinear: one row's pair mixed along x, then the two rows' results along y.
    static Vrel_PixelRGB32 MixBilinearRow(Vrel_PixelRGB32 p1, Vrel_PixelRGB32 p2, Qe_UInt ax)
    {
        return MixColor7(p1, p2, ax >> 1);
    }
    static Vrel_PixelRGB32 MixBilinearColumn(Vrel_PixelRGB32 h1, Vrel_PixelRGB32 h2, Qe_UInt ay)
    {
        return MixColor7(h1, h2, ay >> 1);
    }
    static Vrel_PixelRGB32 MixAdditive(Vrel_PixelRGB32 p1, Vrel_PixelRGB32 p2) { return AddColor(p1, p2); }
    static void BlendPixelSrcAlpha(Vrel_OffsetRGB32 o, Vrel_PixelRGB32 px, Qe_UInt a)
    {
        BlendPixel(o, px, a);
    }
};

// ---------------------------------------------------------------------------------------------------------
// ARGB32: 0xAARRGGBB, straight alpha.
// ---------------------------------------------------------------------------------------------------------
class Vrel_PixelARGB32_Access : public Vrel_Pixel32Access<Vrel_PixelARGB32_Access>
{
public:
    static Vrel_PixelARGB32 PixelFromRGB(Qe_UInt r, Qe_UInt g, Qe_UInt b)
    {
        return 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    static Vrel_ColorARGB32 ColorARGB32FromPixel(Vrel_PixelARGB32 px) { return px; }
    static Vrel_PixelARGB32 ColorAndAlphaToPixel(Vrel_Color c, Qe_UInt a)
    {
        return (c & 0x00FFFFFFu) | (a << 24);
    }

    // Colours move by Weight128(a) / 128; the alpha is coverage a laid over p1's alpha.
    static Vrel_PixelARGB32 MixLinear(Vrel_PixelARGB32 p1, Vrel_PixelARGB32 p2, Qe_UInt a)
    {
        const Qe_UInt uiAlpha = a + Vrel_Div255((p1 >> 24) * (255 - a));
        return MixColor7(p1, p2, Vrel_PixelMath::Weight128(a)) | (uiAlpha << 24);
    }
    // p2 laid over p1 with its own alpha scaled by a; where that comes to 0, p1 stays as it is.
    static Vrel_PixelARGB32 MixLinearSrcAlpha(Vrel_PixelARGB32 p1, Vrel_PixelARGB32 p2, Qe_UInt a)
    {
        const Qe_UInt aa = Vrel_Div255((p2 >> 24) * a);
        if (aa == 0)
        {
            return p1;
        }
        const Qe_UInt uiAlpha = (aa + Vrel_Div255((p1 >> 24) * (255 - aa))) & 0xFF;
        const Qe_UInt w = Vrel_PixelMath::Weight128((uiAlpha == 255) ? aa : a);
        return MixColor7(p1, p2, w) | (uiAlpha << 24);
    }
    static Vrel_PixelARGB32 MixBilinear(Vrel_PixelARGB32 p1, Vrel_PixelARGB32 p2, Vrel_PixelARGB32 p3,
                                        Vrel_PixelARGB32 p4, Qe_UInt ax, Qe_UInt ay)
    {
        return MixBilinearColumn(MixBilinearRow(p1, p2, ax), MixBilinearRow(p3, p4, ax), ay);
    }
    // The two steps of MixBilinear: one row's pair mixed along x, then the two rows' results along y.
    static Vrel_PixelARGB32 MixBilinearRow(Vrel_PixelARGB32 p1, Vrel_PixelARGB32 p2, Qe_UInt ax)
    {
        return MixAll7(p1, p2, ax >> 1);
    }
    static Vrel_PixelARGB32 MixBilinearColumn(Vrel_PixelARGB32 h1, Vrel_PixelARGB32 h2, Qe_UInt ay)
    {
        return MixAll7(h1, h2, ay >> 1);
    }
    static Vrel_PixelARGB32 MixAdditive(Vrel_PixelARGB32 p1, Vrel_PixelARGB32 p2)
    {
        return AddColor(p1, p2) | 0xFF000000u;
    }
    static void BlendPixelSrcAlpha(Vrel_OffsetARGB32 o, Vrel_PixelARGB32 px, Qe_UInt a)
    {
        *o = MixLinearSrcAlpha(*o, px, a);
    }
};

// The ARGB32 mixer of the mask blits: a = 255 gives p2 bit for bit; otherwise colours move by a / 256 and
// the alpha is coverage a laid over p1's alpha.
inline Vrel_ColorARGB32 VrelBlit_MixLinear(Vrel_ColorARGB32 p1, Vrel_ColorARGB32 p2, Qe_UInt a)
{
    if (a == 255)
    {
        return p2;
    }
    const Qe_UInt uiAlpha = a + Vrel_Div255((p1 >> 24) * (255 - a));
    const Qe_UInt rb = Vrel_PixelMath::MixRedBlue<8>(p1 & 0x00FF00FFu, p2 & 0x00FF00FFu, a);
    const Qe_UInt g = Vrel_PixelMath::MixChannel<8>((p1 >> 8) & 0xFF, (p2 >> 8) & 0xFF, a);
    return rb | (g << 8) | (uiAlpha << 24);
}

// ---------------------------------------------------------------------------------------------------------
// ARGB4444: AAAARRRRGGGGBBBB; every nibble widened times 17.
// ---------------------------------------------------------------------------------------------------------
class Vrel_PixelARGB4444_Access
    : public Vrel_PixelPointerAccess<Vrel_PixelARGB4444, Vrel_PixelARGB4444_Access>
{
public:
    // The data start for a negative coordinate, as with the other formats.
    static void GetOffset(const Vrel_Bitmap* pkBitmap, Qe_Int x, Qe_Int y, Vrel_OffsetARGB4444& rkOffset)
    {
        rkOffset = reinterpret_cast<Vrel_OffsetARGB4444>(Vrel_PixelMath::Address(pkBitmap, x, y, 2));
    }

    static Qe_UInt RedFromPixel(Vrel_PixelARGB4444 px) { return ((px >> 8) & 0xF) * 17; }
    static Qe_UInt GreenFromPixel(Vrel_PixelARGB4444 px) { return ((px >> 4) & 0xF) * 17; }
    static Qe_UInt BlueFromPixel(Vrel_PixelARGB4444 px) { return (px & 0xF) * 17; }
    static Qe_UInt AlphaFromPixel(Vrel_PixelARGB4444 px) { return ((px >> 12) & 0xF) * 17; }
    // Widened red << 16 | widened blue.
    static Qe_UInt RedBlueFromPixel(Vrel_PixelARGB4444 px)
    {
        return (RedFromPixel(px) << 16) | BlueFromPixel(px);
    }
    // uiRedBlue must hold the red nibble in bits 8-11 and the blue nibble in bits 0-3.
    static Vrel_PixelARGB4444 PixelFromParts(Qe_UInt uiRedBlue, Qe_UInt uiGreen)
    {
        return static_cast<Vrel_PixelARGB4444>((uiRedBlue & 0x0F0F) | (uiGreen & 0xF0));
    }
    static Vrel_PixelARGB4444 PixelFromRGB(Qe_UInt r, Qe_UInt g, Qe_UInt b)
    {
        return static_cast<Vrel_PixelARGB4444>(0xF000 | ((r >> 4) << 8) | (g & 0xF0) | (b >> 4));
    }
    static Vrel_PixelARGB4444 PixelFromColorARGB32(Vrel_ColorARGB32 k)
    {
        return static_cast<Vrel_PixelARGB4444>(((k >> 16) & 0xF000) | ((k >> 12) & 0x0F00) |
                                               ((k >> 8) & 0x00F0) | ((k >> 4) & 0x000F));
    }
    static Vrel_PixelARGB4444 ColorAndAlphaToPixel(Vrel_Color c, Qe_UInt a)
    {
        return static_cast<Vrel_PixelARGB4444>((c & 0x0FFF) | ((a >> 4) << 12));
    }
    // Opaque: the stored alpha is replaced by 0xFF.
    static Vrel_ColorARGB32 ColorARGB32FromPixel(Vrel_PixelARGB4444 px)
    {
        return 0xFF000000u | (RedFromPixel(px) << 16) | (GreenFromPixel(px) << 8) | BlueFromPixel(px);
    }
    static Vrel_PixelARGB4444 ColorToPixel(Vrel_Color c)
    {
        return static_cast<Vrel_PixelARGB4444>(c & 0xFFFF);
    }
    static Vrel_Color PixelToColor(Vrel_PixelARGB4444 px) { return px & 0x0FFFu; }

    static Vrel_PixelARGB4444 MixLinear(Vrel_PixelARGB4444 p1, Vrel_PixelARGB4444 p2, Qe_UInt a)
    {
        const Qe_UInt uiAlpha = a + Vrel_Div255(AlphaFromPixel(p1) * (255 - a));
        return MixColor7(p1, p2, Vrel_PixelMath::Weight128(a), uiAlpha);
    }
    static Vrel_PixelARGB4444 MixLinearSrcAlpha(Vrel_PixelARGB4444 p1, Vrel_PixelARGB4444 p2, Qe_UInt a)
    {
        const Qe_UInt aa = Vrel_Div255(AlphaFromPixel(p2) * a);
        if (aa == 0)
        {
            return p1;
        }
        const Qe_UInt uiAlpha = (aa + Vrel_Div255(AlphaFromPixel(p1) * (255 - aa))) & 0xFF;
        const Qe_UInt w = Vrel_PixelMath::Weight128((uiAlpha == 255) ? aa : a);
        return MixColor7(p1, p2, w, uiAlpha);
    }
    // Each row along x, then the rows along y; the rows' red and blue are narrowed to nibbles and widened
    // again between the two steps (green and alpha are not).
    static Vrel_PixelARGB4444 MixBilinear(Vrel_PixelARGB4444 p1, Vrel_PixelARGB4444 p2, Vrel_PixelARGB4444 p3,
                                          Vrel_PixelARGB4444 p4, Qe_UInt ax, Qe_UInt ay)
    {
        using Vrel_PixelMath::MixChannel;
        const Qe_UInt wx = ax >> 1;
        const Qe_UInt wy = ay >> 1;
        const Qe_UInt rTop = (MixChannel<7>(RedFromPixel(p1), RedFromPixel(p2), wx) >> 4) * 17;
        const Qe_UInt rBottom = (MixChannel<7>(RedFromPixel(p3), RedFromPixel(p4), wx) >> 4) * 17;
        const Qe_UInt bTop = (MixChannel<7>(BlueFromPixel(p1), BlueFromPixel(p2), wx) >> 4) * 17;
        const Qe_UInt bBottom = (MixChannel<7>(BlueFromPixel(p3), BlueFromPixel(p4), wx) >> 4) * 17;
        const Qe_UInt gTop = MixChannel<7>(GreenFromPixel(p1), GreenFromPixel(p2), wx);
        const Qe_UInt gBottom = MixChannel<7>(GreenFromPixel(p3), GreenFromPixel(p4), wx);
        const Qe_UInt aTop = MixChannel<7>(AlphaFromPixel(p1), AlphaFromPixel(p2), wx);
        const Qe_UInt aBottom = MixChannel<7>(AlphaFromPixel(p3), AlphaFromPixel(p4), wx);
        return FromChannels(MixChannel<7>(aTop, aBottom, wy), MixChannel<7>(rTop, rBottom, wy),
                            MixChannel<7>(gTop, gBottom, wy), MixChannel<7>(bTop, bBottom, wy));
    }
    static Vrel_PixelARGB4444 MixAdditive(Vrel_PixelARGB4444 p1, Vrel_PixelARGB4444 p2)
    {
        return FromChannels(255, Vrel_PixelMath::MinAdd(RedFromPixel(p1), RedFromPixel(p2)),
                            Vrel_PixelMath::MinAdd(GreenFromPixel(p1), GreenFromPixel(p2)),
                            Vrel_PixelMath::MinAdd(BlueFromPixel(p1), BlueFromPixel(p2)));
    }
    static void BlendPixelSrcAlpha(Vrel_OffsetARGB4444 o, Vrel_PixelARGB4444 px, Qe_UInt a)
    {
        *o = MixLinearSrcAlpha(*o, px, a);
    }

private:
    // Stores the high nibble of each 8-bit value.
    static Vrel_PixelARGB4444 FromChannels(Qe_UInt a, Qe_UInt r, Qe_UInt g, Qe_UInt b)
    {
        return static_cast<Vrel_PixelARGB4444>(((a >> 4) << 12) | ((r >> 4) << 8) | (g & 0xF0) | (b >> 4));
    }
    static Vrel_PixelARGB4444 MixColor7(Vrel_PixelARGB4444 p1, Vrel_PixelARGB4444 p2, Qe_UInt w,
                                        Qe_UInt uiAlpha)
    {
        using Vrel_PixelMath::MixChannel;
        return FromChannels(uiAlpha, MixChannel<7>(RedFromPixel(p1), RedFromPixel(p2), w),
                            MixChannel<7>(GreenFromPixel(p1), GreenFromPixel(p2), w),
                            MixChannel<7>(BlueFromPixel(p1), BlueFromPixel(p2), w));
    }
};

// ---------------------------------------------------------------------------------------------------------
// A8: one coverage or grey value per byte.
// ---------------------------------------------------------------------------------------------------------
class Vrel_PixelA8_Access : public Vrel_PixelPointerAccess<Vrel_PixelA8, Vrel_PixelA8_Access>
{
public:
    static Qe_UInt RedFromPixel(Vrel_PixelA8 px) { return px; }
    static Qe_UInt GreenFromPixel(Vrel_PixelA8 px) { return px; }
    static Qe_UInt BlueFromPixel(Vrel_PixelA8 px) { return px; }
    static Qe_UInt AlphaFromPixel(Vrel_PixelA8 px) { return px; }

    static Vrel_PixelA8 PixelFromRGB(Qe_UInt r, Qe_UInt g, Qe_UInt b)
    {
        return static_cast<Vrel_PixelA8>((r + 2 * g + b) >> 2);
    }
    static Vrel_PixelA8 PixelFromColorARGB32(Vrel_ColorARGB32 k)
    {
        return PixelFromRGB((k >> 16) & 0xFF, (k >> 8) & 0xFF, k & 0xFF);
    }
    static Vrel_ColorARGB32 ColorARGB32FromPixel(Vrel_PixelA8 px) { return 0xFF000000u | (px * 0x010101u); }
    static Vrel_PixelA8 ColorToPixel(Vrel_Color c) { return static_cast<Vrel_PixelA8>(c & 0xFF); }
    static Vrel_Color PixelToColor(Vrel_PixelA8 px) { return px; }

    static Vrel_PixelA8 MixLinear(Vrel_PixelA8 p1, Vrel_PixelA8 p2, Qe_UInt a)
    {
        return static_cast<Vrel_PixelA8>(Vrel_PixelMath::MixChannel<8>(p1, p2, Vrel_PixelMath::Weight256(a)));
    }
    static Vrel_PixelA8 MixBilinear(Vrel_PixelA8 p1, Vrel_PixelA8 p2, Vrel_PixelA8 p3, Vrel_PixelA8 p4,
                                    Qe_UInt ax, Qe_UInt ay)
    {
        return MixBilinearColumn(MixBilinearRow(p1, p2, ax), MixBilinearRow(p3, p4, ax), ay);
    }
    // The two steps of MixBilinear: one row's pair mixed along x, then the two rows' results along y.
    static Vrel_PixelA8 MixBilinearRow(Vrel_PixelA8 p1, Vrel_PixelA8 p2, Qe_UInt ax)
    {
        return static_cast<Vrel_PixelA8>(Vrel_PixelMath::MixChannel<8>(p1, p2, ax));
    }
    static Vrel_PixelA8 MixBilinearColumn(Vrel_PixelA8 h1, Vrel_PixelA8 h2, Qe_UInt ay)
    {
        return static_cast<Vrel_PixelA8>(Vrel_PixelMath::MixChannel<8>(h1, h2, ay));
    }
    static Vrel_PixelA8 MixAdditive(Vrel_PixelA8 p1, Vrel_PixelA8 p2)
    {
        return static_cast<Vrel_PixelA8>(Vrel_PixelMath::MinAdd(p1, p2));
    }
    static void BlendPixelSrcAlpha(Vrel_OffsetA8 o, Vrel_PixelA8 px, Qe_UInt a) { BlendPixel(o, px, a); }
};

// ---------------------------------------------------------------------------------------------------------
// A5_2: bits 7..3 a five-bit alpha, bits 2..1 a mode. Read only: GetPixel decodes a stored byte s to
// (s | s >> 5) for mode 01, 255 for mode 11 and 0 for modes 00 and 10; the channel and colour operations
// take decoded values.
// ---------------------------------------------------------------------------------------------------------
class Vrel_PixelA5_2_Access
{
public:
    typedef Vrel_PixelA5_2 Pixel;
    typedef Vrel_OffsetA5_2 Offset;

    static Vrel_PixelA5_2 Decode(Qe_UInt s)
    {
        switch (s & 6)
        {
            case 2:
                return static_cast<Vrel_PixelA5_2>((s | (s >> 5)) & 0xFF);
            case 6:
                return 255;
            default:
                return 0;
        }
    }

    static void GetOffset(const Vrel_Bitmap* pkBitmap, Qe_Int x, Qe_Int y, Vrel_OffsetA5_2& rkOffset)
    {
        rkOffset = Vrel_PixelMath::Address(pkBitmap, x, y, 1);
    }
    static void AddOffset(const Vrel_Bitmap* pkBitmap, Vrel_OffsetA5_2 kOffset, Qe_Int iDx, Qe_Int iDy,
                          Vrel_OffsetA5_2& rkOffset)
    {
        rkOffset = Vrel_PixelMath::Move(pkBitmap, kOffset, iDx, iDy);
    }
    static void TextureOffset(Vrel_OffsetA5_2 kBase, Qe_UInt u, Qe_UInt v, Qe_UInt uiShift,
                              Vrel_OffsetA5_2& rkOffset)
    {
        rkOffset = kBase + ((static_cast<size_t>(v) << uiShift) + u);
    }
    static void IncX(const Vrel_Bitmap*, Vrel_OffsetA5_2& rkOffset) { ++rkOffset; }
    static void IncY(const Vrel_Bitmap* pkBitmap, Vrel_OffsetA5_2& rkOffset)
    {
        rkOffset += pkBitmap->GetPitch();
    }
    static Vrel_PixelA5_2 GetPixel(Vrel_OffsetA5_2 kOffset) { return Decode(*kOffset); }
    static Vrel_PixelA5_2 GetRawPixel(Vrel_OffsetA5_2 kOffset) { return *kOffset; }

    static Qe_UInt RedFromPixel(Vrel_PixelA5_2 px) { return px; }
    static Qe_UInt GreenFromPixel(Vrel_PixelA5_2 px) { return px; }
    static Qe_UInt BlueFromPixel(Vrel_PixelA5_2 px) { return px; }
    static Qe_UInt AlphaFromPixel(Vrel_PixelA5_2 px) { return px; }
    static Vrel_ColorARGB32 ColorARGB32FromPixel(Vrel_PixelA5_2 px) { return 0xFF000000u | (px * 0x010101u); }
    static Vrel_PixelA5_2 ColorToPixel(Vrel_Color c) { return static_cast<Vrel_PixelA5_2>(c & 0xFF); }
    static Vrel_Color PixelToColor(Vrel_PixelA5_2 px) { return px; }

    static Vrel_PixelA5_2 MixBilinear(Vrel_PixelA5_2 p1, Vrel_PixelA5_2 p2, Vrel_PixelA5_2 p3,
                                      Vrel_PixelA5_2 p4, Qe_UInt ax, Qe_UInt ay)
    {
        using Vrel_PixelMath::MixChannel;
        return static_cast<Vrel_PixelA5_2>(
            MixChannel<8>(MixChannel<8>(p1, p2, ax), MixChannel<8>(p3, p4, ax), ay));
    }
    static Vrel_PixelA5_2 Blend4(const Vrel_Bitmap* pkBitmap, Vrel_OffsetA5_2 kOffset, Qe_UInt ax, Qe_UInt ay)
    {
        const Vrel_OffsetA5_2 kBelow = kOffset + pkBitmap->GetPitch();
        return MixBilinear(Decode(kOffset[0]), Decode(kOffset[1]), Decode(kBelow[0]), Decode(kBelow[1]), ax,
                           ay);
    }
    static bool ColorKeyTest4(const Vrel_Bitmap* pkBitmap, Vrel_OffsetA5_2 kOffset, Vrel_Color cKey,
                              Vrel_PixelA5_2& p1, Vrel_PixelA5_2& p2, Vrel_PixelA5_2& p3, Vrel_PixelA5_2& p4)
    {
        const Vrel_OffsetA5_2 kBelow = kOffset + pkBitmap->GetPitch();
        p1 = Decode(kOffset[0]);
        p2 = Decode(kOffset[1]);
        p3 = Decode(kBelow[0]);
        p4 = Decode(kBelow[1]);
        return PixelToColor(p1) != cKey && PixelToColor(p3) != cKey && PixelToColor(p2) != cKey &&
               PixelToColor(p4) != cKey;
    }
};

// ---------------------------------------------------------------------------------------------------------
// A1: one bit per pixel, the leftmost pixel in bit 7; pixel values 0 and 1. Blended writes leave the
// pixel as it is: a single bit has no partial coverage.
// ---------------------------------------------------------------------------------------------------------
class Vrel_PixelA1_Access
{
public:
    typedef Vrel_PixelA1 Pixel;
    typedef Vrel_OffsetA1 Offset;

    // A negative coordinate addresses bit 7 of the first data byte.
    static void GetOffset(const Vrel_Bitmap* pkBitmap, Qe_Int x, Qe_Int y, Vrel_OffsetA1& rkOffset)
    {
        Qe_UByte* pubData = static_cast<Qe_UByte*>(pkBitmap->GetData());
        if (x < 0 || y < 0)
        {
            rkOffset.pixelbyte = pubData;
            rkOffset.pixelmask = 0x80;
            return;
        }
        rkOffset.pixelbyte =
            pubData + static_cast<ptrdiff_t>(y) * static_cast<ptrdiff_t>(pkBitmap->GetPitch()) + (x >> 3);
        rkOffset.pixelmask = static_cast<Qe_UByte>(0x80 >> (x & 7));
    }
    static void AddOffset(const Vrel_Bitmap* pkBitmap, const Vrel_OffsetA1& kOffset, Qe_Int iDx, Qe_Int iDy,
                          Vrel_OffsetA1& rkOffset)
    {
        const Vrel_OffsetA1 kFrom = kOffset;
        MoveBits(kFrom, static_cast<ptrdiff_t>(iDx), rkOffset);
        rkOffset.pixelbyte += static_cast<ptrdiff_t>(iDy) * static_cast<ptrdiff_t>(pkBitmap->GetPitch());
    }
    static void TextureOffset(const Vrel_OffsetA1& kBase, Qe_UInt u, Qe_UInt v, Qe_UInt uiShift,
                              Vrel_OffsetA1& rkOffset)
    {
        const Vrel_OffsetA1 kFrom = kBase;
        MoveBits(kFrom, static_cast<ptrdiff_t>((static_cast<size_t>(v) << uiShift) + u), rkOffset);
    }
    static void IncX(const Vrel_Bitmap*, Vrel_OffsetA1& rkOffset)
    {
        rkOffset.pixelmask = static_cast<Qe_UByte>(rkOffset.pixelmask >> 1);
        if (rkOffset.pixelmask == 0)
        {
            rkOffset.pixelmask = 0x80;
            ++rkOffset.pixelbyte;
        }
    }
    static void IncY(const Vrel_Bitmap* pkBitmap, Vrel_OffsetA1& rkOffset)
    {
        rkOffset.pixelbyte += pkBitmap->GetPitch();
    }
    static Vrel_PixelA1 GetPixel(const Vrel_OffsetA1& kOffset)
    {
        return (*kOffset.pixelbyte & kOffset.pixelmask) ? 1 : 0;
    }
    static Vrel_PixelA1 GetRawPixel(const Vrel_OffsetA1& kOffset) { return GetPixel(kOffset); }
    static void PutPixel(const Vrel_OffsetA1& kOffset, Vrel_PixelA1 px)
    {
        if (px != 0)
        {
            *kOffset.pixelbyte = static_cast<Qe_UByte>(*kOffset.pixelbyte | kOffset.pixelmask);
        }
        else
        {
            *kOffset.pixelbyte = static_cast<Qe_UByte>(*kOffset.pixelbyte & ~kOffset.pixelmask);
        }
    }
    static void PutSpan(Vrel_OffsetA1& rkOffset, Vrel_PixelA1 px, Qe_Int iCount)
    {
        for (Qe_Int i = 0; i < iCount; ++i)
        {
            PutPixel(rkOffset, px);
            IncX(nullptr, rkOffset);
        }
    }

    static Qe_UInt RedFromPixel(Vrel_PixelA1 px) { return px ? 255 : 0; }
    static Qe_UInt GreenFromPixel(Vrel_PixelA1 px) { return px ? 255 : 0; }
    static Qe_UInt BlueFromPixel(Vrel_PixelA1 px) { return px ? 255 : 0; }
    static Qe_UInt AlphaFromPixel(Vrel_PixelA1 px) { return px ? 255 : 0; }

    static Vrel_PixelA1 PixelFromRGB(Qe_UInt r, Qe_UInt g, Qe_UInt b)
    {
        return (r + 2 * g + b > 511) ? 1 : 0;
    }
    static Vrel_PixelA1 PixelFromColorARGB32(Vrel_ColorARGB32 k) { return k != 0 ? 1 : 0; }
    static Vrel_PixelA1 ColorAndAlphaToPixel(Vrel_Color c, Qe_UInt) { return c != 0 ? 1 : 0; }
    static Vrel_ColorARGB32 ColorARGB32FromPixel(Vrel_PixelA1 px) { return px ? 0xFFFFFFFFu : 0xFF000000u; }
    static Vrel_PixelA1 ColorToPixel(Vrel_Color c) { return c != 0 ? 1 : 0; }
    static Vrel_Color PixelToColor(Vrel_PixelA1 px) { return px ? 0x00FFFFFFu : 0; }

    static Vrel_PixelA1 MixLinear(Vrel_PixelA1 p1, Vrel_PixelA1, Qe_UInt) { return p1; }
    static Vrel_PixelA1 MixBilinear(Vrel_PixelA1 p1, Vrel_PixelA1, Vrel_PixelA1, Vrel_PixelA1, Qe_UInt,
                                    Qe_UInt)
    {
        return p1;
    }
    static Vrel_PixelA1 MixAdditive(Vrel_PixelA1 p1, Vrel_PixelA1 p2) { return (p1 | p2) ? 1 : 0; }
    static void BlendPixel(const Vrel_OffsetA1&, Vrel_PixelA1, Qe_UInt) {}
    static void BlendPixelSrcAlpha(const Vrel_OffsetA1&, Vrel_PixelA1, Qe_UInt) {}
    static void AddPixel(const Vrel_OffsetA1& kOffset, Vrel_PixelA1 px)
    {
        PutPixel(kOffset, MixAdditive(GetPixel(kOffset), px));
    }
    static Vrel_PixelA1 Blend4(const Vrel_Bitmap*, const Vrel_OffsetA1& kOffset, Qe_UInt, Qe_UInt)
    {
        return GetPixel(kOffset);
    }

private:
    // Moves by iBits pixels along the row, carrying into the byte address.
    static void MoveBits(const Vrel_OffsetA1& kFrom, ptrdiff_t iBits, Vrel_OffsetA1& rkOffset)
    {
        ptrdiff_t iIndex = 7 - __builtin_ctz(kFrom.pixelmask) + iBits;
        ptrdiff_t iBytes = iIndex >= 0 ? iIndex / 8 : -((7 - iIndex) / 8);
        rkOffset.pixelbyte = kFrom.pixelbyte + iBytes;
        rkOffset.pixelmask = static_cast<Qe_UByte>(0x80 >> (iIndex - iBytes * 8));
    }
};

// ---------------------------------------------------------------------------------------------------------
// Runs of one value for the formats whose offset is a plain pixel pointer. A value whose bytes are all
// alike is a memset; any other is stored as 32-bit words by the C library's wmemset (wchar_t is 32 bits on
// the Linux C libraries of both targets) or, on x86, by aligned 16-byte SSE2 stores, four to a loop: for
// long runs either beats a loop of 32-bit stores, which leaves the fill at about half the speed of memset,
// and on framebuffer rows that the cache holds the vector stores also beat the string store by about a
// quarter.
// ---------------------------------------------------------------------------------------------------------
#include <cstdint>
#include <cstring>
#include <cwchar>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vrel_PixelMath
{
template <class TPixel, class TCount>
inline void FillRun(TPixel* pkPixel, TPixel px, TCount iCount)
{
    static_assert(sizeof(wchar_t) == 4, "runs are stored as 32-bit wide characters");
    if (iCount <= 0)
    {
        return;
    }
    size_t uiCount = static_cast<size_t>(iCount);
    std::uint64_t uiWord = px;
    for (size_t uiBits = 8 * sizeof(TPixel); uiBits < 64; uiBits *= 2)
    {
        uiWord |= uiWord << uiBits;
    }
    if (sizeof(TPixel) == 1 || uiWord == (uiWord & 0xFF) * 0x0101010101010101ull)
    {
        std::memset(pkPixel, static_cast<int>(uiWord & 0xFF), uiCount * sizeof(TPixel));
        return;
    }
    // Short runs (the spans of small shapes) are not worth a call.
    if (uiCount * sizeof(TPixel) < 64)
    {
        for (size_t i = 0; i < uiCount; ++i)
        {
            pkPixel[i] = px;
        }
        return;
    }
#if defined(__SSE2__)
    while (uiCount > 0 && (reinterpret_cast<std::uintptr_t>(pkPixel) & 15) != 0)
    {
        *pkPixel++ = px;
        --uiCount;
    }
    const size_t uiPerWord = 16 / sizeof(TPixel);
    const size_t uiWords = uiCount / uiPerWord;
    {
        const __m128i kValue = _mm_set1_epi64x(static_cast<long long>(uiWord));
        __m128i* pkBlock = reinterpret_cast<__m128i*>(pkPixel);
        size_t i = 0;
        for (; i + 4 <= uiWords; i += 4)
        {
            _mm_store_si128(pkBlock + i, kValue);
            _mm_store_si128(pkBlock + i + 1, kValue);
            _mm_store_si128(pkBlock + i + 2, kValue);
            _mm_store_si128(pkBlock + i + 3, kValue);
        }
        for (; i < uiWords; ++i)
        {
            _mm_store_si128(pkBlock + i, kValue);
        }
    }
#else
    while (uiCount > 0 && (reinterpret_cast<std::uintptr_t>(pkPixel) & 3) != 0)
    {
        *pkPixel++ = px;
        --uiCount;
    }
    const size_t uiPerWord = 4 / sizeof(TPixel);
    const size_t uiWords = uiCount / uiPerWord;
    if (uiWords != 0)
    {
        std::wmemset(reinterpret_cast<wchar_t*>(pkPixel),
                     static_cast<wchar_t>(static_cast<std::uint32_t>(uiWord)), uiWords);
    }
#endif
    pkPixel += uiWords * uiPerWord;
    for (size_t i = uiWords * uiPerWord; i < uiCount; ++i)
    {
        *pkPixel++ = px;
    }
}
} // namespace Vrel_PixelMath

#endif // VREL_PIXELACCESS_H
