// Enumerations shared by many parts of the framework.
#ifndef GUICOMMONENUMS_H
#define GUICOMMONENUMS_H

#include "base/Qe_Types.h"

class CGUICommonEnums
{
public:
    // Pixel formats of image data. The top byte of each value is the number of bytes per pixel of
    // the colour; RGB_565_A8 carries an 8-bit alpha beside its two colour bytes.
    enum ImageType_t : Qe_UInt
    {
        IMAGE_FORMAT = 0,
        ALPHA_8 = 0x1000000,
        ALPHA_4 = 0x1000001,
        RGB_565 = 0x2000000,
        BGR_565 = 0x2000001,
        ABGR_4444 = 0x2000002,
        BGRA_4444 = 0x2000003,
        RGB_565_A8 = 0x2000004,
        ARGB_4444 = 0x2000005,
        RGBA_4444 = 0x2000006,
        RGB_888 = 0x3000000,
        BGR_888 = 0x3000001,
        ARGB_8888 = 0x4000000,
        ABGR_8888 = 0x4000001,
        RGBA_8888 = 0x4000002,
        BGRA_8888 = 0x4000003,
        RGB_8888 = 0x4000004
    };

    // Direction of a track or a list.
    enum Orientation_t : Qe_UInt
    {
        OR_HORIZONTAL = 0,
        OR_VERTICAL = 1
    };

    // Axes along which something moves or is aligned, or on which a chart or graph draws helper
    // lines; an axis belongs to AA_BOTH as well.
    enum AxisAlignment_t : Qe_UInt
    {
        AA_NONE = 0,
        AA_HORIZONTAL = 1,
        AA_VERTICAL = 2,
        AA_BOTH = 3
    };

    // Edge of an object at which something stands (page indicators). A fixed underlying type: a
    // stream may hold any value.
    enum Alignment_t : Qe_Int
    {
        ALIGN_TOP = 0,
        ALIGN_BOTTOM = 1,
        ALIGN_LEFT = 2,
        ALIGN_RIGHT = 3
    };

    // Rotation of drawn text.
    enum Rotation_t : Qe_UInt
    {
        RO_0 = 0,
        RO_90 = 1,
        RO_180 = 2,
        RO_270 = 3
    };

    // Scale of a graph axis.
    enum AxisStyle_t : Qe_Int
    {
        AS_LINEAR = 0,
        AS_LOGARITHMIC = 1
    };

    // Kinds of graphics wrapper a configuration can name.
    enum GraphicsWrapper_t : Qe_UInt
    {
        ZEM = 0,
        VREL = 1,
        KUNO = 2,
        OGL = 3,
        OGLES = 4
    };

    // Kinds of font wrapper a configuration can name.
    enum FontWrapper_t : Qe_UInt
    {
        FREETYPE = 0,
        MORVANT = 1
    };
};

#endif // GUICOMMONENUMS_H
