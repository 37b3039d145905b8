// The renderer library object: reference counting, global tables, pixel memory, renderer registry.
#include "tests/renderer/VrelFixture.h"

#include "base/Trov_Statistic.h"
#include "renderer/Vrel_DebugFont.h"
#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_Matrix2.h"
#include "renderer/Vrel_Matrix3.h"
#include "renderer/Vrel_Polygon.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_Vector2.h"
#include "renderer/Vrel_Vector3.h"

#include <gtest/gtest.h>

namespace
{
// Fixed pointer values for the factories to return; the tests only compare them by identity and
// never use them as renderers.
Vrel_Renderer* const cpkFirstRenderer = reinterpret_cast<Vrel_Renderer*>(0x1000);
Vrel_Renderer* const cpkSecondRenderer = reinterpret_cast<Vrel_Renderer*>(0x2000);
// FirstFactory stores the bitmap it was given here, so the registry test can check that
// CreateRenderer passes its target through.
Vrel_Bitmap* s_pkFactoryTarget = nullptr;

Vrel_Renderer* FirstFactory(Vrel_Bitmap* pkTarget)
{
    s_pkFactoryTarget = pkTarget;
    return cpkFirstRenderer;
}

Vrel_Renderer* SecondFactory(Vrel_Bitmap*)
{
    return cpkSecondRenderer;
}
} // namespace

// Init is reference counted: a second Init returns the same instance, and only the second Exit
// removes the statistic object and the renderer registry, leaving tracked memory where it started.
TEST(Vrel, InitIsCountedAndTheLastExitTearsDown)
{
    const size_t uiBefore = Qe_GetUsedMemory();
    Vrel* pkFirst = Vrel::Init();
    ASSERT_NE(nullptr, pkFirst);
    EXPECT_NE(nullptr, g_pkStatistic);
    EXPECT_EQ(pkFirst, Vrel::Init());

    // After the first of two Exits the library still stands: the statistic object remains and
    // registering succeeds.
    Vrel::Exit();
    EXPECT_NE(nullptr, g_pkStatistic);
    EXPECT_TRUE(Vrel::RegisterRenderer(1, &FirstFactory));

    Vrel::Exit();
    EXPECT_EQ(nullptr, g_pkStatistic);
    EXPECT_FALSE(Vrel::RegisterRenderer(1, &FirstFactory));
    EXPECT_EQ(uiBefore, Qe_GetUsedMemory());

    // A further Init builds everything again, with an empty registry.
    Vrel* pkAgain = Vrel::Init();
    ASSERT_NE(nullptr, pkAgain);
    EXPECT_NE(nullptr, g_pkStatistic);
    // Id 1 was registered before the teardown, yet the rebuilt registry has no factory for it.
    EXPECT_EQ(nullptr, pkAgain->CreateRenderer(1, nullptr));
    Vrel::Exit();
    EXPECT_EQ(nullptr, g_pkStatistic);
}

// A stray Exit must not push the count below zero: a single Init and Exit afterwards still end
// with the statistic object gone.
TEST(Vrel, ExitWithoutInitTearsNothingDownAndDoesNotUnbalanceTheCount)
{
    Vrel::Exit();
    EXPECT_EQ(nullptr, g_pkStatistic);
    EXPECT_FALSE(Vrel::RegisterRenderer(3, &SecondFactory)); // registering needs an instance

    ASSERT_NE(nullptr, Vrel::Init());
    Vrel::Exit();
    EXPECT_EQ(nullptr, g_pkStatistic);
}

TEST_F(VrelFixture, StartUpBuildsTheGlobalTables)
{
    EXPECT_EQ(1.0f, Vrel_Vector2::UNIT_X.x);
    EXPECT_EQ(1.0f, Vrel_Vector2::UNIT_Y.y);
    EXPECT_EQ(1.0f, Vrel_Vector3::UNIT_Z.z);
    EXPECT_EQ(1.0f, Vrel_Matrix2::IDENTITY[1][1]);
    EXPECT_EQ(1.0f, Vrel_Matrix3::IDENTITY[2][2]);
    EXPECT_EQ(0.0f, Vrel_Matrix3::IDENTITY[2][1]);
    EXPECT_FLOAT_EQ(1e-6f, Vrel_Matrix3::EPSILON);

    // 255 exp(-(i/32)^2), truncated.
    EXPECT_EQ(255, g_Vrel_ubFilter[0]);
    // i = 32 gives 255 e^-1 ≈ 93.8, truncated to 93; i = 64 gives 255 e^-4 ≈ 4.7, truncated to 4.
    EXPECT_EQ(93, g_Vrel_ubFilter[32]);
    EXPECT_EQ(4, g_Vrel_ubFilter[64]);
    // round(255 (i/255)^(1/2.2)).
    EXPECT_EQ(0, g_Vrel_ubGammaRamp[0]);
    // 128 gives 255 (128/255)^(1/2.2) ≈ 186.4, rounded to 186.
    EXPECT_EQ(186, g_Vrel_ubGammaRamp[128]);
    EXPECT_EQ(255, g_Vrel_ubGammaRamp[255]);

    EXPECT_NE(nullptr, Vrel_PolyGetClippedBuffer1(16));
    EXPECT_NE(nullptr, Vrel_PolyGetClippedBuffer2(16));
}

