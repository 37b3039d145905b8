// Line, dot and polygon entry points of the pixel-format bitmaps: the family instance each format uses,
// the pixel value of the colour, the render-state alpha and texturing, extrusion and clipping.
#include "tests/renderer/FamilyTraceRecorder.h"
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_BitmapA1.h"
#include "renderer/Vrel_BitmapA5_2.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapARGB4444.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB555.h"
#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_RenderState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
typedef Vrel_Bitmap B;
typedef Vrel_RenderState RS;

// One pixel format and what its calls must show in the trace: the pixel-access class the family is
// instantiated with, the expected first template flag (true only for ARGB32 and ARGB4444), and the
// fill value of one colour.
struct FormatCase
{
    Vrel::BitmapType eType;
    const std::type_info* pkPolicy;
    bool bMustBlendAA;
    Vrel_Color kPixelOf12345678; // the polygon pixel value of the colour 0x12345678
};

// 0x12345678 is cut to the pixel width: 0x5678 for the 16-bit formats and 0x78 for A8. A1 gets 1
// here, and 0 for colour 0 as the end of the polygon test checks.
const FormatCase akFormats[] = {
    {Vrel::BM_ARGB32, &typeid(Vrel_PixelARGB32_Access), true, 0x12345678},
    {Vrel::BM_RGB32, &typeid(Vrel_PixelRGB32_Access), false, 0x12345678},
    {Vrel::BM_ARGB4444, &typeid(Vrel_PixelARGB4444_Access), true, 0x5678},
    {Vrel::BM_RGB565, &typeid(Vrel_PixelRGB565_Access), false, 0x5678},
    {Vrel::BM_RGB555, &typeid(Vrel_PixelRGB555_Access), false, 0x5678},
    {Vrel::BM_ALPHA8, &typeid(Vrel_PixelA8_Access), false, 0x78},
    {Vrel::BM_ALPHA1, &typeid(Vrel_PixelA1_Access), false, 1},
};

// Opens the protected polygon slot.
class PolygonSlot : public Vrel_Bitmap
{
public:
    // &PolygonSlot::RenderPrimitivePoly names the inherited protected member from inside a derived
    // class. The pointer's type is a member of Vrel_Bitmap, so it applies to any bitmap, and the
    // call still dispatches virtually to that bitmap's override.
    static void Render(Vrel_Bitmap* pkBitmap, void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch,
                       Qe_UInt ulFlags, Vrel_Color kColor)
    {
        (pkBitmap->*(&PolygonSlot::RenderPrimitivePoly))(pvValues, uiCount, uiPitch, ulFlags, kColor);
    }
};

class BitmapLinesTest : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        m_pkScreen = MakeScreen(Vrel::BM_RGB565, 30, 30);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    // The bitmaps and then the screen are released before the base TearDown, which calls
    // Vrel::Exit and compares tracked memory; otherwise their memory would still be counted at
    // that check.
    void TearDown() override
    {
        for (Vrel_Bitmap* pkBitmap : m_apkBitmaps)
        {
            pkBitmap->Release();
        }
        m_pkScreen->Release();
        VrelFixture::TearDown();
    }

    // Every bitmap made here is kept for TearDown, so tests need not release them.
    Vrel_Bitmap* Make(Vrel::BitmapType eType, Qe_UInt uiWidth = 20, Qe_UInt uiHeight = 20)
    {
        Vrel_Bitmap* pkBitmap = m_pkScreen->CreateBitmap(eType, uiWidth, uiHeight, Vrel::BBT_VREL, nullptr);
        m_apkBitmaps.push_back(pkBitmap);
        return pkBitmap;
    }

    Vrel_RenderState& State() { return m_pkScreen->RenderState; }

    // Reads the vertices a fill call received from pvData: auiValue[0] is the vertex count and
    // auiValue[1] the byte step between vertices (8 for plain Vrel_Coord2D arrays). memcpy copies
    // the first x, y pair of each record, whatever the step.
    static std::vector<Vrel_Coord2D> Vertices(const Vrel_FamilyCall& kCall)
    {
        std::vector<Vrel_Coord2D> akVertices;
        for (Qe_UInt i = 0; i < kCall.auiValue[0]; ++i)
        {
            Vrel_Coord2D kP;
            std::memcpy(&kP, static_cast<const Qe_UByte*>(kCall.pvData) + i * kCall.auiValue[1], sizeof(kP));
            akVertices.push_back(kP);
        }
        return akVertices;
    }

    Vrel_Screen* m_pkScreen = nullptr;
    std::vector<Vrel_Bitmap*> m_apkBitmaps;
    FamilyTraceRecorder m_kTrace;
};
} // namespace

