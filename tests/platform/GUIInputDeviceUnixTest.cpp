/*
 * Tests the Unix touch-screen input medium and the event queue behind GetEvent. The touch fixture
 * writes evdev records into a FIFO that the medium's reader thread reads, then takes the mouse
 * events the medium queues. A touch is reported at each synchronisation, dropped when it stays
 * inside the filter square, and converted from raw units to pixels by TransformCoordinate. Further
 * tests cover debug trace lines, pausing while no main loop runs, shutdown and deletion of the
 * reader, devices that fail to open, and registration through CreateInstance. The last group fills
 * the queue by hand to check how GetEvent merges moves and how StopIdle or a posted event ends a
 * wait.
 */
#include "tests/platform/InputFifo.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUIComponentManager.h"
#include "platform/linux/GUIInputDeviceUnix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <linux/input-event-codes.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Returns the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
}

// The touch medium with its reader thread reachable.
class CTestTouchInput : public CGUIInputDeviceUnix
{
public:
    using CGUIInputDeviceUnix::CGUIInputDeviceUnix;
    // Null when the medium was built without a touch path, as WithoutATouchPathOnlyTheBaseIsSet
    // checks.
    CGUIInputThreadDeviceUnix_TouchScreen* Reader() { return m_pkTouchScreenThread; }
};

// A touch medium on a FIFO device, with an 800 × 480 screen and the main loop running.
class CTouchInputTest : public CInputMediaTest<CTestTouchInput>
{
protected:
    // The defaults are an 800 × 480 size, no offset and a filter of 2; later tests pass size and
    // offset values that exercise scaling and mirroring.
    void Make(Qe_Int iSizeX = 800, Qe_Int iSizeY = 480, Qe_Int iOffsetX = 0, Qe_Int iOffsetY = 0,
              Qe_Int iFilter = 2)
    {
        // The keyboard and remote paths are null, so only the touch reader reads the FIFO. With
        // iFilter 2, a move of 2 pixels from the last reported point is dropped and a move of 3
        // passes.
        m_pkInput.reset(new CTestTouchInput(nullptr, m_kDevice.Path(), nullptr, iFilter));
        m_pkInput->SetSize(iSizeX, iSizeY);
        m_pkInput->SetOffset(iOffsetX, iOffsetY);
    }

    // X and Y go out as two separate records; neither one is reported until Sync.
    void Position(Qe_Int iX, Qe_Int iY)
    {
        m_kDevice.Write(EV_ABS, ABS_X, iX);
        m_kDevice.Write(EV_ABS, ABS_Y, iY);
    }
    void Sync() { m_kDevice.Write(EV_SYN, SYN_REPORT, 0); }
    void Contact(Qe_Int iValue) { m_kDevice.Write(EV_KEY, BTN_TOUCH, iValue); }

    // Lifts the finger: the button-up that follows proves that every record written before has been
    // handled; it must be the next event.
    void ExpectNothingMoreThenUpAt(Qe_Int iX, Qe_Int iY)
    {
        Contact(0);
        Sync();
        // Take(1) must return exactly this Up. Any event that earlier records produced would come
        // first and fail the check.
        EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Up(iX, iY)});
    }
};

