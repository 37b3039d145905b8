// The vector row kernels against the scalar mixes of the pixel policies, on random rows of many widths
// and start alignments: every pixel a kernel reports done equals the scalar result bit for bit, and no
// pixel past it (the row's tail, left to the caller's scalar loop) is touched.
#include "renderer/Vrel_BlendRows.h"
#include "renderer/Vrel_Blit.h"
#include "renderer/Vrel_PixelAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
typedef Vrel_PixelRGB565_Access Acc565;
typedef Vrel_PixelRGB32_Access AccRGB32;
typedef Vrel_PixelARGB32_Access AccARGB32;

// Widths around every block boundary up to five blocks, and a few long rows.
std::vector<Qe_UInt> Widths()
{
    std::vector<Qe_UInt> kWidths;
    for (Qe_UInt w = 0; w <= 41; ++w)
    {
        kWidths.push_back(w);
    }
    for (Qe_UInt w : {63u, 64u, 65u, 127u, 800u})
    {
        kWidths.push_back(w);
    }
    return kWidths;
}

const Qe_UInt kaGlobalAlphas[] = {255, 254, 128, 1, 0, 77};
const Qe_UInt kGuard = 9;    // pixels after the row that must stay untouched
const Qe_UInt kMaxShift = 3; // start offsets (in pixels) that vary the alignment

// Values where the mixes branch or round: 0, 255 and their neighbours are drawn often.
Qe_UInt Weight(std::mt19937& rkRandom)
{
    const Qe_UInt auiEdge[] = {0, 1, 2, 127, 128, 129, 253, 254, 255};
    const Qe_UInt r = rkRandom();
    return (r & 3) == 0 ? auiEdge[(r >> 2) % 9] : (r >> 8) & 0xFF;
}

// RGB565 pixels, a quarter of them greys of the kind the widening treats apart.
Qe_UShort Pixel565(std::mt19937& rkRandom)
{
    const Qe_UInt r = rkRandom();
    if ((r & 3) == 0)
    {
        const Qe_UInt g6 = (r >> 2) & 0x3F;
        return static_cast<Qe_UShort>(((g6 >> 1) << 11) | (g6 << 5) | (g6 >> 1));
    }
    return static_cast<Qe_UShort>(r >> 16);
}

// Runs one kernel over rows of every width and start offset: fnFill draws a row's inputs (uiPixels
// pixels from index 0), fnKernel runs the kernel from pixel iShift for uiWidth pixels and returns what it
// did, fnExpect gives pixel i's scalar result, fnActual its value after the kernel.
void CheckRows(const std::string& rkName, const std::function<void(std::mt19937&, Qe_UInt)>& fnFill,
               const std::function<Qe_UInt(Qe_UInt, Qe_UInt, Qe_UInt)>& fnKernel,
               const std::function<Qe_UInt(Qe_UInt, Qe_UInt)>& fnExpect,
               const std::function<Qe_UInt(Qe_UInt)>& fnActual,
               const std::function<Qe_UInt(Qe_UInt)>& fnBefore)
{
    std::mt19937 kRandom(0x5EED1234u);
    for (Qe_UInt uiAlpha : kaGlobalAlphas)
    {
        for (Qe_UInt uiWidth : Widths())
        {
            for (Qe_UInt uiShift = 0; uiShift <= kMaxShift; ++uiShift)
            {
                const Qe_UInt uiPixels = uiShift + uiWidth + kGuard;
                fnFill(kRandom, uiPixels);
                std::vector<Qe_UInt> kExpect(uiPixels);
                for (Qe_UInt i = 0; i < uiPixels; ++i)
                {
                    kExpect[i] = fnExpect(i, uiAlpha);
                }
                const Qe_UInt uiDone = fnKernel(uiShift, uiWidth, uiAlpha);
                const Qe_UInt uiBlocks = VREL_BLENDROWS_SIMD ? uiWidth / 8 * 8 : 0;
                ASSERT_EQ(uiDone, uiBlocks) << rkName << " width " << uiWidth;
                for (Qe_UInt i = 0; i < uiPixels; ++i)
                {
                    const bool bDone = i >= uiShift && i < uiShift + uiDone;
                    ASSERT_EQ(fnActual(i), bDone ? kExpect[i] : fnBefore(i))
                        << rkName << ": global alpha " << uiAlpha << ", width " << uiWidth << ", start "
                        << uiShift << ", pixel " << i;
                }
            }
        }
    }
}

