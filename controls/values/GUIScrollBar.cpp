/*
 * Builds a scroll bar from a slider and two arrow buttons and uses it to move another object. The
 * bar observes the slider's data pool connector; OnNotification moves the scrolled object against
 * each change in value, measured from m_iOldValue. Pressing an arrow starts a timer callback that
 * steps the value by the scroll speed. A click steps once and stops the timer, and a drag that
 * ends on an arrow also stops it. RecalculateScrollingRange derives the slider's range from the
 * scrolled object's size and then fits the slider and the knob. The children are held by raw
 * pointers that RemoveObject clears and ReadFromStream recovers from the child order.
 */
#include "controls/values/GUIScrollBar.h"

#include "streaming/DataPoolConnector.h"
#include "core/GUI.h"
#include "controls/buttons/GUIButton.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "streaming/GUIFactory.h"
#include "dynamics/layouters/GUILayouterAnchor.h"
#include "controls/values/GUISlider.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"

namespace
{
// The side of the square in which the bar and its children are first created.
const Qe_Value cvButtonSize = 20.0f;

CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}
} // namespace

// The default bar has no children until ReadFromStream finds them among the streamed children.
CGUIScrollBar::CGUIScrollBar() : CGUICompositeObject(), CGUIObserver()
{
    Init();
}

CGUIScrollBar::CGUIScrollBar(CGUICompositeObject* pkParent, CGUIObject* pkScrolledObject, const Qe_UInt& uiStepSize,
                             const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eStyle,
                             const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, 0.0f, 0.0f, cvButtonSize, cvButtonSize, eID), CGUIObserver()
{
    // Children come before the scrolled object, and the slider settings below need the slider that
    // CreateChildObjects made.
    Init();
    CreateChildObjects(uiStepSize, eBase, eStyle);
    SetScrolledObject(pkScrolledObject);
    if (m_pkSlider != nullptr)
    {
        m_pkSlider->SetMaximumLevelIsAlwaysValid(true);
        m_pkSlider->SetMinValue(0);
        m_pkSlider->SetSliderTrackDistance(0.0f);
    }
}

CGUIScrollBar::~CGUIScrollBar()
{
    // Removed first, so the timer cannot call DoAnimate on a bar that is being destroyed.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    DeInit();
    // The observer side is dismantled by its own destructor (the slider's connector forgets the
    // bar); the composite then deletes the children.
}

void CGUIScrollBar::Init()
{
    // The interval handed to AddAnimationCallback when an arrow is pressed.
    m_uiScrollInterval = 40;
    m_bScrollDownRight = false;
    m_iOldValue = 0;
    m_pkScrolledObject = nullptr;
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_eScrolledObject = NO_HANDLE;
    m_bAutoStretch = true;
    SetXMLTag("GUIScrollBar");
}

// Only forgets the references and deletes nothing; the composite owns the children.
void CGUIScrollBar::DeInit()
{
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_pkScrolledObject = nullptr;
    m_eScrolledObject = NO_HANDLE;
    m_iOldValue = 0;
}

