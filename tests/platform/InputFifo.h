// Test support of the evdev input media: a FIFO that stands in for an input device (these machines
// have no /dev/input), the main loop's running flag, and the events of an input medium's queue.
//
//   CInputFifo kDevice;                                  // a FIFO in a fresh temporary directory
//   CGUIInputDeviceUnix kInput(nullptr, kDevice.Path(), nullptr, 2);
//   CMainLoopFlag::Set(true);                            // the reader reads while the main loop runs
//   kDevice.Write(EV_KEY, BTN_TOUCH, 1);
//   std::vector<CTakenEvent> akEvents = TakeEvents(kInput, 1);
//
// The FIFO is held open for reading and writing by the test, so that the reader's open never blocks
// and the reader never sees an end of file. Including this header points the input media's console
// at a file of the test output.
#ifndef TESTS_PLATFORM_INPUTFIFO_H
#define TESTS_PLATFORM_INPUTFIFO_H

#include "tests/core/RecordingGfxWrap.h"

#include "core/GUI.h"
#include "core/GUIEvent.h"
#include "platform/linux/GUIInputMediaUnix.h"
#include "platform/linux/GUIInputThreadUnix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <ostream>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The console that the input media write to in these tests, never the real one; set before any test
// runs, and removed when the test program ends.
inline std::string TestConsolePath()
{
    return std::string(SKYLET_TEST_OUTPUT_DIR) + "/console-" + std::to_string(getpid());
}
class CTestConsole
{
public:
    CTestConsole() : m_kPath(TestConsolePath()), m_iOwner(getpid())
    {
        CGUIInputMediaUnix::SetConsolePath(m_kPath.c_str());
    }
    // Only the process that set the console removes it (a death test's child ends without).
    ~CTestConsole()
    {
        if (getpid() == m_iOwner)
        {
            unlink(m_kPath.c_str());
        }
    }
    bool IsSet() const { return CGUIInputMediaUnix::GetConsolePath() == m_kPath; }

private:
    std::string m_kPath;
    pid_t m_iOwner;
};
inline const CTestConsole g_kTestConsole;

// Sets the main loop's running flag, which the readers follow.
class CMainLoopFlag : public CGUI
{
public:
    static void Set(bool bRunning) { ms_bRunning = bRunning; }
};

