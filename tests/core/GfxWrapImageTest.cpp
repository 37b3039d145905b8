// The graphics wrapper's image operations: ID checks, loading under the semaphore, size queries and
// the blit forms, each of which must reach the implementation with exact rectangles.
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TraceRecorder.h"

#include "resources/GUIImageData.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"
#include "core/GfxWrap.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// One recorded call's arguments as Qe_Value, in the order the recording wrapper stored them, so a
// whole call compares with a single vector equality.
typedef std::vector<Qe_Value> Args;

// The arguments of one BlitImgExtImpl call: ID, source x, y, width, height, destination x, y, width,
// height, alpha, angle, rotation centre x, y.
Args Blit(Qe_Int iID, Qe_Value vSrcX, Qe_Value vSrcY, Qe_Value vSrcW, Qe_Value vSrcH, Qe_Value vDstX,
          Qe_Value vDstY, Qe_Value vDstW, Qe_Value vDstH, Qe_Value vAlpha = 255, Qe_Value vAngle = 0,
          Qe_Value vCenterX = 0.5f, Qe_Value vCenterY = 0.5f)
{
    // The ID is converted like every other argument, so an expected call is a plain vector. The
    // defaults (alpha 255, angle 0, centre 0.5 and 0.5) are the values the short blit forms are
    // expected to pass, so cases only spell out what differs.
    return {static_cast<Qe_Value>(iID),
            vSrcX,
            vSrcY,
            vSrcW,
            vSrcH,
            vDstX,
            vDstY,
            vDstW,
            vDstH,
            vAlpha,
            vAngle,
            vCenterX,
            vCenterY};
}

// The size check must come first: for a shorter text, kText.size() - kEnd.size() would wrap around
// as an unsigned value and compare() would throw instead of returning false.
bool EndsWith(const std::string& kText, const std::string& kEnd)
{
    return kText.size() >= kEnd.size() && kText.compare(kText.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

// Registered as 30 by 30 pixels by the fixture's constructor, and shared by the image tests and
// the nine-patch cases.
const ImageResource_t eImage = static_cast<ImageResource_t>(5);

class GfxWrapImageTest : public ::testing::Test
{
protected:
    // Each test starts with exactly one loaded image, eImage. Any other ID is unloaded unless the
    // test adds it.
    GfxWrapImageTest() { m_kGfx.AddImage(eImage, 30, 30); }

    // Keeps only the calls that reached BlitImgExtImpl, in call order, so expectations ignore
    // colour, clip and other recorded calls.
    std::vector<Args> Blits() const
    {
        std::vector<Args> aavBlits;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("BlitImgExtImpl"))
        {
            aavBlits.push_back(rkCall.m_avArgs);
        }
        return aavBlits;
    }

    CRecordingGfxWrap m_kGfx;
    // Collects the log lines written during the test, so tests can check which errors and warnings
    // appeared and how many.
    CTraceRecorder m_kLog;
};
} // namespace

// With N images, iLast is N - 78, so the legal IDs -77 through N - 78 make up exactly N IDs. For
// example, if N were 100, the IDs -77 to 22 would be legal.
TEST_F(GfxWrapImageTest, IDsFromMinus77ToTheLastSlotAreLegal)
{
    const Qe_Int iLast = static_cast<Qe_Int>(m_kGfx.GetNOFImages()) - 78;
    m_kGfx.AddImage(static_cast<ImageResource_t>(-77), 2, 3);
    m_kGfx.AddImage(static_cast<ImageResource_t>(iLast), 4, 5);
    m_kGfx.BlitImg(static_cast<ImageResource_t>(-77), 0, 0);
    m_kGfx.BlitImg(static_cast<ImageResource_t>(iLast), 0, 0);
    // BlitImg takes the whole image: the source is 0, 0 and the registered size, and the
    // destination is the given point with that same size.
    EXPECT_EQ(Blits(),
              (std::vector<Args>{Blit(-77, 0, 0, 2, 3, 0, 0, 2, 3), Blit(iLast, 0, 0, 4, 5, 0, 0, 4, 5)}));
    EXPECT_TRUE(m_kLog.Lines().empty());
}

