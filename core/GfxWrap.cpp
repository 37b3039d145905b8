#include "GfxWrap.h"

#include "FntWrap.h"
#include "GUI.h"
#include "GfxEnv.h"

CGfxWrap::CGfxWrap()
    : m_uiScreenWidth(0), m_uiScreenHeight(0), m_kInvalidatedRectList(), m_kLastFrameInvalidatedRectList(),
      m_bDoubleBufferingEnforcesFlipping(false), m_kInvalidatedRect(), m_kClippingRect(), m_vLineWidth(1.0f),
      m_pkGfxEnv(nullptr), m_uiColor(0), m_ubAlpha(255), m_vGlobalAlphaFactor(1.0f),
      m_bInvalidationInLastFrame(true), m_vRenderingOffsetX(0), m_vRenderingOffsetY(0),
      m_kWrapperName("UNDEF"), m_bOptimizedBlit(true), m_bFilteredBlit(true), m_bForceRefresh(false),
      m_eScreenFormat(CGUICommonEnums::IMAGE_FORMAT), m_bCurrentlyRedrawing(false)
{
    ResetInvalidatedRect();
    ResetCliprect();
    CGUIComponentManager::GetInstance().SetGfxWrap(this);
}

CGfxWrap::~CGfxWrap() {}

void CGfxWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGfxWrap();
}

void CGfxWrap::DeInit() {}

void CGfxWrap::SetScreenSize(Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->SetScreenSize(uiWidth, uiHeight);
    }
}

void CGfxWrap::SetWindowCaption(const Qe_String& kCaption)
{
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->SetWindowCaption(kCaption);
    }
}

Qe_Value CGfxWrap::SetLineWidth(Qe_Value vLineWidth)
{
    const Qe_Value vOld = m_vLineWidth;
    m_vLineWidth = vLineWidth;
    return vOld;
}

Qe_UByte* CGfxWrap::GetWorkingMemory(Qe_UInt uiSize)
{
    return new Qe_UByte[uiSize];
}

void CGfxWrap::ReleaseWorkingMemory(Qe_UByte* pubMemory)
{
    delete[] pubMemory;
}

void CGfxWrap::SetRenderingOffset(Qe_Value vX, Qe_Value vY)
{
    m_vRenderingOffsetX = vX;
    m_vRenderingOffsetY = vY;
}

void CGfxWrap::GetRenderingOffset(Qe_Value& rvX, Qe_Value& rvY) const
{
    rvX = m_vRenderingOffsetX;
    rvY = m_vRenderingOffsetY;
}

// Damage and the redraw pass

void CGfxWrap::InvalidateRect(const CGUIRect& kRect)
{
    if (!kRect.IsComprehensive() || m_bCurrentlyRedrawing)
    {
        return;
    }
    CGUIRect kWorking(kRect);
    // Each merge grows the working rectangle, which may now reach rectangles passed over before, so
    // the walk starts again from the front after every merge.
    Qe_Bool bMerged = true;
    while (bMerged)
    {
        bMerged = false;
        for (Qe_TListDoubleLinked<CGUIRect>::SafeIterator kIter = m_kInvalidatedRectList.GetBeginSafe();
             kIter.IsValid(); ++kIter)
        {
            if ((*kIter).Overlaps(kWorking))
            {
                kWorking.Union(*kIter);
                m_kInvalidatedRectList.Remove(kIter);
                bMerged = true;
                break;
            }
        }
    }
    m_kInvalidatedRectList.AddAtEnd(kWorking);
}

void CGfxWrap::InvalidateRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    InvalidateRect(CGUIRect(vX1, vY1, vX2, vY2));
}

void CGfxWrap::SetInvalidatedRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    m_kInvalidatedRect.Assign(vX1, vY1, vX2, vY2);
}

void CGfxWrap::SetInvalidatedRect(const CGUIRect& kRect)
{
    m_kInvalidatedRect = kRect;
}

void CGfxWrap::ResetInvalidatedRect()
{
    m_kInvalidatedRect.Assign(0, 0, 0, 0);
}

void CGfxWrap::ResetInvalidation()
{
    m_kInvalidatedRectList.RemoveAll();
    ResetInvalidatedRect();
}

void CGfxWrap::StartHandleDraw(const CGUIRect& kClipRect)
{
    CGUI::GetInstance().HandleDraw(kClipRect);
}

void CGfxWrap::RedrawGUI()
{
    SetGlobalAlpha(255);

    if (m_bForceRefresh)
    {
        m_bForceRefresh = false;
        Refresh(FORCED_REFRESH);
    }

    // Objects that moved or changed since the last pass damage their new area now.
    CGUI::GetInstance().UpdateInvalidation();

    if (m_bDoubleBufferingEnforcesFlipping)
    {
        // With two buffers flipped, the buffer drawn now last saw the screen two passes ago: it
        // needs the previous pass's damage as well as this one's.
        Qe_TListDoubleLinked<CGUIRect> kThisPass(m_kInvalidatedRectList);
        for (Qe_TListDoubleLinked<CGUIRect>::Iterator kIter = m_kLastFrameInvalidatedRectList.GetBegin();
             kIter.IsValid(); ++kIter)
        {
            InvalidateRect(*kIter);
        }
        m_kLastFrameInvalidatedRectList = kThisPass;
    }

    StartRedrawGUI();

    if (m_kInvalidatedRectList.IsEmpty() && !m_bInvalidationInLastFrame)
    {
        EndRedrawGUI();
        return;
    }

    m_bInvalidationInLastFrame = false;

    if (!m_kInvalidatedRectList.IsEmpty())
    {
        m_bInvalidationInLastFrame = true;
        m_bCurrentlyRedrawing = true;
        try
        {
            DrawInvalidatedRects();
        }
        catch (...)
        {
            // The damage stays listed so that the next pass draws it again; damage reported until
            // then is accepted and merged into it.
            m_bCurrentlyRedrawing = false;
            ResetInvalidatedRect();
            throw;
        }
    }

    EndRedrawGUI();
    ResetInvalidation();
    m_bCurrentlyRedrawing = false;
}

