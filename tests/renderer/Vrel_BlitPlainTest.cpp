// Plain blits: which (target, source) pairs draw, the pixel values of the copy, converting and
// global-alpha paths, colour keys and clipping.
#include "tests/renderer/Vrel_BlitTestBitmaps.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace vrel_blit_test;

namespace
{
// Blit takes (source, width, height, source x, source y, target x, target y, flags, global alpha,
// colour key), and these two flags go in the eighth place.
const Qe_UInt kNoClip = Vrel_Bitmap::BLIT_NOCLIP;
const Qe_UInt kColorKey = Vrel_Bitmap::BLIT_COLORKEY;

// The (target, source) pairs that draw; every other pair leaves the target unchanged.
std::set<std::pair<Qe_UInt, Qe_UInt>> DrawingPairs()
{
    // 31 of the 64 ordered pairs of plain types draw. No pair has A5_2 as its target, A8 and A1
    // targets take only RGB32 and their own format, and RGB555 takes four sources, ARGB32 not
    // among them.
    const std::set<std::pair<Qe_UInt, Qe_UInt>> kPairs = {
        {Vrel::BM_RGB565, Vrel::BM_RGB32},      {Vrel::BM_RGB565, Vrel::BM_ARGB32},
        {Vrel::BM_RGB565, Vrel::BM_ALPHA8},     {Vrel::BM_RGB565, Vrel::BM_RGB565},
        {Vrel::BM_RGB565, Vrel::BM_ALPHA5_2},   {Vrel::BM_RGB565, Vrel::BM_ARGB4444},
        {Vrel::BM_RGB555, Vrel::BM_RGB32},      {Vrel::BM_RGB555, Vrel::BM_ALPHA8},
        {Vrel::BM_RGB555, Vrel::BM_RGB555},     {Vrel::BM_RGB555, Vrel::BM_ALPHA5_2},
        {Vrel::BM_RGB32, Vrel::BM_RGB32},       {Vrel::BM_RGB32, Vrel::BM_ARGB32},
        {Vrel::BM_RGB32, Vrel::BM_ALPHA8},      {Vrel::BM_RGB32, Vrel::BM_RGB565},
        {Vrel::BM_RGB32, Vrel::BM_ALPHA5_2},    {Vrel::BM_RGB32, Vrel::BM_ARGB4444},
        {Vrel::BM_ARGB32, Vrel::BM_RGB32},      {Vrel::BM_ARGB32, Vrel::BM_ARGB32},
        {Vrel::BM_ARGB32, Vrel::BM_ALPHA8},     {Vrel::BM_ARGB32, Vrel::BM_RGB565},
        {Vrel::BM_ARGB32, Vrel::BM_ALPHA5_2},   {Vrel::BM_ARGB4444, Vrel::BM_RGB32},
        {Vrel::BM_ARGB4444, Vrel::BM_ARGB32},   {Vrel::BM_ARGB4444, Vrel::BM_ALPHA8},
        {Vrel::BM_ARGB4444, Vrel::BM_RGB565},   {Vrel::BM_ARGB4444, Vrel::BM_ALPHA5_2},
        {Vrel::BM_ARGB4444, Vrel::BM_ARGB4444}, {Vrel::BM_ALPHA8, Vrel::BM_RGB32},
        {Vrel::BM_ALPHA8, Vrel::BM_ALPHA8},     {Vrel::BM_ALPHA1, Vrel::BM_RGB32},
        {Vrel::BM_ALPHA1, Vrel::BM_ALPHA1}};
    return kPairs;
}

// Runs every ordered pair of kaPlainTypes and requires that the buffer changes exactly when the
// pair is listed. Comparing the whole Snapshot also catches writes outside the pixel rows.
TEST(VrelBlitPlain, DrawsExactlyTheListedPairs)
{
    const auto kPairs = DrawingPairs();
    for (Qe_UInt uiTarget : kaPlainTypes)
    {
        for (Qe_UInt uiSource : kaPlainTypes)
        {
            // An all-ones source (white, opaque, full value) over a zero target: any drawing shows.
            TestBitmap kSource(uiSource, 12, 3);
            TestBitmap kTarget(uiTarget, 12, 3);
            // Set truncates to the format's width, so every format ends up with all bits set:
            // 0xFFFFFFFF for 32-bit, 0xFFFF for 16-bit, 0xFF for 8-bit and 1 for A1.
            kSource.Fill(0xFFFFFFFF);
            const auto kBefore = kTarget.Snapshot();
            // A plain opaque copy: flags 0, alpha 255, key 0, and the whole 12x3 rectangle from
            // (0,0) to (0,0), so an unsupported pair is the only reason for no change.
            kTarget->Blit(kSource.get(), 12, 3, 0, 0, 0, 0, 0, 255, 0);
            const bool bDrew = kTarget.Snapshot() != kBefore;
            EXPECT_EQ(kPairs.count({uiTarget, uiSource}) == 1, bDrew)
                << TypeName(uiSource) << " onto " << TypeName(uiTarget);
        }
    }
}

// The run-length source holds only a header and zeroed data, so the hand-over is checked through
// locking rather than pixels. The four listed targets lock the source once, the other four never
// lock it and keep their pixels unchanged.
TEST(VrelBlitPlain, RunLengthSourcesGoToTheRunLengthBlitterOfFourTargets)
{
    for (Qe_UInt uiRunLength : {Vrel::BM_RGB32RLE8, Vrel::BM_RGB32RLE16})
    {
        for (Qe_UInt uiTarget : kaPlainTypes)
        {
            TestBitmap kSource(uiRunLength, 8, 4);
            TestBitmap kTarget(uiTarget, 8, 4);
            const auto kBefore = kTarget.Snapshot();
            kTarget->Blit(kSource.get(), 8, 4, 0, 0, 0, 0, kColorKey, 128, 0);
            const bool bHandedOver = uiTarget == Vrel::BM_RGB565 || uiTarget == Vrel::BM_RGB32 ||
                                     uiTarget == Vrel::BM_ARGB32 || uiTarget == Vrel::BM_ARGB4444;
            EXPECT_EQ(bHandedOver ? 1 : 0, kSource.Locks())
                << TypeName(uiRunLength) << " onto " << TypeName(uiTarget);
            // Every lock must be matched by one unlock, and the source must end unlocked whichever
            // target was used.
            EXPECT_EQ(kSource.Locks(), kSource.Unlocks());
            EXPECT_FALSE(kSource->IsLocked());
            if (!bHandedOver)
            {
                EXPECT_EQ(kBefore, kTarget.Snapshot());
            }
        }
    }
}

TEST(VrelBlitPlain, RunLengthSourceClippedToNothingIsNotLocked)
{
    TestBitmap kSource(Vrel::BM_RGB32RLE8, 8, 4);
    TestBitmap kTarget(Vrel::BM_RGB565, 8, 4);
    // Source x 8 equals the source width 8, so the rectangle clips to zero columns and the source
    // must not even be locked.
    kTarget->Blit(kSource.get(), 8, 4, 8, 0, 0, 0, 0, 255, 0);
    EXPECT_EQ(0, kSource.Locks());
}

// One source pixel blitted onto one target pixel.
struct PixelCase
{
    const char* pcName;
    Qe_UInt uiSource;
    Qe_UInt uiSourcePixel;
    Qe_UInt uiTarget;
    Qe_UInt uiTargetPixel;
    // The eighth Blit argument: 0, kNoClip, kColorKey or BLIT_BILINEAR in the cases below.
    Qe_UInt ulFlags;
    // Global alpha; 255 takes the opaque copy or convert path, and anything lower takes a blending
    // path.
    Qe_UByte ubAlpha;
    // Only the cases that pass kColorKey set a non-zero key or depend on it; the others pass 0.
    Vrel_Color cColorKey;
    // The stored value of target pixel (2,0) after the blit, in the form TestBitmap::Get returns
    // it.
    Qe_UInt uiExpected;
};

// Read as worked numbers: RGB565 red 31 at alpha 128 gives 15 (0x7800) and ARGB32 0xFF gives 0x7F,
// so the blend rounds down. A8 0x40 over black at 128 gives 0x08, that is 64 scaled by an alpha of
// 64*128/256 = 32. ARGB4444 nibbles widen by repetition, F to FF and 8 to 88. RGB32 to A8 and A1
// fits R + 2G + B: red gives 255/4 = 63, and A1 sets from a sum of 512 up. Keys on RGB32 and
// ARGB4444 leave out the top byte or nibble.
const PixelCase kaPixelCases[] = {
    // Same format, opaque: copied as stored.
    {"RGB565 copy", Vrel::BM_RGB565, 0x1234, Vrel::BM_RGB565, 0xFFFF, 0, 255, 0, 0x1234},
    {"RGB565 copy through the pixel loop", Vrel::BM_RGB565, 0x1234, Vrel::BM_RGB565, 0xFFFF,
     Vrel_Bitmap::BLIT_BILINEAR, 255, 0, 0x1234},
    {"ARGB32 copy keeps alpha", Vrel::BM_ARGB32, 0x12345678, Vrel::BM_ARGB32, 0, 0, 255, 0, 0x12345678},
    {"ARGB32 onto RGB32 keeps the word", Vrel::BM_ARGB32, 0x12345678, Vrel::BM_RGB32, 0, 0, 255, 0,
     0x12345678},
    {"ARGB32 onto RGB32 loop keeps the word", Vrel::BM_ARGB32, 0x12345678, Vrel::BM_RGB32, 0, kNoClip, 255, 0,
     0x12345678},
    {"A1 copy", Vrel::BM_ALPHA1, 1, Vrel::BM_ALPHA1, 0, 0, 255, 0, 1},
    // Same format below full alpha: the target's source-alpha blend.
    {"RGB565 at alpha 128", Vrel::BM_RGB565, 0xF800, Vrel::BM_RGB565, 0x0000, 0, 128, 0, 0x7800},
    {"ARGB32 at alpha 128 over opaque black", Vrel::BM_ARGB32, 0xFFFFFFFF, Vrel::BM_ARGB32, 0xFF000000, 0,
     128, 0, 0xFF7F7F7F},
    {"ARGB32 onto RGB32 at alpha 128 ignores the source alpha", Vrel::BM_ARGB32, 0x00FFFFFF, Vrel::BM_RGB32,
     0xAA000000, 0, 128, 0, 0x007F7F7F},
    {"A1 at alpha 254 changes nothing", Vrel::BM_ALPHA1, 1, Vrel::BM_ALPHA1, 0, 0, 254, 0, 0},
    // Converting, opaque: the source's alpha plays no part.
    {"ARGB32 red onto RGB565 ignores alpha", Vrel::BM_ARGB32, 0x00FF0000, Vrel::BM_RGB565, 0, 0, 255, 0,
     0xF800},
    {"RGB32 onto ARGB32 is opaque", Vrel::BM_RGB32, 0x00102030, Vrel::BM_ARGB32, 0, 0, 255, 0, 0xFF102030},
    {"A8 onto ARGB32 is an opaque grey", Vrel::BM_ALPHA8, 0x40, Vrel::BM_ARGB32, 0, 0, 255, 0, 0xFF404040},
    {"RGB565 onto RGB32 has top byte 0xFF", Vrel::BM_RGB565, 0xF800, Vrel::BM_RGB32, 0, 0, 255, 0,
     0xFFFF0000},
    {"ARGB4444 onto RGB32 widens nibbles", Vrel::BM_ARGB4444, 0x0F80, Vrel::BM_RGB32, 0, 0, 255, 0,
     0xFFFF8800},
    {"ARGB4444 onto RGB565", Vrel::BM_ARGB4444, 0x0F80, Vrel::BM_RGB565, 0, 0, 255, 0, 0xFC40},
    {"RGB32 onto ARGB4444 is opaque", Vrel::BM_RGB32, 0x00FF8010, Vrel::BM_ARGB4444, 0, 0, 255, 0, 0xFF81},
    {"RGB32 onto RGB555 drops low bits", Vrel::BM_RGB32, 0x00FF8010, Vrel::BM_RGB555, 0, 0, 255, 0, 0x7E02},
    {"A5_2 full onto RGB32", Vrel::BM_ALPHA5_2, 0x06, Vrel::BM_RGB32, 0x11111111, 0, 255, 0, 0x00FFFFFF},
    {"RGB32 white onto A8", Vrel::BM_RGB32, 0x00FFFFFF, Vrel::BM_ALPHA8, 0, 0, 255, 0, 255},
    {"RGB32 red onto A8", Vrel::BM_RGB32, 0x00FF0000, Vrel::BM_ALPHA8, 0, 0, 255, 0, 63},
    {"RGB32 sum 512 onto A1 sets", Vrel::BM_RGB32, 0x00808080, Vrel::BM_ALPHA1, 0, 0, 255, 0, 1},
    {"RGB32 sum 511 onto A1 clears", Vrel::BM_RGB32, 0x0080807F, Vrel::BM_ALPHA1, 1, 0, 255, 0, 0},
    // Converting below full alpha: targets with alpha receive the source's alpha.
    {"RGB32 top byte 0 over opaque ARGB32 at 128", Vrel::BM_RGB32, 0x00FFFFFF, Vrel::BM_ARGB32, 0xFF000000, 0,
     128, 0, 0xFF000000},
    {"RGB32 top byte 0 over translucent ARGB32 at 128", Vrel::BM_RGB32, 0x00FFFFFF, Vrel::BM_ARGB32,
     0x80000000, 0, 128, 0, 0x80000000},
    {"A8 carries its value as alpha", Vrel::BM_ALPHA8, 0x40, Vrel::BM_ARGB32, 0xFF000000, 0, 128, 0,
     0xFF080808},
    {"RGB565 onto RGB32 mixes into the top byte", Vrel::BM_RGB565, 0xF800, Vrel::BM_RGB32, 0x00000000, 0, 128,
     0, 0x807F0000},
    {"RGB32 onto RGB565 at 128", Vrel::BM_RGB32, 0x00FFFFFF, Vrel::BM_RGB565, 0x0000, 0, 128, 0, 0x7BEF},
    {"RGB32 onto A1 at 128 changes nothing", Vrel::BM_RGB32, 0x00FFFFFF, Vrel::BM_ALPHA1, 0, 0, 128, 0, 0},
    // Colour keys.
    {"RGB565 key skips", Vrel::BM_RGB565, 0xF800, Vrel::BM_RGB565, 0x1111, kColorKey, 255, 0xF800, 0x1111},
    {"RGB565 key passes others", Vrel::BM_RGB565, 0xF801, Vrel::BM_RGB565, 0x1111, kColorKey, 255, 0xF800,
     0xF801},
    {"RGB32 key compares the colour bits", Vrel::BM_RGB32, 0xFF123456, Vrel::BM_RGB32, 0x1111, kColorKey, 255,
     0x00123456, 0x1111},
    {"RGB32 key compares the colour bits at 128", Vrel::BM_RGB32, 0xFF123456, Vrel::BM_RGB32, 0x1111,
     kColorKey, 128, 0x00123456, 0x1111},
    {"A8 key 0 keeps the target", Vrel::BM_ALPHA8, 0, Vrel::BM_ARGB32, 0x12345678, kColorKey, 255, 0,
     0x12345678},
    {"A8 key 0 draws other values", Vrel::BM_ALPHA8, 1, Vrel::BM_ARGB32, 0x12345678, kColorKey, 255, 0,
     0xFF010101},
    {"A5_2 value 0 is the key on RGB565", Vrel::BM_ALPHA5_2, 0x00, Vrel::BM_RGB565, 0x1234, kColorKey, 255,
     0xFFFF, 0x1234},
    {"A5_2 on RGB565 ignores the given key", Vrel::BM_ALPHA5_2, 0xFE, Vrel::BM_RGB565, 0x1234, kColorKey, 255,
     0xFF, 0xFFFF},
    {"A5_2 value 0 is the key on RGB555", Vrel::BM_ALPHA5_2, 0x04, Vrel::BM_RGB555, 0x1234, kColorKey, 255,
     0x7FFF, 0x1234},
    {"A5_2 compares the decoded value on ARGB32", Vrel::BM_ALPHA5_2, 0xFE, Vrel::BM_ARGB32, 0x12345678,
     kColorKey, 255, 0xFF, 0x12345678},
    {"A5_2 decoded value 0 drawn on ARGB32 with key 0xFF", Vrel::BM_ALPHA5_2, 0x00, Vrel::BM_ARGB32,
     0x12345678, kColorKey, 255, 0xFF, 0xFF000000},
    {"A1 key 0 skips clear pixels", Vrel::BM_ALPHA1, 0, Vrel::BM_ALPHA1, 1, kColorKey, 255, 0, 1},
    {"A1 non-zero key skips nothing", Vrel::BM_ALPHA1, 1, Vrel::BM_ALPHA1, 0, kColorKey, 255, 1, 1},
    {"ARGB4444 key compares 12 bits", Vrel::BM_ARGB4444, 0x7ABC, Vrel::BM_ARGB32, 0x12345678, kColorKey, 255,
     0x0ABC, 0x12345678},
};

// A parameterised fixture; each entry of kaPixelCases runs as its own test.
class VrelBlitPlainPixel : public ::testing::TestWithParam<PixelCase>
{
};

// Copies one pixel from source (1,1) to target (2,0) in 4x2 bitmaps. A wrong source corner reads a
// zero pixel, and a wrong target corner leaves (2,0) unchanged and writes one of the checked
// neighbours.
TEST_P(VrelBlitPlainPixel, WritesTheExpectedValue)
{
    const PixelCase& c = GetParam();
    TestBitmap kSource(c.uiSource, 4, 2);
    TestBitmap kTarget(c.uiTarget, 4, 2);
    kSource.Set(1, 1, c.uiSourcePixel);
    kTarget.Set(2, 0, c.uiTargetPixel);
    kTarget->Blit(kSource.get(), 1, 1, 1, 1, 2, 0, c.ulFlags, c.ubAlpha, c.cColorKey);
    // Printing in hex shows the actual stored value next to the expected one when a case fails.
    EXPECT_EQ(c.uiExpected, kTarget.Get(2, 0)) << std::hex << kTarget.Get(2, 0);
    // Nothing else moves.
    EXPECT_EQ(0u, kTarget.Get(1, 0));
    EXPECT_EQ(0u, kTarget.Get(3, 0));
    EXPECT_EQ(0u, kTarget.Get(2, 1));
}

// The name generator turns each non-alphanumeric character into '_', so "RGB565 at alpha 128"
// becomes "RGB565_at_alpha_128" and each case gets a readable test name.
INSTANTIATE_TEST_SUITE_P(Cases, VrelBlitPlainPixel, ::testing::ValuesIn(kaPixelCases),
                         [](const ::testing::TestParamInfo<PixelCase>& kInfo)
                         {
                             std::string kName;
                             for (const char* pc = kInfo.param.pcName; *pc; ++pc)
                             {
                                 // The cast to unsigned char is needed because std::isalnum has
                                 // undefined behaviour for negative char values.
                                 kName += std::isalnum(static_cast<unsigned char>(*pc)) ? *pc : '_';
                             }
                             return kName;
                         });

// A bitmap whose pixel (x, y) holds a value unique to it.
void FillPattern(TestBitmap& rkBitmap, Qe_UInt uiSalt)
{
    for (Qe_UInt y = 0; y < rkBitmap->GetHeight(); ++y)
    {
        for (Qe_UInt x = 0; x < rkBitmap->GetWidth(); ++x)
        {
            // Masking keeps v in 0..255. For x 2, y 1 and salt 3 it is 37 + 10 + 3 = 50 = 0x32.
            const Qe_UInt v = (y * 37 + x * 5 + uiSalt) & 0xFF;
            // Multiplying by 0x01010101 repeats the byte, so Set's truncation stores 0x32323232,
            // 0x3232 or 0x32 by format; A1 keeps only the low bit.
            rkBitmap.Set(x, y, rkBitmap.Type() == Vrel::BM_ALPHA1 ? (v & 1) : v * 0x01010101u);
        }
    }
}

// Runs the default path (flags 0) and the BLIT_BILINEAR path on five formats. Both must place the
// 11x6 rectangle from source (3,2) at target (5,4), write byte-for-byte the same values, and leave
// everything else zero.
TEST(VrelBlitPlain, RowCopyAndPixelLoopMoveTheSameRectangle)
{
    for (Qe_UInt uiType :
         {Vrel::BM_RGB565, Vrel::BM_RGB32, Vrel::BM_ARGB32, Vrel::BM_ALPHA8, Vrel::BM_ALPHA1})
    {
        TestBitmap kSource(uiType, 20, 10);
        FillPattern(kSource, 3);
        TestBitmap kCopy(uiType, 24, 12);
        TestBitmap kLoop(uiType, 24, 12);
        kCopy->Blit(kSource.get(), 11, 6, 3, 2, 5, 4, 0, 255, 0);
        kLoop->Blit(kSource.get(), 11, 6, 3, 2, 5, 4, Vrel_Bitmap::BLIT_BILINEAR, 255, 0);
        for (Qe_UInt y = 0; y < 12; ++y)
        {
            for (Qe_UInt x = 0; x < 24; ++x)
            {
                // Covers target columns 5..15 and rows 4..9. Target (x, y) reads source (x-2,
                // y-2), so (5,4) comes from (3,2).
                const bool bInside = x >= 5 && x < 16 && y >= 4 && y < 10;
                const Qe_UInt uiExpected = bInside ? kSource.Get(x - 2, y - 2) : 0;
                ASSERT_EQ(uiExpected, kCopy.Get(x, y)) << TypeName(uiType) << " at " << x << ", " << y;
                ASSERT_EQ(uiExpected, kLoop.Get(x, y)) << TypeName(uiType) << " at " << x << ", " << y;
            }
        }
    }
}

TEST(VrelBlitPlain, ClipsToTheTargetClipRectangleAndTheSource)
{
    TestBitmap kSource(Vrel::BM_RGB32, 10, 10);
    FillPattern(kSource, 1);
    TestBitmap kTarget(Vrel::BM_RGB32, 10, 10);
    // Sets a clip rectangle with corners (2,2) and (7,7). Only its top-left corner limits this
    // blit, because the source runs out at target x 4 and y 4.
    kTarget->SetCliprect(2, 2, 7, 7);
    // Starts left of and above the clip rectangle and runs past the source's right and bottom edges.
    kTarget->Blit(kSource.get(), 20, 20, 4, 5, -1, 0, Vrel_Bitmap::BLIT_BILINEAR, 255, 0);
    for (Qe_UInt y = 0; y < 10; ++y)
    {
        for (Qe_UInt x = 0; x < 10; ++x)
        {
            // Source columns 4..9 land on x = -1..4, rows 5..9 on y = 0..4.
            const bool bInside = x >= 2 && x <= 4 && y >= 2 && y <= 4;
            // Target (x, y) comes from source (x+5, y+5), so target (-1,0) maps to source (4,5).
            const Qe_UInt uiExpected = bInside ? kSource.Get(x + 5, y + 5) : 0;
            ASSERT_EQ(uiExpected, kTarget.Get(x, y)) << x << ", " << y;
        }
    }
}

TEST(VrelBlitPlain, NoClipDrawsOutsideTheClipRectangle)
{
    TestBitmap kSource(Vrel::BM_RGB565, 4, 4);
    kSource.Fill(0xABCD);
    TestBitmap kTarget(Vrel::BM_RGB565, 8, 8);
    kTarget->SetCliprect(6, 6, 7, 7);
    // Without clipping, the 4x4 copy fills (1,1)..(4,4) even though the clip rectangle covers only
    // (6,6)..(7,7).
    kTarget->Blit(kSource.get(), 4, 4, 0, 0, 1, 1, kNoClip, 255, 0);
    EXPECT_EQ(0xABCDu, kTarget.Get(1, 1));
    EXPECT_EQ(0xABCDu, kTarget.Get(4, 4));
    // (5,5) lies just past the 4x4 rectangle, so it stays zero.
    EXPECT_EQ(0u, kTarget.Get(5, 5));
}

TEST(VrelBlitPlain, RectangleClippedToNothingDrawsNothing)
{
    struct Case
    {
        Qe_UInt uiSrcX;
        Qe_Int iDstX;
        Qe_Int iDstY;
    };
    // Source corner at the source width; target corner right of the clip rectangle; target rectangle
    // ending left of it; target corner on the clip edge + 1 (clipped to width 0).
    const Case kaCases[] = {{8, 0, 0}, {0, 9, 0}, {0, -9, 0}, {0, 8, 0}, {0, 0, 8}};
    for (const Case& c : kaCases)
    {
        TestBitmap kSource(Vrel::BM_ARGB32, 8, 8);
        kSource.Fill(0xFFFFFFFF);
        TestBitmap kTarget(Vrel::BM_ARGB32, 8, 8);
        const auto kBefore = kTarget.Snapshot();
        // Each case is drawn once plain and once with a colour key at alpha 100, so the copy path
        // and the keyed blending path must both reject the empty rectangle.
        kTarget->Blit(kSource.get(), 4, 4, c.uiSrcX, 0, c.iDstX, c.iDstY, 0, 255, 0);
        kTarget->Blit(kSource.get(), 4, 4, c.uiSrcX, 0, c.iDstX, c.iDstY, kColorKey, 100, 0);
        EXPECT_EQ(kBefore, kTarget.Snapshot()) << c.uiSrcX << " " << c.iDstX << " " << c.iDstY;
    }
}

TEST(VrelBlitPlain, MissingSourceDrawsNothing)
{
    for (Qe_UInt uiTarget : kaPlainTypes)
    {
        TestBitmap kTarget(uiTarget, 4, 4);
        const auto kBefore = kTarget.Snapshot();
        // A null source must leave every target type unchanged, including the bytes around its
        // pixels.
        kTarget->Blit(nullptr, 4, 4, 0, 0, 0, 0, 0, 255, 0);
        EXPECT_EQ(kBefore, kTarget.Snapshot()) << TypeName(uiTarget);
    }
}

TEST(VrelBlitPlain, A1RowsStartingInsideAByte)
{
    // A1 rows are addressed by bit: a rectangle starting at bit 3 of a byte must not disturb its neighbours.
    TestBitmap kSource(Vrel::BM_ALPHA1, 16, 2);
    kSource.Fill(1);
    TestBitmap kTarget(Vrel::BM_ALPHA1, 16, 2);
    // Seven pixels drawn at x = 3 of row 1 cover bits 3..9. Leftmost pixel first, as in
    // TestBitmap::Get, that is the last five bits of byte 0 and the first two bits of byte 1.
    kTarget->Blit(kSource.get(), 7, 1, 0, 0, 3, 1, 0, 255, 0);
    for (Qe_UInt x = 0; x < 16; ++x)
    {
        EXPECT_EQ(0u, kTarget.Get(x, 0));
        EXPECT_EQ((x >= 3 && x < 10) ? 1u : 0u, kTarget.Get(x, 1)) << x;
    }
}
} // namespace
