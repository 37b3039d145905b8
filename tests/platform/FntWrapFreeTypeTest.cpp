/*
 * Tests the FreeType font wrapper and its environment, using DejaVu font files read from the
 * system font folder. The fixture builds a 32-bit 320 × 160 screen on a virtual framebuffer device
 * and a graphics wrapper that copies each glyph bitmap it is handed before drawing it. It
 * registers seven font IDs with the resource manager, and only then creates the font wrapper
 * singleton. Tests compare measured sizes with the recorded glyphs and with the lit pixels of the
 * draw buffer, and some write PNG pictures of that buffer. TearDown deletes the singletons and
 * resets the environment's static switches, so each test starts from the same state.
 */
#include "platform/linux/FntWrapFreeType.h"
#include "platform/linux/FreeTypeEnv.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIImageData.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "base/Qe_Platform.h"
#include "tests/core/TraceRecorder.h"
#include "tests/platform/GfxVrelFixture.h"
#include "tests/platform/PngWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// An absolute folder, so the tests need these font files installed there.
const std::string ckFontDir = "/usr/share/fonts/truetype/dejavu/";

// Font IDs of the fixture.
const FontResource_t ceSans20 = static_cast<FontResource_t>(1);
const FontResource_t ceSans12 = static_cast<FontResource_t>(2);
const FontResource_t ceSansBoldStyle20 = static_cast<FontResource_t>(3);
const FontResource_t ceMono16 = static_cast<FontResource_t>(4);
const FontResource_t ceSansItalicStyle40 = static_cast<FontResource_t>(5);
// Registered with a file that does not exist, which drives the load-failure paths.
const FontResource_t ceMissingFile = static_cast<FontResource_t>(6);
// Never registered, so it is a valid ID with no font behind it.
const FontResource_t ceUnregistered = static_cast<FontResource_t>(7);
const FontResource_t ceSans40 = static_cast<FontResource_t>(8);

// Turns test text into the library's string type, read as UTF-8.
Qe_String Str(const std::string& kText)
{
    return Qe_String(kText.c_str(), 0, Qe_String::eUTF8);
}

// The renderer wrapper, recording every glyph it is handed before drawing it.
class CGlyphRecordingGfx : public CGfxWrapVrel
{
public:
    // One glyph as handed to the renderer: its position, its bitmap size, and a copy of its width
    // × height bytes, one per pixel.
    struct Glyph_t
    {
        Qe_Value vX;
        Qe_Value vY;
        Qe_UInt uiWidth;
        Qe_UInt uiHeight;
        std::vector<Qe_UByte> aubPixels;
    };

    explicit CGlyphRecordingGfx(CGfxEnv* pkEnv) : CGfxWrapVrel(pkEnv) {}

    using CGfxWrapVrel::BlitImgExtImpl;
    // Copies the glyph and then passes it on, so the tests can compare the bitmaps the font
    // wrapper produced with what reached the screen. The using declaration keeps the base class's
    // other overloads of this name visible.
    Qe_Bool BlitImgExtImpl(const CGUIImageData& kGlyph, Qe_Value vX, Qe_Value vY) override
    {
        const Qe_UByte* pubData = kGlyph.GetData();
        m_akGlyphs.push_back(
            {vX, vY, kGlyph.GetWidth(), kGlyph.GetHeight(),
             std::vector<Qe_UByte>(pubData, pubData + kGlyph.GetWidth() * kGlyph.GetHeight())});
        return CGfxWrapVrel::BlitImgExtImpl(kGlyph, vX, vY);
    }

    std::vector<Glyph_t> m_akGlyphs;
};

// With white text on black, this sum should match the sum of blue values on the screen.
uint64_t CoverageSum(const std::vector<CGlyphRecordingGfx::Glyph_t>& akGlyphs)
{
    uint64_t uiSum = 0;
    for (const CGlyphRecordingGfx::Glyph_t& rkGlyph : akGlyphs)
    {
        for (Qe_UByte ubValue : rkGlyph.aubPixels)
        {
            uiSum += ubValue;
        }
    }
    return uiSum;
}

// The lit pixels of the draw buffer: their count, sum of blue values and bounding box (inclusive).
struct Ink_t
{
    uint64_t uiPixels = 0;
    uint64_t uiSum = 0;
    // These start values let the first lit pixel set the box. A buffer with no lit pixel keeps the
    // minimum above the maximum.
    int iMinX = 1 << 30;
    int iMinY = 1 << 30;
    int iMaxX = -1;
    int iMaxY = -1;
};

// A 32-bit screen of 320 × 160 on a virtual device, the glyph-recording renderer wrapper, the FreeType
// wrapper (1 MiB, 10 faces, 10 sizes) and the DejaVu fonts registered with the resource manager.
class CFreeTypeTest : public ::testing::Test
{
protected:
    static constexpr Qe_UInt cuiWidth = 320;
    static constexpr Qe_UInt cuiHeight = 160;