// The creation order (slider, then the up/left button, then the down/right button) is the child
// order that ReadFromStream relies on.
void CGUIScrollBar::CreateChildObjects(const Qe_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
                                       const CGUICommonEnums::Orientation_t& eStyle)
{
    const CGUIRect kSquare(0.0f, 0.0f, cvButtonSize, cvButtonSize);
    m_pkSlider = new CGUISlider(this, kSquare, 0, 0, static_cast<Qe_Int>(uiStepSize), uiStepSize, eBase, eStyle,
                                NO_HANDLE);
    m_pkSlider->SetStretchImages(true);
    // Makes this bar the slider's observer, so each slider value reaches OnNotification.
    m_pkSlider->GetDataPoolConnector()->AddObserver(this);
    m_pkUpLeftButton = new CGUIButton(this, kSquare, Qe_String(""), CGUICommandPtr(), NO_HANDLE);
    m_pkDownRightButton = new CGUIButton(this, kSquare, Qe_String(""), CGUICommandPtr(), NO_HANDLE);
    // The starting baseline for the differences computed in OnNotification.
    m_iOldValue = m_pkSlider->GetRange().GetValue();
    SetFocussable(false, false);

    CGUILayouterAnchor* pkSliderAnchor = new CGUILayouterAnchor(m_pkSlider);
    pkSliderAnchor->SetAnchors(true, true, true, true);
    CGUILayouterAnchor* pkUpLeftAnchor = new CGUILayouterAnchor(m_pkUpLeftButton);
    CGUILayouterAnchor* pkDownRightAnchor = new CGUILayouterAnchor(m_pkDownRightButton);

    const Qe_Bool bHorizontal = eStyle == CGUICommonEnums::OR_HORIZONTAL;
    // An invalid orientation logs and returns with the children created but without images, button
    // anchors or sizes.
    if (!bHorizontal && eStyle != CGUICommonEnums::OR_VERTICAL)
    {
        Trace().Log("ERROR: ", "CGUIScrollBar:  Illegal orientation value supplied. Ignored. \n", "GUIScrollBar",
                    Qe_String(__LINE__));
        return;
    }
    ImageResource_t eBackground;
    ImageResource_t eKnob;
    ImageResource_t eUpLeft;
    ImageResource_t eDownRight;
    if (bHorizontal)
    {
        pkUpLeftAnchor->SetAnchors(true, true, true, false);
        pkDownRightAnchor->SetAnchors(true, true, false, true);
        if (GetParent() != nullptr)
        {
            // A horizontal bar takes the parent's full width; a vertical one takes its full
            // height.
            SetWidth(GetParent()->GetWidth());
        }
        eBackground = IMG_STDCTRL_SCROLLBAR_BACK_H;
        eKnob = IMG_STDCTRL_SCROLLBAR_SLD_H;
        m_pkSlider->SetNinePatch(CGUINinePatch(2, 2, 0, 0));
        eUpLeft = IMG_STDCTRL_BUTTON_LEFT;
        eDownRight = IMG_STDCTRL_BUTTON_RIGHT;
    }
    else
    {
        pkUpLeftAnchor->SetAnchors(true, false, true, true);
        pkDownRightAnchor->SetAnchors(false, true, true, true);
        if (GetParent() != nullptr)
        {
            SetHeight(GetParent()->GetHeight());
        }
        eBackground = IMG_STDCTRL_SCROLLBAR_BACK_V;
        eKnob = IMG_STDCTRL_SCROLLBAR_SLD_V;
        m_pkSlider->SetNinePatch(CGUINinePatch(0, 0, 2, 2));
        eUpLeft = IMG_STDCTRL_BUTTON_UP;
        eDownRight = IMG_STDCTRL_BUTTON_DOWN;
    }
    const Qe_Value vWidth = GetWidth();
    const Qe_Value vHeight = GetHeight();
    // The bar still stands at (0, 0): its right and bottom edges are its width and height.
    const CGUIRect kUpLeft = bHorizontal ? CGUIRect(0.0f, 0.0f, vHeight, vHeight) : CGUIRect(0.0f, 0.0f, vWidth, vWidth);
    const CGUIRect kDownRight = bHorizontal ? CGUIRect(vWidth - vHeight, 0.0f, vWidth, vHeight)
                                            : CGUIRect(0.0f, vHeight - vWidth, vWidth, vHeight);
    const auto Place = [](CGUIButton* pkButton, const CGUIRect& kRect) {
        pkButton->SetRelXPos(kRect.GetX1());
        pkButton->SetRelYPos(kRect.GetY1());
        pkButton->SetWidth(kRect.GetX2() - kRect.GetX1());
        pkButton->SetHeight(kRect.GetY2() - kRect.GetY1());
    };
    Place(m_pkUpLeftButton, kUpLeft);
    Place(m_pkDownRightButton, kDownRight);
    // The slider first covers the whole bar; AdaptSliderSize later fits it between the arrows.
    m_pkSlider->SetHeight(vHeight);
    m_pkSlider->SetWidth(vWidth);
    m_pkSlider->SetImages(eBackground, eKnob, eKnob, eKnob, DUMMY_IMAGE);
    m_pkUpLeftButton->GetNinePatch().Assign(5, 5, 5, 5);
    m_pkDownRightButton->GetNinePatch().Assign(5, 5, 5, 5);
    m_pkUpLeftButton->SetImages(eUpLeft, eUpLeft, eUpLeft, eUpLeft, eUpLeft);
    m_pkDownRightButton->SetImages(eDownRight, eDownRight, eDownRight, eDownRight, eDownRight);
}

