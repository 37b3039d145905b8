/*
 * Checks the Vrel graphics wrapper from creation through clipping, refresh and layer merging, the
 * image table, blits and drawing primitives. Most tests build the wrapper through the fixture's
 * Make and then do one of two things: draw onto the real screen and read pixels back from the draw
 * buffer (DrawPixel) or the device (DevicePixel), or point the render target at a CRecordingBitmap
 * and compare the renderer calls it logged, argument by argument, with ExpectCall. The wrapper is
 * a registry singleton, so tests that build one per case call TearDown at the end of each case,
 * and CGfxWrapVrelCreateTest creates and deletes its own wrapper. PNG inputs are written to the
 * test output directory and deleted in TearDown.
 */
#include "platform/linux/GfxWrapVrel.h"

#include "base/GUIException.h"
#include "resources/GUIImageData.h"
#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"
#include "core/platform/GfxEnv.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/codecs/Vupo_Bitmap.h"
#include "tests/core/PaintedObject.h"
#include "tests/core/TraceRecorder.h"
#include "tests/platform/GfxVrelFixture.h"
#include "tests/platform/PngWriter.h"
#include "tests/platform/RecordingBitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The filter flag the wrapper starts with (see GetBlitFlags after Make). The wrapper passes it as
// the flags argument of its blits, so the expected argument lists below contain it.
const Qe_UInt cuiBilinear = Vrel_Bitmap::BLIT_BILINEAR;

// Expects a recorded call with exactly these arguments (floats to a hundred-thousandth).
void ExpectCall(const CRecordingBitmap::Call_t& rkCall, const std::string& kName,
                const std::vector<double>& avArgs)
{
    EXPECT_EQ(rkCall.m_kName, kName);
    // An ASSERT inside a helper returns only from the helper. With a wrong argument count the
    // arguments are not compared, but the calling test goes on and is already marked failed.
    ASSERT_EQ(rkCall.m_avArgs.size(), avArgs.size()) << kName;
    for (size_t i = 0; i < avArgs.size(); ++i)
    {
        // Arguments are recorded as doubles. Packed colours and flags therefore compare exactly,
        // while floats such as angles in radians may differ by up to 1e-5.
        EXPECT_NEAR(rkCall.m_avArgs[i], avArgs[i], 1e-5) << kName << " argument " << i;
    }
}

std::string PngPath(const std::string& kName)
{
    // The path looks like <output dir>/gfxvrel-1234-alpha.png. Two calls with the same name in one
    // process write the same file.
    return std::string(SKYLET_TEST_OUTPUT_DIR) + "/gfxvrel-" + std::to_string(::getpid()) + "-" + kName +
           ".png";
}

// A w x h PNG, opaque or with a transparent left half.
std::string WritePng(const std::string& kName, unsigned uiWidth, unsigned uiHeight, bool bAlpha)
{
    std::vector<pngwriter::Rgba_t> kPixels;
    for (unsigned y = 0; y < uiHeight; ++y)
    {
        for (unsigned x = 0; x < uiWidth; ++x)
        {
            // Pixel (x, y) has red 10x, green 20y and blue 200. With alpha, the columns below
            // width / 2 are transparent, so a width of 4 makes columns 0 and 1 transparent and a
            // width of 3 only column 0.
            kPixels.push_back({static_cast<uint8_t>(10 * x), static_cast<uint8_t>(20 * y), 200,
                               static_cast<uint8_t>(bAlpha && x < uiWidth / 2 ? 0 : 255)});
        }
    }
    const std::string kPath = PngPath(kName);
    // A failed write is reported, but the path is still returned, so a later load of that path
    // fails with its own error.
    EXPECT_TRUE(pngwriter::Write(kPath, uiWidth, uiHeight, kPixels, bAlpha));
    return kPath;
}

// An object that fills itself with one colour.
class CFillObject : public CGUIObject
{
public:
    CFillObject(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH,
                Qe_UInt uiColor)
        : CGUIObject(pkParent, vX, vY, vW, vH), m_uiColor(uiColor)
    {
    }
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        // This stays null unless a test sets it. Once set, each draw is logged into the same list
        // as the environment's wait and copy events, which shows their order.
        if (m_pkEvents != nullptr)
        {
            m_pkEvents->push_back("draw");
        }
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(GetAbsRect());
        return true;
    }
    // Both fields are public so a test can change them between redraw passes.
    std::vector<std::string>* m_pkEvents = nullptr;
    Qe_UInt m_uiColor;
};

class CGfxWrapVrelTest : public CGfxVrelFixture
{
protected:
    void TearDown() override
    {
        // The fixture tears down first; then the files collected through Png are deleted.
        CGfxVrelFixture::TearDown();
        for (const std::string& kPath : m_akPngs)
        {
            std::remove(kPath.c_str());
        }
    }
    std::string Png(const std::string& kName, unsigned uiWidth, unsigned uiHeight, bool bAlpha)
    {
        m_akPngs.push_back(WritePng(kName, uiWidth, uiHeight, bAlpha));
        return m_akPngs.back();
    }
    std::vector<std::string> m_akPngs;
};
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Set-up, screens and target
// ---------------------------------------------------------------------------------------------------------

TEST_F(CGfxWrapVrelTest, TheMainScreenIsBuiltOnTheDrawBufferInTheDevicesFormat)
{
    struct Case_t
    {
        Qe_UInt m_uiBits;
        Qe_UInt m_uiBitmapType;
        CGUICommonEnums::ImageType_t m_eScreenFormat;
    } akCases[] = {{32, Vrel::BM_RGB32, CGUICommonEnums::BGRA_8888},
                   {16, Vrel::BM_RGB565, CGUICommonEnums::RGB_565}};
    for (const Case_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_uiBits);
        CTraceRecorder kLog;
        Make(64, 32, kCase.m_uiBits);
        // The recorder is made before Make, so it sees the init message, and only once.
        EXPECT_EQ(kLog.Count("DEBUG: CGfxWrapVrel::Init OK!\n"), 1u);
        EXPECT_EQ(Gfx().GetWrapperName(), Qe_String("Vrel"));
        EXPECT_EQ(Gfx().GetScreenFormat(), kCase.m_eScreenFormat);
        EXPECT_EQ(&CGUIComponentManager::GetInstance().GetGfxWrap(), &Gfx());
        ASSERT_EQ(Gfx().GetNumberOfScreens(), 1u);
        EXPECT_EQ(Gfx().GetScreenConfig(0).uiID, 0u);
        EXPECT_EQ(Gfx().GetScreenConfig(0).uiScreenCount, 1u);
        Vrel_Screen* pkScreen = Gfx().GetScreen();
        ASSERT_NE(pkScreen, nullptr);
        EXPECT_EQ(pkScreen->GetType(), kCase.m_uiBitmapType);
        EXPECT_EQ(pkScreen->GetWidth(), 64u);
        EXPECT_EQ(pkScreen->GetHeight(), 32u);
        // The screen draws straight into the environment's draw buffer instead of into memory of
        // its own.
        EXPECT_EQ(pkScreen->GetActiveBitmap()->GetData(), Env().GetDrawBuffer())
            << "drawing lands in the draw buffer";
        EXPECT_EQ(Gfx().GetRenderBitmap(), pkScreen);
        EXPECT_TRUE(pkScreen->GetActiveBitmap()->IsLocked());
        EXPECT_EQ(Gfx().GetPhysicalScreenWidth(), 64u);
        EXPECT_EQ(Gfx().GetVirtualScreenHeight(), 32u);
        // Defaults after creation: bilinear blits, optimized blits on, line width 1 and white as
        // the drawing colour.
        EXPECT_EQ(Gfx().GetBlitFlags(), cuiBilinear);
        EXPECT_EQ(pkScreen->RenderState.GetInt(Vrel_RenderState::OPTIMIZED_BLIT), 1);
        EXPECT_FLOAT_EQ(pkScreen->RenderState.GetValue(Vrel_RenderState::LINEWIDTH), 1.0f);
        EXPECT_EQ(pkScreen->RenderState.GetUInt(Vrel_RenderState::COLOR1),
                  pkScreen->ColorFromRGB(255, 255, 255));
        // Each case builds its own wrapper with Make, so this case's wrapper is torn down before
        // the next case.
        TearDown();
    }
}

TEST(CGfxWrapVrelCreateTest, CreateInstanceNeedsAnEnvironmentAndRegistersOnce)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    {
        CTraceRecorder kLog;
        // Without an environment, creation fails, logs one error line and registers nothing.
        EXPECT_FALSE(CGfxWrapVrel::CreateInstance(nullptr));
        ASSERT_EQ(kLog.Lines().size(), 1u);
        EXPECT_NE(kLog.Lines()[0].find("): ERROR: no valid GfxEnv.\n"), std::string::npos);
        EXPECT_FALSE(rkRegistry.HasGfxWrap());
    }
    static Qe_UByte aubMemory[16 * 8 * 4];
    void* apvBuffers[1] = {aubMemory};
    // A framebuffer environment of 16 x 8 ARGB_8888 pixels with one buffer, which aubMemory's 16 *
    // 8 * 4 = 512 bytes hold exactly.
    CGfxEnv kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, 16, 8, 1, apvBuffers, false);
    ASSERT_TRUE(CGfxWrapVrel::CreateInstance(&kEnv));
    ASSERT_TRUE(rkRegistry.HasGfxWrap());
    CGfxWrapVrel& rkGfx = static_cast<CGfxWrapVrel&>(rkRegistry.GetGfxWrap());
    // The screen uses the caller's buffer as its pixel memory.
    EXPECT_EQ(rkGfx.GetScreen()->GetActiveBitmap()->GetData(), aubMemory);
    // A second creation is refused while a wrapper is registered.
    EXPECT_FALSE(CGfxWrapVrel::CreateInstance(&kEnv)) << "one wrapper only";
    // The wrapper is removed so the registry is empty for later tests.
    rkRegistry.DeleteGfxWrap();
}