    void SetUp() override
    {
        m_kFile = std::string(SKYLET_TEST_OUTPUT_DIR) + "/fonts-" + std::to_string(::getpid()) + ".raw";
        CFBDevicePortVirtual* pkPort = new CFBDevicePortVirtual(cuiWidth, cuiHeight, 32, 0, m_kFile);
        // The port gets a clock that always reads 0 and a callback that ignores its argument.
        pkPort->SetClock([] { return Qe_UInt64(0); }, [](Qe_UInt64) {});
        m_pkEnv = new CRecordingFBEnv(cuiWidth, cuiHeight, pkPort);
        // If this assertion fails, the test stops. TearDown still runs, and pointers not yet set
        // are still null.
        ASSERT_TRUE(m_pkEnv->IsCreated());
        m_pkGfx = new CGlyphRecordingGfx(m_pkEnv);
        m_pkGfx->CreateScreen();
        // The whole screen is invalidated and used as the clip, so every draw reaches the buffer.
        m_pkGfx->SetInvalidatedRect(0, 0, cuiWidth, cuiHeight);
        m_pkGfx->SetCliprect(CGUIRect(0, 0, cuiWidth, cuiHeight));
        // With a white foreground, each drawn pixel's blue byte equals the glyph's coverage, which
        // Ink relies on.
        m_pkGfx->SetForegroundColor(0xFFFFFFFFu);

        // Fonts are registered before the wrapper exists. ceUnregistered is never registered.
        Register(ceSans20, "DejaVuSans.ttf", 20, CFntWrap::FNT_NORMAL);
        Register(ceSans12, "DejaVuSans.ttf", 12, CFntWrap::FNT_NORMAL);
        Register(ceSansBoldStyle20, "DejaVuSans.ttf", 20, CFntWrap::FNT_BOLD);
        Register(ceMono16, "DejaVuSansMono.ttf", 16, CFntWrap::FNT_NORMAL);
        Register(ceSansItalicStyle40, "DejaVuSans.ttf", 40, CFntWrap::FNT_ITALIC);
        Register(ceMissingFile, "NoSuchFont.ttf", 20, CFntWrap::FNT_NORMAL);
        Register(ceSans40, "DejaVuSans.ttf", 40, CFntWrap::FNT_NORMAL);

        // Creates the wrapper singleton with 1 MiB, 10 faces and 10 sizes. A second call fails, as
        // a test below checks.
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
        // The component manager returns the base interface. The cast holds because the instance
        // just created is the FreeType wrapper.
        m_pkFonts = static_cast<CFntWrapFreeType*>(&CGUIComponentManager::GetInstance().GetFntWrap());
    }

    // The FreeType environment's switches are static and outlive the fixture, so they are set back
    // here. Otherwise one test's setting would reach the next.
    void TearDown() override
    {
        CFntWrap::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        CFreeTypeEnv::SetFakeBoldAndItalic(false);
        CFreeTypeEnv::SetDisableKerning(false);
        delete m_pkGfx;
        delete m_pkEnv;
        std::remove(m_kFile.c_str());
    }

