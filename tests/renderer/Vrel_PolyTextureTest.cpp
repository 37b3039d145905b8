// Textured polygons through the render state: the texture frames and their cache, the five write-back
// modes, affine and perspective mapping with wrapped textures, the refused set-ups, and a textured quad
// drawn as a 3D primitive the way bitmap planes draw.
#include "tests/renderer/VrelFixture.h"
#include "tests/renderer/Vrel_PolyTestSupport.h"

#include "renderer/Vrel_PolyTexture.h"
#include "renderer/Vrel_Polygon.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace polytest;

namespace
{
typedef Vrel_Bitmap B;
typedef Vrel_RenderState RS;

// Extends the polygon fixture with helpers that build textures, switch texturing on in the render
// state, draw axis-aligned quads through that state and read back the texture frame cached there.
class PolyTextureTest : public PolyFixture
{
protected:
    // A texture whose texel (x, y) is fnTexel(x, y).
    template <class F>
    Vrel_Texture* Texture(Vrel::BitmapType eType, Qe_UInt uiWidth, Qe_UInt uiHeight, F fnTexel)
    {
        Vrel_Texture* pkTexture = m_pkScreen->CreateTexture(eType, uiWidth, uiHeight, 0);
        // Recorded so the fixture's TearDown releases the texture; tests never release textures
        // themselves.
        m_apkTextures.push_back(pkTexture);
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                // Texels are written as raw pixel values of the texture's own format into its
                // bitmap 0, so fnTexel must return a value of that format.
                Put(pkTexture->GetBitmap(0), x, y, fnTexel(x, y));
            }
        }
        return pkTexture;
    }
    Vrel_Texture* Plain(Vrel::BitmapType eType, Qe_UInt uiTexel)
    {
        // A one-texel texture: however the mapping moves, the fill reads this single texel, which
        // lets the write-back cases look at the mode alone.
        return Texture(eType, 1, 1, [uiTexel](Qe_UInt, Qe_UInt) { return uiTexel; });
    }

    // Texturing on with the texture, a mode and a blending, the given origin and axes.
    void Use(Vrel_Texture* pkTexture, int iMode, int iBlending, float ox, float oy, float ux, float uy,
             float vx, float vy)
    {
        State().Set(RS::TEXTUREENABLE, true);
        State().Set(RS::TEXTURE, static_cast<void*>(pkTexture));
        State().Set(RS::TEXTUREMODE, iMode);
        State().Set(RS::TEXTUREBLENDING, iBlending);
        // Origin, U axis and V axis, each as x, y, z with z left 0, stored into nine consecutive
        // render states from TEXORIGINX on; the loop depends on that order of the enumeration.
        const float avValues[] = {ox, oy, 0, ux, uy, 0, vx, vy, 0};
        for (int i = 0; i < 9; ++i)
        {
            State().Set(static_cast<RS::RenderStates>(RS::TEXORIGINX + i), avValues[i]);
        }
    }

    static void Quad(Vrel_Bitmap* pkBitmap, float x0, float y0, float x1, float y1, Qe_UInt ulFlags = 0)
    {
        Vrel_Coord2D akQuad[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        // The colour argument is 0 because POLY_USE_RENDERSTATE takes the fill from the render
        // state's texture set-up.
        pkBitmap->DrawPolygon(akQuad, 4, 0, B::POLY_USE_RENDERSTATE | ulFlags);
    }

    const Vrel_Polygon_TextureFrame& Frame()
    {
        // The cache is only meaningful after a draw has computed it; I_TEXMATVALID tells whether
        // it still matches the render state.
        return *static_cast<const Vrel_Polygon_TextureFrame*>(State().GetPtr(RS::I_TEXMATCACHE));
    }
};

Qe_Fixed Fx(float v)
{
    // 16.16 fixed point with the cast truncating toward zero: Fx(0.5) is 32768 and Fx(-4) is
    // -262144.
    return static_cast<Qe_Fixed>(v * 65536.0f);
}

