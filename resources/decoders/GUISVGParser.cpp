/*
 * Turns SVG text into the image, shape and path records of the SVG layer, keeping every outline as
 * cubic segments already transformed into image space. nsvgParse runs a CParser, whose ParseXml
 * scans the tags and drives StartElement and EndElement; these keep a stack of frames holding the
 * attributes each element inherits. Shape elements are built point by point through MoveTo, LineTo
 * and CubicTo, cut into subpaths by FinishSubpath and packed into a shape by FinishShape. Gradient
 * references are only recorded while reading and are resolved in ResolveShapes once the whole text
 * is read, because a gradient may be defined after its users. Limits on nesting depth, points,
 * shapes, gradients and stops bound the memory a document can take, and nsvgDelete frees what the
 * parse returns.
 */
#include "resources/decoders/GUISVGParser.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
using std::string_view;

// Sane clamps values to this bound, so no later product of coordinates and transforms can reach
// infinity.
const float cfMaxCoord = 1e9f; // parsed numbers and transformed points are clamped to this magnitude
const double cdPi = 3.14159265358979323846;
// A cubic whose control points lie this fraction of the radius along the tangents approximates a
// quarter circle; ArcTo's factor for a quarter turn, 4/3 * tan(pi/8), gives the same number.
const float cfKappa = 0.5522847493f; // control-point distance of a quarter circle of radius 1
// Each shape gets its own copy of its gradients' stops, so this caps the sum of all those copies,
// not the stops of one gradient.
const size_t cuiMaxTotalStops = 1u << 20; // gradient stops of all shapes of one document

// Maps any double to a finite float: NaN, which is the only value not equal to itself, becomes 0,
// and values beyond cfMaxCoord in either direction, infinities included, are clamped to it.
float Sane(double d)
{
    if (!(d == d))
    {
        return 0.0f;
    }
    if (d > cfMaxCoord)
    {
        return cfMaxCoord;
    }
    if (d < -cfMaxCoord)
    {
        return -cfMaxCoord;
    }
    return static_cast<float>(d);
}

// ---------------------------------------------------------------------------------------------------------
// Affine transforms a b c d e f.

void XformIdentity(float* t)
{
    // Layout a b c d e f: x' = a*x + c*y + e and y' = b*x + d*y + f, so elements 0 and 1 are the
    // image of the x axis and 4 and 5 the translation.
    t[0] = 1.0f;
    t[1] = 0.0f;
    t[2] = 0.0f;
    t[3] = 1.0f;
    t[4] = 0.0f;
    t[5] = 0.0f;
}

// Stores six values in the a b c d e f order used by every transform here.
void XformSet(float* t, float a, float b, float c, float d, float e, float f)
{
    t[0] = a;
    t[1] = b;
    t[2] = c;
    t[3] = d;
    t[4] = e;
    t[5] = f;
}

// pfOut(p) = pfOuter(pfInner(p)); pfOut may be either input.
void XformCompose(float* pfOut, const float* o, const float* i)
{
    // The result goes to a local array first, so pfOut may alias o or i without the inputs being
    // overwritten mid-computation.
    float r[6];
    // Products are formed in double and clamped by Sane, so large matrices give large but finite
    // entries; the translation row adds o's own translation after mapping i's.
    r[0] = Sane(static_cast<double>(o[0]) * i[0] + static_cast<double>(o[2]) * i[1]);
    r[1] = Sane(static_cast<double>(o[1]) * i[0] + static_cast<double>(o[3]) * i[1]);
    r[2] = Sane(static_cast<double>(o[0]) * i[2] + static_cast<double>(o[2]) * i[3]);
    r[3] = Sane(static_cast<double>(o[1]) * i[2] + static_cast<double>(o[3]) * i[3]);
    r[4] = Sane(static_cast<double>(o[0]) * i[4] + static_cast<double>(o[2]) * i[5] + o[4]);
    r[5] = Sane(static_cast<double>(o[1]) * i[4] + static_cast<double>(o[3]) * i[5] + o[5]);
    std::memcpy(pfOut, r, sizeof(r));
}

// Maps one point; the output references may be the input variables, because both results are
// computed from the by-value x and y.
void XformApply(const float* t, float x, float y, float& rfX, float& rfY)
{
    rfX = Sane(static_cast<double>(t[0]) * x + static_cast<double>(t[2]) * y + t[4]);
    rfY = Sane(static_cast<double>(t[1]) * x + static_cast<double>(t[3]) * y + t[5]);
}

// The scale a stroke width takes under t: the square root of the area scale.
float XformScale(const float* t)
{
    // Example: scale(2, 8) has determinant 16, so a stroke width of 1 becomes 4; the absolute
    // value keeps mirrored transforms positive.
    return Sane(std::sqrt(std::fabs(static_cast<double>(t[0]) * t[3] - static_cast<double>(t[1]) * t[2])));
}

// ---------------------------------------------------------------------------------------------------------
// Lexical helpers.

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Lowers only the ASCII letters A to Z; every other byte is returned unchanged.
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII case-insensitive comparison; strings of different lengths never match.
bool EqualsNoCase(string_view a, string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (Lower(a[i]) != Lower(b[i]))
        {
            return false;
        }
    }
    return true;
}

// Strips the same white space IsSpace accepts from both ends; an all-space string becomes empty.
string_view Trim(string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
    {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back()))
    {
        s.remove_suffix(1);
    }
    return s;
}

// Reads a number at the front of s (no leading white space skipped): sign, digits, fraction and exponent.
// False, with s unchanged, when none stands there. Overflowing values are clamped.
bool ReadNumber(string_view& s, float& rfValue)
{
    // i counts the characters consumed; s is only shortened at the end, so every failing path
    // leaves s as it was.
    size_t i = 0;
    const size_t n = s.size();
    bool bNegative = false;
    if (i < n && (s[i] == '+' || s[i] == '-'))
    {
        bNegative = s[i] == '-';
        ++i;
    }
    double dMantissa = 0.0;
    int iExponent = 0;
    bool bDigits = false;
    while (i < n && IsDigit(s[i]))
    {
        // Beyond 1e18 the mantissa stops growing: further integer digits only raise the exponent,
        // so "1" followed by 30 zeros still reads as 1e30 and then clamps in Sane.
        if (dMantissa < 1e18)
        {
            dMantissa = dMantissa * 10.0 + (s[i] - '0');
        }
        else
        {
            ++iExponent;
        }
        bDigits = true;
        ++i;
    }
    if (i < n && s[i] == '.')
    {
        ++i;
        while (i < n && IsDigit(s[i]))
        {
            // Fraction digits past the mantissa cap are dropped, as they no longer change a
            // double's value noticeably.
            if (dMantissa < 1e18)
            {
                dMantissa = dMantissa * 10.0 + (s[i] - '0');
                --iExponent;
            }
            bDigits = true;
            ++i;
        }
    }
    // A sign or a lone '.' with no digit is not a number, and s stays unchanged.
    if (!bDigits)
    {
        return false;
    }
    // An exponent only when digits follow the 'e' (so "1em" stays the number 1 and a unit).
    if (i < n && (s[i] == 'e' || s[i] == 'E'))
    {
        size_t j = i + 1;
        bool bExpNegative = false;
        if (j < n && (s[j] == '+' || s[j] == '-'))
        {
            bExpNegative = s[j] == '-';
            ++j;
        }
        if (j < n && IsDigit(s[j]))
        {
            int iExp = 0;
            while (j < n && IsDigit(s[j]))
            {
                // The exponent's digits stop accumulating at 10000, which keeps iExp inside int
                // before the clamp below.
                if (iExp < 10000)
                {
                    iExp = iExp * 10 + (s[j] - '0');
                }
                ++j;
            }
            iExponent += bExpNegative ? -iExp : iExp;
            i = j;
        }
    }
    // Clamping to ±400 keeps pow finite or zero; Sane then bounds the result to cfMaxCoord.
    if (iExponent > 400)
    {
        iExponent = 400;
    }
    else if (iExponent < -400)
    {
        iExponent = -400;
    }
    // Example: "12.5e2" reads mantissa 125 with exponent -1 + 2 = 1, giving 1250; a zero mantissa
    // skips pow entirely.
    double dValue = dMantissa == 0.0 ? 0.0 : dMantissa * std::pow(10.0, iExponent);
    rfValue = Sane(bNegative ? -dValue : dValue);
    s.remove_prefix(i);
    return true;
}

// Skips the separators allowed between numbers in lists, transforms and path data; several commas
// in a row are all skipped.
void SkipSpaceAndComma(string_view& s)
{
    while (!s.empty() && (IsSpace(s.front()) || s.front() == ','))
    {
        s.remove_prefix(1);
    }
}

// Reads numbers separated by white space and/or commas into pfOut, at most iMax; returns how many.
int ReadNumberList(string_view s, float* pfOut, int iMax)
{
    // Stops at the first text that is not a number or once iMax values are read, so "1 2 x 3"
    // yields 2.
    int iCount = 0;
    for (;;)
    {
        SkipSpaceAndComma(s);
        float f = 0.0f;
        if (iCount >= iMax || !ReadNumber(s, f))
        {
            return iCount;
        }
        pfOut[iCount++] = f;
    }
}

// A length: a number with an optional unit; "%" scales fPercentOf / 100, every other unit is ignored.
bool ParseLength(string_view s, float fPercentOf, float& rfValue)
{
    // Spaces are allowed around the number and before the unit; text after the '%' or unit is not
    // checked.
    s = Trim(s);
    float f = 0.0f;
    if (!ReadNumber(s, f))
    {
        return false;
    }
    s = Trim(s);
    // Example: "50%" with fPercentOf 200 gives 100, while "10px" or "1in" both give their bare
    // number.
    if (!s.empty() && s.front() == '%')
    {
        f = Sane(static_cast<double>(f) * fPercentOf / 100.0);
    }
    rfValue = f;
    return true;
}

