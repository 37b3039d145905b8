// The SVG decoder: the image record, shape records with their paints, stroke style and gradients, the
// files it declines, and its refusals.
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoderSVG.h"
#include "resources/GUIImageLoader.h"
#include "resources/decoders/GUISVGParser.h"
#include "resources/decoders/SVGShape.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/GUIImageDecoderFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

// The next plain nothrow allocation fails when this is set: how the tests make the rasteriser's
// creation fail. Every other allocation goes to the ordinary operator new.
static bool g_bFailNextNothrowNew = false;

// Replaces the global nothrow operator new for the whole test binary. Normal requests go through
// the throwing form, and its exception is turned into nullptr, as a nothrow allocation must
// return.
void* operator new(std::size_t uiSize, const std::nothrow_t&) noexcept
{
    if (g_bFailNextNothrowNew)
    {
        // The flag clears itself before failing, so only one allocation fails and the retry in
        // ARasteriserThatCannotBeMadeFailsTheLoad can succeed.
        g_bFailNextNothrowNew = false;
        return nullptr;
    }
    try
    {
        // Any exception from the throwing form, such as std::bad_alloc, must not escape a noexcept
        // function; the catch below returns nullptr instead.
        return ::operator new(uiSize);
    }
    catch (...)
    {
        return nullptr;
    }
}

// The matching nothrow delete, called if a constructor throws after a nothrow new. It releases
// through the plain delete because the memory came from the plain new.
void operator delete(void* pvMemory, const std::nothrow_t&) noexcept
{
    ::operator delete(pvMemory);
}

namespace
{
using E = CGUICommonEnums;
using fixtures::Bytes;

// Copies the characters without a terminating zero, so the file length equals the text length.
Bytes Text(const std::string& k)
{
    return Bytes(k.begin(), k.end());
}

// Wraps the body in an svg root element. The size attributes are a 10 x 5 image by default; an
// empty pcSize gives a root element with no size at all.
std::string Svg(const std::string& kBody, const char* pcSize = "width='10' height='5'")
{
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + pcSize + ">" + kBody + "</svg>";
}

// Accepts a caller's decoder so one test can run several loads through the same instance.
bool Load(CGUIImageDecoderSVG& rkDecoder, const std::string& kText, CGUIImageData& rkData)
{
    Bytes kFile = Text(kText);
    auto apkFile = fixtures::MemoryFile(kFile);
    return rkDecoder.LoadImg(rkData, apkFile.get());
}

bool Load(const std::string& kText, CGUIImageData& rkData)
{
    CGUIImageDecoderSVG kDecoder;
    return Load(kDecoder, kText, rkData);
}

// The shape array's length, from the document.
const CSVGShape& Shape(const CGUIImageData& rkData, int i = 0)
{
    // Does not check i, so GetDataSVG() must be non-null and i must be below the number of shapes
    // in the document.
    return rkData.GetDataSVG()[i];
}
} // namespace

TEST(CGUIImageDecoderSVGTest, SupportsEveryOutputFormatAndSvgFiles)
{
    CGUIImageDecoderSVG kDecoder;
    ASSERT_EQ(kDecoder.GetSupportedFileExtensions().GetQuantity(), 1u);
    EXPECT_TRUE(kDecoder.GetSupportedFileExtensions().Contains("*.svg"));
    for (E::ImageType_t e : {E::IMAGE_FORMAT, E::ALPHA_8, E::RGB_565, E::BGR_565, E::ABGR_4444, E::BGRA_4444,
                             E::RGB_565_A8, E::RGB_888, E::BGR_888, E::ARGB_8888, E::ABGR_8888, E::RGBA_8888,
                             E::BGRA_8888, E::RGB_8888})
    {
        CGUIImageData kData;
        kData.SetImageType(e);
        // RGB_565_A8 is the only listed output format the load is expected to fail for; every
        // other listed format must succeed.
        const bool bWritable = e != E::RGB_565_A8;
        // One decoder serves every format in turn, so nothing left from one load may change the
        // next.
        EXPECT_EQ(Load(kDecoder, Svg("<rect width='10' height='5' fill='red'/>"), kData), bWritable) << std::hex << e;
    }
}

