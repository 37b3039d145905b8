#include "core/GUIObserver.h"

#include "core/GUISubject.h"

CGUIObserver::CGUIObserver() : m_kSubjectList(), m_bAutoDelete(false) {}

CGUIObserver::~CGUIObserver()
{
    for (Qe_TIterator<CGUISubject*> it = m_kSubjectList.GetBegin(); it.IsValid(); ++it)
    {
        (*it)->NotifyOfObserverDestruction(this);
    }
    m_kSubjectList.RemoveAll();
}

void CGUIObserver::OnNotification() {}

void CGUIObserver::OnNotification(const Qe_String&) {}

void CGUIObserver::OnNotification(const CGUIObject*) {}

void CGUIObserver::OnNotification(const CGUIValue&, const CGUIObject*, Qe_UInt, Qe_UInt) {}

void CGUIObserver::RemoveSubject(CGUISubject* pkSubject)
{
    // Only a removal that takes away the last subject ends an auto-delete observer: one that was
    // never registered, or is told about a subject it does not have, stays alive.
    if (m_kSubjectList.Remove(pkSubject) && m_bAutoDelete && m_kSubjectList.IsEmpty())
    {
        delete this;
    }
}

void CGUIObserver::AddSubject(CGUISubject* pkSubject)
{
    m_kSubjectList.AddUnique(pkSubject);
}

void CGUIObserver::SetAutoDelete(Qe_Bool bAutoDelete)
{
    m_bAutoDelete = bAutoDelete;
}

const Qe_TListDoubleLinked<CGUISubject*>& CGUIObserver::GetSubjectList() const
{
    return m_kSubjectList;
}
