#include "resources/decoders/GUISVGRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace
{
const int ciSubRows = 5;                // sample rows per pixel row
const float cfFlatness = 0.1f;          // largest distance of a flattened curve from the true one, in pixels
const size_t cuiMaxEdges = 1u << 21;    // edges of one shape's fill or stroke; further edges are dropped
const float cfMiterLimit = 4.0f;        // miter length over stroke width beyond which a join is bevelled
const float cfMaxDashesPerPath = 1e5f;  // finer dash patterns are drawn solid
const double cdPi = 3.14159265358979323846;

struct Point_t
{
    float x;
    float y;
};

struct Edge_t
{
    float x0, y0, x1, y1; // y0 < y1
    float dxdy;
    int iDir; // +1 when the outline runs down (towards larger y), -1 up
};

struct Crossing_t
{
    float x;
    int iDir;
    bool operator<(const Crossing_t& rk) const { return x < rk.x; }
};

struct Polyline_t
{
    size_t uiFirst;
    size_t uiCount;
    bool bClosed;
};

inline uint32_t Div255(uint32_t v)
{
    return (v + 128 + ((v + 128) >> 8)) >> 8;
}
} // namespace

struct NSVGrasterizer
{
    int iWidth = 0;
    int iHeight = 0;
    float fTx = 0.0f;
    float fTy = 0.0f;
    float fScale = 1.0f;
    std::vector<Edge_t> kEdges;
    std::vector<Point_t> kPoints;       // flattened outlines
    std::vector<Polyline_t> kPolylines;
    std::vector<Point_t> kDashPoints;    // dash pieces
    std::vector<Polyline_t> kDashLines;
    std::vector<Point_t> kPiece;         // one stroke piece (quad, join, cap)
    std::vector<size_t> kActive;
    std::vector<Crossing_t> kCrossings;
    std::vector<float> kCover;           // per pixel of the current row: partial coverage
    std::vector<float> kRun;             // per pixel: coverage steps of whole-pixel runs
    uint8_t aubLut[256][4];              // gradient colours, premultiplied
};

namespace
{
// ---- Outlines ----------------------------------------------------------------------------------------

void AddEdge(NSVGrasterizer& r, float x0, float y0, float x1, float y1, int iDir)
{
    if (!(y0 == y0 && y1 == y1 && x0 == x0 && x1 == x1) || y0 == y1 || r.kEdges.size() >= cuiMaxEdges)
    {
        return;
    }
    if (y0 > y1)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
        iDir = -iDir;
    }
    // Edges above, below or right of the picture change no pixel; those left of it still count.
    if (y1 <= 0.0f || y0 >= static_cast<float>(r.iHeight) ||
        (x0 >= static_cast<float>(r.iWidth) && x1 >= static_cast<float>(r.iWidth)))
    {
        return;
    }
    Edge_t e;
    e.x0 = x0;
    e.y0 = y0;
    e.x1 = x1;
    e.y1 = y1;
    e.dxdy = static_cast<float>((static_cast<double>(x1) - x0) / (static_cast<double>(y1) - y0));
    e.iDir = iDir;
    r.kEdges.push_back(e);
}

Point_t ToDevice(const NSVGrasterizer& r, const float* p)
{
    Point_t k;
    k.x = p[0] * r.fScale + r.fTx;
    k.y = p[1] * r.fScale + r.fTy;
    // Far-away points are pulled in, which keeps the arithmetic finite and changes no visible pixel.
    const float fLimit = 1e7f;
    k.x = k.x != k.x ? 0.0f : std::min(std::max(k.x, -fLimit), fLimit);
    k.y = k.y != k.y ? 0.0f : std::min(std::max(k.y, -fLimit), fLimit);
    return k;
}