    static void Register(FontResource_t eID, const std::string& kFile, Qe_UInt uiSize,
                         CFntWrap::GUIFont_t eStyle)
    {
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            Str(ckFontDir + kFile), eID, uiSize, eStyle, false);
    }

    CFntWrapFreeType& Fonts() { return *m_pkFonts; }
    CGlyphRecordingGfx& Gfx() { return *m_pkGfx; }

    // Width and height of a text in the current font.
    std::pair<Qe_Value, Qe_Value> Size(const std::string& kText)
    {
        const Qe_String kString = Str(kText);
        // Both values start at -1, so a value RequiredSpace left unwritten would show.
        std::pair<Qe_Value, Qe_Value> kSize(-1, -1);
        Fonts().RequiredSpace(&kString, kSize.first, kSize.second);
        return kSize;
    }
    Qe_Value Width(const std::string& kText) { return Size(kText).first; }
    Qe_Value Height(const std::string& kText) { return Size(kText).second; }

    // Draws through the graphics wrapper, as the controls do.
    void Draw(Qe_Value vX, Qe_Value vY, const std::string& kText)
    {
        const Qe_String kString = Str(kText);
        Gfx().Text(vX, vY, &kString);
    }

    // Reads 4 bytes per pixel and looks only at the first, the blue byte, which WriteContactSheet
    // also treats as blue. Any nonzero value counts as lit.
    Ink_t Ink() const
    {
        Ink_t kInk;
        const Qe_UByte* pubPixels = m_pkEnv->GetDrawBuffer();
        for (int y = 0; y < static_cast<int>(cuiHeight); ++y)
        {
            for (int x = 0; x < static_cast<int>(cuiWidth); ++x)
            {
                const Qe_UByte ubBlue = pubPixels[(y * cuiWidth + x) * 4];
                if (ubBlue == 0)
                {
                    continue;
                }
                ++kInk.uiPixels;
                kInk.uiSum += ubBlue;
                kInk.iMinX = std::min(kInk.iMinX, x);
                kInk.iMinY = std::min(kInk.iMinY, y);
                kInk.iMaxX = std::max(kInk.iMaxX, x);
                kInk.iMaxY = std::max(kInk.iMaxY, y);
            }
        }
        return kInk;
    }

    // Paints the screen black and forgets the recorded glyphs, so the next draw's ink and glyph
    // list stand alone. The foreground goes back to white for text.
    void ClearScreen()
    {
        Gfx().SetForegroundColor(0xFF000000u);
        Gfx().FilledRect(0, 0, cuiWidth, cuiHeight);
        Gfx().SetForegroundColor(0xFFFFFFFFu);
        Gfx().m_akGlyphs.clear();
    }

    // Turns the buffer's blue, green, red byte order into the PNG's red, green, blue, with full
    // alpha.
    void WriteContactSheet(const std::string& kName) const
    {
        std::vector<pngwriter::Rgba_t> akPixels;
        const Qe_UByte* pubPixels = m_pkEnv->GetDrawBuffer();
        for (Qe_UInt i = 0; i < cuiWidth * cuiHeight; ++i)
        {
            akPixels.push_back({pubPixels[i * 4 + 2], pubPixels[i * 4 + 1], pubPixels[i * 4], 255});
        }
        pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName + ".png", cuiWidth, cuiHeight,
                         akPixels, false);
    }

    std::string m_kFile;
    CRecordingFBEnv* m_pkEnv = nullptr;
    CGlyphRecordingGfx* m_pkGfx = nullptr;
    CFntWrapFreeType* m_pkFonts = nullptr;
};

TEST_F(CFreeTypeTest, MetricsOfAFontAreItsScaledFaceMetricsRoundedUp)
{
    Fonts().SetFont(ceSans20);
    // DejaVu Sans: 2048 units per em, ascender 1901, descender -483; at 20 pixels 18.56 and -4.72.
    EXPECT_EQ(Fonts().GetAscender(), 19);
    EXPECT_EQ(Fonts().GetDescender(), -4);
    // Rounding up takes 18.56 to 19 and -4.72 to -4. The line height is 19 + 4 = 23 and the
    // internal leading is 23 − 20 = 3. An empty text measures 0 by 0.
    EXPECT_EQ(Fonts().GetInternalLeading(), 3);
    EXPECT_EQ(Height("A"), 23.0f);
    EXPECT_EQ(Width(""), 0.0f);
    EXPECT_EQ(Height(""), 0.0f);

    // At 40 pixels, 1901 × 40 / 2048 = 37.13 rounds up to 38 and −483 × 40 / 2048 = −9.43 to −9,
    // so the height is 38 + 9 = 47.
    Fonts().SetFont(ceSans40);
    EXPECT_EQ(Fonts().GetAscender(), 38);
    EXPECT_EQ(Fonts().GetDescender(), -9);
    EXPECT_EQ(Height("A"), 47.0f);
}

TEST_F(CFreeTypeTest, AdvancesSpacingAndKerningMakeTheWidth)
{
    // In the monospaced face every character has the same advance, so i, W and the pair AV all
    // measure alike.
    Fonts().SetFont(ceMono16);
    const Qe_Value vAdvance = Width("i");
    EXPECT_GT(vAdvance, 0.0f);
    EXPECT_EQ(Width("iiii"), 4 * vAdvance);
    EXPECT_EQ(Width("WWWW"), 4 * vAdvance);
    EXPECT_EQ(Width("AV"), 2 * vAdvance) << "no kerning data in the monospaced face";
    // Spacing 2 after each of two characters adds 4 to "AB".
    Fonts().SetFontSpacing(2.0f);
    EXPECT_EQ(Width("AB"), 2 * vAdvance + 4) << "the spacing follows every character, the last one too";
    Fonts().SetFontSpacing(0.0f);

    Fonts().SetFont(ceSans20);
    EXPECT_EQ(Width("HH"), 2 * Width("H"));
    EXPECT_LT(Width("AV"), Width("A") + Width("V")) << "kerned";
    // T and o must kern together by at least 2 pixels.
    EXPECT_LE(Width("To"), Width("T") + Width("o") - 2);
    // The kerning switch is global; it is turned back on here as well as in TearDown.
    CFreeTypeEnv::SetDisableKerning(true);
    EXPECT_EQ(Width("AV"), Width("A") + Width("V"));
    CFreeTypeEnv::SetDisableKerning(false);
    // Spaces: the advance is cached after the first one.
    const Qe_Value vSpace = Width(" ");
    EXPECT_GT(vSpace, 0.0f);
    EXPECT_EQ(Width("   "), 3 * vSpace);
    EXPECT_EQ(Width("a b"), Width("a") + vSpace + Width("b"));
    // Sizes of one face scale.
    Fonts().SetFont(ceSans40);
    // Without kerning between H and H, four of them measure twice two, within rounding.
    EXPECT_NEAR(Width("HHHH"), 2 * (Width("HH")), 0.01f);
    // 1.8 × 2 × 14 = 50.4, so each H at 40 pixels must be wider than 25.2 pixels.
    EXPECT_GT(Width("HH"), 1.8f * 2 * 14);
}

