/*
 * Runs a list of animations as one unit: in chained mode one entry after another through a cursor,
 * m_uiNextChainedAnimation; in parallel mode in groups of equal offset, with the list kept sorted
 * by offset and the group due next held in m_kNextParallelAnimations. The chain is moved on in two
 * ways: ArmDelay arms a one-shot timer wait that ends in DoAnimate, and the observed animations
 * report their status to OnStatusChanged. m_uiOffsetSave and m_uiOffsetRemaining record the armed
 * wait, which PauseAnimation suspends and ContinueAnimation re-arms. Construction registers the
 * chain with the animation handler, and destruction deletes the listed animations through it.
 */
#include "dynamics/animations/GUIAnimationChain.h"

#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"

namespace
{
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

void LogInvalidMode()
{
    Trace().Log("ERROR: ", "invalid AnimationChain mode!\n", "", "");
}
} // namespace

CGUIAnimationChain::CGUIAnimationChain()
    : m_uiNextChainedAnimation(0), m_eChainType(CHAINED_ANIMATION), m_uiStartTime(0), m_uiExpiredTime(0),
      m_uiOffsetSave(0), m_uiOffsetRemaining(0), m_uiCurrentStartOffset(0), m_bCyclic(false), m_uiID(0),
      m_bLastAnimationOfChain(false), m_bWaitPaused(false), m_bDestroying(false)
{
    Init();
}

CGUIAnimationChain::CGUIAnimationChain(AnimationChain_t eChainType, Qe_Bool bCyclic)
    : m_uiNextChainedAnimation(0), m_eChainType(eChainType), m_uiStartTime(0), m_uiExpiredTime(0),
      m_uiOffsetSave(0), m_uiOffsetRemaining(0), m_uiCurrentStartOffset(0), m_bCyclic(bCyclic), m_uiID(0),
      m_bLastAnimationOfChain(false), m_bWaitPaused(false), m_bDestroying(false)
{
    Init();
}

CGUIAnimationChain::~CGUIAnimationChain()
{
    // Set before anything is deleted, so that the ANIMATION_DELETED reports from the loop below
    // only drop entries in OnStatusChanged instead of starting or planning further animations.
    m_bDestroying = true;
    // No wait of this chain may end in DoAnimate once the chain is gone.
    RemoveTimerCallback();
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasAnimationHandler())
    {
        CGUIAnimationHandler& rkHandler = rkRegistry.GetAnimationHandler();
        // Each deletion reports ANIMATION_DELETED back here, which drops the entry.
        Qe_TListDoubleLinked<CGUIAnimation*> kAnimations = ListedAnimations();
        // The loop walks a copy because the list shrinks with each deletion. A chained list may
        // name one animation twice; the second call then finds it no longer registered, and the
        // handler returns false without deleting it again.
        for (Qe_TIterator<CGUIAnimation*> it = kAnimations.GetBegin(); it.IsValid(); ++it)
        {
            rkHandler.RemoveAnimation(*it);
        }
        rkHandler.NotifyOfDestruction(this);
    }
    // Without a handler the animations are not deleted; the entries are only forgotten.
    m_kAnimationList.RemoveAll();
    m_kNextParallelAnimations.RemoveAll();
}

void CGUIAnimationChain::Init()
{
    // Unlike the destructor, this does not ask HasAnimationHandler first, so the handler must
    // exist before any chain is built; PauseAnimation and ContinueAnimation ignore a chain whose
    // ID is 0.
    m_uiID = CGUIComponentManager::GetInstance().GetAnimationHandler().AddAnimationChain(this);
    SetXMLTag("GUIAnimationChain");
}

Qe_Bool CGUIAnimationChain::HasTimerCallback() const
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // False when no timer is registered, so the chain never counts as waiting then.
    return rkRegistry.HasTimer() && rkRegistry.GetTimer().IsAnimating(this);
}

void CGUIAnimationChain::RemoveTimerCallback()
{
    if (CGUIComponentManager::GetInstance().HasTimer())
    {
        Timer().RemoveAnimationCallback(this);
    }
}

