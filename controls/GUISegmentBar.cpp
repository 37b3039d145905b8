/*
 * Shows the value of the bar's range as a row or column of nine-patch segment images: segments
 * below the value use the active image and the rest use the inactive one. The segment count is the
 * range's maximum minus its minimum. Layout turns that count, the margins, the gap and, with
 * auto-stretch, the control's size into one segment size and a step between segments. Every setter
 * ends in UpdateValues, which lays out and then invalidates. DoDraw and CalculateValue lay out
 * again when the range's span has changed since the last layout. Pointer presses, drags and clicks
 * turn a position into a segment number and set it as the value, and the streaming pair saves and
 * restores the settings in a fixed order.
 */
#include "GUISegmentBar.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <cmath>

CGUISegmentBar::CGUISegmentBar() : CGUIAbstractBar()
{
    Init();
}

CGUISegmentBar::CGUISegmentBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                               const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUISegmentBar::~CGUISegmentBar()
{
    DeInit();
}

void CGUISegmentBar::Init()
{
    // Images start as DUMMY_IMAGE without a request, and DeInit later frees whatever is held,
    // DUMMY_IMAGE included.
    m_eInactiveImage = DUMMY_IMAGE;
    m_eActiveImage = DUMMY_IMAGE;
    m_kSegmentNinePatch = CGUINinePatch(0, 0, 0, 0);
    m_eOrientation = CGUICommonEnums::OR_HORIZONTAL;
    m_bAutoStretch = true;
    m_vMarginX = 0.0f;
    m_vMarginY = 0.0f;
    m_vSegmentWidth = 16.0f;
    m_vSegmentHeight = 16.0f;
    m_vGapBetweenSegments = 0.0f;
    m_vScaledSegmentWidth = 0.0f;
    m_vScaledSegmentHeight = 0.0f;
    m_vAdvanceX = 0.0f;
    m_vAdvanceY = 0.0f;
    m_uiNumberOfSegments = 0;
    // Runs after every field is set because Layout reads them all. The segment count comes from
    // the range the base class already holds.
    UpdateValues();
    SetXMLTag("SegmentBar");
}

void CGUISegmentBar::SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Each slot frees its old image and requests the new one only when the ID changes. Calling
    // with the current IDs makes no Free or Request call.
    if (eInactive != m_eInactiveImage)
    {
        rkResources.FreeImageResource(m_eInactiveImage);
        m_eInactiveImage = eInactive;
        rkResources.RequestImageResource(m_eInactiveImage);
    }
    if (eActive != m_eActiveImage)
    {
        rkResources.FreeImageResource(m_eActiveImage);
        m_eActiveImage = eActive;
        rkResources.RequestImageResource(m_eActiveImage);
    }
}

void CGUISegmentBar::GetImages(ImageResource_t& reInactive, ImageResource_t& reActive) const
{
    reInactive = m_eInactiveImage;
    reActive = m_eActiveImage;
}

void CGUISegmentBar::DeInit()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.FreeImageResource(m_eInactiveImage);
    rkResources.FreeImageResource(m_eActiveImage);
    // Resetting to DUMMY_IMAGE lets a following SetImages, as in ReadFromStream, see a change and
    // request its images even when they equal the ones just freed. It also means a second DeInit
    // frees DUMMY_IMAGE, not those images again.
    m_eInactiveImage = DUMMY_IMAGE;
    m_eActiveImage = DUMMY_IMAGE;
}

void CGUISegmentBar::SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    // Only horizontal and vertical are accepted here and other values are ignored, though
    // ReadFromStream assigns the stored orientation without this check.
    if ((eOrientation == CGUICommonEnums::OR_HORIZONTAL || eOrientation == CGUICommonEnums::OR_VERTICAL) &&
        eOrientation != m_eOrientation)
    {
        m_eOrientation = eOrientation;
        UpdateValues();
    }
}

void CGUISegmentBar::SetAutoStretch(const Qe_Bool& bAutoStretch)
{
    if (bAutoStretch != m_bAutoStretch)
    {
        m_bAutoStretch = bAutoStretch;
        UpdateValues();
    }
}

void CGUISegmentBar::SetGap(const Qe_Value& vGap)
{
    if (vGap != m_vGapBetweenSegments)
    {
        m_vGapBetweenSegments = vGap;
        UpdateValues();
    }
}

void CGUISegmentBar::SetMargin(const Qe_Value& vMarginX, const Qe_Value& vMarginY)
{
    // A negative value in either margin rejects both, and zero is allowed. SetSegmentSize applies
    // the same rule to width and height.
    if (vMarginX >= 0.0f && vMarginY >= 0.0f)
    {
        m_vMarginX = vMarginX;
        m_vMarginY = vMarginY;
        UpdateValues();
    }
}

