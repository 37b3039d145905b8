// A rotary knob: a drag turns it between a start and an end angle, and the angle becomes a value of the
// range. It draws a knob image turned to its angle over a background image, or without a knob image a
// filled circle with an indicator line from the rim towards the centre. It turns either with the
// finger's angle around the centre or, with axis control, by one degree per pixel of horizontal (or
// vertical) drag. Angles are degrees clockwise from 12 o'clock; touch angles lie in [-180, 180).
// Presses and clicks are left to the behaviour and the parent. It holds one request on each image.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIKNOB_H
#define GUIKNOB_H

#include "controls/values/GUIAbstractBar.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUICommonEnums.h"
#include "core/GUIResourceIDs.h"

class CGUIKnob : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr Qe_UInt INDEX_KNOBCOLOR = 0;
    static constexpr Qe_UInt INDEX_LINECOLOR = 1;
    static constexpr Qe_UInt KNOB_CLASS_VERSION = 2;
    static constexpr Qe_UInt KNOB_MIN_CLASS_VERSION = 1;

    CGUIKnob();
    CGUIKnob(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
             const Qe_Value& vHeight, const Qe_Value& vStartAngle, const Qe_Value& vEndAngle, const Qe_Int& iValue,
             const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize,
             const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUIKnob() override;

    // Frees both old images, requests the new ones and takes the knob image's size.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnob);
    void SetStandardImages();
    ImageResource_t GetBackgroundImage() const { return m_eImageBG; }
    ImageResource_t GetKnobImage() const { return m_eImageKnob; }
    // Frees both image requests; the IDs become DUMMY_IMAGE.
    void DeInit();

    void SetKnobColor(const Qe_UInt& uiColor);
    void SetKnobColor(const GlobalProperty_t& eProperty);
    void SetLineColor(const Qe_UInt& uiColor);
    void SetLineColor(const GlobalProperty_t& eProperty);
    Qe_UInt GetKnobColor() const { return GetColorValue(INDEX_KNOBCOLOR); }
    Qe_UInt GetLineColor() const { return GetColorValue(INDEX_LINECOLOR); }
    void SetKnobRadius(const Qe_Value& vRadius);
    void SetLineWidth(const Qe_Value& vWidth);
    void SetLineLength(const Qe_Value& vLength);
    Qe_Value GetKnobRadius() const { return m_vKnobRadius; }
    Qe_Value GetLineWidth() const { return m_vLineWidth; }
    Qe_Value GetLineLength() const { return m_vLineLength; }
    // Stored as given (no folding); the value follows the finger's angle again.
    void SetStartAngle(const Qe_Value& vAngle);
    void SetEndAngle(const Qe_Value& vAngle);
    Qe_Value GetStartAngle() const { return m_vStartAngle; }
    Qe_Value GetEndAngle() const { return m_vEndAngle; }
    Qe_Value GetDrawAngle() const { return m_vDrawAngle; }
    Qe_Value GetSmoothAngle() const { return m_vSmoothAngle; }
    void SetAxisControl(const Qe_Bool& bAxisControl) { m_bAxisControl = bAxisControl; }
    Qe_Bool GetAxisControl() const { return m_bAxisControl; }
    void SetDragOrientation(const CGUICommonEnums::Orientation_t& eOrientation) { m_eDragOrientation = eOrientation; }
    CGUICommonEnums::Orientation_t GetDragOrientation() const { return m_eDragOrientation; }
    void SetSmoothControl(const Qe_Bool& bSmooth) { m_bSmoothControl = bSmooth; }
    Qe_Bool GetSmoothControl() const { return m_bSmoothControl; }

    using CGUIAbstractBar::SetValue;
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    // The range's bounds, reported; the knob turns to the value's angle.
    virtual void SetRange(const Qe_Int& iMinValue, const Qe_Int& iMaxValue);
    Qe_Bool IsHighlightable() const override { return false; }

    Qe_Value GetAngle(const Qe_Value& vAbsX, const Qe_Value& vAbsY) const;
    // The value at an angle; equal start and end angles give the range's start value everywhere.
    Qe_Int GetSliderValue(const Qe_Value& vAngle) const;
    // The angle at which the current value is drawn.
    Qe_Value GetValueAngle() const;
    void AdjustDrawAngle();
    void CalculateLinePoints();
    void UpdateValue();

    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUIKnob(const CGUIKnob&) = delete;
    CGUIKnob& operator=(const CGUIKnob&) = delete;

    void Init(const Qe_Value& vStartAngle, const Qe_Value& vEndAngle, const Qe_Int& iValue, const Qe_Int& iMinValue,
              const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize, const CGUIRange::Base_t& eBase);
    void TakeKnobImageSize();
    void TurnToValue();

    CGUICommonEnums::Orientation_t m_eDragOrientation;
    Qe_Bool m_bAxisControl;
    Qe_Bool m_bSmoothControl;
    ImageResource_t m_eImageBG;
    ImageResource_t m_eImageKnob;
    Qe_UInt m_uiKnobColor;
    Qe_Value m_vKnobRadius;
    Qe_UInt m_uiLineColor;
    Qe_Value m_vLineWidth;
    Qe_Value m_vLineLength;
    Qe_Value m_vStartAngle;
    Qe_Value m_vEndAngle;
    Qe_Value m_vDrawAngle;
    Qe_Value m_vSmoothAngle;
    Qe_Value m_vLineStartX;
    Qe_Value m_vLineEndX;
    Qe_Value m_vLineStartY;
    Qe_Value m_vLineEndY;
    Qe_Int m_iImageWidth;
    Qe_Int m_iImageHeight;
};

#endif // GUIKNOB_H
