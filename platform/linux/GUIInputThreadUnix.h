// What the evdev reader threads share: the raw record they read, the waits they make and the way
// they end.
//
// A reader idles while the main loop does not run and reads while it runs, one record at a time, but
// only after the device has been reported readable: a reader is never stuck in a read, so clearing
// the main loop's running flag always stops the reading, and clearing the thread's own running flag
// always ends the thread. A reader that stopped reading because a main loop ended reads again when
// the next one runs (the touch calibration screen runs a main loop of its own before the interface's).
// Every wait of a reader (for the main loop, for the device, a pause after a failure) is cut short by
// Stop, which then waits for the thread's end; the owner calls Stop before it deletes the reader or
// anything the reader uses.
#ifndef GUIINPUTTHREADUNIX_H
#define GUIINPUTTHREADUNIX_H

#include "core/platform/GUIThread.h"
#include "base/Qe_String.h"
#include "base/Qe_Types.h"

#include <sys/types.h>

class CGUIInputThreadUnix : public CGUIThread
{
public:
    // The evdev input record of a 64-bit system, 24 bytes in native byte order.
    struct RawInputEvent_t
    {
        Qe_Int64 iSeconds;
        Qe_Int64 iMicroseconds;
        Qe_UShort uiType;
        Qe_UShort uiCode;
        Qe_Int iValue;
    };

    // The stack the readers ask for (raised by the thread start to the system's minimum).
    static constexpr Qe_UInt cuiReaderStackSize = 16000;

    // Clears the running flag, wakes the thread from whatever wait it is in and waits for its end.
    // Only the first call does anything; safe on a thread that was never started. A stopped reader is
    // done: it is not started again.
    void Stop();

protected:
    CGUIInputThreadUnix();
    // Stops the thread when its owner has not.
    ~CGUIInputThreadUnix() override;

    // Idles until the main loop runs, calls StartReading, then ReadOnce while the main loop runs;
    // again when it has stopped, until the thread is stopped.
    void Execute(void* pArg) override;
    // Called each time reading (re)starts.
    virtual void StartReading() = 0;
    // Waits for and handles at most one record; returns soon when nothing arrives.
    virtual void ReadOnce() = 0;

    enum WaitResult_t
    {
        WAIT_READABLE, // the descriptor has data (or an end of file) to read
        WAIT_TIMEOUT,  // the time ran out
        WAIT_FAILED,   // the wait itself failed
        WAIT_STOPPED   // Stop was called
    };

    // Whether reading goes on: the thread's own running flag and the main loop's.
    Qe_Bool KeepReading() const;
    // Waits in steps of 100 ms until the main loop runs; false when the thread was stopped meanwhile.
    Qe_Bool WaitForMainLoop();
    // Sleeps up to uiMs milliseconds; Stop cuts it short.
    void Pause(Qe_UInt uiMs);
    // Waits up to uiMs milliseconds until the descriptor can be read; Stop cuts it short.
    WaitResult_t WaitReadable(Qe_Int iDescriptor, Qe_UInt uiMs);
    // One read of at most one record; the read's result (a byte count, or negative on failure).
    static ssize_t ReadRecord(Qe_Int iDescriptor, RawInputEvent_t& rkRecord);
    // The record's 24 bytes are all zero.
    static Qe_Bool IsAllZero(const RawInputEvent_t& kRecord);
    // Opens a device read-only for blocking reads; negative on failure.
    static Qe_Int OpenDevice(const Qe_Char* pcPath);

    static void LogDebug(const Qe_String& kMessage);
    static void LogError(const Qe_String& kMessage, const Qe_Char* pcFile, Qe_Int iLine);

private:
    // Waits for one of the descriptor (negative: none) and the wake-up pipe, at most uiMs.
    WaitResult_t Wait(Qe_Int iDescriptor, Qe_UInt uiMs);

    // Written by Stop to wake the thread; never read empty again.
    int m_aiWakePipe[2];
    // Stop was called (owner thread only).
    Qe_Bool m_bStopped;
};

static_assert(sizeof(CGUIInputThreadUnix::RawInputEvent_t) == 24, "the evdev record of a 64-bit system");

#endif // GUIINPUTTHREADUNIX_H
