// The screen: buffers and their flip order, forwarding and broadcasting, factory, post-divide.
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_Pattern.h"
#include "renderer/Vrel_Polygon.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_Texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Finds which of the first uiCount buffers is the active bitmap by comparing pointers; 99 means
// none matched, and no checked index can equal it.
Qe_UInt ActiveIndex(Vrel_Screen* pkScreen, Qe_UInt uiCount)
{
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        if (pkScreen->GetActiveBitmap() == pkScreen->GetBuffer(i))
        {
            return i;
        }
    }
    return 99;
}

// Does the same search for the display bitmap, with 99 again meaning no match.
Qe_UInt DisplayIndex(Vrel_Screen* pkScreen, Qe_UInt uiCount)
{
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        if (pkScreen->GetDisplayBitmap() == pkScreen->GetBuffer(i))
        {
            return i;
        }
    }
    return 99;
}

Qe_UInt Pixel32(Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y)
{
    Qe_UInt uiValue;
    // Row y starts at y times the pitch and each pixel takes 4 bytes; memcpy reads the value
    // without casting the byte pointer to an integer pointer.
    std::memcpy(&uiValue, static_cast<Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch() + x * 4, 4);
    return uiValue;
}

void SetPixel32(Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y, Qe_UInt uiValue)
{
    // Writes a 32-bit pixel at the same offset that Pixel32 reads from.
    std::memcpy(static_cast<Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch() + x * 4, &uiValue, 4);
}
} // namespace

TEST_F(VrelFixture, ScreensFlipTheirBuffersInTurn)
{
    // The counts run from 1 to 8, and with 1 buffer the active and display indices are both 0.
    for (Qe_UInt n = 1; n <= 8; ++n)
    {
        SCOPED_TRACE(::testing::Message() << n << " buffers");
        Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_RGB565, 6, 4, n);
        ASSERT_NE(nullptr, pkScreen);
        EXPECT_TRUE(pkScreen->IsValid());
        EXPECT_EQ(m_pkVrel, pkScreen->GetOwner());
        EXPECT_EQ(pkScreen, pkScreen->GetScreen());
        EXPECT_EQ(static_cast<Qe_UInt>(Vrel::BM_RGB565), pkScreen->GetType());
        for (Qe_UInt i = 0; i < n; ++i)
        {
            ASSERT_NE(nullptr, pkScreen->GetBuffer(i));
            EXPECT_EQ(pkScreen, pkScreen->GetBuffer(i)->GetScreen());
            for (Qe_UInt j = 0; j < i; ++j)
            {
                // Every pair of buffers must have its own memory.
                EXPECT_NE(pkScreen->GetBuffer(i)->GetData(), pkScreen->GetBuffer(j)->GetData());
            }
        }
        // Active 0 and display n - 1 after construction; each flip advances both, the display buffer
        // trailing the active one.
        for (Qe_UInt uiFlips = 0; uiFlips <= 2 * n + 1; ++uiFlips)
        {
            // With n = 3 and 4 flips, the active index is 4 % 3 = 1 and the display index is (4 +
            // 2) % 3 = 0; the loop runs to 2n + 1 so that the order wraps twice.
            EXPECT_EQ(uiFlips % n, ActiveIndex(pkScreen, n)) << uiFlips << " flips";
            EXPECT_EQ((uiFlips + n - 1) % n, DisplayIndex(pkScreen, n)) << uiFlips << " flips";
            // The screen reads as its active buffer.
            EXPECT_EQ(pkScreen->GetActiveBitmap()->GetData(), pkScreen->GetData());
            // Six RGB565 pixels of 2 bytes each give a pitch of 12.
            EXPECT_EQ(12u, pkScreen->GetPitch());
            pkScreen->Flip(0);
        }
        pkScreen->Release();
    }
}

