// The carousel: a container that stands its children on a ring seen at an angle. Each child sits at
// an angle on a circle around the carousel's centre, is scaled by its depth (nearer children larger)
// and stacked so that nearer children lie over farther ones. The ring turns by dragging (with a
// kinetic spin after the release), by the cursor keys, by selecting a child in code or through a
// bound data-pool value; the child in front is the selected child, which alone is focussable and
// takes the focus. The ring stands horizontally (children move left and right) or vertically.
//
// In flow mode only a window of children around the selected one is shown, with a fixed angle per
// ring position, and the ring resists being turned past the first or the last child.
//
// The children keep the size they had when they were added: the carousel scales them from that size
// and gives it back when a child leaves or the carousel is written to a stream.
//
// Timers: 40 ms while turning to a child, 20 ms for the spin after a drag. Main thread only.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUICAROUSEL_H
#define GUICAROUSEL_H

#include "core/GUICompositeObject.h"
#include "core/GUIRect.h"

#include <vector>

class CGUICarousel : public CGUICompositeObject
{
public:
    // The size a child had when it was added (its unscaled size).
    struct sSizeStorage
    {
        CGUIObject* pObj;
        CGUIRect kRect;
    };
    // One child of the depth order: its depth is the cosine of its angle on the ring.
    struct ZOrderEntry
    {
        CGUIObject* pkObject;
        Qe_Value vScaleFactor;
    };

    static const Qe_Char* const XMLTAG_GUICAROUSEL;

    CGUICarousel();
    // Radius half the width, cursor keys on.
    CGUICarousel(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                 const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUICarousel() override;

    // Class ID -42, class version 4 (2 and 3 are read: their carousel attributes come before the
    // children, and version 2 has no "Vertical").
    void ReadFromStream() override;
    // Writes the children at their unscaled size, then arranges the ring again.
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // The next (previous) child comes to the front; past an end the ring wraps, except in flow mode.
    // Always false.
    Qe_Bool Decrease() override;
    Qe_Bool Increase() override;
    // With cursor keys on: left / right (up / down on a vertical ring) turn the ring.
    Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool IsHighlightable() const override { return false; }
    // Turns to the child at the value's index, then passes the value on; true.
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    using CGUICompositeObject::SetValue;
    Qe_Bool AddObject(CGUIObject* pkObject) override;
    // The child gets its unscaled size back (it keeps its position).
    void RemoveObject(CGUIObject* pkObject) override;
    // One step of the turn or the spin.
    void DoAnimate(const Qe_Value& vTimes) override;

    // Lays the ring out: sizes, positions, visibility (flow mode) and the depth order of the children.
    virtual void ArrangeChildren();

    // 360 / ring positions in flow mode, else 360 / children; 0 when that count is 0.
    Qe_Value GetDegreesPerChild() const;
    // Degrees, clamped to 0..180; stored in radians.
    void SetTiltAngle(Qe_Value vTiltAngle);
    // The tilt in radians, as stored.
    Qe_Value GetTiltAngle() const { return m_vTiltAngle; }
    // The tilt in degrees, as set (clamped).
    Qe_Value GetTiltAngleDegrees() const { return m_vTiltDegrees; }
    // Makes a direct child the selected one: publishes its index and gives it the focus.
    void SetSelectedObject(CGUIObject* pkObject);
    // Turns the ring the shorter way until the child is in front (40 ms timer).
    void RotateToObject(CGUIObject* pkObject);
    // Puts the child in front at once.
    void JumpToObject(CGUIObject* pkObject);

    void SetRadius(Qe_Value vRadius);
    Qe_Value GetRadius() const { return m_vRadius; }
    CGUIObject* GetSelectedObject() const { return GetChild(static_cast<Qe_UInt>(m_iCarouselItemIndex)); }
    Qe_Int GetSelectedIndex() const { return m_iCarouselItemIndex; }
    // The unscaled size of the child at the index; false (values untouched) when there is none.
    Qe_Bool GetOriginalSize(Qe_UInt uiIndex, Qe_Value& rvWidth, Qe_Value& rvHeight) const;
    void EnableFlowMode(bool bFlowMode);
    void SetNumberOfFlowModeEntries(Qe_UInt uiEntries);
    void SetPerspectiveFactor(Qe_Value vPerspectiveFactor);
    void SetVertical(bool bVertical);
    void SetRotateByCursorKeys(bool bRotate) { m_bRotateByCursorKeys = bRotate; }
    // Swaps the meaning of the cursor keys for all carousels.
    static void SetInvertInput(bool bInvert) { ms_bInvertInput = bInvert; }

    Qe_Value GetRotationAngle() const { return m_vRotationAngle; }
    Qe_Value GetTargetAngle() const { return m_vTargetAngle; }
    Qe_Bool IsFlowMode() const { return m_bFlowMode; }
    Qe_UInt GetNumberOfFlowModeEntries() const { return m_uiNOFEntries; }
    Qe_Value GetPerspectiveFactor() const { return m_vPerspectiveFactor; }
    Qe_Bool IsVertical() const { return m_bVertical; }
    Qe_Bool GetRotateByCursorKeys() const { return m_bRotateByCursorKeys; }

private:
    void Init();
    // Only the selected child is focussable.
    void EnforceFocusBehaviour();
    const sSizeStorage* FindSizeRecord(const CGUIObject* pkObject) const;
    // The child drawn last, or null.
    CGUIObject* GetFrontChild() const;
    void WriteAttributes() const;
    // Reads the carousel's attributes; the selection and the tilt are held for after the children.
    void ReadAttributes(Qe_UInt uiVersion, Qe_Int& riSelected, Qe_Value& rvTilt);

    std::vector<sSizeStorage> m_OriginalSizes;
    Qe_Value m_vRotationAngle;
    Qe_Value m_vTargetAngle;
    Qe_Value m_vTiltAngle;
    Qe_Int m_iCarouselItemIndex;
    Qe_Bool m_bRotateByCursorKeys;
    Qe_Value m_vRadius;
    Qe_Bool m_bDragging;
    Qe_Value m_vPerspectiveFactor;
    Qe_Bool m_bFlowMode;
    Qe_UInt m_uiNOFEntries;
    Qe_Bool m_bKineticAnimation;
    Qe_Value m_vDragSpeed;
    Qe_Bool m_bVertical;
    // The tilt as set, written to streams: converting the radians back would not always give the
    // degrees that were read (7.163 would be written as 7.163001).
    Qe_Value m_vTiltDegrees;

    static Qe_Bool ms_bInvertInput;
};

#endif // GUICAROUSEL_H
