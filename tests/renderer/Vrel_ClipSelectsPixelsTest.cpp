// A clip rectangle selects the pixels a primitive writes and never changes the value of a pixel inside
// it: every primitive drawn with a clip gives, inside the clip, exactly the pixels of the same primitive
// drawn whole, and leaves every pixel outside the clip as it was. Each primitive is drawn on a table of
// clips that cut through it: every column and row as the clip's first, last and only one, small clips
// all over the bitmap, and clips at its corners.
#include "tests/renderer/VrelFixture.h"
#include "tests/renderer/Vrel_PolyTestSupport.h"

#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Matrix3.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace polytest;

namespace
{
typedef Vrel_Bitmap B;
typedef Vrel_RenderState RS;

// An inclusive clip rectangle, as the bitmap takes it.
struct Clip
{
    Qe_UInt x0, y0, x1, y1;
};

const Qe_UInt cuiWidth = 64;
const Qe_UInt cuiHeight = 48;

// The clips of the table for a bitmap of cuiWidth x cuiHeight; akCorners are points of the primitive
// (vertices, line ends) around which small clips and clips ending in their pixel are added.
std::vector<Clip> ClipTable(const std::vector<Vrel_Coord2D>& akCorners)
{
    const Qe_UInt w = cuiWidth;
    const Qe_UInt h = cuiHeight;
    std::vector<Clip> akClips;
    for (Qe_UInt x = 0; x < w; ++x)
    {
        akClips.push_back({0, 0, x, h - 1});
        akClips.push_back({x, 0, w - 1, h - 1});
        akClips.push_back({x, 0, x, h - 1});
    }
    for (Qe_UInt y = 0; y < h; ++y)
    {
        akClips.push_back({0, 0, w - 1, y});
        akClips.push_back({0, y, w - 1, h - 1});
        akClips.push_back({0, y, w - 1, y});
    }
    for (Qe_UInt y = 0; y + 3 <= h; y += 4)
    {
        for (Qe_UInt x = 0; x + 5 <= w; x += 5)
        {
            akClips.push_back({x, y, x + 4, y + 2});
        }
    }
    for (const Vrel_Coord2D& kCorner : akCorners)
    {
        const int x = static_cast<int>(std::floor(kCorner.x));
        const int y = static_cast<int>(std::floor(kCorner.y));
        for (int dy = -1; dy <= 1; ++dy)
        {
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int cx = x + dx;
                const int cy = y + dy;
                if (cx < 1 || cy < 1 || cx + 1 >= static_cast<int>(w) || cy + 1 >= static_cast<int>(h))
                {
                    continue;
                }
                const Qe_UInt ux = static_cast<Qe_UInt>(cx);
                const Qe_UInt uy = static_cast<Qe_UInt>(cy);
                akClips.push_back({ux, uy, ux, uy});
                akClips.push_back({ux - 1, uy - 1, ux + 1, uy + 1});
                akClips.push_back({0, 0, ux, uy});
                akClips.push_back({ux, uy, w - 1, h - 1});
            }
        }
    }
    return akClips;
}