// A number from 0 to 1, or a percentage.
bool ParseUnitInterval(string_view s, float& rfValue)
{
    float f = 0.0f;
    if (!ParseLength(s, 1.0f, f))
    {
        return false;
    }
    // Percentages are taken of 1, so "50%" and "0.5" both give 0.5; results are clamped to [0, 1].
    rfValue = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Colours: red in the low byte, alpha in the high byte (left 0 here; the paint adds it).

unsigned Rgb(unsigned r, unsigned g, unsigned b)
{
    // Packs red into the low byte, green into the next and blue into the third, leaving the alpha
    // byte 0.
    return r | (g << 8) | (b << 16);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return -1;
}

// Accepts "#rgb", "#rrggbb", "rgb(...)" with numbers or percentages, and a fixed set of names;
// anything else returns false and leaves ruiColor unchanged.
bool ParseColor(string_view s, unsigned& ruiColor)
{
    s = Trim(s);
    if (!s.empty() && s.front() == '#')
    {
        s.remove_prefix(1);
        int aiDigit[6];
        // Only 3 or 6 hex digits are accepted; the check comes before the loop, so aiDigit is
        // never written past its 6 entries.
        if (s.size() != 3 && s.size() != 6)
        {
            return false;
        }
        for (size_t i = 0; i < s.size(); ++i)
        {
            aiDigit[i] = HexValue(s[i]);
            if (aiDigit[i] < 0)
            {
                return false;
            }
        }
        if (s.size() == 3)
        {
            // Multiplying a hex digit by 17 repeats it in both nibbles: digit 0xA gives 0xAA, 170.
            ruiColor = Rgb(aiDigit[0] * 17, aiDigit[1] * 17, aiDigit[2] * 17);
        }
        else
        {
            ruiColor = Rgb(aiDigit[0] * 16 + aiDigit[1], aiDigit[2] * 16 + aiDigit[3],
                           aiDigit[4] * 16 + aiDigit[5]);
        }
        return true;
    }
    // The size check requires at least one character after "rgb(", and the prefix comparison
    // ignores case.
    if (s.size() > 4 && EqualsNoCase(s.substr(0, 4), "rgb("))
    {
        s.remove_prefix(4);
        unsigned auiChannel[3];
        for (int i = 0; i < 3; ++i)
        {
            SkipSpaceAndComma(s);
            float f = 0.0f;
            if (!ReadNumber(s, f))
            {
                return false;
            }
            while (!s.empty() && IsSpace(s.front()))
            {
                s.remove_prefix(1);
            }
            if (!s.empty() && s.front() == '%')
            {
                // A percentage scales to 0..255 before the clamp.
                f = f * 255.0f / 100.0f;
                s.remove_prefix(1);
            }
            f = f < 0.0f ? 0.0f : (f > 255.0f ? 255.0f : f);
            // Rounds to nearest: rgb(100%, 50%, 0) gives 255, 127.5 + 0.5 = 128 and 0.
            auiChannel[i] = static_cast<unsigned>(f + 0.5f);
        }
        ruiColor = Rgb(auiChannel[0], auiChannel[1], auiChannel[2]);
        return true;
    }
    static const struct
    {
        const char* pcName;
        unsigned uiRgb; // 0xRRGGBB
    } akNamed[] = {{"black", 0x000000}, {"silver", 0xC0C0C0}, {"gray", 0x808080}, {"white", 0xFFFFFF},
                   {"maroon", 0x800000}, {"red", 0xFF0000},    {"purple", 0x800080}, {"fuchsia", 0xFF00FF},
                   {"green", 0x008000}, {"lime", 0x00FF00},   {"olive", 0x808000},  {"yellow", 0xFFFF00},
                   {"navy", 0x000080},  {"blue", 0x0000FF},   {"teal", 0x008080},   {"aqua", 0x00FFFF}};
    // Names are matched without regard to case, against the whole trimmed value.
    for (const auto& rkNamed : akNamed)
    {
        if (EqualsNoCase(s, rkNamed.pcName))
        {
            // The table keeps red in the high byte, so its value is reordered into the red-low
            // layout of Rgb.
            ruiColor = Rgb(rkNamed.uiRgb >> 16, (rkNamed.uiRgb >> 8) & 0xFF, rkNamed.uiRgb & 0xFF);
            return true;
        }
    }
    return false;
}

unsigned WithAlpha(unsigned uiColor, float fOpacity)
{
    // Example: opacity 0.5 gives 127.5 + 0.5 = 128 as alpha; any alpha already in uiColor is
    // replaced.
    const unsigned uiAlpha = static_cast<unsigned>(fOpacity * 255.0f + 0.5f);
    return (uiColor & 0xFFFFFFu) | ((uiAlpha > 255 ? 255u : uiAlpha) << 24);
}

// ---------------------------------------------------------------------------------------------------------
// Parsing state.

enum PaintKind_t : signed char
{
    // PK_NONE paints nothing, PK_COLOR uses uiColor, PK_GRADIENT refers to kGradientId, which is
    // resolved after parsing.
    PK_NONE,
    PK_COLOR,
    PK_GRADIENT
};

struct PaintAttr_t
{
    PaintKind_t eKind;
    unsigned uiColor;
    // The id without its '#', capped at 256 characters when read.
    std::string kGradientId;
};

// What an element inherits from its parents, and what it sets for itself.
struct Attr_t
{
    // The element's transform to image space, already composed with every parent's transform.
    float afXform[6];
    // Group opacity, already multiplied by the parent frame's value.
    float fOpacity;
    PaintAttr_t kFill;
    PaintAttr_t kStroke;
    float fFillOpacity;
    float fStrokeOpacity;
    float fStrokeWidth;
    float fDashOffset;
    // At most 8 dash lengths are kept; only the first iDashCount entries are meaningful.
    float afDash[8];
    int iDashCount;
    char cJoin;
    char cCap;
    char cFillRule;
    unsigned uiStopColor; // not inherited: reset per element
    float fStopOpacity;
};

struct Length_t
{
    // fValue is the number as written; bPercent tells whether it was followed by '%'; bSet whether
    // the attribute was present and parsed.
    float fValue;
    bool bPercent;
    bool bSet;
};

struct GradientDef_t
{
    std::string kId;
    // Id of the gradient this one inherits unset values from, without the '#'.
    std::string kHref;
    // Each *Set flag marks a value given on this element, so that the href chain in
    // ResolveGradient can tell own values from defaults.
    bool bRadial;
    bool bUnitsSet;
    bool bUserSpace;
    bool bXformSet;
    float afXform[6];
    bool bSpreadSet;
    char cSpread;
    // Linear: x1 y1 x2 y2; radial: cx cy r fx fy.
    Length_t akCoord[5];
    // Stops in document order, their offsets never decreasing.
    std::vector<NSVGgradientStop> kStops;
};

struct Pending_t
{
    // The built shape; its paths are already in image space, and gradient paints are filled in by
    // ResolveShapes.
    NSVGshape* pkShape;
    std::string kFillGradient;
    std::string kStrokeGradient;
    // The element's transform and the bounds of its untransformed points, kept for gradients in
    // objectBoundingBox units.
    float afXform[6];
    float afLocalBounds[4];
    // Fill and stroke opacities, applied to gradient stop colours when the gradients are resolved.
    float fFillOpacity;
    float fStrokeOpacity;
};

enum FrameKind_t
{
    // FK_PLAIN is any other kept element; the other kinds tell EndElement which counter or state
    // to undo when the frame is popped.
    FK_PLAIN,
    FK_SVG,
    FK_DEFS,
    FK_GRADIENT
};

struct Frame_t
{
    // A copy of the inherited attributes for each open element, so closing an element restores its
    // parent's state just by popping.
    Attr_t kAttr;
    FrameKind_t eKind;
};

using AttrList_t = std::vector<std::pair<string_view, string_view>>;

// Frees a singly linked list of paths together with their point arrays.
void FreePaths(NSVGpath* pkPath)
{
    while (pkPath != nullptr)
    {
        NSVGpath* pkNext = pkPath->next;
        delete[] pkPath->pts;
        delete pkPath;
        pkPath = pkNext;
    }
}

// Only gradient paints own memory; the paint is reset to none afterwards, so a second call frees
// nothing.
void FreePaint(NSVGpaint& rkPaint)
{
    if (rkPaint.type == NSVG_PAINT_LINEAR_GRADIENT || rkPaint.type == NSVG_PAINT_RADIAL_GRADIENT)
    {
        if (rkPaint.gradient != nullptr)
        {
            delete[] rkPaint.gradient->stops;
            delete rkPaint.gradient;
        }
    }
    rkPaint.type = NSVG_PAINT_NONE;
    rkPaint.color = 0;
}

// Frees the shape's paths, its two paints and the shape itself; the next link is not followed.
void FreeShape(NSVGshape* pkShape)
{
    FreePaths(pkShape->paths);
    FreePaint(pkShape->fill);
    FreePaint(pkShape->stroke);
    delete pkShape;
}

// Cubic bounds along one axis.
void CubicExtent(float p0, float p1, float p2, float p3, float& rfMin, float& rfMax)
{
    // Widens [rfMin, rfMax] to include v; the caller seeds the range, so one call extends bounds
    // already gathered.
    auto Take = [&](double v) {
        if (v < rfMin)
        {
            rfMin = static_cast<float>(v);
        }
        if (v > rfMax)
        {
            rfMax = static_cast<float>(v);
        }
    };
    Take(p0);
    Take(p3);
    // The derivative of a cubic Bezier is 3(a t^2 + b t + c) with these coefficients; its roots
    // are where the curve turns along this axis.
    const double a = -static_cast<double>(p0) + 3.0 * p1 - 3.0 * p2 + p3;
    const double b = 2.0 * (static_cast<double>(p0) - 2.0 * p1 + p2);
    const double c = static_cast<double>(p1) - p0;
    double adRoot[2];
    int iRoots = 0;
    // When a is nearly zero the derivative is linear and has at most one root; when both a and b
    // are nearly zero there is none.
    if (std::fabs(a) < 1e-12)
    {
        if (std::fabs(b) > 1e-12)
        {
            adRoot[iRoots++] = -c / b;
        }
    }
    else
    {
        // A negative discriminant means the curve never turns along this axis, so its end points
        // bound it.
        const double dDisc = b * b - 4.0 * a * c;
        if (dDisc >= 0.0)
        {
            const double dSqrt = std::sqrt(dDisc);
            adRoot[iRoots++] = (-b + dSqrt) / (2.0 * a);
            adRoot[iRoots++] = (-b - dSqrt) / (2.0 * a);
        }
    }
    for (int i = 0; i < iRoots; ++i)
    {
        const double t = adRoot[i];
        // Only turning points strictly between the ends matter, since t = 0 and t = 1 were already
        // taken as p0 and p3.
        if (t > 0.0 && t < 1.0)
        {
            const double u = 1.0 - t;
            Take(u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3);
        }
    }
}

// Bounds of points (start point plus cubic segments) into pfBounds, widened from its current values.
void WidenBounds(const float* pfPts, int iNpts, float* pfBounds)
{
    // Each cubic spans four points, its first shared with the previous cubic, so i steps by 3; a
    // trailing incomplete segment is ignored.
    for (int i = 0; i + 3 < iNpts; i += 3)
    {
        const float* p = pfPts + i * 2;
        CubicExtent(p[0], p[2], p[4], p[6], pfBounds[0], pfBounds[2]);
        CubicExtent(p[1], p[3], p[5], p[7], pfBounds[1], pfBounds[3]);
    }
}

// Owns the image under construction until Parse hands it over, and everything the parse needs
// along the way: frame stack, gradient definitions, pending shapes and the path being built.
class CParser
{
public:
    // An empty image, 0 by 0 with no shapes, until an svg element sets its size.
    CParser() : m_pkImage(new NSVGimage())
    {
        m_pkImage->width = 0.0f;
        m_pkImage->height = 0.0f;
        m_pkImage->shapes = nullptr;
    }

    // Frees whatever a parse left unfinished: pending shapes still owned, paths of an unfinished
    // shape, and the image unless Parse already handed it out.
    ~CParser()
    {
        for (Pending_t& rkPending : m_kShapes)
        {
            if (rkPending.pkShape != nullptr)
            {
                FreeShape(rkPending.pkShape);
            }
        }
        FreePaths(m_pkPaths);
        nsvgDelete(m_pkImage);
    }

    // Meant to run once per parser: gradients are resolved only after the whole text is read, and
    // ownership of the image passes to the caller.
    NSVGimage* Parse(const char* pcText)
    {
        ParseXml(string_view(pcText, std::strlen(pcText)));
        ResolveShapes();
        NSVGimage* pkImage = m_pkImage;
        // Clearing the member keeps the destructor from deleting the image now owned by the
        // caller.
        m_pkImage = nullptr;
        return pkImage;
    }

private:
    // ---- XML -----------------------------------------------------------------------------------------

    static size_t Find(string_view s, size_t uiFrom, string_view kWhat)
    {
        // Returns the index just after the match, or the end of s when it is missing, so an
        // unterminated comment or section ends the scan.
        const size_t uiAt = s.find(kWhat, uiFrom);
        return uiAt == string_view::npos ? s.size() : uiAt + kWhat.size();
    }

    // Names end at white space, '/', '>', '=', '<' or a NUL, so "a=b" splits into a name and a
    // value.
    static bool IsNameChar(char c)
    {
        return c != '\0' && !IsSpace(c) && c != '/' && c != '>' && c != '=' && c != '<';
    }

    // A small tag scanner: text between tags is skipped, comments, CDATA sections, processing
    // instructions and declarations are skipped, and each start or end tag calls StartElement or
    // EndElement.
    void ParseXml(string_view s)
    {
        size_t i = 0;
        const size_t n = s.size();
        AttrList_t kAttrs;
        while (i < n)
        {
            // Character data is skipped; the parser reads only tags and their attributes.
            if (s[i] != '<')
            {
                ++i;
                continue;
            }
            const string_view kRest = s.substr(i);
            // Longer prefixes are tested first, since "<!--" and "<![CDATA[" also begin with "<!".
            if (kRest.substr(0, 4) == "<!--")
            {
                i = Find(s, i + 4, "-->");
            }
            else if (kRest.substr(0, 9) == "<![CDATA[")
            {
                i = Find(s, i + 9, "]]>");
            }
            else if (kRest.substr(0, 2) == "<?")
            {
                i = Find(s, i + 2, "?>");
            }
            else if (kRest.substr(0, 2) == "<!")
            {
                // A declaration, perhaps with an internal subset in brackets.
                int iBrackets = 0;
                // Brackets are counted so that a '>' inside an internal subset does not end the
                // declaration.
                for (i += 2; i < n; ++i)
                {
                    if (s[i] == '[')
                    {
                        ++iBrackets;
                    }
                    else if (s[i] == ']')
                    {
                        --iBrackets;
                    }
                    else if (s[i] == '>' && iBrackets <= 0)
                    {
                        ++i;
                        break;
                    }
                }
            }
            else if (kRest.substr(0, 2) == "</")
            {
                // The end tag's name is not read: each end tag closes the innermost open element.
                i = Find(s, i + 2, ">");
                EndElement();
            }
            else
            {
                // A start tag: the name runs to the first character IsNameChar rejects, then
                // attributes follow until '>' or "/>".
                ++i;
                const size_t uiNameStart = i;
                while (i < n && IsNameChar(s[i]))
                {
                    ++i;
                }
                const string_view kName = s.substr(uiNameStart, i - uiNameStart);
                kAttrs.clear();
                bool bSelfClosing = false;
                bool bComplete = false;
                while (i < n)
                {
                    while (i < n && IsSpace(s[i]))
                    {
                        ++i;
                    }
                    if (i >= n)
                    {
                        break;
                    }
                    if (s[i] == '>')
                    {
                        ++i;
                        bComplete = true;
                        break;
                    }
                    if (s[i] == '/' && i + 1 < n && s[i + 1] == '>')
                    {
                        i += 2;
                        bSelfClosing = true;
                        bComplete = true;
                        break;
                    }
                    // An attribute without '=' is kept with an empty value.
                    const size_t uiAttrStart = i;
                    while (i < n && IsNameChar(s[i]))
                    {
                        ++i;
                    }
                    const string_view kAttrName = s.substr(uiAttrStart, i - uiAttrStart);
                    // A character that cannot start a name is skipped so the loop always advances.
                    if (kAttrName.empty())
                    {
                        ++i; // a stray character such as '<', '=' or '/'
                        continue;
                    }
                    while (i < n && IsSpace(s[i]))
                    {
                        ++i;
                    }
                    string_view kValue;
                    if (i < n && s[i] == '=')
                    {
                        ++i;
                        while (i < n && IsSpace(s[i]))
                        {
                            ++i;
                        }
                        // A quoted value runs to the matching quote, so it may contain spaces and
                        // '>'; an unclosed quote takes the rest of the text.
                        if (i < n && (s[i] == '"' || s[i] == '\''))
                        {
                            const char cQuote = s[i++];
                            const size_t uiValueStart = i;
                            while (i < n && s[i] != cQuote)
                            {
                                ++i;
                            }
                            kValue = s.substr(uiValueStart, i - uiValueStart);
                            if (i < n)
                            {
                                ++i;
                            }
                        }
                        else
                        {
                            // An unquoted value ends at white space or '>'.
                            const size_t uiValueStart = i;
                            while (i < n && !IsSpace(s[i]) && s[i] != '>')
                            {
                                ++i;
                            }
                            kValue = s.substr(uiValueStart, i - uiValueStart);
                        }
                    }
                    // At most 256 attributes per element are kept; later ones are read but
                    // dropped.
                    if (kAttrs.size() < 256)
                    {
                        kAttrs.emplace_back(kAttrName, kValue);
                    }
                }
                // A tag cut off by the end of the text is not started at all.
                if (!bComplete)
                {
                    return; // the text ends inside a tag
                }
                // A self-closing tag is started and immediately ended, so the frame and skip
                // bookkeeping stays balanced.
                StartElement(kName, kAttrs);
                if (bSelfClosing)
                {
                    EndElement();
                }
            }
        }
    }

    // ---- Elements ------------------------------------------------------------------------------------

    void StartElement(string_view kName, const AttrList_t& rkAttrs)
    {
        // Inside an ignored element, nested start tags only deepen the count, so the matching end
        // tags bring it back to zero.
        if (m_iSkipDepth > 0)
        {
            ++m_iSkipDepth;
            return;
        }
        // Past the depth limit an element is ignored with everything inside it.
        if (m_kFrames.size() >= NSVG_MAX_DEPTH)
        {
            m_iSkipDepth = 1;
            return;
        }
        Frame_t kFrame;
        if (m_kFrames.empty())
        {
            // The outermost element starts from the defaults; any other inherits a copy of its
            // parent's attributes.
            kFrame.kAttr = DefaultAttr();
        }
        else
        {
            kFrame.kAttr = m_kFrames.back().kAttr;
        }
        // Stop colour and opacity apply only to the element that sets them, so they are reset
        // rather than inherited.
        kFrame.kAttr.uiStopColor = 0;
        kFrame.kAttr.fStopOpacity = 1.0f;
        kFrame.eKind = FK_PLAIN;
        const bool bInSvg = m_iSvgDepth > 0;
        // Read before this frame is pushed, so it tells whether the direct parent is a gradient.
        const bool bInGradient = !m_kFrames.empty() && m_kFrames.back().eKind == FK_GRADIENT;

        // Only the first svg element is drawn; its attributes are applied without transform, and
        // StartSvg adds the viewBox mapping instead.
        if (kName == "svg")
        {
            if (bInSvg || m_bSvgSeen)
            {
                m_iSkipDepth = 1; // nested or second documents are not drawn
                return;
            }
            ApplyAttributes(kFrame.kAttr, rkAttrs, false);
            StartSvg(kFrame.kAttr, rkAttrs);
            kFrame.eKind = FK_SVG;
            m_bSvgSeen = true;
            ++m_iSvgDepth;
        }
        else if (!bInSvg)
        {
            // Outside the document element: look for it inside whatever wraps it.
        }
        else if (bInGradient)
        {
            // A gradient may contain only stops; any other child is ignored with its content.
            if (kName == "stop")
            {
                ApplyAttributes(kFrame.kAttr, rkAttrs, false);
                AddStop(kFrame.kAttr, rkAttrs);
            }
            else
            {
                m_iSkipDepth = 1;
                return;
            }
        }
        else if (kName == "g" || kName == "defs")
        {
            // Groups pass their attributes and transform on to their children; defs also raises
            // m_iDefsDepth so shapes inside are not drawn.
            ApplyAttributes(kFrame.kAttr, rkAttrs, true);
            if (kName == "defs")
            {
                kFrame.eKind = FK_DEFS;
                ++m_iDefsDepth;
            }
        }
        else if (kName == "linearGradient" || kName == "radialGradient")
        {
            // When the gradient limit is reached the gradient and its stops are ignored, so
            // references to it resolve to no paint.
            if (!StartGradient(kName == "radialGradient", rkAttrs))
            {
                m_iSkipDepth = 1;
                return;
            }
            kFrame.eKind = FK_GRADIENT;
        }
        else if (kName == "rect" || kName == "circle" || kName == "ellipse" || kName == "line" ||
                 kName == "polyline" || kName == "polygon" || kName == "path")
        {
            ApplyAttributes(kFrame.kAttr, rkAttrs, true);
            if (m_iDefsDepth == 0)
            {
                AddShape(kName, kFrame.kAttr, rkAttrs);
            }
        }
        else
        {
            // Any other element is ignored together with its content.
            m_iSkipDepth = 1;
            return;
        }
        m_kFrames.push_back(std::move(kFrame));
    }

    void EndElement()
    {
        // The end tag of an ignored element only unwinds the skip count.
        if (m_iSkipDepth > 0)
        {
            --m_iSkipDepth;
            return;
        }
        if (m_kFrames.empty())
        {
            return;
        }
        // Undo what StartElement did for this frame's kind before popping it.
        switch (m_kFrames.back().eKind)
        {
        case FK_SVG:
            --m_iSvgDepth;
            break;
        case FK_DEFS:
            --m_iDefsDepth;
            break;
        case FK_GRADIENT:
            // Stops that arrive after this point have no gradient to attach to.
            m_iGradient = -1;
            break;
        case FK_PLAIN:
            break;
        }
        m_kFrames.pop_back();
    }

    static Attr_t DefaultAttr()
    {
        // Initial values: black fill at full opacity, no stroke, width 1, no dashes, miter joins,
        // butt caps, nonzero fill rule, identity transform.
        Attr_t k;
        XformIdentity(k.afXform);
        k.fOpacity = 1.0f;
        k.kFill.eKind = PK_COLOR;
        k.kFill.uiColor = 0;
        k.kStroke.eKind = PK_NONE;
        k.kStroke.uiColor = 0;
        k.fFillOpacity = 1.0f;
        k.fStrokeOpacity = 1.0f;
        k.fStrokeWidth = 1.0f;
        k.fDashOffset = 0.0f;
        std::memset(k.afDash, 0, sizeof(k.afDash));
        k.iDashCount = 0;
        k.cJoin = NSVG_JOIN_MITER;
        k.cCap = NSVG_CAP_BUTT;
        k.cFillRule = NSVG_FILLRULE_NONZERO;
        k.uiStopColor = 0;
        k.fStopOpacity = 1.0f;
        return k;
    }

    // Presentation attributes first, then the declarations of `style`, which take precedence.
    void ApplyAttributes(Attr_t& rkAttr, const AttrList_t& rkAttrs, bool bTransform)
    {
        // First pass: every attribute except style, each as a presentation property or transform.
        for (const auto& rkPair : rkAttrs)
        {
            if (rkPair.first == "transform")
            {
                // Svg and stop elements pass false, so a transform attribute on them has no
                // effect.
                if (bTransform)
                {
                    float afLocal[6];
                    ParseTransform(rkPair.second, afLocal);
                    // Composed as parent after local, so a point goes through the element's own
                    // transform first and then through its parents'.
                    XformCompose(rkAttr.afXform, rkAttr.afXform, afLocal);
                }
            }
            else if (rkPair.first != "style")
            {
                ApplyProperty(rkAttr, rkPair.first, rkPair.second);
            }
        }
        // The second pass runs style last, so its declarations override presentation attributes of
        // the same name.
        for (const auto& rkPair : rkAttrs)
        {
            if (rkPair.first == "style")
            {
                ApplyStyle(rkAttr, rkPair.second);
            }
        }
    }

    void ApplyStyle(Attr_t& rkAttr, string_view s)
    {
        // Declarations are split at ';' and then at the first ':', and each is applied through
        // ApplyProperty; one without a colon is skipped.
        while (!s.empty())
        {
            const size_t uiEnd = s.find(';');
            const string_view kDecl = s.substr(0, uiEnd);
            s = uiEnd == string_view::npos ? string_view() : s.substr(uiEnd + 1);
            const size_t uiColon = kDecl.find(':');
            if (uiColon == string_view::npos)
            {
                continue;
            }
            string_view kValue = Trim(kDecl.substr(uiColon + 1));
            // Everything from '!' on is cut, so "red !important" applies as "red".
            const size_t uiImportant = kValue.find('!');
            if (uiImportant != string_view::npos)
            {
                kValue = Trim(kValue.substr(0, uiImportant));
            }
            ApplyProperty(rkAttr, Trim(kDecl.substr(0, uiColon)), kValue);
        }
    }

    static void ParsePaint(PaintAttr_t& rkPaint, string_view s)
    {
        // A value that is neither none, a url nor a colour leaves rkPaint as it was, so the
        // inherited paint stays in force.
        s = Trim(s);
        if (s == "none")
        {
            rkPaint.eKind = PK_NONE;
            return;
        }
        // Only local references "url(#id)" set a gradient paint; a url without '#' changes
        // nothing.
        if (s.substr(0, 4) == "url(")
        {
            s.remove_prefix(4);
            s = Trim(s);
            if (!s.empty() && s.front() == '#')
            {
                s.remove_prefix(1);
                const size_t uiEnd = s.find(')');
                rkPaint.eKind = PK_GRADIENT;
                // The id ends at ')' or at the end of the value, is trimmed and capped at 256
                // characters.
                rkPaint.kGradientId = std::string(Trim(s.substr(0, uiEnd)).substr(0, 256));
            }
            return;
        }
        unsigned uiColor = 0;
        if (ParseColor(s, uiColor))
        {
            rkPaint.eKind = PK_COLOR;
            rkPaint.uiColor = uiColor;
        }
    }

    void ApplyProperty(Attr_t& rkAttr, string_view kName, string_view kValue)
    {
        kValue = Trim(kValue);
        float f = 0.0f;
        if (kName == "fill")
        {
            ParsePaint(rkAttr.kFill, kValue);
        }
        else if (kName == "stroke")
        {
            ParsePaint(rkAttr.kStroke, kValue);
        }
        else if (kName == "opacity")
        {
            // The parent is m_kFrames.back(), since the current frame is pushed later; multiplying
            // by the parent rather than by rkAttr means opacity given both as attribute and in
            // style counts once.
            if (ParseUnitInterval(kValue, f))
            {
                const float fParent = m_kFrames.empty() ? 1.0f : m_kFrames.back().kAttr.fOpacity;
                rkAttr.fOpacity = fParent * f;
            }
        }
        else if (kName == "fill-opacity")
        {
            ParseUnitInterval(kValue, rkAttr.fFillOpacity);
        }
        else if (kName == "stroke-opacity")
        {
            ParseUnitInterval(kValue, rkAttr.fStrokeOpacity);
        }
        else if (kName == "stroke-width")
        {
            // Percentages refer to Diagonal(); a negative width is ignored and the inherited one
            // kept.
            if (ParseLength(kValue, Diagonal(), f) && f >= 0.0f)
            {
                rkAttr.fStrokeWidth = f;
            }
        }
        else if (kName == "stroke-dashoffset")
        {
            if (ParseLength(kValue, Diagonal(), f))
            {
                rkAttr.fDashOffset = f;
            }
        }
        else if (kName == "stroke-dasharray")
        {
            // Unrecognised keywords for the properties below leave the inherited value unchanged.
            ParseDashArray(rkAttr, kValue);
        }
        else if (kName == "stroke-linejoin")
        {
            if (kValue == "miter")
            {
                rkAttr.cJoin = NSVG_JOIN_MITER;
            }
            else if (kValue == "round")
            {
                rkAttr.cJoin = NSVG_JOIN_ROUND;
            }
            else if (kValue == "bevel")
            {
                rkAttr.cJoin = NSVG_JOIN_BEVEL;
            }
        }
        else if (kName == "stroke-linecap")
        {
            if (kValue == "butt")
            {
                rkAttr.cCap = NSVG_CAP_BUTT;
            }
            else if (kValue == "round")
            {
                rkAttr.cCap = NSVG_CAP_ROUND;
            }
            else if (kValue == "square")
            {
                rkAttr.cCap = NSVG_CAP_SQUARE;
            }
        }
        else if (kName == "fill-rule")
        {
            if (kValue == "nonzero")
            {
                rkAttr.cFillRule = NSVG_FILLRULE_NONZERO;
            }
            else if (kValue == "evenodd")
            {
                rkAttr.cFillRule = NSVG_FILLRULE_EVENODD;
            }
        }
        else if (kName == "stop-color")
        {
            unsigned uiColor = 0;
            if (ParseColor(kValue, uiColor))
            {
                rkAttr.uiStopColor = uiColor;
            }
        }
        else if (kName == "stop-opacity")
        {
            ParseUnitInterval(kValue, rkAttr.fStopOpacity);
        }
    }

    void ParseDashArray(Attr_t& rkAttr, string_view s)
    {
        // "none" clears any inherited dash pattern.
        if (Trim(s) == "none")
        {
            rkAttr.iDashCount = 0;
            return;
        }
        float afDash[8];
        int iCount = 0;
        float fSum = 0.0f;
        for (;;)
        {
            SkipSpaceAndComma(s);
            float f = 0.0f;
            if (!ReadNumber(s, f))
            {
                break;
            }
            // A percentage dash length is taken of Diagonal().
            if (!s.empty() && s.front() == '%')
            {
                f = f * Diagonal() / 100.0f;
                s.remove_prefix(1);
            }
            // Any other unit suffix is skipped and the bare number used.
            while (!s.empty() && !IsSpace(s.front()) && s.front() != ',')
            {
                s.remove_prefix(1); // a unit
            }
            // Returning before the copy below leaves the inherited pattern in place.
            if (f < 0.0f)
            {
                return; // a negative length makes the whole list invalid
            }
            // Lengths past the eighth are read but dropped, as afDash holds 8.
            if (iCount < 8)
            {
                afDash[iCount++] = f;
                fSum += f;
            }
        }
        // A list that adds up to nothing draws a solid stroke.
        rkAttr.iDashCount = fSum > 0.0f ? iCount : 0;
        std::memcpy(rkAttr.afDash, afDash, sizeof(float) * static_cast<size_t>(iCount));
    }

    // The length that percentages of non-directional lengths refer to.
    float Diagonal() const
    {
        // sqrt((w^2 + h^2) / 2); for a 300 by 400 view that is sqrt(125000), about 353.6.
        return static_cast<float>(std::sqrt((static_cast<double>(m_fViewWidth) * m_fViewWidth +
                                             static_cast<double>(m_fViewHeight) * m_fViewHeight) /
                                            2.0));
    }

    static void ParseTransform(string_view s, float* pfXform)
    {
        // Starts from identity, so an empty or unreadable list gives identity.
        XformIdentity(pfXform);
        for (;;)
        {
            // Functions are composed left to right into pfXform, so the rightmost acts on points
            // first: "translate(10) scale(2)" maps (1, 1) to (2, 2) and then to (12, 2).
            SkipSpaceAndComma(s);
            size_t uiName = 0;
            while (uiName < s.size() && ((s[uiName] >= 'a' && s[uiName] <= 'z') || (s[uiName] >= 'A' &&
                                                                                     s[uiName] <= 'Z')))
            {
                ++uiName;
            }
            const string_view kName = s.substr(0, uiName);
            s.remove_prefix(uiName);
            while (!s.empty() && IsSpace(s.front()))
            {
                s.remove_prefix(1);
            }
            // A name must be followed by '(' after optional spaces; otherwise the list ends here,
            // keeping what was composed.
            if (kName.empty() || s.empty() || s.front() != '(')
            {
                return;
            }
            const size_t uiClose = s.find(')');
            if (uiClose == string_view::npos)
            {
                return;
            }
            float a[6] = {0, 0, 0, 0, 0, 0};
            // At most 6 arguments are read, so matrix() with more still reads exactly six and
            // passes.
            const int iArgs = ReadNumberList(s.substr(1, uiClose - 1), a, 6);
            s.remove_prefix(uiClose + 1);
            float t[6];
            if (kName == "matrix" && iArgs == 6)
            {
                XformSet(t, a[0], a[1], a[2], a[3], a[4], a[5]);
            }
            else if (kName == "translate" && iArgs >= 1)
            {
                // A missing second argument means 0 for translate and the first value again for
                // scale.
                XformSet(t, 1, 0, 0, 1, a[0], iArgs >= 2 ? a[1] : 0.0f);
            }
            else if (kName == "scale" && iArgs >= 1)
            {
                XformSet(t, a[0], 0, 0, iArgs >= 2 ? a[1] : a[0], 0, 0);
            }
            else if (kName == "rotate" && iArgs >= 1)
            {
                // Angles in degrees; fmod keeps the argument small before conversion, and the
                // matrix columns (cos, sin) and (-sin, cos) turn (1, 0) into (0, 1) at 90 degrees.
                const double dAngle = std::fmod(static_cast<double>(a[0]), 360.0) * cdPi / 180.0;
                const float c = static_cast<float>(std::cos(dAngle));
                const float sn = static_cast<float>(std::sin(dAngle));
                XformSet(t, c, sn, -sn, c, 0, 0);
                // With a centre the rotation becomes translate(cx, cy) rotate translate(-cx, -cy);
                // rotate(90, 10, 0) leaves (10, 0) in place.
                if (iArgs >= 3)
                {
                    float afTo[6];
                    float afBack[6];
                    XformSet(afTo, 1, 0, 0, 1, a[1], a[2]);
                    XformSet(afBack, 1, 0, 0, 1, -a[1], -a[2]);
                    XformCompose(t, t, afBack);
                    XformCompose(t, afTo, t);
                }
            }
            else if (kName == "skewX" && iArgs >= 1)
            {
                const double dAngle = std::fmod(static_cast<double>(a[0]), 360.0) * cdPi / 180.0;
                // tan is clamped by Sane, since it grows without bound near 90 degrees.
                XformSet(t, 1, 0, Sane(std::tan(dAngle)), 1, 0, 0);
            }
            else if (kName == "skewY" && iArgs >= 1)
            {
                const double dAngle = std::fmod(static_cast<double>(a[0]), 360.0) * cdPi / 180.0;
                XformSet(t, 1, Sane(std::tan(dAngle)), 0, 1, 0, 0);
            }
            else
            {
                return; // an unknown or malformed transform ends the list
            }
            // Each function is applied after the ones to its left in the matrix, see the example
            // above.
            XformCompose(pfXform, pfXform, t);
        }
    }

    void StartSvg(Attr_t& rkAttr, const AttrList_t& rkAttrs)
    {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        bool bWidth = false;
        bool bHeight = false;
        float afViewBox[4] = {0, 0, 0, 0};
        bool bViewBox = false;
        for (const auto& rkPair : rkAttrs)
        {
            const string_view kValue = Trim(rkPair.second);
            // Percentage sizes are not read, so they count as absent.
            if (rkPair.first == "width" && kValue.find('%') == string_view::npos)
            {
                bWidth = ParseLength(kValue, 0.0f, fWidth);
            }
            else if (rkPair.first == "height" && kValue.find('%') == string_view::npos)
            {
                bHeight = ParseLength(kValue, 0.0f, fHeight);
            }
            else if (rkPair.first == "viewBox")
            {
                // A viewBox counts only with four numbers and a positive width and height.
                bViewBox = ReadNumberList(kValue, afViewBox, 4) == 4 && afViewBox[2] > 0.0f &&
                           afViewBox[3] > 0.0f;
            }
        }
        if (bViewBox)
        {
            // Missing sizes come from the viewBox: both at once, or one from the other by the
            // viewBox's aspect ratio, e.g. width 200 with viewBox 0 0 100 50 gives height 100.
            if (!bWidth && !bHeight)
            {
                fWidth = afViewBox[2];
                fHeight = afViewBox[3];
            }
            else if (!bWidth)
            {
                fWidth = Sane(static_cast<double>(fHeight) * afViewBox[2] / afViewBox[3]);
            }
            else if (!bHeight)
            {
                fHeight = Sane(static_cast<double>(fWidth) * afViewBox[3] / afViewBox[2]);
            }
            // Uniform scale, centred (the default of preserveAspectRatio).
            const double dScaleX = static_cast<double>(fWidth) / afViewBox[2];
            const double dScaleY = static_cast<double>(fHeight) / afViewBox[3];
            // Example: width and height 200 with viewBox 0 0 100 50 give scales 2 and 4; the
            // smaller, 2, is used, and dTy = (200 - 100) / 2 = 50 centres the content vertically.
            const double dScale = dScaleX < dScaleY ? dScaleX : dScaleY;
            // The viewBox origin is subtracted after scaling, so its corner lands at the centring
            // offset.
            const double dTx = (fWidth - afViewBox[2] * dScale) / 2.0 - afViewBox[0] * dScale;
            const double dTy = (fHeight - afViewBox[3] * dScale) / 2.0 - afViewBox[1] * dScale;
            float t[6];
            // The svg frame's transform now maps viewBox coordinates to image pixels, and every
            // child inherits it.
            XformSet(t, Sane(dScale), 0, 0, Sane(dScale), Sane(dTx), Sane(dTy));
            XformCompose(rkAttr.afXform, rkAttr.afXform, t);
            // Percentages inside the document refer to the viewBox size, not the image size.
            m_fViewWidth = afViewBox[2];
            m_fViewHeight = afViewBox[3];
        }
        else
        {
            // Without a viewBox a missing width or height stays 0, which leaves the image with no
            // area.
            m_fViewWidth = fWidth;
            m_fViewHeight = fHeight;
        }
        // The image size is the document size in pixels, not scaled by any transform.
        m_pkImage->width = fWidth;
        m_pkImage->height = fHeight;
    }

    // ---- Gradients -----------------------------------------------------------------------------------

    bool StartGradient(bool bRadial, const AttrList_t& rkAttrs)
    {
        // Past the limit the gradient is refused and StartElement skips it with its stops.
        if (m_kGradients.size() >= NSVG_MAX_GRADIENTS)
        {
            return false;
        }
        GradientDef_t kDef;
        kDef.bRadial = bRadial;
        kDef.bUnitsSet = false;
        kDef.bUserSpace = false;
        kDef.bXformSet = false;
        XformIdentity(kDef.afXform);
        kDef.bSpreadSet = false;
        kDef.cSpread = NSVG_SPREAD_PAD;
        for (Length_t& rkCoord : kDef.akCoord)
        {
            rkCoord.fValue = 0.0f;
            rkCoord.bPercent = false;
            rkCoord.bSet = false;
        }
        // Names of the coordinate attributes, indexed like akCoord; linear gradients use the first
        // four and have no fifth.
        static const char* const apcLinear[5] = {"x1", "y1", "x2", "y2", nullptr};
        static const char* const apcRadial[5] = {"cx", "cy", "r", "fx", "fy"};
        const char* const* ppcNames = bRadial ? apcRadial : apcLinear;
        for (const auto& rkPair : rkAttrs)
        {
            const string_view kValue = Trim(rkPair.second);
            if (rkPair.first == "id")
            {
                // Ids are capped at 256 characters, the same cap used for references, so long ids
                // still match.
                kDef.kId = std::string(kValue.substr(0, 256));
            }
            else if (rkPair.first == "href" || rkPair.first == "xlink:href")
            {
                if (!kValue.empty() && kValue.front() == '#')
                {
                    // Only a local reference "#id" is kept; the id is trimmed and capped like
                    // gradient ids.
                    kDef.kHref = std::string(Trim(kValue.substr(1)).substr(0, 256));
                }
            }
            else if (rkPair.first == "gradientUnits")
            {
                // Unknown unit keywords leave the units unset, so they may still come through the
                // href chain.
                if (kValue == "userSpaceOnUse" || kValue == "objectBoundingBox")
                {
                    kDef.bUnitsSet = true;
                    kDef.bUserSpace = kValue == "userSpaceOnUse";
                }
            }
            else if (rkPair.first == "gradientTransform")
            {
                ParseTransform(kValue, kDef.afXform);
                kDef.bXformSet = true;
            }
            else if (rkPair.first == "spreadMethod")
            {
                kDef.bSpreadSet = true;
                // Any value other than "reflect" or "repeat" means pad, and still counts as set.
                kDef.cSpread = kValue == "reflect" ? NSVG_SPREAD_REFLECT
                                                   : (kValue == "repeat" ? NSVG_SPREAD_REPEAT : NSVG_SPREAD_PAD);
            }
            else
            {
                // The attribute is matched against this kind's coordinate names; a value that does
                // not start with a number leaves the coordinate unset.
                for (int i = 0; i < 5; ++i)
                {
                    if (ppcNames[i] != nullptr && rkPair.first == ppcNames[i])
                    {
                        string_view kNumber = kValue;
                        float f = 0.0f;
                        if (ReadNumber(kNumber, f))
                        {
                            kDef.akCoord[i].fValue = f;
                            // '%' right after the number, or after spaces, marks a percentage.
                            kDef.akCoord[i].bPercent = Trim(kNumber).substr(0, 1) == "%";
                            kDef.akCoord[i].bSet = true;
                        }
                    }
                }
            }
        }
        // With duplicate ids the first gradient wins; later ones are kept but cannot be
        // referenced.
        if (!kDef.kId.empty() && m_kGradientIndex.find(kDef.kId) == m_kGradientIndex.end())
        {
            m_kGradientIndex.emplace(kDef.kId, m_kGradients.size());
        }
        // Stops read next go to this gradient until its end tag resets m_iGradient.
        m_iGradient = static_cast<int>(m_kGradients.size());
        m_kGradients.push_back(std::move(kDef));
        return true;
    }

    void AddStop(const Attr_t& rkAttr, const AttrList_t& rkAttrs)
    {
        // No open gradient, e.g. after it was closed: the stop is ignored.
        if (m_iGradient < 0)
        {
            return;
        }
        std::vector<NSVGgradientStop>& rkStops = m_kGradients[static_cast<size_t>(m_iGradient)].kStops;
        // Stops past the per-gradient limit are dropped.
        if (rkStops.size() >= NSVG_MAX_STOPS)
        {
            return;
        }
        NSVGgradientStop kStop;
        // A stop without an offset sits at 0; percentages work as well, "50%" being 0.5.
        kStop.offset = 0.0f;
        for (const auto& rkPair : rkAttrs)
        {
            if (rkPair.first == "offset")
            {
                ParseUnitInterval(rkPair.second, kStop.offset);
            }
        }
        // Offsets never decrease along the list.
        if (!rkStops.empty() && kStop.offset < rkStops.back().offset)
        {
            kStop.offset = rkStops.back().offset;
        }
        // The alpha comes from stop-opacity, which is not inherited, so each stop's own value or 1
        // applies.
        kStop.color = WithAlpha(rkAttr.uiStopColor, rkAttr.fStopOpacity);
        rkStops.push_back(kStop);
    }

    // Pointers stay valid only while m_kGradients does not grow; lookups happen after parsing,
    // when no gradient is added.
    const GradientDef_t* FindGradient(const std::string& rkId) const
    {
        const auto kIt = m_kGradientIndex.find(rkId);
        return kIt == m_kGradientIndex.end() ? nullptr : &m_kGradients[kIt->second];
    }

    // Builds the paint of one shape from a gradient reference: no paint when the gradient is missing,
    // the last stop's colour when the gradient has no extent.
    void ResolveGradient(NSVGpaint& rkPaint, const std::string& rkId, const Pending_t& rkPending, float fOpacity)
    {
        // Starts as no paint, so each early return leaves the shape's paint empty.
        rkPaint.type = NSVG_PAINT_NONE;
        rkPaint.color = 0;
        const GradientDef_t* pkDef = FindGradient(rkId);
        if (pkDef == nullptr)
        {
            return;
        }
        // Follow the href chain for what this gradient leaves unset; a cycle ends it.
        bool bUserSpace = false;
        bool bUnitsSet = false;
        const float* pfGradXform = nullptr;
        char cSpread = NSVG_SPREAD_PAD;
        bool bSpreadSet = false;
        Length_t akCoord[5];
        for (Length_t& rkCoord : akCoord)
        {
            rkCoord.bSet = false;
        }
        const std::vector<NSVGgradientStop>* pkStops = nullptr;
        const GradientDef_t* pkAt = pkDef;
        // The nearest gradient in the chain that sets a value wins; at most 32 steps are taken, so
        // longer chains and cycles that miss the start both end.
        for (int iStep = 0; pkAt != nullptr && iStep < 32; ++iStep)
        {
            if (!bUnitsSet && pkAt->bUnitsSet)
            {
                bUnitsSet = true;
                bUserSpace = pkAt->bUserSpace;
            }
            if (pfGradXform == nullptr && pkAt->bXformSet)
            {
                pfGradXform = pkAt->afXform;
            }
            if (!bSpreadSet && pkAt->bSpreadSet)
            {
                bSpreadSet = true;
                cSpread = pkAt->cSpread;
            }
            // Coordinates are taken only from gradients of the same kind, since linear and radial
            // slots mean different attributes.
            if (pkAt->bRadial == pkDef->bRadial)
            {
                for (int i = 0; i < 5; ++i)
                {
                    if (!akCoord[i].bSet && pkAt->akCoord[i].bSet)
                    {
                        akCoord[i] = pkAt->akCoord[i];
                    }
                }
            }
            // Stops come whole from the first gradient in the chain that has any; they are never
            // merged.
            if (pkStops == nullptr && !pkAt->kStops.empty())
            {
                pkStops = &pkAt->kStops;
            }
            // A missing href target ends the chain.
            pkAt = pkAt->kHref.empty() ? nullptr : FindGradient(pkAt->kHref);
            if (pkAt == pkDef)
            {
                break;
            }
        }
        // Defaults: a linear gradient from the left edge to the right edge, a radial gradient centred with
        // half the size as radius.
        const bool bRadial = pkDef->bRadial;
        // Defaults as percentages: linear x1 = 0%, y1 = 0%, x2 = 100%, y2 = 0%; every radial
        // coordinate 50%.
        const float afDefault[5] = {0.0f, 0.0f, 100.0f, 0.0f, 50.0f};
        for (int i = 0; i < 5; ++i)
        {
            if (!akCoord[i].bSet)
            {
                akCoord[i].fValue = bRadial ? 50.0f : afDefault[i];
                akCoord[i].bPercent = true;
            }
        }
        // The focal point follows the centre when it is not given anywhere in the chain; bSet is
        // still false for defaulted slots, so they are copied too.
        if (bRadial)
        {
            if (!akCoord[3].bSet)
            {
                akCoord[3] = akCoord[0];
            }
            if (!akCoord[4].bSet)
            {
                akCoord[4] = akCoord[1];
            }
        }
        // Coordinates in the gradient's space: fractions of the bounding box, or user space.
        auto Resolve = [&](const Length_t& rkLength, float fPercentOf) -> double {
            // Plain numbers are used as they stand: fractions of the box in objectBoundingBox
            // units, user coordinates otherwise.
            if (!rkLength.bPercent)
            {
                return rkLength.fValue;
            }
            // In box units a percentage is a fraction of the box, so 50% gives 0.5; in user space
            // it is a fraction of fPercentOf.
            return static_cast<double>(rkLength.fValue) / 100.0 * (bUserSpace ? fPercentOf : 1.0f);
        };
        float afUnitToGrad[6];
        double dFx = 0.0;
        double dFy = 0.0;
        if (bRadial)
        {
            const double dCx = Resolve(akCoord[0], m_fViewWidth);
            const double dCy = Resolve(akCoord[1], m_fViewHeight);
            const double dR = Resolve(akCoord[2], Diagonal());
            const double dFocalX = Resolve(akCoord[3], m_fViewWidth);
            const double dFocalY = Resolve(akCoord[4], m_fViewHeight);
            // The unit circle scaled by r and moved to the centre.
            XformSet(afUnitToGrad, Sane(dR), 0, 0, Sane(dR), Sane(dCx), Sane(dCy));
            if (dR > 0.0)
            {
                // The focal point is expressed in radii from the centre and pulled back onto the
                // unit circle when it lies outside.
                dFx = (dFocalX - dCx) / dR;
                dFy = (dFocalY - dCy) / dR;
                const double dLength = std::sqrt(dFx * dFx + dFy * dFy);
                if (dLength > 1.0)
                {
                    dFx /= dLength;
                    dFy /= dLength;
                }
            }
        }
        else
        {
            const double dX1 = Resolve(akCoord[0], m_fViewWidth);
            const double dY1 = Resolve(akCoord[1], m_fViewHeight);
            const double dX2 = Resolve(akCoord[2], m_fViewWidth);
            const double dY2 = Resolve(akCoord[3], m_fViewHeight);
            const double dDx = dX2 - dX1;
            const double dDy = dY2 - dY1;
            // Unit x across the gradient, unit y along it from (x1, y1) to (x2, y2).
            XformSet(afUnitToGrad, Sane(dDy), Sane(-dDx), Sane(dDx), Sane(dDy), Sane(dX1), Sane(dY1));
        }
        // afToImage ends as shape transform after box after gradientTransform after unit mapping,
        // so a point in unit gradient space passes them in the reverse order.
        float afToImage[6];
        std::memcpy(afToImage, rkPending.afXform, sizeof(afToImage));
        // In box units the unit square is stretched onto the shape's untransformed bounds; with
        // bounds (10,20)-(110,70) a fraction 1.0 in x lands at 110.
        if (!bUserSpace)
        {
            const float* b = rkPending.afLocalBounds;
            float afBox[6];
            XformSet(afBox, Sane(static_cast<double>(b[2]) - b[0]), 0, 0, Sane(static_cast<double>(b[3]) - b[1]),
                     b[0], b[1]);
            XformCompose(afToImage, afToImage, afBox);
        }
        if (pfGradXform != nullptr)
        {
            XformCompose(afToImage, afToImage, pfGradXform);
        }
        XformCompose(afToImage, afToImage, afUnitToGrad);

        const size_t uiStops = pkStops == nullptr ? 0 : pkStops->size();
        const double dDet = static_cast<double>(afToImage[0]) * afToImage[3] -
                            static_cast<double>(afToImage[1]) * afToImage[2];
        // A near-zero determinant means the gradient covers no area and has no inverse, so the
        // shape is painted in one colour instead.
        if (uiStops > 0 && !(std::fabs(dDet) > 1e-6))
        {
            // No extent: the area takes the last stop's colour.
            const unsigned uiLast = pkStops->back().color;
            // The stop's own alpha times the fill or stroke opacity.
            const float fAlpha = static_cast<float>(uiLast >> 24) / 255.0f * fOpacity;
            rkPaint.type = NSVG_PAINT_COLOR;
            rkPaint.color = WithAlpha(uiLast, fAlpha);
            return;
        }
        // Over the document budget the paint stays none, and ResolveShapes drops the shape if its
        // other paint is none too.
        if (m_uiTotalStops + uiStops > cuiMaxTotalStops)
        {
            return; // every shape has its own copy of its gradients: their total is bounded too
        }
        m_uiTotalStops += uiStops;
        NSVGgradient* pkGradient = new NSVGgradient();
        // The gradient and its stops belong to this paint and are freed by FreePaint.
        pkGradient->stops = uiStops == 0 ? nullptr : new NSVGgradientStop[uiStops];
        pkGradient->nstops = static_cast<int>(uiStops);
        for (size_t i = 0; i < uiStops; ++i)
        {
            const NSVGgradientStop& rkStop = (*pkStops)[i];
            pkGradient->stops[i].offset = rkStop.offset;
            // Example: a stop with alpha 128 under fill-opacity 0.5 gives 128 / 255 * 0.5, about
            // 0.251, stored as alpha 64.
            pkGradient->stops[i].color =
                WithAlpha(rkStop.color, static_cast<float>(rkStop.color >> 24) / 255.0f * fOpacity);
        }
        // The stored transform maps image coordinates to unit gradient space, the inverse of what
        // was composed.
        nsvgXformInverse(pkGradient->xform, afToImage);
        pkGradient->spread = cSpread;
        pkGradient->fx = static_cast<float>(dFx);
        pkGradient->fy = static_cast<float>(dFy);
        rkPaint.type = static_cast<signed char>(bRadial ? NSVG_PAINT_RADIAL_GRADIENT : NSVG_PAINT_LINEAR_GRADIENT);
        rkPaint.gradient = pkGradient;
    }

    // ---- Shapes --------------------------------------------------------------------------------------

    static float AttrLength(const AttrList_t& rkAttrs, string_view kName, float fPercentOf, float fDefault)
    {
        // The first attribute of the name decides; an unreadable value gives fDefault rather than
        // looking further.
        for (const auto& rkPair : rkAttrs)
        {
            if (rkPair.first == kName)
            {
                float f = 0.0f;
                return ParseLength(rkPair.second, fPercentOf, f) ? f : fDefault;
            }
        }
        return fDefault;
    }

    // Tells a missing attribute from an empty one, which AttrValue cannot.
    static bool HasAttr(const AttrList_t& rkAttrs, string_view kName)
    {
        for (const auto& rkPair : rkAttrs)
        {
            if (rkPair.first == kName)
            {
                return true;
            }
        }
        return false;
    }

    // An empty view when the attribute is missing.
    static string_view AttrValue(const AttrList_t& rkAttrs, string_view kName)
    {
        for (const auto& rkPair : rkAttrs)
        {
            if (rkPair.first == kName)
            {
                return rkPair.second;
            }
        }
        return string_view();
    }

    void AddShape(string_view kName, const Attr_t& rkAttr, const AttrList_t& rkAttrs)
    {
        // Once a budget is exhausted no more shapes are built; an element with neither fill nor
        // stroke is not built either.
        if (m_bFull || (rkAttr.kFill.eKind == PK_NONE && rkAttr.kStroke.eKind == PK_NONE))
        {
            return;
        }
        const float fW = m_fViewWidth;
        const float fH = m_fViewHeight;
        const float fD = Diagonal();
        if (kName == "rect")
        {
            const float x = AttrLength(rkAttrs, "x", fW, 0.0f);
            const float y = AttrLength(rkAttrs, "y", fH, 0.0f);
            const float w = AttrLength(rkAttrs, "width", fW, 0.0f);
            const float h = AttrLength(rkAttrs, "height", fH, 0.0f);
            // -1 marks a radius as absent, so the fallbacks below can tell it from an explicit 0.
            float rx = AttrLength(rkAttrs, "rx", fW, -1.0f);
            float ry = AttrLength(rkAttrs, "ry", fH, -1.0f);
            if (!(w > 0.0f && h > 0.0f))
            {
                return;
            }
            // A missing radius takes the other one's value; both missing stays negative and
            // becomes 0.
            if (rx < 0.0f)
            {
                rx = ry;
            }
            if (ry < 0.0f)
            {
                ry = rx;
            }
            // Radii are clamped to half the side: w = 10 with rx = 8 uses 5.
            rx = rx < 0.0f ? 0.0f : (rx > w / 2 ? w / 2 : rx);
            ry = ry < 0.0f ? 0.0f : (ry > h / 2 ? h / 2 : ry);
            // Either radius 0 gives square corners.
            if (rx == 0.0f || ry == 0.0f)
            {
                MoveTo(x, y);
                LineTo(x + w, y);
                LineTo(x + w, y + h);
                LineTo(x, y + h);
            }
            else
            {
                // Each corner is a quarter ellipse whose control points sit rx * cfKappa along its
                // tangents, that is rx * (1 - cfKappa) from the corner.
                const float kx = rx * (1.0f - cfKappa);
                const float ky = ry * (1.0f - cfKappa);
                MoveTo(x + rx, y);
                LineTo(x + w - rx, y);
                CubicTo(x + w - kx, y, x + w, y + ky, x + w, y + ry);
                LineTo(x + w, y + h - ry);
                CubicTo(x + w, y + h - ky, x + w - kx, y + h, x + w - rx, y + h);
                LineTo(x + rx, y + h);
                CubicTo(x + kx, y + h, x, y + h - ky, x, y + h - ry);
                LineTo(x, y + ry);
                CubicTo(x, y + ky, x + kx, y, x + rx, y);
            }
            ClosePath();
        }
        else if (kName == "circle" || kName == "ellipse")
        {
            const float cx = AttrLength(rkAttrs, "cx", fW, 0.0f);
            const float cy = AttrLength(rkAttrs, "cy", fH, 0.0f);
            float rx = 0.0f;
            float ry = 0.0f;
            if (kName == "circle")
            {
                // A circle's r is a non-directional length, so its percentages refer to
                // Diagonal().
                rx = ry = AttrLength(rkAttrs, "r", fD, 0.0f);
            }
            else
            {
                rx = AttrLength(rkAttrs, "rx", fW, 0.0f);
                ry = AttrLength(rkAttrs, "ry", fH, 0.0f);
            }
            if (!(rx > 0.0f && ry > 0.0f))
            {
                return;
            }
            // Four quarter-ellipse cubics, starting at the rightmost point and running through the
            // bottom, left and top.
            const float kx = rx * cfKappa;
            const float ky = ry * cfKappa;
            MoveTo(cx + rx, cy);
            CubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
            CubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
            CubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
            CubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
            ClosePath();
        }
        else if (kName == "line")
        {
            // A line is one open subpath; zero-length lines are kept as a segment.
            MoveTo(AttrLength(rkAttrs, "x1", fW, 0.0f), AttrLength(rkAttrs, "y1", fH, 0.0f));
            LineTo(AttrLength(rkAttrs, "x2", fW, 0.0f), AttrLength(rkAttrs, "y2", fH, 0.0f));
            FinishSubpath(false);
        }
        else if (kName == "polyline" || kName == "polygon")
        {
            // Coordinates are read in pairs; a trailing odd number or any unreadable text ends the
            // list.
            string_view s = AttrValue(rkAttrs, "points");
            float afPair[2];
            bool bFirst = true;
            for (;;)
            {
                SkipSpaceAndComma(s);
                if (!ReadNumber(s, afPair[0]))
                {
                    break;
                }
                SkipSpaceAndComma(s);
                if (!ReadNumber(s, afPair[1]))
                {
                    break;
                }
                if (bFirst)
                {
                    MoveTo(afPair[0], afPair[1]);
                    bFirst = false;
                }
                else
                {
                    LineTo(afPair[0], afPair[1]);
                }
            }
            // A polygon is closed back to its first point, a polyline left open.
            if (kName == "polygon")
            {
                ClosePath();
            }
            else
            {
                FinishSubpath(false);
            }
        }
        else if (kName == "path")
        {
            // Without a d attribute a path element draws nothing.
            if (HasAttr(rkAttrs, "d"))
            {
                ParsePathData(AttrValue(rkAttrs, "d"));
                FinishSubpath(false);
            }
        }
        // Packs whatever subpaths were finished into one shape; with none, nothing is added.
        FinishShape(rkAttr);
    }

    // ---- Path building -------------------------------------------------------------------------------

    void MoveTo(float x, float y)
    {
        // A move ends any subpath in progress before starting the next.
        FinishSubpath(false);
        m_kPts.push_back(x);
        m_kPts.push_back(y);
        m_fCurX = m_fStartX = x;
        m_fCurY = m_fStartY = y;
    }

    void EnsureStart()
    {
        // A drawing command with no start point, after a close for instance, starts from the
        // current point.
        if (m_kPts.empty())
        {
            m_kPts.push_back(m_fCurX);
            m_kPts.push_back(m_fCurY);
            m_fStartX = m_fCurX;
            m_fStartY = m_fCurY;
        }
    }

    void CubicTo(float x1, float y1, float x2, float y2, float x, float y)
    {
        EnsureStart();
        const float af[6] = {x1, y1, x2, y2, x, y};
        m_kPts.insert(m_kPts.end(), af, af + 6);
        m_fCurX = x;
        m_fCurY = y;
    }

    void LineTo(float x, float y)
    {
        // The last stored point is the segment's start; with no points yet it is the current
        // point.
        const float x0 = m_kPts.empty() ? m_fCurX : m_kPts[m_kPts.size() - 2];
        const float y0 = m_kPts.empty() ? m_fCurY : m_kPts[m_kPts.size() - 1];
        const float dx = x - x0;
        const float dy = y - y0;
        // A line becomes a cubic with control points at thirds: (0, 0) to (3, 6) uses (1, 2) and
        // (2, 4).
        CubicTo(x0 + dx / 3.0f, y0 + dy / 3.0f, x - dx / 3.0f, y - dy / 3.0f, x, y);
    }

    void ClosePath()
    {
        // Eight floats are four points, a start and one cubic; a subpath without a segment only
        // ends.
        if (m_kPts.size() >= 8)
        {
            const float x = m_kPts[m_kPts.size() - 2];
            const float y = m_kPts[m_kPts.size() - 1];
            // The closing line is added only when the last point differs from the start.
            if (x != m_fStartX || y != m_fStartY)
            {
                LineTo(m_fStartX, m_fStartY);
            }
        }
        FinishSubpath(true);
        // After a close the current point returns to the subpath's start, where the next command
        // begins.
        m_fCurX = m_fStartX;
        m_fCurY = m_fStartY;
    }

    // Ends the current subpath: kept when it has at least one segment and the point budget allows.
    void FinishSubpath(bool bClosed)
    {
        const size_t uiNpts = m_kPts.size() / 2;
        // Fewer than four points is a lone start point and is dropped.
        if (uiNpts >= 4 && !m_bFull)
        {
            // Going over the point budget sets m_bFull, which stops this and every later subpath
            // and shape.
            if (m_uiTotalPoints + uiNpts > NSVG_MAX_POINTS)
            {
                m_bFull = true;
            }
            else
            {
                m_uiTotalPoints += uiNpts;
                NSVGpath* pkPath = new NSVGpath();
                pkPath->pts = nullptr;
                pkPath->next = nullptr;
                pkPath->npts = static_cast<int>(uiNpts);
                pkPath->closed = bClosed ? 1 : 0;
                // Subpaths are appended in order to the list of the shape being built.
                if (m_pkPathsTail == nullptr)
                {
                    m_pkPaths = pkPath;
                }
                else
                {
                    m_pkPathsTail->next = pkPath;
                }
                m_pkPathsTail = pkPath;
                pkPath->pts = new float[uiNpts * 2];
                std::memcpy(pkPath->pts, m_kPts.data(), uiNpts * 2 * sizeof(float));
            }
        }
        // The point buffer is emptied in every case, kept or not.
        m_kPts.clear();
    }

    void FinishShape(const Attr_t& rkAttr)
    {
        // Points of an unfinished subpath are dropped here; the finished paths move to the shape.
        m_kPts.clear();
        NSVGpath* pkPaths = m_pkPaths;
        m_pkPaths = m_pkPathsTail = nullptr;
        if (pkPaths == nullptr)
        {
            return;
        }
        // Over the shape limit the paths are freed and building stops for the rest of the
        // document.
        if (m_kShapes.size() >= NSVG_MAX_SHAPES)
        {
            m_bFull = true;
            FreePaths(pkPaths);
            return;
        }
        Pending_t kPending;
        kPending.pkShape = nullptr;
        std::memcpy(kPending.afXform, rkAttr.afXform, sizeof(kPending.afXform));
        kPending.fFillOpacity = rkAttr.fFillOpacity;
        kPending.fStrokeOpacity = rkAttr.fStrokeOpacity;
        float* pfLocal = kPending.afLocalBounds;
        float* pfBounds = nullptr;
        // Bounds start inverted, so the first point widens them to itself.
        pfLocal[0] = pfLocal[1] = cfMaxCoord;
        pfLocal[2] = pfLocal[3] = -cfMaxCoord;
        NSVGshape* pkShape = new NSVGshape();
        std::memset(pkShape, 0, sizeof(NSVGshape));
        pkShape->paths = pkPaths;
        kPending.pkShape = pkShape;
        pfBounds = pkShape->bounds;
        pfBounds[0] = pfBounds[1] = cfMaxCoord;
        pfBounds[2] = pfBounds[3] = -cfMaxCoord;
        for (NSVGpath* pkPath = pkPaths; pkPath != nullptr; pkPath = pkPath->next)
        {
            // Local bounds come from the points before the transform, as box-unit gradients need
            // the shape's own coordinates.
            WidenBounds(pkPath->pts, pkPath->npts, pfLocal);
            for (int i = 0; i < pkPath->npts; ++i)
            {
                // Points are moved to image space in place, after the local bounds are taken.
                XformApply(rkAttr.afXform, pkPath->pts[i * 2], pkPath->pts[i * 2 + 1], pkPath->pts[i * 2],
                           pkPath->pts[i * 2 + 1]);
            }
            // The image-space bounds come from the transformed points, and cubics are exact under
            // affine maps.
            WidenBounds(pkPath->pts, pkPath->npts, pfBounds);
        }
        // Stroke width and dash lengths scale by the transform's area scale, so scale(2) doubles
        // them.
        const float fScale = XformScale(rkAttr.afXform);
        pkShape->opacity = rkAttr.fOpacity;
        pkShape->strokeWidth = Sane(static_cast<double>(rkAttr.fStrokeWidth) * fScale);
        pkShape->strokeDashOffset = Sane(static_cast<double>(rkAttr.fDashOffset) * fScale);
        // iDashCount is at most 8, so it fits the char field and the copy loop stays in the dash
        // array.
        pkShape->strokeDashCount = static_cast<char>(rkAttr.iDashCount);
        for (int i = 0; i < rkAttr.iDashCount; ++i)
        {
            pkShape->strokeDashArray[i] = Sane(static_cast<double>(rkAttr.afDash[i]) * fScale);
        }
        pkShape->strokeLineJoin = rkAttr.cJoin;
        pkShape->strokeLineCap = rkAttr.cCap;
        pkShape->fillRule = rkAttr.cFillRule;
        SetPaint(pkShape->fill, rkAttr.kFill, rkAttr.fFillOpacity, kPending.kFillGradient);
        SetPaint(pkShape->stroke, rkAttr.kStroke, rkAttr.fStrokeOpacity, kPending.kStrokeGradient);
        // The shape waits in m_kShapes until ResolveShapes fills in gradient paints.
        m_kShapes.push_back(std::move(kPending));
    }

    static void SetPaint(NSVGpaint& rkPaint, const PaintAttr_t& rkAttr, float fOpacity, std::string& rkGradient)
    {
        rkPaint.type = NSVG_PAINT_NONE;
        rkPaint.color = 0;
        // A colour paint takes its alpha from fill-opacity or stroke-opacity alone; group opacity
        // stays in the shape's own opacity field.
        if (rkAttr.eKind == PK_COLOR)
        {
            rkPaint.type = NSVG_PAINT_COLOR;
            rkPaint.color = WithAlpha(rkAttr.uiColor, fOpacity);
        }
        else if (rkAttr.eKind == PK_GRADIENT)
        {
            rkGradient = rkAttr.kGradientId; // resolved once the whole document is read
        }
    }

    // Gradients may be defined after their users, so references are resolved at the end.
    void ResolveShapes()
    {
        // Shapes are linked in document order, which is the order they are drawn.
        NSVGshape* pkTail = nullptr;
        for (Pending_t& rkPending : m_kShapes)
        {
            NSVGshape* pkShape = rkPending.pkShape;
            if (!rkPending.kFillGradient.empty())
            {
                ResolveGradient(pkShape->fill, rkPending.kFillGradient, rkPending, rkPending.fFillOpacity);
            }
            if (!rkPending.kStrokeGradient.empty())
            {
                ResolveGradient(pkShape->stroke, rkPending.kStrokeGradient, rkPending, rkPending.fStrokeOpacity);
            }
            // Ownership moves from the pending record to the image or to FreeShape, so the
            // destructor will not free it again.
            rkPending.pkShape = nullptr;
            // A shape whose gradients all failed to resolve, and that has no colour paint, paints
            // nothing and is freed.
            if (pkShape->fill.type == NSVG_PAINT_NONE && pkShape->stroke.type == NSVG_PAINT_NONE)
            {
                FreeShape(pkShape);
                continue;
            }
            // The memset in FinishShape left each next link null, so the last shape ends the list.
            if (pkTail == nullptr)
            {
                m_pkImage->shapes = pkShape;
            }
            else
            {
                pkTail->next = pkShape;
            }
            pkTail = pkShape;
        }
        m_kShapes.clear();
    }

    // ---- Path data -----------------------------------------------------------------------------------

    static int ArgCount(char cCmd)
    {
        // Arguments per command letter in either case; -1 marks a character that is not a command,
        // 0 is closepath.
        switch (Lower(cCmd))
        {
        case 'm':
        case 'l':
        case 't':
            return 2;
        case 'h':
        case 'v':
            return 1;
        case 'c':
            return 6;
        case 's':
        case 'q':
            return 4;
        case 'a':
            return 7;
        case 'z':
            return 0;
        default:
            return -1;
        }
    }

    // Reads the arguments of one command; arc flags are single digits 0 or 1. False when any is missing.
    static bool ReadArgs(string_view& s, char cCmd, float* pfArgs)
    {
        const int iArgs = ArgCount(cCmd);
        for (int i = 0; i < iArgs; ++i)
        {
            SkipSpaceAndComma(s);
            // Arc flags are single characters with no separator needed: "a 5 5 0 0110 10" reads
            // large 0, sweep 1, then x 10 and y 10.
            if (Lower(cCmd) == 'a' && (i == 3 || i == 4))
            {
                if (s.empty() || (s.front() != '0' && s.front() != '1'))
                {
                    return false;
                }
                // Any flag other than '0' or '1' is malformed and ends the path.
                pfArgs[i] = static_cast<float>(s.front() - '0');
                s.remove_prefix(1);
            }
            else if (!ReadNumber(s, pfArgs[i]))
            {
                return false;
            }
        }
        return true;
    }

    // Draws path data up to its first malformed command; data that does not begin with a move draws nothing.
    void ParsePathData(string_view s)
    {
        char cCmd = 0;
        char cPrev = 0;
        float fCtrlX = 0.0f; // last control point, for the smooth curve commands
        float fCtrlY = 0.0f;
        // Each path starts at the origin, so a relative first move is taken from (0, 0).
        m_fCurX = m_fCurY = m_fStartX = m_fStartY = 0.0f;
        for (;;)
        {
            SkipSpaceAndComma(s);
            if (s.empty())
            {
                return;
            }
            const char c = s.front();
            // A command letter replaces the current command; otherwise the numbers repeat the
            // previous one.
            if (ArgCount(c) >= 0)
            {
                // The first command must be a move, or nothing of this path is drawn.
                if (cCmd == 0 && Lower(c) != 'm')
                {
                    return; // path data begins with a move
                }
                cCmd = c;
                s.remove_prefix(1);
            }
            else if (cCmd == 0 || Lower(cCmd) == 'z')
            {
                // After a close, numbers without a new command end the data.
                return; // numbers without a command to repeat
            }
            float a[7];
            if (!ReadArgs(s, cCmd, a))
            {
                return;
            }
            // Lower-case commands are relative to the current point at the start of each
            // repetition.
            const bool bRel = cCmd >= 'a' && cCmd <= 'z';
            const float ox = bRel ? m_fCurX : 0.0f;
            const float oy = bRel ? m_fCurY : 0.0f;
            const char cLower = Lower(cCmd);
            switch (cLower)
            {
            case 'm':
                MoveTo(Sane(ox + static_cast<double>(a[0])), Sane(oy + static_cast<double>(a[1])));
                // Pairs after a move draw lines, keeping the move's relativity.
                cCmd = bRel ? 'l' : 'L'; // further pairs are lines
                break;
            case 'l':
                LineTo(Sane(ox + static_cast<double>(a[0])), Sane(oy + static_cast<double>(a[1])));
                break;
            case 'h':
                // h and v keep the other coordinate of the current point.
                LineTo(Sane(ox + static_cast<double>(a[0])), m_fCurY);
                break;
            case 'v':
                LineTo(m_fCurX, Sane(oy + static_cast<double>(a[0])));
                break;
            case 'c':
                CubicTo(Sane(ox + static_cast<double>(a[0])), Sane(oy + static_cast<double>(a[1])),
                        Sane(ox + static_cast<double>(a[2])), Sane(oy + static_cast<double>(a[3])),
                        Sane(ox + static_cast<double>(a[4])), Sane(oy + static_cast<double>(a[5])));
                // The second control point is kept so a following s can mirror it.
                fCtrlX = Sane(ox + static_cast<double>(a[2]));
                fCtrlY = Sane(oy + static_cast<double>(a[3]));
                break;
            case 's':
            {
                float x1 = m_fCurX;
                float y1 = m_fCurY;
                // Without a preceding c or s, the first control point is the current point itself.
                if (cPrev == 'c' || cPrev == 's')
                {
                    // Mirrors the last control point through the current point: with current (10,
                    // 0) and last control (8, 2), the new control is (12, -2).
                    x1 = Sane(2.0 * m_fCurX - fCtrlX);
                    y1 = Sane(2.0 * m_fCurY - fCtrlY);
                }
                fCtrlX = Sane(ox + static_cast<double>(a[0]));
                fCtrlY = Sane(oy + static_cast<double>(a[1]));
                CubicTo(x1, y1, fCtrlX, fCtrlY, Sane(ox + static_cast<double>(a[2])),
                        Sane(oy + static_cast<double>(a[3])));
                break;
            }
            case 'q':
            case 't':
            {
                float qx = m_fCurX;
                float qy = m_fCurY;
                float x = 0.0f;
                float y = 0.0f;
                if (cLower == 'q')
                {
                    qx = Sane(ox + static_cast<double>(a[0]));
                    qy = Sane(oy + static_cast<double>(a[1]));
                    x = Sane(ox + static_cast<double>(a[2]));
                    y = Sane(oy + static_cast<double>(a[3]));
                }
                else
                {
                    // Same rule for quadratics: the reflection applies only after q or t.
                    if (cPrev == 'q' || cPrev == 't')
                    {
                        qx = Sane(2.0 * m_fCurX - fCtrlX);
                        qy = Sane(2.0 * m_fCurY - fCtrlY);
                    }
                    x = Sane(ox + static_cast<double>(a[0]));
                    y = Sane(oy + static_cast<double>(a[1]));
                }
                // The quadratic control is kept for a following t.
                QuadTo(qx, qy, x, y);
                fCtrlX = qx;
                fCtrlY = qy;
                break;
            }
            case 'a':
                // The radii and the rotation are not relative; only the end point is.
                ArcTo(a[0], a[1], a[2], a[3] != 0.0f, a[4] != 0.0f, Sane(ox + static_cast<double>(a[5])),
                      Sane(oy + static_cast<double>(a[6])));
                break;
            case 'z':
                ClosePath();
                break;
            default:
                return;
            }
            // The command that ran, in lower case, decides whether the next s or t may reflect.
            cPrev = cLower;
        }
    }

    void QuadTo(float qx, float qy, float x, float y)
    {
        const double x0 = m_fCurX;
        const double y0 = m_fCurY;
        // A quadratic raised to a cubic: each control point lies 2/3 of the way from an end point
        // to the quadratic control, so (0,0), (3,3), (6,0) becomes controls (2, 2) and (4, 2).
        CubicTo(Sane(x0 + 2.0 / 3.0 * (qx - x0)), Sane(y0 + 2.0 / 3.0 * (qy - y0)),
                Sane(x + 2.0 / 3.0 * (static_cast<double>(qx) - x)), Sane(y + 2.0 / 3.0 * (static_cast<double>(qy) - y)),
                x, y);
    }

    // An elliptical arc from the current point to (x, y), as up to four cubics of at most a quarter turn.
    void ArcTo(float fRx, float fRy, float fAngle, bool bLarge, bool bSweep, float x, float y)
    {
        const double x1 = m_fCurX;
        const double y1 = m_fCurY;
        double rx = std::fabs(static_cast<double>(fRx));
        double ry = std::fabs(static_cast<double>(fRy));
        // An arc ending where it starts draws nothing.
        if (x1 == x && y1 == y)
        {
            return;
        }
        // A zero radius draws a straight line to the end point.
        if (rx < 1e-9 || ry < 1e-9)
        {
            LineTo(x, y);
            return;
        }
        const double dPhi = std::fmod(static_cast<double>(fAngle), 360.0) * cdPi / 180.0;
        const double dCos = std::cos(dPhi);
        const double dSin = std::sin(dPhi);
        // The end points are rotated by -phi around their midpoint, the first step of finding the
        // centre.
        const double dHx = (x1 - x) / 2.0;
        const double dHy = (y1 - y) / 2.0;
        const double x1p = dCos * dHx + dSin * dHy;
        const double y1p = -dSin * dHx + dCos * dHy;
        // Radii too small to span the end points are scaled up until they just fit; from (0,0) to
        // (10,0) with radius 2, lambda is 25 / 4, so the radius grows by 2.5 to 5.
        const double dLambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
        if (dLambda > 1.0)
        {
            const double dGrow = std::sqrt(dLambda);
            rx *= dGrow;
            ry *= dGrow;
        }
        const double dNum = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
        const double dDen = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
        // A negative numerator from rounding is treated as zero, placing the centre on the chord's
        // midpoint.
        double dCoef = (dDen > 0.0 && dNum > 0.0) ? std::sqrt(dNum / dDen) : 0.0;
        // The flags choose between the two possible centres: equal flags take the one on the other
        // side.
        if (bLarge == bSweep)
        {
            dCoef = -dCoef;
        }
        const double cxp = dCoef * rx * y1p / ry;
        const double cyp = -dCoef * ry * x1p / rx;
        // The centre is rotated back by phi and moved to the chord's midpoint; in the example
        // above it is (5, 0).
        const double cx = dCos * cxp - dSin * cyp + (x1 + x) / 2.0;
        const double cy = dSin * cxp + dCos * cyp + (y1 + y) / 2.0;
        // Angles of both end points on the unit-scaled ellipse; in the example pi and 0.
        const double dTheta1 = std::atan2((y1p - cyp) / ry, (x1p - cxp) / rx);
        const double dTheta2 = std::atan2((-y1p - cyp) / ry, (-x1p - cxp) / rx);
        double dDelta = dTheta2 - dTheta1;
        // The sweep flag fixes the direction: positive sweep wants a positive delta, so the
        // example's -pi becomes +pi.
        if (bSweep && dDelta < 0.0)
        {
            dDelta += 2.0 * cdPi;
        }
        else if (!bSweep && dDelta > 0.0)
        {
            dDelta -= 2.0 * cdPi;
        }
        // A sweep of zero or NaN draws a straight line.
        if (!(std::fabs(dDelta) > 1e-12))
        {
            LineTo(x, y);
            return;
        }
        // One cubic per started quarter turn, at most four; the example's half turn gives 2, and
        // the small epsilon keeps an exact quarter turn from counting as two.
        int iSegments = static_cast<int>(std::ceil(std::fabs(dDelta) / (cdPi / 2.0) - 1e-9));
        iSegments = iSegments < 1 ? 1 : (iSegments > 4 ? 4 : iSegments);
        const double dStep = dDelta / iSegments;
        // Tangent scale for a cubic over dStep; for a quarter turn it is 4/3 * tan(pi/8), the same
        // as cfKappa.
        const double dK = 4.0 / 3.0 * std::tan(dStep / 4.0);
        // Point and tangent of the rotated ellipse at angle a.
        auto Point = [&](double a, double& rx0, double& ry0, double& rdx, double& rdy) {
            const double ca = std::cos(a);
            const double sa = std::sin(a);
            rx0 = cx + rx * dCos * ca - ry * dSin * sa;
            ry0 = cy + rx * dSin * ca + ry * dCos * sa;
            rdx = -rx * dCos * sa - ry * dSin * ca;
            rdy = -rx * dSin * sa + ry * dCos * ca;
        };
        double px = 0.0, py = 0.0, pdx = 0.0, pdy = 0.0;
        Point(dTheta1, px, py, pdx, pdy);
        // The first point is the exact current point, so the arc joins the previous segment
        // without a gap; only its tangent comes from the ellipse.
        px = x1;
        py = y1;
        for (int i = 1; i <= iSegments; ++i)
        {
            double qx = 0.0, qy = 0.0, qdx = 0.0, qdy = 0.0;
            Point(dTheta1 + dStep * i, qx, qy, qdx, qdy);
            if (i == iSegments)
            {
                // The last point is snapped to the requested end, so rounding cannot leave a gap
                // before the next command.
                qx = x;
                qy = y;
            }
            CubicTo(Sane(px + dK * pdx), Sane(py + dK * pdy), Sane(qx - dK * qdx), Sane(qy - dK * qdy), Sane(qx),
                    Sane(qy));
            px = qx;
            py = qy;
            pdx = qdx;
            pdy = qdy;
        }
    }

    // Owned until Parse returns it; null afterwards.
    NSVGimage* m_pkImage;
    // One frame per open element that is not skipped; back() is the innermost.
    std::vector<Frame_t> m_kFrames;
    // Open elements being ignored, counted so their end tags match up.
    int m_iSkipDepth = 0;
    int m_iSvgDepth = 0;
    // Open defs elements; shapes are drawn only while this is 0.
    int m_iDefsDepth = 0;
    // Set by the first svg element, so any later one is skipped.
    bool m_bSvgSeen = false;
    // Size that percentages refer to: the viewBox when given, else the document size.
    float m_fViewWidth = 0.0f;
    float m_fViewHeight = 0.0f;

    // Every accepted gradient in document order; the index maps ids to positions, first definition
    // first.
    std::vector<GradientDef_t> m_kGradients;
    std::unordered_map<std::string, size_t> m_kGradientIndex;
    // Index of the gradient receiving stops, -1 outside a gradient.
    int m_iGradient = -1;

    // Shapes in document order, awaiting gradient resolution.
    std::vector<Pending_t> m_kShapes;
    // Set once the point or shape budget is reached; nothing more is drawn after that.
    bool m_bFull = false;
    // Totals across the whole document, compared with NSVG_MAX_POINTS and cuiMaxTotalStops.
    size_t m_uiTotalPoints = 0;
    size_t m_uiTotalStops = 0;

    // The shape being built.
    std::vector<float> m_kPts;
    // Finished subpaths of the shape in progress, in order; FinishShape takes them over.
    NSVGpath* m_pkPaths = nullptr;
    NSVGpath* m_pkPathsTail = nullptr;
    // The current point, where the next command starts.
    float m_fCurX = 0.0f;
    float m_fCurY = 0.0f;
    // Start of the subpath in progress, where a close returns.
    float m_fStartX = 0.0f;
    float m_fStartY = 0.0f;
};
} // namespace

