#include "tests/platform/InputFifo.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUIComponentManager.h"
#include "platform/linux/GUIInputUnixMouse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// A mouse medium on a FIFO device with limits 800 × 480 and the main loop running.
class CMouseInputTest : public CInputMediaTest<CGUIInputUnixMouse>
{
protected:
    void Make(bool bInvertY = false)
    {
        m_pkInput.reset(new CGUIInputUnixMouse(m_kDevice.Path(), 800, 480, bInvertY));
        m_pkInput->SetSize(800, 480);
    }

    void Motion(Qe_UShort uiCode, Qe_Int iValue) { m_kDevice.Write(EV_REL, uiCode, iValue); }
    void Button(Qe_Int iValue) { m_kDevice.Write(EV_KEY, BTN_MOUSE, iValue); }

    // A motion of 0 makes a move where the pointer is; it must be the next event.
    void ExpectNothingMoreThenMoveAt(Qe_Int iX, Qe_Int iY)
    {
        Motion(REL_X, 0);
        EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Move(iX, iY, false)});
    }
};

TEST_F(CMouseInputTest, EveryMotionRecordIsOneMoveClampedToTheLimits)
{
    Make();
    Motion(REL_X, 5);
    Motion(REL_Y, 3);
    EXPECT_EQ(Take(2), (std::vector<CTakenEvent>{Move(5, 0, false), Move(5, 3, false)}));
    Motion(REL_X, -40);
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Move(0, 3, false)});
    Motion(REL_X, 798);
    Motion(REL_X, 10);
    Motion(REL_Y, 1000);
    EXPECT_EQ(Take(3),
              (std::vector<CTakenEvent>{Move(798, 3, false), Move(800, 3, false), Move(800, 480, false)}));
    ExpectNothingMoreThenMoveAt(800, 480);
}

TEST_F(CMouseInputTest, InvertedYAxisSubtractsVerticalMotion)
{
    Make(true);
    Motion(REL_Y, -10);
    Motion(REL_Y, 3);
    EXPECT_EQ(Take(2), (std::vector<CTakenEvent>{Move(0, 10, false), Move(0, 7, false)}));
}

TEST_F(CMouseInputTest, LeftButtonMakesDownAndUpWhereThePointerIs)
{
    Make();
    Motion(REL_X, 7);
    Button(1);
    Motion(REL_X, 1);
    Button(0);
    EXPECT_EQ(Take(4),
              (std::vector<CTakenEvent>{Move(7, 0, false), Down(7, 0), Move(8, 0, false), Up(8, 0)}));
    // The touch key counts as the left button too.
    m_kDevice.Write(EV_KEY, BTN_TOUCH, 1);
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Down(8, 0)});
    ExpectNothingMoreThenMoveAt(8, 0);
}

TEST_F(CMouseInputTest, RecordsThatMeanNothingMakeNoEvent)
{
    Make();
    Button(2);                              // auto-repeat
    m_kDevice.Write(EV_KEY, BTN_RIGHT, 1);  // other buttons
    m_kDevice.Write(EV_REL, REL_WHEEL, 1);  // the wheel
    m_kDevice.Write(EV_SYN, SYN_REPORT, 0); // synchronisation
    m_kDevice.Write(EV_ABS, ABS_X, 100);    // absolute positions
    const char acZero[24] = {};
    m_kDevice.WriteBytes(acZero, sizeof(acZero));
    ASSERT_TRUE(m_kDevice.WaitUntilRead());
    const char acShort[10] = {2};
    m_kDevice.WriteBytes(acShort, sizeof(acShort));
    ASSERT_TRUE(m_kDevice.WaitUntilRead());
    ExpectNothingMoreThenMoveAt(0, 0);
}

TEST_F(CMouseInputTest, OffsetIsStoredButNotApplied)
{
    Make();
    m_pkInput->SetOffset(100, 50);
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    m_pkInput->GetOffset(iX, iY);
    EXPECT_EQ(iX, 100);
    EXPECT_EQ(iY, 50);
    Motion(REL_X, 3);
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Move(3, 0, false)});
}

TEST_F(CMouseInputTest, DebugModeLogsTheRecordsAndThePosition)
{
    Make();
    m_pkInput->SetDebugMode(true);
    CTraceRecorder kLog;
    Button(1);
    Motion(REL_Y, 4);
    EXPECT_EQ(Take(2), (std::vector<CTakenEvent>{Down(0, 0), Move(0, 4, false)}));
    Motion(REL_WHEEL, -1);
    Button(2);
    m_kDevice.Write(EV_KEY, BTN_RIGHT, 1);
    ExpectNothingMoreThenMoveAt(0, 4);
    std::vector<std::string> akMouseLines;
    for (const std::string& rkLine : kLog.Lines())
    {
        if (rkLine.find("Mouse") != std::string::npos)
        {
            akMouseLines.push_back(rkLine);
        }
    }
    const std::vector<std::string> akExpected = {
        "DEBUG: Mouse event BTN_MOUSE or BTN_TOUCH: 1 \n",
        "DEBUG: Mouse position X: 0 Y: 0.\n",
        "DEBUG: Mouse event type REL_Y value: 4\n",
        "DEBUG: Mouse position X: 0 Y: 4.\n",
        "DEBUG: Mouse event type REL_XXX value: -1\n",
        "DEBUG: Unhandled Mouse event value 2 for event code 272 for event type EV_KEY.\n",
        "DEBUG: Unhandled Mouse event code 273 for event type EV_KEY.\n",
        "DEBUG: Mouse event type REL_X value: 0\n",
        "DEBUG: Mouse position X: 0 Y: 4.\n",
    };
    EXPECT_EQ(akMouseLines, akExpected);
}

