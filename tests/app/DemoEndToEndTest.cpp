// The coffee-machine demo end to end: the built program runs the demo folder of the build tree with
// its own TMPDIR and a FIFO as touch device; scripted taps, a long press and a slider drag lead it
// through every screen, and each screen's picture in the virtual framebuffer is compared with its
// golden PNG in DemoEndToEndGoldens/ within a small tolerance. A picture counts once the framebuffer
// has stayed unchanged (outside the golden's mask) for a settle time; every wait is bounded. A failed
// comparison leaves the picture and a difference image in the test output folder (demo_e2e/).
//
// Rewriting the goldens on purpose (look at the new pictures before committing them):
//   SKYLET_REWRITE_GOLDENS=1 ./build-asan/tests/app_tests --gtest_filter='DemoEndToEnd*'
// Each golden is then taken as the first settled picture that differs from the one before.
#include "DemoEndToEndSupport.h"

#include <functional>
#include <memory>

namespace
{
using namespace demoe2e;

#if defined(SKYLET_FB_PORT_VIRTUAL)
const bool cbVirtualFramebuffer = true;
#else
const bool cbVirtualFramebuffer = false;
#endif

// A picture counts once it has stayed unchanged this long.
const Ms_t ckSettle(600);
// Per channel, and how many pixels may exceed it (anti-aliased edges of text and shapes).
const int ciTolerance = 12;
const size_t cuiAllowedPixels = 40;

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
const Point_t ckNext = {680, 442};
const Point_t ckCard = {650, 177};
const Point_t ckMessageOK = {400, 340};
const Point_t ckRefill = {400, 338};
const int ciSugarSliderY = 190;
const int ciSliderLeft = 424;
const int ciSliderRight = 664;
// The password keys: 1 2 3 / 4 5 6 / 7 8 9 / delete 0 clear.
Point_t Key(int iDigit)
{
    const int iIndex = iDigit == 0 ? 10 : iDigit - 1;
    return {298 + 104 * (iIndex % 3), 163 + 66 * (iIndex / 3)};
}

std::string GoldenDir()
{
    return std::string(SKYLET_TEST_SOURCE_DIR) + "/app/DemoEndToEndGoldens";
}

class DemoEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!cbVirtualFramebuffer)
        {
            GTEST_SKIP() << "the demo test needs the virtual framebuffer port";
        }
        m_bRewrite = std::getenv("SKYLET_REWRITE_GOLDENS") != nullptr;
        m_kFailures = std::string(SKYLET_TEST_OUTPUT_DIR) + "/demo_e2e";
        std::filesystem::create_directories(m_kFailures);
    }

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
            if (!m_pkProgram->IsRunning())
            {
                ADD_FAILURE() << "the program ended early:\n" << m_pkProgram->Output();
                return false;
            }
            Picture_t kPicture = Picture_t::ReadFramebuffer(m_pkProgram->Framebuffer());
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
        }
        return bOK;
    }

    // The screen settles on the golden's picture within the bound.
    bool Expect(const std::string& kName, std::chrono::seconds kBound = std::chrono::seconds(60))
    {
        const Mask_t kMask = Mask_t::Read(GoldenDir() + "/" + kName + ".mask");
        const std::string kGoldenPath = GoldenDir() + "/" + kName + ".png";
        Picture_t kPicture;
        if (m_bRewrite)
        {
            const Picture_t kPrevious = m_kPrevious;
            const bool bOK = Settled(
                kMask,
                [&kPrevious, &kMask](const Picture_t& rkPicture)
                { return !rkPicture.SameAs(kPrevious, kMask) && rkPicture.At(0, 0) != 0; },
                kBound, kPicture);
            EXPECT_TRUE(bOK) << kName << ": no new picture within " << kBound.count() << " s";
            if (!bOK)
            {
                return false;
            }
            EXPECT_TRUE(kPicture.SavePNG(kGoldenPath)) << kGoldenPath;
            m_kPrevious = kPicture;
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
        return true;
    }

    // The centre of the slider's knob on the row of the last picture (the knob's colour is the demo's
    // accent); the left end when it is not found.
    int KnobX(int iY) const
    {
        int iFirst = -1;
        int iLast = -1;
        for (int x = ciSliderLeft; x < ciSliderRight && m_kPrevious.IsValid(); ++x)
        {
            if (ChannelsClose(m_kPrevious.At(x, iY), 0xB5651D, 8))
            {
                iFirst = iFirst < 0 ? x : iFirst;
                iLast = x;
            }
        }
        return iFirst < 0 ? ciSliderLeft + 16 : (iFirst + iLast) / 2;
    }

    bool m_bRewrite = false;
    std::string m_kFailures;
    std::unique_ptr<CDemoProgram> m_pkProgram;
    Picture_t m_kPrevious;
};

