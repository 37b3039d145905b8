// Bitmap base class: clip rectangle, fill and blit clipping, view and projection.
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_BitmapA8.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A bare bitmap without pixel memory that exposes the protected clip functions.
class ClipProbe : public Vrel_Bitmap
{
public:
    // Lock hands back no memory and the drawing overrides do nothing, so the probe exercises only
    // the base's size, clip, view and colour code.
    ClipProbe(Qe_UInt uiWidth, Qe_UInt uiHeight) : Vrel_Bitmap(uiWidth, uiHeight, Vrel::BBT_RAM) {}
    using Vrel_Bitmap::ClipBlitrect;
    using Vrel_Bitmap::ClipFillrect;
    void* Lock() override { return nullptr; }
    void Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt) override {}
    void DrawLine(const Vrel_Vector2&, const Vrel_Vector2&, Vrel_Color, Qe_UInt, float, float) override {}
    void DrawPolygon(Vrel_Coord2D*, Qe_UInt, Vrel_Color, Qe_UInt) override {}
    void Clear(Vrel_Color) override {}
    void FillRect(Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt) override {}
    Vrel_Color ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB) override
    {
        // Packs the channels as 0xRRGGBB with no alpha byte, e.g. (0x10, 0x20, 0x30) gives
        // 0x102030, the layout the ColorFromARGB expectations below are written in.
        return (static_cast<Qe_UInt>(ubR) << 16) | (static_cast<Qe_UInt>(ubG) << 8) | ubB;
    }
};

// The four bounds are inclusive pixel coordinates; each is a separate non-fatal expectation, so
// every differing bound is reported.
void ExpectClip(const Vrel_Bitmap& kBitmap, Qe_UInt uiMinX, Qe_UInt uiMinY, Qe_UInt uiMaxX, Qe_UInt uiMaxY)
{
    EXPECT_EQ(uiMinX, kBitmap.GetClipMinX());
    EXPECT_EQ(uiMinY, kBitmap.GetClipMinY());
    EXPECT_EQ(uiMaxX, kBitmap.GetClipMaxX());
    EXPECT_EQ(uiMaxY, kBitmap.GetClipMaxY());
}
} // namespace

TEST(Vrel_Bitmap, ConstructionDefaults)
{
    ClipProbe kBitmap(100, 50);
    EXPECT_EQ(static_cast<Qe_UInt>(Vrel::BM_UNKNWON), kBitmap.GetType());
    EXPECT_EQ(100u, kBitmap.GetWidth());
    EXPECT_EQ(50u, kBitmap.GetHeight());
    EXPECT_EQ(Vrel::BBT_RAM, kBitmap.GetBufferType());
    EXPECT_EQ(nullptr, kBitmap.GetScreen());
    EXPECT_EQ(nullptr, kBitmap.GetData());
    EXPECT_FALSE(kBitmap.IsLocked());
    // The default clip is the whole bitmap with inclusive maxima: 100 x 50 gives 0..99 and 0..49.
    ExpectClip(kBitmap, 0, 0, 99, 49);

    // The default view: near 1.0 is stored as 2.0, far 5000, 90 degrees, centred.
    EXPECT_EQ(2.0f, kBitmap.GetViewNear());
    EXPECT_EQ(5000.0f, kBitmap.GetViewFar());
    EXPECT_EQ(90.0f, kBitmap.GetViewFOV());
    EXPECT_EQ(1.0f, kBitmap.GetAspect());
    EXPECT_EQ(50.0f, kBitmap.GetViewCenter().x);
    EXPECT_EQ(25.0f, kBitmap.GetViewCenter().y);
    // t = tan(45 deg) x 2 = 2: (0,0) = 50 / 2, (1,1) = 25 / 2, (2,2) = 1 / 2.
    EXPECT_NEAR(25.0f, kBitmap.GetPrescaleMatrix()[0][0], 1e-4f);
    EXPECT_NEAR(12.5f, kBitmap.GetPrescaleMatrix()[1][1], 1e-4f);
    EXPECT_EQ(0.5f, kBitmap.GetPrescaleMatrix()[2][2]);
    EXPECT_EQ(0.0f, kBitmap.GetPrescaleMatrix()[0][1]);
}