TEST(CGfxWrapVrelCreateTest, AScreenThatCannotBeMadeFailsStartUpAndLeavesNothingRegistered)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    static Qe_UByte aubMemory[16 * 8 * 4];
    void* apvBuffers[1] = {aubMemory};
    struct Case_t
    {
        const char* m_pcName;
        CGUICommonEnums::ImageType_t m_eFormat;
        void** m_ppvBuffers;
        const char* m_pcError;
    } akCases[] = {
        {"no buffers", CGUICommonEnums::ARGB_8888, nullptr,
         "CGfxWrapVrel::CreateScreen: Neither Vrel_DEFAULT_BITMAP_TYPE is defined nor CreateScreen() is "
         "implemented. Screen cannot be created.\n"},
        {"format without a screen", CGUICommonEnums::ARGB_4444, apvBuffers,
         "CGfxWrapVrel::InitMainLayer: The main screen could not be created.\n"},
    };
    for (const Case_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcName);
        // The first case has no buffers at all. The second uses ARGB_4444, which GetBitmapFormat
        // maps to BM_UNKNWON, so no screen can be built for it.
        CGfxEnv kEnv(CGfxEnv::SM_FRAMEBUFFER, kCase.m_eFormat, 16, 8, 1, kCase.m_ppvBuffers, false);
        CTraceRecorder kLog;
        // Here creation throws rather than returning false, and the half-built wrapper must not
        // stay registered.
        EXPECT_THROW(CGfxWrapVrel::CreateInstance(&kEnv), CGUIException);
        EXPECT_FALSE(rkRegistry.HasGfxWrap());
        // Nor does the environment keep calling the wrapper that is gone.
        LayerConfiguration_t kLayer;
        std::memset(&kLayer, 0, sizeof(kLayer));
        kLayer.m_uiLayerID = 5;
        ASSERT_TRUE(kEnv.AddLayer(kLayer));
        EXPECT_FALSE(kEnv.SetActiveLayerID(5, false));
        // Each case logs its own error exactly once.
        EXPECT_EQ(kLog.Count(std::string("): ERROR: ") + kCase.m_pcError), 1u);
    }
}

TEST_F(CGfxWrapVrelTest, BitmapFormatsFollowTheImageType)
{
    const struct
    {
        CGUICommonEnums::ImageType_t m_eType;
        Vrel::BitmapType m_eFormat;
    } akCases[] = {
        {CGUICommonEnums::RGB_565, Vrel::BM_RGB565},     {CGUICommonEnums::ARGB_8888, Vrel::BM_RGB32},
        {CGUICommonEnums::ABGR_8888, Vrel::BM_RGB32},    {CGUICommonEnums::RGBA_8888, Vrel::BM_RGB32},
        {CGUICommonEnums::BGRA_8888, Vrel::BM_RGB32},    {CGUICommonEnums::RGB_8888, Vrel::BM_RGB32},
        {CGUICommonEnums::ARGB_4444, Vrel::BM_UNKNWON},  {CGUICommonEnums::ALPHA_8, Vrel::BM_UNKNWON},
        {CGUICommonEnums::RGB_565_A8, Vrel::BM_UNKNWON},
    };
    for (const auto& kCase : akCases)
    {
        // Every 8888 layout maps to BM_RGB32 and RGB_565 maps to BM_RGB565. The other types,
        // ALPHA_8 among them, get no bitmap format.
        EXPECT_EQ(CGfxWrapVrel::GetBitmapFormat(kCase.m_eType), kCase.m_eFormat) << kCase.m_eType;
    }
}

TEST_F(CGfxWrapVrelTest, ClippingRoundsToWholePixelsInsideTheTarget)
{
    Make(800, 480);
    struct Case_t
    {
        const char* m_pcName;
        CGUIRect m_kInvalidated;
        float m_vOffsetX, m_vOffsetY;
        CGUIRect m_kClip;
        // The renderer's clip; none when the clip holds no whole pixel.
        std::vector<Qe_UInt> m_auiExpected;
    } akCases[] = {
        {"fractions", CGUIRect(0, 0, 800, 480), 0, 0, CGUIRect(10.5f, 20.7f, 30.2f, 40.9f), {10, 20, 29, 39}},
        {"outside the damage", CGUIRect(0, 0, 100, 100), 0, 0, CGUIRect(200, 200, 300, 300), {}},
        {"cut by the damage", CGUIRect(0, 0, 100, 100), 0, 0, CGUIRect(50, 60, 300, 300), {50, 60, 99, 99}},
        {"rendering offset", CGUIRect(0, 0, 800, 480), -5, 0, CGUIRect(0, 0, 100, 50), {0, 0, 94, 49}},
        {"past the edges",
         CGUIRect(0, 0, 900, 500),
         0,
         0,
         CGUIRect(790, 470, 900, 500),
         {790, 470, 799, 479}},
        {"negative", CGUIRect(-20, -20, 800, 480), 0, 0, CGUIRect(-10, -10, 5, 5), {0, 0, 4, 4}},
        {"less than a pixel", CGUIRect(0, 0, 800, 480), 0, 0, CGUIRect(10.2f, 10, 10.8f, 20), {}},
        {"less than a pixel high", CGUIRect(0, 0, 800, 480), 0, 0, CGUIRect(10, 10.1f, 20, 10.9f), {}},
        {"beyond the target", CGUIRect(0, 0, 900, 500), 0, 0, CGUIRect(810, 0, 900, 500), {}},
        {"pushed off by the offset", CGUIRect(0, 0, 800, 480), -200, 0, CGUIRect(0, 0, 100, 50), {}},
    };
    for (const Case_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcName);
        // The renderer's clip is the clip rectangle cut by the damage and the target, shifted by
        // the offset, with inclusive pixel bounds. A start keeps its whole part and an end becomes
        // its whole part minus 1. So 10.5..30.2 gives 10..29, while 10.2..10.8 gives 10..9, which
        // holds no pixel and counts as empty. With offset -5, the clip 0..100 becomes -5..95, and
        // then 0..94 inside the target.
        Gfx().SetInvalidatedRect(kCase.m_kInvalidated);
        Gfx().SetRenderingOffset(kCase.m_vOffsetX, kCase.m_vOffsetY);
        Gfx().SetCliprect(kCase.m_kClip);
        Vrel_Bitmap* pkTarget = Gfx().GetRenderBitmap();
        // IsClipEmpty must agree with whether the renderer got a clip.
        EXPECT_EQ(Gfx().IsClipEmpty(), kCase.m_auiExpected.empty());
        if (!kCase.m_auiExpected.empty())
        {
            EXPECT_EQ((std::vector<Qe_UInt>{pkTarget->GetClipMinX(), pkTarget->GetClipMinY(),
                                            pkTarget->GetClipMaxX(), pkTarget->GetClipMaxY()}),
                      kCase.m_auiExpected);
        }
    }
}

// The renderer's clip always holds a pixel ((0, 0, 0, 0) is pixel (0, 0)): with a clip that holds no
// whole pixel nothing is drawn at all, by any kind of drawing call.
TEST_F(CGfxWrapVrelTest, AClipWithoutAWholePixelDrawsNothing)
{
    Make(64, 32);
    const std::string kPicture = Png("emptyclip", 8, 8, true);
    const ImageResource_t eID = static_cast<ImageResource_t>(2);
    Gfx().LoadImgImpl(Qe_String(kPicture.c_str()), eID);
    ASSERT_TRUE(Gfx().ImageExists(eID));
    // The memory blit uses opaque ARGB memory, and the glyph has full coverage everywhere. So each
    // draw would leave a mark if it drew anything at all.
    std::vector<Qe_UInt> auiMemory(4 * 4, 0xFF4080C0u);
    std::vector<Qe_UByte> aubGlyph(4 * 4, 255);
    CGUIImageData kGlyph;
    kGlyph.SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
    kGlyph.SetWidth(4);
    kGlyph.SetHeight(4);
    kGlyph.SetData(aubGlyph.data());
    const struct Draw_t
    {
        const char* m_pcName;
        std::function<void()> m_fnDraw;
    } akDraws[] = {
        {"opaque fill", [&] { Gfx().FilledRect(0, 0, 64, 32); }},
        {"translucent fill",
         [&]
         {
             Gfx().SetForegroundColor(0x80FF8040u);
             Gfx().FilledRect(0, 0, 64, 32);
         }},
        {"line", [&] { Gfx().Line(0, 0.5f, 63, 0.5f); }},
        {"rectangle", [&] { Gfx().Rect(0, 0, 64, 32); }},
        {"ellipse", [&] { Gfx().Ellipse(-2, -2, 40, 30, true); }},
        {"dot", [&] { Gfx().Ellipse(-2, -2, 2, 2, true); }},
        {"arc", [&] { Gfx().Arc(-2, -2, 40, 30, 0, 360, 0, true); }},
        {"ring", [&] { Gfx().Ring(-2, -2, 40, 30, 8, 0, 360, 0, true); }},
        {"picture", [&] { Gfx().BlitImgExtImpl(eID, 0, 0, 8, 8, 0, 0, 8, 8, 255, 0, .5f, .5f); }},
        {"picture stretched", [&] { Gfx().BlitImgExtImpl(eID, 0, 0, 8, 8, 0, 0, 30, 20, 255, 0, .5f, .5f); }},
        {"picture rotated", [&] { Gfx().BlitImgExtImpl(eID, 0, 0, 8, 8, 0, 0, 8, 8, 255, 30, .5f, .5f); }},
        {"memory", [&] { Gfx().BlitMemoryImpl(auiMemory.data(), 0, 0, 4, 4, 0, 0, 4, 4, 255, 0, .5f, .5f); }},
        {"glyph", [&] { Gfx().BlitImgExtImpl(kGlyph, 0, 0); }},
    };
    for (const Draw_t& rkDraw : akDraws)
    {
        SCOPED_TRACE(rkDraw.m_pcName);
        // Each damage is less than a pixel wide or high. 30..30.85 gives columns 30..29 and
        // 10.5..10.9 gives rows 10..9, so the clip is empty even though the clip rectangle spans
        // the screen.
        for (const CGUIRect& kDamage : {CGUIRect(30, 10, 30.85f, 20), CGUIRect(30, 10.5f, 40, 10.9f)})
        {
            Gfx().SetInvalidatedRect(kDamage);
            Gfx().SetCliprect(CGUIRect(0, 0, 64, 32));
            // An opaque colour is set again on each pass because the translucent fill leaves its
            // own colour behind.
            Gfx().SetForegroundColor(0xFF102030u);
            rkDraw.m_fnDraw();
            for (Qe_UInt y = 0; y < 32; ++y)
            {
                for (Qe_UInt x = 0; x < 64; ++x)
                {
                    // Untouched draw-buffer pixels read 0, as in the other tests here. The ASSERT
                    // ends the test at the first changed pixel.
                    ASSERT_EQ(DrawPixel(x, y), 0u) << "(" << x << ", " << y << ")";
                }
            }
        }
    }
}

