/*
 * Implements a scroll view built from three children of its own: a clipping composite at child
 * index 0 that holds the scrolled container as its first child, a horizontal scroll bar at index 1
 * and a vertical bar at index 2, both scrolling that container. Until the view holds three
 * children, additions go to the view itself; after that they go into the container.
 * AdjustScrollBars is the central layout pass that places the bars, sizes the clipper and
 * container, applies the visibility policies and recalculates the ranges, and most mutators end by
 * calling it. ScrollToObject moves the bar values so that an object lands inside the clipper minus
 * the viewport borders, either at once or step by step through a timer animation when the inertia
 * is above 1. Streams keep the policies, the inertia and the borders, and after reading the three
 * children are found again by their index.
 */
#include "controls/containers/GUIScrollView.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactory.h"
#include "controls/values/GUIScrollBar.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"

#include <cmath>

namespace
{
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// Current value of the bar's range; the caller must pass a non-null bar.
Qe_Int BarValue(const CGUIScrollBar* pkBar)
{
    return pkBar->GetRange().GetValue();
}

// A value truncated toward zero, kept inside the 32-bit range.
Qe_Int Truncate(Qe_Value vValue)
{
    // The negated test also catches NaN, which fails every comparison. NaN then gives 0, and
    // anything at or below the lower bound gives that bound. For example, -3.7 passes the test and
    // truncates to -3.
    if (!(vValue > -2147483520.0f))
    {
        return vValue != vValue ? 0 : -2147483520;
    }
    // Inside the bounds the cast truncates, so 5.9 gives 5; values at or above the upper bound
    // give that bound.
    return vValue < 2147483520.0f ? static_cast<Qe_Int>(vValue) : 2147483520;
}

void SetBarValue(CGUIScrollBar* pkBar, Qe_Int64 iValue)
{
    // Callers add a speed or step to a 32-bit value in 64 bits, so the sum cannot wrap before it
    // is clamped here. For example, INT32_MAX plus a speed of 10 stays INT32_MAX.
    iValue = iValue < INT32_MIN ? INT32_MIN : (iValue > INT32_MAX ? INT32_MAX : iValue);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(iValue)));
}

// Whether the content fits the clipper along one axis: it is no larger, and its far edge is inside.
Qe_Bool Fits(Qe_Value vPos, Qe_Value vSize, Qe_Value vClipperSize)
{
    // For example, content 300 high in a 200-high clipper does not fit. Content 150 high at
    // relative y 80 ends at 230 and does not fit either, while the same content at y 0 fits.
    return vSize <= vClipperSize && vPos + vSize <= vClipperSize;
}
} // namespace

// Creates no clipper, container or bars and starts with ALWAYS_VISIBLE policies; ReadFromStream
// later finds those parts among the streamed children.
CGUIScrollView::CGUIScrollView()
    : CGUICompositeObject(), m_pkClipper(nullptr), m_pkHorScrollBar(nullptr), m_pkVerScrollBar(nullptr),
      m_eVerticalScrollBarPolicy(ALWAYS_VISIBLE), m_eHorizontalScrollBarPolicy(ALWAYS_VISIBLE),
      m_vScrollingInertia(1.0f), m_vViewportXBorder(0.0f), m_vViewportYBorder(0.0f), m_iHorScrollPos(0),
      m_iVerScrollPos(0), m_bIsVerticalScrollBarAtRight(true), m_bIsHorizontalScrollBarAtBottom(true),
      m_bAutoAdjustScrollViewLayout(true), m_bAutoAdjustContainerSize(true)
{
    SetXMLTag("GUIScrollView");
}

