// Same-format rotated blits, plain and colour-keyed, and the row walk every rotated blit shares: exact
// copies and right-angle mappings, the bilinear spread, global alpha, colour keys, which rows and pixels
// a figure covers, clipping, the first pixel read for a negative position, and the bitmaps' entry points.
#include "tests/renderer/Vrel_RotTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vrel_rot_test;

namespace
{
// Writes source (x, y) = fnValue(x, y) for the whole bitmap.
void Paint(ExactBitmap& rkBitmap, const std::function<Qe_UInt(Qe_UInt, Qe_UInt)>& fnValue)
{
    for (Qe_UInt y = 0; y < rkBitmap.Height(); ++y)
    {
        for (Qe_UInt x = 0; x < rkBitmap.Width(); ++x)
        {
            rkBitmap.Set(x, y, fnValue(x, y));
        }
    }
}

TEST(VrelRotBlit, AngleZeroAtScaleOneCopiesEveryTexelAndTouchesNothingElse)
{
    struct Case
    {
        const char* pcName;
        Qe_UInt uiSource;
        Qe_UInt uiTarget;
        RotBlitter fnBlit;
        std::function<Qe_UInt(Qe_UInt)> fnExpected;
    };
    const auto fnSame = [](Qe_UInt ui) { return ui; };
    const Case akCases[] = {
        {"RGB565", Vrel::BM_RGB565, Vrel::BM_RGB565, IntBlitter<RGB565, RGB565>(), fnSame},
        {"RGB555", Vrel::BM_RGB555, Vrel::BM_RGB555, IntBlitter<RGB555, RGB555>(), fnSame},
        {"A8", Vrel::BM_ALPHA8, Vrel::BM_ALPHA8, IntBlitter<A8, A8>(), fnSame},
        {"RGB32, spare byte kept", Vrel::BM_RGB32, Vrel::BM_RGB32, IntBlitter<RGB32, RGB32>(), fnSame},
        {"RGB32 keyed, spare byte cleared", Vrel::BM_RGB32, Vrel::BM_RGB32, KeyedBlitter<RGB32, RGB32>(0x123),
         [](Qe_UInt ui) { return ui & 0xFFFFFF; }},
        {"RGB565 keyed", Vrel::BM_RGB565, Vrel::BM_RGB565, KeyedBlitter<RGB565, RGB565>(0x123), fnSame},
        // An RGB32 texel is opaque in an ARGB32 target: its spare byte never becomes alpha.
        {"RGB32 into ARGB32", Vrel::BM_RGB32, Vrel::BM_ARGB32, IntBlitter<RGB32, ARGB32>(),
         [](Qe_UInt ui) { return ui | 0xFF000000; }},
        {"RGB32 keyed into ARGB32", Vrel::BM_RGB32, Vrel::BM_ARGB32, KeyedBlitter<RGB32, ARGB32>(0x123),
         [](Qe_UInt ui) { return ui | 0xFF000000; }},
    };
    for (const Case& c : akCases)
    {
        ExactBitmap kSource(c.uiSource, 8, 7);
        ExactBitmap kTarget(c.uiTarget, 16, 16);
        kSource.Scramble(5);
        kTarget.Scramble(6);
        ExactBitmap kExpected(c.uiTarget, 16, 16);
        kExpected.Scramble(6);
        for (Qe_UInt j = 0; j < 4; ++j)
        {
            for (Qe_UInt i = 0; i < 5; ++i)
            {
                kExpected.Set(3 + i, 4 + j, c.fnExpected(kSource.Get(1 + i, 2 + j)));
            }
        }
        c.fnBlit(kSource.get(), nullptr, kTarget.get(), {5, 4, 1, 2, 3, 4, 0, 1, 1, 0, 0}, 0, 255);
        EXPECT_EQ(kExpected.Pixels(), kTarget.Pixels()) << c.pcName;
    }
}

TEST(VrelRotBlit, RightAnglesAndTheHalfTurnMapTexelsExactly)
{
    // A 6 x 4 rectangle at (1, 2) of a source whose texels all differ, onto a cleared target; (i, j) run
    // over the figure from its top-left pixel.
    struct Case
    {
        const char* pcName;
        float vAngle;
        float vRotPos;
        int iLeft, iTop, iColumns, iRows; // the figure relative to the target point (20, 20)
        std::function<void(int i, int j, int& x, int& y)> fnTexel;
    };
    const Case akCases[] = {
        {"90 degrees about the top-left corner", kPi / 2, 0, -4, 0, 4, 6,
         [](int i, int j, int& x, int& y)
         {
             x = j;
             y = 3 - i;
         }},
        {"180 degrees about the top-left corner", kPi, 0, -6, -4, 6, 4,
         [](int i, int j, int& x, int& y)
         {
             x = 5 - i;
             y = 3 - j;
         }},
        {"270 degrees about the top-left corner", 3 * kPi / 2, 0, 0, -6, 4, 6,
         [](int i, int j, int& x, int& y)
         {
             x = 5 - j;
             y = i;
         }},
        {"180 degrees about the centre", kPi, 0.5f, -3, -2, 6, 4,
         [](int i, int j, int& x, int& y)
         {
             x = 5 - i;
             y = 3 - j;
         }},
        {"-90 degrees about the centre", -kPi / 2, 0.5f, -2, -3, 4, 6,
         [](int i, int j, int& x, int& y)
         {
             x = 5 - j;
             y = i;
         }},
    };
    for (const Case& c : akCases)
    {
        for (const auto& kInstance : {std::make_pair(Qe_UInt(Vrel::BM_ALPHA8), IntBlitter<A8, A8>()),
                                      std::make_pair(Qe_UInt(Vrel::BM_RGB565), IntBlitter<RGB565, RGB565>())})
        {
            ExactBitmap kSource(kInstance.first, 9, 8);
            ExactBitmap kTarget(kInstance.first, 40, 40);
            Paint(kSource, [](Qe_UInt x, Qe_UInt y) { return 1 + x + 9 * y; });
            ExactBitmap kExpected(kInstance.first, 40, 40);
            for (int j = 0; j < c.iRows; ++j)
            {
                for (int i = 0; i < c.iColumns; ++i)
                {
                    int x, y;
                    c.fnTexel(i, j, x, y);
                    kExpected.Set(20 + c.iLeft + i, 20 + c.iTop + j, kSource.Get(1 + x, 2 + y));
                }
            }
            kInstance.second(kSource.get(), nullptr, kTarget.get(),
                             {6, 4, 1, 2, 20, 20, c.vAngle, 1, 1, c.vRotPos, c.vRotPos}, 0, 255);
            EXPECT_EQ(kExpected.Pixels(), kTarget.Pixels()) << c.pcName << ", " << TypeName(kInstance.first);
        }
    }
}

TEST(VrelRotBlit, BilinearRowsRunFromTheFirstTexelToBeforeTheLast)
{
    // Three texels over three pixels: the samples lie at 0, 2/3 and 4/3 texels, so the last column is
    // reached only as the right neighbour of the middle one.
    ExactBitmap kSource(Vrel::BM_ALPHA8, 3, 2);
    ExactBitmap kTarget(Vrel::BM_ALPHA8, 5, 4);
    kSource.SetRow(0, {0, 100, 200});
    kSource.SetRow(1, {0, 100, 200});
    Rot<A8, A8>::RotBlit_Int(kSource.get(), kTarget.get(), 3, 2, 0, 0, 1, 1, 0, kBilinear, 1, 1, 0, 0, 255);
    EXPECT_EQ(std::vector<Qe_UInt>({0, 0, 66, 133, 0}), kTarget.Row(1));
    EXPECT_EQ(std::vector<Qe_UInt>({0, 0, 66, 133, 0}), kTarget.Row(2));
    EXPECT_EQ(std::vector<Qe_UInt>(5, 0), kTarget.Row(3));
}

TEST(VrelRotBlit, GlobalAlphaBelow255BlendsWithTheTargetsSourceAlphaMix)
{
    struct Case
    {
        const char* pcName;
        Qe_UInt uiType;
        Qe_UInt uiTargetType;
        RotBlitter fnBlit;
        Qe_UInt uiTexel, uiBefore;
        Qe_UByte ubAlpha;
        Qe_UInt uiAfter;
    };
    const Case akCases[] = {
        {"RGB565, 255 copies", Vrel::BM_RGB565, Vrel::BM_RGB565, IntBlitter<RGB565, RGB565>(), 0x1800, 0, 255,
         0x1800},
        {"RGB565, 254 weighs 254/256", Vrel::BM_RGB565, Vrel::BM_RGB565, IntBlitter<RGB565, RGB565>(), 0x1800,
         0, 254, 0x1000},
        {"RGB565, 0 keeps", Vrel::BM_RGB565, Vrel::BM_RGB565, IntBlitter<RGB565, RGB565>(), 0xFFFF, 0x1234, 0,
         0x1234},
        {"RGB555, 254 weighs 254/256", Vrel::BM_RGB555, Vrel::BM_RGB555, IntBlitter<RGB555, RGB555>(), 0x7C00,
         0, 254, 0x7800},
        {"RGB555, 0 keeps", Vrel::BM_RGB555, Vrel::BM_RGB555, IntBlitter<RGB555, RGB555>(), 0x7FFF, 0x1234, 0,
         0x1234},
        {"RGB32, 254 weighs 127/128", Vrel::BM_RGB32, Vrel::BM_RGB32, IntBlitter<RGB32, RGB32>(), 0xFF, 0,
         254, 0xFD},
        {"RGB32, 0 keeps the pixel, spare byte included", Vrel::BM_RGB32, Vrel::BM_RGB32,
         IntBlitter<RGB32, RGB32>(), 0xFFFFFF, 0xAB123456, 0, 0xAB123456},
        {"RGB32, 1 clears the spare byte", Vrel::BM_RGB32, Vrel::BM_RGB32, IntBlitter<RGB32, RGB32>(), 0,
         0xAB123456, 1, 0x123456},
        {"A8, 0 keeps", Vrel::BM_ALPHA8, Vrel::BM_ALPHA8, IntBlitter<A8, A8>(), 0xFF, 0x42, 0, 0x42},
        // The spare byte 0x12 of the RGB32 texel would make it nearly transparent; it counts as opaque.
        {"RGB32 into ARGB32, 128", Vrel::BM_RGB32, Vrel::BM_ARGB32, IntBlitter<RGB32, ARGB32>(), 0x12FF0000,
         0, 128, 0x807F0000},
        {"RGB32 keyed into ARGB32, 128", Vrel::BM_RGB32, Vrel::BM_ARGB32, KeyedBlitter<RGB32, ARGB32>(0x123),
         0x12FF0000, 0, 128, 0x807F0000},
    };
    for (const Case& c : akCases)
    {
        for (Qe_Flag ulFlags : {Qe_Flag(0), kBilinear})
        {
            ExactBitmap kSource(c.uiType, 3, 3);
            ExactBitmap kTarget(c.uiTargetType, 3, 3);
            kSource.Fill(c.uiTexel);
            kTarget.Fill(c.uiBefore);
            c.fnBlit(kSource.get(), nullptr, kTarget.get(), {3, 3, 0, 0, 0, 0, 0.2f, 1, 1, 0.5f, 0.5f},
                     ulFlags, c.ubAlpha);
            EXPECT_EQ(c.uiAfter, kTarget.Get(0, 0)) << c.pcName << (ulFlags ? ", bilinear" : "");
        }
    }
}

TEST(VrelRotBlit, KeyedTexelsAndKeyedBlendsAreLeftOut)
{
    // Nearest: texels equal to the key leave the target, all others are written; the RGB32 key ignores the
    // spare byte of the texel.
    ExactBitmap kSource(Vrel::BM_RGB32, 4, 1);
    ExactBitmap kTarget(Vrel::BM_RGB32, 4, 1);
    kSource.SetRow(0, {0xAAFF00FF, 0x00102030, 0x00FF00FF, 0x11405060});
    kTarget.Fill(0x777777);
    Rot<RGB32, RGB32>::RotBlit_Int_CK(kSource.get(), kTarget.get(), 4, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255,
                                      0xFF00FF);
    EXPECT_EQ(std::vector<Qe_UInt>({0x777777, 0x102030, 0x777777, 0x405060}), kTarget.Row(0));

    // Bilinear: a blend of key texels is the key and is left out; a blend of the key with another colour
    // is drawn. Samples at 0, 3/4, 3/2 and 9/4 texels.
    ExactBitmap kSource565(Vrel::BM_RGB565, 4, 2);
    ExactBitmap kTarget565(Vrel::BM_RGB565, 4, 2);
    kSource565.SetRow(0, {0xF81F, 0xF81F, 0x07E0, 0x07E0});
    kSource565.SetRow(1, {0xF81F, 0xF81F, 0x07E0, 0x07E0});
    kTarget565.Fill(0x1234);
    Rot<RGB565, RGB565>::RotBlit_Int_CK(kSource565.get(), kTarget565.get(), 4, 2, 0, 0, 0, 0, 0, kBilinear, 1,
                                        1, 0, 0, 255, 0xF81F);
    const std::vector<Qe_UInt> kRow = kTarget565.Row(0);
    EXPECT_EQ(0x1234u, kRow[0]);
    EXPECT_EQ(0x1234u, kRow[1]);
    EXPECT_NE(0x1234u, kRow[2]) << "the key blended with green is drawn";
    EXPECT_NE(0xF81Fu, kRow[2]);
    EXPECT_EQ(0x07E0u, kRow[3]);

    // Keys that no texel colour can equal draw everything.
    kTarget565.Fill(0x1234);
    Rot<RGB565, RGB565>::RotBlit_Int_CK(kSource565.get(), kTarget565.get(), 4, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0,
                                        0, 255, 0x1F81F);
    EXPECT_EQ(kSource565.Pixels(), kTarget565.Pixels());
    kTarget.Fill(0x777777);
    Rot<RGB32, RGB32>::RotBlit_Int_CK(kSource.get(), kTarget.get(), 4, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255,
                                      0x01FF00FF);
    EXPECT_EQ(std::vector<Qe_UInt>({0xFF00FF, 0x102030, 0xFF00FF, 0x405060}), kTarget.Row(0));
}

// The walk, seen through a kernel that records its samples.
class VrelRotWalk : public ::testing::Test
{
protected:
    ExactBitmap m_kSource{Vrel::BM_ALPHA8, 40, 40};
    ExactBitmap m_kTarget{Vrel::BM_ALPHA8, 64, 64};
};

TEST_F(VrelRotWalk, RowsRunFromTheTopCornersRowToAboveTheBottomCornersRow)
{
    // Figure from (2.5, 3.25) to (7.5, 7.25): rows 3 to 6; each row starts at the exact edge position,
    // then moves to the next pixel boundary, then by whole steps.
    const std::vector<Sample> kSamples =
        Walk(m_kSource.get(), m_kTarget.get(), {5, 4, 0, 0, 2.5f, 3.25f, 0, 1, 1, 0, 0}, 0);
    ASSERT_EQ(4u * 5u, kSamples.size());
    for (int iRow = 0; iRow < 4; ++iRow)
    {
        const Sample* p = &kSamples[iRow * 5];
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ(3 + iRow, p[i].iY);
            EXPECT_EQ(2 + i, p[i].iX);
        }
        EXPECT_EQ(0, p[0].v);
        EXPECT_EQ(32768, p[1].v) << "half a pixel to the next boundary";
        EXPECT_EQ(32768 + 65536, p[2].v);
        EXPECT_EQ(iRow * 65536 + 49151, p[0].u) << "the row's sampling line lies 0.75 pixel below the top";
    }
}