// A damaged rectangle within one pixel column or row redraws no pixel: the picture stays that of a full
// redraw everywhere (the ground's fill once landed on pixel (0, 0), over the bar there).
TEST_F(CGfxWrapVrelTest, DamageWithinOnePixelColumnOrRowLeavesThePictureOfAFullRedraw)
{
    Make(64, 48);
    MakeRoot();
    // A composite ground fills the whole screen. Inside it are a dark bar along the top and a
    // square whose left edge falls at x = 20.5, between pixels.
    CGUICompositeObject* pkGround =
        new CPainted<CGUICompositeObject>(&Root(), 0, 0, 64, 48, 0xFFF4F1ECu, true);
    new CPainted<CGUIObject>(pkGround, 0, 0, 64, 10, 0xFF4C3B32u, true);
    new CPainted<CGUIObject>(pkGround, 20.5f, 20, 20, 20, 0xFF2080C0u, true);
    const auto Picture = [&]
    {
        std::vector<uint32_t> auiPixels;
        for (Qe_UInt y = 0; y < 48; ++y)
        {
            for (Qe_UInt x = 0; x < 64; ++x)
            {
                auiPixels.push_back(Rgb(DrawPixel(x, y)));
            }
        }
        return auiPixels;
    };
    // A full redraw first gives the reference picture.
    Gfx().InvalidateRect(0, 0, 64, 48);
    Gfx().RedrawGUI();
    const std::vector<uint32_t> auiFull = Picture();
    // Each damage lies within one column or row: 58..58.85 gives columns 58..57, 30.25..30.75
    // gives rows 30..29 and 40.2..40.9 gives columns 40..39. All are empty, so the redraw must
    // change nothing.
    for (const CGUIRect& kDamage : {CGUIRect(58, 12.5f, 58.85f, 33.5f), CGUIRect(5, 30.25f, 50, 30.75f),
                                    CGUIRect(40.2f, 25, 40.9f, 30)})
    {
        SCOPED_TRACE(std::to_string(kDamage.GetX1()) + ", " + std::to_string(kDamage.GetY1()));
        Gfx().InvalidateRect(kDamage);
        Gfx().RedrawGUI();
        const std::vector<uint32_t> auiNow = Picture();
        for (size_t i = 0; i < auiNow.size(); ++i)
        {
            ASSERT_EQ(auiNow[i], auiFull[i]) << "(" << i % 64 << ", " << i / 64 << ")";
        }
    }
}

TEST_F(CGfxWrapVrelTest, DrawingIsClippedToTheClipRectangle)
{
    Make(64, 32);
    Gfx().SetInvalidatedRect(0, 0, 64, 32);
    // The clip (2, 3)-(10, 8) lets through columns 2 to 9 and rows 3 to 7; the checks below probe
    // both sides of each edge.
    Gfx().SetCliprect(CGUIRect(2, 3, 10, 8));
    Gfx().SetForegroundColor(0xFF102030);
    Gfx().FilledRect(0, 0, 64, 32);
    const uint32_t uiColor = Gfx().GetScreen()->ColorFromRGB(0x10, 0x20, 0x30);
    EXPECT_EQ(Rgb(DrawPixel(2, 3)), uiColor);
    EXPECT_EQ(Rgb(DrawPixel(9, 7)), uiColor);
    EXPECT_EQ(DrawPixel(10, 7), 0u);
    EXPECT_EQ(DrawPixel(9, 8), 0u);
    EXPECT_EQ(DrawPixel(1, 3), 0u);
    // Drawing reaches only the draw buffer; the device stays black.
    EXPECT_EQ(DevicePixel(2, 3), 0u) << "nothing reaches the device before a refresh";
}

TEST_F(CGfxWrapVrelTest, TargetLayerSwitchesOnlyToKnownLayers)
{
    Make(32, 16);
    CRecordingBitmap kOther(8, 8);
    Gfx().SetRenderBitmap(&kOther);
    // Layer 42 is unknown, so the target stays the recording bitmap.
    Gfx().SetTargetLayer(42);
    EXPECT_EQ(Gfx().GetRenderBitmap(), &kOther);
    // A null target is ignored as well.
    Gfx().SetRenderBitmap(nullptr);
    EXPECT_EQ(Gfx().GetRenderBitmap(), &kOther);
    // Layer 0 switches back to the main screen.
    Gfx().SetTargetLayer(0);
    EXPECT_EQ(Gfx().GetRenderBitmap(), Gfx().GetScreen());
}

// ---------------------------------------------------------------------------------------------------------
// Refresh and merging
// ---------------------------------------------------------------------------------------------------------

TEST_F(CGfxWrapVrelTest, OnlyTheSingleOrLastRefreshOfAPassWaitsAndCopies)
{
    Make(64, 32);
    Gfx().SetInvalidatedRect(0, 0, 64, 32);
    // These three kinds return false even with the whole screen set as the rectangle being drawn.
    for (CGfxWrap::RefreshCall_t eKind :
         {CGfxWrap::FIRST_REFRESH_OF_FRAME, CGfxWrap::INTERMEDIATE_REFRESH, CGfxWrap::FORCED_REFRESH})
    {
        EXPECT_FALSE(Gfx().Refresh(eKind)) << eKind;
    }
    Gfx().ResetInvalidatedRect();
    // With the rectangle reset, even a single refresh returns false and neither waits nor copies.
    EXPECT_FALSE(Gfx().Refresh(CGfxWrap::SINGLE_REFRESH)) << "no rectangle is being drawn";
    EXPECT_TRUE(Env().m_akEvents.empty());
    EXPECT_TRUE(Gfx().GetScreen()->GetActiveBitmap()->IsLocked());

    Gfx().SetInvalidatedRect(0, 0, 64, 32);
    // SetInvalidatedRect only sets the rectangle being drawn. The rectangles that get copied are
    // those listed through InvalidateRect, and there are none here, so this refresh only waits.
    EXPECT_TRUE(Gfx().Refresh(CGfxWrap::LAST_REFRESH_OF_FRAME));
    EXPECT_EQ(Env().m_akEvents, std::vector<std::string>{"wait"}) << "nothing listed, nothing copied";
    EXPECT_TRUE(Gfx().GetScreen()->GetActiveBitmap()->IsLocked()) << "drawing goes on after the refresh";
    // After the refresh, the screen still draws into the same draw buffer.
    EXPECT_EQ(Gfx().GetScreen()->GetActiveBitmap()->GetData(), Env().GetDrawBuffer());
}

TEST_F(CGfxWrapVrelTest, APassOfThreeRectanglesWaitsOnceAfterDrawingAllAndCopiesEach)
{
    Make(64, 32);
    MakeRoot();
    CFillObject* pkFill = new CFillObject(&Root(), 0, 0, 64, 32, 0xFF00FF00);
    // The first pass draws the new object everywhere.
    Gfx().RedrawGUI();
    // One wait, then one copy for the single full-screen damage.
    EXPECT_EQ(Env().m_akEvents, (std::vector<std::string>{"wait", "copy"}));
    const uint32_t uiGreen = Gfx().GetScreen()->ColorFromRGB(0, 255, 0);
    EXPECT_EQ(Rgb(DevicePixel(0, 0)), uiGreen);
    EXPECT_EQ(Rgb(DevicePixel(63, 31)), uiGreen);

    Env().m_akEvents.clear();
    // From here on, the object's draws go into the same list as wait and copy.
    pkFill->m_pkEvents = &Env().m_akEvents;
    pkFill->m_uiColor = 0xFFFF0000;
    Gfx().InvalidateRect(0, 0, 4, 4);
    Gfx().InvalidateRect(10, 10, 12, 12);
    Gfx().InvalidateRect(60, 28, 64, 32);
    Gfx().RedrawGUI();

    // All three rectangles are drawn before the single wait, and each one is copied on its own
    // after it.
    EXPECT_EQ(Env().m_akEvents,
              (std::vector<std::string>{"draw", "draw", "draw", "wait", "copy", "copy", "copy"}));
    const uint32_t uiRed = Gfx().GetScreen()->ColorFromRGB(255, 0, 0);
    EXPECT_EQ(Rgb(DevicePixel(3, 3)), uiRed);
    EXPECT_EQ(Rgb(DevicePixel(11, 11)), uiRed);
    EXPECT_EQ(Rgb(DevicePixel(63, 31)), uiRed);
    // Pixels just outside each damage stay green on the device: (4, 4) lies past the end of 0..4,
    // (12, 10) lies right of 10..12 and (59, 31) lies left of 60..64.
    EXPECT_EQ(Rgb(DevicePixel(4, 4)), uiGreen);
    EXPECT_EQ(Rgb(DevicePixel(12, 10)), uiGreen);
    EXPECT_EQ(Rgb(DevicePixel(59, 31)), uiGreen);
    EXPECT_EQ(Rgb(DrawPixel(12, 10)), uiGreen) << "drawing stays inside the damage";

    // A forced refresh at the start of a pass does nothing here.
    Env().m_akEvents.clear();
    Gfx().ForceRefresh();
    Gfx().RedrawGUI();
    EXPECT_TRUE(Env().m_akEvents.empty());
}

