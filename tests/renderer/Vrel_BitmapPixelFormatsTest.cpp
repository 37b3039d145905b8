// The eight pixel-format bitmap classes: creation and ownership, colour conversions, clear, fill.
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_BitmapA1.h"
#include "renderer/Vrel_BitmapA5_2.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapARGB4444.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB555.h"
#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_BitmapRLE.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
// Per-format expectations for a 12 x 3 bitmap, e.g. RGB32 has a pitch of 12 * 4 = 48 bytes and 48
// * 3 = 144 bytes of memory, while A1's 12 bits round up to a 2-byte pitch and 2 * 3 = 6 bytes.
struct FormatCase
{
    Vrel::BitmapType eType;
    const char* pcName;
    Qe_UInt uiPitchFor12;  // pitch of a 12-pixel row
    size_t uiBytesFor12x3; // renderer-owned memory of a 12 x 3 bitmap
    Vrel_Color cWhite;     // ColorFromRGB(255, 255, 255)
    bool bHasAlpha;
};

const FormatCase akFormats[] = {
    {Vrel::BM_RGB32, "RGB32", 48, 144, 0x00FFFFFF, false},
    {Vrel::BM_ARGB32, "ARGB32", 48, 144, 0xFFFFFFFF, true},
    {Vrel::BM_RGB565, "RGB565", 24, 72, 0xFFFF, false},
    {Vrel::BM_RGB555, "RGB555", 24, 72, 0x7FFF, false},
    {Vrel::BM_ARGB4444, "ARGB4444", 24, 72, 0xFFFF, true},
    {Vrel::BM_ALPHA8, "A8", 12, 36, 255, false},
    {Vrel::BM_ALPHA5_2, "A5_2", 12, 36, 255, false},
    {Vrel::BM_ALPHA1, "A1", 2, 6, 1, false},
};

// Bitmaps are made on one 16 x 16 RGB32 screen in renderer-owned memory; each test releases its
// own bitmaps before the base TearDown compares tracked memory.
class Vrel_BitmapPixelFormats : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        m_pkScreen = MakeScreen(Vrel::BM_RGB32, 16, 16);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        m_pkScreen->Release();
        VrelFixture::TearDown();
    }

    Vrel_Bitmap* Make(Vrel::BitmapType eType, Qe_UInt uiWidth, Qe_UInt uiHeight)
    {
        return m_pkScreen->CreateBitmap(eType, uiWidth, uiHeight, Vrel::BBT_VREL, nullptr);
    }

    Vrel_Screen* m_pkScreen = nullptr;
};

// Reads a pixel of sizeof(T) bytes at byte offset y * pitch + x * sizeof(T); memcpy places no
// alignment demand on the pixel address.
template <class T>
T At(Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y)
{
    T kValue;
    std::memcpy(&kValue,
                static_cast<Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch() + x * sizeof(T),
                sizeof(T));
    return kValue;
}

template <class T>
void Put(Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y, T kValue)
{
    std::memcpy(static_cast<Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch() + x * sizeof(T),
                &kValue, sizeof(T));
}

// A1 packs 8 pixels per byte with the leftmost in the top bit: x = 13 is byte 1 of its row, mask
// 0x80 >> 5 = 0x04.
bool A1At(Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y)
{
    const Qe_UByte ubByte = static_cast<Qe_UByte*>(pkBitmap->GetData())[y * pkBitmap->GetPitch() + x / 8];
    return (ubByte & (0x80 >> (x & 7))) != 0;
}

// Integer division rounding toward minus infinity, where C++ truncates toward zero: for -7 / 2, q
// is -3, the remainder -1 is nonzero and n negative, so the result is -4.
int FloorDiv(int n, int d)
{
    int q = n / d;
    if (n % d != 0 && n < 0)
    {
        --q;
    }
    return q;
}
} // namespace

