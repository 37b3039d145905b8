// Set-up of the scaled blits: steps and start offsets of nearest and bilinear sampling, refused
// rectangles, clipping, and the bilinear grid's promise that every 2 x 2 block stays inside the source.
#include "tests/renderer/Vrel_StretchTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace vrel_stretch_test;

namespace
{
struct AxisCase
{
    const char* pcName;
    Qe_UInt uiSrc;
    Qe_UInt uiDst;
    Qe_Flag ulFlags;
    Qe_Fixed fxStep;
    Qe_Fixed fxStart;
    std::vector<Qe_Fixed> kSamples; // 16.16 positions of the samples, from the rectangle's first texel
};

const AxisCase kaAxisCases[] = {
    {"nearest 3 onto 2", 3, 2, 0, 98304, 0, {0, 98304}},
    {"nearest 2 onto 3", 2, 3, 0, 43690, 2, {2, 43692, 87382}},
    {"nearest 10 onto 3", 10, 3, 0, 218453, 1, {1, 218454, 436907}},
    {"nearest equal", 4, 4, 0, 65536, 0, {0, 65536, 131072, 196608}},
    {"nearest 1 onto 3", 1, 3, 0, 21845, 1, {1, 21846, 43691}},
    {"bilinear 2 onto 4", 2, 4, kBilinear, 21844, 0, {0, 21844, 43688, 65532}},
    {"bilinear 4 onto 2", 4, 2, kBilinear, 131072, 32768, {32768, 163840}},
    {"bilinear 3 onto 2", 3, 2, kBilinear, 87380, 21846, {21846, 109226}},
    {"bilinear 5 onto 5", 5, 5, kBilinear, 65535, 0, {0, 65535, 131070, 196605, 262140}},
    {"bilinear one texel onto 4", 1, 4, kBilinear, 0, 0, {0, 0, 0, 0}},
    {"bilinear 7 onto one pixel", 7, 1, kBilinear, 0, 0, {0}},
    {"bilinear one onto one", 1, 1, kBilinear, 0, 0, {0}},
};

// Steps and samples along x (a one-row rectangle) and along y (a one-column rectangle).
TEST(VrelStretchSetup, StepsAndStartOffsetsPerAxis)
{
    ExactBitmap kSource(Vrel::BM_ALPHA8, 16, 16);
    ExactBitmap kTarget(Vrel::BM_ALPHA8, 16, 16);
    for (const AxisCase& c : kaAxisCases)
    {
        for (int iAxis = 0; iAxis < 2; ++iAxis)
        {
            const bool bX = iAxis == 0;
            // The rectangles start at texel 2 and pixel 3 so that offsets from zero show.
            const SetupResult s = bX ? CalcSetup(kSource.get(), nullptr, kTarget.get(), c.uiSrc, 1, 2, 0,
                                                 c.uiDst, 1, 3, 0, c.ulFlags)
                                     : CalcSetup(kSource.get(), nullptr, kTarget.get(), 1, c.uiSrc, 0, 2, 1,
                                                 c.uiDst, 0, 3, c.ulFlags);
            SCOPED_TRACE(std::string(c.pcName) + (bX ? " along x" : " along y"));
            ASSERT_TRUE(s.bDraws);
            EXPECT_EQ(c.fxStep, bX ? s.dx : s.dy);
            EXPECT_EQ(2 * 65536 + c.fxStart, bX ? s.src_left : s.src_top);
            EXPECT_EQ(static_cast<Qe_Fixed>((2 + c.uiSrc - 1) * 65536), bX ? s.src_right : s.src_bottom);
            EXPECT_EQ(3 * 65536, bX ? s.dst_left : s.dst_top);
            EXPECT_EQ(static_cast<Qe_Fixed>((3 + c.uiDst - 1) * 65536), bX ? s.dst_right : s.dst_bottom);
            EXPECT_EQ(static_cast<Qe_Int>(c.uiDst), bX ? s.iWidth : s.iHeight);
            EXPECT_EQ(1, bX ? s.iHeight : s.iWidth);
            const Qe_Fixed fxStep = bX ? s.dx : s.dy;
            const Qe_Fixed fxStart = (bX ? s.src_left : s.src_top) - 2 * 65536;
            for (size_t i = 0; i < c.kSamples.size(); ++i)
            {
                EXPECT_EQ(c.kSamples[i], fxStart + static_cast<Qe_Fixed>(i) * fxStep) << "sample " << i;
            }
        }
    }
}

struct RefusalCase
{
    const char* pcName;
    Qe_UInt uiSrcWidth, uiSrcHeight;
    Qe_Int iSrcX, iSrcY;
    Qe_UInt uiDstWidth, uiDstHeight;
    Qe_Int iDstX, iDstY;
    bool bWithAlpha;
};

// Source 16 x 12, alpha bitmap 15 x 12, target 20 x 20 with the clip rectangle (2, 3) - (17, 15).
const RefusalCase kaRefusals[] = {
    {"target width 0", 4, 4, 0, 0, 0, 4, 5, 5, false},
    {"target height 0", 4, 4, 0, 0, 4, 0, 5, 5, false},
    {"source width 0", 0, 4, 0, 0, 4, 4, 5, 5, false},
    {"source height 0", 4, 0, 0, 0, 4, 4, 5, 5, false},
    {"source one texel past the right edge", 16, 4, 1, 0, 4, 4, 5, 5, false},
    {"source one texel past the bottom edge", 4, 12, 0, 1, 4, 4, 5, 5, false},
    {"source starting left of the bitmap", 4, 4, -1, 0, 4, 4, 5, 5, false},
    {"source starting above the bitmap", 4, 4, 0, -1, 4, 4, 5, 5, false},
    {"alpha bitmap one texel too narrow", 16, 4, 0, 0, 4, 4, 5, 5, true},
    {"target wholly above the clip rectangle", 4, 4, 0, 0, 4, 3, 5, 0, false},
    {"target wholly below the clip rectangle", 4, 4, 0, 0, 4, 4, 5, 16, false},
    {"target wholly left of the clip rectangle", 4, 4, 0, 0, 2, 4, 0, 5, false},
    {"target wholly right of the clip rectangle", 4, 4, 0, 0, 4, 4, 18, 5, false},
    {"target width of 32767", 4, 4, 0, 0, 32767, 4, 5, 5, false},
    {"target height of 32767", 4, 4, 0, 0, 4, 32767, 5, 5, false},
    {"target width beyond 32 bits", 4, 4, 0, 0, 0x80000004u, 4, 5, 5, false},
    {"source width beyond 32 bits", 0x80000004u, 4, 0, 0, 4, 4, 5, 5, false},
};

TEST(VrelStretchSetup, RefusesWhatCannotBeDrawn)
{
    ExactBitmap kSource(Vrel::BM_ALPHA8, 16, 12);
    ExactBitmap kAlpha(Vrel::BM_ALPHA8, 15, 12);
    ExactBitmap kTarget(Vrel::BM_ALPHA8, 20, 20);
    kTarget->SetCliprect(2, 3, 17, 15);
    for (const RefusalCase& c : kaRefusals)
    {
        for (Qe_Flag ulFlags : {Qe_Flag(0), kBilinear})
        {
            const SetupResult s = CalcSetup(kSource.get(), c.bWithAlpha ? kAlpha.get() : nullptr,
                                            kTarget.get(), c.uiSrcWidth, c.uiSrcHeight, c.iSrcX, c.iSrcY,
                                            c.uiDstWidth, c.uiDstHeight, c.iDstX, c.iDstY, ulFlags);
            EXPECT_FALSE(s.bDraws) << c.pcName << (ulFlags ? ", bilinear" : ", nearest");
        }
    }
    // The same rectangles made valid draw.
    EXPECT_TRUE(CalcSetup(kSource.get(), nullptr, kTarget.get(), 16, 12, 0, 0, 4, 4, 5, 5, 0).bDraws);
    EXPECT_TRUE(CalcSetup(kSource.get(), kAlpha.get(), kTarget.get(), 15, 12, 0, 0, 4, 4, 5, 5, 0).bDraws);
    EXPECT_TRUE(CalcSetup(kSource.get(), nullptr, kTarget.get(), 4, 4, 0, 0, 4, 3, 5, 1, 0).bDraws);
    EXPECT_TRUE(CalcSetup(kSource.get(), nullptr, kTarget.get(), 4, 4, 0, 0, 32766, 4, -32760, 5, 0).bDraws);
}

// A source wider than 16 bits of 16.16 could reach: refused before any product can overflow, while the
// largest allowed one still samples inside the rectangle.
TEST(VrelStretchSetup, LargeSizesStayInsideTheirRange)
{
    ExactBitmap kWide(Vrel::BM_ALPHA8, 40000, 1);
    ExactBitmap kTarget(Vrel::BM_ALPHA8, 8, 1);
    EXPECT_FALSE(CalcSetup(kWide.get(), nullptr, kTarget.get(), 40000, 1, 0, 0, 3, 1, 0, 0, 0).bDraws);
    EXPECT_FALSE(CalcSetup(kWide.get(), nullptr, kTarget.get(), 10, 1, 32760, 0, 3, 1, 0, 0, 0).bDraws);
    for (Qe_Flag ulFlags : {Qe_Flag(0), kBilinear})
    {
        const SetupResult s =
            CalcSetup(kWide.get(), nullptr, kTarget.get(), 32766, 1, 0, 0, 3, 1, 0, 0, ulFlags);
        ASSERT_TRUE(s.bDraws);
        for (Qe_Int i = 0; i < s.iWidth; ++i)
        {
            const std::int64_t iPos = static_cast<std::int64_t>(s.src_left) + std::int64_t(i) * s.dx;
            EXPECT_LT(iPos, std::int64_t(1) << 31);
            EXPECT_LE(iPos >> 16, 32765);
        }
    }
}

// Clipping moves the source start by the steps of the skipped pixels: the same positions that stepping
// over them reaches.
TEST(VrelStretchSetup, ClippingMovesTheSourceAlong)
{
    ExactBitmap kSource(Vrel::BM_ALPHA8, 16, 16);
    ExactBitmap kTarget(Vrel::BM_ALPHA8, 40, 40);
    kTarget->SetCliprect(10, 12, 30, 33);
    for (Qe_Flag ulFlags : {Qe_Flag(0), kBilinear})
    {
        // Unclipped reference: the same rectangle on a target whose clip rectangle is the whole bitmap.
        ExactBitmap kWhole(Vrel::BM_ALPHA8, 40, 40);
        const SetupResult r =
            CalcSetup(kSource.get(), nullptr, kWhole.get(), 7, 9, 1, 2, 27, 29, 5, 8, ulFlags);
        const SetupResult s =
            CalcSetup(kSource.get(), nullptr, kTarget.get(), 7, 9, 1, 2, 27, 29, 5, 8, ulFlags);
        ASSERT_TRUE(r.bDraws);
        ASSERT_TRUE(s.bDraws);
        EXPECT_EQ(10 * 65536, s.dst_left);
        EXPECT_EQ(12 * 65536, s.dst_top);
        EXPECT_EQ(30 * 65536, s.dst_right);
        EXPECT_EQ(33 * 65536, s.dst_bottom);
        EXPECT_EQ(r.src_left + 5 * r.dx, s.src_left);
        EXPECT_EQ(r.src_top + 4 * r.dy, s.src_top);
        EXPECT_EQ(r.src_right - 1 * r.dx, s.src_right);
        EXPECT_EQ(r.src_bottom - 3 * r.dy, s.src_bottom);
        EXPECT_EQ(r.dx, s.dx);
        EXPECT_EQ(r.dy, s.dy);
        EXPECT_EQ(21, s.iWidth);
        EXPECT_EQ(22, s.iHeight);

        // Five pixels left of the clip rectangle.
        const SetupResult l =
            CalcSetup(kSource.get(), nullptr, kTarget.get(), 7, 9, 1, 2, 12, 9, 5, 15, ulFlags);
        const SetupResult lr =
            CalcSetup(kSource.get(), nullptr, kWhole.get(), 7, 9, 1, 2, 12, 9, 5, 15, ulFlags);
        EXPECT_EQ(10 * 65536, l.dst_left);
        EXPECT_EQ(lr.src_left + 5 * lr.dx, l.src_left);
        EXPECT_EQ(lr.iWidth - 5, l.iWidth);

        // BLIT_NOCLIP changes nothing.
        const SetupResult n = CalcSetup(kSource.get(), nullptr, kTarget.get(), 7, 9, 1, 2, 27, 29, 5, 8,
                                        ulFlags | Vrel_Bitmap::BLIT_NOCLIP);
        EXPECT_EQ(s.src_left, n.src_left);
        EXPECT_EQ(s.src_top, n.src_top);
        EXPECT_EQ(s.dst_left, n.dst_left);
        EXPECT_EQ(s.iWidth, n.iWidth);
        EXPECT_EQ(s.iHeight, n.iHeight);
    }
}

// For every pair of sizes: nearest samples stay inside the rectangle; bilinear samples keep their right
// neighbour inside it, except along an axis whose step is 0, where every fraction is 0.
TEST(VrelStretchSetup, SamplesAndBilinearBlocksStayInsideTheRectangle)
{
    ExactBitmap kSource(Vrel::BM_ALPHA8, 48, 1);
    ExactBitmap kTarget(Vrel::BM_ALPHA8, 48, 1);
    for (Qe_UInt S = 1; S <= 40; ++S)
    {
        for (Qe_UInt D = 1; D <= 45; ++D)
        {
            for (Qe_Flag ulFlags : {Qe_Flag(0), kBilinear})
            {
                const SetupResult s =
                    CalcSetup(kSource.get(), nullptr, kTarget.get(), S, 1, 3, 0, D, 1, 1, 0, ulFlags);
                ASSERT_TRUE(s.bDraws);
                EXPECT_GE(s.dx, 0);
                for (Qe_Int i = 0; i < s.iWidth; ++i)
                {
                    const Qe_Fixed fxPos = s.src_left + i * s.dx - 3 * 65536;
                    const Qe_Int iTexel = fxPos >> 16;
                    ASSERT_GE(iTexel, 0);
                    ASSERT_LE(iTexel, static_cast<Qe_Int>(S) - 1) << S << " onto " << D;
                    if (ulFlags != 0 && iTexel + 1 > static_cast<Qe_Int>(S) - 1)
                    {
                        ASSERT_EQ(0, s.dx) << S << " onto " << D;
                        ASSERT_EQ(0, fxPos & 0xFFFF) << S << " onto " << D;
                    }
                }
            }
        }
    }
}
} // namespace
