/*
 * Slides one object in or out. The enter modes move the destination from one width or height
 * beside the source's place onto that place; the leave modes move the source away by its own width
 * or height. InitTransition records the source position, puts the destination at its starting
 * place and, when both objects are children of the root, orders their drawing. UpdateTransition
 * eases the moving object's position from the recorded source position on each step.
 */
#include "dynamics/transitions/GUITransitionEnterLeave.h"

#include "core/GUI.h"

CGUITransitionEnterLeave::CGUITransitionEnterLeave(const Qe_UInt& uiTransitionTime, const EnterLeaveMode_t& eMode,
                                                   const CGUIEasing::EasingType_t& eEasingType,
                                                   const Qe_Bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_eMode(eMode), m_vSrcPosX(0), m_vSrcPosY(0),
      m_eEasingType(eEasingType)
{
}

void CGUITransitionEnterLeave::InitTransition()
{
    Qe_Value vW = 0;
    Qe_Value vH = 0;
    if (m_pkSource != nullptr)
    {
        m_vSrcPosX = m_pkSource->GetRelXPos();
        m_vSrcPosY = m_pkSource->GetRelYPos();
        vW = m_pkSource->GetWidth();
        vH = m_pkSource->GetHeight();
    }
    else
    {
        // Without a source the destination starts one screen beside its place, where the steps
        // take it from, rather than flashing at its place before the first step.
        const CGUI& rkRoot = CGUI::GetInstance();
        vW = rkRoot.GetWidth();
        vH = rkRoot.GetHeight();
    }
    // Modes after LEAVE_TO_BOTTOM get no placement. In the leave modes the switch leaves vX and vY
    // as they are, so the destination is put at the source's place.
    if (m_pkDest == nullptr || m_eMode > LEAVE_TO_BOTTOM)
    {
        return;
    }
    Qe_Value vX = m_vSrcPosX;
    Qe_Value vY = m_vSrcPosY;
    switch (m_eMode)
    {
        case ENTER_FROM_LEFT:
            vX -= vW;
            break;
        case ENTER_FROM_RIGHT:
            vX += vW;
            break;
        case ENTER_FROM_TOP:
            vY -= vH;
            break;
        case ENTER_FROM_BOTTOM:
            vY += vH;
            break;
        default:
            break;
    }
    m_pkDest->SetRelXPos(vX);
    m_pkDest->SetRelYPos(vY);
    if (m_pkSource != nullptr)
    {
        CGUI& rkRoot = CGUI::GetInstance();
        // The drawing order is only changed when both objects are direct children of the root: an
        // entering destination is drawn over the source, and a leaving source over the
        // destination.
        if (m_pkSource->GetParent() == &rkRoot && m_pkDest->GetParent() == &rkRoot)
        {
            if (m_eMode <= ENTER_FROM_BOTTOM)
            {
                rkRoot.DrawOnTopOf(m_pkDest, m_pkSource);
            }
            else
            {
                rkRoot.DrawOnTopOf(m_pkSource, m_pkDest);
            }
        }
    }
}

void CGUITransitionEnterLeave::UpdateTransition(Qe_Value vProgress)
{
    const Qe_Value vDuration = static_cast<Qe_Value>(m_uiTransitionTime);
    const Qe_Value vTime = vDuration * vProgress;
    Qe_Value vW = 0;
    Qe_Value vH = 0;
    // The size is read again on each step, so the distance follows the source's current width and
    // height; without a source the root's size is used, as in InitTransition.
    if (m_pkSource != nullptr)
    {
        vW = m_pkSource->GetWidth();
        vH = m_pkSource->GetHeight();
    }
    else
    {
        const CGUI& rkRoot = CGUI::GetInstance();
        vW = rkRoot.GetWidth();
        vH = rkRoot.GetHeight();
    }
    // The enter modes are those up to ENTER_FROM_BOTTOM and move the destination; the others move
    // the source.
    const Qe_Bool bEnter = m_eMode <= ENTER_FROM_BOTTOM;
    CGUIObject* pkMoved = bEnter ? m_pkDest.get() : m_pkSource.get();
    if (pkMoved == nullptr || m_eMode > LEAVE_TO_BOTTOM)
    {
        return;
    }
    // The old place is invalidated before the move and the new one after it, so both are drawn
    // again.
    pkMoved->InvalidateArea();
    switch (m_eMode)
    {
        case ENTER_FROM_LEFT:
            // Example: a source at x 100 and 800 wide, linear. The eased value runs from 100 to
            // 900 and 800 is taken off, so the destination goes from -700 at progress 0 to 100 at
            // progress 1.
            pkMoved->SetRelXPos(Ease(m_eEasingType, vTime, m_vSrcPosX, vW, vDuration) - vW);
            break;
        case ENTER_FROM_RIGHT:
            pkMoved->SetRelXPos(Ease(m_eEasingType, vTime, m_vSrcPosX, -vW, vDuration) + vW);
            break;
        case ENTER_FROM_TOP:
            pkMoved->SetRelYPos(Ease(m_eEasingType, vTime, m_vSrcPosY, vH, vDuration) - vH);
            break;
        case ENTER_FROM_BOTTOM:
            pkMoved->SetRelYPos(Ease(m_eEasingType, vTime, m_vSrcPosY, -vH, vDuration) + vH);
            break;
        case LEAVE_TO_LEFT:
            // On leaving, the source ends one width or height beyond its start, for example from
            // 100 to -700 for a width of 800.
            pkMoved->SetRelXPos(Ease(m_eEasingType, vTime, m_vSrcPosX, -vW, vDuration));
            break;
        case LEAVE_TO_RIGHT:
            pkMoved->SetRelXPos(Ease(m_eEasingType, vTime, m_vSrcPosX, vW, vDuration));
            break;
        case LEAVE_TO_TOP:
            pkMoved->SetRelYPos(Ease(m_eEasingType, vTime, m_vSrcPosY, -vH, vDuration));
            break;
        case LEAVE_TO_BOTTOM:
            pkMoved->SetRelYPos(Ease(m_eEasingType, vTime, m_vSrcPosY, vH, vDuration));
            break;
    }
    pkMoved->InvalidateArea();
}