TEST_F(VrelFixture, ScreenOverCallerBuffers)
{
    // 8 by 4 32-bit words, one for each pixel of an 8x4 RGB32 buffer.
    std::vector<Qe_UInt> kFirst(8 * 4);
    std::vector<Qe_UInt> kSecond(8 * 4);
    void* apvBuffers[2] = {kFirst.data(), kSecond.data()};
    // Memory use is taken before any screen exists, so the later check can count only the
    // renderer's own allocations.
    const size_t uiBefore = Qe_GetUsedMemory();
    Vrel_Screen* pkScreen = m_pkVrel->CreateScreen(Vrel::BM_RGB32, 8, 4, 2, apvBuffers, Vrel::BBT_RAM);
    ASSERT_NE(nullptr, pkScreen);
    EXPECT_EQ(kFirst.data(), pkScreen->GetBuffer(0)->GetData());
    EXPECT_EQ(kSecond.data(), pkScreen->GetBuffer(1)->GetData());
    EXPECT_EQ(Vrel::BBT_RAM, pkScreen->GetBuffer(1)->GetBufferType());
    EXPECT_EQ(kFirst.data(), pkScreen->GetData());
    // Eight pixels of 4 bytes each give a pitch of 32.
    EXPECT_EQ(32u, pkScreen->GetPitch());
    // With two buffers, the display starts on buffer 1 while buffer 0 is active.
    EXPECT_EQ(pkScreen->GetBuffer(1), pkScreen->GetDisplayBitmap());

    pkScreen->Clear(0x00ABCDEF);
    // Index 31 is the last pixel, so the clear covered the whole active buffer and left the other
    // one untouched.
    EXPECT_EQ(0x00ABCDEFu, kFirst[31]);
    EXPECT_EQ(0u, kSecond[0]);
    pkScreen->Flip(0);
    EXPECT_EQ(kSecond.data(), pkScreen->GetData());
    pkScreen->Clear(0x00123456);
    EXPECT_EQ(0x00123456u, kSecond[0]);
    EXPECT_EQ(pkScreen->GetBuffer(0), pkScreen->GetDisplayBitmap());

    pkScreen->Release(); // the caller's memory is left alone
    // The value cleared into the caller's buffer is still there after Release.
    EXPECT_EQ(0x00ABCDEFu, kFirst[0]);

    // Without a memory array every buffer is without memory, as its buffer type gives none.
    pkScreen = m_pkVrel->CreateScreen(Vrel::BM_RGB32, 8, 4, 2, nullptr, Vrel::BBT_RAM);
    ASSERT_NE(nullptr, pkScreen);
    EXPECT_EQ(nullptr, pkScreen->GetBuffer(1)->GetData());
    pkScreen->Release();

    // The same overload with renderer-owned memory.
    void* apvNone[3] = {nullptr, nullptr, nullptr};
    pkScreen = m_pkVrel->CreateScreen(Vrel::BM_ALPHA8, 8, 4, 3, apvNone, Vrel::BBT_VREL);
    ASSERT_NE(nullptr, pkScreen);
    // Three 8x4 ALPHA8 buffers of 32 bytes each, plus one Vrel_Polygon_TextureFrame; Release must
    // bring the count back to the baseline.
    EXPECT_EQ(uiBefore + 3 * 32 + sizeof(Vrel_Polygon_TextureFrame), Qe_GetUsedMemory());
    pkScreen->Release();
    EXPECT_EQ(uiBefore, Qe_GetUsedMemory());
}

TEST_F(VrelFixture, ScreenStartsItsRenderStateAndTextureFrame)
{
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_RGB565, 4, 4);
    EXPECT_EQ(pkScreen, pkScreen->RenderState.m_kParent);
    const float* pvFrame =
        static_cast<const float*>(pkScreen->RenderState.GetPtr(Vrel_RenderState::I_TEXMATCACHE));
    ASSERT_NE(nullptr, pvFrame);
    // The nine floats of the texture frame cache start at zero, and I_TEXMATVALID starts false.
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(0.0f, pvFrame[i]);
    }
    EXPECT_FALSE(pkScreen->RenderState.GetBool(Vrel_RenderState::I_TEXMATVALID));
    // The line-pattern factor starts at 1/32.
    EXPECT_EQ(0.03125f, pkScreen->RenderState.GetValue(Vrel_RenderState::I_LINPATFACTOR));
    pkScreen->Release();
}

