// Row kernels of the blends onto XRGB32 and RGB565 on 16-bit vector lanes: SSE2 on x86-64 and NEON on
// aarch64, both part of the base instruction sets, chosen at compile time. Each kernel works through
// whole blocks of 8 pixels from the start of a row and returns how many pixels it did (a multiple of 8,
// 0 where no vector unit is known, VREL_BLENDROWS_SIMD 0); the caller's scalar loop does the rest of the
// row with the pixel policies' own mixes, which are also the reference the kernels are tested against.
//
// Every kernel gives bit for bit what those mixes give: channels are widened to one 16-bit lane each
// (8 pixels as planes of blue, green, red and alpha, or, in SSE2's mixes onto XRGB32 by whole pixels,
// widened in place), the mixes take the same floor quotients
//   d + floor((s - d) * w / 128)  and  d + floor((s - d) * w / 256),
// which the packed red-blue words of the scalar mixes also give lane by lane, with the same weights (an
// alpha of 255 weighs 128 or 256, so that it reaches the source colour; an alpha of 0 leaves the target
// word as it was), and division by 255 is the renderer's exact (x + (x >> 8) + 1) >> 8.
#ifndef VREL_BLENDROWS_H
#define VREL_BLENDROWS_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_PixelAccess.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#define VREL_BLENDROWS_SIMD 1
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#define VREL_BLENDROWS_SIMD 1
#else
#define VREL_BLENDROWS_SIMD 0
#endif

// The policies the vector row kernels (Vrel_BlendRows.h) take: 32-bit sources read as 0x??RRGGBB, masks
// whose value is the top byte of a 32-bit pixel or an A8 byte, and the two targets they write.
template <class A>
struct Vrel_BlitRow
{
    static constexpr bool kSource32 =
        std::is_same<A, Vrel_PixelRGB32_Access>::value || std::is_same<A, Vrel_PixelARGB32_Access>::value;
    static constexpr bool kMask =
        std::is_same<A, Vrel_PixelARGB32_Access>::value || std::is_same<A, Vrel_PixelA8_Access>::value;
    static constexpr bool kXRGB32 = std::is_same<A, Vrel_PixelRGB32_Access>::value;
    static constexpr bool kARGB32 = std::is_same<A, Vrel_PixelARGB32_Access>::value;
    static constexpr bool kRGB565 = std::is_same<A, Vrel_PixelRGB565_Access>::value;
};

