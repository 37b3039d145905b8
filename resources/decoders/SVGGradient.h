// A gradient of one SVG shape's fill or stroke, as the SVG decoder hands it on for a vector renderer:
// its kind, spread, stops and the affine transform from the gradient's unit space into image coordinates
// (linear: along y from 0 at the first stop to 1 at the last; radial: the unit circle), with the focal
// point in that unit space.
#ifndef SVGGRADIENT_H
#define SVGGRADIENT_H

#include "base/Qe_Types.h"

#include <vector>

class CSVGGradient
{
public:
    enum GradientType_t
    {
        LINEAR = 0,
        RADIAL = 1
    };

    enum Spread_t
    {
        PAD = 0,
        REFLECT = 1,
        REPEAT = 2
    };

    struct GradientStop_t
    {
        Qe_UInt m_uiColor; // 0xAARRGGBB
        float m_vOffset;   // 0 to 1
    };

    CSVGGradient()
        : m_eGradientType(LINEAR), m_eSpread(PAD), m_bIsStroke(false), m_afXform{0, 0, 0, 0, 0, 0}, m_vFx(1.0f),
          m_vFy(1.0f)
    {
    }

    GradientType_t m_eGradientType;
    Spread_t m_eSpread;
    bool m_bIsStroke; // belongs to the stroke, else to the fill
    float m_afXform[6]; // a b c d e f: x' = a x + c y + e, y' = b x + d y + f
    float m_vFx;
    float m_vFy;
    std::vector<GradientStop_t> m_akGradientStops;
};

#endif // SVGGRADIENT_H