void CGUIAnimationChain::ArmDelay(Qe_UInt uiDelay)
{
    // Only one wait is pending at a time: a new delay replaces the old one.
    RemoveTimerCallback();
    // The arm time and length let PauseAnimation work out what is left: armed at 1000 for 300 and
    // paused at 1120, 180 remain.
    m_uiOffsetSave = Timer().GetTime();
    m_uiOffsetRemaining = uiDelay;
    Timer().AddAnimationCallback(uiDelay, this);
}

Qe_TListDoubleLinked<CGUIAnimation*> CGUIAnimationChain::ListedAnimations() const
{
    Qe_TListDoubleLinked<CGUIAnimation*> kAnimations;
    for (Qe_TIterator<AnimationInfo_t> it = m_kAnimationList.GetBegin(); it.IsValid(); ++it)
    {
        kAnimations.AddAtEnd((*it).m_pkAnimation);
    }
    return kAnimations;
}

void CGUIAnimationChain::DoAnimate(const Qe_Value&)
{
    // The wait has ended, so its bookkeeping is cleared before anything new arms another one.
    RemoveTimerCallback();
    m_uiOffsetRemaining = 0;
    m_uiOffsetSave = 0;
    // Only GetNextParallelAnimation sets this flag, so in chained mode this always starts the
    // entry under the cursor. In parallel mode, the end of the last group's wait stops everything
    // and plans the first group again; only a cyclic chain then starts it.
    if (m_bLastAnimationOfChain)
    {
        m_bLastAnimationOfChain = false;
        ResetAnimation();
        if (m_bCyclic)
        {
            StartNextAnimation();
        }
    }
    else
    {
        StartNextAnimation();
    }
}

void CGUIAnimationChain::StartAnimation()
{
    if (m_kAnimationList.IsEmpty())
    {
        Trace().Log("WARNING: ", "no animations contained in AnimationChain.\n", "", "");
        return;
    }
    // PauseAnimation and ContinueAnimation shift this start time by the span during which the
    // chain's wait was paused.
    m_uiStartTime = Timer().GetTime();
    m_bWaitPaused = false;
    m_uiExpiredTime = 0;
    if (m_eChainType == CHAINED_ANIMATION)
    {
        // Starting does not rewind the cursor; a rerun from the first entry needs something that
        // sets it back, such as AddAnimation or RemoveAllAnimations.
        if (m_uiNextChainedAnimation >= m_kAnimationList.GetQuantity())
        {
            return;
        }
        const Qe_UInt uiOffset = (*m_kAnimationList.GetAt(m_uiNextChainedAnimation)).m_uiOffset;
        if (uiOffset == 0)
        {
            StartNextAnimation();
        }
        else
        {
            ArmDelay(uiOffset);
        }
    }
    else if (m_eChainType == PARALLEL_ANIMATION)
    {
        // ResetAnimation plans the first group, so the offset read below is that group's: 0, or
        // the smallest offset in the list when no entry starts at 0.
        ResetAnimation();
        if (m_kNextParallelAnimations.IsEmpty())
        {
            return;
        }
        const Qe_UInt uiOffset = (*m_kNextParallelAnimations.GetBegin()).m_uiOffset;
        if (uiOffset == 0)
        {
            StartNextAnimation();
        }
        else
        {
            ArmDelay(uiOffset);
        }
    }
    else
    {
        LogInvalidMode();
    }
}

