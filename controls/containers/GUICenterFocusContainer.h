// The centre-focus container: a composite that moves itself within its parent so that the focussed
// object among its descendants comes to rest on a fixed point, the focus centre. When the focus
// enters or moves inside the container, the focussed object becomes the centre object and the
// container glides towards it on the 30 ms timer, each step covering a share of the remaining way
// (inertia, per axis). A drag over the container does not move it: every time the pointer has
// travelled a set distance, the focus moves one neighbour in that direction (four-way focus), and
// the container then glides after the new focus. During a drag the container is a focus stop, so
// those moves stay inside it.
//
// Main thread only.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUICENTERFOCUSCONTAINER_H
#define GUICENTERFOCUSCONTAINER_H

#include "core/GUICompositeObject.h"
#include "core/SafeGUIObjectPtr.h"

#include <cmath>

class CGUICenterFocusContainer : public CGUICompositeObject
{
public:
    static const Qe_Char* const XMLTAG_GUICENTERFOCUSCONTAINER;

    // Focus centre (0, 0).
    CGUICenterFocusContainer();
    // The focus centre is relative to the container's parent.
    CGUICenterFocusContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                             const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_Value& vFocusCenterX,
                             const Qe_Value& vFocusCenterY, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUICenterFocusContainer() override;

    // Class ID -30, class version 3 (version 2 is read: its attributes come before the children).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Turns pointer travel into four-way focus moves; false when both sensitivities are 0.
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    // Ends a drag (true) and gives the container back its own stop-focus flag.
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // The focus moved to this container or below it: a descendant (a direct child only, with
    // SetCenterOnImmediateChildrenOnly) becomes the centre object.
    void GetFocus() override;
    // One centring step.
    void DoAnimate(const Qe_Value& vTimes) override;

    // The container itself or an object of its subtree; anything else is refused.
    void SetCenterObject(CGUIObject* pkObject);
    CGUIObject* GetCenterObject() const { return m_pkCenterObject.get(); }
    // Moves the container onto its target at once, on both axes.
    void JumpToCenterObject();
    void SetFocusCenter(Qe_Value vCenterX, Qe_Value vCenterY);
    Qe_Value GetFocusCenterRelX() const { return m_vFocusCenterX; }
    Qe_Value GetFocusCenterRelY() const { return m_vFocusCenterY; }
    // The focus centre on the screen: the parent's current position plus the relative centre.
    Qe_Value GetFocusCenterCurrentAbsX() const;
    Qe_Value GetFocusCenterCurrentAbsY() const;
    void SetCenterOnImmediateChildrenOnly(bool bOnly) { m_bCenterOnImmediateChildrenOnly = bOnly; }
    Qe_Bool GetCenterOnImmediateChildrenOnly() const { return m_bCenterOnImmediateChildrenOnly; }
    // Timer steps over which the approach is spread, per axis; 0 or less leaves the axis alone.
    void SetInertia(Qe_Value vInertiaX, Qe_Value vInertiaY)
    {
        if (!std::isfinite(vInertiaX) || !std::isfinite(vInertiaY))
        {
            return;
        }
        m_vInertiaX = vInertiaX;
        m_vInertiaY = vInertiaY;
    }
    Qe_Value GetInertiaX() const { return m_vInertiaX; }
    Qe_Value GetInertiaY() const { return m_vInertiaY; }
    // Pointer travel in pixels per focus move; 0 switches the moves off on that axis.
    void SetDragSensitivity(Qe_UInt uiHorizontal, Qe_UInt uiVertical)
    {
        m_uiHorDragSensitivity = uiHorizontal;
        m_uiVertDragSensitivity = uiVertical;
    }
    Qe_UInt GetHorDragSensitivity() const { return m_uiHorDragSensitivity; }
    Qe_UInt GetVertDragSensitivity() const { return m_uiVertDragSensitivity; }

    void StartDrag(const Qe_Value& vAbsX, const Qe_Value& vAbsY);

private:
    void Init();
    // Restarts the 30 ms centring.
    void RestartTimer();
    // Distance from the centre object's centre to the focus centre.
    void GetDistance(Qe_Value& rvDifX, Qe_Value& rvDifY) const;
    void ReadAttributes();

    CSafeGUIObjectPtr m_pkCenterObject;
    Qe_Bool m_bCenterOnImmediateChildrenOnly;
    Qe_Value m_vInertiaX;
    Qe_Value m_vInertiaY;
    Qe_Value m_vFocusCenterX;
    Qe_Value m_vFocusCenterY;
    Qe_Value m_vTotalDragX;
    Qe_Value m_vTotalDragY;
    Qe_UInt m_uiVertDragSensitivity;
    Qe_UInt m_uiHorDragSensitivity;
    Qe_Bool m_bStopFocusState;
    Qe_Bool m_bDragging;
};

#endif // GUICENTERFOCUSCONTAINER_H
