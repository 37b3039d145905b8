/*
 * Draws a bar of equal segments, one per unit of its range's span (max minus min), and lets the
 * user set the value by pressing, dragging or clicking on a segment. Every setter that changes
 * geometry runs UpdateValues, which lays the bar out again and invalidates its area. Layout
 * derives the drawn segment size and the step between segments from the orientation, margins, gap
 * and, when auto stretch is on, the bar's own size. DoDraw and CalculateValue read that layout,
 * and both first lay the bar out again if the range's span no longer matches the stored segment
 * count. Images are reference-counted through the resource manager: each change frees the old
 * image and requests the new one.
 */
#include "controls/values/GUISegmentBar.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUIValue.h"
#include "controls/GUIVisibleSteps.h"
#include "core/GfxWrap.h"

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
    UpdateValues();
    SetXMLTag("SegmentBar");
}

// Only an image that differs from the current one is swapped, so setting the same image twice
// never frees a resource that is still in use.
void CGUISegmentBar::SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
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

// Releases both images and resets them to DUMMY_IMAGE, so a later SetImages call frees nothing a
// second time.
void CGUISegmentBar::DeInit()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.FreeImageResource(m_eInactiveImage);
    rkResources.FreeImageResource(m_eActiveImage);
    m_eInactiveImage = DUMMY_IMAGE;
    m_eActiveImage = DUMMY_IMAGE;
}

// Any orientation other than horizontal or vertical is ignored, so Layout and DoDraw only ever see
// these two.
void CGUISegmentBar::SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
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

// A non-finite gap is ignored; a negative gap is accepted and makes neighbouring segments overlap.
void CGUISegmentBar::SetGap(const Qe_Value& vGap)
{
    if (!std::isfinite(vGap))
    {
        return;
    }
    if (vGap != m_vGapBetweenSegments)
    {
        m_vGapBetweenSegments = vGap;
        UpdateValues();
    }
}

