// What the evdev input media of this board share: the queue of events that a reader thread fills and
// the main loop empties, and the wake-up of the main loop's wait.
//
// A reader thread appends with PostEvent; the main loop takes one event per pass with GetEvent, waiting
// up to its idle time while the queue is empty; StopIdle, from any thread, cuts that wait short (or
// makes the next one not wait). The queue is guarded by the semaphore "EventQueueSem". The wait is a
// condition variable whose mutex is held only around the emptiness test and the wait itself, and every
// wake-up is signalled under that mutex, so a wake-up that comes between the test and the wait is not
// lost; GetEvent may therefore be called from any one thread.
//
// Making an input medium switches the text cursor of the console off (see SetConsolePath).
#ifndef GUIINPUTMEDIAUNIX_H
#define GUIINPUTMEDIAUNIX_H

#include "core/platform/GUIInputMedia.h"
#include "base/Qe_Platform.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

#include <pthread.h>
#include <string>

class CGUIEvent;

class CGUIInputMediaUnix : public CGUIInputMedia
{
public:
    typedef Qe_TListDoubleLinked<CGUIEvent*> EventQueue_t;

    // Events still queued are deleted.
    ~CGUIInputMediaUnix() override;

    // The oldest queued event (owned by the caller), or null when none arrived within the idle time
    // (0 counts as 1 ms; no wait at all after a StopIdle since the previous call). Of a run of mouse
    // moves at the front of the queue only the newest is returned; the older ones are deleted.
    CGUIEvent* GetEvent(Qe_UInt uiIdleTime) override;
    // Ends the current wait of GetEvent, or makes the next one return at once. Any thread.
    void StopIdle() override;

    // Appends an event (the queue owns it until GetEvent hands it out) and wakes a waiting GetEvent.
    // Any thread.
    void PostEvent(CGUIEvent* pkEvent);

    // The queue itself; touch it only between LockSemaphore and UnlockSemaphore.
    EventQueue_t& GetEventQueue() { return m_kEventQueue; }
    // Enters the queue's semaphore, waiting without limit.
    void LockSemaphore();
    void UnlockSemaphore();

    // The console whose text cursor is switched off when an input medium is made: "/dev/tty0" unless
    // set otherwise (tests point it at a file of their own).
    static void SetConsolePath(const Qe_Char* pcPath);
    static std::string GetConsolePath();

protected:
    CGUIInputMediaUnix();

    // Writes ESC "[?25l" to the console; a console that cannot be opened is passed over silently.
    static void HideConsoleCursor();
    // A copy of a device path (new[]), or null for null.
    static Qe_Char* CopyPath(const Qe_Char* pcPath);

    EventQueue_t m_kEventQueue;
    Qe_Semaphore m_kEventQueueSemaphore;
    pthread_cond_t m_kInputEventCond;
    pthread_mutex_t m_kInputEventMutex;

private:
    CGUIInputMediaUnix(const CGUIInputMediaUnix&) = delete;
    CGUIInputMediaUnix& operator=(const CGUIInputMediaUnix&) = delete;

    Qe_Bool IsQueueEmpty();
    // Wakes the waiting GetEvent (under the mutex).
    void Signal();

    static std::string& ConsolePath();
};

#endif // GUIINPUTMEDIAUNIX_H
