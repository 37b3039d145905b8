/*
 * A full-screen root object that walks the user through two touches and hands the recorded points
 * out as the input's calibration. The constructor seeds both slots from the input media, DoClick
 * overwrites them in touch order and ends the loop, and DoDraw shows the step that the touch count
 * selects. GetOffset and GetSize read slot 0 and slot 1.
 */
#include "core/GUIInputCalibration.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/platform/GUIInputMedia.h"
#include "dynamics/commands/GUIQuitCmd.h"
#include "core/GUIRect.h"
#include "core/GfxWrap.h"

CGUIInputCalibration::CGUIInputCalibration(const Qe_UInt& uiWidth, const Qe_UInt& uiHeight)
    : CGUI(0.0f, 0.0f, static_cast<Qe_Value>(uiWidth), static_cast<Qe_Value>(uiHeight), NO_HANDLE),
      m_ubDotSize(10), m_ubNumberOfClicks(0), m_vXPos{0, 0}, m_vYPos{0, 0}
{
    // Without registered input media both slots stay at (0, 0), so reading the results before any
    // touch then gives zeros rather than the old calibration.
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasInputMedia())
    {
        Qe_Int iX = 0;
        Qe_Int iY = 0;
        rkRegistry.GetInputMedia().GetOffset(iX, iY);
        m_vXPos[0] = static_cast<Qe_Value>(iX);
        m_vYPos[0] = static_cast<Qe_Value>(iY);
        rkRegistry.GetInputMedia().GetSize(iX, iY);
        m_vXPos[1] = static_cast<Qe_Value>(iX);
        m_vYPos[1] = static_cast<Qe_Value>(iY);
    }
}

CGUIInputCalibration::~CGUIInputCalibration() {}

Qe_Bool CGUIInputCalibration::DoClick(const Qe_Value& vX, const Qe_Value& vY)
{
    // The count stops at 2, so touches after the second never write past the two slots.
    if (m_ubNumberOfClicks < 2)
    {
        m_vXPos[m_ubNumberOfClicks] = vX;
        m_vYPos[m_ubNumberOfClicks] = vY;
        ++m_ubNumberOfClicks;
    }
    // This test follows the store, so the touch that fills the second slot already queues the quit
    // command, and every later touch queues another one.
    if (m_ubNumberOfClicks >= 2)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(CGUICommandPtr(new CGUIQuitCmd()));
    }
    return true;
}

Qe_Bool CGUIInputCalibration::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetForegroundColor(0, 0, 0, 255);
    rkGfx.FilledRect(CGUIRect(0, 0, GetWidth(), GetHeight()));
    // With the dot size 10, the first step draws the dot in (0, 0, 10, 10). On an 800 x 480
    // physical screen the second step draws it in (790, 470, 800, 480). The second dot uses the
    // physical screen size, not this object's width and height.
    const Qe_Value vDot = static_cast<Qe_Value>(m_ubDotSize);
    if (m_ubNumberOfClicks == 0)
    {
        rkGfx.SetForegroundColor(255, 255, 255, 255);
        rkGfx.Ellipse(CGUIRect(0, 0, vDot, vDot), true);
    }
    else if (m_ubNumberOfClicks == 1)
    {
        const Qe_Value vWidth = static_cast<Qe_Value>(rkGfx.GetPhysicalScreenWidth());
        const Qe_Value vHeight = static_cast<Qe_Value>(rkGfx.GetPhysicalScreenHeight());
        rkGfx.SetForegroundColor(255, 255, 255, 255);
        rkGfx.Ellipse(CGUIRect(vWidth - vDot, vHeight - vDot, vWidth, vHeight), true);
    }
    return true;
}

void CGUIInputCalibration::GetSize(Qe_Int& riX, Qe_Int& riY) const
{
    // The cast drops the fraction, so 799.7 becomes 799 and -0.5 becomes 0.
    riX = static_cast<Qe_Int>(m_vXPos[1]);
    riY = static_cast<Qe_Int>(m_vYPos[1]);
}

void CGUIInputCalibration::GetOffset(Qe_Int& riX, Qe_Int& riY) const
{
    riX = static_cast<Qe_Int>(m_vXPos[0]);
    riY = static_cast<Qe_Int>(m_vYPos[0]);
}