void CGUIScrollBar::SetScrolledObject(CGUIObject* pkScrolledObject)
{
    // A null pointer keeps the previous ID, so OnNotification may resolve the earlier object again
    // through that ID.
    m_pkScrolledObject = pkScrolledObject;
    if (pkScrolledObject != nullptr)
    {
        m_eScrolledObject = pkScrolledObject->GetID();
    }
}

const CGUIRange& CGUIScrollBar::GetRange() const
{
    // Logs, then throws, because there is no range to return a reference to.
    if (m_pkSlider == nullptr)
    {
        Trace().Log("ERROR: ", "CGUIScrollBar::GetRange: Slider pointer is null!\n", "GUIScrollBar", Qe_String(__LINE__));
        throw CGUIException();
    }
    return m_pkSlider->GetRange();
}

void CGUIScrollBar::SetScrollSpeed(const Qe_UInt& uiSpeed)
{
    if (m_pkSlider != nullptr)
    {
        // The slider's animation speed is also the step that DoAnimate and DoClick add for each
        // arrow press.
        m_pkSlider->SetAnimationSpeed(uiSpeed);
    }
}

Qe_UInt CGUIScrollBar::GetScrollSpeed() const
{
    return m_pkSlider != nullptr ? m_pkSlider->GetAnimationSpeed() : 0;
}

// Only changes visibility; AdaptSliderSize gives the slider the full length once either arrow is
// hidden.
void CGUIScrollBar::HideButtons(const Qe_Bool& bHide)
{
    if (m_pkDownRightButton != nullptr)
    {
        m_pkDownRightButton->SetInvisible(bHide);
    }
    if (m_pkUpLeftButton != nullptr)
    {
        m_pkUpLeftButton->SetInvisible(bHide);
    }
}

