/*
 * Loads SVG images with NanoSVG. LoadImg parses the whole file, counts its shapes and checks the
 * declared size. It then converts each parsed shape into a CSVGShape holding bounds, opacity, fill
 * rule, cubic path segments, fill and stroke paint, stroke style and gradients. It also rasterises
 * the image at scale 1 into a temporary RGBA buffer, which is converted pixel by pixel into the
 * requested format. The record receives both the shape array and the converted pixels. The
 * rasterizer is created on the first load that reaches it, reused by later loads and deleted by
 * the destructor.
 */
#include "resources/decoders/GUIImageDecoderSVG.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIImageData.h"
#include "resources/decoders/GUISVGParser.h"
#include "resources/decoders/GUISVGRasterizer.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"
#include "resources/decoders/SVGShape.h"

#include <cstring>
#include <memory>

namespace
{
void LogError(const Qe_Char* pcMessage, int iLine)
{
    // The source line is passed to the trace as text, together with the decoder's name.
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", pcMessage, "GUIImageDecoderSVG", Qe_String(iLine));
}

struct ImageDeleter
{
    // Lets unique_ptr free a parsed image with nsvgDelete on every return path.
    void operator()(NSVGimage* pkImage) const { nsvgDelete(pkImage); }
};
} // namespace

// The rasterizer stays null until a LoadImg gets as far as rasterising.
CGUIImageDecoderSVG::CGUIImageDecoderSVG() : m_pkRaster(nullptr)
{
    SupportAllImageTypes();
    m_kSupportedFileExtensions.Add("*.svg");
}

CGUIImageDecoderSVG::~CGUIImageDecoderSVG()
{
    nsvgDeleteRasterizer(m_pkRaster);
}

Qe_UInt CGUIImageDecoderSVG::TranslateColor(Qe_UInt uiColor, Qe_UByte ubOpacity)
{
    // Swaps the low and third bytes and puts the opacity in the top byte: 0x00FF8040 with opacity
    // 0x80 gives 0x804080FF.
    return (static_cast<Qe_UInt>(ubOpacity) << 24) | ((uiColor & 0xFFu) << 16) | (uiColor & 0xFF00u) |
           ((uiColor >> 16) & 0xFFu);
}

NSVGimage* CGUIImageDecoderSVG::Parse(Qe_File* pkFile, const char* pcUnits, float fDpi)
{
    // The whole file is read as one text, because nsvgParse takes it from memory and needs a NUL
    // at its end.
    const Qe_UInt uiSize = pkFile->GetFilesize();
    // Cleared, so that the text ends with a NUL whatever the read delivers.
    std::unique_ptr<char[]> apcText(new char[static_cast<size_t>(uiSize) + 1]());
    // Rewinds so that the read covers the file from its first byte. A text that starts with NUL is
    // only logged and is still handed to the parser.
    pkFile->Reset();
    pkFile->Read8(reinterpret_cast<Qe_UByte*>(apcText.get()), uiSize);
    if (apcText[0] == '\0')
    {
        LogError("E\n", __LINE__);
    }
    return nsvgParse(apcText.get(), pcUnits, fDpi);
}

bool CGUIImageDecoderSVG::HasPaint(const NSVGpaint& rkPaint)
{
    if (rkPaint.type == NSVG_PAINT_LINEAR_GRADIENT || rkPaint.type == NSVG_PAINT_RADIAL_GRADIENT)
    {
        // A gradient without stops has no colour to paint with.
        return rkPaint.gradient != nullptr && rkPaint.gradient->nstops > 0;
    }
    // A plain colour paints unless its type is NSVG_PAINT_NONE.
    return rkPaint.type != NSVG_PAINT_NONE;
}