TEST_F(VrelRotWalk, ARowNarrowerThanOnePixelStillDrawsItsFirstPixel)
{
    // Half a pixel wide, from x = 10.2 to 10.7.
    const std::vector<Sample> kSamples =
        Walk(m_kSource.get(), m_kTarget.get(), {1, 6, 0, 0, 10.2f, 4, 0, 0.5f, 1, 0, 0}, 0);
    ASSERT_EQ(6u, kSamples.size());
    for (const Sample& s : kSamples)
    {
        EXPECT_EQ(10, s.iX);
        EXPECT_EQ(0, s.v >> 16);
    }
    // Also with a clip rectangle that starts at that pixel.
    m_kTarget->SetCliprect(10, 0, 20, 20);
    EXPECT_EQ(kSamples.size(),
              Walk(m_kSource.get(), m_kTarget.get(), {1, 6, 0, 0, 10.2f, 4, 0, 0.5f, 1, 0, 0}, 0).size());
}

// A clip rectangle selects pixels of the rows and never moves a sample: a row cut on the left samples its
// first pixel inside the clip where the whole row samples it.
TEST_F(VrelRotWalk, ClippedRowsKeepTheSamplesOfTheWholeRow)
{
    const Geometry g = {30, 20, 2, 3, 25.3f, 30.7f, 0.4f, 1.2f, 0.9f, 0.5f, 0.5f};
    const std::vector<Sample> kFull = Walk(m_kSource.get(), m_kTarget.get(), g, 0);
    m_kTarget->SetCliprect(15, 20, 30, 35);
    const std::vector<Sample> kClipped = Walk(m_kSource.get(), m_kTarget.get(), g, 0);
    ASSERT_FALSE(kClipped.empty());

    int iRowsCutOnTheLeft = 0;
    for (const Sample& c : kClipped)
    {
        ASSERT_GE(c.iX, 15);
        ASSERT_LE(c.iX, 30);
        ASSERT_GE(c.iY, 20);
        ASSERT_LE(c.iY, 35);
        // The unclipped row: its first sample and the sample at this column.
        const Sample* pkFirst = nullptr;
        const Sample* pkSame = nullptr;
        for (const Sample& f : kFull)
        {
            if (f.iY == c.iY && pkFirst == nullptr)
            {
                pkFirst = &f;
            }
            if (f.iY == c.iY && f.iX == c.iX)
            {
                pkSame = &f;
            }
        }
        ASSERT_NE(nullptr, pkSame);
        iRowsCutOnTheLeft += (c.iX == 15 && pkFirst->iX < 15) ? 1 : 0;
        EXPECT_EQ(pkSame->v, c.v) << c.iX << ", " << c.iY;
        EXPECT_EQ(pkSame->u, c.u) << c.iX << ", " << c.iY;
    }
    EXPECT_GT(iRowsCutOnTheLeft, 5);
    // Every pixel of the full walk inside the clip rectangle is drawn.
    size_t uiInside = 0;
    for (const Sample& f : kFull)
    {
        uiInside += (f.iX >= 15 && f.iX <= 30 && f.iY >= 20 && f.iY <= 35) ? 1 : 0;
    }
    EXPECT_EQ(uiInside, kClipped.size());
}