// Inputs of one row: 32-bit and RGB565 sources, mask, A8 coverage and the target in both formats, with
// copies of the targets as they were before the kernel. The masks hold runs of 0 and of 255 as pictures do
// (which the kernels skip or copy a block at a time) between random values.
struct Rows
{
    std::vector<Qe_UInt> kSrc, kMask32, kDst32, kDst32Before;
    std::vector<Qe_UByte> kMask8;
    std::vector<Qe_UShort> kSrc16, kDst16, kDst16Before;

    void Fill(std::mt19937& rkRandom, Qe_UInt uiPixels)
    {
        kSrc.resize(uiPixels);
        kMask32.resize(uiPixels);
        kDst32.resize(uiPixels);
        kMask8.resize(uiPixels);
        kSrc16.resize(uiPixels);
        kDst16.resize(uiPixels);
        Qe_UInt uiRun = 0;
        Qe_UInt uiRunValue = 0;
        for (Qe_UInt i = 0; i < uiPixels; ++i)
        {
            if (uiRun == 0 && (rkRandom() & 7) == 0)
            {
                uiRun = 8 + rkRandom() % 17;
                uiRunValue = (rkRandom() & 1) ? 255 : 0;
            }
            const Qe_UInt uiMask = uiRun != 0 ? uiRunValue : Weight(rkRandom);
            uiRun -= uiRun != 0 ? 1 : 0;
            kSrc[i] = rkRandom();
            kMask32[i] = (rkRandom() & 0x00FFFFFFu) | (uiMask << 24);
            kDst32[i] = rkRandom();
            kMask8[i] = static_cast<Qe_UByte>(uiMask);
            kSrc16[i] = Pixel565(rkRandom);
            kDst16[i] = Pixel565(rkRandom);
        }
        kDst32Before = kDst32;
        kDst16Before = kDst16;
    }
};

// The mask value the blits read: an A8 byte or the top byte of a 32-bit pixel.
Qe_UInt MaskOf(const Rows& rk, bool bA8, Qe_UInt i)
{
    return bA8 ? rk.kMask8[i] : rk.kMask32[i] >> 24;
}

class BlendRowsTest : public ::testing::TestWithParam<bool>
{
};

// Source laid over XRGB32 by its mask: the XRGB32 policy's MixLinear with the weight of the same-format
// loops (mask x global alpha / 255) and of the converting ones ((mask x global alpha) >> 8).
TEST_P(BlendRowsTest, OverXRGB32MatchesTheScalarMix)
{
    const bool bA8 = GetParam();
    for (bool bShift : {false, true})
    {
        Rows k;
        CheckRows(
            bShift ? "OverXRGB32<shift>" : "OverXRGB32", [&](std::mt19937& r, Qe_UInt n) { k.Fill(r, n); },
            [&](Qe_UInt s, Qe_UInt w, Qe_UInt a)
            {
                if (bShift)
                {
                    return bA8 ? Vrel_BlendRows::OverXRGB32<true>(&k.kDst32[s], &k.kSrc[s], &k.kMask8[s], w,
                                                                  a)
                               : Vrel_BlendRows::OverXRGB32<true>(&k.kDst32[s], &k.kSrc[s], &k.kMask32[s], w,
                                                                  a);
                }
                return bA8 ? Vrel_BlendRows::OverXRGB32(&k.kDst32[s], &k.kSrc[s], &k.kMask8[s], w, a)
                           : Vrel_BlendRows::OverXRGB32(&k.kDst32[s], &k.kSrc[s], &k.kMask32[s], w, a);
            },
            [&](Qe_UInt i, Qe_UInt a)
            {
                const Qe_UInt m = MaskOf(k, bA8, i);
                const Qe_UInt w = a == 255 ? m : (bShift ? (m * a) >> 8 : Vrel_Div255(m * a));
                return AccRGB32::MixLinear(k.kDst32[i], k.kSrc[i], w);
            },
            [&](Qe_UInt i) { return k.kDst32[i]; }, [&](Qe_UInt i) { return k.kDst32Before[i]; });
    }
}

