// Run-length images: the source-only bitmap classes and the decoding blits into ARGB32, ARGB4444, RGB32
// and RGB565 (sub-rectangles, clipping, partial magnified blocks, the alpha rules, streams that end early).
#include "tests/renderer/Vrel_PolyTestSupport.h"
#include "tests/renderer/Vrel_RLETestImage.h"

#include "renderer/Vrel_BitmapRLE.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_RLECompressedBlits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Fully opaque red, green and blue, which Picture shows as the palette letters a, b and c.
// cuiClear has alpha 0 and is never drawn.
const Qe_UInt cuiRed = 0xFFFF0000;
const Qe_UInt cuiGreen = 0xFF00FF00;
const Qe_UInt cuiBlue = 0xFF0000FF;
const Qe_UInt cuiClear = 0x00FFFFFF;
const Qe_UInt cuiBackground = 0xFF123456; // what the target holds before a blit (ARGB32 form)

// Pairs a target bitmap type with the name that SCOPED_TRACE prints.
struct TargetFormat
{
    Vrel::BitmapType eType;
    const char* pcName;
};

// The four target formats that the decoding tests run through.
const TargetFormat akTargets[] = {{Vrel::BM_ARGB32, "ARGB32"},
                                  {Vrel::BM_ARGB4444, "ARGB4444"},
                                  {Vrel::BM_RGB32, "RGB32"},
                                  {Vrel::BM_RGB565, "RGB565"}};

// The target format's pixel of an opaque palette colour: the colour's top bits, alpha full (or none).
Qe_UInt OpaquePixel(Vrel::BitmapType eType, Qe_UInt c)
{
    // The palette colour's alpha is ignored; only its RGB bytes are kept, each cut to the format's
    // top bits.
    const Qe_UInt r = (c >> 16) & 0xFF;
    const Qe_UInt g = (c >> 8) & 0xFF;
    const Qe_UInt b = c & 0xFF;
    // Worked for red 0xFFFF0000: ARGB32 gives 0xFFFF0000, RGB32 gives 0x00FF0000, ARGB4444 gives
    // 0xFF00 and RGB565 gives 31 << 11 = 0xF800. Any type other than the three named ones is
    // treated as RGB565.
    switch (eType)
    {
        case Vrel::BM_ARGB32:
            return 0xFF000000u | (c & 0xFFFFFF);
        case Vrel::BM_RGB32:
            return c & 0xFFFFFF;
        case Vrel::BM_ARGB4444:
            return 0xF000 | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
        default:
            return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    }
}