TEST(VrelRotBlit, NoClipIsNotLookedAt)
{
    ExactBitmap kSource(Vrel::BM_RGB565, 10, 10);
    ExactBitmap kTarget(Vrel::BM_RGB565, 20, 20);
    kSource.Fill(0xFFFF);
    kTarget->SetCliprect(5, 5, 12, 12);
    Rot<RGB565, RGB565>::RotBlit_Int(kSource.get(), kTarget.get(), 10, 10, 0, 0, 10, 10, 0.3f,
                                     Vrel_Bitmap::BLIT_NOCLIP, 2, 2, 0.5f, 0.5f, 255);
    for (Qe_UInt y = 0; y < 20; ++y)
    {
        for (Qe_UInt x = 0; x < 20; ++x)
        {
            const bool bInside = x >= 5 && x <= 12 && y >= 5 && y <= 12;
            EXPECT_EQ(bInside ? 0xFFFFu : 0u, kTarget.Get(x, y)) << x << ", " << y;
        }
    }
}

TEST(VrelRotBlit, ANegativePositionFromRoundingReadsTheFirstPixel)
{
    // Rounding of the steps takes the last row of one side to row -1 of column 10 here; that sample
    // reads pixel (0, 0), of an ARGB4444 source as of every other.
    const Geometry g = {11, 10, 0, 0, 101.401268f, 104.862457f, 3.69905663f, 0.818408191f, 1.63803673f, 0, 1};
    ExactBitmap kWalkTarget(Vrel::BM_ALPHA8, 128, 128);
    ExactBitmap kMask(Vrel::BM_ALPHA8, 11, 10);
    const std::vector<Sample> kSamples = Walk(kMask.get(), kWalkTarget.get(), g, 0);
    const Sample* pkNegative = nullptr;
    for (const Sample& s : kSamples)
    {
        if (s.u < 0 || s.v < 0)
        {
            pkNegative = &s;
        }
    }
    ASSERT_NE(nullptr, pkNegative);
    ASSERT_GT(pkNegative->v >> 16, 0) << "a column other than the first";

    ExactBitmap kSource(Vrel::BM_ALPHA8, 11, 10);
    ExactBitmap kTarget(Vrel::BM_ALPHA8, 128, 128);
    kSource.Fill(1);
    kSource.Set(0, 0, 200);
    Rot<A8, A8>::RotBlit_Int(kSource.get(), kTarget.get(), 11, 10, 0, 0, g.vDstX, g.vDstY, g.vAngle, 0,
                             g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, 255);
    EXPECT_EQ(200u, kTarget.Get(pkNegative->iX, pkNegative->iY));

    ExactBitmap kSource4444(Vrel::BM_ARGB4444, 11, 10);
    ExactBitmap kTarget565(Vrel::BM_RGB565, 128, 128);
    kSource4444.Fill(0xF00F);
    kSource4444.Set(0, 0, 0xFF00);
    Rot<ARGB4444, RGB565>::RotBlit_RGB(kSource4444.get(), kTarget565.get(), 11, 10, 0, 0, g.vDstX, g.vDstY,
                                       g.vAngle, 0, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, 255);
    EXPECT_EQ(0xF800u, kTarget565.Get(pkNegative->iX, pkNegative->iY));
}