TEST_F(GfxWrapImageTest, IllegalIDsAreLoggedByEveryAccessAndDrawNothing)
{
    // The ID and the decimal text it must appear as inside the error message.
    struct Case
    {
        Qe_Int iID;
        std::string kID;
    };
    // One past iLast, the first ID above the legal range.
    const Qe_Int iBeyond = static_cast<Qe_Int>(m_kGfx.GetNOFImages()) - 77;
    for (const Case& rkCase :
         {Case{-78, "-78"}, Case{iBeyond, std::to_string(iBeyond)}, Case{-100000, "-100000"},
          // The largest IDs overflowed a 32-bit sum with the offset.
          Case{2147483647, "2147483647"}, Case{2147483647 - 76, "2147483571"},
          Case{-2147483647 - 1, "-2147483648"}})
    {
        // Cleared for each case, so the three-line check sees only this ID's messages.
        m_kLog.Clear();
        const ImageResource_t eID = static_cast<ImageResource_t>(rkCase.iID);
        EXPECT_EQ(m_kGfx.GetImgWidth(eID), 0u);
        EXPECT_EQ(m_kGfx.GetImgHeight(eID), 0u);
        m_kGfx.BlitImgExt(eID, 0, 0, 1, 1, 0.0f, 0.0f, 1.0f, 1.0f, 255);
        const std::vector<std::string> akLines = m_kLog.Lines();
        // An ASSERT here stops the case before the lines are indexed if the count is wrong. The
        // three lines are one per call: width, height and blit.
        ASSERT_EQ(akLines.size(), 3u) << rkCase.kID;
        EXPECT_TRUE(EndsWith(akLines[0], "): ERROR: CGfxWrap::GetImgWidth: Illegal image ID (" + rkCase.kID +
                                             ") supplied.\n"))
            << akLines[0];
        EXPECT_TRUE(EndsWith(akLines[1], "): ERROR: CGfxWrap::GetImgHeight: Illegal image ID (" + rkCase.kID +
                                             ") supplied.\n"))
            << akLines[1];
        EXPECT_TRUE(EndsWith(akLines[2], "): ERROR: CGfxWrap::BlitImgExt: Illegal image ID (" + rkCase.kID +
                                             ") supplied.\n"))
            << akLines[2];
        // Only the start of the line is fixed. Whatever lies between "GfxWrap(" and "): ERROR" is
        // not compared.
        EXPECT_EQ(akLines[2].rfind("GfxWrap(", 0), 0u) << akLines[2];
    }
    // Six illegal IDs, and not one of them reached the implementation.
    EXPECT_TRUE(Blits().empty());

    // A form that measures first reports the ID once per measurement and once in the full form.
    m_kLog.Clear();
    m_kGfx.BlitImg(static_cast<ImageResource_t>(-78), 1, 1);
    EXPECT_EQ(m_kLog.Count("Illegal image ID (-78)"), 3u);
}

TEST_F(GfxWrapImageTest, NoImageAndImagesNotLoadedDrawNothingAndMeasureZero)
{
    // ID 6 is legal but never added. Unlike an illegal ID, it and DUMMY_IMAGE must stay silent in
    // the log.
    const ImageResource_t eMissing = static_cast<ImageResource_t>(6);
    for (ImageResource_t eID : {DUMMY_IMAGE, eMissing})
    {
        EXPECT_EQ(m_kGfx.GetImgWidth(eID), 0u);
        EXPECT_EQ(m_kGfx.GetImgHeight(eID), 0u);
        m_kGfx.BlitImg(eID, 1, 1);
        m_kGfx.BlitImgExt(eID, CGUIRect(0, 0, 10, 10), true, 255);
        m_kGfx.BlitImgNinePatch(eID, CGUIRect(0, 0, 100, 100), CGUINinePatch(1, 1, 1, 1), 255);
    }
    // Checking Calls() rather than Blits() also rules out any other implementation call, such as a
    // colour change made before a blit.
    EXPECT_TRUE(m_kGfx.Calls().empty());
    EXPECT_TRUE(m_kLog.Lines().empty());
}