TEST(Vrel_Bitmap, SetCliprectLimitsToTheBitmapAndNeverEmpties)
{
    struct Case
    {
        Qe_UInt auiIn[4];
        Qe_UInt auiOut[4];
    };
    // Each row is minX, minY, maxX, maxY in and then out, on a 100 x 100 bitmap. Values above 99
    // are lowered to 99, so (200, 0, 300, 10) becomes (99, 0, 99, 10); a minimum above its maximum
    // is lowered to it, so (10, 10, 5, 5) becomes the single pixel (5, 5, 5, 5), never an empty
    // rectangle.
    const Case akCases[] = {
        {{10, 10, 5, 5}, {5, 5, 5, 5}},       {{0, 0, 500, 500}, {0, 0, 99, 99}},
        {{20, 30, 40, 50}, {20, 30, 40, 50}}, {{200, 0, 300, 10}, {99, 0, 99, 10}},
        {{7, 7, 7, 7}, {7, 7, 7, 7}},
    };
    for (const Case& kCase : akCases)
    {
        ClipProbe kBitmap(100, 100);
        kBitmap.SetCliprect(kCase.auiIn[0], kCase.auiIn[1], kCase.auiIn[2], kCase.auiIn[3]);
        ExpectClip(kBitmap, kCase.auiOut[0], kCase.auiOut[1], kCase.auiOut[2], kCase.auiOut[3]);
    }
}

namespace
{
// One ClipFillrect call: size and position in, the expected return, then the four arguments as
// they should be afterwards.
struct FillCase
{
    const char* pcName;
    Qe_UInt uiWidth, uiHeight;
    Qe_Int iX, iY;
    // Every case expecting false also expects the four arguments back unchanged.
    bool bResult;
    Qe_UInt uiOutWidth, uiOutHeight;
    Qe_Int iOutX, iOutY;
};
} // namespace

// Against the clip (10, 20) .. (59, 69), a 30-wide fill at x -10 keeps columns 10..19, so it
// becomes width 10 at x 10. Rejection follows the last column x + width - 1: at x 6 with width 5
// it is 10, leaving 1 column; at x 5 it is 9 and the call returns false. A zero width goes through
// the same test, so it is accepted at x 30 but rejected at x 10. The huge widths check that x +
// width does not wrap.
TEST(Vrel_Bitmap, ClipFillrectAgainstAnInclusiveRectangle)
{
    // Clip rectangle (10, 20) .. (59, 69).
    const FillCase akCases[] = {
        {"inside", 5, 6, 12, 22, true, 5, 6, 12, 22},
        {"left overhang", 30, 5, -10, 30, true, 10, 5, 10, 30},
        {"both sides", 1000, 1000, -500, -500, true, 50, 50, 10, 20},
        {"ends on the maximum", 10, 10, 50, 60, true, 10, 10, 50, 60},
        {"one past the maximum", 11, 10, 50, 60, true, 10, 10, 50, 60},
        {"starts right of it", 5, 5, 60, 30, false, 5, 5, 60, 30},
        {"below it", 5, 5, 30, 70, false, 5, 5, 30, 70},
        {"ends left of it", 5, 5, 4, 30, false, 5, 5, 4, 30},
        {"ends on the minimum", 5, 5, 6, 30, true, 1, 5, 10, 30},
        {"ends just left of the minimum", 5, 5, 5, 30, false, 5, 5, 5, 30},
        {"zero width inside", 0, 5, 30, 30, true, 0, 5, 30, 30},
        {"zero width at the minimum", 0, 5, 10, 30, false, 0, 5, 10, 30},
        {"huge width does not wrap", 0xFFFFFFFFu, 1, 0x7FFFFFFF, 30, false, 0xFFFFFFFFu, 1, 0x7FFFFFFF, 30},
        {"huge width from far left", 0xFFFFFFFFu, 1, -0x7FFFFFFF, 30, true, 50, 1, 10, 30},
    };
    for (const FillCase& kCase : akCases)
    {
        ClipProbe kBitmap(100, 100);
        kBitmap.SetCliprect(10, 20, 59, 69);
        // ClipFillrect rewrites its arguments in place, so each case passes copies and compares
        // them afterwards.
        Qe_UInt uiWidth = kCase.uiWidth;
        Qe_UInt uiHeight = kCase.uiHeight;
        Qe_Int iX = kCase.iX;
        Qe_Int iY = kCase.iY;
        EXPECT_EQ(kCase.bResult, kBitmap.ClipFillrect(uiWidth, uiHeight, iX, iY)) << kCase.pcName;
        EXPECT_EQ(kCase.uiOutWidth, uiWidth) << kCase.pcName;
        EXPECT_EQ(kCase.uiOutHeight, uiHeight) << kCase.pcName;
        EXPECT_EQ(kCase.iOutX, iX) << kCase.pcName;
        EXPECT_EQ(kCase.iOutY, iY) << kCase.pcName;
    }
}