// Each format's bitmap must take exactly the listed bytes from the renderer, report its type, size
// and screen, lock to its own data pointer, and give all memory back on Release.
TEST_F(Vrel_BitmapPixelFormats, FactoryGivesEachFormatItsPitchAndRendererOwnedMemory)
{
    for (const FormatCase& kFormat : akFormats)
    {
        SCOPED_TRACE(kFormat.pcName);
        const size_t uiBefore = Qe_GetUsedMemory();
        Vrel_Bitmap* pkBitmap = Make(kFormat.eType, 12, 3);
        ASSERT_NE(nullptr, pkBitmap);
        EXPECT_EQ(static_cast<Qe_UInt>(kFormat.eType), pkBitmap->GetType());
        EXPECT_EQ(kFormat.uiPitchFor12, pkBitmap->GetPitch());
        EXPECT_EQ(12u, pkBitmap->GetWidth());
        EXPECT_EQ(3u, pkBitmap->GetHeight());
        EXPECT_EQ(m_pkScreen, pkBitmap->GetScreen());
        EXPECT_EQ(Vrel::BBT_VREL, pkBitmap->GetBufferType());
        EXPECT_NE(nullptr, pkBitmap->GetData());
        EXPECT_EQ(uiBefore + kFormat.uiBytesFor12x3, Qe_GetUsedMemory());
        EXPECT_EQ(kFormat.bHasAlpha, pkBitmap->HasAlpha()); // the ARGB classes start with alpha

        EXPECT_FALSE(pkBitmap->IsLocked());
        EXPECT_EQ(pkBitmap->GetData(), pkBitmap->Lock());
        EXPECT_TRUE(pkBitmap->IsLocked());
        pkBitmap->Unlock(0, 0, 0, 0);
        EXPECT_FALSE(pkBitmap->IsLocked());

        pkBitmap->Release();
        EXPECT_EQ(uiBefore, Qe_GetUsedMemory());
    }
}

// Memory filled with 0xA5A5A5A5 shows whether creating or releasing a caller-owned bitmap writes
// to it or frees it; RAM and ROM bitmaps use the pointer as given and change no tracked memory.
TEST_F(Vrel_BitmapPixelFormats, CallerMemoryIsUsedInPlaceAndNeverFreed)
{
    for (const FormatCase& kFormat : akFormats)
    {
        SCOPED_TRACE(kFormat.pcName);
        std::vector<Qe_UInt> kMemory(64, 0xA5A5A5A5u);
        const size_t uiBefore = Qe_GetUsedMemory();

        Vrel_Bitmap* pkRam = m_pkScreen->CreateBitmap(kFormat.eType, 12, 3, Vrel::BBT_RAM, kMemory.data());
        ASSERT_NE(nullptr, pkRam);
        EXPECT_EQ(kMemory.data(), pkRam->GetData());
        EXPECT_EQ(kFormat.uiPitchFor12, pkRam->GetPitch());
        pkRam->Release();

        Vrel_Bitmap* pkRom = m_pkScreen->CreateBitmap(kFormat.eType, 12, 3, Vrel::BBT_ROM, kMemory.data());
        ASSERT_NE(nullptr, pkRom);
        pkRom->Release();

        // Without memory of its own a caller-owned bitmap has none.
        Vrel_Bitmap* pkBare = m_pkScreen->CreateBitmap(kFormat.eType, 12, 3, Vrel::BBT_RAM, nullptr);
        ASSERT_NE(nullptr, pkBare);
        EXPECT_EQ(nullptr, pkBare->GetData());
        pkBare->Release();
        EXPECT_EQ(uiBefore, Qe_GetUsedMemory());
        EXPECT_EQ(0xA5A5A5A5u, kMemory[0]);
    }

    // A buffer handed in as renderer-owned is released with the bitmap.
    void* pvBlock = Qe_Malloc(12 * 3 * 4);
    const size_t uiWithBlock = Qe_GetUsedMemory();
    // Ownership follows the buffer type, not who allocated the block: the 12 * 3 * 4 = 144-byte
    // block becomes the bitmap's data without new tracked memory, and Release frees it.
    Vrel_Bitmap* pkOwned = m_pkScreen->CreateBitmap(Vrel::BM_ARGB32, 12, 3, Vrel::BBT_VREL, pvBlock);
    ASSERT_NE(nullptr, pkOwned);
    EXPECT_EQ(pvBlock, pkOwned->GetData());
    EXPECT_EQ(uiWithBlock, Qe_GetUsedMemory());
    pkOwned->Release();
    EXPECT_EQ(uiWithBlock - 12 * 3 * 4, Qe_GetUsedMemory());
}

// 0x40000001 ARGB32 pixels, whose 4-byte size wraps in 32 bits as in the allocation table, and a
// width of 0 each still give a bitmap object, but one without pixel memory.
TEST_F(Vrel_BitmapPixelFormats, AbsurdSizesGetNoMemory)
{
    const size_t uiBefore = Qe_GetUsedMemory();
    Vrel_Bitmap* pkHuge = Make(Vrel::BM_ARGB32, 0x40000001u, 1);
    ASSERT_NE(nullptr, pkHuge);
    EXPECT_EQ(nullptr, pkHuge->GetData());
    pkHuge->Release();
    Vrel_Bitmap* pkEmpty = Make(Vrel::BM_ALPHA1, 0, 5);
    ASSERT_NE(nullptr, pkEmpty);
    EXPECT_EQ(nullptr, pkEmpty->GetData());
    pkEmpty->Release();
    EXPECT_EQ(uiBefore, Qe_GetUsedMemory());
}

