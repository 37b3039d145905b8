/*
 * Runs the shared life of every transition. StartTransition lists the source and destination in
 * ms_kUsedTransObjList and the transition in ms_kRunningTransitions, turns input off, calls the
 * kind's InitTransition and registers the timer callback. DoAnimate then adds the elapsed time on
 * each tick and hands the kind a progress. At the end it releases both lists, turns input back on
 * and deletes or hides the source. Before a list is searched, each running transition checks its
 * safe pointers, so a destroyed object leaves the list and its transition ends through
 * EndAfterLosingAnObject at its next step.
 */
#include "dynamics/transitions/GUITransitionBase.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"

#include <vector>

// Holds one entry per role, so an object that is both source and destination of one transition
// appears twice; IsListedByAnother counts on that.
ObjectPtrList CGUITransitionBase::ms_kUsedTransObjList;
Qe_TListDoubleLinked<CGUITransitionBase*> CGUITransitionBase::ms_kRunningTransitions;

namespace
{
// Writes the message to the component manager's trace, with the file name and the given source
// line.
void LogError(const Qe_Char* pcMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", pcMessage, "GUITransitionBase", Qe_String(iLine));
}
} // namespace

// The frame rate starts at 60, which gives a step every 16 ms; a kind may set its own rate in its
// constructor.
CGUITransitionBase::CGUITransitionBase(Qe_UInt uiTransitionTime, Qe_Bool bAutoDelete)
    : CGUIObject(), m_pkParent(nullptr), m_pkSource(nullptr), m_pkDest(nullptr), m_uiFrameRate(60),
      m_vElapsed(0), m_uiTransitionTime(uiTransitionTime), m_bDeleteSrc(false), m_bAutoDelete(bAutoDelete),
      m_bTransitionActive(false), m_pkListedSource(nullptr), m_pkListedDest(nullptr), m_bSourceLost(false),
      m_bDestLost(false)
{
}

CGUITransitionBase::~CGUITransitionBase()
{
    if (m_bTransitionActive)
    {
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
        ReleaseObjects();
        CGUIComponentManager::GetInstance().GetEventHandler().SetDisableEventHandling(false);
        m_bTransitionActive = false;
    }
    ms_kRunningTransitions.Remove(this);
}

Qe_UInt CGUITransitionBase::GetStepInterval() const
{
    // Integer division: 60 gives 16 ms, 3 gives 333 ms, a rate of 0 gives 1000 ms, and a rate
    // above 1000 gives 0, which the next line raises to 1 so the timer never gets an interval of
    // 0.
    const Qe_UInt uiInterval = m_uiFrameRate != 0 ? 1000u / m_uiFrameRate : 1000u;
    return uiInterval != 0 ? uiInterval : 1u;
}

Qe_Bool CGUITransitionBase::IsObjectInTransition(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return false;
    }
    // Run first, so that an object made at a dead object's address is not reported as in
    // transition.
    ForgetAllDestroyedObjects();
    return ms_kUsedTransObjList.Contains(const_cast<CGUIObject*>(pkObject));
}

void CGUITransitionBase::DeleteRunningSelfOwnedTransitions()
{
    // Collected first: each one takes itself out of the list of running transitions as it goes.
    std::vector<CGUITransitionBase*> apkSelfOwned;
    for (Qe_TIterator<CGUITransitionBase*> kIter = ms_kRunningTransitions.GetBegin(); kIter.IsValid();
         ++kIter)
    {
        if ((*kIter)->m_bAutoDelete)
        {
            apkSelfOwned.push_back(*kIter);
        }
    }
    for (CGUITransitionBase* pkTransition : apkSelfOwned)
    {
        delete pkTransition;
    }
}