// Source converted onto RGB565 by its mask: at full global alpha both widened to ARGB32 colours and
// mixed by the blits' mixer; below it through the RGB565 policy's blend with the weight of the converting
// blits ((mask x global alpha) >> 8), and at any global alpha with that of the rotated ones (the mask at
// full global alpha, else mask x global alpha / 255).
TEST_P(BlendRowsTest, OverRGB565MatchesTheScalarMixes)
{
    const bool bA8 = GetParam();
    for (bool bDiv255 : {false, true})
    {
        Rows k;
        CheckRows(
            bDiv255 ? "OverRGB565<div255>" : "OverRGB565", [&](std::mt19937& r, Qe_UInt n) { k.Fill(r, n); },
            [&](Qe_UInt s, Qe_UInt w, Qe_UInt a) -> Qe_UInt
            {
                if (bDiv255)
                {
                    return bA8 ? Vrel_BlendRows::OverRGB565<true>(&k.kDst16[s], &k.kSrc[s], &k.kMask8[s], w,
                                                                  a)
                               : Vrel_BlendRows::OverRGB565<true>(&k.kDst16[s], &k.kSrc[s], &k.kMask32[s], w,
                                                                  a);
                }
                if (a == 255)
                {
                    return bA8 ? Vrel_BlendRows::OverRGB565Opaque(&k.kDst16[s], &k.kSrc[s], &k.kMask8[s], w)
                               : Vrel_BlendRows::OverRGB565Opaque(&k.kDst16[s], &k.kSrc[s], &k.kMask32[s], w);
                }
                return bA8 ? Vrel_BlendRows::OverRGB565(&k.kDst16[s], &k.kSrc[s], &k.kMask8[s], w, a)
                           : Vrel_BlendRows::OverRGB565(&k.kDst16[s], &k.kSrc[s], &k.kMask32[s], w, a);
            },
            [&](Qe_UInt i, Qe_UInt a) -> Qe_UInt
            {
                const Qe_UInt m = MaskOf(k, bA8, i);
                const Qe_UInt px = k.kSrc[i];
                if (a == 255 && !bDiv255)
                {
                    return Acc565::PixelFromColorARGB32(VrelBlit_MixLinear(
                        Acc565::ColorARGB32FromPixel(k.kDst16[i]), AccARGB32::ColorARGB32FromPixel(px), m));
                }
                const Qe_UInt w = bDiv255 ? (a == 255 ? m : Vrel_Div255(m * a)) : (m * a) >> 8;
                return Acc565::MixLinear(k.kDst16[i],
                                         Acc565::PixelFromRGB(AccARGB32::RedFromPixel(px),
                                                              AccARGB32::GreenFromPixel(px),
                                                              AccARGB32::BlueFromPixel(px)),
                                         w);
            },
            [&](Qe_UInt i) { return k.kDst16[i]; }, [&](Qe_UInt i) { return k.kDst16Before[i]; });
    }
}