TEST_F(Vrel_BitmapPixelFormats, ColorFromRGB)
{
    for (const FormatCase& kFormat : akFormats)
    {
        Vrel_Bitmap* pkBitmap = Make(kFormat.eType, 2, 2);
        EXPECT_EQ(kFormat.cWhite, pkBitmap->ColorFromRGB(255, 255, 255)) << kFormat.pcName;
        pkBitmap->Release();
    }
    struct Case
    {
        Vrel::BitmapType eType;
        Qe_UByte ubR, ubG, ubB;
        Vrel_Color cExpected;
    };
    // Each value keeps the top bits of every channel, e.g. RGB565 (0xFF, 0x04, 0x08) is 31 << 11 |
    // 1 << 5 | 1 = 0xF821. The A8 and A5_2 rows agree with (r + 2g + b) / 4: 255 / 4 = 63 and 404
    // / 4 = 101.
    const Case akCases[] = {
        {Vrel::BM_RGB32, 0x12, 0x34, 0x56, 0x00123456},
        {Vrel::BM_ARGB32, 0x12, 0x34, 0x56, 0xFF123456},
        {Vrel::BM_RGB565, 0xFF, 0x04, 0x08, 0xF821},
        {Vrel::BM_RGB565, 0x07, 0xFF, 0x07, 0x07E0},
        {Vrel::BM_RGB555, 0x08, 0x07, 0xFF, 0x041F},
        {Vrel::BM_ARGB4444, 0x1F, 0x2F, 0x3F, 0xF123},
        {Vrel::BM_ALPHA8, 255, 0, 0, 63},
        {Vrel::BM_ALPHA5_2, 100, 100, 104, 101},
        {Vrel::BM_ALPHA1, 128, 128, 127, 0}, // sum 511
        {Vrel::BM_ALPHA1, 128, 128, 128, 1}, // sum 512
    };
    for (const Case& kCase : akCases)
    {
        Vrel_Bitmap* pkBitmap = Make(kCase.eType, 2, 2);
        EXPECT_EQ(kCase.cExpected, pkBitmap->ColorFromRGB(kCase.ubR, kCase.ubG, kCase.ubB)) << kCase.eType;
        pkBitmap->Release();
    }
}

// ColorFromARGB(128, 255, 0, 0) keeps the 128 only in ARGB32 (0x80) and ARGB4444 (top nibble 8);
// the other formats drop it and convert the red alone.
TEST_F(Vrel_BitmapPixelFormats, ColorFromARGBKeepsAlphaOnlyInTheArgbFormats)
{
    struct Case
    {
        Vrel::BitmapType eType;
        Vrel_Color cExpected;
    };
    const Case akCases[] = {
        {Vrel::BM_ARGB32, 0x80FF0000}, {Vrel::BM_ARGB4444, 0x8F00}, {Vrel::BM_RGB32, 0x00FF0000},
        {Vrel::BM_RGB565, 0xF800},     {Vrel::BM_RGB555, 0x7C00},   {Vrel::BM_ALPHA8, 63},
        {Vrel::BM_ALPHA1, 0},
    };
    for (const Case& kCase : akCases)
    {
        Vrel_Bitmap* pkBitmap = Make(kCase.eType, 2, 2);
        EXPECT_EQ(kCase.cExpected, pkBitmap->ColorFromARGB(128, 255, 0, 0)) << kCase.eType;
        pkBitmap->Release();
    }
    Vrel_Bitmap* pkArgb = Make(Vrel::BM_ARGB32, 2, 2);
    // Premultiplying scales each colour channel by the alpha: at alpha 0x80, 0xFF becomes 0x80,
    // 0x80 becomes 0x40 and 0x40 becomes 0x20.
    EXPECT_EQ(0x80804020u, pkArgb->PremulColorFromARGB(0x80, 0xFF, 0x80, 0x40));
    pkArgb->Release();
}