// A texel value of a 565 texture that tells its position.
Qe_UInt Position565(Qe_UInt x, Qe_UInt y)
{
    // The column goes in the high byte and the row in the low byte, so texel (3, 5) is 0x0305;
    // readers decode with >> 8 and & 0xFF, which holds for textures up to 256 texels on each side.
    return (x << 8) | (y & 0xFF);
}

// Records the texel coordinates the span writers hand to the policy, pixel by pixel.
struct RecordingPolicy
{
    typedef Vrel_PixelA8_Access TexelAccess;
    // Ignores the pixel, the texel pointer and the masks and only records the fixed-point U and V
    // each written pixel receives.
    static void BlendTexel(const Qe_UByte*, Qe_UByte* const&, Qe_Fixed u, Qe_Fixed v, Qe_UInt, Qe_UInt,
                           Qe_UInt, const Vrel_Polydraw_data&)
    {
        s_akCoords.push_back({u, v});
    }
    // Static because the span writers call the policy as a type, with no instance; each caller
    // clears it before a span.
    static std::vector<std::pair<Qe_Fixed, Qe_Fixed>> s_akCoords;
};
std::vector<std::pair<Qe_Fixed, Qe_Fixed>> RecordingPolicy::s_akCoords;
// The A8 span writers with the recording policy, so their texel coordinates can be checked without
// depending on any texture read.
typedef Vrel_HSpanRenderTex<Qe_UByte, Qe_UByte*, Vrel_PixelA8_Access, RecordingPolicy> RecordingSpans;
} // namespace

TEST_F(PolyTextureTest, PlaneAndDirectFramesAreComputedOnceAndCached)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB565, 16, 16);
    Vrel_Texture* pkTexture = Texture(Vrel::BM_RGB565, 64, 64, Position565);
    // A 64-texel texture over 64-pixel axes gives one texel per pixel, so UX and VY are 65536 and
    // the cross terms 0.
    Use(pkTexture, RS::TM_PLANE2D, RS::TB_NORMAL, 10, 20, 64, 0, 0, 64);
    Quad(pkBitmap, 0, 0, 4, 4);
    EXPECT_TRUE(State().GetBool(RS::I_TEXMATVALID));
    const Vrel_Polygon_TextureFrame::Fixed& f = Frame().dat.fix;
    EXPECT_EQ(65536, f.m_fxUX);
    EXPECT_EQ(65536, f.m_fxVY);
    EXPECT_EQ(0, f.m_fxUY);
    EXPECT_EQ(0, f.m_fxVX);
    // With UX 65536, U0 is Fx(0.5) - 10 * 65536; the origin pixel (10, 20) lands half a texel in.
    EXPECT_EQ(Fx(0.5f), f.m_fxU0 + 10 * f.m_fxUX) << "pixel (10, 20) maps to texel (0.5, 0.5)";
    EXPECT_EQ(Fx(0.5f), f.m_fxV0 + 20 * f.m_fxVY);

    // A new texture keeps the frame; a new origin recomputes it.
    Use(Texture(Vrel::BM_RGB565, 128, 128, Position565), RS::TM_PLANE2D, RS::TB_NORMAL, 10, 20, 64, 0, 0, 64);
    Quad(pkBitmap, 0, 0, 4, 4);
    // Setting TEXTURE alone did not invalidate the cache, so the frame still reflects the 64-texel
    // texture.
    EXPECT_EQ(65536, Frame().dat.fix.m_fxUX) << "computed for the 64-texel texture";
    State().Set(RS::TEXORIGINX, 11.0f);
    EXPECT_FALSE(State().GetBool(RS::I_TEXMATVALID));
    Quad(pkBitmap, 0, 0, 4, 4);
    // After the origin change the frame is rebuilt for the current 128-texel texture: 128 texels
    // over 64 pixels is two texels per pixel.
    EXPECT_EQ(2 * 65536, Frame().dat.fix.m_fxUX);

    // Parallel axes: the factors are 1 instead of a division by zero.
    Use(pkTexture, RS::TM_PLANE2D, RS::TB_NORMAL, 0, 0, 2, 0, 4, 0);
    Quad(pkBitmap, 0, 0, 4, 4);
    EXPECT_EQ(0, Frame().dat.fix.m_fxUX);
    EXPECT_EQ(Fx(-4), Frame().dat.fix.m_fxUY);
    EXPECT_EQ(Fx(2), Frame().dat.fix.m_fxVY);

    // The direct frame is the render state itself.
    Use(pkTexture, RS::TM_DIRECT, RS::TB_NORMAL, 1.5f, 2.25f, 0.5f, 0.25f, -0.125f, 1);
    Quad(pkBitmap, 0, 0, 4, 4);
    const Vrel_Polygon_TextureFrame::Fixed& d = Frame().dat.fix;
    EXPECT_EQ(Fx(1.5f), d.m_fxU0);
    EXPECT_EQ(Fx(0.5f), d.m_fxUX);
    EXPECT_EQ(Fx(0.25f), d.m_fxUY);
    EXPECT_EQ(Fx(2.25f), d.m_fxV0);
    EXPECT_EQ(Fx(-0.125f), d.m_fxVX);
    EXPECT_EQ(Fx(1), d.m_fxVY);
}

