// A wheel of child objects: the children, each with its own size, are lined up along one axis; the
// user drags the line, and on release one child snaps onto the snapping position with an eased
// animation. A drag beyond the swipe distance moves on to the neighbouring child. The child resting at
// the snapping position is the current child; its index is the value, published to the data-pool
// binding (except for changes made by the container's own animation). The line wraps around
// (cyclic) or stops at its ends.
//
// Positions are one continuous scroll position over the children's sizes: position 0 is child 0 at
// offset 0, a positive one moves the line down (right), bringing the last children in above child 0.
//
// Main thread only; the animation runs on the timer every 10 ms. Drags shorter than the minimum drag
// distance are left to the ancestors.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIWHEELCONTAINER_H
#define GUIWHEELCONTAINER_H

#include "core/GUICommonEnums.h"
#include "core/GUICompositeObject.h"
#include "dynamics/animations/GUIEasing.h"
#include "core/GUIRect.h"
#include "base/Qe_TList_Iterators.h"

#include <cmath>

class CGUIWheelContainer : public CGUICompositeObject
{
public:
    typedef Qe_TIterator<CGUIObject*> ChildIter_t;
    typedef Qe_TSafeIterator<CGUIObject*> ChildSafeIter_t;

    // The timer interval of the snapping animation, ms.
    static constexpr Qe_UInt cuiAnimationInterval = 10;

    static const Qe_Char* const XMLTAG_GUIWHEELCONTAINER;

    // Used by the standard factory.
    CGUIWheelContainer();
    CGUIWheelContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                       const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    // The container's own members only (no object part, no children); the background is requested
    // for the copy.
    CGUIWheelContainer(const CGUIWheelContainer& kOther);
    CGUIWheelContainer& operator=(const CGUIWheelContainer& kOther);
    ~CGUIWheelContainer() override;

    // Class ID -62, class version 2 (versions 0 to 2 are read); reading ends with AdaptWheel.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Without children false. A press during the animation ends it on its target at once.
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // False (left to the ancestors) below the minimum drag distance and without a current child.
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool DoDraw() override;
    // Ignored while the container (or a child of it) is held; otherwise scrolls animated to the index.
    using CGUIObject::SetValue;
    Qe_Bool SetValue(const CGUIValue& rkValue) override;
    // The current child stays current.
    Qe_Bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;

    // Brings the child at the current index to the snapping position, index, iterator and continuous
    // position agreeing (a current index beyond the children is first reduced by their number).
    virtual void AdaptWheel();
    virtual void ScrollTo(Qe_UInt uiNodeIndex);
    // The shorter way round on a cyclic container; the current index only stops a running animation.
    virtual void ScrollToAnimated(Qe_UInt uiNodeIndex);
    virtual Qe_UInt GetCurrentIndex() const { return GetCurrentNode(); }
    void DoAnimate(const Qe_Value& vTimes) override;
    virtual void AdjustNodesPosition();
    virtual void AdjustCurrentScrollPosAndNode();
    virtual void SetCurrentNode(Qe_UInt uiNodeIndex);
    virtual Qe_UInt GetCurrentNode() const { return m_uiCurrentNodeIndex; }
    virtual ChildSafeIter_t GetCurrentNodeSafeIter() const { return m_kCurrentNodeSafeIter; }
    virtual Qe_UInt GetNodeIndexFromIter(const ChildIter_t& kNodeIter) const;
    virtual void SetCurrentNodeSafeIter(const ChildSafeIter_t& kNodeSafeIter);
    virtual ChildIter_t GetNextNodeCyclic(const ChildIter_t& kIter, Qe_Bool& rbWrapped) const;
    virtual ChildIter_t GetPreviousNodeCyclic(const ChildIter_t& kIter) const;
    virtual Qe_Value GetCurrentScrollPosForCurrentDirection() const;
    virtual void SetCurrentScrollPosForCurrentDirection(Qe_Value vScrollPos);
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();

