// SVG parser: path data to cubic points, transforms, paints and styles, gradients, and hostile documents.
#include "tests/resources/SVGTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace svgtest;

namespace
{
// Points are stored as interleaved x, y pairs, so the copy holds twice npts floats.
std::vector<float> PathPoints(const NSVGpath* pkPath)
{
    return std::vector<float>(pkPath->pts, pkPath->pts + pkPath->npts * 2);
}

const NSVGshape* FirstShape(const Image& rkImage)
{
    // Gives null when parsing failed, so a single ASSERT_NE covers both a failed parse and an
    // image without shapes.
    return rkImage ? rkImage->shapes : nullptr;
}

void ApplyXform(const float* t, float x, float y, float& rx, float& ry)
{
    // The transform is [a b c d e f] with x' = a*x + c*y + e and y' = b*x + d*y + f. For example,
    // {1,0,0,1,3,4} maps (1,1) to (4,5).
    rx = t[0] * x + t[2] * y + t[4];
    ry = t[1] * x + t[3] * y + t[5];
}

struct PathCase
{
    // pcName names the case. kPoints holds the expected interleaved coordinates of the first
    // subpath, bClosed its closed flag, and iPaths the number of subpaths.
    const char* pcName;
    const char* pcData;
    std::vector<float> kPoints; // of the first subpath
    bool bClosed;
    int iPaths;
};

class SVGPathDataTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(SVGPathDataTest, GivesTheExpectedCubicPoints)
{
    const PathCase& rk = GetParam();
    // The path is stroked and unfilled, because a shape without paint is left out and the test
    // would find no shape.
    Image kImage = Parse(Doc(std::string("<path fill='none' stroke='black' d='") + rk.pcData + "'/>", 100, 100));
    const NSVGshape* pkShape = FirstShape(kImage);
    ASSERT_NE(pkShape, nullptr);
    const std::vector<float> kPoints = PathPoints(pkShape->paths);
    // Sizes are compared first, so that the loop below never reads past either vector.
    ASSERT_EQ(kPoints.size(), rk.kPoints.size());
    for (size_t i = 0; i < kPoints.size(); ++i)
    {
        EXPECT_NEAR(kPoints[i], rk.kPoints[i], 1e-3) << "coordinate " << i;
    }
    EXPECT_EQ(pkShape->paths->closed != 0, rk.bClosed);
    int iPaths = 0;
    for (const NSVGpath* p = pkShape->paths; p != nullptr; p = p->next)
    {
        // A subpath is its start point plus three points per cubic, so npts - 1 divides by 3; a
        // single line has 4 points.
        EXPECT_EQ((p->npts - 1) % 3, 0);
        ++iPaths;
    }
    EXPECT_EQ(iPaths, rk.iPaths);
}

// Arcs are expected as quarter-circle cubics, with each control point k from its end along the
// tangent (0.5523 is 4(√2−1)/3). The semicircle of radius 10 about (10,10) from (0,10) to (20,10)
// gives controls (0,10-k) and (10-k,0) for its first half. An arc radius of 1 is too small for the
// chord of 20, so it is expected to scale up to 10, and a zero radius gives a plain line.
const float k = 0.5522847493f * 10.0f; // quarter-circle control distance for radius 10

// A line becomes a cubic with controls at thirds: L40 from (10,20) gives 20 and 30. Q30 0 30 30
// from (0,0) gives controls (20,0) and (30,10). S reflects the last control (20,10) through
// (20,20) to (20,30). T reflects (30,0) through (30,30) to (30,60), giving (30,50) and (40,60).
// "1.5.5" reads as 1.5 and .5. In the case names, a missing argument or an unknown command keeps
// only the lines before it.
INSTANTIATE_TEST_SUITE_P(
    Commands, SVGPathDataTest,
    ::testing::Values(
        PathCase{"LineAbsolute", "M10 20 L40 20", {10, 20, 20, 20, 30, 20, 40, 20}, false, 1},
        PathCase{"LineRelative", "m10 20 l30 0", {10, 20, 20, 20, 30, 20, 40, 20}, false, 1},
        PathCase{"Horizontal", "M10 20 H40", {10, 20, 20, 20, 30, 20, 40, 20}, false, 1},
        PathCase{"HorizontalRelative", "M10 20 h30", {10, 20, 20, 20, 30, 20, 40, 20}, false, 1},
        PathCase{"Vertical", "M10 20 V50", {10, 20, 10, 30, 10, 40, 10, 50}, false, 1},
        PathCase{"VerticalRelative", "M10 20 v30", {10, 20, 10, 30, 10, 40, 10, 50}, false, 1},
        PathCase{"Cubic", "M0 0 C10 0 20 10 20 20", {0, 0, 10, 0, 20, 10, 20, 20}, false, 1},
        PathCase{"CubicRelative", "M5 5 c10 0 20 10 20 20", {5, 5, 15, 5, 25, 15, 25, 25}, false, 1},
        PathCase{"SmoothCubicReflects",
                 "M0 0 C10 0 20 10 20 20 S30 40 40 40",
                 {0, 0, 10, 0, 20, 10, 20, 20, 20, 30, 30, 40, 40, 40},
                 false,
                 1},
        PathCase{"SmoothCubicAloneUsesCurrentPoint", "M0 0 S30 40 40 40", {0, 0, 0, 0, 30, 40, 40, 40}, false, 1},
        PathCase{"Quadratic", "M0 0 Q30 0 30 30", {0, 0, 20, 0, 30, 10, 30, 30}, false, 1},
        PathCase{"QuadraticRelative", "M0 0 q30 0 30 30", {0, 0, 20, 0, 30, 10, 30, 30}, false, 1},
        PathCase{"SmoothQuadraticReflects",
                 "M0 0 Q30 0 30 30 T60 60",
                 {0, 0, 20, 0, 30, 10, 30, 30, 30, 50, 40, 60, 60, 60},
                 false,
                 1},
        PathCase{"CloseAddsTheLineBack",
                 "M0 0 L30 0 L30 30 Z",
                 {0, 0, 10, 0, 20, 0, 30, 0, 30, 10, 30, 20, 30, 30, 20, 20, 10, 10, 0, 0},
                 true,
                 1},
        PathCase{"CloseOnTheStartAddsNothing", "M0 0 C10 0 10 10 0 0 Z", {0, 0, 10, 0, 10, 10, 0, 0}, true, 1},
        PathCase{"ImplicitLinesAfterMove", "M0 0 30 0", {0, 0, 10, 0, 20, 0, 30, 0}, false, 1},
        PathCase{"ImplicitRelativeLinesAfterMove", "m3 0 30 0", {3, 0, 13, 0, 23, 0, 33, 0}, false, 1},
        PathCase{"CompactNumbers", "M1.5.5L-1-2", {1.5f, 0.5f, 0.6666667f, -0.3333333f, -0.1666667f, -1.1666667f, -1, -2},
                 false, 1},
        PathCase{"Exponents", "M1e1 2E-1 L4e1,2e-1", {10, 0.2f, 20, 0.2f, 30, 0.2f, 40, 0.2f}, false, 1},
        PathCase{"CommasAndNewlines", "M 10,20\n L\t40 , 20", {10, 20, 20, 20, 30, 20, 40, 20}, false, 1},
        PathCase{"SemicircleArc",
                 "M0 10 A10 10 0 0 1 20 10",
                 {0, 10, 0, 10 - k, 10 - k, 0, 10, 0, 10 + k, 0, 20, 10 - k, 20, 10},
                 false,
                 1},
        PathCase{"ArcOtherSweep",
                 "M0 10 A10 10 0 0 0 20 10",
                 {0, 10, 0, 10 + k, 10 - k, 20, 10, 20, 10 + k, 20, 20, 10 + k, 20, 10},
                 false,
                 1},
        PathCase{"ArcWithCompactFlags",
                 "M0 10 a10 10 0 0120 0",
                 {0, 10, 0, 10 - k, 10 - k, 0, 10, 0, 10 + k, 0, 20, 10 - k, 20, 10},
                 false,
                 1},
        PathCase{"ArcRadiusTooSmallIsScaledUp",
                 "M0 10 A1 1 0 0 1 20 10",
                 {0, 10, 0, 10 - k, 10 - k, 0, 10, 0, 10 + k, 0, 20, 10 - k, 20, 10},
                 false,
                 1},
        PathCase{"ArcWithZeroRadiusIsALine", "M0 0 A0 5 0 0 1 30 0", {0, 0, 10, 0, 20, 0, 30, 0}, false, 1},
        PathCase{"MissingArgumentsEndThePath", "M0 0 L30 0 L20", {0, 0, 10, 0, 20, 0, 30, 0}, false, 1},
        PathCase{"UnknownCommandEndsThePath", "M0 0 L30 0 X 5 5 L0 50", {0, 0, 10, 0, 20, 0, 30, 0}, false, 1},
        PathCase{"SecondSubpath", "M0 0 L30 0 M0 10 L30 10", {0, 0, 10, 0, 20, 0, 30, 0}, false, 2},
        PathCase{"CommandAfterCloseStartsAtTheStart",
                 "M0 0 L30 0 Z l0 30",
                 {0, 0, 10, 0, 20, 0, 30, 0, 20, 0, 10, 0, 0, 0},
                 true,
                 2}),
    [](const ::testing::TestParamInfo<PathCase>& rk) { return std::string(rk.param.pcName); });

TEST(SVGPathDataTest, SubpathAfterCloseStartsAtTheClosedSubpathsStart)
{
    // After Z, the relative l0 30 starts at the closed subpath's start (5,5), not at (30,5), so it
    // runs to (5,35) with controls at 15 and 25.
    Image kImage = Parse(Doc("<path stroke='black' d='M5 5 L30 5 Z l0 30'/>", 100, 100));
    ASSERT_NE(FirstShape(kImage), nullptr);
    const NSVGpath* pkSecond = kImage->shapes->paths->next;
    ASSERT_NE(pkSecond, nullptr);
    EXPECT_EQ(PathPoints(pkSecond), (std::vector<float>{5, 5, 5, 15, 5, 25, 5, 35}));
}

// Bounds are [min x, min y, max x, max y]. A plain rect has 4 line segments, and a rounded one 8
// (4 lines and 4 corners). Circles and ellipses have 4 quarter arcs. The polyline's 3 points give
// 2 segments. The polygon drops its odd trailing 5 and keeps 3 points, which its closing line
// turns into 3 segments.
TEST(SVGShapeElementsTest, BasicShapesGiveTheirOutlines)
{
    struct Case
    {
        const char* pcElement;
        float afBounds[4];
        bool bClosed;
        int iSegments;
    } akCases[] = {
        {"<rect x='10' y='20' width='30' height='40'/>", {10, 20, 40, 60}, true, 4},
        {"<rect x='10' y='20' width='30' height='40' rx='5'/>", {10, 20, 40, 60}, true, 8},
        {"<rect x='10' y='20' width='30' height='40' ry='50'/>", {10, 20, 40, 60}, true, 8},
        {"<circle cx='50' cy='40' r='10'/>", {40, 30, 60, 50}, true, 4},
        {"<ellipse cx='50' cy='40' rx='20' ry='10'/>", {30, 30, 70, 50}, true, 4},
        {"<line x1='5' y1='6' x2='25' y2='46' stroke='red'/>", {5, 6, 25, 46}, false, 1},
        {"<polyline points='0,0 10,0 10,10' fill='none' stroke='red'/>", {0, 0, 10, 10}, false, 2},
        {"<polygon points='0 0, 10 0 10 10 5'/>", {0, 0, 10, 10}, true, 3},
    };
    for (const Case& rk : akCases)
    {
        Image kImage = Parse(Doc(rk.pcElement, 100, 100));
        const NSVGshape* pkShape = FirstShape(kImage);
        ASSERT_NE(pkShape, nullptr) << rk.pcElement;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(pkShape->bounds[i], rk.afBounds[i], 1e-3) << rk.pcElement << " bound " << i;
        }
        EXPECT_EQ(pkShape->paths->closed != 0, rk.bClosed) << rk.pcElement;
        EXPECT_EQ((pkShape->paths->npts - 1) / 3, rk.iSegments) << rk.pcElement;
    }
}

