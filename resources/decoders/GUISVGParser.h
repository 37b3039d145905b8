// The SVG layer of the framework image loader: a parser that turns an SVG document into shapes made of
// cubic Bézier paths with their paints and stroke style, and (GUISVGRasterizer.h) a rasteriser that draws
// those shapes into RGBA pixels.
//
// What the parser reads: `svg` (width, height, viewBox, scaled uniformly and centred), `g`, `defs`, `rect`
// (rx, ry), `circle`, `ellipse`, `line`, `polyline`, `polygon` and `path` (every command, absolute and
// relative; arcs become cubics); `transform` on shapes and groups; the presentation attributes and `style`
// declarations fill, stroke, opacity, fill-opacity, stroke-opacity, stroke-width, stroke-dasharray,
// stroke-dashoffset, stroke-linejoin, stroke-linecap and fill-rule; colours #rgb, #rrggbb, rgb() and the 16
// basic colour keywords; `linearGradient` and `radialGradient` with their stops, gradientUnits,
// gradientTransform, spreadMethod and href. Every other element is skipped together with its content.
// Lengths are user units taken as pixels: a unit suffix is ignored, and the document's size is in pixels
// whatever the units and dpi passed to nsvgParse.
//
// All coordinates in the records are image coordinates: every transform (the viewBox one included) is
// already applied to the points, bounds, stroke widths and dash lengths.
//
// Hostile input: parsing stops at the first NUL byte, element nesting is bounded (deeper elements are
// skipped), numbers that overflow are clamped, path data stops at its first malformed command, references
// to missing gradients give no paint, href chains stop at a cycle, and the totals of shapes, points and
// gradient stops of one document are bounded (what lies beyond is dropped: shapes and points, and
// gradient paints beyond about a million stops in all). A text that is not SVG gives an image without
// shapes, never null.
#ifndef GUISVGPARSER_H
#define GUISVGPARSER_H

enum NSVGpaintType
{
    NSVG_PAINT_NONE = 0,
    NSVG_PAINT_COLOR = 1,
    NSVG_PAINT_LINEAR_GRADIENT = 2,
    NSVG_PAINT_RADIAL_GRADIENT = 3
};

enum NSVGspreadType
{
    NSVG_SPREAD_PAD = 0,
    NSVG_SPREAD_REFLECT = 1,
    NSVG_SPREAD_REPEAT = 2
};

enum NSVGlineJoin
{
    NSVG_JOIN_MITER = 0,
    NSVG_JOIN_ROUND = 1,
    NSVG_JOIN_BEVEL = 2
};

enum NSVGlineCap
{
    NSVG_CAP_BUTT = 0,
    NSVG_CAP_ROUND = 1,
    NSVG_CAP_SQUARE = 2
};

enum NSVGfillRule
{
    NSVG_FILLRULE_NONZERO = 0,
    NSVG_FILLRULE_EVENODD = 1
};

// Colours hold red in the low byte, then green, blue, and alpha in the high byte.
struct NSVGgradientStop
{
    unsigned int color;
    float offset; // 0 to 1, never decreasing along the array
};

// A gradient as one shape paints it. `xform` maps image coordinates into the gradient's unit space: for a
// linear gradient the gradient runs along y from 0 (first stop) to 1 (last stop); for a radial gradient
// the end circle is the unit circle around the origin. Its inverse is therefore the gradient-to-image
// transform. `fx`, `fy` are the focal point in that unit space (0, 0 for a linear gradient and for a
// radial gradient without a focal point of its own). A gradient without stops (nstops 0) paints nothing.
// Stop alphas already include the fill- or stroke-opacity of the shape.
struct NSVGgradient
{
    float xform[6]; // a b c d e f: x' = a x + c y + e, y' = b x + d y + f
    char spread;    // NSVGspreadType
    float fx;
    float fy;
    int nstops;
    NSVGgradientStop* stops;
};

struct NSVGpaint
{
    signed char type; // NSVGpaintType
    union
    {
        unsigned int color;    // NSVG_PAINT_COLOR; alpha includes fill- or stroke-opacity
        NSVGgradient* gradient; // NSVG_PAINT_LINEAR_GRADIENT, NSVG_PAINT_RADIAL_GRADIENT
    };
};

// One subpath: a start point followed by three points (two control points and the end point) per cubic
// segment, so npts is 1 + 3 × segments; pts holds x, y pairs.
struct NSVGpath
{
    float* pts;
    int npts;
    char closed;
    NSVGpath* next;
};

struct NSVGshape
{
    NSVGpaint fill;
    NSVGpaint stroke;
    float opacity;          // the product of the opacity of the element and its groups, 0 to 1
    float strokeWidth;
    float strokeDashOffset;
    float strokeDashArray[8];
    char strokeDashCount;   // 0 for a solid stroke
    char strokeLineJoin;    // NSVGlineJoin
    char strokeLineCap;     // NSVGlineCap
    char fillRule;          // NSVGfillRule
    float bounds[4];        // minimum x, minimum y, maximum x, maximum y of the paths
    NSVGpath* paths;
    NSVGshape* next;
};

struct NSVGimage
{
    float width;
    float height;
    NSVGshape* shapes; // in document order; a shape that paints nothing is left out
};

// Parses the NUL-terminated text, which it may change. Null only when memory runs out.
NSVGimage* nsvgParse(char* pcText, const char* pcUnits, float fDpi);

// Frees an image with everything it owns; null is ignored.
void nsvgDelete(NSVGimage* pkImage);

// pfInverse gets the inverse of the affine transform pfXform (both a b c d e f); a transform that cannot
// be inverted (|determinant| below 1e-6) gives the identity.
void nsvgXformInverse(float* pfInverse, const float* pfXform);

// Limits of one document.
enum
{
    NSVG_MAX_DEPTH = 64,         // element nesting
    NSVG_MAX_SHAPES = 65536,     // shapes of one document
    NSVG_MAX_POINTS = 1 << 19,   // points of all paths of one document
    NSVG_MAX_GRADIENTS = 4096,   // gradient elements of one document
    NSVG_MAX_STOPS = 256         // stops of one gradient
};

#endif // GUISVGPARSER_H
