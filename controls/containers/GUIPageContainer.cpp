/*
 * Shows its children as full-size pages laid end to end along one axis, and scrolls between them
 * by dragging, by a click on a page indicator, or by a value set from outside. ArrangeChildren
 * sizes every page to the container, places the pages in draw order, and records both
 * m_vMaxPosition and the indicator hit rectangles. UpdateChildPositions then shifts all pages by a
 * scroll offset that is zero or negative. A drag moves m_vCurrentPosition directly and picks a
 * target page; a timer animation then eases from m_vCurrentPosition towards m_vTargetPosition and,
 * when it ends, snaps to the target and notifies the value observers of the current index. The
 * three image IDs are each requested when stored and freed in DeInit, which assignment, streaming
 * and the destructor call first.
 */
#include "controls/containers/GUIPageContainer.h"

#include "core/utils/ComponentShortcuts.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"
#include "core/utils/SaturatedConversions.h"

#include <cmath>

namespace
{

// Written as the class ID by WriteToStream.
const Qe_Int ciPageContainerClassID = -63; // GUI_PAGECONTAINER
// Version 2 adds the IndicatorNavigation flag; version 1 streams carry an AutoResize flag that is
// read and dropped. Versions down to 0 are accepted.
const Qe_UInt cuiPageContainerClassVersion = 2;
const Qe_UInt cuiPageContainerMinClassVersion = 0;

using ComponentShortcuts::Resources;
using ComponentShortcuts::Timer;
using SaturatedConversions::SaturatedInt;
using SaturatedConversions::WholeMilliseconds;

} // namespace

// Also used as the comment tag that opens the container's own fields in the stream.
const Qe_Char* const CGUIPageContainer::XMLTAG_GUIPAGECONTAINER = "GUIPageContainer";

// Same defaults as the positioned constructor except the swipe distance, which starts at 0 here
// instead of 60.
CGUIPageContainer::CGUIPageContainer()
    : CGUICompositeObject(), m_eDirection(CGUICommonEnums::OR_VERTICAL), m_bDragActive(true),
      m_vMinimumDragDistance(0.0f), m_vSwipeDistance(0.0f), m_vOverShoot(100.0f), m_eBGImage(DUMMY_IMAGE),
      m_kNinePatch(), m_eIndicatorAlignment(CGUICommonEnums::ALIGN_BOTTOM), m_ePageIndicatorInactive(DUMMY_IMAGE),
      m_ePageIndicatorActive(DUMMY_IMAGE), m_vIndicatorWidth(0.0f), m_vIndicatorHeight(0.0f),
      m_bIndicatorsActive(true), m_uiDragTimeStamp(0), m_kDragStart(), m_eCurrentEasingType(CGUIEasing::EASE_NONE),
      m_vCurrentEasingDuration(0.0f), m_eEasingTypeNormal(CGUIEasing::EASE_OUT_EXPO), m_vEasingDurationNormal(1500.0f),
      m_eEasingTypeBounce(CGUIEasing::EASE_OUT_EXPO), m_vEasingDurationBounce(1500.0f), m_pkCurrentElement(nullptr),
      m_uiCurrentIndex(0), m_vMaxPosition(0.0f), m_vCurrentPosition(0.0f), m_vTargetPosition(0.0f),
      m_kIndicatorRects()
{
    Init();
}

// By default the pages scroll vertically with 100 units of overshoot, and both easings are
// EASE_OUT_EXPO over 1500 milliseconds.
CGUIPageContainer::CGUIPageContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                     const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eDirection(CGUICommonEnums::OR_VERTICAL),
      m_bDragActive(true), m_vMinimumDragDistance(0.0f), m_vSwipeDistance(60.0f), m_vOverShoot(100.0f),
      m_eBGImage(DUMMY_IMAGE), m_kNinePatch(), m_eIndicatorAlignment(CGUICommonEnums::ALIGN_BOTTOM),
      m_ePageIndicatorInactive(DUMMY_IMAGE), m_ePageIndicatorActive(DUMMY_IMAGE), m_vIndicatorWidth(0.0f),
      m_vIndicatorHeight(0.0f), m_bIndicatorsActive(true), m_uiDragTimeStamp(0), m_kDragStart(),
      m_eCurrentEasingType(CGUIEasing::EASE_NONE), m_vCurrentEasingDuration(0.0f),
      m_eEasingTypeNormal(CGUIEasing::EASE_OUT_EXPO), m_vEasingDurationNormal(1500.0f),
      m_eEasingTypeBounce(CGUIEasing::EASE_OUT_EXPO), m_vEasingDurationBounce(1500.0f), m_pkCurrentElement(nullptr),
      m_uiCurrentIndex(0), m_vMaxPosition(0.0f), m_vCurrentPosition(0.0f), m_vTargetPosition(0.0f),
      m_kIndicatorRects()
{
    Init();
}

