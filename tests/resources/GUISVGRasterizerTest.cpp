// SVG rasteriser: coverage sums and sample pixels of fills, strokes and paints, and a contact sheet.
#include "tests/resources/SVGTestSupport.h"
#include "tests/platform/PngWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace svgtest;

namespace
{
// The rectangle spans x 5 to 15 and y 4 to 12, so pixels (5,4) through (14,11) are fully covered
// and the coverage sum is 10 × 8 = 80; the expected values read as 0xRRGGBBAA.
TEST(SVGRasterizerFillTest, APixelAlignedSquareCoversExactlyItsArea)
{
    const Picture k = RenderDoc("<rect x='5' y='4' width='10' height='8' fill='red'/>");
    EXPECT_DOUBLE_EQ(k.Area(), 80.0);
    EXPECT_EQ(k.Rgba(5, 4), 0xFF0000FFu);
    EXPECT_EQ(k.Rgba(14, 11), 0xFF0000FFu);
    EXPECT_EQ(k.Rgba(4, 4), 0u) << "every pixel is cleared first";
    EXPECT_EQ(k.Rgba(15, 11), 0u);
    EXPECT_EQ(k.Rgba(14, 12), 0u);
}

TEST(SVGRasterizerFillTest, EdgesBetweenPixelsArePartial)
{
    // The rectangle now spans x 5.5 to 15.5 and y 4.5 to 12.5, so column 5 and row 4 are each half
    // covered while the total stays near 80.
    const Picture k = RenderDoc("<rect x='5.5' y='4.5' width='10' height='8' fill='#00f'/>");
    EXPECT_NEAR(k.Area(), 80.0, 0.5);
    EXPECT_NEAR(k.Alpha(5, 8), 128, 2) << "left edge half covered";
    EXPECT_NEAR(k.Alpha(10, 4), 128, 30) << "top edge about half covered";
    EXPECT_EQ(k.Alpha(10, 8), 255);
    // Shifting right by 8 drops the alpha byte, so the check compares only RGB, which must stay
    // pure blue instead of being scaled down by the 50% coverage.
    EXPECT_EQ(k.Rgba(5, 8) >> 8, 0x0000FFu) << "colour stays straight where alpha is partial";
}

TEST(SVGRasterizerFillTest, ARotatedSquareKeepsItsArea)
{
    // The rectangle is centred on the origin before being rotated about it and moved to (10,10);
    // its edges no longer follow pixel boundaries, so its area is checked with a tolerance of 1.
    const Picture k = RenderDoc("<rect x='-5' y='-5' width='10' height='10' transform='translate(10 10) rotate(30)'/>");
    EXPECT_NEAR(k.Area(), 100.0, 1.0);
    EXPECT_EQ(k.Alpha(10, 10), 255);
}

TEST(SVGRasterizerFillTest, ACircleCoversPiRSquared)
{
    // In a 40 by 40 picture, π × 15² ≈ 706.9; the tolerance of 5 allows for flattening the curve
    // into straight segments, which loses a little area.
    const Picture k = RenderDoc("<circle cx='20' cy='20' r='15'/>", 40, 40);
    EXPECT_NEAR(k.Area(), 3.14159265 * 225.0, 5.0) << "chords lie inside the curve";
}

TEST(SVGRasterizerFillTest, FillRulesAndHoles)
{
    // The outer square and the inner square of kSameWay run in the same direction, giving winding
    // number 2 inside the hole; kOtherWay runs the inner square the other way, giving 0.
    const std::string kSameWay = "M0 0 H20 V20 H0 Z M5 5 H15 V15 H5 Z";
    const std::string kOtherWay = "M0 0 H20 V20 H0 Z M5 5 V15 H15 V5 Z";
    struct Case
    {
        std::string kPath;
        const char* pcRule;
        int iCentreAlpha;
        double dArea;
    } akCases[] = {
        {kSameWay, "evenodd", 0, 300.0},
        {kSameWay, "nonzero", 255, 400.0},
        {kOtherWay, "nonzero", 0, 300.0},
        {kOtherWay, "evenodd", 0, 300.0},
    };
    // Evenodd treats winding 2 as outside and nonzero treats it as inside, so only kSameWay with
    // nonzero fills the centre, for 400 pixels; every other case leaves a 10 by 10 hole, 400 − 100
    // = 300. Pixel (2,10) lies in the ring in all cases.
    for (const Case& rk : akCases)
    {
        const Picture k = RenderDoc("<path fill-rule='" + std::string(rk.pcRule) + "' d='" + rk.kPath + "'/>");
        EXPECT_EQ(k.Alpha(10, 10), rk.iCentreAlpha) << rk.kPath << " " << rk.pcRule;
        EXPECT_EQ(k.Alpha(2, 10), 255) << rk.kPath << " " << rk.pcRule;
        EXPECT_DOUBLE_EQ(k.Area(), rk.dArea) << rk.kPath << " " << rk.pcRule;
    }
}

TEST(SVGRasterizerFillTest, OpenSubpathsAreClosedForFilling)
{
    // The first subpath closes back to (0,0), making the triangle (0,0),(10,0),(10,10) above the
    // diagonal y = x. Pixel (8,2) lies inside it and (2,8) lies outside; the second subpath gives
    // a matching triangle.
    const Picture k = RenderDoc("<path d='M0 0 H10 V10 M10 10 H20 V20'/>");
    EXPECT_NEAR(k.Area(), 100.0, 0.5) << "two triangles of 50";
    EXPECT_EQ(k.Alpha(8, 2), 255);
    EXPECT_EQ(k.Alpha(2, 8), 0);
}

TEST(SVGRasterizerFillTest, ShapesOutsideOrClippedByThePicture)
{
    // The first two rectangles lie wholly left or right of the picture. The third is clipped to 10
    // × 20 = 200. The huge fourth one is clipped to the whole picture, 400 pixels, without
    // overflowing.
    EXPECT_DOUBLE_EQ(RenderDoc("<rect x='-50' y='0' width='40' height='20'/>").Area(), 0.0);
    EXPECT_DOUBLE_EQ(RenderDoc("<rect x='30' y='0' width='40' height='20'/>").Area(), 0.0);
    EXPECT_DOUBLE_EQ(RenderDoc("<rect x='-10' y='-10' width='20' height='40'/>").Area(), 200.0);
    EXPECT_DOUBLE_EQ(RenderDoc("<rect x='-1e8' y='-1e8' width='2e8' height='2e8'/>").Area(), 400.0);
}

TEST(SVGRasterizerFillTest, ScaleAndTranslation)
{
    Image kImage = Parse(Doc("<rect width='5' height='5' fill='red'/>"));
    // From the results, scale 2 maps the 5 by 5 square to 10 × 10 = 100 pixels placed at (3,4), so
    // the covered pixels run from (3,4) to (12,13).
    const Picture k = Render(kImage.get(), 20, 20, 2.0f, 3.0f, 4.0f);
    EXPECT_DOUBLE_EQ(k.Area(), 100.0);
    EXPECT_EQ(k.Alpha(3, 4), 255);
    EXPECT_EQ(k.Alpha(12, 13), 255);
    EXPECT_EQ(k.Alpha(13, 13), 0);
}

TEST(SVGRasterizerFillTest, OpacityAndComposition)
{
    // Group opacity 0.5 gives alpha 0x80 while the colour bytes stay full red.
    Picture k = RenderDoc("<rect width='10' height='10' fill='red' opacity='0.5'/>");
    EXPECT_EQ(k.Rgba(5, 5), 0xFF000080u) << "straight red at half alpha";
    // Blue at alpha 0.5 over red at alpha 0.5 gives alpha 0.5 + 0.5 × 0.5 = 0.75 ≈ 191. The
    // straight colour is then red 0.25 / 0.75 × 255 = 85 and blue 0.5 / 0.75 × 255 = 170.
    k = RenderDoc("<rect width='10' height='10' fill='red' fill-opacity='0.5'/>"
                  "<rect width='10' height='10' fill='blue' fill-opacity='0.5'/>");
    const uint8_t* p = k.At(5, 5);
    EXPECT_NEAR(p[3], 191, 1);
    EXPECT_NEAR(p[0], 85, 2) << "a third red, two thirds blue";
    EXPECT_NEAR(p[2], 170, 2);
    k = RenderDoc("<rect width='10' height='10' fill='lime'/><rect width='10' height='10' fill='red'/>");
    EXPECT_EQ(k.Rgba(5, 5), 0xFF0000FFu) << "later shapes cover earlier ones";
}

// Horizontal strokes along y = 10 from x = 4 to x = 16.
TEST(SVGRasterizerStrokeTest, WidthAndCaps)
{
    // The stroke is 4 wide, so it covers rows 8 to 11. A butt cap adds nothing: 12 × 4 = 48. A
    // square cap adds 2 at each end: 16 × 4 = 64, starting at column 2. A round cap adds two half
    // discs of radius 2: 48 + 4π.
    struct Case
    {
        const char* pcCap;
        double dArea;
        int iFirstColumn;
    } akCases[] = {
        {"butt", 12 * 4, 4},
        {"square", 16 * 4, 2},
        {"round", 12 * 4 + 3.14159265 * 4, 2},
    };
    for (const Case& rk : akCases)
    {
        const Picture k = RenderDoc(std::string("<line x1='4' y1='10' x2='16' y2='10' stroke='red' stroke-width='4' "
                                                "stroke-linecap='") +
                                    rk.pcCap + "'/>");
        EXPECT_NEAR(k.Area(), rk.dArea, 0.6) << rk.pcCap;
        EXPECT_EQ(k.Alpha(10, 8), 255) << rk.pcCap;
        EXPECT_EQ(k.Alpha(10, 11), 255) << rk.pcCap;
        EXPECT_EQ(k.Alpha(10, 7), 0) << rk.pcCap;
        EXPECT_EQ(k.Alpha(10, 12), 0) << rk.pcCap;
        EXPECT_GT(k.Alpha(rk.iFirstColumn, 10), 0) << rk.pcCap;
        // The column just before the first covered one must be nearly empty; a small alpha is
        // allowed because of edge antialiasing.
        EXPECT_LT(k.Alpha(rk.iFirstColumn - 1, 10), 4) << rk.pcCap;
    }
}

TEST(SVGRasterizerStrokeTest, JoinsAtARightAngle)
{
    // Right from (2, 10) to (10, 10), then up to (10, 2): the outer corner is the square from (10, 10) to
    // (12, 12).
    struct Case
    {
        const char* pcJoin;
        // A miter fills this pixel wholly. A bevel cuts the corner along x + y = 22, which leaves
        // the pixel outside. A round join covers only part of it, since its near corner is about
        // 1.41 from (10,10) and its far corner about 2.83, so −1 selects a range check instead of
        // an exact value.
        int iOuterCorner; // alpha of pixel (11, 11)
        int iInnerCorner; // alpha of pixel (10, 10)
    } akCases[] = {{"miter", 255, 255}, {"bevel", 0, 255}, {"round", -1, 255}};
    for (const Case& rk : akCases)
    {
        const Picture k = RenderDoc(std::string("<polyline points='2,10 10,10 10,2' fill='none' stroke='red' "
                                                "stroke-width='4' stroke-linejoin='") +
                                    rk.pcJoin + "'/>");
        if (rk.iOuterCorner >= 0)
        {
            EXPECT_EQ(k.Alpha(11, 11), rk.iOuterCorner) << rk.pcJoin;
        }
        else
        {
            EXPECT_GT(k.Alpha(11, 11), 20) << rk.pcJoin;
            EXPECT_LT(k.Alpha(11, 11), 200) << rk.pcJoin;
        }
        EXPECT_EQ(k.Alpha(10, 10), rk.iInnerCorner) << rk.pcJoin;
        // Pixel (7,7) lies in neither the horizontal band (y 8 to 12) nor the vertical band (x 8
        // to 12). Pixel (9,9) lies in both, so the overlap must stay fully covered.
        EXPECT_EQ(k.Alpha(7, 7), 0) << rk.pcJoin << ": nothing inside the turn";
        EXPECT_EQ(k.Alpha(9, 9), 255) << rk.pcJoin << ": overlapping pieces do not cancel";
    }
}

TEST(SVGRasterizerStrokeTest, SharpMitersBeyondTheLimitAreBevelled)
{
    // A turn of about 170 degrees: a miter would reach far beyond the vertex.
    const Picture k = RenderDoc("<polyline points='2,8 18,10 2,12' fill='none' stroke='red' stroke-width='2'/>",
                                40, 20);
    // With SVG's default miter limit of 4, this near reversal is bevelled. The stroke therefore
    // ends near the vertex pixel (18,10) and leaves (22,10) empty, where a miter tip would have
    // reached.
    EXPECT_EQ(k.Alpha(22, 10), 0);
    EXPECT_GT(k.Alpha(18, 10), 0);
}

TEST(SVGRasterizerStrokeTest, ClosedOutlinesJoinAtTheStart)
{
    const Picture k = RenderDoc("<rect x='4' y='4' width='12' height='12' fill='none' stroke='red' stroke-width='2'/>");
    // The outline is 12 wide and the stroke 2 wide, so the stroke covers the ring between 3..17
    // and 5..15: 14² − 10² = 96.
    EXPECT_NEAR(k.Area(), 14 * 14 - 10 * 10, 0.5);
    EXPECT_EQ(k.Alpha(3, 3), 255) << "the corner at the start is mitred too";
    EXPECT_EQ(k.Alpha(10, 10), 0);
}

TEST(SVGRasterizerStrokeTest, Dashes)
{
    // The line runs along y = 10 and is 2 wide with butt caps. An odd dash list repeats itself, so
    // "2 3 5" becomes dash 2, gap 3, dash 5, gap 2, dash 3, gap 5. The offset moves the pattern's
    // start: 12 with "5 5" lands 2 into a dash, leaving 3 covered columns. Zero-length dashes with
    // butt caps draw nothing.
    struct Case
    {
        const char* pcDash;
        const char* pcOffset;
        const char* pcColumns; // '#' covered, '.' empty, for x = 0 to 19
    } akCases[] = {
        {"5", "0", "#####.....#####....."},
        {"5", "5", ".....#####.....#####"},
        {"5", "-2", "..#####.....#####..."},
        {"5 5", "12", "###.....#####.....##"},
        {"2 3 5", "0", "##...#####..###....."},
        {"0 10", "0", "...................."},
    };
    for (const Case& rk : akCases)
    {
        const Picture k = RenderDoc(std::string("<line x1='0' y1='10' x2='20' y2='10' stroke='red' stroke-width='2' "
                                                "stroke-dasharray='") +
                                    rk.pcDash + "' stroke-dashoffset='" + rk.pcOffset + "'/>");
        std::string kColumns;
        for (int x = 0; x < 20; ++x)
        {
            // A partly covered pixel becomes '?', so any dash edge that misses a pixel boundary
            // fails the comparison.
            kColumns += k.Alpha(x, 10) == 255 ? '#' : (k.Alpha(x, 10) == 0 ? '.' : '?');
        }
        EXPECT_EQ(kColumns, rk.pcColumns) << rk.pcDash << " offset " << rk.pcOffset;
    }
}

TEST(SVGRasterizerStrokeTest, ZeroLengthSubpathsShowTheirCaps)
{
    // A degenerate segment still gets its caps: a square cap gives a 4 × 4 = 16 square, a round
    // cap a disc of area π × 2² ≈ 12.57, and a butt cap nothing.
    EXPECT_DOUBLE_EQ(RenderDoc("<path d='M10 10 L10 10' stroke='red' stroke-width='4' stroke-linecap='square'/>")
                         .Area(),
                     16.0);
    EXPECT_NEAR(RenderDoc("<path d='M10 10 L10 10' stroke='red' stroke-width='4' stroke-linecap='round'/>").Area(),
                3.14159265 * 4, 0.3);
    EXPECT_DOUBLE_EQ(RenderDoc("<path d='M10 10 L10 10' stroke='red' stroke-width='4'/>").Area(), 0.0)
        << "butt caps show nothing";
}

TEST(SVGRasterizerGradientTest, LinearEndsEqualTheirStopColours)
{
    // With y1 and y2 left at 0, the gradient runs horizontally from x 5 to 15. Pad spread keeps
    // pure red to the left and pure blue to the right.
    const Picture k = RenderDoc(
        "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='5' x2='15'>"
        "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/></linearGradient>"
        "<rect width='20' height='20' fill='url(#g)'/>");
    EXPECT_EQ(k.Rgba(0, 3), 0xFF0000FFu);
    EXPECT_EQ(k.Rgba(4, 17), 0xFF0000FFu);
    EXPECT_EQ(k.Rgba(15, 3), 0x0000FFFFu);
    EXPECT_EQ(k.Rgba(19, 17), 0x0000FFFFu);
    // Sampling at the pixel centre, x = 10.5, gives t = 0.55: red 0.45 × 255 ≈ 115 and blue 0.55 ×
    // 255 ≈ 140.
    const uint8_t* p = k.At(10, 10); // t = 0.55
    EXPECT_NEAR(p[0], 115, 3);
    EXPECT_NEAR(p[2], 140, 3);
    EXPECT_EQ(p[3], 255);
}

TEST(SVGRasterizerGradientTest, SpreadsPadReflectAndRepeat)
{
    for (const char* pcSpread : {"pad", "reflect", "repeat"})
    {
        const Picture k = RenderDoc(
            std::string("<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' x2='10' spreadMethod='") +
                pcSpread +
                "'><stop offset='0' stop-color='black'/><stop offset='1' stop-color='white'/></linearGradient>"
                "<rect width='40' height='4' fill='url(#g)'/>",
            40, 4);
        // Pixel centres 2.5, 12.5 and 17.5 over a gradient from 0 to 10 give these t values; black
        // to white at t = 0.25 gives about 64.
        const int iAt2 = k.At(2, 1)[0];   // t = 0.25
        const int iAt12 = k.At(12, 1)[0]; // t = 1.25
        const int iAt17 = k.At(17, 1)[0]; // t = 1.75
        EXPECT_NEAR(iAt2, 64, 2) << pcSpread;
        // Pad clamps t = 1.25 and t = 1.75 to white. Reflect folds them back to 0.75 and 0.25.
        // Repeat wraps them to 0.25 and 0.75, with 0.75 giving about 191.
        if (std::string(pcSpread) == "pad")
        {
            EXPECT_EQ(iAt12, 255);
            EXPECT_EQ(iAt17, 255);
        }
        else if (std::string(pcSpread) == "reflect")
        {
            EXPECT_NEAR(iAt12, 191, 2);
            EXPECT_NEAR(iAt17, iAt2, 1);
        }
        else
        {
            EXPECT_NEAR(iAt12, iAt2, 1);
            EXPECT_NEAR(iAt17, 191, 2);
        }
    }
}

TEST(SVGRasterizerGradientTest, RadialCentreAndOutside)
{
    // The centre sits at 10.5 so that pixel (10,10) samples exactly t = 0. Pixels (0,0) and
    // (19,10) lie about 14.1 and 9 from the centre, both past r = 8, so they take the last stop:
    // navy at alpha 0x80.
    const Picture k = RenderDoc(
        "<radialGradient id='r' gradientUnits='userSpaceOnUse' cx='10.5' cy='10.5' r='8'>"
        "<stop offset='0' stop-color='lime'/><stop offset='1' stop-color='navy' stop-opacity='0.5'/>"
        "</radialGradient><rect width='20' height='20' fill='url(#r)'/>");
    EXPECT_EQ(k.Rgba(10, 10), 0x00FF00FFu);
    EXPECT_EQ(k.Rgba(0, 0), 0x00008080u);
    EXPECT_EQ(k.Rgba(19, 10), 0x00008080u);
    // Along a ring the colour is the same.
    EXPECT_EQ(k.Rgba(14, 10), k.Rgba(10, 14));
}

TEST(SVGRasterizerGradientTest, FocalPointShiftsTheStart)
{
    const Picture k = RenderDoc(
        "<radialGradient id='r' gradientUnits='userSpaceOnUse' cx='10.5' cy='10.5' r='10' fx='15.5' fy='10.5'>"
        "<stop offset='0' stop-color='white'/><stop offset='1' stop-color='black'/></radialGradient>"
        "<rect width='20' height='20' fill='url(#r)'/>");
    // Pixel (12,10) is nearer the focal point at 15.5 than pixel (8,10) is, so it must be
    // brighter.
    EXPECT_EQ(k.Rgba(15, 10), 0xFFFFFFFFu) << "white at the focal point";
    EXPECT_GT(k.At(12, 10)[0], k.At(8, 10)[0]);
}

TEST(SVGRasterizerGradientTest, GradientStrokeAndEmptyGradient)
{
    // The first stop has no offset and takes 0. Both stops are red, so the stroke must be red
    // wherever t falls along the line.
    Picture k = RenderDoc(
        "<linearGradient id='g'><stop stop-color='red'/><stop offset='1' stop-color='red'/></linearGradient>"
        "<line x1='0' y1='10' x2='20' y2='10' stroke='url(#g)' stroke-width='2'/>");
    EXPECT_EQ(k.Rgba(10, 10), 0xFF0000FFu);
    k = RenderDoc("<linearGradient id='e'/><rect width='20' height='20' fill='url(#e)'/>");
    EXPECT_DOUBLE_EQ(k.Area(), 0.0) << "a gradient without stops paints nothing";
}

TEST(SVGRasterizerTest, RefusesWhatItCannotDraw)
{
    Image kImage = Parse(Doc("<rect width='20' height='20'/>"));
    // Every call below has exactly one bad argument: no rasteriser, no image, no pixels, zero
    // width, a stride of 40 below 20 × 4 = 80, scale 0, or scale NaN. The buffer must keep its
    // filler byte 7 throughout.
    std::vector<uint8_t> kPixels(20 * 20 * 4, 7);
    NSVGrasterizer* pkRasterizer = nsvgCreateRasterizer();
    ASSERT_NE(pkRasterizer, nullptr);
    nsvgRasterize(nullptr, kImage.get(), 0, 0, 1, kPixels.data(), 20, 20, 80);
    nsvgRasterize(pkRasterizer, nullptr, 0, 0, 1, kPixels.data(), 20, 20, 80);
    nsvgRasterize(pkRasterizer, kImage.get(), 0, 0, 1, nullptr, 20, 20, 80);
    nsvgRasterize(pkRasterizer, kImage.get(), 0, 0, 1, kPixels.data(), 0, 20, 80);
    nsvgRasterize(pkRasterizer, kImage.get(), 0, 0, 1, kPixels.data(), 20, 20, 40);
    nsvgRasterize(pkRasterizer, kImage.get(), 0, 0, 0, kPixels.data(), 20, 20, 80);
    nsvgRasterize(pkRasterizer, kImage.get(), 0, 0, NAN, kPixels.data(), 20, 20, 80);
    EXPECT_EQ(kPixels, std::vector<uint8_t>(20 * 20 * 4, 7));
    // A stride wider than the row leaves the padding alone, and the rasteriser can be used again.
    std::vector<uint8_t> kPadded(20 * 100, 7);
    nsvgRasterize(pkRasterizer, kImage.get(), 0, 0, 1, kPadded.data(), 20, 20, 100);
    nsvgRasterize(pkRasterizer, kImage.get(), 0, 0, 1, kPadded.data(), 20, 20, 100);
    EXPECT_EQ(kPadded[0], 0);
    EXPECT_EQ(kPadded[3], 255);
    EXPECT_EQ(kPadded[80], 7);
    EXPECT_EQ(kPadded[99], 7);
    nsvgDeleteRasterizer(pkRasterizer);
    // Deleting a null rasteriser is expected to do nothing.
    nsvgDeleteRasterizer(nullptr);
}

// A picture of everything the layer draws, over a checkerboard, for a person to look at.
TEST(SVGRasterizerTest, WritesAContactSheet)
{
    const char* pcSheet = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="240" viewBox="0 0 240 120">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#1e3c72"/><stop offset="1" stop-color="#2a5298" stop-opacity="0.6"/>
    </linearGradient>
    <radialGradient id="sun" cx="0.35" cy="0.35" r="0.6" fx="0.3" fy="0.3">
      <stop offset="0" stop-color="yellow"/><stop offset="0.7" stop-color="rgb(255,128,0)"/>
      <stop offset="1" stop-color="red" stop-opacity="0.2"/>
    </radialGradient>
    <linearGradient id="stripes" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="8" y2="4" spreadMethod="reflect">
      <stop offset="0" stop-color="white"/><stop offset="1" stop-color="teal"/>
    </linearGradient>
    <linearGradient id="band" href="#stripes" spreadMethod="repeat"/>
  </defs>
  <rect x="4" y="4" width="72" height="52" rx="8" fill="url(#sky)"/>
  <circle cx="40" cy="30" r="20" fill="url(#sun)"/>
  <path d="M84 8 h30 v30 h-30 z M92 16 v14 h14 v-14 z" fill="purple" fill-rule="evenodd"/>
  <path d="M124 8 h30 v30 h-30 z M132 16 v14 h14 v-14 z" fill="olive"/>
  <path d="M164 38 Q179 -6 194 38 T224 38" fill="none" stroke="navy" stroke-width="3" stroke-linecap="round"/>
  <g fill="none" stroke="maroon" stroke-width="6" transform="translate(4 64)">
    <polyline points="2,40 16,8 30,40" stroke-linejoin="miter"/>
    <polyline points="38,40 52,8 66,40" stroke-linejoin="round"/>
    <polyline points="74,40 88,8 102,40" stroke-linejoin="bevel"/>
  </g>
  <g stroke="green" stroke-width="4">
    <line x1="116" y1="70" x2="156" y2="70" stroke-linecap="butt"/>
    <line x1="116" y1="82" x2="156" y2="82" stroke-linecap="square"/>
    <line x1="116" y1="94" x2="156" y2="94" stroke-linecap="round"/>
    <line x1="116" y1="106" x2="156" y2="106" stroke-dasharray="6 3 1 3" stroke-linecap="round"/>
  </g>
  <ellipse cx="200" cy="88" rx="32" ry="20" fill="url(#band)" stroke="black" stroke-width="1.5"
           stroke-dasharray="4" transform="rotate(-15 200 88)" opacity="0.8"/>
  <path d="M168 60 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0" fill="aqua" fill-opacity="0.5" stroke="blue"/>
</svg>)svg";
    Image kImage = Parse(pcSheet);
    ASSERT_NE(kImage, nullptr);
    // The sheet holds 14 drawable elements: one rect, one circle, four paths, three polylines,
    // four lines and one ellipse.
    ASSERT_GE(ShapeCount(kImage.get()), 14);
    const int iWidth = static_cast<int>(kImage->width);
    const int iHeight = static_cast<int>(kImage->height);
    const Picture k = Render(kImage.get(), iWidth, iHeight);
    EXPECT_GT(k.Area(), 0.0);
    std::vector<pngwriter::Rgba_t> kOut(static_cast<size_t>(iWidth) * iHeight);
    for (int y = 0; y < iHeight; ++y)
    {
        for (int x = 0; x < iWidth; ++x)
        {
            const uint8_t* p = k.At(x, y);
            // The backdrop is a checkerboard of 8-pixel squares in 204 and 255 grey.
            const int iBack = ((x / 8 + y / 8) & 1) ? 204 : 255;
            pngwriter::Rgba_t& rkOut = kOut[static_cast<size_t>(y) * iWidth + x];
            // Straight colour is blended over the opaque backdrop with rounding. For example, red
            // at alpha 128 over 255 gives r = (255 × 128 + 255 × 127 + 127) / 255 = 255 and g =
            // (32385 + 127) / 255 = 127.
            rkOut.r = static_cast<uint8_t>((p[0] * p[3] + iBack * (255 - p[3]) + 127) / 255);
            rkOut.g = static_cast<uint8_t>((p[1] * p[3] + iBack * (255 - p[3]) + 127) / 255);
            rkOut.b = static_cast<uint8_t>((p[2] * p[3] + iBack * (255 - p[3]) + 127) / 255);
            rkOut.a = 255;
        }
    }
    // The blended sheet goes to the test output directory as a PNG for someone to inspect.
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/svg_contact_sheet.png", iWidth, iHeight,
                                 kOut, false));
}
} // namespace
