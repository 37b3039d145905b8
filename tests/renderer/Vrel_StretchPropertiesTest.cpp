// Properties every scaled-blit instance keeps: it draws, a refused rectangle leaves the target untouched,
// a clipped blit shows exactly the crop of the unclipped one, a key that matches nothing changes nothing,
// and bilinear blocks never read outside the bitmaps (the bitmaps sit in memory of exactly their size).
#include "tests/renderer/Vrel_StretchTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vrel_stretch_test;

namespace
{
const Qe_UByte kaAlphas[] = {255, 100};

TEST(VrelStretchProperties, EveryInstanceDraws)
{
    for (const Instance& kInstance : AllInstances())
    {
        for (Qe_Flag ulFlags : kaSamplings)
        {
            for (Qe_UByte ubAlpha : kaAlphas)
            {
                ExactBitmap kSource(kInstance.uiSource, 3, 3);
                ExactBitmap kAlpha(AlphaType(kInstance.uiAlpha), 3, 3);
                ExactBitmap kTarget(kInstance.uiTarget, 5, 4);
                kSource.Fill(FullValue(kInstance.uiSource));
                kAlpha.Fill(FullValue(AlphaType(kInstance.uiAlpha)));
                kInstance.fnBlit(kSource.get(), kAlpha.get(), kTarget.get(), 3, 3, 0, 0, 5, 4, 0, 0, ulFlags,
                                 ubAlpha);
                EXPECT_NE(std::vector<Qe_UInt>(20, 0), kTarget.Pixels())
                    << kInstance.kName << (ulFlags ? " bilinear" : " nearest") << " alpha " << int(ubAlpha);
            }
        }
    }
}

TEST(VrelStretchProperties, RefusedRectanglesLeaveTheTargetUntouched)
{
    struct Refusal
    {
        const char* pcName;
        Qe_UInt uiSrcWidth, uiSrcHeight;
        Qe_Int iSrcX, iSrcY;
        Qe_UInt uiDstWidth, uiDstHeight;
        Qe_Int iDstX, iDstY;
    };
    // Source 6 x 5 (alpha bitmap 5 x 5), target 8 x 8 clipped to (1, 1) - (6, 6).
    const Refusal kaRefusals[] = {
        {"source past the right edge", 6, 5, 1, 0, 4, 4, 2, 2},
        {"source past the bottom edge", 6, 5, 0, 1, 4, 4, 2, 2},
        {"source width 0", 0, 5, 0, 0, 4, 4, 2, 2},
        {"target width 0", 3, 3, 0, 0, 0, 4, 2, 2},
        {"target outside the clip rectangle", 3, 3, 0, 0, 4, 4, 7, 2},
        {"alpha bitmap too narrow", 6, 5, 0, 0, 4, 4, 2, 2},
    };
    for (const Instance& kInstance : AllInstances())
    {
        for (const Refusal& r : kaRefusals)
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
                ExactBitmap kTarget(kInstance.uiTarget, 8, 8);
                kTarget->SetCliprect(1, 1, 6, 6);
                kSource.Scramble(1);
                kAlpha.Scramble(2);
                kTarget.Scramble(3);
                const std::vector<Qe_UInt> kBefore = kTarget.Pixels();
                kInstance.fnBlit(kSource.get(), kAlpha.get(), kTarget.get(), r.uiSrcWidth, r.uiSrcHeight,
                                 r.iSrcX, r.iSrcY, r.uiDstWidth, r.uiDstHeight, r.iDstX, r.iDstY, ulFlags,
                                 255);
                EXPECT_EQ(kBefore, kTarget.Pixels()) << kInstance.kName << ", " << r.pcName;
            }
        }
    }
    // A null alpha bitmap draws nothing.
    ExactBitmap kSource(Vrel::BM_RGB32, 4, 4);
    ExactBitmap kTarget(Vrel::BM_RGB32, 4, 4);
    kSource.Fill(0xFFFFFF);
    StretchAlpha<RGB32, RGB32, A8>::StretchBlit_IntAlpha(kSource.get(), nullptr, kTarget.get(), 4, 4, 0, 0, 4,
                                                         4, 0, 0, 0, 255);
    StretchAlpha<RGB32, RGB565, A8>::StretchBlit_RGBAlpha(kSource.get(), nullptr, kTarget.get(), 4, 4, 0, 0,
                                                          4, 4, 0, 0, 0, 255);
    EXPECT_EQ(std::vector<Qe_UInt>(16, 0), kTarget.Pixels());
}

