// The planned image parts: what the plans are made of, and that a blit drawn by its plan (at once, and
// from the part's stretched copy on later draws) gives the pixels the renderer's own blit gives.
#include "platform/linux/GfxImageParts.h"

#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"
#include "core/GfxWrap.h"
#include "platform/linux/GfxWrapVrel.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/codecs/Vupo_Bitmap.h"
#include "tests/core/PaintedObject.h"
#include "tests/platform/GfxVrelFixture.h"
#include "tests/platform/PngWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Step_t carries the kind, position and size of one drawing step of a plan, all of which Describe
// prints.
typedef CGfxImageParts::Step_t Step_t;

// ---------------------------------------------------------------------------------------------------------
// Plans from alpha planes
// ---------------------------------------------------------------------------------------------------------

// An alpha plane and its colours, written row by row as characters: '.' alpha 0, '#' 255, '+' 128; the
// colour of a pixel is kColors' character at the same place ('a' .. 'z' giving distinct colours).
struct Picture_t
{
    // Size in pixels; aubAlpha and auiColor hold one entry per pixel, row after row.
    Qe_UInt uiWidth = 0;
    Qe_UInt uiHeight = 0;
    std::vector<Qe_UByte> aubAlpha;
    std::vector<Qe_UInt> auiColor;
};

// Builds a Picture_t from rows of characters. The width is taken from the first row, so every row
// must be as long, and with no colour rows every pixel gets 'a'.
Picture_t MakePicture(const std::vector<std::string>& akAlpha, const std::vector<std::string>& akColors)
{
    Picture_t kPicture;
    kPicture.uiHeight = static_cast<Qe_UInt>(akAlpha.size());
    kPicture.uiWidth = static_cast<Qe_UInt>(akAlpha[0].size());
    for (size_t y = 0; y < akAlpha.size(); ++y)
    {
        for (size_t x = 0; x < akAlpha[y].size(); ++x)
        {
            const char c = akAlpha[y][x];
            // Any character other than '.' and '#' reads as 128, translucent.
            kPicture.aubAlpha.push_back(c == '.' ? 0 : (c == '#' ? 255 : 128));
            const char k = akColors.empty() ? 'a' : akColors[y][x];
            // An opaque colour from the letter: 'a' gives 0xFF000000, and 'c' gives 0xFF000000 | 2
            // * 0x0A0B0C = 0xFF141618, so different letters give different colours.
            kPicture.auiColor.push_back(0xFF000000u | (static_cast<Qe_UInt>(k - 'a') * 0x0A0B0Cu));
        }
    }
    return kPicture;
}

// Prints a step as "kind x,y wxh", e.g. "blend 2,3 2x1", the form in which the expected plans are
// written.
std::string Describe(const Step_t& rkStep)
{
    // Indexed by eKind, so the names must stay in the order of the step kinds.
    static const char* const capcKind[] = {"fill", "copy", "blend", "runs"};
    return std::string(capcKind[rkStep.eKind]) + " " + std::to_string(rkStep.uiX) + "," +
           std::to_string(rkStep.uiY) + " " + std::to_string(rkStep.uiWidth) + "x" +
           std::to_string(rkStep.uiHeight);
}

std::vector<std::string> Plan(const Picture_t& rkPicture, CGfxImageParts::RunTable_t* pkRuns)
{
    // Room for the largest plan PlanSteps may make.
    Step_t akSteps[CGfxImageParts::cuiMaxSteps];
    Qe_UInt uiCount = 99;
    // Both planes are passed with a pitch of one picture width, followed by the width and height.
    // The steps and their count come back through akSteps and uiCount, and the runs through pkRuns
    // when it is not null.
    GfxImageParts::PlanSteps(rkPicture.auiColor.data(), rkPicture.uiWidth, rkPicture.aubAlpha.data(),
                             rkPicture.uiWidth, rkPicture.uiWidth, rkPicture.uiHeight, akSteps, uiCount,
                             pkRuns);
    std::vector<std::string> akPlan;
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        akPlan.push_back(Describe(akSteps[i]));
    }
    return akPlan;
}

TEST(GfxImagePartsPlanTest, StepsFollowTheRunsOfTheAlphaPlane)
{
    // Expected plans: a wholly transparent picture needs no step, opaque pixels of one colour are
    // filled, opaque pixels of several colours are copied, translucent ones are blended, and
    // transparent rows or columns are left out. In "+###." column 0 is blended, columns 1..3 are
    // copied and column 4 is skipped.
    const struct Case_t
    {
        const char* pcName;
        std::vector<std::string> akAlpha;
        std::vector<std::string> akColors;
        std::vector<std::string> akPlan;
    } akCases[] = {
        {"nothing visible", {"....", "...."}, {}, {}},
        {"one opaque colour is a fill", {"###", "###"}, {}, {"fill 0,0 3x2"}},
        {"opaque colours are copied", {"###", "###"}, {"abc", "abc"}, {"copy 0,0 3x2"}},
        {"equal rows are one band of runs",
         {"+###.", "+###.", "+###."},
         {"abcda", "abcda", "abcda"},
         {"blend 0,0 1x3", "copy 1,0 3x3"}},
        {"transparent rows are left out and a band of one colour filled",
         {"....", "####", "####", "..++"},
         {},
         {"fill 0,1 4x2", "blend 2,3 2x1"}},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CGfxImageParts::RunTable_t kRuns;
        EXPECT_EQ(Plan(MakePicture(rkCase.akAlpha, rkCase.akColors), &kRuns), rkCase.akPlan);
        // Plans made of bands leave the run table untouched and empty.
        EXPECT_TRUE(kRuns.akRuns.empty()) << "bands need no run table";
    }
}