namespace
{
LayerConfiguration_t SideLayer(Qe_UInt uiID, CGUICommonEnums::ImageType_t eFormat, bool bVisible,
                               bool bModified)
{
    // The layer is 16 x 8 at (10, 4) with one buffer and full alpha, so on the main screen it
    // covers x 10 to 25 and y 4 to 11. The checks below probe those bounds. All other fields are
    // zeroed first.
    LayerConfiguration_t kLayer;
    std::memset(&kLayer, 0, sizeof(kLayer));
    kLayer.m_uiLayerID = uiID;
    kLayer.m_ePixFormat = eFormat;
    kLayer.m_uiNumBuffers = 1;
    kLayer.m_uiWidth = 16;
    kLayer.m_uiPaddedWidth = 16;
    kLayer.m_uiHeight = 8;
    kLayer.m_iXPos = 10;
    kLayer.m_iYPos = 4;
    kLayer.m_ubAlpha = 255;
    kLayer.m_bVisible = bVisible;
    kLayer.m_uiVisibleWidth = 16;
    kLayer.m_uiVisibleHeight = 8;
    kLayer.m_bModified = bModified;
    return kLayer;
}
} // namespace

TEST_F(CGfxWrapVrelTest, AVisibleModifiedLayerIsMergedAndALayerWithoutScreenIsSkipped)
{
    struct Case_t
    {
        const char* m_pcName;
        bool m_bVisible, m_bModified, m_bMerged;
    } akCases[] = {
        {"visible and modified", true, true, true},
        {"hidden", false, true, false},
        {"unchanged", true, false, false},
    };
    for (const Case_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcName);
        // The function adds the layers to the environment during Make. The wrapper then holds one
        // screen entry per layer besides the main one, three in all.
        Make(64, 32, 32,
             [&](CGfxEnv& rkEnv)
             {
                 ASSERT_TRUE(rkEnv.AddLayer(
                     SideLayer(5, CGUICommonEnums::ARGB_8888, kCase.m_bVisible, kCase.m_bModified)));
                 // A format the renderer has no screen for.
                 ASSERT_TRUE(rkEnv.AddLayer(SideLayer(6, CGUICommonEnums::ARGB_4444, true, true)));
             });
        ASSERT_EQ(Gfx().GetNumberOfScreens(), 3u);
        ASSERT_NE(Gfx().GetScreenConfig(1).pkScreen, nullptr);
        // The ARGB_4444 layer still gets an entry, but with no screen.
        EXPECT_EQ(Gfx().GetScreenConfig(2).pkScreen, nullptr);

        // Draw into the side layer.
        Gfx().SetInvalidatedRect(0, 0, 64, 32);
        // Layer 5 is screen entry 1, and drawing now goes to it.
        Gfx().SetTargetLayer(5);
        EXPECT_EQ(Gfx().GetRenderBitmap(), Gfx().GetScreenConfig(1).pkScreen);
        Gfx().SetCliprect(CGUIRect(0, 0, 64, 32));
        Gfx().SetForegroundColor(0xFF0000FF);
        // Fills the whole layer with blue, in the layer's own coordinates.
        Gfx().FilledRect(0, 0, 16, 8);
        Gfx().SetTargetLayer(0);

        Gfx().InvalidateRect(0, 0, 64, 32);
        // The refresh merges layer 5 into the main screen only when the layer is visible and
        // modified. Otherwise the screen stays black where the layer lies.
        EXPECT_TRUE(Gfx().Refresh(CGfxWrap::SINGLE_REFRESH));
        const uint32_t uiBlue = kCase.m_bMerged ? Gfx().GetScreen()->ColorFromRGB(0, 0, 255) : 0u;
        EXPECT_EQ(Rgb(DrawPixel(10, 4)), uiBlue);
        EXPECT_EQ(Rgb(DrawPixel(25, 11)), uiBlue);
        EXPECT_EQ(Rgb(DevicePixel(25, 11)), uiBlue);
        // The merged area ends at (25, 11): one pixel further right, further down or further left
        // is black.
        EXPECT_EQ(DrawPixel(26, 11), 0u);
        EXPECT_EQ(DrawPixel(10, 12), 0u);
        EXPECT_EQ(DrawPixel(9, 4), 0u);
        TearDown();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Image table
// ---------------------------------------------------------------------------------------------------------

TEST_F(CGfxWrapVrelTest, TheImageTableCoversIDsMinus77UpToItsEnd)
{
    Make(32, 16);
    static uint32_t auiPixels[8 * 4];
    const ImageResource_t eFirst = static_cast<ImageResource_t>(-77);
    // With N = cuiNOFImageResources, IDs run from -77 to N - 78, which is N entries. Both the
    // first and the last are loaded here.
    const ImageResource_t eLast = static_cast<ImageResource_t>(cuiNOFImageResources - 78);
    EXPECT_EQ(Gfx().GetNOFImages(), cuiNOFImageResources);
    for (ImageResource_t eID : {eFirst, eLast})
    {
        EXPECT_FALSE(Gfx().ImageExists(eID));
        // A memory load uses the caller's pixels in place and, for RGB_8888, keeps no alpha
        // bitmap.
        Gfx().LoadImgImpl(auiPixels, 8, 4, CGUICommonEnums::RGB_8888, eID);
        EXPECT_TRUE(Gfx().ImageExists(eID)) << eID;
        EXPECT_EQ(Gfx().GetImgWidthImpl(eID), 8u);
        EXPECT_EQ(Gfx().GetImgHeightImpl(eID), 4u);
    }
    EXPECT_EQ(Gfx().GetImage(eFirst)->m_pkBitmap->GetData(), auiPixels) << "memory is used in place";
    EXPECT_EQ(Gfx().GetImage(eFirst)->m_pkAlpha, nullptr);

    // IDs outside the table are refused, with the load error, and written nowhere.
    const ImageResource_t eBelow = static_cast<ImageResource_t>(-78);
    const ImageResource_t eBeyond = static_cast<ImageResource_t>(cuiNOFImageResources - 77);
    CTraceRecorder kLog;
    Gfx().LoadImgImpl(auiPixels, 8, 4, CGUICommonEnums::RGB_8888, eBelow);
    Gfx().LoadImgImpl(Qe_String("/any.png"), eBeyond);
    // Each out-of-range load reports the error of its own kind, one for memory and one for a file.
    EXPECT_EQ(kLog.Count("): ERROR: CGfxWrapVrel::LoadImg: Vrel could not load memory.\n"), 1u);
    EXPECT_EQ(kLog.Count("): ERROR: CGfxWrapVrel::LoadImg: Vrel could not load image '/any.png'.\n"), 1u);
    for (ImageResource_t eID : {eBelow, eBeyond})
    {
        EXPECT_FALSE(Gfx().ImageExists(eID));
        EXPECT_EQ(Gfx().GetImage(eID), nullptr);
        EXPECT_EQ(Gfx().GetImgWidthImpl(eID), 0u);
        EXPECT_EQ(Gfx().GetImageSize(eID), 0u);
        Gfx().UnloadImg(eID);
    }

    // Growing keeps the entries and adds empty ones; shrinking or staying is refused.
    EXPECT_FALSE(Gfx().SetNOFImagesImpl(cuiNOFImageResources));
    EXPECT_FALSE(Gfx().SetNOFImagesImpl(10));
    EXPECT_TRUE(Gfx().SetNOFImagesImpl(cuiNOFImageResources + 10));
    EXPECT_EQ(Gfx().GetNOFImages(), cuiNOFImageResources + 10);
    EXPECT_TRUE(Gfx().ImageExists(eFirst));
    EXPECT_TRUE(Gfx().ImageExists(eLast));
    // The ten new IDs, N - 77 to N - 68, start empty, while the old entries survive the growth.
    for (Qe_Int iID = cuiNOFImageResources - 77; iID < static_cast<Qe_Int>(cuiNOFImageResources) - 67; ++iID)
    {
        EXPECT_FALSE(Gfx().ImageExists(static_cast<ImageResource_t>(iID)));
    }
    Gfx().LoadImgImpl(auiPixels, 8, 4, CGUICommonEnums::RGB_8888, eBeyond);
    EXPECT_TRUE(Gfx().ImageExists(eBeyond));

    Gfx().UnloadImg(eFirst);
    EXPECT_FALSE(Gfx().ImageExists(eFirst));
}

TEST_F(CGfxWrapVrelTest, FilesAreDecodedIntoTheScreensFormatWithAlphaApart)
{
    struct Case_t
    {
        const char* m_pcName;
        Qe_UInt m_uiBits;
        bool m_bAlpha;
        unsigned m_uiWidth, m_uiHeight;
        Qe_UInt m_uiType;
        Qe_UInt m_uiSize;
    } akCases[] = {
        {"transparent on 16 bits", 16, true, 4, 3, Vrel::BM_RGB565, 4 * 3 * 5},
        {"opaque on 32 bits", 32, false, 100, 50, Vrel::BM_RGB32, 20000},
    };
    for (const Case_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcName);
        // The screen's bit depth decides the image format: 16 bits give BM_RGB565 and 32 bits give
        // BM_RGB32.
        Make(32, 16, kCase.m_uiBits);
        const std::string kPath = Png("decode", kCase.m_uiWidth, kCase.m_uiHeight, kCase.m_bAlpha);
        const ImageResource_t eID = static_cast<ImageResource_t>(3);
        CTraceRecorder kLog;
        Gfx().LoadImgImpl(Qe_String(kPath.c_str()), eID);
        // The load logs the file it opens and no error.
        EXPECT_EQ(kLog.Count("DEBUG: CGfxWrapVrel::LoadImg: Opening file '" + kPath + "'...\n"), 1u);
        EXPECT_EQ(kLog.Count("ERROR: "), 0u);
        ASSERT_TRUE(Gfx().ImageExists(eID));
        Vupo_Bitmap* pkImage = Gfx().GetImage(eID);
        EXPECT_EQ(pkImage->m_pkBitmap->GetType(), kCase.m_uiType);
        // A PNG with alpha gets its alpha as a separate BM_ALPHA8 bitmap; an opaque PNG gets none.
        if (kCase.m_bAlpha)
        {
            ASSERT_NE(pkImage->m_pkAlpha, nullptr);
            EXPECT_EQ(pkImage->m_pkAlpha->GetType(), static_cast<Qe_UInt>(Vrel::BM_ALPHA8));
        }
        else
        {
            EXPECT_EQ(pkImage->m_pkAlpha, nullptr);
        }
        EXPECT_EQ(Gfx().GetImgWidthImpl(eID), kCase.m_uiWidth);
        EXPECT_EQ(Gfx().GetImgHeightImpl(eID), kCase.m_uiHeight);
        EXPECT_EQ(Gfx().GetImageSize(eID), kCase.m_uiSize);
        TearDown();
    }
}