void CGUIAnimationChain::StartNextAnimation()
{
    if (m_eChainType == CHAINED_ANIMATION)
    {
        if (m_uiNextChainedAnimation < m_kAnimationList.GetQuantity())
        {
            CGUIAnimation* pkAnimation = (*m_kAnimationList.GetAt(m_uiNextChainedAnimation)).m_pkAnimation;
            // The cursor moves past the entry before the animation starts, so the entry at cursor
            // - 1 is the one OnStatusChanged treats as current when its report arrives.
            ++m_uiNextChainedAnimation;
            pkAnimation->StartAnimation();
        }
    }
    else if (m_eChainType == PARALLEL_ANIMATION)
    {
        // A copy: stopping and starting may report back to the chain.
        const Qe_TListDoubleLinked<AnimationInfo_t> kGroup(m_kNextParallelAnimations);
        for (Qe_TIterator<AnimationInfo_t> it = kGroup.GetBegin(); it.IsValid(); ++it)
        {
            // Entries that a report removed during this loop are skipped. StopAnimation comes
            // first, so an animation still running from an earlier cycle restarts from its
            // beginning.
            if (m_kAnimationList.Contains(*it))
            {
                (*it).m_pkAnimation->StopAnimation();
                (*it).m_pkAnimation->StartAnimation();
            }
        }
        // Plans the group after this one and arms the wait for it, or for the end of this group
        // when it is the last.
        GetNextParallelAnimation();
    }
    else
    {
        LogInvalidMode();
    }
}

Qe_Bool CGUIAnimationChain::GetNextAnimationStartOffset(Qe_UInt& ruiOffset) const
{
    // The list of a parallel chain is sorted by ascending offset, so the first offset above the
    // current one belongs to the next group. With offsets 0, 0 and 500 and a current offset of 0,
    // the result is 500.
    for (Qe_TIterator<AnimationInfo_t> it = m_kAnimationList.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).m_uiOffset > m_uiCurrentStartOffset)
        {
            ruiOffset = (*it).m_uiOffset;
            return true;
        }
    }
    // When there is no later group, only a cyclic, non-empty chain goes on to the next cycle.
    if (!m_bCyclic || m_kAnimationList.IsEmpty())
    {
        return false;
    }
    // A single entry is its own next group, so its offset comes back unchanged.
    if (m_kAnimationList.GetQuantity() == 1)
    {
        ruiOffset = m_uiCurrentStartOffset;
        return true;
    }
    // Because the list is sorted, the first smaller offset is the smallest one: from 500 in the
    // example, it is 0. When every entry shares the current offset, none is smaller and the result
    // is false. GetNextParallelAnimation then treats the group as the last, and DoAnimate restarts
    // it.
    for (Qe_TIterator<AnimationInfo_t> it = m_kAnimationList.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).m_uiOffset < m_uiCurrentStartOffset)
        {
            ruiOffset = (*it).m_uiOffset;
            return true;
        }
    }
    return false;
}

Qe_Bool CGUIAnimationChain::GetNextAnimationsForOffset(Qe_UInt uiOffset)
{
    // A pending group with the same offset is kept and only extended, so calling this again adds
    // new entries without duplicates; a group with another offset is replaced.
    if (!m_kNextParallelAnimations.IsEmpty() &&
        (*m_kNextParallelAnimations.GetBegin()).m_uiOffset != uiOffset)
    {
        m_kNextParallelAnimations.RemoveAll();
    }
    Qe_Bool bFound = false;
    for (Qe_TIterator<AnimationInfo_t> it = m_kAnimationList.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).m_uiOffset == uiOffset)
        {
            bFound = true;
            if (!m_kNextParallelAnimations.Contains(*it))
            {
                m_kNextParallelAnimations.AddAtEnd(*it);
            }
        }
    }
    // False when no listed entry has the offset.
    return bFound;
}