TEST(SVGShapeElementsTest, ShapesWithoutExtentOrPaintAreLeftOut)
{
    // Expected to be dropped: zero or negative size, an ellipse without ry, a one-point polygon,
    // an empty path, a move alone, a fill of none without a stroke, and a path that starts with L.
    for (const char* pcElement :
         {"<rect width='0' height='10'/>", "<rect width='10' height='-1'/>", "<circle r='0'/>",
          "<ellipse rx='5'/>", "<polygon points='5'/>", "<path d=''/>", "<path d='M5 5'/>",
          "<rect width='10' height='10' fill='none'/>", "<path d='L 10 10'/>"})
    {
        Image kImage = Parse(Doc(pcElement, 100, 100));
        // The image itself still exists; only its shape list is empty.
        ASSERT_NE(kImage, nullptr);
        EXPECT_EQ(ShapeCount(kImage.get()), 0) << pcElement;
    }
}

// Later functions in a list apply first. translate(10 0) scale(2) scales 0..10 to 0..20 and then
// shifts it to 10..30, while the reverse order gives 20..40. rotate(90) maps (x,y) to (-y,x), so
// the 10x20 rect covers x -20..0. rotate(180 10 10) maps 0..10 to 10..20. skewX(45) adds y to x,
// up to 20. Parsing stops at bogus(3), so only the first translate applies.
TEST(SVGTransformTest, TransformsCompose)
{
    struct Case
    {
        const char* pcBody;
        float afBounds[4];
    } akCases[] = {
        {"<rect width='10' height='10' transform='translate(10 20)'/>", {10, 20, 20, 30}},
        {"<rect width='10' height='10' transform='translate(10)'/>", {10, 0, 20, 10}},
        {"<rect width='10' height='10' transform='scale(2 3)'/>", {0, 0, 20, 30}},
        {"<g transform='translate(10,20)'><rect width='10' height='10' transform='scale(2)'/></g>", {10, 20, 30, 40}},
        {"<g transform='scale(2)'><g transform='translate(5 5)'><rect width='10' height='10'/></g></g>",
         {10, 10, 30, 30}},
        {"<rect width='10' height='10' transform='translate(10 0) scale(2)'/>", {10, 0, 30, 20}},
        {"<rect width='10' height='10' transform='scale(2) translate(10 0)'/>", {20, 0, 40, 20}},
        {"<rect width='10' height='20' transform='rotate(90)'/>", {-20, 0, 0, 10}},
        {"<rect width='10' height='10' transform='rotate(180 10 10)'/>", {10, 10, 20, 20}},
        {"<rect width='10' height='10' transform='matrix(1 0 0 1 3 4)'/>", {3, 4, 13, 14}},
        {"<rect width='10' height='10' transform='skewX(45)'/>", {0, 0, 20, 10}},
        {"<rect width='10' height='10' transform='skewY(45)'/>", {0, 0, 10, 20}},
        {"<rect width='10' height='10' transform='translate(5 5) bogus(3) translate(50 50)'/>", {5, 5, 15, 15}},
    };
    for (const Case& rk : akCases)
    {
        Image kImage = Parse(Doc(rk.pcBody, 100, 100));
        const NSVGshape* pkShape = FirstShape(kImage);
        ASSERT_NE(pkShape, nullptr) << rk.pcBody;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(pkShape->bounds[i], rk.afBounds[i], 1e-3) << rk.pcBody << " bound " << i;
        }
    }
}

