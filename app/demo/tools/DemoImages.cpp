/*
 * Generates the demo's PNG images from vector drawings. Each entry in a table ties an image ID to
 * a file name, a pixel size and a drawing function. WriteImages starts the renderer, makes a small
 * screen and then, in ID order, builds a CCanvas per entry, runs the drawing and writes the result
 * through libpng. A drawing is a list of shapes; each shape is a list of polygons that either add
 * coverage or cut it away. The renderer's anti-aliased fill into an 8-bit mask gives each pixel's
 * coverage, and the canvas blends colours in premultiplied floats. ImageFiles reads the same
 * table, so the listed and written files agree.
 */
#include "app/demo/tools/DemoImages.h"

#include "app/demo/tools/DemoIDs.h"

#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/Vrel_Vector2.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace demo
{
namespace
{
// Points in canvas pixel units, with y growing downwards; handed to the renderer's polygon fill as
// they are.
typedef std::vector<Vrel_Coord2D> Poly_t;

const float cvPi = 3.14159265f;

// One step of a shape: a polygon that adds to its coverage or cuts out of it.
struct Step_t
{
    Poly_t kPoly;
    // True when the polygon removes coverage built by earlier steps instead of adding to it.
    bool bCut;
};
typedef std::vector<Step_t> Shape_t;

// Wraps one polygon as a shape with a single adding step; the building block for the + and -
// operators below.
Shape_t Add(const Poly_t& kPoly)
{
    return {{kPoly, false}};
}
// Appends B's steps after A's. Order matters, because a cut only removes coverage built before it:
// in Add(P) - Add(Q) + Add(R), R can fill the hole Q made.
Shape_t operator+(Shape_t kA, const Shape_t& kB)
{
    kA.insert(kA.end(), kB.begin(), kB.end());
    return kA;
}
// Flips every step of B, so adds become cuts and cuts become adds. For example, A - (B - C) cuts B
// out of A and then adds C back.
Shape_t operator-(Shape_t kA, const Shape_t& kB)
{
    for (const Step_t& rkStep : kB)
    {
        kA.push_back({rkStep.kPoly, !rkStep.bCut});
    }
    return kA;
}

// Corners run clockwise on the screen, starting at the top-left.
Poly_t Rect(float vX, float vY, float vW, float vH)
{
    return {{vX, vY}, {vX + vW, vY}, {vX + vW, vY + vH}, {vX, vY + vH}};
}

// Places iSteps points evenly by angle, starting at 3 o'clock and running clockwise on the screen
// because y points down; the first point is not repeated at the end.
Poly_t Ellipse(float vCX, float vCY, float vRX, float vRY, int iSteps = 96)
{
    Poly_t kPoly;
    for (int i = 0; i < iSteps; ++i)
    {
        const float vA = 2.0f * cvPi * static_cast<float>(i) / static_cast<float>(iSteps);
        kPoly.push_back({vCX + vRX * std::cos(vA), vCY + vRY * std::sin(vA)});
    }
    return kPoly;
}

Poly_t Circle(float vCX, float vCY, float vR)
{
    return Ellipse(vCX, vCY, vR, vR);
}

// The radius is clamped to half the shorter side so opposite arcs cannot cross. For example,
// RoundRect(0, 2, 240, 8, 4) keeps r = 4, which gives fully round ends. Each corner adds 13 points
// over 90 degrees (52 in all), from top-right through bottom-right, bottom-left and top-left.
Poly_t RoundRect(float vX, float vY, float vW, float vH, float vR)
{
    vR = std::min(vR, std::min(vW, vH) * 0.5f);
    Poly_t kPoly;
    const float afCorners[4][3] = {{vX + vW - vR, vY + vR, -90.0f},
                                   {vX + vW - vR, vY + vH - vR, 0.0f},
                                   {vX + vR, vY + vH - vR, 90.0f},
                                   {vX + vR, vY + vR, 180.0f}};
    for (const auto& rkCorner : afCorners)
    {
        for (int i = 0; i <= 12; ++i)
        {
            const float vA = (rkCorner[2] + 90.0f * static_cast<float>(i) / 12.0f) * cvPi / 180.0f;
            kPoly.push_back({rkCorner[0] + vR * std::cos(vA), rkCorner[1] + vR * std::sin(vA)});
        }
    }
    return kPoly;
}

// A band of the given width along a line.
Poly_t Bar(float vX1, float vY1, float vX2, float vY2, float vWidth)
{
    // The two endpoints must differ, because the length is a divisor below.
    const float vDX = vX2 - vX1;
    const float vDY = vY2 - vY1;
    const float vLength = std::sqrt(vDX * vDX + vDY * vDY);
    // (vNX, vNY) is the line's normal scaled to half the width. For Bar(12, 6, 4, 42, 3): d = (-8,
    // 36), length ≈ 36.9, normal ≈ (-1.46, -0.33). The four corners sit on both sides of each
    // endpoint.
    const float vNX = -vDY / vLength * vWidth * 0.5f;
    const float vNY = vDX / vLength * vWidth * 0.5f;
    return {{vX1 + vNX, vY1 + vNY}, {vX2 + vNX, vY2 + vNY}, {vX2 - vNX, vY2 - vNY}, {vX1 - vNX, vY1 - vNY}};
}

// A piece of a ring between two angles in degrees (0 at 3 o'clock, clockwise on the screen).
Poly_t RingSector(float vCX, float vCY, float vR0, float vR1, float vA0, float vA1)
{
    // Runs along the outer arc from vA0 to vA1 and then back along the inner arc, which closes the
    // band into one polygon.
    Poly_t kPoly;
    const int iSteps = 48;
    for (int i = 0; i <= iSteps; ++i)
    {
        const float vA = (vA0 + (vA1 - vA0) * static_cast<float>(i) / iSteps) * cvPi / 180.0f;
        kPoly.push_back({vCX + vR1 * std::cos(vA), vCY + vR1 * std::sin(vA)});
    }
    for (int i = iSteps; i >= 0; --i)
    {
        const float vA = (vA0 + (vA1 - vA0) * static_cast<float>(i) / iSteps) * cvPi / 180.0f;
        kPoly.push_back({vCX + vR0 * std::cos(vA), vCY + vR0 * std::sin(vA)});
    }
    return kPoly;
}

// Makes 2 × iPoints vertices that alternate between the outer and inner radius, spaced π / iPoints
// apart, with the first tip pointing straight up. For Star(24, 25, 22, 9, 5), the vertices are 36°
// apart and the first tip is at (24, 3).
Poly_t Star(float vCX, float vCY, float vOuter, float vInner, int iPoints)
{
    Poly_t kPoly;
    for (int i = 0; i < 2 * iPoints; ++i)
    {
        const float vR = (i % 2 == 0) ? vOuter : vInner;
        const float vA = -cvPi * 0.5f + cvPi * static_cast<float>(i) / static_cast<float>(iPoints);
        kPoly.push_back({vCX + vR * std::cos(vA), vCY + vR * std::sin(vA)});
    }
    return kPoly;
}

// Moves and scales a polygon.
Poly_t Place(Poly_t kPoly, float vScale, float vX, float vY)
{
    for (Vrel_Coord2D& rkPoint : kPoly)
    {
        rkPoint.x = rkPoint.x * vScale + vX;
        rkPoint.y = rkPoint.y * vScale + vY;
    }
    return kPoly;
}

// Moves every step of the shape and keeps each step's bCut flag.
Shape_t Place(Shape_t kShape, float vScale, float vX, float vY)
{
    for (Step_t& rkStep : kShape)
    {
        rkStep.kPoly = Place(rkStep.kPoly, vScale, vX, vY);
    }
    return kShape;
}

// A picture in straight-alpha colours, painted shape by shape: each shape's coverage comes from the
// renderer's anti-aliased polygon fill into an 8-bit alpha bitmap.
class CCanvas
{
public:
    // Both float buffers start at zero, which is a fully transparent picture. The mask is an
    // alpha-only bitmap of the canvas size, made through the screen. It may be null; Paint and
    // IsValid check for that.
    CCanvas(Vrel_Screen* pkScreen, int iWidth, int iHeight)
        : m_pkScreen(pkScreen), m_iWidth(iWidth), m_iHeight(iHeight),
          m_avPixels(static_cast<size_t>(iWidth) * iHeight * 4, 0.0f),
          m_avCoverage(static_cast<size_t>(iWidth) * iHeight, 0.0f)
    {
        m_pkMask = m_pkScreen->CreateBitmap(Vrel::BM_ALPHA8, static_cast<Qe_UInt>(iWidth),
                                            static_cast<Qe_UInt>(iHeight), Vrel::BBT_VREL, nullptr);
    }
    // Releases the mask the canvas made. Copying is deleted below because two copies would release
    // the same mask.
    ~CCanvas()
    {
        if (m_pkMask != nullptr)
        {
            m_pkMask->Release();
        }
    }
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }

    // Paints the shape in the colour (0xAARRGGBB) over what is there.
    void Paint(unsigned uiColor, const Shape_t& kShape)
    {
        // A canvas without a mask paints nothing.
        if (m_pkMask == nullptr)
        {
            return;
        }
        // Coverage is reset for every shape, so a cut only affects this shape's own steps and
        // never the colours painted earlier.
        std::fill(m_avCoverage.begin(), m_avCoverage.end(), 0.0f);
        for (const Step_t& rkStep : kShape)
        {
            // The mask is cleared before each step, so it holds only that step's polygon.
            m_pkMask->Clear(m_pkMask->ColorFromARGB(0, 0, 0, 0));
            Poly_t kPoly = rkStep.kPoly;
            m_pkMask->DrawPolygon(kPoly.data(), static_cast<Qe_UInt>(kPoly.size()),
                                  m_pkMask->ColorFromARGB(255, 255, 255, 255), Vrel_Bitmap::POLY_ANTIALIAS);
            const Qe_UByte* pubMask = static_cast<const Qe_UByte*>(m_pkMask->Lock());
            const Qe_UInt uiPitch = m_pkMask->GetPitch();
            // Rows are read with the bitmap's pitch, not the width, because a row of the mask can
            // be longer than the canvas row.
            for (int y = 0; y < m_iHeight; ++y)
            {
                for (int x = 0; x < m_iWidth; ++x)
                {
                    const float vCover = static_cast<float>(pubMask[y * uiPitch + x]) / 255.0f;
                    float& rvCoverage = m_avCoverage[static_cast<size_t>(y) * m_iWidth + x];
                    // An adding step takes the maximum, so overlapping parts of one shape are not
                    // counted twice. A cutting step scales by what is left uncovered. For example,
                    // coverage 0.8 cut by a cover of 0.5 becomes 0.4.
                    rvCoverage = rkStep.bCut ? rvCoverage * (1.0f - vCover) : std::max(rvCoverage, vCover);
                }
            }
            // Unlocks the whole bitmap; the corner coordinates are inclusive.
            m_pkMask->Unlock(0, 0, static_cast<Qe_UInt>(m_iWidth - 1), static_cast<Qe_UInt>(m_iHeight - 1));
        }
        // Splits 0xAARRGGBB into a 0–1 alpha and three 0–1 channels.
        const float vAlpha = static_cast<float>(uiColor >> 24) / 255.0f;
        const float avColor[3] = {static_cast<float>((uiColor >> 16) & 0xFF) / 255.0f,
                                  static_cast<float>((uiColor >> 8) & 0xFF) / 255.0f,
                                  static_cast<float>(uiColor & 0xFF) / 255.0f};
        for (size_t i = 0; i < m_avCoverage.size(); ++i)
        {
            const float vA = m_avCoverage[i] * vAlpha;
            // Pixels the shape misses keep their value, and so does every pixel when the colour's
            // alpha is 0.
            if (vA <= 0.0f)
            {
                continue;
            }
            float* pvPixel = &m_avPixels[i * 4];
            for (int c = 0; c < 3; ++c)
            {
                // Source-over blend in premultiplied form. For steam at 0x99FFFFFF (alpha 0.6) on
                // full coverage, each channel becomes 0.6 + 0.4 × old, and alpha becomes 0.6 + 0.4
                // × old alpha.
                pvPixel[c] = avColor[c] * vA + pvPixel[c] * (1.0f - vA); // premultiplied
            }
            pvPixel[3] = vA + pvPixel[3] * (1.0f - vA);
        }
    }

    void Paint(unsigned uiColor, const Poly_t& kPoly) { Paint(uiColor, Add(kPoly)); }

    bool IsValid() const { return m_pkMask != nullptr; }

    // The picture as 8-bit straight-alpha RGBA rows.
    std::vector<unsigned char> RGBA() const
    {
        // Un-premultiplies each pixel by dividing by its alpha, clamps to 1 and rounds to 0–255.
        // For example, a premultiplied red of 0.3 at alpha 0.6 gives 0.5, which rounds to 128. A
        // pixel with zero alpha becomes transparent black.
        std::vector<unsigned char> aubRGBA(m_avPixels.size());
        for (size_t i = 0; i < m_avPixels.size(); i += 4)
        {
            const float vA = m_avPixels[i + 3];
            for (int c = 0; c < 3; ++c)
            {
                const float vValue = vA > 0.0f ? m_avPixels[i + c] / vA : 0.0f;
                aubRGBA[i + c] = static_cast<unsigned char>(std::lround(std::min(1.0f, vValue) * 255.0f));
            }
            aubRGBA[i + 3] = static_cast<unsigned char>(std::lround(std::min(1.0f, vA) * 255.0f));
        }
        return aubRGBA;
    }

private:
    // Used only in the constructor, to create the mask.
    Vrel_Screen* m_pkScreen;
    int m_iWidth;
    int m_iHeight;
    // Row-major, four floats per pixel, with colour channels already multiplied by alpha.
    std::vector<float> m_avPixels; // premultiplied RGBA
    // One float per pixel; scratch space for the shape being painted.
    std::vector<float> m_avCoverage;
    Vrel_Bitmap* m_pkMask = nullptr;
};

// Returns false if the file cannot be opened, libpng cannot be set up or libpng reports an error;
// the file is closed on each of these paths.
bool WritePNG(const std::string& kPath, const CCanvas& rkCanvas)
{
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    png_structp pkPNG = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pkInfo = pkPNG != nullptr ? png_create_info_struct(pkPNG) : nullptr;
    if (pkInfo == nullptr)
    {
        png_destroy_write_struct(&pkPNG, nullptr);
        std::fclose(pkFile);
        return false;
    }
    // The rows are built before setjmp, so an error jump from libpng lands after the vector exists
    // and the returns below still destroy it.
    const std::vector<unsigned char> aubRGBA = rkCanvas.RGBA();
    // libpng jumps back here on an error during writing; this branch frees its structures and
    // closes the file.
    if (setjmp(png_jmpbuf(pkPNG)))
    {
        png_destroy_write_struct(&pkPNG, &pkInfo);
        std::fclose(pkFile);
        return false;
    }
    png_init_io(pkPNG, pkFile);
    // 8 bits per channel, RGBA and not interlaced, which matches RGBA()'s layout: each row is
    // Width × 4 bytes.
    png_set_IHDR(pkPNG, pkInfo, static_cast<png_uint_32>(rkCanvas.Width()), static_cast<png_uint_32>(rkCanvas.Height()),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pkPNG, pkInfo);
    for (int y = 0; y < rkCanvas.Height(); ++y)
    {
        png_write_row(pkPNG, aubRGBA.data() + static_cast<size_t>(y) * rkCanvas.Width() * 4);
    }
    png_write_end(pkPNG, nullptr);
    png_destroy_write_struct(&pkPNG, &pkInfo);
    // The result of fclose counts too, so a failed final flush reports failure.
    return std::fclose(pkFile) == 0;
}

// ---- the drawings -----------------------------------------------------------------------------------

const unsigned cuiOutline = 0xFF8A7F70;
// White cup body and saucer, painted over the slightly larger outline shapes so a rim of outline
// colour shows around them.
const unsigned cuiCup = 0xFFFFFFFF;

// What a cup holds.
struct Drink_t
{
    // Colour of the drink's top ellipse.
    unsigned uiSurface;
    unsigned uiTopping; // 0: none
    // Sizes the cup inside its 96-unit square. The foot stays at y 80–86, so smaller cups still
    // sit on the saucer.
    float vScale;       // 1 for a full cup, smaller for an espresso cup
    // Straight sides: the top and bottom half-widths are both 26 × vScale.
    bool bMug;
    // Draws a tall glass and ignores the other fields.
    bool bGlass;
};

// A cup of 96 × 96 units with its saucer, placed at (vX, vY) with the scale.
void DrawCup(CCanvas& rkCanvas, const Drink_t& rkDrink, float vScale, float vX, float vY)
{
    // s places the whole picture, while c (the drink's own scale) sizes the cup within it. Later
    // paints cover earlier ones, so each outline is painted before the body that sits on it.
    const float s = vScale;
    if (rkDrink.bGlass)
    {
        // A tall glass in three layers.
        const Poly_t kGlass = Place(RoundRect(30, 8, 36, 82, 4), s, vX, vY);
        rkCanvas.Paint(cuiOutline, Place(RoundRect(28, 6, 40, 86, 6), s, vX, vY));
        rkCanvas.Paint(0xFFF1E6D6, kGlass);
        rkCanvas.Paint(0xFF9B6A3F, Place(Rect(30, 36, 36, 24), s, vX, vY));
        rkCanvas.Paint(0xFFFFFBF4, Place(RoundRect(30, 8, 36, 20, 4), s, vX, vY));
        return;
    }
    // Saucer, then handle, then the body with its outline, then the drink's surface.
    rkCanvas.Paint(cuiOutline, Place(Ellipse(48, 86, 42, 8), s, vX, vY));
    rkCanvas.Paint(cuiCup, Place(Ellipse(48, 85, 39, 6), s, vX, vY));
    const float c = rkDrink.vScale;
    // The rim's height comes from c: c = 1 gives vTop 36, and c = 0.7 gives 51 with a top
    // half-width of 21 and a bottom half-width of 14.
    const float vTop = 86.0f - 50.0f * c;
    const float vHalf = (rkDrink.bMug ? 26.0f : 30.0f) * c;
    const float vBottomHalf = (rkDrink.bMug ? 26.0f : 20.0f) * c;
    // The handle is a ring: an outer ellipse minus an inner one, centred just right of the rim.
    // With c = 1 it sits at (80, 58) with radii 13 × 12 minus 7 × 6. It is painted before the
    // body, which then covers its left part.
    rkCanvas.Paint(cuiOutline, Place(Add(Ellipse(48 + vHalf + 2, vTop + 22 * c, 13 * c, 12 * c)) -
                                         Add(Ellipse(48 + vHalf + 2, vTop + 22 * c, 7 * c, 6 * c)),
                                     s, vX, vY));
    // A hexagon with cut corners at the bottom; its bottom edge is fixed at y 84 for every c.
    const Poly_t kBody = {{48 - vHalf, vTop},         {48 + vHalf, vTop},         {48 + vBottomHalf, 80},
                          {48 + vBottomHalf - 6, 84}, {48 - vBottomHalf + 6, 84}, {48 - vBottomHalf, 80}};
    const Poly_t kOutline = {{48 - vHalf - 2, vTop - 1},
                             {48 + vHalf + 2, vTop - 1},
                             {48 + vBottomHalf + 2, 80},
                             {48 + vBottomHalf - 5, 86},
                             {48 - vBottomHalf + 5, 86},
                             {48 - vBottomHalf - 2, 80}};
    rkCanvas.Paint(cuiOutline, Place(kOutline, s, vX, vY));
    rkCanvas.Paint(cuiCup, Place(kBody, s, vX, vY));
    // The rim ellipse, then the drink surface 2 units narrower inside it, then an optional topping
    // at 45% of the width.
    rkCanvas.Paint(cuiOutline, Place(Ellipse(48, vTop, vHalf + 1, 7 * c), s, vX, vY));
    rkCanvas.Paint(rkDrink.uiSurface, Place(Ellipse(48, vTop, vHalf - 2, 5 * c), s, vX, vY));
    if (rkDrink.uiTopping != 0)
    {
        rkCanvas.Paint(rkDrink.uiTopping, Place(Ellipse(48, vTop, vHalf * 0.45f, 2.6f * c), s, vX, vY));
    }
}

void DrinkImage(CCanvas& rkCanvas, int iID)
{
    // The defaults draw black coffee: a dark surface, no topping and a full-size cup.
    // IMG_KAFFEE_SCHWARZ and any unlisted ID keep them.
    Drink_t kDrink = {0xFF3B2314, 0, 1.0f, false, false};
    switch (iID)
    {
        case IMG_KAFFE_WEISS:
            kDrink.uiSurface = 0xFFA97C50;
            break;
        case IMG_ESPRESSO_MACCHIATO:
            kDrink = {0xFF4A2C1A, 0xFFFFF8EE, 0.7f, false, false};
            break;
        case IMG_ESPRESSO:
            kDrink = {0xFF2E1A0E, 0xFF6B4226, 0.7f, false, false};
            break;
        case IMG_CAPPUCCINO:
            kDrink = {0xFFE9DCC9, 0xFF8B5A33, 1.0f, false, false};
            break;
        case IMG_MOCHA:
            kDrink = {0xFF5C3A21, 0xFFE9DCC9, 0.8f, false, false};
            break;
        case IMG_LATTE_MACCHIATO:
            // Only the glass flag changes; DrawCup then ignores the other values.
            kDrink.bGlass = true;
            break;
        case IMG_HEISSE_SCHOKOLADE:
            kDrink = {0xFF5A3222, 0, 1.0f, true, false};
            break;
        case IMG_HEISSES_WASSER:
            kDrink = {0xFFBFE3F2, 0, 1.0f, true, false};
            break;
        default:
            break;
    }
    DrawCup(rkCanvas, kDrink, 1.0f, 0.0f, 0.0f);
}

void Splash(CCanvas& rkCanvas)
{
    // Fills the whole 800 × 480 picture, then a lighter disc behind the cup.
    rkCanvas.Paint(cuiDark, Rect(0, 0, 800, 480));
    rkCanvas.Paint(0xFF4E3A2E, Add(Circle(400, 215, 150)));
    // Steam: three wavy bands above the cup.
    for (int i = 0; i < 3; ++i)
    {
        // The three steam columns stand at x 355, 400 and 445. Each has 8 segments rising 9 units
        // each from y 150, and swings sideways by 7 × sin(k × 0.9).
        const float vX = 355.0f + 45.0f * static_cast<float>(i);
        Shape_t kSteam;
        for (int k = 0; k < 8; ++k)
        {
            const float vY0 = 150.0f - 9.0f * static_cast<float>(k);
            const float vY1 = vY0 - 9.0f;
            const float vX0 = vX + 7.0f * std::sin(static_cast<float>(k) * 0.9f);
            const float vX1 = vX + 7.0f * std::sin(static_cast<float>(k + 1) * 0.9f);
            // Round dots at the joints fill the gaps between bars. The whole column is one shape,
            // so overlaps at the translucent 0x99 alpha blend once and do not darken.
            kSteam = kSteam + Add(Bar(vX0, vY0, vX1, vY1, 6.0f)) + Add(Circle(vX1, vY1, 3.0f));
        }
        rkCanvas.Paint(0x99FFFFFF, kSteam);
    }
    // At scale 2.2, the 96-unit cup is 211.2 px wide; x = 400 − 105.6 centres it, with its top
    // edge at y 108.
    DrawCup(rkCanvas, {0xFF3B2314, 0xFFA97C50, 1.0f, false, false}, 2.2f, 400.0f - 48.0f * 2.2f, 108.0f);
}

void Flag(CCanvas& rkCanvas, bool bGerman)
{
    const float w = 48;
    const float h = 32;
    if (bGerman)
    {
        // Each of the first two stripes reaches 0.5 past where the next begins (h / 3 ≈ 10.67), so
        // the later stripe paints over the shared anti-aliased edge.
        rkCanvas.Paint(0xFF000000, Rect(0, 0, w, h / 3 + 0.5f));
        rkCanvas.Paint(0xFFDD0000, Rect(0, h / 3, w, h / 3 + 0.5f));
        rkCanvas.Paint(0xFFFFCE00, Rect(0, 2 * h / 3, w, h / 3));
        return;
    }
    // A blue field, then white and red diagonals, then a white and a red upright cross. Each pair
    // of bars is one shape, so their crossing is painted once.
    rkCanvas.Paint(0xFF012169, Rect(0, 0, w, h));
    rkCanvas.Paint(0xFFFFFFFF, Add(Bar(0, 0, w, h, 6.5f)) + Add(Bar(0, h, w, 0, 6.5f)));
    rkCanvas.Paint(0xFFC8102E, Add(Bar(0, 0, w, h, 2.2f)) + Add(Bar(0, h, w, 0, 2.2f)));
    rkCanvas.Paint(0xFFFFFFFF, Add(Rect(w / 2 - 5, 0, 10, h)) + Add(Rect(0, h / 2 - 5, w, 10)));
    rkCanvas.Paint(0xFFC8102E, Add(Rect(w / 2 - 3, 0, 6, h)) + Add(Rect(0, h / 2 - 3, w, 6)));
}

void ButtonImage(CCanvas& rkCanvas, unsigned uiBorder, unsigned uiFill)
{
    // The fill is inset by 2 px, which leaves a 2 px border of the border colour.
    rkCanvas.Paint(uiBorder, RoundRect(0, 0, 32, 32, 10));
    rkCanvas.Paint(uiFill, RoundRect(2, 2, 28, 28, 8));
}

// A stock container filled to the fraction, in the colour of its kind; an empty one has a red rim.
void StockImage(CCanvas& rkCanvas, unsigned uiColor, float vLevel)
{
    // The rim is white, or red when the container is empty; the dark interior is painted over it.
    rkCanvas.Paint(vLevel > 0.0f ? 0xFFFFFFFF : 0xFFE04B3A, RoundRect(6, 2, 28, 36, 6));
    rkCanvas.Paint(0xFF2A1E18, RoundRect(9, 5, 22, 30, 4));
    if (vLevel > 0.0f)
    {
        // The fill rises from the interior's bottom at y 35. For example, level 0.5 gives a height
        // of 15, from y 20 to 35, with a 4-unit radius that RoundRect clamps for thin fills.
        const float vHeight = 30.0f * vLevel;
        rkCanvas.Paint(uiColor, RoundRect(9, 35 - vHeight, 22, vHeight, 4));
    }
}

void SugarIcon(CCanvas& rkCanvas, unsigned uiFill, unsigned uiLine)
{
    // Two overlapping cubes; the upper-right one is painted last and covers part of the first.
    rkCanvas.Paint(uiLine, RoundRect(4, 18, 24, 24, 4));
    rkCanvas.Paint(uiFill, RoundRect(6, 20, 20, 20, 3));
    rkCanvas.Paint(uiLine, RoundRect(20, 6, 24, 24, 4));
    rkCanvas.Paint(uiFill, RoundRect(22, 8, 20, 20, 3));
}

void MilkIcon(CCanvas& rkCanvas, unsigned uiFill, unsigned uiLine)
{
    // A drop.
    const Shape_t kOuter = Add(Circle(24, 30, 14)) + Add(Poly_t{{24, 2}, {37, 24}, {11, 24}});
    const Shape_t kInner = Add(Circle(24, 30, 11.5f)) + Add(Poly_t{{24, 7}, {34.5f, 25}, {13.5f, 25}});
    rkCanvas.Paint(uiLine, kOuter);
    rkCanvas.Paint(uiFill, kInner);
}

void FreshIcon(CCanvas& rkCanvas, unsigned uiFill, unsigned uiLine)
{
    // A coffee bean, turned a little, with its crease.
    Poly_t kBean = Ellipse(0, 0, 13, 18);
    Poly_t kCrease;
    for (int i = 0; i <= 16; ++i)
    {
        const float t = static_cast<float>(i) / 16.0f;
        // The crease is a closed band: an S-curve from y −15 to 15, drawn 1.2 to the left going
        // down and 1.2 to the right coming back, which makes it 2.4 wide.
        kCrease.push_back({3.0f * std::sin(t * 2.0f * cvPi) - 1.2f, -15.0f + 30.0f * t});
    }
    for (int i = 16; i >= 0; --i)
    {
        const float t = static_cast<float>(i) / 16.0f;
        kCrease.push_back({3.0f * std::sin(t * 2.0f * cvPi) + 1.2f, -15.0f + 30.0f * t});
    }
    const float vTurn = 0.5f;
    // The bean and the crease are built around the origin and then turned together by 0.5 rad and
    // moved to (24, 24), so the crease stays inside the bean.
    for (Poly_t* pkPoly : {&kBean, &kCrease})
    {
        for (Vrel_Coord2D& rkPoint : *pkPoly)
        {
            const float x = rkPoint.x;
            const float y = rkPoint.y;
            rkPoint.x = 24.0f + x * std::cos(vTurn) - y * std::sin(vTurn);
            rkPoint.y = 24.0f + x * std::sin(vTurn) + y * std::cos(vTurn);
        }
    }
    rkCanvas.Paint(uiFill, kBean);
    rkCanvas.Paint(uiLine, kCrease);
}

void Meter(CCanvas& rkCanvas, int iSegments, int iFilled, unsigned uiOn, unsigned uiOff)
{
    const float vGap = 3.0f;
    // The segments and gaps fill 120 px: 4 segments are 27.75 wide each, and 8 segments are 12.375
    // wide each.
    const float vWidth = (120.0f - vGap * static_cast<float>(iSegments - 1)) / static_cast<float>(iSegments);
    for (int i = 0; i < iSegments; ++i)
    {
        // Rising bars: the level reads like a volume meter.
        const float vHeight = 8.0f + 16.0f * static_cast<float>(i + 1) / static_cast<float>(iSegments);
        // Bars share a bottom edge at y 24. With 4 segments they are 12, 16, 20 and 24 high. The
        // first iFilled bars get uiOn, so iFilled = 0 draws all of them in uiOff.
        rkCanvas.Paint(i < iFilled ? uiOn : uiOff,
                       RoundRect(static_cast<float>(i) * (vWidth + vGap), 24.0f - vHeight, vWidth, vHeight, 2.0f));
    }
}

void PaymentIcon(CCanvas& rkCanvas, int iID)
{
    switch (iID)
    {
        case IMG_PAY_MONEY:
            rkCanvas.Paint(0xFF3F7A3F, RoundRect(4, 14, 56, 34, 3));
            rkCanvas.Paint(0xFF7DBE7D, RoundRect(7, 17, 50, 28, 2));
            rkCanvas.Paint(0xFF3F7A3F, Circle(32, 31, 9));
            rkCanvas.Paint(0xFFB88A1E, Circle(46, 50, 10));
            rkCanvas.Paint(0xFFE8C14A, Circle(46, 50, 8));
            break;
        case IMG_PAY_CARD:
            rkCanvas.Paint(0xFF2F5D8C, RoundRect(4, 12, 56, 38, 5));
            rkCanvas.Paint(0xFF1B3A5A, Rect(4, 20, 56, 7));
            rkCanvas.Paint(0xFFE8C14A, RoundRect(10, 32, 12, 9, 2));
            rkCanvas.Paint(0xFFB9CDE2, Rect(30, 38, 24, 3));
            break;
        case IMG_PAY_SMART:
            rkCanvas.Paint(0xFF333333, RoundRect(18, 4, 28, 56, 5));
            rkCanvas.Paint(0xFF9FC5E8, Rect(21, 10, 22, 40));
            rkCanvas.Paint(0xFF777777, Circle(32, 55, 2.2f));
            break;
        // Covers IMG_PAY_CODE and any other ID.
        default: // voucher code: a ticket with notches and a bar code
        {
            // Circles centred on the left and right edges at y 32 cut half-round notches into the
            // ticket.
            const Shape_t kTicket =
                Add(RoundRect(4, 14, 56, 36, 3)) - Add(Circle(4, 32, 6)) - Add(Circle(60, 32, 6));
            rkCanvas.Paint(0xFFE08E2B, kTicket);
            Shape_t kCode;
            const float afBars[] = {1.5f, 3.0f, 1.5f, 1.5f, 3.0f, 1.5f, 3.0f, 1.5f};
            // Bars start at x 17 with 2-unit gaps. The widths add up to 16.5, so the last bar ends
            // at 47.5, roughly centred on the 4–60 ticket.
            float vX = 17.0f;
            for (float vW : afBars)
            {
                kCode = kCode + Add(Rect(vX, 22, vW, 20));
                vX += vW + 2.0f;
            }
            rkCanvas.Paint(0xFFFFFFFF, kCode);
            break;
        }
    }
}

void Spinner(CCanvas& rkCanvas, int iFrame)
{
    for (int i = 0; i < 8; ++i)
    {
        // Eight dots sit on a radius of 22 around (32, 32), 45° apart, with dot 0 at the top.
        const float vA = (static_cast<float>(i) * 45.0f - 90.0f) * cvPi / 180.0f;
        // The +8 keeps the modulo argument positive when i > iFrame. In frame 2, dot 2 has alpha
        // 255, dot 1 has 227 and dot 3 has age 7 and alpha 59, so the bright dot moves clockwise
        // from frame to frame.
        const int iAge = (iFrame - i + 8) % 8;
        const unsigned uiAlpha = static_cast<unsigned>(255 - iAge * 28);
        rkCanvas.Paint((uiAlpha << 24) | (cuiAccent & 0xFFFFFF),
                       Circle(32.0f + 22.0f * std::cos(vA), 32.0f + 22.0f * std::sin(vA), 5.5f));
    }
}

void HelpIcon(CCanvas& rkCanvas)
{
    rkCanvas.Paint(0xFFFFFFFF, Circle(16, 16, 14));
    // The question mark's hook is a ring sector from 180° to 405°: from 9 o'clock over the top and
    // round to the lower right. It is joined with a stem and a dot as one shape.
    rkCanvas.Paint(cuiDark, Add(RingSector(16, 12.5f, 3.2f, 6.4f, 180, 405)) + Add(Rect(14.4f, 16.5f, 3.2f, 4.5f)) +
                                Add(Circle(16, 24.5f, 2.0f)));
}

void ServiceIcon(CCanvas& rkCanvas)
{
    // The gear is an 8-point star joined with a radius-11 disc that fills the valleys (inner
    // radius 10.5), so the teeth run from 11 to 14. The centre hole of radius 4.5 is cut last.
    rkCanvas.Paint(0xFFFFFFFF, Add(Star(16, 16, 14, 10.5f, 8)) + Add(Circle(16, 16, 11)) - Add(Circle(16, 16, 4.5f)));
}

void CheckImage(CCanvas& rkCanvas)
{
    rkCanvas.Paint(0xFF4C9A2A, Circle(48, 48, 44));
    // Two bars form the check, and a disc at their joint rounds the corner.
    rkCanvas.Paint(0xFFFFFFFF, Add(Bar(26, 50, 42, 66, 9)) + Add(Bar(40, 66, 72, 32, 9)) + Add(Circle(41, 65, 4.5f)));
}

struct Entry_t
{
    int iID;
    std::string kFile;
    int iWidth;
    int iHeight;
    // Paints the image onto a fresh canvas of iWidth × iHeight.
    std::function<void(CCanvas&)> fnDraw;
};

// Builds the table in any order and then sorts it by ID. Ranges are filled by arithmetic that must
// match the ID enum: buttons 20–24; stock 25 + kind × 3 + level (water 25–27 through milk 34–36);
// knobs 46–49; meters 50–54 and 55–63; spinner frames 69–76.
std::vector<Entry_t> Entries()
{
    std::vector<Entry_t> akEntries;
    akEntries.push_back({IMG_SPLASH, "splash.png", 800, 480, Splash});
    const std::pair<int, const char*> akDrinks[] = {
        {IMG_KAFFEE_SCHWARZ, "drink_black_coffee.png"},   {IMG_KAFFE_WEISS, "drink_white_coffee.png"},
        {IMG_ESPRESSO_MACCHIATO, "drink_espresso_macchiato.png"}, {IMG_ESPRESSO, "drink_espresso.png"},
        {IMG_CAPPUCCINO, "drink_cappuccino.png"},          {IMG_MOCHA, "drink_mocha.png"},
        {IMG_LATTE_MACCHIATO, "drink_latte_macchiato.png"}, {IMG_HEISSE_SCHOKOLADE, "drink_hot_chocolate.png"},
        {IMG_HEISSES_WASSER, "drink_hot_water.png"}};
    for (const auto& rkDrink : akDrinks)
    {
        const int iID = rkDrink.first;
        akEntries.push_back({iID, rkDrink.second, 96, 96, [iID](CCanvas& rkCanvas) { DrinkImage(rkCanvas, iID); }});
    }
    // The 96-unit cup at scale 0.5 fills the 48 px icon, moved 2 px down.
    akEntries.push_back({IMG_CUPSIZE, "icon_cup_size.png", 48, 48, [](CCanvas& rkCanvas) {
                             DrawCup(rkCanvas, {0xFF3B2314, 0, 1.0f, false, false}, 0.5f, 0.0f, 2.0f);
                         }});
    akEntries.push_back({IMG_TOPBAR, "top_bar.png", 800, 56, [](CCanvas& rkCanvas) {
                             rkCanvas.Paint(cuiDark, Rect(0, 0, 800, 53));
                             rkCanvas.Paint(cuiAccent, Rect(0, 53, 800, 3));
                         }});
    akEntries.push_back({IMG_GERMAN_FLAG, "flag_german.png", 48, 32, [](CCanvas& rkCanvas) { Flag(rkCanvas, true); }});
    akEntries.push_back({IMG_HELP, "icon_help.png", 32, 32, HelpIcon});
    akEntries.push_back({IMG_SERVICE, "icon_service.png", 32, 32, ServiceIcon});
    akEntries.push_back({IMG_STAR, "star.png", 48, 48,
                         [](CCanvas& rkCanvas) { rkCanvas.Paint(cuiAccent, Star(24, 25, 22, 9, 5)); }});
    akEntries.push_back({IMG_STAR_SLOT, "star_slot.png", 48, 48, [](CCanvas& rkCanvas) {
                             rkCanvas.Paint(0xFFCFC5B8, Add(Circle(24, 24, 20)) - Add(Circle(24, 24, 17.5f)));
                         }});
    akEntries.push_back({IMG_CHECK, "done.png", 96, 96, CheckImage});
    akEntries.push_back(
        {IMG_ENGLISH_FLAG, "flag_english.png", 48, 32, [](CCanvas& rkCanvas) { Flag(rkCanvas, false); }});
    const unsigned auiButton[5][2] = {{0xFFD8D0C4, 0xFFFFFFFF},  // normal
                                      {0xFFB5651D, 0xFFEBDCC8},  // pressed
                                      {0xFFD8D0C4, 0xFFFFFFFF},  // highlighted: as normal on a touch screen
                                      {0xFFD0D0D0, 0xFFE4E4E4},  // grayed out (also a chosen payment)
                                      {0xFFD8D0C4, 0xFFFFFFFF}}; // focussed: as normal
    const char* const apcButton[5] = {"button_normal.png", "button_pressed.png", "button_highlighted.png",
                                      "button_grayed.png", "button_focussed.png"};
    for (int i = 0; i < 5; ++i)
    {
        const unsigned uiBorder = auiButton[i][0];
        const unsigned uiFill = auiButton[i][1];
        akEntries.push_back({IMG_BUTTON_NORMAL + i, apcButton[i], 32, 32,
                             [uiBorder, uiFill](CCanvas& rkCanvas) { ButtonImage(rkCanvas, uiBorder, uiFill); }});
    }
    const std::pair<const char*, unsigned> akStocks[4] = {
        {"water", 0xFF3A8FD6}, {"sugar", 0xFFE9DFC9}, {"beans", 0xFF8B5A33}, {"milk", 0xFFF7F3EA}};
    const char* const apcLevel[3] = {"full", "half", "empty"};
    const float avLevel[3] = {1.0f, 0.5f, 0.0f};
    for (int k = 0; k < 4; ++k)
    {
        for (int l = 0; l < 3; ++l)
        {
            const unsigned uiColor = akStocks[k].second;
            const float vLevel = avLevel[l];
            // Within each kind the order is full, half, empty; for example, sugar at half level is
            // 25 + 3 + 1 = 29.
            akEntries.push_back({IMG_STOCK_WATER + k * 3 + l, std::string("stock_") + akStocks[k].first + "_" + apcLevel[l] + ".png", 40, 40,
                                 [uiColor, vLevel](CCanvas& rkCanvas) { StockImage(rkCanvas, uiColor, vLevel); }});
        }
    }
    const unsigned uiGrayFill = 0xFFE6E6E6;
    const unsigned uiGrayLine = 0xFFC4C4C4;
    akEntries.push_back({IMG_ICON_SUGAR, "icon_sugar.png", 48, 48,
                         [](CCanvas& rkCanvas) { SugarIcon(rkCanvas, 0xFFFFFFFF, cuiOutline); }});
    akEntries.push_back({IMG_ICON_SUGAR_GRAY, "icon_sugar_gray.png", 48, 48,
                         [=](CCanvas& rkCanvas) { SugarIcon(rkCanvas, uiGrayFill, uiGrayLine); }});
    akEntries.push_back({IMG_ICON_MILK, "icon_milk.png", 48, 48,
                         [](CCanvas& rkCanvas) { MilkIcon(rkCanvas, 0xFFFFFFFF, cuiOutline); }});
    akEntries.push_back({IMG_ICON_MILK_GRAY, "icon_milk_gray.png", 48, 48,
                         [=](CCanvas& rkCanvas) { MilkIcon(rkCanvas, uiGrayFill, uiGrayLine); }});
    akEntries.push_back({IMG_ICON_FRESH, "icon_freshness.png", 48, 48,
                         [](CCanvas& rkCanvas) { FreshIcon(rkCanvas, 0xFF6B4226, 0xFF3B2314); }});
    akEntries.push_back({IMG_ICON_FRESH_GRAY, "icon_freshness_gray.png", 48, 48,
                         [=](CCanvas& rkCanvas) { FreshIcon(rkCanvas, uiGrayFill, uiGrayLine); }});
    akEntries.push_back({IMG_SLASH, "slash.png", 16, 48,
                         [](CCanvas& rkCanvas) { rkCanvas.Paint(cuiAccent, Bar(12, 6, 4, 42, 3)); }});
    akEntries.push_back({IMG_SLASH_GRAY, "slash_gray.png", 16, 48,
                         [=](CCanvas& rkCanvas) { rkCanvas.Paint(uiGrayLine, Bar(12, 6, 4, 42, 3)); }});
    akEntries.push_back({IMG_SLIDER_TRACK, "slider_track.png", 240, 12,
                         [](CCanvas& rkCanvas) { rkCanvas.Paint(0xFFD8CFC2, RoundRect(0, 2, 240, 8, 4)); }});
    // The colours follow the enum order normal, highlighted, pressed, grayed out; normal and
    // highlighted are the same.
    const unsigned auiKnob[4] = {cuiAccent, cuiAccent, 0xFF8E4E16, 0xFFC4C4C4};
    const char* const apcKnob[4] = {"knob_normal.png", "knob_highlighted.png", "knob_pressed.png",
                                    "knob_grayed.png"};
    for (int i = 0; i < 4; ++i)
    {
        const unsigned uiColor = auiKnob[i];
        akEntries.push_back({IMG_KNOB_NORMAL + i, apcKnob[i], 32, 32, [uiColor](CCanvas& rkCanvas) {
                                 rkCanvas.Paint(0xFFFFFFFF, Circle(16, 16, 15));
                                 rkCanvas.Paint(uiColor, Circle(16, 16, 12));
                             }});
    }
    // k runs from 0 to n inclusive, which gives 5 four-segment images and 9 eight-segment images.
    for (int n : {4, 8})
    {
        for (int k = 0; k <= n; ++k)
        {
            akEntries.push_back({(n == 4 ? IMG_METER4_0 : IMG_METER8_0) + k, "meter" + std::to_string(n) + "_" + std::to_string(k) + ".png", 120, 24,
                                 [n, k](CCanvas& rkCanvas) { Meter(rkCanvas, n, k, cuiAccent, 0xFFE2DAD0); }});
        }
    }
    // Four segments, with the same gray for lit and unlit, so no level shows.
    akEntries.push_back({IMG_METER_GRAY, "meter_gray.png", 120, 24,
                         [=](CCanvas& rkCanvas) { Meter(rkCanvas, 4, 0, uiGrayFill, uiGrayFill); }});
    const std::pair<int, const char*> akPayments[4] = {{IMG_PAY_MONEY, "pay_money.png"},
                                                       {IMG_PAY_CARD, "pay_card.png"},
                                                       {IMG_PAY_SMART, "pay_smart.png"},
                                                       {IMG_PAY_CODE, "pay_code.png"}};
    for (const auto& rkPayment : akPayments)
    {
        const int iID = rkPayment.first;
        akEntries.push_back(
            {iID, rkPayment.second, 64, 64, [iID](CCanvas& rkCanvas) { PaymentIcon(rkCanvas, iID); }});
    }
    for (int i = 0; i < 8; ++i)
    {
        akEntries.push_back({IMG_SPINNER_0 + i, "spinner_" + std::to_string(i) + ".png", 64, 64,
                             [i](CCanvas& rkCanvas) { Spinner(rkCanvas, i); }});
    }
    std::sort(akEntries.begin(), akEntries.end(),
              [](const Entry_t& rkA, const Entry_t& rkB) { return rkA.iID < rkB.iID; });
    return akEntries;
}

const std::vector<Entry_t>& AllEntries()
{
    // Built on the first call and then shared by ImageFiles and WriteImages, so both see the same
    // entries in the same order.
    static const std::vector<Entry_t> s_akEntries = Entries();
    return s_akEntries;
}
} // namespace