// Appends the cubic from p0 (already in the list) through c1, c2 to p3, in segments that stay within the
// flatness of the curve. A curve whose hull lies outside the picture widened by fMargin becomes its chord,
// which covers the same pixels with the same winding.
void FlattenCubic(NSVGrasterizer& r, Point_t p0, Point_t c1, Point_t c2, Point_t p3, float fMargin)
{
    const float fMinX = std::min(std::min(p0.x, c1.x), std::min(c2.x, p3.x));
    const float fMaxX = std::max(std::max(p0.x, c1.x), std::max(c2.x, p3.x));
    const float fMinY = std::min(std::min(p0.y, c1.y), std::min(c2.y, p3.y));
    const float fMaxY = std::max(std::max(p0.y, c1.y), std::max(c2.y, p3.y));
    if (fMaxX < -fMargin || fMinX > r.iWidth + fMargin || fMaxY < -fMargin || fMinY > r.iHeight + fMargin)
    {
        r.kPoints.push_back(p3);
        return;
    }
    // Segment count from the largest second difference of the control points.
    const double dAx = static_cast<double>(p0.x) - 2.0 * c1.x + c2.x;
    const double dAy = static_cast<double>(p0.y) - 2.0 * c1.y + c2.y;
    const double dBx = static_cast<double>(c1.x) - 2.0 * c2.x + p3.x;
    const double dBy = static_cast<double>(c1.y) - 2.0 * c2.y + p3.y;
    const double dDev = std::sqrt(std::max(dAx * dAx + dAy * dAy, dBx * dBx + dBy * dBy));
    int iSteps = static_cast<int>(std::ceil(std::sqrt(0.75 * dDev / cfFlatness)));
    iSteps = iSteps < 1 ? 1 : (iSteps > 256 ? 256 : iSteps);
    for (int i = 1; i < iSteps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(iSteps);
        const float u = 1.0f - t;
        const float a = u * u * u;
        const float b = 3.0f * u * u * t;
        const float c = 3.0f * u * t * t;
        const float d = t * t * t;
        Point_t k;
        k.x = a * p0.x + b * c1.x + c * c2.x + d * p3.x;
        k.y = a * p0.y + b * c1.y + c * c2.y + d * p3.y;
        r.kPoints.push_back(k);
    }
    r.kPoints.push_back(p3);
}

// Flattens every subpath of a shape into r.kPolylines, dropping points that repeat their predecessor.
void FlattenShape(NSVGrasterizer& r, const NSVGshape& rkShape, float fMargin)
{
    r.kPoints.clear();
    r.kPolylines.clear();
    for (const NSVGpath* pkPath = rkShape.paths; pkPath != nullptr; pkPath = pkPath->next)
    {
        if (pkPath->npts < 1 || pkPath->pts == nullptr)
        {
            continue;
        }
        Polyline_t kLine;
        kLine.uiFirst = r.kPoints.size();
        kLine.bClosed = pkPath->closed != 0;
        Point_t kPrev = ToDevice(r, pkPath->pts);
        r.kPoints.push_back(kPrev);
        for (int i = 0; i + 3 < pkPath->npts; i += 3)
        {
            const float* p = pkPath->pts + i * 2;
            const Point_t c1 = ToDevice(r, p + 2);
            const Point_t c2 = ToDevice(r, p + 4);
            const Point_t p3 = ToDevice(r, p + 6);
            FlattenCubic(r, kPrev, c1, c2, p3, fMargin);
            kPrev = p3;
        }
        // Remove repeated points.
        size_t uiOut = kLine.uiFirst + 1;
        for (size_t i = kLine.uiFirst + 1; i < r.kPoints.size(); ++i)
        {
            const Point_t& k = r.kPoints[i];
            const Point_t& kLast = r.kPoints[uiOut - 1];
            if (std::fabs(k.x - kLast.x) > 1e-4f || std::fabs(k.y - kLast.y) > 1e-4f)
            {
                r.kPoints[uiOut++] = k;
            }
        }
        r.kPoints.resize(uiOut);
        kLine.uiCount = uiOut - kLine.uiFirst;
        // A closed outline does not repeat its start at the end.
        if (kLine.bClosed && kLine.uiCount > 1)
        {
            const Point_t& kFirst = r.kPoints[kLine.uiFirst];
            const Point_t& kLast = r.kPoints.back();
            if (std::fabs(kFirst.x - kLast.x) <= 1e-4f && std::fabs(kFirst.y - kLast.y) <= 1e-4f)
            {
                r.kPoints.pop_back();
                --kLine.uiCount;
            }
        }
        r.kPolylines.push_back(kLine);
    }
}

// ---- Coverage ----------------------------------------------------------------------------------------

// The paint of one shape's fill or stroke, ready per pixel.
struct Paint_t
{
    bool bGradient;
    bool bRadial;
    char cSpread;
    uint8_t aubColor[4]; // premultiplied, for a plain colour
    // Device pixel to gradient unit space.
    float afXform[6];
    float fFx;
    float fFy;
};