TEST_F(CMouseInputTest, DeviceThatDoesNotOpenIsReportedWithItsPath)
{
    CTraceRecorder kLog;
    const std::string kMissing = m_kDevice.Directory() + "/missing/mouse0";
    CGUIInputUnixMouse kInput(kMissing.c_str(), 800, 480, false);
    EXPECT_EQ(kLog.Count("): ERROR: CGUIInputThreadDeviceUnix_Mouse: Unable to open mouse device! " +
                         kMissing + "\n"),
              1u);
    EXPECT_EQ(kInput.GetEvent(0), nullptr);
}

TEST_F(CMouseInputTest, CreateInstanceRegistersOnceWithTheLimitsAsSize)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    ASSERT_FALSE(rkRegistry.HasInputMedia());
    CGUIInputUnixMouse::CreateInstance(m_kDevice.Path(), 0, 200, false);
    ASSERT_TRUE(rkRegistry.HasInputMedia());
    CGUIInputMedia* pkFirst = &rkRegistry.GetInputMedia();
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    pkFirst->GetSize(iX, iY);
    EXPECT_EQ(iX, 800); // 0 takes the physical screen width
    EXPECT_EQ(iY, 200);
    CGUIInputUnixMouse::CreateInstance(nullptr, 1, 1, false);
    EXPECT_EQ(&rkRegistry.GetInputMedia(), pkFirst);
    CGUIInputMedia::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasInputMedia());
}

// A mouse reader of a medium made without a device, whose descriptor and loop passes the test sees.
// It is stopped before its own parts go, since its thread calls them.
class CTestMouseReader : public CGUIInputThreadDeviceUnix_Mouse
{
public:
    explicit CTestMouseReader(CGUIInputUnixMouse* pkOwner) : CGUIInputThreadDeviceUnix_Mouse(pkOwner, nullptr)
    {
        SetSize(800, 480);
    }
    ~CTestMouseReader() override { Stop(); }

    // Reads this descriptor from now on (before Start).
    void UseDescriptor(int iDescriptor) { m_iMouseDevice = iDescriptor; }

    // Waits up to 5 s for uiPasses passes of the reading loop; the milliseconds from the first to
    // the last of them, or a negative value when they did not come.
    double MsForPasses(size_t uiPasses)
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        m_uiWanted = uiPasses;
        if (!m_kChanged.wait_for(kLock, std::chrono::seconds(5), [&] { return m_akPasses.size() >= uiPasses; }))
        {
            return -1.0;
        }
        return std::chrono::duration<double, std::milli>(m_akPasses[uiPasses - 1] - m_akPasses[0]).count();
    }

protected:
    void ReadOnce() override
    {
        {
            std::lock_guard<std::mutex> kLock(m_kMutex);
            if (m_akPasses.size() < m_uiWanted)
            {
                m_akPasses.push_back(std::chrono::steady_clock::now());
            }
        }
        m_kChanged.notify_all();
        CGUIInputThreadDeviceUnix_Mouse::ReadOnce();
    }

private:
    std::mutex m_kMutex;
    std::condition_variable m_kChanged;
    std::vector<std::chrono::steady_clock::time_point> m_akPasses;
    size_t m_uiWanted = 0;
};

TEST_F(CMouseInputTest, ReaderWithoutADeviceSleepsBetweenPasses)
{
    CTraceRecorder kLog; // takes the line about the missing device
    m_pkInput.reset(new CGUIInputUnixMouse(nullptr, 800, 480, false));
    CTestMouseReader kReader(m_pkInput.get());
    ASSERT_EQ(kReader.Start(nullptr), 0);
    // Each pass without a device waits 1 ms: 21 passes take at least 20 ms (spinning, microseconds).
    const double dMs = kReader.MsForPasses(21);
    ASSERT_GE(dMs, 0.0) << "the reader did not loop";
    EXPECT_GE(dMs, 20.0);
    EXPECT_EQ(QueuedEvents(*m_pkInput), 0u);
}

TEST_F(CMouseInputTest, DeviceOnDescriptorZeroIsRead)
{
    // Descriptor 0 is a device like any other (a program started with its standard input closed
    // gets it for the first file it opens): the FIFO is put there for this test.
    const int iSavedInput = dup(STDIN_FILENO);
    const int iDevice = open(m_kDevice.Path(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(iDevice, 0);
    ASSERT_EQ(dup2(iDevice, STDIN_FILENO), STDIN_FILENO);
    close(iDevice);
    {
        CTraceRecorder kLog; // takes the line about the missing path
        m_pkInput.reset(new CGUIInputUnixMouse(nullptr, 800, 480, false));
        m_pkInput->SetSize(800, 480);
        CTestMouseReader kReader(m_pkInput.get());
        kReader.UseDescriptor(STDIN_FILENO);
        ASSERT_EQ(kReader.Start(nullptr), 0);
        Motion(REL_X, 5);
        Button(1);
        EXPECT_EQ(Take(2), (std::vector<CTakenEvent>{Move(5, 0, false), Down(5, 0)}));
    }
    // The reader closed its device, descriptor 0 with it.
    EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFD), -1);
    if (iSavedInput >= 0)
    {
        dup2(iSavedInput, STDIN_FILENO);
        close(iSavedInput);
    }
}

} // namespace