CGUIScrollView::CGUIScrollView(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                               const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkClipper(nullptr), m_pkHorScrollBar(nullptr),
      m_pkVerScrollBar(nullptr), m_eVerticalScrollBarPolicy(AUTOMATIC), m_eHorizontalScrollBarPolicy(AUTOMATIC),
      m_vScrollingInertia(1.0f), m_vViewportXBorder(0.0f), m_vViewportYBorder(0.0f), m_iHorScrollPos(-1),
      m_iVerScrollPos(-1), m_bIsVerticalScrollBarAtRight(true), m_bIsHorizontalScrollBarAtBottom(true),
      m_bAutoAdjustScrollViewLayout(true), m_bAutoAdjustContainerSize(true)
{
    // Init builds the clipper, the container and both bars, then lays them out.
    Init();
}

CGUIScrollView::CGUIScrollView(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_pkClipper(nullptr), m_pkHorScrollBar(nullptr),
      m_pkVerScrollBar(nullptr), m_eVerticalScrollBarPolicy(AUTOMATIC), m_eHorizontalScrollBarPolicy(AUTOMATIC),
      m_vScrollingInertia(1.0f), m_vViewportXBorder(0.0f), m_vViewportYBorder(0.0f), m_iHorScrollPos(-1),
      m_iVerScrollPos(-1), m_bIsVerticalScrollBarAtRight(true), m_bIsHorizontalScrollBarAtBottom(true),
      m_bAutoAdjustScrollViewLayout(true), m_bAutoAdjustContainerSize(true)
{
    Init();
}

// Init gives the copy its own clipper, container and bars. Then operator= copies only the
// settings, so none of kOther's own children are shared.
CGUIScrollView::CGUIScrollView(const CGUIScrollView& kOther)
    : CGUICompositeObject(kOther), m_pkClipper(nullptr), m_pkHorScrollBar(nullptr), m_pkVerScrollBar(nullptr),
      m_eVerticalScrollBarPolicy(AUTOMATIC), m_eHorizontalScrollBarPolicy(AUTOMATIC), m_vScrollingInertia(1.0f),
      m_vViewportXBorder(0.0f), m_vViewportYBorder(0.0f), m_iHorScrollPos(-1), m_iVerScrollPos(-1),
      m_bIsVerticalScrollBarAtRight(true), m_bIsHorizontalScrollBarAtBottom(true),
      m_bAutoAdjustScrollViewLayout(true), m_bAutoAdjustContainerSize(true)
{
    Init();
    operator=(kOther);
}

// Copies only the view settings, and it does so through the setters so that bar placement follows.
// It does not touch the base composite's state or any children.
CGUIScrollView& CGUIScrollView::operator=(const CGUIScrollView& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    SetVerticalScrollBarAtRight(kOther.m_bIsVerticalScrollBarAtRight);
    SetHorizontalScrollBarAtBottom(kOther.m_bIsHorizontalScrollBarAtBottom);
    SetHorizontalScrollbarPolicy(kOther.m_eHorizontalScrollBarPolicy);
    SetVerticalScrollbarPolicy(kOther.m_eVerticalScrollBarPolicy);
    SetScrollingInertia(kOther.m_vScrollingInertia);
    // The viewport setter rejects a negative border with a warning, so the target keeps its own
    // value for that axis.
    SetScrollingViewport(kOther.m_vViewportXBorder, kOther.m_vViewportYBorder);
    m_bAutoAdjustScrollViewLayout = kOther.m_bAutoAdjustScrollViewLayout;
    m_bAutoAdjustContainerSize = kOther.m_bAutoAdjustContainerSize;
    // The two flags above bypass the setters, so a final layout pass applies everything at once.
    AdjustScrollBars();
    return *this;
}

CGUIScrollView::~CGUIScrollView()
{
    // Unregistering first stops the timer from calling DoAnimate on a view being destroyed.
    Timer().RemoveAnimationCallback(this);
    // The children die in the composite's destructor, which no longer reaches this class's
    // RemoveObject; the pointers must not outlive them.
    m_pkClipper = nullptr;
    m_pkHorScrollBar = nullptr;
    m_pkVerScrollBar = nullptr;
}

void CGUIScrollView::Init()
{
    // Init sets the same settings as the constructors, so the copy constructor starts from
    // defaults before operator= copies over them.
    m_bIsVerticalScrollBarAtRight = true;
    m_bIsHorizontalScrollBarAtBottom = true;
    m_eVerticalScrollBarPolicy = AUTOMATIC;
    m_eHorizontalScrollBarPolicy = AUTOMATIC;
    m_vScrollingInertia = 1.0f;
    m_vViewportXBorder = 0.0f;
    m_vViewportYBorder = 0.0f;
    m_bAutoAdjustScrollViewLayout = true;
    m_bAutoAdjustContainerSize = true;

    // The clipper covers the whole view until the layout pass shrinks it by the visible bars.
    CGUICompositeObject* pkClipper = new CGUICompositeObject(this, 0.0f, 0.0f, GetWidth(), GetHeight(), NO_HANDLE);
    m_pkClipper = pkClipper;
    pkClipper->SetClickThrough(true);
    // The container is made without a parent and added to the clipper explicitly. This makes it
    // the clipper's first child, which GetContainer relies on.
    CGUICompositeObject* pkContainer =
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, GetWidth(), GetHeight(), NO_HANDLE);
    pkClipper->AddObject(pkContainer);
    pkContainer->SetClickThrough(true);

    // Each bar has the view as parent and the container as the object it scrolls.
    CGUIScrollBar* pkHorizontal = new CGUIScrollBar(this, pkContainer, 1, CGUIRange::BASE_AT_MINIMUM,
                                                    CGUICommonEnums::OR_HORIZONTAL, NO_HANDLE);
    m_pkHorScrollBar = pkHorizontal;
    pkHorizontal->SetHeight(static_cast<Qe_Value>(SCROLL_BAR_SIZE));
    pkHorizontal->SetWidth(GetWidth());
    CGUIScrollBar* pkVertical = new CGUIScrollBar(this, pkContainer, 1, CGUIRange::BASE_AT_MINIMUM,
                                                  CGUICommonEnums::OR_VERTICAL, NO_HANDLE);
    m_pkVerScrollBar = pkVertical;
    pkVertical->SetHeight(GetHeight());
    pkVertical->SetWidth(static_cast<Qe_Value>(SCROLL_BAR_SIZE));
    pkHorizontal->SetFocussable(false);
    pkVertical->SetFocussable(false);

    // The layout pass may end in ScrollToFocussedObject. The saved positions are reset to -1
    // afterwards, the same value SaveScrollPosition leaves for a missing bar.
    AdjustScrollBars();
    m_iHorScrollPos = -1;
    m_iVerScrollPos = -1;

    // ReadFromStream sets these same tag names on the parts it finds, so a written view reads back
    // with the same tags.
    SetXMLTag("GUIScrollView");
    pkClipper->SetXMLTag("GUIClippingContainer");
    pkContainer->SetXMLTag("GUIScrolledContainer");
    pkHorizontal->SetXMLTag("GUIHorizontalScrollBar");
    pkVertical->SetXMLTag("GUIVerticalScrollBar");
}

// Returns null when the clipper is gone or its first child is missing or not a composite; every
// caller treats null as having no container and skips that work.
CGUICompositeObject* CGUIScrollView::GetContainer() const
{
    if (m_pkClipper == nullptr)
    {
        return nullptr;
    }
    CGUIObject* pkChild = m_pkClipper->GetChild(0);
    if (pkChild == nullptr || !pkChild->IsCompositeObject())
    {
        return nullptr;
    }
    return static_cast<CGUICompositeObject*>(pkChild);
}

// Policies are only stored here. They take effect at the next AdjustScrollBars, whereas the
// placement setters below run that pass themselves.
void CGUIScrollView::SetVerticalScrollbarPolicy(const ScrollBarPolicy& ePolicy)
{
    m_eVerticalScrollBarPolicy = ePolicy;
}

void CGUIScrollView::SetHorizontalScrollbarPolicy(const ScrollBarPolicy& ePolicy)
{
    m_eHorizontalScrollBarPolicy = ePolicy;
}

void CGUIScrollView::SetVerticalScrollBarAtRight(const Qe_Bool& bAtRight)
{
    // The layout pass runs only when the side actually changes.
    if (bAtRight != m_bIsVerticalScrollBarAtRight)
    {
        m_bIsVerticalScrollBarAtRight = bAtRight;
        AdjustScrollBars();
    }
}

void CGUIScrollView::SetHorizontalScrollBarAtBottom(const Qe_Bool& bAtBottom)
{
    if (bAtBottom != m_bIsHorizontalScrollBarAtBottom)
    {
        m_bIsHorizontalScrollBarAtBottom = bAtBottom;
        AdjustScrollBars();
    }
}

Qe_Bool CGUIScrollView::IsVerticalScrollBarAtRight() const
{
    // Reports false once the bar is gone, whatever the stored flag says.
    return m_pkVerScrollBar != nullptr && m_bIsVerticalScrollBarAtRight;
}

Qe_Bool CGUIScrollView::IsHorizontalScrollBarAtBottom() const
{
    return m_pkHorScrollBar != nullptr && m_bIsHorizontalScrollBarAtBottom;
}

void CGUIScrollView::SetScrollingInertia(const Qe_Value& vInertia)
{
    // A non-finite value is ignored without a log. A finite value below 1 is logged and ignored,
    // so the inertia stays at or above 1, which ScrollToObject divides by.
    if (!std::isfinite(vInertia))
    {
        return;
    }
    if (vInertia >= 1.0f)
    {
        m_vScrollingInertia = vInertia;
        return;
    }
    Trace().Log("WARNING: ",
                Qe_String("CGUIScrollView::SetScrollingInertia  ") + Qe_String(static_cast<Qe_Float>(vInertia), static_cast<Qe_UByte>(6)) +
                    Qe_String(" is not a legal value. Must be >= 1 \n"),
                "", "");
}

// Each border is checked on its own: a negative X is logged and skipped while a valid Y is still
// stored. NaN fails the test and is logged as well.
void CGUIScrollView::SetScrollingViewport(const Qe_Value& vXBorder, const Qe_Value& vYBorder)
{
    if (vXBorder >= 0.0f)
    {
        m_vViewportXBorder = vXBorder;
    }
    else
    {
        Trace().Log("WARNING: ",
                    Qe_String("CGUIScrollView::SetScrollingViewport  vX=") + Qe_String(static_cast<Qe_Float>(vXBorder), static_cast<Qe_UByte>(6)) +
                        Qe_String(" is not a legal value. Must be >= 0 \n"),
                    "", "");
    }
    if (vYBorder >= 0.0f)
    {
        m_vViewportYBorder = vYBorder;
    }
    else
    {
        Trace().Log("WARNING: ",
                    Qe_String("CGUIScrollView::SetScrollingViewport  vY=") + Qe_String(static_cast<Qe_Float>(vYBorder), static_cast<Qe_UByte>(6)) +
                        Qe_String(" is not a legal value. Must be >= 0 \n"),
                    "", "");
    }
}

Qe_Bool CGUIScrollView::AddObject(CGUIObject* pkObject)
{
    CGUICompositeObject* pkContainer = GetContainer();
    Qe_Bool bAdded;
    // With fewer than three children, the object joins the view itself, which is how the clipper
    // and bars become children 0 to 2. Later additions go into the container.
    if (pkContainer != nullptr && GetNumberOfChildren() > 2)
    {
        bAdded = pkContainer->AddObject(pkObject);
    }
    else
    {
        bAdded = CGUICompositeObject::AddObject(pkObject);
    }
    // The layout pass runs even when the add failed.
    AdjustScrollBars();
    return bAdded;
}

void CGUIScrollView::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject* pkContainer = GetContainer();
    // The clipper, the bars, and any other object whose parent is the view are removed from the
    // view itself. Every other object is removed from the container.
    const Qe_Bool bOwn = pkObject != nullptr &&
                         (pkObject == m_pkClipper || pkObject == m_pkHorScrollBar || pkObject == m_pkVerScrollBar);
    // An own child beyond the three (a stream may carry one) also leaves the view itself: left in
    // the view's lists after its death, it would be a dangling child.
    if (bOwn || pkContainer == nullptr || (pkObject != nullptr && pkObject->GetParent() == this))
    {
        if (pkObject != nullptr)
        {
            // The matching pointer is cleared before the base removal, and the layout pass
            // afterwards skips the part that is now missing.
            if (pkObject == m_pkClipper)
            {
                m_pkClipper = nullptr;
            }
            else if (pkObject == m_pkHorScrollBar)
            {
                m_pkHorScrollBar = nullptr;
            }
            else if (pkObject == m_pkVerScrollBar)
            {
                m_pkVerScrollBar = nullptr;
            }
        }
        CGUICompositeObject::RemoveObject(pkObject);
    }
    else
    {
        pkContainer->RemoveObject(pkObject);
    }
    AdjustScrollBars();
}