TEST_F(VrelFixture, ScreenWithoutBuffersDrawsNothing)
{
    // With zero buffers there is no active bitmap, and every drawing, locking and clip call must
    // return without touching memory.
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_RGB32, 4, 4, 0);
    ASSERT_NE(nullptr, pkScreen);
    EXPECT_EQ(nullptr, pkScreen->GetActiveBitmap());
    EXPECT_EQ(nullptr, pkScreen->Lock());
    pkScreen->Unlock(0, 0, 0, 0);
    pkScreen->Clear(0);
    pkScreen->FillRect(4, 4, 0, 0, 0xFFFFFFFF, 0);
    pkScreen->Flip(0);
    pkScreen->SetCliprect(1, 1, 2, 2);
    // Colour conversion gives 0 because there is no active buffer to convert with.
    EXPECT_EQ(0u, pkScreen->ColorFromRGB(255, 255, 255));
    EXPECT_NE(nullptr, pkScreen->RenderState.GetPtr(Vrel_RenderState::I_TEXMATCACHE));
    pkScreen->Release();
}

TEST_F(VrelFixture, ScreenCreatesBitmapsOfKnownFormatsOnly)
{
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_RGB565, 4, 4);
    // A raw type number, BM_UNKNWON and BM_QUANTITY itself all give null instead of a bitmap.
    EXPECT_EQ(nullptr, pkScreen->CreateBitmap(12, 4, 4, Vrel::BBT_VREL, nullptr));
    EXPECT_EQ(nullptr, pkScreen->CreateBitmap(Vrel::BM_UNKNWON, 4, 4, Vrel::BBT_VREL, nullptr));
    EXPECT_EQ(nullptr, pkScreen->CreateBitmap(Vrel::BM_QUANTITY, 4, 4, Vrel::BBT_VREL, nullptr));
    // Each type from BM_RGB32 up to, but not including, BM_QUANTITY must build from the same
    // 64-byte image.
    for (Qe_UInt uiType = Vrel::BM_RGB32; uiType < Vrel::BM_QUANTITY; ++uiType)
    {
        std::vector<Qe_UByte> kImage(64, 0);
        kImage[16] = 4;
        kImage[20] = 4;
        Vrel_Bitmap* pkBitmap = pkScreen->CreateBitmap(uiType, 4, 4, Vrel::BBT_RAM, kImage.data());
        ASSERT_NE(nullptr, pkBitmap) << uiType;
        EXPECT_EQ(uiType, pkBitmap->GetType());
        EXPECT_EQ(pkScreen, pkBitmap->GetScreen());
        pkBitmap->Release();
    }

    const Vrel_ColorARGB32 acColors[2] = {0xFFFF0000, 0xFF00FF00};
    Vrel_Pattern* pkPattern = pkScreen->CreatePattern(acColors, 2, nullptr);
    EXPECT_NE(nullptr, pkPattern);
    // The pattern is freed with delete, not with Release.
    delete pkPattern;
    pkScreen->Release();
}