void CGUIScrollBar::RecalculateScrollingRange(const Qe_Value& vClipperSize)
{
    CGUIObject* pkScrolled = m_pkScrolledObject.get();
    if (pkScrolled == nullptr || m_pkSlider == nullptr)
    {
        return;
    }
    // Measured where the scrolled object stands at value 0: the value last taken moved it that far from
    // there. (Scrolling it back to 0 and again to the value for the measurement would move it by the
    // notifications, and move it wrongly when the value read is not where the object was read.)
    const CGUICommonEnums::Orientation_t eOrientation = m_pkSlider->GetOrientation();
    const Qe_Bool bHorizontal = eOrientation == CGUICommonEnums::OR_HORIZONTAL;
    if (!bHorizontal && eOrientation != CGUICommonEnums::OR_VERTICAL)
    {
        return;
    }
    // vPos plus m_iOldValue is where the object stood at value 0.
    const Qe_Value vPos = bHorizontal ? pkScrolled->GetRelXPos() : pkScrolled->GetRelYPos();
    // A file can give a value that puts this start far beyond the pixel geometry a stream holds (the
    // object's own position was bounded when it was read). The start is kept within that bound and the
    // value taken counts from there, so scrolling never moves the object out of it.
    const Qe_Value vLimit = CGUIStreamReader::cvMaxGeometry;
    const Qe_Value vStart = vPos + static_cast<Qe_Value>(m_iOldValue);
    if (vStart > vLimit || vStart < -vLimit)
    {
        // Moves the remembered value so that the start lands exactly on the bound.
        m_iOldValue = static_cast<Qe_Int>((vStart > 0.0f ? vLimit : -vLimit) - vPos);
    }
    const Qe_Value vBack = static_cast<Qe_Value>(m_iOldValue);
    // The content size beyond the clipper, plus the start at value 0. With height 500, clipper
    // 200, the object at -30 and a last value of 30, the start is 0 and the maximum is 300.
    const Qe_Value vMax = (bHorizontal ? pkScrolled->GetWidth() : pkScrolled->GetHeight()) - vClipperSize +
                          (vPos + vBack);
    // Truncated towards zero; far beyond the 32-bit range it stops at the largest value.
    const Qe_Int iMax = vMax > 0.0f ? (vMax < 2147483520.0f ? static_cast<Qe_Int>(vMax) : 2147483520) : 0;
    m_pkSlider->SetRange(0, iMax);
    // A value taken at the old end of the range, where it is not rounded to the step, lies off the step
    // grid once the range grows around it: it goes onto the grid, where reading it back would put it.
    Qe_Int iValue = m_pkSlider->GetRange().GetValue();
    m_pkSlider->GetRange().RoundToNextStep(iValue);
    if (iValue != m_pkSlider->GetRange().GetValue())
    {
        m_pkSlider->SetValue(CGUIValue(iValue));
    }
    // The slider is sized before the knob, because AdaptKnobSize reads the slider's length.
    AdaptSliderSize();
    AdaptKnobSize();
}

void CGUIScrollBar::AdaptSliderSize()
{
    // All three children are needed; if RemoveObject cleared any of them, nothing is placed.
    if (m_pkSlider == nullptr || m_pkUpLeftButton == nullptr || m_pkDownRightButton == nullptr)
    {
        return;
    }
    const CGUICommonEnums::Orientation_t eOrientation = m_pkSlider->GetOrientation();
    const Qe_Bool bHorizontal = eOrientation == CGUICommonEnums::OR_HORIZONTAL;
    if (!bHorizontal && eOrientation != CGUICommonEnums::OR_VERTICAL)
    {
        return;
    }
    if (m_pkUpLeftButton->IsInvisible() || m_pkDownRightButton->IsInvisible())
    {
        // With either arrow hidden, the slider fills the whole bar from its start.
        if (bHorizontal)
        {
            m_pkSlider->SetRelXPos(0.0f);
            m_pkSlider->SetWidth(GetWidth());
        }
        else
        {
            m_pkSlider->SetRelYPos(0.0f);
            m_pkSlider->SetHeight(GetHeight());
        }
        return;
    }
    // The far arrow is placed from the bar's end, not as the sum of the near arrow and the slider: that
    // sum rounds, and each placing would move the arrow by a rounding step past the end.
    if (bHorizontal)
    {
        const Qe_Value vX = m_pkUpLeftButton->GetRelXPos() + m_pkUpLeftButton->GetWidth();
        // With width 300 and 20-pixel arrows, the left one at 0: the slider starts at 20 with
        // width 260, and the right arrow goes to 0 + 280 = 280.
        Qe_Value vWidth = GetWidth() - m_pkUpLeftButton->GetWidth() - m_pkDownRightButton->GetWidth();
        vWidth = vWidth < 0.0f ? 0.0f : vWidth;
        m_pkSlider->SetRelXPos(vX);
        m_pkSlider->SetWidth(vWidth);
        // With no room for the slider, the far arrow sits right after the near one.
        m_pkDownRightButton->SetRelXPos(vWidth > 0.0f ? m_pkUpLeftButton->GetRelXPos() +
                                                            (GetWidth() - m_pkDownRightButton->GetWidth())
                                                      : vX);
    }
    else
    {
        const Qe_Value vY = m_pkUpLeftButton->GetRelYPos() + m_pkUpLeftButton->GetHeight();
        Qe_Value vHeight = GetHeight() - m_pkUpLeftButton->GetHeight() - m_pkDownRightButton->GetHeight();
        vHeight = vHeight < 0.0f ? 0.0f : vHeight;
        m_pkSlider->SetRelYPos(vY);
        m_pkSlider->SetHeight(vHeight);
        m_pkDownRightButton->SetRelYPos(vHeight > 0.0f ? m_pkUpLeftButton->GetRelYPos() +
                                                             (GetHeight() - m_pkDownRightButton->GetHeight())
                                                       : vY);
    }
}