void CGUITransitionBase::StartTransition(CGUIObject* pkSource, CGUIObject* pkDest, Qe_Bool bDeleteSrc)
{
    ForgetAllDestroyedObjects();
    // Both checks come before ReleaseObjects, so a refused restart leaves the earlier run listed
    // and running.
    if (pkSource != nullptr && IsListedByAnother(pkSource))
    {
        LogError(" Transition source is already part of a transition. Transition is aborted \n", __LINE__);
        return;
    }
    if (pkDest != nullptr && IsListedByAnother(pkDest))
    {
        LogError(" Transition destination is already part of a transition. Transition is aborted \n", __LINE__);
        return;
    }
    // Started again while it runs: the objects of the earlier run are given up.
    ReleaseObjects();
    if (pkSource != nullptr)
    {
        ms_kUsedTransObjList.AddAtEnd(pkSource);
    }
    if (pkDest != nullptr)
    {
        ms_kUsedTransObjList.AddAtEnd(pkDest);
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Removed before it is added again at the end, so a restart leaves the timer with a single
    // callback for this transition.
    rkRegistry.GetTimer().RemoveAnimationCallback(this);
    m_pkSource = pkSource;
    m_pkDest = pkDest;
    m_pkListedSource = pkSource;
    m_pkListedDest = pkDest;
    m_bSourceLost = false;
    m_bDestLost = false;
    // ReleaseObjects above took the transition out of the running list, so after a restart it is
    // listed once.
    ms_kRunningTransitions.AddAtEnd(this);
    // The kinds get the source's parent, or the root when there is no source.
    m_pkParent = pkSource != nullptr ? pkSource->GetParent() : &CGUI::GetInstance();
    m_vElapsed = 0;
    m_bDeleteSrc = bDeleteSrc;
    m_bTransitionActive = true;
    // Input is switched off and the kind set up before the callback is registered, so the first
    // tick finds the transition ready.
    rkRegistry.GetEventHandler().SetDisableEventHandling(true);
    InitTransition();
    rkRegistry.GetTimer().AddAnimationCallback(GetStepInterval(), this);
}

void CGUITransitionBase::SetTransitionTime(Qe_UInt uiTransitionTime)
{
    if (m_bTransitionActive)
    {
        LogError(" Cannot change transition time while transition is in progress. \n", __LINE__);
        return;
    }
    m_uiTransitionTime = uiTransitionTime;
}

void CGUITransitionBase::DoAnimate(const Qe_Value& vTimes)
{
    if (!m_bTransitionActive)
    {
        return;
    }
    if (LostAnObject())
    {
        EndAfterLosingAnObject();
        return;
    }
    const Qe_Value vDuration = static_cast<Qe_Value>(m_uiTransitionTime);
    // The timer hands -1 only for an interval of 0, which a transition never registers; a negative
    // factor must not move the time backwards.
    const Qe_Value vFactor = vTimes > 0 ? vTimes : 0;
    // Example: interval 16, vTimes 2 and 480 of 500 ms gone give 32 + 480 = 512, which is clamped
    // to 500 and ends the transition on this tick; with 400 ms gone the result is 432, a progress
    // of 0.864.
    Qe_Value vElapsed = static_cast<Qe_Value>(GetStepInterval()) * vFactor + m_vElapsed;
    if (!(vElapsed < vDuration))
    {
        vElapsed = vDuration;
    }
    m_vElapsed = vElapsed;
    if (vElapsed < vDuration)
    {
        UpdateTransition(vElapsed / vDuration);
        return;
    }

    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The callback goes first, so no further tick reaches the transition while it ends or after it
    // deletes itself.
    rkRegistry.GetTimer().RemoveAnimationCallback(this);
    // The last step shows the end exactly, also for a transition of no length.
    UpdateTransition(1.0f);
    EndTransition();
    rkRegistry.GetEventHandler().SetDisableEventHandling(false);
    ReleaseObjects();
    if (m_pkSource != nullptr)
    {
        if (m_bDeleteSrc)
        {
            // The field is cleared before the delete, so it never holds the address of a deleted
            // object.
            CGUIObject* pkSource = m_pkSource.get();
            m_pkSource = nullptr;
            delete pkSource;
        }
        else
        {
            m_pkSource->SetInvisible(true);
        }
    }
    m_bTransitionActive = false;
    if (m_bAutoDelete)
    {
        // This is the last statement, so no member is touched after the delete.
        delete this;
    }
}

void CGUITransitionBase::ReleaseObjects()
{
    // The fields are cleared, so a later call (the destructor after an end, for example) removes
    // nothing more from ms_kUsedTransObjList.
    if (m_pkListedSource != nullptr)
    {
        ms_kUsedTransObjList.Remove(m_pkListedSource);
        m_pkListedSource = nullptr;
    }
    if (m_pkListedDest != nullptr)
    {
        ms_kUsedTransObjList.Remove(m_pkListedDest);
        m_pkListedDest = nullptr;
    }
    ms_kRunningTransitions.Remove(this);
}

void CGUITransitionBase::ForgetDestroyedObjects()
{
    // A listed address with a null safe pointer means the object was destroyed. A null listed
    // address means the role was never filled or is already forgotten, so nothing is marked lost
    // twice.
    if (m_pkListedSource != nullptr && m_pkSource == nullptr)
    {
        ms_kUsedTransObjList.Remove(m_pkListedSource);
        m_pkListedSource = nullptr;
        m_bSourceLost = true;
    }
    if (m_pkListedDest != nullptr && m_pkDest == nullptr)
    {
        ms_kUsedTransObjList.Remove(m_pkListedDest);
        m_pkListedDest = nullptr;
        m_bDestLost = true;
    }
}

void CGUITransitionBase::ForgetAllDestroyedObjects()
{
    for (Qe_TIterator<CGUITransitionBase*> kIter = ms_kRunningTransitions.GetBegin(); kIter.IsValid();
         ++kIter)
    {
        (*kIter)->ForgetDestroyedObjects();
    }
}

Qe_Bool CGUITransitionBase::IsListedByAnother(const CGUIObject* pkObject) const
{
    // Example: an object listed twice, once as this transition's source, gives 2 > 1 and counts as
    // listed by another. The same object as both source and destination of this transition gives 2
    // entries and 2 of its own, so it does not count.
    Qe_UInt uiListed = 0;
    for (ObjectPtrList::Iterator kIter = ms_kUsedTransObjList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if (*kIter == pkObject)
        {
            ++uiListed;
        }
    }
    const Qe_UInt uiOwn = (m_pkListedSource == pkObject ? 1u : 0u) + (m_pkListedDest == pkObject ? 1u : 0u);
    return uiListed > uiOwn;
}

Qe_Bool CGUITransitionBase::LostAnObject()
{
    // Called on every tick, so a loss is noticed at the first step after it.
    ForgetDestroyedObjects();
    return m_bSourceLost || m_bDestLost;
}

void CGUITransitionBase::EndAfterLosingAnObject()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.GetTimer().RemoveAnimationCallback(this);
    // Without a destination the source stays where it was before the transition, and is kept: it is
    // all there is to show. Without a source the destination is shown as at the end. A transition of
    // no length is not stepped back to its start: it has shown no step yet, and its eased values at
    // the start are its end values (a simple blend would leave the source transparent).
    if (!m_bDestLost)
    {
        UpdateTransition(1.0f);
    }
    else if (m_uiTransitionTime != 0)
    {
        UpdateTransition(0.0f);
    }
    EndTransition();
    if (m_pkSource != nullptr)
    {
        // A kind may have hidden the source while the destination took over (the rotation does).
        m_pkSource->SetInvisible(false);
        m_pkSource->InvalidateArea();
    }
    rkRegistry.GetEventHandler().SetDisableEventHandling(false);
    ReleaseObjects();
    m_bTransitionActive = false;
    if (m_bAutoDelete)
    {
        delete this;
    }
}

Qe_Value CGUITransitionBase::Ease(CGUIEasing::EasingType_t eType, Qe_Value vTime, Qe_Value vBegin,
                                  Qe_Value vChange, Qe_Value vDuration)
{
    // The negated test also treats a NaN duration as none. Example: fading from 255 by -255 with a
    // duration of 0 gives 0 at once. EASE_NONE is handed to the easing even without a duration.
    if (!(vDuration > 0) && eType != CGUIEasing::EASE_NONE)
    {
        return vBegin + vChange;
    }
    CGUIEasing kEasing;
    return kEasing(eType, vTime, vBegin, vChange, vDuration);
}

Qe_UByte CGUITransitionBase::ToAlpha(Qe_Value vAlpha)
{
    // The negated test sends NaN to 0 as well. Examples: -3.7 gives 0, 127.9 gives 127 and 300
    // gives 255.
    if (!(vAlpha > 0))
    {
        return 0;
    }
    if (vAlpha >= 255.0f)
    {
        return 255;
    }
    return static_cast<Qe_UByte>(static_cast<Qe_Int>(vAlpha));
}