// A ground on which every blend shows: no two neighbours alike.
Qe_UInt GroundPixel(Vrel::BitmapType eType, Qe_UInt x, Qe_UInt y)
{
    const Qe_UInt r = (x * 7 + y * 3) & 0xFF;
    const Qe_UInt g = (x * 5 + y * 11 + 40) & 0xFF;
    const Qe_UInt b = (x * 13 + y * 2 + 90) & 0xFF;
    if (eType == Vrel::BM_RGB565)
    {
        return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    }
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

class ClipSelectsPixelsTest : public PolyFixture
{
protected:
    typedef std::function<void(Vrel_Bitmap*)> Draw;

    void Ground(Vrel_Bitmap* pkBitmap)
    {
        for (Qe_UInt y = 0; y < pkBitmap->GetHeight(); ++y)
        {
            for (Qe_UInt x = 0; x < pkBitmap->GetWidth(); ++x)
            {
                Put(pkBitmap, x, y, GroundPixel(static_cast<Vrel::BitmapType>(pkBitmap->GetType()), x, y));
            }
        }
    }

    // Draws the primitive whole and then with every clip of the table, each on a fresh ground, and
    // expects the pixels inside the clip to be those of the whole drawing and the others the ground's.
    void ExpectClipSelectsPixels(const std::string& kName, Vrel::BitmapType eType,
                                 const std::vector<Vrel_Coord2D>& akCorners, const Draw& fnDraw)
    {
        SCOPED_TRACE(kName);
        Vrel_Bitmap* pkWhole = Make(eType, cuiWidth, cuiHeight);
        Vrel_Bitmap* pkPart = Make(eType, cuiWidth, cuiHeight);
        Ground(pkWhole);
        pkWhole->SetCliprect(0, 0, cuiWidth - 1, cuiHeight - 1);
        fnDraw(pkWhole);
        Qe_UInt uiDrawn = 0;
        for (Qe_UInt y = 0; y < cuiHeight; ++y)
        {
            for (Qe_UInt x = 0; x < cuiWidth; ++x)
            {
                uiDrawn += Get(pkWhole, x, y) != GroundPixel(eType, x, y) ? 1 : 0;
            }
        }
        ASSERT_GT(uiDrawn, 0u) << "the primitive draws nothing";

        int iFailures = 0;
        for (const Clip& c : ClipTable(akCorners))
        {
            Ground(pkPart);
            pkPart->SetCliprect(c.x0, c.y0, c.x1, c.y1);
            fnDraw(pkPart);
            int iDiffering = 0;
            std::ostringstream kFirst;
            for (Qe_UInt y = 0; y < cuiHeight; ++y)
            {
                for (Qe_UInt x = 0; x < cuiWidth; ++x)
                {
                    const bool bInside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                    const Qe_UInt uiExpected = bInside ? Get(pkWhole, x, y) : GroundPixel(eType, x, y);
                    const Qe_UInt uiActual = Get(pkPart, x, y);
                    if (uiActual != uiExpected)
                    {
                        if (iDiffering == 0)
                        {
                            kFirst << std::hex << "pixel (" << std::dec << x << ", " << y << ") " << std::hex
                                   << uiActual << " instead of " << uiExpected
                                   << (bInside ? "" : " (outside the clip)");
                        }
                        ++iDiffering;
                    }
                }
            }
            if (iDiffering != 0 && ++iFailures <= 4)
            {
                ADD_FAILURE() << "clip (" << c.x0 << ", " << c.y0 << ")-(" << c.x1 << ", " << c.y1
                              << "): " << iDiffering << " pixels differ, the first " << kFirst.str();
            }
        }
        EXPECT_EQ(0, iFailures) << "clips that change pixels";
    }

    // The two screen formats: one with, one without its own alpha.
    static std::vector<Vrel::BitmapType> Formats() { return {Vrel::BM_RGB565, Vrel::BM_ARGB32}; }
    static std::string FormatName(Vrel::BitmapType eType)
    {
        return eType == Vrel::BM_RGB565 ? "RGB565" : "ARGB32";
    }

    // Texturing with the texture and mode, the origin and axes (x, y, z each).
    void Use(Vrel_Texture* pkTexture, int iMode, const float (&avPlane)[9], int iAlpha)
    {
        State().Set(RS::TEXTUREENABLE, true);
        State().Set(RS::TEXTURE, static_cast<void*>(pkTexture));
        State().Set(RS::TEXTUREMODE, iMode);
        State().Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_NORMAL));
        for (int i = 0; i < 9; ++i)
        {
            State().Set(static_cast<RS::RenderStates>(RS::TEXORIGINX + i), avPlane[i]);
        }
        State().Set(RS::ALPHAENABLE, iAlpha != 255);
        State().Set(RS::ALPHA, iAlpha);
    }

    // A 32 x 32 texture of the format whose texels differ from their neighbours.
    Vrel_Texture* Pattern(Vrel::BitmapType eType)
    {
        Vrel_Texture* pkTexture = m_pkScreen->CreateTexture(eType, 32, 32, 0);
        m_apkTextures.push_back(pkTexture);
        for (Qe_UInt y = 0; y < 32; ++y)
        {
            for (Qe_UInt x = 0; x < 32; ++x)
            {
                Put(pkTexture->GetBitmap(0), x, y, GroundPixel(eType, 3 * x + 17 * y, 5 * y + x));
            }
        }
        return pkTexture;
    }
};

