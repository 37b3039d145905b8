// The data pool: named values shared between controls, commands and the application, with change
// notifications delivered on the main thread.
//
// For now this holds only the static entry points the root object and the object base call; the
// entries, the bindings and the notification queue come with the data pool itself. The pool is
// therefore always empty: nothing is bound and no notification is ever pending.
#ifndef GUIDATAPOOL_H
#define GUIDATAPOOL_H

#include "Qe_Types.h"

class CGUIObject;

class CGUIDataPool
{
public:
    // Makes the pool ready and empty; called by the root's construction.
    static void Init() {}
    // Forgets all registrations and deletes every entry; called by the root's destructor.
    static void DeInit() {}
    // Delivers the pending change notifications on the main thread.
    static void ProcessNotifications() {}
    static Qe_UInt GetNumberOfPendingNotifications() { return 0; }
    // Binds the entries registered for the object's ID to the object; null objects and objects
    // without ID are ignored.
    static void NotifyOfCreation(CGUIObject*) {}

private:
    CGUIDataPool() = delete;
};

#endif // GUIDATAPOOL_H
