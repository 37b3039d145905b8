// Speed of the polygon fills (plain, anti-aliased, textured) on 800 x 480 targets in RGB565 and RGB32, the
// two screen formats, whole and through the small clip rectangle of a partial redraw. Every case
// reports the megapixels per second it fills and its speed relative to memset of the same pixels (the
// bytes of the pixels the fill covers), measured in the same run right after the case:
//   vs_memset = (time of one memset of the covered pixels' bytes) / (time of one fill);
// 1.0 means as fast as clearing that memory.
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/Vrel_Texture.h"

#include "bench/BenchImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{
using benchtiming::BytesPerPixel;
using benchtiming::Image;

const Qe_UInt kWidth = 800;
const Qe_UInt kHeight = 480;

// The polygons of one case: vertex lists drawn one after another.
typedef std::vector<std::vector<Vrel_Coord2D>> Shapes;

std::vector<Vrel_Coord2D> Star(float vX, float vY, float vOuter, float vInner, int iPoints)
{
    std::vector<Vrel_Coord2D> akStar;
    for (int i = 0; i < 2 * iPoints; ++i)
    {
        const float vRadius = (i % 2 == 0) ? vOuter : vInner;
        const float vAngle = 0.1f + 3.1415927f * i / iPoints;
        akStar.push_back({vX + vRadius * std::cos(vAngle), vY + vRadius * std::sin(vAngle)});
    }
    return akStar;
}

// A 64-corner disc nearly as high as the target.
Shapes LargeConvex()
{
    std::vector<Vrel_Coord2D> akDisc;
    for (int i = 0; i < 64; ++i)
    {
        const float vAngle = 6.2831853f * i / 64;
        akDisc.push_back({400 + 380 * std::cos(vAngle), 240 + 230 * std::sin(vAngle)});
    }
    return Shapes(1, akDisc);
}

// A twelve-pointed star over the target: many edges active on every row.
Shapes LargeConcave()
{
    return Shapes(1, Star(400, 240, 235, 110, 12));
}

// 4000 triangles with sides of about 12 pixels spread over the target, as icons and glyph outlines give
// them.
Shapes SmallTriangles()
{
    Shapes akTriangles;
    std::uint32_t uiState = 0x2468ACE1u;
    const auto next = [&uiState](float vRange)
    {
        uiState = uiState * 1664525u + 1013904223u;
        return vRange * float(uiState >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 4000; ++i)
    {
        const float vX = 2 + next(kWidth - 16);
        const float vY = 2 + next(kHeight - 16);
        akTriangles.push_back({{vX, vY}, {vX + 4 + next(8), vY + next(4)}, {vX + next(6), vY + 6 + next(6)}});
    }
    return akTriangles;
}

void Draw(Vrel_Bitmap* pkTarget, Shapes& rkShapes, Vrel_Color kColor, Qe_UInt ulFlags)
{
    for (std::vector<Vrel_Coord2D>& rkShape : rkShapes)
    {
        pkTarget->DrawPolygon(rkShape.data(), static_cast<Qe_UInt>(rkShape.size()), kColor, ulFlags);
    }
}

// The clip rectangle of the partial redraw cases: 96 x 64 pixels near the bottom right, below most rows of
// the shapes.
void ClipToDamage(Vrel_Bitmap* pkTarget)
{
    pkTarget->SetCliprect(560, 360, 655, 423);
}

// Pixels one drawing of the shapes covers (each pixel once however often it is drawn).
double CoveredPixels(const Shapes& rkShapes, bool bClip)
{
    Image kCount(Vrel::BM_ALPHA8, kWidth, kHeight);
    if (bClip)
    {
        ClipToDamage(kCount.get());
    }
    Shapes kCopy = rkShapes;
    Draw(kCount.get(), kCopy, 0xFF, Vrel_Bitmap::POLY_NONE);
    const Qe_UByte* pub = static_cast<const Qe_UByte*>(kCount.kBuffer.pv);
    return double(std::count(pub, pub + kCount.kBuffer.uiBytes, Qe_UByte(0xFF)));
}

// Megapixels per second and the speed relative to memset of the bytes of the pixels filled.
void Report(benchmark::State& rkState, double dSecondsPerRun, double dPixels, Qe_UInt uiType)
{
    benchtiming::ReportSpeed(rkState, dSecondsPerRun, dPixels, size_t(dPixels) * BytesPerPixel(uiType),
                             benchtiming::VS_MEMSET);
}

struct Case
{
    const char* pcName;
    Shapes (*pfnShapes)();
    Qe_UInt ulFlags;
    bool bClip; // drawn through the clip rectangle of a partial redraw
};

void BM_Fill(benchmark::State& rkState, Case kCase, Qe_UInt uiType)
{
    Image kTarget(uiType, kWidth, kHeight);
    if (kCase.bClip)
    {
        ClipToDamage(kTarget.get());
    }
    Shapes kShapes = kCase.pfnShapes();
    const double dPixels = CoveredPixels(kShapes, kCase.bClip);
    const Vrel_Color kColor = uiType == Vrel::BM_RGB32 ? 0x336699 : 0x3333;
    const double dSecondsPerRun = benchtiming::SecondsPerIteration(
        rkState, [&] { Draw(kTarget.get(), kShapes, kColor, kCase.ulFlags); });
    Report(rkState, dSecondsPerRun, dPixels, uiType);
}
// A full-screen quad through a 256 x 256 texture of the target's format (the render state of a screen of
// that format): affine, turned by 10 degrees at about one texel per pixel, or in perspective on a plane
// tilted away from the viewer; whole, or through the clip rectangle of a partial redraw.
void BM_TexturedQuad(benchmark::State& rkState, bool bPerspective, bool bClip, Qe_UInt uiType)
{
    typedef Vrel_RenderState RS;
    Vrel* pkVrel = Vrel::Init();
    Vrel_Screen* pkScreen =
        pkVrel->CreateScreen(0, static_cast<Vrel::BitmapType>(uiType), kWidth, kHeight, 1, 0);
    Vrel_Bitmap* pkTarget = pkScreen->GetActiveBitmap();
    Vrel_Texture* pkTexture = pkScreen->CreateTexture(uiType, 256, 256, 0);
    std::uint32_t uiSeed = 0x13579BDFu;
    Qe_UByte* pubTexels = static_cast<Qe_UByte*>(pkTexture->GetBitmap(0)->GetData());
    for (size_t i = 0; i < size_t(256) * 256 * BytesPerPixel(uiType); ++i)
    {
        uiSeed = uiSeed * 1664525u + 1013904223u;
        pubTexels[i] = static_cast<Qe_UByte>(uiSeed >> 24);
    }
    RS& rkRender = pkScreen->RenderState;
    rkRender.Set(RS::TEXTUREENABLE, true);
    rkRender.Set(RS::TEXTURE, static_cast<void*>(pkTexture));
    rkRender.Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_NORMAL));
    float afPlane[9] = {0, 0, 0, 256 * 0.9848f, 256 * 0.1736f, 0, -256 * 0.1736f, 256 * 0.9848f, 0};
    if (bPerspective)
    {
        const float afTilted[9] = {-256, -256, 400, 256, 0, 0, 0, 256, 20};
        std::copy(afTilted, afTilted + 9, afPlane);
    }
    rkRender.Set(RS::TEXTUREMODE, static_cast<int>(bPerspective ? RS::TM_PLANE3D : RS::TM_PLANE2D));
    for (int i = 0; i < 9; ++i)
    {
        rkRender.Set(static_cast<RS::RenderStates>(RS::TEXORIGINX + i), afPlane[i]);
    }
    Vrel_Coord2D akQuad[] = {
        {0, 0}, {float(kWidth), 0}, {float(kWidth), float(kHeight)}, {0, float(kHeight)}};
    if (bClip)
    {
        ClipToDamage(pkTarget);
    }
    const Qe_UInt ulFlags = Vrel_Bitmap::POLY_USE_RENDERSTATE | (bClip ? 0 : Vrel_Bitmap::POLY_NOCLIP);
    const double dSecondsPerRun =
        benchtiming::SecondsPerIteration(rkState, [&] { pkTarget->DrawPolygon(akQuad, 4, 0, ulFlags); });
    Report(rkState, dSecondsPerRun, bClip ? 96.0 * 64.0 : double(kWidth) * kHeight, uiType);
    pkTexture->Release();
    pkScreen->Release();
    Vrel::Exit();
}
} // namespace