float Spread(float t, char cSpread)
{
    if (!(t == t))
    {
        return 0.0f;
    }
    t = std::min(std::max(t, -1e6f), 1e6f);
    if (cSpread == NSVG_SPREAD_REPEAT)
    {
        t -= std::floor(t);
    }
    else if (cSpread == NSVG_SPREAD_REFLECT)
    {
        t = std::fabs(t);
        t -= 2.0f * std::floor(t / 2.0f);
        if (t > 1.0f)
        {
            t = 2.0f - t;
        }
    }
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

void Premultiply(unsigned uiColor, float fOpacity, uint8_t* pubOut)
{
    const uint32_t uiAlpha = static_cast<uint32_t>(static_cast<float>(uiColor >> 24) * fOpacity + 0.5f);
    const uint32_t a = uiAlpha > 255 ? 255 : uiAlpha;
    pubOut[0] = static_cast<uint8_t>(Div255((uiColor & 0xFF) * a));
    pubOut[1] = static_cast<uint8_t>(Div255(((uiColor >> 8) & 0xFF) * a));
    pubOut[2] = static_cast<uint8_t>(Div255(((uiColor >> 16) & 0xFF) * a));
    pubOut[3] = static_cast<uint8_t>(a);
}

// Builds the paint; false when it paints nothing.
bool PreparePaint(NSVGrasterizer& r, const NSVGpaint& rkPaint, float fOpacity, Paint_t& rkOut)
{
    rkOut.bGradient = false;
    if (rkPaint.type == NSVG_PAINT_COLOR)
    {
        Premultiply(rkPaint.color, fOpacity, rkOut.aubColor);
        return rkOut.aubColor[3] != 0;
    }
    if (rkPaint.type != NSVG_PAINT_LINEAR_GRADIENT && rkPaint.type != NSVG_PAINT_RADIAL_GRADIENT)
    {
        return false;
    }
    const NSVGgradient* pkGradient = rkPaint.gradient;
    if (pkGradient == nullptr || pkGradient->nstops <= 0 || pkGradient->stops == nullptr)
    {
        return false;
    }
    rkOut.bGradient = true;
    rkOut.bRadial = rkPaint.type == NSVG_PAINT_RADIAL_GRADIENT;
    rkOut.cSpread = pkGradient->spread;
    // Device (x, y) to image ((x - tx) / scale, (y - ty) / scale), then to unit space.
    const float* g = pkGradient->xform;
    const float fInv = 1.0f / r.fScale;
    rkOut.afXform[0] = g[0] * fInv;
    rkOut.afXform[1] = g[1] * fInv;
    rkOut.afXform[2] = g[2] * fInv;
    rkOut.afXform[3] = g[3] * fInv;
    rkOut.afXform[4] = g[4] - (g[0] * r.fTx + g[2] * r.fTy) * fInv;
    rkOut.afXform[5] = g[5] - (g[1] * r.fTx + g[3] * r.fTy) * fInv;
    // The focal point stays just inside the unit circle, where the gradient is defined.
    float fFx = pkGradient->fx == pkGradient->fx ? pkGradient->fx : 0.0f;
    float fFy = pkGradient->fy == pkGradient->fy ? pkGradient->fy : 0.0f;
    const float fFocal = std::sqrt(fFx * fFx + fFy * fFy);
    if (fFocal > 0.99f)
    {
        fFx *= 0.99f / fFocal;
        fFy *= 0.99f / fFocal;
    }
    rkOut.fFx = fFx;
    rkOut.fFy = fFy;
    // Colour table over 0 to 1, straight interpolation between stops, premultiplied at the end.
    const int iStops = pkGradient->nstops;
    const NSVGgradientStop* pkStops = pkGradient->stops;
    int iStop = 0;
    for (int i = 0; i < 256; ++i)
    {
        const float t = static_cast<float>(i) / 255.0f;
        while (iStop < iStops && pkStops[iStop].offset <= t)
        {
            ++iStop;
        }
        unsigned uiColor = 0;
        if (iStop == 0)
        {
            uiColor = pkStops[0].color;
        }
        else if (iStop >= iStops)
        {
            uiColor = pkStops[iStops - 1].color;
        }
        else
        {
            const NSVGgradientStop& rkA = pkStops[iStop - 1];
            const NSVGgradientStop& rkB = pkStops[iStop];
            const float fSpan = rkB.offset - rkA.offset;
            const float f = fSpan > 0.0f ? (t - rkA.offset) / fSpan : 1.0f;
            for (int c = 0; c < 4; ++c)
            {
                const float fA = static_cast<float>((rkA.color >> (8 * c)) & 0xFF);
                const float fB = static_cast<float>((rkB.color >> (8 * c)) & 0xFF);
                uiColor |= static_cast<unsigned>(fA + (fB - fA) * f + 0.5f) << (8 * c);
            }
        }
        Premultiply(uiColor, fOpacity, r.aubLut[i]);
    }
    return true;
}

// Composes one row's coverage from x iMin to iMax (inclusive) into the premultiplied destination row.
void ComposeRow(NSVGrasterizer& r, const Paint_t& rkPaint, int iRow, int iMin, int iMax, uint8_t* pubRow)
{
    float fRun = 0.0f;
    float* pfCover = r.kCover.data();
    float* pfRun = r.kRun.data();
    const float fPx = static_cast<float>(iMin) + 0.5f;
    const float fPy = static_cast<float>(iRow) + 0.5f;
    const float* g = rkPaint.afXform;
    // Gradient coordinates at the first pixel centre, stepped by (g[0], g[1]) per pixel.
    float fGx = g[0] * fPx + g[2] * fPy + g[4];
    float fGy = g[1] * fPx + g[3] * fPy + g[5];
    for (int x = iMin; x <= iMax; ++x, fGx += g[0], fGy += g[1])
    {
        fRun += pfRun[x];
        float fCover = pfCover[x] + fRun;
        pfCover[x] = 0.0f;
        pfRun[x] = 0.0f;
        if (fCover <= 0.002f)
        {
            continue;
        }
        const uint32_t uiCover = fCover >= 1.0f ? 255u : static_cast<uint32_t>(fCover * 255.0f + 0.5f);
        const uint8_t* pubSrc = rkPaint.aubColor;
        if (rkPaint.bGradient)
        {
            float t = 0.0f;
            if (!rkPaint.bRadial)
            {
                t = fGy;
            }
            else
            {
                // The circle from the focal point (radius 0) to the unit circle that passes through (x, y).
                const float fQx = fGx - rkPaint.fFx;
                const float fQy = fGy - rkPaint.fFy;
                const float fQF = fQx * rkPaint.fFx + fQy * rkPaint.fFy;
                const float fA = 1.0f - (rkPaint.fFx * rkPaint.fFx + rkPaint.fFy * rkPaint.fFy);
                const float fQQ = fQx * fQx + fQy * fQy;
                t = (fQF + std::sqrt(std::max(fQF * fQF + fA * fQQ, 0.0f))) / fA;
            }
            t = Spread(t, rkPaint.cSpread);
            pubSrc = r.aubLut[static_cast<int>(t * 255.0f + 0.5f)];
        }
        uint8_t* pubDst = pubRow + x * 4;
        if (uiCover == 255 && pubSrc[3] == 255)
        {
            // Inside an opaque paint: the pixel is replaced.
            std::memcpy(pubDst, pubSrc, 4);
            continue;
        }
        uint32_t aSrc[4];
        if (uiCover == 255)
        {
            aSrc[0] = pubSrc[0];
            aSrc[1] = pubSrc[1];
            aSrc[2] = pubSrc[2];
            aSrc[3] = pubSrc[3];
        }
        else
        {
            aSrc[0] = Div255(pubSrc[0] * uiCover);
            aSrc[1] = Div255(pubSrc[1] * uiCover);
            aSrc[2] = Div255(pubSrc[2] * uiCover);
            aSrc[3] = Div255(pubSrc[3] * uiCover);
        }
        const uint32_t uiKeep = 255 - aSrc[3];
        pubDst[0] = static_cast<uint8_t>(aSrc[0] + Div255(pubDst[0] * uiKeep));
        pubDst[1] = static_cast<uint8_t>(aSrc[1] + Div255(pubDst[1] * uiKeep));
        pubDst[2] = static_cast<uint8_t>(aSrc[2] + Div255(pubDst[2] * uiKeep));
        pubDst[3] = static_cast<uint8_t>(aSrc[3] + Div255(pubDst[3] * uiKeep));
    }
}

// Adds the span [xa, xb) of one sample row to the row's coverage.
inline void AddSpan(NSVGrasterizer& r, float xa, float xb, float fWeight, int& riMin, int& riMax)
{
    const float fRight = static_cast<float>(r.iWidth);
    xa = xa < 0.0f ? 0.0f : xa;
    xb = xb > fRight ? fRight : xb;
    if (!(xb > xa))
    {
        return;
    }
    const int ia = static_cast<int>(xa);
    int ib = static_cast<int>(xb);
    if (ib >= r.iWidth)
    {
        ib = r.iWidth; // xb at the right edge: the last pixel is whole
    }
    riMin = std::min(riMin, ia);
    riMax = std::max(riMax, std::min(ib, r.iWidth - 1));
    if (ia == ib)
    {
        r.kCover[ia] += (xb - xa) * fWeight;
        return;
    }
    r.kCover[ia] += (static_cast<float>(ia + 1) - xa) * fWeight;
    r.kRun[ia + 1] += fWeight;
    r.kRun[ib] -= fWeight;
    if (ib < r.iWidth)
    {
        r.kCover[ib] += (xb - static_cast<float>(ib)) * fWeight;
    }
}

// Covers the collected edges with the fill rule and composes the paint into the premultiplied picture.
void FillEdges(NSVGrasterizer& r, bool bEvenOdd, const Paint_t& rkPaint, uint8_t* pubDst, int iStride)
{
    std::vector<Edge_t>& rkEdges = r.kEdges;
    if (rkEdges.empty())
    {
        return;
    }
    std::sort(rkEdges.begin(), rkEdges.end(), [](const Edge_t& a, const Edge_t& b) { return a.y0 < b.y0; });
    float fMaxY = 0.0f;
    for (const Edge_t& e : rkEdges)
    {
        fMaxY = std::max(fMaxY, e.y1);
    }
    const int iFirstRow = std::max(0, static_cast<int>(std::floor(rkEdges.front().y0)));
    const int iLastRow = std::min(r.iHeight - 1, static_cast<int>(std::ceil(fMaxY)));
    const float fWeight = 1.0f / ciSubRows;
    const float fRight = static_cast<float>(r.iWidth) + 1.0f;
    size_t uiNext = 0;
    r.kActive.clear();
    for (int iRow = iFirstRow; iRow <= iLastRow; ++iRow)
    {
        int iMin = r.iWidth;
        int iMax = -1;
        for (int s = 0; s < ciSubRows; ++s)
        {
            const float y = static_cast<float>(iRow) + (static_cast<float>(s) + 0.5f) * fWeight;
            while (uiNext < rkEdges.size() && rkEdges[uiNext].y0 <= y)
            {
                r.kActive.push_back(uiNext++);
            }
            r.kCrossings.clear();
            size_t uiKeep = 0;
            for (size_t i = 0; i < r.kActive.size(); ++i)
            {
                const Edge_t& e = rkEdges[r.kActive[i]];
                if (e.y1 <= y)
                {
                    continue; // finished: dropped from the active list
                }
                r.kActive[uiKeep++] = r.kActive[i];
                Crossing_t c;
                c.x = e.x0 + (y - e.y0) * e.dxdy;
                c.x = c.x < -1.0f ? -1.0f : (c.x > fRight ? fRight : c.x);
                c.iDir = e.iDir;
                r.kCrossings.push_back(c);
            }
            r.kActive.resize(uiKeep);
            if (r.kCrossings.empty())
            {
                continue;
            }
            std::sort(r.kCrossings.begin(), r.kCrossings.end());
            int iWinding = 0;
            float fStart = 0.0f;
            for (const Crossing_t& c : r.kCrossings)
            {
                const bool bWasInside = bEvenOdd ? (iWinding & 1) != 0 : iWinding != 0;
                iWinding += c.iDir;
                const bool bInside = bEvenOdd ? (iWinding & 1) != 0 : iWinding != 0;
                if (!bWasInside && bInside)
                {
                    fStart = c.x;
                }
                else if (bWasInside && !bInside)
                {
                    AddSpan(r, fStart, c.x, fWeight, iMin, iMax);
                }
            }
            // Edges right of the picture were dropped: a span still open ends at the right edge.
            if (bEvenOdd ? (iWinding & 1) != 0 : iWinding != 0)
            {
                AddSpan(r, fStart, fRight, fWeight, iMin, iMax);
            }
        }
        if (iMax >= iMin)
        {
            ComposeRow(r, rkPaint, iRow, iMin, iMax, pubDst + static_cast<size_t>(iRow) * iStride);
            r.kRun[static_cast<size_t>(r.iWidth)] = 0.0f;
        }
    }
    rkEdges.clear();
}

// ---- Strokes -----------------------------------------------------------------------------------------

// Adds a closed polygon with positive orientation, so that overlapping pieces unite under non-zero.
void AddPiece(NSVGrasterizer& r)
{
    const std::vector<Point_t>& p = r.kPiece;
    const size_t n = p.size();
    if (n < 3)
    {
        return;
    }
    double dArea = 0.0;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        dArea += static_cast<double>(p[j].x) * p[i].y - static_cast<double>(p[i].x) * p[j].y;
    }
    const int iDir = dArea < 0.0 ? -1 : 1;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        AddEdge(r, p[j].x, p[j].y, p[i].x, p[i].y, iDir);
    }
}