std::vector<Vrel_Coord2D> Rect(float x0, float y0, float x1, float y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The polygon drawn from a copy (extrusion moves the vertices it is given).
void Polygon(Vrel_Bitmap* pkBitmap, std::vector<Vrel_Coord2D> akVertices, Vrel_Color kColor, Qe_UInt ulFlags)
{
    pkBitmap->DrawPolygon(akVertices.data(), static_cast<Qe_UInt>(akVertices.size()), kColor, ulFlags);
}

struct PolygonCase
{
    const char* pcName;
    std::vector<Vrel_Coord2D> akVertices;
};

std::vector<PolygonCase> PolygonCases()
{
    std::vector<Vrel_Coord2D> akStar;
    for (int i = 0; i < 10; ++i)
    {
        const float vRadius = (i % 2 == 0) ? 20.3f : 8.6f;
        const float vAngle = 0.3f + 3.1415927f * i / 5;
        akStar.push_back({31.7f + vRadius * std::cos(vAngle), 23.2f + vRadius * std::sin(vAngle)});
    }
    return {
        // As a translucent filled rectangle of the wrapper from x = 410.5 lies in its screen.
        {"rectangle from a half pixel", Rect(10.5f, 5.5f, 40.25f, 30.75f)},
        {"rectangle on pixel edges", Rect(7, 9, 51, 38)},
        {"thin rectangle", Rect(20.5f, 3.2f, 21.3f, 44.6f)},
        {"triangle", {{3.3f, 4.7f}, {60.2f, 17.1f}, {24.6f, 45.9f}}},
        {"star", akStar},
        {"beyond the bitmap", {{-30.5f, 10.25f}, {70.75f, -6.5f}, {90.1f, 60.3f}, {12.2f, 44.4f}}},
    };
}
} // namespace

// Translucent fills are what the graphics wrapper draws for a filled rectangle below full alpha: the
// plain fill at the render state's alpha.
TEST_F(ClipSelectsPixelsTest, TranslucentAndOpaquePlainFills)
{
    for (Vrel::BitmapType eType : Formats())
    {
        for (const PolygonCase& c : PolygonCases())
        {
            for (int iAlpha : {128, 255})
            {
                const std::string kName =
                    FormatName(eType) + " " + c.pcName + " alpha " + std::to_string(iAlpha);
                ExpectClipSelectsPixels(kName, eType, c.akVertices,
                                        [&](Vrel_Bitmap* pkBitmap)
                                        {
                                            State().Set(RS::ALPHAENABLE, iAlpha != 255);
                                            State().Set(RS::ALPHA, iAlpha);
                                            Polygon(pkBitmap, c.akVertices,
                                                    pkBitmap->ColorFromARGB(255, 200, 40, 90),
                                                    B::POLY_USE_RENDERSTATE);
                                        });
            }
        }
    }
    State().Set(RS::ALPHAENABLE, false);
}