TEST_F(CFreeTypeTest, KerningOfAPairIsTheSameHoweverManyOtherPairsCameBetween)
{
    // More pairs than the wrapper remembers per font, measured twice: the second time, some are
    // remembered and some asked of the face again; each must measure as it did the first time.
    Fonts().SetFont(ceSans20);
    // 26 left letters against the 11 right characters give 286 pairs, each with its width from the
    // first measurement.
    std::vector<std::pair<std::string, Qe_Value>> akPairs;
    for (char cLeft = 'A'; cLeft <= 'Z'; ++cLeft)
    {
        for (const char cRight : std::string("aeoyvwAVTY."))
        {
            const std::string kPair = {cLeft, cRight};
            akPairs.emplace_back(kPair, Width(kPair));
        }
    }
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        for (const auto& rkPair : akPairs)
        {
            // Exact equality is required, so any change in a pair's kerning between the remembered
            // value and the face shows as a failure.
            EXPECT_EQ(Width(rkPair.first), rkPair.second) << rkPair.first << ", round " << iRound;
        }
    }
    EXPECT_LT(Width("AV"), Width("A") + Width("V")) << "still kerned";
}

TEST_F(CFreeTypeTest, TheWidthLimitStopsBeforeTheCharacterThatPassesIt)
{
    Fonts().SetFont(ceSans20);
    const Qe_String kText = Str("ABC");
    const Qe_Value vFirst = Width("A");
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    Qe_UInt uiFitting = 99;
    // The limit is one pixel under the width of A, so no character fits and the count is 0. The
    // returned width is still the pen after A.
    Fonts().RenderTextInternal(&kText, CFntWrap::GET_REQUIRED_SPACE, 0, 0, vWidth, vHeight, vFirst - 1,
                               uiFitting);
    EXPECT_EQ(uiFitting, 0u);
    EXPECT_EQ(vWidth, vFirst) << "the pen where it stopped";
    EXPECT_EQ(vHeight, 23.0f);
    Fonts().RenderTextInternal(&kText, CFntWrap::GET_REQUIRED_SPACE, 0, 0, vWidth, vHeight, Width("AB"),
                               uiFitting);
    // With the limit exactly the width of AB, both characters fit, so reaching the limit is not
    // passing it.
    EXPECT_EQ(uiFitting, 2u);
}

TEST_F(CFreeTypeTest, DrawnTextCoversWhatItMeasuresWithTheGlyphsCoverage)
{
    Fonts().SetFont(ceSans20);
    const std::string kText = "Skylet Hg";
    Draw(10, 30, kText);
    WriteContactSheet("fonts-dejavu-sans-20");
    const std::vector<CGlyphRecordingGfx::Glyph_t> akGlyphs = Gfx().m_akGlyphs;
    EXPECT_EQ(akGlyphs.size(), 8u) << "the space has no pixels";
    const Ink_t kInk = Ink();
    // White on black: each pixel's value is the glyph's coverage (glyphs of this text do not overlap
    // by more than a few pixels).
    const uint64_t uiCoverage = CoverageSum(akGlyphs);
    // Over 10000 coverage units shows the text produced ink. The screen's blue sum must then lie
    // within 2% of it.
    EXPECT_GT(uiCoverage, 10000u);
    EXPECT_NEAR(static_cast<double>(kInk.uiSum), static_cast<double>(uiCoverage), uiCoverage * 0.02);
    // The ink stays inside the measured box that starts at the drawing position (10, 30).
    EXPECT_GE(kInk.iMinX, 10);
    EXPECT_LT(kInk.iMaxX, 10 + static_cast<int>(Width(kText)));
    EXPECT_GE(kInk.iMinY, 30);
    EXPECT_LT(kInk.iMaxY, 30 + static_cast<int>(Height(kText)));
    // The baseline lies one ascender below the top: the descender of g reaches below it.
    EXPECT_GE(kInk.iMaxY, 30 + Fonts().GetAscender());

    // The graphics wrapper's rendering offset moves the text.
    ClearScreen();
    Gfx().SetRenderingOffset(5, 7);
    Draw(10, 30, kText);
    // The offset is reset straight after the draw, so later draws in this test are not shifted.
    Gfx().SetRenderingOffset(0, 0);
    const Ink_t kMoved = Ink();
    // An offset of (5, 7) moves the box by exactly that and keeps the total ink.
    EXPECT_EQ(kMoved.iMinX, kInk.iMinX + 5);
    EXPECT_EQ(kMoved.iMinY, kInk.iMinY + 7);
    EXPECT_EQ(kMoved.uiSum, kInk.uiSum);
}