void CGUIAnimationChain::GetNextParallelAnimation()
{
    Qe_UInt uiNextOffset = 0;
    if (!GetNextAnimationStartOffset(uiNextOffset))
    {
        // The group just started is the last one: wait for the longest of it, then end or start over.
        m_bLastAnimationOfChain = true;
        // A last group of animations 200 and 350 long waits 350.
        Qe_UInt uiLongest = 0;
        for (Qe_TIterator<AnimationInfo_t> it = m_kNextParallelAnimations.GetBegin(); it.IsValid(); ++it)
        {
            const Qe_UInt uiDuration = (*it).m_pkAnimation->GetDuration();
            uiLongest = uiDuration > uiLongest ? uiDuration : uiLongest;
        }
        // Remembered like every other wait, so that a pause keeps what is left of it.
        ArmDelay(uiLongest);
        return;
    }
    // With offsets 0 and 300, and a 200-long animation at 300, GetDuration() is 500. From a
    // current offset of 0, the wait is 300 and the current offset becomes 300. From 300, a cyclic
    // chain gets 0 back and waits 500 - 300 = 200 before the cycle restarts.
    GetNextAnimationsForOffset(uiNextOffset);
    // A later offset is waited for from the start of the current group; the next cycle begins when the
    // chain's whole duration has passed (also for the one group of a cyclic chain that has only one).
    const Qe_UInt uiInterval = uiNextOffset > m_uiCurrentStartOffset ? uiNextOffset - m_uiCurrentStartOffset
                                                                     : GetDuration() - m_uiCurrentStartOffset;
    ArmDelay(uiInterval);
    // Updated only after the interval is computed, because the interval needs the offset of the
    // group that just started.
    m_uiCurrentStartOffset = uiNextOffset;
}

void CGUIAnimationChain::PlanFirstGroup()
{
    m_uiCurrentStartOffset = 0;
    // Planning starts from nothing, so leftovers of a previous run never join the first group.
    m_kNextParallelAnimations.RemoveAll();
    if (!GetNextAnimationsForOffset(0))
    {
        Qe_UInt uiOffset = 0;
        // With m_uiCurrentStartOffset at 0, this finds the smallest offset above 0; an empty chain
        // leaves the pending group empty.
        if (GetNextAnimationStartOffset(uiOffset))
        {
            m_uiCurrentStartOffset = uiOffset;
            GetNextAnimationsForOffset(uiOffset);
        }
    }
}

void CGUIAnimationChain::ResetAnimation()
{
    Qe_TListDoubleLinked<CGUIAnimation*> kAnimations = ListedAnimations();
    for (Qe_TIterator<CGUIAnimation*> it = kAnimations.GetBegin(); it.IsValid(); ++it)
    {
        // Stopping in chained mode may delete nothing but hands over to the next entry; the entry may
        // also have gone meanwhile.
        if (m_kAnimationList.Contains(AnimationInfo_t(*it, 0)))
        {
            (*it)->StopAnimation();
        }
    }
    // A chained chain keeps its cursor here; only a parallel one also drops its wait and replans.
    if (m_eChainType != PARALLEL_ANIMATION)
    {
        return;
    }
    RemoveTimerCallback();
    m_bLastAnimationOfChain = false;
    PlanFirstGroup();
}

void CGUIAnimationChain::StopAnimation()
{
    // Clearing the pause flag too means a paused chain counts as stopped afterwards.
    m_uiStartTime = 0;
    m_uiOffsetSave = 0;
    m_uiOffsetRemaining = 0;
    m_uiExpiredTime = 0;
    m_bWaitPaused = false;
    Qe_TListDoubleLinked<CGUIAnimation*> kAnimations = ListedAnimations();
    for (Qe_TIterator<CGUIAnimation*> it = kAnimations.GetBegin(); it.IsValid(); ++it)
    {
        if (m_kAnimationList.Contains(AnimationInfo_t(*it, 0)))
        {
            (*it)->StopAnimation();
        }
    }
    // The callback is removed after the animations were stopped, because in chained mode their
    // STOPPED reports may have armed the next entry's offset wait through OnStatusChanged.
    RemoveTimerCallback();
    // Stops once more and, in parallel mode, plans the first group so that a later StartAnimation
    // begins there.
    ResetAnimation();
}

Qe_Bool CGUIAnimationChain::IsAnimating() const
{
    if (HasTimerCallback())
    {
        return true;
    }
    for (Qe_TIterator<AnimationInfo_t> it = m_kAnimationList.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).m_pkAnimation->IsAnimating())
        {
            return true;
        }
    }
    return false;
}