TEST_F(Vrel_BitmapPixelFormats, ColorToRGB)
{
    struct Case
    {
        Vrel::BitmapType eType;
        Vrel_Color cColor;
        Qe_UByte ubR, ubG, ubB;
    };
    // Narrow channels widen by repeating their top bits: 5-bit 16 gives 16 << 3 | 16 >> 2 = 132,
    // and 6-bit 32 gives 32 << 2 | 32 >> 4 = 130. RGB32 ignores the top byte 0xAB, the 8-bit alpha
    // formats read the low byte as a grey level, and A1 maps 2 to white and 0 to black.
    const Case akCases[] = {
        {Vrel::BM_RGB32, 0xAB123456, 0x12, 0x34, 0x56},
        {Vrel::BM_ARGB32, 0x00FEDCBA, 0xFE, 0xDC, 0xBA},
        {Vrel::BM_RGB565, 0xFFFF, 255, 255, 255},
        {Vrel::BM_RGB565, (16 << 11) | (32 << 5) | 16, 132, 130, 132},
        {Vrel::BM_RGB555, 0x001F, 0, 0, 255},
        {Vrel::BM_RGB555, 0x7C00 | (16 << 5), 255, 132, 0},
        {Vrel::BM_ARGB4444, 0x0F5A, 0xFF, 0x55, 0xAA},
        {Vrel::BM_ALPHA8, 0x1234, 0x34, 0x34, 0x34},
        {Vrel::BM_ALPHA5_2, 0x87, 0x87, 0x87, 0x87},
        {Vrel::BM_ALPHA1, 2, 255, 255, 255},
        {Vrel::BM_ALPHA1, 0, 0, 0, 0},
    };
    for (const Case& kCase : akCases)
    {
        Vrel_Bitmap* pkBitmap = Make(kCase.eType, 2, 2);
        // The outputs start at 1 so that a conversion that leaves one unwritten shows up.
        Qe_UByte ubR = 1, ubG = 1, ubB = 1;
        EXPECT_TRUE(pkBitmap->ColorToRGB(kCase.cColor, ubR, ubG, ubB));
        EXPECT_EQ(kCase.ubR, ubR) << kCase.eType << " " << kCase.cColor;
        EXPECT_EQ(kCase.ubG, ubG) << kCase.eType << " " << kCase.cColor;
        EXPECT_EQ(kCase.ubB, ubB) << kCase.eType << " " << kCase.cColor;
        pkBitmap->Release();
    }
}

// SetPalette is accepted but stores nothing: every format reads back 0.
TEST_F(Vrel_BitmapPixelFormats, NoFormatHasAPalette)
{
    for (const FormatCase& kFormat : akFormats)
    {
        Vrel_Bitmap* pkBitmap = Make(kFormat.eType, 2, 2);
        pkBitmap->SetPalette(1, 0x123456u);
        EXPECT_EQ(0u, pkBitmap->GetPalette(1)) << kFormat.pcName;
        pkBitmap->Release();
    }
}

// After Unlock, HasAlpha reflects the pixels: an all-0xFF alpha gives false, and one pixel of
// alpha 0xFE at the last position (4, 3) is enough for true.
TEST_F(Vrel_BitmapPixelFormats, UnlockFindsOutWhetherArgbPixelsAreTranslucent)
{
    Vrel_BitmapARGB32* pkArgb = static_cast<Vrel_BitmapARGB32*>(Make(Vrel::BM_ARGB32, 5, 4));
    pkArgb->Lock();
    pkArgb->Clear(0xFF000000u);
    pkArgb->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(pkArgb->HasAlpha());
    pkArgb->Lock();
    Put<Qe_UInt>(pkArgb, 4, 3, 0xFE000000u);
    pkArgb->Unlock(0, 0, 0, 0);
    EXPECT_TRUE(pkArgb->HasAlpha());
    EXPECT_EQ(0x80804020u, pkArgb->Premultiply(0x80FF8040u));
    EXPECT_EQ(0xFF123456u, pkArgb->Premultiply(0xFF123456u));
    EXPECT_EQ(0x00000000u, pkArgb->Premultiply(0x00FFFFFFu));
    pkArgb->Release();

    Vrel_BitmapARGB4444* pk4444 = static_cast<Vrel_BitmapARGB4444*>(Make(Vrel::BM_ARGB4444, 3, 3));
    // The ARGB4444 bitmap is never locked, yet Unlock still updates HasAlpha; one 0xE alpha nibble
    // at (2, 2) turns it on.
    pk4444->Clear(0xF000);
    pk4444->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(pk4444->HasAlpha());
    Put<Qe_UShort>(pk4444, 2, 2, 0xEFFF);
    pk4444->Unlock(0, 0, 0, 0);
    EXPECT_TRUE(pk4444->HasAlpha());
    EXPECT_EQ(0x80804020u, pk4444->Premultiply(0x80FF8040u));
    pk4444->Release();

    // A caller-owned ARGB bitmap without memory has nothing to scan.
    Vrel_Bitmap* pkBare = m_pkScreen->CreateBitmap(Vrel::BM_ARGB32, 4, 4, Vrel::BBT_RAM, nullptr);
    pkBare->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(pkBare->HasAlpha());
    pkBare->Release();
}