// Compares the target inside the clip rectangle with the reference shifted by (iShiftX, iShiftY), and
// outside it with the target's old pixels.
void ExpectCrop(const ExactBitmap& kTarget, const std::vector<Qe_UInt>& kBefore,
                const ExactBitmap& kReference, Qe_Int iShiftX, Qe_Int iShiftY, const std::string& kWhat)
{
    for (Qe_UInt y = 0; y < kTarget.Height(); ++y)
    {
        for (Qe_UInt x = 0; x < kTarget.Width(); ++x)
        {
            const bool bInside = x >= kTarget->GetClipMinX() && x <= kTarget->GetClipMaxX() &&
                                 y >= kTarget->GetClipMinY() && y <= kTarget->GetClipMaxY();
            const Qe_UInt uiExpected =
                bInside ? kReference.Get(x + iShiftX, y + iShiftY) : kBefore[y * kTarget.Width() + x];
            ASSERT_EQ(uiExpected, kTarget.Get(x, y)) << kWhat << " at (" << x << ", " << y << ")";
        }
    }
}

TEST(VrelStretchProperties, ClippedBlitsShowTheCropOfTheUnclippedOne)
{
    for (const Instance& kInstance : AllInstances())
    {
        for (Qe_Flag ulFlags : kaSamplings)
        {
            for (Qe_UByte ubAlpha : kaAlphas)
            {
                const std::string kWhat = kInstance.kName + (ulFlags ? " bilinear" : " nearest") + " alpha " +
                                          std::to_string(ubAlpha);
                ExactBitmap kSource(kInstance.uiSource, 7, 6);
                ExactBitmap kAlpha(AlphaType(kInstance.uiAlpha), 7, 6);
                kSource.Scramble(11);
                kAlpha.Scramble(12);

                // Reference: the whole target rectangle visible on a larger target, 10 pixels further in.
                ExactBitmap kReference(kInstance.uiTarget, 40, 36);
                kReference.Scramble(13);
                kInstance.fnBlit(kSource.get(), kAlpha.get(), kReference.get(), 5, 4, 1, 2, 19, 15, 7, 8,
                                 ulFlags, ubAlpha);

                // The same blit reaching past the target's left and top edges, clipped on all four sides;
                // the target starts as the reference's old pixels from (10, 10) on.
                ExactBitmap kUntouched(kInstance.uiTarget, 40, 36);
                kUntouched.Scramble(13);
                ExactBitmap kTarget(kInstance.uiTarget, 20, 16);
                std::vector<Qe_UInt> kBefore;
                for (Qe_UInt y = 0; y < 16; ++y)
                {
                    for (Qe_UInt x = 0; x < 20; ++x)
                    {
                        kBefore.push_back(kUntouched.Get(x + 10, y + 10));
                        kTarget.Set(x, y, kBefore.back());
                    }
                }
                kTarget->SetCliprect(0, 1, 14, 11);
                kInstance.fnBlit(kSource.get(), kAlpha.get(), kTarget.get(), 5, 4, 1, 2, 19, 15, -3, -2,
                                 ulFlags, ubAlpha);
                ExpectCrop(kTarget, kBefore, kReference, 10, 10, kWhat);
            }
        }
    }
}

// Converting bilinear blends onto targets with alpha weigh by the sample's alpha only when unkeyed.
bool KeyedDiffersWhenBlending(const Instance& kInstance)
{
    return kInstance.kName.compare(0, 3, "RGB") == 0 && kInstance.bTargetAlpha;
}

TEST(VrelStretchProperties, AKeyThatMatchesNothingChangesNothing)
{
    const std::vector<Instance> kAll = AllInstances();
    for (size_t i = 0; i + 1 < kAll.size(); ++i)
    {
        // AddCopies lists every unkeyed instance right before its keyed twin.
        if (kAll[i].bKeyed || !kAll[i + 1].bKeyed)
        {
            continue;
        }
        for (Qe_Flag ulFlags : kaSamplings)
        {
            for (Qe_UByte ubAlpha : kaAlphas)
            {
                if (ulFlags != 0 && ubAlpha != 255 && KeyedDiffersWhenBlending(kAll[i]))
                {
                    continue;
                }
                ExactBitmap kSource(kAll[i].uiSource, 6, 5);
                kSource.Scramble(21);
                ExactBitmap kPlain(kAll[i].uiTarget, 9, 8);
                ExactBitmap kKeyed(kAll[i].uiTarget, 9, 8);
                kPlain.Scramble(22);
                kKeyed.Scramble(22);
                kAll[i].fnBlit(kSource.get(), nullptr, kPlain.get(), 6, 5, 0, 0, 9, 8, 0, 0, ulFlags,
                               ubAlpha);
                kAll[i + 1].fnBlit(kSource.get(), nullptr, kKeyed.get(), 6, 5, 0, 0, 9, 8, 0, 0, ulFlags,
                                   ubAlpha);
                EXPECT_EQ(kPlain.Pixels(), kKeyed.Pixels())
                    << kAll[i + 1].kName << (ulFlags ? " bilinear" : " nearest") << " alpha " << int(ubAlpha);
            }
        }
    }
}