TEST_F(CFreeTypeTest, GlyphMetricsAreTheSizeOfTheDrawnBitmap)
{
    Fonts().SetFont(ceSans20);
    Draw(0, 0, "A");
    ASSERT_EQ(Gfx().m_akGlyphs.size(), 1u);
    // The {−1, −1} start shows whether GetGlyphMetrics wrote both values.
    CFntWrap::GlyphMetrics_t kMetrics = {-1, -1};
    Fonts().GetGlyphMetrics('A', kMetrics);
    EXPECT_EQ(kMetrics.vWidth, static_cast<Qe_Float>(Gfx().m_akGlyphs[0].uiWidth));
    EXPECT_EQ(kMetrics.vHeight, static_cast<Qe_Float>(Gfx().m_akGlyphs[0].uiHeight));
    EXPECT_GT(kMetrics.vWidth, 10.0f);
}

TEST_F(CFreeTypeTest, TurnedTextKeepsItsGlyphsAndRunsAlongItsDirection)
{
    Fonts().SetFont(ceSans20);
    const std::string kText = "Hb";
    // The width and height of the upright text give the box that the turned ink must fit in.
    const int iWidth = static_cast<int>(Width(kText));
    const int iHeight = static_cast<int>(Height(kText));
    Draw(100, 50, kText);
    const std::vector<CGlyphRecordingGfx::Glyph_t> akUpright = Gfx().m_akGlyphs;
    const uint64_t uiUpright = CoverageSum(akUpright);

    struct Case
    {
        CGUICommonEnums::Rotation_t eRotation;
        int iMinX, iMinY, iMaxX, iMaxY; // where the lit pixels must lie
    };
    const int iX = 160;
    const int iY = 80;
    // Boxes around the anchor (160, 80). At 90 the text runs down and spreads left by its height.
    // At 180 it lies above and to the left of the anchor. At 270 it runs up and spreads right.
    const Case akCases[] = {
        {CGUICommonEnums::RO_90, iX - iHeight, iY, iX, iY + iWidth},
        {CGUICommonEnums::RO_180, iX - iWidth, iY - iHeight, iX, iY},
        {CGUICommonEnums::RO_270, iX, iY - iWidth, iX + iHeight, iY},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.eRotation);
        ClearScreen();
        Fonts().SetRotation(rkCase.eRotation);
        Draw(static_cast<Qe_Value>(iX), static_cast<Qe_Value>(iY), kText);
        WriteContactSheet("fonts-rotation-" + std::to_string(rkCase.eRotation));
        const std::vector<CGlyphRecordingGfx::Glyph_t>& akTurned = Gfx().m_akGlyphs;
        ASSERT_EQ(akTurned.size(), akUpright.size());
        for (size_t i = 0; i < akTurned.size(); ++i)
        {
            // A quarter turn swaps a glyph's width and height. Sorting the bytes compares the
            // glyphs regardless of pixel order, so a turned copy with the same values passes.
            const bool bQuarter = rkCase.eRotation != CGUICommonEnums::RO_180;
            EXPECT_EQ(akTurned[i].uiWidth, bQuarter ? akUpright[i].uiHeight : akUpright[i].uiWidth);
            EXPECT_EQ(akTurned[i].uiHeight, bQuarter ? akUpright[i].uiWidth : akUpright[i].uiHeight);
            std::vector<Qe_UByte> aubTurned = akTurned[i].aubPixels;
            std::vector<Qe_UByte> aubUpright = akUpright[i].aubPixels;
            std::sort(aubTurned.begin(), aubTurned.end());
            std::sort(aubUpright.begin(), aubUpright.end());
            EXPECT_EQ(aubTurned, aubUpright) << "glyph " << i << " keeps its pixels";
        }
        const Ink_t kInk = Ink();
        EXPECT_NEAR(static_cast<double>(kInk.uiSum), static_cast<double>(uiUpright), uiUpright * 0.02);
        EXPECT_GE(kInk.iMinX, rkCase.iMinX);
        EXPECT_GE(kInk.iMinY, rkCase.iMinY);
        EXPECT_LE(kInk.iMaxX, rkCase.iMaxX);
        EXPECT_LE(kInk.iMaxY, rkCase.iMaxY);
    }
    // Rotation is wrapper state, so it is put back to upright.
    Fonts().SetRotation(CGUICommonEnums::RO_0);
}