namespace Vrel_BlendRows
{
// Pixels per block of every kernel.
constexpr Qe_UInt kBlock = 8;

#if VREL_BLENDROWS_SIMD
namespace Lanes
{
#if defined(__SSE2__)
typedef __m128i V;

inline V Splat(Qe_UInt v)
{
    return _mm_set1_epi16(static_cast<short>(v));
}
inline V Add(V a, V b)
{
    return _mm_add_epi16(a, b);
}
inline V Sub(V a, V b)
{
    return _mm_sub_epi16(a, b);
}
inline V And(V a, V b)
{
    return _mm_and_si128(a, b);
}
inline V Or(V a, V b)
{
    return _mm_or_si128(a, b);
}
template <int n>
inline V Shl(V a)
{
    return _mm_slli_epi16(a, n);
}
template <int n>
inline V Shr(V a)
{
    return _mm_srli_epi16(a, n);
}
// Low 16 bits of the product.
inline V MulLo(V a, V b)
{
    return _mm_mullo_epi16(a, b);
}
// floor(d * w / 128) for signed d with |d * w| below 2^15.
inline V MulShr7(V d, V w)
{
    return _mm_srai_epi16(_mm_mullo_epi16(d, w), 7);
}
// floor(d * w / 256) for -255 <= d <= 255 and 0 <= w <= 256, given w2 = w * 2: the high half of
// (d * 128) * w2.
inline V MulShr8Doubled(V d, V w2)
{
    return _mm_mulhi_epi16(_mm_slli_epi16(d, 7), w2);
}
inline V MulShr8(V d, V w)
{
    return MulShr8Doubled(d, _mm_slli_epi16(w, 1));
}
// All ones where equal.
inline V Eq(V a, V b)
{
    return _mm_cmpeq_epi16(a, b);
}
// a where the mask is set, else b.
inline V Select(V m, V a, V b)
{
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
}
inline V LoadA8(const Qe_UByte* p)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
// Lanes of values 0..255 narrowed back to 8 bytes.
inline void StoreA8(Qe_UByte* p, V v)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v));
}
// 8 words 0x??RRGGBB copied with their top bytes cleared.
inline void CopyColour32(Qe_UInt* pDst, const Qe_UInt* pSrc)
{
    const __m128i k = _mm_set1_epi32(0x00FFFFFF);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst),
                     _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pSrc)), k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + 4),
                     _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pSrc + 4)), k));
}
inline V Load16(const Qe_UShort* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store16(Qe_UShort* p, V v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
// Channel c (byte c of each 0xAARRGGBB word) of 8 pixels.
template <int c>
inline V Plane(__m128i p0, __m128i p1)
{
    if (c == 3)
    {
        return _mm_packs_epi32(_mm_srli_epi32(p0, 24), _mm_srli_epi32(p1, 24));
    }
    const __m128i ff = _mm_set1_epi32(0xFF);
    return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(p0, 8 * c), ff),
                           _mm_and_si128(_mm_srli_epi32(p1, 8 * c), ff));
}
inline void Load32(const Qe_UInt* p, V& b, V& g, V& r)
{
    const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
    b = Plane<0>(p0, p1);
    g = Plane<1>(p0, p1);
    r = Plane<2>(p0, p1);
}
inline V LoadAlpha32(const Qe_UInt* p)
{
    return Plane<3>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)));
}
// The planes of 8 pixels fetched from row + piIndex[i] + iOffset.
inline void Gather32(const Qe_UInt* row, const Qe_Int* piIndex, ptrdiff_t iOffset, V& b, V& g, V& r, V& a)
{
    const Qe_UInt* q = row + iOffset;
    const __m128i p0 = _mm_setr_epi32(static_cast<int>(q[piIndex[0]]), static_cast<int>(q[piIndex[1]]),
                                      static_cast<int>(q[piIndex[2]]), static_cast<int>(q[piIndex[3]]));
    const __m128i p1 = _mm_setr_epi32(static_cast<int>(q[piIndex[4]]), static_cast<int>(q[piIndex[5]]),
                                      static_cast<int>(q[piIndex[6]]), static_cast<int>(q[piIndex[7]]));
    b = Plane<0>(p0, p1);
    g = Plane<1>(p0, p1);
    r = Plane<2>(p0, p1);
    a = Plane<3>(p0, p1);
}
// Planes of values 0..255 back into 8 words 0xAARRGGBB.
inline void Store32(Qe_UInt* p, V b, V g, V r, V a)
{
    const __m128i bg = _mm_or_si128(b, _mm_slli_epi16(g, 8));
    const __m128i ra = _mm_or_si128(r, _mm_slli_epi16(a, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi16(bg, ra));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), _mm_unpackhi_epi16(bg, ra));
}
// 8 words 0x??RRGGBB narrowed to RGB565 by dropping low bits. One multiply-add moves red and blue
// into place together: with red's and blue's top five bits masked out, (blue x 4) + (red x 2^13) in
// each 32-bit word puts blue at bits 5-9 and red at 16-20, and green's top six bits already stand at
// 10-15, so bits 5-20 hold the RGB565 value.
// Each source vector is read twice, once per mask: SSE2's two-operand forms would otherwise copy the
// loaded register before the first mask overwrites it, and the copy takes a slot of the vector units,
// which bound this loop, where a second read takes one of the load units, which have room.
inline __m128i LoadAgain(const Qe_UInt* p)
{
    return *reinterpret_cast<const volatile __m128i_u*>(p);
}
inline V Narrow32To565(const Qe_UInt* p)
{
    const __m128i rb = _mm_set1_epi32(0x00F800F8);
    const __m128i g = _mm_set1_epi32(0x0000FC00);
    const __m128i k = _mm_set1_epi32(0x20000004);
    __m128i q0 =
        _mm_or_si128(_mm_madd_epi16(_mm_and_si128(LoadAgain(p), rb), k), _mm_and_si128(LoadAgain(p), g));
    __m128i q1 = _mm_or_si128(_mm_madd_epi16(_mm_and_si128(LoadAgain(p + 4), rb), k),
                              _mm_and_si128(LoadAgain(p + 4), g));
    // Moved to the top half and back with the sign, the signed saturating pack keeps every value.
    q0 = _mm_srai_epi32(_mm_slli_epi32(q0, 11), 16);
    q1 = _mm_srai_epi32(_mm_slli_epi32(q1, 11), 16);
    return _mm_packs_epi32(q0, q1);
}
// The interleaved form, where SSE2 lacks the planar loads and stores of NEON: the bytes of 2 pixels
// widened to 16-bit lanes in place (blue, green, red, top byte, twice), mixed lane by lane by the same
// floor quotient, and packed back. Lo and Hi widen pixels 0-1 and 2-3 of a 4-pixel word vector.
inline __m128i WidenLo(__m128i p)
{
    return _mm_unpacklo_epi8(p, _mm_setzero_si128());
}
inline __m128i WidenHi(__m128i p)
{
    return _mm_unpackhi_epi8(p, _mm_setzero_si128());
}
// The weights of 8 pixels (one 16-bit lane each) spread over the four lanes of each pixel: the 2-pixel
// vectors of pixels 0-1, 2-3, 4-5 and 6-7; the top byte's lane takes wTop's weight.
inline void SpreadWeights(V w, V wTop, __m128i& w01, __m128i& w23, __m128i& w45, __m128i& w67)
{
    const __m128i lo = _mm_unpacklo_epi16(w, w);
    const __m128i hi = _mm_unpackhi_epi16(w, w);
    const __m128i loTop = _mm_unpacklo_epi16(w, wTop);
    const __m128i hiTop = _mm_unpackhi_epi16(w, wTop);
    w01 = _mm_unpacklo_epi32(lo, loTop);
    w23 = _mm_unpackhi_epi32(lo, loTop);
    w45 = _mm_unpacklo_epi32(hi, hiTop);
    w67 = _mm_unpackhi_epi32(hi, hiTop);
}
// Two widened 2-pixel vectors (lanes 0..255) packed into 4 words, their top bytes cleared.
inline __m128i PackColour32(__m128i lo, __m128i hi)
{
    return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
}
inline void StoreColour32(Qe_UInt* p, __m128i lo, __m128i hi)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), PackColour32(lo, hi));
}
inline __m128i Load4(const Qe_UInt* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store4(Qe_UInt* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#else
typedef uint16x8_t V;

inline V Splat(Qe_UInt v)
{
    return vdupq_n_u16(static_cast<uint16_t>(v));
}
inline V Add(V a, V b)
{
    return vaddq_u16(a, b);
}
inline V Sub(V a, V b)
{
    return vsubq_u16(a, b);
}
inline V And(V a, V b)
{
    return vandq_u16(a, b);
}
inline V Or(V a, V b)
{
    return vorrq_u16(a, b);
}
template <int n>
inline V Shl(V a)
{
    return vshlq_n_u16(a, n);
}
template <int n>
inline V Shr(V a)
{
    return vshrq_n_u16(a, n);
}
inline V MulLo(V a, V b)
{
    return vmulq_u16(a, b);
}
inline V MulShr7(V d, V w)
{
    return vreinterpretq_u16_s16(
        vshrq_n_s16(vmulq_s16(vreinterpretq_s16_u16(d), vreinterpretq_s16_u16(w)), 7));
}
// The high half of 2 * (d * 128) * w; it saturates only for two factors of -2^15.
inline V MulShr8(V d, V w)
{
    return vreinterpretq_u16_s16(
        vqdmulhq_s16(vshlq_n_s16(vreinterpretq_s16_u16(d), 7), vreinterpretq_s16_u16(w)));
}
inline V Eq(V a, V b)
{
    return vceqq_u16(a, b);
}
inline V Select(V m, V a, V b)
{
    return vbslq_u16(m, a, b);
}
inline V LoadA8(const Qe_UByte* p)
{
    return vmovl_u8(vld1_u8(p));
}
inline void StoreA8(Qe_UByte* p, V v)
{
    vst1_u8(p, vmovn_u16(v));
}
inline void CopyColour32(Qe_UInt* pDst, const Qe_UInt* pSrc)
{
    const uint32x4_t k = vdupq_n_u32(0x00FFFFFF);
    vst1q_u32(pDst, vandq_u32(vld1q_u32(pSrc), k));
    vst1q_u32(pDst + 4, vandq_u32(vld1q_u32(pSrc + 4), k));
}
inline V Load16(const Qe_UShort* p)
{
    return vld1q_u16(p);
}
inline void Store16(Qe_UShort* p, V v)
{
    vst1q_u16(p, v);
}
inline void Load32(const Qe_UInt* p, V& b, V& g, V& r)
{
    const uint8x8x4_t q = vld4_u8(reinterpret_cast<const uint8_t*>(p));
    b = vmovl_u8(q.val[0]);
    g = vmovl_u8(q.val[1]);
    r = vmovl_u8(q.val[2]);
}
inline void Load32(const Qe_UInt* p, V& b, V& g, V& r, V& a)
{
    const uint8x8x4_t q = vld4_u8(reinterpret_cast<const uint8_t*>(p));
    b = vmovl_u8(q.val[0]);
    g = vmovl_u8(q.val[1]);
    r = vmovl_u8(q.val[2]);
    a = vmovl_u8(q.val[3]);
}
inline V LoadAlpha32(const Qe_UInt* p)
{
    return vmovl_u8(vld4_u8(reinterpret_cast<const uint8_t*>(p)).val[3]);
}
inline void Gather32(const Qe_UInt* row, const Qe_Int* piIndex, ptrdiff_t iOffset, V& b, V& g, V& r, V& a)
{
    const Qe_UInt* q = row + iOffset;
    uint32x4_t p0 = vdupq_n_u32(0);
    uint32x4_t p1 = vdupq_n_u32(0);
    p0 = vld1q_lane_u32(q + piIndex[0], p0, 0);
    p0 = vld1q_lane_u32(q + piIndex[1], p0, 1);
    p0 = vld1q_lane_u32(q + piIndex[2], p0, 2);
    p0 = vld1q_lane_u32(q + piIndex[3], p0, 3);
    p1 = vld1q_lane_u32(q + piIndex[4], p1, 0);
    p1 = vld1q_lane_u32(q + piIndex[5], p1, 1);
    p1 = vld1q_lane_u32(q + piIndex[6], p1, 2);
    p1 = vld1q_lane_u32(q + piIndex[7], p1, 3);
    // Two unzips: even and odd bytes (blue, red | green, alpha of every pixel), then each half's even and
    // odd bytes: blue | green and red | alpha.
    const uint8x16x2_t u = vuzpq_u8(vreinterpretq_u8_u32(p0), vreinterpretq_u8_u32(p1));
    const uint8x16x2_t v = vuzpq_u8(u.val[0], u.val[1]);
    b = vmovl_u8(vget_low_u8(v.val[0]));
    g = vmovl_u8(vget_high_u8(v.val[0]));
    r = vmovl_u8(vget_low_u8(v.val[1]));
    a = vmovl_u8(vget_high_u8(v.val[1]));
}
inline void Store32(Qe_UInt* p, V b, V g, V r, V a)
{
    uint8x8x4_t q;
    q.val[0] = vmovn_u16(b);
    q.val[1] = vmovn_u16(g);
    q.val[2] = vmovn_u16(r);
    q.val[3] = vmovn_u16(a);
    vst4_u8(reinterpret_cast<uint8_t*>(p), q);
}
inline V Narrow32To565(const Qe_UInt* p)
{
    const uint8x8x4_t q = vld4_u8(reinterpret_cast<const uint8_t*>(p));
    // Red into the top five bits, green's six and blue's five shifted in below.
    uint16x8_t v = vshll_n_u8(q.val[2], 8);
    v = vsriq_n_u16(v, vshll_n_u8(q.val[1], 8), 5);
    v = vsriq_n_u16(v, vshll_n_u8(q.val[0], 8), 11);
    return v;
}
#endif

// Shared forms on top of the lane operations.

inline V Div255(V x)
{
    return Shr<8>(Add(Add(x, Shr<8>(x)), Splat(1)));
}
inline V Mix7(V d, V s, V w)
{
    return Add(d, MulShr7(Sub(s, d), w));
}
inline V Mix8(V d, V s, V w)
{
    return Add(d, MulShr8(Sub(s, d), w));
}
// A five- or six-bit field widened to 8 bits by replicating its high bits.
inline V Widen5(V v)
{
    return Or(Shl<3>(v), Shr<2>(v));
}
inline V Widen6(V v)
{
    return Or(Shl<2>(v), Shr<4>(v));
}
// RGB565 pixels as 8-bit planes; with tpl_bGrey a grey (red = blue and green agreeing in its top five
// bits) takes green's exact level for all three, as the widening to ARGB32 colour does.
template <bool tpl_bGrey>
inline void Widen565(V px, V& b, V& g, V& r)
{
    r = Widen5(Shr<11>(px));
    g = Widen6(And(Shr<5>(px), Splat(0x3F)));
    b = Widen5(And(px, Splat(0x1F)));
    if (tpl_bGrey)
    {
        const V grey = And(Eq(r, b), Eq(Shr<3>(g), Shr<3>(r)));
        r = Select(grey, g, r);
        b = Select(grey, g, b);
    }
}
inline V Narrow565(V b, V g, V r)
{
    return Or(Or(Shl<8>(And(r, Splat(0xF8))), Shl<3>(And(g, Splat(0xFC)))), Shr<3>(b));
}
// An 8-bit channel through RGB565 and back: its high bits replicated into the dropped ones.
inline V Requantise5(V c)
{
    return Or(And(c, Splat(0xF8)), Shr<5>(c));
}
inline V Requantise6(V c)
{
    return Or(And(c, Splat(0xFC)), Shr<6>(c));
}

inline V LoadMask(const Qe_UInt* p)
{
    return LoadAlpha32(p);
}
inline V LoadMask(const Qe_UByte* p)
{
    return LoadA8(p);
}
} // namespace Lanes
#endif

// Whether a block of 8 mask values is uniform: 0 where every weight is 0, 255 where every one is full
// (at full global alpha), else 1. Only A8 masks are looked at, as one word read beside the vector work;
// others count as mixed.
inline std::uint32_t UniformBlock(const Qe_UByte* pubMask, Qe_UInt uiAlpha)
{
    std::uint64_t uiBytes;
    std::memcpy(&uiBytes, pubMask, sizeof(uiBytes));
    if (uiBytes == 0)
    {
        return 0;
    }
    return (uiAlpha == 255 && uiBytes == ~static_cast<std::uint64_t>(0)) ? 255 : 1;
}
inline std::uint32_t UniformBlock(const Qe_UInt*, Qe_UInt)
{
    return 1;
}

// Source pixels (0x??RRGGBB) laid over an XRGB32 row by the 8-bit weight of their mask (the top byte of
// a 32-bit mask pixel or an A8 value) and the global alpha: the XRGB32 policy's mix, colours moved by
// Weight128(w) / 128, the top byte 0, a weight of 0 keeping the target word. The weight is the mask at full
// global alpha, else mask x global alpha / 255 (the same-format blits) or, with tpl_bShiftScale,
// (mask x global alpha) >> 8 (the converting ones).
template <bool tpl_bShiftScale = false, class M>
inline Qe_UInt OverXRGB32(Qe_UInt* puiDst, const Qe_UInt* puiSrc, const M* pkMask, Qe_UInt uiWidth,
                          Qe_UInt uiAlpha)
{
#if VREL_BLENDROWS_SIMD
    using namespace Lanes;
    const V ga = Splat(uiAlpha);
    const V zero = Splat(0);
    const V full = Splat(255);
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
        // A8 masks (alpha planes, which hold wide runs of both) are read as a word first: blocks of
        // weight 0 stay as they are, blocks of full weight take the source colour.
        const std::uint32_t uiUniform = UniformBlock(pkMask + x, uiAlpha);
        if (uiUniform != 1)
        {
            if (uiUniform == 255)
            {
                CopyColour32(puiDst + x, puiSrc + x);
            }
            continue;
        }
        V m = LoadMask(pkMask + x);
        if (uiAlpha != 255)
        {
            m = tpl_bShiftScale ? Shr<8>(MulLo(m, ga)) : Div255(MulLo(m, ga));
        }
#if defined(__SSE2__)
        const int iNone = _mm_movemask_epi8(Eq(m, zero));
        if (iNone == 0xFFFF)
        {
            continue;
        }

        // Weight128: m >> 1, 128 for 255, as floor(m x 0x8081 / 2^16) (m / 2 + m / 510, whose second term
        // stays below 1/2 up to 254 and reaches it at 255).
        (void)full;
        const V w = _mm_mulhi_epu16(m, Splat(0x8081));
        const __m128i s0 = Load4(puiSrc + x), s1 = Load4(puiSrc + x + 4);
        const __m128i d0 = Load4(puiDst + x), d1 = Load4(puiDst + x + 4);
        __m128i w01, w23, w45, w67;
        if (iNone == 0)
        {
            // Every pixel moves: the top bytes are cleared after the mix.
            SpreadWeights(w, w, w01, w23, w45, w67);
            StoreColour32(puiDst + x, Mix7(WidenLo(d0), WidenLo(s0), w01),
                          Mix7(WidenHi(d0), WidenHi(s0), w23));
            StoreColour32(puiDst + x + 4, Mix7(WidenLo(d1), WidenLo(s1), w45),
                          Mix7(WidenHi(d1), WidenHi(s1), w67));
            continue;
        }
        // Some pixels stay: the top bytes are mixed too, towards a source top byte of 0 with weight 128
        // wherever the mask is not 0 (giving 0) and with weight 0 where it is (keeping the target's).
        SpreadWeights(w, _mm_andnot_si128(Eq(m, zero), Splat(128)), w01, w23, w45, w67);
        const __m128i k = _mm_set1_epi32(0x00FFFFFF);
        const __m128i c0 = _mm_and_si128(s0, k), c1 = _mm_and_si128(s1, k);
        Store4(puiDst + x,
               _mm_packus_epi16(Mix7(WidenLo(d0), WidenLo(c0), w01), Mix7(WidenHi(d0), WidenHi(c0), w23)));
        Store4(puiDst + x + 4,
               _mm_packus_epi16(Mix7(WidenLo(d1), WidenLo(c1), w45), Mix7(WidenHi(d1), WidenHi(c1), w67)));
#else
        // Weight128: m >> 1, one more where m is 255 (the comparison's all-ones lane is -1).
        const V w = Sub(Shr<1>(m), Eq(m, full));
        V sb, sg, sr, db, dg, dr, da;
        Load32(puiSrc + x, sb, sg, sr);
        Load32(puiDst + x, db, dg, dr, da);
        Store32(puiDst + x, Mix7(db, sb, w), Mix7(dg, sg, w), Mix7(dr, sr, w), And(Eq(m, zero), da));
#endif
    }
    return x;
#else
    (void)puiDst, (void)puiSrc, (void)pkMask, (void)uiWidth, (void)uiAlpha;
    return 0;
#endif
}