TEST(CGUIInputDeviceUnixTransformTest, RawValuesBecomeScreenPixels)
{
    // iTouch is the raw span that maps onto uiScreen pixels: a negative span mirrors the axis and
    // 0 maps raw units 1:1.
    struct Case
    {
        Qe_Int iValue;
        Qe_Int iOffset;
        Qe_UInt uiScreen;
        Qe_Int iTouch;
        Qe_Int iPixel;
    };
    // Worked cases: (600 − 100) · 800 / 1000 = 400; 4095 · 800 / 4096 = 799.8 → 799; −1 · 800 /
    // 4096 = −0.2 floors to −1; mirrored, 999 · 800 / 1000 = 799.2 → 799, and 799 − 799 = 0.
    const Case akCases[] = {
        {400, 0, 800, 800, 400},
        {600, -100, 800, 1000, 400}, // the offset is in raw units, applied before
                                     // scaling
        {4095, 0, 800, 4096, 799},
        {-1, 0, 800, 4096, -1}, // floor, not truncation
        {0, 0, 800, -800, 799}, // mirrored: within 0 … size − 1
        {799, 0, 800, -800, 0},
        {999, 0, 800, -1000, 0},
        {0, 0, 800, -1000, 799},
        {123, 0, 480, 0, 123}, // no range: 1:1
    };
    for (const Case& rkCase : akCases)
    {
        EXPECT_EQ(CGUIInputThreadDeviceUnix_TouchScreen::TransformCoordinate(rkCase.iValue, rkCase.iOffset,
                                                                             rkCase.uiScreen, rkCase.iTouch),
                  rkCase.iPixel)
            << rkCase.iValue << " + " << rkCase.iOffset << " on " << rkCase.uiScreen << " / "
            << rkCase.iTouch;
    }
}

// The contact comes before the position, yet the press is reported at (400, 240): nothing is
// reported until the synchronisation, which uses the newest point.
TEST_F(CTouchInputTest, PressIsReportedAtTheNextSynchronisationAtTheNewPoint)
{
    Make();
    Contact(1);
    Position(400, 240);
    Sync();
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Down(400, 240)});
    // A synchronisation without a change makes nothing.
    Sync();
    ExpectNothingMoreThenUpAt(400, 240);
}

// Because the reference stays at 400, 403 is measured as 3 pixels from 400, not 1 pixel from 402.
TEST_F(CTouchInputTest, MovesMustLeaveTheFilterSquare)
{
    Make();
    Contact(1);
    Position(400, 240);
    Sync();
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Down(400, 240)});
    // Two pixels from the reference: filtered out, and the reference stays.
    m_kDevice.Write(EV_ABS, ABS_X, 402);
    Sync();
    // Three pixels from the reference: a move, with the left-button flag.
    m_kDevice.Write(EV_ABS, ABS_X, 403);
    Sync();
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Move(403, 240, true)});
    ExpectNothingMoreThenUpAt(403, 240);
}

TEST_F(CTouchInputTest, SizeOffsetAndMirroringComeFromTheMedium)
{
    struct Case
    {
        Qe_Int iSizeX;
        Qe_Int iOffsetX;
        Qe_Int iRawX;
        Qe_Int iX;
    };
    const Case akCases[] = {
        {1000, -100, 600, 400},
        {-800, 0, 0, 799},
        {-800, 0, 799, 0},
        {0, 0, 123, 123}, // 0 takes the physical screen width: 1:1
    };
    for (const Case& rkCase : akCases)
    {
        // The Y size of 0 maps raw Y 1:1, and the Y offset of 7 turns raw 10 into 17. In the first
        // case, (600 − 100) · 800 / 1000 = 400.
        Make(rkCase.iSizeX, 0, rkCase.iOffsetX, 7);
        Contact(1);
        Position(rkCase.iRawX, 10);
        Sync();
        EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Down(rkCase.iX, 17)})
            << rkCase.iSizeX << " " << rkCase.iRawX;
        // Each pass builds a new medium on the same FIFO. The lift proves the old reader has used
        // up every record before Make replaces it.
        ExpectNothingMoreThenUpAt(rkCase.iX, 17);
    }
}

