// Contact sheets for a person to look at, written under the test output folder as BMP files:
// plain polygons (convex, concave, self-intersecting, translucent, clipped) and run-length images at
// several magnifications and alphas; anti-aliased shapes and textured quads at several angles, affine and
// in perspective.
#include "tests/renderer/VrelFixture.h"
#include "tests/renderer/Vrel_PolyTestSupport.h"
#include "tests/renderer/Vrel_RLETestImage.h"

#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace polytest;

namespace
{
typedef Vrel_Bitmap B;

// Builds 2 * iPoints vertices that alternate between the outer and the inner radius, each pi /
// iPoints further round. Vertex 0 lies at angle vTurn - pi/2, so with vTurn 0 it sits at (vX, vY -
// vOuter). For example, iPoints 5 gives ten vertices 36 degrees apart.
std::vector<Vrel_Coord2D> Star(float vX, float vY, float vOuter, float vInner, int iPoints, float vTurn = 0)
{
    std::vector<Vrel_Coord2D> akStar;
    for (int i = 0; i < 2 * iPoints; ++i)
    {
        const float vRadius = (i % 2 == 0) ? vOuter : vInner;
        const float vAngle = vTurn - 1.5707963f + 3.1415927f * i / iPoints;
        akStar.push_back({vX + vRadius * std::cos(vAngle), vY + vRadius * std::sin(vAngle)});
    }
    return akStar;
}

std::vector<Vrel_Coord2D> Regular(float vX, float vY, float vRadius, int iCorners, int iStep = 1)
{
    std::vector<Vrel_Coord2D> akCorners;
    for (int i = 0; i < iCorners; ++i)
    {
        // Corner i goes to position i * iStep on the circle, so iStep 2 with five corners visits
        // positions 0, 2, 4, 6 and 8. Because 6 and 8 wrap to 1 and 3, the outline crosses itself
        // as a pentagram.
        const float vAngle = -1.5707963f + 6.2831853f * (i * iStep) / iCorners;
        akCorners.push_back({vX + vRadius * std::cos(vAngle), vY + vRadius * std::sin(vAngle)});
    }
    return akCorners;
}

// A 16 x 16 palette image: colour bands, a clear disc in the middle and a half-transparent ring.
RLETestImage MakeBadge(Qe_UByte ubBits)
{
    // Eight opaque band colours whose channels stay within a byte; i = 7 gives red 252, green 45
    // and blue 220. Index 8 is fully transparent and index 9 is white at alpha 0x80.
    std::vector<Qe_UInt> akPalette;
    for (Qe_UInt i = 0; i < 8; ++i)
    {
        akPalette.push_back(0xFF000000u | ((i * 36) << 16) | ((255 - i * 30) << 8) | (80 + i * 20));
    }
    akPalette.push_back(0x00000000);
    akPalette.push_back(0x80FFFFFF);
    std::vector<Qe_UInt> auiIndices;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            // Distance from the grid centre 7.5, 7.5. Below 3.5 a pixel takes index 8 (the disc),
            // below 5 it takes index 9 (the ring), and otherwise it takes band (x + y) / 4 % 8,
            // from 0 at 0, 0 up to 7 at 15, 15.
            const float vDistance = std::hypot(x - 7.5f, y - 7.5f);
            auiIndices.push_back(
                vDistance < 3.5f ? 8 : (vDistance < 5.0f ? 9 : static_cast<Qe_UInt>((x + y) / 4 % 8)));
        }
    }
    // ubBits picks the run-length width, matching the BM_RGB32RLE8 and BM_RGB32RLE16 bitmaps
    // created from Data() in the test.
    RLETestImage kImage(16, 16, ubBits, akPalette);
    kImage.Encode(auiIndices);
    return kImage;
}