TEST(GfxImagePartsPlanTest, ManyDifferentRowsAreDrawnByTheirRunsWithinTheVisibleBounds)
{
    // A disc: every row has runs of its own.
    std::vector<std::string> akAlpha;
    for (int y = 0; y < 20; ++y)
    {
        std::string kRow;
        for (int x = 0; x < 24; ++x)
        {
            // Doubled coordinates put the disc's centre between pixels at (11.5, 9.5). iR is four
            // times the squared distance, so the thresholds 18 * 18 and 16 * 16 mean radii 9 and
            // 8: pixels are transparent beyond 9, translucent between 8 and 9, and opaque within
            // 8.
            const int iDX = 2 * x - 23;
            const int iDY = 2 * y - 19;
            const int iR = iDX * iDX + iDY * iDY;
            kRow += iR > 18 * 18 ? '.' : (iR > 16 * 16 ? '+' : '#');
        }
        akAlpha.push_back(kRow);
    }
    const Picture_t kPicture = MakePicture(akAlpha, {});
    CGfxImageParts::RunTable_t kRuns;
    const std::vector<std::string> akPlan = Plan(kPicture, &kRuns);
    // A single runs step over the visible bounds, columns 3..20 and rows 1..18, because rows 0 and
    // 19 and columns 0..2 and 21..23 lie wholly beyond radius 9.
    ASSERT_EQ(akPlan.size(), 1u);
    EXPECT_EQ(akPlan[0], "runs 3,1 18x18");
    // One start index per row of the step plus an end entry, so 18 rows give 19. Row r's runs run
    // from akRuns[auiRowStart[r]] up to, but not including, akRuns[auiRowStart[r + 1]].
    ASSERT_EQ(kRuns.auiRowStart.size(), 19u);
    // The runs say exactly which pixels are opaque, translucent or left out.
    for (Qe_UInt uiRow = 0; uiRow < 18; ++uiRow)
    {
        std::string kDrawn(24, '.');
        for (Qe_UInt i = kRuns.auiRowStart[uiRow]; i < kRuns.auiRowStart[uiRow + 1]; ++i)
        {
            const CGfxImageParts::Run_t& rkRun = kRuns.akRuns[i];
            // A run's x is a column of the whole picture, not of the step, while uiRow counts from
            // the step's first row, hence the comparison with row uiRow + 1.
            kDrawn.replace(rkRun.uiX, rkRun.uiWidth, rkRun.uiWidth, rkRun.bOpaque ? '#' : '+');
        }
        EXPECT_EQ(kDrawn, akAlpha[uiRow + 1]) << "row " << uiRow + 1;
    }

    // Without a run table such a part is drawn by whole rows.
    const std::vector<std::string> akRows = Plan(kPicture, nullptr);
    ASSERT_FALSE(akRows.empty());
    EXPECT_LE(akRows.size(), CGfxImageParts::cuiMaxSteps);
}

TEST(GfxImagePartsPlanTest, RunsOfSinglePixelsAreBlendedWholeInsteadOfRunByRun)
{
    // Alternating pixels: runs one pixel long are dearer than the blend they replace.
    std::vector<std::string> akAlpha;
    for (int y = 0; y < 20; ++y)
    {
        std::string kRow;
        for (int x = 0; x < 20; ++x)
        {
            // A checkerboard with transparent squares; the visible pixels of every third row are
            // translucent, and those of the other rows are opaque.
            kRow += (x + y) % 2 == 0 ? '.' : (y % 3 == 0 ? '+' : '#');
        }
        akAlpha.push_back(kRow);
    }
    CGfxImageParts::RunTable_t kRuns;
    EXPECT_EQ(Plan(MakePicture(akAlpha, {}), &kRuns), std::vector<std::string>{"blend 0,0 20x20"});
    EXPECT_TRUE(kRuns.akRuns.empty());
}

// ---------------------------------------------------------------------------------------------------------
// Planned blits against the renderer's own
// ---------------------------------------------------------------------------------------------------------

class CGfxImagePartsTest : public CGfxVrelFixture
{
protected:
    void TearDown() override
    {
        // The base teardown runs first, then the PNG files the test wrote are removed.
        CGfxVrelFixture::TearDown();
        for (const std::string& rkPath : m_akPngs)
        {
            std::remove(rkPath.c_str());
        }
    }

    // A PNG of the pixels in a file removed when the test ends.
    std::string Png(const std::string& kName, unsigned uiWidth, unsigned uiHeight,
                    const std::vector<pngwriter::Rgba_t>& akPixels)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/imageparts-" +
                                  std::to_string(::getpid()) + "-" + kName + ".png";
        EXPECT_TRUE(pngwriter::Write(kPath, uiWidth, uiHeight, akPixels, true));
        m_akPngs.push_back(kPath);
        return kPath;
    }

    // A 24 x 20 button-like picture: transparent corners, a translucent rim, an opaque ring of
    // changing colours and a middle of one opaque colour (x 8..15, y 7..12).
    std::string ButtonPng(const std::string& kName, uint8_t ubMiddleRed)
    {
        std::vector<pngwriter::Rgba_t> akPixels;
        for (int y = 0; y < 20; ++y)
        {
            for (int x = 0; x < 24; ++x)
            {
                const int iEdge = std::min(std::min(x, 23 - x), std::min(y, 19 - y));
                // The corner squares are 3 x 3, and their alpha rises 0, 60, 120 from the outer
                // edge inward (iEdge is the distance to the nearest edge); the rest of the outer
                // edge gets 200.
                const bool bCorner = (x < 3 || x > 20) && (y < 3 || y > 16);
                // The colour varies with position (red 9 per column, green 12 per row), so a
                // misplaced pixel shows up as a difference.
                pngwriter::Rgba_t kPixel = {static_cast<uint8_t>(9 * x), static_cast<uint8_t>(12 * y), 90,
                                            255};
                if (bCorner)
                {
                    kPixel.a = static_cast<uint8_t>(iEdge == 0 ? 0 : 60 * iEdge);
                }
                else if (iEdge == 0)
                {
                    kPixel.a = 200;
                }
                if (x >= 8 && x < 16 && y >= 7 && y < 13)
                {
                    // Overrides whatever was set above for the 8 x 6 middle, making it opaque and
                    // all one colour.
                    kPixel = {ubMiddleRed, 140, 30, 255};
                }
                akPixels.push_back(kPixel);
            }
        }
        return Png(kName, 24, 20, akPixels);
    }

    // The target's pixels set to a pattern.
    static void Paint(Vrel_Bitmap* pkBitmap)
    {
        for (Qe_UInt y = 0; y < pkBitmap->GetHeight(); ++y)
        {
            Qe_UInt* puiRow = reinterpret_cast<Qe_UInt*>(static_cast<Qe_UByte*>(pkBitmap->GetData()) +
                                                         y * pkBitmap->GetPitch());
            for (Qe_UInt x = 0; x < pkBitmap->GetWidth(); ++x)
            {
                puiRow[x] = (x * 0x030507u + y * 0x0B0D11u) & 0x00FFFFFFu;
            }
        }
    }

    // The colour bits of every pixel of the bitmap that differ from the other's (at most the first few).
    static std::vector<std::string> Differences(Vrel_Bitmap* pkA, Vrel_Bitmap* pkB)
    {
        std::vector<std::string> akDiff;
        for (Qe_UInt y = 0; y < pkA->GetHeight() && akDiff.size() < 5; ++y)
        {
            const Qe_UInt* puiA = reinterpret_cast<const Qe_UInt*>(static_cast<Qe_UByte*>(pkA->GetData()) +
                                                                   y * pkA->GetPitch());
            const Qe_UInt* puiB = reinterpret_cast<const Qe_UInt*>(static_cast<Qe_UByte*>(pkB->GetData()) +
                                                                   y * pkB->GetPitch());
            for (Qe_UInt x = 0; x < pkA->GetWidth() && akDiff.size() < 5; ++x)
            {
                if (((puiA[x] ^ puiB[x]) & 0x00FFFFFFu) != 0)
                {
                    char acText[64];
                    std::snprintf(acText, sizeof(acText), "(%u,%u) %06X instead of %06X", x, y,
                                  puiA[x] & 0xFFFFFFu, puiB[x] & 0xFFFFFFu);
                    akDiff.push_back(acText);
                }
            }
        }
        return akDiff;
    }

    std::vector<std::string> m_akPngs;
};