TEST_F(CTouchInputTest, RecordsThatMeanNothingChangeNothing)
{
    Make();
    Contact(1);
    Position(100, 100);
    Sync();
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Down(100, 100)});

    // BTN_TOUCH value 2 and ABS_MT_POSITION_X are ignored here; the debug test below logs both as
    // unhandled.
    m_kDevice.Write(EV_KEY, BTN_TOUCH, 2);    // auto-repeat
    m_kDevice.Write(EV_KEY, BTN_RIGHT, 0);    // another key
    m_kDevice.Write(EV_ABS, ABS_PRESSURE, 9); // read, not used
    m_kDevice.Write(EV_ABS, ABS_MT_POSITION_X, 700);
    m_kDevice.Write(EV_MSC, MSC_SCAN, 5);
    // Waiting for an empty FIFO makes the raw bytes below arrive by themselves rather than joined
    // to earlier records.
    ASSERT_TRUE(m_kDevice.WaitUntilRead());
    // 16 bytes is less than one 24-byte record, so the reader gets a read that is too short.
    const char acShort[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    m_kDevice.WriteBytes(acShort, sizeof(acShort)); // a short read
    // Waiting again keeps the 24 zero bytes from joining the short chunk, so they arrive as one
    // whole record.
    ASSERT_TRUE(m_kDevice.WaitUntilRead());
    const char acZero[24] = {};
    m_kDevice.WriteBytes(acZero, sizeof(acZero));
    Sync();
    ExpectNothingMoreThenUpAt(100, 100);
}

// Contact goes to 1 and then to 0 before the synchronisation, so only the lift is reported: an Up
// with no Down before it.
TEST_F(CTouchInputTest, TheLastContactChangeBeforeASynchronisationWins)
{
    Make();
    Position(50, 60);
    Contact(1);
    Contact(0);
    Sync();
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Up(50, 60)});
    Contact(1);
    Sync();
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Down(50, 60)});
    ExpectNothingMoreThenUpAt(50, 60);
}

// Each relative record gives a move at once, with no synchronisation. REL_RY of 10 takes Y from
// 100 down to 90.
TEST_F(CTouchInputTest, RelativeRecordsMoveThePointAndMakeEventsLikeSynchronisations)
{
    Make();
    Contact(1);
    Position(100, 100);
    Sync();
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Down(100, 100)});
    m_kDevice.Write(EV_REL, REL_X, 5);
    m_kDevice.Write(EV_REL, REL_RY, 10);
    EXPECT_EQ(Take(2), (std::vector<CTakenEvent>{Move(105, 100, true), Move(105, 90, true)}));
    ExpectNothingMoreThenUpAt(105, 90);
}

// The main-loop line is traced once, whether or not debug mode is on; record lines appear only
// after SetDebugMode(true).
TEST_F(CTouchInputTest, DebugModeLogsEveryRecordAndOnlyThen)
{
    CTraceRecorder kLog;
    const auto fnRecordLines = [&kLog]
    {
        std::vector<std::string> akLines;
        for (const std::string& rkLine : kLog.Lines())
        {
            if (rkLine.find("TouchScreen event") != std::string::npos)
            {
                akLines.push_back(rkLine);
            }
        }
        return akLines;
    };
    Make();
    Contact(1);
    Position(10, 20);
    Sync();
    EXPECT_EQ(Take(1).size(), 1u);
    EXPECT_EQ(kLog.Count("DEBUG: CGUIInputThreadDeviceUnix_TouchScreen::Execute: Entering main loop.\n"), 1u);
    EXPECT_TRUE(fnRecordLines().empty());

    m_pkInput->SetDebugMode(true);
    m_kDevice.Write(EV_KEY, BTN_TOUCH, 2);
    m_kDevice.Write(EV_ABS, ABS_X, 11);
    m_kDevice.Write(EV_ABS, ABS_MT_POSITION_X, 3);
    // ABS_X 11 is 1 pixel from 10, so the filter drops the move, but the Up is still reported at
    // the current point (11, 20). Codes 330 and 53 in the expected lines are BTN_TOUCH and
    // ABS_MT_POSITION_X.
    ExpectNothingMoreThenUpAt(11, 20);
    const std::vector<std::string> akExpected = {
        "DEBUG: Unhandled TouchScreen event value 2 for event code 330 for event type EV_KEY.\n",
        "DEBUG: TouchScreen event ABS_X: 11\n",
        "DEBUG: Unhandled TouchScreen event code 53 for event type EV_ABS.\n",
        "DEBUG: TouchScreen event BTN_MOUSE or BTN_TOUCH: 0\n",
        "DEBUG: TouchScreen event type EV_SYN\n",
    };
    EXPECT_EQ(fnRecordLines(), akExpected);
}