const std::vector<ImageFile_t>& ImageFiles()
{
    // The ID and file-name pairs of every entry, in ID order, made once on the first call.
    static const std::vector<ImageFile_t> s_akFiles = []
    {
        std::vector<ImageFile_t> akFiles;
        for (const Entry_t& rkEntry : AllEntries())
        {
            akFiles.push_back({rkEntry.iID, rkEntry.kFile});
        }
        return akFiles;
    }();
    return s_akFiles;
}

bool WriteImages(const std::string& kDirectory)
{
    // The renderer must be running before any canvas exists; Exit below is reached on every path
    // after a successful Init.
    Vrel* pkVrel = Vrel::Init();
    if (pkVrel == nullptr)
    {
        std::fprintf(stderr, "the renderer did not start\n");
        return false;
    }
    // The screen is needed only as the factory for the canvases' mask bitmaps, so its own size is
    // small. Each canvas is destroyed at the end of its iteration, so its mask is released before
    // the screen.
    Vrel_Screen* pkScreen = pkVrel->CreateScreen(0, Vrel::BM_RGB32, 16, 16, 1, 0);
    bool bOK = pkScreen != nullptr;
    for (const Entry_t& rkEntry : AllEntries())
    {
        // After any failure, including a failed write in the previous pass, no further images are
        // drawn. If the screen is null, no image is drawn at all.
        if (!bOK)
        {
            break;
        }
        CCanvas kCanvas(pkScreen, rkEntry.iWidth, rkEntry.iHeight);
        if (!kCanvas.IsValid())
        {
            std::fprintf(stderr, "no mask bitmap for %s\n", rkEntry.kFile.c_str());
            bOK = false;
            break;
        }
        rkEntry.fnDraw(kCanvas);
        const std::string kPath = kDirectory + "/" + rkEntry.kFile;
        if (!WritePNG(kPath, kCanvas))
        {
            std::fprintf(stderr, "cannot write %s\n", kPath.c_str());
            bOK = false;
        }
    }
    if (pkScreen != nullptr)
    {
        pkScreen->Release();
    }
    // Shuts the renderer down after the screen is released.
    Vrel::Exit();
    return bOK;
}
} // namespace demo
