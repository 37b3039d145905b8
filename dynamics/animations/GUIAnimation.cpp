/*
 * Runs the life cycle that all animations share. Each animation registers with the animation
 * handler while it is constructed, and start, pause, continue and stop add or remove its callback
 * at the timer. At each timer call DoAnimate measures the time since m_uiStartTime on the timer's
 * clock and passes it to the derived ApplyAnimation, stopping once the duration is reached. A
 * pause keeps the elapsed time in m_uiExpiredTime, which is also what IsPaused tests, and
 * continuing moves the start time back by that amount. Every change of state goes to the
 * observers; the rest reads and writes the base's stream group and the per-axis groups of derived
 * animations.
 */
#include "dynamics/animations/GUIAnimation.h"

#include "core/GUI.h"
#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"

namespace
{
// Always written by WriteToStream; ReadFromStream reads Duration only from streams of version 2 or
// higher.
const Qe_UInt cuiClassVersion = 2;

// Gets the timer without checking that one exists; only HasTimerCallback asks HasTimer first.
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
} // namespace

const Qe_Char* const CGUIAnimation::XMLTAG_ANIMATIONCLASSID = "AnimationClassID";
const Qe_Char* const CGUIAnimation::XMLTAG_ANIMATIONID = "AnimationID";
const Qe_Char* const CGUIAnimation::XMLTAG_ANIMATIONSTARTTAG = "GUIAnimation";
const Qe_Char* const CGUIAnimation::XMLTAG_ANIMATIONENDTAG = "/GUIAnimation";

// Tells the animation handler, when there is one, that this observer goes away.
CGUIAnimationObserver::~CGUIAnimationObserver()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasAnimationHandler())
    {
        rkRegistry.GetAnimationHandler().NotifyOfDestruction(this);
    }
}

CGUIAnimation::CGUIAnimation()
    : m_pkAnimatedAttributes(nullptr), m_uiID(0), m_uiDuration(0), m_uiStepTime(0), m_uiStartTime(0),
      m_uiExpiredTime(0), m_eAnimatedObject(NO_HANDLE), m_pkAnimatedObject(nullptr),
      m_bDeletedAfterFinish(false)
{
    Init();
}

CGUIAnimation::CGUIAnimation(CGUIObject* pkAnimatedObject, Qe_UInt uiDuration, Qe_UInt uiStepTime,
                             Qe_Bool bDeletedAfterFinish)
    : m_pkAnimatedAttributes(nullptr), m_uiID(0), m_uiDuration(uiDuration), m_uiStepTime(uiStepTime),
      m_uiStartTime(0), m_uiExpiredTime(0), m_eAnimatedObject(NO_HANDLE),
      m_pkAnimatedObject(pkAnimatedObject), m_bDeletedAfterFinish(bDeletedAfterFinish)
{
    Init();
}

CGUIAnimation::~CGUIAnimation()
{
    // Not the virtual StopAnimation: the derived part is gone already.
    CGUIAnimation::StopAnimation();
    // Inside a destructor this reaches only CGUIAnimation::OnStatusChanged, never a derived
    // override, so observers hear ANIMATION_STOPPED (if it was running) and then
    // ANIMATION_DELETED.
    OnStatusChanged(ANIMATION_DELETED);
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasAnimationHandler())
    {
        rkRegistry.GetAnimationHandler().NotifyOfDestruction(this);
    }
    // The attribute list is owned here; RemoveAnimatedAttributes only empties it, and only this
    // frees it.
    delete m_pkAnimatedAttributes;
    m_pkAnimatedAttributes = nullptr;
    m_kAnimationObserver.RemoveAll();
}

// Called from both constructors: AddAnimation gives the ID, so a nonzero m_uiID marks a registered
// animation. The XML tag set here is replaced by derived constructors, which run afterwards.
void CGUIAnimation::Init()
{
    CGUIComponentManager::GetInstance().GetAnimationHandler().AddAnimation(this);
    m_kAnimationObserver.RemoveAll();
    SetXMLTag(XMLTAG_ANIMATIONSTARTTAG);
}