TEST_F(CGfxWrapVrelTest, ImagesThatCannotBeLoadedLeaveTheEntryEmpty)
{
    Make(32, 16);
    const ImageResource_t eID = static_cast<ImageResource_t>(1);
    static uint16_t ausPixels[4];
    const std::string kNotAnImage = PngPath("text");
    // The text file joins the list of PNGs so TearDown deletes it too.
    m_akPngs.push_back(kNotAnImage);
    {
        FILE* pkFile = std::fopen(kNotAnImage.c_str(), "wb");
        ASSERT_NE(pkFile, nullptr);
        std::fputs("no picture here", pkFile);
        std::fclose(pkFile);
    }
    struct Case_t
    {
        const char* m_pcName;
        std::function<void()> m_fnLoad;
        std::string m_kError;
    } akCases[] = {
        {"missing file", [&] { Gfx().LoadImgImpl(Qe_String("/nonexistent/skylet.png"), eID); },
         "CGfxWrapVrel::LoadImg: Vrel could not load image '/nonexistent/skylet.png'.\n"},
        {"not an image", [&] { Gfx().LoadImgImpl(Qe_String(kNotAnImage.c_str()), eID); },
         "CGfxWrapVrel::LoadImg: Vrel could not load image '" + kNotAnImage + "'.\n"},
        {"memory of an unsupported type",
         [&] { Gfx().LoadImgImpl(ausPixels, 2, 2, CGUICommonEnums::ARGB_4444, eID); },
         "CGfxWrapVrel::LoadImg: Vrel could not load memory.\n"},
        {"no memory", [&] { Gfx().LoadImgImpl(nullptr, 2, 2, CGUICommonEnums::RGB_565, eID); },
         "CGfxWrapVrel::LoadImg: Vrel could not load memory.\n"},
    };
    for (const Case_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcName);
        CTraceRecorder kLog;
        kCase.m_fnLoad();
        // A file missing on disk is also reported by the resource file handler, whose container
        // search fails after the disk.
        const bool bMissing = std::string(kCase.m_pcName) == "missing file";
        EXPECT_EQ(kLog.Count("ERROR: "), bMissing ? 2u : 1u);
        EXPECT_EQ(kLog.Count("ERROR: CGUIResourceFileHandler::Open: Could not find file '/nonexistent/skylet.png'.\n"),
                  bMissing ? 1u : 0u);
        // Only the wrapper's error line names its source file; the resource file handler's line
        // does not.
        EXPECT_EQ(kLog.Count("GfxWrapVrel("), 1u) << "with source file and line";
        EXPECT_EQ(kLog.Count("): ERROR: " + kCase.m_kError), 1u);
        // A failed load leaves the entry empty.
        EXPECT_FALSE(Gfx().ImageExists(eID));
    }
    // After all the failures, the same ID still loads from valid memory.
    Gfx().LoadImgImpl(ausPixels, 2, 2, CGUICommonEnums::RGB_565, eID);
    EXPECT_TRUE(Gfx().ImageExists(eID));
    EXPECT_EQ(Gfx().GetImage(eID)->m_pkBitmap->GetType(), static_cast<Qe_UInt>(Vrel::BM_RGB565));
    EXPECT_EQ(Gfx().GetImageSize(eID), 16u);
}

TEST_F(CGfxWrapVrelTest, DeInitUnloadsImagesAndReleasesTheScreensOnce)
{
    Make(32, 16);
    static uint32_t auiPixels[4];
    Gfx().LoadImgImpl(auiPixels, 2, 2, CGUICommonEnums::RGB_8888, static_cast<ImageResource_t>(5));
    CTraceRecorder kLog;
    // DeInit unloads every image and releases the screen, logging exactly the two lines below.
    EXPECT_TRUE(Gfx().DeInit());
    EXPECT_FALSE(Gfx().ImageExists(static_cast<ImageResource_t>(5)));
    EXPECT_EQ(Gfx().GetScreen(), nullptr);
    EXPECT_EQ(Gfx().GetRenderBitmap(), nullptr);
    EXPECT_EQ(kLog.Lines(),
              (std::vector<std::string>{"DEBUG: CGfxWrapVrel::DestroyScreen: Release screen.\n",
                                        "DEBUG: CGfxWrapVrel::DestroyScreen: Screen released.\n"}));
    // After DeInit, a refresh returns false, and a fill with no screen must simply return.
    Gfx().SetInvalidatedRect(0, 0, 32, 16);
    EXPECT_FALSE(Gfx().Refresh(CGfxWrap::SINGLE_REFRESH));
    Gfx().FilledRect(0, 0, 4, 4);
    EXPECT_TRUE(Gfx().DeInit()) << "a second call does nothing more";
}

// ---------------------------------------------------------------------------------------------------------
// Blits
// ---------------------------------------------------------------------------------------------------------

