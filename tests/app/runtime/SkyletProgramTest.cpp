// The real program, started on the sample interface: its first picture in the virtual framebuffer,
// its end on SIGTERM through the normal tear-down, its exit statuses and the calibration screen.
//
// Each start gets a directory of its own as current directory (Skylet.log goes there) and as TMPDIR
// (so the framebuffer file is its own), and a FIFO as touch device. Every wait is bounded.
#include "tests/app/demo/DemoEndToEndSupport.h"
#include "tests/platform/InputFifo.h"
#include "tests/platform/PngWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/input.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
#if defined(SKYLET_FB_PORT_VIRTUAL)
const bool cbVirtualFramebuffer = true;
#else
const bool cbVirtualFramebuffer = false;
#endif

// The sample's background, 0xFF1E5A8C.
const uint32_t cuiSampleBackground = 0x1E5A8C;

// Slow builds (sanitizers) take a while for the start-up.
const std::chrono::seconds ckStartBound(60);
const std::chrono::seconds ckEndBound(30);

using demoe2e::LE32;
using demoe2e::Slurp;

// The picture of the virtual framebuffer file (32 bits per pixel: blue, green, red, unused).
struct Picture_t
{
    uint32_t uiWidth = 0;
    uint32_t uiHeight = 0;
    std::vector<uint32_t> auiRGB; // 0xRRGGBB, rows top to bottom

    bool IsValid() const { return uiWidth != 0 && auiRGB.size() == static_cast<size_t>(uiWidth) * uiHeight; }
    uint32_t At(uint32_t uiX, uint32_t uiY) const { return auiRGB[static_cast<size_t>(uiY) * uiWidth + uiX]; }

    static Picture_t Read(const std::string& kPath)
    {
        Picture_t kPicture;
        const std::string kBytes = Slurp(kPath);
        if (kBytes.size() < 64 || kBytes.compare(0, 8, "SKYLETFB") != 0 || LE32(kBytes, 24) != 32)
        {
            return kPicture;
        }
        const uint32_t uiOffset = LE32(kBytes, 12);
        const uint32_t uiWidth = LE32(kBytes, 16);
        const uint32_t uiHeight = LE32(kBytes, 20);
        const uint32_t uiLine = LE32(kBytes, 28);
        if (uiWidth == 0 || uiHeight == 0 || uiLine < uiWidth * 4 ||
            kBytes.size() < uiOffset + static_cast<size_t>(uiLine) * uiHeight)
        {
            return kPicture;
        }
        kPicture.uiWidth = uiWidth;
        kPicture.uiHeight = uiHeight;
        kPicture.auiRGB.resize(static_cast<size_t>(uiWidth) * uiHeight);
        for (uint32_t y = 0; y < uiHeight; ++y)
        {
            for (uint32_t x = 0; x < uiWidth; ++x)
            {
                kPicture.auiRGB[static_cast<size_t>(y) * uiWidth + x] =
                    LE32(kBytes, uiOffset + static_cast<size_t>(y) * uiLine + x * 4) & 0xFFFFFFu;
            }
        }
        return kPicture;
    }

    bool SavePNG(const std::string& kPath) const
    {
        std::vector<pngwriter::Rgba_t> akPixels;
        akPixels.reserve(auiRGB.size());
        for (uint32_t uiRGB : auiRGB)
        {
            akPixels.push_back({static_cast<uint8_t>(uiRGB >> 16), static_cast<uint8_t>(uiRGB >> 8),
                                static_cast<uint8_t>(uiRGB), 255});
        }
        return pngwriter::Write(kPath, uiWidth, uiHeight, akPixels, false);
    }
};

// One start of the program in a directory of its own.
class CProgram
{
public:
    CProgram()
    {
        const ::testing::TestInfo* pkInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        m_kDir = std::string(SKYLET_TEST_OUTPUT_DIR) + "/program_" + pkInfo->name();
        std::filesystem::remove_all(m_kDir);
        std::filesystem::create_directories(m_kDir);
    }
    ~CProgram()
    {
        if (m_iPid > 0)
        {
            kill(m_iPid, SIGKILL);
            waitpid(m_iPid, nullptr, 0);
        }
    }

    const std::string& Dir() const { return m_kDir; }
    std::string Framebuffer() const { return m_kDir + "/skylet-fb0.raw"; }
    std::string Log() const { return Slurp(m_kDir + "/Skylet.log"); }

    // Starts the program with the arguments; its output goes to output.txt in its directory.
    void Start(const std::vector<std::string>& akArgs)
    {
        std::vector<std::string> akArgv{SKYLET_PROGRAM};
        akArgv.insert(akArgv.end(), akArgs.begin(), akArgs.end());
        demoe2e::SpawnProgram(akArgv, m_kDir, m_iPid);
    }

