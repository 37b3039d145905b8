/*
 * Implements the coffee-machine demo's root object. DoCallAPI takes named calls from the streamed
 * interface and dispatches them to handlers for screen preparation, product selection, password
 * entry, payment, help and profiling. DoAnimate, registered with the timer, advances the clock and
 * drives the processing, splash and idle screen changes. Both paths share the four stock counters,
 * the owned DemoProduct and DemoPassword, the recorded screen mode and the idle and processing
 * counts. Screen changes go through Transition, which chains call-application commands so that the
 * "update picture" call prepares the new screen through PrepareScreen once it is in the tree.
 */
#include "app/demo/MyGUI.h"

#include "app/runtime/CallApplicationAPICmd.h"
#include "app/demo/DemoIdentifiers.h"
#include "app/demo/DemoPassword.h"
#include "controls/containers/GUIBaseMessageBox.h"
#include "controls/buttons/GUIButton.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "controls/buttons/GUIIconButton.h"
#include "controls/images/GUIImageStack.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/utils/GUIProfiler.h"
#include "streaming/GUIProperties.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "dynamics/commands/GUITransitionCmd.h"

#include <cstdio>

namespace
{
// Starting and refill level of each of the four stocks; StockIndex shows it as full because it is
// above 10.
const Qe_Int ciFullStock = 20;
// Interval passed to AddAnimationCallback; the destructor removes the same callback.
const Qe_UInt cuiTimerInterval = 1000;
// Duration given to every CGUITransitionCmd that Transition builds.
const Qe_UInt cuiTransitionTime = 500;
// The splash and processing limits are compared against seconds summed from DoAnimate's vTimes.
const Qe_Float cfSplashSeconds = 5.0f;
const Qe_Float cfProcessingSeconds = 5.0f;
// Idle limit for the screens that m_eScreenForIdle maps to a screen in DoAnimate.
const Qe_Float cfIdleSeconds = 30.0f;
// m_vTime wraps to 0 at this value, but only when the minute tick runs.
const Qe_Float cfSecondsPerDay = 86400.0f;

// The text of a string-valued control: a clock, a price, a name.
void SetTextValue(CGUIObject* pkObject, const Qe_String& kText)
{
    if (pkObject != nullptr)
    {
        pkObject->SetValue(CGUIValue(kText, CGUIValue::QE_STRING));
    }
}

void SetInvisibleIn(CGUICompositeObject* pkScreen, ObjectHandle_t eID, Qe_Bool bInvisible)
{
    // A missing control is skipped, so the screen keeps its state for that ID.
    if (CGUIObject* pkObject = Demo::Find<CGUIObject>(pkScreen, eID))
    {
        pkObject->SetInvisible(bInvisible);
    }
}

// The leading decimal number after blanks and tabs, with an optional sign; 0 when there is none.
Qe_Int ReadNumber(const Qe_String& kText)
{
    // Starts at 0, so text with no leading number yields 0. Callers then accept it as product
    // index 0 or password key 0.
    Qe_Int iValue = 0;
    kText.ToInt(iValue); // a failed read keeps the number read so far
    return iValue;
}

// Top-bar index of a stock: full, half, empty.
Qe_UInt StockIndex(Qe_Int iStock)
{
    // Example: 20 gives 0 (full), 10 or 1 give 1 (half), and 0 or a negative stock left by
    // PaymentComplete gives 2 (empty).
    return iStock > 10 ? 0u : (iStock >= 1 ? 1u : 2u);
}
} // namespace

// m_vTime starts at 28800 seconds, which CleanTimeFormat shows as "08:00"; the four stocks start
// full.
CMyGUI::CMyGUI(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
               const ObjectHandle_t& eID)
    : NSkylet::CSkyletGUI(vX, vY, vWidth, vHeight, eID), m_iWater(ciFullStock), m_iMilk(ciFullStock),
      m_iBean(ciFullStock), m_iSugar(ciFullStock), m_eScreenForIdle(SCREEN_FIRST_MODE), m_bIdle(false), m_pkProduct(),
      m_pkPassword(), m_vTime(28800.0f), m_vSeconds(0.0f), m_vSecondsForIdle(0.0f), m_vSecondsForProccessing(0.0f),
      m_kProductInfo(), m_bEnglishActive(true), m_ubProfilingMode(0)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // From here on the timer calls DoAnimate on this object, so the destructor must remove the
    // callback.
    rkRegistry.GetTimer().AddAnimationCallback(cuiTimerInterval, this);
    // The behaviour keeps a reference to m_vSecondsForIdle, so any input event zeroes the count
    // that DoAnimate adds to.
    SetBehaviour(new IdleResetBehavior(m_vSecondsForIdle));
    // The table is filled before any call can reach SelectProduct.
    FillProductTable();
    CGUIProfiler& rkProfiler = rkRegistry.GetProfiler();
    rkProfiler.SetFont(FNT_AMBLE_LIGHT);
    rkProfiler.SetTextColor(0xFFFFFFFF);
    // m_bEnglishActive starts true, so the English file loads and the language button shows the
    // German flag.
    ChangeLang(m_bEnglishActive);
}

