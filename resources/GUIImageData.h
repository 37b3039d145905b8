// An image record: size, pixel format, pixel data and who frees it, and the vector shapes of an SVG
// image. Decoders of the framework image loader fill it; the font wrapper also hands each rendered
// glyph to the graphics wrapper in one (8-bit coverage whose pixels the font wrapper keeps).
#ifndef GUIIMAGEDATA_H
#define GUIIMAGEDATA_H

#include "core/GUICommonEnums.h"
#include "base/Qe_Types.h"

class CSVGShape;

class CGUIImageData
{
public:
    // Pixels or vector shapes.
    enum DataType_t : Qe_UInt
    {
        DT_BITMAP = 0,
        DT_VECTOR = 1
    };

    // Who owns the pixel data.
    enum MemoryType_t : Qe_UInt
    {
        MT_MANAGED_INTERNAL = 0, // the record (freed with delete[] when it is destroyed)
        MT_MANAGED_EXTERNAL = 1, // someone else
        MT_ROM = 2               // read-only memory such as a resource container
    };

    CGUIImageData();
    // Frees the data only when the record owns it (MT_MANAGED_INTERNAL).
    ~CGUIImageData();

    // Copies every field, the pointers included: the data is then shared, and only one of the two
    // records may own it.
    CGUIImageData& operator=(const CGUIImageData& kOther);

    // The setters store their value and nothing else; SetData does not free earlier data.
    void SetWidth(Qe_UInt uiWidth) { m_uiWidth = uiWidth; }
    void SetHeight(Qe_UInt uiHeight) { m_uiHeight = uiHeight; }
    void SetImageType(CGUICommonEnums::ImageType_t eImageType) { m_eImageType = eImageType; }
    void SetSourceAlpha(Qe_Bool bSourceAlpha) { m_bSourceAlpha = bSourceAlpha; }
    void SetFiller(Qe_UByte ubFillerByte) { m_ubFillerByte = ubFillerByte; }
    void SetData(Qe_UByte* pubData) { m_pubData = pubData; }
    void SetDataType(DataType_t eDataType) { m_eDataType = eDataType; }
    void SetMemoryType(MemoryType_t eMemoryType) { m_eMemoryType = eMemoryType; }
    void SetDataSVG(CSVGShape* pkSVGData) { m_pkSVGData = pkSVGData; }

    Qe_UInt GetWidth() const { return m_uiWidth; }
    Qe_UInt GetHeight() const { return m_uiHeight; }
    CGUICommonEnums::ImageType_t GetImageType() const { return m_eImageType; }
    Qe_Bool HasSourceAlpha() const { return m_bSourceAlpha; }
    Qe_UByte GetFiller() const { return m_ubFillerByte; }
    Qe_UByte* GetData() const { return m_pubData; }
    DataType_t GetDataType() const { return m_eDataType; }
    MemoryType_t GetMemoryType() const { return m_eMemoryType; }
    CSVGShape* GetDataSVG() const { return m_pkSVGData; }

    // Bytes per pixel of the image type: its top byte.
    Qe_UInt GetBytePerPixel() const { return static_cast<Qe_UInt>(m_eImageType) >> 24; }
    // Width x height x bytes per pixel.
    Qe_UInt GetImageSize() const { return m_uiWidth * m_uiHeight * GetBytePerPixel(); }
    // Whether the pixel format carries an alpha channel of its own. ALPHA_8 is coverage, not colour
    // with alpha, and ARGB_4444 and RGBA_4444 are not produced by any decoder: all three say false.
    Qe_Bool HasAlpha() const;

    // Frees the shapes and the pixels, whatever the memory type, and clears both pointers.
    void DeleteData();

private:
    CGUIImageData(const CGUIImageData&) = delete;

    Qe_UInt m_uiWidth;
    Qe_UInt m_uiHeight;
    CGUICommonEnums::ImageType_t m_eImageType;
    Qe_Bool m_bSourceAlpha;
    Qe_UByte m_ubFillerByte;
    Qe_UByte* m_pubData;
    DataType_t m_eDataType;
    MemoryType_t m_eMemoryType;
    CSVGShape* m_pkSVGData;
    Qe_UInt m_uiShapeCount;
};

#endif // GUIIMAGEDATA_H