TEST(CGUIImageDecoderSVGTest, ARedRectangleGivesItsRecordPixelsAndShape)
{
    CGUIImageData kData;
    kData.SetImageType(E::IMAGE_FORMAT);
    // The recorder exists before the load, so any trace line written by a successful decode would
    // make Lines() non-empty.
    CTraceRecorder kLog;
    ASSERT_TRUE(Load(Svg("<rect width='10' height='5' fill='red'/>"), kData));
    EXPECT_TRUE(kLog.Lines().empty());
    EXPECT_EQ(kData.GetWidth(), 10u);
    EXPECT_EQ(kData.GetHeight(), 5u);
    // For an IMAGE_FORMAT request the SVG decoder answers with RGBA_8888 and source alpha.
    EXPECT_EQ(kData.GetImageType(), E::RGBA_8888);
    EXPECT_TRUE(kData.HasSourceAlpha());
    EXPECT_EQ(kData.GetMemoryType(), CGUIImageData::MT_MANAGED_INTERNAL);
    ASSERT_NE(kData.GetData(), nullptr);
    // 10 x 5 = 50 pixels at four bytes each, in R, G, B, A order, all opaque red.
    for (Qe_UInt i = 0; i < 50; ++i)
    {
        const Qe_UByte* p = kData.GetData() + i * 4;
        ASSERT_EQ(std::vector<Qe_UByte>(p, p + 4), (std::vector<Qe_UByte>{255, 0, 0, 255})) << "pixel " << i;
    }
    ASSERT_NE(kData.GetDataSVG(), nullptr);
    const CSVGShape& s = Shape(kData);
    EXPECT_EQ(s.m_eType, CSVGShape::JUST_FILL);
    // Colours are 0xAARRGGBB: opaque red is 0xFFFF0000.
    EXPECT_EQ(s.m_uiFillColor, 0xFFFF0000u);
    EXPECT_EQ(s.m_ubOpacity, 255);
    EXPECT_EQ(s.m_eFillrule, CSVGShape::NON_ZERO);
    EXPECT_TRUE(s.m_akGradients.empty());
    // The bounds are min x, min y, max x, max y of the rectangle: {0, 0, 10, 5}.
    EXPECT_EQ(std::vector<float>(s.m_avBounds, s.m_avBounds + 4), (std::vector<float>{0, 0, 10, 5}));
    ASSERT_EQ(s.m_akPaths.size(), 1u);
    EXPECT_TRUE(s.m_akPaths[0].m_bClosed);
    ASSERT_EQ(s.m_akPaths[0].m_avCoords.size(), 4u * 8u) << "four segments, eight values each";
    // Each segment starts where the one before ends.
    const std::vector<float>& c = s.m_akPaths[0].m_avCoords;
    // The first two values are the start of the first segment, the corner (0, 0).
    EXPECT_EQ(std::vector<float>(c.begin(), c.begin() + 2), (std::vector<float>{0, 0}));
    // Values 6 and 7 end the first segment and values 8 and 9 start the second; both are the
    // corner (10, 0).
    EXPECT_EQ(std::vector<float>(c.begin() + 6, c.begin() + 10), (std::vector<float>{10, 0, 10, 0}));
    // The last two values end the fourth segment back at (0, 0), closing the rectangle.
    EXPECT_EQ(std::vector<float>(c.end() - 2, c.end()), (std::vector<float>{0, 0}));
}

TEST(CGUIImageDecoderSVGTest, PixelsAreConvertedIntoTheRequestedFormat)
{
    CGUIImageData kData;
    kData.SetImageType(E::RGB_565);
    // The second rectangle has fill none, so it adds no paint over the right half.
    ASSERT_TRUE(Load(Svg("<rect width='10' height='5' fill='#00f'/><rect x='5' width='5' height='5' fill='none'/>"),
                     kData));
    EXPECT_EQ(kData.GetImageType(), E::RGB_565);
    // Pure blue in RGB_565 is 0x001F, stored low byte first as 0x1F, 0x00.
    EXPECT_EQ(kData.GetData()[0], 0x1F);
    EXPECT_EQ(kData.GetData()[1], 0x00);
    // The pixels are freed before kData is reused, and a new format is set, so the second load
    // starts with no buffer and an ARGB_8888 request.
    kData.DeleteData();
    kData.SetImageType(E::ARGB_8888);
    ASSERT_TRUE(Load(Svg("<rect width='5' height='5' fill='lime' fill-opacity='0.5'/>"), kData));
    // Lime at fill-opacity 0.5 gives, in ARGB order, alpha 128, red 0, green 255, blue 0.
    EXPECT_EQ(std::vector<Qe_UByte>(kData.GetData(), kData.GetData() + 4), (std::vector<Qe_UByte>{128, 0, 255, 0}));
    // Byte offset 5 x 4 is pixel x = 5 on the first row, just right of the 5-wide rectangle.
    EXPECT_EQ(std::vector<Qe_UByte>(kData.GetData() + 5 * 4, kData.GetData() + 6 * 4),
              (std::vector<Qe_UByte>{0, 0, 0, 0})) << "uncovered pixels are transparent";
}