TEST_F(ClipSelectsPixelsTest, AntiAliasedFills)
{
    for (Vrel::BitmapType eType : Formats())
    {
        for (const PolygonCase& c : PolygonCases())
        {
            for (int iAlpha : {128, 255})
            {
                const std::string kName =
                    FormatName(eType) + " " + c.pcName + " alpha " + std::to_string(iAlpha);
                ExpectClipSelectsPixels(kName, eType, c.akVertices,
                                        [&](Vrel_Bitmap* pkBitmap)
                                        {
                                            State().Set(RS::ALPHAENABLE, iAlpha != 255);
                                            State().Set(RS::ALPHA, iAlpha);
                                            Polygon(pkBitmap, c.akVertices,
                                                    pkBitmap->ColorFromARGB(255, 30, 220, 140),
                                                    B::POLY_USE_RENDERSTATE | B::POLY_ANTIALIAS);
                                        });
            }
        }
    }
    State().Set(RS::ALPHAENABLE, false);
}

// Textured quads, affine and in perspective, as the rotation transition draws its planes.
TEST_F(ClipSelectsPixelsTest, TexturedQuads)
{
    for (Vrel::BitmapType eType : Formats())
    {
        Vrel_Texture* pkTexture = Pattern(eType);
        const std::vector<Vrel_Coord2D> akQuad = {
            {6.4f, 9.3f}, {50.2f, 2.6f}, {58.9f, 40.1f}, {11.7f, 44.8f}};
        for (int iAlpha : {255, 160})
        {
            // The texture's square on a turned parallelogram.
            const float avAffine[9] = {6.4f, 9.3f, 0, 43.8f, -6.7f, 0, 5.3f, 35.5f, 0};
            ExpectClipSelectsPixels(FormatName(eType) + " affine alpha " + std::to_string(iAlpha), eType,
                                    akQuad,
                                    [&](Vrel_Bitmap* pkBitmap)
                                    {
                                        Use(pkTexture, RS::TM_PLANE2D, avAffine, iAlpha);
                                        Polygon(pkBitmap, akQuad, 0, B::POLY_USE_RENDERSTATE);
                                    });
        }

        // A square turned about the vertical axis and drawn as a 3D primitive, as bitmap planes are.
        for (float vAngle : {25.0f, 70.0f, 140.0f})
        {
            const float a = vAngle * 3.1415927f / 180.0f;
            const Vrel_Vector3 kU(40 * std::cos(a), 0, 40 * std::sin(a));
            const Vrel_Vector3 kV(0, 36, 0);
            const Vrel_Vector3 kOrigin(-kU.x / 2, -18, 70 - kU.z / 2);
            const float avPlane[9] = {kOrigin.x, kOrigin.y, kOrigin.z, kU.x, kU.y, kU.z, kV.x, kV.y, kV.z};
            const auto sum = [](const Vrel_Vector3& a, const Vrel_Vector3& b)
            { return Vrel_Vector3(a.x + b.x, a.y + b.y, a.z + b.z); };
            const Vrel_Vector3 akCorners[4] = {kOrigin, sum(kOrigin, kV), sum(sum(kOrigin, kU), kV),
                                               sum(kOrigin, kU)};
            Vrel_Primitive* pkQuad = m_pkScreen->CreatePrimitive(Vrel_Primitive::CLF_XYZ, 4, 0);
            std::memcpy(pkQuad->Lock(Vrel_Primitive::BT_COORD, Vrel_Primitive::LF_WRITEONLY), akCorners,
                        sizeof(akCorners));
            pkQuad->Unlock(Vrel_Primitive::BT_COORD);
            std::vector<Vrel_Coord2D> akProjected;
            const auto view = [](Vrel_Bitmap* pkBitmap)
            { pkBitmap->SetView(1.0f, Vrel_Vector2(1, 1), Vrel_Vector2(0, 0), 1.0f, 1000.0f, 60.0f); };
            {
                Vrel_Bitmap* pkProbe = Make(eType, cuiWidth, cuiHeight);
                view(pkProbe);
                for (const Vrel_Vector3& kCorner : akCorners)
                {
                    Vrel_Vector2 kPixel;
                    if (pkProbe->ProjectPoint(kCorner, kPixel, nullptr))
                    {
                        akProjected.push_back({kPixel.x, kPixel.y});
                    }
                }
            }
            for (int iAlpha : {255, 128})
            {
                std::ostringstream kName;
                kName << FormatName(eType) << " perspective, turned " << vAngle << " alpha " << iAlpha;
                ExpectClipSelectsPixels(kName.str(), eType, akProjected,
                                        [&](Vrel_Bitmap* pkBitmap)
                                        {
                                            view(pkBitmap);
                                            Use(pkTexture, RS::TM_PLANE3D, avPlane, iAlpha);
                                            pkBitmap->DrawPrimitive(pkQuad, B::PRIM_FILLED);
                                        });
            }
            pkQuad->Release();
        }
    }
    State().Set(RS::TEXTUREENABLE, false);
    State().Set(RS::ALPHAENABLE, false);
}