// Clear writes every pixel regardless of the clip rectangle and keeps only as much of the value as
// a pixel holds: 0x1234BEEF becomes 0xBEEF in RGB565, and 0x1234 becomes 0x34 in A5_2.
TEST_F(Vrel_BitmapPixelFormats, ClearFillsEverythingAndIgnoresTheClipRectangle)
{
    Vrel_Bitmap* pk32 = Make(Vrel::BM_RGB32, 5, 3);
    pk32->SetCliprect(1, 1, 2, 2);
    pk32->Clear(0x89ABCDEFu);
    Vrel_Bitmap* p16 = Make(Vrel::BM_RGB565, 5, 3);
    p16->SetCliprect(1, 1, 2, 2);
    p16->Clear(0x1234BEEFu);
    Vrel_Bitmap* p8 = Make(Vrel::BM_ALPHA5_2, 5, 3);
    p8->Clear(0x1234u);
    for (Qe_UInt y = 0; y < 3; ++y)
    {
        for (Qe_UInt x = 0; x < 5; ++x)
        {
            EXPECT_EQ(0x89ABCDEFu, At<Qe_UInt>(pk32, x, y));
            EXPECT_EQ(0xBEEF, At<Qe_UShort>(p16, x, y));
            EXPECT_EQ(0x34, At<Qe_UByte>(p8, x, y));
        }
    }
    // A1 sets every bit for the nonzero 7, padding bits included: a 12-pixel row has a 2-byte
    // pitch, so both bytes of both rows become 0xFF.
    Vrel_Bitmap* p1 = Make(Vrel::BM_ALPHA1, 12, 2);
    p1->Clear(7);
    for (Qe_UInt i = 0; i < 4; ++i)
    {
        EXPECT_EQ(0xFF, static_cast<Qe_UByte*>(p1->GetData())[i]);
    }
    p1->Clear(0);
    for (Qe_UInt i = 0; i < 4; ++i)
    {
        EXPECT_EQ(0x00, static_cast<Qe_UByte*>(p1->GetData())[i]);
    }
    pk32->Release();
    p16->Release();
    p8->Release();
    p1->Release();
}

// FillRect takes width, height, x and y: the 100 x 100 rectangle from (-3, -3) is cut to the clip
// rectangle 2..5 x 1..3. In RGB565, 0xFF123456 is stored as 2 << 11 | 13 << 5 | 10 = 0x11AA.
TEST_F(Vrel_BitmapPixelFormats, OpaqueFillWritesTheConvertedColourInsideTheClipRectangleOnly)
{
    struct Case
    {
        Vrel::BitmapType eType;
        Qe_UInt uiExpected; // the stored pixel for 0xFF123456
    };
    const Case akCases[] = {
        {Vrel::BM_RGB32, 0xFF123456}, {Vrel::BM_ARGB32, 0xFF123456}, {Vrel::BM_RGB565, 0x11AA},
        {Vrel::BM_RGB555, 0x08CA},    {Vrel::BM_ARGB4444, 0xF135},   {Vrel::BM_ALPHA8, 0x34},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.eType);
        Vrel_Bitmap* pkBitmap = Make(kCase.eType, 8, 6);
        pkBitmap->Clear(0);
        pkBitmap->SetCliprect(2, 1, 5, 3);
        pkBitmap->FillRect(100, 100, -3, -3, 0xFF123456u, 0);
        for (Qe_UInt y = 0; y < 6; ++y)
        {
            for (Qe_UInt x = 0; x < 8; ++x)
            {
                const bool bInside = x >= 2 && x <= 5 && y >= 1 && y <= 3;
                Qe_UInt uiPixel;
                // The bitmap is 8 wide, so pitch / 8 is the bytes per pixel: RGB32's pitch 32
                // gives 4, A8's pitch 8 gives 1.
                switch (pkBitmap->GetPitch() / 8)
                {
                    case 4:
                        uiPixel = At<Qe_UInt>(pkBitmap, x, y);
                        break;
                    case 2:
                        uiPixel = At<Qe_UShort>(pkBitmap, x, y);
                        break;
                    default:
                        uiPixel = At<Qe_UByte>(pkBitmap, x, y);
                        break;
                }
                EXPECT_EQ(bInside ? kCase.uiExpected : 0u, uiPixel) << x << "," << y;
            }
        }
        pkBitmap->Release();
    }
}