// Parses a NUL-terminated SVG text; the caller owns the returned image and frees it with
// nsvgDelete.
NSVGimage* nsvgParse(char* pcText, const char* /*pcUnits*/, float /*fDpi*/)
{
    // No text gives no image, which the caller treats as nothing to draw.
    if (pcText == nullptr)
    {
        return nullptr;
    }
    CParser kParser;
    // The parser is local, so anything it did not hand out is freed when it goes out of scope.
    return kParser.Parse(pcText);
}

// Frees every shape with its paths and gradients, then the image; null is accepted and ignored.
void nsvgDelete(NSVGimage* pkImage)
{
    if (pkImage == nullptr)
    {
        return;
    }
    // The next link is read before the shape is freed.
    NSVGshape* pkShape = pkImage->shapes;
    while (pkShape != nullptr)
    {
        NSVGshape* pkNext = pkShape->next;
        FreeShape(pkShape);
        pkShape = pkNext;
    }
    delete pkImage;
}

// Writes the inverse of an affine transform; pfInverse may be t itself, since the result is built
// in a local array first.
void nsvgXformInverse(float* pfInverse, const float* t)
{
    // A determinant near zero has no usable inverse, and identity is written instead.
    const double dDet = static_cast<double>(t[0]) * t[3] - static_cast<double>(t[2]) * t[1];
    if (!(std::fabs(dDet) > 1e-6))
    {
        XformIdentity(pfInverse);
        return;
    }
    const double dInv = 1.0 / dDet;
    float r[6];
    // Example: translate(10, 20), that is 1 0 0 1 10 20, inverts to 1 0 0 1 -10 -20, as r4 = (0 *
    // 20 - 1 * 10) / 1.
    r[0] = Sane(t[3] * dInv);
    r[1] = Sane(-t[1] * dInv);
    r[2] = Sane(-t[2] * dInv);
    r[3] = Sane(t[0] * dInv);
    r[4] = Sane((static_cast<double>(t[2]) * t[5] - static_cast<double>(t[3]) * t[4]) * dInv);
    r[5] = Sane((static_cast<double>(t[1]) * t[4] - static_cast<double>(t[0]) * t[5]) * dInv);
    std::memcpy(pfInverse, r, sizeof(r));
}
