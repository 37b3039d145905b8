// The codec front end: bitmaps in the caller's format with the alpha split off, the system's own formats
// attached over the file's bytes, the decoder table, image information and dithering.
#include "tests/renderer/codecs/VupoTestFiles.h"

#include "renderer/codecs/Vupo_Bitmap.h"
#include "renderer/codecs/Vupo_Decoder.h"

#include <png.h>

using namespace vupotest;

namespace
{
const Qe_UInt cuiW = 7;
const Qe_UInt cuiH = 5;
// ckRgba has varying alpha. ckRgbaOpaque has the same layout with the all-opaque flag set, and
// ckRgb has no alpha channel.
const PngSpec ckRgba = {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, false};
const PngSpec ckRgbaOpaque = {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, true};
const PngSpec ckRgb = {PNG_COLOR_TYPE_RGB, 8, false, false, false};

class VupoFrontEnd : public VupoFixture
{
protected:
    // Checks a BM_RGB565 bitmap against the generator's colours. Alpha is zeroed before To565, so
    // the same check works for split and unsplit loads.
    void ExpectPngColours565(const PngSpec& rkSpec, Vrel_Bitmap* pkBitmap)
    {
        ASSERT_NE(nullptr, pkBitmap);
        // ASSERT inside a void helper returns only from the helper, and the calling test keeps
        // running.
        ASSERT_EQ(static_cast<Qe_UInt>(Vrel::BM_RGB565), pkBitmap->GetType());
        ASSERT_EQ(cuiW, pkBitmap->GetWidth());
        ASSERT_EQ(cuiH, pkBitmap->GetHeight());
        for (Qe_UInt y = 0; y < cuiH; ++y)
        {
            for (Qe_UInt x = 0; x < cuiW; ++x)
            {
                const Rgba c = PngExpected(rkSpec, x, y, cuiW);
                EXPECT_EQ(To565(ARGB(0, c.r, c.g, c.b)), Pixel16(pkBitmap, x, y))
                    << "pixel " << x << ", " << y;
            }
        }
    }
};

TEST_F(VupoFrontEnd, PngWithAlphaGivesScreenFormatColoursAndAnAlpha8Bitmap)
{
    MemFile kFile(MakePng(ckRgba, cuiW, cuiH));
    // Passing true makes the record release its bitmaps itself. With false they are left to the
    // caller, as a later test shows.
    Vupo_Bitmap kImg(true);
    // After the record come the colour and alpha formats, then a width and height (0 keeps the
    // image's size) and an option value such as a blit filter or dither mode.
    ASSERT_TRUE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    ExpectPngColours565(ckRgba, kImg.GetBitmap());
    Vrel_Bitmap* pkAlpha = kImg.GetAlpha();
    ASSERT_NE(nullptr, pkAlpha);
    EXPECT_EQ(static_cast<Qe_UInt>(Vrel::BM_ALPHA8), pkAlpha->GetType());
    for (Qe_UInt y = 0; y < cuiH; ++y)
    {
        for (Qe_UInt x = 0; x < cuiW; ++x)
        {
            // The Alpha8 plane must carry the source alpha exactly.
            EXPECT_EQ(PngExpected(ckRgba, x, y, cuiW).a, Pixel8(pkAlpha, x, y)) << "pixel " << x << ", " << y;
        }
    }
    EXPECT_TRUE(kImg.HasAlpha());
    EXPECT_EQ(cuiW, kImg.GetWidth());
    // Both bitmaps are expected to be unlocked once loading returns.
    EXPECT_FALSE(kImg.GetBitmap()->IsLocked());
    EXPECT_FALSE(pkAlpha->IsLocked());
}

TEST_F(VupoFrontEnd, AnAlphaFormatOtherThanAlpha8GivesOnlyTheColourBitmap)
{
    MemFile kFile(MakePng(ckRgba, cuiW, cuiH));
    Vupo_Bitmap kImg(true);
    // An alpha format other than BM_ALPHA8 is expected to give no alpha bitmap rather than a
    // failure.
    ASSERT_TRUE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_RGB565, 0, 0, 0));
    ExpectPngColours565(ckRgba, kImg.GetBitmap());
    EXPECT_EQ(nullptr, kImg.GetAlpha());
}