// Delegating to the default constructor first means DeInit inside the assignment works on
// initialised IDs.
CGUIPageContainer::CGUIPageContainer(const CGUIPageContainer& kOther) : CGUIPageContainer()
{
    *this = kOther;
}

CGUIPageContainer& CGUIPageContainer::operator=(const CGUIPageContainer& kOther)
{
    if (&kOther != this)
    {
        // DeInit frees this container's own images before CopyMembers overwrites their IDs; the
        // three requests that follow give this container its own hold on the copied IDs, so both
        // objects can free them later.
        DeInit();
        CopyMembers(kOther);
        Resources().RequestImageResource(m_eBGImage);
        Resources().RequestImageResource(m_ePageIndicatorActive);
        Resources().RequestImageResource(m_ePageIndicatorInactive);
    }
    return *this;
}

// Copies every setting and the scroll state as plain values; the image requests are left to the
// caller, which must already have freed the old IDs.
void CGUIPageContainer::CopyMembers(const CGUIPageContainer& kOther)
{
    m_eDirection = kOther.m_eDirection;
    m_bDragActive = kOther.m_bDragActive;
    m_vMinimumDragDistance = kOther.m_vMinimumDragDistance;
    m_vSwipeDistance = kOther.m_vSwipeDistance;
    m_vOverShoot = kOther.m_vOverShoot;
    m_eBGImage = kOther.m_eBGImage;
    m_kNinePatch = kOther.m_kNinePatch;
    m_eIndicatorAlignment = kOther.m_eIndicatorAlignment;
    m_ePageIndicatorInactive = kOther.m_ePageIndicatorInactive;
    m_ePageIndicatorActive = kOther.m_ePageIndicatorActive;
    m_vIndicatorWidth = kOther.m_vIndicatorWidth;
    m_vIndicatorHeight = kOther.m_vIndicatorHeight;
    m_bIndicatorsActive = kOther.m_bIndicatorsActive;
    m_uiDragTimeStamp = kOther.m_uiDragTimeStamp;
    m_kDragStart = kOther.m_kDragStart;
    m_eCurrentEasingType = kOther.m_eCurrentEasingType;
    m_vCurrentEasingDuration = kOther.m_vCurrentEasingDuration;
    m_eEasingTypeNormal = kOther.m_eEasingTypeNormal;
    m_vEasingDurationNormal = kOther.m_vEasingDurationNormal;
    m_eEasingTypeBounce = kOther.m_eEasingTypeBounce;
    m_vEasingDurationBounce = kOther.m_vEasingDurationBounce;
    // The other's pages are not ours.
    m_pkCurrentElement = nullptr;
    m_uiCurrentIndex = kOther.m_uiCurrentIndex;
    m_vMaxPosition = kOther.m_vMaxPosition;
    m_vCurrentPosition = kOther.m_vCurrentPosition;
    m_vTargetPosition = kOther.m_vTargetPosition;
}

// Frees the images and empties the indicator rectangles; the pages themselves are not touched
// here.
CGUIPageContainer::~CGUIPageContainer()
{
    DeInit();
    m_kIndicatorRects.SetQuantity(0, false);
}

// Shared by both constructors; the copy constructor reaches it through the default one.
void CGUIPageContainer::Init()
{
    m_kNinePatch.Assign(0, 0, 0, 0);
    SetXMLTag(XMLTAG_GUIPAGECONTAINER);
}

// Called by the destructor, by assignment and by ReadFromStream before new IDs are stored.
void CGUIPageContainer::DeInit()
{
    CGUIResourceManager& rkResources = Resources();
    rkResources.FreeImageResource(m_eBGImage);
    rkResources.FreeImageResource(m_ePageIndicatorActive);
    rkResources.FreeImageResource(m_ePageIndicatorInactive);
    // Freed once: a failed read, or the destructor after it, must not free them again.
    m_eBGImage = DUMMY_IMAGE;
    m_ePageIndicatorActive = DUMMY_IMAGE;
    m_ePageIndicatorInactive = DUMMY_IMAGE;
}

// Returns the length of one page along the scroll axis: the width when horizontal, the height when
// vertical, and 0 for any other orientation value. DoDrag, DoDragEnd and GetValidPosition treat 0
// as nothing to swipe.
Qe_Value CGUIPageContainer::GetPageSize() const
{
    switch (m_eDirection)
    {
        case CGUICommonEnums::OR_HORIZONTAL:
            return GetWidth();
        case CGUICommonEnums::OR_VERTICAL:
            return GetHeight();
        default:
            return 0.0f;
    }
}

// ---- Settings ----