CMyGUI::~CMyGUI()
{
    // Frees the owned drink and password entry.
    Cleanup();
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The manager may already have dropped its timer during shutdown; the callback is removed only
    // while one exists.
    if (rkRegistry.HasTimer())
    {
        rkRegistry.GetTimer().RemoveAnimationCallback(this);
    }
    // The profiler outlives the root, whose tear-down reports every font still requested: the font
    // the constructor gave it is handed back here, as the root's own.
    if (rkRegistry.HasProfiler())
    {
        rkRegistry.GetProfiler().SetFont(DUMMY_FONT);
    }
}

void CMyGUI::FillProductTable()
{
    // One static row per product. A DUMMY_TEXT entry means the literal pcName is shown; the other
    // rows use their localised text.
    struct Row_t
    {
        DemoProduct::ImageMode_t eMode;
        TextResource_t eText;
        const Qe_Char* pcName;
    };
    // The row order is the index that SelectProduct reads from its parameter; for example "4"
    // picks the Cappuccino row.
    static const Row_t cakRows[cuiNOFProducts] = {
        {DemoProduct::IM_BLACK_COFFEE_MODE, TXT_BLACK_COFFEE_HEADER, ""},
        {DemoProduct::IM_WHITE_COFFEE_MODE, TXT_WHITE_COFFEE_HEADER, ""},
        {DemoProduct::IM_ESPRESSO_MACH_MODE, TXT_ESPRESSO_MACHIATO_HEADER, ""},
        {DemoProduct::IM_ESPRESSO_MODE, TXT_ESPRESSO_HEADER, ""},
        {DemoProduct::IM_CAPPUCINO_MODE, DUMMY_TEXT, "Cappuccino"},
        {DemoProduct::IM_MOCHA_MODE, DUMMY_TEXT, "Mocha"},
        {DemoProduct::IM_LATTE_MACH_MODE, DUMMY_TEXT, "Latte Macchiato"},
        {DemoProduct::IM_HOT_CHOCOLATE_MODE, TXT_HOT_CHOCOLATE_HEADER, ""},
        {DemoProduct::IM_HOT_WATER, TXT_HOT_WATER_HEADER, ""},
    };
    for (Qe_UInt i = 0; i < cuiNOFProducts; ++i)
    {
        m_kProductInfo[i].eImageMode = cakRows[i].eMode;
        m_kProductInfo[i].eDisplayText = cakRows[i].eText;
        m_kProductInfo[i].kDisplayString = Qe_String(cakRows[i].pcName);
        // Every product gets the same base price, 50.
        m_kProductInfo[i].iPrice = 50;
    }
}

void CMyGUI::Cleanup()
{
    // Resetting an empty pointer does nothing, so Cleanup may run any number of times (clean call,
    // wake, idle, end of processing).
    m_pkProduct.reset();
    m_pkPassword.reset();
}

// Reads the integer property and splits it into decimal digits, most significant first, with
// leading zeros. Example: 4711 gives {0,4,7,1,1}.
void CMyGUI::GetAccessCode(Qe_Int (&aiCode)[5])
{
    Qe_Int iCode = 0;
    try
    {
        iCode = CGUIComponentManager::GetInstance().GetProperties().GetGlobalIntegerProperty(PROP_ACCESS_CODE);
    }
    catch (...)
    {
        // Zero fails the range check below, so a property that cannot be read falls back to
        // ciDefaultAccessCode.
        iCode = 0;
    }
    // Any value outside 1..99999 would not fit five digits or is not positive, so the default is
    // used instead.
    if (iCode < 1 || iCode > 99999)
    {
        iCode = ciDefaultAccessCode;
    }
    for (Qe_Int i = 4; i >= 0; --i)
    {
        aiCode[i] = iCode % 10;
        iCode /= 10;
    }
}

void CMyGUI::MakePassword()
{
    // Created on first need only; later calls keep the existing entry and the keys typed into it.
    if (!m_pkPassword)
    {
        // Binding to GetAccessCode's reference parameter compiles only while
        // DemoPassword::ciDigits equals 5.
        Qe_Int aiCode[DemoPassword::ciDigits];
        GetAccessCode(aiCode);
        m_pkPassword.reset(new DemoPassword(aiCode));
    }
}