// One-texel-wide and one-texel-high rectangles at the last column and row: the bilinear block's
// neighbours would lie outside the bitmaps. The result equals that of the same texels inside larger
// bitmaps, where the neighbours exist and weigh nothing.
TEST(VrelStretchProperties, BilinearBlocksNeverReadOutsideTheBitmaps)
{
    struct Edge
    {
        Qe_UInt uiSrcWidth, uiSrcHeight; // rectangle at the source's bottom right corner
        Qe_UInt uiDstWidth, uiDstHeight;
    };
    const Edge kaEdges[] = {{1, 1, 4, 3}, {1, 3, 5, 6}, {3, 1, 6, 2},
                            {4, 3, 1, 1}, {4, 3, 1, 5}, {4, 3, 5, 1}};
    for (const Instance& kInstance : AllInstances())
    {
        for (const Edge& e : kaEdges)
        {
            for (Qe_UByte ubAlpha : kaAlphas)
            {
                const Qe_UInt uiAlphaType = AlphaType(kInstance.uiAlpha);
                // Exact: 4 x 3 bitmaps, the rectangle at their bottom right.
                ExactBitmap kSource(kInstance.uiSource, 4, 3);
                ExactBitmap kAlpha(uiAlphaType, 4, 3);
                kSource.Scramble(31);
                kAlpha.Scramble(32);
                // Roomy: the same texels with a border of other texels right and below.
                ExactBitmap kRoomySource(kInstance.uiSource, 6, 5);
                ExactBitmap kRoomyAlpha(uiAlphaType, 6, 5);
                kRoomySource.Scramble(33);
                kRoomyAlpha.Scramble(34);
                for (Qe_UInt y = 0; y < 3; ++y)
                {
                    for (Qe_UInt x = 0; x < 4; ++x)
                    {
                        kRoomySource.Set(x, y, kSource.Get(x, y));
                        kRoomyAlpha.Set(x, y, kAlpha.Get(x, y));
                    }
                }
                // Keys and two-colour codes are tested on every texel of the block whatever its weight: there
                // the border repeats the rectangle's last texels, the stand-ins the exact blit uses.
                if (kInstance.bKeyed || kInstance.kName.compare(0, 7, "Int2Col") == 0)
                {
                    for (Qe_UInt y = 0; y < 5; ++y)
                    {
                        for (Qe_UInt x = 0; x < 6; ++x)
                        {
                            if (x >= 4 || y >= 3)
                            {
                                kRoomySource.Set(x, y, kSource.Get(x < 4 ? x : 3, y < 3 ? y : 2));
                            }
                        }
                    }
                }
                ExactBitmap kExactTarget(kInstance.uiTarget, e.uiDstWidth, e.uiDstHeight);
                ExactBitmap kRoomyTarget(kInstance.uiTarget, e.uiDstWidth, e.uiDstHeight);
                kExactTarget.Scramble(35);
                kRoomyTarget.Scramble(35);
                const Qe_Int iX = static_cast<Qe_Int>(4 - e.uiSrcWidth);
                const Qe_Int iY = static_cast<Qe_Int>(3 - e.uiSrcHeight);
                kInstance.fnBlit(kSource.get(), kAlpha.get(), kExactTarget.get(), e.uiSrcWidth, e.uiSrcHeight,
                                 iX, iY, e.uiDstWidth, e.uiDstHeight, 0, 0, kBilinear, ubAlpha);
                kInstance.fnBlit(kRoomySource.get(), kRoomyAlpha.get(), kRoomyTarget.get(), e.uiSrcWidth,
                                 e.uiSrcHeight, iX, iY, e.uiDstWidth, e.uiDstHeight, 0, 0, kBilinear,
                                 ubAlpha);
                EXPECT_EQ(kRoomyTarget.Pixels(), kExactTarget.Pixels())
                    << kInstance.kName << " " << e.uiSrcWidth << "x" << e.uiSrcHeight << " onto "
                    << e.uiDstWidth << "x" << e.uiDstHeight;
            }
        }
    }
}

// A long rectangle shrunk a lot: the positions stay inside 16.16 up to the last sample.
TEST(VrelStretchProperties, LongShrinksStayInRange)
{
    ExactBitmap kSource(Vrel::BM_ALPHA8, 32766, 2);
    for (Qe_UInt x = 0; x < 32766; ++x)
    {
        kSource.Set(x, 0, x < 16383 ? 0 : 255);
        kSource.Set(x, 1, x < 16383 ? 0 : 255);
    }
    for (Qe_Flag ulFlags : kaSamplings)
    {
        ExactBitmap kTarget(Vrel::BM_ALPHA8, 3, 2);
        Stretch<A8, A8>::StretchBlit_Int<false>(kSource.get(), kTarget.get(), 32766, 2, 0, 0, 3, 2, 0, 0,
                                                ulFlags, 255, 0);
        EXPECT_EQ(0u, kTarget.Get(0, 0));
        EXPECT_EQ(255u, kTarget.Get(2, 0));
        EXPECT_EQ(kTarget.Row(0), kTarget.Row(1));
    }
}
} // namespace
