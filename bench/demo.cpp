// The coffee-machine demo (the demo folder of the build tree, app/demo/).
//
// In this process, on the renderer's graphics wrapper at 800 x 480, 32 bits per pixel, under the
// program's own root (the demo's root object, configured by the demo's SkyletConfig.xml: its
// background fill, pictures, fonts, texts and properties), each screen prepared as the demo prepares
// it when it comes:
//   SelectionRedraw: the selection screen invalidated as a whole and redrawn (the root's background
//   fill included).
//   CardRedraw: the rectangle of one beverage card of the selection invalidated and redrawn.
//   ButtonPress: a press on a beverage card through the event handler and the redraw it causes (the
//   pressed look); the release away from the card that undoes it is not timed; the median press.
//   PushStep: one step of the push transition from the selection to the payment screen with the
//   redraw it causes.
//   AdjustmentRedraw, PaymentRedraw, PasswordRedraw, SettingsRedraw, ProcessingRedraw: that screen
//   invalidated as a whole and redrawn.
// Each against the copy of one full frame (800 x 480 x 4 bytes) measured in the same run (counter
// over_frame_copy), both on the thread's own clock (see ThreadSeconds).
// The real program (app/Skylet), started in a fresh directory with a FIFO as touch device and its
// virtual framebuffer in that directory:
//   FirstFrame: from the start to the complete splash picture in the framebuffer, against the start
//   and exit of the same program with "--help" (counter over_help_run).
//   Idle: once the selection screen is shown, 10 s without input; counters: CPU seconds per second of
//   wall time and wake-ups (context switches of all the program's threads) per second.
#include "bench/BenchTiming.h"
#include "bench/MemoryFBPort.h"

#include "app/runtime/Configurator.h"
#include "app/demo/DemoIdentifiers.h"
#include "platform/linux/FntWrapFreeType.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactoryManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/utils/GUITrace.h"
#include "dynamics/transitions/GUITransitionPush.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "app/demo/MyGUI.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
const unsigned cuiWidth = 800;
const unsigned cuiHeight = 480;
typedef std::chrono::steady_clock Clock_t;

// ---- in this process -------------------------------------------------------------------------------

// The wrappers, the demo's configuration and the program's root; the screens are loaded on demand.
class CDemoSetup
{
public:
    CDemoSetup() : m_kEnv(cuiWidth, cuiHeight, 1, false, "/dev/fb0", new CMemoryFBPort(cuiWidth, cuiHeight, 32))
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
        m_kEnv.SetVSyncEnabled(false);
        m_pkGfx = new CGfxWrapVrel(&m_kEnv);
        m_pkGfx->CreateScreen();
        CFntWrapFreeType::CreateInstance(1048576, 10, 10);
        rkRegistry.GetResourceFileHandler().SetResourcePathPrefix(SKYLET_DEMO_DIR "/");
        m_bValid = m_kConfig.LoadConfiguration("SkyletConfig.xml");
        NSkylet::CSkyletGUI::SetConfigurator(&m_kConfig);
        // Streams the configured first dialog (the splash) in, as the program does.
        m_pkRoot = new CMyGUI(0.0f, 0.0f, cuiWidth, cuiHeight, NO_HANDLE);
        NSkylet::CSkyletGUI::SetConfigurator(nullptr);
    }
    ~CDemoSetup()
    {
        delete m_pkRoot;
        delete m_pkGfx;
    }
    CDemoSetup(const CDemoSetup&) = delete;
    CDemoSetup& operator=(const CDemoSetup&) = delete;

    // Replaces the screens under the root with the dialog, prepared by the calls the demo's
    // transition to it makes (the drink of the first card chosen before); null when it did not load.
    CGUIObject* Show(const char* pcDialog, const char* pcScreen)
    {
        m_pkRoot->RemoveAllChildren();
        CGUIObject* pkScreen = Load(pcDialog);
        if (pkScreen == nullptr)
        {
            return nullptr;
        }
        m_pkRoot->AddObject(pkScreen);
        m_pkRoot->DoCallAPI(DEMO_API_SELECT_PRODUCT, "0");
        m_pkRoot->DoCallAPI(DEMO_API_UPDATE_PICTURE, pcScreen);
        FullRedraw();
        return pkScreen;
    }
    CGUIObject* Load(const char* pcDialog)
    {
        if (!m_bValid)
        {
            return nullptr;
        }
        try
        {
            return CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(pcDialog);
        }
        catch (...)
        {
            return nullptr;
        }
    }
    void FullRedraw()
    {
        m_pkGfx->InvalidateRect(CGUIRect(0, 0, cuiWidth, cuiHeight));
        m_pkGfx->RedrawGUI();
    }

    CGfxEnvFBDevice m_kEnv;
    CGfxWrapVrel* m_pkGfx = nullptr;
    NSkylet::Configurator m_kConfig;
    Qe_Bool m_bValid = false;
    CMyGUI* m_pkRoot = nullptr;
};

