// A scroll view: a window onto content larger than itself, moved by two scroll bars.
//
// The view's own children are, in this order, the clipper (a click-through composite that clips the
// content to the window), the horizontal and the vertical scroll bar. The clipper's first child is
// the scrolled container; once the three children exist, everything added to the view goes into the
// container. A bar's value is the number of pixels by which the container is shifted left or up.
//
// The view places the bars along its edges, shows or hides each by its policy, gives the clipper what
// the bars leave free and grows the container to its content (never below the clipper's size). It
// scrolls the focussed descendant into view, in one jump (inertia 1) or by 1/inertia of the remaining
// distance per 25 ms timer tick.
//
// Built in code the view has all its sub-objects; built by the factory it has none until streamed.
// A stream that lacks one of them leaves that pointer null, and every operation skips it.
//
// Main thread only.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUISCROLLVIEW_H
#define GUISCROLLVIEW_H

#include "core/GUICompositeObject.h"

class CGUIScrollBar;

class CGUIScrollView : public CGUICompositeObject
{
public:
    enum ScrollBarPolicy : Qe_UInt
    {
        AUTOMATIC = 0,      // shown only while the content does not fit
        ALWAYS_VISIBLE = 1,
        NEVER_VISIBLE = 2
    };

    static constexpr Qe_UInt SCROLL_VIEW_CLASS_VERSION = 3;
    static constexpr Qe_UInt SCROLL_VIEW_MIN_CLASS_VERSION = 2;
    // Interval of the scrolling animation in ms.
    static constexpr Qe_UInt SCROLL_INTERVAL = 25;
    // Thickness of the bars built in code.
    static constexpr Qe_UInt SCROLL_BAR_SIZE = 20;

    // The factory's constructor: no sub-objects until streamed.
    CGUIScrollView();
    CGUIScrollView(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIScrollView(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    // Own sub-objects (none of the other's children are copied), then the other's settings.
    CGUIScrollView(const CGUIScrollView& kOther);
    // Copies the settings only; the children stay.
    CGUIScrollView& operator=(const CGUIScrollView& kOther);
    ~CGUIScrollView() override;

    // Streaming (class ID -29, class version 3; versions 2 and 3 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    void GetFocus() override;
    // One step of the bar's animation speed; a missing bar does nothing. Always true.
    Qe_Bool DoScrollUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoScrollDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoScrollLeft(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoScrollRight(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    // Into the container once the view has its three own children, else into the view itself.
    Qe_Bool AddObject(CGUIObject* pkObject) override;
    // Clipper, bars and other own children leave the view (clearing their pointers); anything else
    // leaves the container.
    void RemoveObject(CGUIObject* pkObject) override;

    // The policies take effect at the next AdjustScrollBars.
    virtual void SetVerticalScrollbarPolicy(const ScrollBarPolicy& ePolicy);
    virtual void SetHorizontalScrollbarPolicy(const ScrollBarPolicy& ePolicy);
    // Places and shows the bars, sizes clipper and container, sets the bars' ranges and scrolls the
    // focussed descendant into view.
    virtual void AdjustScrollBars();
    virtual void ScrollToFocussedObject();
    virtual void ScrollToObject(CGUIObject* pkObject);
    // 1 or more (a smaller value is refused with a warning); 1 jumps.
    virtual void SetScrollingInertia(const Qe_Value& vInertia);
    // Margins inside the clipper that do not count as visible; negative values are refused.
    virtual void SetScrollingViewport(const Qe_Value& vXBorder, const Qe_Value& vYBorder);
    // The timer tick: scrolls towards the focussed object and redraws.
    void DoAnimate(const Qe_Value& vTimes) override;
    // The clipper's first child when it is a composite, else null.
    virtual CGUICompositeObject* GetContainer() const;
    virtual CGUICompositeObject* GetClipper() const { return m_pkClipper; }
    virtual void SaveScrollPosition();
    virtual void RestoreScrollPosition();
    virtual void SetVerticalScrollBarAtRight(const Qe_Bool& bAtRight);
    virtual void SetHorizontalScrollBarAtBottom(const Qe_Bool& bAtBottom);
    virtual Qe_Bool IsVerticalScrollBarAtRight() const;
    virtual Qe_Bool IsHorizontalScrollBarAtBottom() const;
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();
    virtual void AdjustClipperSize();
    virtual void AdjustContainerSize();

    CGUIScrollBar* GetVerticalScrollbar() const { return m_pkVerScrollBar; }
    CGUIScrollBar* GetHorizontalScrollbar() const { return m_pkHorScrollBar; }
    ScrollBarPolicy GetVerticalScrollbarPolicy() const { return m_eVerticalScrollBarPolicy; }
    ScrollBarPolicy GetHorizontalScrollbarPolicy() const { return m_eHorizontalScrollBarPolicy; }
    Qe_Value GetScrollingInertia() const { return m_vScrollingInertia; }
    Qe_Value GetViewportXBorder() const { return m_vViewportXBorder; }
    Qe_Value GetViewportYBorder() const { return m_vViewportYBorder; }
    void SetAutoAdjustScrollViewLayout(const Qe_Bool& bAuto) { m_bAutoAdjustScrollViewLayout = bAuto; }
    void SetAutoAdjustContainerSize(const Qe_Bool& bAuto) { m_bAutoAdjustContainerSize = bAuto; }
    Qe_Bool GetAutoAdjustScrollViewLayout() const { return m_bAutoAdjustScrollViewLayout; }
    Qe_Bool GetAutoAdjustContainerSize() const { return m_bAutoAdjustContainerSize; }

protected:
    // Builds clipper, container and bars in code.
    void Init();
    // Applies the bar's policy; true when its visibility changed.
    Qe_Bool ApplyPolicy(CGUIScrollBar* pkBar, const ScrollBarPolicy& ePolicy, Qe_Bool bVertical);

    CGUICompositeObject* m_pkClipper;
    CGUIScrollBar* m_pkHorScrollBar;
    CGUIScrollBar* m_pkVerScrollBar;
    ScrollBarPolicy m_eVerticalScrollBarPolicy;
    ScrollBarPolicy m_eHorizontalScrollBarPolicy;
    Qe_Value m_vScrollingInertia;
    Qe_Value m_vViewportXBorder;
    Qe_Value m_vViewportYBorder;
    Qe_Int m_iHorScrollPos;
    Qe_Int m_iVerScrollPos;
    Qe_Bool m_bIsVerticalScrollBarAtRight;
    Qe_Bool m_bIsHorizontalScrollBarAtBottom;
    Qe_Bool m_bAutoAdjustScrollViewLayout;
    Qe_Bool m_bAutoAdjustContainerSize;
};

#endif // GUISCROLLVIEW_H