void CGUIScrollView::SetWidth(const Qe_Value& vWidth)
{
    // An unchanged width skips the layout pass, which can run up to four rounds.
    if (vWidth == GetWidth())
    {
        return;
    }
    CGUICompositeObject::SetWidth(vWidth);
    AdjustScrollBars();
}

void CGUIScrollView::SetHeight(const Qe_Value& vHeight)
{
    if (vHeight == GetHeight())
    {
        return;
    }
    CGUICompositeObject::SetHeight(vHeight);
    AdjustScrollBars();
}

// The layout pass, which ends by scrolling to the focused object, runs before the base's focus
// handling.
void CGUIScrollView::GetFocus()
{
    AdjustScrollBars();
    CGUICompositeObject::GetFocus();
}

// Both arguments are ignored, and the step is the bar's scroll speed, summed in 64 bits and
// clamped by SetBarValue. It returns true even when there is no bar.
Qe_Bool CGUIScrollView::DoScrollUp(const Qe_Value&, const Qe_Value&)
{
    if (m_pkVerScrollBar != nullptr)
    {
        SetBarValue(m_pkVerScrollBar,
                    static_cast<Qe_Int64>(BarValue(m_pkVerScrollBar)) - m_pkVerScrollBar->GetScrollSpeed());
    }
    return true;
}