// In every format, lines and dots reach the format's pixel-access class with the colour
// unconverted.
TEST_F(BitmapLinesTest, LinesAndDotsGoToTheFormatsLineInstance)
{
    for (const FormatCase& f : akFormats)
    {
        SCOPED_TRACE(::testing::Message() << "format " << f.eType);
        Vrel_Bitmap* pkBitmap = Make(f.eType);
        m_kTrace.Clear();
        pkBitmap->DrawLine(Vrel_Vector2(1, 2), Vrel_Vector2(3, 4), 0x12345678,
                           B::LINE_WIDE | B::LINE_ROUND_END, 2.5f, 0.0f);
        pkBitmap->DrawLine(Vrel_Vector2(1, 2), Vrel_Vector2(3, 4), 7, B::LINE_ANTIALIAS, 2.0f, 6.0f);
        pkBitmap->DrawDot(5.0f, 6.0f, 1.5f, 9, B::DOT_HQAA);
        ASSERT_EQ(3u, m_kTrace.m_akCalls.size());

        const Vrel_FamilyCall& kLine = m_kTrace.m_akCalls[0];
        EXPECT_STREQ("DrawLine", kLine.pcOperation);
        EXPECT_EQ(*f.pkPolicy, *kLine.pkTarget);
        EXPECT_EQ(f.bMustBlendAA, kLine.abTemplateFlag[0]);
        EXPECT_EQ(pkBitmap, kLine.pkTargetBitmap);
        EXPECT_EQ(0x12345678u, kLine.uiColor1) << "lines take the colour as it is";
        EXPECT_EQ(Qe_UInt(B::LINE_WIDE | B::LINE_ROUND_END), kLine.uiFlags);
        // avValue carries the geometry: index 0 is the start x, 3 the end y, and 4 and 5 the start
        // and end widths.
        EXPECT_EQ(1.0f, kLine.avValue[0]);
        EXPECT_EQ(4.0f, kLine.avValue[3]);
        EXPECT_EQ(2.5f, kLine.avValue[4]);
        EXPECT_EQ(2.5f, kLine.avValue[5]) << "an end width of 0 keeps the start width";
        EXPECT_EQ(6.0f, m_kTrace.m_akCalls[1].avValue[5]) << "tapered";

        const Vrel_FamilyCall& kDot = m_kTrace.m_akCalls[2];
        EXPECT_STREQ("DrawDot", kDot.pcOperation);
        EXPECT_EQ(*f.pkPolicy, *kDot.pkTarget);
        EXPECT_EQ(9u, kDot.uiColor1);
        EXPECT_EQ(Qe_UInt(B::DOT_HQAA), kDot.uiFlags);
        // For dots, index 0 is the centre x and 2 the radius.
        EXPECT_EQ(5.0f, kDot.avValue[0]);
        EXPECT_EQ(1.5f, kDot.avValue[2]);
    }
}