// An RGB565 source laid over RGB565 by an A8 mask: the RGB565 policy's blend with the weight of the
// same-format blits (the mask at full global alpha, else mask x global alpha / 255).
TEST(BlendRows565Test, OverRGB565From565MatchesTheScalarMix)
{
    Rows k;
    CheckRows(
        "OverRGB565From565", [&](std::mt19937& r, Qe_UInt n) { k.Fill(r, n); },
        [&](Qe_UInt s, Qe_UInt w, Qe_UInt a)
        { return Vrel_BlendRows::OverRGB565From565(&k.kDst16[s], &k.kSrc16[s], &k.kMask8[s], w, a); },
        [&](Qe_UInt i, Qe_UInt a) -> Qe_UInt
        {
            const Qe_UInt m = k.kMask8[i];
            return Acc565::MixLinear(k.kDst16[i], k.kSrc16[i], a == 255 ? m : Vrel_Div255(m * a));
        },
        [&](Qe_UInt i) { return k.kDst16[i]; }, [&](Qe_UInt i) { return k.kDst16Before[i]; });
}

INSTANTIATE_TEST_SUITE_P(Masks, BlendRowsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& rkInfo)
                         { return rkInfo.param ? std::string("A8") : std::string("ARGB32"); });

// One colour through A8 coverage, onto XRGB32 and RGB565: the target widened to ARGB32, moved towards
// the colour by the blits' mixer and narrowed back (weight 0 keeping it as it was), for opaque and
// translucent colours.
TEST(BlendRowsColorTest, ColorMatchesTheScalarMixOnBothTargets)
{
    for (Vrel_ColorARGB32 cCol : {0xFF202020u, 0x80FF7F01u, 0x00000000u, 0xFFFFFFFFu, 0x7F10F0E0u})
    {
        Rows k;
        const auto fnWeight = [&](Qe_UInt i, Qe_UInt a)
        { return a == 255 ? Qe_UInt(k.kMask8[i]) : Vrel_Div255(k.kMask8[i] * a); };
        CheckRows(
            "ColorXRGB32", [&](std::mt19937& r, Qe_UInt n) { k.Fill(r, n); },
            [&](Qe_UInt s, Qe_UInt w, Qe_UInt a)
            { return Vrel_BlendRows::ColorXRGB32(&k.kDst32[s], &k.kMask8[s], w, cCol, a); },
            [&](Qe_UInt i, Qe_UInt a)
            { return VrelBlit_MixInto<AccRGB32>(k.kDst32[i], cCol, fnWeight(i, a)); },
            [&](Qe_UInt i) { return k.kDst32[i]; }, [&](Qe_UInt i) { return k.kDst32Before[i]; });
        CheckRows(
            "ColorRGB565", [&](std::mt19937& r, Qe_UInt n) { k.Fill(r, n); },
            [&](Qe_UInt s, Qe_UInt w, Qe_UInt a)
            { return Vrel_BlendRows::ColorRGB565(&k.kDst16[s], &k.kMask8[s], w, cCol, a); },
            [&](Qe_UInt i, Qe_UInt a) -> Qe_UInt
            { return VrelBlit_MixInto<Acc565>(k.kDst16[i], cCol, fnWeight(i, a)); },
            [&](Qe_UInt i) { return k.kDst16[i]; }, [&](Qe_UInt i) { return k.kDst16Before[i]; });
    }
}

// The opaque converting blit onto RGB565: the RGB565 policy's narrowing of red, green and blue.
TEST(BlendRowsConvertTest, ConvertToRGB565MatchesTheScalarNarrowing)
{
    Rows k;
    CheckRows(
        "ConvertToRGB565", [&](std::mt19937& r, Qe_UInt n) { k.Fill(r, n); },
        [&](Qe_UInt s, Qe_UInt w, Qe_UInt)
        { return Vrel_BlendRows::ConvertToRGB565(&k.kDst16[s], &k.kSrc[s], w); },
        [&](Qe_UInt i, Qe_UInt) -> Qe_UInt
        {
            const Qe_UInt px = k.kSrc[i];
            return Acc565::PixelFromRGB(AccRGB32::RedFromPixel(px), AccRGB32::GreenFromPixel(px),
                                        AccRGB32::BlueFromPixel(px));
        },
        [&](Qe_UInt i) { return k.kDst16[i]; }, [&](Qe_UInt i) { return k.kDst16Before[i]; });
}