// Same as DoScrollUp, but the speed is added instead of subtracted.
Qe_Bool CGUIScrollView::DoScrollDown(const Qe_Value&, const Qe_Value&)
{
    if (m_pkVerScrollBar != nullptr)
    {
        SetBarValue(m_pkVerScrollBar,
                    static_cast<Qe_Int64>(BarValue(m_pkVerScrollBar)) + m_pkVerScrollBar->GetScrollSpeed());
    }
    return true;
}

// Same pattern on the horizontal bar, moving toward smaller values.
Qe_Bool CGUIScrollView::DoScrollLeft(const Qe_Value&, const Qe_Value&)
{
    if (m_pkHorScrollBar != nullptr)
    {
        SetBarValue(m_pkHorScrollBar,
                    static_cast<Qe_Int64>(BarValue(m_pkHorScrollBar)) - m_pkHorScrollBar->GetScrollSpeed());
    }
    return true;
}

// Same pattern on the horizontal bar, moving toward larger values.
Qe_Bool CGUIScrollView::DoScrollRight(const Qe_Value&, const Qe_Value&)
{
    if (m_pkHorScrollBar != nullptr)
    {
        SetBarValue(m_pkHorScrollBar,
                    static_cast<Qe_Int64>(BarValue(m_pkHorScrollBar)) + m_pkHorScrollBar->GetScrollSpeed());
    }
    return true;
}

void CGUIScrollView::SaveScrollPosition()
{
    // Reset first, so a missing bar leaves -1 rather than a stale position.
    m_iHorScrollPos = -1;
    m_iVerScrollPos = -1;
    if (m_pkHorScrollBar != nullptr)
    {
        m_iHorScrollPos = BarValue(m_pkHorScrollBar);
    }
    if (m_pkVerScrollBar != nullptr)
    {
        m_iVerScrollPos = BarValue(m_pkVerScrollBar);
    }
}

void CGUIScrollView::RestoreScrollPosition()
{
    // The saved values are handed to the bars as they are, including a -1 saved for a bar that was
    // missing at the time.
    if (m_pkHorScrollBar != nullptr)
    {
        m_pkHorScrollBar->SetValue(CGUIValue(m_iHorScrollPos));
    }
    if (m_pkVerScrollBar != nullptr)
    {
        m_pkVerScrollBar->SetValue(CGUIValue(m_iVerScrollPos));
    }
}

void CGUIScrollView::ScrollToFocussedObject()
{
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    // Only a focused object inside this view is followed; focus elsewhere leaves the bars alone.
    if (pkFocussed != nullptr && pkFocussed->IsDescendantOf(this))
    {
        ScrollToObject(pkFocussed);
    }
}

void CGUIScrollView::StartScrollingAnimation()
{
    // Registers at most once per view, so repeated ScrollToObject calls do not stack timer
    // callbacks.
    if (!Timer().IsAnimating(this))
    {
        Timer().AddAnimationCallback(SCROLL_INTERVAL, this);
    }
}

void CGUIScrollView::StopScrollingAnimation()
{
    Timer().RemoveAnimationCallback(this);
}

// Each timer tick moves one more step toward the focused object and redraws. ScrollToObject stops
// the animation once the object is inside the area or both axes are done.
void CGUIScrollView::DoAnimate(const Qe_Value&)
{
    ScrollToFocussedObject();
    InvalidateArea();
}

// Returns whether the bar's visibility changed, and on a change resizes the clipper at once, so
// the other bar's AUTOMATIC test in the same round sees the new clipper size. The caller must have
// checked m_pkClipper, because AUTOMATIC measures it.
Qe_Bool CGUIScrollView::ApplyPolicy(CGUIScrollBar* pkBar, const ScrollBarPolicy& ePolicy, Qe_Bool bVertical)
{
    const Qe_Bool bWasInvisible = pkBar->IsInvisible();
    switch (ePolicy)
    {
        case ALWAYS_VISIBLE:
            pkBar->SetInvisible(false);
            break;
        case NEVER_VISIBLE:
            pkBar->SetInvisible(true);
            break;
        case AUTOMATIC:
        {
            const CGUIObject* pkContent = pkBar->GetScrolledObject();
            // With no scrolled object, an AUTOMATIC bar keeps its current visibility.
            if (pkContent != nullptr)
            {
                const Qe_Bool bFits =
                    bVertical ? Fits(pkContent->GetRelYPos(), pkContent->GetHeight(), m_pkClipper->GetHeight())
                              : Fits(pkContent->GetRelXPos(), pkContent->GetWidth(), m_pkClipper->GetWidth());
                pkBar->SetInvisible(bFits);
            }
            break;
        }
        // Any other value, such as an unknown one read from a stream, leaves the bar as it is.
        default:
            break;
    }
    if (pkBar->IsInvisible() != bWasInvisible)
    {
        AdjustClipperSize();
        return true;
    }
    return false;
}