void CGUIScrollBar::AdaptKnobSize()
{
    if (m_pkSlider == nullptr)
    {
        return;
    }
    const CGUICommonEnums::Orientation_t eOrientation = m_pkSlider->GetOrientation();
    const Qe_Bool bHorizontal = eOrientation == CGUICommonEnums::OR_HORIZONTAL;
    if (!bHorizontal && eOrientation != CGUICommonEnums::OR_VERTICAL)
    {
        return;
    }
    const Qe_Value vLength = bHorizontal ? m_pkSlider->GetWidth() : m_pkSlider->GetHeight();
    // The span is taken in 64 bits so that max minus min cannot overflow.
    const Qe_Value vSpan = static_cast<Qe_Value>(static_cast<Qe_Int64>(m_pkSlider->GetRange().GetMaxValue()) -
                                                 m_pkSlider->GetRange().GetMinValue());
    const Qe_Value vSum = vSpan + vLength;
    // The knob's share of the track is the visible length over visible length plus span. A slider
    // 260 long with span 300 gives 260/560*260, about 120.7; span 0 fills the track; both zero
    // gives 0.
    const Qe_Value vKnob = vSum == 0.0f ? 0.0f : vLength / vSum * vLength;
    if (bHorizontal)
    {
        m_pkSlider->SetKnobSizeHorizontal(vKnob);
    }
    else
    {
        m_pkSlider->SetKnobSizeVertical(vKnob);
    }
}

Qe_Bool CGUIScrollBar::SetValue(const CGUIValue& kValue)
{
    if (m_pkSlider != nullptr)
    {
        // The value is truncated to an integer before it reaches the slider.
        m_pkSlider->SetValue(CGUIValue(kValue.ToInt()));
    }
    else
    {
        // Without a slider, the bar's own observers receive the value directly.
        NotifyValueObservers(kValue, 0, 0);
    }
    return true;
}