TEST_F(PolyTextureTest, AffineMappingCopiesTheTextureAndWrapsIt)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB565, 40, 30);
    Vrel_Texture* pkTexture = Texture(Vrel::BM_RGB565, 16, 8, Position565);
    // One texel per pixel starting at pixel (3, 2); the quad is wider and taller than the texture,
    // so it repeats.
    Use(pkTexture, RS::TM_PLANE2D, RS::TB_NORMAL, 3, 2, 16, 0, 0, 8);
    Quad(pkBitmap, 3, 2, 39, 30);
    for (Qe_UInt y = 2; y < 30; ++y)
    {
        for (Qe_UInt x = 3; x < 39; ++x)
        {
            // Pixel (20, 12) must show texel (17 % 16, 10 % 8) = (1, 2).
            ASSERT_EQ(Position565((x - 3) % 16, (y - 2) % 8), Get(pkBitmap, x, y)) << x << "," << y;
        }
    }
    // Columns 2 and 39 lie just outside the quad's edges at x = 3 and x = 39 and stay at the paper
    // value 0.
    EXPECT_EQ(0u, Get(pkBitmap, 2, 5));
    EXPECT_EQ(0u, Get(pkBitmap, 39, 5));

    // Negative coordinates wrap too: U = -0.5 reads the last column, V = -1 the last row.
    Vrel_Bitmap* pkOther = Make(Vrel::BM_RGB565, 4, 4);
    // Pixel 0 reads U = -0.5 (column -1, wrapped to 15) and V = -1 (row 7); pixel 1 reads U 0.5
    // and V 0, texel (0, 0).
    Use(pkTexture, RS::TM_DIRECT, RS::TB_NORMAL, -0.5f, -1, 1, 0, 0, 1);
    Quad(pkOther, 0, 0, 4, 4);
    EXPECT_EQ(Position565(15, 7), Get(pkOther, 0, 0));
    EXPECT_EQ(Position565(0, 0), Get(pkOther, 1, 1));

    // A sheared mapping: pixel (x, y) reads texel (U0 + UX x + UY y, V0 + VX x + VY y) on every row.
    Vrel_Bitmap* pkSheared = Make(Vrel::BM_RGB565, 24, 20);
    Use(pkTexture, RS::TM_DIRECT, RS::TB_NORMAL, 0.25f, 0.5f, 1, 0.5f, -0.5f, 1);
    Quad(pkSheared, 0, 0, 24, 20);
    for (Qe_UInt y = 0; y < 20; ++y)
    {
        for (Qe_UInt x = 0; x < 24; ++x)
        {
            // The reference takes the floor of each coordinate and then masks it with the texture
            // size less one, which also wraps negatives: pixel (0, 2) gives u = floor(1.25) = 1
            // and v = floor(2.5) = 2.
            const int u = static_cast<int>(std::floor(0.25f + x + 0.5f * y));
            const int v = static_cast<int>(std::floor(0.5f - 0.5f * x + y));
            ASSERT_EQ(Position565(u & 15, v & 7), Get(pkSheared, x, y)) << x << "," << y;
        }
    }
}