TEST_F(CGfxImagePartsTest, PlannedBlitsDrawWhatTheRenderersBlitsDraw)
{
    Make(96, 64);
    // The image slot the test loads into and draws from.
    const ImageResource_t eID = static_cast<ImageResource_t>(7);
    Gfx().LoadImgImpl(Qe_String(ButtonPng("button", 250).c_str()), eID);
    Vupo_Bitmap* pkImage = Gfx().GetImage(eID);
    ASSERT_NE(pkImage, nullptr);
    // The picture must have an alpha plane for the planned blits tested here.
    ASSERT_NE(pkImage->m_pkAlpha, nullptr);
    Vrel_Screen* pkScreen = Gfx().GetScreen();
    // The reference target, drawn by the renderer's own blits at the screen's size.
    Vrel_Bitmap* pkReference = pkScreen->CreateBitmap(Vrel::BM_RGB32, 96, 64, Vrel::BBT_VREL, nullptr);

    const struct Case_t
    {
        const char* pcName;
        // The source rectangle in the image.
        Qe_UInt uiSrcX, uiSrcY, uiSrcW, uiSrcH;
        // The destination as x, y, width and height in floats.
        float vX, vY, vW, vH;
        Qe_UByte ubAlpha;
        // The blit flags, given both to the wrapper and to the reference blit.
        Qe_UInt uiFlags;
        // The clip rectangle set on the wrapper.
        CGUIRect kClip;
    } akCases[] = {
        {"whole picture unscaled", 0, 0, 24, 20, 5, 7, 24, 20, 255, Vrel_Bitmap::BLIT_BILINEAR,
         CGUIRect(0, 0, 96, 64)},
        {"unscaled, clipped through the middle", 0, 0, 24, 20, 5, 7, 24, 20, 255, 0, CGUIRect(9, 11, 20, 30)},
        {"unscaled, partly off the screen", 0, 0, 24, 20, -6, 50, 24, 20, 255, 0, CGUIRect(0, 0, 96, 64)},
        {"a corner unscaled", 0, 0, 8, 7, 30, 3, 8, 7, 255, 0, CGUIRect(0, 0, 96, 64)},
        // Rows of every short length a copy or a blend is cut to: 1, 2, 3, 5, 7, 8, 12, 16 and 17 pixels.
        {"unscaled, clipped to 1 column", 0, 0, 24, 20, 5, 7, 24, 20, 255, 0, CGUIRect(12, 0, 13, 64)},
        {"unscaled, clipped to 2 columns", 0, 0, 24, 20, 5, 7, 24, 20, 255, 0, CGUIRect(12, 0, 14, 64)},
        {"unscaled, clipped to 3 columns", 0, 0, 24, 20, 5, 7, 24, 20, 255, 0, CGUIRect(11, 0, 14, 64)},
        {"unscaled, clipped to 5 columns", 0, 0, 24, 20, 5, 7, 24, 20, 255, 0, CGUIRect(10, 0, 15, 64)},
        {"unscaled, clipped to 7 columns", 0, 0, 24, 20, 5, 7, 24, 20, 255, 0, CGUIRect(9, 0, 16, 64)},
        {"unscaled, clipped to 8 columns", 0, 0, 24, 20, 5, 7, 24, 20, 255, 0, CGUIRect(8, 0, 16, 64)},
        {"unscaled, clipped to 12 columns", 0, 0, 24, 20, 5, 7, 24, 20, 255, 0, CGUIRect(7, 0, 19, 64)},
        {"unscaled, clipped to 16 columns", 0, 0, 24, 20, 5, 7, 24, 20, 255, 0, CGUIRect(6, 0, 22, 64)},
        {"unscaled, clipped to 17 columns", 0, 0, 24, 20, 5, 7, 24, 20, 255, 0, CGUIRect(6, 0, 23, 64)},
        {"the one-colour middle stretched", 8, 7, 8, 6, 3, 4, 70, 41, 255, Vrel_Bitmap::BLIT_BILINEAR,
         CGUIRect(0, 0, 96, 64)},
        {"the middle stretched and clipped", 8, 7, 8, 6, 3, 4, 70, 41, 255, 0, CGUIRect(20, 10, 40, 30)},
        {"an edge stretched along x, bilinear", 8, 0, 8, 7, 2, 3, 80, 7, 255, Vrel_Bitmap::BLIT_BILINEAR,
         CGUIRect(0, 0, 96, 64)},
        {"an edge stretched along y, nearest", 0, 7, 8, 6, 2, 3, 8, 50, 255, 0, CGUIRect(0, 0, 96, 64)},
        {"everything stretched, bilinear, clipped", 0, 0, 24, 20, -3, 1, 90, 61, 255,
         Vrel_Bitmap::BLIT_BILINEAR, CGUIRect(4, 6, 70, 50)},
        {"everything shrunk", 0, 0, 24, 20, 10, 10, 13, 9, 255, Vrel_Bitmap::BLIT_BILINEAR,
         CGUIRect(0, 0, 96, 64)},
        {"fractional size, bilinear", 0, 0, 24, 20, 1.5f, 2, 50.4f, 20, 255, Vrel_Bitmap::BLIT_BILINEAR,
         CGUIRect(0, 0, 96, 64)},
        // Stretched to the rounded-up size, which is the picture's own: still a (filtered) stretch.
        {"a fraction below its own size, bilinear", 0, 0, 24, 20, 5, 7, 23.75f, 19.5f, 255,
         Vrel_Bitmap::BLIT_BILINEAR, CGUIRect(0, 0, 96, 64)},
        {"a fraction below its own width, bilinear, clipped", 0, 0, 24, 20, 5, 7, 23.5f, 20, 255,
         Vrel_Bitmap::BLIT_BILINEAR, CGUIRect(9, 11, 20, 30)},
        {"a fraction below its own height, nearest", 0, 0, 24, 20, 5, 7, 24, 19.9f, 255, 0,
         CGUIRect(0, 0, 96, 64)},
        {"translucent, drawn as before", 0, 0, 24, 20, 5, 7, 60, 30, 99, Vrel_Bitmap::BLIT_BILINEAR,
         CGUIRect(0, 0, 96, 64)},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        Gfx().SetBlitFlags(rkCase.uiFlags);
        Gfx().SetInvalidatedRect(CGUIRect(0, 0, 96, 64));
        Gfx().SetCliprect(rkCase.kClip);
        // The reference takes the clip the screen ends up with after SetCliprect, so both draws
        // are clipped alike.
        pkReference->SetCliprect(pkScreen->GetClipMinX(), pkScreen->GetClipMinY(), pkScreen->GetClipMaxX(),
                                 pkScreen->GetClipMaxY());
        // A blit counts as stretched when the truncated destination size differs from the source.
        // 23.75 x 19.5 truncates to 23 x 19, so it is stretched, to the rounded-up 24 x 20, while
        // exactly 24 x 20 is an unscaled blit.
        const Qe_Bool bStretched = static_cast<Qe_UInt>(rkCase.vW) != rkCase.uiSrcW ||
                                   static_cast<Qe_UInt>(rkCase.vH) != rkCase.uiSrcH;
        Paint(pkReference);
        if (bStretched)
        {
            // The reference stretches to the rounded-up size from the truncated position:
            // "fractional size" draws 51 x 20 at (1, 2).
            pkReference->StretchBlitAlpha(
                pkImage->m_pkBitmap, pkImage->m_pkAlpha, rkCase.uiSrcW, rkCase.uiSrcH, rkCase.uiSrcX,
                rkCase.uiSrcY, static_cast<Qe_UInt>(std::ceil(rkCase.vW)),
                static_cast<Qe_UInt>(std::ceil(rkCase.vH)), static_cast<Qe_Int>(rkCase.vX),
                static_cast<Qe_Int>(rkCase.vY), rkCase.uiFlags, rkCase.ubAlpha);
        }
        else
        {
            pkReference->BlitAlpha(pkImage->m_pkBitmap, pkImage->m_pkAlpha, rkCase.uiSrcW, rkCase.uiSrcH,
                                   rkCase.uiSrcX, rkCase.uiSrcY, static_cast<Qe_Int>(rkCase.vX),
                                   static_cast<Qe_Int>(rkCase.vY), rkCase.uiFlags, rkCase.ubAlpha);
        }
        // The first draw, the second (a stretched part's copy is made then) and one from the copy.
        for (int iDraw = 1; iDraw <= 3; ++iDraw)
        {
            SCOPED_TRACE("draw " + std::to_string(iDraw));
            // Each draw starts from the same background the reference was drawn over.
            Paint(pkScreen);
            EXPECT_TRUE(Gfx().BlitImgExtImpl(eID, rkCase.uiSrcX, rkCase.uiSrcY, rkCase.uiSrcW, rkCase.uiSrcH,
                                             rkCase.vX, rkCase.vY, rkCase.vW, rkCase.vH, rkCase.ubAlpha, 0,
                                             .5f, .5f));
            // The colour bits must match the renderer's result exactly, on every one of the three
            // draws.
            EXPECT_EQ(Differences(pkScreen, pkReference), std::vector<std::string>());
        }
    }
    pkReference->Release();
}