TEST_F(VupoFrontEnd, OpaqueImagesGetNoAlphaBitmap)
{
    // An RGBA file whose pixels are all opaque behaves like an RGB file. Both are expected to give
    // no alpha bitmap and HasAlpha false.
    for (const PngSpec& rkSpec : {ckRgbaOpaque, ckRgb})
    {
        MemFile kFile(MakePng(rkSpec, cuiW, cuiH));
        Vupo_Bitmap kImg(true);
        ASSERT_TRUE(
            Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
        ExpectPngColours565(rkSpec, kImg.GetBitmap());
        EXPECT_EQ(nullptr, kImg.GetAlpha());
        EXPECT_FALSE(kImg.HasAlpha());
    }
}

TEST_F(VupoFrontEnd, Argb32ColourKeepsTheAlphaUnlessAnAlphaBitmapTakesIt)
{
    MemFile kFile(MakePng(ckRgba, cuiW, cuiH));
    Vrel_Bitmap* pkColor = nullptr;
    // With no alpha out-pointer, the ARGB32 colour bitmap keeps each pixel's alpha. With one, the
    // alpha moves into the Alpha8 bitmap and the colour's alpha byte becomes zero.
    ASSERT_TRUE(Vupo::Load_ImgExt(kFile.Get(), m_pkScreen, &pkColor, nullptr, Vrel::BM_ARGB32,
                                  Vrel::BM_ALPHA8, 0, 0, 0));
    Vrel_Bitmap* pkSplitColor = nullptr;
    Vrel_Bitmap* pkAlpha = nullptr;
    ASSERT_TRUE(Vupo::Load_ImgExt(kFile.Get(), m_pkScreen, &pkSplitColor, &pkAlpha, Vrel::BM_ARGB32,
                                  Vrel::BM_ALPHA8, 0, 0, 0));
    ASSERT_NE(nullptr, pkColor);
    ASSERT_NE(nullptr, pkSplitColor);
    ASSERT_NE(nullptr, pkAlpha);
    for (Qe_UInt y = 0; y < cuiH; ++y)
    {
        for (Qe_UInt x = 0; x < cuiW; ++x)
        {
            const Rgba c = PngExpected(ckRgba, x, y, cuiW);
            EXPECT_EQ(ARGB(c.a, c.r, c.g, c.b), PixelARGB32(pkColor, x, y));
            EXPECT_EQ(ARGB(0, c.r, c.g, c.b), PixelARGB32(pkSplitColor, x, y));
            EXPECT_EQ(c.a, Pixel8(pkAlpha, x, y));
        }
    }
    pkColor->Release();
    pkSplitColor->Release();
    pkAlpha->Release();
}

TEST_F(VupoFrontEnd, OpaqueImagesDecodeOpaqueIntoArgb32)
{
    // One opaque file of each decodable format. The JPEG is 16 by 16, and the others are as small
    // as 3 by 2.
    const Bytes akFiles[] = {MakePng(ckRgb, cuiW, cuiH), MakeJpeg({1, false, false}, 16, 16),
                             MakeBmp({24, false, 40, 0}, 3, 2), MakeTga({2, 32, 0, 0, 0}, 3, 2)};
    for (const Bytes& rkBytes : akFiles)
    {
        MemFile kFile(rkBytes);
        // This overload returns the bitmap, and the caller releases it.
        Vrel_Bitmap* pkBitmap = Vupo::Load_Img(kFile.Get(), m_pkScreen, Vrel::BM_ARGB32, 0, 0, 0);
        ASSERT_NE(nullptr, pkBitmap);
        EXPECT_FALSE(pkBitmap->HasAlpha());
        // Pixel (1, 1) lies inside even the 3 by 2 images.
        EXPECT_EQ(0xFFu, PixelARGB32(pkBitmap, 1, 1) >> 24);
        pkBitmap->Release();
    }
}

TEST_F(VupoFrontEnd, BmpAndTgaConvertExactlyIntoRgb32)
{
    const BmpSpec kBmp = {24, false, 40, 0};
    const TgaSpec kTga = {2, 24, 0, 0, 0};
    MemFile kBmpFile(MakeBmp(kBmp, 3, 2));
    MemFile kTgaFile(MakeTga(kTga, 3, 2));
    Vupo_Bitmap kBmpImg(true);
    Vupo_Bitmap kTgaImg(true);
    ASSERT_TRUE(
        Vupo::Load_Img(kBmpFile.Get(), m_pkScreen, &kBmpImg, Vrel::BM_RGB32, Vrel::BM_ALPHA8, 0, 0, 0));
    ASSERT_TRUE(
        Vupo::Load_Img(kTgaFile.Get(), m_pkScreen, &kTgaImg, Vrel::BM_RGB32, Vrel::BM_ALPHA8, 0, 0, 0));
    EXPECT_EQ(static_cast<Qe_UInt>(Vrel::BM_RGB32), kBmpImg.GetBitmap()->GetType());
    EXPECT_EQ(nullptr, kBmpImg.GetAlpha());
    for (Qe_UInt y = 0; y < 2; ++y)
    {
        for (Qe_UInt x = 0; x < 3; ++x)
        {
            // Only the low 24 bits are compared, so the alpha byte of BM_RGB32 is left unchecked.
            EXPECT_EQ(BmpExpected(kBmp, x, y, 3) & 0xFFFFFF,
                      PixelARGB32(kBmpImg.GetBitmap(), x, y) & 0xFFFFFF);
            EXPECT_EQ(TgaExpected(kTga, x, y, 3) & 0xFFFFFF,
                      PixelARGB32(kTgaImg.GetBitmap(), x, y) & 0xFFFFFF);
        }
    }
}

TEST_F(VupoFrontEnd, AnotherSizeGivesBitmapsOfThatSize)
{
    MemFile kFile(MakePng(ckRgba, cuiW, cuiH));
    Vupo_Bitmap kImg(true);
    // 14 by 10 is twice 7 by 5, and both the colour and alpha bitmaps must be scaled to it.
    ASSERT_TRUE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 14, 10,
                               Vrel_Bitmap::BLIT_BILINEAR));
    ASSERT_NE(nullptr, kImg.GetBitmap());
    ASSERT_NE(nullptr, kImg.GetAlpha());
    EXPECT_EQ(14u, kImg.GetBitmap()->GetWidth());
    EXPECT_EQ(10u, kImg.GetBitmap()->GetHeight());
    EXPECT_EQ(14u, kImg.GetAlpha()->GetWidth());
    EXPECT_EQ(10u, kImg.GetAlpha()->GetHeight());
}

