/*
 * Implements the software pointer. Invalidate damages the pointer's old area, then moves the
 * pointer to the event handler's last mouse position and damages the new area. DoDraw paints at
 * that place either the cursor image or, when the graphics wrapper lacks it, a line-drawn arrow.
 * The damaged size comes from the image when it exists, else from the two 16-pixel fields.
 */
#include "core/GUIFakeMouseCursor.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUIRect.h"
#include "core/GfxWrap.h"

namespace
{
// 2 to the power 31: no place yet.
const Qe_Value cvNoPosition = 2147483648.0f;
} // namespace

CGUIFakeMouseCursor::CGUIFakeMouseCursor()
    : CGUIObject(), m_eCursorImage(IMG_STDCTRL_FAKE_MOUSE_CURSOR), m_vPosX(cvNoPosition),
      m_vPosY(cvNoPosition), m_cSW_CURSOR_WIDTH(16), m_cSW_CURSOR_HEIGHT(16)
{
}

CGUIFakeMouseCursor::~CGUIFakeMouseCursor() {}

void CGUIFakeMouseCursor::InvalidateAtPosition(Qe_Value vWidth, Qe_Value vHeight) const
{
    // Damages a rectangle given by its two corners, one pixel larger on every side; at place (10,
    // 20) with a 16 by 16 pointer this is (9, 19) to (27, 37).
    CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(
        m_vPosX - 1, m_vPosY - 1, m_vPosX + vWidth + 1, m_vPosY + vHeight + 1);
}

void CGUIFakeMouseCursor::Invalidate()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    Qe_Value vWidth = static_cast<Qe_Value>(m_cSW_CURSOR_WIDTH);
    Qe_Value vHeight = static_cast<Qe_Value>(m_cSW_CURSOR_HEIGHT);
    if (rkGfx.ImageExists(m_eCursorImage))
    {
        vWidth = static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eCursorImage));
        vHeight = static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eCursorImage));
    }
    // While either coordinate still holds the no-place value there is no old area, so the first
    // call damages only the new place.
    if (m_vPosX < cvNoPosition && m_vPosY < cvNoPosition)
    {
        InvalidateAtPosition(vWidth, vHeight);
    }
    Qe_UInt uiX = 0;
    Qe_UInt uiY = 0;
    // The unsigned mouse position becomes the new place, and the next DoDraw paints there.
    CGUIComponentManager::GetInstance().GetEventHandler().GetLastMousePos(uiX, uiY);
    m_vPosX = static_cast<Qe_Value>(uiX);
    m_vPosY = static_cast<Qe_Value>(uiY);
    InvalidateAtPosition(vWidth, vHeight);
}

Qe_Bool CGUIFakeMouseCursor::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (rkGfx.ImageExists(m_eCursorImage))
    {
        rkGfx.BlitImg(m_eCursorImage, m_vPosX, m_vPosY);
        return true;
    }
    const Qe_Value x = m_vPosX;
    const Qe_Value y = m_vPosY;
    const Qe_Value h = static_cast<Qe_Value>(m_cSW_CURSOR_HEIGHT);
    // The fallback arrow uses three white verticals and three white diagonals to fill the body.
    // Black lines along x and from the tip then outline it. Only the height field sets the
    // verticals' length; the diagonals are always 10 pixels long.
    rkGfx.SetLineWidth(1.0f);
    rkGfx.SetForegroundColor(255, 255, 255, 255);
    rkGfx.Line(CGUIRect(x + 1, y + 1, x + 1, y + h));
    rkGfx.Line(CGUIRect(x + 2, y + 2, x + 2, y + h));
    rkGfx.Line(CGUIRect(x + 3, y + 3, x + 3, y + h));
    rkGfx.Line(CGUIRect(x + 1, y + 2, x + 9, y + 10));
    rkGfx.Line(CGUIRect(x + 1, y + 3, x + 8, y + 10));
    rkGfx.Line(CGUIRect(x + 1, y + 4, x + 7, y + 10));
    rkGfx.SetForegroundColor(0, 0, 0, 255);
    rkGfx.Line(CGUIRect(x, y, x, y + h));
    rkGfx.Line(CGUIRect(x, y, x + 10, y + 10));
    return true;
}