int main(int argc, char** argv)
{
    Vrel::Init(); // the polygon scratch buffers
    const Case akCases[] = {
        {"ConvexLarge", LargeConvex, Vrel_Bitmap::POLY_NONE, false},
        {"ConcaveLarge", LargeConcave, Vrel_Bitmap::POLY_NONE, false},
        {"SmallTriangles", SmallTriangles, Vrel_Bitmap::POLY_NONE, false},
        {"SmallTrianglesNoClip", SmallTriangles, Vrel_Bitmap::POLY_NOCLIP, false},
        {"AAStarLarge", LargeConcave, Vrel_Bitmap::POLY_ANTIALIAS, false},
        {"AASmallTriangles", SmallTriangles, Vrel_Bitmap::POLY_ANTIALIAS, false},
        {"ConcaveLargeDamage", LargeConcave, Vrel_Bitmap::POLY_NONE, true},
        {"AAStarLargeDamage", LargeConcave, Vrel_Bitmap::POLY_ANTIALIAS, true},
        {"SmallTrianglesDamage", SmallTriangles, Vrel_Bitmap::POLY_NONE, true},
    };
    const std::pair<const char*, Qe_UInt> akFormats[] = {{"RGB565", Vrel::BM_RGB565},
                                                         {"RGB32", Vrel::BM_RGB32}};
    for (const auto& kFormat : akFormats)
    {
        for (const Case& kCase : akCases)
        {
            benchmark::RegisterBenchmark((std::string(kCase.pcName) + "/" + kFormat.first).c_str(), BM_Fill,
                                         kCase, kFormat.second)
                ->Unit(benchmark::kMicrosecond);
        }
        for (bool bClip : {false, true})
        {
            for (bool bPerspective : {false, true})
            {
                benchmark::RegisterBenchmark(
                    (std::string(bPerspective ? "TexturedQuadPerspective" : "TexturedQuadAffine") +
                     (bClip ? "Damage/" : "/") + kFormat.first)
                        .c_str(),
                    BM_TexturedQuad, bPerspective, bClip, kFormat.second)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    const int iResult = benchtiming::RunBenchmarks(argc, argv);
    Vrel::Exit();
    return iResult;
}