// Source pixels (0x??RRGGBB) laid over an RGB565 row by their mask, at full global alpha: both as ARGB32
// colours (the target's greys at their exact level) mixed by w / 256, a full mask giving the source
// colour itself, narrowed back.
template <class M>
inline Qe_UInt OverRGB565Opaque(Qe_UShort* pusDst, const Qe_UInt* puiSrc, const M* pkMask, Qe_UInt uiWidth)
{
#if VREL_BLENDROWS_SIMD
    using namespace Lanes;
    const V full = Splat(255);
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
        const std::uint32_t uiUniform = UniformBlock(pkMask + x, 255);
        if (uiUniform != 1)
        {
            if (uiUniform == 255)
            {
                Store16(pusDst + x, Narrow32To565(puiSrc + x));
            }
            continue;
        }
        const V m = LoadMask(pkMask + x);
        V sb, sg, sr, db, dg, dr;
        Load32(puiSrc + x, sb, sg, sr);
        Widen565<true>(Load16(pusDst + x), db, dg, dr);
        const V keep = Eq(m, full);
        Store16(pusDst + x, Narrow565(Select(keep, sb, Mix8(db, sb, m)), Select(keep, sg, Mix8(dg, sg, m)),
                                      Select(keep, sr, Mix8(dr, sr, m))));
    }
    return x;