namespace
{
// One ClipBlitrect call: size, source position and target position in, the expected return, then
// those six values out.
struct BlitCase
{
    const char* pcName;
    Qe_UInt uiWidth, uiHeight, uiSrcX, uiSrcY;
    Qe_Int iX, iY;
    bool bResult;
    Qe_UInt uiOutWidth, uiOutHeight, uiOutSrcX, uiOutSrcY;
    Qe_Int iOutX, iOutY;
};
} // namespace

// Against a 40 x 30 source and the clip (10, 20) .. (59, 69). The source cuts first: 20 x 20 from
// (30, 25) keeps 10 columns and 5 rows. A target overhang moves the source start by as much: 10 x
// 10 at (5, 17) loses 5 columns and 3 rows and draws 5 x 7 from source (5, 3) at (10, 20). A
// rectangle just outside either edge is accepted with width 0, one further out is rejected; each
// rejection zeroes width and height and keeps the positions.
TEST(Vrel_Bitmap, ClipBlitrectAgainstSourceThenTarget)
{
    // Source 40 x 30; target clip rectangle (10, 20) .. (59, 69).
    const BlitCase akCases[] = {
        {"inside", 5, 5, 1, 2, 12, 22, true, 5, 5, 1, 2, 12, 22},
        {"source x at its width", 5, 5, 40, 0, 12, 22, false, 0, 0, 40, 0, 12, 22},
        {"source y at its height", 5, 5, 0, 30, 12, 22, false, 0, 0, 0, 30, 12, 22},
        {"cut to the source first", 20, 20, 30, 25, 12, 22, true, 10, 5, 30, 25, 12, 22},
        {"left and top overhang move the source", 10, 10, 0, 0, 5, 17, true, 5, 7, 5, 3, 10, 20},
        {"right overhang", 10, 5, 0, 0, 55, 30, true, 5, 5, 0, 0, 55, 30},
        {"touches the right edge from outside", 5, 5, 0, 0, 60, 30, true, 0, 5, 0, 0, 60, 30},
        {"beyond the right edge", 5, 5, 0, 0, 61, 30, false, 0, 0, 0, 0, 61, 30},
        {"touches the left edge from outside", 5, 5, 0, 0, 5, 30, true, 0, 5, 5, 0, 10, 30},
        {"beyond the left edge", 5, 5, 0, 0, 4, 30, false, 0, 0, 0, 0, 4, 30},
        {"huge size is cut by the source", 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 10, 20, true, 40, 30, 0, 0, 10,
         20},
    };
    ClipProbe kSource(40, 30);
    for (const BlitCase& kCase : akCases)
    {
        ClipProbe kTarget(100, 100);
        kTarget.SetCliprect(10, 20, 59, 69);
        Qe_UInt uiWidth = kCase.uiWidth;
        Qe_UInt uiHeight = kCase.uiHeight;
        Qe_UInt uiSrcX = kCase.uiSrcX;
        Qe_UInt uiSrcY = kCase.uiSrcY;
        Qe_Int iX = kCase.iX;
        Qe_Int iY = kCase.iY;
        EXPECT_EQ(kCase.bResult, kTarget.ClipBlitrect(&kSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iX, iY))
            << kCase.pcName;
        EXPECT_EQ(kCase.uiOutWidth, uiWidth) << kCase.pcName;
        EXPECT_EQ(kCase.uiOutHeight, uiHeight) << kCase.pcName;
        EXPECT_EQ(kCase.uiOutSrcX, uiSrcX) << kCase.pcName;
        EXPECT_EQ(kCase.uiOutSrcY, uiSrcY) << kCase.pcName;
        EXPECT_EQ(kCase.iOutX, iX) << kCase.pcName;
        EXPECT_EQ(kCase.iOutY, iY) << kCase.pcName;
    }
}

