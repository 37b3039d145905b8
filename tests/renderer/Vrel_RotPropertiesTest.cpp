// Properties every rotated-blit instance keeps: it draws, a refused rectangle leaves the target untouched,
// nothing is written outside the clip rectangle and nothing read outside a bitmap (the bitmaps sit in
// memory of exactly their size), and a clipped blit shows the crop of the unclipped one. Also the
// samples' clamping at the bitmaps' sides, and the contact sheet of a test pattern in 15-degree steps.
#include "tests/renderer/BmpWriter.h"
#include "tests/renderer/Vrel_RotTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace vrel_rot_test;

namespace
{
// Pixel (x, y) of a 20-pixel-wide target from its memory (as ExactBitmap::Pixels gives it); the 1-bit
// target's pixel is a bit of a row of three bytes.
Qe_UInt PixelOf(const RotInstance& kInstance, const std::vector<Qe_UInt>& kMemory, Qe_UInt x, Qe_UInt y)
{
    if (kInstance.uiTarget == Vrel::BM_ALPHA1)
    {
        return (kMemory[y * 3 + x / 8] >> (7 - (x & 7))) & 1;
    }
    return kMemory[y * 20 + x];
}

TEST(VrelRotProperties, EveryInstanceDraws)
{
    for (const RotInstance& kInstance : AllRotInstances())
    {
        for (Qe_Flag ulFlags : kaSamplings)
        {
            for (Qe_UByte ubAlpha : {Qe_UByte(255), Qe_UByte(100)})
            {
                if (kInstance.uiTarget == Vrel::BM_ALPHA1 && ubAlpha != 255)
                {
                    continue; // a single bit has nothing to blend
                }
                ExactBitmap kSource(kInstance.uiSource, 4, 4);
                ExactBitmap kAlpha(AlphaType(kInstance.uiAlpha), 4, 4);
                ExactBitmap kTarget(kInstance.uiTarget, 16, 16);
                kSource.Fill(FullValue(kInstance.uiSource));
                kAlpha.Fill(FullValue(AlphaType(kInstance.uiAlpha)));
                kInstance.fnBlit(kSource.get(), kAlpha.get(), kTarget.get(),
                                 {4, 4, 0, 0, 8, 8, 0.6f, 2, 2, 0.5f, 0.5f}, ulFlags, ubAlpha);
                EXPECT_NE(std::vector<Qe_UInt>(256, 0), kTarget.Pixels())
                    << kInstance.kName << (ulFlags ? " bilinear" : " nearest") << " alpha " << int(ubAlpha);
            }
        }
    }
}

TEST(VrelRotProperties, RefusedBlitsLeaveTheTargetUntouched)
{
    // Source 6 x 5 (alpha bitmap 5 x 5), target 12 x 12 clipped to (2, 2) - (9, 9).
    const NamedGeometry kaRefusals[] = {
        {"source past the right side", {6, 5, 1, 0, 6, 6, 0.3f, 1, 1, 0.5f, 0.5f}},
        {"source past the bottom", {6, 5, 0, 1, 6, 6, 0.3f, 1, 1, 0.5f, 0.5f}},
        {"width 0", {0, 5, 0, 0, 6, 6, 0.3f, 1, 1, 0.5f, 0.5f}},
        {"scale 0.01", {6, 5, 0, 0, 6, 6, 0.3f, 0.01f, 1, 0.5f, 0.5f}},
        {"figure below the clip rectangle", {6, 5, 0, 0, 6, 10.5f, 0, 1, 1, 0, 0}},
        {"figure right of the clip rectangle", {6, 5, 0, 0, 10, 6, 0, 1, 1, 0, 0}},
        {"alpha bitmap too narrow", {6, 5, 0, 0, 6, 6, 0.3f, 1, 1, 0.5f, 0.5f}},
    };
    for (const RotInstance& kInstance : AllRotInstances())
    {
        for (const NamedGeometry& r : kaRefusals)
        {
            const bool bAlphaCase = std::string(r.pcName) == "alpha bitmap too narrow";
            if (bAlphaCase && kInstance.uiAlpha == 0)
            {
                continue;
            }
            for (Qe_Flag ulFlags : kaSamplings)
            {
                ExactBitmap kSource(kInstance.uiSource, 6, 5);
                ExactBitmap kAlpha(AlphaType(kInstance.uiAlpha), bAlphaCase ? 5 : 6, 5);
                ExactBitmap kTarget(kInstance.uiTarget, 12, 12);
                kTarget->SetCliprect(2, 2, 9, 9);
                kSource.Fill(FullValue(kInstance.uiSource));
                kAlpha.Fill(FullValue(AlphaType(kInstance.uiAlpha)));
                kTarget.Scramble(3);
                const std::vector<Qe_UInt> kBefore = kTarget.Pixels();
                kInstance.fnBlit(kSource.get(), kAlpha.get(), kTarget.get(), r.g, ulFlags, 255);
                EXPECT_EQ(kBefore, kTarget.Pixels()) << kInstance.kName << ", " << r.pcName;
            }
        }
    }
}

// Random geometry: rectangles reaching the far sides of their bitmaps, any angle (and angles within
// millionths of a radian of the axes), scales from 0.05 to 4, rotation points in and around the
// rectangle, clip rectangles of every size.
struct RandomBlit
{
    Geometry g;
    Qe_UInt uiSourceWidth, uiSourceHeight;
    Qe_UInt auiClip[4];
    Qe_Flag ulFlags;
    Qe_UByte ubAlpha;
};

RandomBlit MakeRandomBlit(std::mt19937& rkRandom)
{
    std::uniform_real_distribution<float> kUnit(0.0f, 1.0f);
    RandomBlit b;
    b.uiSourceWidth = 1 + rkRandom() % 9;
    b.uiSourceHeight = 1 + rkRandom() % 9;
    b.g.uiWidth = 1 + rkRandom() % b.uiSourceWidth;
    b.g.uiHeight = 1 + rkRandom() % b.uiSourceHeight;
    b.g.uiSrcX = b.uiSourceWidth - b.g.uiWidth;
    b.g.uiSrcY = (rkRandom() & 1) != 0 ? b.uiSourceHeight - b.g.uiHeight : 0;
    b.g.vDstX = kUnit(rkRandom) * 24.0f - 2.0f;
    b.g.vDstY = kUnit(rkRandom) * 24.0f - 2.0f;
    b.g.vAngle = (rkRandom() % 3 == 0) ? float(rkRandom() % 4) * kPi / 2 + (kUnit(rkRandom) - 0.5f) * 6e-5f
                                       : kUnit(rkRandom) * 2 * kPi;
    b.g.vStretchX = 0.05f + kUnit(rkRandom) * 4.0f;
    b.g.vStretchY = (rkRandom() & 1) != 0 ? b.g.vStretchX : 0.05f + kUnit(rkRandom) * 4.0f;
    b.g.vRotPosX = kUnit(rkRandom) * 1.4f - 0.2f;
    b.g.vRotPosY = kUnit(rkRandom) * 1.4f - 0.2f;
    const Qe_UInt uiX0 = rkRandom() % 20, uiY0 = rkRandom() % 20;
    b.auiClip[0] = uiX0;
    b.auiClip[1] = uiY0;
    b.auiClip[2] = uiX0 + rkRandom() % (20 - uiX0);
    b.auiClip[3] = uiY0 + rkRandom() % (20 - uiY0);
    b.ulFlags = (rkRandom() & 1) != 0 ? kBilinear : 0;
    b.ubAlpha = (rkRandom() & 1) != 0 ? 255 : static_cast<Qe_UByte>(rkRandom() % 255);
    return b;
}

TEST(VrelRotProperties, NothingIsWrittenOutsideTheClipRectangleNorReadOutsideABitmap)
{
    std::mt19937 kRandom(20240611);
    for (const RotInstance& kInstance : AllRotInstances())
    {
        for (int iRun = 0; iRun < 60; ++iRun)
        {
            const RandomBlit b = MakeRandomBlit(kRandom);
            ExactBitmap kSource(kInstance.uiSource, b.uiSourceWidth, b.uiSourceHeight);
            ExactBitmap kAlpha(AlphaType(kInstance.uiAlpha), b.uiSourceWidth, b.uiSourceHeight);
            ExactBitmap kTarget(kInstance.uiTarget, 20, 20);
            kSource.Scramble(iRun);
            kAlpha.Scramble(iRun + 1);
            kTarget.Scramble(iRun + 2);
            const std::vector<Qe_UInt> kBefore = kTarget.Pixels();
            kTarget->SetCliprect(b.auiClip[0], b.auiClip[1], b.auiClip[2], b.auiClip[3]);
            kInstance.fnBlit(kSource.get(), kAlpha.get(), kTarget.get(), b.g, b.ulFlags, b.ubAlpha);
            const std::vector<Qe_UInt> kAfter = kTarget.Pixels();
            for (Qe_UInt y = 0; y < 20; ++y)
            {
                for (Qe_UInt x = 0; x < 20; ++x)
                {
                    if (x < b.auiClip[0] || x > b.auiClip[2] || y < b.auiClip[1] || y > b.auiClip[3])
                    {
                        ASSERT_EQ(PixelOf(kInstance, kBefore, x, y), PixelOf(kInstance, kAfter, x, y))
                            << kInstance.kName << ", run " << iRun << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(VrelRotProperties, AClippedBlitShowsTheCropOfTheUnclippedOne)
{
    // Rows cut on the left start from the edge's exact source position, so only the first clip column
    // may differ.
    const Geometry g = {8, 6, 1, 1, 12.3f, 11.6f, 0.7f, 2.2f, 1.8f, 0.5f, 0.5f};
    for (const RotInstance& kInstance : AllRotInstances())
    {
        for (Qe_Flag ulFlags : kaSamplings)
        {
            ExactBitmap kSource(kInstance.uiSource, 10, 8);
            ExactBitmap kAlpha(AlphaType(kInstance.uiAlpha), 10, 8);
            ExactBitmap kFull(kInstance.uiTarget, 24, 24);
            ExactBitmap kClipped(kInstance.uiTarget, 24, 24);
            kSource.Scramble(11);
            kAlpha.Scramble(12);
            kFull.Scramble(13);
            kClipped.Scramble(13);
            kClipped->SetCliprect(8, 9, 16, 15);
            kInstance.fnBlit(kSource.get(), kAlpha.get(), kFull.get(), g, ulFlags, 255);
            kInstance.fnBlit(kSource.get(), kAlpha.get(), kClipped.get(), g, ulFlags, 255);
            if (kInstance.uiTarget == Vrel::BM_ALPHA1)
            {
                continue; // its pixels are bits, not what Get reads
            }
            for (Qe_UInt y = 9; y <= 15; ++y)
            {
                for (Qe_UInt x = 9; x <= 16; ++x)
                {
                    ASSERT_EQ(kFull.Get(x, y), kClipped.Get(x, y))
                        << kInstance.kName << (ulFlags ? " bilinear" : " nearest") << " at " << x << ", "
                        << y;
                }
            }
        }
    }
}

TEST(VrelRotProperties, SamplesBeyondABitmapsSidesAreClamped)
{
    ExactBitmap kBitmap(Vrel::BM_ALPHA8, 3, 2);
    kBitmap.SetRow(0, {10, 20, 30});
    kBitmap.SetRow(1, {40, 50, 60});
    const Vrel_RotReader<Vrel_PixelA8, Vrel_OffsetA8, A8> kReader(kBitmap.get());
    const Qe_Int64 kOne = 65536;
    // Nearest: a negative column or row reads the first pixel, beyond the far sides the last ones.
    EXPECT_EQ(10u, kReader.Nearest(-1, kOne));
    EXPECT_EQ(10u, kReader.Nearest(2 * kOne, -1));
    EXPECT_EQ(30u, kReader.Nearest(7 * kOne, 0));
    EXPECT_EQ(50u, kReader.Nearest(kOne, 5 * kOne));
    EXPECT_EQ(60u, kReader.Nearest(3 * kOne, 2 * kOne));
    // Bilinear: the last column or row stands in for its missing neighbour; inside, the block is mixed.
    EXPECT_EQ(30u, kReader.Bilinear(2 * kOne + 0x8000, 0));
    EXPECT_EQ(45u, kReader.Bilinear(2 * kOne + 0x8000, 0x8000));
    EXPECT_EQ(55u, kReader.Bilinear(kOne + 0x8000, kOne + 0x8000));
    EXPECT_EQ(60u, kReader.Bilinear(9 * kOne, 9 * kOne));
    EXPECT_EQ(15u, kReader.Bilinear(-0x8000, 0)) << "the block at (0, 0), with the fraction of -0.5";
}

// ---------------------------------------------------------------------------------------------------------
// Contact sheet
// ---------------------------------------------------------------------------------------------------------

// A 48 x 32 test pattern: gradients, a white frame, a yellow corner mark at the top left, a black arrow
// pointing right and a checkerboard at the bottom right.
void PaintPattern(ExactBitmap& rkPattern)
{
    for (Qe_UInt y = 0; y < 32; ++y)
    {
        for (Qe_UInt x = 0; x < 48; ++x)
        {
            Qe_UInt c = ((200 - x * 4) << 16) | ((y * 6) << 8) | (x * 4);
            if (x == 0 || y == 0 || x == 47 || y == 31)
            {
                c = 0xFFFFFF;
            }
            else if (x < 8 && y < 8)
            {
                c = 0xFFFF00;
            }
            else if ((y >= 14 && y <= 17 && x >= 8 && x < 34) ||
                     (x >= 34 && x < 42 && std::abs(2 * int(y) - 31) <= 2 * (42 - int(x))))
            {
                c = 0x000000;
            }
            else if (x >= 36 && y >= 24)
            {
                c = ((x / 3 + y / 3) & 1) != 0 ? 0xFFFFFF : 0x202020;
            }
            rkPattern.Set(x, y, c);
        }
    }
}

TEST(VrelRotProperties, ContactSheetOfATestPatternIn15DegreeSteps)
{
    // Twelve cells a row; two rows of nearest sampling (0 to 165 and 180 to 345 degrees), then two of
    // bilinear, each pattern turned about its centre and scaled by 1.25.
    const Qe_UInt uiCell = 72, uiColumns = 12, uiRows = 4;
    ExactBitmap kPattern(Vrel::BM_RGB32, 48, 32);
    PaintPattern(kPattern);
    ExactBitmap kSheet(Vrel::BM_RGB32, uiCell * uiColumns, uiCell * uiRows);
    kSheet.Fill(0x404040);
    for (Qe_UInt uiRow = 0; uiRow < uiRows; ++uiRow)
    {
        for (Qe_UInt uiColumn = 0; uiColumn < uiColumns; ++uiColumn)
        {
            const Qe_UInt uiStep = (uiRow % 2) * uiColumns + uiColumn;
            const Qe_UInt x0 = uiColumn * uiCell, y0 = uiRow * uiCell;
            kSheet->SetCliprect(x0 + 1, y0 + 1, x0 + uiCell - 2, y0 + uiCell - 2);
            Rot<RGB32, RGB32>::RotBlit_Int(kPattern.get(), kSheet.get(), 48, 32, 0, 0, x0 + uiCell / 2.0f,
                                           y0 + uiCell / 2.0f, float(uiStep) * 15.0f * kPi / 180.0f,
                                           uiRow >= 2 ? kBilinear : 0, 1.25f, 1.25f, 0.5f, 0.5f, 255);
            // The yellow corner mark shows in every cell.
            bool bMark = false;
            for (Qe_UInt y = y0; y < y0 + uiCell && !bMark; ++y)
            {
                for (Qe_UInt x = x0; x < x0 + uiCell && !bMark; ++x)
                {
                    bMark = (kSheet.Get(x, y) & 0xFFFFFF) == 0xFFFF00;
                }
            }
            EXPECT_TRUE(bMark) << "cell " << uiColumn << ", " << uiRow;
        }
    }
    const std::vector<Qe_UInt> kPixels = kSheet.Pixels();
    const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/rotated_blits_contact_sheet.bmp";
    ASSERT_TRUE(bmpwriter::Write(kPath, kSheet.Width(), kSheet.Height(),
                                 std::vector<std::uint32_t>(kPixels.begin(), kPixels.end())))
        << kPath;
}
} // namespace