TEST_F(VrelFixture, ClipRectangleAndViewAreSharedWithEveryBuffer)
{
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_ARGB32, 10, 8, 3);
    // The maximum x of 50 lies beyond the width of 10 and is clamped to 9; the same rectangle must
    // then appear on the screen and on all three buffers.
    pkScreen->SetCliprect(2, 3, 50, 6);
    for (Vrel_Bitmap* pkBitmap : {static_cast<Vrel_Bitmap*>(pkScreen), pkScreen->GetBuffer(0),
                                  pkScreen->GetBuffer(1), pkScreen->GetBuffer(2)})
    {
        EXPECT_EQ(2u, pkBitmap->GetClipMinX());
        EXPECT_EQ(3u, pkBitmap->GetClipMinY());
        EXPECT_EQ(9u, pkBitmap->GetClipMaxX());
        EXPECT_EQ(6u, pkBitmap->GetClipMaxY());
    }

    // A fill on the screen lands in the active buffer, clipped by its rectangle.
    pkScreen->Flip(0);
    // After one flip buffer 1 is active, so the clear and the fill go there.
    pkScreen->Clear(0);
    // The 10x10 fill from the origin is clipped to x 2 to 9 and y 3 to 6; the probes sit just
    // inside and just outside its corners.
    pkScreen->FillRect(10, 10, 0, 0, 0xFF112233u, 0);
    Vrel_Bitmap* pkActive = pkScreen->GetBuffer(1);
    EXPECT_EQ(0u, Pixel32(pkActive, 1, 3));
    EXPECT_EQ(0u, Pixel32(pkActive, 2, 2));
    EXPECT_EQ(0xFF112233u, Pixel32(pkActive, 2, 3));
    EXPECT_EQ(0xFF112233u, Pixel32(pkActive, 9, 6));
    EXPECT_EQ(0u, Pixel32(pkActive, 9, 7));

    // The six-argument SetView passes near plane and scaling on to every buffer.
    pkScreen->SetView(1.0f, Vrel_Vector2(2.0f, 2.0f), Vrel_Vector2(1.0f, 1.0f), 3.0f, 900.0f, 60.0f);
    for (Qe_UInt i = 0; i < 3; ++i)
    {
        EXPECT_EQ(3.0f, pkScreen->GetBuffer(i)->GetViewNear());
        EXPECT_EQ(2.0f, pkScreen->GetBuffer(i)->GetViewScaling().x);
    }
    EXPECT_EQ(900.0f, pkScreen->GetViewFar());
    // The four-argument form leaves the scaling at 2.0 from the call before.
    pkScreen->SetView(0.0f, 0.0f, 5.0f, 4.0f);
    EXPECT_EQ(2.0f, pkScreen->GetBuffer(2)->GetViewScaling().x);

    // Resizing to 5x4 changes the width of the screen and its buffers, and pulls the clip maximum
    // y down to 3.
    pkScreen->RecalculatePrescaleMatrix(5, 4, 2.0f, 100.0f, 90.0f, 90.0f);
    EXPECT_EQ(5u, pkScreen->GetWidth());
    EXPECT_EQ(5u, pkScreen->GetBuffer(0)->GetWidth());
    EXPECT_EQ(3u, pkScreen->GetBuffer(0)->GetClipMaxY());
    pkScreen->Release();
}

TEST_F(VrelFixture, ScreenForwardsToTheActiveBuffer)
{
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_RGB565, 4, 4, 2);
    // In RGB565 white is 0xFFFF, pure red is 0xF800, and 0x001F converts back to a blue of 255.
    EXPECT_EQ(0xFFFFu, pkScreen->ColorFromRGB(255, 255, 255));
    EXPECT_EQ(0xF800u, pkScreen->ColorFromARGB(0, 255, 0, 0));
    Qe_UByte ubR = 0, ubG = 0, ubB = 0;
    EXPECT_TRUE(pkScreen->ColorToRGB(0x001F, ubR, ubG, ubB));
    EXPECT_EQ(255, ubB);
    // A non-indexed format reads palette entry 0 as 0, and setting an entry must not fail.
    EXPECT_EQ(0u, pkScreen->GetPalette(0));
    pkScreen->SetPalette(0, 0x123456);
    EXPECT_FALSE(pkScreen->HasAlpha());

    // Locking locks the active buffer; the screen keeps its copy of the flag until the next Lock or Flip.
    EXPECT_EQ(pkScreen->GetBuffer(0)->GetData(), pkScreen->Lock());
    EXPECT_TRUE(pkScreen->GetBuffer(0)->IsLocked());
    EXPECT_TRUE(pkScreen->IsLocked());
    pkScreen->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(pkScreen->GetBuffer(0)->IsLocked());
    EXPECT_TRUE(pkScreen->IsLocked());
    pkScreen->Flip(0);
    // The screen's own lock flag is reset by Flip.
    EXPECT_FALSE(pkScreen->IsLocked());

    // SetActiveBuffer and ShowBuffer select buffers directly, outside the flip order.
    pkScreen->SetActiveBuffer(0);
    EXPECT_EQ(pkScreen->GetBuffer(0), pkScreen->GetActiveBitmap());
    EXPECT_EQ(pkScreen->GetBuffer(0)->GetData(), pkScreen->GetData());
    pkScreen->ShowBuffer(0);
    EXPECT_EQ(pkScreen->GetBuffer(0), pkScreen->GetDisplayBitmap());
    pkScreen->Release();
}