// A FIFO device in a fresh temporary directory; the directory goes with the object.
class CInputFifo
{
public:
    CInputFifo()
    {
        std::string kTemplate = std::string(SKYLET_TEST_OUTPUT_DIR) + "/input-XXXXXX";
        std::vector<char> acTemplate(kTemplate.begin(), kTemplate.end());
        acTemplate.push_back('\0');
        if (mkdtemp(acTemplate.data()) == nullptr)
        {
            ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
            return;
        }
        m_kDirectory = acTemplate.data();
        m_kPath = m_kDirectory + "/event0";
        if (mkfifo(m_kPath.c_str(), 0600) != 0)
        {
            ADD_FAILURE() << "mkfifo: " << std::strerror(errno);
            return;
        }
        m_iWriter = open(m_kPath.c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_GE(m_iWriter, 0) << std::strerror(errno);
    }

    ~CInputFifo()
    {
        if (m_iWriter >= 0)
        {
            close(m_iWriter);
        }
        unlink(m_kPath.c_str());
        rmdir(m_kDirectory.c_str());
    }

    const char* Path() const { return m_kPath.c_str(); }
    const std::string& Directory() const { return m_kDirectory; }

    // One 24-byte record.
    void Write(Qe_UShort uiType, Qe_UShort uiCode, Qe_Int iValue)
    {
        CGUIInputThreadUnix::RawInputEvent_t kRecord = {};
        kRecord.iSeconds = 1;
        kRecord.iMicroseconds = 2;
        kRecord.uiType = uiType;
        kRecord.uiCode = uiCode;
        kRecord.iValue = iValue;
        WriteBytes(&kRecord, sizeof(kRecord));
    }

    void WriteBytes(const void* pvBytes, size_t uiCount)
    {
        ASSERT_EQ(write(m_iWriter, pvBytes, uiCount), static_cast<ssize_t>(uiCount));
    }

    // Bytes written and not yet read by the reader.
    int Unread() const
    {
        int iCount = 0;
        return ioctl(m_iWriter, FIONREAD, &iCount) == 0 ? iCount : -1;
    }

    // Waits (bounded) until the reader has read everything written.
    bool WaitUntilRead() const
    {
        const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Unread() != 0)
        {
            if (std::chrono::steady_clock::now() > kEnd)
            {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::string m_kDirectory;
    std::string m_kPath;
    int m_iWriter = -1;
};

// What a test compares of a mouse event.
struct CTakenEvent
{
    EventType_t eType;
    Qe_Int iX;
    Qe_Int iY;
    bool bLeft;

    bool operator==(const CTakenEvent& kOther) const
    {
        return eType == kOther.eType && iX == kOther.iX && iY == kOther.iY && bLeft == kOther.bLeft;
    }
};

inline std::ostream& operator<<(std::ostream& rkOut, const CTakenEvent& kEvent)
{
    const char* pcType = kEvent.eType == ET_MOUSEMOVE     ? "move"
                         : kEvent.eType == ET_LBUTTONDOWN ? "down"
                         : kEvent.eType == ET_LBUTTONUP   ? "up"
                                                          : "other";
    return rkOut << pcType << "(" << kEvent.iX << ", " << kEvent.iY << (kEvent.bLeft ? ", left" : "") << ")";
}

inline CTakenEvent Down(Qe_Int iX, Qe_Int iY)
{
    return {ET_LBUTTONDOWN, iX, iY, true};
}

inline CTakenEvent Up(Qe_Int iX, Qe_Int iY)
{
    return {ET_LBUTTONUP, iX, iY, false};
}

inline CTakenEvent Move(Qe_Int iX, Qe_Int iY, bool bLeft)
{
    return {ET_MOUSEMOVE, iX, iY, bLeft};
}

// Takes the first uiCount events out of the medium's queue as they were queued (no merging of
// moves), waiting up to 5 s for them; fewer when they do not come.
inline std::vector<CTakenEvent> TakeEvents(CGUIInputMediaUnix& rkInput, size_t uiCount)
{
    std::vector<CTakenEvent> akEvents;
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (akEvents.size() < uiCount && std::chrono::steady_clock::now() < kEnd)
    {
        rkInput.LockSemaphore();
        CGUIEvent* pkEvent = nullptr;
        while (akEvents.size() < uiCount && rkInput.GetEventQueue().RemoveFront(pkEvent))
        {
            const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
            if (pkMouse != nullptr)
            {
                akEvents.push_back(
                    {pkMouse->GetType(), pkMouse->GetX(), pkMouse->GetY(), pkMouse->IsLeftButtonPressed()});
            }
            else
            {
                akEvents.push_back({pkEvent->GetType(), -1, -1, false});
            }
            delete pkEvent;
        }
        rkInput.UnlockSemaphore();
        if (akEvents.size() < uiCount)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return akEvents;
}

// The number of events queued now.
inline Qe_UInt QueuedEvents(CGUIInputMediaUnix& rkInput)
{
    rkInput.LockSemaphore();
    const Qe_UInt uiCount = rkInput.GetEventQueue().GetQuantity();
    rkInput.UnlockSemaphore();
    return uiCount;
}

// A medium of type Input on a FIFO device, with a graphics wrapper of 800 × 480 pixels (the physical
// screen size the media ask for) and the main loop running. The test makes the medium (m_pkInput).
template <class Input>
class CInputMediaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_kTestConsole.IsSet());
        m_pkGfx.reset(new CRecordingGfxWrap(800, 480));
        CMainLoopFlag::Set(true);
    }

    void TearDown() override
    {
        m_pkInput.reset();
        CMainLoopFlag::Set(false);
        m_pkGfx.reset();
    }

    std::vector<CTakenEvent> Take(size_t uiCount) { return TakeEvents(*m_pkInput, uiCount); }

    CInputFifo m_kDevice;
    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
    std::unique_ptr<Input> m_pkInput;
};

#endif // TESTS_PLATFORM_INPUTFIFO_H