TEST_F(CGfxWrapVrelTest, ImageBlitsChoosePlainStretchedOrRotated)
{
    Make(32, 16);
    static uint32_t auiPixels[100 * 40];
    const ImageResource_t eID = static_cast<ImageResource_t>(2);
    Gfx().LoadImgImpl(auiPixels, 100, 40, CGUICommonEnums::RGB_8888, eID);
    ASSERT_TRUE(Gfx().ImageExists(eID));
    const double cdBi = cuiBilinear;

    // For Blit, m_avArgs holds the source size and position, the target position, the flags, the
    // alpha and a last value. StretchBlit puts the target size before the target position. RotBlit
    // gives the pivot point, the angle in radians, the flags, two scale factors and the relative
    // centre.
    struct Case_t
    {
        const char* m_pcName;
        bool m_bSubpixel;
        Qe_UInt m_uiSrcX, m_uiSrcY, m_uiSrcW, m_uiSrcH;
        float m_vX, m_vY, m_vW, m_vH, m_vAngle, m_vCX, m_vCY;
        const char* m_pcCall;
        std::vector<double> m_avArgs;
    } akCases[] = {
        {"same size",
         false,
         0,
         0,
         100,
         40,
         10,
         20,
         100,
         40,
         0,
         .5f,
         .5f,
         "Blit",
         {100, 40, 0, 0, 10, 20, cdBi, 200, 0}},
        {"part of the image",
         false,
         5,
         6,
         50,
         20,
         0,
         0,
         50,
         20,
         0,
         .5f,
         .5f,
         "Blit",
         {50, 20, 5, 6, 0, 0, cdBi, 200, 0}},
        {"a fraction wider",
         false,
         0,
         0,
         100,
         40,
         10,
         20,
         100.6f,
         40,
         0,
         .5f,
         .5f,
         "Blit",
         {100, 40, 0, 0, 10, 20, cdBi, 200, 0}},
        {"a fraction wider, sub-pixel",
         true,
         0,
         0,
         100,
         40,
         10,
         20,
         100.6f,
         40,
         0,
         .5f,
         .5f,
         "StretchBlit",
         {100, 40, 0, 0, 101, 40, 10, 20, cdBi, 200, 0}},
        {"stretched",
         false,
         0,
         0,
         100,
         40,
         -3.5f,
         2,
         200,
         20.2f,
         0,
         .5f,
         .5f,
         "StretchBlit",
         {100, 40, 0, 0, 200, 21, -3, 2, cdBi, 200, 0}},
        {"fractional position",
         false,
         0,
         0,
         100,
         40,
         10.5f,
         20,
         100,
         40,
         0,
         .5f,
         .5f,
         "Blit",
         {100, 40, 0, 0, 10, 20, cdBi, 200, 0}},
        {"fractional position, sub-pixel",
         true,
         0,
         0,
         100,
         40,
         10.5f,
         20,
         100,
         40,
         0,
         .5f,
         .5f,
         "RotBlit",
         {100, 40, 0, 0, 60.5, 40, 0, cdBi, 1, 1, .5, .5, 200, 0}},
        {"quarter turn",
         false,
         0,
         0,
         100,
         40,
         0,
         0,
         100,
         40,
         90,
         .5f,
         .5f,
         "RotBlit",
         {100, 40, 0, 0, 50, 20, 90 * 0.017453292f, cdBi, 1, 1, .5, .5, 200, 0}},
        {"turned and scaled about a corner",
         false,
         0,
         0,
         100,
         40,
         5,
         6,
         50,
         80,
         -30,
         0,
         1,
         "RotBlit",
         {100, 40, 0, 0, 5, 86, -30 * 0.017453292f, cdBi, .5, 2, 0, 1, 200, 0}},
    };
    for (const Case_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcName);
        // Each case gets a fresh recording target, so exactly one call is expected.
        CRecordingBitmap kTarget(800, 480);
        Gfx().SetRenderBitmap(&kTarget);
        Gfx().SetSubpixelEnabled(kCase.m_bSubpixel);
        // Without sub-pixel drawing, a position is cut toward zero (10.5 to 10, -3.5 to -3) and a
        // width of 100.6 is taken as the source's 100, so the call stays a Blit. A larger target
        // gives StretchBlit, with 20.2 taken as 21. With sub-pixel drawing, 100.6 becomes a
        // stretch to 101, and a fractional position becomes a RotBlit at angle 0 about (10.5 + 0.5
        // * 100, 20 + 0.5 * 40) = (60.5, 40).
        EXPECT_TRUE(Gfx().BlitImgExtImpl(eID, kCase.m_uiSrcX, kCase.m_uiSrcY, kCase.m_uiSrcW, kCase.m_uiSrcH,
                                         kCase.m_vX, kCase.m_vY, kCase.m_vW, kCase.m_vH, 200, kCase.m_vAngle,
                                         kCase.m_vCX, kCase.m_vCY));
        ASSERT_EQ(kTarget.Calls().size(), 1u);
        // Rotation pivots on the target point at the relative centre: (5, 6) + (0 * 50, 1 * 80) =
        // (5, 86). The scales are 50 / 100 = 0.5 and 80 / 40 = 2, and degrees turn into radians by
        // 0.017453292.
        ExpectCall(kTarget.Calls()[0], kCase.m_pcCall, kCase.m_avArgs);
        EXPECT_EQ(kTarget.Calls()[0].m_pkSource, Gfx().GetImage(eID)->m_pkBitmap);
        // The main screen becomes the target again before the next case.
        Gfx().SetRenderBitmap(Gfx().GetScreen());
    }
}

TEST_F(CGfxWrapVrelTest, OnePixelSourcesAreNotFilteredAndTheFlagsComeBack)
{
    Make(32, 16);
    static uint32_t auiPixels[40];
    const ImageResource_t eID = static_cast<ImageResource_t>(2);
    Gfx().LoadImgImpl(auiPixels, 1, 40, CGUICommonEnums::RGB_8888, eID);
    CRecordingBitmap kTarget(800, 480);
    Gfx().SetRenderBitmap(&kTarget);
    // COLORKEY is set alongside the filter to show which flags survive the one-pixel case.
    Gfx().SetBlitFlags(cuiBilinear | Vrel_Bitmap::BLIT_COLORKEY);
    EXPECT_TRUE(Gfx().BlitImgExtImpl(eID, 0, 0, 1, 40, 0, 0, 8, 40, 255, 0, .5f, .5f));
    ASSERT_EQ(kTarget.Calls().size(), 1u);
    // A source one pixel wide is stretched without the bilinear flag, which is dropped for this
    // call only. COLORKEY is passed on, and the wrapper's flags keep both afterwards.
    ExpectCall(kTarget.Calls()[0], "StretchBlit",
               {1, 40, 0, 0, 8, 40, 0, 0, Vrel_Bitmap::BLIT_COLORKEY, 255, 0});
    EXPECT_EQ(Gfx().GetBlitFlags(), cuiBilinear | Vrel_Bitmap::BLIT_COLORKEY);
}

TEST_F(CGfxWrapVrelTest, ImagesWithAlphaUseTheAlphaBlits)
{
    Make(32, 16);
    const ImageResource_t eID = static_cast<ImageResource_t>(4);
    Gfx().LoadImgImpl(Qe_String(Png("alpha", 4, 2, true).c_str()), eID);
    ASSERT_TRUE(Gfx().ImageExists(eID));
    Vupo_Bitmap* pkImage = Gfx().GetImage(eID);
    ASSERT_NE(pkImage->m_pkAlpha, nullptr);
    const double cdBi = cuiBilinear;
    // These are the alpha variants of the opaque blits, each given the image's alpha bitmap. The
    // rotated case pivots at (1 + 0.5 * 4, 2 + 0.5 * 2) = (3, 3).
    const struct
    {
        float m_vW, m_vAngle;
        const char* m_pcCall;
        std::vector<double> m_avArgs;
    } akCases[] = {
        {4, 0, "BlitAlpha", {4, 2, 0, 0, 1, 2, cdBi, 99}},
        {8, 0, "StretchBlitAlpha", {4, 2, 0, 0, 8, 2, 1, 2, cdBi, 99}},
        {4, 45, "RotBlitAlpha", {4, 2, 0, 0, 3, 3, 45 * 0.017453292f, cdBi, 1, 1, .5, .5, 99}},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcCall);
        CRecordingBitmap kTarget(800, 480);
        Gfx().SetRenderBitmap(&kTarget);
        EXPECT_TRUE(Gfx().BlitImgExtImpl(eID, 0, 0, 4, 2, 1, 2, kCase.m_vW, 2, 99, kCase.m_vAngle, .5f, .5f));
        ASSERT_EQ(kTarget.Calls().size(), 1u);
        ExpectCall(kTarget.Calls()[0], kCase.m_pcCall, kCase.m_avArgs);
        EXPECT_EQ(kTarget.Calls()[0].m_pkSource, pkImage->m_pkBitmap);
        EXPECT_EQ(kTarget.Calls()[0].m_pkAlpha, pkImage->m_pkAlpha);
    }

    CRecordingBitmap kTarget(800, 480);
    Gfx().SetRenderBitmap(&kTarget);
    // ID 5 was never loaded, so the blit returns false and the target gets no call.
    EXPECT_FALSE(
        Gfx().BlitImgExtImpl(static_cast<ImageResource_t>(5), 0, 0, 4, 2, 1, 2, 4, 2, 99, 0, .5f, .5f));
    EXPECT_TRUE(kTarget.Calls().empty()) << "a missing image draws nothing";
}

TEST_F(CGfxWrapVrelTest, ImageBlitsAtAlphaZeroCallNothing)
{
    Make(32, 16);
    static uint32_t auiPixels[4 * 4];
    const ImageResource_t eOpaque = static_cast<ImageResource_t>(2);
    const ImageResource_t eWithAlpha = static_cast<ImageResource_t>(4);
    Gfx().LoadImgImpl(auiPixels, 4, 4, CGUICommonEnums::RGB_8888, eOpaque);
    Gfx().LoadImgImpl(Qe_String(Png("alpha", 4, 2, true).c_str()), eWithAlpha);
    for (const ImageResource_t eID : {eOpaque, eWithAlpha})
    {
        SCOPED_TRACE(static_cast<int>(eID));
        for (const float vAngle : {0.0f, 30.0f})
        {
            CRecordingBitmap kTarget(800, 480);
            Gfx().SetRenderBitmap(&kTarget);
            // At alpha 0 the blit still reports success but makes no renderer call, whether plain
            // or rotated and with or without an alpha bitmap.
            EXPECT_TRUE(Gfx().BlitImgExtImpl(eID, 0, 0, 4, 2, 1, 2, 9, 5, 0, vAngle, .5f, .5f));
            EXPECT_TRUE(kTarget.Calls().empty());
            Gfx().SetRenderBitmap(Gfx().GetScreen());
        }
    }
}

TEST_F(CGfxWrapVrelTest, ImageBlitsDrawIntoTheScreen)
{
    Make(32, 16);
    // RGB_8888 words hold 0x00RRGGBB: red, green, blue and white in reading order. The top byte is
    // 0, yet the pixels come out in full colour.
    static uint32_t auiPixels[2 * 2] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    const ImageResource_t eID = static_cast<ImageResource_t>(2);
    Gfx().LoadImgImpl(auiPixels, 2, 2, CGUICommonEnums::RGB_8888, eID);
    Gfx().SetInvalidatedRect(0, 0, 32, 16);
    Gfx().SetCliprect(CGUIRect(0, 0, 32, 16));
    EXPECT_TRUE(Gfx().BlitImgExtImpl(eID, 0, 0, 2, 2, 5, 6, 2, 2, 255, 0, .5f, .5f));
    EXPECT_EQ(Rgb(DrawPixel(5, 6)), 0xFF0000u);
    EXPECT_EQ(Rgb(DrawPixel(6, 6)), 0x00FF00u);
    EXPECT_EQ(Rgb(DrawPixel(5, 7)), 0x0000FFu);
    EXPECT_EQ(Rgb(DrawPixel(6, 7)), 0xFFFFFFu);
    // (7, 7) lies just past the 2 x 2 image placed at (5, 6).
    EXPECT_EQ(DrawPixel(7, 7), 0u);
}