// The vertical step of the bilinear rows: the XRGB32 and ARGB32 policies' column mixes, by the fraction
// byte of the row position (here the global alpha slot of the table stands for it, with more values).
TEST(BlendRowsColumnTest, MixColumnsMatchesThePolicyColumnMixes)
{
    Rows k;
    std::vector<Qe_UInt> kOut, kOutBefore;
    const auto fnFill = [&](std::mt19937& r, Qe_UInt n)
    {
        k.Fill(r, n);
        kOut.assign(n, 0);
        for (Qe_UInt i = 0; i < n; ++i)
        {
            kOut[i] = r();
        }
        kOutBefore = kOut;
    };
    for (Qe_UInt uiFraction : {0u, 1u, 2u, 3u, 127u, 128u, 200u, 254u, 255u})
    {
        CheckRows(
            "MixColumns32<XRGB32>", fnFill,
            [&](Qe_UInt s, Qe_UInt w, Qe_UInt) {
                return Vrel_BlendRows::MixColumns32<false>(&kOut[s], &k.kSrc[s], &k.kDst32[s], w, uiFraction);
            },
            [&](Qe_UInt i, Qe_UInt)
            { return AccRGB32::MixBilinearColumn(k.kSrc[i], k.kDst32[i], uiFraction); },
            [&](Qe_UInt i) { return kOut[i]; }, [&](Qe_UInt i) { return kOutBefore[i]; });
        CheckRows(
            "MixColumns32<ARGB32>", fnFill,
            [&](Qe_UInt s, Qe_UInt w, Qe_UInt)
            { return Vrel_BlendRows::MixColumns32<true>(&kOut[s], &k.kSrc[s], &k.kDst32[s], w, uiFraction); },
            [&](Qe_UInt i, Qe_UInt)
            { return AccARGB32::MixBilinearColumn(k.kSrc[i], k.kDst32[i], uiFraction); },
            [&](Qe_UInt i) { return kOut[i]; }, [&](Qe_UInt i) { return kOutBefore[i]; });
    }
}

// The vertical step of the bilinear rows of an A8 alpha plane: the A8 policy's column mix.
TEST(BlendRowsColumnTest, MixColumns8MatchesTheA8ColumnMix)
{
    Rows k;
    std::vector<Qe_UByte> kBelow, kOut, kOutBefore;
    const auto fnFill = [&](std::mt19937& r, Qe_UInt n)
    {
        k.Fill(r, n);
        kBelow.resize(n);
        kOut.resize(n);
        for (Qe_UInt i = 0; i < n; ++i)
        {
            kBelow[i] = static_cast<Qe_UByte>(Weight(r));
            kOut[i] = static_cast<Qe_UByte>(r());
        }
        kOutBefore = kOut;
    };
    for (Qe_UInt uiFraction : {0u, 1u, 2u, 127u, 128u, 200u, 254u, 255u})
    {
        CheckRows(
            "MixColumns8", fnFill,
            [&](Qe_UInt s, Qe_UInt w, Qe_UInt)
            { return Vrel_BlendRows::MixColumns8(&kOut[s], &k.kMask8[s], &kBelow[s], w, uiFraction); },
            [&](Qe_UInt i, Qe_UInt) -> Qe_UInt
            { return Vrel_PixelA8_Access::MixBilinearColumn(k.kMask8[i], kBelow[i], uiFraction); },
            [&](Qe_UInt i) { return kOut[i]; }, [&](Qe_UInt i) { return kOutBefore[i]; });
    }
}