int ArcSteps(float fRadius, float fAngle)
{
    const float fStep = fRadius > cfFlatness ? 2.0f * std::acos(1.0f - cfFlatness / fRadius) : 1.0f;
    int iSteps = static_cast<int>(std::ceil(std::fabs(fAngle) / std::max(fStep, 0.05f)));
    return iSteps < 2 ? 2 : (iSteps > 256 ? 256 : iSteps);
}

// The radius of a polygon of iSteps per full turn whose area equals that of the circle of fRadius.
float AreaRadius(float fRadius, double dStepAngle)
{
    return static_cast<float>(fRadius * std::sqrt(dStepAngle / std::sin(dStepAngle)));
}

void AddCircle(NSVGrasterizer& r, Point_t c, float fRadius)
{
    const int iSteps = std::max(8, ArcSteps(fRadius, static_cast<float>(2.0 * cdPi)));
    fRadius = AreaRadius(fRadius, 2.0 * cdPi / iSteps);
    r.kPiece.clear();
    for (int i = 0; i < iSteps; ++i)
    {
        const double a = 2.0 * cdPi * i / iSteps;
        r.kPiece.push_back({static_cast<float>(c.x + fRadius * std::cos(a)),
                            static_cast<float>(c.y + fRadius * std::sin(a))});
    }
    AddPiece(r);
}