TEST_F(CGfxWrapVrelTest, MemoryBlitsUseTheMemoryInPlaceAsARGB)
{
    Make(32, 16);
    static uint32_t auiPixels[4 * 2];
    CRecordingBitmap kTarget(800, 480);
    Gfx().SetRenderBitmap(&kTarget);
    // Memory is blitted with BlitAlpha as ARGB32 straight from the caller's buffer, with no
    // separate alpha bitmap and at the given alpha 77.
    EXPECT_TRUE(Gfx().BlitMemoryImpl(auiPixels, 0, 0, 4, 2, 3, 4, 4, 2, 77, 0, .5f, .5f));
    ASSERT_EQ(kTarget.Calls().size(), 1u);
    ExpectCall(kTarget.Calls()[0], "BlitAlpha", {4, 2, 0, 0, 3, 4, cuiBilinear, 77});
    EXPECT_EQ(kTarget.Calls()[0].m_uiSourceType, static_cast<Qe_UInt>(Vrel::BM_ARGB32));
    EXPECT_EQ(kTarget.Calls()[0].m_pvSourceData, static_cast<void*>(auiPixels));
    EXPECT_EQ(kTarget.Calls()[0].m_pkAlpha, nullptr);
    // Null memory returns false and adds no call.
    EXPECT_FALSE(Gfx().BlitMemoryImpl(nullptr, 0, 0, 4, 2, 3, 4, 4, 2, 77, 0, .5f, .5f));
    EXPECT_EQ(kTarget.Calls().size(), 1u);
}

TEST_F(CGfxWrapVrelTest, BlitSettings)
{
    Make(32, 16);
    // 0x40001 holds flags besides the filter, so clearing the filter alone would leave a non-zero
    // value.
    Gfx().SetBlitFlags(0x40001);
    Gfx().SetFilteredBlit(false);
    EXPECT_EQ(Gfx().GetBlitFlags(), 0u) << "every flag is cleared, not only the filter";
    Gfx().SetBlitFlags(0x1);
    Gfx().SetFilteredBlit(true);
    EXPECT_EQ(Gfx().GetBlitFlags(), cuiBilinear) << "exactly the filter";

    // The optimized-blit switch reaches the main screen's render state as 0 or 1.
    Gfx().SetOptimizedBlit(false);
    EXPECT_EQ(Gfx().GetScreen()->RenderState.GetInt(Vrel_RenderState::OPTIMIZED_BLIT), 0);
    Gfx().SetOptimizedBlit(true);
    EXPECT_EQ(Gfx().GetScreen()->RenderState.GetInt(Vrel_RenderState::OPTIMIZED_BLIT), 1);
}