// With BLIT_NOCLIP a fill reaches pixels outside a one-pixel clip rectangle; a fill of width 0 or
// height 0 writes nothing, even at (0, 0) inside the clip.
TEST_F(Vrel_BitmapPixelFormats, FillWithoutClippingIgnoresTheClipRectangle)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 4, 4);
    pkBitmap->Clear(0);
    pkBitmap->SetCliprect(0, 0, 0, 0);
    pkBitmap->FillRect(2, 2, 2, 2, 0xFFFFFFFFu, Vrel_Bitmap::BLIT_NOCLIP);
    EXPECT_EQ(255, At<Qe_UByte>(pkBitmap, 3, 3));
    EXPECT_EQ(0, At<Qe_UByte>(pkBitmap, 1, 1));
    pkBitmap->FillRect(0, 3, 0, 0, 0xFFFFFFFFu, 0);
    pkBitmap->SetCliprect(0, 0, 3, 3);
    pkBitmap->FillRect(4, 0, 0, 0, 0xFFFFFFFFu, 0);
    EXPECT_EQ(0, At<Qe_UByte>(pkBitmap, 0, 0));
    pkBitmap->Release();
}

TEST_F(Vrel_BitmapPixelFormats, BlendedFillIsBitExact)
{
    // ARGB32 keeps every bit, so the fill's own arithmetic shows: colour d + floor((f - d) a / 256) per
    // channel, alpha a + (A(d) (255 - a)) / 255.
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ARGB32, 64, 64);
    // A fixed seed gives the same random targets and fill colours on every run.
    std::mt19937 kRandom(3);
    std::vector<Qe_UInt> kTargets(64 * 64);
    for (Qe_UInt i = 0; i < kTargets.size(); ++i)
    {
        kTargets[i] = kRandom();
        Put<Qe_UInt>(pkBitmap, i % 64, i / 64, kTargets[i]);
    }
    // Four rounds on the same pixels, each round's expected values becoming the next round's
    // targets, so any error carries into the following rounds.
    for (int iRound = 0; iRound < 4; ++iRound)
    {
        Qe_UInt uiFill = kRandom();
        if (iRound == 0)
        {
            uiFill &= 0x00FFFFFFu; // alpha 0
        }
        // Alpha 255 is lowered to 254 because an opaque fill stores the colour as it is (see the
        // opaque fill test) rather than by the blend formula checked here.
        if ((uiFill >> 24) == 255)
        {
            uiFill &= 0xFEFFFFFFu;
        }
        const Qe_UInt a = uiFill >> 24;
        pkBitmap->FillRect(64, 64, 0, 0, uiFill, 0);
        for (Qe_UInt i = 0; i < kTargets.size(); ++i)
        {
            const Qe_UInt d = kTargets[i];
            // For a = 128 over d = 0: alpha is 128 + 0 = 128, and a channel of f = 255 gives 0 +
            // floor(255 * 128 / 256) = 127.
            Qe_UInt uiExpected = (a + (d >> 24) * (255 - a) / 255) << 24;
            for (int s = 0; s <= 16; s += 8)
            {
                const int c = static_cast<int>((d >> s) & 0xFF);
                const int f = static_cast<int>((uiFill >> s) & 0xFF);
                // FloorDiv rather than / because f - c can be negative: c = 200, f = 0, a = 1
                // gives floor(-200 / 256) = -1, so the channel becomes 199.
                uiExpected |= static_cast<Qe_UInt>(c + FloorDiv((f - c) * static_cast<int>(a), 256)) << s;
            }
            ASSERT_EQ(uiExpected, At<Qe_UInt>(pkBitmap, i % 64, i / 64)) << std::hex << d << " " << uiFill;
            kTargets[i] = uiExpected;
        }
    }
    pkBitmap->Release();
}

