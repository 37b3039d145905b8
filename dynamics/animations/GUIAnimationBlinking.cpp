/*
 * Shows and hides the object in a repeating on/off cycle over the base animation's duration. Each
 * step places the elapsed time within the period of on time plus off time and sets visibility from
 * that, so the state follows the clock, not the number of steps. Any status other than running,
 * and the destructor, make the object visible again. Streaming reads both the current layout, with
 * the base group first, and the older one with the times before it.
 */
#include "dynamics/animations/GUIAnimationBlinking.h"

#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

// Both times stay 0 until a stream sets them.
CGUIAnimationBlinking::CGUIAnimationBlinking() : m_uiOnTime(0), m_uiOffTime(0)
{
    Init();
}

// The on time is also the step time. Example: on 500 and off 0 make a period of 1000 ms.
CGUIAnimationBlinking::CGUIAnimationBlinking(CGUIObject* pAnimatedObject, Qe_UInt uiDuration,
                                             Qe_UInt uiOnTime, Qe_UInt uiOffTime)
    : CGUIAnimation(pAnimatedObject, uiDuration, uiOnTime, false), m_uiOnTime(uiOnTime),
      m_uiOffTime(uiOffTime == 0 ? uiOnTime : uiOffTime)
{
    Init();
}

CGUIAnimationBlinking::~CGUIAnimationBlinking()
{
    // The base destructor reaches only the base's notification; a deleted blinking animation must
    // still leave its object visible, as every other end of it does.
    if (GetAnimatedObject() != nullptr)
    {
        GetAnimatedObject()->SetInvisible(false);
    }
}

void CGUIAnimationBlinking::Init()
{
    // Runs after the base Init, so this tag replaces the base's.
    SetXMLTag("GUIAnimationBlinking");
}

void CGUIAnimationBlinking::ApplyAnimation(Qe_UInt uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // Example: on 300 and off 200 give a period of 500; at 1150 ms the phase is 150 (visible), and
    // at 1400 it is 400 (invisible). A phase equal to the on time still shows the object.
    const Qe_UInt uiPeriod = m_uiOnTime + m_uiOffTime;
    // With both times 0 the period is 0 and the elapsed time is used directly, so the object is
    // hidden from the first millisecond on.
    const Qe_UInt uiPhase = uiPeriod == 0 ? uiElapsed : uiElapsed % uiPeriod;
    pkObject->SetInvisible(uiPhase > m_uiOnTime);
}

void CGUIAnimationBlinking::OnStatusChanged(AnimationStatus_t eStatus)
{
    // Done before the base tells observers, so they find the object visible.
    if (eStatus != ANIMATION_RUNNING && GetAnimatedObject() != nullptr)
    {
        GetAnimatedObject()->SetInvisible(false);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationBlinking::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(BLINKING_ANIMATION_CLASS_VERSION, 0);
    // Version 2 wraps the times in their own group after the base group; older streams hold them
    // ungrouped before it. An off time of 0 is read as 0, not replaced by the on time.
    if (uiVersion >= 2)
    {
        CGUIAnimation::ReadFromStream();
        rkReader.DeleteCommentTag("GUIAnimationBlinking");
        m_uiOnTime = static_cast<Qe_UInt>(rkReader.ReadInt("OnTime"));
        m_uiOffTime = static_cast<Qe_UInt>(rkReader.ReadInt("OffTime"));
        rkReader.DeleteCommentTag("/GUIAnimationBlinking");
    }
    else
    {
        m_uiOnTime = static_cast<Qe_UInt>(rkReader.ReadInt("OnTime"));
        m_uiOffTime = static_cast<Qe_UInt>(rkReader.ReadInt("OffTime"));
        CGUIAnimation::ReadFromStream();
    }
}

void CGUIAnimationBlinking::WriteToStream(Qe_Bool bWriteClassID)
{
    // Always writes the version 2 layout.
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_BLINKING,
                         BLINKING_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIAnimationBlinking");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiOnTime), "OnTime");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiOffTime), "OffTime");
    rkWriter.WriteCommentTag("/GUIAnimationBlinking");
    WriteStreamingFooter(bWriteClassID);
}