// A request no larger than the current buffer returns the same pointer; a larger one may move it,
// and later smaller requests keep the larger buffer. The second buffer is separate storage.
TEST_F(VrelFixture, ClippedVertexBuffersOnlyGrow)
{
    Vrel_Coord2D* pkSmall = Vrel_PolyGetClippedBuffer1(4);
    ASSERT_NE(nullptr, pkSmall);
    EXPECT_EQ(pkSmall, Vrel_PolyGetClippedBuffer1(16));
    Vrel_Coord2D* pkLarge = Vrel_PolyGetClippedBuffer1(1000);
    ASSERT_NE(nullptr, pkLarge);
    pkLarge[999].x = 1.0f; // the whole quantity is addressable
    EXPECT_EQ(pkLarge, Vrel_PolyGetClippedBuffer1(10));
    EXPECT_NE(pkLarge, Vrel_PolyGetClippedBuffer2(10));
}

// Registering an id that already has a factory fails and keeps the first one; an id with no
// factory makes CreateRenderer return nullptr.
TEST_F(VrelFixture, RendererRegistryKeepsTheFirstFactoryPerId)
{
    EXPECT_TRUE(Vrel::RegisterRenderer(7, &FirstFactory));
    EXPECT_FALSE(Vrel::RegisterRenderer(7, &SecondFactory));
    EXPECT_TRUE(Vrel::RegisterRenderer(8, &SecondFactory));

    // Only an address to compare against; FirstFactory stores it and never reads through it.
    Vrel_Bitmap* pkTarget = reinterpret_cast<Vrel_Bitmap*>(0x4000);
    EXPECT_EQ(cpkFirstRenderer, m_pkVrel->CreateRenderer(7, pkTarget));
    EXPECT_EQ(pkTarget, s_pkFactoryTarget);
    EXPECT_EQ(cpkSecondRenderer, m_pkVrel->CreateRenderer(8, nullptr));
    EXPECT_EQ(nullptr, m_pkVrel->CreateRenderer(9, nullptr));
}

// With no input the hooks report nothing: no key, no mouse, no error. The coordinates keep the 11
// and 22 set before the calls, and RequestTermination raises the abort flag.
TEST_F(VrelFixture, InputHooksAndFlags)
{
    EXPECT_EQ(0u, m_pkVrel->GetKey());
    Qe_UInt uiX = 11;
    Qe_UInt uiY = 22;
    EXPECT_FALSE(m_pkVrel->GetMouse(uiX, uiY));
    m_pkVrel->GetMousePos(uiX, uiY);
    EXPECT_EQ(11u, uiX);
    EXPECT_EQ(22u, uiY);
    EXPECT_EQ(0u, m_pkVrel->GetErrorCode());
    EXPECT_FALSE(m_pkVrel->CheckAbortFlag());
    m_pkVrel->RequestTermination();
    EXPECT_TRUE(m_pkVrel->CheckAbortFlag());
}

namespace
{
// One row of the allocation table: format, size and the exact tracked bytes AllocBitmapBuffer must
// take, e.g. RGB32 3 x 2 is 3 * 2 * 4 = 24.
struct AllocCase
{
    Qe_UInt uiType;
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    size_t uiBytes; // 0: refused
};
} // namespace

