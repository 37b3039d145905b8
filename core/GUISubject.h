// Sending side of the notification pair. A subject notifies its observers in registration order;
// an observer may unregister itself or others, register new ones, or delete itself while it is
// being notified, and the pass goes on with the observer that then follows. A subject notified from
// several threads guards its list by overriding the three calls that change it.
#ifndef GUISUBJECT_H
#define GUISUBJECT_H

#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGUIObject;
class CGUIObserver;
class CGUIValue;
class Qe_String;

class CGUISubject
{
public:
    CGUISubject();
    // Lets every observer go (ClearObservers).
    virtual ~CGUISubject();

    // Appends the observer unless it is listed already; in both cases tells it AddSubject(this).
    // A null observer is refused with an error line.
    virtual void AddObserver(CGUIObserver* pObserver);
    // Takes the observer off the list (if it is there) and tells it RemoveSubject(this), which may
    // delete an auto-delete observer. A null observer is refused with an error line.
    virtual void RemoveObserver(CGUIObserver* pObserver);
    // Tells every observer RemoveSubject(this), in order, then empties the list.
    void ClearObservers();

    // Each calls the matching OnNotification of every observer, in order, with the arguments
    // unchanged. An exception out of an observer ends the pass and reaches the caller.
    void NotifyObservers();
    void NotifyObservers(const Qe_String& kMessage);
    void NotifyObservers(const CGUIObject* pkUpdatedObject);
    void NotifyObservers(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, Qe_UInt uiX,
                         Qe_UInt uiY);

    // Forgets a destroyed observer without calling it back.
    virtual void NotifyOfObserverDestruction(CGUIObserver* pObserver);

    const Qe_TListDoubleLinked<CGUIObserver*>& GetObserverList() const;

private:
    CGUISubject(const CGUISubject&) = delete;
    CGUISubject& operator=(const CGUISubject&) = delete;

    template <class Notify>
    void NotifyAll(Notify fnNotify);

    Qe_TListDoubleLinked<CGUIObserver*> m_pObserverList;
};

#endif // GUISUBJECT_H
