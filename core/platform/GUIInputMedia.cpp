/*
 * Holds the state shared by every input source. The constructor starts with no rotation, a zero
 * coordinate range and offset, debug off and a sleep interval of 10. The setters store range,
 * offset and sleep interval, and DeleteInstance passes destruction on to the component registry.
 */
#include "core/platform/GUIInputMedia.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

CGUIInputMedia::CGUIInputMedia()
    : m_bStopIdle(false), m_eRotation(ROTATION_0), m_bDebugMode(false), m_iSizeX(0), m_iSizeY(0),
      m_iOffsetX(0), m_iOffsetY(0), m_uiSleepInterval(10)
{
}

CGUIInputMedia::~CGUIInputMedia() {}

void CGUIInputMedia::DeleteInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The debug line is written before the registry deletes the registered input media; this
    // method never deletes an object itself.
    rkRegistry.GetTrace().Log("DEBUG: ", "CGUIInputMedia::DeleteInstance: Input media destruction.\n", "",
                              "");
    rkRegistry.DeleteInputMedia();
}

void CGUIInputMedia::StopIdle()
{
    m_bStopIdle = true;
}

void CGUIInputMedia::SetSize(const Qe_Int& iX, const Qe_Int& iY)
{
    // An axis of 0 takes the whole screen: on an 800x480 screen, SetSize(0, 272) stores 800 and
    // 272.
    m_iSizeX =
        iX != 0
            ? iX
            : static_cast<Qe_Int>(CGUIComponentManager::GetInstance().GetGfxWrap().GetPhysicalScreenWidth());
    m_iSizeY =
        iY != 0
            ? iY
            : static_cast<Qe_Int>(CGUIComponentManager::GetInstance().GetGfxWrap().GetPhysicalScreenHeight());
}

void CGUIInputMedia::GetSize(Qe_Int& riX, Qe_Int& riY)
{
    riX = m_iSizeX;
    riY = m_iSizeY;
}

void CGUIInputMedia::SetOffset(const Qe_Int& iX, const Qe_Int& iY)
{
    m_iOffsetX = iX;
    m_iOffsetY = iY;
}

void CGUIInputMedia::GetOffset(Qe_Int& riX, Qe_Int& riY)
{
    riX = m_iOffsetX;
    riY = m_iOffsetY;
}

void CGUIInputMedia::SetSleepInterval(const Qe_UInt& uiSleepInterval)
{
    // The previous interval stays in force, and the log carries the source line of the refusal.
    if (uiSleepInterval == 0)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", "CGUIInputMedia::SetSleepInterval: invalid sleep interval\n", "GUIInputMedia",
            Qe_String(static_cast<Qe_Int>(__LINE__)));
        return;
    }
    m_uiSleepInterval = uiSleepInterval;
}