#else
    (void)pusDst, (void)puiSrc, (void)pkMask, (void)uiWidth;
    return 0;
#endif
}

// The same below full global alpha, through the RGB565 policy's blend, which mixes the widened source
// and target by ((w + 1) & ~1) / 256: the weight is (mask x global alpha) >> 8 (the converting blits) or,
// with tpl_bDiv255, the mask at full global alpha and else mask x global alpha / 255 (the rotated ones).
template <bool tpl_bDiv255 = false, class M>
inline Qe_UInt OverRGB565(Qe_UShort* pusDst, const Qe_UInt* puiSrc, const M* pkMask, Qe_UInt uiWidth,
                          Qe_UInt uiAlpha)
{
#if VREL_BLENDROWS_SIMD
    using namespace Lanes;
    const V ga = Splat(uiAlpha);
    const V one = Splat(1);
    const V even = Splat(0xFFFE);
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
        V w = LoadMask(pkMask + x);
        if (!tpl_bDiv255)
        {
            w = Shr<8>(MulLo(w, ga));
        }
        else if (uiAlpha != 255)
        {
            w = Div255(MulLo(w, ga));
        }
        w = And(Add(w, one), even);
        V sb, sg, sr, db, dg, dr;
        Load32(puiSrc + x, sb, sg, sr);
        Widen565<false>(Load16(pusDst + x), db, dg, dr);
        Store16(pusDst + x, Narrow565(Mix8(db, Requantise5(sb), w), Mix8(dg, Requantise6(sg), w),
                                      Mix8(dr, Requantise5(sr), w)));
    }
    return x;