void CMyGUI::DoCallAPI(const Qe_String& kAPIName, const Qe_String& kParameter)
{
    // The keys of the password screen would spell the access code: they never reach the log.
    const Qe_Bool bSecret = kAPIName == Qe_String(DEMO_API_UPDATE_PASSWORD);
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "INFO: ",
        Qe_String(" CallApplicationAPI called with API: ") + kAPIName + " and Param:" +
            (bSecret ? Qe_String("*") : kParameter) + "\n",
        "", "");

    // Both helpers compare the whole string exactly, so a name with extra spaces or another case
    // matches nothing and is only logged.
    const auto bIs = [&kAPIName](const Qe_Char* pcName) { return kAPIName == Qe_String(pcName); };
    const auto bParamIs = [&kParameter](const Qe_Char* pcName) { return kParameter == Qe_String(pcName); };
    if (bIs(DEMO_API_CHANGE_LANG))
    {
        // Toggles and then reloads the texts; the flag button always offers the language not
        // active.
        m_bEnglishActive = !m_bEnglishActive;
        ChangeLang(m_bEnglishActive);
    }
    else if (bIs(DEMO_API_SELECT_PRODUCT))
    {
        SelectProduct(kParameter);
    }
    else if (bIs(DEMO_API_UPDATE_PICTURE))
    {
        if (bParamIs(DEMO_SCREEN_ADJUSTMENT))
        {
            // Without a drink the screen is still prepared, but no grays, sliders or observers are
            // set.
            if (m_pkProduct)
            {
                GrayOutAdjSugar();
                GrayOutAdjMilk();
                GrayOutAdjFreness();
                SetAdjustmentsSliders();
                m_pkProduct->AddObservers();
                // Recorded so that DEMO_API_BACK_FROM_PAY returns to this screen rather than to
                // the main screen.
                m_pkProduct->m_bWereInAdjScreen = true;
                m_pkProduct->GrayOutBtnForwardAdj();
            }
            PrepareScreen(AID_ADJUSTMENT_SCREEN, SCREEN_ADJUSTMENT_MODE);
        }
        else if (bParamIs(DEMO_SCREEN_PAYMENT))
        {
            if (m_pkProduct)
            {
                // The slider values are saved before UpdatePrice computes the price shown on the
                // payment screen.
                SaveAdjustmentSliders();
                UpdatePrice(AID_PAYMENT_SCREEN);
            }
            PrepareScreen(AID_PAYMENT_SCREEN, SCREEN_PAYMENT_MODE);
        }
        else if (bParamIs(DEMO_SCREEN_PROCESSING))
        {
            PrepareScreen(AID_PROCESSING_SCREEN, SCREEN_PROCCESSING_MODE);
        }
        else if (bParamIs(DEMO_SCREEN_PASSWORD))
        {
            PrepareScreen(AID_PASSWORD_SCREEN, SCREEN_PASSWORD_MODE);
            // Each time the password screen is prepared, any keys already typed into an existing
            // entry are cleared.
            if (m_pkPassword)
            {
                m_pkPassword->CleanPassword();
                m_pkPassword->LetItGo();
            }
        }
        else if (bParamIs(DEMO_SCREEN_SETTINGS))
        {
            PrepareScreen(AID_SETTINGS_SCREEN, SCREEN_SETTINGS_MODE);
        }
        else if (bParamIs(DEMO_SCREEN_MAIN))
        {
            PrepareScreen(AID_MAIN_SCREEN, SCREEN_MAIN_MODE);
            // The flag is reset on each return because the main screen is streamed in fresh.
            BackToMainLangFlag(m_bEnglishActive);
            GrayOutUnavailible();
            // Restarts the processing count so the next processing screen again waits the full
            // time.
            m_vSecondsForProccessing = 0.0f;
        }
    }
    else if (bIs(DEMO_API_BACK_FROM_PAY))
    {
        // Without a drink the call does nothing and the payment screen stays.
        if (m_pkProduct)
        {
            if (m_pkProduct->m_bWereInAdjScreen)
            {
                GetBackToAdjScreen();
            }
            else
            {
                GetBackToMainScreen();
            }
        }
    }
    else if (bIs(DEMO_API_REFILL))
    {
        SetStock(ciFullStock, ciFullStock, ciFullStock, ciFullStock);
        // Only the settings screen's top bar is redrawn here; other screens pick up the new stock
        // when PrepareScreen runs.
        SetTopBar(AID_SETTINGS_SCREEN);
    }
    else if (bIs(DEMO_API_UPDATE_PASSWORD))
    {
        MakePassword();
        // Keys outside 0..11 are dropped. Text with no leading number reads as 0 and passes as key
        // 0.
        const Qe_Int iKey = ReadNumber(kParameter);
        if (iKey >= 0 && iKey <= 11)
        {
            UpdatePassword(iKey);
        }
    }
    else if (bIs(DEMO_API_PAYMENT_METHOD))
    {
        if (m_pkProduct)
        {
            SelectPaymentMethod(kParameter);
        }
    }
    else if (bIs(DEMO_API_CLEAN))
    {
        Cleanup();
    }
    else if (bIs(DEMO_API_WAKE))
    {
        WakeFromIdle();
    }
    else if (bIs(DEMO_API_PASSWORD_PREP))
    {
        // MakePassword guarantees the pointer is set before LetItGo.
        MakePassword();
        m_pkPassword->LetItGo();
    }
    else if (bIs(DEMO_API_HELP))
    {
        ShowHelp(kParameter);
    }
    else if (bIs(DEMO_API_INFO))
    {
        StepProfiling();
    }
}