TEST_F(DemoEndToEnd, EveryScreenFromTheSplashToTheIdleReturn)
{
    m_pkProgram.reset(new CDemoProgram(std::string(SKYLET_TEST_OUTPUT_DIR) + "/demo_e2e/run"));
    m_pkProgram->Start({"--resourcepath", std::string(SKYLET_DEMO_DIR) + "/"});
    CDemoProgram& rkDemo = *m_pkProgram;

    // The splash, then the selection after 5 s; the language switch and back; the help box.
    ASSERT_TRUE(Expect("splash"));
    ASSERT_TRUE(Expect("main_english"));
    rkDemo.Tap(ckLanguage.x, ckLanguage.y);
    ASSERT_TRUE(Expect("main_german"));
    rkDemo.Tap(ckLanguage.x, ckLanguage.y);
    ASSERT_TRUE(Expect("main_english"));
    rkDemo.Tap(ckHelp.x, ckHelp.y);
    ASSERT_TRUE(Expect("help_main"));
    rkDemo.Tap(ckMessageOK.x, ckMessageOK.y);
    ASSERT_TRUE(Expect("main_english"));

    // A long press on black coffee: the adjustments, with the sugar slider dragged to its end.
    // Held until the push transition is over: an up that comes while a transition runs is dropped
    // together with all input, and the event handler would take the next press for a second one.
    rkDemo.Press(ckBlackCoffee.x, ckBlackCoffee.y, Ms_t(3500));
    ASSERT_TRUE(Changed());
    rkDemo.Drag(KnobX(ciSugarSliderY), ciSugarSliderY, ciSliderRight - 4, ciSugarSliderY, 12);
    ASSERT_TRUE(Expect("adjustment_sugar"));

    // Payment by card with its price, then processing until the drink is done and the selection
    // returns with the stock reduced.
    rkDemo.Tap(ckNext.x, ckNext.y);
    ASSERT_TRUE(Changed());
    rkDemo.Tap(ckCard.x, ckCard.y);
    ASSERT_TRUE(Expect("payment_card"));
    rkDemo.Tap(ckNext.x, ckNext.y);
    ASSERT_TRUE(Expect("processing_running"));
    ASSERT_TRUE(Expect("processing_done"));
    ASSERT_TRUE(Expect("main_stock"));

    // The service keypad: the access code's five digits, the help box showing the code; forward to
    // the settings and a refill.
    rkDemo.Tap(ckService.x, ckService.y);
    ASSERT_TRUE(Changed());
    for (int iDigit : {2, 4, 6, 8, 0})
    {
        rkDemo.Tap(Key(iDigit).x, Key(iDigit).y);
    }
    rkDemo.Tap(ckPasswordHelp.x, ckPasswordHelp.y);
    ASSERT_TRUE(Expect("password_help"));
    rkDemo.Tap(ckMessageOK.x, ckMessageOK.y);
    ASSERT_TRUE(Changed());
    rkDemo.Tap(ckNext.x, ckNext.y);
    ASSERT_TRUE(Changed());
    rkDemo.Tap(ckRefill.x, ckRefill.y);
    ASSERT_TRUE(Expect("settings_refill"));

    // 30 s without input send the machine to the splash; a tap wakes it.
    ASSERT_TRUE(Expect("splash_idle", std::chrono::seconds(120)));
    rkDemo.Tap(400, 240);
    ASSERT_TRUE(Expect("main_wake"));

    EXPECT_EQ(rkDemo.Terminate(), 0);
    const std::string kLog = rkDemo.Log();
    EXPECT_EQ(kLog.find("ERROR: "), std::string::npos) << kLog;
    // Every screen came from its file.
    for (const char* pcDialog : {"Splash", "Main", "Adjustment", "Payment", "Processing", "Password", "Settings"})
    {
        EXPECT_NE(kLog.find(std::string("LoadDialogFromFile: Opening file '") + pcDialog), std::string::npos)
            << pcDialog;
    }
}
} // namespace
