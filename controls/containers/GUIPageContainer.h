// Pages of the container's own size, side by side in one direction, between which the user swipes.
// The pages follow the pointer (up to an overshoot beyond the first and last page) and on release snap
// to a page with an eased animation on the timer (20 ms): the normal easing within the range, the
// bounce easing back from a pull beyond an end. A row (or column) of page indicators is drawn on top;
// touching one scrolls to its page. The current page index is published when an animation stops, and
// a value set on the container scrolls to that index.
//
// Main thread only. A container without pages, or with a page size of 0, takes no drag.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIPAGECONTAINER_H
#define GUIPAGECONTAINER_H

#include "core/GUICommonEnums.h"
#include "core/GUICompositeObject.h"
#include "dynamics/animations/GUIEasing.h"
#include "core/GUIRect.h"
#include "base/Qe_TArray.h"

#include <cmath>

class CGUIPageContainer : public CGUICompositeObject
{
public:
    // The timer interval of the scroll animation, ms.
    static constexpr Qe_UInt cuiAnimationInterval = 20;

    static const Qe_Char* const XMLTAG_GUIPAGECONTAINER;

    // Used by the standard factory: swipe distance 0.
    CGUIPageContainer();
    // Swipe distance 60.
    CGUIPageContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                      const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    // The container's own members (not the hit rectangles); the copy requests its own images.
    CGUIPageContainer(const CGUIPageContainer& kOther);
    CGUIPageContainer& operator=(const CGUIPageContainer& kOther);
    ~CGUIPageContainer() override;

    // Class ID -63, class version 2 (versions 0 to 2 are read). Nothing is published.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Touching an indicator scrolls to its page.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // Ends a running animation on its target at once.
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool DoDraw() override;
    // The indicators, above the pages.
    Qe_Bool DoPostDraw() override;
    // Ignored while the container (or a page of it) is held; otherwise scrolls animated to the index.
    using CGUIObject::SetValue;
    Qe_Bool SetValue(const CGUIValue& rkValue) override;
    Qe_Bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;

    // The pages jump at the next timer step; the index is published when the animation stops.
    virtual void ScrollTo(Qe_UInt uiIndex);
    // The pages glide there with the normal easing.
    virtual void ScrollToAnimated(Qe_UInt uiIndex);
    virtual Qe_UInt GetCurrentIndex() const { return m_uiCurrentIndex; }
    void DoAnimate(const Qe_Value& vTimes) override;
    virtual void StartScrollingAnimation();
    // Puts the pages on the target, publishes the index; nothing when no animation runs.
    virtual void StopScrollingAnimation();

