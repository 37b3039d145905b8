/*
 * Carries out the blend kinds through the base's three hooks. InitTransition records the
 * rectangles (shrink and zoom only), chooses snapshot or live drawing and sets the starting
 * alphas. UpdateTransition turns the progress back into milliseconds and eases alphas and sizes
 * from it. EndTransition stops snapshot drawing and puts the rectangles back. SetObjectAlpha sends
 * each alpha to the bitmap plane or to the object itself, depending on m_bUseSnapShots.
 */
#include "dynamics/transitions/GUITransitionBlend.h"

#include "core/platform/GUIBitmapPlane.h"

CGUITransitionBlend::CGUITransitionBlend(const Qe_UInt& uiTransitionTime, const BlendMode_t& eMode,
                                         const CGUIEasing::EasingType_t& eEasingType, const Qe_Bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_eMode(eMode), m_eEasingType(eEasingType),
      m_bUseSnapShots(true), m_srcRect(), m_destRect()
{
}

void CGUITransitionBlend::InitTransition()
{
    // The rectangles are taken before any step changes the objects; the steps ease from them and
    // EndTransition restores them.
    if (m_eMode == BLEND_AND_SHRINK || m_eMode == BLEND_AND_ZOOM)
    {
        if (m_pkSource != nullptr)
        {
            m_srcRect = m_pkSource->GetRelRect();
        }
        if (m_pkDest != nullptr)
        {
            m_destRect = m_pkDest->GetRelRect();
        }
    }
    // m_bUseSnapShots is only ever cleared here, and the mode is fixed, so a restart keeps the
    // same choice.
    if (m_eMode == BLEND_ONLY_SIMPLE || m_eMode == BLEND_FADE_SIMPLE)
    {
        m_bUseSnapShots = false;
    }
    if (m_pkSource != nullptr && m_bUseSnapShots)
    {
        m_pkSource->CreateSnapshot(0);
        m_pkSource->EnableSnapshotDrawing();
        // The source's plane starts at the source's own alpha and the destination's plane at 0, so
        // the picture starts as it was before the transition.
        const Qe_UByte ubAlpha = m_pkSource->GetAlpha();
        m_pkSource->GetBitmapPlane().SetAlphaValues(ubAlpha, ubAlpha, ubAlpha, ubAlpha);
    }
    if (m_pkDest != nullptr)
    {
        if (m_bUseSnapShots)
        {
            m_pkDest->CreateSnapshot(0);
            m_pkDest->EnableSnapshotDrawing();
            m_pkDest->GetBitmapPlane().SetAlphaValues(0, 0, 0, 0);
        }
        else
        {
            // In the simple modes only the destination is changed here; the source keeps its alpha
            // until the first step.
            m_pkDest->SetAlpha(0);
        }
    }
}

void CGUITransitionBlend::SetObjectAlpha(CGUIObject* pkObject, Qe_Value vAlpha)
{
    if (pkObject == nullptr)
    {
        return;
    }
    const Qe_UByte ubAlpha = ToAlpha(vAlpha);
    if (m_bUseSnapShots)
    {
        pkObject->GetBitmapPlane().SetAlphaValues(ubAlpha, ubAlpha, ubAlpha, ubAlpha);
    }
    else
    {
        pkObject->SetAlpha(ubAlpha);
    }
}

void CGUITransitionBlend::PlaceAboutCentre(CGUIObject* pkObject, const CGUIRect& kRect, Qe_Value vWidth,
                                           Qe_Value vHeight)
{
    if (pkObject == nullptr)
    {
        return;
    }
    pkObject->SetWidth(vWidth);
    pkObject->SetHeight(vHeight);
    // Example: a recorded rectangle at x 100 and 200 wide, with an eased width of 100, gives x =
    // 100 + (200 - 100) * 0.5 = 150, so the centre stays at 200.
    pkObject->SetRelXPos(kRect.GetX1() + (kRect.GetWidth() - vWidth) * 0.5f);
    pkObject->SetRelYPos(kRect.GetY1() + (kRect.GetHeight() - vHeight) * 0.5f);
}

void CGUITransitionBlend::Restore(CGUIObject* pkObject, const CGUIRect& kRect)
{
    if (pkObject == nullptr)
    {
        return;
    }
    pkObject->SetRelRect(kRect);
}

void CGUITransitionBlend::UpdateTransition(Qe_Value vProgress)
{
    const Qe_Value vDuration = static_cast<Qe_Value>(m_uiTransitionTime);
    // The progress is turned back into milliseconds because Ease works on time and duration.
    // Example for BLEND_ONLY, 400 ms, progress 0.25, linear: vTime is 100, the source alpha 191.25
    // becomes 191 and the destination alpha 63.75 becomes 63.
    const Qe_Value vTime = vDuration * vProgress;
    switch (m_eMode)
    {
        case BLEND_ONLY:
        case BLEND_ONLY_SIMPLE:
            SetObjectAlpha(m_pkSource, Ease(m_eEasingType, vTime, 255, -255, vDuration));
            SetObjectAlpha(m_pkDest, Ease(m_eEasingType, vTime, 0, 255, vDuration));
            break;
        case BLEND_FADE:
        case BLEND_FADE_SIMPLE:
        {
            // Whole milliseconds, so 501 ms gives a half of 250. Example: 500 ms at progress 0.6,
            // linear, gives vTime 300, so the destination is eased at 50 of 250 ms to alpha 51.
            // Each half changes only one object; the other keeps its last alpha.
            const Qe_Value vHalf = static_cast<Qe_Value>(m_uiTransitionTime / 2u);
            if (vProgress < 0.5f)
            {
                SetObjectAlpha(m_pkSource, Ease(m_eEasingType, vTime, 255, -255, vHalf));
            }
            else
            {
                SetObjectAlpha(m_pkDest, Ease(m_eEasingType, vTime - vHalf, 0, 255, vHalf));
            }
            break;
        }
        case BLEND_AND_SHRINK:
        case BLEND_AND_ZOOM:
        {
            const Qe_Value vW = m_srcRect.GetWidth();
            const Qe_Value vH = m_srcRect.GetHeight();
            // Shrink eases the source's width from w to 0 and zoom from w to 2w; the destination
            // always goes from 0 to its recorded size.
            const Qe_Value vSign = m_eMode == BLEND_AND_SHRINK ? -1.0f : 1.0f;
            // The destination fades in while it grows and the source fades out, so that the
            // destination is seen growing rather than appearing only when the snapshots go.
            SetObjectAlpha(m_pkSource, Ease(m_eEasingType, vTime, 255, -255, vDuration));
            SetObjectAlpha(m_pkDest, Ease(m_eEasingType, vTime, 0, 255, vDuration));
            PlaceAboutCentre(m_pkSource, m_srcRect, Ease(m_eEasingType, vTime, vW, vSign * vW, vDuration),
                             Ease(m_eEasingType, vTime, vH, vSign * vH, vDuration));
            PlaceAboutCentre(m_pkDest, m_destRect, Ease(m_eEasingType, vTime, 0, m_destRect.GetWidth(), vDuration),
                             Ease(m_eEasingType, vTime, 0, m_destRect.GetHeight(), vDuration));
            break;
        }
    }
    // Both objects are invalidated on every step, including the one that a fade half left alone.
    if (m_pkSource != nullptr)
    {
        m_pkSource->InvalidateArea();
    }
    if (m_pkDest != nullptr)
    {
        m_pkDest->InvalidateArea();
    }
}

void CGUITransitionBlend::EndTransition()
{
    if (m_pkSource != nullptr)
    {
        m_pkSource->DisableSnapshotDrawing(true);
    }
    if (m_pkDest != nullptr)
    {
        m_pkDest->DisableSnapshotDrawing(true);
    }
    // The steps changed the rectangles only in these two modes, so only these two are restored.
    if (m_eMode == BLEND_AND_SHRINK || m_eMode == BLEND_AND_ZOOM)
    {
        Restore(m_pkSource, m_srcRect);
        Restore(m_pkDest, m_destRect);
    }
}