TEST_F(VupoFrontEnd, UnstretchedLoadPutsTheImageTopLeftAndBlackAround)
{
    MemFile kFile(MakeBmp({24, false, 40, 0}, 3, 2));
    Vrel_Bitmap* pkTarget = MakeBitmap(Vrel::BM_RGB565, 5, 4);
    // Filling with 0x55 first means an unwritten pixel reads 0x5555 rather than passing as black.
    Qe_Memset(pkTarget->GetData(), 0x55, pkTarget->GetPitch() * 4);
    // This overload fills a bitmap the caller made. LOAD_UNSTRETCHED places the image at its own
    // size instead of scaling it.
    ASSERT_TRUE(Vupo::Load_Img(kFile.Get(), m_pkScreen, pkTarget, Vupo::LOAD_UNSTRETCHED, nullptr));
    for (Qe_UInt y = 0; y < 4; ++y)
    {
        for (Qe_UInt x = 0; x < 5; ++x)
        {
            // Inside the 3 by 2 image each pixel is the BMP colour in 565. The rest of the 5 by 4
            // target must be 0.
            const Qe_UInt uiExpected = x < 3 && y < 2 ? To565(BmpExpected({24, false, 40, 0}, x, y, 3)) : 0;
            EXPECT_EQ(uiExpected, Pixel16(pkTarget, x, y)) << "pixel " << x << ", " << y;
        }
    }
    pkTarget->Release();

    // A target smaller than the image cannot hold it.
    Vrel_Bitmap* pkSmall = MakeBitmap(Vrel::BM_RGB565, 2, 2);
    EXPECT_FALSE(Vupo::Load_Img(kFile.Get(), m_pkScreen, pkSmall, Vupo::LOAD_UNSTRETCHED, nullptr));
    pkSmall->Release();
}