void CMyGUI::SelectProduct(const Qe_String& kParameter)
{
    // A second selection while a drink exists is ignored until Cleanup deletes it.
    if (m_pkProduct)
    {
        return;
    }
    // The drink is built from the current stock values.
    m_pkProduct.reset(new DemoProduct(m_iWater, m_iMilk, m_iBean, m_iSugar));
    const Qe_Int iIndex = ReadNumber(kParameter);
    // An index outside 0..8 still leaves a drink, with only the final SetAdjustmentValue applied.
    if (iIndex >= 0 && iIndex < static_cast<Qe_Int>(cuiNOFProducts))
    {
        const ProductInfo_s& rkInfo = m_kProductInfo[iIndex];
        m_pkProduct->SetImageMode(rkInfo.eImageMode);
        m_pkProduct->SetAdjustmentValue();
        if (rkInfo.eDisplayText != DUMMY_TEXT)
        {
            const Qe_String* pkText =
                CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(rkInfo.eDisplayText);
            // A text ID the localisation handler does not know gives the drink an empty name.
            m_pkProduct->SetProductText(pkText != nullptr ? *pkText : Qe_String());
        }
        else
        {
            m_pkProduct->SetProductText(rkInfo.kDisplayString);
        }
        m_pkProduct->SetBasePrice(rkInfo.iPrice);
    }
    m_pkProduct->SetAdjustmentValue();
}

void CMyGUI::ShowHelp(const Qe_String& kParameter)
{
    Qe_String kText;
    ObjectHandle_t eParent = NO_HANDLE;
    // The parameter picks both the text and the parent screen. An unknown key leaves NO_HANDLE,
    // and the function returns after setting the colours.
    if (kParameter == Qe_String(DEMO_HELP_MAIN))
    {
        kText = Qe_String("Click for fast-selection of beverage.\nLong-click for adjustments.");
        eParent = AID_MAIN_SCREEN;
    }
    else if (kParameter == Qe_String(DEMO_HELP_PASSWORD))
    {
        // Showing the code is the point of this help: the demo's visitors need it.
        Qe_Int aiCode[5];
        GetAccessCode(aiCode);
        kText = Qe_String("Password is ");
        // Appends the five digits one by one, so leading zeros are shown; 4711 reads "Password is
        // 04711".
        for (Qe_Int iDigit : aiCode)
        {
            kText += Qe_String(iDigit);
        }
        eParent = AID_PASSWORD_SCREEN;
    }
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    // These global colours are set on every call, even when no box is shown.
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF989898);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFFA5A5A5);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, 0xFF656565);

    CGUICompositeObject* pkParent = eParent != NO_HANDLE ? Demo::FindScreen(eParent) : nullptr;
    if (pkParent == nullptr)
    {
        return;
    }
    const Qe_Value vWidth = 300.0f;
    const Qe_Value vHeight = 250.0f;
    // The box belongs to the screen and deletes itself when its OK button is clicked.
    CGUIBaseMessageBox* pkBox =
        new CGUIBaseMessageBox(pkParent, (pkParent->GetWidth() - vWidth) * 0.5f, (pkParent->GetHeight() - vHeight) * 0.5f,
                               vWidth, vHeight, Qe_String(), true, NO_HANDLE);
    pkBox->SetBackgroundColor(0xFFEFEFEF);
    pkBox->SetTextFont(FNT_AMBLE_LIGHT);
    pkBox->SetText(kText);
    pkBox->SetButtonFont(FNT_AMBLE_LIGHT);
}

void CMyGUI::StepProfiling()
{
    // Mode 0 turns on the profiler, display and FPS; 1 adds CPU; 2 adds memory.
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    // Each step switches one more display on; the fourth switches them all off again.
    const Qe_Bool bOn = m_ubProfilingMode < 3;
    rkProfiler.SetActive(bOn);
    rkProfiler.SetDisplayActive(bOn);
    rkProfiler.SetFPSActive(bOn);
    if (m_ubProfilingMode >= 1)
    {
        rkProfiler.SetCPUProfilingActive(bOn);
    }
    if (m_ubProfilingMode >= 2)
    {
        rkProfiler.SetMemoryProfilingActive(bOn);
    }
    // Wraps 3 back to 0, so the fifth call starts the cycle again.
    m_ubProfilingMode = static_cast<Qe_UByte>((m_ubProfilingMode + 1) % 4);
    InvalidateArea();
}