Qe_Bool CGUIAnimationChain::IsPaused() const
{
    if (m_bWaitPaused)
    {
        return true;
    }
    for (Qe_TIterator<AnimationInfo_t> it = m_kAnimationList.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).m_pkAnimation->IsPaused())
        {
            return true;
        }
    }
    return false;
}

void CGUIAnimationChain::PauseAnimation()
{
    // Unregistered chains, chains with nothing running and chains already paused are left alone.
    if (m_uiID == 0 || !IsAnimating() || IsPaused())
    {
        return;
    }
    // Only a pending wait of the chain itself is suspended here; the animations are paused below.
    if (HasTimerCallback())
    {
        const Qe_UInt uiNow = Timer().GetTime();
        // The time since StartAnimation, restored by ContinueAnimation: started at 1000 and paused
        // at 1120 gives 120.
        m_uiExpiredTime = uiNow - m_uiStartTime;
        m_bWaitPaused = true;
        RemoveTimerCallback();
        // What is left of the wait, in both modes (also of the wait for the end of the last group).
        const Qe_UInt uiWaited = uiNow - m_uiOffsetSave;
        // A wait that had already run out keeps 0 rather than wrapping around, and
        // ContinueAnimation then arms it with no delay.
        m_uiOffsetRemaining = uiWaited < m_uiOffsetRemaining ? m_uiOffsetRemaining - uiWaited : 0;
        m_uiOffsetSave = 0;
    }
    Qe_TListDoubleLinked<CGUIAnimation*> kAnimations = ListedAnimations();
    for (Qe_TIterator<CGUIAnimation*> it = kAnimations.GetBegin(); it.IsValid(); ++it)
    {
        (*it)->PauseAnimation();
    }
}

void CGUIAnimationChain::ContinueAnimation()
{
    if (m_uiID == 0 || !IsPaused())
    {
        return;
    }
    if (m_bWaitPaused)
    {
        const Qe_UInt uiNow = Timer().GetTime();
        // The start time moves forward by the paused span: 120 expired and continued at 5000 gives
        // 4880.
        m_uiStartTime = uiNow - m_uiExpiredTime;
        m_uiExpiredTime = 0;
        m_bWaitPaused = false;
        // Re-arms only what was left of the wait, so the paused time does not count toward the
        // offset.
        ArmDelay(m_uiOffsetRemaining);
    }
    Qe_TListDoubleLinked<CGUIAnimation*> kAnimations = ListedAnimations();
    for (Qe_TIterator<CGUIAnimation*> it = kAnimations.GetBegin(); it.IsValid(); ++it)
    {
        (*it)->ContinueAnimation();
    }
}

