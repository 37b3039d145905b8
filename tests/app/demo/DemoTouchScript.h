// Makes the touches the soak plays into the demo. The number the script starts from fixes all of them,
// so a failing run is played again by passing that number. Two kinds of touches are mixed: free ones act on
// whatever screen is showing and must leave it showing; they stay off every control that the screen
// model below marks as leading elsewhere; route touches follow a fixed way through several screens and
// end back on the beverage list, so the generator's idea of the current screen is never a guess. The
// splash comes back after 30 s without input, so only the idle route waits that long on one screen.
//
//   CTouchScript kScript(7, {});
//   std::vector<Step_t> akSteps = kScript.Make(10000);   // at least 10000 touches
#ifndef TESTS_APP_DEMOTOUCHSCRIPT_H
#define TESTS_APP_DEMOTOUCHSCRIPT_H

#include "tests/app/demo/DemoEndToEndSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demosoak
{
using demoe2e::Point_t;

// One step of the script. Taps, presses and drags are touches; waits and checks are not.
struct Step_t
{
    enum Kind_t
    {
        TAP,   // down at (x0, y0), up
        PRESS, // down at (x0, y0), held iMs, up
        DRAG,  // down at (x0, y0), iSteps moves to (x1, y1), up
        WAIT,  // nothing for iMs
        CHECK  // the screen settles on the golden kName
    };
    Kind_t eKind = TAP;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int iMs = 0;
    int iSteps = 0;
    std::string kName;

    bool IsTouch() const { return eKind == TAP || eKind == PRESS || eKind == DRAG; }
};

struct Rect_t
{
    int x, y, w, h;
    bool Holds(int iX, int iY, int iMargin = 0) const
    {
        return iX >= x - iMargin && iY >= y - iMargin && iX < x + w + iMargin && iY < y + h + iMargin;
    }
    Point_t Centre() const { return {x + w / 2, y + h / 2}; }
};

struct ScriptOptions_t
{
    // Random touches on one screen between two screen changes, at most.
    int iRunLength = 120;
    // A drink made every so many touches (about 11 s each), the idle return (31 s) every so many;
    // 0: never.
    size_t uiProcessingEvery = 20000;
    size_t uiIdleEvery = 50000;
    // Checkpoints against goldens every so many touches (0: none besides those of the rare paths).
    size_t uiCheckEvery = 10000;
    // After a touch that starts a transition (500 ms): input that comes while it runs is dropped.
    int iTransitionMs = 900;
};

class CTouchScript
{
public:
    enum Screen_t
    {
        SPLASH,
        MAIN,
        ADJUSTMENT,
        PAYMENT,
        PROCESSING,
        PASSWORD,
        SETTINGS
    };

    CTouchScript(uint32_t uiSeed, const ScriptOptions_t& rkOptions)
        : m_uiState(uiSeed * 2654435761u + 1), m_kOptions(rkOptions)
    {
    }

    // The steps from the selection screen (English, full stock) back to it, with at least uiTouches
    // touches.
    std::vector<Step_t> Make(size_t uiTouches)
    {
        m_akSteps.clear();
        m_uiTouches = 0;
        Arrived(MAIN);
        size_t uiNextProcessing = m_kOptions.uiProcessingEvery;
        size_t uiNextIdle = m_kOptions.uiIdleEvery;
        size_t uiNextCheck = m_kOptions.uiCheckEvery;
        while (m_uiTouches < uiTouches)
        {
            RandomRun();
            // Well before the idle return (30 s) the selection is left.
            if (m_iMsOnScreen > 15000)
            {
                Order();
                continue;
            }
            if (m_kOptions.uiProcessingEvery != 0 && m_uiTouches >= uiNextProcessing)
            {
                uiNextProcessing += m_kOptions.uiProcessingEvery;
                Processing();
                continue;
            }
            if (m_kOptions.uiIdleEvery != 0 && m_uiTouches >= uiNextIdle)
            {
                uiNextIdle += m_kOptions.uiIdleEvery;
                Idle();
                continue;
            }
            if (m_kOptions.uiCheckEvery != 0 && m_uiTouches >= uiNextCheck)
            {
                uiNextCheck += m_kOptions.uiCheckEvery;
                Checkpoints();
                continue;
            }
            switch (Below(7))
            {
                case 0:
                case 1:
                    Order();
                    break;
                case 2:
                    Adjust();
                    break;
                case 3:
                    Service(false);
                    break;
                case 4:
                    PasswordAndBack();
                    break;
                case 5:
                    Language();
                    break;
                default:
                    Help();
                    break;
            }
        }
        Home();
        return m_akSteps;
    }

    size_t Touches() const { return m_uiTouches; }

    // The controls of a screen that change the screen (or open the help box, or switch the language):
    // random touches keep off them.
    static std::vector<Rect_t> Navigation(Screen_t eScreen)
    {
        const Rect_t kBack = {20, 414, 200, 56};
        const Rect_t kNext = {580, 414, 200, 56};
        switch (eScreen)
        {
            case MAIN:
            {
                std::vector<Rect_t> akRects = {{500, 8, 48, 40}, {560, 8, 48, 40}, {620, 8, 48, 40}};
                for (int i = 0; i < 9; ++i)
                {
                    akRects.push_back(Beverage(i));
                }
                return akRects;
            }
            case ADJUSTMENT:
            case PAYMENT:
                return {kBack, kNext};
            case PROCESSING:
                return {{275, 400, 250, 56}};
            case PASSWORD:
                return {{620, 8, 48, 40}, kBack, kNext};
            case SETTINGS:
                return {kBack};
            case SPLASH:
                break;
        }
        return {{0, 0, 800, 480}};
    }

    // The controls of a screen that random taps may hit: they change what the screen shows, never
    // which screen it is.
    static std::vector<Rect_t> Controls(Screen_t eScreen)
    {
        std::vector<Rect_t> akRects;
        if (eScreen == ADJUSTMENT)
        {
            for (int i = 0; i < 4; ++i)
            {
                akRects.push_back(SliderRow(i));
            }
        }
        else if (eScreen == PAYMENT)
        {
            for (int i = 0; i < 4; ++i)
            {
                akRects.push_back({250 + 270 * (i % 2), 108 + 148 * (i / 2), 260, 138});
            }
        }
        else if (eScreen == PASSWORD)
        {
            for (int i = 0; i < 12; ++i)
            {
                akRects.push_back({250 + 104 * (i % 3), 134 + 66 * (i / 3), 96, 58});
            }
        }
        else if (eScreen == SETTINGS)
        {
            akRects.push_back({300, 310, 200, 56});
        }
        return akRects;
    }

    static Rect_t Beverage(int i) { return {25 + 255 * (i % 3), 68 + 138 * (i / 3), 240, 128}; }
    static Rect_t SliderRow(int i) { return {424, 86 + 84 * i, 240, 40}; }

private:
    // ---- the generator (a 32-bit xorshift: the same sequence on every platform) ----
    uint32_t Next()
    {
        m_uiState ^= m_uiState << 13;
        m_uiState ^= m_uiState >> 17;
        m_uiState ^= m_uiState << 5;
        return m_uiState;
    }
    int Below(int iCount) { return static_cast<int>(Next() % static_cast<uint32_t>(iCount)); }
    int Between(int iLow, int iHigh) { return iLow + Below(iHigh - iLow + 1); }

    // ---- steps ----
    void Add(const Step_t& rkStep)
    {
        m_akSteps.push_back(rkStep);
        m_uiTouches += rkStep.IsTouch() ? 1 : 0;
        // About how long the step takes: a frame per event (60 Hz), a second for a checkpoint.
        const int aiMs[] = {34, rkStep.iMs + 17, (rkStep.iSteps + 2) * 17, rkStep.iMs, 1000};
        m_iMsOnScreen += aiMs[rkStep.eKind];
    }
    void Tap(Point_t kAt)
    {
        Step_t kStep;
        kStep.eKind = Step_t::TAP;
        kStep.x0 = kAt.x;
        kStep.y0 = kAt.y;
        Add(kStep);
    }
    void Wait(int iMs)
    {
        Step_t kStep;
        kStep.eKind = Step_t::WAIT;
        kStep.iMs = iMs;
        Add(kStep);
    }
    void Check(const std::string& kName)
    {
        Step_t kStep;
        kStep.eKind = Step_t::CHECK;
        kStep.kName = kName;
        Add(kStep);
    }
    // A tap that starts a transition to the screen, and the wait for its end. A short wait before
    // it lets the program take in what is still queued: a touch that is queued when the transition
    // starts is dropped.
    void Go(Point_t kAt, Screen_t eTo)
    {
        Wait(150);
        Tap(kAt);
        Wait(m_kOptions.iTransitionMs);
        Arrived(eTo);
    }
    // Every screen the demo prepares restarts its idle count.
    void Arrived(Screen_t eScreen)
    {
        m_eScreen = eScreen;
        m_iMsOnScreen = 0;
    }
    void Press(Point_t kAt, int iHoldMs)
    {
        Step_t kStep;
        kStep.eKind = Step_t::PRESS;
        kStep.x0 = kAt.x;
        kStep.y0 = kAt.y;
        kStep.iMs = iHoldMs;
        Add(kStep);
    }
    void Drag(Point_t kFrom, Point_t kTo, int iSteps)
    {
        Step_t kStep;
        kStep.eKind = Step_t::DRAG;
        kStep.x0 = kFrom.x;
        kStep.y0 = kFrom.y;
        kStep.x1 = kTo.x;
        kStep.y1 = kTo.y;
        kStep.iSteps = iSteps;
        Add(kStep);
    }

    static bool InAny(const std::vector<Rect_t>& rkRects, int x, int y, int iMargin)
    {
        for (const Rect_t& rkRect : rkRects)
        {
            if (rkRect.Holds(x, y, iMargin))
            {
                return true;
            }
        }
        return false;
    }

    // The stock indicators: image stacks, which a vertical drag turns to another image until the
    // screen is shown again; the script keeps off them so that a checkpoint's picture is known.
    static std::vector<Rect_t> Stocks(Screen_t eScreen)
    {
        std::vector<Rect_t> akRects;
        for (int i = 0; i < 4; ++i)
        {
            if (eScreen == SETTINGS)
            {
                akRects.push_back({180 + 150 * i, 210, 40, 40});
            }
            else if (eScreen != SPLASH && eScreen != PASSWORD)
            {
                akRects.push_back({12 + 44 * i, 8, 40, 40});
            }
        }
        return akRects;
    }

    // A random point of the screen away from its navigation and stocks; on a control or not.
    Point_t Anywhere()
    {
        std::vector<Rect_t> akNavigation = Navigation(m_eScreen);
        for (const Rect_t& rkStock : Stocks(m_eScreen))
        {
            akNavigation.push_back(rkStock);
        }
        for (int iTry = 0; iTry < 1000; ++iTry)
        {
            const int x = Below(800);
            const int y = Below(480);
            if (!InAny(akNavigation, x, y, 6))
            {
                return {x, y};
            }
        }
        // The title of the top bar is on every screen but the splash.
        return {300, 28};
    }

    // Touches on the current screen that do not change it.
    void RandomRun(int iLength = 0)
    {
        iLength = iLength > 0 ? iLength : m_kOptions.iRunLength;
        const int iCount = Between(iLength / 2, iLength);
        for (int i = 0; i < iCount; ++i)
        {
            const std::vector<Rect_t> akControls = Controls(m_eScreen);
            const int iKind = Below(1000);
            if (iKind < 400 && !akControls.empty())
            {
                // A button of the screen (or a slider's track).
                const Rect_t& rkControl =
                    akControls[static_cast<size_t>(Below(static_cast<int>(akControls.size())))];
                Tap({rkControl.x + 4 + Below(rkControl.w - 8), rkControl.y + 4 + Below(rkControl.h - 8)});
            }
            else if (iKind < 500 && m_eScreen == ADJUSTMENT)
            {
                const Rect_t kRow = SliderRow(Below(4));
                const int y = kRow.y + kRow.h / 2;
                Drag({Between(kRow.x + 4, kRow.x + kRow.w - 4), y},
                     {Between(kRow.x + 4, kRow.x + kRow.w - 4), y}, 4);
            }
            else if (iKind < 600)
            {
                // Across the screen: at least 100 pixels, so that it is a drag and never a click.
                const Point_t kFrom = Anywhere();
                Point_t kTo = {Below(800), Below(480)};
                if (std::abs(kTo.x - kFrom.x) + std::abs(kTo.y - kFrom.y) < 100)
                {
                    kTo.x = kFrom.x < 400 ? kFrom.x + 150 : kFrom.x - 150;
                }
                Drag(kFrom, kTo, 3);
            }
            else if (iKind < 603)
            {
                // Held past the long-click time.
                const Point_t kAt = Anywhere();
                Press(kAt, 1150);
            }
            else
            {
                const Point_t kAt = Anywhere();
                Tap(kAt);
            }
        }
    }

    // The language back to English, when the script switched it.
    void English()
    {
        if (!m_bEnglish)
        {
            Tap(demoe2e::ckLanguage);
            m_bEnglish = true;
        }
    }

    // ---- the demo's paths, each from the selection back to it ----
    void Order()
    {
        Go(Beverage(Below(9)).Centre(), PAYMENT);
        RandomRun();
        Tap(Controls(PAYMENT)[static_cast<size_t>(Below(4))].Centre());
        RandomRun();
        Go(demoe2e::ckBack, MAIN);
    }

    void Adjust()
    {
        // Held until the push transition is over: an up that comes while it runs is dropped, and the
        // event handler would take the next press for a second one.
        Press(Beverage(Below(9)).Centre(), 2200);
        Wait(300);
        Arrived(ADJUSTMENT);
        RandomRun();
        Go(demoe2e::ckNext, PAYMENT);
        RandomRun();
        Go(demoe2e::ckBack, ADJUSTMENT);
        RandomRun();
        Go(demoe2e::ckBack, MAIN);
    }

    void AccessCode()
    {
        Tap(demoe2e::Key(11));
        for (int iDigit : {2, 4, 6, 8, 0})
        {
            Tap(demoe2e::Key(iDigit));
        }
    }

    void Service(bool bCheck)
    {
        Go(demoe2e::ckService, PASSWORD);
        RandomRun();
        AccessCode();
        if (bCheck)
        {
            Tap(demoe2e::ckPasswordHelp);
            Check("password_help");
            Tap(demoe2e::ckMessageOK);
        }
        Go(demoe2e::ckNext, SETTINGS);
        RandomRun();
        Tap(demoe2e::ckRefill);
        if (bCheck)
        {
            Check("settings_refill");
        }
        Go(demoe2e::ckBack, MAIN);
    }

    void PasswordAndBack()
    {
        Go(demoe2e::ckService, PASSWORD);
        RandomRun();
        if (Below(2) == 0)
        {
            Tap(demoe2e::ckPasswordHelp);
            Wait(200);
            Tap(demoe2e::ckMessageOK);
        }
        Go(demoe2e::ckBack, MAIN);
    }

    void Language()
    {
        Tap(demoe2e::ckLanguage);
        m_bEnglish = !m_bEnglish;
    }

    void Help()
    {
        Tap(demoe2e::ckHelp);
        Wait(200);
        Tap(demoe2e::ckMessageOK);
    }

    // A black coffee paid by card: the drink is made, the selection comes back by itself; then the
    // stock is refilled, so that every beverage stays available to the random orders.
    void Processing()
    {
        English();
        Go(demoe2e::ckBlackCoffee, PAYMENT);
        Tap(demoe2e::ckCard);
        Go(demoe2e::ckNext, PROCESSING);
        // Short: the selection comes back by itself after 10 s.
        RandomRun(m_kOptions.iRunLength / 4);
        Check("processing_done");
        Wait(5000 + m_kOptions.iTransitionMs);
        Arrived(MAIN);
        Service(false);
        Check("main_english");
    }

    void Idle()
    {
        English();
        Wait(31000);
        Arrived(SPLASH);
        Check("splash_idle");
        Go({400, 240}, MAIN);
        Check("main_wake");
    }

    void Checkpoints()
    {
        English();
        Check("main_english");
        Tap(demoe2e::ckLanguage);
        Check("main_german");
        Tap(demoe2e::ckLanguage);
        Tap(demoe2e::ckHelp);
        Check("help_main");
        Tap(demoe2e::ckMessageOK);
        Service(true);
        Check("main_english");
    }

    // Back on the selection in English.
    void Home() { English(); }

    uint32_t m_uiState;
    ScriptOptions_t m_kOptions;
    std::vector<Step_t> m_akSteps;
    size_t m_uiTouches = 0;
    Screen_t m_eScreen = MAIN;
    bool m_bEnglish = true;
    int m_iMsOnScreen = 0;
};
} // namespace demosoak

#endif // TESTS_APP_DEMOTOUCHSCRIPT_H