TEST_F(VrelFixture, AllocBitmapBufferSizesPerType)
{
    const AllocCase akCases[] = {
        {Vrel::BM_RGB32, 3, 2, 24},
        {Vrel::BM_ARGB32, 5, 1, 20},
        {Vrel::BM_RGB565, 7, 3, 42},
        {Vrel::BM_RGB555, 1, 1, 2},
        {Vrel::BM_ARGB4444, 10, 10, 200},
        {Vrel::BM_ALPHA8, 9, 4, 36},
        {Vrel::BM_ALPHA5_2, 4, 9, 36},
        {Vrel::BM_ALPHA1, 12, 3, 4}, // 36 / 8, rounded down
        {Vrel::BM_ALPHA1, 16, 3, 6}, // what the A1 class asks for a width of 12
        {Vrel::BM_ALPHA1, 1, 1, 0},  // less than a byte: nothing
        {Vrel::BM_UNKNWON, 4, 4, 0},
        {Vrel::BM_RGB32RLE8, 4, 4, 0},
        {Vrel::BM_RGB32RLE16, 4, 4, 0},
        {Vrel::BM_QUANTITY, 4, 4, 0},
        // Empty and absurd sizes are refused instead of wrapping.
        {Vrel::BM_RGB32, 0, 10, 0},
        {Vrel::BM_RGB32, 10, 0, 0},
        {Vrel::BM_RGB32, 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
        {Vrel::BM_RGB32, 0x40000000u, 4, 0},  // a 4 GiB row does not fit a 32-bit pitch
        {Vrel::BM_ALPHA8, 0x80000000u, 1, 0}, // beyond the signed coordinate range
        {Vrel::BM_ALPHA8, 1, 0x80000000u, 0},
        {Vrel::BM_RGB32, 0x40000001u, 1, 0}, // 4 x (2^30 + 1) would wrap to 4 bytes in 32 bits
    };
    // Each case is measured by the change in tracked memory, so the allocator may take neither
    // more nor less than the listed bytes, and freeing must give back exactly that.
    for (const AllocCase& kCase : akCases)
    {
        const size_t uiBefore = Qe_GetUsedMemory();
        void* pvBlock =
            m_pkVrel->AllocBitmapBuffer(kCase.uiType, Vrel::BBT_VREL, kCase.uiWidth, kCase.uiHeight);
        SCOPED_TRACE(::testing::Message()
                     << "type " << kCase.uiType << " " << kCase.uiWidth << " x " << kCase.uiHeight);
        // A refused size must give nullptr and leave tracked memory untouched.
        if (kCase.uiBytes == 0)
        {
            EXPECT_EQ(nullptr, pvBlock);
            EXPECT_EQ(uiBefore, Qe_GetUsedMemory());
            continue;
        }
        ASSERT_NE(nullptr, pvBlock);
        EXPECT_EQ(uiBefore + kCase.uiBytes, Qe_GetUsedMemory());
        m_pkVrel->FreeBitmapBuffer(pvBlock, Vrel::BBT_VREL);
        EXPECT_EQ(uiBefore, Qe_GetUsedMemory());
    }
}

// Only BBT_VREL memory belongs to the renderer: it allocates no other kind, freeing under BBT_RAM
// or BBT_ROM leaves the block allocated, and BBT_VREL releases its 16 bytes. Freeing nullptr must
// simply return.
TEST_F(VrelFixture, OnlyRendererOwnedMemoryIsAllocatedAndFreed)
{
    EXPECT_EQ(nullptr, m_pkVrel->AllocBitmapBuffer(Vrel::BM_RGB32, Vrel::BBT_RAM, 4, 4));
    EXPECT_EQ(nullptr, m_pkVrel->AllocBitmapBuffer(Vrel::BM_RGB32, Vrel::BBT_ROM, 4, 4));

    void* pvBlock = Qe_Malloc(16);
    const size_t uiWithBlock = Qe_GetUsedMemory();
    m_pkVrel->FreeBitmapBuffer(pvBlock, Vrel::BBT_RAM);
    m_pkVrel->FreeBitmapBuffer(pvBlock, Vrel::BBT_ROM);
    EXPECT_EQ(uiWithBlock, Qe_GetUsedMemory());
    m_pkVrel->FreeBitmapBuffer(pvBlock, Vrel::BBT_VREL);
    EXPECT_EQ(uiWithBlock - 16, Qe_GetUsedMemory());
    m_pkVrel->FreeBitmapBuffer(nullptr, Vrel::BBT_VREL);
}

// Nine buffers are refused whether the renderer allocates them or the caller hands them in; eight
// are accepted, with index 7 the last.
TEST_F(VrelFixture, ScreensHoldAtMostEightBuffers)
{
    EXPECT_EQ(nullptr, MakeScreen(Vrel::BM_RGB565, 4, 4, 9));
    void* apvBuffers[9] = {};
    EXPECT_EQ(nullptr, m_pkVrel->CreateScreen(Vrel::BM_RGB565, 4, 4, 9, apvBuffers, Vrel::BBT_RAM));
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_RGB565, 4, 4, 8);
    ASSERT_NE(nullptr, pkScreen);
    EXPECT_NE(nullptr, pkScreen->GetBuffer(7));
    pkScreen->Release();
}

// The final Exit frees the enlarged coordinate, projected and clipped buffers along with the debug
// font, so tracked memory returns to its value before Init.
TEST(Vrel, LastExitReleasesTheSharedBuffersAndTheDebugFont)
{
    const size_t uiBefore = Qe_GetUsedMemory();
    ASSERT_NE(nullptr, Vrel::Init());
    DebugFont_Init();
    EXPECT_TRUE(Vrel_Primitive::ResizeGlobalCoordBuffer(1000));
    EXPECT_TRUE(Vrel_Primitive::ResizeGlobalProjectedBuffer(1000));
    EXPECT_NE(nullptr, Vrel_PolyGetClippedBuffer2(1000));
    EXPECT_LT(uiBefore, Qe_GetUsedMemory());
    Vrel::Exit();
    EXPECT_EQ(uiBefore, Qe_GetUsedMemory());
}
