// Shows its value as a row (or column) of equal segments, one per unit of the range: the first
// segments with the active image, the rest with the inactive one. A press, every drag move and a click
// set the value to the number of the segment under the finger, so a finger sliding along the bar fills
// the segments up to it. By default the segments stretch to fill the control. It holds one request on
// each of its two images.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUISEGMENTBAR_H
#define GUISEGMENTBAR_H

#include "controls/values/GUIAbstractBar.h"
#include "core/GUICommonEnums.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"

class CGUISegmentBar : public CGUIAbstractBar
{
public:
    static constexpr Qe_UInt SEGMENT_BAR_CLASS_VERSION = 1;

    CGUISegmentBar();
    CGUISegmentBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUISegmentBar() override;

    void SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive);
    void GetImages(ImageResource_t& reInactive, ImageResource_t& reActive) const;
    CGUINinePatch& GetNinePatch() { return m_kSegmentNinePatch; }
    // Only horizontal and vertical are taken.
    void SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    void SetAutoStretch(const Qe_Bool& bAutoStretch);
    Qe_Bool GetAutoStretch() const { return m_bAutoStretch; }
    void SetGap(const Qe_Value& vGap);
    Qe_Value GetGap() const { return m_vGapBetweenSegments; }
    // Both refused unless both numbers are at least 0.
    void SetMargin(const Qe_Value& vMarginX, const Qe_Value& vMarginY);
    void GetMargin(Qe_Value& rvMarginX, Qe_Value& rvMarginY) const;
    void SetSegmentSize(const Qe_Value& vWidth, const Qe_Value& vHeight);
    void GetSegmentSize(Qe_Value& rvWidth, Qe_Value& rvHeight) const;
    // The segment size in use and the number of segments.
    Qe_Value GetScaledSegmentWidth() const { return m_vScaledSegmentWidth; }
    Qe_Value GetScaledSegmentHeight() const { return m_vScaledSegmentHeight; }
    Qe_UInt GetNumberOfSegments() const { return m_uiNumberOfSegments; }

    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool IsHighlightable() const override { return false; }
    // Lays the segments out again (which invalidates), so the bar does not invalidate a second time.
    Qe_Bool OnValueChange() override;
    void UpdateValues();
    // The number of the segment under the point, counted from 1 (0 before the first).
    void CalculateValue(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    // Frees both image requests; the IDs become DUMMY_IMAGE.
    void DeInit();

    Qe_Bool DoDraw() override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUISegmentBar(const CGUISegmentBar&) = delete;
    CGUISegmentBar& operator=(const CGUISegmentBar&) = delete;
    void Init();
    // The segment size and advance for the current range and size.
    void Layout();
    Qe_UInt CurrentNumberOfSegments() const;

    CGUICommonEnums::Orientation_t m_eOrientation;
    ImageResource_t m_eInactiveImage;
    ImageResource_t m_eActiveImage;
    CGUINinePatch m_kSegmentNinePatch;
    Qe_Bool m_bAutoStretch;
    Qe_Value m_vMarginX;
    Qe_Value m_vMarginY;
    Qe_Value m_vSegmentWidth;
    Qe_Value m_vSegmentHeight;
    Qe_Value m_vGapBetweenSegments;
    Qe_Value m_vScaledSegmentWidth;
    Qe_Value m_vScaledSegmentHeight;
    Qe_Value m_vAdvanceX;
    Qe_Value m_vAdvanceY;
    Qe_UInt m_uiNumberOfSegments;
};

#endif // GUISEGMENTBAR_H