void CGUIAnimationChain::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation)
{
    // A probe entry: equality compares only the animation pointer, so its offset 0 is never read.
    const AnimationInfo_t kEntry(pkAnimation, 0);
    if (m_bDestroying)
    {
        if (eStatus == CGUIAnimation::ANIMATION_DELETED)
        {
            // The empty loop removes every entry of the animation, since a chained list may name
            // it more than once.
            while (m_kAnimationList.Remove(kEntry))
            {
            }
            m_kNextParallelAnimations.Remove(kEntry);
        }
        return;
    }

    if (m_eChainType == PARALLEL_ANIMATION)
    {
        // In parallel mode the timer, not the end of an animation, moves the chain on; only a
        // deletion changes the plan.
        if (eStatus != CGUIAnimation::ANIMATION_DELETED)
        {
            return;
        }
        while (m_kAnimationList.Remove(kEntry))
        {
        }
        // Replanning is needed only when the deleted entry was the last one of the pending group;
        // a paused wait keeps the empty group as it is.
        if (m_kNextParallelAnimations.Remove(kEntry) && m_kNextParallelAnimations.IsEmpty())
        {
            if (HasTimerCallback())
            {
                // A running chain plans its next group again.
                GetNextParallelAnimation();
            }
            else if (!m_bWaitPaused)
            {
                // An idle chain only plans its first group; it does not start itself.
                PlanFirstGroup();
            }
        }
        return;
    }
    if (m_eChainType != CHAINED_ANIMATION)
    {
        return;
    }

    const Qe_UInt uiCount = m_kAnimationList.GetQuantity();
    // The reporting animation is current when its entry sits just behind the cursor. The last
    // entry never counts here, because the cursor then equals the count.
    Qe_Bool bCurrent = m_uiNextChainedAnimation > 0 && m_uiNextChainedAnimation < uiCount &&
                       (*m_kAnimationList.GetAt(m_uiNextChainedAnimation - 1)).m_pkAnimation == pkAnimation;
    // Cyclic wrap: with three entries, the cursor is 3 after the third starts. The third's
    // FINISHED report sets the cursor to 0 and is handled as the current one's, so the first entry
    // starts after its offset.
    if (m_bCyclic && eStatus == CGUIAnimation::ANIMATION_FINISHED && uiCount > 0 &&
        (*m_kAnimationList.GetEnd()).m_pkAnimation == pkAnimation)
    {
        m_uiStartTime = Timer().GetTime();
        m_uiNextChainedAnimation = 0;
        bCurrent = true;
    }
    if (eStatus == CGUIAnimation::ANIMATION_DELETED)
    {
        // Entries before the cursor shift it back; the entry under it lets the next one move up to it.
        Qe_UInt uiIndex = 0;
        // With entries A, B and C and the cursor at 2 while B runs, deleting B moves the cursor to
        // 1, where C now sits, and the block below starts C.
        for (Qe_TSafeIterator<AnimationInfo_t> it = m_kAnimationList.GetBeginSafe(); it.IsValid();)
        {
            if ((*it).m_pkAnimation == pkAnimation)
            {
                if (uiIndex < m_uiNextChainedAnimation)
                {
                    --m_uiNextChainedAnimation;
                }
                m_kAnimationList.Remove(it);
                ++it;
            }
            else
            {
                ++uiIndex;
                ++it;
            }
        }
    }
    // On stopped, finished or deleted, the next entry starts now, or after its offset, which
    // serves as its own delay.
    if (bCurrent && m_uiNextChainedAnimation < m_kAnimationList.GetQuantity() &&
        (eStatus == CGUIAnimation::ANIMATION_STOPPED || eStatus == CGUIAnimation::ANIMATION_FINISHED ||
         eStatus == CGUIAnimation::ANIMATION_DELETED))
    {
        const Qe_UInt uiOffset = (*m_kAnimationList.GetAt(m_uiNextChainedAnimation)).m_uiOffset;
        if (uiOffset == 0)
        {
            StartNextAnimation();
        }
        else
        {
            ArmDelay(uiOffset);
        }
    }
}