TEST_F(GfxWrapImageTest, EveryFormHandsItsRectanglesToTheImplementation)
{
    // Image 7 is only 10 by 10, so boxes larger than it show the difference between stretching and
    // cropping.
    m_kGfx.AddImage(static_cast<ImageResource_t>(7), 10, 10);
    const ImageResource_t eSmall = static_cast<ImageResource_t>(7);
    struct Case
    {
        const char* pcName;
        std::function<void(CGfxWrap&)> fnBlit;
        Args avExpected;
    };
    // Worked cases. "cropped to a fraction": the source width 7.5 is truncated to 7, the
    // destination keeps 7.5, and the height is capped at the image's 10. CGUIRect(10, 20, 50, 30)
    // is a 40 by 10 box, so cropping gives 10 by 10. The source rectangle (1.7, 2.2, 6.9, 9.5)
    // arrives truncated as x 1, y 2, width 5, height 7. The full form passes everything through
    // unchanged, including the fractional 5.5.
    const std::vector<Case> akCases = {
        {"whole image", [&](CGfxWrap& rkGfx) { rkGfx.BlitImg(eSmall, 3, 4); },
         Blit(7, 0, 0, 10, 10, 3, 4, 10, 10)},
        {"stretched", [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eSmall, 3, 4, 40, 20, true, 200); },
         Blit(7, 0, 0, 10, 10, 3, 4, 40, 20, 200)},
        // Cropped, not scaled: the top 10 by 5 pixels at the box's origin.
        {"cropped", [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eSmall, 3, 4, 20, 5, false, 255); },
         Blit(7, 0, 0, 10, 5, 3, 4, 10, 5)},
        {"cropped to a fraction",
         [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eSmall, 0, 0, 7.5f, 20, false, 255); },
         Blit(7, 0, 0, 7, 10, 0, 0, 7.5f, 10)},
        {"rectangle stretched",
         [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eSmall, CGUIRect(10, 20, 50, 30), true, 255); },
         Blit(7, 0, 0, 10, 10, 10, 20, 40, 10)},
        {"rectangle cropped",
         [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eSmall, CGUIRect(10, 20, 50, 30), false, 255); },
         Blit(7, 0, 0, 10, 10, 10, 20, 10, 10)},
        {"source into destination",
         [&](CGfxWrap& rkGfx)
         { rkGfx.BlitImgExt(eSmall, CGUIRect(1.7f, 2.2f, 6.9f, 9.5f), CGUIRect(100, 100, 150, 120), 99); },
         Blit(7, 1, 2, 5, 7, 100, 100, 50, 20, 99)},
        {"full form",
         [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eSmall, 1, 2, 3, 4, 5.5f, 6, 7, 8, 9, 45, 0.25f, 1); },
         Blit(7, 1, 2, 3, 4, 5.5f, 6, 7, 8, 9, 45, 0.25f, 1)},
    };
    for (const Case& rkCase : akCases)
    {
        // The recording is cleared before each case, so Blits() holds only this case's call.
        m_kGfx.Clear();
        rkCase.fnBlit(m_kGfx);
        EXPECT_EQ(Blits(), (std::vector<Args>{rkCase.avExpected})) << rkCase.pcName;
    }
}

// The offset moves only the destination: 10 + 5 = 15 and 20 + 7 = 27. Sources and sizes are
// unchanged. The alpha becomes 255 x 128 / 255 = 128 and 128 x 128 / 255 = 64.25, truncated to 64.
TEST_F(GfxWrapImageTest, OffsetMovesTheDestinationAndGlobalAlphaScalesTheAlpha)
{
    m_kGfx.SetRenderingOffset(5, 7);
    m_kGfx.SetGlobalAlpha(128);
    m_kGfx.BlitImgExt(eImage, 1, 2, 3, 4, 10, 20, 30, 40, 255);
    m_kGfx.BlitImgExt(eImage, 1, 2, 3, 4, 10, 20, 30, 40, 128);
    EXPECT_EQ(Blits(), (std::vector<Args>{Blit(5, 1, 2, 3, 4, 15, 27, 30, 40, 128),
                                          Blit(5, 1, 2, 3, 4, 15, 27, 30, 40, 64)}));
}

// One nine-patch scenario. pcName gives both the test's name and its printed form.
struct NinePatchCase
{
    const char* pcName;
    CGUIRect kRect;
    CGUINinePatch kBorders;
    std::vector<Args> aavExpected;
};

// Found by gtest, which uses it to print a failing parameter by its name rather than as raw bytes.
void PrintTo(const NinePatchCase& rkCase, std::ostream* pkOut)
{
    *pkOut << rkCase.pcName;
}

// Derives from the image fixture, so eImage is already registered at 30 by 30.
class GfxWrapNinePatchTest : public GfxWrapImageTest, public ::testing::WithParamInterface<NinePatchCase>
{
};

TEST_P(GfxWrapNinePatchTest, PartsReachTheImplementationInOrder)
{
    m_kGfx.BlitImgNinePatch(eImage, GetParam().kRect, GetParam().kBorders, 200);
    // In "NineParts" the parts come row by row, and in each row the left part comes first, then
    // the right part, then the stretched centre. The box 100..200 by 200..250 splits into columns
    // at 100, 190 and 110 (80 wide) and into rows at 200, 210 (30 high) and 240. A box no larger
    // than its two borders (20 against 10 + 10) is not split in that direction.
    EXPECT_EQ(Blits(), GetParam().aavExpected);
}

