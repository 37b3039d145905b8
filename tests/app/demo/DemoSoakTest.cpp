// The coffee-machine demo under a long run of scripted touches: the real program, started as the
// end-to-end test starts it (own TMPDIR, FIFO as touch device), takes the touches of a seeded script
// (DemoTouchScript.h) across every screen, with checkpoints where the screen is compared with the
// end-to-end goldens. It must stay alive until SIGTERM, then end with status 0, with no "ERROR: "
// line in its log and no sanitizer report in its output. Its resident memory (VmRSS) is sampled every
// tenth of the run after a warm-up of a tenth; with SKYLET_SOAK_FLAT=1 it must be flat: the last
// sample within 1 MiB of the first and no rise at every sample. Under AddressSanitizer the resident
// size grows with the quarantine of freed blocks, so the flatness is checked on a program built
// without sanitizers.
//
// Pace: a pass of the main loop that redraws waits for the display's next frame (60 Hz), so the
// program takes in at most one event per 1/60 s while the screen changes (a button's pressed look, a
// slider, the focus); the records of each event are written one frame apart. Faster records only fill
// the reader's queue, and a touch that waits there while a transition starts is dropped with it.
//
// The environment chooses the run (the ctest tests demo_soak and demo_soak_full set it):
//   SKYLET_SOAK_TOUCHES (default 1000), SKYLET_SOAK_PROGRAM (default: the program of this build),
//   SKYLET_SOAK_FLAT (1: check the flatness), SKYLET_SOAK_SEED (default 46).
#include "tests/app/demo/DemoTouchScript.h"

#include <algorithm>
#include <cinttypes>
#include <memory>