void CGUIPageContainer::ChangeImage(ImageResource_t& reMember, ImageResource_t eImage)
{
    // An unchanged ID keeps its single request and causes no redraw.
    if (eImage == reMember)
    {
        return;
    }
    Resources().FreeImageResource(reMember);
    reMember = eImage;
    Resources().RequestImageResource(reMember);
    InvalidateArea();
}

void CGUIPageContainer::SetBGImage(ImageResource_t eImage)
{
    ChangeImage(m_eBGImage, eImage);
}

void CGUIPageContainer::SetIndicatorImages(ImageResource_t eImageInactive, ImageResource_t eImageActive)
{
    // Each image is compared on its own, so passing one unchanged ID leaves that image's request
    // in place.
    ChangeImage(m_ePageIndicatorInactive, eImageInactive);
    ChangeImage(m_ePageIndicatorActive, eImageActive);
}

void CGUIPageContainer::SetIndicatorAlignment(CGUICommonEnums::Alignment_t eAlignment)
{
    if (eAlignment == m_eIndicatorAlignment)
    {
        return;
    }
    m_eIndicatorAlignment = eAlignment;
    InvalidateArea();
}

void CGUIPageContainer::SetIndicatorSize(Qe_Value vWidth, Qe_Value vHeight)
{
    // Both values are checked before either is stored. A size of 0 or less later falls back to the
    // active indicator image's size in GetIndicatorLayout.
    if (!std::isfinite(vWidth) || !std::isfinite(vHeight))
    {
        return;
    }
    m_vIndicatorWidth = vWidth;
    m_vIndicatorHeight = vHeight;
    InvalidateArea();
}

void CGUIPageContainer::SetDirection(CGUICommonEnums::Orientation_t eDirection)
{
    if (eDirection == m_eDirection)
    {
        return;
    }
    m_eDirection = eDirection;
    // ArrangeChildren places the pages as if scrolled to offset 0; m_vCurrentPosition and
    // m_vTargetPosition keep their values.
    ArrangeChildren();
}

void CGUIPageContainer::SetWidth(const Qe_Value& vWidth)
{
    // Every page takes the container's size, so a resize lays out all the pages and indicator
    // rectangles again.
    CGUICompositeObject::SetWidth(vWidth);
    ArrangeChildren();
}

void CGUIPageContainer::SetHeight(const Qe_Value& vHeight)
{
    CGUICompositeObject::SetHeight(vHeight);
    ArrangeChildren();
}

// ---- Children ----

Qe_Bool CGUIPageContainer::AddObject(CGUIObject* pkObject)
{
    const Qe_Bool bAdded = CGUICompositeObject::AddObject(pkObject);
    // The indicator array is resized to one rectangle per child before ArrangeChildren fills it.
    m_kIndicatorRects.SetQuantity(GetNumberOfChildren(), true);
    ArrangeChildren();
    return bAdded;
}

void CGUIPageContainer::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    if (pkObject == m_pkCurrentElement)
    {
        // Never point at an object that is no longer a page.
        m_pkCurrentElement = nullptr;
    }
    m_kIndicatorRects.SetQuantity(GetNumberOfChildren(), true);
    // With no pages left ArrangeChildren is skipped; the indicator array has already been emptied.
    if (GetNumberOfChildren() != 0)
    {
        ArrangeChildren();
    }
}

// Computes the indicator size, the first indicator's offset inside the container, and the step
// between indicators. Top and bottom centre a row: a width of 400 with 4 indicators of 20 gives x
// = (400 - 80) / 2 = 160 and a step of 20 in x, and bottom also sets y to the height minus 20.
// Left and right centre a column the same way in y. Any other alignment leaves offset and step at
// 0, so every indicator lands at the origin.
void CGUIPageContainer::GetIndicatorLayout(Qe_Value& rvWidth, Qe_Value& rvHeight, Qe_Value& rvX, Qe_Value& rvY,
                                           Qe_Value& rvStepX, Qe_Value& rvStepY)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The inactive image is drawn at this same size, which comes from the active image when no
    // size is set.
    rvWidth = m_vIndicatorWidth > 0.0f ? m_vIndicatorWidth
                                       : static_cast<Qe_Value>(rkGfx.GetImgWidth(m_ePageIndicatorActive));
    rvHeight = m_vIndicatorHeight > 0.0f ? m_vIndicatorHeight
                                         : static_cast<Qe_Value>(rkGfx.GetImgHeight(m_ePageIndicatorActive));
    const Qe_Value vCount = static_cast<Qe_Value>(GetNumberOfChildren());
    rvX = 0.0f;
    rvY = 0.0f;
    rvStepX = 0.0f;
    rvStepY = 0.0f;
    switch (m_eIndicatorAlignment)
    {
        case CGUICommonEnums::ALIGN_TOP:
            rvX = (GetWidth() - vCount * rvWidth) * 0.5f;
            rvStepX = rvWidth;
            break;
        case CGUICommonEnums::ALIGN_BOTTOM:
            rvX = (GetWidth() - vCount * rvWidth) * 0.5f;
            rvY = GetHeight() - rvHeight;
            rvStepX = rvWidth;
            break;
        case CGUICommonEnums::ALIGN_LEFT:
            rvY = (GetHeight() - vCount * rvHeight) * 0.5f;
            rvStepY = rvHeight;
            break;
        case CGUICommonEnums::ALIGN_RIGHT:
            rvX = GetWidth() - rvWidth;
            rvY = (GetHeight() - vCount * rvHeight) * 0.5f;
            rvStepY = rvHeight;
            break;
        default:
            break;
    }
}