// A plain polygon goes to Polygon_NoAA fully opaque (alpha 255) with the caller's four 8-byte
// vertices; a square inside the bitmap arrives unchanged, so corner 2 stays (8, 8).
TEST_F(BitmapLinesTest, PolygonsAreFilledInTheFormatsPixelValue)
{
    for (const FormatCase& f : akFormats)
    {
        SCOPED_TRACE(::testing::Message() << "format " << f.eType);
        Vrel_Bitmap* pkBitmap = Make(f.eType);
        Vrel_Coord2D akSquare[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
        m_kTrace.Clear();
        pkBitmap->DrawPolygon(akSquare, 4, 0x12345678, B::POLY_NONE);
        ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
        const Vrel_FamilyCall& kFill = m_kTrace.m_akCalls[0];
        EXPECT_STREQ("Polygon_NoAA", kFill.pcOperation);
        EXPECT_EQ(*f.pkPolicy, *kFill.pkTarget);
        EXPECT_EQ(f.bMustBlendAA, kFill.abTemplateFlag[0]);
        EXPECT_EQ(f.kPixelOf12345678, kFill.uiColor1);
        EXPECT_EQ(255u, kFill.uiAlpha);
        EXPECT_EQ(4u, kFill.auiValue[0]);
        EXPECT_EQ(8u, kFill.auiValue[1]);
        const std::vector<Vrel_Coord2D> akFilled = Vertices(kFill);
        EXPECT_EQ(8.0f, akFilled[2].x);
        EXPECT_EQ(8.0f, akFilled[2].y);
    }
    // A 1-bit polygon in colour 0 clears its bits.
    Vrel_Coord2D akSquare[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    m_kTrace.Clear();
    Make(Vrel::BM_ALPHA1)->DrawPolygon(akSquare, 4, 0, B::POLY_NONE);
    ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
    EXPECT_EQ(0u, m_kTrace.m_akCalls[0].uiColor1);
}

// With ALPHA set to 0x1280, only its low byte 0x80 ever reaches a fill.
TEST_F(BitmapLinesTest, RenderStateGivesAlphaAndTexturingOnlyWhenAskedFor)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB565);
    State().Set(RS::ALPHA, 0x1280);
    State().Set(RS::TEXTUREENABLE, true);
    struct Case
    {
        Qe_UInt ulFlags;
        bool bAlphaEnable;
        const char* pcOperation;
        Qe_UInt uiAlpha;
    };
    // With texturing on, render-state use sends an anti-aliased polygon down the textured path
    // with alpha 0; without POLY_USE_RENDERSTATE that state is ignored.
    const Case akCases[] = {
        {B::POLY_ANTIALIAS, true, "Polygon_AA", 255}, // without the render state: opaque, plain
        {B::POLY_USE_RENDERSTATE | B::POLY_ANTIALIAS, true, "renderTextured", 0},
        {B::POLY_NONE, true, "Polygon_NoAA", 255},
    };
    for (const Case& c : akCases)
    {
        State().Set(RS::ALPHAENABLE, c.bAlphaEnable);
        Vrel_Coord2D akTriangle[] = {{1, 1}, {9, 1}, {5, 9}};
        m_kTrace.Clear();
        pkBitmap->DrawPolygon(akTriangle, 3, 0x1F, c.ulFlags);
        ASSERT_EQ(1u, m_kTrace.m_akCalls.size()) << std::hex << c.ulFlags;
        EXPECT_STREQ(c.pcOperation, m_kTrace.m_akCalls[0].pcOperation) << std::hex << c.ulFlags;
        EXPECT_EQ(c.uiAlpha, m_kTrace.m_akCalls[0].uiAlpha) << std::hex << c.ulFlags;
    }

    State().Set(RS::TEXTUREENABLE, false);
    const bool abEnable[] = {true, false};
    const Qe_UInt auiAlpha[] = {0x80, 255};
    // Without texturing, render-state use with POLY_HQAA still fills through Polygon_NoAA; alpha
    // is 0x80 when ALPHAENABLE is set and 255 when it is not.
    for (int i = 0; i < 2; ++i)
    {
        State().Set(RS::ALPHAENABLE, abEnable[i]);
        Vrel_Coord2D akTriangle[] = {{1, 1}, {9, 1}, {5, 9}};
        m_kTrace.Clear();
        pkBitmap->DrawPolygon(akTriangle, 3, 0x1F, B::POLY_USE_RENDERSTATE | B::POLY_HQAA);
        ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
        EXPECT_STREQ("Polygon_NoAA", m_kTrace.m_akCalls[0].pcOperation);
        EXPECT_EQ(auiAlpha[i], m_kTrace.m_akCalls[0].uiAlpha) << "alpha enable " << abEnable[i];
    }
}

