// Selects a sub-range with two handles on a horizontal or vertical track drawn from images: a
// background, one image for both handles and a range image stretched between them. The bar's range
// holds the lower value, a second range the upper one ("Value2"). A handle can be dragged, the
// stretch between them moves both, and a click outside the stretch moves the nearer outer handle.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIRANGESLIDER_H
#define GUIRANGESLIDER_H

#include "controls/values/GUIAbstractBar.h"
#include "core/GUICommonEnums.h"
#include "core/GUIResourceIDs.h"

class CGUIRangeSlider : public CGUIAbstractBar
{
public:
    enum MovingPart_t : Qe_UInt
    {
        MP_NONE = 0,
        MP_HANDLE1 = 1,
        MP_HANDLE2 = 2,
        MP_MIDDLE = 3
    };

    static constexpr Qe_UInt RANGE_SLIDER_CLASS_VERSION = 1;

    CGUIRangeSlider();
    CGUIRangeSlider(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                    const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUIRangeSlider() override;

    using CGUIAbstractBar::SetValue;
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    // The second (upper) value; nothing is reported.
    virtual Qe_Bool SetValue2(const CGUIValue& kValue);
    const CGUIRange& GetRange2() const { return m_kRange2; }

    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHandle, const ImageResource_t& eRange);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reHandle, ImageResource_t& reRange) const;
    void SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    // Refused unless both are at least 0.
    void SetMargin(const Qe_Value& vMarginX, const Qe_Value& vMarginY);
    void GetMargin(Qe_Value& rvMarginX, Qe_Value& rvMarginY) const;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool IsHighlightable() const override;

    const CGUIRect& GetHandle1() const { return m_kHandle1; }
    const CGUIRect& GetHandle2() const { return m_kHandle2; }
    const CGUIRect& GetRangeRect() const { return m_kRangeRect; }
    MovingPart_t GetMovingPart() const { return m_eMovingHandle; }

    // Reads the image sizes and sizes the handles to the handle image.
    void CalculateImageSizes();
    // Frees the three image requests; the IDs become DUMMY_IMAGE.
    void DeInit();

    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    void Init();
    // Places the handles from the two values.
    void CalculateHandle();
    // Takes the two values from the handle positions and reports the second one.
    void CalculateValues();
    void MoveHandle(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX, const Qe_Value& vAbsY);

    CGUICommonEnums::Orientation_t m_eOrientation;
    ImageResource_t m_eBackground;
    ImageResource_t m_eRange;
    ImageResource_t m_eHandle;
    Qe_Value m_vMarginX;
    Qe_Value m_vMarginY;
    MovingPart_t m_eMovingHandle;
    CGUIRect m_kHandle1;
    CGUIRect m_kHandle2;
    Qe_Value m_vHandleWidth;
    Qe_Value m_vHandleHeight;
    Qe_Value m_vRangeWidth;
    Qe_Value m_vRangeHeight;
    Qe_Value m_vBackgroundWidth;
    Qe_Value m_vBackgroundHeight;
    Qe_Value m_vBackgroundPosX;
    Qe_Value m_vBackgroundPosY;
    CGUIRect m_kRangeRect;
    CGUIRange m_kRange2;
    Qe_Bool m_bSelfUpdate;
};

#endif // GUIRANGESLIDER_H