void CGUIPageContainer::ArrangeChildren()
{
    const Qe_Bool bHorizontal = m_eDirection == CGUICommonEnums::OR_HORIZONTAL;
    const Qe_Bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    Qe_Value vX = 0.0f;
    Qe_Value vY = 0.0f;
    // m_vMaxPosition ends as the total length of all pages; three horizontal pages in a 320-wide
    // container go to x 0, 320 and 640, and m_vMaxPosition becomes 960.
    m_vMaxPosition = 0.0f;
    for (Qe_TIterator<CGUIObject*> kIter = m_kDrawOrderList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkPage = *kIter;
        pkPage->SetWidth(GetWidth());
        pkPage->SetHeight(GetHeight());
        pkPage->SetRelXPos(vX);
        pkPage->SetRelYPos(vY);
        if (bHorizontal)
        {
            vX += GetWidth();
            m_vMaxPosition = vX;
        }
        else if (bVertical)
        {
            vY += GetHeight();
            m_vMaxPosition = vY;
        }
    }
    // An index beyond the pages leaves m_pkCurrentElement as it was.
    if (m_uiCurrentIndex < GetNumberOfChildren())
    {
        m_pkCurrentElement = GetChild(m_uiCurrentIndex);
    }
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    Qe_Value vStepX = 0.0f;
    Qe_Value vStepY = 0.0f;
    // GetIndicatorLayout overwrites vX and vY with the first indicator's offset; the page loop no
    // longer needs them.
    GetIndicatorLayout(vWidth, vHeight, vX, vY, vStepX, vStepY);
    // Hit rectangles are laid out from the current position: the indicators are touched where the
    // container is now.
    const Qe_Value vAbsX = GetCurrentAbsXPos();
    const Qe_Value vAbsY = GetCurrentAbsYPos();
    const Qe_UInt uiCount = m_kIndicatorRects.GetQuantity();
    Qe_UInt uiIndex = 0;
    // One rectangle per page in draw order, bounded by the array size in case the two counts
    // differ.
    for (Qe_TIterator<CGUIObject*> kIter = m_kDrawOrderList.GetBegin(); kIter.IsValid() && uiIndex < uiCount;
         ++kIter, ++uiIndex)
    {
        m_kIndicatorRects[uiIndex] = CGUIRect(vAbsX + vX, vAbsY + vY, vAbsX + vX + vWidth, vAbsY + vY + vHeight);
        vX += vStepX;
        vY += vStepY;
    }
}

// Places the pages like ArrangeChildren, but starting from vPosition along the axis instead of 0.
// With a width of 320 and position -400 the pages go to -400, -80 and 240. Sizes and
// m_vMaxPosition are left alone.
void CGUIPageContainer::UpdateChildPositions(const Qe_Value& vPosition)
{
    const Qe_Bool bHorizontal = m_eDirection == CGUICommonEnums::OR_HORIZONTAL;
    const Qe_Bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    Qe_Value vX = bHorizontal ? vPosition : 0.0f;
    Qe_Value vY = bVertical ? vPosition : 0.0f;
    for (Qe_TIterator<CGUIObject*> kIter = m_kDrawOrderList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkPage = *kIter;
        pkPage->SetRelXPos(vX);
        pkPage->SetRelYPos(vY);
        if (bHorizontal)
        {
            vX += GetWidth();
        }
        else if (bVertical)
        {
            vY += GetHeight();
        }
    }
    InvalidateChildren();
}

// ---- Scrolling ----