TEST(CGUIImageDecoderSVGTest, ShapeColoursOpacityAndStrokeStyle)
{
    CGUIImageData kData;
    ASSERT_TRUE(Load(Svg("<rect width='4' height='4' fill='#123456' opacity='0.5'/>"
                         "<path d='M0 0 L5 5' fill='none' stroke='blue' stroke-width='3' stroke-dasharray='5' "
                         "stroke-dashoffset='2' stroke-linecap='round' stroke-linejoin='bevel'/>"
                         "<path d='M0 0 L5 5 L0 5 Z' fill='yellow' stroke='black' stroke-dasharray='1 2 3' "
                         "fill-rule='evenodd' stroke-linecap='square' stroke-linejoin='round'/>"
                         "<line x2='5' stroke='red'/>"),
                     kData));
    const CSVGShape& a = Shape(kData, 0);
    EXPECT_EQ(a.m_eType, CSVGShape::JUST_FILL);
    // 0.5 x 255 = 127.5, stored as 127 (0x7F), and that value becomes the top byte of the fill
    // colour.
    EXPECT_EQ(a.m_ubOpacity, 127) << "0.5 x 255, truncated";
    EXPECT_EQ(a.m_uiFillColor, 0x7F123456u) << "the shape's opacity as alpha";

    const CSVGShape& b = Shape(kData, 1);
    // fill='none' leaves only the stroke and a fill colour of 0.
    EXPECT_EQ(b.m_eType, CSVGShape::JUST_STROKE);
    EXPECT_EQ(b.m_uiStrokeColor, 0xFF0000FFu);
    EXPECT_EQ(b.m_uiFillColor, 0u);
    EXPECT_FLOAT_EQ(b.m_vStrokeWidth, 3.0f);
    EXPECT_FLOAT_EQ(b.m_vStrokeDashOffset, 2.0f);
    // The single dash value 5 is stored as {5, 5}; the three values of the next shape stay as
    // given.
    EXPECT_EQ(b.m_avStrokeDashArray, (std::vector<float>{5, 5})) << "a single dash is stored twice";
    EXPECT_EQ(b.m_eCapstyle, CSVGShape::ROUND_CAP);
    EXPECT_EQ(b.m_eJoinstyle, CSVGShape::BEVEL_JOIN);
    // A path without Z stays open; the rectangle in the earlier test is closed.
    EXPECT_FALSE(b.m_akPaths[0].m_bClosed);

    const CSVGShape& c = Shape(kData, 2);
    EXPECT_EQ(c.m_eType, CSVGShape::STROKE_AND_FILL);
    EXPECT_EQ(c.m_uiFillColor, 0xFFFFFF00u);
    EXPECT_EQ(c.m_uiStrokeColor, 0xFF000000u);
    EXPECT_EQ(c.m_eFillrule, CSVGShape::EVEN_ODD);
    EXPECT_EQ(c.m_avStrokeDashArray, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(c.m_eCapstyle, CSVGShape::SQUARE_CAP);
    EXPECT_EQ(c.m_eJoinstyle, CSVGShape::ROUND_JOIN);

    const CSVGShape& d = Shape(kData, 3);
    // With no fill attribute, the line keeps a black fill, so it is typed STROKE_AND_FILL. With no
    // stroke style attributes it gets butt caps, miter joins and no dashes.
    EXPECT_EQ(d.m_eType, CSVGShape::STROKE_AND_FILL) << "a line has the default black fill too";
    EXPECT_EQ(d.m_eCapstyle, CSVGShape::BUTT_CAP);
    EXPECT_EQ(d.m_eJoinstyle, CSVGShape::MITER_JOIN);
    EXPECT_TRUE(d.m_avStrokeDashArray.empty());
}

TEST(CGUIImageDecoderSVGTest, GradientStopsAreCompletedAtZeroAndOne)
{
    CGUIImageData kData;
    ASSERT_TRUE(Load(Svg("<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='10' y2='0' "
                         "spreadMethod='reflect'>"
                         "<stop offset='0.2' stop-color='red'/><stop offset='0.8' stop-color='blue' "
                         "stop-opacity='0.5'/></linearGradient>"
                         "<rect width='10' height='5' fill='url(#g)'/>"),
                     kData));
    const CSVGShape& s = Shape(kData);
    EXPECT_EQ(s.m_eType, CSVGShape::JUST_FILL);
    // A gradient fill leaves the plain fill colour at 0; the paint is in m_akGradients.
    EXPECT_EQ(s.m_uiFillColor, 0u);
    ASSERT_EQ(s.m_akGradients.size(), 1u);
    const CSVGGradient& g = s.m_akGradients[0];
    EXPECT_EQ(g.m_eGradientType, CSVGGradient::LINEAR);
    EXPECT_EQ(g.m_eSpread, CSVGGradient::REFLECT);
    EXPECT_FALSE(g.m_bIsStroke);
    EXPECT_FLOAT_EQ(g.m_vFx, 1.0f) << "a linear gradient has no focal point: the default stays";
    EXPECT_FLOAT_EQ(g.m_vFy, 1.0f);
    // Two stops at 0.2 and 0.8 become four. The first stop's colour is repeated at 0 and the last
    // stop's at 1. stop-opacity 0.5 gives the alpha byte 0x80.
    ASSERT_EQ(g.m_akGradientStops.size(), 4u);
    const float afOffsets[4] = {0.0f, 0.2f, 0.8f, 1.0f};
    const Qe_UInt auiColors[4] = {0xFFFF0000u, 0xFFFF0000u, 0x800000FFu, 0x800000FFu};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(g.m_akGradientStops[i].m_vOffset, afOffsets[i]) << i;
        EXPECT_EQ(g.m_akGradientStops[i].m_uiColor, auiColors[i]) << i;
    }
    // The transform takes the gradient's unit space into the image: (0, 1) is the end point.
    const float* t = g.m_afXform;
    // m_afXform is a 2 x 3 affine transform, where x' = t[0]x + t[2]y + t[4] and y' = t[1]x +
    // t[3]y + t[5]. The unit point (0, 1) maps to (t[2] + t[4], t[3] + t[5]), which must be (10,
    // 0), the gradient's x2, y2.
    EXPECT_NEAR(t[2] * 1 + t[4], 10.0f, 1e-4);
    EXPECT_NEAR(t[3] * 1 + t[5], 0.0f, 1e-4);
    // The translation part is the gradient's start point (0, 0).
    EXPECT_NEAR(t[4], 0.0f, 1e-4);
    EXPECT_NEAR(t[5], 0.0f, 1e-4);
    // The pixels follow the gradient: red on the left, half-transparent blue on the right.
    EXPECT_EQ(std::vector<Qe_UByte>(kData.GetData(), kData.GetData() + 4), (std::vector<Qe_UByte>{255, 0, 0, 255}));
    // Pixel x = 9 is past the 0.8 stop, so it is the last stop's blue at alpha 128, in RGBA order.
    const Qe_UByte* pubRight = kData.GetData() + 9 * 4;
    EXPECT_EQ(std::vector<Qe_UByte>(pubRight, pubRight + 4), (std::vector<Qe_UByte>{0, 0, 255, 128}));
}