TEST_F(CGfxImagePartsTest, AnImageLoadedAnewIsPlannedAnew)
{
    Make(48, 32);
    // One slot is loaded twice, with pictures that differ only in the middle's red.
    const ImageResource_t eID = static_cast<ImageResource_t>(3);
    Gfx().SetInvalidatedRect(CGUIRect(0, 0, 48, 32));
    Gfx().SetCliprect(CGUIRect(0, 0, 48, 32));
    for (uint8_t ubRed : {250, 17})
    {
        SCOPED_TRACE(static_cast<int>(ubRed));
        // Reloading replaces the image in the same slot; whatever the parts kept from the first
        // load must not be used for the second.
        Gfx().LoadImgImpl(Qe_String(ButtonPng("button" + std::to_string(ubRed), ubRed).c_str()), eID);
        // The one-colour middle stretched over the screen, twice.
        for (int iDraw = 0; iDraw < 2; ++iDraw)
        {
            // The second draw is the one that may come from a stretched copy, so a copy kept from
            // the previous load would show its old red here.
            EXPECT_TRUE(Gfx().BlitImgExtImpl(eID, 8, 7, 8, 6, 0, 0, 48, 32, 255, 0, .5f, .5f));
            // (20, 20) lies inside the stretched middle, which is all one colour, so it must show
            // the red of the current load with green 140 and blue 30.
            EXPECT_EQ(Rgb(DrawPixel(20, 20)), static_cast<uint32_t>(ubRed) << 16 | 140u << 8 | 30u);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Fills under the opaque cover of images and planes
// ---------------------------------------------------------------------------------------------------------

// A picture drawn as a nine-patch over the object or centred in it, as the image controls draw theirs,
// telling the cover the graphics wrapper works out for it.
class CPictureObject : public CGUIObject
{
public:
    // The nine-patch gets the same border width on all four sides.
    CPictureObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, ImageResource_t eImage,
                   Qe_UInt uiBorder, Qe_Bool bCentred)
        : CGUIObject(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), NO_HANDLE),
          m_eImage(eImage), m_kNinePatch(uiBorder, uiBorder, uiBorder, uiBorder), m_bCentred(bCentred)
    {
    }
    // Draws the picture the way the image controls do: centred at its own size, or as a nine-patch
    // filling the object.
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        if (m_bCentred)
        {
            const Qe_Value vW = static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eImage));
            const Qe_Value vH = static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eImage));
            // Centres by half the free space: the 30 x 20 picture in the 31 x 25 object at (180,
            // 100) lands at (180.5, 102.5).
            rkGfx.BlitImg(m_eImage, GetAbsXPos() + (GetWidth() - vW) * 0.5f,
                          GetAbsYPos() + (GetHeight() - vH) * 0.5f);
        }
        else
        {
            rkGfx.BlitImgNinePatch(m_eImage, GetAbsRect(), m_kNinePatch, 255);
        }
        return true;
    }