TEST(Vrel_Bitmap, SetViewAndItsWindowForm)
{
    ClipProbe kBitmap(200, 100);
    kBitmap.SetView(2.0f, Vrel_Vector2(1.5f, 0.5f), Vrel_Vector2(10.0f, -4.0f), 1.0f, 300.0f, 90.0f);
    EXPECT_EQ(2.0f, kBitmap.GetViewNear()); // below 2.0 is taken as 2.0
    EXPECT_EQ(300.0f, kBitmap.GetViewFar());
    EXPECT_EQ(2.0f, kBitmap.GetAspect());
    // The centre is the middle moved by the offset: 200 / 2 + 10 = 110 and 100 / 2 - 4 = 46.
    EXPECT_EQ(110.0f, kBitmap.GetViewCenter().x);
    EXPECT_EQ(46.0f, kBitmap.GetViewCenter().y);
    EXPECT_EQ(1.5f, kBitmap.GetViewScaling().x);
    EXPECT_EQ(-4.0f, kBitmap.GetViewOffset().y);
    // t = tan(45 deg) x 2 = 2: (0,0) = 1.5 x 100 / 2, (1,1) = 50 / 2 x (0.5 x 2).
    EXPECT_NEAR(75.0f, kBitmap.GetPrescaleMatrix()[0][0], 1e-3f);
    EXPECT_NEAR(25.0f, kBitmap.GetPrescaleMatrix()[1][1], 1e-3f);
    EXPECT_EQ(0.5f, kBitmap.GetPrescaleMatrix()[2][2]);

    // The window (-100, 0) .. (100, 50) onto 200 x 100: scale (1, 2), offset (100, 0).
    kBitmap.SetView(-100.0f, 0.0f, 100.0f, 50.0f);
    EXPECT_EQ(1.0f, kBitmap.GetViewScaling().x);
    EXPECT_EQ(2.0f, kBitmap.GetViewScaling().y);
    // The offset brings the window's left edge to 0: -(-100) x 1 = 100, and -0 x 2 = 0.
    EXPECT_EQ(100.0f, kBitmap.GetViewOffset().x);
    EXPECT_EQ(0.0f, kBitmap.GetViewOffset().y);
    // The window form also sets depth: near is stored as 2.0 again and far becomes 1000 instead of
    // 300.
    EXPECT_EQ(2.0f, kBitmap.GetViewNear());
    EXPECT_EQ(1000.0f, kBitmap.GetViewFar());
    EXPECT_EQ(2.0f, kBitmap.GetAspect()); // kept
}

TEST(Vrel_Bitmap, ProjectionAndBackprojection)
{
    ClipProbe kBitmap(100, 50);
    Vrel_Vector2 kOut(-1.0f, -1.0f);
    float vRHW = -1.0f;

    // Exactly at the near distance projects.
    EXPECT_TRUE(kBitmap.ProjectPoint(Vrel_Vector3(2.0f, -2.0f, 2.0f), kOut, &vRHW));
    EXPECT_EQ(1.0f, vRHW);
    EXPECT_NEAR(50.0f + 25.0f * 2.0f, kOut.x, 1e-3f);
    EXPECT_NEAR(25.0f - 12.5f * 2.0f, kOut.y, 1e-3f);

    // At z 8, rhw is 1 / (0.5 x 8) = 0.25, so x = 50 + 25 x 4 x 0.25 = 75; a null rhw pointer is
    // accepted.
    EXPECT_TRUE(kBitmap.ProjectPoint(Vrel_Vector3(4.0f, 0.0f, 8.0f), kOut, nullptr));
    EXPECT_NEAR(50.0f + 25.0f / 4.0f * 4.0f, kOut.x, 1e-3f);

    kOut = Vrel_Vector2(-1.0f, -1.0f);
    // Nearer than 2.0, beyond 5000 and at z 0 all fail; rhw reads 1 after the near-side failure
    // and 0 after the far-side one.
    EXPECT_FALSE(kBitmap.ProjectPoint(Vrel_Vector3(0.0f, 0.0f, 1.9f), kOut, &vRHW));
    EXPECT_EQ(1.0f, vRHW);
    EXPECT_FALSE(kBitmap.ProjectPoint(Vrel_Vector3(0.0f, 0.0f, 5001.0f), kOut, &vRHW));
    EXPECT_EQ(0.0f, vRHW);
    EXPECT_EQ(-1.0f, kOut.x); // untouched
    EXPECT_FALSE(kBitmap.ProjectPoint(Vrel_Vector3(0.0f, 0.0f, 0.0f), kOut, nullptr));

    // The ray through a screen point projects back onto that point at both ends.
    Vrel_Vector3 kStart;
    Vrel_Vector3 kEnd;
    kBitmap.BackprojectPoint(Vrel_Vector2(70.0f, 10.0f), kStart, kEnd);
    EXPECT_EQ(2.0f, kStart.z);
    EXPECT_EQ(5000.0f, kEnd.z);
    ASSERT_TRUE(kBitmap.ProjectPoint(kStart, kOut, nullptr));
    EXPECT_NEAR(70.0f, kOut.x, 1e-3f);
    EXPECT_NEAR(10.0f, kOut.y, 1e-3f);
    ASSERT_TRUE(kBitmap.ProjectPoint(kEnd, kOut, nullptr));
    EXPECT_NEAR(70.0f, kOut.x, 1e-2f);
    EXPECT_NEAR(10.0f, kOut.y, 1e-2f);
}

