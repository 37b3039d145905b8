// The base of every worker thread (input readers, image prefetch). A subclass implements Execute,
// which loops while IsRunning holds; Start runs Setup, Execute and Cleanup on a new thread,
// InitShutdown asks the loop to end and WaitForShutdown waits for the thread's end. Start, Terminate,
// WaitForShutdown and the priority calls are carried out by the platform binding.
#ifndef GUITHREAD_H
#define GUITHREAD_H

#include "base/Qe_Types.h"

#include <atomic>

// Scheduling priority levels, mapped onto the range of the thread's scheduling policy.
enum ThreadPriority_t : Qe_UInt
{
    GUITHREAD_PRIORITY_IDLE = 0,
    GUITHREAD_PRIORITY_ABOVE_IDLE = 1,
    GUITHREAD_PRIORITY_BELOW_LOW = 2,
    GUITHREAD_PRIORITY_LOW = 3,
    GUITHREAD_PRIORITY_ABOVE_LOW = 4,
    GUITHREAD_PRIORITY_BELOW_NORM = 5,
    GUITHREAD_PRIORITY_NORM = 6,
    GUITHREAD_PRIORITY_ABOVE_NORM = 7,
    GUITHREAD_PRIORITY_BELOW_HIGH = 8,
    GUITHREAD_PRIORITY_HIGH = 9,
    GUITHREAD_PRIORITY_ABOVE_HIGH = 10,
    GUITHREAD_PRIORITY_BELOW_CRITICAL = 11,
    GUITHREAD_PRIORITY_CRITICAL = 12,
    GUITHREAD_PRIORITY_ABOVE_CRITICAL = 13,
    GUITHREAD_PRIORITY_BELOW_REALTIME = 14,
    GUITHREAD_PRIORITY_REALTIME = 15,
    GUITHREAD_PRIORITY_NOT_SET = 16
};

class CGUIThread
{
public:
    // A stack size of 0 is accepted with a warning.
    explicit CGUIThread(const Qe_UInt& uiStackSize);
    // A thread that still runs is terminated first (with a warning); the thread is then joined, so
    // it never outlives this object.
    virtual ~CGUIThread();

    // Starts the thread with the argument for Execute: 0 on success, the platform's error number
    // when the thread could not be created, 1 (doing nothing) when it is already running.
    Qe_Int Start(void* pArg);
    // Clears the running flag and cancels the thread; does not wait.
    void Terminate();
    // Clears the running flag, asking Execute's loop to end.
    void InitShutdown() { m_bRunning = false; }
    // Waits until the thread has ended.
    void WaitForShutdown();
    // Maps the level onto the thread's current scheduling policy; NOT_SET does nothing.
    void SetPriority(const ThreadPriority_t& eLevel);
    // The level the thread's current scheduling priority maps back to.
    ThreadPriority_t GetPriority();

    void* GetArg() const { return m_pArg; }
    void SetArg(void* pArg) { m_pArg = pArg; }
    Qe_Bool IsRunning() const { return m_bRunning; }
    Qe_Bool IsShutdownCompleted() const { return m_bShutdownFinishedFlag; }
    void* GetThreadId() const { return m_pThreadId; }

    // Where the new thread starts: runs the object's Run, then clears its running flag.
    static void* EntryPoint(void* pThis);
    // Setup, Execute with the argument, Cleanup, then the shutdown-finished flag.
    void Run();

protected:
    virtual void Setup();
    virtual void Execute(void* pArg) = 0;
    virtual void Cleanup();

    // Priority mapping between the 16 levels and a policy's range [iMin, iMax]: min + ((max - min) / 15)
    // × level, the division first; and back, (priority - min) × 15 / (max - min) bounded to 0..15.
    static Qe_Int LevelToPriority(ThreadPriority_t eLevel, Qe_Int iMin, Qe_Int iMax);
    static ThreadPriority_t PriorityToLevel(Qe_Int iPriority, Qe_Int iMin, Qe_Int iMax);

private:
    CGUIThread(const CGUIThread&) = delete;
    CGUIThread& operator=(const CGUIThread&) = delete;

    // Platform hooks around construction and destruction.
    void Init();
    void DeInit();
    // Joins a created thread that has not been joined yet.
    void Join();
    // The platform's identifier of the calling thread (the same value Start stores for the thread).
    static void* CurrentThreadId();

    Qe_UInt m_uiStackSize;
    void* m_pThreadId;
    void* m_pArg;
    // Shared with the worker thread.
    std::atomic<Qe_Bool> m_bRunning;
    void* m_pHandle;
    std::atomic<Qe_Bool> m_bShutdownFinishedFlag;
    // A thread was created and not joined yet (owner thread only).
    Qe_Bool m_bJoinable;
};

#endif // GUITHREAD_H