TEST_F(VupoFrontEnd, DitheredLoadKeepsTheAlpha)
{
    MemFile kFile(MakePng(ckRgba, cuiW, cuiH));
    Vupo_Bitmap kImg(true);
    ASSERT_TRUE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0,
                               Vupo::DITHER_ORDERED15));
    ASSERT_NE(nullptr, kImg.GetAlpha());
    EXPECT_EQ(PngExpected(ckRgba, 3, 2, cuiW).a, Pixel8(kImg.GetAlpha(), 3, 2));
}

TEST_F(VupoFrontEnd, DitherRoundsEachChannelDownToFiveBits)
{
    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ARGB32, 2, 2);
    Qe_UInt* puiPixels = static_cast<Qe_UInt*>(pkBitmap->GetData());
    puiPixels[0] = 0x80FFFFFF; // even row, even column: + 4
    puiPixels[1] = 0xFF102001; // even row, odd column: - 1
    puiPixels[2] = 0x00FFFFFF; // odd row, even column: - 4
    puiPixels[3] = 0x12070F17; // odd row, odd column: + 1
    // Dithers the ARGB32 bitmap in place, adding an offset that depends on the row and column
    // parity and then clearing the low three bits of each channel.
    Vupo::Dither_Img(pkBitmap, 0);
    // 0xFF + 4 would pass 255, yet white is expected unchanged: an overflowing sum stays at 0xFF
    // instead of being cut to 0xF8. Alpha is left as it was in all four pixels.
    EXPECT_EQ(0x80FFFFFFu, puiPixels[0]);
    // Each channel loses 1: 0x10 becomes 0x0F then 0x08, 0x20 becomes 0x1F then 0x18, and 0x01
    // becomes 0x00.
    EXPECT_EQ(0xFF081800u, puiPixels[1]);
    EXPECT_EQ(0x00F8F8F8u, puiPixels[2]);
    // Each channel gains 1: 0x07 becomes 0x08, 0x0F becomes 0x10, and 0x17 becomes 0x18. These are
    // already multiples of 8.
    EXPECT_EQ(0x12081018u, puiPixels[3]);
    EXPECT_FALSE(pkBitmap->IsLocked());
    pkBitmap->Release();
}

// ---------------------------------------------------------------------------------------------------------
// The system's own formats