// Pins each bar to its edge of the view, then sizes the clipper and container. Next it repeats the
// policy and bar-length fitting until visibility settles, keeps the container at least as large as
// the clipper, and recalculates the ranges.
void CGUIScrollView::AdjustScrollBars()
{
    if (m_bAutoAdjustScrollViewLayout)
    {
        if (m_pkHorScrollBar != nullptr)
        {
            // For example, a view 200 high with a 16-high bar at the bottom places that bar at y
            // 184.
            m_pkHorScrollBar->SetRelYPos(m_bIsHorizontalScrollBarAtBottom ? GetHeight() - m_pkHorScrollBar->GetHeight()
                                                                          : 0.0f);
        }
        if (m_pkVerScrollBar != nullptr)
        {
            m_pkVerScrollBar->SetRelXPos(m_bIsVerticalScrollBarAtRight ? GetWidth() - m_pkVerScrollBar->GetWidth()
                                                                       : 0.0f);
        }
    }
    CGUICompositeObject* pkContainer = GetContainer();
    // Without a container nothing can be scrolled, so everything after this, including the scroll
    // to the focused object, is skipped.
    if (pkContainer == nullptr)
    {
        return;
    }
    AdjustClipperSize();
    AdjustContainerSize();

    // Bar lengths and ranges are touched only for bars that scroll something.
    const Qe_Bool bVerScrolled = m_pkVerScrollBar != nullptr && m_pkVerScrollBar->GetScrolledObject() != nullptr;
    const Qe_Bool bHorScrolled = m_pkHorScrollBar != nullptr && m_pkHorScrollBar->GetScrolledObject() != nullptr;
    // Recalculating a range can move the container (a value brought onto the step grid or within the
    // geometry bound scrolls it): the bars' visibility is then decided again for where it stands, as
    // reading the view back would decide it. A few passes settle it; the bound only guards the loop.
    for (Qe_UInt uiPass = 0; uiPass < 4; ++uiPass)
    {
        const Qe_Value vContainerX = pkContainer->GetRelXPos();
        const Qe_Value vContainerY = pkContainer->GetRelYPos();
        Qe_Bool bChanged;
        // Showing one bar shrinks the clipper and can make the other axis stop fitting, so the
        // round repeats while either bar changed. This repeat happens only when both bars exist.
        do
        {
            bChanged = false;
            Qe_Bool bVerChanged = false;
            Qe_Bool bHorChanged = false;
            if (m_pkClipper != nullptr)
            {
                if (m_pkVerScrollBar != nullptr)
                {
                    bVerChanged = ApplyPolicy(m_pkVerScrollBar, m_eVerticalScrollBarPolicy, true);
                }
                if (m_pkHorScrollBar != nullptr && m_pkClipper != nullptr)
                {
                    bHorChanged = ApplyPolicy(m_pkHorScrollBar, m_eHorizontalScrollBarPolicy, false);
                }
            }
            if (m_pkVerScrollBar != nullptr && m_pkHorScrollBar != nullptr)
            {
                bChanged = bVerChanged || bHorChanged;
            }
            // A bar that starts beyond the end the other bar leaves it gets no length rather than a
            // negative one.
            if (m_bAutoAdjustScrollViewLayout)
            {
                // For example, in a view 200 high a vertical bar starting at 0, with a visible
                // horizontal bar at y 184, gets height 184. With a 16-high horizontal bar at the
                // top it starts at 16 and also gets 184.
                if (bVerScrolled && m_pkVerScrollBar != nullptr)
                {
                    Qe_Value vStart = m_pkVerScrollBar->GetRelYPos();
                    Qe_Value vEnd = GetHeight();
                    if (m_pkHorScrollBar != nullptr && !m_pkHorScrollBar->IsInvisible())
                    {
                        if (m_bIsHorizontalScrollBarAtBottom)
                        {
                            vEnd = m_pkHorScrollBar->GetRelYPos();
                        }
                        else
                        {
                            vStart = m_pkHorScrollBar->GetHeight();
                        }
                    }
                    m_pkVerScrollBar->SetRelYPos(vStart);
                    m_pkVerScrollBar->SetHeight(vEnd < vStart ? 0.0f : vEnd - vStart);
                }
                // Same fitting for the horizontal bar against a visible vertical bar, using x
                // positions and widths.
                if (bHorScrolled && m_pkHorScrollBar != nullptr)
                {
                    Qe_Value vStart = m_pkHorScrollBar->GetRelXPos();
                    Qe_Value vEnd = GetWidth();
                    if (m_pkVerScrollBar != nullptr && !m_pkVerScrollBar->IsInvisible())
                    {
                        if (m_bIsVerticalScrollBarAtRight)
                        {
                            vEnd = m_pkVerScrollBar->GetRelXPos();
                        }
                        else
                        {
                            vStart = m_pkVerScrollBar->GetWidth();
                        }
                    }
                    m_pkHorScrollBar->SetRelXPos(vStart);
                    m_pkHorScrollBar->SetWidth(vEnd < vStart ? 0.0f : vEnd - vStart);
                }
            }
        } while (bChanged);

        if (m_pkClipper != nullptr)
        {
            // Keeps the container at least the clipper's size on both axes, even when
            // AdjustContainerSize is switched off.
            if (m_pkClipper->GetWidth() > pkContainer->GetWidth())
            {
                pkContainer->SetWidth(m_pkClipper->GetWidth());
            }
            if (pkContainer->GetHeight() < m_pkClipper->GetHeight())
            {
                pkContainer->SetHeight(m_pkClipper->GetHeight());
            }
            if (bVerScrolled && m_pkVerScrollBar != nullptr)
            {
                // Ranges are recalculated for the clipper's final size, after the visibility
                // rounds have settled.
                m_pkVerScrollBar->RecalculateScrollingRange(m_pkClipper->GetHeight());
            }
            if (bHorScrolled && m_pkHorScrollBar != nullptr)
            {
                m_pkHorScrollBar->RecalculateScrollingRange(m_pkClipper->GetWidth());
            }
        }
        // An unmoved container means no range recalculation scrolled it, so the layout is stable.
        if (pkContainer->GetRelXPos() == vContainerX && pkContainer->GetRelYPos() == vContainerY)
        {
            break;
        }
    }
    // Scrolls to the focused object only after the layout is final, so the target area is measured
    // from the settled clipper.
    ScrollToFocussedObject();
}

