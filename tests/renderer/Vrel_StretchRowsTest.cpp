// The row paths of the scaled and rotated blits (vector column mix, bilinear sampling and row blend of a
// source that is its own alpha bitmap; vector mixes and repeated rows of the unkeyed copy) against the
// per-pixel paths the same blit takes otherwise: an alpha bitmap that is a copy of the source gives the
// same weights pixel by pixel, and a colour key that no texel has keeps every pixel. Rows of many widths,
// enlarged, reduced and turned.
#include "tests/renderer/Vrel_StretchTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace vrel_stretch_test;

namespace
{
// A source rectangle at (uiSrcX, uiSrcY) drawn at (uiDstX, uiDstY) in another size; the bitmaps are
// just large enough, so the target's pixels left and above the drawn rectangle must stay as they were.
struct Scale
{
    Qe_UInt uiSrcWidth;
    Qe_UInt uiSrcHeight;
    Qe_UInt uiDstWidth;
    Qe_UInt uiDstHeight;
    Qe_UInt uiSrcX;
    Qe_UInt uiSrcY;
    Qe_UInt uiDstX;
    Qe_UInt uiDstY;

    Qe_UInt SourceBitmapWidth() const { return uiSrcX + uiSrcWidth; }
    Qe_UInt SourceBitmapHeight() const { return uiSrcY + uiSrcHeight; }
    Qe_UInt TargetBitmapWidth() const { return uiDstX + uiDstWidth; }
    Qe_UInt TargetBitmapHeight() const { return uiDstY + uiDstHeight; }
};

// Every width from 1 to 17 (below, at and past a vector block) and a few longer rows, each about 2x
// enlarged and reduced; for each width one of the two starts at odd offsets in source and target (which
// one alternates with the width), so both parities of width meet both alignments.
std::vector<Scale> Scales()
{
    std::vector<Scale> kScales;
    std::vector<Qe_UInt> kWidths;
    for (Qe_UInt w = 1; w <= 17; ++w)
    {
        kWidths.push_back(w);
    }
    for (Qe_UInt w : {33u, 64u, 65u, 130u})
    {
        kWidths.push_back(w);
    }
    for (Qe_UInt w : kWidths)
    {
        const Qe_UInt uiOddEnlarged = w % 2;
        const Qe_UInt uiOddReduced = 1 - uiOddEnlarged;
        kScales.push_back(
            {(w + 1) / 2, 3, w, 6, uiOddEnlarged, uiOddEnlarged, 3 * uiOddEnlarged, uiOddEnlarged});
        kScales.push_back(
            {w + w / 3 + 1, 5, w, 4, 3 * uiOddReduced, uiOddReduced, uiOddReduced, 3 * uiOddReduced});
    }
    // Rows wider than the per-blit column tables: the paths that walk the positions per row.
    kScales.push_back({1030, 3, 2060, 6, 0, 0, 0, 0});
    kScales.push_back({1030, 3, 2060, 6, 1, 1, 3, 1});
    return kScales;
}

// The global alphas of the blits: full, none, and the neighbours where the weights round or branch.
const Qe_UByte kaGlobalAlphas[] = {255, 254, 128, 1, 0};

// Random colours and alpha, with runs of alpha 0 and 255; no pixel has colour 0x000001 (the test key).
void FillRandom(ExactBitmap& rkBitmap, std::mt19937& rkRandom)
{
    for (Qe_UInt y = 0; y < rkBitmap.Height(); ++y)
    {
        for (Qe_UInt x = 0; x < rkBitmap.Width(); ++x)
        {
            Qe_UInt ui = rkRandom();
            const Qe_UInt uiKind = (x / 5 + y) % 4;
            if (uiKind == 0)
            {
                ui &= 0x00FFFFFFu;
            }
            else if (uiKind == 1)
            {
                ui |= 0xFF000000u;
            }
            if ((ui & 0x00FFFFFFu) == 1)
            {
                ui ^= 0x100;
            }
            rkBitmap.Set(x, y, ui);
        }
    }
}

TEST(StretchRowsTest, OwnAlphaOverXRGB32EqualsTheSeparateAlphaBitmap)
{
    std::mt19937 kRandom(0xA11CE5u);
    for (const Scale& s : Scales())
    {
        for (Qe_UInt uiSourceType : {Vrel::BM_ARGB32, Vrel::BM_RGB32})
        {
            ExactBitmap kSource(uiSourceType, s.SourceBitmapWidth(), s.SourceBitmapHeight());
            FillRandom(kSource, kRandom);
            ExactBitmap kAlpha(uiSourceType, s.SourceBitmapWidth(), s.SourceBitmapHeight());
            for (Qe_UInt y = 0; y < s.SourceBitmapHeight(); ++y)
            {
                kAlpha.SetRow(y, kSource.Row(y));
            }
            for (Qe_Flag ulFlags : kaSamplings)
            {
                for (Qe_UByte ubAlpha : {Qe_UByte(255), Qe_UByte(128), Qe_UByte(3)})
                {
                    ExactBitmap kOwn(Vrel::BM_RGB32, s.TargetBitmapWidth(), s.TargetBitmapHeight());
                    FillRandom(kOwn, kRandom);
                    ExactBitmap kSeparate(Vrel::BM_RGB32, s.TargetBitmapWidth(), s.TargetBitmapHeight());
                    for (Qe_UInt y = 0; y < s.TargetBitmapHeight(); ++y)
                    {
                        kSeparate.SetRow(y, kOwn.Row(y));
                    }
                    kOwn->StretchBlitAlpha(kSource.get(), kSource.get(), s.uiSrcWidth, s.uiSrcHeight,
                                           s.uiSrcX, s.uiSrcY, s.uiDstWidth, s.uiDstHeight, s.uiDstX,
                                           s.uiDstY, ulFlags, ubAlpha);
                    kSeparate->StretchBlitAlpha(kSource.get(), kAlpha.get(), s.uiSrcWidth, s.uiSrcHeight,
                                                s.uiSrcX, s.uiSrcY, s.uiDstWidth, s.uiDstHeight, s.uiDstX,
                                                s.uiDstY, ulFlags, ubAlpha);
                    ASSERT_EQ(kOwn.Pixels(), kSeparate.Pixels())
                        << "source type " << uiSourceType << ", " << s.uiSrcWidth << " -> " << s.uiDstWidth
                        << ", flags " << ulFlags << ", alpha " << int(ubAlpha);
                }
            }
        }
    }
}

TEST(StretchRowsTest, UnkeyedCopyEqualsTheKeyedOneWithAnAbsentKey)
{
    std::mt19937 kRandom(0xC0FFEEu);
    for (const Scale& s : Scales())
    {
        for (Qe_UInt uiType : {Vrel::BM_ARGB32, Vrel::BM_RGB32})
        {
            ExactBitmap kSource(uiType, s.SourceBitmapWidth(), s.SourceBitmapHeight());
            FillRandom(kSource, kRandom);
            for (Qe_Flag ulFlags : kaSamplings)
            {
                ExactBitmap kPlain(uiType, s.TargetBitmapWidth(), s.TargetBitmapHeight());
                ExactBitmap kKeyed(uiType, s.TargetBitmapWidth(), s.TargetBitmapHeight());
                kPlain->StretchBlit(kSource.get(), s.uiSrcWidth, s.uiSrcHeight, s.uiSrcX, s.uiSrcY,
                                    s.uiDstWidth, s.uiDstHeight, s.uiDstX, s.uiDstY, ulFlags, 255, 0);
                kKeyed->StretchBlit(kSource.get(), s.uiSrcWidth, s.uiSrcHeight, s.uiSrcX, s.uiSrcY,
                                    s.uiDstWidth, s.uiDstHeight, s.uiDstX, s.uiDstY,
                                    ulFlags | Vrel_Bitmap::BLIT_COLORKEY, 255, 0x000001);
                ASSERT_EQ(kPlain.Pixels(), kKeyed.Pixels())
                    << "type " << uiType << ", " << s.uiSrcWidth << " -> " << s.uiDstWidth << ", flags "
                    << ulFlags;
            }
        }
    }
}

// The converting copy's row paths (nearest texels converted a row at a time, repeated rows copied;
// bilinear rows of 32-bit pixels onto XRGB32 from the cached rows and the vector column mix) against the
// per-pixel path of the keyed copy with a key no texel has, at full and partial global alpha.
TEST(StretchRowsTest, UnkeyedConversionEqualsTheKeyedOneWithAnAbsentKey)
{
    std::mt19937 kRandom(0xC0DAu);
    const Qe_UInt aauiPairs[][2] = {{Vrel::BM_ARGB32, Vrel::BM_RGB32},
                                    {Vrel::BM_ARGB32, Vrel::BM_RGB565},
                                    {Vrel::BM_RGB32, Vrel::BM_RGB565},
                                    {Vrel::BM_RGB32, Vrel::BM_ARGB32}};
    for (const Scale& s : Scales())
    {
        for (const auto& auiPair : aauiPairs)
        {
            ExactBitmap kSource(auiPair[0], s.SourceBitmapWidth(), s.SourceBitmapHeight());
            FillRandom(kSource, kRandom);
            for (Qe_Flag ulFlags : kaSamplings)
            {
                for (Qe_UByte ubAlpha : kaGlobalAlphas)
                {
                    // Into ARGB32 the keyed bilinear blend weighs by the global alpha alone.
                    if (auiPair[1] == Vrel::BM_ARGB32 && ulFlags != 0 && ubAlpha != 255)
                    {
                        continue;
                    }
                    ExactBitmap kPlain(auiPair[1], s.TargetBitmapWidth(), s.TargetBitmapHeight());
                    FillRandom(kPlain, kRandom);
                    ExactBitmap kKeyed(auiPair[1], s.TargetBitmapWidth(), s.TargetBitmapHeight());
                    for (Qe_UInt y = 0; y < s.TargetBitmapHeight(); ++y)
                    {
                        kKeyed.SetRow(y, kPlain.Row(y));
                    }
                    kPlain->StretchBlit(kSource.get(), s.uiSrcWidth, s.uiSrcHeight, s.uiSrcX, s.uiSrcY,
                                        s.uiDstWidth, s.uiDstHeight, s.uiDstX, s.uiDstY, ulFlags, ubAlpha, 0);
                    kKeyed->StretchBlit(kSource.get(), s.uiSrcWidth, s.uiSrcHeight, s.uiSrcX, s.uiSrcY,
                                        s.uiDstWidth, s.uiDstHeight, s.uiDstX, s.uiDstY,
                                        ulFlags | Vrel_Bitmap::BLIT_COLORKEY, ubAlpha, 0x000001);
                    ASSERT_EQ(kKeyed.Pixels(), kPlain.Pixels())
                        << "source " << auiPair[0] << ", target " << auiPair[1] << ", " << s.uiSrcWidth
                        << " -> " << s.uiDstWidth << ", flags " << ulFlags << ", alpha " << int(ubAlpha);
                }
            }
        }
    }
}

// A bitmap enlarged onto itself: each target row reads its source row as it stands then, even where the
// row before wrote it, so no row is taken over from the one before.
TEST(StretchRowsTest, NearestCopyOntoItsOwnBitmapReadsEveryRow)
{
    std::mt19937 kRandom(0x5E1Fu);
    for (Qe_UInt uiType : {Vrel::BM_ARGB32, Vrel::BM_RGB32})
    {
        ExactBitmap kPlain(uiType, 16, 8);
        FillRandom(kPlain, kRandom);
        ExactBitmap kKeyed(uiType, 16, 8);
        for (Qe_UInt y = 0; y < 8; ++y)
        {
            kKeyed.SetRow(y, kPlain.Row(y));
        }
        kPlain->StretchBlit(kPlain.get(), 8, 3, 0, 0, 16, 6, 0, 0, 0, 255, 0);
        kKeyed->StretchBlit(kKeyed.get(), 8, 3, 0, 0, 16, 6, 0, 0, Vrel_Bitmap::BLIT_COLORKEY, 255, 0x000001);
        ASSERT_EQ(kPlain.Pixels(), kKeyed.Pixels()) << "type " << uiType;
    }
}

// The per-pixel path of a scaled blit through an A8 alpha plane: the kernel with its row paths hidden.
template <class K>
struct PerPixel : K
{
    static constexpr bool kAlphaPlaneRows = false;
};

template <class S, class T, bool tpl_bConvert>
void PerPixelAlphaPlane(const Vrel_Bitmap* pkSrc, const Vrel_Bitmap* pkAlpha, Vrel_Bitmap* pkDest,
                        const Scale& s, Qe_Flag ulFlags, Qe_UByte ubAlpha)
{
    Vrel_StretchGeometry g;
    ASSERT_TRUE(Vrel_StretchBlitParam::CalcParams(
        pkSrc, pkAlpha, pkDest, s.uiSrcWidth, s.uiSrcHeight, s.uiSrcX, s.uiSrcY, s.uiDstWidth, s.uiDstHeight,
        s.uiDstX, s.uiDstY, ulFlags, g.src_left, g.src_top, g.src_right, g.src_bottom, g.dst_left, g.dst_top,
        g.dst_right, g.dst_bottom, g.dx, g.dy, g.iWidth, g.iHeight));
    Vrel_StretchReader<typename S::Pixel, typename S::Offset, S> kSource(pkSrc, g);
    Vrel_StretchReader<A8::Pixel, A8::Offset, A8> kAlpha(pkAlpha, g);
    const PerPixel<Vrel_StretchKernelAlpha<typename S::Pixel, S, typename T::Pixel, typename T::Offset, T, A8,
                                           tpl_bConvert>>
        kKernel = {{ubAlpha}};
    Vrel_StretchRun<typename T::Offset, T>(g, ulFlags, ubAlpha, kSource, kAlpha, pkDest, kKernel);
}

// An A8 alpha plane with runs of 0 and of 255 between random values.
void FillAlphaPlane(ExactBitmap& rkBitmap, std::mt19937& rkRandom)
{
    for (Qe_UInt y = 0; y < rkBitmap.Height(); ++y)
    {
        for (Qe_UInt x = 0; x < rkBitmap.Width(); ++x)
        {
            const Qe_UInt uiKind = (x / 6 + y) % 4;
            rkBitmap.Set(x, y, uiKind == 0 ? 0 : (uiKind == 1 ? 255 : rkRandom() & 0xFF));
        }
    }
}

// A colour bitmap through a separate A8 alpha plane (the pictures of the user interface): its row paths
// (nearest texels gathered with their alpha values, bilinear rows of both cached and mixed on the vector
// units, blended by the vector row blends) against the per-pixel path, for the same-format and
// converting forms onto XRGB32 and RGB565.
template <class S, class T, bool tpl_bConvert>
void CheckAlphaPlaneRows(Qe_UInt uiSourceType, Qe_UInt uiTargetType, std::mt19937& rkRandom)
{
    typedef StretchAlpha<S, T, A8> F;
    for (const Scale& s : Scales())
    {
        ExactBitmap kSource(uiSourceType, s.SourceBitmapWidth(), s.SourceBitmapHeight());
        FillRandom(kSource, rkRandom);
        ExactBitmap kAlpha(Vrel::BM_ALPHA8, s.SourceBitmapWidth(), s.SourceBitmapHeight());
        FillAlphaPlane(kAlpha, rkRandom);
        for (Qe_Flag ulFlags : kaSamplings)
        {
            for (Qe_UByte ubAlpha : kaGlobalAlphas)
            {
                ExactBitmap kRows(uiTargetType, s.TargetBitmapWidth(), s.TargetBitmapHeight());
                FillRandom(kRows, rkRandom);
                ExactBitmap kPixels(uiTargetType, s.TargetBitmapWidth(), s.TargetBitmapHeight());
                for (Qe_UInt y = 0; y < s.TargetBitmapHeight(); ++y)
                {
                    kPixels.SetRow(y, kRows.Row(y));
                }
                if (tpl_bConvert)
                {
                    F::StretchBlit_RGBAlpha(kSource.get(), kAlpha.get(), kRows.get(), s.uiSrcWidth,
                                            s.uiSrcHeight, s.uiSrcX, s.uiSrcY, s.uiDstWidth, s.uiDstHeight,
                                            s.uiDstX, s.uiDstY, ulFlags, ubAlpha);
                }
                else
                {
                    F::StretchBlit_IntAlpha(kSource.get(), kAlpha.get(), kRows.get(), s.uiSrcWidth,
                                            s.uiSrcHeight, s.uiSrcX, s.uiSrcY, s.uiDstWidth, s.uiDstHeight,
                                            s.uiDstX, s.uiDstY, ulFlags, ubAlpha);
                }
                PerPixelAlphaPlane<S, T, tpl_bConvert>(kSource.get(), kAlpha.get(), kPixels.get(), s, ulFlags,
                                                       ubAlpha);
                ASSERT_EQ(kPixels.Pixels(), kRows.Pixels())
                    << "source " << uiSourceType << ", target " << uiTargetType << ", " << s.uiSrcWidth
                    << " x " << s.uiSrcHeight << " -> " << s.uiDstWidth << " x " << s.uiDstHeight
                    << ", flags " << ulFlags << ", alpha " << int(ubAlpha);
            }
        }
    }
}

TEST(StretchRowsTest, AlphaPlaneRowsEqualThePerPixelBlend)
{
    std::mt19937 kRandom(0xB1E4Du);
    CheckAlphaPlaneRows<RGB32, RGB32, false>(Vrel::BM_RGB32, Vrel::BM_RGB32, kRandom);
    CheckAlphaPlaneRows<ARGB32, RGB32, true>(Vrel::BM_ARGB32, Vrel::BM_RGB32, kRandom);
    CheckAlphaPlaneRows<RGB32, RGB565, true>(Vrel::BM_RGB32, Vrel::BM_RGB565, kRandom);
    CheckAlphaPlaneRows<RGB565, RGB565, false>(Vrel::BM_RGB565, Vrel::BM_RGB565, kRandom);
}

// The rotated blit's bilinear spans of a source that is its own alpha bitmap, onto XRGB32 and RGB565,
// against the per-pixel path of an alpha bitmap that is a copy of it.
TEST(RotRowsTest, OwnAlphaBilinearSpansEqualTheSeparateAlphaBitmap)
{
    std::mt19937 kRandom(0x0707u);
    for (Qe_UInt uiTargetType : {Vrel::BM_RGB32, Vrel::BM_RGB565})
    {
        for (Qe_UInt uiSourceType : {Vrel::BM_ARGB32, Vrel::BM_RGB32})
        {
            ExactBitmap kSource(uiSourceType, 37, 23);
            FillRandom(kSource, kRandom);
            ExactBitmap kAlpha(uiSourceType, 37, 23);
            for (Qe_UInt y = 0; y < 23; ++y)
            {
                kAlpha.SetRow(y, kSource.Row(y));
            }
            for (float vAngle : {0.0f, 0.52f, 2.0f, -1.1f})
            {
                for (Qe_UByte ubAlpha : {Qe_UByte(255), Qe_UByte(100)})
                {
                    ExactBitmap kOwn(uiTargetType, 150, 90);
                    FillRandom(kOwn, kRandom);
                    ExactBitmap kSeparate(uiTargetType, 150, 90);
                    for (Qe_UInt y = 0; y < 90; ++y)
                    {
                        kSeparate.SetRow(y, kOwn.Row(y));
                    }
                    kOwn->RotBlitAlpha(kSource.get(), kSource.get(), 37, 23, 0, 0, 75.0f, 45.0f, vAngle,
                                       Vrel_Bitmap::BLIT_BILINEAR, 2.3f, 1.7f, 0.5f, 0.5f, ubAlpha);
                    kSeparate->RotBlitAlpha(kSource.get(), kAlpha.get(), 37, 23, 0, 0, 75.0f, 45.0f, vAngle,
                                            Vrel_Bitmap::BLIT_BILINEAR, 2.3f, 1.7f, 0.5f, 0.5f, ubAlpha);
                    ASSERT_EQ(kOwn.Pixels(), kSeparate.Pixels())
                        << "target " << uiTargetType << ", source " << uiSourceType << ", angle " << vAngle
                        << ", alpha " << int(ubAlpha);
                }
            }
        }
    }
}
} // namespace