void CGfxWrap::DrawInvalidatedRects()
{
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->UpdateLayerPositions();
    }

    const Qe_UInt uiCount = m_kInvalidatedRectList.GetQuantity();
    Qe_UInt uiIndex = 0;
    for (Qe_TListDoubleLinked<CGUIRect>::SafeIterator kIter = m_kInvalidatedRectList.GetBeginSafe();
         kIter.IsValid(); ++kIter, ++uiIndex)
    {
        const CGUIRect kRect(*kIter);
        if (!kRect.IsComprehensive())
        {
            continue;
        }
        SetInvalidatedRect(kRect);
        ClearInvalidRect();
        StartHandleDraw(m_kInvalidatedRect);

        RefreshCall_t eRefreshCall = INTERMEDIATE_REFRESH;
        if (uiCount <= 1)
        {
            eRefreshCall = SINGLE_REFRESH;
        }
        else if (uiIndex == 0)
        {
            eRefreshCall = FIRST_REFRESH_OF_FRAME;
        }
        else if (uiIndex + 1 == uiCount)
        {
            eRefreshCall = LAST_REFRESH_OF_FRAME;
        }
        Refresh(eRefreshCall);
    }
}

// Clipping

void CGfxWrap::SetCliprect(const CGUIRect& kRect)
{
    m_kClippingRect = kRect;
    m_kClippingRect.InterSect(m_kInvalidatedRect);
}

void CGfxWrap::ResetCliprect()
{
    m_kClippingRect.SetComprehensive(false);
}

void CGfxWrap::GetCliprect(CGUIRect& rkRect)
{
    rkRect = m_kClippingRect;
}

// Colour and alpha

void CGfxWrap::SetForegroundColor(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue, Qe_UByte ubAlpha)
{
    SetForegroundColorImpl(ubRed, ubGreen, ubBlue, ApplyGlobalAlpha(ubAlpha));
}

void CGfxWrap::SetForegroundColor(Qe_UInt uiColor)
{
    SetForegroundColorImpl(static_cast<Qe_UByte>((uiColor >> 16) & 0xFF),
                           static_cast<Qe_UByte>((uiColor >> 8) & 0xFF),
                           static_cast<Qe_UByte>(uiColor & 0xFF),
                           ApplyGlobalAlpha(static_cast<Qe_UByte>((uiColor >> 24) & 0xFF)));
}

void CGfxWrap::SetGlobalAlpha(Qe_UByte ubAlpha)
{
    m_ubAlpha = ubAlpha;
    m_vGlobalAlphaFactor = static_cast<Qe_Float>(ubAlpha / 255.0);
}

void CGfxWrap::UpdateGlobalAlpha(Qe_UByte ubAlpha)
{
    m_ubAlpha = ApplyGlobalAlpha(ubAlpha);
    m_vGlobalAlphaFactor = static_cast<Qe_Float>(m_ubAlpha / 255.0);
}

Qe_UByte CGfxWrap::ApplyGlobalAlpha(Qe_UByte ubAlpha) const
{
    const Qe_Float fScaled = static_cast<Qe_Float>(ubAlpha) * m_vGlobalAlphaFactor;
    return static_cast<Qe_UByte>(static_cast<Qe_UInt>(fScaled) & 0xFF);
}

// Primitives

void CGfxWrap::Line(const CGUIRect& kRect)
{
    Line(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
         kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::Rect(const CGUIRect& kRect)
{
    Rect(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
         kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::FilledRect(const CGUIRect& kRect)
{
    FilledRect(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
               kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::Ellipse(const CGUIRect& kRect, Qe_Bool bFilled)
{
    Ellipse(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
            kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY, bFilled);
}

void CGfxWrap::Arc(const CGUIRect& kRect, Qe_Value vStartAngle, Qe_Value vEndAngle, Qe_Value vRotationAngle,
                   Qe_Bool bFilled)
{
    Arc(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
        kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY, vStartAngle, vEndAngle,
        vRotationAngle, bFilled);
}

void CGfxWrap::Ring(const CGUIRect& kRect, Qe_Value vRingWidth, Qe_Value vStartAngle, Qe_Value vEndAngle,
                    Qe_Value vRotationAngle, Qe_Bool bFilled)
{
    Ring(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
         kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY, vRingWidth, vStartAngle,
         vEndAngle, vRotationAngle, bFilled);
}

void CGfxWrap::Text(Qe_Value vX, Qe_Value vY, const Qe_String* pkString)
{
    CGUIComponentManager::GetInstance().GetFntWrap().Text(vX + m_vRenderingOffsetX, vY + m_vRenderingOffsetY,
                                                          pkString);
}