#else
    (void)pusDst, (void)puiSrc, (void)pkMask, (void)uiWidth, (void)uiAlpha;
    return 0;
#endif
}

// RGB565 source pixels laid over an RGB565 row by an A8 mask: the RGB565 policy's blend, both widened and
// mixed by ((w + 1) & ~1) / 256, with the weight of the same-format blits (the mask at full global alpha,
// else mask x global alpha / 255); blocks of weight 0 stay, blocks of full weight take the source.
inline Qe_UInt OverRGB565From565(Qe_UShort* pusDst, const Qe_UShort* pusSrc, const Qe_UByte* pubMask,
                                 Qe_UInt uiWidth, Qe_UInt uiAlpha)
{
#if VREL_BLENDROWS_SIMD
    using namespace Lanes;
    const V ga = Splat(uiAlpha);
    const V one = Splat(1);
    const V even = Splat(0xFFFE);
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
        const std::uint32_t uiUniform = UniformBlock(pubMask + x, uiAlpha);
        if (uiUniform != 1)
        {
            if (uiUniform == 255)
            {
                Store16(pusDst + x, Load16(pusSrc + x));
            }
            continue;
        }
        V m = LoadA8(pubMask + x);
        if (uiAlpha != 255)
        {
            m = Div255(MulLo(m, ga));
        }
        const V s = Load16(pusSrc + x);
        const V w = And(Add(m, one), even);
        V sb, sg, sr, db, dg, dr;
        Widen565<false>(s, sb, sg, sr);
        Widen565<false>(Load16(pusDst + x), db, dg, dr);
        Store16(pusDst + x, Narrow565(Mix8(db, sb, w), Mix8(dg, sg, w), Mix8(dr, sr, w)));
    }
    return x;
