/*
 * Runs the push transition. InitTransition records where the source stands and draws both screens
 * once into their bitmap planes, over what their ancestors draw behind them. UpdateTransition
 * eases one offset along one axis and places both objects from it. EndTransition stops plane
 * drawing and moves the source back. The source's start position is the only state carried between
 * these calls.
 */
#include "dynamics/transitions/GUITransitionPush.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GfxWrap.h"

#include <vector>

namespace
{
// Draws the object once into its bitmap plane and has it drawn from there. The plane first gets what
// the object's ancestors draw themselves behind the object's rectangle (their own drawing, not their
// other children), so that where the object leaves its rectangle uncovered or blends into it, the
// plane holds the same pixels the screen showed when the object was drawn live.
void SnapshotOverBackdrop(CGUIObject& rkObject)
{
    rkObject.EnableSnapshotDrawing();
    const GUIBitmapPlaneID_t uiPlane = rkObject.GetBitmapID();
    // An object without a bitmap plane gets no snapshot; the graphics target has not been touched
    // yet, so nothing needs restoring.
    if (uiPlane == 0)
    {
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Kept so the last step can give the target back; otherwise later drawing would keep going
    // into this plane.
    const GUIBitmapPlaneID_t uiPreviousTarget = rkGfx.GetUsedBitmapPlaneID();
    rkGfx.DrawToBitmap(uiPlane);
    // Cleared to fully transparent, so what neither the ancestors nor the object cover stays
    // see-through.
    rkGfx.GetBitmapPlane(uiPlane).Clear(0, 0, 0, 0);

    std::vector<CGUIObject*> apkAncestors;
    for (CGUIObject* pkAncestor = rkObject.GetParent(); pkAncestor != nullptr;
         pkAncestor = pkAncestor->GetParent())
    {
        // One invisible ancestor drops the whole backdrop, not just that level, so the plane then
        // holds only the object's own drawing.
        if (pkAncestor->IsInvisible())
        {
            apkAncestors.clear();
            break;
        }
        apkAncestors.push_back(pkAncestor);
    }
    if (!apkAncestors.empty())
    {
        Qe_Value vOffsetX = 0;
        Qe_Value vOffsetY = 0;
        rkGfx.GetRenderingOffset(vOffsetX, vOffsetY);
        const Qe_UByte ubSavedAlpha = rkGfx.GetGlobalAlpha();
        const CGUIRect kSavedDamage = rkGfx.GetInvalidatedRect();
        // The object's rectangle lands at the plane's origin; the plane's damage and clip are given in
        // the screen's coordinates, as the ancestors draw in them.
        const CGUIRect kObjectRect = rkObject.GetAbsRect();
        rkGfx.SetRenderingOffset(-rkObject.GetAbsXPos(), -rkObject.GetAbsYPos());
        rkGfx.SetInvalidatedRect(kObjectRect);
        // Outermost ancestor first, so each inner ancestor paints over the one around it, as on
        // screen.
        for (std::vector<CGUIObject*>::reverse_iterator kIter = apkAncestors.rbegin();
             kIter != apkAncestors.rend(); ++kIter)
        {
            CGUIRect kClip = (*kIter)->GetAbsRect();
            kClip.InterSect(kObjectRect);
            // Once an ancestor's rectangle cut to the object's rectangle fails IsComprehensive,
            // the ancestors inside it are not drawn either.
            if (!kClip.IsComprehensive())
            {
                break;
            }
            rkGfx.SetCliprect(kClip);
            // The alpha is updated level by level and only restored after the loop, so each
            // ancestor draws with what the levels above it left.
            rkGfx.UpdateGlobalAlpha((*kIter)->GetAlpha());
            (*kIter)->DoDraw();
        }
        rkGfx.SetGlobalAlpha(ubSavedAlpha);
        rkGfx.SetRenderingOffset(vOffsetX, vOffsetY);
        rkGfx.SetInvalidatedRect(kSavedDamage);
    }
    rkObject.RenderToBitmap(uiPlane, 0, 0);
    rkGfx.DrawToBitmap(uiPreviousTarget);
}
} // namespace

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
        // Read before anything moves the source; EndTransition puts it back here.
        SnapshotOverBackdrop(*m_pkSource);
    }
    if (m_pkDest != nullptr)
    {
        SnapshotOverBackdrop(*m_pkDest);
        // Hidden after its snapshot so it does not show at its own place before the first step
        // positions it; UpdateTransition shows it again.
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
            // Example, FROM_LEFT with the source at x 0 and 800 wide: vX eases from 0 toward 800,
            // and the destination, kept 800 to its left, runs from -800 toward 0, where the source
            // began.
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
    if (m_pkDest != nullptr)
    {
        m_pkDest->DisableSnapshotDrawing(true);
    }
    if (m_pkSource != nullptr)
    {
        m_pkSource->DisableSnapshotDrawing(true);
        // Only the source is moved back; the destination stays where the last step put it.
        m_pkSource->SetRelXPos(m_vSrcPosX);
        m_pkSource->SetRelYPos(m_vSrcPosY);
    }
}