TEST_F(CTouchInputTest, ReaderPausesWhileNoMainLoopRunsAndGoesOnWithTheNextOne)
{
    Make();
    Contact(1);
    Position(30, 40);
    Sync();
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Down(30, 40)});
    // The calibration screen's main loop ends before the interface's begins: the reader reads the
    // record it is waiting for, then stops reading.
    CMainLoopFlag::Set(false);
    Contact(0);
    Sync();
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // 24 unread bytes is the Sync record. The reader took the contact record and then stopped
    // reading, and the contact alone queued nothing.
    while (m_kDevice.Unread() != 24 && std::chrono::steady_clock::now() < kEnd)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(m_kDevice.Unread(), 24);
    EXPECT_EQ(QueuedEvents(*m_pkInput), 0u);
    // The next main loop gets the rest.
    CMainLoopFlag::Set(true);
    EXPECT_EQ(Take(1), std::vector<CTakenEvent>{Up(30, 40)});
    EXPECT_TRUE(m_pkInput->Reader()->IsRunning());
}

TEST_F(CTouchInputTest, ClearingTheReadersRunningFlagEndsItWithoutARecord)
{
    Make();
    Contact(1);
    Sync();
    EXPECT_EQ(Take(1).size(), 1u); // the reader is reading
    // No record will come: a reader blocked in a read would never see the flag.
    m_pkInput->Reader()->InitShutdown();
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_pkInput->Reader()->IsShutdownCompleted() && std::chrono::steady_clock::now() < kEnd)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(m_pkInput->Reader()->IsShutdownCompleted());
}

// The threads of this process now.
size_t ThreadCount()
{
    // Counts the entries of /proc/self/task, skipping "." and "..". It returns 0 if the directory
    // cannot be opened.
    size_t uiCount = 0;
    if (DIR* pkTasks = opendir("/proc/self/task"))
    {
        while (const dirent* pkEntry = readdir(pkTasks))
        {
            uiCount += pkEntry->d_name[0] != '.' ? 1 : 0;
        }
        closedir(pkTasks);
    }
    return uiCount;
}

TEST_F(CTouchInputTest, DeletingAReaderThatWaitsForItsDeviceEndsItsThreadAtOnce)
{
    const size_t uiThreadsBefore = ThreadCount();
    Make();
    // A medium with only a touch path adds exactly one thread.
    EXPECT_EQ(ThreadCount(), uiThreadsBefore + 1);
    Contact(1);
    Sync();
    ASSERT_EQ(Take(1).size(), 1u);
    // The reader now waits up to 500 ms for its next record; deleting the medium wakes it and waits
    // for its thread's end.
    const auto kStart = std::chrono::steady_clock::now();
    m_pkInput.reset();
    const double dMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
    // 250 ms is half the reader's 500 ms wait, so passing shows the reader was woken rather than
    // left to time out.
    EXPECT_LT(dMs, 250.0);
    // A joined thread leaves the system's list a moment after the join returns.
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ThreadCount() != uiThreadsBefore && std::chrono::steady_clock::now() < kEnd)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(ThreadCount(), uiThreadsBefore);
}

TEST_F(CTouchInputTest, DeviceThatDoesNotOpenIsReportedAndMakesNoEvents)
{
    CTraceRecorder kLog;
    const std::string kMissing = m_kDevice.Directory() + "/missing/event1";
    // The parent directory does not exist, so the open fails. The path is still kept, and nothing
    // is ever queued.
    CGUIInputDeviceUnix kInput(nullptr, kMissing.c_str(), nullptr, 2);
    EXPECT_EQ(kLog.CountFrom("GUIInputDeviceUnix", "ERROR: CGUIInputThreadDeviceUnix_TouchScreen: Unable to open "
                                                   "touchscreen device!\n"),
              1u);
    EXPECT_STREQ(kInput.GetTouchscreenDevice(), kMissing.c_str());
    EXPECT_EQ(kInput.GetEvent(0), nullptr);
}