// Fits the clipper into the area the visible bars leave. For example, a 300x200 view with a
// 16-wide vertical bar at x 284 on the right and a horizontal bar at y 184 on the bottom gives a
// 284x184 clipper at (0,0). With the vertical bar at the left instead, the clipper starts at x 16
// and is 284 wide.
void CGUIScrollView::AdjustClipperSize()
{
    if (!m_bAutoAdjustScrollViewLayout || m_pkClipper == nullptr)
    {
        return;
    }
    // The clipper is moved to (vX, vY) below: its size is measured from there, not from where it stood
    // (a clipper read at another place would otherwise keep a size that its export does not give).
    Qe_Value vX = 0.0f;
    Qe_Value vY = 0.0f;
    Qe_Value vWidth = GetWidth();
    Qe_Value vHeight = GetHeight();
    if (m_pkVerScrollBar != nullptr && !m_pkVerScrollBar->IsInvisible())
    {
        if (m_bIsVerticalScrollBarAtRight)
        {
            vWidth = m_pkVerScrollBar->GetRelXPos();
        }
        else
        {
            vX = m_pkVerScrollBar->GetRelXPos() + m_pkVerScrollBar->GetWidth();
            vWidth = GetWidth() - vX;
        }
    }
    if (m_pkHorScrollBar != nullptr && !m_pkHorScrollBar->IsInvisible())
    {
        if (m_bIsHorizontalScrollBarAtBottom)
        {
            vHeight = m_pkHorScrollBar->GetRelYPos();
        }
        else
        {
            vY = m_pkHorScrollBar->GetRelYPos() + m_pkHorScrollBar->GetHeight();
            vHeight = GetHeight() - vY;
        }
    }
    m_pkClipper->SetRelXPos(vX);
    m_pkClipper->SetRelYPos(vY);
    // The position is always set. An unchanged size returns before the container is resized and
    // the area redrawn.
    if (vWidth == m_pkClipper->GetWidth() && vHeight == m_pkClipper->GetHeight())
    {
        return;
    }
    // A negative size, such as from a bar placed beyond the view's edge, becomes 0.
    m_pkClipper->SetWidth(vWidth < 0.0f ? 0.0f : vWidth);
    m_pkClipper->SetHeight(vHeight < 0.0f ? 0.0f : vHeight);
    AdjustContainerSize();
    InvalidateArea();
}

// Grows the container to cover each visible child's right and bottom edge, starting from the
// clipper size. For example, a 284x184 clipper with a visible child ending at x 400 and y 100
// gives 400x184. Invisible children are not counted, so hiding one can shrink the container.
void CGUIScrollView::AdjustContainerSize()
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (!m_bAutoAdjustContainerSize || pkContainer == nullptr || m_pkClipper == nullptr)
    {
        return;
    }
    Qe_Value vWidth = m_pkClipper->GetWidth();
    Qe_Value vHeight = m_pkClipper->GetHeight();
    const ObjectPtrList& rkChildren = pkContainer->GetChildObjectsList();
    for (ObjectPtrList::Iterator kIter = rkChildren.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const CGUIObject* pkChild = *kIter;
        if (pkChild->IsInvisible())
        {
            continue;
        }
        if (pkChild->GetRelXPosREdge() > vWidth)
        {
            vWidth = pkChild->GetRelXPosREdge();
        }
        if (pkChild->GetRelYPosBEdge() > vHeight)
        {
            vHeight = pkChild->GetRelYPosBEdge();
        }
    }
    pkContainer->SetWidth(vWidth);
    pkContainer->SetHeight(vHeight);
}