class PolyContactSheet : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        // The small screen is used to create bitmaps, textures and primitives, and it carries the
        // RenderState that POLY_USE_RENDERSTATE draws read. Everything is drawn on the separate
        // 512 x 256 sheet.
        m_pkScreen = MakeScreen(Vrel::BM_RGB32, 16, 16);
        ASSERT_NE(nullptr, m_pkScreen);
        m_pkSheet = m_pkScreen->CreateBitmap(Vrel::BM_RGB32, 512, 256, Vrel::BBT_VREL, nullptr);
        ASSERT_NE(nullptr, m_pkSheet);
        for (Qe_UInt y = 0; y < 256; ++y)
        {
            for (Qe_UInt x = 0; x < 512; ++x)
            {
                // Squares of 8 pixels: 0, 0 is 0xF0F0F0 and 8, 0 is 0xD8D8D8. The second test
                // recomputes this pattern to predict a background pixel.
                Put(m_pkSheet, x, y, ((x / 8 + y / 8) % 2) ? 0xD8D8D8 : 0xF0F0F0);
            }
        }
    }
    void TearDown() override
    {
        m_pkSheet->Release();
        m_pkScreen->Release();
        VrelFixture::TearDown();
    }

    // Taking the vertices by value lets the tests pass brace lists and temporaries straight in.
    void Polygon(std::vector<Vrel_Coord2D> akVertices, Vrel_Color kColor, Qe_UInt ulFlags)
    {
        m_pkSheet->DrawPolygon(akVertices.data(), static_cast<Qe_UInt>(akVertices.size()), kColor, ulFlags);
    }

    void Write(const char* pcName)
    {
        // The path is printed as well as checked, so that a person can find the sheet; a failed
        // write reports the path.
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + pcName;
        ASSERT_TRUE(WriteBmp(kPath, m_pkSheet)) << kPath;
        std::printf("contact sheet: %s\n", kPath.c_str());
    }

    Vrel_Screen* m_pkScreen = nullptr;
    Vrel_Bitmap* m_pkSheet = nullptr;
};
} // namespace

TEST_F(PolyContactSheet, PlainPolygonsAndRunLengthImages)
{
    // Top row: convex, concave, self-intersecting, translucent and clipped polygons.
    Polygon(Regular(60, 64, 50, 6), 0xC03020, B::POLY_NONE);
    Polygon(Star(170, 64, 54, 22, 5), 0x20A040, B::POLY_NONE);
    Polygon(Regular(280, 64, 52, 5, 2), 0x2040C0, B::POLY_NONE); // pentagram: its middle stays empty
    // Global alpha applies only to the two POLY_USE_RENDERSTATE polygons. The triangle, with
    // corners at 400, 40 and about 434.6, 100 and 365.4, 100, overlaps the square, so the overlap
    // is blended twice.
    m_pkScreen->RenderState.Set(Vrel_RenderState::ALPHA, 128);
    m_pkScreen->RenderState.Set(Vrel_RenderState::ALPHAENABLE, true);
    Polygon({{340, 20}, {420, 20}, {420, 100}, {340, 100}}, 0xE0A000, B::POLY_USE_RENDERSTATE);
    Polygon(Regular(400, 80, 40, 3), 0x8000C0, B::POLY_USE_RENDERSTATE);
    m_pkScreen->RenderState.Set(Vrel_RenderState::ALPHAENABLE, false);
    // The star reaches from x 410 to 530, so the clip rectangle 440..500 by 20..100 cuts it on
    // every side. The full-sheet rectangle is restored right after.
    m_pkSheet->SetCliprect(440, 20, 500, 100);
    Polygon(Star(470, 60, 60, 25, 7), 0x404040, B::POLY_NONE);
    m_pkSheet->SetCliprect(0, 0, 511, 255);

    // Bottom row: a run-length image magnified 1, 2, 3 and 5 times (the last cut by a clip rectangle),
    // blended by its palette alpha and at global alpha 128.
    RLETestImage kImage8 = MakeBadge(8);
    RLETestImage kImage16 = MakeBadge(16);
    // Both images are created at size 0, 0 from their encoded data; each draw below passes 16 x 16
    // as the source size.
    Vrel_Bitmap* pkImage8 = m_pkScreen->CreateBitmap(Vrel::BM_RGB32RLE8, 0, 0, Vrel::BBT_RAM, kImage8.Data());
    Vrel_Bitmap* pkImage16 =
        m_pkScreen->CreateBitmap(Vrel::BM_RGB32RLE16, 0, 0, Vrel::BBT_RAM, kImage16.Data());
    // Destinations run along y 140 at x 10, 36, 80, 134 and 230, at 16, 32, 48, 80 and 80 pixels
    // square, that is one, two, three and five times.
    m_pkSheet->Blit(pkImage8, 16, 16, 0, 0, 10, 140, 0, 255, 0);
    m_pkSheet->StretchBlit(pkImage16, 16, 16, 0, 0, 32, 32, 36, 140, 0, 255, 0);
    m_pkSheet->StretchBlitAlpha(pkImage8, nullptr, 16, 16, 0, 0, 48, 48, 80, 140, 0, 255);
    // The five-times copy covers 134..213 by 140..219, and this rectangle keeps only 140..200 by
    // 150..230 of it.
    m_pkSheet->SetCliprect(140, 150, 200, 230);
    m_pkSheet->StretchBlitAlpha(pkImage16, nullptr, 16, 16, 0, 0, 80, 80, 134, 140, 0, 255);
    m_pkSheet->SetCliprect(0, 0, 511, 255);
    m_pkSheet->StretchBlitAlpha(pkImage8, nullptr, 16, 16, 0, 0, 80, 80, 230, 140, 0, 128);
    // A 12 x 8 part stretched to 96 x 64, eight times in each direction.
    m_pkSheet->StretchBlit(pkImage16, 12, 8, 2, 4, 96, 64, 320, 140, 0, 255, 0);
    pkImage8->Release();
    pkImage16->Release();

    EXPECT_EQ(0xC03020u, Get(m_pkSheet, 60, 64));
    EXPECT_NE(0x2040C0u, Get(m_pkSheet, 280, 64)) << "the pentagram's middle is outside";
    // x 436 lies within the star's reach but left of the clip rectangle's edge at 440.
    EXPECT_NE(0x404040u, Get(m_pkSheet, 436, 60)) << "clipped away";
    Write("poly-rle-contact-sheet.bmp");
}