TEST_F(CFreeTypeTest, FontsOfOneFileAndStyleShareAFace)
{
    Fonts().SetFont(ceSans20);
    EXPECT_EQ(Fonts().GetReferencedFontID(ceSans20), ceSans20);
    Fonts().SetFont(ceSans12);
    // A font with the same file and style as a loaded one refers to that font's ID.
    EXPECT_EQ(Fonts().GetReferencedFontID(ceSans12), ceSans20);
    EXPECT_LT(Width("HH"), 2 * 14.0f) << "its own size all the same";
    Fonts().SetFont(ceSansBoldStyle20);
    EXPECT_EQ(Fonts().GetReferencedFontID(ceSansBoldStyle20), ceSansBoldStyle20) << "another style";
    // Registering resolves the sharing too.
    Fonts().LoadFont(ceSans40);
    EXPECT_EQ(Fonts().GetReferencedFontID(ceSans40), ceSans20);

    // Unloading the shared face makes its users resolve again.
    Fonts().SetFont(ceSans12);
    Fonts().UnloadFont(ceSans20);
    EXPECT_EQ(Fonts().GetReferencedFontID(ceSans20), DUMMY_FONT);
    EXPECT_EQ(Fonts().GetReferencedFontID(ceSans12), DUMMY_FONT);
    EXPECT_EQ(Fonts().GetReferencedFontID(ceSans40), DUMMY_FONT);
    EXPECT_EQ(Width("H"), 0.0f) << "the current font went with its face";
    EXPECT_EQ(Fonts().GetAscender(), 0);
    // Setting the font again loads it under its own ID, since no face of that file is loaded now.
    Fonts().SetFont(ceSans12);
    EXPECT_EQ(Fonts().GetReferencedFontID(ceSans12), ceSans12);
    EXPECT_GT(Width("H"), 0.0f);
    // ID 99 resolves to DUMMY_FONT rather than throwing.
    EXPECT_EQ(Fonts().GetReferencedFontID(static_cast<FontResource_t>(99)), DUMMY_FONT);
}

TEST_F(CFreeTypeTest, WithoutAUsableFontNothingIsMeasuredOrDrawn)
{
    CTraceRecorder kLog;
    Fonts().SetFont(DUMMY_FONT);
    EXPECT_EQ(Width("A"), 0.0f);
    EXPECT_EQ(Height("A"), 0.0f);
    Draw(0, 0, "A");
    EXPECT_TRUE(Gfx().m_akGlyphs.empty());
    EXPECT_TRUE(kLog.Lines().empty());

    // An unregistered ID logs one error from the lookup and one warning from SetFont, and leaves
    // measuring at 0.
    Fonts().SetFont(ceUnregistered);
    EXPECT_EQ(kLog.CountFrom("FntWrapFreeType", "ERROR: CFntWrapFreeType::FindFontIDWithSameFont: The font for "
                                                "ID 7 was not registered. \n"),
              1u);
    EXPECT_EQ(kLog.Count("WARNING: CFntWrapFreeType::SetFont: font 7 not loaded.\n"), 1u);
    EXPECT_EQ(Width("A"), 0.0f);

    kLog.Clear();
    // A registered but missing file is reported once each by the environment, by the cache lookup
    // with FreeType's error code, and by SetFont.
    Fonts().SetFont(ceMissingFile);
    EXPECT_EQ(kLog.Count("WARNING: CFreeTypeEnv::LoadRequestedFont: Could not load font with id 6\n"), 1u);
    EXPECT_EQ(kLog.Count("CFntWrapFreeType::LookupFont: Could not look up font with ID 6 in freetype cache. "
                         "Freetype error 81.\n"),
              1u);
    EXPECT_EQ(kLog.Count("WARNING: CFntWrapFreeType::SetFont: font 6 not loaded.\n"), 1u);
    EXPECT_EQ(Width("A"), 0.0f);
    Draw(0, 0, "A");
    EXPECT_TRUE(Gfx().m_akGlyphs.empty());

    kLog.Clear();
    Fonts().LoadFont(ceUnregistered);
    EXPECT_EQ(
        kLog.CountFrom("FntWrapFreeType",
                       "ERROR: CFntWrapFreeType::LoadFont: Could not load font. No font registered for ID 7\n"),
        1u);
    Fonts().LoadFont(ceMissingFile);
    EXPECT_EQ(kLog.Count("WARNING: CFntWrapFreeType::LoadFont: Could not open the font file"), 1u);

    // IDs 11 and −3 throw a CGUIException instead of logging.
    EXPECT_THROW(Fonts().SetFont(static_cast<FontResource_t>(11)), CGUIException);
    EXPECT_THROW(Fonts().SetFont(static_cast<FontResource_t>(-3)), CGUIException);
}