// Bilinear samples of 2 x 2 blocks with their own fractions: the XRGB32 and ARGB32 policies' MixBilinear.
TEST(BlendRowsBilinearTest, Bilinear32MatchesThePolicyMixes)
{
    Rows k;
    std::vector<Qe_UInt> kTR, kBR, kOut, kOutBefore;
    std::vector<Qe_UShort> kFx, kFy;
    const auto fnFill = [&](std::mt19937& r, Qe_UInt n)
    {
        k.Fill(r, n);
        kTR.resize(n);
        kBR.resize(n);
        kOut.resize(n);
        kFx.resize(n);
        kFy.resize(n);
        for (Qe_UInt i = 0; i < n; ++i)
        {
            kTR[i] = r();
            kBR[i] = r();
            kOut[i] = r();
            kFx[i] = static_cast<Qe_UShort>(Weight(r));
            kFy[i] = static_cast<Qe_UShort>(Weight(r));
        }
        kOutBefore = kOut;
    };
    for (bool bAlpha : {false, true})
    {
        CheckRows(
            bAlpha ? "Bilinear32<ARGB32>" : "Bilinear32<XRGB32>", fnFill,
            [&](Qe_UInt s, Qe_UInt w, Qe_UInt)
            {
                return bAlpha ? Vrel_BlendRows::Bilinear32<true>(&kOut[s], &k.kSrc[s], &kTR[s], &k.kDst32[s],
                                                                 &kBR[s], &kFx[s], &kFy[s], w)
                              : Vrel_BlendRows::Bilinear32<false>(&kOut[s], &k.kSrc[s], &kTR[s], &k.kDst32[s],
                                                                  &kBR[s], &kFx[s], &kFy[s], w);
            },
            [&](Qe_UInt i, Qe_UInt)
            {
                return bAlpha ? AccARGB32::MixBilinear(k.kSrc[i], kTR[i], k.kDst32[i], kBR[i], kFx[i], kFy[i])
                              : AccRGB32::MixBilinear(k.kSrc[i], kTR[i], k.kDst32[i], kBR[i], kFx[i], kFy[i]);
            },
            [&](Qe_UInt i) { return kOut[i]; }, [&](Qe_UInt i) { return kOutBefore[i]; });
    }
}
// The horizontal step of the bilinear rows: texels fetched by index (with a right neighbour one texel on,
// or the texel itself at a right edge) and mixed by their own fraction bytes, as the XRGB32 and ARGB32
// policies' row mixes.
TEST(BlendRowsPairsTest, MixPairsMatchesThePolicyRowMixes)
{
    Rows k;
    std::vector<Qe_UInt> kOut, kOutBefore;
    std::vector<Qe_Int> kIndex;
    std::vector<Qe_UShort> kFx;
    const auto fnFill = [&](std::mt19937& r, Qe_UInt n)
    {
        k.Fill(r, n);
        kOut.resize(n);
        kIndex.resize(n);
        kFx.resize(n);
        for (Qe_UInt i = 0; i < n; ++i)
        {
            kOut[i] = r();
            kIndex[i] = static_cast<Qe_Int>(r() % (n - 1));
            kFx[i] = static_cast<Qe_UShort>(Weight(r));
        }
        kOutBefore = kOut;
    };
    for (ptrdiff_t iRight : {0, 1})
    {
        for (bool bAlpha : {false, true})
        {
            CheckRows(
                bAlpha ? "MixPairs32<ARGB32>" : "MixPairs32<XRGB32>", fnFill,
                [&](Qe_UInt s, Qe_UInt w, Qe_UInt)
                {
                    return bAlpha ? Vrel_BlendRows::MixPairs32<true>(&kOut[s], k.kSrc.data(), &kIndex[s],
                                                                     iRight, &kFx[s], w)
                                  : Vrel_BlendRows::MixPairs32<false>(&kOut[s], k.kSrc.data(), &kIndex[s],
                                                                      iRight, &kFx[s], w);
                },
                [&](Qe_UInt i, Qe_UInt)
                {
                    const Qe_UInt p1 = k.kSrc[kIndex[i]];
                    const Qe_UInt p2 = k.kSrc[kIndex[i] + iRight];
                    return bAlpha ? AccARGB32::MixBilinearRow(p1, p2, kFx[i])
                                  : AccRGB32::MixBilinearRow(p1, p2, kFx[i]);
                },
                [&](Qe_UInt i) { return kOut[i]; }, [&](Qe_UInt i) { return kOutBefore[i]; });
        }
    }
}
} // namespace
