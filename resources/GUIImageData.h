// An image record: size, pixel format and pixel data, and who frees the data.
//
// For now this holds what the font engine and the graphics wrapper exchange for glyphs (an 8-bit
// coverage image whose pixels the font engine keeps); the decoders' fields come with the resources
// layer.
#ifndef GUIIMAGEDATA_H
#define GUIIMAGEDATA_H

#include "GUICommonEnums.h"
#include "Qe_Types.h"

class CGUIImageData
{
public:
    // Who owns the pixel data.
    enum MemoryType_t : Qe_UInt
    {
        MT_MANAGED_INTERNAL = 0, // the record (freed with delete[] when it is destroyed)
        MT_MANAGED_EXTERNAL = 1, // someone else
        MT_ROM = 2               // read-only memory such as a resource container
    };

    CGUIImageData()
        : m_uiWidth(0), m_uiHeight(0), m_eImageType(CGUICommonEnums::RGBA_8888), m_pubData(nullptr),
          m_eMemoryType(MT_MANAGED_INTERNAL)
    {
    }

    ~CGUIImageData()
    {
        if (m_eMemoryType == MT_MANAGED_INTERNAL)
        {
            delete[] m_pubData;
        }
    }

    // The setters store their value and nothing else; SetData does not free earlier data.
    void SetWidth(Qe_UInt uiWidth) { m_uiWidth = uiWidth; }
    void SetHeight(Qe_UInt uiHeight) { m_uiHeight = uiHeight; }
    void SetImageType(CGUICommonEnums::ImageType_t eImageType) { m_eImageType = eImageType; }
    void SetData(Qe_UByte* pubData) { m_pubData = pubData; }
    void SetMemoryType(MemoryType_t eMemoryType) { m_eMemoryType = eMemoryType; }

    Qe_UInt GetWidth() const { return m_uiWidth; }
    Qe_UInt GetHeight() const { return m_uiHeight; }
    CGUICommonEnums::ImageType_t GetImageType() const { return m_eImageType; }
    Qe_UByte* GetData() const { return m_pubData; }
    MemoryType_t GetMemoryType() const { return m_eMemoryType; }

private:
    CGUIImageData(const CGUIImageData&) = delete;
    CGUIImageData& operator=(const CGUIImageData&) = delete;

    Qe_UInt m_uiWidth;
    Qe_UInt m_uiHeight;
    CGUICommonEnums::ImageType_t m_eImageType;
    Qe_UByte* m_pubData;
    MemoryType_t m_eMemoryType;
};

#endif // GUIIMAGEDATA_H
