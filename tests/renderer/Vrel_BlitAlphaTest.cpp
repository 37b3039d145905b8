// Alpha-mask blits: which (target, source, alpha bitmap) triples draw, the pixel values of the
// same-format, converting and copy-alpha kernels, and how the alpha bitmap follows the clipped source.
#include "tests/renderer/Vrel_BlitTestBitmaps.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace vrel_blit_test;

namespace
{
// The tests turn this value into a null pointer before calling BlitAlpha, so it serves only as a
// key in the expectation sets and the case table.
const Qe_UInt kNoAlpha = 0; // stands for a null alpha bitmap in the tables below
// Passed as the blit flags of a MaskCase to select the copy-alpha kernel; every other case passes
// 0.
const Qe_UInt kCopyOnlyAlpha = Vrel_Bitmap::BLIT_COPY_ONLY_ALPHA;

// Bits per pixel of a bitmap type, used only to rank widths in ReadAs; any type not listed, such
// as BM_ALPHA8 or BM_ALPHA5_2, counts as 8, so BitsOf(BM_ARGB4444) is 16 and BitsOf(BM_ALPHA5_2)
// is 8.
Qe_UInt BitsOf(Qe_UInt uiType)
{
    switch (uiType)
    {
        case Vrel::BM_RGB32:
        case Vrel::BM_ARGB32:
            return 32;
        case Vrel::BM_RGB565:
        case Vrel::BM_RGB555:
        case Vrel::BM_ARGB4444:
            return 16;
        case Vrel::BM_ALPHA1:
            return 1;
        default:
            return 8;
    }
}

// Alpha bitmaps accepted where the bitmap is read in one format without a type test: every type at least
// as wide as that format.
std::set<Qe_UInt> ReadAs(Qe_UInt uiFormat)
{
    std::set<Qe_UInt> kTypes;
    // Walks every plain type, so the result only holds types the drawing test also loops over; for
    // BM_ALPHA8 it keeps every type except BM_ALPHA1 (1 < 8), and for BM_ARGB32 only the two
    // 32-bit types.
    for (Qe_UInt uiType : kaPlainTypes)
    {
        if (BitsOf(uiType) >= BitsOf(uiFormat))
        {
            kTypes.insert(uiType);
        }
    }
    return kTypes;
}

// The set is taken by value, so adding kNoAlpha or an extra type never changes the caller's set,
// and kTested stays the plain three-type set for the cells that use it directly.
std::set<Qe_UInt> With(std::set<Qe_UInt> kTypes, Qe_UInt uiExtra)
{
    kTypes.insert(uiExtra);
    return kTypes;
}

// For each (target, source): the alpha bitmap types (kNoAlpha for none) with which the blit draws.
std::map<std::pair<Qe_UInt, Qe_UInt>, std::set<Qe_UInt>> DrawingCells()
{
    // Alpha types accepted by the cells that do test the alpha bitmap's type, in contrast to the
    // ReadAs cells.
    const std::set<Qe_UInt> kTested = {Vrel::BM_ALPHA8, Vrel::BM_ALPHA5_2, Vrel::BM_ARGB32};
    // Used for the BM_ARGB32 source cells, which also draw with no alpha bitmap because such a
    // source then serves as its own mask.
    const std::set<Qe_UInt> kTestedOrNone = With(kTested, kNoAlpha);
    // A (target, source) pair with no entry draws with no alpha type at all; the drawing test
    // reads a missing key as an empty set.
    std::map<std::pair<Qe_UInt, Qe_UInt>, std::set<Qe_UInt>> kCells;
    kCells[{Vrel::BM_ARGB32, Vrel::BM_RGB32}] = kTested;
    kCells[{Vrel::BM_ARGB32, Vrel::BM_ARGB32}] = kTestedOrNone;
    kCells[{Vrel::BM_ARGB32, Vrel::BM_ALPHA8}] = kTested;
    kCells[{Vrel::BM_ARGB32, Vrel::BM_RGB565}] = kTested;
    kCells[{Vrel::BM_ARGB32, Vrel::BM_ALPHA5_2}] = kTested;
    kCells[{Vrel::BM_ARGB4444, Vrel::BM_RGB32}] = kTested;
    kCells[{Vrel::BM_ARGB4444, Vrel::BM_ARGB32}] = kTestedOrNone;
    kCells[{Vrel::BM_ARGB4444, Vrel::BM_ALPHA8}] = kTested;
    // This one pair also accepts a BM_ARGB4444 alpha bitmap on top of the three tested types.
    kCells[{Vrel::BM_ARGB4444, Vrel::BM_RGB565}] = With(kTested, Vrel::BM_ARGB4444);
    kCells[{Vrel::BM_ARGB4444, Vrel::BM_ALPHA5_2}] = kTested;
    kCells[{Vrel::BM_RGB32, Vrel::BM_RGB32}] = kTested;
    kCells[{Vrel::BM_RGB32, Vrel::BM_ARGB32}] = kTestedOrNone;
    kCells[{Vrel::BM_RGB32, Vrel::BM_ALPHA8}] = ReadAs(Vrel::BM_ALPHA8);
    // Only BM_ALPHA8 is listed here, narrower than any other cell.
    kCells[{Vrel::BM_RGB32, Vrel::BM_RGB565}] = {Vrel::BM_ALPHA8};
    kCells[{Vrel::BM_RGB32, Vrel::BM_ALPHA5_2}] = ReadAs(Vrel::BM_ALPHA8);
    // ReadAs(BM_ARGB4444) keeps the 16-bit and 32-bit types; With adds the no-alpha case.
    kCells[{Vrel::BM_RGB32, Vrel::BM_ARGB4444}] = With(ReadAs(Vrel::BM_ARGB4444), kNoAlpha);
    kCells[{Vrel::BM_RGB565, Vrel::BM_RGB565}] = ReadAs(Vrel::BM_ALPHA8);
    kCells[{Vrel::BM_RGB565, Vrel::BM_RGB32}] = ReadAs(Vrel::BM_ALPHA8);
    kCells[{Vrel::BM_RGB565, Vrel::BM_ALPHA8}] = ReadAs(Vrel::BM_ALPHA8);
    kCells[{Vrel::BM_RGB565, Vrel::BM_ALPHA5_2}] = ReadAs(Vrel::BM_ALPHA8);
    // ReadAs(BM_ARGB32) leaves only BM_RGB32 and BM_ARGB32, plus drawing without an alpha bitmap.
    kCells[{Vrel::BM_RGB565, Vrel::BM_ARGB32}] = With(ReadAs(Vrel::BM_ARGB32), kNoAlpha);
    kCells[{Vrel::BM_RGB565, Vrel::BM_ARGB4444}] = With(ReadAs(Vrel::BM_ARGB4444), kNoAlpha);
    kCells[{Vrel::BM_RGB555, Vrel::BM_RGB555}] = ReadAs(Vrel::BM_ALPHA8);
    kCells[{Vrel::BM_RGB555, Vrel::BM_RGB32}] = ReadAs(Vrel::BM_ALPHA8);
    kCells[{Vrel::BM_RGB555, Vrel::BM_ALPHA8}] = ReadAs(Vrel::BM_ALPHA8);
    kCells[{Vrel::BM_RGB555, Vrel::BM_ALPHA5_2}] = ReadAs(Vrel::BM_ALPHA8);
    kCells[{Vrel::BM_ALPHA8, Vrel::BM_ALPHA8}] = ReadAs(Vrel::BM_ALPHA8);
    kCells[{Vrel::BM_ALPHA8, Vrel::BM_RGB32}] = ReadAs(Vrel::BM_ALPHA8);
    // The A1 target only changes through the converting kernel; its same-format kernel blends, and an A1
    // blend leaves the pixel.
    kCells[{Vrel::BM_ALPHA1, Vrel::BM_RGB32}] = ReadAs(Vrel::BM_ALPHA1);
    return kCells;
}

TEST(VrelBlitAlpha, DrawsExactlyTheListedTriples)
{
    // Built once; the triple loop below only looks cells up.
    const auto kCells = DrawingCells();
    std::vector<Qe_UInt> kAlphaTypes(std::begin(kaPlainTypes), std::end(kaPlainTypes));
    // The no-alpha case is looped over like any type, so the cells holding kNoAlpha are checked
    // too.
    kAlphaTypes.push_back(kNoAlpha);
    for (Qe_UInt uiTarget : kaPlainTypes)
    {
        for (Qe_UInt uiSource : kaPlainTypes)
        {
            for (Qe_UInt uiAlpha : kAlphaTypes)
            {
                // All-ones source and alpha bitmap (white, every mask value 255) over a zero target.
                TestBitmap kSource(uiSource, 12, 3);
                kSource.Fill(0xFFFFFFFF);
                std::unique_ptr<TestBitmap> pkAlpha;
                if (uiAlpha != kNoAlpha)
                {
                    pkAlpha.reset(new TestBitmap(uiAlpha, 12, 3));
                    pkAlpha->Fill(0xFFFFFFFF);
                }
                TestBitmap kTarget(uiTarget, 12, 3);
                // Compared after the blit: any changed pixel counts as drawing, so this test tells
                // only whether a kernel ran, not which one or what it wrote.
                const auto kBefore = kTarget.Snapshot();
                // After the two bitmaps come width, height, source x and y, target x and y, flags
                // and global alpha; here the whole 12 x 3 rectangle from the origin at full alpha.
                kTarget->BlitAlpha(kSource.get(), pkAlpha ? pkAlpha->get() : nullptr, 12, 3, 0, 0, 0, 0, 0,
                                   255);
                const bool bDrew = kTarget.Snapshot() != kBefore;
                const auto it = kCells.find({uiTarget, uiSource});
                // A triple is expected to draw only when its pair is in the table and the alpha
                // type, kNoAlpha included, is in that pair's set.
                const bool bExpected = it != kCells.end() && it->second.count(uiAlpha) == 1;
                EXPECT_EQ(bExpected, bDrew)
                    << TypeName(uiSource) << " through "
                    << (uiAlpha == kNoAlpha ? std::string("no alpha") : TypeName(uiAlpha)) << " onto "
                    << TypeName(uiTarget);
            }
        }
    }
}

TEST(VrelBlitAlpha, RunLengthSourcesIgnoreTheAlphaBitmap)
{
    // Every target is tried with a run-length source that is never filled; only the lock and
    // unlock counts are checked, not pixels.
    for (Qe_UInt uiTarget : kaPlainTypes)
    {
        TestBitmap kSource(Vrel::BM_RGB32RLE16, 8, 4);
        TestBitmap kTarget(uiTarget, 8, 4);
        kTarget->BlitAlpha(kSource.get(), nullptr, 8, 4, 0, 0, 0, 0, 0, 200);
        // For these four targets the blit locks the source exactly once; for every other target it
        // never locks it.
        const bool bHandedOver = uiTarget == Vrel::BM_RGB565 || uiTarget == Vrel::BM_RGB32 ||
                                 uiTarget == Vrel::BM_ARGB32 || uiTarget == Vrel::BM_ARGB4444;
        EXPECT_EQ(bHandedOver ? 1 : 0, kSource.Locks()) << TypeName(uiTarget);
        // Each lock taken must be released, whether the count is one or zero.
        EXPECT_EQ(kSource.Locks(), kSource.Unlocks());
    }
}

// One source pixel through one alpha pixel onto one target pixel.
struct MaskCase
{
    // Case name, also turned into the gtest parameter name below.
    const char* pcName;
    Qe_UInt uiTarget;
    // Value put at target (2, 0), the only target pixel the blit may write.
    Qe_UInt uiTargetPixel;
    Qe_UInt uiSource;
    // Value put at source (1, 1), the corner the blit reads from.
    Qe_UInt uiSourcePixel;
    Qe_UInt uiAlpha; // kNoAlpha: none
    // Value put at (1, 1) of the alpha bitmap, read at the same position as the source.
    Qe_UInt uiAlphaPixel;
    Qe_UInt ulFlags;
    Qe_UByte ubAlpha;
    // Value target (2, 0) must hold afterwards, in the target's own pixel format.
    Qe_UInt uiExpected;
};

const Qe_UInt A8 = Vrel::BM_ALPHA8;
const Qe_UInt A5_2 = Vrel::BM_ALPHA5_2;
const Qe_UInt ARGB32 = Vrel::BM_ARGB32;

// Worked example for the global-alpha rows: at alpha 128 a full mask gives weight (255 x 128) >> 8
// = 127, which shows as the 0x7F alpha byte of both the converting at alpha 128 row and the
// copy-alpha at alpha 128 row.
const MaskCase kaMaskCases[] = {
    // Mask values of A5_2 bytes, seen as the alpha a converting blit gives a transparent target.
    {"A5_2 mode 11 low", ARGB32, 0, A8, 255, A5_2, 0x06, 0, 255, 0xFFFFFFFF},
    {"A5_2 mode 11 high", ARGB32, 0, A8, 255, A5_2, 0xFE, 0, 255, 0xFFFFFFFF},
    {"A5_2 mode 00", ARGB32, 0x80123456, A8, 255, A5_2, 0x00, 0, 255, 0x80123456},
    {"A5_2 mode 10", ARGB32, 0x80123456, A8, 255, A5_2, 0x04, 0, 255, 0x80123456},
    {"A5_2 mode 01 full", ARGB32, 0, A8, 255, A5_2, 0xFA, 0, 255, 0xFFFFFFFF},
    {"A5_2 mode 01 value 2", ARGB32, 0, A8, 255, A5_2, 0x02, 0, 255, 0x02010101},
    // Converting kernel at full global alpha.
    {"converting mask 0 keeps the target", ARGB32, 0x80123456, A8, 200, A8, 0, 0, 255, 0x80123456},
    {"converting mask 255 writes an opaque grey", ARGB32, 0x80123456, A8, 0x40, A8, 255, 0, 255, 0xFF404040},
    {"converting mask 128 over transparent black", ARGB32, 0, A8, 255, A8, 128, 0, 255, 0x807F7F7F},
    {"converting mask 128 over opaque black", ARGB32, 0xFF000000, A8, 255, A8, 128, 0, 255, 0xFF7F7F7F},
    {"converting RGB32 onto ARGB4444", Vrel::BM_ARGB4444, 0, Vrel::BM_RGB32, 0x00FF0000, A8, 255, 0, 255,
     0xFF00},
    {"converting RGB32 onto RGB565 mask 128", Vrel::BM_RGB565, 0, Vrel::BM_RGB32, 0x00FFFFFF, A8, 128, 0, 255,
     0x7BEF},
    // Converting kernel below full global alpha: weight (mask x alpha) >> 8 through the target's blend.
    {"converting at alpha 128", ARGB32, 0, A8, 255, A8, 255, 0, 128, 0x7F7D7D7D},
    {"converting at alpha 0 writes nothing", ARGB32, 0x12345678, A8, 255, A8, 255, 0, 0, 0x12345678},
    {"converting onto A8 weighs 127", A8, 0, Vrel::BM_RGB32, 0x00FFFFFF, A8, 255, 0, 128, 126},
    // Same-format kernel: the target's own blend with the unconverted source pixel.
    {"same-format white over opaque black", ARGB32, 0xFF000000, Vrel::BM_RGB32, 0x00FFFFFF, A8, 255, 0, 255,
     0xFFFFFFFF},
    {"same-format mask 0 keeps colour and alpha", ARGB32, 0x80123456, Vrel::BM_RGB32, 0x00FFFFFF, A8, 0, 0,
     255, 0x80123456},
    {"same-format at alpha 0 keeps the pixel", Vrel::BM_RGB32, 0xAA102030, Vrel::BM_RGB32, 0x00FFFFFF, A8,
     255, 0, 0, 0xAA102030},
    {"same-format at alpha 1 blends", Vrel::BM_RGB32, 0xAA102030, Vrel::BM_RGB32, 0x00FFFFFF, A8, 255, 0, 1,
     0x00102030},
    {"same-format onto A8 weighs 128", A8, 0, A8, 255, A8, 255, 0, 128, 127},
    {"same-format RGB565 mask 128", Vrel::BM_RGB565, 0, Vrel::BM_RGB565, 0xFFFF, A8, 128, 0, 255, 0x7BEF},
    // Copy-alpha kernel.
    {"copy-alpha takes the mask as alpha", ARGB32, 0x12345678, Vrel::BM_RGB565, 0xF800, A8, 128,
     kCopyOnlyAlpha, 255, 0x80FF0000},
    {"copy-alpha mask 0 keeps the target", ARGB32, 0x12345678, Vrel::BM_RGB565, 0xF800, A8, 0, kCopyOnlyAlpha,
     255, 0x12345678},
    {"copy-alpha at alpha 128 weighs 127", ARGB32, 0x12345678, Vrel::BM_RGB565, 0xF800, A8, 255,
     kCopyOnlyAlpha, 128, 0x7FFF0000},
    {"copy-alpha at alpha 0 writes nothing", ARGB32, 0x12345678, Vrel::BM_RGB565, 0xF800, A8, 255,
     kCopyOnlyAlpha, 0, 0x12345678},
    {"copy-alpha onto ARGB4444", Vrel::BM_ARGB4444, 0x1234, Vrel::BM_RGB565, 0xF800, A8, 128, kCopyOnlyAlpha,
     255, 0x8F00},
    // Without an alpha bitmap an ARGB32 source is its own mask.
    {"own alpha 0 onto ARGB32", ARGB32, 0xFF000000, ARGB32, 0x00FFFFFF, kNoAlpha, 0, 0, 255, 0xFF000000},
    {"own alpha 255 onto ARGB32", ARGB32, 0xFF000000, ARGB32, 0xFFFFFFFF, kNoAlpha, 0, 0, 255, 0xFFFFFFFF},
    {"own alpha 0 onto RGB565", Vrel::BM_RGB565, 0x1234, ARGB32, 0x00FFFFFF, kNoAlpha, 0, 0, 255, 0x1234},
    {"own alpha 255 onto RGB565", Vrel::BM_RGB565, 0x1234, ARGB32, 0xFFFFFFFF, kNoAlpha, 0, 0, 255, 0xFFFF},
    {"own alpha 128 onto RGB32", Vrel::BM_RGB32, 0, ARGB32, 0x80FFFFFF, kNoAlpha, 0, 0, 255, 0x007F7F7F},
    {"own alpha 255 onto ARGB4444", Vrel::BM_ARGB4444, 0, ARGB32, 0xFFFFFFFF, kNoAlpha, 0, 0, 255, 0xFFFF},
    {"own alpha 0 onto ARGB4444", Vrel::BM_ARGB4444, 0x1234, ARGB32, 0x00FFFFFF, kNoAlpha, 0, 0, 255, 0x1234},
    // A1 target: set bits follow the mask bits whatever the source colour; below full alpha nothing changes.
    {"A1 mask bit set", Vrel::BM_ALPHA1, 0, Vrel::BM_RGB32, 0, Vrel::BM_ALPHA1, 1, 0, 255, 1},
    {"A1 mask bit clear keeps a set pixel", Vrel::BM_ALPHA1, 1, Vrel::BM_RGB32, 0, Vrel::BM_ALPHA1, 0, 0, 255,
     1},
    {"A1 at alpha 254", Vrel::BM_ALPHA1, 0, Vrel::BM_RGB32, 0x00FFFFFF, Vrel::BM_ALPHA1, 1, 0, 254, 0},
};

// Empty fixture that only binds MaskCase as the parameter type.
class VrelBlitAlphaPixel : public ::testing::TestWithParam<MaskCase>
{
};

// Each case blits one 1 x 1 rectangle from (1, 1) of 4 x 2 source and alpha bitmaps to (2, 0) of a
// 4 x 2 target.
TEST_P(VrelBlitAlphaPixel, WritesTheExpectedValue)
{
    const MaskCase& c = GetParam();
    TestBitmap kSource(c.uiSource, 4, 2);
    // Only (1, 1) is set, so the case's source value reaches the target only if the blit reads the
    // corner it was given.
    kSource.Set(1, 1, c.uiSourcePixel);
    std::unique_ptr<TestBitmap> pkAlpha;
    if (c.uiAlpha != kNoAlpha)
    {
        pkAlpha.reset(new TestBitmap(c.uiAlpha, 4, 2));
        pkAlpha->Set(1, 1, c.uiAlphaPixel);
    }
    TestBitmap kTarget(c.uiTarget, 4, 2);
    // The value already in this pixel takes part in blends, which the keep-the-target rows depend
    // on.
    kTarget.Set(2, 0, c.uiTargetPixel);
    kTarget->BlitAlpha(kSource.get(), pkAlpha ? pkAlpha->get() : nullptr, 1, 1, 1, 1, 2, 0, c.ulFlags,
                       c.ubAlpha);
    // Prints the actual value in hex on failure, matching how the table writes pixels.
    EXPECT_EQ(c.uiExpected, kTarget.Get(2, 0)) << std::hex << kTarget.Get(2, 0);
    // The neighbours left, right and below must stay zero, so the blit writes no pixel outside its
    // 1 x 1 rectangle.
    EXPECT_EQ(0u, kTarget.Get(1, 0));
    EXPECT_EQ(0u, kTarget.Get(3, 0));
    EXPECT_EQ(0u, kTarget.Get(2, 1));
}

// Names each instance from pcName with every character that is not a letter or digit replaced by
// an underscore, so A5_2 mode 11 low becomes A5_2_mode_11_low; names must stay distinct after this
// mapping.
INSTANTIATE_TEST_SUITE_P(Cases, VrelBlitAlphaPixel, ::testing::ValuesIn(kaMaskCases),
                         [](const ::testing::TestParamInfo<MaskCase>& kInfo)
                         {
                             std::string kName;
                             for (const char* pc = kInfo.param.pcName; *pc; ++pc)
                             {
                                 // The cast to unsigned char keeps isalnum defined for bytes above
                                 // 127.
                                 kName += std::isalnum(static_cast<unsigned char>(*pc)) ? *pc : '_';
                             }
                             return kName;
                         });

TEST(VrelBlitAlpha, AlphaBitmapFollowsTheClippedSourceCorner)
{
    // Mask value 20 x column; the target is clipped on the left, which moves the source corner and with it
    // the place the mask is read.
    TestBitmap kSource(Vrel::BM_ALPHA8, 8, 2);
    kSource.Fill(255);
    // Alpha value 20 x column in both rows, so a pixel's alpha tells which mask column was read.
    TestBitmap kAlpha(Vrel::BM_ALPHA8, 8, 2);
    for (Qe_UInt x = 0; x < 8; ++x)
    {
        kAlpha.Set(x, 0, 20 * x);
        kAlpha.Set(x, 1, 20 * x);
    }
    TestBitmap kTarget(Vrel::BM_ARGB32, 8, 2);
    // Clip corners are inclusive: x 1..7, y 0..1, so target column 0 stays outside.
    kTarget->SetCliprect(1, 0, 7, 1);
    // Six columns, one row, from source (1, 1) to target (-2, 0).
    kTarget->BlitAlpha(kSource.get(), kAlpha.get(), 6, 1, 1, 1, -2, 0, 0, 255);
    // Source columns 1..6 land on x = -2..3; the clip keeps x = 1..3, from source (and mask) columns 4..6.
    EXPECT_EQ(0u, kTarget.Get(0, 0));
    for (Qe_UInt x = 1; x <= 3; ++x)
    {
        // Source A8 255 onto a zero ARGB32 target leaves the mask value as the alpha byte; x = 1
        // reads mask column 4, so 80.
        EXPECT_EQ(20 * (x + 3), kTarget.Get(x, 0) >> 24) << x;
    }
    // Column 4 would need source column 7, past the six-column rectangle.
    EXPECT_EQ(0u, kTarget.Get(4, 0));
    EXPECT_EQ(0u, kTarget.Get(1, 1));
}

TEST(VrelBlitAlpha, AlphaBitmapSmallerThanTheRectangleDrawsNothing)
{
    TestBitmap kSource(Vrel::BM_RGB565, 8, 4);
    kSource.Fill(0xFFFF);
    // Only 4 columns wide against an 8-column rectangle.
    TestBitmap kAlpha(Vrel::BM_ALPHA8, 4, 4);
    kAlpha.Fill(255);
    TestBitmap kTarget(Vrel::BM_RGB565, 8, 4);
    const auto kBefore = kTarget.Snapshot();
    // With the alpha bitmap too narrow the blit draws nothing at all, not even the four columns
    // the alpha bitmap covers.
    kTarget->BlitAlpha(kSource.get(), kAlpha.get(), 8, 4, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(kBefore, kTarget.Snapshot());
    // Once clipping leaves only the part the alpha bitmap holds, it draws.
    kTarget->SetCliprect(0, 0, 3, 3);
    kTarget->BlitAlpha(kSource.get(), kAlpha.get(), 8, 4, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(0xFFFFu, kTarget.Get(3, 3));
    // Column 4 is past the clip and stays zero.
    EXPECT_EQ(0u, kTarget.Get(4, 0));
}

TEST(VrelBlitAlpha, RectangleClippedToNothingDrawsNothing)
{
    TestBitmap kSource(Vrel::BM_RGB32, 8, 8);
    kSource.Fill(0x00FFFFFF);
    TestBitmap kAlpha(Vrel::BM_ALPHA8, 8, 8);
    kAlpha.Fill(255);
    TestBitmap kTarget(Vrel::BM_ARGB32, 8, 8);
    const auto kBefore = kTarget.Snapshot();
    // Source x 8 is the right edge of the 8-wide source, leaving no columns.
    kTarget->BlitAlpha(kSource.get(), kAlpha.get(), 4, 4, 8, 0, 0, 0, 0, 255);
    kTarget->BlitAlpha(kSource.get(), kAlpha.get(), 4, 4, 0, 8, 0, 0, 0, 255);
    // Target x 8 lies past the 8-wide target.
    kTarget->BlitAlpha(kSource.get(), kAlpha.get(), 4, 4, 0, 0, 8, 0, 0, 255);
    // A 4 x 4 rectangle at (-4, -4) ends at (-1, -1), wholly off the target.
    kTarget->BlitAlpha(kSource.get(), kAlpha.get(), 4, 4, 0, 0, -4, -4, 0, 255);
    kTarget->BlitAlpha(nullptr, kAlpha.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    // One snapshot after all five calls: none of them may change a pixel.
    EXPECT_EQ(kBefore, kTarget.Snapshot());
}

TEST(VrelBlitAlpha, NoClipSkipsClipping)
{
    TestBitmap kSource(Vrel::BM_RGB32, 4, 4);
    kSource.Fill(0x00FFFFFF);
    TestBitmap kAlpha(Vrel::BM_ALPHA8, 4, 4);
    kAlpha.Fill(255);
    TestBitmap kTarget(Vrel::BM_ARGB32, 8, 8);
    // A one-pixel clip at (7, 7) would hide the whole rectangle if clipping were applied.
    kTarget->SetCliprect(7, 7, 7, 7);
    // BLIT_NOCLIP draws the 4 x 4 rectangle at (2, 2), covering 2..5 in both axes.
    kTarget->BlitAlpha(kSource.get(), kAlpha.get(), 4, 4, 0, 0, 2, 2, Vrel_Bitmap::BLIT_NOCLIP, 255);
    EXPECT_EQ(0xFFFFFFFFu, kTarget.Get(2, 2));
    // Far corner of the rectangle; white through a full mask onto ARGB32 gives opaque white.
    EXPECT_EQ(0xFFFFFFFFu, kTarget.Get(5, 5));
    // (6, 6) is past the rectangle and stays clear.
    EXPECT_EQ(0u, kTarget.Get(6, 6));
}

TEST(VrelBlitAlpha, A1MaskAcrossByteBoundaries)
{
    // Mask bits alternate; the rectangle starts at bit 5 of the mask's first byte and at bit 2 of the
    // target's, so both cursors cross byte boundaries at different places.
    TestBitmap kSource(Vrel::BM_RGB32, 20, 1);
    TestBitmap kAlpha(Vrel::BM_ALPHA1, 20, 1);
    for (Qe_UInt x = 0; x < 20; ++x)
    {
        // Each mask bit equals its column's parity: odd columns set.
        kAlpha.Set(x, 0, x & 1);
    }
    TestBitmap kTarget(Vrel::BM_ALPHA1, 20, 1);
    // Twelve columns from mask x 5 onto target x 2, so target x reads mask column x + 3.
    kTarget->BlitAlpha(kSource.get(), kAlpha.get(), 12, 1, 5, 0, 2, 0, 0, 255);
    for (Qe_UInt x = 0; x < 20; ++x)
    {
        const bool bInside = x >= 2 && x < 14;
        // Inside columns 2..13 the bit is the parity of x + 3, so x = 2 reads mask column 5 and
        // gets 1; outside, the zero target is kept, and the unset source does not matter since A1
        // targets follow the mask bits.
        const Qe_UInt uiExpected = bInside ? ((x + 3) & 1) : 0;
        EXPECT_EQ(uiExpected, kTarget.Get(x, 0)) << x;
    }
}
} // namespace