// False when no timer exists, so Start, Stop, Pause and Continue then treat the animation as not
// running.
Qe_Bool CGUIAnimation::HasTimerCallback() const
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasTimer() && rkRegistry.GetTimer().IsAnimating(this);
}

CGUIObject* CGUIAnimation::FindObject(ObjectHandle_t eID)
{
    if (eID == NO_HANDLE || !CGUI::IsCreated())
    {
        return nullptr;
    }
    return CGUI::GetInstance().GetObjectByID(eID, false);
}

void CGUIAnimation::DoAnimate(const Qe_Value&)
{
    const Qe_UInt uiNow = Timer().GetTime();
    // Measured as a difference, so a millisecond clock that wraps during the animation changes nothing.
    const Qe_UInt uiElapsed = uiNow - m_uiStartTime;
    // Decided before the step, so the last call applies the state at the full elapsed time, which
    // may exceed the duration, and then stops. Example: start 1000, now 1620, duration 600 gives
    // 620, so ApplyAnimation(620) runs and the animation finishes.
    const Qe_Bool bFinished = uiElapsed >= m_uiDuration;
    ApplyAnimation(uiElapsed);
    if (bFinished)
    {
        // Observers hear ANIMATION_STOPPED from StopAnimation first, then ANIMATION_FINISHED.
        StopAnimation();
        OnStatusChanged(ANIMATION_FINISHED);
        if (m_bDeletedAfterFinish)
        {
            // Deletes this animation: nothing may touch it afterwards.
            CGUIComponentManager::GetInstance().GetAnimationHandler().RemoveAnimation(this);
        }
    }
}

void CGUIAnimation::StartAnimation()
{
    // A running animation is not restarted. A paused one has no callback, so it starts over from
    // the beginning and its pause is cleared below.
    if (HasTimerCallback())
    {
        return;
    }
    if (m_uiID == 0)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "WARNING: ",
            "CGUIAnimation::Start: This Animation has not been added to the AnimationHandler and therefore "
            "cannot be started!\n                      Add the Animation with "
            "GETANIMATIONHDL.AddAnimation().\n",
            "", "");
        return;
    }
    UpdateAnimatedObjectPointer();
    ForgetObjectBeingDestroyed();
    // Virtual and called outside the constructor, so the derived class takes its start values here
    // at every start.
    InitAttributes();
    m_uiStartTime = Timer().GetTime();
    // Clears any pause, since IsPaused tests this field.
    m_uiExpiredTime = 0;
    // A step time of 0 is replaced once by the handler's default and kept from then on.
    if (m_uiStepTime == 0)
    {
        m_uiStepTime = CGUIComponentManager::GetInstance().GetAnimationHandler().GetDefaultStepTime();
    }
    Timer().AddAnimationCallback(m_uiStepTime, this);
    OnStatusChanged(ANIMATION_RUNNING);
}

void CGUIAnimation::StopAnimation()
{
    // Sends ANIMATION_STOPPED only when a callback is removed. A paused animation has none, so
    // stopping it changes nothing and it can still be continued.
    if (m_uiID != 0 && HasTimerCallback())
    {
        Timer().RemoveAnimationCallback(this);
        OnStatusChanged(ANIMATION_STOPPED);
    }
}

void CGUIAnimation::PauseAnimation()
{
    if (m_uiID != 0 && !IsPaused() && HasTimerCallback())
    {
        // Example: started at 1000 and paused at 1300 keeps 300; ContinueAnimation at 5000 then
        // sets the start to 4700, so the next step measures 300 again.
        m_uiExpiredTime = Timer().GetTime() - m_uiStartTime;
        Timer().RemoveAnimationCallback(this);
        OnStatusChanged(ANIMATION_PAUSED);
    }
}