void AddQuad(NSVGrasterizer& r, Point_t a, Point_t b, Point_t c, Point_t d)
{
    r.kPiece.clear();
    r.kPiece.push_back(a);
    r.kPiece.push_back(b);
    r.kPiece.push_back(c);
    r.kPiece.push_back(d);
    AddPiece(r);
}

// The join at v between a segment of direction d0 and the next of direction d1 (unit vectors).
void AddJoin(NSVGrasterizer& r, Point_t v, Point_t d0, Point_t d1, float hw, char cJoin)
{
    const float fCross = d0.x * d1.y - d0.y * d1.x;
    const float fDot = d0.x * d1.x + d0.y * d1.y;
    if (std::fabs(fCross) < 1e-6f && fDot > 0.0f)
    {
        return; // straight on
    }
    const float s = fCross > 0.0f ? -1.0f : 1.0f; // the outer side
    const Point_t n0 = {-d0.y * s * hw, d0.x * s * hw};
    const Point_t n1 = {-d1.y * s * hw, d1.x * s * hw};
    r.kPiece.clear();
    r.kPiece.push_back(v);
    r.kPiece.push_back({v.x + n0.x, v.y + n0.y});
    if (cJoin == NSVG_JOIN_ROUND)
    {
        // From n0 to n1 around the outer side: the turn's angle, in the turn's sense.
        const float a0 = std::atan2(n0.y, n0.x);
        const float fTurn = std::acos(std::min(std::max(fDot, -1.0f), 1.0f));
        const float fSweep = fCross >= 0.0f ? fTurn : -fTurn;
        const int iSteps = ArcSteps(hw, fTurn);
        const float fRadius = AreaRadius(hw, std::max(static_cast<double>(fTurn) / iSteps, 1e-3));
        for (int i = 1; i < iSteps; ++i)
        {
            const float a = a0 + fSweep * static_cast<float>(i) / static_cast<float>(iSteps);
            r.kPiece.push_back({v.x + fRadius * std::cos(a), v.y + fRadius * std::sin(a)});
        }
    }
    else if (cJoin == NSVG_JOIN_MITER)
    {
        // The miter tip lies along n0 + n1 at hw / cos(turn / 2); |n0 + n1| / hw = 2 cos(turn / 2).
        const Point_t m = {n0.x + n1.x, n0.y + n1.y};
        const float fLen2 = (m.x * m.x + m.y * m.y) / (hw * hw);
        if (fLen2 > 4.0f / (cfMiterLimit * cfMiterLimit))
        {
            const float f = 2.0f / fLen2;
            r.kPiece.push_back({v.x + m.x * f, v.y + m.y * f});
        }
    }
    r.kPiece.push_back({v.x + n1.x, v.y + n1.y});
    AddPiece(r);
}