TEST(CGUIImageDecoderSVGTest, FillAndStrokeGradientsMakeTwoRecords)
{
    CGUIImageData kData;
    ASSERT_TRUE(Load(Svg("<linearGradient id='l'><stop stop-color='red'/><stop offset='1' stop-color='lime'/>"
                         "</linearGradient>"
                         "<radialGradient id='r' fx='0.75' spreadMethod='repeat'><stop offset='0' stop-color='red'/>"
                         "<stop offset='1' stop-color='lime'/></radialGradient>"
                         "<rect width='10' height='5' fill='url(#l)' stroke='url(#r)'/>"),
                     kData));
    const CSVGShape& s = Shape(kData);
    // The fill gradient comes first in m_akGradients and the stroke gradient second, each marked
    // by m_bIsStroke.
    EXPECT_EQ(s.m_eType, CSVGShape::STROKE_AND_FILL);
    ASSERT_EQ(s.m_akGradients.size(), 2u);
    EXPECT_EQ(s.m_akGradients[0].m_eGradientType, CSVGGradient::LINEAR);
    EXPECT_FALSE(s.m_akGradients[0].m_bIsStroke);
    EXPECT_EQ(s.m_akGradients[1].m_eGradientType, CSVGGradient::RADIAL);
    EXPECT_TRUE(s.m_akGradients[1].m_bIsStroke);
    EXPECT_EQ(s.m_akGradients[1].m_eSpread, CSVGGradient::REPEAT);
    // With SVG's default centre and radius of 50%, fx 0.75 gives (0.75 - 0.5) / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(s.m_akGradients[1].m_vFx, 0.5f) << "the focal point in the unit circle";
    EXPECT_FLOAT_EQ(s.m_akGradients[1].m_vFy, 1.0f) << "a zero focal coordinate leaves the default";
    EXPECT_EQ(s.m_akGradients[1].m_akGradientStops.size(), 2u);
}