TEST(SVGTransformTest, StrokeWidthAndDashesFollowTheScale)
{
    // scale(3) is expected to multiply the width (2 to 6), the dashes (1, 2 to 3, 6) and the
    // offset (4 to 12).
    Image kImage =
        Parse(Doc("<g transform='scale(3)'><line x2='10' stroke='red' stroke-width='2' stroke-dasharray='1 2' "
                  "stroke-dashoffset='4'/></g>",
                  100, 100));
    const NSVGshape* pkShape = FirstShape(kImage);
    ASSERT_NE(pkShape, nullptr);
    EXPECT_FLOAT_EQ(pkShape->strokeWidth, 6.0f);
    ASSERT_EQ(pkShape->strokeDashCount, 2);
    EXPECT_FLOAT_EQ(pkShape->strokeDashArray[0], 3.0f);
    EXPECT_FLOAT_EQ(pkShape->strokeDashArray[1], 6.0f);
    EXPECT_FLOAT_EQ(pkShape->strokeDashOffset, 12.0f);
}

TEST(SVGDocumentTest, SizeAndViewBox)
{
    struct Case
    {
        const char* pcSvg;
        float fWidth;
        float fHeight;
        float afBounds[4]; // of <rect width='100' height='100'/>
    } akCases[] = {
        {"<svg width='50' height='40'>", 50, 40, {0, 0, 100, 100}},
        {"<svg width='50px' height='40px'>", 50, 40, {0, 0, 100, 100}},
        {"<svg viewBox='0 0 100 100'>", 100, 100, {0, 0, 100, 100}},
        {"<svg width='200' height='200' viewBox='0 0 100 100'>", 200, 200, {0, 0, 200, 200}},
        {"<svg width='200' height='100' viewBox='0 0 100 100'>", 200, 100, {50, 0, 150, 100}},
        {"<svg width='50' viewBox='50 50 100 200'>", 50, 100, {-25, -25, 25, 25}},
        {"<svg width='100%' height='100%' viewBox='0,0,10,20'>", 10, 20, {0, 0, 100, 100}},
        {"<svg>", 0, 0, {0, 0, 100, 100}},
        {"<svg width='-5' height='7'>", -5, 7, {0, 0, 100, 100}},
    };
    for (const Case& rk : akCases)
    {
        Image kImage = Parse(std::string(rk.pcSvg) + "<rect width='100' height='100'/></svg>");
        ASSERT_NE(kImage, nullptr);
        EXPECT_FLOAT_EQ(kImage->width, rk.fWidth) << rk.pcSvg;
        EXPECT_FLOAT_EQ(kImage->height, rk.fHeight) << rk.pcSvg;
        ASSERT_NE(kImage->shapes, nullptr) << rk.pcSvg;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(kImage->shapes->bounds[i], rk.afBounds[i], 1e-3) << rk.pcSvg << " bound " << i;
        }
    }
}

