// One vector shape of an SVG image (outline, paints, stroke style), kept beside the pixels of a decoded
// SVG so that a vector renderer could draw it later. The SVG decoder makes an array of these with new[]
// and hands it to the image record, which frees it with delete[].
#ifndef SVGSHAPE_H
#define SVGSHAPE_H

#include "resources/decoders/SVGGradient.h"
#include "base/Qe_Types.h"

#include <vector>

class CSVGShape
{
public:
    enum Form_Type_t
    {
        JUST_STROKE = 0,
        JUST_FILL = 1,
        STROKE_AND_FILL = 2
    };

    enum Capstyle_t
    {
        BUTT_CAP = 0,
        ROUND_CAP = 1,
        SQUARE_CAP = 2
    };

    enum Joinstyle_t
    {
        BEVEL_JOIN = 0,
        ROUND_JOIN = 1,
        MITER_JOIN = 2
    };

    enum Fillrule_t
    {
        NON_ZERO = 0,
        EVEN_ODD = 1
    };

    // One subpath: per cubic Bézier segment eight values, start point, two control points and end
    // point (x then y each); the end point of one segment is repeated as the start of the next.
    struct Path_t
    {
        bool m_bClosed = false;
        std::vector<float> m_avCoords;
    };

    CSVGShape()
        : m_eType(JUST_STROKE), m_eCapstyle(SQUARE_CAP), m_eJoinstyle(MITER_JOIN), m_eFillrule(NON_ZERO),
          m_vStrokeDashOffset(0.0f), m_ubOpacity(0), m_uiFillColor(0), m_uiStrokeColor(0), m_vStrokeWidth(0.0f),
          m_avBounds{0.0f, 0.0f, 0.0f, 0.0f}
    {
    }

    Form_Type_t m_eType;
    Capstyle_t m_eCapstyle;
    Joinstyle_t m_eJoinstyle;
    Fillrule_t m_eFillrule;
    float m_vStrokeDashOffset;
    std::vector<float> m_avStrokeDashArray;
    Qe_UByte m_ubOpacity;   // 0 to 255
    Qe_UInt m_uiFillColor;  // 0xAARRGGBB, when the fill is a plain colour
    Qe_UInt m_uiStrokeColor; // 0xAARRGGBB, when the stroke is a plain colour
    float m_vStrokeWidth;
    float m_avBounds[4]; // minimum x, minimum y, maximum x, maximum y
    std::vector<CSVGGradient> m_akGradients;
    std::vector<Path_t> m_akPaths;
};

#endif // SVGSHAPE_H