void CGUIScrollBar::RemoveObject(CGUIObject* pkObject)
{
    if (pkObject != nullptr)
    {
        // Clears the matching raw pointer before the base removes the child, so later null checks
        // see it is gone.
        if (pkObject == m_pkSlider)
        {
            m_pkSlider = nullptr;
        }
        else if (pkObject == m_pkUpLeftButton)
        {
            m_pkUpLeftButton = nullptr;
        }
        else if (pkObject == m_pkDownRightButton)
        {
            m_pkDownRightButton = nullptr;
        }
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

void CGUIScrollBar::OnNotification(const CGUIValue& kObservedValue, const CGUIObject*, Qe_UInt, Qe_UInt)
{
    const Qe_Int iValue = kObservedValue.ToInt();
    // Taken in 64 bits so that the difference between two extreme values cannot overflow.
    const Qe_Int64 iChange = static_cast<Qe_Int64>(iValue) - m_iOldValue;
    if (m_pkScrolledObject.get() == nullptr && m_eScrolledObject != NO_HANDLE)
    {
        // Resolved lazily by ID, for an object read from a stream or not yet present when the ID
        // was set.
        m_pkScrolledObject = CGUI::GetInstance().GetObjectByID(m_eScrolledObject, false);
    }
    CGUIObject* pkScrolled = m_pkScrolledObject.get();
    if (pkScrolled != nullptr && iChange != 0 && m_pkSlider != nullptr)
    {
        const Qe_Value vChange = static_cast<Qe_Value>(iChange);
        if (m_pkSlider->GetOrientation() == CGUICommonEnums::OR_HORIZONTAL)
        {
            // The object moves against the value: from 30 to 70 moves it 40 to the left (or up).
            pkScrolled->SetRelXPos(pkScrolled->GetRelXPos() - vChange);
            pkScrolled->InvalidateArea();
        }
        else if (m_pkSlider->GetOrientation() == CGUICommonEnums::OR_VERTICAL)
        {
            pkScrolled->SetRelYPos(pkScrolled->GetRelYPos() - vChange);
            pkScrolled->InvalidateArea();
        }
    }
    // Updated even when nothing was moved, so the next change is measured from this value.
    m_iOldValue = iValue;
}

void CGUIScrollBar::DoAnimate(const Qe_Value&)
{
    if (m_pkSlider == nullptr)
    {
        return;
    }
    const Qe_Int64 iSpeed = static_cast<Qe_Int>(GetScrollSpeed());
    // Steps from the last notified value, not from the slider's value; the direction comes from
    // DoButtonDown. With speed 5 and last value 30, the next is 35 or 25.
    Qe_Int64 iNext = m_bScrollDownRight ? m_iOldValue + iSpeed : m_iOldValue - iSpeed;
    // Clamped to the 32-bit range before conversion, so the sum cannot wrap.
    iNext = iNext < INT32_MIN ? INT32_MIN : (iNext > INT32_MAX ? INT32_MAX : iNext);
    m_pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(iNext)));
    InvalidateArea();
}

Qe_Bool CGUIScrollBar::DoButtonDown(const Qe_Value&, const Qe_Value&)
{
    CGUIObject* pkPressed = CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject();
    // Only a press on one of the arrows starts the timer; any other press is left to other
    // objects.
    if (pkPressed == nullptr || (pkPressed != m_pkUpLeftButton && pkPressed != m_pkDownRightButton))
    {
        return false;
    }
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiScrollInterval, this);
    // The direction is set after the callback is registered; both happen before the first tick can
    // run.
    m_bScrollDownRight = pkPressed == m_pkDownRightButton;
    return true;
}

Qe_Bool CGUIScrollBar::DoClick(const Qe_Value&, const Qe_Value&)
{
    if (m_pkSlider == nullptr || m_pkUpLeftButton == nullptr || m_pkDownRightButton == nullptr)
    {
        return false;
    }
    CGUIObject* pkPressed = CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject();
    if (pkPressed != m_pkUpLeftButton && pkPressed != m_pkDownRightButton)
    {
        return false;
    }
    const Qe_Int64 iSpeed = static_cast<Qe_Int>(GetScrollSpeed());
    // One step from the last notified value. The callback added at button-down is then removed, so
    // a click adds this step plus any ticks that ran before it.
    Qe_Int64 iNext = pkPressed == m_pkDownRightButton ? m_iOldValue + iSpeed : m_iOldValue - iSpeed;
    iNext = iNext < INT32_MIN ? INT32_MIN : (iNext > INT32_MAX ? INT32_MAX : iNext);
    m_pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(iNext)));
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    return true;
}

Qe_Bool CGUIScrollBar::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    CGUIObject* pkDragged = CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject();
    // A drag that ends on an arrow stops the timer, since no click follows it.
    if (pkDragged != nullptr && (pkDragged == m_pkUpLeftButton || pkDragged == m_pkDownRightButton))
    {
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    }
    // Always false, so the drag end is still handled elsewhere.
    return false;
}

