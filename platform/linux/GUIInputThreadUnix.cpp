/*
 * Implements the reader loop shared by the evdev readers and its waits, using select over two
 * descriptors: the device and the read end of a wake-up pipe. Stop writes one byte into the pipe
 * and nothing ever reads it, so from then on every Wait returns WAIT_STOPPED at once, whatever the
 * reader was waiting for.
 */
#include "platform/linux/GUIInputThreadUnix.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/select.h>
#include <unistd.h>

CGUIInputThreadUnix::CGUIInputThreadUnix()
    : CGUIThread(cuiReaderStackSize), m_aiWakePipe{-1, -1}, m_bStopped(false)
{
    // Nonblocking so that Stop's write never blocks; if the pipe cannot be made, both ends stay
    // -1, Wait watches only the device, and Stop must wait for the current wait to time out.
    if (pipe2(m_aiWakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        m_aiWakePipe[0] = m_aiWakePipe[1] = -1;
    }
}

CGUIInputThreadUnix::~CGUIInputThreadUnix()
{
    Stop();
    for (int iDescriptor : m_aiWakePipe)
    {
        if (iDescriptor >= 0)
        {
            close(iDescriptor);
        }
    }
}

void CGUIInputThreadUnix::Stop()
{
    if (m_bStopped)
    {
        return;
    }
    m_bStopped = true;
    InitShutdown();
    if (m_aiWakePipe[1] >= 0)
    {
        const char cWake = 1;
        // A full pipe already wakes every wait.
        const ssize_t iIgnored = write(m_aiWakePipe[1], &cWake, 1);
        (void)iIgnored;
    }
    WaitForShutdown();
}

void CGUIInputThreadUnix::Execute(void*)
{
    while (WaitForMainLoop())
    {
        StartReading();
        while (KeepReading())
        {
            ReadOnce();
        }
    }
}

Qe_Bool CGUIInputThreadUnix::KeepReading() const
{
    return IsRunning() && CGUI::IsRunning();
}

Qe_Bool CGUIInputThreadUnix::WaitForMainLoop()
{
    while (!CGUI::IsRunning())
    {
        if (!IsRunning())
        {
            return false;
        }
        // Pause goes through Wait, so Stop ends this 100 ms step early.
        Pause(100);
    }
    // Checked again because Stop may have cleared the flag just as the main loop began to run.
    return IsRunning();
}

void CGUIInputThreadUnix::Pause(Qe_UInt uiMs)
{
    if (Wait(-1, uiMs) == WAIT_FAILED)
    {
        // Fallback when select cannot be used, such as a descriptor at or above FD_SETSIZE; this
        // sleep is not cut short by Stop.
        usleep(static_cast<useconds_t>(uiMs) * 1000u);
    }
}

CGUIInputThreadUnix::WaitResult_t CGUIInputThreadUnix::WaitReadable(Qe_Int iDescriptor, Qe_UInt uiMs)
{
    return Wait(iDescriptor, uiMs);
}

CGUIInputThreadUnix::WaitResult_t CGUIInputThreadUnix::Wait(Qe_Int iDescriptor, Qe_UInt uiMs)
{
    // select cannot watch descriptors beyond its set.
    if (iDescriptor >= FD_SETSIZE || m_aiWakePipe[0] >= FD_SETSIZE)
    {
        return WAIT_FAILED;
    }
    fd_set kReadable;
    FD_ZERO(&kReadable);
    int iHighest = -1;
    if (iDescriptor >= 0)
    {
        FD_SET(iDescriptor, &kReadable);
        iHighest = iDescriptor;
    }
    if (m_aiWakePipe[0] >= 0)
    {
        FD_SET(m_aiWakePipe[0], &kReadable);
        iHighest = m_aiWakePipe[0] > iHighest ? m_aiWakePipe[0] : iHighest;
    }
    struct timeval kTimeout;
    // Example: 1500 ms gives 1 s and 500000 µs; with no descriptor at all, select gets a count of
    // 0 and simply sleeps.
    kTimeout.tv_sec = static_cast<time_t>(uiMs / 1000);
    kTimeout.tv_usec = static_cast<suseconds_t>(uiMs % 1000) * 1000;
    const int iResult = select(iHighest + 1, &kReadable, nullptr, nullptr, &kTimeout);
    if (iResult < 0)
    {
        return WAIT_FAILED;
    }
    // The wake-up pipe is tested first, so Stop wins when the device became readable at the same
    // moment.
    if (m_aiWakePipe[0] >= 0 && FD_ISSET(m_aiWakePipe[0], &kReadable))
    {
        return WAIT_STOPPED;
    }
    if (iDescriptor >= 0 && FD_ISSET(iDescriptor, &kReadable))
    {
        return WAIT_READABLE;
    }
    return WAIT_TIMEOUT;
}

ssize_t CGUIInputThreadUnix::ReadRecord(Qe_Int iDescriptor, RawInputEvent_t& rkRecord)
{
    // Zeroed first so that bytes a short read leaves untouched are 0 rather than stale.
    std::memset(&rkRecord, 0, sizeof(rkRecord));
    return read(iDescriptor, &rkRecord, sizeof(rkRecord));
}

Qe_Bool CGUIInputThreadUnix::IsAllZero(const RawInputEvent_t& kRecord)
{
    static const RawInputEvent_t s_kZero = {};
    return std::memcmp(&kRecord, &s_kZero, sizeof(kRecord)) == 0;
}

Qe_Int CGUIInputThreadUnix::OpenDevice(const Qe_Char* pcPath)
{
    // No O_NONBLOCK: reads block, which is why readers only read after WaitReadable reports data.
    return pcPath != nullptr ? open(pcPath, O_RDONLY | O_CLOEXEC) : -1;
}

void CGUIInputThreadUnix::LogDebug(const Qe_String& kMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", kMessage, "", "");
}

void CGUIInputThreadUnix::LogError(const Qe_String& kMessage, const Qe_Char* pcFile, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, pcFile, Qe_String(iLine));
}