protected:
    // Reports the cover for the same drawing mode DoDraw uses, so the fill beneath is cut only
    // where this object paints opaque pixels.
    void AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        if (m_bCentred)
        {
            rkGfx.AddCentredImageCover(m_eImage, GetAbsRect(), rakCover, kClip);
        }
        else
        {
            rkGfx.AddNinePatchCover(m_eImage, GetAbsRect(), m_kNinePatch, rakCover, kClip);
        }
    }

private:
    ImageResource_t m_eImage;
    CGUINinePatch m_kNinePatch;
    Qe_Bool m_bCentred;
};

TEST_F(CGfxImagePartsTest, AFillUnderOpaqueImagesAndPlanesDrawsThePictureOfAWholeFill)
{
    Make(320, 200);
    MakeRoot();
    const ImageResource_t eButton = static_cast<ImageResource_t>(3);
    const ImageResource_t eOpaque = static_cast<ImageResource_t>(4);
    const ImageResource_t eNoAlpha = static_cast<ImageResource_t>(5);
    Gfx().LoadImgImpl(Qe_String(ButtonPng("cover-button", 250).c_str()), eButton);
    std::vector<pngwriter::Rgba_t> akOpaque;
    for (int i = 0; i < 30 * 20; ++i)
    {
        akOpaque.push_back({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 3), 200, 255});
    }
    Gfx().LoadImgImpl(Qe_String(Png("cover-opaque", 30, 20, akOpaque).c_str()), eOpaque);
    // Written without an alpha channel (the final false), under a name built here; listing it in
    // m_akPngs means TearDown removes it too.
    m_akPngs.push_back(std::string(SKYLET_TEST_OUTPUT_DIR) + "/cover-rgb-" + std::to_string(::getpid()) +
                       ".png");
    ASSERT_TRUE(pngwriter::Write(m_akPngs.back(), 30, 20, akOpaque, false));
    Gfx().LoadImgImpl(Qe_String(m_akPngs.back().c_str()), eNoAlpha);
    // Opaque within a translucent rim of one pixel: at the left and right (a bar), and all round.
    const ImageResource_t eBar = static_cast<ImageResource_t>(6);
    const ImageResource_t eFramed = static_cast<ImageResource_t>(7);
    // Builds iW x iH pixels whose rim columns, and rim rows when bAllRound is set, have alpha 140,
    // and whose other pixels have alpha 255.
    const auto Rimmed = [](int iW, int iH, bool bAllRound)
    {
        std::vector<pngwriter::Rgba_t> akPixels;
        for (int y = 0; y < iH; ++y)
        {
            for (int x = 0; x < iW; ++x)
            {
                const bool bRim = x == 0 || x == iW - 1 || (bAllRound && (y == 0 || y == iH - 1));
                akPixels.push_back({static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 11), 90,
                                    static_cast<uint8_t>(bRim ? 140 : 255)});
            }
        }
        return akPixels;
    };
    Gfx().LoadImgImpl(Qe_String(Png("cover-bar", 40, 16, Rimmed(40, 16, false)).c_str()), eBar);
    Gfx().LoadImgImpl(Qe_String(Png("cover-framed", 30, 14, Rimmed(30, 14, true)).c_str()), eFramed);
    // The pictures cover something, so that the fill below is cut.
    std::vector<CGUIRect> akCover;
    // The covers are worked out directly, before any drawing, so the cover rectangles themselves
    // can be checked.
    Gfx().AddNinePatchCover(eButton, CGUIRect(10, 10, 200, 90), CGUINinePatch(5, 5, 5, 5), akCover,
                            CGUIRect(0, 0, 320, 200));
    Gfx().AddCentredImageCover(eNoAlpha, CGUIRect(0, 0, 30, 20), akCover, CGUIRect(0, 0, 320, 200));
    Gfx().AddCentredImageCover(eBar, CGUIRect(0, 0, 40, 16), akCover, CGUIRect(0, 0, 320, 200));
    Gfx().AddCentredImageCover(eFramed, CGUIRect(0, 0, 30, 14), akCover, CGUIRect(0, 0, 320, 200));
    // Each call adds one cover rectangle.
    ASSERT_EQ(akCover.size(), 4u);
    // Within the rim, one pixel in.
    const auto Corners = [](const CGUIRect& kRect) {
        return std::vector<Qe_Value>{kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2()};
    };
    // For the bar, the opaque columns 1..38 span 1..39 and shrink by one to 2..38, and its rows,
    // all opaque, span 0..16 and shrink to 1..15. For the framed picture, the spans 1..29 by 1..13
    // shrink to 2..28 by 2..12.
    EXPECT_EQ(Corners(akCover[2]), (std::vector<Qe_Value>{2, 1, 38, 15}));
    EXPECT_EQ(Corners(akCover[3]), (std::vector<Qe_Value>{2, 2, 28, 12}));

    // The same pictures over one fill, made by the composite below them (cut around their cover) or
    // by a plain object before them (whole).
    const auto Draw = [&](Qe_Bool bCut)
    {
        CGUICompositeObject* pkGround = nullptr;
        if (bCut)
        {
            // Here the fill is the ground's own paint, below all its children, so it can be cut
            // around their cover.
            pkGround = new CPainted<CGUICompositeObject>(&Root(), 0, 0, 320, 200, 0xFF3E2C23u, false);
        }
        else
        {
            pkGround = new CGUICompositeObject(&Root(), 0, 0, 320, 200, NO_HANDLE);
            // Here the fill is a sibling drawn before the pictures, so it is drawn whole and the
            // pictures paint over it.
            new CPainted<CGUIObject>(pkGround, 0, 0, 320, 200, 0xFF3E2C23u, false);
        }
        // Nine-patches with translucent rims, at fractional places, filtered; an opaque picture
        // stretched whole; pictures without alpha centred at half pixels and partly off the screen;
        // pictures opaque within a rim, centred at a whole pixel and at half pixels.
        new CPictureObject(pkGround, CGUIRect(10.5f, 8.25f, 190.75f, 90.0f), eButton, 5, false);
        new CPictureObject(pkGround, CGUIRect(200, 10, 300, 70), eButton, 3, false);
        new CPictureObject(pkGround, CGUIRect(20.5f, 100.3f, 160.5f, 190.0f), eOpaque, 0, false);
        // A 31 x 25 object holding the 30 x 20 picture, so the picture is centred at half pixels.
        new CPictureObject(pkGround, CGUIRect(180, 100, 211, 125), eNoAlpha, 0, true);
        // This object reaches past the 320 x 200 screen, so its picture is partly off it.
        new CPictureObject(pkGround, CGUIRect(300, 180, 341, 211), eNoAlpha, 0, true);
        // A 40 x 16 object for the 40 x 16 bar, so the bar is centred at a whole pixel.
        new CPictureObject(pkGround, CGUIRect(165, 130, 205, 146), eBar, 0, true);
        // A 31 x 15 object for the 30 x 14 picture, so the picture is centred at half pixels.
        new CPictureObject(pkGround, CGUIRect(165, 152, 196, 167), eFramed, 0, true);
        // A panel drawn from its snapshot, moved after the shot.
        CGUICompositeObject* pkPanel = new CGUICompositeObject(pkGround, 220, 120, 80, 60, NO_HANDLE);
        new CPainted<CGUIObject>(pkPanel, 0, 0, 80, 60, 0xFF8090A0u, false);
        new CPictureObject(pkPanel, CGUIRect(5, 5, 75, 55), eButton, 5, false);
        pkPanel->CreateSnapshot(0xFF000000u);
        pkPanel->EnableSnapshotDrawing();
        pkPanel->SetRelXPos(215.0f);
        // Two passes, so that the second draws from the planned parts and stretched copies a part
        // gets only on a later draw.
        for (int iPass = 0; iPass < 2; ++iPass)
        {
            Gfx().InvalidateRect(0, 0, 320, 200);
            Gfx().RedrawGUI();
        }
        std::vector<uint32_t> auiPixels;
        for (Qe_UInt y = 0; y < 200; ++y)
        {
            for (Qe_UInt x = 0; x < 320; ++x)
            {
                auiPixels.push_back(Rgb(DrawPixel(x, y)));
            }
        }
        delete pkGround;
        return auiPixels;
    };
    // The whole fill is the reference; the cut one must give the same pixels everywhere.
    const std::vector<uint32_t> auiWhole = Draw(false);
    const std::vector<uint32_t> auiCut = Draw(true);
    ASSERT_EQ(auiCut.size(), auiWhole.size());
    size_t uiDiffering = 0;
    for (size_t i = 0; i < auiCut.size(); ++i)
    {
        // Only the first five differing pixels are reported, while uiDiffering counts them all.
        if (auiCut[i] != auiWhole[i] && uiDiffering++ < 5)
        {
            ADD_FAILURE() << "(" << i % 320 << ", " << i / 320 << "): " << std::hex << auiCut[i]
                          << " instead of " << auiWhole[i];
        }
    }
    EXPECT_EQ(uiDiffering, 0u);
}