// Lines of several slopes and widths, anti-aliased in both qualities as the wrapper draws them (round
// start) and without anti-aliasing, some reaching beyond the bitmap.
TEST_F(ClipSelectsPixelsTest, Lines)
{
    struct Line
    {
        Vrel_Vector2 kStart;
        Vrel_Vector2 kEnd;
    };
    const Line akLines[] = {
        {{3.2f, 4.6f}, {58.7f, 41.3f}},    // shallow diagonal
        {{5.5f, 2.25f}, {30.1f, 45.8f}},   // steep
        {{60.3f, 3.7f}, {4.4f, 44.1f}},    // falling to the left
        {{2.5f, 20.5f}, {61.5f, 24.25f}},  // nearly horizontal
        {{40.25f, 1.5f}, {40.25f, 46.5f}}, // vertical on a half pixel
        {{10.1f, 30.3f}, {10.9f, 30.8f}},  // shorter than wide
        {{-20.6f, 50.2f}, {80.3f, -3.9f}}, // through the bitmap
    };
    const float avWidths[] = {1.0f, 2.0f, 3.5f, 6.25f};
    const Qe_UInt auiQualities[] = {B::LINE_ANTIALIAS, B::LINE_HQAA | B::LINE_ANTIALIAS, B::LINE_NONE};
    for (Vrel::BitmapType eType : Formats())
    {
        for (const Line& l : akLines)
        {
            for (float vWidth : avWidths)
            {
                for (Qe_UInt uiQuality : auiQualities)
                {
                    std::ostringstream kName;
                    kName << FormatName(eType) << " (" << l.kStart.x << ", " << l.kStart.y << ")-("
                          << l.kEnd.x << ", " << l.kEnd.y << ") width " << vWidth
                          << (uiQuality & B::LINE_HQAA ? " high quality"
                                                       : (uiQuality & B::LINE_ANTIALIAS ? "" : " plain"));
                    const std::vector<Vrel_Coord2D> akEnds = {{l.kStart.x, l.kStart.y}, {l.kEnd.x, l.kEnd.y}};
                    ExpectClipSelectsPixels(
                        kName.str(), eType, akEnds,
                        [&](Vrel_Bitmap* pkBitmap)
                        {
                            pkBitmap->DrawLine(l.kStart, l.kEnd, pkBitmap->ColorFromARGB(255, 230, 30, 30),
                                               uiQuality | B::LINE_ROUND_START, vWidth, 0.0f);
                        });
                }
            }
        }
    }
}