    // Sum of the children's sizes on the axis.
    Qe_Value GetTotalSize() const;
    void GetNodeIndexForPosition(const Qe_Value& vOffset, Qe_Int& riIndex, Qe_Int& riCycle,
                                 Qe_Value& rvScrollPos) const;
    Qe_Value GetPositionForNodeIndex(const Qe_Int& iIndex, const Qe_Int& iCycle, const Qe_Value& vScrollPos) const;
    void SetScrollPosition(const Qe_Value& vScrollPosition);
    Qe_Value GetScrollPosition() const { return m_vScrollPos; }

    void SetCyclic(Qe_Bool bCyclic);
    Qe_Bool IsCyclic() const { return m_bCyclic; }
    void SetDirection(const CGUICommonEnums::Orientation_t& eDirection);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    void SetTargetSnappingPosition(const Qe_Value& vTargetSnappingPos);
    Qe_Value GetTargetSnappingPosition() const { return m_vTargetSnappingPos; }
    void SetCenterChildren(const Qe_Bool& bCenterChildren);
    Qe_Bool GetCenterChildren() const { return m_bCenterChildren; }
    void SetMinimumDragDistance(const Qe_Value& vDistance)
    {
        if (!std::isfinite(vDistance))
        {
            return;
        }
        m_vMinimumDragDistance = vDistance;
    }
    Qe_Value GetMinimumDragDistance() const { return m_vMinimumDragDistance; }
    void SetSwipeDistance(const Qe_Value& vDistance)
    {
        if (!std::isfinite(vDistance))
        {
            return;
        }
        m_vSwipeDistance = vDistance;
    }
    Qe_Value GetSwipeDistance() const { return m_vSwipeDistance; }
    void SetBGImage(const ImageResource_t& eBGImage);
    ImageResource_t GetBGImage() const { return m_eBGImage; }
    void SetEasing(const CGUIEasing::EasingType_t& eEasing, const Qe_Value& vEasingTime)
    {
        m_eEasingType = eEasing;
        m_vEasingDuration = vEasingTime;
    }
    void GetEasing(CGUIEasing::EasingType_t& reEasing, Qe_Value& rvEasingTime) const
    {
        reEasing = m_eEasingType;
        rvEasingTime = m_vEasingDuration;
    }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    // The running animation's target (index, cycle, offset).
    void GetAnimationTarget(Qe_Int& riIndex, Qe_Int& riCycle, Qe_Value& rvOffset) const
    {
        riIndex = m_iAniTargetNodeIndex;
        riCycle = m_iAniTargetNodeCycle;
        rvOffset = m_vAniTargetScrollPos;
    }

protected:
    void Init();
    void DeInit();

private:
    Qe_Value SizeOf(const CGUIObject* pkChild) const;
    // Size on the axis of the child at the index; 0 outside the children.
    Qe_Value SizeAt(Qe_UInt uiIndex) const;
    void LogIterOutOfRange(Qe_Int iLine) const;

    ChildSafeIter_t m_kCurrentNodeSafeIter;
    Qe_UInt m_uiCurrentNodeIndex;
    Qe_Value m_vCurrentScrollPosX;
    Qe_Value m_vCurrentScrollPosY;
    Qe_Int m_iAniStartNodeIndex;
    Qe_Int m_iAniStartNodeCycle;
    Qe_Value m_vAniStartScrollPos;
    Qe_Int m_iAniTargetNodeIndex;
    Qe_Int m_iAniTargetNodeCycle;
    Qe_Value m_vAniTargetScrollPos;
    Qe_Bool m_bCyclic;
    Qe_UInt m_uiDragTimeStamp;
    Qe_UInt m_uiDragStarted;
    CGUIPoint m_kDragStart;
    Qe_Value m_vDistance;
    ImageResource_t m_eBGImage;
    CGUICommonEnums::Orientation_t m_eDirection;
    CGUIEasing::EasingType_t m_eEasingType;
    Qe_Value m_vEasingDuration;
    CGUINinePatch m_kNinePatch;
    Qe_Value m_vTargetSnappingPos;
    Qe_Value m_vMinimumDragDistance;
    Qe_Value m_vSwipeDistance;
    Qe_Value m_vScrollPos;
    Qe_Bool m_bCenterChildren;
};

#endif // GUIWHEELCONTAINER_H