TEST_F(VupoFrontEnd, RawInConstantMemoryIsAttachedInPlace)
{
    // 24 bytes are 4 × 2 colour pixels at 2 bytes (16) followed by 8 alpha bytes.
    Bytes kPixels(24);
    for (size_t i = 0; i < kPixels.size(); ++i)
    {
        // Distinct values make any shifted or misplaced copy show up.
        kPixels[i] = static_cast<Qe_UByte>(i * 7 + 1);
    }
    const Bytes kRaw = MakeRaw(4, 2, 0x2000000, 0x1000000, kPixels);
    // 44 is a 20-byte header plus 24 pixel bytes. Colour starts at 20 and alpha at 36 = 20 + 16.
    ASSERT_EQ(44u, kRaw.size());
    // The true flag marks the file as constant memory, which lets the loader point into it instead
    // of copying.
    MemFile kFile(kRaw, true);
    Vupo_Bitmap kImg(true);
    // Format and size asked for do not matter: the image keeps its stored ones.
    ASSERT_TRUE(Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_ARGB32, Vrel::BM_ALPHA8, 9, 9, 0));
    ASSERT_NE(nullptr, kImg.GetBitmap());
    ASSERT_NE(nullptr, kImg.GetAlpha());
    EXPECT_EQ(static_cast<Qe_UInt>(Vrel::BM_RGB565), kImg.GetBitmap()->GetType());
    EXPECT_EQ(4u, kImg.GetWidth());
    EXPECT_EQ(2u, kImg.GetHeight());
    // The colour bitmap's data is the file's own bytes at offset 20, so nothing was copied.
    EXPECT_EQ(kFile.Data() + 20, kImg.GetBitmap()->GetData());
    EXPECT_EQ(static_cast<Qe_UInt>(Vrel::BM_ALPHA8), kImg.GetAlpha()->GetType());
    EXPECT_EQ(kFile.Data() + 36, kImg.GetAlpha()->GetData());
}

TEST_F(VupoFrontEnd, RawFromAFileIsCopiedOnce)
{
    Bytes kPixels(24);
    for (size_t i = 0; i < kPixels.size(); ++i)
    {
        kPixels[i] = static_cast<Qe_UByte>(i * 7 + 1);
    }
    MemFile kFile(MakeRaw(4, 2, 0x2000000, 0x1000000, kPixels));
    Vupo_Bitmap kImg(true);
    ASSERT_TRUE(Vupo::Load_ImgRAW(kFile.Get(), m_pkScreen, &kImg, 0, 0, 0));
    ASSERT_NE(nullptr, kImg.GetBitmap());
    ASSERT_NE(nullptr, kImg.GetAlpha());
    const Qe_UByte* pubColor = static_cast<const Qe_UByte*>(kImg.GetBitmap()->GetData());
    // The data is not the file's bytes, which shows it was copied.
    EXPECT_NE(kFile.Data() + 20, pubColor);
    // Alpha sits 16 bytes after the colour in the same block, so both came from one copy.
    EXPECT_EQ(pubColor + 16, kImg.GetAlpha()->GetData());
    EXPECT_EQ(kPixels, Bytes(pubColor, pubColor + 24));
}