void CGUIScrollView::ScrollToObject(CGUIObject* pkObject)
{
    // A null or outside object ends any running animation, so lost focus does not leave the timer
    // ticking.
    if (pkObject == nullptr || !pkObject->IsDescendantOf(this))
    {
        if (Timer().IsAnimating(this))
        {
            StopScrollingAnimation();
        }
        return;
    }
    // A view that lost a bar or its clipper (only a broken stream makes one) scrolls nothing.
    if (m_pkHorScrollBar == nullptr || m_pkVerScrollBar == nullptr || m_pkClipper == nullptr)
    {
        return;
    }
    const Qe_Value vClipX = m_pkClipper->GetCurrentAbsXPos();
    const Qe_Value vClipY = m_pkClipper->GetCurrentAbsYPos();
    // The target area is the clipper on screen shrunk by the viewport borders on each side. For
    // example, a 284x184 clipper at (10,20) with borders 5 and 8 gives the area from (15,28) to
    // (289,196).
    const CGUIRect kArea(vClipX + m_vViewportXBorder, vClipY + m_vViewportYBorder,
                         vClipX + m_pkClipper->GetWidth() - m_vViewportXBorder,
                         vClipY + m_pkClipper->GetHeight() - m_vViewportYBorder);
    const Qe_Value vL = kArea.GetX1();
    const Qe_Value vT = kArea.GetY1();
    const Qe_Value vR = kArea.GetX2();
    const Qe_Value vB = kArea.GetY2();
    const CGUIRect kObject = pkObject->GetCurrentAbsRect();
    // An object lying fully inside the area needs no scroll and ends the animation.
    if (kObject.IsComprehensive() && kArea.IsComprehensive() && vL <= kObject.GetX1() && kObject.GetX1() < vR &&
        vT <= kObject.GetY1() && kObject.GetY1() < vB && kObject.GetY2() <= vB && kObject.GetX2() <= vR)
    {
        if (Timer().IsAnimating(this))
        {
            StopScrollingAnimation();
        }
        return;
    }
    const Qe_Value vX = pkObject->GetCurrentAbsXPos();
    const Qe_Value vY = pkObject->GetCurrentAbsYPos();
    const Qe_Value vWidth = pkObject->GetWidth();
    const Qe_Value vHeight = pkObject->GetHeight();
    // Left and Top hold the negative overhang past the near edge, Right and Bottom the positive
    // overhang past the far edge, and each is 0 when there is none. For example, an object at x 5
    // with the area starting at 15 gives Left -10.
    Qe_Value vLeft = vX - vL < 0.0f ? vX - vL : 0.0f;
    Qe_Value vRight = vX + vWidth - vR > 0.0f ? vX + vWidth - vR : 0.0f;
    Qe_Value vTop = vY - vT < 0.0f ? vY - vT : 0.0f;
    Qe_Value vBottom = vY + vHeight - vB > 0.0f ? vY + vHeight - vB : 0.0f;
    const Qe_Bool bWider = vWidth > vR - vL;
    const Qe_Bool bHigher = vHeight > vB - vT;
    // An object larger than the area on an axis cannot fit, so both overhangs become the distance
    // of its near edge from the area's near edge, which aligns its start.
    if (bWider)
    {
        vLeft = vRight = pkObject->GetAbsXPos() - vL;
    }
    if (bHigher)
    {
        vTop = vBottom = pkObject->GetAbsYPos() - vT;
    }

    const CGUIRange& rkHorRange = m_pkHorScrollBar->GetRange();
    const CGUIRange& rkVerRange = m_pkVerScrollBar->GetRange();
    const Qe_Int iHor = rkHorRange.GetValue();
    const Qe_Int iVer = rkVerRange.GetValue();
    // With inertia 1 the view jumps in one go by the larger overhang, with ties going to Left or
    // Top. The sum is truncated toward zero, so a new value of 12.7 becomes 12.
    if (m_vScrollingInertia == 1.0f)
    {
        const Qe_Value vDx = std::fabs(vRight) > std::fabs(vLeft) ? vRight : vLeft;
        const Qe_Value vDy = std::fabs(vBottom) > std::fabs(vTop) ? vBottom : vTop;
        SetBarValue(m_pkHorScrollBar, static_cast<Qe_Int64>(Truncate(static_cast<Qe_Value>(iHor) + vDx)));
        SetBarValue(m_pkVerScrollBar, static_cast<Qe_Int64>(Truncate(static_cast<Qe_Value>(iVer) + vDy)));
        return;
    }
    // In the animated path a wider or higher object aligns to its current start; otherwise the
    // larger overhang wins, with ties going to Left or Top.
    const Qe_Value vDx = bWider ? vX - vL : (std::fabs(vLeft) >= std::fabs(vRight) ? vLeft : vRight);
    const Qe_Value vDy = bHigher ? vY - vT : (std::fabs(vTop) >= std::fabs(vBottom) ? vTop : vBottom);
    StartScrollingAnimation();
    // Each tick moves distance divided by inertia, truncated, but at least 1 in the direction of
    // the distance. For example, distance 10 with inertia 4 steps 2; distance 3 with inertia 4
    // gives 0.75, which truncates to 0 and so becomes 1.
    const auto Step = [this](Qe_Value vDistance) {
        const Qe_Value vStep = vDistance / m_vScrollingInertia;
        Qe_Int iStep = Truncate(vStep);
        if (vStep != 0.0f && iStep == 0)
        {
            iStep = vDistance < 0.0f ? -1 : 1;
        }
        return iStep;
    };
    const Qe_Int64 iNewHor = static_cast<Qe_Int64>(iHor) + Step(vDx);
    const Qe_Int64 iNewVer = static_cast<Qe_Int64>(iVer) + Step(vDy);
    // An axis is done when its remaining distance is within one range step, or when the step would
    // pass a limit the value already sits on. The animation stops only when both axes are done,
    // and this last step is still applied.
    const auto Done = [](const CGUIRange& rkRange, Qe_Value vDistance, Qe_Int iCurrent, Qe_Int64 iNew) {
        return static_cast<Qe_Value>(rkRange.GetStepSize()) >= std::fabs(vDistance) ||
               (iNew < rkRange.GetMinValue() && iCurrent == rkRange.GetMinValue()) ||
               (iNew > rkRange.GetMaxValue() && iCurrent == rkRange.GetMaxValue());
    };
    if (Done(rkHorRange, vDx, iHor, iNewHor) && Done(rkVerRange, vDy, iVer, iNewVer))
    {
        StopScrollingAnimation();
    }
    SetBarValue(m_pkHorScrollBar, iNewHor);
    SetBarValue(m_pkVerScrollBar, iNewVer);
}