void AddCap(NSVGrasterizer& r, Point_t p, Point_t d, float hw, char cCap)
{
    if (cCap == NSVG_CAP_ROUND)
    {
        AddCircle(r, p, hw);
    }
    else if (cCap == NSVG_CAP_SQUARE)
    {
        const Point_t n = {-d.y * hw, d.x * hw};
        const Point_t e = {p.x + d.x * hw, p.y + d.y * hw};
        AddQuad(r, {p.x + n.x, p.y + n.y}, {e.x + n.x, e.y + n.y}, {e.x - n.x, e.y - n.y}, {p.x - n.x, p.y - n.y});
    }
}

Point_t Direction(Point_t a, Point_t b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float fLen = std::sqrt(dx * dx + dy * dy);
    if (!(fLen > 0.0f))
    {
        return {1.0f, 0.0f};
    }
    return {dx / fLen, dy / fLen};
}

// Strokes one polyline as the union of its segment rectangles, joins and caps.
void StrokePolyline(NSVGrasterizer& r, const Point_t* p, size_t n, bool bClosed, float hw, char cJoin, char cCap)
{
    if (n == 0)
    {
        return;
    }
    if (n == 1)
    {
        // A subpath of zero length shows its caps only.
        if (cCap == NSVG_CAP_ROUND)
        {
            AddCircle(r, p[0], hw);
        }
        else if (cCap == NSVG_CAP_SQUARE)
        {
            AddQuad(r, {p[0].x - hw, p[0].y - hw}, {p[0].x + hw, p[0].y - hw}, {p[0].x + hw, p[0].y + hw},
                    {p[0].x - hw, p[0].y + hw});
        }
        return;
    }
    if (bClosed && n < 3)
    {
        bClosed = false; // there and back: stroked as an open line
    }
    const size_t uiSegments = bClosed ? n : n - 1;
    for (size_t i = 0; i < uiSegments; ++i)
    {
        const Point_t a = p[i];
        const Point_t b = p[(i + 1) % n];
        const Point_t d = Direction(a, b);
        const Point_t m = {-d.y * hw, d.x * hw};
        AddQuad(r, {a.x + m.x, a.y + m.y}, {b.x + m.x, b.y + m.y}, {b.x - m.x, b.y - m.y}, {a.x - m.x, a.y - m.y});
    }
    for (size_t i = bClosed ? 0 : 1; i < (bClosed ? n : n - 1); ++i)
    {
        const Point_t kPrev = p[(i + n - 1) % n];
        const Point_t kNext = p[(i + 1) % n];
        AddJoin(r, p[i], Direction(kPrev, p[i]), Direction(p[i], kNext), hw, cJoin);
    }
    if (!bClosed)
    {
        const Point_t d0 = Direction(p[1], p[0]);
        const Point_t d1 = Direction(p[n - 2], p[n - 1]);
        AddCap(r, p[0], d0, hw, cCap);
        AddCap(r, p[n - 1], d1, hw, cCap);
    }
}

