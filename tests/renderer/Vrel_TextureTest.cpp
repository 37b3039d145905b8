// Textures: validity and geometry of the level chain, locking, clip rectangles and aspect per level.
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_Texture.h"

#include <gtest/gtest.h>

namespace
{
// Fixture that gives every test a 16x16 RGB565 screen to build its textures on, and releases that
// screen after the test.
class TextureTest : public VrelFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the screen is made, and torn down only after the
        // screen is released, so the screen exists only inside the base fixture's lifetime.
        VrelFixture::SetUp();
        m_pkScreen = MakeScreen(Vrel::BM_RGB565, 16, 16);
        // A null screen fails the set-up at once.
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        m_pkScreen->Release();
        VrelFixture::TearDown();
    }

    // The screen shared by the test's textures; the level bitmaps report this same pointer as
    // their screen.
    Vrel_Screen* m_pkScreen = nullptr;
};
} // namespace

// With 0 mip-maps only level 0 exists. For 256x128 the shifts are log2 of the sizes (256 = 2^8,
// 128 = 2^7), and the masks are size minus one moved into the upper 16 bits (255 << 16, 127 <<
// 16). Any level past the count, near (1) or far (1000), gives null.
TEST_F(TextureTest, PowerOfTwoSizesMakeOneFullSizeBitmapPerLevel)
{
    Vrel_Texture* pkTexture = new Vrel_Texture(m_pkScreen, Vrel::BM_ARGB32, 256, 128, 0);
    ASSERT_TRUE(pkTexture->IsValid());
    EXPECT_FALSE(pkTexture->IsLocked());
    EXPECT_EQ(0u, pkTexture->GetMipMapCount());
    EXPECT_EQ(8u, pkTexture->GetPitchShift());
    EXPECT_EQ(7u, pkTexture->GetHeightShift());
    EXPECT_EQ(255u << 16, pkTexture->GetWidthMask());
    EXPECT_EQ(127u << 16, pkTexture->GetHeightMask());
    Vrel_Bitmap* pkLevel0 = pkTexture->GetBitmap(0);
    ASSERT_NE(nullptr, pkLevel0);
    EXPECT_EQ(Qe_UInt(Vrel::BM_ARGB32), pkLevel0->GetType());
    EXPECT_EQ(256u, pkLevel0->GetWidth());
    EXPECT_EQ(128u, pkLevel0->GetHeight());
    EXPECT_EQ(m_pkScreen, pkLevel0->GetScreen());
    EXPECT_EQ(nullptr, pkTexture->GetBitmap(1));
    EXPECT_EQ(nullptr, pkTexture->GetBitmap(1000));
    pkTexture->Release();

    // An 8x4 chain of 10 mip-maps has 11 levels, 0 to 10, and each level is expected to keep the
    // full width of 8 instead of halving.
    Vrel_Texture* pkChain = new Vrel_Texture(m_pkScreen, Vrel::BM_RGB565, 8, 4, 10);
    ASSERT_TRUE(pkChain->IsValid());
    EXPECT_EQ(10u, pkChain->GetMipMapCount());
    for (Qe_UInt i = 0; i <= 10; ++i)
    {
        ASSERT_NE(nullptr, pkChain->GetBitmap(i));
        EXPECT_EQ(8u, pkChain->GetBitmap(i)->GetWidth());
    }
    pkChain->Release();
}

// The constructor returns an object even for bad arguments; validity is read afterwards and
// invalid textures are released like valid ones. The cases: 100 and 96 are not powers of two;
// 16x16 accepts 10 mip-maps but not 11; BM_QUANTITY is refused as a format; a 1x1 ALPHA8 texture
// is valid.
TEST_F(TextureTest, BadSizesAndLongChainsAreInvalid)
{
    struct Case
    {
        Qe_UInt uiFormat, uiWidth, uiHeight, uiMipMaps;
        bool bValid;
    };
    const Case akCases[] = {
        {Vrel::BM_RGB565, 100, 64, 0, false},  {Vrel::BM_RGB565, 64, 96, 0, false},
        {Vrel::BM_RGB565, 16, 16, 11, false},  {Vrel::BM_RGB565, 16, 16, 10, true},
        {Vrel::BM_QUANTITY, 16, 16, 0, false}, {Vrel::BM_ALPHA8, 1, 1, 0, true},
    };
    for (const Case& c : akCases)
    {
        Vrel_Texture* pkTexture =
            new Vrel_Texture(m_pkScreen, c.uiFormat, c.uiWidth, c.uiHeight, c.uiMipMaps);
        // The message names the failing case, because the loop stops at no single case.
        EXPECT_EQ(c.bValid, pkTexture->IsValid())
            << c.uiWidth << "x" << c.uiHeight << " format " << c.uiFormat << " mip-maps " << c.uiMipMaps;
        pkTexture->Release();
    }
}