TEST(VrelRotBlit, TheBitmapsEntryPointsDrawWhatTheirFamilyInstanceDraws)
{
    const Geometry g = {6, 5, 1, 1, 9.5f, 8.25f, 0.8f, 1.5f, 1.25f, 0.5f, 0.4f};
    struct Case
    {
        const char* pcName;
        Qe_UInt uiSource, uiTarget;
        std::function<void(Vrel_Bitmap*, Vrel_Bitmap*)> fnEntry;
        RotBlitter fnFamily;
    };
    const Case akCases[] = {
        {"RotBlit RGB565 keyed", Vrel::BM_RGB565, Vrel::BM_RGB565,
         [&g](Vrel_Bitmap* s, Vrel_Bitmap* d)
         {
             d->RotBlit(s, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, g.vAngle,
                        Vrel_Bitmap::BLIT_COLORKEY | kBilinear, g.vStretchX, g.vStretchY, g.vRotPosX,
                        g.vRotPosY, 200, 0x123);
         },
         KeyedBlitter<RGB565, RGB565>(0x123)},
        {"RotBlitAlpha of an ARGB32 image without alpha bitmap onto RGB565", Vrel::BM_ARGB32, Vrel::BM_RGB565,
         [&g](Vrel_Bitmap* s, Vrel_Bitmap* d)
         {
             d->RotBlitAlpha(s, nullptr, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY,
                             g.vAngle, kBilinear, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, 200);
         },
         [](Vrel_Bitmap* s, Vrel_Bitmap*, Vrel_Bitmap* d, const Geometry& k, Qe_Flag ulFlags,
            Qe_UByte ubAlpha)
         { AlphaBlitter<ARGB32, RGB565, ARGB32, true>()(s, s, d, k, ulFlags, ubAlpha); }},
        {"RotBlitColor A8 onto RGB32", Vrel::BM_ALPHA8, Vrel::BM_RGB32,
         [&g](Vrel_Bitmap* s, Vrel_Bitmap* d)
         {
             d->RotBlitColor(s, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, 0x3060C0,
                             g.vAngle, kBilinear, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, 200);
         },
         ColorBlitter<A8, RGB32>(0x3060C0)},
        {"RotBlit2Color A5_2 onto RGB565", Vrel::BM_ALPHA5_2, Vrel::BM_RGB565,
         [&g](Vrel_Bitmap* s, Vrel_Bitmap* d)
         {
             d->RotBlit2Color(s, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, 0xF800, 0x001F,
                              g.vAngle, kBilinear, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, 200);
         },
         TwoColorBlitter<A5_2, RGB565>(0xF800, 0x001F)},
    };
    for (const Case& c : akCases)
    {
        ExactBitmap kSource(c.uiSource, 8, 7);
        ExactBitmap kByEntry(c.uiTarget, 20, 20);
        ExactBitmap kByFamily(c.uiTarget, 20, 20);
        kSource.Scramble(21);
        kByEntry.Scramble(22);
        kByFamily.Scramble(22);
        const std::vector<Qe_UInt> kBefore = kByEntry.Pixels();
        c.fnEntry(kSource.get(), kByEntry.get());
        c.fnFamily(kSource.get(), nullptr, kByFamily.get(), g, kBilinear, 200);
        EXPECT_NE(kBefore, kByEntry.Pixels()) << c.pcName;
        EXPECT_EQ(kByFamily.Pixels(), kByEntry.Pixels()) << c.pcName;
    }
}
} // namespace