void CMyGUI::ChangeLang(Qe_Bool bEnglish)
{
    CGUIComponentManager::GetInstance().GetLocalisationHandler().LoadLocalisationFile(
        Qe_String(bEnglish ? "English.lng" : "German.lng"));
    BackToMainLangFlag(bEnglish);
    InvalidateArea();
}

void CMyGUI::BackToMainLangFlag(Qe_Bool bEnglish)
{
    // The button offers the other language.
    const ImageResource_t eFlag = bEnglish ? IMG_GERMAN_FLAG : IMG_ENGLISH_FLAG;
    if (CGUIIconButton* pkButton = Demo::Find<CGUIIconButton>(Demo::FindScreen(AID_MAIN_SCREEN), BTN_LANGUAGE))
    {
        pkButton->SetIconImages(eFlag, eFlag, eFlag, eFlag, eFlag);
    }
}

void CMyGUI::PrepareScreen(ObjectHandle_t eDialog, ScreenMode_enum eMode)
{
    // The order is picture and clock, then the top bar, then the mode record that DoAnimate's idle
    // and splash checks read.
    UpdatePicture(eDialog);
    SetTopBar(eDialog);
    m_eScreenForIdle = eMode;
    // Preparing a screen counts as activity, so the idle count restarts.
    m_vSecondsForIdle = 0.0f;
}

void CMyGUI::UpdatePicture(ObjectHandle_t eDialog)
{
    // Only these three screens carry the drink's picture and name.
    const Qe_Bool bShowsDrink =
        eDialog == AID_ADJUSTMENT_SCREEN || eDialog == AID_PAYMENT_SCREEN || eDialog == AID_PROCESSING_SCREEN;
    if (bShowsDrink && m_pkProduct)
    {
        m_pkProduct->SetPictureToObjectID(eDialog, IMG_DYNAMIC);
        m_pkProduct->SetProductText(eDialog);
    }
    // These six screens have a clock; any other ID skips it.
    if (bShowsDrink || eDialog == AID_MAIN_SCREEN || eDialog == AID_PASSWORD_SCREEN || eDialog == AID_SETTINGS_SCREEN)
    {
        SetRightTime(eDialog);
    }
}

void CMyGUI::SetRightTime(ObjectHandle_t eDialog)
{
    CGUICompositeObject* pkScreen = Demo::FindScreen(eDialog);
    if (pkScreen == nullptr)
    {
        return;
    }
    // Formatted once and written to both clocks, so they cannot differ.
    const Qe_String kTime = CleanTimeFormat();
    SetTextValue(Demo::Find<CGUIObject>(pkScreen, TXT_CLOCK), kTime);
    if (eDialog == AID_SETTINGS_SCREEN)
    {
        SetTextValue(Demo::Find<CGUIObject>(pkScreen, TXT_CLOCK_SMALL), kTime);
    }
}

Qe_String CMyGUI::CleanTimeFormat() const
{
    // Example: 29580 seconds gives 8 hours and 493-480=13 minutes, so "08:13".
    const Qe_Int iTime = static_cast<Qe_Int>(m_vTime);
    const Qe_Int iHours = iTime / 3600;
    const Qe_Int iMinutes = iTime / 60 - iHours * 60;
    char acText[32];
    std::snprintf(acText, sizeof(acText), "%02i:%02i", iHours, iMinutes);
    return Qe_String(acText);
}

void CMyGUI::SetTopBar(ObjectHandle_t eDialog)
{
    CGUICompositeObject* pkScreen = Demo::FindScreen(eDialog);
    if (pkScreen == nullptr)
    {
        return;
    }
    // The bar shows each stock with StockIndex's three levels.
    const std::pair<ObjectHandle_t, Qe_Int> akBar[] = {{IMGSTACK_SMALL_WATER, m_iWater},
                                                       {IMGSTACK_SMALL_SUGAR, m_iSugar},
                                                       {IMGSTACK_SMALL_BEAN, m_iBean},
                                                       {IMGSTACK_SMALL_MILK, m_iMilk}};
    for (const auto& rkPair : akBar)
    {
        if (CGUIImageStack* pkStack = Demo::Find<CGUIImageStack>(pkScreen, rkPair.first))
        {
            pkStack->SetAnimationIndex(StockIndex(rkPair.second));
        }
    }
}

void CMyGUI::UpdatePrice(ObjectHandle_t eDialog)
{
    if (!m_pkProduct)
    {
        return;
    }
    // The price is recomputed from the drink's image mode before it is written into the screen's
    // TXT_PREIS control.
    m_pkProduct->UpdatePrice(m_pkProduct->GetImageMode());
    m_pkProduct->SetPriceToObjectID(eDialog, TXT_PREIS);
}