// The image is 30 by 30 pixels.
INSTANTIATE_TEST_SUITE_P(
    Images, GfxWrapNinePatchTest,
    ::testing::Values(
        NinePatchCase{
            "NineParts",
            CGUIRect(100, 200, 200, 250),
            CGUINinePatch(10, 10, 10, 10),
            {Blit(5, 0, 0, 10, 10, 100, 200, 10, 10, 200), Blit(5, 20, 0, 10, 10, 190, 200, 10, 10, 200),
             Blit(5, 10, 0, 10, 10, 110, 200, 80, 10, 200), Blit(5, 0, 10, 10, 10, 100, 210, 10, 30, 200),
             Blit(5, 20, 10, 10, 10, 190, 210, 10, 30, 200), Blit(5, 10, 10, 10, 10, 110, 210, 80, 30, 200),
             Blit(5, 0, 20, 10, 10, 100, 240, 10, 10, 200), Blit(5, 20, 20, 10, 10, 190, 240, 10, 10, 200),
             Blit(5, 10, 20, 10, 10, 110, 240, 80, 10, 200)}},
        NinePatchCase{"SmallerBoxScalesTheWholeImage",
                      CGUIRect(0, 0, 20, 20),
                      CGUINinePatch(10, 10, 10, 10),
                      {Blit(5, 0, 0, 30, 30, 0, 0, 20, 20, 200)}},
        NinePatchCase{"LowBoxSplitsOnlyHorizontally",
                      CGUIRect(0, 0, 100, 20),
                      CGUINinePatch(10, 10, 10, 10),
                      {Blit(5, 0, 0, 10, 30, 0, 0, 10, 20, 200), Blit(5, 20, 0, 10, 30, 90, 0, 10, 20, 200),
                       Blit(5, 10, 0, 10, 30, 10, 0, 80, 20, 200)}},
        // Left 20 and right 15 exceed the 30 pixels: the right border shrinks to 10 and no centre
        // column is left.
        NinePatchCase{
            "WideBordersKeepTheLeftOne",
            CGUIRect(0, 0, 100, 20),
            CGUINinePatch(0, 0, 20, 15),
            {Blit(5, 0, 0, 20, 30, 0, 0, 20, 20, 200), Blit(5, 20, 0, 10, 30, 90, 0, 10, 20, 200)}}),
    [](const ::testing::TestParamInfo<NinePatchCase>& rkInfo) { return std::string(rkInfo.param.pcName); });

// eImage already exists, so neither the file form nor the pixel form may load it. The new ID 9
// loads through both forms.
TEST_F(GfxWrapImageTest, LoadImgLoadsOnlyImagesThatDoNotExist)
{
    const ImageResource_t eNew = static_cast<ImageResource_t>(9);
    m_kGfx.LoadImg(Qe_String("a.png"), eImage);
    Qe_UByte aubPixels[4] = {};
    m_kGfx.LoadImg(aubPixels, 1, 1, 0, eImage);
    EXPECT_TRUE(m_kGfx.CallsNamed("LoadImgImpl").empty());

    m_kGfx.LoadImg(Qe_String("b.png"), eNew);
    m_kGfx.LoadImg(aubPixels, 2, 1, 0, eNew);
    const std::vector<CRecordingGfxWrap::Call_t> akLoads = m_kGfx.CallsNamed("LoadImgImpl");
    ASSERT_EQ(akLoads.size(), 2u);
    // The file form records only the ID. The pixel form also records its width 2 and height 1.
    EXPECT_EQ(akLoads[0].m_avArgs, (Args{9}));
    EXPECT_EQ(akLoads[1].m_avArgs, (Args{9, 2, 1}));
}

// The request fails, the count stays cuiNOFImageResources, and exactly two warnings appear, the
// second naming the 169 that was asked for.
TEST_F(GfxWrapImageTest, TheBaseRefusesToChangeTheNumberOfImages)
{
    EXPECT_FALSE(m_kGfx.SetNOFImages(169));
    EXPECT_EQ(m_kGfx.GetNOFImages(), cuiNOFImageResources);
    EXPECT_EQ(m_kLog.Lines(),
              (std::vector<std::string>{
                  "WARNING: CGfxWrap::SetNOFImagesImpl: Total number of images is fix for this "
                  "GfxWrapper. Dynamic images are not supported\n",
                  "WARNING:  Request for a total of 169 images has been ignored. \n"}));
}

// A 3 by 2 glyph is 6 bytes. The record must hold its own buffer (a different address) with equal
// contents.
TEST_F(GfxWrapImageTest, GlyphDataIsCopiedIntoTheRecord)
{
    const Qe_UByte aubGlyph[6] = {1, 2, 3, 4, 5, 6};
    CGUIImageData kRecord;
    m_kGfx.LoadGlyphData(&kRecord, 3, 2, aubGlyph);
    ASSERT_NE(kRecord.GetData(), nullptr);
    EXPECT_NE(kRecord.GetData(), aubGlyph);
    EXPECT_EQ(std::vector<Qe_UByte>(kRecord.GetData(), kRecord.GetData() + 6),
              std::vector<Qe_UByte>(aubGlyph, aubGlyph + 6));
}
