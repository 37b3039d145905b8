// Latency of input: from an evdev record written to the device (a FIFO here) to the event returned by
// GetEvent on the main thread, for the mouse (one relative record) and the touch screen (a position and
// a synchronisation record). The reference is the same hand-over without the input media: 24 bytes
// written to a pipe, read by a thread blocked on it, which wakes the main thread through a condition
// variable.
#include "core/GUI.h"
#include "core/GUIEvent.h"
#include "platform/linux/GUIInputDeviceUnix.h"
#include "platform/linux/GUIInputUnixMouse.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "bench/MemoryFBPort.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
const unsigned cuiWidth = 800;
const unsigned cuiHeight = 480;

// Sets the main loop's running flag, which the readers follow.
class CMainLoopFlag : public CGUI
{
public:
    static void Set(bool bRunning) { ms_bRunning = bRunning; }
};

// A FIFO in a temporary directory, held open for reading and writing; the console the input media
// write to is a file beside it.
class CFifoDevice
{
public:
    CFifoDevice()
    {
        char acTemplate[] = "/tmp/skylet-bench-input-XXXXXX";
        m_kDirectory = mkdtemp(acTemplate) != nullptr ? acTemplate : "/tmp";
        m_kPath = m_kDirectory + "/event0";
        mkfifo(m_kPath.c_str(), 0600);
        m_iWriter = open(m_kPath.c_str(), O_RDWR | O_CLOEXEC);
        CGUIInputMediaUnix::SetConsolePath((m_kDirectory + "/console").c_str());
    }
    ~CFifoDevice()
    {
        close(m_iWriter);
        unlink(m_kPath.c_str());
        unlink((m_kDirectory + "/console").c_str());
        rmdir(m_kDirectory.c_str());
    }
    const char* Path() const { return m_kPath.c_str(); }
    void Write(const CGUIInputThreadUnix::RawInputEvent_t* pkRecords, size_t uiCount)
    {
        const ssize_t iBytes = static_cast<ssize_t>(uiCount * sizeof(*pkRecords));
        if (write(m_iWriter, pkRecords, static_cast<size_t>(iBytes)) != iBytes)
        {
            std::abort();
        }
    }

private:
    std::string m_kDirectory;
    std::string m_kPath;
    int m_iWriter = -1;
};

CGUIInputThreadUnix::RawInputEvent_t Record(Qe_UShort uiType, Qe_UShort uiCode, Qe_Int iValue)
{
    CGUIInputThreadUnix::RawInputEvent_t kRecord = {};
    kRecord.iSeconds = 1;
    kRecord.uiType = uiType;
    kRecord.uiCode = uiCode;
    kRecord.iValue = iValue;
    return kRecord;
}

// Waits for the event the records make, taking it with GetEvent as the main loop does.
void TakeOne(CGUIInputMedia& rkInput)
{
    CGUIEvent* pkEvent = nullptr;
    while ((pkEvent = rkInput.GetEvent(1000)) == nullptr)
    {
    }
    delete pkEvent;
}

void BM_MouseRecordToEvent(benchmark::State& rkState)
{
    CFifoDevice kDevice;
    CMainLoopFlag::Set(true);
    {
        CGUIInputUnixMouse kInput(kDevice.Path(), cuiWidth, cuiHeight, false);
        kInput.SetSize(cuiWidth, cuiHeight);
        Qe_Int iStep = 1;
        for (auto _ : rkState)
        {
            const CGUIInputThreadUnix::RawInputEvent_t kMotion = Record(EV_REL, REL_X, iStep);
            iStep = -iStep;
            kDevice.Write(&kMotion, 1);
            TakeOne(kInput);
        }
    }
    CMainLoopFlag::Set(false);
}
BENCHMARK(BM_MouseRecordToEvent)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TouchRecordsToEvent(benchmark::State& rkState)
{
    CFifoDevice kDevice;
    CGfxEnvFBDevice kEnv(cuiWidth, cuiHeight, 1, false, "/dev/fb0",
                         new CMemoryFBPort(cuiWidth, cuiHeight, 32));
    std::unique_ptr<CGfxWrapVrel> pkGfx(new CGfxWrapVrel(&kEnv));
    CMainLoopFlag::Set(true);
    {
        CGUIInputDeviceUnix kInput(nullptr, kDevice.Path(), nullptr, 2);
        kInput.SetSize(cuiWidth, cuiHeight);
        Qe_Int iX = 100;
        for (auto _ : rkState)
        {
            // Far enough from the previous point to leave the filter square every time.
            iX = iX == 100 ? 200 : 100;
            const CGUIInputThreadUnix::RawInputEvent_t akRecords[] = {Record(EV_ABS, ABS_X, iX),
                                                                      Record(EV_SYN, SYN_REPORT, 0)};
            kDevice.Write(akRecords, 2);
            TakeOne(kInput);
        }
    }
    CMainLoopFlag::Set(false);
}
BENCHMARK(BM_TouchRecordsToEvent)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Reference: 24 bytes through a pipe to a thread blocked in read, which wakes the waiting main thread.
void BM_PipeHandOver(benchmark::State& rkState)
{
    int aiPipe[2];
    if (pipe(aiPipe) != 0)
    {
        rkState.SkipWithError("pipe");
        return;
    }
    std::mutex kMutex;
    std::condition_variable kCondition;
    unsigned long uiReceived = 0;
    std::thread kReader(
        [&]
        {
            unsigned char aubRecord[24];
            while (read(aiPipe[0], aubRecord, sizeof(aubRecord)) == static_cast<ssize_t>(sizeof(aubRecord)))
            {
                std::lock_guard<std::mutex> kLock(kMutex);
                ++uiReceived;
                kCondition.notify_one();
            }
        });
    unsigned long uiSent = 0;
    const unsigned char aubRecord[24] = {1};
    for (auto _ : rkState)
    {
        if (write(aiPipe[1], aubRecord, sizeof(aubRecord)) != static_cast<ssize_t>(sizeof(aubRecord)))
        {
            std::abort();
        }
        ++uiSent;
        std::unique_lock<std::mutex> kLock(kMutex);
        kCondition.wait(kLock, [&] { return uiReceived == uiSent; });
    }
    close(aiPipe[1]);
    kReader.join();
    close(aiPipe[0]);
}
BENCHMARK(BM_PipeHandOver)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