void CMyGUI::GrayOutAdjSugar()
{
    if (!m_pkProduct)
    {
        return;
    }
    // Only hot water has its sugar adjustment grayed.
    if (m_pkProduct->IsImgModeEqual(DemoProduct::IM_HOT_WATER))
    {
        m_pkProduct->GrayOutObjectAdjustmentsSugar();
    }
}

void CMyGUI::GrayOutAdjMilk()
{
    if (!m_pkProduct)
    {
        return;
    }
    const DemoProduct::ImageMode_t eMode = m_pkProduct->GetImageMode();
    // Drinks with no milk in them get the milk adjustment grayed.
    if (eMode == DemoProduct::IM_BLACK_COFFEE_MODE || eMode == DemoProduct::IM_ESPRESSO_MODE ||
        eMode == DemoProduct::IM_MOCHA_MODE || eMode == DemoProduct::IM_HOT_WATER)
    {
        m_pkProduct->GrayOutObjectAdjustmentsMilk();
    }
}

void CMyGUI::GrayOutAdjFreness()
{
    if (!m_pkProduct)
    {
        return;
    }
    const DemoProduct::ImageMode_t eMode = m_pkProduct->GetImageMode();
    // Hot chocolate and hot water have no freshness adjustment.
    if (eMode == DemoProduct::IM_HOT_CHOCOLATE_MODE || eMode == DemoProduct::IM_HOT_WATER)
    {
        m_pkProduct->GrayOutObjectAdjustmentsFreness();
    }
}

void CMyGUI::SetAdjustmentsSliders()
{
    if (!m_pkProduct)
    {
        return;
    }
    m_pkProduct->SetSizeDialog();
    m_pkProduct->SetSugarDialog();
    m_pkProduct->SetMilkDialog();
    m_pkProduct->SetFrenessDialog();
}

void CMyGUI::SaveAdjustmentSliders()
{
    if (!m_pkProduct)
    {
        return;
    }
    m_pkProduct->SaveAllAdjustmentsData();
}

void CMyGUI::UpdatePassword(Qe_Int iKey)
{
    if (!m_pkPassword)
    {
        return;
    }
    m_pkPassword->ButtonPress(iKey);
}

void CMyGUI::CleanPassword()
{
    if (!m_pkPassword)
    {
        return;
    }
    m_pkPassword->CleanPassword();
}

void CMyGUI::SelectPaymentMethod(const Qe_String& kMethod)
{
    if (!m_pkProduct)
    {
        return;
    }
    // A method string that matches none of the four still reaches the forward button below.
    if (kMethod == Qe_String(DEMO_PAYMENT_MONEY))
    {
        m_pkProduct->SelectPaymentMethodMoney();
    }
    else if (kMethod == Qe_String(DEMO_PAYMENT_CARD))
    {
        m_pkProduct->SelectPaymentMethodCard();
    }
    else if (kMethod == Qe_String(DEMO_PAYMENT_SMART))
    {
        m_pkProduct->SelectPaymentMethodSmart();
    }
    else if (kMethod == Qe_String(DEMO_PAYMENT_CODE))
    {
        m_pkProduct->SelectPaymentMethodCode();
    }
    // The forward button is enabled once a method call arrives.
    if (CGUIButton* pkForward = Demo::Find<CGUIButton>(Demo::FindScreen(AID_PAYMENT_SCREEN), BTN_FORWARD))
    {
        pkForward->SetGrayedOut(false);
    }
}

void CMyGUI::GrayOutUnavailible()
{
    CGUICompositeObject* pkScreen = Demo::FindScreen(AID_MAIN_SCREEN);
    if (pkScreen == nullptr)
    {
        return;
    }
    const Qe_Int iW = m_iWater;
    const Qe_Int iS = m_iSugar;
    const Qe_Int iM = m_iMilk;
    const Qe_Int iB = m_iBean;
    // A button grays when any stock it needs is at or below its threshold. Example: water at 1
    // grays black coffee but not espresso, whose limit is 0; sugar at 2 grays every drink except
    // hot water.
    const std::pair<ObjectHandle_t, Qe_Bool> akShort[] = {
        {BTN_BLACK_COFFE, iW <= 1 || iS <= 2 || iB <= 1},
        {BTN_WHITE_COFFE, iW <= 1 || iS <= 2 || iM <= 1 || iB <= 1},
        {BTN_ESPRESSO_MACH, iW <= 1 || iS <= 2 || iM <= 1 || iB <= 1},
        {BTN_ESPRESSO, iW <= 0 || iS <= 2 || iB <= 0},
        {BTN_CAPPUCINO, iW <= 1 || iS <= 2 || iM <= 1 || iB <= 1},
        {BTN_MOCHA, iW <= 0 || iS <= 2 || iB <= 0},
        {BTN_LATTE_MACH, iW <= 2 || iS <= 2 || iM <= 1 || iB <= 2},
        {BTN_HOT_CHOCK, iW <= 2 || iS <= 2 || iM <= 1},
        {BTN_HOT_WATER, iW <= 1},
    };
    for (const auto& rkRow : akShort)
    {
        // A fresh selection screen starts with its designed states; nothing un-grays here.
        CGUIObject* pkButton = Demo::Find<CGUIObject>(pkScreen, rkRow.first);
        if (pkButton != nullptr && rkRow.second)
        {
            pkButton->SetGrayedOut(true);
        }
    }
}

