// Receiving side of the notification pair. An observer keeps the subjects it is registered with,
// so that it can leave all of them when it is destroyed.
#ifndef GUIOBSERVER_H
#define GUIOBSERVER_H

#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGUIObject;
class CGUISubject;
class CGUIValue;
class Qe_String;

class CGUIObserver
{
public:
    CGUIObserver();
    // Tells every subject it is registered with to forget it (without calling it back).
    virtual ~CGUIObserver();

    // The four notifications a subject can send; they do nothing here, subclasses override the ones
    // they listen to.
    virtual void OnNotification();
    virtual void OnNotification(const Qe_String& kMessage);
    virtual void OnNotification(const CGUIObject* pkUpdatedObject);
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject,
                                Qe_UInt uiX, Qe_UInt uiY);

    // Called by a subject that lets this observer go. An auto-delete observer deletes itself when
    // this takes away its last subject: the caller must not touch it afterwards.
    virtual void RemoveSubject(CGUISubject* pkSubject);
    // Called by a subject that registers this observer; a subject is listed once.
    virtual void AddSubject(CGUISubject* pkSubject);

    void SetAutoDelete(Qe_Bool bAutoDelete);
    const Qe_TListDoubleLinked<CGUISubject*>& GetSubjectList() const;

private:
    CGUIObserver(const CGUIObserver&) = delete;
    CGUIObserver& operator=(const CGUIObserver&) = delete;

    Qe_TListDoubleLinked<CGUISubject*> m_kSubjectList;
    Qe_Bool m_bAutoDelete;
};

#endif // GUIOBSERVER_H