// Lock returns the bitmap of the locked level and marks both it and the texture. A second Lock
// while one level is held gives null. Unlock takes only a rectangle, not a level, and releases
// whichever level is locked.
TEST_F(TextureTest, OnlyOneLevelIsLockedAtATime)
{
    Vrel_Texture* pkTexture = new Vrel_Texture(m_pkScreen, Vrel::BM_RGB565, 16, 16, 2);
    Vrel_Bitmap* pkLevel = pkTexture->Lock(1, false);
    ASSERT_EQ(pkTexture->GetBitmap(1), pkLevel);
    EXPECT_TRUE(pkLevel->IsLocked());
    EXPECT_TRUE(pkTexture->IsLocked());
    EXPECT_EQ(nullptr, pkTexture->Lock(0, true));
    pkTexture->Unlock(0, 0, 15, 15);
    EXPECT_FALSE(pkTexture->IsLocked());
    EXPECT_FALSE(pkLevel->IsLocked());

    // The chain has levels 0 to 2, so level 3 is refused and nothing stays locked.
    EXPECT_EQ(nullptr, pkTexture->Lock(3, true)); // no such level
    EXPECT_FALSE(pkTexture->IsLocked());
    EXPECT_NE(nullptr, pkTexture->Lock(2, true));
    pkTexture->Unlock(0, 0, 0, 0);
    pkTexture->Unlock(0, 0, 0, 0); // unlocking twice is harmless
    pkTexture->Release();
}

// The clip rectangle set on the texture is halved per level with integer halving: (8, 4, 40, 20)
// gives (4, 2, 20, 10), then (2, 1, 10, 5).
TEST_F(TextureTest, ClipRectangleHalvesFromLevelToLevel)
{
    Vrel_Texture* pkTexture = new Vrel_Texture(m_pkScreen, Vrel::BM_ALPHA8, 64, 64, 2);
    pkTexture->SetCliprect(8, 4, 40, 20);
    const Qe_UInt auiExpected[3][4] = {{8, 4, 40, 20}, {4, 2, 20, 10}, {2, 1, 10, 5}};
    for (Qe_UInt i = 0; i < 3; ++i)
    {
        const Vrel_Bitmap* pkLevel = pkTexture->GetBitmap(i);
        EXPECT_EQ(auiExpected[i][0], pkLevel->GetClipMinX()) << "level " << i;
        EXPECT_EQ(auiExpected[i][1], pkLevel->GetClipMinY()) << "level " << i;
        EXPECT_EQ(auiExpected[i][2], pkLevel->GetClipMaxX()) << "level " << i;
        EXPECT_EQ(auiExpected[i][3], pkLevel->GetClipMaxY()) << "level " << i;
    }
    pkTexture->Release();
}

// The view is set on level 0 only. After SetAspect on the texture, level 1 is expected to carry
// the same aspect, scaling, offset, near, far and field of view as level 0.
TEST_F(TextureTest, AspectReachesEveryLevelWithLevelZerosView)
{
    Vrel_Texture* pkTexture = new Vrel_Texture(m_pkScreen, Vrel::BM_RGB565, 32, 32, 1);
    pkTexture->GetBitmap(0)->SetView(1.0f, Vrel_Vector2(2.0f, 3.0f), Vrel_Vector2(4.0f, 5.0f), 10.0f, 900.0f,
                                     60.0f);
    pkTexture->SetAspect(1.5f);
    for (Qe_UInt i = 0; i < 2; ++i)
    {
        const Vrel_Bitmap* pkLevel = pkTexture->GetBitmap(i);
        EXPECT_EQ(1.5f, pkLevel->GetAspect()) << "level " << i;
        EXPECT_EQ(2.0f, pkLevel->GetViewScaling().x) << "level " << i;
        EXPECT_EQ(5.0f, pkLevel->GetViewOffset().y) << "level " << i;
        EXPECT_EQ(10.0f, pkLevel->GetViewNear()) << "level " << i;
        EXPECT_EQ(900.0f, pkLevel->GetViewFar()) << "level " << i;
        EXPECT_EQ(60.0f, pkLevel->GetViewFOV()) << "level " << i;
    }
    pkTexture->Release();
}