void CMyGUI::PaymentComplete()
{
    // Swaps the processing screen to its finished state: done text, image and back button on;
    // preparing text, name, picture and animation off.
    if (CGUICompositeObject* pkScreen = Demo::FindScreen(AID_PROCESSING_SCREEN))
    {
        SetInvisibleIn(pkScreen, TXT_DONE, false);
        SetInvisibleIn(pkScreen, TXT_PREPARING, true);
        SetInvisibleIn(pkScreen, TXT_PRODUCT_TEXT, true);
        SetInvisibleIn(pkScreen, IMG_DONE, false);
        SetInvisibleIn(pkScreen, IMG_DYNAMIC, true);
        SetInvisibleIn(pkScreen, ANIM_PROCESSING, true);
        SetInvisibleIn(pkScreen, BTN_BACK_TO_MAIN, false);
    }
    // Subtracts the drink's amounts from the stocks; DoAnimate calls this just before Cleanup
    // deletes the drink.
    if (m_pkProduct)
    {
        // Not clamped: a drink made from a short stock leaves it negative.
        m_iWater -= m_pkProduct->GetSize();
        m_iMilk -= m_pkProduct->GetMilk();
        m_iBean -= m_pkProduct->GetBean();
        m_iSugar -= m_pkProduct->GetSugar();
    }
}

void CMyGUI::Transition(Qe_UInt uiType, ObjectHandle_t eSource, const Qe_Char* pcDestination,
                        std::initializer_list<std::pair<const Qe_Char*, const Qe_Char*>> kCalls)
{
    CGUITransitionCmd* pkTransition = new CGUITransitionCmd(static_cast<CGUITransitionCmd::TransitionType_t>(uiType),
                                                            eSource, Qe_String(pcDestination), cuiTransitionTime);
    // The command pointer takes the transition; the added calls are attached to it before it is
    // executed.
    CGUICommandPtr pkCommand(pkTransition);
    // They run right after the transition's Do, once the new screen is in the tree.
    for (const auto& rkCall : kCalls)
    {
        CallApplicationAPICmd* pkCall = new CallApplicationAPICmd();
        pkCall->SetAPI(Qe_String(rkCall.first));
        pkCall->SetParam(Qe_String(rkCall.second));
        pkTransition->AddAdditionalCmd(CGUICommandPtr(pkCall), false);
    }
    // The transition and its chained calls run through the command handler.
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
}

void CMyGUI::SleepFromScreen(ObjectHandle_t eDialog)
{
    // No calls are chained, so the splash screen needs no preparation.
    Transition(CGUITransitionCmd::PUSH_FROM_RIGHT, eDialog, DEMO_DIALOG_SPLASH, {});
}

void CMyGUI::GetToMainScreen()
{
    // Leaves the splash screen; the chained call sets the mode to main, which stops DoAnimate from
    // repeating this.
    Transition(CGUITransitionCmd::PUSH_FROM_RIGHT, AID_FIRST_SCREEN, DEMO_DIALOG_MAIN,
               {{DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_MAIN}});
}

void CMyGUI::GetToMainScreenWhenProcessed()
{
    Transition(CGUITransitionCmd::PUSH_FROM_RIGHT, AID_PROCESSING_SCREEN, DEMO_DIALOG_MAIN,
               {{DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_MAIN}});
}

void CMyGUI::WakeFromIdle()
{
    // Whoever wakes the machine starts a new order.
    Cleanup();
    Transition(CGUITransitionCmd::PUSH_FROM_RIGHT, AID_FIRST_SCREEN, DEMO_DIALOG_MAIN,
               {{DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_MAIN}});
    // Cleared so the idle check can send the machine to sleep again later.
    m_bIdle = false;
    // Waking is activity: without this a timer call before the selection is prepared would find the
    // old count and send the machine straight back to sleep.
    m_vSecondsForIdle = 0.0f;
}

void CMyGUI::GetBackToAdjScreen()
{
    // Returning to adjustment re-runs its preparation, which re-applies grays, sliders and
    // observers to the kept drink.
    Transition(CGUITransitionCmd::PUSH_FROM_LEFT, AID_PAYMENT_SCREEN, DEMO_DIALOG_ADJUSTMENT,
               {{DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_ADJUSTMENT}});
}