    // The exit status, once the program has ended within the bound; -1 when it was still running
    // (it is then killed) or ended by a signal.
    int WaitForExit(std::chrono::seconds kBound = ckEndBound)
    {
        const auto kEnd = std::chrono::steady_clock::now() + kBound;
        int iStatus = 0;
        while (waitpid(m_iPid, &iStatus, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > kEnd)
            {
                ADD_FAILURE() << "the program did not end within " << kBound.count() << " s";
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        m_iPid = -1;
        return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    }

    int Terminate(int iSignal = SIGTERM)
    {
        kill(m_iPid, iSignal);
        return WaitForExit();
    }

    // Waits until the centre and the four corners of the framebuffer show the colour (the file is read
    // while the program draws, so a read may catch a picture half refreshed); the picture then, or an
    // invalid one.
    Picture_t WaitForCentre(uint32_t uiRGB)
    {
        return WaitFor([uiRGB](const Picture_t& rkPicture)
                       { return rkPicture.At(rkPicture.uiWidth / 2, rkPicture.uiHeight / 2) == uiRGB; },
                       "the centre");
    }
    Picture_t WaitForScreen(uint32_t uiRGB)
    {
        return WaitFor(
            [uiRGB](const Picture_t& rkPicture)
            {
                const uint32_t uiR = rkPicture.uiWidth - 1;
                const uint32_t uiB = rkPicture.uiHeight - 1;
                return rkPicture.At(uiR / 2, uiB / 2) == uiRGB && rkPicture.At(0, 0) == uiRGB &&
                       rkPicture.At(uiR, 0) == uiRGB && rkPicture.At(0, uiB) == uiRGB && rkPicture.At(uiR, uiB) == uiRGB;
            },
            "the whole screen");
    }

    template <class Predicate>
    Picture_t WaitFor(Predicate fnShown, const char* pcWhat)
    {
        const auto kEnd = std::chrono::steady_clock::now() + ckStartBound;
        while (std::chrono::steady_clock::now() < kEnd)
        {
            Picture_t kPicture = Picture_t::Read(Framebuffer());
            if (kPicture.IsValid() && fnShown(kPicture))
            {
                return kPicture;
            }
            int iStatus = 0;
            if (waitpid(m_iPid, &iStatus, WNOHANG) == m_iPid)
            {
                m_iPid = -1;
                ADD_FAILURE() << "the program ended early:\n" << Slurp(m_kDir + "/output.txt");
                return Picture_t();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "no picture with " << pcWhat << " in the expected colour within " << ckStartBound.count()
                      << " s";
        return Picture_t();
    }

private:
    std::string m_kDir;
    pid_t m_iPid = -1;
};

void Touch(CInputFifo& rkDevice, Qe_Int iX, Qe_Int iY)
{
    rkDevice.Write(EV_KEY, BTN_TOUCH, 1);
    rkDevice.Write(EV_ABS, ABS_X, iX);
    rkDevice.Write(EV_ABS, ABS_Y, iY);
    rkDevice.Write(EV_SYN, SYN_REPORT, 0);
    rkDevice.Write(EV_KEY, BTN_TOUCH, 0);
    rkDevice.Write(EV_SYN, SYN_REPORT, 0);
}

class CSkyletProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!cbVirtualFramebuffer)
        {
            GTEST_SKIP() << "the program test needs the virtual framebuffer port";
        }
    }
    static std::vector<std::string> SampleArguments(const CInputFifo& rkDevice)
    {
        return {"--resourcepath", SKYLET_SAMPLE_DIR, "--touch", rkDevice.Path()};
    }
};

TEST_F(CSkyletProgramTest, TheSampleDrawsItsFirstPictureAndSigtermEndsItThroughTheTearDown)
{
    CInputFifo kDevice;
    CProgram kProgram;
    kProgram.Start(SampleArguments(kDevice));
    const Picture_t kPicture = kProgram.WaitForScreen(cuiSampleBackground);
    ASSERT_TRUE(kPicture.IsValid());
    EXPECT_EQ(kPicture.uiWidth, 800u);
    EXPECT_EQ(kPicture.uiHeight, 480u);
    // The sample's dialog draws nothing of its own: the root's background fills the screen.
    for (const auto& rkPoint : {std::make_pair(0u, 0u), std::make_pair(799u, 0u), std::make_pair(0u, 479u),
                                std::make_pair(799u, 479u), std::make_pair(400u, 240u)})
    {
        EXPECT_EQ(kPicture.At(rkPoint.first, rkPoint.second), cuiSampleBackground)
            << rkPoint.first << ", " << rkPoint.second;
    }
    EXPECT_TRUE(kPicture.SavePNG(std::string(SKYLET_TEST_OUTPUT_DIR) + "/skylet_sample.png"));

    EXPECT_EQ(kProgram.Terminate(SIGTERM), 0);
    const std::string kLog = kProgram.Log();
    EXPECT_NE(kLog.find("LoadDialogFromFile: Opening file 'Splash'"), std::string::npos) << kLog;
    // The wrappers went in the normal tear-down.
    EXPECT_NE(kLog.find("CGUIInputMedia::DeleteInstance: Input media destruction."), std::string::npos) << kLog;
    EXPECT_NE(kLog.find("~CGfxWrapVrel"), std::string::npos) << kLog;
    EXPECT_EQ(kLog.find("ERROR: "), std::string::npos) << kLog;
}

TEST_F(CSkyletProgramTest, SigintEndsItAsWell)
{
    CInputFifo kDevice;
    CProgram kProgram;
    kProgram.Start(SampleArguments(kDevice));
    ASSERT_TRUE(kProgram.WaitForScreen(cuiSampleBackground).IsValid());
    EXPECT_EQ(kProgram.Terminate(SIGINT), 0);
}

TEST_F(CSkyletProgramTest, ExitStatuses)
{
    struct Case_t
    {
        std::vector<std::string> akArgs;
        int iStatus;
        const char* pcLogged;
    };
    const Case_t akCases[] = {
        {{"--help"}, 0, "Usage:  Skylet [options]"},
        {{"--nosuchoption", "--touch", "/nonexistent"}, 2, "ignoring unknown option: --nosuchoption"},
        {{"--foo", "--help"}, 2, "ignoring unknown option: --foo"},
        {{"--config", "missing.xml", "--touch", "/nonexistent"}, 1, "Could not open file \"missing.xml\""},
        // No input device: the board set-up fails and the run ends through the unrecoverable path.
        {{"--resourcepath", SKYLET_SAMPLE_DIR}, 1, "An unrecoverable error occurred. Executing clean shutdown. \n"},
    };
    for (const Case_t& rkCase : akCases)
    {
        CProgram kProgram;
        kProgram.Start(rkCase.akArgs);
        EXPECT_EQ(kProgram.WaitForExit(), rkCase.iStatus) << rkCase.akArgs[0];
        const std::string kLog = kProgram.Log();
        EXPECT_NE(kLog.find(rkCase.pcLogged), std::string::npos) << rkCase.akArgs[0] << ":\n" << kLog;
        // Nothing before the configuration opens the framebuffer.
        if (rkCase.iStatus != 1 || rkCase.akArgs[0] == "--config")
        {
            EXPECT_FALSE(std::filesystem::exists(kProgram.Framebuffer())) << rkCase.akArgs[0];
        }
    }
}

TEST_F(CSkyletProgramTest, TheCalibrationScreenComesFirstAndTwoTouchesEndIt)
{
    CInputFifo kDevice;
    CProgram kProgram;
    std::vector<std::string> akArgs = SampleArguments(kDevice);
    akArgs.push_back("--inputcalibration");
    kProgram.Start(akArgs);
    // The calibration screen: black, with a white dot in the top-left corner; after the first touch
    // the dot is in the bottom-right corner.
    const auto fnDotAt = [](bool bTopLeft)
    {
        return [bTopLeft](const Picture_t& rkPicture)
        {
            const uint32_t uiNear = 5;
            const uint32_t uiFarX = rkPicture.uiWidth - 6;
            const uint32_t uiFarY = rkPicture.uiHeight - 6;
            return rkPicture.At(rkPicture.uiWidth / 2, rkPicture.uiHeight / 2) == 0 &&
                   rkPicture.At(uiNear, uiNear) == (bTopLeft ? 0xFFFFFFu : 0u) &&
                   rkPicture.At(uiFarX, uiFarY) == (bTopLeft ? 0u : 0xFFFFFFu);
        };
    };
    const Picture_t kCalibration = kProgram.WaitFor(fnDotAt(true), "the dot in the top-left corner");
    ASSERT_TRUE(kCalibration.IsValid());
    EXPECT_TRUE(kCalibration.SavePNG(std::string(SKYLET_TEST_OUTPUT_DIR) + "/skylet_calibration.png"));

    Touch(kDevice, 20, 10);
    ASSERT_TRUE(kProgram.WaitFor(fnDotAt(false), "the dot in the bottom-right corner").IsValid());
    Touch(kDevice, 780, 470);
    ASSERT_TRUE(kProgram.WaitForScreen(cuiSampleBackground).IsValid());
    EXPECT_EQ(kProgram.Terminate(SIGTERM), 0);
    EXPECT_NE(kProgram.Log().find("enabling input-calibration"), std::string::npos);
}
} // namespace
