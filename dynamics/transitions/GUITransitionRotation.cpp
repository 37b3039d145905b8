/*
 * Runs the flip transition. Both objects are snapshotted into their planes. Each step then eases
 * an angle from 0 to 180 or -180 degrees, turning the source until the angle passes 90 and the
 * destination after that. m_pkRotatedObject and m_vRotationOffset record which object turned in
 * the last step, so its angle can be reset first.
 */
#include "dynamics/transitions/GUITransitionRotation.h"

#include "core/platform/GUIBitmapPlane.h"

CGUITransitionRotation::CGUITransitionRotation(const Qe_UInt& uiTransitionTime, const RotationMode_t& eMode,
                                               const CGUIEasing::EasingType_t& eEasingType,
                                               const Qe_Bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_eMode(eMode), m_eEasingType(eEasingType),
      m_pkRotatedObject(nullptr), m_vRotationOffset(0)
{
}

void CGUITransitionRotation::InitTransition()
{
    if (m_pkSource != nullptr)
    {
        m_pkSource->CreateSnapshot(0);
        m_pkSource->EnableSnapshotDrawing();
    }
    if (m_pkDest != nullptr)
    {
        m_pkDest->CreateSnapshot(0);
        m_pkDest->EnableSnapshotDrawing();
        m_pkDest->SetInvisible(true);
    }
    m_pkRotatedObject = m_pkSource;
    m_vRotationOffset = 0;
}

void CGUITransitionRotation::UpdateTransition(Qe_Value vProgress)
{
    // With no source, InitTransition leaves this null and no step changes it, so every step
    // returns here.
    if (m_pkRotatedObject == nullptr)
    {
        return;
    }
    const Qe_Value vDuration = static_cast<Qe_Value>(m_uiTransitionTime);
    const Qe_Value vTime = vDuration * vProgress;
    // Resetting the previous step's object first keeps the source from staying tilted once the
    // destination takes over.
    m_pkRotatedObject->GetBitmapPlane().ResetRotation();

    Qe_Value vAngle = 0;
    Qe_Bool bXAxis = false;
    Qe_Bool bSwitch = false;
    switch (m_eMode)
    {
        case X_AXIS_CW:
        case Y_AXIS_CW:
            vAngle = Ease(m_eEasingType, vTime, 0, 180, vDuration);
            bSwitch = vAngle >= 90.0f;
            break;
        case X_AXIS_CCW:
        case Y_AXIS_CCW:
            vAngle = Ease(m_eEasingType, vTime, 0, -180, vDuration);
            bSwitch = vAngle <= -90.0f;
            break;
    }
    bXAxis = m_eMode == X_AXIS_CW || m_eMode == X_AXIS_CCW;

    if (bSwitch)
    {
        // The offset puts the destination edge-on at the switch: at an eased angle of 135 it turns
        // by 315, 45 degrees short of a full turn, and reaches 360 at 180.
        m_vRotationOffset = 180;
        m_pkRotatedObject = m_pkDest;
        if (m_pkDest != nullptr)
        {
            m_pkDest->SetInvisible(false);
        }
        if (m_pkSource != nullptr)
        {
            m_pkSource->SetInvisible(true);
        }
    }
    else
    {
        // Both visibilities are set on every step, so which object shows follows this step's angle
        // alone.
        m_vRotationOffset = 0;
        m_pkRotatedObject = m_pkSource;
        if (m_pkDest != nullptr)
        {
            m_pkDest->SetInvisible(true);
        }
        if (m_pkSource != nullptr)
        {
            m_pkSource->SetInvisible(false);
        }
    }
    // Past the switch without a destination nothing turns, and the source is already hidden.
    if (m_pkRotatedObject == nullptr)
    {
        return;
    }
    CGUIBitmapPlane& rkPlane = m_pkRotatedObject->GetBitmapPlane();
    if (bXAxis)
    {
        rkPlane.RotateX(m_vRotationOffset + vAngle);
    }
    else
    {
        rkPlane.RotateY(m_vRotationOffset + vAngle);
    }
    m_pkRotatedObject->InvalidateArea();
}

void CGUITransitionRotation::EndTransition()
{
    if (m_pkSource != nullptr)
    {
        m_pkSource->GetBitmapPlane().ResetRotation();
        m_pkSource->DisableSnapshotDrawing(true);
    }
    if (m_pkDest != nullptr)
    {
        m_pkDest->GetBitmapPlane().ResetRotation();
        m_pkDest->DisableSnapshotDrawing(true);
        if (m_pkSource == nullptr)
        {
            // Nothing turned without a source: the destination, hidden at the start, is shown now.
            m_pkDest->SetInvisible(false);
        }
    }
}