TEST(Vrel_Bitmap, ViewFrustumUsesTheWidenedClipCorners)
{
    ClipProbe kBitmap(100, 50);
    kBitmap.SetCliprect(10, 5, 60, 40);
    Vrel_Vector3 akVertices[8];
    // Vertices 0..3 lie at z 2 and 4..7 at z 5000; the inclusive clip corners are widened by 0.5,
    // so 10 and 60 become 9.5 and 60.5, the outer edges of the border pixels, and only the near
    // four are projected back.
    kBitmap.GetViewFrustum(akVertices, 0.5f);
    const float avX[4] = {9.5f, 60.5f, 60.5f, 9.5f};
    const float avY[4] = {4.5f, 4.5f, 40.5f, 40.5f};
    for (int i = 0; i < 4; ++i)
    {
        Vrel_Vector2 kOut;
        EXPECT_EQ(2.0f, akVertices[i].z);
        EXPECT_EQ(5000.0f, akVertices[i + 4].z);
        ASSERT_TRUE(kBitmap.ProjectPoint(akVertices[i], kOut, nullptr));
        EXPECT_NEAR(avX[i], kOut.x, 1e-3f) << i;
        EXPECT_NEAR(avY[i], kOut.y, 1e-3f) << i;
    }
}

TEST(Vrel_Bitmap, RecalculatePrescaleMatrixResizesLogically)
{
    ClipProbe kBitmap(100, 50);
    kBitmap.SetCliprect(10, 10, 20, 20);
    // The size becomes 40 x 30 and the clip resets to all of it, dropping the 10..20 clip.
    // GetViewFOV keeps the first angle, and the two angles scale x and y apart: (0,0) = 20 / (tan
    // 45 deg x 2) = 10, (1,1) = 15 / (tan 30 deg x 2), about 12.99, the 2 being the stored near.
    kBitmap.RecalculatePrescaleMatrix(40, 30, 1.0f, 800.0f, 90.0f, 60.0f);
    EXPECT_EQ(40u, kBitmap.GetWidth());
    EXPECT_EQ(30u, kBitmap.GetHeight());
    ExpectClip(kBitmap, 0, 0, 39, 29);
    EXPECT_EQ(2.0f, kBitmap.GetViewNear());
    EXPECT_EQ(800.0f, kBitmap.GetViewFar());
    EXPECT_EQ(90.0f, kBitmap.GetViewFOV());
    EXPECT_EQ(20.0f, kBitmap.GetViewCenter().x);
    EXPECT_EQ(15.0f, kBitmap.GetViewCenter().y);
    EXPECT_NEAR(20.0f / (1.0f * 2.0f), kBitmap.GetPrescaleMatrix()[0][0], 1e-3f);
    EXPECT_NEAR(15.0f / (std::tan(30.0f * 0.017453292f) * 2.0f), kBitmap.GetPrescaleMatrix()[1][1], 1e-3f);
    EXPECT_EQ(0.5f, kBitmap.GetPrescaleMatrix()[2][2]);
}