TEST_F(VrelFixture, PostDivideTableOfArgbScreens)
{
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_ARGB32, 4, 2);
    Vrel_Bitmap* pkPremul = pkScreen->CreateBitmap(Vrel::BM_ARGB32, 4, 2, Vrel::BBT_VREL, nullptr);
    struct Case
    {
        Qe_UByte ubAlpha;
        Qe_UByte ubIn;
        Qe_UByte ubOut;
    };
    // Each case gives an alpha, the premultiplied value written to all three colour channels, and
    // the value expected back; alpha passes through unchanged, and alpha 0 gives 0.
    const Case akCases[] = {{255, 128, 128}, {128, 128, 255}, {1, 1, 255}, {2, 1, 127},
                            {200, 100, 127}, {7, 7, 254},     {0, 99, 0},  {90, 0, 0}};
    for (Qe_UInt i = 0; i < 8; ++i)
    {
        const Case& kCase = akCases[i];
        // Case i goes to pixel (i % 4, i / 4) of the 4x2 bitmap.
        SetPixel32(pkPremul, i % 4, i / 4,
                   (static_cast<Qe_UInt>(kCase.ubAlpha) << 24) | (static_cast<Qe_UInt>(kCase.ubIn) << 16) |
                       (static_cast<Qe_UInt>(kCase.ubIn) << 8) | kCase.ubIn);
    }
    // Both the screen and the source must be locked; the non-zero clear shows that every checked
    // pixel was written.
    pkScreen->Lock();
    pkScreen->Clear(0x5A5A5A5A);
    pkPremul->Lock();
    pkScreen->PostDivideARGB32(pkPremul, 0, 0, 0, 0, 4, 2);
    for (Qe_UInt i = 0; i < 8; ++i)
    {
        const Case& kCase = akCases[i];
        const Qe_UInt uiOut = kCase.ubOut;
        EXPECT_EQ((static_cast<Qe_UInt>(kCase.ubAlpha) << 24) | (uiOut << 16) | (uiOut << 8) | uiOut,
                  Pixel32(pkScreen->GetActiveBitmap(), i % 4, i / 4))
            << int(kCase.ubAlpha) << " " << int(kCase.ubIn);
    }

    // Clipped like a blit: only the overlapping part is written.
    pkScreen->Clear(0);
    // Source origin (1, 0) and destination (2, 1) with a 4x4 size overlap the 4x2 screen only in
    // pixels (2, 1) and (3, 1).
    pkScreen->PostDivideARGB32(pkPremul, 1, 0, 2, 1, 4, 4);
    EXPECT_EQ(0x80FFFFFFu, Pixel32(pkScreen->GetActiveBitmap(), 2, 1)); // source (1, 0)
    EXPECT_EQ(0x01FFFFFFu, Pixel32(pkScreen->GetActiveBitmap(), 3, 1)); // source (2, 0)
    EXPECT_EQ(0u, Pixel32(pkScreen->GetActiveBitmap(), 1, 1));
    EXPECT_EQ(0u, Pixel32(pkScreen->GetActiveBitmap(), 3, 0));

    // Unlocked bitmaps are reported and left alone.
    pkScreen->Clear(0);
    // With the source unlocked the call only prints a message; the next case does the same with
    // the screen unlocked.
    pkPremul->Unlock(0, 0, 0, 0);
    ::testing::internal::CaptureStdout();
    pkScreen->PostDivideARGB32(pkPremul, 0, 0, 0, 0, 4, 2);
    EXPECT_EQ("[---] Vrel_Screen::PostDivideARGB32: pkBitmapPremul is not locked !\n",
              ::testing::internal::GetCapturedStdout());
    pkPremul->Lock();
    pkScreen->Unlock(0, 0, 0, 0);
    ::testing::internal::CaptureStdout();
    pkScreen->PostDivideARGB32(pkPremul, 0, 0, 0, 0, 4, 2);
    EXPECT_EQ("[---] Vrel_Screen::PostDivideARGB32: active screen buffer is not locked !\n",
              ::testing::internal::GetCapturedStdout());
    // Neither failed call wrote to the screen.
    EXPECT_EQ(0u, Pixel32(pkScreen->GetActiveBitmap(), 0, 0));
    // A null source is accepted, and nothing is checked after it.
    pkScreen->PostDivideARGB32(nullptr, 0, 0, 0, 0, 4, 2);
    pkPremul->Release();
    pkScreen->Release();

    // Screens of other formats have no table and do nothing.
    Vrel_Screen* pkRgb = MakeScreen(Vrel::BM_RGB32, 4, 2);
    Vrel_Bitmap* pkSource = pkRgb->CreateBitmap(Vrel::BM_ARGB32, 4, 2, Vrel::BBT_VREL, nullptr);
    pkSource->Clear(0x80808080);
    pkSource->Lock();
    pkRgb->Lock();
    pkRgb->Clear(0);
    // An RGB32 screen leaves its pixels at 0 even with a locked ARGB32 source.
    pkRgb->PostDivideARGB32(pkSource, 0, 0, 0, 0, 4, 2);
    EXPECT_EQ(0u, Pixel32(pkRgb->GetActiveBitmap(), 0, 0));
    pkSource->Release();
    pkRgb->Release();
}