// Seconds this thread has run: the redraws and the frame copy are timed on the thread's own clock, so
// that time given to other processes of a busy machine is counted in neither.
double ThreadSeconds()
{
    timespec kNow{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &kNow);
    return static_cast<double>(kNow.tv_sec) + static_cast<double>(kNow.tv_nsec) * 1e-9;
}

// Mean thread seconds of one run of fn over the benchmark loop.
template <class F>
double SecondsPerIteration(benchmark::State& rkState, F fn)
{
    const double dStart = ThreadSeconds();
    for (auto _ : rkState)
    {
        fn();
        benchmark::ClobberMemory();
    }
    return (ThreadSeconds() - dStart) / static_cast<double>(rkState.iterations());
}

// Thread seconds of one copy of a full frame: the mean over about 20 ms, best of three such rounds.
double FrameCopySeconds()
{
    static benchtiming::Buffer s_kFrom(cuiWidth * cuiHeight * 4);
    static benchtiming::Buffer s_kTo(cuiWidth * cuiHeight * 4);
    const auto Copy = []
    {
        std::memcpy(s_kTo.pv, s_kFrom.pv, s_kTo.uiBytes);
        benchmark::ClobberMemory();
    };
    Copy();
    double dBest = 1e9;
    for (int iRound = 0; iRound < 3; ++iRound)
    {
        int iRuns = 0;
        const double dStart = ThreadSeconds();
        double dElapsed = 0.0;
        do
        {
            Copy();
            ++iRuns;
            dElapsed = ThreadSeconds() - dStart;
        } while (dElapsed < 0.02);
        dBest = std::min(dBest, dElapsed / iRuns);
    }
    return dBest;
}

const char* const cpcNotLoaded = "the demo's dialogs did not load (is the demo folder built?)";

// A whole screen invalidated and redrawn.
void ScreenRedraw(benchmark::State& rkState, const char* pcDialog, const char* pcScreen)
{
    CDemoSetup kSetup;
    if (kSetup.Show(pcDialog, pcScreen) == nullptr)
    {
        rkState.SkipWithError(cpcNotLoaded);
        return;
    }
    const double dCopy = FrameCopySeconds();
    const double dRedraw = SecondsPerIteration(rkState, [&] { kSetup.FullRedraw(); });
    rkState.counters["over_frame_copy"] = dRedraw / dCopy;
}

void BM_SelectionRedraw(benchmark::State& rkState)
{
    ScreenRedraw(rkState, DEMO_DIALOG_MAIN, DEMO_SCREEN_MAIN);
}
BENCHMARK(BM_SelectionRedraw)->Unit(benchmark::kMicrosecond);

// The card in the middle of the selection.
const ObjectHandle_t ceBenchCard = static_cast<ObjectHandle_t>(12);

void BM_CardRedraw(benchmark::State& rkState)
{
    CDemoSetup kSetup;
    CGUIObject* pkScreen = kSetup.Show(DEMO_DIALOG_MAIN, DEMO_SCREEN_MAIN);
    CGUIObject* pkCard = pkScreen != nullptr ? kSetup.m_pkRoot->GetObjectByID(ceBenchCard, false) : nullptr;
    if (pkCard == nullptr)
    {
        rkState.SkipWithError(cpcNotLoaded);
        return;
    }
    const CGUIRect kCard = pkCard->GetAbsRect();
    const double dCopy = FrameCopySeconds();
    const double dRedraw = SecondsPerIteration(rkState,
                                                            [&]
                                                            {
                                                                kSetup.m_pkGfx->InvalidateRect(kCard);
                                                                kSetup.m_pkGfx->RedrawGUI();
                                                            });
    rkState.counters["over_frame_copy"] = dRedraw / dCopy;
}
BENCHMARK(BM_CardRedraw)->Unit(benchmark::kMicrosecond);

