// A radial bar that takes touches: the angle of the point around the centre becomes the value, and a
// knob image is drawn at the end of the filled part. Not focussable, range 0..100.
#ifndef GUIRADIALSLIDER_H
#define GUIRADIALSLIDER_H

#include "controls/values/GUIRadialBar.h"

class CGUIRadialSlider : public CGUIRadialBar
{
public:
    enum MovingPart_t : Qe_UInt
    {
        MP_NONE = 0,
        MP_HANDLE1 = 1,
        MP_HANDLE2 = 2,
        MP_MIDDLE = 3
    };
    static constexpr Qe_UInt RADIAL_SLIDER_CLASS_VERSION = 1;

    CGUIRadialSlider();
    CGUIRadialSlider(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIRadialSlider(const CGUIRadialSlider& kOther);
    CGUIRadialSlider& operator=(const CGUIRadialSlider& kOther);
    ~CGUIRadialSlider() override;

    using CGUIRadialBar::SetValue;
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;

    // Frees the old request, takes and requests the new knob image.
    void SetKnobImage(const ImageResource_t& eImage);
    ImageResource_t GetKnobImage() const { return m_eImageKnob; }
    Qe_Value GetKnobWidth() const { return m_vKnobWidth; }
    Qe_Value GetKnobHeight() const { return m_vKnobHeight; }
    Qe_Bool IsDoubleEnded() const { return m_bDoubleEnded; }
    MovingPart_t GetMovingPart() const { return m_eMovingHandle; }
    const CGUIRect& GetHandle1() const { return m_kHandle1; }
    Qe_Value GetCurrentAngle() const { return m_vCurrentAngle; }
    Qe_Value GetCurrentDrawAngle() const { return m_vCurrentDrawAngle; }

    // The angle of the point around the centre, counter-clockwise from the end angle, 0 up to 360.
    Qe_Value GetAngle(const Qe_Value& vAbsX, const Qe_Value& vAbsY) const;
    // Turns the current touch angle into a value (the nearer end wins in the gap of the arc).
    void CalculateValues();
    void CalculateImageSizes();
    void CalculateHandle();
    // Frees the knob image request; the ID becomes DUMMY_IMAGE.
    void DeInit();

    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void DrawFilled() override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    void Init();
    void CopySliderAttributes(const CGUIRadialSlider& kOther);
    Qe_Bool TouchAt(const Qe_Value& vAbsX, const Qe_Value& vAbsY);

    ImageResource_t m_eImageKnob;
    Qe_Bool m_bDoubleEnded;
    Qe_Value m_vKnobWidth;
    Qe_Value m_vKnobHeight;
    CGUIRect m_kHandle1;
    CGUIRect m_kHandle2;
    Qe_Bool m_bSelfUpdate;
    MovingPart_t m_eMovingHandle;
    Qe_Value m_vCurrentAngle;
    Qe_Value m_vCurrentAngle2;
    Qe_Value m_vCurrentDrawAngle;
    Qe_Value m_vCurrentDrawAngle2;
};

#endif // GUIRADIALSLIDER_H
