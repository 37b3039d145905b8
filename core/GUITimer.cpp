#include "core/GUITimer.h"

#include "core/GUIAnimatable.h"
#include "core/GUIComponentManager.h"
#include "base/Qe_Platform.h"

void CGUITimer::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasTimer())
    {
        new CGUITimer();
    }
}

void CGUITimer::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteTimer();
}

CGUITimer::CGUITimer() : m_AnimationCallbackList()
{
    CGUIComponentManager::GetInstance().SetTimer(this);
}

CGUITimer::~CGUITimer()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasTimer() && &rkRegistry.GetTimer() == this)
    {
        rkRegistry.SetTimer(nullptr);
    }
    m_AnimationCallbackList.RemoveAll();
}

Qe_UInt CGUITimer::GetTime() const
{
    return Qe_GetMS(Qe_GetTicks64());
}

void CGUITimer::AddAnimationCallback(Qe_UInt uiInterval, CGUIAnimatable* pAnimatable)
{
    const CTimerCallback kNew(uiInterval, uiInterval, pAnimatable, GetTime());
    for (Qe_TListDoubleLinked<CTimerCallback>::Iterator kIter = m_AnimationCallbackList.GetBegin();
         kIter.IsValid(); ++kIter)
    {
        if (*kIter == kNew)
        {
            *kIter = kNew;
            return;
        }
    }
    m_AnimationCallbackList.Add(kNew);
}

void CGUITimer::RemoveAnimationCallback(CGUIAnimatable* pAnimatable)
{
    const CTimerCallback kKey(0, 0, pAnimatable, 0);
    while (m_AnimationCallbackList.Remove(kKey))
    {
    }
}

Qe_Bool CGUITimer::IsAnimating(const CGUIAnimatable* pAnimatable) const
{
    return m_AnimationCallbackList.Contains(
        CTimerCallback(0, 0, const_cast<CGUIAnimatable*>(pAnimatable), 0));
}

void CGUITimer::Process()
{
    for (Qe_TListDoubleLinked<CTimerCallback>::SafeIterator kIter = m_AnimationCallbackList.GetBeginSafe();
         kIter.IsValid(); ++kIter)
    {
        // A callback that removed its own entry leaves the iterator in the gap, and ++ goes on with
        // the entry that followed it.
        CTimerCallback& rkCallback = *kIter;
        const Qe_UInt uiNow = GetTime();
        const Qe_UInt uiElapsed = uiNow - rkCallback.m_uiOldTime;
        rkCallback.m_uiOldTime = uiNow;
        if (rkCallback.m_uiRestTime > uiElapsed)
        {
            rkCallback.m_uiRestTime -= uiElapsed;
            continue;
        }

        // Due: vTimes is the time since the previous call over the interval. The next call is one
        // full interval from now; lateness is not carried over.
        Qe_Value vTimes = -1.0f;
        if (rkCallback.m_uiDuration != 0)
        {
            vTimes = (static_cast<Qe_Value>(rkCallback.m_uiDuration) -
                      static_cast<Qe_Value>(rkCallback.m_uiRestTime) + static_cast<Qe_Value>(uiElapsed)) /
                     static_cast<Qe_Value>(rkCallback.m_uiDuration);
        }
        rkCallback.m_uiRestTime = rkCallback.m_uiDuration;
        // The callback may remove its own entry: nothing of it is touched after the call.
        rkCallback.m_pAnimatable->DoAnimate(vTimes);
    }
}

Qe_UInt CGUITimer::GetIdleTime() const
{
    Qe_UInt uiIdleTime = cuiMaxIdleTime;
    for (Qe_TListDoubleLinked<CTimerCallback>::Iterator kIter = m_AnimationCallbackList.GetBegin();
         kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_uiRestTime < uiIdleTime)
        {
            uiIdleTime = (*kIter).m_uiRestTime;
        }
    }
    return uiIdleTime;
}
