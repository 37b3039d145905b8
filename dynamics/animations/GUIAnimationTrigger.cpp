/*
 * Runs a command when the animation stops. The first timer step stops the animation, and on the
 * stop status the held command is handed to the command handler before the base class sees the
 * change.
 */
#include "dynamics/animations/GUIAnimationTrigger.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

CGUIAnimationTrigger::CGUIAnimationTrigger()
{
    Init();
}

// There is no animated object, and the duration is 0; ReadFromStream also forces the duration back
// to 0.
CGUIAnimationTrigger::CGUIAnimationTrigger(CGUICommandPtr pkCommand)
    : CGUIAnimation(nullptr, 0, 25, false), m_pkCommand(pkCommand)
{
    Init();
}

CGUIAnimationTrigger::~CGUIAnimationTrigger()
{
    // Resetting the pointer drops this trigger's reference to the command.
    m_pkCommand = CGUICommandPtr();
}

void CGUIAnimationTrigger::Init()
{
    SetXMLTag("GUIAnimationTrigger");
}

void CGUIAnimationTrigger::ApplyAnimation(Qe_UInt)
{
    StopAnimation();
}

void CGUIAnimationTrigger::OnStatusChanged(AnimationStatus_t eStatus)
{
    // A null command is skipped, and the command runs before the base handler processes the stop.
    if (eStatus == ANIMATION_STOPPED && m_pkCommand)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommand);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationTrigger::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(TRIGGER_ANIMATION_CLASS_VERSION, 0);
    CGUIAnimation::ReadFromStream();
    // This replaces whatever duration the base part read, so the trigger always has a duration of
    // 0.
    SetDuration(0);
    rkReader.DeleteCommentTag("GUIAnimationTrigger");
    m_pkCommand = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    rkReader.DeleteCommentTag("/GUIAnimationTrigger");
}

void CGUIAnimationTrigger::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_TRIGGER,
                         TRIGGER_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIAnimationTrigger");
    rkWriter.WriteCommandToFile(m_pkCommand);
    rkWriter.WriteCommentTag("/GUIAnimationTrigger");
    WriteStreamingFooter(bWriteClassID);
}