void CGUIAnimation::ContinueAnimation()
{
    if (m_uiID == 0 || !IsPaused() || HasTimerCallback())
    {
        return;
    }
    // Only a missing pointer is looked up here, not one whose object has another ID.
    // InitAttributes is not called, so the start values taken at the last start stay.
    if (m_pkAnimatedObject == nullptr)
    {
        m_pkAnimatedObject = FindObject(m_eAnimatedObject);
    }
    ForgetObjectBeingDestroyed();
    m_uiStartTime = Timer().GetTime() - m_uiExpiredTime;
    m_uiExpiredTime = 0;
    if (m_uiStepTime == 0)
    {
        m_uiStepTime = CGUIComponentManager::GetInstance().GetAnimationHandler().GetDefaultStepTime();
    }
    Timer().AddAnimationCallback(m_uiStepTime, this);
    OnStatusChanged(ANIMATION_RUNNING);
}

void CGUIAnimation::UpdateAnimatedObjectPointer()
{
    // Without an ID, the pointer given by the constructor or SetAnimatedObject is used as it is.
    if (m_eAnimatedObject == NO_HANDLE)
    {
        return;
    }
    // If the lookup finds nothing, the pointer becomes null.
    if (m_pkAnimatedObject == nullptr || m_pkAnimatedObject->GetID() != m_eAnimatedObject)
    {
        m_pkAnimatedObject = FindObject(m_eAnimatedObject);
    }
}

void CGUIAnimation::ForgetObjectBeingDestroyed()
{
    if (m_pkAnimatedObject != nullptr &&
        CGUIComponentManager::GetInstance().GetAnimationHandler().IsObjectBeingDestroyed(m_pkAnimatedObject))
    {
        m_pkAnimatedObject = nullptr;
    }
}

void CGUIAnimation::OnStatusChanged(AnimationStatus_t eStatus)
{
    // An observer may leave the list while it is told.
    for (Qe_TSafeIterator<CGUIAnimationObserver*> it = m_kAnimationObserver.GetBeginSafe(); it.IsValid();
         ++it)
    {
        (*it)->OnStatusChanged(eStatus, this);
    }
}

void CGUIAnimation::AddAnimatedAttribute(CGUIAnimatedAttribute kAttribute)
{
    // Created on the first call. Attributes keep the order in which they were added, which is the
    // index GetAnimatedAttribute uses.
    if (m_pkAnimatedAttributes == nullptr)
    {
        m_pkAnimatedAttributes = new Qe_TListDoubleLinked<CGUIAnimatedAttribute>();
    }
    m_pkAnimatedAttributes->AddAtEnd(kAttribute);
}

void CGUIAnimation::RemoveAnimatedAttributes()
{
    if (m_pkAnimatedAttributes != nullptr)
    {
        // Empties the list but keeps it allocated, so GetAnimatedAttributes stays non-null
        // afterwards.
        m_pkAnimatedAttributes->RemoveAll();
    }
}

CGUIAnimatedAttribute& CGUIAnimation::GetAnimatedAttribute(Qe_UInt uiIndex)
{
    if (m_pkAnimatedAttributes == nullptr || uiIndex >= m_pkAnimatedAttributes->GetQuantity())
    {
        // No such attribute: a detached one with the defaults, so a read gives nothing and a write
        // changes nothing of the animation.
        static CGUIAnimatedAttribute s_kNone;
        // This one detached attribute is shared by all animations and reset at each out-of-range
        // call, so a reference kept from an earlier such call changes too.
        s_kNone = CGUIAnimatedAttribute();
        return s_kNone;
    }
    // Walks from the front, so the cost grows with the index.
    Qe_TIterator<CGUIAnimatedAttribute> it = m_pkAnimatedAttributes->GetBegin();
    for (Qe_UInt i = 0; i < uiIndex; ++i)
    {
        ++it;
    }
    return *it;
}

void CGUIAnimation::AddAnimationObserver(CGUIAnimationObserver* pkObserver)
{
    // The check keeps an observer from being listed twice and hearing each change twice.
    if (!m_kAnimationObserver.Contains(pkObserver))
    {
        m_kAnimationObserver.Add(pkObserver);
    }
}

void CGUIAnimation::RemoveAnimationObserver(CGUIAnimationObserver* pkObserver)
{
    m_kAnimationObserver.Remove(pkObserver);
}

