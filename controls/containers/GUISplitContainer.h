// The split container: two child objects (its containers) one above the other or side by side,
// divided by a handle that the user drags to move the division and double-clicks to centre it. The
// container lays its two children out itself: whenever the handle, the orientation, its size or its
// children change, the children get rectangles that fill it on both sides of the handle. The handle
// is drawn over the children as an image (stretched) or in a colour, each with a highlighted form
// while the pointer is over it; the area that reacts to the pointer can be larger than the drawn
// handle.
//
// At most two children: a third is refused. Orientations other than horizontal and vertical are
// kept as streamed; they lay nothing out and a drag moves nothing.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUISPLITCONTAINER_H
#define GUISPLITCONTAINER_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUICommonEnums.h"
#include "core/GUICompositeObject.h"
#include "core/GUIRect.h"

class CGUISplitContainer : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    // The colour slots.
    static constexpr Qe_UInt INDEX_COLOR = 0;
    static constexpr Qe_UInt INDEX_COLORHIGHLIGHTED = 1;
    static const Qe_Char* const XMLTAG_GUISPLITCONTAINER;

    CGUISplitContainer();
    // The handle starts in the middle of the height.
    CGUISplitContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUISplitContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUISplitContainer() override;

    // Class ID -52, class version 2 (every version up to 2 is read; "SplitterEnlarge" from 2 on). The
    // handle position is read as pixel geometry and taken as written, without the clamp.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_Bool DoDoubleClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoMouseEnter(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoMouseLeave(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoMouseMove(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // A new size lays the children out again; the handle position is kept as it is.
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    // Refuses a third child (false).
    Qe_Bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;
    // Draws the handle over the children.
    Qe_Bool DoPostDraw() override;

    void SetHandleSize(const Qe_Value& vSize);
    Qe_Value GetHandleSize() const { return m_vSplitterSize; }
    void SetHandleOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    CGUICommonEnums::Orientation_t GetHandleOrientation() const { return m_eSplitterOrientation; }
    // The centre line of the handle, clamped to half the handle size from either end (the far end
    // wins in a container thinner than the handle).
    void SetHandlePosition(const Qe_Value& vPosition);
    Qe_Value GetHandlePosition() const { return m_vSplitterPosition; }
    void SetHandleImage(const ImageResource_t& eImage, const ImageResource_t& eImageHighlighted);
    void GetHandleImage(ImageResource_t& reImage, ImageResource_t& reImageHighlighted) const;
    void SetHandleColor(const Qe_UInt& uiColor, const Qe_UInt& uiColorHighlighted);
    void SetHandleColor(const GlobalProperty_t& eColor, const GlobalProperty_t& eColorHighlighted);
    void GetHandleColor(Qe_UInt& ruiColor, Qe_UInt& ruiColorHighlighted) const;
    // Margin by which the area that reacts to the pointer extends beyond the drawn handle.
    void SetHandleEnlarge(const Qe_UInt& uiHandleEnlarge) { m_uiSplitterEnlarge = uiHandleEnlarge; }
    Qe_UInt GetHandleEnlarge() const { return m_uiSplitterEnlarge; }
    // Centres the handle: (extent - handle size) / 2, without clamp.
    void CenterSplitterHandle();

    CGUIObject* GetContainer1() const { return m_pkContainer1; }
    CGUIObject* GetContainer2() const { return m_pkContainer2; }
    // The handle rectangle relative to the container, as last laid out.
    const CGUIRect& GetHandleRect() const { return m_kSplitterRect; }
    Qe_Bool IsHandleHighlighted() const { return m_bInsideHandle; }
    Qe_Bool IsButtonHeld() const { return m_bDragging; }

private:
    void Init();
    void DeInit();
    void AdjustContainers();
    void SetHandlePosition(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    // Whether the absolute point lies in the handle's (enlarged) area.
    Qe_Bool HitsHandle(const Qe_Value& vAbsX, const Qe_Value& vAbsY) const;
    static void Place(CGUIObject* pkObject, Qe_Value vLeft, Qe_Value vTop, Qe_Value vRight, Qe_Value vBottom);

    CGUICommonEnums::Orientation_t m_eSplitterOrientation;
    Qe_Value m_vSplitterPosition;
    Qe_Value m_vSplitterSize;
    ImageResource_t m_eSplitterImage;
    ImageResource_t m_eSplitterImageH;
    Qe_UInt m_uiSplitterEnlarge;
    CGUIObject* m_pkContainer1;
    CGUIObject* m_pkContainer2;
    CGUIRect m_kSplitterRect;
    Qe_Bool m_bInsideHandle;
    Qe_Bool m_bDragging;
};

#endif // GUISPLITCONTAINER_H