void CGUIImageDecoderSVG::ConvertGradient(CSVGShape& rkShape, const NSVGpaint& rkPaint, bool bIsStroke)
{
    // Called only after HasPaint has found at least one stop, so the gradient is non-null and
    // front and back below exist.
    const NSVGgradient& rkSource = *rkPaint.gradient;
    CSVGGradient kGradient;
    kGradient.m_eGradientType =
        rkPaint.type == NSVG_PAINT_LINEAR_GRADIENT ? CSVGGradient::LINEAR : CSVGGradient::RADIAL;
    kGradient.m_bIsStroke = bIsStroke;
    // Reserves room for the stops plus the two end stops that may be added.
    kGradient.m_akGradientStops.reserve(static_cast<size_t>(rkSource.nstops) + 2);
    for (int i = 0; i < rkSource.nstops; ++i)
    {
        const NSVGgradientStop& rkStop = rkSource.stops[i];
        CSVGGradient::GradientStop_t kStop;
        // Each stop keeps its own alpha from the top byte of its colour, not the shape's opacity.
        kStop.m_uiColor = TranslateColor(rkStop.color, static_cast<Qe_UByte>(rkStop.color >> 24));
        kStop.m_vOffset = rkStop.offset;
        kGradient.m_akGradientStops.push_back(kStop);
    }
    // The stops cover 0 to 1: the first colour is repeated at 0, the last at 1.
    if (kGradient.m_akGradientStops.front().m_vOffset != 0.0f)
    {
        CSVGGradient::GradientStop_t kStop = kGradient.m_akGradientStops.front();
        kStop.m_vOffset = 0.0f;
        kGradient.m_akGradientStops.insert(kGradient.m_akGradientStops.begin(), kStop);
    }
    if (kGradient.m_akGradientStops.back().m_vOffset != 1.0f)
    {
        CSVGGradient::GradientStop_t kStop = kGradient.m_akGradientStops.back();
        kStop.m_vOffset = 1.0f;
        kGradient.m_akGradientStops.push_back(kStop);
    }
    // Any spread other than reflect or repeat becomes pad.
    kGradient.m_eSpread = rkSource.spread == NSVG_SPREAD_REFLECT  ? CSVGGradient::REFLECT
                          : rkSource.spread == NSVG_SPREAD_REPEAT ? CSVGGradient::REPEAT
                                                                  : CSVGGradient::PAD;
    // A zero focus leaves the CSVGGradient's own value in place.
    if (rkSource.fx != 0.0f)
    {
        kGradient.m_vFx = rkSource.fx;
    }
    if (rkSource.fy != 0.0f)
    {
        kGradient.m_vFy = rkSource.fy;
    }
    // The six-number matrix is copied now and inverted once all paints of the shape are converted.
    std::memcpy(kGradient.m_afXform, rkSource.xform, sizeof(kGradient.m_afXform));
    rkShape.m_akGradients.push_back(kGradient);
}

