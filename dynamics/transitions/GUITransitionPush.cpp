#include "GUITransitionPush.h"

#include "GUI.h"

CGUITransitionPush::CGUITransitionPush(const Qe_UInt& uiTransitionTime, const PushMode_t& eMode,
                                       const CGUIEasing::EasingType_t& eEasingType, const Qe_Bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_eMode(eMode), m_vSrcPosX(0), m_vSrcPosY(0),
      m_eEasingType(eEasingType)
{
}

void CGUITransitionPush::InitTransition()
{
    if (m_pkSource != nullptr)
    {
        m_vSrcPosX = m_pkSource->GetRelXPos();
        m_vSrcPosY = m_pkSource->GetRelYPos();
    }
    if (m_pkDest != nullptr)
    {
        m_pkDest->SetInvisible(true);
    }
}

void CGUITransitionPush::UpdateTransition(Qe_Value vProgress)
{
    const Qe_Value vDuration = static_cast<Qe_Value>(m_uiTransitionTime);
    const Qe_Value vTime = vDuration * vProgress;
    Qe_Value vW = 0;
    Qe_Value vH = 0;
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
    if (m_pkDest != nullptr)
    {
        m_pkDest->SetInvisible(false);
    }
    switch (m_eMode)
    {
        case FROM_LEFT:
        case FROM_RIGHT:
        {
            const Qe_Value vSign = m_eMode == FROM_LEFT ? 1.0f : -1.0f;
            const Qe_Value vX = Ease(m_eEasingType, vTime, m_vSrcPosX, vSign * vW, vDuration);
            if (m_pkSource != nullptr)
            {
                m_pkSource->SetRelXPos(vX);
            }
            if (m_pkDest != nullptr)
            {
                m_pkDest->SetRelXPos(vX - vSign * vW);
            }
            break;
        }
        case FROM_TOP:
        case FROM_BOTTOM:
        {
            const Qe_Value vSign = m_eMode == FROM_TOP ? 1.0f : -1.0f;
            const Qe_Value vY = Ease(m_eEasingType, vTime, m_vSrcPosY, vSign * vH, vDuration);
            if (m_pkSource != nullptr)
            {
                m_pkSource->SetRelYPos(vY);
            }
            if (m_pkDest != nullptr)
            {
                m_pkDest->SetRelYPos(vY - vSign * vH);
            }
            break;
        }
    }
    if (m_pkSource != nullptr)
    {
        m_pkSource->InvalidateArea();
    }
    if (m_pkDest != nullptr)
    {
        m_pkDest->InvalidateArea();
    }
}

void CGUITransitionPush::EndTransition()
{
    if (m_pkSource != nullptr)
    {
        m_pkSource->SetRelXPos(m_vSrcPosX);
        m_pkSource->SetRelYPos(m_vSrcPosY);
    }
}
