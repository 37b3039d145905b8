/*
 * Holds one image's pixel buffer or SVG shape buffer, with its size, format and memory kind. The
 * object frees the buffers on destruction only when it manages them internally.
 */
#include "resources/GUIImageData.h"

#include "resources/decoders/SVGShape.h"

CGUIImageData::CGUIImageData()
    : m_uiWidth(0), m_uiHeight(0), m_eImageType(CGUICommonEnums::RGBA_8888), m_bSourceAlpha(false),
      m_ubFillerByte(255), m_pubData(nullptr), m_eDataType(DT_BITMAP), m_eMemoryType(MT_MANAGED_INTERNAL),
      m_pkSVGData(nullptr), m_uiShapeCount(0)
{
}

CGUIImageData::~CGUIImageData()
{
    if (m_eMemoryType == MT_MANAGED_INTERNAL)
    {
        DeleteData();
    }
}

// Copies the pointers, not the buffers, so both objects then refer to the same data with the same
// memory kind.
CGUIImageData& CGUIImageData::operator=(const CGUIImageData& kOther)
{
    m_uiWidth = kOther.m_uiWidth;
    m_uiHeight = kOther.m_uiHeight;
    m_eImageType = kOther.m_eImageType;
    m_bSourceAlpha = kOther.m_bSourceAlpha;
    m_ubFillerByte = kOther.m_ubFillerByte;
    m_pubData = kOther.m_pubData;
    m_eDataType = kOther.m_eDataType;
    m_eMemoryType = kOther.m_eMemoryType;
    m_pkSVGData = kOther.m_pkSVGData;
    m_uiShapeCount = kOther.m_uiShapeCount;
    return *this;
}

// Decided by the pixel format alone, not by m_bSourceAlpha.
Qe_Bool CGUIImageData::HasAlpha() const
{
    switch (m_eImageType)
    {
        case CGUICommonEnums::ABGR_4444:
        case CGUICommonEnums::BGRA_4444:
        case CGUICommonEnums::RGB_565_A8:
        case CGUICommonEnums::ARGB_8888:
        case CGUICommonEnums::ABGR_8888:
        case CGUICommonEnums::RGBA_8888:
        case CGUICommonEnums::BGRA_8888:
            return true;
        default:
            return false;
    }
}

void CGUIImageData::DeleteData()
{
    // Both pointers are nulled, so a second call deletes nothing.
    delete[] m_pkSVGData;
    m_pkSVGData = nullptr;
    delete[] m_pubData;
    m_pubData = nullptr;
}