#else
    (void)pusDst, (void)pusSrc, (void)pubMask, (void)uiWidth, (void)uiAlpha;
    return 0;
#endif
}

// The vertical step of a bilinear sample of A8 rows: each value of the upper row moved towards the one
// below by fy / 256 (the A8 policy's column mix).
inline Qe_UInt MixColumns8(Qe_UByte* pubOut, const Qe_UByte* pubTop, const Qe_UByte* pubBottom,
                           Qe_UInt uiWidth, Qe_UInt uiFy)
{
#if VREL_BLENDROWS_SIMD
    using namespace Lanes;
    const V w = Splat(uiFy);
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
        StoreA8(pubOut + x, Mix8(LoadA8(pubTop + x), LoadA8(pubBottom + x), w));
    }
    return x;
#else
    (void)pubOut, (void)pubTop, (void)pubBottom, (void)uiWidth, (void)uiFy;
    return 0;
#endif
}

// One colour through A8 coverage onto an XRGB32 row: the weight is the coverage (times the global
// alpha / 255 below full global alpha); the target read as an opaque ARGB32 colour moves towards the
// colour by w / 256 and keeps alpha 255, weight 255 stores the colour word itself and weight 0 leaves the
// target word as it was.
inline Qe_UInt ColorXRGB32(Qe_UInt* puiDst, const Qe_UByte* pubMask, Qe_UInt uiWidth, Vrel_ColorARGB32 cCol,
                           Qe_UInt uiAlpha)
{
#if VREL_BLENDROWS_SIMD
    using namespace Lanes;
    const V ga = Splat(uiAlpha);
    const V full = Splat(255);
#if defined(__SSE2__)
    // Widened in place. Weight 255 is taken as 256, for which the mix gives the colour's bytes exactly;
    // the colour's top byte is mixed as 255, so every result has the top byte 255 once the target's own
    // top byte is set over it, and only a translucent colour's fully covered pixels then take its top
    // byte in place of 255.
    const Qe_UInt cb = cCol & 0xFF;
    const Qe_UInt cg = (cCol >> 8) & 0xFF;
    const Qe_UInt cr = (cCol >> 16) & 0xFF;
    const __m128i c =
        _mm_setr_epi16(static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr), 255,
                       static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr), 255);
    const bool bOpaqueColour = (cCol >> 24) == 0xFF;
    const __m128i colourTop = _mm_set1_epi32(static_cast<int>(((cCol >> 24) ^ 0xFF) << 24));
    const auto fnMix = [&c](__m128i d, __m128i w2) { return Add(d, MulShr8Doubled(Sub(c, d), w2)); };
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
        V w = LoadA8(pubMask + x);
        if (uiAlpha != 255)
        {
            w = Div255(MulLo(w, ga));
        }
        const V keep = Eq(w, full);
        // The doubled weight, 512 for 255; the top byte's lane moves all the way to 255 (512) wherever
        // the weight is not 0 and stays where it is.
        const V w2 = Shl<1>(Sub(w, keep));
        __m128i w01, w23, w45, w67;
        SpreadWeights(w2, And(Add(w2, Splat(511)), Splat(512)), w01, w23, w45, w67);
        const __m128i d0 = Load4(puiDst + x), d1 = Load4(puiDst + x + 4);
        __m128i r0 = _mm_packus_epi16(fnMix(WidenLo(d0), w01), fnMix(WidenHi(d0), w23));
        __m128i r1 = _mm_packus_epi16(fnMix(WidenLo(d1), w45), fnMix(WidenHi(d1), w67));
        if (!bOpaqueColour)
        {
            r0 = _mm_xor_si128(r0, _mm_and_si128(_mm_unpacklo_epi16(keep, keep), colourTop));
            r1 = _mm_xor_si128(r1, _mm_and_si128(_mm_unpackhi_epi16(keep, keep), colourTop));
        }
        Store4(puiDst + x, r0);
        Store4(puiDst + x + 4, r1);
    }
    return x;