TEST_F(VrelFixture, CopyBufferCopiesFromTheDisplayBufferToTheActiveOne)
{
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_RGB32, 5, 4, 2);
    Vrel_Bitmap* pkActive = pkScreen->GetActiveBitmap();
    Vrel_Bitmap* pkDisplay = pkScreen->GetDisplayBitmap();
    ASSERT_NE(pkActive, pkDisplay);
    pkActive->Clear(0);
    for (Qe_UInt y = 0; y < 4; ++y)
    {
        for (Qe_UInt x = 0; x < 5; ++x)
        {
            // The high half holds y and the low half holds x + 1, so every pixel differs and none
            // is 0.
            SetPixel32(pkDisplay, x, y, 0x00010000u * y + x + 1);
        }
    }
    // Origin (1, 2) with width 3 and height 5 is clipped to rows 2 and 3 of the 4-row bitmaps, so
    // x 1 to 3 of those rows are copied.
    pkScreen->CopyBuffer(1, 2, 3, 5); // clipped to the bitmaps
    for (Qe_UInt y = 0; y < 4; ++y)
    {
        for (Qe_UInt x = 0; x < 5; ++x)
        {
            const bool bCopied = x >= 1 && x <= 3 && y >= 2;
            EXPECT_EQ(bCopied ? Pixel32(pkDisplay, x, y) : 0u, Pixel32(pkActive, x, y)) << x << "," << y;
        }
    }
    // CopyBuffer leaves the active buffer unlocked.
    EXPECT_FALSE(pkActive->IsLocked());
    pkScreen->Release();
}

TEST_F(VrelFixture, ScreenCreatesTexturesAndPrimitives)
{
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_RGB565, 4, 4);
    // Both sides, 16 and 8, are powers of two.
    Vrel_Texture* pkTexture = pkScreen->CreateTexture(Vrel::BM_RGB565, 16, 8, 1);
    ASSERT_NE(nullptr, pkTexture);
    EXPECT_TRUE(pkTexture->IsValid());
    pkTexture->Release();
    // An invalid texture (a side that is no power of two) is deleted again.
    EXPECT_EQ(nullptr, pkScreen->CreateTexture(Vrel::BM_RGB565, 15, 8, 0));

    Vrel_Primitive* pkPrimitive = pkScreen->CreatePrimitive(Vrel_Primitive::CLF_XY, 5, 0xFFFFFFFFu);
    ASSERT_NE(nullptr, pkPrimitive);
    // The primitive holds as many coordinates as were asked for.
    EXPECT_EQ(5, pkPrimitive->GetCount(Vrel_Primitive::BT_COORD));
    pkPrimitive->Release();
    pkScreen->Release();
}