TEST_F(CTouchInputTest, WithoutATouchPathOnlyTheBaseIsSet)
{
    CTestTouchInput kInput("/dev/keyboard", nullptr, "/dev/remote", 2);
    EXPECT_EQ(kInput.Reader(), nullptr);
    EXPECT_STREQ(kInput.GetKeyboardDevice(), "/dev/keyboard");
    EXPECT_STREQ(kInput.GetRemoteDevice(), "/dev/remote");
    // Width 0 takes the physical screen width, 800 here, while the offsets are stored as given,
    // negative ones included.
    kInput.SetSize(0, 300);
    kInput.SetOffset(-5, 6);
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    kInput.GetSize(iX, iY);
    EXPECT_EQ(iX, 800);
    EXPECT_EQ(iY, 300);
    kInput.GetOffset(iX, iY);
    EXPECT_EQ(iX, -5);
    EXPECT_EQ(iY, 6);
    EXPECT_EQ(kInput.GetEvent(0), nullptr);
}

TEST_F(CTouchInputTest, CreateInstanceRegistersOnceAndSwitchesTheConsoleCursorOff)
{
    // Removing the console file first means its contents come only from this CreateInstance.
    std::remove(TestConsolePath().c_str());
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    ASSERT_FALSE(rkRegistry.HasInputMedia());
    const std::string kPath = m_kDevice.Path();
    // The arguments are the offset (3, 4), the size (1000, 0) and the filter 2. Height 0 becomes
    // the screen's 480.
    CGUIInputDeviceUnix::CreateInstance(nullptr, kPath.c_str(), nullptr, 3, 4, 1000, 0, 2);
    ASSERT_TRUE(rkRegistry.HasInputMedia());
    CGUIInputMedia* pkFirst = &rkRegistry.GetInputMedia();
    // ESC [ ?25l is the terminal sequence that hides the cursor.
    EXPECT_EQ(ReadFile(TestConsolePath()), "\x1b[?25l");
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    pkFirst->GetSize(iX, iY);
    EXPECT_EQ(iX, 1000);
    EXPECT_EQ(iY, 480);
    pkFirst->GetOffset(iX, iY);
    EXPECT_EQ(iX, 3);
    EXPECT_EQ(iY, 4);

    // A second call leaves the first medium registered and ignores its own arguments.
    CGUIInputDeviceUnix::CreateInstance(nullptr, kPath.c_str(), nullptr, 0, 0, 0, 0, 2);
    EXPECT_EQ(&rkRegistry.GetInputMedia(), pkFirst);
    CGUIInputMedia::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasInputMedia());
}

TEST_F(CTouchInputTest, ConsoleThatCannotBeOpenedIsPassedOverSilently)
{
    CTraceRecorder kLog;
    // The path points into a directory that does not exist. It is put back before the check, so
    // later tests still write to the test console.
    CGUIInputMediaUnix::SetConsolePath((m_kDevice.Directory() + "/no/console").c_str());
    {
        CGUIInputDeviceUnix kInput(nullptr, nullptr, nullptr, 2);
    }
    CGUIInputMediaUnix::SetConsolePath(TestConsolePath().c_str());
    EXPECT_TRUE(kLog.Lines().empty());
}

// ---------------------------------------------------------------------------------------------------------
// The queue and the wait of GetEvent (no reader: the test fills the queue itself)
// ---------------------------------------------------------------------------------------------------------

class CEventQueueTest : public ::testing::Test
{
protected:
    // X is the only coordinate the queue tests look at; Y is always 0.
    static CGUIMouseEvent* MouseEvent(EventType_t eType, Qe_Int iX)
    {
        return new CGUIMouseEvent(eType, iX, 0, false, false, 0, 0.0f);
    }

    static Qe_Int XOf(const CGUIEvent* pkEvent)
    {
        return static_cast<const CGUIMouseEvent*>(pkEvent)->GetX();
    }