#else
    const V cb = Splat(cCol & 0xFF);
    const V cg = Splat((cCol >> 8) & 0xFF);
    const V cr = Splat((cCol >> 16) & 0xFF);
    const V ca = Splat(cCol >> 24);
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
        V w = LoadA8(pubMask + x);
        if (uiAlpha != 255)
        {
            w = Div255(MulLo(w, ga));
        }
        V db, dg, dr, da;
        Load32(puiDst + x, db, dg, dr, da);
        const V keep = Eq(w, full);
        const V none = Eq(w, Splat(0));
        Store32(puiDst + x, Select(keep, cb, Mix8(db, cb, w)), Select(keep, cg, Mix8(dg, cg, w)),
                Select(keep, cr, Mix8(dr, cr, w)), Select(keep, ca, Select(none, da, full)));
    }
    return x;
#endif
#else
    (void)puiDst, (void)pubMask, (void)uiWidth, (void)cCol, (void)uiAlpha;
    return 0;
#endif
}

// The same onto an RGB565 row, the target widened with its greys at their exact level and narrowed back.
inline Qe_UInt ColorRGB565(Qe_UShort* pusDst, const Qe_UByte* pubMask, Qe_UInt uiWidth, Vrel_ColorARGB32 cCol,
                           Qe_UInt uiAlpha)
{
#if VREL_BLENDROWS_SIMD
    using namespace Lanes;
    const V ga = Splat(uiAlpha);
    const V full = Splat(255);
    const V cb = Splat(cCol & 0xFF);
    const V cg = Splat((cCol >> 8) & 0xFF);
    const V cr = Splat((cCol >> 16) & 0xFF);
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
        V w = LoadA8(pubMask + x);
        if (uiAlpha != 255)
        {
            w = Div255(MulLo(w, ga));
        }
        V db, dg, dr;
        Widen565<true>(Load16(pusDst + x), db, dg, dr);
        const V keep = Eq(w, full);
        Store16(pusDst + x, Narrow565(Select(keep, cb, Mix8(db, cb, w)), Select(keep, cg, Mix8(dg, cg, w)),
                                      Select(keep, cr, Mix8(dr, cr, w))));
    }
    return x;
#else
    (void)pusDst, (void)pubMask, (void)uiWidth, (void)cCol, (void)uiAlpha;
    return 0;
#endif
}

// The vertical step of a bilinear sample of 32-bit pixels: each pixel of the upper row moved towards the
// one below by (ay >> 1) / 128, all four bytes with tpl_bAlpha (the ARGB32 policy's column mix), else the
// colour bytes with the top byte 0 (the XRGB32 one's).
template <bool tpl_bAlpha>
inline Qe_UInt MixColumns32(Qe_UInt* puiOut, const Qe_UInt* puiTop, const Qe_UInt* puiBottom, Qe_UInt uiWidth,
                            Qe_UInt uiAy)
{
#if VREL_BLENDROWS_SIMD
    using namespace Lanes;
    const V w = Splat(uiAy >> 1);
    const V zero = Splat(0);
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
#if defined(__SSE2__)
        if (!tpl_bAlpha)
        {
            const __m128i t0 = Load4(puiTop + x), t1 = Load4(puiTop + x + 4);
            const __m128i b0 = Load4(puiBottom + x), b1 = Load4(puiBottom + x + 4);
            StoreColour32(puiOut + x, Mix7(WidenLo(t0), WidenLo(b0), w), Mix7(WidenHi(t0), WidenHi(b0), w));
            StoreColour32(puiOut + x + 4, Mix7(WidenLo(t1), WidenLo(b1), w),
                          Mix7(WidenHi(t1), WidenHi(b1), w));
            continue;
        }
#endif
        V tb, tg, tr, bb, bg, br;
        Load32(puiTop + x, tb, tg, tr);
        Load32(puiBottom + x, bb, bg, br);
        const V a = tpl_bAlpha ? Mix7(LoadAlpha32(puiTop + x), LoadAlpha32(puiBottom + x), w) : zero;
        Store32(puiOut + x, Mix7(tb, bb, w), Mix7(tg, bg, w), Mix7(tr, br, w), a);
    }
    return x;
#else
    (void)puiOut, (void)puiTop, (void)puiBottom, (void)uiWidth, (void)uiAy;
    return 0;