// A polygon is cut to the bitmap whatever the clip rectangle (which then selects the pixels the fill
// writes), so that its edges are the same in every clip.
TEST_F(BitmapLinesTest, PolygonsAreCutToThePixelEdgesOfTheBitmap)
{
    // The clip rectangle 5..14 x 6..15 lies inside the 20 x 20 bitmap, yet the oversized square is
    // cut only to the bitmap edges 0 and 20.
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8);
    pkBitmap->SetCliprect(5, 6, 14, 15);
    Vrel_Coord2D akLarge[] = {{-5, -5}, {40, -5}, {40, 40}, {-5, 40}};
    pkBitmap->DrawPolygon(akLarge, 4, 0xFF, B::POLY_NONE);
    ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
    for (const Vrel_Coord2D& kP : Vertices(m_kTrace.m_akCalls[0]))
    {
        EXPECT_TRUE(kP.x == 0.0f || kP.x == 20.0f) << kP.x;
        EXPECT_TRUE(kP.y == 0.0f || kP.y == 20.0f) << kP.y;
    }

    // Nothing is filled for a polygon lying wholly at or beyond the right and bottom edges (x and
    // y from 20), for fewer than three vertices, or for a null vertex array.
    m_kTrace.Clear();
    Vrel_Coord2D akOutside[] = {{20, 20}, {25, 20}, {25, 25}};
    pkBitmap->DrawPolygon(akOutside, 3, 0xFF, B::POLY_NONE);
    Vrel_Coord2D akTwo[] = {{6, 7}, {10, 10}};
    pkBitmap->DrawPolygon(akTwo, 2, 0xFF, B::POLY_NONE);
    pkBitmap->DrawPolygon(nullptr, 3, 0xFF, B::POLY_NONE);
    EXPECT_TRUE(m_kTrace.m_akCalls.empty());
}

// POLY_NOCLIP skips the clip rectangle 5..9: a triangle inside the 20 x 20 bitmap keeps its exact
// vertices, and one reaching far outside is still held to 0..20 on both axes.
TEST_F(BitmapLinesTest, NoClipPolygonsInsideTheBitmapPassUnchangedAndOthersAreLimitedToIt)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB32);
    pkBitmap->SetCliprect(5, 5, 9, 9);
    Vrel_Coord2D akInside[] = {{1, 1}, {19, 2}, {18, 20}};
    pkBitmap->DrawPolygon(akInside, 3, 0xFF, B::POLY_NOCLIP);
    ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
    const std::vector<Vrel_Coord2D> akFilled = Vertices(m_kTrace.m_akCalls[0]);
    ASSERT_EQ(3u, akFilled.size());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(akInside[i].x, akFilled[i].x);
        EXPECT_EQ(akInside[i].y, akFilled[i].y);
    }

    m_kTrace.Clear();
    Vrel_Coord2D akBeyond[] = {{-100, -100}, {500, 0}, {0, 500}};
    pkBitmap->DrawPolygon(akBeyond, 3, 0xFF, B::POLY_NOCLIP);
    ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
    for (const Vrel_Coord2D& kP : Vertices(m_kTrace.m_akCalls[0]))
    {
        EXPECT_GE(kP.x, 0.0f);
        EXPECT_LE(kP.x, 20.0f);
        EXPECT_GE(kP.y, 0.0f);
        EXPECT_LE(kP.y, 20.0f);
    }
}