void CGUIScrollView::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The part pointers are cleared before the read, and afterwards they are found again by index
    // among the streamed children.
    m_pkClipper = nullptr;
    m_pkHorScrollBar = nullptr;
    m_pkVerScrollBar = nullptr;
    m_vScrollingInertia = 1.0f;
    m_vViewportXBorder = 0.0f;
    m_vViewportYBorder = 0.0f;
    const Qe_UInt uiVersion = ReadStreamingHeader(SCROLL_VIEW_CLASS_VERSION, SCROLL_VIEW_MIN_CLASS_VERSION);
    // Version 3 and later store the composite data first and the view's settings after it, inside
    // comment tags; older versions store the settings first.
    if (uiVersion >= 3)
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag("GUIScrollView");
    }
    // Policies are stored as read; an unknown value makes ApplyPolicy leave that bar's visibility
    // as it is.
    m_eVerticalScrollBarPolicy = static_cast<ScrollBarPolicy>(rkReader.ReadInt("VerticalScrollbarPolicy"));
    m_eHorizontalScrollBarPolicy = static_cast<ScrollBarPolicy>(rkReader.ReadInt("HorizontalScrollbarPolicy"));
    const Qe_Value vInertia = rkReader.ReadFloat("ScrollingInertia");
    // Inertia below 1, or NaN (which fails the test), falls back to 1.
    m_vScrollingInertia = vInertia >= 1.0f ? vInertia : 1.0f;
    // Borders travel as integers, so a border of 5.7 is written as 5 and reads back as 5.
    m_vViewportXBorder = static_cast<Qe_Value>(rkReader.ReadInt("ViewportXBorder"));
    m_vViewportYBorder = static_cast<Qe_Value>(rkReader.ReadInt("ViewportYBorder"));
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag("/GUIScrollView");
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
    }

    // Children are matched by position, as Init creates them: 0 is the clipper, 1 the horizontal
    // bar and 2 the vertical bar. A child of the wrong type leaves its pointer null and is logged
    // below.
    CGUIObject* pkFirst = GetChild(0);
    if (pkFirst != nullptr && pkFirst->IsCompositeObject())
    {
        m_pkClipper = static_cast<CGUICompositeObject*>(pkFirst);
        m_pkClipper->SetClickThrough(true);
    }
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer != nullptr)
    {
        pkContainer->SetClickThrough(true);
    }
    m_pkHorScrollBar = dynamic_cast<CGUIScrollBar*>(GetChild(1));
    m_pkVerScrollBar = dynamic_cast<CGUIScrollBar*>(GetChild(2));
    if (pkContainer != nullptr)
    {
        // Each bar is pointed at the container found here.
        if (m_pkVerScrollBar != nullptr)
        {
            m_pkVerScrollBar->SetScrolledObject(pkContainer);
        }
        if (m_pkHorScrollBar != nullptr)
        {
            m_pkHorScrollBar->SetScrolledObject(pkContainer);
        }
    }
    if (m_pkClipper != nullptr)
    {
        m_pkClipper->SetXMLTag("GUIClippingContainer");
    }
    else
    {
        Trace().Log("ERROR: ", "CGUIScrollView::ReadFromStream(): Could not find Clipper. \n", "GUIScrollView",
                    Qe_String(__LINE__));
    }
    if (pkContainer != nullptr)
    {
        pkContainer->SetXMLTag("GUIScrolledContainer");
    }
    else
    {
        Trace().Log("ERROR: ", "CGUIScrollView::ReadFromStream(): Could not find Container. \n", "GUIScrollView",
                    Qe_String(__LINE__));
    }
    if (m_pkHorScrollBar != nullptr)
    {
        m_pkHorScrollBar->SetXMLTag("GUIHorizontalScrollBar");
    }
    else
    {
        Trace().Log("ERROR: ", "CGUIScrollView::ReadFromStream(): Could not find horizontal ScrollBar. \n",
                    "GUIScrollView", Qe_String(__LINE__));
    }
    if (m_pkVerScrollBar != nullptr)
    {
        m_pkVerScrollBar->SetXMLTag("GUIVerticalScrollBar");
    }
    else
    {
        Trace().Log("ERROR: ", "CGUIScrollView::ReadFromStream(): Could not find vertical ScrollBar. \n", "GUIScrollView",
                    Qe_String(__LINE__));
    }
    // The layout pass rebuilds bar placement, visibility and ranges from the settings just read.
    AdjustScrollBars();
}

void CGUIScrollView::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Writes the composite first and then the settings inside comment tags, the layout that
    // ReadFromStream expects for version 3 and later.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SCROLLVIEW, SCROLL_VIEW_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIScrollView");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eVerticalScrollBarPolicy), "VerticalScrollbarPolicy");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eHorizontalScrollBarPolicy), "HorizontalScrollbarPolicy");
    rkWriter.WriteFloat(m_vScrollingInertia, "ScrollingInertia");
    // Borders are written truncated toward zero, so their fractions are lost.
    rkWriter.WriteInt(Truncate(m_vViewportXBorder), "ViewportXBorder");
    rkWriter.WriteInt(Truncate(m_vViewportYBorder), "ViewportYBorder");
    rkWriter.WriteCommentTag("/GUIScrollView");
    WriteStreamingFooter(bWriteClassID);
}