void CGUIPageContainer::ScrollTo(Qe_UInt uiIndex)
{
    // An index with no page is ignored.
    if (uiIndex >= GetNumberOfChildren())
    {
        return;
    }
    m_uiDragTimeStamp = Timer().GetTime();
    m_uiCurrentIndex = uiIndex;
    m_pkCurrentElement = GetChild(uiIndex);
    // The target is the negative offset of the page, so page 2 with height 200 gives -400; for an
    // orientation other than the two axes the old target is kept.
    if (m_eDirection == CGUICommonEnums::OR_HORIZONTAL || m_eDirection == CGUICommonEnums::OR_VERTICAL)
    {
        m_vTargetPosition = -(GetPageSize() * static_cast<Qe_Value>(uiIndex));
    }
    // The current position is set to the target, so the animation started next has no distance to
    // cover; once its duration has passed, StopScrollingAnimation places the pages and notifies
    // the observers.
    m_vCurrentPosition = m_vTargetPosition;
    StartScrollingAnimation();
}

void CGUIPageContainer::ScrollToAnimated(Qe_UInt uiIndex)
{
    if (uiIndex >= GetNumberOfChildren())
    {
        return;
    }
    m_uiDragTimeStamp = Timer().GetTime();
    m_uiCurrentIndex = uiIndex;
    m_pkCurrentElement = GetChild(uiIndex);
    if (m_eDirection == CGUICommonEnums::OR_HORIZONTAL || m_eDirection == CGUICommonEnums::OR_VERTICAL)
    {
        m_vTargetPosition = -(GetPageSize() * static_cast<Qe_Value>(uiIndex));
    }
    // Unlike ScrollTo, the current position stays where it is, and the normal easing carries the
    // pages to the target.
    m_eCurrentEasingType = m_eEasingTypeNormal;
    m_vCurrentEasingDuration = m_vEasingDurationNormal;
    StartScrollingAnimation();
}

void CGUIPageContainer::StartScrollingAnimation()
{
    // The easing clock restarts on each call, while a callback that is already registered is kept
    // instead of being added a second time.
    m_uiDragTimeStamp = Timer().GetTime();
    if (!Timer().IsAnimating(this))
    {
        Timer().AddAnimationCallback(cuiAnimationInterval, this);
    }
}

void CGUIPageContainer::StopScrollingAnimation()
{
    // Does nothing unless an animation callback is registered, so a press while idle neither moves
    // the pages nor notifies anyone.
    if (!Timer().IsAnimating(this))
    {
        return;
    }
    m_vCurrentPosition = m_vTargetPosition;
    UpdateChildPositions(m_vCurrentPosition);
    Timer().RemoveAnimationCallback(this);
    // Observers receive the index of the page that was scrolled to.
    NotifyValueObservers(CGUIValue(m_uiCurrentIndex), 0, 0);
    InvalidateArea();
}

void CGUIPageContainer::DoAnimate(const Qe_Value&)
{
    // The time since the last StartScrollingAnimation or drag event drives the easing from
    // m_vCurrentPosition over the distance to m_vTargetPosition; m_vCurrentPosition itself does
    // not change until the animation stops.
    const Qe_UInt uiElapsed = Timer().GetTime() - m_uiDragTimeStamp;
    CGUIEasing kEasing;
    UpdateChildPositions(kEasing(m_eCurrentEasingType, static_cast<Qe_Value>(uiElapsed), m_vCurrentPosition,
                                 m_vTargetPosition - m_vCurrentPosition, m_vCurrentEasingDuration));
    // The animation stops on the first tick whose elapsed time is past the duration in whole
    // milliseconds, for example past 1500.
    if (uiElapsed > WholeMilliseconds(m_vCurrentEasingDuration))
    {
        StopScrollingAnimation();
    }
}

Qe_Bool CGUIPageContainer::SetValue(const CGUIValue& rkValue)
{
    // Held: the pressed object is the container or, usually, one of its pages.
    const CGUIObject* pkDragged = CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject();
    // While this container or one of its pages is being dragged, an outside value is ignored but
    // still reported as handled, so it does not override the user's drag.
    if (pkDragged != nullptr && IsAncestorOf(pkDragged))
    {
        return true;
    }
    // A negative value cast to an index lands beyond the pages, and ScrollToAnimated ignores it.
    ScrollToAnimated(static_cast<Qe_UInt>(rkValue.ToInt()));
    return true;
}

// ---- Dragging ----

Qe_Bool CGUIPageContainer::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // A press stops a running animation, snapping the pages to its target, even when dragging is
    // off; the drag origin is recorded only when dragging is on.
    StopScrollingAnimation();
    if (!m_bDragActive)
    {
        return false;
    }
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    return true;
}