TEST(CGUIImageDecoderSVGTest, AGradientWithoutStopsIsNoPaint)
{
    CGUIImageData kData;
    ASSERT_TRUE(Load(Svg("<linearGradient id='empty'/>"
                         "<rect width='10' height='5' fill='url(#empty)' stroke='red'/>"
                         "<rect width='10' height='5' fill='lime' stroke='url(#empty)'/>"),
                     kData));
    const CSVGShape& a = Shape(kData, 0);
    // The empty gradient paints nothing, so the other paint alone decides the shape type: only the
    // stroke is left in the first shape and only the fill in the second.
    EXPECT_EQ(a.m_eType, CSVGShape::JUST_STROKE);
    EXPECT_TRUE(a.m_akGradients.empty());
    EXPECT_EQ(a.m_uiStrokeColor, 0xFFFF0000u);
    const CSVGShape& b = Shape(kData, 1);
    EXPECT_EQ(b.m_eType, CSVGShape::JUST_FILL);
    EXPECT_TRUE(b.m_akGradients.empty());
}

TEST(CGUIImageDecoderSVGTest, DocumentsWithoutDrawableShapesAreDeclinedQuietly)
{
    const Bytes kPng = fixtures::MakePng(fixtures::PngSpec{2, 2, PNG_COLOR_TYPE_RGB, 8, {Bytes(6, 7), Bytes(6, 9)}, {}, 0.0});
    const Bytes kJpeg = fixtures::MakeJpeg(8, 8, 1, Bytes(64, 100));
    Bytes kRandom;
    // A fixed seed makes the random bytes the same on every run.
    std::srand(28);
    for (int i = 0; i < 4096; ++i)
    {
        kRandom.push_back(static_cast<std::uint8_t>(std::rand()));
    }
    const std::vector<Bytes> akFiles = {
        kPng, kJpeg, kRandom, Text(Svg("")), Text(Svg("<text>hello</text><defs><rect width='5' height='5'/></defs>")),
        Text("<html><body>not a picture</body></html>")};
    for (const Bytes& rkFile : akFiles)
    {
        // Each file gets its own copy, decoder, data and recorder, so no state passes from one
        // iteration to the next.
        Bytes kCopy = rkFile;
        auto apkFile = fixtures::MemoryFile(kCopy);
        CGUIImageDecoderSVG kDecoder;
        CGUIImageData kData;
        CTraceRecorder kLog;
        EXPECT_FALSE(kDecoder.LoadImg(kData, apkFile.get()));
        // The streamed Lines()[0] is evaluated only when the expectation fails, which is exactly
        // when a line exists.
        EXPECT_TRUE(kLog.Lines().empty()) << kLog.Lines()[0];
        EXPECT_EQ(kData.GetData(), nullptr);
        EXPECT_EQ(kData.GetDataSVG(), nullptr);
    }
}

TEST(CGUIImageDecoderSVGTest, AnEmptyFileLogsItsLine)
{
    Bytes kFile;
    kFile.push_back(0);
    // A file holding one zero byte and a zero-length file must each produce exactly one log line.
    for (Qe_UInt uiSize : {1u, 0u})
    {
        Qe_MemoryFile kMemory(kFile.data(), uiSize, FS_READACCESS);
        CGUIImageDecoderSVG kDecoder;
        CGUIImageData kData;
        CTraceRecorder kLog;
        EXPECT_FALSE(kDecoder.LoadImg(kData, &kMemory));
        ASSERT_EQ(kLog.Lines().size(), 1u) << uiSize;
        const std::string kLine = kLog.Lines()[0];
        // The line must name the source file and end with the tail in kEnd.
        EXPECT_NE(kLine.find("GUIImageDecoderSVG"), std::string::npos) << kLine;
        const std::string kEnd = "): ERROR: E\n";
        // Checked first so the substr position below cannot underflow.
        ASSERT_GE(kLine.size(), kEnd.size());
        EXPECT_EQ(kLine.substr(kLine.size() - kEnd.size()), kEnd) << kLine;
    }
}