// Both margins must be finite and not negative, otherwise neither one changes.
void CGUISegmentBar::SetMargin(const Qe_Value& vMarginX, const Qe_Value& vMarginY)
{
    if (!std::isfinite(vMarginX) || !std::isfinite(vMarginY))
    {
        return;
    }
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
    if (!std::isfinite(vWidth) || !std::isfinite(vHeight))
    {
        return;
    }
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

// With auto stretch, the segment size depends on the bar's size, so each resize lays the bar out
// again.
void CGUISegmentBar::SetWidth(const Qe_Value& vWidth)
{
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
    Layout();
    InvalidateArea();
}

// The span is computed in 64 bits so that subtracting the bounds cannot overflow before the cast.
Qe_UInt CGUISegmentBar::CurrentNumberOfSegments() const
{
    return static_cast<Qe_UInt>(static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue());
}

// Example, horizontal with auto stretch: width 100, margins 5, gap 2 and 4 segments give gaps of 3
// * 2 = 6, a segment width of (100 - 10 - 6) / 4 = 21 and an X advance of 21 + 2 = 23. The height
// fills the bar minus both Y margins.
void CGUISegmentBar::Layout()
{
    const Qe_Int64 iSpan = static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    m_uiNumberOfSegments = static_cast<Qe_UInt>(iSpan);
    const Qe_Value vCount = static_cast<Qe_Value>(m_uiNumberOfSegments);
    // Without auto stretch, the configured segment size is used as it is.
    m_vScaledSegmentWidth = m_vSegmentWidth;
    m_vScaledSegmentHeight = m_vSegmentHeight;
    // Without segments there is nothing to stretch (and nothing to divide by).
    if (m_bAutoStretch && m_uiNumberOfSegments != 0)
    {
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
    // The advance is zero across the bar, so every segment shares the cross position of the start.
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
    // Segment 0 starts at the bar's absolute position offset by the margins.
    const Qe_Value vStartX = GetAbsXPos() + m_vMarginX;
    const Qe_Value vStartY = GetAbsYPos() + m_vMarginY;
    const Qe_Bool bVertical = m_eOrientation == CGUICommonEnums::OR_VERTICAL;

    // Only the segments that reach the clip are drawn, whatever the range (up to 2^32 - 1 segments).
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    const double dStep = bVertical ? m_vAdvanceY : m_vAdvanceX;
    double dLow = 0.0;
    double dHigh = 0.0;
    double dCrossLow = 0.0;
    double dCrossHigh = 0.0;
    Qe_Int64 iFirst = 0;
    Qe_Int64 iEnd = 0;
    Qe_Int64 iCross = 0;
    Qe_Int64 iCrossEnd = 0;
    // If any VisibleSteps call fails, nothing is drawn and the draw still reports success.
    // Otherwise the segment indices from iFirst up to, but not including, iEnd are drawn.
    if (!VisibleSteps::ClipSpan(kClip, !bVertical, 0.0, dLow, dHigh) ||
        !VisibleSteps::ClipSpan(kClip, bVertical, 0.0, dCrossLow, dCrossHigh) ||
        !VisibleSteps::Range(bVertical ? vStartX : vStartY, 0.0,
                             bVertical ? m_vScaledSegmentWidth : m_vScaledSegmentHeight, dCrossLow,
                             dCrossHigh, 0, 1, iCross, iCrossEnd) ||
        !VisibleSteps::Range(bVertical ? vStartY : vStartX, dStep,
                             bVertical ? m_vScaledSegmentHeight : m_vScaledSegmentWidth, dLow, dHigh, 0,
                             static_cast<Qe_Int64>(m_uiNumberOfSegments), iFirst, iEnd))
    {
        return true;
    }
    // Segments that advance by less than a pixel cover one another: of a run of segments with the same
    // image, one per pixel of advance is drawn, and the run's last one.
    const double dAdvance = std::fabs(dStep);
    // Example: an advance of 0.25 gives four segments per pixel, so the stride is 4. An advance of
    // 1 or more gives stride 1. An advance of 0 makes dPerPixel 0, so the stride falls back to
    // ciMaxSteps.
    const double dPerPixel = dAdvance > 0.0 ? std::floor(1.0 / dAdvance) : 0.0;
    const Qe_Int64 iStride =
        dAdvance >= 1.0 ? 1
                        : (dPerPixel > 0.0 && dPerPixel < static_cast<double>(VisibleSteps::ciMaxSteps)
                               ? static_cast<Qe_Int64>(dPerPixel)
                               : VisibleSteps::ciMaxSteps);

    // The position of segment iAt; a segment following the previous one is stepped from it, as the
    // whole bar always was, others are computed.
    Qe_Int64 iAt = 0;
    // Starts with segment 0 at the start position, so the first call for segment 0 keeps it
    // unchanged.
    Qe_Value vX = vStartX;
    Qe_Value vY = vStartY;
    const auto DrawSegment = [&](Qe_Int64 iSegment, const ImageResource_t& eImage)
    {
        // Stepping from the previous position keeps consecutive segments on exactly the positions
        // that repeated addition gives. A jump caused by the stride or by the clip is recomputed
        // from the start in double precision.
        if (iSegment == iAt + 1)
        {
            vX += m_vAdvanceX;
            vY += m_vAdvanceY;
        }
        else if (iSegment != iAt)
        {
            vX = static_cast<Qe_Value>(vStartX + static_cast<double>(iSegment) * m_vAdvanceX);
            vY = static_cast<Qe_Value>(vStartY + static_cast<double>(iSegment) * m_vAdvanceY);
        }
        iAt = iSegment;
        rkGfx.BlitImgNinePatch(eImage, CGUIRect(vX, vY, vX + m_vScaledSegmentWidth, vY + m_vScaledSegmentHeight),
                               m_kSegmentNinePatch, 255);
    };
    // Draws the segments from iFrom up to, but not including, iTo, stepping by iStride but always
    // ending on the last one. Example: 0 to 10 with stride 4 draws 0, 4, 8 and 9. An empty run
    // (iFrom >= iTo) draws nothing.
    const auto DrawRun = [&](Qe_Int64 iFrom, Qe_Int64 iTo, const ImageResource_t& eImage)
    {
        for (Qe_Int64 i = iFrom; i < iTo;)
        {
            DrawSegment(i, eImage);
            if (i == iTo - 1)
            {
                break;
            }
            i = iTo - 1 - i > iStride ? i + iStride : iTo - 1;
        }
    };
    // Segments before the value are active.
    const Qe_Int64 iValue = m_kRange.GetValue();
    // Example: iFirst 2, iEnd 8 and value 5 draw segments 2 to 4 as active and 5 to 7 as inactive.
    // A value at or below iFirst leaves the active run empty.
    DrawRun(iFirst, iValue < iEnd ? iValue : iEnd, m_eActiveImage);
    DrawRun(iValue > iFirst ? iValue : iFirst, iEnd, m_eInactiveImage);
    return true;
}

// Maps a point along the bar to a segment number counted from 1 and makes that the value. Example:
// margin 5, segment 21 plus gap 2 (size 23) and a position of 52 give floor((52 - 5) / 23) + 1 =
// 3.
void CGUISegmentBar::CalculateValue(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Re-runs Layout here for the same reason as in DoDraw: the range can change without a value
    // change.
    if (m_uiNumberOfSegments != CurrentNumberOfSegments())
    {
        Layout();
    }
    Qe_Int iValue = 0;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL || m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        const Qe_Bool bHorizontal = m_eOrientation == CGUICommonEnums::OR_HORIZONTAL;
        const Qe_Value vSize = (bHorizontal ? m_vScaledSegmentWidth : m_vScaledSegmentHeight) + m_vGapBetweenSegments;
        const Qe_Value vPos = bHorizontal ? vAbsX - GetCurrentAbsXPos() : vAbsY - GetCurrentAbsYPos();
        const Qe_Value vMargin = bHorizontal ? m_vMarginX : m_vMarginY;
        // A segment without size has no number: the point counts as before the first.
        if (vPos >= vMargin && vSize > 0.0f)
        {
            const double dSegment = std::floor((static_cast<double>(vPos) - vMargin) / vSize) + 1.0;
            // A point past the last segment is capped at the range's maximum.
            iValue = dSegment > m_kRange.GetMaxValue() ? m_kRange.GetMaxValue() : static_cast<Qe_Int>(dSegment);
        }
    }
    SetValue(CGUIValue(iValue));
    InvalidateArea();
}

// Pressing, dragging and clicking all set the value from the pointer position and report the event
// as handled.
Qe_Bool CGUISegmentBar::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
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

// Fields are read in the same order WriteToStream writes them; a change to one must be mirrored in
// the other.
void CGUISegmentBar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // DeInit releases the current images first, so SetImages below requests the images that were
    // read.
    DeInit();
    ReadStreamingHeader(SEGMENT_BAR_CLASS_VERSION, SEGMENT_BAR_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    rkReader.DeleteCommentTag("GUISegmentBar");
    const ImageResource_t eInactive = rkReader.ReadImageID("InactiveImage");
    const ImageResource_t eActive = rkReader.ReadImageID("ActiveImage");
    m_kSegmentNinePatch.ReadFromStream();
    m_eOrientation = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    m_vMarginX = rkReader.ReadFloat("MarginX");
    m_vMarginY = rkReader.ReadFloat("MarginY");
    m_vGapBetweenSegments = rkReader.ReadFloat("Gap");
    m_vSegmentWidth = rkReader.ReadFloat("SegmentWidth");
    m_vSegmentHeight = rkReader.ReadFloat("SegmentHeight");
    m_bAutoStretch = rkReader.ReadBool("AutoStretch");
    rkReader.DeleteCommentTag("/GUISegmentBar");
    // Images go through SetImages so that they are requested from the resource manager, and
    // UpdateValues then lays the bar out with the fields that were read.
    SetImages(eInactive, eActive);
    UpdateValues();
}

void CGUISegmentBar::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SEGMENTBAR, SEGMENT_BAR_CLASS_VERSION);
    // The base part is written without its own class ID; only this class's header carries one.
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag("GUISegmentBar");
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
