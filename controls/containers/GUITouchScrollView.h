// A scroll view driven by the finger. Dragging anywhere over the content moves it along the target
// direction; a release while the finger still moves flings the content on, slowed to a stop by an
// easing curve and optionally bouncing back at the ends of the range. With a target position (the
// distance of a snap line or point from the view's left or top edge) the view snaps a child onto it:
// after a drag, after a slow fling, on a tap, or when a child takes the focus. Snapping moves
// 1/inertia of the remaining distance per tick, at least one pixel, and gives the child the focus.
//
// All movement goes through the two scroll bars, so their ranges bound it; timing comes from the
// scroll view's 25 ms timer callback. A press stops any running animation without giving focus.
//
// Main thread only.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUITOUCHSCROLLVIEW_H
#define GUITOUCHSCROLLVIEW_H

#include "core/GUICommonEnums.h"
#include "dynamics/animations/GUIEasing.h"
#include "core/GUIRect.h"
#include "controls/containers/GUIScrollView.h"
#include "core/SafeGUIObjectPtr.h"

#include <cmath>

class CGUITouchScrollView : public CGUIScrollView
{
public:
    typedef CGUICommonEnums::AxisAlignment_t AxisAlignment_t;

    static constexpr Qe_UInt TOUCH_SCROLL_VIEW_CLASS_VERSION = 5;
    static constexpr Qe_UInt TOUCH_SCROLL_VIEW_MIN_CLASS_VERSION = 3;
    // A release later than this after the last move does not fling (ms).
    static constexpr Qe_UInt FLING_TIMEOUT = 200;

    // The factory's constructor: no sub-objects until streamed.
    CGUITouchScrollView();
    CGUITouchScrollView(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                        const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUITouchScrollView(const CGUITouchScrollView&) = delete;
    CGUITouchScrollView& operator=(const CGUITouchScrollView&) = delete;
    ~CGUITouchScrollView() override;

    // Streaming (class ID -48, class version 5; versions 3 to 5 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // A tap snaps the focussable object nearest to it (with a target position, from touch or mouse).
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // Stops a running animation without giving the focus.
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

    void ScrollToFocussedObject() override;
    // Jumps the object onto the target position and gives it the focus.
    void ScrollToObject(CGUIObject* pkObject) override;
    // The fling or snap tick.
    void DoAnimate(const Qe_Value& vTimes) override;
    // Ends the animation; the active object, if any, takes the focus.
    void StopScrollingAnimation() override;
    // Snaps the object onto the target position on the timer.
    virtual void ScrollToObjectAnimated(CGUIObject* pkObject);

    // ---- Settings ----
    void SetKineticScrolling(const Qe_Bool& bVertical, const Qe_Bool& bHorizontal)
    {
        m_bKineticScrollingVertical = bVertical;
        m_bKineticScrollingHorizontal = bHorizontal;
    }
    Qe_Bool HasKineticScrollingVertical() const { return m_bKineticScrollingVertical; }
    Qe_Bool HasKineticScrollingHorizontal() const { return m_bKineticScrollingHorizontal; }
    void SetDestination(const AxisAlignment_t& eDirection, const Qe_Value& vPosition)
    {
        if (!std::isfinite(vPosition))
        {
            return;
        }
        m_eDestinationDirection = eDirection;
        m_vDestination = vPosition;
    }
    AxisAlignment_t GetDestinationDirection() const { return m_eDestinationDirection; }
    Qe_Value GetDestinationPosition() const { return m_vDestination; }
    void SetBounceBackFactor(const Qe_Value& vFactor)
    {
        if (!std::isfinite(vFactor))
        {
            return;
        }
        m_vBounceBackFactor = vFactor;
    }
    Qe_Value GetBounceBackFactor() const { return m_vBounceBackFactor; }
    void SetScrollToImmediateChildrenOnly(const Qe_Bool& bOnly) { m_bScrollToImmediateChildrenOnly = bOnly; }
    Qe_Bool ScrollsToImmediateChildrenOnly() const { return m_bScrollToImmediateChildrenOnly; }
    void SetActiveObjectDistanceFactor(const Qe_Value& vFactor) { m_vActiveObjectDistanceFactor = vFactor; }
    CGUIObject* GetActiveObject() const { return m_pActiveObject; }

    // ---- Queries ----
    Qe_Bool HasTargetPosition() const;
    Qe_Bool HasTargetPositionInScrollDirection() const;
    Qe_Bool HasTargetPositionInDragDirection() const;
    // The target in absolute coordinates; -1 when the target direction lacks the axis.
    Qe_Value GetAbsDestinationPosX() const;
    Qe_Value GetAbsDestinationPosY() const;
    // The active object's index among the container's direct children, or -1.
    Qe_Int GetElementIndexOfActiveObject() const;
    // Distance of the object's centre from the point along the target direction's axes.
    Qe_Value CalcDistanceToObject(const CGUIObject* pkObject, const Qe_Value& vAbsX, const Qe_Value& vAbsY) const;
    // The focussable object of the subtree nearest to the point, or null.
    CGUIObject* FindClosestObjectToPosition(CGUICompositeObject* pkComposite, const Qe_Value& vAbsX,
                                            const Qe_Value& vAbsY) const;
    // The object to snap for the given one, or null.
    CGUIObject* GetValidScrollTarget(CGUIObject* pkObject);

private:
    void InitMembers();
    CGUIObject* FindClosest(CGUICompositeObject* pkComposite, const Qe_Value& vAbsX, const Qe_Value& vAbsY,
                            Qe_Value& rvDistance) const;
    static Qe_Bool HasHorizontal(AxisAlignment_t eDirection);
    static Qe_Bool HasVertical(AxisAlignment_t eDirection);

    CSafeGUIObjectPtr m_pActiveObject;
    Qe_UInt m_uiLastDrag;
    CGUIPoint m_kDragStart;
    Qe_Value m_vScrollSpeedX;
    Qe_Value m_vScrollSpeedY;
    Qe_Value m_vBounceBackFactor;
    Qe_Value m_vDestination;
    AxisAlignment_t m_eDestinationDirection;
    Qe_Bool m_bScrollToImmediateChildrenOnly;
    Qe_Bool m_bKineticScrollingVertical;
    Qe_Bool m_bKineticScrollingHorizontal;
    AxisAlignment_t m_eScrollAnimationDirection;
    AxisAlignment_t m_eCurrentDragDirection;
    Qe_Value m_vActiveObjectDistanceFactor;
    Qe_UInt m_uiDragTimeStamp;
    Qe_Value m_vStartScrollSpeedX;
    Qe_Value m_vStartScrollSpeedY;
    CGUIEasing::EasingType_t m_eEasingType;
    Qe_Value m_vEasingDuration;
    Qe_Bool m_bDragActive;
};

#endif // GUITOUCHSCROLLVIEW_H