void CGUIAnimationChain::AddAnimation(CGUIAnimation* pkAnimation, Qe_UInt uiOffset)
{
    // A null animation adds nothing and is not observed.
    if (pkAnimation == nullptr)
    {
        return;
    }
    const AnimationInfo_t kEntry(pkAnimation, uiOffset);
    if (m_eChainType == CHAINED_ANIMATION)
    {
        m_kAnimationList.AddAtEnd(kEntry);
        // The cursor goes back to the first entry, so the next StartAnimation runs the whole chain
        // again.
        m_uiNextChainedAnimation = 0;
    }
    else if (m_eChainType == PARALLEL_ANIMATION)
    {
        Qe_TIterator<AnimationInfo_t> it = m_kAnimationList.GetBegin();
        // Skipping equal offsets places the new entry after its group, which keeps the ascending
        // order that GetNextAnimationStartOffset relies on.
        while (it.IsValid() && (*it).m_uiOffset <= uiOffset)
        {
            ++it;
        }
        if (it.IsValid())
        {
            m_kAnimationList.AddBefore(kEntry, it);
        }
        else
        {
            m_kAnimationList.AddAtEnd(kEntry);
        }

        // Without a pending wait, only the pending group is refreshed to the next offset after
        // m_uiCurrentStartOffset; StartAnimation replans from the first group anyway.
        if (!HasTimerCallback())
        {
            Qe_UInt uiNext = 0;
            if (GetNextAnimationStartOffset(uiNext))
            {
                GetNextAnimationsForOffset(uiNext);
            }
        }
        else if (!m_bLastAnimationOfChain && !m_kNextParallelAnimations.IsEmpty() &&
                 uiOffset < m_uiCurrentStartOffset)
        {
            // The chain waits for a later group. Where the chain stands now, on its own time scale:
            // the pending group's offset less what is left of the wait.
            const Qe_UInt uiNow = Timer().GetTime();
            const Qe_UInt uiElapsed = uiNow - m_uiOffsetSave;
            const Qe_UInt uiLeft = uiElapsed < m_uiOffsetRemaining ? m_uiOffsetRemaining - uiElapsed : 0;
            // A pending group at 1000 with 500 left puts the chain at 500. An entry at 700 is
            // still ahead, so it waits 500 - 300 = 200 and becomes the pending group. An entry at
            // 400 has already passed and is not started in this run. The first test keeps the
            // subtraction from wrapping.
            if (uiLeft <= m_uiCurrentStartOffset && uiOffset >= m_uiCurrentStartOffset - uiLeft)
            {
                // Still ahead: the new group comes first; wait for the time left until its offset.
                const Qe_UInt uiWait = uiLeft - (m_uiCurrentStartOffset - uiOffset);
                m_uiCurrentStartOffset = uiOffset;
                m_kNextParallelAnimations.RemoveAll();
                GetNextAnimationsForOffset(uiOffset);
                ArmDelay(uiWait);
            }
        }
    }
    // Observing the animation is what lets OnStatusChanged move the chain on; a pointer that is
    // already listed is not refused.
    pkAnimation->AddAnimationObserver(this);
}

void CGUIAnimationChain::RemoveAnimation(CGUIAnimation* pkAnimation)
{
    // Refused silently while the chain's wait or any of its animations runs.
    if (pkAnimation == nullptr || IsAnimating())
    {
        return;
    }
    const AnimationInfo_t kEntry(pkAnimation, 0);
    Qe_UInt uiIndex = 0;
    for (Qe_TSafeIterator<AnimationInfo_t> it = m_kAnimationList.GetBeginSafe(); it.IsValid();
         ++it, ++uiIndex)
    {
        if ((*it).m_pkAnimation == pkAnimation)
        {
            // An entry before the cursor shifts the cursor back, so it still points at the same
            // next entry.
            if (uiIndex < m_uiNextChainedAnimation)
            {
                --m_uiNextChainedAnimation;
            }
            m_kAnimationList.Remove(it);
            break;
        }
    }
    // The pending group loses the entry too, but it is not replanned.
    m_kNextParallelAnimations.Remove(kEntry);
}

void CGUIAnimationChain::RemoveAllAnimations()
{
    // The animations are neither stopped nor deleted; the chain only lets go of them.
    m_kAnimationList.RemoveAll();
    m_kNextParallelAnimations.RemoveAll();
    m_uiNextChainedAnimation = 0;
    RemoveTimerCallback();
}

Qe_UInt CGUIAnimationChain::GetDuration() const
{
    Qe_UInt uiDuration = 0;
    for (Qe_TIterator<AnimationInfo_t> it = m_kAnimationList.GetBegin(); it.IsValid(); ++it)
    {
        // The end of whichever entry ends last, in either mode: offsets 0 and 300 with durations
        // 400 and 200 give 500.
        const Qe_UInt uiEnd = (*it).m_uiOffset + (*it).m_pkAnimation->GetDuration();
        uiDuration = uiEnd > uiDuration ? uiEnd : uiDuration;
    }
    return uiDuration;
}

CGUIAnimation* CGUIAnimationChain::GetAnimation(Qe_UInt uiAnimationID) const
{
    for (Qe_TIterator<AnimationInfo_t> it = m_kAnimationList.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).m_pkAnimation->GetID() == uiAnimationID)
        {
            return (*it).m_pkAnimation;
        }
    }
    return nullptr;
}