// Extrusion writes back into the caller's array and the fill gets the moved points: the first
// corner moves out by 0.7071 in x, from 4 to 3.2929, and the fourth from 4 to 3.
TEST_F(BitmapLinesTest, ExtrusionMovesTheCallersVertices)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ARGB32);
    Vrel_Coord2D akSquare[] = {{4, 4}, {10, 4}, {10, 10}, {4, 10}};
    pkBitmap->DrawPolygon(akSquare, 4, 0xFF00FF00, B::POLY_EXTRUDE);
    EXPECT_NEAR(3.2929f, akSquare[0].x, 1e-4);
    EXPECT_NEAR(10.7071f, akSquare[1].x, 1e-4);
    EXPECT_EQ(3.0f, akSquare[3].x);
    ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
    EXPECT_NEAR(3.2929f, Vertices(m_kTrace.m_akCalls[0])[0].x, 1e-4);

    // A wrong hint moves them inward.
    Vrel_Coord2D akHinted[] = {{4, 4}, {10, 4}, {10, 10}, {4, 10}};
    // POLY_HINT_CW on this square reverses the shift: the first corner goes from 4 to 4.7071.
    pkBitmap->DrawPolygon(akHinted, 4, 0xFF00FF00, B::POLY_EXTRUDE | B::POLY_HINT_CW);
    EXPECT_NEAR(4.7071f, akHinted[0].x, 1e-4);
}

// Records of three floats, 12 bytes apart, go through the protected entry. The fill must read each
// x, y at the record step, so the second vertex has x 9 and the third y 9; a step of 8 would have
// picked up the 0.5 values.
TEST_F(BitmapLinesTest, StridedRecordsReachTheFill)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB555);
    float afRecords[] = {1, 1, 0.5f, 9, 1, 0.5f, 5, 9, 0.5f};
    PolygonSlot::Render(pkBitmap, afRecords, 3, 12, B::POLY_ANTIALIAS, 0x7FFF);
    ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
    EXPECT_STREQ("Polygon_AA", m_kTrace.m_akCalls[0].pcOperation);
    const std::vector<Vrel_Coord2D> akFilled = Vertices(m_kTrace.m_akCalls[0]);
    ASSERT_EQ(3u, akFilled.size());
    EXPECT_EQ(9.0f, akFilled[1].x);
    EXPECT_EQ(9.0f, akFilled[2].y);
}

// A5_2 takes no drawing: over bytes set to 0x5A, the line, the dot, the polygon and the protected
// entry leave no trace call, no changed byte and an unextruded vertex array.
TEST_F(BitmapLinesTest, SourceOnlyFormatDrawsNothing)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA5_2, 8, 8);
    std::memset(pkBitmap->GetData(), 0x5A, 8 * 8);
    Vrel_Coord2D akSquare[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    pkBitmap->DrawLine(Vrel_Vector2(0, 0), Vrel_Vector2(7, 7), 0xFF, 0, 1.0f, 0.0f);
    pkBitmap->DrawDot(4, 4, 3, 0xFF, 0);
    pkBitmap->DrawPolygon(akSquare, 4, 0xFF, B::POLY_EXTRUDE);
    // The same square is passed again as raw 8-byte records.
    PolygonSlot::Render(pkBitmap, akSquare, 4, 8, 0, 0xFF);
    EXPECT_TRUE(m_kTrace.m_akCalls.empty());
    EXPECT_EQ(0.0f, akSquare[0].x) << "not even extruded";
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_EQ(0x5A, static_cast<const Qe_UByte*>(pkBitmap->GetData())[i]);
    }
}

// Drawing on the screen itself lands in its active bitmap, through the access class of the
// screen's RGB565 format.
TEST_F(BitmapLinesTest, ScreenDrawsIntoItsActiveBuffer)
{
    Vrel_Coord2D akTriangle[] = {{1, 1}, {9, 1}, {5, 9}};
    m_pkScreen->DrawPolygon(akTriangle, 3, 0xF800, B::POLY_NONE);
    m_pkScreen->DrawLine(Vrel_Vector2(0, 0), Vrel_Vector2(5, 5), 0xF800, 0, 1.0f, 0.0f);
    m_pkScreen->DrawDot(3, 3, 2, 0xF800, 0);
    ASSERT_EQ(3u, m_kTrace.m_akCalls.size());
    for (const Vrel_FamilyCall& kCall : m_kTrace.m_akCalls)
    {
        EXPECT_EQ(m_pkScreen->GetActiveBitmap(), kCall.pkTargetBitmap);
        EXPECT_EQ(typeid(Vrel_PixelRGB565_Access), *kCall.pkTarget);
    }
}