void CMyGUI::GetBackToMainScreen()
{
    // The chained clean call deletes the drink before the main screen is prepared, so the next
    // selection starts fresh.
    Transition(CGUITransitionCmd::PUSH_FROM_LEFT, AID_PAYMENT_SCREEN, DEMO_DIALOG_MAIN,
               {{DEMO_API_CLEAN, ""}, {DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_MAIN}});
}

void CMyGUI::DoAnimate(const Qe_Value& vTimes)
{
    // Both counters advance by the elapsed time; m_vSeconds is reduced by 60 on each minute tick,
    // while m_vTime keeps the time of day.
    m_vTime += vTimes;
    m_vSeconds += vTimes;

    // Processing: the drink is done after a while, and the selection returns after as long again.
    if (CGUIObject* pkPreparing = GetObjectByID(TXT_PREPARING, false))
    {
        m_vSecondsForProccessing += vTimes;
        if (m_vSecondsForProccessing >= cfProcessingSeconds)
        {
            if (pkPreparing->IsInvisible())
            {
                GetToMainScreenWhenProcessed();
            }
            else
            {
                if (m_pkProduct)
                {
                    PaymentComplete();
                    SetTopBar(AID_PROCESSING_SCREEN);
                }
                Cleanup();
            }
            m_vSecondsForProccessing = 0.0f;
        }
    }

    // Splash screen, then the clock in whole minutes.
    if (m_vSeconds >= cfSplashSeconds && m_eScreenForIdle == SCREEN_FIRST_MODE)
    {
        GetToMainScreen();
    }
    else if (m_vSeconds >= 60.0f)
    {
        if (m_vTime >= cfSecondsPerDay)
        {
            m_vTime = 0.0f;
        }
        // Keeps the remainder; for example 61 seconds leaves 1 toward the next minute.
        m_vSeconds -= 60.0f;
        const Qe_String kTime = CleanTimeFormat();
        // Writes whichever clocks the current tree holds.
        SetTextValue(GetObjectByID(TXT_CLOCK, false), kTime);
        SetTextValue(GetObjectByID(TXT_CLOCK_SMALL, false), kTime);
    }

    // Idle: back to the splash screen once, until "Wake".
    m_vSecondsForIdle += vTimes;
    // m_bIdle makes the machine sleep only once; DoCallAPI's wake call clears it.
    if (m_vSecondsForIdle >= cfIdleSeconds && !m_bIdle)
    {
        ObjectHandle_t eScreen = NO_HANDLE;
        switch (m_eScreenForIdle)
        {
            case SCREEN_MAIN_MODE:
                eScreen = AID_MAIN_SCREEN;
                break;
            case SCREEN_ADJUSTMENT_MODE:
                eScreen = AID_ADJUSTMENT_SCREEN;
                break;
            case SCREEN_PAYMENT_MODE:
                eScreen = AID_PAYMENT_SCREEN;
                break;
            case SCREEN_PASSWORD_MODE:
                eScreen = AID_PASSWORD_SCREEN;
                break;
            case SCREEN_SETTINGS_MODE:
                eScreen = AID_SETTINGS_SCREEN;
                break;
            // No sleep happens from the splash screen or during processing, which has its own
            // timer.
            case SCREEN_FIRST_MODE:
            case SCREEN_PROCCESSING_MODE:
                break;
        }
        if (eScreen != NO_HANDLE)
        {
            // An order left unfinished is given up: the next customer starts a new one.
            Cleanup();
            SleepFromScreen(eScreen);
            m_bIdle = true;
        }
    }
}

// A decorator with nothing wrapped; the reference is to CMyGUI's idle count, so this behaviour
// must not outlive that object.
IdleResetBehavior::IdleResetBehavior(Qe_Float& rvIdleTimer) : CGUIBehaviourDecorator(nullptr), m_vIdleTimer(rvIdleTimer)
{
}

Qe_Bool IdleResetBehavior::DoUserEvent(CGUIEvent*)
{
    // Returning false lets the dispatch go on, so the control under the pointer still gets the
    // event.
    m_vIdleTimer = 0.0f;
    return false;
}

Qe_Bool IdleResetBehavior::DoClick(const Qe_Value&, const Qe_Value&)
{
    // Click, drag and move return true, so pointer activity that reaches the root is consumed
    // here.
    m_vIdleTimer = 0.0f;
    return true;
}

Qe_Bool IdleResetBehavior::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value&, const Qe_Value&)
{
    m_vIdleTimer = 0.0f;
    return true;
}

Qe_Bool IdleResetBehavior::DoMouseMove(const Qe_Value&, const Qe_Value&)
{
    m_vIdleTimer = 0.0f;
    return true;
}
