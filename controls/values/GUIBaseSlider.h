// A slider whose knob moves along a straight horizontal or vertical track: presses, clicks and drags
// become values of its range. It draws itself with primitives (a track line with end ticks and a
// round knob); the image slider draws the same control with images.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIBASESLIDER_H
#define GUIBASESLIDER_H

#include "controls/values/GUIAbstractBar.h"
#include "core/GUICommonEnums.h"

#include <cmath>

class CGUIBaseSlider : public CGUIAbstractBar
{
public:
    enum SliderMode_t : Qe_UInt
    {
        SM_NONE = 0,          // clicks only log a warning, drags do nothing
        SM_JUMPTOCLICK = 1,   // a click sets the value under it; a drag anywhere moves the knob
        SM_SCROLLTOCLICK = 2  // a click beside the knob moves by the scroll distance; only a drag
                              // that started on the knob moves it
    };

    static constexpr Qe_UInt BASE_SLIDER_CLASS_VERSION = 5;

    CGUIBaseSlider();
    CGUIBaseSlider(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const Qe_Int& iValue, const Qe_Int& iMinValue, const Qe_Int& iMaxValue,
                   const Qe_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
                   const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_Int& iValue,
                   const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize,
                   const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eOrientation,
                   const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseSlider(const CGUIBaseSlider& kOther);
    CGUIBaseSlider& operator=(const CGUIBaseSlider& kOther);
    ~CGUIBaseSlider() override;

    void CopyAttributes(const CGUIBaseSlider& kOther);

    void SetSliderMode(const SliderMode_t& eMode) { m_eSliderMode = eMode; }
    SliderMode_t GetSliderMode() const { return m_eSliderMode; }
    void SetScrollDistance(const Qe_UInt& uiDistance) { m_iScrollDistance = static_cast<Qe_Int>(uiDistance); }
    Qe_Int GetScrollDistance() const { return m_iScrollDistance; }
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eStyle; }
    Qe_Value GetKnobSizeHorizontal() const { return m_vKnobSizeHorizontal; }
    Qe_Value GetKnobSizeVertical() const { return m_vKnobSizeVertical; }
    Qe_Value GetSliderMinPos() const { return m_vSliderMinPos; }
    Qe_Value GetSliderMaxPos() const { return m_vSliderMaxPos; }
    Qe_Value GetSliderTrackDistance() const { return m_vSliderTrackDistance; }
    const CGUIRect& GetKnobAbsRect() const { return m_kKnobAbsRect; }
    Qe_Bool IsDragging() const { return m_bDraggingMode; }

    // Store the offset only.
    void SetSliderMinPos(const Qe_Value& vPos)
    {
        if (!std::isfinite(vPos))
        {
            return;
        }
        m_vSliderMinPos = vPos;
    }
    void SetSliderMaxPos(const Qe_Value& vPos)
    {
        if (!std::isfinite(vPos))
        {
            return;
        }
        m_vSliderMaxPos = vPos;
    }
    // Both track ends at that distance from the control's edges; recomputes the offsets.
    void SetSliderTrackDistance(const Qe_Value& vDistance);
    // Along the track at least the minimum knob size.
    void SetKnobSizeHorizontal(const Qe_Value& vSize);
    void SetKnobSizeVertical(const Qe_Value& vSize);
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;

    // Sets the value under the absolute point and drags the knob there.
    void SetSliderPos(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    // The knob's rectangle relative to the control, rounded to whole pixels.
    virtual CGUIRect CalculateKnobRect();

    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

protected:
    void Init(const Qe_Int& iValue, const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize,
              const CGUIRange::Base_t& eBase);
    // The value under an absolute point, clamped to the range.
    Qe_Int ValueAtPoint(const Qe_Value& vAbsX, const Qe_Value& vAbsY) const;
    // The knob rectangle as last drawn, in absolute coordinates.
    void StoreKnobAbsRect(const CGUIRect& kRelRect);

    CGUICommonEnums::Orientation_t m_eStyle;
    Qe_Bool m_bDraggingMode;
    Qe_Bool m_bStartOnKnob;
    CGUIPoint m_kRelDraggingPoint;
    CGUIRect m_kKnobAbsRect;
    Qe_Value m_vSliderMaxPos;
    Qe_Value m_vSliderMinPos;
    Qe_Value m_vKnobSizeHorizontal;
    Qe_Value m_vKnobSizeVertical;
    Qe_Value m_vSliderTrackDistance;
    Qe_Value m_vDiffKnobMouse;
    Qe_Value m_vMinimumKnobSize;
    SliderMode_t m_eSliderMode;
    Qe_Int m_iScrollDistance;
};

#endif // GUIBASESLIDER_H
