// Moves a knob image along a circle around the control's centre: the angle of the touch point,
// between a start and an end angle, becomes a value of the range, and the knob is drawn on the circle
// at the angle of the value (with smooth control, at the finger's angle). A background image fills
// the control. Angles are degrees clockwise from 12 o'clock; touch angles lie in [-180, 180), so the
// left half of the circle has negative angles. It holds one request on each of its five images.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUICIRCULARSLIDER_H
#define GUICIRCULARSLIDER_H

#include "controls/values/GUIAbstractBar.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"

class CGUICircularSlider : public CGUIAbstractBar
{
public:
    static constexpr Qe_UInt CIRCULAR_SLIDER_CLASS_VERSION = 1;

    CGUICircularSlider();
    CGUICircularSlider(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                       const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_Value& vRadius,
                       const Qe_Value& vStartAngle, const Qe_Value& vEndAngle, const Qe_Int& iValue,
                       const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize,
                       const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUICircularSlider() override;

    // Frees the five old images, requests the new ones; the knob size becomes the normal knob's height.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                   const ImageResource_t& eKnobGrayedOut);
    void SetStandardImages();
    ImageResource_t GetBackgroundImage() const { return m_eCSldBG; }
    ImageResource_t GetKnobNormalImage() const { return m_eCSldKnobNormal; }
    ImageResource_t GetKnobHighlightedImage() const { return m_eCSldKnobHighlighted; }
    ImageResource_t GetKnobPressedImage() const { return m_eCSldKnobPressed; }
    ImageResource_t GetKnobGrayedOutImage() const { return m_eCSldKnobGrayedOut; }
    // Frees the five image requests; the IDs become DUMMY_IMAGE, so nothing is freed twice.
    void DeInit();

    // At least the minimum knob size.
    void SetKnobSize(const Qe_Value& vSize);
    Qe_Value GetKnobSize() const { return m_vKnobSize; }
    // Each recomputes the value from the current knob angle.
    void SetStartAngle(const Qe_Value& vAngle);
    void SetEndAngle(const Qe_Value& vAngle);
    void SetRadius(const Qe_Value& vRadius);
    Qe_Value GetStartAngle() const { return m_vStartAngle; }
    Qe_Value GetEndAngle() const { return m_vEndAngle; }
    Qe_Value GetRadius() const { return m_vRadius; }
    Qe_Value GetAngle() const { return m_vAngle; }
    // The range's bounds, reported; the knob stays where it is.
    void SetRange(const Qe_Int& iMinValue, const Qe_Int& iMaxValue);
    void SetSmoothControl(const Qe_Bool& bSmooth) { m_bSmoothControl = bSmooth; }
    Qe_Bool GetSmoothControl() const { return m_bSmoothControl; }
    // Relative to the control.
    const CGUIRect& GetKnobRect() const { return m_kKnobRect; }

    using CGUIAbstractBar::SetValue;
    Qe_Bool SetValue(const CGUIValue& kValue) override;

    // The angle of the point around the centre, clockwise from 12 o'clock, in [-180, 180).
    Qe_Value GetAngle(const Qe_Value& vAbsX, const Qe_Value& vAbsY) const;
    // The value at an angle; start and end angle alike give the value of the start angle.
    Qe_Int GetSliderValue(const Qe_Value& vAngle) const;
    void UpdateAngle();
    void UpdateValue();
    void CalculateKnobRect();

    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUICircularSlider(const CGUICircularSlider&) = delete;
    CGUICircularSlider& operator=(const CGUICircularSlider&) = delete;

    void Init(const Qe_Value& vRadius, const Qe_Value& vStartAngle, const Qe_Value& vEndAngle, const Qe_Int& iValue,
              const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize,
              const CGUIRange::Base_t& eBase);
    Qe_Bool TouchAt(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    void ClampAngle();

    CGUIRect m_kKnobRect;
    ImageResource_t m_eCSldBG;
    ImageResource_t m_eCSldKnobNormal;
    ImageResource_t m_eCSldKnobHighlighted;
    ImageResource_t m_eCSldKnobPressed;
    ImageResource_t m_eCSldKnobGrayedOut;
    Qe_Value m_vKnobSize;
    Qe_Value m_vMinimumKnobSize;
    Qe_Bool m_bSmoothControl;
    Qe_Value m_vRadius;
    Qe_Value m_vStartAngle;
    Qe_Value m_vEndAngle;
    Qe_Value m_vAngle;
};

#endif // GUICIRCULARSLIDER_H