Qe_Bool CGUIImageDecoderSVG::LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile)
{
    if (IsRefused(rkImageData.GetImageType()) || pkFile == nullptr)
    {
        return false;
    }
    // Lengths are parsed in pixels at 96 dots per inch, and the deleter frees the parse on every
    // return below.
    std::unique_ptr<NSVGimage, ImageDeleter> apkImage(Parse(pkFile, "px", 96.0f));
    if (!apkImage)
    {
        LogError("Could not interpret svg.\n", __LINE__);
        return false;
    }
    // Anything without shapes is not a drawable SVG: the next decoder may know it.
    Qe_UInt uiShapes = 0;
    // Shapes are counted first so the CSVGShape array is allocated once; the list is then walked
    // again in the same order to fill it.
    for (const NSVGshape* pkShape = apkImage->shapes; pkShape != nullptr; pkShape = pkShape->next)
    {
        ++uiShapes;
    }
    if (uiShapes == 0)
    {
        return false;
    }
    // The size comes from the file: it must be positive and within the decoders' bound before any
    // pixel is allocated (the rasterised pixels take 4 bytes each, more than any output format).
    const float fWidth = apkImage->width;
    const float fHeight = apkImage->height;
    // The negated test also refuses NaN, which fails every comparison. It keeps both values below
    // 2^32 so the casts to integer are defined, and the floor of 1 refuses empty images. Fractions
    // are cut, so 99.7 gives 99.
    if (!(fWidth >= 1.0f && fWidth < 4294967296.0f && fHeight >= 1.0f && fHeight < 4294967296.0f) ||
        !IsSizeAcceptable(static_cast<Qe_UInt64>(fWidth), static_cast<Qe_UInt64>(fHeight), 4))
    {
        LogError("CGUIImageDecoderSVG::LoadImg: image size not supported.\n", __LINE__);
        return false;
    }
    const Qe_UInt uiWidth = static_cast<Qe_UInt>(fWidth);
    const Qe_UInt uiHeight = static_cast<Qe_UInt>(fHeight);
    CGUICommonEnums::ImageType_t eOutput = rkImageData.GetImageType();
    // IMAGE_FORMAT resolves to RGBA_8888, which is written to the record only after every later
    // check has passed.
    if (eOutput == CGUICommonEnums::IMAGE_FORMAT)
    {
        eOutput = CGUICommonEnums::RGBA_8888;
    }
    if (!IsWritable(eOutput))
    {
        return false;
    }

    std::unique_ptr<CSVGShape[]> apkShapes(new CSVGShape[uiShapes]);
    Qe_UInt uiShape = 0;
    for (const NSVGshape* pkSource = apkImage->shapes; pkSource != nullptr; pkSource = pkSource->next, ++uiShape)
    {
        CSVGShape& rkShape = apkShapes[uiShape];
        std::memcpy(rkShape.m_avBounds, pkSource->bounds, sizeof(rkShape.m_avBounds));
        // Opacity is clamped to 0..1 before scaling, so the byte cannot wrap; 0.5 gives 127, since
        // the fraction is cut.
        const float fOpacity = pkSource->opacity < 0.0f ? 0.0f : (pkSource->opacity > 1.0f ? 1.0f : pkSource->opacity);
        rkShape.m_ubOpacity = static_cast<Qe_UByte>(fOpacity * 255.0f);
        // Every fill rule other than nonzero is taken as even-odd.
        if (pkSource->fillRule != NSVG_FILLRULE_NONZERO)
        {
            rkShape.m_eFillrule = CSVGShape::EVEN_ODD;
        }
        // Paths.
        size_t uiPaths = 0;
        for (const NSVGpath* pkPath = pkSource->paths; pkPath != nullptr; pkPath = pkPath->next)
        {
            ++uiPaths;
        }
        rkShape.m_akPaths.reserve(uiPaths);
        for (const NSVGpath* pkPath = pkSource->paths; pkPath != nullptr; pkPath = pkPath->next)
        {
            CSVGShape::Path_t kPath;
            kPath.m_bClosed = pkPath->closed != 0;
            // pts holds x,y pairs: a start point, then three points per cubic segment, which gives
            // (npts - 1) / 3 segments of 8 floats each.
            kPath.m_avCoords.reserve(static_cast<size_t>(pkPath->npts > 0 ? pkPath->npts - 1 : 0) / 3 * 8);
            // Each segment takes four points starting at i and shares its first point with the
            // previous segment's last. With 7 points, segments start at points 0 and 3, giving 16
            // floats.
            for (int i = 0; i + 3 < pkPath->npts; i += 3)
            {
                const float* pfSegment = pkPath->pts + i * 2;
                kPath.m_avCoords.insert(kPath.m_avCoords.end(), pfSegment, pfSegment + 8);
            }
            rkShape.m_akPaths.push_back(std::move(kPath));
        }
        const bool bFill = HasPaint(pkSource->fill);
        const bool bStroke = HasPaint(pkSource->stroke);
        // Fill and stroke are handled independently; when both paint, whichever block runs sets
        // STROKE_AND_FILL.
        if (bFill)
        {
            rkShape.m_eType = bStroke ? CSVGShape::STROKE_AND_FILL : CSVGShape::JUST_FILL;
            if (pkSource->fill.type == NSVG_PAINT_LINEAR_GRADIENT || pkSource->fill.type == NSVG_PAINT_RADIAL_GRADIENT)
            {
                ConvertGradient(rkShape, pkSource->fill, false);
            }
            else
            {
                // A plain fill colour takes the shape's opacity as its alpha, whereas gradient
                // stops keep their own.
                rkShape.m_uiFillColor = TranslateColor(pkSource->fill.color, rkShape.m_ubOpacity);
            }
        }
        if (bStroke)
        {
            rkShape.m_eType = bFill ? CSVGShape::STROKE_AND_FILL : CSVGShape::JUST_STROKE;
            // Caps other than butt or round become square, and joins other than miter or round
            // become bevel.
            rkShape.m_eCapstyle = pkSource->strokeLineCap == NSVG_CAP_BUTT    ? CSVGShape::BUTT_CAP
                                  : pkSource->strokeLineCap == NSVG_CAP_ROUND ? CSVGShape::ROUND_CAP
                                                                              : CSVGShape::SQUARE_CAP;
            rkShape.m_eJoinstyle = pkSource->strokeLineJoin == NSVG_JOIN_MITER   ? CSVGShape::MITER_JOIN
                                   : pkSource->strokeLineJoin == NSVG_JOIN_ROUND ? CSVGShape::ROUND_JOIN
                                                                                 : CSVGShape::BEVEL_JOIN;
            rkShape.m_vStrokeWidth = pkSource->strokeWidth;
            rkShape.m_vStrokeDashOffset = pkSource->strokeDashOffset;
            // At most 8 dash lengths are taken.
            const int iDashes = pkSource->strokeDashCount < 8 ? pkSource->strokeDashCount : 8;
            rkShape.m_avStrokeDashArray.assign(pkSource->strokeDashArray, pkSource->strokeDashArray + iDashes);
            if (iDashes == 1)
            {
                // One length is dash and gap alike.
                rkShape.m_avStrokeDashArray.push_back(pkSource->strokeDashArray[0]);
            }
            if (pkSource->stroke.type == NSVG_PAINT_LINEAR_GRADIENT ||
                pkSource->stroke.type == NSVG_PAINT_RADIAL_GRADIENT)
            {
                ConvertGradient(rkShape, pkSource->stroke, true);
            }
            else
            {
                rkShape.m_uiStrokeColor = TranslateColor(pkSource->stroke.color, rkShape.m_ubOpacity);
            }
        }
        // The gradients carry the transform from their unit space into the image.
        for (CSVGGradient& rkGradient : rkShape.m_akGradients)
        {
            float afInverse[6];
            // The inverse is written into a separate array and then copied back over the
            // gradient's matrix.
            nsvgXformInverse(afInverse, rkGradient.m_afXform);
            std::memcpy(rkGradient.m_afXform, afInverse, sizeof(afInverse));
        }
    }

    // The rasterizer is created on first need and kept; if creation fails, the image is refused
    // and the shapes built so far are freed with apkShapes.
    if (m_pkRaster == nullptr)
    {
        m_pkRaster = nsvgCreateRasterizer();
        if (m_pkRaster == nullptr)
        {
            LogError("CGUIImageDecoderSVG::LoadImg NanoSVG Rasterizer error\n", __LINE__);
            return false;
        }
    }
    const size_t uiPixels = static_cast<size_t>(uiWidth) * uiHeight;
    // Rasterised at offset 0 and scale 1 into tightly packed rows of width * 4 RGBA bytes.
    std::unique_ptr<Qe_UByte[]> apubRgba(new Qe_UByte[uiPixels * 4]);
    nsvgRasterize(m_pkRaster, apkImage.get(), 0.0f, 0.0f, 1.0f, apubRgba.get(), static_cast<int>(uiWidth),
                  static_cast<int>(uiHeight), static_cast<int>(uiWidth * 4));

    // The record is filled only from here, after every step that returns false has passed.
    rkImageData.SetHeight(uiHeight);
    rkImageData.SetWidth(uiWidth);
    rkImageData.SetSourceAlpha(true);
    // release hands the shape array to the record, so apkShapes no longer deletes it.
    rkImageData.SetDataSVG(apkShapes.release());
    rkImageData.SetImageType(eOutput);
    const Qe_UByte ubBytes = static_cast<Qe_UByte>(static_cast<Qe_UInt>(eOutput) >> 24);
    // The output buffer is cleared, and its size uses the top byte of the format as bytes per
    // pixel.
    Qe_UByte* pubPixels = new Qe_UByte[uiPixels * ubBytes]();
    rkImageData.SetData(pubPixels);
    rkImageData.SetMemoryType(CGUIImageData::MT_MANAGED_INTERNAL);
    const Qe_UByte* pubIn = apubRgba.get();
    Qe_UInt uiIndex = 0;
    for (size_t i = 0; i < uiPixels; ++i, pubIn += 4)
    {
        // The rasterised bytes are R, G, B, A in memory and are packed into one ARGB word for the
        // conversion.
        const Qe_UInt uiColor = (static_cast<Qe_UInt>(pubIn[3]) << 24) | (static_cast<Qe_UInt>(pubIn[0]) << 16) |
                                (static_cast<Qe_UInt>(pubIn[1]) << 8) | pubIn[2];
        WriteConvertedColor(uiColor, CGUICommonEnums::ARGB_8888, eOutput, pubPixels, uiIndex, ubBytes, 1);
    }
    return true;
}