void BM_ButtonPress(benchmark::State& rkState)
{
    CDemoSetup kSetup;
    CGUIObject* pkScreen = kSetup.Show(DEMO_DIALOG_MAIN, DEMO_SCREEN_MAIN);
    CGUIObject* pkCard = pkScreen != nullptr ? kSetup.m_pkRoot->GetObjectByID(ceBenchCard, false) : nullptr;
    if (pkCard == nullptr)
    {
        rkState.SkipWithError(cpcNotLoaded);
        return;
    }
    const CGUIRect kCard = pkCard->GetAbsRect();
    const Qe_Int iX = static_cast<Qe_Int>((kCard.GetX1() + kCard.GetX2()) * 0.5f);
    const Qe_Int iY = static_cast<Qe_Int>((kCard.GetY1() + kCard.GetY2()) * 0.5f);
    // Below the last row of cards, on the screen's own ground: releasing there clicks nothing.
    const Qe_Int iAwayY = static_cast<Qe_Int>(cuiHeight) - 2;
    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    CGUIMouseEvent kPress(ET_LBUTTONDOWN, iX, iY, true, false, GKM_NONE, 0.0f);
    CGUIMouseEvent kAway(ET_MOUSEMOVE, iX, iAwayY, true, false, GKM_NONE, 0.0f);
    CGUIMouseEvent kRelease(ET_LBUTTONUP, iX, iAwayY, false, false, GKM_NONE, 0.0f);
    const auto Undo = [&]
    {
        rkEvents.HandleEvent(&kAway);
        rkEvents.HandleEvent(&kRelease);
        kSetup.m_pkGfx->RedrawGUI();
    };
    // The first press also moves the focus to the card; every measured press starts from there.
    rkEvents.HandleEvent(&kPress);
    kSetup.m_pkGfx->RedrawGUI();
    Undo();
    const double dCopy = FrameCopySeconds();
    // Each press is timed alone on the monotonic clock (the thread's clock is a system call, too dear
    // for runs this short); the median leaves out a press the scheduler interrupted.
    std::vector<double> adPresses;
    for (auto _ : rkState)
    {
        const Clock_t::time_point kStart = Clock_t::now();
        rkEvents.HandleEvent(&kPress);
        kSetup.m_pkGfx->RedrawGUI();
        benchmark::ClobberMemory();
        adPresses.push_back(std::chrono::duration<double>(Clock_t::now() - kStart).count());
        Undo();
    }
    std::nth_element(adPresses.begin(), adPresses.begin() + adPresses.size() / 2, adPresses.end());
    rkState.counters["over_frame_copy"] = adPresses[adPresses.size() / 2] / dCopy;
}
BENCHMARK(BM_ButtonPress)->Unit(benchmark::kMicrosecond);

void BM_PushStep(benchmark::State& rkState)
{
    CDemoSetup kSetup;
    CGUIObject* pkMain = kSetup.Show(DEMO_DIALOG_MAIN, DEMO_SCREEN_MAIN);
    CGUIObject* pkPayment = pkMain != nullptr ? kSetup.Load(DEMO_DIALOG_PAYMENT) : nullptr;
    if (pkPayment == nullptr)
    {
        rkState.SkipWithError(cpcNotLoaded);
        return;
    }
    kSetup.m_pkRoot->AddObject(pkPayment);
    kSetup.m_pkRoot->DoCallAPI(DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_PAYMENT);
    const double dCopy = FrameCopySeconds();
    // Long enough never to end while measured; every step moves both screens.
    CGUITransitionPush* pkPush = new CGUITransitionPush(1000000000u, CGUITransitionPush::FROM_RIGHT,
                                                        CGUIEasing::EASE_LINEAR, false);
    pkPush->StartTransition(pkMain, pkPayment, false);
    pkPush->DoAnimate(1.0f);
    kSetup.m_pkGfx->RedrawGUI();
    const double dStep = SecondsPerIteration(rkState,
                                                          [&]
                                                          {
                                                              pkPush->DoAnimate(1.0f);
                                                              kSetup.m_pkGfx->RedrawGUI();
                                                          });
    rkState.counters["over_frame_copy"] = dStep / dCopy;
    delete pkPush;
}
BENCHMARK(BM_PushStep)->Unit(benchmark::kMicrosecond);

