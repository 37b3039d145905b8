// The coffee-machine demo's root object, the class the program constructs as its root. Constructing
// it streams the designed interface in (the runtime root); on top it holds the machine's state: the
// stock of water, milk, beans and sugar, a simulated time of day, the screen now shown, the idle state,
// the language and the step of the profiling display. The streamed interface drives it through the
// call-application command (DoCallAPI with a function name and a parameter, DemoIdentifiers.h); a
// timer callback once a second advances the clock, finishes a drink's preparation, leaves the splash
// screen and sends an idle machine back to the splash screen. Screens change by transition commands,
// whose call-application commands prepare the new screen once it is in the tree.
//
// It owns the drink being ordered (DemoProduct) and the password entry (DemoPassword). It reaches
// every control it changes by ID from the root (DemoBase.h); whatever is missing is skipped without a
// message. Main thread only.
#ifndef MYGUI_H
#define MYGUI_H

#include "app/demo/DemoProduct.h"
#include "core/GUIBehaviourDecorator.h"
#include "app/runtime/SkyletGUI.h"

#include <initializer_list>
#include <memory>
#include <utility>

class DemoPassword;

class CMyGUI : public NSkylet::CSkyletGUI
{
public:
    enum ScreenMode_enum
    {
        SCREEN_FIRST_MODE = 0,
        SCREEN_MAIN_MODE = 1,
        SCREEN_ADJUSTMENT_MODE = 2,
        SCREEN_PAYMENT_MODE = 3,
        SCREEN_PASSWORD_MODE = 4,
        SCREEN_SETTINGS_MODE = 5,
        SCREEN_PROCCESSING_MODE = 6
    };

    // One beverage of the selection: its image mode, its localised name (0: kDisplayString instead)
    // and its base price in cents.
    struct ProductInfo_s
    {
        DemoProduct::ImageMode_t eImageMode = DemoProduct::IM_NONE_MODE;
        TextResource_t eDisplayText = DUMMY_TEXT;
        Qe_String kDisplayString;
        Qe_Int iPrice = 0;
    };

    static const Qe_UInt cuiNOFProducts = 9;

    // Streams the configured interface in, registers the once-a-second timer, takes the root's
    // behaviour (pointer activity restarts the idle count), sets the profiler's font and loads the
    // English texts.
    CMyGUI(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
           const ObjectHandle_t& eID);
    ~CMyGUI() override;

    // The application hook: logs the call, then acts on the function names of DemoIdentifiers.h,
    // compared exactly; anything else only logs. The keys of "UpdatePassword" are logged as "*".
    void DoCallAPI(const Qe_String& kAPIName, const Qe_String& kParameter) override;
    // The once-a-second timer: clock, processing, splash screen, idle (vTimes in seconds).
    void DoAnimate(const Qe_Value& vTimes) override;

    // Deletes the drink and the password entry.
    void Cleanup();

    // Loads the language's file and shows the other language's flag on the language button.
    void ChangeLang(Qe_Bool bEnglish);
    void BackToMainLangFlag(Qe_Bool bEnglish);
    void PrepareScreen(ObjectHandle_t eDialog, ScreenMode_enum eMode);
    void UpdatePicture(ObjectHandle_t eDialog);
    void SetRightTime(ObjectHandle_t eDialog);
    // The time of day as "hh:mm".
    Qe_String CleanTimeFormat() const;
    void SetTopBar(ObjectHandle_t eDialog);
    // These work on the drink (or the password entry) and do nothing without it.
    void UpdatePrice(ObjectHandle_t eDialog);
    void GrayOutAdjSugar();
    void GrayOutAdjMilk();
    void GrayOutAdjFreness();
    void SetAdjustmentsSliders();
    void SaveAdjustmentSliders();
    void UpdatePassword(Qe_Int iKey);
    void CleanPassword();
    void SelectPaymentMethod(const Qe_String& kMethod);
    void GrayOutUnavailible();
    void PaymentComplete();