namespace
{
using namespace demoe2e;
using demosoak::CTouchScript;
using demosoak::ScriptOptions_t;
using demosoak::Step_t;

// One event per display frame (60 Hz), with a margin.
const Ms_t ckFrame(17);

size_t EnvNumber(const char* pcName, size_t uiDefault)
{
    const char* pcValue = std::getenv(pcName);
    return pcValue != nullptr && *pcValue != '\0' ? static_cast<size_t>(std::strtoull(pcValue, nullptr, 10))
                                                  : uiDefault;
}

// VmRSS of the process in KiB; 0 when it cannot be read.
size_t ResidentKiB(pid_t iPid)
{
    std::ifstream kIn("/proc/" + std::to_string(iPid) + "/status");
    std::string kLine;
    while (std::getline(kIn, kLine))
    {
        if (kLine.compare(0, 6, "VmRSS:") == 0)
        {
            return static_cast<size_t>(std::strtoull(kLine.c_str() + 6, nullptr, 10));
        }
    }
    return 0;
}

// User and system time of the process in seconds.
double CpuSeconds(pid_t iPid)
{
    const std::string kStat = Slurp("/proc/" + std::to_string(iPid) + "/stat");
    const size_t uiEnd = kStat.rfind(')');
    if (uiEnd == std::string::npos)
    {
        return 0.0;
    }
    std::istringstream kFields(kStat.substr(uiEnd + 2));
    std::string kField;
    unsigned long long uiUser = 0;
    unsigned long long uiSystem = 0;
    // Fields 3 to 13 come before utime (14) and stime (15).
    for (int i = 3; i <= 15 && kFields >> kField; ++i)
    {
        if (i == 14)
        {
            uiUser = std::strtoull(kField.c_str(), nullptr, 10);
        }
        else if (i == 15)
        {
            uiSystem = std::strtoull(kField.c_str(), nullptr, 10);
        }
    }
    return static_cast<double>(uiUser + uiSystem) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Resident memory is flat: the last sample within the bound of the first, and no steady rise: not a
// rise at every sample, and a least-squares line through the samples that climbs less than half the
// bound over the run (a rise in steps with plateaus between them).
::testing::AssertionResult Flat(const std::vector<size_t>& rkSamples, size_t uiBoundKiB)
{
    if (rkSamples.size() < 2)
    {
        return ::testing::AssertionFailure() << "fewer than two samples";
    }
    std::ostringstream kText;
    size_t uiRises = 0;
    for (size_t i = 0; i < rkSamples.size(); ++i)
    {
        kText << rkSamples[i] << " ";
        uiRises += i > 0 && rkSamples[i] > rkSamples[i - 1] ? 1 : 0;
    }
    if (rkSamples.back() > rkSamples.front() + uiBoundKiB)
    {
        return ::testing::AssertionFailure()
               << "the last sample is more than " << uiBoundKiB << " KiB above the first: " << kText.str();
    }
    if (rkSamples.size() >= 4 && uiRises == rkSamples.size() - 1)
    {
        return ::testing::AssertionFailure() << "every sample rises: " << kText.str();
    }
    const double vCount = static_cast<double>(rkSamples.size());
    double vMeanX = 0.0;
    double vMeanY = 0.0;
    for (size_t i = 0; i < rkSamples.size(); ++i)
    {
        vMeanX += static_cast<double>(i) / vCount;
        vMeanY += static_cast<double>(rkSamples[i]) / vCount;
    }
    double vCovariance = 0.0;
    double vVariance = 0.0;
    for (size_t i = 0; i < rkSamples.size(); ++i)
    {
        vCovariance += (static_cast<double>(i) - vMeanX) * (static_cast<double>(rkSamples[i]) - vMeanY);
        vVariance += (static_cast<double>(i) - vMeanX) * (static_cast<double>(i) - vMeanX);
    }
    const double vClimb = vCovariance / vVariance * (vCount - 1.0);
    if (rkSamples.size() >= 4 && vClimb > static_cast<double>(uiBoundKiB) / 2.0)
    {
        return ::testing::AssertionFailure() << "the samples climb by " << vClimb << " KiB: " << kText.str();
    }
    return ::testing::AssertionSuccess();
}

TEST(DemoSoakFlatness, BoundAndSteadyRise)
{
    const struct
    {
        std::vector<size_t> akSamples;
        bool bFlat;
    } akCases[] = {
        {{10000, 10000}, true},
        {{10000, 10400, 10200, 10600, 10500}, true},
        {{10000, 11025}, false},                             // beyond 1 MiB
        {{10000, 10010, 10020, 10030, 10040}, false},        // small, but at every sample
        {{10000, 10010, 10020}, true},                       // too few samples for a trend
        {{10000, 10300, 10300, 10600, 10600, 10900}, false}, // in steps
        {{11892, 12220, 12320, 12320, 12320, 12320, 12320, 12320, 12320, 12320, 12320}, true}, // settling
        {{10000}, false},
    };
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(static_cast<bool>(Flat(rkCase.akSamples, 1024)), rkCase.bFlat) << rkCase.akSamples.size();
    }
}

TEST(DemoTouchScript, SameSeedSameScriptAndEveryScreenVisited)
{
    ScriptOptions_t kOptions;
    kOptions.uiCheckEvery = 2000;
    kOptions.uiProcessingEvery = 3000;
    kOptions.uiIdleEvery = 0;
    const std::vector<Step_t> akFirst = CTouchScript(5, kOptions).Make(6000);
    const std::vector<Step_t> akSecond = CTouchScript(5, kOptions).Make(6000);
    const std::vector<Step_t> akOther = CTouchScript(6, kOptions).Make(6000);
    ASSERT_EQ(akFirst.size(), akSecond.size());
    size_t uiTouches = 0;
    size_t uiDifferent = 0;
    std::vector<std::string> akChecks;
    int aiKinds[5] = {};
    for (size_t i = 0; i < akFirst.size(); ++i)
    {
        EXPECT_TRUE(akFirst[i].eKind == akSecond[i].eKind && akFirst[i].x0 == akSecond[i].x0 &&
                    akFirst[i].y1 == akSecond[i].y1 && akFirst[i].iMs == akSecond[i].iMs)
            << i;
        uiTouches += akFirst[i].IsTouch() ? 1 : 0;
        uiDifferent += i < akOther.size() && akOther[i].x0 != akFirst[i].x0 ? 1 : 0;
        ++aiKinds[akFirst[i].eKind];
        if (akFirst[i].eKind == Step_t::CHECK)
        {
            akChecks.push_back(akFirst[i].kName);
        }
        // Every touch lands on the screen.
        EXPECT_TRUE(akFirst[i].x0 >= 0 && akFirst[i].x0 < 800 && akFirst[i].y0 >= 0 && akFirst[i].y0 < 480)
            << i;
    }
    EXPECT_GE(uiTouches, 6000u);
    EXPECT_GT(uiDifferent, akFirst.size() / 2);
    for (int iKind : {Step_t::TAP, Step_t::PRESS, Step_t::DRAG, Step_t::WAIT, Step_t::CHECK})
    {
        EXPECT_GT(aiKinds[iKind], 0) << iKind;
    }
    for (const char* pcGolden :
         {"main_english", "main_german", "help_main", "password_help", "settings_refill", "processing_done"})
    {
        EXPECT_NE(std::find(akChecks.begin(), akChecks.end(), pcGolden), akChecks.end()) << pcGolden;
    }
}

// The last calls of the application hook and dialog loads in the log.
std::string Calls(const std::string& kLog)
{
    std::istringstream kLines(kLog);
    std::vector<std::string> akCalls;
    std::string kLine;
    while (std::getline(kLines, kLine))
    {
        if (kLine.find("CallApplicationAPI") != std::string::npos ||
            kLine.find("LoadDialogFromFile") != std::string::npos)
        {
            akCalls.push_back(kLine);
        }
    }
    std::string kText;
    for (size_t i = akCalls.size() > 40 ? akCalls.size() - 40 : 0; i < akCalls.size(); ++i)
    {
        kText += akCalls[i] + "\n";
    }
    return kText;
}

class DemoSoak : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!cbVirtualFramebuffer)
        {
            GTEST_SKIP() << "the soak reads the virtual framebuffer: this build draws to the Linux framebuffer "
                            "(SKYLET_FB_PORT=linux)";
        }
    }

    // After one event's records: the time the program needs to take it in.
    void Pace() { std::this_thread::sleep_for(ckFrame); }

    void Touch(CDemoProgram& rkDemo, const Step_t& rkStep)
    {
        switch (rkStep.eKind)
        {
            case Step_t::TAP:
                rkDemo.Down(rkStep.x0, rkStep.y0);
                Pace();
                rkDemo.Up();
                Pace();
                break;
            case Step_t::PRESS:
                rkDemo.Down(rkStep.x0, rkStep.y0);
                std::this_thread::sleep_for(Ms_t(rkStep.iMs));
                rkDemo.Up();
                Pace();
                break;
            case Step_t::DRAG:
                rkDemo.Down(rkStep.x0, rkStep.y0);
                Pace();
                for (int i = 1; i <= rkStep.iSteps; ++i)
                {
                    rkDemo.MoveTo(rkStep.x0 + (rkStep.x1 - rkStep.x0) * i / rkStep.iSteps,
                                  rkStep.y0 + (rkStep.y1 - rkStep.y0) * i / rkStep.iSteps);
                    Pace();
                }
                rkDemo.Up();
                Pace();
                break;
            case Step_t::WAIT:
                std::this_thread::sleep_for(Ms_t(rkStep.iMs));
                break;
            case Step_t::CHECK:
                break;
        }
    }
};