void CGUISegmentBar::GetMargin(Qe_Value& rvMarginX, Qe_Value& rvMarginY) const
{
    rvMarginX = m_vMarginX;
    rvMarginY = m_vMarginY;
}

void CGUISegmentBar::SetSegmentSize(const Qe_Value& vWidth, const Qe_Value& vHeight)
{
    if (vWidth >= 0.0f && vHeight >= 0.0f)
    {
        m_vSegmentWidth = vWidth;
        m_vSegmentHeight = vHeight;
        UpdateValues();
    }
}

void CGUISegmentBar::GetSegmentSize(Qe_Value& rvWidth, Qe_Value& rvHeight) const
{
    rvWidth = m_vSegmentWidth;
    rvHeight = m_vSegmentHeight;
}

void CGUISegmentBar::SetWidth(const Qe_Value& vWidth)
{
    // Auto-stretched segment sizes derive from the control's width and height, so each resize lays
    // out again.
    CGUIAbstractBar::SetWidth(vWidth);
    UpdateValues();
}

void CGUISegmentBar::SetHeight(const Qe_Value& vHeight)
{
    CGUIAbstractBar::SetHeight(vHeight);
    UpdateValues();
}

Qe_Bool CGUISegmentBar::OnValueChange()
{
    UpdateValues();
    return true;
}

void CGUISegmentBar::UpdateValues()
{
    // Sizes and advances are recomputed before the area is invalidated, so the redraw that follows
    // uses them.
    Layout();
    InvalidateArea();
}

Qe_UInt CGUISegmentBar::CurrentNumberOfSegments() const
{
    // The difference is taken in 64 bits so max − min cannot overflow the range's integer type.
    // Min 0 and max 10 give 10 segments, and so do min −5 and max 5.
    return static_cast<Qe_UInt>(static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue());
}

void CGUISegmentBar::Layout()
{
    const Qe_Int64 iSpan = static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    m_uiNumberOfSegments = static_cast<Qe_UInt>(iSpan);
    const Qe_Value vCount = static_cast<Qe_Value>(m_uiNumberOfSegments);
    // Without auto-stretch the configured segment size is used as it is, whatever the control's
    // size.
    m_vScaledSegmentWidth = m_vSegmentWidth;
    m_vScaledSegmentHeight = m_vSegmentHeight;
    // Without segments there is nothing to stretch (and nothing to divide by).
    if (m_bAutoStretch && m_uiNumberOfSegments != 0)
    {
        // Example, horizontal, width 200, margins 4, gap 2, 10 segments: the gaps total 9 × 2 =
        // 18, and each segment is (200 − 8 − 18) / 10 = 17.4 wide and GetHeight() − 8 high. Then
        // 10 × 17.4 + 18 fills the 192 inner pixels exactly.
        const Qe_Value vGaps = (vCount - 1.0f) * m_vGapBetweenSegments;
        if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
        {
            m_vScaledSegmentWidth = GetWidth() - 2.0f * m_vMarginX;
            m_vScaledSegmentHeight = (GetHeight() - 2.0f * m_vMarginY - vGaps) / vCount;
        }
        else
        {
            m_vScaledSegmentWidth = (GetWidth() - 2.0f * m_vMarginX - vGaps) / vCount;
            m_vScaledSegmentHeight = GetHeight() - 2.0f * m_vMarginY;
        }
    }
    // The advance steps from one segment's origin to the next along the orientation only, 17.4 + 2
    // = 19.4 in the example. For any other orientation both stay 0 and every segment is drawn at
    // the first one's place.
    m_vAdvanceX = 0.0f;
    m_vAdvanceY = 0.0f;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        m_vAdvanceX = m_vScaledSegmentWidth + m_vGapBetweenSegments;
    }
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        m_vAdvanceY = m_vScaledSegmentHeight + m_vGapBetweenSegments;
    }
}

Qe_Bool CGUISegmentBar::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The range's bounds change without a value change too (SetRange keeps an inside value).
    if (m_uiNumberOfSegments != CurrentNumberOfSegments())
    {
        Layout();
    }
    // Segments start inside the margin at the control's absolute position and are stepped by the
    // advances from Layout.
    Qe_Value vX = GetAbsXPos() + m_vMarginX;
    Qe_Value vY = GetAbsYPos() + m_vMarginY;
    const Qe_Int iValue = m_kRange.GetValue();
    for (Qe_UInt i = 0; i < m_uiNumberOfSegments; ++i)
    {
        // Segment i is active when i is below the raw value, so value 3 makes segments 0, 1 and 2
        // active. The value is not offset by the range's minimum.
        const ImageResource_t eImage = static_cast<Qe_Int64>(i) < iValue ? m_eActiveImage : m_eInactiveImage;
        rkGfx.BlitImgNinePatch(eImage, CGUIRect(vX, vY, vX + m_vScaledSegmentWidth, vY + m_vScaledSegmentHeight),
                               m_kSegmentNinePatch, 255);
        vX += m_vAdvanceX;
        vY += m_vAdvanceY;
    }
    return true;
}