Qe_Bool CGUIPageContainer::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                                  const Qe_Value& vAbsY)
{
    // Without pages, or pages of no size, there is nothing to swipe between.
    if (!m_bDragActive || GetNumberOfChildren() == 0 || !(GetPageSize() > 0.0f))
    {
        return false;
    }
    if (m_eDirection == CGUICommonEnums::OR_HORIZONTAL)
    {
        // Movement smaller than the minimum distance from the press point is not a drag yet: with
        // a minimum of 10, a press at x 100 and the pointer at x 106 are ignored.
        if (std::fabs(m_kDragStart.m_vX - vAbsX) < m_vMinimumDragDistance)
        {
            return false;
        }
        m_uiDragTimeStamp = Timer().GetTime();
        // Passes the step since the last event and the signed total distance from the press point.
        AdjustPosition(vDeltaX, vAbsX - m_kDragStart.m_vX);
        return true;
    }
    if (m_eDirection == CGUICommonEnums::OR_VERTICAL)
    {
        if (std::fabs(m_kDragStart.m_vY - vAbsY) < m_vMinimumDragDistance)
        {
            return false;
        }
        m_uiDragTimeStamp = Timer().GetTime();
        AdjustPosition(vDeltaY, vAbsY - m_kDragStart.m_vY);
        return true;
    }
    return false;
}

void CGUIPageContainer::AdjustPosition(const Qe_Value& vPositionDelta, const Qe_Value& vDistance)
{
    const Qe_Value vPage = GetPageSize();
    const Qe_Bool bDirection =
        m_eDirection == CGUICommonEnums::OR_HORIZONTAL || m_eDirection == CGUICommonEnums::OR_VERTICAL;
    Qe_Value vBias = 0.0f;
    if (bDirection)
    {
        // The bias decides which page the drag snaps to. Dragging towards later pages (distance <
        // 0) biases by -(page - swipe), and dragging the other way by -swipe. With a page of 320,
        // a swipe of 60 and position -100, dragging towards later pages gives (-100 - 260) / 320 =
        // -1.125, which is page 1, while dragging back gives -160 / 320 = -0.5, which is page 0.
        vBias = vDistance < 0.0f ? -(vPage - m_vSwipeDistance) : -m_vSwipeDistance;
    }
    m_vCurrentPosition += vPositionDelta;
    // With three pages of 320 (a maximum of 960) and an overshoot of 100 the lower bound is 320 -
    // 1060 = -740; beyond it the position is held at -740, and the target is the last page at -640
    // with the bounce easing.
    const Qe_Value vLower = vPage - (m_vMaxPosition + m_vOverShoot);
    if (m_vCurrentPosition < vLower)
    {
        m_vCurrentPosition = vLower;
        m_vTargetPosition = vPage - m_vMaxPosition;
        const Qe_UInt uiCount = GetNumberOfChildren();
        m_uiCurrentIndex = uiCount != 0 ? uiCount - 1 : 0;
        m_eCurrentEasingType = m_eEasingTypeBounce;
        m_vCurrentEasingDuration = m_vEasingDurationBounce;
    }
    else if (m_vCurrentPosition > m_vOverShoot)
    {
        m_vCurrentPosition = m_vOverShoot;
        m_vTargetPosition = 0.0f;
        m_uiCurrentIndex = 0;
        m_eCurrentEasingType = m_eEasingTypeBounce;
        m_vCurrentEasingDuration = m_vEasingDurationBounce;
    }
    else
    {
        // Inside the bounds GetValidPosition picks the target and also sets the index.
        m_vTargetPosition = GetValidPosition(m_vCurrentPosition, vBias);
        m_eCurrentEasingType = m_eEasingTypeNormal;
        m_vCurrentEasingDuration = m_vEasingDurationNormal;
    }
    // m_pkCurrentElement follows the index right away, so the indicators already show the target
    // page during the drag.
    if (m_uiCurrentIndex < GetNumberOfChildren())
    {
        m_pkCurrentElement = GetChild(m_uiCurrentIndex);
    }
    // The pages follow the pointer at the clamped position; the easing to the target starts in
    // DoDragEnd.
    UpdateChildPositions(m_vCurrentPosition);
}

// Turns a position plus bias into an allowed page offset (a multiple of minus the page size) and
// stores that page's index.
Qe_Value CGUIPageContainer::GetValidPosition(const Qe_Value& vPosition, const Qe_Value& vDistanceForDirection)
{
    const Qe_Value vPage = GetPageSize();
    const Qe_Int iCount = static_cast<Qe_Int>(GetNumberOfChildren());
    // No page size or no pages gives offset 0 and index 0.
    if (!(vPage > 0.0f) || iCount == 0)
    {
        m_uiCurrentIndex = 0;
        return 0.0f;
    }
    // Number of pages moved along the axis, zero or negative inside the range: (-700 - 60) / 320 =
    // -2.375.
    const Qe_Value vPages = (vPosition + vDistanceForDirection) / vPage;
    Qe_Int iPage = 0;
    // Not a number goes to the last page, like a position beyond it.
    if (!(vPages > -static_cast<Qe_Value>(iCount - 1)))
    {
        iPage = -(iCount - 1);
    }
    else if (vPages > 0.0f)
    {
        // A position before the first page clamps to page 0.
        iPage = 0;
    }
    else
    {
        // The cast truncates towards zero: -2.375 becomes -2, giving index 2 and offset -640.
        iPage = static_cast<Qe_Int>(vPages);
    }
    m_uiCurrentIndex = static_cast<Qe_UInt>(-iPage);
    return static_cast<Qe_Value>(iPage) * vPage;
}