TEST_F(PolyContactSheet, AntiAliasedShapesAndTexturedQuads)
{
    typedef Vrel_RenderState RS;
    RS& rkState = m_pkScreen->RenderState;
    // Top row: anti-aliased convex, concave and self-intersecting shapes, slivers, and a translucent star.
    std::vector<Vrel_Coord2D> akDisc;
    // A 64-sided outline standing in for a disc of radius 44 around 50, 60.
    for (int i = 0; i < 64; ++i)
    {
        akDisc.push_back({50 + 44 * std::cos(6.2831853f * i / 64), 60 + 44 * std::sin(6.2831853f * i / 64)});
    }
    Polygon(akDisc, 0xC03020, B::POLY_ANTIALIAS);
    Polygon(Star(150, 60, 50, 20, 6, 0.2f), 0x20A040, B::POLY_ANTIALIAS);
    Polygon(Regular(250, 60, 48, 7, 3), 0x2040C0, B::POLY_ANTIALIAS);
    // Nine spikes from 310, 108, each 0.02 radians wide and 90 long, at angles 0.05 to 1.41. They
    // are at most about 1.8 pixels wide at the far end, so most of their pixels are only partly
    // covered.
    for (int i = 0; i < 9; ++i)
    {
        const float vAngle = 0.05f + 0.17f * i;
        Polygon({{310, 108},
                 {310 + 90 * std::cos(vAngle), 108 - 90 * std::sin(vAngle)},
                 {310 + 90 * std::cos(vAngle + 0.02f), 108 - 90 * std::sin(vAngle + 0.02f)}},
                0x000000, B::POLY_ANTIALIAS);
    }
    rkState.Set(RS::ALPHA, 128);
    rkState.Set(RS::ALPHAENABLE, true);
    Polygon(Star(460, 60, 48, 18, 5), 0x8000C0, B::POLY_ANTIALIAS | B::POLY_USE_RENDERSTATE);
    rkState.Set(RS::ALPHAENABLE, false);

    // Bottom row: a 64 x 64 texture on squares turned by 0, 30 and 60 degrees, in perspective, and as the
    // coverage of a colour.
    Vrel_Texture* pkTexture = m_pkScreen->CreateTexture(Vrel::BM_RGB32, 64, 64, 0);
    Vrel_Texture* pkCoverage = m_pkScreen->CreateTexture(Vrel::BM_ALPHA8, 64, 64, 0);
    for (Qe_UInt y = 0; y < 64; ++y)
    {
        for (Qe_UInt x = 0; x < 64; ++x)
        {
            const bool bCheck = ((x / 8) + (y / 8)) % 2 == 0;
            // Squares of 8 texels in 0xF0E0C0 alternate with a gradient: red x * 4, up to 252,
            // green y * 4, and blue 0x80. Texel 0, 0 is 0xF0E0C0.
            Put(pkTexture->GetBitmap(0), x, y, bCheck ? 0xF0E0C0 : ((x * 4) << 16) | ((y * 4) << 8) | 0x80);
            const float vDistance = std::hypot(x - 31.5f, y - 31.5f);
            // Coverage is 255 within 28 texels of the centre, 120 in the ring out to 31, and 0
            // beyond.
            Put(pkCoverage->GetBitmap(0), x, y, vDistance < 28 ? 255 : (vDistance < 31 ? 120 : 0));
        }
    }
    rkState.Set(RS::TEXTUREENABLE, true);
    rkState.Set(RS::TEXTURE, static_cast<void*>(pkTexture));
    rkState.Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_NORMAL));
    rkState.Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_PLANE2D));
    const float avTurns[] = {0.0f, 0.5235988f, 1.0471976f};
    for (int i = 0; i < 3; ++i)
    {
        const float c = std::cos(avTurns[i]);
        const float sn = std::sin(avTurns[i]);
        const float ox = 40.0f + 100 * i;
        const float oy = 150.0f;
        rkState.Set(RS::TEXORIGINX, ox);
        rkState.Set(RS::TEXORIGINY, oy);
        // The u and v axes are the turned square's own 64-pixel edges, so texture and square turn
        // together.
        rkState.Set(RS::TEXUAXISX, 64 * c);
        rkState.Set(RS::TEXUAXISY, 64 * sn);
        rkState.Set(RS::TEXVAXISX, -64 * sn);
        rkState.Set(RS::TEXVAXISY, 64 * c);
        Polygon({{ox, oy},
                 {ox + 64 * c, oy + 64 * sn},
                 {ox + 64 * c - 64 * sn, oy + 64 * sn + 64 * c},
                 {ox - 64 * sn, oy + 64 * c}},
                0, B::POLY_USE_RENDERSTATE);
    }

    // The perspective quad, drawn as a 3D primitive the way bitmap planes are.
    m_pkSheet->SetView(2.0f, Vrel_Vector2(1, 1), Vrel_Vector2(94, 72), 1.0f, 1000.0f, 60.0f);
    // Origin plus u gives corner 40, -40, 420, and origin plus u plus v gives corner 40, 40, 460.
    // The plane therefore fits the quad below, which recedes in depth as it goes.
    const float afPlane[] = {-40, -40, 380, 80, 0, 40, 0, 80, 40};
    rkState.Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_PLANE3D));
    for (int i = 0; i < 9; ++i)
    {
        // This writes nine consecutive render states from TEXORIGINX on, so it relies on the
        // origin and axis states following each other in that order.
        rkState.Set(static_cast<RS::RenderStates>(RS::TEXORIGINX + i), afPlane[i]);
    }
    const float afQuad[] = {-40, -40, 380, -40, 40, 420, 40, 40, 460, 40, -40, 420};
    Vrel_Primitive* pkQuad = m_pkScreen->CreatePrimitive(Vrel_Primitive::CLF_XYZ, 4, 0);
    // Copies 12 floats, an x, y, z for each of the four vertices. The buffer is unlocked before
    // DrawPrimitive.
    std::memcpy(pkQuad->Lock(Vrel_Primitive::BT_COORD, Vrel_Primitive::LF_WRITEONLY), afQuad, sizeof(afQuad));
    pkQuad->Unlock(Vrel_Primitive::BT_COORD);
    m_pkSheet->DrawPrimitive(pkQuad, B::PRIM_FILLED);
    pkQuad->Release();

    // The colour mode: the A8 texture as coverage of an orange colour, affine.
    rkState.Set(RS::TEXTURE, static_cast<void*>(pkCoverage));
    rkState.Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_COLOR));
    rkState.Set(RS::COLOR1, 0xE07010);
    rkState.Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_PLANE2D));
    // Maps the 64-texel coverage over the 80 x 80 square at 420..500 by 160..240. The centre pixel
    // 460, 200 falls near texel 32, 32, which is inside the full-coverage disc.
    const float afTint[] = {420, 160, 0, 80, 0, 0, 0, 80, 0};
    for (int i = 0; i < 9; ++i)
    {
        rkState.Set(static_cast<RS::RenderStates>(RS::TEXORIGINX + i), afTint[i]);
    }
    Polygon({{420, 160}, {500, 160}, {500, 240}, {420, 240}}, 0, B::POLY_USE_RENDERSTATE);
    rkState.Set(RS::TEXTUREENABLE, false);
    pkTexture->Release();
    pkCoverage->Release();

    EXPECT_EQ(0xC03020u, Get(m_pkSheet, 50, 60));
    // The point 44, 154 is 4 pixels right of and below the unturned square's origin at 40, 150, so
    // it shows texel 4, 4, which is in the first check square.
    EXPECT_EQ(0xF0E0C0u, Get(m_pkSheet, 44, 154)) << "the first texel of the unturned square";
    // 460 / 8 + 200 / 8 = 82 is even, so the background there is 0xF0F0F0.
    const Qe_UInt uiBackground = ((460 / 8 + 200 / 8) % 2) ? 0xD8D8D8 : 0xF0F0F0;
    EXPECT_EQ(Vrel_PixelRGB32_Access::MixLinear(uiBackground, 0xE07010, 255), Get(m_pkSheet, 460, 200))
        << "full coverage mixes the colour at 255";
    Write("poly-aa-texture-contact-sheet.bmp");
}