void BM_AdjustmentRedraw(benchmark::State& rkState)
{
    ScreenRedraw(rkState, DEMO_DIALOG_ADJUSTMENT, DEMO_SCREEN_ADJUSTMENT);
}
BENCHMARK(BM_AdjustmentRedraw)->Unit(benchmark::kMicrosecond);

void BM_PaymentRedraw(benchmark::State& rkState)
{
    ScreenRedraw(rkState, DEMO_DIALOG_PAYMENT, DEMO_SCREEN_PAYMENT);
}
BENCHMARK(BM_PaymentRedraw)->Unit(benchmark::kMicrosecond);

void BM_PasswordRedraw(benchmark::State& rkState)
{
    ScreenRedraw(rkState, DEMO_DIALOG_PASSWORD, DEMO_SCREEN_PASSWORD);
}
BENCHMARK(BM_PasswordRedraw)->Unit(benchmark::kMicrosecond);

void BM_SettingsRedraw(benchmark::State& rkState)
{
    ScreenRedraw(rkState, DEMO_DIALOG_SETTINGS, DEMO_SCREEN_SETTINGS);
}
BENCHMARK(BM_SettingsRedraw)->Unit(benchmark::kMicrosecond);

void BM_ProcessingRedraw(benchmark::State& rkState)
{
    ScreenRedraw(rkState, DEMO_DIALOG_PROCESSING, DEMO_SCREEN_PROCESSING);
}
BENCHMARK(BM_ProcessingRedraw)->Unit(benchmark::kMicrosecond);

// ---- the real program --------------------------------------------------------------------------------

uint32_t LE32(const std::vector<unsigned char>& kBytes, size_t uiAt)
{
    return static_cast<uint32_t>(kBytes[uiAt]) | static_cast<uint32_t>(kBytes[uiAt + 1]) << 8 |
           static_cast<uint32_t>(kBytes[uiAt + 2]) << 16 | static_cast<uint32_t>(kBytes[uiAt + 3]) << 24;
}