// A picture drawn a fraction below its own size is stretched (filtered) to its own size, by the renderer on
// its first draw and by its plan after: every draw, and a redraw of any part, gives the same pixels.
TEST_F(CGfxImagePartsTest, APictureAFractionBelowItsOwnSizeLooksTheSameOnEveryDraw)
{
    Make(64, 48);
    MakeRoot();
    const ImageResource_t eButton = static_cast<ImageResource_t>(3);
    Gfx().LoadImgImpl(Qe_String(ButtonPng("fraction", 250).c_str()), eButton);
    CGUICompositeObject* pkGround =
        new CPainted<CGUICompositeObject>(&Root(), 0, 0, 64, 48, 0xFF3E2C23u, false);
    // 23.75 x 19.5, a fraction below the 24 x 20 picture; the next object is 23.9 x 20.
    new CPictureObject(pkGround, CGUIRect(10, 8, 33.75f, 27.5f), eButton, 0, false);
    new CPictureObject(pkGround, CGUIRect(30, 24, 53.9f, 44), eButton, 0, false);
    const auto Redraw = [&](const CGUIRect& kDamage)
    {
        Gfx().InvalidateRect(kDamage);
        Gfx().RedrawGUI();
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
    const auto ExpectSame =
        [](const std::vector<uint32_t>& auiActual, const std::vector<uint32_t>& auiExpected)
    {
        ASSERT_EQ(auiActual.size(), auiExpected.size());
        size_t uiDiffering = 0;
        for (size_t i = 0; i < auiActual.size(); ++i)
        {
            if (auiActual[i] != auiExpected[i] && uiDiffering++ < 5)
            {
                ADD_FAILURE() << "(" << i % 64 << ", " << i / 64 << "): " << std::hex << auiActual[i]
                              << " instead of " << auiExpected[i];
            }
        }
        EXPECT_EQ(uiDiffering, 0u);
    };
    const CGUIRect kWhole(0, 0, 64, 48);
    // The first full redraw, made by the renderer, is the reference for every later redraw, which
    // the plans draw.
    const std::vector<uint32_t> auiFirst = Redraw(kWhole);
    for (int iPass = 2; iPass <= 3; ++iPass)
    {
        SCOPED_TRACE("full redraw " + std::to_string(iPass));
        ExpectSame(Redraw(kWhole), auiFirst);
    }
    // First damage lying inside the first picture, then damage with fractional edges across both
    // pictures.
    for (const CGUIRect& kDamage : {CGUIRect(14, 11, 20, 15), CGUIRect(31.5f, 20, 40, 30.5f)})
    {
        SCOPED_TRACE("damage at " + std::to_string(kDamage.GetX1()));
        ExpectSame(Redraw(kDamage), auiFirst);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Loads on the image prefetch thread
// ---------------------------------------------------------------------------------------------------------

// The prefetch thread loads through LoadImg (under the wrapper's semaphore) while the main thread draws and
// asks which parts of a large picture are opaque: the loads into ever-higher slots touch nothing of what
// the main thread keeps about the large picture (its opacities, its parts and their copies).
TEST_F(CGfxImagePartsTest, LoadsOnAnotherThreadWhileTheMainThreadDrawsAndAsksAboutOpacity)
{
    Make(64, 64);
    // The slots exist beforehand: the resource manager grows the table on the main thread.
    ASSERT_TRUE(Gfx().SetNOFImages(20000));
    // A large picture with an alpha plane, opaque but for its last pixel: a question about a rectangle
    // that leaves out the last column reads the whole rectangle.
    const Qe_UInt cuiLarge = 2000;
    const ImageResource_t eLarge = static_cast<ImageResource_t>(5);
    std::vector<pngwriter::Rgba_t> akLarge(cuiLarge * cuiLarge, pngwriter::Rgba_t{40, 90, 160, 255});
    akLarge.back().a = 0;
    Gfx().LoadImgImpl(Qe_String(Png("large", cuiLarge, cuiLarge, akLarge).c_str()), eLarge);
    ASSERT_NE(Gfx().GetImage(eLarge), nullptr);
    ASSERT_NE(Gfx().GetImage(eLarge)->m_pkAlpha, nullptr);
    const std::string kSmall = ButtonPng("small", 90);
    std::vector<ImageResource_t> aeLoaded;
    // The slot grows by half each step: 100, 150, 225, 337 and so on up to 12921, thirteen loads
    // in all. Each slot is turned into an image ID by taking off the wrapper's index offset.
    for (Qe_UInt uiSlot = 100; uiSlot < 19000; uiSlot = uiSlot * 3 / 2)
    {
        aeLoaded.push_back(
            static_cast<ImageResource_t>(static_cast<Qe_Int>(uiSlot) - CGfxWrap::ciImageIndexOffset));
    }
    Gfx().SetInvalidatedRect(CGUIRect(0, 0, 64, 64));
    Gfx().SetCliprect(CGUIRect(0, 0, 64, 64));

    std::atomic<bool> bLoaded(false);
    std::thread kLoader(
        [&]
        {
            for (ImageResource_t eID : aeLoaded)
            {
                // LoadImg rather than LoadImgImpl, as the prefetch thread calls it.
                Gfx().LoadImg(Qe_String(kSmall.c_str()), eID);
            }
            // Atomic, because the main thread polls it while drawing.
            bLoaded = true;
        });
    // Each question is of another rectangle (none is remembered), each draw at another size (a part and
    // a copy made, older copies pushed out); bounded, should the loads never end.
    Qe_UInt uiAsked = 0;
    // Ends when the loads are done, or after 100000 rounds.
    for (; !bLoaded && uiAsked < 100000; ++uiAsked)
    {
        EXPECT_TRUE(
            Gfx().IsImageRegionOpaque(eLarge, 0, uiAsked % 64, cuiLarge - 1, cuiLarge - uiAsked % 64));
        const Qe_Value vSize = static_cast<Qe_Value>(20 + uiAsked % 40);
        // A 16 x 16 source drawn 20 to 59 pixels square, twice, so that the second draw makes a
        // stretched copy.
        Gfx().BlitImgExtImpl(eLarge, uiAsked % 100, 0, 16, 16, 0, 0, vSize, vSize, 255, 0, .5f, .5f);
        Gfx().BlitImgExtImpl(eLarge, uiAsked % 100, 0, 16, 16, 0, 0, vSize, vSize, 255, 0, .5f, .5f);
    }
    // Everything the loads made is checked only after the thread has ended.
    kLoader.join();
    EXPECT_TRUE(bLoaded);
    EXPECT_GT(uiAsked, 0u);
    for (ImageResource_t eID : aeLoaded)
    {
        SCOPED_TRACE(static_cast<Qe_Int>(eID));
        ASSERT_TRUE(Gfx().ImageExists(eID));
        // This rectangle covers the whole 24 x 20 button.
        EXPECT_FALSE(Gfx().IsImageRegionOpaque(eID, 0, 0, 24, 20)) << "its corners are transparent";
        // The 8 x 6 middle is opaque.
        EXPECT_TRUE(Gfx().IsImageRegionOpaque(eID, 8, 7, 8, 6));
    }
    // The whole large picture includes its one transparent pixel.
    EXPECT_FALSE(Gfx().IsImageRegionOpaque(eLarge, 0, 0, cuiLarge, cuiLarge));
}

// ---------------------------------------------------------------------------------------------------------
// Stretched copies
// ---------------------------------------------------------------------------------------------------------

class CGfxImagePartsCopyTest : public CGfxVrelFixture
{
};

TEST_F(CGfxImagePartsCopyTest, AStretchedPartIsCopiedOnItsSecondDrawAndTheCopiesStayWithinTheBudget)
{
    Make(64, 64);
    Vrel_Screen* pkScreen = Gfx().GetScreen();
    Vrel_Bitmap* pkColor = pkScreen->CreateBitmap(Vrel::BM_RGB32, 8, 8, Vrel::BBT_VREL, nullptr);
    Vrel_Bitmap* pkAlpha = pkScreen->CreateBitmap(Vrel::BM_ALPHA8, 8, 8, Vrel::BBT_VREL, nullptr);
    for (Qe_UInt i = 0; i < 64; ++i)
    {
        static_cast<Qe_UInt*>(pkColor->GetData())[i] = 0xFF000000u | (i * 0x040404u);
        static_cast<Qe_UByte*>(pkAlpha->GetData())[i] = static_cast<Qe_UByte>(i % 5 == 0 ? 128 : 255);
    }
    // A budget of 1000 cached pixels for stretched copies.
    CGfxImageParts kParts(1000);
    CGfxImageParts::Plan_t kPlan;
    // After the source rectangle come a flag set for the stretched calls here, the destination
    // size, the blit flags, two targets and the plan to fill.
    EXPECT_FALSE(kParts.Find(0, pkColor, pkAlpha, 0, 0, 8, 8, true, 20, 20, 0, pkScreen, pkScreen, kPlan))
        << "the first draw at a size goes as before";
    EXPECT_EQ(kParts.GetCachedPixels(), 0u);
    ASSERT_TRUE(kParts.Find(0, pkColor, pkAlpha, 0, 0, 8, 8, true, 20, 20, 0, pkScreen, pkScreen, kPlan));
    EXPECT_NE(kPlan.pkColor, pkColor) << "the second draws from a copy";
    EXPECT_EQ(kPlan.pkColor->GetWidth(), 20u);
    // The copy is 20 x 20 = 400 pixels.
    EXPECT_EQ(kParts.GetCachedPixels(), 400u);

    // Sizes beyond what is left push the least recently drawn copies out; one beyond the whole budget is
    // never copied.
    for (Qe_UInt uiSize : {21u, 22u, 23u, 24u, 40u})
    {
        // Each size is drawn twice. 21 x 21 = 441 fits beside the 400 already kept, but 22 x 22 =
        // 484 does not, so less recently drawn copies make room. 40 x 40 = 1600 exceeds the whole
        // budget, so its second Find stays false.
        SCOPED_TRACE(uiSize);
        // The first draw at this size only makes the part known.
        kParts.Find(0, pkColor, pkAlpha, 0, 0, 8, 8, true, uiSize, uiSize, 0, pkScreen, pkScreen, kPlan);
        EXPECT_EQ(
            kParts.Find(0, pkColor, pkAlpha, 0, 0, 8, 8, true, uiSize, uiSize, 0, pkScreen, pkScreen, kPlan),
            uiSize * uiSize <= 1000u);
        EXPECT_LE(kParts.GetCachedPixels(), 1000u);
    }
    // Size 20 was seen before, so a single call plans it again and copies it afresh.
    EXPECT_TRUE(kParts.Find(0, pkColor, pkAlpha, 0, 0, 8, 8, true, 20, 20, 0, pkScreen, pkScreen, kPlan))
        << "a part drawn again gets its copy back";
    EXPECT_LE(kParts.GetCachedPixels(), 1000u);

    // Other blit flags, other targets and a translucent alpha plane of another format are not planned.
    EXPECT_FALSE(kParts.Find(0, pkColor, pkAlpha, 0, 0, 8, 8, false, 8, 8, Vrel_Bitmap::BLIT_COLORKEY,
                             pkScreen, pkScreen, kPlan));
    // pkColor given as the alpha plane has the wrong format.
    EXPECT_FALSE(kParts.Find(0, pkColor, pkColor, 0, 0, 8, 8, false, 8, 8, 0, pkScreen, pkScreen, kPlan));
    // 4 + 8 = 12 reaches past the 8 x 8 image.
    EXPECT_FALSE(kParts.Find(0, pkColor, pkAlpha, 4, 4, 8, 8, false, 8, 8, 0, pkScreen, pkScreen, kPlan))
        << "a source rectangle reaching outside the image";
    EXPECT_FALSE(kParts.Find(0, pkColor, pkAlpha, 0, 0, 8, 8, false, 8, 8, 0, pkScreen, pkScreen, kPlan))
        << "an unscaled part too is worked out on its second draw";
    // The second unscaled draw now returns a plan, drawn from the source image itself.
    ASSERT_TRUE(kParts.Find(0, pkColor, pkAlpha, 0, 0, 8, 8, false, 8, 8, 0, pkScreen, pkScreen, kPlan));
    EXPECT_EQ(kPlan.pkColor, pkColor) << "unscaled parts are drawn from the image itself";

    // Forgetting the slot drops its copies and the parts it knew.
    kParts.ForgetSlot(0);
    EXPECT_EQ(kParts.GetCachedPixels(), 0u);
    EXPECT_FALSE(kParts.Find(0, pkColor, pkAlpha, 0, 0, 8, 8, false, 8, 8, 0, pkScreen, pkScreen, kPlan))
        << "a forgotten slot starts afresh";
    pkColor->Release();
    pkAlpha->Release();
}
} // namespace
