// A scroll bar: an image slider between two arrow buttons. Whenever the slider's value changes the
// bar moves its scrolled object by the change in the opposite direction (one value unit is one
// pixel), so value 0 is the content at its home position. Holding an arrow steps the value on a
// timer. Containers create bars with the full constructor and tell them the visible size of the
// content through RecalculateScrollingRange.
#ifndef GUISCROLLBAR_H
#define GUISCROLLBAR_H

#include "core/GUICommonEnums.h"
#include "core/GUICompositeObject.h"
#include "core/GUIObserver.h"
#include "core/GUIRange.h"
#include "core/SafeGUIObjectPtr.h"

class CGUIButton;
class CGUISlider;

class CGUIScrollBar : public CGUICompositeObject, public CGUIObserver
{
public:
    static constexpr Qe_UInt SCROLL_BAR_CLASS_VERSION = 4;
    static constexpr Qe_UInt SCROLL_BAR_MIN_CLASS_VERSION = 1;

    CGUIScrollBar();
    CGUIScrollBar(CGUICompositeObject* pkParent, CGUIObject* pkScrolledObject, const Qe_UInt& uiStepSize,
                  const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eStyle,
                  const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUIScrollBar() override;

    // The scrolled object is held through a safe pointer: when it is destroyed the bar moves nothing.
    void SetScrolledObject(CGUIObject* pkScrolledObject);
    CGUIObject* GetScrolledObject() const { return m_pkScrolledObject.get(); }
    ObjectHandle_t GetScrolledObjectID() const { return m_eScrolledObject; }

    CGUISlider* GetSlider() const { return m_pkSlider; }
    CGUIButton* GetUpLeftButton() const { return m_pkUpLeftButton; }
    CGUIButton* GetDownRightButton() const { return m_pkDownRightButton; }
    // The slider's range; without a slider an error is logged and CGUIException raised.
    const CGUIRange& GetRange() const;

    void SetScrollInterval(const Qe_UInt& uiInterval) { m_uiScrollInterval = uiInterval; }
    Qe_UInt GetScrollInterval() const { return m_uiScrollInterval; }
    // The slider's animation speed: value units of one arrow step.
    void SetScrollSpeed(const Qe_UInt& uiSpeed);
    Qe_UInt GetScrollSpeed() const;
    void HideButtons(const Qe_Bool& bHide);
    // The visible extent of the scrolled content along the bar sets the range and the knob size.
    void RecalculateScrollingRange(const Qe_Value& vClipperSize);
    // Places the slider between the arrows (over the whole bar when an arrow is hidden).
    void AdaptSliderSize();
    // The knob's share of the track: length / (span + length).
    void AdaptKnobSize();

    using CGUICompositeObject::SetValue;
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    void RemoveObject(CGUIObject* pkObject) override;

    using CGUIObserver::OnNotification;
    // The slider's value: moves the scrolled object by the change.
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, Qe_UInt uiX,
                        Qe_UInt uiY) override;
    void DoAnimate(const Qe_Value& vTimes) override;

    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    void Init();
    void DeInit();
    void CreateChildObjects(const Qe_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
                            const CGUICommonEnums::Orientation_t& eStyle);

    Qe_UInt m_uiScrollInterval;
    Qe_Bool m_bScrollDownRight;
    Qe_Int m_iOldValue;
    CSafeGUIObjectPtr m_pkScrolledObject;
    CGUISlider* m_pkSlider;
    CGUIButton* m_pkUpLeftButton;
    CGUIButton* m_pkDownRightButton;
    ObjectHandle_t m_eScrolledObject;
    Qe_Bool m_bAutoStretch;
};

#endif // GUISCROLLBAR_H