// Colours are 0xAABBGGRR, with red in the low byte: '#123456' is expected as 0xFF563412.
struct PaintCase
{
    const char* pcAttributes;
    signed char cFillType;
    unsigned uiFill;
    signed char cStrokeType;
    unsigned uiStroke;
};

TEST(SVGStyleTest, ColoursAndPaints)
{
    // The defaults are an opaque black fill and no stroke. Short or unknown colours give black,
    // and names ignore case ('Teal'). 50% becomes 0x80, and 300 and -4 clamp to 0xFF and 0. An
    // opacity of 0.5 gives alpha 0x80, and 2 clamps to 0xFF. style overrides attributes and
    // accepts spaces and !important.
    const PaintCase akCases[] = {
        {"", NSVG_PAINT_COLOR, 0xFF000000u, NSVG_PAINT_NONE, 0},
        {"fill='#f00'", NSVG_PAINT_COLOR, 0xFF0000FFu, NSVG_PAINT_NONE, 0},
        {"fill='#00FF00'", NSVG_PAINT_COLOR, 0xFF00FF00u, NSVG_PAINT_NONE, 0},
        {"fill='#123456'", NSVG_PAINT_COLOR, 0xFF563412u, NSVG_PAINT_NONE, 0},
        {"fill='rgb(0, 0, 255)'", NSVG_PAINT_COLOR, 0xFFFF0000u, NSVG_PAINT_NONE, 0},
        {"fill='rgb(100%,50%,0%)'", NSVG_PAINT_COLOR, 0xFF0080FFu, NSVG_PAINT_NONE, 0},
        {"fill='rgb(300,-4,0)'", NSVG_PAINT_COLOR, 0xFF0000FFu, NSVG_PAINT_NONE, 0},
        {"fill='navy'", NSVG_PAINT_COLOR, 0xFF800000u, NSVG_PAINT_NONE, 0},
        {"fill='Teal'", NSVG_PAINT_COLOR, 0xFF808000u, NSVG_PAINT_NONE, 0},
        {"fill='fuchsia'", NSVG_PAINT_COLOR, 0xFFFF00FFu, NSVG_PAINT_NONE, 0},
        {"fill='#12'", NSVG_PAINT_COLOR, 0xFF000000u, NSVG_PAINT_NONE, 0},
        {"fill='nonsense'", NSVG_PAINT_COLOR, 0xFF000000u, NSVG_PAINT_NONE, 0},
        {"fill='red' fill-opacity='0.5'", NSVG_PAINT_COLOR, 0x800000FFu, NSVG_PAINT_NONE, 0},
        {"fill='red' fill-opacity='2'", NSVG_PAINT_COLOR, 0xFF0000FFu, NSVG_PAINT_NONE, 0},
        {"fill='none' stroke='lime'", NSVG_PAINT_NONE, 0, NSVG_PAINT_COLOR, 0xFF00FF00u},
        {"stroke='blue' stroke-opacity='0'", NSVG_PAINT_COLOR, 0xFF000000u, NSVG_PAINT_COLOR, 0x00FF0000u},
        {"fill='red' style='fill:blue'", NSVG_PAINT_COLOR, 0xFFFF0000u, NSVG_PAINT_NONE, 0},
        {"style='fill : #0f0 ; stroke:red; fill-opacity:.25'", NSVG_PAINT_COLOR, 0x4000FF00u, NSVG_PAINT_COLOR,
         0xFF0000FFu},
        {"style='fill:yellow !important'", NSVG_PAINT_COLOR, 0xFF00FFFFu, NSVG_PAINT_NONE, 0},
    };
    for (const PaintCase& rk : akCases)
    {
        Image kImage = Parse(Doc(std::string("<rect width='10' height='10' ") + rk.pcAttributes + "/>"));
        const NSVGshape* pkShape = FirstShape(kImage);
        ASSERT_NE(pkShape, nullptr) << rk.pcAttributes;
        EXPECT_EQ(pkShape->fill.type, rk.cFillType) << rk.pcAttributes;
        if (rk.cFillType == NSVG_PAINT_COLOR)
        {
            EXPECT_EQ(pkShape->fill.color, rk.uiFill) << std::hex << rk.pcAttributes;
        }
        EXPECT_EQ(pkShape->stroke.type, rk.cStrokeType) << rk.pcAttributes;
        if (rk.cStrokeType == NSVG_PAINT_COLOR)
        {
            EXPECT_EQ(pkShape->stroke.color, rk.uiStroke) << std::hex << rk.pcAttributes;
        }
    }
}