TEST_F(CFreeTypeTest, TheFontTableOnlyGrows)
{
    CTraceRecorder kLog;
    Fonts().SetFont(ceSans12);
    // Asking for 13 returns false yet logs a resize to 13, and ID 15 still throws afterwards.
    EXPECT_FALSE(Fonts().SetNOFFonts(13));
    EXPECT_EQ(kLog.Count("DEBUG: CFntWrapFreeType::SetNOFFonts:Resizing m_aReferencedFontIDs to 13\n"), 1u);
    EXPECT_THROW(Fonts().SetFont(static_cast<FontResource_t>(15)), CGUIException);
    // Growing to 23 succeeds and keeps the existing entries, while new entries resolve to
    // DUMMY_FONT. Asking for 20 afterwards fails and leaves 23.
    EXPECT_TRUE(Fonts().SetNOFFonts(23));
    EXPECT_EQ(Fonts().GetNOFFonts(), 23u);
    EXPECT_EQ(Fonts().GetReferencedFontID(ceSans12), ceSans12) << "entries are kept";
    EXPECT_EQ(Fonts().GetReferencedFontID(static_cast<FontResource_t>(20)), DUMMY_FONT);
    EXPECT_FALSE(Fonts().SetNOFFonts(20));
    EXPECT_EQ(Fonts().GetNOFFonts(), 23u);
}

TEST_F(CFreeTypeTest, FakeBoldDrawsTwiceAndFakeItalicSlants)
{
    Fonts().SetFont(ceSans40);
    Draw(0, 0, "I");
    ASSERT_EQ(Gfx().m_akGlyphs.size(), 1u);
    const Qe_UInt uiUprightWidth = Gfx().m_akGlyphs[0].uiWidth;
    Fonts().SetFont(ceSansItalicStyle40);
    Gfx().m_akGlyphs.clear();
    Draw(0, 0, "I");
    ASSERT_EQ(Gfx().m_akGlyphs.size(), 1u);
    EXPECT_EQ(Gfx().m_akGlyphs[0].uiWidth, uiUprightWidth) << "not slanted unless switched on";

    // The switch is global in the FreeType environment, and TearDown turns it off again.
    CFreeTypeEnv::SetFakeBoldAndItalic(true);
    // The slant is given to the face when it opens.
    Fonts().UnloadFont(ceSansItalicStyle40);
    Fonts().SetFont(ceSansItalicStyle40);
    Gfx().m_akGlyphs.clear();
    Draw(0, 0, "I");
    ASSERT_EQ(Gfx().m_akGlyphs.size(), 1u);
    // 0.12 of the glyph's height (about 29 pixels) to the right at the top.
    EXPECT_GE(Gfx().m_akGlyphs[0].uiWidth, uiUprightWidth + 3);

    Fonts().SetFont(ceSansBoldStyle20);
    Gfx().m_akGlyphs.clear();
    Draw(10, 10, "I");
    ASSERT_EQ(Gfx().m_akGlyphs.size(), 2u);
    // Fake bold hands each glyph over twice on one line, the first one pixel to the right of the
    // second.
    EXPECT_EQ(Gfx().m_akGlyphs[0].vX, Gfx().m_akGlyphs[1].vX + 1.0f);
    EXPECT_EQ(Gfx().m_akGlyphs[0].vY, Gfx().m_akGlyphs[1].vY);
}

TEST_F(CFreeTypeTest, CreateInstanceRefusesASecondWrapper)
{
    // SetUp already made the wrapper, so a second CreateInstance fails and the registered instance
    // stays the same.
    EXPECT_FALSE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
    EXPECT_EQ(&CGUIComponentManager::GetInstance().GetFntWrap(), m_pkFonts);
}

// ---------------------------------------------------------------------------------------------------------
// The FreeType environment
// ---------------------------------------------------------------------------------------------------------

TEST(CFreeTypeEnvTest, ReallocationKeepsTheSmallerOfTheTwoSizes)
{
    // Shrinks 100 to 40 and grows 40 to 100. Either way the first 40 bytes, the smaller size, must
    // survive, and counted memory changes by exactly the new size minus the old.
    for (const std::pair<long, long>& rkSizes : {std::make_pair(100L, 40L), std::make_pair(40L, 100L)})
    {
        Qe_UByte* pubBlock = static_cast<Qe_UByte*>(CFreeTypeEnv::FreeType_AllocFunc(nullptr, rkSizes.first));
        ASSERT_NE(pubBlock, nullptr);
        for (long i = 0; i < rkSizes.first; ++i)
        {
            // i + 1 is 1 to 40 in the kept part, never 0, so zero-filled memory would not pass for
            // kept data.
            pubBlock[i] = static_cast<Qe_UByte>(i + 1);
        }
        const size_t uiUsed = Qe_GetUsedMemory();
        Qe_UByte* pubNew = static_cast<Qe_UByte*>(
            CFreeTypeEnv::FreeType_ReAllocFunc(nullptr, rkSizes.first, rkSizes.second, pubBlock));
        ASSERT_NE(pubNew, nullptr);
        EXPECT_EQ(Qe_GetUsedMemory(), uiUsed - rkSizes.first + rkSizes.second) << "counted memory";
        for (long i = 0; i < 40; ++i)
        {
            EXPECT_EQ(pubNew[i], static_cast<Qe_UByte>(i + 1)) << i;
        }
        CFreeTypeEnv::FreeType_FreeFunc(nullptr, pubNew);
    }
}