Qe_Bool CGUIPageContainer::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    // Same guards as DoDrag; otherwise this starts the easing from the dragged position to the
    // target that AdjustPosition chose.
    if (!m_bDragActive || GetNumberOfChildren() == 0 || !(GetPageSize() > 0.0f))
    {
        return false;
    }
    StartScrollingAnimation();
    return true;
}

Qe_Bool CGUIPageContainer::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    if (!m_bIndicatorsActive)
    {
        return false;
    }
    // Clicks are tested against the rectangles that ArrangeChildren computed at the container's
    // position at that time; rectangles for which IsComprehensive is false are skipped.
    for (Qe_UInt uiIndex = 0; uiIndex < m_kIndicatorRects.GetQuantity(); ++uiIndex)
    {
        const CGUIRect& rkRect = m_kIndicatorRects[uiIndex];
        // Left and top edges count as inside and right and bottom edges do not, so two adjacent
        // indicators never both match one point.
        if (rkRect.IsComprehensive() && vAbsX >= rkRect.GetX1() && vAbsX < rkRect.GetX2() && vAbsY >= rkRect.GetY1() &&
            vAbsY < rkRect.GetY2())
        {
            ScrollToAnimated(uiIndex);
            return true;
        }
    }
    return false;
}

// ---- Drawing ----

Qe_Bool CGUIPageContainer::DoDraw()
{
    if (m_eBGImage != DUMMY_IMAGE)
    {
        // The background nine-patch covers the whole area with the object's alpha and is drawn
        // before the base draw.
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(m_eBGImage, GetAbsRect(), m_kNinePatch,
                                                                           m_ubAlpha);
    }
    return CGUIObject::DoDraw();
}

Qe_Bool CGUIPageContainer::DoPostDraw()
{
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    Qe_Value vX = 0.0f;
    Qe_Value vY = 0.0f;
    Qe_Value vStepX = 0.0f;
    Qe_Value vStepY = 0.0f;
    GetIndicatorLayout(vWidth, vHeight, vX, vY, vStepX, vStepY);
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vAbsX = GetAbsXPos();
    const Qe_Value vAbsY = GetAbsYPos();
    for (Qe_TIterator<CGUIObject*> kIter = m_kDrawOrderList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        // Indicators are drawn in DoPostDraw, one per page in draw order, with the active image
        // for the current page.
        const ImageResource_t eImage = *kIter == m_pkCurrentElement ? m_ePageIndicatorActive : m_ePageIndicatorInactive;
        if (eImage != DUMMY_IMAGE)
        {
            // Drawn at the layout size with alpha 255, whatever the container's own alpha is.
            rkGfx.BlitImgExt(eImage, vAbsX + vX, vAbsY + vY, vWidth, vHeight, true, 255);
        }
        // The step is taken even when an image is missing, so the drawn slots stay aligned with
        // the hit rectangles.
        vX += vStepX;
        vY += vStepY;
    }
    return true;
}

// ---- Streaming ----