TEST_F(PolyTextureTest, WriteBackModesCombineTexelAndPixel)
{
    struct Case
    {
        const char* pcName;
        Vrel::BitmapType eTarget;
        Qe_UInt uiPaper;
        Vrel::BitmapType eTexture;
        Qe_UInt uiTexel;
        int iBlending;
        bool bAlpha;
        Qe_UInt uiAlpha;
        Qe_UInt uiColor;
        Qe_UInt uiExpected;
    };
    // Worked examples: additive 0x80 + 0xA0 = 0x120 per channel saturates to 0xFF; additive ARGB32
    // sums 0x102030 and 0x010101 to 0x112131 and writes alpha 0xFF; formats that differ from the
    // target's leave the paper unchanged.
    const Case akCases[] = {
        {"default copies the texel's alpha", Vrel::BM_ARGB32, 0xFF000000, Vrel::BM_ARGB32, 0x80112233,
         RS::TB_NORMAL, false, 0, 0, 0x80112233},
        {"default 4444", Vrel::BM_ARGB4444, 0xF000, Vrel::BM_ARGB4444, 0x8123, RS::TB_NORMAL, false, 0, 0,
         0x8123},
        {"alpha 255 copies on ARGB32", Vrel::BM_ARGB32, 0, Vrel::BM_ARGB32, 0x80FF0000, RS::TB_NORMAL, true,
         255, 0, 0xFFFF0000},
        {"alpha 255 copies on RGB565", Vrel::BM_RGB565, 0, Vrel::BM_RGB565, 0xF800, RS::TB_NORMAL, true, 255,
         0, 0xF800},
        {"alpha 0 rewrites the pixel unchanged", Vrel::BM_RGB565, 0x1234, Vrel::BM_RGB565, 0xF800,
         RS::TB_NORMAL, true, 0, 0, 0x1234},
        {"additive saturates", Vrel::BM_RGB32, 0x808080, Vrel::BM_RGB32, 0xA0A0A0, RS::TB_ADD, false, 0, 0,
         0xFFFFFF},
        {"additive ARGB32 is opaque", Vrel::BM_ARGB32, 0x00102030, Vrel::BM_ARGB32, 0x00010101, RS::TB_ADD,
         false, 0, 0, 0xFF112131},
        {"colour with texel 255 on RGB565", Vrel::BM_RGB565, 0, Vrel::BM_ALPHA8, 255, RS::TB_COLOR, false, 0,
         0x07E0, 0x07E0},
        {"colour with texel 0 leaves the pixel", Vrel::BM_RGB565, 0x1234, Vrel::BM_ALPHA8, 0, RS::TB_COLOR,
         false, 0, 0x07E0, 0x1234},
        {"colour reads any texture as coverage", Vrel::BM_ALPHA8, 0, Vrel::BM_RGB565, 0x80FF, RS::TB_COLOR,
         false, 0, 0xFF, 255},
        {"colour with alpha weighs 255 x 255 as 254", Vrel::BM_ALPHA8, 0, Vrel::BM_ALPHA8, 255, RS::TB_COLOR,
         true, 255, 0xFF, 253},
        {"colour with alpha below one step", Vrel::BM_ALPHA8, 7, Vrel::BM_ALPHA8, 1, RS::TB_COLOR, true, 255,
         0xFF, 7},
        {"multiply has no fill", Vrel::BM_RGB565, 0x1234, Vrel::BM_RGB565, 0xF800, RS::TB_MULTIPLY, false, 0,
         0, 0x1234},
        {"another format than the target's", Vrel::BM_RGB565, 0x1234, Vrel::BM_RGB555, 0x7C00, RS::TB_NORMAL,
         false, 0, 0, 0x1234},
        {"a 1-bit texture for the colour modes", Vrel::BM_ALPHA8, 7, Vrel::BM_ALPHA1, 1, RS::TB_COLOR, false,
         0, 0xFF, 7},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        Vrel_Bitmap* pkBitmap = Make(c.eTarget, 6, 6, c.uiPaper);
        // Unit axes at origin 0 over a one-texel texture: every pixel of the quad reads the single
        // texel.
        Use(Plain(c.eTexture, c.uiTexel), RS::TM_PLANE2D, c.iBlending, 0, 0, 1, 0, 0, 1);
        // Alpha, its enable flag and COLOR1 are set in every case so one case's state does not
        // carry into the next.
        State().Set(RS::ALPHAENABLE, c.bAlpha);
        State().Set(RS::ALPHA, static_cast<int>(c.uiAlpha));
        State().Set(RS::COLOR1, static_cast<int>(c.uiColor));
        Quad(pkBitmap, 1, 1, 5, 5);
        // Pixel (2, 3) lies inside the quad from (1, 1) to (5, 5); pixel (0, 0) lies outside and
        // must keep the paper.
        EXPECT_EQ(c.uiExpected, Get(pkBitmap, 2, 3));
        EXPECT_EQ(c.uiPaper, Get(pkBitmap, 0, 0));
    }
}