// Splits the polylines into dashes (open pieces) in r.kDashPoints / r.kDashLines; false when the pattern
// is too fine for the length, so the stroke stays solid.
bool Dash(NSVGrasterizer& r, const NSVGshape& rkShape)
{
    const int iCount = std::min<int>(rkShape.strokeDashCount, 8);
    float afDash[8];
    double dSum = 0.0;
    for (int i = 0; i < iCount; ++i)
    {
        const float f = rkShape.strokeDashArray[i] * r.fScale;
        afDash[i] = f == f && f > 0.0f ? f : 0.0f;
        dSum += afDash[i];
    }
    if (!(dSum > 0.0))
    {
        return false;
    }
    const double dPeriod = (iCount & 1) ? 2.0 * dSum : dSum; // an odd list repeats to become even
    double dLength = 0.0;
    for (const Polyline_t& rkLine : r.kPolylines)
    {
        const size_t uiSegments = rkLine.bClosed ? rkLine.uiCount : rkLine.uiCount - 1;
        for (size_t i = 0; i < uiSegments && rkLine.uiCount > 1; ++i)
        {
            const Point_t a = r.kPoints[rkLine.uiFirst + i];
            const Point_t b = r.kPoints[rkLine.uiFirst + (i + 1) % rkLine.uiCount];
            dLength += std::sqrt(static_cast<double>(b.x - a.x) * (b.x - a.x) + static_cast<double>(b.y - a.y) *
                                                                                   (b.y - a.y));
        }
    }
    if (dLength / dSum > cfMaxDashesPerPath)
    {
        return false;
    }
    r.kDashPoints.clear();
    r.kDashLines.clear();
    for (const Polyline_t& rkLine : r.kPolylines)
    {
        if (rkLine.uiCount < 2)
        {
            continue;
        }
        // The pattern restarts on every subpath, shifted by the offset.
        double dPhase = std::fmod(static_cast<double>(rkShape.strokeDashOffset) * r.fScale, dPeriod);
        if (!(dPhase == dPhase))
        {
            dPhase = 0.0;
        }
        if (dPhase < 0.0)
        {
            dPhase += dPeriod;
        }
        int iIndex = 0;
        bool bOn = true;
        double dLeft = afDash[0];
        while (dPhase > dLeft)
        {
            dPhase -= dLeft;
            iIndex = (iIndex + 1) % iCount;
            bOn = !bOn;
            dLeft = afDash[iIndex];
        }
        dLeft -= dPhase;
        auto StartPiece = [&](Point_t k) {
            Polyline_t kPiece;
            kPiece.uiFirst = r.kDashPoints.size();
            kPiece.uiCount = 1;
            kPiece.bClosed = false;
            r.kDashPoints.push_back(k);
            r.kDashLines.push_back(kPiece);
        };
        auto AddPoint = [&](Point_t k) {
            r.kDashPoints.push_back(k);
            ++r.kDashLines.back().uiCount;
        };
        if (bOn)
        {
            StartPiece(r.kPoints[rkLine.uiFirst]);
        }
        const size_t uiSegments = rkLine.bClosed ? rkLine.uiCount : rkLine.uiCount - 1;
        for (size_t i = 0; i < uiSegments; ++i)
        {
            const Point_t a = r.kPoints[rkLine.uiFirst + i];
            const Point_t b = r.kPoints[rkLine.uiFirst + (i + 1) % rkLine.uiCount];
            const double dSegment = std::sqrt(static_cast<double>(b.x - a.x) * (b.x - a.x) +
                                              static_cast<double>(b.y - a.y) * (b.y - a.y));
            double dAt = 0.0;
            while (dSegment - dAt > dLeft)
            {
                dAt += dLeft;
                const float f = static_cast<float>(dAt / dSegment);
                const Point_t k = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
                if (bOn)
                {
                    AddPoint(k);
                }
                else
                {
                    StartPiece(k);
                }
                bOn = !bOn;
                iIndex = (iIndex + 1) % iCount;
                dLeft = afDash[iIndex];
            }
            dLeft -= dSegment - dAt;
            if (bOn)
            {
                AddPoint(b);
            }
        }
    }
    return true;
}

