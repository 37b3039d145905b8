// One vector shape of an SVG image (paths, paints, stroke style), kept beside the pixels of a decoded
// SVG so that a vector renderer could draw it later.
//
// For now the record carries no fields: the SVG decoder that fills it comes with its own change. The
// image record only needs to free an array of these.
#ifndef SVGSHAPE_H
#define SVGSHAPE_H

class CSVGShape
{
public:
    CSVGShape() {}
    ~CSVGShape() {}
};

#endif // SVGSHAPE_H