TEST(CGUIImageDecoderSVGTest, SizesThatAreNotPositiveOrTooLargeAreRefused)
{
    // Each size is refused. 0.5 truncates to 0. 8193 is one above the 8192 accepted below. 4096 x
    // 4096 is refused although each side is under 8192. An empty string leaves the root with no
    // size.
    for (const char* pcSize : {"width='0' height='5'", "width='10' height='-5'", "width='0.5' height='5'",
                               "width='8193' height='5'", "width='10' height='1e30'", "width='4096' height='4096'",
                               ""})
    {
        CGUIImageData kData;
        CTraceRecorder kLog;
        EXPECT_FALSE(Load(Svg("<rect width='10' height='5'/>", pcSize), kData)) << pcSize;
        // Exactly one size message per attempt, and the data keeps neither pixels nor shapes.
        EXPECT_EQ(kLog.Count("CGUIImageDecoderSVG::LoadImg: image size not supported."), 1u) << pcSize;
        EXPECT_EQ(kData.GetData(), nullptr);
        EXPECT_EQ(kData.GetDataSVG(), nullptr);
    }
    CGUIImageData kData;
    // The largest accepted width, 8192, with a height of 1.9 that becomes 1.
    EXPECT_TRUE(Load(Svg("<rect width='10' height='5'/>", "width='8192' height='1.9'"), kData));
    EXPECT_EQ(kData.GetWidth(), 8192u);
    EXPECT_EQ(kData.GetHeight(), 1u) << "sizes are truncated";
}

TEST(CGUIImageDecoderSVGTest, ARasteriserThatCannotBeMadeFailsTheLoad)
{
    CGUIImageDecoderSVG kDecoder;
    CGUIImageData kData;
    CTraceRecorder kLog;
    // Set just before the load, so the failing allocation is the next nothrow new, which the
    // flag's comment attributes to the rasteriser.
    g_bFailNextNothrowNew = true;
    EXPECT_FALSE(Load(kDecoder, Svg("<rect width='10' height='5'/>"), kData));
    // Cleared in case the load did not use it, so no later allocation in the binary fails.
    g_bFailNextNothrowNew = false;
    EXPECT_EQ(kLog.Count("CGUIImageDecoderSVG::LoadImg NanoSVG Rasterizer error"), 1u);
    EXPECT_EQ(kData.GetData(), nullptr);
    EXPECT_EQ(kData.GetDataSVG(), nullptr);
    // The next load makes it.
    EXPECT_TRUE(Load(kDecoder, Svg("<rect width='10' height='5'/>"), kData));
    ASSERT_NE(kData.GetData(), nullptr);
    EXPECT_EQ(kData.GetData()[3], 255);
}

TEST(CGUIImageDecoderSVGTest, TheLoaderDecodesSvgFilesAndPassesOthersOn)
{
    // The loader instance is deleted and recreated so its decoder list starts empty.
    CGUIImageLoader::DeleteInstance();
    CGUIImageLoader::CreateInstance();
    CGUIImageLoader& rkLoader = CGUIComponentManager::GetInstance().GetImageLoader();
    rkLoader.AddDecoder(new CGUIImageDecoderSVG());
    const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/CGUIImageDecoderSVG_square.svg";
    {
        // The stream is closed at the end of this block, so the file is complete before the loader
        // opens it.
        std::ofstream kOut(kPath, std::ios::binary);
        kOut << Svg("<circle cx='5' cy='2.5' r='2' fill='navy'/>");
    }
    CGUIImageData kData;
    kData.SetImageType(E::IMAGE_FORMAT);
    EXPECT_TRUE(rkLoader.LoadImg(kData, kPath.c_str()));
    EXPECT_EQ(kData.GetImageType(), E::RGBA_8888);
    EXPECT_EQ(kData.GetWidth(), 10u);
    ASSERT_NE(kData.GetDataSVG(), nullptr);
    // navy is 0x000080, stored opaque as 0xFF000080.
    EXPECT_EQ(Shape(kData).m_uiFillColor, 0xFF000080u);
    // Deleted again so later tests do not find this decoder in the list.
    CGUIImageLoader::DeleteInstance();
}