TEST_F(DemoSoak, ScriptedTouchesOnEveryScreen)
{
    const size_t uiTouches = EnvNumber("SKYLET_SOAK_TOUCHES", 1000);
    const bool bFlat = EnvNumber("SKYLET_SOAK_FLAT", 0) != 0;
    const uint32_t uiSeed = static_cast<uint32_t>(EnvNumber("SKYLET_SOAK_SEED", 46));
    const char* pcProgram = std::getenv("SKYLET_SOAK_PROGRAM");
    const std::string kProgram = pcProgram != nullptr && *pcProgram != '\0' ? pcProgram : SKYLET_PROGRAM;

    // Checkpoints, a drink and the idle return scale with the run: a long run visits the long timers
    // a few times, a short one each once at most.
    ScriptOptions_t kOptions;
    kOptions.uiCheckEvery = std::max<size_t>(uiTouches / 4, 500);
    kOptions.uiProcessingEvery = std::max<size_t>(uiTouches / 5, 1000);
    kOptions.uiIdleEvery = uiTouches >= 20000 ? uiTouches / 2 : 0;
    const std::vector<Step_t> akSteps = CTouchScript(uiSeed, kOptions).Make(uiTouches);

    CDemoProgram kDemo(std::string(SKYLET_TEST_OUTPUT_DIR) + "/demo_soak/run-" + std::to_string(uiTouches));
    kDemo.Start({"--resourcepath", std::string(SKYLET_DEMO_DIR) + "/"}, kProgram);
    CScreenCheck kScreens(kDemo, DemoGoldenDir(), "demo_soak");
    // The splash gives way to the selection after 5 s.
    ASSERT_TRUE(kScreens.Expect("main_english"));

    const size_t uiTenth = std::max<size_t>(uiTouches / 10, 1);
    size_t uiNextSample = uiTenth;
    std::vector<size_t> akResident;
    size_t uiDone = 0;
    size_t uiChecks = 0;
    const auto kStart = Clock_t::now();
    const double vCpuStart = CpuSeconds(kDemo.Pid());
    for (const Step_t& rkStep : akSteps)
    {
        if (rkStep.eKind == Step_t::CHECK)
        {
            // Within the idle time, so that a failure shows the screen that was not expected. The
            // program is then ended normally, so that its log is complete.
            if (!kScreens.Expect(rkStep.kName, std::chrono::seconds(20)))
            {
                kDemo.Terminate();
                FAIL() << rkStep.kName << " after " << uiDone << " touches; the log's calls:\n"
                       << Calls(kDemo.Log());
            }
            ++uiChecks;
            continue;
        }
        Touch(kDemo, rkStep);
        uiDone += rkStep.IsTouch() ? 1 : 0;
        if (uiDone >= uiNextSample)
        {
            // The first sample ends the warm-up.
            uiNextSample += uiTenth;
            akResident.push_back(ResidentKiB(kDemo.Pid()));
        }
        ASSERT_TRUE(uiDone % 500 != 0 || kDemo.IsRunning())
            << "the program ended after " << uiDone << " touches:\n"
            << kDemo.Output();
    }
    // Every record taken in: the selection settles on its golden.
    ASSERT_TRUE(kScreens.Expect("main_english"));
    const double vSeconds = std::chrono::duration<double>(Clock_t::now() - kStart).count();
    const double vCpu = CpuSeconds(kDemo.Pid()) - vCpuStart;
    akResident.push_back(ResidentKiB(kDemo.Pid()));

    std::ostringstream kResident;
    for (size_t uiKiB : akResident)
    {
        kResident << uiKiB << " ";
    }
    std::printf(
        "soak: %zu touches, %zu checkpoints in %.1f s (%.1f touches/s), program busy %.0f%% of the time; "
        "VmRSS KiB after warm-up and every tenth: %s\n",
        uiDone, uiChecks, vSeconds, static_cast<double>(uiDone) / vSeconds, 100.0 * vCpu / vSeconds,
        kResident.str().c_str());
    RecordProperty("touches_per_second", static_cast<int>(static_cast<double>(uiDone) / vSeconds));
    RecordProperty("rss_first_kib", static_cast<int>(akResident.front()));
    RecordProperty("rss_last_kib", static_cast<int>(akResident.back()));

    EXPECT_EQ(kDemo.Terminate(), 0) << kDemo.Output();
    const std::string kLog = kDemo.Log();
    const size_t uiError = kLog.find("ERROR: ");
    EXPECT_EQ(uiError, std::string::npos) << kLog.substr(uiError == std::string::npos ? 0 : uiError, 2000);
    const std::string kOutput = kDemo.Output();
    for (const char* pcReport :
         {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"})
    {
        EXPECT_EQ(kOutput.find(pcReport), std::string::npos) << pcReport << "\n" << kOutput.substr(0, 20000);
    }
    if (bFlat)
    {
        EXPECT_TRUE(Flat(akResident, 1024));
    }
}
} // namespace
