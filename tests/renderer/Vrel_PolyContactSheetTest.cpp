// Contact sheets for a person to look at, written under the test output folder as BMP files:
// plain polygons (convex, concave, self-intersecting, translucent, clipped) and run-length images at
// several magnifications and alphas.
#include "VrelFixture.h"
#include "Vrel_PolyTestSupport.h"
#include "Vrel_RLETestImage.h"

#include "Vrel_RenderState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace polytest;

namespace
{
typedef Vrel_Bitmap B;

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
        const float vAngle = -1.5707963f + 6.2831853f * (i * iStep) / iCorners;
        akCorners.push_back({vX + vRadius * std::cos(vAngle), vY + vRadius * std::sin(vAngle)});
    }
    return akCorners;
}

// A 16 x 16 palette image: colour bands, a clear disc in the middle and a half-transparent ring.
RLETestImage MakeBadge(Qe_UByte ubBits)
{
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
            const float vDistance = std::hypot(x - 7.5f, y - 7.5f);
            auiIndices.push_back(
                vDistance < 3.5f ? 8 : (vDistance < 5.0f ? 9 : static_cast<Qe_UInt>((x + y) / 4 % 8)));
        }
    }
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
        m_pkScreen = MakeScreen(Vrel::BM_RGB32, 16, 16);
        ASSERT_NE(nullptr, m_pkScreen);
        m_pkSheet = m_pkScreen->CreateBitmap(Vrel::BM_RGB32, 512, 256, Vrel::BBT_VREL, nullptr);
        ASSERT_NE(nullptr, m_pkSheet);
        for (Qe_UInt y = 0; y < 256; ++y)
        {
            for (Qe_UInt x = 0; x < 512; ++x)
            {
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

    void Polygon(std::vector<Vrel_Coord2D> akVertices, Vrel_Color kColor, Qe_UInt ulFlags)
    {
        m_pkSheet->DrawPolygon(akVertices.data(), static_cast<Qe_UInt>(akVertices.size()), kColor, ulFlags);
    }

    void Write(const char* pcName)
    {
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
    m_pkScreen->RenderState.Set(Vrel_RenderState::ALPHA, 128);
    m_pkScreen->RenderState.Set(Vrel_RenderState::ALPHAENABLE, true);
    Polygon({{340, 20}, {420, 20}, {420, 100}, {340, 100}}, 0xE0A000, B::POLY_USE_RENDERSTATE);
    Polygon(Regular(400, 80, 40, 3), 0x8000C0, B::POLY_USE_RENDERSTATE);
    m_pkScreen->RenderState.Set(Vrel_RenderState::ALPHAENABLE, false);
    m_pkSheet->SetCliprect(440, 20, 500, 100);
    Polygon(Star(470, 60, 60, 25, 7), 0x404040, B::POLY_NONE);
    m_pkSheet->SetCliprect(0, 0, 511, 255);

    // Bottom row: a run-length image magnified 1, 2, 3 and 5 times (the last cut by a clip rectangle),
    // blended by its palette alpha and at global alpha 128.
    RLETestImage kImage8 = MakeBadge(8);
    RLETestImage kImage16 = MakeBadge(16);
    Vrel_Bitmap* pkImage8 = m_pkScreen->CreateBitmap(Vrel::BM_RGB32RLE8, 0, 0, Vrel::BBT_RAM, kImage8.Data());
    Vrel_Bitmap* pkImage16 =
        m_pkScreen->CreateBitmap(Vrel::BM_RGB32RLE16, 0, 0, Vrel::BBT_RAM, kImage16.Data());
    m_pkSheet->Blit(pkImage8, 16, 16, 0, 0, 10, 140, 0, 255, 0);
    m_pkSheet->StretchBlit(pkImage16, 16, 16, 0, 0, 32, 32, 36, 140, 0, 255, 0);
    m_pkSheet->StretchBlitAlpha(pkImage8, nullptr, 16, 16, 0, 0, 48, 48, 80, 140, 0, 255);
    m_pkSheet->SetCliprect(140, 150, 200, 230);
    m_pkSheet->StretchBlitAlpha(pkImage16, nullptr, 16, 16, 0, 0, 80, 80, 134, 140, 0, 255);
    m_pkSheet->SetCliprect(0, 0, 511, 255);
    m_pkSheet->StretchBlitAlpha(pkImage8, nullptr, 16, 16, 0, 0, 80, 80, 230, 140, 0, 128);
    m_pkSheet->StretchBlit(pkImage16, 12, 8, 2, 4, 96, 64, 320, 140, 0, 255, 0);
    pkImage8->Release();
    pkImage16->Release();

    EXPECT_EQ(0xC03020u, Get(m_pkSheet, 60, 64));
    EXPECT_NE(0x2040C0u, Get(m_pkSheet, 280, 64)) << "the pentagram's middle is outside";
    EXPECT_NE(0x404040u, Get(m_pkSheet, 436, 60)) << "clipped away";
    Write("poly-rle-contact-sheet.bmp");
}