TEST_F(VupoFrontEnd, Raw32BitWithoutAlphaPlaneFindsItsAlphaFlag)
{
    // The first pixel is opaque. The second is either opaque too or has alpha 0x80.
    for (const Qe_UInt uiSecondPixel : {0xFF00FF00u, 0x8000FF00u})
    {
        Bytes kPixels;
        PutLE32(kPixels, 0xFF112233);
        PutLE32(kPixels, uiSecondPixel);
        MemFile kFile(MakeRaw(2, 1, 0x4000003, 0x7777, kPixels), true);
        Vupo_Bitmap kImg(true);
        ASSERT_TRUE(
            Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
        ASSERT_NE(nullptr, kImg.GetBitmap());
        EXPECT_EQ(static_cast<Qe_UInt>(Vrel::BM_ARGB32), kImg.GetBitmap()->GetType());
        EXPECT_EQ(nullptr, kImg.GetAlpha());
        // The raw stays BM_ARGB32 although BM_RGB565 was asked for. HasAlpha is expected true only
        // for the 0x80 variant, so the flag follows the pixels' alpha bytes.
        EXPECT_EQ(uiSecondPixel != 0xFF00FF00u, kImg.HasAlpha());
    }
}

TEST_F(VupoFrontEnd, ZemIsCopiedWithItsOptionalAlphaPlane)
{
    // 18 bytes are 3 × 2 pixels at 2 bytes (12) plus 6 alpha bytes. Without alpha, only the first
    // 12 are written.
    Bytes kPixels(18);
    for (size_t i = 0; i < kPixels.size(); ++i)
    {
        kPixels[i] = static_cast<Qe_UByte>(200 - i);
    }
    // Covers every combination of a constant-memory file and an alpha plane.
    for (const bool bConstant : {false, true})
    {
        for (const bool bAlpha : {false, true})
        {
            MemFile kFile(
                MakeZem(3, 2, bAlpha, bAlpha ? kPixels : Bytes(kPixels.begin(), kPixels.begin() + 12)),
                bConstant);
            Vupo_Bitmap kImg(true);
            ASSERT_TRUE(
                Vupo::Load_Img(kFile.Get(), m_pkScreen, &kImg, Vrel::BM_RGB32, Vrel::BM_ALPHA8, 0, 0, 0));
            ASSERT_NE(nullptr, kImg.GetBitmap());
            // BM_RGB32 was asked for, but Zem keeps its stored 565 format.
            EXPECT_EQ(static_cast<Qe_UInt>(Vrel::BM_RGB565), kImg.GetBitmap()->GetType());
            const Qe_UByte* pubColor = static_cast<const Qe_UByte*>(kImg.GetBitmap()->GetData());
            // Unlike Raw, Zem is copied even from constant memory.
            EXPECT_NE(kFile.Data() + 20, pubColor);
            EXPECT_EQ(Bytes(kPixels.begin(), kPixels.begin() + 12), Bytes(pubColor, pubColor + 12));
            if (bAlpha)
            {
                ASSERT_NE(nullptr, kImg.GetAlpha());
                EXPECT_EQ(static_cast<Qe_UInt>(Vrel::BM_ALPHA8), kImg.GetAlpha()->GetType());
                // The alpha plane follows the 12 colour bytes in the same block.
                EXPECT_EQ(pubColor + 12, kImg.GetAlpha()->GetData());
            }
            else
            {
                EXPECT_EQ(nullptr, kImg.GetAlpha());
            }
        }
    }
}

TEST_F(VupoFrontEnd, RleIsAttachedOverTheWholeFile)
{
    for (const Qe_UByte ubBits : {8, 16})
    {
        const Bytes kRle = MakeRle(6, 4, ubBits);
        MemFile kConstant(kRle, true);
        MemFile kCopied(kRle);
        Vupo_Bitmap kInPlace(true);
        Vupo_Bitmap kCopy(true);
        ASSERT_TRUE(Vupo::Load_Img(kConstant.Get(), m_pkScreen, &kInPlace, Vrel::BM_RGB565, Vrel::BM_ALPHA8,
                                   0, 0, 0));
        ASSERT_TRUE(
            Vupo::Load_Img(kCopied.Get(), m_pkScreen, &kCopy, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
        // The bitmap type follows the run size the file was built with.
        const Qe_UInt eType = ubBits == 8 ? Vrel::BM_RGB32RLE8 : Vrel::BM_RGB32RLE16;
        for (Vupo_Bitmap* pkImg : {&kInPlace, &kCopy})
        {
            ASSERT_NE(nullptr, pkImg->GetBitmap());
            EXPECT_EQ(eType, pkImg->GetBitmap()->GetType());
            EXPECT_EQ(6u, pkImg->GetWidth());
            EXPECT_EQ(4u, pkImg->GetHeight());
            EXPECT_EQ(nullptr, pkImg->GetAlpha());
        }
        // From constant memory the bitmap's data is the whole file from its first byte, header
        // included.
        EXPECT_EQ(kConstant.Data(), kInPlace.GetBitmap()->GetData());
        const Qe_UByte* pubCopy = static_cast<const Qe_UByte*>(kCopy.GetBitmap()->GetData());
        EXPECT_NE(kCopied.Data(), pubCopy);
        // From an ordinary file the data is a copy of every byte of the file.
        EXPECT_EQ(kRle, Bytes(pubCopy, pubCopy + kRle.size()));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Records, the decoder table and image information

TEST_F(VupoFrontEnd, ReloadingARecordReleasesWhatItOwned)
{
    MemFile kPng(MakePng(ckRgba, cuiW, cuiH));
    MemFile kRaw(MakeRaw(2, 2, 0x2000000, 0x1000000, Bytes(12, 3)));
    MemFile kBmp(MakeBmp({24, false, 40, 0}, 3, 2));
    Vupo_Bitmap kImg(true);
    // Four loads go into one owning record: PNG with alpha, then raw through Load_Img and again
    // through Load_ImgRAW, then an opaque BMP. Each load must release what the previous one left.
    ASSERT_TRUE(Vupo::Load_Img(kPng.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    ASSERT_TRUE(Vupo::Load_Img(kRaw.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    ASSERT_TRUE(Vupo::Load_ImgRAW(kRaw.Get(), m_pkScreen, &kImg, 0, 0, 0));
    ASSERT_TRUE(Vupo::Load_Img(kBmp.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    // The BMP has no alpha, so the alpha of the earlier loads must be gone.
    EXPECT_EQ(nullptr, kImg.GetAlpha());
    // The fixture finds any bitmap the overwritten loads left behind.
}

TEST_F(VupoFrontEnd, ARecordThatDoesNotOwnItsBitmapsLeavesThemToTheCaller)
{
    MemFile kPng(MakePng(ckRgba, cuiW, cuiH));
    // With false the record does not release its bitmaps when it is reloaded.
    Vupo_Bitmap kImg(false);
    ASSERT_TRUE(Vupo::Load_Img(kPng.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    Vrel_Bitmap* pkFirstColor = kImg.GetBitmap();
    Vrel_Bitmap* pkFirstAlpha = kImg.GetAlpha();
    ASSERT_TRUE(Vupo::Load_Img(kPng.Get(), m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    // The first colour bitmap must still be whole after the second load replaced it in the record.
    ExpectPngColours565(ckRgba, pkFirstColor);
    // The test releases all four bitmaps itself.
    for (Vrel_Bitmap* pkBitmap : {pkFirstColor, pkFirstAlpha, kImg.GetBitmap(), kImg.GetAlpha()})
    {
        pkBitmap->Release();
    }
}

TEST_F(VupoFrontEnd, InitBuildsTheTableOnceAndExitEmptiesIt)
{
    Vupo_Decoder* apkBefore[Vupo::DECODERTYPE_QUANTITY];
    for (Qe_UInt i = 0; i < Vupo::DECODERTYPE_QUANTITY; ++i)
    {
        apkBefore[i] = Vupo::apkDecoders[i];
        // The table is expected to be full on entry, with each slot holding the decoder of its own
        // index.
        ASSERT_NE(nullptr, apkBefore[i]);
        EXPECT_EQ(i, static_cast<Qe_UInt>(apkBefore[i]->GetDecoderType()));
    }
    // A second Init must keep the same decoder objects.
    Vupo::Init();
    for (Qe_UInt i = 0; i < Vupo::DECODERTYPE_QUANTITY; ++i)
    {
        EXPECT_EQ(apkBefore[i], Vupo::apkDecoders[i]);
    }
    // Exit empties every slot, after which FindDecoder finds nothing even for a valid PNG.
    Vupo::Exit();
    for (Qe_UInt i = 0; i < Vupo::DECODERTYPE_QUANTITY; ++i)
    {
        EXPECT_EQ(nullptr, Vupo::apkDecoders[i]);
    }
    MemFile kPng(MakePng(ckRgb, cuiW, cuiH));
    EXPECT_EQ(nullptr, Vupo::FindDecoder(kPng.Get()));
    // Init refills the table, so FindDecoder works again.
    Vupo::Init();
    Vupo_Decoder* pkDecoder = Vupo::FindDecoder(kPng.Get());
    ASSERT_NE(nullptr, pkDecoder);
    EXPECT_EQ(Vupo::DECODERTYPE_PNG, pkDecoder->GetDecoderType());
    pkDecoder->Release();
}

TEST_F(VupoFrontEnd, CheckDecoderAsksOnlyTheNamedDecoder)
{
    MemFile kPng(MakePng(ckRgb, cuiW, cuiH));
    EXPECT_EQ(nullptr, Vupo::CheckDecoder(kPng.Get(), Vupo::DECODERTYPE_BMP));
    // A type value of 7, with no named constant here, is also expected to give null.
    EXPECT_EQ(nullptr, Vupo::CheckDecoder(kPng.Get(), static_cast<Vupo::DecoderType>(7)));
    Vupo_Decoder* pkDecoder = Vupo::CheckDecoder(kPng.Get(), Vupo::DECODERTYPE_PNG);
    ASSERT_NE(nullptr, pkDecoder);
    EXPECT_EQ(cuiW, pkDecoder->GetWidth());
    pkDecoder->Release();
}

TEST_F(VupoFrontEnd, ImageInfoDescribesTheFileOrLeavesTheOutputsAlone)
{
    MemFile kPng(MakePng({PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, false}, cuiW, cuiH));
    Qe_UInt uiWidth = 0;
    Qe_UInt uiHeight = 0;
    Qe_UInt uiBits = 0;
    bool bAlpha = false;
    ASSERT_TRUE(Vupo::GetImageInfo(kPng.Get(), uiWidth, uiHeight, uiBits, bAlpha));
    EXPECT_EQ(cuiW, uiWidth);
    EXPECT_EQ(cuiH, uiHeight);
    // 16-bit RGBA is reported as 8 bits, matching what the PNG decoder reports.
    EXPECT_EQ(8u, uiBits);
    EXPECT_TRUE(bAlpha);

    MemFile kBmp(MakeBmp({24, true, 40, 0}, 3, 2));
    ASSERT_TRUE(Vupo::GetImageInfo(kBmp.Get(), uiWidth, uiHeight, uiBits, bAlpha));
    EXPECT_EQ(3u, uiWidth);
    EXPECT_EQ(2u, uiHeight);
    EXPECT_EQ(24u, uiBits);
    EXPECT_FALSE(bAlpha);

    MemFile kText(Bytes{'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(Vupo::GetImageInfo(kText.Get(), uiWidth, uiHeight, uiBits, bAlpha));
    // A failed call leaves the outputs holding the BMP's values.
    EXPECT_EQ(3u, uiWidth);
    EXPECT_EQ(24u, uiBits);
}

TEST_F(VupoFrontEnd, RecognitionIsByContentInTableOrder)
{
    struct Probe
    {
        Bytes kBytes;
        Vupo::DecoderType eType;
    };
    // One file per decoder type. Each must be recognised by its content whatever its position in
    // the table.
    const Probe akProbes[] = {
        {MakeJpeg({3, false, false}, 16, 16), Vupo::DECODERTYPE_JPEG},
        {MakePng(ckRgb, cuiW, cuiH), Vupo::DECODERTYPE_PNG},
        {MakeBmp({8, false, 40, 256}, 3, 2), Vupo::DECODERTYPE_BMP},
        {MakeTga({2, 24, 0, 0, 0}, 3, 2), Vupo::DECODERTYPE_TGA},
        {MakeRle(2, 2, 8), Vupo::DECODERTYPE_RLE},
        {MakeRaw(1, 1, 0x1000000, 0, Bytes(1, 9)), Vupo::DECODERTYPE_RAW},
        {MakeZem(1, 1, false, Bytes(2, 9)), Vupo::DECODERTYPE_ZEM},
    };
    for (const Probe& rkProbe : akProbes)
    {
        MemFile kFile(rkProbe.kBytes);
        // The file position left by an earlier reader does not matter: every probe starts at the top.
        Qe_UByte ubSkip;
        // Reading one byte moves the file position off zero before probing.
        kFile.Get()->Read8(&ubSkip, 1);
        Vupo_Decoder* pkDecoder = Vupo::FindDecoder(kFile.Get());
        ASSERT_NE(nullptr, pkDecoder);
        EXPECT_EQ(rkProbe.eType, pkDecoder->GetDecoderType());
        pkDecoder->Release();
    }
}
} // namespace
