// Tells the code that is walking through an object whether that object was destroyed by something
// the walk called. A dispatch declares a flag on its stack frame and registers it; the destructor
// sets every registered flag, so after each call out the dispatch checks its flag and, when set,
// returns without touching the object again.
//
// Dispatches may nest (a call out may start another dispatch on the same object): the flags form a
// stack through the dispatch frames, and destruction reaches all of them, not only the innermost.
#ifndef GUIDELETENOTIFICATION_H
#define GUIDELETENOTIFICATION_H

#include "base/Qe_Types.h"

class CGUIDeleteNotification
{
public:
    // One dispatch's flag; lives on the dispatching function's stack.
    struct DeletedFlag_t
    {
        Qe_Bool m_bDeleted = false;
        DeletedFlag_t* m_pkOuter = nullptr;
    };

    CGUIDeleteNotification() : m_pkDeletedFlag(nullptr) {}
    // Sets the flag of every dispatch in progress.
    virtual ~CGUIDeleteNotification();

protected:
    // Registers a flag for the lifetime of one dispatch: pushed on construction, popped on
    // destruction unless the object was destroyed meanwhile (also when an exception leaves the
    // dispatch, so no flag outlives its frame).
    class CDispatchScope
    {
    public:
        explicit CDispatchScope(CGUIDeleteNotification& rkOwner) : m_rkOwner(rkOwner), m_kFlag()
        {
            m_rkOwner.InitDeletedFlag(m_kFlag);
        }
        ~CDispatchScope()
        {
            if (!m_kFlag.m_bDeleted)
            {
                m_rkOwner.ResetDeletedFlag(m_kFlag);
            }
        }
        // True once the owner is destroyed: it must not be touched any more.
        Qe_Bool OwnerDeleted() const { return m_kFlag.m_bDeleted; }

    private:
        CDispatchScope(const CDispatchScope&) = delete;
        CDispatchScope& operator=(const CDispatchScope&) = delete;

        CGUIDeleteNotification& m_rkOwner;
        DeletedFlag_t m_kFlag;
    };

    // Clears the flag and pushes it as the innermost dispatch's.
    void InitDeletedFlag(DeletedFlag_t& rkFlag);
    // Pops the flag; called only while the object still exists (its flag is clear).
    void ResetDeletedFlag(DeletedFlag_t& rkFlag);

private:
    CGUIDeleteNotification(const CGUIDeleteNotification&) = delete;
    CGUIDeleteNotification& operator=(const CGUIDeleteNotification&) = delete;

    // The innermost dispatch's flag; null when no dispatch runs.
    DeletedFlag_t* m_pkDeletedFlag;
};

#endif // GUIDELETENOTIFICATION_H