    static double MillisecondsSince(std::chrono::steady_clock::time_point kStart)
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
    }

    // No device paths means no reader thread, so only the test's PostEvent fills the queue.
    CGUIInputDeviceUnix m_kInput{nullptr, nullptr, nullptr, 2};
};

// Moves 1, 2 and 3 come out as the single move 3, the button-up ends the run, and move 5 stands
// alone. GetEvent(0) on an empty queue returns null without waiting.
TEST_F(CEventQueueTest, RunOfMovesIsHandedOutAsItsNewest)
{
    m_kInput.PostEvent(MouseEvent(ET_MOUSEMOVE, 1));
    m_kInput.PostEvent(MouseEvent(ET_MOUSEMOVE, 2));
    m_kInput.PostEvent(MouseEvent(ET_MOUSEMOVE, 3));
    m_kInput.PostEvent(MouseEvent(ET_LBUTTONUP, 4));
    m_kInput.PostEvent(MouseEvent(ET_MOUSEMOVE, 5));
    std::unique_ptr<CGUIEvent> pkEvent(m_kInput.GetEvent(10));
    ASSERT_NE(pkEvent, nullptr);
    EXPECT_EQ(pkEvent->GetType(), ET_MOUSEMOVE);
    EXPECT_EQ(XOf(pkEvent.get()), 3);
    pkEvent.reset(m_kInput.GetEvent(10));
    ASSERT_NE(pkEvent, nullptr);
    EXPECT_EQ(pkEvent->GetType(), ET_LBUTTONUP);
    pkEvent.reset(m_kInput.GetEvent(10));
    ASSERT_NE(pkEvent, nullptr);
    EXPECT_EQ(XOf(pkEvent.get()), 5);
    EXPECT_EQ(m_kInput.GetEvent(0), nullptr);
    // Events left in the queue are deleted with the medium (the leak checker of the sanitizer build
    // sees one that is not).
    m_kInput.PostEvent(MouseEvent(ET_LBUTTONDOWN, 6));
}

TEST_F(CEventQueueTest, StopIdleMakesTheNextWaitEndAtOnceOnlyOnce)
{
    // StopIdle comes before any wait, so the next GetEvent finds the request and returns null long
    // before its 60 s.
    m_kInput.StopIdle();
    auto kStart = std::chrono::steady_clock::now();
    EXPECT_EQ(m_kInput.GetEvent(60000), nullptr);
    EXPECT_LT(MillisecondsSince(kStart), 30000.0);
    // The request is used up: the next call waits its whole idle time.
    kStart = std::chrono::steady_clock::now();
    EXPECT_EQ(m_kInput.GetEvent(20), nullptr);
    EXPECT_GE(MillisecondsSince(kStart), 20.0);
}

TEST_F(CEventQueueTest, StopIdleAndEventsFromOtherThreadsEndTheWait)
{
    auto kStart = std::chrono::steady_clock::now();
    // The stopper may run before or during the wait; in either case GetEvent(60000) returns null
    // quickly.
    std::thread kStopper([this] { m_kInput.StopIdle(); });
    EXPECT_EQ(m_kInput.GetEvent(60000), nullptr);
    kStopper.join();
    EXPECT_LT(MillisecondsSince(kStart), 30000.0);
    // A request that ended a wait (rather than being taken before it) also spares the next wait.
    EXPECT_EQ(m_kInput.GetEvent(0), nullptr);

    kStart = std::chrono::steady_clock::now();
    // An event posted from another thread wakes the long wait, and the posted event is the one
    // returned.
    std::thread kPoster([this] { m_kInput.PostEvent(MouseEvent(ET_LBUTTONDOWN, 9)); });
    std::unique_ptr<CGUIEvent> pkEvent(m_kInput.GetEvent(60000));
    kPoster.join();
    EXPECT_LT(MillisecondsSince(kStart), 30000.0);
    ASSERT_NE(pkEvent, nullptr);
    EXPECT_EQ(XOf(pkEvent.get()), 9);
}

} // namespace