void CGUIAnimationChain::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("AnimationChain");
    const Qe_UInt uiVersion = static_cast<Qe_UInt>(rkReader.ReadInt(XMLTAG_CLASSVERSION));
    // Streams newer than this class are refused with a streaming exception; older ones are read
    // with defaults for the fields they lack.
    if (uiVersion > ANIMATION_CHAIN_CLASS_VERSION)
    {
        Trace().Log(
            "ERROR: ",
            Qe_String("CGUIAnimationChain::ReadFromStream: Incompatible class version! Current version is ") +
                Qe_String(ANIMATION_CHAIN_CLASS_VERSION) + ", read version is " + Qe_String(uiVersion) +
                ".\n",
            "GUIAnimationChain", Qe_String(__LINE__));
        throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
    }
    const Qe_UInt uiType = static_cast<Qe_UInt>(rkReader.ReadInt("ChainType"));
    // The stored ID replaces the one Init got, as a plain write without the handler's collision
    // check.
    m_uiID = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationChainID"));
    m_uiStartTime = 0;
    // A negative type wraps to a large unsigned value, so it also takes this fallback.
    if (uiType > static_cast<Qe_UInt>(CHAINED_ANIMATION))
    {
        Trace().Log("ERROR: ",
                    "CGUIAnimationChain::ReadFromStream: Read invalid chain type. Using CHAINED_ANIMATION as "
                    "default",
                    "GUIAnimationChain", Qe_String(__LINE__));
        m_eChainType = CHAINED_ANIMATION;
    }
    else
    {
        m_eChainType = static_cast<AnimationChain_t>(uiType);
    }
    // Version 1 streams have no cyclic flag, so the value from construction stays.
    if (uiVersion >= 2)
    {
        m_bCyclic = rkReader.ReadBool("CyclicAnimation");
    }
    const Qe_UInt uiCount = static_cast<Qe_UInt>(rkReader.ReadInt("NofAnimations"));
    // An entry holds at least its animation ID and offset.
    rkReader.CheckItemCount(uiCount, 2, "Animation");
    // Entries from before the read are dropped first, so the stream's list replaces them.
    RemoveAllAnimations();
    CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        rkReader.DeleteCommentTag("Animation");
        CGUIAnimation* pkAnimation =
            rkHandler.GetAnimation(static_cast<Qe_UInt>(rkReader.ReadInt("AnimationID")));
        const Qe_UInt uiOffset = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationOffset"));
        // The offset is read even when the ID is unknown, so the reader stays at the right item.
        AddAnimation(pkAnimation, uiOffset);
        rkReader.DeleteCommentTag("/Animation");
    }
    rkReader.DeleteCommentTag("/AnimationChain");
    // Stops everything and, in parallel mode, plans the first group of the new list.
    ResetAnimation();
}

void CGUIAnimationChain::WriteToStream(Qe_Bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("AnimationChain");
    rkWriter.WriteInt(static_cast<Qe_Int>(ANIMATION_CHAIN_CLASS_VERSION), XMLTAG_CLASSVERSION);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eChainType), "ChainType");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiID), "AnimationChainID");
    // The cyclic flag is always written, so every element written here is a version 2 one.
    rkWriter.WriteBool(m_bCyclic, "CyclicAnimation");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_kAnimationList.GetQuantity()), "NofAnimations");
    // Fields are written in the order ReadFromStream reads them, and the count must match the
    // entries that follow.
    for (Qe_TIterator<AnimationInfo_t> it = m_kAnimationList.GetBegin(); it.IsValid(); ++it)
    {
        rkWriter.WriteCommentTag("Animation");
        rkWriter.WriteInt(static_cast<Qe_Int>((*it).m_pkAnimation->GetID()), "AnimationID");
        rkWriter.WriteInt(static_cast<Qe_Int>((*it).m_uiOffset), "AnimationOffset");
        rkWriter.WriteCommentTag("/Animation");
    }
    rkWriter.WriteCommentTag("/AnimationChain");
}
