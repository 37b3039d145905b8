/*
 * Keeps every live safe pointer in one static register, so that the object destructor's
 * notification can null each pointer targeting the dying object. Constructors append, the
 * destructor removes all of this pointer's entries, and assignment changes only the target.
 */
#include "core/SafeGUIObjectPtr.h"

Qe_TListDoubleLinked<CSafeGUIObjectPtr*> CSafeGUIObjectPtr::ms_kSafeGUIObjectPointerList;

CSafeGUIObjectPtr::CSafeGUIObjectPtr() : m_ptr(nullptr)
{
    Register();
}

CSafeGUIObjectPtr::CSafeGUIObjectPtr(CGUIObject* pkObject) : m_ptr(pkObject)
{
    Register();
}

CSafeGUIObjectPtr::CSafeGUIObjectPtr(const CSafeGUIObjectPtr& kOther) : m_ptr(kOther.m_ptr)
{
    Register();
}

CSafeGUIObjectPtr::~CSafeGUIObjectPtr()
{
    m_ptr = nullptr;
    // Every entry goes, so a pointer registered twice leaves nothing dangling in the register.
    while (ms_kSafeGUIObjectPointerList.Remove(this))
    {
    }
}

// The register is left alone: this pointer was listed when it was constructed.
CSafeGUIObjectPtr& CSafeGUIObjectPtr::operator=(const CSafeGUIObjectPtr& kOther)
{
    m_ptr = kOther.m_ptr;
    return *this;
}

CSafeGUIObjectPtr& CSafeGUIObjectPtr::operator=(CGUIObject* pkObject)
{
    m_ptr = pkObject;
    return *this;
}

void CSafeGUIObjectPtr::Register()
{
    ms_kSafeGUIObjectPointerList.AddAtEnd(this);
}

void CSafeGUIObjectPtr::NotifyOfDestruction(const CGUIObject* pkObject)
{
    for (Qe_TListDoubleLinked<CSafeGUIObjectPtr*>::Iterator kIter = ms_kSafeGUIObjectPointerList.GetBegin();
         kIter.IsValid(); ++kIter)
    {
        // The walk does not stop at the first match, since several safe pointers may target one
        // object.
        if ((*kIter)->m_ptr == pkObject)
        {
            (*kIter)->m_ptr = nullptr;
        }
    }
}
