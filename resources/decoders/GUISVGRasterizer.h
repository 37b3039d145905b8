// Rasteriser of the SVG layer: draws the shapes of a parsed image (GUISVGParser.h) into RGBA pixels.
//
// Fills are covered with the shape's rule (non-zero or even-odd) over all its subpaths, each open subpath
// closed for filling. Strokes honour width, joins (miter with the limit 4, round, bevel), caps and dashes.
// Cubic segments are flattened to within a tenth of a pixel. Paints are plain colours or linear and radial
// gradients with pad, reflect and repeat spreads; the shape's opacity multiplies the paint's alpha. Every
// pixel's coverage comes from five sample rows with exact horizontal coverage per row.
#ifndef GUISVGRASTERIZER_H
#define GUISVGRASTERIZER_H

#include "resources/decoders/GUISVGParser.h"

struct NSVGrasterizer;

// A rasteriser with its working memory, reused across images. Null only when memory runs out.
NSVGrasterizer* nsvgCreateRasterizer();

// Draws pkImage scaled by fScale and then moved by (fTx, fTy) into the iWidth × iHeight pixels at pubDst,
// rows iStride bytes apart. Every pixel is first cleared, then the shapes are composed in document order;
// each pixel ends as red, green, blue, alpha bytes, not premultiplied by alpha. Nothing happens for a null
// rasteriser, image or destination, or a size that is not positive.
void nsvgRasterize(NSVGrasterizer* pkRasterizer, NSVGimage* pkImage, float fTx, float fTy, float fScale,
                   unsigned char* pubDst, int iWidth, int iHeight, int iStride);

// Frees a rasteriser; null is ignored.
void nsvgDeleteRasterizer(NSVGrasterizer* pkRasterizer);

#endif // GUISVGRASTERIZER_H