// Pixels of the virtual framebuffer file, read while the program draws; empty while it is not there.
class CFramebuffer
{
public:
    explicit CFramebuffer(std::string kPath) : m_kPath(std::move(kPath)) {}
    bool Read()
    {
        std::ifstream kIn(m_kPath, std::ios::binary);
        m_kBytes.assign(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
        if (m_kBytes.size() < 64 || std::memcmp(m_kBytes.data(), "SKYLETFB", 8) != 0)
        {
            return false;
        }
        m_uiOffset = LE32(m_kBytes, 12);
        m_uiLine = LE32(m_kBytes, 28);
        return m_kBytes.size() >= m_uiOffset + static_cast<size_t>(m_uiLine) * cuiHeight;
    }
    uint32_t At(unsigned x, unsigned y) const
    {
        return LE32(m_kBytes, m_uiOffset + static_cast<size_t>(y) * m_uiLine + x * 4) & 0xFFFFFFu;
    }

private:
    std::string m_kPath;
    std::vector<unsigned char> m_kBytes;
    uint32_t m_uiOffset = 0;
    uint32_t m_uiLine = 0;
};

// One start of the program in a fresh directory.
class CProgram
{
public:
    explicit CProgram(const std::vector<std::string>& akArgs)
    {
        char acDir[] = "/tmp/skylet-bench-XXXXXX";
        m_kDir = mkdtemp(acDir) != nullptr ? acDir : "/tmp";
        m_kFifo = m_kDir + "/touch";
        mkfifo(m_kFifo.c_str(), 0600);
        m_iFifo = open(m_kFifo.c_str(), O_RDWR | O_CLOEXEC);
        std::vector<std::string> akArgv{SKYLET_PROGRAM};
        akArgv.insert(akArgv.end(), akArgs.begin(), akArgs.end());
        akArgv.push_back("--touch");
        akArgv.push_back(m_kFifo);
        const std::string kTmp = m_kDir;
        m_kStart = Clock_t::now();
        m_iPid = fork();
        if (m_iPid == 0)
        {
            const int iNull = open("/dev/null", O_WRONLY);
            if (chdir(kTmp.c_str()) != 0 || iNull < 0)
            {
                _exit(120);
            }
            dup2(iNull, 1);
            dup2(iNull, 2);
            setenv("TMPDIR", kTmp.c_str(), 1);
            std::vector<char*> apcArgv;
            for (std::string& rkArg : akArgv)
            {
                apcArgv.push_back(&rkArg[0]);
            }
            apcArgv.push_back(nullptr);
            execv(apcArgv[0], apcArgv.data());
            _exit(121);
        }
    }
    ~CProgram()
    {
        if (m_iPid > 0)
        {
            kill(m_iPid, SIGTERM);
            int iStatus = 0;
            const auto kEnd = Clock_t::now() + std::chrono::seconds(30);
            while (waitpid(m_iPid, &iStatus, WNOHANG) == 0 && Clock_t::now() < kEnd)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (Clock_t::now() >= kEnd)
            {
                kill(m_iPid, SIGKILL);
                waitpid(m_iPid, &iStatus, 0);
            }
        }
        if (m_iFifo >= 0)
        {
            close(m_iFifo);
        }
        std::remove((m_kDir + "/skylet-fb0.raw").c_str());
        std::remove((m_kDir + "/Skylet.log").c_str());
        std::remove(m_kFifo.c_str());
        rmdir(m_kDir.c_str());
    }
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    pid_t Pid() const { return m_iPid; }
    std::string Framebuffer() const { return m_kDir + "/skylet-fb0.raw"; }
    double SecondsSinceStart() const { return std::chrono::duration<double>(Clock_t::now() - m_kStart).count(); }
    // Waits for the end (bounded); false when it did not end.
    bool WaitForExit(std::chrono::seconds kBound)
    {
        int iStatus = 0;
        const auto kEnd = Clock_t::now() + kBound;
        while (Clock_t::now() < kEnd)
        {
            if (waitpid(m_iPid, &iStatus, WNOHANG) == m_iPid)
            {
                m_iPid = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    // Polls the framebuffer until fnShown holds (bounded); false when it did not.
    template <class Predicate>
    bool WaitForPicture(Predicate fnShown, std::chrono::seconds kBound)
    {
        CFramebuffer kFramebuffer(Framebuffer());
        const auto kEnd = Clock_t::now() + kBound;
        while (Clock_t::now() < kEnd)
        {
            if (kFramebuffer.Read() && fnShown(kFramebuffer))
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }

private:
    std::string m_kDir;
    std::string m_kFifo;
    int m_iFifo = -1;
    pid_t m_iPid = -1;
    Clock_t::time_point m_kStart;
};

std::vector<std::string> DemoArguments()
{
    return {"--resourcepath", SKYLET_DEMO_DIR "/"};
}

// Within a few steps per channel (the pictures' colours pass through PNG files).
bool Near(uint32_t uiA, uint32_t uiB)
{
    for (int iShift : {0, 8, 16})
    {
        const int iDelta = static_cast<int>((uiA >> iShift) & 0xFF) - static_cast<int>((uiB >> iShift) & 0xFF);
        if (iDelta > 3 || iDelta < -3)
        {
            return false;
        }
    }
    return true;
}

// The complete splash: its dark ground, the white cup and the white title (drawn last, on top).
bool SplashShown(const CFramebuffer& rkFramebuffer)
{
    return Near(rkFramebuffer.At(5, 5), 0x3E2C23) && Near(rkFramebuffer.At(400, 240), 0xFFFFFF) &&
           Near(rkFramebuffer.At(268, 398), 0xFFFFFF);
}

// The selection screen: the top bar and the light ground below the last row of beverages.
bool SelectionShown(const CFramebuffer& rkFramebuffer)
{
    return Near(rkFramebuffer.At(300, 5), 0x3E2C23) && Near(rkFramebuffer.At(400, 476), 0xF4F1EC);
}

void BM_FirstFrame(benchmark::State& rkState)
{
    double dHelp = 0.0;
    double dFirst = 0.0;
    int iRuns = 0;
    for (auto _ : rkState)
    {
        {
            CProgram kHelp({"--help"});
            if (!kHelp.WaitForExit(std::chrono::seconds(30)))
            {
                rkState.SkipWithError("--help did not end");
                return;
            }
            dHelp += kHelp.SecondsSinceStart();
        }
        CProgram kDemo(DemoArguments());
        if (!kDemo.WaitForPicture(SplashShown, std::chrono::seconds(60)))
        {
            rkState.SkipWithError("no splash picture within 60 s (is the demo folder built?)");
            return;
        }
        const double dSeconds = kDemo.SecondsSinceStart();
        dFirst += dSeconds;
        rkState.SetIterationTime(dSeconds);
        ++iRuns;
    }
    rkState.counters["ms_help_run"] = dHelp * 1000.0 / iRuns;
    rkState.counters["over_help_run"] = dFirst / dHelp;
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// CPU time (user and system) of the process in seconds.
double CpuSeconds(pid_t iPid)
{
    std::ifstream kIn("/proc/" + std::to_string(iPid) + "/stat");
    std::string kStat((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    const size_t uiEnd = kStat.rfind(')');
    if (uiEnd == std::string::npos)
    {
        return 0.0;
    }
    std::istringstream kFields(kStat.substr(uiEnd + 2));
    std::string kField;
    unsigned long long ulUser = 0;
    unsigned long long ulSystem = 0;
    // Fields 3 to 13, then utime (14) and stime (15).
    for (int i = 3; i <= 13; ++i)
    {
        kFields >> kField;
    }
    kFields >> ulUser >> ulSystem;
    return static_cast<double>(ulUser + ulSystem) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Context switches of all the process's threads, voluntary and not: each is a wake-up.
unsigned long long ContextSwitches(pid_t iPid)
{
    unsigned long long ulTotal = 0;
    const std::string kTasks = "/proc/" + std::to_string(iPid) + "/task";
    DIR* pkDir = opendir(kTasks.c_str());
    if (pkDir == nullptr)
    {
        return 0;
    }
    while (dirent* pkEntry = readdir(pkDir))
    {
        if (pkEntry->d_name[0] == '.')
        {
            continue;
        }
        std::ifstream kIn(kTasks + "/" + pkEntry->d_name + "/status");
        std::string kLine;
        while (std::getline(kIn, kLine))
        {
            if (kLine.find("ctxt_switches:") != std::string::npos)
            {
                ulTotal += std::stoull(kLine.substr(kLine.find(':') + 1));
            }
        }
    }
    closedir(pkDir);
    return ulTotal;
}

void BM_Idle(benchmark::State& rkState)
{
    const double dWindow = 10.0;
    for (auto _ : rkState)
    {
        CProgram kDemo(DemoArguments());
        // The selection comes 5 s after the start; the idle return to the splash comes 30 s after it.
        if (!kDemo.WaitForPicture(SelectionShown, std::chrono::seconds(90)))
        {
            rkState.SkipWithError("the selection screen did not come (demo logic built?)");
            return;
        }
        // The push transition ends and the screen settles.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double dCpu0 = CpuSeconds(kDemo.Pid());
        const unsigned long long ulSwitches0 = ContextSwitches(kDemo.Pid());
        const auto kStart = Clock_t::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(dWindow));
        const double dWall = std::chrono::duration<double>(Clock_t::now() - kStart).count();
        const double dCpu = CpuSeconds(kDemo.Pid()) - dCpu0;
        const unsigned long long ulSwitches = ContextSwitches(kDemo.Pid()) - ulSwitches0;
        rkState.SetIterationTime(dWall);
        rkState.counters["cpu_s_per_s"] = dCpu / dWall;
        rkState.counters["wakeups_per_s"] = static_cast<double>(ulSwitches) / dWall;
    }
}
BENCHMARK(BM_Idle)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
} // namespace

BENCHMARK_MAIN();