// Dots, as the wrapper draws filled circles: the two-by-two block of the smallest and the discs, inside
// the bitmap and across each of its edges and a corner.
TEST_F(ClipSelectsPixelsTest, Dots)
{
    const Vrel_Coord2D akCentres[] = {{20.3f, 20.6f}, {33.0f, 17.5f}, {41.75f, 30.0f},
                                      {0.3f, 21.3f},  {3.3f, 26.4f},  {28.4f, 0.2f},
                                      {62.7f, 17.2f}, {45.2f, 47.6f}, {0.6f, 0.3f}};
    const Qe_UInt auiQualities[] = {B::DOT_NONE, B::DOT_ANTIALIAS, B::DOT_ANTIALIAS | B::DOT_HQAA};
    for (Vrel::BitmapType eType : Formats())
    {
        for (const Vrel_Coord2D& kCentre : akCentres)
        {
            for (float vRadius : {0.4f, 1.0f, 2.3f, 5.6f, 9.1f})
            {
                for (Qe_UInt uiQuality : auiQualities)
                {
                    std::ostringstream kName;
                    kName << FormatName(eType) << " (" << kCentre.x << ", " << kCentre.y << ") radius "
                          << vRadius << " flags " << std::hex << uiQuality;
                    ExpectClipSelectsPixels(kName.str(), eType, {kCentre},
                                            [&](Vrel_Bitmap* pkBitmap) {
                                                pkBitmap->DrawDot(kCentre.x, kCentre.y, vRadius,
                                                                  pkBitmap->ColorFromARGB(255, 230, 30, 30),
                                                                  uiQuality);
                                            });
                }
            }
        }
    }
}

// A dot that crosses an edge of the bitmap has, inside it, the pixels of the same dot drawn inside a
// larger bitmap: where the dot's box starts left of or above the bitmap, its pixels are counted from the
// same corner. The centres and radii are exact in binary, so that moving them changes no fraction.
TEST_F(ClipSelectsPixelsTest, DotsAcrossAnEdgeAreTheSameDotsInALargerBitmap)
{
    const Qe_UInt cuiMargin = 16;
    const Vrel_Coord2D akCentres[] = {{-0.625f, 21.25f}, {-0.375f, 12.5f}, {3.375f, 26.5f}, {9.3125f, 24.375f},
                                      {28.5f, -0.875f},  {37.25f, 3.125f}, {62.75f, 17.125f},
                                      {63.25f, 20.5f},   {45.25f, 47.625f}, {-1.375f, -0.25f},
                                      {64.25f, 48.5f}};
    const Qe_UInt auiQualities[] = {B::DOT_NONE, B::DOT_ANTIALIAS, B::DOT_ANTIALIAS | B::DOT_HQAA};
    for (Vrel::BitmapType eType : Formats())
    {
        Vrel_Bitmap* pkSmall = Make(eType, cuiWidth, cuiHeight);
        Vrel_Bitmap* pkLarge = Make(eType, cuiWidth + 2 * cuiMargin, cuiHeight + 2 * cuiMargin);
        pkSmall->SetCliprect(0, 0, cuiWidth - 1, cuiHeight - 1);
        pkLarge->SetCliprect(0, 0, cuiWidth + 2 * cuiMargin - 1, cuiHeight + 2 * cuiMargin - 1);
        for (const Vrel_Coord2D& kCentre : akCentres)
        {
            for (float vRadius : {0.5f, 1.0f, 2.75f, 5.5f, 10.75f})
            {
                for (Qe_UInt uiQuality : auiQualities)
                {
                    std::ostringstream kName;
                    kName << FormatName(eType) << " (" << kCentre.x << ", " << kCentre.y << ") radius "
                          << vRadius << " flags " << std::hex << uiQuality;
                    SCOPED_TRACE(kName.str());
                    Ground(pkSmall);
                    // The same ground under the dot in both: the pattern repeats every 256 pixels.
                    for (Qe_UInt y = 0; y < pkLarge->GetHeight(); ++y)
                    {
                        for (Qe_UInt x = 0; x < pkLarge->GetWidth(); ++x)
                        {
                            Put(pkLarge, x, y, GroundPixel(eType, x + 256 - cuiMargin, y + 256 - cuiMargin));
                        }
                    }
                    const Vrel_Color kColor = pkSmall->ColorFromARGB(255, 200, 40, 90);
                    pkSmall->DrawDot(kCentre.x, kCentre.y, vRadius, kColor, uiQuality);
                    pkLarge->DrawDot(kCentre.x + cuiMargin, kCentre.y + cuiMargin, vRadius, kColor, uiQuality);
                    int iDiffering = 0;
                    for (Qe_UInt y = 0; y < cuiHeight; ++y)
                    {
                        for (Qe_UInt x = 0; x < cuiWidth; ++x)
                        {
                            const Qe_UInt uiExpected = Get(pkLarge, x + cuiMargin, y + cuiMargin);
                            const Qe_UInt uiActual = Get(pkSmall, x, y);
                            if (uiActual != uiExpected && ++iDiffering <= 2)
                            {
                                ADD_FAILURE() << std::hex << "pixel (" << std::dec << x << ", " << y << ") "
                                              << std::hex << uiActual << " instead of " << uiExpected;
                            }
                        }
                    }
                    EXPECT_EQ(0, iDiffering);
                }
            }
        }
    }
}

