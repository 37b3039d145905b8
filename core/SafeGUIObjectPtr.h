// A pointer to an object of the tree that becomes null when that object is destroyed. Every safe
// pointer of the process is listed in one register; the object destructor clears the pointers that
// target the dying object. Main thread only.
#ifndef SAFEGUIOBJECTPTR_H
#define SAFEGUIOBJECTPTR_H

#include "base/Qe_TList_doubleLinked.h"

class CGUIObject;

class CSafeGUIObjectPtr
{
public:
    CSafeGUIObjectPtr();
    explicit CSafeGUIObjectPtr(CGUIObject* pkObject);
    // A second safe pointer to the same target; it registers itself like any other.
    CSafeGUIObjectPtr(const CSafeGUIObjectPtr& kOther);
    ~CSafeGUIObjectPtr();

    // Takes the other's target; the register is not touched.
    CSafeGUIObjectPtr& operator=(const CSafeGUIObjectPtr& kOther);
    CSafeGUIObjectPtr& operator=(CGUIObject* pkObject);

    operator CGUIObject*() const { return m_ptr; }
    CGUIObject& operator*() const { return *m_ptr; }
    CGUIObject* operator->() const { return m_ptr; }
    CGUIObject* get() const { return m_ptr; }

    // Target null.
    void Reset() { m_ptr = nullptr; }

    // Appends this pointer to the register (the constructors do).
    void Register();

private:
    friend class CGUIObject;
    // Tests count the register (a screen change must leave no pointer behind).
    friend class CGUIFrameworkCounts;

    // Every registered pointer that targets the object becomes null; only the object destructor
    // calls this.
    static void NotifyOfDestruction(const CGUIObject* pkObject);

    CGUIObject* m_ptr;

    static Qe_TListDoubleLinked<CSafeGUIObjectPtr*> ms_kSafeGUIObjectPointerList;
};

#endif // SAFEGUIOBJECTPTR_H