#endif
}

// Bilinear samples of 32-bit 2 x 2 blocks given texel by texel (top left, top right, bottom left, bottom
// right) with each sample's fraction bytes: the upper and lower pairs mixed by (fx >> 1) / 128, then the
// two by (fy >> 1) / 128, all four bytes with tpl_bAlpha (the ARGB32 policy's MixBilinear), else the colour
// bytes with the top byte 0 (the XRGB32 one's).
template <bool tpl_bAlpha>
inline Qe_UInt Bilinear32(Qe_UInt* puiOut, const Qe_UInt* puiTL, const Qe_UInt* puiTR, const Qe_UInt* puiBL,
                          const Qe_UInt* puiBR, const Qe_UShort* pusFx, const Qe_UShort* pusFy,
                          Qe_UInt uiWidth)
{
#if VREL_BLENDROWS_SIMD
    using namespace Lanes;
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
        const V wx = Shr<1>(Load16(pusFx + x));
        const V wy = Shr<1>(Load16(pusFy + x));
        V b1, g1, r1, b2, g2, r2, b3, g3, r3, b4, g4, r4;
        Load32(puiTL + x, b1, g1, r1);
        Load32(puiTR + x, b2, g2, r2);
        Load32(puiBL + x, b3, g3, r3);
        Load32(puiBR + x, b4, g4, r4);
        V a = Splat(0);
        if (tpl_bAlpha)
        {
            a = Mix7(Mix7(LoadAlpha32(puiTL + x), LoadAlpha32(puiTR + x), wx),
                     Mix7(LoadAlpha32(puiBL + x), LoadAlpha32(puiBR + x), wx), wy);
        }
        Store32(puiOut + x, Mix7(Mix7(b1, b2, wx), Mix7(b3, b4, wx), wy),
                Mix7(Mix7(g1, g2, wx), Mix7(g3, g4, wx), wy), Mix7(Mix7(r1, r2, wx), Mix7(r3, r4, wx), wy),
                a);
    }
    return x;
#else
    (void)puiOut, (void)puiTL, (void)puiTR, (void)puiBL, (void)puiBR, (void)pusFx, (void)pusFy, (void)uiWidth;
    return 0;
#endif
}

// The horizontal step of bilinear samples of one 32-bit row: the texel at row + piIndex[x] moved towards
// the one iRight further by (fx >> 1) / 128 with fx = pusFx[x], all four bytes with tpl_bAlpha (the
// ARGB32 policy's row mix), else the colour bytes with the top byte 0 (the XRGB32 one's).
template <bool tpl_bAlpha>
inline Qe_UInt MixPairs32(Qe_UInt* puiOut, const Qe_UInt* puiRow, const Qe_Int* piIndex, ptrdiff_t iRight,
                          const Qe_UShort* pusFx, Qe_UInt uiWidth)
{
#if VREL_BLENDROWS_SIMD
    using namespace Lanes;
    Qe_UInt x = 0;
    for (; x + kBlock <= uiWidth; x += kBlock)
    {
        const V w = Shr<1>(Load16(pusFx + x));
        V lb, lg, lr, la, rb, rg, rr, ra;
        Gather32(puiRow, piIndex + x, 0, lb, lg, lr, la);
        Gather32(puiRow, piIndex + x, iRight, rb, rg, rr, ra);
        Store32(puiOut + x, Mix7(lb, rb, w), Mix7(lg, rg, w), Mix7(lr, rr, w),
                tpl_bAlpha ? Mix7(la, ra, w) : Splat(0));
    }
    return x;
#else
    (void)puiOut, (void)puiRow, (void)piIndex, (void)iRight, (void)pusFx, (void)uiWidth;
    return 0;
#endif
}

// Opaque 0x??RRGGBB pixels converted onto an RGB565 row: each channel's low bits dropped.
inline Qe_UInt ConvertToRGB565(Qe_UShort* pusDst, const Qe_UInt* puiSrc, Qe_UInt uiWidth)
{
#if VREL_BLENDROWS_SIMD
    // The end of the whole blocks worked out first, so the loop steps one index to a fixed end.
    const size_t uiEnd = uiWidth - uiWidth % kBlock;
    size_t x = 0;
#if !defined(__SSE2__)
    // Two blocks at a time while they last: the loads of the second overlap the arithmetic of the first
    // (on x86-64 the out-of-order core does that itself, and the single block measures faster).
    for (; x + 2 * kBlock <= uiEnd; x += 2 * kBlock)
    {
        const Lanes::V v0 = Lanes::Narrow32To565(puiSrc + x);
        const Lanes::V v1 = Lanes::Narrow32To565(puiSrc + x + kBlock);
        Lanes::Store16(pusDst + x, v0);
        Lanes::Store16(pusDst + x + kBlock, v1);
    }
#endif
    for (; x < uiEnd; x += kBlock)
    {
        Lanes::Store16(pusDst + x, Lanes::Narrow32To565(puiSrc + x));
    }
    return static_cast<Qe_UInt>(uiEnd);
#else
    (void)pusDst, (void)puiSrc, (void)uiWidth;
    return 0;
#endif
}
} // namespace Vrel_BlendRows

#endif // VREL_BLENDROWS_H