TEST_F(PolyTextureTest, OneBitAndEightBitTargetsCopyTheirTextures)
{
    for (Vrel::BitmapType eType : {Vrel::BM_ALPHA1, Vrel::BM_ALPHA8})
    {
        const Qe_UInt uiInk = eType == Vrel::BM_ALPHA1 ? 1 : 0xC8;
        // Texels where (3x + y) % 4 is 0 carry ink, a pattern whose phase changes from row to row,
        // so shifted rows or columns would show.
        Vrel_Texture* pkTexture = Texture(
            eType, 8, 8, [uiInk](Qe_UInt x, Qe_UInt y) { return ((x * 3 + y) % 4 == 0) ? uiInk : 0; });
        Vrel_Bitmap* pkBitmap = Make(eType, 16, 8);
        // Eight pixels per eight texels, so the 16 columns show the texture twice, checked with x
        // % 8.
        Use(pkTexture, RS::TM_PLANE2D, RS::TB_NORMAL, 0, 0, 8, 0, 0, 8);
        Quad(pkBitmap, 0, 0, 16, 8);
        for (Qe_UInt y = 0; y < 8; ++y)
        {
            for (Qe_UInt x = 0; x < 16; ++x)
            {
                ASSERT_EQ(Get(pkTexture->GetBitmap(0), x % 8, y), Get(pkBitmap, x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(PolyTextureTest, TexturedPolygonsOutsideTheFixedPointRangeAreRefused)
{
    // A texture wider than 32768 texels would make its mask negative.
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 4, 4);
    Vrel_Texture* pkWide = Texture(Vrel::BM_ALPHA8, 65536, 1, [](Qe_UInt, Qe_UInt) { return 200u; });
    Use(pkWide, RS::TM_DIRECT, RS::TB_NORMAL, 0, 0, 1, 0, 0, 1);
    Quad(pkBitmap, 0, 0, 4, 4);
    // Pixel (1, 1) staying 0 means the whole quad was refused, not merely clipped.
    EXPECT_EQ(0u, Get(pkBitmap, 1, 1));

    // Rows from 32768 on cannot be handed to the span writers.
    Vrel_Bitmap* pkTall = Make(Vrel::BM_ALPHA8, 2, 32800);
    Use(Plain(Vrel::BM_ALPHA8, 200), RS::TM_DIRECT, RS::TB_NORMAL, 0, 0, 1, 0, 0, 1);
    // The quad reaches rows 32760 to 32779, so it is refused in full, even its rows below 32768.
    Quad(pkTall, 0, 32760, 2, 32780);
    EXPECT_EQ(0u, Get(pkTall, 0, 32765));
    Quad(pkTall, 0, 32740, 2, 32760);
    // The quad ending at row 32760 stays below the limit and is drawn.
    EXPECT_EQ(200u, Get(pkTall, 0, 32750));

    // No texture, or a mode without a fill: nothing.
    State().Set(RS::TEXTURE, static_cast<void*>(nullptr));
    Quad(pkBitmap, 0, 0, 4, 4);
    Use(Plain(Vrel::BM_ALPHA8, 200), 4 /* TM_UV */, RS::TB_NORMAL, 0, 0, 1, 0, 0, 1);
    Quad(pkBitmap, 0, 0, 4, 4);
    EXPECT_EQ(0u, Get(pkBitmap, 1, 1));
}

TEST_F(PolyTextureTest, PerspectiveSpansSampleEveryEightPixels)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_ALPHA8, 40, 4);
    Qe_UByte ubTexel = 0;
    const Vrel_Polydraw_data kData = nullptr;
    const auto span = [&](int x1, int x2, float u0, float ux, float z0, float zx)
    {
        RecordingPolicy::s_akCoords.clear();
        // x1 and x2 are 16.16 column positions; the span covers x1 to x2 inclusive, so span(3, 7)
        // writes five pixels and span(5, 4) none.
        RecordingSpans::RenderSpanSubdivision(pkBitmap, 1 << 16, x1 << 16, x2 << 16, &ubTexel, u0, 0, z0, ux,
                                              0, zx, 0, 0xFFFFFFFF, 0xFFFFFFFF, kData);
        return RecordingPolicy::s_akCoords;
    };
    // The span from x1 to x2 cut to the pixels from iFirst to iLast.
    const auto cut = [&](int x1, int x2, int iFirst, int iLast, float u0, float ux, float z0, float zx)
    {
        RecordingPolicy::s_akCoords.clear();
        RecordingSpans::RenderSpanSubdivisionCut(pkBitmap, 1 << 16, x1 << 16, x2 << 16, iFirst, iLast,
                                                 &ubTexel, u0, 0, z0, ux, 0, zx, 0, 0xFFFFFFFF, 0xFFFFFFFF,
                                                 kData);
        return RecordingPolicy::s_akCoords;
    };
    // Constant Z: exact samples at the block ends, linear in between.
    auto akLinear = span(3, 7, 0, 2, 1, 0); // five pixels: the remainder step alone
    ASSERT_EQ(5u, akLinear.size());
    for (int i = 0; i < 5; ++i)
    {
        // With Z 1 and UX 2, pixel x gets U = 2x: pixel 3 gets Fx(6).
        EXPECT_EQ(Fx(2.0f * (3 + i)), akLinear[i].first) << i;
    }
    EXPECT_EQ(16u, span(0, 15, 0, 1, 1, 0).size()) << "two blocks, no remainder";
    EXPECT_EQ(0u, span(5, 4, 0, 1, 1, 0).size());

    // Varying Z: each block starts from the exact quotient; the step is truncated toward zero.
    auto akPerspective = span(2, 20, 10, 3, 2, 0.25f);
    ASSERT_EQ(19u, akPerspective.size());
    for (int iBlock : {0, 8, 16})
    {
        const int x = 2 + iBlock;
        const float vU = 10 + 3.0f * x;
        const float vZ = 2 + 0.25f * x;
        EXPECT_EQ(static_cast<Qe_Fixed>(vU * (1.0f / vZ) * 65536.0f), akPerspective[iBlock].first)
            << "pixel " << x;
    }
    // Inside a block the step is the difference of the two exact samples divided by 8, truncated,
    // so pixel 9 is the first sample plus 7 steps.
    const Qe_Fixed fxStep = (akPerspective[8].first - akPerspective[0].first) / 8;
    EXPECT_EQ(akPerspective[0].first + 7 * fxStep, akPerspective[7].first);

    // A span cut short on either side keeps the samples of the whole span: its pixels have the same
    // coordinates.
    const int aaiCuts[][2] = {{2, 20}, {5, 20}, {2, 9}, {9, 17}, {10, 10}, {19, 25}, {0, 2}};
    for (const auto& aiCut : aaiCuts)
    {
        const auto akCut = cut(2, 20, aiCut[0], aiCut[1], 10, 3, 2, 0.25f);
        const int iFirst = aiCut[0] > 2 ? aiCut[0] : 2;
        const int iLast = aiCut[1] < 20 ? aiCut[1] : 20;
        ASSERT_EQ(static_cast<size_t>(iLast - iFirst + 1), akCut.size()) << aiCut[0] << "-" << aiCut[1];
        for (int x = iFirst; x <= iLast; ++x)
        {
            EXPECT_EQ(akPerspective[x - 2], akCut[x - iFirst]) << "pixel " << x;
        }
    }
    // A cut that begins past the span's last pixel writes nothing.
    EXPECT_EQ(0u, cut(2, 20, 21, 30, 10, 3, 2, 0.25f).size());

    // The affine writer: U0 + UX x exactly, in wrapping arithmetic.
    RecordingPolicy::s_akCoords.clear();
    // Pixels 30 to 33 with U0 -3, V0 7, UX 0.25 and VX -1; pixel 33 gets U = 5.25 and V = -26.
    RecordingSpans::RenderSpan(pkBitmap, 2 << 16, 30 << 16, 33 << 16, &ubTexel, Fx(-3), Fx(7), Fx(0.25f),
                               Fx(-1), 0, 0xFFFFFFFF, 0xFFFFFFFF, kData);
    ASSERT_EQ(4u, RecordingPolicy::s_akCoords.size());
    EXPECT_EQ(Fx(-3 + 0.25f * 33), RecordingPolicy::s_akCoords[3].first);
    EXPECT_EQ(Fx(7 - 33), RecordingPolicy::s_akCoords[3].second);
    RecordingPolicy::s_akCoords.clear();
    // Cutting to 32..39 keeps only pixels 32 and 33, whose coordinates match the uncut span.
    RecordingSpans::RenderSpanCut(pkBitmap, 2 << 16, 30 << 16, 33 << 16, 32, 39, &ubTexel, Fx(-3), Fx(7),
                                  Fx(0.25f), Fx(-1), 0, 0xFFFFFFFF, 0xFFFFFFFF, kData);
    ASSERT_EQ(2u, RecordingPolicy::s_akCoords.size()) << "cut to the pixels 32 and 33";
    EXPECT_EQ(Fx(-3 + 0.25f * 33), RecordingPolicy::s_akCoords[1].first);
}

// A quad drawn as a 3D primitive with the texture on its own plane, as bitmap planes draw: every point of
// the quad shows the texel of its texture coordinates (up to one texel for the perspective steps).
TEST_F(PolyTextureTest, TexturedQuadsShowTheirTextureInPerspective)
{
    Vrel_Bitmap* pkBitmap = Make(Vrel::BM_RGB565, 160, 120);
    Vrel_Texture* pkTexture = Texture(Vrel::BM_RGB565, 16, 16, Position565);
    pkBitmap->SetView(1.0f, Vrel_Vector2(1, 1), Vrel_Vector2(0, 0), 1.0f, 1000.0f, 60.0f);
    // A square tilted away from the viewer: its top edge lies deeper than its bottom edge.
    const Vrel_Vector3 kOrigin(-30, -30, 90);
    const Vrel_Vector3 kU(60, 0, 0);
    // V carries z -30, so the top edge at y -30 sits at z 90 and the bottom edge at y 30 at z 60.
    const Vrel_Vector3 kV(0, 60, -30);
    // Use switches on TM_PLANE3D; its zero origin and axes are replaced by the 3D plane on the
    // next lines.
    Use(pkTexture, RS::TM_PLANE3D, RS::TB_NORMAL, 0, 0, 0, 0, 0, 0);
    const float avPlane[] = {kOrigin.x, kOrigin.y, kOrigin.z, kU.x, kU.y, kU.z, kV.x, kV.y, kV.z};
    for (int i = 0; i < 9; ++i)
    {
        State().Set(static_cast<RS::RenderStates>(RS::TEXORIGINX + i), avPlane[i]);
    }
    State().Set(RS::ALPHAENABLE, true);
    State().Set(RS::ALPHA, 255);
    // Corners in the order origin, origin + V, origin + U + V, origin + U, as x, y, z triples.
    const float afQuad[] = {kOrigin.x,        kOrigin.y,        kOrigin.z,        kOrigin.x,
                            kOrigin.y + kV.y, kOrigin.z + kV.z, kOrigin.x + kU.x, kOrigin.y + kV.y,
                            kOrigin.z + kV.z, kOrigin.x + kU.x, kOrigin.y,        kOrigin.z};
    Vrel_Primitive* pkQuad = m_pkScreen->CreatePrimitive(Vrel_Primitive::CLF_XYZ, 4, 0);
    std::memcpy(pkQuad->Lock(Vrel_Primitive::BT_COORD, Vrel_Primitive::LF_WRITEONLY), afQuad, sizeof(afQuad));
    pkQuad->Unlock(Vrel_Primitive::BT_COORD);
    pkBitmap->DrawPrimitive(pkQuad, B::PRIM_FILLED);
    // The primitive is released straight after drawing; its pixels stay in the bitmap.
    pkQuad->Release();

    int iChecked = 0;
    // Samples the centres of a 10 by 10 grid over the quad, a and b from 0.05 to 0.95; the float
    // steps still give ten values each, as the count of 100 confirms.
    for (float a = 0.05f; a < 1.0f; a += 0.1f)
    {
        for (float b = 0.05f; b < 1.0f; b += 0.1f)
        {
            // The quad point at fractions a along U and b along V; U has only an x part.
            const Vrel_Vector3 kPoint(kOrigin.x + a * kU.x, kOrigin.y + b * kV.y, kOrigin.z + b * kV.z);
            Vrel_Vector2 kPixel;
            ASSERT_TRUE(pkBitmap->ProjectPoint(kPoint, kPixel, nullptr));
            const Qe_UInt uiTexel =
                Get(pkBitmap, static_cast<Qe_UInt>(kPixel.x), static_cast<Qe_UInt>(kPixel.y));
            const int iTx = static_cast<int>(uiTexel >> 8);
            const int iTy = static_cast<int>(uiTexel & 0xFF);
            // Texel i covers [i, i + 1) of a * 16, so its centre i + 0.5 is compared, with 1.5
            // allowed for the perspective steps.
            EXPECT_NEAR(a * 16, iTx + 0.5, 1.5) << "a " << a << " b " << b;
            EXPECT_NEAR(b * 16, iTy + 0.5, 1.5) << "a " << a << " b " << b;
            ++iChecked;
        }
    }
    EXPECT_EQ(100, iChecked);
    EXPECT_EQ(0u, Get(pkBitmap, 0, 0)) << "outside the quad";
}