// Each row puts one pixel at (1, 1), fills that pixel alone and compares the stored value. For the
// ARGB4444 target 0x0123 under 0x80000000, the nibbles widen to 0x11, 0x22, 0x33 and blend to 8,
// 17, 25, whose top nibbles 0, 1, 1 give 0xF011.
TEST_F(Vrel_BitmapPixelFormats, BlendedFillThroughEachFormatsConversions)
{
    struct Case
    {
        const char* pcName;
        Vrel::BitmapType eType;
        Qe_UInt uiBefore;
        Vrel_ColorARGB32 cFill;
        Qe_UInt uiAfter;
    };
    const Case akCases[] = {
        // Red 255 at alpha 128 over black: red 127, stored as the 5-bit red 15.
        {"RGB565 half red", Vrel::BM_RGB565, 0x0000, 0x80FF0000, 15u << 11},
        // A grey 565 pixel reads as one exact grey level and survives a zero-alpha fill.
        {"RGB565 grey kept", Vrel::BM_RGB565, (16u << 11) | (32u << 5) | 16u, 0x00FFFFFF,
         (16u << 11) | (32u << 5) | 16u},
        {"RGB555 half white", Vrel::BM_RGB555, 0x0000, 0x80FFFFFF, 0x3DEF},
        // A zero-alpha fill leaves the pixel as it was, RGB32's top byte included; a blend reads that byte
        // as opaque and writes 0xFF there.
        {"RGB32 zero alpha", Vrel::BM_RGB32, 0x00123456, 0x00FFFFFF, 0x00123456},
        {"RGB32 half", Vrel::BM_RGB32, 0x00000000, 0x80FF8040, 0xFF7F4020},
        // ARGB4444 ignores the stored alpha: the result of a blend is opaque; a zero-alpha fill keeps it.
        {"ARGB4444 translucent target", Vrel::BM_ARGB4444, 0x0123, 0x80000000, 0xF011},
        {"ARGB4444 zero alpha", Vrel::BM_ARGB4444, 0x0123, 0x00000000, 0x0123},
        {"RGB555 zero alpha keeps the unused bit", Vrel::BM_RGB555, 0x8421, 0x00FFFFFF, 0x8421},
        {"ARGB4444 half white", Vrel::BM_ARGB4444, 0x0000, 0x80FFFFFF, 0xF777},
        {"A8 half white", Vrel::BM_ALPHA8, 0x00, 0x80FFFFFF, 0x7F},
        {"A8 zero alpha", Vrel::BM_ALPHA8, 0x42, 0x00FF0000, 0x42},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Vrel_Bitmap* pkBitmap = Make(kCase.eType, 3, 2);
        // The bitmap is 3 wide, so pitch / 3 is the bytes per pixel and picks the access width for
        // pixel (1, 1).
        switch (pkBitmap->GetPitch() / 3)
        {
            case 4:
                Put<Qe_UInt>(pkBitmap, 1, 1, kCase.uiBefore);
                pkBitmap->FillRect(1, 1, 1, 1, kCase.cFill, 0);
                EXPECT_EQ(kCase.uiAfter, At<Qe_UInt>(pkBitmap, 1, 1));
                break;
            case 2:
                Put<Qe_UShort>(pkBitmap, 1, 1, static_cast<Qe_UShort>(kCase.uiBefore));
                pkBitmap->FillRect(1, 1, 1, 1, kCase.cFill, 0);
                EXPECT_EQ(kCase.uiAfter, At<Qe_UShort>(pkBitmap, 1, 1));
                break;
            default:
                Put<Qe_UByte>(pkBitmap, 1, 1, static_cast<Qe_UByte>(kCase.uiBefore));
                pkBitmap->FillRect(1, 1, 1, 1, kCase.cFill, 0);
                EXPECT_EQ(kCase.uiAfter, At<Qe_UByte>(pkBitmap, 1, 1));
                break;
        }
        pkBitmap->Release();
    }
}

// Any nonzero fill alpha, down to 1, sets the covered bits; the 5 x 2 fill at (6, 1) covers x
// 6..10 of rows 1 and 2 and must leave every other bit clear.
TEST_F(Vrel_BitmapPixelFormats, A1FillSetsEveryCoveredBitAndNoOther)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA1, 12, 3);
    ASSERT_EQ(2u, pkBitmap->GetPitch());
    for (Vrel_ColorARGB32 cFill : {0xFF000000u, 0x80000000u, 0x01000000u, 0xFFFFFFFFu})
    {
        pkBitmap->Clear(0);
        pkBitmap->FillRect(5, 2, 6, 1, cFill, 0);
        for (Qe_UInt y = 0; y < 3; ++y)
        {
            for (Qe_UInt x = 0; x < 12; ++x)
            {
                const bool bInside = x >= 6 && x <= 10 && y >= 1;
                EXPECT_EQ(bInside, A1At(pkBitmap, x, y))
                    << std::hex << cFill << std::dec << " " << x << "," << y;
            }
        }
    }
    // Pixel 9 of a row is bit 6 of the row's second byte.
    pkBitmap->Clear(0);
    pkBitmap->FillRect(1, 1, 9, 0, 0xFFFFFFFFu, 0);
    EXPECT_EQ(0x40, static_cast<Qe_UByte*>(pkBitmap->GetData())[1]);
    pkBitmap->Release();
}