TEST(SVGStyleTest, StrokeStyleAndFillRule)
{
    Image kImage = Parse(
        Doc("<path d='M0 0 L10 10' stroke='red' stroke-width='3' stroke-linejoin='round' stroke-linecap='square' "
            "fill-rule='evenodd' stroke-dasharray='5, 3 2' stroke-dashoffset='1.5'/>"
            "<path d='M0 0 L10 10' stroke='red' style='stroke-linejoin:bevel;stroke-linecap:round'/>"
            "<path d='M0 0 L10 10' stroke='red' stroke-dasharray='none' stroke-linejoin='weird'/>"
            "<path d='M0 0 L10 10' stroke='red' stroke-dasharray='4 -1'/>"
            "<path d='M0 0 L10 10' stroke='red' stroke-dasharray='0 0'/>"
            "<path d='M0 0 L10 10' stroke='red' stroke-dasharray='1 2 3 4 5 6 7 8 9 10'/>"));
    ASSERT_NE(kImage, nullptr);
    const NSVGshape* s = kImage->shapes;
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->strokeWidth, 3.0f);
    EXPECT_EQ(s->strokeLineJoin, NSVG_JOIN_ROUND);
    EXPECT_EQ(s->strokeLineCap, NSVG_CAP_SQUARE);
    EXPECT_EQ(s->fillRule, NSVG_FILLRULE_EVENODD);
    ASSERT_EQ(s->strokeDashCount, 3);
    EXPECT_FLOAT_EQ(s->strokeDashArray[0], 5.0f);
    EXPECT_FLOAT_EQ(s->strokeDashArray[1], 3.0f);
    EXPECT_FLOAT_EQ(s->strokeDashArray[2], 2.0f);
    EXPECT_FLOAT_EQ(s->strokeDashOffset, 1.5f);
    s = s->next;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->strokeLineJoin, NSVG_JOIN_BEVEL);
    EXPECT_EQ(s->strokeLineCap, NSVG_CAP_ROUND);
    EXPECT_EQ(s->fillRule, NSVG_FILLRULE_NONZERO);
    // Stroke width, fill rule and cap take their defaults when not given: 1, nonzero and butt.
    EXPECT_FLOAT_EQ(s->strokeWidth, 1.0f);
    s = s->next;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->strokeDashCount, 0);
    // An unknown join such as 'weird' falls back to miter.
    EXPECT_EQ(s->strokeLineJoin, NSVG_JOIN_MITER);
    EXPECT_EQ(s->strokeLineCap, NSVG_CAP_BUTT);
    s = s->next;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->strokeDashCount, 0) << "a negative dash makes the stroke solid";
    s = s->next;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->strokeDashCount, 0) << "dashes adding up to nothing make the stroke solid";
    s = s->next;
    ASSERT_NE(s, nullptr);
    // Of ten dash values only eight are kept, the last being 8.
    EXPECT_EQ(s->strokeDashCount, 8);
    EXPECT_FLOAT_EQ(s->strokeDashArray[7], 8.0f);
}

