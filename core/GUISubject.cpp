#include "core/GUISubject.h"

#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"
#include "core/utils/GUITrace.h"

namespace
{
// One error line with this file and the given line as its source location.
void LogError(const Qe_String& kMessage, int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GUISubject",
                                                       Qe_String(static_cast<Qe_Int>(iLine)));
}
} // namespace

CGUISubject::CGUISubject() : m_pObserverList() {}

CGUISubject::~CGUISubject()
{
    ClearObservers();
}

void CGUISubject::AddObserver(CGUIObserver* pObserver)
{
    if (pObserver == nullptr)
    {
        LogError("CGUISubject::AddObserver: Trying to add NULL pointer.\n", __LINE__);
        return;
    }
    m_pObserverList.AddUniqueAtEnd(pObserver);
    pObserver->AddSubject(this);
}

void CGUISubject::RemoveObserver(CGUIObserver* pObserver)
{
    if (pObserver == nullptr)
    {
        LogError("CGUISubject::RemoveObserver: Trying to remove NULL pointer.\n", __LINE__);
        return;
    }
    m_pObserverList.Remove(pObserver);
    pObserver->RemoveSubject(this);
}

void CGUISubject::ClearObservers()
{
    // The list is emptied only after the whole walk: an auto-delete observer that deletes itself
    // on RemoveSubject no longer lists this subject, so its destructor leaves this list alone. The
    // walk is safe all the same, since an observer may unregister others from here.
    Qe_TSafeIterator<CGUIObserver*> it = m_pObserverList.GetBeginSafe();
    while (it.IsValid())
    {
        (*it)->RemoveSubject(this);
        ++it;
    }
    m_pObserverList.RemoveAll();
}

template <class Notify>
void CGUISubject::NotifyAll(Notify fnNotify)
{
    // The safe iterator follows the list while observers come and go under it; its destructor
    // unregisters it, also when an observer throws.
    Qe_TSafeIterator<CGUIObserver*> it = m_pObserverList.GetBeginSafe();
    while (it.IsValid())
    {
        fnNotify(*it);
        // From a gap left by an observer that went away during its call, this moves on to the
        // observer that followed it.
        ++it;
    }
}

void CGUISubject::NotifyObservers()
{
    NotifyAll([](CGUIObserver* pObserver) { pObserver->OnNotification(); });
}

void CGUISubject::NotifyObservers(const Qe_String& kMessage)
{
    NotifyAll([&kMessage](CGUIObserver* pObserver) { pObserver->OnNotification(kMessage); });
}

void CGUISubject::NotifyObservers(const CGUIObject* pkUpdatedObject)
{
    NotifyAll([pkUpdatedObject](CGUIObserver* pObserver) { pObserver->OnNotification(pkUpdatedObject); });
}

void CGUISubject::NotifyObservers(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject,
                                  Qe_UInt uiX, Qe_UInt uiY)
{
    NotifyAll([&](CGUIObserver* pObserver)
              { pObserver->OnNotification(kObservedValue, pkUpdatedObject, uiX, uiY); });
}

void CGUISubject::NotifyOfObserverDestruction(CGUIObserver* pObserver)
{
    m_pObserverList.Remove(pObserver);
}

const Qe_TListDoubleLinked<CGUIObserver*>& CGUISubject::GetObserverList() const
{
    return m_pObserverList;
}