TEST_F(CGfxWrapVrelTest, GlyphsAreColourBlitsOfTheirCoverageInTheForegroundColour)
{
    Make(32, 16);
    // A 3 x 2 ALPHA_8 glyph with coverage rows 255, 128, 0 and 0, 255, 255, over memory the test
    // keeps.
    static Qe_UByte aubCoverage[3 * 2] = {255, 128, 0, 0, 255, 255};
    CGUIImageData kGlyph;
    kGlyph.SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
    kGlyph.SetImageType(CGUICommonEnums::ALPHA_8);
    kGlyph.SetWidth(3);
    kGlyph.SetHeight(2);
    kGlyph.SetData(aubCoverage);

    Gfx().SetForegroundColorImpl(255, 0, 0, 128);
    CRecordingBitmap kTarget(800, 480);
    Gfx().SetRenderBitmap(&kTarget);
    // The glyph's position is cut to whole pixels, (5.9, 7.2) to (5, 7). The call carries the
    // packed foreground colour 0x80FF0000 and its alpha 128, plus the glyph's own memory with a
    // pitch equal to its width, 3 bytes.
    EXPECT_TRUE(Gfx().BlitImgExtImpl(kGlyph, 5.9f, 7.2f));
    ASSERT_EQ(kTarget.Calls().size(), 1u);
    ExpectCall(kTarget.Calls()[0], "BlitColor", {3, 2, 0, 0, 5, 7, 0x80FF0000u, cuiBilinear, 128});
    EXPECT_EQ(kTarget.Calls()[0].m_uiSourceType, static_cast<Qe_UInt>(Vrel::BM_ALPHA8));
    EXPECT_EQ(kTarget.Calls()[0].m_pvSourceData, static_cast<void*>(aubCoverage)) << "no copy";
    EXPECT_EQ(kTarget.Calls()[0].m_pkSource->GetPitch(), 3u);

    // On the screen: full coverage gives the colour, none leaves the pixel.
    Gfx().SetRenderBitmap(Gfx().GetScreen());
    Gfx().SetInvalidatedRect(0, 0, 32, 16);
    Gfx().SetCliprect(CGUIRect(0, 0, 32, 16));
    Gfx().SetForegroundColorImpl(255, 255, 255, 255);
    // The glyph lands on pixels x 1..3 and y 1..2. Coverage 255 at (1, 1) and (3, 2) gives white,
    // 0 at (3, 1) and (1, 2) leaves black, and 128 at (2, 1) gives a mix.
    EXPECT_TRUE(Gfx().BlitImgExtImpl(kGlyph, 1, 1));
    EXPECT_EQ(Rgb(DrawPixel(1, 1)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(DrawPixel(3, 1)), 0u);
    EXPECT_EQ(Rgb(DrawPixel(1, 2)), 0u);
    EXPECT_EQ(Rgb(DrawPixel(3, 2)), 0xFFFFFFu);
    EXPECT_NE(Rgb(DrawPixel(2, 1)), 0u);
    EXPECT_NE(Rgb(DrawPixel(2, 1)), 0xFFFFFFu) << "half coverage mixes";

    kGlyph.SetData(nullptr);
    // A glyph without data draws nothing and returns false.
    EXPECT_FALSE(Gfx().BlitImgExtImpl(kGlyph, 1, 1));
}

// ---------------------------------------------------------------------------------------------------------
// Colour and primitives
// ---------------------------------------------------------------------------------------------------------

TEST_F(CGfxWrapVrelTest, TheForegroundColourAndLineWidthReachEveryScreen)
{
    // An RGB_565 layer adds a second screen, so the colour has to be set in two formats.
    Make(32, 16, 32,
         [](CGfxEnv& rkEnv)
         { ASSERT_TRUE(rkEnv.AddLayer(SideLayer(5, CGUICommonEnums::RGB_565, true, false))); });
    Gfx().SetForegroundColorImpl(10, 20, 30, 255);
    // The colour is packed as 0xAARRGGBB: 255, 10, 20, 30 give 0xFF0A141E.
    EXPECT_EQ(Gfx().GetForegroundColor(), 0xFF0A141Eu);
    for (Qe_UInt i = 0; i < 2; ++i)
    {
        Vrel_Screen* pkScreen = Gfx().GetScreenConfig(i).pkScreen;
        EXPECT_EQ(pkScreen->RenderState.GetUInt(Vrel_RenderState::COLOR1),
                  pkScreen->ColorFromARGB(255, 10, 20, 30));
        EXPECT_EQ(pkScreen->RenderState.GetInt(Vrel_RenderState::ALPHA), 255);
    }
    // Blending is off for an opaque colour and switched on for alpha 100.
    EXPECT_FALSE(Gfx().GetScreen()->RenderState.GetBool(Vrel_RenderState::ALPHAENABLE));
    Gfx().SetForegroundColorImpl(10, 20, 30, 100);
    EXPECT_TRUE(Gfx().GetScreen()->RenderState.GetBool(Vrel_RenderState::ALPHAENABLE));
    EXPECT_EQ(Gfx().GetScreenConfig(1).pkScreen->RenderState.GetInt(Vrel_RenderState::ALPHA), 100);

    // SetLineWidth returns the width it replaces: 1 at the start, then 3.
    EXPECT_FLOAT_EQ(Gfx().SetLineWidth(3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Gfx().SetLineWidth(2.5f), 3.0f);
    for (Qe_UInt i = 0; i < 2; ++i)
    {
        EXPECT_FLOAT_EQ(Gfx().GetScreenConfig(i).pkScreen->RenderState.GetValue(Vrel_RenderState::LINEWIDTH),
                        2.5f);
    }
}

TEST_F(CGfxWrapVrelTest, PrimitivesCallTheRendererAsTheShapeRulesSay)
{
    Make(32, 16);
    CRecordingBitmap kTarget(800, 480);
    Gfx().SetRenderBitmap(&kTarget);
    Gfx().SetForegroundColorImpl(0, 0, 255, 255);
    const double cdBlue = 0xFF0000FFu;
    const double cdLine = Vrel_Bitmap::LINE_ANTIALIAS | Vrel_Bitmap::LINE_ROUND_START;

    Gfx().FilledRect(10, 10, 5, 20);
    Gfx().FilledRect(1.7f, 2.2f, 11.9f, 5);
    Gfx().Rect(0, 0, 10, 10);
    Gfx().Ellipse(0, 0, 20, 20.5f, true);
    Gfx().SetLineWidth(3);
    Gfx().Line(1, 2, 3, 4);
    const std::vector<CRecordingBitmap::Call_t>& akCalls = kTarget.Calls();
    // The target gets eight calls: two fills, the rectangle's four edges, the ellipse as one dot
    // and the wide line.
    ASSERT_EQ(akCalls.size(), 8u);
    ExpectCall(akCalls[0], "FillRect", {0, 10, 10, 10, cdBlue, 0});
    ExpectCall(akCalls[1], "FillRect", {10, 2, 1, 2, cdBlue, 0});
    // The outline's edges run through the last pixels, 0 to 9 for a width of 10. Each edge is
    // drawn at width 1 with anti-aliasing and a round start.
    ExpectCall(akCalls[2], "DrawLine", {0, 0, 9, 0, cdBlue, cdLine, 1, 0});
    ExpectCall(akCalls[3], "DrawLine", {9, 0, 9, 9, cdBlue, cdLine, 1, 0});
    ExpectCall(akCalls[4], "DrawLine", {9, 9, 0, 9, cdBlue, cdLine, 1, 0});
    ExpectCall(akCalls[5], "DrawLine", {0, 9, 0, 0, cdBlue, cdLine, 1, 0});
    // A 20 x 20.5 ellipse at (0, 0) goes out as an anti-aliased dot with centre (10, 10.25) and
    // radius 10.
    ExpectCall(akCalls[6], "DrawDot", {10, 10.25, 10, cdBlue, Vrel_Bitmap::DOT_ANTIALIAS | 1});
    // The line carries the width 3 set just before it.
    ExpectCall(akCalls[7], "DrawLine", {1, 2, 3, 4, cdBlue, cdLine, 3, 0});
}

TEST_F(CGfxWrapVrelTest, EllipsesArcsAndRingsAreBuiltShapesDrawnAsPrimitives)
{
    Make(32, 16);
    CRecordingBitmap kTarget(800, 480);
    // The recording target is given the main screen, which building shapes needs, as the target
    // without one at the end shows.
    kTarget.SetScreen(Gfx().GetScreen());
    Gfx().SetRenderBitmap(&kTarget);
    Gfx().SetForegroundColorImpl(0, 0, 255, 255);
    const double cdColor = Gfx().GetScreen()->ColorFromARGB(255, 0, 0, 255);
    const double cdAA = Vrel_Bitmap::PRIM_ANTIALIAS;
    const double cdFilled = Vrel_Bitmap::PRIM_FILLED;
    const double cdLines = Vrel_Bitmap::PRIM_LINES;
    const double cdPoints = Vrel_Bitmap::PRIM_POINTS;

    // Inscribed in (0, 0, 19, 21): centre (9.5, 10.5), half axes 9.5 and 10.5.
    Gfx().Ellipse(0, 0, 20, 22, true);
    Gfx().Ellipse(0, 0, 20, 22, false);
    // A pie from 0 to 90 degrees: centre, 33 arc points, centre.
    Gfx().Arc(0, 0, 20, 22, 0, 90, 0, true);
    Gfx().Arc(0, 0, 20, 22, 0, 90, 0, false);
    // A ring of 32 vertices per arc: 67 points, starting and ending on the outer arc at 0 degrees.
    Gfx().Ring(0, 0, 20, 22, 3, 0, 360, 0, true);
    Gfx().Ring(0, 0, 20, 22, 3, 0, 360, 0, false);
    const std::vector<CRecordingBitmap::Call_t>& akCalls = kTarget.Calls();
    ASSERT_EQ(akCalls.size(), 6u);
    ExpectCall(akCalls[0], "DrawPrimitive", {65, 19, 10.5, 19, 10.5, cdAA + cdFilled + cdPoints, cdColor});
    ExpectCall(akCalls[1], "DrawPrimitive", {65, 19, 10.5, 19, 10.5, cdAA + cdLines + cdPoints, cdColor});
    ExpectCall(akCalls[2], "DrawPrimitive", {35, 9.5, 10.5, 9.5, 10.5, cdAA + cdFilled, cdColor});
    ExpectCall(akCalls[3], "DrawPrimitive", {35, 9.5, 10.5, 9.5, 10.5, cdAA + cdLines, cdColor});
    ExpectCall(akCalls[4], "DrawPrimitive", {67, 19, 10.5, 19, 10.5, cdAA + cdFilled, cdColor});
    ExpectCall(akCalls[5], "DrawPrimitive", {67, 19, 10.5, 19, 10.5, cdAA + cdLines, cdColor});

    // A translucent colour is set again, scaled, for the shape and stays.
    Gfx().SetForegroundColorImpl(255, 0, 0, 128);
    Gfx().SetGlobalAlphaFactor(0.5f);
    Gfx().Arc(0, 0, 20, 22, 0, 90, 0, true);
    // The colour's channels are scaled by 0.5 and truncated, so red 255 becomes 127, while alpha
    // 128 stays. Both the call's last argument and the screen's COLOR1 hold the scaled colour.
    const double cdScaled = Gfx().GetScreen()->ColorFromARGB(128, 127, 0, 0);
    EXPECT_EQ(kTarget.Calls().back().m_avArgs.back(), cdScaled);
    EXPECT_EQ(double(Gfx().GetScreen()->RenderState.GetUInt(Vrel_RenderState::COLOR1)), cdScaled);

    // A target without a screen cannot build shapes.
    CRecordingBitmap kLoose(800, 480);
    Gfx().SetRenderBitmap(&kLoose);
    Gfx().Ellipse(0, 0, 20, 22, true);
    Gfx().Arc(0, 0, 20, 22, 0, 90, 0, true);
    Gfx().Ring(0, 0, 20, 22, 3, 0, 360, 0, true);
    EXPECT_TRUE(kLoose.Calls().empty());
}

TEST_F(CGfxWrapVrelTest, TranslucentShapesScaleTheirChannelsByTheGlobalAlpha)
{
    Make(32, 16);
    CRecordingBitmap kTarget(800, 480);
    Gfx().SetRenderBitmap(&kTarget);
    Gfx().SetForegroundColorImpl(255, 0, 0, 128);
    Gfx().SetGlobalAlphaFactor(0.5f);
    Gfx().Line(0, 0, 5, 5);
    Gfx().Ellipse(0, 0, 10, 10, true);
    Gfx().FilledRect(10, 11, 20, 21);
    const std::vector<CRecordingBitmap::Call_t>& akCalls = kTarget.Calls();
    ASSERT_EQ(akCalls.size(), 3u);
    // With alpha 128 and a global factor of 0.5, the line's colour is 0x807F0000 (255 * 0.5
    // truncated to 127). The ellipse gets the same colour.
    EXPECT_EQ(akCalls[0].m_avArgs[4], double(0x807F0000u)) << "red 127, alpha kept";
    EXPECT_EQ(akCalls[1].m_avArgs[3], double(0x807F0000u));
    // The translucent filled rectangle is a polygon in the unscaled colour.
    ExpectCall(akCalls[2], "DrawPolygon", {10, 11, 20, 11, 20, 21, 10, 21, 0x80FF0000u, 1});
}

TEST_F(CGfxWrapVrelTest, BlendingStaysOnForTranslucentShapesAfterATranslucentFill)
{
    Make(32, 16);
    Vrel_RenderState& rkState = Gfx().GetScreen()->RenderState;
    Gfx().SetForegroundColorImpl(255, 0, 0, 128);
    Gfx().FilledRect(0, 0, 4, 4);
    EXPECT_FALSE(rkState.GetBool(Vrel_RenderState::ALPHAENABLE))
        << "the fill switches blending off after itself";
    // Once the line has turned blending on, a translucent fill followed by an ellipse ends with
    // blending still on.
    Gfx().Line(0, 0, 4, 4);
    EXPECT_TRUE(rkState.GetBool(Vrel_RenderState::ALPHAENABLE));
    Gfx().FilledRect(0, 0, 4, 4);
    Gfx().Ellipse(0, 0, 4, 4, true);
    EXPECT_TRUE(rkState.GetBool(Vrel_RenderState::ALPHAENABLE));
}

TEST_F(CGfxWrapVrelTest, NothingIsDrawnAtForegroundAlphaZero)
{
    Make(32, 16);
    CRecordingBitmap kTarget(800, 480);
    Gfx().SetRenderBitmap(&kTarget);
    // Alpha 0 makes every shape call return without any renderer call.
    Gfx().SetForegroundColorImpl(255, 255, 255, 0);
    Gfx().Line(0, 0, 5, 5);
    Gfx().Rect(0, 0, 5, 5);
    Gfx().FilledRect(0, 0, 5, 5);
    Gfx().Ellipse(0, 0, 5, 5, true);
    Gfx().Ellipse(0, 0, 9, 5, false);
    Gfx().Arc(0, 0, 9, 5, 0, 90, 0, true);
    Gfx().Ring(0, 0, 9, 5, 2, 0, 90, 0, true);
    EXPECT_TRUE(kTarget.Calls().empty());
}

TEST_F(CGfxWrapVrelTest, AnOpaqueFilledRectangleFillsThePixels)
{
    Make(32, 16, 16);
    Gfx().SetInvalidatedRect(0, 0, 32, 16);
    Gfx().SetCliprect(CGUIRect(0, 0, 32, 16));
    Gfx().SetForegroundColor(0xFFFF0000);
    Gfx().FilledRect(2.5f, 3, 6, 5);
    // 0xF800 is pure red in RGB565. Rows 3 and 4 are filled; row 5 is not.
    EXPECT_EQ(DrawPixel(2, 3), 0xF800u);
    EXPECT_EQ(DrawPixel(4, 4), 0xF800u);
    EXPECT_EQ(DrawPixel(5, 4), 0u) << "width trunc(3.5) = 3 from x = 2";
    EXPECT_EQ(DrawPixel(2, 5), 0u);
}