// What the graphics wrapper draws through these entry points: anti-aliased lines with a round start and
// the end width 0, and filled circles as anti-aliased dots (with a flag bit of no meaning set).
TEST_F(BitmapLinesTest, GraphicsWrapperLinesAndFilledCirclesDraw)
{
    for (Vrel::BitmapType eType : {Vrel::BM_RGB565, Vrel::BM_RGB32, Vrel::BM_ARGB32})
    {
        SCOPED_TRACE(::testing::Message() << "format " << eType);
        Vrel_Bitmap* pkBitmap = Make(eType, 40, 40);
        // Zeroes the whole pixel block first, so every pixel the drawing does not reach reads 0.
        std::memset(pkBitmap->GetData(), 0, pkBitmap->GetPitch() * pkBitmap->GetHeight());
        const Vrel_Color kWhite = pkBitmap->ColorFromARGB(255, 255, 255, 255);
        // Bytes per pixel: 2 for RGB565, 4 for the 32-bit formats.
        const Qe_UInt uiBytes = pkBitmap->GetPitch() / pkBitmap->GetWidth();
        auto Pixel = [&](Qe_UInt x, Qe_UInt y)
        {
            Qe_UInt ui = 0;
            std::memcpy(&ui,
                        static_cast<const Qe_UByte*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch() +
                            x * uiBytes,
                        uiBytes);
            return ui;
        };
        // Nearly white: a pixel the line or circle covers fully is blended with weight 255.
        auto Covered = [&](Qe_UInt x, Qe_UInt y)
        {
            const Qe_UInt ui = Pixel(x, y);
            // Only the red channel is checked: RGB565's 5-bit red must be 0x1E or more, and the
            // red byte of the 32-bit formats 0xF0 or more.
            return uiBytes == 2 ? ((ui >> 11) & 0x1F) >= 0x1E : ((ui >> 16) & 0xFF) >= 0xF0;
        };

        pkBitmap->DrawLine(Vrel_Vector2(2.0f, 5.0f), Vrel_Vector2(30.0f, 5.0f), kWhite,
                           B::LINE_ANTIALIAS | B::LINE_ROUND_START, 1.0f, 0.0f);
        // The one-pixel line on row 5 covers every pixel from its start x 2 to its end x 30 and
        // leaves row 4 untouched.
        for (Qe_UInt x = 2; x <= 30; ++x)
        {
            EXPECT_TRUE(Covered(x, 5)) << x;
            EXPECT_EQ(0u, Pixel(x, 4)) << x;
        }
        // Wider lines: a band of that width, with a round start from width 3 on.
        pkBitmap->DrawLine(Vrel_Vector2(4.0f, 12.0f), Vrel_Vector2(30.0f, 12.0f), kWhite,
                           B::LINE_ANTIALIAS | B::LINE_ROUND_START, 4.0f, 0.0f);
        // The 4-wide line centred on row 12 must cover rows 11 and 12 and leave rows 9 and 14
        // below the coverage threshold.
        for (Qe_UInt x = 4; x <= 29; ++x)
        {
            EXPECT_TRUE(Covered(x, 11) && Covered(x, 12)) << x;
            EXPECT_FALSE(Covered(x, 9) || Covered(x, 14)) << x;
        }
        EXPECT_NE(0u, Pixel(3, 12)); // the round start reaches back beyond the start point
        // A filled circle of diameter 10 on (20, 25).
        pkBitmap->DrawDot(20.0f, 25.0f, 5.0f, kWhite, B::DOT_ANTIALIAS | 0x1);
        EXPECT_TRUE(Covered(20, 25));
        EXPECT_TRUE(Covered(16, 25));
        EXPECT_NE(0u, Pixel(25, 25));
        EXPECT_EQ(0u, Pixel(26, 25));
        EXPECT_EQ(0u, Pixel(20, 19));
    }
}