// A5_2 is only read: neither fill, clipped or not, nor the polygon or the line changes the 0x5A
// bytes.
TEST_F(Vrel_BitmapPixelFormats, A52IsOnlyReadFrom)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA5_2, 4, 4);
    pkBitmap->Clear(0x5A);
    pkBitmap->FillRect(4, 4, 0, 0, 0xFFFFFFFFu, 0);
    pkBitmap->FillRect(4, 4, 0, 0, 0xFFFFFFFFu, Vrel_Bitmap::BLIT_NOCLIP);
    Vrel_Coord2D akTriangle[3] = {{0.0f, 0.0f}, {3.0f, 0.0f}, {0.0f, 3.0f}};
    pkBitmap->DrawPolygon(akTriangle, 3, 0xFF, 0);
    pkBitmap->DrawLine(Vrel_Vector2(0.0f, 0.0f), Vrel_Vector2(3.0f, 3.0f), 0xFF, 0, 1.0f, 0.0f);
    for (Qe_UInt i = 0; i < 16; ++i)
    {
        EXPECT_EQ(0x5A, static_cast<Qe_UByte*>(pkBitmap->GetData())[i]);
    }
    pkBitmap->Release();
}

// When an image is given, the size passed to CreateBitmap is ignored and the header's 0x012C = 300
// and 2 are used, so the clip rectangle ends at x 299.
TEST_F(Vrel_BitmapPixelFormats, RunLengthBitmapsTakeTheirSizeFromTheImageHeader)
{
    // Header: "Vrel", "_RLE", 8-bit units, width 300 and height 2 little-endian at offsets 16 and 20.
    std::vector<Qe_UByte> kImage(64, 0);
    std::memcpy(kImage.data(), "Vrel_RLE", 8);
    kImage[8] = 8;
    kImage[16] = 0x2C;
    kImage[17] = 0x01;
    kImage[20] = 2;
    const size_t uiBefore = Qe_GetUsedMemory();
    for (Vrel::BitmapType eType : {Vrel::BM_RGB32RLE8, Vrel::BM_RGB32RLE16})
    {
        Vrel_Bitmap* pkBitmap = m_pkScreen->CreateBitmap(eType, 1, 1, Vrel::BBT_ROM, kImage.data());
        ASSERT_NE(nullptr, pkBitmap);
        EXPECT_EQ(static_cast<Qe_UInt>(eType), pkBitmap->GetType());
        EXPECT_EQ(300u, pkBitmap->GetWidth());
        EXPECT_EQ(2u, pkBitmap->GetHeight());
        EXPECT_EQ(299u, pkBitmap->GetClipMaxX());
        // Lock returns the image pointer itself, and Unlock with any rectangle ends the lock.
        EXPECT_EQ(static_cast<void*>(kImage.data()), pkBitmap->Lock());
        EXPECT_TRUE(pkBitmap->IsLocked());
        pkBitmap->Unlock(1, 2, 3, 4);
        EXPECT_FALSE(pkBitmap->IsLocked());
        pkBitmap->Release();
    }
    // No buffer: the given size stands and there is no memory.
    Vrel_Bitmap* pkBare = m_pkScreen->CreateBitmap(Vrel::BM_RGB32RLE8, 7, 5, Vrel::BBT_VREL, nullptr);
    ASSERT_NE(nullptr, pkBare);
    EXPECT_EQ(7u, pkBare->GetWidth());
    EXPECT_EQ(nullptr, pkBare->GetData());
    pkBare->Release();
    EXPECT_EQ(uiBefore, Qe_GetUsedMemory());

    // A renderer-owned image is released with its bitmap.
    void* pvImage = Qe_Malloc(kImage.size());
    std::memcpy(pvImage, kImage.data(), kImage.size());
    // Given as BBT_VREL, the copied image belongs to the bitmap, and Release frees it, bringing
    // tracked memory back to uiBefore.
    Vrel_Bitmap* pkOwned = m_pkScreen->CreateBitmap(Vrel::BM_RGB32RLE16, 0, 0, Vrel::BBT_VREL, pvImage);
    pkOwned->Release();
    EXPECT_EQ(uiBefore, Qe_GetUsedMemory());
}