void StrokeShape(NSVGrasterizer& r, const NSVGshape& rkShape, float hw)
{
    const char cJoin = rkShape.strokeLineJoin;
    const char cCap = rkShape.strokeLineCap;
    if (rkShape.strokeDashCount > 0 && Dash(r, rkShape))
    {
        for (const Polyline_t& rkLine : r.kDashLines)
        {
            // Drop repeated points of a piece (a dash boundary on a vertex).
            size_t uiOut = rkLine.uiFirst + 1;
            for (size_t i = rkLine.uiFirst + 1; i < rkLine.uiFirst + rkLine.uiCount; ++i)
            {
                const Point_t& k = r.kDashPoints[i];
                const Point_t& kLast = r.kDashPoints[uiOut - 1];
                if (std::fabs(k.x - kLast.x) > 1e-4f || std::fabs(k.y - kLast.y) > 1e-4f)
                {
                    r.kDashPoints[uiOut++] = k;
                }
            }
            StrokePolyline(r, &r.kDashPoints[rkLine.uiFirst], uiOut - rkLine.uiFirst, false, hw, cJoin, cCap);
        }
        return;
    }
    for (const Polyline_t& rkLine : r.kPolylines)
    {
        StrokePolyline(r, &r.kPoints[rkLine.uiFirst], rkLine.uiCount, rkLine.bClosed, hw, cJoin, cCap);
    }
}
} // namespace

NSVGrasterizer* nsvgCreateRasterizer()
{
    return new (std::nothrow) NSVGrasterizer();
}

void nsvgDeleteRasterizer(NSVGrasterizer* pkRasterizer)
{
    delete pkRasterizer;
}

void nsvgRasterize(NSVGrasterizer* pkRasterizer, NSVGimage* pkImage, float fTx, float fTy, float fScale,
                   unsigned char* pubDst, int iWidth, int iHeight, int iStride)
{
    if (pkRasterizer == nullptr || pkImage == nullptr || pubDst == nullptr || iWidth <= 0 || iHeight <= 0 ||
        static_cast<long long>(iStride) < static_cast<long long>(iWidth) * 4 || !(fScale > 0.0f) || !(std::fabs(fTx) < 1e7f) || !(std::fabs(fTy) < 1e7f))
    {
        return;
    }
    NSVGrasterizer& r = *pkRasterizer;
    r.iWidth = iWidth;
    r.iHeight = iHeight;
    r.fTx = fTx;
    r.fTy = fTy;
    r.fScale = fScale;
    r.kCover.assign(static_cast<size_t>(iWidth) + 1, 0.0f);
    r.kRun.assign(static_cast<size_t>(iWidth) + 1, 0.0f);
    for (int y = 0; y < iHeight; ++y)
    {
        std::memset(pubDst + static_cast<size_t>(y) * iStride, 0, static_cast<size_t>(iWidth) * 4);
    }
    for (const NSVGshape* pkShape = pkImage->shapes; pkShape != nullptr; pkShape = pkShape->next)
    {
        const float fOpacity = pkShape->opacity == pkShape->opacity
                                   ? std::min(std::max(pkShape->opacity, 0.0f), 1.0f)
                                   : 0.0f;
        Paint_t kPaint;
        if (PreparePaint(r, pkShape->fill, fOpacity, kPaint))
        {
            FlattenShape(r, *pkShape, 1.0f);
            for (const Polyline_t& rkLine : r.kPolylines)
            {
                const Point_t* p = &r.kPoints[rkLine.uiFirst];
                for (size_t i = 0, j = rkLine.uiCount - 1; i < rkLine.uiCount; j = i++)
                {
                    AddEdge(r, p[j].x, p[j].y, p[i].x, p[i].y, 1); // every outline closed for filling
                }
            }
            FillEdges(r, pkShape->fillRule == NSVG_FILLRULE_EVENODD, kPaint, pubDst, iStride);
        }
        const float fHalfWidth = pkShape->strokeWidth * fScale * 0.5f;
        if (fHalfWidth > 0.0f && fHalfWidth < 1e7f && PreparePaint(r, pkShape->stroke, fOpacity, kPaint))
        {
            // Curves outside the picture by more than the widest join are not flattened finely.
            FlattenShape(r, *pkShape, fHalfWidth * cfMiterLimit + 1.0f);
            StrokeShape(r, *pkShape, fHalfWidth);
            FillEdges(r, false, kPaint, pubDst, iStride);
        }
    }
    // Premultiplied to straight colour.
    for (int y = 0; y < iHeight; ++y)
    {
        uint8_t* p = pubDst + static_cast<size_t>(y) * iStride;
        for (int x = 0; x < iWidth; ++x, p += 4)
        {
            const uint32_t a = p[3];
            if (a != 0 && a != 255)
            {
                const uint32_t uiRecip = (255u << 16) / a;
                for (int c = 0; c < 3; ++c)
                {
                    const uint32_t v = (p[c] * uiRecip + 32768u) >> 16;
                    p[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
                }
            }
        }
    }
}
