// Decoder of the framework image loader for SVG files. The document is parsed by the project's SVG layer
// (GUISVGParser.h), rasterised at its own size into 32-bit pixels and converted into the requested output
// format; every parsed shape also becomes a CSVGShape record (cubic outline, paints, stroke style) attached
// to the image record, so that a vector renderer could draw the shapes later.
//
// A text without drawable SVG shapes (another image format, random bytes, an empty document) is declined
// quietly, so that the loader tries the next decoder. A document whose width or height is not positive,
// or whose pixels would exceed the decoders' size bound, is refused with an error line.
#ifndef GUIIMAGEDECODERSVG_H
#define GUIIMAGEDECODERSVG_H

#include "resources/decoders/GUIImageDecoder.h"

struct NSVGimage;
struct NSVGrasterizer;
struct NSVGpaint;
class CSVGShape;

class CGUIImageDecoderSVG : public CGUIImageDecoder
{
public:
    CGUIImageDecoderSVG();
    // Deletes the rasteriser.
    ~CGUIImageDecoderSVG() override;

    Qe_Bool LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile) override;

    // The colour 0xAARRGGBB of an SVG layer colour (red in the low byte) with ubOpacity as alpha.
    static Qe_UInt TranslateColor(Qe_UInt uiColor, Qe_UByte ubOpacity);

private:
    CGUIImageDecoderSVG(const CGUIImageDecoderSVG&) = delete;
    CGUIImageDecoderSVG& operator=(const CGUIImageDecoderSVG&) = delete;

    // Reads the whole file and parses it; null when the layer gives no image.
    static NSVGimage* Parse(Qe_File* pkFile, const char* pcUnits, float fDpi);

    // Whether a paint paints anything: a colour, or a gradient with at least one stop.
    static bool HasPaint(const NSVGpaint& rkPaint);
    static void ConvertGradient(CSVGShape& rkShape, const NSVGpaint& rkPaint, bool bIsStroke);

    NSVGrasterizer* m_pkRaster; // made by the first LoadImg that gets that far, kept for later ones
};

#endif // GUIIMAGEDECODERSVG_H