    void SetDirection(CGUICommonEnums::Orientation_t eDirection);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    void SetDragActive(bool bActive) { m_bDragActive = bActive; }
    Qe_Bool GetDragActive() const { return m_bDragActive; }
    void SetDragDistance(Qe_Value vDistance)
    {
        if (!std::isfinite(vDistance))
        {
            return;
        }
        m_vMinimumDragDistance = vDistance;
    }
    Qe_Value GetDragDistance() const { return m_vMinimumDragDistance; }
    void SetSwipeDistance(Qe_Value vDistance)
    {
        if (!std::isfinite(vDistance))
        {
            return;
        }
        m_vSwipeDistance = vDistance;
    }
    Qe_Value GetSwipeDistance() const { return m_vSwipeDistance; }
    void SetOverShoot(Qe_Value vOverShoot)
    {
        if (!std::isfinite(vOverShoot))
        {
            return;
        }
        m_vOverShoot = vOverShoot;
    }
    Qe_Value GetOverShoot() const { return m_vOverShoot; }
    void SetBGImage(ImageResource_t eImage);
    ImageResource_t GetBGImage() const { return m_eBGImage; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    void SetIndicatorImages(ImageResource_t eImageInactive, ImageResource_t eImageActive);
    void GetIndicatorImages(ImageResource_t& reImageInactive, ImageResource_t& reImageActive) const
    {
        reImageInactive = m_ePageIndicatorInactive;
        reImageActive = m_ePageIndicatorActive;
    }
    void SetIndicatorAlignment(CGUICommonEnums::Alignment_t eAlignment);
    CGUICommonEnums::Alignment_t GetIndicatorAlignment() const { return m_eIndicatorAlignment; }
    void SetIndicatorSize(Qe_Value vWidth, Qe_Value vHeight);
    void GetIndicatorSize(Qe_Value& rvWidth, Qe_Value& rvHeight) const
    {
        rvWidth = m_vIndicatorWidth;
        rvHeight = m_vIndicatorHeight;
    }
    void SetIndicatorsActive(bool bActive) { m_bIndicatorsActive = bActive; }
    Qe_Bool GetIndicatorsActive() const { return m_bIndicatorsActive; }
    void SetNormalEasing(CGUIEasing::EasingType_t eEasing, Qe_Value vEasingTime)
    {
        m_eEasingTypeNormal = eEasing;
        m_vEasingDurationNormal = vEasingTime;
    }
    void GetNormalEasing(CGUIEasing::EasingType_t& reEasing, Qe_Value& rvEasingTime) const
    {
        reEasing = m_eEasingTypeNormal;
        rvEasingTime = m_vEasingDurationNormal;
    }
    void SetBounceEasing(CGUIEasing::EasingType_t eEasing, Qe_Value vEasingTime)
    {
        m_eEasingTypeBounce = eEasing;
        m_vEasingDurationBounce = vEasingTime;
    }
    void GetBounceEasing(CGUIEasing::EasingType_t& reEasing, Qe_Value& rvEasingTime) const
    {
        reEasing = m_eEasingTypeBounce;
        rvEasingTime = m_vEasingDurationBounce;
    }
    CGUIEasing::EasingType_t GetCurrentEasingType() const { return m_eCurrentEasingType; }
    Qe_Value GetCurrentPosition() const { return m_vCurrentPosition; }
    Qe_Value GetTargetPosition() const { return m_vTargetPosition; }
    Qe_Value GetMaxPosition() const { return m_vMaxPosition; }
    CGUIObject* GetCurrentElement() const { return m_pkCurrentElement; }
    const Qe_TArray<CGUIRect>& GetIndicatorRects() const { return m_kIndicatorRects; }

protected:
    void Init();
    // Frees the three images.
    void DeInit();
    // Sizes and places the pages from offset 0, chooses the current element and lays the indicator hit
    // rectangles out.
    void ArrangeChildren();
    // The pages with the first at vPosition along the direction.
    void UpdateChildPositions(const Qe_Value& vPosition);
    void AdjustPosition(const Qe_Value& vPositionDelta, const Qe_Value& vDistance);
    Qe_Value GetValidPosition(const Qe_Value& vPosition, const Qe_Value& vDistanceForDirection);

private:
    Qe_Value GetPageSize() const;
    // Size of one indicator, the first one's position relative to the container and the step.
    void GetIndicatorLayout(Qe_Value& rvWidth, Qe_Value& rvHeight, Qe_Value& rvX, Qe_Value& rvY, Qe_Value& rvStepX,
                            Qe_Value& rvStepY);
    void ChangeImage(ImageResource_t& reMember, ImageResource_t eImage);
    void CopyMembers(const CGUIPageContainer& kOther);

    CGUICommonEnums::Orientation_t m_eDirection;
    Qe_Bool m_bDragActive;
    Qe_Value m_vMinimumDragDistance;
    Qe_Value m_vSwipeDistance;
    Qe_Value m_vOverShoot;
    ImageResource_t m_eBGImage;
    CGUINinePatch m_kNinePatch;
    CGUICommonEnums::Alignment_t m_eIndicatorAlignment;
    ImageResource_t m_ePageIndicatorInactive;
    ImageResource_t m_ePageIndicatorActive;
    Qe_Value m_vIndicatorWidth;
    Qe_Value m_vIndicatorHeight;
    Qe_Bool m_bIndicatorsActive;
    Qe_UInt m_uiDragTimeStamp;
    CGUIPoint m_kDragStart;
    CGUIEasing::EasingType_t m_eCurrentEasingType;
    Qe_Value m_vCurrentEasingDuration;
    CGUIEasing::EasingType_t m_eEasingTypeNormal;
    Qe_Value m_vEasingDurationNormal;
    CGUIEasing::EasingType_t m_eEasingTypeBounce;
    Qe_Value m_vEasingDurationBounce;
    CGUIObject* m_pkCurrentElement;
    Qe_UInt m_uiCurrentIndex;
    Qe_Value m_vMaxPosition;
    Qe_Value m_vCurrentPosition;
    Qe_Value m_vTargetPosition;
    Qe_TArray<CGUIRect> m_kIndicatorRects;
};

#endif // GUIPAGECONTAINER_H