// Builds targets prefilled with the background and run-length sources over test images, and reads
// pixels back with Get and Put. Every bitmap made here is recorded in m_apkBitmaps.
class RLEBlitTest : public polytest::PolyFixture
{
protected:
    Vrel_Bitmap* Target(Vrel::BitmapType eType, Qe_UInt uiWidth, Qe_UInt uiHeight)
    {
        Vrel_Bitmap* pkBitmap = m_pkScreen->CreateBitmap(eType, uiWidth, uiHeight, Vrel::BBT_VREL, nullptr);
        m_apkBitmaps.push_back(pkBitmap);
        // Every pixel starts as the background, so pixels that a blit leaves alone read as '.' in
        // Picture.
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                Put(pkBitmap, x, y, OpaquePixel(eType, cuiBackground));
            }
        }
        return pkBitmap;
    }

    // A bitmap over the image (which must outlive it).
    Vrel_Bitmap* Source(RLETestImage& rkImage, Qe_UByte ubBits)
    {
        // 8 picks the 8-bit unit format and every other value the 16-bit one. The size is passed
        // as 0, and the image bytes are handed over as RAM data.
        Vrel_Bitmap* pkBitmap = m_pkScreen->CreateBitmap(
            ubBits == 8 ? Vrel::BM_RGB32RLE8 : Vrel::BM_RGB32RLE16, 0, 0, Vrel::BBT_RAM, rkImage.Data());
        m_apkBitmaps.push_back(pkBitmap);
        return pkBitmap;
    }

    static Qe_UInt BytesPerPixel(const Vrel_Bitmap* pkBitmap)
    {
        // ARGB32 and RGB32 take 4 bytes; every other type, here ARGB4444 and RGB565, is taken as
        // 2.
        return pkBitmap->GetType() == Vrel::BM_ARGB32 || pkBitmap->GetType() == Vrel::BM_RGB32 ? 4 : 2;
    }
    static Qe_UInt Get(const Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y)
    {
        // Addresses the pixel through the row pitch and copies it out with memcpy, so the access
        // needs no alignment. 16-bit pixels come back zero-extended.
        const Qe_UByte* pub = static_cast<const Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch() +
                              x * BytesPerPixel(pkBitmap);
        if (BytesPerPixel(pkBitmap) == 4)
        {
            Qe_UInt ui;
            std::memcpy(&ui, pub, 4);
            return ui;
        }
        Qe_UShort us;
        std::memcpy(&us, pub, 2);
        return us;
    }
    static void Put(Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y, Qe_UInt uiPixel)
    {
        Qe_UByte* pub = static_cast<Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch() +
                        x * BytesPerPixel(pkBitmap);
        if (BytesPerPixel(pkBitmap) == 4)
        {
            std::memcpy(pub, &uiPixel, 4);
        }
        else
        {
            // Only the low 16 bits of the value reach a 2-byte pixel.
            const Qe_UShort us = static_cast<Qe_UShort>(uiPixel);
            std::memcpy(pub, &us, 2);
        }
    }

    // The target as a picture of characters: the palette letter of each pixel's colour, '.' for the
    // background, '?' for anything else.
    static std::string Picture(const Vrel_Bitmap* pkTarget, const std::vector<Qe_UInt>& akPalette)
    {
        const Vrel::BitmapType eType = static_cast<Vrel::BitmapType>(pkTarget->GetType());
        std::string kText;
        for (Qe_UInt y = 0; y < pkTarget->GetHeight(); ++y)
        {
            for (Qe_UInt x = 0; x < pkTarget->GetWidth(); ++x)
            {
                const Qe_UInt uiPixel = Get(pkTarget, x, y);
                // A later palette entry that matches the same pixel overwrites an earlier letter.
                // Entries whose alpha is not 0xFF are never matched, so blended pixels show as
                // '?'.
                char c = uiPixel == OpaquePixel(eType, cuiBackground) ? '.' : '?';
                for (size_t i = 0; i < akPalette.size(); ++i)
                {
                    if ((akPalette[i] >> 24) == 0xFF && uiPixel == OpaquePixel(eType, akPalette[i]))
                    {
                        c = static_cast<char>('a' + i);
                    }
                }
                kText += c;
            }
            kText += '\n';
        }
        return kText;
    }
};

// Red, green and blue are indices 0, 1 and 2, shown as a, b and c.
const std::vector<Qe_UInt> akRGB = {cuiRed, cuiGreen, cuiBlue};
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The bitmap classes

TEST_F(RLEBlitTest, BitmapsReportColoursAndAlphaOfTheirImage)
{
    // Both images draw two pixels of a single entry. The translucent one uses its 0x80 entry, and
    // HasAlpha reports it.
    RLETestImage kOpaque(2, 1, 8, akRGB);
    kOpaque.Run(2, 0).End();
    RLETestImage kTranslucent(2, 1, 16, {cuiRed, 0x80FF0000});
    kTranslucent.Run(2, 1).End();
    Vrel_Bitmap* pkOpaque = Source(kOpaque, 8);
    Vrel_Bitmap* pkTranslucent = Source(kTranslucent, 16);
    // Made with a size but no image, this bitmap reports that size and no alpha.
    Vrel_Bitmap* pkBare = m_pkScreen->CreateBitmap(Vrel::BM_RGB32RLE8, 3, 3, Vrel::BBT_VREL, nullptr);
    m_apkBitmaps.push_back(pkBare);

    EXPECT_FALSE(pkOpaque->HasAlpha());
    EXPECT_TRUE(pkTranslucent->HasAlpha());
    EXPECT_FALSE(pkBare->HasAlpha()) << "no data";
    EXPECT_EQ(3u, pkBare->GetWidth());

    // ColorFromRGB packs the channels with alpha 0, and ColorToRGB ignores the alpha byte 0xAB.
    EXPECT_EQ(0x00123456u, pkOpaque->ColorFromRGB(0x12, 0x34, 0x56));
    Qe_UByte r = 0, g = 0, b = 0;
    EXPECT_TRUE(pkTranslucent->ColorToRGB(0xAB123456, r, g, b));
    EXPECT_EQ(0x12, r);
    EXPECT_EQ(0x34, g);
    EXPECT_EQ(0x56, b);
}