// Stretched and turned pictures, sampled nearest and bilinear.
TEST_F(ClipSelectsPixelsTest, StretchedAndTurnedPictures)
{
    for (Vrel::BitmapType eType : Formats())
    {
        Vrel_Bitmap* pkPicture = Make(eType, 32, 32);
        for (Qe_UInt y = 0; y < 32; ++y)
        {
            for (Qe_UInt x = 0; x < 32; ++x)
            {
                Put(pkPicture, x, y, GroundPixel(eType, 3 * x + 17 * y, 5 * y + x));
            }
        }
        // A picture with its own alpha, as the wrapper turns them.
        Vrel_Bitmap* pkTranslucent = Make(Vrel::BM_ARGB32, 32, 32);
        for (Qe_UInt y = 0; y < 32; ++y)
        {
            for (Qe_UInt x = 0; x < 32; ++x)
            {
                Put(pkTranslucent, x, y,
                    (GroundPixel(Vrel::BM_ARGB32, 7 * x + y, 3 * y + 2 * x) & 0xFFFFFF) | ((x * 8 + y) & 0xFF)
                                                                                              << 24);
            }
        }
        const std::vector<Vrel_Coord2D> akCorners = {{5, 7}, {50, 40}};
        for (Qe_UInt uiFlags : {0u, static_cast<Qe_UInt>(B::BLIT_BILINEAR)})
        {
            const std::string kName = FormatName(eType) + (uiFlags != 0 ? " bilinear" : " nearest");
            ExpectClipSelectsPixels(
                kName + " stretched up", eType, akCorners,
                [&](Vrel_Bitmap* pkBitmap)
                { pkBitmap->StretchBlit(pkPicture, 32, 32, 0, 0, 45, 33, 5, 7, uiFlags, 255, 0); });
            ExpectClipSelectsPixels(
                kName + " stretched down", eType, akCorners,
                [&](Vrel_Bitmap* pkBitmap)
                { pkBitmap->StretchBlit(pkPicture, 32, 32, 0, 0, 21, 19, 5, 7, uiFlags, 200, 0); });
            for (float vAngle : {0.6f, 2.2f, -1.1f})
            {
                ExpectClipSelectsPixels(kName + " turned " + std::to_string(vAngle), eType, akCorners,
                                        [&](Vrel_Bitmap* pkBitmap)
                                        {
                                            pkBitmap->RotBlit(pkPicture, 32, 32, 0, 0, 30.3f, 22.7f, vAngle,
                                                              uiFlags, 1.2f, 0.9f, 0.5f, 0.5f, 255, 0);
                                        });
                ExpectClipSelectsPixels(
                    kName + " turned with alpha " + std::to_string(vAngle), eType, akCorners,
                    [&](Vrel_Bitmap* pkBitmap)
                    {
                        pkBitmap->RotBlitAlpha(pkTranslucent, nullptr, 32, 32, 0, 0, 30.3f, 22.7f, vAngle,
                                               uiFlags, 1.2f, 0.9f, 0.5f, 0.5f, 180);
                    });
            }
        }
    }
}
