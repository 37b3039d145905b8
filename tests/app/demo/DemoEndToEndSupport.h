// Support of the demo's end-to-end test: pictures of the virtual framebuffer and of PNG files, their
// comparison within a tolerance outside masked rectangles, and the real program started in a
// directory of its own with a FIFO as touch device that takes scripted taps, presses and drags.
#ifndef TESTS_APP_DEMOENDTOENDSUPPORT_H
#define TESTS_APP_DEMOENDTOENDSUPPORT_H

#include "tests/platform/InputFifo.h"
#include "tests/platform/PngWriter.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/input.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace demoe2e
{
typedef std::chrono::steady_clock Clock_t;
typedef std::chrono::milliseconds Ms_t;

inline std::string Slurp(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
}

inline uint32_t LE32(const std::string& kBytes, size_t uiAt)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(kBytes[uiAt])) |
           static_cast<uint32_t>(static_cast<unsigned char>(kBytes[uiAt + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(kBytes[uiAt + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(kBytes[uiAt + 3])) << 24;
}

struct Rect_t
{
    int iX, iY, iW, iH;
    bool Holds(int x, int y) const { return x >= iX && y >= iY && x < iX + iW && y < iY + iH; }
};

// Rectangles left out of a comparison: a text file beside the golden, one "x y width height" per
// line, "#" starts a comment. A missing file masks nothing.
struct Mask_t
{
    std::vector<Rect_t> akRects;

    bool Holds(int x, int y) const
    {
        for (const Rect_t& rkRect : akRects)
        {
            if (rkRect.Holds(x, y))
            {
                return true;
            }
        }
        return false;
    }

    static Mask_t Read(const std::string& kPath)
    {
        Mask_t kMask;
        std::ifstream kIn(kPath);
        std::string kLine;
        while (std::getline(kIn, kLine))
        {
            kLine = kLine.substr(0, kLine.find('#'));
            std::istringstream kWords(kLine);
            Rect_t kRect;
            if (kWords >> kRect.iX >> kRect.iY >> kRect.iW >> kRect.iH)
            {
                kMask.akRects.push_back(kRect);
            }
        }
        return kMask;
    }
};

// A picture as 0xRRGGBB pixels, rows top to bottom.
struct Picture_t
{
    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint32_t> auiRGB;

    bool IsValid() const { return iWidth > 0 && auiRGB.size() == static_cast<size_t>(iWidth) * iHeight; }
    uint32_t At(int x, int y) const { return auiRGB[static_cast<size_t>(y) * iWidth + x]; }

    // The virtual framebuffer's file (32 bits per pixel); invalid while it is missing or short.
    static Picture_t ReadFramebuffer(const std::string& kPath)
    {
        Picture_t kPicture;
        const std::string kBytes = Slurp(kPath);
        if (kBytes.size() < 64 || kBytes.compare(0, 8, "SKYLETFB") != 0 || LE32(kBytes, 24) != 32)
        {
            return kPicture;
        }
        const uint32_t uiOffset = LE32(kBytes, 12);
        const int iWidth = static_cast<int>(LE32(kBytes, 16));
        const int iHeight = static_cast<int>(LE32(kBytes, 20));
        const uint32_t uiLine = LE32(kBytes, 28);
        if (iWidth <= 0 || iHeight <= 0 || uiLine < static_cast<uint32_t>(iWidth) * 4 ||
            kBytes.size() < uiOffset + static_cast<size_t>(uiLine) * iHeight)
        {
            return kPicture;
        }
        kPicture.iWidth = iWidth;
        kPicture.iHeight = iHeight;
        kPicture.auiRGB.resize(static_cast<size_t>(iWidth) * iHeight);
        for (int y = 0; y < iHeight; ++y)
        {
            for (int x = 0; x < iWidth; ++x)
            {
                kPicture.auiRGB[static_cast<size_t>(y) * iWidth + x] =
                    LE32(kBytes, uiOffset + static_cast<size_t>(y) * uiLine + static_cast<size_t>(x) * 4) & 0xFFFFFFu;
            }
        }
        return kPicture;
    }

    // A PNG file of any colour type, alpha dropped; invalid when it cannot be read.
    static Picture_t ReadPNG(const std::string& kPath)
    {
        Picture_t kPicture;
        png_image kImage;
        std::memset(&kImage, 0, sizeof(kImage));
        kImage.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&kImage, kPath.c_str()))
        {
            return kPicture;
        }
        kImage.format = PNG_FORMAT_RGB;
        std::vector<unsigned char> aubRGB(PNG_IMAGE_SIZE(kImage));
        if (!png_image_finish_read(&kImage, nullptr, aubRGB.data(), 0, nullptr))
        {
            png_image_free(&kImage);
            return kPicture;
        }
        kPicture.iWidth = static_cast<int>(kImage.width);
        kPicture.iHeight = static_cast<int>(kImage.height);
        kPicture.auiRGB.resize(static_cast<size_t>(kPicture.iWidth) * kPicture.iHeight);
        for (size_t i = 0; i < kPicture.auiRGB.size(); ++i)
        {
            kPicture.auiRGB[i] = static_cast<uint32_t>(aubRGB[i * 3]) << 16 |
                                 static_cast<uint32_t>(aubRGB[i * 3 + 1]) << 8 | aubRGB[i * 3 + 2];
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
        return pngwriter::Write(kPath, static_cast<unsigned>(iWidth), static_cast<unsigned>(iHeight), akPixels,
                                false);
    }

    // Equal outside the mask.
    bool SameAs(const Picture_t& rkOther, const Mask_t& rkMask) const
    {
        if (!IsValid() || !rkOther.IsValid() || iWidth != rkOther.iWidth || iHeight != rkOther.iHeight)
        {
            return false;
        }
        for (int y = 0; y < iHeight; ++y)
        {
            for (int x = 0; x < iWidth; ++x)
            {
                if (At(x, y) != rkOther.At(x, y) && !rkMask.Holds(x, y))
                {
                    return false;
                }
            }
        }
        return true;
    }
};

// How far a picture is from its golden: the pixels outside the mask of which a channel differs by
// more than the tolerance.
struct Difference_t
{
    size_t uiPixels = 0;
    Picture_t kImage; // differing pixels red, the rest the golden dimmed; masked parts blue
};

inline bool ChannelsClose(uint32_t uiA, uint32_t uiB, int iTolerance)
{
    for (int iShift : {0, 8, 16})
    {
        const int iA = static_cast<int>((uiA >> iShift) & 0xFF);
        const int iB = static_cast<int>((uiB >> iShift) & 0xFF);
        if (std::abs(iA - iB) > iTolerance)
        {
            return false;
        }
    }
    return true;
}

inline Difference_t Compare(const Picture_t& rkActual, const Picture_t& rkGolden, const Mask_t& rkMask,
                            int iTolerance)
{
    Difference_t kDifference;
    if (!rkActual.IsValid() || !rkGolden.IsValid() || rkActual.iWidth != rkGolden.iWidth ||
        rkActual.iHeight != rkGolden.iHeight)
    {
        kDifference.uiPixels = static_cast<size_t>(-1);
        kDifference.kImage = rkActual;
        return kDifference;
    }
    kDifference.kImage = rkGolden;
    for (int y = 0; y < rkGolden.iHeight; ++y)
    {
        for (int x = 0; x < rkGolden.iWidth; ++x)
        {
            uint32_t& ruiOut = kDifference.kImage.auiRGB[static_cast<size_t>(y) * rkGolden.iWidth + x];
            if (rkMask.Holds(x, y))
            {
                ruiOut = 0x3050C0;
            }
            else if (!ChannelsClose(rkActual.At(x, y), rkGolden.At(x, y), iTolerance))
            {
                ruiOut = 0xFF0000;
                ++kDifference.uiPixels;
            }
            else
            {
                ruiOut = (ruiOut >> 2) & 0x3F3F3F;
            }
        }
    }
    return kDifference;
}

// The command line in front of a program of this build where the build host cannot execute it: the
// emulator of a cross build (CMAKE_CROSSCOMPILING_EMULATOR, for example qemu-aarch64 with its
// options); empty in a native build.
inline std::vector<std::string> Emulator()
{
#if defined(SKYLET_TEST_EMULATOR)
    return {SKYLET_TEST_EMULATOR};
#else
    return {};
#endif
}

// Starts the program (akArgv[0]) in kDir, which is also its TMPDIR, with the signal mask cleared;
// its output goes to output.txt there. A program that this machine cannot execute (a cross build's
// on the build host) is started through the build's emulator, which passes signals on and ends as
// the program ends. A failed fork fails the test.
inline void SpawnProgram(std::vector<std::string> akArgv, const std::string& kDir, pid_t& riPid)
{
    std::vector<std::string> akEnv;
    for (char** ppcEnv = environ; *ppcEnv != nullptr; ++ppcEnv)
    {
        if (std::strncmp(*ppcEnv, "TMPDIR=", 7) != 0)
        {
            akEnv.emplace_back(*ppcEnv);
        }
    }
    akEnv.push_back("TMPDIR=" + kDir);
    std::vector<char*> apcArgv;
    std::vector<char*> apcEnv;
    for (std::string& rkArg : akArgv)
    {
        apcArgv.push_back(&rkArg[0]);
    }
    apcArgv.push_back(nullptr);
    std::vector<std::string> akEmulated = Emulator();
    std::vector<char*> apcEmulated;
    if (!akEmulated.empty())
    {
        akEmulated.insert(akEmulated.end(), akArgv.begin(), akArgv.end());
        for (std::string& rkArg : akEmulated)
        {
            apcEmulated.push_back(&rkArg[0]);
        }
        apcEmulated.push_back(nullptr);
    }
    for (std::string& rkEnv : akEnv)
    {
        apcEnv.push_back(&rkEnv[0]);
    }
    apcEnv.push_back(nullptr);
    const std::string kOutput = kDir + "/output.txt";
    riPid = fork();
    ASSERT_GE(riPid, 0) << std::strerror(errno);
    if (riPid == 0)
    {
        sigset_t kNone;
        sigemptyset(&kNone);
        sigprocmask(SIG_SETMASK, &kNone, nullptr);
        const int iOut = open(kOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir(kDir.c_str()) != 0 || iOut < 0)
        {
            _exit(120);
        }
        dup2(iOut, 1);
        dup2(iOut, 2);
        execve(apcArgv[0], apcArgv.data(), apcEnv.data());
        if (errno == ENOEXEC && !apcEmulated.empty())
        {
            execve(apcEmulated[0], apcEmulated.data(), apcEnv.data());
        }
        _exit(121);
    }
}

// The real program, started in a directory of its own (its current directory and TMPDIR, so the log
// and the framebuffer file are its own) with a FIFO as touch device.
class CDemoProgram
{
public:
    explicit CDemoProgram(const std::string& kDir) : m_kDir(kDir)
    {
        std::filesystem::remove_all(m_kDir);
        std::filesystem::create_directories(m_kDir);
    }
    ~CDemoProgram()
    {
        if (m_iPid > 0)
        {
            kill(m_iPid, SIGKILL);
            waitpid(m_iPid, nullptr, 0);
        }
    }
    CDemoProgram(const CDemoProgram&) = delete;
    CDemoProgram& operator=(const CDemoProgram&) = delete;

    const std::string& Dir() const { return m_kDir; }
    pid_t Pid() const { return m_iPid; }
    std::string Framebuffer() const { return m_kDir + "/skylet-fb0.raw"; }
    std::string Log() const { return Slurp(m_kDir + "/Skylet.log"); }
    std::string Output() const { return Slurp(m_kDir + "/output.txt"); }
    CInputFifo& Touch() { return m_kTouch; }

    void Start(const std::vector<std::string>& akArgs, const std::string& kProgram = SKYLET_PROGRAM)
    {
        std::vector<std::string> akArgv{kProgram};
        akArgv.insert(akArgv.end(), akArgs.begin(), akArgs.end());
        akArgv.push_back("--touch");
        akArgv.push_back(m_kTouch.Path());
        SpawnProgram(akArgv, m_kDir, m_iPid);
    }

    bool IsRunning()
    {
        if (m_iPid <= 0)
        {
            return false;
        }
        int iStatus = 0;
        if (waitpid(m_iPid, &iStatus, WNOHANG) == m_iPid)
        {
            m_iPid = -1;
            return false;
        }
        return true;
    }

    // SIGTERM, then the exit status once the program ended within the bound; -1 when it did not (it
    // is then killed) or a signal ended it.
    int Terminate(std::chrono::seconds kBound = std::chrono::seconds(60))
    {
        if (m_iPid <= 0)
        {
            return -1;
        }
        kill(m_iPid, SIGTERM);
        const auto kEnd = Clock_t::now() + kBound;
        int iStatus = 0;
        while (waitpid(m_iPid, &iStatus, WNOHANG) == 0)
        {
            if (Clock_t::now() > kEnd)
            {
                ADD_FAILURE() << "the program did not end within " << kBound.count() << " s";
                return -1;
            }
            std::this_thread::sleep_for(Ms_t(20));
        }
        m_iPid = -1;
        return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    }

    // ---- touches (the default touch size is the screen's, so raw positions are pixels) ----

    void Down(int x, int y)
    {
        m_kTouch.Write(EV_ABS, ABS_X, x);
        m_kTouch.Write(EV_ABS, ABS_Y, y);
        m_kTouch.Write(EV_KEY, BTN_TOUCH, 1);
        m_kTouch.Write(EV_SYN, SYN_REPORT, 0);
    }
    void MoveTo(int x, int y)
    {
        m_kTouch.Write(EV_ABS, ABS_X, x);
        m_kTouch.Write(EV_ABS, ABS_Y, y);
        m_kTouch.Write(EV_SYN, SYN_REPORT, 0);
    }
    void Up()
    {
        m_kTouch.Write(EV_KEY, BTN_TOUCH, 0);
        m_kTouch.Write(EV_SYN, SYN_REPORT, 0);
    }
    void Tap(int x, int y)
    {
        Down(x, y);
        std::this_thread::sleep_for(Ms_t(60));
        Up();
        // Far enough apart that two taps on one button are no double click.
        std::this_thread::sleep_for(Ms_t(350));
    }
    // Held for the time, well beyond the event handler's long-click time of 1 s.
    void Press(int x, int y, Ms_t kHold)
    {
        Down(x, y);
        std::this_thread::sleep_for(kHold);
        Up();
    }
    void Drag(int x0, int y0, int x1, int y1, int iSteps)
    {
        Down(x0, y0);
        std::this_thread::sleep_for(Ms_t(80));
        for (int i = 1; i <= iSteps; ++i)
        {
            MoveTo(x0 + (x1 - x0) * i / iSteps, y0 + (y1 - y0) * i / iSteps);
            std::this_thread::sleep_for(Ms_t(40));
        }
        Up();
        std::this_thread::sleep_for(Ms_t(100));
    }

private:
    std::string m_kDir;
    CInputFifo m_kTouch;
    pid_t m_iPid = -1;
};

#if defined(SKYLET_FB_PORT_VIRTUAL)
const bool cbVirtualFramebuffer = true;
#else
const bool cbVirtualFramebuffer = false;
#endif

// Screen positions of the demo's controls (see app/demo/tools/DemoScreens.cpp).
struct Point_t
{
    int x, y;
};
const Point_t ckHelp = {524, 28};
const Point_t ckLanguage = {584, 28};
const Point_t ckService = {644, 28};
const Point_t ckPasswordHelp = {644, 28};
const Point_t ckBlackCoffee = {145, 132};
const Point_t ckBack = {120, 442};
const Point_t ckNext = {680, 442};
const Point_t ckCard = {650, 177};
const Point_t ckMessageOK = {400, 340};
const Point_t ckRefill = {400, 338};
const int ciSugarSliderY = 190;
const int ciSliderLeft = 424;
const int ciSliderRight = 664;
// The password keys: 1 2 3 / 4 5 6 / 7 8 9 / delete(10) 0 clear(11).
inline Point_t Key(int iKey)
{
    const int iIndex = iKey == 0 ? 10 : (iKey == 10 ? 9 : (iKey == 11 ? 11 : iKey - 1));
    return {298 + 104 * (iIndex % 3), 163 + 66 * (iIndex / 3)};
}

inline std::string DemoGoldenDir()
{
    return std::string(SKYLET_TEST_SOURCE_DIR) + "/app/demo/DemoEndToEndGoldens";
}

// A picture counts once it has stayed unchanged this long.
const Ms_t ckSettle(600);
// Per channel, and how many pixels may exceed it (anti-aliased edges of text and shapes).
const int ciTolerance = 12;
const size_t cuiAllowedPixels = 40;

// Waits for the program's screen to settle and compares it with goldens (a PNG and its mask per
// name in the golden folder). With SKYLET_REWRITE_GOLDENS set in the environment, each golden is
// written instead, as the first settled picture that differs from the one before. A failed
// comparison leaves the picture and a difference image in a folder of the test output.
class CScreenCheck
{
public:
    CScreenCheck(CDemoProgram& rkProgram, const std::string& kGoldenDir, const std::string& kFailureFolder)
        : m_rkProgram(rkProgram), m_kGoldenDir(kGoldenDir),
          m_kFailures(std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kFailureFolder),
          m_bRewrite(std::getenv("SKYLET_REWRITE_GOLDENS") != nullptr)
    {
        std::filesystem::create_directories(m_kFailures);
    }

    // The last picture taken.
    const Picture_t& Last() const { return m_kPrevious; }

    // Waits until the framebuffer has stayed unchanged outside the mask for the settle time and the
    // picture is accepted; the last settled picture goes to rkLast. False at the bound or when the
    // program ended.
    bool Settled(const Mask_t& rkMask, const std::function<bool(const Picture_t&)>& fnAccept,
                 std::chrono::seconds kBound, Picture_t& rkLast)
    {
        const auto kEnd = Clock_t::now() + kBound;
        Picture_t kCandidate;
        auto kSince = Clock_t::now();
        while (Clock_t::now() < kEnd)
        {
            if (!m_rkProgram.IsRunning())
            {
                ADD_FAILURE() << "the program ended early:\n" << m_rkProgram.Output();
                return false;
            }
            Picture_t kPicture = Picture_t::ReadFramebuffer(m_rkProgram.Framebuffer());
            if (kPicture.IsValid())
            {
                if (!kPicture.SameAs(kCandidate, rkMask))
                {
                    kCandidate = kPicture;
                    kSince = Clock_t::now();
                }
                else if (Clock_t::now() - kSince >= ckSettle)
                {
                    rkLast = kCandidate;
                    if (fnAccept(kCandidate))
                    {
                        return true;
                    }
                }
            }
            std::this_thread::sleep_for(Ms_t(40));
        }
        return false;
    }

    // The next settled picture that differs from the last one taken (a screen change without golden).
    bool Changed(std::chrono::seconds kBound = std::chrono::seconds(60))
    {
        // The clock steps every 60 s of run time.
        const Mask_t kClock = {{{686, 0, 114, 54}}};
        Picture_t kPicture;
        const Picture_t kPrevious = m_kPrevious;
        const bool bOK = Settled(
            kClock, [&kPrevious, &kClock](const Picture_t& rkPicture) { return !rkPicture.SameAs(kPrevious, kClock); },
            kBound, kPicture);
        EXPECT_TRUE(bOK) << "the screen did not change within " << kBound.count() << " s";
        if (bOK)
        {
            m_kPrevious = kPicture;
            m_kPreviousMask = kClock;
        }
        return bOK;
    }

    // The screen settles on the golden's picture within the bound. bMayRepeat: the step may leave the
    // picture as it was, so that a rewrite takes the next settled picture even when it is the last one.
    bool Expect(const std::string& kName, std::chrono::seconds kBound = std::chrono::seconds(60),
                bool bMayRepeat = false)
    {
        const Mask_t kMask = Mask_t::Read(m_kGoldenDir + "/" + kName + ".mask");
        const std::string kGoldenPath = m_kGoldenDir + "/" + kName + ".png";
        Picture_t kPicture;
        if (m_bRewrite)
        {
            const Picture_t kPrevious = m_kPrevious;
            // What changes by itself on the last picture (a clock) makes no new one.
            Mask_t kChanging = kMask;
            kChanging.akRects.insert(kChanging.akRects.end(), m_kPreviousMask.akRects.begin(),
                                     m_kPreviousMask.akRects.end());
            const bool bOK = Settled(
                kMask,
                [&kPrevious, &kChanging, bMayRepeat](const Picture_t& rkPicture) {
                    return (bMayRepeat || !rkPicture.SameAs(kPrevious, kChanging)) && rkPicture.At(0, 0) != 0;
                },
                kBound, kPicture);
            EXPECT_TRUE(bOK) << kName << ": no new picture within " << kBound.count() << " s";
            if (!bOK)
            {
                return false;
            }
            EXPECT_TRUE(kPicture.SavePNG(kGoldenPath)) << kGoldenPath;
            m_kPrevious = kPicture;
            m_kPreviousMask = kMask;
            std::printf("golden written: %s\n", kGoldenPath.c_str());
            return true;
        }
        const Picture_t kGolden = Picture_t::ReadPNG(kGoldenPath);
        if (!kGolden.IsValid())
        {
            ADD_FAILURE() << "no golden " << kGoldenPath << " (write them with SKYLET_REWRITE_GOLDENS=1)";
            return false;
        }
        const bool bOK = Settled(
            kMask,
            [&kGolden, &kMask](const Picture_t& rkPicture)
            { return Compare(rkPicture, kGolden, kMask, ciTolerance).uiPixels <= cuiAllowedPixels; },
            kBound, kPicture);
        if (!bOK)
        {
            const Difference_t kDifference = Compare(kPicture, kGolden, kMask, ciTolerance);
            const std::string kActual = m_kFailures + "/" + kName + ".actual.png";
            const std::string kDiff = m_kFailures + "/" + kName + ".diff.png";
            if (kPicture.IsValid())
            {
                kPicture.SavePNG(kActual);
                kDifference.kImage.SavePNG(kDiff);
            }
            ADD_FAILURE() << kName << ": the screen did not settle on its golden within " << kBound.count()
                          << " s; the last settled picture differs in " << kDifference.uiPixels
                          << " pixels (picture " << kActual << ", differences " << kDiff << ")";
            return false;
        }
        m_kPrevious = kPicture;
        m_kPreviousMask = kMask;
        return true;
    }

private:
    CDemoProgram& m_rkProgram;
    std::string m_kGoldenDir;
    std::string m_kFailures;
    bool m_bRewrite;
    Picture_t m_kPrevious;
    Mask_t m_kPreviousMask;
};
} // namespace demoe2e

#endif // TESTS_APP_DEMOENDTOENDSUPPORT_H