TEST_F(RLEBlitTest, NothingDrawsIntoARunLengthImage)
{
    RLETestImage kImage(4, 2, 8, akRGB);
    kImage.Run(8, 1).End();
    Vrel_Bitmap* pkImage = Source(kImage, 8);
    // A byte snapshot of the image; every drawing call below must leave it unchanged, whatever its
    // arguments.
    const std::vector<Qe_UByte> kBefore(static_cast<Qe_UByte*>(pkImage->GetData()),
                                        static_cast<Qe_UByte*>(pkImage->GetData()) + kImage.Bytes().size());
    Vrel_Bitmap* pkOther = Target(Vrel::BM_ARGB32, 4, 2);
    pkImage->Clear(0xFFFFFFFF);
    pkImage->FillRect(4, 2, 0, 0, 0xFFFFFFFF, 0);
    pkImage->Blit(pkOther, 4, 2, 0, 0, 0, 0, 0, 255, 0);
    pkImage->StretchBlit(pkOther, 4, 2, 0, 0, 4, 2, 0, 0, 0, 255, 0);
    pkImage->BlitAlpha(pkOther, pkOther, 4, 2, 0, 0, 0, 0, 0, 255);
    pkImage->RotBlit(pkOther, 4, 2, 0, 0, 0, 0, 0.5f, 0, 1, 1, 0, 0, 255, 0);
    pkImage->DrawLine(Vrel_Vector2(0, 0), Vrel_Vector2(3, 1), 0xFFFFFF, 0, 1, 0);
    Vrel_Coord2D akSquare[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    pkImage->DrawPolygon(akSquare, 4, 0xFFFFFF, 0);
    pkImage->DrawDot(1, 1, 1, 0xFFFFFF, 0);
    EXPECT_EQ(kBefore, std::vector<Qe_UByte>(static_cast<Qe_UByte*>(pkImage->GetData()),
                                             static_cast<Qe_UByte*>(pkImage->GetData()) + kBefore.size()));
}

TEST_F(RLEBlitTest, OwnedImagesAreFreedWithTheirBitmapOthersAreLeftAlone)
{
    RLETestImage kImage(2, 1, 8, akRGB);
    kImage.Run(2, 0).End();
    // Memory use is sampled before the image is copied into Qe_Malloc memory. A BBT_VREL bitmap
    // given that memory frees it on Release, which brings the count back.
    const size_t uiBefore = Qe_GetUsedMemory();
    void* pvOwned = Qe_Malloc(kImage.Bytes().size());
    std::memcpy(pvOwned, kImage.Bytes().data(), kImage.Bytes().size());
    m_pkScreen->CreateBitmap(Vrel::BM_RGB32RLE8, 0, 0, Vrel::BBT_VREL, pvOwned)->Release();
    EXPECT_EQ(uiBefore, Qe_GetUsedMemory());

    // The BBT_ROM bitmap only reads its data; the bytes still match the encoding after Release.
    void* pvConstant = kImage.Data();
    m_pkScreen->CreateBitmap(Vrel::BM_RGB32RLE16, 0, 0, Vrel::BBT_ROM, pvConstant)->Release();
    EXPECT_EQ(0, std::memcmp(pvConstant, kImage.Bytes().data(), kImage.Bytes().size()));
}

// ---------------------------------------------------------------------------------------------------------
// Decoding

TEST_F(RLEBlitTest, OpaqueEntriesAreCopiedAndClearOnesSkippedInEveryTarget)
{
    const std::vector<Qe_UInt> akPalette = {0xFF112233, cuiClear, 0xFFFEDCBA};
    // 4 x 3 indices that mix the two opaque entries with the clear entry 1.
    const std::vector<Qe_UInt> auiIndices = {0, 0, 1, 2, 2, 2, 1, 0, 2, 0, 1, 1};
    for (const TargetFormat& t : akTargets)
    {
        for (Qe_UByte ubBits : {8, 16})
        {
            SCOPED_TRACE(::testing::Message() << t.pcName << " units " << int(ubBits));
            RLETestImage kImage(4, 3, ubBits, akPalette);
            kImage.Encode(auiIndices);
            Vrel_Bitmap* pkTarget = Target(t.eType, 6, 5);
            // Drawn at (1, 2) in the 6 x 5 target, so only x 1..4 and y 2..4 can change.
            pkTarget->Blit(Source(kImage, ubBits), 4, 3, 0, 0, 1, 2, 0, 255, 0);
            for (Qe_UInt y = 0; y < 5; ++y)
            {
                for (Qe_UInt x = 0; x < 6; ++x)
                {
                    Qe_UInt uiColor = cuiBackground;
                    // Target (x, y) maps to index (y - 2) * 4 + x - 1. For example, (1, 2) is
                    // index 0, colour 0xFF112233, while a clear index keeps the background.
                    if (x >= 1 && x < 5 && y >= 2 && auiIndices[(y - 2) * 4 + x - 1] != 1)
                    {
                        uiColor = akPalette[auiIndices[(y - 2) * 4 + x - 1]];
                    }
                    ASSERT_EQ(OpaquePixel(t.eType, uiColor), Get(pkTarget, x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(RLEBlitTest, RunsCrossingRowEndsDecodeLikeRunsBrokenAtThem)
{
    // The 3 x 2 image red red green / green green blue as 2 red, 3 green (over the row end), 1 blue.
    RLETestImage kCrossing(3, 2, 8, akRGB);
    // Run(3, 1) covers column 2 of row 0 and columns 0 and 1 of row 1, so the decoder must carry
    // the rest of a run into the next row.
    kCrossing.Run(2, 0).Run(3, 1).Literal({2}).End();
    RLETestImage kBroken(3, 2, 8, akRGB);
    kBroken.Encode({0, 0, 1, 1, 1, 2}, 0, true);
    for (RLETestImage* pkImage : {&kCrossing, &kBroken})
    {
        Vrel_Bitmap* pkTarget = Target(Vrel::BM_RGB32, 3, 2);
        pkTarget->Blit(Source(*pkImage, 8), 3, 2, 0, 0, 0, 0, 0, 255, 0);
        EXPECT_EQ("aab\nbbc\n", Picture(pkTarget, akRGB));
        // A sub-rectangle that starts inside the crossing run.
        Vrel_Bitmap* pkPart = Target(Vrel::BM_RGB32, 2, 2);
        // From source column 1, row 0 gives red then green. Row 1 has to skip the first green, the
        // tail of the run that crossed the row end.
        pkPart->Blit(Source(*pkImage, 8), 2, 2, 1, 0, 0, 0, 0, 255, 0);
        EXPECT_EQ("ab\nbc\n", Picture(pkPart, akRGB));
    }
}

TEST_F(RLEBlitTest, SubRectanglesSkipTheRestOfEachRow)
{
    // 6 x 3: a run of five crossing the end of row 0, literal and run pieces elsewhere.
    const std::vector<Qe_UInt> auiIndices = {0, 2, 1, 1, 1, 1, 1, 0, 2, 0, 0, 0, 2, 2, 2, 1, 0, 2};
    for (Qe_UByte ubBits : {8, 16})
    {
        RLETestImage kImage(6, 3, ubBits, akRGB);
        kImage.Encode(auiIndices);
        Vrel_Bitmap* pkTarget = Target(Vrel::BM_RGB565, 3, 2);
        // The 3 x 2 window at (2, 1) takes columns 2..4 of rows 1 and 2, which are indices 2, 0, 0
        // and 2, 1, 0. The decoder must skip columns 0, 1 and 5 of each row while staying in step
        // with the stream.
        pkTarget->Blit(Source(kImage, ubBits), 3, 2, 2, 1, 0, 0, 0, 255, 0);
        EXPECT_EQ("caa\ncba\n", Picture(pkTarget, akRGB)) << int(ubBits);
    }
}

TEST_F(RLEBlitTest, MagnifiedBlocksAreClippedAndTheStreamStaysInStep)
{
    RLETestImage kImage(3, 2, 8, akRGB);
    kImage.Encode({0, 1, 2, 2, 0, 1});
    Vrel_Bitmap* pkTarget = Target(Vrel::BM_ARGB32, 10, 5);
    // 3 x 2 blocks from (-2, 1); the clip rectangle cuts the first column's blocks and the last row.
    pkTarget->SetCliprect(0, 0, 8, 3);
    pkTarget->StretchBlit(Source(kImage, 8), 3, 2, 0, 0, 9, 4, -2, 1, 0, 255, 0);
    EXPECT_EQ("..........\n"
              "abbbccc...\n"
              "abbbccc...\n"
              "caaabbb...\n"
              "..........\n",
              Picture(pkTarget, akRGB));
}

TEST_F(RLEBlitTest, PartialBlocksAtBothClipEdges)
{
    RLETestImage kImage(3, 1, 8, akRGB);
    kImage.Encode({0, 1, 2});
    // Three columns magnified ten times at x = 0, clip 5 to 12: column 0 at 5..9, column 1 at 10..12.
    Vrel_Bitmap* pkTarget = Target(Vrel::BM_RGB32, 16, 1);
    // Clip edges are inclusive: x 12 is drawn and 13 is not.
    pkTarget->SetCliprect(5, 0, 12, 0);
    pkTarget->StretchBlit(Source(kImage, 8), 3, 1, 0, 0, 30, 1, 0, 0, 0, 255, 0);
    EXPECT_EQ(".....aaaaabbb...\n", Picture(pkTarget, akRGB));

    // One source pixel cut on both sides: one block of the visible width.
    RLETestImage kOne(1, 1, 16, akRGB);
    kOne.Encode({2});
    Vrel_Bitmap* pkNarrow = Target(Vrel::BM_RGB32, 12, 2);
    pkNarrow->SetCliprect(3, 0, 6, 0);
    // One pixel stretched to 10 x 2 is cut to x 3..6, which is four pixels, and to row 0 by the
    // clip's bottom of 0.
    pkNarrow->StretchBlit(Source(kOne, 16), 1, 1, 0, 0, 10, 2, 0, 0, 0, 255, 0);
    EXPECT_EQ("...cccc.....\n............\n", Picture(pkNarrow, akRGB));
}

TEST_F(RLEBlitTest, RectanglesOutsideTheImageOrTheClipDrawNothing)
{
    RLETestImage kImage(4, 4, 8, akRGB);
    // A single run of 16 pixels fills the whole 4 x 4 image with green.
    kImage.Run(16, 0).End();
    Vrel_Bitmap* pkSource = Source(kImage, 8);
    const Vrel_PrecompiledImageInfo* pkInfo =
        static_cast<const Vrel_PrecompiledImageInfo*>(pkSource->GetData());
    Vrel_Bitmap* pkTarget = Target(Vrel::BM_RGB565, 8, 8);
    // The typed blit with the RGB565 accessor is called directly, so each rectangle meets the
    // blit's own range checks rather than the bitmap's entry point.
    typedef Vrel_PixelRGB565_Access A;
    struct Case
    {
        Qe_UInt uiWidth, uiHeight, uiSrcX, uiSrcY;
        Qe_Int iDstX, iDstY;
        Qe_UShort usMagX, usMagY;
    };
    // 0xFFFFFFFF and 0x80000000 are start positions that read as negative when taken as signed.
    // The -4 case with its 2 x 2 blocks spans x -4..-1.
    const Case akCases[] = {
        {3, 4, 2, 0, 0, 0, 1, 1},          // past the image's right edge
        {4, 1, 0, 4, 0, 0, 1, 1},          // below it
        {2, 2, 0xFFFFFFFF, 0, 0, 0, 1, 1}, // a negative start column
        {2, 2, 0, 0x80000000, 0, 0, 1, 1}, // a negative start row
        {0, 2, 0, 0, 0, 0, 1, 1},          // no width
        {2, 2, 0, 0, 0, 0, 0, 1},          // no magnification
        {2, 2, 0, 0, 8, 0, 1, 1},          // right of the clip rectangle
        {2, 2, 0, 0, -4, 0, 2, 2},         // left of it
        {2, 2, 0, 0, 0, -2, 1, 1},         // above it
    };
    for (const Case& c : akCases)
    {
        // Each case must return without writing; the target, still all background, is checked once
        // after the loop.
        Vrel_RLECompressedBlits::Blit_ARGB32RLE<false, false, RLE8CurDecompressInfo, Qe_UShort, Qe_UShort*,
                                                A>(pkInfo, pkTarget, c.uiWidth, c.uiHeight, c.uiSrcX,
                                                   c.uiSrcY, c.iDstX, c.iDstY, 255, c.usMagX, c.usMagY);
    }
    std::string kUntouched;
    for (int y = 0; y < 8; ++y)
    {
        kUntouched += "........\n";
    }
    EXPECT_EQ(kUntouched, Picture(pkTarget, akRGB));
}

TEST_F(RLEBlitTest, AnEndTokenLeavesTheRestUndrawn)
{
    RLETestImage kImage(4, 3, 8, akRGB);
    // 6 green pixels fill row 0 and half of row 1, then the end token stops decoding, so the
    // trailing run is never read.
    kImage.Run(6, 1).End().Run(6, 2); // nothing after the end token exists
    Vrel_Bitmap* pkTarget = Target(Vrel::BM_ARGB4444, 4, 3);
    pkTarget->Blit(Source(kImage, 8), 4, 3, 0, 0, 0, 0, 0, 255, 0);
    EXPECT_EQ("bbbb\nbb..\n....\n", Picture(pkTarget, akRGB));
}

TEST_F(RLEBlitTest, LongRunsOfSixteenBitUnitsDrawLikeSplitEightBitRuns)
{
    // Row 0 is 300 greens; row 1 is 250 greens followed by 50 blues.
    std::vector<Qe_UInt> auiIndices(300 * 2, 1);
    for (Qe_UInt x = 250; x < 300; ++x)
    {
        auiIndices[300 + x] = 2;
    }
    RLETestImage kWide(300, 2, 16, akRGB);
    kWide.Encode(auiIndices);
    RLETestImage kSplit(300, 2, 8, akRGB);
    kSplit.Encode(auiIndices);
    // This only makes sure the 16-bit encoding is smaller than twice the 8-bit one before the
    // pictures are compared.
    ASSERT_LT(kWide.Bytes().size(), kSplit.Bytes().size() * 2) << "the 16-bit stream holds longer runs";
    Vrel_Bitmap* pkA = Target(Vrel::BM_RGB565, 300, 2);
    Vrel_Bitmap* pkB = Target(Vrel::BM_RGB565, 300, 2);
    pkA->Blit(Source(kWide, 16), 300, 2, 0, 0, 0, 0, 0, 255, 0);
    pkB->Blit(Source(kSplit, 8), 300, 2, 0, 0, 0, 0, 0, 255, 0);
    EXPECT_EQ(Picture(pkA, akRGB), Picture(pkB, akRGB));
    // Pixels 249 and 299 of row 1 pin down where green ends and blue starts.
    EXPECT_EQ(OpaquePixel(Vrel::BM_RGB565, cuiBlue), Get(pkA, 299, 1));
    EXPECT_EQ(OpaquePixel(Vrel::BM_RGB565, cuiGreen), Get(pkA, 249, 1));
}

// The weight of a pixel of palette alpha p under global alpha g, through the four blit entries.
TEST_F(RLEBlitTest, PaletteAndGlobalAlphaDecideEachPixel)
{
    // Names which of the four bitmap blit calls a case goes through.
    enum Entry
    {
        BLIT,
        BLIT_ALPHA,
        STRETCH,
        STRETCH_ALPHA
    };
    struct Case
    {
        Entry eEntry;
        Qe_UInt uiPalette;
        Qe_UByte ubGlobal;
        // The expected pixel with every target pixel set to 0 beforehand: black in RGB565,
        // transparent black in ARGB32.
        Qe_UInt uiRGB565; // red onto black
        Qe_UInt uiARGB32; // red onto transparent black
    };
    const Case akCases[] = {
        // Translucent palette entry, opaque blit: blended by the global alpha 255, so the colour itself.
        {BLIT, 0x80FF0000, 255, 0xF800, 0xFFFF0000},
        {STRETCH, 0x80FF0000, 255, 0xF800, 0xFFFF0000},
        // The alpha blits blend it by its own alpha.
        {BLIT_ALPHA, 0x80FF0000, 255, 0x7800, 0x807F0000},
        {STRETCH_ALPHA, 0x80FF0000, 255, 0x7800, 0x807F0000},
        // A global alpha below 255 multiplies: 128 x 254 / 255 = 127 in both.
        {BLIT, 0x80FF0000, 254, 0x7800, 0x7F7D0000},
        {BLIT_ALPHA, 0x80FF0000, 254, 0x7800, 0x7F7D0000},
        // Opaque entries are blended by the global alpha below 255 and copied at 255.
        {BLIT, 0xFFFF0000, 128, 0x7800, 0x807F0000},
        {BLIT_ALPHA, 0xFFFF0000, 255, 0xF800, 0xFFFF0000},
        // Nothing when the product rounds to 0, or for a global alpha of 0.
        {BLIT, 0x01FF0000, 200, 0x0000, 0x00000000},
        {BLIT, 0xFFFF0000, 0, 0x0000, 0x00000000},
        {STRETCH_ALPHA, 0xFFFF0000, 0, 0x0000, 0x00000000},
        // A clear entry is skipped whatever the entry.
        {BLIT, 0x00FF0000, 255, 0x0000, 0x00000000},
    };
    for (const Case& c : akCases)
    {
        for (Vrel::BitmapType eType : {Vrel::BM_RGB565, Vrel::BM_ARGB32})
        {
            SCOPED_TRACE(::testing::Message()
                         << "entry " << c.eEntry << std::hex << " palette " << c.uiPalette << " global "
                         << int(c.ubGlobal) << " target " << eType);
            // A 2 x 2 image made of the case's single palette entry.
            RLETestImage kImage(2, 2, 8, {c.uiPalette});
            kImage.Run(4, 0).End();
            Vrel_Bitmap* pkSource = Source(kImage, 8);
            Vrel_Bitmap* pkTarget = Target(eType, 4, 4);
            for (Qe_UInt y = 0; y < 4; ++y)
            {
                for (Qe_UInt x = 0; x < 4; ++x)
                {
                    // The target is cleared to 0, so the result is the source's weighted
                    // contribution alone.
                    Put(pkTarget, x, y, 0);
                }
            }
            switch (c.eEntry)
            {
                case BLIT:
                    // Every call draws the image at (1, 1), covering pixels 1..2 on both axes, so
                    // the corners checked below must stay 0.
                    pkTarget->Blit(pkSource, 2, 2, 0, 0, 1, 1, 0, c.ubGlobal, 0);
                    break;
                case BLIT_ALPHA:
                    pkTarget->BlitAlpha(pkSource, nullptr, 2, 2, 0, 0, 1, 1, 0, c.ubGlobal);
                    break;
                case STRETCH:
                    pkTarget->StretchBlit(pkSource, 2, 2, 0, 0, 2, 2, 1, 1, 0, c.ubGlobal, 0);
                    break;
                case STRETCH_ALPHA:
                    pkTarget->StretchBlitAlpha(pkSource, nullptr, 2, 2, 0, 0, 2, 2, 1, 1, 0, c.ubGlobal);
                    break;
            }
            // RGB565 red comes out as 15 << 11 = 0x7800 wherever the weight is about half, and as
            // 31 << 11 = 0xF800 where the colour is copied.
            const Qe_UInt uiExpected = eType == Vrel::BM_RGB565 ? c.uiRGB565 : c.uiARGB32;
            EXPECT_EQ(uiExpected, Get(pkTarget, 1, 1));
            EXPECT_EQ(uiExpected, Get(pkTarget, 2, 2));
            EXPECT_EQ(0u, Get(pkTarget, 0, 0));
            EXPECT_EQ(0u, Get(pkTarget, 3, 3));
        }
    }
}