TEST(Vrel_Bitmap, BaseBodiesOfColourAndPalette)
{
    ClipProbe kBitmap(4, 4);
    // On the base a palette entry set here reads back as 0, GetPalette overwrites its outputs with
    // 0, and ColorToRGB returns false without touching its outputs.
    kBitmap.SetPalette(3, 0x11, 0x22, 0x33);
    Qe_UByte ubR = 1, ubG = 2, ubB = 3;
    kBitmap.GetPalette(3, ubR, ubG, ubB);
    EXPECT_EQ(0, ubR);
    EXPECT_EQ(0, ubG);
    EXPECT_EQ(0, ubB);
    EXPECT_EQ(0u, kBitmap.GetPalette(3));
    EXPECT_FALSE(kBitmap.HasAlpha());
    ubR = 9;
    EXPECT_FALSE(kBitmap.ColorToRGB(0x123456, ubR, ubG, ubB));
    EXPECT_EQ(9, ubR);
    // The base drops the alpha; premultiplying rounds each channel of a x c / 255.
    EXPECT_EQ(0x102030u, kBitmap.ColorFromARGB(0x80, 0x10, 0x20, 0x30));
    // Per channel: 255 x 128 / 255 = 128 gives 0x80, 128 x 128 / 255 (about 64.3) gives 0x40 and
    // 63 x 128 / 255 (about 31.6) gives 0x1F, so the expected values keep the whole part of each
    // quotient.
    EXPECT_EQ(0x80401Fu, kBitmap.PremulColorFromARGB(0x80, 0xFF, 0x80, 0x3F));
    EXPECT_EQ(0x000000u, kBitmap.PremulColorFromARGB(0, 0xFF, 0xFF, 0xFF));
    EXPECT_EQ(0xFFFFFFu, kBitmap.PremulColorFromARGB(0xFF, 0xFF, 0xFF, 0xFF));
}

TEST(Vrel_Bitmap, EmptyBitmapKeepsItsViewUnset)
{
    // A zero width skips the view setup: near and the prescale stay 0 rather than taking the
    // defaults.
    ClipProbe kBitmap(0, 10);
    EXPECT_EQ(0.0f, kBitmap.GetViewNear());
    EXPECT_EQ(0.0f, kBitmap.GetPrescaleMatrix()[2][2]);
}

TEST_F(VrelFixture, ViewChangesReachTheScreensRenderState)
{
    Vrel_Screen* pkScreen = MakeScreen(Vrel::BM_RGB565, 100, 50);
    ASSERT_NE(nullptr, pkScreen);
    Vrel_Bitmap* pkBitmap = pkScreen->CreateBitmap(Vrel::BM_ALPHA8, 100, 50, Vrel::BBT_VREL, nullptr);
    ASSERT_NE(nullptr, pkBitmap);
    EXPECT_EQ(pkScreen, pkBitmap->GetScreen());

    // The flag is set before each view change so the expectation after it shows that SetView, and
    // then RecalculatePrescaleMatrix, clear it.
    pkScreen->RenderState.Set(Vrel_RenderState::I_TEXMATVALID, true);
    pkBitmap->SetView(1.0f, Vrel_Vector2(2.0f, 1.0f), Vrel_Vector2(0.0f, 0.0f), 2.0f, 100.0f, 90.0f);
    EXPECT_NEAR(50.0f, pkScreen->RenderState.GetValue(Vrel_RenderState::BASEDEPTH), 1e-3f);
    EXPECT_FALSE(pkScreen->RenderState.GetBool(Vrel_RenderState::I_TEXMATVALID));

    pkScreen->RenderState.Set(Vrel_RenderState::I_TEXMATVALID, true);
    pkBitmap->RecalculatePrescaleMatrix(100, 50, 2.0f, 100.0f, 90.0f, 90.0f);
    EXPECT_FALSE(pkScreen->RenderState.GetBool(Vrel_RenderState::I_TEXMATVALID));

    // Bitmaps read the screen's render state.
    pkScreen->RenderState.Set(Vrel_RenderState::ALPHA, 77);
    // A value set on the screen after the bitmap was created is read through the bitmap's
    // GetState.
    EXPECT_EQ(77, pkBitmap->GetState(Vrel_RenderState::ALPHA).iValue);

    pkBitmap->Release();
    pkScreen->Release();
}