void CGUIAnimation::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The fields must be read in the order WriteToStream writes them: ID, step time, duration,
    // object ID, delete flag.
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiClassVersion, 0);
    rkReader.DeleteCommentTag(XMLTAG_ANIMATIONSTARTTAG);
    m_uiID = static_cast<Qe_UInt>(rkReader.ReadInt(XMLTAG_ANIMATIONID));
    m_uiStepTime = static_cast<Qe_UInt>(rkReader.ReadInt("StepTime"));
    // Older streams hold no duration, so the value set before reading stays.
    if (uiVersion >= 2)
    {
        m_uiDuration = static_cast<Qe_UInt>(rkReader.ReadInt("Duration"));
    }
    m_eAnimatedObject = rkReader.ReadObjectID("AnimatedObject");
    // With NO_HANDLE the pointer keeps its current value.
    if (m_eAnimatedObject != NO_HANDLE)
    {
        m_pkAnimatedObject = FindObject(m_eAnimatedObject);
    }
    m_bDeletedAfterFinish = rkReader.ReadBool("DeleteAfterFinish");
    rkReader.DeleteCommentTag(XMLTAG_ANIMATIONENDTAG);
}

void CGUIAnimation::WriteToStream(Qe_Bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The argument is not used: the base group writes no class ID, and derived classes pass false
    // and write their own header around it.
    rkWriter.WriteInt(static_cast<Qe_Int>(cuiClassVersion), XMLTAG_CLASSVERSION);
    rkWriter.WriteCommentTag(XMLTAG_ANIMATIONSTARTTAG);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiID), XMLTAG_ANIMATIONID);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiStepTime), "StepTime");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiDuration), "Duration");
    rkWriter.WriteObjectID(m_eAnimatedObject, "AnimatedObject");
    rkWriter.WriteBool(m_bDeletedAfterFinish, "DeleteAfterFinish");
    rkWriter.WriteCommentTag(XMLTAG_ANIMATIONENDTAG);
}

Qe_Value CGUIAnimation::GetEasedValue(const CGUIAnimatedAttribute& rkAttribute, Qe_UInt uiElapsed) const
{
    CGUIEasing kEasing;
    // The easing gets the elapsed time, the start value, the change and the duration; for example,
    // a start of 10 and a target of 50 pass a change of 40.
    return kEasing(rkAttribute.GetEasingType(), static_cast<Qe_Value>(uiElapsed), rkAttribute.GetStartValue(),
                   rkAttribute.GetTargetValue() - rkAttribute.GetStartValue(),
                   static_cast<Qe_Value>(m_uiDuration));
}

CGUIEasing::EasingType_t CGUIAnimation::ReadEasing(const Qe_Char* pcTag)
{
    // The integer is cast to the easing type as it stands.
    return static_cast<CGUIEasing::EasingType_t>(CGUIStreamReader::GetInstance().ReadInt(pcTag));
}

void CGUIAnimation::WriteAxis(const CGUIAnimatedAttribute& rkAttribute, const Qe_Char* pcTag,
                              const Qe_Char* pcStartTag, const Qe_Char* pcTargetTag)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // ReadAxis reads this group in the same order; the closing tag is the opening one with "/" in
    // front, like the base group's own tags.
    rkWriter.WriteCommentTag(pcTag);
    rkWriter.WriteInt(static_cast<Qe_Int>(rkAttribute.GetEasingType()), "EasingType");
    rkWriter.WriteFloat(rkAttribute.GetStartValue(), pcStartTag);
    rkWriter.WriteFloat(rkAttribute.GetTargetValue(), pcTargetTag);
    rkWriter.WriteCommentTag(Qe_String("/") + pcTag);
}

void CGUIAnimation::ReadAxis(Axis_t& rkAxis, const Qe_Char* pcTag, const Qe_Char* pcStartTag,
                             const Qe_Char* pcTargetTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(pcTag);
    rkAxis.m_eEasing = ReadEasing("EasingType");
    // Start and target are read back with ReadGeometry into the Axis_t, not into an attribute.
    rkAxis.m_vStart = rkReader.ReadGeometry(pcStartTag);
    rkAxis.m_vTarget = rkReader.ReadGeometry(pcTargetTag);
    rkReader.DeleteCommentTag(Qe_String("/") + pcTag);
}