TEST(CFreeTypeEnvTest, FreeTypeGetsZeroFilledMemoryAlsoWhereTheHeapHeldData)
{
    // A block full of data, given back and (most likely) handed out again.
    const long iSize = 4096;
    Qe_UByte* pubDirty = static_cast<Qe_UByte*>(Qe_Malloc(iSize));
    ASSERT_NE(pubDirty, nullptr);
    std::fill(pubDirty, pubDirty + iSize, Qe_UByte(0xA5));
    Qe_Free(pubDirty);
    Qe_UByte* pubBlock = static_cast<Qe_UByte*>(CFreeTypeEnv::FreeType_AllocFunc(nullptr, iSize));
    ASSERT_NE(pubBlock, nullptr);
    // Every byte must be 0, even where the block reuses the 0xA5-filled memory.
    EXPECT_EQ(std::count(pubBlock, pubBlock + iSize, Qe_UByte(0)), iSize);
    pubBlock[0] = 7;
    // Growing keeps the 7 at the front and zero-fills the rest.
    pubBlock =
        static_cast<Qe_UByte*>(CFreeTypeEnv::FreeType_ReAllocFunc(nullptr, iSize, 2 * iSize, pubBlock));
    ASSERT_NE(pubBlock, nullptr);
    EXPECT_EQ(pubBlock[0], 7);
    EXPECT_EQ(std::count(pubBlock + 1, pubBlock + 2 * iSize, Qe_UByte(0)), 2 * iSize - 1)
        << "the grown part too";
    CFreeTypeEnv::FreeType_FreeFunc(nullptr, pubBlock);
}

TEST(CFreeTypeEnvTest, StreamReadsSeekAndReadWhatThereIs)
{
    const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/stream-" + std::to_string(getpid());
    {
        std::ofstream kOut(kPath, std::ios::binary);
        // Ten digits, so each byte equals its position: reading 3 from offset 2 gives 234.
        kOut << "0123456789";
    }
    Qe_PlatformFile kFile(kPath.c_str(), FS_READACCESS);
    ASSERT_TRUE(kFile.IsOpen());
    Qe_File* pkFile = &kFile;
    FT_StreamRec kStream = {};
    // The stream's descriptor carries the Qe_File that the IO function reads through.
    kStream.descriptor.pointer = pkFile;
    unsigned char aubBuffer[8] = {};
    // A count of 0 means a seek only, and 0 reports success.
    EXPECT_EQ(CFreeTypeEnv::FreeType_Stream_IoFunc(&kStream, 7, nullptr, 0), 0u) << "a seek";
    EXPECT_EQ(kFile.GetPosition(), 7u);
    EXPECT_EQ(CFreeTypeEnv::FreeType_Stream_IoFunc(&kStream, 2, aubBuffer, 3), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(aubBuffer), 3), "234");
    // From offset 8 only 2 of the 8 bytes exist, so 2 is returned. At offset 10, the end, 0 is
    // returned.
    EXPECT_EQ(CFreeTypeEnv::FreeType_Stream_IoFunc(&kStream, 8, aubBuffer, 8), 2u) << "up to the end";
    EXPECT_EQ(CFreeTypeEnv::FreeType_Stream_IoFunc(&kStream, 10, aubBuffer, 8), 0u);
    // A seek beyond the end is reported to FreeType as a failure.
    EXPECT_NE(CFreeTypeEnv::FreeType_Stream_IoFunc(&kStream, 11, nullptr, 0), 0u);
    std::remove(kPath.c_str());
}

TEST(CFreeTypeEnvTest, AFontWithoutAPathCannotBeOpened)
{
    CTraceRecorder kLog;
    FT_Library pkLibrary = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&pkLibrary), 0);
    FT_Face pkFace = nullptr;
    // Font ID 9 has no registration, so its path is empty and the call returns
    // FT_Err_Cannot_Open_Stream with one warning.
    EXPECT_EQ(CFreeTypeEnv::LoadRequestedFont(static_cast<FontResource_t>(9), &pkFace, pkLibrary),
              FT_Err_Cannot_Open_Stream);
    EXPECT_EQ(kLog.Lines(),
              std::vector<std::string>{
                  "WARNING: CFreeTypeEnv::LoadRequestedFont: FontPath for FontID 9 is empty.\n"});
    FT_Done_FreeType(pkLibrary);
    // No fixture runs here, so the test deletes the resource manager singleton itself.
    CGUIResourceManager::DeleteInstance();
}

} // namespace