TEST(SVGStyleTest, GroupsPassTheirStyleOnAndOpacitiesMultiply)
{
    Image kImage = Parse(
        Doc("<g fill='blue' stroke='red' stroke-width='4' opacity='0.5'>"
            "<rect width='5' height='5' opacity='0.5'/>"
            "<g style='opacity:0.5'><rect width='5' height='5' fill='lime'/></g>"
            "<rect width='5' height='5' stroke='none'/>"
            "</g><rect width='5' height='5'/>"));
    // There are four shapes: the three inside the group and the rect after it, which gets no group
    // style.
    ASSERT_EQ(ShapeCount(kImage.get()), 4);
    const NSVGshape* s = kImage->shapes;
    // Opacities multiply: the group's 0.5 times the rect's 0.5 gives 0.25. The fill inherits blue,
    // stored as 0xFFFF0000.
    EXPECT_FLOAT_EQ(s->opacity, 0.25f);
    EXPECT_EQ(s->fill.color, 0xFFFF0000u);
    EXPECT_EQ(s->stroke.color, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(s->strokeWidth, 4.0f);
    s = s->next;
    EXPECT_FLOAT_EQ(s->opacity, 0.25f);
    EXPECT_EQ(s->fill.color, 0xFF00FF00u);
    s = s->next;
    EXPECT_FLOAT_EQ(s->opacity, 0.5f);
    EXPECT_EQ(s->stroke.type, NSVG_PAINT_NONE);
    s = s->next;
    EXPECT_FLOAT_EQ(s->opacity, 1.0f);
    EXPECT_EQ(s->fill.color, 0xFF000000u);
    EXPECT_EQ(s->stroke.type, NSVG_PAINT_NONE);
}

TEST(SVGGradientTest, LinearGradientInUserSpaceMapsItsEndsToZeroAndOne)
{
    // With userSpaceOnUse and x1=10, x2=90, the gradient axis is expected to map x to y in unit
    // space: x=10 gives 0, 90 gives 1 and 50 gives 0.5, whatever the point's y.
    Image kImage = Parse(
        Doc("<defs><linearGradient id='g' gradientUnits='userSpaceOnUse' x1='10' y1='0' x2='90' y2='0' "
            "spreadMethod='reflect'>"
            "<stop offset='0' stop-color='red'/><stop offset='50%' style='stop-color:#0000ff;stop-opacity:0.5'/>"
            "<stop offset='0.3' stop-color='lime'/></linearGradient></defs>"
            "<rect width='100' height='10' fill='url(#g)'/>",
            100, 100));
    const NSVGshape* pkShape = FirstShape(kImage);
    ASSERT_NE(pkShape, nullptr);
    ASSERT_EQ(pkShape->fill.type, NSVG_PAINT_LINEAR_GRADIENT);
    const NSVGgradient* g = pkShape->fill.gradient;
    EXPECT_EQ(g->spread, NSVG_SPREAD_REFLECT);
    float x = 0, y = 0;
    ApplyXform(g->xform, 10, 5, x, y);
    EXPECT_NEAR(y, 0.0f, 1e-5);
    ApplyXform(g->xform, 90, 7, x, y);
    EXPECT_NEAR(y, 1.0f, 1e-5);
    ApplyXform(g->xform, 50, 0, x, y);
    EXPECT_NEAR(y, 0.5f, 1e-5);
    ASSERT_EQ(g->nstops, 3);
    EXPECT_EQ(g->stops[0].color, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(g->stops[1].offset, 0.5f);
    EXPECT_EQ(g->stops[1].color, 0x80FF0000u);
    // The stop at 0.3 comes after one at 0.5, so its offset is raised to 0.5. stop-opacity 0.5
    // gives alpha 0x80.
    EXPECT_FLOAT_EQ(g->stops[2].offset, 0.5f) << "offsets never decrease";
    EXPECT_EQ(g->stops[2].color, 0xFF00FF00u);
    // The inverse maps unit space back onto the gradient line.
    float afInverse[6];
    nsvgXformInverse(afInverse, g->xform);
    ApplyXform(afInverse, 0, 1, x, y);
    // The unit-space point (0,1) maps back to the gradient's end, x = 90.
    EXPECT_NEAR(x, 90.0f, 1e-3);
    EXPECT_NEAR(y, 0.0f, 1e-3);
}

TEST(SVGGradientTest, BoundingBoxUnitsFollowTheShapeAndItsTransform)
{
    // With bounding-box units, x2=0 and y2=1 make the axis vertical over the rect. After
    // translate(5 5) the rect spans y 25..75, so y=25 maps to 0 and 75 to 1.
    Image kImage = Parse(
        Doc("<linearGradient id='v' x2='0' y2='1'><stop stop-color='red'/><stop offset='1' stop-color='blue'/>"
            "</linearGradient>"
            "<rect x='10' y='20' width='100' height='50' fill='url( #v )' transform='translate(5 5)'/>"
            "<rect x='10' y='20' width='100' height='50' fill='url(#h)'/>"
            "<linearGradient id='h'><stop stop-color='red'/></linearGradient>",
            200, 200));
    ASSERT_EQ(ShapeCount(kImage.get()), 2);
    const NSVGgradient* g = kImage->shapes->fill.gradient;
    ASSERT_EQ(kImage->shapes->fill.type, NSVG_PAINT_LINEAR_GRADIENT);
    float x = 0, y = 0;
    ApplyXform(g->xform, 60, 25, x, y);
    EXPECT_NEAR(y, 0.0f, 1e-5);
    ApplyXform(g->xform, 15, 75, x, y);
    EXPECT_NEAR(y, 1.0f, 1e-5);
    // Defined after its user, and running from the left edge to the right edge by default.
    g = kImage->shapes->next->fill.gradient;
    ASSERT_EQ(kImage->shapes->next->fill.type, NSVG_PAINT_LINEAR_GRADIENT);
    // The default axis runs from x=10 to x=110, the rect's left and right edges.
    ApplyXform(g->xform, 10, 30, x, y);
    EXPECT_NEAR(y, 0.0f, 1e-5);
    ApplyXform(g->xform, 110, 30, x, y);
    EXPECT_NEAR(y, 1.0f, 1e-5);
}

TEST(SVGGradientTest, RadialGradientMapsItsCircleToTheUnitCircle)
{
    // gradientTransform moves the centre from (50,40) to (55,40). With radius 20, (75,40) gives x
    // = 1 and (55,20) gives y = -1.
    Image kImage = Parse(
        Doc("<radialGradient id='r' gradientUnits='userSpaceOnUse' cx='50' cy='40' r='20' fx='60' fy='40' "
            "spreadMethod='repeat' gradientTransform='translate(5 0)'>"
            "<stop offset='0.2' stop-color='white'/><stop offset='0.8' stop-color='black'/></radialGradient>"
            "<circle cx='50' cy='50' r='30' stroke='url(#r)' stroke-opacity='0.5' fill='none'/>",
            100, 100));
    const NSVGshape* pkShape = FirstShape(kImage);
    ASSERT_NE(pkShape, nullptr);
    ASSERT_EQ(pkShape->stroke.type, NSVG_PAINT_RADIAL_GRADIENT);
    const NSVGgradient* g = pkShape->stroke.gradient;
    EXPECT_EQ(g->spread, NSVG_SPREAD_REPEAT);
    float x = 0, y = 0;
    ApplyXform(g->xform, 55, 40, x, y);
    EXPECT_NEAR(x, 0.0f, 1e-5);
    EXPECT_NEAR(y, 0.0f, 1e-5);
    ApplyXform(g->xform, 75, 40, x, y);
    EXPECT_NEAR(x, 1.0f, 1e-5);
    ApplyXform(g->xform, 55, 20, x, y);
    EXPECT_NEAR(y, -1.0f, 1e-5);
    // The focus is kept in unit space before the transform: (60-50)/20 = 0.5, and (40-40)/20 = 0.
    EXPECT_NEAR(g->fx, 0.5f, 1e-6);
    EXPECT_NEAR(g->fy, 0.0f, 1e-6);
    ASSERT_EQ(g->nstops, 2);
    EXPECT_EQ(g->stops[0].color, 0x80FFFFFFu) << "stroke-opacity goes into the stops";
    EXPECT_EQ(g->stops[1].color, 0x80000000u);
}

TEST(SVGGradientTest, HrefLendsStopsAndAttributes)
{
    // 'user' takes its stops, spread, x1 and x2 from 'base' and its own y2=10 in user space, so
    // y=10 maps to 1. 'round' uses the base's stops but stays radial.
    Image kImage = Parse(
        Doc("<linearGradient id='base' x1='0' x2='0' y2='1' spreadMethod='repeat'>"
            "<stop stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>"
            "<linearGradient id='user' xlink:href='#base' gradientUnits='userSpaceOnUse' y1='0' y2='10'/>"
            "<radialGradient id='round' href='#base'/>"
            "<rect width='10' height='20' fill='url(#user)'/>"
            "<rect width='10' height='20' fill='url(#round)'/>"));
    ASSERT_EQ(ShapeCount(kImage.get()), 2);
    const NSVGshape* s = kImage->shapes;
    ASSERT_EQ(s->fill.type, NSVG_PAINT_LINEAR_GRADIENT);
    EXPECT_EQ(s->fill.gradient->nstops, 2);
    EXPECT_EQ(s->fill.gradient->spread, NSVG_SPREAD_REPEAT);
    float x = 0, y = 0;
    ApplyXform(s->fill.gradient->xform, 3, 10, x, y);
    EXPECT_NEAR(y, 1.0f, 1e-5) << "user space, with x1, x2 from the base and y2 of its own";
    s = s->next;
    EXPECT_EQ(s->fill.type, NSVG_PAINT_RADIAL_GRADIENT) << "the element's own kind counts";
    EXPECT_EQ(s->fill.gradient->nstops, 2);
}

TEST(SVGGradientTest, BrokenReferences)
{
    // The first rect has a missing gradient and no stroke, so it has no paint and is dropped,
    // which leaves 4 shapes. The cycle a→b→a gives a gradient without stops. 'self' keeps its one
    // stop. 'flat' has x1 equal to x2.
    Image kImage = Parse(
        Doc("<linearGradient id='a' href='#b'/><linearGradient id='b' href='#a'/>"
            "<linearGradient id='self' href='#self'><stop stop-color='red'/></linearGradient>"
            "<linearGradient id='flat' x1='5' x2='5' gradientUnits='userSpaceOnUse'>"
            "<stop stop-color='red'/><stop offset='1' stop-color='lime'/></linearGradient>"
            "<rect width='10' height='10' fill='url(#missing)'/>"
            "<rect width='10' height='10' fill='url(#missing)' stroke='red'/>"
            "<rect width='10' height='10' fill='url(#a)'/>"
            "<rect width='10' height='10' fill='url(#self)'/>"
            "<rect width='10' height='10' fill='url(#flat)'/>"));
    ASSERT_NE(kImage, nullptr);
    ASSERT_EQ(ShapeCount(kImage.get()), 4);
    const NSVGshape* s = kImage->shapes;
    EXPECT_EQ(s->fill.type, NSVG_PAINT_NONE) << "a missing gradient gives no paint";
    s = s->next;
    ASSERT_EQ(s->fill.type, NSVG_PAINT_LINEAR_GRADIENT);
    EXPECT_EQ(s->fill.gradient->nstops, 0) << "a cycle without stops";
    EXPECT_EQ(s->fill.gradient->stops, nullptr);
    s = s->next;
    ASSERT_EQ(s->fill.type, NSVG_PAINT_LINEAR_GRADIENT);
    EXPECT_EQ(s->fill.gradient->nstops, 1);
    s = s->next;
    ASSERT_EQ(s->fill.type, NSVG_PAINT_COLOR) << "a gradient without extent takes its last colour";
    EXPECT_EQ(s->fill.color, 0xFF00FF00u);
}

TEST(SVGXformInverseTest, InvertsAndRefusesSingularTransforms)
{
    const float afT[6] = {2, 1, -1, 3, 5, 7};
    float afInv[6];
    // A round trip through the transform and its inverse must return (4,-2).
    nsvgXformInverse(afInv, afT);
    float x = 0, y = 0, u = 0, v = 0;
    ApplyXform(afT, 4, -2, x, y);
    ApplyXform(afInv, x, y, u, v);
    EXPECT_NEAR(u, 4.0f, 1e-5);
    EXPECT_NEAR(v, -2.0f, 1e-5);
    const float afSingular[6] = {1, 2, 2, 4, 5, 6};
    // The determinant is 1*4 - 2*2 = 0, so the inverse comes back as the identity.
    nsvgXformInverse(afInv, afSingular);
    EXPECT_EQ(std::vector<float>(afInv, afInv + 6), (std::vector<float>{1, 0, 0, 1, 0, 0}));
}

TEST(SVGDocumentTest, OnlyDrawableElementsOutsideDefinitionsAreDrawn)
{
    // The comment, the CDATA, defs, text, clipPath and the nested svg are not drawn, and neither
    // is the rect after the closing svg tag. Only the rects of width 6 and 7 remain, told apart by
    // their max x.
    Image kImage = Parse(
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY x 'y'>]><!-- <rect width='1' height='1'/> -->"
        "<svg width='10' height='10'><![CDATA[<rect width='1' height='1'/>]]>"
        "<defs><rect width='2' height='2'/></defs>"
        "<text><rect width='3' height='3'/></text>"
        "<clipPath><g><rect width='4' height='4'/></g></clipPath>"
        "<svg><rect width='5' height='5'/></svg>"
        "<rect width='6' height='6'/>"
        "<g><rect width='7' height='7'/></g>"
        "</svg><rect width='8' height='8'/>");
    ASSERT_NE(kImage, nullptr);
    ASSERT_EQ(ShapeCount(kImage.get()), 2);
    EXPECT_FLOAT_EQ(kImage->shapes->bounds[2], 6.0f);
    EXPECT_FLOAT_EQ(kImage->shapes->next->bounds[2], 7.0f);
}

TEST(SVGDocumentTest, TextsThatAreNotSvgGiveAnImageWithoutShapes)
{
    // Empty text, plain text, other binary data, HTML without svg, unterminated tags and broken
    // markup all give an image with no shapes, not null.
    for (const std::string& rk : {std::string(""), std::string("hello"), std::string("\x89PNG\r\n\x1a\n"),
                                  std::string("<html><body><rect width='5' height='5'/></body></html>"),
                                  std::string("<svg width='5' height='5'><rect width='5' height='5'"),
                                  std::string("<svg width='5' height='5' <<<>>>/ = '")})
    {
        Image kImage = Parse(rk);
        ASSERT_NE(kImage, nullptr) << rk;
        EXPECT_EQ(kImage->shapes, nullptr) << rk;
    }
}

TEST(SVGDocumentTest, ASvgInsideAnotherDocumentIsFound)
{
    // Parsing finds the svg element inside the HTML and takes its width and its rect.
    Image kImage = Parse("<html><body><svg width='5' height='6'><rect width='5' height='5'/></svg></body></html>");
    ASSERT_NE(kImage, nullptr);
    EXPECT_FLOAT_EQ(kImage->width, 5.0f);
    EXPECT_EQ(ShapeCount(kImage.get()), 1);
}

TEST(SVGHostileInputTest, StopsAtTheFirstNul)
{
    std::vector<char> kText;
    const std::string kFirst = Doc("<rect width='5' height='5'/>");
    kText.insert(kText.end(), kFirst.begin(), kFirst.end());
    kText.push_back('\0');
    const std::string kSecond = Doc("<rect width='5' height='5'/><rect width='5' height='5'/>");
    kText.insert(kText.end(), kSecond.begin(), kSecond.end());
    kText.push_back('\0');
    // Parsing stops at the first NUL, so the second document with two rects is not read. The raw
    // image is freed with nsvgDelete, since it is not held in an Image.
    NSVGimage* pkImage = nsvgParse(kText.data(), "px", 96.0f);
    ASSERT_NE(pkImage, nullptr);
    EXPECT_EQ(ShapeCount(pkImage), 1);
    nsvgDelete(pkImage);
    // Deleting null must be harmless, and parsing null must give null.
    nsvgDelete(nullptr);
    EXPECT_EQ(nsvgParse(nullptr, "px", 96.0f), nullptr);
}

TEST(SVGHostileInputTest, DeepNestingIsBounded)
{
    std::string kBody;
    for (int i = 0; i < 100000; ++i)
    {
        kBody += "<g>";
    }
    kBody += "<rect width='5' height='5'/>";
    for (int i = 0; i < 100000; ++i)
    {
        kBody += "</g>";
    }
    kBody += "<rect width='6' height='6'/>";
    Image kImage = Parse(Doc(kBody));
    ASSERT_NE(kImage, nullptr);
    // The rect inside 100000 nested groups is skipped, while the rect after the closing tags is
    // kept.
    ASSERT_EQ(ShapeCount(kImage.get()), 1) << "the element beyond the nesting bound is skipped";
    EXPECT_FLOAT_EQ(kImage->shapes->bounds[2], 6.0f);
}

TEST(SVGHostileInputTest, OverflowingNumbersAreClamped)
{
    // Exponents far beyond the float range, a huge scale and a huge rotation must all leave finite
    // stroke widths and points. At least one shape must survive.
    Image kImage = Parse(Doc("<path stroke='red' stroke-width='1e99999' d='M1e999999 -1e999999 L 0 0 "
                             "L 123456789012345678901234567890 0.00000000000000000000000000000001'/>"
                             "<rect width='1e400' height='1e-400' transform='scale(1e30) rotate(1e30)'/>"));
    ASSERT_NE(kImage, nullptr);
    ASSERT_GE(ShapeCount(kImage.get()), 1);
    for (const NSVGshape* s = kImage->shapes; s != nullptr; s = s->next)
    {
        EXPECT_TRUE(std::isfinite(s->strokeWidth));
        for (const NSVGpath* p = s->paths; p != nullptr; p = p->next)
        {
            for (int i = 0; i < p->npts * 2; ++i)
            {
                EXPECT_TRUE(std::isfinite(p->pts[i]));
            }
        }
    }
}

TEST(SVGHostileInputTest, TotalsOfShapesAndPointsAreBounded)
{
    std::string kBody;
    // 100 paths more than NSVG_MAX_SHAPES are given; exactly the maximum is kept.
    for (int i = 0; i < NSVG_MAX_SHAPES + 100; ++i)
    {
        kBody += "<path d='M0 0 L1 1'/>";
    }
    Image kImage = Parse(Doc(kBody));
    ASSERT_NE(kImage, nullptr);
    EXPECT_EQ(ShapeCount(kImage.get()), NSVG_MAX_SHAPES);

    std::string kPath = "<path d='M0 0";
    // Each L adds three points, so NSVG_MAX_POINTS / 3 + 10 lines exceed the point budget; that
    // path and the short path after it are expected to be dropped.
    for (int i = 0; i < NSVG_MAX_POINTS / 3 + 10; ++i)
    {
        kPath += " L1 1";
    }
    kPath += "'/><path d='M0 0 L5 5'/>";
    kImage = Parse(Doc(kPath));
    ASSERT_NE(kImage, nullptr);
    EXPECT_EQ(ShapeCount(kImage.get()), 0) << "points beyond the budget are dropped with what follows";
}

TEST(SVGHostileInputTest, TheTotalOfGradientStopsIsBounded)
{
    // Every shape gets its own copy of the 256 stops: 4096 copies make a million stops.
    std::string kBody = "<linearGradient id='g'>";
    // 10 stops more than NSVG_MAX_STOPS are given; each shape's copy is expected to hold exactly
    // NSVG_MAX_STOPS.
    for (int i = 0; i < NSVG_MAX_STOPS + 10; ++i)
    {
        kBody += "<stop stop-color='red'/>";
    }
    kBody += "</linearGradient>";
    for (int i = 0; i < 4100; ++i)
    {
        kBody += "<path d='M0 0 L1 1' fill='url(#g)'/>";
    }
    Image kImage = Parse(Doc(kBody));
    ASSERT_NE(kImage, nullptr);
    // Only 4096 of the 4100 shapes are kept, the point where the copied stops reach the total
    // bound.
    EXPECT_EQ(ShapeCount(kImage.get()), 4096);
    EXPECT_EQ(kImage->shapes->fill.gradient->nstops, NSVG_MAX_STOPS);
}
} // namespace