    // The root's own screen changes: a 500 ms push transition with its call-application commands.
    void SleepFromScreen(ObjectHandle_t eDialog);
    void GetToMainScreen();
    void GetToMainScreenWhenProcessed();
    void WakeFromIdle();
    void GetBackToAdjScreen();
    void GetBackToMainScreen();

    // The access code's five digits, from the global property PROP_ACCESS_CODE (DemoIdentifiers.h).
    static void GetAccessCode(Qe_Int (&aiCode)[5]);

    Qe_Int GetWater() const { return m_iWater; }
    Qe_Int GetMilk() const { return m_iMilk; }
    Qe_Int GetBean() const { return m_iBean; }
    Qe_Int GetSugar() const { return m_iSugar; }
    void SetStock(Qe_Int iWater, Qe_Int iMilk, Qe_Int iBean, Qe_Int iSugar)
    {
        m_iWater = iWater;
        m_iMilk = iMilk;
        m_iBean = iBean;
        m_iSugar = iSugar;
    }
    ScreenMode_enum GetScreenMode() const { return m_eScreenForIdle; }
    Qe_Bool IsIdle() const { return m_bIdle; }
    Qe_Bool IsEnglishActive() const { return m_bEnglishActive; }
    Qe_UByte GetProfilingMode() const { return m_ubProfilingMode; }
    Qe_Float GetTime() const { return m_vTime; }
    Qe_Float GetSecondsForIdle() const { return m_vSecondsForIdle; }
    DemoProduct* GetProduct() const { return m_pkProduct.get(); }
    DemoPassword* GetPassword() const { return m_pkPassword.get(); }
    const ProductInfo_s& GetProductInfo(Qe_UInt uiIndex) const { return m_kProductInfo[uiIndex]; }

private:
    CMyGUI(const CMyGUI&) = delete;
    CMyGUI& operator=(const CMyGUI&) = delete;

    void FillProductTable();
    void SelectProduct(const Qe_String& kParameter);
    void ShowHelp(const Qe_String& kParameter);
    void StepProfiling();
    void MakePassword();
    void Transition(Qe_UInt uiType, ObjectHandle_t eSource, const Qe_Char* pcDestination,
                    std::initializer_list<std::pair<const Qe_Char*, const Qe_Char*>> kCalls);

    Qe_Int m_iWater;
    Qe_Int m_iMilk;
    Qe_Int m_iBean;
    Qe_Int m_iSugar;
    ScreenMode_enum m_eScreenForIdle;
    Qe_Bool m_bIdle;
    std::unique_ptr<DemoProduct> m_pkProduct;
    std::unique_ptr<DemoPassword> m_pkPassword;
    Qe_Float m_vTime;
    Qe_Float m_vSeconds;
    Qe_Float m_vSecondsForIdle;
    Qe_Float m_vSecondsForProccessing;
    ProductInfo_s m_kProductInfo[cuiNOFProducts];
    Qe_Bool m_bEnglishActive;
    Qe_UByte m_ubProfilingMode;
};

// The root's behaviour: every input event restarts the idle count. The event handler offers each event
// first to the focussed object and its ancestors up to the root as a user event, which this behaviour
// passes on; so a customer who drags a slider (the slider takes the drag) keeps the machine awake.
// Pointer activity that reaches the root itself (a click, a drag, a move) is taken as handled.
class IdleResetBehavior : public CGUIBehaviourDecorator
{
public:
    explicit IdleResetBehavior(Qe_Float& rvIdleTimer);
    ~IdleResetBehavior() override {}

    // Restarts the count and leaves the event to the rest of the dispatch (false).
    Qe_Bool DoUserEvent(CGUIEvent* pkEvent) override;

    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoMouseMove(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

private:
    Qe_Float& m_vIdleTimer;
};

#endif // MYGUI_H
