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
#include "tests/app/demo/DemoEndToEndSupport.h"

#include <functional>
#include <memory>

namespace
{
using namespace demoe2e;

class DemoEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!cbVirtualFramebuffer)
        {
            GTEST_SKIP() << "the demo test reads the virtual framebuffer: this build draws to the Linux "
                            "framebuffer (SKYLET_FB_PORT=linux)";
        }
    }

    void Start()
    {
        m_pkProgram.reset(new CDemoProgram(std::string(SKYLET_TEST_OUTPUT_DIR) + "/demo_e2e/run"));
        m_pkProgram->Start({"--resourcepath", std::string(SKYLET_DEMO_DIR) + "/"});
        m_pkScreens.reset(new CScreenCheck(*m_pkProgram, DemoGoldenDir(), "demo_e2e"));
    }

    bool Changed(std::chrono::seconds kBound = std::chrono::seconds(60))
    {
        return m_pkScreens->Changed(kBound);
    }
    bool Expect(const std::string& kName, std::chrono::seconds kBound = std::chrono::seconds(60),
                bool bMayRepeat = false)
    {
        return m_pkScreens->Expect(kName, kBound, bMayRepeat);
    }

    // The centre of the slider's knob on the row of the last picture (the knob's colour is the demo's
    // accent); the left end when it is not found.
    int KnobX(int iY) const
    {
        const Picture_t& rkLast = m_pkScreens->Last();
        int iFirst = -1;
        int iLast = -1;
        for (int x = ciSliderLeft; x < ciSliderRight && rkLast.IsValid(); ++x)
        {
            if (ChannelsClose(rkLast.At(x, iY), 0xB5651D, 8))
            {
                iFirst = iFirst < 0 ? x : iFirst;
                iLast = x;
            }
        }
        return iFirst < 0 ? ciSliderLeft + 16 : (iFirst + iLast) / 2;
    }

    std::unique_ptr<CDemoProgram> m_pkProgram;
    std::unique_ptr<CScreenCheck> m_pkScreens;
};

TEST_F(DemoEndToEnd, EveryScreenFromTheSplashToTheIdleReturn)
{
    Start();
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
    // One drink takes too little to change a stock's picture: the refilled stock may look as before.
    rkDemo.Tap(ckRefill.x, ckRefill.y);
    ASSERT_TRUE(Expect("settings_refill", std::chrono::seconds(60), true));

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