void CGUIPageContainer::ReadFromStream()
{
    // Images are freed before reading; the IDs read are kept in locals and requested only at the
    // end.
    DeInit();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiPageContainerClassVersion, cuiPageContainerMinClassVersion);
    CGUICompositeObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_GUIPAGECONTAINER);
    m_eDirection = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    m_bDragActive = rkReader.ReadBool("DragActive");
    m_vMinimumDragDistance = rkReader.ReadFloat("DragDistance");
    m_vSwipeDistance = rkReader.ReadFloat("SwipeDistance");
    m_vOverShoot = rkReader.ReadFloat("Overshoot");
    // Only version 1 carries AutoResize; it is read to move past it and then dropped.
    if (uiVersion == 1)
    {
        rkReader.ReadBool("AutoResize");
    }
    m_uiCurrentIndex = rkReader.ReadUInt("CurrentIndex");
    const ImageResource_t eBGImage = rkReader.ReadImageID("BackgroundImageID");
    m_kNinePatch.ReadFromStream();
    rkReader.DeleteCommentTag("Indicators");
    m_eIndicatorAlignment = static_cast<CGUICommonEnums::Alignment_t>(rkReader.ReadInt("Alignment"));
    const ImageResource_t eActive = rkReader.ReadImageID("IndicatorActive");
    const ImageResource_t eInactive = rkReader.ReadImageID("IndicatorInactive");
    m_vIndicatorWidth = rkReader.ReadFloat("IndicatorWidth");
    m_vIndicatorHeight = rkReader.ReadFloat("IndicatorHeight");
    // Before version 2, indicator navigation is on.
    m_bIndicatorsActive = uiVersion >= 2 ? rkReader.ReadBool("IndicatorNavigation") : true;
    rkReader.DeleteCommentTag("/Indicators");
    // Read by position: both easing groups use the same tags.
    rkReader.DeleteCommentTag("NormalEasing");
    m_eEasingTypeNormal = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    // The stream holds whole-number durations, which become floats here; WriteToStream turns them
    // back into ints.
    m_vEasingDurationNormal = static_cast<Qe_Value>(rkReader.ReadInt("EasingDuration"));
    rkReader.DeleteCommentTag("/NormalEasing");
    rkReader.DeleteCommentTag("BounceEasing");
    m_eEasingTypeBounce = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    m_vEasingDurationBounce = static_cast<Qe_Value>(rkReader.ReadInt("EasingDuration"));
    rkReader.DeleteCommentTag("/BounceEasing");
    rkReader.DeleteCommentTag("/GUIPageContainer");

    m_eBGImage = eBGImage;
    m_ePageIndicatorActive = eActive;
    m_ePageIndicatorInactive = eInactive;
    CGUIResourceManager& rkResources = Resources();
    rkResources.RequestImageResource(m_eBGImage);
    rkResources.RequestImageResource(m_ePageIndicatorActive);
    rkResources.RequestImageResource(m_ePageIndicatorInactive);
    // The children come from the base read, so arranging happens here; the scroll is then restored
    // without animation, so index 2 with a page height of 200 puts the pages at -400.
    ArrangeChildren();
    if (m_uiCurrentIndex < GetNumberOfChildren())
    {
        m_pkCurrentElement = GetChild(m_uiCurrentIndex);
    }
    // For any other orientation the target keeps its earlier value.
    if (m_eDirection == CGUICommonEnums::OR_HORIZONTAL || m_eDirection == CGUICommonEnums::OR_VERTICAL)
    {
        m_vTargetPosition = -(GetPageSize() * static_cast<Qe_Value>(m_uiCurrentIndex));
    }
    m_vCurrentPosition = m_vTargetPosition;
    UpdateChildPositions(m_vCurrentPosition);
    InvalidateArea();
}

void CGUIPageContainer::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Writes the version 2 layout, with fields in the order ReadFromStream reads them, including
    // the IndicatorNavigation flag.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciPageContainerClassID, cuiPageContainerClassVersion);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIPAGECONTAINER);
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eDirection), "Orientation");
    rkWriter.WriteBool(m_bDragActive, "DragActive");
    rkWriter.WriteFloat(m_vMinimumDragDistance, "DragDistance");
    rkWriter.WriteFloat(m_vSwipeDistance, "SwipeDistance");
    rkWriter.WriteFloat(m_vOverShoot, "Overshoot");
    rkWriter.WriteUInt(m_uiCurrentIndex, "CurrentIndex");
    rkWriter.WriteImageID(m_eBGImage, "BackgroundImageID");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("Indicators");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eIndicatorAlignment), "Alignment");
    rkWriter.WriteImageID(m_ePageIndicatorActive, "IndicatorActive");
    rkWriter.WriteImageID(m_ePageIndicatorInactive, "IndicatorInactive");
    rkWriter.WriteFloat(m_vIndicatorWidth, "IndicatorWidth");
    rkWriter.WriteFloat(m_vIndicatorHeight, "IndicatorHeight");
    rkWriter.WriteBool(m_bIndicatorsActive, "IndicatorNavigation");
    rkWriter.WriteCommentTag("/Indicators");
    rkWriter.WriteCommentTag("NormalEasing");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eEasingTypeNormal), "EasingType");
    // Durations go out as ints through SaturatedInt, matching the ReadInt calls in ReadFromStream.
    rkWriter.WriteInt(SaturatedInt(m_vEasingDurationNormal), "EasingDuration");
    rkWriter.WriteCommentTag("/NormalEasing");
    rkWriter.WriteCommentTag("BounceEasing");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eEasingTypeBounce), "EasingType");
    rkWriter.WriteInt(SaturatedInt(m_vEasingDurationBounce), "EasingDuration");
    rkWriter.WriteCommentTag("/BounceEasing");
    rkWriter.WriteCommentTag("/GUIPageContainer");
    WriteStreamingFooter(bWriteClassID);
}