void CGUISegmentBar::CalculateValue(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    if (m_uiNumberOfSegments != CurrentNumberOfSegments())
    {
        Layout();
    }
    Qe_Int iValue = 0;
    // For an orientation other than these two the value stays 0.
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL || m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        const Qe_Bool bHorizontal = m_eOrientation == CGUICommonEnums::OR_HORIZONTAL;
        // One segment plus its gap is the pitch, so a point inside a gap belongs to the segment
        // before it.
        const Qe_Value vSize = (bHorizontal ? m_vScaledSegmentWidth : m_vScaledSegmentHeight) + m_vGapBetweenSegments;
        const Qe_Value vPos = bHorizontal ? vAbsX - GetCurrentAbsXPos() : vAbsY - GetCurrentAbsYPos();
        const Qe_Value vMargin = bHorizontal ? m_vMarginX : m_vMarginY;
        // A segment without size has no number: the point counts as before the first.
        if (vPos >= vMargin && vSize > 0.0f)
        {
            // Example with margin 4 and pitch 19.4: a point 30 pixels in gives floor(26 / 19.4) +
            // 1 = 2, so the value is 2 and DoDraw makes segments 0 and 1 active. Results past the
            // last segment are clamped to the range's maximum.
            const double dSegment = std::floor((static_cast<double>(vPos) - vMargin) / vSize) + 1.0;
            iValue = dSegment > m_kRange.GetMaxValue() ? m_kRange.GetMaxValue() : static_cast<Qe_Int>(dSegment);
        }
    }
    SetValue(CGUIValue(iValue));
    // The area is invalidated whether or not the value changed.
    InvalidateArea();
}

Qe_Bool CGUISegmentBar::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Button down, drag and click all map the pointer through CalculateValue, so pressing and then
    // dragging keep updating the value. Each handler reports the event as handled.
    CalculateValue(vAbsX, vAbsY);
    return true;
}

Qe_Bool CGUISegmentBar::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    CalculateValue(vAbsX, vAbsY);
    return true;
}

Qe_Bool CGUISegmentBar::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    CalculateValue(vAbsX, vAbsY);
    return true;
}

void CGUISegmentBar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Images held so far are released first. The new ones are requested by SetImages only after
    // all fields are read.
    DeInit();
    ReadStreamingHeader(SEGMENT_BAR_CLASS_VERSION, SEGMENT_BAR_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    rkReader.DeleteCommentTag("GUISegmentBar");
    const ImageResource_t eInactive = rkReader.ReadImageID("InactiveImage");
    const ImageResource_t eActive = rkReader.ReadImageID("ActiveImage");
    m_kSegmentNinePatch.ReadFromStream();
    // Fields are read in exactly the order WriteToStream writes them and are assigned directly,
    // without the setters' checks. A change to one side needs the same change on the other.
    m_eOrientation = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    m_vMarginX = rkReader.ReadFloat("MarginX");
    m_vMarginY = rkReader.ReadFloat("MarginY");
    m_vGapBetweenSegments = rkReader.ReadFloat("Gap");
    m_vSegmentWidth = rkReader.ReadFloat("SegmentWidth");
    m_vSegmentHeight = rkReader.ReadFloat("SegmentHeight");
    m_bAutoStretch = rkReader.ReadBool("AutoStretch");
    rkReader.DeleteCommentTag("/GUISegmentBar");
    SetImages(eInactive, eActive);
    // One layout and invalidation covers all the fields read, instead of one for each setter.
    UpdateValues();
}

void CGUISegmentBar::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SEGMENTBAR, SEGMENT_BAR_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag("GUISegmentBar");
    // The image IDs, nine-patch and settings follow the base class's data, in the order
    // ReadFromStream reads them back.
    rkWriter.WriteImageID(m_eInactiveImage, "InactiveImage");
    rkWriter.WriteImageID(m_eActiveImage, "ActiveImage");
    m_kSegmentNinePatch.WriteToStream();
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eOrientation), "Orientation");
    rkWriter.WriteFloat(m_vMarginX, "MarginX");
    rkWriter.WriteFloat(m_vMarginY, "MarginY");
    rkWriter.WriteFloat(m_vGapBetweenSegments, "Gap");
    rkWriter.WriteFloat(m_vSegmentWidth, "SegmentWidth");
    rkWriter.WriteFloat(m_vSegmentHeight, "SegmentHeight");
    rkWriter.WriteBool(m_bAutoStretch, "AutoStretch");
    rkWriter.WriteCommentTag("/GUISegmentBar");
    WriteStreamingFooter(bWriteClassID);
}