void CGUIScrollBar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (m_pkSlider != nullptr)
    {
        // Detaches from the current slider, because DeInit forgets it and the slider found after
        // reading is observed again.
        m_pkSlider->GetDataPoolConnector()->RemoveObserver(this);
    }
    DeInit();
    const Qe_UInt uiVersion = ReadStreamingHeader(SCROLL_BAR_CLASS_VERSION, SCROLL_BAR_MIN_CLASS_VERSION);
    // Version 1 stores the interval under another name and an old value that is read only to move
    // past it, both before the composite part.
    if (uiVersion == 1)
    {
        m_uiScrollInterval = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationScrollSpeed"));
        rkReader.ReadUInt("OldValue");
        CGUICompositeObject::ReadFromStream();
    }
    else if (uiVersion == 2)
    {
        m_uiScrollInterval = static_cast<Qe_UInt>(rkReader.ReadInt("ScrollInterval"));
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        // Version 3 and later read the composite part first, which matches what WriteToStream
        // writes.
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag("GUIScrollBar");
        m_uiScrollInterval = static_cast<Qe_UInt>(rkReader.ReadInt("ScrollInterval"));
        // Below version 4 the ID stays NO_HANDLE from DeInit, so nothing is scrolled until
        // SetScrolledObject is called.
        if (uiVersion >= 4)
        {
            m_eScrolledObject = rkReader.ReadObjectID("ScrolledObject");
            m_pkScrolledObject = nullptr;
        }
        rkReader.DeleteCommentTag("/GUIScrollBar");
    }
    const ObjectPtrList& rkChildren = GetChildObjectsList();
    ObjectPtrList::Iterator kIter = rkChildren.GetBegin();
    if (kIter.IsValid())
    {
        // Children are matched by position; a child of the wrong type yields null through
        // dynamic_cast.
        m_pkSlider = dynamic_cast<CGUISlider*>(*kIter);
        ++kIter;
    }
    if (kIter.IsValid())
    {
        m_pkUpLeftButton = dynamic_cast<CGUIButton*>(*kIter);
        ++kIter;
    }
    if (kIter.IsValid())
    {
        m_pkDownRightButton = dynamic_cast<CGUIButton*>(*kIter);
    }
    if (m_pkUpLeftButton != nullptr && m_pkDownRightButton != nullptr)
    {
        // One hidden arrow hides both, so AdaptSliderSize lets the slider fill the bar.
        if (m_pkUpLeftButton->IsInvisible() || m_pkDownRightButton->IsInvisible())
        {
            HideButtons(true);
        }
    }
    else
    {
        Trace().Log("WARNING: ", "CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Buttons. \n", "", "");
    }
    if (m_pkSlider != nullptr)
    {
        // The scrolled object was read where the slider's value puts it: a change of the value moves it
        // from there (from 0 it would be moved by the value a second time).
        m_iOldValue = m_pkSlider->GetRange().GetValue();
        m_pkSlider->GetDataPoolConnector()->AddObserver(this);
        // Image stretching is restored from m_bAutoStretch, which Init sets to true and nothing
        // here reads from the stream.
        m_pkSlider->SetStretchImages(m_bAutoStretch);
        AdaptSliderSize();
    }
    else
    {
        Trace().Log("WARNING: ", "CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Slider. \n", "", "");
    }
}

void CGUIScrollBar::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SCROLLBAR, SCROLL_BAR_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIScrollBar");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiScrollInterval), "ScrollInterval");
    CGUIObject* pkScrolled = m_pkScrolledObject.get();
    // Refreshes the stored ID if the live object's ID has changed, so the file names the object
    // actually being scrolled.
    if (pkScrolled != nullptr && pkScrolled->GetID() != m_eScrolledObject)
    {
        m_eScrolledObject = pkScrolled->GetID();
    }
    rkWriter.WriteObjectID(m_eScrolledObject, "ScrolledObject");
    rkWriter.WriteCommentTag("/GUIScrollBar");
    WriteStreamingFooter(bWriteClassID);
}
